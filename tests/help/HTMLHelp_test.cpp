/*
 * Checks how a help request turns into a completed help file path and a shown topic, or into a
 * warning. TestPrompts stands in for the viewer and the message boxes: expectations are set first,
 * then the request runs, then the recorded prompts are read back. The fixture points VEXA_HOME at
 * a temporary folder with its own copy of the help file, so a test may rename that file freely.
 * Some tests go through ShowHelpTopic and the shared HTMLHelp object, the others fill in an
 * HTMLHelp of their own.
 */
#include "help/HTMLHelp.h"

#include "platform/os/Registry.h"
#include "support/TestPaths.h"
#include "support/TestPrompts.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::test::TestPrompts;

namespace {

const QString kMissingTail
    = u" does not exist.\nPlease make sure the correct path and file name have been specified."_s;

// A program folder of its own (VEXA_HOME) holding a copy of the built help file, and machine
// settings in a temporary folder.
class HTMLHelpTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid() && machine.isValid());
        // Read before it is overwritten, so that TearDown can put the caller's value back.
        m_previousHome = qgetenv("VEXA_HOME");
        qputenv("VEXA_HOME", home.path().toLocal8Bit());
        // The path is process-wide and applies to settings objects made later, so each SetUp
        // points it at the folder of its own fixture.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, machine.path());
        ASSERT_TRUE(QFile::copy(QDir(vexa::test::programFolder()).filePath(u"Vexa2013.qch"_s), helpPath()));
    }
    void TearDown() override
    {
        // qgetenv gives an empty array for an unset variable and for an empty one, so both end up
        // unset.
        if (m_previousHome.isEmpty())
            qunsetenv("VEXA_HOME");
        else
            qputenv("VEXA_HOME", m_previousHome);
    }
    QString helpPath() const { return home.filePath(u"Vexa2013.qch"_s); }

    QTemporaryDir home;
    QTemporaryDir machine;

private:
    QByteArray m_previousHome;
};

TEST_F(HTMLHelpTest, HelpFileOneIsTheProgramFoldersQchAndOthersAreEmpty)
{
    HTMLHelp help;
    EXPECT_EQ(help.HHSetHelpFile(1), helpPath());
    EXPECT_EQ(help.HHSetHelpFile(0), QString());
    EXPECT_EQ(help.HHSetHelpFile(2), QString());
}

TEST_F(HTMLHelpTest, EveryRequestShowsItsOwnTopicOfTheProgramsHelpFile)
{
    TestPrompts p;
    p.expectShowHelp(u"Company0.htm"_s).expectShowHelp(u"TOC.htm"_s);
    vexa::help::ShowHelpTopic(u"Company0.htm"_s);
    // Help Contents after another window's help button still opens the contents page.
    vexa::help::ShowHelpTopic(u"TOC.htm"_s);
    // Fatal on a wrong count, because the next lines index the records.
    ASSERT_EQ(p.records().size(), 2);
    EXPECT_EQ(p.records()[0].extra.value(0), helpPath());
    EXPECT_EQ(p.records()[1].extra.value(0), helpPath());
    // The shared object keeps the latest request, so the topic is the second one and not
    // Company0.htm.
    EXPECT_EQ(SharedHTMLHelp().HHWindow, u"Main"_s);
    EXPECT_EQ(SharedHTMLHelp().HHTopicURL, u"TOC.htm"_s);
}

TEST_F(HTMLHelpTest, AMissingHelpFileWarnsWithItsFullPathUntilItIsBack)
{
    ASSERT_TRUE(QFile::rename(helpPath(), home.filePath(u"away.qch"_s)));
    {
        TestPrompts p;
        p.expectMsgBox(u"The file "_s + helpPath() + kMissingTail, vbOK, u"HTML Help Class"_s);
        vexa::help::ShowHelpTopic(u"Backup_Restore.htm"_s);
        ASSERT_EQ(p.records().size(), 1);
        EXPECT_EQ(p.records()[0].buttons, vbOKOnly + vbExclamation);
    }
    ASSERT_TRUE(QFile::rename(home.filePath(u"away.qch"_s), helpPath()));
    TestPrompts p;
    p.expectShowHelp(u"Backup_Restore.htm"_s);
    vexa::help::ShowHelpTopic(u"Backup_Restore.htm"_s);
}

TEST_F(HTMLHelpTest, ANameWithoutTheHelpExtensionIsRefused)
{
    // A wrong extension, a full path with a wrong extension, and no name at all. For the empty
    // name the message starts with its space: " is not a valid HTML Help file."
    const struct {
        QString file;
    } cases[] = { { u"Vexa2013.chm"_s }, { u"/opt/help/manual.pdf"_s }, { QString() } };
    for (const auto& c : cases) {
        TestPrompts p;
        p.expectMsgBox(c.file + u" is not a valid HTML Help file."_s, vbOK, u"HTML Help Class"_s);
        HTMLHelp help;
        help.CHMFile = c.file;
        help.HHWindow = u"Main"_s;
        help.HHTopicURL = u"TOC.htm"_s;
        help.HHDisplayTopicURL(0);
        ASSERT_EQ(p.records().size(), 1);
        EXPECT_EQ(p.records()[0].text, c.file + u" is not a valid HTML Help file."_s);
    }
}

TEST_F(HTMLHelpTest, ABareNameIsCompletedFromTheRegisteredFilesOrTheProgramFolder)
{
    TestPrompts p;
    HTMLHelp help;

    // Not registered: the program folder.
    QString name = u"Vexa2013.qch"_s;
    // The name is passed by reference and comes back as a full path; the result tells whether that
    // file exists.
    EXPECT_TRUE(help.EnsureFileExists(name));
    EXPECT_EQ(name, helpPath());
    EXPECT_TRUE(help.HHRegFileName().isEmpty());

    QString other = u"Other.qch"_s;
    p.expectMsgBox(u"The file "_s + home.filePath(u"Other.qch"_s) + kMissingTail, vbOK, u"HTML Help Class"_s);
    // The name is completed even when the file is missing, which is why the warning can show the
    // full path.
    EXPECT_FALSE(help.EnsureFileExists(other));
    EXPECT_EQ(other, home.filePath(u"Other.qch"_s));

    // Registered (name compared without regard to case): its folder.
    QTemporaryDir elsewhere;
    // The copy goes outside the program folder, so only the registered folder can lead to it.
    ASSERT_TRUE(QFile::copy(helpPath(), elsewhere.filePath(u"Other.qch"_s)));
    {
        auto store = vexa::os::registryStore(QSettings::SystemScope);
        // The value's name is the file name and its data is the folder alone, without the file.
        store->setValue(vexa::help::registeredHelpFilesKey() + u"/other.QCH"_s, elsewhere.path());
    }
    QString registered = u"Other.qch"_s;
    EXPECT_TRUE(help.EnsureFileExists(registered));
    // The caller's spelling is kept: "Other.qch" joined to the folder, not the registered
    // "other.QCH", which would name no file where case counts.
    EXPECT_EQ(registered, elsewhere.filePath(u"Other.qch"_s));
    EXPECT_EQ(help.HHRegFileName(), u"Other.qch"_s);
    EXPECT_EQ(help.HHRegFilePath(), elsewhere.path());
    EXPECT_TRUE(help.HHRegFileExists());
}

TEST_F(HTMLHelpTest, ShowingABareNameLeavesTheCompletedPathInTheObject)
{
    TestPrompts p;
    p.expectShowHelp(u"Import.htm"_s);
    HTMLHelp help;
    help.CHMFile = u"Vexa2013.qch"_s;
    // A window name of nothing but spaces does not keep the topic from being shown.
    help.HHWindow = u"   "_s;
    help.HHTopicURL = u"Import.htm"_s;
    help.HHDisplayTopicURL(0);
    EXPECT_EQ(help.CHMFile, helpPath());
    ASSERT_EQ(p.records().size(), 1);
    EXPECT_EQ(p.records()[0].extra.value(0), helpPath());
}

} // namespace
