// The export run and the reset over a database: what is marked, what the workbook holds, what the
// transmittal rows say, and what stays untouched when the run stops.
#include "efile/ExportPlan.h"
#include "efile/modEfile.h"

#include "platform/db/JetErrors.h"
#include "platform/workbook/Workbook.h"
#include "support/DatabaseTest.h"
#include "support/FailingDisk.h"
#include "support/SmallDisk.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using modEfile::Request;
using modEfile::Result;
using Outcome = modEfile::Result::Outcome;
using modEfile::FileStep;

namespace {

class ExportRun : public vexa::test::DatabaseTest {
protected:
    void openDemo() { open(vexa::test::copyDemoDatabase(dir.path())); }

    // A request whose file choice answers `path` (nothing: cancelled) and records that it was asked.
    Request request(int company, const QString& key, QList<std::pair<int, QString>> picked,
        std::optional<QString> path = std::nullopt)
    {
        Request r;
        r.companyId = company;
        r.formKey = key;
        r.picked = std::move(picked);
        r.chooseFile = [this, path](const QString& title) {
            titles << title;
            return path;
        };
        return r;
    }

    // The cell of `column` (an export column) in `row` of the workbook's sheet.
    static QString cell(const vexa::wb::Sheet& sheet, const QString& key, int row, const QString& column)
    {
        return sheet.text(row, modEfile::exportPlan(key)->index(column) + 1);
    }

    QStringList efileMarks(const QString& table, int company)
    {
        QStringList out;
        auto rs = handle().OpenRecordset(
            u"SELECT PERSID, EFILE FROM [%1] WHERE COMPFEDID = ? ORDER BY PERSID"_s.arg(table),
            vexa::db::dbOpenSnapshot, { company });
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString() + u':' + rs->value(1).toString();
        return out;
    }

    QString row1096(int company, const QString& key, const QString& filing)
    {
        auto rs
            = handle().OpenRecordset(u"SELECT totCount, FEDTAX, TotalAmt FROM [1096] WHERE COMPFEDID = ? AND "
                                     "[%1] = 'X' AND FILING = ?"_s.arg(key),
                vexa::db::dbOpenSnapshot, { company, filing });
        if (rs->Eof())
            return u"<none>"_s;
        return u"%1 / %2 / %3"_s.arg(
            rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toString());
    }

    // The files of a folder, hidden ones too, by name; the database's own journal left out (SQLite
    // deals with one a crash left at the next write).
    static QStringList filesIn(const QString& folder)
    {
        QStringList files = QDir(folder).entryList(
            QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        files.removeIf([](const QString& name) { return name.endsWith(u"-journal"_s); });
        return files;
    }
    // The records of export files in flight, "state:target name" each.
    QStringList filesInFlight()
    {
        if (!dbObject.TableExists(u"EfileExportFile"_s))
            return {};
        QStringList out;
        auto rs = handle().OpenRecordset(
            u"SELECT STATE, TARGET FROM EfileExportFile ORDER BY rowid"_s, vexa::db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString() + u':' + QFileInfo(rs->value(1).toString()).fileName();
        return out;
    }

    // The payer 7 with a whole address in the United States, one recipient and one form of each of
    // `keys` for him, the payer's street on each form as its save copies it.
    void addPayerWithForms(const QStringList& keys)
    {
        exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Address1, City, State, Zip, Telephone, "
             "OfficeCode, Type, Kind, CountryCode) VALUES (7, '47-1234567', 'Acme', '1 Main St', "
             "'Greenville', "
             "'SC', '29601', '8642097351', '0001', '941 (Regular)', 'None Apply', '')"_s);
        exec(
            u"INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, LNAME, ADDRESS1, CITY, STATE, ZIP) VALUES "
            "(7, 1, '47-1234567', '123-45-6789', 'Lee', '9 Elm St', 'Salem', 'OR', '97301-1234')"_s);
        for (const QString& key : keys) {
            const modEfile::ExportPlan* plan = modEfile::exportPlan(key);
            const QString street = plan->sources[size_t(plan->index(u"PADDRESS1"_s))].parts.value(0);
            exec(
                u"INSERT INTO [%1] (COMPFEDID, PERSID, ID_CLIENT, EFILE, [%2], [%3], FEDERALID, [%5]) VALUES "
                "(7, 1, '1', 'N', '123-45-6789', %4, '47-1234567', '1 Main St')"_s.arg(plan->form->table,
                    plan->form->party.tinColumn, plan->form->party.finished,
                    key == u"W2" ? u"'X'"_s : u"-1"_s, street));
            if (key == u"W2") // the W-2 keeps its own address lines, whole as its print shows them
                exec(
                    u"UPDATE W2 SET EE_ADDR1 = '9 Elm St', EMP_CITY = 'Salem, OR 97301-1234' WHERE COMPFEDID = 7"_s);
        }
    }

    // The faults a run listed, each as "recipient|text", sorted.
    static QStringList listedFaults(const Result& r)
    {
        QStringList listed;
        for (const modEfile::AddressFault& f : r.faults)
            listed << u"%1|%2"_s.arg(f.persId).arg(f.text);
        listed.sort();
        return listed;
    }

    QStringList titles;
};

// The demonstration payer's two 1099-MISC forms, exported in SSN order, then reset.
TEST_F(ExportRun, DemoPayerExportsAndResetsItsTwo1099Misc)
{
    openDemo();
    const QString path = filePath(u"misc.xlsx"_s);
    const QList<std::pair<int, QString>> bySsn { { 4, u"1"_s }, { 3, u"1"_s } };

    const Result done = modEfile::exportForms(request(1, u"1099MISC"_s, bySsn, path));
    ASSERT_EQ(done.outcome, Outcome::Done) << qPrintable(done.why);
    EXPECT_EQ(done.count, 2);
    EXPECT_EQ(titles, QStringList { u"Create 1099MISC Spreadsheet"_s });

    const vexa::wb::Workbook book = vexa::wb::Workbook::load(path);
    ASSERT_EQ(book.sheetNames(), QStringList { u"1099-MISC"_s });
    const vexa::wb::Sheet& sheet = book.sheet(u"1099-MISC"_s);
    EXPECT_EQ(sheet.text(4, 1), u"FormType");
    EXPECT_EQ(cell(sheet, u"1099MISC"_s, 5, u"RFIN"_s), u"36-5550242");
    EXPECT_EQ(cell(sheet, u"1099MISC"_s, 6, u"RFIN"_s), u"803-45-0303");
    for (int row : { 5, 6 }) {
        EXPECT_EQ(cell(sheet, u"1099MISC"_s, row, u"FormType"_s), u"1099-MISC");
        EXPECT_EQ(cell(sheet, u"1099MISC"_s, row, u"PPHONE"_s), u"217-555-0134");
        EXPECT_EQ(cell(sheet, u"1099MISC"_s, row, u"RTIN2"_s), u"FALSE");
        EXPECT_EQ(cell(sheet, u"1099MISC"_s, row, u"RBOX9"_s), u"FALSE");
    }
    EXPECT_EQ(cell(sheet, u"1099MISC"_s, 5, u"RBOX1"_s), u"14400.00");
    EXPECT_EQ(cell(sheet, u"1099MISC"_s, 6, u"RBOX7"_s), u"8640.00");
    EXPECT_EQ(cell(sheet, u"1099MISC"_s, 6, u"RADDRESS1"_s), u"640 Demo Street");
    EXPECT_EQ(cell(sheet, u"1099MISC"_s, 6, u"RNAME1"_s), u"Tobias R Wendleton");
    EXPECT_EQ(sheet.text(7, 1), u"");

    EXPECT_EQ(efileMarks(u"1099MISC"_s, 1), (QStringList { u"3:Y"_s, u"4:Y"_s }));
    EXPECT_EQ(row1096(1, u"1099MISC"_s, u"E"_s), u"2 / 0.00 / 23040.00");
    EXPECT_EQ(count(u"Export_1099MISC"_s), 0);

    const Result reset = modEfile::resetExported(request(1, u"1099MISC"_s, bySsn));
    ASSERT_EQ(reset.outcome, Outcome::Done) << qPrintable(reset.why);
    EXPECT_EQ(reset.count, 2);
    EXPECT_EQ(efileMarks(u"1099MISC"_s, 1), (QStringList { u"3:N"_s, u"4:N"_s }));
    EXPECT_EQ(row1096(1, u"1099MISC"_s, u"E"_s), u"<none>");
    EXPECT_EQ(titles.size(), 1) << "a reset asks for no file";
}

// A form an earlier build left with its street and no city line, while the record is whole, would print
// without it and be filed with the record's: the check names it, on the 1099-MISC and the W-2, and
// nothing is exported or marked. A line of a comma an import left for a recipient without an address
// is no address.
TEST_F(ExportRun, AFormsOwnAddressInPartIsListedAndACommaIsNoAddress)
{
    openDemo();
    exec(u"UPDATE [1099MISC] SET R_CSZ = '' WHERE COMPFEDID = 1 AND PERSID = 3"_s);
    exec(u"UPDATE W2 SET EMP_CITY = '' WHERE COMPFEDID = 1 AND PERSID = 1"_s);
    const auto forms = snapshot(u"1099MISC"_s);
    const auto w2s = snapshot(u"W2"_s);
    const QString path = filePath(u"split.xlsx"_s);
    Result r = modEfile::exportForms(request(1, u"1099MISC"_s, { { 4, u"1"_s }, { 3, u"1"_s } }, path));
    ASSERT_EQ(r.outcome, Outcome::AddressFaults) << qPrintable(r.why);
    ASSERT_EQ(r.faults.size(), 1);
    EXPECT_EQ(r.faults[0].persId, 3);
    EXPECT_EQ(r.faults[0].text, u"Missing City, State, and ZIP code on the form (its street is there)");
    r = modEfile::exportForms(request(1, u"W2"_s, { { 1, u"1"_s } }, path));
    ASSERT_EQ(r.outcome, Outcome::AddressFaults) << qPrintable(r.why);
    ASSERT_EQ(r.faults.size(), 1);
    EXPECT_EQ(r.faults[0].text, u"Missing City, State, and ZIP code on the form (its street is there)");
    EXPECT_TRUE(vexa::test::sameRows(forms, snapshot(u"1099MISC"_s)));
    EXPECT_TRUE(vexa::test::sameRows(w2s, snapshot(u"W2"_s)));
    EXPECT_FALSE(QFileInfo::exists(path));

    exec(
        u"UPDATE PERSON SET ADDRESS1 = '', CITY = '', STATE = '', ZIP = '' WHERE COMPANYID = 1 AND PERSID = 3"_s);
    exec(u"UPDATE [1099MISC] SET R_ADDR = '', R_CSZ = ',' WHERE COMPFEDID = 1 AND PERSID = 3"_s);
    r = modEfile::exportForms(request(1, u"1099MISC"_s, { { 3, u"1"_s } }, path));
    ASSERT_EQ(r.outcome, Outcome::AddressFaults) << qPrintable(r.why);
    ASSERT_EQ(r.faults.size(), 1);
    EXPECT_EQ(r.faults[0].text, u"Missing Address");
}

// A fault stops the run before the file is asked for; the error list keeps other payers' and other
// file types' rows, and a clean run clears this payer's.
TEST_F(ExportRun, AddressFaultsMarkNothingAndFillTheErrorList)
{
    openDemo();
    exec(
        u"INSERT INTO TempPayeeErr (CompanyID, SSN, FILETYPE, NOTES) VALUES (2, '1', 'Payees List', 'kept')"_s);
    exec(
        u"INSERT INTO TempPayeeErr (CompanyID, SSN, FILETYPE, NOTES) VALUES (1, '2', 'Export W2', 'kept')"_s);
    exec(u"UPDATE PERSON SET ADDRESS1 = '' WHERE COMPANYID = 1 AND PERSID = 3"_s);
    const auto forms = snapshot(u"1099MISC"_s);
    const auto transmittals = snapshot(u"1096"_s);
    const QString path = filePath(u"misc.xlsx"_s);

    const Result r = modEfile::exportForms(request(1, u"1099MISC"_s, { { 4, u"1"_s }, { 3, u"1"_s } }, path));
    ASSERT_EQ(r.outcome, Outcome::AddressFaults) << qPrintable(r.why);
    ASSERT_EQ(r.faults.size(), 1);
    EXPECT_EQ(r.faults[0].persId, 3);
    EXPECT_EQ(r.faults[0].tin, u"803-45-0303");
    EXPECT_EQ(r.faults[0].text, u"Missing Address");
    EXPECT_TRUE(titles.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(sameRows(forms, snapshot(u"1099MISC"_s)));
    EXPECT_TRUE(sameRows(transmittals, snapshot(u"1096"_s)));
    EXPECT_EQ(count(u"TempPayeeErr"_s,
                  u"CompanyID = 1 AND FILETYPE = 'Export 1099MISC' AND SSN = "
                  "'803-45-0303' AND NOTES = 'Missing Address' AND FirstName = "
                  "'Tobias R Wendleton'"_s),
        1);
    EXPECT_EQ(count(u"TempPayeeErr"_s, u"NOTES = 'kept'"_s), 2);

    exec(u"UPDATE PERSON SET ADDRESS1 = '640 Demo Street' WHERE COMPANYID = 1 AND PERSID = 3"_s);
    ASSERT_EQ(
        modEfile::exportForms(request(1, u"1099MISC"_s, { { 4, u"1"_s }, { 3, u"1"_s } }, path)).outcome,
        Outcome::Done);
    EXPECT_EQ(count(u"TempPayeeErr"_s, u"FILETYPE = 'Export 1099MISC'"_s), 0);
    EXPECT_EQ(count(u"TempPayeeErr"_s, u"NOTES = 'kept'"_s), 2);
}

// A character no workbook can hold, stored before the boxes refused it, stops the run as any fault
// does: the form and its box are listed, nothing is marked and no file is written until it is mended.
// A tab goes as a blank.
TEST_F(ExportRun, ACharacterNoWorkbookCanHoldIsListedBeforeAnythingIsWritten)
{
    openDemo();
    exec(u"UPDATE [1099MISC] SET POSSESSION = 'FR' || char(65534) WHERE COMPFEDID = 1 AND PERSID = 4"_s);
    exec(u"UPDATE [1099MISC] SET R_LNAME = 'Wendleton' || char(65535) WHERE COMPFEDID = 1 AND PERSID = 3"_s);
    const auto forms = snapshot(u"1099MISC"_s);
    const auto transmittals = snapshot(u"1096"_s);
    const QString path = filePath(u"misc.xlsx"_s);
    const QList<std::pair<int, QString>> both { { 4, u"1"_s }, { 3, u"1"_s } };

    const Result r = modEfile::exportForms(request(1, u"1099MISC"_s, both, path));
    ASSERT_EQ(r.outcome, Outcome::AddressFaults) << qPrintable(r.why);
    EXPECT_EQ(listedFaults(r),
        (QStringList { u"3|Recipient name holds a character that cannot be e-filed"_s,
            u"4|Box 12 holds a character that cannot be e-filed"_s }));
    EXPECT_TRUE(titles.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(sameRows(forms, snapshot(u"1099MISC"_s)));
    EXPECT_TRUE(sameRows(transmittals, snapshot(u"1096"_s)));
    EXPECT_EQ(count(u"TempPayeeErr"_s,
                  u"CompanyID = 1 AND FILETYPE = 'Export 1099MISC' AND NOTES LIKE '%cannot be e-filed'"_s),
        2);

    exec(u"UPDATE [1099MISC] SET POSSESSION = 'FR' || char(9), R_LNAME = 'Wendleton' "
         "WHERE COMPFEDID = 1"_s);
    ASSERT_EQ(modEfile::exportForms(request(1, u"1099MISC"_s, both, path)).outcome, Outcome::Done);
    const vexa::wb::Workbook book = vexa::wb::Workbook::load(path);
    EXPECT_EQ(cell(book.sheet(u"1099-MISC"_s), u"1099MISC"_s, 5, u"RBOX12"_s), u"FR ");
    EXPECT_EQ(efileMarks(u"1099MISC"_s, 1), (QStringList { u"3:Y"_s, u"4:Y"_s }));
}

// The payer's ZIP code is judged as the recipient's: one of another shape (an earlier version's
// "62704-", nine digits run together, eleven characters) is listed for every form and nothing is
// exported or marked until it is mended; a ZIP+4 goes as its five digits.
TEST_F(ExportRun, APayerZipCodeOfAnotherShapeExportsNothing)
{
    openDemo();
    const QString path = filePath(u"misc.xlsx"_s);
    const QList<std::pair<int, QString>> picked { { 4, u"1"_s }, { 3, u"1"_s } };
    const auto forms = snapshot(u"1099MISC"_s);
    const auto transmittals = snapshot(u"1096"_s);
    for (const QString& zip : { u"62704-"_s, u"627041234"_s, u"62704-12345"_s }) {
        SCOPED_TRACE(zip.toStdString());
        exec(u"UPDATE COMPANY SET ZIP = ? WHERE COMPANYID = 1"_s, { zip });
        const Result r = modEfile::exportForms(request(1, u"1099MISC"_s, picked, path));
        ASSERT_EQ(r.outcome, Outcome::AddressFaults) << qPrintable(r.why);
        ASSERT_EQ(r.faults.size(), 2);
        for (const auto& fault : r.faults)
            EXPECT_EQ(fault.text, u"Payer ZIP code wrong format");
        EXPECT_TRUE(titles.isEmpty());
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(sameRows(forms, snapshot(u"1099MISC"_s)));
        EXPECT_TRUE(sameRows(transmittals, snapshot(u"1096"_s)));
        EXPECT_EQ(
            count(u"TempPayeeErr"_s,
                u"CompanyID = 1 AND FILETYPE = 'Export 1099MISC' AND NOTES = 'Payer ZIP code wrong format'"_s),
            2);
    }
    exec(u"UPDATE COMPANY SET ZIP = '62704-1234' WHERE COMPANYID = 1"_s);
    ASSERT_EQ(modEfile::exportForms(request(1, u"1099MISC"_s, picked, path)).outcome, Outcome::Done);
    const vexa::wb::Workbook book = vexa::wb::Workbook::load(path);
    for (int row : { 5, 6 })
        EXPECT_EQ(cell(book.sheet(u"1099-MISC"_s), u"1099MISC"_s, row, u"PZIP"_s), u"62704");
    EXPECT_EQ(count(u"TempPayeeErr"_s, u"FILETYPE = 'Export 1099MISC'"_s), 0);
}

// What another tool stored and no workbook can hold, or the workbook would hold unseen, is listed as a
// character that cannot be e-filed, as a noncharacter is: half a surrogate pair in an account number
// (written as its own three bytes), an invisible character in the second name line (named by its
// code). Nothing is exported or marked until it is mended.
TEST_F(ExportRun, AStoredHalfPairOrZeroWidthCharacterIsListed)
{
    openDemo();
    const QString path = filePath(u"misc.xlsx"_s);
    const QList<std::pair<int, QString>> both { { 4, u"1"_s }, { 3, u"1"_s } };
    const auto forms = snapshot(u"1099MISC"_s);
    const struct {
        const char* name2;
        const char16_t* named;
    } cases[] = {
        { "'Trust' || char(8203) || 'Co'", u"U+200B" },
        { "char(65279) || 'Trust'", u"U+FEFF" },
        { "'Tr' || char(173) || 'ust'", u"U+00AD" },
        { "'Trust' || char(8288)", u"U+2060" },
        { "'Trust' || char(119155)", u"U+1D173" },
        { "'Trust' || char(917505)", u"U+E0001" },
        { "'Trust' || char(57344)", u"U+E000" },
    };
    for (const auto& [name2, named] : cases) {
        SCOPED_TRACE(name2);
        exec(
            u"UPDATE [1099MISC] SET ACCT_NO = CAST(X'41EDA08042' AS TEXT) WHERE COMPFEDID = 1 AND PERSID = 3"_s);
        exec(u"UPDATE [1099MISC] SET R_NAME2 = %1 WHERE COMPFEDID = 1 AND PERSID = 4"_s.arg(
            QLatin1String(name2)));
        const Result r = modEfile::exportForms(request(1, u"1099MISC"_s, both, path));
        ASSERT_EQ(r.outcome, Outcome::AddressFaults) << qPrintable(r.why);
        EXPECT_EQ(listedFaults(r),
            (QStringList { u"3|Account no. (see instructions) holds a character that cannot be e-filed"_s,
                u"4|Recipient second name line holds an invisible character %1, which cannot be e-filed"_s
                    .arg(QString::fromUtf16(named)) }));
        EXPECT_TRUE(titles.isEmpty());
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(efileMarks(u"1099MISC"_s, 1), (QStringList { u"3:N"_s, u"4:N"_s }));
        exec(u"UPDATE [1099MISC] SET ACCT_NO = '' WHERE COMPFEDID = 1 AND PERSID = 3"_s);
        exec(u"UPDATE [1099MISC] SET R_NAME2 = '' WHERE COMPFEDID = 1 AND PERSID = 4"_s);
    }
    // A stored replacement character is a character like any other.
    exec(u"UPDATE [1099MISC] SET ACCT_NO = 'A' || char(65533) WHERE COMPFEDID = 1 AND PERSID = 3"_s);
    ASSERT_EQ(modEfile::exportForms(request(1, u"1099MISC"_s, both, path)).outcome, Outcome::Done);
    const vexa::wb::Workbook book = vexa::wb::Workbook::load(path);
    EXPECT_EQ(cell(book.sheet(u"1099-MISC"_s), u"1099MISC"_s, 6, u"RACCT"_s), u"A"_s + QChar(0xFFFD));
}

// A payer without a whole address in the United States e-files nothing, on every form type: abroad
// (his forms are filed on paper, as a recipient's abroad are), or with his state or ZIP code empty.
// His forms are listed, nothing is marked and no file is asked for; with his address whole again, the
// same forms export.
TEST_F(ExportRun, APayerWithoutAWholeUsAddressExportsNothing)
{
    const QStringList keys { u"1099MISC"_s, u"W2"_s, u"1099R"_s };
    addPayerWithForms(keys);
    const struct {
        const char* what;
        QString set;
        QString fault;
    } cases[] = {
        { "abroad",
            u"CountryCode = 'CA', CountryName = 'Canada', State = '', Zip = '', Province = 'ON', "
            "PostalCode = 'K1A 0B1'"_s,
            u"Payer has a foreign address: these forms are filed on paper"_s },
        { "no state", u"State = ''"_s, u"Payer's state missing: complete the payer's address"_s },
        { "state NULL", u"State = NULL"_s, u"Payer's state missing: complete the payer's address"_s },
        { "no ZIP", u"Zip = ''"_s, u"Payer's ZIP code missing: complete the payer's address"_s },
    };
    for (const QString& key : keys) {
        const modEfile::ExportPlan* plan = modEfile::exportPlan(key);
        const QString path = filePath(key + u".xlsx"_s);
        for (const auto& c : cases) {
            SCOPED_TRACE(key.toStdString() + ", " + c.what);
            exec(u"UPDATE COMPANY SET %1 WHERE COMPANYID = 7"_s.arg(c.set));
            const auto forms = snapshot(plan->form->table);
            const auto w3 = snapshot(u"W3"_s);
            const auto transmittals = snapshot(u"1096"_s);
            const Result r = modEfile::exportForms(request(7, key, { { 1, u"1"_s } }, path));
            ASSERT_EQ(r.outcome, Outcome::AddressFaults) << qPrintable(r.why);
            ASSERT_EQ(r.faults.size(), 1);
            EXPECT_EQ(r.faults[0].text, c.fault);
            EXPECT_TRUE(titles.isEmpty());
            EXPECT_FALSE(QFile::exists(path));
            EXPECT_TRUE(sameRows(forms, snapshot(plan->form->table)));
            EXPECT_TRUE(sameRows(w3, snapshot(u"W3"_s)));
            EXPECT_TRUE(sameRows(transmittals, snapshot(u"1096"_s)));
            EXPECT_EQ(count(u"TempPayeeErr"_s, u"CompanyID = 7 AND FILETYPE = ? AND NOTES = ?"_s,
                          { modEfile::errorFileType(key), c.fault }),
                1);
            exec(u"UPDATE COMPANY SET CountryCode = '', CountryName = '', Province = '', PostalCode = '', "
                 "State = 'SC', Zip = '29601' WHERE COMPANYID = 7"_s);
        }
        const Result r = modEfile::exportForms(request(7, key, { { 1, u"1"_s } }, path));
        ASSERT_EQ(r.outcome, Outcome::Done) << qPrintable(r.why);
        const vexa::wb::Workbook book = vexa::wb::Workbook::load(path);
        EXPECT_EQ(cell(book.sheetAt(0), key, 5, u"PSTATE"_s), u"SC");
        EXPECT_EQ(cell(book.sheetAt(0), key, 5, u"PZIP"_s), u"29601");
        EXPECT_EQ(efileMarks(plan->form->table, 7), QStringList { u"1:Y"_s });
        titles.clear();
    }
}

// A workbook chosen on a disk that is full (not the database's), over a file of the user's or under a
// new name, is named by the disk that holds it; nothing is marked, the user's file is as it was, no
// other file is left on that disk and nothing stays on record.
TEST_F(ExportRun, AFullDiskOfTheWorkbookIsNamed)
{
    openDemo();
    const vexa::test::FullDiskWithAUsersFile disk(filePath(u"stick"_s), u"mine.xlsx"_s, u"misc.xlsx"_s);
    if (!disk.disk.mounted)
        GTEST_SKIP() << "no small disk: " << disk.disk.why;
    const auto forms = snapshot(u"1099MISC"_s);
    const auto transmittals = snapshot(u"1096"_s);
    for (const QString& path : disk.targets()) {
        SCOPED_TRACE(path.toStdString());
        const Result r
            = modEfile::exportForms(request(1, u"1099MISC"_s, { { 4, u"1"_s }, { 3, u"1"_s } }, path));
        EXPECT_EQ(r.outcome, Outcome::Failed);
        EXPECT_EQ(r.why,
            u"The disk that holds the workbook %1 is full. Make room on it, then try again. Nothing was exported."_s
                .arg(QDir::toNativeSeparators(path)));
        EXPECT_TRUE(sameRows(forms, snapshot(u"1099MISC"_s)));
        EXPECT_TRUE(sameRows(transmittals, snapshot(u"1096"_s)));
        EXPECT_TRUE(disk.asItWas());
        EXPECT_EQ(filesInFlight(), QStringList {});
        EXPECT_FALSE(dbObject.TableExists(u"Export_1099MISC"_s) && count(u"Export_1099MISC"_s) > 0);
    }
}

// The workbook is never written over the database in use, nor over the journal the engine keeps
// beside it: refused before anything is marked or recorded.
TEST_F(ExportRun, TheDatabaseInUseIsRefusedAsTheWorkbook)
{
    const QString database = vexa::test::copyDemoDatabase(dir.path());
    open(database);
    const auto forms = snapshot(u"1099MISC"_s);
    const qint64 payers = count(u"COMPANY"_s);
    struct Case {
        QString path;
        QString words;
    };
    const Case cases[] = {
        { database, u"The file you chose is the database in use:"_s },
        { database + u"-journal"_s,
            u"The file you chose is kept by the program beside the database in use:"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const Result r = modEfile::exportForms(request(1, u"1099MISC"_s, { { 4, u"1"_s } }, c.path));
        EXPECT_EQ(r.outcome, Outcome::Failed);
        EXPECT_EQ(
            r.why, c.words + u"\r\n"_s + c.path + u"\r\nPlease choose another file. Nothing was exported."_s);
        EXPECT_TRUE(vexa::test::isDatabaseFile(database));
        EXPECT_FALSE(QFile::exists(database + u"-journal"_s));
        EXPECT_EQ(count(u"COMPANY"_s), payers);
        EXPECT_TRUE(sameRows(forms, snapshot(u"1099MISC"_s)));
        EXPECT_EQ(filesInFlight(), QStringList {});
    }
}

// The file written is the one the dialog asked about: a name the dialog gave back as it is, a dot at
// its end among them, takes no suffix after it, so no file of the longer name is replaced unasked.
TEST_F(ExportRun, TheNameTheDialogAskedAboutIsTheNameWritten)
{
    openDemo();
    const QString asked = filePath(u"w2out."_s);
    const QString longer = filePath(u"w2out..xlsx"_s);
    {
        QFile f(longer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's own workbook");
    }
    const Result r = modEfile::exportForms(request(1, u"1099MISC"_s, { { 4, u"1"_s } }, asked));
    ASSERT_EQ(r.outcome, Outcome::Done) << qPrintable(r.why);
    EXPECT_EQ(r.path, asked);
    EXPECT_NO_THROW(vexa::wb::Workbook::load(asked));
    QFile kept(longer);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the user's own workbook");
}

// Every way a run can stop before the end leaves the forms, the transmittals and any file as they were.
TEST_F(ExportRun, AStoppedRunMarksNothing)
{
    openDemo();
    exec(u"UPDATE [1099MISC] SET EFILE = 'Y' WHERE COMPFEDID = 1 AND PERSID = 4"_s);
    // The 1096 rows as the forms give them, as a run with nothing picked leaves them.
    ASSERT_EQ(modEfile::followForms(1, u"1099MISC"_s), std::nullopt);
    const QString existing = filePath(u"kept.xlsx"_s);
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not touched");
    }
    struct Case {
        const char* what;
        QList<std::pair<int, QString>> picked;
        std::optional<QString> path;
        Outcome outcome;
        QString whyStart;
    };
    const Case cases[] = {
        { "dialog cancelled", { { 3, u"1"_s } }, std::nullopt, Outcome::Cancelled, {} },
        { "form gone", { { 3, u"1"_s }, { 99, u"1"_s } }, existing, Outcome::Failed,
            u"A picked form is no"_s },
        { "form exported already", { { 4, u"1"_s } }, existing, Outcome::Failed, u"A picked form is no"_s },
        { "nothing picked", {}, existing, Outcome::Failed,
            u"Please select employee(s)/payee(s) to export."_s },
        { "unwritable path", { { 3, u"1"_s } }, filePath(u"no/such/folder/x.xlsx"_s), Outcome::Failed,
            u"The file could not be written: "_s },
    };
    for (const Case& c : cases) {
        const auto forms = snapshot(u"1099MISC"_s);
        const auto transmittals = snapshot(u"1096"_s);
        const Result r = modEfile::exportForms(request(1, u"1099MISC"_s, c.picked, c.path));
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_TRUE(r.why.startsWith(c.whyStart)) << c.what << ": " << qPrintable(r.why);
        EXPECT_TRUE(sameRows(forms, snapshot(u"1099MISC"_s))) << c.what;
        EXPECT_TRUE(sameRows(transmittals, snapshot(u"1096"_s))) << c.what;
        EXPECT_FALSE(dbObject.TableExists(u"Export_1099MISC"_s) && count(u"Export_1099MISC"_s) > 0) << c.what;
    }
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "not touched");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(u"xlsx"_s),
        QStringList { u"kept.xlsx"_s });
    EXPECT_EQ(filesInFlight(), QStringList {});
}

// A run killed after each step of writing its workbook (the process ends there, as under kill -9:
// nothing is unwound, nothing rolled back but by the database's own journal) leaves either no file
// and no marks, or, once the marks are committed, a complete workbook that the next start puts in
// place; a leftover temporary file never stays.
TEST_F(ExportRun, AKilledRunLeavesTheFileAndTheMarksInAgreement)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // a forked child that dies without unwinding
    struct Case {
        FileStep killedAfter;
        const char* name;
        bool exported; // marks and file after the next start
        QStringList filesAtDeath; // beside the database; "*.part" for the temporary file
        QStringList recordsAtDeath;
    };
    const Case cases[] = {
        { FileStep::Recorded, "recorded", false, {}, { u"writing:misc.xlsx"_s } },
        { FileStep::Written, "written", false, { u"*.part"_s }, { u"writing:misc.xlsx"_s } },
        { FileStep::Committed, "committed", true, { u"*.part"_s }, { u"exported:misc.xlsx"_s } },
        { FileStep::Placed, "placed", true, { u"misc.xlsx"_s }, { u"exported:misc.xlsx"_s } },
    };
    for (const Case& c : cases) {
        const QString folder = filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        open(vexa::test::copyDemoDatabase(folder));
        const QString target = QDir(folder).filePath(u"misc.xlsx"_s);
        const auto transmittals = snapshot(u"1096"_s);
        Request r = request(1, u"1099MISC"_s, { { 4, u"1"_s }, { 3, u"1"_s } }, target);
        r.stepDone = [&c](FileStep step) {
            if (step == c.killedAfter)
                ::_exit(0);
        };
        EXPECT_EXIT(
            {
                modEfile::exportForms(r);
                ::_exit(3);
            },
            testing::ExitedWithCode(0), "")
            << c.name;
        // What the database holds now is what a new connection finds.
        open(dbObject.GetDBName());
        QStringList files = filesIn(folder);
        files.removeAll(u"Demow2013.mdb"_s);
        files.replaceInStrings(QRegularExpression(u"^\\.misc\\.xlsx\\.[0-9a-f]+\\.part$"_s), u"*.part"_s);
        EXPECT_EQ(files, c.filesAtDeath) << c.name;
        EXPECT_EQ(filesInFlight(), c.recordsAtDeath) << c.name;
        EXPECT_EQ(efileMarks(u"1099MISC"_s, 1),
            c.killedAfter >= FileStep::Committed ? (QStringList { u"3:Y"_s, u"4:Y"_s })
                                                 : (QStringList { u"3:N"_s, u"4:N"_s }))
            << c.name;

        // The next start.
        const QStringList placed = modEfile::settleInterruptedExports();
        EXPECT_EQ(placed, c.killedAfter == FileStep::Committed ? QStringList { target } : QStringList {})
            << c.name;
        files = filesIn(folder);
        files.removeAll(u"Demow2013.mdb"_s);
        EXPECT_EQ(files, c.exported ? QStringList { u"misc.xlsx"_s } : QStringList {}) << c.name;
        EXPECT_EQ(filesInFlight(), QStringList {}) << c.name;
        if (c.exported) {
            const vexa::wb::Workbook book = vexa::wb::Workbook::load(target);
            const vexa::wb::Sheet& sheet = book.sheet(u"1099-MISC"_s);
            EXPECT_EQ(cell(sheet, u"1099MISC"_s, 5, u"RFIN"_s), u"36-5550242") << c.name;
            EXPECT_EQ(cell(sheet, u"1099MISC"_s, 6, u"RFIN"_s), u"803-45-0303") << c.name;
            EXPECT_EQ(row1096(1, u"1099MISC"_s, u"E"_s), u"2 / 0.00 / 23040.00") << c.name;
        } else {
            EXPECT_EQ(efileMarks(u"1099MISC"_s, 1), (QStringList { u"3:N"_s, u"4:N"_s })) << c.name;
            EXPECT_TRUE(sameRows(transmittals, snapshot(u"1096"_s))) << c.name;
        }
    }
}

// A step that fails (rather than a crash) ends the run with nothing exported and nothing left
// behind: a commit another program's lock refuses (named as the lock), a file that cannot take the
// chosen name.
TEST_F(ExportRun, AFailedStepExportsNothingAndLeavesNoFile)
{
    openDemo();
    const auto forms = snapshot(u"1099MISC"_s);
    const auto transmittals = snapshot(u"1096"_s);
    const QList<std::pair<int, QString>> both { { 4, u"1"_s }, { 3, u"1"_s } };

    // Another program reads the database while the run commits: the commit is refused.
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(dbObject.GetDBName()).constData(), &other), SQLITE_OK);
        Request r = request(1, u"1099MISC"_s, both, filePath(u"locked.xlsx"_s));
        QList<FileStep> steps;
        r.stepDone = [&](FileStep step) {
            steps << step;
            if (step == FileStep::Written) {
                sqlite3_exec(other, "BEGIN", nullptr, nullptr, nullptr);
                sqlite3_exec(other, "SELECT count(*) FROM COMPANY", nullptr, nullptr, nullptr);
            }
        };
        const Result res = modEfile::exportForms(r);
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_EQ(res.outcome, Outcome::Failed);
        EXPECT_TRUE(res.why.startsWith(u"Another program holds the database"_s)) << qPrintable(res.why);
        EXPECT_TRUE(res.why.endsWith(u" Nothing was exported."_s)) << qPrintable(res.why);
        EXPECT_EQ(steps, (QList<FileStep> { FileStep::Recorded, FileStep::Written }));
        // the record that could not be cleared while the lock was held goes with the next start
        modEfile::settleInterruptedExports();
    }

    // A folder already has the chosen name: the file cannot take it, and the marks are taken back.
    ASSERT_TRUE(QDir().mkpath(filePath(u"taken.xlsx"_s)));
    {
        Request r = request(1, u"1099MISC"_s, both, filePath(u"taken.xlsx"_s));
        QList<FileStep> steps;
        r.stepDone = [&](FileStep step) { steps << step; };
        const Result res = modEfile::exportForms(r);
        EXPECT_EQ(res.outcome, Outcome::Failed);
        EXPECT_TRUE(res.why.contains(u"cannot be replaced"_s)) << qPrintable(res.why);
        EXPECT_TRUE(res.why.endsWith(u"Nothing was exported."_s)) << qPrintable(res.why);
        EXPECT_EQ(steps, (QList<FileStep> { FileStep::Recorded, FileStep::Written, FileStep::Committed }));
        EXPECT_TRUE(QFileInfo(filePath(u"taken.xlsx"_s)).isDir());
    }

    EXPECT_TRUE(sameRows(forms, snapshot(u"1099MISC"_s)));
    EXPECT_TRUE(sameRows(transmittals, snapshot(u"1096"_s)));
    EXPECT_EQ(filesInFlight(), QStringList {});
    QStringList files = filesIn(dir.path());
    files.removeAll(u"Demow2013.mdb"_s);
    files.removeAll(u"w2013.mdb"_s);
    EXPECT_EQ(files, QStringList { u"taken.xlsx"_s });

    // With the way clear, the same forms export, all the steps in order.
    Request r = request(1, u"1099MISC"_s, both, filePath(u"clear.xlsx"_s));
    QList<FileStep> steps;
    r.stepDone = [&](FileStep step) { steps << step; };
    ASSERT_EQ(modEfile::exportForms(r).outcome, Outcome::Done);
    EXPECT_EQ(steps,
        (QList<FileStep> { FileStep::Recorded, FileStep::Written, FileStep::Committed, FileStep::Placed }));
    EXPECT_EQ(efileMarks(u"1099MISC"_s, 1), (QStringList { u"3:Y"_s, u"4:Y"_s }));
    EXPECT_EQ(filesInFlight(), QStringList {});
}

// The disk of the database breaks at each write of a run in turn, its writes, syncs and truncations
// failing from there on: wherever that falls (the record of the workbook, the marks, the W-3 or the
// 1096 step, the commit), the run names the failing disk and says nothing was exported, and it is so:
// the forms, the transmittals and the folder are as they were, and the next start leaves no record of
// the workbook. Past the run's last write, the same run exports.
TEST_F(ExportRun, ADiskThatBreaksAtAnyWriteOfTheRunIsNamedAndNothingIsExported)
{
    openDemo();
    const QString database = dbObject.GetDBName();
    vexa::test::FailingDisk disk(database);
    ASSERT_TRUE(disk.registered);
    open(database); // again, through the disk that can fail
    const QString broken
        = vexa::db::storageFaultText(SQLITE_IOERR_WRITE, database) + u" Nothing was exported."_s;
    struct Case {
        QString key;
        QString transmittals;
        QList<std::pair<int, QString>> picked;
    };
    const Case cases[] = { { u"W2"_s, u"W3"_s, { { 1, u"1"_s }, { 2, u"1"_s } } },
        { u"1099MISC"_s, u"1096"_s, { { 4, u"1"_s }, { 3, u"1"_s } } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        const auto forms = snapshot(c.key);
        const auto transmittals = snapshot(c.transmittals);
        const QString target = filePath(c.key + u".xlsx"_s);
        int failedRuns = 0;
        for (int writes = 0;; ++writes) {
            SCOPED_TRACE(writes);
            disk.failWritesAfter(writes);
            const Result r = modEfile::exportForms(request(1, c.key, c.picked, target));
            disk.heal();
            if (r.outcome == Outcome::Done) {
                EXPECT_TRUE(QFile::remove(target));
                break;
            }
            ++failedRuns;
            ASSERT_EQ(r.outcome, Outcome::Failed);
            EXPECT_EQ(r.why.toStdString(), broken.toStdString());
            modEfile::settleInterruptedExports();
            EXPECT_TRUE(sameRows(forms, snapshot(c.key)));
            EXPECT_TRUE(sameRows(transmittals, snapshot(c.transmittals)));
            EXPECT_EQ(filesInFlight(), QStringList {});
            QStringList files = filesIn(dir.path());
            files.removeAll(QFileInfo(database).fileName());
            files.removeAll(u"w2013.mdb"_s);
            EXPECT_EQ(files, QStringList {});
            ASSERT_LT(failedRuns, 10000) << "the run never got past the broken disk";
        }
        EXPECT_GT(failedRuns, 0);
    }
}

// Stored names and addresses keep their double quotes; the workbook carries apostrophes, the
// payer's city and the recipient's address from their records included, on the W-2 as on a 1099.
TEST_F(ExportRun, ApostrophesAreRestoredInTheFileOnly)
{
    openDemo();
    exec(u"UPDATE [1099MISC] SET R_LNAME = 'O\"Hara' WHERE COMPFEDID = 1 AND PERSID = 3"_s);
    exec(
        u"UPDATE PERSON SET ADDRESS1 = '1 O\"Neil Rd', CITY = 'Lee\"s Summit' WHERE COMPANYID = 1 AND PERSID = 3"_s);
    // As the payer window stores a city typed "O'Fallon".
    exec(u"UPDATE COMPANY SET City = 'O\"Fallon' WHERE COMPANYID = 1"_s);
    exec(u"UPDATE PERSON SET CITY = 'Coeur d\"Alene' WHERE COMPANYID = 1 AND PERSID = 1"_s);
    const QString path = filePath(u"misc.xlsx"_s);
    ASSERT_EQ(
        modEfile::exportForms(request(1, u"1099MISC"_s, { { 3, u"1"_s } }, path)).outcome, Outcome::Done);
    const vexa::wb::Workbook book = vexa::wb::Workbook::load(path);
    const vexa::wb::Sheet& sheet = book.sheet(u"1099-MISC"_s);
    EXPECT_EQ(cell(sheet, u"1099MISC"_s, 5, u"RNAME1"_s), u"Tobias R O'Hara");
    EXPECT_EQ(cell(sheet, u"1099MISC"_s, 5, u"RADDRESS1"_s), u"1 O'Neil Rd");
    EXPECT_EQ(cell(sheet, u"1099MISC"_s, 5, u"RCITY"_s), u"Lee's Summit");
    EXPECT_EQ(cell(sheet, u"1099MISC"_s, 5, u"PCITY"_s), u"O'Fallon");

    const QString w2 = filePath(u"w2.xlsx"_s);
    const Result r = modEfile::exportForms(request(1, u"W2"_s, { { 1, u"1"_s } }, w2));
    ASSERT_EQ(r.outcome, Outcome::Done) << qPrintable(r.why);
    const vexa::wb::Workbook w2Book = vexa::wb::Workbook::load(w2);
    EXPECT_EQ(cell(w2Book.sheet(u"W-2"_s), u"W2"_s, 5, u"PCITY"_s), u"O'Fallon");
    EXPECT_EQ(cell(w2Book.sheet(u"W-2"_s), u"W2"_s, 5, u"RCITY"_s), u"Coeur d'Alene");

    EXPECT_EQ(
        value(u"SELECT R_LNAME FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 3"_s).toString(), u"O\"Hara");
    EXPECT_EQ(value(u"SELECT City FROM COMPANY WHERE COMPANYID = 1"_s).toString(), u"O\"Fallon");
}

// The W-2 export recomputes the payer's W-3 rows and leaves the 1096 rows alone.
TEST_F(ExportRun, W2ExportKeepsTheW3RowsInStep)
{
    openDemo();
    const auto transmittals = snapshot(u"1096"_s);
    const QString path = filePath(u"w2.xlsx"_s);
    const Result r = modEfile::exportForms(request(1, u"W2"_s, { { 1, u"1"_s }, { 2, u"1"_s } }, path));
    ASSERT_EQ(r.outcome, Outcome::Done) << qPrintable(r.why);
    const vexa::wb::Workbook book = vexa::wb::Workbook::load(path);
    const vexa::wb::Sheet& sheet = book.sheet(u"W-2"_s);
    EXPECT_EQ(cell(sheet, u"W2"_s, 5, u"RNAME1"_s), u"Avery L");
    EXPECT_EQ(cell(sheet, u"W2"_s, 5, u"RNAME2"_s), u"Hollister");
    EXPECT_EQ(cell(sheet, u"W2"_s, 5, u"RBOX13B"_s), u"TRUE");
    EXPECT_EQ(cell(sheet, u"W2"_s, 6, u"RBOX13B"_s), u"FALSE");
    EXPECT_EQ(cell(sheet, u"W2"_s, 5, u"PTYPE"_s), u"941 (Regular)");
    EXPECT_EQ(cell(sheet, u"W2"_s, 5, u"FINALYEAR"_s), u"FALSE");
    // No blank in what no step fills, as on the 1099-MISC.
    for (const QString& column : { u"PPHONEEXT"_s, u"REMAIL"_s, u"RPHONE"_s, u"RPHONEEXT"_s })
        EXPECT_EQ(cell(sheet, u"W2"_s, 5, column), u"") << qPrintable(column);
    EXPECT_EQ(count(u"W3"_s, u"COMPFEDID = 1 AND FILING = 'E'"_s), 1);
    EXPECT_EQ(count(u"W3"_s, u"COMPFEDID = 1 AND FILING = 'P'"_s), 0);
    EXPECT_TRUE(sameRows(transmittals, snapshot(u"1096"_s)));

    ASSERT_EQ(modEfile::resetExported(request(1, u"W2"_s, { { 1, u"1"_s } })).outcome, Outcome::Done);
    EXPECT_EQ(efileMarks(u"W2"_s, 1), (QStringList { u"1:N"_s, u"2:Y"_s }));
    EXPECT_EQ(count(u"W3"_s, u"COMPFEDID = 1 AND FILING = 'P'"_s), 1);
}

// Each of the ten form types goes through the one core: one form staged from its own table, its
// recipient's address from the recipient record, its sheet named as the layout, the mark set and reset.
TEST_F(ExportRun, EveryExportableFormTypeExportsAndResets)
{
    addPayerWithForms(modEfile::exportKeys());
    for (const QString& key : modEfile::exportKeys()) {
        const modEfile::ExportPlan* plan = modEfile::exportPlan(key);
        const QString path = filePath(key + u".xlsx"_s);
        const Result r = modEfile::exportForms(request(7, key, { { 1, u" 1"_s } }, path));
        ASSERT_EQ(r.outcome, Outcome::Done) << qPrintable(key) << qPrintable(r.why);
        const vexa::wb::Workbook book = vexa::wb::Workbook::load(path);
        ASSERT_EQ(book.sheetNames(), QStringList { QString::fromLatin1(plan->layout->sheet) })
            << qPrintable(key);
        const vexa::wb::Sheet& sheet = book.sheetAt(0);
        EXPECT_EQ(cell(sheet, key, 5, u"FormType"_s), plan->formType) << qPrintable(key);
        EXPECT_EQ(cell(sheet, key, 5, u"RFIN"_s), u"123-45-6789") << qPrintable(key);
        EXPECT_EQ(cell(sheet, key, 5, u"PPHONE"_s), u"864-209-7351") << qPrintable(key);
        EXPECT_EQ(cell(sheet, key, 5, u"RZIP"_s), u"97301") << qPrintable(key);
        EXPECT_EQ(cell(sheet, key, 5, u"RADDRESS1"_s), u"9 Elm St") << qPrintable(key);
        EXPECT_EQ(efileMarks(plan->form->table, 7), QStringList { u"1:Y"_s }) << qPrintable(key);
        EXPECT_EQ(count(plan->form->exportTable), 0) << qPrintable(key);

        ASSERT_EQ(modEfile::resetExported(request(7, key, { { 1, u"1"_s } })).outcome, Outcome::Done)
            << qPrintable(key);
        EXPECT_EQ(efileMarks(plan->form->table, 7), QStringList { u"1:N"_s }) << qPrintable(key);
    }
}

// A form of a type that takes an SSN only, stored with an EIN (as an earlier version could store it), is
// listed as a payer abroad is, and nothing is written or marked; its other types file the EIN alike.
TEST_F(ExportRun, AnEinOnAFormThatTakesAnSsnOnlyIsListedAndExportsNothing)
{
    addPayerWithForms(modEfile::exportKeys());
    exec(u"UPDATE PERSON SET SSN = '12-3456789', CHKSSN = 0 WHERE COMPANYID = 7"_s);
    int listed = 0;
    for (const QString& key : modEfile::exportKeys()) {
        SCOPED_TRACE(key.toStdString());
        const modEfile::ExportPlan* plan = modEfile::exportPlan(key);
        exec(u"UPDATE [%1] SET [%2] = '12-3456789' WHERE COMPFEDID = 7"_s.arg(
            plan->form->table, plan->form->party.tinColumn));
        const QString path = filePath(key + u".xlsx"_s);
        const Result r = modEfile::exportForms(request(7, key, { { 1, u"1"_s } }, path));
        if (!plan->form->takesSsnOnly()) {
            EXPECT_EQ(r.outcome, Outcome::Done) << qPrintable(r.why);
            continue;
        }
        ++listed;
        ASSERT_EQ(r.outcome, Outcome::AddressFaults) << qPrintable(r.why);
        EXPECT_EQ(listedFaults(r),
            QStringList { u"1|Recipient's TIN is not an SSN (###-##-####): the %1 takes an SSN only"_s.arg(
                plan->form->shownName) });
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(efileMarks(plan->form->table, 7), QStringList { u"1:N"_s });
    }
    EXPECT_GE(listed, 2) << "the W-2 and the 1098-T";
}

// Nine bare digits an earlier version stored on a form that takes an SSN only are that SSN: exported
// laid out, the form marked. A TIN stored with a blank beside it (the recipient's or the payer's) is
// listed on every type, and nothing is written or marked.
TEST_F(ExportRun, BareDigitsOfAnSsnExportLaidOutAndATinWithABlankIsListed)
{
    addPayerWithForms(modEfile::exportKeys());
    const QString recipientSpaced
        = u"1|Recipient's TIN has a space before or after it: open the form and save it to drop the space"_s;
    const QString payerSpaced
        = u"1|Payer's TIN has a space before or after it: open the payer and save it to drop the space"_s;
    const struct {
        const char* name;
        QString tin, payerTin;
        QString filed; // empty: listed
        QString fault;
    } cases[] = {
        { "bare digits", u"123456789"_s, u"47-1234567"_s, u"123-45-6789"_s, {} },
        { "laid out", u"123-45-6789"_s, u"47-1234567"_s, u"123-45-6789"_s, {} },
        { "a space before", u" 123-45-6789"_s, u"47-1234567"_s, {}, recipientSpaced },
        { "a no-break space after", u"123-45-6789\u00A0"_s, u"47-1234567"_s, {}, recipientSpaced },
        { "bare digits and a tab", u"\t123456789"_s, u"47-1234567"_s, {}, recipientSpaced },
        { "the payer's with a space", u"123-45-6789"_s, u"47-1234567 "_s, {}, payerSpaced },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"UPDATE PERSON SET SSN = ? WHERE COMPANYID = 7"_s, { c.tin });
        for (const QString& key : modEfile::exportKeys()) {
            SCOPED_TRACE(key.toStdString());
            const modEfile::ExportPlan* plan = modEfile::exportPlan(key);
            exec(u"UPDATE [%1] SET [%2] = ?, FEDERALID = ?, EFILE = 'N' WHERE COMPFEDID = 7"_s.arg(
                     plan->form->table, plan->form->party.tinColumn),
                { c.tin, c.payerTin });
            const QString path = filePath(key + u".xlsx"_s);
            QFile::remove(path);
            const Result r = modEfile::exportForms(request(7, key, { { 1, u"1"_s } }, path));
            if (!c.fault.isEmpty()) {
                ASSERT_EQ(r.outcome, Outcome::AddressFaults) << qPrintable(r.why);
                EXPECT_EQ(listedFaults(r), QStringList { c.fault });
                EXPECT_FALSE(QFile::exists(path));
                EXPECT_EQ(efileMarks(plan->form->table, 7), QStringList { u"1:N"_s });
                continue;
            }
            // Bare digits on a type that takes an EIN too are the record's to lay out: not this one's.
            if (!plan->form->takesSsnOnly() && c.tin != c.filed)
                continue;
            ASSERT_EQ(r.outcome, Outcome::Done) << qPrintable(r.why);
            const vexa::wb::Workbook book = vexa::wb::Workbook::load(path);
            EXPECT_EQ(cell(book.sheetAt(0), key, 5, u"RFIN"_s), c.filed);
            EXPECT_EQ(efileMarks(plan->form->table, 7), QStringList { u"1:Y"_s });
        }
    }
}

// The payer's number a form keeps as nine bare digits (an earlier version stored it so) is filed as the
// number the payer's record knows, laid out by its kind: his EIN as ##-#######, his SSN as ###-##-####,
// never an SSN as an EIN, on every type. Digits his record knows as neither are listed, and nothing is
// written or marked.
TEST_F(ExportRun, APayersNumberInBareDigitsIsFiledLaidOutByHisKind)
{
    addPayerWithForms(modEfile::exportKeys());
    const QString unknown = u"1|Payer's TIN has no dashes and is neither the payer's EIN nor his SSN: open "
                            "the payer and save it"_s;
    const struct {
        const char* name;
        QString ein, ssn; // the payer's record
        QString stored; // the forms' copy
        QString filed; // empty: listed
    } cases[] = {
        { "his EIN", u"47-1234567"_s, {}, u"471234567"_s, u"47-1234567"_s },
        { "his EIN, stored bare in his record too", u"471234567"_s, {}, u"471234567"_s, u"47-1234567"_s },
        { "his SSN", {}, u"412-55-6701"_s, u"412556701"_s, u"412-55-6701"_s },
        { "his SSN beside his EIN", u"47-1234567"_s, u"412556701"_s, u"412556701"_s, u"412-55-6701"_s },
        { "laid out already", u"47-1234567"_s, {}, u"47-1234567"_s, u"47-1234567"_s },
        { "neither of his", u"47-1234567"_s, u"412-55-6701"_s, u"987654321"_s, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"UPDATE COMPANY SET Comp_ID = ?, E_SSN = ? WHERE COMPANYID = 7"_s, { c.ein, c.ssn });
        for (const QString& key : modEfile::exportKeys()) {
            SCOPED_TRACE(key.toStdString());
            const modEfile::ExportPlan* plan = modEfile::exportPlan(key);
            exec(u"UPDATE [%1] SET FEDERALID = ?, EFILE = 'N' WHERE COMPFEDID = 7"_s.arg(plan->form->table),
                { c.stored });
            const QString path = filePath(key + u".xlsx"_s);
            QFile::remove(path);
            const Result r = modEfile::exportForms(request(7, key, { { 1, u"1"_s } }, path));
            if (c.filed.isEmpty()) {
                ASSERT_EQ(r.outcome, Outcome::AddressFaults) << qPrintable(r.why);
                EXPECT_EQ(listedFaults(r), QStringList { unknown });
                EXPECT_FALSE(QFile::exists(path));
                EXPECT_EQ(efileMarks(plan->form->table, 7), QStringList { u"1:N"_s });
                continue;
            }
            ASSERT_EQ(r.outcome, Outcome::Done) << qPrintable(r.why);
            const vexa::wb::Workbook book = vexa::wb::Workbook::load(path);
            EXPECT_EQ(cell(book.sheetAt(0), key, 5, u"PFIN"_s), c.filed);
        }
    }
}

// Two recipients of one payer holding one TIN (an import made a second of a recipient whose TIN an
// earlier version stored with a blank) are both listed, each naming the other, on every type; neither
// is filed until one of them holds another TIN.
TEST_F(ExportRun, TwoRecipientsOfOnePayerHoldingOneTinAreBothListed)
{
    addPayerWithForms(modEfile::exportKeys());
    exec(u"UPDATE PERSON SET FNAME = 'Ann' WHERE COMPANYID = 7"_s);
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP) "
         "VALUES (7, 2, '47-1234567', '123-45-6789', 'Bo', 'O\"Hara', '9 Elm St', 'Salem', 'OR', '97301')"_s);
    // Another payer's recipient of that TIN is no twin.
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, LNAME) VALUES (8, 1, '123-45-6789', 'Else')"_s);
    for (const QString& key : modEfile::exportKeys()) {
        const modEfile::ExportPlan* plan = modEfile::exportPlan(key);
        exec(u"INSERT INTO [%1] SELECT * FROM [%1] WHERE COMPFEDID = 7 AND PERSID = 1"_s.arg(
            plan->form->table));
        exec(u"UPDATE [%1] SET PERSID = 2, ID_CLIENT = '2' WHERE COMPFEDID = 7 AND rowid = "
             "(SELECT MAX(rowid) FROM [%1])"_s.arg(plan->form->table));
    }
    const QString held = u"Another recipient of this payer has the same TIN (%1): in the recipient window, "
                         "correct the TIN of the one it is not, or delete him"_s;
    for (const QString& key : modEfile::exportKeys()) {
        SCOPED_TRACE(key.toStdString());
        const modEfile::ExportPlan* plan = modEfile::exportPlan(key);
        const QString path = filePath(key + u".xlsx"_s);
        const Result r = modEfile::exportForms(request(7, key, { { 1, u"1"_s }, { 2, u"2"_s } }, path));
        ASSERT_EQ(r.outcome, Outcome::AddressFaults) << qPrintable(r.why);
        EXPECT_EQ(listedFaults(r),
            (QStringList { u"1|"_s + held.arg(u"Bo O'Hara"_s), u"2|"_s + held.arg(u"Ann Lee"_s) }));
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(efileMarks(plan->form->table, 7), (QStringList { u"1:N"_s, u"2:N"_s }));
    }
    exec(u"UPDATE PERSON SET SSN = '123-45-6780' WHERE COMPANYID = 7 AND PERSID = 2"_s);
    for (const QString& key : modEfile::exportKeys()) {
        SCOPED_TRACE(key.toStdString());
        const modEfile::ExportPlan* plan = modEfile::exportPlan(key);
        exec(u"UPDATE [%1] SET [%2] = '123-45-6780' WHERE COMPFEDID = 7 AND PERSID = 2"_s.arg(
            plan->form->table, plan->form->party.tinColumn));
        const Result r = modEfile::exportForms(
            request(7, key, { { 1, u"1"_s }, { 2, u"2"_s } }, filePath(key + u".xlsx"_s)));
        EXPECT_EQ(r.outcome, Outcome::Done) << qPrintable(r.why);
    }
    // Two recipients without a TIN (none, or blanks alone) are not one: each is exported, or listed, as
    // one recipient without a TIN is.
    for (const QString& blank : { QString(), u"   "_s, u"\u00a0"_s, u"\t"_s }) {
        exec(u"UPDATE PERSON SET SSN = ? WHERE COMPANYID = 7"_s, { blank });
        for (const QString& key : modEfile::exportKeys()) {
            SCOPED_TRACE(key.toStdString());
            const modEfile::ExportPlan* plan = modEfile::exportPlan(key);
            const QString reset = u"UPDATE [%1] SET [%2] = ?, EFILE = 'N' WHERE COMPFEDID = 7"_s.arg(
                plan->form->table, plan->form->party.tinColumn);
            exec(reset, { blank });
            const Result one
                = modEfile::exportForms(request(7, key, { { 1, u"1"_s } }, filePath(u"1.xlsx"_s)));
            exec(reset, { blank });
            const Result both = modEfile::exportForms(
                request(7, key, { { 1, u"1"_s }, { 2, u"2"_s } }, filePath(u"2.xlsx"_s)));
            EXPECT_EQ(both.outcome, one.outcome) << qPrintable(both.why);
            QStringList each = listedFaults(one);
            for (const QString& fault : listedFaults(one))
                each << u"2|"_s + fault.section(u'|', 1);
            each.sort();
            EXPECT_EQ(listedFaults(both), each);
            EXPECT_FALSE(listedFaults(both).join(u'\n').contains(u"same TIN"_s));
            if (one.outcome == Outcome::Done) {
                EXPECT_EQ(both.count, 2);
            }
        }
    }
}

// A payer's recipients in pairs, threes and ones of a TIN, stored against their numbers' order, at a
// size and eight times it: each form of one who shares his TIN names the first other holder by number,
// the others none; another payer's holders of the same TINs are no twins.
TEST_F(ExportRun, EachSharerOfATinNamesTheFirstOtherHolderByNumberAtEverySize)
{
    addPayerWithForms({ u"1099MISC"_s });
    exec(u"UPDATE [1099MISC] SET PERSID = 0"_s); // the form every recipient's is copied from, not picked
    const QString held = u"Another recipient of this payer has the same TIN (%1): in the recipient window, "
                         "correct the TIN of the one it is not, or delete him"_s;
    // Pairs (3m+1, 3m+2), ones (3m), and every twelfth joins the pair below it.
    const auto tinKey = [](int i) { return i % 12 == 0 ? i - 11 : i % 3 == 2 ? i - 1 : i; };
    const auto name = [](int i) { return i % 2 ? u"F%1 L%1"_s.arg(i) : u"Firm %1"_s.arg(i); };
    for (const int n : { 24, 192 }) {
        SCOPED_TRACE(n);
        handle().BeginTrans();
        exec(u"DELETE FROM PERSON"_s);
        exec(u"DELETE FROM [1099MISC] WHERE PERSID <> 0"_s);
        for (int i = n; i >= 1; --i) {
            const QString tin = u"700-00-%1"_s.arg(tinKey(i), 4, 10, QLatin1Char('0'));
            exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, FNAME, LNAME, NAME2, ADDRESS1, CITY, STATE, "
                 u"ZIP) "
                 "VALUES (7, ?1, ?2, ?3, ?4, ?5, '9 Elm St', 'Salem', 'OR', '97301'), "
                 "(8, ?1, ?2, '', 'Else', '', '', '', '', '')"_s,
                { i, tin, i % 2 ? u"F%1"_s.arg(i) : QString(), i % 2 ? u"L%1"_s.arg(i) : QString(),
                    i % 2 ? QString() : name(i) });
            exec(u"INSERT INTO [1099MISC] SELECT * FROM [1099MISC] WHERE PERSID = 0"_s);
            exec(
                u"UPDATE [1099MISC] SET PERSID = ?, R_SSN = ? WHERE rowid = (SELECT MAX(rowid) FROM [1099MISC])"_s,
                { i, tin });
        }
        handle().CommitTrans();
        QList<std::pair<int, QString>> picked;
        QStringList expected;
        for (int i = 1; i <= n; ++i) {
            picked.append({ i, u"1"_s });
            for (int j = 1; j <= n; ++j) {
                if (j != i && tinKey(j) == tinKey(i)) {
                    expected << u"%1|%2"_s.arg(i).arg(held.arg(name(j)));
                    break;
                }
            }
        }
        expected.sort();
        const Result r = modEfile::exportForms(request(7, u"1099MISC"_s, picked, filePath(u"misc.xlsx"_s)));
        ASSERT_EQ(r.outcome, Outcome::AddressFaults) << qPrintable(r.why);
        EXPECT_EQ(listedFaults(r), expected);
    }
}

} // namespace

namespace {

// The workbook of an export cut short after its commit takes its name at the next start or export,
// and the user is told which file it is; one that cannot take it (the file there is now marked
// read-only) is tried once and named where it is kept, never put over the file later.
TEST_F(ExportRun, AnInterruptedExportsWorkbookIsToldWhetherOrNotItTakesItsName)
{
    openDemo();
    const QString target = filePath(u"kept.xlsx"_s);
    const QString temporary = filePath(u".kept.xlsx.0123abcd.part"_s);
    const auto leave = [&] {
        QFile f(temporary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the workbook written");
        f.close();
        exec(u"CREATE TABLE IF NOT EXISTS [EfileExportFile] (TEMPFILE LONGTEXT COLLATE NOCASE NOT NULL, "
             "TARGET LONGTEXT COLLATE NOCASE NOT NULL, STATE VARCHAR(10) COLLATE NOCASE NOT NULL)"_s);
        exec(u"INSERT INTO [EfileExportFile] (TEMPFILE, TARGET, STATE) VALUES (?, ?, 'exported')"_s,
            { temporary, target });
    };
    const auto bytesAt = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
    };

    // The file there is marked read-only: it stays, and the workbook is named where it is kept.
    {
        QFile mine(target);
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        mine.write("the user's own file");
        mine.close();
        ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }
    ASSERT_NO_FATAL_FAILURE(leave());
    QString told;
    EXPECT_EQ(modEfile::settleInterruptedExports(&told), QStringList {});
    EXPECT_EQ(told,
        u"The workbook of an e-file export that was cut short could not take its name:\r\nThe file %1 is "
        "read-only, so it was left as it is. Choose another file, or make this one writable, then try "
        "again.\r\nIt is kept as %2, and the forms in it stay marked exported. Give that file a name of "
        "your own, or reset those forms and export them again."_s.arg(target, temporary));
    EXPECT_EQ(bytesAt(target), "the user's own file");
    EXPECT_EQ(bytesAt(temporary), "the workbook written");
    EXPECT_EQ(filesInFlight(), QStringList {});
    // Made writable again, the file is not replaced later by the workbook of that old export.
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(modEfile::settleInterruptedExports(&told), QStringList {});
    EXPECT_EQ(told, QString());
    EXPECT_EQ(bytesAt(target), "the user's own file");
    ASSERT_TRUE(QFile::remove(temporary));

    // A file it may replace: put in place, and told.
    ASSERT_NO_FATAL_FAILURE(leave());
    EXPECT_EQ(modEfile::settleInterruptedExports(&told), QStringList { target });
    EXPECT_EQ(
        told, u"The workbook of an e-file export that was cut short has now taken its name:\r\n"_s + target);
    EXPECT_EQ(bytesAt(target), "the workbook written");
    EXPECT_FALSE(QFileInfo::exists(temporary));
    EXPECT_EQ(filesInFlight(), QStringList {});
}

} // namespace
