#include "UpkeepFixture.h"

#include "common/upkeep/Activation.h"
#include "platform/ui/Forms.h"

#include <QWidget>

using namespace upkeep_test;

namespace {

class Activation : public UpkeepTest {
protected:
    void TearDown() override
    {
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
    const QStringList after = snapshotOf(path);
    open(path);
    ASSERT_TRUE(modStartup::ActivationUpkeep());
    dbObj().CloseDB();
    EXPECT_EQ(snapshotOf(path), after);
}

TEST_F(Activation, NoDatabaseEndsTheStepsQuietly)
{
    EXPECT_FALSE(modStartup::ActivationUpkeep());
}
