#include "forms/core/StateIdLength.h"
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// Two columns of boxes right of the recipient block, each box under a caption of two lines.
constexpr int captionHeight = 540;

Box box(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    BoxKind kind, int maxLength, BoxLayout at, unsigned flags = 0, int captionWidth = 0)
{
    Box b = formBox(column, control, label, caption, kind, maxLength, at, flags);
    if (at.left >= 5400 && at.top > 300 && b.kind != BoxKind::Mark)
        b.captionAt = { at.left, at.top - captionHeight - 15, captionWidth ? captionWidth : at.width + 90,
            captionHeight };
    return b;
}

// Amounts: `flags` says which rules read the box; leaving it marks an amount entered where it counts.
Box amount(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    unsigned flags, BoxLayout at)
{
    return asAmount(box(column, control, label, caption, BoxKind::Amount, 15, at, flags));
}

constexpr unsigned R = CountsForAmount;
constexpr unsigned F = InFinishedTest;
constexpr unsigned P = InPrintTotals;

std::vector<Box> boxes1099INT()
{
    const int line2 = gridCell(1, 5).top + 360;
    return {
        voidMark(),
        correctedMark(),
        accountNumber(),
        box(u"TIN_2", u"txtTIN", u"", u"2nd TIN not.", BoxKind::Mark, 1, { 3240, 5460, 285, 285 }),
        box(u"P_RTN", u"txtRTN", u"", u"Payer's RTN (optional)", BoxKind::Text, 14, gridCell(1, 0)),
        amount(u"INTEREST", u"txtInterest", u"1", u"Interest income", R | F | P, gridCell(0, 0)),
        amount(u"PENALTY", u"txtPenalty", u"2", u"Early withdrawal penalty", R | P, gridCell(0, 1)),
        amount(u"INT_BOND", u"txtIntBond", u"3", u"Interest on U.S. Savings Bonds and Treas. obligations",
            R | F | P, gridCell(1, 1)),
        amount(u"FEDTX_WH", u"txtFedTax", u"4", u"Federal income tax withheld", P, gridCell(0, 2)),
        amount(u"EXPENSES", u"txtExpenses", u"5", u"Investment expenses", R | P, gridCell(1, 2)),
        amount(u"FORG_TXPD", u"txtForeign", u"6", u"Foreign tax paid", R | F | P, gridCell(0, 3)),
        // As long as the e-file's field.
        box(u"POSSESSION", u"txtPossession", u"7", u"Foreign country or U.S. possession", BoxKind::UpperText,
            20, gridCell(1, 3), ApostropheOnSave),
        amount(u"TAX_EXEMPT_INT", u"txtExempt", u"8", u"Tax-exempt interest", R | F | P, gridCell(0, 4)),
        amount(u"PRIVATE_BOND", u"txtPrivateBond", u"9", u"Specified private activity bond interest",
            R | F | P, gridCell(1, 4)),
        box(u"CUSIP", u"txtCUSIP", u"10", u"Tax-exempt bond CUSIP no.", BoxKind::Text, 14, gridCell(0, 5)),
        box(u"STATE", u"txtState", u"11", u"State", BoxKind::StateCode, 2, gridCell(1, 5, 480), 0, 540),
        box(u"STATEID", u"txtStateID", u"12", u"State ID no.", BoxKind::StateId, stateIdLength,
            { 9540, gridCell(1, 5).top, 1440, 285 }),
        amount(u"STATETAX", u"txtStateTax", u"13", u"State tax withheld", 0,
            { 11100, gridCell(1, 5).top, 1620, 285 }),
        box(u"STATE2", u"txtState2", u"", u"", BoxKind::StateCode, 2, { 9000, line2, 480, 285 }),
        box(u"STATEID2", u"txtStateID2", u"", u"", BoxKind::StateId, stateIdLength,
            { 9540, line2, 1440, 285 }),
        amount(u"STATETAX2", u"txtStateTax2", u"", u"", 0, { 11100, line2, 1620, 285 }),
    };
}

} // namespace

FormDescriptor form1099INT()
{
    return {
        .key = u"1099INT"_s,
        .shownName = u"1099-INT"_s,
        .menuControl = u"mnu1099INT"_s,
        .windowName = u"frm1099INT"_s,
        .screenTakesListHeight = true,
        .exportable = true,
        .paperTitle = u"Interest Income"_s,
        .paperOmb = u"OMB No. 1545-0112"_s,
        .questionName = u"1099INT"_s,
        .questionTitle = u"1099-INT"_s,
        .roleNoun = u"recipient"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 10,
            .importPlace = 12,
            .personListPlace = 13,
            .instructions = { .option = u"opt1099INT"_s, .caption = u"1099-INT"_s, .file = u"i1099int.pdf"_s, .place = 9 },
            .printSheet = u"1099int.pdf"_s,
            .printCopies = { .secondForm = true },
            .printOption = { .option = u"opt99INT"_s, .caption = u"1099 INT"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 12, .ssnQuestion = true, .layout = FormListing::PrintOption::LayoutStart::TwoUp, .hidesSecondForm = true },
            .efileCaption = u"1099-INT"_s,
            .box1096 = { .control = u"txtINT"_s, .caption = u"  1099      INT  92"_s, .place = 14 },
        },
        .exportSources = { .columns = exportSources(
                usualExportParty(),
                exportBoxes({ { u"RTIN2", u"TIN_2" }, { u"PRTN", u"P_RTN" }, { u"RBOX1", u"INTEREST" }, { u"RBOX2", u"PENALTY" },
                    { u"RBOX3", u"INT_BOND" }, { u"RBOX4", u"FEDTX_WH" }, { u"RBOX5", u"EXPENSES" }, { u"RBOX6", u"FORG_TXPD" },
                    { u"RBOX7", u"POSSESSION" }, { u"RBOX8", u"TAX_EXEMPT_INT" }, { u"RBOX9", u"PRIVATE_BOND" }, { u"RBOX10", u"CUSIP" },
                    { u"RBOX11", u"STATE" }, { u"RBOX12", u"STATEID" }, { u"RBOX13", u"STATETAX" } })),
            .marks = { u"RTIN2"_s } },
        .table = u"1099INT"_s,
        .switchColumn = u"1099INT"_s,
        .printTable = u"Print99INT"_s,
        .printSuffix = u"99INT"_s,
        .print = { .fillers = PrintGroup::Fillers::TwoUp },
        .stagingTable = u"y131099INT"_s,
        .stagingSheet = u"y131099INT"_s,
        .exportTable = u"Export_1099INT"_s,
        .controlIdTaxForm = u"1099INT"_s,
        .alignmentName = u"1099INT"_s,
        .party = commonParty(u"P_"_s, u"R_"_s, u"TIN_2"_s),
        .stateLines = {
            { .state = u"STATE"_s, .stateId = u"STATEID"_s, .tax = u"STATETAX"_s, .stateControl = u"txtState"_s,
                .stateIdControl = u"txtStateID"_s, .lookupKeepsNumber = true },
            { .state = u"STATE2"_s, .stateId = u"STATEID2"_s, .tax = u"STATETAX2"_s,
                .stateControl = u"txtState2"_s, .stateIdControl = u"txtStateID2"_s, .lookupKeepsNumber = true },
        },
        .statePairMessage = u"Please enter State in Box 11 and Payer's State No. in Box 12."_s,
        .boxes = boxes1099INT(),
        .multiplicity = { .chooserAmountColumn = u"INTEREST"_s, .chooserPadding = 5,
            .countLabel = u" This payee has:  "_s },
        .finishedTest = { .rule = FinishedTest::NotEmptyNorZero, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .voidExcuses = true, .correctedExcuses = true,
            .message = u"Please enter at least one amount."_s },
        .nameAndTin = { .name = NameAndTinRules::AnyOfFirstLastName2,
            .nameMessage = u"Please fill in the payee's name."_s, .nameTitle = u"Invalid Name"_s },
        .voidPolicy = VoidPolicy::DeleteVoidRow,
        .appendGroup = { "1099INT", "1099INT", "y131099INT", true,
            {
                { "FIRSTNAME", 50, true, T, "Recipient's first name" },
                { "MIDNAME", 1, false, T, "Recipient's middle initial" },
                { "LASTNAME", 50, true, T, "Recipient's last name" },
                { "SUFFIX", 3, false, T, "Recipient's name suffix" },
                { "NAME2", 50, true, T, "Recipient's second name line" },
                { "TIN", 20, false, TIN, "Recipient's identification number" },
                { "ADDR_LN1", 40, true, T, "Recipient's street address" },
                { "ADDR_LN2", 40, true, T, "Recipient's second address line" },
                { "CITY", 40, true, T, "Recipient's city" },
                { "STATE", 2, false, T, "Recipient's state code" },
                { "ZIP", 10, false, T, "Recipient's ZIP code" },
                { "PROVINCE", 23, false, T, "Foreign province" },
                { "POSTALCODE", 15, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code" },
                { "PHONE", 15, false, T, "Recipient's telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "TIN_2", 1, false, M, "Second TIN notice mark" },
                { "PAYER_RTN", 14, false, T, "Payer's RTN (optional)" },
                { "BOX1", 15, false, A, "Box 1, interest income" },
                { "BOX2", 15, false, A, "Box 2, early withdrawal penalty" },
                { "BOX3", 15, false, A, "Box 3, interest on U.S. Savings Bonds and Treasury obligations" },
                { "BOX4", 15, false, A, "Box 4, federal income tax withheld" },
                { "BOX5", 15, false, A, "Box 5, investment expenses" },
                { "BOX6", 15, false, A, "Box 6, foreign tax paid" },
                { "BOX7", 20, true, T, "Box 7, foreign country or U.S. possession (a name)" },
                { "BOX8", 15, false, A, "Box 8, tax-exempt interest" },
                { "BOX9", 15, false, A, "Box 9, specified private activity bond interest" },
                { "BOX10", 14, false, T, "Box 10, tax-exempt bond CUSIP number" },
                { "BOX11_1", 2, false, T, "Box 11, state of the first state line" },
                { "BOX12_1", stateIdLength, false, T,
                    "Box 12, payer's state identification number of the first state line" },
                { "BOX13_1", 15, false, A, "Box 13, state tax withheld of the first state line" },
                { "BOX11_2", 2, false, T, "Box 11, state of the second state line" },
                { "BOX12_2", stateIdLength, false, T,
                    "Box 12, payer's state identification number of the second state line" },
                { "BOX13_2", 15, false, A, "Box 13, state tax withheld of the second state line" },
            } },
        .appendFormColumns = { { "TIN_2", "TIN_2" }, { "PAYER_RTN", "P_RTN" }, { "BOX1", "INTEREST" },
            { "BOX2", "PENALTY" }, { "BOX3", "INT_BOND" }, { "BOX4", "FEDTX_WH" }, { "BOX5", "EXPENSES" },
            { "BOX6", "FORG_TXPD" }, { "BOX7", "POSSESSION" }, { "BOX8", "TAX_EXEMPT_INT" },
            { "BOX9", "PRIVATE_BOND" }, { "BOX10", "CUSIP" }, { "BOX11_1", "STATE" }, { "BOX12_1", "STATEID" },
            { "BOX13_1", "STATETAX" }, { "BOX11_2", "STATE2" }, { "BOX12_2", "STATEID2" },
            { "BOX13_2", "STATETAX2" } },
        .exportGroup = { "1099INT", "1099-INT",
            exportColumns({ { "RTIN2", 5 }, { "PRTN", 11 }, { "RBOX1", 16 }, { "RBOX2", 16 }, { "RBOX3", 16 },
                { "RBOX4", 16 }, { "RBOX5", 16 }, { "RBOX6", 16 }, { "RBOX7", 20 }, { "RBOX8", 16 },
                { "RBOX9", 16 }, { "RBOX10", 20 }, { "RBOX11", 2 }, { "RBOX12", 20 }, { "RBOX13", 16 } }) },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, { u"FEDTX_WH"_s },
            { u"INTEREST"_s, u"INT_BOND"_s, u"TAX_EXEMPT_INT"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099INT"_s, .sortedLeftExtent = 400 },
    };
}

} // namespace vexa::forms::catalog
