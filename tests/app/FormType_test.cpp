#include "MainFixture.h"

#include "forms/core/FormRegistry.h"
#include "support/OtherProgram.h"

#include <QAbstractButton>
#include <QMdiSubWindow>
#include <QTest>

using namespace vexa::test;
using namespace vexa::prompts;

namespace {

class FormType : public MainFixture {
protected:
    void SetUp() override
    {
        MainFixture::SetUp();
        // The base set-up has to run first, because this drops whatever activation steps are
        // present once it has finished.
        steps.activationSteps.clear();
        registerFormTypeStandIns();
        registerTestWindow(u"frmCompany"_s);
        // Records the labels and the state of the 1099-DIV screen at the moment of the call, so a
        // test can prove what was still in place when the figures were built. It reads through
        // list() without a check, so the list window must be loaded by then.
        steps.buildTemp1096 = [this] {
            TestDataList* l = list();
            journal() << u"BuildTemp1096 %1 %2 screen %3"_s.arg(
                l->lblForm, l->lbl1099, Forms::loaded(u"frm1099DIV"_s) ? u"open"_s : u"closed"_s);
        };
    }

    // Null while the list window is not loaded. The cast is unchecked and relies on the window
    // registered as frmDataList being a TestDataList.
    static TestDataList* list() { return static_cast<TestDataList*>(Forms::loaded(u"frmDataList"_s)); }
    // Measures the parent widget, the frame around the form, not the form itself. A window that is
    // not loaded gives -1, so an equality check against the loaded list window fails if the screen
    // is missing.
    static int frameHeight(const QString& name)
    {
        QWidget* w = Forms::loaded(name);
        return w ? w->parentWidget()->height() : -1;
    }
    // Sorting makes comparisons independent of the order in which windows were loaded.
    static QStringList loadedSorted()
    {
        QStringList names = Forms::loadedNames();
        names.sort();
        return names;
    }
};

TEST_F(FormType, WithoutAPayerEveryCommandAndButtonSaysSoAndOpensNothing)
{
    frmMain& w = start();
    // An unrelated window is open beforehand, so the later comparison also shows that a refused
    // command closes nothing.
    w.showWindow(Forms::load(u"frmCompany"_s));
    const QStringList before = loadedSorted();
    int commands = 0;
    // Call this once before each command: it queues one expected message and counts it.
    auto expectRefusal = [&] {
        prompts.expectMsgBox(u"You must create at least one payer before you can create a tax form."_s, vbOK,
            u"Company/Payer Required"_s);
        ++commands;
    };
    for (const auto& form : vexa::forms::allForms()) {
        expectRefusal();
        w.menuAction(form.menuControl)->trigger();
    }
    for (const char* button : { "cmdW2", "cmdW3", "cmd1098", "cmd1099B", "cmdDIV", "cmdINT", "cmdMISC",
             "cmd1099R", "cmd1099S", "cmd1096" }) {
        expectRefusal();
        w.toolButton(QString::fromLatin1(button))->click();
    }
    settle();
    // The ten buttons leave 30 for the catalog loop, so adding or removing a catalog entry changes
    // this total.
    EXPECT_EQ(commands, 40);
    EXPECT_EQ(prompts.records().value(0).buttons, vbCritical);
    EXPECT_EQ(loadedSorted(), before);
    EXPECT_TRUE(journal().isEmpty());
}

// A payer list that cannot be read is no verdict on the payers: under another program's lock a form
// type names the lock, not a payer to create, and opens nothing.
TEST_F(FormType, APayerListUnderALockIsNamedAsTheLock)
{
    frmMain& w = start();
    ASSERT_TRUE(dbObj().isOpen());
    const QStringList before = loadedSorted();
    vexa::test::OtherProgram other(folder + u"/w2013.mdb"_s);
    QString locked;
    // A fatal assertion inside a helper only leaves the helper, so this wrapper is what stops the
    // test. The helper also fills in the lock message expected below.
    ASSERT_NO_FATAL_FAILURE(holdPayerList(other, locked));
    prompts.expectMsgBox(locked, vbOK);
    w.menuAction(vexa::forms::allForms().front().menuControl)->trigger();
    prompts.expectMsgBox(locked, vbOK);
    w.toolButton(u"cmdW2"_s)->click();
    settle();
    // Checked while the lock is still held; it is released only at the end.
    prompts.verify();
    EXPECT_EQ(loadedSorted(), before);
    other.release();
}

TEST_F(FormType, AFormTypeHandsOverToTheListWindowAndItsScreen)
{
    frmMain& w = start();
    addPayer();
    w.showWindow(Forms::load(u"frmCompany"_s));

    w.menuAction(u"mnu1099MISC"_s)->trigger();
    settle();
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->lblForm, u"1099MISC"_s);
    EXPECT_EQ(journal(), (QStringList { u"ShowDataList 1099MISC"_s, u"clear frm1099MISC"_s }));
    EXPECT_EQ(frameHeight(u"frm1099MISC"_s), frameHeight(u"frmDataList"_s));
    EXPECT_EQ(Forms::loaded(u"frmCompany"_s), nullptr) << "windows of no form type close";

    // Switching to 1099-INT closes the 1099-MISC screen and keeps the list window.
    journal().clear();
    // Puts in a payer text so that the empty value checked after the switch shows it was really
    // reset.
    list()->txtCompany = u"Acme"_s;
    w.toolButton(u"cmdINT"_s)->click();
    settle();
    EXPECT_EQ(list()->lblForm, u"1099INT"_s);
    EXPECT_EQ(list()->txtCompany, QString()) << "the list starts with no payer chosen";
    EXPECT_EQ(journal(), (QStringList { u"ShowDataList 1099INT"_s, u"clear frm1099INT"_s }));
    EXPECT_EQ(loadedSorted(),
        (QStringList { u"frm1099INT"_s, u"frmBackground"_s, u"frmDataList"_s, u"frmMain"_s }));
    EXPECT_EQ(frameHeight(u"frm1099INT"_s), frameHeight(u"frmDataList"_s));

    // The W-2 screen keeps its own height; repeating the command keeps the screen and clears it again.
    w.toolButton(u"cmdW2"_s)->click();
    settle();
    EXPECT_NE(frameHeight(u"frmW2"_s), frameHeight(u"frmDataList"_s));
    // The pointer is kept to show that repeating the command reuses the same window instead of
    // loading another.
    QWidget* w2 = Forms::loaded(u"frmW2"_s);
    journal().clear();
    w.menuAction(u"mnuW2"_s)->trigger();
    settle();
    EXPECT_EQ(Forms::loaded(u"frmW2"_s), w2);
    EXPECT_EQ(journal(), (QStringList { u"ShowDataList W2"_s, u"clear frmW2"_s }));
}

TEST_F(FormType, ScreensOfTheirOwnHeightAreExactlyTheCatalogs)
{
    // Not sorted, so the expected list also fixes the catalog's order. Transmittals are left out
    // whatever their height setting.
    QStringList ownHeight;
    for (const auto& form : vexa::forms::allForms())
        if (!form.transmittal && !form.screenTakesListHeight)
            ownHeight << form.key;
    EXPECT_EQ(ownHeight,
        (QStringList { u"1099B"_s, u"1099DIV"_s, u"1099R"_s, u"W2G"_s, u"5498"_s, u"W2"_s, u"W2C"_s }));
}

// Every transmittal totals the payer chosen before it: the list window's payer text comes back.
TEST_F(FormType, TransmittalsKeepThePayerText)
{
    frmMain& w = start();
    addPayer();
    w.menuAction(u"mnu1099DIV"_s)->trigger();
    // Read straight after the trigger with no settle(), so the command must have loaded the list
    // window by the time it returns.
    list()->txtCompany = u"Acme"_s;
    journal().clear();

    w.toolButton(u"cmdW3"_s)->click();
    settle();
    EXPECT_EQ(list()->lblForm, u"W3"_s);
    EXPECT_EQ(list()->txtCompany, u"Acme"_s) << "W-3 brings the payer text back";
    EXPECT_EQ(journal(), QStringList { u"ShowDataList W3"_s }) << "no clear for a transmittal";
    EXPECT_TRUE(Forms::loaded(u"frmW3"_s)->isVisible());
    EXPECT_EQ(Forms::loaded(u"frm1099DIV"_s), nullptr);

    w.menuAction(u"mnuW3C"_s)->trigger();
    settle();
    EXPECT_EQ(list()->lblForm, u"W3C"_s);
    EXPECT_EQ(list()->txtCompany, u"Acme"_s) << "W-3C brings the payer text back too";
    // The journal was not cleared between the two commands, so both entries appear, and still no
    // clear entry.
    EXPECT_EQ(journal(), (QStringList { u"ShowDataList W3"_s, u"ShowDataList W3C"_s }));
    EXPECT_TRUE(Forms::loaded(u"frmW3C"_s)->isVisible());
    EXPECT_EQ(Forms::loaded(u"frmW3"_s), nullptr);
}

TEST_F(FormType, The1096WorksOnTheFormTypeChosenBeforeIt)
{
    frmMain& w = start();
    addPayer();
    w.menuAction(u"mnu1099DIV"_s)->trigger();
    list()->txtCompany = u"Acme"_s;
    journal().clear();

    w.toolButton(u"cmd1096"_s)->click();
    settle();
    // Order matters here: during the build lblForm still reads 1099DIV and that screen is open.
    // Only afterwards does lblForm become 1096, while lbl1099 keeps 1099DIV as the type being
    // totalled.
    EXPECT_EQ(journal(),
        (QStringList { u"ShowDataList 1099DIV"_s, u"BuildTemp1096 1099DIV 1099DIV screen open"_s }));
    EXPECT_EQ(list()->lblForm, u"1096"_s);
    EXPECT_EQ(list()->lbl1099, u"1099DIV"_s);
    EXPECT_EQ(list()->txtCompany, u"Acme"_s);
    EXPECT_TRUE(Forms::loaded(u"frm1096"_s)->isVisible());
    EXPECT_EQ(Forms::loaded(u"frm1099DIV"_s), nullptr) << "closed once the figures are built";
}

TEST_F(FormType, The1096FirstHasNoPreviousFormType)
{
    frmMain& w = start();
    addPayer();
    w.menuAction(u"mnu1096"_s)->trigger();
    settle();
    // With no form type chosen earlier there is nothing to carry over, so the label stays empty,
    // yet the 1096 screen still opens.
    EXPECT_EQ(list()->lbl1099, QString());
    EXPECT_EQ(list()->lblForm, u"1096"_s);
    EXPECT_EQ(
        loadedSorted(), (QStringList { u"frm1096"_s, u"frmBackground"_s, u"frmDataList"_s, u"frmMain"_s }));
}

TEST_F(FormType, WithoutAListWindowNoFormTypeIsOffered)
{
    // Removed before start(), so the main window comes up with no list window available to it.
    Forms::unregisterFactory(u"frmDataList"_s);
    frmMain& w = start();
    addPayer();
    EXPECT_FALSE(w.menuAction(u"mnu1099A"_s)->isEnabled());
    EXPECT_FALSE(w.toolButton(u"cmdMISC"_s)->isEnabled());
    // Firing both anyway shows that the disabled state really blocks the command, from the menu as
    // well as by mouse.
    w.menuAction(u"mnu1099A"_s)->trigger();
    QTest::mouseClick(w.toolButton(u"cmdMISC"_s), Qt::LeftButton);
    settle();
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(Forms::loaded(u"frm1099A"_s), nullptr);
    EXPECT_EQ(Forms::loaded(u"frm1099MISC"_s), nullptr);
}

TEST_F(FormType, FindOpensTheSearchOnlyWhileAListIsItsTarget)
{
    registerTestWindow(u"frmSearch"_s);
    frmMain& w = start();
    w.cmdFind_Click();
    EXPECT_EQ(Forms::loaded(u"frmSearch"_s), nullptr);
    // Sets exactly one of the two flags per pass, so either is shown to be enough by itself.
    for (bool printList : { false, true }) {
        sharedState().FindEnabled = !printList;
        sharedState().PrintFindEnabled = printList;
        w.cmdFind_Click();
        settle();
        ASSERT_NE(Forms::loaded(u"frmSearch"_s), nullptr);
        EXPECT_TRUE(Forms::loaded(u"frmSearch"_s)->isVisible());
        // Unloading between passes means the second pass cannot succeed on the window left by the
        // first.
        Forms::unload(u"frmSearch"_s);
        settle();
    }
}

} // namespace
