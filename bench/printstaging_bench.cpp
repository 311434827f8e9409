// deps: vexa_printing_core
// A print run's staging of 10,000 chosen 1099-MISC forms of one payer (the print table emptied, every
// form copied with its truncated TIN and SLOT, the sorted view made and read) against the bare
// INSERT ... SELECT of the same rows and the bare read of the table in the same order.
// Prints both times and their ratio.
#include "common/DBObj.h"
#include "forms/core/FormRegistry.h"
#include "printing/modPrintStaging.h"

#include "BenchSupport.h"

namespace {

using namespace vexa::bench;

const int kChosen = sized(10000, 12);
const int kOtherForms = sized(40000, 20);
QString g_path;
// The forms each side staged, by their keys, for the check.
QString g_layerStaged, g_bareStaged;

QString stagedForms(sqlite3* db)
{
    return scalar(db,
        QStringLiteral(
            "SELECT count(*) || ':' || group_concat(k, ';') FROM (SELECT COMPFEDID || ',' || PERSID || "
            "',' || ID_CLIENT AS k FROM Print99MISC ORDER BY k)"));
}

// The shipped schema, the chosen payer's 10,000 finished forms and 40,000 forms of other payers.
void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    for (int i = 0; i < kChosen + kOtherForms; ++i)
        exec(db,
            QStringLiteral(
                "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, P_NAME, R_FNAME, "
                "R_LNAME, R_SSN, ACCT_NO, NONEE_COM, STATETX1, P_STATE1) VALUES (%1, %2, '%3', -1, "
                "'Payer', 'Ann', 'O\"Hara %2', '100-00-%4', 'A-%2', '%2.00', '', 'SC')")
                .arg(i < kChosen ? 1 : 2 + i % 50)
                .arg(i % 500 + 1)
                .arg(i / 500 + 1)
                .arg(i % 10000, 4, 10, QLatin1Char('0')));
    finishBuilding(db);
}

const vexa::forms::FormDescriptor& misc()
{
    return *vexa::forms::findForm(QStringLiteral("1099MISC"));
}

void BM_StagePrint_Staging(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    QList<modPrintStaging::PrintKey> keys;
    for (int i = 0; i < kChosen; ++i)
        keys.append({ QString::number(i % 500 + 1), QString::number(i / 500 + 1) });
    const QString clause = modPrintStaging::BuildPrintSortClause(misc(), QStringLiteral("Last Name"));
    for (auto _ : state) {
        if (modPrintStaging::StageChosen(misc(), QStringLiteral("1"), keys, false)
                != modPrintStaging::Status::Done
            || modPrintStaging::CreateSortedPrintQuery(misc(), clause) != modPrintStaging::Status::Done
            || modPrintStaging::RecordCount(misc()) != kChosen) {
            state.SkipWithError("the staging failed");
            break;
        }
        dbObj().GetDBHandle()->OpenRecordset(QStringLiteral("SELECT * FROM TempPrint99MISC"));
    }
    g_layerStaged = stagedForms(dbObj().GetDBHandle()->handle());
    dbObj().CloseDB();
}

void BM_StagePrint_BareInsertSelect(benchmark::State& state)
{
    sqlite3* db = openBuilt(g_path);
    // Every column the two tables share, as the staging copies them.
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
        "SELECT group_concat('[' || p.name || ']', ', ') FROM pragma_table_info('Print99MISC') p "
        "JOIN pragma_table_info('1099MISC') f ON f.name = p.name COLLATE NOCASE",
        -1, &stmt, nullptr);
    sqlite3_step(stmt);
    const QString columns = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    const QByteArray copy
        = QStringLiteral("INSERT INTO Print99MISC (%1, R_FULLNAME, SLOT) SELECT %1, R_SSN, rowid "
                         "FROM [1099MISC] WHERE COMPFEDID = 1 AND FINISHED <> 0")
              .arg(columns)
              .toUtf8();
    for (auto _ : state) {
        exec(db, "BEGIN");
        exec(db, "DELETE FROM Print99MISC");
        exec(db, copy.constData());
        exec(db, "COMMIT");
        bindAndStep(db, QStringLiteral("SELECT * FROM Print99MISC ORDER BY R_LNAME, R_FNAME, ID_CLIENT"), {});
    }
    g_bareStaged = stagedForms(db);
    sqlite3_close(db);
}

BENCHMARK(BM_StagePrint_Staging)->Unit(benchmark::kMillisecond)->Iterations(iterations(5));
BENCHMARK(BM_StagePrint_BareInsertSelect)->Unit(benchmark::kMillisecond)->Iterations(iterations(5));

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runOnBuiltFile(argc, argv, g_path, buildFile);
    printRatio(times, "staging 10,000 chosen 1099-MISC forms and reading the sorted view",
        "BM_StagePrint_Staging", "BM_StagePrint_BareInsertSelect");
    expectSame(g_layerStaged.startsWith(QString::number(kChosen) + u':') && g_layerStaged == g_bareStaged,
        "the forms staged");
    return exitStatus();
}
