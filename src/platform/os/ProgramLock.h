#pragma once
// The one-copy guard of the program: a lock file in the program folder, held from the main
// window's load to the end of the program.
#include <QString>

namespace vexa::os {

enum class ProgramLock {
    Held, // this copy holds it
    OtherCopy, // another running copy of the program holds it
    Refused, // the folder takes no lock file (missing, or not writable)
};

// Takes the lock of `folder` for this process; taken again for the same folder it stays held, and
// a lock of another folder held before is given up. A lock file left by a copy that is no longer
// running does not count.
ProgramLock LockProgramFolder(const QString& folder);
// Gives the lock up and removes its file (a normal end of the program).
void UnlockProgramFolder();
// The lock file of `folder`.
QString ProgramLockFile(const QString& folder);

} // namespace vexa::os
