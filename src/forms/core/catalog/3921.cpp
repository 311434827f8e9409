/*
 * Describes form 3921, the exercise of an incentive stock option, as one value built by form3921.
 * boxes3921 supplies the boxes and optionDate the rules for the two dates, and both are tied to
 * the rest by column names such as BOX1 and BOX5. The number of shares in box 5 is central: the
 * dates are required in connection with it, it has a rule of its own, and it is the one box built
 * here that goes into the print totals. No export table is set up for this form.
 */
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// Columns are named after the printed boxes here, BOX1 to BOX5 and BOX6_1 to BOX6_4, and the
// import columns have the same names. The control names follow no such pattern.
std::vector<Box> boxes3921()
{
    // The grant date and the number of shares carry InFinishedTest, the exercise date does not.
    // Boxes 3 and 4 are prices per share and have no flags at all; that both must be filled in
    // comes from allOfGroups in form3921.
    std::vector<Box> boxes {
        voidMark(),
        correctedMark(),
        formBox(u"ACCT_NO", u"txtAcct", u"", u"Account number  (see instructions)", BoxKind::Text, 20,
            { 120, 5460, 3000, 285 }),
        captionAbove(formBox(u"BOX1", u"txtDate", u"1", u"Date option granted", BoxKind::Date, 10,
            gridCell(0, 0, 1500), InFinishedTest)),
        captionAbove(formBox(u"BOX2", u"txtDateExercised", u"2", u"Date option exercised", BoxKind::Date, 10,
            gridCell(1, 0, 1500))),
        amountBox(u"BOX3", u"txtSharePrice", u"3", u"Exercise price per share", 0, gridCell(0, 1)),
        amountBox(
            u"BOX4", u"txtFMV", u"4", u"Fair market value per share on exercise date", 0, gridCell(1, 1)),
        captionAbove(formBox(u"BOX5", u"txtShares", u"5", u"No. of shares transferred", BoxKind::Quantity, 8,
            gridCell(0, 2, 1500), InFinishedTest | InPrintTotals)),
    };
    // Box 6: four lines under one caption.
    const int top = gridCell(0, 3).top;
    // Counts from 0 so that the first line lies at the top of the row, while names end in 1 to 4.
    for (int line = 0; line < 4; ++line) {
        const QString n = QString::number(line + 1);
        // Each line lies 330 below the one before, so the fourth starts at top + 990. The limit of
        // 40 characters equals the length of import columns BOX6_1 to BOX6_4. Label and caption
        // are given to the first line only and stay empty on the others.
        Box b = formBox(u"", u"", line == 0 ? u"6" : u"",
            line == 0
                ? u"If other than TRANSFEROR, name, address, and EIN of corporation whose stock is being "
                  u"transferred"
                : u"",
            BoxKind::Text, 40, { 5400, top + line * 330, 6600, 285 }, ApostropheOnSave);
        // The column is BOX6_1 but the control txtNote1, so the two can't be derived from each
        // other by changing case.
        b.column = u"BOX6_"_s + n;
        b.control = u"txtNote"_s + n;
        // The caption is placed over the first line only and speaks for all four.
        boxes.push_back(line == 0 ? captionAbove(b) : b);
    }
    return boxes;
}

// Makes the rules for one of the two option dates, so that both share the same conditions and
// wording. The box number does two jobs: it goes into the messages and it picks out the grant
// date. The column must be text that ends in a null character, as fromUtf16 is given no length.
DateBox optionDate(const char16_t* column, int box)
{
    // For BOX2 and 2 the message reads "Please enter a valid date in Box 2.", and both comparisons
    // with 1 give false. So only the grant date is in the finished test and has emptiedDeletesRow
    // set. The first of these repeats the InFinishedTest flag that boxes3921 puts on BOX1 and not
    // on BOX2, so a change to one needs the same change to the other. requiredWhile links both
    // dates to the number of shares, and voidExcuses lets a voided form off.
    return { .column = QString::fromUtf16(column),
        .message = u"Please enter a valid date in Box %1."_s.arg(box),
        .required = true,
        .voidExcuses = true,
        .requiredOnNew = true,
        .requiredWhile = u"BOX5"_s,
        .inFinishedTest = box == 1,
        .yearMessage = futureYearMessage(),
        .emptiedDeletesRow = box == 1,
        .leaveMessage = u"Please enter a valid date in Box %1 - XX/XX/XXXX."_s.arg(box) };
}

} // namespace

// Each pair in appendFormColumns has the same name on both sides, but the first is the staging
// column and the second the form's, so a new box still needs its pair. The designated fields have
// to keep the order of their declaration.
FormDescriptor form3921()
{
    // Three rules work side by side: allOfGroups wants boxes 3 and 4 together, dates covers boxes
    // 1 and 2, and requiredBoxes covers box 5. Each has its own message, so a changed box number
    // must be followed up in the texts as well. The call to optionDate passes column and number
    // separately, and the two must name the same box.
    return {
        .key = u"3921"_s,
        .shownName = u"3921"_s,
        .menuControl = u"mnu3921"_s,
        .separatorBefore = true,
        .windowName = u"frm3921"_s,
        .screenTakesListHeight = true,
        .paperTitle = u"Exercise of an Incentive Stock Option Under Section 422(b)"_s,
        .paperOmb = u"OMB No. 1545-2129"_s,
        .questionName = u"3921"_s,
        .questionTitle = u"3921"_s,
        .roleNoun = u"employee"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 22,
            .importPlace = 21,
            .instructions = { .option = u"opt3921"_s, .caption = u"3921 and 3922"_s, .file = u"i3921.pdf"_s, .place = 17 },
            .printSheet = u"3921.pdf"_s,
            .printCopies = { .preprinted = { u"a"_s, u"b"_s, u"c"_s, u"d"_s }, .laser = { u"b"_s, u"c"_s, u"d"_s } },
            .printOption = { .option = u"opt3921"_s, .caption = u"3921"_s, .group = FormListing::PrintOption::Group::Other, .place = 25, .copyD = FormListing::PrintOption::CopyD::On },
            .box1096 = { .control = u"txt3921"_s, .caption = u"3921 25"_s, .place = 24, .listsSsnOnly = true },
            .demoTableOptional = true,
        },
        .table = u"3921"_s,
        .switchColumn = u"3921"_s,
        .printTable = u"Print3921"_s,
        .printSuffix = u"3921"_s,
        .print
        = { .fillers = PrintGroup::Fillers::ThreeUp, .totalsCaption = u"Total number of employees: "_s },
        .stagingTable = u"y133921"_s,
        .stagingSheet = u"y133921"_s,
        .controlIdTaxForm = u"3921"_s,
        .alignmentName = u"3921"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .boxes = boxes3921(),
        .multiplicity = { .countLabel = u"This client has: "_s,
            .countEnding = u" forms."_s,
            .chooserColumns = { { u"BOX1"_s, 4 }, { u"BOX5"_s, 6 } } },
        .finishedTest = { .rule = FinishedTest::AnyNotEmpty, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter amounts in Box 3 and 4."_s,
            .allOfGroups = { { u"BOX3"_s, u"BOX4"_s } } },
        .nameAndTin = bothNamesOnNewForms(u"EMPLOYEE"_s),
        .dates = { optionDate(u"BOX1", 1), optionDate(u"BOX2", 2) },
        .captions = { .payerBlock = u"TRANSFEROR'S name, street address, city or town, province or state, "
                                    "country, and ZIP or foreign postal code."_s,
            .payerId = u"TRANSFEROR'S Fed. ID"_s,
            .recipientId = u"EMPLOYEE'S identification no."_s,
            .recipientName = u"EMPLOYEE'S name"_s },
        .appendGroup = { "3921", "3921", "y133921", true,
            {
                { "FIRSTNAME", 50, true, T, "Employee's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN, "Employee's identification number" },
                { "ADDR_LN1", 40, true, T, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State abbreviation" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PHONE", 15, false, T, "Telephone" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 10, false, T, "Box 1, date option granted" },
                { "BOX2", 10, false, T, "Box 2, date option exercised" },
                { "BOX3", 15, false, A, "Box 3, exercise price per share" },
                { "BOX4", 15, false, A, "Box 4, fair market value per share on exercise date" },
                { "BOX5", 8, false, T, "Box 5, number of shares transferred" },
                { "BOX6_1", 40, false, T,
                    "Box 6, line 1: corporation whose stock is transferred, when other than the transferor" },
                { "BOX6_2", 40, false, T,
                    "Box 6, line 2: corporation whose stock is transferred, when other than the transferor" },
                { "BOX6_3", 40, false, T,
                    "Box 6, line 3: corporation whose stock is transferred, when other than the transferor" },
                { "BOX6_4", 40, false, T,
                    "Box 6, line 4: corporation whose stock is transferred, when other than the transferor" },
            } },
        .appendFormColumns = { { "BOX1", "BOX1" }, { "BOX2", "BOX2" }, { "BOX3", "BOX3" }, { "BOX4", "BOX4" },
            { "BOX5", "BOX5" }, { "BOX6_1", "BOX6_1" }, { "BOX6_2", "BOX6_2" }, { "BOX6_3", "BOX6_3" },
            { "BOX6_4", "BOX6_4" } },
        .appendRules = { .checks = { { .column = "BOX1",
                             .kind = StagedCheck::Date,
                             .missing = u"No Date"_s,
                             .wrong = u"Incorrect Date"_s } } },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, { u"BOX3"_s, u"BOX4"_s } },
        .listGroup
        = { .group = ListSpec::Group::Short, .rightSeparator = u" :  "_s, .accountForm = u"3921"_s },
        .requiredBoxes = { { .column = u"BOX5"_s,
            .message = u"Please enter a valid number of shares in Box 5."_s,
            .requiredOnNew = true } },
    };
}

} // namespace vexa::forms::catalog
