// The database layer against the bare SQLite work it stands for, on the same file in the same
// run: reading 100,000 rows through a Recordset, and inserting 100,000 rows through DBObj::Execute
// with bound parameters inside one transaction. Prints both times and their ratio. The check's growth
// guard counts the SQLite steps of the layer's read and of its inserts at 50 and 400 rows (a cost per
// row in C++ is not counted: it stays with the timed ratio).
#include "common/DBObj.h"
#include "platform/db/Transaction.h"

#include "BenchSupport.h"
#include "ProgramSteps.h"

#include <QDir>

#include <utility>

namespace {

using namespace vexa::bench;

const Size kRows = sized(100000, 50);
QString g_path;

const char* const kInsert = "INSERT INTO Rows (ID, NAME, SSN, AMOUNT, FLAG) VALUES (?, ?, ?, ?, ?)";

QString nameOf(int i)
{
    return QStringLiteral("Recipient number %1").arg(i);
}
QString ssnOf(int i)
{
    return QStringLiteral("%1-45-%2").arg(100 + i % 800).arg(i % 10000, 4, 10, QLatin1Char('0'));
}

// kRows rows through one prepared statement `sql` in one transaction, as bare SQLite does it: the
// same values the layer's side is given, made the same way, handed to SQLite as UTF-8.
void insertRows(sqlite3* db, const char* sql)
{
    exec(db, "BEGIN");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    for (int i = 0; i < kRows; ++i) {
        const QByteArray name = nameOf(i).toUtf8(), ssn = ssnOf(i).toUtf8();
        sqlite3_bind_int(stmt, 1, i);
        sqlite3_bind_text(stmt, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 3, ssn.constData(), int(ssn.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(stmt, 4, i * 1.25);
        sqlite3_bind_int(stmt, 5, i % 2 ? -1 : 0);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    exec(db, "COMMIT");
}

// The file both sides read: `Rows` filled with kRows rows, and an empty `Target` for the inserts.
void buildFile(const QString& path)
{
    sqlite3* db = openFile(path);
    const char* columns
        = "(ID INTEGER, NAME VARCHAR(50) COLLATE NOCASE, SSN VARCHAR(11) COLLATE NOCASE, AMOUNT DOUBLE, "
          "FLAG BOOLEAN)";
    exec(db, (QByteArray("CREATE TABLE Rows ") + columns).constData());
    exec(db, (QByteArray("CREATE TABLE Target ") + columns).constData());
    insertRows(db, kInsert);
    sqlite3_close(db);
}

// What a read summed (whole numbers and text lengths, amounts), and what the inserts left in Target.
SideResult<std::pair<qint64, double>> g_layerRead, g_bareRead;
SideResult<QByteArray> g_layerInserted, g_bareInserted;

QByteArray targetDigest()
{
    sqlite3* db = openBuilt(g_path);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
        "SELECT count(*) || '|' || total(ID) || '|' || group_concat(NAME || SSN || AMOUNT || FLAG, ',') "
        "FROM (SELECT * FROM Target ORDER BY ID)",
        -1, &stmt, nullptr);
    QByteArray digest;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        digest = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return digest;
}

// Both readers hand the program the same values: numbers and QStrings, read as the program's lists
// read them (a snapshot, each value by its kind). Each side reads the rows once before the clock starts,
// so that both time a read from pages in their cache, as a program that opens its lists again does.
std::pair<qint64, double> layerRead(vexa::db::Database& db)
{
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT ID, NAME, SSN, AMOUNT, FLAG FROM Rows"), vexa::db::dbOpenSnapshot);
    qint64 sum = 0;
    double amount = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        sum += rs->integer(0) + rs->integer(4);
        sum += rs->text(1).size() + rs->text(2).size();
        amount += rs->number(3);
    }
    return { sum, amount };
}

void BM_Read_Recordset(benchmark::State& state)
{
    auto db = vexa::db::Database::open(g_path);
    layerRead(*db);
    for (auto _ : state) {
        const auto read = layerRead(*db);
        benchmark::DoNotOptimize(read);
        g_layerRead = read;
    }
}

std::pair<qint64, double> bareRead(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT ID, NAME, SSN, AMOUNT, FLAG FROM Rows", -1, &stmt, nullptr);
    qint64 sum = 0;
    double amount = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        sum += sqlite3_column_int(stmt, 0) + sqlite3_column_int(stmt, 4);
        const QString name = QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), sqlite3_column_bytes(stmt, 1));
        const QString ssn = QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)), sqlite3_column_bytes(stmt, 2));
        sum += name.size() + ssn.size();
        amount += sqlite3_column_double(stmt, 3);
    }
    sqlite3_finalize(stmt);
    return { sum, amount };
}

void BM_Read_BareSQLite(benchmark::State& state)
{
    sqlite3* db = openBuilt(g_path);
    bareRead(db);
    for (auto _ : state) {
        const auto read = bareRead(db);
        benchmark::DoNotOptimize(read);
        g_bareRead = read;
    }
    sqlite3_close(db);
}

// The rows inserted into Target through DBObj::Execute, in one transaction.
bool layerInserts(DBObj& obj)
{
    const QString insert
        = QString::fromLatin1(kInsert).replace(QLatin1String("Rows"), QLatin1String("Target"));
    auto t = obj.transaction();
    for (int i = 0; i < kRows; ++i)
        obj.Execute(insert, QStringLiteral("bench"), { i, nameOf(i), ssnOf(i), i * 1.25, i % 2 ? -1 : 0 });
    return t.commit();
}

void BM_Insert_DBObjExecute(benchmark::State& state)
{
    DBObj obj;
    obj.DatabaseName(g_path);
    obj.OpenDB();
    for (auto _ : state) {
        state.PauseTiming();
        obj.Execute(QStringLiteral("DELETE FROM Target"), QStringLiteral("bench"));
        state.ResumeTiming();
        layerInserts(obj);
    }
    g_layerInserted = targetDigest();
}

void BM_Insert_BareSQLite(benchmark::State& state)
{
    sqlite3* db = openBuilt(g_path);
    const QByteArray insert = QByteArray(kInsert).replace("Rows", "Target");
    for (auto _ : state) {
        state.PauseTiming();
        exec(db, "DELETE FROM Target");
        state.ResumeTiming();
        insertRows(db, insert.constData());
    }
    sqlite3_close(db);
    g_bareInserted = targetDigest();
}

// The check's growth guards: the layer's read, and its inserts, at the check's rows and at eight times them.
QString builtIn(const QDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    buildFile(path);
    return path;
}
const bool guardedRead = guardGrowth("the read of every row through a Recordset", kRows, [](const QDir& dir) {
    return programSteps(builtIn(dir), "the read the growth guard weighs",
        [] { return layerRead(*dbObj().GetDBHandle()).first > 0; });
});
const bool guardedInserts = guardGrowth("the inserts through DBObj::Execute", kRows, [](const QDir& dir) {
    return programSteps(
        builtIn(dir), "the inserts the growth guard weighs", [] { return layerInserts(dbObj()); });
});

// A read takes a few milliseconds, which a busy machine's moment can double: its median over many
// repetitions, each side's interleaved with the other's, is what one run can judge.
BENCHMARK(BM_Read_Recordset)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(iterations(5))
    ->Repetitions(repetitions(15))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Read_BareSQLite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(iterations(5))
    ->Repetitions(repetitions(15))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Insert_DBObjExecute)->Unit(benchmark::kMillisecond)->Iterations(iterations(3));
BENCHMARK(BM_Insert_BareSQLite)->Unit(benchmark::kMillisecond)->Iterations(iterations(3));

} // namespace

int main(int argc, char** argv)
{
    interleaveRepetitions() = true;
    const QMap<QString, double> times = runInFolder(argc, argv, [](const QDir& dir) {
        g_path = dir.filePath(QStringLiteral("bench.mdb"));
        buildFile(g_path);
    });

    printRatio(times, "read 100,000 rows", "BM_Read_Recordset", "BM_Read_BareSQLite");
    printRatio(times, "insert 100,000 rows", "BM_Insert_DBObjExecute", "BM_Insert_BareSQLite");
    sameWork(g_layerRead, g_bareRead, "the rows read", [](const auto& read) { return read.first > 0; });
    sameWork(g_layerInserted, g_bareInserted, "the rows inserted",
        [](const QByteArray& digest) { return !digest.startsWith("0|"); });
    return exitStatus();
}
