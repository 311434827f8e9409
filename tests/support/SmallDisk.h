#pragma once
// A small file system of its own for a test that needs a database its file system refuses to take a
// change: mounted over a folder, made read-only or filled up.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>

namespace vexa::test {

// The test process's own mount namespace, taken once (by the thread that runs the tests): what it
// mounts there the machine does not see, and it goes with the process however the process ends.
// False where the machine does not let the process take one.
inline bool ownMountNamespace()
{
    // Private from "/" down, so that no mount made here reaches the machine's own table.
    static const bool own
        = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

// A small file system of its own (tmpfs) mounted over a folder for one test, in the process's own
// mount namespace, unmounted with it; `mounted` is false where the machine does not let the test
// mount one.
class SmallDisk {
public:
    SmallDisk(const QString& folder, qint64 bytes)
        : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes);
        mounted = ownMountNamespace()
            && ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool makeReadOnly()
    {
        return ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Writes a file until the disk takes no more.
    void fill()
    {
        QFile filler(QFile::decodeName(m_folder) + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) { }
    }

    bool mounted = false;

private:
    QByteArray m_folder;
};

} // namespace vexa::test
