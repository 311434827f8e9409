// deps: vexa_transmittals_core
// Keeping one payer's paper 1096 row of the 1099-MISC in step with its 500 forms among 100,000 of 200
// payers: BuildTemp1096 (the work row through the totals core, the row update, one transaction)
// against the bare grouped sum over the same rows on the same file. Prints both times and their ratio.
#include "common/DBObj.h"
#include "platform/db/SqlFunctions.h"
#include "transmittals/mod1096.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace vexa::bench;

constexpr int kForms = 100000;
constexpr int kPayers = 200;
QString g_path;

void buildFile(const QString& path)
{
    sqlite3* db = openFile(path);
    exec(db, "BEGIN");
    exec(db, shippedSchema().constData());
    for (int p = 1; p <= kPayers; ++p) {
        exec(db,
            QStringLiteral(
                "INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Address1, City, State, Zip, Telephone, "
                "CONTACTNAME, Email) VALUES (%1, '47-%2', 'Payer %1', '1 Main St', 'Greenville', 'SC', "
                "'29601', '(864) 209-7351', 'Pat Doe', 'pat@example.com')")
                .arg(p)
                .arg(1000000 + p)
                .toUtf8()
                .constData());
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, VOID, EFILE, P_NAME, P_CSZ, RENTS, "
        "NONEE_COM, FEDTX_WH, ATTORNEYPAID) VALUES (?, ?, '1', ?, ?, ?, 'Payer', 'Greenville, SC 29601', ?, "
        "?, "
        "'12.50', '')",
        -1, &stmt, nullptr);
    for (int i = 0; i < kForms; ++i) {
        const QByteArray amount = QByteArray::number(1000 + i % 977) + ".25";
        sqlite3_bind_int(stmt, 1, 1 + i % kPayers);
        sqlite3_bind_int(stmt, 2, i);
        sqlite3_bind_int(stmt, 3, i % 10 ? -1 : 0);
        sqlite3_bind_text(stmt, 4, i % 50 ? "" : "X", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 5, i % 3 ? "N" : "Y", 1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 6, amount.constData(), int(amount.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 7, amount.constData(), int(amount.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

void BM_BuildTemp1096(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    for (auto _ : state)
        benchmark::DoNotOptimize(mod1096::BuildTemp1096(1, QStringLiteral("1099MISC")));
    dbObj().CloseDB();
}

void BM_BareGroupedSum(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    vexa::db::registerVbFunctions(db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
        "SELECT COMPFEDID, COUNT(*), SUM(CENTS(FEDTX_WH)), SUM(CENTS(RENTS)) + SUM(CENTS(ROYALTY)) + "
        "SUM(CENTS(OTHER_INC)) + SUM(CENTS(FISH_BOAT)) + SUM(CENTS(MED_PMTS)) + SUM(CENTS(NONEE_COM)) + "
        "SUM(CENTS(SUB_PMTS)) + SUM(CENTS(CROP_INS)) + SUM(CENTS(PARACHUTE)) + SUM(CENTS(ATTORNEYPAID)) "
        "FROM [1099MISC] WHERE COMPFEDID = ? AND FINISHED = -1 AND EFILE = 'N' AND COALESCE(VOID, '') = '' "
        "GROUP BY COMPFEDID",
        -1, &stmt, nullptr);
    for (auto _ : state) {
        sqlite3_bind_int(stmt, 1, 1);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 3));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

BENCHMARK(BM_BuildTemp1096)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_BareGroupedSum)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_path = QDir(dir.path()).filePath(QStringLiteral("w2013.mdb"));
    buildFile(g_path);

    const QMap<QString, double> times = runBenchmarks(argc, argv);

    const double layer = timeOf(times, "BM_BuildTemp1096");
    const double bare = timeOf(times, "BM_BareGroupedSum");
    if (layer > 0 && bare > 0)
        std::printf("one payer's paper 1096 row over %d of %d forms: %.2f ms against %.2f ms bare (%.2fx)\n",
            kForms / kPayers, kForms, layer, bare, layer / bare);
    return 0;
}
