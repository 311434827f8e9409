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
    prompts.expectMsgBox(
        u"This will delete W-2, W-3 and State ID files."_s, vbYes, u"Delete Imported File"_s);
    click(w->cmdDBReset);
    EXPECT_EQ(count(u"W2"_s, u"COMPFEDID = 1"_s), 0);
    EXPECT_EQ(count(u"ControlID"_s, u"CompanyID = 1"_s), 0);
    EXPECT_EQ(count(u"ControlID"_s, u"CompanyID = 2"_s), 4);
}

// Reset DB's question names the entry's file: the wage forms' the employer's, the W-2's with what
// goes along with it.
TEST_F(ImportWindow, ResetDbQuestionNamesTheFileAndWhatGoesWithIt)
{
    const QString undo = u"If you choose YES, you cannot UNDO this action."_s;
    const struct {
        const char16_t* entry;
        QString question;
    } cases[] = {
        { u"W2",
            u"Are you sure to delete this employer's W2 file?\r\n\r\nThis will delete W-2, W-3 and State ID "
            "files.\r\n"_s
                + undo },
        { u"W2C", u"Are you sure to delete this employer's W-2C file?\r\n\r\n"_s + undo },
        { u"1099SA", u"Are you sure to delete this payer's 1099SA file?\r\n\r\n"_s + undo },
        { u"Payees List", u"Are you sure to delete this payer's Payees List file?\r\n\r\n"_s + undo },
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
