#include "forms/core/StateIdLength.h"
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

// The boxes stand right of the recipient block in two columns, in the paper form's order; the
// row and column of the grid give their place in twips.
BoxLayout cell(int column, int row)
{
    return { 5400 + column * 2520, 720 + row * 600, 2280, 285 };
}

Box amount(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    unsigned flags, BoxLayout layout)
{
    Box b = formBox(column, control, label, caption, BoxKind::Amount, 15, layout,
        flags | InPrintTotals | StripCommasOnSave);
    b.onLeave = BoxLeave::FormatAndMarkAmount;
    return b;
}

// Boxes whose amount satisfies the amount rule and those the finished test reads.
constexpr unsigned R = CountsForAmount;
constexpr unsigned F = InFinishedTest;

std::vector<Box> boxes1099MISC()
{
    return {
        voidMark(),
        correctedMark(),
        formBox(u"ACCT_NO", u"txtAcct", u"", u"Account no. (see instructions)", BoxKind::Text, 20,
            { 120, 5400, 3000, 285 }),
        formBox(u"TIN_2", u"txtTIN", u"", u"2nd  TIN  not.", BoxKind::Mark, 1, { 3240, 5400, 285, 285 }),
        amount(u"RENTS", u"txtRent", u"1", u"Rents", R | F, cell(0, 0)),
        amount(u"ROYALTY", u"txtRoyal", u"2", u"Royalties", R | F, cell(0, 1)),
        amount(u"OTHER_INC", u"txtOther", u"3", u"Other income", R | F, cell(0, 2)),
        amount(u"FEDTX_WH", u"txtFedTax", u"4", u"Fed. income tax withheld", 0, cell(1, 2)),
        amount(u"FISH_BOAT", u"txtBoat", u"5", u"Fishing boat proceeds", R | F, cell(0, 3)),
        amount(u"MED_PMTS", u"txtMedPay", u"6", u"Medical and health care payments", R | F, cell(1, 3)),
        amount(u"NONEE_COM", u"txtCompen", u"7", u"Nonemployee compensation", R | F, cell(0, 4)),
        amount(u"SUB_PMTS", u"txtSubt", u"8", u"Substitute payment in lieu of dividends or interest", R | F,
            cell(1, 4)),
        formBox(u"DIR_SALES", u"txtSales", u"9", u"Direct sales of $5,000 or more for resale", BoxKind::Mark,
            1, cell(0, 5)),
        amount(u"CROP_INS", u"txtCrop", u"10", u"Crop insurance proceeds", R | F, cell(1, 5)),
        amount(u"FOREIGN", u"txtForeign", u"11", u"Foreign tax paid", R | F, cell(0, 6)),
        // As long as the e-file's field.
        formBox(u"POSSESSION", u"txtPossession", u"12", u"Foreign country or U.S. possession",
            BoxKind::UpperText, 20, cell(1, 6), R | ApostropheOnSave),
        amount(u"PARACHUTE", u"txtParachute", u"13", u"Excess golden parachute payments", R | F, cell(0, 7)),
        amount(
            u"ATTORNEYPAID", u"txtAttorney", u"14", u"Gross proceeds paid to an attorney", R | F, cell(1, 7)),
        amount(u"Deferral409A", u"txt409Deferrals", u"15a", u"Section 409A deferrals", R | F,
            { 120, 6000, 2280, 285 }),
        amount(
            u"Income409A", u"txt409Income", u"15b", u"Section 409A income", R | F, { 2640, 6000, 2280, 285 }),
        amount(u"STATETX1", u"txtStateTx1", u"16", u"State tax withheld", 0, cell(0, 8)),
        formBox(u"P_STATE1", u"txtState1", u"17", u"State/Payer's state no.", BoxKind::StateCode, 2,
            { 7920, 5520, 480, 285 }),
        formBox(u"P_STATEID1", u"txtStateID1", u"17", u"", BoxKind::StateId, stateIdLength,
            { 8460, 5520, 1740, 285 }),
        amount(u"STATEINC1", u"txtStateInc1", u"18", u"State income", F, cell(2, 8)),
        amount(u"STATETX2", u"txtStateTx2", u"16", u"", 0, cell(0, 9)),
        formBox(u"P_STATE2", u"txtState2", u"17", u"", BoxKind::StateCode, 2, { 7920, 6120, 480, 285 }),
        formBox(u"P_STATEID2", u"txtStateID2", u"17", u"", BoxKind::StateId, stateIdLength,
            { 8460, 6120, 1740, 285 }),
        amount(u"STATEINC2", u"txtStateInc2", u"18", u"", 0, cell(2, 9)),
    };
}

} // namespace

FormDescriptor form1099MISC()
{
    return {
        .key = u"1099MISC"_s,
        .shownName = u"1099-MISC"_s,
        .menuControl = u"mnu1099MISC"_s,
        .windowName = u"frm1099MISC"_s,
        .screenTakesListHeight = true,
        .exportable = true,
        .paperTitle = u"Miscellaneous Income "_s,
        .paperOmb = u"OMB No. 1545-0115"_s,
        .questionName = u"1099MISC"_s,
        .questionTitle = u"1099-MISC"_s,
        .roleNoun = u"recipient"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 12,
            .importPlace = 14,
            .personListPlace = 15,
            .instructions = { .option = u"opt1099MISC"_s, .caption = u"1099-MISC"_s, .file = u"i1099msc.pdf"_s, .place = 11 },
            .printSheet = u"1099misc.pdf"_s,
            .printCopies = { .preprinted = { u"a"_s, u"b"_s, u"c"_s, u"1"_s, u"2"_s }, .laser = { u"b"_s, u"c"_s, u"bb"_s, u"b2"_s, u"1"_s, u"2"_s }, .secondForm = true, .bPairStopsFillers = true },
            .printOption = { .option = u"opt99MISC"_s, .caption = u"1099 MISC"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 14, .ssnQuestion = true, .layout = FormListing::PrintOption::LayoutStart::TwoUpPreset, .copies1And2 = true, .twoUpSheet = true, .hidesSecondForm = true, .outsourceCopyB = true, .alignsSecondForm = true },
            .efileCaption = u"1099-MISC"_s,
            .box1096 = { .control = u"txtMISC"_s, .caption = u"  1099     MISC  95"_s, .place = 17 },
        },
        .exportSources = { .columns = exportSources(
                usualExportParty(),
                exportBoxes({ { u"RTIN2", u"TIN_2" }, { u"RBOX1", u"RENTS" }, { u"RBOX2", u"ROYALTY" }, { u"RBOX3", u"OTHER_INC" },
                    { u"RBOX4", u"FEDTX_WH" }, { u"RBOX5", u"FISH_BOAT" }, { u"RBOX6", u"MED_PMTS" }, { u"RBOX7", u"NONEE_COM" },
                    { u"RBOX8", u"SUB_PMTS" }, { u"RBOX9", u"DIR_SALES" }, { u"RBOX10", u"CROP_INS" }, { u"RBOX11", u"FOREIGN" },
                    { u"RBOX12", u"POSSESSION" }, { u"RBOX13", u"PARACHUTE" }, { u"RBOX14", u"ATTORNEYPAID" }, { u"RBOX15A", u"Deferral409A" },
                    { u"RBOX15B", u"Income409A" }, { u"RBOX16_1", u"STATETX1" }, { u"RBOX17_1A", u"P_STATE1" }, { u"RBOX17_1B", u"P_STATEID1" },
                    { u"RBOX18_1", u"STATEINC1" } })),
            .marks = { u"RTIN2"_s, u"RBOX9"_s } },
        .table = u"1099MISC"_s,
        .switchColumn = u"1099MISC"_s,
        .printTable = u"Print99MISC"_s,
        .printSuffix = u"99MISC"_s,
        .print = { .fillers = PrintGroup::Fillers::TwoUp },
        .stagingTable = u"y131099MISC"_s,
        .stagingSheet = u"y131099MISC"_s,
        .exportTable = u"Export_1099MISC"_s,
        .controlIdTaxForm = u"1099MISC"_s,
        .alignmentName = u"1099MISC"_s,
        .party = commonParty(u"P_"_s, u"R_"_s, u"TIN_2"_s),
        .stateLines = {
            { .state = u"P_STATE1"_s, .stateId = u"P_STATEID1"_s, .stateIdB = u"P_STATEID1B"_s,
                .takesPayerStateId = true, .tax = u"STATETX1"_s, .income = u"STATEINC1"_s,
                .stateControl = u"txtState1"_s, .stateIdControl = u"txtStateID1"_s },
            { .state = u"P_STATE2"_s, .stateId = u"P_STATEID2"_s, .stateIdB = u"P_STATEID2B"_s,
                .takesPayerStateId = true, .tax = u"STATETX2"_s, .income = u"STATEINC2"_s,
                .stateControl = u"txtState2"_s, .stateIdControl = u"txtStateID2"_s },
        },
        .boxes = boxes1099MISC(),
        .multiplicity = { .chooserPrefix = u"Transaction:  "_s, .countLabel = u" This payee has:  "_s },
        .finishedTest = { .rule = FinishedTest::NotEmptyNorZero, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .voidExcuses = true, .correctedExcuses = true,
            .message = u"Please enter at least one amount."_s },
        .nameAndTin = { .name = NameAndTinRules::AnyOfFirstLastName2,
            .nameMessage = u"Please fill in the payee's name."_s, .nameTitle = u"Invalid Name"_s },
        .voidPolicy = VoidPolicy::DeleteVoidRow,
        .appendGroup = { "1099MISC", "1099MISC", "y131099MISC", true,
            {
                { "FIRSTNAME", 50, true, T, "First Name (or Full Name)" },
                { "MIDNAME", 1, false, T, "Middle Initial" },
                { "LASTNAME", 50, true, T, "Last Name" },
                { "SUFFIX", 3, false, T, "Suffix" },
                { "NAME2", 50, true, T, "Name Line 2" },
                { "TIN", 20, false, TIN, "Recipient TIN" },
                { "ADDR_LN1", 40, true, T, "Address Line 1 (Street)" },
                { "ADDR_LN2", 40, true, T, "Address Line 2" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, U, "State" },
                { "ZIP", 10, false, T, "ZIP Code" },
                { "PROVINCE", 23, false, T, "Foreign Province" },
                { "POSTALCODE", 15, false, T, "Foreign Postal Code" },
                { "COUNTRYCODE", 2, false, T, "Country Code" },
                { "PHONE", 15, false, T, "Phone" },
                { "ACCOUNT_NO", 20, false, T, "Account Number" },
                { "TIN_2", 1, false, M, "2nd TIN Notice (X)" },
                { "BOX1", 15, false, A, "Box 1 Rents" },
                { "BOX2", 15, false, A, "Box 2 Royalties" },
                { "BOX3", 15, false, A, "Box 3 Other Income" },
                { "BOX4", 15, false, A, "Box 4 Federal Income Tax Withheld" },
                { "BOX5", 15, false, A, "Box 5 Fishing Boat Proceeds" },
                { "BOX6", 15, false, A, "Box 6 Medical and Health Care Payments" },
                { "BOX7", 15, false, A, "Box 7 Nonemployee Compensation" },
                { "BOX8", 15, false, A, "Box 8 Substitute Payments" },
                { "BOX9", 1, false, M, "Box 9 Direct Sales (X)" },
                { "BOX10", 15, false, A, "Box 10 Crop Insurance Proceeds" },
                { "BOX11", 15, false, A, "Box 11 Foreign Tax Paid" },
                { "BOX12", 20, true, T, "Box 12 Foreign Country or U.S. Possession" },
                { "BOX13", 15, false, A, "Box 13 Excess Golden Parachute Payments" },
                { "BOX14", 15, false, A, "Box 14 Gross Proceeds Paid to an Attorney" },
                { "BOX15_a", 15, false, A, "Box 15a Section 409A Deferrals" },
                { "BOX15_b", 15, false, A, "Box 15b Section 409A Income" },
                { "BOX16_1", 15, false, A, "Box 16 State Tax Withheld (1)" },
                { "BOX16_2", 15, false, A, "Box 16 State Tax Withheld (2)" },
                { "STATE1", 2, false, U, "Box 17 State (1)" },
                { "STATE_ID1", stateIdLength, false, T, "Box 17 Payer's State No. (1)" },
                { "STATE2", 2, false, U, "Box 17 State (2)" },
                { "STATE_ID2", stateIdLength, false, T, "Box 17 Payer's State No. (2)" },
                { "BOX18_1", 15, false, A, "Box 18 State Income (1)" },
                { "BOX18_2", 15, false, A, "Box 18 State Income (2)" },
            } },
        .appendFormColumns = { { "TIN_2", "TIN_2" }, { "BOX1", "RENTS" }, { "BOX2", "ROYALTY" },
            { "BOX3", "OTHER_INC" }, { "BOX4", "FEDTX_WH" }, { "BOX5", "FISH_BOAT" }, { "BOX6", "MED_PMTS" },
            { "BOX7", "NONEE_COM" }, { "BOX8", "SUB_PMTS" }, { "BOX9", "DIR_SALES" }, { "BOX10", "CROP_INS" },
            { "BOX11", "FOREIGN" }, { "BOX12", "POSSESSION" }, { "BOX13", "PARACHUTE" },
            { "BOX14", "ATTORNEYPAID" }, { "BOX15_a", "Deferral409A" }, { "BOX15_b", "Income409A" },
            { "BOX16_1", "STATETX1" }, { "BOX16_2", "STATETX2" }, { "STATE1", "P_STATE1" },
            { "STATE_ID1", "P_STATEID1" }, { "STATE2", "P_STATE2" }, { "STATE_ID2", "P_STATEID2" },
            { "BOX18_1", "STATEINC1" }, { "BOX18_2", "STATEINC2" } },
        .exportGroup = { "1099MISC", "1099-MISC",
            exportColumns({
                { "RTIN2", 5 }, { "RBOX1", 16 }, { "RBOX2", 16 }, { "RBOX3", 16 }, { "RBOX4", 16 },
                { "RBOX5", 16 }, { "RBOX6", 16 }, { "RBOX7", 16 }, { "RBOX8", 16 }, { "RBOX9", 5 },
                { "RBOX10", 16 }, { "RBOX11", 16 }, { "RBOX12", 20 }, { "RBOX13", 16 }, { "RBOX14", 16 },
                { "RBOX15A", 16 }, { "RBOX15B", 16 }, { "RBOX16_1", 16 }, { "RBOX17_1A", 2 },
                { "RBOX17_1B", 20 }, { "RBOX18_1", 16 }
            }) },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, { u"FEDTX_WH"_s },
            { u"RENTS"_s, u"ROYALTY"_s, u"OTHER_INC"_s, u"FISH_BOAT"_s, u"MED_PMTS"_s, u"NONEE_COM"_s,
                u"SUB_PMTS"_s, u"CROP_INS"_s, u"PARACHUTE"_s, u"ATTORNEYPAID"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099MISC"_s, .sortedLeftExtent = 400 },
    };
}

} // namespace vexa::forms::catalog
