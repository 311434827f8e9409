#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

FormDescriptor form1099DIV()
{
    return {
        .key = u"1099DIV"_s,
        .shownName = u"1099-DIV"_s,
        .menuControl = u"mnu1099DIV"_s,
        .windowName = u"frm1099DIV"_s,
        .clearOperation = u"Clear1099DIV"_s,
        .shortClearKey = u"99DIV"_s,
        .exportable = true,
        .questionName = u"1099DIV"_s,
        .questionTitle = u"1099-DIV"_s,
        .roleNoun = u"recipient"_s,
        .table = u"1099DIV"_s,
        .switchColumn = u"1099DIV"_s,
        .printTable = u"Print99DIV"_s,
        .printSuffix = u"99DIV"_s,
        .stagingTable = u"y131099DIV"_s,
        .stagingSheet = u"y131099DIV"_s,
        .exportTable = u"Export_1099DIV"_s,
        .controlIdTaxForm = u"1099DIV"_s,
        .alignmentName = u"1099DIV"_s,
        .party = commonParty(u"P_"_s, u"R_"_s, u"TIN_2"_s),
        .appendGroup = { "1099DIV", "1099DIV", "y131099DIV", true,
            {
                { "FIRSTNAME", 50, true, T, "Recipient's first name" },
                { "MIDNAME", 1, false, T, "Recipient's middle initial" },
                { "LASTNAME", 50, true, T, "Recipient's last name" },
                { "SUFFIX", 3, false, T, "Recipient's name suffix" },
                { "NAME2", 50, true, T, "Second name line (a business name)" },
                { "TIN", 20, false, T, "Recipient's identification number (SSN or EIN)" },
                { "ADDR_LN1", 40, true, T, "Street address, first line" },
                { "ADDR_LN2", 40, true, T, "Street address, second line" },
                { "CITY", 40, true, T, "City or town" },
                { "STATE", 2, false, T, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Province or state of a foreign address" },
                { "POSTALCODE", 10, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code of a foreign address" },
                { "PHONE", 15, false, T, "Recipient's telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number of the form" },
                { "TIN_2", 1, false, M, "Second TIN notice mark (2nd TIN not.)" },
                { "BOX1A", 15, false, A, "Box 1a, Total ordinary dividends" },
                { "BOX1B", 15, false, A, "Box 1b, Qualified dividends" },
                { "BOX2A", 15, false, A, "Box 2a, Total capital gain distr." },
                { "BOX2B", 15, false, A, "Box 2b, Unrecap. sec. 1250 gain" },
                { "BOX2C", 15, false, A, "Box 2c, Section 1202 gain" },
                { "BOX2D", 15, false, A, "Box 2d, Collectibles (28%) gain" },
                { "BOX3", 15, false, A, "Box 3, nondividend distributions" },
                { "BOX4", 15, false, A, "Box 4, Federal income tax withheld" },
                { "BOX5", 15, false, A, "Box 5, investment expenses" },
                { "BOX6", 15, false, A, "Box 6, Foreign tax paid" },
                { "BOX7", 15, true, T, "Box 7, Foreign country or U.S. possession (a name, not an amount)" },
                { "BOX8", 15, false, A, "Box 8, Cash liquidation distributions" },
                { "BOX9", 15, false, A, "Box 9, Noncash liquidation distributions" },
                { "BOX10", 15, false, A, "Box 10, Exempt-interest dividends" },
                { "BOX11", 15, false, A, "Box 11, Specified private activity bond interest dividends" },
                { "BOX12_1", 2, false, T, "Box 12, State, first state line" },
                { "BOX13_1", 20, false, T, "Box 13, State ID no., first state line" },
                { "BOX14_1", 15, false, A, "Box 14, State tax withheld, first state line" },
                { "BOX12_2", 2, false, T, "Box 12, second state line" },
                { "BOX13_2", 20, false, T, "Box 13, second state line" },
                { "BOX14_2", 15, false, A, "Box 14, second state line" },
            } },
        .exportGroup = { "1099DIV", "1099-DIV",
            exportColumns({
                { "RTIN2", 5 }, { "RBOX1A", 16 }, { "RBOX1B", 16 }, { "RBOX2A", 16 }, { "RBOX2B", 16 },
                { "RBOX2C", 16 }, { "RBOX2D", 16 }, { "RBOX3", 16 }, { "RBOX4", 16 }, { "RBOX5", 16 },
                { "RBOX6", 16 }, { "RBOX7", 20 }, { "RBOX8", 16 }, { "RBOX9", 16 }, { "RBOX10", 16 },
                { "RBOX11", 16 }, { "RBOX12", 2 }, { "RBOX13", 20 }, { "RBOX14", 16 }
            }) },
    };
}

} // namespace vexa::forms::catalog
