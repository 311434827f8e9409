// deps: vexa_forms_w2
// Saving one W-2 of a payer that has 5,000 W-2s (a tenth of them e-filed) and a stored W-3 row of
// each method, in a file of 100,000 forms of 200 payers: the statement's save (its checks, the state
// numbers, the family's save with its propagation, the switch and both W-3 rows with their state line)
// against the bare statements such a save implies (the row, the payer's and employee's rows, the
// employee's copies in the W-2 table, and for each W-3 row the payer, the sums, the states, the state
// number and the state sums read, the row written and the payer's rows given their kind marks). The
// check compares the employee's rows and the payer's W-3 rows each side leaves.
// Prints both times and their ratio. The check's growth guard counts the save's SQLite steps at the
// check's forms and at eight times them, the payer's W-2s and the employee's among them eight times as
// many (a cost in C++ is not counted: it stays with the timed ratio).
#include "common/DBObj.h"
#include "forms/core/FormRegistry.h"
#include "forms/w2/modW2.h"
#include "payers/KindMarks.h"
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
// The payer's location code, which his stored W-3 rows already show (box d).
constexpr char kOfficeCode[] = "0417";
QString g_path;
// The employee's W-2 and recipient rows each side left, for the check.
// Only a check keeps the rows (a measuring run saves too often to compare each round).
SideResult<QString> g_layerRows, g_bareRows;
// The payer's W-3 rows each side left, for the check.
SideResult<QString> g_layerW3, g_bareW3;

SideResult<QString> savedRows(sqlite3* db)
{
    return inCheck([db] {
        return rowsText(db, QStringLiteral("SELECT * FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"))
            + rowsText(db, QStringLiteral("SELECT * FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"))
            + rowsText(db, QStringLiteral("SELECT * FROM COMPANY WHERE COMPANYID = 1"));
    });
}

SideResult<QString> w3Rows(sqlite3* db)
{
    return inCheck([db] {
        return rowsText(db, QStringLiteral("SELECT * FROM W3 WHERE COMPFEDID = 1 ORDER BY FILING"));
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
    // The payer whose W-2 is saved, as his W-3 rows copy him, and his number in the state his forms name.
    run(db,
        QStringLiteral("UPDATE COMPANY SET OfficeCode = '%1', Address1 = '1 Main St', City = 'Columbia', "
                       "State = 'SC', Zip = '29201', Telephone = '803-555-0100', Fax = '803-555-0101', "
                       "CONTACTNAME = 'Pat Lee', Email = 'pat@payer1.example', Type = '941 (Regular)', "
                       "Kind = 'None Apply' WHERE COMPANYID = 1")
            .arg(QLatin1String(kOfficeCode)));
    exec(db,
        "INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES ('47-1000001', 'Payer 1', 'SC', "
        "'SC-1')");
    // Every tenth of his W-2s is e-filed, those naming two states between them; the paper ones name one.
    for (int i = 0; i < kPayersW2s; ++i) {
        const bool efiled = i % 10 == 9;
        run(db,
            QStringLiteral(
                "INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, E_NAME, E_ADDRLN1, EE_SSN, YEAR, "
                "EFILE, WAGES, SS_WAGES, MED_WAGES, FEDTX_WH, STATE_LN1, STWGS_LN1) VALUES (1, %1, "
                "'%2', '47-1000001', 'Payer 1', '1 Main St', '231-54-%3', 'X', '%5', '%4.00', '%4.00', "
                "'%4.00', "
                "'%6.00', '%7', '%4.00')")
                .arg(i % kEmployees + 1)
                .arg(i / kEmployees + 1)
                .arg(i % kEmployees + 1, 4, 10, QLatin1Char('0'))
                .arg(1000 + i)
                .arg(QLatin1String(efiled ? "Y" : "N"))
                .arg(100 + i)
                .arg(QLatin1String(efiled && i % 20 == 9 ? "NC" : "SC")));
    }
    // His stored W-3 rows, one a method, as an earlier save left them: what the W-3 screen typed (kept),
    // his location code, and names, totals and marks that the save brings up to date.
    for (const char* filing : { "P", "E" })
        run(db,
            QStringLiteral("INSERT INTO W3 (COMPFEDID, FILING, CTRL_NO, OTHER_EIN, BOX13, HIRE_WAGE, BOX15, "
                           "[944_CHKBX], TOT_FORMS, ESTAB_NUM, E_FEDID, E_NAME, WAGES, STATE_1) VALUES (1, "
                           "'%1', '7', '47-7000001', 'B13', '10.00', 'B15', 'X', 1, '%2', '47-1000001', "
                           "'Old name', '1.00', 'GA')")
                .arg(QLatin1String(filing), QLatin1String(kOfficeCode)));
    finishBuilding(db);
}

FormRecords::SaveRequest shown(int round)
{
    FormRecords::SaveRequest r;
    r.values.key = { 1, 1, QStringLiteral("1") };
    r.loadedTin = QStringLiteral("231-54-0001");
    r.values.set(QStringLiteral("FEDERALID"), QStringLiteral("47-1000001"));
    r.values.set(QStringLiteral("E_NAME"), QStringLiteral("Payer 1"));
    r.values.set(QStringLiteral("E_ADDRLN1"), QStringLiteral("1 Main St"));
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
    g_layerW3 = w3Rows(dbObj().GetDBHandle()->handle());
    dbObj().CloseDB();
}

// Runs `sql` and hands each row it reads to `row` until `row` says it has had enough.
template <class Row> void eachRow(sqlite3* db, const QString& sql, const QVariantList& params, Row&& row)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    bindParams(stmt, params);
    while (sqlite3_step(stmt) == SQLITE_ROW && row(stmt)) { }
    sqlite3_finalize(stmt);
}

QString textAt(sqlite3_stmt* stmt, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
}

// Each column of the first row `sql` reads, by its name: a whole number as one, NULL as an empty text.
QVariantMap firstRow(sqlite3* db, const QString& sql, const QVariantList& params)
{
    QVariantMap row;
    eachRow(db, sql, params, [&](sqlite3_stmt* stmt) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            row.insert(QString::fromUtf8(sqlite3_column_name(stmt, c)),
                sqlite3_column_type(stmt, c) == SQLITE_INTEGER
                    ? QVariant(qint64(sqlite3_column_int64(stmt, c)))
                    : QVariant(textAt(stmt, c)));
        return false;
    });
    return row;
}

// The first column of every row `sql` reads.
QStringList firstColumn(sqlite3* db, const QString& sql, const QVariantList& params)
{
    QStringList values;
    eachRow(db, sql, params, [&](sqlite3_stmt* stmt) {
        values << textAt(stmt, 0);
        return true;
    });
    return values;
}

// The amounts a totals row read, formatted as the row stores them (its count of rows and of forms are
// no amounts).
void setAmounts(vexa::forms::Assignments& a, const QVariantMap& totals)
{
    for (auto it = totals.begin(); it != totals.end(); ++it)
        if (it.key() != QLatin1String("rows") && it.key() != QLatin1String("TOT_FORMS"))
            a.set(it.key(), vexa::transmittals::formatAmount(it.value().toLongLong()));
}

// One W-3 row the save brings up to date: the payer as the row copies him, the method's totals, the
// states its forms name, the payer's number in the one state and the sums of the state line, then the
// row written (its location code only when it is new, with the payer's number and the method) and the
// payer's rows given their kind marks.
void bareW3Row(sqlite3* db, modW3::FilingMethod method)
{
    using namespace vexa::transmittals;
    const QString filing = modW3::filingCode(method);
    const QVariantMap payer = firstRow(db,
        QStringLiteral("SELECT Comp_ID, COALESCE(Name, '') AS Name, COALESCE(Name2, '') AS Name2, "
                       "COALESCE(Address1, '') AS Address1, COALESCE(Address2, '') AS Address2, "
                       "City || ', ' || State || ' ' || Zip AS CSZ, CONTACTNAME, Email, Telephone, Fax, "
                       "OfficeCode, Type, Kind FROM COMPANY WHERE COMPANYID = 1"),
        {});
    QVariantList params;
    const QVariantMap totals = firstRow(db, totalsSql(modW3::W3Spec(method), &params, 1), params);
    params.clear();
    const QStringList states
        = firstColumn(db, stateListSql(modW3::W3Spec(method), modW3::w3StateColumns(), params, 1), params);
    const bool oneState = states.size() == 1;
    QVariantMap stateId;
    if (oneState)
        stateId = firstRow(db, payerStateIdSql(), { 1, states.first() });
    params.clear();
    const QVariantMap stateSums = firstRow(
        db, totalsSql(modW3::W3StateSpec(method, oneState ? states.first() : QString()), &params, 1), params);

    vexa::forms::Assignments a;
    a.set(QStringLiteral("TOT_FORMS"), totals.value(QStringLiteral("TOT_FORMS")).toInt());
    a.set(QStringLiteral("E_NAME"), payer.value(QStringLiteral("Name")));
    a.set(QStringLiteral("E_NAME2"), payer.value(QStringLiteral("Name2")));
    a.set(QStringLiteral("E_ADDRLN1"), payer.value(QStringLiteral("Address1")));
    a.set(QStringLiteral("E_ADDRLN2"), payer.value(QStringLiteral("Address2")));
    a.set(QStringLiteral("E_CSZ"), payer.value(QStringLiteral("CSZ")));
    setAmounts(a, totals);
    a.set(QStringLiteral("CONTACT_NAME"), payer.value(QStringLiteral("CONTACTNAME")));
    a.set(QStringLiteral("EMAIL"), payer.value(QStringLiteral("Email")));
    a.set(QStringLiteral("PHONE"), payer.value(QStringLiteral("Telephone")));
    a.set(QStringLiteral("FAX"), payer.value(QStringLiteral("Fax")));
    // With no state or several, the row names none, with every state's sums.
    a.set(QStringLiteral("STATE_1"), oneState ? stateId.value(QStringLiteral("State")) : QStringLiteral(" "));
    a.set(QStringLiteral("STATE_LN1"),
        oneState ? stateId.value(QStringLiteral("StateID")) : QStringLiteral("     "));
    setAmounts(a, stateSums);

    QStringList sets;
    for (const QString& column : a.columns)
        sets << QStringLiteral("[%1] = ?").arg(column);
    bindAndStep(db,
        QStringLiteral("UPDATE W3 SET %1 WHERE COMPFEDID = 1 AND FILING = ?").arg(sets.join(u", ")),
        a.values + QVariantList { filing });
    if (sqlite3_changes(db) == 0) {
        a.set(QStringLiteral("COMPFEDID"), 1);
        a.set(QStringLiteral("FILING"), filing);
        a.set(QStringLiteral("E_FEDID"), payer.value(QStringLiteral("Comp_ID")));
        a.set(QStringLiteral("ESTAB_NUM"), payer.value(QStringLiteral("OfficeCode")));
        QStringList columns, marks;
        for (const QString& column : a.columns) {
            columns << QStringLiteral("[%1]").arg(column);
            marks << QStringLiteral("?");
        }
        bindAndStep(db,
            QStringLiteral("INSERT INTO W3 (%1) VALUES (%2)").arg(columns.join(u", "), marks.join(u", ")),
            a.values);
    }
    const vexa::forms::Assignments kinds
        = modCompany::kindMarks(payer.value(QStringLiteral("Type")).toString(),
            payer.value(QStringLiteral("Kind")).toString(), modCompany::MarkTable::W3);
    sets.clear();
    for (const QString& column : kinds.columns)
        sets << QStringLiteral("[%1] = ?").arg(column);
    bindAndStep(
        db, QStringLiteral("UPDATE W3 SET %1 WHERE COMPFEDID = 1").arg(sets.join(u", ")), kinds.values);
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
        // The form row as the screen shows it (the boxes it leaves empty emptied), the payer's name and
        // street, the recipient's row with his list name, street lines and split city line, and his name and
        // address on his other W-2s.
        bindAndStep(db,
            QStringLiteral(
                "UPDATE W2 SET EE_FNAME = 'Ann', EE_LNAME = ?, EE_ADDR1 = '2 Elm St', EE_ADDR2 = '', "
                "EMP_CITY = 'Greenville, SC 29601', E_ADDRLN1 = '1 Main St', WAGES = ?, FEDTX_WH = '', "
                "SS_WAGES = '', "
                "MED_WAGES = '', STATE_LN1 = 'SC', E_ID_LN1 = 'SC-1', STWGS_LN1 = '', YEAR = 'X' "
                "WHERE COMPFEDID = 1 AND PERSID = 1 AND ID_CLIENT = '1'"),
            { last, QStringLiteral("%1.00").arg(20000 + round) });
        bindAndStep(db,
            QStringLiteral(
                "UPDATE COMPANY SET NAME = 'Payer 1', NAME2 = '', ADDRESS1 = '1 Main St', ADDRESS2 = '' "
                "WHERE COMPANYID = 1"),
            {});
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
        for (const modW3::FilingMethod m : { modW3::FilingMethod::Paper, modW3::FilingMethod::EFile })
            bareW3Row(db, m);
        exec(db, "COMMIT");
    }
    g_bareRows = savedRows(db);
    g_bareW3 = w3Rows(db);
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
    // Both rows brought up to date: neither keeps the name the file was built with.
    sameWork(g_layerW3, g_bareW3, "the payer's W-3 rows a save leaves", [](const QString& rows) {
        return rows.count(u'\n') == 2 && !rows.contains(QLatin1String("Old name"));
    });
    return exitStatus();
}
