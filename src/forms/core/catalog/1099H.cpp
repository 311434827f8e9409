#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

FormDescriptor form1099H()
{
    return {
        .key = u"1099H"_s,
        .shownName = u"1099-H"_s,
        .menuControl = u"mnu1099H"_s,
        .windowName = u"frm1099H"_s,
        .screenTakesListHeight = true,
        .questionName = u"1099H"_s,
        .questionTitle = u"1099-H"_s,
        .roleNoun = u"recipient"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 9,
            .importPlace = 11,
            .personListPlace = 12,
            .instructions = { .option = u"opt1099H"_s, .caption = u"1099-H"_s, .file = u"i1099h.pdf"_s, .place = 8 },
            .printSheet = u"1099h.pdf"_s,
            .printOption = { .option = u"opt99H"_s, .caption = u"1099 H"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 11 },
            .box1096 = { .control = u"txt1099H"_s, .caption = u"1099-H 71"_s, .place = 13 },
        },
        .table = u"1099H"_s,
        .switchColumn = u"1099H"_s,
        .printTable = u"Print99H"_s,
        .printSuffix = u"99H"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131099H"_s,
        .stagingSheet = u"y131099H"_s,
        .controlIdTaxForm = u"1099H"_s,
        .alignmentName = u"1099H"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .appendGroup = { "1099H", "1099H", "y131099H", true,
            {
                { "FIRSTNAME", 50, true, T, "Recipient first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN, "Recipient's TIN" },
                { "ADDR_LN1", 40, true, T, "Street address, first line" },
                { "ADDR_LN2", 40, true, T, "Street address, second line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Province of a foreign address" },
                { "POSTALCODE", 10, false, T, "Postal code of a foreign address" },
                { "COUNTRYCODE", 2, false, T, "Country code of a foreign address" },
                { "PHONE", 15, false, T, "Recipient telephone" },
                { "ACCOUNT_NO", 20, false, T, "Account number of the form" },
                { "BOX1", 15, false, A, "Box 1, amount of HCTC advance payments" },
                { "BOX2", 15, false, T, "Box 2, number of months HCTC payments received" },
                { "BOX3", 15, false, A, "Box 3, amount for January" },
                { "BOX4", 15, false, A, "Box 4, amount for February" },
                { "BOX5", 15, false, A, "Box 5, amount for March" },
                { "BOX6", 15, false, A, "Box 6, amount for April" },
                { "BOX7", 15, false, A, "Box 7, amount for May" },
                { "BOX8", 15, false, A, "Box 8, amount for June" },
                { "BOX9", 15, false, A, "Box 9, amount for July" },
                { "BOX10", 15, false, A, "Box 10, amount for August" },
                { "BOX11", 15, false, A, "Box 11, amount for September" },
                { "BOX12", 15, false, A, "Box 12, amount for October" },
                { "BOX13", 15, false, A, "Box 13, amount for November" },
                { "BOX14", 15, false, A, "Box 14, amount for December" },
                { "DESC1", 30, true, T, "Notes line" },
            } },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, { u"BOX1"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099H"_s, .sortedLeftExtent = 400 },
        .restoredColumns = { u"DESC1"_s },
    };
}

} // namespace vexa::forms::catalog
