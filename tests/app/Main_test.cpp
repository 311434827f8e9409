#include "app/Main.h"
#include "app/frmMain.h"
#include "platform/os/Folders.h"
#include "platform/os/ProgramLock.h"
#include "platform/ui/Forms.h"

#include "support/ProcessSettings.h"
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        vexa::test::TestPrompts prompts;
        if (!c.message.isEmpty())
            prompts.expectMsgBox(c.message, vexa::prompts::vbOK, QStringLiteral("Vexa for 2013"));
        int exitCode = -1;
        EXPECT_EQ(LockProgramFolder(c.folder, exitCode), c.locked);
        EXPECT_EQ(exitCode, c.exitCode);
        EXPECT_EQ(prompts.records().size(), c.message.isEmpty() ? 0 : 1);
    }
    vexa::os::UnlockProgramFolder();
    EXPECT_FALSE(QFile::exists(vexa::os::ProgramLockFile(dir.path())));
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
