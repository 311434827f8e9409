/*
 * Describes the 1098-E to the catalog: a single amount, the student loan interest, and one check
 * mark, with the names, captions and checks that go with them. The box list is built by its own
 * function and handed to the descriptor, where the import map ties the sheet's BOX1 and BOX2 to
 * the same column names. No export source, table or layout is given, unlike on the 1098.
 */
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

std::vector<Box> boxes1098E()
{
    // The mark is built ahead of the list because its caption gets a place of its own, set after
    // formBox has returned.
    Box fee = formBox(u"FEE", u"txtFee", u"2",
        u"If checked, box 1 does not include loan origination fees and/or capitalized interest for loans "
        "made before September 1, 2004",
        BoxKind::Mark, 1, gridCell(0, 1, 285));
    // The caption starts 345 right of the cell's left edge, past the 285 given for the mark, which
    // leaves 60 between them. It begins 270 above the cell's top and is 825 high, so it ends 555
    // below that top.
    fee.captionAt = { gridCell(0, 1).left + 345, gridCell(0, 1).top - 270, 6250, 825 };
    // INTEREST is the form's one amount, so it carries all three flags, and the amount rule's
    // message names Box 1 alone. FEE carries none of them: a mark in box 2 does not stand in for a
    // missing amount.
    return {
        voidMark(),
        correctedMark(),
        accountNumber(),
        amountBox(u"INTEREST", u"txtInterest", u"1", u"Student loan interest received by lender",
            CountsForAmount | InFinishedTest | InPrintTotals, gridCell(0, 0)),
        fee,
    };
}

} // namespace

FormDescriptor form1098E()
{
    // Name 2 is left out on both sides: the captions hide the borrower's and the sheet has no
    // NAME2 column. The instructions entry repeats the 1098-T's in full, as the two types share
    // one option and one booklet, so a change belongs in both.
    return {
        .key = u"1098E"_s,
        .shownName = u"1098-E"_s,
        .menuControl = u"mnu1098E"_s,
        .windowName = u"frm1098E"_s,
        .screenTakesListHeight = true,
        .paperTitle = u"Student Loan Interest Statement"_s,
        .paperOmb = u"OMB No. 1545-1576"_s,
        .questionName = u"1098E"_s,
        .questionTitle = u"1098-E"_s,
        .roleNoun = u"borrower"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 20,
            .importPlace = 3,
            .personListPlace = 3,
            .reportsSortByName = true,
            .instructions = { .option = u"opt1098ET"_s, .caption = u"1098-E and 1098-T"_s, .file = u"i1098et.pdf"_s, .place = 2 },
            .printSheet = u"1098E.pdf"_s,
            .printOption = { .option = u"opt98E"_s, .caption = u"1098 E"_s, .group = FormListing::PrintOption::Group::Other, .place = 23, .ssnQuestion = true },
            .box1096 = { .control = u"txt1098E"_s, .caption = u"1098-E 84"_s, .place = 5, .filerNoun = u"school"_s, .listsSsnOnly = true, .takesPhone = true },
        },
        .table = u"1098E"_s,
        .switchColumn = u"1098E"_s,
        .printTable = u"Print98E"_s,
        .printSuffix = u"98E"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131098E"_s,
        .stagingSheet = u"y131098E"_s,
        .controlIdTaxForm = u"1098E"_s,
        .alignmentName = u"1098E"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .boxes = boxes1098E(),
        .multiplicity = { .chooserAmountColumn = u"INTEREST"_s,
            .chooserPadding = 5,
            .countLabel = u" This student has:  "_s },
        .finishedTest = { .rule = FinishedTest::AboveZero, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter an amount in Box 1."_s, .voidExcusesOnNew = false },
        .nameAndTin =
            [] {
                // The lambda runs on the spot: it takes the name rules worded for a borrower, adds
                // the warning and hands over a finished value, so the descriptor can still be
                // written as one initializer. The import does not rely on this warning;
                // appendRules names its own TIN rule, SsnLength.
                NameAndTinRules rules = firstAndLastNames(u"borrower"_s);
                rules.tinLeaveWarning = u"This student's ID should be in SSN format."_s;
                return rules;
            }(),
        .captions
        = { .payerBlock = u"RECIPIENT'S/LENDER'S name, street address, city or town, province or state, "
                          "country, ZIP or foreign postal code, and telephone number"_s,
            .payerId = u"RECIPIENT'S federal ID no."_s,
            .recipientId = u"BORROWER'S social security no."_s,
            .recipientName = u"BORROWER'S name"_s,
            .showsName2 = false,
            .payerName2Hint = u"Name 2"_s },
        .appendGroup = { "1098E", "1098E", "y131098E", true,
            {
                { "FIRSTNAME", 50, true, T, "Borrower's first name" },
                { "MIDNAME", 1, false, T, "Borrower's middle initial" },
                { "LASTNAME", 50, true, T, "Borrower's last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "TIN", 20, false, TIN, "Borrower's taxpayer identification number" },
                { "ADDR_LN1", 40, true, T, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PHONE", 15, false, T, "Borrower's telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 15, false, A, "Box 1, student loan interest received by the lender (an amount)" },
                { "BOX2", 1, false, M,
                    "Box 2 mark: box 1 does not include loan origination fees or capitalized interest" },
            } },
        .appendFormColumns = { { "BOX1", "INTEREST" }, { "BOX2", "FEE" } },
        .appendRules = { .tin = { .rule = ImportTinRule::SsnLength } },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, { u"INTEREST"_s } },
        .listGroup = { .group = ListSpec::Group::Short,
            .plainShort = true,
            .leftSeparator = u" :  "_s,
            .rightSeparator = u" :  "_s,
            .accountForm = u"1098E"_s },
    };
}

} // namespace vexa::forms::catalog
