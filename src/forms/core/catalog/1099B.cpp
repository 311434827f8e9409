/*
 * Describes the 1099-B form as data: the boxes on its screen, and the names, rules and column
 * lists for saving, printing, export and append. Small helpers turn grid positions into boxes with
 * their captions placed, boxes1099B() gathers those into a list, and form1099B() sets the list
 * into the descriptor it returns. Column names tie the parts together: BOX2A is a box, an export
 * source, a sheet column and an amount of the 1096 group. They are plain strings that the compiler
 * cannot compare, so a renamed column has to be changed in each place. Nothing is kept between
 * calls.
 */
#include "forms/core/StateIdLength.h"
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// Each amount() call below passes this flag, so the amount rule's message asks for at least one
// amount and names no box. The other form files define the same three short names; the unnamed
// namespace keeps them apart, though not if two of the files were compiled as one unit.
constexpr unsigned R = CountsForAmount;
// Only boxes 2a and 12 pass this one. The finished test uses AnyNotEmpty, which suits signed
// amounts: a loss of -500 in box 12 is not empty, yet it is not above zero either.
constexpr unsigned F = InFinishedTest;
constexpr unsigned P = InPrintTotals;

// Four columns of boxes right of the recipient block, each box under a caption of two lines; boxes 9
// to 12, whose captions are long, stand in a row of their own under captions of three lines.
BoxLayout cell(int column, int row, int width = 1700)
{
    // Columns start 1860 apart and a usual box is 1700 wide, which leaves 160 between neighbours:
    // cell(2, 1) has its left at 9120 and its top at 1735. Rows are 760 apart and a box is 285
    // high, so 475 is free above the next row. A caption of two lines takes 465 of that, so a
    // smaller row step would push captions into the boxes above.
    return { 5400 + column * 1860, 975 + row * 760, width, 285 };
}

// Takes the box by value and returns the changed copy, so it can wrap a formBox() call right in
// the list. The caption is placed from the box's own layout, which has to be final by then: moving
// the box later would leave its caption behind.
Box above(Box b, int lines = 2)
{
    // Each line counts 200, with 50 to spare: one line gives 250, two give 450, three give 650.
    // The contracts' row in boxes1099B() has that 650 written into its sum, so a change here has
    // to be carried there.
    const int height = lines * 200 + 50;
    // The caption ends 15 above the box. At 1800 it is wider than a usual box but stays 60 short
    // of the next column.
    b.captionAt = { b.layout.left, b.layout.top - height - 15, 1800, height };
    return b;
}

// Adds SignedAmount to the caller's flags, so no call has to name it. `lines` goes on to above()
// and has to suit the row: 3 for boxes 9 to 12, 1 for box 15 in the tighter state row.
Box amount(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    unsigned flags, BoxLayout at, int lines = 2)
{
    return above(amountField(column, control, label, caption, flags | SignedAmount, at), lines);
}

// A mark with its caption beside it; `group` pairs it with the other mark of its box.
Box mark(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    BoxLayout at, const char16_t* group = nullptr)
{
    // With a group the mark becomes an ExclusiveMark, without one a plain Mark. Only the left and
    // top of `at` count: the mark is a square of 285, and the 1700 of a usual cell is dropped.
    Box b = formBox(column, control, label, caption, group ? BoxKind::ExclusiveMark : BoxKind::Mark, 1,
        { at.left, at.top, 285, 285 }, NoSelectAllOnEntry);
    // The caption starts 60 right of the mark (345 less 285) and reaches 60 above and below it (60
    // + 285 + 60 = 405). At a width of 1500 it ends 15 before the next column; a caller with more
    // or less room changes the width afterwards.
    b.captionAt = { at.left + 345, at.top - 60, 1500, 405 };
    // fromUtf16() is given no length and reads up to the terminating zero, so `group` has to end
    // in one, as the literals passed here do.
    if (group)
        b.group = QString::fromUtf16(group);
    return b;
}

// The place for the upper of two marks that share a cell; the lower one stays at the cell's own
// top. The row above ends 475 over that top and the raised caption starts 460 over it, so only 15
// is left to raise it further. Sharing a cell does not make marks exclusive: 6a and 6b pass no
// group.
BoxLayout upper(BoxLayout at)
{
    return { at.left, at.top - 400, at.width, at.height };
}

std::vector<Box> boxes1099B()
{
    // The description's two lines stand under the sale's boxes, the contracts' row under them.
    const int description = cell(0, 4).top;
    // Starting from the description's top at 4015, this adds 320 down to its second line, 285 for
    // that line's height, 15 for the gap and 650 for a caption of three lines, which makes 5285.
    // The captions then begin at 4620, exactly where the second line ends.
    const int contracts = description + 320 + 285 + 15 + 650;
    // This makes 5885. The contracts' boxes end at 5570 and a caption of one line begins at 5620;
    // one of two lines would begin at 5420 and cover them, so the state row passes 1 for its
    // captions.
    const int state = contracts + 600;
    // Two cells and the gap between them: 1860 + 1700 = 3560. mark() uses only the left and top of
    // this.
    const BoxLayout wide = { cell(0, 2).left, cell(0, 2).top, 3560, 285 };
    Box gross
        = mark(u"GROSS_1", u"txtGrossChk", u"", u"Reported to IRS: gross proceeds", upper(wide), u"gross");
    // Box 6b's caption wraps short of box 7's dollar sign.
    Box basisReported = mark(u"BOX6B", u"txtBox6B", u"6b", u"Basis reported to IRS", cell(1, 3));
    // The caption starts at 7605. The 1500 set by mark() would end at 9105, only 15 before box 7;
    // 1320 ends at 8925.
    basisReported.captionAt.width = 1320;
    // The group it shares with GROSS_1 makes the two a pair. exclusiveMarks in appendRules names
    // the same pair for appended rows, as it does for the two marks of box 1c, so a pairing has to
    // be changed in both places.
    Box lessGross = mark(u"GROSS_2", u"txtLessGrossChk", u"",
        u"Reported to IRS: gross proceeds less comm. and option premiums", wide, u"gross");
    // No box stands in the second column of this row, so both captions may run across it: from
    // 5745 they end at 8945, before box 3 at 9120.
    gross.captionAt.width = lessGross.captionAt.width = 3200;
    // The list holds copies, so gross, lessGross and basisReported need their captions finished
    // before this point; a later change to the variables would not reach it. The lengths of the
    // text boxes come back in appendGroup, such as 15 for CUSIP and 40 for each description line,
    // and have to be kept equal there. Box 14 shares stateIdLength with its sheet column instead.
    return {
        voidMark(),
        correctedMark(),
        accountNumber(),
        formBox(u"TIN_2", u"txtTIN2", u"", u"2nd TIN not.", BoxKind::Mark, 1, { 3240, 5460, 285, 285 }),
        above(formBox(u"CUSIP", u"txtCUSIP", u"", u"CUSIP number", BoxKind::Text, 15, cell(1, 1))),
        above(formBox(
            u"BOX1A", u"txtBox1A", u"1a", u"Date of sale or exchange", BoxKind::Date, 10, cell(0, 0))),
        above(formBox(u"BOX1B", u"txtBox1B", u"1b", u"Date of acquisition", BoxKind::Date, 10, cell(1, 0))),
        mark(u"BOX1C_SHORT", u"txtBox1cA", u"1c", u"Short-term", upper(cell(2, 0)), u"1c"),
        mark(u"BOX1C_LONG", u"txtBox1cB", u"", u"Long-term", cell(2, 0), u"1c"),
        above(formBox(
            u"BOX1D", u"txtBox1D", u"1d", u"Stock or other symbol", BoxKind::UpperText, 13, cell(3, 0))),
        above(formBox(u"BOX1E", u"txtBox1E", u"1e", u"Quantity sold", BoxKind::Quantity, 13, cell(0, 1))),
        amount(u"BOX2A", u"txtBox2A", u"2a", u"Stocks, bonds, etc.", R | F | P, cell(2, 1)),
        gross,
        lessGross,
        mark(u"BOX2B", u"txtBox2B", u"2b", u"Loss not allowed based on amount in 2a", cell(3, 1)),
        amount(u"BOX3", u"txtBox3", u"3", u"Cost or other basis", R | P, cell(2, 2)),
        amount(u"BOX4", u"txtBox4", u"4", u"Federal income tax withheld", R | P, cell(3, 2)),
        amount(u"BOX5", u"txtBox5", u"5", u"Wash sale loss disallowed", R | P, cell(0, 3)),
        mark(u"BOX6A", u"txtBox6A", u"6a", u"Noncovered security", upper(cell(1, 3))),
        basisReported,
        amount(u"BOX7", u"txtBox7", u"7", u"Bartering", R | P, cell(2, 3)),
        // Each description line holds what its printed line shows whole.
        above(formBox(u"BOX8A", u"txtBox8A", u"8", u"Description", BoxKind::Text, 40,
            { cell(0, 4).left, description, 3560, 285 }, ApostropheOnSave)),
        formBox(u"BOX8B", u"txtBox8B", u"", u"", BoxKind::Text, 40,
            { cell(0, 4).left, description + 320, 3560, 285 }, ApostropheOnSave),
        amount(u"BOX9", u"txtBox9", u"9", u"Profit or (loss) realized in 2013 on closed contracts", R | P,
            { cell(0, 0).left, contracts, 1700, 285 }, 3),
        amount(u"BOX10", u"txtBox10", u"10", u"Unrealized profit or (loss) on open contracts-12/31/2012",
            R | P, { cell(1, 0).left, contracts, 1700, 285 }, 3),
        amount(u"BOX11", u"txtBox11", u"11", u"Unrealized profit or (loss) on open contracts-12/31/2013",
            R | P, { cell(2, 0).left, contracts, 1700, 285 }, 3),
        amount(u"BOX12", u"txtBox12", u"12", u"Aggregate profit or (loss) on contracts", R | F | P,
            { cell(3, 0).left, contracts, 1700, 285 }, 3),
        above(
            formBox(u"BOX13", u"txtBox13", u"13", u"State", BoxKind::StateCode, 2, { 5400, state, 480, 285 }),
            1),
        above(formBox(u"BOX14", u"txtBox14", u"14", u"State identification no.", BoxKind::StateId,
                  stateIdLength, { 6000, state, 2400, 285 }),
            1),
        amount(u"BOX15", u"txtBox15", u"15", u"State tax withheld", R | P, { 8700, state, 1700, 285 }, 1),
    };
}

} // namespace

// Builds a whole new descriptor on each call, boxes included, and returns it by value, so a
// caller's changes stay in its own copy. The initializers are designated: they have to follow the
// order in which the fields are declared, and a field that is not named takes its default.
FormDescriptor form1099B()
{
    // Several lists here go together. The RBOX names fed in exportSources are those exportGroup
    // lists, and each one that comes from a mark is named again in `marks`. RBOX8 has two sources,
    // the two description lines. appendFormColumns pairs a sheet column with a form column, which
    // have equal names on this form. A new box therefore needs an entry in each list it should
    // take part in, besides its place in boxes1099B().
    return {
        .key = u"1099B"_s,
        .shownName = u"1099-B"_s,
        .menuControl = u"mnu1099B"_s,
        .windowName = u"frm1099B"_s,
        .exportable = true,
        .paperTitle = u"Proceeds From Broker and Barter Exchange Transactions"_s,
        .paperOmb = u"OMB No. 1545-0715"_s,
        .questionName = u"1099B"_s,
        .questionTitle = u"1099-B"_s,
        .roleNoun = u"recipient"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 4,
            .importPlace = 6,
            .personListPlace = 7,
            .instructions = { .option = u"opt1099B"_s, .caption = u"1099-B"_s, .file = u"i1099b.pdf"_s, .place = 4 },
            .printSheet = u"1099b.pdf"_s,
            .printCopies = { .secondForm = true },
            .printOption = { .option = u"opt99B"_s, .caption = u"1099 B"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 6, .ssnQuestion = true, .layout = FormListing::PrintOption::LayoutStart::TwoUpPreset, .twoUpSheet = true, .hidesSecondForm = true },
            .efileCaption = u"1099-B"_s,
            .box1096 = { .control = u"txt1099B"_s, .caption = u"1099-B 79"_s, .place = 8 },
        },
        .exportSources = { .columns = exportSources(
                usualExportParty(),
                exportBoxes({ { u"RTIN2", u"TIN_2" }, { u"RCUSIP", u"CUSIP" }, { u"RBOX1A", u"BOX1A" }, { u"RBOX1B", u"BOX1B" },
                    { u"RBOX1C1", u"BOX1C_SHORT" }, { u"RBOX1C2", u"BOX1C_LONG" }, { u"RBOX1D", u"BOX1D" }, { u"RBOX1E", u"BOX1E" },
                    { u"RBOX2A", u"BOX2A" }, { u"RBOX2A1", u"GROSS_1" }, { u"RBOX2A2", u"GROSS_2" }, { u"RBOX2B", u"BOX2B" },
                    { u"RBOX3", u"BOX3" }, { u"RBOX4", u"BOX4" }, { u"RBOX5", u"BOX5" }, { u"RBOX6A", u"BOX6A" },
                    { u"RBOX6B", u"BOX6B" }, { u"RBOX7", u"BOX7" } })
                + std::vector<ExportSource> { { u"RBOX8"_s, { u"BOX8A"_s, u"BOX8B"_s } } }
                + exportBoxes({ { u"RBOX9", u"BOX9" }, { u"RBOX10", u"BOX10" }, { u"RBOX11", u"BOX11" }, { u"RBOX12", u"BOX12" },
                    { u"RBOX13", u"BOX13" }, { u"RBOX14", u"BOX14" }, { u"RBOX15", u"BOX15" } })),
            .marks = { u"RTIN2"_s, u"RBOX1C1"_s, u"RBOX1C2"_s, u"RBOX2A1"_s, u"RBOX2A2"_s, u"RBOX2B"_s, u"RBOX6A"_s,
                u"RBOX6B"_s } },
        .table = u"1099B"_s,
        .switchColumn = u"1099B"_s,
        .printTable = u"Print99B"_s,
        .printSuffix = u"99B"_s,
        .print = { .fillers = PrintGroup::Fillers::TwoUp },
        .stagingTable = u"y131099B"_s,
        .stagingSheet = u"y131099B"_s,
        .exportTable = u"Export_1099B"_s,
        .controlIdTaxForm = u"1099B"_s,
        .alignmentName = u"1099B"_s,
        .party = commonParty(u"P_"_s, u"R_"_s, u"TIN_2"_s),
        .stateLines = {
            { .state = u"BOX13"_s, .stateId = u"BOX14"_s, .stateIdB = u"BOX14B"_s, .takesPayerStateId = true,
                .tax = u"BOX15"_s, .stateControl = u"txtBox13"_s, .stateIdControl = u"txtBox14"_s,
                .lookupKeepsNumber = true },
        },
        .statePairMessage = u"Please enter State in Box 13 and Payer's State No. in Box 14."_s,
        .boxes = boxes1099B(),
        .multiplicity = { .chooserAmountColumn = u"BOX1A"_s, .chooserPadding = 5,
            .countLabel = u" This payee has:  "_s },
        .finishedTest = { .rule = FinishedTest::AnyNotEmpty, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter at least one amount."_s },
        .nameAndTin = payeeNameRequired(),
        .dates = {
            { .column = u"BOX1A"_s,
                .message = u"Please enter a valid date in Box 1a - XX/XX/XXXX."_s,
                .yearMessage = futureYearMessage() },
            // Acquired no later than the tax year, as the import takes it.
            { .column = u"BOX1B"_s, .message = u"Please enter a valid date in Box 1b - XX/XX/XXXX."_s,
                .yearMessage = futureYearMessage() },
        },
        .captions = { .knownTinFocus = u"BOX1A"_s },
        .appendGroup = { "1099B", "1099B", "y131099B", true,
            {
                { "FIRSTNAME", 50, true, T, "Recipient's first name" },
                { "MIDNAME", 1, false, T, "Recipient's middle initial" },
                { "LASTNAME", 50, true, T, "Recipient's last name" },
                { "SUFFIX", 3, false, T, "Recipient's name suffix" },
                { "NAME2", 50, true, T, "Recipient's second name line" },
                { "TIN", 20, false, TIN, "Recipient's identification number" },
                { "ADDR_LN1", 40, true, T, "Recipient's street address" },
                { "ADDR_LN2", 40, true, T, "Recipient's second address line" },
                { "CITY", 40, true, T, "Recipient's city" },
                { "STATE", 2, false, U, "Recipient's state code" },
                { "ZIP", 10, false, T, "Recipient's ZIP code" },
                { "PHONE", 15, false, T, "Recipient's telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "TIN_2", 1, false, M, "Second TIN notice mark" },
                { "CUSIP", 15, false, T, "CUSIP number" },
                { "BOX1A", 10, false, T, "Box 1a, date of sale or exchange" },
                { "BOX1B", 10, false, T, "Box 1b, date of acquisition" },
                { "BOX1C_SHORT", 1, false, M, "Box 1c, type of gain or loss: short-term mark" },
                { "BOX1C_LONG", 1, false, M, "Box 1c, type of gain or loss: long-term mark" },
                { "BOX1D", 13, false, T, "Box 1d, stock or other symbol" },
                { "BOX1E", 13, false, T, "Box 1e, quantity sold" },
                { "BOX2A", 15, false, A, "Box 2a, stocks, bonds, etc. (amount)" },
                { "GROSS_1", 1, false, M, "Reported to the IRS as gross proceeds: mark" },
                { "GROSS_2", 1, false, M,
                "Reported to the IRS as gross proceeds less commissions and option premiums: mark" },
                { "BOX2B", 1, false, M, "Box 2b, loss not allowed based on the amount in box 2a: mark" },
                { "BOX3", 15, false, A, "Box 3, cost or other basis" },
                { "BOX4", 15, false, A, "Box 4, federal income tax withheld" },
                { "BOX5", 15, false, A, "Box 5, wash sale loss disallowed" },
                { "BOX6A", 1, false, M, "Box 6a, noncovered security: mark" },
                { "BOX6B", 1, false, M, "Box 6b, basis reported to the IRS: mark" },
                { "BOX7", 15, false, A, "Box 7, bartering" },
                { "BOX8A", 40, true, T, "Box 8, description, first line" },
                { "BOX8B", 40, true, T, "Box 8, description, second line" },
                { "BOX9", 15, false, A, "Box 9, profit or (loss) realized in 2013 on closed contracts" },
                { "BOX10", 15, false, A,
                "Box 10, unrealized profit or (loss) on open contracts at 12/31/2012" },
                { "BOX11", 15, false, A,
                "Box 11, unrealized profit or (loss) on open contracts at 12/31/2013" },
                { "BOX12", 15, false, A, "Box 12, aggregate profit or (loss) on contracts" },
                { "BOX13", 2, false, T, "Box 13, state" },
                { "BOX14", stateIdLength, false, T, "Box 14, state identification number" },
                { "BOX15", 15, false, A, "Box 15, state tax withheld" },
            } },
        .appendFormColumns = { { "TIN_2", "TIN_2" }, { "CUSIP", "CUSIP" }, { "BOX1A", "BOX1A" },
            { "BOX1B", "BOX1B" }, { "BOX1C_SHORT", "BOX1C_SHORT" }, { "BOX1C_LONG", "BOX1C_LONG" },
            { "BOX1D", "BOX1D" }, { "BOX1E", "BOX1E" }, { "BOX2A", "BOX2A" }, { "GROSS_1", "GROSS_1" },
            { "GROSS_2", "GROSS_2" }, { "BOX2B", "BOX2B" }, { "BOX3", "BOX3" }, { "BOX4", "BOX4" },
            { "BOX5", "BOX5" }, { "BOX6A", "BOX6A" }, { "BOX6B", "BOX6B" }, { "BOX7", "BOX7" },
            { "BOX8A", "BOX8A" }, { "BOX8B", "BOX8B" }, { "BOX9", "BOX9" }, { "BOX10", "BOX10" },
            { "BOX11", "BOX11" }, { "BOX12", "BOX12" }, { "BOX13", "BOX13" }, { "BOX14", "BOX14" },
            { "BOX15", "BOX15" } },
        // A contract row (box 12 holds its total) reports no sale of its own: it may go without dates,
        // but a date it gives is checked.
        .appendRules = { .checks = { { .column = "BOX1A",
                                         .missing = u"No Sale Date"_s,
                                         .wrong = u"Incorrect Sale Date"_s,
                                         .emptyAllowedWhen = "BOX12" },
                             { .column = "BOX1B",
                                 .missing = u"No Acquisition Date"_s,
                                 .wrong = u"Incorrect Acquisition Date"_s,
                                 .emptyAllowedWhen = "BOX12" } },
            .exclusiveMarks = { { "BOX1C_SHORT", "BOX1C_LONG" }, { "GROSS_1", "GROSS_2" } } },
        .exportGroup = { "1099B", "1099-B",
            exportColumns({
                { "RTIN2", 5 }, { "RCUSIP", 20 }, { "RBOX1A", 10 }, { "RBOX1B", 10 }, { "RBOX1C1", 5 },
                { "RBOX1C2", 5 }, { "RBOX1D", 16 }, { "RBOX1E", 16 }, { "RBOX2A", 16 }, { "RBOX2A1", 5 },
                { "RBOX2A2", 5 }, { "RBOX2B", 5 }, { "RBOX3", 16 }, { "RBOX4", 16 }, { "RBOX5", 16 },
                { "RBOX6A", 5 }, { "RBOX6B", 5 }, { "RBOX7", 16 }, { "RBOX8", 40 }, { "RBOX9", 16 },
                { "RBOX10", 16 }, { "RBOX11", 16 }, { "RBOX12", 20 }, { "RBOX13", 2 }, { "RBOX14", 20 },
                { "RBOX15", 16 }
            }) },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, { u"BOX4"_s }, { u"BOX2A"_s, u"BOX7"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099B"_s, .sortedLeftExtent = 400 },
    };
}

} // namespace vexa::forms::catalog
