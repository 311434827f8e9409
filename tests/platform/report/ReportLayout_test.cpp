#include "ReportFixtures.h"

#include "platform/report/ReportError.h"
#include "platform/report/ReportLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vexa::report;
using namespace vexa::report::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kDetail = 6960; // detail height of the two-up design
constexpr int kFieldY = 240; // the payer field's place in the detail

struct Placed {
    int page = -1;
    QPoint at;
};

// Where the payer name of form k landed.
Placed findForm(const Document& doc, int k)
{
    const QString text = QStringLiteral("PAYER %1").arg(k);
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const PageItem& i : doc.pages[p].items)
            if (i.text == text)
                return { p, i.rect.topLeft() };
    return {};
}

struct TwoUpCase {
    const char* name;
    int gh1, gf1; // section height overrides (0: none)
    int top, left; // margin overrides (-1: the template's 0 and 360)
    int forms, k;
    int page; // expected page of form k
    int y, x; // expected place of its payer field
    int pages;
};

class TwoUpLayout : public ::testing::TestWithParam<TwoUpCase> { };

TEST_P(TwoUpLayout, PlacesTheKthFormOnItsSheet)
{
    const TwoUpCase& c = GetParam();
    const ReportTemplate t = loadTemplate(fixture(QStringLiteral("Forms1/rpttest_b_pre.rpt")));
    LayoutOptions o;
    if (c.gh1)
        o.sectionHeights.insert(QStringLiteral("GH1"), c.gh1);
    if (c.gf1)
        o.sectionHeights.insert(QStringLiteral("GF1"), c.gf1);
    if (c.top >= 0)
        o.marginTop = c.top;
    if (c.left >= 0)
        o.marginLeft = c.left;
    const Document doc = layoutReport(t, twoUpRows(c.forms), o);
    const Placed p = findForm(doc, c.k);
    EXPECT_EQ(p.page, c.page);
    EXPECT_EQ(p.at, QPoint(c.x, c.y));
    EXPECT_EQ(doc.pages.size(), c.pages);
}

INSTANTIATE_TEST_SUITE_P(Report, TwoUpLayout,
    ::testing::Values(TwoUpCase { "FirstFormAsDesigned", 0, 0, -1, -1, 3, 0, 0, kFieldY, 360, 2 },
        TwoUpCase { "SecondFormBelowTheFirst", 0, 0, -1, -1, 3, 1, 0, kDetail + kFieldY, 360, 2 },
        TwoUpCase { "ThirdFormStartsSheetTwo", 0, 0, -1, -1, 3, 2, 1, kFieldY, 360, 2 },
        TwoUpCase { "SpaceAboveEachForm", 700, 0, -1, -1, 2, 1, 0, 700 + kDetail + 700 + kFieldY, 360, 1 },
        TwoUpCase { "GapAfterTheFirstForm", 0, 200, -1, -1, 2, 1, 0, kDetail + 200 + kFieldY, 360, 1 },
        TwoUpCase { "BothSectionsAndMargins", 500, 120, 100, 480, 4, 3, 1,
            100 + 500 + kDetail + 120 + 500 + kFieldY, 480, 2 },
        TwoUpCase { "FormTooTallForTwoGoesAlone", 2000, 0, -1, -1, 2, 1, 1, 2000 + kFieldY, 360, 2 }),
    [](const auto& info) { return std::string(info.param.name); });

// How many forms each page carries, as "2,2".
std::string formsPerPage(const Document& doc)
{
    QStringList counts;
    for (const Page& p : doc.pages)
        counts << QString::number(std::count_if(p.items.begin(), p.items.end(),
            [](const PageItem& i) { return i.text.startsWith(QStringLiteral("PAYER ")); }));
    return counts.join(u',').toStdString();
}

// Copy A keeps the sheet's own spacing (500 above each form, 460 after it: two forms fill the
// sheet), which alignment replaces by smaller or larger heights.
struct SheetCase {
    const char* name;
    int gh1, gf1; // section heights (0: as designed)
    bool sameFormNumber; // every form has the form number "01"
    int forms, k;
    int page, y; // where the payer field of form k lands
    const char* perPage;
};

class SheetSpacing : public ::testing::TestWithParam<SheetCase> { };

TEST_P(SheetSpacing, KeepsEveryFormInItsPlaceOnTheSheet)
{
    const SheetCase& c = GetParam();
    const ReportTemplate t = loadTemplate(fixture(QStringLiteral("Forms1/rpttest_a_pre.rpt")));
    RowSet rows = twoUpRows(c.forms);
    if (c.sameFormNumber)
        for (QVariantList& r : rows.rows)
            r[0] = QStringLiteral("01");
    LayoutOptions o;
    if (c.gh1)
        o.sectionHeights.insert(QStringLiteral("GH1"), c.gh1);
    if (c.gf1)
        o.sectionHeights.insert(QStringLiteral("GF1"), c.gf1);
    const Document doc = layoutReport(t, rows, o);
    const Placed p = findForm(doc, c.k);
    EXPECT_EQ(p.page, c.page);
    EXPECT_EQ(p.at, QPoint(360, c.y));
    EXPECT_EQ(formsPerPage(doc), c.perPage);
}

INSTANTIATE_TEST_SUITE_P(Report, SheetSpacing,
    ::testing::Values(
        SheetCase { "AsDesigned", 0, 0, false, 4, 3, 1, 500 + kDetail + 460 + 500 + kFieldY, "2,2" },
        SheetCase { "UpOneLineMovesTheFirstFormUp", 380, 580, false, 4, 0, 0, 380 + kFieldY, "2,2" },
        SheetCase { "UpOneLineMovesTheSecondFormUp", 380, 580, false, 4, 1, 0,
            380 + kDetail + 580 + 380 + kFieldY, "2,2" },
        SheetCase { "DownThreeLines", 860, 100, false, 4, 1, 0, 860 + kDetail + 100 + 860 + kFieldY, "2,2" },
        // The gap after the second form runs 40 past the sheet: cut, not a blank sheet.
        SheetCase { "SecondFormOffsetPastTheSheet", 0, 500, false, 4, 3, 1,
            500 + kDetail + 500 + 500 + kFieldY, "2,2" },
        // The second form's blank foot runs 20 past the sheet: cut, the form stays on the sheet.
        SheetCase {
            "BothOffsetsAtTheirMost", 860, 220, false, 4, 1, 0, 860 + kDetail + 220 + 860 + kFieldY, "2,2" },
        SheetCase { "FormsSharingAFormNumberKeepTheirSlots", 0, 0, true, 3, 1, 0,
            500 + kDetail + 460 + 500 + kFieldY, "2,1" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportLayout, GroupedListMatchesItsReference)
{
    const ReportTemplate t = loadTemplate(fixture(QStringLiteral("grouped_list.rpt")));
    RowSet rs;
    rs.columns = { QStringLiteral("COMP_ID"), QStringLiteral("P_NAME"), QStringLiteral("FNAME"),
        QStringLiteral("LNAME"), QStringLiteral("AMOUNT") };
    auto add = [&](int id, const char* payer, const char* f, const char* l, QVariant amount) {
        rs.rows << QVariantList { id, QString::fromLatin1(payer), QString::fromLatin1(f),
            QString::fromLatin1(l), amount };
    };
    add(1, "ACME", "Ann", "Lee", 1000.10);
    add(1, "ACME", "Bob", "", QStringLiteral("2,000.20"));
    add(1, "ACME", "", "Cruz", QVariant());
    add(2, "BOLT", "Dee", "Fox", 0.7);
    add(2, "BOLT", "Eve", "Gray", QStringLiteral("0.1"));
    LayoutOptions o;
    o.printDate = QDate(2013, 12, 31);
    const Document doc = layoutReport(t, rs, o);
    const QString actual = documentText(doc);
    EXPECT_EQ(actual.toStdString(), referenceText(QStringLiteral("grouped_list.txt"), actual));
    // The second payer's footer does not fit under its last record: the record goes over with it.
    ASSERT_EQ(doc.pages.size(), 2);
    EXPECT_EQ(doc.pages[1].items.value(2).text, QStringLiteral("Eve Gray"));
}

TEST(ReportLayout, BlankPaperTemplateMatchesItsReference)
{
    const ReportTemplate t = loadTemplate(fixture(QStringLiteral("Forms1/rpttest_b_lazer.rpt")));
    const QString actual = documentText(layoutReport(t, twoUpRows(2), {}));
    EXPECT_EQ(actual.toStdString(), referenceText(QStringLiteral("rpttest_b_lazer.txt"), actual));
}

// The texts the design's fields print for the form in slot `slot` (two forms a sheet), in the
// design's order: payer, TIN, name, amount, void mark, account.
QStringList formTexts(const Document& doc, int slot)
{
    const int page = (slot - 1) / 2;
    const int top = (slot - 1) % 2 * kDetail;
    QStringList out;
    for (const PageItem& i : doc.pages.value(page).items)
        if (i.kind == PageItemKind::Text && i.rect.y() >= top && i.rect.y() < top + kDetail)
            out << i.text;
    return out;
}

TEST(ReportLayout, PlaceholdersOfFillerAndTotalsRowsPrintAsNothing)
{
    RowSet rs = twoUpRows(1);
    rs.rows[0][6] = QStringLiteral("zzz ltd"); // a name that merely holds a placeholder
    // ID_CLIENT, P_NAME, R_SSN, R_SSN4, R_FNAME, R_MNAME, R_LNAME, AMOUNT1, VOID, ACCOUNT, SLOT
    rs.rows << QVariantList { QStringLiteral("99"), QString(), QStringLiteral("ZEB"), QString(),
        QStringLiteral("ZZZ"), QString(), QStringLiteral("ZZZ"), QString(), QStringLiteral("X"),
        QStringLiteral("ZZZZZZZZZZ"), 2 };
    rs.rows << QVariantList { QStringLiteral("99"), QStringLiteral("PAYER 0"), QStringLiteral("YEAR-13"),
        QString(), QStringLiteral("ZZZ"), QString(), QStringLiteral("ZZZ "), QStringLiteral("100.25"),
        QStringLiteral("X"), QStringLiteral("ZZZZZZZZZZ"), 3 };

    const Document doc = layoutReport(loadTemplate(fixture(QStringLiteral("filler.rpt"))), rs, {});
    ASSERT_EQ(doc.pages.size(), 2);
    EXPECT_EQ(formTexts(doc, 1),
        (QStringList { u"PAYER 0"_s, u"123-45-6000"_s, u"ANN ZZZ LTD"_s, {}, {}, u"ACCT-0"_s }));
    EXPECT_EQ(formTexts(doc, 2), (QStringList { {}, {}, {}, {}, u"X"_s, {} })) << "the void mark alone";
    EXPECT_EQ(formTexts(doc, 3), (QStringList { u"PAYER 0"_s, {}, {}, u"100.25"_s, u"X"_s, {} }));

    // The engine blanks nothing of its own: a template that names no placeholder prints them.
    const Document plain
        = layoutReport(loadTemplate(fixture(QStringLiteral("Forms1/rpttest_b_pre.rpt"))), rs, {});
    EXPECT_EQ(formTexts(plain, 2).value(2), QStringLiteral("ZZZ ZZZ"));
}

TEST(ReportLayout, NoRowsGivesOnePageOfHeadersAndFooters)
{
    const ReportTemplate t = loadTemplate(fixture(QStringLiteral("grouped_list.rpt")));
    RowSet rs;
    rs.columns = { QStringLiteral("COMP_ID"), QStringLiteral("P_NAME"), QStringLiteral("FNAME"),
        QStringLiteral("LNAME"), QStringLiteral("AMOUNT") };
    const Document doc = layoutReport(t, rs, {});
    ASSERT_EQ(doc.pages.size(), 1);
    EXPECT_TRUE(documentText(doc).contains(QStringLiteral("\"Recipient List\"")));
}

TEST(ReportLayout, FailsOnMissingColumnOrUnknownSection)
{
    const ReportTemplate t = loadTemplate(fixture(QStringLiteral("Forms1/rpttest_b_pre.rpt")));
    RowSet rs = twoUpRows(1);
    rs.columns[3] = QStringLiteral("OTHER"); // R_SSN4 is not used by the Forms1 copy
    EXPECT_NO_THROW(layoutReport(t, rs, {}));
    rs.columns[2] = QStringLiteral("OTHER2");
    try {
        layoutReport(t, rs, {});
        FAIL() << "no error";
    } catch (const ReportException& e) {
        EXPECT_EQ(e.number(), errColumnMissing);
        EXPECT_EQ(e.text(), QStringLiteral("The column 'R_SSN' is not in 'TempPrintTest'."));
    }
    LayoutOptions o;
    o.sectionHeights.insert(QStringLiteral("GH2"), 100); // one group only
    try {
        layoutReport(t, twoUpRows(1), o);
        FAIL() << "no error";
    } catch (const ReportException& e) {
        EXPECT_EQ(e.number(), errSectionInvalid);
    }
}

} // namespace
