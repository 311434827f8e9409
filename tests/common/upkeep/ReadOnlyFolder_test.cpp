// The read-only guard leaves the test where it found it: the same root, working folder and mount
// namespace after it as before, whether it held or not, so that every later case of the executable
// runs where the first one did.
#include "support/ReadOnlyFolder.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using vexa::test::ReadOnlyFolder;

struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};
FileId fileAt(const char* path)
{
    struct stat st { };
    if (::stat(path, &st) != 0)
        return {};
    return { st.st_dev, st.st_ino };
}

// Where the calling thread is: its root, its working folder and its mount namespace.
struct Place {
    FileId root = fileAt("/");
    FileId folder = fileAt(".");
    FileId mounts = fileAt("/proc/thread-self/ns/mnt");
    bool operator==(const Place&) const = default;
};

bool writable(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}
mode_t modeOf(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(ReadOnlyFolderGuard, GivesBackTheRootFolderAndNamespaceWhereTheTestsRun)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const mode_t mode = modeOf(dir.path());
    const Place before;
    {
        const ReadOnlyFolder readOnly(dir.path());
        EXPECT_EQ(readOnly.held, !writable(dir.path())) << readOnly.why.toStdString();
        EXPECT_EQ(readOnly.held, readOnly.why.isEmpty()) << readOnly.why.toStdString();
    }
    EXPECT_TRUE(Place() == before) << "the guard moved the test's root, working folder or namespace";
    EXPECT_TRUE(writable(dir.path()));
    EXPECT_EQ(modeOf(dir.path()), mode);
}

// What a child that ran the guard in a root of its own saw, as bits of its exit code.
enum Seen { RootMoved = 1, FolderMoved = 2, NamespaceMoved = 4, WritableWhileHeld = 8, Held = 16 };
constexpr int kCannotSetUp = 100;

// In a child process that passes every mode, as root does: `root` made its root (a mount point of
// its own, or only a folder: a chroot's root), working in its folder "work", the guard made over its
// folder "data". Its /proc is the machine's, bound there.
[[noreturn]] void guardInARootOfItsOwn(const QByteArray& root, bool mountPoint)
{
    const QByteArray proc = root + "/proc";
    if (vexa::test::newMountNamespace(true) == vexa::test::NewNamespace::None
        || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || (mountPoint && ::mount(root.constData(), root.constData(), nullptr, MS_BIND, nullptr) != 0)
        || ::mount("/proc", proc.constData(), nullptr, MS_BIND | MS_REC, nullptr) != 0
        || ::chdir((root + "/work").constData()) != 0 || ::chroot(root.constData()) != 0)
        ::_exit(kCannotSetUp);
    const Place before;
    int seen = 0;
    {
        const ReadOnlyFolder readOnly(QStringLiteral("/data"));
        if (readOnly.held)
            seen |= Held | (writable(QStringLiteral("/data")) ? WritableWhileHeld : 0);
    }
    const Place after;
    seen |= (after.root == before.root ? 0 : RootMoved) | (after.folder == before.folder ? 0 : FolderMoved)
        | (after.mounts == before.mounts ? 0 : NamespaceMoved);
    ::_exit(seen);
}

// A root of the test's own that is a mount point, where the guard holds and the move back to the
// test's namespace would set the root to that namespace's own; and one that is only a folder, where
// no mount above the folder can be made private and the guard goes back at once without a bind.
TEST(ReadOnlyFolderGuard, GivesBackTheRootFolderAndNamespaceInARootOfItsOwn)
{
    for (const bool mountPoint : { true, false }) {
        SCOPED_TRACE(mountPoint ? "a root that is a mount point" : "a root that is only a folder");
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        for (const char* folder : { "work", "data", "proc" })
            ASSERT_TRUE(QDir(root.path()).mkdir(QString::fromLatin1(folder)));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            guardInARootOfItsOwn(QFile::encodeName(root.path()), mountPoint);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const int seen = WEXITSTATUS(status);
        if (seen == kCannotSetUp)
            GTEST_SKIP() << "this user may not take a mount namespace whose \"/\" is private (a chroot's "
                            "root is no mount point), so no root of the test's own can be made";
        EXPECT_FALSE(seen & RootMoved) << "the guard moved the root";
        EXPECT_FALSE(seen & FolderMoved) << "the guard moved the working folder";
        EXPECT_FALSE(seen & NamespaceMoved) << "the guard left its mount namespace";
        EXPECT_FALSE(seen & WritableWhileHeld);
        // The child may mount, so no mode stops it: the guard holds by a bind, where one may be made.
        EXPECT_EQ(bool(seen & Held), mountPoint);
    }
}

} // namespace
