// deps: vexa_import_core
// The load of last year's data files with a Recipients.xml of 50,000 recipients (read, parsed,
// inserted, numbered and tidied in one transaction) beside the bare prepared inserts of the same rows
// in one transaction on the same file in the same run. Prints both times and their ratio.
#include "common/DBObj.h"
#include "import/LastYearFiles.h"

#include "BenchSupport.h"

namespace {

using namespace vexa::bench;

constexpr int kRecipients = 50000;
QString g_path;

// The columns every recipient of the file gives, and its values.
const char* const kColumns[] = { "SSN", "FirstName", "Initial", "LastName", "AddressType", "Address1", "City",
    "State", "Zip", "EMail" };

QList<QByteArray> recipientValues(int i)
{
    const QByteArray n = QByteArray::number(i);
    const QByteArray ssn = QByteArray::number(100000000 + i).insert(3, '-').insert(6, '-');
    return { ssn,
        "Ren\xe9"
        "e " + n,
        "Q", "O'Brien " + n, "USA", n + " Main St", "Springfield", "IL", "62701", "r" + n + "@example.com" };
}

void buildFile(const QString& path)
{
    finishBuilding(startBuilding(path));
    const QDir folder = QFileInfo(path).dir();
    QByteArray xml = "<?xml version=\"1.0\"?>\r\n<Recipients>\r\n";
    for (int i = 1; i <= kRecipients; ++i) {
        xml += "  <Recipient>\r\n";
        const QList<QByteArray> values = recipientValues(i);
        for (int c = 0; c < values.size(); ++c)
            xml += QByteArray("    <") + kColumns[c] + ">" + values[c] + "</" + kColumns[c] + ">\r\n";
        xml += "  </Recipient>\r\n";
    }
    xml += "</Recipients>\r\n";
    QFile recipients(folder.filePath(QStringLiteral("Recipients.xml")));
    QFile filers(folder.filePath(QStringLiteral("Filers.xml")));
    if (!recipients.open(QIODevice::WriteOnly) || !filers.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write the data files\n");
        std::exit(1);
    }
    recipients.write(xml);
    filers.write(
        "<Filers><Filer><EINorSSN>12-3456789</EINorSSN><NameLine1>Payer</NameLine1></Filer></Filers>");
}

void BM_LoadLastYearFiles_Module(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    const QString folder = QFileInfo(g_path).absolutePath();
    for (auto _ : state) {
        const vexa::import::LastYearLoad load = vexa::import::loadLastYearFiles(folder);
        if (!load.ok || load.recipients != kRecipients)
            state.SkipWithError("wrong load");
    }
    dbObj().CloseDB();
}

void BM_LoadLastYearFiles_BareInserts(benchmark::State& state)
{
    sqlite3* db = openBuilt(g_path);
    QList<QList<QByteArray>> rows;
    for (int i = 1; i <= kRecipients; ++i)
        rows << recipientValues(i);
    for (auto _ : state) {
        exec(db, "BEGIN");
        exec(db, "DELETE FROM Recipient");
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
            "INSERT INTO Recipient (SSN, FirstName, Initial, LastName, AddressType, Address1, City, State, "
            "Zip, "
            "EMail) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            -1, &stmt, nullptr);
        for (const QList<QByteArray>& row : rows) {
            for (int c = 0; c < row.size(); ++c)
                bindText(stmt, c + 1, row[c]);
            stepAndReset(stmt);
        }
        sqlite3_finalize(stmt);
        exec(db, "COMMIT");
    }
    sqlite3_close(db);
}

BENCHMARK(BM_LoadLastYearFiles_Module)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadLastYearFiles_BareInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runOnBuiltFile(argc, argv, g_path, buildFile);
    printRatio(times, "last year's data files with 50,000 recipients", "BM_LoadLastYearFiles_Module",
        "BM_LoadLastYearFiles_BareInserts");
    return 0;
}
