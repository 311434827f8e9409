#include "forms/core/StateIdLength.h"
#include "forms/core/catalog/Catalog.h"

#include <span>

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// One form a page in whatever layout is chosen: copy C on its own pre-printed form, every other copy
// on copy A's; each copy on blank paper from its own template.
std::vector<std::vector<FormListing::PrintCopies::Row>> copyTablesW2C()
{
    std::vector<FormListing::PrintCopies::Row> rows;
    for (const QString& copy : { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"1"_s, u"2"_s })
        rows.push_back({ .copies = { copy },
            .preprinted = copy == u"c"_s ? u"rptw2corr_c_pre.rpt"_s : u"rptw2corr_a_pre.rpt"_s,
            .laser = u"rptw2corr_%1_laser.rpt"_s.arg(copy) });
    return { rows, rows, rows, rows };
}

// The tab pages of the screen, each laid out from its own top left corner, in twips.
constexpr int PreviousLeft = 360, CorrectLeft = 2880, Half = 5040, RowHeight = 480, FirstRow = 870;

// A box of a pair: the previously reported side (left in each half) or the correct side.
BoxLayout pairCell(int half, int row, bool correct, int offset = 0, int width = 2055)
{
    return { half * Half + (correct ? CorrectLeft : PreviousLeft) + offset, FirstRow + row * RowHeight, width,
        285 };
}

// Amounts are stored without commas and formatted on leaving their box.
Box amountPair(const char16_t* column, const char16_t* control, const char16_t* label,
    const char16_t* caption, BoxLayout layout, int maxLength = 15)
{
    Box b = formBox(column, control, label, caption, BoxKind::Amount, maxLength, layout, StripCommasOnSave);
    b.onLeave = BoxLeave::FormatAmount;
    return b;
}

// Box 13's marks stand lower, under captions of two lines; box 14 follows them.
BoxLayout marksRow(BoxLayout at)
{
    at.top += 240;
    return at;
}

constexpr unsigned Strip = StripCommasOnSave;
constexpr unsigned Masked = ApostropheOnSave;

// Box 12 line `line` (0 for a): code and amount on both sides.
void box12Line(std::vector<Box>& boxes, int line)
{
    static const char16_t* const codes[][2] = { { u"CODE12A", u"CORR_CODE12A" },
        { u"CODE12B", u"CORR_CODE12B" }, { u"CODE12C", u"CORR_CODE12C" }, { u"CODE12D", u"CORR_CODE12D" } };
    static const char16_t* const amounts[][2] = { { u"AMT12A", u"CORR_AMT12A" },
        { u"AMT12B", u"CORR_AMT12B" }, { u"AMT12C", u"CORR_AMT12C" }, { u"AMT12D", u"CORR_AMT12D" } };
    static const char16_t* const controls[][4] = {
        { u"txt_12aCodeA", u"txt_12aAmtA", u"txt_12aCodeB", u"txt_12aAmtB" },
        { u"txt_12bCodeA", u"txt_12bAmtA", u"txt_12bCodeB", u"txt_12bAmtB" },
        { u"txt_12cCodeA", u"txt_12cAmtA", u"txt_12cCodeB", u"txt_12cAmtB" },
        { u"txt_12dCodeA", u"txt_12dAmtA", u"txt_12dCodeB", u"txt_12dAmtB" },
    };
    static const char16_t* const labels[] = { u"12a", u"12b", u"12c", u"12d" };
    const int row = 5 + line;
    for (int side = 0; side < 2; ++side) {
        const bool correct = side == 1;
        boxes.push_back(formBox(codes[line][side], controls[line][side * 2], labels[line],
            line == 0 && !correct ? u"See instructions for box 12" : u"", BoxKind::UpperText, 2,
            pairCell(1, row, correct, 0, 450), Strip));
        boxes.push_back(amountPair(amounts[line][side], controls[line][side * 2 + 1], labels[line], u"",
            pairCell(1, row, correct, 720, 1335)));
    }
}

// The corrected statement's boxes, in the screen's tab order: the identity boxes of the first page,
// the pairs of boxes 1 to 14 (previously reported before correct), then the state and local lines.
std::vector<Box> boxesW2C()
{
    std::vector<Box> boxes {
        formBox(u"YR_CORR", u"txtAYear", u"c", u"Tax year/Form corrected", BoxKind::Year, 4,
            { 120, 600, 600, 285 }),
        formBox(u"FORM_CORR", u"txtACorrect", u"c", u"", BoxKind::Hidden, 10, {}),
        formBox(u"VOID", u"txtAVoid", u"", u"Void", BoxKind::Hidden, 1, {}),
        formBox(u"EE_CORR", u"txtCorrect", u"e",
            u"Corrected SSN and/or name (Check this box and complete boxes f and/or g if incorrect on form "
            u"previously filed.)",
            BoxKind::Mark, 1, { 5400, 1320, 285, 285 }, MarksAnyText),
        formBox(u"INCOR_SSN", u"txtIncorrect_SSN", u"f", u"Employee's previously reported SSN", BoxKind::Text,
            11, { 5400, 2040, 1800, 285 }),
        formBox(u"INCOR_NAM", u"txtIncorrectName", u"g", u"Employee's previously reported name",
            BoxKind::Text, 50, { 5400, 2640, 4800, 285 }, Masked),
    };
    struct Pair {
        const char16_t *label, *caption, *previous, *previousControl, *correct, *correctControl;
    };
    static const Pair pairs[] = {
        { u"1", u"Wages, tips, other compensation", u"WAGES", u"txt_1a", u"CORR_WAGE", u"txt_1b" },
        { u"2", u"Federal income tax withheld", u"FEDTX_WH", u"txt_2a", u"CORR_TXWH", u"txt_2b" },
        { u"3", u"Social security wages", u"SS_WAGES", u"txt_3a", u"CORR_SSWG", u"txt_3b" },
        { u"4", u"Social security tax withheld", u"SSTX_WH", u"txt_4a", u"CORR_SSTX", u"txt_4b" },
        { u"5", u"Medicare wages and tips", u"MED_WAGES", u"txt_5a", u"CORR_MED", u"txt_5b" },
        { u"6", u"Medicare tax withheld", u"MEDTX_WH", u"txt_6a", u"CORR_MTAX", u"txt_6b" },
        { u"7", u"Social security tips", u"SS_TIPS", u"txt_7a", u"CORR_SSTP", u"txt_7b" },
        { u"8", u"Allocated tips", u"ALLOC_TPS", u"txt_8a", u"CORR_ALLO", u"txt_8b" },
        { u"9", u"Advance EIC payment", u"ADV_PMT", u"txt_9a", u"CORR_ADV", u"txt_9b" },
        { u"10", u"Dependent care benefits", u"DEPENDENT", u"txt_10a", u"CORR_DEPEND", u"txt_10b" },
        { u"11", u"Nonqualified plans", u"NONQUALIFIED", u"txt_11a", u"CORR_NON", u"txt_11b" },
    };
    int i = 0;
    for (const Pair& p : pairs) {
        // Odd boxes in the left half, even ones in the right, row by row.
        const int half = i % 2, row = i / 2;
        boxes.push_back(
            amountPair(p.previous, p.previousControl, p.label, p.caption, pairCell(half, row, false)));
        boxes.push_back(
            amountPair(p.correct, p.correctControl, p.label, p.caption, pairCell(half, row, true)));
        ++i;
    }
    for (int line = 0; line < 4; ++line)
        box12Line(boxes, line);
    // Box 13's three marks on each side, under box 11.
    static const char16_t* const marks[][4] = {
        { u"STAT_EE", u"txtPre_Stat_E", u"CORR_STAT", u"txtCorr_Stat_E" },
        { u"RETIRE_PLAN", u"txtPre_Retire", u"CORR_RETIRE", u"txtCorr_Retire" },
        { u"THIRD_PARTY", u"txtPre_Sickpay", u"CORR_3RD_PARTY", u"txtCorr_Sickpay" },
    };
    static const char16_t* const markCaptions[]
        = { u"Statutory employee", u"Retirement plan", u"Third-party sick pay" };
    for (int side = 0; side < 2; ++side)
        for (int m = 0; m < 3; ++m)
            boxes.push_back(formBox(marks[m][side * 2], marks[m][side * 2 + 1], u"13", markCaptions[m],
                BoxKind::Mark, 1, marksRow(pairCell(0, 6, side == 1, m * 780, 285)), MarksAnyText));
    static const char16_t* const other[][4] = {
        { u"OTHER1", u"txt14_1a", u"CORR_OTHER1", u"txt14_1b" },
        { u"OTHER2", u"txt14_2a", u"CORR_OTHER2", u"txt14_2b" },
        { u"OTHER3", u"txt14_3a", u"CORR_OTHER3", u"txt14_3b" },
    };
    for (int line = 0; line < 3; ++line)
        for (int side = 0; side < 2; ++side)
            boxes.push_back(formBox(other[line][side * 2], other[line][side * 2 + 1], u"14",
                line == 0 ? u"Other (see instructions)" : u"", BoxKind::UpperText, 20,
                marksRow(pairCell(0, 7 + line, side == 1)), Strip));

    // The state page: two lines of boxes 15 to 17, then two of boxes 18 to 20, each line with its
    // previously reported row above its correct one.
    struct Column {
        const char16_t *label, *caption, *previous, *correct, *control;
        BoxKind kind;
        int maxLength, left, width;
        unsigned flags;
    };
    static const Column state[] = {
        { u"15", u"State", u"STATE%1", u"CORR_STATE%1", u"txt15_State%1%2", BoxKind::StateCode, 2, 1800, 600,
            Strip },
        { u"15", u"Employer's state ID number", u"STATE_LN%1", u"CORR_STATE_LN%1", u"txt15_StLn%1%2",
            BoxKind::StateId, stateIdLength, 2520, 2400, Strip },
        { u"16", u"State wages, tips, etc.", u"STWG%1", u"CORR_STWG%1", u"txt16_StWg%1%2", BoxKind::Amount,
            15, 5040, 2055, Strip },
        { u"17", u"State income tax", u"STTX%1", u"CORR_STTX%1", u"txt17_StTx%1%2", BoxKind::Amount, 15, 7200,
            2055, Strip },
    };
    static const Column local[] = {
        { u"18", u"Local wages, tips, etc.", u"LCWG%1", u"CORR_LCWG%1", u"txt18_LcWg%1%2", BoxKind::Amount,
            15, 1800, 2055, Strip },
        { u"19", u"Local income tax", u"LCTX%1", u"CORR_LCTX%1", u"txt19_LcTx%1%2", BoxKind::Amount, 15, 3960,
            2055, Strip },
        { u"20", u"Locality name", u"LCNAME%1", u"CORR_LCNAME%1", u"txt20_LcNm%1%2", BoxKind::UpperText, 20,
            6120, 2400, Masked },
    };
    const auto lines = [&](std::span<const Column> columns, int firstTop) {
        for (int line = 1; line <= 2; ++line)
            for (int side = 0; side < 2; ++side)
                for (const Column& c : columns) {
                    const QString n = QString::number(line);
                    const QString column = QString::fromUtf16(side == 0 ? c.previous : c.correct).arg(n);
                    const QString control = QString::fromUtf16(c.control).arg(n, side == 0 ? u"A"_s : u"B"_s);
                    const int top = firstTop + ((line - 1) * 2 + side) * 360;
                    Box b = formBox(u"", u"", c.label, line == 1 && side == 0 ? c.caption : u"", c.kind,
                        c.maxLength, { c.left, top, c.width, 285 }, c.flags);
                    b.column = column;
                    b.control = control;
                    if (c.kind == BoxKind::Amount)
                        b.onLeave = BoxLeave::FormatAmount;
                    boxes.push_back(b);
                }
    };
    lines(state, 840);
    lines(local, 3120);
    return boxes;
}

} // namespace

FormDescriptor formW2C()
{
    return {
        .key = u"W2C"_s,
        .shownName = u"W-2C"_s,
        .menuControl = u"mnuW2C"_s,
        .windowName = u"frmW2C"_s,
        .ownScreen = true,
        .questionName = u"W-2C"_s,
        .questionTitle = u"W-2C"_s,
        .roleNoun = u"employee"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .importPlace = 27,
            .instructions = { .option = u"optW2CW3C"_s, .caption = u"W-2C and W-3C"_s, .file = u"iw2cw3c.pdf"_s, .place = 24 },
            .printCopies = { .ownBlock = true, .ownLayouts = copyTablesW2C() },
            .printOption = { .option = u"optW2C"_s, .caption = u"W2C"_s, .group = FormListing::PrintOption::Group::Wage, .place = 2, .setup = FormListing::PrintOption::Setup::WageCorrection },
            .entryCheck = { .tin = FormListing::EntryCheck::Tin::Ssn,
                .tinMessage = u"Please enter Social Security number."_s,
                .tinNoun = u"Social Security number"_s,
                .firstNameBox = u"txtFirst"_s,
                .lastNameBox = u"txtLast"_s,
                .firstNameMessage = u"Please fill in the employee's first name."_s,
                .lastNameMessage = u"Please fill in the employee's last name."_s },
            .listWindow = { .filedWithSsa = true, .handsPayerInfo = false, .recipientFromPerson = true, .findsFormByPersId = true, .showsVoidState = false, .newClearsRecipient = true, .savesByUpdate = true, .reprintsCorrected = false, .deleteShowsVoid = false, .cancelClearsAll = true },
        },
        .table = u"W2C"_s,
        .switchColumn = u"W2C"_s,
        .printTable = u"PrintW2C"_s,
        .printSuffix = u"W2C"_s,
        .print = { .finished = PrintGroup::Finished::Any },
        .stagingTable = u"y13W2C"_s,
        .stagingSheet = u"y13W2C"_s,
        .alignmentName = u"W2C"_s,
        .party = {
            .payerPrefix = u"E_"_s,
            .payer = {
                .federalId = u"E_FEDIDNO"_s,
                .name = u"E_Name"_s,
                .name2 = u"E_Name2"_s,
                .address1 = u"E_AddrLn1"_s,
                .address2 = u"E_AddrLn2"_s,
                .cityLine = u"E_CSZ"_s,
            },
            .recipientPrefix = u"EE_"_s,
            .tinColumn = u"EE_SSN"_s,
            .firstName = u"EE_FNAME"_s,
            .lastName = u"EE_LNAME"_s,
            .middleName = u"EE_MNAME"_s,
            .suffix = u"EE_SUFFIX"_s,
            .address = { u"EE_ADDR1"_s, u"EE_ADDR2"_s },
            .cityLine = u"EE_CSZ"_s,
            .finished = u"YEAR"_s,
            .voidMark = u"VOID"_s,
            .printFullName = u"EE_FULLNAME"_s,
        },
        .boxes = boxesW2C(),
        // Tab goes page by page: the year, the mark of box e, boxes d, f and g, the employee's name and
        // address; each pair's previously reported box before its correct one, box 13's marks after line
        // 12a and box 14's lines after 12b and 12c; the state lines, then the local lines, one line at a
        // time. The employer's boxes show the payer window's values and are reached by a click only.
        .tabOrder = {
            u"txtAYear"_s, u"txtCorrect"_s, u"txtCorrectSSN"_s, u"txtIncorrect_SSN"_s, u"txtIncorrectName"_s,
            u"txtFirst"_s, u"txtMI"_s, u"txtLast"_s, u"txtSuffix"_s, u"txtEE_Address"_s, u"txtEE_Address2"_s,
            u"txtEE_State_Zip"_s, u"txt_1a"_s, u"txt_1b"_s, u"txt_2a"_s, u"txt_2b"_s, u"txt_3a"_s, u"txt_3b"_s,
            u"txt_4a"_s, u"txt_4b"_s, u"txt_5a"_s, u"txt_5b"_s, u"txt_6a"_s, u"txt_6b"_s, u"txt_7a"_s,
            u"txt_7b"_s, u"txt_8a"_s, u"txt_8b"_s, u"txt_9a"_s, u"txt_9b"_s, u"txt_10a"_s, u"txt_10b"_s,
            u"txt_11a"_s, u"txt_11b"_s, u"txt_12aCodeA"_s, u"txt_12aAmtA"_s, u"txt_12aCodeB"_s,
            u"txt_12aAmtB"_s, u"txtPre_Stat_E"_s, u"txtPre_Retire"_s, u"txtPre_Sickpay"_s, u"txtCorr_Stat_E"_s,
            u"txtCorr_Retire"_s, u"txtCorr_Sickpay"_s, u"txt_12bCodeA"_s, u"txt_12bAmtA"_s, u"txt_12bCodeB"_s,
            u"txt_12bAmtB"_s, u"txt14_1a"_s, u"txt14_1b"_s, u"txt_12cCodeA"_s, u"txt_12cAmtA"_s,
            u"txt_12cCodeB"_s, u"txt_12cAmtB"_s, u"txt14_2a"_s, u"txt14_2b"_s, u"txt14_3a"_s, u"txt14_3b"_s,
            u"txt_12dCodeA"_s, u"txt_12dAmtA"_s, u"txt_12dCodeB"_s, u"txt_12dAmtB"_s, u"txt15_State1A"_s,
            u"txt15_State1B"_s, u"txt15_StLn1A"_s, u"txt15_StLn1B"_s, u"txt16_StWg1A"_s, u"txt16_StWg1B"_s,
            u"txt17_StTx1A"_s, u"txt17_StTx1B"_s, u"txt15_State2A"_s, u"txt15_State2B"_s, u"txt15_StLn2A"_s,
            u"txt15_StLn2B"_s, u"txt16_StWg2A"_s, u"txt16_StWg2B"_s, u"txt17_StTx2A"_s, u"txt17_StTx2B"_s,
            u"txt18_LcWg1A"_s, u"txt18_LcWg1B"_s, u"txt19_LcTx1A"_s, u"txt19_LcTx1B"_s, u"txt20_LcNm1A"_s,
            u"txt20_LcNm1B"_s, u"txt18_LcWg2A"_s, u"txt18_LcWg2B"_s, u"txt19_LcTx2A"_s, u"txt19_LcTx2B"_s,
            u"txt20_LcNm2A"_s, u"txt20_LcNm2B"_s },
        .multiplicity = { .countLabel = u"This employee has:  "_s },
        .nameAndTin = firstAndLastNames(u"employee"_s),
        .receivesPropagation = false,
        .appendGroup = { "W2C", "W2C", "y13W2C", true,
            {
                { "CORR_SSN", 20, false, TIN, "Employee's correct SSN" },
                { "CORR_NAME", 1, false, M, "Mark: SSN and/or name corrected" },
                { "FIRSTNAME", 50, true, T, "Employee's first name" },
                { "MI", 1, false, T, "Employee's middle initial" },
                { "LASTNAME", 50, true, T, "Employee's last name" },
                { "SUFFIX", 3, false, T, "Employee's name suffix" },
                { "ADDRESS1", 40, true, T, "Employee's address line 1" },
                { "ADDRESS2", 40, true, T, "Employee's address line 2" },
                { "CITY", 40, true, T, "Employee's city" },
                { "STATE", 2, false, U, "Employee's state code" },
                { "ZIP", 10, false, T, "Employee's ZIP code" },
                { "INCORR_SSN", 20, false, T, "Employee's previously reported SSN" },
                { "INCORR_NAME", 50, true, T, "Employee's previously reported name" },
                { "PRE_BOX1", 15, false, A, "Box 1 wages, tips, other compensation, previously reported" },
                { "CORR_BOX1", 15, false, A, "Box 1 wages, tips, other compensation, correct" },
                { "PRE_BOX2", 15, false, A, "Box 2 federal income tax withheld, previously reported" },
                { "CORR_BOX2", 15, false, A, "Box 2 federal income tax withheld, correct" },
                { "PRE_BOX3", 15, false, A, "Box 3 social security wages, previously reported" },
                { "CORR_BOX3", 15, false, A, "Box 3 social security wages, correct" },
                { "PRE_BOX4", 15, false, A, "Box 4 social security tax withheld, previously reported" },
                { "CORR_BOX4", 15, false, A, "Box 4 social security tax withheld, correct" },
                { "PRE_BOX5", 15, false, A, "Box 5 Medicare wages and tips, previously reported" },
                { "CORR_BOX5", 15, false, A, "Box 5 Medicare wages and tips, correct" },
                { "PRE_BOX6", 15, false, A, "Box 6 Medicare tax withheld, previously reported" },
                { "CORR_BOX6", 15, false, A, "Box 6 Medicare tax withheld, correct" },
                { "PRE_BOX7", 15, false, A, "Box 7 social security tips, previously reported" },
                { "CORR_BOX7", 15, false, A, "Box 7 social security tips, correct" },
                { "PRE_BOX8", 15, false, A, "Box 8 allocated tips, previously reported" },
                { "CORR_BOX8", 15, false, A, "Box 8 allocated tips, correct" },
                { "PRE_BOX9", 15, false, A, "Box 9 advance EIC payment, previously reported" },
                { "CORR_BOX9", 15, false, A, "Box 9 advance EIC payment, correct" },
                { "PRE_BOX10", 15, false, A, "Box 10 dependent care benefits, previously reported" },
                { "CORR_BOX10", 15, false, A, "Box 10 dependent care benefits, correct" },
                { "PRE_BOX11", 15, false, A, "Box 11 nonqualified plans, previously reported" },
                { "CORR_BOX11", 15, false, A, "Box 11 nonqualified plans, correct" },
                { "PRE_CODE12A", 2, false, U, "Box 12a code, previously reported" },
                { "PRE_AMT12A", 15, false, A, "Box 12a amount, previously reported" },
                { "CORR_CODE12A", 2, false, U, "Box 12a code, correct" },
                { "CORR_AMT12A", 15, false, A, "Box 12a amount, correct" },
                { "PRE_CODE12B", 2, false, U, "Box 12b code, previously reported" },
                { "PRE_AMT12B", 15, false, A, "Box 12b amount, previously reported" },
                { "CORR_CODE12B", 2, false, U, "Box 12b code, correct" },
                { "CORR_AMT12B", 15, false, A, "Box 12b amount, correct" },
                { "PRE_CODE12C", 2, false, U, "Box 12c code, previously reported" },
                { "PRE_AMT12C", 15, false, A, "Box 12c amount, previously reported" },
                { "CORR_CODE12C", 2, false, U, "Box 12c code, correct" },
                { "CORR_AMT12C", 15, false, A, "Box 12c amount, correct" },
                { "PRE_CODE12D", 2, false, U, "Box 12d code, previously reported" },
                { "PRE_AMT12D", 15, false, A, "Box 12d amount, previously reported" },
                { "CORR_CODE12D", 2, false, U, "Box 12d code, correct" },
                { "CORR_AMT12D", 15, false, A, "Box 12d amount, correct" },
                { "PRE_STAT_EMP", 1, false, M, "Box 13 mark statutory employee, previously reported" },
                { "PRE_RET_PLAN", 1, false, M, "Box 13 mark retirement plan, previously reported" },
                { "PRE_SICKPAY", 1, false, M, "Box 13 mark sick pay, previously reported" },
                { "CORR_STAT_EMP", 1, false, M, "Box 13 mark statutory employee, correct" },
                { "CORR_RET_PLAN", 1, false, M, "Box 13 mark retirement plan, correct" },
                { "CORR_SICKPAY", 1, false, M, "Box 13 mark sick pay, correct" },
                { "PRE_BOX14_1", 20, false, U, "Box 14 other, line 1, previously reported" },
                { "PRE_BOX14_2", 20, false, U, "Box 14 other, line 2, previously reported" },
                { "PRE_BOX14_3", 20, false, U, "Box 14 other, line 3, previously reported" },
                { "CORR_BOX14_1", 20, false, U, "Box 14 other, line 1, correct" },
                { "CORR_BOX14_2", 20, false, U, "Box 14 other, line 2, correct" },
                { "CORR_BOX14_3", 20, false, U, "Box 14 other, line 3, correct" },
                { "PRE_STATE1", 2, false, U, "Box 15 state code, line 1, previously reported" },
                { "PRE_ST_ID1", stateIdLength, false, U,
                "Box 15 employer's state ID number, line 1, previously reported" },
                { "PRE_ST_WAGE1", 15, false, A,
                "Box 16 state wages, tips, etc., line 1, previously reported" },
                { "PRE_ST_TAX1", 15, false, A, "Box 17 state income tax, line 1, previously reported" },
                { "CORR_STATE1", 2, false, U, "Box 15 state code, line 1, correct" },
                { "CORR_ST_ID1", stateIdLength, false, U, "Box 15 employer's state ID number, line 1, correct" },
                { "CORR_ST_WAGE1", 15, false, A, "Box 16 state wages, tips, etc., line 1, correct" },
                { "CORR_ST_TAX1", 15, false, A, "Box 17 state income tax, line 1, correct" },
                { "PRE_STATE2", 2, false, U, "Box 15 state code, line 2, previously reported" },
                { "PRE_ST_ID2", stateIdLength, false, U,
                "Box 15 employer's state ID number, line 2, previously reported" },
                { "PRE_ST_WAGE2", 15, false, A,
                "Box 16 state wages, tips, etc., line 2, previously reported" },
                { "PRE_ST_TAX2", 15, false, A, "Box 17 state income tax, line 2, previously reported" },
                { "CORR_STATE2", 2, false, U, "Box 15 state code, line 2, correct" },
                { "CORR_ST_ID2", stateIdLength, false, U, "Box 15 employer's state ID number, line 2, correct" },
                { "CORR_ST_WAGE2", 15, false, A, "Box 16 state wages, tips, etc., line 2, correct" },
                { "CORR_ST_TAX2", 15, false, A, "Box 17 state income tax, line 2, correct" },
                { "PRE_LC_WAGE1", 15, false, A,
                "Box 18 local wages, tips, etc., line 1, previously reported" },
                { "PRE_LC_TAX1", 15, false, A, "Box 19 local income tax, line 1, previously reported" },
                { "PRE_LC_NAME1", 20, false, U, "Box 20 locality name, line 1, previously reported" },
                { "CORR_LC_WAGE1", 15, false, A, "Box 18 local wages, tips, etc., line 1, correct" },
                { "CORR_LC_TAX1", 15, false, A, "Box 19 local income tax, line 1, correct" },
                { "CORR_LC_NAME1", 20, false, U, "Box 20 locality name, line 1, correct" },
                { "PRE_LC_WAGE2", 15, false, A,
                "Box 18 local wages, tips, etc., line 2, previously reported" },
                { "PRE_LC_TAX2", 15, false, A, "Box 19 local income tax, line 2, previously reported" },
                { "PRE_LC_NAME2", 20, false, U, "Box 20 locality name, line 2, previously reported" },
                { "CORR_LC_WAGE2", 15, false, A, "Box 18 local wages, tips, etc., line 2, correct" },
                { "CORR_LC_TAX2", 15, false, A, "Box 19 local income tax, line 2, correct" },
                { "CORR_LC_NAME2", 20, false, U, "Box 20 locality name, line 2, correct" },
            } },
        // The staged columns by the form's; the recipient's come from the party, the year corrected
        // from the import's year.
        .appendFormColumns = { { "CORR_NAME", "EE_CORR" }, { "INCORR_SSN", "INCOR_SSN" },
            { "INCORR_NAME", "INCOR_NAM" }, { "YEAR", "YR_CORR" }, { "PRE_BOX1", "WAGES" },
            { "CORR_BOX1", "CORR_WAGE" }, { "PRE_BOX2", "FEDTX_WH" }, { "CORR_BOX2", "CORR_TXWH" },
            { "PRE_BOX3", "SS_WAGES" }, { "CORR_BOX3", "CORR_SSWG" }, { "PRE_BOX4", "SSTX_WH" },
            { "CORR_BOX4", "CORR_SSTX" }, { "PRE_BOX5", "MED_WAGES" }, { "CORR_BOX5", "CORR_MED" },
            { "PRE_BOX6", "MEDTX_WH" }, { "CORR_BOX6", "CORR_MTAX" }, { "PRE_BOX7", "SS_TIPS" },
            { "CORR_BOX7", "CORR_SSTP" }, { "PRE_BOX8", "ALLOC_TPS" }, { "CORR_BOX8", "CORR_ALLO" },
            { "PRE_BOX9", "ADV_PMT" }, { "CORR_BOX9", "CORR_ADV" }, { "PRE_BOX10", "DEPENDENT" },
            { "CORR_BOX10", "CORR_DEPEND" }, { "PRE_BOX11", "NONQUALIFIED" }, { "CORR_BOX11", "CORR_NON" },
            { "PRE_CODE12A", "CODE12A" }, { "PRE_AMT12A", "AMT12A" }, { "CORR_CODE12A", "CORR_CODE12A" },
            { "CORR_AMT12A", "CORR_AMT12A" }, { "PRE_CODE12B", "CODE12B" }, { "PRE_AMT12B", "AMT12B" },
            { "CORR_CODE12B", "CORR_CODE12B" }, { "CORR_AMT12B", "CORR_AMT12B" }, { "PRE_CODE12C", "CODE12C" },
            { "PRE_AMT12C", "AMT12C" }, { "CORR_CODE12C", "CORR_CODE12C" }, { "CORR_AMT12C", "CORR_AMT12C" },
            { "PRE_CODE12D", "CODE12D" }, { "PRE_AMT12D", "AMT12D" }, { "CORR_CODE12D", "CORR_CODE12D" },
            { "CORR_AMT12D", "CORR_AMT12D" }, { "PRE_STAT_EMP", "STAT_EE" }, { "PRE_RET_PLAN", "RETIRE_PLAN" },
            { "PRE_SICKPAY", "THIRD_PARTY" }, { "CORR_STAT_EMP", "CORR_STAT" },
            { "CORR_RET_PLAN", "CORR_RETIRE" }, { "CORR_SICKPAY", "CORR_3RD_PARTY" },
            { "PRE_BOX14_1", "OTHER1" }, { "PRE_BOX14_2", "OTHER2" }, { "PRE_BOX14_3", "OTHER3" },
            { "CORR_BOX14_1", "CORR_OTHER1" }, { "CORR_BOX14_2", "CORR_OTHER2" },
            { "CORR_BOX14_3", "CORR_OTHER3" }, { "PRE_STATE1", "STATE1" }, { "PRE_ST_ID1", "STATE_LN1" },
            { "PRE_ST_WAGE1", "STWG1" }, { "PRE_ST_TAX1", "STTX1" }, { "CORR_STATE1", "CORR_STATE1" },
            { "CORR_ST_ID1", "CORR_STATE_LN1" }, { "CORR_ST_WAGE1", "CORR_STWG1" },
            { "CORR_ST_TAX1", "CORR_STTX1" }, { "PRE_STATE2", "STATE2" }, { "PRE_ST_ID2", "STATE_LN2" },
            { "PRE_ST_WAGE2", "STWG2" }, { "PRE_ST_TAX2", "STTX2" }, { "CORR_STATE2", "CORR_STATE2" },
            { "CORR_ST_ID2", "CORR_STATE_LN2" }, { "CORR_ST_WAGE2", "CORR_STWG2" },
            { "CORR_ST_TAX2", "CORR_STTX2" }, { "PRE_LC_WAGE1", "LCWG1" }, { "PRE_LC_TAX1", "LCTX1" },
            { "PRE_LC_NAME1", "LCNAME1" }, { "CORR_LC_WAGE1", "CORR_LCWG1" }, { "CORR_LC_TAX1", "CORR_LCTX1" },
            { "CORR_LC_NAME1", "CORR_LCNAME1" }, { "PRE_LC_WAGE2", "LCWG2" }, { "PRE_LC_TAX2", "LCTX2" },
            { "PRE_LC_NAME2", "LCNAME2" }, { "CORR_LC_WAGE2", "CORR_LCWG2" }, { "CORR_LC_TAX2", "CORR_LCTX2" },
            { "CORR_LC_NAME2", "CORR_LCNAME2" } },
        // Repeated SSNs are further forms; an SSN naming two people keeps all its rows out. A zero is
        // a corrected amount, and the forms of the year corrected are finished.
        .appendRules = { .employeeSsnRule = true, .dropsNameConflicts = true, .finishedValue = u"X"_s,
            .tin = { .rule = ImportTinRule::SsnShape, .word = u"SSN"_s, .regroupsBareDigits = false },
            .recipient = { .middleName = u"MI"_s, .address1 = u"ADDRESS1"_s, .address2 = u"ADDRESS2"_s },
            .fixedValues = { { "FORM_CORR", u""_s } },
            .yearColumn = u"YEAR"_s,
            .yearRefusal = u"Invalid year. Please select other year."_s,
            .otherTins = { "INCORR_SSN" },
            .removedColumn = u"YR_CORR"_s,
            .reset = { .transmittal = u"W3C"_s, .question = u"Are you sure to delete this employer's W-2C file?"_s } },
        .listGroup = { .group = ListSpec::Group::W2C, .plainShort = true, .leftSeparator = u" :  "_s, .rightSeparator = u" :  "_s, .accountForm = u"W2"_s, .plainLeftExtent = 300, .plainRightExtent = 300, .sortedLeftExtent = 300, .sortedRightExtent = 300, .accountWidth = 17 },
        .restoredColumns = { u"INCOR_NAM"_s },
        .savesOwnRowOnly = true,
    };
}

} // namespace vexa::forms::catalog
