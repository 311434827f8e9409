// What the benchmark programs share: building their database files with bare SQLite, and keeping each
// benchmark's time so a program can print the layer's time against the bare one at the end.
//
// Each program also runs as a check (`--check` on its command line, as the tests run it): its files
// then hold a handful of rows, each benchmark runs once, nothing is timed, and the program ends with a
// non-zero status when its two sides did not do the same work, or when the work of its layer's side
// grows faster than its rows (see checkGrowth()). A timing run, whole or filtered, ends
// non-zero only when the sides that ran left results that differ (see sameWork()).
#pragma once

#include "common/SchemaUpgrades.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <type_traits>
#include <vector>

namespace vexa::bench {

// True when the program runs as a check. Read from the process's own command line, as the sizes and
// iteration counts that depend on it are fixed before main() runs.
inline bool checkRun()
{
    static const bool on = [] {
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        std::string arg;
        while (std::getline(in, arg, '\0'))
            if (arg == "--check")
                return true;
        return false;
    }();
    return on;
}

// True when the command line picks some of the benchmarks (--benchmark_filter): a side may then not run.
inline bool filteredRun()
{
    static const bool on = [] {
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        std::string arg;
        while (std::getline(in, arg, '\0'))
            if (arg.rfind("--benchmark_filter", 0) == 0)
                return true;
        return false;
    }();
    return on;
}

// How many times the check's rows the files are built with: 1, but 8 while the growth guard (see
// guardGrowth()) builds and runs its larger file.
inline int& growthScale()
{
    static int scale = 1;
    return scale;
}

// A count of rows (or of payers, forms, recipients) of a benchmark's file: `full` when measuring, `few`
// when checking, times the growth guard's scale. Read where it is used, so that one declared before
// main() runs still grows for the guard's larger file.
class Size {
public:
    constexpr Size(int full, int few)
        : m_full(full)
        , m_few(few)
    {
    }
    operator int() const { return checkRun() ? m_few * growthScale() : m_full; }

private:
    int m_full;
    int m_few;
};

// `full` when measuring, `few` when checking (eight times `few` in the growth guard's larger file).
inline Size sized(int full, int few)
{
    return { full, few };
}

// `full` when measuring, `few` when checking, in both of the growth guard's files: a count the guard
// keeps while the rows grow (the payers among whom one payer's forms grow eight times).
inline int fixedSize(int full, int few)
{
    return checkRun() ? few : full;
}

// A benchmark's iteration count: `n` when measuring, once when checking.
inline int iterations(int n)
{
    return checkRun() ? 1 : n;
}

// A benchmark's repetitions: `n` when measuring, so that its median judges a run by itself; once when
// checking.
inline int repetitions(int n)
{
    return checkRun() ? 1 : n;
}

// Set by a program whose benchmarks repeat: each repetition then runs at its own moment among the
// other benchmarks' repetitions, so that a busy moment of the machine falls on both sides alike.
inline bool& interleaveRepetitions()
{
    static bool on = false;
    return on;
}

inline bool& checkFailed()
{
    static bool failed = false;
    return failed;
}

// Notes whether the two sides did the same work: when they did not, says what differs and makes the
// program end non-zero (see exitStatus()).
inline void expectSame(bool same, const char* what)
{
    if (!same) {
        std::fprintf(stderr, "the two sides differ: %s\n", what);
        checkFailed() = true;
    }
}

// Notes whether a run of the layer's side outside the timing (a growth guard's) did its work: when it
// did not, says which and makes the program end non-zero.
inline void expectDone(bool done, const char* what)
{
    if (!done) {
        std::fprintf(stderr, "did not run through: %s\n", what);
        checkFailed() = true;
    }
}

// What a timing run compared of the two sides' results, by what the comparison names: true where the run
// compared them itself, false where they are gathered only in a check (its small files), as a whole
// table would cost more to gather than the timing should spend.
inline std::vector<std::pair<std::string, bool>>& compared()
{
    static std::vector<std::pair<std::string, bool>> what;
    return what;
}

inline void noteCompared(const char* what, bool inThisRun)
{
    for (const auto& [name, _] : compared())
        if (name == what)
            return;
    compared().emplace_back(what, inThisRun);
}

// Says, after a timing run's figures, which results it compared and which only a check compares.
inline void printCompared()
{
    if (checkRun())
        return;
    std::vector<std::string> now, checkOnly;
    for (const auto& [what, inThisRun] : compared())
        (inThisRun ? now : checkOnly).push_back(what);
    const auto list = [](const std::vector<std::string>& items) {
        std::string text;
        for (const std::string& item : items)
            text += (text.empty() ? "" : "; ") + item;
        return text;
    };
    if (!now.empty())
        std::printf("This run compared the two sides' results: %s.\n", list(now).c_str());
    if (!checkOnly.empty())
        std::printf(
            "Compared only by the check (--check), on its small files: %s.\n", list(checkOnly).c_str());
}

// What one side of a benchmark left for the same-work check: empty until the side ran and collected it.
template <class T> using SideResult = std::optional<T>;

// `collect()` in a check, nothing in a timing run: for a result that costs more to gather than the
// timing run should spend (a whole table as text), which the check compares on its small files.
template <class Collect> auto inCheck(Collect&& collect) -> SideResult<decltype(collect())>
{
    if (!checkRun())
        return std::nullopt;
    return collect();
}

// Compares what the two sides left where both left a result: the sides must agree, and `done` must
// hold for the result (it shows the work was done, not skipped by both). A side that did not run (the
// command line filtered it out) or a result gathered only in a check leaves nothing to compare; a
// whole check must find both.
template <class T, class Done>
void sameWork(const SideResult<T>& layer, const SideResult<T>& bare, const char* what, Done done)
{
    if (!layer || !bare) {
        if (checkRun() && !filteredRun())
            expectSame(false, (std::string(what) + " (a side left nothing to compare)").c_str());
        // A result only a check gathers; in a filtered run a side may simply not have run.
        if (!filteredRun())
            noteCompared(what, false);
        return;
    }
    noteCompared(what, true);
    expectSame(*layer == *bare && done(*layer), what);
}

template <class T> void sameWork(const SideResult<T>& layer, const SideResult<T>& bare, const char* what)
{
    sameWork(layer, bare, what, [](const T&) { return true; });
}

// What main() returns: non-zero when a check failed. A timing run first says what it compared.
inline int exitStatus()
{
    printCompared();
    return checkFailed() ? 1 : 0;
}

// Runs `sql` on `db`; a failure ends the program, as a file half built would measure nothing.
inline void exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%.200s: %s\n", sql, err ? err : sqlite3_errmsg(db));
        std::exit(1);
    }
}

// Runs the statement `sql` on `db`.
inline void exec(sqlite3* db, const QString& sql)
{
    exec(db, sql.toUtf8().constData());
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

// Opens the built file at `path` for reading and writing, as the bare side of a benchmark works on it:
// with the program's own page cache (see Database::open), so that both sides keep as many pages in
// memory.
inline sqlite3* openBuilt(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        std::exit(1);
    }
    exec(db, "PRAGMA cache_size=-65536");
    return db;
}

// The file opened as the program's database layer opens it: its page cache, and no lock taken on
// every call into SQLite (one thread uses the connection), which openBuilt() leaves on.
inline sqlite3* openAsTheProgram(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(
            QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        std::exit(1);
    }
    exec(db, "PRAGMA cache_size=-65536");
    return db;
}

// Opens (making it if need be) the file at `path`, starts the transaction that builds it and lays the
// shipped schema into it, marked as up to date as the shipped database is (so that a command's work is
// measured, not the once-per-file steps a file below the mark takes first); finishBuilding() commits
// and closes it.
inline sqlite3* startBuilding(const QString& path)
{
    sqlite3* db = openFile(path);
    exec(db, "BEGIN");
    exec(db, shippedSchema().constData());
    exec(db, ("PRAGMA user_version = " + std::to_string(modStartup::UpToDateMark)).c_str());
    return db;
}

inline void finishBuilding(sqlite3* db)
{
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// Adds the payers 1 to `count`, each with its EIN and name, and `moreValues` in `moreColumns` where
// the benchmark needs a fuller payer.
inline void insertPayers(sqlite3* db, int count, const char* moreColumns = "", const char* moreValues = "")
{
    for (int p = 1; p <= count; ++p)
        exec(db,
            QStringLiteral(
                "INSERT INTO COMPANY (COMPANYID, Comp_ID, Name%3) VALUES (%1, '47-%2', 'Payer %1'%4)")
                .arg(p)
                .arg(1000000 + p)
                .arg(QLatin1String(moreColumns), QString::fromUtf8(moreValues)));
}

// Steps a prepared insert through and readies it for its next row.
inline void stepAndReset(sqlite3_stmt* stmt)
{
    sqlite3_step(stmt);
    sqlite3_reset(stmt);
}

// The first value `sql` reads on `db`, as text ("" when it reads no row): what a check compares.
inline QString scalar(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    QString value;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return value;
}

// Every row `sql` reads on `db` as text: what a check compares of two sides that write.
inline QString rowsText(sqlite3* db, const QString& sql)
{
    QString text;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return QStringLiteral("cannot read: ") + sql;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            text += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))) + u'|';
        text += u'\n';
    }
    sqlite3_finalize(stmt);
    return text;
}

// Every row of `tables` on `db` as text, in rowid order. Only a check reads it, its files being small.
inline QString tablesText(sqlite3* db, const QStringList& tables)
{
    QString text;
    for (const QString& table : tables)
        text += table + u'\n' + rowsText(db, QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(table));
    return text;
}

// Binds `text` to the parameter `column` of `stmt`, copied, so the bytes may go before the step.
inline void bindText(sqlite3_stmt* stmt, int column, const QByteArray& text)
{
    sqlite3_bind_text(stmt, column, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Binds `params` to `stmt` (whole numbers as integers, the rest as text).
inline void bindParams(sqlite3_stmt* stmt, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        if (v.typeId() == QMetaType::Int)
            sqlite3_bind_int(stmt, i + 1, v.toInt());
        else
            bindText(stmt, i + 1, v.toString().toUtf8());
    }
}

// Prepares `sql`, binds `params`, steps it through and finalises it: a statement as a program without
// the layer would run it.
inline void bindAndStep(sqlite3* db, const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    bindParams(stmt, params);
    while (sqlite3_step(stmt) == SQLITE_ROW) { }
    sqlite3_finalize(stmt);
}

// Each benchmark's processor time per iteration by name, beside the wall-clock times runBenchmarks()
// returns: on a busy machine a side's wall-clock time also counts the time it waited for a processor,
// which the other side, run at another moment, may not have waited.
inline QMap<QString, double>& cpuTimes()
{
    static QMap<QString, double> times;
    return times;
}

// Keeps each benchmark's time per iteration (in milliseconds) so the ratios can be printed at the end.
// A benchmark registered more than once under one name (see registerInTurns()) stands for the median of
// its runs, as a benchmark that repeats itself does.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            // A benchmark that stopped on an error did not do its work: that fails a check.
            if (r.error_occurred) {
                std::fprintf(stderr, "%s: %s\n", r.benchmark_name().c_str(), r.error_message.c_str());
                checkFailed() = true;
            }
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median")
                continue;
            const QString name = QString::fromStdString(r.run_name.str());
            // In milliseconds, whatever unit the benchmark reports in, as printRatio() words them.
            const double toMs = 1e3 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            // Of repeated runs, the median stands for the benchmark (it is reported after the runs, so
            // it takes their place under the benchmark's name).
            if (r.run_type == Run::RT_Aggregate) {
                times[name] = r.GetAdjustedRealTime() * toMs;
                cpuTimes()[name] = r.GetAdjustedCPUTime() * toMs;
                continue;
            }
            Runs& seen = m_runs[name];
            seen.wall.push_back(r.GetAdjustedRealTime() * toMs);
            seen.cpu.push_back(r.GetAdjustedCPUTime() * toMs);
            times[name] = median(seen.wall);
            cpuTimes()[name] = median(seen.cpu);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    QMap<QString, double> times;

private:
    struct Runs {
        std::vector<double> wall, cpu;
    };
    // The middle value, or the mean of the two middle ones, as the benchmark library's own median.
    static double median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        const size_t half = values.size() / 2;
        return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
    }
    QMap<QString, Runs> m_runs;
};

// Registers `sides` (names and bodies, each timing `iterations` iterations a run) to run in turns:
// `repetitions` rounds of one run of each side, every other round in the reverse order (A B, B A, A B),
// so that the sides compared run next to each other and a slow stretch of the machine falls on them
// alike, whichever comes first. Each side stands for the median of its runs.
inline void registerInTurns(
    const std::vector<std::pair<std::string, std::function<void(benchmark::State&)>>>& sides, int iterations,
    int repetitions, benchmark::TimeUnit unit = benchmark::kMillisecond)
{
    for (int round = 0; round < repetitions; ++round)
        for (size_t k = 0; k < sides.size(); ++k) {
            const auto& [name, body] = sides[round % 2 ? sides.size() - 1 - k : k];
            benchmark::RegisterBenchmark(name.c_str(), body)->Unit(unit)->Iterations(iterations);
        }
}

// The growth guard. A check also weighs the layer's side of each benchmark by a measure of work that
// does not depend on the machine's pace: the SQLite virtual machine steps the program's own connection
// takes while that side runs once, on a file of the check's rows and then on one of eight times as many.
// Work that grows with its rows takes about eight times the steps (less, as some steps are the same at
// any size); the check fails above sixteen times, which is a statement run per row over all the rows: a
// look-up that walks a table for every form, a scan where an index should seek. The steps see only what
// SQLite does: a cost per row in C++ stays with the benchmark's timed ratio.

// Counts the steps of the connection `db` from its making to stop() (or its end).
class StepCount {
public:
    explicit StepCount(sqlite3* db)
        : m_db(db)
    {
        sqlite3_progress_handler(m_db, 1, &StepCount::step, this);
    }
    ~StepCount() { stop(); }
    StepCount(const StepCount&) = delete;
    StepCount& operator=(const StepCount&) = delete;

    qint64 stop()
    {
        if (m_db)
            sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        m_db = nullptr;
        return m_steps;
    }
    // The connection counted is gone (the work closed it): nothing is left to stop.
    qint64 forget()
    {
        m_db = nullptr;
        return m_steps;
    }
    sqlite3* connection() const { return m_db; }

private:
    // Called once a step (the handler's period is one step): it counts and lets the statement go on.
    static int step(void* self)
    {
        ++static_cast<StepCount*>(self)->m_steps;
        return 0;
    }
    sqlite3* m_db;
    qint64 m_steps = 0;
};

// The steps `work` takes on the connection `db`, the program's (its database layer's handle), which
// `work` leaves open.
template <class Work> qint64 stepsOf(sqlite3* db, Work&& work)
{
    StepCount count(db);
    work();
    return count.stop();
}

// What a guard's work is: the rows of the file (it must take more steps on the larger file, or its
// sizes did not grow and the guard would see nothing), or one record among them (a save, a deletion),
// whose steps need not grow at all.
enum class Work { OfTheRows, OfOneRecord };

// One benchmark's guard: `steps(dir)` builds its files in the empty folder `dir` at the sizes of the
// moment (Size) and returns the steps the layer's side took on them, run once (stepsOf()). `rows` is how
// many rows its work handles at the check's size (the forms exported, the recipients listed).
struct GrowthCheck {
    std::string what;
    int rows;
    std::function<qint64(const QDir&)> steps;
    Work work;
};

inline std::vector<GrowthCheck>& growthChecks()
{
    static std::vector<GrowthCheck> checks;
    return checks;
}

// Registers a guard before the benchmarks run, at namespace scope as a benchmark is registered
// (`const bool guarded = guardGrowth(...);`) or in main().
inline bool guardGrowth(
    std::string what, int rows, std::function<qint64(const QDir&)> steps, Work work = Work::OfTheRows)
{
    growthChecks().push_back({ std::move(what), rows, std::move(steps), work });
    return true;
}

// The steps of one guard at `scale` times the check's rows, in a folder of its own under `parent`.
inline qint64 stepsAtScale(const GrowthCheck& check, const QDir& parent, int scale)
{
    const QString name = QStringLiteral("growth-%1-%2").arg(&check - growthChecks().data()).arg(scale);
    parent.mkpath(name);
    growthScale() = scale;
    const qint64 steps = check.steps(QDir(parent.filePath(name)));
    growthScale() = 1;
    return steps;
}

// Whether a guard whose counts are `few` and `many` would see a scan of its `rows` for every row: such a
// scan, at three steps a row it passes (the least a scan takes), adds 3 rows² steps at the check's rows
// and 64 times as many at eight times them, which must make more than sixteen times the steps beside
// the work the two counts show: the steps done once at either size and those of the rows.
inline bool wouldSeeAScan(qint64 few, qint64 many, int rows)
{
    const double ofTheRows = std::max(0.0, double(many - few) / 7);
    const double once = std::max(0.0, double(few) - ofTheRows);
    return 144.0 * rows * rows > 15 * once + 8 * ofTheRows;
}

// What one guard's counts say is wrong with its work, or nothing.
inline std::string growthFault(const GrowthCheck& check, qint64 few, qint64 many)
{
    if (few <= 0)
        return "no step was counted";
    if (many > 16 * few)
        return "more than sixteen times the steps for eight times the rows";
    if (check.work == Work::OfTheRows && many <= few)
        return "the larger file took no more steps: its rows did not grow";
    if (!wouldSeeAScan(few, many, check.rows))
        return "its rows are too few for the guard to see a scan of them for every row beside the steps "
               "done once: the check needs more rows";
    return {};
}

// Runs every guard at the check's rows and at eight times them, prints both counts, and fails the
// check where the larger file took more than sixteen times the steps, or where the guard could not
// tell (see growthFault()).
inline void checkGrowth()
{
    if (!checkRun() || filteredRun() || growthChecks().empty())
        return;
    QTemporaryDir dir;
    for (const GrowthCheck& check : growthChecks()) {
        const qint64 few = stepsAtScale(check, QDir(dir.path()), 1);
        const qint64 many = stepsAtScale(check, QDir(dir.path()), 8);
        std::printf("growth of %s: %lld steps at %d rows, %lld at %d (%.2fx)\n", check.what.c_str(),
            static_cast<long long>(few), check.rows, static_cast<long long>(many), 8 * check.rows,
            few > 0 ? double(many) / double(few) : 0.0);
        if (const std::string fault = growthFault(check, few, many); !fault.empty()) {
            std::fprintf(stderr, "growth of %s: %s\n", check.what.c_str(), fault.c_str());
            checkFailed() = true;
        }
    }
}

// Runs the benchmarks the command line selects; returns each one's time per iteration by name.
// A check runs each benchmark without a fixed count once, after the growth guards.
inline QMap<QString, double> runBenchmarks(int& argc, char** argv)
{
    checkGrowth();
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i)
        if (std::strcmp(argv[i], "--check") != 0)
            args.push_back(argv[i]);
    static char once[] = "--benchmark_min_time=0";
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    if (checkRun())
        args.push_back(once);
    else if (interleaveRepetitions())
        args.push_back(interleaved);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.times;
}

// A check keeps the file at `path` as built, so that each side can start from it (see freshFile()).
inline void keepBuilt(const QString& path)
{
    if (checkRun())
        QFile::copy(path, path + QStringLiteral(".built"));
}

// In a check, puts the file at `path` back as it was built, so that what a side leaves shows its own
// work and not the other side's: called before a side opens the file.
inline void freshFile(const QString& path)
{
    if (!checkRun())
        return;
    QFile::remove(path);
    if (!QFile::copy(path + QStringLiteral(".built"), path)) {
        std::fprintf(stderr, "cannot put back %s\n", qPrintable(path));
        std::exit(1);
    }
}

// The program's run in a temporary folder: `prepare` lays there what the benchmarks read (their
// database file and any other), then the benchmarks the command line selects run; returns each one's
// time. App is the application the measured code needs; a QGuiApplication or QApplication runs
// offscreen.
template <class App = QCoreApplication, class Prepare>
QMap<QString, double> runInFolder(int& argc, char** argv, Prepare&& prepare)
{
    if constexpr (!std::is_same_v<App, QCoreApplication>)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    QTemporaryDir dir;
    prepare(QDir(dir.path()));
    return runBenchmarks(argc, argv);
}

// The same with one database file: builds it with `build` and leaves its path in `path` for the
// benchmarks.
template <class App = QCoreApplication>
QMap<QString, double> runOnBuiltFile(int& argc, char** argv, QString& path, void (*build)(const QString&))
{
    return runInFolder<App>(argc, argv, [&](const QDir& dir) {
        path = dir.filePath(QStringLiteral("w2013.mdb"));
        build(path);
        keepBuilt(path);
    });
}

// The time of the first benchmark whose name starts with `prefix` (its name may carry arguments), or 0.
inline double timeOf(const QMap<QString, double>& times, const char* prefix)
{
    for (auto it = times.begin(); it != times.end(); ++it)
        if (it.key().startsWith(QLatin1String(prefix)))
            return it.value();
    return 0;
}

// Prints "<what>: <layer> ms against <bare> ms bare (<ratio>x); processor <layer> ms against <bare> ms
// (<ratio>x)" when both benchmarks ran. `bareWord` names the second side ("" where it is the same path at
// another size).
inline void printRatio(const QMap<QString, double>& times, const char* what, const char* layer,
    const char* bare, const char* bareWord = " bare")
{
    const double layerTime = timeOf(times, layer);
    const double bareTime = timeOf(times, bare);
    const double layerCpu = timeOf(cpuTimes(), layer);
    const double bareCpu = timeOf(cpuTimes(), bare);
    if (layerTime > 0 && bareTime > 0 && !checkRun()) // a check's few rows time nothing
        std::printf("%s: %.2f ms against %.2f ms%s (%.2fx); processor %.2f ms against %.2f ms (%.2fx)\n",
            what, layerTime, bareTime, bareWord, layerTime / bareTime, layerCpu, bareCpu,
            bareCpu > 0 ? layerCpu / bareCpu : 0.0);
}

// The same, with a description that carries figures of the run.
inline void printRatio(const QMap<QString, double>& times, const QString& what, const char* layer,
    const char* bare, const char* bareWord = " bare")
{
    printRatio(times, what.toUtf8().constData(), layer, bare, bareWord);
}

} // namespace vexa::bench
