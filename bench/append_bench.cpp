// deps: vexa_forms_records
// Importing a 50,000-row 1099-MISC workbook for one payer (every row a new recipient): the workbook
// read alone, and the whole import (read, staging copy, clean-up and append in the append's
// transactions), beside a bare insert of the same rows into the form table with one prepared
// statement in one transaction on the same kind of file. Prints the times and their ratios.
#include "common/DBObj.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormAppend.h"
#include "platform/workbook/WorkbookWriter.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace vexa::bench;
using vexa::forms::FormAppend;
using vexa::forms::ImportContext;

constexpr int kRows = 50'000;
QString g_base; // the database every round starts from
QString g_workbook;
QString g_round; // the file a round works on

const vexa::forms::FormDescriptor& misc()
{
    return *vexa::forms::findForm(QStringLiteral("1099MISC"));
}

int column(const char* name)
{
    const auto& columns = misc().appendGroup.columns;
    for (size_t i = 0; i < columns.size(); ++i)
        if (qstrcmp(columns[i].name, name) == 0)
            return int(i) + 1;
    std::fprintf(stderr, "no column %s\n", name);
    std::exit(1);
}

// The texts of one form row as the sheet holds them; amounts are numbers shown with the money format.
struct SampleRow {
    QString first, last, tin, address, city, state, zip, phone, account;
    double rents, compensation;
};

SampleRow sampleRow(int r)
{
    return { QStringLiteral("First%1").arg(r), QStringLiteral("Last%1").arg(r),
        QStringLiteral("%1-%2-%3").arg(200 + r / 9000).arg(10 + (r / 100) % 90).arg(1000 + r % 9000),
        QStringLiteral("%1 Sample Road").arg(r), QStringLiteral("Springfield"), QStringLiteral("IL"),
        QStringLiteral("62704"), QStringLiteral("217555%1").arg(1000 + r % 9000),
        QStringLiteral("AC-%1").arg(r), r * 1.25, 600 + r % 5000 };
}

void writeWorkbook(const QString& path)
{
    vexa::wb::WorkbookWriter w(path);
    const int sheet = w.addSheet(misc().stagingSheet);
    const int money = w.addFormat({ QStringLiteral("#,##0.00") });
    int c = 1;
    for (const auto& col : misc().appendGroup.columns)
        w.writeText(sheet, 1, c++, QString::fromUtf8(col.heading));
    for (int r = 0; r < kRows; ++r) {
        const SampleRow s = sampleRow(r);
        const int row = r + 2;
        w.writeText(sheet, row, column("FIRSTNAME"), s.first);
        w.writeText(sheet, row, column("LASTNAME"), s.last);
        w.writeText(sheet, row, column("TIN"), s.tin);
        w.writeText(sheet, row, column("ADDR_LN1"), s.address);
        w.writeText(sheet, row, column("CITY"), s.city);
        w.writeText(sheet, row, column("STATE"), s.state);
        w.writeText(sheet, row, column("ZIP"), s.zip);
        w.writeText(sheet, row, column("PHONE"), s.phone);
        w.writeText(sheet, row, column("ACCOUNT_NO"), s.account);
        w.writeNumber(sheet, row, column("BOX1"), s.rents, money);
        w.writeNumber(sheet, row, column("BOX7"), s.compensation, money);
    }
    w.save();
}

void buildFile(const QString& path)
{
    sqlite3* db = openFile(path);
    exec(db, "BEGIN");
    exec(db, shippedSchema().constData());
    exec(db,
        "INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, OfficeCode) VALUES (1, '04-5550117', 'Payer', "
        "'0001')");
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// A fresh copy of the base file for one round, made while the clock is stopped.
void freshRound(benchmark::State& state)
{
    state.PauseTiming();
    QFile::remove(g_round);
    QFile::copy(g_base, g_round);
    state.ResumeTiming();
}

void BM_ReadWorkbook(benchmark::State& state)
{
    const FormAppend append(misc());
    for (auto _ : state) {
        ImportContext ctx;
        ctx.companyId = 1;
        ctx.path = g_workbook;
        ctx.rowCount = kRows;
        vexa::forms::StagedGrid grid;
        if (!append.read(ctx, grid).done() || grid.size() != size_t(kRows))
            state.SkipWithError("read failed");
    }
}

void BM_ImportWorkbook(benchmark::State& state)
{
    const FormAppend append(misc());
    for (auto _ : state) {
        freshRound(state);
        dbObj().DatabaseName(g_round);
        dbObj().OpenDB();
        morvconst::EnsureEINValidation();
        ImportContext ctx;
        ctx.companyId = 1;
        ctx.payer.tin = QStringLiteral("04-5550117");
        ctx.payer.name = QStringLiteral("Payer");
        ctx.path = g_workbook;
        ctx.rowCount = kRows;
        if (!append.stageWorkbook(ctx).done() || !append.append(ctx).done() || ctx.counts.appended != kRows)
            state.SkipWithError("import failed");
        dbObj().CloseDB();
    }
}

void BM_BareInsert(benchmark::State& state)
{
    std::vector<SampleRow> rows;
    rows.reserve(kRows);
    for (int r = 0; r < kRows; ++r)
        rows.push_back(sampleRow(r));
    for (auto _ : state) {
        freshRound(state);
        sqlite3* db = openFile(g_round);
        exec(db, "BEGIN");
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
            "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME, R_SSN, R_FNAME, "
            "R_LNAME, "
            "R_ADDR, R_CSZ, ACCT_NO, RENTS, NONEE_COM, FINISHED) VALUES (1, ?, '1', '04-5550117', 'Payer', "
            "?, ?, ?, ?, "
            "?, ?, ?, ?, -1)",
            -1, &stmt, nullptr);
        int persId = 0;
        for (const SampleRow& s : rows) {
            const QByteArray texts[]
                = { s.tin.toUtf8(), s.first.toUtf8(), s.last.toUtf8(), s.address.toUtf8(),
                      (s.city + QStringLiteral(", ") + s.state + u' ' + s.zip).toUtf8(), s.account.toUtf8(),
                      QByteArray::number(s.rents, 'f', 2), QByteArray::number(s.compensation, 'f', 2) };
            sqlite3_bind_int(stmt, 1, ++persId);
            for (int i = 0; i < int(std::size(texts)); ++i)
                sqlite3_bind_text(stmt, i + 2, texts[i].constData(), int(texts[i].size()), SQLITE_TRANSIENT);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        exec(db, "COMMIT");
        sqlite3_close(db);
    }
}

// Every row the import writes, bare: the staged row, the recipient, the form and its account number.
void BM_BareWrites(benchmark::State& state)
{
    std::vector<SampleRow> rows;
    rows.reserve(kRows);
    for (int r = 0; r < kRows; ++r)
        rows.push_back(sampleRow(r));
    const char* sql[] = {
        "INSERT INTO y131099MISC (FIRSTNAME, LASTNAME, TIN, ADDR_LN1, CITY, STATE, ZIP, PHONE, ACCOUNT_NO, "
        "BOX1, BOX7, "
        "COMPFEDID) VALUES (?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, 1)",
        "INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP, "
        "PHONE, "
        "CONTROLID, [1099MISC]) VALUES (1, ?1, '04-5550117', ?4, ?2, ?3, ?5, ?6, ?7, ?8, ?9, ?10, -1)",
        "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME, R_SSN, R_FNAME, R_LNAME, "
        "R_ADDR, "
        "R_CSZ, ACCT_NO, RENTS, NONEE_COM, FINISHED) VALUES (1, ?1, '1', '04-5550117', 'Payer', ?4, ?2, ?3, "
        "?5, "
        "?6 || ', ' || ?7 || ' ' || ?8, ?10, ?11, ?12, -1)",
        "INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (1, ?1, '1', "
        "'1099MISC', ?10)",
    };
    for (auto _ : state) {
        freshRound(state);
        sqlite3* db = openFile(g_round);
        exec(db, "BEGIN");
        std::vector<sqlite3_stmt*> statements;
        for (const char* text : sql) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, text, -1, &stmt, nullptr);
            statements.push_back(stmt);
        }
        int persId = 0;
        for (const SampleRow& s : rows) {
            ++persId;
            const QByteArray texts[]
                = { s.first.toUtf8(), s.last.toUtf8(), s.tin.toUtf8(), s.address.toUtf8(), s.city.toUtf8(),
                      s.state.toUtf8(), s.zip.toUtf8(), s.phone.toUtf8(), s.account.toUtf8(),
                      QByteArray::number(s.rents, 'f', 2), QByteArray::number(s.compensation, 'f', 2) };
            for (sqlite3_stmt* stmt : statements) {
                sqlite3_bind_int(stmt, 1, persId);
                for (int i = 0; i < int(std::size(texts)); ++i)
                    sqlite3_bind_text(
                        stmt, i + 2, texts[i].constData(), int(texts[i].size()), SQLITE_TRANSIENT);
                sqlite3_step(stmt);
                sqlite3_reset(stmt);
            }
        }
        for (sqlite3_stmt* stmt : statements)
            sqlite3_finalize(stmt);
        exec(db, "COMMIT");
        sqlite3_close(db);
    }
}

BENCHMARK(BM_ReadWorkbook)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportWorkbook)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareWrites)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_base = QDir(dir.path()).filePath(QStringLiteral("base.mdb"));
    g_round = QDir(dir.path()).filePath(QStringLiteral("w2013.mdb"));
    g_workbook = QDir(dir.path()).filePath(QStringLiteral("1099MISC.xlsx"));
    buildFile(g_base);
    writeWorkbook(g_workbook);

    const QMap<QString, double> times = runBenchmarks(argc, argv);

    printRatio(times, "import of a 50,000-row workbook for one payer", "BM_ImportWorkbook", "BM_BareInsert");
    printRatio(times, "of which the workbook read", "BM_ReadWorkbook", "BM_BareInsert");
    printRatio(times, "the import beside every row it writes, bare", "BM_ImportWorkbook", "BM_BareWrites");
    return 0;
}
