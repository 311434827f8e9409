// The 1099-C and 1098-T imports as a new user runs them on the demonstration bank: a workbook made
// from each form's generated template, read and staged, then appended, in Add and in Overwrite mode.
#include "FormImportSession.h"

#include "forms/core/FormRegistry.h"

using namespace Qt::StringLiterals;
using vexa::forms::ImportContext;
using vexa::forms::ImportMode;
using vexa::forms::ImportResult;

namespace {

// The seeding inserts and most of the checking queries below write this payer as a literal 2, so a
// change here must be made in that SQL too.
constexpr int kBank = 2; // Demo Prairie Savings Bank: Colewood (1) and Aylesworth (2)

// Fixes the payer for the session's helpers. It holds no state of its own: what carries over from
// one run to the next within a test is in the database.
class ProofImport : public vexa::test::FormImportSession {
protected:
    // `rows` is the number of data rows in the workbook, refused ones included; both tests expect
    // it back in `counts.original`. Each run gets a fresh context, since its counts are read from
    // there afterwards.
    static ImportContext bank(ImportMode mode, const QString& workbook, int rows)
    {
        return payer(kBank, mode, workbook, rows);
    }
    // The base call must stay qualified: this one-argument version hides the inherited name, and
    // an unqualified call with the payer would not compile.
    QStringList errorList(const QString& fileType) { return FormImportSession::errorList(kBank, fileType); }
    // Everything but the bank's forms of `table` and its recipients.
    std::vector<vexa::test::TableSnapshot> others(const QString& table)
    {
        // The form under test and the people are filtered to the other payers, because an import
        // may change the bank's own. The remaining form tables are taken whole, so a stray write
        // there shows even under the bank.
        return { snapshot(table, u"COMPFEDID <> ?"_s, { kBank }),
            snapshot(u"PERSON"_s, u"COMPANYID <> ?"_s, { kBank }), snapshot(u"1099INT"_s),
            snapshot(u"1099DIV"_s), snapshot(u"1098"_s), snapshot(u"1099MISC"_s), snapshot(u"W2"_s) };
    }
};

// ---- 1099-C -------------------------------------------------------------------------------------------

TEST_F(ProofImport, TheDebtCancellationWorkbookInAddAndOverwriteMode)
{
    // Aylesworth's two forms, as the entry screen left them.
    for (const char16_t* number : { u"1", u"2" })
        exec(
            u"INSERT INTO [1099C] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, C_NAME, D_SSN, D_FNAME, D_LNAME, "
            "TXTDATE, DEBTAMT, INTEREST, FINISHED) VALUES (2, 2, ?, '36-5550380', 'Demo Prairie Savings "
            "Bank', "
            "'805-63-0505', 'Desmond', 'Aylesworth', '01/02/2013', '1000.00', '1000.00', -1)"_s,
            { QString::fromUtf16(number) });
    const QString workbook = filePath(u"1099C.xlsx"_s);
    // Of the four rows only Aylesworth's can be staged. His values are deliberately untidy (a date
    // without leading zeros, lower-case marks, an apostrophe) to show what the import makes of
    // them.
    vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(u"1099C"_s),
        {
            { { u"FIRSTNAME"_s, u"Desmond"_s }, { u"LASTNAME"_s, u"Aylesworth"_s },
                { u"TIN"_s, u"805-63-0505"_s }, { u"ADDR_LN1"_s, u"12 Imaginary Boulevard"_s },
                { u"CITY"_s, u"Urbandale"_s }, { u"STATE"_s, u"IA"_s }, { u"ZIP"_s, u"50322"_s },
                { u"ACCOUNT_NO"_s, u"LN-7"_s }, { u"BOX1"_s, u"6/5/2013"_s }, { u"BOX2"_s, 2500.0 },
                { u"BOX3"_s, 125.5 }, { u"BOX4_1"_s, u"Loan O'Neal Motors"_s }, { u"YESCHK"_s, u"x"_s },
                { u"BOX6"_s, u"f"_s } },
            // A date after the tax year refuses the debtor: both of his rows stay out.
            { { u"FIRSTNAME"_s, u"Quill"_s }, { u"LASTNAME"_s, u"Latimer"_s }, { u"TIN"_s, u"809-41-0909"_s },
                { u"BOX1"_s, u"03/01/2013"_s }, { u"BOX2"_s, 300.0 } },
            { { u"FIRSTNAME"_s, u"Quill"_s }, { u"LASTNAME"_s, u"Latimer"_s }, { u"TIN"_s, u"809-41-0909"_s },
                { u"BOX1"_s, u"12/31/2014"_s }, { u"BOX2"_s, 400.0 } },
            // No date at all.
            { { u"FIRSTNAME"_s, u"Rue"_s }, { u"LASTNAME"_s, u"Dandridge"_s }, { u"TIN"_s, u"809-52-0101"_s },
                { u"BOX2"_s, 50.0 } },
        });
    // Taken after the seeding and before the first run, then compared once at the end, so it
    // covers both modes together.
    const auto before = others(u"1099C"_s);
    // The repeat reports of a refused debtor take the date's fault.
    const QStringList errors { u"809-41-0909|Latimer|Incorrect Date"_s,
        u"809-41-0909|Latimer|Incorrect Date"_s, u"809-41-0909|Latimer|Incorrect Date"_s,
        u"809-52-0101|Dandridge|No Date"_s };

    ImportContext add = bank(ImportMode::Add, workbook, 4);
    ImportResult result = run(u"1099C"_s, add);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    EXPECT_EQ(add.counts.original, 4);
    // `total` is what remains after the refusals: 4 rows less Latimer's two and Dandridge's one.
    EXPECT_EQ(add.counts.total, 1);
    EXPECT_EQ(add.counts.appended, 1);
    // Lines are not one per refused row: Latimer's two rows give three, though only the 2014 date
    // is at fault, so three refused rows make four lines.
    EXPECT_EQ(errorList(u"1099C"_s), errors);
    const QString form
        = u"SELECT PERSID, ID_CLIENT, D_SSN, TXTDATE, DEBTAMT, INTEREST, DESC1, YESCHK, NOCHK, BOX6, "
          "ACCT_NO, FINISHED FROM [1099C] WHERE COMPFEDID = 2 ORDER BY PERSID, ID_CLIENT"_s;
    // Add leaves the two seeded forms alone and gives the new one the debtor's next ID_CLIENT, 3.
    // On the way 6/5/2013 becomes 06/05/2013, 125.5 becomes 125.50, and the apostrophe in O'Neal
    // is stored as a double quote.
    EXPECT_EQ(rows(form),
        (QStringList { u"2|1|805-63-0505|01/02/2013|1000.00|1000.00||||||-1"_s,
            u"2|2|805-63-0505|01/02/2013|1000.00|1000.00||||||-1"_s,
            u"2|3|805-63-0505|06/05/2013|2500.00|125.50|Loan O\"Neal Motors|X||F|LN-7|-1"_s }));
    // Still the two people the bank began with: Aylesworth was matched to his existing record, and
    // the refused debtors were not added.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = 2"_s), QStringList { u"2"_s });
    EXPECT_EQ(rows(u"SELECT [1099C] FROM PERSON WHERE COMPANYID = 2 ORDER BY PERSID"_s),
        (QStringList { u"0"_s, u"-1"_s }));

    // Runs on what Add left, so three forms stand in the table beforehand.
    ImportContext overwrite = bank(ImportMode::Overwrite, workbook, 4);
    result = run(u"1099C"_s, overwrite);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    // All three earlier forms are gone and numbering starts again at 1.
    EXPECT_EQ(rows(form),
        QStringList { u"2|1|805-63-0505|06/05/2013|2500.00|125.50|Loan O\"Neal Motors|X||F|LN-7|-1"_s });
    // A row left behind for client 3, the number the Add run gave, would show here.
    EXPECT_EQ(
        rows(u"SELECT ClientID, AccountNumber FROM ControlID WHERE CompanyID = 2 AND TaxForm = '1099C'"_s),
        QStringList { u"1|LN-7"_s });
    // The same four lines, not eight: the list holds the latest run's errors alone.
    EXPECT_EQ(errorList(u"1099C"_s), errors);
    expectSame(before, others(u"1099C"_s));
}

// ---- 1098-T -------------------------------------------------------------------------------------------

TEST_F(ProofImport, TheTuitionWorkbookKeepsOneFormPerStudent)
{
    // Colewood's form, as the entry screen left it.
    exec(u"INSERT INTO [1098T] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME, R_SSN, R_FNAME, R_LNAME, "
         "TUITION, GRANTS, HALFTIME, ACCT_NO, FINISHED) VALUES (2, 1, '1', '36-5550380', "
         "'Demo Prairie Savings Bank', '804-52-0404', 'Harriet', 'Colewood', '4500.00', '1000.00', 'X', "
         "'S-100', -1)"_s);
    // The form above was inserted directly, so its account row is added by hand, with the same
    // person, client number and account.
    exec(u"INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) "
         "VALUES (2, 1, '1', '1098T', 'S-100')"_s);
    const QString workbook = filePath(u"1098T.xlsx"_s);
    vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(u"1098T"_s),
        {
            { { u"FIRSTNAME"_s, u"Harriet"_s }, { u"LASTNAME"_s, u"Colewood"_s },
                { u"TIN"_s, u"804-52-0404"_s }, { u"ACCOUNT_NO"_s, u"S-900"_s }, { u"BOX1"_s, 9999.0 } },
            { { u"FIRSTNAME"_s, u"Ines"_s }, { u"LASTNAME"_s, u"Marchetti"_s }, { u"TIN"_s, u"808210909"_s },
                { u"ADDR_LN1"_s, u"4 Lecture Hall Road"_s }, { u"CITY"_s, u"Ames"_s },
                { u"STATE"_s, u"IA"_s }, { u"ZIP"_s, u"50010"_s },
                { u"ServiceProvider"_s, u"O'Hare Billing"_s }, { u"ACCOUNT_NO"_s, u"S-300"_s },
                { u"BOX1"_s, 3200.0 }, { u"BOX3"_s, u"y"_s }, { u"BOX4"_s, 10.0 }, { u"BOX5"_s, 500.0 },
                { u"BOX6"_s, 20.0 }, { u"BOX7"_s, u"x"_s }, { u"BOX8"_s, u" x "_s }, { u"BOX9"_s, u" "_s },
                { u"BOX10"_s, 30.0 } },
            // An employer number is no student's SSN, and is never regrouped into one.
            { { u"FIRSTNAME"_s, u"Oakline"_s }, { u"LASTNAME"_s, u"Supply"_s }, { u"TIN"_s, u"36-5550242"_s },
                { u"BOX1"_s, 100.0 } },
            { { u"FIRSTNAME"_s, u"Pia"_s }, { u"LASTNAME"_s, u"Twice"_s }, { u"TIN"_s, u"809-63-0303"_s },
                { u"BOX1"_s, 100.0 } },
            { { u"FIRSTNAME"_s, u"Pia"_s }, { u"LASTNAME"_s, u"Twice"_s }, { u"TIN"_s, u"809-63-0303"_s },
                { u"BOX2"_s, 200.0 } },
        });
    const auto before = others(u"1098T"_s);
    // Workbook boxes and table columns of the same name differ: the amounts 10, 20 and 30 given as
    // BOX4, BOX6 and BOX10 are expected in BOX3, BOX5 and BOX7.
    const QString forms = u"SELECT PERSID, ID_CLIENT, R_SSN, R_LNAME, ServiceProvider, ACCT_NO, TUITION, "
                          "METHOD2006, BOX3, GRANTS, BOX5, BOX6, HALFTIME, GRADUATE, BOX7, R_NAME2, FINISHED "
                          "FROM [1098T] WHERE COMPFEDID = 2 ORDER BY PERSID"_s;
    const QString colewood = u"1|1|804-52-0404|Colewood||S-100|4500.00|||1000.00|||X||||-1"_s;
    // The undashed 808210909 is grouped as 808-21-0909, and the new student becomes person 3,
    // after the bank's two. A mark of " x " counts as X, while a lone blank stays empty.
    const QString marchetti
        = u"3|1|808-21-0909|Marchetti|O\"Hare Billing|S-300|3200.00|X|10.00|500.00|20.00|X|X||30.00||-1"_s;

    ImportContext add = bank(ImportMode::Add, workbook, 5);
    ImportResult result = run(u"1098T"_s, add);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    // Colewood keeps her 4500.00 and S-100; the workbook's 9999 and S-900 are refused, not merged
    // in.
    EXPECT_EQ(rows(forms), (QStringList { colewood, marchetti }));
    // The lines come in TIN order, not workbook order, and both of Twice's rows are refused rather
    // than the first being kept.
    EXPECT_EQ(errorList(u"1098T"_s),
        (QStringList { u"36-5550242|Supply|Incorrect TIN"_s,
            u"804-52-0404|Colewood|Student already has a 1098-T"_s, u"809-63-0303|Twice|Duplicate TIN"_s,
            u"809-63-0303|Twice|Duplicate TIN"_s }));
    EXPECT_EQ(add.counts.original, 5);
    EXPECT_EQ(add.counts.total, 1);
    EXPECT_EQ(add.counts.appended, 1);
    // 365-55-0242 is what the digits of 36-5550242 would give if grouped as an SSN; neither
    // spelling may have become a person.
    EXPECT_EQ(
        rows(u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = 2 AND SSN IN ('365-55-0242', '36-5550242', "
             "'809-63-0303')"_s),
        QStringList { u"0"_s });
    EXPECT_EQ(rows(u"SELECT PersID, ClientID, AccountNumber FROM ControlID WHERE CompanyID = 2 AND TaxForm = "
                   "'1098T' ORDER BY PersID"_s),
        (QStringList { u"1|1|S-100"_s, u"3|1|S-300"_s }));

    // Overwrite replaces the payer's forms: Colewood's row is her one form now.
    ImportContext overwrite = bank(ImportMode::Overwrite, workbook, 5);
    result = run(u"1098T"_s, overwrite);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    // Her old grants and half-time mark are gone too, so the form is replaced whole, not updated
    // box by box. Marchetti is matched again as person 3.
    EXPECT_EQ(
        rows(forms), (QStringList { u"1|1|804-52-0404|Colewood||S-900|9999.00||||||||||-1"_s, marchetti }));
    // Five rows less Supply's and Twice's two: an existing form no longer refuses Colewood.
    EXPECT_EQ(overwrite.counts.appended, 2);
    // Three people, so the second run added nobody; Aylesworth, in the middle, has no 1098-T and
    // stays at 0.
    EXPECT_EQ(rows(u"SELECT [1098T] FROM PERSON WHERE COMPANYID = 2 ORDER BY PERSID"_s),
        (QStringList { u"-1"_s, u"0"_s, u"-1"_s }));
    expectSame(before, others(u"1098T"_s));
}

} // namespace
