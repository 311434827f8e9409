#include "UpkeepFixture.h"

#include "common/DatabaseOpenState.h"
#include "platform/db/JetErrors.h"
#include "support/FakeShell.h"

using namespace upkeep_test;
using namespace modStartup;

namespace {

class OpenState : public UpkeepTest {
protected:
    qint32 attributes(const QString& table) { return dbObj().GetDBHandle()->tableAttributes(table); }
    vexa::test::FakeShell window;
};

const QStringList kSearchPrintPayerButtons = { QStringLiteral("butPrint"), QStringLiteral("butCompanies"),
    QStringLiteral("butemployees"), QStringLiteral("butHelp"), QStringLiteral("cmdFind") };

} // namespace

TEST_F(OpenState, OpenStateSetsTheWindowAndMarksEveryWorkTable)
{
    const QString path = shippedCopy(dir.path());
    open(path);
    SetDatabaseOpenState(-1);

    EXPECT_EQ(window.caption(), QStringLiteral("Vexa for 2013 - [ ") + path + QStringLiteral(" ]"));
    EXPECT_FALSE(window.menuEnabled(QStringLiteral("mnuOpen")));
    EXPECT_FALSE(window.menuEnabled(QStringLiteral("mnuRepair")));
    EXPECT_EQ(window.buttonEnabled(QStringLiteral("butopen")), false);
    EXPECT_EQ(window.buttonVisible(QStringLiteral("butopen")), std::nullopt);
    for (const QString& menu : DatabaseMenus())
        EXPECT_TRUE(window.menuEnabled(menu)) << menu.toStdString();
    for (const QString& button : FormButtons() + kSearchPrintPayerButtons) {
        EXPECT_EQ(window.buttonEnabled(button), true) << button.toStdString();
        EXPECT_EQ(window.buttonVisible(button), true) << button.toStdString();
    }
    for (const QString& name :
        { QStringLiteral("butClose"), QStringLiteral("cmdW2C"), QStringLiteral("cmdOthers") })
        EXPECT_EQ(window.buttonEnabled(name), std::nullopt);
    EXPECT_EQ(sharedState().DatabaseOpenState, -1);

    EXPECT_EQ(WorkTables().size() + ImportTables().size() + EfileTables().size(), 101);
    for (const QString& table : WorkTables() + ImportTables() + EfileTables())
        EXPECT_EQ(attributes(table), 2) << table.toStdString();
    for (const QString& table :
        { QStringLiteral("COMPANY"), QStringLiteral("SQLErrors"), QStringLiteral("1099MISC") })
        EXPECT_EQ(attributes(table), 0) << table.toStdString();

    // Marked already: a second opening changes nothing in the file.
    dbObj().CloseDB();
    const QStringList marked = snapshotOf(path);
    open(path);
    SetDatabaseOpenState(-1);
    dbObj().CloseDB();
    EXPECT_EQ(snapshotOf(path), marked);
}

TEST_F(OpenState, MissingWorkTableStopsTheMarkingThereAndIsReported)
{
    const QString path = shippedCopy(dir.path());
    execOnFile(path, { QStringLiteral("DROP TABLE TempPayerType") });
    open(path);
    try {
        SetDatabaseOpenState(-1);
        ADD_FAILURE() << "no failure reported";
    } catch (const vexa::vb::VbError& e) {
        EXPECT_EQ(e.number, vexa::db::jetItemNotFound);
    }
    EXPECT_EQ(attributes(QStringLiteral("Temp1096")), 2); // before it in the list
    EXPECT_EQ(attributes(QStringLiteral("TempPayerErr")), 0); // after it
    EXPECT_EQ(attributes(QStringLiteral("y131098")), 0); // later lists untouched
    EXPECT_TRUE(window.menuEnabled(QStringLiteral("mnuTaxForm")));
    EXPECT_TRUE(dbObj().isOpen());
}

TEST_F(OpenState, ClosedStateLeavesCaptionAndTablesAlone)
{
    for (const int state : { -2, 0 }) {
        window.setCaption(QStringLiteral("kept"));
        SetDatabaseOpenState(state);
        EXPECT_EQ(window.caption(), QStringLiteral("kept"));
        EXPECT_TRUE(window.menuEnabled(QStringLiteral("mnuOpen")));
        EXPECT_TRUE(window.menuEnabled(QStringLiteral("mnuRepair")));
        EXPECT_EQ(window.buttonEnabled(QStringLiteral("butopen")), true);
        for (const QString& menu : DatabaseMenus())
            EXPECT_FALSE(window.menuEnabled(menu)) << menu.toStdString();
        for (const QString& button : FormButtons() + kSearchPrintPayerButtons) {
            EXPECT_EQ(window.buttonEnabled(button), false) << button.toStdString();
            EXPECT_EQ(window.buttonVisible(button), false) << button.toStdString();
        }
        EXPECT_EQ(sharedState().DatabaseOpenState, -2);
    }
}
