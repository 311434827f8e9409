#include "DbFixture.h"

#include "platform/db/Transaction.h"
#include "support/DamagedPage.h"
#include "support/FailingDisk.h"
#include "support/OtherProgram.h"
#include "support/UnsearchableFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <cstdio>
#include <cstring>
#include <optional>

#include <sqlite3.h>

using namespace vexa::db;

namespace {

QString writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

// What a second connection reads of the file: what is committed.
QVariant valueInTheFile(const QString& path, const QString& sql)
{
    auto second = Database::open(path);
    return vexa::test::valueOf(*second, sql);
}

// `db` opened again on the file at `path` through a disk that can fail, with a row of its own in
// LogFile; the disk fails nothing yet.
std::unique_ptr<vexa::test::FailingDisk> reopenOnAFailingDisk(
    std::unique_ptr<Database>& db, const QString& path)
{
    db.reset();
    auto disk = std::make_unique<vexa::test::FailingDisk>(path);
    EXPECT_TRUE(disk->registered);
    db = Database::open(path);
    db->Execute(QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES ('kept')"));
    return disk;
}

} // namespace

// --- Opening --------------------------------------------------------------------------------

struct OpenCase {
    const char* name;
    QByteArray content; // empty with `create` false: no file at all
    bool create;
    int number;
};
void PrintTo(const OpenCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenFailure : public testing::TestWithParam<OpenCase> { };

TEST_P(OpenFailure, GivesTheJetNumberAndNoConnection)
{
    QTemporaryDir dir;
    const QByteArray name = GetParam().name;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString path = QDir(folder).filePath(QStringLiteral("w2013.mdb"));
    if (GetParam().create)
        writeFile(path, GetParam().content);
    if (name == "folder")
        path = folder;
    if (name == "under a file")
        path = writeFile(dir.filePath(QStringLiteral("file")), "x") + QStringLiteral("/w2013.mdb");
    std::optional<vexa::test::UnsearchableFolder> unsearchable;
    if (name == "in a folder that may not be searched") {
        unsearchable.emplace(folder);
        ASSERT_TRUE(unsearchable->held);
    }
    EXPECT_EQ(jetNumberOf([&] { Database::open(path); }), GetParam().number);
}

// Missing only where the system says there is no such file: a file in a folder that may not be
// searched is there, and the look at it fails as a read of it fails on a disk or a network that
// failed.
INSTANTIATE_TEST_SUITE_P(Db, OpenFailure,
    testing::Values(OpenCase { "missing", {}, false, jetFileNotFound },
        OpenCase { "folder", {}, false, jetFileNotFound },
        OpenCase { "under a file", {}, false, jetFileNotFound },
        OpenCase {
            "in a folder that may not be searched", QByteArray("x").repeated(4096), true, jetDiskError },
        OpenCase { "empty", {}, true, jetUnrecognizedFormat },
        OpenCase { "text", QByteArray("Name,SSN\nA,1\n").repeated(200), true, jetUnrecognizedFormat }));

// The engine's own open of a file that is there, or its own look at it by name, fails as a disk or a
// network that failed fails it (EIO), once or from then on: the open is a read that failed, never a
// file that is not there, nor one opened only for reading (the engine's fallback after a failed
// read-write open, which would leave nothing saved and nothing said). Once the disk answers again the
// file opens to be written.
TEST_F(DbTest, AnOpenOrALookTheDiskFailsIsAFailedReadNeverAMissingOrReadOnlyFile)
{
    using vexa::test::FailingDisk;
    db.reset();
    const struct {
        const char* name;
        bool opens; // else the looks
        FailingDisk::Times times;
        bool readOnly;
    } cases[] = {
        { "the read-write open, once", true, FailingDisk::Times::Once, false },
        { "the read-write open and the read-only one after it", true, FailingDisk::Times::FromThenOn, false },
        { "the open of a connection that only reads", true, FailingDisk::Times::Once, true },
        { "the look, once", false, FailingDisk::Times::Once, false },
        { "every look", false, FailingDisk::Times::FromThenOn, false },
        { "every look of a connection that only reads", false, FailingDisk::Times::FromThenOn, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FailingDisk disk(path);
        ASSERT_TRUE(disk.registered);
        if (c.opens)
            disk.failOpen(0, c.times);
        else
            disk.failEngineLook(0, c.times);
        std::unique_ptr<Database> opened;
        const int number = jetNumberOf([&] { opened = Database::open(path, Database::Shared, c.readOnly); });
        EXPECT_GT(disk.failedEngineCalls(), 0);
        EXPECT_EQ(number, jetDiskError);
        EXPECT_FALSE(opened);
        disk.heal();
        db = Database::open(path);
        EXPECT_FALSE(db->isReadOnly());
        db.reset();
    }
    db = Database::open(path);
}

TEST_F(DbTest, ExclusiveOpenKeepsOthersOutAndReadOnlyRefusesWrites)
{
    db.reset();
    auto exclusive = Database::open(path, Database::Exclusive);
    EXPECT_EQ(jetNumberOf([&] { Database::open(path); }), jetFileInUse);
    exclusive.reset();

    auto readOnly = Database::open(path, Database::Shared, true);
    EXPECT_EQ(jetNumberOf([&] { readOnly->Execute(QStringLiteral("DELETE FROM LogFile")); }), jetReadOnly);
    db = Database::open(path);
    EXPECT_EQ(db->Connect(), QString());
}

// --- Statements -----------------------------------------------------------------------------

TEST_F(DbTest, ExecuteBindsValuesAndCountsRows)
{
    const QString insert = QStringLiteral("INSERT INTO LogFile (ComputerName, Tutorials) VALUES (?, ?)");
    db->Execute(insert, { QStringLiteral("O'Brien; DROP TABLE LogFile"), QVariant() });
    db->Execute(insert, { QStringLiteral("B"), true });
    EXPECT_EQ(db->RecordsAffected(), 1);
    db->Execute(QStringLiteral("UPDATE LogFile SET EfileGuide = ?"), { QStringLiteral("0") });
    EXPECT_EQ(db->RecordsAffected(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ComputerName FROM LogFile WHERE Tutorials IS NULL")).toString(),
        QStringLiteral("O'Brien; DROP TABLE LogFile"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Tutorials FROM LogFile WHERE ComputerName = 'b'")).toInt(), -1);
    db->Execute(QStringLiteral("CREATE TABLE T (a INTEGER)"));
    EXPECT_EQ(db->RecordsAffected(), 0);
}

// A statement run once per row binds its values without QVariants; each is stored as the same value
// bound in a QVariant is, byte for byte: NULL, a whole number, a null text (empty, not NULL), and
// texts beyond ASCII, an unpaired surrogate among them.
TEST_F(DbTest, ValuesBoundInPlaceAreStoredAsTheirVariantsAre)
{
    db->Execute(QStringLiteral("CREATE TABLE B (k INTEGER, v)"));
    const QString insert = QStringLiteral("INSERT INTO B (k, v) VALUES (?, ?)");
    const QString texts[] = { QString(), QStringLiteral(""), QStringLiteral(" O'Brien  "),
        QString::fromUtf16(u"Zo\u00eb M\u00fcller"), QString::fromUtf16(u"\U0001F600 and more"),
        QString(QChar(0xD800)) + QStringLiteral("a"), QStringLiteral("Spring Road ") + QChar(0x00e9) };
    int k = 0;
    for (const QString& text : texts) {
        db->Execute(insert, QVariantList { k, text });
        const BoundValue values[] = { k + 1, text };
        db->Execute(insert, BoundValues(values));
        k += 2;
    }
    db->Execute(insert, QVariantList { k, QVariant() });
    const BoundValue none[] = { k + 1, BoundValue() };
    db->Execute(insert, BoundValues(none));
    db->Execute(insert, QVariantList { k + 2, 42 });
    const BoundValue number[] = { k + 3, 42 };
    db->Execute(insert, BoundValues(number));
    EXPECT_EQ(db->RecordsAffected(), 1);

    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM B AS a INNER JOIN B AS b ON b.k = a.k + 1 WHERE "
                                    "a.k % 2 = 0 AND typeof(a.v) = typeof(b.v) AND hex(a.v) = hex(b.v)"))
                  .toInt(),
        int(std::size(texts)) + 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(v) || length(v) FROM B WHERE k = 1")).toString(),
        QStringLiteral("text0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(v) FROM B WHERE k = ?"), { k + 1 }).toString(),
        QStringLiteral("null"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(v) FROM B WHERE k = ?"), { k + 3 }).toString(),
        QStringLiteral("integer"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT v FROM B WHERE k = 7")).toString(), texts[3]);
    for (int i = 0; i < int(std::size(texts)); ++i) { // Qt's UTF-8 encoder, as the texts were always bound
        QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
        const QByteArray bytes = utf8.encode(texts[i]);
        EXPECT_EQ(scalar(QStringLiteral("SELECT hex(v) FROM B WHERE k = ?"), { 2 * i + 1 }).toString(),
            QString::fromLatin1(bytes.toHex().toUpper()))
            << i;
    }

    const BoundValue tooFew[] = { 1 };
    EXPECT_EQ(jetNumberOf([&] { db->Execute(insert, BoundValues(tooFew)); }), jetTooFewParameters);
}

// A statement run row after row keeps what it was last given where the value repeats (an empty text,
// the same number), so each row stores exactly its own values whatever the rows before it held: a
// value of each kind after each other kind, through either way of binding.
TEST_F(DbTest, EachRunStoresItsOwnValuesWhateverTheRunBeforeBound)
{
    db->Execute(QStringLiteral("CREATE TABLE R (k INTEGER, v)"));
    const QString insert = QStringLiteral("INSERT INTO R (k, v) VALUES (?, ?)");
    const QString text = QStringLiteral("Oak");
    const QString empty = QStringLiteral("");
    // The value of each run, and how it reads back: its type and text.
    const struct {
        QVariant value;
        const char* stored;
    } runs[] = {
        { 7, "integer 7" },
        { 7, "integer 7" },
        { 8, "integer 8" },
        { empty, "text " },
        { empty, "text " },
        { QString(), "text " },
        { text, "text Oak" },
        { empty, "text " },
        { 7, "integer 7" },
        { QVariant(), "null " },
        { 7, "integer 7" },
        { qint64(7), "integer 7" },
        { true, "integer -1" },
        { 7, "integer 7" },
        { 1.5, "real 1.5" },
        { empty, "text " },
        { QVariant(), "null " },
        { empty, "text " },
        { text, "text Oak" },
        { 8, "integer 8" },
    };
    for (const bool inPlace : { false, true }) {
        SCOPED_TRACE(inPlace ? "bound in place" : "bound from variants");
        db->Execute(QStringLiteral("DELETE FROM R"));
        int k = 0;
        for (const auto& run : runs) {
            const QVariant& v = run.value;
            // The in-place values bind what they can hold; the others go as variants between them.
            const bool held = v.isNull() || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong
                || v.typeId() == QMetaType::QString;
            if (inPlace && held) {
                BoundValue value;
                if (v.typeId() == QMetaType::QString)
                    value = BoundValue(*static_cast<const QString*>(v.constData()));
                else if (!v.isNull())
                    value = BoundValue(v.toLongLong());
                const BoundValue values[] = { k, value };
                db->Execute(insert, BoundValues(values));
            } else {
                db->Execute(insert, QVariantList { k, v });
            }
            ++k;
        }
        k = 0;
        for (const auto& run : runs) {
            EXPECT_EQ(
                scalar(QStringLiteral("SELECT typeof(v) || ' ' || COALESCE(v, '') FROM R WHERE k = ?"), { k })
                    .toString(),
                QString::fromLatin1(run.stored))
                << k;
            ++k;
        }
    }
}

TEST_F(DbTest, FailingStatementChangesNothing)
{
    db->Execute(QStringLiteral("INSERT INTO SQLErrors VALUES ('2013-01-01', 1, '', 1, '', '', 0, '', 1)"));
    const int number = jetNumberOf([&] {
        db->Execute(QStringLiteral("INSERT INTO SQLErrors VALUES ('2013-01-01', 2, '', 1, '', '', 0, '', 2), "
                                   "('2013-01-01', 1, '', 1, '', '', 0, '', 1)"),
            {}, dbFailOnError);
    });
    EXPECT_EQ(number, jetDuplicateKey);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SQLErrors")).toInt(), 1);
    db->Execute(QStringLiteral("DELETE FROM SQLErrors"));
}

TEST_F(DbTest, CachedStatementsBlockNeitherDropNorCompaction)
{
    db->Execute(QStringLiteral("CREATE TABLE T (a INTEGER)"));
    for (int i = 0; i < 3; ++i)
        db->Execute(QStringLiteral("INSERT INTO T (a) VALUES (?)"), { i });
    auto rs = db->OpenRecordset(QStringLiteral("SELECT a FROM T"));
    db->Execute(QStringLiteral("DROP TABLE T"));
    db->CompactInto(filePath(QStringLiteral("copy.mdb")));
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(jetNumberOf([&] { db->Execute(QStringLiteral("INSERT INTO T (a) VALUES (?)"), { 1 }); }),
        jetTableNotFound);
}

// --- Jet error numbers ----------------------------------------------------------------------

struct StatementCase {
    const char* sql;
    int number;
};
void PrintTo(const StatementCase& c, std::ostream* os)
{
    *os << c.sql;
}

class JetErrorOfStatement : public DbTest, public testing::WithParamInterface<StatementCase> { };

TEST_P(JetErrorOfStatement, IsTheNumberTheCodeReactsTo)
{
    EXPECT_EQ(jetNumberOf([&] { db->Execute(QString::fromUtf8(GetParam().sql)); }), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Db, JetErrorOfStatement,
    testing::Values(StatementCase { "CREATE TABLE SQLErrors (x)", jetTableExists },
        StatementCase { "CREATE TABLE [sqlerrors] (x)", jetTableExists },
        StatementCase { "INSERT INTO Nope (a) VALUES (1)", jetTableNotFound },
        StatementCase { "DROP TABLE Nope", jetTableDoesNotExist },
        StatementCase { "ALTER TABLE LogFile ADD COLUMN computername VARCHAR(5)", jetDuplicateField },
        StatementCase { "INSERT INTO LogFile (Nope) VALUES (1)", jetUnknownInsertField },
        StatementCase { "UPDATE LogFile SET Tutorials = Nope", jetTooFewParameters },
        StatementCase { "INSERT INTO SQLErrors ([When]) VALUES ('2013-01-01')", jetRequired },
        StatementCase { "DELETE FROM LogFile WHERE", jetSyntaxError },
        StatementCase { "DELETE FRM LogFile", jetSyntaxError },
        StatementCase { "UPDATE LogFile SET Tutorials = Nope(1)", jetUndefinedFunction },
        StatementCase { "UPDATE LogFile SET Tutorials = CLng('abc')", jetTypeMismatch },
        StatementCase { "", jetInvalidStatement }, StatementCase { "  ;  ", jetInvalidStatement },
        StatementCase { "DELETE FROM LogFile; DELETE FROM SQLErrors", jetTrailingCharacters },
        StatementCase { "SELECT * FROM LogFile", jetCannotExecuteSelect },
        StatementCase { "COMMIT", jetNoTransaction }, StatementCase { "DELETE FROM LogFile;", 0 }));

struct CodeCase {
    int code;
    const char* message;
    const char* sql;
    int number;
    const char* description;
};
void PrintTo(const CodeCase& c, std::ostream* os)
{
    *os << c.code << " " << c.message;
}

class JetErrorTable : public testing::TestWithParam<CodeCase> { };

TEST_P(JetErrorTable, MapsCodeAndMessage)
{
    const CodeCase& c = GetParam();
    const auto e = jetError(
        c.code, QString::fromUtf8(c.message), QString::fromUtf8(c.sql), QStringLiteral("/x/w2013.mdb"));
    EXPECT_EQ(e.number, c.number);
    EXPECT_EQ(e.description, QString::fromUtf8(c.description));
}

INSTANTIATE_TEST_SUITE_P(Db, JetErrorTable,
    testing::Values(
        CodeCase { SQLITE_ERROR, "table NOXML already exists", "", 3010, "Table 'NOXML' already exists." },
        CodeCase { SQLITE_ERROR, "view qry already exists", "", 3012, "Object 'qry' already exists." },
        CodeCase { SQLITE_CONSTRAINT_PRIMARYKEY, "UNIQUE constraint failed: SQLErrors.Entry", "", 3022,
            "The changes you requested to the table were not successful because they would create duplicate "
            "values in the index, primary key, or relationship. Change the data in the field or fields that "
            "contain duplicate data, remove the index, or redefine the index to permit duplicate entries and "
            "try "
            "again." },
        CodeCase { SQLITE_ERROR, "no such table: main.PERSON", "SELECT * FROM PERSON", 3078,
            "The database engine cannot find the input table or query 'PERSON'. Make sure it exists and that "
            "its "
            "name is spelled correctly." },
        CodeCase { SQLITE_ERROR, "no such table: Export_W2", "DROP table Export_W2;", 3376,
            "Table 'Export_W2' does not exist." },
        CodeCase { SQLITE_ERROR, "duplicate column name: PAYER", "", 3191,
            "Cannot define field 'PAYER' more than once." },
        CodeCase { SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed: NoZeroLength_ProgramName", "", 3315,
            "Field 'ProgramName' cannot be a zero-length string." },
        CodeCase { SQLITE_ERROR, "output file already exists", "", 3204, "Database already exists." },
        CodeCase { SQLITE_ERROR, "cannot start a transaction within a transaction", "BEGIN", 3219,
            "Invalid operation." },
        CodeCase { SQLITE_BUSY, "database is locked", "", 3260, "Could not update; currently locked." },
        CodeCase { SQLITE_READONLY, "attempt to write a readonly database", "", 3027,
            "Cannot update. Database or object is read-only." },
        CodeCase { SQLITE_CANTOPEN, "unable to open database file", "", 3024,
            "Could not find file '/x/w2013.mdb'." },
        CodeCase { SQLITE_NOTADB, "file is not a database", "", 3343,
            "Unrecognized database format '/x/w2013.mdb'." },
        CodeCase { SQLITE_CORRUPT, "database disk image is malformed", "", 3049,
            "Cannot open database '/x/w2013.mdb'. It may not be a database that your application recognizes, "
            "or "
            "the file may be corrupt." },
        CodeCase { SQLITE_FULL, "database or disk is full", "", 3026, "Not enough space on disk." },
        CodeCase { SQLITE_IOERR_WRITE, "disk I/O error", "", 3043, "Disk or network error." },
        CodeCase { SQLITE_ERROR, "something new", "", 3000, "something new" }));

// --- Record sets ----------------------------------------------------------------------------

class RecordsetTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->Execute(
            QStringLiteral("CREATE TABLE People (Name VARCHAR(20) COLLATE NOCASE NOT NULL, Age SMALLINT, "
                           "Paid BOOLEAN, Born DATETIME, Note LONGTEXT COLLATE NOCASE DEFAULT 'none')"));
        const QVariantList rows[] = { { QStringLiteral("Ann"), 30, true, QDate(1983, 1, 2) },
            { QStringLiteral("bob"), 40, false, QDate(1973, 5, 6) },
            { QStringLiteral("Cy"), 50, true, QDate(1963, 7, 8) } };
        for (const QVariantList& r : rows)
            db->Execute(QStringLiteral("INSERT INTO People (Name, Age, Paid, Born) VALUES (?, ?, ?, ?)"), r);
    }
    QStringList names(const QString& sql = QStringLiteral("SELECT Name FROM People ORDER BY rowid"))
    {
        QStringList out;
        for (auto rs = db->OpenRecordset(sql, dbOpenForwardOnly); !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    }
};

TEST_F(RecordsetTest, FieldsByNameAndIndexWithJetTypes)
{
    auto rs
        = db->OpenRecordset(QStringLiteral("SELECT Name, Age, Paid, Born, Note, Age * 2 AS Twice FROM People "
                                           "ORDER BY Age"));
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->FieldCount(), 6);
    EXPECT_EQ(rs->Fields(QStringLiteral("NAME")).Value().toString(), QStringLiteral("Ann"));
    EXPECT_EQ(rs->Fields(QStringLiteral("name")).Type(), dbText);
    EXPECT_EQ(rs->Fields(0).Size(), 20);
    EXPECT_EQ(rs->Fields(1).Type(), dbInteger);
    EXPECT_EQ(rs->Fields(2).Type(), dbBoolean);
    EXPECT_EQ(rs->value(QStringLiteral("paid")).toInt(), -1);
    EXPECT_EQ(rs->Fields(3).Type(), dbDate);
    EXPECT_EQ(rs->value(3).toString(), QStringLiteral("1983-01-02"));
    EXPECT_EQ(rs->Fields(4).Type(), dbMemo);
    EXPECT_EQ(rs->value(4).toString(), QStringLiteral("none"));
    EXPECT_EQ(rs->Fields(QStringLiteral("Twice")).Type(), dbLong);
    EXPECT_EQ(rs->Fields(QStringLiteral("Twice")).SourceTable(), QString());
    EXPECT_EQ(rs->value(5).toInt(), 60);
    EXPECT_EQ(jetNumberOf([&] { rs->Fields(QStringLiteral("Nope")); }), jetItemNotFound);
    EXPECT_EQ(jetNumberOf([&] { rs->Fields(6); }), jetItemNotFound);
}

TEST_F(RecordsetTest, MovesThroughTheRowsAndStopsAtTheEnds)
{
    auto rs = db->OpenRecordset(QStringLiteral("People"), dbOpenSnapshot);
    EXPECT_FALSE(rs->Bof());
    EXPECT_FALSE(rs->Eof());
    rs->MoveLast();
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("Cy"));
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(jetNumberOf([&] { rs->MoveNext(); }), jetNoCurrentRecord);
    EXPECT_EQ(jetNumberOf([&] { rs->value(0); }), jetNoCurrentRecord);
    rs->MovePrevious();
    rs->Move(-1);
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("bob"));
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    rs->Move(-5);
    EXPECT_TRUE(rs->Bof());
    EXPECT_EQ(jetNumberOf([&] { rs->MovePrevious(); }), jetNoCurrentRecord);
    rs->MoveFirst();
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("Ann"));

    auto empty
        = db->OpenRecordset(QStringLiteral("SELECT * FROM People WHERE Age > ?"), dbOpenSnapshot, { 99 });
    EXPECT_TRUE(empty->Eof());
    EXPECT_TRUE(empty->Bof());
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_EQ(jetNumberOf([&] { empty->MoveFirst(); }), jetNoCurrentRecord);

    auto forward = db->OpenRecordset(QStringLiteral("People"), dbOpenForwardOnly);
    forward->MoveNext();
    EXPECT_EQ(jetNumberOf([&] { forward->MovePrevious(); }), jetInvalidOperation);
    EXPECT_EQ(jetNumberOf([&] { forward->FindFirst(QStringLiteral("Age > 1")); }), jetOperationNotSupported);
}

TEST_F(RecordsetTest, KindsRefuseWhatTheyCannotDo)
{
    EXPECT_EQ(jetNumberOf([&] { db->OpenRecordset(QStringLiteral("SELECT * FROM People"), dbOpenTable); }),
        jetInvalidOperation);
    EXPECT_EQ(
        jetNumberOf([&] { db->OpenRecordset(QStringLiteral("DELETE FROM People")); }), jetInvalidOperation);
    EXPECT_EQ(jetNumberOf([&] { db->OpenRecordset(QStringLiteral("Nope")); }), jetTableNotFound);
    EXPECT_EQ(jetNumberOf([&] { db->OpenRecordset(QStringLiteral("People"), 3); }), 3001);
    EXPECT_EQ(names().size(), 3);

    auto snap = db->OpenRecordset(QStringLiteral("People"), dbOpenSnapshot);
    EXPECT_FALSE(snap->Updatable());
    EXPECT_EQ(jetNumberOf([&] { snap->Edit(); }), jetReadOnly);
    for (const char* sql : { "SELECT COUNT(*) AS n FROM People", "SELECT DISTINCT Name FROM People",
             "SELECT p.Name, q.Age FROM People p JOIN People q ON p.Name = q.Name" }) {
        auto rs = db->OpenRecordset(QString::fromUtf8(sql));
        EXPECT_FALSE(rs->Updatable()) << sql;
        EXPECT_EQ(jetNumberOf([&] { rs->AddNew(); }), jetReadOnly) << sql;
    }
    auto table = db->OpenRecordset(QStringLiteral("[people]"), dbOpenTable);
    EXPECT_TRUE(table->Updatable());
    auto aliased = db->OpenRecordset(
        QStringLiteral("SELECT p.Name AS Who FROM People p WHERE p.Age > ?"), dbOpenDynaset, { 35 });
    EXPECT_TRUE(aliased->Updatable());
    EXPECT_EQ(aliased->RecordCount(), 2);
}

TEST_F(RecordsetTest, EditAddNewAndDeleteWriteBackByRowid)
{
    auto rs = db->OpenRecordset(
        QStringLiteral("SELECT Name AS Who, Age, Note FROM People WHERE Age >= ? ORDER BY Age DESC"),
        dbOpenDynaset, { 40 });
    ASSERT_TRUE(rs->Updatable());
    EXPECT_EQ(jetNumberOf([&] { rs->Update(); }), jetUpdateWithoutEdit);
    EXPECT_EQ(jetNumberOf([&] { rs->setValue(QStringLiteral("Age"), 1); }), jetUpdateWithoutEdit);

    rs->Edit(); // Cy
    rs->setValue(QStringLiteral("age"), QStringLiteral("51"));
    EXPECT_EQ(rs->value(QStringLiteral("Age")).toString(), QStringLiteral("51"));
    rs->Update();
    EXPECT_EQ(rs->value(QStringLiteral("Age")), QVariant(51)); // stored as the column's number
    EXPECT_EQ(rs->LastModified(), 0);

    rs->MoveNext(); // bob
    rs->Edit();
    rs->Fields(QStringLiteral("Who")).setValue(QStringLiteral("Zed"));
    rs->CancelUpdate();
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("bob"));

    rs->AddNew();
    rs->setValue(QStringLiteral("Who"), QStringLiteral("Dee"));
    rs->setValue(QStringLiteral("Age"), 60);
    rs->Update();
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("bob")); // the current record stays
    EXPECT_EQ(rs->RecordCount(), 3);
    rs->setBookmark(rs->LastModified());
    EXPECT_EQ(rs->value(QStringLiteral("Note")).toString(), QStringLiteral("none")); // default applied

    rs->MoveFirst();
    rs->Delete();
    EXPECT_EQ(jetNumberOf([&] { rs->value(0); }), jetRecordDeleted);
    rs->MoveNext();
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("bob"));
    EXPECT_EQ(rs->RecordCount(), 2);

    rs->AddNew(); // Name is required
    EXPECT_EQ(jetNumberOf([&] { rs->Update(); }), jetRequired);
    EXPECT_EQ(rs->EditMode(), dbEditAdd);
    rs->CancelUpdate();

    EXPECT_EQ(names(), (QStringList { QStringLiteral("Ann"), QStringLiteral("bob"), QStringLiteral("Dee") }));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Age FROM People WHERE Name = 'Dee'")).toInt(), 60);
}

TEST_F(RecordsetTest, FindRunsJetConditionsOverTheSet)
{
    for (int type : { dbOpenDynaset, dbOpenSnapshot }) {
        SCOPED_TRACE(type);
        auto rs = db->OpenRecordset(QStringLiteral("SELECT Name, Age FROM People ORDER BY Age DESC"), type);
        EXPECT_TRUE(rs->FindFirst(QStringLiteral("Name = 'BOB'"))); // text compares without regard to case
        EXPECT_EQ(rs->value(1).toInt(), 40);
        EXPECT_TRUE(rs->FindNext(QStringLiteral("Age >= 30")));
        EXPECT_EQ(rs->value(0).toString(), QStringLiteral("Ann"));
        EXPECT_FALSE(rs->FindNext(QStringLiteral("Age >= 30")));
        EXPECT_TRUE(rs->NoMatch());
        EXPECT_EQ(rs->value(0).toString(), QStringLiteral("Ann")); // no match keeps the record
        EXPECT_TRUE(rs->FindPrevious(QStringLiteral("Age = 40 OR Age = 20")));
        EXPECT_EQ(rs->value(0).toString(), QStringLiteral("bob"));
        EXPECT_TRUE(rs->FindLast(QStringLiteral("Val(Age) > 45")));
        EXPECT_EQ(rs->value(0).toString(), QStringLiteral("Cy"));
        EXPECT_FALSE(rs->NoMatch());
    }
    auto joined = db->OpenRecordset(
        QStringLiteral("SELECT p.Name, q.Age FROM People p JOIN People q ON p.Name = q.Name "
                       "ORDER BY q.Age"));
    EXPECT_TRUE(joined->FindFirst(QStringLiteral("Age = 50")));
    EXPECT_EQ(joined->AbsolutePosition(), 2);
}

TEST_F(RecordsetTest, FindLandsOnTheRecordItNamesAfterTheTableChanged)
{
    // The set keeps the rows it read; rows deleted or added in the table since then must not
    // shift a found record onto its neighbour.
    const char* const sets[][2] = {
        { "dynaset over one table", "SELECT Name, Age FROM People ORDER BY Age" },
        { "snapshot", "SELECT Name, Age FROM People ORDER BY Age" },
        { "join", "SELECT p.Name, q.Age FROM People p JOIN People q ON p.Name = q.Name ORDER BY q.Age" },
        { "grouped", "SELECT Name, MAX(Age) AS Age FROM People GROUP BY Name ORDER BY 2" },
    };
    for (const auto& [what, sql] : sets) {
        SCOPED_TRACE(what);
        db->Execute(QStringLiteral("DELETE FROM People WHERE Name = 'Dee'"));
        auto rs = db->OpenRecordset(QString::fromUtf8(sql), what[0] == 's' ? dbOpenSnapshot : dbOpenDynaset);
        ASSERT_EQ(rs->RecordCount(), 3);
        db->Execute(QStringLiteral("DELETE FROM People WHERE Name = 'Ann'"));
        db->Execute(QStringLiteral("INSERT INTO People (Name, Age) VALUES ('Dee', 50)"));

        EXPECT_TRUE(rs->FindFirst(QStringLiteral("Age = ?"), { 50 }));
        EXPECT_EQ(rs->value(0).toString(), QStringLiteral("Cy"));
        EXPECT_EQ(rs->AbsolutePosition(), 2);
        EXPECT_TRUE(rs->FindPrevious(QStringLiteral("Name = ?"), { QStringLiteral("BOB") }));
        EXPECT_EQ(rs->AbsolutePosition(), 1);
        // A record the table no longer holds is not found again; the current one stays.
        EXPECT_FALSE(rs->FindFirst(QStringLiteral("Name = 'Ann'")));
        EXPECT_EQ(rs->value(0).toString(), QStringLiteral("bob"));
        db->Execute(QStringLiteral("INSERT INTO People (Name, Age, Paid) VALUES ('Ann', 30, -1)"));
    }
}

// A set of many rows is held in several blocks: every value reads back as stored, before and after a
// deletion moves the later rows up, an addition and a requery; an empty text stays an empty text.
// A note as the many-row tests store it: empty every seventh row, one long enough to need a block of
// its own, the others short.
QString noteOf(int i)
{
    if (i % 7 == 0)
        return QStringLiteral("");
    if (i == 1000)
        return QStringLiteral("long note ").repeated(30000);
    return QStringLiteral("note %1").arg(i);
}

// Enough rows for a set of three columns to fill its doubling blocks and go on in whole chunks, and
// texts past a chunk of bytes.
constexpr int kManyRows = 6000;

TEST_F(RecordsetTest, AManyRowSetKeepsEveryValueAcrossItsBlocks)
{
    constexpr int kRows = kManyRows;
    db->BeginTrans();
    for (int i = 0; i < kRows; ++i)
        db->Execute(QStringLiteral("INSERT INTO People (Name, Age, Note) VALUES (?, ?, ?)"),
            { QStringLiteral("P%1").arg(i), 100 + i, noteOf(i) });
    db->CommitTrans();
    auto rs = db->OpenRecordset(
        QStringLiteral("SELECT Name, Age, Note FROM People WHERE Age >= 100 ORDER BY Age"), dbOpenDynaset);
    const auto expectRows = [&](const QList<int>& ages) {
        ASSERT_EQ(rs->RecordCount(), ages.size());
        rs->MoveFirst();
        for (int age : ages) {
            const int i = age - 100;
            ASSERT_FALSE(rs->Eof());
            EXPECT_EQ(rs->value(0).toString(), QStringLiteral("P%1").arg(i));
            EXPECT_EQ(rs->value(1), QVariant(age));
            const QString note = rs->value(2).toString();
            ASSERT_EQ(note, i < kRows ? noteOf(i) : QStringLiteral("note %1").arg(i)) << "row " << i;
            EXPECT_FALSE(note.isNull()) << "row " << i;
            rs->MoveNext();
        }
    };
    QList<int> ages;
    for (int i = 0; i < kRows; ++i)
        ages << 100 + i;
    expectRows(ages);

    rs->MoveFirst();
    rs->Move(20);
    rs->Delete();
    ages.removeAt(20);
    rs->AddNew();
    rs->setValue(QStringLiteral("Name"), QStringLiteral("P%1").arg(kRows));
    rs->setValue(QStringLiteral("Age"), 100 + kRows);
    rs->setValue(QStringLiteral("Note"), QStringLiteral("note %1").arg(kRows));
    rs->Update();
    ages << 100 + kRows;
    expectRows(ages);

    rs->Requery();
    expectRows(ages);
}

TEST_F(RecordsetTest, SetsOpenedAfterOthersClosedKeepTheirOwnValues)
{
    db->BeginTrans();
    for (int i = 0; i < kManyRows; ++i)
        db->Execute(QStringLiteral("INSERT INTO People (Name, Age, Note) VALUES (?, ?, ?)"),
            { QStringLiteral("P%1").arg(i), 100 + i, noteOf(i) });
    db->CommitTrans();
    const QString sql = QStringLiteral("SELECT Name, Age, Note FROM People WHERE Age >= ? ORDER BY Age");
    // Every row of `rs` from `from` on, as stored.
    const auto expectRows = [](Recordset& rs, int from) {
        ASSERT_EQ(rs.RecordCount(), kManyRows - from);
        int i = from;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++i) {
            ASSERT_EQ(rs.text(0), QStringLiteral("P%1").arg(i));
            ASSERT_EQ(rs.integer(1), 100 + i);
            ASSERT_EQ(rs.text(2), noteOf(i)) << "row " << i;
        }
    };
    auto kept = db->OpenRecordset(sql, dbOpenSnapshot, { 100 });
    for (int from : { 0, 1, 2500 }) {
        // A set that goes hands its memory to the next one, which writes its own rows there.
        auto passing = db->OpenRecordset(sql, dbOpenSnapshot, { 100 + from });
        expectRows(*passing, from);
        passing->Close();
        auto next = db->OpenRecordset(sql, dbOpenSnapshot, { 101 + from });
        expectRows(*next, from + 1);
    }
    expectRows(*kept, 0);
}

// The readers by kind give what value() gives converted, whatever the stored kind and the set's state.
TEST_F(RecordsetTest, ReadersByKindGiveTheValueConverted)
{
    db->Execute(QStringLiteral("CREATE TABLE Kinds (Anything)"));
    const QVariantList stored = { 7, -1, qlonglong(1) << 40, 2.5, QStringLiteral("12"), QStringLiteral("Ann"),
        QStringLiteral(""), QByteArray("\x01\x02", 2), QVariant() };
    for (const QVariant& v : stored)
        db->Execute(QStringLiteral("INSERT INTO Kinds (Anything) VALUES (?)"), { v });
    const auto expectConverted = [](const Recordset& rs, const QString& where) {
        const QVariant v = rs.value(0);
        EXPECT_EQ(rs.text(0), v.toString()) << where.toStdString();
        EXPECT_EQ(rs.text(0).isNull(), v.toString().isNull()) << where.toStdString();
        EXPECT_EQ(rs.integer(0), v.toInt()) << where.toStdString();
        EXPECT_EQ(rs.wholeNumber(0), v.toLongLong()) << where.toStdString();
        EXPECT_EQ(rs.number(0), v.toDouble()) << where.toStdString();
    };
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Anything FROM Kinds ORDER BY rowid"), dbOpenDynaset);
    int row = 0;
    for (; !rs->Eof(); rs->MoveNext())
        expectConverted(*rs, QStringLiteral("stored row %1").arg(row++));
    EXPECT_EQ(row, stored.size());

    // While a record is edited the readers read the edit, as value() does.
    rs->MoveFirst();
    rs->Edit();
    rs->setValue(QStringLiteral("Anything"), QStringLiteral("34"));
    expectConverted(*rs, QStringLiteral("edited"));
    EXPECT_EQ(rs->integer(0), 34);
    rs->CancelUpdate();

    // Past the end, on a deleted record and on a column that is not there, they refuse as value() does.
    rs->MoveLast();
    rs->MoveNext();
    EXPECT_EQ(jetNumberOf([&] { rs->text(0); }), jetNumberOf([&] { rs->value(0); }));
    EXPECT_EQ(jetNumberOf([&] { rs->integer(0); }), jetNoCurrentRecord);
    rs->MoveFirst();
    rs->Delete();
    EXPECT_EQ(jetNumberOf([&] { rs->number(0); }), jetRecordDeleted);
    rs->MoveNext();
    EXPECT_EQ(jetNumberOf([&] { rs->wholeNumber(1); }), jetItemNotFound);
}

TEST_F(RecordsetTest, RequeryAndClose)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM People WHERE Paid = ?"), dbOpenDynaset, { -1 });
    EXPECT_EQ(rs->RecordCount(), 2);
    db->Execute(QStringLiteral("UPDATE People SET Paid = -1"));
    rs->MoveLast();
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->AbsolutePosition(), 0);
    rs->Close();
    EXPECT_EQ(jetNumberOf([&] { rs->Eof(); }), jetObjectInvalid);
    auto other = db->OpenRecordset(QStringLiteral("People"));
    db->Close();
    EXPECT_FALSE(other->isOpen());
    EXPECT_EQ(jetNumberOf([&] { db->Execute(QStringLiteral("DELETE FROM People")); }), jetObjectInvalid);
}

// --- Table and query definitions ------------------------------------------------------------

TEST_F(DbTest, TableDefinitionsSurviveTheTripThroughTheFile)
{
    TableDef td(QStringLiteral("Kinds"));
    const FieldDef fields[]
        = { FieldDef(QStringLiteral("Txt"), dbText, 11), FieldDef(QStringLiteral("Memo"), dbMemo),
              FieldDef(QStringLiteral("YesNo"), dbBoolean), FieldDef(QStringLiteral("Byte"), dbByte),
              FieldDef(QStringLiteral("Int"), dbInteger), FieldDef(QStringLiteral("Lng"), dbLong),
              FieldDef(QStringLiteral("Sng"), dbSingle), FieldDef(QStringLiteral("Dbl"), dbDouble),
              FieldDef(QStringLiteral("Cur"), dbCurrency), FieldDef(QStringLiteral("When"), dbDate) };
    for (const FieldDef& f : fields)
        td.Fields << f;
    td.Fields[0].Required = true;
    td.Fields[0].AllowZeroLength = false;
    td.Fields[1].DefaultValue = QStringLiteral("it's");
    td.Fields[5].DefaultValue = 7;
    td.Indexes << IndexDef { QStringLiteral("PrimaryKey"), true, true,
        { QStringLiteral("Txt"), QStringLiteral("Lng") } }
               << IndexDef { QStringLiteral("ByWhen"), false, false, { QStringLiteral("When") } };
    td.Attributes = dbSystemObject;
    db->CreateTable(td);

    const TableDef back = db->tableDef(QStringLiteral("kinds"));
    EXPECT_EQ(back.Name, QStringLiteral("Kinds"));
    EXPECT_EQ(back.Attributes, dbSystemObject);
    ASSERT_EQ(back.Fields.size(), td.Fields.size());
    for (int i = 0; i < td.Fields.size(); ++i) {
        SCOPED_TRACE(td.Fields[i].Name.toStdString());
        EXPECT_EQ(back.Fields[i].Name, td.Fields[i].Name);
        EXPECT_EQ(back.Fields[i].Type, td.Fields[i].Type);
        EXPECT_EQ(back.Fields[i].Size, td.Fields[i].Type == dbText ? 11 : fixedSize(td.Fields[i].Type));
        EXPECT_EQ(back.Fields[i].Required, i == 0);
        EXPECT_EQ(back.Fields[i].AllowZeroLength, i != 0);
        EXPECT_EQ(back.Fields[i].OrdinalPosition, i);
    }
    EXPECT_EQ(back.Fields[1].DefaultValue, QVariant(QStringLiteral("it's")));
    EXPECT_EQ(back.Fields[5].DefaultValue.toInt(), 7);
    ASSERT_EQ(back.Indexes.size(), 2);
    EXPECT_EQ(back.Indexes[0].Name, QStringLiteral("PrimaryKey"));
    EXPECT_TRUE(back.Indexes[0].Primary);
    EXPECT_EQ(back.Indexes[0].Fields, (QStringList { QStringLiteral("Txt"), QStringLiteral("Lng") }));
    EXPECT_EQ(back.Indexes[1].Name, QStringLiteral("ByWhen"));

    EXPECT_EQ(
        jetNumberOf([&] { db->Execute(QStringLiteral("INSERT INTO Kinds (Txt, Lng) VALUES ('', 1)")); }),
        jetZeroLength);
    EXPECT_EQ(jetNumberOf([&] { db->CreateTable(td); }), jetTableExists);
    EXPECT_EQ(jetNumberOf([&] { db->CreateTable(TableDef(QStringLiteral("Empty"))); }), jetNoFieldDefined);
    EXPECT_FALSE(db->TableNames().contains(QStringLiteral("Empty")));
    EXPECT_TRUE(db->TableNames().contains(QStringLiteral("Kinds")));

    db->AppendField(QStringLiteral("Kinds"), FieldDef(QStringLiteral("Extra"), dbText, 5));
    EXPECT_EQ(db->tableDef(QStringLiteral("Kinds")).field(QStringLiteral("EXTRA"))->Size, 5);
    EXPECT_EQ(jetNumberOf([&] {
        db->AppendField(QStringLiteral("Kinds"), FieldDef(QStringLiteral("extra"), dbLong));
    }),
        jetDuplicateField);
    EXPECT_EQ(jetNumberOf([&] { db->tableDef(QStringLiteral("Nope")); }), jetItemNotFound);

    // A table made again under an old name does not inherit the old attributes.
    db->Execute(QStringLiteral("DROP TABLE Kinds"));
    td.Attributes = 0;
    db->CreateTable(td);
    EXPECT_EQ(db->tableAttributes(QStringLiteral("Kinds")), 0);
}

TEST_F(DbTest, SavedQueriesAreTempViews)
{
    const QueryDef q
        = db->CreateQueryDef(QStringLiteral("qryLog"), QStringLiteral("SELECT ComputerName FROM LogFile;"));
    EXPECT_EQ(q.SQL, QStringLiteral("SELECT ComputerName FROM LogFile"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ComputerName FROM qryLog")).toString(), QStringLiteral("SINGLE"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'qryLog'")).toInt(), 0);
    EXPECT_EQ(db->tempObjectNames(), QStringList { QStringLiteral("qryLog") });
    ASSERT_EQ(db->QueryDefs().size(), 1);
    EXPECT_EQ(db->QueryDefs()[0].SQL, q.SQL);

    EXPECT_EQ(jetNumberOf([&] { db->CreateQueryDef(QStringLiteral("QRYLOG"), QStringLiteral("SELECT 1")); }),
        jetObjectExists);
    EXPECT_EQ(jetNumberOf([&] { db->CreateQueryDef(QStringLiteral("LogFile"), QStringLiteral("SELECT 1")); }),
        jetObjectExists);
    db->DeleteQueryDef(QStringLiteral("qrylog"));
    EXPECT_TRUE(db->QueryDefs().isEmpty());
    EXPECT_EQ(jetNumberOf([&] { db->DeleteQueryDef(QStringLiteral("qryLog")); }), jetItemNotFound);
    EXPECT_EQ(jetNumberOf([&] { db->DeleteQueryDef(QStringLiteral("LogFile")); }), jetItemNotFound);
}

TEST_F(DbTest, CompactionAndIntegrityCheck)
{
    EXPECT_TRUE(db->IntegrityCheck().isEmpty());
    const QString target = filePath(QStringLiteral("Compact.mdb"));
    db->CompactInto(target);
    EXPECT_EQ(jetNumberOf([&] { db->CompactInto(target); }), jetDatabaseExists);
    EXPECT_EQ(jetNumberOf([&] { Database::CompactDatabase(path, target); }), jetDatabaseExists);
    const QString second = filePath(QStringLiteral("Compact2.mdb"));
    Database::CompactDatabase(target, second);
    auto copy = Database::open(second);
    EXPECT_EQ(copy->OpenRecordset(QStringLiteral("LogFile"))->value(0).toString(), QStringLiteral("SINGLE"));
}

// A compaction writes into an empty file made for it, which keeps the access it was made with; a
// file that holds anything, or a link (even to an empty file), is never written.
TEST_F(DbTest, CompactionWritesOnlyAnEmptyFileMadeForIt)
{
    const QString made = filePath(QStringLiteral(".made.part"));
    QFile empty(made);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    empty.close();
    db->CompactInto(made);
    EXPECT_GT(QFileInfo(made).size(), 0);
    const auto othersAccess = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(QFileInfo(made).permissions() & othersAccess);
    EXPECT_EQ(Database::open(made)->IntegrityCheck(), QStringList());

    const QString other = filePath(QStringLiteral("other.txt"));
    const QString link = filePath(QStringLiteral("link.mdb"));
    QFile text(other);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    ASSERT_TRUE(QFile::link(other, link));
    EXPECT_EQ(jetNumberOf([&] { db->CompactInto(link); }), jetDatabaseExists);
    EXPECT_EQ(jetNumberOf([&] { Database::CompactDatabase(path, link); }), jetDatabaseExists);
    EXPECT_EQ(QFileInfo(other).size(), 0);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("the user's");
    text.close();
    EXPECT_EQ(jetNumberOf([&] { db->CompactInto(other); }), jetDatabaseExists);
    EXPECT_EQ(QFileInfo(other).size(), 10);
}

// --- Helpers ---------------------------------------------------------------------------------

TEST(DbQuoting, IdentifiersAndText)
{
    EXPECT_EQ(quoteIdent(QStringLiteral("1099MISC")), QStringLiteral("[1099MISC]"));
    EXPECT_EQ(quoteIdent(QStringLiteral("a]b\"c")), QStringLiteral("\"a]b\"\"c\""));
    EXPECT_EQ(quoteText(QStringLiteral("O'Brien's")), QStringLiteral("'O''Brien''s'"));
    EXPECT_EQ(quoteText(QString()), QStringLiteral("''"));
}

struct DeclCase {
    const char* declared;
    int type;
    int size;
};
void PrintTo(const DeclCase& c, std::ostream* os)
{
    *os << c.declared;
}
class DeclaredType : public testing::TestWithParam<DeclCase> { };
TEST_P(DeclaredType, ReadsAsJetType)
{
    const JetType t = jetTypeOf(QString::fromUtf8(GetParam().declared));
    EXPECT_EQ(t.type, GetParam().type);
    EXPECT_EQ(t.size, GetParam().size);
}
INSTANTIATE_TEST_SUITE_P(Db, DeclaredType,
    testing::Values(DeclCase { "VARCHAR(50) COLLATE NOCASE", dbText, 50 },
        DeclCase { "TEXT(11)", dbText, 11 }, DeclCase { "LONGTEXT COLLATE NOCASE", dbMemo, 0 },
        DeclCase { "BOOLEAN", dbBoolean, 1 }, DeclCase { "TINYINT", dbByte, 1 },
        DeclCase { "SMALLINT", dbInteger, 2 }, DeclCase { "INTEGER", dbLong, 4 },
        DeclCase { "FLOAT", dbSingle, 4 }, DeclCase { "DOUBLE", dbDouble, 8 },
        DeclCase { "DOUBLE PRECISION", dbDouble, 8 }, DeclCase { "CURRENCY", dbCurrency, 8 },
        DeclCase { "DATETIME", dbDate, 8 }, DeclCase { "", dbText, 255 }));

// --- VB functions inside SQL -----------------------------------------------------------------

struct FnCase {
    const char* expr;
    QVariant expected; // invalid: Null
};
void PrintTo(const FnCase& c, std::ostream* os)
{
    *os << c.expr;
}
class SqlFunction : public DbTest, public testing::WithParamInterface<FnCase> { };
TEST_P(SqlFunction, HasVbSemantics)
{
    const QVariant v = scalar(QStringLiteral("SELECT ") + QString::fromUtf8(GetParam().expr));
    if (!GetParam().expected.isValid())
        EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
    else
        EXPECT_EQ(v.toString(), GetParam().expected.toString());
}
INSTANTIATE_TEST_SUITE_P(Db, SqlFunction,
    testing::Values(FnCase { "Val('12.50abc')", 12.5 }, FnCase { "Val('1 2 3')", 123 },
        FnCase { "Val('abc')", 0 }, FnCase { "Val(NULL)", {} },
        FnCase { "IIf(1 = 1, 'yes', 'no')", QStringLiteral("yes") },
        FnCase { "IIf(NULL, 'yes', 'no')", QStringLiteral("no") },
        FnCase { "Nz(NULL, 'x')", QStringLiteral("x") }, FnCase { "Nz(NULL)", QString() },
        FnCase { "Nz(5, 0)", 5 }, FnCase { "Int(-2.5)", -3 }, FnCase { "Int('7.9')", 7 },
        FnCase { "Mid('abcdef', 2, 3)", QStringLiteral("bcd") },
        FnCase { "Mid('abcdef', 4)", QStringLiteral("def") },
        FnCase { "[Left]('abc', 2)", QStringLiteral("ab") },
        FnCase { "[Right]('abc', 2)", QStringLiteral("bc") }, FnCase { "Len('abc')", 3 },
        FnCase { "Len(NULL)", {} }, FnCase { "Trim('  a b ')", QStringLiteral("a b") },
        // Only blanks go, from text of any alphabet and from numbers alike.
        FnCase { "Trim('   ')", QString() },
        FnCase { "Trim(' \u00e9t\u00e9\t ')", QStringLiteral("\u00e9t\u00e9\t") },
        FnCase { "Trim(-12)", QStringLiteral("-12") }, FnCase { "UCase('abc')", QStringLiteral("ABC") },
        FnCase { "InStr('abcabc', 'c')", 3 }, FnCase { "InStr(4, 'abcabc', 'c')", 6 },
        FnCase { "CStr(12.5)", QStringLiteral("12.5") }, FnCase { "CLng(2.5)", 2 },
        FnCase { "CLng('3.5')", 4 }, FnCase { "CDbl('1,234.5')", 1234.5 },
        FnCase { "Format(1234.5, '#,##0.00')", QStringLiteral("1,234.50") },
        FnCase { "Format('0012', '00000')", QStringLiteral("00012") }));

TEST_F(DbTest, IIfEvaluatesBothBranches)
{
    // SQLite's own iif() would never evaluate the failing branch; VB's IIf does.
    EXPECT_EQ(jetNumberOf([&] { scalar(QStringLiteral("SELECT IIf(1, 'a', CLng('x'))")); }), jetTypeMismatch);
}

// --- Transactions ----------------------------------------------------------------------------

TEST_F(DbTest, TransactionGuardCommitsWhenToldAndRollsBackOtherwise)
{
    int ends = 0;
    db->setTransactionEndHook([&] { ++ends; });
    const QString insert = QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES (?)");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM LogFile");
    {
        Transaction t(*db);
        EXPECT_TRUE(t.isOuter());
        EXPECT_TRUE(vexa::vb::userInputExcluded());
        db->Execute(insert, { QStringLiteral("kept") });
        EXPECT_TRUE(t.commit());
    }
    EXPECT_FALSE(vexa::vb::userInputExcluded());
    EXPECT_EQ(scalar(count).toInt(), 2);
    {
        Transaction t(*db);
        db->Execute(insert, { QStringLiteral("lost") });
    }
    EXPECT_EQ(scalar(count).toInt(), 2);
    {
        Transaction outer(*db);
        db->Execute(insert, { QStringLiteral("lost too") });
        {
            Transaction inner(*db); // joins: no savepoint of its own
            EXPECT_FALSE(inner.isOuter());
            db->Execute(insert, { QStringLiteral("inner") });
            EXPECT_TRUE(inner.commit());
        }
        {
            Transaction failing(*db);
        }
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(scalar(count).toInt(), 2);
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(DbTest, NestedBeginTransWorksAsSavepoints)
{
    const QString insert = QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES ('x')");
    db->BeginTrans();
    db->Execute(insert);
    db->BeginTrans();
    db->Execute(insert);
    db->Rollback();
    db->CommitTrans();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LogFile")).toInt(), 2);
    EXPECT_EQ(jetNumberOf([&] { db->CommitTrans(); }), jetNoTransaction);
}

// A statement cannot begin or end a transaction: the layer would not know the command it belongs to.
TEST_F(DbTest, AStatementThatBeginsOrEndsATransactionIsRefused)
{
    const QString insert = QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES ('x')");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM LogFile");
    const int before = scalar(count).toInt();
    struct Refused {
        const char* sql;
        int outside; // with no transaction open
        int inside; // within a command's transaction
    };
    for (const Refused& r : { Refused { "BEGIN", jetInvalidOperation, jetInvalidOperation },
             Refused { "  /* a comment */ begin immediate", jetInvalidOperation, jetInvalidOperation },
             Refused { "SAVEPOINT mine", jetInvalidOperation, jetInvalidOperation },
             Refused { "COMMIT", jetNoTransaction, jetInvalidOperation },
             Refused { "-- a comment\nEND TRANSACTION", jetNoTransaction, jetInvalidOperation },
             Refused { "ROLLBACK", jetNoTransaction, jetInvalidOperation },
             Refused { "RELEASE vexa_1", jetNoTransaction, jetInvalidOperation } }) {
        SCOPED_TRACE(r.sql);
        EXPECT_EQ(jetNumberOf([&] { db->Execute(QString::fromUtf8(r.sql)); }), r.outside);
        EXPECT_FALSE(db->inTransaction());
        Transaction t(*db);
        db->Execute(insert);
        EXPECT_EQ(jetNumberOf([&] { db->Execute(QString::fromUtf8(r.sql)); }), r.inside);
        EXPECT_TRUE(db->inTransaction());
        t.rollback();
    }
    EXPECT_EQ(scalar(count).toInt(), before);
}

// A transaction open that no guard owns (left by a statement the layer did not see end) is never
// joined: a command's guard rolls it back and commits in a transaction of its own, and the end of
// a user action rolls it back, so that the idle program holds no lock. Only changes made inside it
// are told as lost.
TEST_F(DbTest, ATransactionNoGuardOwnsIsRolledBackNotJoined)
{
    const QString insert = QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES (?)");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM LogFile");
    const int before = scalar(count).toInt();
    QList<bool> heard;
    db->setUnownedTransactionHook([&](bool lost) { heard << lost; });
    ASSERT_EQ(sqlite3_exec(db->handle(), "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    db->Execute(insert, { QStringLiteral("inside it") });
    {
        Transaction t(*db);
        EXPECT_TRUE(t.isOuter());
        db->Execute(insert, { QStringLiteral("the command") });
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(heard, QList<bool> { true });
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(valueInTheFile(path, count).toInt(), before + 1) << "the command's row is in the file";

    for (const bool changed : { false, true }) {
        {
            const vexa::vb::UserAction action;
            ASSERT_EQ(sqlite3_exec(db->handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            if (changed)
                db->Execute(insert, { QStringLiteral("lost") });
        }
        EXPECT_FALSE(db->inTransaction());
        vexa::test::OtherProgram other(path);
        EXPECT_TRUE(other.exec("BEGIN IMMEDIATE; COMMIT")) << "the idle program holds no lock";
    }
    EXPECT_EQ(heard, (QList<bool> { true, false, true }));
    EXPECT_EQ(scalar(count).toInt(), before + 1);
    EXPECT_TRUE(Database::transactionsLeftOpen().isEmpty());
}

// A table made outside any command is a command of its own: its commit waits for another program's
// reader as a command's does, and where the reader outlasts it, nothing is made, the failure names
// the lock, and the connection is left with no transaction open: the next command keeps its work.
TEST_F(DbTest, ATableMadeOutsideACommandCommitsOrLeavesNothingOpen)
{
    TableDef def(QStringLiteral("NOXML"));
    FieldDef field;
    field.Name = QStringLiteral("Done");
    field.Type = dbText;
    field.Size = 10;
    def.Fields << field;
    const QString insert = QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES (?)");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM LogFile");
    const int before = scalar(count).toInt();
    const QString made = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'NOXML'");
    for (const bool waits : { false, true }) {
        SCOPED_TRACE(waits ? "waiting for the lock" : "not waiting");
        vexa::test::OtherProgram other(path);
        other.read();
        other.holdPastTheWait();
        {
            const Database::NoLockWait noWait(db.get(), !waits);
            EXPECT_EQ(jetNumberOf([&] { db->CreateTable(def); }), jetLocked);
        }
        EXPECT_EQ(other.waits, waits ? 1 : 0);
        EXPECT_FALSE(db->inTransaction());
        EXPECT_EQ(db->storageFault() & 0xff, SQLITE_BUSY);
        other.release();
        EXPECT_EQ(scalar(made).toInt(), 0);
        QCoreApplication::processEvents();
        {
            Transaction t(*db);
            db->Execute(insert, { QStringLiteral("kept") });
            EXPECT_TRUE(t.commit());
        }
        EXPECT_TRUE(other.exec("BEGIN IMMEDIATE; COMMIT")) << "the idle program holds no lock";
    }
    EXPECT_EQ(valueInTheFile(path, count).toInt(), before + 2);
    db->CreateTable(def);
    EXPECT_EQ(valueInTheFile(path, made).toInt(), 1);
    // Within a command, the table is part of it and goes with its rollback.
    def.Name = QStringLiteral("Undone");
    {
        Transaction t(*db);
        db->CreateTable(def);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Undone'")).toInt(), 0);
}

// --- Another program's lock -----------------------------------------------------------------

// A command waits for another program's lock once, as it begins; when the lock outlasts the wait
// it runs its course with every statement refused at once, and keeps nothing.
TEST_F(DbTest, ACommandWaitsOnceForALockAndKeepsNothingWhenItOutlastsTheWait)
{
    const QString insert = QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES (?)");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM LogFile");
    const int before = scalar(count).toInt();
    vexa::test::OtherProgram other(path);
    other.lock();
    other.holdPastTheWait();
    {
        Transaction t(*db);
        EXPECT_EQ(other.waits, 1);
        EXPECT_EQ(db->storageFault() & 0xff, SQLITE_BUSY);
        EXPECT_TRUE(storageFaultText(db->storageFault(), db->Name())
                        .startsWith(QStringLiteral("Another program holds the database")));
        EXPECT_EQ(jetNumberOf([&] { db->Execute(insert, { QStringLiteral("lost") }); }), jetLocked);
        EXPECT_EQ(jetNumberOf([&] { scalar(count); }), jetLocked);
        EXPECT_EQ(other.waits, 1); // the command's other statements wait no more
        EXPECT_FALSE(t.commit());
    }
    EXPECT_FALSE(db->inTransaction());
    // Within the same user command, a statement after the wait ran out fails at once too.
    EXPECT_EQ(jetNumberOf([&] { scalar(count); }), jetLocked);
    EXPECT_EQ(other.waits, 1);
    // The next command, once the program is back in its event loop, waits again. With the lock let go
    // before its commit, what it did is still not kept.
    QCoreApplication::processEvents();
    {
        Transaction t(*db);
        other.release();
        db->Execute(insert, { QStringLiteral("lost too") });
        EXPECT_FALSE(t.commit());
    }
    EXPECT_EQ(other.waits, 2);
    EXPECT_EQ(scalar(count).toInt(), before);
    // A statement on its own waits as a command does.
    QCoreApplication::processEvents();
    other.lock();
    EXPECT_EQ(jetNumberOf([&] { db->Execute(insert, { QStringLiteral("alone") }); }), jetLocked);
    EXPECT_EQ(other.waits, 3);
    other.release();
    EXPECT_EQ(scalar(count).toInt(), before);
}

// A lock let go while the command waits for it: the command goes on as if there had been none.
TEST_F(DbTest, ALockLetGoWhileACommandWaitsDelaysItOnly)
{
    const QString insert = QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES (?)");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM LogFile");
    const int before = scalar(count).toInt();
    vexa::test::OtherProgram other(path);
    other.releaseWhenWaitedFor();

    other.lock(); // as the command begins
    {
        Transaction t(*db);
        db->Execute(insert, { QStringLiteral("begun") });
        EXPECT_TRUE(t.commit());
    }
    other.lock(); // a statement on its own
    db->Execute(insert, { QStringLiteral("alone") });
    other.lock(); // a read
    EXPECT_EQ(scalar(count).toInt(), before + 2);
    {
        Transaction t(*db);
        db->Execute(insert, { QStringLiteral("committed past a reader") });
        other.read(); // the commit waits for the reader to finish
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(other.waits, 4);
    EXPECT_EQ(db->storageFault(), 0);
    EXPECT_EQ(scalar(count).toInt(), before + 3);
}

// A command that only reads takes no write lock: it reads what is committed beside another
// program's change in progress, at once. Under a lock on the whole file it waits once and is
// refused, and the words for it speak of reading, not saving.
TEST_F(DbTest, AReadTakesNoWriteLockAndWaitsOnceOnlyForTheWholeFile)
{
    const QString count = QStringLiteral("SELECT COUNT(*) FROM LogFile");
    const int before = scalar(count).toInt();
    vexa::test::OtherProgram other(path);
    other.holdPastTheWait();

    other.write(QStringLiteral("LogFile"));
    other.exec("INSERT INTO LogFile (ComputerName) VALUES ('uncommitted')");
    {
        Transaction t(*db, Access::Read);
        EXPECT_EQ(scalar(count).toInt(), before);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LogFile WHERE ComputerName = ?"),
                      { QStringLiteral("uncommitted") })
                      .toInt(),
            0);
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(other.waits, 0);
    EXPECT_EQ(db->storageFault(), 0);
    // A command that writes still waits for it, once.
    {
        Transaction t(*db);
        EXPECT_EQ(other.waits, 1);
        EXPECT_FALSE(t.commit());
    }
    other.release();

    QCoreApplication::processEvents(); // the next command
    other.lock();
    {
        Transaction t(*db, Access::Read);
        EXPECT_EQ(jetNumberOf([&] { scalar(count); }), jetLocked);
        EXPECT_EQ(jetNumberOf([&] { scalar(count); }), jetLocked);
        EXPECT_EQ(other.waits, 2);
        t.commit();
    }
    EXPECT_EQ(db->storageFault() & 0xff, SQLITE_BUSY);
    const QString said
        = storageFaultText(db->storageFault(), db->Name(), QStringLiteral("The lists could not be read."));
    EXPECT_EQ(said,
        QStringLiteral(
            "Another program holds the database %1 locked; the lists could not be read. Close that "
            "program, then try again.")
            .arg(QDir::toNativeSeparators(path)));
    EXPECT_FALSE(said.contains(QStringLiteral("saved")));
    other.release();
}

// --- A file another copy put in place of the open one -----------------------------------------

// Another copy of the program compacts or restores the database by renaming its own file over it, at
// the path or where the link the connection was opened through points, or the file is deleted. Every
// write after it is told as that, also where the engine refuses the write for a reason of its own
// first; a connection that may not write, with the file in place, is told as read-only. A look at the
// path that fails (a network share that stops answering) is no replaced file: the write is told as a
// failed read, the engine's own report of a moved file included. A connection whose look at its file
// failed as it opened still tells a file replaced after.
TEST_F(DbTest, AWriteToAFileAnotherCopyReplacedIsToldSo)
{
    enum class Change { None, Replaced, Deleted };
    enum class Look { Sound, FailsAtTheOpen, Fails };
    enum class Told { Replaced, ReadOnly, FailedRead };
    struct Case {
        const char* name;
        bool throughLink;
        bool queryOnly; // the connection may not write
        Change change;
        Look look;
        Told told;
    };
    const Case cases[] = {
        { "renamed over the path", false, false, Change::Replaced, Look::Sound, Told::Replaced },
        { "renamed over where a link points", true, false, Change::Replaced, Look::Sound, Told::Replaced },
        { "replaced while the connection may not write", false, true, Change::Replaced, Look::Sound,
            Told::Replaced },
        { "deleted", false, false, Change::Deleted, Look::Sound, Told::Replaced },
        { "deleted while the connection may not write", false, true, Change::Deleted, Look::Sound,
            Told::Replaced },
        { "read-only, in place", false, true, Change::None, Look::Sound, Told::ReadOnly },
        { "in place, the look at it failing", false, false, Change::None, Look::Fails, Told::FailedRead },
        { "in place through a link, the look at it failing", true, false, Change::None, Look::Fails,
            Told::FailedRead },
        { "renamed over the path after the look failed as it opened", false, false, Change::Replaced,
            Look::FailsAtTheOpen, Told::Replaced },
        { "replaced while the connection may not write, after the look failed as it opened", false, true,
            Change::Replaced, Look::FailsAtTheOpen, Told::Replaced },
    };
    const QString insert = QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES ('lost')");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM LogFile");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString link = filePath(QStringLiteral("link.mdb"));
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(path, link));
        const QString opened = c.throughLink ? link : path;
        db.reset();
        vexa::test::FailingDisk disk(path);
        ASSERT_TRUE(disk.registered);
        if (c.look == Look::FailsAtTheOpen)
            disk.failLooksOnceOpened();
        db = Database::open(opened);
        if (c.look == Look::FailsAtTheOpen) {
            ASSERT_TRUE(disk.looksFail());
            disk.heal();
        }
        const int before = scalar(count).toInt();
        if (c.queryOnly)
            db->Execute(QStringLiteral("PRAGMA query_only = ON"));
        if (c.change == Change::Replaced) {
            ASSERT_TRUE(disk.replaceFile());
        }
        if (c.change == Change::Deleted) {
            ASSERT_TRUE(disk.deleteFile());
        }
        if (c.look == Look::Fails) {
            ASSERT_TRUE(disk.failLooks());
        }
        EXPECT_EQ(db->fileReplaced(), c.told == Told::Replaced);
        {
            Transaction t(*db);
            EXPECT_EQ(jetNumberOf([&] { db->Execute(insert); }),
                c.told == Told::FailedRead ? jetDiskError : jetReadOnly);
        }
        disk.heal();
        const QString file = QDir::toNativeSeparators(opened);
        const QString told[] = {
            QStringLiteral("The database %1 was replaced by another program (a Compact or a Restore "
                           "elsewhere): close and start the program again. Nothing was saved."),
            QStringLiteral("The database %1 is read-only: nothing can be saved in it. Make the file and "
                           "its folder writable, then start the program again. Nothing was saved."),
            QStringLiteral("The database %1 could not be read: the disk or the network failed. Nothing "
                           "was saved."),
        };
        EXPECT_EQ(storageFaultText(db->storageFault(), db->Name(), QStringLiteral("Nothing was saved.")),
            told[int(c.told)].arg(file));
        if (c.queryOnly)
            db->Execute(QStringLiteral("PRAGMA query_only = OFF"));
        // The file the connection holds, back at its path, holds what it held; and the connection
        // writes it again.
        auto now = Database::open(path);
        EXPECT_EQ(vexa::test::valueOf(*now, count).toInt(), before);
        now.reset();
        EXPECT_FALSE(db->fileReplaced());
        db->Execute(insert);
        EXPECT_EQ(scalar(count).toInt(), before + 1);
        db.reset();
    }
    db = Database::open(path);
}

// Each read-only result the engine gives is told as a read-only file, but the one that says the
// file was moved or replaced under the connection.
TEST(StorageFaultText, EveryReadOnlyCodeIsReadOnlyButAFileReplaced)
{
    const QString path = QStringLiteral("/data/w2013.mdb");
    for (const int code : { SQLITE_READONLY, SQLITE_READONLY_RECOVERY, SQLITE_READONLY_CANTLOCK,
             SQLITE_READONLY_ROLLBACK, SQLITE_READONLY_CANTINIT, SQLITE_READONLY_DIRECTORY, SQLITE_PERM })
        EXPECT_TRUE(storageFaultText(code, path)
                        .startsWith(QStringLiteral("The database /data/w2013.mdb is "
                                                   "read-only: ")))
            << code;
    EXPECT_TRUE(
        storageFaultText(SQLITE_READONLY_DBMOVED, path)
            .startsWith(QStringLiteral("The database /data/w2013.mdb was replaced by another program")));
}

// Each cause a file can have for refusing a change is told in words of its own: a read-only file, a
// lock, a full disk, a disk or network that failed (as it read or as it wrote), a file replaced. Out
// of memory, which the engine also gives as an I/O error, is none of them.
TEST(StorageFaultText, EachCauseIsToldApart)
{
    const QString path = QStringLiteral("/data/w2013.mdb");
    const struct {
        int code;
        const char* text; // empty: no fault of the file
    } cases[] = {
        { SQLITE_READONLY, "is read-only: nothing can be saved in it." },
        { SQLITE_BUSY, "Another program holds the database /data/w2013.mdb locked" },
        { SQLITE_FULL, "The disk that holds the database /data/w2013.mdb is full." },
        { SQLITE_IOERR, "could not be written: the disk or the network failed." },
        { SQLITE_IOERR_WRITE, "could not be written: the disk or the network failed." },
        { SQLITE_IOERR_FSYNC, "could not be written: the disk or the network failed." },
        { SQLITE_IOERR_TRUNCATE, "could not be written: the disk or the network failed." },
        { SQLITE_IOERR_DELETE, "could not be written: the disk or the network failed." },
        { SQLITE_IOERR_READ, "could not be read: the disk or the network failed." },
        { SQLITE_IOERR_SHORT_READ, "could not be read: the disk or the network failed." },
        { SQLITE_IOERR_CORRUPTFS, "could not be read: the disk or the network failed." },
        { SQLITE_CORRUPT, "is damaged. Restore a backup copy of it" },
        { SQLITE_READONLY_DBMOVED, "was replaced by another program" },
        { SQLITE_IOERR_NOMEM, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString text = storageFaultText(c.code, path);
        EXPECT_EQ(isStorageFault(c.code) || c.code == SQLITE_READONLY_DBMOVED, *c.text != 0);
        if (*c.text == 0) {
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
            continue;
        }
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.text))) << text.toStdString();
        // Only its own cause is named.
        for (const auto& other : cases)
            if (*other.text && std::strcmp(other.text, c.text) != 0) {
                EXPECT_FALSE(text.contains(QString::fromUtf8(other.text))) << other.code;
            }
    }
    // A command that meant to read is told that the read failed, whichever step of it did.
    EXPECT_EQ(storageFaultText(SQLITE_IOERR_WRITE, path, QStringLiteral("The lists could not be read.")),
        QStringLiteral("The database /data/w2013.mdb could not be read: the disk or the network failed. The "
                       "lists could not be read."));
}

// A commit the system refuses to write (the file made unchangeable, the disk or the network gone):
// the commit fails and the fault is the I/O error, told as such. The change the file was left with
// half done cannot be undone while its writes fail, so each read meanwhile fails the same way; once
// the writes go through again the file holds what it held before.
TEST_F(DbTest, AWriteTheSystemRefusesIsToldAsTheDiskOrTheNetwork)
{
    const QString insert = QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES ('lost')");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM LogFile");
    const int before = scalar(count).toInt();
    db.reset();
    vexa::test::FailingDisk disk(path);
    ASSERT_TRUE(disk.registered);
    db = Database::open(path);
    const QString fault = QStringLiteral("The database %1 could not be written: the disk or the network "
                                         "failed.")
                              .arg(QDir::toNativeSeparators(path));
    {
        Transaction t(*db);
        db->Execute(insert);
        disk.failWrites();
        EXPECT_FALSE(t.commit());
    }
    EXPECT_GT(disk.failedWrites(), 0);
    EXPECT_EQ(db->storageFault() & 0xff, SQLITE_IOERR);
    EXPECT_EQ(storageFaultText(db->storageFault(), db->Name()), fault);
    {
        Transaction t(*db, Access::Read);
        EXPECT_EQ(jetNumberOf([&] { scalar(count); }), jetDiskError);
        EXPECT_EQ(db->storageFault() & 0xff, SQLITE_IOERR);
    }
    disk.heal();
    EXPECT_EQ(scalar(count).toInt(), before);
    db.reset();
}

// The engine gives a page the system failed to read (a disk or a network that failed) and a page
// that reads back wrong on a sound disk alike, as a damaged page; a journal the system would not
// create, as a file it could not find. Each is told as what it is, by a query, a change and a
// command's start alike, and the command keeps nothing.
TEST_F(DbTest, AFailedReadADamagedFileAndARefusedJournalAreEachToldAsWhatTheyAre)
{
    enum class Mode { Reads, Damaged, Journal };
    const struct {
        Mode mode;
        int fault; // storageFault() after a query and after a change
        int queryFails; // the Jet number the query throws (0: it reads)
        int changeFails;
    } cases[] = {
        { Mode::Reads, SQLITE_IOERR_READ, jetDiskError, jetDiskError },
        { Mode::Damaged, SQLITE_CORRUPT, jetCannotOpen, jetCannotOpen },
        { Mode::Journal, SQLITE_IOERR_WRITE, 0, jetDiskError },
    };
    const QString query = QStringLiteral("SELECT COUNT(*), MAX(ComputerName) FROM LogFile");
    const QString change = QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES ('lost')");
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        DatabaseCopy copy;
        const auto failing = reopenOnAFailingDisk(db, copy.path);
        vexa::test::FailingDisk& disk = *failing;
        const QStringList before = vexa::test::rowsOf(*db, QStringLiteral("SELECT * FROM LogFile"));
        switch (c.mode) {
        case Mode::Reads:
            disk.failReads();
            break;
        case Mode::Damaged:
            vexa::test::damageTablePage(copy.path, QStringLiteral("LogFile"));
            break;
        case Mode::Journal:
            disk.refuseJournal();
            break;
        }
        {
            Transaction t(*db, Access::Read);
            EXPECT_EQ(jetNumberOf([&] { db->OpenRecordset(query); }), c.queryFails);
            EXPECT_EQ(db->storageFault(), c.queryFails ? c.fault : 0);
        }
        {
            // The command begins whatever the file's fault, and keeps nothing.
            Transaction t(*db);
            EXPECT_EQ(jetNumberOf([&] { db->Execute(change); }), c.changeFails);
            EXPECT_EQ(db->storageFault(), c.fault);
            t.commit();
        }
        EXPECT_EQ(jetNumberOf([&] { db->Execute(change); }), c.changeFails);
        disk.heal();
        if (c.mode != Mode::Damaged) {
            EXPECT_EQ(vexa::test::rowsOf(*db, QStringLiteral("SELECT * FROM LogFile")), before);
        }
        db.reset();
    }
    db = Database::open(path);
}

// A disk or a share that fails one read and recovers shows every page whole when the layer looks:
// the engine's own check of the file then decides. A sound file is told as the failed read it met,
// and the next query reads; a damaged one is damaged, with another file attached to the connection
// too; a read that fails within the check itself (the last read the query on the damaged page takes)
// leaves it a failed read.
TEST_F(DbTest, AReadThatFailsOnceIsAFailedReadAndOnlyTheEnginesCheckCallsAFileDamaged)
{
    enum class Mode { ReadOnce, Damaged, DamagedWithAnotherFileAttached, DamagedAndTheCheckFailsARead };
    const struct {
        Mode mode;
        int fault; // storageFault() after the query
        int queryFails; // the Jet number the query throws
    } cases[] = {
        { Mode::ReadOnce, SQLITE_IOERR_READ, jetDiskError },
        { Mode::Damaged, SQLITE_CORRUPT, jetCannotOpen },
        { Mode::DamagedWithAnotherFileAttached, SQLITE_CORRUPT, jetCannotOpen },
        { Mode::DamagedAndTheCheckFailsARead, SQLITE_IOERR_READ, jetDiskError },
    };
    const QString query = QStringLiteral("SELECT COUNT(*), MAX(ComputerName) FROM main.LogFile");
    int damagedQueryReads = 0; // of the file, by the query on the damaged page, its look and the check
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        DatabaseCopy copy;
        DatabaseCopy other;
        const auto failing = reopenOnAFailingDisk(db, copy.path);
        vexa::test::FailingDisk& disk = *failing;
        if (c.mode == Mode::DamagedWithAnotherFileAttached)
            db->Execute(QStringLiteral("ATTACH DATABASE ? AS other"), { other.path });
        if (c.mode != Mode::ReadOnce)
            vexa::test::damageTablePage(copy.path, QStringLiteral("LogFile"));
        const int readsBefore = disk.reads();
        if (c.mode == Mode::ReadOnce)
            disk.failNextRead();
        if (c.mode == Mode::DamagedAndTheCheckFailsARead) {
            ASSERT_GT(damagedQueryReads, 1);
            disk.failNextRead(damagedQueryReads - 1);
        }
        EXPECT_EQ(jetNumberOf([&] { db->OpenRecordset(query); }), c.queryFails);
        EXPECT_EQ(db->storageFault(), c.fault);
        if (c.mode == Mode::Damaged)
            damagedQueryReads = disk.reads() - readsBefore;
        if (c.mode == Mode::DamagedAndTheCheckFailsARead) {
            // The look read every page whole: the check ran to the read that failed.
            EXPECT_EQ(disk.reads() - readsBefore, damagedQueryReads);
        }
        if (c.mode == Mode::ReadOnce) {
            EXPECT_EQ(jetNumberOf([&] { db->OpenRecordset(query); }), 0);
        }
        db.reset();
    }
    db = Database::open(path);
}

// A user action waits for a lock once, whatever it does after: its message box and the steps after
// it (a yield to the event loop among them) do not wait again. The next action waits again, and so
// does a window shown modally within an action for each of its own commands.
TEST_F(DbTest, ALockIsWaitedForOncePerUserAction)
{
    const QString insert = QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES ('x')");
    vexa::test::OtherProgram other(path);
    other.write(QStringLiteral("LogFile"));
    other.holdPastTheWait();
    const auto command = [&] {
        Transaction t(*db);
        EXPECT_EQ(jetNumberOf([&] { db->Execute(insert); }), jetLocked);
        return t.commit();
    };
    {
        const vexa::vb::UserAction action;
        EXPECT_FALSE(command());
        EXPECT_EQ(other.waits, 1);
        QCoreApplication::processEvents(); // a message box, a yield
        {
            const vexa::vb::UserAction timerTick; // a handler run meanwhile is part of the action
            EXPECT_FALSE(command());
        }
        EXPECT_FALSE(command());
        EXPECT_EQ(other.waits, 1);
        {
            const vexa::vb::ModalActions modal;
            const vexa::vb::UserAction click;
            EXPECT_FALSE(command());
            EXPECT_EQ(other.waits, 2);
        }
    }
    const int waited = other.waits;
    {
        const vexa::vb::UserAction next;
        EXPECT_FALSE(command());
        EXPECT_EQ(other.waits, waited + 1);
    }
    other.release();
}

// What another program writes changes the write stamp as this connection's own writes do.
TEST_F(DbTest, TheWriteStampSeesOtherProgramsWrites)
{
    const Database::WriteStamp first = db->writeStamp();
    EXPECT_EQ(db->writeStamp(), first);
    vexa::test::OtherProgram other(path);
    other.exec("UPDATE LogFile SET ComputerName = 'elsewhere'");
    const Database::WriteStamp second = db->writeStamp();
    EXPECT_NE(second, first);
    EXPECT_EQ(db->writeStamp(), second);
    other.exec("SELECT COUNT(*) FROM LogFile"); // a read is no write
    EXPECT_EQ(db->writeStamp(), second);
    db->Execute(QStringLiteral("UPDATE LogFile SET ComputerName = 'here'"));
    EXPECT_NE(db->writeStamp(), second);
}

// The file's bytes as committed: another program's uncommitted pages, written into the file as a
// large change goes, are waited out and never copied.
TEST_F(DbTest, TheFilesCopyHoldsOnlyCommittedPages)
{
    const QString copy = path + QStringLiteral(".copy");
    const auto copyTo = [&](const QString& target) {
        QFile out(target);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        return db->copyFileTo(out);
    };
    vexa::test::OtherProgram other(path);
    const qint64 committedSize = QFileInfo(path).size();
    other.spill();
    ASSERT_GT(QFileInfo(path).size(), committedSize);
    other.holdPastTheWait();
    EXPECT_EQ(jetNumberOf([&] { copyTo(copy); }), jetLocked);
    EXPECT_EQ(other.waits, 1);
    EXPECT_FALSE(db->inTransaction());

    other.releaseWhenWaitedFor();
    QCoreApplication::processEvents(); // the next command
    EXPECT_TRUE(copyTo(copy));
    EXPECT_EQ(other.waits, 2);
    auto copied = Database::open(copy, Database::Shared, true);
    EXPECT_EQ(copied->QuickCheck(), QStringList());
    EXPECT_EQ(copied->IntegrityCheck(), QStringList());
    EXPECT_FALSE(copied->TableNames().contains(QStringLiteral("Uncommitted")));
    EXPECT_EQ(copied->TableNames(), db->TableNames());

    // Within a command's transaction the copy is read under the command's own lock.
    {
        Transaction t(*db);
        EXPECT_TRUE(copyTo(copy + QStringLiteral("2")));
        EXPECT_TRUE(db->inTransaction());
    }
    QFile a(copy), b(copy + QStringLiteral("2"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}
