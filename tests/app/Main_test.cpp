#include "app/Main.h"
#include "app/frmMain.h"
#include "platform/os/Folders.h"
#include "platform/os/ProgramLock.h"
#include "platform/ui/Forms.h"

#include "support/PlainUserRights.h"
#include "support/ProcessSettings.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace modStartup;
using vexa::test::EnvironmentValue;

namespace {

// Copies the compiled stand-in into `folder` under `name`.
QString installStandIn(const QString& folder, const QString& name)
{
    const QString target = QDir(folder).filePath(name);
    if (!QFile::copy(QStringLiteral(VEXA_UPDATER_STANDIN), target))
        return {};
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return target;
}

// Runs `program` for `ms` milliseconds and hands back the process (killed when the test ends).
struct Running {
    Running(const QString& program, int ms)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VEXA_STANDIN_MS"), QString::number(ms));
        process.setProcessEnvironment(env);
        process.start(program, {});
        process.waitForStarted();
    }
    ~Running()
    {
        process.kill();
        process.waitForFinished();
    }
    QProcess process;
};

// Another copy of the program in a process of its own, as far as the folder's lock goes: it takes
// the lock when told and keeps it until it is ended (killed when the test ends).
struct OtherCopy {
    explicit OtherCopy(const QString& folder) { process.start(QStringLiteral(VEXA_LOCK_HOLDER), { folder }); }
    ~OtherCopy()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(-1);
        }
    }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    // Its next line; empty when it ends first.
    QByteArray line()
    {
        while (!process.canReadLine())
            if (!process.waitForReadyRead(-1))
                return {};
        return process.readLine().trimmed();
    }
    // Up and waiting to be told.
    bool ready() { return line() == "ready"; }
    void tellToLock() { process.write("lock\n"); }
    // "held", "other", "refused" or "unusable".
    QByteArray lock()
    {
        tellToLock();
        return line();
    }
    // Its program ends as a user ends it, giving the lock up.
    bool end()
    {
        process.closeWriteChannel();
        return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }
    // Its program is killed, or the machine loses power, with the lock held.
    void kill()
    {
        process.kill();
        process.waitForFinished(-1);
    }
    QByteArray pid() const { return QByteArray::number(process.processId()); }

    QProcess process;
};

// What a look at a lock file finds: which file it is and what it says.
struct LockFileSeen {
    bool there = false;
    dev_t device = 0;
    ino_t inode = 0;
    QByteArray text;
    bool operator==(const LockFileSeen&) const = default;
};
LockFileSeen lookAt(const QString& path)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    QFile file(path);
    const bool read = file.open(QIODevice::ReadOnly);
    return { true, st.st_dev, st.st_ino, read ? file.readAll() : QByteArray("(unread)") };
}

mode_t modeOf(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Files of the user's beside the lock file whose names are like its own: no start or end of the
// program touches them.
struct LikeNamedFiles {
    explicit LikeNamedFiles(const QString& folder)
    {
        const struct {
            const char* name;
            mode_t mode;
        } files[] = {
            { "vexa2013.lock.bak", 0644 },
            { "Vexa2013.lock", 0600 },
            { "vexa2013.lock~", 0640 },
            { "vexa2013.lock.part", 0444 },
        };
        for (const auto& f : files) {
            const QString path = QDir(folder).filePath(QString::fromLatin1(f.name));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                ADD_FAILURE() << "cannot make " << f.name;
            file.write(QByteArray("a file of the user's: ") + f.name + "\n4242\n");
            file.close();
            ::chmod(QFile::encodeName(path).constData(), f.mode);
            kept.push_back({ path, lookAt(path), f.mode });
        }
    }
    void expectKept() const
    {
        for (const auto& file : kept) {
            EXPECT_EQ(lookAt(file.path), file.seen) << file.path.toStdString();
            EXPECT_EQ(modeOf(file.path), file.mode) << file.path.toStdString();
        }
    }
    struct Kept {
        QString path;
        LockFileSeen seen;
        mode_t mode;
    };
    std::vector<Kept> kept;
};

// A start of the program in `folder` as far as its lock goes: it runs, or where `runs` is false it
// says the words of a running copy and ends.
void expectStart(const QString& folder, bool runs)
{
    vexa::test::TestPrompts prompts;
    if (!runs)
        prompts.expectMsgBox(QStringLiteral("Vexa for 2013 is already running."), vexa::prompts::vbOK,
            QStringLiteral("Vexa for 2013"));
    int exitCode = -1;
    EXPECT_EQ(LockProgramFolder(folder, exitCode), runs);
    EXPECT_EQ(exitCode, runs ? -1 : 0);
}

// What stands at a path, itself and not what a link leads to: which entry, of what kind and owner,
// holding what.
struct EntrySeen {
    bool there = false;
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    uid_t owner = 0;
    off_t size = 0;
    bool operator==(const EntrySeen&) const = default;
};
EntrySeen entryAt(const QString& path)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return { true, st.st_dev, st.st_ino, st.st_mode, st.st_uid, st.st_size };
}

// A user other than the one the tests run as: "nobody", or where that is the one, the number below.
uid_t anotherUser()
{
    return ::geteuid() == 65534 ? 65533 : 65534;
}

// What a start says where what is at the lock file's path of `folder` cannot be held.
QString lockFileWords(const QString& folder, const QString& why, const QString& whatToDo)
{
    return QStringLiteral("Vexa for 2013 cannot start: it cannot use its lock file\r\n")
        + vexa::os::ProgramLockFile(folder) + QStringLiteral("\r\n") + why + QStringLiteral("\r\n")
        + whatToDo;
}

// What a lock of Qt's own (the program's earlier lock) writes in its file, taken by this process.
QByteArray qtLockText()
{
    QTemporaryDir dir;
    QLockFile lock(dir.filePath(QStringLiteral("qt.lock")));
    if (!lock.tryLock(0))
        return {};
    QFile file(dir.filePath(QStringLiteral("qt.lock")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The hook a start runs between opening the lock file and locking it, for the test's life.
struct LockOpenedHook {
    explicit LockOpenedHook(std::function<void()> hook)
    {
        vexa::os::setProgramLockOpenedHook(std::move(hook));
    }
    ~LockOpenedHook() { vexa::os::setProgramLockOpenedHook({}); }
    LockOpenedHook(const LockOpenedHook&) = delete;
    LockOpenedHook& operator=(const LockOpenedHook&) = delete;
};

} // namespace

TEST(ProcessTest, ExecutableNameMatchesExactlyAsideFromLetterCase)
{
    QTemporaryDir dir;
    // A name of our own, so no other test's stand-in can answer for it.
    const QString name = QStringLiteral("VexaProbe%1").arg(QCoreApplication::applicationPid());
    const QString program = installStandIn(dir.path(), name);
    ASSERT_FALSE(program.isEmpty());
    EXPECT_FALSE(IsProcessRunning(name));
    {
        Running probe(program, 10000);
        ASSERT_EQ(probe.process.state(), QProcess::Running);
        EXPECT_TRUE(IsProcessRunning(name));
        EXPECT_TRUE(IsProcessRunning(name.toLower()));
        EXPECT_TRUE(IsProcessRunning(name.toUpper()));
        EXPECT_FALSE(IsProcessRunning(name + u'x'));
        EXPECT_FALSE(IsProcessRunning(name.mid(1)));
        EXPECT_FALSE(IsProcessRunning(dir.path() + u'/' + name));
    }
    EXPECT_FALSE(IsProcessRunning(name));
}

TEST(MainTest, WaitsForTheUpdaterThenShowsTheMainWindow)
{
    vexa::test::TestPrompts prompts;
    QTemporaryDir dir;
    ASSERT_FALSE(installStandIn(dir.path(), QStringLiteral("Vexa2013UpdateClient")).isEmpty());
    EnvironmentValue runFor("VEXA_STANDIN_MS", "700");

    QElapsedTimer clock;
    clock.start();
    qint64 shownAfter = -1;
    bool updaterRunningAtShow = true;
    StartOptions options;
    options.updaterFolder = dir.path();
    options.installPrompts = false;
    options.showMainWindow = [&] {
        shownAfter = clock.elapsed();
        updaterRunningAtShow = IsProcessRunning(QStringLiteral("Vexa2013UpdateClient"));
        QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
        return true;
    };
    EXPECT_EQ(Main(options), 7); // the event loop's exit code is the program's
    EXPECT_FALSE(updaterRunningAtShow);
    EXPECT_GE(shownAfter, 600);
}

TEST(MainTest, WithoutUpdaterTheMainWindowComesAtOnce)
{
    vexa::test::TestPrompts prompts;
    QTemporaryDir dir;
    bool shown = false;
    StartOptions options;
    options.updaterFolder = dir.path();
    options.installPrompts = false;
    options.showMainWindow = [&] {
        shown = true;
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        return true;
    };
    EXPECT_EQ(Main(options), 0);
    EXPECT_TRUE(shown);
}

TEST(MainTest, MainWindowThatFailsToLoadEndsTheProgramWithACode)
{
    vexa::test::TestPrompts prompts;
    QTemporaryDir dir;
    StartOptions options;
    options.updaterFolder = dir.path();
    options.installPrompts = false;
    options.showMainWindow = []() -> bool { throw std::runtime_error("load failed"); };
    EXPECT_EQ(Main(options), 1);
}

// Each start is told apart: it runs; another copy runs; the folder takes no lock file; or the folder
// does, but what is at the lock file's path cannot be held (a link that leads nowhere, a folder),
// which is named with what to do, not blamed on the folder, and left as it was.
TEST(MainTest, ProgramFolderLockTellsAnotherCopyFromAFolderThatTakesNoLock)
{
    QTemporaryDir dir;
    const QString held = dir.filePath(QStringLiteral("held"));
    const QString blocker = dir.filePath(QStringLiteral("afile"));
    ASSERT_TRUE(QDir().mkpath(held));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QLockFile otherCopy(vexa::os::ProgramLockFile(held));
    ASSERT_TRUE(otherCopy.tryLock(0));
    const LikeNamedFiles likeNamed(dir.path());
    const QString dangling = dir.filePath(QStringLiteral("dangling"));
    const QString folderAt = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(dangling));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")), vexa::os::ProgramLockFile(dangling)));
    ASSERT_TRUE(QDir().mkpath(vexa::os::ProgramLockFile(folderAt)));

    const struct {
        QString folder;
        bool locked;
        int exitCode;
        QString message;
    } cases[] = {
        { dir.path(), true, -1, {} },
        { held, false, 0, QStringLiteral("Vexa for 2013 is already running.") },
        // No folder can be made inside a file, whoever the user is.
        { blocker + QStringLiteral("/sub"), false, 1,
            QStringLiteral("Vexa for 2013 cannot start: it cannot write to its folder\r\n") + blocker
                + QStringLiteral(
                    "/sub\r\nPlease make sure the folder exists and that you may write to it.") },
        { dangling, false, 1,
            lockFileWords(dangling, QStringLiteral("It is a link that leads to no file."),
                QStringLiteral("Please remove the link.")) },
        { folderAt, false, 1,
            lockFileWords(folderAt, QStringLiteral("It is a folder, or something else that is not a file."),
                QStringLiteral("Please move it out of the folder or give it another name.")) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const EntrySeen before = entryAt(vexa::os::ProgramLockFile(c.folder));
        vexa::test::TestPrompts prompts;
        if (!c.message.isEmpty())
            prompts.expectMsgBox(c.message, vexa::prompts::vbOK, QStringLiteral("Vexa for 2013"));
        int exitCode = -1;
        EXPECT_EQ(LockProgramFolder(c.folder, exitCode), c.locked);
        EXPECT_EQ(exitCode, c.exitCode);
        EXPECT_EQ(prompts.records().size(), c.message.isEmpty() ? 0 : 1);
        if (!c.locked) {
            EXPECT_EQ(entryAt(vexa::os::ProgramLockFile(c.folder)), before) << "what was there was changed";
        }
    }
    vexa::os::UnlockProgramFolder();
    EXPECT_FALSE(QFile::exists(vexa::os::ProgramLockFile(dir.path())));
    likeNamed.expectKept();
}

// A lock file this user may not open: another user's copy left (or holds) it at his private mode, or
// its own mode keeps everybody out. A plain user's start cannot tell whether a copy holds it, nor lock
// the folder some other way that such a copy would see, so it says what the file is and what to do,
// and leaves it as it is. Root, who may open any file, holds it as a leftover of his own, its owner
// and mode kept. Only root may give a file to another user: a plain user meets a file of his own that
// its mode closes to him.
TEST(MainTest, ALockFileThisUserMayNotOpenIsNamedWithWhatToDo)
{
    QTemporaryDir dir;
    const QString lockFile = vexa::os::ProgramLockFile(dir.path());
    const QByteArray path = QFile::encodeName(lockFile);
    {
        QFile left(lockFile);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    }
    const bool givenAway = ::chown(path.constData(), anotherUser(), anotherUser()) == 0;
    const uid_t owner = givenAway ? anotherUser() : ::geteuid();
    const mode_t mode = givenAway ? 0600 : 0;
    ASSERT_EQ(::chmod(path.constData(), mode), 0);
    const bool mayOpenAny = ::access(path.constData(), R_OK) == 0;
    for (const bool plainUser : { true, false }) {
        SCOPED_TRACE(plainUser ? "a plain user" : "this user");
        const bool runs = !plainUser && mayOpenAny;
        const EntrySeen before = entryAt(lockFile);
        vexa::test::TestPrompts prompts;
        if (!runs)
            prompts.expectMsgBox(lockFileWords(dir.path(),
                                     QStringLiteral("You may not open it: it is another user's, or its "
                                                    "permissions keep you out."),
                                     QStringLiteral("If no copy of Vexa for 2013 is running in this folder, "
                                                    "the file was left by one that has ended: its owner or "
                                                    "the system's administrator may remove it.")),
                vexa::prompts::vbOK, QStringLiteral("Vexa for 2013"));
        int exitCode = -1;
        {
            const vexa::test::RightsOfAPlainUser rights(plainUser);
            ASSERT_TRUE(rights.held) << "the rights of a plain user could not be taken";
            EXPECT_EQ(LockProgramFolder(dir.path(), exitCode), runs);
        }
        EXPECT_EQ(exitCode, runs ? -1 : 1);
        EXPECT_EQ(prompts.records().size(), runs ? 0 : 1);
        if (!runs) {
            EXPECT_EQ(entryAt(lockFile), before);
        } else {
            EXPECT_EQ(lookAt(lockFile).text, QByteArray::number(QCoreApplication::applicationPid()) + '\n');
        }
        vexa::os::UnlockProgramFolder();
        struct stat left { };
        ASSERT_EQ(::lstat(path.constData(), &left), 0);
        EXPECT_EQ(left.st_uid, owner) << "the file is not left its owner's";
        EXPECT_EQ(left.st_mode & 07777, mode);
    }
}

// What a copy that is no longer running left in its lock file: killed before it wrote it, or before
// its words reached the disk, or naming a process that is gone or one that holds no lock. Text a lock
// file holds, all of it, is replaced by this copy's number; anything else is some file of the
// user's, kept as it is, even where its first line could be a lock's. A file there before the start
// is not this run's to remove: it stays, with its mode.
TEST(MainTest, ALockFileNoRunningCopyHoldsNeverBlocksAStart)
{
    QTemporaryDir dir;
    const QString lockFile = vexa::os::ProgramLockFile(dir.path());
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    // A process that has ended and been waited for: its number names nobody.
    QByteArray gone;
    {
        Running ended(QStringLiteral(VEXA_UPDATER_STANDIN), 0);
        gone = QByteArray::number(ended.process.processId());
        ASSERT_TRUE(ended.process.waitForFinished(-1));
    }
    const QByteArray qtLock = qtLockText();
    ASSERT_TRUE(qtLock.startsWith(self + '\n')) << qtLock.constData();
    const struct {
        const char* left;
        QByteArray text;
        bool lockFilesText;
    } cases[] = {
        { "empty", {}, true },
        { "a blank line", "\n", true },
        { "blanks", "  \r\n\t", true },
        { "half written, naming the system's first process", "1", true },
        { "bytes that are no number", QByteArray("\xff\0\x01 7", 5), false },
        { "a process that is gone", gone + '\n', true },
        // As the program's earlier lock, a QLockFile, wrote it.
        { "this process, which holds no lock", qtLock, true },
        { "a number longer than a lock file's text", gone + '\n' + QByteArray(5000, 'x'), false },
        // A note whose first line is a number or blank: the user's, whatever its first line says.
        { "a number, then the user's text", "42\nshopping list: eggs\n", false },
        { "a blank line, then the user's text", "\nshopping list: eggs\n", false },
        { "blanks, then the user's text", "  \t\n42\n", false },
    };
    for (const auto& c : cases) {
        // Private, or left by another user, say: where this one may not write it, it keeps what it
        // said.
        for (const mode_t leftMode : { mode_t(0644), mode_t(0600), mode_t(0444) }) {
            SCOPED_TRACE(c.left + std::string(", mode ") + std::to_string(leftMode));
            QFile file(lockFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(c.text), c.text.size());
            file.close();
            ASSERT_EQ(::chmod(QFile::encodeName(lockFile).constData(), leftMode), 0);
            const bool named
                = c.lockFilesText && ::access(QFile::encodeName(lockFile).constData(), W_OK) == 0;
            expectStart(dir.path(), true);
            EXPECT_EQ(lookAt(lockFile).text, named ? self + '\n' : c.text);
            EXPECT_EQ(modeOf(lockFile), leftMode);
            vexa::os::UnlockProgramFolder();
            EXPECT_EQ(lookAt(lockFile).text, named ? self + '\n' : c.text);
            EXPECT_EQ(modeOf(lockFile), leftMode);
            ASSERT_EQ(::chmod(QFile::encodeName(lockFile).constData(), 0644), 0);
        }
    }
}

// A lock file that is a link to a file elsewhere, symbolic or hard: that file is the one locked, and
// never written, whatever it holds (a leftover lock file, a database, a note whose first line is a
// number): the file is some other place's too. The link and its file are the user's and stay; a
// link that leads nowhere makes no file there, and is told as it is.
TEST(MainTest, ALockFileThatIsALinkLocksTheFileItLeadsToAndLeavesBoth)
{
    const QByteArray database
        = QByteArray("SQLite format 3\0\x10\0\x01\x01\0\x40\x20\x20", 24) + QByteArray(1000, '\0');
    const struct {
        const char* target;
        std::optional<QByteArray> text; // none: no file there
        mode_t mode;
        vexa::os::ProgramLock taken;
    } cases[] = {
        { "a leftover lock file", QByteArray("4242\n"), 0640, vexa::os::ProgramLock::Held },
        { "a private leftover lock file", QByteArray("4242\n"), 0600, vexa::os::ProgramLock::Held },
        { "an empty file", QByteArray(), 0644, vexa::os::ProgramLock::Held },
        { "a database", database, 0644, vexa::os::ProgramLock::Held },
        { "a small file of the user's", QByteArray("42\nshopping list: eggs\n"), 0644,
            vexa::os::ProgramLock::Held },
        { "nothing", std::nullopt, 0, vexa::os::ProgramLock::LeadsNowhere },
    };
    for (const auto& c : cases) {
        for (const bool hard : { false, true }) {
            if (hard && !c.text)
                continue; // a hard link is a name of a file that is there
            SCOPED_TRACE(c.target + std::string(hard ? ", a hard link" : ", a symbolic link"));
            QTemporaryDir dir;
            QTemporaryDir elsewhere;
            const QString lockFile = vexa::os::ProgramLockFile(dir.path());
            const QString target = elsewhere.filePath(QStringLiteral("kept"));
            if (c.text) {
                QFile file(target);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                ASSERT_EQ(file.write(*c.text), c.text->size());
                file.close();
                ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.mode), 0);
            }
            if (hard) {
                ASSERT_EQ(
                    ::link(QFile::encodeName(target).constData(), QFile::encodeName(lockFile).constData()), 0)
                    << "the two folders are on file systems of their own";
            } else {
                ASSERT_TRUE(QFile::link(target, lockFile));
            }
            const LockFileSeen before = lookAt(target);

            EXPECT_EQ(vexa::os::LockProgramFolder(dir.path()), c.taken);
            if (c.taken == vexa::os::ProgramLock::Held) {
                OtherCopy second(dir.path());
                ASSERT_TRUE(second.ready());
                EXPECT_EQ(second.lock(), "other");
                EXPECT_TRUE(second.end());
            }
            EXPECT_EQ(lookAt(target), before);
            vexa::os::UnlockProgramFolder();
            if (hard) {
                EXPECT_EQ(lookAt(lockFile), before) << "the link was not left as it was";
            } else {
                EXPECT_EQ(QFile::symLinkTarget(lockFile), target) << "the link was not left as it was";
            }
            EXPECT_EQ(lookAt(target), before);
            if (c.text) {
                EXPECT_EQ(modeOf(target), c.mode);
            }
        }
    }
}

// A copy running in another process holds the folder: a second start says so and leaves the copy's
// lock and file as they were. However the copy ends, with its lock given up or killed, the next
// start runs.
TEST(MainTest, ACopyRunningInAnotherProcessHoldsTheFolderUntilItEnds)
{
    QTemporaryDir dir;
    const QString lockFile = vexa::os::ProgramLockFile(dir.path());
    const LikeNamedFiles likeNamed(dir.path());
    for (const bool killed : { false, true }) {
        SCOPED_TRACE(killed ? "killed" : "ended");
        OtherCopy first(dir.path());
        ASSERT_TRUE(first.ready());
        ASSERT_EQ(first.lock(), "held");
        const LockFileSeen held = lookAt(lockFile);
        EXPECT_TRUE(held.there);
        EXPECT_EQ(held.text, first.pid() + '\n');

        expectStart(dir.path(), false);
        expectStart(dir.path(), false);
        EXPECT_EQ(lookAt(lockFile), held);
        OtherCopy third(dir.path());
        ASSERT_TRUE(third.ready());
        EXPECT_EQ(third.lock(), "other") << "the refused starts let the first copy's lock go";
        EXPECT_TRUE(third.end());
        EXPECT_EQ(lookAt(lockFile), held);

        if (killed) {
            first.kill();
            EXPECT_EQ(lookAt(lockFile), held) << "a killed copy leaves its file naming it";
        } else {
            EXPECT_TRUE(first.end());
            EXPECT_FALSE(lookAt(lockFile).there);
        }
        expectStart(dir.path(), true);
        EXPECT_EQ(lookAt(lockFile).text, QByteArray::number(QCoreApplication::applicationPid()) + '\n');
        vexa::os::UnlockProgramFolder();
        EXPECT_EQ(QFile::exists(lockFile), killed) << "only a file this run made is removed";
        likeNamed.expectKept();
    }
}

// Starts told at the same moment, each in a process of its own, on a folder with no lock file and
// on one a killed copy left: one of them runs, every other one says a copy is running.
TEST(MainTest, OfStartsAtOnceExactlyOneRuns)
{
    for (const bool leftover : { false, true }) {
        SCOPED_TRACE(leftover ? "an empty lock file left" : "no lock file");
        QTemporaryDir dir;
        const QString lockFile = vexa::os::ProgramLockFile(dir.path());
        if (leftover) {
            QFile file(lockFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const LikeNamedFiles likeNamed(dir.path());
        std::vector<std::unique_ptr<OtherCopy>> starts;
        for (int i = 0; i < 6; ++i)
            starts.push_back(std::make_unique<OtherCopy>(dir.path()));
        for (const auto& start : starts)
            ASSERT_TRUE(start->ready());
        for (const auto& start : starts)
            start->tellToLock();
        QList<QByteArray> holders;
        for (const auto& start : starts) {
            const QByteArray said = start->line();
            EXPECT_TRUE(said == "held" || said == "other") << said.constData();
            if (said == "held")
                holders << start->pid();
        }
        ASSERT_EQ(holders.size(), 1);
        EXPECT_EQ(lookAt(lockFile).text, holders.first() + '\n');
        for (const auto& start : starts)
            EXPECT_TRUE(start->end());
        EXPECT_EQ(QFile::exists(lockFile), leftover);
        likeNamed.expectKept();
    }
}

// A start opens the file a copy holds, and before it takes the lock the copy ends, removing the file
// (and another start may make the path's next one and lock it). The start locks a file no longer at
// the path: it looks at the path again, and runs only where nobody holds the file there.
TEST(MainTest, AStartThatLockedAFileAnEndingCopyRemovedLocksTheOneAtThePath)
{
    QTemporaryDir dir;
    const QString lockFile = vexa::os::ProgramLockFile(dir.path());
    const LikeNamedFiles likeNamed(dir.path());
    for (const bool anotherStarts : { false, true }) {
        SCOPED_TRACE(anotherStarts ? "another start takes the path" : "the path left empty");
        OtherCopy ending(dir.path());
        ASSERT_TRUE(ending.ready());
        ASSERT_EQ(ending.lock(), "held");
        OtherCopy next(dir.path());
        ASSERT_TRUE(next.ready());
        bool met = false;
        const LockOpenedHook hook([&] {
            if (std::exchange(met, true))
                return;
            EXPECT_TRUE(ending.end());
            if (anotherStarts) {
                EXPECT_EQ(next.lock(), "held");
            }
        });
        expectStart(dir.path(), !anotherStarts);
        EXPECT_TRUE(met);
        EXPECT_EQ(lookAt(lockFile).text,
            (anotherStarts ? next.pid() : QByteArray::number(QCoreApplication::applicationPid())) + '\n');
        vexa::os::UnlockProgramFolder();
        EXPECT_EQ(QFile::exists(lockFile), anotherStarts)
            << "a start that did not run removed a holder's file";
        EXPECT_TRUE(next.end());
        EXPECT_FALSE(QFile::exists(lockFile));
        likeNamed.expectKept();
    }
}

// A program the running copy starts (the updater, a rollover) does not hold its folder: one that
// outlived the copy would keep every later start out.
TEST(MainTest, AProgramTheCopyStartsIsNotGivenItsLock)
{
    QTemporaryDir dir;
    vexa::test::TestPrompts prompts;
    int exitCode = -1;
    ASSERT_TRUE(LockProgramFolder(dir.path(), exitCode));
    const QString lockFile = QFileInfo(vexa::os::ProgramLockFile(dir.path())).canonicalFilePath();
    {
        Running child(QStringLiteral(VEXA_UPDATER_STANDIN), 60000);
        ASSERT_EQ(child.process.state(), QProcess::Running);
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(child.process.processId()));
        const QStringList open = fds.entryList(QDir::Files | QDir::System);
        ASSERT_FALSE(open.isEmpty()) << "the child's open files cannot be listed";
        for (const QString& fd : open)
            EXPECT_NE(QFile::symLinkTarget(fds.filePath(fd)), lockFile)
                << "the child holds it as " << fd.toStdString();
    }
    vexa::os::UnlockProgramFolder();
}

// A folder the program may not write is refused in its words, whether or not an earlier start left
// its lock file there (a file it could still open and lock), and the file is left as it was.
TEST(MainTest, AFolderTheProgramMayNotWriteIsRefusedWithOrWithoutAnOldLockFile)
{
    for (const bool oldLock : { false, true }) {
        SCOPED_TRACE(oldLock ? "an old lock file" : "no lock file");
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString lockFile = vexa::os::ProgramLockFile(folder);
        if (oldLock) {
            QFile file(lockFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write("4242\n"), 5);
        }
        const LockFileSeen before = lookAt(lockFile);
        {
            const vexa::test::ReadOnlyFolder readOnly(folder);
            if (!readOnly.held)
                GTEST_SKIP() << readOnly.why.toStdString();
            vexa::test::TestPrompts prompts;
            prompts.expectMsgBox(
                QStringLiteral("Vexa for 2013 cannot start: it cannot write to its folder\r\n") + folder
                    + QStringLiteral("\r\nPlease make sure the folder exists and that you may write to it."),
                vexa::prompts::vbOK, QStringLiteral("Vexa for 2013"));
            int exitCode = -1;
            EXPECT_FALSE(LockProgramFolder(folder, exitCode));
            EXPECT_EQ(exitCode, 1);
            EXPECT_EQ(lookAt(lockFile), before);
        }
        vexa::os::UnlockProgramFolder();
        EXPECT_EQ(lookAt(lockFile), before);
    }
}

// A machine where the program finds no database: the user's data folder is made, the lock taken,
// the missing database reported, and the program ends with a failure and without its lock file.
TEST(MainTest, MissingDatabaseIsReportedAndTheProgramEndsWithoutItsLock)
{
    QTemporaryDir dir;
    EnvironmentValue noHome("VEXA_HOME", std::nullopt);
    EnvironmentValue data("XDG_DATA_HOME", dir.filePath(QStringLiteral("share")).toUtf8());
    vexa::test::TestPrompts prompts;
    prompts.expectMsgBox(
        QStringLiteral("Please save the Vexa database (w2013.mdb)\r\nin the same directory with "
                       "the program."),
        vexa::prompts::vbOK, QStringLiteral("Vexa for 2013"));

    const QString folder = vexa::os::ProgramFolder();
    EXPECT_TRUE(folder.startsWith(dir.filePath(QStringLiteral("share/")))) << folder.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());

    StartOptions options;
    options.updaterFolder = dir.path();
    options.installPrompts = false;
    EXPECT_EQ(Main(options), 1);
    EXPECT_EQ(prompts.records().size(), 1);
    EXPECT_FALSE(QFile::exists(vexa::os::ProgramLockFile(folder)));
    delete Forms::ifLoaded<frmMain>();
    Forms::reset();
}

TEST(WaitTest, LastsTheTimeGivenWithEventsHandled)
{
    QElapsedTimer clock;
    clock.start();
    Wait(0);
    Wait(-5);
    // No wait at all. A busy machine may be slow to come back from any call, so the bound is far
    // above that: a wait of some default length, or one that never ends, still passes it.
    EXPECT_LT(clock.elapsed(), 1000);

    bool handled = false;
    QTimer::singleShot(10, [&handled] { handled = true; });
    clock.restart();
    Wait(60);
    EXPECT_GE(clock.elapsed(), 60);
    EXPECT_TRUE(handled);
}
