// deps: vexa_import_core pugixml::pugixml PkgConfig::LIBZIP
// Importing a 50,000-row recipient list for one payer (read, checks, error list and the recipients in
// one transaction), beside its bare side: the same workbook read with libzip + pugixml, the TINs
// checked for repeats, and the same rows inserted into PERSON (telephone laid out, list line made)
// with one prepared statement in one transaction on the same kind of file. Prints the times (each
// side's median of three runs, the two sides in turns) and their ratio. The check's growth guard counts
// the import's SQLite steps at the check's rows and at eight times them (a cost per row in C++, the
// workbook's read among it, is not counted: it stays with the timed ratio).
#include "common/morvconst.h"
#include "import/ImportSheets.h"
#include "import/RecipientListImport.h"

#include "ImportBench.h"
#include "ProgramSteps.h"

#include <unordered_set>

namespace {

using namespace vexa::bench;

const Size kRows = sized(50'000, 30);
RoundFiles g_files;
// The recipients each side's last round stored, for the check.
SideResult<QString> g_layerRows, g_bareRows;

SideResult<QString> storedRecipients()
{
    return inCheck([] {
        sqlite3* db = openBuilt(g_files.round);
        const QString rows = tablesText(db, { QStringLiteral("PERSON") });
        sqlite3_close(db);
        return rows;
    });
}

// Cells A to O of one recipient; every TIN a different valid SSN.
QStringList sampleRow(int r)
{
    const SamplePerson p = samplePerson(r);
    return { p.tin, p.first, QStringLiteral("Q"), p.last, {}, {}, p.address, {}, p.city, p.state, p.zip, {},
        {}, {}, QStringLiteral("217-555-%1").arg(1000 + r % 9000) };
}

void writeWorkbook(const QString& path)
{
    const auto& layout = vexa::imports::payeeListLayout();
    SampleWorkbook w(path, QString::fromUtf8(layout.sheet), layout);
    for (int r = 0; r < kRows; ++r) {
        const QStringList cells = sampleRow(r);
        for (int i = 0; i < cells.size(); ++i)
            if (!cells[i].isEmpty())
                w.text(r + 2, i + 1, cells[i]);
    }
    w.save();
}

void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    insertPayers(db, 1);
    finishBuilding(db);
}

// The list at `workbook` imported on the open file.
bool importList(const QString& workbook)
{
    vexa::forms::ImportContext ctx;
    ctx.companyId = 1;
    ctx.payer.tin = QStringLiteral("47-1000001");
    ctx.path = workbook;
    ctx.rowCount = kRows;
    ctx.mode = vexa::forms::ImportMode::Overwrite;
    return vexa::import::importRecipientList(ctx).done() && ctx.counts.appended == kRows;
}

void BM_ImportList(benchmark::State& state)
{
    for (auto _ : state) {
        openRound(state, g_files);
        morvconst::EnsureEINValidation();
        if (!importList(g_files.workbook))
            state.SkipWithError("import failed");
        dbObj().CloseDB();
    }
    g_layerRows = storedRecipients();
}

const bool guarded = guardGrowth("the import of a recipient list", kRows, [](const QDir& dir) {
    const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
    const QString workbook = dir.filePath(QStringLiteral("PayeeList.xlsx"));
    buildFile(path);
    writeWorkbook(workbook);
    return programSteps(
        path, "the import the growth guard weighs", [] { morvconst::EnsureEINValidation(); },
        [&] { return importList(workbook); });
});

void BM_BareInsert(benchmark::State& state)
{
    const auto& layout = vexa::imports::payeeListLayout();
    bareImportRounds(state, g_files, layout.sheet, int(layout.columns.size()),
        { "INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, CHKSSN, FNAME, MNAME, LNAME, ADDRESS1, CITY, "
          "STATE, ZIP, PHONE, NAMELIST) VALUES (1, ?, '47-1000001', ?, -1, ?, ?, ?, ?, ?, ?, ?, ?, ?)" },
        0, [] {
            return [seen = std::unordered_set<std::string_view>()](
                       const std::vector<std::string_view>& c) mutable {
                // a TIN given twice would be refused, not inserted
                if (!seen.insert(c[0]).second)
                    std::exit(1);
                std::string digits;
                for (const char ch : c[14])
                    if (ch >= '0' && ch <= '9')
                        digits += ch;
                const std::string phone = digits.size() == 10
                    ? '(' + digits.substr(0, 3) + ") " + digits.substr(3, 3) + '-' + digits.substr(6)
                    : digits;
                return std::array { std::string(c[0]), std::string(c[1]), std::string(c[2]),
                    std::string(c[3]), std::string(c[6]), std::string(c[8]), std::string(c[9]),
                    std::string(c[10]), phone,
                    std::string(c[0]) + "   " + std::string(c[3]) + ", " + std::string(c[1]) + ' '
                        + std::string(c[2]) };
            };
        });
    g_bareRows = storedRecipients();
}

} // namespace

int main(int argc, char** argv)
{
    // Each side's median of three runs, the two sides in turns.
    registerInTurns({ { "BM_ImportList", BM_ImportList }, { "BM_BareInsert", BM_BareInsert } }, iterations(1),
        repetitions(3));
    const QMap<QString, double> times
        = runOnRounds(argc, argv, g_files, "PayeeList.xlsx", buildFile, writeWorkbook);
    printRatio(
        times, "import of a 50,000-row recipient list for one payer", "BM_ImportList", "BM_BareInsert");
    sameWork(g_layerRows, g_bareRows, "the recipients stored",
        [](const QString& rows) { return rows.contains(QLatin1String("Springfield")); });
    return exitStatus();
}
