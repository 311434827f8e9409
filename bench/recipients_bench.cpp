// deps: vexa_recipients_core
// The recipient window's two bulk operations, each beside the bare SQLite work it implies on the same
// file in the same run:
//  - the look-up list of a payer with 20,000 recipients (the module's fill against the bare SELECT);
//  - the deletion of one recipient from form tables holding 100,000 forms of 200 payers (the
//    module's one-transaction deletion against the bare DELETEs). The recipient's rows are put back
//    between rounds with the clock stopped. The module also brings the payer's transmittals of his
//    forms up to date; the file's forms are none of them finished, so that both sides leave the
//    transmittal tables alike (empty), which the check compares too.
// Prints both times of each and their ratio. The check's growth guard counts the SQLite steps of both of
// the module's operations at the check's recipients and forms and at eight times them, among as many
// payers (a cost in C++ is not counted: it stays with the timed ratios).
#include "common/DBObj.h"
#include "forms/core/FormRegistry.h"
#include "recipients/modEmployee.h"

#include "BenchSupport.h"
#include "FormTables.h"
#include "ProgramSteps.h"

namespace {

using namespace vexa::bench;

const Size kRecipients = sized(20000, 30);
const Size kForms = sized(100000, 200);
const int kPayers = fixedSize(200, 4);
constexpr int kDeletedPayer = 2;
constexpr int kDeletedRecipient = 7;
QString g_path;
// What each side made or left: the look-up list's lines, and the rows after a deletion.
SideResult<QStringList> g_layerLines, g_bareLines;
SideResult<QString> g_layerAfterDelete, g_bareAfterDelete;

SideResult<QString> afterDelete(sqlite3* db)
{
    return inCheck([db] {
        QStringList tables = recipientFormTables();
        tables << QStringLiteral("ControlID") << QStringLiteral("PERSON") << QStringLiteral("W3")
               << QStringLiteral("W3C") << QStringLiteral("1096");
        return tablesText(db, tables);
    });
}

void run(sqlite3* db, const QString& sql)
{
    exec(db, sql);
}

// The same through the program's connection.
void run(DBObj& db, const QString& sql)
{
    if (db.Exec(sql) != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(sql));
        std::exit(1);
    }
}

// Puts back the deleted recipient: his row, one form in every form table and one account number.
template <class Connection> void restoreRecipient(Connection db)
{
    run(db,
        QStringLiteral("INSERT INTO PERSON (COMPANYID, PERSID, SSN, NAMELIST) VALUES (%1, %2, "
                       "'830-00-0007', 'x')")
            .arg(kDeletedPayer)
            .arg(kDeletedRecipient));
    for (const QString& table : recipientFormTables())
        run(db,
            QStringLiteral("INSERT INTO [%1] (COMPFEDID, PERSID, ID_CLIENT) VALUES (%2, %3, '1')")
                .arg(table)
                .arg(kDeletedPayer)
                .arg(kDeletedRecipient));
    run(db,
        QStringLiteral("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) "
                       "VALUES (%1, %2, '1', 'W2', 'A-7')")
            .arg(kDeletedPayer)
            .arg(kDeletedRecipient));
}

void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    insertPayers(db, kPayers, ", OfficeCode", ", '0001'");
    for (int i = 1; i <= kRecipients; ++i)
        run(db,
            QStringLiteral("INSERT INTO PERSON (COMPANYID, PERSID, SSN, LNAME, NAMELIST, CONTROLID) VALUES "
                           "(1, %1, '8%2', 'Name %1', '8%2   Name %1, A', 'A-%1')")
                .arg(i)
                .arg(QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')).insert(2, u'-').insert(5, u'-')));
    const QStringList tables = recipientFormTables();
    spreadForms(db, tables, kForms, kPayers, [](int i) { return i / kPayers + 1; });
    run(db,
        QStringLiteral("DELETE FROM PERSON WHERE COMPANYID = %1 AND PERSID = %2")
            .arg(kDeletedPayer)
            .arg(kDeletedRecipient));
    for (const QString& table : tables)
        run(db,
            QStringLiteral("DELETE FROM [%1] WHERE COMPFEDID = %2 AND PERSID = %3")
                .arg(table)
                .arg(kDeletedPayer)
                .arg(kDeletedRecipient));
    restoreRecipient(db);
    finishBuilding(db);
}

void BM_LookupList_Module(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    for (auto _ : state) {
        const auto entries = modEmployee::FillLookupList(1, modEmployee::SortBy::SSN);
        if (entries.size() != kRecipients)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(entries);
        QStringList& lines = g_layerLines.emplace();
        for (const auto& e : entries)
            lines << e.text + u'|' + QString::number(e.persId);
    }
    dbObj().CloseDB();
}

// The same rows read bare, each made the list's line: two blanks and the list name with its stored
// double quotes back to apostrophes; the key goes beside the line, not into it.
void BM_LookupList_BareSelect(benchmark::State& state)
{
    sqlite3* db = openBuilt(g_path);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(
            db, "SELECT NameList, PersID FROM PERSON WHERE COMPANYID = ? ORDER BY SSN", -1, &stmt, nullptr);
        sqlite3_bind_int(stmt, 1, 1);
        int rows = 0;
        QStringList lines;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const int persId = sqlite3_column_int(stmt, 1);
            const QString text = QStringLiteral("  ")
                + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))
                      .replace(u'"', u'\'');
            lines << text + u'|' + QString::number(persId);
            ++rows;
        }
        g_bareLines = lines;
        sqlite3_finalize(stmt);
        if (rows != kRecipients)
            state.SkipWithError("wrong count");
    }
    sqlite3_close(db);
}

void BM_DeleteRecipient_Module(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    for (auto _ : state) {
        if (!modEmployee::DeleteRecipient(kDeletedPayer, kDeletedRecipient))
            state.SkipWithError("not deleted");
        state.PauseTiming();
        g_layerAfterDelete = afterDelete(dbObj().GetDBHandle()->handle());
        restoreRecipient<DBObj&>(dbObj());
        state.ResumeTiming();
    }
    dbObj().CloseDB();
}

void BM_DeleteRecipient_BareDeletes(benchmark::State& state)
{
    sqlite3* db = openBuilt(g_path);
    QStringList statements;
    for (const QString& table : recipientFormTables())
        statements << QStringLiteral("DELETE FROM [%1] WHERE PERSID = ? AND COMPFEDID = ?").arg(table);
    statements << QStringLiteral("DELETE FROM ControlID WHERE PersID = ? AND CompanyID = ?")
               << QStringLiteral("DELETE FROM Person WHERE PersID = ? AND COMPANYID = ?");
    for (auto _ : state) {
        exec(db, "BEGIN");
        for (const QString& sql : statements)
            bindAndStep(db, sql, { kDeletedRecipient, kDeletedPayer });
        exec(db, "COMMIT");
        state.PauseTiming();
        g_bareAfterDelete = afterDelete(db);
        restoreRecipient(db);
        state.ResumeTiming();
    }
    sqlite3_close(db);
}

QString builtIn(const QDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
    buildFile(path);
    return path;
}
const bool guardedList
    = guardGrowth("the look-up list of one payer's recipients", kRecipients, [](const QDir& dir) {
          return programSteps(builtIn(dir), "the look-up list the growth guard weighs",
              [] { return modEmployee::FillLookupList(1, modEmployee::SortBy::SSN).size() == kRecipients; });
      });
const bool guardedDelete = guardGrowth(
    "the deletion of one recipient", kForms / kPayers,
    [](const QDir& dir) {
        return programSteps(builtIn(dir), "the deletion the growth guard weighs",
            [] { return modEmployee::DeleteRecipient(kDeletedPayer, kDeletedRecipient); });
    },
    Work::OfOneRecord);

BENCHMARK(BM_LookupList_Module)->Unit(benchmark::kMillisecond)->Iterations(iterations(10));
BENCHMARK(BM_LookupList_BareSelect)->Unit(benchmark::kMillisecond)->Iterations(iterations(10));
BENCHMARK(BM_DeleteRecipient_Module)->Unit(benchmark::kMillisecond)->Iterations(iterations(20));
BENCHMARK(BM_DeleteRecipient_BareDeletes)->Unit(benchmark::kMillisecond)->Iterations(iterations(20));

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runOnBuiltFile(argc, argv, g_path, buildFile);
    printRatio(
        times, "look-up list of 20,000 recipients", "BM_LookupList_Module", "BM_LookupList_BareSelect");
    printRatio(times, "delete one recipient among 100,000 forms of 200 payers", "BM_DeleteRecipient_Module",
        "BM_DeleteRecipient_BareDeletes");
    sameWork(g_layerLines, g_bareLines, "the look-up list's lines",
        [](const QStringList& lines) { return !lines.isEmpty(); });
    sameWork(g_layerAfterDelete, g_bareAfterDelete, "the rows a recipient's deletion leaves",
        [](const QString& rows) { return !rows.isEmpty(); });
    return exitStatus();
}
