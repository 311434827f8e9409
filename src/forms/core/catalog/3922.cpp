#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

constexpr unsigned R = CountsForAmount;

std::vector<Box> boxes3922()
{
    Box box8 = amountBox(u"BOX8", u"txtBox8", u"8",
        u"Exercise price per share determined as if the option was exercised on the date shown in box 1.", 0,
        gridCell(1, 3));
    box8.captionAt = { gridCell(1, 3).left, gridCell(1, 3).top - 555, 3500, 540 };
    return {
        voidMark(),
        correctedMark(),
        formBox(u"ACCT_NO", u"txtAcct", u"", u"Account number  (see instructions)", BoxKind::Text, 20,
            { 120, 5460, 3000, 285 }),
        captionAbove(formBox(u"BOX1", u"txtBox1", u"1", u"Date option granted", BoxKind::Date, 10,
            gridCell(0, 0, 1500), R | InFinishedTest)),
        captionAbove(formBox(
            u"BOX2", u"txtBox2", u"2", u"Date option exercised", BoxKind::Date, 10, gridCell(1, 0, 1500), R)),
        amountBox(u"BOX3", u"txtBox3", u"3", u"Fair market value per share on grant date", 0, gridCell(0, 1)),
        amountBox(
            u"BOX4", u"txtBox4", u"4", u"Fair market value per share on exercise date", 0, gridCell(1, 1)),
        amountBox(u"BOX5", u"txtBox5", u"5", u"Exercise price paid per share", 0, gridCell(0, 2)),
        captionAbove(formBox(u"BOX6", u"txtBox6", u"6", u"No. of shares transferred", BoxKind::Quantity, 8,
            gridCell(1, 2, 1500), InFinishedTest | InPrintTotals)),
        captionAbove(formBox(u"BOX7", u"txtBox7", u"7", u"Date legal title transferred", BoxKind::Date, 10,
            gridCell(0, 3, 1500), R)),
        box8,
    };
}

DateBox purchaseDate(const char16_t* column, int box, bool required)
{
    const QString message = u"Please enter a valid date in Box %1 - XX/XX/XXXX."_s.arg(box);
    return { .column = QString::fromUtf16(column),
        .message = message,
        .required = required,
        .voidExcuses = true,
        .requiredOnNew = required,
        .requiredWhile = u"BOX6"_s,
        .inFinishedTest = box == 1,
        .yearMessage = futureYearMessage(),
        .emptiedDeletesRow = box == 1 };
}

} // namespace

FormDescriptor form3922()
{
    return {
        .key = u"3922"_s,
        .shownName = u"3922"_s,
        .menuControl = u"mnu3922"_s,
        .windowName = u"frm3922"_s,
        .screenTakesListHeight = true,
        .paperTitle
        = u"Transfer of Stock Acquired Through an Employee Stock Purchase Plan Under Section 423(c)"_s,
        .paperOmb = u"OMB No. 1545-2129"_s,
        .questionName = u"3922"_s,
        .questionTitle = u"3922"_s,
        .roleNoun = u"employee"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 23,
            .importPlace = 22,
            .instructions = { .option = u"opt3921"_s, .caption = u"3921 and 3922"_s, .file = u"i3921.pdf"_s, .place = 17 },
            .printSheet = u"3922.pdf"_s,
            .printOption = { .option = u"opt3922"_s, .caption = u"3922"_s, .group = FormListing::PrintOption::Group::Other, .place = 26 },
            .box1096 = { .control = u"txt3922"_s, .caption = u"3922 26"_s, .place = 25, .listsSsnOnly = true },
            .demoTableOptional = true,
        },
        .table = u"3922"_s,
        .switchColumn = u"3922"_s,
        .printTable = u"Print3922"_s,
        .printSuffix = u"3922"_s,
        .print
        = { .fillers = PrintGroup::Fillers::ThreeUp, .totalsCaption = u"Total number of employees: "_s },
        .stagingTable = u"y133922"_s,
        .stagingSheet = u"y133922"_s,
        .controlIdTaxForm = u"3922"_s,
        .alignmentName = u"3922"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .boxes = boxes3922(),
        .multiplicity = { .countLabel = u"This client has: "_s,
            .countEnding = u" forms."_s,
            .chooserColumns = { { u"BOX1"_s, 4 }, { u"BOX6"_s, 6 } } },
        .finishedTest = { .rule = FinishedTest::AnyNotEmpty, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter an amount in Box 3, 4 and/or 5."_s,
            .allOfGroups = { { u"BOX3"_s, u"BOX4"_s, u"BOX5"_s } } },
        .nameAndTin =
            [] {
                NameAndTinRules rules = bothNamesOnNewForms(u"EMPLOYEE"_s);
                rules.checkIdMessage = u"Please double check the EMLOYEE's ID."_s;
                return rules;
            }(),
        .dates
        = { purchaseDate(u"BOX1", 1, true), purchaseDate(u"BOX2", 2, true), purchaseDate(u"BOX7", 7, false) },
        .captions = { .payerBlock = u"CORPORATION'S name, street address, city or town, province or state, "
                                    "country, and ZIP or foreign postal code."_s,
            .payerId = u"CORPORATION'S Fed. ID"_s,
            .recipientId = u"EMPLOYEE'S identification no."_s,
            .recipientName = u"EMPLOYEE'S name"_s },
        .appendGroup = { "3922", "3922", "y133922", true,
            {
                { "FIRSTNAME", 50, true, T, "Recipient's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN, "SSN or EIN" },
                { "ADDR_LN1", 40, true, T, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PHONE", 15, false, T, "Telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 10, false, T, "Box 1, date option granted" },
                { "BOX2", 10, false, T, "Box 2, date option exercised" },
                { "BOX3", 15, false, A, "Box 3, fair market value per share on grant date" },
                { "BOX4", 15, false, A, "Box 4, fair market value per share on exercise date" },
                { "BOX5", 15, false, A, "Box 5, exercise price paid per share" },
                { "BOX6", 8, false, T, "Box 6, number of shares transferred" },
                { "BOX7", 10, false, T, "Box 7, date legal title transferred" },
                { "BOX8", 15, false, A,
                    "Box 8, exercise price per share determined as if the option was exercised on the date "
                    "in box 1" },
            } },
        .appendFormColumns = { { "BOX1", "BOX1" }, { "BOX2", "BOX2" }, { "BOX3", "BOX3" }, { "BOX4", "BOX4" },
            { "BOX5", "BOX5" }, { "BOX6", "BOX6" }, { "BOX7", "BOX7" }, { "BOX8", "BOX8" } },
        .appendRules = { .checks = { { .column = "BOX1",
                             .kind = StagedCheck::Date,
                             .missing = u"No Date"_s,
                             .wrong = u"Incorrect Date"_s } } },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, { u"BOX3"_s, u"BOX4"_s, u"BOX5"_s } },
        .listGroup
        = { .group = ListSpec::Group::Short, .rightSeparator = u" :  "_s, .accountForm = u"3922"_s },
        .requiredBoxes = { { .column = u"BOX6"_s,
            .message = u"Please enter a valid number of shares in Box 6."_s,
            .requiredOnNew = true } },
    };
}

} // namespace vexa::forms::catalog
