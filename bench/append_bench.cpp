// deps: vexa_forms_records
// deps: vexa_forms_w2c
// Importing a 50,000-row 1099-MISC workbook for one payer (every row a new recipient): the workbook
// read alone, and the whole import (read, staging copy, clean-up and append in the append's
// transactions), beside a bare insert of the same rows into the form table with one prepared
// statement in one transaction on the same kind of file. The same for 50,000 W-2C corrections of one
// year (every row a new employee), the payer's W-3C following. Prints the times and their ratios.
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormAppend.h"
#include "forms/w2c/modAppendW2C.h"

#include <QFileInfo>

#include "ImportBench.h"

namespace {

using namespace vexa::bench;
using vexa::forms::FormAppend;
using vexa::forms::ImportContext;

constexpr int kRows = 50'000;
RoundFiles g_files;

const vexa::forms::FormDescriptor& misc()
{
    return *vexa::forms::findForm(QStringLiteral("1099MISC"));
}

// The texts of one form row as the sheet holds them; amounts are numbers shown with the money format.
struct SampleRow : SamplePerson {
    QString phone, account;
    double rents, compensation;
};

SampleRow sampleRow(int r)
{
    return { samplePerson(r), QStringLiteral("217555%1").arg(1000 + r % 9000), QStringLiteral("AC-%1").arg(r),
        r * 1.25, double(600 + r % 5000) };
}

const vexa::forms::FormDescriptor& w2c()
{
    return *vexa::forms::findForm(QStringLiteral("W2C"));
}

// The W-2C workbook beside the 1099-MISC one.
QString w2cWorkbook()
{
    return QFileInfo(g_files.workbook).dir().filePath(QStringLiteral("W2C.xlsx"));
}

void writeW2CWorkbook(const QString& path)
{
    SampleWorkbook w(path, w2c().stagingSheet, w2c().appendGroup);
    for (int r = 0; r < kRows; ++r) {
        const SampleRow s = sampleRow(r);
        const int row = r + 2;
        w.text(row, "CORR_SSN", s.tin);
        w.text(row, "FIRSTNAME", s.first);
        w.text(row, "LASTNAME", s.last);
        w.text(row, "ADDRESS1", s.address);
        w.text(row, "CITY", s.city);
        w.text(row, "STATE", s.state);
        w.text(row, "ZIP", s.zip);
        w.money(row, "PRE_BOX1", s.rents);
        w.money(row, "CORR_BOX1", s.compensation);
    }
    w.save();
}

void writeWorkbook(const QString& path)
{
    writeW2CWorkbook(QFileInfo(path).dir().filePath(QStringLiteral("W2C.xlsx")));
    SampleWorkbook w(path, misc().stagingSheet, misc().appendGroup);
    for (int r = 0; r < kRows; ++r) {
        const SampleRow s = sampleRow(r);
        const int row = r + 2;
        w.person(row, s, "TIN");
        w.text(row, "PHONE", s.phone);
        w.text(row, "ACCOUNT_NO", s.account);
        w.money(row, "BOX1", s.rents);
        w.money(row, "BOX7", s.compensation);
    }
    w.save();
}

void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    exec(db,
        "INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, OfficeCode) VALUES (1, '04-5550117', 'Payer', "
        "'0001')");
    finishBuilding(db);
}

void BM_ReadWorkbook(benchmark::State& state)
{
    const FormAppend append(misc());
    for (auto _ : state) {
        ImportContext ctx;
        ctx.companyId = 1;
        ctx.path = g_files.workbook;
        ctx.rowCount = kRows;
        vexa::forms::StagedGrid grid;
        if (!append.read(ctx, grid).done() || grid.size() != size_t(kRows))
            state.SkipWithError("read failed");
    }
}

void BM_ImportWorkbook(benchmark::State& state)
{
    const FormAppend append(misc());
    for (auto _ : state) {
        openRound(state, g_files);
        morvconst::EnsureEINValidation();
        ImportContext ctx;
        ctx.companyId = 1;
        ctx.payer.tin = QStringLiteral("04-5550117");
        ctx.payer.name = QStringLiteral("Payer");
        ctx.path = g_files.workbook;
        ctx.rowCount = kRows;
        if (!append.stageWorkbook(ctx).done() || !append.append(ctx).done() || ctx.counts.appended != kRows)
            state.SkipWithError("import failed");
        dbObj().CloseDB();
    }
}

void BM_BareInsert(benchmark::State& state)
{
    bareRounds(state, g_files,
        { "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME, R_SSN, R_FNAME, "
          "R_LNAME, R_ADDR, R_CSZ, ACCT_NO, RENTS, NONEE_COM, FINISHED) VALUES (1, ?, '1', '04-5550117', "
          "'Payer', ?, ?, ?, ?, ?, ?, ?, ?, -1)" },
        sampleRows(kRows, sampleRow), 0, [](const SampleRow& s) {
            return std::array { s.tin.toUtf8(), s.first.toUtf8(), s.last.toUtf8(), s.address.toUtf8(),
                (s.city + QStringLiteral(", ") + s.state + u' ' + s.zip).toUtf8(), s.account.toUtf8(),
                QByteArray::number(s.rents, 'f', 2), QByteArray::number(s.compensation, 'f', 2) };
        });
}

// Every row the import writes, bare: the staged row, the recipient, the form and its account number.
void BM_BareWrites(benchmark::State& state)
{
    bareRounds(state, g_files,
        {
            "INSERT INTO y131099MISC (FIRSTNAME, LASTNAME, TIN, ADDR_LN1, CITY, STATE, ZIP, PHONE, "
            "ACCOUNT_NO, BOX1, BOX7, COMPFEDID) VALUES (?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, 1)",
            "INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP, "
            "PHONE, CONTROLID, [1099MISC]) VALUES (1, ?1, '04-5550117', ?4, ?2, ?3, ?5, ?6, ?7, ?8, ?9, "
            "?10, -1)",
            "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME, R_SSN, R_FNAME, "
            "R_LNAME, R_ADDR, R_CSZ, ACCT_NO, RENTS, NONEE_COM, FINISHED) VALUES (1, ?1, '1', '04-5550117', "
            "'Payer', ?4, ?2, ?3, ?5, ?6 || ', ' || ?7 || ' ' || ?8, ?10, ?11, ?12, -1)",
            "INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (1, ?1, '1', "
            "'1099MISC', ?10)",
        },
        sampleRows(kRows, sampleRow), 0, [](const SampleRow& s) {
            return std::array { s.first.toUtf8(), s.last.toUtf8(), s.tin.toUtf8(), s.address.toUtf8(),
                s.city.toUtf8(), s.state.toUtf8(), s.zip.toUtf8(), s.phone.toUtf8(), s.account.toUtf8(),
                QByteArray::number(s.rents, 'f', 2), QByteArray::number(s.compensation, 'f', 2) };
        });
}

void BM_ImportW2CWorkbook(benchmark::State& state)
{
    const FormAppend append(w2c(), &modAppendW2C::afterAppend);
    for (auto _ : state) {
        openRound(state, g_files);
        ImportContext ctx;
        ctx.companyId = 1;
        ctx.payer.tin = QStringLiteral("04-5550117");
        ctx.payer.name = QStringLiteral("Payer");
        ctx.path = w2cWorkbook();
        ctx.rowCount = kRows;
        ctx.correctionYear = QStringLiteral("2012");
        if (!append.stageWorkbook(ctx).done() || !append.append(ctx).done() || ctx.counts.appended != kRows)
            state.SkipWithError("import failed");
        dbObj().CloseDB();
    }
}

void BM_BareW2CInsert(benchmark::State& state)
{
    bareRounds(state, g_files,
        { "INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, E_FEDIDNO, E_NAME, EE_SSN, EE_FNAME, EE_LNAME, "
          "EE_ADDR1, EE_CSZ, WAGES, CORR_WAGE, YR_CORR, YEAR, VOID) VALUES (1, ?, '1', '04-5550117', "
          "'Payer', "
          "?, ?, ?, ?, ?, ?, ?, '2012', 'X', '')" },
        sampleRows(kRows, sampleRow), 0, [](const SampleRow& s) {
            return std::array { s.tin.toUtf8(), s.first.toUtf8(), s.last.toUtf8(), s.address.toUtf8(),
                (s.city + QStringLiteral(", ") + s.state + u' ' + s.zip).toUtf8(),
                QByteArray::number(s.rents, 'f', 2), QByteArray::number(s.compensation, 'f', 2) };
        });
}

BENCHMARK(BM_ReadWorkbook)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportWorkbook)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareWrites)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportW2CWorkbook)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareW2CInsert)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times
        = runOnRounds(argc, argv, g_files, "1099MISC.xlsx", buildFile, writeWorkbook);

    printRatio(times, "import of a 50,000-row workbook for one payer", "BM_ImportWorkbook", "BM_BareInsert");
    printRatio(times, "of which the workbook read", "BM_ReadWorkbook", "BM_BareInsert");
    printRatio(times, "the import beside every row it writes, bare", "BM_ImportWorkbook", "BM_BareWrites");
    printRatio(
        times, "W-2C import of 50,000 corrections for one payer", "BM_ImportW2CWorkbook", "BM_BareW2CInsert");
    return 0;
}
