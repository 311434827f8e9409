/*
 * Builds the descriptor of the 1099-OID form, which has two state lines and a description of two
 * lines besides its grid of amounts. form1099OID() assembles it and calls boxes1099OID() for the
 * boxes; lineBox() places most of those below the grid. Column and control names tie the parts
 * together: the state lines, the append mapping, the 1096 group and the restored columns repeat
 * names from the box list and have to change with it. The state ID length comes from one shared
 * constant, so the screen and the sheet keep the same limit.
 */
#include "forms/core/StateIdLength.h"
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// Boxes 1, 2 and 8 carry this flag together with the next one. The same three are named in the
// amount rule's message and summed as ORIGINAL_ISSUE, OTHER_INTEREST and DISCOUNT in group1096, so
// a change to one of these places calls for the other two.
constexpr unsigned R = CountsForAmount;
constexpr unsigned F = InFinishedTest;
// Carried by every amount box of this form, the two state tax boxes included; those get it inside
// lineBox() and not from the caller.
constexpr unsigned P = InPrintTotals;

// A box of the lines below the grid (description, state lines), its caption one line above it.
Box lineBox(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    BoxKind kind, int maxLength, BoxLayout at, unsigned flags = 0)
{
    // An amount goes through amountBox() with P fixed, so maxLength and flags have no effect for
    // that kind: the 15 given for STATETAX is not passed on, and a flag added to that call would
    // be dropped. Other kinds hand both through to formBox().
    Box b = kind == BoxKind::Amount ? amountBox(column, control, label, caption, P, at)
                                    : formBox(column, control, label, caption, kind, maxLength, at, flags);
    // The caption must be a real string, since its first character is read; pass an empty one, not
    // null, for a box without a caption, and it gets an empty layout. Otherwise the caption is 300
    // high and ends 15 above the box. For the first state box, at top 5400 and 480 wide, it starts
    // at 5085 and is 570 wide, so it ends at 5970, before the state ID box at 6120.
    b.captionAt = caption[0] ? BoxLayout { at.left, at.top - 315, at.width + 90, 300 } : BoxLayout {};
    return b;
}

// The numbers printed on the form stand on the first line of a pair: DESC2, STATE2, STATEID2 and
// STATETAX2 repeat boxes 7, 10, 11 and 12 and so have empty labels.
std::vector<Box> boxes1099OID()
{
    // Row 3 is the first row below the six grid boxes, which fill rows 0 to 2 in two columns. The
    // description and box 8 are measured from here and move with the grid.
    const int desc = gridCell(0, 3).top;
    // The second description line ends at desc + 330 + 285 = desc + 615, which leaves 645 for the
    // caption of box 8.
    const int row8 = desc + 1260; // below both description lines and box 8's caption of two lines
    // A fixed height that does not follow the grid. The captions of this line start at 5400 - 315
    // = 5085, so boxes 8 and 9, 285 high, stay above them as long as desc is at most 3540. Check
    // this when the grid or the description lines move.
    const int line1 = 5400;
    // The first line ends at 5685 and this one starts at 5730, a gap of 45. There is no room for
    // captions between them: one placed by lineBox() would start at 5415, inside the first line,
    // which is why the second line passes empty captions.
    const int line2 = line1 + 330;
    return {
        voidMark(),
        correctedMark(),
        accountNumber(),
        formBox(u"TIN_2", u"txtTIN", u"", u"2nd TIN not.", BoxKind::Mark, 1, { 3240, 5460, 285, 285 }),
        amountBox(u"ORIGINAL_ISSUE", u"txtOriginal", u"1", u"Original issue discount for 2013", R | F | P,
            gridCell(0, 0)),
        amountBox(
            u"OTHER_INTEREST", u"txtOther", u"2", u"Other periodic interest", R | F | P, gridCell(1, 0)),
        amountBox(u"PENALTY", u"txtPenalty", u"3", u"Early withdrawal penalty", P, gridCell(0, 1)),
        amountBox(u"FEDTAX", u"txtFedTax", u"4", u"Federal income tax withheld", P, gridCell(1, 1)),
        amountBox(u"FOREIGN", u"txtForeign", u"5", u"Foreign tax paid", P, gridCell(0, 2)),
        // Box 6 takes what the e-file takes; the description lines hold what their printed lines show
        // whole.
        captionAbove(formBox(u"POSSESSION", u"txtPossession", u"6", u"Foreign country or U.S. possession",
            BoxKind::UpperText, 20, gridCell(1, 2), ApostropheOnSave)),
        lineBox(u"DESC1", u"txtDesc1", u"7", u"Description", BoxKind::Text, 33, { 5400, desc, 6600, 285 },
            ApostropheOnSave),
        formBox(u"DESC2", u"txtDesc2", u"", u"", BoxKind::Text, 33, { 5400, desc + 330, 6600, 285 },
            ApostropheOnSave),
        amountBox(u"DISCOUNT", u"txtDiscount", u"8", u"Original issue discount on U.S. Treasury obligations",
            R | F | P, { 5400, row8, 3000, 285 }),
        amountBox(u"EXPENSES", u"txtExpenses", u"9", u"Investment expenses", P, { 9000, row8, 3000, 285 }),
        lineBox(u"STATE", u"txtState", u"10", u"State", BoxKind::StateCode, 2, { 5400, line1, 480, 285 }),
        lineBox(u"STATEID", u"txtStateID", u"11", u"State identification no.", BoxKind::StateId,
            stateIdLength, { 6120, line1, 2400, 285 }),
        lineBox(u"STATETAX", u"txtStateTax", u"12", u"State tax withheld", BoxKind::Amount, 15,
            { 8880, line1, 1800, 285 }),
        lineBox(u"STATE2", u"txtState2", u"", u"", BoxKind::StateCode, 2, { 5400, line2, 480, 285 }),
        lineBox(u"STATEID2", u"txtStateID2", u"", u"", BoxKind::StateId, stateIdLength,
            { 6120, line2, 2400, 285 }),
        lineBox(u"STATETAX2", u"txtStateTax2", u"", u"", BoxKind::Amount, 15, { 8880, line2, 1800, 285 }),
    };
}

} // namespace

// The name STATE means two things here. In the sheet it is the state of the recipient's address;
// in the form's table it is box 10 of the first state line, which the sheet calls BOX10_1.
// appendFormColumns therefore has no pair for the sheet's STATE, and mapping it to the column of
// the same name would put an address into a state line. In the sheet's names for boxes 10 to 12
// the suffix is the line: BOX12_2 goes to STATETAX2.
FormDescriptor form1099OID()
{
    // TIN_2 is named in the box list, as the third argument of commonParty() and in the append
    // mapping. Each entry of stateLines gives columns and also the controls of the matching boxes,
    // so renaming a control such as txtStateID2 means changing it here too. The instructions file
    // bears the name of 1099-INT because the IRS covers both forms in one booklet.
    return {
        .key = u"1099OID"_s,
        .shownName = u"1099-OID"_s,
        .menuControl = u"mnu1099OID"_s,
        .windowName = u"frm1099OID"_s,
        .screenTakesListHeight = true,
        .paperTitle = u"Original Issue Discount"_s,
        .paperOmb = u"OMB No. 1545-0117"_s,
        .questionName = u"1099OID"_s,
        .questionTitle = u"1099-OID"_s,
        .roleNoun = u"recipient"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 14,
            .importPlace = 15,
            .personListPlace = 17,
            .instructions = { .option = u"opt1099OID"_s, .caption = u"1099-OID"_s, .file = u"i1099int.pdf"_s, .place = 12 },
            .printSheet = u"1099oid.pdf"_s,
            .printCopies = { .secondForm = true },
            .printOption = { .option = u"opt99OID"_s, .caption = u"1099 OID"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 16, .ssnQuestion = true, .layout = FormListing::PrintOption::LayoutStart::TwoUpPreset, .copyD = FormListing::PrintOption::CopyD::OnWith1096, .hidesSecondForm = true },
            .box1096 = { .control = u"txt1099OID"_s, .caption = u"1099-OID 96"_s, .place = 18 },
        },
        .table = u"1099OID"_s,
        .switchColumn = u"1099OID"_s,
        .printTable = u"Print99OID"_s,
        .printSuffix = u"99OID"_s,
        .print = { .fillers = PrintGroup::Fillers::TwoUp },
        .stagingTable = u"y131099OID"_s,
        .stagingSheet = u"y131099OID"_s,
        .controlIdTaxForm = u"1099OID"_s,
        .alignmentName = u"1099OID"_s,
        .party = commonParty(u"P_"_s, u"R_"_s, u"TIN_2"_s),
        .stateLines = {
            { .state = u"STATE"_s, .stateId = u"STATEID"_s, .tax = u"STATETAX"_s, .stateControl = u"txtState"_s,
                .stateIdControl = u"txtStateID"_s, .lookupKeepsNumber = true },
            { .state = u"STATE2"_s, .stateId = u"STATEID2"_s, .tax = u"STATETAX2"_s,
                .stateControl = u"txtState2"_s, .stateIdControl = u"txtStateID2"_s, .lookupKeepsNumber = true },
        },
        .statePairRequired = false,
        .boxes = boxes1099OID(),
        .multiplicity = { .chooserAmountColumn = u"ORIGINAL_ISSUE"_s,
            .chooserPadding = 5,
            .countLabel = u" This recipient has:  "_s },
        .finishedTest = { .rule = FinishedTest::AboveZero, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter at least one amount in Box 1, 2 and 8."_s },
        .nameAndTin = payeeNameRequired(),
        .appendGroup = { "1099OID", "1099OID", "y131099OID", true,
            {
                { "FIRSTNAME", 50, true, T, "Recipient's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Recipient's last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN, "Recipient's TIN: ###-##-#### for an SSN, ##-####### for an EIN" },
                { "ADDR_LN1", 40, true, T, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Province or region of a foreign address" },
                { "POSTALCODE", 15, false, T, "Postal code of a foreign address" },
                { "COUNTRYCODE", 2, false, T, "Country code of a foreign address" },
                { "PHONE", 15, false, T, "Recipient's telephone" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "TIN_2", 1, false, M, "Second TIN notice mark" },
                { "BOX1", 15, false, A, "Box 1, original issue discount for 2013" },
                { "BOX2", 15, false, A, "Box 2, other periodic interest" },
                { "BOX3", 15, false, A, "Box 3, early withdrawal penalty" },
                { "BOX4", 15, false, A, "Box 4, federal income tax withheld" },
                { "BOX5", 15, false, A, "Box 5, foreign tax paid" },
                { "BOX6", 20, true, T, "Box 6, foreign country or U.S. possession" },
                { "BOX7_1", 33, true, T, "Box 7, description, first line" },
                { "BOX7_2", 33, true, T, "Box 7, description, second line" },
                { "BOX8", 15, false, A, "Box 8, original issue discount on U.S. Treasury obligations" },
                { "BOX9", 15, false, A, "Box 9, investment expenses" },
                { "BOX10_1", 2, false, T, "Box 10, state, first state line" },
                { "BOX11_1", stateIdLength, false, T, "Box 11, state identification number, first state line" },
                { "BOX12_1", 15, false, A, "Box 12, state tax withheld, first state line" },
                { "BOX10_2", 2, false, T, "Box 10, state, second state line" },
                { "BOX11_2", stateIdLength, false, T, "Box 11, state identification number, second state line" },
                { "BOX12_2", 15, false, A, "Box 12, state tax withheld, second state line" },
            } },
        .appendFormColumns = { { "TIN_2", "TIN_2" }, { "BOX1", "ORIGINAL_ISSUE" }, { "BOX2", "OTHER_INTEREST" },
            { "BOX3", "PENALTY" }, { "BOX4", "FEDTAX" }, { "BOX5", "FOREIGN" }, { "BOX6", "POSSESSION" },
            { "BOX7_1", "DESC1" }, { "BOX7_2", "DESC2" }, { "BOX8", "DISCOUNT" }, { "BOX9", "EXPENSES" },
            { "BOX10_1", "STATE" }, { "BOX11_1", "STATEID" }, { "BOX12_1", "STATETAX" }, { "BOX10_2", "STATE2" },
            { "BOX11_2", "STATEID2" }, { "BOX12_2", "STATETAX2" } },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, { u"FEDTAX"_s },
            { u"ORIGINAL_ISSUE"_s, u"OTHER_INTEREST"_s, u"DISCOUNT"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099OID"_s, .sortedLeftExtent = 400 },
        .restoredColumns = { u"DESC1"_s, u"DESC2"_s },
    };
}

} // namespace vexa::forms::catalog
