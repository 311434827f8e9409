#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

FormDescriptor form1099CAP()
{
    return {
        .key = u"1099CAP"_s,
        .shownName = u"1099-CAP"_s,
        .menuControl = u"mnu1099CAP"_s,
        .windowName = u"frm1099CAP"_s,
        .screenTakesListHeight = true,
        .questionName = u"1099CAP"_s,
        .questionTitle = u"1099-CAP"_s,
        .roleNoun = u"shareholder"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 6,
            .importPlace = 8,
            .personListPlace = 9,
            .reportsSortByName = true,
            .instructions = { .option = u"opt1099CAP"_s, .caption = u"1099-CAP"_s, .file = u"i1099cap.pdf"_s, .place = 5 },
            .printSheet = u"1099cap.pdf"_s,
            .printOption = { .option = u"opt99CAP"_s, .caption = u"1099 CAP"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 8 },
            .box1096 = { .control = u"txt1099CAP"_s, .caption = u"   1099      CAP   73"_s, .place = 10, .listsSsnOnly = true },
        },
        .table = u"1099CAP"_s,
        .switchColumn = u"1099CAP"_s,
        .printTable = u"Print99CAP"_s,
        .printSuffix = u"99CAP"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131099CAP"_s,
        .stagingSheet = u"y131099CAP"_s,
        .controlIdTaxForm = u"1099CAP"_s,
        .alignmentName = u"1099CAP"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .appendGroup = { "1099CAP", "1099CAP", "y131099CAP", true,
            {
                { "FIRSTNAME", 50, true, T, "Shareholder's first name" },
                { "MIDNAME", 1, false, T, "Shareholder's middle initial" },
                { "LASTNAME", 50, true, T, "Shareholder's last name" },
                { "SUFFIX", 3, false, T, "Shareholder's name suffix" },
                { "TIN", 20, false, TIN, "Shareholder's TIN as typed, with its dashes" },
                { "ADDR_LN1", 40, true, T, "Street address, line 1" },
                { "ADDR_LN2", 40, true, T, "Street address, line 2" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Province or state of a foreign address" },
                { "POSTALCODE", 10, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code of a foreign address" },
                { "PHONE", 15, false, T, "Shareholder's telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number of the form" },
                { "BOX1", 10, false, T, "Box 1, date of sale or exchange" },
                { "BOX2", 15, false, A, "Box 2, aggregate amount received" },
                { "BOX3", 15, false, T, "Box 3, number of shares exchanged" },
                { "BOX4", 15, false, T, "Box 4, classes of stock exchanged" },
                { "BOX5_1", 40, true, T, "First description line" },
                { "BOX5_2", 40, true, T, "Second description line" },
            } },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, { u"BOX2"_s } },
        .listGroup = { .group = ListSpec::Group::Short,
            .rightSeparator = u" :  "_s,
            .rightShort = true,
            .accountForm = u"1099CAP"_s },
        .restoredColumns = { u"DESC1"_s, u"DESC2"_s },
    };
}

} // namespace vexa::forms::catalog
