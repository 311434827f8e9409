// The export window and the e-filing guide on the demonstration database, driven as a user drives
// them, with the file dialog and the questions answered by scripted prompts.
#include "efile/ui/EfileLists.h"
#include "efile/ui/frmEfileGuide.h"
#include "efile/ui/frmTaxEfile.h"
#include "transmittals/mod1096.h"
#include "transmittals/modW3.h"

#include "help/SiteLinks.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ItemData.h"
#include "reports/ui/frmPayeesErr.h"

#include "../../app/TextFit.h"
#include "support/DemoDatabaseTest.h"
#include "support/MdiShell.h"
#include "support/OtherProgram.h"
#include "support/TestPaths.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using namespace vexa::test::input;

namespace {

const QString kResetQuestion = u"Are you sure you want to reset the SELECTED Payee(s)?\r\n\r\n"
                               "Note: Do not reset Payees already e-filed or duplicate filings may occur."_s;

class EfileWindow : public vexa::test::DemoDatabaseTest {
protected:
    void SetUp() override
    {
        DemoDatabaseTest::SetUp();
        Forms::reset();
        Forms::registerFactory(u"frmTaxEfile"_s, [] { return new frmTaxEfile; });
        Forms::registerFactory(u"frmEfileGuide"_s, [] { return new frmEfileGuide; });
        Forms::registerFactory(u"frmPayeesErr"_s, [] { return new frmPayeesErr; });
    }
    void TearDown() override
    {
        Forms::unloadAllExcept({});
        settle();
        Forms::reset();
        DemoDatabaseTest::TearDown();
    }

    // Both windows as the menu shows them.
    frmTaxEfile* openWindows()
    {
        auto* w = qobject_cast<frmTaxEfile*>(Forms::load(u"frmTaxEfile"_s));
        shell.showWindow(w);
        guide = qobject_cast<frmEfileGuide*>(Forms::load(u"frmEfileGuide"_s));
        shell.showWindow(guide);
        QCoreApplication::sendPostedEvents();
        settle();
        return w;
    }
    static void pickPayer(frmTaxEfile* w, const QString& name)
    {
        int index = -1;
        for (int i = 0; i < w->cboPayer->count() && index < 0; ++i)
            if (w->cboPayer->itemText(i).startsWith(name))
                index = i;
        pick(w->cboPayer, index);
    }
    static void clickLine(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(list->item(row)).center());
        QCoreApplication::sendPostedEvents();
    }
    static QStringList lines(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    static QString counts(int available, int exported)
    {
        return u"Total Payees:          %1\nPayees Available:   %2\nPayees Exported:   %3"_s
            .arg(available + exported)
            .arg(available)
            .arg(exported);
    }
    QStringList marks()
    {
        QStringList out;
        auto rs = handle().OpenRecordset(
            u"SELECT PERSID, EFILE FROM [1099MISC] WHERE COMPFEDID = 1 ORDER BY PERSID"_s,
            vexa::db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString() + u':' + rs->value(1).toString();
        return out;
    }

    vexa::test::TestPrompts prompts;
    vexa::test::MdiShell shell;
    frmEfileGuide* guide = nullptr;
};

// The way a new user goes: a payer, a sort, Select All, Export to a file, then one form reset.
TEST_F(EfileWindow, ExportsThePayersPicksAndResetsOneAsAUserDoes)
{
    frmTaxEfile* w = openWindows();
    EXPECT_EQ(w->windowTitle(), u"Tax Form Export for E-File"_s);
    EXPECT_TRUE(w->opt99MISC->isChecked());
    EXPECT_EQ(w->cboSort->placeholderText(), u"Sort By"_s);
    EXPECT_FALSE(w->cmdExport->isEnabled());
    EXPECT_FALSE(w->cmdReset->isEnabled());
    EXPECT_FALSE(w->cmdSelectAll->isEnabled());
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());

    pickPayer(w, u"Demo Cabinet Works"_s);
    EXPECT_EQ(vexa::ui::keyAt(w->cboPayer, w->cboPayer->currentIndex()).toInt(), 1);
    EXPECT_EQ(w->lblAnalysis->text(), counts(2, 0));
    EXPECT_TRUE(w->cmdExport->isEnabled());
    EXPECT_FALSE(w->cmdReset->isEnabled());

    pick(w->cboSort, w->cboSort->findText(u"Acct Number"_s));
    const QStringList byAccount = lines(w->lstPayees);
    ASSERT_EQ(byAccount.size(), 2);
    EXPECT_TRUE(byAccount[0].startsWith(u"V-1003"_s)) << byAccount[0].toStdString();
    EXPECT_TRUE(byAccount[1].startsWith(u"V-1004"_s)) << byAccount[1].toStdString();

    click(w->cmdSelectAll);
    EXPECT_EQ(w->lblCount->text(), u"2 payee(s) selected."_s);
    EXPECT_EQ(w->cmdSelectAll->text(), u"&Deselect"_s);
    const QString path = filePath(u"misc.xlsx"_s);
    prompts.expectShowSave(u"Create 1099MISC Spreadsheet"_s, path);
    click(w->cmdExport);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(w->lblError->text(), u"1099-MISC exported."_s);
    EXPECT_EQ(w->lstPayees->count(), 0);
    EXPECT_EQ(w->lstPrinted->count(), 2);
    EXPECT_EQ(w->lblAnalysis->text(), counts(0, 2));
    EXPECT_EQ(marks(), (QStringList { u"3:Y"_s, u"4:Y"_s }));
    EXPECT_FALSE(w->cmdExport->isEnabled());
    EXPECT_TRUE(w->cmdReset->isEnabled());

    clickLine(w->lstPrinted, 1);
    EXPECT_EQ(w->lblCount->text(), u"1 EXPORTED payee(s) selected."_s);
    // The question says how many forms of which type go back, that none is deleted, and what follows.
    prompts.expectMsgBox(kResetQuestion
            + u"\r\n\r\n1 1099-MISC form goes back among the forms to export; no form is deleted. The "
              "e-file 1096 of the 1099-MISC forms then counts only the forms still exported."_s,
        vbNo, u"Reset Employee/Payee list"_s);
    click(w->cmdReset);
    EXPECT_EQ(marks(), (QStringList { u"3:Y"_s, u"4:Y"_s }));
    prompts.expectMsgBox(kResetQuestion, vbYes, u"Reset Employee/Payee list"_s);
    click(w->cmdReset);
    EXPECT_EQ(marks(), (QStringList { u"3:Y"_s, u"4:N"_s }));
    EXPECT_EQ(lines(w->lstPayees).size(), 1);
    EXPECT_TRUE(lines(w->lstPayees).value(0).startsWith(u"V-1004"_s));
    EXPECT_EQ(w->lblAnalysis->text(), counts(1, 1));
    // The last exported form picked: none stays exported, so the e-file 1096 goes, named with what was
    // typed on it. Before, the question said it "then counts only the forms still exported".
    exec(u"UPDATE [1096] SET CHKFINAL = 'X' WHERE COMPFEDID = 1 AND FILING = 'E'"_s);
    clickLine(w->lstPrinted, 0);
    prompts.expectMsgBox(u"1 1099-MISC form goes back among the forms to export; no form is deleted. No form "
                         "stays exported: the e-file 1096 of the 1099-MISC forms goes, with its final return "
                         "mark."_s,
        vbNo, u"Reset Employee/Payee list"_s);
    click(w->cmdReset);
    EXPECT_EQ(marks(), (QStringList { u"3:Y"_s, u"4:N"_s }));

    click(w->cmdExit);
    settle();
    EXPECT_FALSE(Forms::loaded(u"frmTaxEfile"_s));
    EXPECT_FALSE(Forms::loaded(u"frmEfileGuide"_s));
}

// The workbook of an export cut short earlier, which cannot take its name (the file there is now
// marked read-only), is named where it is kept as the next export begins, and that export goes on.
TEST_F(EfileWindow, AnInterruptedExportsWorkbookIsNamedAtTheNextExport)
{
    const QString earlier = filePath(u"earlier.xlsx"_s);
    const QString kept = filePath(u".earlier.xlsx.0123abcd.part"_s);
    for (const auto& [path, bytes] : { std::pair { earlier, QByteArray("the user's own file") },
             std::pair { kept, QByteArray("the earlier workbook") } }) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    ASSERT_TRUE(QFile::setPermissions(earlier, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    exec(u"CREATE TABLE IF NOT EXISTS [EfileExportFile] (TEMPFILE LONGTEXT COLLATE NOCASE NOT NULL, TARGET "
         "LONGTEXT COLLATE NOCASE NOT NULL, STATE VARCHAR(10) COLLATE NOCASE NOT NULL)"_s);
    exec(u"INSERT INTO [EfileExportFile] (TEMPFILE, TARGET, STATE) VALUES (?, ?, 'exported')"_s,
        { kept, earlier });

    frmTaxEfile* w = openWindows();
    pickPayer(w, u"Demo Cabinet Works"_s);
    click(w->cmdSelectAll);
    const QString path = filePath(u"misc.xlsx"_s);
    prompts.expectShowSave(u"Create 1099MISC Spreadsheet"_s, path);
    prompts.expectMsgBox(
        u"The workbook of an e-file export that was cut short could not take its name:\r\nThe "
        "file %1 is read-only, so it was left as it is."_s.arg(earlier),
        vbOK);
    click(w->cmdExport);
    prompts.verify();
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(w->lblError->text(), u"1099-MISC exported."_s);
    QFile mine(earlier);
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), "the user's own file");
    EXPECT_TRUE(QFileInfo::exists(kept));
    QFile::setPermissions(earlier, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// An export that leaves the paper 1096 of the type without a form names what was typed on it before
// it goes: No exports nothing and keeps the row; Yes exports. Before, the row and its final return mark
// went without a word.
TEST_F(EfileWindow, AnExportThatTakesThePaperTransmittalsTypingNamesItFirst)
{
    ASSERT_NE(mod1096::BuildTemp1096(1, u"1099MISC"_s), mod1096::StoreResult::Failed);
    exec(u"UPDATE [1096] SET CHKFINAL = 'X' WHERE COMPFEDID = 1 AND [1099MISC] = 'X' AND FILING = 'P'"_s);
    frmTaxEfile* w = openWindows();
    pickPayer(w, u"Demo Cabinet Works"_s);
    click(w->cmdSelectAll);
    const QString question = u"No form stays on paper: the paper 1096 of the 1099-MISC forms goes, with its "
                             "final return mark.\r\n\r\nExport the selected forms?"_s;
    prompts.expectMsgBox(question, vbNo, u"Export"_s);
    click(w->cmdExport);
    prompts.verify();
    EXPECT_EQ(marks(), (QStringList { u"3:N"_s, u"4:N"_s }));
    EXPECT_EQ(count(u"1096"_s, u"COMPFEDID = 1 AND FILING = 'P' AND CHKFINAL = 'X'"_s), 1);
    // One form alone leaves the paper 1096 a form: nothing to ask.
    clickLine(w->lstPayees, 0);
    prompts.expectShowSave(u"Create 1099MISC Spreadsheet"_s, std::nullopt);
    click(w->cmdExport);
    prompts.verify();
    // Both again, Yes.
    click(w->cmdSelectAll);
    if (w->cmdSelectAll->text() != u"&Deselect"_s)
        click(w->cmdSelectAll);
    prompts.expectMsgBox(question, vbYes, u"Export"_s);
    prompts.expectShowSave(u"Create 1099MISC Spreadsheet"_s, filePath(u"misc.xlsx"_s));
    click(w->cmdExport);
    prompts.verify();
    EXPECT_EQ(marks(), (QStringList { u"3:Y"_s, u"4:Y"_s }));
}

// Box d of the paper W-3 holds the payer's location code from the row's making, as it will when made
// again: exporting every W-2 of the payer asks nothing for it, but asks first where box d holds another
// code or a control number was typed. Before, every such export asked of "establishment number 0001".
TEST_F(EfileWindow, AnExportOfEveryW2NamesOnlyWhatWasTypedOnThePaperW3)
{
    struct Case {
        const char* what;
        const char16_t* typed; // the paper W-3's typed columns, as SQL assignments
        const char16_t* named; // what the question names, after "with its "; empty: no question
    };
    const Case cases[] = {
        { "the payer's own location code", u"CTRL_NO = NULL", u"" },
        { "box d typed over", u"ESTAB_NUM = '0002'", u"establishment number 0002" },
        { "a control number typed", u"CTRL_NO = '77'", u"control number 77" },
    };
    frmTaxEfile* w = openWindows();
    QTest::mouseClick(w->optW2, Qt::LeftButton, {}, QPoint(6, w->optW2->height() / 2));
    ASSERT_TRUE(w->optW2->isChecked());
    pickPayer(w, u"Demo Cabinet Works"_s);
    ASSERT_GT(w->lstPayees->count(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(u"DELETE FROM W3 WHERE COMPFEDID = 1"_s);
        ASSERT_TRUE(modW3::storeW3Rows(1));
        ASSERT_EQ(count(u"W3"_s, u"COMPFEDID = 1 AND FILING = 'P' AND ESTAB_NUM = '0001'"_s), 1);
        exec(u"UPDATE W3 SET "_s + QString::fromUtf16(c.typed) + u" WHERE COMPFEDID = 1"_s);
        click(w->cmdSelectAll);
        if (w->cmdSelectAll->text() != u"&Deselect"_s)
            click(w->cmdSelectAll);
        const QString named = QString::fromUtf16(c.named);
        if (named.isEmpty())
            prompts.expectShowSave(u"Create W2 Spreadsheet"_s, std::nullopt);
        else
            prompts.expectMsgBox(
                u"No form stays on paper: the paper W-3 goes, with its %1.\r\n\r\nExport the "
                "selected forms?"_s.arg(named),
                vbNo, u"Export"_s);
        click(w->cmdExport);
        prompts.verify();
        EXPECT_EQ(count(u"W2"_s, u"COMPFEDID = 1 AND EFILE = 'Y'"_s), 0);
        EXPECT_EQ(count(u"W3"_s, u"COMPFEDID = 1 AND FILING = 'P'"_s), 1);
    }
}

TEST_F(EfileWindow, PicksThatCannotBeExportedOrResetAreRefusedOrIgnored)
{
    frmTaxEfile* w = openWindows();
    pickPayer(w, u"Demo Cabinet Works"_s);

    // Nothing picked in the top list; then a pick moved to the bottom list by a click there.
    prompts.expectMsgBox(u"Please select employee(s)/payee(s) to export."_s, vbOK);
    click(w->cmdExport);
    clickLine(w->lstPayees, 0);
    EXPECT_EQ(w->lblCount->text(), u"1 payee(s) selected."_s);

    // A file dialog cancelled marks nothing; a sort box left at "Sort By" turns to "SSN".
    prompts.expectShowSave(u"Create 1099MISC Spreadsheet"_s, std::nullopt);
    click(w->cmdExport);
    EXPECT_EQ(w->cboSort->currentText(), u"SSN"_s);
    EXPECT_EQ(marks(), (QStringList { u"3:N"_s, u"4:N"_s }));
    EXPECT_TRUE(w->lblError->text().isEmpty());

    // Reset with no exported form picked does nothing, asks nothing.
    click(w->cmdReset);

    // A recipient without an address line: the message, and the error list beside this window.
    exec(u"UPDATE PERSON SET ADDRESS1 = '' WHERE COMPANYID = 1 AND PERSID = 3"_s);
    click(w->cmdSelectAll);
    prompts.expectMsgBox(
        u"Your data contains errors and must be updated prior to exporting it to be e-filed.\r\n\r\n"
        "Please review the errors in the list to correct and re-export your e-file template.\r\n"_s,
        vbOK);
    click(w->cmdExport);
    EXPECT_EQ(marks(), (QStringList { u"3:N"_s, u"4:N"_s }));
    EXPECT_EQ(w->lblError->text(), u"Error found."_s);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    settle();
    QWidget* errors = Forms::loaded(u"frmPayeesErr"_s);
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(errors->windowTitle(), frmPayeesErr::kExportCaption);
    EXPECT_EQ(count(u"TempPayeeErr"_s, u"FILETYPE = 'Export 1099MISC'"_s), 1);
}

// The error list a refused export opens shows that export's errors, though the table holds the
// lists of imports (of this payer and another) that it would show first; closed by its Close, it
// leaves the export window and its guide open, to export again once the errors are mended.
TEST_F(EfileWindow, TheErrorListOfARefusedExportShowsItsErrorsAndClosesAlone)
{
    exec(u"INSERT INTO TempPayeeErr (CompanyID, SSN, LastName, FILETYPE, NOTES) VALUES "
         "(1, '811-11-1111', 'Imported', '1099INT', 'Not a date: Box 1'), "
         "(2, '822-22-2222', 'Listed', 'Payees List', 'Invalid SSN')"_s);
    exec(u"UPDATE PERSON SET ADDRESS1 = '' WHERE COMPANYID = 1 AND PERSID = 3"_s);
    frmTaxEfile* w = openWindows();
    pickPayer(w, u"Demo Cabinet Works"_s);
    click(w->cmdSelectAll);
    prompts.expectMsgBox(u"Your data contains errors"_s, vbOK);
    click(w->cmdExport);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    settle();
    auto* errors = qobject_cast<frmPayeesErr*>(Forms::loaded(u"frmPayeesErr"_s));
    ASSERT_NE(errors, nullptr);
    EXPECT_TRUE(errors->isVisible());
    EXPECT_EQ(errors->txtCompanyID->text(), u"1"_s);
    EXPECT_EQ(errors->cboList->currentText(), u"Export 1099MISC"_s);
    EXPECT_EQ(errors->lblCount->text(), u"Total: 1"_s);
    ASSERT_EQ(errors->grdError->model()->rowCount(), 1);
    EXPECT_EQ(errors->grdError->model()->index(0, 0).data().toString(), u"803-45-0303"_s);

    click(errors->cmdClose);
    settle();
    EXPECT_FALSE(Forms::loaded(u"frmPayeesErr"_s));
    ASSERT_TRUE(Forms::loaded(u"frmTaxEfile"_s));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Forms::loaded(u"frmEfileGuide"_s));
    // The window goes on: the address mended, the export runs.
    exec(u"UPDATE PERSON SET ADDRESS1 = '640 Demo Street' WHERE COMPANYID = 1 AND PERSID = 3"_s);
    const QString path = filePath(u"misc.xlsx"_s);
    prompts.expectShowSave(u"Create 1099MISC Spreadsheet"_s, path);
    click(w->cmdExport);
    EXPECT_EQ(w->lblError->text(), u"1099-MISC exported."_s);
}

TEST_F(EfileWindow, APayerWithoutListableFormsShowsTheMessageAndDisabledButtons)
{
    exec(u"UPDATE PERSON SET COUNTRYCODE = 'CA' WHERE COMPANYID = 1"_s);
    exec(
        u"INSERT INTO TempPayeeErr (CompanyID, SSN, FILETYPE) VALUES (1, '1', 'Payees List'), (1, '2', 'Export 1099INT')"_s);
    frmTaxEfile* w = openWindows();
    EXPECT_EQ(count(u"TempPayeeErr"_s), 1) << "the import's refusals stay";
    pickPayer(w, u"Demo Cabinet Works"_s);
    EXPECT_EQ(
        w->lblMessage->text(), u"No tax information for this payer!\nPlease select a proper tax form."_s);
    EXPECT_TRUE(w->lblMessage->isVisible());
    EXPECT_FALSE(w->lstPayees->isVisible());
    for (QPushButton* b : { w->cmdExport, w->cmdReset, w->cmdSelectAll })
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

// Every form type lists its payers and their forms from its own table: each choice clicked, the
// first payer picked; a failed statement would fail the test through the failure log.
TEST_F(EfileWindow, EveryFormTypeListsItsPayersAndForms)
{
    frmTaxEfile* w = openWindows();
    int listed = 0;
    for (QRadioButton* option : w->fraForms->findChildren<QRadioButton*>()) {
        click(option);
        EXPECT_EQ(w->cboPayer->currentIndex(), -1) << option->objectName().toStdString();
        EXPECT_TRUE(w->lstPayees->count() == 0 && w->lstPrinted->count() == 0);
        if (w->cboPayer->count() == 0)
            continue;
        pick(w->cboPayer, 0);
        const int forms = w->lstPayees->count() + w->lstPrinted->count();
        EXPECT_EQ(forms == 0, w->lblMessage->isVisible()) << option->objectName().toStdString();
        EXPECT_EQ(w->cmdExport->isEnabled(), w->lstPayees->count() > 0);
        listed += forms;
    }
    EXPECT_GT(listed, 2) << "the demonstration payers have forms of several types";
}

// The lines of the lists: which forms each holds and in which order, by sort choice.
TEST_F(EfileWindow, ListsHoldTheirFormsInTheChosenOrder)
{
    using vexa::efile::Listed;
    // The SSNs sort the second recipient first (as text), the first names and accounts the first; the
    // second recipient has no country code at all.
    exec(u"UPDATE PERSON SET FNAME = 'Amy' WHERE COMPANYID = 1 AND PERSID = 3"_s);
    exec(u"UPDATE PERSON SET FNAME = 'Zed', COUNTRYCODE = NULL WHERE COMPANYID = 1 AND PERSID = 4"_s);
    struct Case {
        QString sort;
        QStringList keysInOrder;
    };
    const Case cases[] = {
        { u"Sort By"_s, { u"4,1"_s, u"3,1"_s } },
        { u"SSN"_s, { u"4,1"_s, u"3,1"_s } },
        { u"Name 1"_s, { u"3,1"_s, u"4,1"_s } },
        { u"Acct Number"_s, { u"3,1"_s, u"4,1"_s } },
    };
    for (const Case& c : cases) {
        QStringList got;
        for (const auto& line : vexa::efile::listLines(u"1099MISC"_s, 1, Listed::NotExported, c.sort))
            got << QString::number(line.persId) + u',' + line.clientId;
        EXPECT_EQ(got, c.keysInOrder) << c.sort.toStdString();
    }
    // A foreign recipient's form leaves the not-exported list but stays listed once exported.
    exec(u"UPDATE PERSON SET COUNTRYCODE = 'CA' WHERE COMPANYID = 1 AND PERSID = 3"_s);
    exec(u"UPDATE [1099MISC] SET EFILE = 'Y' WHERE COMPFEDID = 1 AND PERSID = 4"_s);
    EXPECT_TRUE(vexa::efile::listLines(u"1099MISC"_s, 1, Listed::NotExported, u"SSN"_s).isEmpty());
    exec(u"UPDATE [1099MISC] SET EFILE = 'Y' WHERE COMPFEDID = 1 AND PERSID = 3"_s);
    EXPECT_EQ(vexa::efile::listLines(u"1099MISC"_s, 1, Listed::Exported, u"SSN"_s).size(), 2);
    EXPECT_TRUE(vexa::efile::listLines(u"W2"_s, 1, Listed::Exported, u"SSN"_s).isEmpty());
}

// The lists and the payer box show what a user reads; a recipient numbered above five digits is
// exported and reset by the line the user picks.
TEST_F(EfileWindow, ListsShowNamesOnlyAndPickTheFormOfALargeRecipientNumber)
{
    exec(u"UPDATE PERSON SET PERSID = 123456 WHERE COMPANYID = 1 AND PERSID = 4"_s);
    exec(u"UPDATE [1099MISC] SET PERSID = 123456 WHERE COMPFEDID = 1 AND PERSID = 4"_s);
    frmTaxEfile* w = openWindows();
    pickPayer(w, u"Demo Cabinet Works"_s);
    EXPECT_EQ(w->cboPayer->currentText(), u"Demo Cabinet Works Inc"_s);
    pick(w->cboSort, w->cboSort->findText(u"SSN"_s));
    const QStringList shown = lines(w->lstPayees);
    ASSERT_EQ(shown.size(), 2);
    for (const QString& line : shown) {
        EXPECT_FALSE(line.contains(u'\t') || line.contains(u"123456"_s) || line.endsWith(u",1"_s))
            << line.toStdString() << " shows more than the recipient";
        EXPECT_EQ(line, line.trimmed().prepend(u"  "_s)) << line.toStdString();
    }
    int row = -1;
    for (int i = 0; i < w->lstPayees->count(); ++i)
        if (vexa::ui::keyAt(w->lstPayees, i).toList().value(0).toInt() == 123456)
            row = i;
    ASSERT_GE(row, 0);
    clickLine(w->lstPayees, row);
    prompts.expectShowSave(u"Create 1099MISC Spreadsheet"_s, filePath(u"misc.xlsx"_s));
    click(w->cmdExport);
    EXPECT_EQ(marks(), (QStringList { u"3:N"_s, u"123456:Y"_s }));
    ASSERT_EQ(lines(w->lstPrinted), QStringList { shown[row] });
    clickLine(w->lstPrinted, 0);
    prompts.expectMsgBox(kResetQuestion, vbYes, u"Reset Employee/Payee list"_s);
    click(w->cmdReset);
    EXPECT_EQ(marks(), (QStringList { u"3:N"_s, u"123456:N"_s }));
}

TEST(EfileListLine, ShowsTheAccountAndNameButNoKey)
{
    struct Case {
        QString account, name;
        bool byAccount;
        QString expected;
    };
    const Case cases[] = {
        { u"V-1"_s, u"Lee, Ann"_s, false, u"  Lee, Ann"_s },
        { u"V-1"_s, u"O\"Neil, Pat"_s, true, u"V-1"_s + QString(19, u' ') + u"O'Neil, Pat"_s },
        { QString(22, u'A'), u"Lee"_s, true, QString(22, u'A') + u"Lee"_s },
        { QString(), u"Lee"_s, true, QString(22, u' ') + u"Lee"_s },
    };
    for (const Case& c : cases)
        EXPECT_EQ(vexa::efile::lineText(c.account, c.name, c.byAccount), c.expected);
}

// Hover tips show from the second move over a control and go with the timer's tick.
TEST_F(EfileWindow, HoverTipsShowOnTheSecondMoveAndGoWithTheTick)
{
    frmTaxEfile* w = openWindows();
    pickPayer(w, u"Demo Cabinet Works"_s);
    QWidget* viewport = w->lstPayees->viewport();
    QTest::mouseMove(viewport, QPoint(10, 10));
    QTest::mouseMove(viewport, QPoint(12, 12));
    EXPECT_EQ(w->lstPayees->toolTip(), u" Select payee(s) exporting for E-file. "_s);
    EXPECT_TRUE(w->Timer1->isActive());
    w->Timer1_Timer();
    EXPECT_TRUE(w->lstPayees->toolTip().isEmpty());
    EXPECT_TRUE(w->cmdSelectAll->toolTip().isEmpty());
    QTest::mouseMove(w->cmdReset, QPoint(5, 5));
    EXPECT_TRUE(w->cmdReset->toolTip().isEmpty()) << "the first move only arms";
    QTest::mouseMove(w->cmdReset, QPoint(6, 6));
    EXPECT_EQ(w->cmdReset->toolTip(), u" Move highlighted payee(s) from the bottom list to the top list. "_s);
}

TEST_F(EfileWindow, GuideStepsThroughItsTabsAndOpensTheSiteOnceAcknowledged)
{
    openWindows();
    EXPECT_EQ(guide->windowTitle(), u"Vexa for 2013 - E-File Guide"_s);
    EXPECT_EQ(guide->tabEfileGuide->currentIndex(), 0);
    click(guide->cmdNext);
    click(guide->cmdNext);
    EXPECT_EQ(guide->tabEfileGuide->currentIndex(), 2);
    EXPECT_FALSE(guide->cmdNext->isVisible());

    const QString title = u"Vexa for 2013 - E-file Message"_s;
    const QString acknowledge
        = u"You must acknowledge the warning message above before proceeding to the e-file website."_s;
    prompts.expectMsgBox(acknowledge, vbOK, title);
    click(guide->cmdWebsite);
    click(guide->chkWebsite);
    prompts.expectShellOpen(vexa::help::siteAddress(vexa::help::kEfileWebsite));
    click(guide->cmdWebsite);
    click(guide->chkWebsite);
    prompts.expectMsgBox(acknowledge, vbOK, title);
    click(guide->cmdWebsite);

    // Closed with the box ticked, the guide is not wanted again; the export window stays.
    EXPECT_TRUE(frmEfileGuide::wanted());
    click(guide->chkDoNotShow);
    click(guide->cmdClose);
    settle();
    EXPECT_FALSE(Forms::loaded(u"frmEfileGuide"_s));
    EXPECT_TRUE(Forms::loaded(u"frmTaxEfile"_s));
    EXPECT_FALSE(frmEfileGuide::wanted());
}

} // namespace

namespace {

// Pictures of both windows for a look by eye (run with --gtest_also_run_disabled_tests).
// The forms of recipients abroad stay out of the list (the workbook takes United States addresses),
// and the window says so beside its counts instead of leaving them unaccounted for.
TEST_F(EfileWindow, ForeignRecipientsLeftOutAreNamedAsFiledOnPaper)
{
    exec(
        u"UPDATE PERSON SET COUNTRYCODE = 'CA', COUNTRYNAME = 'Canada' WHERE COMPANYID = 1 AND PERSID = 3"_s);
    frmTaxEfile* w = openWindows();
    EXPECT_EQ(w->lblForeign->text(), QString());
    pickPayer(w, u"Demo Cabinet Works"_s);
    EXPECT_EQ(w->lstPayees->count(), 1);
    EXPECT_EQ(w->lblAnalysis->text(), counts(1, 0));
    EXPECT_EQ(w->lblForeign->text(),
        u"1 form of a recipient with a foreign address is not listed: it is filed on paper."_s);
    EXPECT_TRUE(w->lblForeign->isVisible());

    exec(
        u"UPDATE PERSON SET COUNTRYCODE = 'MX', COUNTRYNAME = 'Mexico' WHERE COMPANYID = 1 AND PERSID = 4"_s);
    pick(w->cboSort, w->cboSort->findText(u"SSN"_s));
    pickPayer(w, u"Demo Cabinet Works"_s);
    EXPECT_EQ(w->lstPayees->count(), 0);
    EXPECT_EQ(w->lblForeign->text(),
        u"2 forms of recipients with a foreign address are not listed: they are filed on paper."_s);
    // The longer note shows whole, clear of the counts and the buttons.
    EXPECT_TRUE(vexa::test::cutTexts(w).isEmpty()) << vexa::test::cutTexts(w).join(u'\n').toStdString();
    EXPECT_TRUE(vexa::test::touchingTexts(w).isEmpty())
        << vexa::test::touchingTexts(w).join(u'\n').toStdString();

    // Another form type of the payer, with no recipient abroad: nothing to say.
    // on its round mark: the caption is shorter than the button
    QTest::mouseClick(w->optW2, Qt::LeftButton, {}, QPoint(6, w->optW2->height() / 2));
    ASSERT_TRUE(w->optW2->isChecked());
    pickPayer(w, u"Demo Cabinet Works"_s);
    EXPECT_GT(w->lstPayees->count(), 0);
    EXPECT_EQ(w->lblForeign->text(), QString());
}

TEST_F(EfileWindow, DISABLED_Screenshots)
{
    exec(
        u"UPDATE PERSON SET COUNTRYCODE = 'CA', COUNTRYNAME = 'Canada' WHERE COMPANYID = 1 AND PERSID IN (3, 4)"_s);
    frmTaxEfile* w = openWindows();
    pickPayer(w, u"Demo Cabinet Works"_s);
    w->grab().save(
        QDir(qEnvironmentVariable("VEXA_SHOTS", QDir::tempPath())).filePath(u"efile-window.png"_s));
    for (int tab = 0; tab < 3; ++tab) {
        guide->tabEfileGuide->setCurrentIndex(tab);
        guide->grab().save(QDir::temp().filePath(u"efile-guide-%1.png"_s.arg(tab)));
    }
}

} // namespace

// Another program takes the database between the listing and the click. Export and Reset wait for
// it; a lock that outlasts the wait is named, nothing is marked and the window stays usable; a lock
// let go while they wait only delays them.
TEST_F(EfileWindow, ExportAndResetWaitForAnotherProgramsLockAndNameOneThatOutlastsTheWait)
{
    const QString locked = u"Another program holds the database %1 locked: nothing can be saved in it while "
                           "it does. Close that program, then try again."_s.arg(demo);
    frmTaxEfile* w = openWindows();
    pickPayer(w, u"Demo Cabinet Works"_s);
    click(w->cmdSelectAll);
    vexa::test::OtherProgram other(demo);

    other.lock();
    other.holdPastTheWait();
    prompts.expectMsgBox(locked + u" Nothing was exported."_s, vbOK);
    click(w->cmdExport);
    EXPECT_EQ(other.waits, 1);
    other.release();
    EXPECT_EQ(marks(), (QStringList { u"3:N"_s, u"4:N"_s }));
    EXPECT_EQ(w->lstPayees->count(), 2);
    for (QPushButton* b : { w->cmdExport, w->cmdSelectAll })
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    other.lock();
    other.releaseWhenWaitedFor();
    const QString path = filePath(u"misc.xlsx"_s);
    prompts.expectShowSave(u"Create 1099MISC Spreadsheet"_s, path);
    click(w->cmdExport);
    EXPECT_EQ(other.waits, 2);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(marks(), (QStringList { u"3:Y"_s, u"4:Y"_s }));

    clickLine(w->lstPrinted, 1);
    other.lock();
    other.holdPastTheWait();
    prompts.expectMsgBox(kResetQuestion, vbYes, u"Reset Employee/Payee list"_s);
    prompts.expectMsgBox(locked + u" Nothing was reset."_s, vbOK);
    click(w->cmdReset);
    EXPECT_EQ(other.waits, 3);
    other.release();
    EXPECT_EQ(marks(), (QStringList { u"3:Y"_s, u"4:Y"_s }));
    EXPECT_EQ(w->lstPrinted->count(), 2);
    EXPECT_TRUE(w->cmdReset->isEnabled());

    other.lock();
    other.releaseWhenWaitedFor();
    prompts.expectMsgBox(kResetQuestion, vbYes, u"Reset Employee/Payee list"_s);
    click(w->cmdReset);
    EXPECT_EQ(other.waits, 4);
    EXPECT_EQ(marks().filter(u":N"_s).size(), 1) << marks().join(u' ').toStdString();
}

// The lists are a read: beside another program's change in progress they come up at once, with
// what is committed.
TEST_F(EfileWindow, ListsAreReadBesideAnotherProgramsChange)
{
    vexa::test::OtherProgram other(demo);
    other.write(u"PERSON"_s);
    other.holdPastTheWait();
    frmTaxEfile* w = openWindows();
    pickPayer(w, u"Demo Cabinet Works"_s);
    EXPECT_EQ(other.waits, 0);
    EXPECT_EQ(w->lstPayees->count(), 2);
    EXPECT_TRUE(w->cmdExport->isEnabled());
    pick(w->cboSort, w->cboSort->findText(u"SSN"_s));
    EXPECT_EQ(w->lstPayees->count(), 2);
    EXPECT_EQ(other.waits, 0);
}

// Lists that cannot be read say why, once, instead of coming up empty as if the payer had no forms.
TEST_F(EfileWindow, ListsThatCannotBeReadSayWhy)
{
    frmTaxEfile* w = openWindows();
    vexa::test::OtherProgram other(demo);
    other.lock();
    other.holdPastTheWait();
    prompts.expectMsgBox(vexa::test::lockedRead(demo, u"the lists could not be read."_s), vbOK);
    pickPayer(w, u"Demo Cabinet Works"_s);
    EXPECT_EQ(other.waits, 1);
    EXPECT_FALSE(w->lblMessage->isVisible());
    EXPECT_FALSE(w->cmdExport->isEnabled());

    // The lock gone, the payer picked again lists the forms.
    other.release();
    pick(w->cboSort, w->cboSort->findText(u"SSN"_s));
    EXPECT_EQ(w->lstPayees->count(), 2);
    EXPECT_TRUE(w->cmdExport->isEnabled());
}
