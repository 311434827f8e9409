// deps: vexa_formlist
// The list window's fills for a payer with 20,000 recipients (half of them with a finished 1099-MISC
// and an account number) and 5,000 of last year's recipients: the plain fill followed by the sorted
// one, as a payer choice runs them, against the bare SELECTs of the same rows on the same file.
// Prints both times and their ratio.
#include "common/DBObj.h"
#include "formlist/ListFiller.h"
#include "forms/core/FormRegistry.h"

#include "BenchSupport.h"

#include <QDir>

namespace {

using namespace vexa::bench;

constexpr int kRecipients = 20000;
constexpr int kLastYear = 5000;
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

// The rows both lists show, read with bare SQLite: the payer's recipients and last year's.
void BM_Fill_BareSelects(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const char* selects[] = {
        "SELECT CONTROLID, NAME2, FNAME, LNAME, SSN, PERSID FROM PERSON WHERE COMPANYID = 1 ORDER BY LNAME",
        "SELECT '', NameLine2, FirstName, LastName, SSN, TempID FROM Recipient ORDER BY LastName",
    };
    for (auto _ : state)
        for (int pass = 0; pass < 2; ++pass) // the plain and the sorted fill each read them once
            for (const char* sql : selects) {
                sqlite3_stmt* stmt = nullptr;
                sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
                while (sqlite3_step(stmt) == SQLITE_ROW)
                    for (int c = 0; c < 6; ++c)
                        benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                sqlite3_finalize(stmt);
            }
    sqlite3_close(db);
}

BENCHMARK(BM_Fill_PlainThenSorted)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Fill_BareSelects)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runOnBuiltFile(argc, argv, g_path, buildFile);
    printRatio(times, "plain then sorted fill of 20,000 recipients and 5,000 of last year's",
        "BM_Fill_PlainThenSorted", "BM_Fill_BareSelects");
    return 0;
}
