// deps: vexa_forms_w2
// Importing a 50,000-row W-2 workbook in Add mode for an employer that already holds 10,000 W-2
// forms (every row a new employee): the whole import (read, staging copy, clean-up, append, the
// W-3 of both filing methods and the state ID rows, in the import's transactions), beside a bare
// insert of the same rows into the W-2 table with one prepared statement in one transaction on the
// same kind of file, and beside bare inserts of every row the import writes. Prints the times and
// their ratios.
#include "forms/records/FormAppend.h"
#include "forms/w2/modAppendW2.h"
#include "forms/w2/modW2.h"

#include "ImportBench.h"

namespace {

using namespace vexa::bench;
using vexa::forms::ImportContext;

constexpr int kRows = 50'000;
constexpr int kHeld = 10'000;
RoundFiles g_files;

struct SampleRow : SamplePerson {
    QString control, stateId;
    double wages, federal;
};

// Distinct valid SSNs for r below 63,000.
SampleRow sampleRow(int r)
{
    return { samplePerson(r), QStringLiteral("C-%1").arg(r), QStringLiteral("IL-1"), 20000.0 + r % 50000,
        r * 0.5 };
}

void writeWorkbook(const QString& path)
{
    const auto& form = vexa::forms::w2::form();
    SampleWorkbook w(path, form.stagingSheet, form.appendGroup);
    for (int r = 0; r < kRows; ++r) {
        const SampleRow s = sampleRow(r);
        const int row = r + 2;
        w.person(row, s, "SSN");
        w.text(row, "CONTROL_NO", s.control);
        w.money(row, "BOX1", s.wages);
        w.money(row, "BOX2", s.federal);
        w.text(row, "STATE_1", s.state);
        w.text(row, "STATE_ID1", s.stateId);
    }
    w.save();
}

// The employer with its 10,000 employees, one finished W-2 each.
void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    exec(db,
        "INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, OfficeCode, Type, Kind) VALUES (1, '04-5550117', "
        "'Employer', '0001', '941 (Regular)', 'None Apply')");
    for (int i = 0; i < kHeld; ++i) {
        const SampleRow s = sampleRow(kRows + i);
        bindAndStep(db,
            QStringLiteral("INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, FNAME, LNAME, W2) VALUES "
                           "(1, ?, '04-5550117', ?, ?, ?, -1)"),
            { i + 1, s.tin, s.first, s.last });
        bindAndStep(db,
            QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, E_NAME, EE_SSN, "
                           "EE_FNAME, EE_LNAME, WAGES, STATE_LN1, E_ID_LN1, YEAR, VOID) VALUES "
                           "(1, ?, '1', '04-5550117', 'Employer', ?, ?, ?, ?, 'IL', 'IL-1', 'X', '')"),
            { i + 1, s.tin, s.first, s.last, QString::number(s.wages, 'f', 2) });
    }
    finishBuilding(db);
}

void BM_ImportWorkbook(benchmark::State& state)
{
    for (auto _ : state) {
        openRound(state, g_files);
        ImportContext ctx;
        ctx.companyId = 1;
        ctx.payer.tin = QStringLiteral("04-5550117");
        ctx.payer.name = QStringLiteral("Employer");
        ctx.path = g_files.workbook;
        ctx.rowCount = kRows;
        ctx.mode = vexa::forms::ImportMode::Add;
        if (!modAppendW2::stageWorkbook(ctx).done() || !modAppendW2::appendStaged(ctx).done()
            || ctx.counts.appended != kRows)
            state.SkipWithError("import failed");
        dbObj().CloseDB();
    }
}

// The W-2 row as the import writes it, bare.
const char* const kFormInsert
    = "INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, E_NAME, EE_SSN, EE_FNAME, EE_LNAME, "
      "EE_ADDR1, EMP_CITY, CONTR_NO, WAGES, FEDTX_WH, STATE_LN1, E_ID_LN1, YEAR) VALUES (1, ?1, '1', "
      "'04-5550117', 'Employer', ?2, ?3, ?4, ?5, ?6 || ', ' || ?7 || ' ' || ?8, ?9, ?10, ?11, ?7, ?12, 'X')";

// Runs each of `sql` for every sample row: ?1 is the new employee's number, ?2 to ?12 the row's texts.
void bareRounds(benchmark::State& state, const std::vector<const char*>& sql)
{
    vexa::bench::bareRounds(state, g_files, sql, sampleRows(kRows, sampleRow), kHeld, [](const SampleRow& s) {
        return std::array { s.tin.toUtf8(), s.first.toUtf8(), s.last.toUtf8(), s.address.toUtf8(),
            s.city.toUtf8(), s.state.toUtf8(), s.zip.toUtf8(), s.control.toUtf8(),
            QByteArray::number(s.wages, 'f', 2), QByteArray::number(s.federal, 'f', 2), s.stateId.toUtf8() };
    });
}

void BM_BareInsert(benchmark::State& state)
{
    bareRounds(state, { kFormInsert });
}

// Every row the import writes, bare: the staged row, the employee, the form and its control number.
void BM_BareWrites(benchmark::State& state)
{
    bareRounds(state,
        { "INSERT INTO y13W2 (FIRSTNAME, LASTNAME, SSN, ADDR_LN1, CITY, STATE, ZIP, CONTROL_NO, BOX1, BOX2, "
          "STATE_1, STATE_ID1, COMPFEDID) VALUES (?3, ?4, ?2, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?7, ?12, 1)",
            "INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP, "
            "CONTROLID, W2) VALUES (1, ?1, '04-5550117', ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, -1)",
            kFormInsert,
            "INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (1, ?1, '1', "
            "'W2', ?9)" });
}

BENCHMARK(BM_ImportWorkbook)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareWrites)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runOnRounds(argc, argv, g_files, "W2.xlsx", buildFile, writeWorkbook);
    printRatio(
        times, "W-2 import of 50,000 rows beside 10,000 held forms", "BM_ImportWorkbook", "BM_BareInsert");
    printRatio(times, "the import beside every row it writes, bare", "BM_ImportWorkbook", "BM_BareWrites");
    return 0;
}
