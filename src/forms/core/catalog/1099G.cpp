/*
 * Builds the descriptor of the 1099-G, a form with nine numbered boxes in a grid and two state
 * lines below them. form1099G returns the whole FormDescriptor by value and takes its fields from
 * boxes1099G, which in turn places the state lines with stateCell. The column names are the link
 * between the fields, the state lines, the sheet mapping and the 1096 entry, and several of them
 * do not follow the box numbers. No state is kept between calls.
 */
#include "forms/core/StateIdLength.h"
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// Joined with | for each box. The payment boxes 1, 2, 5, 6, 7 and 9 carry all three flags, the tax
// withheld in box 4 carries P alone, and the tax year in box 3 carries R alone.
constexpr unsigned R = CountsForAmount;
constexpr unsigned F = InFinishedTest;
constexpr unsigned P = InPrintTotals;

// The two state lines stand under the numbered boxes: state, the payer's state number, state tax.
BoxLayout stateCell(int line, int left, int width)
{
    // Here line counts from 0: the first line stands at 5280 and the second at 5640. With a height
    // of 285 this leaves 75 units between them.
    return { left, 5280 + line * 360, width, 285 };
}

std::vector<Box> boxes1099G()
{
    // The column BOX2AMT holds the tax year of box 3, not the amount of box 2; that amount is in
    // LOCALTAX. The sheet mapping therefore pairs BOX3 with BOX2AMT and BOX2 with LOCALTAX.
    Box year = captionAbove(formBox(u"BOX2AMT", u"txtBox2", u"3", u"Box 2 amount is for tax year",
        BoxKind::TaxYear, 4, gridCell(0, 1, 900), R));
    // This text belongs to the field on the window. A year that comes in through the append sheet
    // has its own check and its own text in appendRules.
    year.fault = u"Invalid year. Please select correct year."_s;
    Box trade = formBox(u"CHKBOX", u"txtChkBox", u"8", u"Check if box 2 is trade or business income",
        BoxKind::Mark, 1, gridCell(1, 3, 285));
    // The caption goes to the right of the mark and not above it: it keeps the top of the cell and
    // starts 345 units from its left edge, past the small field.
    trade.captionAt = { gridCell(1, 3).left + 345, gridCell(1, 3).top, 2700, 285 };
    // Makes a state or state number field for either line. A line without a label gets no caption
    // and stands under the headings of the first. The label is tested by its first character, so
    // it has to be u"" and never a null pointer.
    const auto state = [](const char16_t* column, const char16_t* control, const char16_t* label,
                           const char16_t* caption, BoxKind kind, int length, BoxLayout at) {
        // For the first line the caption's top is 5280 - 300 = 4980. The state's field is only 480
        // wide, but its caption gets 870 and runs from 5400 to 6270, just short of the number at
        // 6300. The number's caption takes the larger of 2400 and 1500, so it is as wide as its
        // field.
        Box b = formBox(column, control, label, caption, kind, length, at);
        // The state's caption ends where the number's begins.
        if (label[0] != 0)
            b.captionAt
                = { at.left, at.top - 300, kind == BoxKind::StateCode ? 870 : std::max(at.width, 1500), 285 };
        return b;
    };
    Box tax1 = amountBox(
        u"STATE_TAX", u"txtStateTax", u"11", u"State income tax withheld", P, stateCell(0, 9000, 3000));
    // The numbers are written out: 4980 is the top of the first state line less 300, level with
    // the captions of boxes 10a and 10b. Those follow stateCell by themselves; this one has to be
    // changed by hand if the line moves.
    tax1.captionAt = { 9000, 4980, 3000, 285 };
    Box tax2 = amountBox(u"STATETAX2", u"txtStateTax2", u"", u"", 0, stateCell(1, 9000, 3000));
    // Boxes 1 to 9 fill two columns row by row, so box n has column (n - 1) % 2 and row (n - 1) /
    // 2; box 8 lands at (1, 3). The state columns are spelled out because the two lines differ in
    // more than a suffix: STATE_ID and STATE_TAX on the first, STATEID2 and STATETAX2 on the
    // second.
    return {
        voidMark(),
        correctedMark(),
        accountNumber(),
        amountBox(
            u"UNEMPLOY", u"txtUnemployment", u"1", u"Unemployment compensation", R | F | P, gridCell(0, 0)),
        amountBox(u"LOCALTAX", u"txtLocalTax", u"2",
            u"State or local income tax refunds, credits, or offsets", R | F | P, gridCell(1, 0)),
        year,
        amountBox(u"FEDTAX", u"txtFedTax", u"4", u"Federal income tax withheld", P, gridCell(1, 1)),
        amountBox(u"ATAA", u"txtATAA", u"5", u"RTAA payments", R | F | P, gridCell(0, 2)),
        amountBox(u"GRANTS", u"txtGrants", u"6", u"Taxable grants", R | F | P, gridCell(1, 2)),
        amountBox(
            u"AGRICULTURE", u"txtAgriculture", u"7", u"Agriculture payments", R | F | P, gridCell(0, 3)),
        trade,
        amountBox(u"MARKETGAIN", u"txtMarket", u"9", u"Market gain", R | F | P, gridCell(0, 4)),
        state(u"STATE", u"txtState", u"10a", u"State", BoxKind::StateCode, 2, stateCell(0, 5400, 480)),
        state(u"STATE_ID", u"txtStateID", u"10b", u"State identification no.", BoxKind::StateId,
            stateIdLength, stateCell(0, 6300, 2400)),
        tax1,
        state(u"STATE2", u"txtState2", u"", u"", BoxKind::StateCode, 2, stateCell(1, 5400, 480)),
        state(
            u"STATEID2", u"txtStateID2", u"", u"", BoxKind::StateId, stateIdLength, stateCell(1, 6300, 2400)),
        tax2,
    };
}

} // namespace

// The settings for one form per recipient go together: onePerRecipient is set, dropsRepeatedTins
// is set for the append sheet, and there is no multiplicity entry such as the 1099-DIV and the
// 1099-H have.
FormDescriptor form1099G()
{
    // In the append sheet STATE is the recipient's address, but in the form's table it is box 10a
    // of the first line, reached from the sheet as BOX10A_1. The check in appendRules names the
    // sheet's column, BOX3, and not the table's BOX2AMT. The state columns stand in the boxes, in
    // stateLines and in appendFormColumns and must agree in all three, underscores included.
    return {
        .key = u"1099G"_s,
        .shownName = u"1099-G"_s,
        .menuControl = u"mnu1099G"_s,
        .windowName = u"frm1099G"_s,
        .screenTakesListHeight = true,
        .onePerRecipient = true,
        .paperTitle = u"Certain Government Payments"_s,
        .paperOmb = u"OMB No. 1545-0120"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 8,
            .importPlace = 10,
            .personListPlace = 11,
            .instructions = { .option = u"opt1099G"_s, .caption = u"1099-G"_s, .file = u"i1099g.pdf"_s, .place = 7 },
            .printSheet = u"1099g.pdf"_s,
            .printCopies = { .preprinted = { u"a"_s, u"b"_s }, .laser = { u"b"_s, u"c"_s }, .onCopyAForm = { u"c"_s } },
            .printOption = { .option = u"opt99G"_s, .caption = u"1099 G"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 10, .ssnQuestion = true },
            .box1096 = { .control = u"txt1099G"_s, .caption = u"1099-G 86"_s, .place = 12 },
        },
        .table = u"1099G"_s,
        .switchColumn = u"1099G"_s,
        .printTable = u"Print99G"_s,
        .printSuffix = u"99G"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131099G"_s,
        .stagingSheet = u"y131099G"_s,
        .controlIdTaxForm = u"1099G"_s,
        .alignmentName = u"1099G"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .stateLines = { { .state = u"STATE"_s,
                            .stateId = u"STATE_ID"_s,
                            .tax = u"STATE_TAX"_s,
                            .stateControl = u"txtState"_s,
                            .stateIdControl = u"txtStateID"_s },
            { .state = u"STATE2"_s,
                .stateId = u"STATEID2"_s,
                .tax = u"STATETAX2"_s,
                .stateControl = u"txtState2"_s,
                .stateIdControl = u"txtStateID2"_s } },
        .boxes = boxes1099G(),
        .finishedTest = { .rule = FinishedTest::AboveZero, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter at least one amount."_s },
        .nameAndTin = bothNamesOnNewForms(),
        .appendGroup = { "1099G", "1099G", "y131099G", true,
            {
                { "FIRSTNAME", 50, true, T, "Recipient's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN, "Recipient's identification number (SSN or EIN)" },
                { "ADDR_LN1", 40, true, T, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Foreign province" },
                { "POSTALCODE", 15, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code" },
                { "PHONE", 15, false, T, "Recipient's telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 15, false, A, "Box 1, unemployment compensation" },
                { "BOX2", 15, false, A, "Box 2, state or local income tax refunds, credits, or offsets" },
                { "BOX3", 4, false, T, "Box 3, the tax year that the box 2 amount is for" },
                { "BOX4", 15, false, A, "Box 4, federal income tax withheld" },
                { "BOX5", 15, false, A, "Box 5, RTAA payments" },
                { "BOX6", 15, false, A, "Box 6, taxable grants" },
                { "BOX7", 15, false, A, "Box 7, agriculture payments" },
                { "BOX8", 1, false, M, "Box 8, the mark that box 2 is trade or business income" },
                { "BOX9", 15, false, A, "Box 9, market gain" },
                { "BOX10A_1", 2, false, U, "First state line: box 10a, state" },
                { "BOX10B_1", stateIdLength, false, T, "First state line: box 10b, state identification number" },
                { "BOX11_1", 15, false, A, "First state line: box 11, state income tax withheld" },
                { "BOX10A_2", 2, false, U, "Second state line: state" },
                { "BOX10B_2", stateIdLength, false, T, "Second state line: state identification number" },
                { "BOX11_2", 15, false, A, "Second state line: state income tax withheld" },
            } },
        // The sheet names its columns after the paper form's boxes; the table's names differ.
        .appendFormColumns = { { "BOX1", "UNEMPLOY" }, { "BOX2", "LOCALTAX" }, { "BOX3", "BOX2AMT" },
            { "BOX4", "FEDTAX" }, { "BOX5", "ATAA" }, { "BOX6", "GRANTS" }, { "BOX7", "AGRICULTURE" },
            { "BOX8", "CHKBOX" }, { "BOX9", "MARKETGAIN" }, { "BOX10A_1", "STATE" },
            { "BOX10B_1", "STATE_ID" }, { "BOX11_1", "STATE_TAX" }, { "BOX10A_2", "STATE2" },
            { "BOX10B_2", "STATEID2" }, { "BOX11_2", "STATETAX2" } },
        .appendRules = { .dropsRepeatedTins = true,
            .checks
            = { { .column = "BOX3", .kind = StagedCheck::TaxYear, .wrong = u"Not Current Year"_s } } },
        // The 1096 carries the tax withheld in box 4 and no total in box 5 for this type.
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, { u"FEDTAX"_s }, {} },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099G"_s, .sortedLeftExtent = 400 },
    };
}

} // namespace vexa::forms::catalog
