// The demonstration data import with the shipped demonstration database: what it copies, and that a
// file it cannot use changes nothing.
#include "import/DemoImport.h"

#include "platform/db/Database.h"

#include "support/DatabaseTest.h"
#include "support/TestPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using vexa::import::demoClearedTables;
using vexa::import::demoTables;
using vexa::import::importDemoDatabase;

namespace {

QByteArray hashOf(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class DemoImport : public vexa::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        QDir(dir.path()).mkpath(u"demo folder #1"_s);
        demo = vexa::test::copyDemoDatabase(filePath(u"demo folder #1"_s));
        ASSERT_FALSE(demo.isEmpty());
        // The program's own data, every piece of which the demonstration data replaces.
        exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name) VALUES (1, '11-1111111', 'Old Payer'), "
             "(9, '99-9999999', 'Other Old Payer')"_s);
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, FNAME) VALUES (1, 7, '801-00-0007', 'Old')"_s);
        exec(u"INSERT INTO [3921] (COMPFEDID, PERSID) VALUES (1, 7)"_s);
        exec(u"INSERT INTO [3922] (COMPFEDID, PERSID) VALUES (9, 1)"_s);
        exec(u"INSERT INTO CompanyNotes (CompanyID, Notes) VALUES (2, 'old note')"_s);
        exec(u"INSERT INTO TempPayeeErr (CompanyID, SSN) VALUES (1, '801-00-0007')"_s);
        exec(u"INSERT INTO IMPORTPAYEES (COMPANYID, EE_SSN) VALUES (1, '801-00-0007')"_s);
        exec(u"INSERT INTO FormAlignment (FormName, UpDown) VALUES ('W2', '3')"_s);
    }

    // Changes the copy of the demonstration database before it is imported.
    void changeDemo(const QStringList& statements)
    {
        auto db = vexa::db::Database::open(demo);
        for (const QString& sql : statements)
            db->Execute(sql);
    }

    QStringList rowsIn(vexa::db::Database& db, const QString& table, const QString& columns = u"*"_s)
    {
        return vexa::test::rowsOf(db, u"SELECT %1 FROM [%2] ORDER BY rowid"_s.arg(columns, table));
    }

    QStringList attached()
    {
        return vexa::test::rowsOf(handle(), u"SELECT name FROM pragma_database_list WHERE name <> 'temp'"_s);
    }

    QString demo;
};

TEST_F(DemoImport, ReplacesThePayersDataByTheDemonstrationData)
{
    changeDemo({ u"UPDATE PERSON SET ADDRESS2 = NULL WHERE PERSID = 1"_s,
        u"UPDATE W2 SET EE_ADDR2 = NULL, OTH_LN4 = NULL"_s,
        u"ALTER TABLE PERSON ADD COLUMN Nickname VARCHAR(20)"_s, // a column the program lacks
        u"ALTER TABLE PERSON DROP COLUMN PHONE"_s, // one it has that the file lacks
        u"INSERT INTO FormAlignment (FormName, UpDown) VALUES ('1099MISC', '2')"_s });
    // A row the program's table refuses is left out and counted.
    exec(u"CREATE TRIGGER RefuseNote BEFORE INSERT ON CompanyNotes WHEN NEW.CompanyID = 3 "
         "BEGIN SELECT RAISE(IGNORE); END"_s);
    const QByteArray before = hashOf(demo);
    QStringList heard;

    const auto result = importDemoDatabase(demo, [&](const QString& s) { heard << s; });

    ASSERT_TRUE(result.done) << result.message.toStdString();
    EXPECT_EQ(result.refusedRows, 1);
    EXPECT_EQ(
        heard, (QStringList { u"Collecting payers' and payees' data..."_s, u"Collecting tax data..."_s }));
    auto source = vexa::db::Database::open(demo, vexa::db::Database::Shared, true);
    for (const vexa::import::DemoTable& t : demoTables()) {
        if (t.target == u"PERSON"_s || t.target == u"CompanyNotes"_s)
            continue;
        EXPECT_EQ(rowsIn(handle(), t.target), rowsIn(*source, t.source)) << t.target.toStdString();
    }
    const QString personColumns = u"COMPANYID, PERSID, SSN, FNAME, LNAME, ADDRESS1, ADDRESS2"_s;
    EXPECT_EQ(rowsIn(handle(), u"PERSON"_s, personColumns), rowsIn(*source, u"PERSON"_s, personColumns));
    EXPECT_EQ(count(u"PERSON"_s, u"PHONE IS NOT NULL"_s), 0);
    EXPECT_EQ(rowsIn(handle(), u"CompanyNotes"_s, u"CompanyID"_s), (QStringList { u"1"_s, u"2"_s }));
    EXPECT_EQ(count(u"PERSON"_s, u"ADDRESS2 IS NULL"_s), 0);
    EXPECT_EQ(count(u"W2"_s, u"EE_ADDR2 IS NULL OR OTH_LN4 IS NULL"_s), 0);
    EXPECT_GT(count(u"W2"_s), 0);
    for (const char16_t* emptied : { u"3921", u"3922", u"TempPayeeErr", u"IMPORTPAYEES" })
        EXPECT_EQ(count(QString::fromUtf16(emptied)), 0) << QString::fromUtf16(emptied).toStdString();
    EXPECT_EQ(count(u"COMPANY"_s, u"Name LIKE 'Old%'"_s), 0);

    EXPECT_EQ(hashOf(demo), before) << "the demonstration file is only read";
    EXPECT_EQ(attached(), QStringList { u"main"_s });
    // A second import finds everything as the first left it.
    ASSERT_TRUE(importDemoDatabase(demo).done);
    EXPECT_EQ(count(u"COMPANY"_s), 3);
}

// The file's lines are as its build left them: a recipient without a last name, once listed as
// ", first" (or by an older layout), is listed by his name; every other line stays as the file has it.
TEST_F(DemoImport, ListsARecipientWithoutALastNameByHisName)
{
    changeDemo({ u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, FNAME, LNAME, MNAME, NAME2, NAMELIST) VALUES "
                 "(2, 3, '93-7654321', 'Cascade Property Holdings LLC', '', '', '', "
                 "'93-7654321    , Cascade Property Holdings LLC'), "
                 "(3, 2, '412-55-6701', ' Lee\"s Shop ', NULL, 'Q', NULL, '412-55-6701 :  , Lee\"s Shop'), "
                 "(1, 5, '12-3456789', '', ' ', '', 'Acme Leasing', '12-3456789    , '), "
                 "(1, 6, '412-55-6702', 'Ann', 'Quinn', 'Q', '', '412-55-6702   Quinn, Ann Q'), "
                 "(3, 3, '412-55-6703', 'Bo', 'Lee', '', '', 'as an earlier build kept it')"_s });
    auto source = vexa::db::Database::open(demo, vexa::db::Database::Shared, true);
    const QString composed = u"COMPANYID = 2 AND PERSID = 3 OR COMPANYID = 3 AND PERSID = 2 "
                             "OR COMPANYID = 1 AND PERSID = 5"_s;
    const auto lines = [&](vexa::db::Database& db, const QString& which) {
        return vexa::test::rowsOf(db,
            u"SELECT COMPANYID, PERSID, NAMELIST FROM PERSON WHERE %1 ORDER BY COMPANYID, PERSID"_s.arg(
                which));
    };

    ASSERT_TRUE(importDemoDatabase(demo).done);

    EXPECT_EQ(vexa::test::rowsOf(handle(),
                  u"SELECT NAMELIST FROM PERSON WHERE %1 ORDER BY COMPANYID, PERSID"_s.arg(composed)),
        (QStringList { u"12-3456789    Acme Leasing"_s, u"93-7654321    Cascade Property Holdings LLC"_s,
            u"412-55-6701   Lee\"s Shop"_s }));
    const QString others = u"NOT (%1)"_s.arg(composed);
    EXPECT_EQ(lines(handle(), others), lines(*source, others));
}

// A file whose build kept TINs as pasted comes in with each TIN as every writer stores it: the blanks
// around a recipient's TIN and a form's go, and the payer's number in bare digits takes his EIN's dash.
TEST_F(DemoImport, ATinStoredWithBlanksComesInWithout)
{
    changeDemo({ u"UPDATE PERSON SET SSN = '36-5550242 ' WHERE COMPANYID = 1 AND PERSID = 4"_s,
        u"UPDATE [1099MISC] SET R_SSN = '36-5550242 ', FEDERALID = '045550117' WHERE COMPFEDID = 1 AND "
        "PERSID = 4"_s,
        u"UPDATE W2 SET EE_SSN = char(160) || EE_SSN WHERE COMPFEDID = 1 AND PERSID = 1"_s,
        u"UPDATE COMPANY SET Comp_ID = '045550117' WHERE COMPANYID = 1"_s });

    ASSERT_TRUE(importDemoDatabase(demo).done);

    EXPECT_EQ(vexa::test::rowsOf(handle(), u"SELECT SSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = 4"_s),
        QStringList { u"36-5550242"_s });
    EXPECT_EQ(vexa::test::rowsOf(handle(),
                  u"SELECT R_SSN || '|' || FEDERALID FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 4"_s),
        QStringList { u"36-5550242|04-5550117"_s });
    EXPECT_EQ(
        vexa::test::rowsOf(handle(), u"SELECT DISTINCT EE_SSN FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"_s),
        QStringList { u"801-24-0101"_s });
    EXPECT_EQ(vexa::test::rowsOf(handle(), u"SELECT Comp_ID FROM COMPANY WHERE COMPANYID = 1"_s),
        QStringList { u"04-5550117"_s });
}

// A payer's e-mail an earlier build rolled forward with its apostrophe masked comes in as typed, on his
// row and on his transmittal's copy; a quoted local part stays.
TEST_F(DemoImport, AMaskedEmailComesInAsTyped)
{
    changeDemo({ u"UPDATE COMPANY SET Email = 'r.o\"dell@acme.example' WHERE COMPANYID = 1"_s,
        u"UPDATE COMPANY SET Email = '\"ann lee\"@acme.example' WHERE COMPANYID = 2"_s,
        u"INSERT INTO [1096] (COMPFEDID, P_EMAIL) VALUES (1, 'r.o\"dell@acme.example')"_s });

    ASSERT_TRUE(importDemoDatabase(demo).done);

    EXPECT_EQ(vexa::test::rowsOf(handle(),
                  u"SELECT Email FROM COMPANY WHERE COMPANYID IN (1, 2) UNION ALL "
                  "SELECT P_EMAIL FROM [1096] WHERE COMPFEDID = 1 AND P_EMAIL LIKE 'r.o%'"_s),
        (QStringList {
            u"r.o'dell@acme.example"_s, u"\"ann lee\"@acme.example"_s, u"r.o'dell@acme.example"_s }));
}

// A recipient's and a payer's state code an earlier build kept padded or in small letters comes in as
// the state code reader writes it, as the form tables' codes do.
TEST_F(DemoImport, APaddedOrSmallStateCodeComesInAsTheReaderWritesIt)
{
    changeDemo({ u"UPDATE PERSON SET STATE = ' il ' WHERE COMPANYID = 1 AND PERSID = 4"_s,
        u"UPDATE COMPANY SET State = 'ny' WHERE COMPANYID = 1"_s });

    ASSERT_TRUE(importDemoDatabase(demo).done);

    EXPECT_EQ(vexa::test::rowsOf(handle(),
                  u"SELECT STATE FROM PERSON WHERE COMPANYID = 1 AND PERSID = 4 UNION ALL "
                  "SELECT State FROM COMPANY WHERE COMPANYID = 1"_s),
        (QStringList { u"IL"_s, u"NY"_s }));
}

TEST_F(DemoImport, AFileItCannotUseChangesNothing)
{
    std::vector<vexa::test::TableSnapshot> before;
    for (const QString& t : demoClearedTables())
        before.push_back(snapshot(t));
    const QString garbage = filePath(u"garbage.mdb"_s);
    const QString truncated = filePath(u"truncated.mdb"_s);
    const QString noTable = filePath(u"notable.mdb"_s);
    const QString scrambled = filePath(u"scrambled.mdb"_s);
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        QFile whole(demo);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        QFile part(truncated);
        ASSERT_TRUE(part.open(QIODevice::WriteOnly));
        part.write(whole.read(whole.size() / 3));
    }
    ASSERT_TRUE(QFile::copy(demo, noTable));
    ASSERT_TRUE(QFile::copy(demo, scrambled));
    {
        QFile f(scrambled);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The demonstration rows lie in the last pages, past the tables' definitions.
        for (qint64 at = f.size() - 3 * 4096; at < f.size(); at += 4096) {
            f.seek(at);
            f.write(QByteArray(64, '\xff'));
        }
    }

    struct Case {
        const char* what;
        QString file;
        QStringList demoChanges; // made to the demonstration copy first
        QString message; // a part of the message
        QString refusal = {}; // a trigger of the program's database that refuses a change
    };
    const QString refuseW2
        = u"CREATE TRIGGER RefuseW2 BEFORE INSERT ON W2 BEGIN SELECT RAISE(ABORT, 'refused'); END"_s;
    const QString refuseLine = u"CREATE TRIGGER RefuseLine BEFORE UPDATE OF NAMELIST ON PERSON "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s;
    const Case cases[] = {
        { "missing file", filePath(u"Demow2013.mdb"_s), {}, u"was not found"_s },
        { "no path", {}, {}, u"No demonstration database"_s },
        { "not a database", garbage, {}, u"cannot be read as a demonstration database"_s },
        { "cut short", truncated, {},
            u"\"truncated.mdb\" cannot be read as a demonstration database: it is damaged"_s },
        { "pages overwritten", scrambled, {}, u"\"scrambled.mdb\" is damaged"_s },
        { "the program's own database", path, {}, u"the program's own database"_s },
        { "a table missing", noTable, {}, u"it has no table W3C"_s },
        { "a list line refused", demo,
            { u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, FNAME, LNAME, NAMELIST) VALUES "
              "(2, 3, '93-7654321', 'Cascade Property Holdings LLC', '', '93-7654321    , Cascade')"_s },
            u"could not be copied"_s, refuseLine },
        { "a key column missing", demo, { u"ALTER TABLE W2 RENAME COLUMN COMPFEDID TO PAYER"_s },
            u"its table W2 has no column COMPFEDID"_s },
        { "a copy that fails half way", demo, { u"ALTER TABLE W2 RENAME COLUMN PAYER TO COMPFEDID"_s },
            u"could not be copied"_s, refuseW2 },
    };
    {
        auto db = vexa::db::Database::open(noTable);
        db->Execute(u"DROP TABLE W3C"_s);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.demoChanges.isEmpty())
            changeDemo(c.demoChanges);
        if (!c.refusal.isEmpty()) {
            exec(c.refusal);
            ++expectedFailures;
        }
        const auto result = importDemoDatabase(c.file);
        EXPECT_FALSE(result.done);
        EXPECT_TRUE(result.message.contains(c.message)) << result.message.toStdString();
        for (const vexa::test::TableSnapshot& b : before)
            EXPECT_TRUE(vexa::test::sameRows(b, snapshot(b.table))) << b.table.toStdString();
        EXPECT_EQ(attached(), QStringList { u"main"_s });
    }
}

} // namespace
