#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

FormDescriptor form1098T()
{
    return {
        .key = u"1098T"_s,
        .shownName = u"1098-T"_s,
        .menuControl = u"mnu1098T"_s,
        .windowName = u"frm1098T"_s,
        .clearOperation = u"Clear1098T"_s,
        .shortClearKey = u"98T"_s,
        .screenTakesListHeight = true,
        .exportable = true,
        .onePerRecipient = true,
        .table = u"1098T"_s,
        .switchColumn = u"1098T"_s,
        .printTable = u"Print98T"_s,
        .printSuffix = u"98T"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131098T"_s,
        .stagingSheet = u"y131098T"_s,
        .exportTable = u"Export_1098T"_s,
        .controlIdTaxForm = u"1098T"_s,
        .alignmentName = u"1098T"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .appendGroup = { "1098T", "1098T", "y131098T", true,
            {
                { "FIRSTNAME", 50, true, T, "Student's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "TIN", 20, false, T, "Student's TIN" },
                { "ADDR_LN1", 40, true, T, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Foreign province or state" },
                { "POSTALCODE", 10, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code" },
                { "PHONE", 15, false, T, "Telephone number" },
                { "ServiceProvider", 15, true, T, "Service provider" },
                { "ACCOUNT_NO", 15, false, T, "Account number" },
                { "BOX1", 15, false, A, "Box 1, amount" },
                { "BOX2", 15, false, A, "Box 2, amount" },
                { "BOX3", 1, false, M, "Box 3, check mark" },
                { "BOX4", 15, false, A, "Box 4, amount" },
                { "BOX5", 15, false, A, "Box 5, amount" },
                { "BOX6", 15, false, A, "Box 6, amount" },
                { "BOX7", 1, false, M, "Box 7, check mark" },
                { "BOX8", 1, false, M, "Box 8, check mark" },
                { "BOX9", 1, false, M, "Box 9, check mark" },
                { "BOX10", 15, false, A, "Box 10, amount" },
            } },
        .exportGroup = { "1098T", "1098-T",
            exportColumns(
                { { "RBOX1", 16 }, { "RBOX2", 16 }, { "RBOX3", 5 }, { "RBOX4", 16 }, { "RBOX5", 16 },
                    { "RBOX6", 16 }, { "RBOX7", 5 }, { "RBOX8", 5 }, { "RBOX9", 5 }, { "RBOX10", 16 } }) },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, {} },
        .listGroup = { .group = ListSpec::Group::Short,
            .plainShort = true,
            .ssnOnly = true,
            .leftSeparator = u" :  "_s,
            .rightSeparator = u" :  "_s,
            .accountForm = u"1098T"_s },
        .restoredColumns = { u"ServiceProvider"_s },
    };
}

} // namespace vexa::forms::catalog
