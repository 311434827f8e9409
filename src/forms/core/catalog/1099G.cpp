#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

FormDescriptor form1099G()
{
    return {
        .key = u"1099G"_s,
        .shownName = u"1099-G"_s,
        .menuControl = u"mnu1099G"_s,
        .windowName = u"frm1099G"_s,
        .screenTakesListHeight = true,
        .onePerRecipient = true,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 8,
            .importPlace = 10,
            .personListPlace = 11,
            .instructions = { .option = u"opt1099G"_s, .caption = u"1099-G"_s, .file = u"i1099g.pdf"_s, .place = 7 },
            .printSheet = u"1099g.pdf"_s,
            .printCopies = { .preprinted = { u"a"_s, u"b"_s }, .laser = { u"b"_s, u"c"_s }, .onCopyAForm = { u"c"_s } },
            .printOption = { .option = u"opt99G"_s, .caption = u"1099 G"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 10, .ssnQuestion = true },
            .box1096 = { .control = u"txt1099G"_s, .caption = u"1099-G 86"_s, .place = 12 },
        },
        .table = u"1099G"_s,
        .switchColumn = u"1099G"_s,
        .printTable = u"Print99G"_s,
        .printSuffix = u"99G"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp,
            .blankLines = { { u"STATE_TAX"_s, { u"STATE"_s, u"STATE_ID"_s } },
                { u"STATETAX2"_s, { u"STATE2"_s, u"STATEID2"_s } } } },
        .stagingTable = u"y131099G"_s,
        .stagingSheet = u"y131099G"_s,
        .controlIdTaxForm = u"1099G"_s,
        .alignmentName = u"1099G"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .nameAndTin = firstAndLastNames(),
        .appendGroup = { "1099G", "1099G", "y131099G", true,
            {
                { "FIRSTNAME", 50, true, T, "Recipient's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN, "Recipient's identification number (SSN or EIN)" },
                { "ADDR_LN1", 40, true, T, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Foreign province" },
                { "POSTALCODE", 10, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code" },
                { "PHONE", 15, false, T, "Recipient's telephone number" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 15, false, A, "Box 1, unemployment compensation" },
                { "BOX2", 15, false, A, "Box 2, state or local income tax refunds, credits, or offsets" },
                { "BOX3", 4, false, T, "Box 3, the tax year that the box 2 amount is for" },
                { "BOX4", 15, false, A, "Box 4, federal income tax withheld" },
                { "BOX5", 15, false, A, "Box 5, RTAA payments" },
                { "BOX6", 15, false, A, "Box 6, taxable grants" },
                { "BOX7", 15, false, A, "Box 7, agriculture payments" },
                { "BOX8", 1, false, M, "Box 8, the mark that box 2 is trade or business income" },
                { "BOX9", 15, false, A, "Box 9, market gain" },
                { "BOX10A_1", 2, false, T, "First state line: box 10a, state" },
                { "BOX10B_1", 20, false, T, "First state line: box 10b, state identification number" },
                { "BOX11_1", 15, false, A, "First state line: box 11, state income tax withheld" },
                { "BOX10A_2", 2, false, T, "Second state line: state" },
                { "BOX10B_2", 20, false, T, "Second state line: state identification number" },
                { "BOX11_2", 15, false, A, "Second state line: state income tax withheld" },
            } },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, {} },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099G"_s, .sortedLeftExtent = 400 },
    };
}

} // namespace vexa::forms::catalog
