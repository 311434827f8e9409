// deps: vexa_common_upkeep SQLite::SQLite3
// The upkeep every activation of the main window runs, on an up-to-date database of about 50 MB,
// against the bare SQLite work it cannot do without: one PRAGMA table_info walk over the same
// tables. Prints both times and their ratio. The check's growth guard counts the SQLite steps of the
// first activation on the file as built, which brings it up to date once (its recipients' last names,
// list lines and TINs among it), and of a later one, at the check's forms and at eight times them (a cost
// per row in C++ is not counted: it stays with the timed ratio).
#include "common/DBObj.h"
#include "common/upkeep/Activation.h"

#include "BenchSupport.h"
#include "ProgramSteps.h"

namespace {

using namespace vexa::bench;

// The forms of the file (with the recipients of every tenth).
const Size kRows = sized(185000, 200);
QString g_path;
// For the check: the tables the bare side found without a column, which the upkeep should have made.
int g_tablesMissing = -1;

// The tables the activation looks at.
const char* const kTables[] = { "EIN_Validation", "StateID", "1099B", "Print99B", "1099MISC", "Print99MISC",
    "1099R", "Print99R", "W2C", "PrintW2C", "W3C", "TempW3C", "TempPrintW3C", "LogFile" };

// Every tenth form's recipient, as an earlier version left him: his form's last name his own and his
// suffix, every other one's TIN with a blank before it, every third one without a last name.
void addRecipients(sqlite3* db, int forms)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO PERSON (COMPANYID, PERSID, SSN, FNAME, LNAME, NAMELIST) VALUES (?, ?, ?, 'Pat', ?, 'x')",
        -1, &stmt, nullptr);
    for (int i = 0; i < forms; i += 10) {
        const QByteArray ssn = QByteArray::number(100000000 + i).insert(3, '-').insert(6, '-');
        sqlite3_bind_int(stmt, 1, i % 50 + 1);
        sqlite3_bind_int(stmt, 2, i);
        bindText(stmt, 3, i / 10 % 2 ? ' ' + ssn : ssn);
        bindText(stmt, 4, QByteArray(i / 10 % 3 ? "Doe" : ""));
        stepAndReset(stmt);
    }
    sqlite3_finalize(stmt);
}

// The shipped layout, then about 50 MB of 1099-MISC forms, with some of their recipients.
void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    exec(db, "PRAGMA user_version = 0"); // a file of an earlier version, which has every step to take
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, P_STATEID1, P_STATEID2, R_LNAME, "
        "R_SUFFIX) VALUES (?, ?, 1, ?, ?, ?, ?, ?)",
        -1, &stmt, nullptr);
    const QByteArray pad(150, 'x');
    const int forms = kRows;
    for (int i = 0; i < forms; ++i) {
        const QByteArray ssn = QByteArray::number(100000000 + i);
        sqlite3_bind_int(stmt, 1, i % 50 + 1);
        sqlite3_bind_int(stmt, 2, i);
        bindText(stmt, 3, ssn);
        sqlite3_bind_text(stmt, 4, pad.constData(), int(pad.size()), SQLITE_STATIC);
        bindText(stmt, 5, ssn);
        bindText(stmt, 6, QByteArray(i % 10 ? "Lee" : "Doe Jr"));
        bindText(stmt, 7, QByteArray(i % 10 ? "" : "Jr"));
        stepAndReset(stmt);
    }
    sqlite3_finalize(stmt);
    addRecipients(db, forms);
    finishBuilding(db);
    if (!checkRun())
        std::printf("database: %.1f MB\n", double(QFile(path).size()) / (1024.0 * 1024.0));
}

void BM_ActivationUpkeep(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    modStartup::ActivationUpkeep(); // the first one makes EIN_Validation; from here on it is up to date
    for (auto _ : state)
        benchmark::DoNotOptimize(modStartup::ActivationUpkeep());
    dbObj().CloseDB();
}

void BM_TableInfoWalk(benchmark::State& state)
{
    sqlite3* db = openBuilt(g_path);
    for (auto _ : state) {
        int columns = 0;
        g_tablesMissing = 0;
        for (const char* table : kTables) {
            const int before = columns;
            const QByteArray sql = QByteArray("PRAGMA table_info([") + table + "])";
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                columns += sqlite3_column_bytes(stmt, 1) > 0;
            sqlite3_finalize(stmt);
            g_tablesMissing += columns == before;
        }
        benchmark::DoNotOptimize(columns);
    }
    sqlite3_close(db);
}

QString builtIn(const QDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
    buildFile(path);
    return path;
}
const bool guardedUpgrade
    = guardGrowth("the first activation, which brings the file up to date", kRows, [](const QDir& dir) {
          return programSteps(builtIn(dir), "the first activation the growth guard weighs",
              [] { return modStartup::ActivationUpkeep(); });
      });
const bool guardedUpkeep = guardGrowth(
    "a later activation", kRows,
    [](const QDir& dir) {
        return programSteps(
            builtIn(dir), "the later activation the growth guard weighs",
            [] { modStartup::ActivationUpkeep(); }, [] { return modStartup::ActivationUpkeep(); });
    },
    Work::OfOneRecord);

BENCHMARK(BM_ActivationUpkeep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableInfoWalk)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runOnBuiltFile(argc, argv, g_path, buildFile);

    printRatio(times, "activation upkeep against the bare table_info walk", "BM_ActivationUpkeep",
        "BM_TableInfoWalk");
    if (g_tablesMissing >= 0 || (checkRun() && !filteredRun()))
        expectSame(g_tablesMissing == 0, "the tables the upkeep keeps and the bare side walks");
    return exitStatus();
}
