// deps: vexa_payers_core
// Bringing one payer's copies up to date in every form table that holds 100,000 forms of 200 payers:
// the payer module's propagation (existence tests, plan, bound UPDATEs through DBObj in one
// transaction) against the bare UPDATEs of the same rows on the same file, each round of both
// writing new values. Prints both times and their ratio.
#include "common/DBObj.h"
#include "forms/core/FormRegistry.h"
#include "payers/PayerPropagation.h"
#include "platform/db/Transaction.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace vexa::bench;

constexpr int kForms = 100000;
constexpr int kPayers = 200;
QString g_path;

// The shipped schema, then the payers and their forms spread over every recipient form table.
void buildFile(const QString& path)
{
    sqlite3* db = openFile(path);
    exec(db, "BEGIN");
    exec(db, shippedSchema().constData());
    for (int p = 1; p <= kPayers; ++p) {
        exec(db,
            QStringLiteral("INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, OfficeCode) VALUES (%1, '47-%2', "
                           "'Payer %1', '0001')")
                .arg(p)
                .arg(1000000 + p)
                .toUtf8()
                .constData());
    }
    QStringList tables;
    for (const auto& form : vexa::forms::allForms()) {
        if (!form.transmittal)
            tables << form.table;
        else
            for (int p = 1; p <= kPayers; ++p)
                exec(db,
                    QStringLiteral("INSERT INTO [%1] (COMPFEDID) VALUES (%2)")
                        .arg(form.table)
                        .arg(p)
                        .toUtf8()
                        .constData());
    }
    for (int i = 0; i < kForms; ++i) {
        const QString& table = tables[i % tables.size()];
        exec(db,
            QStringLiteral("INSERT INTO [%1] (COMPFEDID, PERSID, ID_CLIENT) VALUES (%2, %3, '1')")
                .arg(table)
                .arg(i % kPayers + 1)
                .arg(i)
                .toUtf8()
                .constData());
    }
    exec(db, "COMMIT");
    sqlite3_close(db);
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

void BM_Propagate_PayerModule(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    int round = 0;
    for (auto _ : state) {
        auto tx = dbObj().transaction();
        const auto plan
            = modCompany::planPayerPropagation(payer("layer", ++round), modCompany::tablesHoldingPayer(1));
        modCompany::runPlan(plan);
        tx.commit();
    }
    dbObj().CloseDB();
}

void BM_Propagate_BareUpdates(benchmark::State& state)
{
    // The same statements, prepared and bound directly, with new values in every round as the
    // layer's side has them; the plans are made before the clock runs.
    const auto all = modCompany::propagationTables();
    QList<modCompany::PropagationPlan> plans;
    for (qint64 round = 1; round <= state.max_iterations; ++round)
        plans << modCompany::planPayerPropagation(payer("bare", int(round)), QSet<QString>(all.begin(), all.end()));
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    qsizetype round = 0;
    for (auto _ : state) {
        const auto& plan = plans[round++ % plans.size()];
        exec(db, "BEGIN");
        for (const auto& s : plan.statements) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, s.sql.toUtf8().constData(), -1, &stmt, nullptr);
            for (int i = 0; i < s.params.size(); ++i) {
                const QVariant& v = s.params[i];
                if (v.typeId() == QMetaType::Int)
                    sqlite3_bind_int(stmt, i + 1, v.toInt());
                else {
                    const QByteArray t = v.toString().toUtf8();
                    sqlite3_bind_text(stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                }
            }
            sqlite3_step(stmt);
            sqlite3_finalize(stmt);
        }
        exec(db, "COMMIT");
    }
    sqlite3_close(db);
}

BENCHMARK(BM_Propagate_PayerModule)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Propagate_BareUpdates)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_path = QDir(dir.path()).filePath(QStringLiteral("w2013.mdb"));
    buildFile(g_path);

    const QMap<QString, double> times = runBenchmarks(argc, argv);

    const double layer = timeOf(times, "BM_Propagate_PayerModule");
    const double bare = timeOf(times, "BM_Propagate_BareUpdates");
    if (layer > 0 && bare > 0)
        std::printf("propagate one payer over %d forms of %d payers: %.2f ms against %.2f ms bare (%.2fx)\n",
            kForms, kPayers, layer, bare, layer / bare);
    return 0;
}
