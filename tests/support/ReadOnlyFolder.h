#pragma once
// A folder this process may not write, for a test that needs the program to meet one however
// privileged the user who runs the tests is.
#include <QByteArray>
#include <QFile>
#include <QString>

#include "support/KeptMode.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexa::test {

// The calling thread's root and working folder, held open from its making: a move into another
// mount namespace (setns) sets both to that namespace's own root, and this gives them back. Held by
// descriptor, not by name, so that a root the process was started in (a chroot) is found again
// even where no name leads back to it.
class RootAndFolder {
public:
    RootAndFolder()
        : m_root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC))
        , m_folder(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~RootAndFolder()
    {
        if (m_root >= 0)
            ::close(m_root);
        if (m_folder >= 0)
            ::close(m_folder);
    }
    RootAndFolder(const RootAndFolder&) = delete;
    RootAndFolder& operator=(const RootAndFolder&) = delete;

    bool held() const { return m_root >= 0 && m_folder >= 0; }
    // The thread is in the root and folder it had when this was made.
    bool giveBack() const
    {
        return held() && ::fchdir(m_root) == 0 && ::chroot(".") == 0 && ::fchdir(m_folder) == 0;
    }

private:
    int m_root;
    int m_folder;
};

// Makes `folder` one this process may not write, judged as the program judges it (access(2) on the
// folder), for the guard's life: by its mode, and where modes do not stop the user (root writes any
// folder) by a read-only bind of the folder onto itself, in a mount namespace of the test's own
// thread that no other process sees. The thread goes back to the namespace, root and working folder
// it had as soon as the bind cannot be made, and when the guard ends. `held` is false when neither
// way works, and `why` says why.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder)
        : m_path(QFile::encodeName(folder))
        , m_mode(m_path, [](mode_t) { return mode_t(0555); })
    {
        if (::access(m_path.constData(), W_OK) != 0) {
            held = true;
            return;
        }
        why = enterOwnNamespace();
        if (!why.isEmpty())
            leave();
    }
    ~ReadOnlyFolder() { leave(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool held = false;
    QString why;

private:
    // Binds the folder read-only in a mount namespace of the thread's own: empty when it holds, else
    // why not.
    QString enterOwnNamespace()
    {
        const QString cannot = QStringLiteral("this user can write any folder, and ");
        if (!m_root.held())
            return cannot + QStringLiteral("its root or working folder cannot be held open");
        m_namespace = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
        if (m_namespace < 0 || ::unshare(CLONE_NEWNS) != 0)
            return cannot + QStringLiteral("may not take a mount namespace of its own");
        m_unshared = true;
        // A mount made under a mount that shares its mounts would reach the machine's own table:
        // the mount that holds the folder is made private first, in this namespace alone. It is
        // the deepest one above the folder, which need not be "/": a chroot's root is no mount
        // point, though its /tmp may be one.
        if (!makeHoldingMountPrivate())
            return cannot
                + QStringLiteral("no mount that holds the folder (a chroot's root is none) could be "
                                 "made private in a namespace of its own");
        if (::mount(m_path.constData(), m_path.constData(), nullptr, MS_BIND, nullptr) != 0)
            return cannot + QStringLiteral("may not bind a folder");
        m_bound = true;
        if (::mount(nullptr, m_path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return cannot + QStringLiteral("may not make a bound folder read-only");
        if (::access(m_path.constData(), W_OK) == 0)
            return cannot + QStringLiteral("writes a folder mounted read-only");
        held = true;
        return {};
    }
    // The folder's own path and then each folder above it, up to "/", until one is a mount's root:
    // no other path can be made private, so the first that takes it is the mount that holds it.
    bool makeHoldingMountPrivate() const
    {
        char* real = ::realpath(m_path.constData(), nullptr);
        if (!real)
            return false;
        QByteArray at(real);
        ::free(real);
        for (;;) {
            if (::mount(nullptr, at.constData(), nullptr, MS_REC | MS_PRIVATE, nullptr) == 0)
                return true;
            if (at == "/")
                return false;
            const qsizetype slash = at.lastIndexOf('/');
            at.truncate(slash > 0 ? slash : 1);
        }
    }
    // Back to the namespace, root and working folder the thread had; once.
    void leave()
    {
        if (m_bound)
            ::umount2(m_path.constData(), MNT_DETACH);
        m_bound = false;
        if (m_unshared) {
            EXPECT_EQ(::setns(m_namespace, CLONE_NEWNS), 0)
                << "the test's mount namespace was not given back";
            EXPECT_TRUE(m_root.giveBack()) << "the test's root and working folder were not given back";
        }
        m_unshared = false;
        if (m_namespace >= 0)
            ::close(m_namespace);
        m_namespace = -1;
    }

    QByteArray m_path;
    const KeptMode m_mode;
    const RootAndFolder m_root;
    int m_namespace = -1;
    bool m_unshared = false;
    bool m_bound = false;
};

} // namespace vexa::test
