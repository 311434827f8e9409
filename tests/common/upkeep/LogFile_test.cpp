/*
 * Checks the upkeep of the LogFile table and the tutorial window that depends on it. Most tests
 * swap the shipped table for an older, empty or odd one, open the file, run EnsureLogFile and
 * compare the rows as joined text. TutorialFlagSet then reads the Tutorials value, and
 * ShowTutorialAtStart uses that flag to decide whether the window appears.
 */
#include "UpkeepFixture.h"

#include "common/LogFile.h"
#include "common/upkeep/Activation.h"
#include "platform/ui/Forms.h"

#include <QWidget>

using namespace upkeep_test;

namespace {

class LogFileTest : public UpkeepTest {
protected:
    // The shipped file with LogFile replaced by `create` and `rows`.
    void openWithLogFile(const QString& create, const QStringList& rows = {})
    {
        const QString path = shippedCopy(dir.path());
        // The order matters: the shipped table must go before `create` can reuse its name, and the
        // rows need the new table.
        execOnFile(path, QStringList { QStringLiteral("DROP TABLE LogFile"), create } + rows);
        open(path);
    }
    QStringList rows()
    {
        // Gives one string per row, such as OLD/-1/-1. Both flag columns must exist, so it is
        // called only after EnsureLogFile has added the missing ones.
        return column(
            QStringLiteral("SELECT ComputerName || '/' || Tutorials || '/' || EfileGuide FROM LogFile"));
    }
};

} // namespace

TEST_F(LogFileTest, OlderTableGetsBothFlagsAndANewRow)
{
    openWithLogFile(QStringLiteral("CREATE TABLE LogFile (ComputerName VARCHAR(50))"),
        { QStringLiteral("INSERT INTO LogFile VALUES ('OLD')") });
    modStartup::EnsureLogFile();
    // The old row takes -1 in both added columns, and SINGLE, which had no row, gets one. The
    // second call below finds everything in place and adds nothing.
    EXPECT_EQ(rows(), (QStringList { QStringLiteral("OLD/-1/-1"), QStringLiteral("SINGLE/-1/-1") }));
    EXPECT_TRUE(modStartup::TutorialFlagSet());
    modStartup::EnsureLogFile();
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(LogFileTest, MissingEfileGuideIsAddedWithoutARow)
{
    openWithLogFile(
        QStringLiteral("CREATE TABLE LogFile (ComputerName VARCHAR(50), Tutorials VARCHAR(2) DEFAULT '-1')"),
        { QStringLiteral("INSERT INTO LogFile VALUES ('SINGLE', '0')") });
    modStartup::EnsureLogFile();
    // Only the missing column is filled: the stored 0 stays, so the flag remains off.
    EXPECT_EQ(rows(), QStringList { QStringLiteral("SINGLE/0/-1") });
    EXPECT_FALSE(modStartup::TutorialFlagSet());
}

TEST_F(LogFileTest, EmptyTableGetsItsRow)
{
    openWithLogFile(
        QStringLiteral("CREATE TABLE LogFile (ComputerName VARCHAR(50), Tutorials VARCHAR(2) DEFAULT '-1', "
                       "EfileGuide VARCHAR(2) DEFAULT '-1')"));
    // With no row to read, the flag counts as off; it is not an error.
    EXPECT_FALSE(modStartup::TutorialFlagSet());
    modStartup::EnsureLogFile();
    EXPECT_EQ(rows(), QStringList { QStringLiteral("SINGLE/-1/-1") });
}

TEST_F(LogFileTest, ColumnInOtherLetterCaseEndsQuietlyWithoutARow)
{
    openWithLogFile(QStringLiteral("CREATE TABLE LogFile (ComputerName VARCHAR(50), tutorials VARCHAR(2))"),
        { QStringLiteral("INSERT INTO LogFile VALUES ('SINGLE', '-1')") });
    modStartup::EnsureLogFile();
    // SQLite ignores letter case in column names, so Tutorials cannot be added beside tutorials.
    // The upkeep stops there, which is why EfileGuide is missing too.
    EXPECT_EQ(columnsOf(QStringLiteral("LogFile")),
        (QStringList { QStringLiteral("ComputerName"), QStringLiteral("tutorials") }));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM LogFile")), QStringList { QStringLiteral("1") });
}

TEST_F(LogFileTest, NoTableEndsQuietly)
{
    const QString path = shippedCopy(dir.path());
    execOnFile(path, { QStringLiteral("DROP TABLE LogFile") });
    open(path);
    modStartup::EnsureLogFile();
    EXPECT_FALSE(modStartup::TutorialFlagSet());
    EXPECT_EQ(sqlErrorCount(), 0);
}

TEST_F(LogFileTest, OnlyMinusOneItselfOpensTheTutorial)
{
    struct Case {
        const char* value; // nullptr: Null
        bool opens;
    };
    // The value is compared as text, not as a number: "-1 " with its trailing blank would convert
    // to -1, yet it does not open the tutorial.
    for (const Case c : { Case { "-1", true }, Case { "0", false }, Case { "1", false }, Case { "", false },
             Case { "-1 ", false }, Case { nullptr, false } }) {
        openWithLogFile(
            QStringLiteral("CREATE TABLE LogFile (ComputerName VARCHAR(50), Tutorials VARCHAR(2), "
                           "EfileGuide VARCHAR(2))"),
            { c.value ? QStringLiteral("INSERT INTO LogFile VALUES ('SINGLE', '%1', '-1')")
                            .arg(QString::fromLatin1(c.value))
                      : QStringLiteral("INSERT INTO LogFile VALUES ('SINGLE', NULL, '-1')") });
        EXPECT_EQ(modStartup::TutorialFlagSet(), c.opens) << (c.value ? c.value : "Null");
        // Closed in each round because the next one drops and recreates the table in the file
        // before opening it.
        dbObj().CloseDB();
    }
}

TEST_F(LogFileTest, TutorialWindowComesFromTheRegistry)
{
    int made = 0;
    // The factory holds `made` by reference, so it must not be called once this test has returned.
    Forms::registerFactory(QStringLiteral("frmTutorial"), [&made] {
        ++made;
        return new QWidget;
    });
    open(shippedCopy(dir.path()));
    modStartup::ShowTutorialAtStart();
    QWidget* tutorial = Forms::loaded(QStringLiteral("frmTutorial"));
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->isVisible());
    // Shown again while the flag reads -1, never made twice.
    modStartup::ShowTutorialAtStart();
    EXPECT_EQ(made, 1);

    // With the window unloaded, showing it would need the factory again, so a count still at 1
    // proves that the flag 0 held it back.
    Forms::unload(tutorial);
    ASSERT_FALSE(dbObj().Execute(
        QStringLiteral("UPDATE LogFile SET Tutorials = '0';"), QStringLiteral("Update LogFile")));
    modStartup::ShowTutorialAtStart();
    EXPECT_EQ(made, 1);
    Forms::reset();
}
