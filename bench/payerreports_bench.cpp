// deps: vexa_reports_core vexa_report
// The 1099-MISC information report of a payer with 20,000 forms (its view made and the report laid
// out) against the bare SELECT of the same rows; the recipient text file of 100,000 recipients
// against writing the same lines bare.
#include "common/DBObj.h"
#include "platform/report/DatabaseRowSource.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportTemplate.h"
#include "reports/InfoTemplates.h"
#include "reports/ListExport.h"
#include "reports/PayerReports.h"

#include "BenchSupport.h"

#include <QDir>
#include <QGuiApplication>

namespace {

using namespace vexa::bench;

constexpr int kForms = 20000;
constexpr int kRecipients = 100000;
QString g_path;
QString g_template;
QString g_out;

void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    exec(db,
        "INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Telephone) VALUES (1, '47-1000001', 'Payer 1', "
        "'(864) 209-7351')");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, VOID, P_NAME, FEDERALID, R_SSN, "
        "R_FNAME, "
        "R_LNAME, ACCT_NO, RENTS, NONEE_COM, FEDTX_WH) VALUES (1, ?, '1', -1, '', 'Payer 1', '47-1000001', "
        "?, "
        "'Ann', ?, ?, '1200.25', '310.00', '12.50')",
        -1, &stmt, nullptr);
    for (int i = 0; i < kForms; ++i) {
        const QByteArray ssn = QByteArray::number(100000000 + i * 7);
        const QByteArray last = "Lee " + QByteArray::number(i);
        sqlite3_bind_int(stmt, 1, i);
        sqlite3_bind_text(stmt, 2, ssn.constData(), int(ssn.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 3, last.constData(), int(last.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 4, last.constData(), int(last.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_prepare_v2(db,
        "INSERT INTO ExportPayee (Comp_ID, E_SSN, FullName, Name2, EE_SSN, Address1, City, State, Zip, W2) "
        "VALUES ('47-1000001', '', ?, '', ?, '1 Main St, Apt 2', 'Greenville', 'SC', '29601', -1)",
        -1, &stmt, nullptr);
    for (int i = 0; i < kRecipients; ++i) {
        const QByteArray name = "Ann \"Q\" Lee " + QByteArray::number(i);
        const QByteArray ssn = QByteArray::number(100000000 + i);
        sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, ssn.constData(), int(ssn.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    finishBuilding(db);
}

void BM_InfoReport(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    const vexa::report::ReportTemplate t = vexa::report::loadTemplate(g_template);
    vexa::report::DatabaseRowSource rows([] { return dbObj().GetDBHandle(); });
    for (auto _ : state) {
        dbObj().CreateQD(QStringLiteral("99MISC_Info"),
            vexa::reports::infoQuery(QStringLiteral("1099MISC"), 1, QStringLiteral("SSN")));
        benchmark::DoNotOptimize(
            vexa::report::layoutReport(t, rows.read(QStringLiteral("99MISC_Info"))).pages.size());
        dbObj().Exec(QStringLiteral("DROP VIEW IF EXISTS [99MISC_Info]"));
    }
    dbObj().CloseDB();
}

void BM_BareInfoSelect(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
        "SELECT [1099MISC].*, COMPANY.TELEPHONE FROM [1099MISC], COMPANY WHERE [1099MISC].COMPFEDID = "
        "COMPANY.COMPANYID AND [1099MISC].COMPFEDID = 1 AND [1099MISC].VOID = '' AND [1099MISC].FINISHED = "
        "-1 "
        "ORDER BY R_SSN",
        -1, &stmt, nullptr);
    for (auto _ : state) {
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void BM_RecipientTextFile(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    for (auto _ : state)
        benchmark::DoNotOptimize(vexa::reports::writeTextList(QStringLiteral("ExportPayee"), g_out,
            vexa::reports::exportHeadLine(QStringLiteral("ExportPayee")))
                                     .ok);
    dbObj().CloseDB();
}

void BM_BareTextFile(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM ExportPayee", -1, &stmt, nullptr);
    for (auto _ : state) {
        QByteArray text;
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                if (c)
                    text += ',';
                text += reinterpret_cast<const char*>(
                    sqlite3_column_text(stmt, c) ? sqlite3_column_text(stmt, c) : (const unsigned char*)"");
            }
            text += "\r\n";
        }
        sqlite3_reset(stmt);
        QFile f(g_out);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

BENCHMARK(BM_InfoReport)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareInfoSelect)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RecipientTextFile)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareTextFile)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runInFolder<QGuiApplication>(argc, argv, [](const QDir& dir) {
        g_path = dir.filePath(QStringLiteral("w2013.mdb"));
        g_out = dir.filePath(QStringLiteral("Payees.txt"));
        g_template = dir.filePath(QStringLiteral("info99misc.rpt"));
        QFile t(g_template);
        if (!t.open(QIODevice::WriteOnly)
            || t.write(vexa::reports::infoTemplateXml(QStringLiteral("1099MISC")).toUtf8()) < 0) {
            std::fprintf(stderr, "cannot write the report template\n");
            std::exit(1);
        }
        t.close();
        buildFile(g_path);
    });
    printRatio(times, "1099-MISC information report of 20,000 forms", "BM_InfoReport", "BM_BareInfoSelect");
    printRatio(times, "recipient text file of 100,000 recipients", "BM_RecipientTextFile", "BM_BareTextFile");
    return 0;
}
