// deps: vexa_import_core
// Importing a 50,000-row recipient list for one payer (read, checks, error list and the recipients in
// one transaction), beside a bare insert of the same rows into PERSON with one prepared statement in
// one transaction on the same kind of file. Prints the times and their ratio.
#include "common/morvconst.h"
#include "import/ImportSheets.h"
#include "import/RecipientListImport.h"

#include "ImportBench.h"

namespace {

using namespace vexa::bench;

constexpr int kRows = 50'000;
RoundFiles g_files;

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

void BM_ImportList(benchmark::State& state)
{
    for (auto _ : state) {
        openRound(state, g_files);
        morvconst::EnsureEINValidation();
        vexa::forms::ImportContext ctx;
        ctx.companyId = 1;
        ctx.payer.tin = QStringLiteral("47-1000001");
        ctx.path = g_files.workbook;
        ctx.rowCount = kRows;
        ctx.mode = vexa::forms::ImportMode::Overwrite;
        if (!vexa::import::importRecipientList(ctx).done() || ctx.counts.appended != kRows)
            state.SkipWithError("import failed");
        dbObj().CloseDB();
    }
}

void BM_BareInsert(benchmark::State& state)
{
    bareRounds(state, g_files,
        { "INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, CHKSSN, FNAME, MNAME, LNAME, ADDRESS1, CITY, "
          "STATE, ZIP, PHONE, NAMELIST) VALUES (1, ?, '47-1000001', ?, -1, ?, ?, ?, ?, ?, ?, ?, ?, ?)" },
        sampleRows(kRows, sampleRow), 0, [](const QStringList& s) {
            return std::array { s[0].toUtf8(), s[1].toUtf8(), s[2].toUtf8(), s[3].toUtf8(), s[6].toUtf8(),
                s[8].toUtf8(), s[9].toUtf8(), s[10].toUtf8(), s[14].toUtf8(),
                (s[0] + QStringLiteral("   ") + s[3] + QStringLiteral(", ") + s[1] + u' ' + s[2]).toUtf8() };
        });
}

BENCHMARK(BM_ImportList)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times
        = runOnRounds(argc, argv, g_files, "PayeeList.xlsx", buildFile, writeWorkbook);
    printRatio(
        times, "import of a 50,000-row recipient list for one payer", "BM_ImportList", "BM_BareInsert");
    return 0;
}
