// A new user's first steps with the 1099-MISC on the demonstration file: a form for a known
// recipient, a renamed recipient whose forms all follow, the totals row of a print run, and the
// number of a further form.
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"

#include "support/DemoDatabaseTest.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms;

namespace {

class DemoFormRecords : public vexa::test::DemoDatabaseTest {
protected:
    const FormDescriptor& misc() { return *findForm(u"1099MISC"_s); }
    int companyNamed(const QString& name)
    {
        return value(u"SELECT COMPANYID FROM COMPANY WHERE Name = ?"_s, { name }).toInt();
    }
    int recipientNamed(int company, const QString& lastName)
    {
        return value(u"SELECT PERSID FROM PERSON WHERE COMPANYID = ? AND LNAME = ?"_s, { company, lastName })
            .toInt();
    }
    // The payer block of the screen, as the payer's stored form shows it.
    void showPayer(FormValues& values)
    {
        const QStringList columns { u"FEDERALID"_s, u"P_NAME"_s, u"P_NAME2"_s, u"P_ADDRLN1"_s, u"P_ADDRLN2"_s,
            u"P_CSZ"_s, u"P_PHONE"_s };
        for (const QString& column : columns)
            values.set(column,
                value(u"SELECT [%1] FROM [1099MISC] WHERE COMPFEDID = ? LIMIT 1"_s.arg(column),
                    { values.key.companyId })
                    .toString());
    }
};

TEST_F(DemoFormRecords, AFormForQuenbyRenamedThenTotalledAndNumbered)
{
    const int cabinet = companyNamed(u"Demo Cabinet Works Inc"_s);
    const int bank = companyNamed(u"Demo Prairie Savings Bank"_s);
    const int quenby = recipientNamed(cabinet, u"Quenby"_s);
    ASSERT_EQ(quenby, 2);
    ASSERT_EQ(recipientNamed(bank, u"Aylesworth"_s), 2); // the same number under the other payer

    // The user types her TIN on a new form: the recipient is found and shown, and the form created.
    FormValues values;
    values.key = { cabinet, quenby, {} };
    showPayer(values);
    values.set(u"R_SSN"_s, u"802-31-0202"_s);
    ASSERT_EQ(FormRecords::lookup(misc(), u"802-31-0202"_s, values), FormRecords::Found::Person);
    EXPECT_EQ(values.value(u"R_FNAME"_s), u"Marisol"_s);
    EXPECT_EQ(values.value(u"R_ADDR"_s), u"2250 Mockingbird Sample Lane Apt 4B"_s);
    EXPECT_EQ(values.value(u"R_CSZ"_s), u"Chatham, IL 62629"_s);
    const FormRecords::Created created = FormRecords::create(misc(), values);
    ASSERT_EQ(created.status, FormRecords::Status::Done);
    EXPECT_EQ(created.clientId, u"1"_s);
    EXPECT_EQ(value(u"SELECT R_LNAME || '|' || P_NAME || '|' || P_STATE1 FROM [1099MISC] "
                    "WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = '1'"_s,
                  { cabinet, quenby })
                  .toString(),
        u"Quenby|Demo Cabinet Works Inc|"_s);

    // She is renamed: her wage statement and her 1099-MISC follow; the bank's recipient 2 does not.
    const QStringList bankTables { u"1099INT"_s, u"1099DIV"_s, u"1098"_s, u"W2"_s, u"1099MISC"_s };
    QList<vexa::test::TableSnapshot> before;
    for (const QString& table : bankTables)
        before << snapshot(table, u"COMPFEDID = ?"_s, { bank });
    values.set(u"R_LNAME"_s, u"O'Quenby"_s);
    ASSERT_EQ(FormRecords::updateAllForms(misc(), values), FormRecords::Status::Done);
    EXPECT_EQ(value(u"SELECT EE_LNAME FROM W2 WHERE COMPFEDID = ? AND PERSID = ?"_s, { cabinet, quenby }),
        u"O\"Quenby"_s);
    EXPECT_EQ(
        value(u"SELECT R_LNAME FROM [1099MISC] WHERE COMPFEDID = ? AND PERSID = ?"_s, { cabinet, quenby }),
        u"O\"Quenby"_s);
    for (int i = 0; i < bankTables.size(); ++i)
        EXPECT_TRUE(vexa::test::sameRows(before[i], snapshot(bankTables[i], u"COMPFEDID = ?"_s, { bank })));

    // A print run staged Wendleton's and Oakline's forms; the totals row sums the finished forms.
    exec(u"INSERT INTO Print99MISC (P_NAME, P_NAME2, R_SSN, R_LNAME, R_NAME2, ID_CLIENT, RENTS, NONEE_COM, "
         "STATETX1, COMPFEDID, PERSID) SELECT P_NAME, P_NAME2, R_SSN, R_LNAME, R_NAME2, ID_CLIENT, RENTS, "
         "NONEE_COM, STATETX1, COMPFEDID, PERSID FROM [1099MISC] WHERE COMPFEDID = ? AND PERSID IN (3, 4)"_s,
        { cabinet });
    ASSERT_EQ(PrintTotals::create(misc(), cabinet), PrintTotals::Status::Done);
    ASSERT_EQ(count(u"Print99MISC"_s), 3);
    const auto totals = [&](const QString& column) {
        return value(u"SELECT [%1] FROM Print99MISC WHERE VOID = 'X'"_s.arg(column)).toString();
    };
    EXPECT_EQ(totals(u"P_NAME"_s), u"Demo Cabinet Works Inc"_s);
    EXPECT_EQ(totals(u"P_CSZ"_s), u"Total number of payees: "_s);
    EXPECT_EQ(totals(u"P_PHONE"_s), u"2"_s);
    EXPECT_EQ(totals(u"RENTS"_s), u"14400.00"_s);
    EXPECT_EQ(totals(u"NONEE_COM"_s), u"8640.00"_s);
    for (const QString& column : misc().boxColumns(InPrintTotals))
        if (column != u"RENTS"_s && column != u"NONEE_COM"_s) {
            EXPECT_EQ(totals(column), u"-0-"_s) << column.toStdString();
        }
    EXPECT_EQ(totals(u"R_SSN"_s), u"YEAR-13"_s);
    EXPECT_EQ(totals(u"ID_CLIENT"_s), u"99"_s);
    EXPECT_EQ(totals(u"ACCT_NO"_s), u"ZZZZZZZZZZ"_s);
    // The staged forms keep their amounts, formatted as the print shows them.
    EXPECT_EQ(value(u"SELECT RENTS || '|' || NONEE_COM FROM Print99MISC WHERE R_LNAME = 'Wendleton'"_s),
        u"|8640.00"_s);

    // A form numbered by hand "A" is passed over: her next form is "2".
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, R_SSN) VALUES (?, ?, 'A', '802-31-0202')"_s,
        { cabinet, quenby });
    EXPECT_EQ(FormRecords::create(misc(), values).clientId, u"2"_s);
}

// The bank's two finished 1099-INT forms, staged for a print run, total into one row.
TEST_F(DemoFormRecords, TheInterestTotalsRowSumsTheBanksForms)
{
    const FormDescriptor& interest = *findForm(u"1099INT"_s);
    const int bank = companyNamed(u"Demo Prairie Savings Bank"_s);
    exec(u"INSERT INTO Print99INT (P_NAME, P_NAME2, R_SSN, R_LNAME, ID_CLIENT, INTEREST, PENALTY, STATETAX, "
         "COMPFEDID, PERSID) SELECT P_NAME, P_NAME2, R_SSN, R_LNAME, ID_CLIENT, INTEREST, PENALTY, STATETAX, "
         "COMPFEDID, PERSID FROM [1099INT] WHERE COMPFEDID = ?"_s,
        { bank });
    ASSERT_EQ(PrintTotals::create(interest, bank), PrintTotals::Status::Done);
    const auto totals = [&](const QString& column) {
        return value(u"SELECT [%1] FROM Print99INT WHERE VOID = 'X'"_s.arg(column)).toString();
    };
    EXPECT_EQ(totals(u"P_PHONE"_s), u"2"_s);
    const QStringList summed = interest.boxColumns(InPrintTotals);
    EXPECT_EQ(summed,
        (QStringList { u"INTEREST"_s, u"PENALTY"_s, u"INT_BOND"_s, u"FEDTX_WH"_s, u"EXPENSES"_s,
            u"FORG_TXPD"_s, u"TAX_EXEMPT_INT"_s, u"PRIVATE_BOND"_s }));
    for (const QString& column : summed)
        EXPECT_EQ(totals(column),
            column == u"INTEREST"_s      ? u"1397.67"_s
                : column == u"PENALTY"_s ? u"25.00"_s
                                         : u"-0-"_s)
            << column.toStdString();
    EXPECT_EQ(totals(u"STATETAX"_s), QString());
}

} // namespace
