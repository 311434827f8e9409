#include "UpkeepFixture.h"

#include "common/DatabaseOpenState.h"
#include "common/ProgramDatabase.h"
#include "common/SharedState.h"
#include "common/upkeep/Activation.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/vb/vb.h"
#include "support/DamagedPage.h"
#include "support/FailingDisk.h"
#include "support/FakeShell.h"
#include "support/KeptMode.h"
#include "support/OtherProgram.h"
#include "support/PlainUserRights.h"
#include "support/ProcessSettings.h"
#include "support/ReadOnlyFolder.h"
#include "support/SmallDisk.h"
#include "support/UnsearchableFolder.h"

#include "platform/db/Database.h"
#include "platform/db/JetErrors.h"
#include "platform/os/SavedFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTimeZone>

#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace upkeep_test;

namespace {

QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The last words of a restore of `chosen`, whose replaced database was kept as `kept`.
QString restoredText(const QString& chosen, const QString& kept)
{
    return QStringLiteral(
               "Vexa database has been restored: the data it held is replaced by the backup copy\r\n")
        + chosen + QStringLiteral(".\r\nThe data it held before is kept in\r\n") + kept
        + QStringLiteral(".\r\nVexa program is now closed. \r\nYou can reopen it again.");
}

// A database of another program: sound, without a table of ours.
void makeForeignDatabase(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    execOnFile(path,
        { QStringLiteral("CREATE TABLE Notes (Body TEXT)"),
            QStringLiteral("INSERT INTO Notes VALUES ('x')") });
}

// Keeps this process from writing a file (or folder) for its lifetime, and gives its mode back: by
// its mode without the write bits (a folder is still passed through), and where modes do not stop
// the user (root) by the file system's immutable mark, else by judging this thread as a plain user is
// (a file system without the mark, as a fresh root's), else by a read-only bind of the path over
// itself. `held` is false when none works.
class Unwritable {
public:
    explicit Unwritable(const QString& path)
        : m_path(QFile::encodeName(path))
        , m_mode(
              m_path, [](mode_t was) { return mode_t(was & ~mode_t(0222)); }, 0644)
    {
        if (::access(m_path.constData(), W_OK) != 0) {
            held = true;
            return;
        }
        const int fd = ::open(m_path.constData(), O_RDONLY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            m_immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0)
            ::close(fd);
        if (!m_immutable)
            m_plain = std::make_unique<vexa::test::RightsOfAPlainUser>(true);
        held = !writable();
        // Last, where root keeps his rights and the file system keeps no mark: the path bound over
        // itself read-only, in the test's own mount namespace (its files still there to read).
        if (!held) {
            m_plain.reset();
            if (vexa::test::ownMountNamespace()
                && ::mount(m_path.constData(), m_path.constData(), nullptr, MS_BIND, nullptr) == 0) {
                m_bound = true;
                ::mount(nullptr, m_path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr);
                held = !writable();
            }
        }
    }
    ~Unwritable()
    {
        if (m_bound)
            ::umount2(m_path.constData(), MNT_DETACH);
        if (m_immutable) {
            const int fd = ::open(m_path.constData(), O_RDONLY);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0)
                ::close(fd);
        }
    }
    bool held = false;

private:
    // Tried, as access() cannot (it judges root by rights a thread's lowered ones do not show): a file
    // by an open for writing, a folder by a file made in it, neither leaving a change.
    bool writable() const
    {
        struct stat st { };
        if (::stat(m_path.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
            QByteArray probe = m_path + "/.write-probe-XXXXXX";
            const int fd = ::mkstemp(probe.data());
            if (fd < 0)
                return false;
            ::close(fd);
            ::unlink(probe.constData());
            return true;
        }
        const int fd = ::open(m_path.constData(), O_WRONLY);
        if (fd >= 0)
            ::close(fd);
        return fd >= 0;
    }

    QByteArray m_path;
    const vexa::test::KeptMode m_mode;
    bool m_immutable = false;
    bool m_bound = false;
    std::unique_ptr<vexa::test::RightsOfAPlainUser> m_plain;
};

class ProgramDatabase : public UpkeepTest {
protected:
    void SetUp() override
    {
        UpkeepTest::SetUp();
        m_home = qgetenv("VEXA_HOME");
        qputenv("VEXA_HOME", dir.path().toUtf8());
        vexa::vb::setClock([this] { return now; });
        // File > Close as the main window does it.
        window.onCloseDatabase = [] {
            dbObj().CloseDB();
            modStartup::SetDatabaseOpenState(-2);
        };
    }
    void TearDown() override
    {
        vexa::vb::setClock(nullptr);
        if (m_home.isNull())
            qunsetenv("VEXA_HOME");
        else
            qputenv("VEXA_HOME", m_home);
        UpkeepTest::TearDown();
    }
    QString database() { return dir.filePath(QStringLiteral("w2013.mdb")); }
    QString backupFolder() { return dir.filePath(QStringLiteral("Backup")); }
    void openProgramDatabase()
    {
        ASSERT_FALSE(shippedCopy(dir.path()).isEmpty());
        ASSERT_TRUE(morvconst::OpenProgramDatabase());
    }
    void addPayer(const QString& name)
    {
        ASSERT_FALSE(dbObj().Execute(QStringLiteral("INSERT INTO COMPANY (COMPANYID, Name) VALUES (1, ?)"),
            QStringLiteral("test"), { name }));
    }

    QDateTime now { QDate(2014, 2, 26), QTime(9, 15, 42) };
    vexa::test::FakeShell window;

private:
    QByteArray m_home;
};

} // namespace

TEST_F(ProgramDatabase, OpensTheFileOfTheProgramFolder)
{
    openProgramDatabase();
    EXPECT_EQ(sharedState().DatabasePath, database());
    EXPECT_EQ(dbObj().GetDBName(), database());
    EXPECT_EQ(sharedState().DatabaseOpenState, -1);
    EXPECT_FALSE(window.menuEnabled(QStringLiteral("mnuOpen")));
}

TEST_F(ProgramDatabase, FileWithoutSomeWorkTableStillOpens)
{
    const QString path = shippedCopy(dir.path());
    execOnFile(path, { QStringLiteral("DROP TABLE TempPayerType") });
    EXPECT_TRUE(morvconst::OpenProgramDatabase());
    EXPECT_TRUE(dbObj().isOpen());
    EXPECT_TRUE(window.menuEnabled(QStringLiteral("mnuData")));
}

TEST_F(ProgramDatabase, MissingOrForeignFileGivesFalseWithoutAMessage)
{
    EXPECT_FALSE(morvconst::OpenProgramDatabase());
    QFile garbage(database());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    EXPECT_FALSE(morvconst::OpenProgramDatabase());
    EXPECT_FALSE(dbObj().isOpen());
    EXPECT_EQ(sharedState().DatabaseOpenState, -2);
}

TEST_F(ProgramDatabase, DatabaseWithoutTheProgramsTablesIsClosedWithAMessage)
{
    const struct {
        const char* what;
        std::function<void()> make;
        const char* lacking;
    } cases[] = {
        { "another program's", [&] { makeForeignDatabase(database()); },
            "It has no tables COMPANY, PERSON, LogFile, StateID, W2, 1099MISC." },
        { "damaged", [&] { execOnFile(shippedCopy(dir.path()), { QStringLiteral("DROP TABLE COMPANY") }); },
            "It has no table COMPANY." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(database());
        c.make();
        prompts.expectMsgBox(QStringLiteral("is not a Vexa database"), vexa::prompts::vbOK);
        EXPECT_FALSE(morvconst::OpenProgramDatabase());
        EXPECT_FALSE(dbObj().isOpen());
        EXPECT_EQ(sharedState().DatabaseOpenState, -2);
        EXPECT_EQ(prompts.records().back().text,
            QStringLiteral("The file ") + database()
                + QStringLiteral(" is not a Vexa database, or it is damaged.\r\n")
                + QString::fromUtf8(c.lacking));
        EXPECT_EQ(prompts.records().back().buttons, vexa::prompts::vbCritical);
    }
}

TEST_F(ProgramDatabase, ReadOnlyDatabaseSaysSoWhenItOpens)
{
    ASSERT_FALSE(shippedCopy(dir.path()).isEmpty());
    Unwritable lock(database());
    if (!lock.held)
        GTEST_SKIP() << "this user can write any file, and the file system keeps no immutable mark";
    prompts.expectMsgBox(QStringLiteral("The Vexa database cannot be written:\r\n") + database()
            + QStringLiteral("\r\nYou can look at your data, but nothing you enter can be saved.\r\n"
                             "Make the file and its folder writable, then start the program again."),
        vexa::prompts::vbOK, QStringLiteral("Vexa for 2013"));
    EXPECT_TRUE(morvconst::OpenProgramDatabase());
    ASSERT_TRUE(dbObj().isOpen());
    EXPECT_TRUE(dbObj().GetDBHandle()->isReadOnly());
    EXPECT_EQ(prompts.records().size(), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM COMPANY")).size(), 1); // it reads all the same
    dbObj().CloseDB();
}

TEST_F(ProgramDatabase, BackupAndRestoreRoundTripByteExact)
{
    openProgramDatabase();
    addPayer(QStringLiteral("Before"));
    const QString backup = backupFolder() + QStringLiteral("/Vexa-Bkp_2014-02-26--0915.bkp");

    prompts.expectMsgBox(QStringLiteral("Vexa database has been saved as: \r\n") + backup
            + QStringLiteral("\r\nVexa program is now closed. "),
        vexa::prompts::vbOK, QStringLiteral("Vexa for 2013"));
    ASSERT_TRUE(morvconst::BackupDatabase()); // Backup/ did not exist: it is made
    EXPECT_TRUE(sharedState().BackupDone);
    EXPECT_EQ(window.closeDatabaseCalls, 1);
    EXPECT_EQ(window.endedWith, 0);
    EXPECT_FALSE(dbObj().isOpen());
    const QByteArray saved = bytes(database());
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(bytes(backup), saved);

    // Later work, then the restore brings the saved file back, byte for byte.
    sharedState().reset();
    window.endedWith.reset();
    ASSERT_TRUE(morvconst::OpenProgramDatabase());
    ASSERT_FALSE(
        dbObj().Execute(QStringLiteral("UPDATE COMPANY SET Name = 'After'"), QStringLiteral("test")));
    dbObj().CloseDB();
    ASSERT_NE(bytes(database()), saved);
    ASSERT_TRUE(morvconst::OpenProgramDatabase());

    // The last words say what became of the data it held, and where that data is kept.
    const QString kept = backupFolder() + QStringLiteral("/Vexa-Bkp_2014-02-26--0915-2.bkp");
    prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), backup);
    prompts.expectMsgBox(
        restoredText(backup, kept), vexa::prompts::vbOK, QStringLiteral("Database restored"));
    const QByteArray replaced = bytes(database());
    ASSERT_TRUE(morvconst::RestoreDatabase());
    EXPECT_EQ(bytes(database()), saved);
    EXPECT_EQ(bytes(backup), saved); // the backup copy stays
    // The database it replaced is kept beside it, under a name of its own.
    EXPECT_EQ(bytes(kept), replaced);
    EXPECT_EQ(prompts.records().last().buttons, vexa::prompts::vbInformation);
    EXPECT_TRUE(sharedState().BackupDone);
    EXPECT_EQ(window.endedWith, 0);

    // The restore dialog as the user sees it.
    const auto& open = prompts.records().at(1);
    EXPECT_EQ(open.kind, vexa::prompts::PromptKind::ShowOpen);
    EXPECT_EQ(open.buttons, 0x2800);
    EXPECT_TRUE(open.extra.contains(QStringLiteral("Vexa DB Backup (*.bkp) |*.bkp| All Files (*.*) |*.*")));
    EXPECT_TRUE(open.extra.contains(backupFolder() + u'/'));
}

// The way out the program names for a damaged database (a page of a table overwritten, on a sound
// disk): the restore of a backup copy goes through, and the damaged file is kept beside it as it stood.
TEST_F(ProgramDatabase, ADamagedDatabaseIsRestoredOverAndKeptAsItStood)
{
    openProgramDatabase();
    addPayer(QStringLiteral("Before"));
    QDir().mkpath(backupFolder());
    const QString copy = backupFolder() + QStringLiteral("/copy.bkp");
    ASSERT_TRUE(QFile::copy(database(), copy));
    vexa::test::damageTablePage(database(), QStringLiteral("COMPANY"));
    const QByteArray damaged = bytes(database());

    prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), copy);
    prompts.expectMsgBox(
        QStringLiteral("Vexa database has been restored: the data it held is replaced by the "
                       "backup copy\r\n")
            + copy + QStringLiteral(".\r\nThe data it held before is kept in\r\n") + backupFolder()
            + QStringLiteral("/Vexa-Bkp_2014-02-26--0915.bkp.\r\nVexa program is now closed. \r\n"
                             "You can reopen it again."),
        vexa::prompts::vbOK, QStringLiteral("Database restored"));
    ASSERT_TRUE(morvconst::RestoreDatabase());
    EXPECT_EQ(bytes(database()), bytes(copy));
    EXPECT_EQ(bytes(backupFolder() + QStringLiteral("/Vexa-Bkp_2014-02-26--0915.bkp")), damaged);
}

TEST_F(ProgramDatabase, AWindowKeptOpenByItsUserStopsTheBackupAndTheRestore)
{
    openProgramDatabase();
    addPayer(QStringLiteral("Before"));
    const QByteArray before = bytes(database());
    const QStringList backups = QDir(backupFolder()).entryList(QDir::Files);
    window.closes = false;
    window.keptOpen = QStringLiteral("Payer Information");
    const QString kept = QStringLiteral(
        "The window \"Payer Information\" stayed open, with changes not yet saved or work still under way. "
        "Save or close that window, then try again.\r\nThe database has not been changed and is open again.");

    prompts.expectMsgBox(QStringLiteral("The backup copy could not be made:\r\n") + kept, vexa::prompts::vbOK,
        QStringLiteral("Backup Data"));
    EXPECT_FALSE(morvconst::BackupDatabase());
    EXPECT_TRUE(dbObj().isOpen());
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files), backups) << "no backup is made";

    QDir().mkpath(backupFolder());
    const QString copy = backupFolder() + QStringLiteral("/copy.bkp");
    ASSERT_TRUE(QFile::copy(database(), copy));
    prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), copy);
    prompts.expectMsgBox(QStringLiteral("The backup copy could not be restored:\r\n") + kept,
        vexa::prompts::vbOK, QStringLiteral("Restore Vexa Database"));
    EXPECT_FALSE(morvconst::RestoreDatabase());
    EXPECT_TRUE(dbObj().isOpen());
    EXPECT_EQ(bytes(database()), before);
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files), QStringList { QStringLiteral("copy.bkp") });
    EXPECT_FALSE(window.endedWith.has_value());

    // The compaction is stopped alike, with nothing left of its copy.
    const std::optional<QString> why = morvconst::CompactDatabase(database());
    EXPECT_EQ(why, kept.section(QStringLiteral("\r\n"), 0, 0));
    EXPECT_TRUE(dbObj().isOpen());
    EXPECT_EQ(bytes(database()), before);
    EXPECT_EQ(QDir(dir.path()).entryList({ QStringLiteral(".*.vexa-*") }, QDir::Files | QDir::Hidden),
        QStringList());
    EXPECT_FALSE(window.endedWith.has_value());
    prompts.verify();
}

namespace {

// A file as the user finds it again: its bytes (where a link leads, the file it leads to), its mode
// and, for a link, where it leads.
struct HeldFile {
    QByteArray bytes;
    mode_t mode = 0;
    QString leadsTo;
    bool operator==(const HeldFile&) const = default;
};

HeldFile heldFileAt(const QString& path)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    const QFileInfo info(path);
    return { bytes(path), mode_t(st.st_mode & 07777), info.isSymLink() ? info.symLinkTarget() : QString() };
}

} // namespace

// A Backup, and the copy a Restore keeps of the database it replaces, beside a file that has the name
// of the minute (an earlier Backup's, made the hour before the clocks went back; a Restore's kept
// copy; a user's read-only file or link; one made while the copy takes its name): the copy takes the
// first numbered name no file has, its words name that file, and every file that was there stays as
// it was.
TEST_F(ProgramDatabase, ACopyBesideAFileOfItsNameTakesANameNoFileHasAndKeepsThatFile)
{
    enum class Command { Backup, Restore };
    const QString copy = dir.filePath(QStringLiteral("copy.bkp"));
    const auto backupAt = [&](const QString& name) { return backupFolder() + u'/' + name; };
    // Files held in Backup/ before the command, and those made while it ran.
    std::map<QString, HeldFile> held;
    const auto hold = [&](const QString& path) { held[path] = heldFileAt(path); };
    const auto userFile = [&](const QString& name) {
        QDir().mkpath(backupFolder());
        QFile file(backupAt(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own notes");
        file.close();
        ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    };
    const auto renamePayer = [](const QString& name) {
        ASSERT_FALSE(
            dbObj().Execute(QStringLiteral("UPDATE COMPANY SET Name = ?"), QStringLiteral("test"), { name }));
    };
    const auto reopenAfter = [&] {
        sharedState().reset();
        window.endedWith.reset();
        ASSERT_TRUE(morvconst::OpenProgramDatabase());
    };
    const auto restore = [&](const QString& kept) {
        prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), copy);
        prompts.expectMsgBox(
            restoredText(copy, kept), vexa::prompts::vbOK, QStringLiteral("Database restored"));
        ASSERT_TRUE(morvconst::RestoreDatabase());
    };
    const QDateTime beforeTheClocksGoBack(QDate(2014, 11, 2), QTime(1, 30), QTimeZone(-4 * 3600));
    const QDateTime afterTheClocksGoBack(QDate(2014, 11, 2), QTime(1, 30), QTimeZone(-5 * 3600));

    const struct {
        const char* what;
        Command command;
        std::function<void()> makeHolder;
        const char* taken;
    } cases[] = {
        { "an earlier Backup's copy, an hour earlier by the clock", Command::Backup,
            [&] {
                now = beforeTheClocksGoBack;
                prompts.expectMsgBox(QStringLiteral("has been saved as"), vexa::prompts::vbOK);
                ASSERT_TRUE(morvconst::BackupDatabase());
                reopenAfter();
                renamePayer(QStringLiteral("Renamed after it"));
                now = afterTheClocksGoBack;
            },
            "Vexa-Bkp_2014-11-02--0130-2.bkp" },
        { "an earlier Backup's copy, for a Restore", Command::Restore,
            [&] {
                prompts.expectMsgBox(QStringLiteral("has been saved as"), vexa::prompts::vbOK);
                ASSERT_TRUE(morvconst::BackupDatabase());
                reopenAfter();
                renamePayer(QStringLiteral("Renamed after it"));
            },
            "Vexa-Bkp_2014-02-26--0915-2.bkp" },
        { "a Restore's kept copy", Command::Backup,
            [&] {
                restore(backupAt(QStringLiteral("Vexa-Bkp_2014-02-26--0915.bkp")));
                reopenAfter();
            },
            "Vexa-Bkp_2014-02-26--0915-2.bkp" },
        { "a user's read-only file", Command::Backup,
            [&] { userFile(QStringLiteral("Vexa-Bkp_2014-02-26--0915.bkp")); },
            "Vexa-Bkp_2014-02-26--0915-2.bkp" },
        { "a user's read-only files of the name and its first number", Command::Restore,
            [&] {
                userFile(QStringLiteral("Vexa-Bkp_2014-02-26--0915.bkp"));
                userFile(QStringLiteral("Vexa-Bkp_2014-02-26--0915-2.bkp"));
            },
            "Vexa-Bkp_2014-02-26--0915-3.bkp" },
        { "a user's link to his own file", Command::Backup,
            [&] {
                QDir().mkpath(backupFolder());
                QFile notes(dir.filePath(QStringLiteral("notes.txt")));
                ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
                notes.write("the user's own notes");
                notes.close();
                ASSERT_TRUE(
                    QFile::link(notes.fileName(), backupAt(QStringLiteral("Vexa-Bkp_2014-02-26--0915.bkp"))));
                hold(notes.fileName());
            },
            "Vexa-Bkp_2014-02-26--0915-2.bkp" },
    };
    // Each again, with a user's file made under the first name no file had, as the copy is about to
    // take a name: it takes the next.
    const auto madeMeanwhile = [&] {
        morvconst::setTemporaryFileHook([&](const QString& part) {
            if (QFileInfo(part).absolutePath() != backupFolder())
                return;
            const QString stem = morvconst::BackupFileName().chopped(4);
            for (int n = 1;; ++n) {
                const QString name
                    = n == 1 ? stem + QStringLiteral(".bkp") : stem + QStringLiteral("-%1.bkp").arg(n);
                if (heldFileAt(name).mode == 0) {
                    userFile(QFileInfo(name).fileName());
                    hold(name);
                    return;
                }
            }
        });
    };
    // The name a case's copy takes, one number further where a file took its name meanwhile.
    const auto takenName = [&](const char* taken, bool meanwhile) {
        QString name = QString::fromUtf8(taken);
        if (meanwhile) {
            const int at = name.lastIndexOf(u'-');
            name = name.left(at + 1) + QString::number(name.mid(at + 1).chopped(4).toInt() + 1)
                + QStringLiteral(".bkp");
        }
        return backupAt(name);
    };
    const auto noHook = qScopeGuard([] { morvconst::setTemporaryFileHook({}); });

    for (const bool meanwhile : { false, true }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (meanwhile ? ", or one made meanwhile" : ""));
            if (dbObj().isOpen())
                dbObj().CloseDB();
            ASSERT_TRUE(QDir(backupFolder()).removeRecursively());
            QFile::remove(dir.filePath(QStringLiteral("notes.txt")));
            QFile::remove(copy);
            QFile::remove(database());
            ASSERT_FALSE(shippedCopy(dir.path()).isEmpty());
            now = QDateTime(QDate(2014, 2, 26), QTime(9, 15, 42));
            held.clear();
            reopenAfter();
            addPayer(QStringLiteral("In use"));
            ASSERT_TRUE(QFile::copy(database(), copy));
            execOnFile(copy, { QStringLiteral("UPDATE COMPANY SET Name = 'From the copy'") });
            c.makeHolder();
            for (const QString& name : QDir(backupFolder()).entryList(QDir::Files | QDir::System))
                hold(backupAt(name));
            if (meanwhile)
                madeMeanwhile();
            const QString taken = takenName(c.taken, meanwhile);
            const QByteArray before = bytes(database());
            if (c.command == Command::Backup) {
                prompts.expectMsgBox(QStringLiteral("Vexa database has been saved as: \r\n") + taken
                        + QStringLiteral("\r\nVexa program is now closed. "),
                    vexa::prompts::vbOK, QStringLiteral("Vexa for 2013"));
                ASSERT_TRUE(morvconst::BackupDatabase());
            } else {
                restore(taken);
                EXPECT_EQ(bytes(database()), bytes(copy));
            }
            morvconst::setTemporaryFileHook({});
            prompts.verify();
            EXPECT_EQ(bytes(taken), before);
            EXPECT_FALSE(held.count(taken));
            QStringList expected { QFileInfo(taken).fileName() };
            for (const auto& [path, file] : held) {
                EXPECT_EQ(heldFileAt(path), file) << path.toStdString();
                if (QFileInfo(path).absolutePath() == backupFolder())
                    expected << QFileInfo(path).fileName();
            }
            expected.sort();
            EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name),
                expected);
        }
    }
}

TEST_F(ProgramDatabase, FailedBackupSaysSoAndOpensTheDatabaseAgain)
{
    openProgramDatabase();
    // A file where the folder should be: neither the folder nor the copy can be made.
    QFile blocker(backupFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    prompts.expectMsgBox(QStringLiteral("The backup copy could not be made:"), vexa::prompts::vbOK,
        QStringLiteral("Backup Data"));
    EXPECT_FALSE(morvconst::BackupDatabase());
    EXPECT_FALSE(sharedState().BackupDone);
    EXPECT_FALSE(window.endedWith.has_value());
    EXPECT_TRUE(dbObj().isOpen());
    EXPECT_EQ(dbObj().GetDBName(), database());
    EXPECT_EQ(sharedState().DatabaseOpenState, -1);
    EXPECT_EQ(window.caption(), QStringLiteral("Vexa for 2013"));
}

TEST_F(ProgramDatabase, RestoreThatCannotKeepTheDatabaseFirstRestoresNothing)
{
    openProgramDatabase();
    addPayer(QStringLiteral("Kept"));
    dbObj().CloseDB();
    const QString copy = dir.filePath(QStringLiteral("copy.bkp"));
    ASSERT_TRUE(QFile::copy(database(), copy));
    execOnFile(copy, { QStringLiteral("UPDATE COMPANY SET Name = 'From the copy'") });
    ASSERT_TRUE(morvconst::OpenProgramDatabase());
    // A file where Backup/ should be: the database in use cannot be kept there.
    QFile blocker(backupFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), copy);
    prompts.expectMsgBox(QStringLiteral("The database in use could not be saved before the restore:"),
        vexa::prompts::vbOK, QStringLiteral("Restore Vexa Database"));
    EXPECT_FALSE(morvconst::RestoreDatabase());
    EXPECT_TRUE(dbObj().isOpen());
    EXPECT_EQ(column(QStringLiteral("SELECT Name FROM COMPANY")), QStringList { QStringLiteral("Kept") });
    EXPECT_FALSE(window.endedWith.has_value());
    EXPECT_FALSE(sharedState().BackupDone);
}

TEST_F(ProgramDatabase, RestoreRefusesWhatWouldLoseData)
{
    openProgramDatabase();
    addPayer(QStringLiteral("Kept"));
    const QByteArray before = bytes(database());
    QDir().mkpath(backupFolder());
    const QString notADatabase = backupFolder() + QStringLiteral("/notes.bkp");
    QFile notes(notADatabase);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write(QByteArray(8192, 'n'));
    notes.close();
    const QString damaged = backupFolder() + QStringLiteral("/damaged.bkp");
    QByteArray half = before.left(before.size() / 2);
    QFile cut(damaged);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(half);
    cut.close();

    prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), std::nullopt); // cancelled
    prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), database());
    prompts.expectMsgBox(QStringLiteral("The file you chose is the database in use"), vexa::prompts::vbOK);
    prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), notADatabase);
    prompts.expectMsgBox(QStringLiteral("is not a sound Vexa database"), vexa::prompts::vbOK);
    prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), damaged);
    prompts.expectMsgBox(QStringLiteral("is not a sound Vexa database"), vexa::prompts::vbOK);
    const QString foreign = backupFolder() + QStringLiteral("/other.bkp");
    makeForeignDatabase(foreign);
    prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), foreign);
    prompts.expectMsgBox(QStringLiteral("is not a sound Vexa database"), vexa::prompts::vbOK);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(morvconst::RestoreDatabase());
        EXPECT_TRUE(dbObj().isOpen());
        EXPECT_EQ(column(QStringLiteral("SELECT Name FROM COMPANY")), QStringList { QStringLiteral("Kept") });
    }
    EXPECT_EQ(window.closeDatabaseCalls, 0);
    EXPECT_FALSE(window.endedWith.has_value());
    EXPECT_FALSE(sharedState().BackupDone);
    dbObj().CloseDB();
    EXPECT_EQ(bytes(database()), before);
    EXPECT_EQ(bytes(notADatabase), QByteArray(8192, 'n'));
    EXPECT_TRUE(prompts.records().back().text.endsWith(QStringLiteral(
        "It has no tables COMPANY, PERSON, LogFile, StateID, W2, 1099MISC.\r\nNothing was restored.")));
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files).size(), 3); // no copy made of a refused restore
}

// Another program writing the file: the backup waits for it as every command does, copies only
// what is committed, and names a lock that outlasts the wait without writing anything.
TEST_F(ProgramDatabase, BackupWaitsForAnotherProgramAndCopiesOnlyWhatIsCommitted)
{
    openProgramDatabase();
    addPayer(QStringLiteral("Committed"));
    vexa::test::OtherProgram other(database());
    other.spill();
    other.holdPastTheWait();
    prompts.expectMsgBox(
        QStringLiteral("The backup copy could not be made:\r\nAnother program holds the database ")
            + database()
            + QStringLiteral(
                " locked: nothing can be saved in it while it does. Close that program, then try "
                "again.\r\nThe database has not been changed and is open again."),
        vexa::prompts::vbOK, QStringLiteral("Backup Data"));
    EXPECT_FALSE(morvconst::BackupDatabase());
    EXPECT_GE(other.waits, 1);
    EXPECT_FALSE(sharedState().BackupDone);
    EXPECT_FALSE(window.endedWith.has_value());
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files), QStringList());
    other.release();
    EXPECT_TRUE(dbObj().isOpen());
    EXPECT_EQ(
        column(QStringLiteral("SELECT Name FROM COMPANY")), QStringList { QStringLiteral("Committed") });

    // Let go once the backup waits: the copy is made, opens, and holds the committed rows alone.
    other.spill();
    other.releaseWhenWaitedFor();
    prompts.expectMsgBox(QStringLiteral("has been saved as"), vexa::prompts::vbOK);
    ASSERT_TRUE(morvconst::BackupDatabase());
    EXPECT_GE(other.waits, 2);
    const QString backup = morvconst::BackupFileName();
    auto copy = vexa::db::Database::open(backup, vexa::db::Database::Shared, true);
    EXPECT_EQ(copy->IntegrityCheck(), QStringList());
    EXPECT_FALSE(copy->TableNames().contains(QStringLiteral("Uncommitted")));
    EXPECT_EQ(vexa::test::valueOf(*copy, QStringLiteral("SELECT Name FROM COMPANY")).toString(),
        QStringLiteral("Committed"));
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files), QStringList { QFileInfo(backup).fileName() });
}

// A backup disk without room for the copy is named as full, and nothing is left on it.
TEST_F(ProgramDatabase, BackupOntoAFullDiskSaysTheDiskIsFull)
{
    openProgramDatabase();
    vexa::test::SmallDisk disk(backupFolder(), 512 << 10);
    if (!disk.mounted)
        GTEST_SKIP() << "no small disk: " << disk.why;
    const QString backup = morvconst::BackupFileName();
    prompts.expectMsgBox(
        QStringLiteral("The backup copy could not be made:\r\nThe disk that holds the backup ") + backup
            + QStringLiteral(
                " is full. Make room on it, then try again.\r\nThe database has not been changed "
                "and is open again."),
        vexa::prompts::vbOK, QStringLiteral("Backup Data"));
    EXPECT_FALSE(morvconst::BackupDatabase());
    EXPECT_FALSE(sharedState().BackupDone);
    EXPECT_TRUE(dbObj().isOpen());
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files), QStringList());
}

// An up-to-date file opens beside another program's change in progress without waiting for it: the
// marking of the tables and the activation upkeep read first and find nothing to write.
TEST_F(ProgramDatabase, AnUpToDateFileOpensBesideAnotherProgramsChangeWithoutWaiting)
{
    openProgramDatabase();
    ASSERT_TRUE(modStartup::ActivationUpkeep());
    dbObj().CloseDB();
    vexa::test::OtherProgram other(database());
    other.write(QStringLiteral("COMPANY"));
    other.holdPastTheWait();
    ASSERT_TRUE(morvconst::OpenProgramDatabase());
    EXPECT_TRUE(modStartup::ActivationUpkeep());
    EXPECT_EQ(other.waits, 0);
    EXPECT_EQ(sharedState().DatabaseOpenState, -1);
    other.release();
}

namespace {

void writeFiles(const QStringList& paths, const QByteArray& content = "partial")
{
    for (const QString& path : paths) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(content);
    }
}

QStringList existing(const QStringList& paths)
{
    QStringList found;
    for (const QString& path : paths)
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            found << path;
    return found;
}

// The program's temporary files in a folder (hidden, its mark, ".part").
QStringList temporaryFilesIn(const QString& folder)
{
    return QDir(folder).entryList(
        { QStringLiteral(".*.vexa-*.part") }, QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// What a backup or a restore stopped halfway left of its temporary files (the program's own hidden
// names), the next start, backup or restore removes, unless another program holds the database
// then. A link of such a name, never one the program made, stays, as do files of every other name.
TEST_F(ProgramDatabase, TemporaryFilesAStoppedBackupLeftAreRemovedLater)
{
    openProgramDatabase();
    dbObj().CloseDB();
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    const QString linkTarget = dir.filePath(QStringLiteral("letter.txt"));
    writeFiles({ linkTarget }, "the user's letter");
    const QStringList leftovers {
        backupFolder() + QStringLiteral("/.Vexa-Bkp_2014-02-26--0915.bkp.vexa-0a1b2c3d4e5f.part"),
        backupFolder() + QStringLiteral("/.Vexa-Bkp_2014-02-26--0915-2.bkp.vexa-ffffffffffff.part"),
        dir.filePath(QStringLiteral(".w2013.mdb.vexa-9f8e7d6c5b4a.part")),
        // The engine's journal beside a compaction's copy.
        dir.filePath(QStringLiteral(".w2013.mdb.vexa-9f8e7d6c5b4a.part-journal")),
    };
    const QString link = dir.filePath(QStringLiteral(".w2013.mdb.vexa-000000000001.part"));
    const QStringList others { backupFolder() + QStringLiteral("/Vexa-Bkp_2014-02-26--0915.bkp"),
        backupFolder() + QStringLiteral("/notes.part"), dir.filePath(QStringLiteral("w2013.mdb.keep")),
        dir.filePath(QStringLiteral("w2013.mdb.old123x")),
        // Near the program's names, but not of them.
        dir.filePath(QStringLiteral(".w2013.mdb.vexa-9f8e7d6c5b4.part")),
        dir.filePath(QStringLiteral(".w2013.mdb.vexa-9F8E7D6C5B4A.part")),
        dir.filePath(QStringLiteral(".copy.mdb.vexa-9f8e7d6c5b4a.part")),
        dir.filePath(QStringLiteral(".w2013.mdb.vexa-9f8e7d6c5b4a.part-journal.keep")),
        dir.filePath(QStringLiteral(".w2013.mdb.vexa-9f8e7d6c5b4a.part-wal")),
        backupFolder() + QStringLiteral("/.mine.bkp.vexa-0a1b2c3d4e5f.part") };
    // A link of the program's name: the program never makes one, so it is the user's and stays.
    const auto linkStays = [&] {
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), linkTarget);
        EXPECT_EQ(bytes(linkTarget), QByteArray("the user's letter"));
    };
    const auto makeLeftovers = [&] { writeFiles(leftovers); };
    writeFiles(others);
    ASSERT_TRUE(QFile::link(linkTarget, link));
    makeLeftovers();
    // Another program reading the file, or writing it, may be the one whose backup or restore is
    // still going.
    for (const bool writing : { false, true }) {
        vexa::test::OtherProgram other(database());
        if (writing)
            other.write(QStringLiteral("COMPANY"));
        else
            other.read();
        ASSERT_TRUE(morvconst::OpenProgramDatabase());
        EXPECT_EQ(existing(leftovers), leftovers) << (writing ? "writing" : "reading");
        other.release();
        dbObj().CloseDB();
    }
    ASSERT_TRUE(morvconst::OpenProgramDatabase());
    EXPECT_EQ(existing(leftovers), QStringList());
    EXPECT_EQ(existing(others), others);
    linkStays();

    // The next backup removes them too, and leaves none of its own.
    makeLeftovers();
    prompts.expectMsgBox(QStringLiteral("has been saved as"), vexa::prompts::vbOK);
    ASSERT_TRUE(morvconst::BackupDatabase());
    EXPECT_EQ(existing(leftovers), QStringList());
    EXPECT_EQ(existing(others), others);
    linkStays();
    EXPECT_EQ(
        temporaryFilesIn(backupFolder()), QStringList { QStringLiteral(".mine.bkp.vexa-0a1b2c3d4e5f.part") });
    EXPECT_EQ(temporaryFilesIn(dir.path()).size(), 4); // the near names and the link above
}

// Copies a user made by hand beside the database and in Backup/, whatever their names, come through
// a start, a backup, a restore and a compaction byte for byte: a temporary file of an earlier version of the
// program left by a kill has these shapes too, and stays with them.
TEST_F(ProgramDatabase, TheUsersOwnCopiesSurviveStartBackupRestoreAndCompact)
{
    openProgramDatabase();
    addPayer(QStringLiteral("Kept"));
    dbObj().CloseDB();
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    QStringList copies;
    for (const char* suffix : { "backup", "before", "copy01", "Ab12Cd", "jan2013", "x9Y8z7" })
        copies << database() + u'.' + QString::fromLatin1(suffix);
    copies << backupFolder() + QStringLiteral("/Vexa-Bkp_2014-02-26--0915-Ab12Cd.part")
           << backupFolder() + QStringLiteral("/Vexa-Bkp_2014-01-31--1700-zz99ZZ.part");
    std::map<QString, QByteArray> contents;
    for (const QString& copy : copies) {
        // Half of them are whole copies of the database, half something else of the user's.
        ASSERT_TRUE(contents.size() % 2 ? QFile::copy(database(), copy)
                                        : (writeFiles({ copy }, copy.toUtf8()), true));
        contents[copy] = bytes(copy);
    }
    const auto unchanged = [&](const char* after) {
        for (const auto& [copy, content] : contents)
            EXPECT_EQ(bytes(copy), content) << after << ": " << copy.toStdString();
    };

    ASSERT_TRUE(morvconst::OpenProgramDatabase());
    unchanged("start");
    prompts.expectMsgBox(QStringLiteral("has been saved as"), vexa::prompts::vbOK);
    ASSERT_TRUE(morvconst::BackupDatabase());
    unchanged("backup");

    sharedState().reset();
    ASSERT_TRUE(morvconst::OpenProgramDatabase());
    unchanged("the next start");
    prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), morvconst::BackupFileName());
    prompts.expectMsgBox(QStringLiteral("database has been restored"), vexa::prompts::vbOK);
    ASSERT_TRUE(morvconst::RestoreDatabase());
    unchanged("restore");
    dbObj().CloseDB();
    EXPECT_EQ(morvconst::CompactDatabase(database()), std::nullopt);
    unchanged("compact");
    EXPECT_EQ(temporaryFilesIn(dir.path()) + temporaryFilesIn(backupFolder()), QStringList());
}

// A user's file named as one of the program's temporary files with a line break or a carriage return
// after it is not one of them: it comes through a start, a backup, a restore and a compaction byte
// for byte, while the program's own name beside it goes each time.
TEST_F(ProgramDatabase, AUsersFileNamedLikeTheProgramsCopyWithALineEndAfterItSurvives)
{
    openProgramDatabase();
    addPayer(QStringLiteral("Kept"));
    dbObj().CloseDB();
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    const QStringList own { backupFolder()
            + QStringLiteral("/.Vexa-Bkp_2014-02-26--0915.bkp.vexa-0a1b2c3d4e5f.part"),
        dir.filePath(QStringLiteral(".w2013.mdb.vexa-9f8e7d6c5b4a.part")),
        dir.filePath(QStringLiteral(".w2013.mdb.vexa-9f8e7d6c5b4a.part-journal")) };
    QStringList users;
    for (const QString& name : own)
        users << name + u'\n' << name + u'\r' << name + QStringLiteral("\r\n");
    writeFiles(users, "the user's");
    const auto cleanedUp = [&](const char* after) {
        EXPECT_EQ(existing(own), QStringList()) << after;
        EXPECT_EQ(existing(users), users) << after;
        for (const QString& user : users)
            EXPECT_EQ(bytes(user), QByteArray("the user's")) << after;
    };

    writeFiles(own);
    ASSERT_TRUE(morvconst::OpenProgramDatabase());
    cleanedUp("start");
    writeFiles(own);
    prompts.expectMsgBox(QStringLiteral("has been saved as"), vexa::prompts::vbOK);
    ASSERT_TRUE(morvconst::BackupDatabase());
    cleanedUp("backup");

    sharedState().reset();
    ASSERT_TRUE(morvconst::OpenProgramDatabase());
    writeFiles(own);
    prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), morvconst::BackupFileName());
    prompts.expectMsgBox(QStringLiteral("database has been restored"), vexa::prompts::vbOK);
    ASSERT_TRUE(morvconst::RestoreDatabase());
    cleanedUp("restore");

    sharedState().reset();
    ASSERT_TRUE(morvconst::OpenProgramDatabase());
    writeFiles(own);
    EXPECT_EQ(morvconst::CompactDatabase(database()), std::nullopt);
    cleanedUp("compact");
    ASSERT_TRUE(morvconst::OpenProgramDatabase());
    EXPECT_EQ(column(QStringLiteral("SELECT Name FROM COMPANY")), QStringList { QStringLiteral("Kept") });
}

// A backup or a restore killed at any of its temporary files (the process ends there, as under
// kill -9: nothing is unwound) leaves the database as it was and a temporary file of the program's
// own name, which the next start, backup or restore removes; the user's copies stay.
TEST_F(ProgramDatabase, AKilledBackupOrRestoreLeavesNothingTheNextOneDoesNotRemove)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // a forked child that dies without unwinding
    openProgramDatabase();
    addPayer(QStringLiteral("Kept"));
    dbObj().CloseDB();
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    const QString chosen = dir.filePath(QStringLiteral("chosen.bkp"));
    ASSERT_TRUE(QFile::copy(database(), chosen));
    execOnFile(chosen, { QStringLiteral("UPDATE COMPANY SET Name = 'From the copy'") });
    const QStringList users { database() + QStringLiteral(".backup"),
        backupFolder() + QStringLiteral("/Vexa-Bkp_2014-02-26--0915-Ab12Cd.part") };
    writeFiles(users, "the user's");

    enum class Next { Start, Backup, Restore };
    const struct {
        const char* name;
        bool restore; // else a backup
        int killedAt; // the temporary file written whole, counted from 1
        QString leftIn; // the folder of the one left
        Next next;
    } cases[] = {
        { "backup's copy", false, 1, backupFolder(), Next::Start },
        { "restore's copy of the database it replaces", true, 1, backupFolder(), Next::Backup },
        { "restore's copy of the database it replaces, then a restore", true, 1, backupFolder(),
            Next::Restore },
        { "restore's new database", true, 2, dir.path(), Next::Restore },
        { "restore's new database, then a start", true, 2, dir.path(), Next::Start },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(morvconst::OpenProgramDatabase());
        const QByteArray before = bytes(database());
        const qsizetype backups = QDir(backupFolder()).entryList(QDir::Files).size();
        EXPECT_EXIT(
            {
                vexa::test::TestPrompts child;
                int written = 0;
                morvconst::setTemporaryFileHook([&](const QString&) {
                    if (++written == c.killedAt)
                        ::_exit(0);
                });
                if (c.restore) {
                    child.expectShowOpen(QStringLiteral("Restore Vexa Database"), chosen);
                    morvconst::RestoreDatabase();
                } else {
                    morvconst::BackupDatabase();
                }
                ::_exit(3);
            },
            testing::ExitedWithCode(0), "");
        dbObj().CloseDB();
        EXPECT_EQ(bytes(database()), before);
        // A restore stopped at its new database has kept the one it was to replace, whole.
        EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files).size(), backups + (c.killedAt == 2 ? 1 : 0));
        EXPECT_EQ(temporaryFilesIn(c.leftIn).size(), 1);

        sharedState().reset();
        window.endedWith.reset();
        ASSERT_TRUE(morvconst::OpenProgramDatabase());
        if (c.next == Next::Backup) {
            prompts.expectMsgBox(QStringLiteral("has been saved as"), vexa::prompts::vbOK);
            ASSERT_TRUE(morvconst::BackupDatabase());
        } else if (c.next == Next::Restore) {
            prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), chosen);
            prompts.expectMsgBox(QStringLiteral("database has been restored"), vexa::prompts::vbOK);
            ASSERT_TRUE(morvconst::RestoreDatabase());
        }
        dbObj().CloseDB();
        EXPECT_EQ(temporaryFilesIn(dir.path()) + temporaryFilesIn(backupFolder()), QStringList());
        EXPECT_EQ(existing(users), users);
        for (const QString& user : users)
            EXPECT_EQ(bytes(user), QByteArray("the user's"));
    }
}

// The restore replaces the file only while no other program writes it.
TEST_F(ProgramDatabase, RestoreWaitsForAnotherProgramAndNamesALockThatOutlastsTheWait)
{
    openProgramDatabase();
    addPayer(QStringLiteral("In use"));
    dbObj().CloseDB();
    const QString copy = dir.filePath(QStringLiteral("copy.bkp"));
    ASSERT_TRUE(QFile::copy(database(), copy));
    execOnFile(copy, { QStringLiteral("UPDATE COMPANY SET Name = 'From the copy'") });
    ASSERT_TRUE(morvconst::OpenProgramDatabase());

    vexa::test::OtherProgram other(database());
    other.lock();
    other.holdPastTheWait();
    prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), copy);
    prompts.expectMsgBox(QStringLiteral("The backup copy could not be restored:\r\nAnother program holds the "
                                        "database ")
            + database()
            + QStringLiteral(
                " locked: nothing can be saved in it while it does. Close that program, then try "
                "again.\r\nThe database has not been changed and is open again."),
        vexa::prompts::vbOK, QStringLiteral("Restore Vexa Database"));
    EXPECT_FALSE(morvconst::RestoreDatabase());
    EXPECT_GE(other.waits, 1);
    EXPECT_FALSE(window.endedWith.has_value());
    EXPECT_FALSE(sharedState().BackupDone);
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files), QStringList());
    other.release();
    EXPECT_TRUE(dbObj().isOpen());
    EXPECT_EQ(column(QStringLiteral("SELECT Name FROM COMPANY")), QStringList { QStringLiteral("In use") });

    // Let go once the restore waits: the copy takes the database's place.
    other.lock();
    other.releaseWhenWaitedFor();
    prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), copy);
    prompts.expectMsgBox(QStringLiteral("database has been restored"), vexa::prompts::vbOK);
    ASSERT_TRUE(morvconst::RestoreDatabase());
    EXPECT_EQ(bytes(database()), bytes(copy));
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files).size(), 1); // the replaced database, kept
}

namespace {

// The access bits of a file (where a link leads, of the file it leads to).
mode_t accessOf(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : mode_t(07777);
}

} // namespace

// A backup, the copy kept before a restore and the restored database take the database's access,
// whatever the process would give a new file.
TEST_F(ProgramDatabase, BackupAndRestoreKeepTheDatabasesAccess)
{
    const vexa::test::CreationMask mask(022);
    for (const mode_t access : { mode_t(0600), mode_t(0644), mode_t(0640) }) {
        SCOPED_TRACE(access);
        QDir(backupFolder()).removeRecursively();
        QFile::remove(database());
        openProgramDatabase();
        addPayer(QStringLiteral("Kept"));
        dbObj().CloseDB();
        ASSERT_EQ(::chmod(QFile::encodeName(database()).constData(), access), 0);
        ASSERT_TRUE(morvconst::OpenProgramDatabase());

        sharedState().reset();
        prompts.expectMsgBox(QStringLiteral("has been saved as"), vexa::prompts::vbOK);
        ASSERT_TRUE(morvconst::BackupDatabase());
        const QString backup = morvconst::BackupFileName();
        EXPECT_EQ(accessOf(backup), access);

        sharedState().reset();
        ASSERT_TRUE(morvconst::OpenProgramDatabase());
        prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), backup);
        prompts.expectMsgBox(QStringLiteral("database has been restored"), vexa::prompts::vbOK);
        ASSERT_TRUE(morvconst::RestoreDatabase());
        EXPECT_EQ(accessOf(backupFolder() + QStringLiteral("/Vexa-Bkp_2014-02-26--0915-2.bkp")), access);
        EXPECT_EQ(accessOf(database()), access);
        EXPECT_EQ(accessOf(backup), access); // the copy restored from is left as it was
    }
}

namespace {

// A folder on another file system than `near`'s, for the test's life; none when the machine has
// no second one a test may write (/dev/shm is a memory file system on most).
class FolderOnAnotherDisk {
public:
    explicit FolderOnAnotherDisk(const QString& near)
        : m_dir(QStringLiteral("/dev/shm/vexa-test-XXXXXX"))
    {
        struct stat a { };
        struct stat b { };
        ok = m_dir.isValid() && ::stat(QFile::encodeName(near).constData(), &a) == 0
            && ::stat(QFile::encodeName(m_dir.path()).constData(), &b) == 0 && a.st_dev != b.st_dev;
    }
    QString path() const { return m_dir.path(); }
    bool ok = false;

private:
    QTemporaryDir m_dir;
};

// The folders a link in the program folder leads into: beside the program folder, and on another
// disk where the machine has one (told as skipped where it has none).
class LinkFolders {
public:
    explicit LinkFolders(const QDir& program)
        : m_otherDisk(program.path())
    {
        const QString sameDisk = program.filePath(QStringLiteral("elsewhere"));
        EXPECT_TRUE(QDir().mkpath(sameDisk));
        cases.emplace_back("same disk", sameDisk);
        if (m_otherDisk.ok)
            cases.emplace_back("another disk", m_otherDisk.path());
        else
            std::cout << "[  SKIPPED ] another disk: this machine has no second file system in /dev/shm\n";
    }
    std::vector<std::pair<const char*, QString>> cases; // what, folder

private:
    FolderOnAnotherDisk m_otherDisk;
};

} // namespace

// A database reached through a link (beside the program folder, or on another disk) is backed up
// from the file the link leads to and restored into it: the link stays a link, the user's file
// keeps its access, and no second database is left in the program folder. The program's own
// leftovers beside that file are cleared by their strict names; the user's files there stay.
TEST_F(ProgramDatabase, RestoreThroughALinkWritesTheFileItLeadsTo)
{
    const LinkFolders folders(QDir(dir.path()));
    for (const auto& [what, folder] : folders.cases) {
        SCOPED_TRACE(what);
        QDir(backupFolder()).removeRecursively();
        QFile::remove(database());
        const QString target = QDir(folder).filePath(QStringLiteral("taxes.db"));
        QFile::remove(target);
        ASSERT_TRUE(QFile::rename(shippedCopy(dir.path()), target));
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(target, database()));
        const QString leftover = QDir(folder).filePath(QStringLiteral(".taxes.db.vexa-0a1b2c3d4e5f.part"));
        // Near the program's names, or of the name the link has rather than the file's.
        const QStringList users { QDir(folder).filePath(QStringLiteral("taxes.db.backup")),
            QDir(folder).filePath(QStringLiteral(".taxes.db.vexa-0a1b2c3d4e5.part")),
            QDir(folder).filePath(QStringLiteral(".w2013.mdb.vexa-0a1b2c3d4e5f.part")) };
        writeFiles(users, "the user's");
        writeFiles({ leftover });

        sharedState().reset();
        ASSERT_TRUE(morvconst::OpenProgramDatabase());
        EXPECT_FALSE(QFileInfo::exists(leftover));
        addPayer(QStringLiteral("Before"));
        prompts.expectMsgBox(QStringLiteral("has been saved as"), vexa::prompts::vbOK);
        ASSERT_TRUE(morvconst::BackupDatabase());
        const QString backup = morvconst::BackupFileName();
        EXPECT_EQ(bytes(backup), bytes(target));
        EXPECT_EQ(accessOf(backup), 0600);

        sharedState().reset();
        ASSERT_TRUE(morvconst::OpenProgramDatabase());
        ASSERT_FALSE(
            dbObj().Execute(QStringLiteral("UPDATE COMPANY SET Name = 'After'"), QStringLiteral("test")));
        prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), backup);
        prompts.expectMsgBox(QStringLiteral("database has been restored"), vexa::prompts::vbOK);
        ASSERT_TRUE(morvconst::RestoreDatabase());

        EXPECT_TRUE(QFileInfo(database()).isSymLink());
        EXPECT_EQ(QFileInfo(database()).symLinkTarget(), target);
        EXPECT_EQ(bytes(target), bytes(backup));
        EXPECT_EQ(accessOf(target), 0600);
        EXPECT_EQ(temporaryFilesIn(folder),
            (QStringList { QStringLiteral(".taxes.db.vexa-0a1b2c3d4e5.part"),
                QStringLiteral(".w2013.mdb.vexa-0a1b2c3d4e5f.part") })); // the user's
        EXPECT_EQ(temporaryFilesIn(dir.path()) + temporaryFilesIn(backupFolder()), QStringList());
        EXPECT_EQ(existing(users), users);
        for (const QString& user : users)
            EXPECT_EQ(bytes(user), QByteArray("the user's"));
        ASSERT_TRUE(morvconst::OpenProgramDatabase());
        EXPECT_EQ(
            column(QStringLiteral("SELECT Name FROM COMPANY")), QStringList { QStringLiteral("Before") });
        dbObj().CloseDB();
        for (const QString& user : users)
            QFile::remove(user);
    }
}

// Where the file a link leads to cannot be replaced, the restore says so and changes nothing: the
// link, the file and its data stay, and the database is open again.
TEST_F(ProgramDatabase, RestoreThroughALinkThatCannotBeWrittenChangesNothing)
{
    const QString folder = dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(QStringLiteral("taxes.db"));
    ASSERT_TRUE(QFile::rename(shippedCopy(dir.path()), target));
    ASSERT_TRUE(QFile::link(target, database()));
    ASSERT_TRUE(morvconst::OpenProgramDatabase());
    addPayer(QStringLiteral("Kept"));
    dbObj().CloseDB();
    const QString copy = dir.filePath(QStringLiteral("copy.bkp"));
    ASSERT_TRUE(QFile::copy(target, copy));
    execOnFile(copy, { QStringLiteral("UPDATE COMPANY SET Name = 'From the copy'") });
    const QByteArray before = bytes(target);

    ASSERT_TRUE(morvconst::OpenProgramDatabase());
    {
        Unwritable lock(folder);
        if (!lock.held) {
            dbObj().CloseDB();
            GTEST_SKIP() << "this user can write any folder, and the file system keeps no immutable mark";
        }
        prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), copy);
        prompts.expectMsgBox(QStringLiteral("The backup copy could not be restored:\r\n") + target,
            vexa::prompts::vbOK, QStringLiteral("Restore Vexa Database"));
        EXPECT_FALSE(morvconst::RestoreDatabase());
        EXPECT_TRUE(dbObj().isOpen());
        EXPECT_EQ(column(QStringLiteral("SELECT Name FROM COMPANY")), QStringList { QStringLiteral("Kept") });
        dbObj().CloseDB();
    }
    EXPECT_TRUE(QFileInfo(database()).isSymLink());
    EXPECT_EQ(bytes(target), before);
    EXPECT_FALSE(window.endedWith.has_value());
    EXPECT_FALSE(sharedState().BackupDone);
    EXPECT_EQ(temporaryFilesIn(folder) + temporaryFilesIn(dir.path()), QStringList());
}

// ---- Compact -------------------------------------------------------------------------------------

namespace {

// The program's temporary files in a folder with their access bits, the engine's journal beside
// one included.
std::map<QString, mode_t> temporaryFilesWithAccess(const QString& folder)
{
    std::map<QString, mode_t> found;
    for (const QString& name : QDir(folder).entryList(
             { QStringLiteral(".*.vexa-*.part*") }, QDir::Files | QDir::Hidden | QDir::System))
        found[name] = accessOf(QDir(folder).filePath(name));
    return found;
}

// Rows enough that a compaction takes a while, and free pages for it to drop.
void addBulk(const QString& path, int rows)
{
    execOnFile(path,
        { QStringLiteral("CREATE TABLE Bulk (x TEXT)"),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO Bulk SELECT hex(randomblob(500)) FROM n")
                .arg(rows),
            QStringLiteral("CREATE TABLE Dropped (x TEXT)"),
            QStringLiteral("INSERT INTO Dropped SELECT x FROM Bulk"), QStringLiteral("DROP TABLE Dropped") });
}

// How many compactions or restores a test beside a writer tries before it gives up on the outcome it
// waits for (one done beside the writer): each is refused only while the writer holds the file past
// the program's lock wait, which a busy machine may make it do a few times in a row.
constexpr int kTries = 20;

// Another program in a process of its own that commits a numbered row into the table Writer of the
// file `path` every few milliseconds, until stopped, and reports each number once it is committed. A
// row it could not commit (the file replaced under it, or held past its wait) it drops, and opens the
// file again as a careful program does.
class Writer {
public:
    explicit Writer(const QString& path)
    {
        int stop[2];
        int done[2];
        if (::pipe(stop) != 0 || ::pipe(done) != 0) {
            ADD_FAILURE() << "no pipes for the writer";
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(stop[1]);
            ::close(done[0]);
            ::fcntl(stop[0], F_SETFL, O_NONBLOCK);
            sqlite3* db = nullptr;
            char c = 0;
            for (int n = 1; ::read(stop[0], &c, 1) < 0; ++n) {
                if (!db) {
                    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
                    sqlite3_busy_timeout(db, 200);
                }
                const QByteArray insert = "INSERT INTO Writer VALUES (" + QByteArray::number(n) + ")";
                if (sqlite3_exec(db, insert.constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
                    if (::write(done[1], &n, sizeof n) != sizeof n)
                        ::_exit(2);
                } else {
                    sqlite3_close(db);
                    db = nullptr;
                }
                ::usleep(2000);
            }
            sqlite3_close(db);
            ::_exit(0);
        }
        ::close(stop[0]);
        ::close(done[1]);
        m_stop = stop[1];
        m_done = done[0];
        if (m_pid < 0)
            ADD_FAILURE() << "the writer could not be started";
    }
    ~Writer()
    {
        if (m_pid > 0)
            stop();
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Waits until the writer has reported a few more committed rows than so far; false when it
    // reports none within a minute (it stopped: the wait guards against a test that hangs, not the
    // machine's pace).
    bool waitForMoreRows(int more = 5)
    {
        const qsizetype wanted = committed.size() + more;
        while (committed.size() < wanted) {
            pollfd ready { m_done, POLLIN, 0 };
            if (::poll(&ready, 1, 60000) <= 0 || !readOne())
                return false;
        }
        return true;
    }
    // Stops the writer and hands back every number it committed.
    QList<int> stop()
    {
        ::close(m_stop);
        while (readOne()) { }
        ::close(m_done);
        int status = 0;
        EXPECT_EQ(::waitpid(m_pid, &status, 0), m_pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        m_pid = -1;
        return committed;
    }

    QList<int> committed;

private:
    bool readOne()
    {
        int n = 0;
        if (::read(m_done, &n, sizeof n) != sizeof n)
            return false;
        committed << n;
        return true;
    }

    pid_t m_pid = -1;
    int m_stop = -1;
    int m_done = -1;
};

// The rows of `committed` that none of the database files `files` holds in its table Writer.
QList<int> lostRows(const QList<int>& committed, const QStringList& files)
{
    QSet<int> stored;
    for (const QString& file : files) {
        auto db = vexa::db::Database::open(file, vexa::db::Database::Shared, true);
        for (auto rs = db->OpenRecordset(QStringLiteral("SELECT n FROM Writer")); !rs->Eof(); rs->MoveNext())
            stored << rs->value(0).toInt();
    }
    QList<int> lost;
    for (const int row : committed)
        if (!stored.contains(row))
            lost << row;
    return lost;
}

} // namespace

// Beside another program's lock or its change in progress the compaction refuses with the lock
// message before anything is closed: the file, its data and every window stay as they were.
TEST_F(ProgramDatabase, CompactBesideAnotherProgramsLockRefusesAndChangesNothing)
{
    openProgramDatabase();
    addPayer(QStringLiteral("In use"));
    for (const vexa::test::Lock lock : { vexa::test::Lock::Exclusive, vexa::test::Lock::Write }) {
        SCOPED_TRACE(vexa::test::lockName(lock));
        const QByteArray before = bytes(database());
        vexa::test::OtherProgram other(database());
        vexa::test::take(other, lock);
        other.holdPastTheWait();
        const std::optional<QString> why = morvconst::CompactDatabase(database());
        ASSERT_TRUE(why.has_value());
        EXPECT_EQ(*why, vexa::db::storageFaultText(SQLITE_BUSY, database()));
        EXPECT_GE(other.waits, 1);
        other.release();
        EXPECT_EQ(window.closeDatabaseCalls, 0) << "nothing was closed";
        EXPECT_TRUE(dbObj().isOpen());
        EXPECT_EQ(bytes(database()), before);
        EXPECT_EQ(temporaryFilesIn(dir.path()), QStringList());
    }
    EXPECT_EQ(column(QStringLiteral("SELECT Name FROM COMPANY")), QStringList { QStringLiteral("In use") });
}

// The program's file is there, but the system cannot look at it (its folder may no longer be searched,
// as a disk or a network share that failed refuses the look): the backup, the compaction and the
// start name a read that failed, never a database that does not exist, and leave everything as it was.
TEST_F(ProgramDatabase, BackupCompactAndTheStartOfAFileTheSystemCannotLookAtNameAFailedRead)
{
    openProgramDatabase();
    addPayer(QStringLiteral("Kept"));
    const QByteArray before = bytes(database());
    const QString failed = vexa::db::storageFaultText(SQLITE_IOERR_READ, database());
    ASSERT_EQ(failed,
        QStringLiteral("The database %1 could not be read: the disk or the network failed.")
            .arg(QDir::toNativeSeparators(database())));
    std::optional<QString> compacted;
    {
        const vexa::test::UnsearchableFolder unsearchable(dir.path());
        ASSERT_TRUE(unsearchable.held);
        prompts.expectMsgBox(QStringLiteral("The backup copy could not be made:\r\n") + failed
                + QStringLiteral("\r\nThe database has not been changed and is open again."),
            vexa::prompts::vbOK, QStringLiteral("Backup Data"));
        EXPECT_FALSE(morvconst::BackupDatabase());
        prompts.verify();
        compacted = morvconst::CompactDatabase(database());
        EXPECT_TRUE(dbObj().isOpen());
        dbObj().CloseDB();
        EXPECT_FALSE(morvconst::OpenProgramDatabase());
    }
    EXPECT_EQ(compacted, failed);
    EXPECT_EQ(morvconst::ProgramDatabaseOpenFailure(), failed);
    EXPECT_FALSE(window.endedWith.has_value());
    EXPECT_EQ(bytes(database()), before);
    EXPECT_EQ(temporaryFilesIn(dir.path()), QStringList());
    ASSERT_TRUE(morvconst::OpenProgramDatabase());
    EXPECT_EQ(column(QStringLiteral("SELECT Name FROM COMPANY")), QStringList { QStringLiteral("Kept") });
}

// The system stops answering the looks at the program's file from the moment every window has closed
// for a Backup, a Restore or a Compact, and goes on refusing them: the command stops at the failed read
// and says so, and its words say the database could not be opened again, and why, never that it is
// open again. No database is open then, which the closed state shows (only what needs none is on offer),
// and nothing of the file has changed: once the system answers again it opens with its data.
TEST_F(ProgramDatabase, ACommandWhoseDatabaseCannotBeOpenedAgainSaysSo)
{
    openProgramDatabase();
    addPayer(QStringLiteral("Kept"));
    QDir().mkpath(backupFolder());
    const QString copy = backupFolder() + QStringLiteral("/copy.bkp");
    ASSERT_TRUE(QFile::copy(database(), copy));
    dbObj().CloseDB();
    const QByteArray before = bytes(database());
    const QString failed = vexa::db::storageFaultText(SQLITE_IOERR_READ, database());
    const QString notOpen = QStringLiteral("The database has not been changed, but it could not be opened "
                                           "again:\r\n")
        + failed
        + QStringLiteral(
            "\r\nNo database is open now: once that is mended, open it with File, Open Database.");
    std::optional<vexa::test::UnsearchableFolder> unsearchable;
    window.onCloseDatabase = [&] {
        dbObj().CloseDB();
        modStartup::SetDatabaseOpenState(-2);
        unsearchable.emplace(dir.path());
    };
    const auto healed = qScopeGuard([&] {
        window.onCloseDatabase = {};
        unsearchable.reset();
    });
    struct Command {
        const char* name;
        std::function<void()> run;
    };
    const Command commands[] = {
        { "backup",
            [&] {
                prompts.expectMsgBox(
                    QStringLiteral("The backup copy could not be made:\r\nThe folder %1 could "
                                   "not be created.\r\n")
                            .arg(backupFolder())
                        + notOpen,
                    vexa::prompts::vbOK, QStringLiteral("Backup Data"));
                EXPECT_FALSE(morvconst::BackupDatabase());
            } },
        { "restore",
            [&] {
                prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), copy);
                prompts.expectMsgBox(QStringLiteral("The backup copy could not be restored:\r\n") + failed
                        + QStringLiteral("\r\n") + notOpen,
                    vexa::prompts::vbOK, QStringLiteral("Restore Vexa Database"));
                EXPECT_FALSE(morvconst::RestoreDatabase());
            } },
        { "compact",
            [&] {
                EXPECT_EQ(morvconst::CompactDatabase(database()), failed);
                EXPECT_EQ(morvconst::ReopenDatabase(database()), notOpen);
            } },
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        ASSERT_TRUE(morvconst::OpenProgramDatabase());
        command.run();
        prompts.verify();
        ASSERT_TRUE(unsearchable && unsearchable->held);
        EXPECT_FALSE(dbObj().isOpen());
        EXPECT_EQ(sharedState().DatabaseOpenState, -2);
        EXPECT_TRUE(window.menuEnabled(QStringLiteral("mnuOpen")));
        EXPECT_FALSE(window.endedWith.has_value());
        unsearchable.reset();
        EXPECT_EQ(bytes(database()), before);
        EXPECT_EQ(temporaryFilesIn(dir.path()), QStringList());
        EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files), QStringList { QStringLiteral("copy.bkp") });
    }
    ASSERT_TRUE(morvconst::OpenProgramDatabase());
    EXPECT_EQ(column(QStringLiteral("SELECT Name FROM COMPANY")), QStringList { QStringLiteral("Kept") });
}

// The engine's own open of the program's file, its own look at it by name or at the size of the file
// it holds open, fails as a disk or a network that failed fails it, once or from then on, at each such
// call a Backup, a Restore or a Compact makes: the command is done whole, or it stops, names a read
// that failed (never a write: a Backup only reads the file) and leaves the file as it was; never a
// file that does not exist or one that is read-only, and one way on alone. The
// database is open again, writable as it was, or said not to be. Beside them a file really missing and
// one really read-only are told so.
TEST_F(ProgramDatabase, BackupRestoreAndCompactNameAFailedOpenOrLookOfTheirOwnAsAFailedRead)
{
    using vexa::test::FailingDisk;
    openProgramDatabase();
    addPayer(QStringLiteral("From the copy"));
    QDir().mkpath(backupFolder());
    const QString copy = backupFolder() + QStringLiteral("/copy.bkp");
    ASSERT_TRUE(QFile::copy(database(), copy));
    ASSERT_FALSE(
        dbObj().Execute(QStringLiteral("UPDATE COMPANY SET Name = 'In use'"), QStringLiteral("test")));
    dbObj().CloseDB();
    const QByteArray before = bytes(database());
    const QByteArray fromTheCopy = bytes(copy);
    const QString failed = vexa::db::storageFaultText(SQLITE_IOERR_READ, database());
    const auto backupFiles = [&] {
        QStringList files = QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden);
        files.removeOne(QStringLiteral("copy.bkp"));
        return files;
    };
    // The program's file as it was, open, and nothing else in Backup/.
    const auto fresh = [&] {
        if (dbObj().isOpen())
            dbObj().CloseDB();
        for (const QString& name : backupFiles())
            QFile::remove(backupFolder() + u'/' + name);
        QFile file(database());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(before), before.size());
        file.close();
        sharedState().BackupDone = false;
        window.endedWith.reset();
        ASSERT_TRUE(morvconst::OpenProgramDatabase());
    };

    struct Outcome {
        bool done = false;
        QString words;
    };
    struct Command {
        const char* name;
        std::function<Outcome()> run;
        // What the file and Backup/ hold when the command was done.
        std::function<void()> doneWhole;
    };
    const Command commands[] = {
        { "backup",
            [&] {
                prompts.expectMsgBox(QStringLiteral("database"), vexa::prompts::vbOK); // whatever it says
                const bool done = morvconst::BackupDatabase();
                return Outcome { done, prompts.records().back().text };
            },
            [&] {
                EXPECT_EQ(window.endedWith, 0);
                EXPECT_EQ(bytes(database()), before);
                EXPECT_EQ(backupFiles(), QStringList { QStringLiteral("Vexa-Bkp_2014-02-26--0915.bkp") });
                EXPECT_EQ(bytes(morvconst::BackupFileName()), before);
            } },
        { "restore",
            [&] {
                prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), copy);
                prompts.expectMsgBox(QStringLiteral("database"), vexa::prompts::vbOK); // whatever it says
                const bool done = morvconst::RestoreDatabase();
                return Outcome { done, prompts.records().back().text };
            },
            [&] {
                EXPECT_EQ(window.endedWith, 0);
                EXPECT_EQ(bytes(database()), fromTheCopy);
                EXPECT_EQ(bytes(morvconst::BackupFileName()), before) << "the database it replaced is kept";
            } },
        { "compact",
            [&] {
                const std::optional<QString> why = morvconst::CompactDatabase(database());
                if (!why)
                    return Outcome { true, {} };
                const std::optional<QString> notOpen = morvconst::ReopenDatabase(database());
                return Outcome { false, *why + (notOpen ? QStringLiteral("\r\n") + *notOpen : QString()) };
            },
            [&] {
                EXPECT_TRUE(morvconst::OpenProgramDatabase());
                EXPECT_EQ(column(QStringLiteral("SELECT Name FROM COMPANY")),
                    QStringList { QStringLiteral("In use") });
                EXPECT_EQ(backupFiles(), QStringList());
            } },
    };
    // The ways on a message may offer: it offers one at most.
    const QStringList waysOn = { QStringLiteral("try again"), QStringLiteral("start Vexa again"),
        QStringLiteral("start the program again"), QStringLiteral("File, Open Database") };
    const auto checkOutcome = [&](const Command& command, const Outcome& outcome) {
        for (const char* wrong : { "Could not find file", "does not exist", "read-only", "cannot be read.",
                 "could not be written" })
            EXPECT_FALSE(outcome.words.contains(QString::fromUtf8(wrong))) << outcome.words.toStdString();
        int offered = 0;
        for (const QString& way : waysOn)
            offered += outcome.words.contains(way) ? 1 : 0;
        EXPECT_LE(offered, 1) << outcome.words.toStdString();
        EXPECT_EQ(temporaryFilesIn(dir.path()) + temporaryFilesIn(backupFolder()), QStringList());
        if (outcome.done) {
            command.doneWhole();
            return;
        }
        EXPECT_TRUE(outcome.words.contains(failed)) << outcome.words.toStdString();
        EXPECT_FALSE(window.endedWith.has_value());
        EXPECT_FALSE(sharedState().BackupDone);
        if (dbObj().isOpen()) {
            EXPECT_FALSE(dbObj().GetDBHandle()->isReadOnly());
            EXPECT_FALSE(outcome.words.contains(QStringLiteral("No database is open")))
                << outcome.words.toStdString();
            EXPECT_EQ(sharedState().DatabaseOpenState, -1);
        } else {
            EXPECT_TRUE(outcome.words.contains(QStringLiteral("could not be opened again")))
                << outcome.words.toStdString();
            EXPECT_TRUE(outcome.words.endsWith(QStringLiteral("No database is open now: once that is mended, "
                                                              "open it with File, Open Database.")))
                << outcome.words.toStdString();
            EXPECT_EQ(sharedState().DatabaseOpenState, -2);
        }
        EXPECT_EQ(bytes(database()), before);
        EXPECT_EQ(backupFiles(), QStringList());
    };

    enum class Call { Open, Look, SizeLook };
    const char* const callNames[] = { "open ", "look ", "size look " };
    int stopped = 0;
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        // The opens and looks the command makes on a sound disk.
        fresh();
        int calls[3] = {};
        {
            FailingDisk disk(database());
            ASSERT_TRUE(disk.registered);
            const Outcome outcome = command.run();
            prompts.verify();
            EXPECT_TRUE(outcome.done) << outcome.words.toStdString();
            calls[int(Call::Open)] = disk.engineOpens();
            calls[int(Call::Look)] = disk.engineLooks();
            calls[int(Call::SizeLook)] = disk.engineSizeLooks();
        }
        for (const int made : calls)
            EXPECT_GT(made, 0);
        for (const Call call : { Call::Open, Call::Look, Call::SizeLook }) {
            for (int at = 0; at < calls[int(call)]; ++at) {
                for (const FailingDisk::Times times :
                    { FailingDisk::Times::Once, FailingDisk::Times::FromThenOn }) {
                    SCOPED_TRACE(testing::Message()
                        << callNames[int(call)] << at + 1 << " of " << calls[int(call)]
                        << (times == FailingDisk::Times::Once ? ", once" : ", from then on"));
                    fresh();
                    Outcome outcome;
                    {
                        FailingDisk disk(database());
                        if (call == Call::Open)
                            disk.failOpen(at, times);
                        else if (call == Call::Look)
                            disk.failEngineLook(at, times);
                        else
                            disk.failSizeLook(at, times);
                        outcome = command.run();
                        prompts.verify();
                        EXPECT_GT(disk.failedEngineCalls(), 0);
                    }
                    stopped += outcome.done ? 0 : 1;
                    checkOutcome(command, outcome);
                }
            }
        }
    }
    EXPECT_GT(stopped, 0) << "no failed open or look stopped a command";

    // A file really missing (deleted under the open connection) is told as missing.
    fresh();
    {
        FailingDisk disk(database());
        ASSERT_TRUE(disk.deleteFile());
        const QString missing
            = QStringLiteral("The database %1 does not exist.").arg(QDir::toNativeSeparators(database()));
        prompts.expectMsgBox(QStringLiteral("There is no open database to back up."), vexa::prompts::vbOK,
            QStringLiteral("Backup Data"));
        EXPECT_FALSE(morvconst::BackupDatabase());
        prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), copy);
        prompts.expectMsgBox(QStringLiteral("The backup copy could not be restored:\r\n") + missing
                + QStringLiteral("\r\nThe database has not been changed and is open again."),
            vexa::prompts::vbOK, QStringLiteral("Restore Vexa Database"));
        EXPECT_FALSE(morvconst::RestoreDatabase());
        EXPECT_EQ(morvconst::CompactDatabase(database()), missing);
        prompts.verify();
        EXPECT_TRUE(dbObj().isOpen());
        dbObj().CloseDB();
    }
    EXPECT_EQ(bytes(database()), before);

    // A file really read-only is told as read-only, by Restore and Compact alike; Backup copies it.
    fresh();
    dbObj().CloseDB();
    {
        Unwritable lock(database());
        if (!lock.held)
            GTEST_SKIP() << "this user can write any file, and the file system keeps no immutable mark";
        prompts.expectMsgBox(QStringLiteral("database cannot be written"), vexa::prompts::vbOK);
        ASSERT_TRUE(morvconst::OpenProgramDatabase());
        const QString readOnly
            = QStringLiteral("The database %1 is read-only (the file, or the folder it is "
                             "reached through, cannot be written), so it is left as it is. "
                             "Make the file and its folder writable, then try again.")
                  .arg(database());
        prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), copy);
        prompts.expectMsgBox(QStringLiteral("The backup copy could not be restored:\r\n") + readOnly
                + QStringLiteral("\r\nThe database has not been changed and is open again."),
            vexa::prompts::vbOK, QStringLiteral("Restore Vexa Database"));
        EXPECT_FALSE(morvconst::RestoreDatabase());
        EXPECT_EQ(morvconst::CompactDatabase(database()), readOnly);
        prompts.verify();
        EXPECT_TRUE(dbObj().isOpen());
        dbObj().CloseDB();
    }
    EXPECT_EQ(bytes(database()), before);
}

namespace {

// A file another user owns for the guard's life, its owner given back after; `held` is false where
// this user may not give his files away.
class OwnedByAnother {
public:
    explicit OwnedByAnother(const QString& path)
        : m_path(QFile::encodeName(path))
    {
        struct stat st { };
        if (::stat(m_path.constData(), &st) != 0)
            return;
        m_owner = st.st_uid;
        m_group = st.st_gid;
        // Nobody's, unless this user is nobody.
        const uid_t another = ::getuid() == 65534 ? 65533 : 65534;
        held = ::chown(m_path.constData(), another, another) == 0;
    }
    ~OwnedByAnother()
    {
        if (held)
            (void)::chown(m_path.constData(), m_owner, m_group);
    }
    OwnedByAnother(const OwnedByAnother&) = delete;
    OwnedByAnother& operator=(const OwnedByAnother&) = delete;

    bool held = false;

private:
    QByteArray m_path;
    uid_t m_owner = 0;
    gid_t m_group = 0;
};

} // namespace

// The database there, open, but its file one the user may no longer read (a mode that lets no one
// read it, one that lets him write alone, another user's private file), or the backup copy he chooses
// such a one: Backup, Restore and Compact say the file cannot be read for its access, never that it
// is missing, and leave every file as it was and the database open.
TEST_F(ProgramDatabase, BackupRestoreAndCompactOfAFileTheUserMayNotReadSayPermissionDenied)
{
    openProgramDatabase();
    addPayer(QStringLiteral("Kept"));
    const QString copy = dir.filePath(QStringLiteral("copy.bkp"));
    ASSERT_TRUE(QFile::copy(database(), copy));
    const QByteArray before = bytes(database());
    const QString denied = QStringLiteral("The database %1 cannot be read: permission denied (the file's "
                                          "access keeps you out). Make the file readable and writable for "
                                          "you, then try again.")
                               .arg(database());
    const QString stillOpen = QStringLiteral("\r\nThe database has not been changed and is open again.");
    const auto unchanged = [&] {
        EXPECT_EQ(window.closeDatabaseCalls, 0) << "refused before anything closed";
        EXPECT_TRUE(dbObj().isOpen());
        EXPECT_EQ(sharedState().DatabaseOpenState, -1);
        EXPECT_FALSE(window.endedWith.has_value());
        EXPECT_FALSE(sharedState().BackupDone);
        EXPECT_EQ(bytes(database()), before);
        EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_EQ(temporaryFilesIn(dir.path()), QStringList());
    };

    const struct {
        const char* what;
        mode_t mode;
        bool anothers;
    } cases[] = {
        { "mode 0000", 0, false },
        { "mode 0200", 0200, false },
        { "another user's 0600", 0600, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<OwnedByAnother> owner;
        if (c.anothers) {
            owner.emplace(database());
            if (!owner->held) {
                std::cout << "skipped: this user may not give a file away\n";
                continue;
            }
        }
        {
            const vexa::test::KeptMode mode(QFile::encodeName(database()), [&](mode_t) { return c.mode; });
            const vexa::test::RightsOfAPlainUser plain(true);
            ASSERT_TRUE(plain.held);
            prompts.expectMsgBox(
                QStringLiteral("The backup copy could not be made:\r\n") + denied + stillOpen,
                vexa::prompts::vbOK, QStringLiteral("Backup Data"));
            EXPECT_FALSE(morvconst::BackupDatabase());
            prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), copy);
            prompts.expectMsgBox(
                QStringLiteral("The backup copy could not be restored:\r\n") + denied + stillOpen,
                vexa::prompts::vbOK, QStringLiteral("Restore Vexa Database"));
            EXPECT_FALSE(morvconst::RestoreDatabase());
            EXPECT_EQ(morvconst::CompactDatabase(database()), denied);
            prompts.verify();
            // Still the program's own connection: it was opened before the file's access changed.
            EXPECT_EQ(
                column(QStringLiteral("SELECT Name FROM COMPANY")), QStringList { QStringLiteral("Kept") });
        }
        unchanged();
    }

    // The backup copy chosen is what the user may not read: it is named so, not as a damaged copy.
    {
        const vexa::test::KeptMode mode(QFile::encodeName(copy), [](mode_t) { return mode_t(0); });
        const vexa::test::RightsOfAPlainUser plain(true);
        ASSERT_TRUE(plain.held);
        prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), copy);
        prompts.expectMsgBox(
            QStringLiteral("The file you chose cannot be read: permission denied (the file's "
                           "access keeps you out):\r\n")
                + copy
                + QStringLiteral("\r\nNothing was restored. Make the file readable for you, then try again."),
            vexa::prompts::vbOK, QStringLiteral("Restore Vexa Database"));
        EXPECT_FALSE(morvconst::RestoreDatabase());
        prompts.verify();
    }
    unchanged();
    EXPECT_EQ(bytes(copy), before);
}

// Another program commits rows while the compaction runs, on a connection it keeps open and opens
// again when the file it held is replaced: every row it was told was committed is in the compacted
// file, and each compaction is done or refused with the lock message. Each compaction starts once the
// writer has committed rows, and the last one is followed by more, so each runs beside the writer
// however slowly the machine lets either go.
TEST_F(ProgramDatabase, CompactBesideAWriterLosesNoCommittedRow)
{
    openProgramDatabase();
    dbObj().CloseDB();
    addBulk(database(), 4000);
    execOnFile(database(), { QStringLiteral("CREATE TABLE Writer (n INTEGER)") });

    Writer writer(database());
    int done = 0;
    int tries = 0;
    // Three compactions at least, and on until one was done.
    for (; tries < kTries && (tries < 3 || done == 0); ++tries) {
        ASSERT_TRUE(writer.waitForMoreRows())
            << "the writer committed nothing before compaction " << tries + 1;
        const std::optional<QString> why = morvconst::CompactDatabase(database());
        if (why) {
            EXPECT_EQ(*why, vexa::db::storageFaultText(SQLITE_BUSY, database()));
        } else {
            ++done;
        }
    }
    ASSERT_TRUE(writer.waitForMoreRows()) << "the writer committed nothing after the last compaction";
    const QList<int> committed = writer.stop();
    EXPECT_GT(done, 0) << "no compaction was done beside the writer within the limit of kTries = " << kTries
                       << " tries";
    EXPECT_EQ(lostRows(committed, { database() }), QList<int>()) << committed.size() << " committed";
    EXPECT_EQ(vexa::db::Database::open(database(), vexa::db::Database::Shared, true)->IntegrityCheck(),
        QStringList());
    EXPECT_EQ(temporaryFilesIn(dir.path()), QStringList());
}

namespace {

struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};
// The file at `path` (where a link leads, the file it leads to).
FileId fileAt(const QString& path)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return { st.st_dev, st.st_ino };
}

} // namespace

// A database reached through a link in a folder the user may not write is held read-only: its
// connection takes no lock, so a copy made of it would lose what another program commits meanwhile.
// Compact and Restore refuse it, saying why, before anything is closed; the file is the one it was,
// with every row the other program committed.
TEST_F(ProgramDatabase, CompactAndRestoreRefuseADatabaseHeldReadOnlyBesideAWriter)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString target = QDir(data.path()).filePath(QStringLiteral("taxes.db"));
    ASSERT_TRUE(QFile::rename(shippedCopy(dir.path()), target));
    addBulk(target, 500);
    execOnFile(target, { QStringLiteral("CREATE TABLE Writer (n INTEGER)") });
    const QString chosen = QDir(data.path()).filePath(QStringLiteral("chosen.bkp"));
    ASSERT_TRUE(QFile::copy(target, chosen));
    ASSERT_TRUE(QFile::link(target, database()));
    const FileId before = fileAt(target);

    const vexa::test::ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.held)
        GTEST_SKIP() << readOnly.why.toStdString();
    prompts.expectMsgBox(QStringLiteral("database cannot be written"), vexa::prompts::vbOK);
    ASSERT_TRUE(morvconst::OpenProgramDatabase());
    ASSERT_TRUE(dbObj().GetDBHandle()->isReadOnly());

    const QString why = QStringLiteral("The database %1 is read-only (the file, or the folder it is reached "
                                       "through, cannot be written), so it is left as it is. Make the file "
                                       "and its folder writable, then try again.")
                            .arg(database());
    // Opening the file may meet the writer's lock past the wait; that refusal is tried again.
    const QString locked = vexa::db::storageFaultText(SQLITE_BUSY, database());
    Writer writer(target);
    int tries = 0;
    for (std::optional<QString> said; tries < kTries && said != why; ++tries) {
        ASSERT_TRUE(writer.waitForMoreRows());
        said = morvconst::CompactDatabase(database());
        ASSERT_TRUE(said == why || said == locked) << (said ? said->toStdString() : "compacted");
    }
    EXPECT_LT(tries, kTries) << "Compact was not refused as read-only within the limit of kTries = " << kTries
                             << " tries";
    tries = 0;
    for (QString said; tries < kTries && !said.contains(why); ++tries) {
        ASSERT_TRUE(writer.waitForMoreRows());
        prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), chosen);
        prompts.expectMsgBox(QStringLiteral("The backup copy could not be restored:\r\n"),
            vexa::prompts::vbOK, QStringLiteral("Restore Vexa Database"));
        EXPECT_FALSE(morvconst::RestoreDatabase());
        said = prompts.records().last().text;
        ASSERT_TRUE(said.contains(why) || said.contains(locked)) << said.toStdString();
        EXPECT_TRUE(said.endsWith(QStringLiteral("\r\nThe database has not been changed and is open again.")))
            << said.toStdString();
    }
    EXPECT_LT(tries, kTries) << "Restore was not refused as read-only within the limit of kTries = " << kTries
                             << " tries";
    ASSERT_TRUE(writer.waitForMoreRows());
    const QList<int> committed = writer.stop();

    EXPECT_EQ(window.closeDatabaseCalls, 0) << "nothing was closed";
    EXPECT_TRUE(dbObj().isOpen());
    EXPECT_FALSE(window.endedWith.has_value());
    dbObj().CloseDB();
    EXPECT_TRUE(QFileInfo(database()).isSymLink());
    EXPECT_EQ(fileAt(target), before);
    EXPECT_EQ(lostRows(committed, { target }), QList<int>()) << committed.size() << " committed";
    EXPECT_EQ(temporaryFilesIn(data.path()) + temporaryFilesIn(dir.path()), QStringList());
    EXPECT_FALSE(QFileInfo::exists(backupFolder()));
}

// Two copies of the program, each in a program folder of its own whose database is a link to one
// shared file, compact it (or restore a copy over it) at the same moment beside another program's
// writer: the one that waits for the lock of the file the other then replaces takes the new file
// before it copies or keeps it. No row the writer committed is lost: each is in the file at the end
// or, for a restore, in a copy one of them kept in its Backup/ before it replaced the file.
TEST_F(ProgramDatabase, TwoProgramFoldersReplacingOneFileBesideAWriterLoseNoCommittedRow)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString target = QDir(data.path()).filePath(QStringLiteral("taxes.db"));
    ASSERT_TRUE(QFile::rename(shippedCopy(dir.path()), target));
    addBulk(target, 4000);
    execOnFile(target, { QStringLiteral("CREATE TABLE Writer (n INTEGER)") });
    const QString chosen = QDir(data.path()).filePath(QStringLiteral("chosen.bkp"));
    ASSERT_TRUE(QFile::copy(target, chosen));
    QStringList folders;
    for (const char* name : { "one", "two" }) {
        const QString folder = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::link(target, QDir(folder).filePath(QStringLiteral("w2013.mdb"))));
        folders << folder;
    }

    enum Outcome { Done = 0, Locked = 1, Other = 2 };
    // One copy of the program in a process of its own, started when `go` can be read.
    const auto start = [&](const QString& folder, bool restore, int go) {
        const pid_t child = ::fork();
        if (child != 0)
            return child;
        qputenv("VEXA_HOME", folder.toUtf8());
        // The copy that waits for the other's lock waits as the program does, for as long as the
        // other takes.
        vexa::db::Database::setLockWait(std::chrono::seconds(30));
        const QString database = QDir(folder).filePath(QStringLiteral("w2013.mdb"));
        const QString locked = vexa::db::storageFaultText(SQLITE_BUSY, database);
        dbObj().DatabaseName(database);
        vexa::prompts::ScriptedPrompts answers;
        const vexa::prompts::ScopedPrompts installed(answers);
        answers.expectShowOpen(QStringLiteral("Restore Vexa Database"), chosen);
        char c = 0;
        if (::read(go, &c, 1) != 1)
            ::_exit(Other);
        QString why;
        if (restore) {
            if (morvconst::RestoreDatabase())
                ::_exit(Done);
            why = answers.records().isEmpty() ? QString() : answers.records().last().text;
        } else {
            const std::optional<QString> failure = morvconst::CompactDatabase(database);
            if (!failure)
                ::_exit(Done);
            why = *failure;
        }
        if (why.contains(locked))
            ::_exit(Locked);
        std::cerr << why.toStdString() << '\n';
        ::_exit(Other);
    };

    for (const bool restore : { false, true }) {
        SCOPED_TRACE(restore ? "restore" : "compact");
        Writer writer(target);
        int bothDone = 0;
        int tries = 0;
        for (; tries < kTries && bothDone == 0; ++tries) {
            ASSERT_TRUE(writer.waitForMoreRows());
            int go[2];
            ASSERT_EQ(::pipe(go), 0);
            const pid_t first = start(folders[0], restore, go[0]);
            const pid_t second = start(folders[1], restore, go[0]);
            ASSERT_EQ(::write(go[1], "gg", 2), 2);
            ::close(go[0]);
            ::close(go[1]);
            int outcomes[2] = { Other, Other };
            for (const auto& [child, outcome] :
                { std::pair(first, &outcomes[0]), std::pair(second, &outcomes[1]) }) {
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                if (WIFEXITED(status))
                    *outcome = WEXITSTATUS(status);
            }
            for (const int outcome : outcomes)
                EXPECT_NE(outcome, Other) << "a copy was neither done nor refused by the lock";
            if (outcomes[0] == Done && outcomes[1] == Done)
                ++bothDone;
        }
        ASSERT_TRUE(writer.waitForMoreRows());
        const QList<int> committed = writer.stop();
        EXPECT_GT(bothDone, 0) << "the two copies were not both done within the limit of kTries = " << kTries
                               << " tries";
        QStringList files { target };
        for (const QString& folder : folders) {
            const QDir backup(QDir(folder).filePath(QStringLiteral("Backup")));
            for (const QString& name : backup.entryList(QDir::Files))
                files << backup.filePath(name);
        }
        EXPECT_EQ(files.size() > 1, restore);
        EXPECT_EQ(lostRows(committed, files), QList<int>()) << committed.size() << " committed";
        EXPECT_EQ(vexa::db::Database::open(target, vexa::db::Database::Shared, true)->IntegrityCheck(),
            QStringList());
        EXPECT_EQ(temporaryFilesIn(data.path()), QStringList());
        for (const QString& folder : folders)
            EXPECT_TRUE(QFileInfo(QDir(folder).filePath(QStringLiteral("w2013.mdb"))).isSymLink());
    }
}

// A database reached through a link is compacted where the link leads: the link stays a link, the
// copy is made beside the file it leads to, the file keeps its access and its data, and nothing is
// left in either folder.
TEST_F(ProgramDatabase, CompactThroughALinkWritesTheFileItLeadsTo)
{
    const vexa::test::CreationMask mask(022);
    const LinkFolders folders(QDir(dir.path()));
    for (const auto& [what, folder] : folders.cases) {
        SCOPED_TRACE(what);
        QFile::remove(database());
        const QString target = QDir(folder).filePath(QStringLiteral("taxes.db"));
        QFile::remove(target);
        ASSERT_TRUE(QFile::rename(shippedCopy(dir.path()), target));
        addBulk(target, 500);
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(target, database()));
        const qint64 before = QFileInfo(target).size();

        sharedState().reset();
        ASSERT_TRUE(morvconst::OpenProgramDatabase());
        addPayer(QStringLiteral("Kept"));
        EXPECT_EQ(morvconst::CompactDatabase(database()), std::nullopt);

        EXPECT_FALSE(dbObj().isOpen());
        EXPECT_TRUE(QFileInfo(database()).isSymLink());
        EXPECT_EQ(QFileInfo(database()).symLinkTarget(), target);
        EXPECT_LT(QFileInfo(target).size(), before);
        EXPECT_EQ(accessOf(target), 0600);
        EXPECT_EQ(temporaryFilesWithAccess(folder), (std::map<QString, mode_t>()));
        EXPECT_EQ(temporaryFilesWithAccess(dir.path()), (std::map<QString, mode_t>()));
        ASSERT_TRUE(morvconst::OpenProgramDatabase());
        EXPECT_EQ(column(QStringLiteral("SELECT Name FROM COMPANY")), QStringList { QStringLiteral("Kept") });
        EXPECT_EQ(vexa::db::Database::open(target, vexa::db::Database::Shared, true)->IntegrityCheck(),
            QStringList());
        dbObj().CloseDB();
    }
}

// The compacted file takes the database's access, whatever the process would give a new file.
TEST_F(ProgramDatabase, CompactKeepsTheDatabasesAccess)
{
    const vexa::test::CreationMask mask(022);
    for (const mode_t access : { mode_t(0600), mode_t(0640), mode_t(0604) }) {
        SCOPED_TRACE(access);
        QFile::remove(database());
        openProgramDatabase();
        dbObj().CloseDB();
        ASSERT_EQ(::chmod(QFile::encodeName(database()).constData(), access), 0);
        ASSERT_TRUE(morvconst::OpenProgramDatabase());
        EXPECT_EQ(morvconst::CompactDatabase(database()), std::nullopt);
        EXPECT_EQ(accessOf(database()), access);
        EXPECT_FALSE(QFileInfo(database()).isSymLink());
    }
}

// A compaction killed at any point of its copy (the copy made and empty, half written, written
// whole and about to take the database's name) leaves the database as it was and no file another
// user may read: the copy and the engine's journal beside it are the owner's alone, under the
// program's own names, and the next start removes them.
TEST_F(ProgramDatabase, AKilledCompactLeavesNoCopyReadableByOthers)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // a forked child that dies without unwinding
    const vexa::test::CreationMask mask(022);
    openProgramDatabase();
    addPayer(QStringLiteral("Kept"));
    dbObj().CloseDB();
    addBulk(database(), 20000);
    ASSERT_EQ(::chmod(QFile::encodeName(database()).constData(), 0600), 0);
    const QByteArray before = bytes(database());

    // The parent kills the compaction once its copy is there, or holds this many bytes.
    const auto killWhenTheCopyHolds = [&](qint64 size) {
        const pid_t child = ::fork();
        if (child == 0) {
            morvconst::CompactDatabase(database());
            ::_exit(3);
        }
        bool seen = false;
        for (int i = 0; i < 200000 && !seen; ++i) {
            for (const QString& name : temporaryFilesIn(dir.path()))
                seen = seen || QFileInfo(dir.filePath(name)).size() >= size;
            if (!seen)
                ::usleep(50);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        return seen && WIFSIGNALED(status);
    };
    const struct {
        const char* name;
        qint64 killedAtSize; // -1: at the copy written whole
    } cases[] = { { "copy made", 0 }, { "copy half written", qint64(before.size() / 3) },
        { "copy written whole", -1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.killedAtSize >= 0) {
            if (!killWhenTheCopyHolds(c.killedAtSize)) {
                std::cout << "[  SKIPPED ] " << c.name << ": the compaction ended before it was seen there\n";
                continue;
            }
        } else {
            EXPECT_EXIT(
                {
                    morvconst::setTemporaryFileHook([](const QString&) { ::_exit(0); });
                    morvconst::CompactDatabase(database());
                    ::_exit(3);
                },
                testing::ExitedWithCode(0), "");
        }
        EXPECT_EQ(bytes(database()), before);
        const std::map<QString, mode_t> left = temporaryFilesWithAccess(dir.path());
        EXPECT_FALSE(left.empty());
        for (const auto& [name, access] : left)
            EXPECT_EQ(access & 077, 0u) << name.toStdString();

        sharedState().reset();
        ASSERT_TRUE(morvconst::OpenProgramDatabase());
        EXPECT_EQ(temporaryFilesWithAccess(dir.path()), (std::map<QString, mode_t>()));
        EXPECT_EQ(column(QStringLiteral("SELECT Name FROM COMPANY")), QStringList { QStringLiteral("Kept") });
        dbObj().CloseDB();
        EXPECT_EQ(bytes(database()), before);
    }
}

// A disk without room for the compacted copy is named as full; the database is left as it was.
TEST_F(ProgramDatabase, CompactOntoAFullDiskSaysTheDiskIsFull)
{
    const QString folder = dir.filePath(QStringLiteral("small"));
    vexa::test::SmallDisk disk(folder, 8 << 20);
    if (!disk.mounted)
        GTEST_SKIP() << "no small disk: " << disk.why;
    const QString target = QDir(folder).filePath(QStringLiteral("taxes.db"));
    ASSERT_TRUE(QFile::copy(shippedCopy(dir.path()), target));
    QFile::remove(database());
    ASSERT_TRUE(QFile::link(target, database()));
    ASSERT_TRUE(morvconst::OpenProgramDatabase());
    addPayer(QStringLiteral("Kept"));
    dbObj().CloseDB();
    // The user's files of names like the copy's and its journal's, which the failed compaction's
    // clean-up must leave.
    const QStringList users { QDir(folder).filePath(QStringLiteral("taxes.db.backup")),
        QDir(folder).filePath(QStringLiteral("taxes.db.part")),
        QDir(folder).filePath(QStringLiteral("notes.part-journal")),
        QDir(folder).filePath(QStringLiteral("taxes.db.vexa-9f8e7d6c5b4a.part-journal")) };
    writeFiles(users, "the user's");
    ASSERT_NO_FATAL_FAILURE(disk.fill());
    const QByteArray before = bytes(target);

    const std::optional<QString> why = morvconst::CompactDatabase(database());
    ASSERT_TRUE(why.has_value());
    EXPECT_TRUE(why->startsWith(QStringLiteral("The disk that holds the database "))
        && why->contains(QStringLiteral(" is full. Make room on it, then try again.")))
        << why->toStdString();
    EXPECT_EQ(bytes(target), before);
    EXPECT_EQ(temporaryFilesWithAccess(folder), (std::map<QString, mode_t>()));
    for (const QString& file : users)
        EXPECT_EQ(bytes(file), QByteArray("the user's")) << file.toStdString();
}

// A copy that took its name in Backup/ while the disk did not confirm the folder that keeps it: the
// failure is told, with the copy's name and the system's words for it, never that it was saved.
TEST_F(ProgramDatabase, BackupWhoseFolderTheDiskDoesNotConfirmSaysSo)
{
    openProgramDatabase();
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    const QString backup = morvconst::BackupFileName();
    vexa::os::setFolderSyncFailure(EIO);
    const auto heal = qScopeGuard([] { vexa::os::setFolderSyncFailure(0); });
    prompts.expectMsgBox(QStringLiteral("The backup copy could not be made:\r\nThe copy ") + backup
            + QStringLiteral(" took its name, but the disk did not confirm that its folder keeps it "
                             "(Input/output error): it may be lost if the machine stops now.\r\nThe "
                             "database has not been changed and is open again."),
        vexa::prompts::vbOK, QStringLiteral("Backup Data"));
    EXPECT_FALSE(morvconst::BackupDatabase());
    EXPECT_FALSE(sharedState().BackupDone);
    EXPECT_FALSE(window.endedWith.has_value());
    EXPECT_TRUE(dbObj().isOpen());
}

// A copy that cannot be made in Backup/ beside an older copy of the same minute names the new copy it
// could not make, never the older one, which stays as it was.
TEST_F(ProgramDatabase, ACopyThatCannotBeMadeBesideAnOlderOneOfItsMinuteNamesTheNewCopy)
{
    openProgramDatabase();
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    const QString older = morvconst::BackupFileName();
    writeFiles({ older }, "the older copy");
    const Unwritable folder(backupFolder());
    if (!folder.held)
        GTEST_SKIP() << "this user can write any folder, and the file system keeps no immutable mark";
    prompts.expectMsgBox(QStringLiteral("The backup copy could not be made:\r\nThe new copy beside ") + older
            + QStringLiteral(" (which stays as it was) could not be written: "),
        vexa::prompts::vbOK, QStringLiteral("Backup Data"));
    EXPECT_FALSE(morvconst::BackupDatabase());
    EXPECT_EQ(bytes(older), QByteArray("the older copy"));
    EXPECT_TRUE(dbObj().isOpen());
}

// A backup or restore killed while it wrote its copy into the program's Backup folder, while the
// database in use was one outside the program folder: the next one removes what it left there.
TEST_F(ProgramDatabase, APartLeftInTheProgramsBackupFolderGoesWhileAnotherDatabaseIsInUse)
{
    openProgramDatabase();
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere/taxes.db"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(elsewhere).absolutePath()));
    ASSERT_TRUE(QFile::copy(database(), elsewhere));
    dbObj().CloseDB();
    dbObj().DatabaseName(elsewhere);
    ASSERT_TRUE(dbObj().OpenDB());
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    const QString left
        = backupFolder() + QStringLiteral("/.Vexa-Bkp_2014-02-26--0915.bkp.vexa-0a1b2c3d4e5f.part");
    const QString users = backupFolder() + QStringLiteral("/.mine.bkp.vexa-0a1b2c3d4e5f.part");
    writeFiles({ left, users });
    prompts.expectMsgBox(QStringLiteral("has been saved as"), vexa::prompts::vbOK);
    ASSERT_TRUE(morvconst::BackupDatabase());
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo::exists(users));
}

// A restore whose new database took its place while the disk did not confirm the folder that keeps
// it: the restore is told done, as it is, and the words name the file and the system's cause.
TEST_F(ProgramDatabase, RestoreWhoseDatabaseFolderTheDiskDoesNotConfirmSaysSo)
{
    openProgramDatabase();
    addPayer(QStringLiteral("Kept"));
    dbObj().CloseDB();
    const QString chosen = dir.filePath(QStringLiteral("chosen.bkp"));
    ASSERT_TRUE(QFile::copy(database(), chosen));
    ASSERT_TRUE(morvconst::OpenProgramDatabase());
    vexa::os::setFolderSyncFailure(EIO, dir.path());
    const auto heal = qScopeGuard([] { vexa::os::setFolderSyncFailure(0); });
    prompts.expectShowOpen(QStringLiteral("Restore Vexa Database"), chosen);
    prompts.expectMsgBox(QStringLiteral(".\r\nThe copy ") + database()
            + QStringLiteral(" took its name, but the disk did not confirm that its folder keeps it "
                             "(Input/output error): it may be lost if the machine stops now.\r\nVexa "
                             "program is now closed. "),
        vexa::prompts::vbOK, QStringLiteral("Database restored"));
    EXPECT_TRUE(morvconst::RestoreDatabase());
    EXPECT_TRUE(sharedState().BackupDone);
}
