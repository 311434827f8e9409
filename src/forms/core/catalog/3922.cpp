#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

FormDescriptor form3922()
{
    return {
        .key = u"3922"_s,
        .shownName = u"3922"_s,
        .menuControl = u"mnu3922"_s,
        .windowName = u"frm3922"_s,
        .screenTakesListHeight = true,
        .questionName = u"3922"_s,
        .questionTitle = u"3922"_s,
        .roleNoun = u"employee"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 23,
            .importPlace = 22,
            .instructions = { .option = u"opt3921"_s, .caption = u"3921 and 3922"_s, .file = u"i3921.pdf"_s, .place = 17 },
            .printSheet = u"3922.pdf"_s,
            .printOption = { .option = u"opt3922"_s, .caption = u"3922"_s, .group = FormListing::PrintOption::Group::Other, .place = 26 },
            .box1096 = { .control = u"txt3922"_s, .caption = u"3922 26"_s, .place = 25, .listsSsnOnly = true },
            .demoTableOptional = true,
        },
        .table = u"3922"_s,
        .switchColumn = u"3922"_s,
        .printTable = u"Print3922"_s,
        .printSuffix = u"3922"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y133922"_s,
        .stagingSheet = u"y133922"_s,
        .controlIdTaxForm = u"3922"_s,
        .alignmentName = u"3922"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .nameAndTin = firstAndLastNames(),
        .appendGroup = { "3922", "3922", "y133922", true,
            {
                { "FIRSTNAME", 50, true, T, "Recipient's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN, "SSN or EIN" },
                { "ADDR_LN1", 40, true, T, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PHONE", 15, false, T, "Telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 10, false, T, "Box 1, date option granted" },
                { "BOX2", 10, false, T, "Box 2, date option exercised" },
                { "BOX3", 15, false, A, "Box 3, fair market value per share on grant date" },
                { "BOX4", 15, false, A, "Box 4, fair market value per share on exercise date" },
                { "BOX5", 15, false, A, "Box 5, exercise price paid per share" },
                { "BOX6", 8, false, T, "Box 6, number of shares transferred" },
                { "BOX7", 10, false, T, "Box 7, date legal title transferred" },
                { "BOX8", 15, false, A,
                    "Box 8, exercise price per share determined as if the option was exercised on the date "
                    "in box 1" },
            } },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, { u"BOX3"_s, u"BOX4"_s, u"BOX5"_s } },
        .listGroup
        = { .group = ListSpec::Group::Short, .rightSeparator = u" :  "_s, .accountForm = u"3922"_s },
    };
}

} // namespace vexa::forms::catalog
