// deps: vexa_efile_core
// Exporting one payer's 20,000 1099-MISC forms for e-filing (read with their payer and recipient
// records, fixed up, checked, staged through the export table, marked, the 1096 rows recomputed and
// the upload workbook written) against the bare INSERT ... SELECT of the same rows into the export
// table plus writing the same cells with the workbook writer. Prints both times and their ratio.
#include "common/DBObj.h"
#include "efile/ExportPlan.h"
#include "efile/modEfile.h"
#include "forms/records/SheetTemplates.h"
#include "platform/workbook/WorkbookWriter.h"

#include "BenchSupport.h"

#include <QDir>

namespace {

using namespace vexa::bench;

constexpr int kForms = 20000;
QString g_path;
QString g_out;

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
        "P_ADDRLN1, P_ADDRLN2, R_SSN, R_FNAME, R_MNAME, R_LNAME, R_SUFFIX, R_NAME2, R_ADDR, ACCT_NO, TIN_2, "
        "RENTS, NONEE_COM, DIR_SALES) VALUES (1, ?1, '1', 'N', -1, '', '47-1000001', 'Payer 1', '', "
        "'1 Main St', '', ?2, 'Pat', 'Q', 'Doe', '', '', '9 Elm St', ?3, '', '1200.00', '350.50', '')",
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

void BM_ExportForms(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    modEfile::Request request;
    request.companyId = 1;
    request.formKey = QStringLiteral("1099MISC");
    for (int i = 1; i <= kForms; ++i)
        request.picked.append({ i, QStringLiteral("1") });
    request.chooseFile = [](const QString&) { return std::optional<QString>(g_out); };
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

// The export table's columns from the plan's sources, as one INSERT ... SELECT would give them.
QString bareSelect(const modEfile::ExportPlan& plan)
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
            QStringList parts;
            for (const QString& p : s.parts)
                parts << QStringLiteral("f.[%1]").arg(p);
            values << parts.join(QStringLiteral(" || ' ' || "));
            break;
        }
        }
    }
    return QStringLiteral(
        "INSERT INTO [Export_1099MISC] SELECT %1 FROM [1099MISC] AS f WHERE f.COMPFEDID = 1")
        .arg(values.join(QStringLiteral(", ")));
}

void BM_BareInsertSelectAndCells(benchmark::State& state)
{
    const modEfile::ExportPlan& plan = *modEfile::exportPlan(QStringLiteral("1099MISC"));
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray insert = bareSelect(plan).toUtf8();
    for (auto _ : state) {
        exec(db, "BEGIN");
        exec(db, insert.constData());
        vexa::wb::WorkbookWriter writer(g_out);
        const int sheet = vexa::wb::addExportSheet(writer, *plan.layout);
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM [Export_1099MISC] ORDER BY rowid", -1, &read, nullptr);
        for (int row = vexa::wb::layouts::kExportHeadingRows + 1; sqlite3_step(read) == SQLITE_ROW; ++row) {
            for (int c = 0; c < sqlite3_column_count(read); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read, c));
                if (text && *text)
                    writer.writeText(sheet, row, c + 1, QString::fromUtf8(text));
            }
        }
        sqlite3_finalize(read);
        exec(db, "DELETE FROM [Export_1099MISC]");
        writer.save();
        exec(db, "COMMIT");
    }
    sqlite3_close(db);
}

BENCHMARK(BM_ExportForms)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareInsertSelectAndCells)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runInFolder(argc, argv, [](const QDir& dir) {
        g_path = dir.filePath(QStringLiteral("w2013.mdb"));
        g_out = dir.filePath(QStringLiteral("upload.xlsx"));
        buildFile(g_path);
        // The export table exists before either side runs, as the export window makes sure it does.
        dbObj().DatabaseName(g_path);
        dbObj().OpenDB();
        dbObj().createExportTable(QStringLiteral("1099MISC"));
        dbObj().CloseDB();
    });
    printRatio(times, "export 20,000 forms of one payer for e-filing", "BM_ExportForms",
        "BM_BareInsertSelectAndCells");
    return 0;
}
