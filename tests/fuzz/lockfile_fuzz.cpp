// Arbitrary bytes left at the program folder's lock file, met by a start: it must never crash, and
// it writes over only what a lock file holds, leaving every other file's bytes as they were; a file
// the lock file is a hard link to is some other place's too, and is never written whatever it holds.
#include "platform/os/ProgramLock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include <unistd.h>

namespace {

bool leave(const QString& path, const QByteArray& left)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(left) == left.size();
}

QByteArray readBack(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QByteArray left(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = vexa::os::ProgramLockFile(folder.path());
    if (!leave(path, left))
        return 0;
    if (vexa::os::LockProgramFolder(folder.path()) != vexa::os::ProgramLock::Held)
        std::abort();
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    if (readBack(path) != (vexa::os::IsLockFileText(left) ? pid : left))
        std::abort();
    vexa::os::UnlockProgramFolder();
    // A file that was there before the start stays.
    if (!QFile::exists(path))
        std::abort();

    const QString otherName = folder.filePath(QStringLiteral("other name"));
    if (!leave(path, left)
        || ::link(QFile::encodeName(path).constData(), QFile::encodeName(otherName).constData()) != 0)
        return 0;
    if (vexa::os::LockProgramFolder(folder.path()) != vexa::os::ProgramLock::Held)
        std::abort();
    if (readBack(otherName) != left)
        std::abort();
    vexa::os::UnlockProgramFolder();
    if (!QFile::exists(path) || readBack(otherName) != left)
        std::abort();
    QFile::remove(otherName);
    return 0;
}
