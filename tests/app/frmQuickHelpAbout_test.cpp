/*
 * Checks where the quick-help and about windows appear, what they show and which links they open,
 * and that the PDF guides are there to be opened. The window tests share one fixture with a fake
 * main window, whose size the expected positions are worked out from, and a prompt recorder that
 * must be told of each opened link before the click. Forms loads a window and places it as it
 * loads, so sizes and the program version have to be set first. Positions are compared in twips
 * with a tolerance of 15, one pixel at 96 dpi.
 */
#include "app/frmAbout.h"
#include "app/frmQuickHelp.h"

#include "SmallWindowsFixture.h"
#include "app/AppLinks.h"
#include "app/WindowParts.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using QuickHelp = vexa::test::SmallWindowTest;
using About = vexa::test::SmallWindowTest;

TEST_F(QuickHelp, SitsAtTheLowerLeftOfTheMainWindow)
{
    auto* w = Forms::get<frmQuickHelp>();
    const int own = vexa::ui::OuterHeightTwips(w);
    EXPECT_NEAR(positionTwips(w).x(), 100, 15);
    // The window stands 2100 twips above the lower edge: in a main window 9000 high, one of 3000
    // gets 9000 - 2100 - 3000 = 3900.
    EXPECT_NEAR(positionTwips(w).y(), 9000 - 2100 - own, 15);
    Forms::unload(w);
    settle();

    // A main window lower than the margin and the window puts it at the top.
    fakeShell.height = 2000;
    // Loaded anew so that the position is worked out again. With a height of 2000 the sum is
    // already at -100 before the window's own height comes off, and the result is held at 0.
    w = Forms::get<frmQuickHelp>();
    EXPECT_EQ(positionTwips(w).y(), 0);
}

TEST_F(QuickHelp, PictureAndLinkOpenTheShortGuide)
{
    auto* w = Forms::get<frmQuickHelp>();
    const QString guide = QDir(dir.path()).filePath(u"QuickHelp.pdf"_s);
    // One expectation for each click, as both controls open the same file.
    prompts.expectShellOpen(guide).expectShellOpen(guide);
    QTest::mouseClick(w->picHelp, Qt::LeftButton);
    QTest::mouseClick(w->lblHelp, Qt::LeftButton);
}

TEST_F(QuickHelp, TheHintShowsOnlyInsideTheControl)
{
    auto* w = Forms::get<frmQuickHelp>();
    // The casts give the braced list a single element type, which a range-for over it needs.
    for (QLabel* control : { static_cast<QLabel*>(w->picHelp), static_cast<QLabel*>(w->lblHelp) }) {
        auto move = [&](QPoint at) {
            // Sends the move straight to the control, so the result doesn't depend on where the
            // real pointer is.
            QMouseEvent event(
                QEvent::MouseMove, at, control->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(control, &event);
        };
        // A point counts as inside only when both coordinates are above 0, so x = 0 and y = 0 are
        // tried one at a time. Both come before the inside point, while the hint is still empty.
        move({ 0, 5 });
        EXPECT_EQ(control->cursor().shape(), Qt::WhatsThisCursor);
        EXPECT_TRUE(control->toolTip().isEmpty()) << "on the very edge only the pointer changes";
        move({ 5, 0 });
        EXPECT_TRUE(control->toolTip().isEmpty());
        move({ 5, 5 });
        EXPECT_EQ(control->toolTip(), u"Quick Help"_s);
    }
}

TEST_F(About, ShowsTheProgramAndItsRelease)
{
    // The version belongs to the whole application. It is set before the window loads, because the
    // window reads it then, and put back at once so that later tests see the old value.
    const QString before = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(u"13.01.0045"_s);
    auto* w = Forms::get<frmAbout>();
    QCoreApplication::setApplicationVersion(before);

    EXPECT_EQ(w->windowTitle(), u"About Vexa ..."_s);
    EXPECT_EQ(w->lblTitle->text(), u"Vexa"_s);
    EXPECT_EQ(w->lblTaxYear->text(), u"for  Tax  Year  2013  "_s);
    EXPECT_EQ(w->lblVersion->text(), u"13.1.45"_s);
    EXPECT_EQ(w->Label12->text(), u"Halvoric, Inc."_s);
    EXPECT_EQ(w->Label1->text(),
        u"If you need help with this program:  Please consult the online help, or you can contact . . ."_s);
    EXPECT_EQ(w->cmdClose->text(), u"OK"_s);
    EXPECT_EQ(w->lblEmail->text(), vexa::app::SupportEmail());
    EXPECT_EQ(w->lblWebsite->text(), vexa::app::SupportSite());

    // Centred in the height that is left after 3000 twips are taken off: a main window of 9000 and
    // an own height of 3000 give 1500. The width below has no such deduction.
    const double top = (fakeShell.height - 3000.0 - vexa::ui::OuterHeightTwips(w)) / 2;
    const double left = (fakeShell.width - double(vexa::ui::OuterWidthTwips(w))) / 2;
    EXPECT_NEAR(positionTwips(w).y(), top, 15);
    EXPECT_NEAR(positionTwips(w).x(), left, 15);
}

TEST_F(About, ReleaseNumberDropsLeadingZeros)
{
    // Each part is read as a number, so "01" becomes 1 and "0045" becomes 45. A missing third part
    // counts as 0, while an empty version stays empty and doesn't turn into "0.0.0".
    const QList<std::pair<QString, QString>> cases = {
        { u"13.01.0045"_s, u"13.1.45"_s },
        { u"13.1.45"_s, u"13.1.45"_s },
        { u"1.0"_s, u"1.0.0"_s },
        { QString(), QString() },
    };
    for (const auto& [version, release] : cases)
        EXPECT_EQ(frmAbout::ReleaseNumber(version), release) << version.toStdString();
}

TEST_F(About, LoadingClosesEntryScreenAndListWindow)
{
    // Of these seven, the first three must be closed when the about window loads and the other
    // four must stay.
    for (const char* name : { "frmDataList", "frm1099MISC", "frmInstructions", "frmBackground", "frmTutorial",
             "frmQuickHelp", "frmMain" })
        vexa::test::loadStandIn(QString::fromLatin1(name));
    Forms::get<frmAbout>();
    QStringList names = Forms::loadedNames();
    // Sorted because the test is about which windows remain, not about the order in which they
    // were loaded.
    names.sort();
    EXPECT_EQ(names,
        QStringList(
            { u"frmAbout"_s, u"frmBackground"_s, u"frmMain"_s, u"frmQuickHelp"_s, u"frmTutorial"_s }));
}

TEST_F(About, LinksWriteToSupportAndOpenTheSite)
{
    auto* w = Forms::get<frmAbout>();
    prompts.expectShellOpen(u"mailto:support@vexa.example"_s).expectShellOpen(u"http://www.vexa.example"_s);
    QTest::mouseClick(w->lblEmail, Qt::LeftButton);
    QTest::mouseClick(w->lblWebsite, Qt::LeftButton);
    EXPECT_EQ(w->lblEmail->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(w->lblWebsite->cursor().shape(), Qt::PointingHandCursor);

    w->cmdClose->click();
    settle();
    EXPECT_FALSE(Forms::loaded(u"frmAbout"_s));
}

} // namespace

namespace {

// The short guides the quick-help and tutorial windows open are written by the build.
TEST(ShortGuides, ShipAsPdfFilesInTheProgramFolder)
{
    for (const QString& name : { u"QuickHelp.pdf"_s, u"UserGuide.pdf"_s }) {
        QFile file(QDir(vexa::test::programFolder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray pdf = file.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF-")) << name.toStdString();
        // The word boundary keeps "/Type /Pages", the node that groups the pages, from counting as
        // a page.
        static const QRegularExpression page(u"/Type /Page\\b"_s);
        // Latin-1 turns each byte into one character, so binary streams in the file can't disturb
        // the search.
        EXPECT_GE(QString::fromLatin1(pdf).count(page), 1) << name.toStdString();
    }
}

} // namespace
