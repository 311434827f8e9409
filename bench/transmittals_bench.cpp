// deps: vexa_transmittals_core
// Recomputing one payer's W-3 rows (paper and e-file) over its 20,000 W-2 forms among 200,000 of
// 200 payers: the store (payer read, one aggregate per method, its state line's three statements (the
// states, the payer's number in the one state, its sums), the row update and the kind marks in one
// transaction) against the bare aggregate and state statements of the same rows on the same file.
// Prints both times and their ratio. Beside it, the list of the payer's paper W-2 forms the W-3 hands the
// list window (account numbers noted, staging table emptied, one entry per form) against the same
// statements and entries with bare SQLite. The check's growth guard counts the SQLite steps of both at the
// check's forms and at eight times them, among as many payers (a cost per form in C++ is not counted: it
// stays with the timed ratio).
#include "common/DBObj.h"
#include "platform/db/SqlFunctions.h"
#include "transmittals/W2List.h"
#include "transmittals/modW3.h"

#include "BenchSupport.h"
#include "ProgramSteps.h"

namespace {

using namespace vexa::bench;

const Size kForms = sized(200000, 400);
const int kPayers = fixedSize(200, 4);
const Size kPayerForms = sized(20000, 40); // the forms of payer 1
QString g_path;
// For the check: the forms each side counted for payer 1's W-3 rows (both methods), their state lines
// (state, number, state wages), and the W-2 list's entries.
SideResult<qint64> g_layerCount, g_bareCount;
SideResult<QStringList> g_layerStateLines, g_bareStateLines;
SideResult<QStringList> g_layerEntries, g_bareEntries;

void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    insertPayers(db, kPayers, ", Address1, City, State, Zip, Telephone, CONTACTNAME, OfficeCode, Type, Kind",
        ", '1 Main St', 'Greenville', 'SC', '29601', '(864) 209-7351', 'Pat Doe', '0001', '941 (Regular)', "
        "'None Apply'");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EFILE, YEAR, WAGES, FEDTX_WH, SS_WAGES, SSTX_WH, "
        "MED_WAGES, MEDTX_WH, BX13_COD1, BX13_AMT1, SICKPAY, STATE_LN1, STWGS_LN1) VALUES "
        "(?, ?, '1', ?, ?, ?, '100.00', ?, '62.00', ?, '14.50', ?, '250.00', ?, 'SC', ?)",
        -1, &stmt, nullptr);
    for (int i = 0; i < kForms; ++i) {
        const int payer = i < kPayerForms ? 1 : 2 + i % (kPayers - 1);
        const QByteArray wages = QByteArray::number(1000 + i % 977) + ".25";
        sqlite3_bind_int(stmt, 1, payer);
        sqlite3_bind_int(stmt, 2, i);
        sqlite3_bind_text(stmt, 3, i % 2 ? "Y" : "N", 1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 4, i % 10 ? "X" : "", -1, SQLITE_STATIC);
        for (int column : { 5, 6, 7, 10 })
            bindText(stmt, column, wages);
        sqlite3_bind_text(stmt, 8, i % 3 ? "D" : "C", 1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 9, i % 50 ? "" : "X", -1, SQLITE_STATIC);
        stepAndReset(stmt);
    }
    sqlite3_finalize(stmt);
    // Payer 1's number in the one state its forms name.
    exec(db,
        "INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES ('47-1000001', 'Payer 1', 'SC', "
        "'SC-4471')");
    // Payer 1's recipients, every other one with the account number of its first W-2.
    sqlite3_prepare_v2(db,
        "INSERT INTO PERSON (COMPANYID, PERSID, SSN, LNAME, FNAME, W2) VALUES (1, ?, ?, ?, 'Kim', -1)", -1,
        &stmt, nullptr);
    sqlite3_stmt* account = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (1, ?, '1', "
        "'W2', ?)",
        -1, &account, nullptr);
    for (int i = 0; i < kPayerForms; ++i) {
        const QByteArray ssn = QByteArray::number(100000000 + i * 7);
        const QByteArray name = "O\"Name " + QByteArray::number(i);
        sqlite3_bind_int(stmt, 1, i);
        sqlite3_bind_text(stmt, 2, ssn.constData(), int(ssn.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        stepAndReset(stmt);
        if (i % 2) {
            const QByteArray number = "A-" + QByteArray::number(kPayerForms - i);
            sqlite3_bind_int(account, 1, i);
            sqlite3_bind_text(account, 2, number.constData(), int(number.size()), SQLITE_TRANSIENT);
            stepAndReset(account);
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_finalize(account);
    finishBuilding(db);
}

const modW3::FilingMethod kMethods[] = { modW3::FilingMethod::Paper, modW3::FilingMethod::EFile };

void BM_StoreW3_BothMethods(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    for (auto _ : state) {
        auto tx = dbObj().transaction();
        for (modW3::FilingMethod m : kMethods)
            benchmark::DoNotOptimize(modW3::storeW3(1, m));
        tx.commit();
    }
    sqlite3* db = dbObj().GetDBHandle()->handle();
    g_layerCount
        = scalar(db, QStringLiteral("SELECT total(TOT_FORMS) FROM W3 WHERE COMPFEDID = 1")).toDouble();
    g_layerStateLines = scalar(db,
        QStringLiteral("SELECT group_concat(STATE_1 || '|' || STATE_LN1 || '|' || STATEWAGE, ';') FROM "
                       "(SELECT * FROM W3 WHERE COMPFEDID = 1 ORDER BY FILING DESC)"))
                            .split(u';');
    dbObj().CloseDB();
}

QString columnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text) : QString();
}

// A statement of the bare side, prepared once with the parameters it is run with.
struct Prepared {
    sqlite3_stmt* stmt = nullptr;
    QVariantList params;
};

Prepared prepare(sqlite3* db, const QString& sql, const QVariantList& params)
{
    Prepared p { nullptr, params };
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &p.stmt, nullptr);
    return p;
}

// Where the state the list reads goes among the sums' parameters.
const QString kReadState = QStringLiteral("<the state read>");

// The statements of one method's row: its totals, its states, the payer's number in a state and the
// sums of a state's lines (prepared for a state, rebound to the one read).
struct MethodStatements {
    Prepared totals, states, stateId, stateSums;
};

MethodStatements prepareMethod(sqlite3* db, modW3::FilingMethod m)
{
    using namespace vexa::transmittals;
    MethodStatements s;
    QVariantList params;
    s.totals = prepare(db, totalsSql(modW3::W3Spec(m), &params, 1), params);
    params.clear();
    s.states = prepare(db, stateListSql(modW3::W3Spec(m), modW3::w3StateColumns(), params, 1), params);
    s.stateId = prepare(db, payerStateIdSql(), { 1, QString() });
    params.clear();
    s.stateSums = prepare(db, totalsSql(modW3::W3StateSpec(m, kReadState), &params, 1), params);
    return s;
}

// The state line of one method's row, as the bare side reads it: "state|number|state wages".
QString bareStateLine(MethodStatements& s)
{
    QStringList states;
    bindParams(s.states.stmt, s.states.params);
    while (sqlite3_step(s.states.stmt) == SQLITE_ROW)
        states << columnText(s.states.stmt, 0);
    sqlite3_reset(s.states.stmt);
    if (states.size() != 1)
        return {}; // the fixture's forms name one state
    QVariantList idParams { 1, states.first() };
    bindParams(s.stateId.stmt, idParams);
    QString line = states.first() + u'|';
    if (sqlite3_step(s.stateId.stmt) == SQLITE_ROW)
        line = columnText(s.stateId.stmt, 0) + u'|' + columnText(s.stateId.stmt, 1);
    sqlite3_reset(s.stateId.stmt);
    QVariantList sumParams = s.stateSums.params;
    for (QVariant& p : sumParams)
        if (p.toString() == kReadState)
            p = states.first();
    bindParams(s.stateSums.stmt, sumParams);
    qint64 wages = 0;
    if (sqlite3_step(s.stateSums.stmt) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(s.stateSums.stmt); ++c)
            if (qstrcmp(sqlite3_column_name(s.stateSums.stmt, c), "STATEWAGE") == 0)
                wages = sqlite3_column_int64(s.stateSums.stmt, c);
    sqlite3_reset(s.stateSums.stmt);
    return line + u'|' + vexa::transmittals::formatAmount(wages);
}

void BM_BareAggregate_BothMethods(benchmark::State& state)
{
    sqlite3* db = openBuilt(g_path);
    vexa::db::registerVbFunctions(db);
    std::vector<MethodStatements> statements;
    for (modW3::FilingMethod m : kMethods)
        statements.push_back(prepareMethod(db, m));
    for (auto _ : state) {
        qint64 counted = 0;
        QStringList lines;
        for (MethodStatements& s : statements) {
            sqlite3_stmt* stmt = s.totals.stmt;
            bindParams(stmt, s.totals.params);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 1));
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    if (qstrcmp(sqlite3_column_name(stmt, c), "TOT_FORMS") == 0)
                        counted += sqlite3_column_int64(stmt, c);
            }
            sqlite3_reset(stmt);
            lines << bareStateLine(s);
        }
        g_bareCount = counted;
        g_bareStateLines = lines;
    }
    for (MethodStatements& s : statements)
        for (const Prepared* p : { &s.totals, &s.states, &s.stateId, &s.stateSums })
            sqlite3_finalize(p->stmt);
    sqlite3_close(db);
}

void BM_W2List_Paper(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    for (auto _ : state) {
        const auto entries = modW3::w2ListEntries(1, modW3::FilingMethod::Paper);
        if (!entries) {
            state.SkipWithError("the W-2 list could not be read");
            break;
        }
        benchmark::DoNotOptimize(entries->size());
        QStringList& lines = g_layerEntries.emplace();
        for (const auto& e : *entries)
            lines << e.text + u'|' + e.tin + u'|' + QString::number(e.persId);
    }
    dbObj().CloseDB();
}

// The same work with bare SQLite: in one transaction the account numbers noted, the staging table
// emptied and the same rows read into the same entries (TIN, names with their stored double quotes
// back to apostrophes, recipient number).
struct BareEntry {
    QString text;
    QString tin;
    int persId = 0;
};

void BM_BareSelect_Paper(benchmark::State& state)
{
    sqlite3* db = openBuilt(g_path);
    for (auto _ : state) {
        exec(db, "BEGIN");
        exec(db, "UPDATE PERSON SET CONTROLID = '' WHERE COMPANYID = 1");
        exec(db,
            "UPDATE PERSON SET CONTROLID = c.AccountNumber FROM ControlID AS c WHERE c.PERSID = "
            "PERSON.PERSID "
            "AND c.COMPANYID = PERSON.COMPANYID AND c.TaxForm = 'W2' AND c.CLIENTID = '1' "
            "AND PERSON.COMPANYID = 1");
        exec(db, "DELETE FROM RecipientTemp");
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(db,
            "SELECT p.SSN, p.LNAME, p.FNAME, p.PERSID FROM PERSON AS p INNER JOIN [W2] AS w "
            "ON p.COMPANYID = w.COMPFEDID AND p.PERSID = w.PERSID WHERE w.COMPFEDID = 1 "
            "AND p.[W2] <> 0 AND w.EFILE = 'N' ORDER BY p.CONTROLID, p.SSN",
            -1, &read, nullptr);
        QList<BareEntry> entries;
        while (sqlite3_step(read) == SQLITE_ROW) {
            BareEntry e;
            e.tin = columnText(read, 0);
            e.persId = sqlite3_column_int(read, 3);
            e.text = QStringLiteral("  ") + e.tin + QStringLiteral(" :  ")
                + columnText(read, 1).replace(u'"', u'\'') + QStringLiteral(", ")
                + columnText(read, 2).replace(u'"', u'\'') + QStringLiteral("\t\t\t\t")
                + QString::number(e.persId);
            entries << e;
        }
        sqlite3_finalize(read);
        exec(db, "COMMIT");
        benchmark::DoNotOptimize(entries.size());
        QStringList& lines = g_bareEntries.emplace();
        for (const BareEntry& e : entries)
            lines << e.text + u'|' + e.tin + u'|' + QString::number(e.persId);
    }
    sqlite3_close(db);
}

QString builtIn(const QDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
    buildFile(path);
    return path;
}
const bool guardedW3 = guardGrowth("one payer's W-3 rows of both methods", kPayerForms, [](const QDir& dir) {
    return programSteps(builtIn(dir), "the W-3 rows the growth guard weighs", [] {
        auto tx = dbObj().transaction();
        bool stored = true;
        for (modW3::FilingMethod m : kMethods)
            stored = modW3::storeW3(1, m) != modW3::StoreResult::Failed && stored;
        return tx.commit() && stored;
    });
});
const bool guardedList
    = guardGrowth("the list of one payer's paper W-2 forms", kPayerForms, [](const QDir& dir) {
          return programSteps(builtIn(dir), "the W-2 list the growth guard weighs",
              [] { return modW3::w2ListEntries(1, modW3::FilingMethod::Paper).has_value(); });
      });

BENCHMARK(BM_StoreW3_BothMethods)->Unit(benchmark::kMillisecond)->Iterations(iterations(20));
BENCHMARK(BM_BareAggregate_BothMethods)->Unit(benchmark::kMillisecond)->Iterations(iterations(20));
BENCHMARK(BM_W2List_Paper)->Unit(benchmark::kMillisecond)->Iterations(iterations(10));
BENCHMARK(BM_BareSelect_Paper)->Unit(benchmark::kMillisecond)->Iterations(iterations(10));

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runOnBuiltFile(argc, argv, g_path, buildFile);
    printRatio(times,
        QStringLiteral("recompute one payer's W-3 rows over %1 of %2 forms").arg(kPayerForms).arg(kForms),
        "BM_StoreW3_BothMethods", "BM_BareAggregate_BothMethods");
    printRatio(times, QStringLiteral("the list of one payer's paper W-2 forms beside the W-3"),
        "BM_W2List_Paper", "BM_BareSelect_Paper");
    sameWork(
        g_layerCount, g_bareCount, "the forms the W-3 rows count", [](qint64 count) { return count > 0; });
    sameWork(g_layerStateLines, g_bareStateLines, "the W-3 rows' state lines",
        [](const QStringList& lines) { return lines.size() == 2 && !lines.first().isEmpty(); });
    sameWork(g_layerEntries, g_bareEntries, "the W-2 list's entries",
        [](const QStringList& entries) { return !entries.isEmpty(); });
    return exitStatus();
}
