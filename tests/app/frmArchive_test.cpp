/*
 * Drives the backup and restore window by clicking its buttons on a database in a temporary
 * folder, then checks the file bytes, the open windows and the shell. Tests script the message
 * boxes and file dialogs they expect in `prompts` before they click, because the click runs the
 * whole operation, dialogs included. The fixture fixes the clock, which makes backup names
 * predictable, and installs a shell that counts closes and records the exit code. A successful
 * backup or restore leaves the database closed, so it has to be reopened before it can be queried
 * again.
 */
#include "app/frmArchive.h"

#include "SmallWindowsFixture.h"
#include "common/DatabaseOpenState.h"
#include "platform/vb/vb.h"
#include "support/OtherProgram.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;

namespace {

const QString kConfirmTitle = u"Restoring Vexa Database"_s;
const QString kDialogTitle = u"Restore Vexa Database"_s;

// The question before a restore: the data held goes, and it is kept first in `backupFolder`.
QString confirmText(const QString& backupFolder)
{
    // The folder is joined as it stands, with the full stop straight after it. confirm() passes
    // the path as QDir::filePath gives it, so the expected text has forward slashes.
    return u"Restoring the database replaces all the data it now holds with the backup copy you choose "
           u"next.\r\nThe data it now holds is kept first, as a backup copy of its own in the folder \r\n"_s
        + backupFolder + u"."_s;
}

// The last words of a restore of `chosen`, whose replaced database was kept as `kept`.
QString restoredText(const QString& chosen, const QString& kept)
{
    return u"Vexa database has been restored: the data it held is replaced by the backup copy\r\n"_s + chosen
        + u".\r\nThe data it held before is kept in\r\n"_s + kept
        + u".\r\nVexa program is now closed. \r\nYou can reopen it again."_s;
}

QByteArray bytes(const QString& path)
{
    // A file that cannot be opened gives the same empty array as an empty file, so two equal
    // results mean something once one of them is known not to be empty.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The main window's File > Close and Exit as the program does them: every other window goes, the
// database closes; the end of the program is only recorded.
class ArchiveShell : public vexa::test::SmallWindowShell {
public:
    bool closeDatabase() override
    {
        // Counted on entry, so a test can tell one close from two and from none at all.
        ++closeCalls;
        // The windows go before the connection does, so none of them is left standing over a
        // closed database.
        Forms::unloadAllExcept({ u"frmMain"_s });
        Forms::unload(u"frmDataList"_s);
        dbObj().CloseDB();
        // -2 is the state left after a close; FailedBackupLeavesTheDatabaseOpen expects -1 for a
        // database that is still open.
        modStartup::SetDatabaseOpenState(-2);
        setCaption(u"Vexa for 2013"_s);
        return true;
    }
    void endProgram(int code) override { endedWith = code; }

    int closeCalls = 0;
    // Without a value, the program was never asked to end; that is a different result from 0, the
    // exit code of a successful backup or restore.
    std::optional<int> endedWith;
};

class Archive : public vexa::test::SmallWindowTest {
protected:
    void SetUp() override
    {
        SmallWindowTest::SetUp();
        // The fixed time 09:15:42 on 26 February 2014 becomes the stamp 2014-02-26--0915 in backup
        // names. The seconds are dropped, so a second copy in the same minute needs the suffix -2.
        vexa::vb::setClock([] { return QDateTime(QDate(2014, 2, 26), QTime(9, 15, 42)); });
        database = dbObj().GetDBName();
        ASSERT_EQ(database, QDir(dir.path()).filePath(u"w2013.mdb"_s));
    }
    void TearDown() override
    {
        // Taken away first, because a failed assertion below returns at once and would otherwise
        // leave the fixed time to the next test.
        vexa::vb::setClock(nullptr);
        // The checks at the end read the database, which a backup or restore left closed.
        if (!dbObj().isOpen()) {
            dbObj().DatabaseName(database);
            ASSERT_TRUE(dbObj().OpenDB());
        }
        SmallWindowTest::TearDown();
    }

    // Reads payer 1 through the open database. A failed query and a missing row both give an empty
    // string, so a comparison with a name fails in either case.
    QString payerName()
    {
        DBObj::RecordsetPtr rs;
        if (!dbObj().OpenSnap(rs, u"SELECT Name FROM COMPANY WHERE COMPANYID = 1"_s) || rs->Eof())
            return {};
        const QString name = rs->value(0).toString();
        dbObj().CloseSnap(rs);
        return name;
    }
    // Deletes the row and inserts it anew, so it works whether or not payer 1 exists and can be
    // called twice in one test. Execute gives a true value on failure, hence ASSERT_FALSE.
    void setPayer(const QString& name)
    {
        ASSERT_FALSE(dbObj().Execute(u"DELETE FROM COMPANY WHERE COMPANYID = 1"_s, u"test"_s));
        ASSERT_FALSE(
            dbObj().Execute(u"INSERT INTO COMPANY (COMPANYID, Name) VALUES (1, ?)"_s, u"test"_s, { name }));
    }
    // Needed after a successful backup or restore, before payerName or setPayer can be used again.
    void reopen()
    {
        dbObj().DatabaseName(database);
        ASSERT_TRUE(dbObj().OpenDB());
    }
    QString backupFolder() const { return QDir(dir.path()).filePath(u"Backup"_s); }
    QString confirm() const { return confirmText(backupFolder()); }

    QString database;
    // Must stay declared before installArchiveShell: members are built in order and destroyed in
    // reverse, so the shell exists for as long as it is installed.
    ArchiveShell archiveShell;
    ScopedShell installArchiveShell { archiveShell };
};

TEST_F(Archive, OpensAboveTheMiddleOfTheMainWindowAndClosesTheWorkingWindows)
{
    // Of these six, frmDataList, frm1099MISC and frmCompany must be gone once the archive window
    // is there; the background, the tutorial and the quick help must stay.
    for (const QString& name : { u"frmDataList"_s, u"frm1099MISC"_s, u"frmCompany"_s, u"frmBackground"_s,
             u"frmTutorial"_s, u"frmQuickHelp"_s })
        vexa::test::loadStandIn(name);

    auto* w = Forms::get<frmArchive>();
    ASSERT_TRUE(w);
    settle();
    EXPECT_EQ(w->windowTitle(), u"Backup/Restore Vexa DB"_s);
    const struct {
        QPushButton* button;
        QString name;
        QString caption;
        QRect twips;
    } buttons[] = {
        { w->cmdHelp, u"cmdHelp"_s, u"Help"_s, { 240, 120, 855, 375 } },
        { w->cmdBackup, u"cmdBackup"_s, u"Back up"_s, { 1320, 120, 855, 375 } },
        { w->cmdRestore, u"cmdRestore"_s, u"Restore"_s, { 2400, 120, 855, 375 } },
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->objectName(), b.name);
        EXPECT_EQ(b.button->text(), b.caption);
        // The table is in twips, while geometry() is in pixels, so the expected rectangle is
        // converted before it is compared.
        EXPECT_EQ(b.button->geometry(),
            vexa::ui::twipsRect(b.twips.x(), b.twips.y(), b.twips.width(), b.twips.height()));
    }
    EXPECT_EQ(w->size(), vexa::ui::twipsSize(3495, 570));

    QStringList open = Forms::loadedNames();
    // Sorted so that the check does not depend on the order of loading.
    open.sort();
    EXPECT_EQ(
        open, (QStringList { u"frmArchive"_s, u"frmBackground"_s, u"frmQuickHelp"_s, u"frmTutorial"_s }));

    const int height = vexa::ui::OuterHeightTwips(w);
    const int width = vexa::ui::OuterWidthTwips(w);
    // The main window is taken as 15000 by 9000 twips. A further 5000 comes off the height before
    // halving, so a window 1000 high would stand at 1500 and not at the middle, 4000. The 15
    // allows for rounding to pixels.
    EXPECT_NEAR(positionTwips(w).y(), (9000 - 5000 - height) / 2, 15);
    EXPECT_NEAR(positionTwips(w).x(), (15000 - width) / 2, 15);
    Forms::unload(w);
    settle();

    // A main window lower than the window and 5000 twips puts it at the top edge.
    archiveShell.height = 5000;
    // The archive window is at least 3495 twips wide, so centring it on 2000 would give a negative
    // left edge; the position is held at 0 instead.
    archiveShell.width = 2000;
    w = Forms::get<frmArchive>();
    EXPECT_EQ(positionTwips(w), QPoint(0, 0));
}

TEST_F(Archive, HelpShowsTheBackupTopic)
{
    const QString help = QDir(dir.path()).filePath(u"Vexa2013.qch"_s);
    // The help file has to lie in the test's own folder, because the path handed over with the
    // topic is expected to point there.
    ASSERT_TRUE(QFile::copy(QDir(vexa::test::programFolder()).filePath(u"Vexa2013.qch"_s), help));
    auto* w = Forms::get<frmArchive>();
    prompts.expectShowHelp(u"Backup_Restore.htm"_s);
    QTest::mouseClick(w->cmdHelp, Qt::LeftButton);
    ASSERT_EQ(prompts.records().size(), 1);
    EXPECT_EQ(prompts.records()[0].extra.value(0), help);
}

TEST_F(Archive, BackUpThenRestoreBringsTheSavedDatabaseBack)
{
    setPayer(u"Before"_s);
    const QString backup = backupFolder() + u"/Vexa-Bkp_2014-02-26--0915.bkp"_s;

    auto* w = Forms::get<frmArchive>();
    // A QPointer turns null when its window is destroyed, so the check after the backup does not
    // touch a dangling pointer. `w` must not be used again until it is assigned anew.
    const QPointer<frmArchive> first(w);
    prompts.expectMsgBox(
        u"Vexa database has been saved as: \r\n"_s + backup + u"\r\nVexa program is now closed. "_s, vbOK,
        u"Vexa for 2013"_s);
    QTest::mouseClick(w->cmdBackup, Qt::LeftButton);
    settle();
    EXPECT_FALSE(first) << "the window goes with the backup";
    EXPECT_EQ(archiveShell.closeCalls, 1);
    EXPECT_EQ(archiveShell.endedWith, 0);
    EXPECT_TRUE(sharedState().BackupDone);
    EXPECT_FALSE(dbObj().isOpen());
    // Read after the close, when the file is complete. The check for an empty array rules out a
    // comparison of two unreadable files.
    const QByteArray saved = bytes(database);
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(bytes(backup), saved);

    // Work after the backup; the restore puts the saved file back in its place.
    sharedState().reset();
    // Cleared together with the shared state, so the checks after the restore cannot pass on what
    // the backup left. closeCalls is not cleared and therefore reaches 2.
    archiveShell.endedWith.reset();
    reopen();
    setPayer(u"After"_s);
    ASSERT_EQ(payerName(), u"After"_s);

    w = Forms::get<frmArchive>();
    // The clock has not moved, so the copy kept of the replaced data would take the name of the
    // first backup. It gets -2 instead, and the chosen file is not overwritten.
    prompts.expectMsgBox(confirm(), vbOK, kConfirmTitle)
        .expectShowOpen(kDialogTitle, backup)
        .expectMsgBox(restoredText(backup, backupFolder() + u"/Vexa-Bkp_2014-02-26--0915-2.bkp"_s), vbOK,
            u"Database restored"_s);
    QTest::mouseClick(w->cmdRestore, Qt::LeftButton);
    // One record from the backup and three from the restore: the question at index 1, the file
    // dialog at 2 and the closing message at 3.
    ASSERT_EQ(prompts.records().size(), 4);
    EXPECT_EQ(prompts.records()[1].buttons, vbOKCancel + vbCritical) << "the stop sign, OK and Cancel";
    EXPECT_EQ(prompts.records()[3].buttons, vbInformation + vbOKOnly);
    EXPECT_EQ(archiveShell.closeCalls, 2);
    EXPECT_EQ(archiveShell.endedWith, 0);
    EXPECT_TRUE(sharedState().BackupDone);
    EXPECT_EQ(bytes(database), saved);
    EXPECT_EQ(bytes(backup), saved) << "the backup copy stays as it was";

    reopen();
    EXPECT_EQ(payerName(), u"Before"_s);
}

TEST_F(Archive, CancelledRestoreChangesNothing)
{
    setPayer(u"Kept"_s);
    const QByteArray before = bytes(database);
    auto* w = Forms::get<frmArchive>();
    // Cancel at the question: no dialog at all. OK, then Cancel in the file dialog: nothing either.
    prompts.expectMsgBox(confirm(), vbCancel, kConfirmTitle)
        .expectMsgBox(confirm(), vbOK, kConfirmTitle)
        .expectShowOpen(kDialogTitle, std::nullopt);
    // The first click uses up the Cancel answer; the second gets OK and then a file dialog that
    // returns no file.
    QTest::mouseClick(w->cmdRestore, Qt::LeftButton);
    QTest::mouseClick(w->cmdRestore, Qt::LeftButton);
    settle();

    // One record from the first click and two from the second; a fourth would mean that something
    // followed a Cancel.
    EXPECT_EQ(prompts.records().size(), 3);
    EXPECT_EQ(Forms::ifLoaded<frmArchive>(), w) << "the window stays open";
    EXPECT_EQ(archiveShell.closeCalls, 0);
    EXPECT_FALSE(archiveShell.endedWith.has_value());
    EXPECT_FALSE(sharedState().BackupDone);
    EXPECT_TRUE(dbObj().isOpen());
    EXPECT_EQ(payerName(), u"Kept"_s);
    EXPECT_EQ(bytes(database), before);
    // QDir lists nothing for a folder that does not exist, so this holds whether or not the folder
    // was made.
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "nothing is kept";
}

TEST_F(Archive, RefusedRestoreKeepsTheDatabaseOpenAndUnchanged)
{
    setPayer(u"Kept"_s);
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    const QString notes = backupFolder() + u"/notes.bkp"_s;
    QFile f(notes);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The name ends like a backup's, so the refusal has to come from the content.
    f.write(QByteArray(8192, 'n'));
    // Closed here so that the buffered bytes are in the file before the restore reads it.
    f.close();

    const struct {
        QString chosen;
        QString refusal;
    } cases[] = {
        { database, u"The file you chose is the database in use"_s },
        { notes, u"is not a sound Vexa database"_s },
    };
    auto* w = Forms::get<frmArchive>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        // The refusal comes third, since the file is known once the dialog has returned. Both
        // cases use the same window, so a refusal has to leave it usable.
        prompts.expectMsgBox(confirm(), vbOK, kConfirmTitle)
            .expectShowOpen(kDialogTitle, c.chosen)
            .expectMsgBox(c.refusal, vbOK);
        QTest::mouseClick(w->cmdRestore, Qt::LeftButton);
        EXPECT_EQ(archiveShell.closeCalls, 0);
        EXPECT_FALSE(archiveShell.endedWith.has_value());
        EXPECT_FALSE(sharedState().BackupDone);
        ASSERT_TRUE(dbObj().isOpen());
        EXPECT_EQ(dbObj().GetDBName(), database);
        EXPECT_EQ(payerName(), u"Kept"_s);
    }
    EXPECT_EQ(bytes(notes), QByteArray(8192, 'n'));
}

TEST_F(Archive, FailedBackupLeavesTheDatabaseOpen)
{
    setPayer(u"Kept"_s);
    // A file where the Backup folder should be: no copy can be made.
    QFile blocker(backupFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    auto* w = Forms::get<frmArchive>();
    prompts.expectMsgBox(u"The backup copy could not be made:"_s, vbOK, u"Backup Data"_s);
    QTest::mouseClick(w->cmdBackup, Qt::LeftButton);
    settle();
    EXPECT_FALSE(sharedState().BackupDone);
    EXPECT_FALSE(archiveShell.endedWith.has_value());
    // Whatever happened during the attempt, the database has to be open again under its old name
    // when the click has returned.
    ASSERT_TRUE(dbObj().isOpen());
    EXPECT_EQ(dbObj().GetDBName(), database);
    EXPECT_EQ(sharedState().DatabaseOpenState, -1);
    EXPECT_EQ(payerName(), u"Kept"_s);
}

// Restore while another program holds the database: the window's Restore waits for the lock, names
// one that outlasts the wait, replaces nothing and leaves the database open and the window there; a
// lock let go while it waits only delays it.
TEST_F(Archive, RestoreWaitsForAnotherProgramsLockAndNamesIt)
{
    setPayer(u"Before"_s);
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    const QString copy = backupFolder() + u"/copy.bkp"_s;
    // Copied while the payer is still "Before"; the payer then becomes "After", so the name read
    // later tells which data the database holds.
    ASSERT_TRUE(QFile::copy(database, copy));
    setPayer(u"After"_s);

    auto* w = Forms::get<frmArchive>();
    {
        vexa::test::OtherProgram other(database);
        other.lock();
        other.holdPastTheWait();
        prompts.expectMsgBox(confirm(), vbOK, kConfirmTitle)
            .expectShowOpen(kDialogTitle, copy)
            .expectMsgBox(u"The backup copy could not be restored:\r\nAnother program holds the database "_s
                    + database + u" locked"_s,
                vbOK, kDialogTitle);
        QTest::mouseClick(w->cmdRestore, Qt::LeftButton);
        EXPECT_GE(other.waits, 1);
        other.release();
    }
    // Makes sure the first round used up its three prompts before the second round scripts three
    // more.
    prompts.verify();
    EXPECT_EQ(Forms::ifLoaded<frmArchive>(), w) << "the window stays open";
    EXPECT_TRUE(w->cmdRestore->isEnabled());
    EXPECT_TRUE(w->cmdBackup->isEnabled());
    EXPECT_EQ(archiveShell.closeCalls, 0);
    EXPECT_FALSE(archiveShell.endedWith.has_value());
    EXPECT_FALSE(sharedState().BackupDone);
    ASSERT_TRUE(dbObj().isOpen());
    EXPECT_EQ(payerName(), u"After"_s);

    vexa::test::OtherProgram other(database);
    other.lock();
    // This lock ends as soon as the restore waits for it, so the same click that was refused above
    // now succeeds.
    other.releaseWhenWaitedFor();
    // The kept copy has the plain name without -2, which also shows that the refused restore left
    // no copy behind under it.
    prompts.expectMsgBox(confirm(), vbOK, kConfirmTitle)
        .expectShowOpen(kDialogTitle, copy)
        .expectMsgBox(restoredText(copy, backupFolder() + u"/Vexa-Bkp_2014-02-26--0915.bkp"_s), vbOK,
            u"Database restored"_s);
    QTest::mouseClick(w->cmdRestore, Qt::LeftButton);
    EXPECT_GE(other.waits, 1);
    EXPECT_EQ(archiveShell.closeCalls, 1);
    EXPECT_EQ(bytes(database), bytes(copy));
    reopen();
    EXPECT_EQ(payerName(), u"Before"_s);
}

} // namespace
