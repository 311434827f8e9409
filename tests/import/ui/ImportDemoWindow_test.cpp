// The demonstration data window, driven as a user drives it: Browse, a typed path, Process, Cancel
// and Close, with the scripted file dialog and message boxes.
#include "import/ui/frmImportDemo.h"

#include "platform/ui/Forms.h"
#include "platform/ui/WindowPlacement.h"

#include "support/DatabaseTest.h"
#include "support/MdiShell.h"
#include "support/TestPaths.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using namespace vexa::test::input;

namespace {

// Stays in the label until Browse picks a file. A typed path or a failed import leaves it as it
// is, so the damaged-file test expects it again after Process.
const QString kOpening = u"Click BROWSE to locate ZEB Demo 2013 data (Demow2013.mdb)"_s;
const QString kDialogTitle = u"Open ZEB Demo 2013 Database (Demow2013.mdb)"_s;
const QString kChoose = u"Please select the demo file 2013 to import."_s;
// The leading space belongs to the text, since the label is compared exactly.
const QString kImported = u" ZEB Demo 2013 data has been imported."_s;

// Each test starts with one payer of its own and a private copy of the demonstration database. The
// payer list then tells the outcome: "Own Payer" alone means nothing was imported, and three other
// names mean the import replaced it.
class ImportDemoWindow : public vexa::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        demo = vexa::test::copyDemoDatabase(dir.path());
        ASSERT_FALSE(demo.isEmpty());
        exec(u"INSERT INTO COMPANY (COMPANYID, Name) VALUES (1, 'Own Payer')"_s);
        Forms::reset();
        Forms::registerFactory(u"frmImportDemo"_s, [] { return new frmImportDemo; });
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the windows go while their factories and the database are still
        // there, and the base class is torn down last.
        Forms::unloadAllExcept({});
        settle();
        Forms::reset();
        DatabaseTest::TearDown();
    }

    frmImportDemo* open()
    {
        auto* w = qobject_cast<frmImportDemo*>(Forms::load(u"frmImportDemo"_s));
        shell.showWindow(w);
        return w;
    }
    QStringList payers()
    {
        return vexa::test::rowsOf(handle(), u"SELECT Name FROM COMPANY ORDER BY COMPANYID"_s);
    }

    QString demo;
    vexa::test::TestPrompts prompts;
    vexa::test::MdiShell shell;
};

TEST_F(ImportDemoWindow, BrowseThenProcessImportsTheChosenFile)
{
    frmImportDemo* w = open();
    EXPECT_EQ(w->windowTitle(), u"Import ZEB Demo 2013 Data"_s);
    EXPECT_EQ(w->lblMessage->text(), kOpening);
    EXPECT_TRUE(w->txtPath->text().isEmpty());
    EXPECT_TRUE(w->cmdProcess->isEnabled());
    EXPECT_EQ(w->cmdClose->text(), u"&Close"_s);
    for (QWidget* control : w->findChildren<QWidget*>())
        EXPECT_TRUE(vexa::ui::TextFits(control)) << control->objectName().toStdString();

    // An answer is queued before the click that needs it, because the dialog is answered while the
    // click is handled. Here nullopt stands for a user who cancels.
    prompts.expectShowOpen(kDialogTitle, std::nullopt);
    click(w->cmdOpen);
    EXPECT_TRUE(w->txtPath->text().isEmpty()) << "a cancelled dialog changes nothing";
    EXPECT_EQ(w->cmdClose->text(), u"&Close"_s);

    prompts.expectShowOpen(kDialogTitle, demo);
    click(w->cmdOpen);
    const PromptRecord& dialog = prompts.records().last();
    // The options are separate bits, so their sum equals the combined flags.
    EXPECT_EQ(dialog.buttons, cdlOFNFileMustExist + cdlOFNHideReadOnly);
    EXPECT_TRUE(dialog.extra.contains(u"Access Database (*.mdb) |*.mdb|"_s));
    EXPECT_EQ(w->txtPath->text(), demo);
    EXPECT_EQ(w->lblMessage->text(), u" Please click PROCESS to continue . . ."_s);
    // One button serves as both Cancel and Close, and its caption tells what a click will do. A
    // file picked through Browse turns it to Cancel, and a finished import turns it back.
    EXPECT_EQ(w->cmdClose->text(), u"&Cancel"_s);

    click(w->cmdProcess);
    EXPECT_EQ(w->lblMessage->text(), kImported);
    EXPECT_FALSE(w->cmdProcess->isEnabled());
    EXPECT_EQ(w->cmdClose->text(), u"&Close"_s);
    // "Own Payer" is gone: the demonstration payers take the place of those already there.
    EXPECT_EQ(payers(),
        (QStringList {
            u"Demo Cabinet Works Inc"_s, u"Demo Prairie Savings Bank"_s, u"Demo Retirement Plan Trust"_s }));

    click(w->cmdClose);
    settle();
    // Looked up by name, as the pointer may no longer be valid once the window has closed.
    EXPECT_EQ(Forms::loaded(u"frmImportDemo"_s), nullptr);
}

TEST_F(ImportDemoWindow, CancelEmptiesThePathAndProcessThenAsksForAFile)
{
    frmImportDemo* w = open();
    prompts.expectMsgBox(kChoose, vbOK, u"Demo File Need"_s);
    click(w->cmdProcess);

    prompts.expectShowOpen(kDialogTitle, demo);
    click(w->cmdOpen);
    click(w->cmdClose);
    EXPECT_TRUE(w->txtPath->text().isEmpty());
    EXPECT_EQ(w->lblMessage->text(), u" Import ZEB Demo 2013 Data Process is canceled."_s);
    EXPECT_EQ(w->cmdClose->text(), u"&Close"_s);
    EXPECT_TRUE(w->cmdProcess->isEnabled());
    EXPECT_TRUE(Forms::loaded(u"frmImportDemo"_s)) << "Cancel does not close the window";

    // Being asked a second time shows that Cancel left no chosen file behind for Process to use.
    prompts.expectMsgBox(kChoose, vbOK, u"Demo File Need"_s);
    click(w->cmdProcess);
    EXPECT_EQ(payers(), QStringList { u"Own Payer"_s });
}

TEST_F(ImportDemoWindow, ATypedPathIsImportedAndADamagedFileSaysWhy)
{
    // The file exists and has content but is no database, so the refusal comes from reading it.
    // The inner block closes the file, which writes its bytes out before the window opens it.
    const QString damaged = filePath(u"Damaged.mdb"_s);
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, 'x'));
    }
    frmImportDemo* w = open();
    type(w->txtPath, damaged);
    prompts.expectMsgBox(
        u"The file \"Damaged.mdb\" cannot be read as a demonstration database: it is not a database."_s, vbOK,
        u"Import ZEB Demo 2013 Data"_s);
    click(w->cmdProcess);
    EXPECT_EQ(payers(), QStringList { u"Own Payer"_s });
    EXPECT_EQ(w->lblMessage->text(), kOpening);
    EXPECT_TRUE(w->cmdProcess->isEnabled());

    // The same window is used again after the failure. The damaged path is erased first so that
    // the box holds just the new one.
    enter(w->txtPath);
    erase();
    keys(demo);
    click(w->cmdProcess);
    EXPECT_EQ(w->lblMessage->text(), kImported);
    EXPECT_EQ(w->cmdClose->text(), u"&Close"_s) << "a typed path leaves the close button as it was";
    // The count is enough here, as the names are checked in the Browse test.
    EXPECT_EQ(payers().size(), 3);
}

// A picture for a person to look at: run with --gtest_also_run_disabled_tests and VEXA_SCREENSHOTS set.
TEST_F(ImportDemoWindow, DISABLED_Screenshot)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    frmImportDemo* w = open();
    EXPECT_TRUE(vexa::ui::OuterWindow(w)->grab().save(QDir(out).filePath(u"frmImportDemo_opened.png"_s)));
    // The second picture shows the window with a file chosen, and the third the whole main window
    // around it.
    prompts.expectShowOpen(kDialogTitle, demo);
    click(w->cmdOpen);
    EXPECT_TRUE(vexa::ui::OuterWindow(w)->grab().save(QDir(out).filePath(u"frmImportDemo.png"_s)));
    EXPECT_TRUE(shell.main.grab().save(QDir(out).filePath(u"frmImportDemo_workarea.png"_s)));
}

} // namespace
