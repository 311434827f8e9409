/*
 * Builds the descriptor of the 1099-DIV: the fields of its form with their places on the window,
 * and the table, sheet, print, export and 1096 settings that go with the type. form1099DIV is the
 * way in and returns one filled FormDescriptor by value; boxes1099DIV supplies its boxes, first
 * the numbered ones and then two state lines from addStateLine. Nothing is kept between calls. The
 * column names tie the parts together: the same strings stand in the boxes, the state lines, the
 * export sources, the sheet mapping and the 1096 totals, so a column renamed in one place has to
 * be renamed in the others.
 */
#include "forms/core/StateIdLength.h"
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// Flags of a box, joined with |. A box may carry any mix of the three: box 1a has them all, box 1b
// lacks F, and the tax withheld in box 4 has P alone.
constexpr unsigned R = CountsForAmount;
// Set on boxes 1a, 2a, 3, 6, 8, 9, 10 and 11. Boxes 1b, 2b, 2c, 2d and 5 have R without it.
constexpr unsigned F = InFinishedTest;
constexpr unsigned P = InPrintTotals;

// Makes the field with amountField and adds a caption above it if the box has a number. The first
// character of label is read without a test, so a box without a number passes u"" and not a null
// pointer. With u"1a" the caption is placed; with u"" the field comes back just as amountField
// made it.
Box amount(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    unsigned flags, BoxLayout at)
{
    const Box b = amountField(column, control, label, caption, flags, at);
    return label[0] ? narrowCaptionAbove(b) : b;
}

// A state line: the first carries the one-line captions of boxes 12 to 14.
void addStateLine(std::vector<Box>& boxes, int line)
{
    const QString n = line == 1 ? QString() : u"2"_s;
    // Lines count from 1: the first stands at stateLineTop(0), the second 320 units lower. The
    // fields are 285 high, so 35 units stay free between the lines, too little for a caption.
    const int top = stateLineTop(0) + (line - 1) * 320;
    const bool first = line == 1;
    // Column and control stay empty here because their names are put together at run time and set
    // further down.
    Box state = formBox(u"", u"", first ? u"12" : u"", first ? u"State" : u"", BoxKind::StateCode, 2,
        { 5400, top, 480, 285 });
    Box id = formBox(u"", u"", first ? u"13" : u"", first ? u"State ID no." : u"", BoxKind::StateId,
        stateIdLength, { 6000, top, 2400, 285 });
    // The empty label makes amount() skip its caption placing. The number 14 and the caption are
    // filled in below for the first line, and the loop at the end places them like those of the
    // other two boxes.
    Box tax = amount(u"", u"", u"", u"", P, { 8700, top, 2280, 285 });
    if (first) {
        tax.label = u"14"_s;
        tax.caption = u"State tax withheld"_s;
    }
    state.column = u"STATE"_s + n, state.control = u"txtState"_s + n;
    id.column = u"STATEID"_s + n, id.control = u"txtStateID"_s + n;
    tax.column = u"STATETAX"_s + n, tax.control = u"txtStateTax"_s + n;
    // A caption starts 300 units above its field and is 285 high, so it ends 15 units short of it.
    // The extra 90 in width still fits between neighbours: the state's caption runs from 5400 to
    // 5970, and the number's starts at 6000.
    for (Box* b : { &state, &id, &tax })
        if (first)
            b->captionAt = { b->layout.left, top - 300, b->layout.width + 90, 285 };
    // The vector receives copies, so names and captions must be complete before this point.
    boxes.insert(boxes.end(), { state, id, tax });
}

std::vector<Box> boxes1099DIV()
{
    // Box 7 holds a name and not an amount, so it is built with formBox and gets none of R, F and
    // P. It takes 15 characters, the same length as BOX7 in the append sheet, and fills the cell
    // between boxes 6 and 8.
    Box possession = narrowCaptionAbove(formBox(u"FORUS_POS", u"txtPossession", u"7",
        u"Foreign country or U.S. possession", BoxKind::UpperText, 15, narrowCell(1, 3), ApostropheOnSave));
    // The cells are given as column, then row, three columns to a row, and the box numbers run
    // from left to right. Box 2b is the fourth numbered box and so opens the second row at (0, 1);
    // box 11 is the fifteenth and closes the fifth row at (2, 4). The second TIN mark lies outside
    // this grid and has its own coordinates.
    std::vector<Box> boxes {
        voidMark(),
        correctedMark(),
        accountNumber(),
        formBox(u"TIN_2", u"txtTIN", u"", u"2nd TIN not.", BoxKind::Mark, 1, { 3240, 5460, 285, 285 }),
        amount(u"ORD_DIV", u"txtDividends", u"1a", u"Total ordinary dividends", R | F | P, narrowCell(0, 0)),
        amount(u"QUA_DIV", u"txtQualifiedDiv", u"1b", u"Qualified dividends", R | P, narrowCell(1, 0)),
        amount(
            u"CAP_GAIN", u"txtTotalGain", u"2a", u"Total capital gain distr.", R | F | P, narrowCell(2, 0)),
        amount(u"UNS_12GN", u"txt1250Gain", u"2b", u"Unrecap. sec. 1250 gain", R | P, narrowCell(0, 1)),
        amount(u"SECT_12GN", u"txt1202Gain", u"2c", u"Section 1202 gain", R | P, narrowCell(1, 1)),
        amount(u"GAIN_28RT", u"txt28Percent", u"2d", u"Collectibles (28%) gain", R | P, narrowCell(2, 1)),
        amount(u"NONTX_DST", u"txtNonDist", u"3", u"Nondividend distributions", R | F | P, narrowCell(0, 2)),
        amount(u"FEDTX_WH", u"txtFedTax", u"4", u"Federal income tax withheld", P, narrowCell(1, 2)),
        amount(u"EXPENSES", u"txtExpenses", u"5", u"Investment expenses", R | P, narrowCell(2, 2)),
        amount(u"FORG_TXPD", u"txtForeign", u"6", u"Foreign tax paid", R | F | P, narrowCell(0, 3)),
        possession,
        amount(
            u"CASH", u"txtLiquidation", u"8", u"Cash liquidation distributions", R | F | P, narrowCell(2, 3)),
        amount(u"NONCASH", u"txtNonLiquidation", u"9", u"Noncash liquidation distributions", R | F | P,
            narrowCell(0, 4)),
        amount(u"EXEMPT_INT", u"txtExempt_INT", u"10", u"Exempt-interest dividends", R | F | P,
            narrowCell(1, 4)),
        amount(u"BOND_INT", u"txtBond_INT", u"11", u"Specified private activity bond interest dividends",
            R | F | P, narrowCell(2, 4)),
    };
    // Each call appends at the end, so the order of the two calls is the order of the state lines
    // in the list.
    addStateLine(boxes, 1);
    addStateLine(boxes, 2);
    return boxes;
}

} // namespace

// The name STATE has two meanings here. In the append sheet it is the state of the recipient's
// address, while in the form's table it is box 12 of the first state line, which the sheet calls
// BOX12_1. The mapping in appendFormColumns keeps them apart, so the two must not be joined by
// equal names. Box 13 and its two sheet columns share stateIdLength and change together; the
// export column RBOX13 has its own length of 20 and does not follow.
FormDescriptor form1099DIV()
{
    // Designated initialisers have to keep the order in which the members are declared, and a
    // member left out takes its default. The inner lists without names, such as appendGroup, go by
    // position alone. A new box needs an entry in boxes1099DIV, in the columns of appendGroup and
    // in appendFormColumns; if it is exported, also in exportSources and exportGroup, which list
    // the same names in the same order. The export takes the first state line only, whereas the
    // append sheet takes both.
    return {
        .key = u"1099DIV"_s,
        .shownName = u"1099-DIV"_s,
        .menuControl = u"mnu1099DIV"_s,
        .windowName = u"frm1099DIV"_s,
        .exportable = true,
        .paperTitle = u"Dividends and Distributions"_s,
        .paperOmb = u"OMB No. 1545-0110"_s,
        .questionName = u"1099DIV"_s,
        .questionTitle = u"1099-DIV"_s,
        .roleNoun = u"recipient"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 7,
            .importPlace = 9,
            .personListPlace = 10,
            .instructions = { .option = u"opt1099DIV"_s, .caption = u"1099-DIV"_s, .file = u"i1099div.pdf"_s, .place = 6 },
            .printSheet = u"1099div.pdf"_s,
            .printCopies = { .secondForm = true },
            .printOption = { .option = u"opt99DIV"_s, .caption = u"1099 DIV"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 9, .ssnQuestion = true, .layout = FormListing::PrintOption::LayoutStart::TwoUpPreset, .twoUpSheet = true, .hidesSecondForm = true },
            .efileCaption = u"1099-DIV"_s,
            .box1096 = { .control = u"txtDIV"_s, .caption = u"  1099      DIV  91"_s, .place = 11 },
        },
        .exportSources = { .columns = exportSources(
                usualExportParty(),
                exportBoxes({ { u"RTIN2", u"TIN_2" }, { u"RBOX1A", u"ORD_DIV" }, { u"RBOX1B", u"QUA_DIV" }, { u"RBOX2A", u"CAP_GAIN" },
                    { u"RBOX2B", u"UNS_12GN" }, { u"RBOX2C", u"SECT_12GN" }, { u"RBOX2D", u"GAIN_28RT" }, { u"RBOX3", u"NONTX_DST" },
                    { u"RBOX4", u"FEDTX_WH" }, { u"RBOX5", u"EXPENSES" }, { u"RBOX6", u"FORG_TXPD" }, { u"RBOX7", u"FORUS_POS" },
                    { u"RBOX8", u"CASH" }, { u"RBOX9", u"NONCASH" }, { u"RBOX10", u"EXEMPT_INT" }, { u"RBOX11", u"BOND_INT" },
                    { u"RBOX12", u"STATE" }, { u"RBOX13", u"STATEID" }, { u"RBOX14", u"STATETAX" } })),
            .marks = { u"RTIN2"_s } },
        .table = u"1099DIV"_s,
        .switchColumn = u"1099DIV"_s,
        .printTable = u"Print99DIV"_s,
        .printSuffix = u"99DIV"_s,
        .print = { .fillers = PrintGroup::Fillers::TwoUp },
        .stagingTable = u"y131099DIV"_s,
        .stagingSheet = u"y131099DIV"_s,
        .exportTable = u"Export_1099DIV"_s,
        .controlIdTaxForm = u"1099DIV"_s,
        .alignmentName = u"1099DIV"_s,
        .party = commonParty(u"P_"_s, u"R_"_s, u"TIN_2"_s),
        .stateLines = {
            { .state = u"STATE"_s, .stateId = u"STATEID"_s, .tax = u"STATETAX"_s, .stateControl = u"txtState"_s,
                .stateIdControl = u"txtStateID"_s, .lookupKeepsNumber = true },
            { .state = u"STATE2"_s, .stateId = u"STATEID2"_s, .tax = u"STATETAX2"_s,
                .stateControl = u"txtState2"_s, .stateIdControl = u"txtStateID2"_s, .lookupKeepsNumber = true },
        },
        .statePairMessage = u"Please enter State in Box 12 and Payer's State No. in Box 13."_s,
        .boxes = boxes1099DIV(),
        .multiplicity = { .chooserAmountColumn = u"ORD_DIV"_s, .chooserPadding = 5,
            .countLabel = u" This payee has:  "_s },
        .finishedTest = { .rule = FinishedTest::NotEmptyNorZero, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter at least one amount."_s },
        .nameAndTin = payeeNameRequired(),
        .appendGroup = { "1099DIV", "1099DIV", "y131099DIV", true,
            {
                { "FIRSTNAME", 50, true, T, "Recipient's first name" },
                { "MIDNAME", 1, false, T, "Recipient's middle initial" },
                { "LASTNAME", 50, true, T, "Recipient's last name" },
                { "SUFFIX", 3, false, T, "Recipient's name suffix" },
                { "NAME2", 50, true, T, "Second name line (a business name)" },
                { "TIN", 20, false, TIN, "Recipient's identification number (SSN or EIN)" },
                { "ADDR_LN1", 40, true, T, "Street address, first line" },
                { "ADDR_LN2", 40, true, T, "Street address, second line" },
                { "CITY", 40, true, T, "City or town" },
                { "STATE", 2, false, U, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Province or state of a foreign address" },
                { "POSTALCODE", 15, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code of a foreign address" },
                { "PHONE", 15, false, T, "Recipient's telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number of the form" },
                { "TIN_2", 1, false, M, "Second TIN notice mark (2nd TIN not.)" },
                { "BOX1A", 15, false, A, "Box 1a, Total ordinary dividends" },
                { "BOX1B", 15, false, A, "Box 1b, Qualified dividends" },
                { "BOX2A", 15, false, A, "Box 2a, Total capital gain distr." },
                { "BOX2B", 15, false, A, "Box 2b, Unrecap. sec. 1250 gain" },
                { "BOX2C", 15, false, A, "Box 2c, Section 1202 gain" },
                { "BOX2D", 15, false, A, "Box 2d, Collectibles (28%) gain" },
                { "BOX3", 15, false, A, "Box 3, nondividend distributions" },
                { "BOX4", 15, false, A, "Box 4, Federal income tax withheld" },
                { "BOX5", 15, false, A, "Box 5, investment expenses" },
                { "BOX6", 15, false, A, "Box 6, Foreign tax paid" },
                { "BOX7", 15, true, T, "Box 7, Foreign country or U.S. possession (a name, not an amount)" },
                { "BOX8", 15, false, A, "Box 8, Cash liquidation distributions" },
                { "BOX9", 15, false, A, "Box 9, Noncash liquidation distributions" },
                { "BOX10", 15, false, A, "Box 10, Exempt-interest dividends" },
                { "BOX11", 15, false, A, "Box 11, Specified private activity bond interest dividends" },
                { "BOX12_1", 2, false, T, "Box 12, State, first state line" },
                { "BOX13_1", stateIdLength, false, T, "Box 13, State ID no., first state line" },
                { "BOX14_1", 15, false, A, "Box 14, State tax withheld, first state line" },
                { "BOX12_2", 2, false, T, "Box 12, second state line" },
                { "BOX13_2", stateIdLength, false, T, "Box 13, second state line" },
                { "BOX14_2", 15, false, A, "Box 14, second state line" },
            } },
        .appendFormColumns = { { "TIN_2", "TIN_2" }, { "BOX1A", "ORD_DIV" }, { "BOX1B", "QUA_DIV" },
            { "BOX2A", "CAP_GAIN" }, { "BOX2B", "UNS_12GN" }, { "BOX2C", "SECT_12GN" }, { "BOX2D", "GAIN_28RT" },
            { "BOX3", "NONTX_DST" }, { "BOX4", "FEDTX_WH" }, { "BOX5", "EXPENSES" }, { "BOX6", "FORG_TXPD" },
            { "BOX7", "FORUS_POS" }, { "BOX8", "CASH" }, { "BOX9", "NONCASH" }, { "BOX10", "EXEMPT_INT" },
            { "BOX11", "BOND_INT" }, { "BOX12_1", "STATE" }, { "BOX13_1", "STATEID" }, { "BOX14_1", "STATETAX" },
            { "BOX12_2", "STATE2" }, { "BOX13_2", "STATEID2" }, { "BOX14_2", "STATETAX2" } },
        .exportGroup = { "1099DIV", "1099-DIV",
            exportColumns({ { "RTIN2", 5 }, { "RBOX1A", 16 }, { "RBOX1B", 16 }, { "RBOX2A", 16 },
                { "RBOX2B", 16 }, { "RBOX2C", 16 }, { "RBOX2D", 16 }, { "RBOX3", 16 }, { "RBOX4", 16 },
                { "RBOX5", 16 }, { "RBOX6", 16 }, { "RBOX7", 20 }, { "RBOX8", 16 }, { "RBOX9", 16 },
                { "RBOX10", 16 }, { "RBOX11", 16 }, { "RBOX12", 2 }, { "RBOX13", 20 }, { "RBOX14", 16 } }) },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, { u"FEDTX_WH"_s },
            { u"ORD_DIV"_s, u"CAP_GAIN"_s, u"NONTX_DST"_s, u"CASH"_s, u"NONCASH"_s, u"EXEMPT_INT"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099DIV"_s, .sortedLeftExtent = 400 },
    };
}

} // namespace vexa::forms::catalog
