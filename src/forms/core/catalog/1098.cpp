/*
 * Describes the 1098 to the catalog: one function lists the boxes of its screen, the other wraps
 * them in the descriptor. Column names are the thread between the parts: a box is declared under
 * its table column, and the import map, the export sources, the multiplicity chooser, the 1096
 * group and the restored columns refer to it by that same name. Nothing here compares those
 * strings, so a renamed column has to be changed in each list that names it.
 */
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// Shorthand for bits that are ORed into a box's flags, so one box can carry several.
constexpr unsigned R = CountsForAmount;
constexpr unsigned F = InFinishedTest;
constexpr unsigned P = InPrintTotals;

// Box 3 counts for the amount rule but not for the finished test, and box 4 is only in the print
// totals. The message that asks for Box 1, 2 or 3 matches these flags, so changing R on a box
// means changing that message too.
std::vector<Box> boxes1098()
{
    // Place of the first text line of box 5. The second line is set 360 below it, and with a
    // height of 285 that leaves 75 between the two; both move when the grid row does.
    const BoxLayout desc = { 5400, gridCell(0, 4).top, 6600, 285 };
    // DESC1 and DESC2 are two lines of the one paper box 5, so only the first has a number and a
    // caption. Their 40 characters match the width of BOX5_1 and BOX5_2 in the import sheet; keep
    // them alike, or typed and imported text would have different limits.
    return {
        voidMark(),
        correctedMark(),
        accountNumber(),
        amountBox(u"INTEREST", u"txtInterest", u"1", u"Mortgage interest received from payer(s)/borrower(s)",
            R | F | P, gridCell(0, 0)),
        amountBox(u"POINTPAID", u"txtPoints", u"2", u"Points paid on purchase of principal residence",
            R | F | P, gridCell(0, 1)),
        amountBox(u"OVERPAID", u"txtOverpaid", u"3", u"Refund of overpaid interest", R | P, gridCell(1, 1)),
        amountBox(u"INSURANCE", u"txtInsurance", u"4", u"Mortgage insurance premiums", P, gridCell(0, 2)),
        captionAbove(formBox(
            u"DESC1", u"txtDesc1", u"5", u"Other information", BoxKind::Text, 40, desc, ApostropheOnSave)),
        formBox(u"DESC2", u"txtDesc2", u"", u"", BoxKind::Text, 40, { 5400, desc.top + 360, 6600, 285 },
            ApostropheOnSave),
    };
}

} // namespace

FormDescriptor form1098()
{
    // An amount passes through three names: the sheet's BOX1 fills INTEREST, and INTEREST is
    // exported as RBOX1, 16 characters wide. A new exported amount therefore needs its box, its
    // sheet column and mapping, and its export source and width. The two lines of box 5 are given
    // no export source. The sheet named in appendGroup is the stagingSheet's y131098, and the
    // export key 1098 goes with the table name Export_1098, so those pairs change together.
    return {
        .key = u"1098"_s,
        .shownName = u"1098"_s,
        .menuControl = u"mnu1098"_s,
        .separatorBefore = true,
        .windowName = u"frm1098"_s,
        .screenTakesListHeight = true,
        .exportable = true,
        .paperTitle = u"Mortgage Interest Statement"_s,
        .paperOmb = u"OMB No. 1545-0901"_s,
        .questionName = u"1098"_s,
        .questionTitle = u"1098"_s,
        .roleNoun = u"payer"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 19,
            .importPlace = 2,
            .personListPlace = 2,
            .instructions = { .option = u"opt1098"_s, .caption = u"1098"_s, .file = u"i1098.pdf"_s, .place = 1 },
            .printSheet = u"1098.pdf"_s,
            .printOption = { .option = u"opt98"_s, .caption = u"1098"_s, .group = FormListing::PrintOption::Group::Other, .place = 22, .ssnQuestion = true, .outsourceCopyB = true },
            .efileCaption = u"1098"_s,
            .box1096 = { .control = u"txt1098"_s, .caption = u"1098 81"_s, .place = 3 },
        },
        .exportSources = { .columns = exportSources(
                usualExportParty(),
                exportBoxes({ { u"RBOX1", u"INTEREST" }, { u"RBOX2", u"POINTPAID" }, { u"RBOX3", u"OVERPAID" }, { u"RBOX4", u"INSURANCE" } })) },
        .table = u"1098"_s,
        .switchColumn = u"1098"_s,
        .printTable = u"Print98"_s,
        .printSuffix = u"98"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131098"_s,
        .stagingSheet = u"y131098"_s,
        .exportTable = u"Export_1098"_s,
        .controlIdTaxForm = u"1098"_s,
        .alignmentName = u"1098"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .boxes = boxes1098(),
        .multiplicity = { .chooserAmountColumn = u"INTEREST"_s,
            .chooserPadding = 5,
            .countLabel = u" This payee has:  "_s },
        .finishedTest = { .rule = FinishedTest::AboveZero, .correctedColumn = u"CORRECTED"_s },
        .amountRule
        = { .message = u"Please enter at least one amount in Box 1, 2 or 3."_s, .titleName = u"1098 Tax"_s },
        .nameAndTin = payeeNameRequired(),
        // The lender files the form and the borrower pays the interest: the blocks keep the payer's
        // and recipient's columns under the roles the paper form gives them.
        .captions
        = { .payerBlock = u"RECIPIENT'S/LENDER'S name, street address, city or town, province or state, "
                          "country, ZIP or foreign postal code, and telephone no."_s,
            .payerId = u"RECIPIENT'S Federal ID no."_s,
            .recipientId = u"PAYER'S social security number"_s,
            .recipientName = u"PAYER'S/BORROWER'S name"_s,
            .payerName2Hint = u"Name 2"_s,
            .middleInitialLettersOnly = true },
        .appendGroup = { "1098", "1098", "y131098", true,
            {
                { "FIRSTNAME", 50, true, U, "Borrower's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, U, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN, "Borrower's TIN" },
                { "ADDR_LN1", 40, true, U, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, U, "City" },
                { "STATE", 2, false, U, "State" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Foreign province or state" },
                { "POSTALCODE", 15, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code" },
                { "PHONE", 15, false, T, "Telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 15, false, A, "Box 1, mortgage interest received, amount" },
                { "BOX2", 15, false, A, "Box 2, points paid on purchase of principal residence, amount" },
                { "BOX3", 15, false, A, "Box 3, refund of overpaid interest, amount" },
                { "BOX4", 15, false, A, "Box 4, mortgage insurance premiums, amount" },
                { "BOX5_1", 40, true, T, "Box 5, first text line" },
                { "BOX5_2", 40, true, T, "Box 5, second text line" },
            } },
        .appendFormColumns = { { "BOX1", "INTEREST" }, { "BOX2", "POINTPAID" }, { "BOX3", "OVERPAID" },
            { "BOX4", "INSURANCE" }, { "BOX5_1", "DESC1" }, { "BOX5_2", "DESC2" } },
        .exportGroup = { "1098", "1098",
            exportColumns({ { "RBOX1", 16 }, { "RBOX2", 16 }, { "RBOX3", 16 }, { "RBOX4", 16 } }) },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, { u"INTEREST"_s, u"POINTPAID"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1098"_s, .sortedLeftExtent = 400 },
        .restoredColumns = { u"DESC1"_s, u"DESC2"_s },
    };
}

} // namespace vexa::forms::catalog
