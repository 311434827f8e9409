#include "platform/os/ProgramLock.h"

#include <QDir>
#include <QLockFile>

#include <memory>

namespace vexa::os {

namespace {

struct Lock {
    QString folder;
    std::unique_ptr<QLockFile> file;
};

Lock& current()
{
    static Lock lock;
    return lock;
}

} // namespace

QString ProgramLockFile(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("vexa2013.lock"));
}

ProgramLock LockProgramFolder(const QString& folder)
{
    Lock& lock = current();
    const QString clean = QDir::cleanPath(folder);
    if (lock.file && lock.folder == clean)
        return ProgramLock::Held;
    UnlockProgramFolder();

    auto file = std::make_unique<QLockFile>(ProgramLockFile(clean));
    // Only a lock whose program is gone counts as stale, however long the first copy has run.
    file->setStaleLockTime(0);
    if (file->tryLock(0)) {
        lock.folder = clean;
        lock.file = std::move(file);
        return ProgramLock::Held;
    }
    return file->error() == QLockFile::LockFailedError ? ProgramLock::OtherCopy : ProgramLock::Refused;
}

void UnlockProgramFolder()
{
    Lock& lock = current();
    if (lock.file)
        lock.file->unlock();
    lock.file.reset();
    lock.folder.clear();
}

} // namespace vexa::os
