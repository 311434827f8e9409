#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

constexpr unsigned R = CountsForAmount;
constexpr unsigned F = InFinishedTest;
constexpr unsigned P = InPrintTotals;

// Three columns of boxes right of the participant, seven rows.
BoxLayout cell(int column, int row, int width = 2100)
{
    return { 5400 + column * 2400, 975 + row * 840, width, 285 };
}

Box markBeside(const char16_t* column, const char16_t* control, const char16_t* label,
    const char16_t* caption, BoxLayout at, int captionWidth)
{
    Box b = formBox(column, control, label, caption, BoxKind::Mark, 1, at);
    b.captionAt = { at.left + 345, at.top - 135, captionWidth, 555 };
    return b;
}

std::vector<Box> boxes5498()
{
    Box year
        = captionAbove(formBox(u"TXT13B", u"txt13b", u"13b", u"Year", BoxKind::Year, 4, cell(1, 5, 900)));
    year.fault = u"Invalid year. Please select correct year."_s;
    const int marks = cell(1, 3).top;
    return {
        voidMark(),
        correctedMark(),
        accountNumber(),
        captionAbove(amountBox(u"IRA_CONTRI", u"txtIRA", u"1",
                         u"IRA contributions (other than amount in boxes 2-4, 8-10, 13a, and 14a)", R | F | P,
                         cell(0, 0)),
            4590),
        amountBox(u"ROLLOVER", u"txtRollover", u"2", u"Rollover contributions", R | F | P, cell(2, 0)),
        amountBox(u"ROTHAMT", u"txtRoth", u"3", u"Roth IRA conversion amount", R | F | P, cell(0, 1)),
        amountBox(
            u"RE_CONTRIB", u"txtRe_Contrib", u"4", u"Recharacterized contributions", R | F | P, cell(1, 1)),
        amountBox(u"MARKET", u"txtMarket", u"5", u"Fair market value of account", R | F | P, cell(2, 1)),
        amountBox(u"INSURANCE", u"txtInsurance", u"6", u"Life insurance cost included in box 1", R | F | P,
            cell(0, 2)),
        amountBox(u"SEP_CONTRI", u"txtSEP", u"8", u"SEP contributions", R | F | P, cell(1, 2)),
        amountBox(u"SIMPLE_CONTRI", u"txtSIMPLE", u"9", u"SIMPLE contributions", R | F | P, cell(2, 2)),
        amountBox(u"ROTH_CONTRI", u"txtRothIRA", u"10", u"Roth IRA contributions", R | F | P, cell(0, 3)),
        markBeside(u"IRA", u"chkIRA", u"7", u"IRA", { 7800, marks, 285, 285 }, 750),
        markBeside(u"SEP", u"chkSEP", u"", u"SEP", { 8900, marks, 285, 285 }, 750),
        markBeside(u"SIMPLE", u"chkSIMPLE", u"", u"SIMPLE", { 10000, marks, 285, 285 }, 750),
        markBeside(u"ROTH", u"chkRoth", u"", u"Roth IRA", { 11100, marks, 285, 285 }, 900),
        formBox(u"ROTHCONV", u"chkRothConv", u"", u"", BoxKind::Hidden, 1, {}),
        markBeside(u"RMD", u"txtRMD", u"11", u"Check if RMD for 2014", cell(0, 4, 285), 1900),
        captionAbove(
            formBox(u"RMDDATE", u"txtDate", u"12a", u"RMD date", BoxKind::Date, 10, cell(1, 4, 1500))),
        amountBox(u"RMDAMOUNT", u"txtRMDamount", u"12b", u"RMD amount", R | P, cell(2, 4)),
        amountBox(u"TXT13A", u"txt13a", u"13a", u"Postponed contributions", R | P, cell(0, 5)),
        year,
        captionAbove(formBox(u"TXT13C", u"txt13c", u"13c", u"Code", BoxKind::UpperText, 3, cell(2, 5, 900))),
        amountBox(u"TXT14A", u"txt14a", u"14a", u"Repayments", R | P, cell(0, 6)),
        captionAbove(formBox(u"TXT14B", u"txt14b", u"14b", u"Code", BoxKind::UpperText, 3, cell(1, 6, 900))),
    };
}

} // namespace

FormDescriptor form5498()
{
    return {
        .key = u"5498"_s,
        .shownName = u"5498"_s,
        .menuControl = u"mnu5498"_s,
        .separatorBefore = true,
        .windowName = u"frm5498"_s,
        .paperTitle = u"IRA Contribution Information "_s,
        .paperOmb = u"OMB No. 1545-0747"_s,
        .questionName = u"5498"_s,
        .questionTitle = u"5498"_s,
        .roleNoun = u"participant"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 24,
            .importPlace = 23,
            .personListPlace = 22,
            .instructions = { .option = u"opt5498"_s, .caption = u"5498"_s, .file = u"i1099r.pdf"_s, .place = 18 },
            .printSheet = u"5498.pdf"_s,
            .printOption = { .option = u"opt5498"_s, .caption = u"5498"_s, .group = FormListing::PrintOption::Group::Other, .place = 27, .ssnQuestion = true, .layout = FormListing::PrintOption::LayoutStart::TwoUpEnabled, .twoUpSheet = true, .hidesSecondForm = true },
            .box1096 = { .control = u"txt5498"_s, .caption = u"5498 28"_s, .place = 26 },
        },
        .table = u"5498"_s,
        .switchColumn = u"5498"_s,
        .printTable = u"Print5498"_s,
        .printSuffix = u"5498"_s,
        .print = { .fillers = PrintGroup::Fillers::TwoUp },
        .stagingTable = u"y135498"_s,
        .stagingSheet = u"y135498"_s,
        .controlIdTaxForm = u"5498"_s,
        .alignmentName = u"5498"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .boxes = boxes5498(),
        .multiplicity = { .chooserAmountColumn = u"MARKET"_s,
            .chooserPadding = 5,
            .countLabel = u" This recipient has:  "_s },
        .finishedTest = { .rule = FinishedTest::NotEmptyNorZero, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter at least one amount."_s },
        .nameAndTin = payeeNameRequired(),
        // Box 12a is the date the RMD for the year after the tax year is due by: up to April 1 of the
        // year after that.
        .dates = { { .column = u"RMDDATE"_s,
            .message = u"Please enter a valid date in Box 12a - XX/XX/XXXX."_s,
            .yearsAhead = 2,
            .yearMessage = futureYearMessage(),
            .storedAsDate = true } },
        .captions
        = { .payerBlock = u"TRUSTEE'S or ISSUER'S name, street address, city or town, province or state, "
                          "country, and ZIP or foreign postal code"_s,
            .payerId = u"TRUSTEE'S or ISSUER'S Federal identification no."_s,
            .recipientId = u"PARTICIPIANT'S social security number"_s,
            .recipientName = u"PARTICIPIANT'S name"_s },
        .appendGroup = { "5498", "5498", "y135498", true,
            {
                { "FIRSTNAME", 50, true, T, "Participant's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN, "Participant's TIN" },
                { "ADDR_LN1", 40, true, T, "First address line" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Province (foreign address)" },
                { "POSTALCODE", 15, false, T, "Postal code (foreign address)" },
                { "COUNTRYCODE", 2, false, T, "Country code (foreign address)" },
                { "PHONE", 15, false, T, "Telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 15, false, A, "Box 1 amount" },
                { "BOX2", 15, false, A, "Box 2 amount" },
                { "BOX3", 15, false, A, "Box 3 amount" },
                { "BOX4", 15, false, A, "Box 4 amount" },
                { "BOX5", 15, false, A, "Box 5 amount" },
                { "BOX6", 15, false, A, "Box 6 amount" },
                { "BOX7_IRA", 1, false, M, "Box 7 mark IRA" },
                { "BOX7_SEP", 1, false, M, "Box 7 mark SEP" },
                { "BOX7_SIMPLE", 1, false, M, "Box 7 mark SIMPLE" },
                { "BOX7_ROTH_IRA", 1, false, M, "Box 7 mark Roth IRA" },
                { "BOX8", 15, false, A, "Box 8 amount" },
                { "BOX9", 15, false, A, "Box 9 amount" },
                { "BOX10", 15, false, A, "Box 10 amount" },
                { "BOX11", 1, false, M, "Box 11 mark" },
                { "BOX12A", 10, false, T, "Box 12a date" },
                { "BOX12B", 15, false, A, "Box 12b amount" },
                { "BOX13A", 15, false, A, "Box 13a amount" },
                { "BOX13B", 4, false, T, "Box 13b year" },
                { "BOX13C", 8, false, T, "Box 13c code" },
                { "BOX14A", 15, false, A, "Box 14a amount" },
                { "BOX14B", 3, false, T, "Box 14b code" },
            } },
        .appendFormColumns = { { "BOX1", "IRA_CONTRI" }, { "BOX2", "ROLLOVER" }, { "BOX3", "ROTHAMT" },
            { "BOX4", "RE_CONTRIB" }, { "BOX5", "MARKET" }, { "BOX6", "INSURANCE" }, { "BOX7_IRA", "IRA" },
            { "BOX7_SEP", "SEP" }, { "BOX7_SIMPLE", "SIMPLE" }, { "BOX7_ROTH_IRA", "ROTH" },
            { "BOX8", "SEP_CONTRI" }, { "BOX9", "SIMPLE_CONTRI" }, { "BOX10", "ROTH_CONTRI" },
            { "BOX11", "RMD" }, { "BOX12A", "RMDDATE" }, { "BOX12B", "RMDAMOUNT" }, { "BOX13A", "TXT13A" },
            { "BOX13B", "TXT13B" }, { "BOX13C", "TXT13C" }, { "BOX14A", "TXT14A" }, { "BOX14B", "TXT14B" } },
        .appendRules = { .checks = { { .column = "BOX12A",
                             .kind = StagedCheck::Date,
                             .wrong = u"Incorrect Date"_s,
                             .yearsAhead = 2 } } },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {},
            { u"IRA_CONTRI"_s, u"ROLLOVER"_s, u"ROTHAMT"_s, u"RE_CONTRIB"_s, u"MARKET"_s, u"SEP_CONTRI"_s,
                u"SIMPLE_CONTRI"_s, u"ROTH_CONTRI"_s, u"RMDAMOUNT"_s, u"TXT13A"_s, u"TXT14A"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"5498"_s, .sortedLeftExtent = 400 },
    };
}

} // namespace vexa::forms::catalog
