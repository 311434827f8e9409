/*
 * Builds the descriptor of the 1099-PATR form, whose numbered boxes are ten plain amounts.
 * form1099PATR() fills in the names, tables, rules and append sheet and takes the box list from
 * boxes1099PATR(). The box list's column names come back in the append mapping, the chooser and
 * the 1096 group as plain strings, so a renamed column has to be followed through each of them.
 */
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// Boxes 1, 2, 3 and 5 carry this flag along with the next one. They are also the boxes listed in
// the amount rule's message and the four columns summed in group1096, so these places have to be
// kept in step.
constexpr unsigned R = CountsForAmount;
constexpr unsigned F = InFinishedTest;
// On all ten amounts, also on those that count neither for the amount rule nor for the finished
// test, such as box 4, the tax withheld.
constexpr unsigned P = InPrintTotals;

// Two column names do not tell what they hold: BLANKBOX is box 6, the domestic production
// activities deduction, and BLANKLINE is box 10, other credits and deductions. Both are filled
// like the other amounts, so neither is a spare column to reuse.
std::vector<Box> boxes1099PATR()
{
    // The amounts run left to right, then down: box n stands in column (n - 1) % 2 and row (n - 1)
    // / 2 of the grid. Box 5 is thus at (0, 2) and box 10 at (1, 4). The second TIN mark stands
    // outside that scheme at a fixed place.
    return {
        voidMark(),
        correctedMark(),
        accountNumber(),
        formBox(u"TIN_2", u"txtTIN", u"", u"2nd TIN not.", BoxKind::Mark, 1, { 3240, 5460, 285, 285 }),
        amountBox(u"DIVIDENDS", u"txtDividends", u"1", u"Patronage dividends", R | F | P, gridCell(0, 0)),
        amountBox(u"DISTRIBUTIONS", u"txtDistributions", u"2", u"Nonpatronage distributions", R | F | P,
            gridCell(1, 0)),
        amountBox(u"ALLOC", u"txtAlloc", u"3", u"Per-unit retain allocations", R | F | P, gridCell(0, 1)),
        amountBox(u"FEDTAX", u"txtFedTax", u"4", u"Federal income tax withheld", P, gridCell(1, 1)),
        amountBox(u"REDEMPTION", u"txtRedemption", u"5",
            u"Redemption of nonqualified notices and retain allocations", R | F | P, gridCell(0, 2)),
        amountBox(u"BLANKBOX", u"txtDomestic", u"6", u"Domestic production activities deduction", P,
            gridCell(1, 2)),
        amountBox(u"INVESTMENT", u"txtInvestment", u"7", u"Investment credit", P, gridCell(0, 3)),
        amountBox(u"WORKCRED", u"txtWorkCredit", u"8", u"Work opportunity credit", P, gridCell(1, 3)),
        amountBox(u"AMTADJUST", u"txtAmt", u"9", u"Patron's AMT adjustment", P, gridCell(0, 4)),
        amountBox(u"BLANKLINE", u"txtOther", u"10", u"Other credits and deductions", P, gridCell(1, 4)),
    };
}

} // namespace

// The finished test here uses NotEmptyNorZero, unlike the AboveZero of the 1099-SA, 1099-OID and
// 1099-Q descriptors, so its block cannot be copied from one of those without changing the rule.
// The chooser shows an amount from DIVIDENDS, box 1, although three other boxes can also satisfy
// the amount rule.
FormDescriptor form1099PATR()
{
    // TIN_2 is given to commonParty() as well as to the box list and the append mapping, and is
    // spelled the same in all three. The sheet names its columns BOX1 to BOX10 after the paper,
    // and appendFormColumns leads them to the table: BOX6 goes to BLANKBOX and BOX9 to AMTADJUST.
    // An amount added to the form needs its box, its sheet column and its pair there. In group1096
    // the tax withheld stands in a list of its own, apart from the four amounts.
    return {
        .key = u"1099PATR"_s,
        .shownName = u"1099-PATR"_s,
        .menuControl = u"mnu1099PATR"_s,
        .windowName = u"frm1099PATR"_s,
        .screenTakesListHeight = true,
        .paperTitle = u"Taxable Distributions Received From Cooperatives"_s,
        .paperOmb = u"OMB No. 1545-0118"_s,
        .questionName = u"1099PATR"_s,
        .questionTitle = u"1099-PATR"_s,
        .roleNoun = u"recipient"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 15,
            .importPlace = 16,
            .personListPlace = 18,
            .instructions = { .option = u"opt1099PATR"_s, .caption = u"1099-PATR"_s, .file = u"i1099ptr.pdf"_s, .place = 13 },
            .printSheet = u"1099patr.pdf"_s,
            .printOption = { .option = u"opt99PATR"_s, .caption = u"1099 PATR"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 17, .ssnQuestion = true },
            .box1096 = { .control = u"txtPATR"_s, .caption = u"1099   PATR 97  "_s, .place = 19 },
        },
        .table = u"1099PATR"_s,
        .switchColumn = u"1099PATR"_s,
        .printTable = u"Print99PATR"_s,
        .printSuffix = u"99PATR"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131099PATR"_s,
        .stagingSheet = u"y131099PATR"_s,
        .controlIdTaxForm = u"1099PATR"_s,
        .alignmentName = u"1099PATR"_s,
        .party = commonParty(u"P_"_s, u"R_"_s, u"TIN_2"_s),
        .boxes = boxes1099PATR(),
        .multiplicity = { .chooserAmountColumn = u"DIVIDENDS"_s,
            .chooserPadding = 5,
            .countLabel = u" This recipient has:  "_s },
        .finishedTest = { .rule = FinishedTest::NotEmptyNorZero, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter at least one amount in Box 1, 2, 3, and 5."_s },
        .nameAndTin = payeeNameRequired(),
        .appendGroup = { "1099PATR", "1099PATR", "y131099PATR", true,
            {
                { "FIRSTNAME", 50, true, T, "Recipient's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN, "Recipient's identification number" },
                { "ADDR_LN1", 40, true, T, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City or town" },
                { "STATE", 2, false, T, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Foreign province" },
                { "POSTALCODE", 15, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code" },
                { "PHONE", 15, false, T, "Telephone" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "TIN_2", 1, false, M, "Second TIN notice mark" },
                { "BOX1", 15, false, A, "Box 1, patronage dividends" },
                { "BOX2", 15, false, A, "Box 2, nonpatronage distributions" },
                { "BOX3", 15, false, A, "Box 3, per-unit retain allocations" },
                { "BOX4", 15, false, A, "Box 4, federal income tax withheld" },
                { "BOX5", 15, false, A, "Box 5, redemption of nonqualified notices and retain allocations" },
                { "BOX6", 15, false, A, "Box 6, domestic production activities deduction" },
                { "BOX7", 15, false, A, "Box 7, investment credit" },
                { "BOX8", 15, false, A, "Box 8, work opportunity credit" },
                { "BOX9", 15, false, A, "Box 9, patron's AMT adjustment" },
                { "BOX10", 15, false, A, "Box 10, other credits and deductions" },
            } },
        .appendFormColumns
        = { { "TIN_2", "TIN_2" }, { "BOX1", "DIVIDENDS" }, { "BOX2", "DISTRIBUTIONS" }, { "BOX3", "ALLOC" },
            { "BOX4", "FEDTAX" }, { "BOX5", "REDEMPTION" }, { "BOX6", "BLANKBOX" }, { "BOX7", "INVESTMENT" },
            { "BOX8", "WORKCRED" }, { "BOX9", "AMTADJUST" }, { "BOX10", "BLANKLINE" } },
        // A TIN whose rows name different people is no recipient to guess at: its rows stay out.
        .appendRules = { .dropsNameConflicts = true },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, { u"FEDTAX"_s },
            { u"DIVIDENDS"_s, u"DISTRIBUTIONS"_s, u"ALLOC"_s, u"REDEMPTION"_s } },
        .listGroup
        = { .group = ListSpec::Group::Long, .accountForm = u"1099PATR"_s, .sortedLeftExtent = 400 },
    };
}

} // namespace vexa::forms::catalog
