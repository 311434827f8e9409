// deps: vexa_transmittals_core
// Recomputing one payer's W-3C row of a corrected year over his 20,000 W-2C forms of that year among
// 140,000 of 100 payers, for a row that keeps a state and for one that keeps none: the store (payer
// read, the state still named, one aggregate of the federal boxes and the state section, the payer's
// number in the state and the one reported before, the row update and the kind marks in one
// transaction) against the bare aggregate statement of the same rows on the same file, written here
// with plain conditions on the state columns. Prints both times and their ratio for each row. The check
// compares the stored figures with the bare sums, and its growth guard counts each store's SQLite steps
// at the check's forms and at eight times them, among as many payers (a cost per form in C++ is not
// counted: it stays with the timed ratio).
#include "common/DBObj.h"
#include "common/TaxYear.h"
#include "platform/db/SqlFunctions.h"
#include "transmittals/modW3C.h"

#include "BareW3C.h"
#include "BenchSupport.h"
#include "ProgramSteps.h"

namespace {

using namespace vexa::bench;

const Size kForms = sized(140000, 280);
const int kPayers = fixedSize(100, 4);
const Size kPayerForms = sized(40000, 80); // the forms of payer 1, half of each corrected year
QString g_path;

// The two rows of payer 1: the year whose row keeps IL, and the year whose row keeps no state.
struct Row {
    const char* name;
    const char* year;
    const char* state;
};
const Row kRows[] = { { "State", "2013", "IL" }, { "NoState", "2012", "" } };
constexpr int kRowCount = int(std::size(kRows));
// The figures each side left of each row, for the check: the forms, then the cents of the federal and
// state boxes the row stores.
SideResult<QString> g_layer[kRowCount], g_bare[kRowCount];

// Every form names a state on its first line (IL, CO or WI by turns, one in seven corrected to CO) and
// one in five IL on its second (half of those corrected to WI, half keeping no correct state).
void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    insertPayers(db, kPayers, ", Address1, City, State, Zip, Telephone, CONTACTNAME, Type, Kind",
        ", '1 Main St', 'Greenville', 'SC', '29601', '(864) 209-7351', 'Pat Doe', '941 (Regular)', 'None "
        "Apply'");
    exec(db,
        "INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES ('47-1000001', 'Payer 1', 'IL', "
        "'IL-4471')");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, YR_CORR, YEAR, EE_SSN, WAGES, CORR_WAGE, FEDTX_WH, "
        "CORR_TXWH, CODE12A, AMT12A, CORR_CODE12A, CORR_AMT12A, CODE12B, AMT12B, STATE1, STATE_LN1, "
        "CORR_STATE1, STWG1, CORR_STWG1, STTX1, CORR_STTX1, LCWG1, CORR_LCTX1, STATE2, CORR_STATE2, STWG2, "
        "CORR_STWG2, STTX2) VALUES "
        "(?, ?, '1', ?, ?, ?, ?, ?, '100.00', '110.00', ?, '250.00', ?, '260.00', 'CC', '40.00', ?, ?, ?, ?, "
        "?, '20.00', '22.00', '5.00', '0.50', ?, ?, '30.00', '35.00', '3.00')",
        -1, &stmt, nullptr);
    const char* const states[] = { "IL", "CO", "WI" };
    for (int i = 0; i < kForms; ++i) {
        const int payer = i < kPayerForms ? 1 : 2 + i % (kPayers - 1);
        const QByteArray wages = QByteArray::number(1000 + i % 977) + ".25";
        const char* state = states[i % 3];
        const bool second = i % 5 == 0;
        sqlite3_bind_int(stmt, 1, payer);
        sqlite3_bind_int(stmt, 2, i);
        sqlite3_bind_text(stmt, 3, i % 2 ? "2013" : "2012", 4, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 4, i % 10 > 1 ? "X" : "", -1, SQLITE_STATIC);
        bindText(stmt, 5, "801-20-" + QByteArray::number(1000 + i % 9000));
        for (int column : { 6, 7, 13, 14 })
            bindText(stmt, column, wages);
        sqlite3_bind_text(stmt, 8, i % 3 ? "D" : "EE", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 9, i % 3 ? "D" : "C", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 10, state, -1, SQLITE_STATIC);
        bindText(stmt, 11, "OLD-" + QByteArray(state));
        sqlite3_bind_text(stmt, 12, i % 7 ? state : "CO", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 15, second ? "IL" : "", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 16, second && i % 10 ? "WI" : "", -1, SQLITE_STATIC);
        stepAndReset(stmt);
    }
    sqlite3_finalize(stmt);
    exec(db,
        "INSERT INTO W3C (COMPFEDID, YR_CORR, E_STATE, FORMCOUNT, E_NAME, CONTACT) VALUES (1, '2013', 'IL', "
        "9, "
        "'Payer 1', 'Pat Doe'), (1, '2012', NULL, 9, 'Payer 1', 'Pat Doe')");
    finishBuilding(db);
}

// The stored figures the check compares, each amount as cents.
const char* const kCompared[] = { "WAGES", "CORR_WAGE", "CODE1", "CORR_HIRE_WAGE", "STWGS_LN1", "CORR_STWG",
    "STTX_LN1", "CORR_STTX", "LOCWG_LN1", "CORR_LCTX" };

QString storedFigures(sqlite3* db, const Row& r)
{
    QStringList columns { QStringLiteral("FORMCOUNT") };
    for (const char* c : kCompared)
        columns << QStringLiteral("CENTS(%1)").arg(QLatin1String(c));
    return scalar(db,
        QStringLiteral("SELECT %1 FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = '%2'")
            .arg(columns.join(QStringLiteral(" || '|' || ")), QLatin1String(r.year)));
}

// The bare statement of a row's sums: the finished forms of the year, each federal box before and
// correct, box 12's deferred compensation and HIRE wages, and the state section of `state` (none:
// both lines of every form), whose conditions compare the stored codes as they stand. The row's
// number reported before is the store's, not summed: at the first form naming the state it is found.
QString bareSql(const QString& state, QVariantList& params)
{
    const auto sum = [](const QString& value) { return QStringLiteral("COALESCE(SUM(%1), 0)").arg(value); };
    QStringList sums { QStringLiteral("COUNT(*) AS FORMCOUNT") };
    for (const auto& [name, column] :
        { std::pair { "WAGES", "WAGES" }, std::pair { "CORR_WAGE", "CORR_WAGE" },
            std::pair { "FEDTX_WH", "FEDTX_WH" }, std::pair { "CORR_FDTX", "CORR_TXWH" },
            std::pair { "SS_WAGES", "SS_WAGES" }, std::pair { "CORR_SSWG", "CORR_SSWG" },
            std::pair { "SSTX_WH", "SSTX_WH" }, std::pair { "CORR_SSTX", "CORR_SSTX" },
            std::pair { "MED_WAGES", "MED_WAGES" }, std::pair { "CORR_MED", "CORR_MED" },
            std::pair { "MEDTX_WH", "MEDTX_WH" }, std::pair { "CORR_MTAX", "CORR_MTAX" },
            std::pair { "SS_TIPS", "SS_TIPS" }, std::pair { "CORR_SSTP", "CORR_SSTP" },
            std::pair { "ALLOC_TPS", "ALLOC_TPS" }, std::pair { "CORR_ALLO", "CORR_ALLO" },
            std::pair { "ADV_EIC", "ADV_PMT" }, std::pair { "CORR_EIC", "CORR_ADV" },
            std::pair { "DEP_CARE", "DEPENDENT" }, std::pair { "CORR_DEP", "CORR_DEPEND" },
            std::pair { "NON_PLAN", "NONQUALIFIED" }, std::pair { "CORR_NON", "CORR_NON" } })
        sums << QStringLiteral("%1 AS %2")
                    .arg(sum(QStringLiteral("CENTS(%1)").arg(QLatin1String(column))), QLatin1String(name));
    const QStringList deferred = taxyear::deferredCompensationCodes();
    QStringList marks;
    for (qsizetype i = 0; i < deferred.size(); ++i)
        marks << QStringLiteral("?");
    for (const auto& [name, prefix, codes] :
        { std::tuple { "CODE1", "", true }, std::tuple { "CORR_CODE1", "CORR_", true },
            std::tuple { "HIRE_WAGE", "", false }, std::tuple { "CORR_HIRE_WAGE", "CORR_", false } }) {
        QStringList lines;
        for (const char* l : { "A", "B", "C", "D" }) {
            lines << sum(QStringLiteral("CASE WHEN %1CODE12%2 IN (%3) THEN CENTS(%1AMT12%2) END")
                             .arg(QLatin1String(prefix), QLatin1String(l),
                                 codes ? marks.join(QStringLiteral(", ")) : QStringLiteral("'CC'")));
            if (codes)
                params += QVariantList(deferred.cbegin(), deferred.cend());
        }
        sums << QStringLiteral("%1 AS %2").arg(lines.join(QStringLiteral(" + ")), QLatin1String(name));
    }
    sums << bareW3CStateSums(!state.isEmpty(), QStringLiteral("STATE_FORMS"));
    return QStringLiteral("SELECT %1 FROM W2C WHERE COMPFEDID = 1 AND YEAR = 'X' AND YR_CORR = :year")
        .arg(sums.join(QStringLiteral(", ")));
}

void layerSide(benchmark::State& state, int k)
{
    freshFile(g_path);
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    for (auto _ : state) {
        auto tx = dbObj().transaction();
        benchmark::DoNotOptimize(modW3C::storeW3C(1, QLatin1String(kRows[k].year)));
        tx.commit();
    }
    g_layer[k] = storedFigures(dbObj().GetDBHandle()->handle(), kRows[k]);
    dbObj().CloseDB();
}

void bareSide(benchmark::State& state, int k)
{
    const Row& r = kRows[k];
    sqlite3* db = openBuilt(g_path);
    vexa::db::registerVbFunctions(db);
    QVariantList params;
    const QByteArray sql = bareSql(QLatin1String(r.state), params).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    for (auto _ : state) {
        bindParams(stmt, params);
        for (const auto& [name, value] : { std::pair { ":state", r.state }, std::pair { ":year", r.year } })
            if (const int at = sqlite3_bind_parameter_index(stmt, name))
                sqlite3_bind_text(stmt, at, value, -1, SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QMap<QString, qint64> sums;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                sums.insert(QString::fromUtf8(sqlite3_column_name(stmt, c)), sqlite3_column_int64(stmt, c));
            QStringList figures { QString::number(sums.value(QStringLiteral("FORMCOUNT"))) };
            for (const char* c : kCompared)
                figures << QString::number(sums.value(QLatin1String(c)));
            g_bare[k] = figures.join(u'|');
        }
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

std::string layerName(int k)
{
    return std::string("BM_StoreW3C_") + kRows[k].name;
}

std::string bareName(int k)
{
    return std::string("BM_BareAggregate_") + kRows[k].name;
}

const bool registered = [] {
    std::vector<std::pair<std::string, std::function<void(benchmark::State&)>>> sides;
    for (int k = 0; k < kRowCount; ++k) {
        sides.emplace_back(layerName(k), [k](benchmark::State& s) { layerSide(s, k); });
        sides.emplace_back(bareName(k), [k](benchmark::State& s) { bareSide(s, k); });
    }
    registerInTurns(sides, iterations(10), repetitions(5));
    return true;
}();

const bool guarded = [] {
    for (const Row& r : kRows)
        guardGrowth(
            std::string("the W-3C row of one payer, ") + (*r.state ? "keeping a state" : "keeping none"),
            kPayerForms / 2, [&r](const QDir& dir) {
                const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
                buildFile(path);
                return programSteps(path, "the store the growth guard weighs", [&r] {
                    auto tx = dbObj().transaction();
                    return modW3C::storeW3C(1, QLatin1String(r.year)) != modW3C::StoreResult::Failed
                        && tx.commit();
                });
            });
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runOnBuiltFile(argc, argv, g_path, buildFile);
    static std::vector<std::string> what;
    for (int k = 0; k < kRowCount; ++k) {
        printRatio(times,
            QStringLiteral("recompute one payer's W-3C row %1 over %2 of %3 W-2C forms")
                .arg(*kRows[k].state ? QStringLiteral("keeping a state") : QStringLiteral("keeping none"))
                .arg(int(kPayerForms) / 2)
                .arg(int(kForms)),
            layerName(k).c_str(), bareName(k).c_str());
        what.push_back(std::string("the figures the W-3C row ")
            + (*kRows[k].state ? "of a state" : "of no state") + " stores");
    }
    for (int k = 0; k < kRowCount; ++k)
        sameWork(g_layer[k], g_bare[k], what[k].c_str(),
            [](const QString& figures) { return !figures.startsWith(QLatin1Char('0')); });
    return exitStatus();
}
