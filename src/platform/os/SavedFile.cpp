#include "platform/os/SavedFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <mutex>

#include <cerrno>
#include <cstring>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace vexa::os {

namespace {

// Less room than this left on the disk of a file whose write failed: the disk was full, whatever
// the system's words for the failure.
constexpr qint64 kFullDiskRoom = 1 << 20;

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

SavedFile::SavedFile(const QString& path, const QString& what, const QString& otherwise)
    : QSaveFile(path)
    , m_what(what)
    , m_otherwise(otherwise)
{
}

SavedFile::~SavedFile() = default;

bool SavedFile::openForWriting()
{
    if (const QString refusal = ownFileRefusal(fileName()); !refusal.isEmpty())
        return failWith(refusal);
    if (!QSaveFile::open(QIODevice::WriteOnly))
        return failWith(m_otherwise.arg(QDir::toNativeSeparators(fileName()), errorString()));
    return true;
}

bool SavedFile::commit()
{
    if (!m_failure.isEmpty() || !isOpen())
        return false;
    const qint64 written = pos();
    // What fit the buffer was told written before it reached the disk: the flush, then the sync, is
    // where a full disk shows.
    int systemError = 0;
    bool held = flush() && error() == QFileDevice::NoError;
    if (held && ::fsync(int(handle())) != 0) {
        systemError = errno;
        held = false;
    }
    const auto why = [&] {
        const QString path = fileName();
        if (systemError == ENOSPC || systemError == EDQUOT || error() == QFileDevice::ResourceError
            || diskIsFull(path, written))
            return fullDiskText(m_what, path);
        return m_otherwise.arg(QDir::toNativeSeparators(path),
            systemError ? QString::fromLocal8Bit(std::strerror(systemError)) : errorString());
    };
    if (!held)
        return failWith(why());
    if (!QSaveFile::commit()) {
        m_failure = why();
        return false;
    }
    return true;
}

QString SavedFile::failure() const
{
    return m_failure;
}

bool SavedFile::failWith(const QString& why)
{
    m_failure = why;
    if (isOpen()) {
        // Nothing of it reaches the path: the temporary file goes.
        cancelWriting();
        QSaveFile::commit();
    }
    return false;
}

} // namespace vexa::os
