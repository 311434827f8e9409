/*
 * Drives the tutorial window through its own widgets and checks what it shows, what it leaves in
 * the database and which prompts it raises. The fixture writes the Tutorials switch into LogFile
 * before a window is made and reads it back after the window is closed, so the database carries
 * the state from one window to the next. The switch runs opposite to the tick box: -1 means show
 * the tutorial and leaves the box clear, 0 means do not show it and ticks the box. Messages,
 * opened files and help topics are scripted on the prompts object before the click that causes
 * them.
 */
#include "app/frmTutorial.h"

#include "SmallWindowsFixture.h"
#include "app/AppLinks.h"
#include "app/WindowParts.h"
#include "common/upkeep/Activation.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using vexa::prompts::vbExclamation;

namespace {

class Tutorial : public vexa::test::SmallWindowTest {
protected:
    void TearDown() override
    {
        // The viewer check is set through a free function and outlives the window, so an empty one
        // is put back here; otherwise a later test would inherit this test's answer.
        vexa::app::SetPdfViewerCheck({});
        SmallWindowTest::TearDown();
    }
    // Must run before the window is made, since the tests look at the tick of a window made
    // afterwards.
    void setSwitch(const QString& value)
    {
        ASSERT_EQ(dbObj().Exec(u"UPDATE LogFile SET Tutorials = ?"_s, { value }), 0);
    }
    QString storedSwitch()
    {
        DBObj::RecordsetPtr rs;
        EXPECT_TRUE(dbObj().OpenSnap(rs, u"SELECT Tutorials FROM LogFile"_s));
        const QString v = rs->value(0).toString();
        dbObj().CloseSnap(rs);
        return v;
    }
    // The character format at the first occurrence of `word` in the box, from its `from`th match.
    static QTextCharFormat formatAt(QTextEdit* box, const QString& word, int occurrence = 0)
    {
        // An index into the plain text serves as a document position, because a paragraph break
        // counts as one character in both.
        const QString text = box->toPlainText();
        qsizetype at = -1;
        // Starting from -1, the first search begins at 0 and later ones just past the previous
        // match, so occurrence 1 finds the second match.
        for (int i = 0; i <= occurrence; ++i)
            at = text.indexOf(word, at + 1, Qt::CaseSensitive);
        EXPECT_GE(at, 0) << word.toStdString();
        QTextCursor c(box->document());
        // A cursor reports the format of the character before it, so it is set one past the start
        // of the word: for a match at 10 it stands at 11 and reads character 10.
        c.setPosition(int(at) + 1);
        return c.charFormat();
    }
    static bool bold(const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }
};

TEST_F(Tutorial, TheSwitchDecidesTheTick)
{
    // A Null switch counts as "do not show", the same as 0; of these three values, -1 alone leaves
    // the box clear.
    const QList<std::pair<QString, bool>> cases
        = { { u"-1"_s, false }, { u"0"_s, true }, { QString(), true } };
    for (const auto& [value, ticked] : cases) {
        setSwitch(value);
        // Made with new, so that this case gets a window built after its own switch value was
        // stored.
        auto* w = new frmTutorial;
        EXPECT_EQ(w->chkDoNotShow->isChecked(), ticked) << value.toStdString();
        EXPECT_EQ(w->chkDoNotShow->font().bold(), ticked);
        EXPECT_EQ(w->chkDoNotShow->palette().color(QPalette::WindowText),
            ticked ? QColor(Qt::red) : QColor(Qt::black));
        Forms::unload(w);
        settle();
    }
}

TEST_F(Tutorial, CloseStoresTheSwitch)
{
    auto* w = Forms::get<frmTutorial>();
    EXPECT_EQ(w->windowTitle(), u"Vexa for 2013 - Tutorial"_s);
    EXPECT_FALSE(w->chkDoNotShow->isChecked());
    w->chkDoNotShow->click();
    EXPECT_TRUE(w->chkDoNotShow->font().bold());
    w->cmdClose->click();
    settle();
    EXPECT_FALSE(Forms::loaded(u"frmTutorial"_s));
    EXPECT_EQ(storedSwitch(), u"0"_s);

    // The second window starts from what the first one stored, which proves the round trip;
    // clearing the tick must then put -1 back.
    w = Forms::get<frmTutorial>();
    EXPECT_TRUE(w->chkDoNotShow->isChecked());
    w->chkDoNotShow->click();
    EXPECT_FALSE(w->chkDoNotShow->font().bold());
    w->cmdClose->click();
    settle();
    EXPECT_EQ(storedSwitch(), u"-1"_s);
}

TEST_F(Tutorial, ClosingByTheTitleBarKeepsTheSwitch)
{
    auto* w = Forms::get<frmTutorial>();
    w->show();
    w->chkDoNotShow->click();
    // The tick is set but cmdClose is not clicked: closing the outer window must leave the stored
    // -1 alone, where the button would have stored 0.
    vexa::ui::OuterWindow(w)->close();
    settle();
    EXPECT_EQ(storedSwitch(), u"-1"_s);
}

// Closed by the user, the tutorial stays closed: the list window's load and the main window's
// activation, which open it while the switch reads -1, no longer bring it back; the switch is kept for
// the next start, and the Help menu still shows it.
TEST_F(Tutorial, AClosedTutorialStaysClosed)
{
    Forms::registerFactory(u"frmTutorial"_s, [] { return new frmTutorial; });
    setSwitch(u"-1"_s);
    modStartup::ShowTutorialAtStart();
    auto* w = qobject_cast<frmTutorial*>(Forms::loaded(u"frmTutorial"_s));
    ASSERT_TRUE(w);
    // Closed with the box clear, so the switch stays -1 and cannot be the reason why the second
    // ShowTutorialAtStart opens nothing.
    w->cmdClose->click();
    settle();
    modStartup::ShowTutorialAtStart();
    EXPECT_FALSE(Forms::loaded(u"frmTutorial"_s));
    EXPECT_EQ(storedSwitch(), u"-1"_s);

    EXPECT_TRUE(Forms::get<frmTutorial>());
}

TEST_F(Tutorial, NextStepWalksTheTabs)
{
    auto* w = Forms::get<frmTutorial>();
    w->show();
    ASSERT_EQ(w->tabTutorial->count(), 5);
    const QStringList tabs = { u"Guide"_s, u"Step 1"_s, u"Step 2"_s, u"Step 3"_s, u"Step 4"_s };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w->tabTutorial->tabText(i), tabs[i]);
    EXPECT_EQ(w->tabTutorial->currentIndex(), 0);
    // Click i goes from tab i - 1 to tab i, so four clicks reach index 4, and the button must
    // still be there before each of them.
    for (int i = 1; i < 5; ++i) {
        EXPECT_FALSE(w->cmdNext->isHidden());
        w->cmdNext->click();
        EXPECT_EQ(w->tabTutorial->currentIndex(), i);
    }
    EXPECT_TRUE(w->cmdNext->isHidden()) << "hidden on the last tab";
    w->tabTutorial->tabBar()->setCurrentIndex(2);
    EXPECT_FALSE(w->cmdNext->isHidden());
}

TEST_F(Tutorial, StepTextsEmphasiseTheirKeywordsOnce)
{
    auto* w = Forms::get<frmTutorial>();
    // These sizes guard the fixed indexes used below, such as msgPrint[9].
    ASSERT_EQ(w->msg1.size(), 4);
    ASSERT_EQ(w->msg2.size(), 5);
    ASSERT_EQ(w->msg3.size(), 5);
    ASSERT_EQ(w->msgPrint.size(), 10);
    EXPECT_EQ(w->msg1[3]->toPlainText(),
        u"Click New to enter another company/payer or Close to close the window"_s);
    EXPECT_TRUE(bold(formatAt(w->msg1[3], u"Close"_s)));
    EXPECT_FALSE(bold(formatAt(w->msg1[3], u"close"_s))) << "the lower-case word is not a keyword";
    EXPECT_FALSE(bold(formatAt(w->msg1[3], u"to"_s)));
    // Only the first occurrence: "Company/Payer" twice in the first step.
    EXPECT_TRUE(bold(formatAt(w->msg1[0], u"Company/Payer"_s, 0)));
    EXPECT_FALSE(bold(formatAt(w->msg1[0], u"Company/Payer"_s, 1)));
    EXPECT_TRUE(bold(formatAt(w->msgPrint[8], u"PRINT"_s)));
    // The closing note: both form names bold and red, the rest plain.
    QTextEdit* note = w->msgPrint[9];
    for (const QString& word : { u"W3"_s, u"1096"_s }) {
        EXPECT_TRUE(bold(formatAt(note, word)));
        EXPECT_EQ(formatAt(note, word).foreground().color(), QColor(255, 0, 0));
    }
    EXPECT_FALSE(bold(formatAt(note, u"forms"_s)));
    // formatAt reads through a cursor of its own, so the box's cursor is still where the window
    // left it: at the start, with no word left selected.
    EXPECT_EQ(note->textCursor().position(), 0);
    EXPECT_FALSE(note->textCursor().hasSelection());
}

TEST_F(Tutorial, ScrollingMovesStepThreeAndComesBack)
{
    auto* w = Forms::get<frmTutorial>();
    QScrollBar* bar = w->VScrollStep3;
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), w->fraStep3->height()) << "the frame's own height in pixels";
    ASSERT_FALSE(w->ScrollControls.isEmpty());
    // The bar must not be in the list of controls it moves, or it would scroll itself away.
    EXPECT_FALSE(w->ScrollControls.contains(bar));
    QList<int> tops;
    int contentBottom = 0;
    for (QWidget* c : w->ScrollControls) {
        tops << c->y();
        contentBottom = std::max(contentBottom, c->geometry().bottom());
    }
    // Without this the last check would prove nothing, as a page shorter than its frame fits
    // unscrolled.
    EXPECT_GT(contentBottom, w->fraStep3->height()) << "the page is longer than its frame";

    // A control resting at 100 must stand at 63 now and at exactly 100 after the return to 0, so
    // an error that adds up over moves would show.
    bar->setValue(37);
    for (int i = 0; i < tops.size(); ++i)
        EXPECT_EQ(w->ScrollControls[i]->y(), tops[i] - 37);
    bar->setValue(0);
    for (int i = 0; i < tops.size(); ++i)
        EXPECT_EQ(w->ScrollControls[i]->y(), tops[i]);

    // At the end of the range the last line of the page is inside the frame.
    bar->setValue(bar->maximum());
    // The maximum is the frame's height h, so a bottom edge at b ends at b - h. It fits only while
    // the page is no longer than about two frames.
    int bottom = 0;
    for (QWidget* c : w->ScrollControls)
        bottom = std::max(bottom, c->geometry().bottom());
    EXPECT_LE(bottom, w->fraStep3->height());
}

TEST_F(Tutorial, PrintThisGuideNeedsAPdfViewer)
{
    auto* w = Forms::get<frmTutorial>();
    vexa::app::SetPdfViewerCheck([] { return false; });
    prompts.expectMsgBox(u"You must have Adobe Reader installed to print this User Guide. \r\n"
                         u"Please install Adobe Reader and try again."_s,
        vexa::prompts::vbOK, u"Adobe Reader Required"_s);
    w->cmdPrint->click();
    ASSERT_EQ(prompts.records().size(), 1);
    EXPECT_EQ(prompts.records()[0].buttons, vbExclamation);

    vexa::app::SetPdfViewerCheck([] { return true; });
    prompts.expectShellOpen(QDir(dir.path()).filePath(u"UserGuide.pdf"_s));
    w->cmdPrint->click();
}

TEST_F(Tutorial, LinksOpenTheTourTheReaderAndTheHelpTopic)
{
    auto* w = Forms::get<frmTutorial>();
    prompts.expectShellOpen(vexa::app::TutorialArticleUrl())
        .expectShellOpen(u"http://get.pdfreader.example/reader"_s)
        .expectShowHelp(u"Employee1.htm"_s);
    QTest::mouseClick(w->lblTour, Qt::LeftButton);
    QTest::mouseClick(w->lblReader, Qt::LeftButton);
    QTest::mouseClick(w->lblEmployee, Qt::LeftButton);
    EXPECT_EQ(w->lblTour->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(w->lblEmployee->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Tutorial, SitsAtTheTopRightOfTheBackground)
{
    auto* w = Forms::get<frmTutorial>();
    // At 15 twips to the pixel, 10 twips is two thirds of a pixel and rounds to one, which reads
    // back as 15.
    EXPECT_EQ(positionTwips(w).y(), 15) << "10 twips, the nearest pixel";
    // The right edge is 10 twips short of the background's: a window 9000 wide on a background of
    // 15000 belongs at 5990, give or take one pixel.
    EXPECT_NEAR(positionTwips(w).x(), fakeShell.backgroundWidth - vexa::ui::OuterWidthTwips(w) - 10, 15);
}

} // namespace
