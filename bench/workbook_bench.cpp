// deps: vexa_workbook Qt6::Core PkgConfig::XLSXWRITER SQLite::SQLite3
// Reading a 50,000-row x 41-column workbook (the 1099-MISC import shape) into displayed text and
// writing one of the same size, beside the time of merely unzipping the same file (the floor) and
// beside libxlsxwriter writing the same cells in the same formats by itself.
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookWriter.h"

#include "BenchSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

using namespace vexa::bench;

// Counts the data rows only. The heading takes row 1, so data runs from row 2 to kRows + 1, and
// loops that cover the whole sheet go from 1 to kRows + 1.
const int kRows = sized(50'000, 20);
constexpr int kColumns = 41;
constexpr int kTextColumns = 17; // names, TIN, address, account: the rest are amounts

// Fills the sheet that the read and unzip benchmarks use and that BM_Write times. Its cells have
// to stay identical to those of bareWriteSample, because main compares the two files cell by cell;
// a change to a value or format here belongs there too.
void writeSample(const QString& path)
{
    vexa::wb::WorkbookWriter w(path);
    const int sheet = w.addSheet(QStringLiteral("y131099MISC"));
    const int text = w.addFormat({ QStringLiteral("@") });
    const int money = w.addFormat({ QStringLiteral("#,##0.00") });
    // Headings carry no format; the libxlsxwriter side passes nullptr for them.
    for (int c = 1; c <= kColumns; ++c)
        w.writeText(sheet, 1, c, QStringLiteral("Heading %1").arg(c));
    for (int r = 2; r <= kRows + 1; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            // Column 6 has to be tested before the general text case, which it would also satisfy.
            // The remainders keep the digit groups at 3-2-4: row 2 gives 102-12-1002.
            if (c == 6)
                w.writeText(sheet, r, c,
                    QStringLiteral("%1-%2-%3").arg(100 + r % 800).arg(r % 90 + 10).arg(r % 9000 + 1000),
                    text);
            else if (c <= kTextColumns)
                w.writeText(sheet, r, c, QStringLiteral("Text %1 %2").arg(r).arg(c), text);
            else
                w.writeNumber(sheet, r, c, r * 1.25 + c, money);
        }
    }
    // Saving is part of the timed work in BM_Write, just as workbook_close is in BM_BareWrite.
    w.save();
}

// The member order matters: path is initialised from dir, so dir must be declared first. The file
// lives as long as the object, since QTemporaryDir removes its folder on destruction.
struct Sample {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("sample.xlsx"));
    Sample() { writeSample(path); }
};

Sample& sample()
{
    // Built on the first call and shared afterwards. Callers ask for it before their timing loop,
    // so writing the sample never counts as reading time.
    static Sample s;
    return s;
}

// Includes the heading row: with kRows at 50,000 this is 50,001 x 41 = 2,050,041 cells. It is
// initialised after kRows, on which it depends.
const double kCells = double(kRows + 1) * kColumns;

void BM_UnzipOnly(benchmark::State& state)
{
    // Kept in a named variable because constData() is used again in every iteration and points
    // into this array.
    const QByteArray name = QFile::encodeName(sample().path);
    std::vector<char> buf(1 << 16);
    for (auto _ : state) {
        int err = 0;
        zip_t* z = zip_open(name.constData(), ZIP_RDONLY, &err);
        const zip_int64_t n = zip_get_num_entries(z, 0);
        size_t total = 0;
        for (zip_int64_t i = 0; i < n; ++i) {
            zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
            // zip_fread gives the bytes read, 0 at the end of the entry and a negative value on
            // error, so the loop ends on either of the last two.
            for (zip_int64_t got; (got = zip_fread(f, buf.data(), buf.size())) > 0;)
                total += static_cast<size_t>(got);
            zip_fclose(f);
        }
        // Closes the archive without writing anything back, which is all a read-only pass needs.
        zip_discard(z);
        benchmark::DoNotOptimize(total);
    }
    // The counter is multiplied by the iterations and divided by the time, so kCells stands for
    // the cells of one iteration.
    state.counters["cells/s"] = benchmark::Counter(kCells, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ReadDisplayedText(benchmark::State& state)
{
    const QString path = sample().path;
    for (auto _ : state) {
        // Loading happens inside the loop, and the book is destroyed at the end of each pass, so
        // both are part of the measured time.
        const vexa::wb::Workbook book = vexa::wb::Workbook::load(path);
        const vexa::wb::Sheet& s = book.sheet(QStringLiteral("y131099MISC"));
        qsizetype chars = 0;
        for (int r = 1; r <= kRows + 1; ++r)
            for (int c = 1; c <= kColumns; ++c)
                chars += s.text(r, c).size();
        // Using the sum keeps the compiler from dropping the text calls as dead code.
        benchmark::DoNotOptimize(chars);
    }
    state.counters["cells/s"] = benchmark::Counter(kCells, benchmark::Counter::kIsIterationInvariantRate);
}

// Each writer's cells read back, for the check that both wrote the same.
SideResult<QStringList> g_written, g_bareWritten;

SideResult<QStringList> cellsOf(const QString& path)
{
    return inCheck([&path] {
        QStringList cells;
        const vexa::wb::Workbook book = vexa::wb::Workbook::load(path);
        const vexa::wb::Sheet& s = book.sheet(QStringLiteral("y131099MISC"));
        // The bounds come from the sheet itself, not from the constants, so a writer that left out
        // or added rows produces a list of another length.
        for (int r = 1; r <= s.rowCount(); ++r)
            for (int c = 1; c <= s.columnCount(); ++c)
                cells << s.text(r, c);
        return cells;
    });
}

void BM_Write(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    for (auto _ : state)
        writeSample(path);
    // Reading back comes after the loop, outside the timing. Every iteration overwrote the same
    // path, so this checks the last file written.
    g_written = cellsOf(path);
    state.counters["cells/s"] = benchmark::Counter(kCells, benchmark::Counter::kIsIterationInvariantRate);
}

// The same workbook written with libxlsxwriter alone: the same sheet, formats and cells.
void bareWriteSample(const QString& path)
{
    // The encoded name is a temporary that lives until the end of this statement, long enough for
    // the call; the same holds for the toUtf8() results below.
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "y131099MISC");
    lxw_format* text = workbook_add_format(wb);
    format_set_num_format(text, "@");
    lxw_format* money = workbook_add_format(wb);
    format_set_num_format(money, "#,##0.00");
    for (int c = 1; c <= kColumns; ++c)
        worksheet_write_string(
            ws, 0, lxw_col_t(c - 1), QStringLiteral("Heading %1").arg(c).toUtf8().constData(), nullptr);
    for (int r = 2; r <= kRows + 1; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            // libxlsxwriter counts rows and columns from 0. The loops keep the 1-based numbers
            // because the cell values are computed from them: r = 2, c = 18 lands at row 1, column
            // 17 with 20.5.
            const auto row = lxw_row_t(r - 1);
            const auto col = lxw_col_t(c - 1);
            if (c == 6)
                worksheet_write_string(ws, row, col,
                    QStringLiteral("%1-%2-%3")
                        .arg(100 + r % 800)
                        .arg(r % 90 + 10)
                        .arg(r % 9000 + 1000)
                        .toUtf8()
                        .constData(),
                    text);
            else if (c <= kTextColumns)
                worksheet_write_string(
                    ws, row, col, QStringLiteral("Text %1 %2").arg(r).arg(c).toUtf8().constData(), text);
            else
                worksheet_write_number(ws, row, col, r * 1.25 + c, money);
        }
    }
    // The file is assembled and written here, so failures to write it show up only now. The
    // program stops, since the time of a failed write means nothing.
    if (workbook_close(wb) != LXW_NO_ERROR) {
        std::fprintf(stderr, "libxlsxwriter could not write the workbook\n");
        std::exit(1);
    }
}

void BM_BareWrite(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    for (auto _ : state)
        bareWriteSample(path);
    g_bareWritten = cellsOf(path);
    state.counters["cells/s"] = benchmark::Counter(kCells, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_UnzipOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDisplayedText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWrite)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv)
{
    // Has to come first: the benchmark runs fill g_written and g_bareWritten, which sameWork
    // compares below.
    const QMap<QString, double> times = runBenchmarks(argc, argv);
    printRatio(times, "read 50,000 rows x 41 columns as displayed text, against unzipping alone",
        "BM_ReadDisplayedText", "BM_UnzipOnly");
    printRatio(times, "write 50,000 rows x 41 columns", "BM_Write", "BM_BareWrite");
    // The predicate accepts a list only when it has one entry for every cell, heading row
    // included.
    sameWork(g_written, g_bareWritten, "the cells written",
        [](const QStringList& cells) { return cells.size() == (kRows + 1) * kColumns; });
    return exitStatus();
}
