/*
 * Checks what SetDatabaseOpenState does to the main window and to the tables of the open file.
 * State -1 switches the database menus and buttons on and gives each table of three lists the mark
 * 2, while -2 and 0 switch the controls off. A test with a file opens a scratch copy through the
 * shared database object first, then makes the call and reads back the fake window, the shared
 * state and the marks. The marking is also tried with a table missing, on files marked beforehand
 * and beside another program's lock.
 */
#include "UpkeepFixture.h"

#include "common/DatabaseOpenState.h"
#include "platform/db/JetErrors.h"
#include "support/FakeShell.h"
#include "support/OtherProgram.h"
#include "support/TestPaths.h"

#include <QFile>

using namespace upkeep_test;
using namespace modStartup;

namespace {

class OpenState : public UpkeepTest {
protected:
    // Reads through the program's own open connection, so a database must be open when this is
    // called.
    qint32 attributes(const QString& table) { return dbObj().GetDBHandle()->tableAttributes(table); }
    vexa::test::FakeShell window;
};

// Checked together with FormButtons(): these follow the open state in both enabling and
// visibility. The button butopen is not among them because it goes the opposite way.
const QStringList kSearchPrintPayerButtons = { QStringLiteral("butPrint"), QStringLiteral("butCompanies"),
    QStringLiteral("butemployees"), QStringLiteral("butHelp"), QStringLiteral("cmdFind") };

} // namespace

// A file no opening has marked yet: the shipped ones come marked.
QString neverMarked(const QString& folder)
{
    const QString path = shippedCopy(folder);
    // The marks are kept in this table. With it gone each table reads as 0 until an opening writes
    // the marks again.
    execOnFile(path, { QStringLiteral("DROP TABLE _TableAttributes") });
    return path;
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(OpenState, OpenStateSetsTheWindowAndMarksEveryWorkTable)
{
    const QString path = neverMarked(dir.path());
    open(path);
    SetDatabaseOpenState(-1);

    EXPECT_EQ(window.caption(), QStringLiteral("Vexa for 2013 - [ ") + path + QStringLiteral(" ]"));
    EXPECT_FALSE(window.menuEnabled(QStringLiteral("mnuOpen")));
    EXPECT_FALSE(window.menuEnabled(QStringLiteral("mnuRepair")));
    EXPECT_EQ(window.buttonEnabled(QStringLiteral("butopen")), false);
    // Only the enabling of this button is set; its visibility gets no value, unlike the buttons in
    // the loop below, which get both.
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

    // The total over the three lists, so adding or removing a work, import or e-file table means
    // changing this number too.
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
    const QString path = neverMarked(dir.path());
    // TempPayerType stands between Temp1096 and TempPayerErr in the list, which lets the checks
    // below tell marks written before the failure from those never reached.
    execOnFile(path, { QStringLiteral("DROP TABLE TempPayerType") });
    open(path);
    try {
        SetDatabaseOpenState(-1);
        ADD_FAILURE() << "no failure reported";
    } catch (const vexa::vb::VbError& e) {
        EXPECT_EQ(e.number, vexa::db::jetItemNotFound);
    }
    // Marks are written in list order and not taken back on failure: Temp1096 keeps its 2 although
    // the call threw.
    EXPECT_EQ(attributes(QStringLiteral("Temp1096")), 2); // before it in the list
    EXPECT_EQ(attributes(QStringLiteral("TempPayerErr")), 0); // after it
    EXPECT_EQ(attributes(QStringLiteral("y131098")), 0); // later lists untouched
    // The menus are on despite the exception, so the window is set before the marking starts. The
    // database stays open as well.
    EXPECT_TRUE(window.menuEnabled(QStringLiteral("mnuTaxForm")));
    EXPECT_TRUE(dbObj().isOpen());
}

// Both shipped databases are built with every mark, so opening either writes nothing to it.
TEST_F(OpenState, TheShippedDatabasesComeMarkedAndTheirOpeningWritesNothing)
{
    for (const QString& path : { shippedCopy(dir.path()), vexa::test::copyDemoDatabase(dir.path()) }) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_FALSE(path.isEmpty());
        const QByteArray built = bytesOf(path);
        open(path);
        for (const QString& table : WorkTables() + ImportTables() + EfileTables())
            EXPECT_EQ(attributes(table), 2) << table.toStdString();
        EXPECT_EQ(attributes(QStringLiteral("COMPANY")), 0);
        // Taken after the opening, so a changed stamp could only come from the call below. The
        // byte comparison after CloseDB covers the opening and closing too.
        const auto stamp = dbObj().GetDBHandle()->writeStamp();
        SetDatabaseOpenState(-1);
        EXPECT_EQ(dbObj().GetDBHandle()->writeStamp(), stamp);
        dbObj().CloseDB();
        EXPECT_EQ(bytesOf(path), built);
    }
}

// Marks to write wait for no other program: beside its read or its change in progress the opening
// leaves them, quietly and at once, and the next opening alone writes them.
TEST_F(OpenState, MarksBesideAnotherProgramsLockAreLeftForALaterOpening)
{
    using vexa::test::OtherProgram;
    for (const bool writing : { false, true }) {
        SCOPED_TRACE(writing ? "writing" : "reading");
        const QString path = neverMarked(dir.path());
        {
            OtherProgram other(path);
            if (writing)
                other.write(QStringLiteral("COMPANY"));
            else
                other.read();
            // The other program keeps its lock longer than the program would wait, so a marking
            // that did wait would show up in `waits`.
            other.holdPastTheWait();
            open(path);
            SetDatabaseOpenState(-1);
            EXPECT_EQ(other.waits, 0);
            EXPECT_EQ(sharedState().DatabaseOpenState, -1);
            EXPECT_TRUE(window.menuEnabled(QStringLiteral("mnuTaxForm")));
            EXPECT_EQ(attributes(QStringLiteral("ErrorCount")), 0);
            EXPECT_EQ(sqlErrorCount(), 0);
            // The lock goes before the database is closed, and the block ends before the second
            // opening, which therefore has the file to itself and can write the marks.
            other.release();
            dbObj().CloseDB();
        }
        open(path);
        SetDatabaseOpenState(-1);
        for (const QString& table : WorkTables() + ImportTables() + EfileTables())
            EXPECT_EQ(attributes(table), 2) << table.toStdString();
        dbObj().CloseDB();
        // The marked file must not carry over: the writing round has to start from an unmarked
        // one, as the reading round did.
        QFile::remove(path);
    }
}

TEST_F(OpenState, ClosedStateLeavesCaptionAndTablesAlone)
{
    // Both values count as closed and are recorded as -2: passing 0 leaves DatabaseOpenState at
    // -2, not 0.
    for (const int state : { -2, 0 }) {
        // Set anew in each round, so that a call that touched the caption would replace this text.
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
