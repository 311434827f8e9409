/*
 * Builds the descriptor of the 1099-H, whose fields are a yearly amount, a number of months,
 * twelve monthly amounts and a line of notes. form1099H returns the FormDescriptor by value and
 * gets the fields from boxes1099H, which lists the first ones by hand, makes the months in a loop
 * from parallel arrays and adds the notes last. Columns have the same names in the table and in
 * the append sheet, and there are no state lines.
 */
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// Joined with | for each box. Box 1 has all three, the number of months has F and P, and each
// monthly amount has P alone.
constexpr unsigned R = CountsForAmount;
constexpr unsigned F = InFinishedTest;
constexpr unsigned P = InPrintTotals;

std::vector<Box> boxes1099H()
{
    // A whole number of at most two digits and not an amount, hence formBox and no R: a number of
    // months without box 1 is not an amount entered, in line with the message that asks for box 1.
    Box months = formBox(u"BOX2", u"txtMonths", u"2",
        u"No. of mos. HCTC payments paid for recipient (and family members)", BoxKind::WholeNumber, 2,
        gridCell(1, 0, 900), F | P);
    // A copy of the common account field, so the hint set on it stays with this form.
    Box account = accountNumber();
    account.hint = u"Account number"_s;
    // The field has no label and no caption; its hint is what names it on the window. It stands at
    // 4620, below the last row of months, which ends at 3900 + 285 = 4185. Its 30 characters match
    // DESC1 in the append sheet.
    Box notes = formBox(u"DESC1", u"txtDesc", u"", u"", BoxKind::Text, 30, { 5400, 4620, 4500, 285 },
        ApostropheOnSave | NoTabStop);
    notes.hint = u"Notes"_s;
    std::vector<Box> boxes {
        voidMark(),
        correctedMark(),
        account,
        amountBox(u"BOX1", u"txtAmount", u"1", u"Amount of HCTC advance payments", R | F | P, gridCell(0, 0)),
        captionAbove(months, 3500),
    };
    // Boxes 3 to 14, the payments of each month: three columns of four, January to December by rows.
    static const char16_t* const names[] = { u"January", u"February", u"March", u"April", u"May", u"June",
        u"July", u"August", u"September", u"October", u"November", u"December" };
    // This array and the three beside it are read with the same index, so each needs twelve
    // entries in the order of the months. An entry out of place would store a month under another
    // one's column, and a missing one would let the loop read past the end.
    static const char16_t* const controls[] = { u"txtJan", u"txtFeb", u"txtMar", u"txtApr", u"txtMay",
        u"txtJun", u"txtJul", u"txtAug", u"txtSep", u"txtOct", u"txtNov", u"txtDec" };
    static const char16_t* const columns[] = { u"BOX3", u"BOX4", u"BOX5", u"BOX6", u"BOX7", u"BOX8", u"BOX9",
        u"BOX10", u"BOX11", u"BOX12", u"BOX13", u"BOX14" };
    static const char16_t* const labels[]
        = { u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11", u"12", u"13", u"14" };
    // The box number is m + 3. August is m = 7: column BOX10, control txtAug and label 10.
    for (int m = 0; m < 12; ++m) {
        // The remainder picks the column and the quotient the row. For August, 7 % 3 = 1 gives a
        // left edge of 5400 + 2520 = 7920, and 7 / 3 = 2 gives a top of 2100 + 1200 = 3300.
        const BoxLayout at { 5400 + (m % 3) * 2520, 2100 + (m / 3) * 600, 2100, 285 };
        Box month = amountBox(columns[m], controls[m], labels[m], names[m], P, at);
        // A caption starts 315 units above its field. With rows 600 apart that is exactly where
        // the field above ends, since 600 - 315 = 285, so the rows cannot move closer without an
        // overlap.
        month.captionAt = { at.left, at.top - 315, at.width + 90, 300 };
        boxes.push_back(month);
    }
    // Added after the loop so that the notes follow December in the list.
    boxes.push_back(notes);
    return boxes;
}

} // namespace

// Box 1 stands for the whole form where one amount is needed: it is the chooser's amount column,
// the box named in the amount message and the sole total for the 1096. The months are left out of
// that total, and the list of withheld tax before it is empty because the form has no such box.
FormDescriptor form1099H()
{
    // The sheet mapping pairs each box column with its own name, yet a new column still needs its
    // entry there, besides one in boxes1099H and one in appendGroup. DESC1 is also named in
    // restoredColumns, so renaming it means changing that list too.
    return {
        .key = u"1099H"_s,
        .shownName = u"1099-H"_s,
        .menuControl = u"mnu1099H"_s,
        .windowName = u"frm1099H"_s,
        .screenTakesListHeight = true,
        .paperTitle = u"Health Coverage Tax Credit (HCTC) Advance Payments"_s,
        .paperOmb = u"OMB No. 1545-1813"_s,
        .questionName = u"1099H"_s,
        .questionTitle = u"1099-H"_s,
        .roleNoun = u"recipient"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 9,
            .importPlace = 11,
            .personListPlace = 12,
            .instructions = { .option = u"opt1099H"_s, .caption = u"1099-H"_s, .file = u"i1099h.pdf"_s, .place = 8 },
            .printSheet = u"1099h.pdf"_s,
            .printOption = { .option = u"opt99H"_s, .caption = u"1099 H"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 11 },
            .box1096 = { .control = u"txt1099H"_s, .caption = u"1099-H 71"_s, .place = 13 },
        },
        .table = u"1099H"_s,
        .switchColumn = u"1099H"_s,
        .printTable = u"Print99H"_s,
        .printSuffix = u"99H"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131099H"_s,
        .stagingSheet = u"y131099H"_s,
        .controlIdTaxForm = u"1099H"_s,
        .alignmentName = u"1099H"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .boxes = boxes1099H(),
        .multiplicity = { .chooserAmountColumn = u"BOX1"_s,
            .chooserPadding = 5,
            .countLabel = u" This recipient has:  "_s },
        .finishedTest = { .rule = FinishedTest::AboveZero, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter an amount in Box 1."_s },
        .nameAndTin = payeeNameRequired(),
        .appendGroup = { "1099H", "1099H", "y131099H", true,
            {
                { "FIRSTNAME", 50, true, T, "Recipient first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN, "Recipient's TIN" },
                { "ADDR_LN1", 40, true, T, "Street address, first line" },
                { "ADDR_LN2", 40, true, T, "Street address, second line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Province of a foreign address" },
                { "POSTALCODE", 15, false, T, "Postal code of a foreign address" },
                { "COUNTRYCODE", 2, false, T, "Country code of a foreign address" },
                { "PHONE", 15, false, T, "Recipient telephone" },
                { "ACCOUNT_NO", 20, false, T, "Account number of the form" },
                { "BOX1", 15, false, A, "Box 1, amount of HCTC advance payments" },
                { "BOX2", 15, false, T, "Box 2, number of months HCTC payments received" },
                { "BOX3", 15, false, A, "Box 3, amount for January" },
                { "BOX4", 15, false, A, "Box 4, amount for February" },
                { "BOX5", 15, false, A, "Box 5, amount for March" },
                { "BOX6", 15, false, A, "Box 6, amount for April" },
                { "BOX7", 15, false, A, "Box 7, amount for May" },
                { "BOX8", 15, false, A, "Box 8, amount for June" },
                { "BOX9", 15, false, A, "Box 9, amount for July" },
                { "BOX10", 15, false, A, "Box 10, amount for August" },
                { "BOX11", 15, false, A, "Box 11, amount for September" },
                { "BOX12", 15, false, A, "Box 12, amount for October" },
                { "BOX13", 15, false, A, "Box 13, amount for November" },
                { "BOX14", 15, false, A, "Box 14, amount for December" },
                { "DESC1", 30, true, T, "Notes line" },
            } },
        .appendFormColumns = { { "BOX1", "BOX1" }, { "BOX2", "BOX2" }, { "BOX3", "BOX3" }, { "BOX4", "BOX4" },
            { "BOX5", "BOX5" }, { "BOX6", "BOX6" }, { "BOX7", "BOX7" }, { "BOX8", "BOX8" },
            { "BOX9", "BOX9" }, { "BOX10", "BOX10" }, { "BOX11", "BOX11" }, { "BOX12", "BOX12" },
            { "BOX13", "BOX13" }, { "BOX14", "BOX14" }, { "DESC1", "DESC1" } },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, { u"BOX1"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099H"_s, .sortedLeftExtent = 400 },
        .restoredColumns = { u"DESC1"_s },
    };
}

} // namespace vexa::forms::catalog
