#pragma once
// The program's start: the updater that ships beside the program is started and waited for, then
// the main window is shown and the event loop runs until the program ends.
#include <QString>
#include <QStringList>

#include <functional>

namespace modStartup {

// The updater's file names beside the program: the one built here and the one of the Windows
// package. Either counts as the updater when its process runs.
const QStringList& UpdaterNames();

// True when a running process has exactly this executable file name, letter case aside ("/proc/<pid>/exe"
// of every process the user may read; the short name in "comm" is cut to 15 characters and would
// not do). Processes that cannot be read never count.
bool IsProcessRunning(const QString& exeName);

// Returns when `milliseconds` have passed on the monotonic clock, handling window events
// meanwhile; 0 or less returns at once. Never throws.
void Wait(int milliseconds);

// Starts the updater found in `folder`, detached and with no arguments; false when there is none
// or it could not be started.
bool StartUpdater(const QString& folder);

// Runs the event loop until no updater process is left, looking about every `pollMs`.
void WaitForUpdater(int pollMs = 100);

// Takes the program folder's one-copy lock for the life of the program. False when it is not
// taken, after telling the user why; `exitCode` is then what the program ends with: 0 when another
// copy is running, 1 when the folder takes no lock file (missing, or not writable).
bool LockProgramFolder(const QString& folder, int& exitCode);

struct StartOptions {
    // Where the updater is looked for; empty: the executable's folder.
    QString updaterFolder;
    // Shows the main window; empty: frmMain through the window registry. False when there is none.
    std::function<bool()> showMainWindow;
    // The program installs its on-screen prompts and its error log; tests keep their own.
    bool installPrompts = true;
};

// The start procedure: updater, wait, main window, event loop. Returns the program's exit code.
// A failure on the way to the main window never stops it from being shown. When the event loop
// ends, the program folder's lock is given up and its file removed.
int Main(const StartOptions& options = {});

} // namespace modStartup
