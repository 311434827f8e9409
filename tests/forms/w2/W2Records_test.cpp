// The wage statement's rows as the record module keeps them: which columns carry apostrophes back to
// the screen and the print, how a save's employer and employee lines reach every form table, and the
// totals form at the end of a printed set.
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"

#include "support/DatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms;

namespace {

// Checks the W-2's descriptor and the two record operations that work from it,
// FormRecords::updateAllForms and PrintTotals::create. The descriptor tests need no database; the
// others insert rows with plain SQL, run one operation and read the tables back as text joined
// with bars. Expected values depend on where the text is read: a table holds a double quote where
// the user typed an apostrophe, and printValue turns it back for certain columns only. Payer,
// person and form number together identify a stored form.
const FormDescriptor& w2()
{
    return *findForm(u"W2"_s);
}

TEST(W2Descriptor, NamesAddressesAndLocalitiesShowTheirApostrophes)
{
    // The lower-case ee_lname is expected to match like the others, although the SQL below writes
    // EE_LNAME.
    const char16_t* restored[] = { u"E_NAME", u"E_NAME2", u"E_ADDRLN1", u"E_ADDRLN2", u"E_CSZ", u"EE_FNAME",
        u"ee_lname", u"EE_ADDR1", u"EE_ADDR2", u"EMP_CITY", u"LOC_LN1", u"LOC_LN2" };
    // Both quotes must change, the one inside a word and the one after a blank, so replacing only
    // the first is not enough.
    for (const char16_t* column : restored)
        EXPECT_EQ(w2().printValue(QString::fromUtf16(column), u"O\"Neil \"s"_s), u"O'Neil 's"_s)
            << QString::fromUtf16(column).toStdString();
    // A double quote in these columns is the text itself and must come back unchanged.
    const char16_t* asStored[] = { u"EE_MNAME", u"EE_SUFFIX", u"EE_SSN", u"CONTR_NO", u"OTH_LN1", u"WAGES" };
    for (const char16_t* column : asStored)
        EXPECT_EQ(w2().printValue(QString::fromUtf16(column), u"a\"b"_s), u"a\"b"_s)
            << QString::fromUtf16(column).toStdString();
}

TEST(W2Descriptor, AmountBoxesTotalledInTheirPrintedOrder)
{
    // The lists are compared in order, so a column added, dropped or moved fails here. BX13_AMT1
    // and BOX13_LN2 to BOX13_LN4 are spelled differently, and both spellings are needed.
    EXPECT_EQ(w2().boxColumns(InPrintTotals),
        (QStringList { u"WAGES"_s, u"FEDTX_WH"_s, u"SS_WAGES"_s, u"SSTX_WH"_s, u"MED_WAGES"_s, u"MEDTX_WH"_s,
            u"SS_TIPS"_s, u"ALLOC_TIPS"_s, u"ADV_EIC"_s, u"DEP_BENF"_s, u"NON_AMT"_s, u"BX13_AMT1"_s,
            u"BOX13_LN2"_s, u"BOX13_LN3"_s, u"BOX13_LN4"_s, u"STWGS_LN1"_s, u"STTX_LN1"_s, u"LOCWG_LN1"_s,
            u"LOCTX_LN1"_s, u"STWGS_LN2"_s, u"STTX_LN2"_s, u"LOCWG_LN2"_s, u"LOCTX_LN2"_s }));
    // Box 2 alone satisfies the amount rule; the computed taxes and box 9 do not.
    const QStringList counted = w2().boxColumns(CountsForAmount);
    EXPECT_TRUE(counted.contains(u"FEDTX_WH"_s));
    // Each of these is summed in the list above, so being totalled and counting as an amount are
    // separate flags.
    for (const QString& column : { u"SSTX_WH"_s, u"MEDTX_WH"_s, u"ADV_EIC"_s, u"STTX_LN1"_s, u"LOCTX_LN2"_s })
        EXPECT_FALSE(counted.contains(column)) << column.toStdString();
}

class W2RecordsTest : public vexa::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name) VALUES (1, '12-3456789', 'First'), "
             "(2, '98-7654321', 'Second')"_s);
        // The same SSN, name and PERSID 1 exist under both payers: an update that forgot the payer
        // in its condition would show up in payer 2's rows.
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, LNAME) VALUES (1, 1, '111-11-1111', 'Ash'), "
             "(1, 2, '222-22-2222', 'Elm'), (2, 1, '111-11-1111', 'Ash')"_s);
    }
    // Without an ORDER BY the row picked among several is not fixed, so ask only for columns that
    // agree in all of a person's rows. The brackets admit table names that begin with a digit. A
    // NULL joined with || makes the whole result empty.
    QString row(const QString& table, const QString& columns, int company, int pers)
    {
        return value(u"SELECT %1 FROM [%2] WHERE COMPFEDID = ? AND PERSID = ? LIMIT 1"_s.arg(columns, table),
            { company, pers })
            .toString();
    }
};

// The cases run over the same rows without a reset, so each save must also clear what the one
// before left: the second has to empty "Jr" and "Apt 2".
TEST_F(W2RecordsTest, ASaveBringsTheEmployerAndEmployeeIntoEveryFormOfThePayer)
{
    // One person with two forms: the save below names form 2, and form 1 must follow.
    for (const char* id : { "1", "2" })
        exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, EE_LNAME, EE_ADDR1) "
             "VALUES (1, 1, ?, '00-0000000', 'Ash', 'old')"_s,
            { QString::fromLatin1(id) });
    // Rows that must keep their own employee: a colleague under the same payer, and the same
    // person number under the other payer.
    exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, EE_LNAME) VALUES "
         "(1, 2, '1', '00-0000000', 'Elm'), (2, 1, '1', '00-0000000', 'Ash')"_s);
    exec(u"INSERT INTO W2G (COMPFEDID, PERSID, ID_CLIENT, EE_LNAME) VALUES (1, 1, '1', 'Ash')"_s);
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, R_LNAME) VALUES (1, 1, '1', 'Ash')"_s);
    exec(u"INSERT INTO [1099R] (COMPFEDID, PERSID, ID_CLIENT, R_LNAME) VALUES (1, 1, '1', 'Ash')"_s);
    exec(u"INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, EE_LNAME) VALUES (1, 1, '1', 'Ash')"_s);

    // The first four fields are typed into the form; the last three are what W2 and the other
    // tables must then hold.
    const struct {
        const char16_t *last, *suffix, *line1, *line2;
        const char16_t *w2, *joinedName, *joinedAddress;
    } cases[] = {
        { u"O'Neil", u"Jr", u"1 Elm", u"Apt 2", u"O\"Neil|Jr|1 Elm|Apt 2", u"O\"Neil", u"1 Elm Apt 2" },
        { u"Smith", u"", u"1 Elm", u"", u"Smith||1 Elm|", u"Smith", u"1 Elm" },
        // A second line under an empty first is the first.
        { u"Smith", u"Sr", u"", u"PO Box 9", u"Smith|Sr|PO Box 9|", u"Smith", u"PO Box 9" },
    };
    for (const auto& c : cases) {
        FormValues values;
        values.key = { 1, 1, u"2"_s };
        values.set(u"FEDERALID"_s, u"12-3456789"_s);
        values.set(u"E_NAME"_s, u"Baker's"_s);
        values.set(u"EE_SSN"_s, u"333-33-3333"_s);
        values.set(u"EE_FNAME"_s, u"Ann"_s);
        // A lone apostrophe in a column that printValue does not restore: it has to be stored as
        // it is, or it could not be shown again.
        values.set(u"EE_MNAME"_s, u"'"_s);
        values.set(u"EE_LNAME"_s, QString::fromUtf16(c.last));
        values.set(u"EE_SUFFIX"_s, QString::fromUtf16(c.suffix));
        values.set(u"EE_ADDR1"_s, QString::fromUtf16(c.line1));
        values.set(u"EE_ADDR2"_s, QString::fromUtf16(c.line2));
        values.set(u"EMP_CITY"_s, u"Coeur d'Alene, ID 83814"_s);
        ASSERT_EQ(FormRecords::updateAllForms(w2(), values), FormRecords::Status::Done);
        const std::string shown = QString::fromUtf16(c.w2).toStdString();

        // Both of the employee's W-2s, lines apart; the payer's EIN on all of its W-2 rows only.
        for (const char* id : { "1", "2" })
            EXPECT_EQ(
                value(u"SELECT EE_LNAME || '|' || EE_SUFFIX || '|' || EE_ADDR1 || '|' || EE_ADDR2 FROM W2 "
                      "WHERE COMPFEDID = 1 AND PERSID = 1 AND ID_CLIENT = ?"_s,
                    { QString::fromLatin1(id) })
                    .toString(),
                QString::fromUtf16(c.w2))
                << shown;
        // The middle name keeps its apostrophe while the one in the city line becomes a double
        // quote.
        EXPECT_EQ(row(u"W2"_s, u"EE_SSN || '|' || EE_MNAME || '|' || EMP_CITY"_s, 1, 1),
            u"333-33-3333|'|Coeur d\"Alene, ID 83814"_s);
        // The colleague's row takes the payer's EIN and name but keeps the last name Elm.
        EXPECT_EQ(row(u"W2"_s, u"FEDERALID || '|' || E_NAME || '|' || EE_LNAME"_s, 1, 2),
            u"12-3456789|Baker\"s|Elm"_s);
        EXPECT_EQ(row(u"W2"_s, u"FEDERALID || '|' || EE_LNAME"_s, 2, 1), u"00-0000000|Ash"_s);

        // Every other table: the bare last name (its suffix in its own column), the lines joined.
        const QString joined = QString::fromUtf16(c.joinedName) + u'|' + QString::fromUtf16(c.joinedAddress);
        EXPECT_EQ(row(u"W2G"_s, u"EE_LNAME || '|' || EE_ADDR1"_s, 1, 1), joined) << shown;
        EXPECT_EQ(row(u"1099MISC"_s, u"R_LNAME || '|' || R_ADDR"_s, 1, 1), joined) << shown;
        EXPECT_EQ(row(u"1099R"_s, u"R_LNAME || '|' || R_ADDR1"_s, 1, 1), joined) << shown;
        // The insert gave 1099MISC no FEDERALID and the save must not fill it. COALESCE makes that
        // visible, since a NULL would blank the whole joined text.
        EXPECT_EQ(
            row(u"1099MISC"_s, u"R_SUFFIX || '|' || P_NAME || '|' || COALESCE(FEDERALID, 'none')"_s, 1, 1),
            QString::fromUtf16(c.suffix) + u"|Baker\"s|none"_s);
        // The correction form's table is left alone: the name is still the one inserted.
        EXPECT_EQ(row(u"W2C"_s, u"EE_LNAME"_s, 1, 1), u"Ash"_s);
    }
}

TEST_F(W2RecordsTest, TotalsFormCountsThePayersFinishedStatements)
{
    // Three rows count for payer 1: 1234.5 + 1,000.00 + 0.01 = 2234.51. A NULL VOID and a
    // different E_NAME do not exclude a row; an empty YEAR does, which keeps 5000 and the withheld
    // 7 out.
    exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, YEAR, VOID, E_NAME, E_NAME2, WAGES, FEDTX_WH, "
         "STTX_LN2) VALUES "
         "(1, 1, '1', 'X', '', 'Baker\"s', '', '1234.5', '', '0.10'), "
         "(1, 1, '2', 'X', NULL, 'Baker\"s', '', '1,000.00', '', ''), "
         "(1, 2, '1', 'X', '', 'Bakers renamed', '', '0.01', '', NULL), "
         "(1, 2, '2', '', '', 'Baker\"s', '', '5000', '7', ''), "
         "(2, 1, '1', 'X', '', 'Second', '', '99', '', '')"_s);
    // A staged form: "0" and "0.00" kept apart, its own TIN kept.
    exec(u"INSERT INTO PrintW2 (EE_FIRST, EE_LAST, EE_SSN, VOID, WAGES, FEDTX_WH) "
         "VALUES ('Ann', 'Ash', '111-11-1111', 'X', '0', '0.00')"_s);
    ASSERT_EQ(PrintTotals::create(w2(), 1), PrintTotals::Status::Done);

    EXPECT_EQ(count(u"PrintW2"_s, u"EE_LAST = 'ZZZ'"_s), 1);
    // The 3 counts forms, not people, as two of them are the same person's. FEDTX_WH has nothing
    // to add and reads "-0-".
    EXPECT_EQ(value(u"SELECT E_ADDRLN2 || E_CSZ || '|' || WAGES || '|' || FEDTX_WH || '|' || STTX_LN2 || '|' "
                    "|| VOID || EE_SSN || '|' || ID_CLIENT || EE_FIRST || '|' || CONTR_NO FROM PrintW2 "
                    "WHERE EE_LAST = 'ZZZ'"_s)
                  .toString(),
        u"Total number of employees: 3|2234.51|-0-|0.10|XYEAR-13|99ZZZ|ZZZZZZZZZZ"_s);
    // Creating the totals also rewrites rows staged earlier: "0" becomes "-0-" while "0.00" stays,
    // so the text decides and not its value.
    EXPECT_EQ(value(u"SELECT WAGES || '|' || FEDTX_WH || '|' || EE_SSN FROM PrintW2 WHERE EE_LAST = 'Ash'"_s)
                  .toString(),
        u"-0-|0.00|111-11-1111"_s);
}

} // namespace
