// deps: vexa_printing_core
// A print run's staging of 10,000 chosen 1099-MISC forms of one payer (the print table emptied, every
// chosen form copied with its names' apostrophes back, its state lines as stored, its truncated TIN as the
// full name and its SLOT, the sorted view made and read) against bare SQLite doing the same: the chosen
// keys put in a work table, one INSERT ... SELECT of the chosen finished forms with the same values, the
// same view made and read. The chosen payer has forms that were not chosen, and the check compares the
// whole print table and the view's order. Prints both times and their ratio. The check's growth guard
// counts the staging's SQLite steps at the check's forms and at eight times them (a cost per form in C++
// is not counted: it stays with the timed ratio).
#include "common/DBObj.h"
#include "forms/core/FormRegistry.h"
#include "printing/modPrintStaging.h"

#include "BenchSupport.h"
#include "ProgramSteps.h"

namespace {

using namespace vexa::bench;

const Size kChosen = sized(10000, 50);
const Size kNotChosen = sized(2000, 6); // the chosen payer's other forms
const Size kOtherForms = sized(40000, 20);
QString g_path;
// The forms each side staged: by their keys in the view's order, and in a check the whole table.
SideResult<QString> g_layerStaged, g_bareStaged;
SideResult<QString> g_layerTable, g_bareTable;

void collect(sqlite3* db, SideResult<QString>& staged, SideResult<QString>& table)
{
    staged = scalar(db,
        QStringLiteral(
            "SELECT count(*) || ':' || group_concat(COMPFEDID || ',' || PERSID || ',' || ID_CLIENT, "
            "';') FROM TempPrint99MISC"));
    table = inCheck([db] { return tablesText(db, { QStringLiteral("Print99MISC") }); });
}

// Form i of the file: the chosen payer's first kChosen + kNotChosen, then the other payers'.
int payerOf(int i)
{
    return i < kChosen + kNotChosen ? 1 : 2 + i % 50;
}
int persIdOf(int i)
{
    return i % 500 + 1;
}
int clientOf(int i)
{
    return i / 500 + 1;
}

// The shipped schema, the chosen payer's forms (some without state tax, their first state line
// printed as stored all the same; some with a TIN of zeros; a few unfinished) and the other payers'
// forms.
void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    for (int i = 0; i < kChosen + kNotChosen + kOtherForms; ++i)
        exec(db,
            QStringLiteral(
                "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, P_NAME, R_FNAME, "
                "R_LNAME, R_SSN, ACCT_NO, NONEE_COM, STATETX1, P_STATE1) VALUES (%1, %2, '%3', %5, "
                "'Payer', 'Ann', 'O\"Hara %2', '%6-00-%4', 'A-%2', '%2.00', '%7', 'SC')")
                .arg(payerOf(i))
                .arg(persIdOf(i))
                .arg(clientOf(i))
                .arg(i % 10000, 4, 10, QLatin1Char('0'))
                .arg(i % 97 ? -1 : 0)
                .arg(i % 13 ? QStringLiteral("100") : QStringLiteral("000"))
                .arg(i % 3 ? QStringLiteral("12.00") : QString()));
    finishBuilding(db);
}

const vexa::forms::FormDescriptor& misc()
{
    return *vexa::forms::findForm(QStringLiteral("1099MISC"));
}

QString sortClause()
{
    return modPrintStaging::BuildPrintSortClause(misc(), QStringLiteral("Last Name"));
}

QList<modPrintStaging::PrintKey> chosenKeys()
{
    QList<modPrintStaging::PrintKey> keys;
    for (int i = 0; i < kChosen; ++i)
        keys.append({ QString::number(persIdOf(i)), QString::number(clientOf(i)) });
    return keys;
}

// The chosen forms staged, the sorted view made and read.
bool stage(const QList<modPrintStaging::PrintKey>& keys, const QString& clause)
{
    if (modPrintStaging::StageChosen(misc(), QStringLiteral("1"), keys, false)
            != modPrintStaging::Status::Done
        || modPrintStaging::CreateSortedPrintQuery(misc(), clause) != modPrintStaging::Status::Done
        || !modPrintStaging::RecordCount(misc()))
        return false;
    dbObj().GetDBHandle()->OpenRecordset(QStringLiteral("SELECT * FROM TempPrint99MISC"));
    return true;
}

void BM_StagePrint_Staging(benchmark::State& state)
{
    freshFile(g_path);
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    const QList<modPrintStaging::PrintKey> keys = chosenKeys();
    const QString clause = sortClause();
    for (auto _ : state) {
        if (!stage(keys, clause)) {
            state.SkipWithError("the staging failed");
            break;
        }
    }
    collect(dbObj().GetDBHandle()->handle(), g_layerStaged, g_layerTable);
    dbObj().CloseDB();
}

// What a print column holds: the form column's value, its apostrophes back where the form keeps them
// as double quotes.
QString copiedValue(const QString& column)
{
    const auto& form = misc();
    QString value = QStringLiteral("f.[%1]").arg(column);
    if (form.restoresApostrophes(column))
        value = QStringLiteral("CASE WHEN typeof(%1) = 'text' THEN replace(%1, '\"', '''') ELSE %1 END")
                    .arg(value);
    return value;
}

// The TIN as the print shows it: the last four digits of an SSN, blank for one of zeros or a made-up
// one.
QString truncatedTin(const QString& column)
{
    const QString t = QStringLiteral("COALESCE(CAST(f.[%1] AS TEXT), '')").arg(column);
    return QStringLiteral("CASE WHEN %1 GLOB 'ZEB*' THEN ' ' "
                          "WHEN length(%1) = 10 THEN CASE WHEN %1 GLOB '00*' THEN ' ' ELSE %1 END "
                          "WHEN length(%1) = 11 THEN CASE WHEN %1 GLOB '000*' THEN ' ' ELSE '***-**-' || "
                          "substr(%1, -4) END ELSE '' END")
        .arg(t);
}

void BM_StagePrint_BareInsertSelect(benchmark::State& state)
{
    freshFile(g_path);
    sqlite3* db = openBuilt(g_path);
    // Every column the two tables share, as the staging copies them.
    QStringList columns;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
        "SELECT p.name FROM pragma_table_info('Print99MISC') p "
        "JOIN pragma_table_info('1099MISC') f ON f.name = p.name COLLATE NOCASE "
        "WHERE p.name NOT IN ('SLOT', 'R_FULLNAME') ORDER BY p.cid",
        -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    QStringList names, values;
    for (const QString& c : columns) {
        names << QStringLiteral("[%1]").arg(c);
        values << copiedValue(c);
    }
    exec(db, "CREATE TEMP TABLE Chosen (Position INTEGER PRIMARY KEY, PersID INTEGER, ClientID TEXT)");
    const QByteArray copy = QStringLiteral(
        "INSERT INTO Print99MISC (%1, R_FULLNAME, SLOT) SELECT %2, %3, %4 - 1 + row_number() "
        "OVER (ORDER BY k.Position, f.rowid) FROM temp.Chosen k JOIN [1099MISC] f ON "
        "f.COMPFEDID = 1 AND f.PERSID = k.PersID AND f.ID_CLIENT = k.ClientID WHERE "
        "COALESCE(f.FINISHED, 0) <> 0 ORDER BY k.Position, f.rowid")
                                .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                                    truncatedTin(misc().party.tinColumn))
                                .arg(modPrintStaging::formSlots)
                                .toUtf8();
    const QByteArray view = (QStringLiteral("CREATE TEMP VIEW TempPrint99MISC AS ")
        + modPrintStaging::sortedPrintSelect(misc(), sortClause()))
                                .toUtf8();
    for (auto _ : state) {
        exec(db, "BEGIN");
        exec(db, "DELETE FROM Print99MISC");
        exec(db, "DELETE FROM temp.Chosen");
        sqlite3_stmt* key = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO temp.Chosen (PersID, ClientID) VALUES (?, ?)", -1, &key, nullptr);
        for (int i = 0; i < kChosen; ++i) {
            sqlite3_bind_int(key, 1, persIdOf(i));
            bindText(key, 2, QByteArray::number(clientOf(i)));
            stepAndReset(key);
        }
        sqlite3_finalize(key);
        exec(db, copy.constData());
        exec(db, "COMMIT");
        exec(db, "DROP VIEW IF EXISTS TempPrint99MISC");
        exec(db, view.constData());
        // The view read whole, each value as the program's record set keeps it.
        sqlite3_prepare_v2(db, "SELECT * FROM TempPrint99MISC", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                benchmark::DoNotOptimize(sqlite3_column_value(stmt, c));
        sqlite3_finalize(stmt);
    }
    collect(db, g_bareStaged, g_bareTable);
    sqlite3_close(db);
}

const bool guarded = guardGrowth(
    "the staging of the chosen forms and the read of its view", kChosen, [](const QDir& dir) {
        const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
        buildFile(path);
        const QList<modPrintStaging::PrintKey> keys = chosenKeys();
        const QString clause = sortClause();
        return programSteps(path, "the staging the growth guard weighs", [&] { return stage(keys, clause); });
    });

BENCHMARK(BM_StagePrint_Staging)->Unit(benchmark::kMillisecond)->Iterations(iterations(5));
BENCHMARK(BM_StagePrint_BareInsertSelect)->Unit(benchmark::kMillisecond)->Iterations(iterations(5));

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runOnBuiltFile(argc, argv, g_path, buildFile);
    printRatio(times, "staging 10,000 chosen 1099-MISC forms and reading the sorted view",
        "BM_StagePrint_Staging", "BM_StagePrint_BareInsertSelect");
    sameWork(g_layerStaged, g_bareStaged, "the forms staged, in the view's order",
        [](const QString& staged) { return !staged.isEmpty() && !staged.startsWith(u'0'); });
    sameWork(g_layerTable, g_bareTable, "the print table's rows",
        [](const QString& table) { return table.contains(QLatin1String("***-**-")); });
    return exitStatus();
}
