/*
 * Describes the 1098-T to the catalog: ten numbered boxes that mix amounts and check marks, and
 * the rules for taking them from a sheet, judging a form finished and exporting it. The box list
 * sets the table's column names; the import map and the export sources both lead to those names,
 * and both number their own side after the paper form. A student is meant to have one form:
 * onePerRecipient is set, the import drops repeated TINs, and no amount column is given for a
 * chooser.
 */
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// Bits for a box's flags. The marks of boxes 3 and 7 carry none of these three, while those of 8
// and 9 carry F, so a half-time or graduate mark takes part in the finished test. A mark is no
// number: AnyNotEmpty can judge it, where AboveZero, the 1098's rule, would have nothing to
// compare.
constexpr unsigned R = CountsForAmount;
constexpr unsigned F = InFinishedTest;
constexpr unsigned P = InPrintTotals;

// A mark a click sets and Backspace clears, its caption beside it.
Box mark(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    BoxLayout at, int captionWidth, unsigned flags = 0)
{
    // BackspaceClears is added to whatever flags the caller passes, so a caller names only what is
    // special to its mark, as TogglesOnClick for box 7.
    Box b = formBox(column, control, label, caption, BoxKind::Mark, 1, at, flags | BackspaceClears);
    // With a mark 285 wide and high, the caption begins 60 past its right edge. Its 825 of height
    // start 270 above the mark, so its middle lies 142.5 below the mark's top, level with the
    // middle of the mark.
    b.captionAt = { at.left + 345, at.top - 270, captionWidth, 825 };
    return b;
}

std::vector<Box> boxes1098T()
{
    // The shift puts a second mark in the same cell. In row 4 the half-time caption ends at 345 +
    // 1500 = 1845 from the cell's left edge, just short of the graduate mark at 1900; widening it
    // by more than 55 would run it into that mark.
    const auto markAt = [](int column, int row, int shift = 0) {
        return BoxLayout { gridCell(column, row).left + shift, gridCell(column, row).top, 285, 285 };
    };
    // The column names mislead: BOX3 holds box 4, BOX5 box 6, BOX6 box 7 and BOX7 box 10. The
    // sheet's BOX4 thus fills the column BOX3, which is exported as RBOX4. The provider and the
    // account number share one line and one caption; the account box starts at 1680, 60 after the
    // provider's end at 120 + 1500. Both take 15 characters, as their sheet columns do, where the
    // 1098's sheet gives an account number 20.
    return {
        voidMark(),
        correctedMark(),
        captionAbove(
            formBox(u"ServiceProvider", u"txtProvider", u"", u"Service Provider / Acct. No. (See instr.)",
                BoxKind::Text, 15, { 120, 5460, 1500, 285 }, ApostropheOnSave),
            3090),
        formBox(u"ACCT_NO", u"txtAcct", u"", u"", BoxKind::Text, 15, { 1680, 5460, 1500, 285 }),
        amountBox(u"TUITION", u"txtTuition", u"1",
            u"Payments received for qualified tuition & related expenses", R | F | P, gridCell(0, 0)),
        amountBox(u"RELATEDPAY", u"txtRelatedPay", u"2",
            u"Amounts billed for qualified tuition and related expenses", R | F | P, gridCell(0, 1)),
        mark(u"METHOD2006", u"txtMethod", u"3", u"Check if you have changed your reporting method for 2013",
            markAt(1, 1), 3500),
        amountBox(u"BOX3", u"txtBox3", u"4", u"Adjustments made for a prior year", R | F | P, gridCell(0, 2)),
        amountBox(u"GRANTS", u"txtGrants", u"5", u"Scholarships or grants", R | F | P, gridCell(1, 2)),
        amountBox(u"BOX5", u"txtBox5", u"6", u"Adjustments to scholarships or grants for a prior year",
            R | F | P, gridCell(0, 3)),
        mark(u"BOX6", u"txtBox6", u"7",
            u"Check this box if the amount in box 1 or 2 includes amounts for an academic period beginning "
            "Jan. - Mar. 2014",
            markAt(1, 3), 3500, TogglesOnClick),
        mark(u"HALFTIME", u"txtDesc1", u"8", u"Check if at least half-time student", markAt(0, 4), 1500, F),
        mark(u"GRADUATE", u"txtDesc2", u"9", u"Check if a graduate student", markAt(0, 4, 1900), 1300, F),
        amountBox(u"BOX7", u"txtBox7", u"10", u"Ins. contract reimb./refund", R | F | P, gridCell(1, 4)),
    };
}

} // namespace

FormDescriptor form1098T()
{
    // The amount message lists the boxes flagged R, which are 1, 2, 4, 5, 6 and 10, so it has to
    // follow a change of those flags. Marks are told apart again for the export: boxes 3, 7, 8 and
    // 9 stand in the marks list and are 5 characters wide, the amounts 16. A box that turns from
    // one into the other changes in the box list, the sheet's columns, the marks and the export
    // widths.
    return {
        .key = u"1098T"_s,
        .shownName = u"1098-T"_s,
        .menuControl = u"mnu1098T"_s,
        .windowName = u"frm1098T"_s,
        .screenTakesListHeight = true,
        .exportable = true,
        .onePerRecipient = true,
        .paperTitle = u"Tuition Statement"_s,
        .paperOmb = u"OMB No. 1545-1574"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 21,
            .importPlace = 4,
            .personListPlace = 4,
            .reportsSortByName = true,
            .instructions = { .option = u"opt1098ET"_s, .caption = u"1098-E and 1098-T"_s, .file = u"i1098et.pdf"_s, .place = 2 },
            .printSheet = u"1098t.pdf"_s,
            .printOption = { .option = u"opt98T"_s, .caption = u"1098 T"_s, .group = FormListing::PrintOption::Group::Other, .place = 24, .ssnQuestion = true },
            .efileCaption = u"1098 T"_s,
            .box1096 = { .control = u"txt1098T"_s, .caption = u"1098-T 83"_s, .place = 6, .filerNoun = u"school"_s, .listsSsnOnly = true, .takesPhone = true },
            .infoMoneyColumns = { { u"TUITION"_s, u"1 Payments received"_s }, { u"RELATEDPAY"_s, u"2 Amounts billed"_s }, { u"GRANTS"_s, u"5 Scholarships or grants"_s } },
        },
        .exportSources = { .columns = exportSources(
                usualExportParty(),
                exportBoxes({ { u"RBOX1", u"TUITION" }, { u"RBOX2", u"RELATEDPAY" }, { u"RBOX3", u"METHOD2006" }, { u"RBOX4", u"BOX3" },
                    { u"RBOX5", u"Grants" }, { u"RBOX6", u"BOX5" }, { u"RBOX7", u"BOX6" }, { u"RBOX8", u"HALFTIME" },
                    { u"RBOX9", u"GRADUATE" }, { u"RBOX10", u"BOX7" } })),
            .marks = { u"RBOX3"_s, u"RBOX7"_s, u"RBOX8"_s, u"RBOX9"_s } },
        .table = u"1098T"_s,
        .switchColumn = u"1098T"_s,
        .printTable = u"Print98T"_s,
        .printSuffix = u"98T"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131098T"_s,
        .stagingSheet = u"y131098T"_s,
        .exportTable = u"Export_1098T"_s,
        .controlIdTaxForm = u"1098T"_s,
        .alignmentName = u"1098T"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .boxes = boxes1098T(),
        .multiplicity = { .countLabel = u" This student has:  "_s },
        .finishedTest = { .rule = FinishedTest::AnyNotEmpty, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter at least one amount in Box 1,2, 4, 5, 6 or 10."_s },
        .nameAndTin =
            [] {
                // A local copy of the first and last name rules, worded for a student; the warning
                // set on it stays with this form.
                NameAndTinRules rules = firstAndLastNames(u"student"_s);
                rules.tinLeaveWarning = u"This student's ID should be in SSN format."_s;
                return rules;
            }(),
        .captions
        = { .payerBlock = u"FILER'S name, street address, city or town, province or state, country, ZIP "
                          "or foreign postal code, and telephone number"_s,
            .payerId = u"FILER'S Federal ID."_s,
            .recipientId = u"STUDENT'S social security no."_s,
            .recipientName = u"STUDENT'S name"_s,
            .showsName2 = false },
        .appendGroup = { "1098T", "1098T", "y131098T", true,
            {
                { "FIRSTNAME", 50, true, T, "Student's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "TIN", 20, false, TIN, "Student's TIN" },
                { "ADDR_LN1", 40, true, T, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, U, "State" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Foreign province or state" },
                { "POSTALCODE", 15, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code" },
                { "PHONE", 15, false, T, "Telephone number" },
                { "ServiceProvider", 15, true, T, "Service provider" },
                { "ACCOUNT_NO", 15, false, T, "Account number" },
                { "BOX1", 15, false, A, "Box 1, amount" },
                { "BOX2", 15, false, A, "Box 2, amount" },
                { "BOX3", 1, false, M, "Box 3, check mark" },
                { "BOX4", 15, false, A, "Box 4, amount" },
                { "BOX5", 15, false, A, "Box 5, amount" },
                { "BOX6", 15, false, A, "Box 6, amount" },
                { "BOX7", 1, false, M, "Box 7, check mark" },
                { "BOX8", 1, false, M, "Box 8, check mark" },
                { "BOX9", 1, false, M, "Box 9, check mark" },
                { "BOX10", 15, false, A, "Box 10, amount" },
            } },
        // The sheet numbers its columns after the paper form's boxes; the table's names differ.
        .appendFormColumns
        = { { "ServiceProvider", "ServiceProvider" }, { "BOX1", "TUITION" }, { "BOX2", "RELATEDPAY" },
            { "BOX3", "METHOD2006" }, { "BOX4", "BOX3" }, { "BOX5", "GRANTS" }, { "BOX6", "BOX5" },
            { "BOX7", "BOX6" }, { "BOX8", "HALFTIME" }, { "BOX9", "GRADUATE" }, { "BOX10", "BOX7" } },
        .appendRules = { .tin = { .rule = ImportTinRule::SsnLength },
            .dropsRepeatedTins = true,
            .holderWord = u"Student"_s },
        .exportGroup = { "1098T", "1098-T",
            exportColumns(
                { { "RBOX1", 16 }, { "RBOX2", 16 }, { "RBOX3", 5 }, { "RBOX4", 16 }, { "RBOX5", 16 },
                    { "RBOX6", 16 }, { "RBOX7", 5 }, { "RBOX8", 5 }, { "RBOX9", 5 }, { "RBOX10", 16 } }) },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, {} },
        .listGroup = { .group = ListSpec::Group::Short,
            .plainShort = true,
            .leftSeparator = u" :  "_s,
            .rightSeparator = u" :  "_s,
            .accountForm = u"1098T"_s },
        .restoredColumns = { u"ServiceProvider"_s },
    };
}

} // namespace vexa::forms::catalog
