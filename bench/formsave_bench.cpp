// deps: vexa_forms_records
// One 1099-MISC save (a changed amount, the payer's and recipient's lines as stored) for a payer with
// 1,000 forms and for one with 50,000, through the record module, against the bare statements a save
// writes (the form row, the payer's and the recipient's rows) on the same file. The payer's lines are
// copied into each of its forms; a save that leaves them as they were must cost the same at either
// size. Prints the times and the ratio of the two sizes. The check's growth guard counts the SQLite steps
// of a save on the larger payer at the check's forms and at eight times them (a cost in C++ is not
// counted: it stays with the timed figures).
#include "common/DBObj.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"

#include "BenchSupport.h"
#include "ProgramSteps.h"

namespace {

using namespace vexa::bench;
using namespace vexa::forms;

// Payer 1 has the small count of forms, payer 2 the large one.
const Size kSmall = sized(1000, 10);
const Size kLarge = sized(50000, 30);
QString g_path;
// By payer: the rows each side left (a check's only round) in the tables the save writes.
// Only a check keeps the rows (a measuring run saves too often to compare each round).
QMap<int, SideResult<QString>> g_layerRows, g_bareRows;

SideResult<QString> savedRows(sqlite3* db, int payer)
{
    return inCheck([db, payer] {
        QString rows;
        for (const char* table :
            { "[1099MISC] WHERE COMPFEDID", "COMPANY WHERE COMPANYID", "PERSON WHERE COMPANYID" })
            rows += rowsText(db,
                QStringLiteral("SELECT * FROM %1 = %2 ORDER BY rowid").arg(QLatin1String(table)).arg(payer));
        return rows;
    });
}

int formsOf(int payer)
{
    return payer == 1 ? kSmall : kLarge;
}

QString tinOf(int recipient)
{
    return QStringLiteral("%1-%2-%3")
        .arg(100 + recipient / 10000)
        .arg(10 + recipient / 100 % 90)
        .arg(recipient % 10000, 4, 10, QLatin1Char('0'));
}

void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    for (int payer = 1; payer <= 2; ++payer) {
        exec(db,
            QStringLiteral(
                "INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Name2, Address1, Address2) "
                "VALUES (%1, '47-100000%1', 'Payer %1', 'Trading as P%1', '%1 Main St', 'Suite 2')")
                .arg(payer));
        sqlite3_stmt* person = nullptr;
        sqlite3_prepare_v2(db,
            "INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, FNAME, LNAME, [1099MISC]) "
            "VALUES (?, ?, ?, -1, 'First', ?, -1)",
            -1, &person, nullptr);
        sqlite3_stmt* form = nullptr;
        sqlite3_prepare_v2(db,
            "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME, P_NAME2, P_ADDRLN1, "
            "P_ADDRLN2, P_CSZ, R_SSN, R_FNAME, R_LNAME, R_ADDR, R_CSZ, RENTS, FINISHED, VOID, CORRECTED) "
            "VALUES (?, ?, '1', ?, ?, ?, ?, 'Suite 2', 'Greenville, SC 29601', ?, 'First', ?, '2 Elm St', "
            "'Greenville, SC 29601', '100.00', -1, '', '')",
            -1, &form, nullptr);
        for (int r = 1; r <= formsOf(payer); ++r) {
            const QByteArray tin = tinOf(r).toUtf8();
            const QByteArray last = QStringLiteral("Last%1").arg(r).toUtf8();
            sqlite3_bind_int(person, 1, payer);
            sqlite3_bind_int(person, 2, r);
            bindText(person, 3, tin);
            bindText(person, 4, last);
            stepAndReset(person);
            sqlite3_bind_int(form, 1, payer);
            sqlite3_bind_int(form, 2, r);
            bindText(form, 3, QStringLiteral("47-100000%1").arg(payer).toUtf8());
            bindText(form, 4, QStringLiteral("Payer %1").arg(payer).toUtf8());
            bindText(form, 5, QStringLiteral("Trading as P%1").arg(payer).toUtf8());
            bindText(form, 6, QStringLiteral("%1 Main St").arg(payer).toUtf8());
            bindText(form, 7, tin);
            bindText(form, 8, last);
            stepAndReset(form);
        }
        sqlite3_finalize(person);
        sqlite3_finalize(form);
    }
    finishBuilding(db);
}

const FormDescriptor& misc()
{
    return *findForm(QStringLiteral("1099MISC"));
}

// The recipient in the middle of the payer's forms, whose form the screen shows.
FormKey shownKey(int payer)
{
    return { payer, formsOf(payer) / 2, QStringLiteral("1") };
}

void BM_Save_RecordModule(benchmark::State& state)
{
    const int payer = int(state.range(0));
    freshFile(g_path);
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    FormRecords::SaveRequest request;
    request.values = FormRecords::load(misc(), shownKey(payer)).values;
    request.loadedTin = request.values.value(QStringLiteral("R_SSN"));
    int round = 0;
    for (auto _ : state) {
        request.values.set(QStringLiteral("RENTS"), QStringLiteral("%1.00").arg(100 + ++round));
        if (FormRecords::save(misc(), request).outcome != FormRecords::SaveOutcome::Saved)
            state.SkipWithError("save failed");
    }
    state.counters["forms"] = formsOf(payer);
    g_layerRows[payer] = savedRows(dbObj().GetDBHandle()->handle(), payer);
    dbObj().CloseDB();
}

// What the save writes, by the simplest means: the form row, the payer's row and the recipient's row
// (with his list name, his street as its two lines and the city line split), each by its key, in one
// transaction.
void BM_Save_BareStatements(benchmark::State& state)
{
    const int payer = int(state.range(0));
    const FormKey key = shownKey(payer);
    const QString tin = tinOf(key.persId);
    freshFile(g_path);
    sqlite3* db = openBuilt(g_path);
    int round = 0;
    for (auto _ : state) {
        exec(db, "BEGIN");
        bindAndStep(db,
            QStringLiteral(
                "UPDATE [1099MISC] SET RENTS = ? WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"),
            { QStringLiteral("%1.00").arg(100 + ++round), key.companyId, key.persId, key.clientId });
        bindAndStep(db, QStringLiteral("UPDATE COMPANY SET Name = ? WHERE COMPANYID = ?"),
            { QStringLiteral("Payer %1").arg(payer), payer });
        const QString last = QStringLiteral("Last%1").arg(key.persId);
        bindAndStep(db,
            QStringLiteral(
                "UPDATE PERSON SET COMP_ID = ?, LNAME = ?, NAMELIST = ?, ADDRESS1 = ?, ADDRESS2 = '', "
                "CITY = ?, STATE = ?, ZIP = ? WHERE COMPANYID = ? AND PERSID = ?"),
            { QStringLiteral("47-100000%1").arg(payer), last,
                tin + QStringLiteral("   ") + last + QStringLiteral(", First"), QStringLiteral("2 Elm St"),
                QStringLiteral("Greenville"), QStringLiteral("SC"), QStringLiteral("29601"), key.companyId,
                key.persId });
        exec(db, "COMMIT");
    }
    g_bareRows[payer] = savedRows(db, payer);
    sqlite3_close(db);
}

const bool guarded = guardGrowth(
    "a save of one form of the larger payer", kLarge,
    [](const QDir& dir) {
        const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
        buildFile(path);
        FormRecords::SaveRequest request;
        return programSteps(
            path, "the save the growth guard weighs",
            [&] {
                request.values = FormRecords::load(misc(), shownKey(2)).values;
                request.loadedTin = request.values.value(QStringLiteral("R_SSN"));
                request.values.set(QStringLiteral("RENTS"), QStringLiteral("101.00"));
            },
            [&] { return FormRecords::save(misc(), request).outcome == FormRecords::SaveOutcome::Saved; });
    },
    Work::OfOneRecord);

BENCHMARK(BM_Save_RecordModule)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(iterations(50));
BENCHMARK(BM_Save_BareStatements)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(iterations(50));

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runOnBuiltFile(argc, argv, g_path, buildFile);
    printRatio(times, "a save at 1,000 forms", "BM_Save_RecordModule/1", "BM_Save_BareStatements/1");
    printRatio(times, "a save at 50,000 forms", "BM_Save_RecordModule/2", "BM_Save_BareStatements/2");
    printRatio(times, "a save at 50,000 forms against one at 1,000", "BM_Save_RecordModule/2",
        "BM_Save_RecordModule/1", "");
    for (int payer : { 1, 2 })
        sameWork(g_layerRows.value(payer), g_bareRows.value(payer), "the rows a save leaves",
            [](const QString& rows) { return !rows.isEmpty(); });
    return exitStatus();
}
