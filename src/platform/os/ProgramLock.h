#pragma once
// The one-copy guard of the program: an advisory lock (flock) on a lock file in the program folder,
// held from the main window's load to the end of the program. The system lets it go when the
// process ends, however it ends, so what a killed copy left in the file never holds a later start.
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace vexa::os {

enum class ProgramLock {
    Held, // this copy holds it
    OtherCopy, // another running copy of the program holds it
    Refused, // the folder takes no lock file (missing, or not writable)
    // The folder takes one, but what is at the lock file's path cannot be held, so no start can
    // tell whether a copy runs there:
    NotPermitted, // a file this user may not open (another user's, a private one)
    LeadsNowhere, // a link that leads to no file
    NotAFile, // a folder, or something else that is no plain file
    Unlockable, // a file that would not open or take a lock for another cause (see `cause`)
};

// Takes the lock of `folder` for this process, without waiting; taken again for the same folder it
// stays held, and a lock of another folder held before is given up. The file may be left over by a
// copy that is no longer running (empty, half written, naming a process that is gone): only a copy
// that holds the lock counts. A copy of the program that locks the file through QLockFile is seen
// too. A file at the path that this start did not make is locked where it is (through a link, the
// file it leads to) and is written only where it holds nothing but what a lock file holds, and is
// no link: then it names the process that holds it, for a person who looks. Where it is
// Unlockable, `cause` (when given) gets the system's error number.
ProgramLock LockProgramFolder(const QString& folder, int* cause = nullptr);
// Gives the lock up (a normal end of the program) and removes its file where this run made it and
// it is still the file at the path; a file that was there before the start is left in place.
void UnlockProgramFolder();
// The lock file of `folder`.
QString ProgramLockFile(const QString& folder);
// Whether the bytes a file at the lock's path holds are what a lock file holds, and so may be
// written over: nothing but blanks, a process number on a line of its own (maybe half written), or
// the whole of what a lock of Qt's own writes (the program's earlier lock), in 4 KiB at the most.
// Anything else is some other file of the user's, even where its first line is a number.
bool IsLockFileText(QByteArrayView text);

// Called each time a start has opened the lock file and is about to take its lock (tests let
// another copy end or start there); an empty one for none.
void setProgramLockOpenedHook(std::function<void()> hook);

} // namespace vexa::os
