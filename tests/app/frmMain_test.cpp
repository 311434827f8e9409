/*
 * Starts the main window on a database in the fixture's folder and follows it from load to exit,
 * through failed starts, menus, resizing and child windows. `steps` holds the window's replaceable
 * actions, such as opening the database and quitting; tests change it before start() builds the
 * window, and exit codes collect in `exitCodes`. The StartBeside cases let another program hold
 * the file during the start, then check two saves, a backup at exit and a second start. A test
 * that calls start() again first has to take down the window and the database of the start before.
 */
#include "MainFixture.h"

#include "app/RegisterWindows.h"
#include "app/frmBackground.h"
#include "app/frmRollOverMsg.h"
#include "formlist/ui/frmDataList.h"
#include "forms/core/FormRegistry.h"
#include "forms/screen/EntryScreenBase.h"
#include "payers/ui/frmCompany.h"
#include "platform/ui/ItemData.h"
#include "platform/ui/KeyboardState.h"
#include "platform/ui/Twips.h"
#include "support/OtherProgram.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <optional>
#include <ostream>

using namespace vexa::test;
using namespace vexa::prompts;
namespace input = vexa::test::input;

namespace {

// Separators become "-", so one list comparison covers a menu's items, their order and its
// dividers.
QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts << (a->isSeparator() ? u"-"_s : a->text());
    return texts;
}

// `name` is the menu's object name and not its caption; an unknown name gives null.
QMenu* topMenu(frmMain& w, const QString& name)
{
    return w.menuBar()->findChild<QMenu*>(name);
}

// ---- Load ------------------------------------------------------------------------------------------

TEST_F(MainFixture, LoadOpensTheDatabaseAndShowsTheFrameWithItsCompanions)
{
    // Loading the main window also shows the quick help, so a window of that name has to be
    // registered before start().
    registerTestWindow(u"frmQuickHelp"_s);
    frmMain& w = start();
    ASSERT_TRUE(shown);
    EXPECT_EQ(w.windowTitle(), u"Vexa for 2013"_s);
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(w.compIndex(), u"-1"_s);
    EXPECT_EQ(w.helpFile(), folder + u"/Vexa2013.qch"_s);
    EXPECT_TRUE(dbObj().isOpen());
    // Both paths are cleaned first, so a difference in separators alone does not fail the check.
    EXPECT_EQ(QDir::cleanPath(dbObj().GetDBName()), QDir::cleanPath(folder + u"/w2013.mdb"_s));
    EXPECT_EQ(w.centralWidget(), w.mdiArea());

    // Open state: the File menu's open items are off, every other menu and the toolbar on.
    EXPECT_FALSE(w.menuEnabled(u"mnuOpen"_s));
    EXPECT_FALSE(w.menuEnabled(u"mnuRepair"_s));
    EXPECT_TRUE(w.menuEnabled(u"mnuExit"_s));
    for (const QString& m :
        { u"mnuView"_s, u"mnuData"_s, u"mnuTaxForm"_s, u"mnuReports"_s, u"mnuMaintenance"_s, u"mnuHelp"_s })
        EXPECT_TRUE(w.menuEnabled(m)) << m.toStdString();
    EXPECT_TRUE(w.toolButton(u"cmdMISC"_s)->isVisible());

    auto* background = Forms::ifLoaded<frmBackground>();
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->isVisible());
    EXPECT_EQ(background->geometry(), QRect(QPoint(0, 0), w.mdiArea()->viewport()->size()));
    EXPECT_EQ(background->picBackground()->size(), background->size());
    EXPECT_EQ(w.backgroundWidthTwips(), vexa::ui::pixelsToTwips(background->width()));
    QWidget* quickHelp = Forms::loaded(u"frmQuickHelp"_s);
    ASSERT_NE(quickHelp, nullptr);
    EXPECT_TRUE(quickHelp->isVisible());
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(quickHelp->parentWidget()));
}

TEST_F(MainFixture, StartsWithTheProgramsOwnWindowsAndUpkeep)
{
    RegisterWindows();
    steps = defaultMainSteps();
    // Assigning the default steps replaced the fixture's own quit, so the recorder has to be put
    // back or an exit would run the program's.
    steps.quit = [this](int code) { exitCodes << code; };
    frmMain& w = start();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(w.firstActivationDone());
    EXPECT_TRUE(dbObj().TableExists(u"EIN_Validation"_s));
    EXPECT_TRUE(dbObj().TableExists(u"NOXML"_s)) << "no last year's data on this machine";
    QWidget* quickHelp = Forms::loaded(u"frmQuickHelp"_s);
    ASSERT_NE(quickHelp, nullptr);
    EXPECT_TRUE(quickHelp->isVisible());
    EXPECT_EQ(w.windowTitle(), u"Vexa for 2013"_s);

    // The windows the upkeep showed placed themselves against the maximised frame.
    QWidget* tutorial = Forms::loaded(u"frmTutorial"_s);
    ASSERT_NE(tutorial, nullptr);
    // The tutorial's right edge has to meet that of the viewport within 3 pixels, which fails if
    // it was placed before the frame reached its maximised size.
    EXPECT_NEAR(tutorial->parentWidget()->geometry().right(), w.mdiArea()->viewport()->width(), 3);
    // A look at the whole window, taken into the fixture's own folder.
    ASSERT_TRUE(w.grab().save(QDir(folder).filePath(u"vexa_frmMain.png"_s)));
}

TEST_F(MainFixture, ASecondCopyEndsBeforeItTouchesTheDatabase)
{
    // Holding this lock file plays the first copy of the program. tryLock(0) does not wait, so a
    // lock left by something else fails the test at once.
    QLockFile firstCopy(folder + u"/vexa2013.lock"_s);
    ASSERT_TRUE(firstCopy.tryLock(0));
    bool opened = false;
    // The assignment also yields true, so the step would report success; `opened` tells whether it
    // was called at all.
    steps.openProgramDatabase = [&](const QString&) { return opened = true; };
    prompts.expectMsgBox(u"Vexa for 2013 is already running."_s, vexa::prompts::vbOK);
    start();
    EXPECT_FALSE(shown);
    EXPECT_FALSE(opened);
    // A second copy ends with code 0, as after a normal exit, while a database that cannot be
    // opened ends with 1.
    EXPECT_EQ(exitCodes, QList<int> { 0 });
    EXPECT_FALSE(main->isVisible());
}

TEST_F(MainFixture, DatabasePathHasOneSeparatorWhateverTheFolderEndsWith)
{
    // Both spellings must lead to the same path; adding "/w2013.mdb" to the second without a check
    // would put two separators in it.
    for (const QString& f : { folder, folder + u"/"_s }) {
        QString asked;
        steps.programFolder = f;
        steps.openProgramDatabase = [&](const QString& path) {
            asked = path;
            return true;
        };
        // Lives for one turn of the loop, so the first window is gone before the second is built.
        frmMain w(steps);
        w.showMaximized(); // however the window is shown, it loads first
        ASSERT_TRUE(w.loaded());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(asked, folder + u"/w2013.mdb"_s);
    }
}

TEST_F(MainFixture, ADatabaseThatCannotBeOpenedEndsTheProgramWithTheMessage)
{
    ASSERT_TRUE(QFile::remove(folder + u"/w2013.mdb"_s));
    // The step reports failure whatever the file is like; removing the file as well makes this the
    // case that the message is written for.
    steps.openProgramDatabase = [](const QString&) { return false; };
    prompts.expectMsgBox(
        u"Please save the Vexa database (w2013.mdb)\r\nin the same directory with the program."_s, vbOK,
        u"Vexa for 2013"_s);
    start();
    EXPECT_FALSE(shown);
    EXPECT_EQ(exitCodes, QList<int> { 1 });
    EXPECT_EQ(prompts.records().value(0).buttons, vbCritical);
    // The upkeep of the first activation must not run when there is no database to work on.
    EXPECT_EQ(activations, 0);
}

// The start of the program as it runs, with its own windows, routines and upkeep.
class StartFixture : public MainFixture {
protected:
    void SetUp() override
    {
        MainFixture::SetUp();
        RegisterWindows();
        steps = defaultMainSteps();
        // Set after the default steps, which would otherwise bring the program's own quit with
        // them.
        steps.quit = [this](int code) { exitCodes << code; };
    }
    // Gives the attribute number stored for a table. These tests expect 2 for a marked work table
    // and 0 where the marks are missing.
    qint32 marked(const QString& table) { return dbObj().GetDBHandle()->tableAttributes(table); }
};

// How another program holds the file across the first start, and when it lets go of it.
enum class Other { None, Reads, Writes };
// WhenWaitedFor depends on a wait: if the start never waits, the hold lasts until the payer's Save
// does. AfterThePayersSave keeps it through one refused Save.
enum class LetGo { AfterTheStart, WhenWaitedFor, AfterThePayersSave };

// One row of the case table: how the file is laid out and held before the start, and what the
// start should leave behind. The defaults stand for a file as shipped beside a read, so a row
// names just what differs.
struct Beside {
    const char* name;
    Other other = Other::Reads;
    LetGo letGo = LetGo::AfterTheStart;
    bool neverMarked = false; // the work tables were never marked
    bool noxml = false; // the marker that last year's data was looked for is there before the start
    bool offer = false; // last year's data is found: the rollover offer, answered Not Now
    bool noEinList = false; // the table of the EIN prefixes is missing
    int waits = 0; // the start's waits for the other program
    // Whether the table NOXML is there after the first start, either because it was there before
    // or because the start was able to write it.
    bool noxmlAfter = false;
};

// GoogleTest finds this function through the namespace of Beside, so it has to stay in the same
// one; a failing case is then printed by its name and not as raw bytes.
void PrintTo(const Beside& c, std::ostream* os)
{
    *os << c.name;
}

// The demonstration file started beside another program: its payer and his forms to save.
class StartBeside : public StartFixture, public ::testing::WithParamInterface<Beside> {
protected:
    void SetUp() override
    {
        StartFixture::SetUp();
        // A fatal assertion inside a helper returns from that helper alone; this macro makes the
        // caller stop as well.
        ASSERT_NO_FATAL_FAILURE(useDemoDatabase());
        registerWindows();
    }

    // The program's windows, each start's own (the end of the program lets them go); the rollover
    // offer answered Not Now.
    static void registerWindows()
    {
        RegisterWindows();
        // Registered after RegisterWindows, so that this factory takes the place of the program's
        // own and each list window starts with savePause at 0.
        Forms::registerFactory(u"frmDataList"_s, [] {
            auto* w = new frmDataList;
            w->savePause = 0;
            return w;
        });
        // No modal loop runs here: the runner shows the offer, clicks Not Now and returns. Another
        // kind of modal window is reported by its object name and does not leave the test hanging.
        Forms::setModalRunner([](QWidget* w) {
            auto* offer = qobject_cast<frmRollOverMsg*>(w);
            EXPECT_TRUE(offer) << w->objectName().toStdString();
            if (offer) {
                offer->show();
                input::click(offer->cmdNotNow);
            }
            return 0;
        });
    }

    void layOut(const Beside& c)
    {
        // A connection of its own, local to this function. The layout has to be finished before
        // the other program takes the file, since its hold would stand in the way of these
        // changes.
        auto db = vexa::db::Database::open(path);
        // The marks are kept in this table, so without it marked() gives 0 for the work tables.
        if (c.neverMarked)
            db->Execute(u"DROP TABLE _TableAttributes"_s);
        if (c.noxml)
            db->Execute(u"CREATE TABLE NOXML (Filer TEXT(50), Recipient TEXT(50))"_s);
        if (c.noEinList)
            db->Execute(u"DROP TABLE EIN_Validation"_s);
        if (c.offer)
            layOutLastYear({});
    }

    // The other program's read or change begun: let go as the program first waits for it where the
    // case says so, else kept past every wait until the test lets go.
    void takeTheFile(const Beside& c, vexa::test::OtherProgram& other)
    {
        // A write is begun on COMPANY, the very table that the payer's Save changes later.
        if (c.other == Other::Writes)
            other.write(u"COMPANY"_s);
        else
            other.read();
        // AfterThePayersSave takes the second branch too: the hold then lasts until
        // savePayersContact releases it.
        if (c.letGo == LetGo::WhenWaitedFor)
            other.releaseWhenWaitedFor();
        else
            other.holdPastTheWait();
    }

    // Data > Company/Payer, the demonstration's payer's contact retyped, Save, and the window closed.
    // A Save the other program's lock refuses says so and keeps the typing; once the other program
    // has let go, the same Save stores it.
    void savePayersContact(vexa::test::OtherProgram* other)
    {
        chooseFromMenu(u"mnuData"_s, u"mnuComp"_s);
        auto* w = qobject_cast<frmCompany*>(Forms::loaded(u"frmCompany"_s));
        ASSERT_TRUE(w);
        // Picked by its key 1, the same COMPANYID that expectSavesKept reads back.
        input::pick(w->cboCompany, vexa::ui::indexOfKey(w->cboCompany, 1));
        input::enter(w->txtContactName);
        input::erase();
        input::keys(contact);
        const bool held = other && other->holds();
        // Both values are taken before the first Save, which can change them. Exactly one more
        // wait is expected in either case: if the lock goes when waited for, the single Save waits
        // once; if it outlasts the first Save, that one waits and is refused, and the second finds
        // the file free.
        const int waited = other ? other->waits : 0;
        if (held && GetParam().letGo == LetGo::AfterThePayersSave) {
            prompts.expectMsgBox(lockedSave(), vbOK);
            input::click(w->cmdSave);
            prompts.verify();
            // A refused Save must not report success, and the typing has to stay, because the
            // second click stores it without retyping.
            EXPECT_NE(w->pnlStatus->text(), u"Company/Payer updated."_s);
            EXPECT_EQ(w->txtContactName->text(), contact);
            other->release();
        }
        input::click(w->cmdSave);
        EXPECT_EQ(w->pnlStatus->text(), u"Company/Payer updated."_s);
        if (held) {
            EXPECT_EQ(other->waits, waited + 1) << "the save waited for the other program";
            EXPECT_FALSE(other->holds());
        }
        input::click(w->cmdClose);
        settle();
        EXPECT_FALSE(Forms::loaded(u"frmCompany"_s));
    }

    // Tax Forms > 1099-MISC, the payer chosen, Wendleton's form clicked, its box 7 retyped, Save; saved,
    // the list window closes without a question.
    void saveWendletonsBox7()
    {
        // The descriptor gives both the menu item and the window name, so the two cannot drift
        // apart in this test.
        const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(u"1099MISC"_s);
        chooseFromMenu(u"mnuTaxForm"_s, form.menuControl);
        auto* list = qobject_cast<frmDataList*>(Forms::loaded(u"frmDataList"_s));
        auto* screen = qobject_cast<EntryScreenBase*>(Forms::loaded(form.windowName));
        ASSERT_TRUE(list && screen);
        input::pick(
            list->cboCompany, list->cboCompany->findText(u"Demo Cabinet Works Inc"_s, Qt::MatchContains));
        input::clickLine(list->lstFinishedW2, u"Wendleton"_s);
        QLineEdit* box7 = screen->box(u"txtCompen"_s);
        ASSERT_TRUE(box7);
        // Makes sure that the right payee's form is on the screen before its amount is
        // overwritten.
        ASSERT_EQ(box7->text(), u"8,640.00"_s);
        input::enter(box7);
        input::erase();
        input::keys(u"777"_s);
        input::click(list->cmdSave);
        EXPECT_TRUE(sharedState().FormSaved);
        input::click(list->cmdClose);
        settle();
        EXPECT_FALSE(Forms::loaded(u"frmDataList"_s));
    }

    // File > Exit, and the backup it offers made: nothing holds the file.
    void exitWithABackup()
    {
        // The text given here is part of the whole question, whose first sentence is left out.
        // Both boxes are scripted before the menu is used, since the exit shows them one after the
        // other.
        prompts.expectMsgBox(u"Would you like to back up your data now?"_s, vbYes, u"Backup Data"_s)
            .expectMsgBox(u"database has been saved as"_s, vbOK);
        chooseFromMenu(u"mnuFile"_s, u"mnuExit"_s);
        prompts.verify();
        EXPECT_FALSE(main->isVisible());
        // Ends this start completely, so that the file can be read on its own and the program
        // started again.
        shutDown();
    }

    // The file read through a connection of its own: it holds what was typed and saved.
    void expectSavesKept()
    {
        // Opened after the program has ended, so the values come from the file and not from
        // anything the program still held in memory.
        auto db = vexa::db::Database::open(path);
        EXPECT_EQ(valueOf(*db, u"SELECT CONTACTNAME FROM COMPANY WHERE COMPANYID = 1"_s).toString(), contact);
        // The amount typed as 777 is stored as 777.00.
        EXPECT_EQ(
            valueOf(*db, u"SELECT NONEE_COM FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 3"_s).toString(),
            u"777.00"_s);
    }

    QString lockedSave() const
    {
        return u"Another program holds the database %1 locked: nothing can be saved in it while it does. "
               "Close that program, then try again. Nothing was saved."_s.arg(QDir::toNativeSeparators(path));
    }

    static inline const QString contact = u"Rhea Vantongeren"_s;
};

// The first start beside another program's read or its change in progress shows the main window
// without waiting for it: what the start would write of itself (the marks, the marker that last
// year's data was looked for, the EIN prefixes) and cannot is left for a later start, which writes
// it once the other program is gone. Nothing of it is left open: once the other program has let go,
// the payer's Save and a form's Save each store what they say they stored, another program reads
// and writes the file while the program sits idle, and the backup at the exit is made.
TEST_P(StartBeside, TheWindowComesUpAndEverySaveAfterItIsKept)
{
    const Beside c = GetParam();
    ASSERT_NO_FATAL_FAILURE(layOut(c));
    // Stays empty when a case has no other program, and lets the test end the other program at a
    // chosen point with reset().
    std::optional<vexa::test::OtherProgram> other;
    if (c.other != Other::None)
        takeTheFile(c, other.emplace(path));

    frmMain& w = start();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.menuEnabled(u"mnuTaxForm"_s));
    // Without the EIN list, the first activation counts as not done. NoEinListBesideARead expects
    // one wait, no EIN_Validation table and the work left to the next start.
    EXPECT_EQ(w.firstActivationDone(), !c.noEinList);
    if (other) {
        EXPECT_EQ(other->waits, c.waits);
    }
    // 2 comes from marks already in the shipped file. A file without marks still gives 0 here,
    // because the start beside another program could not write them.
    EXPECT_EQ(marked(u"ErrorCount"_s), c.neverMarked ? 0 : 2);
    EXPECT_EQ(dbObj().TableExists(u"NOXML"_s), c.noxmlAfter);
    // Of these two values exactly one may be true: the table is there unless the case dropped it.
    EXPECT_NE(dbObj().TableExists(u"EIN_Validation"_s), c.noEinList);
    // What the start could not write is put off without a message box.
    EXPECT_EQ(prompts.records().size(), 0);
    if (other && c.letGo == LetGo::AfterTheStart)
        other->release();
    // Left out while the other program still holds the file, because the check would then meet
    // that hold and not one of this program's.
    if (!other || !other->holds())
        expectFreeToOthers(path);

    ASSERT_NO_FATAL_FAILURE(savePayersContact(other ? &*other : nullptr));
    ASSERT_NO_FATAL_FAILURE(saveWendletonsBox7());
    // The other program has to be gone before the exit, whose backup needs the file free.
    other.reset();
    expectFreeToOthers(path);
    ASSERT_NO_FATAL_FAILURE(exitWithABackup());
    expectSavesKept();

    // The end of the program let the registered windows go, so they are registered again before
    // the second start.
    registerWindows();
    start();
    ASSERT_TRUE(shown);
    // No other program is there now, so whatever the first start had to put off must be in the
    // file, in every case of the table.
    for (const QString& table : { u"ErrorCount"_s, u"y131099MISC"_s, u"EFile_SSA_RW"_s })
        EXPECT_EQ(marked(table), 2) << table.toStdString();
    EXPECT_TRUE(dbObj().TableExists(u"NOXML"_s));
    EXPECT_TRUE(dbObj().TableExists(u"EIN_Validation"_s));
}

// A start waits once where it has the rollover offer to deal with or the EIN list to write, hence
// .waits = 1 in those rows; for the marks and the marker alone it goes on at once, with 0. The
// function at the end names each test after its row, so the names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(FirstStart, StartBeside,
    ::testing::Values(Beside { .name = "AsShippedBesideARead" },
        Beside { .name = "AsShippedBesideAWrite", .other = Other::Writes },
        Beside { .name = "NeverMarkedBesideARead", .neverMarked = true },
        Beside { .name = "NeverMarkedBesideAWrite", .other = Other::Writes, .neverMarked = true },
        Beside { .name = "AReadLetGoWhenTheProgramWaits", .letGo = LetGo::WhenWaitedFor },
        Beside { .name = "AReadHeldThroughTheFirstSave", .letGo = LetGo::AfterThePayersSave },
        Beside { .name = "NotNowBesideARead", .offer = true, .waits = 1 },
        Beside { .name = "NotNowBesideAReadLetGoWhenWaitedFor",
            .letGo = LetGo::WhenWaitedFor,
            .offer = true,
            .waits = 1,
            .noxmlAfter = true },
        Beside { .name = "NoEinListBesideARead", .noEinList = true, .waits = 1 },
        Beside { .name = "NoOtherProgram", .other = Other::None, .noxmlAfter = true },
        Beside {
            .name = "NotNowWithNoOtherProgram", .other = Other::None, .offer = true, .noxmlAfter = true },
        Beside { .name = "MarkerThereBesideARead", .noxml = true, .noxmlAfter = true }),
    [](const auto& info) { return std::string(info.param.name); });

// Another program holding the whole file: the start waits for it once, then names the lock, not a
// missing file; each other fault of a file that is there is named by its cause.
TEST_F(StartFixture, ADatabaseThatDoesNotOpenIsNamedByItsCause)
{
    const QString database = folder + u"/w2013.mdb"_s;
    // The same path in the platform's own separators, as the messages show it; the file operations
    // use `database`.
    const QString file = QDir::toNativeSeparators(database);
    {
        vexa::test::OtherProgram other(database);
        other.lock();
        other.holdPastTheWait();
        prompts.expectMsgBox(u"Another program holds the database "_s + file
                + u" locked. Close that program, then start Vexa again."_s,
            vbOK, u"Vexa for 2013"_s);
        start();
        EXPECT_FALSE(shown);
        // The start waits a single time and then gives up, so a lasting lock cannot hold it in a
        // loop.
        EXPECT_EQ(other.waits, 1);
        EXPECT_EQ(exitCodes, QList<int> { 1 });
        EXPECT_EQ(prompts.records().value(0).buttons, vbCritical);
        // Clears this start away so that start() can run again. exitCodes and the prompt records
        // go on growing, which the later counts rely on.
        shutDown();
    }
    // Not a database at all.
    const QByteArray kept = [&] {
        // The sound file is read before it is overwritten, so that it can be put back for the case
        // after this one.
        QFile f(database);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    {
        QFile f(database);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed at the end of this block, so all 8192 bytes are in place before the
        // start reads them.
        f.write(QByteArray(8192, 'x'));
    }
    prompts.expectMsgBox(
        u"The file "_s + file + u" is not a Vexa database, or it is damaged."_s, vbOK, u"Vexa for 2013"_s);
    start();
    EXPECT_FALSE(shown);
    shutDown();
    // A database of the program that has lost its tables says so once.
    {
        QFile f(database);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kept);
    }
    {
        auto db = vexa::db::Database::open(database);
        // One dropped table leaves a file that still opens as a database, so the start has to look
        // for its tables to find the fault.
        db->Execute(u"DROP TABLE COMPANY"_s);
    }
    prompts.expectMsgBox(u"is not a Vexa database, or it is damaged.\r\nIt has no table COMPANY."_s, vbOK);
    start();
    EXPECT_FALSE(shown);
    // Three failed starts so far and one box for each: the missing table is not reported a second
    // time on the way out.
    EXPECT_EQ(prompts.records().size(), 3);
    shutDown();
    // A missing file keeps the words that say where it belongs.
    ASSERT_TRUE(QFile::remove(database));
    prompts.expectMsgBox(
        u"Please save the Vexa database (w2013.mdb)\r\nin the same directory with the program."_s, vbOK);
    start();
    EXPECT_FALSE(shown);
    // One exit code 1 for each of the four failed starts.
    EXPECT_EQ(exitCodes, (QList<int> { 1, 1, 1, 1 }));
}

// ---- Menus, toolbar and status bar -----------------------------------------------------------------

TEST_F(MainFixture, MenusCarryTheirCaptionsAndShortcutsAndNoHiddenItems)
{
    frmMain& w = start();
    QStringList tops;
    // Read from the menu bar's actions, so the order of the menus is checked along with their
    // captions.
    for (const QAction* a : w.menuBar()->actions())
        tops << a->text();
    EXPECT_EQ(tops,
        (QStringList { u"&File"_s, u"&View"_s, u"&Data"_s, u"&Tax Forms"_s, u"&Reports"_s, u"&Utilities"_s,
            u"&Help"_s }));
    EXPECT_EQ(menuTexts(topMenu(w, u"mnuFile"_s)),
        (QStringList { u"&Open Database"_s, u"&Repair Database"_s, u"-"_s, u"E&xit"_s }));
    EXPECT_EQ(menuTexts(topMenu(w, u"mnuView"_s)), (QStringList { u"&Toolbar"_s, u"&StatusBar"_s }));
    EXPECT_EQ(menuTexts(topMenu(w, u"mnuData"_s)),
        (QStringList { u"Co&mpany/Payer"_s, u"&Employee/Payee"_s, u"Employee/Payee Error List"_s }));
    EXPECT_EQ(menuTexts(topMenu(w, u"mnuReports"_s)),
        (QStringList { u"Prepare to E-File with IRS/SSA"_s, u"Go To E-File Website"_s,
            u"Request For Extension"_s, u"-"_s, u"&Tax Form Printing"_s, u"&Payers/Payees Information"_s,
            u"-"_s, u"Printer &Setup for Vexa Program"_s, u"&General Printer Setup"_s }));
    EXPECT_EQ(menuTexts(topMenu(w, u"mnuMaintenance"_s)),
        (QStringList {
            u"Backup/Restore DB"_s, u"Compact Database"_s, u"-"_s, u"&Import Prior Tax Year Data"_s }));
    // The doubled && shows as a single ampersand; a single one would turn the character after it
    // into the shortcut.
    EXPECT_EQ(menuTexts(topMenu(w, u"mnuHelp"_s)),
        (QStringList { u"User Guide && Tutorial"_s, u"Help Con&tents"_s, u"Tax Instructions"_s,
            u"Check For Updates"_s, u"&About This Program"_s }));
    EXPECT_EQ(menuTexts(topMenu(w, u"mnuTaxForm"_s)),
        (QStringList { u"1096"_s, u"1099-A"_s, u"1099-B"_s, u"1099-C"_s, u"1099-CAP"_s, u"1099-DIV"_s,
            u"1099-G"_s, u"1099-H"_s, u"1099-INT"_s, u"1099-LTC"_s, u"1099-MISC"_s, u"1099-OID"_s,
            u"1099-PATR"_s, u"1099-Q"_s, u"1099-R"_s, u"1099-S"_s, u"1099-SA"_s, u"W-2G"_s, u"-"_s, u"1098"_s,
            u"1098-E"_s, u"1098-T"_s, u"-"_s, u"3921"_s, u"3922"_s, u"-"_s, u"5498"_s, u"5498-ESA"_s,
            u"5498-SA"_s, u"-"_s, u"W-2"_s, u"W-2C"_s, u"W-3"_s, u"W-3C"_s }));
    EXPECT_EQ(w.menuAction(u"MNU1099LTC"_s)->text(), u"1099-LTC"_s);

    EXPECT_EQ(w.menuAction(u"mnuExit"_s)->shortcut(), QKeySequence(u"Ctrl+E"_s));
    EXPECT_EQ(w.menuAction(u"mnuVtool"_s)->shortcut(), QKeySequence(u"Ctrl+T"_s));
    EXPECT_EQ(w.menuAction(u"mnuVstatus"_s)->shortcut(), QKeySequence(u"Ctrl+B"_s));
    EXPECT_TRUE(w.menuAction(u"mnuVtool"_s)->isChecked());
    EXPECT_TRUE(w.menuAction(u"mnuVstatus"_s)->isChecked());
    // An item that was merely hidden would still be found by its name, so null shows that it was
    // never made.
    for (const QString& never :
        { u"mnuClose"_s, u"mnuMagnetic"_s, u"mnuPayeeTemplate"_s, u"mnuW9"_s, u"mnuBak"_s, u"mnuRestore"_s,
            u"mnuImportDemo"_s, u"mnuOutSource"_s, u"mnuWin"_s, u"mnuSearch"_s, u"mnuHow"_s, u"Menu"_s })
        EXPECT_EQ(w.menuAction(never), nullptr) << never.toStdString();
}

TEST_F(MainFixture, ToolbarButtonsCarryTheirCaptionsAndToolTips)
{
    frmMain& w = start();
    struct Case {
        // `picture` may be left out: a button with a caption is checked by its text, and one
        // without a caption by its picture.
        QString name, caption, tip, picture {};
    };
    const Case cases[] = {
        { u"butCompanies"_s, {}, u"Company/Payer Information"_s, u"payer"_s },
        { u"butemployees"_s, {}, u"Employee/Payee Information"_s, u"payees"_s },
        { u"cmdW2"_s, u"W2"_s, u"W-2 Tax Form"_s },
        { u"cmdW3"_s, u"W3"_s, u"W-3 Tax Form"_s },
        { u"cmd1098"_s, u"1098"_s, u"1098 Tax Form"_s },
        { u"cmd1099B"_s, u"1099B"_s, u"1099-B Form"_s },
        { u"cmdDIV"_s, u"DIV"_s, u"1099-DIV Tax Form"_s },
        { u"cmdINT"_s, u"INT"_s, u"1099-INT Tax Form"_s },
        { u"cmdMISC"_s, u"MISC"_s, u"1099-MISC Tax Form"_s },
        { u"cmd1099R"_s, u"1099R"_s, u"1099-R Tax Form"_s },
        { u"cmd1099S"_s, u"1099S"_s, u"1099-S Tax Form"_s },
        { u"cmd1096"_s, u"1096"_s, u"1096 Tax Form"_s },
        { u"cmdFind"_s, {}, u"Search Tax Record"_s, u"find"_s },
        { u"butPrint"_s, {}, u"Open Vexa printing page"_s, u"print"_s },
        { u"butHelp"_s, {}, u"Help For Vexa"_s, u"help"_s },
    };
    for (const Case& c : cases) {
        QAbstractButton* b = w.toolButton(c.name);
        ASSERT_NE(b, nullptr) << c.name.toStdString();
        EXPECT_EQ(b->text(), c.caption) << c.name.toStdString();
        EXPECT_EQ(b->toolTip(), c.tip) << c.name.toStdString();
        if (c.caption.isEmpty()) {
            // The program's own picture, whatever icon theme the desktop has or lacks.
            const QImage own = QImage(u":/images/"_s + c.picture + u".png"_s);
            ASSERT_FALSE(own.isNull()) << c.picture.toStdString();
            // Both images are brought to one format first, because QImage compares the format as
            // well and the way through a pixmap can change it.
            EXPECT_EQ(b->icon().pixmap(own.size()).toImage().convertToFormat(QImage::Format_ARGB32),
                own.convertToFormat(QImage::Format_ARGB32))
                << c.name.toStdString();
        }
    }
    for (const QString& never : { u"butopen"_s, u"butClose"_s, u"cmdW2C"_s, u"cmdW3C"_s, u"cmdOthers"_s })
        EXPECT_EQ(w.toolButton(never), nullptr);
}

TEST_F(MainFixture, ResizePlacesIndicatorsAndButtonsFromTheRightEdgeAndHidesFind)
{
    frmMain& w = start();
    using vexa::ui::twipsToPixels;
    // The start leaves the window maximised, so it is put back to normal before its size is set.
    w.showNormal();
    w.resize(900, 600);
    settle();
    // Shown between two resizes, so that the second one has a visible button to hide.
    w.toolButton(u"cmdFind"_s)->show();
    w.resize(1000, 650);
    settle();
    const int W = w.widthTwips();
    // Above 5500 twips the indicators are placed from the right edge. The guard makes sure that
    // the wide case is the one being tested.
    ASSERT_GT(W, 5500);
    // Each indicator takes 705 twips and a gap of 120, counted from the right. With W at 15000,
    // pnlNumber stands at 14175, pnlCap at 13350 and pnlIn at 12525.
    EXPECT_EQ(w.statusPanel(u"pnlNumber"_s)->x(), twipsToPixels(W - (705 + 120)));
    EXPECT_EQ(w.statusPanel(u"pnlCap"_s)->x(), twipsToPixels(W - (705 + 705 + 240)));
    EXPECT_EQ(w.statusPanel(u"pnlIn"_s)->x(), twipsToPixels(W - (705 + 705 + 705 + 360)));
    // The buttons hang on the leftmost edge of pnlNumber, less 100, in steps of 600. With W at
    // 15000, butHelp stands at 14075, butPrint at 13475 and cmdFind at 12875.
    const int helpLeft = W - (705 + 120) - 100;
    EXPECT_EQ(w.toolButton(u"butHelp"_s)->x(), twipsToPixels(helpLeft));
    EXPECT_EQ(w.toolButton(u"butPrint"_s)->x(), twipsToPixels(helpLeft - 600));
    EXPECT_EQ(w.toolButton(u"cmdFind"_s)->x(), twipsToPixels(helpLeft - 1200));
    EXPECT_FALSE(w.toolButton(u"cmdFind"_s)->isVisible());
    EXPECT_EQ(Forms::ifLoaded<frmBackground>()->size(), w.mdiArea()->viewport()->size());

    // Too narrow: the indicators stay where they were; the background still follows.
    const int numberX = w.statusPanel(u"pnlNumber"_s)->x();
    w.resize(300, 400);
    settle();
    // Without this guard, a window that refused to become so narrow would be measured by the wrong
    // rule.
    ASSERT_LE(w.widthTwips(), 5500);
    EXPECT_EQ(w.statusPanel(u"pnlNumber"_s)->x(), numberX);
    EXPECT_EQ(Forms::ifLoaded<frmBackground>()->size(), w.mdiArea()->viewport()->size());
}

TEST_F(MainFixture, KeyboardIndicatorsFollowTheLockStates)
{
    // One instance serves the whole process, so the test first turns the three states off,
    // whatever they were before.
    auto& keys = vexa::ui::KeyboardState::instance();
    for (auto k : { vexa::ui::LockKey::Insert, vexa::ui::LockKey::CapsLock, vexa::ui::LockKey::NumLock })
        keys.setState(k, false);
    frmMain& w = start();
    EXPECT_EQ(w.statusPanel(u"pnlIn"_s)->text(), QString());
    keys.setState(vexa::ui::LockKey::Insert, true);
    keys.setState(vexa::ui::LockKey::CapsLock, true);
    keys.setState(vexa::ui::LockKey::NumLock, true);
    EXPECT_EQ(w.statusPanel(u"pnlIn"_s)->text(), u"Insert"_s);
    EXPECT_EQ(w.statusPanel(u"pnlCap"_s)->text(), u"Caps"_s);
    EXPECT_EQ(w.statusPanel(u"pnlNumber"_s)->text(), u"Num"_s);
    // The Insert key switches the program's insert state.
    QTest::keyClick(&w, Qt::Key_Insert);
    EXPECT_EQ(w.statusPanel(u"pnlIn"_s)->text(), QString());
    // Caps Lock and Num Lock are turned off again because the shared instance outlives this
    // window; the Insert key above has already done it for Insert.
    keys.setState(vexa::ui::LockKey::CapsLock, false);
    keys.setState(vexa::ui::LockKey::NumLock, false);
    EXPECT_EQ(w.statusPanel(u"pnlCap"_s)->text(), QString());
}

TEST_F(MainFixture, HiddenStateAndStatusTextGoThroughTheShell)
{
    start();
    // The shell is the main window itself, so text set through the shell has to show up in the
    // window's own panels.
    ASSERT_EQ(shell(), main.get());
    shell()->setStatusText(u"Company Information"_s);
    shell()->setPayerPanel(u"Acme"_s);
    shell()->setUpdatePanel(u"Create W3 info"_s);
    shell()->setCompIndex(u"3"_s);
    EXPECT_EQ(main->statusPanel(u"pnlStatus"_s)->text(), u"Company Information"_s);
    EXPECT_EQ(shell()->payerPanel(), u"Acme"_s);
    EXPECT_EQ(shell()->updatePanel(), u"Create W3 info"_s);
    EXPECT_EQ(shell()->compIndex(), u"3"_s);
}

// ---- Close -----------------------------------------------------------------------------------------

TEST_F(MainFixture, ClosingOffersABackupUnlessOneWasMadeOrTheRolloverStarted)
{
    struct Case {
        const char* name;
        bool backupDone;
        int rolloverAnswer;
        // Decides both whether a question is scripted and how many records the turn may add, so an
        // unexpected question fails the case.
        std::optional<int> answer; // nothing: no question
        bool backedUp;
    };
    const Case cases[] = {
        { "yes", false, 0, vbYes, true },
        { "no", false, 0, vbNo, false },
        { "after a backup", true, 0, std::nullopt, false },
        { "after the rollover's yes", false, -1, std::nullopt, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty list keeps the upkeep of the first activation out of this test.
        steps.activationSteps.clear();
        start();
        bool backedUp = false;
        // Replaced on the window that is already running. The lambda refers to a local of this
        // turn, so the window must go before that local does; main.reset() below sees to it.
        main->steps().backupDatabase = [&] { backedUp = true; };
        sharedState().BackupDone = c.backupDone;
        sharedState().RolloverAnswer = c.rolloverAnswer;
        if (c.answer)
            prompts.expectMsgBox(
                u"We recommend you back up data after every use.\r\nWould you like to back up your data now?"_s,
                *c.answer, u"Backup Data"_s);
        // The records run on across the turns, so the index of this turn's question is the count
        // from just before the exit.
        const qsizetype before = prompts.records().size();
        main->mnuExit_Click();
        EXPECT_FALSE(main->isVisible());
        EXPECT_EQ(backedUp, c.backedUp);
        if (c.answer) {
            EXPECT_EQ(prompts.records().value(before).buttons, vbInformation + vbYesNo);
        }
        EXPECT_EQ(prompts.records().size(), before + (c.answer ? 1 : 0));
        EXPECT_EQ(exitCodes.value(0, -1), 0);
        prompts.verify();
        // What a shutdown would do is done by hand for the next turn: the window goes first, then
        // the database it works on, then the shared state that steers the question.
        main.reset();
        dbObj().CloseDB();
        exitCodes.clear();
        sharedState().reset();
        // Windows marked for later deletion wait for an event loop, which does not run here, so
        // their deletion is carried out before the next start.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MainFixture, AChildThatRefusesToCloseKeepsTheProgramRunning)
{
    registerTestWindow(u"frmW2"_s);
    frmMain& w = start();
    w.showWindow(Forms::load(u"frmW2"_s));
    static_cast<TestWindow*>(Forms::loaded(u"frmW2"_s))->refuseClose = true;
    // No prompt is scripted for this exit: the child's refusal has to stop it before the backup
    // question is asked.
    w.mnuExit_Click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(exitCodes.isEmpty());
    EXPECT_NE(Forms::loaded(u"frmBackground"_s), nullptr) << "the frame stays whole";

    static_cast<TestWindow*>(Forms::loaded(u"frmW2"_s))->refuseClose = false;
    prompts.expectMsgBox(u"Would you like to back up your data now?"_s, vbNo, u"Backup Data"_s);
    w.mnuExit_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(exitCodes, QList<int> { 0 });
}

TEST_F(MainFixture, CloseDatabaseUnloadsEveryOtherWindowAndSetsTheClosedState)
{
    registerTestWindow(u"frmQuickHelp"_s);
    registerTestWindow(u"frmCompany"_s);
    registerTestDataList();
    frmMain& w = start();
    w.showWindow(Forms::load(u"frmCompany"_s));
    w.showWindow(Forms::load(u"frmDataList"_s));
    shell()->closeDatabase();
    settle();
    EXPECT_EQ(Forms::loadedNames(), QStringList { u"frmMain"_s });
    EXPECT_FALSE(dbObj().isOpen());
    EXPECT_EQ(w.windowTitle(), u"Vexa for 2013"_s);
    // The reverse of the state after loading: Open Database is on, while the tax form menu and the
    // toolbar's form buttons are off.
    EXPECT_TRUE(w.menuEnabled(u"mnuOpen"_s));
    EXPECT_FALSE(w.menuEnabled(u"mnuTaxForm"_s));
    EXPECT_FALSE(w.toolButton(u"cmdMISC"_s)->isVisible());
}

TEST_F(MainFixture, CloseDatabaseKeepsItOpenForAWindowThatRefusesToClose)
{
    registerTestWindow(u"frmEmployees"_s);
    frmMain& w = start();
    w.showWindow(Forms::load(u"frmEmployees"_s));
    static_cast<TestWindow*>(Forms::loaded(u"frmEmployees"_s))->refuseClose = true;
    shell()->closeDatabase();
    settle();
    EXPECT_NE(Forms::loaded(u"frmEmployees"_s), nullptr);
    EXPECT_TRUE(dbObj().isOpen()) << "the window kept open still saves into its database";

    static_cast<TestWindow*>(Forms::loaded(u"frmEmployees"_s))->refuseClose = false;
    // The refused close must leave nothing half done, so the same call goes through once the
    // window agrees.
    shell()->closeDatabase();
    settle();
    EXPECT_FALSE(dbObj().isOpen());
    EXPECT_EQ(w.windowTitle(), u"Vexa for 2013"_s);
}

// ---- Closing rules ---------------------------------------------------------------------------------

TEST_F(MainFixture, ClosingRulesKeepTheFramesCompanions)
{
    for (const QString& n :
        { u"frmQuickHelp"_s, u"frmTutorial"_s, u"frmCompany"_s, u"frm1099MISC"_s, u"frmW2"_s })
        registerTestWindow(n);
    registerTestWindow(u"frmStubborn"_s);
    registerTestDataList();
    frmMain& w = start();
    // The order matters: frmStubborn is loaded last but one, so a sweep from the newest window
    // back meets it right after frmDataList.
    for (const QString& n : { u"frmTutorial"_s, u"frmCompany"_s, u"frm1099MISC"_s, u"frmW2"_s,
             u"frmStubborn"_s, u"frmDataList"_s })
        w.showWindow(Forms::load(n));
    static_cast<TestWindow*>(Forms::loaded(u"frmStubborn"_s))->refuseClose = true;
    // Says that the list is showing the 1099-MISC, which is why the second sweep below spares
    // frm1099MISC along with the list.
    static_cast<TestDataList*>(Forms::loaded(u"frmDataList"_s))->lblForm = u"1099MISC"_s;

    // The windows loaded last go first; the one that refuses ends the sweep, and those loaded before
    // it stay.
    w.UnloadOtherForms();
    settle();
    QStringList names = Forms::loadedNames();
    names.sort();
    EXPECT_EQ(names,
        (QStringList { u"frm1099MISC"_s, u"frmBackground"_s, u"frmCompany"_s, u"frmDataList"_s, u"frmMain"_s,
            u"frmQuickHelp"_s, u"frmStubborn"_s, u"frmTutorial"_s, u"frmW2"_s }));
    static_cast<TestWindow*>(Forms::loaded(u"frmStubborn"_s))->refuseClose = false;
    // Nothing refuses now, so frmStubborn, frmW2 and frmCompany go. The list, the form that it
    // shows and the frame's companions stay.
    w.UnloadOtherForms();
    settle();
    EXPECT_EQ(loadedWindows(),
        (QStringList { u"frm1099MISC"_s, u"frmBackground"_s, u"frmDataList"_s, u"frmMain"_s,
            u"frmQuickHelp"_s, u"frmTutorial"_s }));
    w.showWindow(Forms::load(u"frmStubborn"_s));
    // Shown after frmStubborn, so the list counts as the window used last and is the first to go
    // in the next sweep.
    w.showWindow(Forms::loaded(u"frmDataList"_s));
    static_cast<TestWindow*>(Forms::loaded(u"frmStubborn"_s))->refuseClose = true;

    // The windows used last go first; the one that refuses ends the sweep, and the windows it had
    // not reached stay as they were.
    EXPECT_FALSE(w.UnloadChildForms());
    settle();
    // frmDataList is gone, since it came before the refusal; frm1099MISC was not reached and is
    // still there.
    const QStringList stayed { u"frm1099MISC"_s, u"frmBackground"_s, u"frmMain"_s, u"frmQuickHelp"_s,
        u"frmStubborn"_s, u"frmTutorial"_s };
    EXPECT_EQ(loadedWindows(), stayed);
    // Exit sweeps alike: the window kept keeps the program running, and asks no window beside it.
    w.mnuExit_Click();
    settle();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(loadedWindows(), stayed);
    static_cast<TestWindow*>(Forms::loaded(u"frmStubborn"_s))->refuseClose = false;
    // With no refusal left, the form goes too, and the result is true. This sweep spares the
    // background, the quick help and the tutorial but not the list or its form.
    EXPECT_TRUE(w.UnloadChildForms());
    settle();
    EXPECT_EQ(loadedWindows(),
        (QStringList { u"frmBackground"_s, u"frmMain"_s, u"frmQuickHelp"_s, u"frmTutorial"_s }));
}

// ---- Background ------------------------------------------------------------------------------------

TEST_F(MainFixture, ClickingTheBackgroundBringsBackTheQuickHelp)
{
    registerTestWindow(u"frmQuickHelp"_s);
    frmMain& w = start();
    // Closed first, so that the click has to load the window again and not just bring it to the
    // front.
    Forms::unload(u"frmQuickHelp"_s);
    settle();
    ASSERT_EQ(Forms::loaded(u"frmQuickHelp"_s), nullptr);
    auto* background = Forms::ifLoaded<frmBackground>();
    QTest::mouseClick(background, Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    QWidget* quickHelp = Forms::loaded(u"frmQuickHelp"_s);
    ASSERT_NE(quickHelp, nullptr);
    EXPECT_TRUE(quickHelp->isVisible());
    EXPECT_EQ(w.mdiArea()->activeSubWindow(), quickHelp->parentWidget());
}

TEST_F(MainFixture, AChildWindowKeepsTheSizeAndPlaceItSetItself)
{
    registerTestWindow(u"frmAbout"_s);
    frmMain& w = start();
    QWidget* about = Forms::load(u"frmAbout"_s);
    // Moved before it is handed to the main window, so showWindow has to carry the position over
    // to the frame it puts around the window.
    about->move(40, 30);
    w.showWindow(about);
    QWidget* frame = about->parentWidget();
    EXPECT_EQ(frame->pos(), QPoint(40, 30));
    EXPECT_EQ(about->size(), QSize(300, 200));
    EXPECT_EQ(w.backgroundWidthTwips(), vexa::ui::pixelsToTwips(w.mdiArea()->viewport()->width()));
}

TEST_F(MainFixture, TheFileMenuListsTheOpenChildWindows)
{
    registerTestWindow(u"frmQuickHelp"_s);
    registerTestWindow(u"frmCompany"_s);
    frmMain& w = start();
    w.showWindow(Forms::load(u"frmCompany"_s));
    QMenu* file = topMenu(w, u"mnuFile"_s);
    // The window list is made as the menu is about to open; emitting the signal brings that about
    // without a menu on the screen.
    emit file->aboutToShow();
    const QStringList texts = menuTexts(file);
    // Four fixed entries, counting a separator, then another separator and the two child windows.
    // The background is a child window as well but is not listed.
    ASSERT_EQ(texts.size(), 7);
    EXPECT_EQ(texts.mid(4), (QStringList { u"-"_s, u"&1 frmQuickHelp"_s, u"&2 frmCompany"_s }));
    // frmCompany was shown last, so it is the active window and carries the check mark.
    EXPECT_TRUE(file->actions().last()->isChecked());
    // Index 5 is the first window in the list, after the four fixed entries and the separator at
    // index 4.
    file->actions().at(5)->trigger();
    EXPECT_EQ(w.mdiArea()->activeSubWindow(), Forms::loaded(u"frmQuickHelp"_s)->parentWidget());
}

} // namespace
