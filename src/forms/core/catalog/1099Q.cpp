#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

FormDescriptor form1099Q()
{
    return {
        .key = u"1099Q"_s,
        .shownName = u"1099-Q"_s,
        .menuControl = u"mnu1099Q"_s,
        .windowName = u"frm1099Q"_s,
        .screenTakesListHeight = true,
        .onePerRecipient = true,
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
                { "POSTALCODE", 10, false, T, "Foreign postal code" },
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
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, { u"DISTRIBUTION"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099Q"_s, .sortedLeftExtent = 400 },
    };
}

} // namespace vexa::forms::catalog
