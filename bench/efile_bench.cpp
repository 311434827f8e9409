// deps: vexa_efile_core
// Exporting one payer's 20,000 1099-MISC forms for e-filing (read with their payer and recipient
// records, fixed up, checked, staged through the export table, marked, the 1096 rows recomputed and
// the upload workbook written) against the same forms read with SQLite, completed and cleaned by hand,
// written cell by cell with libxlsxwriter and marked with the same statements, which the program
// checks writes the same cells first. Prints both times and their ratio.
#include "common/DBObj.h"
#include "efile/ExportPlan.h"
#include "efile/modEfile.h"
#include "forms/core/SheetLayouts.h"
#include "platform/workbook/Workbook.h"

#include "BenchSupport.h"

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

using namespace vexa::bench;

const int kForms = sized(20000, 20);
QString g_path;
QString g_out;
QString g_bareOut;

void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    exec(db,
        "INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Address1, City, State, Zip, Telephone, OfficeCode) "
        "VALUES (1, '47-1000001', 'Payer 1', '1 Main St', 'Greenville', 'SC', '29601', '(864) 209-7351', "
        "'0001')");
    sqlite3_stmt* person = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, LNAME, ADDRESS1, CITY, STATE, ZIP) VALUES "
        "(1, ?1, '47-1000001', ?2, 'Doe', '9 Elm St', 'Salem', 'OR', '97301-1234')",
        -1, &person, nullptr);
    sqlite3_stmt* form = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, EFILE, FINISHED, VOID, FEDERALID, P_NAME, "
        "P_NAME2, "
        "P_ADDRLN1, P_ADDRLN2, R_SSN, R_FNAME, R_MNAME, R_LNAME, R_SUFFIX, R_NAME2, R_ADDR, R_CSZ, ACCT_NO, "
        "TIN_2, RENTS, NONEE_COM, DIR_SALES) VALUES (1, ?1, '1', 'N', -1, '', '47-1000001', 'Payer 1', '', "
        "'1 Main St', '', ?2, 'Pat', 'Q', 'Doe', '', '', '9 Elm St', 'Salem, OR 97301-1234', ?3, '', "
        "'1200.00', '350.50', '')",
        -1, &form, nullptr);
    for (int i = 1; i <= kForms; ++i) {
        const QByteArray ssn = QByteArray::number(100000000 + i);
        for (sqlite3_stmt* s : { person, form }) {
            sqlite3_bind_int(s, 1, i);
            sqlite3_bind_text(s, 2, ssn.constData(), int(ssn.size()), SQLITE_TRANSIENT);
        }
        sqlite3_bind_text(form, 3, ssn.constData(), int(ssn.size()), SQLITE_TRANSIENT);
        sqlite3_step(person);
        sqlite3_reset(person);
        sqlite3_step(form);
        sqlite3_reset(form);
    }
    sqlite3_finalize(person);
    sqlite3_finalize(form);
    finishBuilding(db);
}

// The export both sides time: every form of the first payer, to the benchmark's file.
modEfile::Request exportRequest()
{
    modEfile::Request request;
    request.companyId = 1;
    request.formKey = QStringLiteral("1099MISC");
    for (int i = 1; i <= kForms; ++i)
        request.picked.append({ i, QStringLiteral("1") });
    request.chooseFile = [](const QString&) { return std::optional<QString>(g_out); };
    return request;
}

void BM_ExportForms(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    const modEfile::Request request = exportRequest();
    for (auto _ : state) {
        state.PauseTiming();
        dbObj().Exec(QStringLiteral("UPDATE [1099MISC] SET EFILE = 'N'"));
        state.ResumeTiming();
        const modEfile::Result r = modEfile::exportForms(request);
        if (r.outcome != modEfile::Result::Outcome::Done || r.count != kForms) {
            state.SkipWithError("the export did not run");
            break;
        }
    }
    dbObj().CloseDB();
}

QString columnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text) : QString();
}

// "(864) 209-7351" as "864-209-7351".
QString dashedPhone(const QString& phone)
{
    QString digits;
    for (const QChar c : phone)
        if (c.isDigit())
            digits += c;
    if (digits.size() > 3)
        digits.insert(3, u'-');
    if (digits.size() > 7)
        digits.insert(7, u'-');
    return digits.left(14);
}

QString withoutIllegal(QString text)
{
    static const QString illegal = QStringLiteral("$<>?|*:~`!@%^({[)}]+=;#_");
    text.removeIf([](QChar c) { return illegal.contains(c); });
    return text;
}

// The read of the payer's forms not exported, each export column as the plan's data names it, then
// the payer's and the recipient's records that complete a row.
QByteArray bareSelect(const modEfile::ExportPlan& plan)
{
    QStringList values;
    for (const modEfile::Source& s : plan.sources) {
        using Kind = modEfile::Source::Kind;
        switch (s.kind) {
        case Kind::Column:
            values << QStringLiteral("f.[%1]").arg(s.parts.first());
            break;
        case Kind::Fixed:
            values << QStringLiteral("'%1'").arg(s.parts.first());
            break;
        case Kind::Blank:
            values << QStringLiteral("''");
            break;
        case Kind::Join: {
            // The parts that hold more than blanks, trimmed, one blank between them.
            QStringList parts;
            for (const QString& p : s.parts)
                parts << QStringLiteral("COALESCE(NULLIF(TRIM(f.[%1]), '') || ' ', '')").arg(p);
            values << QStringLiteral("RTRIM(%1, ' ')").arg(parts.join(QStringLiteral(" || ")));
            break;
        }
        }
    }
    values << QStringLiteral("f.PERSID, f.ID_CLIENT, c.City, c.State, c.Zip, c.Telephone, p.ADDRESS1, "
                             "p.ADDRESS2, p.CITY, p.STATE, p.ZIP");
    return QStringLiteral(
        "SELECT %1 FROM [1099MISC] AS f LEFT JOIN COMPANY AS c ON c.COMPANYID = f.COMPFEDID "
        "LEFT JOIN PERSON AS p ON p.COMPANYID = f.COMPFEDID AND p.PERSID = f.PERSID "
        "WHERE f.COMPFEDID = 1 AND f.EFILE = 'N'")
        .arg(values.join(QStringLiteral(", ")))
        .toUtf8();
}

// The export done bare: the forms read with SQLite, each row completed and cleaned by hand, checked
// against the column sizes, written with libxlsxwriter under the same headings into a file beside
// the target that then takes its name, and the forms marked exported, in one transaction.
bool bareExport(sqlite3* db, const modEfile::ExportPlan& plan, const QString& target)
{
    const auto& columns = plan.layout->columns;
    const auto at = [&](const char* name) { return plan.index(QString::fromLatin1(name)); };
    const int pCity = at("PCITY"), pState = at("PSTATE"), pZip = at("PZIP"), pPhone = at("PPHONE");
    const int rAddress1 = at("RADDRESS1"), rAddress2 = at("RADDRESS2"), rCity = at("RCITY"),
              rState = at("RSTATE"), rZip = at("RZIP"), rPhone = at("RPHONE"), rName1 = at("RNAME1"),
              rName2 = at("RNAME2");
    std::vector<int> marks;
    for (const QString& m : plan.marks)
        marks.push_back(plan.index(m));
    std::vector<bool> apostrophes;
    for (const modEfile::Source& s : plan.sources)
        apostrophes.push_back(
            s.kind == modEfile::Source::Kind::Column && plan.apostropheColumns.contains(s.parts.first()));
    const int n = int(columns.size());

    exec(db, "BEGIN");
    std::vector<std::pair<int, QByteArray>> keys;
    std::vector<QStringList> rows;
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, bareSelect(plan).constData(), -1, &read, nullptr);
    while (sqlite3_step(read) == SQLITE_ROW) {
        QStringList v;
        for (int c = 0; c < n; ++c) {
            QString text = columnText(read, c);
            v << (apostrophes[size_t(c)] ? text.replace(u'"', u'\'') : text);
        }
        keys.push_back({ sqlite3_column_int(read, n),
            QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(read, n + 1))) });
        v[pCity] = columnText(read, n + 2);
        v[pState] = columnText(read, n + 3);
        v[pZip] = columnText(read, n + 4).left(5);
        v[pPhone] = dashedPhone(columnText(read, n + 5));
        v[rAddress1] = withoutIllegal(columnText(read, n + 6).replace(u'"', u'\'').trimmed());
        v[rAddress2] = withoutIllegal(columnText(read, n + 7).replace(u'"', u'\'').trimmed());
        v[rCity] = withoutIllegal(columnText(read, n + 8).replace(u'"', u'\''));
        v[rState] = columnText(read, n + 9);
        v[rZip] = columnText(read, n + 10).left(5);
        for (int m : marks)
            v[m] = v[m].compare(QLatin1String("X"), Qt::CaseInsensitive) == 0 ? QStringLiteral("TRUE")
                : v[m].isEmpty()                                              ? QStringLiteral("FALSE")
                                                                              : v[m];
        if (v[rName1].isEmpty())
            v[rName1] = v[rName2];
        if (v[rName2].compare(v[rName1], Qt::CaseInsensitive) == 0)
            v[rName2].clear();
        if (!v[rPhone].isEmpty())
            v[rPhone] = dashedPhone(v[rPhone]);
        v[rName1] = withoutIllegal(v[rName1].trimmed());
        v[rName2] = withoutIllegal(v[rName2].trimmed());
        if (v[rAddress1].isEmpty() && !v[rAddress2].isEmpty())
            std::swap(v[rAddress1], v[rAddress2]);
        if (v[rAddress1].isEmpty() || v[rCity].isEmpty() || v[rState].isEmpty() || v[rZip].isEmpty())
            return false;
        for (int c = 0; c < n; ++c)
            if (v[c].size() > columns[size_t(c)].size)
                return false;
        rows.push_back(std::move(v));
    }
    sqlite3_finalize(read);

    const QString temporary = target + QStringLiteral(".part");
    lxw_workbook* wb = workbook_new(QFile::encodeName(temporary).constData());
    lxw_format* text = workbook_add_format(wb);
    format_set_num_format(text, "@");
    lxw_format* bold = workbook_add_format(wb);
    format_set_num_format(bold, "@");
    format_set_bold(bold);
    lxw_worksheet* ws = workbook_add_worksheet(wb, plan.layout->sheet);
    worksheet_write_string(ws, 0, 0, (QByteArray("Form ") + plan.layout->sheet).constData(), bold);
    for (int c = 0; c < n; ++c) {
        const QByteArray name(columns[size_t(c)].name);
        const int size = columns[size_t(c)].size;
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c),
            std::clamp<double>(std::max<int>(size, int(name.size())) + 2, 8, 40), text);
        if (name == "PFIN")
            worksheet_write_string(ws, 1, lxw_col_t(c), "Payer", bold);
        else if (name == "RFIN")
            worksheet_write_string(ws, 1, lxw_col_t(c), "Recipient", bold);
        else if (c == 22)
            worksheet_write_string(ws, 1, lxw_col_t(c), "Form", bold);
        worksheet_write_string(ws, 2, lxw_col_t(c), ("max " + QByteArray::number(size)).constData(), text);
        worksheet_write_string(ws, 3, lxw_col_t(c), name.constData(), bold);
    }
    lxw_row_t row = vexa::wb::layouts::kExportHeadingRows;
    for (const QStringList& v : rows) {
        for (int c = 0; c < n; ++c)
            if (!v[c].isEmpty())
                worksheet_write_string(ws, row, lxw_col_t(c), v[c].toUtf8().constData(), nullptr);
        ++row;
    }
    const bool written = workbook_close(wb) == LXW_NO_ERROR;

    sqlite3_stmt* mark = nullptr;
    sqlite3_prepare_v2(db,
        "UPDATE [1099MISC] SET EFILE = 'Y' WHERE COMPFEDID = 1 AND PERSID = ? AND ID_CLIENT = ?", -1, &mark,
        nullptr);
    for (const auto& [persId, clientId] : keys) {
        sqlite3_bind_int(mark, 1, persId);
        bindText(mark, 2, clientId);
        stepAndReset(mark);
    }
    sqlite3_finalize(mark);
    exec(db, "COMMIT");
    return written
        && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0;
}

void BM_BareExport(benchmark::State& state)
{
    const modEfile::ExportPlan& plan = *modEfile::exportPlan(QStringLiteral("1099MISC"));
    sqlite3* db = openBuilt(g_path);
    for (auto _ : state) {
        state.PauseTiming();
        exec(db, "UPDATE [1099MISC] SET EFILE = 'N'");
        state.ResumeTiming();
        if (!bareExport(db, plan, g_bareOut)) {
            state.SkipWithError("the bare export did not run");
            break;
        }
    }
    sqlite3_close(db);
}

// The bare side writes the cells the export writes: both workbooks read back hold the same texts.
void checkBareSide()
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    const modEfile::Request request = exportRequest();
    const bool exported = modEfile::exportForms(request).outcome == modEfile::Result::Outcome::Done;
    dbObj().Exec(QStringLiteral("UPDATE [1099MISC] SET EFILE = 'N'"));
    dbObj().CloseDB();
    sqlite3* db = openBuilt(g_path);
    const bool bare = bareExport(db, *modEfile::exportPlan(QStringLiteral("1099MISC")), g_bareOut);
    exec(db, "UPDATE [1099MISC] SET EFILE = 'N'");
    sqlite3_close(db);
    bool same = exported && bare;
    if (same) {
        const vexa::wb::Workbook real = vexa::wb::Workbook::load(g_out);
        const vexa::wb::Workbook bareBook = vexa::wb::Workbook::load(g_bareOut);
        const vexa::wb::Sheet& a = real.sheetAt(0);
        const vexa::wb::Sheet& b = bareBook.sheetAt(0);
        same = a.rowCount() == b.rowCount() && a.columnCount() == b.columnCount();
        for (int r = 1; same && r <= a.rowCount(); ++r)
            for (int c = 1; same && c <= a.columnCount(); ++c)
                same = a.text(r, c) == b.text(r, c);
    }
    if (!same) {
        std::fprintf(stderr, "the bare side does not write the cells the export writes\n");
        std::exit(1);
    }
}

BENCHMARK(BM_ExportForms)->Unit(benchmark::kMillisecond)->Iterations(iterations(3));
BENCHMARK(BM_BareExport)->Unit(benchmark::kMillisecond)->Iterations(iterations(3));

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runInFolder(argc, argv, [](const QDir& dir) {
        g_path = dir.filePath(QStringLiteral("w2013.mdb"));
        g_out = dir.filePath(QStringLiteral("upload.xlsx"));
        g_bareOut = dir.filePath(QStringLiteral("bare.xlsx"));
        buildFile(g_path);
        // The export table exists before either side runs, as the export window makes sure it does.
        dbObj().DatabaseName(g_path);
        dbObj().OpenDB();
        dbObj().createExportTable(QStringLiteral("1099MISC"));
        dbObj().CloseDB();
        checkBareSide();
    });
    printRatio(times, "export 20,000 forms of one payer for e-filing", "BM_ExportForms", "BM_BareExport");
    noteCompared("every cell of both workbooks read back, before the timing", true);
    return exitStatus();
}
