/*
 * Describes the 1099-A to the catalog: the date, amounts and description of a secured property
 * acquired or abandoned. The date carries the weight here: it is required, has a check of its own
 * for staged rows, and takes part in the finished test. The box list sets the column names that
 * the date rule, the required description, the import map and the restored columns then refer to,
 * so a renamed column changes in all of them. No export source or layout is given.
 */
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// There is no shorthand for InFinishedTest: the date joins that test through inFinishedTest in its
// own rule, not through a box flag.
constexpr unsigned R = CountsForAmount;
constexpr unsigned P = InPrintTotals;

std::vector<Box> boxes1099A()
{
    // Box 5's "yes" mark a click sets; its hidden "no" companion is emptied by any key in the box.
    Box yes = formBox(u"YESCHK", u"txtYesChk", u"5",
        u"Check here if the borrower was personally liable for repayment of the debt . . . . . . . .",
        BoxKind::ExclusiveMark, 1, gridCell(0, 2, 285));
    // The left edge is a fixed 5745 while the top follows the grid, so the caption moves with the
    // row but not with the column. It starts 270 above the cell's top and is 555 high, ending 285
    // below that top.
    yes.captionAt = { 5745, gridCell(0, 2).top - 270, 4500, 555 };
    // The hidden box bears this same group text, which is what ties the pair, so a change here
    // goes into both.
    yes.group = u"5"_s;
    // A Hidden box takes no place on the screen, hence the empty layout, number and caption. It
    // still stands in the list with its column NOCHK, which the import map names as well.
    Box no = formBox(u"NOCHK", u"txtNoChk", u"", u"", BoxKind::Hidden, 1, {});
    no.group = u"5"_s;
    // Base for the three description lines, which lie at 0, 360 and 720 below it. At 285 high they
    // leave 75 between them.
    const int desc = gridCell(0, 3).top;
    // The numbers skip 3, and the sheet's columns do the same, going from BOX2 to BOX4. The date
    // box takes 10 characters, the length of XX/XX/XXXX and of the sheet's BOX1. The account
    // number is declared here with its own place and caption, at the 20 characters its sheet
    // column has. Only the first description line has a number and a caption, since the three
    // together make up box 6.
    return {
        voidMark(),
        correctedMark(),
        formBox(u"ACCT_NO", u"txtAcct", u"", u"Account number  (see instructions)", BoxKind::Text, 20,
            { 120, 5460, 3000, 285 }),
        captionAbove(formBox(u"DATE_ACQUISITION", u"txtDate", u"1",
                         u"Date of lender's acquisition or knowledge of abandonment", BoxKind::Date, 10,
                         gridCell(0, 0, 1500)),
            3090),
        amountBox(
            u"BALANCE", u"txtBalance", u"2", u"Balance of principal outstanding", R | P, gridCell(1, 0)),
        amountBox(u"MARKET", u"txtMarket", u"4", u"Fair market value of property", R | P, gridCell(1, 1)),
        yes,
        no,
        captionAbove(formBox(u"DESC1", u"txtDesc1", u"6", u"Description of property", BoxKind::Text, 40,
            { 5400, desc, 6600, 285 }, ApostropheOnSave)),
        formBox(u"DESC2", u"txtDesc2", u"", u"", BoxKind::Text, 40, { 5400, desc + 360, 6600, 285 },
            ApostropheOnSave),
        formBox(u"DESC3", u"txtDesc3", u"", u"", BoxKind::Text, 40, { 5400, desc + 720, 6600, 285 },
            ApostropheOnSave),
    };
}

} // namespace

FormDescriptor form1099A()
{
    // Void and corrected play different parts: void excuses a missing date and, except on a new
    // form, a missing amount, while a correction excuses no amount. Staged rows have their own
    // date check, which words an absent BOX1 as No Date and a bad one as Incorrect Date. The three
    // description lines are one requirement with one message, and the same three are restored
    // columns, so a fourth line would have to join both lists besides the boxes and the sheet. The
    // 1096 group names no amount columns.
    return {
        .key = u"1099A"_s,
        .shownName = u"1099-A"_s,
        .menuControl = u"mnu1099A"_s,
        .windowName = u"frm1099A"_s,
        .screenTakesListHeight = true,
        .paperTitle = u"Acquisition or Abandonment of Secured Property "_s,
        .paperOmb = u"OMB No. 1545-0877"_s,
        .questionName = u"1099A"_s,
        .questionTitle = u"1099-A"_s,
        .roleNoun = u"borrower"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 3,
            .importPlace = 5,
            .personListPlace = 6,
            .instructions = { .option = u"opt1099AC"_s, .caption = u"1099-A and 1099-C"_s, .file = u"i1099ac.pdf"_s, .place = 3 },
            .printSheet = u"1099a.pdf"_s,
            .printOption = { .option = u"opt99A"_s, .caption = u"1099 A"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 5, .ssnQuestion = true },
            .box1096 = { .control = u"txt1099A"_s, .caption = u"1099-A 80"_s, .place = 7 },
        },
        .table = u"1099A"_s,
        .switchColumn = u"1099A"_s,
        .printTable = u"Print99A"_s,
        .printSuffix = u"99A"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131099A"_s,
        .stagingSheet = u"y131099A"_s,
        .controlIdTaxForm = u"1099A"_s,
        .alignmentName = u"1099A"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .boxes = boxes1099A(),
        .multiplicity
        = { .chooserAmountColumn = u"BALANCE"_s, .chooserPadding = 5, .countLabel = u" This payee has:  "_s },
        // Finished by its date alone (or as a correction): the amounts play no part.
        .finishedTest = { .correctedColumn = u"CORRECTED"_s },
        // The text names box 3, which the paper form leaves without an entry: kept as the program words it.
        .amountRule = { .voidExcuses = true,
            .correctedExcuses = false,
            .message = u"Please enter an amount in Box 2 and/or 3."_s,
            .voidExcusesOnNew = false },
        .nameAndTin = payeeNameRequired(),
        .dates = { { .column = u"DATE_ACQUISITION"_s,
            .message = u"Please enter a valid date in Box 1 - XX/XX/XXXX."_s,
            .required = true,
            .voidExcuses = true,
            .requiredOnNew = true,
            .inFinishedTest = true,
            .yearMessage = futureYearMessage(),
            .missingMessage = u"Please enter a valid date in Box 1."_s,
            .wrongMessage = u"Please double-check the date."_s,
            .plainOnSave = true } },
        .captions = { .payerBlock = u"LENDER'S name, street address, city or town, province or state, "
                                    "country, ZIP or foreign postal code, and telephone no."_s,
            .payerId = u"LENDER'S Federal I.D."_s,
            .recipientId = u"BORROWER'S identification no."_s,
            .recipientName = u"BORROWER'S name"_s,
            .payerName2Hint = u"Name 2"_s,
            .name2Length = 39 },
        .appendGroup = { "1099A", "1099A", "y131099A", true,
            {
                { "FIRSTNAME", 50, true, T, "Borrower's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN,
                    "Borrower's identification number, an SSN as ###-##-#### or an EIN as ##-#######" },
                { "ADDR_LN1", 40, true, T, "Street address, first line" },
                { "ADDR_LN2", 40, true, T, "Street address, second line" },
                { "CITY", 40, true, T, "City or town" },
                { "STATE", 2, false, T, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Province of a foreign address" },
                { "POSTALCODE", 15, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code" },
                { "PHONE", 15, false, T, "Telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 10, false, T, "Box 1, date of lender's acquisition or knowledge of abandonment" },
                { "BOX2", 15, false, A, "Box 2, balance of principal outstanding" },
                { "BOX4", 15, false, A, "Box 4, fair market value of property" },
                { "BOX5_YES", 1, false, M,
                    "Box 5, any text when the borrower was personally liable for repayment of the debt" },
                { "BOX6_1", 40, true, T, "Box 6, description of property, first line" },
                { "BOX6_2", 40, true, T, "Box 6, second line" },
                { "BOX6_3", 40, true, T, "Box 6, third line" },
            } },
        // The sheet has no "no" column for box 5: its staged copy is always empty.
        .appendFormColumns = { { "BOX1", "DATE_ACQUISITION" }, { "BOX2", "BALANCE" }, { "BOX4", "MARKET" },
            { "BOX5_YES", "YESCHK" }, { "BOX5_NO", "NOCHK" }, { "BOX6_1", "DESC1" }, { "BOX6_2", "DESC2" },
            { "BOX6_3", "DESC3" } },
        .appendRules = { .checks = { { .column = "BOX1",
                             .kind = StagedCheck::Date,
                             .missing = u"No Date"_s,
                             .wrong = u"Incorrect Date"_s } } },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, {} },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099A"_s, .sortedLeftExtent = 400 },
        .restoredColumns = { u"DESC1"_s, u"DESC2"_s, u"DESC3"_s },
        .requiredTexts = { { .columns = { u"DESC1"_s, u"DESC2"_s, u"DESC3"_s },
            .message = u"Please enter the description of property."_s } },
    };
}

} // namespace vexa::forms::catalog
