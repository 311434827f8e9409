#include "platform/os/ProgramLock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexa::os {

namespace {

struct Lock {
    QString folder;
    QByteArray path;
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
};

Lock& current()
{
    static Lock lock;
    return lock;
}

std::function<void()>& openedHook()
{
    static std::function<void()> hook;
    return hook;
}

// Each try meets a file that a copy ending just then took from the path; a path that changes at
// every try is another copy's doing, starting and ending over and over.
constexpr int kTries = 16;

// Child processes (the updater, a rollover) are started with the lock's file closed: one that
// outlived the program would otherwise hold its folder.
int openLockFile(const QByteArray& path)
{
    int fd = -1;
    do
        fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    // A file another user left, which this one may not write: read access is enough for its lock.
    if (fd < 0 && errno == EACCES) {
        do
            fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
    }
    return fd;
}

int lockFile(int fd)
{
    int rc = 0;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

// For a person who looks; the lock does not depend on it, so a file that cannot be written to
// (another user's) is held all the same.
void nameHolder(int fd)
{
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    [[maybe_unused]] const bool named
        = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.constData(), size_t(pid.size()), 0) == pid.size();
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
    if (lock.fd >= 0 && lock.folder == clean)
        return ProgramLock::Held;
    UnlockProgramFolder();

    // The program writes its database, backups and logs beside the lock: a folder it may not write
    // is refused, whether or not an earlier start left its lock file there.
    if (::access(QFile::encodeName(clean).constData(), W_OK) != 0)
        return ProgramLock::Refused;
    const QByteArray path = QFile::encodeName(ProgramLockFile(clean));
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const int fd = openLockFile(path);
        if (fd < 0)
            return ProgramLock::Refused;
        if (openedHook())
            openedHook()();
        if (const int error = lockFile(fd); error != 0) {
            ::close(fd);
            return error == EWOULDBLOCK ? ProgramLock::OtherCopy : ProgramLock::Refused;
        }
        // A copy that ends removes its file while it still holds it: a start that opened the file
        // before then holds one no longer at the path, and opens the one there now.
        struct stat locked { };
        struct stat atPath { };
        if (::fstat(fd, &locked) != 0) {
            ::close(fd);
            return ProgramLock::Refused;
        }
        if (::stat(path.constData(), &atPath) == 0) {
            if (atPath.st_dev == locked.st_dev && atPath.st_ino == locked.st_ino) {
                nameHolder(fd);
                lock = { clean, path, fd, locked.st_dev, locked.st_ino };
                return ProgramLock::Held;
            }
        } else if (errno != ENOENT) {
            ::close(fd);
            return ProgramLock::Refused;
        }
        ::close(fd);
    }
    return ProgramLock::OtherCopy;
}

void UnlockProgramFolder()
{
    Lock& lock = current();
    if (lock.fd >= 0) {
        // Removed while still held, and only while it is the file this copy locked.
        struct stat atPath { };
        if (::stat(lock.path.constData(), &atPath) == 0 && atPath.st_dev == lock.device
            && atPath.st_ino == lock.inode)
            ::unlink(lock.path.constData());
        ::close(lock.fd);
    }
    lock = {};
}

void setProgramLockOpenedHook(std::function<void()> hook)
{
    openedHook() = std::move(hook);
}

} // namespace vexa::os
