#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

FormDescriptor form1099INT()
{
    return {
        .key = u"1099INT"_s,
        .shownName = u"1099-INT"_s,
        .menuControl = u"mnu1099INT"_s,
        .windowName = u"frm1099INT"_s,
        .clearOperation = u"Clear1099INT"_s,
        .shortClearKey = u"99INT"_s,
        .screenTakesListHeight = true,
        .exportable = true,
        .questionName = u"1099INT"_s,
        .questionTitle = u"1099-INT"_s,
        .roleNoun = u"recipient"_s,
        .table = u"1099INT"_s,
        .switchColumn = u"1099INT"_s,
        .printTable = u"Print99INT"_s,
        .printSuffix = u"99INT"_s,
        .stagingTable = u"y131099INT"_s,
        .stagingSheet = u"y131099INT"_s,
        .exportTable = u"Export_1099INT"_s,
        .controlIdTaxForm = u"1099INT"_s,
        .alignmentName = u"1099INT"_s,
        .party = commonParty(u"P_"_s, u"R_"_s, u"TIN_2"_s),
        .appendGroup = { "1099INT", "1099INT", "y131099INT", true,
            {
                { "FIRSTNAME", 50, true, T, "Recipient's first name" },
                { "MIDNAME", 1, false, T, "Recipient's middle initial" },
                { "LASTNAME", 50, true, T, "Recipient's last name" },
                { "SUFFIX", 3, false, T, "Recipient's name suffix" },
                { "NAME2", 50, true, T, "Recipient's second name line" },
                { "TIN", 20, false, T, "Recipient's identification number" },
                { "ADDR_LN1", 40, true, T, "Recipient's street address" },
                { "ADDR_LN2", 40, true, T, "Recipient's second address line" },
                { "CITY", 40, true, T, "Recipient's city" },
                { "STATE", 2, false, T, "Recipient's state code" },
                { "ZIP", 10, false, T, "Recipient's ZIP code" },
                { "PROVINCE", 23, false, T, "Foreign province" },
                { "POSTALCODE", 10, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code" },
                { "PHONE", 15, false, T, "Recipient's telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "TIN_2", 1, false, M, "Second TIN notice mark" },
                { "PAYER_RTN", 11, false, T, "Payer's RTN (optional)" },
                { "BOX1", 15, false, A, "Box 1, interest income" },
                { "BOX2", 15, false, A, "Box 2, early withdrawal penalty" },
                { "BOX3", 15, false, A, "Box 3, interest on U.S. Savings Bonds and Treasury obligations" },
                { "BOX4", 15, false, A, "Box 4, federal income tax withheld" },
                { "BOX5", 15, false, A, "Box 5, investment expenses" },
                { "BOX6", 15, false, A, "Box 6, foreign tax paid" },
                { "BOX7", 15, true, T, "Box 7, foreign country or U.S. possession (a name)" },
                { "BOX8", 15, false, A, "Box 8, tax-exempt interest" },
                { "BOX9", 15, false, A, "Box 9, specified private activity bond interest" },
                { "BOX10", 13, false, T, "Box 10, tax-exempt bond CUSIP number" },
                { "BOX11_1", 2, false, T, "Box 11, state of the first state line" },
                { "BOX12_1", 20, false, T,
                "Box 12, payer's state identification number of the first state line" },
                { "BOX13_1", 15, false, A, "Box 13, state tax withheld of the first state line" },
                { "BOX11_2", 2, false, T, "Box 11, state of the second state line" },
                { "BOX12_2", 20, false, T,
                "Box 12, payer's state identification number of the second state line" },
                { "BOX13_2", 15, false, A, "Box 13, state tax withheld of the second state line" },
            } },
        .exportGroup = { "1099INT", "1099-INT",
            exportColumns({
                { "RTIN2", 5 }, { "PRTN", 11 }, { "RBOX1", 16 }, { "RBOX2", 16 }, { "RBOX3", 16 },
                { "RBOX4", 16 }, { "RBOX5", 16 }, { "RBOX6", 16 }, { "RBOX7", 20 }, { "RBOX8", 16 },
                { "RBOX9", 16 }, { "RBOX10", 20 }, { "RBOX11", 2 }, { "RBOX12", 20 }, { "RBOX13", 16 }
            }) },
    };
}

} // namespace vexa::forms::catalog
