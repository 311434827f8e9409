// deps: vexa_forms_records
// The record module's two bulk operations against bare SQLite on the same file:
// - bringing one recipient's details into every form table that holds 100,000 forms of 200 payers
//   (tables holding the payer asked once, plan, bound UPDATEs through DBObj in one transaction) against
//   the bare UPDATEs of the same plan;
// - the print totals row over 10,000 finished 1099-MISC forms of one payer against the bare grouped SUM.
// Prints each pair's times and their ratio. The check's growth guard counts the SQLite steps of both of
// the module's operations at the check's forms and at eight times them, among as many payers and
// recipients (a cost per form in C++ is not counted: it stays with the timed ratio).
#include "common/DBObj.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/Transaction.h"

#include "BenchSupport.h"
#include "FormTables.h"
#include "ProgramSteps.h"

namespace {

using namespace vexa::bench;
using namespace vexa::forms;

const Size kForms = sized(100000, 1000);
const int kPayers = fixedSize(200, 4);
const int kRecipientsPerPayer = fixedSize(50, 5);
const Size kTotalledForms = sized(10000, 20);
QString g_path;
// What each side left: the form tables after its last round (a check's only round) with the side's
// name in its values made the same, and the payer-name groups it totalled.
SideResult<QString> g_layerForms, g_bareForms;
SideResult<int> g_layerGroups, g_bareGroups;

SideResult<QString> formsAfter(sqlite3* db, const char* side)
{
    return inCheck([db, side] {
        return tablesText(db, recipientFormTables()).replace(QLatin1String(side), QLatin1String("side"));
    });
}

// The shipped schema, payers with their recipients, forms spread over every recipient form table, and
// the first payer's finished 1099-MISC forms for the totals.
void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    insertPayers(db, kPayers);
    for (int p = 1; p <= kPayers; ++p)
        for (int r = 1; r <= kRecipientsPerPayer; ++r)
            exec(db,
                QStringLiteral("INSERT INTO PERSON (COMPANYID, PERSID, SSN) VALUES (%1, %2, '100-00-%3')")
                    .arg(p)
                    .arg(r)
                    .arg(r, 4, 10, QLatin1Char('0')));
    spreadForms(db, recipientFormTables(), kForms, kPayers,
        [](int i) { return i / kPayers % kRecipientsPerPayer + 1; });
    for (int i = 0; i < kTotalledForms; ++i)
        exec(db,
            QStringLiteral("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, P_NAME, P_NAME2, "
                           "RENTS, NONEE_COM, STATETX1) VALUES (1, %1, '%2', -1, 'Payer 1', '', '%3.25', "
                           "'1,000.00', '')")
                .arg(i % kRecipientsPerPayer + 1)
                .arg(i / kRecipientsPerPayer + 2)
                .arg(i));
    finishBuilding(db);
}

// The screen's values as the `side` shows them in `round`: every round writes new values.
FormValues shown(const char* side, int round)
{
    FormValues v;
    v.key = { 1, 1, QStringLiteral("1") };
    v.set(QStringLiteral("P_NAME"), QStringLiteral("Payer 1"));
    v.set(QStringLiteral("P_ADDRLN1"), QStringLiteral("1 Main St"));
    v.set(QStringLiteral("R_SSN"), QStringLiteral("100-00-0001"));
    v.set(QStringLiteral("R_FNAME"), QStringLiteral("Ann"));
    v.set(QStringLiteral("R_LNAME"), QStringLiteral("O'Hara %1 %2").arg(QLatin1String(side)).arg(round));
    v.set(QStringLiteral("R_ADDR"), QStringLiteral("2 Elm St"));
    v.set(QStringLiteral("R_CSZ"), QStringLiteral("Greenville, SC 29601"));
    return v;
}

const FormDescriptor& misc()
{
    return *findForm(QStringLiteral("1099MISC"));
}

// The recipient's details brought into every form table in one transaction.
bool updateAll(int round)
{
    auto tx = dbObj().transaction();
    FormRecords::updateAllForms(misc(), shown("layer", round));
    return tx.commit();
}

void BM_UpdateAllForms_RecordModule(benchmark::State& state)
{
    freshFile(g_path);
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    int round = 0;
    for (auto _ : state)
        updateAll(++round);
    g_layerForms = formsAfter(dbObj().GetDBHandle()->handle(), "layer");
    dbObj().CloseDB();
}

void BM_UpdateAllForms_BareUpdates(benchmark::State& state)
{
    const QStringList all = FormRecords::propagationTargets(misc());
    QList<QList<PlannedStatement>> plans;
    for (qint64 round = 1; round <= state.max_iterations; ++round)
        plans << FormRecords::planAllForms(
            misc(), shown("bare", int(round)), QSet<QString>(all.begin(), all.end()));
    freshFile(g_path);
    sqlite3* db = openBuilt(g_path);
    qsizetype round = 0;
    for (auto _ : state) {
        exec(db, "BEGIN");
        for (const PlannedStatement& s : plans[round++ % plans.size()])
            bindAndStep(db, s.sql, s.params);
        exec(db, "COMMIT");
    }
    g_bareForms = formsAfter(db, "bare");
    sqlite3_close(db);
}

void BM_PrintTotals_RecordModule(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    for (auto _ : state) {
        if (PrintTotals::create(misc(), 1) != PrintTotals::Status::Done)
            state.SkipWithError("no totals");
        state.PauseTiming();
        g_layerGroups
            = scalar(dbObj().GetDBHandle()->handle(), QStringLiteral("SELECT count(*) FROM Print99MISC"))
                  .toInt();
        dbObj().Exec(QStringLiteral("DELETE FROM Print99MISC"));
        state.ResumeTiming();
    }
    dbObj().CloseDB();
}

void BM_PrintTotals_BareSum(benchmark::State& state)
{
    QStringList sums;
    for (const QString& column : misc().boxColumns(InPrintTotals))
        sums << QStringLiteral("SUM(CENTS([%1]))").arg(column);
    const PlannedStatement sum { {},
        QStringLiteral("SELECT COUNT(*), %1 FROM [1099MISC] WHERE COMPFEDID = ? AND FINISHED <> 0 "
                       "GROUP BY P_NAME, P_NAME2")
            .arg(sums.join(QStringLiteral(", "))),
        { 1 }, {} };
    sqlite3* db = openBuilt(g_path);
    vexa::db::registerVbFunctions(db);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sum.sql.toUtf8().constData(), -1, &stmt, nullptr);
        bindParams(stmt, sum.params);
        int groups = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            ++groups;
        sqlite3_finalize(stmt);
        g_bareGroups = groups;
    }
    sqlite3_close(db);
}

QString builtIn(const QDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
    buildFile(path);
    return path;
}
const bool guardedUpdate = guardGrowth("one recipient's details brought into every form table",
    kForms / (kPayers * kRecipientsPerPayer), [](const QDir& dir) {
        return programSteps(builtIn(dir), "the update the growth guard weighs", [] { return updateAll(1); });
    });
const bool guardedTotals
    = guardGrowth("the print totals of one payer's finished forms", kTotalledForms, [](const QDir& dir) {
          return programSteps(builtIn(dir), "the totals the growth guard weighs",
              [] { return PrintTotals::create(misc(), 1) == PrintTotals::Status::Done; });
      });

BENCHMARK(BM_UpdateAllForms_RecordModule)->Unit(benchmark::kMillisecond)->Iterations(iterations(20));
BENCHMARK(BM_UpdateAllForms_BareUpdates)->Unit(benchmark::kMillisecond)->Iterations(iterations(20));
BENCHMARK(BM_PrintTotals_RecordModule)->Unit(benchmark::kMillisecond)->Iterations(iterations(20));
BENCHMARK(BM_PrintTotals_BareSum)->Unit(benchmark::kMillisecond)->Iterations(iterations(20));

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runOnBuiltFile(argc, argv, g_path, buildFile);
    printRatio(times, "one recipient into every form table of 100,000 forms of 200 payers",
        "BM_UpdateAllForms_RecordModule", "BM_UpdateAllForms_BareUpdates");
    printRatio(times, "print totals over 10,000 finished forms", "BM_PrintTotals_RecordModule",
        "BM_PrintTotals_BareSum");
    sameWork(g_layerForms, g_bareForms, "the forms after one recipient's update",
        [](const QString& forms) { return forms.contains(QLatin1String("Hara side")); });
    sameWork(
        g_layerGroups, g_bareGroups, "the payer-name groups totalled", [](int groups) { return groups > 0; });
    return exitStatus();
}
