/*
 * Builds the description of the W-2G as one FormDescriptor value: its captions, tables, columns,
 * entry boxes, checks and workbook columns. formW2G is the one function other files can call. It
 * takes its box list from boxesW2G, which places and captions the entries through cell, box and
 * amount. No record is read and no state is kept, so a call just makes a fresh value. The parts
 * refer to each other by column and control names written as strings, which the compiler cannot
 * check, so a renamed column has to be changed wherever it recurs.
 */
#include "forms/core/StateIdLength.h"
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// Short names for the flags of an amount box, joined with | in boxesW2G. Gross winnings carries
// all three, and R and F stand on no other box of the list. P is also on the federal tax, the
// identical wagers and the state winnings, but not on the state tax or the two local amounts.
constexpr unsigned R = CountsForAmount;
constexpr unsigned F = InFinishedTest;
constexpr unsigned P = InPrintTotals;

// Boxes 1 to 18 in nine rows of two, odd numbers left, each under a caption of one line. Box 9, the
// winner's number, stands in the winner's block.
BoxLayout cell(int column, int row, int width = 3000)
{
    // Printed box n falls in row (n - 1) / 2, in whole numbers, with the even numbers in column 1.
    // Box 14 is cell(1, 6): left 5400 + 3600 = 9000, top 780 + 6 * 630 = 4560. The default width
    // of 3000 leaves 600 free before the next column.
    return { 5400 + column * 3600, 780 + row * 630, width, 285 };
}

// An ordinary box of the grid: formBox builds it and the caption is then moved to this form's own
// place. The corrected mark, the hidden void column and the state ID call formBox directly, so
// their captions stay where it puts them.
Box box(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    BoxKind kind, int maxLength, BoxLayout at, unsigned flags = 0)
{
    Box b = formBox(column, control, label, caption, kind, maxLength, at, flags);
    // The caption starts 300 above the box and is 285 high, which leaves 15 between them. Rows are
    // 630 apart: a box at 780 ends at 1065, and the next row's caption starts at 1410 - 300 =
    // 1110, so a taller box has only 45 to grow into. The width is 3390 whatever the box's own, so
    // the caption of the narrow state box also covers the state ID beside it.
    b.captionAt = { at.left, at.top - 300, 3390, 285 };
    return b;
}

// An ordinary box of 15 characters, finished by asAmount. The flags come before the place here,
// while box takes them last.
Box amount(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    unsigned flags, BoxLayout at)
{
    return asAmount(box(column, control, label, caption, BoxKind::Amount, 15, at, flags));
}

// The first argument of an entry is the table's column and the third the number printed on the
// form. They are not interchangeable: the entry for column Box4 is labelled 2, and the one for
// Box2 is labelled 4. Box 9 has no entry, so cell(0, 4), where its number would fall, stays empty
// to the left of box 10.
std::vector<Box> boxesW2G()
{
    // The state and its ID share one cell. The state takes 480, a gap of 60 follows, and the ID
    // starts at 5400 + 540 = 5940 with a width of 2460. It ends at 8400, just where a full box of
    // this column ends, so a change to one width has to be made up in the other.
    const BoxLayout state = cell(0, 6, 480);
    // The mark stands above the grid: it ends at 120 + 285 = 405, and the captions of the first
    // row start at 780 - 300 = 480.
    Box corrected = formBox(
        u"CORRECTED", u"txtCorrected", u"", u"CORRECTED", BoxKind::Mark, 1, { 7200, 120, 285, 285 });
    return {
        corrected,
        // No void box: Delete marks this one, and the save removes the form.
        formBox(u"VOID", u"txtVoid", u"", u"", BoxKind::Hidden, 1, {}),
        amount(u"Box1", u"txtAmt", u"1", u"Gross winnings", R | F | P, cell(0, 0)),
        box(u"Box4", u"txtDate", u"2", u"Date won", BoxKind::Date, 10, cell(1, 0, 1500)),
        // The wager's texts as long as their printed boxes show whole.
        box(u"Box3", u"txtType", u"3", u"Type of wager", BoxKind::UpperText, 15, cell(0, 1),
            ApostropheOnSave),
        amount(u"Box2", u"txtFed_Tax", u"4", u"Fed. income tax withheld", P, cell(1, 1)),
        box(u"Box5", u"txtTransaction", u"5", u"Transaction", BoxKind::Text, 15, cell(0, 2)),
        box(u"Box6", u"txtRace", u"6", u"Race", BoxKind::Text, 15, cell(1, 2)),
        amount(
            u"Box7", u"txtIdentical", u"7", u"Winnings from identical wagers", P | ShownAsStored, cell(0, 3)),
        box(u"Box8", u"txtCashier", u"8", u"Cashier", BoxKind::Text, 15, cell(1, 3)),
        box(u"Box10", u"txtWindow", u"10", u"Window", BoxKind::UpperText, 15, cell(1, 4)),
        box(u"Box11", u"txtFirstID", u"11", u"First I.D.", BoxKind::Text, 15, cell(0, 5)),
        box(u"Box12", u"txtSecondID", u"12", u"Second I.D.", BoxKind::Text, 15, cell(1, 5)),
        box(u"Box13a", u"txtState", u"13", u"State/Payer's State ID no.", BoxKind::StateCode, 2, state),
        formBox(u"Box13b", u"txtStateID", u"", u"", BoxKind::StateId, stateIdLength,
            { state.left + 540, state.top, 2460, 285 }),
        amount(u"Box14", u"txtStateIncome", u"14", u"State winnings", P, cell(1, 6)),
        amount(u"Box15", u"txtStateTax", u"15", u"State income tax withheld", 0, cell(0, 7)),
        amount(u"Box16", u"txtLocalIncome", u"16", u"Local winnings", 0, cell(1, 7)),
        amount(u"Box17", u"txtLocalTax", u"17", u"Local income tax withheld", 0, cell(0, 8)),
        box(u"Box18", u"txtLocalName", u"18", u"Name of locality", BoxKind::UpperText, 14, cell(1, 8)),
    };
}

} // namespace

// Messages and captions speak in printed numbers while the rules name columns. The date rule is
// therefore set on column Box4 although its message asks for Box 2, and a new rule has to keep the
// two apart in the same way.
FormDescriptor formW2G()
{
    // Designators must follow the order in which FormDescriptor declares its members, and a member
    // not named keeps its default. Among the sheet's columns STATE belongs to the winner's address
    // and STATE_NAME to box 13. BOX9 and the name and address columns have no pair in
    // appendFormColumns. The typed state ID and the sheet's STATE_ID both take their length from
    // stateIdLength; other lengths, such as 14 for box 18, are written in both places and have to
    // be kept alike by hand.
    return {
        .key = u"W2G"_s,
        .shownName = u"W-2G"_s,
        .menuControl = u"mnuW2G"_s,
        .windowName = u"frmW2G"_s,
        .paperTitle = u"Certain Gambling Winnings"_s,
        .paperOmb = u"OMB No. 1545-0238"_s,
        .recipientShownBox = u"txtFullName"_s,
        .questionName = u"W-2G"_s,
        .questionTitle = u"W-2G"_s,
        .roleNoun = u"winner"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 2,
            .importPlace = 26,
            .personListPlace = 5,
            .switchCaption = u"W-2G"_s,
            .reportsSortByName = true,
            .infoListsVoid = true,
            .instructions = { .option = u"optW2G"_s, .caption = u"W-2G"_s, .file = u"iw2g.pdf"_s, .place = 21 },
            .printSheet = u"w2g.pdf"_s,
            .printCopies = { .preprinted = { u"a"_s, u"b"_s }, .laser = { u"b"_s, u"c"_s, u"d"_s, u"1"_s, u"2"_s }, .onCopyAForm = { u"c"_s, u"d"_s, u"1"_s, u"2"_s } },
            .printOption = { .option = u"optW2G"_s, .caption = u"W-2G"_s, .group = FormListing::PrintOption::Group::Other, .place = 21, .layout = FormListing::PrintOption::LayoutStart::TwoUpEnabled, .copyD = FormListing::PrintOption::CopyD::On, .copies1And2 = true, .twoUpSheet = true, .hidesSecondForm = true, .keepsPaper = true },
            .box1096 = { .control = u"txtW2G"_s, .caption = u"W-2G 32"_s, .place = 1 },
            .entryCheck = { .tin = FormListing::EntryCheck::Tin::EitherShape,
                .tinMessage = u"Please enter the winner ID number."_s,
                .tinNoun = u"Winner ID number"_s },
            .listWindow = { .showsVoidState = false, .clearsBeforeShowing = true, .deleteShowsVoid = false },
        },
        .table = u"W2G"_s,
        .switchColumn = u"W2G"_s,
        .printTable = u"PrintW2G"_s,
        .printSuffix = u"W2G"_s,
        .print = { .fillers = PrintGroup::Fillers::TwoUp },
        .stagingTable = u"y13W2G"_s,
        .stagingSheet = u"y13W2G"_s,
        .alignmentName = u"W2G"_s,
        .party = {
            .payerPrefix = u"E_"_s,
            .payer = {
                .federalId = u"FEDERALID"_s,
                .phone = u"E_Phone"_s,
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
            .address = { u"EE_ADDR1"_s },
            .cityLine = u"EE_CSZ"_s,
            .finished = u"FINISHED"_s,
            .voidMark = u"VOID"_s,
            .printFullName = u"EE_FULLNAME"_s,
        },
        .stateLines = { { .state = u"Box13a"_s,
            .stateId = u"Box13b"_s,
            .tax = u"Box15"_s,
            .income = u"Box14"_s,
            .stateControl = u"txtState"_s,
            .stateIdControl = u"txtStateID"_s } },
        .localLines = { { .locality = u"Box18"_s, .income = u"Box16"_s, .tax = u"Box17"_s } },
        .boxes = boxesW2G(),
        .multiplicity = { .chooserAmountColumn = u"Box1"_s, .chooserPadding = 5, .countLabel = u" This payee has:  "_s },
        .finishedTest = { .rule = FinishedTest::AboveZero, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter an amount in Box 1."_s, .titleName = u"w-2G"_s },
        .nameAndTin = [] {
            // The shared rules for a first and a last name, taken as they come. The copy belongs
            // to this form, so a rule changed on it would not reach another form.
            NameAndTinRules rules = firstAndLastNames();
            return rules;
        }(),
        .dates = { { .column = u"Box4"_s,
            .message = u"Please enter a valid date in Box 2 - XX/XX/XXXX."_s,
            .requiredOnNew = true,
            .requiredWhile = u"Box1"_s,
            .inFinishedTest = true,
            .yearMessage = futureYearMessage() } },
        .captions = { .payerBlock = u"PAYER'S name, street address, city or town, province or state, country, ZIP or "
                                    "foreign postal code"_s,
            .payerId = u"Federal I.D."_s,
            .recipientId = u"9  Winner's taxpayer ID no."_s,
            .recipientName = u"WINNER'S name"_s,
            .showsName2 = false,
            .showsSuffix = false,
            .looksUpTypedTin = false,
            .streetHint = u"Address"_s,
            .streetUpperCase = true,
            .controlNames = { { u"txtPayer"_s, u"txtFullName"_s }, { u"txtAddress1"_s, u"txtAddress"_s },
                { u"txt_E_CSZ"_s, u"txtState_Zip"_s }, { u"txt_E_Phone"_s, u"txtPhone"_s },
                { u"txtFedID"_s, u"txtFed_ID"_s }, { u"txt_EE_SSN"_s, u"txtWinnerID"_s },
                { u"txt_EE_FName"_s, u"txtWinnerFirst"_s }, { u"txt_EE_LName"_s, u"txtWinnerLast"_s },
                { u"txt_EE_Address"_s, u"txtWinnerAddress"_s }, { u"txt_EE_Address2"_s, u"txtWinnerAddress2"_s },
                { u"txt_EE_CSZ"_s, u"txtWinnerState_Zip"_s } } },
        .appendGroup = { "W2G", "W2G", "y13W2G", true,
            {
                { "FIRSTNAME", 50, true, T, "Winner's first name" },
                { "MIDNAME", 1, false, T, "Winner's middle initial" },
                { "LASTNAME", 50, true, T, "Winner's last name" },
                { "BOX9", 20, false, TIN, "Box 9, winner's taxpayer identification number" },
                { "ADDR_LN1", 40, true, T, "Winner's street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Foreign province" },
                { "POSTALCODE", 15, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code" },
                { "PHONE", 15, false, T, "Winner's telephone number" },
                { "BOX1", 15, false, A, "Box 1, gross winnings" },
                { "BOX2", 10, false, T, "Box 2, date won" },
                { "BOX3", 15, false, U, "Box 3, type of wager" },
                { "BOX4", 15, false, A, "Box 4, federal income tax withheld" },
                { "BOX5", 15, false, U, "Box 5, transaction" },
                { "BOX6", 15, false, U, "Box 6, race" },
                { "BOX7", 15, false, A, "Box 7, winnings from identical wagers" },
                { "BOX8", 15, false, U, "Box 8, cashier" },
                { "BOX10", 15, false, U, "Box 10, window" },
                { "BOX11", 15, false, T, "Box 11, first I.D." },
                { "BOX12", 15, false, T, "Box 12, second I.D." },
                { "STATE_NAME", 2, false, U, "Box 13, state code" },
                { "STATE_ID", stateIdLength, false, T, "Box 13, payer's state identification number" },
                { "BOX14", 15, false, A, "Box 14, state winnings" },
                { "BOX15", 15, false, A, "Box 15, state income tax withheld" },
                { "BOX16", 15, false, A, "Box 16, local winnings" },
                { "BOX17", 15, false, A, "Box 17, local income tax withheld" },
                { "BOX18", 14, false, T, "Box 18, name of locality" },
            } },
        // The sheet numbers the boxes as the paper form does; the table keeps the date in Box4 and the
        // tax withheld in Box2.
        .appendFormColumns = { { "BOX1", "Box1" }, { "BOX2", "Box4" }, { "BOX3", "Box3" }, { "BOX4", "Box2" },
            { "BOX5", "Box5" }, { "BOX6", "Box6" }, { "BOX7", "Box7" }, { "BOX8", "Box8" }, { "BOX10", "Box10" },
            { "BOX11", "Box11" }, { "BOX12", "Box12" }, { "STATE_NAME", "Box13a" }, { "STATE_ID", "Box13b" },
            { "BOX14", "Box14" }, { "BOX15", "Box15" }, { "BOX16", "Box16" }, { "BOX17", "Box17" },
            { "BOX18", "Box18" } },
        .appendRules = { .dropsNameConflicts = true,
            .tin = { .rule = ImportTinRule::SsnLength, .duplicateNote = u"Duplicate SSN"_s },
            .checks = { { .column = "BOX2",
                .kind = StagedCheck::Date,
                .missing = u"No Date"_s,
                .wrong = u"Incorrect Date"_s } } },
        .group1096 = { u"E_NAME"_s, u"E_CSZ"_s, { u"Box2"_s }, { u"Box1"_s } },
        .listGroup = { .group = ListSpec::Group::Short, .plainShort = true, .leftSeparator = u" :  "_s, .rightSeparator = u" :  "_s, .accountForm = u"W2G"_s, .plainCopiesAccounts = false, .plainRightExtent = 300, .accountThenThreeSpaces = true },
    };
}

} // namespace vexa::forms::catalog
