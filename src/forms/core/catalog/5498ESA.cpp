#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

std::vector<Box> boxes5498ESA()
{
    return {
        voidMark(),
        correctedMark(),
        accountNumber(),
        amountBox(u"ESA_CONTRI", u"txtContribution", u"1", u"Coverdell ESA contributions",
            CountsForAmount | InFinishedTest | InPrintTotals, gridCell(0, 0)),
        amountBox(u"ROLLOVER", u"txtRollover", u"2", u"Rollover contributions",
            CountsForAmount | InPrintTotals, gridCell(0, 1)),
    };
}

} // namespace

FormDescriptor form5498ESA()
{
    return {
        .key = u"5498ESA"_s,
        .shownName = u"5498-ESA"_s,
        .menuControl = u"mnu5498ESA"_s,
        .windowName = u"frm5498ESA"_s,
        .screenTakesListHeight = true,
        .onePerRecipient = true,
        .paperTitle = u"Coverdell ESA Contributions"_s,
        .paperOmb = u"OMB No. 1545-1815"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 25,
            .importPlace = 24,
            .personListPlace = 23,
            .reportsSortByName = true,
            .instructions = { .option = u"opt5498ESA"_s, .caption = u"5498-ESA"_s, .file = u"i5498e.pdf"_s, .place = 19 },
            .printSheet = u"5498esa.pdf"_s,
            .printOption = { .option = u"opt5498ESA"_s, .caption = u"5498 ESA"_s, .group = FormListing::PrintOption::Group::Other, .place = 28, .ssnQuestion = true },
            .box1096 = { .control = u"txt5498ESA"_s, .caption = u" 5498    ESA   72  "_s, .place = 27, .listsSsnOnly = true },
        },
        .table = u"5498ESA"_s,
        .switchColumn = u"5498ESA"_s,
        .printTable = u"Print5498ESA"_s,
        .printSuffix = u"5498ESA"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y135498ESA"_s,
        .stagingSheet = u"y135498ESA"_s,
        .controlIdTaxForm = u"5498ESA"_s,
        .alignmentName = u"5498ESA"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .boxes = boxes5498ESA(),
        .finishedTest = { .rule = FinishedTest::AboveZero, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter an amount in Box 1 and/or 2."_s },
        .nameAndTin = bothNamesOnNewForms(),
        .captions
        = { .payerBlock = u"TRUSTEE'S/ISSUER'S name, street address, city or town, province or state, "
                          "country, and ZIP or foreign postal code"_s,
            .payerId = u"ISSUER'S federal ID no."_s,
            .recipientId = u"BENEFICIARY'S ID number"_s,
            .recipientName = u"BENEFICIARY'S name"_s,
            .showsName2 = false },
        .appendGroup = { "5498ESA", "5498ESA", "y135498ESA", true,
            {
                { "FIRSTNAME", 50, true, T, "Beneficiary's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "TIN", 20, false, TIN, "Beneficiary's social security number, ###-##-####" },
                { "ADDR_LN1", 40, true, T, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State abbreviation" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Province of a foreign address" },
                { "POSTALCODE", 15, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code" },
                { "PHONE", 15, false, T, "Telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 15, false, A, "Box 1, Coverdell ESA contributions" },
                { "BOX2", 15, false, A, "Box 2, rollover contributions" },
            } },
        .appendFormColumns = { { "BOX1", "ESA_CONTRI" }, { "BOX2", "ROLLOVER" } },
        .appendRules = ssnOnlyImport(u"Beneficiary"_s),
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, { u"ESA_CONTRI"_s, u"ROLLOVER"_s } },
        .listGroup = { .group = ListSpec::Group::Short,
            .plainShort = true,
            .leftSeparator = u" :  "_s,
            .rightSeparator = u" :  "_s,
            .accountForm = u"5498ESA"_s },
    };
}

} // namespace vexa::forms::catalog
