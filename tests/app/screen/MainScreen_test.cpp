/*
 * Starts the real main window on a 1280x800 screen and checks the program's windows inside it:
 * where they sit, how the File menu lists them, that Ctrl+E ends the program from a text box, and
 * that no text is cut off. Windows are registered in SetUp, loaded by name through Forms and
 * handed to the main window's showWindow. Tests call settle before they look at the result.
 * Positions are compared in the coordinates of the work area for windows inside it and of the
 * screen for those outside.
 */
#include "../MainFixture.h"
#include "../TextFit.h"

#include "app/RegisterWindows.h"
#include "platform/ui/Twips.h"
#include "printing/ui/frmTaxPrinter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

using namespace vexa::test;
using namespace vexa::prompts;

namespace {

// The program's own windows in the real frame, maximised on the 1280x800 screen.
class MainScreen : public MainFixture {
protected:
    void SetUp() override
    {
        MainFixture::SetUp();
        RegisterWindows();
    }

    // The window's frame in the work area, or the window itself.
    static const QWidget* frameOf(const QWidget* window)
    {
        // A window shown in the work area is the child of a QMdiSubWindow, and that one's geometry
        // includes the title bar and borders and is relative to the viewport.
        if (auto* sub = qobject_cast<const QMdiSubWindow*>(window->parentWidget()))
            return sub;
        return window;
    }

    static QString describe(const QRect& r)
    {
        return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
};

TEST_F(MainScreen, TheFrameFillsTheScreenAndQuickHelpSitsInItsLowerLeftCorner)
{
    frmMain& w = start();
    ASSERT_TRUE(shown);
    ASSERT_EQ(w.screen()->availableGeometry().size(), QSize(1280, 800));
    // The 20 pixels allowed in each direction leave room for a window border.
    EXPECT_GE(w.height(), 780);
    EXPECT_GE(w.width(), 1260);

    QWidget* quickHelp = Forms::loaded(u"frmQuickHelp"_s);
    ASSERT_NE(quickHelp, nullptr);
    ASSERT_TRUE(quickHelp->isVisible());
    const QRect at = frameOf(quickHelp)->geometry();
    const QRect area = w.mdiArea()->viewport()->rect();
    EXPECT_TRUE(area.contains(at)) << describe(at).toStdString() << " in " << describe(area).toStdString();
    EXPECT_EQ(at.x(), vexa::ui::twipsToPixels(100));
    // Its own height or less from the bottom of the work area.
    EXPECT_LT(area.bottom() - at.bottom(), at.height()) << describe(at).toStdString();
}

// The File menu lists every window in the work area by its title, the print window beside quick help.
TEST_F(MainScreen, TheFileMenuNamesEveryWindow)
{
    frmMain& w = start();
    ASSERT_TRUE(shown);
    QPointer<QWidget> print = Forms::load(u"frmTaxPrint"_s);
    w.showWindow(print);
    settle();
    QMenu* file = nullptr;
    for (QAction* a : w.menuBar()->actions())
        if (a->menu() && a->menu()->objectName() == u"mnuFile"_s)
            file = a->menu();
    ASSERT_TRUE(file);
    // Emitting the signal brings the list up to date without opening the menu on the screen.
    emit file->aboutToShow();
    QStringList listed;
    // Matches numbered entries such as "&1 Quick Help" and captures the title after the number;
    // the menu's other commands do not match and are skipped.
    static const QRegularExpression entry(u"^&\\d+ (.*)$"_s);
    for (QAction* a : file->actions())
        if (const auto m = entry.match(a->text()); m.hasMatch())
            listed << m.captured(1);
    EXPECT_EQ(listed, (QStringList { u"Quick Help"_s, u"Tax Form Printing"_s }));
}

// A text box as X11 desktops' key scheme makes it: Ctrl+E moves to the end of the line, so the box
// claims the key before any shortcut is tried (the offscreen platform's scheme does not).
class EmacsKeysLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(e);
            // Accepting a ShortcutOverride makes Qt deliver the key to this box as an ordinary key
            // press, so a shortcut on Ctrl+E is not triggered by it.
            if (key->key() == Qt::Key_E && key->modifiers() == Qt::ControlModifier) {
                e->accept();
                return true;
            }
        }
        return QLineEdit::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_E && e->modifiers() == Qt::ControlModifier)
            end(false);
        else
            QLineEdit::keyPressEvent(e);
    }
};

TEST_F(MainScreen, CtrlETypedIntoATextBoxExitsTheProgram)
{
    Forms::registerFactory(u"frmTyping"_s, [] {
        auto* w = new TestWindow(u"frmTyping"_s);
        auto* box = new EmacsKeysLineEdit(w);
        box->setObjectName(u"txtTyping"_s);
        return w;
    });
    // The same key is tried in one of the program's own text boxes and in the box that claims it
    // for itself.
    const std::pair<const char16_t*, const char16_t*> boxes[]
        = { { u"frmOpen", u"txtFileName" }, { u"frmTyping", u"txtTyping" } };
    for (const auto& [window, name] : boxes) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        frmMain& w = start();
        w.showWindow(Forms::load(QString::fromUtf16(window)));
        settle();
        auto* box
            = Forms::loaded(QString::fromUtf16(window))->findChild<QLineEdit*>(QString::fromUtf16(name));
        ASSERT_NE(box, nullptr);
        // Keys go to whatever has the focus, so the window is activated and the box clicked, and
        // the check below stops the test if the focus went elsewhere.
        QApplication::setActiveWindow(box->window());
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(QApplication::focusWidget(), u"w2013"_s);
        // With the cursor at the start of the text, Ctrl+E has a line end to move to.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);

        prompts.expectMsgBox(u"Would you like to back up your data now?"_s, vbNo, u"Backup Data"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
        settle();

        EXPECT_FALSE(w.isVisible());
        // Exactly one exit, with code 0; a second request to quit would add another entry to the
        // list.
        EXPECT_EQ(exitCodes, QList<int> { 0 });
        prompts.verify();
        // Each round needs a fresh start: the main window goes before the database is closed under
        // it, and the exit codes are emptied for the next comparison.
        main.reset();
        dbObj().CloseDB();
        exitCodes.clear();
        settle();
    }
}

TEST_F(MainScreen, EveryRegisteredWindowShowsItsTextsWholeInsideTheFrame)
{
    frmMain& w = start();
    ASSERT_TRUE(shown);
    // Last year's payers, so that their import window has a list to show.
    ASSERT_FALSE(dbObj().Execute(u"INSERT INTO Filer (FilerID, EINorSSN, NameLine1, NameLine2, TotalFilers) "
                                 "VALUES (1, '12-3456789', 'Northwind Traders Incorporated', 'Accounts', 2), "
                                 "(2, '123-45-6789', 'Joe''s Bakery', '', 2)"_s,
        u"test"_s));
    // Faults are gathered and reported together at the end, so one bad window does not hide those
    // after it.
    QStringList problems;
    for (QWidget* part :
        { static_cast<QWidget*>(w.toolBarPanel()), static_cast<QWidget*>(w.statusBarPanel()) })
        for (const QString& cut : cutTexts(part))
            problems << u"frmMain: "_s + cut;

    ASSERT_FALSE(RegisteredWindowNames().isEmpty());
    // The printer window shows a printer, as on a machine that has one.
    const vexa::report::PrinterEntry printer { u"Tax Forms Laser 2013"_s, {}, {} };
    frmTaxPrinter::setPrinterSource(
        { [&] { return QList { printer }; }, [&] { return std::optional(printer); } });
    for (const QString& name : RegisteredWindowNames()) {
        SCOPED_TRACE(name.toStdString());
        // Windows the load showed (the background, quick help) are looked at where they are.
        const bool wasLoaded = Forms::loaded(name) != nullptr;
        // The QPointer turns null if the window is deleted while it opens, which is told apart
        // below from a window that stays but is not visible.
        QPointer<QWidget> window = Forms::load(name);
        ASSERT_NE(window, nullptr);
        if (!wasLoaded)
            w.showWindow(window);
        settle();
        if (!window) {
            problems << name + u": closed at its opening"_s;
            continue;
        }
        if (!window->isVisible())
            problems << name + u": not shown"_s;
        for (const QString& cut : cutTexts(window))
            problems << name + u": "_s + cut;
        for (const QString& touch : touchingTexts(window))
            problems << name + u": "_s + touch;

        const QWidget* outer = frameOf(window);
        // A top-level window is measured in screen coordinates against the main frame, one in the
        // work area in viewport coordinates against the viewport; mixing them would compare
        // different origins.
        const bool topLevel = outer->isWindow();
        const QRect at = topLevel ? outer->frameGeometry() : outer->geometry();
        const QRect inside = topLevel ? w.frameGeometry() : w.mdiArea()->viewport()->rect();
        if (!inside.contains(at))
            problems << name + u": at "_s + describe(at) + u", outside "_s + describe(inside);
        // Windows that were there before the loop reached them stay open, since they belong to the
        // running main window.
        if (!wasLoaded) {
            Forms::unload(name);
            settle();
        }
    }
    // The source's functions refer to the local printer, so they must be taken out before it goes
    // out of scope.
    frmTaxPrinter::setPrinterSource({});
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

} // namespace
