// deps: vexa_payers_core
// Bringing one payer's copies up to date in every form table that holds 100,000 forms of 200 payers:
// the payer module's propagation (existence tests, plan, bound UPDATEs through DBObj in one
// transaction) against the bare UPDATEs of the same rows on the same file, each round of both
// writing new values. Prints both times and their ratio. The check's growth guard counts the SQLite
// steps of the module's propagation at the check's forms and at eight times them, among as many payers (a
// cost per form in C++ is not counted: it stays with the timed ratio).
#include "common/DBObj.h"
#include "forms/core/FormRegistry.h"
#include "payers/PayerPropagation.h"
#include "platform/db/Transaction.h"

#include "BenchSupport.h"
#include "FormTables.h"
#include "ProgramSteps.h"

namespace {

using namespace vexa::bench;

const Size kForms = sized(100000, 200);
const int kPayers = fixedSize(200, 4);
QString g_path;
// The payer's rows each side left, its side's name in them made the same, for the check.
SideResult<QString> g_layerRows, g_bareRows;

SideResult<QString> payerRows(sqlite3* db, const char* side)
{
    return inCheck([db, side] {
        QStringList tables { QStringLiteral("COMPANY") };
        for (const auto& form : vexa::forms::allForms())
            tables << form.table;
        return tablesText(db, tables).replace(QLatin1String(side), QLatin1String("side"));
    });
}

// The shipped schema, then the payers and their forms spread over every recipient form table.
void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    insertPayers(db, kPayers, ", OfficeCode", ", '0001'");
    for (const auto& form : vexa::forms::allForms())
        if (form.transmittal)
            for (int p = 1; p <= kPayers; ++p)
                exec(db, QStringLiteral("INSERT INTO [%1] (COMPFEDID) VALUES (%2)").arg(form.table).arg(p));
    spreadForms(db, recipientFormTables(), kForms, kPayers, [](int i) { return i; });
    finishBuilding(db);
}

// The payer's copy as the `side` writes it in `round`: every round of either side changes the
// stored values, so both sides make SQLite write.
modCompany::PayerCopy payer(const char* side, int round)
{
    modCompany::PayerCopy p;
    p.companyId = 1;
    p.ein = QStringLiteral("47-1000001");
    p.name = QStringLiteral("Payer 1 renamed %1 %2").arg(QLatin1String(side)).arg(round);
    p.address1 = QStringLiteral("1 Main St");
    p.csz = QStringLiteral("Greenville, SC 29601");
    p.phone = QStringLiteral("(864) 209-7351");
    p.contact = QStringLiteral("Pat Doe");
    p.type = QStringLiteral("941 (Regular)");
    p.kind = QStringLiteral("None Apply");
    return p;
}

// The module's propagation of one payer's copy in one transaction.
bool propagate(int round)
{
    auto tx = dbObj().transaction();
    modCompany::runPlan(
        modCompany::planPayerPropagation(payer("layer", round), modCompany::tablesHoldingPayer(1)));
    return tx.commit();
}

void BM_Propagate_PayerModule(benchmark::State& state)
{
    freshFile(g_path);
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    int round = 0;
    for (auto _ : state)
        propagate(++round);
    g_layerRows = payerRows(dbObj().GetDBHandle()->handle(), "layer");
    dbObj().CloseDB();
}

void BM_Propagate_BareUpdates(benchmark::State& state)
{
    // The same statements, prepared and bound directly, with new values in every round as the
    // layer's side has them; the plans are made before the clock runs.
    const auto all = modCompany::propagationTables();
    QList<modCompany::PropagationPlan> plans;
    for (qint64 round = 1; round <= state.max_iterations; ++round)
        plans << modCompany::planPayerPropagation(
            payer("bare", int(round)), QSet<QString>(all.begin(), all.end()));
    freshFile(g_path);
    sqlite3* db = openBuilt(g_path);
    qsizetype round = 0;
    for (auto _ : state) {
        const auto& plan = plans[round++ % plans.size()];
        exec(db, "BEGIN");
        for (const auto& s : plan.statements)
            bindAndStep(db, s.sql, s.params);
        exec(db, "COMMIT");
    }
    g_bareRows = payerRows(db, "bare");
    sqlite3_close(db);
}

const bool guarded
    = guardGrowth("the propagation of one payer's copy", kForms / kPayers, [](const QDir& dir) {
          const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
          buildFile(path);
          return programSteps(path, "the propagation the growth guard weighs", [] { return propagate(1); });
      });

BENCHMARK(BM_Propagate_PayerModule)->Unit(benchmark::kMillisecond)->Iterations(iterations(20));
BENCHMARK(BM_Propagate_BareUpdates)->Unit(benchmark::kMillisecond)->Iterations(iterations(20));

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runOnBuiltFile(argc, argv, g_path, buildFile);
    printRatio(times,
        QStringLiteral("propagate one payer over %1 forms of %2 payers").arg(kForms).arg(kPayers),
        "BM_Propagate_PayerModule", "BM_Propagate_BareUpdates");
    sameWork(g_layerRows, g_bareRows, "the rows the payer's propagation leaves",
        [](const QString& rows) { return rows.contains(QLatin1String("renamed side")); });
    return exitStatus();
}
