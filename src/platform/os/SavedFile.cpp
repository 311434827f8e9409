#include "platform/os/SavedFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>

#include <mutex>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace vexa::os {

namespace {

// Less room than this left on the disk of a file whose write failed: the disk was full, whatever
// the system's words for the failure.
constexpr qint64 kFullDiskRoom = 1 << 20;

// The most links followed from a path before it is taken as it stands (a loop of links).
constexpr int kMostLinks = 40;

const QString kPartMark = u".vexa-"_s;
const QString kPartEnd = u".part"_s;
constexpr int kPartDigits = 12;

std::mutex& judgeMutex()
{
    static std::mutex mutex;
    return mutex;
}

OwnFileJudge& installedJudge()
{
    static OwnFileJudge judge;
    return judge;
}

QString systemWords(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The process's file mode mask, read without changing it (umask() can only be read by setting it,
// which would race with files other threads create).
mode_t currentUmask()
{
    QFile status(u"/proc/self/status"_s);
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line; !(line = status.readLine()).isEmpty();) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return static_cast<mode_t>(mask & 0777);
            }
        }
    }
    return 022;
}

} // namespace

QString fullDiskText(const QString& what, const QString& path)
{
    return u"The disk that holds the %1 %2 is full. Make room on it, then try again."_s.arg(
        what, QDir::toNativeSeparators(path));
}

bool diskIsFull(const QString& path, qint64 needed)
{
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    const qint64 room = disk.isValid() ? disk.bytesAvailable() : -1;
    return room >= 0 && room < std::max(needed, kFullDiskRoom);
}

void setOwnFileJudge(OwnFileJudge judge)
{
    const std::lock_guard lock(judgeMutex());
    installedJudge() = std::move(judge);
}

QString ownFileRefusal(const QString& path)
{
    OwnFileJudge judge;
    {
        const std::lock_guard lock(judgeMutex());
        judge = installedJudge();
    }
    return judge && !path.isEmpty() ? judge(path) : QString();
}

QString writtenPath(const QString& path)
{
    QString at = QFileInfo(path).absoluteFilePath();
    for (int i = 0; i < kMostLinks; ++i) {
        const QByteArray name = QFile::encodeName(at);
        struct stat st { };
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (length <= 0 || length >= target.size())
            return at;
        target.truncate(length);
        at = QDir::cleanPath(QFileInfo(at).absoluteDir().absoluteFilePath(QFile::decodeName(target)));
    }
    return at;
}

QString readOnlyRefusal(const QString& path)
{
    const QString written = writtenPath(path);
    const QByteArray name = QFile::encodeName(written);
    struct stat st { };
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    const QString shown = QDir::toNativeSeparators(path);
    // The mode is asked first: root may write any file, but one its mode marks read-only is the
    // user's word that it is to stay as it is.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return u"The file %1 is read-only, so it was left as it is. Choose another file, or make this one "
               "writable, then try again."_s.arg(shown);
    if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM))
        return u"The file %1 cannot be written: permission denied (the file's access keeps you out), so it "
               "was left as it is. Choose another file, or make this one writable for you, then try again."_s
                   .arg(shown);
    return {};
}

QString writeRefusal(const QString& path)
{
    if (const QString own = ownFileRefusal(path); !own.isEmpty())
        return own;
    return readOnlyRefusal(path);
}

mode_t modeForWritten(const QString& written)
{
    struct stat st { };
    if (::stat(QFile::encodeName(written).constData(), &st) == 0)
        return st.st_mode & 07777;
    return 0666 & ~currentUmask();
}

PartBeside::PartBeside(const QString& written)
{
    const QFileInfo info(written);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const quint64 random = QRandomGenerator::global()->generate64() & ((quint64(1) << 48) - 1);
        m_path = info.absoluteDir().filePath(u'.' + info.fileName() + kPartMark
            + u"%1"_s.arg(random, kPartDigits, 16, QLatin1Char('0')) + kPartEnd);
        m_fd = ::open(QFile::encodeName(m_path).constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (m_fd >= 0) {
            // Held while it is written: a later write of the same name leaves it alone.
            ::flock(m_fd, LOCK_EX | LOCK_NB);
            return;
        }
        m_error = errno;
        if (m_error != EEXIST)
            break;
    }
    m_path.clear();
}

PartBeside::~PartBeside()
{
    if (m_fd < 0)
        return;
    // Only while the name still leads to the very file this made (by O_EXCL, under its own name):
    // a file put in its place meanwhile is no file of ours.
    const QByteArray path = QFile::encodeName(m_path);
    struct stat made { };
    struct stat there { };
    if (!m_placed && ::fstat(m_fd, &made) == 0 && ::lstat(path.constData(), &there) == 0
        && made.st_dev == there.st_dev && made.st_ino == there.st_ino)
        ::unlink(path.constData());
    ::close(m_fd);
}

void PartBeside::placed()
{
    m_placed = true;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool isPartName(const QString& name, const QString& target)
{
    static const QString pattern = u"\\.%1%2[0-9a-f]{%3}%4"_s;
    const QRegularExpression part(QRegularExpression::anchoredPattern(
        pattern.arg(QRegularExpression::escape(target), QRegularExpression::escape(kPartMark))
            .arg(kPartDigits)
            .arg(QRegularExpression::escape(kPartEnd))));
    return part.match(name).hasMatch();
}

void removeLeftoversBeside(const QString& written)
{
    const QFileInfo info(written);
    const QDir folder = info.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isPartName(name, info.fileName()))
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        struct stat at { };
        if (::lstat(path.constData(), &at) != 0)
            continue;
        // A write makes its temporary file new, a plain file, never a link: anything else of the name
        // is no write's of ours, and stays.
        if (!S_ISREG(at.st_mode))
            continue;
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held { };
        // No write holds it: the write that made it was cut short. Removed while held, and only
        // where the name still leads to the very file looked at.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_dev == at.st_dev
            && held.st_ino == at.st_ino)
            ::unlink(path.constData());
        ::close(fd);
    }
}

namespace {

struct FolderSyncFailure {
    int error = 0;
    QString folder;
};

FolderSyncFailure& folderSyncFailure()
{
    static FolderSyncFailure failure;
    return failure;
}

} // namespace

void setFolderSyncFailure(int error, const QString& folder)
{
    const std::lock_guard lock(judgeMutex());
    folderSyncFailure() = { error, folder.isEmpty() ? QString() : QFileInfo(folder).absoluteFilePath() };
}

int syncFolderOf(const QString& placed)
{
    {
        const std::lock_guard lock(judgeMutex());
        const FolderSyncFailure& failure = folderSyncFailure();
        if (failure.error != 0
            && (failure.folder.isEmpty() || failure.folder == QFileInfo(placed).absolutePath()))
            return failure.error;
    }
    const int folder = ::open(
        QFile::encodeName(QFileInfo(placed).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return errno;
    const int synced = ::fsync(folder) == 0 ? 0 : errno;
    ::close(folder);
    // A file system that keeps no folders to sync (EINVAL) has nothing to confirm.
    return synced == EINVAL ? 0 : synced;
}

SavedFile::SavedFile(const QString& path, const QString& what, const QString& otherwise)
    : m_chosen(path)
    , m_what(what)
    , m_otherwise(otherwise)
{
}

SavedFile::~SavedFile()
{
    if (isOpen())
        QFile::close();
}

bool SavedFile::openForWriting()
{
    if (const QString refusal = writeRefusal(m_chosen); !refusal.isEmpty())
        return failWith(refusal);
    m_written = writtenPath(m_chosen);
    removeLeftoversBeside(m_written);
    m_part = std::make_unique<PartBeside>(m_written);
    if (!m_part->ok())
        return failWith(why(m_part->error(), 0));
    setFileName(m_part->path());
    if (!QFile::open(m_part->handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return failWith(why(0, 0));
    return true;
}

bool SavedFile::commit()
{
    if (!m_failure.isEmpty() || !isOpen() || !m_part)
        return false;
    const qint64 written = pos();
    // What fit the buffer was told written before it reached the disk: the flush, then the sync, is
    // where a full disk shows.
    if (!flush() || error() != QFileDevice::NoError)
        return failWith(why(0, written));
    if (::fsync(m_part->handle()) != 0)
        return failWith(why(errno, written));
    if (::fchmod(m_part->handle(), modeForWritten(m_written)) != 0)
        return failWith(why(errno, written));
    // A last look before it takes the place: the file there may have become one not to replace.
    if (const QString refusal = writeRefusal(m_chosen); !refusal.isEmpty())
        return failWith(refusal);
    QFile::close();
    if (std::rename(QFile::encodeName(m_part->path()).constData(), QFile::encodeName(m_written).constData())
        != 0)
        return failWith(why(errno, written));
    m_part->placed();
    if (const int error = syncFolderOf(m_written); error != 0) {
        m_failure = u"The file %1 was written, but the disk did not confirm that it keeps it under its name "
                    "(%2): it may be lost if the machine stops now. Please try again."_s.arg(
                        QDir::toNativeSeparators(m_chosen), systemWords(error));
        return false;
    }
    return true;
}

QString SavedFile::failure() const
{
    return m_failure;
}

QString SavedFile::why(int systemError, qint64 needed) const
{
    const QString target = m_written.isEmpty() ? m_chosen : m_written;
    if (systemError == ENOSPC || systemError == EDQUOT || error() == QFileDevice::ResourceError
        || diskIsFull(target, needed))
        return fullDiskText(m_what, m_chosen);
    return m_otherwise.arg(
        QDir::toNativeSeparators(m_chosen), systemError ? systemWords(systemError) : errorString());
}

bool SavedFile::failWith(const QString& why)
{
    m_failure = why;
    if (isOpen())
        QFile::close();
    // Nothing of it reaches the path: the temporary file goes.
    m_part.reset();
    return false;
}

} // namespace vexa::os
