// The 1099-R, 1099-DIV and 1099-B imports as a new user runs them on the demonstration payers: a
// workbook made from each form's generated template, read and staged, then appended, in Add and in
// Overwrite mode.
#include "FormImportSession.h"

#include "forms/core/FormRegistry.h"

using namespace Qt::StringLiterals;
using vexa::forms::ImportContext;
using vexa::forms::ImportMode;
using vexa::forms::ImportResult;

namespace {

constexpr int kBank = 2; // Demo Prairie Savings Bank: Colewood (1) and Aylesworth (2)
constexpr int kTrust = 3; // Demo Retirement Plan Trust: Wickham-Tate (1)

class InvestmentImport : public vexa::test::FormImportSession {
protected:
    // Everything but the payer's forms of `table` and its recipients.
    std::vector<vexa::test::TableSnapshot> othersOf(int companyId, const QString& table)
    {
        std::vector<vexa::test::TableSnapshot> out { snapshot(table, u"COMPFEDID <> ?"_s, { companyId }),
            snapshot(u"PERSON"_s, u"COMPANYID <> ?"_s, { companyId }) };
        for (const QString& t : { u"1099INT"_s, u"1099DIV"_s, u"1098"_s, u"1099MISC"_s, u"W2"_s, u"1099R"_s })
            if (t != table)
                out.push_back(snapshot(t));
        return out;
    }
};

// ---- 1099-R -------------------------------------------------------------------------------------------

TEST_F(InvestmentImport, TheDistributionWorkbookInAddAndOverwriteMode)
{
    const QString workbook = filePath(u"1099R.xlsx"_s);
    vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(u"1099R"_s),
        {
            // Both marks of box 2b: "not determined" is kept.
            { { u"FIRSTNAME"_s, u"Fiona"_s }, { u"LASTNAME"_s, u"O'Brien"_s }, { u"TIN"_s, u"809-33-0303"_s },
                { u"ADDR_LN1"_s, u"5 Example Court"_s }, { u"CITY"_s, u"Pueblo"_s }, { u"STATE"_s, u"CO"_s },
                { u"ZIP"_s, u"81003"_s }, { u"BOX1"_s, 1200.0 }, { u"BOX2B_NOT_DETERMINED"_s, u"x"_s },
                { u"BOX2B_TOTAL_DISTRIBUTION"_s, u"X"_s }, { u"BOX7_DIST_CODE"_s, u"7"_s },
                { u"BOX10"_s, 25.5 }, { u"STATE1"_s, u"co"_s }, { u"STATE_ID1"_s, u"55-504660"_s },
                { u"BOX16_1"_s, u"O'Fallon"_s } },
            { { u"FIRSTNAME"_s, u"Eleanor"_s }, { u"LASTNAME"_s, u"Wickham-Tate"_s },
                { u"TIN"_s, u"806-17-0606"_s }, { u"BOX1"_s, 900.0 }, { u"BOX2B_NOT_DETERMINED"_s, u"X"_s },
                { u"BOX7_DIST_CODE"_s, u"G"_s } },
            { { u"FIRSTNAME"_s, u"Bad"_s }, { u"LASTNAME"_s, u"Number"_s }, { u"TIN"_s, u"12-34"_s },
                { u"BOX1"_s, 100.0 } },
        });
    const auto before = othersOf(kTrust, u"1099R"_s);
    const QString forms = u"SELECT R_SSN, ID_CLIENT, R_LNAME, TXTGROSSDIST, TXT2b_1, TXT2b_2, TXT7, BLANK2, "
                          "TXTSTATE_1, TXTSTATELN_1, TXT14_1, '[' || BLANK1 || ']', FINISHED FROM [1099R] "
                          "WHERE COMPFEDID = 3 "
                          "ORDER BY R_SSN, ID_CLIENT"_s;
    const QString hers = u"806-17-0606|1|Wickham-Tate|18600.00|||7||CO|55-504660||[]|-1"_s;
    const QString fionas = u"809-33-0303|1|O\"Brien|1200.00|X||7|25.50|CO|55-504660|O\"Fallon|[ ]|-1"_s;

    ImportContext add = payer(kTrust, ImportMode::Add, workbook, 3);
    ImportResult result = run(u"1099R"_s, add);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    EXPECT_EQ(
        rows(forms), (QStringList { hers, u"806-17-0606|2|Wickham-Tate|900.00|X||G|||||[ ]|-1"_s, fionas }));
    EXPECT_EQ(errorList(kTrust, u"1099R"_s), QStringList { u"12-34|Number|Incorrect TIN"_s });

    ImportContext overwrite = payer(kTrust, ImportMode::Overwrite, workbook, 3);
    result = run(u"1099R"_s, overwrite);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    EXPECT_EQ(rows(forms), (QStringList { u"806-17-0606|1|Wickham-Tate|900.00|X||G|||||[ ]|-1"_s, fionas }));
    expectSame(before, othersOf(kTrust, u"1099R"_s));
}

// ---- 1099-DIV -----------------------------------------------------------------------------------------

TEST_F(InvestmentImport, TheDividendWorkbookInAddAndOverwriteMode)
{
    const QString workbook = filePath(u"1099DIV.xlsx"_s);
    vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(u"1099DIV"_s),
        {
            { { u"FIRSTNAME"_s, u"Kieran"_s }, { u"LASTNAME"_s, u"O'Dell"_s }, { u"TIN"_s, u"807-12-0707"_s },
                { u"BOX1A"_s, 300.0 }, { u"BOX2A"_s, 40.0 }, { u"BOX2B"_s, 10.0 },
                { u"BOX7"_s, u"Cote d'Ivoire"_s }, { u"BOX12_1"_s, u"IA"_s }, { u"BOX13_1"_s, u"IA-77"_s } },
            { { u"FIRSTNAME"_s, u"Desmond"_s }, { u"LASTNAME"_s, u"Aylesworth"_s },
                { u"TIN"_s, u"805-63-0505"_s }, { u"BOX1A"_s, 75.0 } },
            { { u"FIRSTNAME"_s, u"Bad"_s }, { u"LASTNAME"_s, u"Number"_s }, { u"TIN"_s, u"12-34"_s },
                { u"BOX1A"_s, 100.0 } },
        });
    const auto before = othersOf(kBank, u"1099DIV"_s);
    const QString forms = u"SELECT R_SSN, ID_CLIENT, R_LNAME, ORD_DIV, CAP_GAIN, UNS_12GN, FORUS_POS, STATE, "
                          "STATEID, FINISHED FROM [1099DIV] WHERE COMPFEDID = 2 ORDER BY R_SSN, ID_CLIENT"_s;
    const QString odell = u"807-12-0707|1|O\"Dell|300.00|40.00|10.00|COTE D\"IVOIRE|IA|IA-77|-1"_s;

    ImportContext add = payer(kBank, ImportMode::Add, workbook, 3);
    ImportResult result = run(u"1099DIV"_s, add);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    EXPECT_EQ(rows(forms),
        (QStringList { u"805-63-0505|1|Aylesworth|940.00|155.00|||||-1"_s,
            u"805-63-0505|2|Aylesworth|75.00||||||-1"_s, odell }));
    EXPECT_EQ(errorList(kBank, u"1099DIV"_s),
        (QStringList {
            u"12-34|Number|Incorrect TIN"_s, u"807-12-0707|O\"Dell|"_s + vexa::forms::noAddressNote() }));

    ImportContext overwrite = payer(kBank, ImportMode::Overwrite, workbook, 3);
    result = run(u"1099DIV"_s, overwrite);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    EXPECT_EQ(rows(forms), (QStringList { u"805-63-0505|1|Aylesworth|75.00||||||-1"_s, odell }));
    expectSame(before, othersOf(kBank, u"1099DIV"_s));
}

// ---- 1099-B -------------------------------------------------------------------------------------------

TEST_F(InvestmentImport, TheBrokerWorkbookChecksSaleDatesOutsideContracts)
{
    const QString workbook = filePath(u"1099B.xlsx"_s);
    vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(u"1099B"_s),
        {
            // Both marks of box 1c: short-term is kept; the wash sale keeps its cents.
            { { u"FIRSTNAME"_s, u"Harriet"_s }, { u"LASTNAME"_s, u"Colewood"_s },
                { u"TIN"_s, u"804-52-0404"_s }, { u"BOX1A"_s, u"3/4/2013"_s },
                { u"BOX1B"_s, u"01/02/2012"_s }, { u"BOX1C_SHORT"_s, u"x"_s }, { u"BOX1C_LONG"_s, u"X"_s },
                { u"BOX2A"_s, 500.0 }, { u"BOX5"_s, u"46.7"_s }, { u"BOX8A"_s, u"10 SH O'Neil Motors"_s } },
            // A sale dated after the tax year: both of his rows stay out.
            { { u"FIRSTNAME"_s, u"Quill"_s }, { u"LASTNAME"_s, u"Latimer"_s }, { u"TIN"_s, u"809-41-0909"_s },
                { u"BOX1A"_s, u"03/01/2013"_s }, { u"BOX1B"_s, u"01/01/2013"_s }, { u"BOX2A"_s, 300.0 } },
            { { u"FIRSTNAME"_s, u"Quill"_s }, { u"LASTNAME"_s, u"Latimer"_s }, { u"TIN"_s, u"809-41-0909"_s },
                { u"BOX1A"_s, u"12/31/2014"_s }, { u"BOX1B"_s, u"01/01/2013"_s }, { u"BOX2A"_s, 400.0 } },
            // Contracts: no dates asked for.
            { { u"FIRSTNAME"_s, u"Rue"_s }, { u"LASTNAME"_s, u"Dandridge"_s }, { u"TIN"_s, u"809-52-0101"_s },
                { u"BOX9"_s, 10.0 }, { u"BOX12"_s, 10.0 } },
            // A sale without dates.
            { { u"FIRSTNAME"_s, u"Sol"_s }, { u"LASTNAME"_s, u"Ambrose"_s }, { u"TIN"_s, u"809-63-0202"_s },
                { u"BOX2A"_s, 20.0 } },
        });
    const auto before = othersOf(kBank, u"1099B"_s);
    const QString forms
        = u"SELECT R_SSN, ID_CLIENT, BOX1A, BOX1B, BOX1C_SHORT, BOX1C_LONG, BOX2A, BOX5, BOX8A, "
          "BOX12, FINISHED FROM [1099B] WHERE COMPFEDID = 2 ORDER BY R_SSN, ID_CLIENT"_s;
    const QStringList imported {
        u"804-52-0404|1|03/04/2013|01/02/2012|X||500.00|46.70|10 SH O\"Neil Motors||-1"_s,
        u"809-52-0101|1||||||||10.00|-1"_s
    };
    // The repeat reports of a refused recipient take the date's fault.
    const QStringList errors { u"809-41-0909|Latimer|Incorrect Sale Date"_s,
        u"809-41-0909|Latimer|Incorrect Sale Date"_s, u"809-41-0909|Latimer|Incorrect Sale Date"_s,
        u"809-52-0101|Dandridge|"_s + vexa::forms::noAddressNote(),
        u"809-63-0202|Ambrose|No Acquisition Date"_s, u"809-63-0202|Ambrose|No Sale Date"_s };

    for (const ImportMode mode : { ImportMode::Add, ImportMode::Overwrite }) {
        ImportContext context = payer(kBank, mode, workbook, 5);
        const ImportResult result = run(u"1099B"_s, context);
        ASSERT_TRUE(result.done()) << result.message.toStdString();
        EXPECT_EQ(rows(forms), imported);
        EXPECT_EQ(errorList(kBank, u"1099B"_s), errors);
    }
    expectSame(before, othersOf(kBank, u"1099B"_s));
}

} // namespace
