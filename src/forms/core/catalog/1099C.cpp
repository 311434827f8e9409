#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

FormDescriptor form1099C()
{
    return {
        .key = u"1099C"_s,
        .shownName = u"1099-C"_s,
        .menuControl = u"mnu1099C"_s,
        .windowName = u"frm1099C"_s,
        .clearOperation = u"Clear1099C"_s,
        .shortClearKey = u"99C"_s,
        .screenTakesListHeight = true,
        .exportable = true,
        .questionName = u"1099C"_s,
        .questionTitle = u"1099-C"_s,
        .roleNoun = u"debtor"_s,
        .table = u"1099C"_s,
        .switchColumn = u"1099C"_s,
        .printTable = u"Print99C"_s,
        .printSuffix = u"99C"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y131099C"_s,
        .stagingSheet = u"y131099C"_s,
        .exportTable = u"Export_1099C"_s,
        .controlIdTaxForm = u"1099C"_s,
        .alignmentName = u"1099C"_s,
        .party = commonParty(u"C_"_s, u"D_"_s),
        .appendGroup = { "1099C", "1099C", "y131099C", true,
            {
                { "FIRSTNAME", 50, true, T, "Debtor's first name" },
                { "MIDNAME", 1, false, T, "Debtor's middle initial" },
                { "LASTNAME", 50, true, T, "Debtor's last name" },
                { "SUFFIX", 3, false, T, "Debtor's name suffix" },
                { "NAME2", 50, true, T, "Debtor's second name line" },
                { "TIN", 20, false, T, "Debtor's TIN (SSN or EIN)" },
                { "ADDR_LN1", 40, true, T, "Street address, first line" },
                { "ADDR_LN2", 40, true, T, "Street address, second line" },
                { "CITY", 40, true, T, "City or town" },
                { "STATE", 2, false, T, "State code (United States address)" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Province (foreign address)" },
                { "POSTALCODE", 10, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code (foreign address)" },
                { "PHONE", 15, false, T, "Debtor's telephone" },
                { "ACCOUNT_NO", 20, false, T, "Account number of the form" },
                { "BOX1", 10, false, T, "Box 1, date of identifiable event" },
                { "BOX2", 15, false, A, "Box 2, amount of debt discharged" },
                { "BOX3", 15, false, A, "Box 3, interest if included in box 2" },
                { "BOX4_1", 40, true, T, "Box 4, debt description, first line" },
                { "BOX4_2", 40, true, T, "Box 4, debt description, second line" },
                { "YESCHK", 1, false, M, "Box 5 mark: the debtor was personally liable for repayment" },
                { "BOX6", 1, false, T, "Box 6, identifiable event code" },
                { "BOX7", 15, false, A, "Box 7, fair market value of property" },
            } },
        .exportGroup = { "1099C", "1099-C",
            exportColumns({ { "RBOX1", 10 }, { "RBOX2", 16 }, { "RBOX3", 16 }, { "RBOX4", 40 },
                { "RBOX5", 5 }, { "RBOX6", 40 }, { "RBOX7", 16 } }) },
        .group1096 = { u"C_NAME"_s, u"C_CSZ"_s, {}, { u"DEBTAMT"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099C"_s, .sortedLeftExtent = 400 },
        .restoredColumns = { u"DESC1"_s, u"DESC2"_s },
    };
}

} // namespace vexa::forms::catalog
