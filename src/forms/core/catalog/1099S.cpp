/*
 * Describes form 1099-S, the sale of real estate, as one value that form1099S builds at each call.
 * boxes1099S supplies the boxes, and the rest of the value says how their columns are checked,
 * imported, exported, printed and listed. The closing date plays a part in many of these places:
 * it is required, counts in the finished test, is checked on import and appears in the chooser.
 * Column names link the parts as plain strings, so renaming one means changing each table that
 * uses it.
 */
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// Given to boxes 2 and 5 alone, the same two that the message of amountRule asks for.
constexpr unsigned R = CountsForAmount;
// Goes with R on both money boxes. The closing date has neither flag.
constexpr unsigned P = InPrintTotals;

// Boxes are listed in the order of their printed numbers after the void, corrected and account
// boxes. There is no separate tabOrder for this form.
std::vector<Box> boxes1099S()
{
    // Built ahead of the list because its caption needs a place of its own. The mark sits 120
    // below the top of its row, about halfway down a caption 555 high that leaves room for the
    // long sentence to wrap.
    Box considerations = formBox(u"CHKBOX4", u"txtConsiderations", u"4",
        u"Check here if the tranferor received or will receive property or services as part of the "
        u"considerations.",
        BoxKind::Mark, 1, { 5400, gridCell(0, 3).top + 120, 285, 285 });
    // Starts 345 to the right of the mark's left edge (5400 + 345), which leaves a gap of 60 after
    // the mark.
    considerations.captionAt = { 5745, gridCell(0, 3).top, 6300, 555 };
    // Dates are ten characters long here, in import column BOX1 and in export column RBOX1 alike.
    std::vector<Box> boxes {
        voidMark(),
        correctedMark(),
        formBox(u"ACCT_NO", u"txtAcct", u"", u"Account or escrow number  (see instructions)", BoxKind::Text,
            20, { 120, 5460, 3000, 285 }),
        // The closing date finishes a form but is no amount: a sale without gross proceeds or a tax
        // share would be filed empty.
        captionAbove(formBox(u"TXTDATE", u"txtDate", u"1", u"Date of closing", BoxKind::Date, 10,
            gridCell(0, 0, 1500), InFinishedTest)),
        amountBox(u"GROSS_PROC", u"txtProceeds", u"2", u"Gross proceeds", R | P, gridCell(1, 0)),
    };
    // Box 3: four lines under one caption.
    const int top = gridCell(0, 1).top;
    // Counts from 0 for the positions, while the names count from 1: the first pass makes
    // TXT_NOTE1 and the last TXT_NOTE4.
    for (int line = 0; line < 4; ++line) {
        const QString n = QString::number(line + 1);
        // Lines are 330 apart and 285 high, so 45 stays free between them. The note about the
        // e-file length in form1099S stands at 4 * 330 below the same top, where a fifth line
        // would go, so adding a line means moving that note. The limit of 39 characters is
        // repeated there too and must change with this one.
        Box b = formBox(u"", u"", line == 0 ? u"3" : u"",
            line == 0 ? u"Address or legal description (including city, state, and ZIP code)" : u"",
            BoxKind::Text, 39, { 5400, top + line * 330, 6600, 285 }, ApostropheOnSave);
        // Filled in afterwards because formBox takes fixed text, and these names are only known
        // inside the loop.
        b.column = u"TXT_NOTE"_s + n;
        b.control = u"txtNote"_s + n;
        // Only the first line goes through captionAbove, with a caption width of 6690, a little
        // more than the field's 6600. The other lines have no label or caption to place.
        boxes.push_back(line == 0 ? captionAbove(b, 6690) : b);
    }
    // Added only now so that box 4 follows the lines of box 3 in the list.
    boxes.push_back(considerations);
    boxes.push_back(amountBox(
        u"REAL_TAX", u"txtRealEstate", u"5", u"Buyer's part of real estate tax", R | P, gridCell(0, 5)));
    return boxes;
}

} // namespace

// Export column RBOX3 draws on the first three note columns. At 39 characters each they can hold
// 117, more than the 100 of the export column, and RBOX3 is named as cutColumn. It is inserted
// between two exportBoxes lists to keep the order RBOX1 to RBOX5 that exportGroup also has.
FormDescriptor form1099S()
{
    // The designated fields must stay in the order of their declaration. In dates, voidExcuses
    // goes with required, so a voided form is let off the closing date. The finished test is
    // stated twice, by inFinishedTest there and by the InFinishedTest flag on the box, and the two
    // should be changed together. group1096 has an empty list where 1099-R names its withheld tax,
    // since this form has no such box.
    return {
        .key = u"1099S"_s,
        .shownName = u"1099-S"_s,
        .menuControl = u"mnu1099S"_s,
        .windowName = u"frm1099S"_s,
        .screenTakesListHeight = true,
        .exportable = true,
        .paperTitle = u"Proceeds From Real Estate Transactions "_s,
        .paperOmb = u"OMB No. 1545-0997"_s,
        .questionName = u"1099S"_s,
        .questionTitle = u"1099-S"_s,
        .roleNoun = u"recipient"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 18,
            .importPlace = 19,
            .personListPlace = 21,
            .instructions = { .option = u"opt1099S"_s, .caption = u"1099-S"_s, .file = u"i1099s.pdf"_s, .place = 16 },
            .printSheet = u"1099s.pdf"_s,
            .printOption = { .option = u"opt99S"_s, .caption = u"1099 S"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 20, .ssnQuestion = true },
            .efileCaption = u"1099-S"_s,
            .box1096 = { .control = u"txt1099S"_s, .caption = u"1099-S 75"_s, .place = 22 },
        },
        .exportSources = { .columns = exportSources(
                usualExportParty(),
                exportBoxes({ { u"RBOX1", u"TXTDATE" }, { u"RBOX2", u"GROSS_PROC" } })
                + std::vector<ExportSource> { { u"RBOX3"_s, { u"TXT_NOTE1"_s, u"TXT_NOTE2"_s, u"TXT_NOTE3"_s } } }
                + exportBoxes({ { u"RBOX4", u"CHKBOX4" }, { u"RBOX5", u"REAL_TAX" } })),
            .marks = { u"RBOX4"_s }, .cutColumn = u"RBOX3"_s },
        .table = u"1099S"_s,
        .switchColumn = u"1099S"_s,
        .printTable = u"Print99S"_s,
        .printSuffix = u"99S"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131099S"_s,
        .stagingSheet = u"y131099S"_s,
        .exportTable = u"Export_1099S"_s,
        .controlIdTaxForm = u"1099S"_s,
        .alignmentName = u"1099S"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .boxes = boxes1099S(),
        .multiplicity = { .countLabel = u"This client has: "_s,
            .countEnding = u" forms."_s,
            .chooserColumns = { { u"TXTDATE"_s, 4 }, { u"GROSS_PROC"_s, 6 } } },
        .finishedTest = { .rule = FinishedTest::AnyNotEmpty, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter an amount in at least one Box 2 or 5."_s },
        .nameAndTin = payeeNameRequired(),
        .dates = { { .column = u"TXTDATE"_s,
            .message = u"Please enter a valid date in Box 1."_s,
            .required = true,
            .voidExcuses = true,
            .requiredOnNew = true,
            .inFinishedTest = true,
            .yearMessage = futureYearMessage() } },
        .captions
        = { .payerBlock = u"FILER'S name, street address, city or town, province or state, country, "
                          "ZIP or foreign postal code, and telephone no."_s,
            .payerId = u"FILER'S Federal ID no."_s,
            .recipientId = u"TRANSFEROR'S ID no."_s,
            .recipientName = u"TRANSFEROR'S  name"_s,
            .recipientLineLength = 39,
            .knownTinFocus = u"TXTDATE"_s },
        .notes = { efileLengthNote(39, { 5400, gridCell(0, 1).top + 4 * 330, 6600, 285 }) },
        .appendGroup = { "1099S", "1099S", "y131099S", true,
            {
                { "FIRSTNAME", 50, true, T, "Transferor's first name" },
                { "MIDNAME", 1, false, T, "Transferor's middle initial" },
                { "LASTNAME", 50, true, T, "Transferor's last name" },
                { "SUFFIX", 3, false, T, "Transferor's name suffix" },
                { "NAME2", 50, true, T, "Transferor's second name line" },
                { "TIN", 20, false, TIN, "Transferor's identification number" },
                { "ADDR_LN1", 40, true, T, "Transferor's street address" },
                { "ADDR_LN2", 40, true, T, "Transferor's second address line" },
                { "CITY", 40, true, T, "Transferor's city or town" },
                { "STATE", 2, false, T, "Transferor's state code" },
                { "ZIP", 10, false, T, "Transferor's ZIP code" },
                { "PROVINCE", 23, false, T, "Province or state of a foreign address" },
                { "POSTALCODE", 15, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code of a foreign address" },
                { "PHONE", 15, false, T, "Transferor's telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account or escrow number" },
                { "BOX1", 10, false, T, "Box 1, date of closing" },
                { "BOX2", 15, false, A, "Box 2, gross proceeds" },
                { "BOX3_1", 40, true, T, "Box 3, address or legal description, line 1" },
                { "BOX3_2", 40, true, T, "Box 3, line 2" },
                { "BOX3_3", 40, true, T, "Box 3, line 3" },
                { "BOX3_4", 40, true, T, "Box 3, line 4" },
                { "BOX4", 1, false, M,
                    "Box 4, the transferor received or will receive property or services as part of the "
                    "consideration: mark" },
                { "BOX5", 15, false, A, "Box 5, buyer's part of real estate tax" },
            } },
        .appendFormColumns = { { "BOX1", "TXTDATE" }, { "BOX2", "GROSS_PROC" }, { "BOX3_1", "TXT_NOTE1" },
            { "BOX3_2", "TXT_NOTE2" }, { "BOX3_3", "TXT_NOTE3" }, { "BOX3_4", "TXT_NOTE4" },
            { "BOX4", "CHKBOX4" }, { "BOX5", "REAL_TAX" } },
        .appendRules = { .checks = { { .column = "BOX1",
                             .kind = StagedCheck::Date,
                             .missing = u"No Date"_s,
                             .wrong = u"Incorrect Date"_s } } },
        .exportGroup = { "1099S", "1099-S",
            exportColumns(
                { { "RBOX1", 10 }, { "RBOX2", 16 }, { "RBOX3", 100 }, { "RBOX4", 5 }, { "RBOX5", 16 } }) },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, { u"GROSS_PROC"_s } },
        .listGroup = { .group = ListSpec::Group::Long,
            .leftSeparator = u" :  "_s,
            .rightSeparator = u" :  "_s,
            .accountForm = u"1099S"_s,
            .sortedLeftExtent = 400 },
        .clearsAccount = true,
    };
}

} // namespace vexa::forms::catalog
