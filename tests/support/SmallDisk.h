#pragma once
// A small file system of its own for a test that needs a database its file system refuses to take a
// change: mounted over a folder, made read-only or filled up.
#include "support/ProcessState.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vexa::test {

// Writes a line into one of the process's own files under /proc.
inline bool writeProcFile(const char* path, const QByteArray& line)
{
    QFile f(QString::fromLatin1(path));
    return f.open(QIODevice::WriteOnly) && f.write(line) == line.size();
}

// Where the calling thread was moved by `newMountNamespace`.
enum class NewNamespace { None, Mounts, UserAndMounts };

// Moves the calling thread into a mount namespace of its own: what it mounts there the machine does
// not see. A user without the right to mount takes a user namespace with it (a process of one
// thread only), where he has the capabilities of its owner and is himself for every file, or root
// where `asRoot` (who passes the modes of his own files, as root does).
inline NewNamespace newMountNamespace(bool asRoot = false)
{
    if (::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0)
        return NewNamespace::Mounts;
    const QByteArray uid = QByteArray::number(::geteuid());
    const QByteArray gid = QByteArray::number(::getegid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeProcFile("/proc/self/setgroups", "deny")
        || !writeProcFile("/proc/self/uid_map", (asRoot ? QByteArray("0") : uid) + " " + uid + " 1")
        || !writeProcFile("/proc/self/gid_map", (asRoot ? QByteArray("0") : gid) + " " + gid + " 1"))
        return NewNamespace::None;
    return NewNamespace::UserAndMounts;
}

// Of the capabilities a user namespace gave, keeps those that mount (and go back to a namespace and
// root after a bind of a test's own): files and folders are judged for the user as outside it, so a
// later test meets the modes it would meet alone.
inline bool keepOnlyMountCapabilities()
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] {};
    for (const int cap : { CAP_SYS_ADMIN, CAP_SYS_CHROOT }) {
        data[CAP_TO_INDEX(cap)].effective |= CAP_TO_MASK(cap);
        data[CAP_TO_INDEX(cap)].permitted |= CAP_TO_MASK(cap);
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

// The names of this process's threads.
inline QStringList threadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        names << (comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll().trimmed()) : task);
    }
    return names;
}

// The test process's own mount namespace, taken once (by the thread that runs the tests), and kept:
// it goes with the process however the process ends, and leaves its root and working folder as they
// were. Empty where it is taken, else why the machine allows none, or none whose "/" is private.
inline const std::string& mountNamespaceRefusal()
{
    static const std::string refusal = []() -> std::string {
        // A user namespace is taken only by a process of one thread: the idle threads the program's
        // work left in the shared pool are let go first, and their ends waited for (a thread let go
        // is gone from the system a moment after the pool hears it end).
        if (::geteuid() != 0) {
            QThreadPool::globalInstance()->waitForDone();
            QDeadlineTimer gone(std::chrono::seconds(5));
            while (threadNames().size() > 1 && !gone.hasExpired())
                QThread::msleep(1);
        }
        const QStringList threads = threadNames();
        const NewNamespace taken = newMountNamespace();
        if (taken == NewNamespace::None && ::geteuid() == 0)
            return "this user may not take a mount namespace";
        if (taken == NewNamespace::None && threads.size() == 1)
            return "this user may not mount, nor take a user namespace where he could";
        if (taken == NewNamespace::None)
            return "this user may not mount, nor take a user namespace where he could (one is taken only "
                   "by a process of one thread, and this one has "
                + std::to_string(threads.size()) + ": " + threads.join(u", ").toStdString() + ")";
        keepNamespacesForTheProcess();
        if (taken == NewNamespace::UserAndMounts && !keepOnlyMountCapabilities())
            return "the capabilities of the test's user namespace could not be narrowed to mounting";
        // Private from "/" down, so that no mount made here reaches the machine's own table.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "the root is no mount point (a chroot's) that a namespace of its own could make private";
        return {};
    }();
    return refusal;
}
inline bool ownMountNamespace()
{
    return mountNamespaceRefusal().empty();
}

// A small file system of its own (tmpfs) mounted over a folder for one test, in the process's own
// mount namespace, unmounted with it; `mounted` is false where the machine does not let the test
// mount one, and `why` says why.
class SmallDisk {
public:
    SmallDisk(const QString& folder, qint64 bytes)
        : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes);
        why = mountNamespaceRefusal();
        if (why.empty() && ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, options.constData()) != 0)
            why = std::string("a file system (tmpfs) could not be mounted: ") + std::strerror(errno);
        mounted = why.empty();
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
    std::string why;

private:
    QByteArray m_folder;
};

// What the file at `path` holds; "(no file)" when it cannot be read.
inline QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
}

// The disk the path is on; 0 when there is nothing there.
inline dev_t deviceOf(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : 0;
}

// Whether the file at `path` is still a database file (its engine's header), not a file written over it.
inline bool isDatabaseFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
}

// A small disk with no room left that holds a file of the user's (`mine`), for a test of a write the
// user aims at it or at a new name beside it (`fresh`): the write is to leave the disk as it was.
class FullDiskWithAUsersFile {
public:
    FullDiskWithAUsersFile(const QString& folder, const QString& mineName, const QString& freshName)
        : disk(folder, 256 << 10)
        , mine(QDir(folder).filePath(mineName))
        , fresh(QDir(folder).filePath(freshName))
        , m_folder(folder)
    {
        if (!disk.mounted)
            return;
        QFile f(mine);
        if (f.open(QIODevice::WriteOnly))
            f.write(kMine);
        f.close();
        disk.fill();
    }
    // Where the write is aimed at: the user's file, then the new name.
    QStringList targets() const { return { mine, fresh }; }
    // The user's file as it was, and no other file on the disk (no new one, no temporary left).
    ::testing::AssertionResult asItWas() const
    {
        const QByteArray now = bytesOf(mine);
        const QStringList files
            = QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        const QStringList expected { QStringLiteral("filler"), QFileInfo(mine).fileName() };
        QStringList sorted = expected;
        sorted.sort();
        if (now == kMine && files == sorted)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << "the user's file holds \"" << now.toStdString() << "\"; the disk holds "
            << files.join(QStringLiteral(", ")).toStdString();
    }

    SmallDisk disk;
    const QString mine;
    const QString fresh;

private:
    static constexpr const char* kMine = "the user's own file, kept byte for byte";
    QString m_folder;
};

} // namespace vexa::test
