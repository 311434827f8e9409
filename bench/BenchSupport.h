// What the benchmark programs share: building their database files with bare SQLite, and keeping each
// benchmark's time so a program can print the layer's time against the bare one at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <vector>

namespace vexa::bench {

// Runs `sql` on `db`; a failure ends the program, as a file half built would measure nothing.
inline void exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%.200s: %s\n", sql, err ? err : sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The shipped schema script, the layout every database file of the program starts from.
inline QByteArray shippedSchema()
{
    QFile script(QStringLiteral(VEXA_SOURCE_DIR_PATH "/resources/schema/w2013.sql"));
    if (!script.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read the schema script\n");
        std::exit(1);
    }
    return script.readAll();
}

// Opens (making it if need be) the file at `path` for building.
inline sqlite3* openFile(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        std::exit(1);
    }
    return db;
}

// Prepares `sql`, binds `params` (whole numbers as integers, the rest as text), steps it through and
// finalises it: a statement as a program without the layer would run it.
inline void bindAndStep(sqlite3* db, const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        if (v.typeId() == QMetaType::Int)
            sqlite3_bind_int(stmt, i + 1, v.toInt());
        else {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
}

// Keeps each benchmark's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            times[QString::fromStdString(r.benchmark_name())] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    QMap<QString, double> times;
};

// Runs the benchmarks the command line selects; returns each one's time per iteration by name.
inline QMap<QString, double> runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.times;
}

// The time of the first benchmark whose name starts with `prefix` (its name may carry arguments), or 0.
inline double timeOf(const QMap<QString, double>& times, const char* prefix)
{
    for (auto it = times.begin(); it != times.end(); ++it)
        if (it.key().startsWith(QLatin1String(prefix)))
            return it.value();
    return 0;
}

// Prints "<what>: <layer> ms against <bare> ms bare (<ratio>x)" when both benchmarks ran.
inline void printRatio(const QMap<QString, double>& times, const char* what, const char* layer, const char* bare)
{
    const double layerTime = timeOf(times, layer);
    const double bareTime = timeOf(times, bare);
    if (layerTime > 0 && bareTime > 0)
        std::printf("%s: %.2f ms against %.2f ms bare (%.2fx)\n", what, layerTime, bareTime, layerTime / bareTime);
}

} // namespace vexa::bench
