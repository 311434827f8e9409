// deps: vexa_formlist
// The list window's fills for a payer with 20,000 recipients (half of them with a finished 1099-MISC
// and an account number) and 5,000 of last year's recipients: the plain fill followed by the sorted
// one, as a payer choice runs them (account numbers copied, recipients staged, both lists read and their
// lines built), against the same statements and lines with bare SQLite on the same file, which the
// program checks build the same lines first. Prints both times and their ratio. The check's growth guard
// counts the SQLite steps of both fills at the check's recipients and at eight times them (a cost per line
// in C++ is not counted: it stays with the timed ratio).
#include "common/DBObj.h"
#include "formlist/ListFiller.h"
#include "forms/core/FormRegistry.h"

#include "BenchSupport.h"
#include "ProgramSteps.h"

#include <QDir>

namespace {

using namespace vexa::bench;

const Size kRecipients = sized(20000, 40);
const Size kLastYear = sized(5000, 10);
QString g_path;

QByteArray utf8(const QString& s)
{
    return s.toUtf8();
}

void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    exec(db, "INSERT INTO COMPANY (COMPANYID, Comp_ID, Name) VALUES (1, '47-1000001', 'Payer 1')");
    for (int i = 1; i <= kRecipients; ++i) {
        const bool finished = i % 2 == 0;
        exec(db,
            utf8(QStringLiteral(
                     "INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, FNAME, LNAME, NAME2, [1099MISC]) "
                     "VALUES (1, %1, '%2-%3-%4', -1, 'First%1', 'Last%5', '', %6)")
                     .arg(i)
                     .arg(100 + i % 800)
                     .arg(10 + i % 90)
                     .arg(1000 + i % 9000)
                     .arg((i * 7919) % kRecipients)
                     .arg(finished ? -1 : 0))
                .constData());
        if (finished)
            exec(db,
                utf8(QStringLiteral(
                         "INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) "
                         "VALUES (1, %1, '1', '1099MISC', 'A%2')")
                         .arg(i)
                         .arg((i * 31) % 100000))
                    .constData());
    }
    for (int i = 1; i <= kLastYear; ++i)
        exec(db,
            utf8(QStringLiteral("INSERT INTO Recipient (TempID, SSN, FirstName, LastName) "
                                "VALUES (%1, '9%2-%3-%4', 'Old%1', 'Prior%1')")
                     .arg(i)
                     .arg(10 + i % 90)
                     .arg(10 + i % 89)
                     .arg(1000 + i))
                .constData());
    finishBuilding(db);
}

void BM_Fill_PlainThenSorted(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    const auto& form = *vexa::forms::findForm(QStringLiteral("1099MISC"));
    for (auto _ : state) {
        const auto plain = vexa::formlist::fillPlain(form, 1);
        const auto sorted = vexa::formlist::fillSorted(form, 1, QStringLiteral("Last Name"));
        if (!plain.ok || !sorted.ok || sorted.left.size() + sorted.right.size() < size_t(kRecipients))
            state.SkipWithError("fill failed");
    }
    dbObj().CloseDB();
}

// What the bare side builds of a row: the line, its key and its order value, as the lists keep them.
struct BareLine {
    QString text;
    QString tin;
    int persId = 0;
    int tempId = 0;
    QString order;
};

struct BareRow {
    QString account, name2, first, last, tin;
    int persId = 0;
    int tempId = 0;
    QString order;
};

QString columnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text) : QString();
}

// Reads the rows of `sql` (account, name 2, first, last, TIN, PERSID[, TempID], order value), names
// with their stored double quotes back to apostrophes.
std::vector<BareRow> bareRows(sqlite3* db, const char* sql, bool withTempId)
{
    std::vector<BareRow> rows;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        BareRow r { columnText(stmt, 0), columnText(stmt, 1).replace(u'"', u'\''),
            columnText(stmt, 2).replace(u'"', u'\''), columnText(stmt, 3).replace(u'"', u'\''),
            columnText(stmt, 4), sqlite3_column_int(stmt, 5), 0, columnText(stmt, withTempId ? 7 : 6) };
        r.tempId = withTempId ? sqlite3_column_int(stmt, 6) : r.persId;
        rows.push_back(std::move(r));
    }
    sqlite3_finalize(stmt);
    return rows;
}

template <class Build> std::vector<BareLine> bareLines(const std::vector<BareRow>& rows, Build build)
{
    std::vector<BareLine> out;
    out.reserve(rows.size());
    for (const BareRow& r : rows)
        out.push_back({ build(r), r.tin, r.persId, r.tempId, r.order });
    return out;
}

// The account numbers copied where they differ and the left list's recipients staged: last year's the
// payer does not have, then the payer's without a 1099-MISC.
void bareStage(sqlite3* db)
{
    exec(db,
        "UPDATE PERSON SET CONTROLID = COALESCE((SELECT ControlID.AccountNumber FROM ControlID WHERE "
        "ControlID.CompanyID = PERSON.COMPANYID AND ControlID.PersID = PERSON.PERSID AND ControlID.TaxForm = "
        "'1099MISC' AND ControlID.ClientID = '1' LIMIT 1), '') WHERE COMPANYID = 1 AND CONTROLID IS NOT "
        "COALESCE((SELECT ControlID.AccountNumber FROM ControlID WHERE ControlID.CompanyID = "
        "PERSON.COMPANYID "
        "AND ControlID.PersID = PERSON.PERSID AND ControlID.TaxForm = '1099MISC' AND ControlID.ClientID = "
        "'1' LIMIT 1), '') COLLATE BINARY");
    exec(db, "DELETE FROM RecipientTemp");
    exec(db,
        "INSERT INTO RecipientTemp (FirstName, Initial, LastName, Suffix, SSN, FormType, PersID, NameLine2, "
        "Address1, Address2, City, State, Zip, TempID) SELECT FirstName, Initial, LastName, Suffix, SSN, 0, "
        "0, NameLine2, Address1, Address2, City, State, Zip, TempID FROM Recipient");
    exec(db, "DELETE FROM RecipientTemp WHERE SSN IN (SELECT SSN FROM PERSON WHERE COMPANYID = 1)");
    exec(db,
        "INSERT INTO RecipientTemp (FirstName, Initial, LastName, Suffix, SSN, FormType, PersID, ControlID, "
        "COMPANYID, NameLine2, Address1, Address2, City, State, Zip, TempID) SELECT FNAME, MNAME, LNAME, "
        "SUFFIX, SSN, [1099MISC], PERSID, CONTROLID, COMPANYID, NAME2, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, "
        "PERSID FROM PERSON WHERE COMPANYID = 1 AND [1099MISC] = 0");
    exec(db, "UPDATE RecipientTemp SET Email = '' WHERE Email IS NULL");
    exec(db, "UPDATE RecipientTemp SET ControlID = '' WHERE ControlID IS NULL");
}

struct BareFill {
    std::vector<BareLine> left, right;
};

// The plain fill: TIN order on the left, account number then TIN on the right.
BareFill barePlain(sqlite3* db)
{
    BareFill fill;
    exec(db, "BEGIN");
    bareStage(db);
    const auto name = [](const BareRow& r) {
        if (!r.last.trimmed().isEmpty())
            return QStringLiteral(" :   ") + r.last + QStringLiteral(", ") + r.first + u'\t' + r.name2;
        if (!r.first.trimmed().isEmpty())
            return QStringLiteral(" :   ") + r.first.trimmed() + u'\t' + r.name2;
        return QStringLiteral(" :   ") + r.name2 + u'\t';
    };
    fill.left
        = bareLines(bareRows(db,
                        "SELECT ControlID, NameLine2, FirstName, LastName, SSN, PersID, TempID, SSN FROM "
                        "RecipientTemp ORDER BY SSN",
                        true),
            [&](const BareRow& r) {
                return QStringLiteral("  ") + r.tin + name(r) + QStringLiteral("\t\t\t\t")
                    + QString::number(r.persId) + QStringLiteral("     ") + QString::number(r.tempId);
            });
    fill.right
        = bareLines(bareRows(db,
                        "SELECT CONTROLID, NAME2, FNAME, LNAME, SSN, PERSID, CONTROLID FROM PERSON WHERE "
                        "COMPANYID = 1 AND [1099MISC] <> 0 ORDER BY CONTROLID, SSN",
                        false),
            [&](const BareRow& r) {
                return QStringLiteral("  ") + r.tin + name(r) + QStringLiteral("\t\t\t\t")
                    + QString::number(r.persId);
            });
    exec(db, "COMMIT");
    return fill;
}

// The fill sorted by last name.
BareFill bareSorted(sqlite3* db)
{
    BareFill fill;
    exec(db, "BEGIN");
    bareStage(db);
    const auto build = [](const BareRow& r, bool left) {
        QString out = QStringLiteral(" ") + r.tin;
        if (!r.last.trimmed().isEmpty())
            out += QStringLiteral(" :  ") + r.last + QStringLiteral(", ") + r.first + u'\t' + r.name2
                + QStringLiteral("\t\t\t\t");
        else if (!r.first.trimmed().isEmpty())
            out += QStringLiteral(" :  ") + r.first.trimmed() + u'\t' + r.name2 + QStringLiteral("\t\t\t\t");
        else
            out += QStringLiteral(" :   ") + r.name2 + QStringLiteral("\t\t\t\t\t");
        out += QStringLiteral("     ") + QString::number(r.persId);
        if (left)
            out += QStringLiteral("     ") + QString::number(r.tempId);
        return out;
    };
    fill.left
        = bareLines(bareRows(db,
                        "SELECT ControlID, NameLine2, FirstName, LastName, SSN, PersID, TempID, LastName "
                        "FROM RecipientTemp ORDER BY LastName",
                        true),
            [&](const BareRow& r) { return build(r, true); });
    fill.right = bareLines(bareRows(db,
                               "SELECT CONTROLID, NAME2, FNAME, LNAME, SSN, PERSID, LNAME FROM PERSON WHERE "
                               "COMPANYID = 1 AND [1099MISC] <> 0 ORDER BY LNAME",
                               false),
        [&](const BareRow& r) { return build(r, false); });
    exec(db, "COMMIT");
    return fill;
}

// The same work with bare SQLite: both fills' account copies, staging, reads and lines.
void BM_Fill_BareSelects(benchmark::State& state)
{
    sqlite3* db = openBuilt(g_path);
    for (auto _ : state) {
        const BareFill plain = barePlain(db);
        const BareFill sorted = bareSorted(db);
        if (sorted.left.size() + sorted.right.size() < size_t(kRecipients))
            state.SkipWithError("fill failed");
        benchmark::DoNotOptimize(plain.left.data());
    }
    sqlite3_close(db);
}

// The bare side builds what the layer builds: the same lines, keys and order values in the same order.
bool sameLines(const std::vector<vexa::formlist::ListLine>& layer, const std::vector<BareLine>& bare)
{
    if (layer.size() != bare.size())
        return false;
    for (size_t i = 0; i < bare.size(); ++i) {
        const auto& l = layer[i];
        const BareLine& b = bare[i];
        if (l.text != b.text || l.key.tin != b.tin || l.key.persId != b.persId || l.key.tempId != b.tempId
            || l.order != b.order)
            return false;
    }
    return true;
}

void checkBareSide(const QString& path)
{
    dbObj().DatabaseName(path);
    dbObj().OpenDB();
    const auto& form = *vexa::forms::findForm(QStringLiteral("1099MISC"));
    const auto plain = vexa::formlist::fillPlain(form, 1);
    const auto sorted = vexa::formlist::fillSorted(form, 1, QStringLiteral("Last Name"));
    dbObj().CloseDB();
    sqlite3* db = openBuilt(path);
    const BareFill barePlainFill = barePlain(db);
    const BareFill bareSortedFill = bareSorted(db);
    sqlite3_close(db);
    if (!sameLines(plain.left, barePlainFill.left) || !sameLines(plain.right, barePlainFill.right)
        || !sameLines(sorted.left, bareSortedFill.left) || !sameLines(sorted.right, bareSortedFill.right)) {
        std::fprintf(stderr, "the bare side does not build the lines the list window shows\n");
        std::exit(1);
    }
}

const bool guarded = guardGrowth("the plain then the sorted fill", kRecipients, [](const QDir& dir) {
    const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
    buildFile(path);
    return programSteps(path, "the fills the growth guard weighs", [] {
        const auto& form = *vexa::forms::findForm(QStringLiteral("1099MISC"));
        const auto plain = vexa::formlist::fillPlain(form, 1);
        const auto sorted = vexa::formlist::fillSorted(form, 1, QStringLiteral("Last Name"));
        return plain.ok && sorted.ok && sorted.left.size() + sorted.right.size() >= size_t(kRecipients);
    });
});

BENCHMARK(BM_Fill_PlainThenSorted)->Unit(benchmark::kMillisecond)->Iterations(iterations(5));
BENCHMARK(BM_Fill_BareSelects)->Unit(benchmark::kMillisecond)->Iterations(iterations(5));

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runInFolder(argc, argv, [](const QDir& dir) {
        g_path = dir.filePath(QStringLiteral("w2013.mdb"));
        buildFile(g_path);
        checkBareSide(g_path);
    });
    printRatio(times, "plain then sorted fill of 20,000 recipients and 5,000 of last year's",
        "BM_Fill_PlainThenSorted", "BM_Fill_BareSelects");
    noteCompared("every line of the plain and the sorted fill, before the timing", true);
    return exitStatus();
}
