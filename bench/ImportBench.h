// What the import benchmarks share: their sample people, the workbook they import, a fresh copy of
// the built file for every round, and the bare side that reads the same workbook with libzip and
// pugixml and inserts the same rows with prepared statements in one transaction.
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
#include <deque>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>
#include <zip.h>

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

// Each of `sql` prepared once on `db`, in order.
inline std::vector<sqlite3_stmt*> prepareAll(sqlite3* db, const std::vector<const char*>& sql)
{
    std::vector<sqlite3_stmt*> statements;
    for (const char* text : sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, text, -1, &stmt, nullptr);
        statements.push_back(stmt);
    }
    return statements;
}

// The bare side of an import benchmark: on a fresh copy of the base file, in one transaction, runs
// each of `sql` (prepared once) for every one of `rows`; ?1 is the row's new person number, counting
// on from `lastPersId`, and ?2 onwards the texts `textsOf` gives for the row.
template <class Row, class TextsOf>
void bareRounds(benchmark::State& state, const RoundFiles& files, const std::vector<const char*>& sql,
    const std::vector<Row>& rows, int lastPersId, TextsOf textsOf)
{
    for (auto _ : state) {
        freshRound(state, files);
        sqlite3* db = openBuilt(files.round);
        exec(db, "BEGIN");
        const std::vector<sqlite3_stmt*> statements = prepareAll(db, sql);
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

// The bare reading of an .xlsx sheet: what a program without the workbook layer does to have the
// same texts. libzip opens the package and inflates a part whole; pugixml parses it in place. The
// workbook part and its relationships lead to the sheet's part; the shared strings are read whole.
class BareSheet {
public:
    // The sheet `sheetName` of the workbook at `path`: its rows from row 2 on, each the texts of its
    // cells A to `columns` (a shared or inline string's text, a number as written, "" for no cell).
    BareSheet(const QString& path, std::string_view sheetName, int columns)
    {
        int err = 0;
        zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
        if (!zip)
            fail("cannot open the workbook");
        pugi::xml_document book, rels, strings, sheet;
        parse(zip, "xl/workbook.xml", book);
        parse(zip, "xl/_rels/workbook.xml.rels", rels);
        std::string_view rid;
        for (pugi::xml_node s : book.child("workbook").child("sheets").children("sheet"))
            if (sheetName == s.attribute("name").value())
                rid = s.attribute("r:id").value();
        std::string part;
        for (pugi::xml_node r : rels.child("Relationships").children("Relationship"))
            if (!rid.empty() && rid == r.attribute("Id").value())
                part = std::string("xl/") + r.attribute("Target").value();
        if (part.empty())
            fail("no such sheet");
        std::vector<std::string_view> shared;
        if (zip_name_locate(zip, "xl/sharedStrings.xml", 0) >= 0) {
            parse(zip, "xl/sharedStrings.xml", strings);
            for (pugi::xml_node si : strings.child("sst").children("si")) {
                // a text of one run is the usual case; runs are joined
                if (pugi::xml_node t = si.child("t")) {
                    shared.emplace_back(t.child_value());
                } else {
                    std::string& joined = m_joined.emplace_back();
                    for (pugi::xml_node r : si.children("r"))
                        joined += r.child("t").child_value();
                    shared.emplace_back(joined);
                }
            }
        }
        parse(zip, part.c_str(), sheet);
        zip_discard(zip);
        for (pugi::xml_node row : sheet.child("worksheet").child("sheetData").children("row")) {
            const int r = row.attribute("r").as_int();
            if (r < 2)
                continue;
            if (size_t(r - 1) > rows.size())
                rows.resize(size_t(r - 1), std::vector<std::string_view>(size_t(columns)));
            std::vector<std::string_view>& cells = rows[size_t(r - 2)];
            for (pugi::xml_node c : row.children("c")) {
                int column = 0;
                for (const char* ref = c.attribute("r").value(); *ref >= 'A' && *ref <= 'Z'; ++ref)
                    column = column * 26 + (*ref - 'A' + 1);
                if (column < 1 || column > columns)
                    continue;
                const std::string_view type = c.attribute("t").value();
                if (type == "s")
                    cells[size_t(column - 1)] = shared.at(size_t(c.child("v").text().as_int()));
                else if (type == "inlineStr")
                    cells[size_t(column - 1)] = c.child("is").child("t").child_value();
                else
                    cells[size_t(column - 1)] = c.child("v").child_value();
            }
        }
    }

    // The texts point into the parsed parts, which live as long as the sheet.
    std::vector<std::vector<std::string_view>> rows;

private:
    [[noreturn]] static void fail(const char* why)
    {
        std::fprintf(stderr, "bare read: %s\n", why);
        std::exit(1);
    }

    void parse(zip_t* zip, const char* name, pugi::xml_document& doc)
    {
        zip_stat_t st;
        zip_file_t* f = zip_stat(zip, name, 0, &st) == 0 ? zip_fopen(zip, name, 0) : nullptr;
        if (!f)
            fail(name);
        std::string& bytes = m_parts.emplace_back(size_t(st.size), '\0');
        if (zip_fread(f, bytes.data(), st.size) != zip_int64_t(st.size))
            fail(name);
        zip_fclose(f);
        if (!doc.load_buffer_inplace(bytes.data(), bytes.size()))
            fail(name);
    }

    // (a deque, whose elements stay where they are as it grows)
    std::deque<std::string> m_parts; // what the documents point into
    std::deque<std::string> m_joined; // the shared strings of several runs
};

// Binds `text` to the parameter `column` of `stmt`, copied.
inline void bindText(sqlite3_stmt* stmt, int column, std::string_view text)
{
    sqlite3_bind_text(stmt, column, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

// An amount as the import stores it: the cell's number with two decimals.
inline std::string bareAmount(std::string_view number)
{
    if (number.empty())
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", std::strtod(std::string(number).c_str(), nullptr));
    return text;
}

// The bare side of a workbook import, all of its work: on a fresh copy of the base file, reads the
// sheet `sheet` (cells A to `columns`) with BareSheet, then in one transaction runs each of `sql`
// (prepared once) for every row; ?1 is the row's new person number, counting on from `lastPersId`,
// and ?2 onwards the texts the round's `textsOf = makeTexts()` gives for the row's cells (a round's
// own, so what it keeps of the rows it has seen starts afresh). `after`, where given, writes what
// follows from all the rows (totals), in the same transaction.
template <class MakeTexts>
void bareImportRounds(benchmark::State& state, const RoundFiles& files, std::string_view sheet, int columns,
    const std::vector<const char*>& sql, int lastPersId, MakeTexts makeTexts,
    const std::function<void(sqlite3*)>& after = {})
{
    for (auto _ : state) {
        freshRound(state, files);
        const BareSheet read(files.workbook, sheet, columns);
        auto textsOf = makeTexts();
        sqlite3* db = openBuilt(files.round);
        exec(db, "BEGIN");
        const std::vector<sqlite3_stmt*> statements = prepareAll(db, sql);
        int persId = lastPersId;
        for (const std::vector<std::string_view>& cells : read.rows) {
            ++persId;
            const auto texts = textsOf(cells);
            for (sqlite3_stmt* stmt : statements) {
                sqlite3_bind_int(stmt, 1, persId);
                for (size_t i = 0; i < texts.size(); ++i)
                    bindText(stmt, int(i) + 2, std::string_view(texts[i]));
                stepAndReset(stmt);
            }
        }
        for (sqlite3_stmt* stmt : statements)
            sqlite3_finalize(stmt);
        if (after)
            after(db);
        exec(db, "COMMIT");
        sqlite3_close(db);
    }
}

} // namespace vexa::bench
