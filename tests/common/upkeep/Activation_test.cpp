/*
 * Checks the steps ActivationUpkeep runs on a database file when the program starts. The tests
 * prepare a file in a temporary folder, open it, run the steps, and then look at tables and
 * columns or compare snapshots of the whole file. A file is closed before each snapshot, so that
 * what is compared is what reached the disk. The last test holds the file from a second program to
 * see what happens when a step cannot be done.
 */
#include "UpkeepFixture.h"

#include "common/morvconst.h"
#include "common/upkeep/Activation.h"
#include "platform/ui/Forms.h"
#include "support/OtherProgram.h"

#include <QWidget>

using namespace upkeep_test;

namespace {

class Activation : public UpkeepTest {
protected:
    void TearDown() override
    {
        // A factory registered by a test refers to a local variable of that test, so the registry
        // is emptied before the base class cleans up.
        Forms::reset();
        UpkeepTest::TearDown();
    }
};

} // namespace

TEST_F(Activation, OlderFileIsUpgradedOnceAndShowsTheTutorial)
{
    QWidget* shown = nullptr;
    Forms::registerFactory(QStringLiteral("frmTutorial"), [&shown] { return shown = new QWidget; });
    const QString path = olderLayout(dir.path());
    open(path);
    ASSERT_TRUE(modStartup::ActivationUpkeep());

    EXPECT_EQ(
        column(QStringLiteral("SELECT COUNT(*) FROM EIN_Validation")), QStringList { QStringLiteral("88") });
    EXPECT_TRUE(columnsOf(QStringLiteral("TempPrintW3C")).contains(QStringLiteral("FederalGovt")));
    EXPECT_TRUE(columnsOf(QStringLiteral("Print99R")).contains(QStringLiteral("TXTSTATELN_2B")));
    // Not an activation step: the list window runs it.
    EXPECT_FALSE(columnsOf(QStringLiteral("W3")).contains(QStringLiteral("FILING")));
    // The older LogFile gained its flags and a row reading -1: the tutorial opens.
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(sqlErrorCount(), 0);

    dbObj().CloseDB();
    // Taken after the first upgrade; a second start on the same file must leave it identical, so
    // each step has to recognise its own earlier work.
    const QStringList once = snapshotOf(path);
    open(path);
    ASSERT_TRUE(modStartup::ActivationUpkeep());
    dbObj().CloseDB();
    EXPECT_EQ(snapshotOf(path), once);
}

TEST_F(Activation, ShippedFileIsNotWritten)
{
    const QString path = shippedCopy(dir.path());
    open(path);
    ASSERT_TRUE(modStartup::ActivationUpkeep()); // creates and fills EIN_Validation
    dbObj().CloseDB();
    // The baseline is the file after its first start, not as shipped, because that start adds the
    // EIN_Validation table.
    const QStringList after = snapshotOf(path);
    open(path);
    ASSERT_TRUE(modStartup::ActivationUpkeep());
    dbObj().CloseDB();
    EXPECT_EQ(snapshotOf(path), after);
}

TEST_F(Activation, NoDatabaseEndsTheStepsQuietly)
{
    // No open comes before this call, so the steps find no database and report it through the
    // result alone.
    EXPECT_FALSE(modStartup::ActivationUpkeep());
}

// A file never started, started beside another program's read or change in progress, gets no
// prefix table in that run; the employer-number check judges by the list all the same, and the
// next start alone makes the table.
TEST_F(Activation, TheEmployerNumberCheckDoesNotWaitForThePrefixTable)
{
    // Two numbers the list accepts and two it refuses, so a check that answered the same for
    // everything would fail.
    const std::pair<const char*, bool> numbers[] = { { "36-5550242", true }, { "69-1234567", true },
        { "07-1234567", false }, { "00-1234567", false } };
    const auto judged = [&](const char* when) {
        for (const auto& [ein, valid] : numbers)
            EXPECT_EQ(morvconst::IsValidEINPrefix(QString::fromLatin1(ein)), valid) << when << ": " << ein;
    };
    for (const bool writing : { false, true }) {
        SCOPED_TRACE(writing ? "writing" : "reading");
        const QString path = shippedCopy(dir.path());
        // Without these two tables the file looks as if it had not been started before, and the
        // steps have prefix work to do.
        execOnFile(path,
            { QStringLiteral("DROP TABLE EIN_Validation"), QStringLiteral("DROP TABLE _TableAttributes") });
        {
            vexa::test::OtherProgram other(path);
            if (writing)
                other.write(QStringLiteral("COMPANY"));
            else
                other.read();
            open(path);
            // The result is not checked; what counts is that the table could not be made while the
            // other program held the file.
            modStartup::ActivationUpkeep();
            ASSERT_FALSE(dbObj().TableExists(QStringLiteral("EIN_Validation")));
            judged("beside the other program");
            other.release();
            // Letting go does not bring the table into being in this run, so the answers still
            // have to come without it.
            judged("once it let go");
            dbObj().CloseDB();
        }
        open(path);
        ASSERT_TRUE(modStartup::ActivationUpkeep());
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM EIN_Validation")),
            QStringList { QStringLiteral("88") });
        judged("after the next start");
        dbObj().CloseDB();
        // The next pass copies the shipped file into the same folder, so this one is removed
        // first.
        QFile::remove(path);
    }
}
