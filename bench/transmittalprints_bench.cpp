// deps: vexa_printing_core
// The transmittal prints' staging for one payer with 20,000 W-2 forms among 50,000 of 50 payers (half of
// his on paper, half e-filed) and as many W-2C forms of one corrected year: the W-3 of each method and
// of all methods, without a state and with one, and the W-3C of a state. Each staging (the print
// table emptied, the stored rows the print takes brought in step with the forms and the payer, the row
// copied with its telephone and fax split, the state's line, the apostrophes given back) runs beside
// bare SQLite doing the same work: the same reads of the forms and the payer, the same writes of the
// stored rows and the print table. The sides of every staging run in turns, so that the W-3 of all
// methods is timed beside its two methods' prints in one run; the program prints each staging against
// its bare side, then the W-3 of all methods against the larger of its methods' prints. The check
// compares the print table and the stored rows each pair of sides left, and its growth guard counts
// each staging's SQLite steps at the check's forms and at eight times them, among as many payers (a cost
// per form in C++ is not counted: it stays with the timed ratio).
#include "common/DBObj.h"
#include "forms/core/Cents.h"
#include "forms/core/FormRegistry.h"
#include "payers/KindMarks.h"
#include "platform/db/SqlFunctions.h"
#include "printing/modPrintStaging.h"
#include "transmittals/Totals.h"
#include "transmittals/modW3.h"
#include "transmittals/modW3C.h"

#include "BareW3C.h"
#include "BenchSupport.h"

#include "ProgramSteps.h"
#include <set>

namespace {

using namespace vexa::bench;
using modW3::FilingMethod;

const Size kForms = sized(50000, 100);
const int kPayers = fixedSize(50, 4);
const Size kPayerForms = sized(20000, 40); // the W-2 forms of payer 1, and his W-2C forms
const QString kYear = QStringLiteral("2012");
QString g_path;

// One staging the program prints: a W-3 of a method (with a state or none) or the W-3C of a state.
struct Print {
    const char* name;
    bool w3c;
    FilingMethod method;
    const char* state;
};
const Print kPrints[] = {
    { "W3_Paper", false, FilingMethod::Paper, "" },
    { "W3_EFile", false, FilingMethod::EFile, "" },
    { "W3_All", false, FilingMethod::All, "" },
    { "W3_Paper_SC", false, FilingMethod::Paper, "SC" },
    { "W3_EFile_SC", false, FilingMethod::EFile, "SC" },
    { "W3_All_SC", false, FilingMethod::All, "SC" },
    { "W3C_SC", true, FilingMethod::All, "SC" },
};
constexpr int kPrintCount = int(std::size(kPrints));

// What each side left of each staging: in a timing run the print row's figures, in a check the whole
// print table and the stored rows.
SideResult<QString> g_layer[kPrintCount], g_bare[kPrintCount];
SideResult<QString> g_layerTables[kPrintCount], g_bareTables[kPrintCount];

// Payer 1's forms: on paper or e-filed by turns, one in ten unfinished; every form names SC on its first
// state line, and one e-filed form in three GA on its second, so that the paper row names its one state
// and the e-file row and the W-3 of all methods none. Other payers' forms lie among his.
void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    insertPayers(db, kPayers,
        ", Name2, Address1, City, State, Zip, Telephone, Fax, Email, CONTACTNAME, OfficeCode, Type, Kind",
        ", 'O\"Hara Holdings', '1 Main St', 'Greenville', 'SC', '29601', '(864) 209-7351', "
        "'(864) 209-7352', 'pat@example.com', 'Pat O\"Doe', '0001', '941 (Regular)', 'None Apply'");
    exec(db,
        "INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES ('47-1000001', 'Payer 1', 'SC', "
        "'SC-4471'), ('47-1000001', 'Payer 1', 'GA', 'GA-0912')");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EFILE, YEAR, EE_SSN, WAGES, FEDTX_WH, SS_WAGES, "
        "SSTX_WH, MED_WAGES, MEDTX_WH, BX13_COD1, BX13_AMT1, SICKPAY, STATE_LN1, STWGS_LN1, STTX_LN1, "
        "STATE_LN2, STWGS_LN2, LOCTX_LN2) VALUES (?, ?, '1', ?, ?, ?, ?, '100.00', ?, '62.00', ?, '14.50', "
        "?, '250.00', ?, 'SC', ?, '20.00', ?, ?, ?)",
        -1, &stmt, nullptr);
    sqlite3_stmt* w2c = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, YR_CORR, YEAR, EE_SSN, WAGES, CORR_WAGE, STATE1, "
        "STATE_LN1, STWG1, CORR_STWG1, STTX1, CORR_STTX1, STATE2, CORR_STATE2, STWG2, CORR_STWG2) VALUES "
        "(?, ?, '1', ?, ?, ?, ?, ?, 'SC', 'SC-OLD', ?, ?, '10.00', '12.00', ?, ?, '30.00', '35.00')",
        -1, &w2c, nullptr);
    for (int i = 0; i < kForms; ++i) {
        const int payer = i < kPayerForms ? 1 : 2 + i % (kPayers - 1);
        const QByteArray wages = QByteArray::number(1000 + i % 977) + ".25";
        const QByteArray ssn = "801-20-" + QByteArray::number(1000 + i % 9000);
        const bool efiled = i % 2;
        const bool second = efiled && i % 3 == 0;
        sqlite3_bind_int(stmt, 1, payer);
        sqlite3_bind_int(stmt, 2, i);
        sqlite3_bind_text(stmt, 3, efiled ? "Y" : "N", 1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 4, i % 10 ? "X" : "", -1, SQLITE_STATIC);
        bindText(stmt, 5, ssn);
        for (int column : { 6, 7, 8, 11 })
            bindText(stmt, column, wages);
        sqlite3_bind_text(stmt, 9, i % 3 ? "D" : "C", 1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 10, i % 50 ? "" : "X", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 12, second ? "GA" : "", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 13, second ? "300.00" : "", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 14, second ? "3.00" : "", -1, SQLITE_STATIC);
        stepAndReset(stmt);

        sqlite3_bind_int(w2c, 1, payer);
        sqlite3_bind_int(w2c, 2, i);
        sqlite3_bind_text(w2c, 3, i % 4 ? "2012" : "2011", 4, SQLITE_STATIC);
        sqlite3_bind_text(w2c, 4, i % 10 ? "X" : "", -1, SQLITE_STATIC);
        bindText(w2c, 5, ssn);
        bindText(w2c, 6, wages);
        bindText(w2c, 7, wages);
        bindText(w2c, 8, wages);
        bindText(w2c, 9, wages);
        // Every third form's second line moves from GA to SC.
        sqlite3_bind_text(w2c, 10, i % 3 ? "" : "GA", -1, SQLITE_STATIC);
        sqlite3_bind_text(w2c, 11, i % 3 ? "" : "SC", -1, SQLITE_STATIC);
        stepAndReset(w2c);
    }
    sqlite3_finalize(stmt);
    sqlite3_finalize(w2c);
    // His stored rows, with what the W-3 and W-3C windows typed: their control numbers, hire wages and
    // contact. The figures are old: every print brings them in step first.
    exec(db,
        "INSERT INTO W3 (COMPFEDID, FILING, CTRL_NO, HIRE_WAGE, TOT_FORMS, WAGES, CONTACT_NAME, PHONE) "
        "VALUES (1, 'P', 'P', '10.00', 3, '1.00', 'Old contact', '(864) 555-0101'), (1, 'E', 'E', "
        "'5.00', 4, '2.00', 'Old contact', '(864) 555-0101')");
    exec(db,
        "INSERT INTO W3C (COMPFEDID, YR_CORR, FORMCOUNT, E_NAME, CONTACT, PHONE, FAX) VALUES (1, '2012', 9, "
        "'Payer 1', 'Pat O\"Doe', '(864) 209-7351', '(864) 209-7352')");
    finishBuilding(db);
}

// ---- What a side left ----------------------------------------------------------------------------

QString printTable(const Print& p)
{
    return p.w3c ? QStringLiteral("TempPrintW3C") : QStringLiteral("TempPrintW3");
}

void collect(sqlite3* db, const Print& p, SideResult<QString>& figures, SideResult<QString>& tables)
{
    figures = scalar(db,
        p.w3c ? QStringLiteral("SELECT count(*) || '|' || group_concat(FORMCOUNT || '|' || E_STATE || '|' || "
                               "CORR_STWG || '|' || PHONE_NUM) FROM TempPrintW3C")
              : QStringLiteral("SELECT count(*) || '|' || group_concat(TOT_FORMS || '|' || WAGES || '|' || "
                               "COALESCE(STATE_1, '') || '|' || STATEWAGE || '|' || HIRE_WAGE || '|' || "
                               "CTRL_NO || '|' || PHONENUMBER) FROM TempPrintW3"));
    tables = inCheck([&] {
        return tablesText(db, { printTable(p), p.w3c ? QStringLiteral("W3C") : QStringLiteral("W3") });
    });
}

// ---- The program's side --------------------------------------------------------------------------

bool stage(const Print& p)
{
    const QString state = QString::fromLatin1(p.state);
    const modPrintStaging::Status status = p.w3c
        ? modPrintStaging::StagePrintW3C(QStringLiteral("1"), kYear, state)
        : modPrintStaging::StagePrintW3(QStringLiteral("1"), p.method, state);
    return status == modPrintStaging::Status::Done;
}

void layerSide(benchmark::State& state, int k)
{
    freshFile(g_path);
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    for (auto _ : state) {
        if (!stage(kPrints[k])) {
            state.SkipWithError("the staging failed");
            break;
        }
    }
    collect(dbObj().GetDBHandle()->handle(), kPrints[k], g_layer[k], g_layerTables[k]);
    dbObj().CloseDB();
}

// ---- The bare side -------------------------------------------------------------------------------

QString columnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text) : QString();
}

// Every row `sql` reads, each value by its column's place (NULL as an invalid value, whole numbers as
// numbers); the columns' names in `names`.
QList<QVariantList> readRows(
    sqlite3* db, const QString& sql, const QVariantList& params = {}, QStringList* names = nullptr)
{
    QList<QVariantList> rows;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    bindParams(stmt, params);
    if (names)
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            *names << QString::fromUtf8(sqlite3_column_name(stmt, c));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_NULL:
                row << QVariant();
                break;
            case SQLITE_INTEGER:
                row << qint64(sqlite3_column_int64(stmt, c));
                break;
            default:
                row << columnText(stmt, c);
            }
        }
        rows << row;
    }
    sqlite3_finalize(stmt);
    return rows;
}

// The first row `sql` reads, by column name.
QVariantMap firstRow(sqlite3* db, const QString& sql, const QVariantList& params = {})
{
    QStringList names;
    const QList<QVariantList> rows = readRows(db, sql, params, &names);
    QVariantMap row;
    for (int c = 0; !rows.isEmpty() && c < names.size(); ++c)
        row.insert(names[c], rows.first().value(c));
    return row;
}

qint64 cents(const QVariantMap& totals, const QString& name)
{
    return totals.value(name).toLongLong();
}

QString plain(qint64 amount)
{
    return vexa::forms::Cents::format(amount, vexa::forms::Cents::plain);
}

// A state line: the state as the payer's row spells it, his number there, and its sums.
struct BareLine {
    QString state, stateId;
    QVariantMap sums;
    qint64 operator[](const QString& name) const { return cents(sums, name); }
};

// The figures one stored row or the W-3 of all methods takes.
struct BareFigures {
    QVariantMap totals;
    bool oneState = false;
    BareLine line;
};

// The payer's number in `state` (none without a state).
void bareNumber(sqlite3* db, BareLine& line, const QString& state)
{
    if (state.isEmpty())
        return;
    const QVariantMap id = firstRow(db, vexa::transmittals::payerStateIdSql(), { 1, state });
    line.state = id.value(QStringLiteral("State")).toString();
    line.stateId = id.value(QStringLiteral("StateID")).toString();
}

// The figures of one method's forms, each read by a statement of its own: its totals, its states, the
// payer's number in its one state and that state's sums (every state's with none or several); then
// the number and the sums of the state printed.
BareFigures bareMethodFigures(sqlite3* db, FilingMethod method, BareLine& printed, const QString& state)
{
    using namespace vexa::transmittals;
    BareFigures f;
    QVariantList params;
    f.totals = firstRow(db, totalsSql(modW3::W3Spec(method), &params, 1), params);
    params.clear();
    QStringList states;
    for (const QVariantList& row :
        readRows(db, stateListSql(modW3::W3Spec(method), modW3::w3StateColumns(), params, 1), params))
        states << row.value(0).toString();
    f.oneState = states.size() == 1;
    const QString asked = f.oneState ? states.first().trimmed() : QString();
    bareNumber(db, f.line, asked);
    params.clear();
    f.line.sums = firstRow(db, totalsSql(modW3::W3StateSpec(method, asked), &params, 1), params);
    if (!state.isEmpty()) {
        bareNumber(db, printed, state);
        params.clear();
        printed.sums = firstRow(db, totalsSql(modW3::W3StateSpec(method, state), &params, 1), params);
    }
    return f;
}

// The figures of the paper row, the e-file row and the W-3 of all methods, read together: one statement
// of SQLite's own aggregates, one pass of the forms grouped by method, by whether they are finished and
// by the states of their lines; each method's states, totals and state lines summed from its rows.
QList<BareFigures> bareAllFigures(sqlite3* db, BareLine& printed, const QString& state)
{
    using namespace vexa::transmittals;
    const QList<Condition> groups { *modW3::W3Spec(FilingMethod::Paper).method,
        *modW3::W3Spec(FilingMethod::EFile).method };
    const TotalsSpec spec = modW3::W3SplitSpec();
    QVariantList params;
    QStringList names;
    const QList<QVariantList> rows
        = readRows(db, stateSplitTotalsSql(spec, modW3::w3StateColumns(), groups, params, 1), params, &names);
    // A row: its method (-1: neither), whether finished, each line's state code, then the totals by name.
    const int lines = int(modW3::w3StateColumns().size());
    const auto value = [&](const QVariantList& row, const QString& name) {
        return row.value(int(names.indexOf(name))).toLongLong();
    };
    const auto inMethod = [](const QVariantList& row, int m) { return m == 2 || row.value(0).toInt() == m; };
    QList<std::set<QString>> codes(3);
    QList<QVariantMap> totals(3);
    for (const QVariantList& row : rows)
        for (int m = 0; m < 3; ++m) {
            if (!inMethod(row, m))
                continue;
            for (int c = 0; c < lines; ++c)
                if (!row.value(2 + c).toString().isEmpty())
                    codes[m].insert(row.value(2 + c).toString());
            if (row.value(1).toLongLong() == 0)
                continue;
            for (const Total& total : std::as_const(spec.totals))
                totals[m][total.name] = cents(totals[m], total.name) + value(row, total.name);
        }
    // The sums of a state's line (every line without a state): its finished forms naming it, the
    // amounts of the lines naming it.
    const auto lineSums = [&](const QString& asked, int m) {
        const QString code = stateCode(asked);
        QVariantMap sums;
        for (const QVariantList& row : rows) {
            if (row.value(1).toLongLong() == 0 || !inMethod(row, m))
                continue;
            bool named = false;
            for (int c = 0; c < lines; ++c) {
                if (!code.isEmpty() && row.value(2 + c).toString() != code)
                    continue;
                named = true;
                for (const char* amount : { "STATEWAGE", "STATETAX", "LOCALWAGE", "LOCALTAX" })
                    sums[QLatin1String(amount)] = cents(sums, QLatin1String(amount))
                        + value(row, QStringLiteral("line%1:%2").arg(c + 1).arg(QLatin1String(amount)));
            }
            if (named)
                sums[QStringLiteral("TOT_FORMS")] = cents(sums, QStringLiteral("TOT_FORMS"))
                    + value(row, QStringLiteral("lines:TOT_FORMS"));
        }
        return sums;
    };
    QList<BareFigures> figures;
    for (int m = 0; m < 3; ++m) {
        BareFigures f;
        f.totals = totals[m];
        f.oneState = codes[m].size() == 1;
        const QString asked = f.oneState ? *codes[m].begin() : QString();
        bareNumber(db, f.line, asked);
        f.line.sums = lineSums(asked, m);
        figures << f;
    }
    if (!state.isEmpty()) {
        bareNumber(db, printed, state);
        printed.sums = lineSums(state, 2);
    }
    return figures;
}

// Runs `sql` with `params` on `db`.
void run(sqlite3* db, const QString& sql, const QVariantList& params = {})
{
    bindAndStep(db, sql, params);
}

// The SET list of `a`.
QString setList(const vexa::forms::Assignments& a)
{
    QStringList sets;
    for (const QString& column : a.columns)
        sets << QStringLiteral("[%1] = ?").arg(column);
    return sets.join(u", ");
}

// The payer as his rows copy him.
QVariantMap barePayer(sqlite3* db)
{
    return firstRow(db,
        QStringLiteral(
            "SELECT COALESCE(Name, '') AS Name, COALESCE(Name2, '') AS Name2, "
            "COALESCE(Address1, '') AS Address1, COALESCE(Address2, '') AS Address2, "
            "City || ', ' || State || ' ' || Zip AS CSZ, CONTACTNAME, Email, Telephone, Fax, Type, "
            "Kind FROM COMPANY WHERE COMPANYID = 1"));
}

// A stored row of the method written with its figures, the payer's names and contact.
void bareStoreRow(sqlite3* db, FilingMethod method, const BareFigures& f, const QVariantMap& payer)
{
    vexa::forms::Assignments a;
    a.set(QStringLiteral("TOT_FORMS"), cents(f.totals, QStringLiteral("TOT_FORMS")));
    a.set(QStringLiteral("E_NAME"), payer.value(QStringLiteral("Name")));
    a.set(QStringLiteral("E_NAME2"), payer.value(QStringLiteral("Name2")));
    a.set(QStringLiteral("E_ADDRLN1"), payer.value(QStringLiteral("Address1")));
    a.set(QStringLiteral("E_ADDRLN2"), payer.value(QStringLiteral("Address2")));
    a.set(QStringLiteral("E_CSZ"), payer.value(QStringLiteral("CSZ")));
    for (const QString& column : modW3::w3AmountColumns())
        a.set(column, vexa::transmittals::formatAmount(cents(f.totals, column)));
    a.set(QStringLiteral("CONTACT_NAME"), payer.value(QStringLiteral("CONTACTNAME")));
    a.set(QStringLiteral("EMAIL"), payer.value(QStringLiteral("Email")));
    a.set(QStringLiteral("PHONE"), payer.value(QStringLiteral("Telephone")));
    a.set(QStringLiteral("FAX"), payer.value(QStringLiteral("Fax")));
    a.set(QStringLiteral("STATE_1"), f.oneState ? f.line.state : QStringLiteral(" "));
    a.set(QStringLiteral("STATE_LN1"), f.oneState ? f.line.stateId : QStringLiteral("     "));
    for (const char* column : { "STATEWAGE", "STATETAX", "LOCALWAGE", "LOCALTAX" })
        a.set(QLatin1String(column), vexa::transmittals::formatAmount(f.line[QLatin1String(column)]));
    run(db, QStringLiteral("UPDATE W3 SET %1 WHERE COMPFEDID = 1 AND FILING = ?").arg(setList(a)),
        a.values + QVariantList { modW3::filingCode(method) });
}

// "INSERT INTO <print> (...) SELECT ... FROM <stored>" of the columns a print table takes from its
// stored table: every one they share, and SICKPAY from the W-3's SICKPAYTX.
QString bareCopy(sqlite3* db, const QString& target, const QString& source)
{
    QStringList from;
    for (const QVariantList& row :
        readRows(db, QStringLiteral("SELECT lower(name) FROM pragma_table_info('%1')").arg(source)))
        from << row.value(0).toString();
    QStringList into, select;
    for (const QVariantList& row :
        readRows(db, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(target))) {
        const QString name = row.value(0).toString();
        QString column = from.contains(name.toLower()) ? name : QString();
        if (source == QLatin1String("W3") && name.compare(QLatin1String("SICKPAY"), Qt::CaseInsensitive) == 0)
            column = QStringLiteral("SICKPAYTX");
        if (column.isEmpty())
            continue;
        into << QStringLiteral("[%1]").arg(name);
        select << QStringLiteral("[%1]").arg(column);
    }
    return QStringLiteral("INSERT INTO [%1] (%2) SELECT %3 FROM [%4]")
        .arg(target, into.join(u", "), select.join(u", "), source);
}

// The apostrophes of the print table's names and contact given back, in one statement.
QString bareApostrophes(sqlite3* db, const QString& key)
{
    const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(key);
    QStringList sets;
    for (const QVariantList& row :
        readRows(db, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(form.printTable))) {
        const QString name = row.value(0).toString();
        if (form.restoresApostrophes(name))
            sets << QStringLiteral("[%1] = CASE WHEN typeof([%1]) = 'text' THEN replace([%1], '\"', '''') "
                                   "ELSE [%1] END")
                        .arg(name);
    }
    return QStringLiteral("UPDATE [%1] SET %2").arg(form.printTable, sets.join(u", "));
}

void bareSplitPhones(sqlite3* db, const QString& table, const QStringList& targets)
{
    run(db,
        QStringLiteral("UPDATE [%1] SET [%2] = substr(PHONE, 2, 3), [%3] = substr(PHONE, -8), [%4] = "
                       "substr(FAX, 2, 3), [%5] = substr(FAX, -8)")
            .arg(table, targets[0], targets[1], targets[2], targets[3]));
}

// A W-3 print staged with bare SQLite: the rows the print takes written with the figures of their
// forms, the print row copied (for all methods the paper row, with the figures of every form and the
// hire wages of both rows), its telephone and fax split, the state printed, the apostrophes back.
void bareW3(sqlite3* db, const Print& p)
{
    const QString state = QString::fromLatin1(p.state);
    exec(db, "BEGIN");
    exec(db, "DELETE FROM TempPrintW3");
    const QVariantMap payer = barePayer(db);
    BareLine printed;
    const bool all = p.method == FilingMethod::All;
    const QList<BareFigures> figures = all ? bareAllFigures(db, printed, state)
                                           : QList { bareMethodFigures(db, p.method, printed, state) };
    if (all) {
        bareStoreRow(db, FilingMethod::Paper, figures[0], payer);
        bareStoreRow(db, FilingMethod::EFile, figures[1], payer);
    } else {
        bareStoreRow(db, p.method, figures[0], payer);
    }
    const vexa::forms::Assignments kinds
        = modCompany::kindMarks(payer.value(QStringLiteral("Type")).toString(),
            payer.value(QStringLiteral("Kind")).toString(), modCompany::MarkTable::W3);
    run(db, QStringLiteral("UPDATE W3 SET %1 WHERE COMPFEDID = 1").arg(setList(kinds)), kinds.values);
    const QString copy = bareCopy(db, QStringLiteral("TempPrintW3"), QStringLiteral("W3"));
    if (all)
        run(db,
            copy
                + QStringLiteral(
                    " WHERE rowid = (SELECT rowid FROM W3 WHERE COMPFEDID = 1 AND FILING IN ('P', "
                    "'E') ORDER BY FILING = 'P' DESC, rowid LIMIT 1)"));
    else
        run(db, copy + QStringLiteral(" WHERE COMPFEDID = 1 AND FILING = ?"),
            { modW3::filingCode(p.method) });
    exec(db, "UPDATE TempPrintW3 SET SLOT = rowid");
    if (all) {
        const BareFigures& f = figures[2];
        vexa::forms::Assignments a;
        a.set(QStringLiteral("TOT_FORMS"), cents(f.totals, QStringLiteral("TOT_FORMS")));
        for (const QString& column : modW3::w3AmountColumns())
            a.set(column == QLatin1String("SICKPAYTX") ? QStringLiteral("SICKPAY") : column,
                vexa::transmittals::formatAmount(cents(f.totals, column)));
        const QVariantMap hired = firstRow(db,
            QStringLiteral("SELECT COALESCE(SUM(CENTS(HIRE_WAGE)), 0) AS Hired FROM W3 WHERE COMPFEDID = 1 "
                           "AND FILING IN ('P', 'E')"));
        a.set(QStringLiteral("HIRE_WAGE"),
            vexa::transmittals::formatAmount(cents(hired, QStringLiteral("Hired"))));
        a.set(QStringLiteral("STATE_1"), f.oneState ? f.line.state : QString());
        a.set(QStringLiteral("STATE_LN1"), f.oneState ? f.line.stateId : QString());
        for (const char* column : { "STATEWAGE", "STATETAX", "LOCALWAGE", "LOCALTAX" })
            a.set(QLatin1String(column), vexa::transmittals::formatAmount(f.line[QLatin1String(column)]));
        run(db, QStringLiteral("UPDATE TempPrintW3 SET %1").arg(setList(a)), a.values);
    }
    bareSplitPhones(db, QStringLiteral("TempPrintW3"),
        { QStringLiteral("AREAPHONE"), QStringLiteral("PHONENUMBER"), QStringLiteral("AREAFAX"),
            QStringLiteral("FAXNUMBER") });
    if (!state.isEmpty())
        run(db,
            QStringLiteral("UPDATE TempPrintW3 SET TOT_FORMS = ?, STATE_1 = ?, STATE_LN1 = ?, STATEWAGE = ?, "
                           "STATETAX = ?, LOCALWAGE = ?, LOCALTAX = ?"),
            { printed[QStringLiteral("TOT_FORMS")], printed.state, printed.stateId,
                plain(printed[QStringLiteral("STATEWAGE")]), plain(printed[QStringLiteral("STATETAX")]),
                plain(printed[QStringLiteral("LOCALWAGE")]), plain(printed[QStringLiteral("LOCALTAX")]) });
    run(db, bareApostrophes(db, QStringLiteral("W3")));
    exec(db, "COMMIT");
}

// The W-3C of a state staged with bare SQLite: the row of the year copied, its telephone and fax
// split, the payer's number in the state and the one the forms reported before, each amount before
// beside its correct one, the apostrophes back.
void bareW3C(sqlite3* db, const Print& p)
{
    using namespace vexa::transmittals;
    const QString state = QString::fromLatin1(p.state);
    exec(db, "BEGIN");
    exec(db, "DELETE FROM TempPrintW3C");
    run(db,
        bareCopy(db, QStringLiteral("TempPrintW3C"), QStringLiteral("W3C"))
            + QStringLiteral(" WHERE COMPFEDID = 1 AND YR_CORR = ?"),
        { kYear });
    exec(db, "UPDATE TempPrintW3C SET SLOT = rowid");
    bareSplitPhones(db, QStringLiteral("TempPrintW3C"),
        { QStringLiteral("PHONE_AREA"), QStringLiteral("PHONE_NUM"), QStringLiteral("FAX_AREA"),
            QStringLiteral("FAX_NUM") });
    BareLine line;
    bareNumber(db, line, state);
    QString before;
    for (int n : { 1, 2 }) {
        const QVariantMap id = firstRow(db, bareW3CNumberBefore(n), { kYear, state });
        if (id.value(QStringLiteral("Id")).isValid()) {
            before = id.value(QStringLiteral("Id")).toString();
            break;
        }
    }
    line.sums = firstRow(db,
        QStringLiteral("SELECT %1 FROM W2C WHERE COMPFEDID = 1 AND YEAR = 'X' AND YR_CORR = :year")
            .arg(bareW3CStateSums(!state.isEmpty(), QStringLiteral("FORMCOUNT")).join(QStringLiteral(", "))),
        state.isEmpty() ? QVariantList { kYear } : QVariantList { state, kYear });
    const QStringList columns = modW3C::w3cStateAmountColumns();
    QStringList set { QStringLiteral("E_STATE = ?, E_ID_LN1 = ?, INCOR_E_STATE = ?, INCOR_STATE_ID = ?") };
    QVariantList values { line.state, line.stateId, line.state, before };
    const int pairs = int(columns.size()) / 2;
    for (int i = 0; i < pairs; ++i) {
        const qint64 previous = line[columns[i]];
        const qint64 correct = line[columns[i + pairs]];
        const bool empty = previous == 0 && correct == 0;
        set << QStringLiteral("[%1] = ?, [%2] = ?").arg(columns[i], columns[i + pairs]);
        values << (empty ? QString() : plain(previous)) << (empty ? QString() : plain(correct));
    }
    set << QStringLiteral("FORMCOUNT = ?");
    values << line[QStringLiteral("FORMCOUNT")];
    run(db, QStringLiteral("UPDATE TempPrintW3C SET %1").arg(set.join(u", ")), values);
    run(db, bareApostrophes(db, QStringLiteral("W3C")));
    exec(db, "COMMIT");
}

void bareSide(benchmark::State& state, int k)
{
    freshFile(g_path);
    sqlite3* db = openBuilt(g_path);
    vexa::db::registerVbFunctions(db);
    for (auto _ : state) {
        if (kPrints[k].w3c)
            bareW3C(db, kPrints[k]);
        else
            bareW3(db, kPrints[k]);
    }
    collect(db, kPrints[k], g_bare[k], g_bareTables[k]);
    sqlite3_close(db);
}

std::string layerName(int k)
{
    return std::string("BM_") + kPrints[k].name;
}

std::string bareName(int k)
{
    return std::string("BM_Bare_") + kPrints[k].name;
}

// Every staging's two sides, in turns: the W-3 of all methods runs beside its methods' prints.
const bool registered = [] {
    std::vector<std::pair<std::string, std::function<void(benchmark::State&)>>> sides;
    for (int k = 0; k < kPrintCount; ++k) {
        sides.emplace_back(layerName(k), [k](benchmark::State& s) { layerSide(s, k); });
        sides.emplace_back(bareName(k), [k](benchmark::State& s) { bareSide(s, k); });
    }
    registerInTurns(sides, iterations(3), repetitions(7));
    return true;
}();

// Each staging's growth guard: its steps on a file of the check's forms and on one of eight times them.
const bool guarded = [] {
    for (const Print& p : kPrints)
        guardGrowth(
            std::string("the staging of the ") + p.name + " print", kPayerForms, [&p](const QDir& dir) {
                const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
                buildFile(path);
                return programSteps(path, "the staging the growth guard weighs", [&p] { return stage(p); });
            });
    return true;
}();

std::string described(const Print& p)
{
    std::string text = p.w3c ? "the W-3C of a year"
                             : std::string("the W-3 of ")
            + (p.method == FilingMethod::Paper        ? "paper forms"
                    : p.method == FilingMethod::EFile ? "e-filed forms"
                                                      : "all methods");
    return text + (*p.state ? std::string(" for ") + p.state : std::string(" without a state"));
}

// The W-3 of all methods against the larger of its two methods' prints, and against both together.
void printAllAgainstMethods(const QMap<QString, double>& times, int all, int paper, int efile)
{
    const double a = timeOf(times, layerName(all).c_str());
    const double pa = timeOf(times, layerName(paper).c_str());
    const double e = timeOf(times, layerName(efile).c_str());
    if (checkRun() || a <= 0 || pa <= 0 || e <= 0)
        return;
    const double larger = std::max(pa, e);
    std::printf("%s: %.2f ms against %.2f ms, the larger of the paper (%.2f ms) and e-file (%.2f ms) "
                "prints (%.2fx); against both together %.2f ms (%.2fx)\n",
        described(kPrints[all]).c_str(), a, larger, pa, e, a / larger, pa + e, a / (pa + e));
}

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runOnBuiltFile(argc, argv, g_path, buildFile);
    for (int k = 0; k < kPrintCount; ++k)
        printRatio(times,
            QStringLiteral("staging %1, %2 of %3 W-2 forms")
                .arg(QString::fromStdString(described(kPrints[k])))
                .arg(int(kPayerForms))
                .arg(int(kForms)),
            layerName(k).c_str(), bareName(k).c_str());
    printAllAgainstMethods(times, 2, 0, 1);
    printAllAgainstMethods(times, 5, 3, 4);
    static std::vector<std::string> figures, tables;
    for (int k = 0; k < kPrintCount; ++k) {
        figures.push_back(described(kPrints[k]) + ": the print row's figures");
        tables.push_back(described(kPrints[k]) + ": the print table and the stored rows");
    }
    for (int k = 0; k < kPrintCount; ++k) {
        sameWork(g_layer[k], g_bare[k], figures[k].c_str(),
            [](const QString& row) { return row.startsWith(QLatin1String("1|")); });
        sameWork(g_layerTables[k], g_bareTables[k], tables[k].c_str());
    }
    return exitStatus();
}
