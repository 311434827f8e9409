#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

constexpr unsigned R = CountsForAmount;
constexpr unsigned F = InFinishedTest;
constexpr unsigned P = InPrintTotals;

// A mark of one of the two pairs of which only one may be set, its caption beside it.
Box pairMark(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    const char16_t* group, BoxLayout at)
{
    Box b
        = formBox(column, control, label, caption, BoxKind::ExclusiveMark, 1, { at.left, at.top, 285, 285 });
    b.captionAt = { at.left + 345, at.top, 1800, 285 };
    b.group = QString::fromUtf16(group);
    return b;
}

std::vector<Box> boxes1099LTC()
{
    const int marks3 = gridCell(0, 1).top;
    const int marks5 = gridCell(0, 2).top;
    Box contract = formBox(u"CONTRACT", u"txtContract", u"4", u"Qualified contract (optional)", BoxKind::Mark,
        1, { 9000, marks3, 285, 285 });
    contract.captionAt = { 9345, marks3, 3300, 285 };
    return {
        voidMark(),
        correctedMark(),
        formBox(u"ACCT_NO", u"txtAcct", u"", u"Account no. (see instructions)", BoxKind::Text, 20,
            { 120, 5460, 3000, 285 }),
        amountBox(u"GROSS_LTC", u"txtLTCBenefit", u"1", u"Gross long-term care benefits paid", R | F | P,
            gridCell(0, 0)),
        amountBox(
            u"DEATHPAID", u"txtDeath", u"2", u"Accelerated death benefits paid", R | F | P, gridCell(1, 0)),
        pairMark(u"PERDIEM", u"txtDiem", u"3", u"Per diem", u"3", { 5400, marks3 }),
        pairMark(u"REIMBURSED", u"txtReimbursed", u"", u"Reimbursed amount", u"3", { 7200, marks3 }),
        contract,
        pairMark(u"CHRONICALLY", u"txtChronical", u"5", u"Chronically ill", u"5", { 5400, marks5 }),
        pairMark(u"TERMINALLY", u"txtTerminal", u"", u"Terminally ill", u"5", { 7200, marks5 }),
        captionAbove(
            formBox(u"TXTDATE", u"txtDate", u"", u"Date certified", BoxKind::Date, 10, gridCell(1, 2, 1500))),
    };
}

} // namespace

FormDescriptor form1099LTC()
{
    return {
        .key = u"1099LTC"_s,
        .shownName = u"1099-LTC"_s,
        .menuControl = u"MNU1099LTC"_s,
        .windowName = u"frm1099LTC"_s,
        .screenTakesListHeight = true,
        .paperTitle = u"Long-Term Care and Accelerated Death Benefits "_s,
        .paperOmb = u"OMB No. 1545-1519"_s,
        .questionName = u"1099LTC"_s,
        .questionTitle = u"1099-LTC"_s,
        .roleNoun = u"policyholder"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 11,
            .importPlace = 13,
            .personListPlace = 14,
            .instructions = { .option = u"opt1099LTC"_s, .caption = u"1099-LTC"_s, .file = u"i1099ltc.pdf"_s, .place = 10 },
            .printSheet = u"1099ltc.pdf"_s,
            .printCopies = { .preprinted = { u"a"_s, u"b"_s, u"c"_s, u"d"_s }, .laser = { u"b"_s, u"c"_s, u"d"_s } },
            .printOption = { .option = u"opt99LTC"_s, .caption = u"1099 LTC"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 13, .copyD = FormListing::PrintOption::CopyD::On },
            .box1096 = { .control = u"txtLTC"_s, .caption = u"1099-LTC 93"_s, .place = 16 },
        },
        .table = u"1099LTC"_s,
        .switchColumn = u"1099LTC"_s,
        .printTable = u"Print99LTC"_s,
        .printSuffix = u"99LTC"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131099LTC"_s,
        .stagingSheet = u"y131099LTC"_s,
        .controlIdTaxForm = u"1099LTC"_s,
        .alignmentName = u"1099LTC"_s,
        .party = {
            .payerPrefix = u"PA_"_s,
            .payer = {
                .federalId = u"FEDERALID"_s,
                .phone = u"PA_Phone"_s,
                .name = u"PA_Name"_s,
                .name2 = u"PA_Name2"_s,
                .address1 = u"PA_AddrLn1"_s,
                .address2 = u"PA_AddrLn2"_s,
                .cityLine = u"PA_CSZ"_s,
            },
            .recipientPrefix = u"PO_"_s,
            .tinColumn = u"PO_SSN"_s,
            .firstName = u"PO_FNAME"_s,
            .lastName = u"PO_LNAME"_s,
            .middleName = u"PO_MNAME"_s,
            .suffix = u"PO_SUFFIX"_s,
            .name2 = u"PO_NAME2"_s,
            .address = { u"PO_ADDR"_s },
            .cityLine = u"PO_CSZ"_s,
            .account = u"ACCT_NO"_s,
            .finished = u"FINISHED"_s,
            .voidMark = u"VOID"_s,
            .printFullName = u"PO_FULLNAME"_s,
            .thirdParties = { { .role = u"insured"_s, .tin = u"INS_SSN"_s, .name = u"INS_NAME"_s,
                .name2 = u"INS_NAME2"_s, .address = u"INS_ADDR"_s, .city = u"INS_CITY"_s,
                .state = u"INS_STATE"_s, .zip = u"INS_ZIP"_s, .controlPrefix = u"txtINS_"_s,
                .tinCaption = u"INSURED'S social security no."_s, .nameCaption = u"INSURED'S name"_s,
                .at = { 5400, 3300, 7320, 0 } } },
        },
        .boxes = boxes1099LTC(),
        .multiplicity = { .chooserAmountColumn = u"GROSS_LTC"_s,
            .chooserPadding = 5,
            .countLabel = u" This policyholder has:  "_s },
        .finishedTest = { .rule = FinishedTest::AboveZero, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter an amount in Box 1 and 2."_s },
        .nameAndTin = payeeNameRequired(),
        .dates = { { .column = u"TXTDATE"_s,
            .message = u"Please enter a valid date."_s,
            .required = true,
            .voidExcuses = true,
            .requiredOnNew = true,
            .inFinishedTest = true,
            .yearMessage = futureYearMessage(),
            .leaveMessage = u"Please enter a valid date - XX/XX/XXXX."_s } },
        .captions = { .payerId = u"PAYER'S Federal I.D."_s,
            .recipientId = u"POLICYHOLDER'S identification no."_s,
            .recipientName = u"POLICYHOLDER'S  name"_s },
        .appendGroup = { "1099LTC", "1099LTC", "y131099LTC", true,
            {
                { "FIRSTNAME", 50, true, T, "Policyholder's first name" },
                { "MIDNAME", 1, false, T, "Policyholder's middle initial" },
                { "LASTNAME", 50, true, T, "Policyholder's last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN, "Policyholder's identification number (SSN or EIN)" },
                { "ADDR_LN1", 40, true, T, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City or town" },
                { "STATE", 2, false, T, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Province of a foreign address" },
                { "POSTALCODE", 15, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code" },
                { "PHONE", 15, false, T, "Telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 15, false, A, "Box 1, gross long-term care benefits paid" },
                { "BOX2", 15, false, A, "Box 2, accelerated death benefits paid" },
                { "BOX3_PERDIEM", 1, false, M, "Box 3 mark: per diem" },
                { "BOX3_REIMBURS", 1, false, M, "Box 3 mark: reimbursed amount" },
                { "BOX4", 1, false, M, "Box 4 mark: qualified contract" },
                { "BOX5_CHRONICALLY", 1, false, M, "Box 5 mark: chronically ill" },
                { "BOX5_TERMINALLY", 1, false, M, "Box 5 mark: terminally ill" },
                { "INSURED_NUM", 11, false, T, "Insured's social security number" },
                { "INSURED_NAME1", 50, true, T, "Insured's name" },
                { "INSURED_NAME2", 50, true, T, "Insured's second name line" },
                { "INSURED_ADDRESS", 40, true, T, "Insured's street address" },
                { "INSURED_CITY", 40, true, T, "Insured's city or town" },
                { "INSURED_STATE", 2, false, T, "Insured's state code" },
                { "INSURED_ZIP", 10, false, T, "Insured's ZIP code" },
                { "DATE_CERTIFIED", 10, false, T, "Box 5, date certified" },
            } },
        .appendFormColumns = { { "BOX1", "GROSS_LTC" }, { "BOX2", "DEATHPAID" }, { "BOX3_PERDIEM", "PERDIEM" },
            { "BOX3_REIMBURS", "REIMBURSED" }, { "BOX4", "CONTRACT" }, { "BOX5_CHRONICALLY", "CHRONICALLY" },
            { "BOX5_TERMINALLY", "TERMINALLY" }, { "INSURED_NUM", "INS_SSN" }, { "INSURED_NAME1", "INS_NAME" },
            { "INSURED_NAME2", "INS_NAME2" }, { "INSURED_ADDRESS", "INS_ADDR" }, { "INSURED_CITY", "INS_CITY" },
            { "INSURED_STATE", "INS_STATE" }, { "INSURED_ZIP", "INS_ZIP" }, { "DATE_CERTIFIED", "TXTDATE" } },
        // The screen takes a form without the insured's number; the import does not.
        .appendRules = { .checks = { { .column = "INSURED_NUM",
                                         .kind = StagedCheck::Required,
                                         .missing = u"No Insured SSN"_s,
                                         .wrong = u"Incorrect Insured SSN"_s,
                                         .length = 11 },
                             { .column = "DATE_CERTIFIED",
                                 .kind = StagedCheck::Date,
                                 .missing = u"No Date"_s,
                                 .wrong = u"Incorrect Date"_s } },
            .exclusiveMarks = { { "BOX3_PERDIEM", "BOX3_REIMBURS" }, { "BOX5_CHRONICALLY", "BOX5_TERMINALLY" } } },
        .group1096 = { u"PA_NAME"_s, u"PA_CSZ"_s, {}, { u"GROSS_LTC"_s, u"DEATHPAID"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099LTC"_s, .sortedLeftExtent = 400 },
    };
}

} // namespace vexa::forms::catalog
