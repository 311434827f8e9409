// deps: vexa_import_core
// Importing a 50,000-row recipient list for one payer (read, checks, error list and the recipients in
// one transaction), beside a bare insert of the same rows into PERSON with one prepared statement in
// one transaction on the same kind of file. Prints the times and their ratio.
#include "common/DBObj.h"
#include "common/morvconst.h"
#include "import/ImportSheets.h"
#include "import/RecipientListImport.h"
#include "platform/workbook/WorkbookWriter.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace vexa::bench;

constexpr int kRows = 50'000;
QString g_base; // the database every round starts from
QString g_workbook;
QString g_round; // the file a round works on

// Cells A to O of one recipient; every TIN a different valid SSN.
QStringList sampleRow(int r)
{
    return { QStringLiteral("%1-%2-%3").arg(200 + r / 9000).arg(10 + (r / 100) % 90).arg(1000 + r % 9000),
        QStringLiteral("First%1").arg(r), QStringLiteral("Q"), QStringLiteral("Last%1").arg(r), {}, {},
        QStringLiteral("%1 Sample Road").arg(r), {}, QStringLiteral("Springfield"), QStringLiteral("IL"),
        QStringLiteral("62704"), {}, {}, {}, QStringLiteral("217-555-%1").arg(1000 + r % 9000) };
}

void writeWorkbook(const QString& path)
{
    const auto& layout = vexa::imports::payeeListLayout();
    vexa::wb::WorkbookWriter w(path);
    const int sheet = w.addSheet(QString::fromUtf8(layout.sheet));
    int c = 1;
    for (const auto& col : layout.columns)
        w.writeText(sheet, 1, c++, QString::fromUtf8(col.heading));
    for (int r = 0; r < kRows; ++r) {
        const QStringList cells = sampleRow(r);
        for (int i = 0; i < cells.size(); ++i)
            if (!cells[i].isEmpty())
                w.writeText(sheet, r + 2, i + 1, cells[i]);
    }
    w.save();
}

void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    insertPayers(db, 1);
    finishBuilding(db);
}

void freshRound(benchmark::State& state)
{
    state.PauseTiming();
    QFile::remove(g_round);
    QFile::copy(g_base, g_round);
    state.ResumeTiming();
}

void BM_ImportList(benchmark::State& state)
{
    for (auto _ : state) {
        freshRound(state);
        dbObj().DatabaseName(g_round);
        dbObj().OpenDB();
        morvconst::EnsureEINValidation();
        vexa::forms::ImportContext ctx;
        ctx.companyId = 1;
        ctx.payer.tin = QStringLiteral("47-1000001");
        ctx.path = g_workbook;
        ctx.rowCount = kRows;
        ctx.mode = vexa::forms::ImportMode::Overwrite;
        if (!vexa::import::importRecipientList(ctx).done() || ctx.counts.appended != kRows)
            state.SkipWithError("import failed");
        dbObj().CloseDB();
    }
}

void BM_BareInsert(benchmark::State& state)
{
    std::vector<QStringList> rows;
    rows.reserve(kRows);
    for (int r = 0; r < kRows; ++r)
        rows.push_back(sampleRow(r));
    for (auto _ : state) {
        freshRound(state);
        sqlite3* db = openBuilt(g_round);
        exec(db, "BEGIN");
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
            "INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, CHKSSN, FNAME, MNAME, LNAME, ADDRESS1, "
            "CITY, "
            "STATE, ZIP, PHONE, NAMELIST) VALUES (1, ?, '47-1000001', ?, -1, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            -1, &stmt, nullptr);
        int persId = 0;
        for (const QStringList& s : rows) {
            sqlite3_bind_int(stmt, 1, ++persId);
            const QByteArray texts[] = { s[0].toUtf8(), s[1].toUtf8(), s[2].toUtf8(), s[3].toUtf8(),
                s[6].toUtf8(), s[8].toUtf8(), s[9].toUtf8(), s[10].toUtf8(), s[14].toUtf8(),
                (s[0] + QStringLiteral("   ") + s[3] + QStringLiteral(", ") + s[1] + u' ' + s[2]).toUtf8() };
            for (int i = 0; i < int(std::size(texts)); ++i)
                bindText(stmt, i + 2, texts[i]);
            stepAndReset(stmt);
        }
        sqlite3_finalize(stmt);
        exec(db, "COMMIT");
        sqlite3_close(db);
    }
}

BENCHMARK(BM_ImportList)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_base = QDir(dir.path()).filePath(QStringLiteral("base.mdb"));
    g_round = QDir(dir.path()).filePath(QStringLiteral("w2013.mdb"));
    g_workbook = QDir(dir.path()).filePath(QStringLiteral("PayeeList.xlsx"));
    buildFile(g_base);
    writeWorkbook(g_workbook);

    const QMap<QString, double> times = runBenchmarks(argc, argv);
    printRatio(
        times, "import of a 50,000-row recipient list for one payer", "BM_ImportList", "BM_BareInsert");
    return 0;
}
