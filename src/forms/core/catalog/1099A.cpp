#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

FormDescriptor form1099A()
{
    return {
        .key = u"1099A"_s,
        .shownName = u"1099-A"_s,
        .menuControl = u"mnu1099A"_s,
        .windowName = u"frm1099A"_s,
        .screenTakesListHeight = true,
        .questionName = u"1099A"_s,
        .questionTitle = u"1099-A"_s,
        .roleNoun = u"borrower"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 3,
            .importPlace = 5,
            .personListPlace = 6,
            .instructions = { .option = u"opt1099AC"_s, .caption = u"1099-A and 1099-C"_s, .file = u"i1099ac.pdf"_s, .place = 3 },
            .printSheet = u"1099a.pdf"_s,
            .printOption = { .option = u"opt99A"_s, .caption = u"1099 A"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 5, .ssnQuestion = true },
            .box1096 = { .control = u"txt1099A"_s, .caption = u"1099-A 80"_s, .place = 7 },
        },
        .table = u"1099A"_s,
        .switchColumn = u"1099A"_s,
        .printTable = u"Print99A"_s,
        .printSuffix = u"99A"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131099A"_s,
        .stagingSheet = u"y131099A"_s,
        .controlIdTaxForm = u"1099A"_s,
        .alignmentName = u"1099A"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .appendGroup = { "1099A", "1099A", "y131099A", true,
            {
                { "FIRSTNAME", 50, true, T, "Borrower's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN,
                    "Borrower's identification number, an SSN as ###-##-#### or an EIN as ##-#######" },
                { "ADDR_LN1", 40, true, T, "Street address, first line" },
                { "ADDR_LN2", 40, true, T, "Street address, second line" },
                { "CITY", 40, true, T, "City or town" },
                { "STATE", 2, false, T, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Province of a foreign address" },
                { "POSTALCODE", 10, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code" },
                { "PHONE", 15, false, T, "Telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 10, false, T, "Box 1, date of lender's acquisition or knowledge of abandonment" },
                { "BOX2", 15, false, A, "Box 2, balance of principal outstanding" },
                { "BOX4", 15, false, A, "Box 4, fair market value of property" },
                { "BOX5_YES", 1, false, M,
                    "Box 5, any text when the borrower was personally liable for repayment of the debt" },
                { "BOX6_1", 40, true, T, "Box 6, description of property, first line" },
                { "BOX6_2", 40, true, T, "Box 6, second line" },
                { "BOX6_3", 40, true, T, "Box 6, third line" },
            } },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, {} },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099A"_s, .sortedLeftExtent = 400 },
        .restoredColumns = { u"DESC1"_s, u"DESC2"_s, u"DESC3"_s },
    };
}

} // namespace vexa::forms::catalog
