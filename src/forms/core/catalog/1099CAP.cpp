/*
 * Describes the 1099-CAP form as data: boxes1099CAP() makes the list of boxes, and form1099CAP()
 * sets it into a descriptor together with the names and rules of the form. Most of the rules rest
 * on two boxes, the date in box 1 and the amount in box 2. Both take part in the finished test,
 * and the date also has a say in what becomes of a void form. The append sheet calls the
 * description lines BOX5_1 and BOX5_2, while the form calls them DESC1 and DESC2.
 */
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// Box 2 is the only box with this flag, so the amount rule can name it in its message and as its
// focusColumn. If another box got the flag, both would still point to box 2 alone.
constexpr unsigned R = CountsForAmount;
// Box 2 passes this flag. Box 1 joins the finished test by another way, through inFinishedTest in
// its date rule.
constexpr unsigned F = InFinishedTest;
// Boxes 2 and 3 are totalled, the first as an amount and the second as a count. Nine digits allow
// 999,999,999 shares on one form; three such forms make 2,999,999,997, which is more than a signed
// 32-bit integer holds.
constexpr unsigned P = InPrintTotals;

std::vector<Box> boxes1099CAP()
{
    // Only the top comes from the grid. Both description lines start at 5400 and end at 12000, and
    // the second stands 360 below the first, which leaves 75 between them.
    const int desc = gridCell(0, 2).top;
    // The first description line carries the number 5 and a caption of a single space, so no words
    // stand over it; the second has neither number nor caption. The lengths here are those of the
    // sheet columns in appendGroup: 9 for box 3, 20 for box 4 and 40 for each description line. A
    // change on one side has to be made on the other, or a value that fits the sheet may not fit
    // the box.
    return {
        voidMark(),
        correctedMark(),
        accountNumber(),
        captionAbove(formBox(
            u"BOX1", u"txtDate", u"1", u"Date of sale or exchange", BoxKind::Date, 10, gridCell(0, 0, 1500))),
        amountBox(u"BOX2", u"txtAggregate", u"2", u"Aggregate amount received", R | F | P, gridCell(1, 0)),
        // Shares are whole: the box takes digits only and the totals sum them as integers. Nine of
        // them: as many as the printed box shows whole.
        captionAbove(formBox(u"BOX3", u"txtShares", u"3", u"No. of shares exchanged", BoxKind::WholeNumber, 9,
            gridCell(0, 1), P)),
        captionAbove(formBox(u"BOX4", u"txtClasses", u"4", u"Classes of stock exchanged", BoxKind::UpperText,
            20, gridCell(1, 1))),
        captionAbove(formBox(u"DESC1", u"txtDesc1", u"5", u" ", BoxKind::Text, 40, { 5400, desc, 6600, 285 },
            ApostropheOnSave)),
        formBox(u"DESC2", u"txtDesc2", u"", u"", BoxKind::Text, 40, { 5400, desc + 360, 6600, 285 },
            ApostropheOnSave),
        // Box 6, the loss mark: carried with the form, never entered here.
        formBox(u"CHKLOSS", u"txtLoss", u"", u"", BoxKind::Hidden, 1, {}),
    };
}

} // namespace

// The date rule and voidPolicy work as a pair. Delete in the list window leaves a void form
// without a date, and DeleteUndatedVoidRow singles out just such a row. The date is required
// otherwise, so voidExcuses has to stay set for that save to get past the rule. Taking a date off
// a void form by hand would put it in the same state as a deleted one.
FormDescriptor form1099CAP()
{
    // This form does not set exportable, and it names no exportSources, exportTable or exportGroup
    // either; in 1099-B and 1099-C the four appear together, so they should be added together. The
    // amount rule has two settings for void forms: voidExcuses is on, while voidExcusesOnNew is
    // off, so a new form is treated apart from a saved one. In group1096 only BOX2 is named as an
    // amount; the number of shares in BOX3 is a count and stays out of it.
    return {
        .key = u"1099CAP"_s,
        .shownName = u"1099-CAP"_s,
        .menuControl = u"mnu1099CAP"_s,
        .windowName = u"frm1099CAP"_s,
        .screenTakesListHeight = true,
        .paperTitle = u"Changes in Corporate Control and Capital Structure "_s,
        .paperOmb = u"OMB No. 1545-1814"_s,
        .questionName = u"1099CAP"_s,
        .questionTitle = u"1099-CAP"_s,
        .roleNoun = u"shareholder"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 6,
            .importPlace = 8,
            .personListPlace = 9,
            .reportsSortByName = true,
            .instructions = { .option = u"opt1099CAP"_s, .caption = u"1099-CAP"_s, .file = u"i1099cap.pdf"_s, .place = 5 },
            .printSheet = u"1099cap.pdf"_s,
            .printOption = { .option = u"opt99CAP"_s, .caption = u"1099 CAP"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 8 },
            .box1096 = { .control = u"txt1099CAP"_s, .caption = u"   1099      CAP   73"_s, .place = 10, .listsSsnOnly = true },
        },
        .table = u"1099CAP"_s,
        .switchColumn = u"1099CAP"_s,
        .printTable = u"Print99CAP"_s,
        .printSuffix = u"99CAP"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131099CAP"_s,
        .stagingSheet = u"y131099CAP"_s,
        .controlIdTaxForm = u"1099CAP"_s,
        .alignmentName = u"1099CAP"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .boxes = boxes1099CAP(),
        .multiplicity
        = { .chooserAmountColumn = u"BOX2"_s, .chooserPadding = 5, .countLabel = u" This payee has:  "_s },
        .finishedTest = { .rule = FinishedTest::AboveZero, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .voidExcuses = true,
            .correctedExcuses = false,
            .message = u"Please enter an amount in Box 2."_s,
            .voidExcusesOnNew = false,
            .focusColumn = u"BOX2"_s,
            .plain = true },
        .nameAndTin
        = { .nameMessage = u"Please fill in the payee's name."_s, .nameTitle = u"Missing Name"_s },
        // The list window's Delete empties the date before it saves the form void: a void form that
        // keeps its date is a filed form, voided, and stays.
        .voidPolicy = VoidPolicy::DeleteUndatedVoidRow,
        .dates = { { .column = u"BOX1"_s,
            .message = u"Please enter a valid date in Box 1 - XX/XX/XXXX."_s,
            .required = true,
            .voidExcuses = true,
            .requiredOnNew = true,
            .inFinishedTest = true,
            .yearMessage = futureYearMessage(),
            .missingMessage = u"Please enter a valid date in Box 1."_s,
            .wrongMessage = u"Please double-check the date in Box 1."_s,
            .plainOnSave = true } },
        .captions = { .payerBlock = u"CORPORATION'S name, street address, city or town, province or state, "
                                    "country, ZIP or foreign postal code, and telephone no."_s,
            .payerId = u"CORPORATION'S Federal  identification  no."_s,
            .recipientId = u"SHAREHOLDER'S identification no."_s,
            .recipientName = u"SHAREHOLDER'S  name"_s,
            .showsName2 = false },
        .appendGroup = { "1099CAP", "1099CAP", "y131099CAP", true,
            {
                { "FIRSTNAME", 50, true, T, "Shareholder's first name" },
                { "MIDNAME", 1, false, T, "Shareholder's middle initial" },
                { "LASTNAME", 50, true, T, "Shareholder's last name" },
                { "SUFFIX", 3, false, T, "Shareholder's name suffix" },
                { "TIN", 20, false, TIN, "Shareholder's TIN as typed, with its dashes" },
                { "ADDR_LN1", 40, true, T, "Street address, line 1" },
                { "ADDR_LN2", 40, true, T, "Street address, line 2" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Province or state of a foreign address" },
                { "POSTALCODE", 15, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code of a foreign address" },
                { "PHONE", 15, false, T, "Shareholder's telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number of the form" },
                { "BOX1", 10, false, T, "Box 1, date of sale or exchange" },
                { "BOX2", 15, false, A, "Box 2, aggregate amount received" },
                { "BOX3", 9, false, T, "Box 3, number of shares exchanged" },
                { "BOX4", 20, false, U, "Box 4, classes of stock exchanged" },
                { "BOX5_1", 40, true, T, "First description line" },
                { "BOX5_2", 40, true, T, "Second description line" },
            } },
        // The sheet has no second name line and no loss mark: both are staged empty.
        .appendFormColumns = { { "BOX1", "BOX1" }, { "BOX2", "BOX2" }, { "BOX3", "BOX3" }, { "BOX4", "BOX4" },
            { "BOX5_1", "DESC1" }, { "BOX5_2", "DESC2" }, { "CHKBOX", "CHKLOSS" } },
        .appendRules = { .checks = { { .column = "BOX1",
                             .kind = StagedCheck::Date,
                             .missing = u"No Date"_s,
                             .wrong = u"Incorrect Date"_s } } },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, { u"BOX2"_s } },
        .listGroup = { .group = ListSpec::Group::Short,
            .rightSeparator = u" :  "_s,
            .rightShort = true,
            .accountForm = u"1099CAP"_s },
        .restoredColumns = { u"DESC1"_s, u"DESC2"_s },
    };
}

} // namespace vexa::forms::catalog
