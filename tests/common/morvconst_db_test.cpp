#include "common/DBObj.h"
#include "common/morvconst.h"

#include "support/DatabaseTest.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace morvconst;

namespace {

// A file of an earlier version, which the program gives its prefix table (the shipped one has it).
class MorvconstDb : public vexa::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(u"DROP TABLE EIN_Validation"_s);
    }
};

TEST_F(MorvconstDb, PrefixTableIsCreatedFilledAndKeptRight)
{
    ASSERT_FALSE(dbObj().TableExists(u"EIN_Validation"_s));
    ASSERT_TRUE(EnsureEINValidation());
    EXPECT_EQ(count(u"EIN_Validation"_s), 84);
    FixEINValidation();
    EXPECT_EQ(count(u"EIN_Validation"_s), 88);
    EXPECT_EQ(count(u"EIN_Validation"_s, u"Location = 'Kansas City' AND Prefixes = '40'"_s), 1);

    // Repeated activations keep 88 rows; a doubled row is made single, a removed one comes back.
    ASSERT_TRUE(EnsureEINValidation());
    exec(u"INSERT INTO EIN_Validation (Location, Prefixes) VALUES ('Internet', '69')"_s);
    exec(u"DELETE FROM EIN_Validation WHERE Prefixes = '47' AND Location = 'Philadelphia'"_s);
    FixEINValidation();
    FixEINValidation();
    EXPECT_EQ(count(u"EIN_Validation"_s), 88);
    EXPECT_EQ(count(u"EIN_Validation"_s, u"Prefixes = '69'"_s), 1);
    EXPECT_EQ(count(u"EIN_Validation"_s, u"Prefixes = '47'"_s), 1);
}

// Employer numbers and whether their prefix is one of the list's.
constexpr std::pair<const char16_t*, bool> kEinCases[] = {
    { u"10-1234567", true },
    { u"01-0000000", true },
    { u"47-9999999", true },
    { u"69-1234567", true },
    { u"97-1234567", true },
    { u"31-1234567", true },
    { u"00-1234567", false },
    { u"07-1234567", false },
    { u"49-1234567", false },
    { u"89-1234567", false },
    { u"79-1234567", false },
    { u"1", false },
    { u"", false },
    { u"1'-1234567", false },
    { u"' OR 1=1 --", false },
    { u"36-5550242", true },
    { u"70-1234567", true },
    { u"08-1234567", false },
};

TEST_F(MorvconstDb, EmployerNumberPrefixes)
{
    ASSERT_TRUE(EnsureEINValidation());
    FixEINValidation();
    for (const auto& [ein, valid] : kEinCases)
        EXPECT_EQ(IsValidEINPrefix(QString::fromUtf16(ein)), valid) << QString::fromUtf16(ein).toStdString();
}

TEST_F(MorvconstDb, APrefixTableThatCannotBeCreatedIsNotFilled)
{
    // The check of names is exact while the engine's are not: the table is missing to the check
    // and cannot be created all the same.
    exec(u"CREATE TABLE ein_validation (Location VARCHAR(50), Prefixes VARCHAR(2))"_s);
    EXPECT_FALSE(EnsureEINValidation());
    EXPECT_EQ(count(u"ein_validation"_s), 0);
}

// A file the start has not given its table yet judges every number as the table would once made,
// and the check makes no table and logs nothing.
TEST_F(MorvconstDb, PrefixCheckWithoutTheTableJudgesByTheListTheStartWrites)
{
    for (const auto& [ein, valid] : kEinCases)
        EXPECT_EQ(IsValidEINPrefix(QString::fromUtf16(ein)), valid) << QString::fromUtf16(ein).toStdString();
    EXPECT_FALSE(dbObj().TableExists(u"EIN_Validation"_s));
    EXPECT_EQ(count(u"SQLErrors"_s), 0);
}

// A table that stands is the one asked, whatever the list says.
TEST_F(MorvconstDb, PrefixCheckAsksTheTableWhereItStands)
{
    exec(u"CREATE TABLE EIN_Validation (Location VARCHAR(50), Prefixes VARCHAR(2))"_s);
    exec(u"INSERT INTO EIN_Validation (Location, Prefixes) VALUES ('Andover', '10')"_s);
    EXPECT_TRUE(IsValidEINPrefix(u"10-1234567"_s));
    EXPECT_FALSE(IsValidEINPrefix(u"36-5550242"_s));
}

TEST_F(MorvconstDb, NextClientIdPerRecipientAndPayer)
{
    for (const QString& table : { u"1099MISC"_s, u"W2C"_s }) {
        exec(u"DROP TABLE IF EXISTS [%1]"_s.arg(table));
        exec(u"CREATE TABLE [%1] (PERSID INTEGER, COMPFEDID INTEGER, ID_CLIENT VARCHAR(10) COLLATE NOCASE)"_s
                 .arg(table));
    }
    const auto add = [&](const QString& table, int pers, int company, const QString& id) {
        exec(u"INSERT INTO [%1] (PERSID, COMPFEDID, ID_CLIENT) VALUES (?, ?, ?)"_s.arg(table),
            { pers, company, id });
    };
    add(u"1099MISC"_s, 5, 1, u"1"_s);
    add(u"1099MISC"_s, 5, 1, u"2"_s);
    add(u"1099MISC"_s, 5, 1, u"9"_s);
    add(u"1099MISC"_s, 5, 1, u"A"_s); // not a number: passed over
    add(u"1099MISC"_s, 8, 1, u"B"_s);
    add(u"1099MISC"_s, 5, 2, u"30"_s); // another payer
    add(u"1099MISC"_s, 6, 1, u"0"_s); // appended, not numbered yet
    add(u"W2C"_s, 5, 1, u"4"_s);

    const struct {
        const char16_t* form;
        const char16_t* pers;
        const char16_t* company;
        const char16_t* next;
    } cases[] = {
        { u"1099MISC", u"5", u"1", u"10" }, // numeric maximum, not the text maximum "9"
        { u"1099MISC", u"5", u"2", u"31" },
        { u"1099MISC", u"6", u"1", u"1" },
        { u"1099MISC", u"7", u"1", u"1" },
        { u"1099MISC", u"8", u"1", u"1" },
        { u"1099MISC", u"", u"1", u"1" },
        { u"1099MISC", u"5 OR 1=1", u"1", u"1" },
        { u"W2C", u"5", u"1", u"5" },
        { u"1099MISC", u" 5 ", u"1", u"10" },
        { u"NOTAFORM", u"5", u"1", u"1" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextClientID(
                      QString::fromUtf16(c.form), QString::fromUtf16(c.pers), QString::fromUtf16(c.company)),
            QString::fromUtf16(c.next))
            << QString::fromUtf16(c.form).toStdString() << " " << QString::fromUtf16(c.pers).toStdString();
    }
}

// A run that numbers many forms reads the payer's numbers once and hands out what NextClientID
// would give after each form it numbered.
TEST_F(MorvconstDb, ClientIdCounterCountsOnAsNextClientIdWould)
{
    exec(u"DROP TABLE IF EXISTS [1099MISC]"_s);
    exec(u"CREATE TABLE [1099MISC] (PERSID INTEGER, COMPFEDID INTEGER, ID_CLIENT VARCHAR(10))"_s);
    const auto add = [&](int pers, int company, const QString& id) {
        exec(u"INSERT INTO [1099MISC] (PERSID, COMPFEDID, ID_CLIENT) VALUES (?, ?, ?)"_s,
            { pers, company, id });
    };
    add(5, 1, u"2"_s);
    add(5, 1, u"9"_s);
    add(5, 1, u"A"_s); // not a number: passed over
    add(5, 2, u"30"_s); // another payer
    add(6, 1, u"0"_s);
    add(8, 1, u"B"_s);
    add(9, 1, u"-5"_s); // counts on by its digits, never past the largest
    add(10, 1, u"99"_s); // a carry
    add(11, 1, u"7.5"_s); // a fraction counts from its whole part

    ClientIdCounter counter(u"1099MISC"_s, 1);
    for (const int pers : { 5, 5, 6, 7, 8, 7, 5, 9, 9, 10, 10, 11, 11 }) {
        const QString expected = NextClientID(u"1099MISC"_s, QString::number(pers), u"1"_s);
        EXPECT_EQ(counter.next(pers), expected) << pers;
        add(pers, 1, expected);
    }
    EXPECT_EQ(NextClientID(u"1099MISC"_s, u"5"_s, u"1"_s), u"13"_s);

    ClientIdCounter unnumbered(u"NOTAFORM"_s, 1);
    EXPECT_EQ(unnumbered.next(5), u"1"_s);
    EXPECT_EQ(unnumbered.next(5), u"1"_s);
}

TEST_F(MorvconstDb, NextClientIdOfAMissingTableIsOne)
{
    EXPECT_EQ(NextClientID(u"1099R"_s, u"1"_s, u"1"_s), u"1"_s);
}

TEST_F(MorvconstDb, NextCompanyAndFilerIds)
{
    if (!dbObj().TableExists(u"COMPANY"_s))
        exec(u"CREATE TABLE COMPANY (COMPANYID INTEGER)"_s);
    if (!dbObj().TableExists(u"Filer"_s))
        exec(u"CREATE TABLE Filer (FilerID INTEGER)"_s);
    exec(u"DELETE FROM COMPANY"_s);
    exec(u"DELETE FROM Filer"_s);
    EXPECT_EQ(NextCompanyID(), u"1"_s);
    EXPECT_EQ(NextFilerID(), u"1"_s);
    exec(u"INSERT INTO COMPANY (COMPANYID) VALUES (9), (3)"_s);
    exec(u"INSERT INTO Filer (FilerID) VALUES (41)"_s);
    EXPECT_EQ(NextCompanyID(), u"10"_s);
    EXPECT_EQ(NextFilerID(), u"42"_s);
}

} // namespace
