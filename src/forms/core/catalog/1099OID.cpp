#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

FormDescriptor form1099OID()
{
    return {
        .key = u"1099OID"_s,
        .shownName = u"1099-OID"_s,
        .menuControl = u"mnu1099OID"_s,
        .windowName = u"frm1099OID"_s,
        .screenTakesListHeight = true,
        .questionName = u"1099OID"_s,
        .questionTitle = u"1099-OID"_s,
        .roleNoun = u"recipient"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 14,
            .importPlace = 15,
            .personListPlace = 17,
            .instructions = { .option = u"opt1099OID"_s, .caption = u"1099-OID"_s, .file = u"i1099int.pdf"_s, .place = 12 },
            .printSheet = u"1099oid.pdf"_s,
            .printCopies = { .secondForm = true },
            .printOption = { .option = u"opt99OID"_s, .caption = u"1099 OID"_s, .group = FormListing::PrintOption::Group::Tax1099, .place = 16, .ssnQuestion = true, .layout = FormListing::PrintOption::LayoutStart::TwoUpPreset, .copyD = FormListing::PrintOption::CopyD::OnWith1096, .hidesSecondForm = true },
            .box1096 = { .control = u"txt1099OID"_s, .caption = u"1099-OID 96"_s, .place = 18 },
        },
        .table = u"1099OID"_s,
        .switchColumn = u"1099OID"_s,
        .printTable = u"Print99OID"_s,
        .printSuffix = u"99OID"_s,
        .print = { .fillers = PrintGroup::Fillers::TwoUp },
        .stagingTable = u"y131099OID"_s,
        .stagingSheet = u"y131099OID"_s,
        .controlIdTaxForm = u"1099OID"_s,
        .alignmentName = u"1099OID"_s,
        .party = commonParty(u"P_"_s, u"R_"_s, u"TIN_2"_s),
        .appendGroup = { "1099OID", "1099OID", "y131099OID", true,
            {
                { "FIRSTNAME", 50, true, T, "Recipient's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Recipient's last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "NAME2", 50, true, T, "Second name line" },
                { "TIN", 20, false, TIN, "Recipient's TIN: ###-##-#### for an SSN, ##-####### for an EIN" },
                { "ADDR_LN1", 40, true, T, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State code" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PROVINCE", 23, false, T, "Province or region of a foreign address" },
                { "POSTALCODE", 10, false, T, "Postal code of a foreign address" },
                { "COUNTRYCODE", 2, false, T, "Country code of a foreign address" },
                { "PHONE", 15, false, T, "Recipient's telephone" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "TIN_2", 1, false, M, "Second TIN notice mark" },
                { "BOX1", 15, false, A, "Box 1, original issue discount for 2013" },
                { "BOX2", 15, false, A, "Box 2, other periodic interest" },
                { "BOX3", 15, false, A, "Box 3, early withdrawal penalty" },
                { "BOX4", 15, false, A, "Box 4, federal income tax withheld" },
                { "BOX5", 15, false, A, "Box 5, foreign tax paid" },
                { "BOX6", 14, true, T, "Box 6, foreign country or U.S. possession" },
                { "BOX7_1", 40, true, T, "Box 7, description, first line" },
                { "BOX7_2", 40, true, T, "Box 7, description, second line" },
                { "BOX8", 15, false, A, "Box 8, original issue discount on U.S. Treasury obligations" },
                { "BOX9", 15, false, A, "Box 9, investment expenses" },
                { "BOX10_1", 2, false, T, "Box 10, state, first state line" },
                { "BOX11_1", 20, false, T, "Box 11, state identification number, first state line" },
                { "BOX12_1", 15, false, A, "Box 12, state tax withheld, first state line" },
                { "BOX10_2", 2, false, T, "Box 10, state, second state line" },
                { "BOX11_2", 20, false, T, "Box 11, state identification number, second state line" },
                { "BOX12_2", 15, false, A, "Box 12, state tax withheld, second state line" },
            } },
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, { u"FEDTAX"_s },
            { u"ORIGINAL_ISSUE"_s, u"OTHER_INTEREST"_s, u"DISCOUNT"_s } },
        .listGroup = { .group = ListSpec::Group::Long, .accountForm = u"1099OID"_s, .sortedLeftExtent = 400 },
        .restoredColumns = { u"DESC1"_s, u"DESC2"_s },
    };
}

} // namespace vexa::forms::catalog
