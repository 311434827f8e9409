/*
 * Tests DBObj, the program's layer over its database: opening and closing, running statements, the
 * SQLErrors failure log, transactions, record sets, saved queries and the table builders. The
 * results have opposite senses: Execute returns true when the statement failed, Exec returns an
 * error number with 0 for success, and the openers and builders return true for success. Calls
 * without such a result throw a VbError when the database is closed, which jetNumberOf turns into
 * a number. A test that causes logged failures sets expectedFailures to their count and scripts
 * messages before they appear. Log rows written during a transaction are held back until it ends,
 * so tests read them after that.
 */
#include "common/DBObj.h"

#include "platform/db/JetErrors.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Handler.h"
#include "support/DamagedPage.h"
#include "support/DatabaseTest.h"
#include "support/FailingDisk.h"
#include "support/QtPrinters.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sqlite3.h>

using namespace vexa::db;

namespace {

// Gives the number of the VbError the body throws, or 0 if it throws nothing. Exceptions of other
// types pass through and fail the test.
int jetNumberOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const vexa::vb::VbError& e) {
        return e.number;
    }
    return 0;
}

// A statement of exactly `n` characters that fails (its table does not exist).
QString failingStatement(int n)
{
    QString sql = QStringLiteral("DELETE FROM NoSuchTable WHERE x = ''");
    // The filler goes before the closing quote, so the statement stays well formed and fails for
    // its table alone. The bare text has 36 characters, so n must be at least 36; for 100, 64 are
    // inserted.
    sql.insert(sql.size() - 1, QString(n - sql.size(), u'x'));
    return sql;
}

} // namespace

// A fresh copy of the shipped database opened through a DBObj of the test's own. The test fails
// when SQLErrors gains failures it did not announce, and on any prompt it did not script.
class DBObjTest : public vexa::test::DatabaseTest {
protected:
    // The base class is constructed before the member obj, so its constructor may bind this
    // reference but must not use the object behind it.
    DBObjTest()
        : DatabaseTest(obj)
    {
    }
    // Reads through the database handle instead of DBObj's openers, so the check does not depend
    // on the methods under test. No row gives an invalid QVariant, whose toInt is 0.
    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        auto rs = obj.GetDBHandle()->OpenRecordset(sql, dbOpenSnapshot, params);
        return rs->Eof() ? QVariant() : rs->value(0);
    }
    // One row of SQLErrors, with the members in column order because logRows fills them by
    // position. A long statement takes several rows: sqlNum counts its pieces from 1 and partOf
    // holds the entry number of the first piece.
    struct LogRow {
        QString when;
        qint64 entry;
        QString calledFrom;
        int sqlNum;
        QString strSQL;
        QString procedure;
        int err;
        QString error;
        qint64 partOf;
    };
    QList<LogRow> logRows()
    {
        QList<LogRow> rows;
        auto rs = obj.GetDBHandle()->OpenRecordset(
            QStringLiteral("SELECT * FROM SQLErrors ORDER BY Entry"), dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            rows << LogRow { rs->value(0).toString(), rs->value(1).toLongLong(), rs->value(2).toString(),
                rs->value(3).toInt(), rs->value(4).toString(), rs->value(5).toString(), rs->value(6).toInt(),
                rs->value(7).toString(), rs->value(8).toLongLong() };
        return rows;
    }

    // Declared before obj and so destroyed after it: a message raised while obj is being destroyed
    // still meets the test's prompts.
    vexa::test::TestPrompts prompts;
    DBObj obj;
};

// --- Connection -----------------------------------------------------------------------------

TEST_F(DBObjTest, OpensOnceAndRefusesANewNameWhileOpen)
{
    Database* first = obj.GetDBHandle();
    // One message is scripted for the two calls below. OpenDB still returns true, since a database
    // is open, but it is the first one, under its old name.
    prompts.expectMsgBox(QStringLiteral("Application Error: The Database object is already open!"),
        vexa::prompts::vbOK, vexa::prompts::programTitle());
    obj.DatabaseName(dir.filePath(QStringLiteral("other.mdb")));
    EXPECT_TRUE(obj.OpenDB());
    EXPECT_EQ(obj.GetDBHandle(), first);
    EXPECT_EQ(obj.GetDBName(), path);
    EXPECT_EQ(obj.GetConnect(), QString()); // no password anywhere

    obj.CloseDB();
    EXPECT_FALSE(obj.isOpen());
    EXPECT_EQ(obj.GetDBHandle(), nullptr);
    EXPECT_EQ(obj.GetDBName(), QString());
    // CloseDB clears the name as well as the handle, so opening again without naming the file
    // fails.
    EXPECT_FALSE(obj.OpenDB()); // the name must be given again
    obj.DatabaseName(path);
    EXPECT_TRUE(obj.OpenDB());
}

TEST(DBObjOpen, MissingOrForeignFileIsAQuietFailure)
{
    vexa::test::TestPrompts prompts;
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("w2013.mdb"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 15 bytes repeated 100 times make 1500, well past the 100 bytes of an SQLite header, so the
    // file is turned down for its content and not for being too short.
    f.write(QByteArray("not a database\n").repeated(100));
    f.close();
    // An absent file, a file of another kind and no name at all must end alike: false, no handle,
    // and no prompt, as none is scripted.
    for (const QString& p : { dir.filePath(QStringLiteral("missing.mdb")), text, QString() }) {
        DBObj obj;
        obj.DatabaseName(p);
        EXPECT_FALSE(obj.OpenDB()) << p.toStdString();
        EXPECT_FALSE(obj.isOpen());
        EXPECT_EQ(obj.GetDBHandle(), nullptr);
    }
}

// --- Statements and the failure log ---------------------------------------------------------

TEST_F(DBObjTest, ExecuteReportsFailureAsTrueAndBindsValues)
{
    // False means success here, the reverse of most of DBObj's methods.
    EXPECT_FALSE(obj.Execute(QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES (?)"),
        QStringLiteral("Test.Insert"), { QStringLiteral("123-45-6789") }));
    EXPECT_EQ(obj.GetNumberOfRowsAffected(), 1);
    // An unknown column is reported as too few parameters, because Jet takes a name it cannot
    // resolve for a parameter without a value.
    EXPECT_TRUE(obj.Execute(QStringLiteral("UPDATE LogFile SET Nope = ? WHERE ComputerName = ?"),
        QStringLiteral("Test.Update"), { 1, QStringLiteral("123-45-6789") }));
    expectedFailures = 1;
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 1);
    // The log keeps the statement with its placeholders, never the values.
    EXPECT_EQ(rows[0].strSQL, QStringLiteral("UPDATE LogFile SET Nope = ? WHERE ComputerName = ?"));
    EXPECT_EQ(rows[0].calledFrom, QStringLiteral("Test.Update"));
    EXPECT_EQ(rows[0].procedure, QStringLiteral("Execute"));
    EXPECT_EQ(rows[0].err, jetTooFewParameters);
    EXPECT_EQ(rows[0].when, vexa::vb::Date().toString(Qt::ISODate));
    EXPECT_FALSE(rows[0].error.isEmpty());
}

// A statement length and the sizes of the log rows it must be cut into: 101 characters give 100
// and 1.
struct PieceCase {
    int length;
    QList<int> pieces;
};
void PrintTo(const PieceCase& c, std::ostream* os)
{
    *os << c.length;
}

class LogPieces : public DBObjTest, public testing::WithParamInterface<PieceCase> { };

TEST_P(LogPieces, OneRowPerHundredCharacters)
{
    // A failure already in the log: the next one starts above it.
    ASSERT_TRUE(obj.Execute(QStringLiteral("DELETE FROM Nope"), QStringLiteral("first")));
    const QString sql = failingStatement(GetParam().length);
    ASSERT_EQ(sql.size(), GetParam().length);
    EXPECT_TRUE(obj.Execute(sql, QStringLiteral("Person.InsertEmpCSZ")));

    auto rows = logRows();
    // Counts failures, not rows: the statement of 250 characters adds three rows but is one
    // failure.
    expectedFailures = 2;
    ASSERT_EQ(rows.size(), GetParam().pieces.size() + 1);
    EXPECT_EQ(rows[0].entry, 1);
    EXPECT_EQ(rows[0].partOf, 1);
    QString joined;
    for (int i = 0; i < GetParam().pieces.size(); ++i) {
        const LogRow& r = rows[i + 1];
        // For 250 characters the entries are 2, 3 and 4, the pieces 1, 2 and 3, and partOf is 2 in
        // all three rows.
        EXPECT_EQ(r.entry, 2 + i);
        EXPECT_EQ(r.partOf, 2);
        EXPECT_EQ(r.sqlNum, i + 1);
        EXPECT_EQ(r.strSQL.size(), GetParam().pieces[i]);
        EXPECT_EQ(r.calledFrom, QStringLiteral("Person.InsertEmpCSZ"));
        EXPECT_EQ(r.err, jetTableNotFound);
        joined += r.strSQL;
    }
    EXPECT_EQ(joined, sql);
}

// A length of exactly 100 must not produce an empty second row, and 101 is the first length that
// needs one.
INSTANTIATE_TEST_SUITE_P(DBObj, LogPieces,
    testing::Values(
        PieceCase { 100, { 100 } }, PieceCase { 101, { 100, 1 } }, PieceCase { 250, { 100, 100, 50 } }));

TEST_F(DBObjTest, EmptyStatementFailsWithoutLogOrMessage)
{
    // Neither call may leave a row in the log: expectedFailures is not raised, so a logged failure
    // would fail the test.
    EXPECT_TRUE(obj.Execute(QString(), QStringLiteral("Empty")));
    EXPECT_EQ(obj.Exec(QString()), jetInvalidStatement);
}

TEST_F(DBObjTest, FailOnErrorLeavesTheDataAsItWas)
{
    obj.CreateNOXML();
    ASSERT_FALSE(obj.Execute(QStringLiteral("INSERT INTO NOXML (Filer) VALUES ('a')"), QStringLiteral("t")));
    // The key covers ProgramName and Version, so the two rows below collide on ('V', 1) although
    // their NumberStarts differ.
    obj.CreateID();
    // The second row breaks the key: the first must not stay behind.
    EXPECT_TRUE(
        obj.Execute(QStringLiteral("INSERT INTO ID (ProgramName, Version, NumberStarts) VALUES ('V', 1, 1), "
                                   "('V', 1, 2)"),
            QStringLiteral("t")));
    expectedFailures = 1;
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ID")).toInt(), 0);
    EXPECT_EQ(logRows()[0].err, jetDuplicateKey);
}

TEST_F(DBObjTest, ExecLogsAndShowsNothing)
{
    // Exec hands the number to its caller and leaves no trace, so callers use it where failure is
    // an expected answer. Dropping an absent table has its own number, different from the one for
    // reading or deleting from it.
    EXPECT_EQ(obj.Exec(QStringLiteral("DROP TABLE Nope")), jetTableDoesNotExist);
    // Deleting no rows is a success, not an error.
    EXPECT_EQ(
        obj.Exec(QStringLiteral("DELETE FROM LogFile WHERE ComputerName = ?"), { QStringLiteral("x") }), 0);
}

TEST_F(DBObjTest, InvalidOperationAndExistingDatabaseShowTheirMessages)
{
    // Beginning a transaction by a statement is an invalid operation, inside a command's
    // transaction as outside one: logged once the transaction has ended.
    prompts.expectMsgBox(QStringLiteral("The Database ") + path
            + QStringLiteral(" reports an invalid operation.  Please investigate"),
        vexa::prompts::vbOK, vexa::prompts::programTitle());
    {
        auto command = obj.transaction();
        EXPECT_TRUE(obj.Execute(QStringLiteral("BEGIN"), QStringLiteral("Nested")));
        // The failure has happened but its row is held back while the transaction is open; written
        // now, it would be lost in a rollback.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SQLErrors")).toInt(), 0);
        // The refused BEGIN does not spoil the command's own transaction, which can still be
        // committed.
        ASSERT_TRUE(command.commit());
    }

    prompts.expectMsgBox(QStringLiteral("The Database ") + path
            + QStringLiteral(" already exists. Please choose another name."),
        vexa::prompts::vbOK, vexa::prompts::programTitle());
    // VACUUM INTO refuses a target file that already has content, and here the target is the open
    // database itself.
    EXPECT_TRUE(obj.Execute(QStringLiteral("VACUUM INTO ?"), QStringLiteral("Compact"), { path }));

    prompts.expectMsgBox(QStringLiteral("reports an invalid operation"), vexa::prompts::vbOK);
    DBObj::RecordsetPtr rs;
    // A table-type record set needs the name of a table, so a SELECT is an invalid operation. The
    // message is shown, but no row is logged: two failures are announced below, not three.
    EXPECT_FALSE(obj.OpenRecordSet(rs, QStringLiteral("SELECT * FROM LogFile"), dbOpenTable));

    expectedFailures = 2;
    const auto rows = logRows();
    EXPECT_EQ(rows[0].err, jetInvalidOperation);
    EXPECT_EQ(rows[0].calledFrom, QStringLiteral("Nested"));
    EXPECT_EQ(rows[1].err, jetDatabaseExists);
}

TEST_F(DBObjTest, ClosedDatabaseAndMissingLogTableStillReportFailure)
{
    EXPECT_FALSE(obj.Execute(QStringLiteral("DROP TABLE SQLErrors"), QStringLiteral("t")));
    // With no SQLErrors table there is nowhere to log, and the caller must still get true.
    EXPECT_TRUE(obj.Execute(QStringLiteral("DELETE FROM Nope"), QStringLiteral("no log table")));
    // A log table that refuses the row: the failure is still only reported, never thrown.
    ASSERT_FALSE(obj.Execute(QStringLiteral("CREATE TABLE SQLErrors (Entry INTEGER)"), QStringLiteral("t")));
    EXPECT_TRUE(obj.Execute(QStringLiteral("DELETE FROM Nope"), QStringLiteral("bad log table")));
    // The replacement table has just an Entry column, so the full log row does not fit and none is
    // written.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SQLErrors")).toInt(), 0);

    obj.CloseDB();
    prompts.expectMsgBox(QStringLiteral("Trying to open a snapshot when the database is not open!"),
        vexa::prompts::vbOK, vexa::prompts::programTitle());
    // A closed database is reported in three ways: Execute shows a message, worded as for a
    // snapshot, and returns true; Exec returns the number; GetNumberOfRowsAffected throws it.
    EXPECT_TRUE(obj.Execute(QStringLiteral("DELETE FROM LogFile"), QStringLiteral("closed")));
    EXPECT_EQ(obj.Exec(QStringLiteral("DELETE FROM LogFile")), vexa::vb::vbErrObjectNotSet);
    EXPECT_EQ(jetNumberOf([&] { obj.GetNumberOfRowsAffected(); }), vexa::vb::vbErrObjectNotSet);
}

TEST_F(DBObjTest, TransactionRollbackKeepsTheFailureLog)
{
    Database& db = *obj.GetDBHandle();
    {
        Transaction t(db);
        EXPECT_FALSE(obj.Execute(
            QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES ('gone')"), QStringLiteral("t")));
        EXPECT_TRUE(obj.Execute(QStringLiteral("INSERT INTO Nope VALUES (1)"), QStringLiteral("Import.Row")));
        EXPECT_TRUE(obj.Execute(QStringLiteral("DELETE FROM Nope"), QStringLiteral("Import.Clear")));
        // Both failures are still held back here; they reach the table once the rollback at the
        // end of the block is done.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SQLErrors")).toInt(), 0);
    } // left without commit
    expectedFailures = 2;
    // The one row left is the one the shipped database comes with; the inserted 'gone' went with
    // the rollback.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LogFile")).toInt(), 1);
    const auto rows = logRows();
    EXPECT_EQ(rows[0].calledFrom, QStringLiteral("Import.Row"));
    EXPECT_EQ(rows[1].calledFrom, QStringLiteral("Import.Clear"));
    // The second failure has one piece and is entry 2, so it points to itself: held-back failures
    // are numbered in the order they happened.
    EXPECT_EQ(rows[1].partOf, 2);
}

// A transaction left open that no command owns ends with the user action it was left in: logged,
// and told to the user only where it held a change of his, in words that name no disk.
TEST_F(DBObjTest, ATransactionNoCommandOwnsIsLoggedAndToldOnlyWhereItHeldAChange)
{
    Database& db = *obj.GetDBHandle();
    for (const bool changed : { false, true }) {
        SCOPED_TRACE(changed ? "a change inside it" : "no change inside it");
        if (changed)
            prompts.expectMsgBox(QStringLiteral("The database %1 did not keep the last change made to it. "
                                                "Please look at what you last saved, and make the change "
                                                "again.")
                                     .arg(QDir::toNativeSeparators(path)),
                vexa::prompts::vbOK, vexa::prompts::programTitle());
        {
            // The end of this object's scope is the end of the user's action, and that is when a
            // transaction left open is found and rolled back.
            const vexa::vb::UserAction action;
            // Begun on the raw SQLite handle, past the Transaction class, so that no guard object
            // owns it.
            ASSERT_EQ(sqlite3_exec(db.handle(), "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
            if (changed) {
                ASSERT_FALSE(obj.Execute(QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES ('lost')"),
                    QStringLiteral("t")));
            }
        }
        EXPECT_FALSE(db.inTransaction());
        // Runs the event loop once, so that a message put off until after the action has been
        // shown before the count is taken.
        QCoreApplication::processEvents();
        EXPECT_EQ(prompts.pendingCount(), 0);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LogFile WHERE ComputerName = 'lost'")).toInt(), 0);
    expectedFailures = 2;
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 2);
    // The calledFrom text tells the two cases apart in the log; both are logged, though a message
    // was scripted for the second alone.
    EXPECT_EQ(rows[0].calledFrom, QStringLiteral("Nothing lost"));
    EXPECT_EQ(rows[1].calledFrom, QStringLiteral("Changes lost"));
    EXPECT_EQ(rows[1].err, jetInvalidOperation);
}

TEST_F(DBObjTest, CloseDuringATransactionWritesTheKeptFailures)
{
    Transaction t(*obj.GetDBHandle());
    EXPECT_TRUE(obj.Execute(QStringLiteral("DELETE FROM Nope"), QStringLiteral("t")));
    // Taken before CloseDB, which empties the name.
    const QString p = obj.GetDBName();
    obj.CloseDB();
    // Opened afresh from the file, which shows that the held-back failure was really written when
    // the database closed.
    auto db = Database::open(p);
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM SQLErrors"))->value(0).toInt(), 1);
}

TEST_F(DBObjTest, TransactionGuardJoinsTheOpenOneAndNeedsAnOpenDatabase)
{
    {
        auto command = obj.transaction();
        ASSERT_FALSE(obj.Execute(
            QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES ('kept')"), QStringLiteral("t")));
        {
            auto step = obj.transaction();
            // A guard made while another is open joins its transaction. Its commit reports
            // success, but the data is kept only when the outer guard commits.
            EXPECT_FALSE(step.isOuter());
            ASSERT_FALSE(obj.Execute(
                QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES ('kept')"), QStringLiteral("t")));
            EXPECT_TRUE(step.commit());
        }
        EXPECT_TRUE(command.isOuter());
        EXPECT_TRUE(command.commit());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LogFile WHERE ComputerName = 'kept'")).toInt(), 2);
    {
        // A step that fails dooms the whole command.
        auto command = obj.transaction();
        ASSERT_FALSE(obj.Execute(
            QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES ('gone')"), QStringLiteral("t")));
        {
            // Destroyed at once without a commit, which counts as a failed step; the outer commit
            // then returns false and the insert before it is undone.
            auto step = obj.transaction();
        }
        EXPECT_FALSE(command.commit());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LogFile WHERE ComputerName = 'gone'")).toInt(), 0);

    obj.CloseDB();
    // The guard cannot be made on a closed database: the request itself throws, and nothing is
    // returned that would have to be checked.
    EXPECT_EQ(jetNumberOf([&] { auto t = obj.transaction(); }), vexa::vb::vbErrObjectNotSet);
}

// --- Record sets ----------------------------------------------------------------------------

struct OpenerCase {
    const char* name;
    const char* closedMessage;
    // Wraps one opener behind a common signature, so that methods with different optional
    // arguments run through the same test.
    std::function<bool(DBObj&, DBObj::RecordsetPtr&, const QString&)> open;
    bool updatable;
};
void PrintTo(const OpenerCase& c, std::ostream* os)
{
    *os << c.name;
}

class Openers : public DBObjTest, public testing::WithParamInterface<OpenerCase> { };

TEST_P(Openers, OpenOnlyOnAnOpenDatabaseAndKeepTheVariableOnFailure)
{
    const OpenerCase& c = GetParam();
    DBObj::RecordsetPtr rs;
    ASSERT_TRUE(c.open(obj, rs, QStringLiteral("SELECT * FROM LogFile")));
    // The column is found whatever the case of its name.
    EXPECT_EQ(rs->value(QStringLiteral("computername")).toString(), QStringLiteral("SINGLE"));
    EXPECT_EQ(rs->Updatable(), c.updatable);
    vexa::db::Recordset* before = rs.get();
    // Both failures are quiet: no message is scripted for them, and a caller's record set must
    // still be the same object afterwards.
    EXPECT_FALSE(c.open(obj, rs, QString()));
    EXPECT_FALSE(c.open(obj, rs, QStringLiteral("SELECT * FROM Nope")));
    EXPECT_EQ(rs.get(), before);

    obj.CloseDB();
    prompts.expectMsgBox(
        QString::fromUtf8(c.closedMessage), vexa::prompts::vbOK, vexa::prompts::programTitle());
    // The same empty statement that failed silently above now shows a message, so the check for an
    // open database comes before the one on the text.
    EXPECT_FALSE(c.open(obj, rs, QString()));
}

INSTANTIATE_TEST_SUITE_P(DBObj, Openers,
    testing::Values(
        OpenerCase { "OpenDyn", "Trying to open a dynaset when the database is not open!",
            [](DBObj& o, DBObj::RecordsetPtr& rs, const QString& s) { return o.OpenDyn(rs, s); }, true },
        OpenerCase { "OpenSnap", "Trying to open a snapshot when the database is not open!",
            [](DBObj& o, DBObj::RecordsetPtr& rs, const QString& s) { return o.OpenSnap(rs, s); }, false },
        OpenerCase { "OpenRecordSet", "Trying to open a record set when the database is not open!",
            [](DBObj& o, DBObj::RecordsetPtr& rs, const QString& s) { return o.OpenRecordSet(rs, s); },
            true }));

TEST_F(DBObjTest, OpenersTakeBoundValuesAndClosersClearTheVariable)
{
    DBObj::RecordsetPtr rs;
    // The bound 'single' finds the stored 'SINGLE': text is compared without regard to case, as
    // Jet does.
    ASSERT_TRUE(obj.OpenSnap(rs, QStringLiteral("SELECT COUNT(*) FROM LogFile WHERE ComputerName = ?"),
        { QStringLiteral("single") }));
    EXPECT_EQ(rs->value(0).toInt(), 1);
    EXPECT_TRUE(obj.CloseSnap(rs));
    EXPECT_EQ(rs, nullptr);
    // The closers differ on an empty variable: CloseSnap and CloseDyn throw, while CloseRecordSet
    // accepts it and returns true.
    EXPECT_EQ(jetNumberOf([&] { obj.CloseSnap(rs); }), vexa::vb::vbErrObjectNotSet);
    EXPECT_EQ(jetNumberOf([&] { obj.CloseDyn(rs); }), vexa::vb::vbErrObjectNotSet);
    EXPECT_TRUE(obj.CloseRecordSet(rs));
    // OpenRecordSet also takes the bare name of a table in place of a SELECT.
    ASSERT_TRUE(obj.OpenRecordSet(rs, QStringLiteral("LogFile"), dbOpenForwardOnly));
    EXPECT_TRUE(obj.CloseRecordSet(rs));
    EXPECT_EQ(rs, nullptr);
}

// --- Saved queries and the table check ------------------------------------------------------

TEST_F(DBObjTest, CreateQDReplacesAQueryOfTheSameName)
{
    ASSERT_TRUE(obj.CreateQD(QStringLiteral("qrySorted"), QStringLiteral("SELECT 1 AS n")));
    const auto second = obj.CreateQD(QStringLiteral("qrySorted"), QStringLiteral("SELECT 2 AS n"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->SQL, QStringLiteral("SELECT 2 AS n"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT n FROM qrySorted")).toInt(), 2);
    // Saved queries count as tables in this check, so a free table name must not be a query's name
    // either.
    EXPECT_TRUE(obj.TableExists(QStringLiteral("qrySorted")));

    // A statement that does not parse gives an empty result, not an exception.
    EXPECT_FALSE(obj.CreateQD(QStringLiteral("Bad"), QStringLiteral("SELECT * FROM Nope WHERE")));
    // The name belongs to a table, which must not be replaced. The error is the one DeleteQD gives
    // for a name that is no query.
    EXPECT_EQ(jetNumberOf([&] { obj.CreateQD(QStringLiteral("LogFile"), QStringLiteral("SELECT 1")); }),
        jetItemNotFound);
    obj.DeleteQD(QStringLiteral("qrySorted"));
    EXPECT_FALSE(obj.TableExists(QStringLiteral("qrySorted")));
    EXPECT_EQ(jetNumberOf([&] { obj.DeleteQD(QStringLiteral("qrySorted")); }), jetItemNotFound);
}

TEST_F(DBObjTest, TableExistsComparesNamesExactly)
{
    EXPECT_FALSE(obj.TableExists(QStringLiteral("NOXML")));
    EXPECT_TRUE(obj.CreateNOXML());
    EXPECT_TRUE(obj.TableExists(QStringLiteral("NOXML")));
    // Unlike column lookups and text comparison, this check distinguishes upper and lower case, so
    // callers must spell the name as it was created.
    EXPECT_FALSE(obj.TableExists(QStringLiteral("noxml")));
    EXPECT_TRUE(obj.TableExists(QStringLiteral("SQLErrors")));
    obj.CloseDB();
    EXPECT_EQ(jetNumberOf([&] { obj.TableExists(QStringLiteral("NOXML")); }), vexa::vb::vbErrObjectNotSet);
}

// --- Table builders -------------------------------------------------------------------------

TEST_F(DBObjTest, BuildersCreateOnceAndLeaveAnExistingTableAlone)
{
    ASSERT_EQ(obj.Exec(QStringLiteral("DROP TABLE EIN_Validation")), 0); // shipped; an earlier file lacks it
    ASSERT_TRUE(obj.CreateEINList());
    ASSERT_FALSE(obj.Execute(QStringLiteral("INSERT INTO EIN_Validation (Location, Prefixes) VALUES (?, ?)"),
        QStringLiteral("t"), { QStringLiteral("Andover"), QStringLiteral("10") }));
    // A second build throws instead of returning false, and the row inserted before it must
    // survive.
    EXPECT_EQ(jetNumberOf([&] { obj.CreateEINList(); }), jetTableExists);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT Location FROM EIN_Validation")).toString(), QStringLiteral("Andover"));

    ASSERT_TRUE(obj.CreateEfile1098());
    // FormType is left out of the insert, so the value read back is the column's default.
    ASSERT_FALSE(
        obj.Execute(QStringLiteral("INSERT INTO Export1098 (R_SSN) VALUES ('')"), QStringLiteral("t")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT FormType FROM Export1098")).toString(), QStringLiteral("1098"));

    ASSERT_TRUE(obj.CreateID());
    // An empty ProgramName is refused by the zero-length rule, with a number of its own; the next
    // line shows that the same row with a name is accepted.
    EXPECT_EQ(obj.Exec(QStringLiteral("INSERT INTO ID VALUES ('', 1, 1)")), jetZeroLength);
    EXPECT_EQ(obj.Exec(QStringLiteral("INSERT INTO ID VALUES ('Vexa', 1, 1)")), 0);
    const TableDef id = obj.GetDBHandle()->tableDef(QStringLiteral("ID"));
    EXPECT_EQ(id.Indexes.value(0).Fields,
        (QStringList { QStringLiteral("ProgramName"), QStringLiteral("Version") }));
    EXPECT_EQ(id.field(QStringLiteral("Version"))->Type, dbSingle);

    obj.CloseDB();
    EXPECT_EQ(jetNumberOf([&] { obj.CreateNOXML(); }), vexa::vb::vbErrObjectNotSet);
    EXPECT_EQ(
        jetNumberOf([&] { obj.createExportTable(QStringLiteral("1099S")); }), vexa::vb::vbErrObjectNotSet);
}

// One table with the builder that makes it and a few facts to check: the number of columns and one
// sample column with its type and, for text, its size.
struct BuilderCase {
    const char* table;
    std::function<bool(DBObj&)> build;
    int columns;
    const char* sample; // a column the layout names, with
    int sampleSize; // its size in characters (0: not a text column)
    int sampleType;
};
// The export table of a form type, built from its export group.
std::function<bool(DBObj&)> exportTable(const char* key)
{
    // The lambda keeps the pointer, not a copy of the text, so the key must live until the test
    // runs; the string literals passed below do.
    return [key](DBObj& o) { return o.createExportTable(QString::fromLatin1(key)); };
}
void PrintTo(const BuilderCase& c, std::ostream* os)
{
    *os << c.table;
}

class Builders : public DBObjTest, public testing::WithParamInterface<BuilderCase> { };

TEST_P(Builders, MakeTheListedLayout)
{
    const BuilderCase& c = GetParam();
    // Some of these names also ship as tables of another layout; the builder makes its own.
    obj.GetDBHandle()->Execute(QStringLiteral("DROP TABLE IF EXISTS [%1]").arg(QString::fromUtf8(c.table)));
    ASSERT_TRUE(c.build(obj));
    const TableDef td = obj.GetDBHandle()->tableDef(QString::fromUtf8(c.table));
    EXPECT_EQ(td.Name, QString::fromUtf8(c.table));
    EXPECT_EQ(td.Fields.size(), c.columns);
    const FieldDef* f = td.field(QString::fromUtf8(c.sample));
    // Stops here if the column is missing, since f is dereferenced next.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Type, c.sampleType);
    if (c.sampleType == dbText) {
        EXPECT_EQ(f->Size, c.sampleSize);
    }
    // Export tables: every column Text, optional, zero length allowed, no default but FINALYEAR.
    if (QByteArray(c.table).startsWith("Export_")) {
        // The underscore in the prefix matters: Export1098, made by CreateEfile1098, is not held
        // to these rules and does have a default for FormType.
        EXPECT_TRUE(td.Indexes.isEmpty());
        for (const FieldDef& col : td.Fields) {
            SCOPED_TRACE(col.Name.toStdString());
            EXPECT_EQ(col.Type, dbText);
            EXPECT_FALSE(col.Required);
            EXPECT_TRUE(col.AllowZeroLength);
            // Compares two truth values: a default must be present on FINALYEAR of Export_W2 and
            // absent on the other columns.
            EXPECT_EQ(col.DefaultValue.isValid(), td.Name == u"Export_W2" && col.Name == u"FINALYEAR");
        }
        EXPECT_EQ(td.Fields[0].Name, QStringLiteral("FormType"));
        EXPECT_EQ(td.Fields[21].Name, QStringLiteral("RACCT"));
        // The two phone extensions differ in size, 5 for the recipient's and 10 for the payer's,
        // so one shared size would be wrong.
        EXPECT_EQ(td.Fields[20].Size, 5); // RPHONEEXT
        EXPECT_EQ(td.Fields[9].Size, 10); // PPHONEEXT
    }
}

// The member functions and the lambdas from exportTable both fit std::function<bool(DBObj&)>. A
// size of 0 marks a sample that is not text, for which the size is not compared.
INSTANTIATE_TEST_SUITE_P(DBObj, Builders,
    testing::Values(BuilderCase { "TempW3", &DBObj::CreateTempW3, 39, "BOX15", 0, dbDouble },
        BuilderCase { "TempW3C", &DBObj::CreateTempW3C, 80, "DATEFILED", 0, dbDate },
        BuilderCase { "Temp1096", &DBObj::CreateTemp1096, 31, "5498MSA", 1, dbText },
        BuilderCase { "PrintW2", &DBObj::CreatePrintW2, 64, "EE_FULL", 15, dbText },
        BuilderCase { "Export1098", &DBObj::CreateEfile1098, 32, "INSURANCE", 15, dbText },
        BuilderCase { "EIN_Validation", &DBObj::CreateEINList, 2, "Prefixes", 2, dbText },
        BuilderCase { "NOXML", &DBObj::CreateNOXML, 2, "Recipient", 50, dbText },
        BuilderCase { "ID", &DBObj::CreateID, 3, "NumberStarts", 0, dbInteger },
        BuilderCase { "Export_1098", exportTable("1098"), 26, "RBOX4", 16, dbText },
        BuilderCase { "Export_1098T", exportTable("1098T"), 32, "RBOX9", 5, dbText },
        BuilderCase { "Export_1099B", exportTable("1099B"), 48, "RBOX8", 40, dbText },
        BuilderCase { "Export_1099C", exportTable("1099C"), 29, "RBOX6", 40, dbText },
        BuilderCase { "Export_1099DIV", exportTable("1099DIV"), 41, "RBOX12", 2, dbText },
        BuilderCase { "Export_1099INT", exportTable("1099INT"), 37, "PRTN", 11, dbText },
        BuilderCase { "Export_1099MISC", exportTable("1099MISC"), 43, "RBOX17_1B", 20, dbText },
        BuilderCase { "Export_1099R", exportTable("1099R"), 45, "RBOX9A", 3, dbText },
        BuilderCase { "Export_1099S", exportTable("1099S"), 27, "RBOX3", 100, dbText },
        BuilderCase { "Export_W2", exportTable("W2"), 58, "RBOX9", 1, dbText }));

TEST_F(DBObjTest, Export1099SHasExactlyItsColumnsInOrder)
{
    ASSERT_TRUE(obj.createExportTable(QStringLiteral("1099S")));
    QStringList names;
    QList<int> sizes;
    for (const FieldDef& f : obj.GetDBHandle()->tableDef(QStringLiteral("Export_1099S")).Fields) {
        names << f.Name;
        sizes << f.Size;
    }
    EXPECT_EQ(names.join(u','),
        QStringLiteral("FormType,PFIN,PNAME,PADDRESS1,PADDRESS2,PCITY,PSTATE,PZIP,PPHONE,"
                       "PPHONEEXT,RFIN,RNAME1,RNAME2,REMAIL,RADDRESS1,RADDRESS2,RCITY,RSTATE,"
                       "RZIP,RPHONE,RPHONEEXT,RACCT,RBOX1,RBOX2,RBOX3,RBOX4,RBOX5"));
    // Names and sizes pair up by position over 27 columns: the eleventh name, RFIN, has 11 and
    // RBOX3 has 100.
    EXPECT_EQ(sizes,
        (QList<int> { 10, 11, 100, 40, 40, 40, 2, 10, 15, 10, 11, 40, 40, 40, 40, 40, 40, 2, 10, 15, 5, 20,
            10, 16, 100, 5, 16 }));
}

TEST_F(DBObjTest, ExportW2IsDroppedAndBuiltAgainWithItsDefault)
{
    for (int i = 0; i < 2; ++i) {
        // The result is ignored on purpose of the sequence: the first round finds no table and
        // logs a failure, the second removes the table the first one built.
        obj.Execute(QStringLiteral("DROP table Export_W2;"), QStringLiteral("Delete Export_W2"));
        ASSERT_TRUE(obj.createExportTable(QStringLiteral("W2")));
    }
    expectedFailures = 1; // the first drop found no table
    ASSERT_FALSE(obj.Execute(QStringLiteral("INSERT INTO Export_W2 (FormType) VALUES (?)"),
        QStringLiteral("t"), { QStringLiteral("W-2") }));
    // The default is the word FALSE as text, since the column is Text and not a yes/no field;
    // columns without a default stay Null.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FINALYEAR FROM Export_W2")).toString(), QStringLiteral("FALSE"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT RBOX1 FROM Export_W2")).isNull());
    EXPECT_EQ(logRows().value(0).err, jetTableDoesNotExist);
}

TEST_F(DBObjTest, SQLErrorsBuilderMatchesTheShippedTable)
{
    // Read before the drop, as the table built next takes the same name.
    const TableDef shipped = obj.GetDBHandle()->tableDef(QStringLiteral("SQLErrors"));
    ASSERT_FALSE(obj.Execute(QStringLiteral("DROP TABLE SQLErrors"), QStringLiteral("t")));
    ASSERT_TRUE(obj.CreateSQLErrors());
    const TableDef built = obj.GetDBHandle()->tableDef(QStringLiteral("SQLErrors"));
    // Both lists are indexed together below, so unequal lengths must stop the test first.
    ASSERT_EQ(built.Fields.size(), shipped.Fields.size());
    for (int i = 0; i < built.Fields.size(); ++i) {
        SCOPED_TRACE(shipped.Fields[i].Name.toStdString());
        EXPECT_EQ(built.Fields[i].Name, shipped.Fields[i].Name);
        EXPECT_EQ(built.Fields[i].Type, shipped.Fields[i].Type);
        EXPECT_EQ(built.Fields[i].Size, shipped.Fields[i].Size);
        EXPECT_EQ(built.Fields[i].Required, shipped.Fields[i].Required);
    }
    ASSERT_EQ(built.Indexes.size(), 1);
    // value(0) gives an empty definition if the shipped table had no index, so the comparison
    // would fail instead of reading past the end.
    EXPECT_EQ(built.Indexes[0].Fields, shipped.Indexes.value(0).Fields);
    EXPECT_EQ(built.Indexes[0].Name, QStringLiteral("PrimaryKey"));
}

// An error that escapes a command (no code of its own traps it) on a file whose reads the system
// fails, or on a file damaged on a sound disk: the user is told the file's fault, not a run-time
// error's number. Any other error is still the run-time error.
class UntrappedFault : public vexa::test::DatabaseTest { };

TEST_F(UntrappedFault, IsToldByTheFilesFaultAndAnyOtherAsARunTimeError)
{
    vexa::test::TestPrompts prompts;
    const auto command = [this](const QString& table) {
        // The handler takes the place of a command's outermost frame: an error that reaches it is
        // told to the user and goes no further.
        vexa::vb::handler(
            [&] { dbObject.GetDBHandle()->OpenRecordset(QStringLiteral("SELECT * FROM %1").arg(table)); });
    };
    const QString file = QDir::toNativeSeparators(path);
    {
        // Set up before the database is opened again, so that the new connection reads through it.
        vexa::test::FailingDisk disk(path);
        ASSERT_TRUE(disk.registered);
        open(path);
        // Reads begin to fail after the open has succeeded, so the fault strikes the command and
        // not the opening.
        disk.failReads();
        prompts.expectMsgBox(
            QStringLiteral("The database %1 could not be read: the disk or the network failed.").arg(file),
            vexa::prompts::vbOK);
        command(QStringLiteral("COMPANY"));
        // Checked at the end of this stage, so a message that never came is not confused with
        // those of the stages below.
        prompts.verify();
        // Reads must work again before the file is reopened for the next stage.
        disk.heal();
        open(path);
    }
    vexa::test::damageTablePage(path, QStringLiteral("COMPANY"));
    prompts.expectMsgBox(QStringLiteral("The database %1 is damaged. Restore a backup copy of it (Utilities, "
                                        "Backup/Restore DB).")
                             .arg(file),
        vexa::prompts::vbOK);
    command(QStringLiteral("COMPANY"));
    prompts.expectMsgBox(QStringLiteral("Run-time error '3078':\n\nThe database engine cannot find the input "
                                        "table or query 'NoSuchTable'. Make sure it exists and that its name "
                                        "is spelled correctly."),
        vexa::prompts::vbOK);
    // The file is still damaged, but just in the page of COMPANY. A missing table is found without
    // reading that page, so the user gets the run-time error and its number.
    command(QStringLiteral("NoSuchTable"));
    prompts.verify();
}
