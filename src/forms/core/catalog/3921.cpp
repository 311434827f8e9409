#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

FormDescriptor form3921()
{
    return {
        .key = u"3921"_s,
        .shownName = u"3921"_s,
        .menuControl = u"mnu3921"_s,
        .separatorBefore = true,
        .windowName = u"frm3921"_s,
        .screenTakesListHeight = true,
        .questionName = u"3921"_s,
        .questionTitle = u"3921"_s,
        .roleNoun = u"employee"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 22,
            .importPlace = 21,
            .instructions = { .option = u"opt3921"_s, .caption = u"3921 and 3922"_s, .file = u"i3921.pdf"_s, .place = 17 },
            .printSheet = u"3921.pdf"_s,
            .printCopies = { .preprinted = { u"a"_s, u"b"_s, u"c"_s, u"d"_s }, .laser = { u"b"_s, u"c"_s, u"d"_s } },
            .printOption = { .option = u"opt3921"_s, .caption = u"3921"_s, .group = FormListing::PrintOption::Group::Other, .place = 25, .copyD = FormListing::PrintOption::CopyD::On },
            .box1096 = { .control = u"txt3921"_s, .caption = u"3921 25"_s, .place = 24, .listsSsnOnly = true },
            .demoTableOptional = true,
        },
        .table = u"3921"_s,
        .switchColumn = u"3921"_s,
        .printTable = u"Print3921"_s,
        .printSuffix = u"3921"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y133921"_s,
        .stagingSheet = u"y133921"_s,
        .controlIdTaxForm = u"3921"_s,
        .alignmentName = u"3921"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .nameAndTin = firstAndLastNames(),
        .appendGroup = { "3921", "3921", "y133921", true,
            {
                { "FIRSTNAME", 50, true, T, "Employee's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN, "Employee's identification number" },
                { "ADDR_LN1", 40, true, T, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State abbreviation" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PHONE", 15, false, T, "Telephone" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 10, false, T, "Box 1, date option granted" },
                { "BOX2", 10, false, T, "Box 2, date option exercised" },
                { "BOX3", 15, false, A, "Box 3, exercise price per share" },
                { "BOX4", 15, false, A, "Box 4, fair market value per share on exercise date" },
                { "BOX5", 8, false, T, "Box 5, number of shares transferred" },
                { "BOX6_1", 40, false, T,
                    "Box 6, line 1: corporation whose stock is transferred, when other than the transferor" },
                { "BOX6_2", 40, false, T,
                    "Box 6, line 2: corporation whose stock is transferred, when other than the transferor" },
                { "BOX6_3", 40, false, T,
                    "Box 6, line 3: corporation whose stock is transferred, when other than the transferor" },
                { "BOX6_4", 40, false, T,
                    "Box 6, line 4: corporation whose stock is transferred, when other than the transferor" },
            } },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, { u"BOX3"_s, u"BOX4"_s } },
        .listGroup
        = { .group = ListSpec::Group::Short, .rightSeparator = u" :  "_s, .accountForm = u"3921"_s },
        .restoredColumns = { u"BOX6_1"_s, u"BOX6_2"_s, u"BOX6_3"_s, u"BOX6_4"_s },
    };
}

} // namespace vexa::forms::catalog
