/*
 * Builds the complete W-2 descriptor: its screen boxes, party columns, print templates, import and
 * export columns, and rules. formW2() assembles it in one expression, calling copyTablesW2() for
 * the print templates and boxesW2() for the boxes, which in turn uses cell() for places and
 * amount() for money boxes. No state is kept between calls. The sections are tied together by
 * column and control names written as plain text, so the compiler does not notice when a name is
 * changed in one section and not in the others.
 */
#include "forms/core/StateIdLength.h"
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

using CopyRow = FormListing::PrintCopies::Row;

// Two forms a sheet: a template per copy, a print on pre-printed paper on copy A's form. The sheets of
// several copies (3-up, 4-up horizontal and box) run copies B, C and 2 in one run of the sheet.
std::vector<std::vector<CopyRow>> copyTablesW2()
{
    // Copy A's form serves as both its pre-printed and its laser template. In the two-up table it
    // is also the preprintedPrint of the other five copies, so changing this name changes what
    // they use on pre-printed paper too.
    const QString a = u"rptw2apre.rpt"_s;
    // The outer list has one table per sheet layout, and this first one is two-up. The loop below
    // adds the three-up and the two four-up layouts in the order that printSheetsByLayout in
    // formW2() names their sheets, where the first entry is empty for two-up. A layout added or
    // moved here has to be added or moved there as well.
    std::vector<std::vector<CopyRow>> layouts { {
        { .copies = { u"a"_s }, .preprinted = a, .laser = a, .laserSsa = u"rptw2_ssa.rpt"_s },
        { .copies = { u"b"_s },
            .preprinted = u"rptw2bpre.rpt"_s,
            .laser = u"rptw2blazer.rpt"_s,
            .preprintedPrint = a },
        { .copies = { u"c"_s },
            .preprinted = u"rptw2cpre.rpt"_s,
            .laser = u"rptw2clazer.rpt"_s,
            .preprintedPrint = a },
        { .copies = { u"d"_s },
            .preprinted = u"rptw2dpre.rpt"_s,
            .laser = u"rptw2dlazer.rpt"_s,
            .preprintedPrint = a },
        { .copies = { u"1"_s },
            .preprinted = u"rptw21pre.rpt"_s,
            .laser = u"rptw21lazer.rpt"_s,
            .preprintedPrint = a },
        { .copies = { u"2"_s },
            .preprinted = u"rptw22pre.rpt"_s,
            .laser = u"rptw22lazer.rpt"_s,
            .preprintedPrint = a },
    } };
    // The sheet name is a stem: "rptw23hor" becomes "rptw23horpre.rpt" and "rptw23horlazer.rpt".
    // Copies b, c and 2 share one row because a single sheet carries them together, so these
    // tables have four rows where two-up has six. Copies a, d and 1 keep the two-up templates, but
    // without a preprintedPrint, and copy a has no laserSsa here.
    for (const QString& sheet : { u"rptw23hor"_s, u"rptw24hor"_s, u"rptw24vert"_s })
        layouts.push_back({
            { .copies = { u"a"_s }, .preprinted = a, .laser = a },
            { .copies = { u"b"_s, u"c"_s, u"2"_s },
                .preprinted = sheet + u"pre.rpt"_s,
                .laser = sheet + u"lazer.rpt"_s },
            { .copies = { u"d"_s }, .preprinted = u"rptw2dpre.rpt"_s, .laser = u"rptw2dlazer.rpt"_s },
            { .copies = { u"1"_s }, .preprinted = u"rptw21pre.rpt"_s, .laser = u"rptw21lazer.rpt"_s },
        });
    return layouts;
}

// The boxes of the wage statement in the paper form's order; row and column of the grid give their
// place in twips.
BoxLayout cell(int column, int row)
{
    // Column 1, row 3 gives left 7920 and top 2520. Columns start where those of narrowCell() do
    // and are equally wide, but rows are only 600 apart, which leaves 315 between boxes for a
    // caption. The lowest row in use is 9, ending at 6405, well above the state lines that start
    // at 7320.
    return { 5400 + column * 2520, 720 + row * 600, 2280, 285 };
}

// Every amount is totalled on the print's last form and stored without its commas.
Box amount(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    BoxLayout layout, unsigned flags = CountsForAmount)
{
    // The flags argument replaces the default instead of adding to it. A box that should count for
    // the amount rule and the finished test therefore has to pass both R and F, and passing 0
    // takes it out of both. The two flags added here apply whatever the caller passes.
    Box b = formBox(column, control, label, caption, BoxKind::Amount, 15, layout,
        flags | InPrintTotals | StripCommasOnSave);
    // Set for each amount of this form, even one passed 0, such as box 4. asAmount() would give
    // such a box plain FormatAmount, so replacing this helper with amountField() would change what
    // happens on leaving it.
    b.onLeave = BoxLeave::FormatAndMarkAmount;
    return b;
}

// Short names for the box tables below. R with F is used for boxes 1, 3, 5 and 10, the first line
// of box 14, and the first line's state and local wages. R alone is used for boxes 2, 7, 8, 11 and
// 12 (as the default of amount()), the second line of box 14 and the second line's wages. Boxes 4,
// 6 and 9 and the state and local taxes have neither, so a form with nothing but those filled in
// has no box that counts for either rule.
constexpr unsigned R = CountsForAmount;
constexpr unsigned F = InFinishedTest;
constexpr unsigned Masked = ApostropheOnSave;

std::vector<Box> boxesW2()
{
    // The list is built in the paper form's order, with VOID and the control number ahead of the
    // numbered boxes. Box 9 has no caption and counts for nothing, but it keeps its place because
    // ADV_EIC is still a column that the export reads. Box numbers sit in pairs across the two
    // columns: odd in column 0, even in column 1.
    std::vector<Box> boxes {
        formBox(u"VOID", u"txtVoid", u"", u"Void", BoxKind::Mark, 1, { 3240, 120, 285, 285 }),
        formBox(
            u"CONTR_NO", u"txtControl", u"d", u"Control Number", BoxKind::Text, 20, { 120, 2520, 3000, 285 }),
        amount(u"WAGES", u"txt1", u"1", u"Wages, tips, other comp.", cell(0, 0), R | F),
        amount(u"FEDTX_WH", u"txt2", u"2", u"Fed. income tax withheld", cell(1, 0)),
        amount(u"SS_WAGES", u"txt3", u"3", u"Social security wages", cell(0, 1), R | F),
        amount(u"SSTX_WH", u"txt4", u"4", u"Social security tax withheld", cell(1, 1), 0),
        amount(u"MED_WAGES", u"txt5", u"5", u"Medicare wages and tips", cell(0, 2), R | F),
        amount(u"MEDTX_WH", u"txt6", u"6", u"Medicare tax withheld", cell(1, 2), 0),
        amount(u"SS_TIPS", u"txt7", u"7", u"Social security tips", cell(0, 3)),
        amount(u"ALLOC_TIPS", u"txt8", u"8", u"Allocated tips", cell(1, 3)),
        amount(u"ADV_EIC", u"txt9", u"9", u"", cell(0, 4), 0),
        amount(u"DEP_BENF", u"txt10", u"10", u"Dependent care benefits", cell(1, 4), R | F),
        amount(u"NON_AMT", u"txt11", u"11", u"Nonqualified plans", cell(0, 5)),
    };
    // Box 12's four lines: code, prior year, amount.
    const char16_t* codes[] = { u"BX13_COD1", u"BX13_COD2", u"BX13_COD3", u"BX13_COD4" };
    const char16_t* years[] = { u"BX13_YR1", u"BX13_YR2", u"BX13_YR3", u"BX13_YR4" };
    // Box 12 is stored under names that say 13, and the amount columns break the pattern after the
    // first: BX13_AMT1, then BOX13_LN2 to BOX13_LN4. That is why the names are listed in arrays
    // and not built from the line number. The seven arrays are read with the same index, so their
    // entries must stay in the same order.
    const char16_t* amounts[] = { u"BX13_AMT1", u"BOX13_LN2", u"BOX13_LN3", u"BOX13_LN4" };
    const char16_t* codeControls[] = { u"cbo13_1", u"cbo13_2", u"cbo13_3", u"cbo13_4" };
    const char16_t* yearControls[] = { u"txtYear1", u"txtYear2", u"txtYear3", u"txtYear4" };
    const char16_t* amountControls[] = { u"txt13Line1", u"txt13Line2", u"txt13Line3", u"txt13Line4" };
    const char16_t* labels[] = { u"12a", u"12b", u"12c", u"12d" };
    for (int i = 0; i < 4; ++i) {
        // The same formula as cell() with rows 6 to 9, so 12a stands at 4320 and 12d at 6120,
        // level with boxes 13 and 14. The left edge, 10440, is where a third column of that grid
        // would begin.
        const int top = 720 + (6 + i) * 600;
        // Code, year and amount are pushed together for each line, which keeps a line's three
        // boxes next to each other in the list. They stand 60 apart: the code ends at 11040 and
        // the year starts at 11100. Only the first line has a caption, which serves for all four.
        boxes.push_back(formBox(codes[i], codeControls[i], labels[i],
            i == 0 ? u"See instructions for box 12" : u"", BoxKind::CodeList, 2, { 10440, top, 600, 285 }));
        boxes.push_back(
            formBox(years[i], yearControls[i], labels[i], u"", BoxKind::Text, 2, { 11100, top, 420, 285 }));
        // With the default flags, an amount on any of the four lines counts for the amount rule,
        // but none takes part in the finished test.
        boxes.push_back(amount(amounts[i], amountControls[i], labels[i], u"", { 11580, top, 1500, 285 }));
    }
    // Box 13's three marks fill rows 6 to 8 of the first column and box 14's four lines rows 6 to
    // 9 of the second. Box 14 holds text, yet its first line counts for both the amount rule and
    // the finished test, the second for the amount rule only, and the last two for neither.
    const std::vector<Box> rest {
        formBox(u"STAT_EE", u"txtStat_E", u"13", u"Statutory employee", BoxKind::Mark, 1, cell(0, 6)),
        formBox(u"RET_PLN", u"txtRetire", u"13", u"Retirement Plan", BoxKind::Mark, 1, cell(0, 7)),
        formBox(u"SICKPAY", u"txtSickPay", u"13", u"Third-party sick pay", BoxKind::Mark, 1, cell(0, 8)),
        formBox(u"OTH_LN1", u"Text14_1", u"14", u"Other", BoxKind::Text, 20, cell(1, 6), R | F),
        formBox(u"OTH_LN2", u"Text14_2", u"14", u"", BoxKind::Text, 20, cell(1, 7), R),
        formBox(u"OTH_LN3", u"Text14_3", u"14", u"", BoxKind::Text, 20, cell(1, 8)),
        formBox(u"OTH_LN4", u"Text14_4", u"14", u"", BoxKind::Text, 20, cell(1, 9)),
    };
    boxes.insert(boxes.end(), rest.begin(), rest.end());
    // The two state lines: their wages count for the amount rule, the first line's for the finished test.
    for (int line = 0; line < 2; ++line) {
        // The lines stand at 7320 and 7680. With boxes 285 high only 75 is left between them, too
        // little for a caption, so the captions are given to the first line and the second line's
        // are empty.
        const int top = 7320 + line * 360;
        const bool first = line == 0;
        // The state line runs from the left edge of the screen, under the recipient block and the
        // grid. Its seven boxes have fixed places with 60 between neighbours: the state code ends
        // at 600 and the ID starts at 660. Widening one means moving those to its right.
        boxes.push_back(formBox(first ? u"STATE_LN1" : u"STATE_LN2", first ? u"txtState1" : u"txtState2",
            u"15", first ? u"State" : u"", BoxKind::StateCode, 2, { 120, top, 480, 285 }));
        // The length is the constant that the import columns STATE_ID1 and STATE_ID2 use too, so
        // the screen and the import template accept equally long numbers.
        boxes.push_back(formBox(first ? u"E_ID_LN1" : u"E_ID_LN2", first ? u"txtStateID1" : u"txtStateID2",
            u"15", first ? u"Employer's State ID" : u"", BoxKind::StateId, stateIdLength,
            { 660, top, 2100, 285 }));
        // The bitwise "or" binds tighter than the conditional, so this passes both flags for the
        // first line and R for the second.
        boxes.push_back(amount(first ? u"STWGS_LN1" : u"STWGS_LN2", first ? u"txt16_1" : u"txt16_2", u"16",
            first ? u"State wages, tips, etc." : u"", { 2820, top, 1500, 285 }, first ? R | F : R));
        // The explicit 0 is needed: without it the default would make a state tax count as an
        // amount entered. The local tax below passes 0 for the same reason.
        boxes.push_back(amount(first ? u"STTX_LN1" : u"STTX_LN2", first ? u"txt17_1" : u"txt17_2", u"17",
            first ? u"State income tax" : u"", { 4380, top, 1500, 285 }, 0));
        boxes.push_back(amount(first ? u"LOCWG_LN1" : u"LOCWG_LN2", first ? u"txt18_1" : u"txt18_2", u"18",
            first ? u"Local wages, tips, etc." : u"", { 5940, top, 1500, 285 }, first ? R | F : R));
        boxes.push_back(amount(first ? u"LOCTX_LN1" : u"LOCTX_LN2", first ? u"txt19_1" : u"txt19_2", u"19",
            first ? u"Local income tax" : u"", { 7500, top, 1500, 285 }, 0));
        // The locality name is plain text and the one box here that carries ApostropheOnSave. It
        // is made with formBox(), since amount() would total it and strip its commas.
        boxes.push_back(formBox(first ? u"LOC_LN1" : u"LOC_LN2", first ? u"txt20_1" : u"txt20_2", u"20",
            first ? u"Locality name" : u"", BoxKind::Text, 20, { 9060, top, 1500, 285 }, Masked));
    }
    return boxes;
}

} // namespace

// One column name can appear in several sections. The second line of box 12 is an example: the
// import's BOX12B_AMT goes to BOX13_LN2 in appendFormColumns, boxesW2() shows that column in
// txt13Line2, and exportSources takes RBOX12B2 from it. A renamed column has to be followed
// through boxes, stateLines, localLines, infoMoneyColumns and both mappings. The tab order is a
// separate list of control names, not derived from boxesW2(), so a new box has to be entered there
// as well. The finished mark is kept in the column named YEAR, with "X" as the import's value.
FormDescriptor formW2()
{
    // The initializers have to follow the order in which the descriptor declares its members, and
    // what is left out keeps its default. The 36 columns after the shared ones in exportGroup
    // match the form's own entries in exportSources name for name and in order; keep both lists
    // together when adding one. The export splits the employee's name differently from
    // usualExportParty(): first and middle name go to RNAME1, last name and suffix to RNAME2. The
    // control number takes the place of the account number, and of the two state lines the first
    // is exported.
    return {
        .key = u"W2"_s,
        .shownName = u"W-2"_s,
        .menuControl = u"mnuW2"_s,
        .separatorBefore = true,
        .windowName = u"frmW2"_s,
        .ownScreen = true,
        .exportable = true,
        .focusesTinOnPayer = true,
        .keepsPaperW3 = true,
        .questionName = u"W-2"_s,
        .questionTitle = u"W-2"_s,
        .roleNoun = u"employee"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 1,
            .importPlace = 1,
            .personListPlace = 1,
            .switchCaption = u"W-2"_s,
            .reportsSortByName = true,
            .instructions = { .option = u"optW2W3"_s, .caption = u"W-2 and W-3"_s, .file = u"iw2w3.pdf"_s, .place = 23 },
            .printCopies = { .secondForm = true, .ownBlock = true, .ownLayouts = copyTablesW2() },
            .printOption = { .option = u"optW2"_s, .caption = u"W2"_s, .group = FormListing::PrintOption::Group::Wage, .place = 1, .layout = FormListing::PrintOption::LayoutStart::TwoUp, .copyD = FormListing::PrintOption::CopyD::On, .copies1And2 = true, .twoUpSheet = true, .hidesSecondForm = true, .setup = FormListing::PrintOption::Setup::WageStatement, .alignsSecondForm = true },
            .efileCaption = u"W2"_s,
            .infoMoneyColumns = { { u"WAGES"_s, u"1 Wages, tips, other comp."_s }, { u"FEDTX_WH"_s, u"2 Federal income tax"_s }, { u"SS_WAGES"_s, u"3 Social security wages"_s }, { u"SSTX_WH"_s, u"4 Social security tax"_s }, { u"MED_WAGES"_s, u"5 Medicare wages"_s }, { u"MEDTX_WH"_s, u"6 Medicare tax"_s } },
            .entryCheck = { .tin = FormListing::EntryCheck::Tin::Ssn,
                .tinMessage = u"Please enter Social Security number."_s,
                .tinNoun = u"Social Security number"_s,
                .firstNameBox = u"txtFName"_s,
                .lastNameBox = u"txtLName"_s,
                .firstNameMessage = u"Please fill in the employee's first name."_s,
                .lastNameMessage = u"Please fill in the employee's last name."_s },
            .listWindow = { .filedWithSsa = true, .payerInfoWithPhone = false, .showsVoidState = false, .newClearsRecipient = true, .countsAfterSave = true, .reprintsCorrected = false },
            .printSheetStem = u"w2"_s,
            .printSheetsByLayout = { {}, u"W2-3up.pdf"_s, u"W2-4hor.pdf"_s, u"W2-4vertical.pdf"_s },
        },
        .exportSources = { .columns = exportSources(
                ExportParty { u"FEDERALID"_s, { u"E_NAME"_s, u"E_NAME2"_s }, u"E_ADDRLN1"_s, u"E_ADDRLN2"_s, u"EE_SSN"_s, { u"EE_FNAME"_s, u"EE_MNAME"_s }, { u"EE_LNAME"_s, u"EE_SUFFIX"_s }, { u"EE_ADDR1"_s }, { u"EE_ADDR2"_s }, u"CONTR_NO"_s },
                exportBoxes({ { u"RBOX1", u"WAGES" }, { u"RBOX2", u"FEDTX_WH" }, { u"RBOX3", u"SS_WAGES" }, { u"RBOX4", u"SSTX_WH" },
                    { u"RBOX5", u"MED_WAGES" }, { u"RBOX6", u"MEDTX_WH" }, { u"RBOX7", u"SS_TIPS" }, { u"RBOX8", u"ALLOC_TIPS" },
                    { u"RBOX9", u"ADV_EIC" }, { u"RBOX10", u"DEP_BENF" }, { u"RBOX11", u"NON_AMT" }, { u"RBOX12A1", u"BX13_COD1" },
                    { u"RBOX12A2", u"BX13_AMT1" }, { u"RBOX12B1", u"BX13_COD2" }, { u"RBOX12B2", u"BOX13_LN2" }, { u"RBOX12C1", u"BX13_COD3" },
                    { u"RBOX12C2", u"BOX13_LN3" }, { u"RBOX12D1", u"BX13_COD4" }, { u"RBOX12D2", u"BOX13_LN4" }, { u"RBOX13A", u"STAT_EE" },
                    { u"RBOX13B", u"RET_PLN" }, { u"RBOX13C", u"SICKPAY" }, { u"RBOX14A", u"OTH_LN1" }, { u"RBOX14B", u"OTH_LN2" },
                    { u"RBOX14C", u"OTH_LN3" }, { u"RBOX15A", u"STATE_LN1" }, { u"RBOX15B", u"E_ID_LN1" }, { u"RBOX16", u"STWGS_LN1" },
                    { u"RBOX17", u"STTX_LN1" }, { u"RBOX18", u"LOCWG_LN1" }, { u"RBOX19", u"LOCTX_LN1" }, { u"RBOX20", u"LOC_LN1" } })
                + std::vector<ExportSource> { { u"PTYPE"_s, {} }, { u"PKIND"_s, {} }, { u"PLAN457"_s, {} }, { u"FINALYEAR"_s, {}, u"FALSE"_s } }),
            .marks = { u"RBOX13A"_s, u"RBOX13B"_s, u"RBOX13C"_s }, .blank = u" "_s, .wageStatement = true,
            .tableDefaults = { { u"FINALYEAR"_s, u"FALSE"_s } } },
        .table = u"W2"_s,
        .switchColumn = u"W2"_s,
        .printTable = u"PrintW2"_s,
        .printSuffix = u"W2"_s,
        .print = { .fillers = PrintGroup::Fillers::TwoUp, .finished = PrintGroup::Finished::YearX, .renamed = { { u"EE_FIRST"_s, u"EE_FNAME"_s }, { u"EE_LAST"_s, u"EE_LNAME"_s } },
            .totalsCaption = u"Total number of employees: "_s, .totalsOnEmployerLines = true },
        .stagingTable = u"y13W2"_s,
        .stagingSheet = u"y13W2"_s,
        .exportTable = u"Export_W2"_s,
        .controlIdTaxForm = u"W2"_s,
        .alignmentName = u"W2"_s,
        .party = {
            .payerPrefix = u"E_"_s,
            .payer = {
                .federalId = u"FederalID"_s,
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
            .cityLine = u"EMP_CITY"_s,
            .account = u"CONTR_NO"_s,
            .finished = u"YEAR"_s,
            .voidMark = u"VOID"_s,
            .printFullName = u"EE_FULL"_s,
            .keepsLinesApart = true,
        },
        .stateLines = {
            { .state = u"STATE_LN1"_s, .stateId = u"E_ID_LN1"_s, .takesPayerStateId = true,
                .tax = u"STTX_LN1"_s, .income = u"STWGS_LN1"_s, .stateControl = u"txtState1"_s,
                .stateIdControl = u"txtStateID1"_s, .lookupKeepsNumber = true, .recordsPayerStateId = true },
            { .state = u"STATE_LN2"_s, .stateId = u"E_ID_LN2"_s, .takesPayerStateId = true,
                .tax = u"STTX_LN2"_s, .income = u"STWGS_LN2"_s, .stateControl = u"txtState2"_s,
                .stateIdControl = u"txtStateID2"_s, .lookupKeepsNumber = true, .recordsPayerStateId = true },
        },
        .localLines = { { .locality = u"LOC_LN1"_s, .income = u"LOCWG_LN1"_s, .tax = u"LOCTX_LN1"_s },
            { .locality = u"LOC_LN2"_s, .income = u"LOCWG_LN2"_s, .tax = u"LOCTX_LN2"_s } },
        .boxes = boxesW2(),
        // Tab goes down the paper form: box a, then d to f; boxes 1 to 11 row by row across the two
        // columns, box 12's lines (code, year, amount), box 13's marks, box 14's lines, and the state
        // lines one at a time. The employer's boxes show the payer window's values, and VOID is marked
        // by a click: neither is a tab stop, nor is the hidden box 9.
        .tabOrder = {
            u"txtSSN"_s, u"txtControl"_s, u"txtFName"_s, u"txtMI"_s, u"txtLName"_s, u"txtSuffix"_s,
            u"txtEmp_Address1"_s, u"txtEmp_Address2"_s, u"txtEmp_City"_s, u"txt1"_s, u"txt2"_s, u"txt3"_s,
            u"txt4"_s, u"txt5"_s, u"txt6"_s, u"txt7"_s, u"txt8"_s, u"txt10"_s, u"txt11"_s, u"cbo13_1"_s,
            u"txtYear1"_s, u"txt13Line1"_s, u"cbo13_2"_s, u"txtYear2"_s, u"txt13Line2"_s, u"cbo13_3"_s,
            u"txtYear3"_s, u"txt13Line3"_s, u"cbo13_4"_s, u"txtYear4"_s, u"txt13Line4"_s, u"txtStat_E"_s,
            u"txtRetire"_s, u"txtSickPay"_s, u"Text14_1"_s, u"Text14_2"_s, u"Text14_3"_s, u"Text14_4"_s,
            u"txtState1"_s, u"txtStateID1"_s, u"txt16_1"_s, u"txt17_1"_s, u"txt18_1"_s, u"txt19_1"_s,
            u"txt20_1"_s, u"txtState2"_s, u"txtStateID2"_s, u"txt16_2"_s, u"txt17_2"_s, u"txt18_2"_s,
            u"txt19_2"_s, u"txt20_2"_s },
        .multiplicity = { .chooserAmountColumn = u"WAGES"_s, .chooserPadding = 8, .countLabel = u"This employee has:  "_s },
        .finishedTest = { .rule = FinishedTest::AboveZero },
        .amountRule = { .voidExcuses = true, .correctedExcuses = false,
            .message = u"Please enter at least one amount."_s },
        .nameAndTin = [] {
            // The role is put into both messages, giving "Please fill in the employee's first
            // name." The same two sentences are written out in entryCheck above, so a change of
            // wording has to be made in both places. The lambda is called on the spot, which
            // allows further rules to be set on the local value before it becomes the member.
            NameAndTinRules rules = firstAndLastNames(u"employee"_s);
            return rules;
        }(),
        .appendGroup = { "W2", "W2", "y13W2", true,
            {
                { "FIRSTNAME", 50, true, T, "Employee's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "SSN", 20, false, TIN, "Employee's TIN" },
                { "ADDR_LN1", 40, true, T, "Address line 1" },
                { "ADDR_LN2", 40, true, T, "Address line 2" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, U, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "CONTROL_NO", 20, false, T, "Box d, control number" },
                { "BOX1", 15, false, A, "Box 1, wages, tips, other compensation" },
                { "BOX2", 15, false, A, "Box 2, federal income tax withheld" },
                { "BOX3", 15, false, A, "Box 3, social security wages" },
                { "BOX4", 15, false, A, "Box 4, social security tax withheld" },
                { "BOX5", 15, false, A, "Box 5, Medicare wages and tips" },
                { "BOX6", 15, false, A, "Box 6, Medicare tax withheld" },
                { "BOX7", 15, false, A, "Box 7, social security tips" },
                { "BOX8", 15, false, A, "Box 8, allocated tips" },
                { "BOX10", 15, false, A, "Box 10, dependent care benefits" },
                { "BOX11", 15, false, A, "Box 11, nonqualified plans" },
                { "BOX12A_CODE", 2, false, U, "Box 12a, code" },
                { "BOX12A_YEAR", 2, false, U, "Box 12a, prior year reported" },
                { "BOX12A_AMT", 15, false, A, "Box 12a, amount" },
                { "BOX12B_CODE", 2, false, U, "Box 12b, code" },
                { "BOX12B_YEAR", 2, false, U, "Box 12b, prior year reported" },
                { "BOX12B_AMT", 15, false, A, "Box 12b, amount" },
                { "BOX12C_CODE", 2, false, U, "Box 12c, code" },
                { "BOX12C_YEAR", 2, false, U, "Box 12c, prior year reported" },
                { "BOX12C_AMT", 15, false, A, "Box 12c, amount" },
                { "BOX12D_CODE", 2, false, U, "Box 12d, code" },
                { "BOX12D_YEAR", 2, false, U, "Box 12d, prior year reported" },
                { "BOX12D_AMT", 15, false, A, "Box 12d, amount" },
                { "STAT_EMPLOYEE", 1, false, M, "Box 13 mark: statutory employee" },
                { "RETIRE_PLAN", 1, false, M, "Box 13 mark: retirement plan" },
                { "SICKPAY", 1, false, M, "Box 13 mark: Third-party sick pay" },
                { "BOX14_1", 20, false, U, "Box 14, other: line 1" },
                { "BOX14_2", 20, false, U, "Box 14, other: line 2" },
                { "BOX14_3", 20, false, U, "Box 14, other: line 3" },
                { "BOX14_4", 20, false, U, "Box 14, other: line 4" },
                { "STATE_1", 2, false, U, "Box 15, first state line: state code" },
                { "STATE_ID1", stateIdLength, false, U, "Box 15, first line: employer's state ID number" },
                { "STATE_WAGE_1", 15, false, A, "Box 16, first line: state wages, tips, etc." },
                { "STATE_TAX_1", 15, false, A, "Box 17, first line: state income tax" },
                { "LOCAL_WAGE_1", 15, false, A, "Box 18, first line: local wages, tips, etc." },
                { "LOCAL_TAX_1", 15, false, A, "Box 19, first line: local income tax" },
                { "LOCAL_NAME1", 20, false, U, "Box 20, first line: locality name" },
                { "STATE_2", 2, false, U, "Box 15, second state line: state code" },
                { "STATE_ID2", stateIdLength, false, U, "Box 15, second line: employer's state ID number" },
                { "STATE_WAGE_2", 15, false, A, "Box 16, second line" },
                { "STATE_TAX_2", 15, false, A, "Box 17, second line" },
                { "LOCAL_WAGE_2", 15, false, A, "Box 18, second line" },
                { "LOCAL_TAX_2", 15, false, A, "Box 19, second line" },
                { "LOCAL_NAME2", 20, false, U, "Box 20, second line" },
            } },
        .appendFormColumns = { { "BOX1", "WAGES" }, { "BOX2", "FEDTX_WH" }, { "BOX3", "SS_WAGES" },
            { "BOX4", "SSTX_WH" }, { "BOX5", "MED_WAGES" }, { "BOX6", "MEDTX_WH" }, { "BOX7", "SS_TIPS" },
            { "BOX8", "ALLOC_TIPS" }, { "BOX9", "ADV_EIC" }, { "BOX10", "DEP_BENF" }, { "BOX11", "NON_AMT" },
            { "BOX12A_CODE", "BX13_COD1" }, { "BOX12A_YEAR", "BX13_YR1" }, { "BOX12A_AMT", "BX13_AMT1" },
            { "BOX12B_CODE", "BX13_COD2" }, { "BOX12B_YEAR", "BX13_YR2" }, { "BOX12B_AMT", "BOX13_LN2" },
            { "BOX12C_CODE", "BX13_COD3" }, { "BOX12C_YEAR", "BX13_YR3" }, { "BOX12C_AMT", "BOX13_LN3" },
            { "BOX12D_CODE", "BX13_COD4" }, { "BOX12D_YEAR", "BX13_YR4" }, { "BOX12D_AMT", "BOX13_LN4" },
            { "STAT_EMPLOYEE", "STAT_EE" }, { "RETIRE_PLAN", "RET_PLN" }, { "SICKPAY", "SICKPAY" },
            { "BOX14_1", "OTH_LN1" }, { "BOX14_2", "OTH_LN2" }, { "BOX14_3", "OTH_LN3" },
            { "BOX14_4", "OTH_LN4" }, { "STATE_1", "STATE_LN1" }, { "STATE_ID1", "E_ID_LN1" },
            { "STATE_2", "STATE_LN2" }, { "STATE_ID2", "E_ID_LN2" }, { "STATE_WAGE_1", "STWGS_LN1" },
            { "STATE_WAGE_2", "STWGS_LN2" }, { "STATE_TAX_1", "STTX_LN1" }, { "STATE_TAX_2", "STTX_LN2" },
            { "LOCAL_WAGE_1", "LOCWG_LN1" }, { "LOCAL_WAGE_2", "LOCWG_LN2" }, { "LOCAL_TAX_1", "LOCTX_LN1" },
            { "LOCAL_TAX_2", "LOCTX_LN2" }, { "LOCAL_NAME1", "LOC_LN1" }, { "LOCAL_NAME2", "LOC_LN2" } },
        .appendRules = { .readsEveryRow = true, .employeeSsnRule = true, .dropsNameConflicts = true,
            .accountColumn = u"CONTROL_NO"_s, .finishedValue = u"X"_s,
            .tin = { .rule = ImportTinRule::SsnShape, .word = u"SSN"_s },
            .reset = { .transmittal = u"W3"_s, .stateIds = true,
                .question = u"Are you sure to delete this employer's W2 file?"_s } },
        .exportGroup = { "W2", "W-2",
            exportColumns({
                { "RBOX1", 16 }, { "RBOX2", 16 }, { "RBOX3", 16 }, { "RBOX4", 16 }, { "RBOX5", 16 },
                { "RBOX6", 16 }, { "RBOX7", 16 }, { "RBOX8", 16 }, { "RBOX9", 1 }, { "RBOX10", 16 },
                { "RBOX11", 16 }, { "RBOX12A1", 2 }, { "RBOX12A2", 16 }, { "RBOX12B1", 2 },
                { "RBOX12B2", 16 }, { "RBOX12C1", 2 }, { "RBOX12C2", 16 }, { "RBOX12D1", 2 },
                { "RBOX12D2", 16 }, { "RBOX13A", 5 }, { "RBOX13B", 5 }, { "RBOX13C", 5 }, { "RBOX14A", 20 },
                { "RBOX14B", 20 }, { "RBOX14C", 20 }, { "RBOX15A", 2 }, { "RBOX15B", 20 }, { "RBOX16", 16 },
                { "RBOX17", 16 }, { "RBOX18", 16 }, { "RBOX19", 16 }, { "RBOX20", 20 }, { "PTYPE", 30 },
                { "PKIND", 30 }, { "PLAN457", 16 }, { "FINALYEAR", 5 }
            }) },
        .listGroup = { .group = ListSpec::Group::Short, .plainShort = true, .leftSeparator = u" :  "_s, .rightSeparator = u" :  "_s, .plainLeftGap = u"     \t\t\t\t     "_s, .accountForm = u"W2"_s, .plainLeftExtent = 300, .plainRightExtent = 300 },
    };
}

} // namespace vexa::forms::catalog
