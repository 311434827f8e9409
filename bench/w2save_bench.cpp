// deps: vexa_forms_w2
// Saving one W-2 of a payer that has 5,000 W-2s, in a file of 100,000 forms of 200 payers: the
// statement's save (its checks, the state numbers, the family's save with its propagation, the
// switch and both W-3 rows with their state line) against the bare statements such a save implies (the
// row, the payer's and employee's rows, the employee's copies in the W-2 table and each W-3's sums,
// states, state number and state sums).
// Prints both times and their ratio. The check's growth guard counts the save's SQLite steps at the
// check's forms and at eight times them, the payer's W-2s and the employee's among them eight times as
// many (a cost in C++ is not counted: it stays with the timed ratio).
#include "common/DBObj.h"
#include "forms/core/FormRegistry.h"
#include "forms/w2/modW2.h"
#include "platform/db/SqlFunctions.h"
#include "transmittals/Totals.h"
#include "transmittals/modW3.h"

#include "BenchSupport.h"
#include "ProgramSteps.h"

#include <QDir>

namespace {

using namespace vexa::bench;
using namespace vexa::forms;

const Size kForms = sized(100000, 300);
const int kPayers = fixedSize(200, 4);
const int kEmployees = fixedSize(50, 5);
const Size kPayersW2s = sized(5000, 40);
QString g_path;
// The employee's W-2 and recipient rows each side left, for the check.
// Only a check keeps the rows (a measuring run saves too often to compare each round).
SideResult<QString> g_layerRows, g_bareRows;

SideResult<QString> savedRows(sqlite3* db)
{
    return inCheck([db] {
        return rowsText(db, QStringLiteral("SELECT * FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"))
            + rowsText(db, QStringLiteral("SELECT * FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"));
    });
}

void run(sqlite3* db, const QString& sql)
{
    exec(db, sql.toUtf8().constData());
}

void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    for (int p = 1; p <= kPayers; ++p) {
        run(db,
            QStringLiteral("INSERT INTO COMPANY (COMPANYID, Comp_ID, Name) VALUES (%1, '47-%2', 'Payer %1')")
                .arg(p)
                .arg(1000000 + p));
        for (int r = 1; r <= kEmployees; ++r)
            run(db,
                QStringLiteral("INSERT INTO PERSON (COMPANYID, PERSID, SSN) VALUES (%1, %2, '231-54-%3')")
                    .arg(p)
                    .arg(r)
                    .arg(r, 4, 10, QLatin1Char('0')));
    }
    QStringList tables;
    for (const FormDescriptor& form : allForms())
        if (!form.transmittal)
            tables << form.table;
    for (int i = 0; i < kForms - kPayersW2s; ++i)
        run(db,
            QStringLiteral("INSERT INTO [%1] (COMPFEDID, PERSID, ID_CLIENT) VALUES (%2, %3, '1')")
                .arg(tables[i % tables.size()])
                .arg(i % (kPayers - 1) + 2)
                .arg(i / kPayers % kEmployees + 1));
    for (int i = 0; i < kPayersW2s; ++i)
        run(db,
            QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, E_NAME, EE_SSN, YEAR, "
                           "WAGES, SS_WAGES, MED_WAGES) VALUES (1, %1, '%2', '47-1000001', 'Payer 1', "
                           "'231-54-%3', 'X', '%4.00', '%4.00', '%4.00')")
                .arg(i % kEmployees + 1)
                .arg(i / kEmployees + 1)
                .arg(i % kEmployees + 1, 4, 10, QLatin1Char('0'))
                .arg(1000 + i));
    finishBuilding(db);
}

FormRecords::SaveRequest shown(int round)
{
    FormRecords::SaveRequest r;
    r.values.key = { 1, 1, QStringLiteral("1") };
    r.loadedTin = QStringLiteral("231-54-0001");
    r.values.set(QStringLiteral("FEDERALID"), QStringLiteral("47-1000001"));
    r.values.set(QStringLiteral("E_NAME"), QStringLiteral("Payer 1"));
    r.values.set(QStringLiteral("EE_SSN"), QStringLiteral("231-54-0001"));
    r.values.set(QStringLiteral("EE_FNAME"), QStringLiteral("Ann"));
    r.values.set(QStringLiteral("EE_LNAME"), QStringLiteral("O'Hara %1").arg(round));
    r.values.set(QStringLiteral("EE_ADDR1"), QStringLiteral("2 Elm St"));
    r.values.set(QStringLiteral("EMP_CITY"), QStringLiteral("Greenville, SC 29601"));
    r.values.set(QStringLiteral("WAGES"), QStringLiteral("%1.00").arg(20000 + round));
    r.values.set(QStringLiteral("STATE_LN1"), QStringLiteral("SC"));
    r.values.set(QStringLiteral("E_ID_LN1"), QStringLiteral("SC-1"));
    return r;
}

void BM_SaveW2_RecordModule(benchmark::State& state)
{
    freshFile(g_path);
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    int round = 0;
    for (auto _ : state)
        if (w2::save(shown(++round)).saved.outcome != FormRecords::SaveOutcome::Saved) {
            state.SkipWithError("the save was refused");
            break;
        }
    g_layerRows = savedRows(dbObj().GetDBHandle()->handle());
    dbObj().CloseDB();
}

// Both W-3 rows the save brings up to date: each method's totals, the states its forms name, the
// payer's number in the one state and that state's sums, then the row written.
void bareW3Rows(sqlite3* db)
{
    using namespace vexa::transmittals;
    for (const modW3::FilingMethod m : { modW3::FilingMethod::Paper, modW3::FilingMethod::EFile }) {
        QVariantList params;
        bindAndStep(db, totalsSql(modW3::W3Spec(m), &params, 1), params);
        params.clear();
        bindAndStep(db, stateListSql(modW3::W3Spec(m), modW3::w3StateColumns(), params, 1), params);
        bindAndStep(db, payerStateIdSql(), { 1, QStringLiteral("SC") });
        params.clear();
        bindAndStep(db, totalsSql(modW3::W3StateSpec(m, QStringLiteral("SC")), &params, 1), params);
        bindAndStep(db,
            QStringLiteral(
                "UPDATE W3 SET STATE_1 = 'SC', STATE_LN1 = 'SC-1' WHERE COMPFEDID = 1 AND FILING = ?"),
            { modW3::filingCode(m) });
    }
}

void BM_SaveW2_BareStatements(benchmark::State& state)
{
    freshFile(g_path);
    sqlite3* db = openBuilt(g_path);
    vexa::db::registerVbFunctions(db);
    int round = 0;
    for (auto _ : state) {
        const QString last = QStringLiteral("O\"Hara %1").arg(++round);
        exec(db, "BEGIN");
        // The form row as the screen shows it (the boxes it leaves empty emptied), the payer's name, the
        // recipient's row with his list name, street lines and split city line, and his name and
        // address on his other W-2s.
        bindAndStep(db,
            QStringLiteral(
                "UPDATE W2 SET EE_FNAME = 'Ann', EE_LNAME = ?, EE_ADDR1 = '2 Elm St', EE_ADDR2 = '', "
                "EMP_CITY = 'Greenville, SC 29601', WAGES = ?, SS_WAGES = '', MED_WAGES = '', "
                "STATE_LN1 = 'SC', E_ID_LN1 = 'SC-1', YEAR = 'X' WHERE COMPFEDID = 1 AND PERSID = 1 "
                "AND ID_CLIENT = '1'"),
            { last, QStringLiteral("%1.00").arg(20000 + round) });
        bindAndStep(db, QStringLiteral("UPDATE COMPANY SET NAME = 'Payer 1' WHERE COMPANYID = 1"), {});
        bindAndStep(db,
            QStringLiteral(
                "UPDATE PERSON SET COMP_ID = '47-1000001', FNAME = 'Ann', LNAME = ?, NAMELIST = ?, "
                "ADDRESS1 = '2 Elm St', ADDRESS2 = '', CITY = 'Greenville', STATE = 'SC', ZIP = '29601', "
                "W2 = -1 WHERE COMPANYID = 1 AND PERSID = 1"),
            { last, QStringLiteral("231-54-0001   ") + last + QStringLiteral(", Ann") });
        bindAndStep(db,
            QStringLiteral(
                "UPDATE W2 SET EE_FNAME = 'Ann', EE_LNAME = ?, EE_ADDR1 = '2 Elm St', "
                "EE_ADDR2 = '', EMP_CITY = 'Greenville, SC 29601' WHERE COMPFEDID = 1 AND PERSID = 1"),
            { last });
        bareW3Rows(db);
        exec(db, "COMMIT");
    }
    g_bareRows = savedRows(db);
    sqlite3_close(db);
}

const bool guarded = guardGrowth("one W-2 saved", kPayersW2s, [](const QDir& dir) {
    const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
    buildFile(path);
    return programSteps(path, "the save the growth guard weighs",
        [] { return w2::save(shown(1)).saved.outcome == FormRecords::SaveOutcome::Saved; });
});

BENCHMARK(BM_SaveW2_RecordModule)->Unit(benchmark::kMillisecond)->Iterations(iterations(20));
BENCHMARK(BM_SaveW2_BareStatements)->Unit(benchmark::kMillisecond)->Iterations(iterations(20));

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runOnBuiltFile(argc, argv, g_path, buildFile);
    printRatio(times, "one W-2 saved of a payer with 5,000 W-2s among 100,000 forms",
        "BM_SaveW2_RecordModule", "BM_SaveW2_BareStatements");
    sameWork(g_layerRows, g_bareRows, "the employee's rows a save leaves",
        [](const QString& rows) { return rows.contains(QLatin1String("Hara")); });
    return exitStatus();
}
