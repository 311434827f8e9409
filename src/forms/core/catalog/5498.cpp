#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

FormDescriptor form5498()
{
    return {
        .key = u"5498"_s,
        .shownName = u"5498"_s,
        .menuControl = u"mnu5498"_s,
        .separatorBefore = true,
        .windowName = u"frm5498"_s,
        .clearOperation = u"Clear5498"_s,
        .shortClearKey = u"54"_s,
        .questionName = u"5498"_s,
        .questionTitle = u"5498"_s,
        .roleNoun = u"participant"_s,
        .table = u"5498"_s,
        .switchColumn = u"5498"_s,
        .printTable = u"Print5498"_s,
        .printSuffix = u"5498"_s,
        .stagingTable = u"y135498"_s,
        .stagingSheet = u"y135498"_s,
        .controlIdTaxForm = u"5498"_s,
        .alignmentName = u"5498"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .appendGroup = { "5498", "5498", "y135498", true,
            {
                { "FIRSTNAME", 50, true, T, "Participant's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, T, "Participant's TIN" },
                { "ADDR_LN1", 40, true, T, "First address line" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Province (foreign address)" },
                { "POSTALCODE", 10, false, T, "Postal code (foreign address)" },
                { "COUNTRYCODE", 2, false, T, "Country code (foreign address)" },
                { "PHONE", 15, false, T, "Telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 15, false, A, "Box 1 amount" },
                { "BOX2", 15, false, A, "Box 2 amount" },
                { "BOX3", 15, false, A, "Box 3 amount" },
                { "BOX4", 15, false, A, "Box 4 amount" },
                { "BOX5", 15, false, A, "Box 5 amount" },
                { "BOX6", 15, false, A, "Box 6 amount" },
                { "BOX7_IRA", 1, false, M, "Box 7 mark IRA" },
                { "BOX7_SEP", 1, false, M, "Box 7 mark SEP" },
                { "BOX7_SIMPLE", 1, false, M, "Box 7 mark SIMPLE" },
                { "BOX7_ROTH_IRA", 1, false, M, "Box 7 mark Roth IRA" },
                { "BOX8", 15, false, A, "Box 8 amount" },
                { "BOX9", 15, false, A, "Box 9 amount" },
                { "BOX10", 15, false, A, "Box 10 amount" },
                { "BOX11", 1, false, M, "Box 11 mark" },
                { "BOX12A", 10, false, T, "Box 12a date" },
                { "BOX12B", 15, false, A, "Box 12b amount" },
                { "BOX13A", 15, false, A, "Box 13a amount" },
                { "BOX13B", 4, false, T, "Box 13b year" },
                { "BOX13C", 8, false, T, "Box 13c code" },
                { "BOX14A", 15, false, A, "Box 14a amount" },
                { "BOX14B", 2, false, T, "Box 14b code" },
            } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"5498"_s, .sortedLeftExtent = 400 },
    };
}

} // namespace vexa::forms::catalog
