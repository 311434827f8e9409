// The import preparation window, driven as a user drives it on the demonstration database: an entry
// picked from the list or typed, the number of records typed, Import with its question and open
// dialog, Reset DB, Template and Close.
#include "import/ui/frmDataImportPrep.h"
#include "support/ImportWorkbook.h"

#include "common/SharedState.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookWriter.h"

#include "support/DatabaseTest.h"
#include "support/MdiShell.h"
#include "support/SmallDisk.h"
#include "support/TestPaths.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using namespace vexa::test::input;

namespace {

class ImportWindow : public vexa::test::PayerImportTest {
protected:
    void SetUp() override
    {
        PayerImportTest::SetUp();
        m_home = qgetenv("VEXA_HOME");
        qputenv("VEXA_HOME", vexa::test::programFolder().toUtf8());

        Forms::reset();
        sharedState().reset();
        // The payer window hands over Demo Cabinet Works.
        sharedState().ImportPayerShown = { .caption = u"Demo Cabinet Works Inc "_s,
            .companyID = u"1"_s,
            .tin = u"04-5550117"_s,
            .name1 = u"Demo Cabinet Works Inc"_s,
            .name2 = {},
            .address1 = u"100 Demo Way"_s,
            .address2 = {},
            .cityStateZip = u"Springfield, IL 62701"_s,
            .phone = u"2175550100"_s };
        Forms::registerFactory(u"frmDataImportPrep"_s, [] { return new frmDataImportPrep; });
        w = qobject_cast<frmDataImportPrep*>(Forms::load(u"frmDataImportPrep"_s));
        ASSERT_TRUE(w);
        shell.showWindow(w);
    }
    void TearDown() override
    {
        Forms::unloadAllExcept({});
        settle();
        Forms::reset();
        if (m_home.isEmpty())
            qunsetenv("VEXA_HOME");
        else
            qputenv("VEXA_HOME", m_home);
        DatabaseTest::TearDown();
    }

    void pickEntry(const QString& text) { pick(w->cboTaxForm, w->cboTaxForm->findText(text)); }
    // Picks the entry, types the count into the box the pick put the focus in.
    void prepare(const QString& entry, const QString& records = u"3"_s)
    {
        pickEntry(entry);
        ASSERT_EQ(QApplication::focusWidget(), w->txtExcelRecord);
        keys(records);
    }
    QStringList rows(const QString& sql) { return vexa::test::rowsOf(handle(), sql); }
    QStringList forms()
    {
        return rows(u"SELECT PERSID, ID_CLIENT FROM [1099MISC] WHERE COMPFEDID = 1 ORDER BY 1, 2"_s);
    }

    vexa::test::TestPrompts prompts;
    vexa::test::MdiShell shell;
    QPointer<frmDataImportPrep> w;
    QByteArray m_home;
};

const QString kOverwriteQuestion
    = u"You are about to import a list of tax data of 1099MISC for this company/payer?  "_s;

TEST_F(ImportWindow, OpensForThePayerWithItsEntriesAndTakesOnlyDigitsAsTheCount)
{
    EXPECT_EQ(w->windowTitle(), u"Import Payees' Data"_s);
    EXPECT_EQ(w->lblCompany->text(), u"Demo Cabinet Works Inc "_s);
    ASSERT_EQ(w->cboTaxForm->count(), 28);
    EXPECT_EQ(w->cboTaxForm->itemText(0), u"Payees List"_s);
    EXPECT_EQ(w->cboTaxForm->itemText(26), u"W2G"_s);
    EXPECT_EQ(w->cboTaxForm->itemText(27), u"W2C"_s);
    EXPECT_TRUE(w->cboTaxForm->currentText().isEmpty());
    EXPECT_TRUE(w->optSpreadsheet->isChecked());
    EXPECT_FALSE(w->optASCII->isVisible());
    EXPECT_FALSE(w->cmdDBReset->isEnabled());
    EXPECT_FALSE(w->cmdTemplate->isEnabled());
    EXPECT_FALSE(w->cmdImport->isEnabled());
    EXPECT_TRUE(w->cmdImportHelp->isEnabled());
    EXPECT_FALSE(w->cmdCancel->isEnabled());
    for (QWidget* control : w->findChildren<QWidget*>())
        EXPECT_TRUE(vexa::ui::TextFits(control)) << control->objectName().toStdString();

    pickEntry(u"1099SA"_s);
    EXPECT_TRUE(w->cmdDBReset->isEnabled());
    EXPECT_TRUE(w->cmdTemplate->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->txtExcelRecord);
    keys(u"1x"_s);
    EXPECT_EQ(w->txtExcelRecord->text(), u"1"_s);
    EXPECT_FALSE(w->cmdImport->isEnabled());
    keys(u"20"_s);
    EXPECT_EQ(w->txtExcelRecord->text(), u"120"_s);
    EXPECT_TRUE(w->cmdImport->isEnabled());
    // Five characters at most: the key past them is told.
    prompts.expectMsgBox(u"The text is too long: the box holds 5 characters."_s, vbOK);
    keys(u"999"_s);
    prompts.verify();
    EXPECT_EQ(w->txtExcelRecord->text(), u"12099"_s);
    // Select All, then a count typed over the old one.
    QTest::keyClick(w->txtExcelRecord, Qt::Key_A, Qt::ControlModifier);
    keys(u"75"_s);
    EXPECT_EQ(w->txtExcelRecord->text(), u"75"_s);
    QTest::keyClick(w->txtExcelRecord, Qt::Key_A, Qt::ControlModifier);
    keys(u"12099"_s);

    // Shown again for another payer, the window keeps its entry and count.
    sharedState().ImportPayerShown.caption = u"Demo Prairie Savings Bank "_s;
    sharedState().ImportPayerShown.companyID = u"2"_s;
    auto* payerWindow = new QWidget;
    shell.addChildWindow(payerWindow);
    shell.showWindow(payerWindow);
    QCoreApplication::sendPostedEvents();
    shell.showWindow(w);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(w->lblCompany->text(), u"Demo Prairie Savings Bank "_s);
    EXPECT_EQ(w->payer().companyID, u"2"_s);
    EXPECT_EQ(w->cboTaxForm->currentText(), u"1099SA"_s);
    EXPECT_EQ(w->txtExcelRecord->text(), u"12099"_s);

    prompts.expectShowHelp(u"Import.htm"_s);
    click(w->cmdImportHelp);
    // The import reads workbooks only: the window offers no instructions for other files.
    for (const QLabel* l : w->findChildren<QLabel*>())
        EXPECT_FALSE(l->text().contains(u"CSV"_s, Qt::CaseInsensitive)) << l->text().toStdString();
}

TEST_F(ImportWindow, OverwriteImportsTheWorkbookAndShowsTheCounts)
{
    prepare(u"1099MISC"_s);
    prompts.expectCustomMessageBox(kOverwriteQuestion, vbYes, u"Import Employees/Payees Data"_s);
    prompts.expectShowOpen(u"Open Tax File"_s, workbook);
    prompts.expectMsgBox(
        u"then select Company/Payer name and error list of 1099MISC"_s, vbOK, u"Errors Found"_s);
    click(w->cmdImport);
    EXPECT_EQ(forms(), QStringList({ u"3|1"_s, u"5|1"_s }));
    EXPECT_EQ(rows(u"SELECT FILING, TOTCOUNT, TOTALAMT FROM [1096] WHERE COMPFEDID = 1"_s),
        QStringList { u"P|2|3750.00"_s });
    // The counts stay once the error box is closed and the forms are stored.
    EXPECT_EQ(w->SSPanel->text(), u" Original: 3   //   Errors: 1   //   Imported: 2"_s);
    EXPECT_EQ(w->lblDirectory->text(), QDir::toNativeSeparators(workbook));
    EXPECT_EQ(count(u"y131099MISC"_s), 0);
    EXPECT_TRUE(w->cmdImport->isEnabled());
    EXPECT_FALSE(w->cmdCancel->isEnabled());
    EXPECT_TRUE(w->cmdClose->isEnabled());
    EXPECT_TRUE(w->cmdDBReset->isEnabled());
    EXPECT_TRUE(w->cboTaxForm->isEnabled());
    // The status line showed the counts before the append.
    const auto& shown = prompts.records();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().title, u"Errors Found"_s);
}

// A workbook without the form's sheet in Overwrite: a message, and the payer's forms stay.
TEST_F(ImportWindow, AWrongSheetInOverwriteLeavesTheFormsAndSaysSo)
{
    const QString wrong = filePath(u"wrong.xlsx"_s);
    vexa::test::writeImportWorkbook(
        wrong, *vexa::forms::findForm(u"1099MISC"_s), vexa::test::miscRows(), u"Data"_s);
    const QStringList before = forms();
    prepare(u"1099MISC"_s);
    prompts.expectCustomMessageBox(kOverwriteQuestion, vbYes);
    prompts.expectShowOpen(u"Open Tax File"_s, wrong);
    prompts.expectMsgBox(u"The workbook has no sheet named \"y131099MISC\"."_s, vbOK, u"Tax File"_s);
    click(w->cmdImport);
    EXPECT_EQ(forms(), before);
    EXPECT_EQ(w->SSPanel->text(), u" 1099MISC tax file is not imported."_s);
}

TEST_F(ImportWindow, RefusesAMissingEntryOrCountAndFormsWithoutAnImport)
{
    // A count without an entry.
    enter(w->txtExcelRecord);
    keys(u"3"_s);
    prompts.expectMsgBox(u"Please select type of tax form."_s, vbOK, u"Tax File"_s);
    click(w->cmdImport);
    // Typed text that is no entry.
    type(w->cboTaxForm, u"1099X"_s);
    prompts.expectMsgBox(u"Please select type of tax form."_s, vbOK, u"Tax File"_s);
    click(w->cmdImport);
    // The W-2C, typed, asks for the year it corrects: an untouched year box or a year after the tax
    // year is refused before anything else.
    EXPECT_FALSE(w->txtYear->isVisible());
    enter(w->cboTaxForm);
    erase();
    keys(u"W2C"_s);
    tab();
    EXPECT_TRUE(w->txtYear->isVisible());
    EXPECT_EQ(w->txtYear->placeholderText(), u"Year"_s);
    for (const QString& year : { u""_s, u"2014"_s }) {
        enter(w->txtYear);
        erase();
        keys(year);
        prompts.expectMsgBox(u"Invalid year. Please select other year."_s, vbOK, u"Tax File"_s);
        click(w->cmdImport);
        EXPECT_EQ(QApplication::focusWidget(), w->txtYear);
    }
    // A count of 0 asks for the count again.
    enter(w->txtExcelRecord);
    erase();
    keys(u"0"_s);
    pickEntry(u"1099MISC"_s);
    prompts.expectMsgBox(u"Please enter number of records."_s, vbOK, u"Number of Records"_s);
    click(w->cmdImport);
    EXPECT_EQ(QApplication::focusWidget(), w->txtExcelRecord);
}

TEST_F(ImportWindow, CancelInTheQuestionOrTheDialogChangesNothing)
{
    const auto before = snapshot(u"1099MISC"_s);
    prepare(u"1099MISC"_s);
    prompts.expectCustomMessageBox(kOverwriteQuestion, vbCancel);
    click(w->cmdImport);
    EXPECT_TRUE(w->txtExcelRecord->text().isEmpty());
    EXPECT_FALSE(w->cmdImport->isEnabled());

    enter(w->txtExcelRecord);
    keys(u"3"_s);
    prompts.expectCustomMessageBox(kOverwriteQuestion, vbYes);
    prompts.expectShowOpen(u"Open Tax File"_s, std::nullopt);
    click(w->cmdImport);
    EXPECT_EQ(w->SSPanel->text(), u" Tax file import is canceled."_s);
    EXPECT_TRUE(w->txtExcelRecord->text().isEmpty());
    EXPECT_FALSE(w->cmdImport->isEnabled());
    EXPECT_EQ(snapshot(u"1099MISC"_s).rows(), before.rows());
}

// Cancel, pressed while the workbook is read, stops the import before anything changed.
TEST_F(ImportWindow, CancelWhileReadingStopsTheImport)
{
    const auto before = snapshot(u"1099MISC"_s);
    prepare(u"1099MISC"_s);
    prompts.expectCustomMessageBox(kOverwriteQuestion, vbYes);
    prompts.expectShowOpen(u"Open Tax File"_s, workbook);
    // The user's click on Cancel waits in the queue until the import lets the window run.
    const QPoint middle = w->cmdCancel->rect().center();
    QCoreApplication::postEvent(w->cmdCancel,
        new QMouseEvent(QEvent::MouseButtonPress, middle, w->cmdCancel->mapToGlobal(middle), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(w->cmdCancel,
        new QMouseEvent(QEvent::MouseButtonRelease, middle, w->cmdCancel->mapToGlobal(middle), Qt::LeftButton,
            Qt::NoButton, Qt::NoModifier));
    click(w->cmdImport);
    EXPECT_EQ(w->SSPanel->text(), u" Tax file import is canceled."_s);
    EXPECT_EQ(snapshot(u"1099MISC"_s).rows(), before.rows());
    EXPECT_EQ(count(u"y131099MISC"_s), 0);
    EXPECT_FALSE(w->cmdCancel->isEnabled());
    EXPECT_FALSE(w->cmdImport->isEnabled());
    EXPECT_TRUE(w->txtExcelRecord->text().isEmpty());
    EXPECT_TRUE(w->cmdClose->isEnabled());
}

TEST_F(ImportWindow, ResetDbDeletesThePayersFormsOfTheEntryAfterAsking)
{
    prepare(u"1099MISC"_s, {});
    prompts.expectMsgBox(
        u"Are you sure to delete this payer's 1099MISC file?"_s, vbNo, u"Delete Imported File"_s);
    click(w->cmdDBReset);
    EXPECT_EQ(forms().size(), 2);
    prompts.expectMsgBox(
        u"Are you sure to delete this payer's 1099MISC file?"_s, vbYes, u"Delete Imported File"_s);
    click(w->cmdDBReset);
    EXPECT_TRUE(forms().isEmpty());
    EXPECT_EQ(count(u"W2"_s, u"COMPFEDID = 1"_s), 2);
    EXPECT_EQ(count(u"ControlID"_s, u"CompanyID = 1 AND TaxForm = '1099MISC'"_s), 0);

    pickEntry(u"W2"_s);
    prompts.expectMsgBox(u"This will delete 2 W-2 forms, 2 account numbers and the State IDs of IL."_s, vbYes,
        u"Delete Imported File"_s);
    click(w->cmdDBReset);
    EXPECT_EQ(count(u"W2"_s, u"COMPFEDID = 1"_s), 0);
    EXPECT_EQ(count(u"ControlID"_s, u"CompanyID = 1"_s), 0);
    EXPECT_EQ(count(u"ControlID"_s, u"CompanyID = 2"_s), 4);
}

// Reset DB's question names the entry's file (the wage forms' the employer's) and what goes with it by
// kind and count, or that nothing does.
TEST_F(ImportWindow, ResetDbQuestionNamesTheFileAndWhatGoesWithIt)
{
    const QString undo = u"If you choose YES, you cannot UNDO this action."_s;
    const struct {
        const char16_t* entry;
        QString question;
    } cases[] = {
        { u"W2",
            u"Are you sure to delete this employer's W2 file?\r\n\r\nThis will delete 2 W-2 forms, 2 account "
            "numbers and the State IDs of IL.\r\n"_s
                + undo },
        { u"W2C",
            u"Are you sure to delete this employer's W-2C file?\r\n\r\nThe payer has no W-2C forms: nothing "
            "will be deleted.\r\n"_s
                + undo },
        { u"1099SA",
            u"Are you sure to delete this payer's 1099SA file?\r\n\r\nThe payer has no 1099-SA forms: "
            u"nothing "
            "will be deleted.\r\n"_s
                + undo },
        { u"Payees List",
            u"Are you sure to delete this payer's Payees List file?\r\n\r\nThis will delete the payer's 4 "
            "employee/payee records and with them every form of his: 2 1099-MISC forms, 2 W-2 forms and 4 "
            "account numbers.\r\n"_s
                + undo },
    };
    for (const auto& c : cases) {
        pickEntry(QString::fromUtf16(c.entry));
        prompts.expectMsgBox(c.question, vbNo, u"Delete Imported File"_s);
        click(w->cmdDBReset);
    }
    EXPECT_EQ(count(u"W2"_s, u"COMPFEDID = 1"_s), 2) << "answered No: nothing goes";
}

TEST_F(ImportWindow, TemplateSavesTheEntrysEmptyWorkbook)
{
    const QString target = filePath(u"my 1099-SA.xlsx"_s);
    prepare(u"1099SA"_s, {});
    prompts.expectMsgBox(u"This will create MS Excel template for 1099SA"_s, vbCancel, u"Excel Template"_s);
    click(w->cmdTemplate);
    EXPECT_FALSE(QFile::exists(target));

    prompts.expectMsgBox(u"This will create MS Excel template for 1099SA"_s, vbOK, u"Excel Template"_s);
    prompts.expectShowSave(u"Create 1099SA Spreadsheet"_s, target);
    prompts.expectMsgBox(u"Please use this Excel file to enter payees' tax data for import."_s, vbOK,
        u"Payee List Template"_s);
    click(w->cmdTemplate);
    EXPECT_EQ(vexa::wb::Workbook::load(target).sheetAt(0).name(), u"y131099SA"_s);
}

// A disk with no room: the template is not said to be created, and the user's file it was to replace,
// or the new name, is as it was. The database in use is refused as the template's file.
TEST_F(ImportWindow, TemplateOnAFullDiskOrOverTheDatabaseIsRefusedWithWords)
{
    const vexa::test::FullDiskWithAUsersFile disk(filePath(u"stick"_s), u"mine.xlsx"_s, u"new.xlsx"_s);
    if (!disk.disk.mounted)
        GTEST_SKIP() << "no small disk: " << disk.disk.why;
    prepare(u"1099SA"_s, {});
    const auto ask = [&](const QString& target, const QString& told) {
        prompts.expectMsgBox(u"This will create MS Excel template for 1099SA"_s, vbOK, u"Excel Template"_s);
        prompts.expectShowSave(u"Create 1099SA Spreadsheet"_s, target);
        prompts.expectMsgBox(told, vbOK, u"Excel Template"_s);
        click(w->cmdTemplate);
        prompts.verify();
    };
    for (const QString& target : disk.targets()) {
        SCOPED_TRACE(target.toStdString());
        ask(target,
            u"The disk that holds the file %1 is full. Make room on it, then try again."_s.arg(
                QDir::toNativeSeparators(target)));
        EXPECT_TRUE(disk.asItWas());
    }

    const qint64 payers = count(u"COMPANY"_s);
    ask(demo, u"The file you chose is the database in use:\r\n%1\r\nPlease choose another file."_s.arg(demo));
    EXPECT_TRUE(vexa::test::isDatabaseFile(demo));
    EXPECT_EQ(count(u"COMPANY"_s), payers);
}

TEST_F(ImportWindow, CloseUnloadsTheWindow)
{
    click(w->cmdClose);
    settle();
    EXPECT_FALSE(w);
    EXPECT_FALSE(Forms::loaded(u"frmDataImportPrep"_s));
}

} // namespace

namespace {

// A workbook written from a saved template: its sheet and heading row, then `rows` as text cells.
void fillTemplate(const QString& templatePath, const QString& path, const QList<QStringList>& rows)
{
    const auto tpl = vexa::wb::Workbook::load(templatePath);
    const vexa::wb::Sheet& heads = tpl.sheetAt(0);
    vexa::wb::WorkbookWriter out(path);
    const int sheet = out.addSheet(heads.name());
    for (int c = 1; c <= heads.columnCount(); ++c)
        out.writeText(sheet, 1, c, heads.text(1, c));
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                out.writeText(sheet, int(r) + 2, int(c) + 1, rows[r][c]);
    out.save();
}

// The recipient list as a new user brings it in: the template saved, filled with a new recipient, a
// duplicate pair, a TIN without dashes and a refused one, then added.
TEST_F(ImportWindow, ThePayeeListTemplateFilledAndAddedBringsTheNewRecipientAndListsTheRest)
{
    const QString saved = filePath(u"payees.xlsx"_s);
    prepare(u"Payees List"_s, {});
    prompts.expectMsgBox(u"This will create MS Excel template for Payees List"_s, vbOK, u"Excel Template"_s);
    prompts.expectShowSave(u"Create Payees List Spreadsheet"_s, saved);
    prompts.expectMsgBox(u"Please use this Excel file to enter payees' tax data for import."_s, vbOK,
        u"Payee List Template"_s);
    click(w->cmdTemplate);
    prompts.verify();

    const QString filled = filePath(u"filled.xlsx"_s);
    fillTemplate(saved, filled,
        { { u"807-12-0707"_s, u"Kieran"_s, u"P"_s, u"Dell"_s, {}, {}, u"12 Sample Row"_s, {},
              u"Springfield"_s, u"IL"_s, u"62701"_s },
            { u"808-10-1010"_s, u"Pat"_s, {}, u"Twin"_s }, { u"808-10-1010"_s, u"Pat"_s, {}, u"Twin"_s },
            { u"808101011"_s, u"No"_s, {}, u"Dashes"_s }, { u"666-12-3456"_s, u"Bad"_s, {}, u"Area"_s } });
    const QStringList formsBefore
        = rows(u"SELECT COMPFEDID, PERSID, ID_CLIENT FROM W2 UNION ALL "
               "SELECT COMPFEDID, PERSID, ID_CLIENT FROM [1099MISC] ORDER BY 1, 2, 3"_s);
    const QStringList numbersBefore
        = rows(u"SELECT PERSID, SSN FROM PERSON WHERE COMPANYID = 1 ORDER BY 1"_s);

    enter(w->txtExcelRecord);
    keys(u"5"_s);
    prompts.expectCustomMessageBox(
        u"You are about to import a list of employees/payees for this company/payer?"_s, vbNo);
    prompts.expectShowOpen(u"Open Employee/Payee file"_s, filled);
    prompts.expectMsgBox(
        u"then select the company to view its duplicate/error list."_s, vbOK, u"Duplicate/Error Found"_s);
    click(w->cmdImport);
    prompts.verify();

    EXPECT_EQ(rows(u"SELECT SSN, LNAME FROM PERSON WHERE COMPANYID = 1 AND PERSID > 4"_s),
        QStringList { u"807-12-0707|Dell"_s });
    EXPECT_EQ(rows(u"SELECT PERSID, SSN FROM PERSON WHERE COMPANYID = 1 AND PERSID <= 4 ORDER BY 1"_s),
        numbersBefore);
    EXPECT_EQ(rows(u"SELECT COMPFEDID, PERSID, ID_CLIENT FROM W2 UNION ALL "
                   "SELECT COMPFEDID, PERSID, ID_CLIENT FROM [1099MISC] ORDER BY 1, 2, 3"_s),
        formsBefore);
    EXPECT_EQ(count(u"TempPayeeErr"_s, u"CompanyID = 1 AND FILETYPE = 'Payees List'"_s), 4);
}

// The W-2 entry in Add: the employees and their forms come in, and the payer's paper W-3 follows.
TEST_F(ImportWindow, AW2WorkbookAddedBringsTheFormsAndThePaperW3)
{
    const QString book = filePath(u"w2.xlsx"_s);
    vexa::test::writeImportWorkbook(book, *vexa::forms::findForm(u"W2"_s),
        { { { u"FIRSTNAME"_s, u"Nora"_s }, { u"LASTNAME"_s, u"Fenwick"_s }, { u"SSN"_s, u"807-11-0711"_s },
            { u"ADDR_LN1"_s, u"5 Trial Road"_s }, { u"CITY"_s, u"Peoria"_s }, { u"STATE"_s, u"IL"_s },
            { u"ZIP"_s, u"61602"_s }, { u"BOX1"_s, 52000.0 }, { u"BOX2"_s, 4100.5 } } });
    const int before = count(u"W2"_s, u"COMPFEDID = 1"_s);

    prepare(u"W2"_s, u"1"_s);
    prompts.expectCustomMessageBox(u"You are about to import a list of tax data of W2"_s, vbNo);
    prompts.expectShowOpen(u"Open Tax File"_s, book);
    click(w->cmdImport);
    prompts.verify();

    EXPECT_EQ(w->SSPanel->text(), u" Original: 1   //   Errors: 0   //   Imported: 1"_s);
    EXPECT_EQ(count(u"W2"_s, u"COMPFEDID = 1"_s), before + 1);
    EXPECT_EQ(rows(u"SELECT WAGES, YEAR FROM W2 WHERE COMPFEDID = 1 AND EE_SSN = '807-11-0711'"_s),
        QStringList { u"52000.00|X"_s });
    EXPECT_EQ(count(u"W3"_s, u"COMPFEDID = 1 AND FILING = 'P'"_s), 1);
}

} // namespace

namespace {

// Two offices of one EIN: Demo Cabinet Works (0001, payer 1) with W-2s, 1099-MISCs, a 1099-INT, W-2Cs
// of 2011 and 2012 and their W-3Cs, a W-3, 1096s, account numbers and the EIN's State IDs of IL and
// WI; and its office 0002 (payer 4), with one recipient, a 1099-MISC, its 1096 and account number and
// no W-2. The other payers' rows must not move.
class ImportWindowRemovals : public ImportWindow {
protected:
    void SetUp() override
    {
        ImportWindow::SetUp();
        exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, E_SSN, OfficeCode, Name) "
             "VALUES (4, '04-5550117', '', '0002', 'Demo Cabinet Works Inc')"_s);
        exec(u"INSERT INTO PERSON (COMPANYID, COMP_ID, PERSID, SSN, FNAME, LNAME) "
             "VALUES (4, '04-5550117', 1, '807-44-0404', 'Ada', 'Quill')"_s);
        exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT) VALUES (4, 1, '1')"_s);
        exec(u"INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) "
             "VALUES (4, 1, '1', '1099MISC', 'A-4')"_s);
        exec(u"INSERT INTO [1096] (COMPFEDID, FILING, [1099MISC]) VALUES (1, 'P', 'X'), (4, 'P', 'X')"_s);
        exec(u"INSERT INTO [1096] (COMPFEDID, FILING, [1099INT]) VALUES (1, 'P', 'X')"_s);
        exec(u"INSERT INTO [1099INT] (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 4, '1')"_s);
        exec(u"INSERT INTO W3 (COMPFEDID, FILING) VALUES (1, 'P')"_s);
        exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) "
             "VALUES ('04-5550117', 'Demo Cabinet Works Inc', 'WI', '55-0117')"_s);
        exec(u"INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, YR_CORR, EE_SSN, EE_LNAME, YEAR) VALUES "
             "(1, 1, '1', '2011', '801-24-0101', 'Hollister', 'X'), "
             "(1, 1, '2', '2012', '801-24-0101', 'Hollister', 'X'), "
             "(1, 2, '1', '2012', '801-24-0102', 'Quenby', 'X')"_s);
        exec(u"INSERT INTO W3C (COMPFEDID, YR_CORR, FORMCOUNT, CONTACT) "
             "VALUES (1, '2011', 1, 'Pat Filer'), (1, '2012', 2, 'Pat Filer')"_s);
        others = otherPayers();
    }
    void TearDown() override
    {
        // Whatever a command did, the payers outside the EIN kept every row.
        const std::vector<vexa::test::TableSnapshot> now = otherPayers();
        for (size_t i = 0; i < others.size(); ++i)
            EXPECT_EQ(now[i].rows(), others[i].rows()) << i;
        ImportWindow::TearDown();
    }

    // Every table's rows of the EIN's two payers, by payer (and year corrected, or the 1096's kind, the
    // account number's form, the State ID's state): "W2C 1/2011:1".
    QString held()
    {
        QStringList tally;
        const auto group = [&](const QString& name, const QString& table, const QString& key,
                               const QString& where) {
            for (const QString& row :
                rows(u"SELECT %1, COUNT(*) FROM %2 WHERE %3 GROUP BY 1 ORDER BY 1"_s.arg(key, table, where)))
                tally << name + u' ' + row.section(u'|', 0, 0) + u':' + row.section(u'|', 1);
        };
        const QString ours = u"COMPFEDID IN (1, 4)"_s;
        group(u"PERSON"_s, u"PERSON"_s, u"COMPANYID"_s, u"COMPANYID IN (1, 4)"_s);
        for (const vexa::forms::FormDescriptor& f : vexa::forms::allForms()) {
            const QString table = u'[' + f.table + u']';
            if (f.key == u"1096"_s)
                continue;
            // (the W-3C keeps its year in the W-2C's column)
            const QString year = f.key == u"W3C"_s ? u"YR_CORR"_s : f.appendRules.removedColumn;
            group(f.key, table, year.isEmpty() ? u"COMPFEDID"_s : u"COMPFEDID || '/' || "_s + year, ours);
            if (f.group1096.reported())
                group(
                    u"1096/"_s + f.key, u"[1096]"_s, u"COMPFEDID"_s, ours + u" AND [%1] = 'X'"_s.arg(f.key));
        }
        group(u"ControlID"_s, u"ControlID"_s, u"CompanyID || '/' || TaxForm"_s, u"CompanyID IN (1, 4)"_s);
        group(u"StateID"_s, u"StateID"_s, u"State"_s, u"Comp_ID = '04-5550117'"_s);
        return tally.join(u", "_s);
    }
    std::vector<vexa::test::TableSnapshot> otherPayers()
    {
        std::vector<vexa::test::TableSnapshot> all { snapshot(u"PERSON"_s, u"COMPANYID NOT IN (1, 4)"_s),
            snapshot(u"ControlID"_s, u"CompanyID NOT IN (1, 4)"_s),
            snapshot(u"StateID"_s, u"Comp_ID <> '04-5550117'"_s) };
        for (const vexa::forms::FormDescriptor& f : vexa::forms::allForms())
            all.push_back(snapshot(f.table, u"COMPFEDID NOT IN (1, 4)"_s));
        return all;
    }
    // The payer window hands over another payer: the import window, shown again, takes him.
    void showFor(int companyId)
    {
        sharedState().ImportPayerShown.companyID = QString::number(companyId);
        sharedState().ImportPayerShown.caption
            = companyId == 4 ? u"0002 Demo Cabinet Works Inc"_s : u"Demo Cabinet Works Inc "_s;
        auto* payerWindow = new QWidget;
        shell.addChildWindow(payerWindow);
        shell.showWindow(payerWindow);
        QCoreApplication::sendPostedEvents();
        shell.showWindow(w);
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(w->payer().companyID, QString::number(companyId));
    }
    // Picks the entry (typing the year into the year box where one is given) and presses Reset DB,
    // answered `answer` to `question`.
    void reset(const QString& entry, const QString& year, const QString& question, int answer)
    {
        pickEntry(entry);
        if (w->txtYear->isVisible()) {
            enter(w->txtYear);
            erase();
            keys(year);
        }
        prompts.expectMsgBox(question, answer, u"Delete Imported File"_s);
        click(w->cmdDBReset);
        prompts.verify();
    }

    std::vector<vexa::test::TableSnapshot> others;
};

const QString kUndo = u"\r\nIf you choose YES, you cannot UNDO this action."_s;
const QString kFixture
    = u"PERSON 1:4, PERSON 4:1, 1099INT 1:1, 1096/1099INT 1:1, 1099MISC 1:2, 1099MISC 4:1, "
      "1096/1099MISC 1:1, 1096/1099MISC 4:1, W2 1:2, W2C 1/2011:1, W2C 1/2012:2, W3 1:1, "
      "W3C 1/2011:1, W3C 1/2012:1, ControlID 1/1099MISC:2, ControlID 1/W2:2, "
      "ControlID 4/1099MISC:1, StateID IL:1, StateID WI:1"_s;

// Reset DB of each entry over the two offices of one EIN: the question names what goes by kind and count
// (and year), No and the close box keep everything, Yes takes exactly what it named.
TEST_F(ImportWindowRemovals, ResetDbNamesWhatGoesAndTakesOnlyThat)
{
    ASSERT_EQ(held(), kFixture);
    // The second office has no W-2: the EIN's State IDs are the first office's too, and stay.
    showFor(4);
    const QString secondOfficeW2 = u"Are you sure to delete this employer's W2 file?\r\n\r\n"
                                   "The payer has no W-2 forms: nothing will be deleted.\r\n"
                                   "The State IDs of IL and WI stay: another payer of the same EIN or SSN "
                                   "uses them."_s
        + kUndo;
    for (const int answer : { vbNo, vbCancel, vbYes })
        reset(u"W2"_s, {}, secondOfficeW2, answer);
    EXPECT_EQ(held(), kFixture);

    showFor(1);
    const struct {
        const char16_t* entry;
        const char16_t* year;
        QString question;
        QString after;
    } cases[] = {
        // A year chosen: that year's W-2Cs and W-3C only; the other year's are named as staying.
        { u"W2C", u"2011",
            u"Are you sure to delete this employer's W-2C file?\r\n\r\n"
            "This will delete 1 W-2C form of 2011 and 1 W-3C form of 2011.\r\n"
            "The payer's W-2C forms of other years stay: 2 W-2C forms of 2012 and 1 W-3C form of 2012."_s
                + kUndo,
            u"PERSON 1:4, PERSON 4:1, 1099INT 1:1, 1096/1099INT 1:1, 1099MISC 1:2, 1099MISC 4:1, "
            "1096/1099MISC 1:1, 1096/1099MISC 4:1, W2 1:2, W2C 1/2012:2, W3 1:1, W3C 1/2012:1, "
            "ControlID 1/1099MISC:2, ControlID 1/W2:2, ControlID 4/1099MISC:1, StateID IL:1, "
            "StateID WI:1"_s },
        // No year: every year's, each named.
        { u"W2C", u"",
            u"Are you sure to delete this employer's W-2C file?\r\n\r\n"
            "This will delete 2 W-2C forms of 2012 and 1 W-3C form of 2012."_s
                + kUndo,
            u"PERSON 1:4, PERSON 4:1, 1099INT 1:1, 1096/1099INT 1:1, 1099MISC 1:2, 1099MISC 4:1, "
            "1096/1099MISC 1:1, 1096/1099MISC 4:1, W2 1:2, W3 1:1, ControlID 1/1099MISC:2, "
            "ControlID 1/W2:2, ControlID 4/1099MISC:1, StateID IL:1, StateID WI:1"_s },
        // The other office's 1099-MISC, 1096 and account number stay.
        { u"1099MISC", u"",
            u"Are you sure to delete this payer's 1099MISC file?\r\n\r\n"
            "This will delete 2 1099-MISC forms, 1 1096 form and 2 account numbers."_s
                + kUndo,
            u"PERSON 1:4, PERSON 4:1, 1099INT 1:1, 1096/1099INT 1:1, 1099MISC 4:1, 1096/1099MISC 4:1, "
            "W2 1:2, W3 1:1, ControlID 1/W2:2, ControlID 4/1099MISC:1, StateID IL:1, StateID WI:1"_s },
        // The W-2s, the W-3 and their account numbers; the State IDs stay for the other office.
        { u"W2", u"",
            u"Are you sure to delete this employer's W2 file?\r\n\r\n"
            "This will delete 2 W-2 forms, 1 W-3 form and 2 account numbers.\r\n"
            "The State IDs of IL and WI stay: another payer of the same EIN or SSN uses them."_s
                + kUndo,
            u"PERSON 1:4, PERSON 4:1, 1099INT 1:1, 1096/1099INT 1:1, 1099MISC 4:1, 1096/1099MISC 4:1, "
            "ControlID 4/1099MISC:1, StateID IL:1, StateID WI:1"_s },
        // The recipients and with them every form, transmittal and account number of the payer.
        { u"Payees List", u"",
            u"Are you sure to delete this payer's Payees List file?\r\n\r\n"
            "This will delete the payer's 4 employee/payee records and with them every form of his: "
            "1 1099-INT form and 1 1096 form."_s
                + kUndo,
            u"PERSON 4:1, 1099MISC 4:1, 1096/1099MISC 4:1, ControlID 4/1099MISC:1, StateID IL:1, "
            "StateID WI:1"_s },
        // Nothing left of the entry: the question says so.
        { u"1099MISC", u"",
            u"Are you sure to delete this payer's 1099MISC file?\r\n\r\n"
            "The payer has no 1099-MISC forms: nothing will be deleted."_s
                + kUndo,
            u"PERSON 4:1, 1099MISC 4:1, 1096/1099MISC 4:1, ControlID 4/1099MISC:1, StateID IL:1, "
            "StateID WI:1"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QString::fromUtf16(c.entry).toStdString() + ' ' + QString::fromUtf16(c.year).toStdString());
        const QString before = held();
        for (const int answer : { vbNo, vbCancel }) {
            reset(QString::fromUtf16(c.entry), QString::fromUtf16(c.year), c.question, answer);
            EXPECT_EQ(held(), before);
        }
        reset(QString::fromUtf16(c.entry), QString::fromUtf16(c.year), c.question, vbYes);
        EXPECT_EQ(held(), c.after);
    }
}

// The last office of the EIN takes its State IDs along; a year the W-2C does not take is refused before
// anything is asked; a statement that fails leaves everything and says so, and so does a failed read of
// what would go.
TEST_F(ImportWindowRemovals, ResetDbOfTheLastOfficeTakesItsStateIdsAndAFailureKeepsAll)
{
    exec(u"DELETE FROM COMPANY WHERE COMPANYID = 4"_s);
    reset(u"W2"_s, {},
        u"Are you sure to delete this employer's W2 file?\r\n\r\n"
        "This will delete 2 W-2 forms, 1 W-3 form, 2 account numbers and the State IDs of IL and WI."_s
            + kUndo,
        vbYes);
    EXPECT_EQ(count(u"StateID"_s, u"Comp_ID = '04-5550117'"_s), 0);
    EXPECT_EQ(count(u"W2"_s, u"COMPFEDID = 1"_s) + count(u"W3"_s, u"COMPFEDID = 1"_s), 0);

    pickEntry(u"W2C"_s);
    enter(w->txtYear);
    keys(u"2014"_s);
    prompts.expectMsgBox(u"Invalid year. Please select other year."_s, vbOK, u"Tax File"_s);
    click(w->cmdDBReset);
    prompts.verify();
    EXPECT_EQ(QApplication::focusWidget(), w->txtYear);

    // The W-3C's delete refused: the W-2Cs of the year stay too.
    exec(u"CREATE TRIGGER keepW3C BEFORE DELETE ON W3C BEGIN SELECT RAISE(ABORT, 'kept'); END"_s);
    const QString before = held();
    enter(w->txtYear);
    erase();
    keys(u"2012"_s);
    prompts.expectMsgBox(u"This will delete 2 W-2C forms of 2012 and 1 W-3C form of 2012."_s, vbYes,
        u"Delete Imported File"_s);
    prompts.expectMsgBox(u"The payer's W2C file could not be deleted. Nothing was deleted."_s, vbOK,
        u"Delete Imported File"_s);
    click(w->cmdDBReset);
    prompts.verify();
    EXPECT_EQ(held(), before);
    expectedFailures = 1; // the refused delete, in the failure log

    // What would go cannot be read: neither Reset DB nor Overwrite asks, and nothing changes.
    exec(u"DROP TRIGGER keepW3C"_s);
    exec(u"ALTER TABLE W3C RENAME COLUMN COMPFEDID TO COMPFEDID_away"_s);
    prompts.expectMsgBox(u"The payer's stored forms could not be read. Nothing was changed."_s, vbOK,
        u"Delete Imported File"_s);
    click(w->cmdDBReset);
    enter(w->txtExcelRecord);
    keys(u"1"_s);
    prompts.expectMsgBox(
        u"The payer's stored forms could not be read. Nothing was changed."_s, vbOK, u"Tax File"_s);
    click(w->cmdImport);
    prompts.verify();
    exec(u"ALTER TABLE W3C RENAME COLUMN COMPFEDID_away TO COMPFEDID"_s);
    EXPECT_EQ(held(), before);
}

// Overwrite's question names the forms it deletes where the payer holds any, and the year's only for
// the W-2C; without forms held it asks as before. Cancel keeps everything.
TEST_F(ImportWindowRemovals, OverwriteNamesWhatItDeletesBeforeItDoes)
{
    const QString w2cBook = filePath(u"w2c.xlsx"_s);
    vexa::test::writeImportWorkbook(w2cBook, *vexa::forms::findForm(u"W2C"_s),
        { { { u"CORR_SSN"_s, u"801-24-0103"_s }, { u"FIRSTNAME"_s, u"Avery"_s }, { u"LASTNAME"_s, u"Rowe"_s },
            { u"ADDRESS1"_s, u"18 Invented Court"_s }, { u"CITY"_s, u"Springfield"_s },
            { u"STATE"_s, u"IL"_s }, { u"ZIP"_s, u"62702"_s }, { u"PRE_BOX1"_s, 100.0 },
            { u"CORR_BOX1"_s, 200.0 } } });
    const QString w2cQuestion
        = u"You are about to import a list of tax data of W2C for this company/payer?  \r\n\r\n"
          "Please select whether you would like to overwrite existing W2C records or add to existing W2C "
          "records.\r\n\r\n"
          "Overwrite deletes the payer's 1 W-2C form of 2011 and stores the imported forms in their "
          "place.\r\n"
          "The payer's W-2C forms of other years stay: 2 W-2C forms of 2012."_s;
    prepare(u"W2C"_s, u"1"_s);
    enter(w->txtYear);
    keys(u"2011"_s);
    prompts.expectCustomMessageBox(w2cQuestion, vbCancel, u"Import Employees/Payees Data"_s);
    click(w->cmdImport);
    prompts.verify();
    EXPECT_EQ(held(), kFixture);

    enter(w->txtExcelRecord);
    keys(u"1"_s);
    prompts.expectCustomMessageBox(w2cQuestion, vbYes);
    prompts.expectShowOpen(u"Open Tax File"_s, w2cBook);
    click(w->cmdImport);
    prompts.verify();
    // The 2011 form replaced, 2012's and its W-3C (with the contact typed) as they were.
    EXPECT_EQ(rows(u"SELECT YR_CORR, EE_LNAME FROM W2C WHERE COMPFEDID = 1 ORDER BY YR_CORR, EE_LNAME"_s),
        (QStringList { u"2011|Rowe"_s, u"2012|Hollister"_s, u"2012|Quenby"_s }));
    EXPECT_EQ(rows(u"SELECT YR_CORR, FORMCOUNT, CONTACT FROM W3C WHERE COMPFEDID = 1 ORDER BY YR_CORR"_s),
        (QStringList { u"2011|1|Pat Filer"_s, u"2012|2|Pat Filer"_s }));

    // A form type: the payer's forms of the type and their account numbers; for the other office, his.
    const QString misc
        = u"You are about to import a list of tax data of 1099MISC for this company/payer?  \r\n\r\n"
          "Please select whether you would like to overwrite existing 1099MISC records or add to "
          "existing 1099MISC records."_s;
    const struct {
        int payer;
        QString question;
    } forms[] = {
        { 1,
            misc
                + u"\r\n\r\nOverwrite deletes the payer's 2 1099-MISC forms and 2 account numbers and stores "
                  "the imported forms in their place."_s },
        { 4,
            misc
                + u"\r\n\r\nOverwrite deletes the payer's 1 1099-MISC form and 1 account number and stores "
                  "the imported forms in their place."_s },
        { 2, misc },
    };
    for (const auto& f : forms) {
        showFor(f.payer);
        prepare(u"1099MISC"_s);
        prompts.expectCustomMessageBox(f.question, vbCancel);
        click(w->cmdImport);
        prompts.verify();
    }
    showFor(1);

    // The recipient list: every form of the payer beside his recipients; none held, the question alone.
    const QString list
        = u"You are about to import a list of employees/payees for this company/payer?     \r\n\r\n"
          "Please select whether you would like to overwrite existing employee/payee records or "
          "add to existing employee/payee records.\r\n"_s;
    const QString payees = filePath(u"payees.xlsx"_s);
    prepare(u"Payees List"_s, {});
    prompts.expectMsgBox(u"This will create MS Excel template for Payees List"_s, vbOK, u"Excel Template"_s);
    prompts.expectShowSave(u"Create Payees List Spreadsheet"_s, payees);
    prompts.expectMsgBox(u"Please use this Excel file"_s, vbOK, u"Payee List Template"_s);
    click(w->cmdTemplate);
    fillTemplate(payees, payees, { { u"807-12-0707"_s, u"Kieran"_s, {}, u"Dell"_s } });
    enter(w->txtExcelRecord);
    keys(u"1"_s);
    const QString named = list
        + u"\r\nOverwrite also deletes every form of the payer: 1 1099-INT form, 2 1099-MISC forms, 2 W-2 "
          u"forms, "
          "1 W-2C form of 2011, 2 W-2C forms of 2012, 1 W-3 form, 1 W-3C form of 2011, 1 W-3C form of 2012, "
          "2 1096 forms and 4 account numbers."_s;
    const QString before = held();
    prompts.expectCustomMessageBox(named, vbCancel);
    click(w->cmdImport);
    prompts.verify();
    EXPECT_EQ(held(), before);
    enter(w->txtExcelRecord);
    keys(u"1"_s);
    prompts.expectCustomMessageBox(named, vbYes);
    prompts.expectShowOpen(u"Open Employee/Payee file"_s, payees);
    click(w->cmdImport);
    prompts.verify();
    EXPECT_EQ(held(),
        u"PERSON 1:1, PERSON 4:1, 1099MISC 4:1, 1096/1099MISC 4:1, ControlID 4/1099MISC:1, "
        "StateID IL:1, StateID WI:1"_s);
    enter(w->txtExcelRecord);
    keys(u"1"_s);
    prompts.expectCustomMessageBox(list, vbCancel);
    click(w->cmdImport);
    prompts.verify();
    ASSERT_EQ(prompts.records().last().text, list);
}

} // namespace
