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
#include <unistd.h>

namespace vexa::test {

// Writes a line into one of the process's own files under /proc.
inline bool writeProcFile(const char* path, const QByteArray& line)
{
    QFile f(QString::fromLatin1(path));
    return f.open(QIODevice::WriteOnly) && f.write(line) == line.size();
}

// The test process's own mount namespace, taken once (by the thread that runs the tests): what it
// mounts there the machine does not see, and it goes with the process however the process ends.
// A user without the right to mount takes a user namespace with it, where he is root for his own
// mounts and himself for every file. False where the machine allows neither.
inline bool ownMountNamespace()
{
    static const bool own = [] {
        if (::unshare(CLONE_NEWNS) != 0) {
            const QByteArray uid = QByteArray::number(::geteuid());
            const QByteArray gid = QByteArray::number(::getegid());
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeProcFile("/proc/self/setgroups", "deny")
                || !writeProcFile("/proc/self/uid_map", "0 " + uid + " 1")
                || !writeProcFile("/proc/self/gid_map", "0 " + gid + " 1"))
                return false;
        }
        // Private from "/" down, so that no mount made here reaches the machine's own table.
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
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
