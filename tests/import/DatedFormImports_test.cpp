// The 1099-A and 1099-CAP imports as a new user runs them on the demonstration file: a workbook made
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

// Works on the inherited demonstration database and takes run, rows and errorList from the base
// fixture; only the way a payer's context is built differs here.
class DatedImport : public vexa::test::FormImportSession {
protected:
    // Hides the base's static payer, which serves fixed texts, and reads the payer's copy from his
    // COMPANY row instead, so the database must be open before the call.
    ImportContext payer(int companyId, ImportMode mode, const QString& workbook, int rows)
    {
        ImportContext c;
        c.companyId = companyId;
        // The column name is put into the SQL text because a parameter can stand only for a value;
        // the company number is bound.
        const auto field = [&](const QString& column) {
            return value(u"SELECT %1 FROM COMPANY WHERE COMPANYID = ?"_s.arg(column), { companyId })
                .toString();
        };
        // Filled by position, so the order matters. The empty sixth place is where the base's
        // payers carry city, state and ZIP, and the telephone goes in as COMPANY stores it.
        c.payer = { field(u"COMP_ID"_s), field(u"NAME"_s), field(u"NAME2"_s), field(u"ADDRESS1"_s),
            field(u"ADDRESS2"_s), {}, field(u"TELEPHONE"_s) };
        c.mode = mode;
        c.path = workbook;
        // Counted by hand in these tests, so it has to follow any row added to or taken from the
        // sheet.
        c.rowCount = rows;
        return c;
    }
};

// ---- 1099-A --------------------------------------------------------------------------------------------

TEST_F(DatedImport, TheAcquisitionWorkbookInAddAndOverwriteMode)
{
    // Colewood's form, as the entry screen left it.
    exec(u"INSERT INTO [1099A] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME, R_SSN, R_FNAME, R_LNAME, "
         "DATE_ACQUISITION, BALANCE, DESC1, FINISHED) VALUES (2, 1, '1', '36-5550380', 'Demo Prairie "
         "Savings Bank', '804-52-0404', 'Harriet', 'Colewood', '03/15/2013', '185000.00', 'House', -1)"_s);
    const QString workbook = filePath(u"1099A.xlsx"_s);
    // Two rows are good and two are to be refused, one for a missing BOX1 and one for a 2014 date.
    // BOX1 comes both as a real date cell and as text, so both ways of reading a date are covered.
    vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(u"1099A"_s),
        {
            { { u"FIRSTNAME"_s, u"Ona"_s }, { u"LASTNAME"_s, u"O'Dell"_s }, { u"TIN"_s, u"809-71-0101"_s },
                { u"ADDR_LN1"_s, u"3 Imaginary Lane"_s }, { u"CITY"_s, u"Ames"_s }, { u"STATE"_s, u"IA"_s },
                { u"ZIP"_s, u"50010"_s }, { u"ACCOUNT_NO"_s, u"A-7"_s }, { u"BOX1"_s, QDate(2013, 2, 1) },
                { u"BOX2"_s, 12500.0 }, { u"BOX5_YES"_s, u"yes"_s }, { u"BOX6_1"_s, u"O'Dell farm"_s } },
            { { u"FIRSTNAME"_s, u"Harriet"_s }, { u"LASTNAME"_s, u"Colewood"_s },
                { u"TIN"_s, u"804-52-0404"_s }, { u"BOX1"_s, u"4/30/2013"_s }, { u"BOX4"_s, 900.0 },
                { u"BOX6_1"_s, u"Boat"_s } },
            { { u"FIRSTNAME"_s, u"Rue"_s }, { u"LASTNAME"_s, u"Dandridge"_s }, { u"TIN"_s, u"809-52-0101"_s },
                { u"BOX2"_s, 50.0 } },
            { { u"FIRSTNAME"_s, u"Quill"_s }, { u"LASTNAME"_s, u"Latimer"_s }, { u"TIN"_s, u"809-41-0909"_s },
                { u"BOX1"_s, u"1/2/2014"_s }, { u"BOX2"_s, 400.0 } },
        });
    // In the text order errorList sorts by: 809-41 comes before 809-52, though the sheet has them
    // the other way round.
    const QStringList errors { u"809-41-0909|Latimer|Incorrect Date"_s, u"809-52-0101|Dandridge|No Date"_s };
    // ID_CLIENT in the ordering keeps two forms of one recipient in a fixed order, and COALESCE
    // lets a null NOCHK compare as empty text.
    const QString forms = u"SELECT R_LNAME, ID_CLIENT, DATE_ACQUISITION, BALANCE, MARKET, YESCHK, "
                          "COALESCE(NOCHK, ''), DESC1, ACCT_NO, FINISHED FROM [1099A] WHERE COMPFEDID = 2 "
                          "ORDER BY R_LNAME, ID_CLIENT"_s;
    // An apostrophe is stored as a double quote, 12500.0 becomes 12500.00, and the "yes" of
    // BOX5_YES becomes X in YESCHK.
    const QString odell = u"O\"Dell|1|02/01/2013|12500.00||X||O\"Dell farm|A-7|-1"_s;

    ImportContext add = payer(2, ImportMode::Add, workbook, 4);
    ImportResult result = run(u"1099A"_s, add);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    // Add leaves Colewood's entered form alone and gives the imported one the next ID_CLIENT, 2.
    // Its 4/30/2013 is stored as 04/30/2013 and its BOX4 lands in MARKET.
    EXPECT_EQ(rows(forms),
        (QStringList { u"Colewood|1|03/15/2013|185000.00||||House||-1"_s,
            u"Colewood|2|04/30/2013||900.00|||Boat||-1"_s, odell }));
    EXPECT_EQ(errorList(2, u"1099A"_s), errors);
    // The run fills the counts in the caller's context: of 4 rows read 2 are appended, and the
    // other 2 are those in the error list.
    EXPECT_EQ(add.counts.original, 4);
    EXPECT_EQ(add.counts.appended, 2);

    // Starts from what the Add run left, with a new context because the first one was changed by
    // its run.
    ImportContext overwrite = payer(2, ImportMode::Overwrite, workbook, 4);
    result = run(u"1099A"_s, overwrite);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    // Both earlier Colewood forms give way to the sheet's one, numbered 1 again, and O'Dell's is
    // not doubled.
    EXPECT_EQ(rows(forms), (QStringList { u"Colewood|1|04/30/2013||900.00|||Boat||-1"_s, odell }));
    // Still two lines, so a second run's errors replace the first's and do not pile up.
    EXPECT_EQ(errorList(2, u"1099A"_s), errors);
}

// ---- 1099-CAP ------------------------------------------------------------------------------------------

TEST_F(DatedImport, TheCapitalStructureWorkbookInAddAndOverwriteMode)
{
    // Hollister's form, as the entry screen left it.
    exec(u"INSERT INTO [1099CAP] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME, R_SSN, R_FNAME, R_LNAME, "
         "BOX1, BOX2, BOX3, BOX4, FINISHED) VALUES (1, 1, '1', '04-5550117', 'Demo Cabinet Works Inc', "
         "'801-24-0101', 'Avery', 'Hollister', '06/28/2013', '12500.00', '250', 'COMMON, CLASS B', -1)"_s);
    const QString workbook = filePath(u"1099CAP.xlsx"_s);
    vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(u"1099CAP"_s),
        {
            { { u"FIRSTNAME"_s, u"Ona"_s }, { u"LASTNAME"_s, u"O'Dell"_s }, { u"TIN"_s, u"809-71-0101"_s },
                { u"ACCOUNT_NO"_s, u"C-7"_s }, { u"BOX1"_s, u"6/1/2013"_s }, { u"BOX2"_s, 3000.0 },
                { u"BOX3"_s, u"12"_s }, { u"BOX4"_s, u"common, class a"_s },
                { u"BOX5_1"_s, u"O'Hare Holdings merger"_s } },
            { { u"FIRSTNAME"_s, u"Avery"_s }, { u"LASTNAME"_s, u"Hollister"_s },
                { u"TIN"_s, u"801-24-0101"_s }, { u"BOX1"_s, u"3/1/2014"_s }, { u"BOX2"_s, 100.0 } },
            { { u"FIRSTNAME"_s, u"Pell"_s }, { u"LASTNAME"_s, u"Short"_s }, { u"TIN"_s, u"12-34"_s },
                { u"BOX1"_s, u"6/1/2013"_s }, { u"BOX2"_s, 10.0 } },
        });
    // Being listed does not always mean being refused: O'Dell's row has no address and gets a
    // note, yet his form is appended. Short and Hollister are refused.
    const QStringList errors { u"12-34|Short|Incorrect TIN"_s, u"801-24-0101|Hollister|Incorrect Date"_s,
        u"809-71-0101|O\"Dell|"_s + vexa::forms::noAddressNote() };
    const QString forms = u"SELECT R_LNAME, ID_CLIENT, BOX1, BOX2, BOX3, BOX4, DESC1, COALESCE(R_NAME2, ''), "
                          "COALESCE(CHKLOSS, ''), ACCT_NO, FINISHED FROM [1099CAP] WHERE COMPFEDID = 1 "
                          "ORDER BY R_LNAME, ID_CLIENT"_s;
    const QString hollister = u"Hollister|1|06/28/2013|12500.00|250|COMMON, CLASS B|||||-1"_s;
    // BOX4 is stored in capitals while DESC1 keeps its case, and the 12 of BOX3 gets no decimals,
    // unlike the amount in BOX2.
    const QString odell
        = u"O\"Dell|1|06/01/2013|3000.00|12|COMMON, CLASS A|O\"Hare Holdings merger|||C-7|-1"_s;

    ImportContext add = payer(1, ImportMode::Add, workbook, 3);
    ImportResult result = run(u"1099CAP"_s, add);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    // Hollister's sheet row is refused for its 2014 date, so his entered form stays as it was.
    EXPECT_EQ(rows(forms), (QStringList { hollister, odell }));
    EXPECT_EQ(errorList(1, u"1099CAP"_s), errors);

    ImportContext overwrite = payer(1, ImportMode::Overwrite, workbook, 3);
    result = run(u"1099CAP"_s, overwrite);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    // Overwrite removes Hollister's entered form even though his sheet row is refused and nothing
    // takes its place.
    EXPECT_EQ(rows(forms), QStringList { odell });
    EXPECT_EQ(errorList(1, u"1099CAP"_s), errors);
}

} // namespace
