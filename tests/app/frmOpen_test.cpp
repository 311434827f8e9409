/*
 * Runs the file repair functions and the open window against real SQLite files in a temporary
 * folder. The free helpers build, damage, read and list those files, and the fixtures supply the
 * folder, a settings folder apart from it and, for the window tests, a fixed set of files. Window
 * tests set the mode in the shared state, construct the window, drive its controls and then look
 * at the open database, the shared path, the stored setting and the emitted signal. The mode has
 * to be set before construction. A window that closes is deleted through a posted event, which the
 * tests deliver themselves.
 */
#include "app/frmOpen.h"

#include "common/DBObj.h"
#include "common/SharedState.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TestPaths.h"
#include "support/TestPrompts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using OpenRepair::RepairResult;
using vexa::test::TestPrompts;

namespace {

// An unopenable file gives the same empty bytes as an empty one, so the tests check their setup
// before they compare contents.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file. The ASSERT macros need a void function and end only this helper, so a
// failed open is recorded while the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void run(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    // One sqlite3_exec call runs all statements of the string in turn and stops at the first that
    // fails. The message pointer stays null on success, hence the test before it is printed.
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
}

// A small database: a table of 2,000 rows with an index on its text column.
void makeDatabase(const QString& path)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // The recursive query starts at 1 and adds i + 1 while i is below 2000, so the last step turns
    // 1999 into 2000 and IDs 1 to 2000 are stored. The index exists before the insert, so each row
    // also gets its index entry.
    run(db,
        "CREATE TABLE People (ID INTEGER, Name VARCHAR(40));"
        "CREATE INDEX ByName ON People (Name);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
        " INSERT INTO People SELECT i, 'Person ' || i FROM n;");
    sqlite3_close(db);
}

// Declares the index on another column than the one its entries were built from: the check finds
// the index wrong, while every row of the table can still be read.
void damageIndex(const QString& path)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // SQLite accepts an UPDATE of sqlite_master only while writable_schema is on. Only the stored
    // text of the index changes: its entries still hold names, while a connection that reads the
    // schema afresh expects IDs there.
    run(db,
        "PRAGMA writable_schema = ON;"
        "UPDATE sqlite_master SET sql = 'CREATE INDEX ByName ON People (ID)' WHERE name = 'ByName';");
    sqlite3_close(db);
}

qint64 countRows(const QString& path)
{
    auto db = vexa::db::Database::open(path, vexa::db::Database::Shared, true);
    auto rs = db->OpenRecordset(u"SELECT count(*) FROM People"_s, vexa::db::dbOpenSnapshot);
    return rs->value(0).toLongLong();
}

// Takes regular files in name order; subfolders are left out. Comparing the whole list therefore
// also catches a visible file that a repair left behind.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Gives each test its own two folders, which QTemporaryDir removes with the fixture. Settings go
// to the second one, so they don't turn up when a test lists the files of the first.
class OpenRepairTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid() && user.isValid());
        // The program's settings are in the native format, which on this system has a path of its own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, user.path());
    }
    QString file(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QTemporaryDir user;
};

// The pattern is the text between the parentheses of a file type, and a label without parentheses
// gives an empty string. A chosen path gets a separator only where the folder doesn't end in one:
// "/data/vexa" needs it, "/" and "/data/vexa/" don't.
TEST(OpenRepair, PatternsAndChosenPaths)
{
    EXPECT_EQ(OpenRepair::FilePattern(u"All files (*.*)"_s), u"*.*"_s);
    EXPECT_EQ(OpenRepair::FilePattern(u"Access files (*.MDB)"_s), u"*.MDB"_s);
    EXPECT_EQ(OpenRepair::FilePattern(u"No pattern"_s), QString());

    const struct {
        QString folder, name, path;
    } cases[] = {
        { u"/"_s, u"w2013.mdb"_s, u"/w2013.mdb"_s }, // a root gets no second separator
        { u"/data/vexa"_s, u"w2013.mdb"_s, u"/data/vexa/w2013.mdb"_s },
        { u"/data/vexa/"_s, u"old/w2012.mdb"_s, u"/data/vexa/old/w2012.mdb"_s }, // typed names stay as typed
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenRepair::ChosenPath(c.folder, c.name), c.path);
}

TEST_F(OpenRepairTest, ASoundFileIsRebuiltInPlaceAndTheOldOneKeptBesideIt)
{
    const QString path = vexa::test::copyBuiltDatabase(dir.path());
    ASSERT_FALSE(path.isEmpty());
    // Taken before the repair, since the chosen path holds the rebuilt file afterwards and these
    // bytes must then be found under the kept name.
    const QByteArray before = contentOf(path);
    QStringList tables;
    {
        // The inner block ends this use of the database before the repair has to replace the file.
        auto db = vexa::db::Database::open(path);
        tables = db->TableNames();
    }

    const RepairResult r = OpenRepair::RepairDatabaseFile(path);
    ASSERT_EQ(r.status, RepairResult::Repaired) << r.detail.toStdString();
    // Repaired says that the rebuild went through, not that damage was found. A sound file gets
    // the same status with an empty problem list.
    EXPECT_TRUE(r.problems.isEmpty());
    EXPECT_EQ(r.damagedPath, path + u".damaged"_s);
    EXPECT_EQ(contentOf(r.damagedPath), before);
    EXPECT_EQ(vexa::db::Database::open(path)->TableNames(), tables);
    // The exact list shows that the working files of the rebuild are gone: one database and one
    // kept file remain.
    EXPECT_EQ(filesIn(dir.path()), (QStringList { u"w2013.mdb"_s, u"w2013.mdb.damaged"_s }));

    // A second repair keeps the first kept file as it is.
    const RepairResult again = OpenRepair::RepairDatabaseFile(path);
    ASSERT_EQ(again.status, RepairResult::Repaired);
    // The name ending in ".damaged" is taken by now, so the next kept file gets a number, which
    // starts at 2.
    EXPECT_EQ(again.damagedPath, path + u".damaged2"_s);
    EXPECT_EQ(contentOf(r.damagedPath), before);
}

TEST_F(OpenRepairTest, ADamagedIndexIsRebuiltFromTheRows)
{
    const QString path = file(u"w2013.mdb"_s);
    makeDatabase(path);
    damageIndex(path);
    {
        auto db = vexa::db::Database::open(path);
        // Makes sure that the check sees the damage. Otherwise the repair below could succeed on a
        // file that was never broken.
        ASSERT_FALSE(db->IntegrityCheck().isEmpty());
    }

    const RepairResult r = OpenRepair::RepairDatabaseFile(path);
    ASSERT_EQ(r.status, RepairResult::Repaired) << r.detail.toStdString();
    EXPECT_FALSE(r.problems.isEmpty());
    auto db = vexa::db::Database::open(path);
    EXPECT_TRUE(db->IntegrityCheck().isEmpty());
    // The check alone would also accept an empty table, so the count shows that all 2,000 rows
    // came across.
    EXPECT_EQ(countRows(path), 2000);
}

TEST_F(OpenRepairTest, AFailedRepairLeavesTheChosenFileAsItWasAndNothingElse)
{
    // No database at all.
    const QString notes = file(u"notes.mdb"_s);
    // The 26 bytes repeated 400 times make 10,400, well over the 100 bytes of a SQLite header, so
    // the file isn't merely too short to be a database.
    writeFile(notes, QByteArray("These are not the droids.\n").repeated(400));
    // A database whose table pages are overwritten: the rows cannot be read through.
    const QString broken = file(u"broken.mdb"_s);
    makeDatabase(broken);
    {
        QByteArray bytes = contentOf(broken);
        ASSERT_GT(bytes.size(), 4096 * 4);
        // Keeps the first 4096 bytes, which at SQLite's default page size are the header and the
        // schema, and overwrites the rest at the same length. The file still presents itself as a
        // database, so the repair gets as far as the rebuild and fails there, unlike the text
        // file.
        bytes.replace(4096, bytes.size() - 4096, QByteArray(bytes.size() - 4096, '\xA5'));
        writeFile(broken, bytes);
    }
    const QByteArray notesBefore = contentOf(notes);
    const QByteArray brokenBefore = contentOf(broken);

    EXPECT_EQ(OpenRepair::RepairDatabaseFile(notes).status, RepairResult::NotADatabase);
    const RepairResult r = OpenRepair::RepairDatabaseFile(broken);
    EXPECT_EQ(r.status, RepairResult::RebuildFailed);
    EXPECT_FALSE(r.detail.isEmpty());
    EXPECT_EQ(OpenRepair::RepairDatabaseFile(file(u"missing.mdb"_s)).status, RepairResult::NotFound);

    EXPECT_EQ(contentOf(notes), notesBefore);
    EXPECT_EQ(contentOf(broken), brokenBefore);
    // No kept copy and no half-built file may remain after a failure, and asking for missing.mdb
    // must not create it.
    EXPECT_EQ(filesIn(dir.path()), (QStringList { u"broken.mdb"_s, u"notes.mdb"_s }));
}

// ---- The window ---------------------------------------------------------------------------------

QStringList itemsOf(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList itemsOf(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// The window as the main window's commands show it: the mode set first.
frmOpen* openWindow(int mode)
{
    // The constructor picks the title and the file types by this mode, so setting it afterwards
    // would show the wrong window.
    sharedState().OpenWindowMode = mode;
    // The caller gets a bare pointer. After OK or Cancel has closed the window, delivering the
    // posted DeferredDelete event frees it; a test whose window stays open deletes it itself.
    return new frmOpen;
}

// Adds the files the window tests list: two databases with extensions in different case, a text
// file and an empty subfolder. The base SetUp runs first, as the folder and the settings path must
// be in place.
class frmOpenTest : public OpenRepairTest {
protected:
    void SetUp() override
    {
        OpenRepairTest::SetUp();
        ASSERT_FALSE(vexa::test::copyBuiltDatabase(dir.path()).isEmpty());
        writeFile(file(u"OLD2012.MDB"_s), contentOf(file(u"w2013.mdb"_s)));
        writeFile(file(u"readme.txt"_s), "text");
        ASSERT_TRUE(QDir(dir.path()).mkdir(u"Backup"_s));
    }
    void TearDown() override
    {
        // The database object and the shared state outlive a single test, so both are put back
        // here. TearDown runs before the fixture's members are destroyed, so the database is
        // closed before its folder is removed.
        dbObj().CloseDB();
        sharedState().reset();
    }
};

TEST_F(frmOpenTest, OpenModeListsDatabaseFilesUntilAllFilesIsChosen)
{
    sharedState().OpenWindowMode = OpenRepair::OpenMode;
    frmOpen w;
    EXPECT_EQ(w.windowTitle(), u"Open Vexa for 2013"_s);
    EXPECT_EQ(itemsOf(w.cboFileType), (QStringList { u"All files (*.*)"_s, u"Access files (*.MDB)"_s }));
    EXPECT_EQ(w.cboFileType->currentIndex(), 1);

    w.setDirectory(dir.path());
    EXPECT_EQ(w.lblDirName->toolTip(), QDir(dir.path()).absolutePath());
    // The pattern *.MDB finds both files, so the case of the extension doesn't matter.
    EXPECT_EQ(itemsOf(w.filFiles), (QStringList { u"OLD2012.MDB"_s, u"w2013.mdb"_s }));
    // Changing the index from code is enough to refill the list. The drive box, in contrast,
    // reacts to activated, which Qt emits only for a choice by the user.
    w.cboFileType->setCurrentIndex(0);
    EXPECT_EQ(itemsOf(w.filFiles), (QStringList { u"OLD2012.MDB"_s, u"readme.txt"_s, u"w2013.mdb"_s }));

    // The folder list ends with the folder's subfolders; choosing one shows it.
    const QList<QListWidgetItem*> backup = w.dirDirectory->findItems(u"Backup"_s, Qt::MatchEndsWith);
    ASSERT_EQ(backup.size(), 1);
    // Emitting the signal stands for the user's double click or Enter on the folder.
    emit w.dirDirectory->itemActivated(backup.first());
    EXPECT_EQ(w.lblDirName->toolTip(), QDir(dir.path()).absoluteFilePath(u"Backup"_s));
    EXPECT_TRUE(itemsOf(w.filFiles).isEmpty());
}

TEST_F(frmOpenTest, AMountPointThatCannotBeReadGivesADriveErrorAndTheDriveComesBack)
{
    TestPrompts p;
    p.expectMsgBox(u"Drive error!"_s, vbOK, u"Error"_s);
    sharedState().OpenWindowMode = OpenRepair::OpenMode;
    frmOpen w;
    w.setDirectory(dir.path());
    const QString drive = w.drvDrive->currentText();
    // Adds a mount point that doesn't exist. Selecting it from code emits no activated signal, so
    // the test emits that itself to set off the drive change.
    w.drvDrive->addItem(u"/no-such-mount"_s, u"/no-such-mount"_s);
    w.drvDrive->setCurrentIndex(w.drvDrive->count() - 1);
    emit w.drvDrive->activated(w.drvDrive->currentIndex());
    // After the message the box shows the former drive again and the folder is unchanged, so both
    // still agree with the listed files.
    EXPECT_EQ(w.drvDrive->currentText(), drive);
    EXPECT_EQ(w.lblDirName->toolTip(), QDir(dir.path()).absolutePath());
}

TEST_F(frmOpenTest, RepairModeOffersDatabaseFilesOnly)
{
    sharedState().OpenWindowMode = OpenRepair::RepairMode;
    frmOpen w;
    EXPECT_EQ(w.windowTitle(), u"Open Corrupted Vexa"_s);
    EXPECT_EQ(itemsOf(w.cboFileType), QStringList { u"Access files (*.MDB)"_s });
    w.setDirectory(dir.path());
    EXPECT_EQ(itemsOf(w.filFiles), (QStringList { u"OLD2012.MDB"_s, u"w2013.mdb"_s }));
}

TEST_F(frmOpenTest, OKWithoutAFileNameKeepsTheWindowOpen)
{
    TestPrompts p;
    p.expectMsgBox(u"No file is selected!"_s, vbOK, u"Error"_s);
    // A QPointer turns null when its object is deleted, which lets the test ask whether the window
    // still exists.
    QPointer<frmOpen> w = openWindow(OpenRepair::OpenMode);
    w->show();
    w->cmdOK_Click();
    // Carries out a deletion that OK might have scheduled. Without this step the pointer would
    // still be set and the next check would prove nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(p.records()[0].buttons, vbExclamation);
    delete w;
}

TEST_F(frmOpenTest, ADoubleClickOpensTheFileAndTheChosenPathStays)
{
    QPointer<frmOpen> w = openWindow(OpenRepair::OpenMode);
    // The spy must be connected before the action, since it records only what is emitted from then
    // on.
    QSignalSpy opened(w.data(), &frmOpen::databaseOpened);
    w->setDirectory(dir.path());
    w->show();
    const QList<QListWidgetItem*> items = w->filFiles->findItems(u"w2013.mdb"_s, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    // Selecting an entry copies its name to the text box, and activating it then does the work of
    // OK with that name.
    w->filFiles->setCurrentItem(items.first());
    EXPECT_EQ(w->txtFileName->text(), u"w2013.mdb"_s);
    emit w->filFiles->itemActivated(items.first());

    const QString path = QDir(dir.path()).absoluteFilePath(u"w2013.mdb"_s);
    EXPECT_TRUE(dbObj().isOpen());
    EXPECT_EQ(dbObj().GetDBName(), path);
    EXPECT_EQ(sharedState().DatabasePath, path);
    // Stops the test here if the signal is missing or doubled, so that the index below is valid.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toString(), path);
    // Opened in the same scope as the window's settings, so it reads from the fixture's folder
    // through the path set in SetUp.
    QSettings settings(QSettings::UserScope, programTitle(), programTitle());
    EXPECT_EQ(settings.value(OpenRepair::LastOpenedKey()).toString(), path);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
}

TEST_F(frmOpenTest, ATypedNameThatIsNotThereOpensNothingButIsRecorded)
{
    frmOpen* w = openWindow(OpenRepair::OpenMode);
    QSignalSpy opened(w, &frmOpen::databaseOpened);
    w->setDirectory(dir.path());
    w->txtFileName->setText(u"nothere.mdb"_s);
    w->cmdOK_Click();
    EXPECT_FALSE(dbObj().isOpen());
    EXPECT_TRUE(opened.isEmpty());
    QSettings settings(QSettings::UserScope, programTitle(), programTitle());
    // The path is stored although nothing was opened, so the setting may name a file that doesn't
    // exist and its reader can't take the file for granted.
    EXPECT_EQ(settings.value(OpenRepair::LastOpenedKey()).toString(),
        QDir(dir.path()).absoluteFilePath(u"nothere.mdb"_s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(frmOpenTest, CancelEmptiesTheDatabasePath)
{
    sharedState().DatabasePath = u"/data/w2013.mdb"_s;
    frmOpen* w = openWindow(OpenRepair::OpenMode);
    w->cmdCancel_Click();
    EXPECT_EQ(sharedState().DatabasePath, QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(frmOpenTest, RepairReportsTheRepairAndOpensNothing)
{
    TestPrompts p;
    // The two messages are listed in the order of the loop below: first the database that is
    // repaired, then the text file that is refused.
    p.expectMsgBox(
         u"Vexa for 2013 database is repaired.\r\nPlease exit out and re-open the Vexa for 2013 program."_s,
         vbOK, programTitle())
        .expectMsgBox(
            u"readme.txt could not be repaired.\r\nThe file is not a database."_s, vbOK, programTitle());
    for (const QString& name : { u"w2013.mdb"_s, u"readme.txt"_s }) {
        // Each pass needs a new window, because OK closes this one after a failed repair as well
        // as after a good one.
        frmOpen* w = openWindow(OpenRepair::RepairMode);
        w->setDirectory(dir.path());
        w->txtFileName->setText(name);
        w->cmdOK_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(dbObj().isOpen());
    EXPECT_TRUE(QFileInfo::exists(file(u"w2013.mdb.damaged"_s)));
    EXPECT_EQ(contentOf(file(u"readme.txt"_s)), QByteArray("text"));
}

} // namespace

TEST_F(frmOpenTest, AnotherProgramsDatabaseIsRefusedAndLeftClosed)
{
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file(u"other.mdb"_s).toUtf8().constData(), &other), SQLITE_OK);
        // Makes a valid SQLite file with a foreign table. It opens without trouble at the SQLite
        // level, so the refusal has to come from what the database contains.
        sqlite3_exec(other, "CREATE TABLE Recipes (Name TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    TestPrompts prompts;
    prompts.expectMsgBox(u"The file "_s + QDir(dir.path()).absoluteFilePath(u"other.mdb"_s)
            + u" is not a Vexa database, or it is damaged."_s,
        vbOKOnly);
    QPointer<frmOpen> w = openWindow(OpenRepair::OpenMode);
    QSignalSpy opened(w.data(), &frmOpen::databaseOpened);
    w->setDirectory(dir.path());
    w->show();
    w->activateWindow();
    w->txtFileName->setFocus();
    w->txtFileName->clear();
    // Types and clicks through real input events, so the path from the text box to the OK button
    // is tested too. The other tests set the text and call cmdOK_Click directly.
    QTest::keyClicks(w->txtFileName, u"other.mdb"_s);
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);

    EXPECT_FALSE(dbObj().isOpen());
    EXPECT_TRUE(opened.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
