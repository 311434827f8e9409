/*
 * Checks how Forms keeps track of loaded windows: loading by type or by name, unloading one or
 * sweeping many, showing modally and reporting activation. That record outlives a single test, so
 * FormsTest resets it on both sides of each one. The tests send DeferredDelete events by hand
 * where a window's real destruction matters, as no event loop is running to do it. ActivateTest
 * adds helpers that change the active window and then run the event queue, because activations are
 * counted only once the queue has run.
 */
#include "platform/ui/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtGui/qevent.h>

#include <gtest/gtest.h>

namespace {

// Counts its constructions, so a test can tell a lookup from a load. Without Q_OBJECT its
// meta-object would report the class name QLabel.
class frmProbe : public QLabel {
    Q_OBJECT
public:
    frmProbe() { ++made; }
    static inline int made = 0;
};

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Forms::reset();
        // The counter is static and would otherwise carry over from an earlier test.
        frmProbe::made = 0;
    }
    void TearDown() override
    {
        // The order matters: windows are unloaded first, then their pending deletions run, and
        // only then is the record cleared, so no window of this test is destroyed during the next.
        Forms::unloadAllExcept({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Forms::reset();
    }
};

TEST_F(FormsTest, GetLoadsOnceAndIfLoadedNeverLoads)
{
    EXPECT_EQ(Forms::ifLoaded<frmProbe>(), nullptr);
    EXPECT_EQ(frmProbe::made, 0);
    frmProbe* a = Forms::get<frmProbe>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Forms::get<frmProbe>(), a);
    EXPECT_EQ(Forms::ifLoaded<frmProbe>(), a);
    EXPECT_EQ(Forms::loaded(QStringLiteral("FRMPROBE")), a); // names ignore case
    EXPECT_EQ(frmProbe::made, 1);

    Forms::unload(a);
    // The window is out of the record as soon as unload returns, before its deferred deletion; the
    // second check shows that the deletion itself changes nothing.
    EXPECT_EQ(Forms::ifLoaded<frmProbe>(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Forms::ifLoaded<frmProbe>(), nullptr);
}

TEST_F(FormsTest, NamedWindowsComeFromTheirFactoryAndLeaveWhenDestroyed)
{
    EXPECT_EQ(Forms::load(QStringLiteral("frmTaxFormList")), nullptr); // nobody registered it yet
    Forms::registerFactory(QStringLiteral("frmTaxFormList"), [] { return new QLabel(); });
    QWidget* w = Forms::load(QStringLiteral("frmTaxFormList"));
    ASSERT_NE(w, nullptr);
    // The factory returns a label without a name, so the object name must have been set by load.
    EXPECT_EQ(w->objectName(), QStringLiteral("frmTaxFormList"));
    EXPECT_EQ(Forms::loadedNames(), QStringList { QStringLiteral("frmTaxFormList") });
    // Deleted directly, not through Forms::unload: the record has to notice the destruction by
    // itself.
    delete w;
    EXPECT_EQ(Forms::loaded(QStringLiteral("frmTaxFormList")), nullptr);
}

TEST_F(FormsTest, UnloadAllExceptKeepsTheNamedWindows)
{
    for (const char* n : { "frmMain", "frmCompany", "frmTaxFormList" })
        Forms::registerFactory(QString::fromLatin1(n), [] { return new QLabel(); });
    for (const char* n : { "frmMain", "frmCompany", "frmTaxFormList" })
        Forms::load(QString::fromLatin1(n));
    Forms::unloadAllExcept({ QStringLiteral("frmMain") });
    EXPECT_EQ(Forms::loadedNames(), QStringList { QStringLiteral("frmMain") });
}

TEST_F(FormsTest, ModalWindowsGoThroughTheRunner)
{
    QList<QWidget*> shown;
    // Takes the place of the real modal loop while runner is in scope, so nothing waits for a
    // user; the 7 is arbitrary and only has to come back from showModal.
    ScopedModalRunner runner([&](QWidget* w) {
        shown << w;
        return 7;
    });
    QDialog dialog;
    EXPECT_EQ(Forms::showModal(&dialog), 7);
    EXPECT_EQ(shown, QList<QWidget*> { &dialog });
}

// A window whose unload is refused (a screen that asks about unsaved changes and is told Cancel).
class frmStubborn : public QLabel {
    Q_OBJECT
protected:
    // Ignoring the event makes QWidget::close() return false and leaves the window open.
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

// The windows go the last loaded first, and the first that stays ends the sweep: those loaded
// before it are not asked.
TEST_F(FormsTest, AWindowThatRefusesToCloseStaysLoadedAndEndsTheSweep)
{
    Forms::registerFactory(QStringLiteral("frmStubborn"), [] { return new frmStubborn(); });
    for (const char* n : { "frmCompany", "frmEmployees" })
        Forms::registerFactory(QString::fromLatin1(n), [] { return new QLabel(); });
    Forms::load(QStringLiteral("frmCompany"));
    QWidget* stubborn = Forms::load(QStringLiteral("frmStubborn"));
    Forms::load(QStringLiteral("frmEmployees"));
    EXPECT_FALSE(Forms::unload(stubborn));
    // Loaded in the order frmCompany, frmStubborn, frmEmployees, so the sweep unloads
    // frmEmployees, is refused by frmStubborn and stops with frmCompany still loaded.
    EXPECT_FALSE(Forms::unloadAllExcept({}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList left = Forms::loadedNames();
    // Sorted so that the check does not depend on the order in which loadedNames lists them.
    left.sort();
    EXPECT_EQ(left, (QStringList { QStringLiteral("frmCompany"), QStringLiteral("frmStubborn") }));
    EXPECT_TRUE(Forms::unloadAllExcept({ QStringLiteral("frmStubborn") }));
    EXPECT_EQ(Forms::loadedNames(), QStringList { QStringLiteral("frmStubborn") });
    // Deleting sends no close event, so it works where unload is refused; the sweep in TearDown
    // would be refused as well.
    delete stubborn;
}

// Activation as the program sees it: the window comes to the front, not a box closing over it.
class ActivateTest : public FormsTest {
protected:
    void activate(QWidget* w)
    {
        QApplication::setActiveWindow(w);
        settle();
    }
    // Runs the queue several times, since handling one event may post another.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Imitates a switch to another program: no window is active and the application is told it is
    // inactive. It does not run the queue, so a caller can place several switches before one
    // settle.
    static void leaveApplication()
    {
        QApplication::setActiveWindow(nullptr);
        QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
        QCoreApplication::sendEvent(qApp, &inactive);
    }
};

TEST_F(ActivateTest, TopLevelWindowCountsComingFromOutsideOrANonModalWindowNotFromAModalBox)
{
    QMainWindow main;
    int activations = 0;
    Forms::onActivate(&main, [&] { ++activations; });
    main.show();
    activate(&main);
    EXPECT_EQ(activations, 1) << "first activation";

    QDialog box(&main);
    box.setModal(true);
    box.show();
    activate(&box);
    box.close();
    activate(&main);
    EXPECT_EQ(activations, 1) << "return from the program's own modal box";

    leaveApplication();
    activate(&main);
    EXPECT_EQ(activations, 2) << "back from another application";

    QWidget search; // a non-modal window of the program's own
    search.show();
    activate(&search);
    activate(&main);
    EXPECT_EQ(activations, 3) << "back from a non-modal window";

    // Several activations before the queue runs make one Activate.
    leaveApplication();
    // Called directly because activate() would settle after each switch and count two; here two
    // returns raise the count only from 3 to 4.
    QApplication::setActiveWindow(&main);
    leaveApplication();
    QApplication::setActiveWindow(&main);
    settle();
    EXPECT_EQ(activations, 4);
}

TEST_F(ActivateTest, ChildWindowCountsWhenItBecomesTheActiveChild)
{
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    Forms::watchMdiArea(area);
    auto* a = new QLabel(QStringLiteral("a"));
    auto* b = new QLabel(QStringLiteral("b"));
    int aCount = 0;
    int bCount = 0;
    // The callbacks are tied to the labels, not to the QMdiSubWindow frames that addSubWindow
    // later puts around them.
    Forms::onActivate(a, [&] { ++aCount; });
    Forms::onActivate(b, [&] { ++bCount; });
    main.show();
    activate(&main);
    QMdiSubWindow* subA = area->addSubWindow(a);
    QMdiSubWindow* subB = area->addSubWindow(b);
    subA->show();
    area->setActiveSubWindow(subA);
    settle();
    EXPECT_EQ(aCount, 1);
    subB->show();
    area->setActiveSubWindow(subB);
    settle();
    EXPECT_EQ(bCount, 1);

    // A modal box over the frame, or a trip to another application, leaves the active child alone.
    QDialog box(&main);
    box.setModal(true);
    box.show();
    activate(&box);
    box.close();
    activate(&main);
    leaveApplication();
    activate(&main);
    EXPECT_EQ(aCount, 1);
    EXPECT_EQ(bCount, 1);

    // b was the active child until now, so this is a real change of child and a's count goes from
    // 1 to 2.
    area->setActiveSubWindow(subA);
    settle();
    EXPECT_EQ(aCount, 2);
}

} // namespace

#include "Forms_test.moc"
