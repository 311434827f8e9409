#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

FormDescriptor form1098()
{
    return {
        .key = u"1098"_s,
        .shownName = u"1098"_s,
        .menuControl = u"mnu1098"_s,
        .separatorBefore = true,
        .windowName = u"frm1098"_s,
        .screenTakesListHeight = true,
        .exportable = true,
        .questionName = u"1098"_s,
        .questionTitle = u"1098"_s,
        .roleNoun = u"payer"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 19,
            .importPlace = 2,
            .personListPlace = 2,
            .instructions = { .option = u"opt1098"_s, .caption = u"1098"_s, .file = u"i1098.pdf"_s, .place = 1 },
            .printSheet = u"1098.pdf"_s,
            .printOption = { .option = u"opt98"_s, .caption = u"1098"_s, .group = FormListing::PrintOption::Group::Other, .place = 22, .ssnQuestion = true },
            .efileCaption = u"1098"_s,
            .box1096 = { .control = u"txt1098"_s, .caption = u"1098 81"_s, .place = 3 },
        },
        .exportSources = { .columns = exportSources(
                usualExportParty(),
                exportBoxes({ { u"RBOX1", u"INTEREST" }, { u"RBOX2", u"POINTPAID" }, { u"RBOX3", u"OVERPAID" }, { u"RBOX4", u"INSURANCE" } })) },
        .table = u"1098"_s,
        .switchColumn = u"1098"_s,
        .printTable = u"Print98"_s,
        .printSuffix = u"98"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131098"_s,
        .stagingSheet = u"y131098"_s,
        .exportTable = u"Export_1098"_s,
        .controlIdTaxForm = u"1098"_s,
        .alignmentName = u"1098"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .appendGroup = { "1098", "1098", "y131098", true,
            {
                { "FIRSTNAME", 50, true, T, "Borrower's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN, "Borrower's TIN" },
                { "ADDR_LN1", 40, true, T, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Foreign province or state" },
                { "POSTALCODE", 10, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code" },
                { "PHONE", 15, false, T, "Telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 15, false, A, "Box 1, mortgage interest received, amount" },
                { "BOX2", 15, false, A, "Box 2, points paid on purchase of principal residence, amount" },
                { "BOX3", 15, false, A, "Box 3, refund of overpaid interest, amount" },
                { "BOX4", 15, false, A, "Box 4, mortgage insurance premiums, amount" },
                { "BOX5_1", 40, true, T, "Box 5, first text line" },
                { "BOX5_2", 40, true, T, "Box 5, second text line" },
            } },
        .exportGroup = { "1098", "1098",
            exportColumns({ { "RBOX1", 16 }, { "RBOX2", 16 }, { "RBOX3", 16 }, { "RBOX4", 16 } }) },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, { u"INTEREST"_s, u"POINTPAID"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1098"_s, .sortedLeftExtent = 400 },
        .restoredColumns = { u"DESC1"_s, u"DESC2"_s },
    };
}

} // namespace vexa::forms::catalog
