#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

FormDescriptor form1099MSA()
{
    return {
        .key = u"1099MSA"_s,
        .shownName = u"1099-SA"_s,
        .menuControl = u"mnu1099MSA"_s,
        .windowName = u"frm1099MSA"_s,
        .screenTakesListHeight = true,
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
        .nameAndTin = firstAndLastNames(),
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
                { "POSTALCODE", 10, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code" },
                { "PHONE", 15, false, T, "Recipient's telephone" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 15, false, A, "Box 1, gross distribution (amount)" },
                { "BOX2", 15, false, A, "Box 2, earnings on excess contributions (amount)" },
                { "BOX3", 2, false, T, "Box 3, distribution code" },
                { "BOX4", 15, false, T, "Box 4, fair market value on the date of death (amount)" },
                { "BOX5_1", 1, false, M, "Box 5, HSA mark" },
                { "BOX5_2", 1, false, M, "Box 5, Archer MSA mark" },
                { "BOX5_3", 1, false, M, "Box 5, MA MSA mark" },
            } },
        .appendRules = { .errorFileType = u"1099SA"_s },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, { u"DISTRIBUTION"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099MSA"_s, .sortedLeftExtent = 400 },
    };
}

} // namespace vexa::forms::catalog
