// The 1099-LTC and W-2G imports as a new user runs them on the demonstration file: a workbook made
// from each form's generated template, read and staged, then appended, in Add and in Overwrite mode.
#include "FormImportSession.h"
#include "support/ImportWorkbook.h"

#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "import/ImportEntry.h"
#include "import/TaxFileImport.h"

#include "support/DatabaseTest.h"
#include "support/DemoDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::import;
using vexa::forms::ImportContext;
using vexa::forms::ImportMode;
using vexa::forms::ImportResult;

namespace {

// The tests write a workbook, wrap its path and the payer's data in an ImportContext through
// payer(), run the import, and read back the error list and the payer's forms. The Add and
// Overwrite tests first insert a form by hand, so that one can be seen to survive Add and to
// disappear under Overwrite. They run both modes on the same workbook, Add first, and the
// Overwrite check depends on what Add left behind. A snapshot of the other payers' forms, taken
// before the first run, is compared at the end.
class CareAndWinningsImport : public vexa::test::FormImportSession {
protected:
    // The payer as the import window hands it over.
    static ImportContext payer(
        int companyId, vexa::forms::PayerCopy copy, ImportMode mode, const QString& workbook, int rows)
    {
        // run() reports through the context as well, as the tests read counts.appended from it
        // afterwards, so each run gets a context of its own. The callers pass as `rows` the number
        // of rows they wrote to the workbook.
        ImportContext c;
        c.companyId = companyId;
        c.payer = std::move(copy);
        c.mode = mode;
        c.path = workbook;
        c.rowCount = rows;
        return c;
    }
};

// ---- 1099-LTC -----------------------------------------------------------------------------------------

TEST_F(CareAndWinningsImport, TheLongTermCareWorkbookInAddAndOverwriteMode)
{
    // The same payer number appears in the inserted form, in the queries and in the snapshot
    // filter, so they have to be changed together.
    constexpr int trust = 3; // Demo Retirement Plan Trust
    const vexa::forms::PayerCopy copy { u"65-5550466"_s, u"Demo Retirement Plan Trust"_s, {},
        u"9 Fictional Plaza"_s, {}, u"Denver, CO 80202"_s, u"(303) 555-0162"_s };
    // Wickham-Tate's form, as the entry screen left it.
    exec(u"INSERT INTO [1099LTC] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, PA_NAME, PO_SSN, PO_FNAME, "
         "PO_LNAME, GROSS_LTC, TXTDATE, FINISHED) VALUES (3, 1, '1', '65-5550466', 'Demo Retirement Plan "
         "Trust', '806-17-0606', 'Eleanor', 'Wickham-Tate', '5400.00', '02/01/2013', -1)"_s);
    const QString workbook = filePath(u"1099LTC.xlsx"_s);
    // Four rows go in and one is to be stored; the other three each break a different rule about
    // the insured's number or the certification date.
    vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(u"1099LTC"_s),
        {
            // Both box 3 marks: the first wins.
            { { u"FIRSTNAME"_s, u"Maeve"_s }, { u"LASTNAME"_s, u"O'Dell"_s }, { u"TIN"_s, u"808-31-0404"_s },
                { u"ACCOUNT_NO"_s, u"L-9"_s }, { u"BOX1"_s, 1200.0 }, { u"BOX3_PERDIEM"_s, u"x"_s },
                { u"BOX3_REIMBURS"_s, u"x"_s }, { u"BOX5_TERMINALLY"_s, u" x "_s },
                { u"INSURED_NUM"_s, u"808-31-0505"_s }, { u"INSURED_NAME1"_s, u"Ross O'Dell"_s },
                { u"INSURED_ADDRESS"_s, u"9 Aspen Way"_s }, { u"INSURED_CITY"_s, u"Boulder"_s },
                { u"INSURED_STATE"_s, u"co"_s }, { u"INSURED_ZIP"_s, u"80302"_s },
                { u"DATE_CERTIFIED"_s, u"2/1/2013"_s } },
            // No insured's number, and a number of the wrong length.
            { { u"FIRSTNAME"_s, u"Pell"_s }, { u"LASTNAME"_s, u"Garrow"_s }, { u"TIN"_s, u"808-42-0101"_s },
                { u"BOX1"_s, 300.0 }, { u"DATE_CERTIFIED"_s, u"03/01/2013"_s } },
            { { u"FIRSTNAME"_s, u"Ines"_s }, { u"LASTNAME"_s, u"Varga"_s }, { u"TIN"_s, u"808-53-0202"_s },
                { u"BOX1"_s, 300.0 }, { u"INSURED_NUM"_s, u"808530303"_s },
                { u"DATE_CERTIFIED"_s, u"03/01/2013"_s } },
            // Certified after the tax year.
            { { u"FIRSTNAME"_s, u"Quill"_s }, { u"LASTNAME"_s, u"Latimer"_s }, { u"TIN"_s, u"809-41-0909"_s },
                { u"BOX2"_s, 400.0 }, { u"INSURED_NUM"_s, u"809-41-0808"_s },
                { u"DATE_CERTIFIED"_s, u"12/31/2014"_s } },
        });
    // Taken after the insert and before either run, so a difference at the end can only come from
    // the imports.
    const auto others = snapshot(u"1099LTC"_s, u"COMPFEDID <> 3"_s);
    // The apostrophe in O'Dell is expected as a double quote, here and in the stored names. That
    // row has an address for the insured but none for the recipient, hence its note. The number
    // 808530303 has nine digits but no hyphens and is refused.
    const QStringList errors { u"808-31-0404|O\"Dell|"_s + vexa::forms::noAddressNote(),
        u"808-42-0101|Garrow|No Insured SSN"_s, u"808-53-0202|Varga|Incorrect Insured SSN"_s,
        u"809-41-0909|Latimer|Incorrect Date"_s };
    // In SQL, joining text with NULL gives NULL, so without COALESCE one unmarked box would blank
    // the whole group. The slashes keep the positions apart: X//X means per diem and terminally
    // ill are marked and reimbursed is not. PERSON supplies the last name, so a form whose person
    // is missing would drop out of the result.
    const QString forms = u"SELECT p.LNAME, f.ID_CLIENT, f.GROSS_LTC, COALESCE(f.PERDIEM, '') || '/' || "
                          "COALESCE(f.REIMBURSED, '') || '/' || COALESCE(f.TERMINALLY, ''), f.INS_SSN, "
                          "f.INS_NAME, f.TXTDATE, f.FINISHED FROM [1099LTC] f JOIN PERSON p ON "
                          "p.COMPANYID = f.COMPFEDID AND p.PERSID = f.PERSID WHERE f.COMPFEDID = 3 "
                          "ORDER BY f.PERSID, f.ID_CLIENT"_s;

    ImportContext add = payer(trust, copy, ImportMode::Add, workbook, 4);
    ImportResult result = run(u"1099LTC"_s, add);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    // The count covers the stored row alone, not the four that were read.
    EXPECT_EQ(add.counts.appended, 1);
    EXPECT_EQ(errorList(trust, u"1099LTC"_s), errors);
    // Add leaves the inserted form as it was and puts the new one beside it. The mark typed as " x
    // " is stored as X, and 2/1/2013 as 02/01/2013.
    EXPECT_EQ(rows(forms),
        (QStringList { u"Wickham-Tate|1|5400.00|//|||02/01/2013|-1"_s,
            u"O\"Dell|1|1200.00|X//X|808-31-0505|Ross O\"Dell|02/01/2013|-1"_s }));

    // The workbook is the one Add has just imported, so O'Dell already has a form when this run
    // starts.
    ImportContext overwrite = payer(trust, copy, ImportMode::Overwrite, workbook, 4);
    result = run(u"1099LTC"_s, overwrite);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    // The inserted form is gone although the workbook never mentions Wickham-Tate: Overwrite
    // replaces the payer's forms as a whole, not just those of the people in the sheet. O'Dell's
    // form is there once and again has the number 1.
    EXPECT_EQ(
        rows(forms), QStringList { u"O\"Dell|1|1200.00|X//X|808-31-0505|Ross O\"Dell|02/01/2013|-1"_s });
    // The refusals do not depend on the mode, and the list holds this run's lines without those of
    // the Add run.
    EXPECT_EQ(errorList(trust, u"1099LTC"_s), errors);
    // Overwrite removes forms, so this guards against its reaching beyond payer 3.
    EXPECT_TRUE(vexa::test::sameRows(others, snapshot(u"1099LTC"_s, u"COMPFEDID <> 3"_s)));
}

// The insured's SSN cell is read as every TIN cell is: the blanks around it (a no-break space, a tab, an
// ideographic space) are no part of it, and the number without them is stored. A blank or a tab inside
// it is no blank around it: refused as before, and nothing of the row stored.
TEST_F(CareAndWinningsImport, TheInsuredsSsnCellLosesTheBlanksAroundIt)
{
    constexpr int trust = 3; // Demo Retirement Plan Trust
    const vexa::forms::PayerCopy copy { u"65-5550466"_s, u"Demo Retirement Plan Trust"_s, {},
        u"9 Fictional Plaza"_s, {}, u"Denver, CO 80202"_s, u"(303) 555-0162"_s };
    // Both refused cases share this line; the tab inside the number adds a second one for the
    // control character, which comes before it.
    const QString incorrect = u"808-31-0404|O\"Dell|Incorrect Insured SSN"_s;
    const struct {
        const char* name;
        QString cell;
        QString stored; // empty: refused
        // Empty for the accepted cases, because the row used here has a full address and so gets
        // no address note.
        QStringList errors;
    } cases[] = {
        { "a no-break space before", u"\u00A0808-31-0505"_s, u"808-31-0505"_s, {} },
        { "a tab after", u"808-31-0505\t"_s, u"808-31-0505"_s, {} },
        { "spaces around", u"  808-31-0505 "_s, u"808-31-0505"_s, {} },
        { "an ideographic space after a tab", u"808-31-0505\t\u3000"_s, u"808-31-0505"_s, {} },
        { "a blank inside", u"808-31 -0505"_s, {}, { incorrect } },
        { "a tab inside", u"808-31\t-0505"_s, {},
            { u"808-31-0404|O\"Dell|Holds a control character: Insured's social security number"_s,
                incorrect } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no forms for the payer, so a number found afterwards cannot be
        // left over from the case before.
        exec(u"DELETE FROM [1099LTC] WHERE COMPFEDID = 3"_s);
        const QString workbook = filePath(u"1099LTC.xlsx"_s);
        // Everything but the insured's number is the same in each case and acceptable, so the
        // result depends on `c.cell` alone.
        vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(u"1099LTC"_s),
            { { { u"FIRSTNAME"_s, u"Maeve"_s }, { u"LASTNAME"_s, u"O'Dell"_s },
                { u"TIN"_s, u"808-31-0404"_s }, { u"ADDR_LN1"_s, u"9 Aspen Way"_s },
                { u"CITY"_s, u"Boulder"_s }, { u"STATE"_s, u"CO"_s }, { u"ZIP"_s, u"80302"_s },
                { u"BOX1"_s, 1200.0 }, { u"INSURED_NUM"_s, c.cell }, { u"INSURED_NAME1"_s, u"Ross O'Dell"_s },
                { u"DATE_CERTIFIED"_s, u"2/1/2013"_s } } });
        ImportContext context = payer(trust, copy, ImportMode::Overwrite, workbook, 1);
        const ImportResult result = run(u"1099LTC"_s, context);
        ASSERT_TRUE(result.done()) << result.message.toStdString();
        EXPECT_EQ(errorList(trust, u"1099LTC"_s), c.errors);
        // An empty `stored` expects no row at all, which is stricter than a row with a blank
        // number.
        EXPECT_EQ(rows(u"SELECT INS_SSN FROM [1099LTC] WHERE COMPFEDID = 3"_s),
            c.stored.isEmpty() ? QStringList {} : QStringList { c.stored });
    }
}

// ---- W-2G ---------------------------------------------------------------------------------------------

TEST_F(CareAndWinningsImport, TheWinningsWorkbookInAddAndOverwriteMode)
{
    // Payer 1 already knows Avery Hollister as person 1, and the first sheet row carries the same
    // SSN, so the import has to match him instead of adding a person.
    constexpr int cabinet = 1; // Demo Cabinet Works Inc
    // No telephone: the payer's copy stays without one.
    const vexa::forms::PayerCopy copy { u"04-5550117"_s, u"Demo Cabinet Works Inc"_s, {},
        u"4100 Sample Mill Road"_s, u"Suite 2"_s, u"Springfield, IL 62704"_s, {} };
    // The table's columns do not follow the sheet's numbering: Box4 holds the date won, here
    // 12/25/2013, and Box2 holds the tax withheld.
    exec(u"INSERT INTO W2G (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, E_NAME, EE_SSN, EE_FNAME, EE_LNAME, "
         "Box1, Box4, FINISHED) VALUES (1, 1, '1', '04-5550117', 'Demo Cabinet Works Inc', '801-24-0101', "
         "'Avery', 'Hollister', '1200.00', '12/25/2013', -1)"_s);
    const QString workbook = filePath(u"W2G.xlsx"_s);
    // In this template the winner's number is in BOX9; there is no TIN column as in the other
    // form.
    vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(u"W2G"_s),
        {
            // The sheet's box 2 is the date won, its box 4 the tax withheld.
            { { u"FIRSTNAME"_s, u"Avery"_s }, { u"LASTNAME"_s, u"Hollister"_s },
                { u"BOX9"_s, u"801-24-0101"_s }, { u"ADDR_LN1"_s, u"12 Sample Court"_s },
                { u"ADDR_LN2"_s, u"Apt 4"_s }, { u"CITY"_s, u"Springfield"_s }, { u"STATE"_s, u"IL"_s },
                { u"ZIP"_s, u"62704"_s }, { u"BOX1"_s, 800.0 }, { u"BOX2"_s, u"7/4/2013"_s },
                { u"BOX3"_s, u"keno"_s }, { u"BOX4"_s, 200.0 }, { u"STATE_NAME"_s, u"il"_s },
                { u"STATE_ID"_s, u"5550-1170"_s }, { u"BOX15"_s, 40.0 } },
            // An EIN is no winner's number.
            { { u"FIRSTNAME"_s, u"Oak"_s }, { u"LASTNAME"_s, u"Line"_s }, { u"BOX9"_s, u"36-5550242"_s },
                { u"BOX1"_s, 900.0 }, { u"BOX2"_s, u"03/01/2013"_s } },
            // One number, two names: both rows stay out.
            { { u"FIRSTNAME"_s, u"Quill"_s }, { u"LASTNAME"_s, u"Latimer"_s },
                { u"BOX9"_s, u"809-41-0909"_s }, { u"BOX1"_s, 300.0 }, { u"BOX2"_s, u"03/01/2013"_s } },
            { { u"FIRSTNAME"_s, u"Rue"_s }, { u"LASTNAME"_s, u"Latimer"_s }, { u"BOX9"_s, u"809-41-0909"_s },
                { u"BOX1"_s, 400.0 }, { u"BOX2"_s, u"03/02/2013"_s } },
        });
    const auto others = snapshot(u"W2G"_s, u"COMPFEDID <> 1"_s);
    // Box4 is selected before Box2, so the date comes ahead of the tax in the expected rows.
    // COALESCE turns a missing telephone into empty text, so NULL and blank count as the same.
    const QString forms
        = u"SELECT PERSID, ID_CLIENT, EE_SSN, EE_ADDR1, Box1, Box4, Box3, Box2, Box13a, "
          "Box15, COALESCE(E_PHONE, '') FROM W2G WHERE COMPFEDID = 1 ORDER BY PERSID, ID_CLIENT"_s;

    ImportContext add = payer(cabinet, copy, ImportMode::Add, workbook, 4);
    ImportResult result = run(u"W2G"_s, add);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    // Only Avery's row is stored: one row has an EIN, and the two Latimer rows share a number.
    EXPECT_EQ(add.counts.appended, 1);
    const QStringList errors = errorList(cabinet, u"W2G"_s);
    EXPECT_TRUE(errors.contains(u"36-5550242|Line|Incorrect TIN"_s)) << errors.join(u'\n').toStdString();
    // Every line but the one for the EIN must name the shared number. With three lines in the
    // list, for example, two have to contain 809-41-0909; their wording is left open.
    EXPECT_EQ(errors.filter(u"809-41-0909"_s).size(), errors.size() - 1) << errors.join(u'\n').toStdString();
    // The winner the payer has takes the row's address on the form he had too.
    EXPECT_EQ(rows(forms),
        (QStringList { u"1|1|801-24-0101|12 Sample Court Apt 4|1200.00|12/25/2013|||||"_s,
            u"1|2|801-24-0101|12 Sample Court Apt 4|800.00|07/04/2013|KENO|200.00|IL|40.00|"_s }));

    // Avery now has two forms, numbered 1 and 2 in ID_CLIENT, and both are there for this run to
    // replace.
    ImportContext overwrite = payer(cabinet, copy, ImportMode::Overwrite, workbook, 4);
    result = run(u"W2G"_s, overwrite);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    // The inserted form with 1200.00 is gone, and the imported one, which was number 2 after Add,
    // now takes number 1. He keeps PERSID 1, so replacing the forms does not renumber the person.
    EXPECT_EQ(rows(forms),
        QStringList { u"1|1|801-24-0101|12 Sample Court Apt 4|800.00|07/04/2013|KENO|200.00|IL|40.00|"_s });
    // As with the other form, the remaining payers' rows must be the same as before the first run.
    EXPECT_TRUE(vexa::test::sameRows(others, snapshot(u"W2G"_s, u"COMPFEDID <> 1"_s)));
}

} // namespace
