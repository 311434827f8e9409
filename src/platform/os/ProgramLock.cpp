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
    bool created = false; // by this start, at the path itself
    bool throughLink = false; // the path is a symbolic link, and this the file it leads to
    bool vanished = false; // there at the first open and gone at the second: try again
    ProgramLock refusal = ProgramLock::Held; // why there is no file, where there is none
    int error = 0;
};

int openRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd = -1;
    do
        fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

Opened refusedFor(int error, ProgramLock refusal)
{
    return { .refusal = refusal, .error = error };
}

// Why a file already at the path would not open.
Opened notOpened(int error)
{
    switch (error) {
    case ENOENT:
        return { .vanished = true };
    case EACCES:
    case EPERM:
        return refusedFor(error, ProgramLock::NotPermitted);
    case EISDIR:
    case ENXIO: // a socket
        return refusedFor(error, ProgramLock::NotAFile);
    default:
        return refusedFor(error, ProgramLock::Unlockable);
    }
}

// Child processes (the updater, a rollover) are started with the lock's file closed: one that
// outlived the program would otherwise hold its folder. Only a file this run made at the path is
// its own to remove at the end; one already there (a killed copy's, a user's, a link to a file
// elsewhere) is locked where it is and left. A file is opened for writing only where the path is
// no link: what a link leads to is only read. Without O_NONBLOCK a fifo put there would hang the
// start.
Opened openLockFile(const QByteArray& path)
{
    const char* name = path.constData();
    int fd = openRetrying(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0)
        return { fd, true };
    if (errno != EEXIST) {
        // The folder said it may be written, and then took no file: rights that say otherwise for
        // this very file are the folder's to tell; a full or failing disk is told as it is.
        const int error = errno;
        if (error == EACCES || error == EPERM || error == EROFS)
            return refusedFor(error, ProgramLock::Refused);
        return refusedFor(error, ProgramLock::Unlockable);
    }
    constexpr int kAsItIs = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    fd = openRetrying(name, O_RDWR | kAsItIs);
    // A file another user left, which this one may not write (or one marked read-only, or a
    // program being run): read access is enough for its lock.
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY))
        fd = openRetrying(name, O_RDONLY | kAsItIs);
    if (fd >= 0)
        return { fd };
    if (errno != ELOOP)
        return notOpened(errno);
    fd = openRetrying(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0)
        return { fd, false, true };
    const int error = errno;
    if (error != ENOENT && error != ELOOP)
        return notOpened(error);
    // A link that leads nowhere (or round in a loop) stays so: no file is made through it.
    struct stat link { };
    if (::lstat(name, &link) != 0)
        return notOpened(errno);
    if (!S_ISLNK(link.st_mode))
        return { .vanished = true };
    return refusedFor(error, ProgramLock::LeadsNowhere);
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
// (another user's) is held all the same. A file already there is written only where it holds
// nothing but a lock file's text and the path is its one name: never through a symbolic link nor
// a hard link, whose file is some other place's too (a database's, a note's). It is written in
// place, so its mode and owner are kept.
void nameHolder(int fd, const Opened& opened, const struct stat& st)
{
    if (!opened.created && (opened.throughLink || st.st_nlink != 1 || !holdsALockFilesText(fd, st)))
        return;
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    [[maybe_unused]] const bool named
        = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.constData(), size_t(pid.size()), 0) == pid.size();
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

template <typename Allowed> bool allOf(QByteArrayView text, Allowed allowed)
{
    for (const char c : text)
        if (!allowed(c))
            return false;
    return true;
}

// What this program writes, and what a copy killed on the way left: a process number on a line of
// its own, maybe half written or not yet written, with nothing but blanks about it.
bool isProcessNumberText(QByteArrayView text)
{
    while (!text.isEmpty() && (isBlank(text.back()) || text.back() == '\n'))
        text.chop(1);
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    return allOf(text, isDigit);
}

// What the program's earlier lock, a QLockFile, writes, whole: a line each for the process number,
// the program's file name, the machine's host name, its id and the id of its boot.
bool isQtLockText(QByteArrayView text)
{
    if (!text.endsWith('\n'))
        return false;
    text.chop(1);
    QByteArrayView lines[5];
    for (qsizetype i = 0; i < 4; ++i) {
        const qsizetype end = text.indexOf('\n');
        if (end < 0)
            return false;
        lines[i] = text.first(end);
        text = text.sliced(end + 1);
    }
    lines[4] = text;
    const auto fileName
        = [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f && c != '/'; };
    const auto hostName = [](char c) {
        return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.'
            || c == '_';
    };
    return !lines[0].isEmpty() && allOf(lines[0], isDigit) && allOf(lines[1], fileName)
        && allOf(lines[2], hostName) && allOf(lines[3], isHexDigit)
        && allOf(lines[4], [](char c) { return isHexDigit(c) || c == '-'; });
}

} // namespace

bool IsLockFileText(QByteArrayView text)
{
    return text.size() <= kMostALockFileHolds && (isProcessNumberText(text) || isQtLockText(text));
}

QString ProgramLockFile(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("vexa2013.lock"));
}

ProgramLock LockProgramFolder(const QString& folder, int* cause)
{
    Lock& lock = current();
    const QString clean = QDir::cleanPath(folder);
    if (lock.fd >= 0 && lock.folder == clean)
        return ProgramLock::Held;
    UnlockProgramFolder();

    const auto refused = [cause](ProgramLock refusal, int error) {
        if (cause)
            *cause = error;
        return refusal;
    };
    // The program writes its database, backups and logs beside the lock: a folder it may not write
    // is refused, whether or not an earlier start left its lock file there.
    if (::access(QFile::encodeName(clean).constData(), W_OK) != 0)
        return refused(ProgramLock::Refused, errno);
    const QByteArray path = QFile::encodeName(ProgramLockFile(clean));
    // Whatever is at the path and cannot be held is told as it is, and the start goes no further:
    // a lock taken some other way there could not see a copy that holds the file.
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const Opened opened = openLockFile(path);
        if (opened.vanished)
            continue; // taken from the path between the two opens by a copy that ended then
        if (opened.fd < 0)
            return refused(opened.refusal, opened.error);
        const int fd = opened.fd;
        // Only a plain file is a lock file: a folder, a fifo or a device put there (or led to) is
        // nothing this start may hold the folder by.
        struct stat kind { };
        if (::fstat(fd, &kind) != 0) {
            const int error = errno;
            ::close(fd);
            return refused(ProgramLock::Unlockable, error);
        }
        if (!S_ISREG(kind.st_mode)) {
            ::close(fd);
            return refused(ProgramLock::NotAFile, 0);
        }
        if (openedHook())
            openedHook()();
        if (const int error = lockFile(fd); error != 0) {
            ::close(fd);
            return error == EWOULDBLOCK ? ProgramLock::OtherCopy : refused(ProgramLock::Unlockable, error);
        }
        // A copy that ends removes its file while it still holds it: a start that opened the file
        // before then holds one no longer at the path, and opens the one there now. A file opened
        // as no link is still the path's own only where the path is still no link.
        struct stat locked { };
        if (::fstat(fd, &locked) != 0) {
            const int error = errno;
            ::close(fd);
            return refused(ProgramLock::Unlockable, error);
        }
        struct stat atPath { };
        const int looked
            = opened.throughLink ? ::stat(path.constData(), &atPath) : ::lstat(path.constData(), &atPath);
        if (looked == 0) {
            if (atPath.st_dev == locked.st_dev && atPath.st_ino == locked.st_ino) {
                nameHolder(fd, opened, locked);
                lock = { clean, path, fd, locked.st_dev, locked.st_ino, opened.created };
                return ProgramLock::Held;
            }
        } else if (errno != ENOENT) {
            const int error = errno;
            ::close(fd);
            return refused(ProgramLock::Unlockable, error);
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
