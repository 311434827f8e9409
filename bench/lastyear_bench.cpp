// deps: vexa_import_core pugixml::pugixml
// The load of last year's data files with a Recipients.xml of 50,000 recipients (read, parsed,
// inserted, numbered and tidied in one transaction) beside its bare side on the same file in the same
// run: both files read, turned from the code page into UTF-8 and parsed with pugixml, the values
// trimmed, the recipients numbered and those without a TIN or with a TIN given before left out in
// memory, and the rows inserted with prepared statements in one transaction. Prints both times and
// their ratio. The check's growth guard counts the load's SQLite steps at the check's recipients and at
// eight times them (a cost per recipient in C++, the parse's among it, is not counted: it stays with the
// timed ratio).
#include "common/DBObj.h"
#include "import/LastYearFiles.h"

#include "BenchSupport.h"
#include "ProgramSteps.h"

#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>

namespace {

using namespace vexa::bench;

const Size kRecipients = sized(50000, 150);
QString g_path;
// The tables each side filled, for the check that both stored the same rows.
SideResult<QString> g_layerRows, g_bareRows;

SideResult<QString> loadedRows(sqlite3* db)
{
    return inCheck([db] { return tablesText(db, { QStringLiteral("Filer"), QStringLiteral("Recipient") }); });
}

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
    freshFile(g_path);
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    const QString folder = QFileInfo(g_path).absolutePath();
    for (auto _ : state) {
        const vexa::import::LastYearLoad load = vexa::import::loadLastYearFiles(folder);
        if (!load.ok || load.recipients != kRecipients)
            state.SkipWithError("wrong load");
    }
    g_layerRows = loadedRows(dbObj().GetDBHandle()->handle());
    dbObj().CloseDB();
}

// The file's Windows-1252 bytes as UTF-8.
std::string bareUtf8(const QByteArray& bytes)
{
    // 0x80 to 0x9F: the code page's own characters (its five undefined codes kept as they are)
    static const char16_t high[32] = { 0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
        0x2030, 0x0160, 0x2039, 0x0152, 0x8D, 0x017D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178 };
    std::string out;
    out.reserve(size_t(bytes.size()) + size_t(bytes.size()) / 8);
    for (const char ch : bytes) {
        const unsigned char b = uchar(ch);
        if (b < 0x80) {
            out += ch;
            continue;
        }
        const char16_t u = b < 0xA0 ? high[b - 0x80] : b;
        if (u < 0x800) {
            out += char(0xC0 | (u >> 6));
        } else {
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
        }
        out += char(0x80 | (u & 0x3F));
    }
    return out;
}

// A value as it is stored: blanks around it dropped, apostrophes as double quotes.
std::string bareValue(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    std::string value(text);
    std::replace(value.begin(), value.end(), '\'', '"');
    return value;
}

// Recipient's columns after TempID, as the file names them.
const char* const kRecipientColumns[] = { "SSN", "FirstName", "Initial", "LastName", "Suffix", "NameLine2",
    "AddressType", "Address1", "Address2", "City", "State", "Zip", "EMail", "ControlID" };

void BM_LoadLastYearFiles_BareInserts(benchmark::State& state)
{
    freshFile(g_path);
    sqlite3* db = openBuilt(g_path);
    const QDir folder = QFileInfo(g_path).dir();
    for (auto _ : state) {
        QFile filersFile(folder.filePath(QStringLiteral("Filers.xml")));
        QFile recipientsFile(folder.filePath(QStringLiteral("Recipients.xml")));
        if (!filersFile.open(QIODevice::ReadOnly) || !recipientsFile.open(QIODevice::ReadOnly))
            std::exit(1);
        std::string filersText = bareUtf8(filersFile.readAll());
        std::string recipientsText = bareUtf8(recipientsFile.readAll());
        pugi::xml_document filers, recipients;
        const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
        if (!filers.load_buffer_inplace(filersText.data(), filersText.size(), options, pugi::encoding_utf8)
            || !recipients.load_buffer_inplace(
                recipientsText.data(), recipientsText.size(), options, pugi::encoding_utf8))
            std::exit(1);

        exec(db, "BEGIN");
        exec(db, "DELETE FROM Filer");
        exec(db, "DELETE FROM Recipient");
        exec(db, "DELETE FROM RecipientTemp");
        // The payers numbered by their first name line, each with the number of payers.
        std::vector<pugi::xml_node> payers;
        for (pugi::xml_node f : filers.document_element().children("Filer"))
            payers.push_back(f);
        std::stable_sort(payers.begin(), payers.end(), [](pugi::xml_node a, pugi::xml_node b) {
            return bareValue(a.child_value("NameLine1")) < bareValue(b.child_value("NameLine1"));
        });
        for (size_t i = 0; i < payers.size(); ++i) {
            std::string columns = "FilerID, TotalFilers";
            std::string marks = "?, ?";
            std::vector<std::string> values;
            for (pugi::xml_node c : payers[i].children()) {
                columns += std::string(", [") + c.name() + ']';
                marks += ", ?";
                values.push_back(bareValue(c.child_value()));
            }
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, ("INSERT INTO Filer (" + columns + ") VALUES (" + marks + ")").c_str(), -1,
                &stmt, nullptr);
            sqlite3_bind_int64(stmt, 1, qint64(i + 1));
            sqlite3_bind_int64(stmt, 2, qint64(payers.size()));
            for (size_t v = 0; v < values.size(); ++v)
                bindText(stmt, int(v) + 3, QByteArray::fromStdString(values[v]));
            stepAndReset(stmt);
            sqlite3_finalize(stmt);
        }
        // The recipients numbered 5001 on in file order; one without a TIN, or with a TIN given
        // before, is left out.
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
            "INSERT INTO Recipient (TempID, SSN, FirstName, Initial, LastName, Suffix, NameLine2, "
            "AddressType, "
            "Address1, Address2, City, State, Zip, EMail, ControlID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, "
            "?, ?, ?, ?)",
            -1, &stmt, nullptr);
        std::unordered_set<std::string> tins;
        int number = 5000;
        for (pugi::xml_node r : recipients.document_element().children("Recipient")) {
            ++number;
            std::string values[std::size(kRecipientColumns)];
            for (pugi::xml_node c : r.children())
                for (size_t i = 0; i < std::size(kRecipientColumns); ++i)
                    if (std::strcmp(c.name(), kRecipientColumns[i]) == 0)
                        values[i] = bareValue(c.child_value());
            if (values[0].empty() || !tins.insert(values[0]).second)
                continue;
            sqlite3_bind_int(stmt, 1, number);
            for (size_t i = 0; i < std::size(values); ++i)
                sqlite3_bind_text(
                    stmt, int(i) + 2, values[i].data(), int(values[i].size()), SQLITE_TRANSIENT);
            stepAndReset(stmt);
        }
        sqlite3_finalize(stmt);
        exec(db, "COMMIT");
        if (tins.size() != size_t(kRecipients))
            state.SkipWithError("wrong load");
    }
    g_bareRows = loadedRows(db);
    sqlite3_close(db);
}

const bool guarded = guardGrowth("the load of last year's data files", kRecipients, [](const QDir& dir) {
    const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
    buildFile(path);
    return programSteps(path, "the load the growth guard weighs", [&] {
        const vexa::import::LastYearLoad load = vexa::import::loadLastYearFiles(dir.absolutePath());
        return load.ok && load.recipients == kRecipients;
    });
});

BENCHMARK(BM_LoadLastYearFiles_Module)->Unit(benchmark::kMillisecond)->Iterations(iterations(3));
BENCHMARK(BM_LoadLastYearFiles_BareInserts)->Unit(benchmark::kMillisecond)->Iterations(iterations(3));

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runOnBuiltFile(argc, argv, g_path, buildFile);
    printRatio(times, "last year's data files with 50,000 recipients", "BM_LoadLastYearFiles_Module",
        "BM_LoadLastYearFiles_BareInserts");
    sameWork(g_layerRows, g_bareRows, "the payers and recipients stored",
        [](const QString& rows) { return rows.contains(QLatin1String("Springfield")); });
    return exitStatus();
}
