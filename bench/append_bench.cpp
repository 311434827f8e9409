// deps: vexa_import_core vexa_forms_records vexa_forms_w2 vexa_forms_w2c vexa_transmittals_core
// deps: pugixml::pugixml PkgConfig::LIBZIP
// Importing a 50,000-row form workbook for one payer (every row a new recipient), one case per form type
// that has an import: the table below, then every other form of the family with its TIN, names,
// address, account number, first amount and what its staged checks and its save ask for (the W-2C's
// rows corrections of one year), through the import window's own two calls (ImportTaxWorkbook, then
// AppendImportedTaxFile: read, clean-up with the save's checks, the append with the finished test, the
// form's step after it and the transmittal totals, in the import's transactions), beside its bare side,
// which reads the same workbook with libzip + pugixml and inserts what the import must store (the
// recipient, the form and its account number; the family's 1096 rows, the W-2's W-3s and state ID rows
// and the W-2C's W-3C from the forms' totals, each asked as the program asks it) with prepared statements
// in one transaction on the same kind of file. Both sides must leave the same recipients, forms, account
// numbers and transmittal rows, or the program fails. The 1099-MISC's workbook read alone is set beside
// the bare read alone. Prints the processor and wall times (each side's median of three runs, the two
// sides run in turns) and their ratios. Run with --check, it imports a handful of rows once on each side
// and only checks that they did the same work (for the test run), and its growth guard counts the SQLite
// steps of each import at the check's rows and at eight times them (a cost per row in C++, the
// workbook's read among it, is not counted: it stays with the timed ratios); with --rows=N, its
// workbooks hold N rows.
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormAppend.h"
#include "forms/w2/modAppendW2.h"
#include "forms/w2/modW2.h"
#include "forms/w2c/modAppendW2C.h"
#include "import/ImportEntry.h"
#include "import/TaxFileImport.h"
#include "platform/db/TableDef.h"
#include "transmittals/Totals.h"
#include "transmittals/mod1096.h"
#include "transmittals/modW3.h"
#include "transmittals/modW3C.h"

#include "ImportBench.h"
#include "ProgramSteps.h"

#include <QSet>

#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

namespace {

using namespace Qt::StringLiterals;
using namespace vexa::bench;
using vexa::forms::FormAppend;
using vexa::forms::FormDescriptor;
using vexa::forms::ImportContext;
using vexa::forms::ImportMode;

// The rows of each workbook; a check run takes a handful (eight times as many in the growth guard's
// larger files); --rows=N gives N.
const Size kRows = sized(50'000, 60);
int g_givenRows = 0;
const bool g_check = vexa::bench::checkRun();

int rows()
{
    return g_givenRows > 0 ? g_givenRows : int(kRows);
}

// The texts of one form row as the sheet holds them; amounts are numbers shown with the money format.
struct SampleRow : SamplePerson {
    QString phone, account, stateId;
    double smaller, larger; // two amounts
};

SampleRow sampleRow(int r)
{
    return { samplePerson(r), QStringLiteral("217555%1").arg(1000 + r % 9000), QStringLiteral("AC-%1").arg(r),
        QStringLiteral("IL-1"), (r + 1) * 1.25, double(600 + r % 5000) };
}

// One form's import: its sheet's columns, the forms its payer already holds, the bare side's
// statements, and what both sides must have stored. The bare statements take ?1 as the new recipient's
// number and ?2 onwards the sheet's texts of `bareColumns` in that order (amounts with two decimals).
struct AppendCase {
    std::string name;
    std::function<const FormDescriptor&()> form;
    ImportMode mode;
    const char* correctionYear; // the year a correction import corrects, or none
    const char* payerName;
    const char* payerColumns; // the payer's columns and values beyond its number, EIN and name
    const char* payerValues;
    // The form's columns each sample row fills, and the sample rows' values in them.
    std::function<void(SampleWorkbook& w, int row, const SampleRow& s)> fill;
    int held; // the payer's recipients with one finished form each, before the import
    const char* heldForm; // the insert of a held form: ?1 its number, ?2 to ?4 TIN, first and last name
    std::vector<std::string> bareColumns; // an empty name: an empty text
    std::vector<std::string> bareSql;
    std::function<void(sqlite3* db)> bareAfter; // what the bare side writes once the rows are in, or none
    // The rows both sides must leave, each query's rows in a set order.
    std::vector<std::string> stored;
};

// The totals add amounts as whole cents: a bare reading of the text's number.
void bareCents(sqlite3* db)
{
    sqlite3_create_function(
        db, "CENTS", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        [](sqlite3_context* ctx, int, sqlite3_value** argv) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
            sqlite3_result_int64(ctx, text ? std::llround(std::strtod(text, nullptr) * 100) : 0);
        },
        nullptr, nullptr);
}

// Inserts into `table` payer 1's totals row: the columns `fixedColumns` with `fixedValues`, then the
// totals of `spec` over its forms, the count under `count` and the amounts `amounts` from cents; no row
// where no form counts.
void bareTotals(sqlite3* db, const char* table, const QString& fixedColumns, const QString& fixedValues,
    const vexa::transmittals::TotalsSpec& spec, const QString& count, const QStringList& amounts)
{
    bareCents(db);
    QVariantList params;
    const QString totals = vexa::transmittals::totalsSql(spec, &params, 1);
    QStringList names, sums;
    for (const QString& column : amounts) {
        names << QStringLiteral("[%1]").arg(column);
        sums << QStringLiteral("printf('%.2f', [%1] / 100.0)").arg(column);
    }
    bindAndStep(db,
        QStringLiteral(
            "INSERT INTO [%1] (COMPFEDID, %2, [%3], %4) SELECT 1, %5, [%3], %6 FROM (%7) WHERE [%3] > 0")
            .arg(QLatin1String(table), fixedColumns, count, names.join(u", "), fixedValues, sums.join(u", "),
                totals),
        params);
}

// The W-2's rows after the forms, bare: the W-3 of each filing method from the totals query of the
// forms, and a state ID row for each state the forms name.
void bareW3AndStates(sqlite3* db)
{
    for (const auto method : { modW3::FilingMethod::Paper, modW3::FilingMethod::EFile })
        bareTotals(db, "W3", QStringLiteral("FILING"), QStringLiteral("'%1'").arg(modW3::filingCode(method)),
            modW3::W3Spec(method), QStringLiteral("TOT_FORMS"), modW3::w3AmountColumns());
    // Each line's distinct state and number pairs, then grouped by state: the way the program's own
    // step asks it, so both sides pay the same for it.
    exec(db,
        "INSERT INTO StateID (Comp_ID, CompName, State, StateID) SELECT '04-5550117', 'Employer', "
        "MIN(State), COALESCE(MIN(NULLIF(Id, '')), '') FROM (SELECT DISTINCT STATE_LN1 AS State, E_ID_LN1 "
        "COLLATE BINARY AS Id FROM W2 WHERE COMPFEDID = 1 AND COALESCE(STATE_LN1, '') <> '' UNION ALL "
        "SELECT DISTINCT STATE_LN2 AS State, E_ID_LN2 COLLATE BINARY AS Id FROM W2 WHERE COMPFEDID = 1 AND "
        "COALESCE(STATE_LN2, '') <> '') GROUP BY UPPER(State) ORDER BY 1");
}

// The W-2C's row after the forms, bare: the W-3C of the year corrected from the totals query.
void bareW3C(sqlite3* db)
{
    QStringList amounts;
    for (const auto& [previous, correct] : modW3C::w3cAmountPairs())
        amounts << previous << correct;
    bareTotals(db, "W3C", QStringLiteral("YR_CORR"), QStringLiteral("'2012'"),
        modW3C::W3CSpec(QStringLiteral("2012")), QStringLiteral("FORMCOUNT"), amounts);
}

// A family form's rows after the forms, bare: its 1096 row of each filing method whose forms count,
// from the 1096's totals query over the forms, with the payer's lines from COMPANY and the payer's
// name and city line as its first form carries them.
void bare1096(sqlite3* db, const FormDescriptor& form)
{
    bareCents(db);
    QStringList marks, markValues;
    for (const FormDescriptor& f : vexa::forms::allForms())
        if (f.group1096.reported()) {
            marks << vexa::db::quoteIdent(f.key);
            markValues << (&f == &form ? u"'X'"_s : u"''"_s);
        }
    for (const auto method : { modW3::FilingMethod::EFile, modW3::FilingMethod::Paper }) {
        QVariantList params;
        const QString totals
            = vexa::transmittals::totalsSql(mod1096::Spec1096(form, mod1096::filed(method)), &params, 1);
        bindAndStep(db,
            u"INSERT INTO [1096] (COMPFEDID, FEDERALID, P_NAME, P_NAME2, P_ADDRLN1, P_ADDRLN2, P_CSZ, "
            "P_CONTACT, P_EMAIL, P_PHONE, P_FAX, P_SSN, totCount, FEDTAX, TotalAmt, CHKFINAL, %1, FILING) "
            "SELECT C.COMPANYID, C.COMP_ID, F.N, C.NAME2, C.ADDRESS1, C.ADDRESS2, F.Z, C.CONTACTNAME, "
            "COALESCE(C.EMAIL, ''), C.TELEPHONE, C.FAX, C.E_SSN, T.[rows], printf('%.2f', T.FEDTAX / 100.0), "
            "printf('%.2f', T.TotalAmt / 100.0), '', %2, '%3' FROM (%4) AS T INNER JOIN COMPANY AS C ON "
            "C.COMPANYID = 1 LEFT JOIN (SELECT %5 AS N, %6 AS Z FROM %7 WHERE COMPFEDID = 1 ORDER BY PERSID, "
            "CAST(ID_CLIENT AS INTEGER), ID_CLIENT, rowid LIMIT 1) AS F ON 1 WHERE T.[rows] > 0"_s.arg(
                marks.join(u", "_s), markValues.join(u", "_s), modW3::filingCode(method), totals,
                vexa::db::quoteIdent(form.group1096.payerName),
                vexa::db::quoteIdent(form.group1096.payerCityLine), vexa::db::quoteIdent(form.table)),
            params);
    }
}

// The 1096 rows both sides must leave of a family form.
std::string stored1096(const char* key)
{
    return u"SELECT FILING, COMPFEDID, FEDERALID, P_NAME, P_CSZ, P_PHONE, TOTCOUNT, FEDTAX, TOTALAMT, "
           "CHKFINAL, [%1] FROM [1096] ORDER BY FILING"_s.arg(QLatin1String(key))
               .toStdString();
}

const char* const kPayer = "04-5550117";

std::vector<AppendCase> familyCases();

const std::vector<AppendCase>& cases()
{
    static const std::vector<AppendCase> table = [] {
        std::vector<AppendCase> table {
        {
            .name = "1099MISC",
            .form = []() -> const FormDescriptor& { return *vexa::forms::findForm(QStringLiteral("1099MISC")); },
            .mode = ImportMode::Add,
            .correctionYear = nullptr,
            .payerName = "Payer",
            .payerColumns = "",
            .payerValues = "",
            .fill =
                [](SampleWorkbook& w, int row, const SampleRow& s) {
                    w.person(row, s, "TIN");
                    w.text(row, "PHONE", s.phone);
                    w.text(row, "ACCOUNT_NO", s.account);
                    w.money(row, "BOX1", s.smaller);
                    w.money(row, "BOX7", s.larger);
                },
            .held = 0,
            .heldForm = nullptr,
            .bareColumns = { "FIRSTNAME", "LASTNAME", "TIN", "ADDR_LN1", "CITY", "STATE", "ZIP", "PHONE",
                "ACCOUNT_NO", "BOX1", "BOX7" },
            .bareSql = {
                "INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, CHKSSN, FNAME, LNAME, ADDRESS1, CITY, "
                "STATE, ZIP, PHONE, CONTROLID, NAMELIST, [1099MISC]) VALUES (1, ?1, '04-5550117', ?4, -1, ?2, "
                "?3, ?5, ?6, ?7, ?8, '(' || substr(?9, 1, 3) || ') ' || substr(?9, 4, 3) || '-' || "
                "substr(?9, 7), ?10, ?4 || '   ' || ?3 || ', ' || ?2, -1)",
                "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME, R_SSN, R_FNAME, "
                "R_LNAME, R_ADDR, R_CSZ, ACCT_NO, RENTS, NONEE_COM, FINISHED) VALUES (1, ?1, '1', "
                "'04-5550117', 'Payer', ?4, ?2, ?3, ?5, ?6 || ', ' || ?7 || ' ' || ?8, ?10, ?11, ?12, -1)",
                "INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (1, ?1, "
                "'1', '1099MISC', ?10)",
            },
            .bareAfter = [](sqlite3* db) { bare1096(db, *vexa::forms::findForm(QStringLiteral("1099MISC"))); },
            .stored = { "SELECT SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP, PHONE, CONTROLID, [1099MISC] "
                        "FROM PERSON ORDER BY SSN",
                "SELECT R_SSN, R_FNAME, R_LNAME, R_ADDR, R_CSZ, ACCT_NO, RENTS, NONEE_COM, FINISHED FROM "
                "[1099MISC] ORDER BY R_SSN",
                "SELECT PersID, AccountNumber FROM ControlID ORDER BY PersID",
                stored1096("1099MISC") },
        },
        {
            .name = "W2",
            .form = []() -> const FormDescriptor& { return vexa::forms::w2::form(); },
            .mode = ImportMode::Add,
            .correctionYear = nullptr,
            .payerName = "Employer",
            .payerColumns = ", Type, Kind",
            .payerValues = ", '941 (Regular)', 'None Apply'",
            .fill =
                [](SampleWorkbook& w, int row, const SampleRow& s) {
                    w.person(row, s, "SSN");
                    w.text(row, "CONTROL_NO", s.account);
                    w.money(row, "BOX1", 20000.0 + s.larger);
                    w.money(row, "BOX2", s.smaller);
                    w.text(row, "STATE_1", s.state);
                    w.text(row, "STATE_ID1", s.stateId);
                },
            .held = 10'000,
            .heldForm = "INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, E_NAME, EE_SSN, EE_FNAME, "
                        "EE_LNAME, WAGES, STATE_LN1, E_ID_LN1, YEAR, VOID) VALUES (1, ?, '1', '04-5550117', "
                        "'Employer', ?, ?, ?, '21000.00', 'IL', 'IL-1', 'X', '')",
            .bareColumns = { "SSN", "FIRSTNAME", "LASTNAME", "ADDR_LN1", "CITY", "STATE", "ZIP", "CONTROL_NO",
                "BOX1", "BOX2", "STATE_ID1" },
            .bareSql = {
                "INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, CHKSSN, FNAME, LNAME, ADDRESS1, CITY, "
                "STATE, ZIP, CONTROLID, NAMELIST, W2) VALUES (1, ?1, '04-5550117', ?2, -1, ?3, ?4, ?5, ?6, "
                "?7, ?8, ?9, ?2 || '   ' || ?4 || ', ' || ?3, -1)",
                "INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, E_NAME, EE_SSN, EE_FNAME, EE_LNAME, "
                "EE_ADDR1, EMP_CITY, CONTR_NO, WAGES, FEDTX_WH, STATE_LN1, E_ID_LN1, YEAR) VALUES (1, ?1, "
                "'1', '04-5550117', 'Employer', ?2, ?3, ?4, ?5, ?6 || ', ' || ?7 || ' ' || ?8, ?9, ?10, "
                "?11, ?7, ?12, 'X')",
                "INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (1, ?1, "
                "'1', 'W2', ?9)",
            },
            .bareAfter = &bareW3AndStates,
            .stored = { "SELECT SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP, CONTROLID, W2 FROM PERSON "
                        "ORDER BY SSN",
                "SELECT EE_SSN, EE_FNAME, EE_LNAME, EE_ADDR1, EMP_CITY, CONTR_NO, WAGES, FEDTX_WH, STATE_LN1, "
                "E_ID_LN1, YEAR FROM W2 ORDER BY EE_SSN, ID_CLIENT",
                "SELECT FILING, TOT_FORMS, WAGES, FEDTX_WH FROM W3 ORDER BY FILING",
                "SELECT State, StateID FROM StateID ORDER BY State" },
        },
        {
            .name = "W2C",
            .form = []() -> const FormDescriptor& { return *vexa::forms::findForm(QStringLiteral("W2C")); },
            .mode = ImportMode::Add,
            .correctionYear = "2012",
            .payerName = "Payer",
            .payerColumns = "",
            .payerValues = "",
            .fill =
                [](SampleWorkbook& w, int row, const SampleRow& s) {
                    w.text(row, "CORR_SSN", s.tin);
                    w.text(row, "FIRSTNAME", s.first);
                    w.text(row, "LASTNAME", s.last);
                    w.text(row, "ADDRESS1", s.address);
                    w.text(row, "CITY", s.city);
                    w.text(row, "STATE", s.state);
                    w.text(row, "ZIP", s.zip);
                    w.money(row, "PRE_BOX1", s.smaller);
                    w.money(row, "CORR_BOX1", s.larger);
                },
            .held = 0,
            .heldForm = nullptr,
            .bareColumns = { "CORR_SSN", "FIRSTNAME", "LASTNAME", "ADDRESS1", "CITY", "STATE", "ZIP", "PRE_BOX1",
                "CORR_BOX1" },
            .bareSql = {
                "INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, CHKSSN, FNAME, LNAME, ADDRESS1, CITY, "
                "STATE, ZIP, NAMELIST, W2C) VALUES (1, ?1, '04-5550117', ?2, -1, ?3, ?4, ?5, ?6, ?7, ?8, "
                "?2 || '   ' || ?4 || ', ' || ?3, -1)",
                "INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, E_FEDIDNO, E_NAME, EE_SSN, EE_FNAME, EE_LNAME, "
                "EE_ADDR1, EE_CSZ, WAGES, CORR_WAGE, YR_CORR, YEAR, VOID) VALUES (1, ?1, '1', '04-5550117', "
                "'Payer', ?2, ?3, ?4, ?5, ?6 || ', ' || ?7 || ' ' || ?8, ?9, ?10, '2012', 'X', '')",
            },
            .bareAfter = &bareW3C,
            .stored = { "SELECT SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP, W2C FROM PERSON ORDER BY SSN",
                "SELECT EE_SSN, EE_FNAME, EE_LNAME, EE_ADDR1, EE_CSZ, WAGES, CORR_WAGE, YR_CORR, YEAR FROM "
                "W2C ORDER BY EE_SSN",
                "SELECT YR_CORR, FORMCOUNT FROM W3C ORDER BY YR_CORR" },
        },
        {
            .name = "3921",
            .form = []() -> const FormDescriptor& { return *vexa::forms::findForm(QStringLiteral("3921")); },
            .mode = ImportMode::Add,
            .correctionYear = nullptr,
            .payerName = "Payer",
            .payerColumns = "",
            .payerValues = "",
            .fill =
                [](SampleWorkbook& w, int row, const SampleRow& s) {
                    w.person(row, s, "TIN");
                    w.text(row, "ACCOUNT_NO", s.account);
                    w.text(row, "BOX1", QStringLiteral("01/15/2012"));
                    w.text(row, "BOX2", QStringLiteral("06/01/2013"));
                    w.money(row, "BOX3", s.smaller);
                    w.money(row, "BOX4", s.larger);
                    w.text(row, "BOX5", QStringLiteral("100"));
                },
            .held = 0,
            .heldForm = nullptr,
            .bareColumns = { "FIRSTNAME", "LASTNAME", "TIN", "ADDR_LN1", "CITY", "STATE", "ZIP", "ACCOUNT_NO",
                "BOX1", "BOX2", "BOX3", "BOX4", "BOX5" },
            .bareSql = {
                "INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, CHKSSN, FNAME, LNAME, ADDRESS1, CITY, "
                "STATE, ZIP, CONTROLID, NAMELIST, [3921]) VALUES (1, ?1, '04-5550117', ?4, -1, ?2, ?3, ?5, ?6, "
                "?7, ?8, ?9, ?4 || '   ' || ?3 || ', ' || ?2, -1)",
                "INSERT INTO [3921] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME, R_SSN, R_FNAME, R_LNAME, "
                "R_ADDR, R_CSZ, ACCT_NO, BOX1, BOX2, BOX3, BOX4, BOX5, FINISHED) VALUES (1, ?1, '1', "
                "'04-5550117', 'Payer', ?4, ?2, ?3, ?5, ?6 || ', ' || ?7 || ' ' || ?8, ?9, ?10, ?11, ?12, ?13, "
                "?14, -1)",
                "INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (1, ?1, "
                "'1', '3921', ?9)",
            },
            .bareAfter = [](sqlite3* db) { bare1096(db, *vexa::forms::findForm(QStringLiteral("3921"))); },
            .stored = { "SELECT SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP, CONTROLID, [3921] FROM PERSON "
                        "ORDER BY SSN",
                "SELECT R_SSN, R_FNAME, R_LNAME, R_ADDR, R_CSZ, ACCT_NO, BOX1, BOX2, BOX3, BOX4, BOX5, FINISHED "
                "FROM [3921] ORDER BY R_SSN",
                "SELECT PersID, AccountNumber FROM ControlID ORDER BY PersID",
                stored1096("3921") },
        },
        {
            .name = "1099B",
            .form = []() -> const FormDescriptor& { return *vexa::forms::findForm(QStringLiteral("1099B")); },
            .mode = ImportMode::Add,
            .correctionYear = nullptr,
            .payerName = "Payer",
            .payerColumns = "",
            .payerValues = "",
            .fill =
                [](SampleWorkbook& w, int row, const SampleRow& s) {
                    w.person(row, s, "TIN");
                    w.text(row, "ACCOUNT_NO", s.account);
                    w.text(row, "BOX1A", QStringLiteral("03/01/2013"));
                    w.text(row, "BOX1B", QStringLiteral("01/15/2013"));
                    w.text(row, "BOX1D", QStringLiteral("SMPL"));
                    w.money(row, "BOX2A", s.larger);
                    w.money(row, "BOX3", s.smaller);
                },
            .held = 0,
            .heldForm = nullptr,
            .bareColumns = { "FIRSTNAME", "LASTNAME", "TIN", "ADDR_LN1", "CITY", "STATE", "ZIP", "ACCOUNT_NO",
                "BOX1A", "BOX1B", "BOX1D", "BOX2A", "BOX3" },
            .bareSql = {
                "INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, CHKSSN, FNAME, LNAME, ADDRESS1, CITY, "
                "STATE, ZIP, CONTROLID, NAMELIST, [1099B]) VALUES (1, ?1, '04-5550117', ?4, -1, ?2, ?3, ?5, "
                "?6, ?7, ?8, ?9, ?4 || '   ' || ?3 || ', ' || ?2, -1)",
                "INSERT INTO [1099B] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME, R_SSN, R_FNAME, R_LNAME, "
                "R_ADDR, R_CSZ, ACCT_NO, BOX1A, BOX1B, BOX1D, BOX2A, BOX3, FINISHED) VALUES (1, ?1, '1', "
                "'04-5550117', 'Payer', ?4, ?2, ?3, ?5, ?6 || ', ' || ?7 || ' ' || ?8, ?9, ?10, ?11, ?12, ?13, "
                "?14, -1)",
                "INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (1, ?1, "
                "'1', '1099B', ?9)",
            },
            .bareAfter = [](sqlite3* db) { bare1096(db, *vexa::forms::findForm(QStringLiteral("1099B"))); },
            .stored = { "SELECT SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP, CONTROLID, [1099B] FROM PERSON "
                        "ORDER BY SSN",
                "SELECT R_SSN, R_FNAME, R_LNAME, R_ADDR, R_CSZ, ACCT_NO, BOX1A, BOX1B, BOX1D, BOX2A, BOX3, "
                "FINISHED FROM [1099B] ORDER BY R_SSN",
                "SELECT PersID, AccountNumber FROM ControlID ORDER BY PersID",
                stored1096("1099B") },
        },
        {
            .name = "1098T",
            .form = []() -> const FormDescriptor& { return *vexa::forms::findForm(QStringLiteral("1098T")); },
            .mode = ImportMode::Add,
            .correctionYear = nullptr,
            .payerName = "Payer",
            .payerColumns = "",
            .payerValues = "",
            .fill =
                [](SampleWorkbook& w, int row, const SampleRow& s) {
                    w.person(row, s, "TIN");
                    w.text(row, "ACCOUNT_NO", s.account);
                    w.money(row, "BOX1", s.larger);
                    w.money(row, "BOX5", s.smaller);
                    w.text(row, "BOX8", QStringLiteral("X"));
                },
            .held = 0,
            .heldForm = nullptr,
            .bareColumns = { "FIRSTNAME", "LASTNAME", "TIN", "ADDR_LN1", "CITY", "STATE", "ZIP", "ACCOUNT_NO",
                "BOX1", "BOX5", "BOX8" },
            .bareSql = {
                "INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, CHKSSN, FNAME, LNAME, ADDRESS1, CITY, "
                "STATE, ZIP, CONTROLID, NAMELIST, [1098T]) VALUES (1, ?1, '04-5550117', ?4, -1, ?2, ?3, ?5, "
                "?6, ?7, ?8, ?9, ?4 || '   ' || ?3 || ', ' || ?2, -1)",
                "INSERT INTO [1098T] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME, R_SSN, R_FNAME, R_LNAME, "
                "R_ADDR, R_CSZ, ACCT_NO, TUITION, GRANTS, HALFTIME, FINISHED) VALUES (1, ?1, '1', "
                "'04-5550117', 'Payer', ?4, ?2, ?3, ?5, ?6 || ', ' || ?7 || ' ' || ?8, ?9, ?10, ?11, ?12, -1)",
                "INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (1, ?1, "
                "'1', '1098T', ?9)",
            },
            .bareAfter = [](sqlite3* db) { bare1096(db, *vexa::forms::findForm(QStringLiteral("1098T"))); },
            .stored = { "SELECT SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP, CONTROLID, [1098T] FROM PERSON "
                        "ORDER BY SSN",
                "SELECT R_SSN, R_FNAME, R_LNAME, R_ADDR, R_CSZ, ACCT_NO, TUITION, GRANTS, HALFTIME, FINISHED "
                "FROM [1098T] ORDER BY R_SSN",
                "SELECT PersID, AccountNumber FROM ControlID ORDER BY PersID",
                stored1096("1098T") },
        },
    };
        // Every other form type with an import, in the family's way.
        for (AppendCase& c : familyCases())
            if (std::none_of(
                    table.begin(), table.end(), [&](const AppendCase& t) { return t.name == c.name; }))
                table.push_back(std::move(c));
        return table;
    }();
    return table;
}

// What a form's save asks of a row beyond its TIN, names, address, first amount and staged checks,
// the same in every row: a text, or an amount where `text` is none.
struct NeededCell {
    const char* key;
    const char* column;
    const char* text;
    double amount;
};
const NeededCell kSaveNeeds[] = {
    { "1099A", "BOX6_1", "Warehouse", 0 },
    { "1099LTC", "BOX2", nullptr, 125.0 },
    { "1099LTC", "DATE_CERTIFIED", "01/15/2013", 0 },
    { "1099LTC", "INSURED_NUM", "807-12-0708", 0 },
    { "1099R", "BOX2A", nullptr, 125.0 },
    { "1099R", "BOX7_DIST_CODE", "7", 0 },
    { "3922", "BOX2", "01/15/2013", 0 },
    { "3922", "BOX7", "01/15/2013", 0 },
    { "3922", "BOX4", nullptr, 130.0 },
    { "3922", "BOX5", nullptr, 120.0 },
    { "3922", "BOX6", "10", 0 },
};

// One sheet cell every row of a family case gives alike, and the text its form column keeps.
struct ConstantCell {
    std::string staging;
    QString text; // as the sheet holds it
    std::optional<double> amount; // a number shown with the money format
};

// The case of a form of the family: each row a new recipient with his TIN, names, address and account
// number, the form's first amount, and what its staged checks and its save ask for; the bare side
// writes the recipient, the form, its account number and the 1096 rows.
AppendCase familyCase(const FormDescriptor& form)
{
    using vexa::wb::layouts::Kind;
    const auto& columns = form.appendGroup.columns;
    const auto inSheet = [&](const QString& name) {
        return std::any_of(
            columns.begin(), columns.end(), [&](const auto& c) { return name == QLatin1String(c.name); });
    };
    const auto formColumn = [&](const std::string& staging) -> QString {
        for (const vexa::forms::StagedColumn& c : form.appendFormColumns)
            if (staging == c.staging)
                return QString::fromUtf8(c.form);
        return {};
    };
    std::string tin, amount;
    for (const auto& c : columns) {
        if (c.kind == Kind::Tin && tin.empty())
            tin = c.name;
        if (c.kind == Kind::Amount && amount.empty() && !formColumn(c.name).isEmpty())
            amount = c.name;
    }
    const vexa::forms::StagedRecipientColumns& rc = form.appendRules.recipient;
    const std::string account = !form.party.account.isEmpty() && inSheet(form.appendRules.accountColumn)
        ? form.appendRules.accountColumn.toStdString()
        : std::string();
    std::vector<ConstantCell> constants;
    const auto give = [&](ConstantCell cell) {
        for (ConstantCell& c : constants)
            if (c.staging == cell.staging) {
                c = cell;
                return;
            }
        constants.push_back(std::move(cell));
    };
    for (const vexa::forms::StagedCheck& check : form.appendRules.checks)
        give({ check.column,
            check.kind == vexa::forms::StagedCheck::Date ? u"01/15/2013"_s
                : check.kind == vexa::forms::StagedCheck::TaxYear
                ? u"2013"_s
                : u"Given"_s.leftJustified(check.length, u'.'),
            std::nullopt });
    for (const NeededCell& n : kSaveNeeds)
        if (form.key == QLatin1String(n.key))
            give({ n.column, n.text ? QString::fromUtf8(n.text) : QString(),
                n.text ? std::nullopt : std::optional<double>(n.amount) });
    // A constant in the amount's column takes its place.
    if (std::any_of(
            constants.begin(), constants.end(), [&](const ConstantCell& c) { return c.staging == amount; }))
        amount.clear();

    AppendCase c;
    c.name = form.key.toStdString();
    const QString key = form.key;
    c.form = [&form]() -> const FormDescriptor& { return form; };
    c.mode = ImportMode::Add;
    c.correctionYear = nullptr;
    c.payerName = "Payer";
    c.payerColumns = "";
    c.payerValues = "";
    const std::string first = rc.firstName.toStdString(), last = rc.lastName.toStdString(),
                      address = rc.address1.toStdString(), city = rc.city.toStdString(),
                      state = rc.state.toStdString(), zip = rc.zip.toStdString();
    c.fill = [=](SampleWorkbook& w, int row, const SampleRow& s) {
        w.text(row, tin.c_str(), s.tin);
        w.text(row, first.c_str(), s.first);
        w.text(row, last.c_str(), s.last);
        w.text(row, address.c_str(), s.address);
        w.text(row, city.c_str(), s.city);
        w.text(row, state.c_str(), s.state);
        w.text(row, zip.c_str(), s.zip);
        if (!account.empty())
            w.text(row, account.c_str(), s.account);
        if (!amount.empty())
            w.money(row, amount.c_str(), s.larger);
        for (const ConstantCell& k : constants) {
            if (k.amount)
                w.money(row, k.staging.c_str(), *k.amount);
            else
                w.text(row, k.staging.c_str(), k.text);
        }
    };
    c.held = 0;
    c.heldForm = nullptr;
    // ?2 TIN, ?3 first, ?4 last name, ?5 street, ?6 city, ?7 state, ?8 ZIP, ?9 account, ?10 amount
    c.bareColumns = { tin, first, last, address, city, state, zip, account, amount };
    const vexa::forms::PartyColumns& party = form.party;
    const QString q = u"'"_s;
    QString personColumns
        = u"COMPANYID, PERSID, COMP_ID, SSN, CHKSSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP, "
          "CONTROLID, NAMELIST"_s;
    QString personValues
        = u"1, ?1, '%1', ?2, -1, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?2 || '   ' || ?4 || ', ' || ?3"_s.arg(
            QLatin1String(kPayer));
    if (!form.switchColumn.isEmpty()) {
        personColumns += u", "_s + vexa::db::quoteIdent(form.switchColumn);
        personValues += u", -1"_s;
    }
    QStringList formColumns { u"COMPFEDID"_s, u"PERSID"_s, u"ID_CLIENT"_s, party.payer.federalId,
        party.payer.name, party.tinColumn, party.firstName, party.lastName, party.address.value(0),
        party.cityLine };
    QStringList formValues { u"1"_s, u"?1"_s, u"'1'"_s, q + QLatin1String(kPayer) + q, u"'Payer'"_s, u"?2"_s,
        u"?3"_s, u"?4"_s, u"?5"_s, u"?6 || ', ' || ?7 || ' ' || ?8"_s };
    if (!account.empty()) {
        formColumns << party.account;
        formValues << u"?9"_s;
    }
    const QVariant& finished = form.appendRules.finishedValue;
    formColumns << party.finished;
    formValues << (finished.typeId() == QMetaType::QString ? q + finished.toString() + q
                                                           : finished.toString());
    if (!amount.empty()) {
        formColumns << formColumn(amount);
        formValues << u"?10"_s;
    }
    for (const ConstantCell& k : constants) {
        const QString column = formColumn(k.staging);
        if (column.isEmpty() || formColumns.contains(column, Qt::CaseInsensitive))
            continue;
        // A date kept as a date is stored as its day.
        const vexa::forms::DateBox* date = form.findDate(column);
        const QString text = k.amount    ? QString::number(*k.amount, 'f', 2)
            : date && date->storedAsDate ? QDate::fromString(k.text, u"MM/dd/yyyy"_s).toString(Qt::ISODate)
                                         : k.text;
        formColumns << column;
        formValues << q + text + q;
    }
    for (const auto& [column, text] : form.appendRules.fixedValues) {
        formColumns << QString::fromUtf8(column);
        formValues << q + text + q;
    }
    QStringList quoted;
    for (const QString& column : formColumns)
        quoted << vexa::db::quoteIdent(column);
    c.bareSql = { u"INSERT INTO PERSON (%1) VALUES (%2)"_s.arg(personColumns, personValues).toStdString(),
        u"INSERT INTO %1 (%2) VALUES (%3)"_s
            .arg(vexa::db::quoteIdent(form.table), quoted.join(u", "_s), formValues.join(u", "_s))
            .toStdString() };
    if (!account.empty() && !form.controlIdTaxForm.isEmpty())
        c.bareSql.push_back(
            u"INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES "
            "(1, ?1, '1', '%1', ?9)"_s.arg(form.controlIdTaxForm)
                .toStdString());
    c.bareAfter = [&form](sqlite3* db) { bare1096(db, form); };
    c.stored = {
        u"SELECT SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP, CONTROLID%1 FROM PERSON ORDER BY SSN"_s
            .arg(form.switchColumn.isEmpty() ? QString() : u", "_s + vexa::db::quoteIdent(form.switchColumn))
            .toStdString(),
        u"SELECT %1 FROM %2 ORDER BY %3"_s
            .arg(quoted.mid(3).join(u", "_s), vexa::db::quoteIdent(form.table),
                vexa::db::quoteIdent(party.tinColumn))
            .toStdString(),
        "SELECT PersID, ClientID, TaxForm, AccountNumber FROM ControlID ORDER BY PersID",
        stored1096(key.toLatin1().constData())
    };
    if (!form.group1096.reported()) {
        c.bareAfter = nullptr;
        c.stored.pop_back();
    }
    return c;
}

std::vector<AppendCase> familyCases()
{
    std::vector<AppendCase> all;
    for (const FormDescriptor& form : vexa::forms::allForms())
        if (!form.transmittal && !form.appendFormColumns.empty())
            all.push_back(familyCase(form));
    return all;
}

// The files of each case, by its place in the table.
std::vector<RoundFiles> g_files;

// The columns of a case's form row that its bare insert does not name and the import stores empty,
// as the form's save stores a box the screen leaves empty: the boxes, the staged form columns and the
// party columns the table has (a date kept as a date stays NULL). The bare side writes them empty too,
// so that both sides store the same row; by the case's place in the table.
std::vector<QStringList> g_empty;

QStringList emptyColumns(const AppendCase& c, sqlite3* db)
{
    const FormDescriptor& form = c.form();
    const QString insert = QString::fromStdString(c.bareSql.at(1));
    QSet<QString> named;
    for (const QString& column : insert.section(u'(', 1, 1).section(u')', 0, 0).split(u','))
        named.insert(column.trimmed().remove(u'[').remove(u']').toUpper());
    QSet<QString> inTable;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray pragma
        = QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(form.table).toUtf8();
    sqlite3_prepare_v2(db, pragma.constData(), -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        inTable.insert(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).toUpper());
    sqlite3_finalize(stmt);
    QStringList candidates;
    for (const vexa::forms::Box& box : form.boxes) {
        const vexa::forms::DateBox* date = form.findDate(box.column);
        if (box.kind != vexa::forms::BoxKind::Placeholder && !(date && date->storedAsDate))
            candidates << box.column;
    }
    for (const vexa::forms::StagedColumn& column : form.appendFormColumns)
        candidates << QString::fromUtf8(column.form);
    const vexa::forms::PartyColumns& party = form.party;
    candidates << party.payer.phone << party.payer.name2 << party.payer.address1 << party.payer.address2
               << party.payer.cityLine << party.middleName << party.suffix << party.name2 << party.address
               << party.account << party.voidMark << QStringLiteral("CORRECTED") << QStringLiteral("YEAR");
    QStringList empty;
    for (const QString& column : candidates) {
        const QString upper = column.toUpper();
        if (column.isEmpty() || named.contains(upper) || !inTable.contains(upper))
            continue;
        if (const vexa::forms::DateBox* date = form.findDate(column); date && date->storedAsDate)
            continue;
        named.insert(upper);
        empty << column;
    }
    return empty;
}

// The cases whose files are made, by place: a case's files are made before its first benchmark runs,
// so that a run of some of them makes only theirs.
std::vector<bool> g_built;
void writeWorkbook(const AppendCase& c, const QString& path);
void buildFile(const AppendCase& c, const QString& path);

void ensureFiles(size_t at)
{
    if (g_built[at])
        return;
    const AppendCase& c = cases()[at];
    buildFile(c, g_files[at].base);
    writeWorkbook(c, g_files[at].workbook);
    sqlite3* db = openBuilt(g_files[at].base);
    g_empty[at] = emptyColumns(c, db);
    sqlite3_close(db);
    g_built[at] = true;
}

// The case's form insert with `empty` written as empty texts.
QString withEmptyColumns(const char* insert, const QStringList& empty)
{
    QString sql = QString::fromUtf8(insert);
    if (empty.isEmpty())
        return sql;
    QStringList names;
    for (const QString& column : empty)
        names << vexa::db::quoteIdent(column);
    const qsizetype values = sql.indexOf(QStringLiteral(") VALUES ("));
    sql.insert(sql.lastIndexOf(u')'), QStringLiteral(", ''").repeated(empty.size()));
    sql.insert(values, u", "_s + names.join(u", "_s));
    return sql;
}

void writeWorkbook(const AppendCase& c, const QString& path)
{
    const FormDescriptor& form = c.form();
    SampleWorkbook w(path, form.stagingSheet, form.appendGroup);
    for (int r = 0; r < rows(); ++r)
        c.fill(w, r + 2, sampleRow(r));
    w.save();
}

// The first case's workbook with every row's TIN seven digits long, each a TIN of its own: every row
// is refused and listed, as a TIN column a spreadsheet wrote as numbers that lost their leading zeros.
void writeRefusedWorkbook(const AppendCase& c, const QString& path)
{
    const FormDescriptor& form = c.form();
    SampleWorkbook w(path, form.stagingSheet, form.appendGroup);
    for (int r = 0; r < rows(); ++r) {
        SampleRow s = sampleRow(r);
        s.tin = QString::number(1'000'000 + r);
        c.fill(w, r + 2, s);
    }
    w.save();
}

// The payer's held forms in this run (a check run holds a few).
int heldOf(const AppendCase& c)
{
    return Size(c.held, std::min(c.held, 3));
}

// The payer, with the recipients of its held forms (numbers beyond those the workbook's rows take,
// so every row is a new recipient), each stored as the program's saves store one (no country: empty
// code and name).
void buildFile(const AppendCase& c, const QString& path)
{
    sqlite3* db = startBuilding(path);
    exec(db,
        QStringLiteral(
            "INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, OfficeCode%1) VALUES (1, '%2', '%3', '0001'%4)")
            .arg(QLatin1String(c.payerColumns), QLatin1String(kPayer), QLatin1String(c.payerName),
                QLatin1String(c.payerValues)));
    for (int i = 0; i < heldOf(c); ++i) {
        const SampleRow s = sampleRow(rows() + i);
        bindAndStep(db,
            QStringLiteral("INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, FNAME, LNAME, COUNTRYCODE, "
                           "COUNTRYNAME, [%1]) VALUES (1, ?, '04-5550117', ?, ?, ?, '', '', -1)")
                .arg(c.form().switchColumn),
            { i + 1, s.tin, s.first, s.last });
        bindAndStep(db, QString::fromUtf8(c.heldForm), { i + 1, s.tin, s.first, s.last });
    }
    finishBuilding(db);
}

ImportContext contextOf(const AppendCase& c, const RoundFiles& files)
{
    ImportContext ctx;
    ctx.companyId = 1;
    ctx.payer.tin = QString::fromUtf8(kPayer);
    ctx.payer.name = QString::fromUtf8(c.payerName);
    ctx.path = files.workbook;
    ctx.rowCount = rows();
    ctx.mode = c.mode;
    if (c.correctionYear)
        ctx.correctionYear = QString::fromUtf8(c.correctionYear);
    return ctx;
}

// What each side stored in its last round, by side and case: the rows of the case's `stored` queries.
std::map<std::string, QByteArray> g_stored;

void keepStored(const std::string& side, const AppendCase& c, const RoundFiles& files)
{
    QByteArray rows;
    sqlite3* db = openBuilt(files.round);
    std::vector<QByteArray> queries;
    for (const std::string& sql : c.stored)
        queries.push_back(QByteArray::fromStdString(sql));
    // The columns stored empty, row by row, as both sides must store them.
    const QStringList& empty = g_empty[size_t(&c - cases().data())];
    if (!empty.isEmpty()) {
        QStringList shown;
        for (const QString& column : empty)
            shown << u"COALESCE(%1, '<null>')"_s.arg(vexa::db::quoteIdent(column));
        queries.push_back(
            u"SELECT %1, %2 FROM %3 ORDER BY %1, ID_CLIENT"_s
                .arg(c.form().party.tinColumn, shown.join(u", "_s), vexa::db::quoteIdent(c.form().table))
                .toUtf8());
    }
    for (const QByteArray& query : queries) {
        const char* sql = query.constData();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
            std::exit(1);
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                rows.append(text ? text : "<null>").append('|');
            }
            rows.append('\n');
        }
        sqlite3_finalize(stmt);
        rows.append("--\n");
    }
    sqlite3_close(db);
    g_stored[side + '/' + c.name] = rows;
}

// The import window's two calls, one after the other, on the open file: whether every row was appended.
bool imported(const vexa::import::ImportEntry& entry, ImportContext ctx)
{
    return vexa::import::ImportTaxWorkbook(entry, ctx).done()
        && vexa::import::AppendImportedTaxFile(entry, ctx).done() && ctx.counts.appended == rows();
}

// The same with a workbook whose rows are all refused: whether every row was listed and none appended.
bool refused(const vexa::import::ImportEntry& entry, ImportContext ctx)
{
    vexa::import::ImportTaxWorkbook(entry, ctx);
    vexa::import::AppendImportedTaxFile(entry, ctx);
    return ctx.counts.appended == 0 && ctx.counts.errors == rows();
}

void importRounds(benchmark::State& state, size_t at)
{
    ensureFiles(at);
    const AppendCase& c = cases()[at];
    const vexa::import::ImportEntry entry
        = *vexa::import::importEntry(QString::fromUtf8(c.form().appendGroup.entry));
    for (auto _ : state) {
        openRound(state, g_files[at]);
        morvconst::EnsureEINValidation();
        if (!imported(entry, contextOf(c, g_files[at])))
            state.SkipWithError("import failed");
        dbObj().CloseDB();
    }
    keepStored("Import", c, g_files[at]);
}

void bareImport(benchmark::State& state, size_t at)
{
    ensureFiles(at);
    const AppendCase& c = cases()[at];
    const auto& layout = c.form().appendGroup;
    // the sheet column of each bare text, and whether it is an amount
    struct Source {
        size_t column;
        vexa::wb::layouts::Kind kind;
    };
    std::vector<Source> sources;
    for (const std::string& name : c.bareColumns) {
        if (name.empty())
            sources.push_back({ layout.columns.size(), vexa::wb::layouts::Kind::Text });
        for (size_t i = 0; i < layout.columns.size(); ++i)
            if (name == layout.columns[i].name)
                sources.push_back({ i, layout.columns[i].kind });
    }
    const QByteArray sheet = c.form().stagingSheet.toUtf8();
    const QByteArray formInsert = withEmptyColumns(c.bareSql.at(1).c_str(), g_empty[at]).toUtf8();
    std::vector<const char*> sql;
    for (const std::string& statement : c.bareSql)
        sql.push_back(statement.c_str());
    sql[1] = formInsert.constData();
    bareImportRounds(
        state, g_files[at], sheet.toStdString(), int(layout.columns.size()), sql, heldOf(c),
        [&] {
            return [&](const std::vector<std::string_view>& cells) {
                std::vector<std::string> texts;
                texts.reserve(sources.size());
                for (const auto& [column, kind] : sources) {
                    if (column >= cells.size())
                        texts.emplace_back();
                    else if (kind == vexa::wb::layouts::Kind::Amount)
                        texts.push_back(bareAmount(cells[column]));
                    else
                        texts.emplace_back(cells[column]);
                    // a column kept in capitals
                    if (kind == vexa::wb::layouts::Kind::Upper)
                        for (char& ch : texts.back())
                            ch = char(std::toupper(static_cast<unsigned char>(ch)));
                }
                return texts;
            };
        },
        c.bareAfter);
    keepStored("Bare", c, g_files[at]);
}

// The files of the refused rows' import: the first case's built file and the refused workbook.
RoundFiles g_refusedFiles;
// What the refused import left: its error list's rows and the forms it stored.
SideResult<std::pair<int, int>> g_refusedLeft;

// The first case's import with every row refused, beside its import of sound rows: the error list must
// cost a row the same however many rows were listed before it.
void BM_Refused(benchmark::State& state)
{
    ensureFiles(0);
    if (!QFile::exists(g_refusedFiles.workbook))
        writeRefusedWorkbook(cases().front(), g_refusedFiles.workbook);
    const AppendCase& c = cases().front();
    const vexa::import::ImportEntry entry
        = *vexa::import::importEntry(QString::fromUtf8(c.form().appendGroup.entry));
    for (auto _ : state) {
        openRound(state, g_refusedFiles);
        morvconst::EnsureEINValidation();
        if (!refused(entry, contextOf(c, g_refusedFiles)))
            state.SkipWithError("the rows were not all refused");
        dbObj().CloseDB();
    }
    sqlite3* db = openBuilt(g_refusedFiles.round);
    g_refusedLeft = std::pair { scalar(db, u"SELECT COUNT(*) FROM TempPayeeErr"_s).toInt(),
        scalar(db, u"SELECT COUNT(*) FROM [%1]"_s.arg(c.form().table)).toInt() };
    sqlite3_close(db);
}

void BM_ReadWorkbook(benchmark::State& state)
{
    ensureFiles(0);
    const AppendCase& c = cases().front();
    const FormAppend append(c.form());
    for (auto _ : state) {
        ImportContext ctx = contextOf(c, g_files.front());
        vexa::forms::StagedGrid grid;
        if (!append.read(ctx, grid).done() || grid.size() != size_t(rows()))
            state.SkipWithError("read failed");
    }
}

void BM_BareRead(benchmark::State& state)
{
    ensureFiles(0);
    const AppendCase& c = cases().front();
    const std::string sheet = c.form().stagingSheet.toStdString();
    for (auto _ : state)
        if (BareSheet(g_files.front().workbook, sheet, int(c.form().appendGroup.columns.size())).rows.size()
            != size_t(rows()))
            state.SkipWithError("read failed");
}

// The growth guard's run of a case's import (or, `refusing`, of its workbook of refused rows) on files
// of its own in `dir`: its steps.
qint64 importSteps(const AppendCase& c, const QDir& dir, bool refusing)
{
    const RoundFiles files { dir.filePath(QStringLiteral("w2013.mdb")),
        dir.filePath(QStringLiteral("w2013.mdb")), dir.filePath(QStringLiteral("import.xlsx")) };
    buildFile(c, files.base);
    (refusing ? writeRefusedWorkbook : writeWorkbook)(c, files.workbook);
    const vexa::import::ImportEntry entry
        = *vexa::import::importEntry(QString::fromUtf8(c.form().appendGroup.entry));
    const ImportContext ctx = contextOf(c, files);
    return programSteps(
        files.base, "an import the growth guard weighs", [] { morvconst::EnsureEINValidation(); },
        [&] { return refusing ? refused(entry, ctx) : imported(entry, ctx); });
}

// The growth guards: each case's import, and the import of refused rows.
void guardImports()
{
    for (size_t at = 0; at < cases().size(); ++at)
        guardGrowth("the " + cases()[at].name + " import", kRows,
            [at](const QDir& dir) { return importSteps(cases()[at], dir, false); });
    guardGrowth("the 1099MISC import of refused rows", kRows,
        [](const QDir& dir) { return importSteps(cases().front(), dir, true); });
}

std::string nameOf(const char* side, const AppendCase& c)
{
    return std::string("BM_") + side + '/' + c.name;
}

// Each side's median of three runs, the two sides of a case run in turns, so that a slow stretch of the
// machine falls on both alike. The refused import runs in turns with the sound import it is set beside.
void registerSides()
{
    const int iterations = vexa::bench::iterations(1);
    const int repetitions = vexa::bench::repetitions(3);
    for (size_t at = 0; at < cases().size(); ++at) {
        std::vector<std::pair<std::string, std::function<void(benchmark::State&)>>> sides {
            { nameOf("Import", cases()[at]), [at](benchmark::State& state) { importRounds(state, at); } },
            { nameOf("Bare", cases()[at]), [at](benchmark::State& state) { bareImport(state, at); } },
        };
        if (at == 0)
            sides.emplace_back("BM_Refused/1099MISC", BM_Refused);
        vexa::bench::registerInTurns(sides, iterations, repetitions);
    }
    if (!g_check)
        vexa::bench::registerInTurns(
            { { "BM_ReadWorkbook", BM_ReadWorkbook }, { "BM_BareRead", BM_BareRead } }, iterations,
            repetitions);
}

// Whether both sides of every case that ran stored the same rows; where they did not, says so with the
// first row that differs.
bool storedAlike()
{
    bool same = true;
    for (const AppendCase& c : cases()) {
        const auto program = g_stored.find(std::string("Import/") + c.name);
        const auto bare = g_stored.find(std::string("Bare/") + c.name);
        if (program == g_stored.end() || bare == g_stored.end() || program->second == bare->second)
            continue;
        same = false;
        const QList<QByteArray> ours = program->second.split('\n');
        const QList<QByteArray> theirs = bare->second.split('\n');
        qsizetype at = 0;
        while (at < ours.size() && at < theirs.size() && ours[at] == theirs[at])
            ++at;
        std::fprintf(stderr, "%s: the two sides stored different rows\nimport: %s\nbare:   %s\n",
            c.name.c_str(), ours.value(at).constData(), theirs.value(at).constData());
    }
    return same;
}

} // namespace

int main(int argc, char** argv)
{
    // --rows=N: workbooks of N rows (to see the time grow with them). --check (a handful of rows, each
    // side once, and the check that both stored the same) is read by the shared bench support.
    for (int i = 1; i < argc;) {
        if (std::strncmp(argv[i], "--rows=", 7) != 0) {
            ++i;
            continue;
        }
        g_givenRows = std::max(1, std::atoi(argv[i] + 7));
        std::copy(argv + i + 1, argv + argc + 1, argv + i);
        --argc;
    }
    guardImports();
    registerSides();

    const QMap<QString, double> times = runInFolder(argc, argv, [](const QDir& dir) {
        for (const AppendCase& c : cases()) {
            const QString name = QString::fromStdString(c.name);
            g_files.push_back({ dir.filePath(name + QStringLiteral("-base.mdb")),
                dir.filePath(name + QStringLiteral(".mdb")), dir.filePath(name + QStringLiteral(".xlsx")) });
        }
        g_empty.resize(cases().size());
        g_built.resize(cases().size());
        g_refusedFiles = { g_files.front().base, dir.filePath(QStringLiteral("refused.mdb")),
            dir.filePath(QStringLiteral("refused.xlsx")) };
    });
    const bool same = storedAlike();
    // The refused import listed every row and stored none.
    if (g_refusedLeft && *g_refusedLeft != std::pair { rows(), 0 }) {
        std::fprintf(stderr, "the refused import listed %d rows and stored %d forms of %d rows\n",
            g_refusedLeft->first, g_refusedLeft->second, rows());
        return 1;
    }
    if (g_check && !g_refusedLeft && !vexa::bench::filteredRun()) {
        std::fprintf(stderr, "the refused import left nothing to compare\n");
        return 1;
    }
    if (!same)
        return 1;
    if (g_check)
        return vexa::bench::exitStatus();
    for (const AppendCase& c : cases())
        printRatio(times,
            QStringLiteral("%1 import of %2 rows beside %3 held forms, against its bare read and writes")
                .arg(QString::fromStdString(c.name))
                .arg(rows())
                .arg(heldOf(c)),
            (nameOf("Import", c) + '/').c_str(), (nameOf("Bare", c) + '/').c_str());
    printRatio(times, "the 1099MISC workbook read alone", "BM_ReadWorkbook", "BM_BareRead");
    printRatio(times,
        QStringLiteral("1099MISC import of %1 rows all refused, against the same import of sound rows")
            .arg(rows()),
        "BM_Refused/", (nameOf("Import", cases().front()) + '/').c_str(), " sound");
    noteCompared(
        "every stored row of the recipients, forms, account numbers and 1096, W-3, W-3C and state ID "
        "rows each case's queries read",
        true);
    noteCompared("the refused import's error list and form count", true);
    printCompared();
    return 0;
}
