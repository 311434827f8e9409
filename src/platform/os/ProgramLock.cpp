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
    bool created = false; // by this run, at the path itself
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

// A lock file holds a process number on its first line, maybe with more lines below it (a lock of
// Qt's own); anything longer, or whose first line is no number, is some other file of the user's.
constexpr qint64 kMostALockFileHolds = 4096;

struct Opened {
    int fd = -1;
    bool created = false;
    bool vanished = false; // there at the first open and gone at the second
};

int openRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd = -1;
    do
        fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Child processes (the updater, a rollover) are started with the lock's file closed: one that
// outlived the program would otherwise hold its folder. Only a file this run made at the path is
// its own to remove at the end; one already there (a killed copy's, a user's, a link to a file
// elsewhere) is locked where it is and left. Without O_NONBLOCK a fifo put there would hang the
// start.
Opened openLockFile(const QByteArray& path)
{
    const char* name = path.constData();
    int fd = openRetrying(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0)
        return { fd, true };
    if (errno != EEXIST)
        return {};
    fd = openRetrying(name, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    // A file another user left, which this one may not write: read access is enough for its lock.
    if (fd < 0 && errno == EACCES)
        fd = openRetrying(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    return { fd, false, fd < 0 && errno == ENOENT };
}

int lockFile(int fd)
{
    int rc = 0;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

// What the file holds is what a lock file holds (see IsLockFileText).
bool holdsALockFilesText(int fd, const struct stat& st)
{
    if (!S_ISREG(st.st_mode) || st.st_size > kMostALockFileHolds)
        return false;
    char text[kMostALockFileHolds + 1];
    ssize_t size = 0;
    do
        size = ::pread(fd, text, sizeof text, 0);
    while (size < 0 && errno == EINTR);
    return size >= 0 && IsLockFileText(QByteArrayView(text, size));
}

// For a person who looks; the lock does not depend on it, so a file that cannot be written to
// (another user's) is held all the same. Written through the held file, so that a link's target is
// the one written and its mode is kept; a file already there that holds anything but a lock file's
// text (a link to a database, say) is never written.
void nameHolder(int fd, bool created, const struct stat& st)
{
    if (!created && !holdsALockFilesText(fd, st))
        return;
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    [[maybe_unused]] const bool named
        = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.constData(), size_t(pid.size()), 0) == pid.size();
}

} // namespace

bool IsLockFileText(QByteArrayView text)
{
    if (text.size() > kMostALockFileHolds)
        return false;
    for (const char c : text) {
        if (c == '\n')
            break;
        if (!(c >= '0' && c <= '9') && c != ' ' && c != '\t' && c != '\r' && c != '\v' && c != '\f')
            return false;
    }
    return true;
}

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
        const auto [fd, created, vanished] = openLockFile(path);
        if (fd < 0) {
            // Taken from the path between the two opens by a copy that ended then; but a link that
            // leads nowhere stays so, and no file is made through it.
            struct stat link { };
            if (vanished && !(::lstat(path.constData(), &link) == 0 && S_ISLNK(link.st_mode)))
                continue;
            return ProgramLock::Refused;
        }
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
                nameHolder(fd, created, locked);
                lock = { clean, path, fd, locked.st_dev, locked.st_ino, created };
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
        // Removed while still held, and only where this run made it and the path still leads to
        // that very file, not through a link.
        struct stat atPath { };
        if (lock.created && ::lstat(lock.path.constData(), &atPath) == 0 && S_ISREG(atPath.st_mode)
            && atPath.st_dev == lock.device && atPath.st_ino == lock.inode)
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
