// The wage statements' spreadsheet import on the demo database, through the import window's two calls:
// a workbook filled in from the generated template is staged, checked and appended to the demo
// employer in both modes; the payer's W-3 rows and state ID rows follow, and a failure anywhere leaves
// every table as it was.
#include "forms/records/FormAppend.h"
#include "forms/w2/modAppendW2.h"
#include "forms/w2/modW2.h"
#include "import/ImportEntry.h"
#include "import/TaxFileImport.h"
#include "platform/workbook/TestZip.h"
#include "platform/workbook/Workbook.h"
#include "support/ImportWorkbook.h"

#include "support/DemoDatabaseTest.h"
#include "support/ProcessSettings.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <string_view>
#include <tuple>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms;

namespace {

// One sheet row: staging column -> text, or a number shown in the cell's format (an SSN as
// 000-00-0000, an amount as #,##0.00).
struct Cell {
    const char* column;
    QVariant value;
};
using SheetRow = QList<Cell>;

QVariant ssn(qint64 digits)
{
    return QVariant::fromValue(digits);
}

void writeWorkbook(const QString& path, const QList<SheetRow>& rows, const QString& sheetName = {})
{
    QList<vexa::test::SheetRow> sheetRows;
    for (const SheetRow& row : rows) {
        vexa::test::SheetRow& cells = sheetRows.emplace_back();
        for (const Cell& cell : row)
            cells.append({ QString::fromLatin1(cell.column), cell.value });
    }
    vexa::test::writeImportWorkbook(path, w2::form(), sheetRows, sheetName);
}

// A new employee twice (once with digits only; his control number keeps its apostrophe, as box d
// on the screen does, where a 1099's account number drops it), an employee the demo employer has
// (twice, at a new address and with a second state), a 9xx SSN, a TIN whose rows name two people, an amount
// that is no number, one too long, and an empty row among them.
const QList<SheetRow> kRows = {
    { { "FIRSTNAME", u"Nora"_s }, { "MIDNAME", u"Q"_s }, { "LASTNAME", u"Fen'wick"_s },
        { "SSN", ssn(807110711) }, { "ADDR_LN1", u"5 Trial Road"_s }, { "CITY", u"Peoria"_s },
        { "STATE", u"il"_s }, { "ZIP", u"61602"_s }, { "CONTROL_NO", u"NF'1"_s }, { "BOX1", 52000.0 },
        { "BOX2", 4100.5 }, { "BOX12A_CODE", u"dd"_s }, { "BOX12A_AMT", 900.0 }, { "STAT_EMPLOYEE", u"n"_s },
        { "BOX14_1", u"union dues"_s }, { "STATE_1", u"il"_s }, { "STATE_ID1", u"5550-1170"_s },
        { "STATE_2", u"wi"_s }, { "STATE_ID2", u"wi-778"_s }, { "STATE_WAGE_2", 1000.0 },
        { "LOCAL_NAME2", u"madison"_s } },
    { { "FIRSTNAME", u"NORA"_s }, { "LASTNAME", u"FEN'WICK"_s }, { "SSN", u"807110711"_s },
        { "BOX1", 0.0 }, // a zero is wages of zero, as typed
        { "BOX3", 1500.0 }, { "BOX5", 1500.0 }, { "STATE_1", u"wi"_s }, { "STATE_ID1", u"wi-778"_s } },
    {},
    { { "FIRSTNAME", u"Avery"_s }, { "LASTNAME", u"Hollister"_s }, { "SSN", ssn(801240101) },
        { "ADDR_LN1", u"99 Moved Lane"_s }, { "CITY", u"Quincy"_s }, { "STATE", u"IL"_s },
        { "ZIP", u"62301"_s }, { "BOX1", 1200.0 }, { "STATE_1", u"IL"_s }, { "STATE_ID1", u"5550-1170"_s },
        { "STATE_2", u"mo"_s }, { "STATE_ID2", u"mo-55"_s } },
    { { "FIRSTNAME", u"Avery"_s }, { "LASTNAME", u"Hollister"_s }, { "SSN", u"801-24-0101"_s },
        { "BOX1", 300.0 } },
    { { "FIRSTNAME", u"Ivy"_s }, { "LASTNAME", u"Nine"_s }, { "SSN", ssn(912340123) }, { "BOX1", 10.0 } },
    { { "FIRSTNAME", u"Paul"_s }, { "LASTNAME", u"Ames"_s }, { "SSN", ssn(808220808) }, { "BOX1", 10.0 } },
    { { "FIRSTNAME", u"Pauline"_s }, { "LASTNAME", u"Ames"_s }, { "SSN", ssn(808220808) }, { "BOX1", 20.0 } },
    { { "FIRSTNAME", u"Text"_s }, { "LASTNAME", u"Amount"_s }, { "SSN", ssn(809330909) },
        { "BOX2", u"12 dollars"_s } },
    { { "FIRSTNAME", u"Long"_s }, { "LASTNAME", u"Amount"_s }, { "SSN", ssn(809440909) },
        { "BOX1", u"12345678901234.50"_s } },
};

rlim_t heldBytes();

class W2AppendTest : public vexa::test::DemoDatabaseTest {
protected:
    void SetUp() override
    {
        DemoDatabaseTest::SetUp();
        // The demo employer: one form already e-filed, a state row kept without a number, one kept
        // for its 1099 forms; another employer shares nothing.
        exec(u"UPDATE W2 SET EFILE = 'Y' WHERE COMPFEDID = 1 AND PERSID = 2"_s);
        exec(
            u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES "
            "('04-5550117', 'Demo Cabinet Works Inc', 'MO', ''), ('04-5550117', 'Demo Cabinet Works Inc', 'KS', 'K-1')"_s);
        exec(u"INSERT INTO TempPayeeErr (CompanyID, SSN, FILETYPE, NOTES) VALUES (2, '912-34-0123', 'W2', "
             u"'other payer'), "
             "(1, '912-34-0123', '1099MISC', 'other type')"_s);
        workbook = filePath(u"w2.xlsx"_s);
        writeWorkbook(workbook, kRows);
    }

    ImportContext demoPayer(ImportMode mode)
    {
        ImportContext ctx;
        ctx.companyId = 1;
        ctx.payer = { u"04-5550117"_s, u"Demo Cabinet Works Inc"_s, {}, u"4100 Sample Mill Road"_s,
            u"Suite 2"_s, u"Springfield, IL 62704"_s, u"2175550134"_s };
        ctx.mode = mode;
        ctx.path = workbook;
        ctx.rowCount = 3; // fewer than the sheet holds
        ctx.progress = [this](const QString& status) {
            statuses << status;
            return true;
        };
        return ctx;
    }

    static const vexa::import::ImportEntry& entry()
    {
        static const vexa::import::ImportEntry w2 = *vexa::import::importEntry(u"W2"_s);
        return w2;
    }
    // The import window's first call: the workbook read, staged and checked.
    static ImportResult stage(ImportContext& ctx) { return vexa::import::ImportTaxWorkbook(entry(), ctx); }
    // Its second: the staged rows stored.
    static ImportResult append(ImportContext& ctx)
    {
        return vexa::import::AppendImportedTaxFile(entry(), ctx);
    }
    static ImportResult run(ImportContext& ctx)
    {
        ImportResult staged = stage(ctx);
        return staged.done() ? append(ctx) : staged;
    }
    // The import run with half a gigabyte more address space than the test program holds now (`held`
    // false when the limit could not be set): room for a few forms, not for a million staged rows.
    // Running out of it is told as the import's failure.
    static ImportResult runInHalfAGigabyte(ImportContext& ctx, bool& held)
    {
        const vexa::test::AddressSpaceCap cap(heldBytes() + (rlim_t(512) << 20));
        held = cap.held;
        if (!held)
            return ImportResult::failed(u"the address space could not be limited"_s);
        try {
            return run(ctx);
        } catch (const std::bad_alloc&) {
            return ImportResult::failed(u"out of memory"_s);
        }
    }

    QStringList rows(const QString& sql) { return vexa::test::rowsOf(handle(), sql); }
    QStringList payerForms()
    {
        return rows(u"SELECT PERSID, ID_CLIENT, EE_SSN, EE_LNAME, CONTR_NO, WAGES, YEAR, EFILE FROM W2 "
                    "WHERE COMPFEDID = 1 ORDER BY PERSID, ID_CLIENT"_s);
    }
    QStringList errorList()
    {
        QStringList listed = rows(
            u"SELECT SSN, FirstName, NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = 'W2'"_s);
        listed.sort();
        return listed;
    }
    QStringList w3Rows()
    {
        return rows(u"SELECT FILING, TOT_FORMS, WAGES, SS_WAGES, DEF_COMP, [941_CHKBX], NONEAPPLY FROM W3 "
                    "WHERE COMPFEDID = 1 ORDER BY FILING"_s);
    }
    QStringList stateRows()
    {
        return rows(u"SELECT State, StateID FROM StateID WHERE Comp_ID = '04-5550117' ORDER BY State"_s);
    }

    // Everything outside the demo employer's W-2 import.
    std::vector<vexa::test::TableSnapshot> otherPayers()
    {
        return { snapshot(u"PERSON"_s, u"COMPANYID <> 1"_s), snapshot(u"W2"_s, u"COMPFEDID <> 1"_s),
            snapshot(u"1099MISC"_s), snapshot(u"ControlID"_s, u"CompanyID <> 1 OR TaxForm <> 'W2'"_s),
            snapshot(u"W3"_s, u"COMPFEDID <> 1"_s), snapshot(u"StateID"_s, u"Comp_ID <> '04-5550117'"_s),
            snapshot(u"TempPayeeErr"_s, u"CompanyID <> 1 OR FILETYPE <> 'W2'"_s), snapshot(u"COMPANY"_s) };
    }
    // Every table the import writes but the staging table.
    std::vector<vexa::test::TableSnapshot> stored()
    {
        return { snapshot(u"PERSON"_s), snapshot(u"W2"_s), snapshot(u"ControlID"_s), snapshot(u"W3"_s),
            snapshot(u"StateID"_s), snapshot(u"TempPayeeErr"_s) };
    }
    // Every table the import writes.
    std::vector<vexa::test::TableSnapshot> everything()
    {
        std::vector<vexa::test::TableSnapshot> all = stored();
        all.push_back(snapshot(u"y13W2"_s));
        return all;
    }
    void expectSame(const std::vector<vexa::test::TableSnapshot>& before,
        const std::vector<vexa::test::TableSnapshot>& after)
    {
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(vexa::test::sameRows(before[i], after[i])) << before[i].table.toStdString();
    }

    QString workbook;
    QStringList statuses;
};

const QStringList kErrors = {
    u"807-11-0711|NORA|Duplicate SSN"_s,
    u"807-11-0711|Nora|Duplicate SSN"_s,
    u"808-22-0808|Pauline|Same SSN with different First and Last Name"_s,
    u"808-22-0808|Pauline|Same SSN with different First and Last Name"_s,
    u"808-22-0808|Paul|Same SSN with different First and Last Name"_s,
    u"808-22-0808|Paul|Same SSN with different First and Last Name"_s,
    u"809-33-0909|Text|Not an amount: Box 2, federal income tax withheld"_s,
    u"809-44-0909|Long|Amount too long: Box 1, wages, tips, other compensation"_s,
    u"912-34-0123|Ivy|Invalid SSN"_s,
};

TEST_F(W2AppendTest, AddModeAppendsAfterTheEmployeesFormsThenW3AndStateRowsFollow)
{
    const auto before = otherPayers();
    ImportContext ctx = demoPayer(ImportMode::Add);
    const ImportResult result = run(ctx);
    ASSERT_TRUE(result.done()) << result.message.toStdString();

    // The demo forms keep their numbers; the known employee's new forms follow his, the repeated
    // repeat report of a known employee is dropped, every other fault is listed. A cell holding the
    // number 0 (shown 0.00) is a lone zero: no amount. Every form of one employee names him alike, as
    // his first row does.
    EXPECT_EQ(payerForms(),
        (QStringList { u"1|1|801-24-0101|Hollister|EMP-0001|45850.00|X|N"_s,
            u"1|2|801-24-0101|Hollister||1200.00|X|N"_s, u"1|3|801-24-0101|Hollister||300.00|X|N"_s,
            u"2|1|802-31-0202|Quenby|EMP-0002|31780.00|X|Y"_s,
            u"5|1|807-11-0711|Fen\"wick|NF'1|52000.00|X|N"_s, u"5|2|807-11-0711|Fen\"wick||0.00|X|N"_s }));
    EXPECT_EQ(errorList(), kErrors);
    EXPECT_EQ(ctx.counts.original, 9);
    EXPECT_EQ(ctx.counts.errors, 5); // the rows refused
    EXPECT_EQ(ctx.counts.total, 4);
    EXPECT_EQ(ctx.counts.appended, 4);
    EXPECT_EQ(ctx.notices, QStringList { FormAppend::moreRowsNotice(9, 3) });

    // The new employee's form as stored: upper-cased codes and state lines, marks, the city line.
    EXPECT_EQ(
        rows(u"SELECT E_NAME, E_CSZ, FEDERALID, EE_FNAME, EMP_CITY, FEDTX_WH, BX13_COD1, BX13_AMT1, STAT_EE, "
             "OTH_LN1, STATE_LN1, E_ID_LN1, STATE_LN2, E_ID_LN2, STWGS_LN2, LOC_LN2, ADV_EIC, VOID, PRINTED "
             "FROM W2 WHERE PERSID = 5 AND ID_CLIENT = '1' AND COMPFEDID = 1"_s),
        QStringList {
            u"Demo Cabinet Works Inc|Springfield, IL 62704|04-5550117|Nora|Peoria, IL 61602|4100.50|DD|"
            "900.00|X|UNION DUES|IL|5550-1170|WI|WI-778|1000.00|MADISON|||0"_s });
    // The known employee keeps number and names, takes the new address whole; the new one is listed.
    EXPECT_EQ(
        rows(u"SELECT PERSID, SSN, FNAME, MNAME, LNAME, ADDRESS1, CITY, STATE, ZIP, NAMELIST, W2 FROM PERSON "
             "WHERE COMPANYID = 1 AND PERSID IN (1, 5) ORDER BY PERSID"_s),
        (QStringList {
            u"1|801-24-0101|Avery|L|Hollister|99 Moved Lane|Quincy|IL|62301|801-24-0101   Hollister, Avery L|-1"_s,
            u"5|807-11-0711|Nora|Q|Fen\"wick|5 Trial Road|Peoria|IL|61602|807-11-0711   Fen\"wick, Nora Q|-1"_s }));
    EXPECT_EQ(count(u"PERSON"_s, u"COMPANYID = 1"_s), 5);
    EXPECT_EQ(
        rows(u"SELECT PersID, ClientID, AccountNumber FROM ControlID WHERE CompanyID = 1 AND TaxForm = 'W2' "
             "ORDER BY PersID, ClientID"_s),
        (QStringList { u"1|1|EMP-0001"_s, u"2|1|EMP-0002"_s, u"5|1|NF'1"_s }));

    // Paper and e-file W-3 apart, each with the payer's kind boxes.
    EXPECT_EQ(
        w3Rows(), (QStringList { u"E|1|31780.00|31780.00||X|X"_s, u"P|5|99350.00|49750.00|2400.00|X|X"_s }));
    // A state the forms name gets one row (WI stands on a first and a second line); a kept row without a
    // number takes the forms' one; no row goes.
    EXPECT_EQ(stateRows(), (QStringList { u"IL|5550-1170"_s, u"KS|K-1"_s, u"MO|MO-55"_s, u"WI|WI-778"_s }));
    EXPECT_TRUE(statuses.contains(u" Create State ID..."_s));
    expectSame(before, otherPayers());
}

// The address space the test program holds now, in bytes.
rlim_t heldBytes()
{
    QFile status(u"/proc/self/statm"_s);
    if (!status.open(QIODevice::ReadOnly))
        return RLIM_INFINITY / 2;
    return rlim_t(status.readAll().split(' ').value(0).toULongLong()) * rlim_t(sysconf(_SC_PAGESIZE));
}

// A payer's first forms of a state, imported: the W-3's state line carries the number they bring,
// the payer having no state ID row for it before the import.
TEST_F(W2AppendTest, APayersFirstFormsOfAStatePutTheirNumberOnTheW3)
{
    const QString sheet = filePath(u"iowa.xlsx"_s);
    writeWorkbook(sheet,
        { { { "FIRSTNAME", u"Harriet"_s }, { "LASTNAME", u"Colewood"_s }, { "SSN", ssn(804520404) },
            { "ADDR_LN1", u"905 Specimen Drive"_s }, { "CITY", u"Ankeny"_s }, { "STATE", u"IA"_s },
            { "ZIP", u"50023"_s }, { "BOX1", 1000.0 }, { "STATE_1", u"ia"_s }, { "STATE_ID1", u"IA-4471"_s },
            { "STATE_WAGE_1", 1000.0 }, { "STATE_TAX_1", 50.0 } } });
    ImportContext ctx = demoPayer(ImportMode::Add);
    ctx.companyId = 2;
    ctx.payer = { u"36-5550380"_s, u"Demo Prairie Savings Bank"_s, u"Trust Department"_s,
        u"77 Placeholder Avenue"_s, {}, u"Des Moines, IA 50309"_s, u"5155550147"_s };
    ctx.path = sheet;
    ctx.rowCount = 1;
    ASSERT_EQ(count(u"StateID"_s, u"Comp_ID = '36-5550380'"_s), 0);
    ASSERT_TRUE(run(ctx).done());
    EXPECT_EQ(rows(u"SELECT FILING, TOT_FORMS, STATE_1, STATE_LN1, STATEWAGE, STATETAX FROM W3 WHERE "
                   "COMPFEDID = 2"_s),
        QStringList { u"P|1|IA|IA-4471|1000.00|50.00"_s });
}

// A sheet whose last cell, one without text, stands on the sheet's last row: the rows with text are
// imported, a blank row between them staged and dropped, and the blank rows below the last form are
// never staged (a million rows of the W-2's staging width would not fit in memory).
TEST_F(W2AppendTest, ABlankCellOnTheSheetsLastRowStagesNoRowsBelowTheForms)
{
    const auto& columns = w2::form().appendGroup.columns;
    const auto cell = [&](const char* name, int row) {
        int column = int(std::find_if(columns.begin(), columns.end(),
                             [&](const auto& c) { return std::string_view(c.name) == name; })
                         - columns.begin())
            + 1;
        std::string letters;
        for (; column > 0; column = (column - 1) / 26)
            letters.insert(letters.begin(), char('A' + (column - 1) % 26));
        return letters + std::to_string(row);
    };
    const auto text = [&](const char* name, int row, const std::string& value) {
        return "<c r=\"" + cell(name, row) + "\" t=\"inlineStr\"><is><t>" + value + "</t></is></c>";
    };
    std::string sheet;
    for (const auto& [row, first, ssn] :
        { std::tuple { 2, "Lena", "813450101" }, { 4, "Omar", "813450202" } })
        sheet += "<row r=\"" + std::to_string(row) + "\">" + text("FIRSTNAME", row, first)
            + text("LASTNAME", row, "Far") + text("SSN", row, ssn) + "<c r=\"" + cell("BOX1", row)
            + "\"><v>100</v></c></row>";
    sheet += "<row r=\"1048576\">" + text("BOX1", 1048576, "") + "</row>";
    ASSERT_TRUE(vexa::test::writeZip(
        workbook, vexa::test::minimalPackage({ { w2::form().stagingSheet.toStdString(), sheet } })));
    ASSERT_EQ(vexa::wb::Workbook::load(workbook).sheet(w2::form().stagingSheet).rowCount(), 1048576);

    // Half a gigabyte more than the program holds now is room enough for this import; the rows below
    // the forms, were they staged, would take about two.
    ImportContext ctx = demoPayer(ImportMode::Add);
    bool held = false;
    const ImportResult result = runInHalfAGigabyte(ctx, held);
    ASSERT_TRUE(held);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    EXPECT_EQ(ctx.counts.original, 2);
    EXPECT_EQ(ctx.counts.appended, 2);
    EXPECT_EQ(rows(u"SELECT EE_SSN, EE_FNAME, WAGES FROM W2 WHERE COMPFEDID = 1 AND EE_LNAME = 'Far' "
                   "ORDER BY EE_SSN"_s),
        (QStringList { u"813-45-0101|Lena|100.00"_s, u"813-45-0202|Omar|100.00"_s }));
    EXPECT_TRUE(ctx.notices.isEmpty());
}

// The cell of the W-2 sheet's column that stages `name` ("BOX1") on `row`, as a reference ("E2"); a
// name no column stages: the column after the sheet's last.
std::string w2Cell(std::string_view name, int row)
{
    const auto& columns = w2::form().appendGroup.columns;
    int column = int(std::find_if(columns.begin(), columns.end(),
                         [&](const auto& c) { return std::string_view(c.name) == name; })
                     - columns.begin())
        + 1;
    std::string letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.insert(letters.begin(), char('A' + (column - 1) % 26));
    return letters + std::to_string(row);
}

// A far cell on the sheet's last row costs nothing, whatever it holds: a text in a column the form
// reads, a number there, a text in a column it does not read. The forms above it are imported as a
// sheet without it imports them, under a cap on memory far below what a million staged rows take;
// the far row, holding no SSN, is no form: a name or an amount there is listed by its sheet row.
TEST_F(W2AppendTest, AFarCellOfAnyKindStagesNoRowsBetweenTheFormsAndIt)
{
    const auto text = [](std::string_view name, int row, const std::string& value) {
        return "<c r=\"" + w2Cell(name, row) + "\" t=\"inlineStr\"><is><t>" + value + "</t></is></c>";
    };
    std::string forms;
    for (const auto& [row, first, ssn] :
        { std::tuple { 2, "Lena", "813450101" }, { 40, "Omar", "813450202" } })
        forms += "<row r=\"" + std::to_string(row) + "\">" + text("FIRSTNAME", row, first)
            + text("LASTNAME", row, "Far") + text("SSN", row, ssn) + text("ADDR_LN1", row, "1 Elm St")
            + text("CITY", row, "Peoria") + text("STATE", row, "IL") + text("ZIP", row, "61602") + "<c r=\""
            + w2Cell("BOX1", row) + "\"><v>100</v></c></row>";
    constexpr int kFar = 1048576;
    const struct {
        const char* what;
        std::string cell;
        bool named; // a name or an amount without an SSN: listed by its sheet row, and counted
    } cases[] = {
        { "a text in a column the form reads", text("FIRSTNAME", kFar, "stray"), true },
        { "a number in a column the form reads", "<c r=\"" + w2Cell("BOX1", kFar) + "\"><v>5</v></c>", true },
        { "a text in a column of no name or amount", text("CITY", kFar, "stray"), false },
        { "a text in a column the form does not read", text("(none)", kFar, "note"), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(vexa::test::writeZip(workbook,
            vexa::test::minimalPackage({ { w2::form().stagingSheet.toStdString(),
                forms + "<row r=\"" + std::to_string(kFar) + "\">" + c.cell + "</row>" } })));
        ASSERT_EQ(vexa::wb::Workbook::load(workbook).sheet(w2::form().stagingSheet).rowCount(), kFar);
        ImportContext ctx = demoPayer(ImportMode::Overwrite);
        ctx.rowCount = 2;
        bool held = false;
        const ImportResult result = runInHalfAGigabyte(ctx, held);
        ASSERT_TRUE(held);
        ASSERT_TRUE(result.done()) << result.message.toStdString();
        EXPECT_EQ(ctx.counts.original, c.named ? 3 : 2);
        EXPECT_EQ(ctx.counts.appended, 2);
        EXPECT_EQ(rows(u"SELECT NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = 'W2'"_s),
            c.named ? QStringList { u"No SSN: this row was not imported (sheet row 1048576)"_s }
                    : QStringList());
        EXPECT_EQ(rows(u"SELECT EE_SSN, EE_FNAME, WAGES FROM W2 WHERE COMPFEDID = 1 ORDER BY EE_SSN"_s),
            (QStringList { u"813-45-0101|Lena|100.00"_s, u"813-45-0202|Omar|100.00"_s }));
    }
}

// A new employee's switch is what the switch rule gives over the forms under his number: a form
// with tax withheld only is stored unfinished, a later row's finished form sets the switch, and a form left
// under the number he is given (its employee gone) counts as well, unless it is void.
TEST_F(W2AppendTest, ANewEmployeesSwitchFollowsEveryFormUnderHisNumber)
{
    const auto employee = [](qint64 digits, std::optional<double> wages) {
        SheetRow row { { "FIRSTNAME", u"Dana"_s }, { "LASTNAME", u"Reyes"_s }, { "SSN", ssn(digits) },
            { "ADDR_LN1", u"3 Elm Street"_s }, { "CITY", u"Peoria"_s }, { "STATE", u"IL"_s },
            { "ZIP", u"61602"_s } };
        // Tax withheld alone is an amount, but not one that finishes the form.
        row.append(wages ? Cell { "BOX1", *wages } : Cell { "BOX2", 50.0 });
        return row;
    };
    writeWorkbook(workbook,
        { employee(807550501, 900.0), employee(807550502, std::nullopt), employee(807550503, std::nullopt),
            employee(807550503, 40.0), employee(807550504, std::nullopt),
            employee(807550505, std::nullopt) });
    const int next = rows(u"SELECT MAX(PERSID) + 1 FROM PERSON WHERE COMPANYID = 1"_s).first().toInt();
    const QString switches = u"SELECT PERSID - %1, W2 FROM PERSON WHERE COMPANYID = 1 AND PERSID >= %1 "
                             "ORDER BY PERSID"_s.arg(next);
    const struct {
        const char* left; // a form left under the fourth new number, or none
        QStringList expected;
    } cases[] = {
        { nullptr, { u"0|-1"_s, u"1|0"_s, u"2|-1"_s, u"3|0"_s, u"4|0"_s } },
        { "", { u"0|-1"_s, u"1|0"_s, u"2|-1"_s, u"3|-1"_s, u"4|0"_s } },
        { "X", { u"0|-1"_s, u"1|0"_s, u"2|-1"_s, u"3|0"_s, u"4|0"_s } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left ? c.left : "none");
        exec(u"DELETE FROM PERSON WHERE COMPANYID = 1 AND PERSID >= %1"_s.arg(next));
        exec(u"DELETE FROM W2 WHERE COMPFEDID = 1 AND PERSID >= %1"_s.arg(next));
        if (c.left)
            exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, YEAR, VOID) "
                 "VALUES (1, %1, '1', '807-99-0000', 'X', '%2')"_s.arg(next + 3)
                     .arg(QString::fromLatin1(c.left)));
        ImportContext ctx = demoPayer(ImportMode::Add);
        ASSERT_TRUE(run(ctx).done());
        EXPECT_EQ(rows(switches), c.expected);
    }
}

TEST_F(W2AppendTest, OverwriteReplacesThePayersFormsOnly)
{
    const auto before = otherPayers();
    ImportContext ctx = demoPayer(ImportMode::Overwrite);
    ASSERT_TRUE(run(ctx).done());
    EXPECT_EQ(payerForms(),
        (QStringList { u"1|1|801-24-0101|Hollister||1200.00|X|N"_s,
            u"1|2|801-24-0101|Hollister||300.00|X|N"_s, u"5|1|807-11-0711|Fen\"wick|NF'1|52000.00|X|N"_s,
            u"5|2|807-11-0711|Fen\"wick||0.00|X|N"_s }));
    // Employees stay; the one left without a W-2 loses the switch; the other forms stay.
    EXPECT_EQ(rows(u"SELECT PERSID, W2, [1099MISC] FROM PERSON WHERE COMPANYID = 1 ORDER BY PERSID"_s),
        (QStringList { u"1|-1|0"_s, u"2|0|0"_s, u"3|0|-1"_s, u"4|0|-1"_s, u"5|-1|0"_s }));
    EXPECT_EQ(
        rows(
            u"SELECT PersID, ClientID, AccountNumber FROM ControlID WHERE CompanyID = 1 AND TaxForm = 'W2'"_s),
        QStringList { u"5|1|NF'1"_s });
    // No e-filed form is left: the e-file W-3 has nothing to show.
    EXPECT_EQ(w3Rows(), (QStringList { u"P|4|53500.00|1500.00||X|X"_s }));
    EXPECT_EQ(errorList(), kErrors);
    expectSame(before, otherPayers());
}

TEST_F(W2AppendTest, TinsAreTakenAsSsnsOnly)
{
    const struct {
        const char16_t *typed, *staged, *fault;
    } cases[] = {
        { u"807-11-0711", u"807-11-0711", u"" },
        { u"807110714", u"807-11-0714", u"" }, // nine digits take the SSN's dashes
        // Any other text is judged as typed: regrouped, an EIN or a longer number would be taken
        // for someone else's SSN.
        { u"80-7110712", u"80-7110712", u"SSN not in proper format" },
        { u"8071107139999", u"8071107139999", u"SSN not in proper format" },
        { u"abc", u"abc", u"SSN not in proper format" }, { u"807-11-071", u"807-11-071", u"Incorrect SSN" },
        { u"000-11-0711", u"000-11-0711", u"Invalid SSN" },
        { u"907-11-0711", u"907-11-0711", u"Invalid SSN" }, // the employee rule
    };
    QList<SheetRow> typed;
    for (const auto& c : cases)
        typed.append({ { "FIRSTNAME", u"A"_s }, { "LASTNAME", u"B"_s },
            { "SSN", QString::fromUtf16(c.typed) }, { "BOX1", 10.0 } });
    writeWorkbook(workbook, typed);
    ImportContext ctx = demoPayer(ImportMode::Add);
    QList<int> held;
    for (const auto& c : cases)
        held << count(u"W2"_s, u"EE_SSN = ?"_s, { QString::fromUtf16(c.staged) });
    ASSERT_TRUE(run(ctx).done());
    for (const auto& c : cases) {
        const QString staged = QString::fromUtf16(c.staged);
        const QString fault = QString::fromUtf16(c.fault);
        EXPECT_EQ(count(u"W2"_s, u"EE_SSN = ?"_s, { staged }) - held.takeFirst(), fault.isEmpty() ? 1 : 0)
            << staged.toStdString();
        // (a row imported without an address is told so too: that note is not this test's)
        EXPECT_EQ(value(u"SELECT NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = 'W2' AND SSN = ? "
                        "AND NOTES <> ?"_s,
                      { staged, noAddressNote() })
                      .toString(),
            fault)
            << staged.toStdString();
    }
}

TEST_F(W2AppendTest, AWorkbookWithoutTheSheetChangesNothingAndSaysWhy)
{
    const QString otherSheet = filePath(u"other.xlsx"_s);
    writeWorkbook(otherSheet, kRows, u"Sheet1"_s);
    exec(u"INSERT INTO y13W2 (SSN, COMPFEDID) VALUES ('807-11-0711', 1)"_s);
    const auto before = everything();
    for (const QString& file : { otherSheet, filePath(u"missing.xlsx"_s) }) {
        ImportContext ctx = demoPayer(ImportMode::Overwrite);
        ctx.path = file;
        const ImportResult result = run(ctx);
        EXPECT_EQ(result.status, ImportResult::Status::Failed) << file.toStdString();
        EXPECT_FALSE(result.message.isEmpty());
        expectSame(before, everything());
    }
}

// A statement refused at any step of the append (a form, the W-3, a state row) leaves every table
// as the staging left it, and the staged rows, which served that import only, go.
TEST_F(W2AppendTest, AFailureMidwayLeavesTheDatabaseAsItWas)
{
    const char16_t* refusals[] = {
        u"BEFORE INSERT ON W2 WHEN NEW.EE_SSN = '801-24-0101'",
        u"BEFORE INSERT ON W3",
        u"BEFORE INSERT ON StateID WHEN NEW.State = 'WI'",
    };
    for (const char16_t* refusal : refusals) {
        ImportContext ctx = demoPayer(ImportMode::Overwrite);
        ASSERT_TRUE(stage(ctx).done());
        const auto before = stored();
        exec(u"CREATE TEMP TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END"_s.arg(
            QString::fromUtf16(refusal)));
        const ImportResult result = append(ctx);
        EXPECT_EQ(result.status, ImportResult::Status::Failed) << QString::fromUtf16(refusal).toStdString();
        EXPECT_FALSE(result.message.isEmpty());
        EXPECT_EQ(ctx.counts.appended, 0);
        expectSame(before, stored());
        EXPECT_EQ(count(u"y13W2"_s), 0);
        exec(u"DROP TRIGGER refuse"_s);
        ++expectedFailures;
    }

    // Cancelled once the state rows are reached: nothing is kept either.
    ImportContext ctx = demoPayer(ImportMode::Overwrite);
    ASSERT_TRUE(stage(ctx).done());
    const auto before = stored();
    ctx.progress = [](const QString& status) { return status != u" Create State ID..."_s; };
    EXPECT_EQ(append(ctx).status, ImportResult::Status::Cancelled);
    expectSame(before, stored());
}

// The payer's state rows name each state once, spelt as its first form (in form order, first state
// lines first) spells it, with the lowest number by byte any form gives for it; repeated state and
// number pairs change neither.
TEST_F(W2AppendTest, StateRowsTakeTheFirstSpellingAndTheLowestNumber)
{
    struct Line {
        const char16_t* state;
        const char16_t* id;
    };
    const struct {
        Line first, second;
    } forms[] = {
        { { u"ca", u"b" }, { u"ny", u"" } },
        { { u"CA", u"A" }, { u"", u"z" } },
        { { u"Ca", u"a" }, { u"tx", u"" } },
        { { u"NY", u"n-2" }, { u"ca", u"A" } },
        { { u"ny", u"N-10" }, { u"Ny", u"N-10" } },
        { { u"CA", u"b" }, { u"TX", u"" } },
    };
    exec(u"DELETE FROM StateID WHERE Comp_ID = '04-5550117'"_s);
    exec(u"DELETE FROM W2 WHERE COMPFEDID = 1"_s);
    int persId = 0;
    for (const auto& form : forms) {
        exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, STATE_LN1, E_ID_LN1, STATE_LN2, E_ID_LN2) "
             "VALUES (1, %1, '1', '%2', '%3', '%4', '%5')"_s.arg(QString::number(++persId),
                 QString::fromUtf16(form.first.state), QString::fromUtf16(form.first.id),
                 QString::fromUtf16(form.second.state), QString::fromUtf16(form.second.id)));
    }
    ASSERT_TRUE(modAppendW2::CreateStateIDsFromW2(demoPayer(ImportMode::Add)));
    EXPECT_EQ(stateRows(), (QStringList { u"ca|A"_s, u"NY|N-10"_s, u"tx|"_s }));
}

} // namespace
