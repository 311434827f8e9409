// deps: vexa_transmittals_core
// Keeping one payer's paper 1096 row of the 1099-MISC in step with its 500 forms among 100,000 of 200
// payers: BuildTemp1096 (the work row through the totals core, the row update, one transaction)
// against the bare grouped sum over the same rows on the same file. Prints both times and their ratio.
// The check's growth guard counts its SQLite steps at the check's forms and at eight times them, among as
// many payers (a cost per form in C++ is not counted: it stays with the timed ratio).
#include "common/DBObj.h"
#include "platform/db/SqlFunctions.h"
#include "transmittals/mod1096.h"

#include "BenchSupport.h"
#include "ProgramSteps.h"

namespace {

using namespace vexa::bench;

const Size kForms = sized(100000, 200);
const int kPayers = fixedSize(200, 4);
QString g_path;
// The count of forms, the federal tax withheld and the total of the payer's 1096 row, in cents, as each
// side has them, for the check.
SideResult<QString> g_layerTotals, g_bareTotals;

qint64 cents(const QString& amount)
{
    return qRound64(QString(amount).remove(u',').remove(u'$').toDouble() * 100);
}

void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    insertPayers(db, kPayers, ", Address1, City, State, Zip, Telephone, CONTACTNAME, Email",
        ", '1 Main St', 'Greenville', 'SC', '29601', '(864) 209-7351', 'Pat Doe', 'pat@example.com'");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, VOID, EFILE, P_NAME, P_CSZ, RENTS, "
        "NONEE_COM, FEDTX_WH, ATTORNEYPAID) VALUES (?, ?, '1', ?, ?, ?, 'Payer', 'Greenville, SC 29601', ?, "
        "?, "
        "'12.50', '')",
        -1, &stmt, nullptr);
    for (int i = 0; i < kForms; ++i) {
        // A payer's own forms are numbered k = 0, 1, ... (forms go to the payers in turn), so that
        // every payer has unfinished (k = 0 mod 10), void (k = 1 mod 50) and e-filed (k = 0 mod 3)
        // forms among those the 1096 counts.
        const int k = i / kPayers;
        const QByteArray amount = QByteArray::number(1000 + i % 977) + ".25";
        sqlite3_bind_int(stmt, 1, 1 + i % kPayers);
        sqlite3_bind_int(stmt, 2, i);
        sqlite3_bind_int(stmt, 3, k % 10 ? -1 : 0);
        sqlite3_bind_text(stmt, 4, k % 50 == 1 ? "X" : "", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 5, k % 3 ? "N" : "Y", 1, SQLITE_STATIC);
        bindText(stmt, 6, amount);
        bindText(stmt, 7, amount);
        stepAndReset(stmt);
    }
    sqlite3_finalize(stmt);
    finishBuilding(db);
}

void BM_BuildTemp1096(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    for (auto _ : state)
        benchmark::DoNotOptimize(mod1096::BuildTemp1096(1, QStringLiteral("1099MISC")));
    const QStringList row = scalar(dbObj().GetDBHandle()->handle(),
        QStringLiteral("SELECT totCount || '|' || COALESCE(FEDTAX, '') || '|' || COALESCE(TotalAmt, '') FROM "
                       "[1096] WHERE COMPFEDID = 1"))
                                .split(u'|');
    if (row.size() == 3)
        g_layerTotals = QStringLiteral("%1 %2 %3").arg(row[0]).arg(cents(row[1])).arg(cents(row[2]));
    dbObj().CloseDB();
}

void BM_BareGroupedSum(benchmark::State& state)
{
    sqlite3* db = openBuilt(g_path);
    vexa::db::registerVbFunctions(db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
        "SELECT COMPFEDID, COUNT(*), TOTAL(CENTS(FEDTX_WH)), TOTAL(CENTS(RENTS)) + TOTAL(CENTS(ROYALTY)) + "
        "TOTAL(CENTS(OTHER_INC)) + TOTAL(CENTS(FISH_BOAT)) + TOTAL(CENTS(MED_PMTS)) + "
        "TOTAL(CENTS(NONEE_COM)) + "
        "TOTAL(CENTS(SUB_PMTS)) + TOTAL(CENTS(CROP_INS)) + TOTAL(CENTS(PARACHUTE)) + "
        "TOTAL(CENTS(ATTORNEYPAID)) "
        "FROM [1099MISC] WHERE COMPFEDID = ? AND FINISHED = -1 AND EFILE = 'N' AND COALESCE(VOID, '') = '' "
        "GROUP BY COMPFEDID",
        -1, &stmt, nullptr);
    for (auto _ : state) {
        g_bareTotals = QStringLiteral("no forms");
        sqlite3_bind_int(stmt, 1, 1);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 3));
            g_bareTotals = QStringLiteral("%1 %2 %3")
                               .arg(sqlite3_column_int64(stmt, 1))
                               .arg(sqlite3_column_int64(stmt, 2))
                               .arg(sqlite3_column_int64(stmt, 3));
        }
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

const bool guarded = guardGrowth("one payer's paper 1096 row", kForms / kPayers, [](const QDir& dir) {
    const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
    buildFile(path);
    return programSteps(path, "the 1096 row the growth guard weighs", [] {
        const mod1096::StoreResult r = mod1096::BuildTemp1096(1, QStringLiteral("1099MISC"));
        return r != mod1096::StoreResult::Failed && r != mod1096::StoreResult::NotReported;
    });
});

BENCHMARK(BM_BuildTemp1096)->Unit(benchmark::kMillisecond)->Iterations(iterations(50));
BENCHMARK(BM_BareGroupedSum)->Unit(benchmark::kMillisecond)->Iterations(iterations(50));

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runOnBuiltFile(argc, argv, g_path, buildFile);
    printRatio(times,
        QStringLiteral("one payer's paper 1096 row over %1 of %2 forms").arg(kForms / kPayers).arg(kForms),
        "BM_BuildTemp1096", "BM_BareGroupedSum");
    // The forms the 1096 counts: a payer's forms less the unfinished, the void and the e-filed ones.
    const int counted = [] {
        int n = 0;
        for (int k = 0; k < kForms / kPayers; ++k)
            n += k % 10 && k % 50 != 1 && k % 3;
        return n;
    }();
    sameWork(g_layerTotals, g_bareTotals, "the 1096 row's count and totals",
        [counted](const QString& totals) { return totals.startsWith(QString::number(counted) + u' '); });
    return exitStatus();
}
