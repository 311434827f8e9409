/*
 * Runs the main window's menu and toolbar commands against a real database file and checks what
 * each leaves behind. The usual path is to register the windows a command may open, start the
 * program, queue the expected message boxes, desktop opens and process starts on `prompts`,
 * trigger the menu action, then look at the loaded windows, the status text, the exit codes and
 * the bytes on disk. Registration matters because a command is offered once its windows are
 * registered. Expectations must be queued before the trigger, since the command asks its questions
 * while the trigger is still running. Locks, a full disk and a lost folder are produced by helper
 * objects whose lifetime bounds the trouble.
 */
#include "app/MainCommands.h"

#include "app/frmArchive.h"
#include "app/frmOpen.h"

#include "MainFixture.h"
#include "TextFit.h"
#include "common/ProgramDatabase.h"
#include "help/SiteLinks.h"
#include "platform/db/Database.h"
#include "platform/db/JetErrors.h"
#include "platform/os/Registry.h"
#include "platform/prompts/Prompts.h"
#include "platform/vb/vb.h"
#include "support/OtherProgram.h"
#include "support/SmallDisk.h"
#include "support/UnsearchableFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;

namespace vexa::test {
namespace {

// Shared ground for the command tests. The program is not started in SetUp: a test first registers
// the windows it needs, then calls startWithCommands(), because what is registered decides which
// commands are enabled.
class Commands : public MainFixture {
protected:
    void SetUp() override
    {
        MainFixture::SetUp();
        registerTestWindow(u"frmQuickHelp"_s);
        registerTestDataList();
    }
    void TearDown() override
    {
        // The printer hooks are static, and the printer test installs lambdas that capture its
        // local variables by reference. Left in place they would outlive those variables and be
        // reached from a later test.
        MainCommands::setPrinterList({});
        MainCommands::setDefaultPrinterSetter({});
        MainFixture::TearDown();
    }

    // The command object is found as a child of the main window rather than built here, so the
    // tests use the one the program wired up itself. A failed EXPECT does not stop the caller, so
    // `commands` can still be null afterwards.
    frmMain& startWithCommands()
    {
        frmMain& w = start();
        commands = w.findChild<MainCommands*>();
        EXPECT_NE(commands, nullptr);
        return w;
    }

    // Fires the action without opening its menu, then lets pending events run so that windows
    // opened or closed by the command have settled before the test looks. The ASSERT returns from
    // this helper alone: after a missing item the calling test goes on.
    void trigger(const QString& item)
    {
        QAction* a = main->menuAction(item);
        ASSERT_NE(a, nullptr) << item.toStdString();
        a->trigger();
        settle();
    }

    // Opens a top-level menu with the mouse, as the user does, and gives back its popup.
    QMenu* openMenu(const QString& menuName)
    {
        QMenuBar* bar = main->menuBar();
        QAction* top = main->menuAction(menuName);
        // The geometry is in the menu bar's own coordinates, which is why the click goes to the
        // bar. Opening the popup for real also runs whatever the program does as a menu is about
        // to show, such as bringing the enabled items up to date.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        QMenu* menu = top->menu();
        EXPECT_TRUE(menu->isVisible()) << menuName.toStdString();
        return menu;
    }
    // Clicks an item of a top-level menu; a disabled item leaves the menu open, and it is closed.
    void chooseFromMenu(const QString& menuName, const QString& item)
    {
        QMenu* menu = openMenu(menuName);
        // The popup must already be open here: the item's rectangle is in the popup's coordinates,
        // and the click is sent to the popup itself.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(main->menuAction(item)).center());
        if (menu->isVisible())
            menu->close();
        settle();
    }

    // A window that is loaded but hidden counts as not shown, and so does one that is not loaded.
    // Tests that must tell these two apart ask Forms::loaded directly.
    static bool shownWindow(const QString& name)
    {
        QWidget* w = Forms::loaded(name);
        return w && w->isVisible();
    }

    // Null until startWithCommands() has run.
    MainCommands* commands = nullptr;
};

// ---- Commands that open a window ------------------------------------------------------------------

struct Opening {
    const char* item;
    QStringList shows;
    // Whether frmDataList is unloaded by the command. It is kept apart from closesChildren so that
    // a row can state one rule without the other.
    bool closesList;
    // Whether a child window the command knows nothing about, frmOther in the test, is unloaded.
    bool closesChildren;
    QString status; // empty: unchanged
};

class OpeningCommands : public Commands, public ::testing::WithParamInterface<Opening> { };

TEST_P(OpeningCommands, ShowTheirWindowsAfterTheirClosingRules)
{
    const Opening c = GetParam();
    for (const QString& name : c.shows)
        registerTestWindow(name);
    // Represents whatever child window the user may have open; no command here opens it, so its
    // absence afterwards can only mean that it was closed.
    registerTestWindow(u"frmOther"_s);
    startWithCommands();
    // Employees and tax printing refuse to open while there is no payer, so the payer has to exist
    // before the trigger or those rows would meet a message box instead.
    addPayer();
    main->showWindow(Forms::load(u"frmDataList"_s));
    main->showWindow(Forms::load(u"frmOther"_s));
    // A known text makes an untouched status bar visible: a row with an empty status expects to
    // read "before" again, while mnuComp expects "Company Information" in its place.
    main->setStatusText(u"before"_s);

    trigger(QString::fromLatin1(c.item));

    for (const QString& name : c.shows)
        EXPECT_TRUE(shownWindow(name)) << name.toStdString();
    // Both sides are booleans, so this checks closing and keeping alike. For mnuComp the list must
    // be gone (true == true); for mnuTutorial it must still be loaded (false == false).
    EXPECT_EQ(Forms::loaded(u"frmDataList"_s) == nullptr, c.closesList);
    EXPECT_EQ(Forms::loaded(u"frmOther"_s) == nullptr, c.closesChildren);
    EXPECT_TRUE(shownWindow(u"frmQuickHelp"_s)) << "the frame's companions stay";
    EXPECT_EQ(main->statusText(), c.status.isEmpty() ? u"before"_s : c.status);
}

// mnuTutorial is the one row that leaves the other windows open, and mnuElectronicFiling the one
// that must show two windows. The lambda turns the item into the test's name, so items must be
// unique and hold only characters GoogleTest accepts in names.
INSTANTIATE_TEST_SUITE_P(MainCommands, OpeningCommands,
    ::testing::Values(Opening { "mnuComp", { u"frmCompany"_s }, true, true, u"Company Information"_s },
        Opening { "mnuEmploy", { u"frmEmployees"_s }, true, true, u"Employees Information"_s },
        Opening { "mnuPayeeErr", { u"frmPayeesErr"_s }, true, true, {} },
        Opening { "mnuElectronicFiling", { u"frmTaxEfile"_s, u"frmEfileGuide"_s }, true, true, {} },
        Opening { "mnuTaxPrint", { u"frmTaxPrint"_s }, true, true, {} },
        Opening { "mnuPayerInfo", { u"frmPrintCriteria"_s }, true, true, {} },
        Opening { "mnuBakRes", { u"frmArchive"_s }, true, true, {} },
        Opening { "mnuTutorial", { u"frmTutorial"_s }, false, false, {} },
        Opening { "mnuInstructions", { u"frmInstructions"_s }, true, true, {} },
        Opening { "mnuZentarTaxForms", { u"frmAbout"_s }, true, true, {} }),
    [](const auto& info) { return std::string(info.param.item); });

// The buttons are clicked through QAbstractButton::click(), which does nothing on a disabled
// button. A button that was wrongly switched off is therefore caught by the missing window.
TEST_F(Commands, ToolbarButtonsRunTheirMenuCommands)
{
    for (const QString& name : { u"frmCompany"_s, u"frmEmployees"_s, u"frmTaxPrint"_s })
        registerTestWindow(name);
    startWithCommands();
    addPayer();
    const std::pair<const char16_t*, const char16_t*> cases[] = { { u"butCompanies", u"frmCompany" },
        { u"butemployees", u"frmEmployees" }, { u"butPrint", u"frmTaxPrint" } };
    for (const auto& [button, window] : cases) {
        main->toolButton(QString::fromUtf16(button))->click();
        settle();
        EXPECT_TRUE(shownWindow(QString::fromUtf16(window))) << QString::fromUtf16(button).toStdString();
    }
}

TEST_F(Commands, ACommandWhoseWindowsAreNotAllRegisteredIsNotOfferedAndDoesNothing)
{
    registerTestWindow(u"frmOther"_s);
    startWithCommands();
    // With a payer present, the refusal for a missing payer cannot be the reason that nothing
    // happens below.
    addPayer();
    main->showWindow(Forms::load(u"frmOther"_s));
    for (const QString& item : { u"mnuComp"_s, u"mnuPayeeErr"_s, u"mnuTaxPrinter"_s, u"mnuBakRes"_s }) {
        EXPECT_FALSE(main->menuAction(item)->isEnabled()) << item.toStdString();
        // The item is triggered although it is disabled, so the test covers both the look of the
        // menu and the effect of the command.
        trigger(item);
    }
    // Not even the closing rules ran.
    EXPECT_NE(Forms::loaded(u"frmOther"_s), nullptr);
    EXPECT_TRUE(prompts.records().isEmpty());
}

// Unlike the tests that register first and start afterwards, this one registers windows while the
// program runs, so the enabled state has to follow registrations made after the start.
TEST_F(Commands, ACommandIsOfferedOnceEveryWindowItOpensIsRegistered)
{
    struct Case {
        const char* item;
        const char* menu;
        QStringList windows;
        const char* button; // the toolbar button running the same command, if any
    };
    // Each window appears in one row only. Registrations last through the whole loop, so a window
    // shared by two rows would already be there when the later row expects its item to be off.
    const Case cases[] = {
        { "mnuComp", "mnuData", { u"frmCompany"_s }, "butCompanies" },
        { "mnuEmploy", "mnuData", { u"frmEmployees"_s }, "butemployees" },
        { "mnuPayeeErr", "mnuData", { u"frmPayeesErr"_s }, nullptr },
        { "mnuElectronicFiling", "mnuReports", { u"frmTaxEfile"_s, u"frmEfileGuide"_s }, nullptr },
        { "mnuTaxPrint", "mnuReports", { u"frmTaxPrint"_s }, "butPrint" },
        { "mnuPayerInfo", "mnuReports", { u"frmPrintCriteria"_s }, nullptr },
        { "mnuTaxPrinter", "mnuReports", { u"frmTaxPrinter"_s }, nullptr },
        // A form type needs the list window (registered by the fixture) and its own screen.
        { "mnu1099MISC", "mnuTaxForm", { u"frm1099MISC"_s }, "cmdMISC" },
        { "mnuW3", "mnuTaxForm", { u"frmW3"_s }, "cmdW3" },
    };
    startWithCommands();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const QString item = QString::fromLatin1(c.item);
        // Reads the item while its menu is open, then requires the toolbar button, where the
        // command has one, to agree with it. Both must change together or a disabled command could
        // still be reached from the toolbar.
        auto offered = [&] {
            QMenu* menu = openMenu(QString::fromLatin1(c.menu));
            const bool on = main->menuAction(item)->isEnabled();
            menu->close();
            if (c.button) {
                EXPECT_EQ(main->toolButton(QString::fromLatin1(c.button))->isEnabled(), on);
            }
            return on;
        };
        // The item must stay off until the last of its windows is there. For mnuElectronicFiling
        // it is off with none, still off once frmTaxEfile is registered, and on after
        // frmEfileGuide has followed.
        for (const QString& window : c.windows) {
            EXPECT_FALSE(offered()) << "before " << window.toStdString();
            registerTestWindow(window);
        }
        EXPECT_TRUE(offered());
    }
    // Tax Forms items whose screens are not registered stay off.
    EXPECT_FALSE(main->menuAction(u"mnu1099R"_s)->isEnabled());
    EXPECT_FALSE(main->toolButton(u"cmd1099R"_s)->isEnabled());
}

// frmEmployees is deliberately left unregistered. Had the command run its closing rules before
// finding that out, the payer window would be gone with nothing in its place.
TEST_F(Commands, EmployeePayeeWithoutItsWindowLeavesThePayerWindowOpen)
{
    registerTestWindow(u"frmCompany"_s);
    startWithCommands();
    addPayer();
    chooseFromMenu(u"mnuData"_s, u"mnuComp"_s);
    ASSERT_TRUE(shownWindow(u"frmCompany"_s));
    main->setStatusText(u"Company Information"_s);

    // The same command is tried by menu and by toolbar button, since both must leave the open
    // window and its status text alone.
    chooseFromMenu(u"mnuData"_s, u"mnuEmploy"_s);
    QTest::mouseClick(main->toolButton(u"butemployees"_s), Qt::LeftButton);
    settle();

    EXPECT_TRUE(shownWindow(u"frmCompany"_s));
    EXPECT_EQ(main->statusText(), u"Company Information"_s);
    EXPECT_TRUE(prompts.records().isEmpty());
}

// The refusal has to come before the closing rules: the data list, the unrelated child window and
// the status text are all checked to be as they were.
TEST_F(Commands, WithoutAPayerRecipientsAndPrintingSaySoAndChangeNothing)
{
    registerTestWindow(u"frmEmployees"_s);
    registerTestWindow(u"frmTaxPrint"_s);
    registerTestWindow(u"frmOther"_s);
    startWithCommands();
    main->showWindow(Forms::load(u"frmDataList"_s));
    main->showWindow(Forms::load(u"frmOther"_s));
    main->setStatusText(u"before"_s);
    // Queued in the order of the two triggers below, and the texts differ: one speaks of a
    // company/payer and an employee/payee, the other of a payer and a tax form.
    prompts.expectMsgBox(
        u"You must create at least one company/payer before you can create an employee/payee."_s, vbOK,
        u"Company/Payer Required"_s);
    prompts.expectMsgBox(u"You must create at least one payer before you can print a tax form."_s, vbOK,
        u"Company/Payer Required"_s);

    trigger(u"mnuEmploy"_s);
    trigger(u"mnuTaxPrint"_s);

    EXPECT_EQ(prompts.records().at(0).buttons, vbCritical + vbOKOnly);
    EXPECT_EQ(Forms::loaded(u"frmEmployees"_s), nullptr);
    EXPECT_EQ(Forms::loaded(u"frmTaxPrint"_s), nullptr);
    EXPECT_NE(Forms::loaded(u"frmDataList"_s), nullptr);
    EXPECT_NE(Forms::loaded(u"frmOther"_s), nullptr);
    EXPECT_EQ(main->statusText(), u"before"_s);

    // With a payer under another program's lock, the lock is named instead.
    vexa::test::OtherProgram other(folder + u"/w2013.mdb"_s);
    QString locked;
    // The helper makes assertions of its own and hands back the expected message through `locked`.
    // Without this wrapper a fatal failure inside it would not stop the test.
    ASSERT_NO_FATAL_FAILURE(holdPayerList(other, locked));
    // Queued twice because each of the two commands runs into the lock for itself.
    prompts.expectMsgBox(locked, vbOK);
    prompts.expectMsgBox(locked, vbOK);
    trigger(u"mnuEmploy"_s);
    trigger(u"mnuTaxPrint"_s);
    // Checked while the other program still holds the file, so both messages are known to have
    // come from the lock.
    prompts.verify();
    EXPECT_EQ(Forms::loaded(u"frmEmployees"_s), nullptr);
    EXPECT_EQ(Forms::loaded(u"frmTaxPrint"_s), nullptr);
    other.release();
}

TEST_F(Commands, PrinterSetupForTheProgramIsModal)
{
    registerTestWindow(u"frmTaxPrinter"_s);
    startWithCommands();
    QStringList modal;
    // Takes the place of the modal loop, so that the trigger returns without a user. A window
    // shown in the ordinary way would not pass through here, and `modal` would stay empty.
    ScopedModalRunner runner([&](QWidget* w) {
        modal << w->objectName();
        return 0;
    });
    trigger(u"mnuTaxPrinter"_s);
    EXPECT_EQ(modal, QStringList { u"frmTaxPrinter"_s });
}

TEST_F(Commands, GeneralPrinterSetupSaysWhatItChangesAndChangesItOnlyWhenTheUserSetsIt)
{
    startWithCommands();
    QStringList printers { u"Office"_s, u"Labels"_s, u"Upstairs"_s };
    // `printers` is captured by reference and read again whenever the window asks for the list.
    // Clearing it further down therefore makes the same hook report a computer without printers.
    MainCommands::setPrinterList([&] { return std::pair { printers, u"Labels"_s }; });
    QStringList setTo;
    bool setterFails = false;
    // The call is logged before the failure is thrown, so `setTo` shows that the setter was
    // reached even when it fails.
    MainCommands::setDefaultPrinterSetter([&](const QString& printer) {
        setTo << printer;
        if (setterFails)
            throw vexa::vb::VbError(482);
        return true;
    });

    struct Case {
        const char* name;
        std::function<void(PrinterChoice*)> act;
        QStringList expected;
    };
    // Starts from the preselected default. Labels is second of Office, Labels, Upstairs, so one
    // press of Down reaches Upstairs; the default is thus selected in place and not moved to the
    // top of the list.
    auto pickNextAndSet = [](PrinterChoice* d) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    };
    // Enter counts as agreeing, so the setter runs with the unchanged default. Cancel, Esc and the
    // close box expect an empty list, meaning that the setter is not called at all, which differs
    // from setting the old default again.
    const Case cases[] = {
        { "next printer, Set as Default", pickNextAndSet, { u"Upstairs"_s } },
        { "Enter keeps the default",
            [](PrinterChoice*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
            { u"Labels"_s } },
        { "Cancel", [](PrinterChoice* d) { QTest::mouseClick(d->cmdCancel, Qt::LeftButton); }, {} },
        { "Esc", [](PrinterChoice*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, {} },
        { "close box", [](PrinterChoice* d) { d->close(); }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTo.clear();
        int shown = 0;
        ScopedModalRunner runner([&](QWidget* w) {
            auto* d = qobject_cast<PrinterChoice*>(w);
            EXPECT_NE(d, nullptr);
            // EXPECT does not leave the function, and a fatal ASSERT cannot be used in a lambda
            // that returns a value, so a window of the wrong class is turned away by hand before
            // it is used.
            if (!d)
                return 0;
            ++shown;
            d->show();
            // The keyboard cases send their keys to QApplication::focusWidget(), which is null
            // while no window is active.
            QApplication::setActiveWindow(d);
            EXPECT_EQ(d->windowTitle(), u"General Printer Setup"_s);
            EXPECT_EQ(d->cmdOK->text(), u"Set as Default"_s);
            EXPECT_TRUE(d->lblNote->text().contains(u"becomes the default printer for this user"_s));
            EXPECT_EQ(d->cboPrinter->currentText(), u"Labels"_s) << "the user's default comes first";
            EXPECT_EQ(QApplication::focusWidget(), d->cboPrinter);
            EXPECT_TRUE(cutTexts(d).isEmpty()) << cutTexts(d).join(u'\n').toStdString();
            EXPECT_TRUE(touchingTexts(d).isEmpty()) << touchingTexts(d).join(u'\n').toStdString();
            // The user's action happens while the window is up. Its own result is then returned,
            // so the command sees the same outcome as from a real modal run.
            c.act(d);
            return d->result();
        });
        chooseFromMenu(u"mnuReports"_s, u"mnuPrinter"_s);
        // Guards the cases that expect an empty list: if no window had come up at all, `setTo`
        // would be empty too and they would pass for the wrong reason.
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(setTo, c.expected);
    }

    // A failure to set it, and a machine without printers, end quietly.
    setterFails = true;
    {
        ScopedModalRunner runner([&](QWidget* w) {
            // A plain cast will do, because the loop above has already shown that this menu item
            // brings up a PrinterChoice.
            auto* d = static_cast<PrinterChoice*>(w);
            d->show();
            QApplication::setActiveWindow(d);
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            return d->result();
        });
        setTo.clear();
        chooseFromMenu(u"mnuReports"_s, u"mnuPrinter"_s);
        // Proves that the setter was called and threw. That the user hears nothing of it is
        // settled by the empty prompt records at the end of the test.
        EXPECT_EQ(setTo, QStringList { u"Labels"_s });
    }
    printers.clear();
    {
        ScopedModalRunner runner([&](QWidget* w) {
            auto* d = static_cast<PrinterChoice*>(w);
            d->show();
            EXPECT_EQ(d->lblNote->text(), u"No printer is installed on this computer."_s);
            EXPECT_FALSE(d->cmdOK->isEnabled());
            // A click on a disabled button has no effect, so the window closes without an
            // acceptance and the setter must not be called.
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            return d->result();
        });
        setTo.clear();
        chooseFromMenu(u"mnuReports"_s, u"mnuPrinter"_s);
        EXPECT_TRUE(setTo.isEmpty());
    }
    EXPECT_TRUE(prompts.records().isEmpty());
}

// ---- Open and repair ------------------------------------------------------------------------------

frmOpen* openWindow()
{
    return qobject_cast<frmOpen*>(Forms::loaded(u"frmOpen"_s));
}

TEST_F(Commands, OpenDatabaseOpensTheProgramFoldersFileOrOffersTheOpenWindow)
{
    // The real window is registered here and not a test window, because the test reads its mode,
    // fills in its folder and file name and presses its OK.
    Forms::registerFactory(u"frmOpen"_s, [] { return new frmOpen; });
    startWithCommands();
    main->mnuClose_Click();
    ASSERT_FALSE(dbObj().isOpen());
    ASSERT_TRUE(main->menuAction(u"mnuOpen"_s)->isEnabled());
    // Any index other than -1 will do: opening a database must reset it, and the check below would
    // prove nothing if it were already -1.
    main->setCompIndex(u"3"_s);

    trigger(u"mnuOpen"_s);
    EXPECT_TRUE(dbObj().isOpen());
    EXPECT_EQ(main->caption(), u"Vexa for 2013"_s);
    EXPECT_EQ(main->compIndex(), u"-1"_s);
    EXPECT_EQ(Forms::loaded(u"frmOpen"_s), nullptr);
    EXPECT_TRUE(main->menuAction(u"mnuData"_s)->isEnabled());

    // Held by another program, the file is named by its lock before the open window asks for one.
    main->mnuClose_Click();
    {
        vexa::test::OtherProgram other(folder + u"/w2013.mdb"_s);
        other.lock();
        // The lock has to outlast the program's own wait for it. A shorter hold would let the
        // command open the file after all, with no message.
        other.holdPastTheWait();
        prompts.expectMsgBox(u"Another program holds the database "_s
                + QDir::toNativeSeparators(folder + u"/w2013.mdb"_s)
                + u" locked. Close that program, then start Vexa again."_s,
            vbOK, u"Vexa for 2013"_s);
        trigger(u"mnuOpen"_s);
        prompts.verify();
        EXPECT_FALSE(dbObj().isOpen());
        ASSERT_NE(openWindow(), nullptr);
        EXPECT_TRUE(openWindow()->isVisible());
        // Unloaded so that the next step finds a window made by its own trigger and not this one.
        Forms::unload(u"frmOpen"_s);
    }

    // Without the file the open window comes, in open mode, and the command carries on.
    ASSERT_TRUE(QFile::rename(folder + u"/w2013.mdb"_s, folder + u"/elsewhere.mdb"_s));
    trigger(u"mnuOpen"_s);
    EXPECT_FALSE(dbObj().isOpen());
    ASSERT_NE(openWindow(), nullptr);
    EXPECT_TRUE(openWindow()->isVisible());
    EXPECT_EQ(openWindow()->openWindowMode(), 1);
    EXPECT_EQ(main->caption(), u"Vexa for 2013"_s);

    // Repair then serves its own mode, not the one the window was loaded with.
    trigger(u"mnuRepair"_s);
    ASSERT_NE(openWindow(), nullptr);
    EXPECT_TRUE(openWindow()->isVisible());
    EXPECT_EQ(openWindow()->openWindowMode(), 2);
    EXPECT_EQ(sharedState().OpenWindowMode, 2);

    // A file the window opens becomes the program's database.
    const QString chosen = folder + u"/elsewhere.mdb"_s;
    // Goes back from mode 2 to 1, so the switch is proved in both directions before the window is
    // used to open a file.
    trigger(u"mnuOpen"_s);
    ASSERT_EQ(openWindow()->openWindowMode(), 1);
    openWindow()->setDirectory(folder);
    openWindow()->txtFileName->setText(u"elsewhere.mdb"_s);
    openWindow()->cmdOK_Click();
    settle();
    EXPECT_TRUE(dbObj().isOpen());
    EXPECT_EQ(sharedState().DatabasePath, chosen);
    EXPECT_TRUE(main->menuAction(u"mnuData"_s)->isEnabled());
    // For the program folder's own file the caption was the plain title; a file picked by the user
    // is named in it.
    EXPECT_TRUE(main->caption().contains(u"elsewhere.mdb"_s));
}

// ---- View switches --------------------------------------------------------------------------------

TEST_F(Commands, ViewSwitchesHideAndShowTheirPanelsWithTheTick)
{
    startWithCommands();
    struct Switch {
        const char16_t* item;
        QWidget* panel;
    };
    // Each panel goes through a full cycle, from ticked and shown to unticked and hidden and back,
    // so both are showing again when the loop ends.
    for (const Switch& s :
        { Switch { u"mnuVtool", main->toolBarPanel() }, Switch { u"mnuVstatus", main->statusBarPanel() } }) {
        QAction* a = main->menuAction(QString::fromUtf16(s.item));
        ASSERT_TRUE(a->isChecked());
        a->trigger();
        EXPECT_FALSE(a->isChecked());
        // isHidden() tells whether the panel itself was hidden. isVisible() would also be false
        // merely because a parent is not on the screen.
        EXPECT_TRUE(s.panel->isHidden());
        a->trigger();
        EXPECT_TRUE(a->isChecked());
        EXPECT_FALSE(s.panel->isHidden());
    }
    // Calls the handler with no action triggered first. The panel must hide here as well, so the
    // handler cannot count on QAction having flipped the tick for it.
    commands->mnuVtool_Click();
    EXPECT_TRUE(main->toolBarPanel()->isHidden());
}

// ---- Outside programs, links and help -------------------------------------------------------------

TEST_F(Commands, SiteExtensionFormAndUpdaterGoThroughTheDesktop)
{
    registerTestWindow(u"frmOther"_s);
    startWithCommands();
    main->showWindow(Forms::load(u"frmOther"_s));
    QDir(folder).mkpath(u"Forms1"_s);
    // The form has to exist, or the command reports it missing instead of passing it to the
    // desktop.
    touch(folder + u"/Forms1/f8809.pdf"_s);
    prompts.expectShellOpen(vexa::help::siteAddress(vexa::help::kEfileWebsite));
    prompts.expectShellOpen(folder + u"/Forms1/f8809.pdf"_s);
    prompts.expectStartProcess(u"Vexa2013UpdateClient"_s);

    trigger(u"mnuEfileSite"_s);
    trigger(u"mnuRequest"_s);
    // Checked between the triggers on purpose: the web site and the extension form leave the child
    // windows open, while the updater that follows closes them.
    EXPECT_NE(Forms::loaded(u"frmOther"_s), nullptr);
    trigger(u"mnuUpdate"_s);

    // The queue was given the bare program name; the full path and the argument are checked from
    // the record of the call.
    const PromptRecord& update = prompts.records().last();
    EXPECT_EQ(update.text, folder + u"/Vexa2013UpdateClient"_s);
    EXPECT_EQ(update.extra, QStringList { u"/show"_s });
    EXPECT_EQ(Forms::loaded(u"frmOther"_s), nullptr) << "the child windows close first";
}

TEST_F(Commands, AMissingExtensionFormOrDesktopHandlerIsToldToTheUser)
{
    startWithCommands();
    const QString form = folder + u"/Forms1/f8809.pdf"_s;
    const QString site = vexa::help::siteAddress(vexa::help::kEfileWebsite);
    // The first of three failures in turn: no form on disk, then a form that nothing can open,
    // then a web address that nothing can open.
    prompts.expectMsgBox(
        u"The extension request form is missing: \r\n"_s + form, vbOK, u"Request For Extension"_s);
    trigger(u"mnuRequest"_s);

    QDir(folder).mkpath(u"Forms1"_s);
    touch(form);
    // The false makes the desktop report that it has no program for the file, which has to lead to
    // a message and not to silence.
    prompts.expectShellOpen(form, false);
    prompts.expectMsgBox(
        u"No program to open PDF files is set up on this computer."_s, vbOK, u"Request For Extension"_s);
    trigger(u"mnuRequest"_s);

    prompts.expectShellOpen(site, false);
    prompts.expectMsgBox(u"No web browser is set up on this computer to open the e-file web site."_s, vbOK,
        u"Go To E-File Website"_s);
    trigger(u"mnuEfileSite"_s);

    // The records run in call order: 0 is the missing form, 1 the attempt to open it, 2 the
    // message about that, 3 the attempt on the web site and 4 its message. Records 2 and 4 must
    // end with what could not be opened, so that the user can still find it.
    ASSERT_EQ(prompts.records().size(), 5);
    EXPECT_TRUE(prompts.records().at(4).text.endsWith(site));
    EXPECT_EQ(prompts.records().at(4).buttons, vbExclamation);
    EXPECT_TRUE(prompts.records().at(2).text.endsWith(form));
}

TEST_F(Commands, HelpContentsAndTheHelpButtonShowTheTableOfContents)
{
    // The help file is put in the folder the tested program runs from before the start. If the
    // copy fails the test stops here, since the help calls below would have nothing to show.
    ASSERT_TRUE(QFile::copy(QDir(programFolder()).filePath(u"Vexa2013.qch"_s), folder + u"/Vexa2013.qch"_s));
    startWithCommands();
    // Two expectations, one for the menu item and one for the toolbar button, both leading to the
    // same page.
    prompts.expectShowHelp(u"TOC.htm"_s).expectShowHelp(u"TOC.htm"_s);
    trigger(u"mnuCont"_s);
    main->toolButton(u"butHelp"_s)->click();
    settle();
    EXPECT_EQ(prompts.records().size(), 2);
}

// ---- Compact Database -----------------------------------------------------------------------------

// The question says the file itself is replaced, that nothing of it as it stands is kept, and that the
// program ends.
const QString kCompactQuestion
    = u"All forms need to close before \r\nthe database can be compacted.\r\n"
      u"Its file is replaced by a compacted copy that holds the same data; no copy of "
      u"the file as it stands now is kept. Vexa closes when it is done."_s;
const QString kTitle = u"Vexa for 2013"_s;

TEST_F(Commands, CompactAnsweredWithCancelChangesNothing)
{
    registerTestWindow(u"frmOther"_s);
    startWithCommands();
    main->showWindow(Forms::load(u"frmOther"_s));
    prompts.expectMsgBox(kCompactQuestion, vbCancel, u"Compacting Database"_s);
    const QString path = folder + u"/w2013.mdb"_s;
    // The whole file is read and compared, since a replacement holding the same data could still
    // differ in its bytes.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    trigger(u"mnuCompact"_s);
    EXPECT_EQ(prompts.records().at(0).buttons, vbCritical + vbOKCancel);
    EXPECT_TRUE(dbObj().isOpen());
    EXPECT_NE(Forms::loaded(u"frmOther"_s), nullptr);
    EXPECT_TRUE(exitCodes.isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the file is not replaced";
    // The working copy's name begins with a dot, so QDir::Hidden is needed to see it. The pattern
    // matches a name such as .w2013.mdb.vexa-0123456789ab.part.
    EXPECT_EQ(QDir(folder).entryList({ u".*.vexa-*"_s }, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(Commands, CompactKeepsTheDataShrinksTheFileAndEndsWithoutABackupOffer)
{
    startWithCommands();
    addPayer();
    // Execute gives back an error when it fails and an empty result when it works, hence
    // ASSERT_FALSE for a statement that must succeed.
    ASSERT_FALSE(dbObj().Execute(u"CREATE TABLE Bulk (x LONGTEXT);"_s, u"test"_s));
    // Makes free space to reclaim: 2000 rows, each the hexadecimal text of 500 random bytes, so
    // 1000 characters a row and about two million in all. Dropping the table then leaves its pages
    // unused inside the file.
    ASSERT_FALSE(
        dbObj().Execute(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                        "INSERT INTO Bulk SELECT hex(randomblob(500)) FROM n;"_s,
            u"test"_s));
    ASSERT_FALSE(dbObj().Execute(u"DROP TABLE Bulk;"_s, u"test"_s));
    const QString path = folder + u"/w2013.mdb"_s;
    // Measured after the table is dropped, so the later comparison shows what compacting gained
    // and not the drop itself.
    const qint64 before = QFileInfo(path).size();
    // The copy a stopped compaction left under the program's own name goes; a file of the user's
    // under the name the copy once took stays.
    const QString leftover = folder + u"/.w2013.mdb.vexa-0123456789ab.part"_s;
    touch(leftover);
    QFile users(folder + u"/w20132.mdb"_s);
    ASSERT_TRUE(users.open(QIODevice::WriteOnly));
    users.write("the user's");
    users.close();

    prompts.expectMsgBox(kCompactQuestion, vbOK, u"Compacting Database"_s);
    prompts.expectMsgBox(u"Database is compacted: its file was replaced by a compacted copy that holds the "
                         u"same data.\r\nVexa program is now closed. "_s,
        vbOK, u"Vexa for 2013"_s);
    // No "Would you like to back up your data now?": there is no open database to back up.
    trigger(u"mnuCompact"_s);

    // One orderly exit with code 0. The list would show a second exit as well.
    EXPECT_EQ(exitCodes, QList<int> { 0 });
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(dbObj().isOpen());
    EXPECT_FALSE(QFileInfo::exists(leftover));
    // Read back because the compaction clears away leftovers beside the database and must not take
    // a similarly named file with them.
    ASSERT_TRUE(users.open(QIODevice::ReadOnly));
    EXPECT_EQ(users.readAll(), QByteArray("the user's"));
    EXPECT_EQ(QDir(folder).entryList({ u".*.vexa-*"_s }, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_LT(QFileInfo(path).size(), before);
    // Opened afresh from the disk, since the program has closed its own connection. This proves
    // that the file now under that name is a complete database with the payer in it.
    auto db = vexa::db::Database::open(path);
    auto rs = db->OpenRecordset(u"SELECT Name FROM COMPANY WHERE COMPANYID = 1"_s);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->value(u"Name"_s).toString(), u"Acme"_s);
}

// Beside another program's lock the compaction refuses before anything is closed, and names the lock.
TEST_F(Commands, ACompactThatFailsKeepsTheDatabaseOpenAndTheProgramRunning)
{
    registerTestWindow(u"frmOther"_s);
    startWithCommands();
    addPayer();
    main->showWindow(Forms::load(u"frmOther"_s));
    const QString path = folder + u"/w2013.mdb"_s;
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // Taken after the payer is added, so the bytes are those the refused compaction has to leave
    // behind.
    const QByteArray bytes = original.readAll();
    original.close();

    prompts.expectMsgBox(kCompactQuestion, vbOK, u"Compacting Database"_s);
    // The text is built from the error code and the path the program uses, so the message must
    // carry the lock's own explanation and not just the general first line.
    prompts.expectMsgBox(
        u"The database could not be compacted.\r\n"_s + vexa::db::storageFaultText(SQLITE_BUSY, path), vbOK,
        kTitle);
    {
        OtherProgram other(path);
        // A write in progress, held longer than the program waits, is what makes the compaction
        // give up as busy.
        other.write();
        other.holdPastTheWait();
        trigger(u"mnuCompact"_s);
        // At least one wait shows that the program really met the lock and sat it out, and did not
        // fail for some other reason.
        EXPECT_GE(other.waits, 1);
    }

    EXPECT_NE(Forms::loaded(u"frmOther"_s), nullptr) << "nothing was closed";
    EXPECT_TRUE(exitCodes.isEmpty());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(dbObj().isOpen());
    EXPECT_EQ(sharedState().DatabasePath, path);
    EXPECT_TRUE(main->menuAction(u"mnuData"_s)->isEnabled());
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}

// A disk without room for the compacted copy is named as full once every window has closed: the
// database, left as it was, is open again and the program goes on.
TEST_F(Commands, ACompactOntoAFullDiskNamesItAndOpensTheDatabaseAgain)
{
    const QString small = folder + u"/small"_s;
    // The disk gets the size of the database plus 512 KiB (512 << 10 is 524288 bytes), which
    // leaves room to start the program and add a payer before the rest is filled up.
    SmallDisk disk(small, QFileInfo(path).size() + (512 << 10));
    // Where such a disk cannot be mounted the test is skipped with the reason, as the machine and
    // not the program is at fault.
    if (!disk.mounted)
        GTEST_SKIP() << "no small disk: " << disk.why;
    const QString target = small + u"/taxes.db"_s;
    // The database moves to the small disk and a link takes its old name. The program goes on
    // using its usual path while its writes land on the disk that will be full.
    ASSERT_TRUE(QFile::rename(path, target));
    ASSERT_TRUE(QFile::link(target, path));
    startWithCommands();
    addPayer();
    // Has to come after addPayer(), which needs free space itself.
    ASSERT_NO_FATAL_FAILURE(disk.fill());
    const auto fileBytes = [&] {
        QFile f(target);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = fileBytes();

    prompts.expectMsgBox(kCompactQuestion, vbOK, u"Compacting Database"_s);
    // The fault is reported for `path`, the name the program opened, and not for the link's
    // target.
    prompts.expectMsgBox(
        u"The database could not be compacted.\r\n"_s + vexa::db::storageFaultText(SQLITE_FULL, path), vbOK,
        kTitle);
    trigger(u"mnuCompact"_s);

    EXPECT_TRUE(exitCodes.isEmpty());
    EXPECT_TRUE(dbObj().isOpen());
    EXPECT_EQ(sharedState().DatabasePath, path);
    EXPECT_TRUE(main->menuAction(u"mnuData"_s)->isEnabled());
    EXPECT_EQ(fileBytes(), before);
    // The link must still be a link: a compaction that put a plain file under this name would have
    // moved the database off its disk.
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    // Closes the file while the disk is still there; `disk` goes out of scope when the test body
    // ends, before TearDown runs.
    dbObj().CloseDB();
}

// A window whose closing runs `onClose` first: what the system does as the windows close.
class WindowClosingWith : public TestWindow {
public:
    using TestWindow::TestWindow;
    // Static because Forms creates the window and the test never holds it at construction. It is
    // shared by all windows of this class and outlives the test, so whoever sets it must clear it
    // again.
    static inline std::function<void()> onClose;

protected:
    // The hook runs before the base class handles the event, so the trouble it causes is already
    // there when the command carries on after the closing.
    void closeEvent(QCloseEvent* e) override
    {
        if (onClose)
            onClose();
        TestWindow::closeEvent(e);
    }
};

// The system stops answering the looks into the program folder as the windows close for the
// compaction (a network share that goes away), and goes on refusing them: the compaction names the
// failed read, and the words say the database could not be opened again, and why. The main window
// then offers what it offers with no database open, and its File, Open Database opens the database,
// as they say, once the system answers again.
TEST_F(Commands, ACompactWhoseDatabaseCannotBeOpenedAgainSaysSoAndLeavesNoDatabaseOpen)
{
    registerTestWindow<WindowClosingWith>(u"frmOther"_s);
    startWithCommands();
    addPayer();
    main->showWindow(Forms::load(u"frmOther"_s));
    const QString failed = vexa::db::storageFaultText(SQLITE_IOERR_READ, path);
    // Empty until the window closes; the folder has to be readable up to that moment for the
    // program to start and reach the compaction.
    std::optional<UnsearchableFolder> lost;
    WindowClosingWith::onClose = [&] { lost.emplace(folder); };
    // Runs on every way out, a failed ASSERT included. It drops the hook, which refers to locals
    // of this test, and gives the folder back so that the clean-up can reach it. Declared after
    // `lost`, it runs before `lost` is destroyed.
    const auto healed = qScopeGuard([&] {
        WindowClosingWith::onClose = {};
        lost.reset();
    });

    prompts.expectMsgBox(kCompactQuestion, vbOK, u"Compacting Database"_s);
    // The same fault appears twice in the text: once as the reason the compaction failed, once as
    // the reason the database could not be opened again.
    prompts.expectMsgBox(u"The database could not be compacted.\r\n"_s + failed
            + u"\r\nThe database has not been changed, but it could not be opened again:\r\n"_s + failed
            + u"\r\nNo database is open now: once that is mended, open it with File, Open Database."_s,
        vbOK, kTitle);
    trigger(u"mnuCompact"_s);
    prompts.verify();
    // Confirms that the hook ran and the folder really was refused. Otherwise the checks that
    // follow would say nothing about a lost folder.
    ASSERT_TRUE(lost && lost->held);
    EXPECT_FALSE(dbObj().isOpen());
    EXPECT_TRUE(exitCodes.isEmpty());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->caption(), kTitle);
    EXPECT_TRUE(main->menuAction(u"mnuOpen"_s)->isEnabled());
    // These three menus work on an open database, so they must go dark together, while Open
    // Database stays available as the way back.
    for (const QString& menu : { u"mnuData"_s, u"mnuTaxForm"_s, u"mnuMaintenance"_s })
        EXPECT_FALSE(main->menuAction(menu)->isEnabled()) << menu.toStdString();

    lost.reset();
    trigger(u"mnuOpen"_s);
    EXPECT_TRUE(dbObj().isOpen());
    EXPECT_TRUE(main->menuAction(u"mnuData"_s)->isEnabled());
    // Reads the payer through the program's own reopened connection, which shows that the data
    // came through the failed compaction.
    auto rs = dbObj().GetDBHandle()->OpenRecordset(u"SELECT Name FROM COMPANY WHERE COMPANYID = 1"_s);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->value(u"Name"_s).toString(), u"Acme"_s);
}

// Calls the compaction directly, with no main window. A value in the result is an error; an empty
// result would mean success.
TEST(CompactDatabase, RefusesWhatItCannotCompactAndLeavesNoCopy)
{
    QTemporaryDir dir;
    EXPECT_TRUE(morvconst::CompactDatabase(dir.filePath(u"missing.mdb"_s)).has_value());

    const QString notADatabase = dir.filePath(u"text.mdb"_s);
    const QByteArray text = "this is no database, only some text that fills the first page of the file\n";
    QFile f(notADatabase);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    EXPECT_TRUE(morvconst::CompactDatabase(notADatabase).has_value());
    // One listing covers both attempts: neither a file created for the missing name nor a
    // half-made copy may be left. Hidden files are included because the working copies begin with
    // a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { u"text.mdb"_s });
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), text);
}

// A window whose user answers Cancel to its own question about his changes stays open.
class KeptWindow : public TestWindow {
public:
    using TestWindow::TestWindow;
    bool asking = true;

protected:
    // Cancel ignores the event and the window stays; another answer closes it. With `asking` false
    // the condition ends at once, so no question is put. The box's title is the window's own,
    // which is how the expectations tell which window asked.
    void closeEvent(QCloseEvent* e) override
    {
        if (asking
            && vexa::prompts::prompts().MsgBox(
                   u"Save the changes?"_s, vbYesNoCancel + vbQuestion, windowTitle())
                == vbCancel)
            e->ignore();
        else
            TestWindow::closeEvent(e);
    }
};

// A Backup or a Compact that a window kept open stops says which window and why; the database, its
// file and the main window's background, tutorial and quick-help windows stay as they were.
TEST_F(Commands, ABackupOrCompactStoppedByAWindowKeptOpenSaysWhichAndLeavesTheMainWindowAsItWas)
{
    registerTestWindow<KeptWindow>(u"frmCompany"_s);
    registerTestWindow(u"frmTutorial"_s);
    Forms::registerFactory(u"frmArchive"_s, [] { return new frmArchive; });
    startWithCommands();
    addPayer();
    for (const QString& name : { u"frmTutorial"_s, u"frmQuickHelp"_s, u"frmCompany"_s })
        main->showWindow(Forms::load(name));
    settle();
    const QString path = folder + u"/w2013.mdb"_s;
    const auto fileBytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = fileBytes();
    const QStringList companions { u"frmBackground"_s, u"frmTutorial"_s, u"frmQuickHelp"_s };
    for (const QString& name : companions)
        ASSERT_TRUE(shownWindow(name)) << name.toStdString();
    const QString kept = u"The window \"frmCompany\" stayed open, with changes not yet saved or work still "
                         "under way. Save or close that window, then try again."_s;
    // Run after each attempt. It gathers all that a stopped command must not have touched:
    // companion windows, the kept window, the open database, its bytes, working copies and the
    // backup folder.
    const auto unchanged = [&](const char* after) {
        SCOPED_TRACE(after);
        for (const QString& name : companions)
            EXPECT_TRUE(shownWindow(name)) << name.toStdString();
        EXPECT_TRUE(shownWindow(u"frmCompany"_s));
        EXPECT_TRUE(dbObj().isOpen());
        EXPECT_TRUE(main->menuAction(u"mnuData"_s)->isEnabled());
        EXPECT_TRUE(exitCodes.isEmpty());
        EXPECT_EQ(fileBytes(), before);
        EXPECT_EQ(QDir(folder).entryList({ u".*.vexa-*"_s }, QDir::Files | QDir::Hidden), QStringList());
        EXPECT_FALSE(
            QFileInfo::exists(folder + u"/Backup/"_s + QFileInfo(morvconst::BackupFileName()).fileName()));
    };

    // The order is fixed by the flow: the user agrees to the compaction, then the window is asked
    // to close and refuses, then the failure names that window.
    prompts.expectMsgBox(kCompactQuestion, vbOK, u"Compacting Database"_s);
    prompts.expectMsgBox(u"Save the changes?"_s, vbCancel, u"frmCompany"_s);
    prompts.expectMsgBox(u"The database could not be compacted.\r\n"_s + kept, vbOK, kTitle);
    trigger(u"mnuCompact"_s);
    unchanged("compact");

    // Utilities > Backup/Restore DB closes the others before its window opens: the window kept stops
    // it there. The backup window opened beside the kept one (as it asks the others to close as it
    // loads), then its Back up button.
    prompts.expectMsgBox(u"Save the changes?"_s, vbCancel, u"frmCompany"_s);
    trigger(u"mnuBakRes"_s);
    EXPECT_EQ(Forms::loaded(u"frmArchive"_s), nullptr);
    unchanged("backup window");
    // Loading the backup window directly gets round the menu command's own check. The load asks
    // the others to close, is refused once, and the window still opens beside the kept one.
    prompts.expectMsgBox(u"Save the changes?"_s, vbCancel, u"frmCompany"_s);
    auto* archive = qobject_cast<frmArchive*>(Forms::load(u"frmArchive"_s));
    ASSERT_NE(archive, nullptr);
    main->showWindow(archive);
    settle();
    // Pressing the button asks the kept window a second time, and the refusal now stops the backup
    // itself and is explained to the user.
    prompts.expectMsgBox(u"Save the changes?"_s, vbCancel, u"frmCompany"_s);
    prompts.expectMsgBox(u"The backup copy could not be made:\r\n"_s + kept
            + u"\r\nThe database has not been changed and is open again."_s,
        vbOK, u"Backup Data"_s);
    QTest::mouseClick(archive->cmdBackup, Qt::LeftButton);
    settle();
    unchanged("backup");
    prompts.verify();
    // Lets the window go without a question. Otherwise the closing at the end of the test would
    // ask again with no answer queued.
    static_cast<KeptWindow*>(Forms::loaded(u"frmCompany"_s))->asking = false;
}

// Each way the program makes a backup copy, within one minute: Restore's copy of the database it
// replaces, then the Backup the close question offers, then the archive window's Back up. Each takes a
// name no file has, its words name that file, and each earlier copy still holds what it held: the data
// a Restore replaced is never lost to a Backup made after it.
TEST_F(Commands, EveryBackupOfOneMinuteTakesANameOfItsOwnAndKeepsTheEarlierCopies)
{
    // Kept as a lambda because the same windows are registered again after each restart.
    const auto registerWindows = [] {
        registerTestWindow(u"frmQuickHelp"_s);
        registerTestDataList();
        Forms::registerFactory(u"frmArchive"_s, [] { return new frmArchive; });
    };
    registerWindows();
    // The clock stands still at 09:15:42 on 26 February 2014. Names carry the time to the minute
    // only (2014-02-26--0915), so all three backups want the same name and have to be told apart
    // by a suffix.
    vexa::vb::setClock([] { return QDateTime(QDate(2014, 2, 26), QTime(9, 15, 42)); });
    // The clock is shared by the whole program, so it must be put back even when an ASSERT ends
    // the test early.
    const auto realClock = qScopeGuard([] { vexa::vb::setClock(nullptr); });
    const QString backups = folder + u"/Backup/Vexa-Bkp_2014-02-26--0915"_s;
    const auto fileBytes = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Changes the data between backups. Otherwise a copy that overwrote an earlier one could hold
    // the same bytes and go unnoticed.
    const auto renamePayer = [](const QString& name) {
        ASSERT_FALSE(dbObj().Execute(u"UPDATE COMPANY SET Name = ?"_s, u"test"_s, { name }));
    };
    // Each copy made, and what the database held as it was made.
    std::map<QString, QByteArray> copies;
    // A backup or an exit ends the program, so each further step needs a new run on the same
    // folder. The exit codes of the run before are cleared with it.
    const auto restart = [&] {
        shutDown();
        exitCodes.clear();
        // The program's windows as a new start finds them.
        registerWindows();
        startWithCommands();
    };

    startWithCommands();
    addPayer();
    const QString chosen = folder + u"/chosen.bkp"_s;
    // Copied before the rename, so the file to restore and the database it replaces hold different
    // names for the payer.
    ASSERT_TRUE(QFile::copy(path, chosen));
    renamePayer(u"Only in the database Restore replaces"_s);

    // The bytes are taken before the command runs: this copy has to hold what the restore is about
    // to overwrite.
    copies[backups + u".bkp"_s] = fileBytes(path);
    chooseFromMenu(u"mnuMaintenance"_s, u"mnuBakRes"_s);
    auto* archive = qobject_cast<frmArchive*>(Forms::loaded(u"frmArchive"_s));
    ASSERT_NE(archive, nullptr);
    prompts.expectMsgBox(u"Restoring the database replaces all the data"_s, vbOK)
        .expectShowOpen(u"Restore Vexa Database"_s, chosen)
        .expectMsgBox(
            u"The data it held before is kept in\r\n"_s + backups + u".bkp."_s, vbOK, u"Database restored"_s);
    QTest::mouseClick(archive->cmdRestore, Qt::LeftButton);
    settle();
    prompts.verify();
    // Restoring means the database file is now byte for byte the chosen one.
    EXPECT_EQ(fileBytes(path), fileBytes(chosen));

    restart();
    // The plain name is taken by the restore's copy, so this backup must move on to -2, and the
    // one after it to -3.
    copies[backups + u"-2.bkp"_s] = fileBytes(path);
    prompts.expectMsgBox(u"Would you like to back up your data now?"_s, vbYes, u"Backup Data"_s)
        .expectMsgBox(u"Vexa database has been saved as: \r\n"_s + backups
                + u"-2.bkp\r\nVexa program is now closed. "_s,
            vbOK, kTitle);
    chooseFromMenu(u"mnuFile"_s, u"mnuExit"_s);
    prompts.verify();

    restart();
    renamePayer(u"Renamed after the close question's backup"_s);
    copies[backups + u"-3.bkp"_s] = fileBytes(path);
    chooseFromMenu(u"mnuMaintenance"_s, u"mnuBakRes"_s);
    archive = qobject_cast<frmArchive*>(Forms::loaded(u"frmArchive"_s));
    ASSERT_NE(archive, nullptr);
    prompts.expectMsgBox(
        u"Vexa database has been saved as: \r\n"_s + backups + u"-3.bkp\r\nVexa program is now closed. "_s,
        vbOK, kTitle);
    QTest::mouseClick(archive->cmdBackup, Qt::LeftButton);
    settle();
    prompts.verify();

    QStringList made;
    for (const auto& [copy, held] : copies) {
        // All copies are compared at the end and not as they are made, which is what catches a
        // later backup that wrote over an earlier one.
        EXPECT_EQ(fileBytes(copy), held) << copy.toStdString();
        made << QFileInfo(copy).fileName();
    }
    // The map walks its keys in order, and '-' sorts before '.', so `made` lists the -2 copy, then
    // -3, then the one without a suffix. The folder listing sorts by name to match, and a surplus
    // file would also make the two differ.
    EXPECT_EQ(QDir(folder + u"/Backup"_s).entryList(QDir::Files | QDir::Hidden, QDir::Name), made);
}

// Every command that closes the other windows before it opens its own (a form type from the
// toolbar or the Tax Forms menu, the payer and recipient windows, e-file, print, reports, backup,
// last year's import, the updater, the instructions, About) stops at a window its user keeps: the
// window is asked once, nothing opens or starts, and the kept window stays the active one.
TEST_F(Commands, ACommandThatClosesTheOtherWindowsStopsAtAWindowItsUserKeeps)
{
    registerFormTypeStandIns();
    registerTestWindow<KeptWindow>(u"frmKept"_s);
    registerTestWindow(u"frmTutorial"_s);
    for (const QString& name : { u"frmCompany"_s, u"frmEmployees"_s, u"frmPayeesErr"_s, u"frmTaxEfile"_s,
             u"frmEfileGuide"_s, u"frmTaxPrint"_s, u"frmPrintCriteria"_s, u"frmArchive"_s,
             u"frmInstructions"_s, u"frmAbout"_s, u"frmRollOverMsg"_s })
        registerTestWindow(name);
    startWithCommands();
    // Without a payer the employee and print commands would stop at their own refusal and not get
    // as far as closing windows.
    addPayer();
    for (const QString& name : { u"frmTutorial"_s, u"frmKept"_s })
        main->showWindow(Forms::load(name));
    settle();
    QWidget* kept = Forms::loaded(u"frmKept"_s);
    // The list of loaded windows is compared after each command, which shows both a window that
    // opened and one that was closed before the stop.
    const QStringList before = loadedWindows();
    struct Case {
        const char* control;
        const char* menu; // null: a toolbar button
    };
    // Some commands appear as a toolbar button and again as a menu item, because both ways have to
    // stop at the kept window.
    const Case cases[] = { { "cmdW2", nullptr }, { "butPrint", nullptr }, { "butCompanies", nullptr },
        { "butemployees", nullptr }, { "mnu1099MISC", "mnuTaxForm" }, { "mnuW3", "mnuTaxForm" },
        { "mnuComp", "mnuData" }, { "mnuEmploy", "mnuData" }, { "mnuPayeeErr", "mnuData" },
        { "mnuElectronicFiling", "mnuReports" }, { "mnuTaxPrint", "mnuReports" },
        { "mnuPayerInfo", "mnuReports" }, { "mnuBakRes", "mnuMaintenance" },
        { "mnuImportLastYear", "mnuMaintenance" }, { "mnuInstructions", "mnuHelp" },
        { "mnuUpdate", "mnuHelp" }, { "mnuZentarTaxForms", "mnuHelp" } };
    for (const Case& c : cases) {
        const QString control = QString::fromLatin1(c.control);
        SCOPED_TRACE(control.toStdString());
        // Another window active before the command, as the user left it: the kept one comes forward.
        main->mdiArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow*>(Forms::loaded(u"frmTutorial"_s)->parentWidget()));
        // Exactly one answer is queued per command, and verify() below checks it off before the
        // next round: the kept window is to be asked once, neither skipped nor asked again.
        prompts.expectMsgBox(u"Save the changes?"_s, vbCancel, u"frmKept"_s);
        if (c.menu)
            chooseFromMenu(QString::fromLatin1(c.menu), control);
        else
            QTest::mouseClick(main->toolButton(control), Qt::LeftButton);
        settle();
        prompts.verify();
        EXPECT_EQ(loadedWindows(), before);
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), kept->parentWidget());
    }

    // A Cancel given up: the next command goes on.
    static_cast<KeptWindow*>(kept)->asking = false;
    QTest::mouseClick(main->toolButton(u"cmdW2"_s), Qt::LeftButton);
    settle();
    EXPECT_TRUE(shownWindow(u"frmW2"_s));
    EXPECT_EQ(Forms::loaded(u"frmKept"_s), nullptr);
}

// ---- Import Prior Tax Year Data -------------------------------------------------------------------

struct PriorYear {
    const char* name;
    bool key = true;
    bool tps = true;
    bool noData = false;
    bool filersDone = false;
    // Whether the current database's Filer table gets a row before the command runs. With
    // filersDone set, this is what decides between opening the import window and reporting that
    // all payers are imported.
    bool filers = false;
    bool filersXml = false;
    // 0 is "not now" and -1 is "yes". Unset means that the row expects no such question.
    std::optional<int> answer {}; // the rollover offer in mode "Main" and its answer
    QString offerMode {}; // the rollover window's face, when it shows
    // False when the offer is expected as an ordinary window that stays open beside the main one.
    bool offerModal = true;
    bool importShown = false;
    // Empty when no message box is expected.
    QString message {};
    // Whether the NOXML table must exist in the database after the command.
    bool noxmlAfter = false;
    bool otherReads = false; // another program reads the file past the lock wait, then lets go
};

class ImportPriorYear : public Commands, public ::testing::WithParamInterface<PriorYear> { };

TEST_P(ImportPriorYear, FollowsTheDecisionTable)
{
    const PriorYear c = GetParam();
    registerTestWindow(u"frmImportVexa"_s);
    registerTestWindow(u"frmOther"_s);
    Forms::registerFactory(u"frmRollOverMsg"_s, [] { return new TestRolloverOffer; });
    // The first activation finds no last year's data and marks NOXML; the command works whatever
    // the marker says.
    startWithCommands();
    main->showWindow(Forms::load(u"frmOther"_s));
    // The marker is removed so that its presence at the end can only be the doing of the command
    // under test.
    if (dbObj().TableExists(u"NOXML"_s)) {
        ASSERT_FALSE(dbObj().Execute(u"DROP TABLE NOXML;"_s, u"test"_s));
    }

    // The order here is not that of PriorYear: filersXml is passed before filersDone. Both are
    // booleans, so swapping them would compile and quietly test the wrong rows.
    layOutLastYear({ c.key, c.tps, c.noData, c.filersXml, c.filersDone });
    QStringList modal;
    // Notes which face the offer shows and leaves the user's answer in the shared state, where the
    // command looks for it once the modal window has returned.
    ScopedModalRunner runner([&](QWidget* w) {
        modal << w->findChild<QLineEdit*>(u"txtForm"_s)->text();
        sharedState().RolloverAnswer = c.answer.value_or(0);
        return 0;
    });

    if (c.filers) {
        ASSERT_FALSE(dbObj().Execute(u"INSERT INTO Filer (FilerID) VALUES (1);"_s, u"test"_s));
    }
    if (!c.message.isEmpty())
        prompts.expectMsgBox(c.message, vbOK, u"Successfully Import"_s);
    // An unset answer never equals -1, so the rollover script is expected in the "yes" row alone.
    if (c.answer == -1)
        prompts.expectStartProcess(folder + u"/Rollover.sh"_s);

    std::optional<OtherProgram> other;
    if (c.otherReads) {
        other.emplace(path);
        other->read();
        other->holdPastTheWait();
    }
    trigger(u"mnuImportLastYear"_s);
    if (other) {
        // One wait and no more: the command tries the blocked write, gives up and does not make
        // the user sit through a second one.
        EXPECT_EQ(other->waits, 1);
        // The other program has to be gone before the checks at the end, which write to the
        // database again.
        other.reset();
    }

    EXPECT_EQ(Forms::loaded(u"frmOther"_s), nullptr) << "the child windows close first";
    // A modal offer has passed through the runner, so it is judged by what `modal` noted. NoTps
    // expects one entry, "None"; FilersLeft, which names no mode, expects an empty list.
    if (c.offerModal)
        EXPECT_EQ(modal, c.offerMode.isEmpty() ? QStringList {} : QStringList { c.offerMode });
    else {
        // The offer must have bypassed the modal runner and still be loaded and visible.
        EXPECT_TRUE(modal.isEmpty());
        QWidget* offer = Forms::loaded(u"frmRollOverMsg"_s);
        ASSERT_NE(offer, nullptr);
        EXPECT_TRUE(offer->isVisible());
        EXPECT_EQ(offer->findChild<QLineEdit*>(u"txtForm"_s)->text(), c.offerMode);
    }
    EXPECT_EQ(shownWindow(u"frmImportVexa"_s), c.importShown);
    // "Yes" hands over to the rollover script, so the program ends with code 0. In the other rows
    // it keeps running and the database can still be examined.
    if (c.answer == -1) {
        EXPECT_FALSE(main->isVisible());
        EXPECT_EQ(exitCodes, QList<int> { 0 });
    } else {
        EXPECT_TRUE(exitCodes.isEmpty());
        // OfferNotNow leaves the marker behind. OfferNotNowBesideARead gives the same answer but
        // expects no marker, because the other program's read blocks the write.
        EXPECT_EQ(dbObj().TableExists(u"NOXML"_s), c.noxmlAfter);
        // Whatever the command could not write, nothing of it is left open: the program's next
        // change is in the file, and the idle program holds the file from nobody.
        addPayer();
        expectFreeToOthers(path);
        // Uses a connection of its own, so the payer is found only if the change has really
        // reached the file and is not waiting in a transaction left open.
        EXPECT_EQ(valueOf(*vexa::db::Database::open(path), u"SELECT Name FROM COMPANY WHERE COMPANYID = 1"_s),
            QVariant(u"Acme"_s));
    }
}

// Designated initialisers have to follow the order of PriorYear's fields, so a new field's place
// in the struct fixes its place in the rows. FilersWaiting expects no offer, message or import
// window: the command then merely closes the child windows.
INSTANTIATE_TEST_SUITE_P(MainCommands, ImportPriorYear,
    ::testing::Values(
        PriorYear {
            .name = "NoKey", .key = false, .offerMode = u"None"_s, .offerModal = false, .noxmlAfter = true },
        PriorYear { .name = "NoTps", .tps = false, .offerMode = u"None"_s, .noxmlAfter = true },
        PriorYear { .name = "NoDataMarker", .noData = true, .offerMode = u"None"_s, .noxmlAfter = true },
        PriorYear {
            .name = "AllImported", .filersDone = true, .message = u"All payers previously imported."_s },
        PriorYear { .name = "FilersLeft", .filersDone = true, .filers = true, .importShown = true },
        PriorYear { .name = "FilersWaiting", .filersXml = true },
        PriorYear { .name = "OfferNotNow", .answer = 0, .offerMode = u"Main"_s, .noxmlAfter = true },
        PriorYear {
            .name = "OfferNotNowBesideARead", .answer = 0, .offerMode = u"Main"_s, .otherReads = true },
        PriorYear { .name = "OfferYes", .answer = -1, .offerMode = u"Main"_s }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vexa::test
