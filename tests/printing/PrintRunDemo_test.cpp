// Every form type of the demonstration file previewed on both paper kinds through the real form
// designs and the report runners: each template runs and lays out its pages, the chosen forms' text
// among them.
#include "printing/run/PrintRun.h"

#include "forms/core/FormRegistry.h"
#include "platform/report/ReportFonts.h"

#include "transmittals/ScreenSave.h"
#include "transmittals/modW3.h"
#include "transmittals/modW3C.h"

#include "support/KeptReports.h"
#include "support/TestPrompts.h"

#include <QDir>

#include <functional>

#include "support/PagePicture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::printing;
using Destination = PrintRequest::Destination;
using Layout = PrintRequest::Layout;
using Paper = TaxPrintSettings::Paper;
using modPrintStaging::PrintKey;

namespace {

// Previews requests against the demonstration database and examines the pages that the report
// runners leave in reports->previewed. The tests first write the rows they need, then collect
// recipient keys with keysOf(), then call expectPreviews(), which empties that shared list, runs
// the request and checks each template's pages. The list holds the latest run alone, so a test
// must read it before the next call. Rows have to be stored before their keys are read, or the new
// forms are not part of the request.
class DemoPreviews : public vexa::test::KeptReportsOnDemo {
protected:
    QList<PrintKey> keysOf(const QString& table, int payer)
    {
        QList<PrintKey> keys;
        // The table name goes into the SQL text and the payer is bound as a parameter. There is no
        // ORDER BY, so callers must not rely on the order of the keys. A payer without forms in
        // the table gives an empty list.
        auto rs
            = handle().OpenRecordset(u"SELECT PERSID, ID_CLIENT FROM [%1] WHERE COMPFEDID = ?"_s.arg(table),
                vexa::db::dbOpenSnapshot, { payer });
        for (; !rs->Eof(); rs->MoveNext())
            keys.append({ rs->value(0).toString(), rs->value(1).toString() });
        return keys;
    }
    // Previews the request and checks that every template ran and laid out pages with text.
    void expectPreviews(const PrintRequest& r, const std::string& what)
    {
        QList<vexa::report::Document>& shown = reports->previewed;
        // Pages of an earlier run would upset the size comparison below and pair documents with
        // the wrong templates.
        shown.clear();
        TemplateRunner runner;
        const PrintOutcome out = PrintRun().run(r, Destination::Preview, runner);
        EXPECT_TRUE(out.message.isEmpty()) << what << ": " << out.message.toStdString();
        // Without this check a request that planned nothing would pass: zero results would match
        // zero documents and both loops would be skipped.
        EXPECT_FALSE(out.templates.isEmpty()) << what;
        for (const TemplateResult& t : out.templates)
            EXPECT_TRUE(t.ok) << what << ' ' << t.planned.name.toStdString();
        // Document i is taken as the output of template i, so the sizes must agree before the loop
        // indexes both lists. A fatal failure here returns from this helper and not from the
        // calling test, which carries on.
        ASSERT_EQ(shown.size(), out.templates.size()) << what;
        for (int i = 0; i < shown.size(); ++i) {
            const auto& doc = shown[i];
            ASSERT_FALSE(doc.pages.isEmpty()) << what << ' ' << out.templates[i].planned.name.toStdString();
            // One item of visible text on the first page is enough. Text of blanks alone does not
            // count, so a page of lines and empty fields fails.
            bool text = false;
            for (const auto& item : doc.pages.first().items)
                text = text
                    || (item.kind == vexa::report::PageItemKind::Text && !item.text.trimmed().isEmpty());
            EXPECT_TRUE(text) << what << ' ' << out.templates[i].planned.name.toStdString();
        }
    }

    vexa::test::TestPrompts prompts;
};

TEST_F(DemoPreviews, EveryFormTypeOfTheDemoPreviewsEveryCopyOnBothPapers)
{
    // The W-2 appears once for each of its four layouts, and the other forms in the one layout
    // they have. Nine rows on two papers, plus the SSA run of the W-2 on blank paper, make 22
    // previews.
    const struct {
        QString form;
        int payer;
        Layout layout;
    } types[] {
        { u"W2"_s, 1, Layout::TwoUp },
        { u"W2"_s, 1, Layout::ThreeUp },
        { u"W2"_s, 1, Layout::FourHorizontal },
        { u"W2"_s, 1, Layout::FourBox },
        { u"1099MISC"_s, 1, Layout::TwoUp },
        { u"1099DIV"_s, 2, Layout::TwoUp },
        { u"1099INT"_s, 2, Layout::TwoUp },
        { u"1099R"_s, 3, Layout::TwoUp },
        { u"1098"_s, 2, Layout::ThreeUp },
    };
    for (const auto& t : types) {
        for (const Paper paper : { Paper::Preprinted, Paper::Laser }) {
            for (const bool ssa : { false, true }) {
                // The SSA design of copy A exists for the W-2 on blank paper alone, so any other
                // combination would repeat the plain run.
                if (ssa && (t.form != u"W2"_s || paper != Paper::Laser))
                    continue;
                PrintRequest r;
                // The form key is held by the request and by its settings, and both must name the
                // same form.
                r.formKey = r.settings.formKey = t.form;
                r.payerId = QString::number(t.payer);
                r.keys = keysOf(t.form, t.payer);
                r.layout = t.layout;
                r.settings.twoUp = t.layout == Layout::TwoUp;
                r.settings.paper = paper;
                r.settings.irsApproval = ssa;
                // Shifts are text in twips, 1440 to the inch, so 500 moves about 0.35 inch and 900
                // moves 0.625 inch. Values other than zero take the runs through the shifting
                // settings as well.
                r.settings.twipUpDown1 = u"500"_s;
                r.settings.twipUpDown2 = u"900"_s;
                r.settings.twipLeftRight = u"120"_s;
                // All eight copy flags are ticked. Copies that the form lacks on the paper at hand
                // plan nothing, so the same line serves every form.
                r.copies = { true, true, true, true, true, true, true, true };
                // Void fillers are requested too, so where the form's filler rule adds rows, the
                // templates must also lay those out.
                r.printVoid = true;
                r.sortChoice = u"Sort By"_s;
                expectPreviews(r,
                    (t.form + u" layout "_s + QString::number(int(t.layout))
                        + (paper == Paper::Laser ? u" laser"_s : u" pre-printed"_s)
                        + (ssa ? u" SSA"_s : u""_s))
                        .toStdString());
            }
        }
    }
}

// A recipient's lines at their longest, on every copy of both papers and both TIN folders: the street
// as his two lines join, his city line abroad, and the W-2's state ID and locality lines, each printed
// whole (the W-2's at 10 pt or more, but for a locality that broken at its blanks needs a smaller
// size: it is set smaller, never broken inside a word; and the state ID, which keeps to one line set
// smaller down to 6 pt, else breaks only after its dash). With VEXA_SCREENSHOTS naming a folder, the
// pages are kept there as PDF files.
TEST_F(DemoPreviews, TheLongestLinesPrintWholeOnEveryCopy)
{
    const QString street
        = u"4410 Longfellow Boulevard North Wing 12 Colonia Del Valle Centro Edificio Torre"_s;
    const QString abroad
        = u"Santa Maria Huatulco de la Costa Oriente, Oaxaca de Juarez Centro, C.P. 70989-1234 "
          "Saint Vincent and the Grenadines"_s;
    // Pins the sample lengths, so that an edit to the text cannot quietly shorten the lines under
    // test: 39 characters, a blank and 39 more make 79.
    ASSERT_EQ(street.size(), 39 + 1 + 39);
    ASSERT_EQ(abroad.size(), 115);
    const QString stateId = u"CO-55504660123456789"_s;
    const QString locality = u"NORTH TONAWANDA CITY"_s;
    // The 1099-MISC holds the street in one column, so it gets the joined line. This must come
    // before the previews, which read the stored rows.
    exec(u"UPDATE [1099MISC] SET R_ADDR = ?, R_CSZ = ? WHERE COMPFEDID = 1"_s, { street, abroad });
    // The six bound values fill the placeholders from left to right: street, city, the two state
    // IDs and the two localities. The W-2 gets the first 39 characters of the street. Both state
    // lines carry the same ID and both locality lines the same name.
    exec(u"UPDATE [W2] SET EE_ADDR1 = ?, EMP_CITY = ?, STATE_LN1 = 'CO', E_ID_LN1 = ?, STATE_LN2 = 'NY', "
         "E_ID_LN2 = ?, LOC_LN1 = ?, LOC_LN2 = ?, STTX_LN1 = '1.00', STTX_LN2 = '2.00', LOCTX_LN1 = '3.00', "
         "LOCTX_LN2 = '4.00' WHERE COMPFEDID = 1"_s,
        { street.left(39), abroad, stateId, stateId, locality, locality });
    // An unset variable gives an empty string, and then no PDF is written while the checks run as
    // usual.
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    for (const QString& key : { u"1099MISC"_s, u"W2"_s })
        for (const Paper paper : { Paper::Preprinted, Paper::Laser })
            for (const bool lastFour : { false, true }) {
                PrintRequest r;
                r.formKey = r.settings.formKey = key;
                r.payerId = u"1"_s;
                r.keys = keysOf(key, 1);
                r.layout = Layout::TwoUp;
                r.settings.twoUp = true;
                r.settings.paper = paper;
                r.settings.lastFourDigits = lastFour;
                r.copies = { true, true, true, true, true, true, true, true };
                r.sortChoice = u"Sort By"_s;
                const QString what = key + (paper == Paper::Laser ? u"-blank"_s : u"-pre"_s)
                    + (lastFour ? u"-Forms2"_s : u"-Forms1"_s);
                expectPreviews(r, what.toStdString());
                // The texts to look for differ by form, since the W-2 was given the first street
                // line alone and is the one with state and locality lines.
                const QStringList whole = key == u"W2"_s
                    ? QStringList { street.left(39), abroad, stateId, locality }
                    : QStringList { street, abroad };
                for (int i = 0; i < reports->previewed.size(); ++i) {
                    const vexa::report::Document& doc = reports->previewed[i];
                    // The count starts afresh for each document, so a line missing from one copy
                    // is not hidden by its presence on another. An item counts when its whole text
                    // equals the line; a shortened text would not match and would leave the count
                    // at zero.
                    QMap<QString, int> printed;
                    for (const vexa::report::PageItem& item : doc.pages.first().items)
                        if (whole.contains(item.text)) {
                            ++printed[item.text];
                            if (item.text == locality) {
                                // The laid-out lines are joined with blanks and must give back the
                                // name. Broken as "NORTH TONAWANDA" and "CITY" it does; a break
                                // inside a word would add a blank and differ. The copy is needed
                                // because replace() changes the string it is called on.
                                EXPECT_EQ(QString(item.lines).replace(QChar::LineSeparator, u' '), locality)
                                    << what.toStdString() << " breaks inside a word";
                            } else if (item.text == stateId) {
                                // one line where a size down to 6 pt holds it, else broken after its
                                // dash only
                                EXPECT_GE(item.font.pointSize, 6) << what.toStdString();
                                // The broken lines count when the item wraps and has some
                                // recorded; otherwise the text stands as one line.
                                const QStringList lines = item.wrap && !item.lines.isEmpty()
                                    ? item.lines.split(QChar::LineSeparator)
                                    : QStringList { item.text };
                                const QStringList oneLine { stateId };
                                // The break after the dash leaves "CO-" on the first line and the
                                // 17 digits on the second. Any third line or other break makes the
                                // comparison fail.
                                const QStringList atDash { u"CO-"_s, stateId.mid(3) };
                                const bool kept = lines == oneLine || lines == atDash;
                                EXPECT_TRUE(kept)
                                    << what.toStdString() << ": " << lines.join(u'|').toStdString();
                            } else if (key == u"W2"_s) {
                                // The size is checked for the W-2's street and city lines. The
                                // 1099-MISC's lines must be present but may be set smaller.
                                EXPECT_GE(item.font.pointSize, 10)
                                    << what.toStdString() << ' ' << item.text.toStdString();
                            }
                        }
                    // Every line must appear on the first page of every template, whichever copy
                    // it shows. The index i in the message tells which document lacked it.
                    for (const QString& line : whole)
                        EXPECT_GT(printed.value(line), 0)
                            << what.toStdString() << ' ' << i << ' ' << line.toStdString();
                    if (!out.isEmpty())
                        vexa::report::writePdf(doc, QDir(out).filePath(u"%1-%2.pdf"_s.arg(what).arg(i)));
                }
            }
}

// The forms described as data alone, each with one finished form of long values: every copy on both
// papers. With VEXA_SCREENSHOTS naming a folder, each template's pages are kept there as a PDF.
TEST_F(DemoPreviews, TheEducationGrantAndLoanFormsPreviewEveryCopyOnBothPapers)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    for (const QString& key : { u"1099Q"_s, u"1099G"_s, u"1098E"_s, u"5498ESA"_s, u"5498MSA"_s }) {
        const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(key);
        // Columns and values are two parallel lists, joined by position in the INSERT. They start
        // with the same 14 entries, and whatever is added to one below must be added to the other.
        QStringList columns { u"COMPFEDID"_s, u"PERSID"_s, u"ID_CLIENT"_s, u"FEDERALID"_s, u"P_NAME"_s,
            u"P_ADDRLN1"_s, u"P_CSZ"_s, u"P_PHONE"_s, u"R_SSN"_s, u"R_FNAME"_s, u"R_LNAME"_s, u"R_ADDR"_s,
            u"R_CSZ"_s, u"FINISHED"_s };
        QVariantList values { 2, 1, u"1"_s, u"36-5550380"_s, u"Demo Prairie Savings Bank Trust Department"_s,
            u"77 Placeholder Avenue Suite 1200"_s, u"Des Moines, IA 50309"_s, u"5155550147"_s,
            u"804-52-0404"_s, u"Harriet"_s, u"Colewood-Pemberton"_s, u"4410 Longfellow Boulevard Apt 12"_s,
            u"West Des Moines, IA 50265"_s, -1 };
        for (const vexa::forms::Box& b : form.boxes) {
            using K = vexa::forms::BoxKind;
            // Hidden boxes take no sample, and the void and corrected marks stay unset so that the
            // row is an ordinary finished form.
            if (b.kind == K::Hidden || b.column.compare(u"VOID"_s, Qt::CaseInsensitive) == 0
                || b.column.compare(u"CORRECTED"_s, Qt::CaseInsensitive) == 0)
                continue;
            columns << b.column;
            // The first matching kind decides, and the length counts for the remaining boxes
            // alone. A box of one character gets "X"; a longer one gets the account text cut to
            // its limit, so a limit of 10 gives "ACCT-00000".
            values << (b.kind == K::Amount   ? QVariant(u"123456789.00"_s)
                    : b.kind == K::TaxYear   ? QVariant(u"2012"_s)
                    : b.kind == K::StateCode ? QVariant(u"CO"_s)
                    : b.kind == K::StateId   ? QVariant(u"55-5046601234"_s)
                    : b.kind == K::CodeList  ? QVariant(u"2"_s)
                    : b.maxLength == 1       ? QVariant(u"X"_s)
                                             : QVariant(u"ACCT-0000000000000001"_s.left(b.maxLength)));
        }
        // A code list may store the wording of the code in a second column. It is filled as well,
        // since the code "2" alone would leave the long text untested.
        for (const vexa::forms::CodeList& list : form.codeLists)
            if (!list.storedName.isEmpty()) {
                columns << list.storedName;
                values << u"Excess contributions plus earnings taxable in 2013"_s;
            }
        // One question mark is made for each column, so three columns give "?, ?, ?". The row is
        // inserted once per form, ahead of the loop over the papers, and both previews use it.
        exec(u"INSERT INTO [%1] (%2) VALUES (%3)"_s.arg(
                 form.table, columns.join(u", "_s), QStringList(columns.size(), u"?"_s).join(u", "_s)),
            values);
        for (const Paper paper : { Paper::Preprinted, Paper::Laser }) {
            PrintRequest r;
            r.formKey = r.settings.formKey = key;
            r.payerId = u"2"_s;
            r.keys = keysOf(form.table, 2);
            // All five forms print three to a sheet. In another layout they would plan no template
            // and expectPreviews() would fail.
            r.layout = Layout::ThreeUp;
            r.settings.paper = paper;
            r.copies = { true, true, true, true, true, true, true, true };
            r.sortChoice = u"Sort By"_s;
            const std::string what
                = (key + (paper == Paper::Laser ? u" laser"_s : u" pre-printed"_s)).toStdString();
            expectPreviews(r, what);
            if (out.isEmpty())
                continue;
            for (int i = 0; i < reports->previewed.size(); ++i)
                vexa::report::writePdf(reports->previewed[i],
                    QDir(out).filePath(
                        u"%1-%2-%3.pdf"_s.arg(key, paper == Paper::Laser ? u"blank"_s : u"pre"_s).arg(i)));
        }
    }
}

TEST_F(DemoPreviews, TheTransmittalsPreviewOnBothPapers)
{
    // The W-3 is previewed from stored figures, so they are stored first. A fatal check keeps the
    // previews from running after a failed store.
    ASSERT_NE(modW3::storeW3(1, modW3::FilingMethod::Paper), modW3::StoreResult::Failed);
    // The 1096 row is written directly, for payer 2, with the mark in the 1099-INT column to match
    // the form type requested below.
    exec(
        u"INSERT INTO [1096] (COMPFEDID, [1099INT], FILING, P_NAME) VALUES (2, 'X', 'P', 'Demo Prairie Savings Bank')"_s);
    for (const Paper paper : { Paper::Preprinted, Paper::Laser }) {
        PrintRequest w3;
        w3.formKey = w3.settings.formKey = u"W3"_s;
        w3.payerId = u"1"_s;
        w3.settings.paper = paper;
        expectPreviews(w3, "W-3");
        // The 1096 is asked for through an ordinary form's request with with1096 set. No copy is
        // ticked and no keys are given, so the test concerns the transmittal and not the
        // recipients' forms.
        PrintRequest with1096;
        with1096.formKey = with1096.settings.formKey = u"1099INT"_s;
        with1096.with1096 = true;
        with1096.payerId = u"2"_s;
        with1096.settings.paper = paper;
        expectPreviews(with1096, "1096");
    }
}

// The employer's street on the W-3C, on both papers: its two lines joined, the second wherever the
// payer's row of the corrected year holds one, whichever path wrote it, and the first alone where
// there is none.
TEST_F(DemoPreviews, TheW3CPrintsTheEmployersSecondStreetLine)
{
    // Gives payer 1 one correction for 2012, for the person with the lowest PERSID, before any
    // case stores the W-3c of that year.
    exec(u"INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, YR_CORR, YEAR, WAGES, CORR_WAGE) SELECT 1, PERSID, "
         "'1', '2012', 'X', '100.00', '200.00' FROM PERSON WHERE COMPANYID = 1 ORDER BY PERSID LIMIT 1"_s);
    struct Case {
        const char* what;
        std::function<void()> store;
        QString street;
    };
    // Sets the payer's second line and then stores the W-3c, in that order, so that the stored row
    // picks up the new line. The text is put between quotes in the SQL, so it must not hold a
    // quote itself. The fatal check leaves this lambda alone and not the test.
    const auto payerLine2 = [&](const QString& line) {
        exec(u"UPDATE COMPANY SET ADDRESS2 = '%1' WHERE COMPANYID = 1"_s.arg(line));
        ASSERT_NE(modW3C::storeW3C(1, u"2012"_s), modW3C::StoreResult::Failed);
    };
    // The cases share one database and run in this order. The last one changes ADDRESS1 for good,
    // so it must stay last: the first two expect 4100 Sample Mill Road.
    const Case cases[] = {
        { "the payer without a second line", [&] { payerLine2({}); }, u"4100 Sample Mill Road"_s },
        { "the payer's second line", [&] { payerLine2(u"Suite 2"_s); }, u"4100 Sample Mill Road Suite 2"_s },
        { "a row another program stored",
            [&] {
                // Storing first makes sure there is a W-3c row for the update below to change, and
                // clears the "Suite 2" of the case before.
                payerLine2({});
                exec(u"UPDATE W3C SET E_ADDRLN1 = '1 Main St', E_ADDRLN2 = 'Floor 3' WHERE COMPFEDID = 1"_s);
            },
            u"1 Main St Floor 3"_s },
        { "a row the W-3C window saved since the payer moved",
            [&] {
                // The row is stored with the old street before the payer moves. The save below
                // therefore has to bring in the new street by itself, or the page would show 4100.
                payerLine2(u"Suite 2"_s);
                exec(u"UPDATE COMPANY SET ADDRESS1 = '4200 Sample Mill Road' WHERE COMPANYID = 1"_s);
                // A street typed into the window's payer box is not the payer's: the payer's is stored.
                modW3C::W3CEntry typed;
                // If the typed street were stored, the page would show "1 Typed St". The filter
                // below does not collect that text, so the list of streets would be empty and the
                // comparison would fail.
                typed.columns.set(u"E_ADDRLN1"_s, u"1 Typed St"_s);
                ASSERT_EQ(modW3C::saveW3CEntry(1, u"2012"_s, typed), modW3C::EntrySave::Saved);
            },
            u"4200 Sample Mill Road Suite 2"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.store();
        for (const Paper paper : { Paper::Preprinted, Paper::Laser }) {
            PrintRequest r;
            r.formKey = r.settings.formKey = u"W3C"_s;
            r.payerId = u"1"_s;
            r.w3cYear = u"2012"_s;
            r.settings.paper = paper;
            expectPreviews(r, "W-3C");
            // Needed although expectPreviews() has checked the run, because a fatal failure there
            // does not stop this test and the next lines read the first document.
            ASSERT_EQ(reports->previewed.size(), 1);
            QStringList streets;
            for (const vexa::report::PageItem& item : reports->previewed[0].pages.first().items)
                if (item.kind == vexa::report::PageItemKind::Text
                    && (item.text.contains(u"Sample Mill"_s) || item.text.contains(u"Main St"_s)))
                    streets << item.text;
            // Comparing the whole list requires the street to appear once, as one item. Two lines
            // printed as separate items, or the street printed twice, would fail.
            EXPECT_EQ(streets, QStringList { c.street });
        }
    }
}

// Every box of the payer's forms filled with the longest text it takes (a form for its first recipient
// where it has none), so that a page shows whether each entry stays inside its box.
void fillBoxes(vexa::db::Database& db, const vexa::forms::FormDescriptor& form, int payer)
{
    using vexa::forms::BoxKind;
    const QString table = vexa::db::quoteIdent(form.table);
    // A form is added when the payer has none, because the updates below change existing rows and
    // insert nothing. It is built from the payer's person with the lowest PERSID; if the payer has
    // no person, no row is added and the updates have nothing to fill.
    if (db.OpenRecordset(
              u"SELECT 1 FROM %1 WHERE COMPFEDID = ?"_s.arg(table), vexa::db::dbOpenSnapshot, { payer })
            ->Eof())
        db.Execute(
            u"INSERT INTO %1 (COMPFEDID, PERSID, ID_CLIENT, FINISHED, %2, %3, %4) SELECT COMPANYID, "
            "PERSID, '1', -1, SSN, FNAME, LNAME FROM PERSON WHERE COMPANYID = ? ORDER BY PERSID LIMIT 1"_s
                .arg(table, form.party.tinColumn, form.party.firstName, form.party.lastName),
            { payer });
    for (const vexa::forms::Box& b : form.boxes) {
        QString sample;
        switch (b.kind) {
        case BoxKind::Amount:
            // Both samples are 12 characters long: the minus sign takes the place of one digit in
            // boxes that allow negative amounts.
            sample = b.has(vexa::forms::SignedAmount) ? u"-99999999.99"_s : u"999999999.99"_s;
            break;
        case BoxKind::Mark:
        case BoxKind::CheckMark:
        case BoxKind::ExclusiveMark:
            sample = u"X"_s;
            break;
        case BoxKind::Date:
            sample = u"12/31/2013"_s;
            break;
        case BoxKind::StateCode:
            sample = u"WW"_s;
            break;
        case BoxKind::Hidden:
        case BoxKind::Placeholder:
            // Leaves the switch and goes on with the next box, so no update runs for boxes that
            // take no entry.
            continue;
        default:
            // W is among the widest letters, so a box that holds a full row of them has room for
            // ordinary text of the same length. A box without a limit gets 20.
            sample = QString(b.maxLength > 0 ? b.maxLength : 20, u'W');
        }
        // One update for each box, applied to all of the payer's forms in this table and not just
        // to the first.
        db.Execute(u"UPDATE %1 SET %2 = ? WHERE COMPFEDID = ?"_s.arg(table, vexa::db::quoteIdent(b.column)),
            { sample, payer });
    }
}

// Run with VEXA_SCREENSHOTS naming a folder and VEXA_PREVIEW_FORMS listing "key:payer" pairs: every
// template of those forms, the sheets of several copies too, previewed on both papers with every box
// filled, each first page written as a PNG to look at.
TEST_F(DemoPreviews, DISABLED_PagesAsPictures)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    // Pairs are separated by blanks, as in "W2:1 1099R:3". A pair without a number gives payer 0,
    // since toInt() returns 0 for text it cannot read.
    for (const QString& pair : qEnvironmentVariable("VEXA_PREVIEW_FORMS").split(u' ', Qt::SkipEmptyParts)) {
        const QString form = pair.section(u':', 0, 0);
        const int payer = pair.section(u':', 1, 1).toInt();
        // Done once for each pair before any layout runs, so all its pictures show the same filled
        // boxes. The form key must be known, as the descriptor is dereferenced at once.
        fillBoxes(handle(), *vexa::forms::findForm(form), payer);
        for (const Layout layout :
            { Layout::TwoUp, Layout::ThreeUp, Layout::FourHorizontal, Layout::FourBox })
            for (const Paper paper : { Paper::Preprinted, Paper::Laser }) {
                PrintRequest r;
                r.formKey = r.settings.formKey = form;
                r.payerId = QString::number(payer);
                r.keys = keysOf(form, payer);
                r.layout = layout;
                r.settings.twoUp = layout == Layout::TwoUp;
                r.settings.paper = paper;
                r.copies = { true, true, true, true, true, true, true, true };
                r.printVoid = true;
                r.sortChoice = u"Sort By"_s;
                reports->previewed.clear();
                TemplateRunner runner;
                // Runs directly and not through expectPreviews(), which fails when a request plans
                // nothing. Here every form is tried in all four layouts, and most forms have
                // templates in just one.
                const PrintOutcome outcome = PrintRun().run(r, Destination::Preview, runner);
                // Both limits are needed because nothing here has checked that documents and
                // templates are equal in number.
                for (int i = 0; i < reports->previewed.size() && i < outcome.templates.size(); ++i) {
                    const vexa::report::Document& doc = reports->previewed[i];
                    if (doc.pages.isEmpty())
                        continue;
                    // The picture is named after the template alone, so a template that runs again
                    // in another layout, on the other paper or for another copy overwrites its
                    // earlier picture. The W-2's rptw2apre.rpt is one of these.
                    EXPECT_TRUE(vexa::test::pagePicture(doc, doc.pages.first(), 150)
                                    .save(QDir(out).filePath(outcome.templates[i].planned.name + u".png"_s)));
                }
            }
    }
}

} // namespace
