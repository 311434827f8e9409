/*
 * Carries the program from its start to its exit code. Main installs the prompts, starts the
 * updater, waits until no updater process is left, shows the main window and runs the event loop.
 * The steps before the loop run trapped, so a failure in one does not keep the next from being
 * tried. LockProgramFolder is a separate step that Main does not call, yet Main gives the lock up
 * when it ends.
 */
#include "app/Main.h"

#include "app/frmMain.h"
#include "common/morvconst.h"
#include "help/HelpWindow.h"
#include "platform/os/ProgramLock.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WidgetPrompts.h"
#include "platform/vb/vb.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace modStartup {

namespace {

bool anyUpdaterRunning()
{
    for (const QString& name : UpdaterNames())
        if (IsProcessRunning(name))
            return true;
    return false;
}

bool showFrmMain()
{
    // A window registry without frmMain gives null here, which Main turns into exit code 1.
    frmMain* window = Forms::get<frmMain>();
    if (!window)
        return false;
    window->showMaximized();
    return true;
}

} // namespace

const QStringList& UpdaterNames()
{
    static const QStringList names
        = { QStringLiteral("Vexa2013UpdateClient"), QStringLiteral("Vexa2013UpdateClient.exe") };
    return names;
}

bool IsProcessRunning(const QString& exeName)
{
    namespace fs = std::filesystem;
    // With an error code the constructor reports an unreadable /proc instead of throwing, and the
    // answer is then false. Advancing the iterator in the loop below can still throw, so callers
    // that must go on run this trapped.
    std::error_code ec;
    fs::directory_iterator it("/proc", fs::directory_options::skip_permission_denied, ec);
    if (ec)
        return false;
    const QString deleted = QStringLiteral(" (deleted)");
    for (const fs::directory_entry& entry : it) {
        const std::string pid = entry.path().filename().string();
        // Process folders are the ones named by digits alone: "1234" is examined, "self" and
        // "meminfo" are skipped.
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code linkError;
        const fs::path exe = fs::read_symlink(entry.path() / "exe", linkError);
        if (linkError)
            continue; // another user's process, a kernel thread, or one that just ended
        QString name = QString::fromStdString(exe.filename().string());
        // An updater that replaced its own file still runs under its name.
        if (name.endsWith(deleted))
            name.chop(deleted.size());
        // Compares the whole file name. A link to "Vexa2013UpdateClient (deleted)" has lost its
        // last 10 characters by now and matches.
        if (name.compare(exeName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void Wait(int milliseconds)
{
    vexa::vb::Pause(milliseconds);
}

bool StartUpdater(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : UpdaterNames()) {
        const QFileInfo file(dir.filePath(name));
        // A file without execute permission is passed over and the next name tried. The first one
        // that qualifies decides the result, even if it fails to start. It runs with the folder as
        // its working directory.
        if (file.isFile() && file.isExecutable())
            return QProcess::startDetached(file.absoluteFilePath(), {}, dir.absolutePath());
    }
    return false;
}

void WaitForUpdater(int pollMs)
{
    // The timer first fires after a full interval, so without this check a start with no updater
    // would still wait pollMs.
    if (!anyUpdaterRunning())
        return;
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(pollMs);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&loop] {
        // Starts as false so that a scan that fails inside the trap counts as "not running" and
        // ends the wait. The trap also keeps an exception from escaping into Qt's event loop.
        bool running = false;
        vexa::vb::trapped([&running] { running = anyUpdaterRunning(); });
        if (!running)
            loop.quit();
    });
    timer.start();
    loop.exec();
}

bool LockProgramFolder(const QString& folder, int& exitCode)
{
    using namespace vexa::prompts;
    using vexa::vb::vbCrLf;
    // Filled in by the lock call and read only for Unlockable, where strerror turns it into words.
    int cause = 0;
    const vexa::os::ProgramLock taken = vexa::os::LockProgramFolder(folder, &cause);
    QString why;
    QString whatToDo;
    switch (taken) {
    case vexa::os::ProgramLock::Held:
        // The lock is taken; exitCode is left as the caller set it.
        return true;
    case vexa::os::ProgramLock::OtherCopy:
        prompts().MsgBox(programTitle() + QStringLiteral(" is already running."), vbOKOnly + vbInformation,
            programTitle());
        // Another running copy is no error, so the program ends with 0 after telling the user.
        exitCode = 0;
        return false;
    case vexa::os::ProgramLock::Refused:
        prompts().MsgBox(programTitle() + QStringLiteral(" cannot start: it cannot write to its folder")
                + vbCrLf + QDir::toNativeSeparators(folder) + vbCrLf
                + QStringLiteral("Please make sure the folder exists and that you may write to it."),
            vbOKOnly + vbCritical, programTitle());
        exitCode = 1;
        return false;
    // What is at the lock's path cannot be held, so nobody can tell whether a copy runs there: the
    // words say what it is and how to clear it, never that the folder is at fault.
    case vexa::os::ProgramLock::NotPermitted:
        why = QStringLiteral("You may not open it: it is another user's, or its permissions keep you out.");
        whatToDo = QStringLiteral("If no copy of ") + programTitle()
            + QStringLiteral(" is running in this folder, the file was left by one that has ended: its "
                             "owner or the system's administrator may remove it.");
        break;
    case vexa::os::ProgramLock::LeadsNowhere:
        why = QStringLiteral("It is a link that leads to no file.");
        whatToDo = QStringLiteral("Please remove the link.");
        break;
    case vexa::os::ProgramLock::NotAFile:
        why = QStringLiteral("It is a folder, or something else that is not a file.");
        whatToDo = QStringLiteral("Please move it out of the folder or give it another name.");
        break;
    case vexa::os::ProgramLock::Unlockable:
        why = QStringLiteral("The system would not open or lock it: %1.")
                  .arg(QString::fromLocal8Bit(std::strerror(cause)));
        whatToDo = QStringLiteral("Please make sure the disk that holds the folder works and takes "
                                  "file locks (a network folder may not).");
        break;
    }
    // Reached only by the cases that left the switch with why and whatToDo filled in; the others
    // have already returned.
    prompts().MsgBox(programTitle() + QStringLiteral(" cannot start: it cannot use its lock file") + vbCrLf
            + QDir::toNativeSeparators(vexa::os::ProgramLockFile(folder)) + vbCrLf + why + vbCrLf + whatToDo,
        vbOKOnly + vbCritical, programTitle());
    exitCode = 1;
    return false;
}

int Main(const StartOptions& options)
{
    if (options.installPrompts) {
        // Static because setPrompts receives its address: the object has to outlive this block. It
        // is in place before the first trapped step, as is the error log.
        static vexa::ui::WidgetPrompts widgetPrompts;
        widgetPrompts.setHelpViewer(&vexa::help::showHelp);
        vexa::prompts::setPrompts(&widgetPrompts);
        // A fault a trapped step caught goes where the program's own checks write theirs.
        vexa::vb::setErrorLog([](const QString& message) { morvconst::WriteErrorLog(false, message); });
    }

    // Nothing on the way to the main window may keep it from being shown: a missing updater, one
    // that cannot start or a process list that cannot be read all end the wait at once.
    vexa::vb::trapped([&options] {
        // The result is ignored, since a missing updater is no reason to stop.
        StartUpdater(
            options.updaterFolder.isEmpty() ? QCoreApplication::applicationDirPath() : options.updaterFolder);
    });
    // Trapped separately from the start above, so an updater that is already running is still
    // waited for when starting one failed.
    vexa::vb::trapped([] { WaitForUpdater(); });

    bool shown = false;
    vexa::vb::trapped([&] { shown = options.showMainWindow ? options.showMainWindow() : showFrmMain(); });
    // If the window was not shown, or showing it threw, shown is still false and the event loop is
    // never entered.
    const int exitCode = shown ? QCoreApplication::exec() : 1;
    // Runs on both paths, with or without an event loop.
    vexa::os::UnlockProgramFolder();
    return exitCode;
}

} // namespace modStartup
