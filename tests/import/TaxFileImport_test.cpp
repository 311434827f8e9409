// The import window's entries, a payer's forms from a workbook (read and staged first, then
// appended with the 1096 and the country names in one transaction), Reset DB and the templates, on
// the demonstration database.
#include "support/ImportWorkbook.h"

#include "FormRows.h"

#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormAppend.h"
#include "import/ImportEntry.h"
#include "import/ImportTemplate.h"
#include "import/PayerReset.h"
#include "import/TaxFileImport.h"
#include "platform/workbook/TestZip.h"
#include "platform/workbook/Workbook.h"

#include "support/DatabaseTest.h"
#include "support/FailingDisk.h"
#include "support/SmallDisk.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include <algorithm>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace vexa::import;
using vexa::forms::ImportContext;
using vexa::forms::ImportMode;
using vexa::forms::ImportResult;
using vexa::test::SmallDisk;

namespace {

// Makes `bytes` the whole of the file at `path`.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// ---- the entries ------------------------------------------------------------------------------------

// What an entry names: its key, form table, staging table, sheet, template and 1096 mark.
struct EntryNames {
    QString text, key, table, staging, sheet, templateFile, mark1096;
};

// The usual entry: its text is its key, its form table and its 1096 mark; its staging table and sheet
// are "y13" and the key; its template the key's workbook.
EntryNames usual(const QString& key)
{
    return { key, key, key, u"y13"_s + key, u"y13"_s + key, u"Import_Templates/%1.xlsx"_s.arg(key), key };
}

// The same without a 1096 mark.
EntryNames without1096(EntryNames e)
{
    e.mark1096.clear();
    return e;
}

TEST(ImportEntries, NameTheirKeysTablesSheetsAndTemplates)
{
    const EntryNames cases[] = {
        { u"Payees List"_s, u"Payees List"_s, u""_s, u"IMPORTPAYEES"_s, u"PayeeList"_s,
            u"Import_Templates/PayeeList.xlsx"_s, u""_s },
        without1096(usual(u"W2"_s)),
        usual(u"1098"_s),
        usual(u"1098E"_s),
        usual(u"1098T"_s),
        usual(u"1099A"_s),
        usual(u"1099B"_s),
        usual(u"1099C"_s),
        usual(u"1099CAP"_s),
        usual(u"1099DIV"_s),
        usual(u"1099G"_s),
        usual(u"1099H"_s),
        usual(u"1099INT"_s),
        usual(u"1099LTC"_s),
        usual(u"1099MISC"_s),
        usual(u"1099OID"_s),
        usual(u"1099PATR"_s),
        usual(u"1099Q"_s),
        usual(u"1099R"_s),
        usual(u"1099S"_s),
        { u"1099SA"_s, u"1099MSA"_s, u"1099MSA"_s, u"y131099MSA"_s, u"y131099SA"_s,
            u"Import_Templates/1099sa.xlsx"_s, u"1099MSA"_s },
        usual(u"3921"_s),
        usual(u"3922"_s),
        usual(u"5498"_s),
        usual(u"5498ESA"_s),
        { u"5498SA"_s, u"5498MSA"_s, u"5498MSA"_s, u"y135498MSA"_s, u"y135498SA"_s,
            u"Import_Templates/5498sa.xlsx"_s, u"5498MSA"_s },
        usual(u"W2G"_s),
        without1096(usual(u"W2C"_s)),
    };
    QStringList listed;
    for (const EntryNames& c : cases) {
        const QString& text = c.text;
        SCOPED_TRACE(text.toStdString());
        listed << text;
        const std::optional<ImportEntry> e = importEntry(text);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->text, text);
        EXPECT_EQ(e->key, c.key);
        EXPECT_EQ(e->formTable, c.table);
        EXPECT_EQ(e->stagingTable, c.staging);
        EXPECT_EQ(e->sheet, c.sheet);
        EXPECT_EQ(e->templateFile, c.templateFile);
        EXPECT_EQ(e->mark1096, c.mark1096);
        EXPECT_EQ(e->switchColumn, e->formTable);
        EXPECT_TRUE(QFile::exists(QDir(vexa::test::programFolder()).filePath(e->templateFile)));
        // A typed entry in other letters is the same entry.
        const std::optional<ImportEntry> typed = importEntry(text.toLower());
        ASSERT_TRUE(typed);
        EXPECT_EQ(typed->text, text);
    }
    EXPECT_EQ(importEntryTexts(), listed);
    for (const QString& other : { u""_s, u"1099"_s, u"1099MSA"_s, u"W3"_s, u"1096"_s, u"Payees"_s })
        EXPECT_FALSE(importEntry(other)) << other.toStdString();
}

TEST(ImportEntries, FormsWithoutAnAppendAreRefusedByName)
{
    // Every form has its import now.
    for (const QString& text : importEntryTexts()) {
        const std::optional<ImportEntry> e = importEntry(text);
        if (e->isRecipientList())
            continue;
        EXPECT_TRUE(formImportAvailable(*e)) << text.toStdString();
    }
    // A form type whose descriptor maps no staged column to its form would be refused by name.
    vexa::forms::FormDescriptor bare = *vexa::forms::findForm(u"W2C"_s);
    bare.appendFormColumns.clear();
    ImportEntry w2c = *importEntry(u"W2C"_s);
    w2c.form = &bare;
    EXPECT_FALSE(formImportAvailable(w2c));
    EXPECT_EQ(formImportUnavailable(w2c), u"W-2C forms cannot be imported from a workbook yet."_s);
    ImportContext c;
    c.companyId = 1;
    c.rowCount = 3;
    const ImportResult refused = ImportTaxWorkbook(w2c, c);
    EXPECT_EQ(refused.status, ImportResult::Status::Failed);
    EXPECT_EQ(refused.message, u"W-2C forms cannot be imported from a workbook yet."_s);
}

// ---- the form import -----------------------------------------------------------------------------------

class FormImport : public vexa::test::PayerImportTest {
protected:
    ImportContext context(ImportMode mode, int rows = 3)
    {
        ImportContext c;
        c.companyId = 1;
        c.payer = { u"04-5550117"_s, u"Demo Cabinet Works Inc"_s, {}, u"100 Demo Way"_s, {},
            u"Springfield, IL 62701"_s, u"2175550100"_s };
        c.rowCount = rows;
        c.path = workbook;
        c.mode = mode;
        return c;
    }
    // Reads and stages, then appends, as the window does.
    ImportResult run(ImportContext& c, const QString& entry = u"1099MISC"_s)
    {
        const ImportEntry e = *importEntry(entry);
        const ImportResult staged = ImportTaxWorkbook(e, c);
        return staged.done() ? AppendImportedTaxFile(e, c) : staged;
    }

    QStringList rows(const QString& sql, const QVariantList& params = {})
    {
        return vexa::test::rowsOf(handle(), sql, params);
    }
    // What an import may touch, every payer's rows.
    std::vector<vexa::test::TableSnapshot> touched()
    {
        std::vector<vexa::test::TableSnapshot> all;
        for (const QString& t : { u"PERSON"_s, u"1099MISC"_s, u"1096"_s, u"ControlID"_s, u"y131099MISC"_s })
            all.push_back(snapshot(t));
        return all;
    }
    // Other payers' rows, which no import of payer 1 may touch.
    std::vector<vexa::test::TableSnapshot> otherPayers()
    {
        std::vector<vexa::test::TableSnapshot> all;
        all.push_back(snapshot(u"PERSON"_s, u"COMPANYID <> 1"_s));
        for (const QString& t : { u"1099MISC"_s, u"1096"_s, u"1099INT"_s, u"W2"_s })
            all.push_back(snapshot(t, u"COMPFEDID <> 1"_s));
        all.push_back(snapshot(u"ControlID"_s, u"CompanyID <> 1"_s));
        return all;
    }
    static void expectSame(const std::vector<vexa::test::TableSnapshot>& before,
        const std::vector<vexa::test::TableSnapshot>& after)
    {
        ASSERT_EQ(before.size(), after.size());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(before[i].rows(), after[i].rows()) << before[i].table.toStdString();
    }
};

TEST_F(FormImport, OverwriteReplacesThePayersFormsAndCreatesItsPaper1096)
{
    // Another payer's recipients keep their NULL country columns, and so do this payer's that the
    // workbook does not name; those it names are tidied.
    exec(u"UPDATE PERSON SET COUNTRYCODE = NULL, COUNTRYNAME = NULL WHERE COMPANYID = 2"_s);
    exec(u"UPDATE PERSON SET COUNTRYCODE = 'GM', COUNTRYNAME = NULL WHERE COMPANYID = 1 AND PERSID = 1"_s);
    exec(u"UPDATE PERSON SET COUNTRYCODE = NULL WHERE COMPANYID = 1 AND PERSID = 2"_s);
    exec(
        u"UPDATE PERSON SET COUNTRYCODE = 'GM', COUNTRYNAME = 'GERMANY' WHERE COMPANYID = 1 AND PERSID = 4"_s);
    const auto others = otherPayers();
    const QString countries
        = u"SELECT PERSID, COUNTRYCODE IS NULL, COUNTRYCODE, COUNTRYNAME IS NULL, COUNTRYNAME "
          "FROM PERSON WHERE COMPANYID = 1 AND PERSID IN (1, 2, 4) ORDER BY PERSID"_s;
    const QStringList untouched = rows(countries);
    ASSERT_EQ(untouched.size(), 3);

    ImportContext c = context(ImportMode::Overwrite);
    ASSERT_TRUE(run(c).done());
    EXPECT_EQ(c.counts.original, 3);
    EXPECT_EQ(c.counts.errors, 1);
    EXPECT_EQ(c.counts.total, 2);
    EXPECT_EQ(c.counts.appended, 2);

    // The two forms the payer had are gone; the new recipient is number 5.
    EXPECT_EQ(
        rows(u"SELECT PERSID, ID_CLIENT, NONEE_COM, RENTS, FEDTX_WH FROM [1099MISC] WHERE COMPFEDID = 1 "
             "ORDER BY PERSID"_s),
        QStringList({ u"3|1|2250.00||100.00"_s, u"5|1|1500.00||"_s }));
    EXPECT_EQ(rows(u"SELECT PERSID, [1099MISC] FROM PERSON WHERE COMPANYID = 1 ORDER BY PERSID"_s),
        QStringList({ u"1|0"_s, u"2|0"_s, u"3|-1"_s, u"4|0"_s, u"5|-1"_s }));
    EXPECT_EQ(
        rows(u"SELECT FILING, TOTCOUNT, FEDTAX, TOTALAMT, P_NAME, CHKFINAL FROM [1096] WHERE COMPFEDID = 1 "
             "AND [1099MISC] = 'X'"_s),
        QStringList({ u"P|2|100.00|3750.00|Demo Cabinet Works Inc|"_s }));
    EXPECT_EQ(
        rows(u"SELECT PersID, AccountNumber FROM ControlID WHERE CompanyID = 1 AND TaxForm = '1099MISC'"_s),
        QStringList());
    EXPECT_EQ(
        rows(u"SELECT SSN, NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = '1099MISC'"_s).size(),
        1);
    // The imported recipients' country columns hold no NULL, and a known code its name as the list
    // spells it; the recipients the workbook does not name keep theirs as they were.
    EXPECT_EQ(rows(u"SELECT PERSID, COUNTRYCODE, COUNTRYNAME FROM PERSON WHERE COMPANYID = 1 AND PERSID IN "
                   "(3, 5) ORDER BY PERSID"_s),
        QStringList({ u"3||"_s, u"5|CA|Canada"_s }));
    EXPECT_EQ(count(u"PERSON"_s,
                  u"COMPANYID = 1 AND PERSID IN (3, 5) AND (COUNTRYCODE IS NULL OR COUNTRYNAME IS NULL)"_s),
        0);
    EXPECT_EQ(rows(countries), untouched);
    EXPECT_EQ(count(u"PERSON"_s, u"COMPANYID = 2 AND COUNTRYCODE IS NULL AND COUNTRYNAME IS NULL"_s), 2);
    EXPECT_EQ(count(u"y131099MISC"_s), 0);
    exec(u"UPDATE PERSON SET COUNTRYCODE = NULL, COUNTRYNAME = NULL WHERE COMPANYID = 2"_s);
    expectSame(others, otherPayers());
}

// The append takes the rows the clean-up left in memory, whatever was written between the two calls:
// the staging table is not written on the workbook's road, and is empty after it.
TEST_F(FormImport, TheAppendStoresTheRowsTheCleanUpKept)
{
    const ImportEntry e = *importEntry(u"1099MISC"_s);
    for (const bool written : { false, true }) {
        SCOPED_TRACE(written ? "a write between" : "nothing written between");
        exec(u"DELETE FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID >= 5"_s);
        ImportContext c = context(ImportMode::Add);
        ASSERT_TRUE(ImportTaxWorkbook(e, c).done());
        EXPECT_EQ(count(u"y131099MISC"_s), 0);
        if (written)
            exec(u"UPDATE COMPANY SET NAME2 = NAME2 WHERE COMPANYID = 1"_s);
        ASSERT_TRUE(AppendImportedTaxFile(e, c).done());
        EXPECT_EQ(rows(u"SELECT NONEE_COM FROM [1099MISC] WHERE COMPFEDID = 1 AND R_SSN = '807-12-0707'"_s),
            QStringList({ u"1500.00"_s }));
        EXPECT_EQ(count(u"y131099MISC"_s), 0);
    }
}

// A TIN staged on several rows is one new recipient, his record his first row's: every form of his
// carries it whole, with its own account number and amounts, beside another new recipient's and a held
// one's, however the rows are let go as they are stored.
TEST_F(FormImport, EveryFormOfARepeatedNewTinCarriesItsFirstRowsRecord)
{
    const QList<vexa::test::SheetRow> sheet {
        { { u"FIRSTNAME"_s, u"Mara"_s }, { u"LASTNAME"_s, u"Quill"_s }, { u"TIN"_s, u"806-11-0606"_s },
            { u"ADDR_LN1"_s, u"1 First Lane"_s }, { u"CITY"_s, u"Peoria"_s }, { u"STATE"_s, u"il"_s },
            { u"ZIP"_s, u"61602"_s }, { u"ACCOUNT_NO"_s, u"Q-1"_s }, { u"BOX7"_s, 100.0 } },
        { { u"FIRSTNAME"_s, u"Tobias"_s }, { u"LASTNAME"_s, u"Wendleton"_s }, { u"TIN"_s, u"803-45-0303"_s },
            { u"ADDR_LN1"_s, u"77 New Demo Street"_s }, { u"CITY"_s, u"Rochester"_s },
            { u"STATE"_s, u"IL"_s }, { u"ZIP"_s, u"62563"_s }, { u"BOX7"_s, 200.0 } },
        { { u"FIRSTNAME"_s, u"Mara"_s }, { u"LASTNAME"_s, u"Quill"_s }, { u"TIN"_s, u"806-11-0606"_s },
            { u"ACCOUNT_NO"_s, u"Q-2"_s }, { u"BOX7"_s, 300.0 } },
        { { u"FIRSTNAME"_s, u"Ona"_s }, { u"LASTNAME"_s, u"Reyes"_s }, { u"TIN"_s, u"805-22-0505"_s },
            { u"ADDR_LN1"_s, u"5 Fifth Court"_s }, { u"CITY"_s, u"Joliet"_s }, { u"STATE"_s, u"il"_s },
            { u"ZIP"_s, u"60431"_s }, { u"BOX7"_s, 400.0 } },
        { { u"LASTNAME"_s, u"Quill"_s }, { u"TIN"_s, u"806-11-0606"_s }, { u"BOX7"_s, 500.0 } },
    };
    vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(u"1099MISC"_s), sheet);
    ImportContext c = context(ImportMode::Add, int(sheet.size()));
    ASSERT_TRUE(run(c).done());
    EXPECT_EQ(c.counts.appended, 5);
    EXPECT_FALSE(c.staged);

    EXPECT_EQ(rows(u"SELECT SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP FROM PERSON WHERE COMPANYID = 1 "
                   "AND SSN IN ('806-11-0606', '805-22-0505') ORDER BY PERSID"_s),
        (QStringList { u"806-11-0606|Mara|Quill|1 First Lane|Peoria|IL|61602"_s,
            u"805-22-0505|Ona|Reyes|5 Fifth Court|Joliet|IL|60431"_s }));
    EXPECT_EQ(
        rows(u"SELECT R_SSN, ID_CLIENT, R_FNAME, R_LNAME, R_ADDR, R_CSZ, ACCT_NO, NONEE_COM FROM [1099MISC] "
             "WHERE COMPFEDID = 1 AND R_SSN IN ('806-11-0606', '805-22-0505', '803-45-0303') AND "
             "NONEE_COM IN ('100.00', '200.00', '300.00', '400.00', '500.00') ORDER BY R_SSN, "
             "CAST(ID_CLIENT AS INTEGER)"_s),
        (QStringList { u"803-45-0303|2|Tobias|Wendleton|77 New Demo Street|Rochester, IL 62563||200.00"_s,
            u"805-22-0505|1|Ona|Reyes|5 Fifth Court|Joliet, IL 60431||400.00"_s,
            u"806-11-0606|1|Mara|Quill|1 First Lane|Peoria, IL 61602|Q-1|100.00"_s,
            u"806-11-0606|2|Mara|Quill|1 First Lane|Peoria, IL 61602|Q-2|300.00"_s,
            u"806-11-0606|3|Mara|Quill|1 First Lane|Peoria, IL 61602||500.00"_s }));
}

TEST_F(FormImport, AddKeepsTheFormsAndBringsBothFilingMethodsRowsUpToDate)
{
    // The payer filed one form electronically; both its 1096 rows carry the final-return mark.
    exec(u"UPDATE [1099MISC] SET EFILE = 'Y' WHERE COMPFEDID = 1 AND PERSID = 4"_s);
    for (const char16_t* filing : { u"E", u"P" })
        exec(u"INSERT INTO [1096] (COMPFEDID, FILING, [1099MISC], CHKFINAL, TOTCOUNT, TOTALAMT) "
             "VALUES (1, ?, 'X', 'X', 9, '1.00')"_s,
            { QString::fromUtf16(filing) });
    exec(u"INSERT INTO [1096] (COMPFEDID, FILING, [1099INT], TOTCOUNT) VALUES (1, 'P', 'X', 7)"_s);
    const QStringList rowids = rows(u"SELECT rowid FROM [1096] WHERE COMPFEDID = 1 ORDER BY rowid"_s);
    const auto others = otherPayers();

    ImportContext c = context(ImportMode::Add);
    ASSERT_TRUE(run(c).done());
    EXPECT_EQ(rows(u"SELECT PERSID, ID_CLIENT, NONEE_COM, RENTS FROM [1099MISC] WHERE COMPFEDID = 1 "
                   "ORDER BY PERSID, ID_CLIENT"_s),
        QStringList({ u"3|1|8640.00|"_s, u"3|2|2250.00|"_s, u"4|1||14400.00"_s, u"5|1|1500.00|"_s }));
    EXPECT_EQ(rows(u"SELECT FILING, TOTCOUNT, FEDTAX, TOTALAMT, CHKFINAL FROM [1096] WHERE COMPFEDID = 1 "
                   "AND [1099MISC] = 'X' ORDER BY FILING"_s),
        QStringList({ u"E|1|0.00|14400.00|X"_s, u"P|3|100.00|12390.00|X"_s }));
    // The rows were brought up to date in place, the other type's row untouched.
    EXPECT_EQ(rows(u"SELECT rowid FROM [1096] WHERE COMPFEDID = 1 ORDER BY rowid"_s), rowids);
    EXPECT_EQ(rows(u"SELECT TOTCOUNT FROM [1096] WHERE COMPFEDID = 1 AND [1099INT] = 'X'"_s),
        QStringList { u"7"_s });
    expectSame(others, otherPayers());
}

// Every form type that has its append imports through the same road, the 1096 row following.
TEST_F(FormImport, EveryFormWithAnAppendImportsWithItsTransmittal)
{
    int tested = 0;
    for (const QString& text : importEntryTexts()) {
        const ImportEntry e = *importEntry(text);
        // The W-2 family has no 1096 line.
        if (e.isRecipientList() || !formImportAvailable(e) || e.mark1096.isEmpty())
            continue;
        SCOPED_TRACE(text.toStdString());
        ++tested;
        // Whatever the form's staged checks and its save ask for, the row gives: a row the save would
        // refuse is not imported.
        const vexa::test::SheetRow row
            = vexa::test::importableRow(*e.form, u"807-12-0707"_s, u"Quill"_s, false);
        vexa::test::writeImportWorkbook(workbook, *e.form, { row });
        // A form kept one per recipient gets no second one from an Add.
        const int forms = e.form->onePerRecipient ? 1 : 2;
        for (const ImportMode mode : { ImportMode::Overwrite, ImportMode::Add }) {
            ImportContext c = context(mode, 1);
            c.companyId = 2;
            ASSERT_TRUE(run(c, text).done());
            EXPECT_EQ(c.counts.appended, mode == ImportMode::Add && forms == 1 ? 0 : 1);
        }
        EXPECT_EQ(count(e.formTable, u"COMPFEDID = 2"_s), forms);
        EXPECT_EQ(
            rows(u"SELECT FILING, TOTCOUNT FROM [1096] WHERE COMPFEDID = 2 AND [%1] = 'X'"_s.arg(e.mark1096)),
            QStringList { u"P|%1"_s.arg(forms) });
    }
    EXPECT_GE(tested, 2);
}

// A row stored without an address (none in the row, none held for its recipient) is imported with a
// note, in every form type and in Add and Overwrite alike: its form cannot be e-filed until one is
// given. A row with an address, and one whose recipient holds one, gets none.
TEST_F(FormImport, ARowWithoutAnAddressIsNotedAndImported)
{
    const QString note = vexa::forms::noAddressNote();
    int tested = 0;
    for (const QString& text : importEntryTexts()) {
        const ImportEntry e = *importEntry(text);
        if (e.isRecipientList() || !formImportAvailable(e))
            continue;
        SCOPED_TRACE(text.toStdString());
        ++tested;
        const vexa::forms::FormDescriptor& form = *e.form;
        const auto row = [&](const QString& ssn, const QString& last, bool address) {
            return vexa::test::importableRow(form, ssn, last, address);
        };
        const QString fileType
            = form.appendRules.errorFileType.isEmpty() ? form.key : form.appendRules.errorFileType;
        const auto notesOf = [&](const QString& ssn) {
            return rows(u"SELECT NOTES FROM TempPayeeErr WHERE CompanyID = 2 AND FILETYPE = ? AND SSN = ?"_s,
                { fileType, ssn });
        };
        // The Add brings both recipients; the Overwrite finds the first holding his address.
        for (const ImportMode mode : { ImportMode::Add, ImportMode::Overwrite }) {
            vexa::test::writeImportWorkbook(workbook, form,
                { row(u"807-12-0801"_s, u"Kept"_s, mode == ImportMode::Add),
                    row(u"807-12-0802"_s, u"Bare"_s, false) });
            ImportContext c = context(mode, 2);
            c.companyId = 2;
            if (!form.appendRules.yearColumn.isEmpty())
                c.correctionYear = u"2012"_s;
            const ImportResult result = run(c, text);
            ASSERT_TRUE(result.done()) << result.message.toStdString();
            EXPECT_EQ(c.counts.errors, 0);
            EXPECT_EQ(c.counts.appended, 2) << (mode == ImportMode::Add ? "Add" : "Overwrite");
            EXPECT_FALSE(notesOf(u"807-12-0801"_s).contains(note));
            EXPECT_TRUE(notesOf(u"807-12-0802"_s).contains(note))
                << notesOf(u"807-12-0802"_s).join(u"; "_s).toStdString();
        }
    }
    EXPECT_GE(tested, 20);
}

// A workbook that cannot be used changes nothing, in Overwrite too, and says why.
TEST_F(FormImport, AnUnusableWorkbookChangesNothingAndSaysWhy)
{
    const QString wrongSheet = filePath(u"wrong.xlsx"_s);
    vexa::test::writeImportWorkbook(
        wrongSheet, *vexa::forms::findForm(u"1099MISC"_s), vexa::test::miscRows(), u"Sheet1"_s);
    const QString damaged = filePath(u"damaged.xlsx"_s);
    {
        QFile original(workbook);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        ASSERT_NO_FATAL_FAILURE(writeFile(damaged, original.read(original.size() / 2)));
    }
    const QString text = filePath(u"notes.xlsx"_s);
    ASSERT_NO_FATAL_FAILURE(writeFile(text, "TIN,Name\n807-12-0707,Kieran\n"));
    // What a workbook's name may lead to that is no file: judged before it is opened.
    const QString device = filePath(u"zero.xlsx"_s);
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, device));
    const QString pipe = filePath(u"pipe.xlsx"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        QString path, why;
    } cases[] = {
        { device, u"cannot be opened: it leads to /dev/zero, a device, not a file."_s },
        { pipe, u"cannot be opened: it is a pipe, not a file."_s },
        { wrongSheet, u"The workbook has no sheet named \"y131099MISC\"."_s },
        { damaged, u"damaged.xlsx"_s },
        { text, u"The file \"notes.xlsx\" is not a spreadsheet workbook (.xlsx or .xls)."_s },
        { filePath(u"gone.xlsx"_s), u"cannot be opened"_s },
    };
    const auto before = touched();
    for (const auto& c : cases) {
        ImportContext context = this->context(ImportMode::Overwrite);
        context.path = c.path;
        const ImportResult result = run(context);
        EXPECT_EQ(result.status, ImportResult::Status::Failed) << c.path.toStdString();
        EXPECT_TRUE(result.message.contains(c.why)) << result.message.toStdString();
        expectSame(before, touched());
    }
    // No record to read, or none that passes the checks: Overwrite keeps the payer's forms.
    ImportContext none = context(ImportMode::Overwrite, 0);
    EXPECT_EQ(run(none).status, ImportResult::Status::Failed);
    vexa::test::writeImportWorkbook(
        workbook, *vexa::forms::findForm(u"1099MISC"_s), { vexa::test::miscRows()[2] });
    ImportContext refused = context(ImportMode::Overwrite, 1);
    ASSERT_TRUE(run(refused).done());
    EXPECT_EQ(refused.counts.errors, 1);
    EXPECT_EQ(refused.counts.appended, 0);
    expectSame({ before[0], before[1], before[2], before[3] },
        { snapshot(u"PERSON"_s), snapshot(u"1099MISC"_s), snapshot(u"1096"_s), snapshot(u"ControlID"_s) });
}

// The database cannot take the import: the message says why (the file is read-only, another program
// holds it, its disk is full, the disk or the network failed) instead of blaming the workbook or the staged
// rows, and nothing changes.
TEST_F(FormImport, ADatabaseThatCannotTakeTheImportIsNamedAsTheReason)
{
    const auto before = touched();
    // Another program holds the database locked.
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(demo).constData(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        ImportContext c = context(ImportMode::Overwrite);
        const ImportResult result = run(c);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_EQ(result.status, ImportResult::Status::Failed);
        EXPECT_TRUE(result.message.startsWith(u"Another program holds the database %1 locked"_s.arg(demo)))
            << qPrintable(result.message);
        expectSame(before, touched());
    }

    // The system refuses the writes (a disk or a network that failed, the file made unchangeable
    // while the program had it open): the import runs to its commit, which fails.
    {
        vexa::test::FailingDisk disk(demo);
        ASSERT_TRUE(disk.registered);
        open(demo);
        disk.failWrites();
        ImportContext c = context(ImportMode::Overwrite);
        const ImportResult result = run(c);
        EXPECT_GT(disk.failedWrites(), 0);
        disk.heal();
        EXPECT_EQ(result.status, ImportResult::Status::Failed);
        EXPECT_EQ(result.message,
            u"The database %1 could not be written: the disk or the network failed. Nothing was imported."_s
                .arg(demo));
        expectSame(before, touched());
        open(demo);
    }

    // A read-only file: a copy on a file system mounted read-only, where the test may mount one; else
    // a connection that may not write, which SQLite refuses alike.
    {
        const QString folder = filePath(u"readonly"_s);
        SmallDisk disk(folder, 64 << 20);
        const QString copy = QDir(folder).filePath(u"Demow2013.mdb"_s);
        ASSERT_TRUE(QFile::copy(demo, copy));
        if (disk.mounted) {
            ASSERT_TRUE(disk.makeReadOnly());
        }
        open(copy);
        if (!disk.mounted)
            exec(u"PRAGMA query_only = ON"_s);
        ImportContext c = context(ImportMode::Overwrite);
        const ImportResult result = run(c);
        EXPECT_EQ(result.status, ImportResult::Status::Failed);
        EXPECT_TRUE(result.message.startsWith(u"The database %1 is read-only"_s.arg(copy)))
            << qPrintable(result.message);
        expectSame(before, touched());
        dbObject.CloseDB();
    }

    // A full disk.
    {
        const QString folder = filePath(u"full"_s);
        SmallDisk disk(folder, QFileInfo(demo).size() + (256 << 10));
        if (!disk.mounted)
            GTEST_SKIP() << "no small disk to fill: " << disk.why;
        const QString copy = QDir(folder).filePath(u"Demow2013.mdb"_s);
        ASSERT_TRUE(QFile::copy(demo, copy));
        open(copy);
        ASSERT_NO_FATAL_FAILURE(disk.fill());
        ImportContext c = context(ImportMode::Overwrite);
        const ImportResult result = run(c);
        EXPECT_EQ(result.status, ImportResult::Status::Failed);
        EXPECT_TRUE(result.message.startsWith(u"The disk that holds the database %1 is full"_s.arg(copy)))
            << qPrintable(result.message);
        expectSame(before, touched());
        dbObject.CloseDB();
    }
}

// An amount cell that is no amount, or one no amount column holds, keeps its row out of the import
// with the reason in the payer's error list; the other rows import. A number is read as its value,
// not as its cell shows it, so a format that groups thousands costs no digits.
TEST_F(FormImport, AmountsThatAreNoAmountsBecomeErrorRows)
{
    const struct {
        QVariant cell;
        const char* column;
        const char16_t* note; // empty: imported, as `stored`
        const char16_t* stored;
    } cases[] = {
        { u"12x.50"_s, "BOX1", u"Not an amount: Box 1 Rents", nullptr },
        { u"NaN"_s, "BOX2", u"Not an amount: Box 2 Royalties", nullptr },
        { u"Infinity"_s, "BOX3", u"Not an amount: Box 3 Other Income", nullptr },
        { u"-Infinity"_s, "BOX3", u"Not an amount: Box 3 Other Income", nullptr },
        { u"0x10"_s, "BOX5", u"Not an amount: Box 5 Fishing Boat Proceeds", nullptr },
        { u"&H10"_s, "BOX5", u"Not an amount: Box 5 Fishing Boat Proceeds", nullptr },
        // a comma stands only between groups of three digits; Val's reading would make 123 of these
        { u"1,2,3"_s, "BOX5", u"Not an amount: Box 5 Fishing Boat Proceeds", nullptr },
        { u"12,34.00"_s, "BOX5", u"Not an amount: Box 5 Fishing Boat Proceeds", nullptr },
        { u"$1,234.56"_s, "BOX7", u"", u"1234.56" },
        { u"1e308"_s, "BOX6", u"Amount too long: Box 6 Medical and Health Care Payments", nullptr },
        { 1e308, "BOX6", u"Amount too long: Box 6 Medical and Health Care Payments", nullptr },
        { 12345678901234.56, "BOX7", u"Amount too long: Box 7 Nonemployee Compensation", nullptr },
        { 1234567890.12, "BOX7", u"", u"1234567890.12" },
        { 2500.125, "BOX7", u"", u"2500.13" },
    };
    QList<vexa::test::SheetRow> sheet;
    int n = 0;
    for (const auto& c : cases)
        sheet.append({ { u"FIRSTNAME"_s, u"Row"_s }, { u"LASTNAME"_s, QString::number(n) },
            { u"TIN"_s, u"807-12-07%1"_s.arg(10 + n++) }, { QString::fromLatin1(c.column), c.cell } });
    vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(u"1099MISC"_s), sheet);

    ImportContext c = context(ImportMode::Add, int(sheet.size()));
    ASSERT_TRUE(run(c).done());
    EXPECT_EQ(c.counts.original, int(std::size(cases)));
    n = 0;
    int imported = 0;
    for (const auto& k : cases) {
        const QString tin = u"807-12-07%1"_s.arg(10 + n++);
        const QStringList listed = rows(
            u"SELECT NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = '1099MISC' AND SSN = ?"_s,
            { tin });
        const QString note = QString::fromUtf16(k.note);
        // (a row imported gives no address, and is told so)
        EXPECT_EQ(listed, QStringList { note.isEmpty() ? vexa::forms::noAddressNote() : note })
            << tin.toStdString();
        const QStringList stored = rows(u"SELECT RENTS, ROYALTY, OTHER_INC, FISH_BOAT, MED_PMTS, NONEE_COM "
                                        u"FROM [1099MISC] WHERE COMPFEDID = 1 AND R_SSN = ?"_s,
            { tin });
        if (note.isEmpty()) {
            ++imported;
            EXPECT_EQ(stored, QStringList { u"|||||"_s + QString::fromUtf16(k.stored) }) << tin.toStdString();
        } else {
            EXPECT_TRUE(stored.isEmpty()) << tin.toStdString();
        }
    }
    EXPECT_EQ(c.counts.appended, imported);
    EXPECT_EQ(c.counts.errors, int(std::size(cases)) - imported);
}

// A cell holding a NUL character (written "_x0000_" in the sheet's file) keeps its row out with the
// reason, instead of the text after it going missing on the way; the other rows import.
TEST_F(FormImport, ACellHoldingANulCharacterKeepsItsRowOut)
{
    QList<vexa::test::SheetRow> sheet = vexa::test::miscRows();
    sheet[0].append({ u"NAME2"_s, u"Kieran_x0000_ Trust"_s });
    vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(u"1099MISC"_s), sheet);
    ImportContext c = context(ImportMode::Add);
    ASSERT_TRUE(run(c).done());
    EXPECT_EQ(c.counts.appended, 1);
    QStringList listed
        = rows(u"SELECT SSN, NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = '1099MISC'"_s);
    listed.sort();
    EXPECT_EQ(listed,
        (QStringList { u"12-34|Incorrect TIN"_s, u"807-12-0707|Holds a NUL character: Name Line 2"_s }));
    EXPECT_EQ(count(u"PERSON"_s, u"COMPANYID = 1 AND SSN = '807-12-0707'"_s), 0);
}

// A formula the workbook keeps without its value (as a script library writes one) never reads as an
// empty cell: in a column the form reads it refuses its row with a note naming the column, whether the
// row has another amount or not, and whatever column holds it. A formula's kept value reads as a
// typed one would, a kept empty text stays empty, and a formula in a column the form does not read
// leaves its row alone.
TEST_F(FormImport, AFormulaWithoutItsValueRefusesItsRowWithANote)
{
    const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(u"1099MISC"_s);
    const auto& columns = form.appendGroup.columns;
    const auto ref = [&](std::string_view name, int row) {
        int column = int(std::find_if(columns.begin(), columns.end(),
                             [&](const auto& c) { return std::string_view(c.name) == name; })
                         - columns.begin())
            + 1;
        std::string letters;
        for (; column > 0; column = (column - 1) / 26)
            letters.insert(letters.begin(), char('A' + (column - 1) % 26));
        return letters + std::to_string(row);
    };
    const auto text = [&](std::string_view name, int row, const std::string& value) {
        return "<c r=\"" + ref(name, row) + "\" t=\"inlineStr\"><is><t>" + value + "</t></is></c>";
    };
    const char* const kUncalculated = "<f>B2*2</f>";
    const struct {
        const char* what;
        const char* column; // the formula's column ("(none)": one past the form's)
        std::string cell; // the cell's type attribute and children
        const char16_t* note; // empty: imported
        const char16_t* stored; // RENTS|NONEE_COM|R_LNAME where imported
    } cases[] = {
        { "beside another amount", "BOX7", kUncalculated,
            u"Formula without its value: Box 7 Nonemployee "
            u"Compensation (open and save the workbook in a "
            u"spreadsheet program)",
            nullptr },
        { "as the only amount", "BOX1", std::string(kUncalculated) + "<v></v>",
            u"Formula without its value: Box 1 Rents (open and save the workbook in a spreadsheet program)",
            nullptr },
        { "as the TIN", "TIN", std::string(" t=\"str\">") + kUncalculated,
            u"Formula without its value: Recipient TIN (open and save the workbook in a spreadsheet "
            u"program)",
            nullptr },
        { "a kept number", "BOX7", std::string(kUncalculated) + "<v>250.5</v>", u"", u"100.00|250.50|Row3" },
        { "a kept empty text", "BOX7", std::string(" t=\"str\">") + kUncalculated + "<v></v>", u"",
            u"100.00||Row4" },
        { "a kept text", "LASTNAME", " t=\"str\"><f>\"Quill\"</f><v>Quill</v>", u"", u"100.00||Quill" },
        { "in a column the form does not read", "(none)", kUncalculated, u"", u"100.00||Row6" },
    };
    std::string sheet;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& k = cases[i];
        const int row = int(i) + 2;
        std::string cells;
        for (const auto& [name, value] : { std::pair { "FIRSTNAME", std::string("Formula") },
                 { "LASTNAME", "Row" + std::to_string(i) }, { "TIN", "807-12-07" + std::to_string(10 + i) },
                 { "ADDR_LN1", std::string("1 Elm St") }, { "CITY", std::string("Peoria") },
                 { "STATE", std::string("IL") }, { "ZIP", std::string("61602") } })
            if (std::string_view(k.column) != name)
                cells += text(name, row, value);
        if (std::string_view(k.column) != "BOX1")
            cells += "<c r=\"" + ref("BOX1", row) + "\"><v>100</v></c>";
        std::string body = k.cell;
        if (body.front() != ' ')
            body = ">" + body;
        cells += "<c r=\"" + ref(k.column, row) + "\"" + body + "</c>";
        sheet += "<row r=\"" + std::to_string(row) + "\">" + cells + "</row>";
    }
    ASSERT_TRUE(vexa::test::writeZip(
        workbook, vexa::test::minimalPackage({ { form.stagingSheet.toStdString(), sheet } })));

    // The grid road holds texts only: it refuses the workbook, naming the first such cell.
    {
        ImportContext c = context(ImportMode::Add, int(std::size(cases)));
        vexa::forms::StagedGrid grid;
        const ImportResult read = vexa::forms::FormAppend(form).read(c, grid);
        EXPECT_EQ(read.status, ImportResult::Status::Failed);
        EXPECT_EQ(read.message,
            u"Row 2 of the sheet \"y131099MISC\" holds a formula without its value in the column \"Box 7 "
            "Nonemployee Compensation\": open and save the workbook in a spreadsheet program, then import it "
            "again."_s);
    }

    ImportContext c = context(ImportMode::Add, int(std::size(cases)));
    ASSERT_TRUE(run(c).done());
    EXPECT_EQ(c.counts.original, int(std::size(cases)));
    int imported = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& k = cases[i];
        SCOPED_TRACE(k.what);
        const QString tin = u"807-12-07%1"_s.arg(10 + i);
        const QString note = QString::fromUtf16(k.note);
        // (by the row's last name: the row whose TIN is the formula is listed without one)
        const QStringList listed = rows(u"SELECT SSN, NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND "
                                        "FILETYPE = '1099MISC' AND LastName = ?"_s,
            { u"Row%1"_s.arg(i) });
        const QString listedTin = std::string_view(k.column) == "TIN" ? QString() : tin;
        EXPECT_EQ(listed, note.isEmpty() ? QStringList() : QStringList { listedTin + u'|' + note });
        const QStringList stored = rows(
            u"SELECT RENTS, NONEE_COM, R_LNAME FROM [1099MISC] WHERE COMPFEDID = 1 AND R_SSN = ?"_s, { tin });
        if (note.isEmpty()) {
            ++imported;
            EXPECT_EQ(stored, QStringList { QString::fromUtf16(k.stored) });
        } else {
            EXPECT_TRUE(stored.isEmpty());
        }
    }
    EXPECT_EQ(c.counts.appended, imported);
    EXPECT_EQ(c.counts.errors, int(std::size(cases)) - imported);
}

// Cancelled anywhere, even after Overwrite's removal and the append ran, the import leaves nothing.
TEST_F(FormImport, ACancelledImportLeavesNothing)
{
    const auto before = touched();
    for (const QString& at : { u"Reading"_s, u"Clean up"_s, u" Save tax records"_s,
             u" Number of Records: 2"_s, u" Calculate 1096"_s }) {
        ImportContext c = context(ImportMode::Overwrite);
        c.progress = [&](const QString& status) { return !status.startsWith(at); };
        EXPECT_EQ(run(c).status, ImportResult::Status::Cancelled) << at.toStdString();
        EXPECT_EQ(c.counts.appended, 0);
        expectSame(before, touched());
    }
}

// ---- Reset DB
// ----------------------------------------------------------------------------------------------

class Reset : public FormImport {
protected:
    void SetUp() override
    {
        FormImport::SetUp();
        exec(u"INSERT INTO [1096] (COMPFEDID, FILING, [1099MISC]) VALUES (1, 'P', 'X'), (1, 'E', 'X'), "
             "(2, 'P', 'X')"_s);
        exec(u"INSERT INTO [1096] (COMPFEDID, FILING, [1099INT]) VALUES (1, 'P', 'X')"_s);
        exec(u"INSERT INTO W3 (COMPFEDID, FILING) VALUES (1, 'P'), (2, 'P')"_s);
        // The demonstration payer has W-2 forms and a state number; the other payer gets some.
        exec(u"INSERT INTO StateID (Comp_ID, State, StateID) VALUES ('36-5550380', 'IL', '2')"_s);
        exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT) VALUES (2, 1, '1')"_s);
        exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT) VALUES (2, 2, '1')"_s);
    }
    QStringList left()
    {
        return { QString::number(count(u"PERSON"_s, u"COMPANYID = 1"_s)),
            QString::number(count(u"1099MISC"_s, u"COMPFEDID = 1"_s)),
            QString::number(count(u"W2"_s, u"COMPFEDID = 1"_s)),
            QString::number(count(u"W3"_s, u"COMPFEDID = 1"_s)),
            QString::number(count(u"1096"_s, u"COMPFEDID = 1 AND [1099MISC] = 'X'"_s)),
            QString::number(count(u"1096"_s, u"COMPFEDID = 1 AND [1099INT] = 'X'"_s)),
            QString::number(count(u"StateID"_s, u"Comp_ID = '04-5550117'"_s)),
            QString::number(count(u"ControlID"_s, u"CompanyID = 1"_s)),
            QString::number(count(u"PERSON"_s, u"COMPANYID = 1 AND ([1099MISC] <> 0 OR W2 <> 0)"_s)) };
    }
};

TEST_F(Reset, DeletesWhatTheEntrysImportsBroughtForThisPayerOnly)
{
    // Recipients, forms, W-3, 1096 MISC, 1096 INT, state numbers, account numbers, switches set.
    EXPECT_EQ(left().join(u' '), u"4 2 2 1 2 1 1 4 4"_s);
    const struct {
        const char16_t* entry;
        const char16_t* left;
    } cases[] = {
        { u"1099MISC", u"4 0 2 1 0 1 1 2 2" },
        { u"W2", u"4 0 0 0 0 1 0 0 0" },
        { u"Payees List", u"0 0 0 0 0 0 0 0 0" },
    };
    const auto others = otherPayers();
    const std::vector<vexa::test::TableSnapshot> otherTransmittals { snapshot(u"W3"_s, u"COMPFEDID <> 1"_s),
        snapshot(u"StateID"_s, u"Comp_ID <> '04-5550117'"_s) };
    for (const auto& c : cases) {
        ASSERT_TRUE(ResetImportedFile(*importEntry(QString::fromUtf16(c.entry)), 1));
        EXPECT_EQ(left().join(u' '), QString::fromUtf16(c.left)) << QString::fromUtf16(c.entry).toStdString();
    }
    expectSame(others, otherPayers());
    expectSame(otherTransmittals,
        { snapshot(u"W3"_s, u"COMPFEDID <> 1"_s), snapshot(u"StateID"_s, u"Comp_ID <> '04-5550117'"_s) });
}

TEST_F(Reset, PayerTaxFilesGoWithEveryTransmittalButRecipientsAndNumbersStay)
{
    ASSERT_TRUE(ResetPayerTaxFiles(1));
    EXPECT_EQ(left().join(u' '), u"4 0 0 0 0 0 1 4 4"_s);
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
        EXPECT_EQ(count(form.table, u"COMPFEDID = 1"_s), 0) << form.key.toStdString();
    EXPECT_EQ(count(u"1099MISC"_s, u"COMPFEDID = 2"_s), 1);
    EXPECT_EQ(count(u"W3"_s, u"COMPFEDID = 2"_s), 1);
}

// The W-2C's forms take the payer's W-3C rows along; its W-3, 1096 and state numbers stay.
TEST_F(Reset, TheCorrectionsTakeTheirTransmittalAlong)
{
    exec(u"INSERT INTO W3C (COMPFEDID) VALUES (1), (2)"_s);
    exec(u"INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 1, '1'), (2, 1, '1')"_s);
    const QStringList before = left();
    ASSERT_TRUE(ResetImportedFile(*importEntry(u"W2C"_s), 1));
    EXPECT_EQ(left(), before);
    EXPECT_EQ(count(u"W2C"_s, u"COMPFEDID = 1"_s), 0);
    EXPECT_EQ(count(u"W3C"_s, u"COMPFEDID = 1"_s), 0);
    EXPECT_EQ(count(u"W2C"_s, u"COMPFEDID = 2"_s) + count(u"W3C"_s, u"COMPFEDID = 2"_s), 2);
}

// ---- templates
// -----------------------------------------------------------------------------------------------

TEST(ImportTemplates, AreCopiedWholeOverAnExistingFileOrSayWhyNot)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(u"mine.xlsx"_s);
    ASSERT_NO_FATAL_FAILURE(writeFile(target, "an older file"));
    const ImportEntry sa = *importEntry(u"1099SA"_s);
    EXPECT_FALSE(saveTemplate(sa, vexa::test::programFolder(), target));
    const vexa::wb::Workbook book = vexa::wb::Workbook::load(target);
    EXPECT_EQ(book.sheetAt(0).name(), u"y131099SA"_s);

    const std::optional<QString> missing = saveTemplate(sa, dir.path(), dir.filePath(u"other.xlsx"_s));
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->contains(u"1099sa.xlsx"_s)) << missing->toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(u"other.xlsx"_s)));
}

} // namespace
