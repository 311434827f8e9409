// Lays out and writes to PDF two-up forms read from a view, beside the same rows read with SQLite and
// their forms drawn with plain QPdfWriter/QPainter (and, for the layout alone, the bare SELECT). The
// check's growth guard counts the SQLite steps of a run of the report at the check's forms and at eight
// times them (a cost per form in C++, the layout's and the drawing's among it, is not counted: it stays
// with the timed ratios).
// deps: vexa_report vexa_db SQLite::SQLite3
#include "platform/db/Database.h"
#include "platform/report/DatabaseRowSource.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportLayout.h"

#include "BareForms.h"
#include "BenchSupport.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const vexa::bench::Size kForms = vexa::bench::sized(1000, 10);

// The file at `path`, made through the layer: PrintTest filled with the forms, and the view of them.
std::unique_ptr<vexa::db::Database> buildData(const QString& path)
{
    {
        sqlite3* raw = nullptr;
        sqlite3_open(path.toUtf8().constData(), &raw);
        sqlite3_exec(
            raw, "CREATE TABLE Seed (X INTEGER)", nullptr, nullptr, nullptr); // a file the layer knows
        sqlite3_close(raw);
    }
    std::unique_ptr<vexa::db::Database> db = vexa::db::Database::open(path);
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
    db->Execute(QStringLiteral("CREATE TEMP VIEW TempPrintTest AS SELECT * FROM PrintTest ORDER BY P_NAME"));
    return db;
}

struct Data {
    QTemporaryDir dir;
    std::unique_ptr<vexa::db::Database> db = buildData(dir.filePath(QStringLiteral("w2013.mdb")));
};

Data& data()
{
    static Data d;
    return d;
}

QString formsTemplate()
{
    return QStringLiteral(VEXA_SOURCE_DIR_PATH)
        + QStringLiteral("/tests/platform/report/fixtures/Forms1/rpttest_b_lazer.rpt");
}

void BM_TwoUpFormsToPdf(benchmark::State& state)
{
    Data& d = data();
    vexa::report::DatabaseRowSource rows([&] { return d.db.get(); });
    vexa::report::ReportControl control(&rows);
    const QString pdf = d.dir.filePath(QStringLiteral("forms.pdf"));
    for (auto _ : state) {
        control.setDataFile(d.db->Name());
        control.setReportFileName(formsTemplate());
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

// The texts the engine draws on the first page, to hold the bare side's first page against.
std::vector<vexa::bench::BareText> engineFirstPage(Data& d)
{
    vexa::report::DatabaseRowSource rows([&] { return d.db.get(); });
    vexa::report::ReportControl control(&rows);
    control.setPresenter([](std::shared_ptr<const vexa::report::Document>) {});
    control.setDataFile(d.db->Name());
    control.setReportFileName(formsTemplate());
    control.setSectionHeight(0, QStringLiteral("GH1;240"));
    std::vector<vexa::bench::BareText> texts;
    if (!control.run() || control.lastDocument()->pages.isEmpty())
        return texts;
    for (const vexa::report::PageItem& i : control.lastDocument()->pages.front().items)
        if (i.kind == vexa::report::PageItemKind::Text && !i.text.isEmpty())
            texts.push_back({ i.rect, i.text, vexa::report::fontFor(i.font).pixelSize() });
    return texts;
}

// The same forms drawn bare: the view read with SQLite, each form's captions, values, lines and
// boxes drawn from the design with plain QPdfWriter/QPainter, the group header 240 twips as above.
void BM_BareFormsToPdf(benchmark::State& state)
{
    Data& d = data();
    const std::vector<vexa::bench::BareText> engine = engineFirstPage(d);
    sqlite3* db = d.db->handle();
    const QByteArray select("SELECT * FROM TempPrintTest");
    const vexa::bench::BareForm form = vexa::bench::bareForm(
        vexa::report::loadTemplate(formsTemplate()), vexa::bench::selectColumns(db, select), 240);
    const QString pdf = d.dir.filePath(QStringLiteral("bare.pdf"));
    for (auto _ : state) {
        std::vector<vexa::bench::BareText> firstPage;
        if (vexa::bench::bareFormsToPdf(db, select, form, pdf, &firstPage) != kForms / 2) {
            state.SkipWithError("the bare forms were not written");
            break;
        }
        if (firstPage != engine) {
            state.SkipWithError("the bare side does not draw what the engine draws");
            break;
        }
    }
    state.counters["forms/s"]
        = benchmark::Counter(double(kForms) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareFormsToPdf)->Unit(benchmark::kMillisecond);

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

// The report run on a file of its own, its pages laid out and shown to no one.
const bool guarded = vexa::bench::guardGrowth("a run of the two-up forms", kForms, [](const QDir& dir) {
    const std::unique_ptr<vexa::db::Database> db = buildData(dir.filePath(QStringLiteral("w2013.mdb")));
    vexa::report::DatabaseRowSource rows([&] { return db.get(); });
    vexa::report::ReportControl control(&rows);
    control.setPresenter([](std::shared_ptr<const vexa::report::Document>) {});
    control.setDataFile(db->Name());
    control.setReportFileName(formsTemplate());
    control.setSectionHeight(0, QStringLiteral("GH1;240"));
    bool ran = false;
    const qint64 steps = vexa::bench::stepsOf(db->handle(), [&] { ran = control.run(); });
    vexa::bench::expectDone(ran, "the report the growth guard weighs");
    return steps;
});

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
    const QMap<QString, double> times = vexa::bench::runBenchmarks(argc, argv);
    vexa::bench::printRatio(times, QStringLiteral("%1 two-up forms to a PDF").arg(kForms),
        "BM_TwoUpFormsToPdf", "BM_BareFormsToPdf");
    vexa::bench::printRatio(times,
        QStringLiteral("the layout of %1 two-up forms alone, against reading their rows").arg(kForms),
        "BM_TwoUpFormsLayoutOnly", "BM_BareSelect");
    vexa::bench::noteCompared("the texts each side draws on the first page, in every round", true);
    return vexa::bench::exitStatus();
}
