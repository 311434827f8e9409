// The values of boxes that hold no amount, imported as a user's workbook gives them: each row whose
// value the box's reader refuses is listed and left out, the others are stored as the screen keeps
// them. Shares, whole numbers, dates, state codes, texts with control characters and the W-2C's SSNs.
#include "FormImportSession.h"
#include "support/ImportWorkbook.h"

#include "forms/core/FormRegistry.h"

using namespace Qt::StringLiterals;
using vexa::forms::ImportMode;
using vexa::test::SheetRow;

namespace {

// The tests build sheet rows, send them through import() in Overwrite mode, and compare the
// payer's error list and the stored columns with exact texts. One row per case lets a single
// import cover many readings of a box, and the last name tells which case went wrong. A row from
// recipient() has no address unless the test's cells add one, so a row that is accepted without
// one is still listed, with noAddressNote(), and a refused row is listed with its refusal instead.
// The expected lists are compared in order, so a new row needs its line in the right place.
class BoxValueImport : public vexa::test::FormImportSession {
protected:
    // Imports `rows` for the demonstration payer 1 (Overwrite), and returns the error list.
    QStringList import(const QString& key, const QList<SheetRow>& sheetRows, const QString& year = {})
    {
        // The result of findForm() is dereferenced at once, so `key` has to name a registered
        // form.
        const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(key);
        importSheet(key, QString::fromUtf8(form.appendGroup.entry), ImportMode::Overwrite, sheetRows, year);
        // The list is looked up by the file type that the form's own append rules give for its
        // key, so the tests pass the form key alone.
        return errorList(1, form.appendRules.fileType(form.key));
    }
    // A recipient row: a last name, an SSN of the 809-71 series and the given cells.
    static SheetRow recipient(int n, const QString& last, const SheetRow& cells)
    {
        // The number is padded to four digits: n = 1 gives 809-71-0001 and n = 21 gives
        // 809-71-0021. Use a different n for each row of one import, since the expected error
        // lines begin with this SSN.
        SheetRow row { { u"FIRSTNAME"_s, u"Ona"_s }, { u"LASTNAME"_s, last },
            { u"TIN"_s, u"809-71-%1"_s.arg(n, 4, 10, QLatin1Char('0')) } };
        // The given cells come after the default ones, so a test can replace a default: the row
        // "Joined" below brings its own FIRSTNAME, and the refusal it expects is for that text.
        return row + cells;
    }
};

// Rows 2 to 6 differ from a good row only in box 5, and rows 7 and 8 only in a date, so each
// expected refusal has one possible cause.
TEST_F(BoxValueImport, SharesAreNumbersOfOnePointAndDatesAreChecked)
{
    const QString heading = u"Box 5, number of shares transferred"_s;
    const QStringList errors = import(u"3921"_s,
        {
            recipient(1, u"Good"_s,
                { { u"BOX1"_s, u"1/5/2013"_s }, { u"BOX2"_s, u"2/1/2013"_s }, { u"BOX3"_s, 10.0 },
                    { u"BOX4"_s, 12.0 }, { u"BOX5"_s, u"1.5"_s } }),
            recipient(2, u"Letters"_s,
                { { u"BOX1"_s, u"1/5/2013"_s }, { u"BOX2"_s, u"2/1/2013"_s }, { u"BOX5"_s, u"abc"_s } }),
            recipient(3, u"Negative"_s,
                { { u"BOX1"_s, u"1/5/2013"_s }, { u"BOX2"_s, u"2/1/2013"_s }, { u"BOX5"_s, u"-3"_s } }),
            recipient(4, u"Billion"_s,
                { { u"BOX1"_s, u"1/5/2013"_s }, { u"BOX2"_s, u"2/1/2013"_s }, { u"BOX5"_s, u"1e9"_s } }),
            recipient(5, u"Huge"_s,
                { { u"BOX1"_s, u"1/5/2013"_s }, { u"BOX2"_s, u"2/1/2013"_s }, { u"BOX5"_s, u"9e99"_s } }),
            recipient(6, u"Points"_s,
                { { u"BOX1"_s, u"1/5/2013"_s }, { u"BOX2"_s, u"2/1/2013"_s }, { u"BOX5"_s, u"1.2.3"_s } }),
            recipient(7, u"NotANumber"_s,
                { { u"BOX1"_s, u"1/5/2013"_s }, { u"BOX2"_s, u"NaN"_s }, { u"BOX5"_s, u"2"_s } }),
            recipient(8, u"Cut"_s,
                { { u"BOX1"_s, u"1/1/20139"_s }, { u"BOX2"_s, u"2/1/2013"_s }, { u"BOX5"_s, u"2"_s } }),
        });
    // The refused rows have no address either, yet they expect no address note: the reason for the
    // refusal is their one line. Text that a number parser would accept, such as 1e9, is no
    // quantity here, and 1/1/20139 must be refused rather than shortened to the year 2013.
    EXPECT_EQ(errors,
        (QStringList { u"809-71-0001|Good|"_s + vexa::forms::noAddressNote(),
            u"809-71-0002|Letters|Not a quantity: "_s + heading,
            u"809-71-0003|Negative|Not a quantity: "_s + heading,
            u"809-71-0004|Billion|Not a quantity: "_s + heading,
            u"809-71-0005|Huge|Not a quantity: "_s + heading,
            u"809-71-0006|Points|Not a quantity: "_s + heading,
            u"809-71-0007|NotANumber|Not a date: Box 2, date option exercised (show the column as mm/dd/yyyy)"_s,
            u"809-71-0008|Cut|Not a date: Box 1, date option granted (show the column as mm/dd/yyyy)"_s }));
    // Reading the whole table for the payer also proves that none of the seven refused rows was
    // stored. The dates gain their leading zeros on the way: 1/5/2013 becomes 01/05/2013, while
    // the share count keeps its fraction.
    EXPECT_EQ(rows(u"SELECT R_LNAME, BOX1, BOX2, BOX5 FROM [3921] WHERE COMPFEDID = 1"_s),
        QStringList { u"Good|01/05/2013|02/01/2013|1.5"_s });
}

TEST_F(BoxValueImport, WholeNumbersAreStoredAsTheScreenWritesThemBack)
{
    // The three rows share their date and amount, so box 3 alone decides the outcome: a number
    // cell, a text with a fraction, and letters.
    const QStringList errors = import(u"1099CAP"_s,
        {
            recipient(1, u"Grouped"_s,
                { { u"BOX1"_s, u"3/1/2013"_s }, { u"BOX2"_s, 10.0 }, { u"BOX3"_s, 1250.0 } }),
            recipient(2, u"Fraction"_s,
                { { u"BOX1"_s, u"3/1/2013"_s }, { u"BOX2"_s, 10.0 }, { u"BOX3"_s, u"14.6"_s } }),
            recipient(3, u"Letters"_s,
                { { u"BOX1"_s, u"3/1/2013"_s }, { u"BOX2"_s, 10.0 }, { u"BOX3"_s, u"abc"_s } }),
        });
    EXPECT_EQ(errors,
        (QStringList { u"809-71-0001|Grouped|"_s + vexa::forms::noAddressNote(),
            u"809-71-0002|Fraction|"_s + vexa::forms::noAddressNote(),
            u"809-71-0003|Letters|Not a whole number: Box 3, number of shares exchanged"_s }));
    // A fraction is rounded, not refused: 14.6 is stored as 15. The cell 1250.0 is stored as 1250,
    // with neither a decimal part nor a thousands separator.
    EXPECT_EQ(rows(u"SELECT R_LNAME, BOX3 FROM [1099CAP] WHERE COMPFEDID = 1 ORDER BY R_LNAME"_s),
        (QStringList { u"Fraction|15"_s, u"Grouped|1250"_s }));
}

// A percentage cell is read as the percentage it shows, its sign after it (a cell formatted as a
// percentage, or one typed so); box 9a writes it whole, as its screen does, and a percentage too long
// for its box is refused as too long, as the same number without the sign is.
TEST_F(BoxValueImport, PercentagesAreReadAsTheirCellsShowThem)
{
    using vexa::test::ShownNumber;
    // These cells are common to the seven rows, so that only the percentage cells can make a
    // difference.
    const SheetRow distribution { { u"BOX1"_s, 100.0 }, { u"BOX2A"_s, 100.0 },
        { u"BOX7_DIST_CODE"_s, u"7"_s } };
    // ShownNumber pairs the value in the cell with its number format. The value 0.25 under 0%
    // shows as 25%, and 0.5 under 0.00% shows as 50.00%; the import is expected to work from that
    // shown text, not from the bare fraction.
    const QStringList errors = import(u"1099R"_s,
        {
            recipient(1, u"Shown"_s,
                distribution
                    + SheetRow { { u"BOX9A"_s, QVariant::fromValue(ShownNumber { 0.25, u"0%"_s }) },
                        { u"BOX8_PERCENT"_s, QVariant::fromValue(ShownNumber { 0.1, u"0%"_s }) } }),
            recipient(2, u"Cents"_s,
                distribution
                    + SheetRow { { u"BOX9A"_s, QVariant::fromValue(ShownNumber { 0.5, u"0.00%"_s }) } }),
            recipient(3, u"Typed"_s,
                distribution + SheetRow { { u"BOX9A"_s, u"12.5 %"_s }, { u"BOX8_PERCENT"_s, u"5%"_s } }),
            recipient(4, u"Plain"_s, distribution + SheetRow { { u"BOX9A"_s, u"40"_s } }),
            recipient(5, u"Long"_s,
                distribution
                    + SheetRow { { u"BOX8_PERCENT"_s,
                        QVariant::fromValue(ShownNumber { 0.5, u"0.00%"_s }) } }),
            recipient(6, u"Sign"_s, distribution + SheetRow { { u"BOX9A"_s, u"%"_s } }),
            recipient(7, u"Negative"_s, distribution + SheetRow { { u"BOX9A"_s, u"-5%"_s } }),
        });
    // The cell showing 50.00% is accepted in box 9a, which drops the decimals, but is too long for
    // box 8, where 10% and 5% fit. A sign with no number before it and a negative number are
    // refused as percentages.
    EXPECT_EQ(errors,
        (QStringList { u"809-71-0001|Shown|"_s + vexa::forms::noAddressNote(),
            u"809-71-0002|Cents|"_s + vexa::forms::noAddressNote(),
            u"809-71-0003|Typed|"_s + vexa::forms::noAddressNote(),
            u"809-71-0004|Plain|"_s + vexa::forms::noAddressNote(),
            u"809-71-0005|Long|Too long: Box 8, its percentage"_s,
            u"809-71-0006|Sign|Not a percentage: Box 9a, your percentage of total distribution"_s,
            u"809-71-0007|Negative|Not a percentage: Box 9a, your percentage of total distribution"_s }));
    // The stored text has no sign. Box 9a rounds to a whole number, so "12.5 %" becomes 13, and
    // the blank before the sign does no harm. Cents and Plain gave no box 8 cell, so their last
    // column is empty.
    EXPECT_EQ(
        rows(
            u"SELECT R_LNAME, TXT9aPERCENT, TXT8PERCENT FROM [1099R] WHERE COMPFEDID = 1 ORDER BY R_LNAME"_s),
        (QStringList { u"Cents|50|"_s, u"Plain|40|"_s, u"Shown|25|10"_s, u"Typed|13|5"_s }));
}

TEST_F(BoxValueImport, SaleDatesAreReadAsWrittenAndCheckedBesideAContractTotal)
{
    // Future was acquired on 1/15/2014, after its sale on 3/1/2013. Contract gives amounts in
    // boxes 9 and 12 and no dates at all, and BadContract adds an unreadable box 1a to the same
    // amounts.
    const QStringList errors = import(u"1099B"_s,
        {
            recipient(1, u"Old"_s,
                { { u"BOX1A"_s, u"3/1/2013"_s }, { u"BOX1B"_s, u"06/15/1945"_s }, { u"BOX2A"_s, 10.0 } }),
            recipient(2, u"Future"_s,
                { { u"BOX1A"_s, u"3/1/2013"_s }, { u"BOX1B"_s, u"1/15/2014"_s }, { u"BOX2A"_s, 10.0 } }),
            recipient(3, u"Contract"_s, { { u"BOX12"_s, 10.0 }, { u"BOX9"_s, 10.0 } }),
            recipient(
                4, u"BadContract"_s, { { u"BOX1A"_s, u"NaN"_s }, { u"BOX12"_s, 10.0 }, { u"BOX9"_s, 10.0 } }),
        });
    // A contract row may leave the sale date out, but a date cell that is filled in must still be
    // readable, so BadContract is refused where Contract passes.
    EXPECT_EQ(errors,
        (QStringList { u"809-71-0001|Old|"_s + vexa::forms::noAddressNote(),
            u"809-71-0002|Future|Incorrect Acquisition Date"_s,
            u"809-71-0003|Contract|"_s + vexa::forms::noAddressNote(),
            u"809-71-0004|BadContract|Not a date: Box 1a, date of sale or exchange (show the column as mm/dd/yyyy)"_s }));
    // The year 1945 has to come back unchanged, and the missing dates of the contract row are
    // expected as empty text.
    EXPECT_EQ(rows(u"SELECT R_LNAME, BOX1A, BOX1B FROM [1099B] WHERE COMPFEDID = 1 ORDER BY R_LNAME"_s),
        (QStringList { u"Contract||"_s, u"Old|03/01/2013|06/15/1945"_s }));
}

TEST_F(BoxValueImport, RecipientStatesAreUpperCasedWhereTheImportSaysSo)
{
    // The 1099-R, 1099-DIV, 1099-B, 1099-C and 1098-T imports, as the 1099-MISC's.
    const struct {
        const char16_t* key;
        SheetRow boxes;
        const char16_t* table;
        const char16_t* cityLine;
    } forms[] = {
        { u"1099R", { { u"BOX1"_s, 100.0 }, { u"BOX2A"_s, 100.0 }, { u"BOX7_DIST_CODE"_s, u"7"_s } },
            u"[1099R]", u"R_CSZ" },
        { u"1099DIV", { { u"BOX1A"_s, 100.0 } }, u"[1099DIV]", u"R_CSZ" },
        { u"1099B", { { u"BOX1A"_s, u"3/1/2013"_s }, { u"BOX1B"_s, u"1/2/2013"_s }, { u"BOX2A"_s, 10.0 } },
            u"[1099B]", u"R_CSZ" },
        { u"1099C", { { u"BOX1"_s, u"3/1/2013"_s }, { u"BOX2"_s, 100.0 } }, u"[1099C]", u"D_CSZ" },
        { u"1098T", { { u"BOX1"_s, 100.0 } }, u"[1098T]", u"R_CSZ" },
    };
    // The counter is raised before use, so the five forms get the SSNs 809-71-0021 to 809-71-0025.
    // The forms share one payer, and the lookup in PERSON goes by SSN: with a repeated number it
    // could find the person an earlier form had stored.
    int n = 20;
    for (const auto& f : forms) {
        const QString key = QString::fromUtf16(f.key);
        SCOPED_TRACE(key.toStdString());
        const int at = ++n;
        SheetRow row = recipient(at, u"Lower"_s,
            { { u"ADDR_LN1"_s, u"3 Imaginary Lane"_s }, { u"CITY"_s, u"Ames"_s }, { u"STATE"_s, u"ia"_s },
                { u"ZIP"_s, u"50010"_s } });
        // The form's own boxes are added to the common address cells, giving the row what its form
        // needs to be accepted.
        row += f.boxes;
        (void)import(key, { row });
        const QString tin = u"809-71-%1"_s.arg(at, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(value(u"SELECT State FROM PERSON WHERE COMPANYID = 1 AND SSN = ?"_s, { tin }).toString(),
            u"IA"_s);
        // This query names the payer but not the recipient, so it relies on Overwrite leaving the
        // imported row as the payer's one form. The upper-cased state has to reach the city line
        // on the form as well as the person's record.
        EXPECT_EQ(value(u"SELECT %1 FROM %2 WHERE COMPFEDID = 1"_s.arg(
                            QString::fromUtf16(f.cityLine), QString::fromUtf16(f.table)))
                      .toString(),
            u"Ames, IA 50010"_s);
    }
}

TEST_F(BoxValueImport, TextsWithControlCharactersAreRefusedAsNulIs)
{
    const QStringList errors = import(u"1099MISC"_s,
        {
            recipient(1, u"Tab\tbed"_s, { { u"BOX7"_s, 10.0 } }),
            recipient(2, u"Plain"_s,
                { { u"ADDR_LN1"_s, u"3 Lane\r\nApt 2"_s }, { u"CITY"_s, u"Ames"_s }, { u"STATE"_s, u"IA"_s },
                    { u"ZIP"_s, u"50010"_s }, { u"BOX7"_s, 10.0 } }),
            recipient(3, u"Clean"_s,
                { { u"ADDR_LN1"_s, u"3 Lane, Apt 2"_s }, { u"CITY"_s, u"Ames"_s }, { u"STATE"_s, u"IA"_s },
                    { u"ZIP"_s, u"50010"_s }, { u"BOX7"_s, 10.0 } }),
            // A spreadsheet writes U+FFFE as "_xFFFE_"; no workbook the program writes could hold it.
            recipient(4, u"Lee\uFFFE"_s, { { u"BOX7"_s, 10.0 } }),
            recipient(5, u"Abroad"_s,
                { { u"ADDR_LN1"_s, u"1 Bay St"_s }, { u"CITY"_s, u"Toronto"_s },
                    { u"PROVINCE"_s, u"\uFEFFON"_s }, { u"POSTALCODE"_s, u"M5V 2T6"_s },
                    { u"COUNTRYCODE"_s, u"CA"_s }, { u"BOX7"_s, 10.0 } }),
            recipient(6, u"Joined"_s, { { u"FIRSTNAME"_s, u"O\u200dna"_s }, { u"BOX7"_s, 10.0 } }),
        });
    // The third row has a full address and no bad character, so it is missing from the list
    // altogether. U+FFFE is reported as a control character, while U+FEFF and U+200D are reported
    // by their code points.
    EXPECT_EQ(errors,
        (QStringList { u"809-71-0001|Tab\tbed|Holds a control character: Last Name"_s,
            u"809-71-0002|Plain|Holds a control character: Address Line 1 (Street)"_s,
            u"809-71-0004|Lee\uFFFE|Holds a control character: Last Name"_s,
            u"809-71-0005|Abroad|Holds an invisible character U+FEFF: Foreign Province"_s,
            u"809-71-0006|Joined|Holds an invisible character U+200D: First Name (or Full Name)"_s }));
    EXPECT_EQ(rows(u"SELECT R_LNAME FROM [1099MISC] WHERE COMPFEDID = 1"_s), QStringList { u"Clean"_s });
}

TEST_F(BoxValueImport, TheCorrectionsImportTakesWellFormedSsnsOnly)
{
    // This form names its SSN column CORR_SSN and has a second one for the number reported before,
    // so recipient() does not fit. An empty `previous` stands for an employee whose number was not
    // wrong.
    const auto employee = [](const QString& ssn, const QString& last, const QString& previous) {
        return SheetRow { { u"CORR_SSN"_s, ssn }, { u"FIRSTNAME"_s, u"Ona"_s }, { u"LASTNAME"_s, last },
            { u"INCORR_SSN"_s, previous }, { u"PRE_BOX1"_s, 100.0 }, { u"CORR_BOX1"_s, 200.0 } };
    };
    const QStringList errors = import(u"W2C"_s,
        {
            employee(u"812345678"_s, u"Bare"_s, {}),
            employee(u"812-34-5679"_s, u"Previous"_s, u"812-34-5"_s),
            employee(u"812-34-5680"_s, u"LongPrevious"_s, u"812-34-5680-0000-1111"_s),
            employee(u"812-34-5681"_s, u"Good"_s, u"812/34/5682"_s),
        },
        u"2012"_s);
    // Bare is the first row of the sheet and the last in the list: compared as text, "812-" comes
    // before "8123", because a hyphen sorts before a digit. One row can also have two lines, as
    // LongPrevious does for its format and its length.
    EXPECT_EQ(errors,
        (QStringList { u"812-34-5679|Previous|SSN not in proper format"_s,
            u"812-34-5680|LongPrevious|SSN not in proper format"_s,
            u"812-34-5680|LongPrevious|Too long: Employee's previously reported SSN (at most 11 characters)"_s,
            u"812-34-5681|Good|"_s + vexa::forms::noAddressNote(),
            u"812345678|Bare|SSN not in proper format"_s }));
    // The previous SSN is stored with hyphens, 812/34/5682 becoming 812-34-5682, whereas nine
    // digits without separators were refused for Bare.
    EXPECT_EQ(rows(u"SELECT EE_LNAME, INCOR_SSN FROM W2C WHERE COMPFEDID = 1 AND YR_CORR = '2012'"_s),
        QStringList { u"Good|812-34-5682"_s });
}

} // namespace
