/*
 * Opens the built help file in a real HelpWindow and reads back the address and plain text of the
 * page, so the viewer and the help pages are tested together. The result of showTopic tells
 * whether the help file could be used, not whether the page was found. Links are followed by
 * setting the browser's source, and those meant for the desktop are caught by TestPrompts. The
 * last test goes through showHelp, which keeps one window between calls.
 */
#include "help/HelpWindow.h"

#include "support/TestPaths.h"
#include "support/TestPrompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using vexa::help::HelpWindow;
using vexa::test::TestPrompts;

namespace {

QString builtHelpFile()
{
    return QDir(vexa::test::programFolder()).filePath(u"Vexa2013.qch"_s);
}

// Every page a help button or link of the program asks for, with a heading it must show.
TEST(HelpWindow, ShowsEveryTopicTheProgramAsksFor)
{
    const struct {
        const char16_t* topic;
        const char16_t* heading;
    } cases[] = {
        { u"TOC.htm", u"Vexa for 2013 Help" },
        { u"Company0.htm", u"Company/Payer Information" },
        { u"Employee0.htm", u"Employee/Payee Information" },
        { u"Employee1.htm", u"Adding Employees and Payees" },
        { u"Backup_Restore.htm", u"Backing Up and Restoring Your Data" },
        { u"W3_1096.htm", u"W-3 and 1096 Transmittals" },
        { u"w2_1099.htm", u"Entering W-2 and 1099 Forms" },
        { u"Printing1.htm", u"Printing Tax Forms" },
        { u"Export.htm", u"Payer and Payee Reports and Exports" },
        { u"Import.htm", u"Importing Payees and Tax Data" },
        { u"Efile0.htm", u"Exporting Forms for E-Filing" },
        { u"Efile1.htm", u"How E-Filing Works" },
    };
    // One window serves all the topics, so each turn also shows that a new page replaces the one
    // before.
    HelpWindow window;
    for (const auto& c : cases) {
        const QString topic = QString::fromUtf16(c.topic);
        ASSERT_TRUE(window.showTopic(builtHelpFile(), topic)) << topic.toStdString();
        EXPECT_EQ(window.currentUrl().scheme(), u"qthelp"_s);
        // Compared with case, so the table has to spell each page as the help file does, such as
        // the lower-case w2_1099.htm.
        EXPECT_EQ(window.currentUrl().fileName(), topic);
        EXPECT_TRUE(window.browser()->toPlainText().startsWith(QString::fromUtf16(c.heading)))
            << topic.toStdString() << ": " << window.browser()->toPlainText().left(80).toStdString();
    }
}

TEST(HelpWindow, MatchesPageNamesWithoutRegardToCaseAndKeepsAnchors)
{
    HelpWindow window;
    // The part after # is split from the page name: W2_1099.HTM#top finds w2_1099.htm and keeps
    // "top" as the fragment.
    ASSERT_TRUE(window.showTopic(builtHelpFile(), u"W2_1099.HTM#top"_s));
    EXPECT_EQ(window.currentUrl().fileName(), u"w2_1099.htm"_s);
    EXPECT_EQ(window.currentUrl().fragment(), u"top"_s);
}

TEST(HelpWindow, AMissingPageShowsANoteAndTheLinksOfAPageWork)
{
    HelpWindow window;
    // A missing page still counts as shown, because the help file itself opened; the note takes
    // the page's place.
    ASSERT_TRUE(window.showTopic(builtHelpFile(), u"Nowhere.htm"_s));
    EXPECT_TRUE(
        window.browser()->toPlainText().contains(u"The help file holds no page named Nowhere.htm."_s));

    ASSERT_TRUE(window.showTopic(builtHelpFile(), u"TOC.htm"_s));
    // A relative address, as a link in the page holds it, so it must be resolved against the
    // current page.
    window.browser()->setSource(QUrl(u"Backup_Restore.htm"_s));
    EXPECT_EQ(window.currentUrl().fileName(), u"Backup_Restore.htm"_s);
    EXPECT_TRUE(window.browser()->toPlainText().startsWith(u"Backing Up"_s));
    window.browser()->backward();
    EXPECT_EQ(window.currentUrl().fileName(), u"TOC.htm"_s);
}

TEST(HelpWindow, WebAndMailLinksGoToTheDesktop)
{
    HelpWindow window;
    ASSERT_TRUE(window.showTopic(builtHelpFile(), u"TOC.htm"_s));
    TestPrompts p;
    p.expectShellOpen(u"mailto:support@example.com"_s);
    window.browser()->setSource(QUrl(u"mailto:support@example.com"_s));
    // The browser stays on its page, since the link was handed over instead of being loaded.
    EXPECT_EQ(window.currentUrl().fileName(), u"TOC.htm"_s);
}

TEST(HelpWindow, RefusesAFileThatIsNoHelpFileAndFollowsAReplacedOne)
{
    QTemporaryDir dir;
    const QString bogus = dir.filePath(u"Vexa2013.qch"_s);
    {
        // The inner block closes the file, so its bytes are on disk before the window reads it.
        QFile f(bogus);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a help file");
    }
    HelpWindow window;
    EXPECT_FALSE(window.showTopic(bogus, u"TOC.htm"_s));

    // QFile::copy does not write over an existing file, so the bogus one has to go first.
    ASSERT_TRUE(QFile::remove(bogus));
    ASSERT_TRUE(QFile::copy(builtHelpFile(), bogus));
    // Same window and same path as the refused attempt: the refusal must not be remembered.
    EXPECT_TRUE(window.showTopic(bogus, u"TOC.htm"_s));
    EXPECT_TRUE(window.browser()->toPlainText().startsWith(u"Vexa for 2013 Help"_s));
}

TEST(HelpWindow, TheProgramsViewerUsesOneWindowNamedMain)
{
    ASSERT_TRUE(vexa::help::showHelp(builtHelpFile(), u"Company0.htm"_s));
    HelpWindow* first = vexa::help::helpWindow();
    EXPECT_EQ(first->objectName(), u"Main"_s);
    EXPECT_TRUE(first->isVisible());
    ASSERT_TRUE(vexa::help::showHelp(builtHelpFile(), u"Efile0.htm"_s));
    EXPECT_EQ(vexa::help::helpWindow(), first);
    EXPECT_EQ(first->currentUrl().fileName(), u"Efile0.htm"_s);
    // showHelp leaves the window open, so the test destroys it; the pointer is not to be used
    // after this.
    delete first;
}

} // namespace
