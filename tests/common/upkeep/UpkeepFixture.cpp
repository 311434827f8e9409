/*
 * Builds and inspects the SQLite files the upkeep tests run on. Helpers that work on a path open a
 * short-lived connection of their own, report SQL errors as non-fatal test failures and close the
 * file before they return. The older layout is made by running the upgrades backwards on a shipped
 * copy, once per process, and then copied for each caller. Schema, index and snapshot readers turn
 * a file into comparable values, while the fixture's own queries go through the database object
 * under test.
 */
#include "UpkeepFixture.h"

#include "platform/db/Recordset.h"

#include <QFile>

#include <sqlite3.h>

namespace upkeep_test {

namespace {

struct Connection {
    explicit Connection(const QString& path)
    {
        // Without the create flag a wrong path fails here instead of leaving a new empty database
        // behind.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
            != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path.toStdString();
    }
    // SQLite refuses to close a connection that still has an open statement, so rows() must
    // finalize its own before this runs.
    ~Connection() { sqlite3_close(db); }
    void exec(const QString& sql)
    {
        char* error = nullptr;
        // A failure is recorded but does not stop the caller, so later statements in a list still
        // run.
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql.toStdString() << ": " << (error ? error : "");
            sqlite3_free(error);
        }
    }
    // Every row of a query, its columns joined by '|'.
    QStringList rows(const QString& sql)
    {
        QStringList out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            // A failed prepare leaves stmt null, so this early return has nothing to finalize.
            ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(db);
            return out;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList cells;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                // The pointer is valid only until the next step or finalize, so the text is copied
                // into a QString at once. SQL NULL comes back as a null pointer and is kept apart
                // from an empty string.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                cells << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
            out << cells.join(u'|');
        }
        sqlite3_finalize(stmt);
        return out;
    }
    sqlite3* db = nullptr;
};

// The copying upgrades: table, the column the upgrade adds, the earlier column it exchanges with.
struct Exchange {
    const char* table;
    const char* added;
    const char* earlier;
};
// A table with two exchanged pairs has one entry for each pair.
const Exchange kExchanges[] = {
    { "StateID", "StateTaxID", "StateID" },
    { "1099B", "BOX14B", "BOX14" },
    { "Print99B", "BOX14B", "BOX14" },
    { "1099MISC", "P_STATEID1B", "P_STATEID1" },
    { "1099MISC", "P_STATEID2B", "P_STATEID2" },
    { "Print99MISC", "P_STATEID1B", "P_STATEID1" },
    { "Print99MISC", "P_STATEID2B", "P_STATEID2" },
    { "1099R", "TXTSTATELN_1B", "TXTSTATELN_1" },
    { "1099R", "TXTSTATELN_2B", "TXTSTATELN_2" },
    { "Print99R", "TXTSTATELN_1B", "TXTSTATELN_1" },
    { "Print99R", "TXTSTATELN_2B", "TXTSTATELN_2" },
};

// Names without a branch of their own get the three address columns. A table added to kPlainTables
// with other columns needs its own branch, or the DROP COLUMN built from this list names a column
// it lacks.
QStringList addedColumns(const char* table)
{
    const QString t = QString::fromLatin1(table);
    if (t == u"W2C" || t == u"PrintW2C")
        return { QStringLiteral("EE_FULLNAME") };
    if (t == u"W3C" || t == u"TempW3C" || t == u"TempPrintW3C")
        return { QStringLiteral("NONEAPPLY"), QStringLiteral("501cNonGovt"), QStringLiteral("StateNon501c"),
            QStringLiteral("State501c"), QStringLiteral("FederalGovt") };
    if (t == u"1096" || t == u"W3" || t == u"Temp1096" || t == u"TempW3")
        return { QStringLiteral("FILING") };
    if (t == u"LogFile")
        return { QStringLiteral("Tutorials"), QStringLiteral("EfileGuide") };
    return { QStringLiteral("PROVINCE"), QStringLiteral("POSTALCODE"), QStringLiteral("COUNTRYCODE") };
}

const char* const kPlainTables[]
    = { "W2C", "PrintW2C", "W3C", "TempW3C", "TempPrintW3C", "1096", "W3", "Temp1096", "TempW3", "LogFile",
          "IMPORTPAYEES", "y131098", "y131098T", "y131099A", "y131099C", "y131099CAP", "y131099DIV",
          "y131099G", "y131099H", "y131099INT", "y131099LTC", "y131099MISC", "y131099OID", "y131099PATR",
          "y131099Q", "y131099R", "y131099S", "y131099MSA", "y135498", "y135498ESA", "y135498MSA", "y13W2G" };

// Brackets let names that start with a digit, such as 1099B or 501cNonGovt, stand as identifiers.
// The name itself must not contain a closing bracket.
QString q(const QString& name)
{
    return u'[' + name + u']';
}

} // namespace

void execOnFile(const QString& path, const QStringList& statements)
{
    Connection c(path);
    // One transaction: an older layout is dozens of table rewrites.
    c.exec(QStringLiteral("BEGIN"));
    for (const QString& s : statements)
        c.exec(s);
    c.exec(QStringLiteral("COMMIT"));
}

QString shippedCopy(const QString& folder)
{
    const QString path = vexa::test::copyBuiltDatabase(folder);
    EXPECT_FALSE(path.isEmpty());
    return path;
}

namespace {

// Made once per run: taking the upgrades back rewrites dozens of tables.
QString makeOlderLayout(const QString& folder)
{
    const QString path = shippedCopy(folder);
    QStringList sql;
    for (const Exchange& e : kExchanges) {
        const QString t = q(QString::fromLatin1(e.table));
        // The drop has to come first, since a column cannot be renamed to a name still in use. For
        // 1099B, BOX14 goes and BOX14B then becomes BOX14, keeping the position and declared type
        // of BOX14B.
        sql << QStringLiteral("ALTER TABLE %1 DROP COLUMN [%2]").arg(t, QString::fromLatin1(e.earlier));
        sql << QStringLiteral("ALTER TABLE %1 RENAME COLUMN [%2] TO [%3]")
                   .arg(t, QString::fromLatin1(e.added), QString::fromLatin1(e.earlier));
    }
    for (const char* table : kPlainTables)
        for (const QString& column : addedColumns(table))
            sql << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                       .arg(q(QString::fromLatin1(table)), q(column));
    sql << QStringLiteral("DROP INDEX [IX_W2_FEDERALID_COMPFEDID]");
    // Values in the earlier columns, to see them carried over.
    sql << QStringLiteral(
        "INSERT INTO StateID (Comp_ID, State, StateID) VALUES ('12-3456789', 'NY', 'NY-0001')")
        << QStringLiteral("INSERT INTO [1099B] (COMPFEDID, BOX14) VALUES (1, 'B14')")
        << QStringLiteral("INSERT INTO Print99B (BOX14) VALUES ('PB14')")
        << QStringLiteral("INSERT INTO [1099MISC] (COMPFEDID, P_STATEID1, P_STATEID2) VALUES (1, 'S1', 'S2')")
        << QStringLiteral(
               "INSERT INTO [1099R] (COMPFEDID, TXTSTATELN_1, TXTSTATELN_2) VALUES (1, 'L1', 'L2')")
        << QStringLiteral("INSERT INTO W3 (COMPFEDID) VALUES (1)");
    // The list runs in order: the inserts stand last so their values land in the renamed columns.
    // Placed first, 'B14' would vanish with the dropped BOX14.
    execOnFile(path, sql);
    return path;
}

} // namespace

QString olderLayout(const QString& folder)
{
    // Declared before the path so the directory exists when the layout is built, and static so the
    // file outlives the first test. Both are set up on the first call, whatever folder it passes.
    static QTemporaryDir cache;
    static const QString made = makeOlderLayout(cache.path());
    const QString target = QDir(folder).filePath(QStringLiteral("w2013.mdb"));
    // QFile::copy does not overwrite, so an earlier file must go first; a missing one is no error
    // here.
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(made, target));
    // The copy takes its mode from the source, and connections here open for writing.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

Layout layoutOf(const QString& path)
{
    Connection c(path);
    Layout layout;
    for (const QString& table :
        c.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        // Indexing creates the entry, so a table appears in the layout before its columns are
        // read.
        auto& columns = layout[table];
        // The table name is a string literal here, not an identifier, so single quotes are doubled
        // rather than the name bracketed.
        for (const QString& row : c.rows(QStringLiteral("SELECT name, type FROM pragma_table_info('%1')")
                                             .arg(QString(table).replace(u'\'', QStringLiteral("''"))))) {
            // Splits at the first bar: "ID|INTEGER" gives bar 2, name "ID" and type "INTEGER". A
            // column without a declared type gets an empty string.
            const qsizetype bar = row.indexOf(u'|');
            columns[row.left(bar)] = row.mid(bar + 1);
        }
    }
    return layout;
}

QStringList indexesOf(const QString& path)
{
    // The temporary connection lives until the end of the full expression, so the rows are read
    // before it closes. Indexes SQLite makes itself for a constraint have no SQL and show as
    // "<null>".
    return Connection(path).rows(
        QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name"));
}

QStringList snapshotOf(const QString& path)
{
    Connection c(path);
    QStringList out = c.rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
    for (const QString& table :
        c.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        // The heading ties rows to their table, so the same row under another table makes a
        // different snapshot.
        out << QStringLiteral("-- ") + table;
        // Sorting by rowid gives a fixed order to compare; it needs tables that have a rowid.
        out << c.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(q(table)));
    }
    return out;
}

// A file must already stand at path on entry. If it cannot be removed, the fatal assertion returns
// before the reset and the test body is skipped.
void UpkeepTest::SetUp()
{
    // Each test prepares the file it opens (the shipped copy or the older layout); until then the
    // folder holds none, as a program folder without its database.
    ASSERT_TRUE(QFile::remove(path));
    sharedState().reset();
}

// The reset comes last, so nothing the base teardown leaves in the shared state reaches the next
// test.
void UpkeepTest::TearDown()
{
    DatabaseTest::TearDown();
    sharedState().reset();
}

// Reads only the first field of each row, and needs the database object to be open.
QStringList UpkeepTest::column(const QString& sql)
{
    QStringList out;
    auto rs = dbObj().GetDBHandle()->OpenRecordset(sql, vexa::db::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QVariant v = rs->value(0);
        out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    return out;
}

QStringList UpkeepTest::columnsOf(const QString& table)
{
    // The name goes into the literal unescaped, so it must not contain a single quote.
    return column(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
}

int UpkeepTest::sqlErrorCount()
{
    return int(vexa::test::loggedFailures(handle()));
}

} // namespace upkeep_test
