/*
 * Describes the 1099-C form as one descriptor, built on request from a list of boxes and the names
 * and rules that go with them. Places come mostly from the shared gridCell(), with fixed numbers
 * where a box or caption needs its own room. The append sheet and the form name the same box
 * differently: the sheet's BOX2 is the form's DEBTAMT, and appendFormColumns translates between
 * them. The export lists, the date rule and the 1096 group use the form's names, so a new name in
 * boxes1099C() has to be followed through all of these.
 */
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// Boxes 2, 3 and 7 pass this flag, and the amount rule's message names the same three. If another
// box gets the flag or one loses it, the message has to change with it.
constexpr unsigned R = CountsForAmount;
// The same three boxes enter the finished test, whose rule here is AboveZero: an amount of 0.00 is
// an entry, but it is not above zero.
constexpr unsigned F = InFinishedTest;
constexpr unsigned P = InPrintTotals;

// The two description lines, and the note beside them.
const BoxLayout descriptionLine = { 5400, gridCell(0, 2).top, 4800, 285 };
// Starts 120 right of the description lines, which end at 10200, and is as high as both together:
// 360 down to the second line and 285 for its height make 645. Both constants call gridCell()
// outside any function. Unless that is worked out at compile time, they get their values while the
// program starts, and code that another file runs before main() cannot count on them.
const BoxLayout descriptionNote = { 10320, gridCell(0, 2).top, 2520, 645 };

std::vector<Box> boxes1099C()
{
    const BoxLayout desc = descriptionLine;
    // The code's name is shown in the same row: its place in codeLists takes its top from
    // gridCell(0, 4) too, but its left is fixed at 6360. A wider code box does not move it along.
    const BoxLayout code = gridCell(0, 4, 900);
    Box yes = formBox(u"YESCHK", u"txtYesChk", u"5",
        u"Check here if the debtor was personally liable for repayment of the debt . . . . . . . .",
        BoxKind::ExclusiveMark, 1, gridCell(0, 3, 285));
    // The caption runs from 270 above the row's top to 285 below it, 555 in all, which gives the
    // long sentence room to wrap upwards beside the mark.
    yes.captionAt = { 5745, gridCell(0, 3).top - 270, 4500, 555 };
    yes.group = u"5"_s;
    // The other half of box 5 has no place on the screen, hence the empty layout, but NOCHK is
    // still a column of the form and shares group 5 with YESCHK. Export reads only YESCHK, as the
    // source of RBOX5.
    Box no = formBox(u"NOCHK", u"txtNoChk", u"", u"", BoxKind::Hidden, 1, {});
    no.group = u"5"_s;
    // `yes` and `no` are copied into the list, so their captions and groups have to be set before
    // this point. Each description line takes 39 characters, the number that efileLengthNote() is
    // also given in form1099C(); the two belong together. The second line stands 360 below the
    // first, which leaves 75 between them.
    return {
        voidMark(),
        correctedMark(),
        accountNumber(),
        captionAbove(formBox(u"TXTDATE", u"txtDate", u"1", u"Date of identifiable event", BoxKind::Date, 10,
            gridCell(0, 0, 1500))),
        amountBox(u"DEBTAMT", u"txtDebt", u"2", u"Amount of debt discharged", R | F | P, gridCell(1, 0)),
        amountBox(
            u"INTEREST", u"txtInterest", u"3", u"Interest if included in box 2", R | F | P, gridCell(0, 1)),
        amountBox(
            u"FAIRMARKET", u"txtMarket", u"7", u"Fair market value of property", R | F | P, gridCell(1, 1)),
        captionAbove(formBox(
            u"DESC1", u"txtDesc1", u"4", u"Debt description", BoxKind::Text, 39, desc, ApostropheOnSave)),
        formBox(u"DESC2", u"txtDesc2", u"", u"", BoxKind::Text, 39, { 5400, desc.top + 360, desc.width, 285 },
            ApostropheOnSave),
        yes,
        no,
        captionAbove(
            formBox(u"BOX6", u"cboCode", u"6", u"Identifiable event code", BoxKind::CodeList, 1, code), 2280),
    };
}

} // namespace

// Returns a fresh descriptor by value on each call. The date in box 1 is required here, with
// voidExcuses set for void forms, whereas the dates of 1099-B are not marked as required. The
// prefixes C_ and D_ given to commonParty() come back in the export party and in group1096, where
// the columns are written out in full, so a changed prefix has to be changed there as well.
FormDescriptor form1099C()
{
    // RBOX4 is fed by both description lines, up to 39 + 39 = 78 characters, while exportGroup
    // gives it 40; cutColumn names that column. DESC1 and DESC2, the two boxes with
    // ApostropheOnSave, are also the ones in restoredColumns. The first column list of group1096
    // is empty, where 1099-B has its box for tax withheld: this form has no such box, and only
    // DEBTAMT is named as an amount.
    return {
        .key = u"1099C"_s,
        .shownName = u"1099-C"_s,
        .menuControl = u"mnu1099C"_s,
        .windowName = u"frm1099C"_s,
        .screenTakesListHeight = true,
        .exportable = true,
        .paperTitle = u"Cancellation of Debt "_s,
        .paperOmb = u"OMB No. 1545-1424"_s,
        .questionName = u"1099C"_s,
        .questionTitle = u"1099-C"_s,
        .roleNoun = u"debtor"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 5,
            .importPlace = 7,
            .personListPlace = 8,
            .instructions = { .option = u"opt1099AC"_s, .caption = u"1099-A and 1099-C"_s, .file = u"i1099ac.pdf"_s, .place = 3 },
            .printSheet = u"1099c.pdf"_s,
            .printOption = { .option = u"opt99C"_s, .caption = u"1099 C"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 7, .ssnQuestion = true },
            .efileCaption = u"1099 C"_s,
            .box1096 = { .control = u"txt1099C"_s, .caption = u"1099-C 85"_s, .place = 9 },
        },
        .exportSources = { .columns = exportSources(
                ExportParty { u"FEDERALID"_s, { u"C_NAME"_s, u"C_NAME2"_s }, u"C_ADDRLN1"_s, u"C_ADDRLN2"_s, u"D_SSN"_s, { u"D_FNAME"_s, u"D_MNAME"_s, u"D_LNAME"_s, u"D_SUFFIX"_s }, { u"D_NAME2"_s }, {}, {}, u"ACCT_NO"_s },
                exportBoxes({ { u"RBOX1", u"TXTDATE" }, { u"RBOX2", u"DEBTAMT" }, { u"RBOX3", u"INTEREST" } })
                + std::vector<ExportSource> { { u"RBOX4"_s, { u"DESC1"_s, u"DESC2"_s } } }
                + exportBoxes({ { u"RBOX5", u"YESCHK" }, { u"RBOX6", u"BOX6" }, { u"RBOX7", u"FAIRMARKET" } })),
            .marks = { u"RBOX5"_s }, .cutColumn = u"RBOX4"_s },
        .table = u"1099C"_s,
        .switchColumn = u"1099C"_s,
        .printTable = u"Print99C"_s,
        .printSuffix = u"99C"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131099C"_s,
        .stagingSheet = u"y131099C"_s,
        .exportTable = u"Export_1099C"_s,
        .controlIdTaxForm = u"1099C"_s,
        .alignmentName = u"1099C"_s,
        .party = commonParty(u"C_"_s, u"D_"_s),
        .boxes = boxes1099C(),
        .multiplicity = { .chooserAmountColumn = u"DEBTAMT"_s,
            .chooserPadding = 5,
            .countLabel = u" This debtor has:  "_s },
        .finishedTest = { .rule = FinishedTest::AboveZero, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter at least one amount in Box 2, 3 or 7.\r\n- Amount in Box 3 "
                                   "should be less than Box 2.\r\n"_s },
        .nameAndTin = payeeNameRequired(),
        .dates = { { .column = u"TXTDATE"_s,
            .message = u"Please enter a valid date in Box 1 - XX/XX/XXXX."_s,
            .required = true,
            .voidExcuses = true,
            .yearMessage = futureYearMessage() } },
        .codeLists = { { u"BOX6"_s, u"IdentCode1099C"_s, u"Code"_s, u"Name"_s, u"txtCodeName"_s,
            { 6360, gridCell(0, 4).top, 6500, 285 } } },
        .captions
        = { .payerBlock = u"CREDITOR'S name, street address, city or town, province or state, country, "
                          "ZIP or foreign postal code, and telephone no."_s,
            .payerId = u"CREDITOR'S Federal ID."_s,
            .recipientId = u"DEBTOR'S identification no."_s,
            .recipientName = u"DEBTOR'S  name"_s,
            .recipientLineLength = 39,
            .knownTinFocus = u"TXTDATE"_s },
        .notes = { efileLengthNote(39, descriptionNote) },
        .appendGroup = { "1099C", "1099C", "y131099C", true,
            {
                { "FIRSTNAME", 50, true, T, "Debtor's first name" },
                { "MIDNAME", 1, false, T, "Debtor's middle initial" },
                { "LASTNAME", 50, true, T, "Debtor's last name" },
                { "SUFFIX", 3, false, T, "Debtor's name suffix" },
                { "NAME2", 50, true, T, "Debtor's second name line" },
                { "TIN", 20, false, TIN, "Debtor's TIN (SSN or EIN)" },
                { "ADDR_LN1", 40, true, T, "Street address, first line" },
                { "ADDR_LN2", 40, true, T, "Street address, second line" },
                { "CITY", 40, true, T, "City or town" },
                { "STATE", 2, false, U, "State code (United States address)" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Province (foreign address)" },
                { "POSTALCODE", 15, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code (foreign address)" },
                { "PHONE", 15, false, T, "Debtor's telephone" },
                { "ACCOUNT_NO", 20, false, T, "Account number of the form" },
                { "BOX1", 10, false, T, "Box 1, date of identifiable event" },
                { "BOX2", 15, false, A, "Box 2, amount of debt discharged" },
                { "BOX3", 15, false, A, "Box 3, interest if included in box 2" },
                { "BOX4_1", 40, true, T, "Box 4, debt description, first line" },
                { "BOX4_2", 40, true, T, "Box 4, debt description, second line" },
                { "YESCHK", 1, false, M, "Box 5 mark: the debtor was personally liable for repayment" },
                { "BOX6", 1, false, U, "Box 6, identifiable event code" },
                { "BOX7", 15, false, A, "Box 7, fair market value of property" },
            } },
        // Box 5's "no" mark has no sheet column: its staged copy is always empty.
        .appendFormColumns = { { "BOX1", "TXTDATE" }, { "BOX2", "DEBTAMT" }, { "BOX3", "INTEREST" },
            { "BOX4_1", "DESC1" }, { "BOX4_2", "DESC2" }, { "YESCHK", "YESCHK" }, { "NOCHK", "NOCHK" },
            { "BOX6", "BOX6" }, { "BOX7", "FAIRMARKET" } },
        .appendRules = { .checks = { { .column = "BOX1",
                             .kind = StagedCheck::Date,
                             .missing = u"No Date"_s,
                             .wrong = u"Incorrect Date"_s } } },
        .exportGroup = { "1099C", "1099-C",
            exportColumns({ { "RBOX1", 10 }, { "RBOX2", 16 }, { "RBOX3", 16 }, { "RBOX4", 40 },
                { "RBOX5", 5 }, { "RBOX6", 40 }, { "RBOX7", 16 } }) },
        .group1096 = { u"C_NAME"_s, u"C_CSZ"_s, {}, { u"DEBTAMT"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099C"_s, .sortedLeftExtent = 400 },
        .restoredColumns = { u"DESC1"_s, u"DESC2"_s },
    };
}

} // namespace vexa::forms::catalog
