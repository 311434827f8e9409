// What the import benchmarks share: their sample people, the workbook they import, a fresh copy of
// the built file for every round, and the bare side that inserts the same rows with prepared
// statements in one transaction.
#pragma once

#include "common/DBObj.h"
#include "forms/core/SheetLayouts.h"
#include "platform/workbook/WorkbookWriter.h"

#include "BenchSupport.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace vexa::bench {

// The files of an import benchmark: the built file every round starts from, the copy a round works
// on, and the workbook it imports.
struct RoundFiles {
    QString base, round, workbook;
};

// A fresh copy of the base file for one round, made while the clock is stopped.
inline void freshRound(benchmark::State& state, const RoundFiles& files)
{
    state.PauseTiming();
    QFile::remove(files.round);
    QFile::copy(files.base, files.round);
    state.ResumeTiming();
}

// A fresh round's file opened through DBObj, as the program opens its database.
inline void openRound(benchmark::State& state, const RoundFiles& files)
{
    freshRound(state, files);
    dbObj().DatabaseName(files.round);
    dbObj().OpenDB();
}

// The program's run for an import benchmark: in a temporary folder, builds the base file with
// `build` and writes the workbook `workbookName` with `write`, then runs the benchmarks the command
// line selects and returns each one's time.
inline QMap<QString, double> runOnRounds(int& argc, char** argv, RoundFiles& files, const char* workbookName,
    void (*build)(const QString&), void (*write)(const QString&))
{
    return runInFolder(argc, argv, [&](const QDir& dir) {
        files = { dir.filePath(QStringLiteral("base.mdb")), dir.filePath(QStringLiteral("w2013.mdb")),
            dir.filePath(QString::fromUtf8(workbookName)) };
        build(files.base);
        write(files.workbook);
    });
}

// One sample person; r below 63,000 gives every person a different valid SSN.
struct SamplePerson {
    QString first, last, tin, address, city, state, zip;
};

inline SamplePerson samplePerson(int r)
{
    return { QStringLiteral("First%1").arg(r), QStringLiteral("Last%1").arg(r),
        QStringLiteral("%1-%2-%3").arg(200 + r / 9000).arg(10 + (r / 100) % 90).arg(1000 + r % 9000),
        QStringLiteral("%1 Sample Road").arg(r), QStringLiteral("Springfield"), QStringLiteral("IL"),
        QStringLiteral("62704") };
}

// The rows `make` gives for 0 to count - 1, made before the clock starts.
template <class Make> auto sampleRows(int count, Make make)
{
    std::vector<decltype(make(0))> rows;
    rows.reserve(count);
    for (int r = 0; r < count; ++r)
        rows.push_back(make(r));
    return rows;
}

// An import workbook as a user fills it: the sheet `sheetName`, the layout's headings in row 1, then
// cells put by staging column.
class SampleWorkbook {
public:
    SampleWorkbook(
        const QString& path, const QString& sheetName, const vexa::wb::layouts::ImportLayout& layout)
        : m_layout(layout)
        , m_writer(path)
        , m_sheet(m_writer.addSheet(sheetName))
    {
        int c = 1;
        for (const auto& col : layout.columns)
            m_writer.writeText(m_sheet, 1, c++, QString::fromUtf8(col.heading));
    }

    // The column (from 1) of the staging column `name`; a name the layout lacks ends the program.
    int column(const char* name) const
    {
        const auto& columns = m_layout.columns;
        for (size_t i = 0; i < columns.size(); ++i)
            if (qstrcmp(columns[i].name, name) == 0)
                return int(i) + 1;
        std::fprintf(stderr, "no column %s\n", name);
        std::exit(1);
    }

    void text(int row, int column, const QString& value) { m_writer.writeText(m_sheet, row, column, value); }
    void text(int row, const char* name, const QString& value) { text(row, column(name), value); }
    // A number shown with thousands and cents.
    void money(int row, const char* name, double value)
    {
        if (!m_money)
            m_money = m_writer.addFormat({ QStringLiteral("#,##0.00") });
        m_writer.writeNumber(m_sheet, row, column(name), value, *m_money);
    }
    // The person's names, TIN (under `tinColumn`), address, city, state and ZIP.
    void person(int row, const SamplePerson& p, const char* tinColumn)
    {
        text(row, "FIRSTNAME", p.first);
        text(row, "LASTNAME", p.last);
        text(row, tinColumn, p.tin);
        text(row, "ADDR_LN1", p.address);
        text(row, "CITY", p.city);
        text(row, "STATE", p.state);
        text(row, "ZIP", p.zip);
    }

    void save() { m_writer.save(); }

private:
    const vexa::wb::layouts::ImportLayout& m_layout;
    vexa::wb::WorkbookWriter m_writer;
    int m_sheet;
    std::optional<int> m_money;
};

// The bare side of an import benchmark: on a fresh copy of the base file, in one transaction, runs
// each of `sql` (prepared once) for every one of `rows`; ?1 is the row's new person number, counting
// on from `lastPersId`, and ?2 onwards the texts `textsOf` gives for the row.
template <class Row, class TextsOf>
void bareRounds(benchmark::State& state, const RoundFiles& files, const std::vector<const char*>& sql,
    const std::vector<Row>& rows, int lastPersId, TextsOf textsOf)
{
    for (auto _ : state) {
        freshRound(state, files);
        sqlite3* db = openFile(files.round);
        exec(db, "BEGIN");
        std::vector<sqlite3_stmt*> statements;
        for (const char* text : sql) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, text, -1, &stmt, nullptr);
            statements.push_back(stmt);
        }
        int persId = lastPersId;
        for (const Row& row : rows) {
            ++persId;
            const auto texts = textsOf(row);
            for (sqlite3_stmt* stmt : statements) {
                sqlite3_bind_int(stmt, 1, persId);
                for (size_t i = 0; i < texts.size(); ++i)
                    bindText(stmt, int(i) + 2, texts[i]);
                stepAndReset(stmt);
            }
        }
        for (sqlite3_stmt* stmt : statements)
            sqlite3_finalize(stmt);
        exec(db, "COMMIT");
        sqlite3_close(db);
    }
}

} // namespace vexa::bench
