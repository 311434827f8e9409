/*
 * Builds the descriptor of the form shown as 1099-SA: its names, its places in the lists, its
 * screen boxes, its print and staging tables and the sheet its rows are appended from.
 * form1099MSA() returns it by value and takes the boxes from boxes1099MSA(), which uses plan() for
 * the three marks of box 5. The parts meet through column names written as plain strings that the
 * compiler does not compare, so DISTRIBUTION has to be spelled alike in the box list, the append
 * mapping, the chooser and the 1096 group.
 */
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// The flags are joined with | in the box list. Box 1 alone carries this one, which agrees with the
// amount rule's message in form1099MSA(); giving it to another box means rewording that message,
// which names Box 1.
constexpr unsigned R = CountsForAmount;
constexpr unsigned F = InFinishedTest;
constexpr unsigned P = InPrintTotals;

// A mark of box 5: setting one empties the other two.
Box plan(const char16_t* column, const char16_t* control, const char16_t* caption, int left)
{
    // The grid supplies just the top of row 2, so the three marks share one line while the caller
    // picks each left edge. The label stays empty here because the number 5 belongs to the first
    // mark alone.
    Box b = formBox(
        column, control, u"", caption, BoxKind::ExclusiveMark, 1, { left, gridCell(0, 2).top, 285, 285 });
    // The caption starts 345 from the box's left edge, which leaves a gap of 60 after its width of
    // 285. With a width of 1700 the HSA caption ends at 5400 + 345 + 1700 = 7445, short of the
    // Archer mark at 7800.
    b.captionAt = { left + 345, gridCell(0, 2).top, 1700, 285 };
    b.group = u"5"_s;
    return b;
}

std::vector<Box> boxes1099MSA()
{
    // Built ahead of the list, as hsa is, because a field has to be changed after the helper has
    // filled the box.
    Box excess
        = amountBox(u"EXCESS_EARN", u"txtExcess", u"2", u"Earnings on excess cont.", P, gridCell(1, 0));
    // Leaving box 2 records the recipient's place in the list, as box 1 does, though it is no amount
    // that lets a form be saved.
    excess.onLeave = BoxLeave::FormatAndMarkAmount;
    Box hsa = plan(u"HSA", u"txtHSA", u"HSA", 5400);
    hsa.label = u"5"_s;
    return {
        voidMark(),
        correctedMark(),
        accountNumber(),
        amountBox(
            u"DISTRIBUTION", u"txtDistribution", u"1", u"Gross distribution", R | F | P, gridCell(0, 0)),
        excess,
        captionAbove(formBox(u"CODE", u"txtCode", u"3", u"Distribution code", BoxKind::UpperText, 2,
                         gridCell(0, 1, 600)),
            3090),
        amountBox(u"FMV", u"txtFMV", u"4", u"FMV on date of death", P, gridCell(1, 1)),
        hsa,
        plan(u"ArcherMSA", u"txtArcher", u"Archer MSA", 7800),
        plan(u"MSACHOICE", u"txtMA", u"MA MSA", 10200),
    };
}

} // namespace

// The sheet's BOX5_1, BOX5_2 and BOX5_3 reach the columns HSA, ArcherMSA and MSACHOICE through
// appendFormColumns. A box that the import is to fill needs an entry in the box list, in
// appendGroup and in that mapping, with lengths that agree: the distribution code is 2 long both
// on the screen and in the sheet.
FormDescriptor form1099MSA()
{
    // Designated initializers must follow the order in which the fields are declared, and a field
    // left out takes its default. Two spellings stand side by side on purpose of use: the staging
    // table is y131099MSA but the staging sheet is y131099SA, so replacing one spelling by the
    // other throughout would change the names of tables or sheets.
    return {
        .key = u"1099MSA"_s,
        .shownName = u"1099-SA"_s,
        .menuControl = u"mnu1099MSA"_s,
        .windowName = u"frm1099MSA"_s,
        .screenTakesListHeight = true,
        .paperTitle = u"Distributions From an HSA, Archer MSA, or Medicare Advantage MSA"_s,
        .paperOmb = u"OMB No. 1545-1517"_s,
        .questionName = u"1099MSA"_s,
        .questionTitle = u"1099-MSA"_s,
        .roleNoun = u"recipient"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 13,
            .importPlace = 20,
            .personListPlace = 16,
            .shortName = u"1099SA"_s,
            .reportsSortByName = true,
            .instructions = { .option = u"optSA"_s, .caption = u"1099-SA and 5498-SA"_s, .file = u"i1099sa.pdf"_s, .place = 20 },
            .printSheet = u"1099sa.pdf"_s,
            .printOption = { .option = u"opt99MSA"_s, .caption = u"1099 SA"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 15, .ssnQuestion = true },
            .box1096 = { .control = u"txt1099MSA"_s, .caption = u"    1099        SA    94"_s, .place = 23 },
        },
        .table = u"1099MSA"_s,
        .switchColumn = u"1099MSA"_s,
        .printTable = u"Print99MSA"_s,
        .printSuffix = u"99MSA"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131099MSA"_s,
        .stagingSheet = u"y131099SA"_s,
        .controlIdTaxForm = u"1099MSA"_s,
        .alignmentName = u"1099MSA"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .boxes = boxes1099MSA(),
        .multiplicity = { .chooserAmountColumn = u"DISTRIBUTION"_s,
            .chooserPadding = 5,
            .countLabel = u" This payee has:  "_s },
        .finishedTest = { .rule = FinishedTest::AboveZero, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter an amount in Box 1."_s, .titleName = u"1099-MSA"_s },
        .nameAndTin = bothNamesOnNewForms(),
        .appendGroup = { "1099SA", "1099sa", "y131099SA", true,
            {
                { "FIRSTNAME", 50, true, T, "Recipient's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN, "Recipient's SSN, written ###-##-####" },
                { "ADDR_LN1", 40, true, T, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Province of a foreign address" },
                { "POSTALCODE", 15, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code" },
                { "PHONE", 15, false, T, "Recipient's telephone" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 15, false, A, "Box 1, gross distribution (amount)" },
                { "BOX2", 15, false, A, "Box 2, earnings on excess contributions (amount)" },
                { "BOX3", 2, false, U, "Box 3, distribution code" },
                { "BOX4", 15, false, A, "Box 4, fair market value on the date of death (amount)" },
                { "BOX5_1", 1, false, M, "Box 5, HSA mark" },
                { "BOX5_2", 1, false, M, "Box 5, Archer MSA mark" },
                { "BOX5_3", 1, false, M, "Box 5, MA MSA mark" },
            } },
        .appendFormColumns = { { "BOX1", "DISTRIBUTION" }, { "BOX2", "EXCESS_EARN" }, { "BOX3", "CODE" },
            { "BOX4", "FMV" }, { "BOX5_1", "HSA" }, { "BOX5_2", "ArcherMSA" }, { "BOX5_3", "MSACHOICE" } },
        // An SSN alone, on the screen as in the import.
        .appendRules = { .tin = { .rule = ImportTinRule::SsnLengthThenShape }, .errorFileType = u"1099SA"_s },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, { u"DISTRIBUTION"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099MSA"_s, .sortedLeftExtent = 400 },
    };
}

} // namespace vexa::forms::catalog
