// Arbitrary bytes left at the program folder's lock file, met by a start: it must never crash, and
// it writes over only what a lock file holds, leaving every other file's bytes as they were.
#include "platform/os/ProgramLock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QByteArray left(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = vexa::os::ProgramLockFile(folder.path());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(left) != left.size())
            return 0;
    }
    if (vexa::os::LockProgramFolder(folder.path()) != vexa::os::ProgramLock::Held)
        std::abort();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray now = file.readAll();
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    if (now != (vexa::os::IsLockFileText(left) ? pid : left))
        std::abort();
    vexa::os::UnlockProgramFolder();
    // A file that was there before the start stays.
    if (!QFile::exists(path))
        std::abort();
    return 0;
}
