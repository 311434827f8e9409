// The imports of the forms that are mostly amount boxes (1098, 1099-OID, 1099-PATR, 1099-H, 1099-SA)
// as a new user runs them on the demonstration payers: each form's generated template filled, read,
// staged and appended in Add mode, then in Overwrite mode.
#include "FormImportSession.h"

#include "forms/core/FormRegistry.h"

using namespace Qt::StringLiterals;
using vexa::forms::ImportContext;
using vexa::forms::ImportMode;
using vexa::forms::ImportResult;
using vexa::test::SheetRow;

namespace {

// Seeds forms and runs one workbook through both import modes against the same database, so what
// the Overwrite check sees includes everything the Add run left behind.
class AmountImport : public vexa::test::FormImportSession {
protected:
    // A form of a recipient as the entry screen leaves it: number, TIN, last name, box 1's column.
    void storedForm(const QString& table, int payer, int persId, const QString& number, const QString& tin,
        const QString& last, const QString& amountColumn)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text,
        // while the values are bound. The payer is bound twice, the second time to look up its
        // federal ID. First name and address are not set, so they read back empty, and the fixed
        // 100.00 tells a stored form from an imported one.
        exec(u"INSERT INTO [%1] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, R_SSN, R_LNAME, [%2], FINISHED) "
             "VALUES (?, ?, ?, (SELECT Comp_ID FROM COMPANY WHERE COMPANYID = ?), ?, ?, '100.00', -1)"_s.arg(
                 table, amountColumn),
            { payer, persId, number, payer, tin, last });
    }
    // Imports the workbook in both modes: `add` and `overwrite` check what each left.
    void importBoth(const QString& key, int payer, const QList<SheetRow>& sheet,
        const std::function<void(const ImportContext&)>& add,
        const std::function<void(const ImportContext&)>& overwrite)
    {
        const QString workbook = filePath(key + u".xlsx"_s);
        // The key must be that of a registered form, since the result of findForm is used without
        // a check.
        vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(key), sheet);
        const QString table = vexa::forms::findForm(key)->table;
        // Forms and persons of every other payer, taken before the first run. The list compared at
        // the end must keep this order of table first, persons second.
        const std::vector<vexa::test::TableSnapshot> before { snapshot(table, u"COMPFEDID <> ?"_s, { payer }),
            snapshot(u"PERSON"_s, u"COMPANYID <> ?"_s, { payer }) };
        // Add has to come first: Overwrite is judged by how it replaces the forms Add has just
        // made. Each run gets a fresh context with the sheet's row count.
        for (const ImportMode mode : { ImportMode::Add, ImportMode::Overwrite }) {
            ImportContext c = this->payer(payer, mode, workbook, int(sheet.size()));
            const ImportResult result
                = run(QString::fromUtf8(vexa::forms::findForm(key)->appendGroup.entry), c);
            // A failed ASSERT leaves only this helper, so the second mode is skipped but the
            // calling test goes on with its own later checks.
            ASSERT_TRUE(result.done()) << result.message.toStdString();
            (mode == ImportMode::Add ? add : overwrite)(c);
        }
        // Compared once, after both runs, so a change made to another payer's rows by either mode
        // shows up here.
        expectSame(before,
            { snapshot(table, u"COMPFEDID <> ?"_s, { payer }),
                snapshot(u"PERSON"_s, u"COMPANYID <> ?"_s, { payer }) });
    }
};

TEST_F(AmountImport, MortgageInterestUpperCasesTheBorrowersNames)
{
    // Colewood's second form, as the entry screen left it. A borrower the payer has keeps his name as
    // he has it (the row's capitals name him all the same) and, where the row gives none, his address.
    storedForm(u"1098"_s, 2, 1, u"2"_s, u"804-52-0404"_s, u"Colewood"_s, u"OVERPAID"_s);
    // INTEREST is filled from box 1. The stored form has its amount in OVERPAID and the second row
    // of the repeated TIN fills only box 2, so both show an empty INTEREST.
    const QString forms
        = u"SELECT R_SSN, ID_CLIENT, R_FNAME, R_LNAME, R_ADDR, INTEREST, DESC1 FROM [1098] WHERE "
          "COMPFEDID = 2 ORDER BY R_SSN, ID_CLIENT"_s;
    // An apostrophe is stored as a double quote: o'dell becomes O"DELL. Names and address of a new
    // borrower are upper-cased, but the property description keeps its case.
    const QString odell = u"809-11-2222|1|ADA|O\"DELL|3 ELM ROW|800.00|Lot 4, O\"Hare Acres"_s;
    importBoth(
        u"1098"_s, 2,
        {
            { { u"FIRSTNAME"_s, u"ada"_s }, { u"LASTNAME"_s, u"o'dell"_s }, { u"TIN"_s, u"809-11-2222"_s },
                { u"ADDR_LN1"_s, u"3 elm row"_s }, { u"CITY"_s, u"ames"_s }, { u"STATE"_s, u"ia"_s },
                { u"ZIP"_s, u"50010"_s }, { u"BOX1"_s, 800.0 }, { u"BOX5_1"_s, u"Lot 4, O'Hare Acres"_s } },
            { { u"FIRSTNAME"_s, u"Harriet"_s }, { u"LASTNAME"_s, u"Colewood"_s },
                { u"TIN"_s, u"804-52-0404"_s }, { u"BOX1"_s, 1200.0 } },
            { { u"FIRSTNAME"_s, u"Pia"_s }, { u"LASTNAME"_s, u"Twice"_s }, { u"TIN"_s, u"809-63-0303"_s },
                { u"BOX1"_s, 100.0 } },
            { { u"FIRSTNAME"_s, u"Pia"_s }, { u"LASTNAME"_s, u"Twice"_s }, { u"TIN"_s, u"809-63-0303"_s },
                { u"BOX2"_s, 20.0 } },
        },
        [&](const ImportContext&) {
            // Add numbers on from what is there: with forms 1 and 2 present, the imported 1200.00
            // becomes form 3. The two rows sharing a TIN and a name become forms 1 and 2 of one
            // person.
            EXPECT_EQ(rows(forms),
                (QStringList { u"804-52-0404|1|Harriet|Colewood|905 Specimen Drive|6412.90|"_s,
                    u"804-52-0404|2||Colewood|||"_s,
                    u"804-52-0404|3|Harriet|Colewood|905 Specimen Drive|1200.00|"_s, odell,
                    u"809-63-0303|1|PIA|TWICE||100.00|"_s, u"809-63-0303|2|PIA|TWICE|||"_s }));
            // A repeated TIN under the same name is a warning, not a refusal: both rows are
            // imported, and each is listed once as a duplicate and once for its lack of an
            // address. The list keeps the sheet's spelling, "Twice", where the form has TWICE.
            EXPECT_EQ(errorList(2, u"1098"_s),
                (QStringList { u"809-63-0303|Twice|Duplicate TIN"_s, u"809-63-0303|Twice|Duplicate TIN"_s,
                    u"809-63-0303|Twice|"_s + vexa::forms::noAddressNote(),
                    u"809-63-0303|Twice|"_s + vexa::forms::noAddressNote() }));
        },
        [&](const ImportContext&) {
            // Both earlier forms of the known borrower give way to one, numbered 1. The repeated
            // TIN still has two forms, so a row replaces what was there before the run and not
            // what the same run has added.
            EXPECT_EQ(rows(forms),
                (QStringList { u"804-52-0404|1|Harriet|Colewood|905 Specimen Drive|1200.00|"_s, odell,
                    u"809-63-0303|1|PIA|TWICE||100.00|"_s, u"809-63-0303|2|PIA|TWICE|||"_s }));
        });
}

TEST_F(AmountImport, OriginalIssueDiscountKeepsTheCountrysComma)
{
    // A line of another payer with the same form and the same bad TIN as a row below, so clearing
    // the list by form or TIN alone would lose it.
    exec(u"INSERT INTO TempPayeeErr (CompanyID, SSN, LastName, FILETYPE, NOTES) VALUES (2, '12-34', 'Else', "
         "'1099OID', 'Incorrect TIN')"_s);
    storedForm(u"1099OID"_s, 1, 3, u"1"_s, u"803-45-0303"_s, u"Wendleton"_s, u"ORIGINAL_ISSUE"_s);
    const QString forms = u"SELECT PERSID, ID_CLIENT, R_LNAME, ORIGINAL_ISSUE, [FOREIGN], POSSESSION, STATE, "
                          "STATEID FROM [1099OID] WHERE COMPFEDID = 1 ORDER BY PERSID, ID_CLIENT"_s;
    // The comma in "KOREA, SOUTH" must not split the value or shift the columns after it. The name
    // keeps its mixed case here, unlike on the 1098, though its apostrophe becomes a double quote
    // as well.
    const QString odell = u"5|1|O\"Dell|900.00|15.00|KOREA, SOUTH|IL|5550-1170"_s;
    importBoth(
        u"1099OID"_s, 1,
        {
            { { u"FIRSTNAME"_s, u"Ada"_s }, { u"LASTNAME"_s, u"O'Dell"_s }, { u"TIN"_s, u"809-11-2222"_s },
                { u"BOX1"_s, 900.0 }, { u"BOX5"_s, 15.0 }, { u"BOX6"_s, u"KOREA, SOUTH"_s },
                { u"BOX10_1"_s, u"IL"_s }, { u"BOX11_1"_s, u"5550-1170"_s } },
            { { u"FIRSTNAME"_s, u"Tobias"_s }, { u"LASTNAME"_s, u"Wendleton"_s },
                { u"TIN"_s, u"803-45-0303"_s }, { u"BOX8"_s, 40.0 } },
            { { u"FIRSTNAME"_s, u"Short"_s }, { u"LASTNAME"_s, u"Number"_s }, { u"TIN"_s, u"12-34"_s },
                { u"BOX1"_s, 5.0 } },
        },
        [&](const ImportContext&) {
            // The known recipient's row fills only box 8, so the added form 2 has no
            // ORIGINAL_ISSUE. The row with the TIN 12-34 makes no form at all.
            EXPECT_EQ(
                rows(forms), (QStringList { u"3|1|Wendleton|100.00||||"_s, u"3|2|Wendleton|||||"_s, odell }));
            EXPECT_EQ(errorList(1, u"1099OID"_s),
                (QStringList { u"12-34|Number|Incorrect TIN"_s,
                    u"809-11-2222|O\"Dell|"_s + vexa::forms::noAddressNote() }));
        },
        [&](const ImportContext&) {
            // Overwriting replaces the whole form and does not merge it: the old 100.00 is gone
            // although the row gives no box 1.
            EXPECT_EQ(rows(forms), (QStringList { u"3|1|Wendleton|||||"_s, odell }));
            // Read after both runs, so neither has touched the other payer's line.
            EXPECT_EQ(errorList(2, u"1099OID"_s), QStringList { u"12-34|Else|Incorrect TIN"_s });
        });
}

TEST_F(AmountImport, PatronageDropsATinNamingTwoPeople)
{
    // Another payer's error list line, of another form, with a TIN of this payer.
    exec(u"INSERT INTO TempPayeeErr (CompanyID, SSN, LastName, FILETYPE, NOTES) VALUES (1, '805-63-0505', "
         "'Aylesworth', '1099OID', 'Duplicate TIN')"_s);
    // Taken after the line above is inserted, so the comparison at the end covers it.
    const auto elsewhere = snapshot(u"TempPayeeErr"_s, u"CompanyID = 1"_s);
    const QString forms
        = u"SELECT R_LNAME, ID_CLIENT, DIVIDENDS FROM [1099PATR] WHERE COMPFEDID = 2 ORDER BY "
          "R_LNAME, ID_CLIENT"_s;
    // Each row is listed as a repeat of the TIN and as a conflict; the repeat takes the conflict's note.
    const QString note = u"Same TIN with different First and Last Name"_s;
    // Two rows with two listings each make four lines, all with the same note.
    const QStringList conflict { u"809-44-5555|Greer|"_s + note, u"809-44-5555|Greer|"_s + note,
        u"809-44-5555|Grier|"_s + note, u"809-44-5555|Grier|"_s + note };
    importBoth(
        u"1099PATR"_s, 2,
        {
            { { u"FIRSTNAME"_s, u"Lou"_s }, { u"LASTNAME"_s, u"Greer"_s }, { u"TIN"_s, u"809-44-5555"_s },
                { u"BOX1"_s, 10.0 } },
            { { u"FIRSTNAME"_s, u"Lou"_s }, { u"LASTNAME"_s, u"Grier"_s }, { u"TIN"_s, u"809-44-5555"_s },
                { u"BOX1"_s, 20.0 } },
            { { u"FIRSTNAME"_s, u"Harriet"_s }, { u"LASTNAME"_s, u"Colewood"_s },
                { u"TIN"_s, u"804-52-0404"_s }, { u"BOX1"_s, 30.0 } },
        },
        [&](const ImportContext&) {
            // Neither of the two conflicting rows is imported, since nothing tells which name is
            // right; the sound row beside them still is.
            EXPECT_EQ(rows(forms), QStringList { u"Colewood|1|30.00"_s });
            EXPECT_EQ(errorList(2, u"1099PATR"_s), conflict);
            // Counted without a payer filter: a dropped row must not leave a person behind under
            // any payer.
            EXPECT_EQ(
                rows(u"SELECT COUNT(*) FROM PERSON WHERE SSN = '809-44-5555'"_s), QStringList { u"0"_s });
        },
        [&](const ImportContext&) {
            EXPECT_EQ(rows(forms), QStringList { u"Colewood|1|30.00"_s });
            // Still four lines and not eight, so the second run replaces this payer's list instead
            // of adding to it.
            EXPECT_EQ(errorList(2, u"1099PATR"_s), conflict);
        });
    EXPECT_TRUE(vexa::test::sameRows(elsewhere, snapshot(u"TempPayeeErr"_s, u"CompanyID = 1"_s)));
}

TEST_F(AmountImport, HealthCoverageMonthsAndWholeMonthCount)
{
    storedForm(u"1099H"_s, 3, 1, u"1"_s, u"806-17-0606"_s, u"Wickham-Tate"_s, u"BOX1"_s);
    const QString forms
        = u"SELECT R_LNAME, ID_CLIENT, BOX1, BOX2, BOX5, DESC1 FROM [1099H] WHERE COMPFEDID = 3 "
          "ORDER BY R_LNAME, ID_CLIENT"_s;
    // Box 2 is a count of months and reads back as "3", while the amounts in boxes 1 and 5 read
    // back with two decimals.
    const QString marsh = u"Marsh|1|1200.00|3|1200.00|Paid by O\"Brien plan"_s;
    importBoth(
        u"1099H"_s, 3,
        {
            { { u"FIRSTNAME"_s, u"Ivy"_s }, { u"LASTNAME"_s, u"Marsh"_s }, { u"TIN"_s, u"809-77-1212"_s },
                { u"BOX1"_s, 1200.0 }, { u"BOX2"_s, u"3"_s }, { u"BOX5"_s, 1200.0 },
                { u"DESC1"_s, u"Paid by O'Brien plan"_s } },
            { { u"FIRSTNAME"_s, u"Eleanor"_s }, { u"LASTNAME"_s, u"Wickham-Tate"_s },
                { u"TIN"_s, u"806-17-0606"_s }, { u"BOX1"_s, 50.0 } },
            { { u"FIRSTNAME"_s, u"Short"_s }, { u"LASTNAME"_s, u"Number"_s }, { u"TIN"_s, u"12-34"_s },
                { u"BOX1"_s, 5.0 } },
        },
        [&](const ImportContext&) {
            // The known recipient keeps the stored 100.00 as form 1 and gets the row's 50.00 as
            // form 2.
            EXPECT_EQ(rows(forms),
                (QStringList { marsh, u"Wickham-Tate|1|100.00|||"_s, u"Wickham-Tate|2|50.00|||"_s }));
            // The two notes differ in effect: the incorrect TIN keeps its row out, while the
            // missing address is only reported and that form is stored.
            EXPECT_EQ(errorList(3, u"1099H"_s),
                (QStringList { u"12-34|Number|Incorrect TIN"_s,
                    u"809-77-1212|Marsh|"_s + vexa::forms::noAddressNote() }));
        },
        [&](const ImportContext&) {
            // The stored 100.00 is replaced, and the imported 50.00 takes number 1 instead of 2.
            EXPECT_EQ(rows(forms), (QStringList { marsh, u"Wickham-Tate|1|50.00|||"_s }));
        });
}

TEST_F(AmountImport, SavingsAccountsTakeAnSsnOnlyAndFileTheirErrorsApart)
{
    storedForm(u"1099MSA"_s, 2, 2, u"1"_s, u"805-63-0505"_s, u"Aylesworth"_s, u"DISTRIBUTION"_s);
    // The same TIN and form as a row refused below, but under another payer, so it must outlast
    // both runs.
    exec(u"INSERT INTO TempPayeeErr (CompanyID, SSN, LastName, FILETYPE, NOTES) VALUES (1, '36-5550242', "
         "'Supply', '1099SA', 'Incorrect TIN')"_s);
    const auto elsewhere = snapshot(u"TempPayeeErr"_s, u"CompanyID = 1"_s);
    const QString forms = u"SELECT R_LNAME, ID_CLIENT, DISTRIBUTION, FMV, CODE, HSA, P_NAME2 FROM [1099MSA] "
                          "WHERE COMPFEDID = 2 ORDER BY R_LNAME, ID_CLIENT"_s;
    // The lower-case x of the sheet is stored as X. No column of the sheet gives "Trust
    // Department": the import fills it in, which is why the form stored beforehand lacks it.
    const QString colewood = u"Colewood|1|500.00|75.00|1|X|Trust Department"_s;
    // The first TIN has the two-and-seven digit shape of an employer's number, which this form
    // refuses. The second has an SSN's eleven characters but its dash in the wrong place, and gets
    // a note of its own.
    const QStringList errors { u"36-5550242|Supply|Incorrect TIN"_s,
        u"80912-34343|Name|TIN not in proper format"_s };
    importBoth(
        u"1099MSA"_s, 2,
        {
            { { u"FIRSTNAME"_s, u"Harriet"_s }, { u"LASTNAME"_s, u"Colewood"_s },
                { u"TIN"_s, u"804-52-0404"_s }, { u"BOX1"_s, 500.0 }, { u"BOX3"_s, u"1"_s },
                { u"BOX4"_s, 75.0 }, { u"BOX5_1"_s, u"x"_s } },
            { { u"FIRSTNAME"_s, u"Desmond"_s }, { u"LASTNAME"_s, u"Aylesworth"_s },
                { u"TIN"_s, u"805-63-0505"_s }, { u"BOX1"_s, u"1,250.00"_s } },
            { { u"FIRSTNAME"_s, u"Oakline"_s }, { u"LASTNAME"_s, u"Supply"_s },
                { u"NAME2"_s, u"Finishing Dept"_s }, { u"TIN"_s, u"36-5550242"_s }, { u"BOX1"_s, 10.0 } },
            // Eleven characters without the SSN's dash.
            { { u"FIRSTNAME"_s, u"Wrong"_s }, { u"LASTNAME"_s, u"Name"_s }, { u"TIN"_s, u"80912-34343"_s },
                { u"BOX1"_s, 10.0 } },
        },
        [&](const ImportContext&) {
            // The amount typed as text, "1,250.00", loses its thousands comma and is stored as
            // 1250.00. Being an Add, it becomes form 2 beside the stored 100.00.
            EXPECT_EQ(rows(forms),
                (QStringList {
                    u"Aylesworth|1|100.00||||"_s, u"Aylesworth|2|1250.00||||Trust Department"_s, colewood }));
            EXPECT_EQ(errorList(2, u"1099SA"_s), errors);
            // Every line of the list carries the recipient's second name line.
            EXPECT_EQ(rows(u"SELECT EmpName2 FROM TempPayeeErr WHERE CompanyID = 2 AND SSN = '36-5550242'"_s),
                QStringList { u"Finishing Dept"_s });
            // Errors are filed under 1099SA although the form's key and table are 1099MSA, so a
            // lookup by the table's name finds nothing.
            EXPECT_EQ(errorList(2, u"1099MSA"_s), QStringList {});
        },
        [&](const ImportContext&) {
            // The imported amount takes the place of the stored form, number 1 included.
            EXPECT_EQ(rows(forms), (QStringList { u"Aylesworth|1|1250.00||||Trust Department"_s, colewood }));
        });
    EXPECT_TRUE(vexa::test::sameRows(elsewhere, snapshot(u"TempPayeeErr"_s, u"CompanyID = 1"_s)));
}

} // namespace
