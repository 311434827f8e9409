/*
 * Writes or picks a template file, has loadTemplate parse it, and checks the resulting
 * ReportTemplate: its bands, groups, margins, fonts and included designs. Broken templates must
 * end in a ReportException with the expected number and the template's path in its text. The last
 * table skips templates altogether and feeds single values to formatValue. Small templates are
 * written to a temporary folder that goes away with the test, while the two-up design comes from
 * the fixtures that the layout tests also load.
 */
#include "ReportFixtures.h"

#include "platform/report/ReportError.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/ValueFormat.h"

#include <QDir>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vexa::report;
using namespace vexa::report::test;

namespace {

TEST(ReportTemplate, IncludeSharesOneDesignAcrossCopiesAndFolders)
{
    const ReportTemplate f1 = loadTemplate(fixture(QStringLiteral("Forms1/rpttest_b_pre.rpt")));
    const ReportTemplate f2 = loadTemplate(fixture(QStringLiteral("Forms2/rpttest_b_pre.rpt")));
    // The layout names this source in its missing-column error, so the layout test's expected
    // message depends on it too.
    EXPECT_EQ(f1.source, QStringLiteral("TempPrintTest"));
    EXPECT_EQ(f1.recordsPerPage, 2);
    EXPECT_EQ(f1.groups, QStringList { QStringLiteral("SLOT") });
    EXPECT_EQ(f1.marginLeft, 360);
    // Stops the test on a null band, because the checks below dereference the pointer.
    ASSERT_NE(f1.band(QStringLiteral("D")), nullptr);
    // The layout tests hold the same height as kDetail and derive their expected positions from
    // it; change both together.
    EXPECT_EQ(f1.band(QStringLiteral("D"))->height, 6960);
    // The two folders differ only in the TIN column of the recipient's copy.
    EXPECT_EQ(f1.band(QStringLiteral("D"))->items[1].columns, QStringList { QStringLiteral("R_SSN") });
    EXPECT_EQ(f2.band(QStringLiteral("D"))->items[1].columns, QStringList { QStringLiteral("R_SSN4") });
    // The one group, SLOT, gives the template sections numbered 1. GH2 would need a second group,
    // and layoutReport refuses a height given for it.
    EXPECT_TRUE(f1.hasSection(QStringLiteral("GF1")));
    EXPECT_FALSE(f1.hasSection(QStringLiteral("GH2")));
}

TEST(ReportTemplate, IncludeAtAnOffsetMovesTheDesignsItems)
{
    QTemporaryDir dir;
    // The lambda returns nothing because a gtest ASSERT may only stand in a void function; a
    // failed open leaves the lambda, not the test. Each file is closed, and so flushed, when f
    // goes out of scope, before loadTemplate reads it.
    auto write = [&](const char* name, const char* text) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("d.xml", R"(<design><band name="D" height="100"><text x="10" y="20" w="5" h="5">a</text>
                     <line x1="1" y1="2" x2="3" y2="4"/></band></design>)");
    // The include is given by bare name and found beside t.rpt. Both files declare band D, which
    // must come out as one band.
    write("t.rpt", R"(<report><include file="d.xml" dx="1000" dy="500"/>
                     <band name="D" height="300"><text x="0" y="0" w="5" h="5">b</text></band></report>)");
    const ReportTemplate t = loadTemplate(dir.filePath(QStringLiteral("t.rpt")));
    const Band* d = t.band(QStringLiteral("D"));
    ASSERT_NE(d, nullptr);
    // The including file's height, 300, replaces the design's 100.
    EXPECT_EQ(d->height, 300);
    ASSERT_EQ(d->items.size(), 3);
    // The offset is added to the included items alone: 10 + 1000 and 20 + 500 give (1010, 520),
    // with the size unchanged. The template's own text, declared after the include, comes last and
    // stays at (0, 0).
    EXPECT_EQ(d->items[0].rect, QRect(1010, 520, 5, 5));
    EXPECT_EQ(d->items[1].from, QPoint(1001, 502));
    EXPECT_EQ(d->items[2].rect, QRect(0, 0, 5, 5));
}

TEST(ReportTemplate, NamesTheFontFamiliesThatShipAndNoOther)
{
    // The families a template may name are the ones the program's font files hold.
    const QDir fonts(vexa::test::programFolder() + QStringLiteral("/fonts"));
    QStringList families;
    // A font file that Qt cannot load yields no family, so it shows up below as a difference
    // between the lists.
    for (const QString& f : fonts.entryList({ QStringLiteral("*.ttf") }, QDir::Files))
        families << QFontDatabase::applicationFontFamilies(
            QFontDatabase::addApplicationFont(fonts.filePath(f)));
    // Several files can hold styles of one family, and the folder's order means nothing: hence one
    // entry per family, and both lists sorted.
    families.removeDuplicates();
    families.sort();
    QStringList shipped = shippedFontFamilies();
    shipped.sort();
    EXPECT_EQ(families, shipped);

    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("t.rpt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<report><font family="dejavu sans mono"/>
               <band name="D" height="240"><text w="500" font="DEJAVU SANS">a</text></band></report>)");
    // Unlike the files above, f is still in scope when the template is loaded, so it has to be
    // closed by hand to get its text onto the disk.
    f.close();
    const ReportTemplate t = loadTemplate(f.fileName());
    // Family names match without regard to case, and the template keeps the shipped spelling, not
    // the one typed.
    EXPECT_EQ(t.font.family, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(t.band(QStringLiteral("D"))->items[0].font.family, QStringLiteral("DejaVu Sans"));
}

struct BadTemplate {
    // Ends up in the gtest name, so it must be unique in its table and hold only letters, digits
    // or underscores.
    const char* name;
    const char* text; // nullptr: no file at all
    int error;
};

class BadTemplates : public ::testing::TestWithParam<BadTemplate> { };

TEST_P(BadTemplates, AreRefusedWithTheirError)
{
    const BadTemplate& c = GetParam();
    QTemporaryDir dir;
    // The IncludesItself case includes "t.rpt" by name; with another file name here it would no
    // longer test a loop.
    const QString path = dir.filePath(QStringLiteral("t.rpt"));
    if (c.text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.text);
    }
    try {
        loadTemplate(path);
        FAIL() << "accepted";
    } catch (const ReportException& e) {
        EXPECT_EQ(e.number(), c.error);
        // Holds for MissingInclude as well: the text must contain the path of the template being
        // loaded, even though another file is the one not found.
        EXPECT_TRUE(e.text().contains(path)) << e.text().toStdString();
    }
}

// A text or field without a width is an error in itself, so ItemFontNotShipped, UnknownFit and
// NoLines carry w="500" to be refused for their own defect. A missing include gives the same
// number as a missing template, and a blank value of one space counts as no value.
INSTANTIATE_TEST_SUITE_P(Report, BadTemplates,
    ::testing::Values(BadTemplate { "MissingFile", nullptr, errTemplateNotFound },
        BadTemplate { "NotXml", "this is not xml", errTemplateInvalid },
        BadTemplate { "WrongRoot", "<html/>", errTemplateInvalid },
        BadTemplate { "UnknownElement", "<report><table/></report>", errTemplateInvalid },
        BadTemplate { "UnknownBand", R"(<report><band name="XX"/></report>)", errTemplateInvalid },
        BadTemplate {
            "NotANumber", R"(<report><band name="D" height="tall"/></report>)", errTemplateInvalid },
        BadTemplate {
            "FieldWithoutColumn", R"(<report><band name="D"><field/></band></report>)", errTemplateInvalid },
        BadTemplate { "UnknownFormat",
            R"(<report><band name="D"><field column="A" format="money"/></band></report>)",
            errTemplateInvalid },
        BadTemplate { "UnsetParameter", R"(<report><band name="D"><field column="${tin}"/></band></report>)",
            errTemplateInvalid },
        BadTemplate {
            "MissingInclude", R"(<report><include file="nowhere.xml"/></report>)", errTemplateNotFound },
        BadTemplate { "IncludesItself", R"(<report><include file="t.rpt"/></report>)", errTemplateInvalid },
        BadTemplate {
            "FontFamilyNotShipped", R"(<report><font family="Arial"/></report>)", errTemplateInvalid },
        BadTemplate { "ItemFontNotShipped",
            R"(<report><band name="D"><text w="500" font="Times New Roman">a</text></band></report>)",
            errTemplateInvalid },
        BadTemplate { "UnknownFit",
            R"(<report><band name="D"><field w="500" column="A" fit="squeeze"/></band></report>)",
            errTemplateInvalid },
        BadTemplate { "NoLines",
            R"(<report><band name="D"><field w="500" column="A" wrap="1" lines="0"/></band></report>)",
            errTemplateInvalid },
        BadTemplate { "TextWithoutWidth", R"(<report><band name="D"><field column="A"/></band></report>)",
            errTemplateInvalid },
        BadTemplate { "BlankWithoutValue", R"(<report><blank value=" "/></report>)", errTemplateInvalid }),
    [](const auto& info) { return std::string(info.param.name); });

struct FormatCase {
    const char* name;
    // A variant, because the same amount may arrive as a number or as text, with or without
    // separators.
    QVariant value;
    FieldFormat format;
    // Blanks an amount of zero: the text "0.00" prints as nothing when set, while 0 prints as
    // "0.00" when not.
    bool blankZero;
    const char* expected;
};

class Formats : public ::testing::TestWithParam<FormatCase> { };

TEST_P(Formats, WriteTheValueAsTheFormShowsIt)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatValue(c.value, c.format, c.blankZero).toStdString(), c.expected);
}

// Amounts are parsed, rounded to cents and grouped afresh: "1,234,567.891" becomes "1,234,567.89".
// Text that is no number or date is kept as it stands, and an amount of spaces prints as nothing
// even without blankZero. A date drops its time and puts the month first. For a check, -1 and "X"
// both print "X", while 0 and an empty string print nothing.
INSTANTIATE_TEST_SUITE_P(Report, Formats,
    ::testing::Values(
        FormatCase { "TextAsStored", QStringLiteral("O\"Neil"), FieldFormat::Text, false, "O\"Neil" },
        FormatCase { "NullIsBlank", QVariant(), FieldFormat::Text, false, "" },
        FormatCase { "WholeDoubleHasNoDecimals", 1234.0, FieldFormat::Text, false, "1234" },
        FormatCase { "Upper", QStringLiteral("ann lee"), FieldFormat::Upper, false, "ANN LEE" },
        FormatCase { "AmountFromText", QStringLiteral("1234.5"), FieldFormat::Amount, false, "1,234.50" },
        FormatCase { "AmountWithSeparators", QStringLiteral("1,234,567.891"), FieldFormat::Amount, false,
            "1,234,567.89" },
        FormatCase { "AmountNegative", -0.5, FieldFormat::Amount, false, "-0.50" },
        FormatCase { "AmountRoundsToCents", 0.1 + 0.2, FieldFormat::Amount, false, "0.30" },
        FormatCase { "AmountZeroShown", 0, FieldFormat::Amount, false, "0.00" },
        FormatCase { "AmountZeroBlank", QStringLiteral("0.00"), FieldFormat::Amount, true, "" },
        FormatCase { "AmountEmptyBlank", QStringLiteral("  "), FieldFormat::Amount, false, "" },
        FormatCase { "AmountWordsKept", QStringLiteral("VARIOUS"), FieldFormat::Amount, false, "VARIOUS" },
        FormatCase { "NumberHasNoSeparators", 1234567.5, FieldFormat::Number, false, "1234567.50" },
        FormatCase { "Integer", QStringLiteral("12345.4"), FieldFormat::Integer, false, "12,345" },
        FormatCase { "DateFromIsoText", QStringLiteral("2013-04-05 10:11:12"), FieldFormat::Date, false,
            "04/05/2013" },
        FormatCase { "DateNotADateKept", QStringLiteral("soon"), FieldFormat::Date, false, "soon" },
        FormatCase { "CheckTrue", -1, FieldFormat::Check, false, "X" },
        FormatCase { "CheckMarked", QStringLiteral("X"), FieldFormat::Check, false, "X" },
        FormatCase { "CheckFalse", 0, FieldFormat::Check, false, "" },
        FormatCase { "CheckEmpty", QString(), FieldFormat::Check, false, "" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
