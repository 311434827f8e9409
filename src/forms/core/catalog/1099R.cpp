/*
 * Describes form 1099-R as one large value: its screen boxes, columns, import and export tables,
 * tab order, messages and print settings. form1099R builds that value afresh at each call and
 * takes the boxes from boxes1099R, which places them and has addLine append the state and local
 * lines. The tables refer to one another by plain strings that the compiler can't check. A box's
 * column name must therefore reappear letter for letter in the import, export and state tables,
 * and its control name in the tab order.
 */
#include "forms/core/StateIdLength.h"
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// Short names keep the rows of the box table readable. The flags are joined with |, as in R | F |
// P for the gross distribution.
constexpr unsigned R = CountsForAmount;
// Gross distribution is the one box given this flag here. The rule that goes with it is set apart,
// as finishedTest in form1099R.
constexpr unsigned F = InFinishedTest;
// Each money box of the form carries this, the state and local ones included. The marks, codes,
// percentages and the Roth year built here go without it.
constexpr unsigned P = InPrintTotals;

// A money box on the narrow grid with its caption above. The state and local amounts don't come
// through here: addLine calls amountField itself, because lineBox decides there whether a caption
// appears and where.
Box amount(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    unsigned flags, BoxLayout at)
{
    return narrowCaptionAbove(amountField(column, control, label, caption, flags, at));
}

// A mark with its caption beside it.
Box mark(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    BoxKind kind, BoxLayout at, int captionWidth)
{
    // Length 1 and both flags are fixed for each mark made here, so a caller chooses only between
    // kinds such as Mark and ExclusiveMark.
    Box b = formBox(column, control, label, caption, kind, 1, at, BackspaceClears | NoSelectAllOnEntry);
    // Layouts are left, top, width, height. The caption starts 345 to the right, which leaves a
    // gap of 60 after a mark 285 wide, and it reaches 15 beyond the mark at top and bottom so that
    // the two stay centred. The mark at 10440, 575 gets its caption at 10785, 560, ending at 875
    // where the mark ends at 860.
    b.captionAt = { at.left + 345, at.top - 15, captionWidth, 315 };
    return b;
}

// The first line of the state and local block carries the captions; the second line has none.
const int stateTop = stateLineTop(0);
// The argument picks the block, not a line inside it: 0 is the state block and 1 the local block.
// The two lines within a block are spaced by addLine.
const int localTop = stateLineTop(1);

// Settles the caption of a finished state or local box. It works on its own copy and returns it,
// so the caller must use the result. The caption comes in again as a raw pointer only to be tested
// for being empty, and it must not be null.
Box lineBox(Box b, int line, const char16_t* caption)
{
    if (line == 1 && *caption)
        b.captionAt = { b.layout.left, b.layout.top - 300,
            b.kind == BoxKind::StateCode ? 2040 : b.layout.width + 300, 285 };
    else
        b.label.clear(), b.caption.clear();
    return b;
}

// One line of the state block (boxes 12 to 14), or with `local` of the local block (15 to 17).
void addLine(std::vector<Box>& boxes, int line, bool local)
{
    // The line counts from 1 and becomes the ending of column and control names, as in TXT10_1 and
    // txt10_1. The numbers inside the names run two behind the printed box numbers: TXT10_ is box
    // 12, TXT12_ box 14, TXT13_ box 15, TXT14_ box 16 and TXT15_ box 17.
    const QString n = QString::number(line);
    const int top = (local ? localTop : stateTop) + (line - 1) * 320;
    const auto s = [&](const char16_t* stem) { return QString::fromUtf16(stem) + n; };
    // Takes the names as QString because they are put together at run time, while amountField
    // wants pointers to fixed text.
    const auto amountAt = [&](const QString& column, const QString& control, const char16_t* label,
                              const char16_t* caption, unsigned flags, BoxLayout at) {
        // The names start empty and are filled in below. Without those two assignments the box
        // would belong to no column and no control.
        Box b = amountField(u"", u"", label, caption, flags, at);
        b.column = column;
        b.control = control;
        return lineBox(b, line, caption);
    };
    // Does for text boxes what amountAt does for amounts, but with the flags last, in formBox's
    // order. In amountAt they come before the layout.
    const auto textAt = [&](const QString& column, const QString& control, const char16_t* label,
                            const char16_t* caption, BoxKind kind, int length, BoxLayout at, unsigned flags) {
        Box b = formBox(u"", u"", label, caption, kind, length, at, flags);
        b.column = column;
        b.control = control;
        return lineBox(b, line, caption);
    };
    // One call adds one line of one block: four boxes for state, three for local. They are pushed
    // from left to right.
    if (!local) {
        // State tax withheld has P alone, while the distribution at the end of the line has R as
        // well. The local line follows the same pattern.
        boxes.push_back(
            amountAt(s(u"TXT10_"), s(u"txt10_"), u"12", u"State tax withheld", P, { 5400, top, 1600, 285 }));
        // Holds the two-letter code only. Its caption names both this box and the next one.
        boxes.push_back(textAt(s(u"TXTSTATE_"), s(u"txtState_"), u"13", u"State/Payer's state no.",
            BoxKind::StateCode, 2, { 7140, top, 420, 285 }, 0));
        // Label and caption are empty because the state code's caption stretches over this box.
        // The length is the shared stateIdLength, which the import columns STATE_ID1 and STATE_ID2
        // also use, so screen and import accept the same number of characters.
        boxes.push_back(textAt(s(u"TXTSTATELN_"), s(u"txtStateLn_"), u"", u"", BoxKind::StateId,
            stateIdLength, { 7620, top, 1560, 285 }, 0));
        boxes.push_back(amountAt(
            s(u"TXT12_"), s(u"txt12_"), u"14", u"State distribution", R | P, { 9480, top, 1600, 285 }));
        // Without this return a state line would go on to append the local boxes too, and the
        // later local call would add them a second time.
        return;
    }
    // The local boxes start at the same left edges as the state boxes above, 5400, 7140 and 9480.
    // The locality's 2040 fills the width that code and number share there.
    boxes.push_back(
        amountAt(s(u"TXT13_"), s(u"txt13_"), u"15", u"Local tax withheld", P, { 5400, top, 1600, 285 }));
    // The locality's name as long as the e-file's field.
    boxes.push_back(textAt(s(u"TXT14_"), s(u"txt14_"), u"16", u"Name of locality", BoxKind::Text, 20,
        { 7140, top, 2040, 285 }, ApostropheOnSave));
    boxes.push_back(
        amountAt(s(u"TXT15_"), s(u"txt15_"), u"17", u"Local distribution", R | P, { 9480, top, 1600, 285 }));
}

// Boxes that need more than their builder's arguments are prepared first as locals, and then the
// list is put together. The loop near the end adds 14 boxes, two state lines of four and two local
// lines of three. The order here is not the one in tabOrder, which puts boxes 10 and 11 after the
// local lines.
std::vector<Box> boxes1099R()
{
    // Carries R although it holds a code and no money; the message of amountRule names box 7 as
    // required along with box 1.
    Box code = narrowCaptionAbove(formBox(
        u"TXT7", u"txt7", u"7", u"Distribution code(s)", BoxKind::UpperText, 2, narrowCell(1, 2, 480), R));
    // Set after narrowCaptionAbove so that this width is the one that stays. The field is only 480
    // wide, too narrow a measure for its caption.
    code.captionAt.width = 1100;
    // Despite the control's name this is a four-character year and not a full date. Import column
    // BOX11 and export column RBOX11 are four wide to match.
    Box roth = narrowCaptionAbove(formBox(u"Year_Roth", u"txtDate", u"11",
        u"1st year of desig. Roth contrib.", BoxKind::Year, 4, narrowCell(0, 4, 720)));
    roth.fault = u"Invalid year. Please select correct year."_s;
    // Three characters leave room for 100. The percentage next to box 8 has two, so 99 is the most
    // it can show, and the import columns BOX9A and BOX8_PERCENT have the same lengths.
    Box share = narrowCaptionAbove(formBox(u"TXT9aPERCENT", u"txt9aPercent", u"9a",
        u"Your percentage of total distribution", BoxKind::Percentage, 3, narrowCell(0, 3, 600)));
    share.onLeave = BoxLeave::FormatWholeNumber;
    // A real, visible box 10 in spite of its name: import column BOX10 and export column RBOX10
    // both map to BLANK2. The hidden box is BLANK1, so the two must not be mixed up.
    Box blank2 = amount(
        u"BLANK2", u"txtBlank2", u"10", u"Amount allocable to IRR within 5 years", P, narrowCell(2, 3));
    // Replaces the length that amountField gave the box. No other amount of this form has its
    // length changed here.
    blank2.maxLength = 20;
    // Narrowed to 1500 to make room in the same cell for the percentage, which starts 1620 from
    // the cell's left edge and so leaves a gap of 120.
    Box other = amount(u"TXT8", u"txt8", u"8", u"Other", P, narrowCell(2, 2, 1500));
    // Both marks of box 2b have fixed positions off the grid, one 400 below the other. The label
    // 2b belongs to this first one, and the second has none.
    Box notDetermined = mark(u"TXT2b_1", u"txt2b_1", u"2b", u"Taxable amount not determined",
        BoxKind::ExclusiveMark, { 10440, 575, 285, 285 }, 2040);
    Box total = mark(u"TXT2b_2", u"txt2b_2", u"", u"Total distribution", BoxKind::ExclusiveMark,
        { 10440, 975, 285, 285 }, 2040);
    // The shared group name ties the two exclusive marks together, so both need the same text.
    // Import has its own rule for a row with both marks, in appendRules.
    notDetermined.group = total.group = u"2b"_s;
    // The list copies the locals, so any change to code, roth, share, blank2, other or the two
    // marks has to be made above this point. A later one would have no effect on the form.
    std::vector<Box> boxes {
        voidMark(),
        correctedMark(),
        accountNumber(),
        amount(u"TXTGROSSDIST", u"txtGrossDist", u"1", u"Gross distribution", R | F | P, narrowCell(0, 0)),
        amount(u"TXT2a", u"txt2a", u"2a", u"Taxable amount", P, narrowCell(1, 0)),
        notDetermined,
        total,
        amount(u"TXT3", u"txt3", u"3", u"Capital gain (included in box 2a)", P, narrowCell(0, 1)),
        amount(u"TXTFEDTAX", u"txtFedTax", u"4", u"Federal income tax withheld", P, narrowCell(1, 1)),
        amount(u"TXT5", u"txt5", u"5", u"Employee contrib./Designated Roth contrib. or insurance premiums",
            R | P, narrowCell(2, 1)),
        amount(u"TXT6", u"txt6", u"6", u"Net unrealized appreciation in employer's securities", R | P,
            narrowCell(0, 2)),
        code,
        mark(u"TXTIRA", u"txtIRA", u"", u"IRA/ SEP/ SIMPLE", BoxKind::Mark,
            { narrowCell(1, 2).left + 720, narrowCell(1, 2).top, 285, 285 }, 1400),
        other,
        formBox(u"TXT8PERCENT", u"txt8Percent", u"", u"", BoxKind::Percentage, 2,
            { narrowCell(2, 2).left + 1620, narrowCell(2, 2).top, 420, 285 }),
        share,
        amount(u"TXT9b", u"txt9b", u"9b", u"Total employee contributions", P, narrowCell(1, 3)),
        blank2,
        roth,
    };
    // Tab runs down the state block, then down the local block.
    for (const bool local : { false, true })
        for (const int line : { 1, 2 })
            addLine(boxes, line, local);
    // Needs no position, label or caption because it is hidden, and its control is left out of
    // tabOrder. It still has to be in the list, as the import writes to this column.
    boxes.push_back(formBox(u"BLANK1", u"txtBlank1", u"", u"", BoxKind::Hidden, 20, {}, ApostropheOnSave));
    return boxes;
}

} // namespace

// The fields are designated initializers, which C++ accepts only in the order of their
// declaration, so a new one can't be put just anywhere. A new box usually touches boxes1099R,
// appendGroup, appendFormColumns, exportSources, exportGroup and tabOrder.
FormDescriptor form1099R()
{
    // Import goes from a staging column through appendFormColumns to a form column, and export
    // from there through exportSources to an RBOX column: BOX14_1 fills TXT12_1, which feeds
    // RBOX14. Import covers both state and local lines, export the first of each. The RBOX names
    // stand in the same order in exportSources and exportGroup. tabOrder lists control names,
    // whereas stateLines and localLines mostly name columns; there TXT12 and TXT15 are the income,
    // TXT10 and TXT13 the tax.
    return {
        .key = u"1099R"_s,
        .shownName = u"1099-R"_s,
        .menuControl = u"mnu1099R"_s,
        .windowName = u"frm1099R"_s,
        .exportable = true,
        .paperTitle = u"Distributions From Pensions, Annuities, IRAs, etc."_s,
        .paperOmb = u"OMB No. 1545-0119"_s,
        .questionName = u"1099R"_s,
        .questionTitle = u"1099-R"_s,
        .roleNoun = u"recipient"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 17,
            .importPlace = 18,
            .personListPlace = 20,
            .instructions = { .option = u"opt1099R"_s, .caption = u"1099-R and 5498"_s, .file = u"i1099r.pdf"_s, .place = 15 },
            .printCopies = { .preprinted = { u"a"_s, u"b"_s, u"c"_s, u"1"_s, u"2"_s }, .laser = { u"b"_s, u"c"_s, u"d"_s, u"1"_s, u"2"_s }, .onCopyAForm = { u"d"_s }, .secondForm = true },
            .printOption = { .option = u"opt99R"_s, .caption = u"1099 R"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 19, .ssnQuestion = true, .layout = FormListing::PrintOption::LayoutStart::TwoUpPreset, .copyD = FormListing::PrintOption::CopyD::On, .twoUpSheet = true, .hidesSecondForm = true, .outsourceCopyB = true, .alignsSecondForm = true },
            .efileCaption = u"1099-R"_s,
            .box1096 = { .control = u"txt1099R"_s, .caption = u"1099-R 98"_s, .place = 21 },
            .printSheetStem = u"1099r"_s,
        },
        .exportSources = { .columns = exportSources(
                usualExportParty(u"R_ADDR1"_s),
                exportBoxes({ { u"RBOX1", u"TXTGROSSDIST" }, { u"RBOX2A", u"TXT2a" }, { u"RBOX2B1", u"TXT2b_1" }, { u"RBOX2B2", u"TXT2b_2" },
                    { u"RBOX3", u"TXT3" }, { u"RBOX4", u"TXTFEDTAX" }, { u"RBOX5", u"TXT5" }, { u"RBOX6", u"TXT6" },
                    { u"RBOX7A", u"TXT7" }, { u"RBOX7B", u"TXTIRA" }, { u"RBOX8A", u"TXT8" }, { u"RBOX8B", u"TXT8PERCENT" },
                    { u"RBOX9A", u"TXT9aPERCENT" }, { u"RBOX9B", u"TXT9b" }, { u"RBOX10", u"BLANK2" }, { u"RBOX11", u"Year_Roth" },
                    { u"RBOX12", u"TXT10_1" }, { u"RBOX13A", u"TXTSTATE_1" }, { u"RBOX13B", u"TXTSTATELN_1" }, { u"RBOX14", u"TXT12_1" },
                    { u"RBOX15", u"TXT13_1" }, { u"RBOX16", u"TXT14_1" }, { u"RBOX17", u"TXT15_1" } })),
            .marks = { u"RBOX2B1"_s, u"RBOX2B2"_s, u"RBOX7B"_s } },
        .table = u"1099R"_s,
        .switchColumn = u"1099R"_s,
        .printTable = u"Print99R"_s,
        .printSuffix = u"99R"_s,
        .print = { .fillers = PrintGroup::Fillers::TwoUp },
        .stagingTable = u"y131099R"_s,
        .stagingSheet = u"y131099R"_s,
        .exportTable = u"Export_1099R"_s,
        .controlIdTaxForm = u"1099R"_s,
        .alignmentName = u"1099R"_s,
        .party = {
            .payerPrefix = u"P_"_s,
            .payer = {
                .federalId = u"FEDERALID"_s,
                .phone = u"P_Phone"_s,
                .name = u"P_Name"_s,
                .name2 = u"P_Name2"_s,
                .address1 = u"P_AddrLn1"_s,
                .address2 = u"P_AddrLn2"_s,
                .cityLine = u"P_CSZ"_s,
            },
            .recipientPrefix = u"R_"_s,
            .tinColumn = u"R_SSN"_s,
            .firstName = u"R_FNAME"_s,
            .lastName = u"R_LNAME"_s,
            .middleName = u"R_MNAME"_s,
            .suffix = u"R_SUFFIX"_s,
            .name2 = u"R_NAME2"_s,
            .address = { u"R_ADDR1"_s },
            .cityLine = u"R_CSZ"_s,
            .account = u"ACCT_NO"_s,
            .finished = u"FINISHED"_s,
            .voidMark = u"VOID"_s,
            .printFullName = u"R_FULLNAME"_s,
        },
        .stateLines = {
            { .state = u"TXTSTATE_1"_s, .stateId = u"TXTSTATELN_1"_s, .stateIdB = u"TXTSTATELN_1B"_s,
                .takesPayerStateId = true, .tax = u"TXT10_1"_s, .income = u"TXT12_1"_s,
                .stateControl = u"txtState_1"_s, .stateIdControl = u"txtStateLn_1"_s,
                .recordsPayerStateId = true },
            { .state = u"TXTSTATE_2"_s, .stateId = u"TXTSTATELN_2"_s, .stateIdB = u"TXTSTATELN_2B"_s,
                .takesPayerStateId = true, .tax = u"TXT10_2"_s, .income = u"TXT12_2"_s,
                .stateControl = u"txtState_2"_s, .stateIdControl = u"txtStateLn_2"_s,
                .recordsPayerStateId = true },
        },
        .localLines = { { .locality = u"TXT14_1"_s, .income = u"TXT15_1"_s, .tax = u"TXT13_1"_s },
            { .locality = u"TXT14_2"_s, .income = u"TXT15_2"_s, .tax = u"TXT13_2"_s } },
        .statePairMessage = u"For Box 13 both State Code and ID must be entered."_s,
        .statePairFocusesState = true,
        .boxes = boxes1099R(),
        // The paper's order: the account number after the city line, the state and local lines row by
        // row, boxes 10 and 11 last; VOID is reached by a click only.
        .tabOrder = { u"txtCorrected"_s, u"txt_EE_SSN"_s, u"txt_EE_FName"_s, u"txtMI"_s, u"txt_EE_LName"_s,
            u"txtSuffix"_s, u"txtName2"_s, u"txt_EE_Address"_s, u"txt_EE_CSZ"_s, u"txtAcct"_s,
            u"txtGrossDist"_s, u"txt2a"_s, u"txt2b_1"_s, u"txt2b_2"_s, u"txt3"_s, u"txtFedTax"_s, u"txt5"_s,
            u"txt6"_s, u"txt7"_s, u"txtIRA"_s, u"txt8"_s, u"txt8Percent"_s, u"txt9aPercent"_s, u"txt9b"_s,
            u"txt10_1"_s, u"txtState_1"_s, u"txtStateLn_1"_s, u"txt12_1"_s, u"txt10_2"_s, u"txtState_2"_s,
            u"txtStateLn_2"_s, u"txt12_2"_s, u"txt13_1"_s, u"txt14_1"_s, u"txt15_1"_s, u"txt13_2"_s,
            u"txt14_2"_s, u"txt15_2"_s, u"txtBlank2"_s, u"txtDate"_s },
        .multiplicity = { .chooserAmountColumn = u"TXTGROSSDIST"_s, .chooserPadding = 5,
            .countLabel = u" This recipient has:  "_s },
        .finishedTest = { .rule = FinishedTest::AnyNotEmpty, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter at least one amount.\r\n - Gross Distribution box 1 is "
                                   "required.\r\n - Distribution Code box 7 is required.\r\n"_s },
        .nameAndTin = payeeNameRequired(),
        .appendGroup = { "1099R", "1099R", "y131099R", true,
            {
                { "FIRSTNAME", 50, true, T, "Recipient's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN, "Recipient's identification number" },
                { "ADDR_LN1", 40, true, T, "Street address, first line" },
                { "ADDR_LN2", 40, true, T, "Street address, second line" },
                { "CITY", 40, true, T, "City or town" },
                { "STATE", 2, false, U, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Province of a foreign address" },
                { "POSTALCODE", 15, false, T, "Postal code of a foreign address" },
                { "COUNTRYCODE", 2, false, T, "Country code of a foreign address" },
                { "PHONE", 15, false, T, "Telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 15, false, A, "Box 1, gross distribution" },
                { "BOX2A", 15, false, A, "Box 2a, taxable amount" },
                { "BOX2B_NOT_DETERMINED", 1, false, M, "Box 2b mark, taxable amount not determined" },
                { "BOX2B_TOTAL_DISTRIBUTION", 1, false, M, "Box 2b mark, total distribution" },
                { "BOX3", 15, false, A, "Box 3, capital gain (included in box 2a)" },
                { "BOX4", 15, false, A, "Box 4, federal income tax withheld" },
                { "BOX5", 15, false, A,
                "Box 5, employee contributions / designated Roth contributions or insurance premiums" },
                { "BOX6", 15, false, A, "Box 6, net unrealized appreciation in employer's securities" },
                { "BOX7_DIST_CODE", 2, false, T, "Box 7, distribution code(s)" },
                { "BOX7_IRA_SEP_SIMPLE", 1, false, M, "Box 7 mark, IRA / SEP / SIMPLE" },
                { "BOX8", 15, false, A, "Box 8, other (the amount)" },
                { "BOX8_PERCENT", 2, false, T, "Box 8, its percentage" },
                { "BOX9A", 3, false, T, "Box 9a, your percentage of total distribution" },
                { "BOX9B", 15, false, A, "Box 9b, total employee contributions" },
                { "BOX10", 15, false, A, "Box 10, amount allocable to IRR within 5 years" },
                { "BOX11", 4, false, T, "Box 11, first year of designated Roth contributions" },
                { "BOX12_1", 15, false, A, "Box 12, state tax withheld, first state line" },
                { "BOX12_2", 15, false, A, "Box 12, state tax withheld, second state line" },
                { "STATE1", 2, false, U, "Box 13, state code, first line" },
                { "STATE_ID1", stateIdLength, false, T, "Box 13, payer's state number, first line" },
                { "STATE2", 2, false, U, "Box 13, state code, second line" },
                { "STATE_ID2", stateIdLength, false, T, "Box 13, payer's state number, second line" },
                { "BOX14_1", 15, false, A, "Box 14, state distribution, first line" },
                { "BOX14_2", 15, false, A, "Box 14, state distribution, second line" },
                { "BOX15_1", 15, false, A, "Box 15, local tax withheld, first line" },
                { "BOX15_2", 15, false, A, "Box 15, local tax withheld, second line" },
                { "BOX16_1", 20, true, T, "Box 16, name of locality, first line" },
                { "BOX16_2", 20, true, T, "Box 16, name of locality, second line" },
                { "BOX17_1", 15, false, A, "Box 17, local distribution, first line" },
                { "BOX17_2", 15, false, A, "Box 17, local distribution, second line" },
            } },
        .appendFormColumns = { { "BOX1", "TXTGROSSDIST" }, { "BOX2A", "TXT2a" },
            { "BOX2B_NOT_DETERMINED", "TXT2b_1" }, { "BOX2B_TOTAL_DISTRIBUTION", "TXT2b_2" }, { "BOX3", "TXT3" },
            { "BOX4", "TXTFEDTAX" }, { "BOX5", "TXT5" }, { "BOX6", "TXT6" }, { "BOX7_DIST_CODE", "TXT7" },
            { "BOX7_IRA_SEP_SIMPLE", "TXTIRA" }, { "BOX8", "TXT8" }, { "BOX8_PERCENT", "TXT8PERCENT" },
            { "BOX9A", "TXT9aPERCENT" }, { "BOX9B", "TXT9b" }, { "BOX10", "BLANK2" }, { "BOX11", "Year_Roth" },
            { "BOX12_1", "TXT10_1" }, { "BOX12_2", "TXT10_2" }, { "STATE1", "TXTSTATE_1" },
            { "STATE_ID1", "TXTSTATELN_1" }, { "STATE2", "TXTSTATE_2" }, { "STATE_ID2", "TXTSTATELN_2" },
            { "BOX14_1", "TXT12_1" }, { "BOX14_2", "TXT12_2" }, { "BOX15_1", "TXT13_1" }, { "BOX15_2", "TXT13_2" },
            { "BOX16_1", "TXT14_1" }, { "BOX16_2", "TXT14_2" }, { "BOX17_1", "TXT15_1" },
            { "BOX17_2", "TXT15_2" } },
        // "Not determined" is the first mark of box 2b: a row with both keeps it.
        // An imported form carries a single blank in the box the screen keeps hidden.
        .appendRules = { .exclusiveMarks = { { "BOX2B_NOT_DETERMINED", "BOX2B_TOTAL_DISTRIBUTION" } },
            .fixedValues = { { "BLANK1", u" "_s } } },
        .exportGroup = { "1099R", "1099-R",
            exportColumns({
                { "RBOX1", 16 }, { "RBOX2A", 16 }, { "RBOX2B1", 5 }, { "RBOX2B2", 5 }, { "RBOX3", 16 },
                { "RBOX4", 16 }, { "RBOX5", 16 }, { "RBOX6", 16 }, { "RBOX7A", 2 }, { "RBOX7B", 5 },
                { "RBOX8A", 16 }, { "RBOX8B", 3 }, { "RBOX9A", 3 }, { "RBOX9B", 16 }, { "RBOX10", 16 },
                { "RBOX11", 4 }, { "RBOX12", 16 }, { "RBOX13A", 2 }, { "RBOX13B", 20 }, { "RBOX14", 16 },
                { "RBOX15", 16 }, { "RBOX16", 20 }, { "RBOX17", 16 }
            }) },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, { u"TXTFEDTAX"_s }, { u"TXTGROSSDIST"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .leftSeparator = u" :  "_s, .accountForm = u"1099R"_s, .sortedLeftExtent = 400 },
    };
}

} // namespace vexa::forms::catalog
