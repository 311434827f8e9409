/*
 * Builds the descriptor of the 1099-Q form, which mixes amounts with several marks and a
 * distribution code looked up in a table. form1099Q() assembles it; boxes1099Q() supplies the
 * boxes and uses mark() for each mark that has its caption beside it. The screen and the append
 * sheet state some rules separately, namely the exclusive pair in box 5, the code lookup and the
 * single form per recipient, so a change to one of these has to be made on both sides.
 */
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// The one flag given a short name here; box 1 is the single box that also needs CountsForAmount
// and InFinishedTest, and it spells them out.
constexpr unsigned P = InPrintTotals;

// A mark with its caption beside it.
Box mark(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    BoxKind kind, BoxLayout at, int captionWidth, unsigned flags = 0)
{
    // Just the left and top of the layout are used, so a whole grid cell can be passed and the
    // mark still comes out 285 square. The length is fixed at one character.
    Box b = formBox(column, control, label, caption, kind, 1, { at.left, at.top, 285, 285 }, flags);
    // Leaves a gap of 60 between the mark and its caption, which stays one line high. The caller
    // gives the width so that the caption ends before whatever stands next on the row.
    b.captionAt = { at.left + 345, at.top, captionWidth, 285 };
    return b;
}

std::vector<Box> boxes1099Q()
{
    // Box 5: a qualified tuition program, private or state, or a Coverdell ESA.
    Box privateMark
        = mark(u"PRIVATE_CHK", u"txtPrivate", u"5", u"Private", BoxKind::ExclusiveMark, gridCell(0, 2), 1000);
    // Placed by hand at 7200 because it shares a grid cell's row with the private mark; the
    // caption ends at 7200 + 345 + 900 = 8445. Its label is empty since the number 5 stands at the
    // private mark.
    Box stateMark = mark(u"STATE_CHK", u"txtState", u"", u"State", BoxKind::ExclusiveMark,
        { 7200, gridCell(0, 2).top, 285, 285 }, 900);
    // The shared group name is what joins the two exclusive marks. The Coverdell mark is a plain
    // Mark outside this group, and the append rules likewise pair BOX5_PRIVATE with BOX5_STATE
    // alone.
    privateMark.group = stateMark.group = u"5"_s;
    // This caption is too long for the single line that mark() provides, so its layout is replaced
    // once the box exists.
    Box beneficiary = mark(u"CHKBOX_6", u"txtBeneficiary", u"6",
        u"Check if the recipient is not the designated beneficiary", BoxKind::Mark, gridCell(0, 3), 3100,
        TogglesOnClick);
    // Left edge and width repeat what mark() has set; the top and the height change. Starting 135
    // above the mark and 555 high, the caption has its middle at 142.5 below the mark's top, which
    // is the middle of the mark's 285, so the text stays centred beside it.
    beneficiary.captionAt = { gridCell(0, 3).left + 345, gridCell(0, 3).top - 135, 3100, 555 };
    return {
        voidMark(),
        correctedMark(),
        accountNumber(),
        amountBox(u"DISTRIBUTION", u"txtGross", u"1", u"Gross distribution",
            CountsForAmount | InFinishedTest | P, gridCell(0, 0)),
        amountBox(u"EARNINGS", u"txtEarnings", u"2", u"Earnings", P, gridCell(1, 0)),
        amountBox(u"BASIS", u"txtBasis", u"3", u"Basis", P, gridCell(0, 1)),
        mark(u"TRUSTEE", u"txtTrustee", u"4", u"Trustee-to-trustee transfer", BoxKind::Mark, gridCell(1, 1),
            2700, TogglesOnClick),
        privateMark,
        stateMark,
        mark(u"ESA_CHK", u"txtESA", u"", u"Coverdell ESA", BoxKind::Mark, gridCell(1, 2), 2700, MarksAnyText),
        beneficiary,
        amountBox(u"FMV", u"txtFMV", u"", u"Fair market value", P, gridCell(1, 3)),
        captionAbove(formBox(u"Distr_Code", u"txtCode", u"", u"Distribution code  (optional)",
                         BoxKind::CodeList, 1, gridCell(0, 4, 360)),
            2700),
    };
}

} // namespace

// One form per recipient shows in three ways: onePerRecipient is set, the append rules drop
// repeated TINs, and no multiplicity block is given, unlike in the 1099-SA, 1099-OID and 1099-PATR
// descriptors. Allowing several forms would mean revisiting all three. The amount rule also turns
// voidExcusesOnNew off, which those descriptors leave at its default.
FormDescriptor form1099Q()
{
    // The distribution code is described twice, in codeLists for the screen and in codeNames for
    // the import. Both name the table DistributionCode, its code and name columns, the filter
    // TaxForm = 1099Q and the column Distr_Name that receives the name; they must agree, or a
    // typed code and an imported one could get different names. The sheet has no column for the
    // name, just for the code. nameAt takes its top from grid row 4, as the code's box does, so
    // the name stands on the same line.
    return {
        .key = u"1099Q"_s,
        .shownName = u"1099-Q"_s,
        .menuControl = u"mnu1099Q"_s,
        .windowName = u"frm1099Q"_s,
        .screenTakesListHeight = true,
        .onePerRecipient = true,
        .paperTitle = u"Qualified Education Payments"_s,
        .paperOmb = u"OMB No. 1545-1760"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 16,
            .importPlace = 17,
            .personListPlace = 19,
            .instructions = { .option = u"opt1099Q"_s, .caption = u"1099-Q"_s, .file = u"i1099q.pdf"_s, .place = 14 },
            .printSheet = u"1099q.pdf"_s,
            .printOption = { .option = u"opt99Q"_s, .caption = u"1099 Q"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 18, .ssnQuestion = true },
            .box1096 = { .control = u"txt1099Q"_s, .caption = u" 1099-Q   31"_s, .place = 20 },
        },
        .table = u"1099Q"_s,
        .switchColumn = u"1099Q"_s,
        .printTable = u"Print99Q"_s,
        .printSuffix = u"99Q"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131099Q"_s,
        .stagingSheet = u"y131099Q"_s,
        .controlIdTaxForm = u"1099Q"_s,
        .alignmentName = u"1099Q"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .boxes = boxes1099Q(),
        .finishedTest = { .rule = FinishedTest::AboveZero, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter an amount in Box 1."_s, .voidExcusesOnNew = false },
        .nameAndTin = payeeNameRequired(),
        .codeLists = { { .column = u"Distr_Code"_s,
            .table = u"DistributionCode"_s,
            .codeColumn = u"DistrCode"_s,
            .nameColumn = u"DistrName"_s,
            .nameControl = u"lblDistribution"_s,
            .nameAt = { 5880, gridCell(0, 4).top, 6120, 285 },
            .filterColumn = u"TaxForm"_s,
            .filterValue = u"1099Q"_s,
            .storedName = u"Distr_Name"_s,
            .entry = CodeList::Entry::Digits } },
        .captions
        = { .payerBlock = u"PAYER'S/TRUSTEE'S name, street address, city or town, province or state, "
                          "country, ZIP or foreign postal code, and telephone no."_s,
            .payerId = u"PAYER'S/TRUSTEE'S Federal I.D."_s,
            .recipientId = u"RECIPIENT'S social security no."_s },
        .appendGroup = { "1099Q", "1099Q", "y131099Q", true,
            {
                { "FIRSTNAME", 50, true, T, "Recipient's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN, "Recipient's identification number" },
                { "ADDR_LN1", 40, true, T, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City or town" },
                { "STATE", 2, false, T, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Foreign province" },
                { "POSTALCODE", 15, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code" },
                { "PHONE", 15, false, T, "Telephone" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 15, false, A, "Box 1 amount, gross distribution" },
                { "BOX2", 15, false, A, "Box 2 amount, earnings" },
                { "BOX3", 15, false, A, "Box 3 amount, basis" },
                { "BOX4", 1, false, M, "Box 4 mark, trustee-to-trustee transfer" },
                { "BOX5_PRIVATE", 1, false, M, "Box 5 mark, private program" },
                { "BOX5_STATE", 1, false, M, "Box 5 mark, state program" },
                { "BOX5_COVERDELL", 1, false, M, "Box 5 mark, Coverdell ESA" },
                { "BOX6", 1, false, M, "Box 6 mark, the recipient is not the designated beneficiary" },
                { "FMV", 15, false, A, "Fair market value amount" },
                { "Distr_Code", 1, false, T, "Distribution code" },
            } },
        // The sheet names its columns after the paper form's boxes; the table's names differ.
        .appendFormColumns
        = { { "BOX1", "DISTRIBUTION" }, { "BOX2", "EARNINGS" }, { "BOX3", "BASIS" }, { "BOX4", "TRUSTEE" },
            { "BOX5_PRIVATE", "PRIVATE_CHK" }, { "BOX5_STATE", "STATE_CHK" }, { "BOX5_COVERDELL", "ESA_CHK" },
            { "BOX6", "CHKBOX_6" }, { "FMV", "FMV" }, { "Distr_Code", "Distr_Code" } },
        .appendRules = { .dropsRepeatedTins = true,
            .exclusiveMarks = { { "BOX5_PRIVATE", "BOX5_STATE" } },
            .codeNames = { { "Distr_Code", "Distr_Name", u"DistributionCode"_s, u"DistrCode"_s,
                u"DistrName"_s, u"TaxForm"_s, u"1099Q"_s } } },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, { u"DISTRIBUTION"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099Q"_s, .sortedLeftExtent = 400 },
    };
}

} // namespace vexa::forms::catalog
