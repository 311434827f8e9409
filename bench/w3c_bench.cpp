// deps: vexa_transmittals_core
// Recomputing one payer's W-3C row of a corrected year over its 10,000 W-2C forms among 100,000 of
// 100 payers: the store (payer read, one aggregate of the federal boxes and the state section, the row
// update and the kind marks in one transaction) against the bare aggregate statement of the same rows
// on the same file. Prints both
// times and their ratio. The check's growth guard counts the store's SQLite steps at the check's forms
// and at eight times them, among as many payers (a cost per form in C++ is not counted: it stays with the
// timed ratio).
#include "common/DBObj.h"
#include "platform/db/SqlFunctions.h"
#include "transmittals/modW3C.h"

#include "BenchSupport.h"
#include "ProgramSteps.h"

namespace {

using namespace vexa::bench;

const Size kForms = sized(100000, 200);
const int kPayers = fixedSize(100, 4);
const Size kPayerForms = sized(10000, 40); // the forms of payer 1
QString g_path;
// The forms each side counted for payer 1, for the check.
SideResult<QString> g_layerCount, g_bareCount;

void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    insertPayers(db, kPayers, ", Address1, City, State, Zip, Telephone, CONTACTNAME, Type, Kind",
        ", '1 Main St', 'Greenville', 'SC', '29601', '(864) 209-7351', 'Pat Doe', '941 (Regular)', 'None "
        "Apply'");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, YR_CORR, YEAR, WAGES, CORR_WAGE, FEDTX_WH, "
        "CORR_TXWH, "
        "CODE12A, AMT12A, CORR_CODE12A, CORR_AMT12A, CODE12B, AMT12B) VALUES "
        "(?, ?, '1', ?, ?, ?, ?, '100.00', '110.00', ?, '250.00', ?, '260.00', 'CC', '40.00')",
        -1, &stmt, nullptr);
    for (int i = 0; i < kForms; ++i) {
        const int payer = i < kPayerForms ? 1 : 2 + i % (kPayers - 1);
        const QByteArray wages = QByteArray::number(1000 + i % 977) + ".25";
        sqlite3_bind_int(stmt, 1, payer);
        sqlite3_bind_int(stmt, 2, i);
        sqlite3_bind_text(stmt, 3, i % 4 ? "2013" : "2012", 4, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 4, i % 10 ? "X" : "", -1, SQLITE_STATIC);
        bindText(stmt, 5, wages);
        bindText(stmt, 6, wages);
        sqlite3_bind_text(stmt, 7, i % 3 ? "D" : "EE", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 8, i % 3 ? "D" : "C", -1, SQLITE_STATIC);
        stepAndReset(stmt);
    }
    sqlite3_finalize(stmt);
    finishBuilding(db);
}

void BM_StoreW3C(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    for (auto _ : state) {
        auto tx = dbObj().transaction();
        benchmark::DoNotOptimize(modW3C::storeW3C(1, QStringLiteral("2013")));
        tx.commit();
    }
    g_layerCount = scalar(dbObj().GetDBHandle()->handle(), QStringLiteral("SELECT sum(FORMCOUNT) FROM W3C"));
    dbObj().CloseDB();
}

void BM_BareAggregate(benchmark::State& state)
{
    sqlite3* db = openBuilt(g_path);
    vexa::db::registerVbFunctions(db);
    QVariantList params;
    const QByteArray sql
        = vexa::transmittals::totalsSql(modW3C::W3CRowSpec(QStringLiteral("2013"), {}), &params, 1).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    for (auto _ : state) {
        bindParams(stmt, params);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 1));
            g_bareCount = QString::number(sqlite3_column_int64(stmt, 0));
        }
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

const bool guarded = guardGrowth("the W-3C row of one payer", kPayerForms, [](const QDir& dir) {
    const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
    buildFile(path);
    return programSteps(path, "the store the growth guard weighs", [] {
        auto tx = dbObj().transaction();
        return modW3C::storeW3C(1, QStringLiteral("2013")) != modW3C::StoreResult::Failed && tx.commit();
    });
});

BENCHMARK(BM_StoreW3C)->Unit(benchmark::kMillisecond)->Iterations(iterations(20));
BENCHMARK(BM_BareAggregate)->Unit(benchmark::kMillisecond)->Iterations(iterations(20));

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runOnBuiltFile(argc, argv, g_path, buildFile);
    printRatio(times,
        QStringLiteral("recompute one payer's W-3C row over %1 of %2 W-2C forms")
            .arg(kPayerForms)
            .arg(kForms),
        "BM_StoreW3C", "BM_BareAggregate");
    sameWork(g_layerCount, g_bareCount, "the forms the W-3C row counts",
        [](const QString& count) { return !count.isEmpty(); });
    return exitStatus();
}
