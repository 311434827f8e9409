// Lays out and writes to PDF two-up forms read from a view, beside the bare SELECT of the same rows.
// deps: vexa_report vexa_db SQLite::SQLite3
#include "platform/db/Database.h"
#include "platform/report/DatabaseRowSource.h"
#include "platform/report/ReportControl.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kForms = 1000;

struct Data {
    QTemporaryDir dir;
    std::unique_ptr<vexa::db::Database> db;

    Data()
    {
        const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
        sqlite3* raw = nullptr;
        sqlite3_open(path.toUtf8().constData(), &raw);
        sqlite3_exec(
            raw, "CREATE TABLE Seed (X INTEGER)", nullptr, nullptr, nullptr); // a file the layer knows
        sqlite3_close(raw);
        db = vexa::db::Database::open(path);
        db->Execute(
            QStringLiteral("CREATE TABLE PrintTest (ID_CLIENT VARCHAR(10), P_NAME VARCHAR(40), "
                           "R_SSN VARCHAR(11), R_SSN4 VARCHAR(11), R_FNAME VARCHAR(20), R_MNAME VARCHAR(20), "
                           "R_LNAME VARCHAR(20), AMOUNT1 VARCHAR(15), VOID VARCHAR(1), ACCOUNT VARCHAR(20), "
                           "SLOT INTEGER)"));
        db->BeginTrans();
        for (int k = 0; k < kForms; ++k)
            db->Execute(QStringLiteral("INSERT INTO PrintTest VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                { QString::number(k + 1), QStringLiteral("PAYER %1").arg(k), QStringLiteral("123-45-6789"),
                    QStringLiteral("XXX-XX-6789"), QStringLiteral("ANN"), QStringLiteral("B"),
                    QStringLiteral("LEE %1").arg(k), QString::number(k * 10.25, 'f', 2), QString(),
                    QStringLiteral("ACCT-%1").arg(k), k + 1 });
        db->CommitTrans();
        db->Execute(
            QStringLiteral("CREATE TEMP VIEW TempPrintTest AS SELECT * FROM PrintTest ORDER BY P_NAME"));
    }
};

Data& data()
{
    static Data d;
    return d;
}

void BM_TwoUpFormsToPdf(benchmark::State& state)
{
    Data& d = data();
    vexa::report::DatabaseRowSource rows([&] { return d.db.get(); });
    vexa::report::ReportControl control(&rows);
    const QString pdf = d.dir.filePath(QStringLiteral("forms.pdf"));
    for (auto _ : state) {
        control.setDataFile(d.db->Name());
        control.setReportFileName(QStringLiteral(VEXA_SOURCE_DIR_PATH)
            + QStringLiteral("/tests/platform/report/fixtures/Forms1/rpttest_b_lazer.rpt"));
        control.setDestination(vexa::report::ReportControl::ToFile);
        control.setPrintFileName(pdf);
        control.setSectionHeight(0, QStringLiteral("GH1;240"));
        if (!control.run())
            state.SkipWithError(control.lastErrorString().toUtf8().constData());
    }
    state.counters["forms/s"]
        = benchmark::Counter(double(kForms) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TwoUpFormsToPdf)->Unit(benchmark::kMillisecond);

void BM_TwoUpFormsLayoutOnly(benchmark::State& state)
{
    Data& d = data();
    vexa::report::DatabaseRowSource rows([&] { return d.db.get(); });
    vexa::report::ReportControl control(&rows);
    control.setPresenter([](std::shared_ptr<const vexa::report::Document>) {});
    for (auto _ : state) {
        control.setDataFile(d.db->Name());
        control.setReportFileName(QStringLiteral(VEXA_SOURCE_DIR_PATH)
            + QStringLiteral("/tests/platform/report/fixtures/Forms1/rpttest_b_lazer.rpt"));
        if (!control.run())
            state.SkipWithError(control.lastErrorString().toUtf8().constData());
    }
    state.counters["forms/s"]
        = benchmark::Counter(double(kForms) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TwoUpFormsLayoutOnly)->Unit(benchmark::kMillisecond);

void BM_BareSelect(benchmark::State& state)
{
    Data& d = data();
    sqlite3* db = d.db->handle();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM TempPrintTest", -1, &stmt, nullptr);
        int n = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            ++n;
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(n);
    }
    state.counters["forms/s"]
        = benchmark::Counter(double(kForms) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
