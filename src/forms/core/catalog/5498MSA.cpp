#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

namespace {

constexpr unsigned F = InFinishedTest;
constexpr unsigned P = InPrintTotals;

std::vector<Box> boxes5498MSA()
{
    const auto plan
        = [](const char16_t* column, const char16_t* control, const char16_t* caption, int shift) {
              const BoxLayout at = gridCell(1, 2);
              Box b = formBox(column, control, shift == 0 ? u"6" : u"", caption, BoxKind::ExclusiveMark, 1,
                  { at.left + shift, at.top, 285, 285 });
              b.captionAt = { at.left + shift + 345, at.top, 900, 285 };
              b.group = u"6"_s;
              return b;
          };
    return {
        voidMark(),
        correctedMark(),
        accountNumber(),
        amountBox(u"MSA_CONTRI", u"txtContribution", u"1",
            u"Employee or self-employed person's Archer MSA contributions made in 2013 and 2014 for 2013",
            CountsForAmount | F | P, gridCell(0, 0)),
        amountBox(
            u"TOTAL_2000", u"txtTotal2013", u"2", u"Total contributions made in 2013", F | P, gridCell(1, 0)),
        amountBox(u"TOTAL_2001", u"txtTotal2014", u"3",
            u"Total HSA or Archer MSA contributions made in 2014 for 2013", F | P, gridCell(0, 1)),
        amountBox(u"ROLLOVER", u"txtRollover", u"4", u"Rollover contributions", P, gridCell(1, 1)),
        amountBox(u"MARKET", u"txtMarket", u"5", u"Fair market value of HSA, Archer MSA, or MA MSA", F | P,
            gridCell(0, 2)),
        plan(u"HSA", u"txtHSA", u"HSA", 0),
        plan(u"ArcherMSA", u"txtArcher", u"Archer MSA", 1200),
        plan(u"MSACHOICE", u"txtChoice", u"MA MSA", 2400),
        // Descriptions the form carries for the print copies; no box shows them.
        formBox(u"DESC1", u"txtDesc1", u"", u"", BoxKind::Hidden, 40, {}, ApostropheOnSave),
        formBox(u"DESC2", u"txtDesc2", u"", u"", BoxKind::Hidden, 40, {}, ApostropheOnSave),
    };
}

} // namespace

FormDescriptor form5498MSA()
{
    return {
        .key = u"5498MSA"_s,
        .shownName = u"5498-SA"_s,
        .menuControl = u"mnu5498MSA"_s,
        .windowName = u"frm5498MSA"_s,
        .screenTakesListHeight = true,
        .onePerRecipient = true,
        .paperTitle = u"HSA, Archer MSA or MA MSA"_s,
        .paperOmb = u"OMB No. 1545-1518"_s,
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .familyPlace = 26,
            .importPlace = 25,
            .personListPlace = 24,
            .shortName = u"5498SA"_s,
            .reportsSortByName = true,
            .instructions = { .option = u"optSA"_s, .caption = u"1099-SA and 5498-SA"_s, .file = u"i1099sa.pdf"_s, .place = 20 },
            .printSheet = u"5498sa.pdf"_s,
            .printOption = { .option = u"opt5498MSA"_s, .caption = u"5498 SA"_s, .group = FormListing::PrintOption::Group::Other, .place = 29, .ssnQuestion = true },
            .box1096 = { .control = u"txt5498MSA"_s, .caption = u"  5498     SA   27"_s, .place = 28, .listsSsnOnly = true },
        },
        .table = u"5498MSA"_s,
        .switchColumn = u"5498MSA"_s,
        .printTable = u"Print5498MSA"_s,
        .printSuffix = u"5498MSA"_s,
        .print = { .fillers = PrintGroup::Fillers::ThreeUp },
        .stagingTable = u"y135498MSA"_s,
        .stagingSheet = u"y135498SA"_s,
        .controlIdTaxForm = u"5498MSA"_s,
        .alignmentName = u"5498MSA"_s,
        .party = commonParty(u"P_"_s, u"R_"_s),
        .boxes = boxes5498MSA(),
        .finishedTest = { .rule = FinishedTest::AboveZero, .correctedColumn = u"CORRECTED"_s },
        .amountRule = { .message = u"Please enter an amount in Box 1."_s },
        .nameAndTin = bothNamesOnNewForms(),
        .captions
        = { .payerBlock = u"TRUSTEE'S name, street address, city or town, province or state, country, "
                          "and ZIP or foreign postal code"_s,
            .payerId = u"TRUSTEE'S federal ID no."_s,
            .recipientId = u"PARTICIPANT'S ID number"_s,
            .recipientName = u"PARTICIPANT'S name"_s,
            .showsName2 = false },
        .appendGroup = { "5498SA", "5498sa", "y135498SA", true,
            {
                { "FIRSTNAME", 50, true, T, "Participant's first name" },
                { "MIDNAME", 1, false, T, "Middle initial" },
                { "LASTNAME", 50, true, T, "Last name" },
                { "SUFFIX", 3, false, T, "Name suffix" },
                { "TIN", 20, false, TIN, "Participant's social security number" },
                { "ADDR_LN1", 40, true, T, "Street address" },
                { "ADDR_LN2", 40, true, T, "Second address line" },
                { "CITY", 40, true, T, "City" },
                { "STATE", 2, false, T, "State abbreviation" },
                { "ZIP", 10, false, T, "ZIP code" },
                { "PHONE", 15, false, T, "Telephone" },
                { "PROVINCE", 23, false, T, "Province of a foreign address" },
                { "POSTALCODE", 15, false, T, "Foreign postal code" },
                { "COUNTRYCODE", 2, false, T, "Country code of a foreign address" },
                { "ACCOUNT_NO", 20, false, T, "Account number" },
                { "BOX1", 15, false, A,
                    "Box 1, employee or self-employed person's Archer MSA contributions made in 2013 and "
                    "2014 for 2013" },
                { "BOX2", 15, false, A, "Box 2, total contributions made in 2013" },
                { "BOX3", 15, false, A,
                    "Box 3, total HSA or Archer MSA contributions made in 2014 for 2013" },
                { "BOX4", 15, false, A, "Box 4, rollover contributions" },
                { "BOX5", 15, false, A, "Box 5, fair market value of HSA, Archer MSA, or MA MSA" },
                { "BOX6_1", 1, false, M, "Box 6, mark HSA" },
                { "BOX6_2", 1, false, M, "Box 6, mark Archer MSA" },
                { "BOX6_3", 1, false, M, "Box 6, mark MA MSA" },
            } },
        .appendFormColumns = { { "BOX1", "MSA_CONTRI" }, { "BOX2", "TOTAL_2000" }, { "BOX3", "TOTAL_2001" },
            { "BOX4", "ROLLOVER" }, { "BOX5", "MARKET" }, { "BOX6_1", "HSA" }, { "BOX6_2", "ArcherMSA" },
            { "BOX6_3", "MSACHOICE" } },
        .appendRules =
            [] {
                AppendRules rules = ssnOnlyImport(u"Participant"_s);
                rules.errorFileType = u"5498SA"_s;
                return rules;
            }(),
        .group1096 = { u"P_NAME"_s, u"P_CSZ"_s, {}, { u"MSA_CONTRI"_s } },
        .listGroup = { .group = ListSpec::Group::Short,
            .plainShort = true,
            .leftSeparator = u" :  "_s,
            .rightSeparator = u" :  "_s,
            .accountForm = u"5498MSA"_s },
    };
}

} // namespace vexa::forms::catalog
