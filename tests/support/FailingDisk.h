#pragma once
// A disk that fails on demand, for a test that needs a database whose writes the system refuses (a
// file made immutable, a disk that breaks, a network share that goes away), whose disk fills or breaks
// at a chosen write, whose reads the system fails (all of them, or one before it recovers) or whose
// folder refuses the journal: the engine's own file layer, wrapped, fails the writes to one database file
// (and, when asked, to its journal), its reads, or the journal's creation, with the code a real failure
// gives. Made the engine's default while it lives, so that a connection opened meanwhile goes through it.
// Its looks at the file can fail too (a share that stops answering refuses them while the open file
// still reads), and the file can be replaced or deleted under the connection, then put back. The
// engine's own opens of the file, and its own looks at it by name, can fail one at a time: the system
// calls of its file layer are wrapped while the disk lives.
#include "support/UnsearchableFolder.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace vexa::test {

class FailingDisk {
public:
    enum class Files { Database, DatabaseAndJournal };

    // Registered over the engine's default file layer; `database` is the file whose writes fail.
    explicit FailingDisk(const QString& database)
    {
        Fault& f = fault();
        f = Fault {};
        // The engine names a file by its full path, with its links resolved.
        f.path = QFile::encodeName(QFileInfo(database).canonicalFilePath());
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        if (!real || std::strcmp(real->zName, kName) == 0)
            return;
        s_real = real;
        s_vfs = *real;
        s_vfs.zName = kName;
        s_vfs.szOsFile = int(sizeof(File)) + real->szOsFile;
        s_vfs.xOpen = &open;
        s_vfs.pAppData = nullptr;
        registered = sqlite3_vfs_register(&s_vfs, 1) == SQLITE_OK;
        s_disk = this;
        wrapSystemCalls(real);
    }
    ~FailingDisk()
    {
        heal();
        fault() = Fault {};
        s_disk = nullptr;
        if (registered)
            sqlite3_vfs_unregister(&s_vfs);
        unwrapSystemCalls();
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // From now on every write (a sync, a truncation) of the files fails as an I/O error of the disk
    // or the network does.
    void failWrites(Files files = Files::Database) { arm(SQLITE_IOERR, files, 0); }
    // The disk breaks at a chosen write: the write after `writesLeft` more writes (to the database or
    // its journal), and every write, sync and truncation after it, fails as failWrites() has them fail.
    void failWritesAfter(int writesLeft) { arm(SQLITE_IOERR, Files::DatabaseAndJournal, writesLeft); }
    // The disk fills: the write after `writesLeft` more writes (to the database or its journal), and
    // every one after it, finds no room.
    void fillAfter(int writesLeft) { arm(SQLITE_FULL, Files::DatabaseAndJournal, writesLeft); }
    // From now on every read of the database file fails as the engine's own layer fails a read the
    // system gave up on (EIO from a disk or a network that failed): as SQLITE_IOERR_CORRUPTFS, which
    // a statement then reports as a damaged page.
    void failReads() { fault().readsFail = true; }
    // The read of the database file after `goodReads` more fails as failReads() fails it, and the reads
    // after it go through: a disk or a share that fails once and recovers.
    void failNextRead(int goodReads = 0)
    {
        fault().readOnce = true;
        fault().readsBefore = goodReads;
    }
    // The reads of the database file since the disk was made, failed ones included.
    int reads() const { return fault().reads; }
    // From now on the journal the engine makes beside the database as a change begins cannot be
    // created (a folder that refuses new files, a share that lost it).
    void refuseJournal() { fault().journalRefused = true; }
    // From now on every look at the database file (stat(2), the engine's own looks among them) fails,
    // as on a network share that stops answering, while the file the connection holds open still
    // reads and writes; the journal cannot be made beside it either. False when the system cannot be
    // made to refuse the looks.
    bool failLooks()
    {
        if (!m_unsearchable)
            m_unsearchable.emplace(QFileInfo(QFile::decodeName(fault().path)).absolutePath());
        return m_unsearchable->held;
    }
    bool looksFail() const { return m_unsearchable && m_unsearchable->held; }
    // The looks fail as failLooks() has them from the moment the engine has opened the database file,
    // before the connection it opens it for has looked at it.
    void failLooksOnceOpened() { fault().looksFailOnOpen = true; }
    // How long a failing system call of the engine goes on failing: that one call, or it and every one
    // after it (a disk that recovers, or one that stays broken).
    enum class Times { Once, FromThenOn };
    // The engine's open(2) of the database file after `goodOpens` more fails as a disk or a network
    // that failed fails it (EIO), `times` over; its read-write open and the read-only open it falls
    // back to count as two.
    void failOpen(int goodOpens = 0, Times times = Times::Once) { armCall(fault().opens, goodOpens, times); }
    // The same for the engine's looks at the database file by its name (stat(2), lstat(2)), as it
    // makes the full name of a file it opens and as it asks whether the file was moved.
    void failEngineLook(int goodLooks = 0, Times times = Times::Once)
    {
        armCall(fault().looks, goodLooks, times);
    }
    // The same for the engine's looks at the size of the database file it holds open (fstat(2) of its
    // descriptor), which fail as SQLITE_IOERR_FSTAT.
    void failSizeLook(int goodLooks = 0, Times times = Times::Once)
    {
        armCall(fault().sizes, goodLooks, times);
    }
    // The engine's opens of the database file, its looks at it by name and at the size of the file it
    // holds, since the disk was made (failed ones included), and how many of them failed.
    int engineOpens() const { return fault().opens.seen; }
    int engineLooks() const { return fault().looks.seen; }
    int engineSizeLooks() const { return fault().sizes.seen; }
    int failedEngineCalls() const
    {
        return fault().opens.failed + fault().looks.failed + fault().sizes.failed;
    }
    // Another copy of the file renamed over it at its path, as another copy of the program's Compact or
    // Restore puts its own file in place; or the file deleted. The connection keeps the one it holds,
    // which heal() puts back at the path. False when the file could not be moved aside.
    bool replaceFile()
    {
        const QByteArray copy = fault().path + "-copy";
        return putAside() && QFile::copy(QFile::decodeName(kept()), QFile::decodeName(copy))
            && std::rename(copy.constData(), fault().path.constData()) == 0;
    }
    bool deleteFile() { return putAside() && ::unlink(fault().path.constData()) == 0; }
    // The writes, reads, looks and the journal go through again, and the file is back at its path.
    void heal()
    {
        fault().code = 0;
        fault().readsFail = false;
        fault().readOnce = false;
        fault().journalRefused = false;
        fault().looksFailOnOpen = false;
        fault().opens.disarm();
        fault().looks.disarm();
        fault().sizes.disarm();
        m_unsearchable.reset();
        if (m_putAside) {
            EXPECT_EQ(std::rename(kept().constData(), fault().path.constData()), 0);
            m_putAside = false;
        }
    }
    // Writes that failed since the fault was armed.
    int failedWrites() const { return fault().failed; }

    bool registered = false;

private:
    static constexpr const char* kName = "vexa-failing-disk";

    // The file the connection holds, kept by a second name while another or none has its path.
    QByteArray kept() const { return fault().path + "-held"; }
    bool putAside()
    {
        if (m_putAside)
            return false;
        m_putAside = ::link(fault().path.constData(), kept().constData()) == 0;
        return m_putAside;
    }

    // One kind of the engine's system calls on the database file: how many were made, and which fail.
    struct SystemCall {
        int seen = 0;
        int failed = 0;
        int goodBefore = -1; // disarmed while negative
        bool fromThenOn = false;
        void disarm()
        {
            goodBefore = -1;
            fromThenOn = false;
        }
        // Whether this call, one more of its kind, fails.
        bool strikes()
        {
            ++seen;
            if (goodBefore < 0)
                return false;
            if (goodBefore > 0) {
                --goodBefore;
                return false;
            }
            if (!fromThenOn)
                goodBefore = -1;
            ++failed;
            return true;
        }
    };
    struct Fault {
        QByteArray path;
        int code = 0; // SQLITE_IOERR or SQLITE_FULL while armed
        Files files = Files::Database;
        int writesLeft = 0;
        int failed = 0;
        bool readsFail = false;
        bool readOnce = false; // one read fails, after readsBefore more
        int readsBefore = 0;
        int reads = 0;
        bool journalRefused = false;
        bool looksFailOnOpen = false;
        SystemCall opens;
        SystemCall looks;
        SystemCall sizes;
    };
    static Fault& fault()
    {
        static Fault f;
        return f;
    }
    static void armCall(SystemCall& call, int goodBefore, Times times)
    {
        call.goodBefore = goodBefore;
        call.fromThenOn = times == Times::FromThenOn;
    }

    // The engine's file layer reaches the system through a table of its own, which it lets a caller
    // fill: its opens and its looks by name go through these while the disk lives.
    using OpenCall = int (*)(const char*, int, int);
    using LookCall = int (*)(const char*, struct stat*);
    static bool atDatabase(const char* path)
    {
        return path && !fault().path.isEmpty() && fault().path == path;
    }
    static int engineOpen(const char* path, int flags, int mode)
    {
        if (atDatabase(path) && fault().opens.strikes()) {
            errno = EIO;
            return -1;
        }
        return reinterpret_cast<OpenCall>(s_open)(path, flags, mode);
    }
    static int engineStat(const char* path, struct stat* st)
    {
        if (atDatabase(path) && fault().looks.strikes()) {
            errno = EIO;
            return -1;
        }
        return reinterpret_cast<LookCall>(s_stat)(path, st);
    }
    static int engineLstat(const char* path, struct stat* st)
    {
        if (atDatabase(path) && fault().looks.strikes()) {
            errno = EIO;
            return -1;
        }
        return reinterpret_cast<LookCall>(s_lstat)(path, st);
    }
    static void wrapSystemCalls(sqlite3_vfs* files)
    {
        if (s_calls || files->iVersion < 3 || !files->xSetSystemCall || !files->xGetSystemCall)
            return;
        s_open = files->xGetSystemCall(files, "open");
        s_stat = files->xGetSystemCall(files, "stat");
        s_lstat = files->xGetSystemCall(files, "lstat");
        if (!s_open || !s_stat || !s_lstat)
            return;
        s_calls = files;
        files->xSetSystemCall(files, "open", reinterpret_cast<sqlite3_syscall_ptr>(&engineOpen));
        files->xSetSystemCall(files, "stat", reinterpret_cast<sqlite3_syscall_ptr>(&engineStat));
        files->xSetSystemCall(files, "lstat", reinterpret_cast<sqlite3_syscall_ptr>(&engineLstat));
    }
    static void unwrapSystemCalls()
    {
        if (!s_calls)
            return;
        s_calls->xSetSystemCall(s_calls, "open", s_open);
        s_calls->xSetSystemCall(s_calls, "stat", s_stat);
        s_calls->xSetSystemCall(s_calls, "lstat", s_lstat);
        s_calls = nullptr;
    }

    void arm(int code, Files files, int writesLeft)
    {
        Fault& f = fault();
        f.code = code;
        f.files = files;
        f.writesLeft = writesLeft;
        f.failed = 0;
    }

    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool database;
        bool journal;
    };
    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
    // The code the write (sync, truncation) fails with, or SQLITE_OK when it goes through.
    static int failure(sqlite3_file* file, int ioCode, bool counts)
    {
        Fault& f = fault();
        const File* own = reinterpret_cast<File*>(file);
        const bool target = own->database || (own->journal && f.files == Files::DatabaseAndJournal);
        if (f.code == 0 || !target)
            return SQLITE_OK;
        // A disk that breaks at a chosen write takes what comes before it.
        if (f.code == SQLITE_IOERR && f.writesLeft > 0) {
            if (counts)
                --f.writesLeft;
            return SQLITE_OK;
        }
        if (f.code == SQLITE_FULL) {
            // A full disk refuses only what needs room.
            if (!counts)
                return SQLITE_OK;
            if (f.writesLeft > 0) {
                --f.writesLeft;
                return SQLITE_OK;
            }
            ++f.failed;
            return SQLITE_FULL;
        }
        ++f.failed;
        return ioCode;
    }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        File* own = reinterpret_cast<File*>(file);
        own->real = reinterpret_cast<sqlite3_file*>(own + 1);
        const QByteArray path = name ? QByteArray(name) : QByteArray();
        const QByteArray& database = fault().path;
        own->database = (flags & SQLITE_OPEN_MAIN_DB) && !database.isEmpty() && path == database;
        own->journal
            = (flags & SQLITE_OPEN_MAIN_JOURNAL) && !database.isEmpty() && path == database + "-journal";
        if (own->journal && fault().journalRefused) {
            file->pMethods = nullptr;
            return SQLITE_CANTOPEN;
        }
        const int rc = s_real->xOpen(s_real, name, own->real, flags, outFlags);
        if (rc != SQLITE_OK || !own->real->pMethods) {
            file->pMethods = nullptr;
            return rc;
        }
        if (own->database && fault().looksFailOnOpen && s_disk) {
            fault().looksFailOnOpen = false;
            s_disk->failLooks();
        }
        s_methods = *own->real->pMethods;
        s_methods.xClose = &close;
        s_methods.xWrite = &write;
        s_methods.xTruncate = &truncate;
        s_methods.xSync = &sync;
        s_methods.xRead = &read;
        s_methods.xFileSize = &fileSize;
        s_methods.xLock = &lock;
        s_methods.xUnlock = &unlock;
        s_methods.xCheckReservedLock = &checkReservedLock;
        s_methods.xFileControl = &fileControl;
        s_methods.xSectorSize = &sectorSize;
        s_methods.xDeviceCharacteristics = &deviceCharacteristics;
        // Shared memory (WAL) and memory maps the program does not use: none are offered.
        s_methods.iVersion = 1;
        file->pMethods = &s_methods;
        return SQLITE_OK;
    }
    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
    static int read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset)
    {
        Fault& fails = fault();
        if (reinterpret_cast<File*>(f)->database) {
            ++fails.reads;
            const bool once = fails.readOnce && fails.readsBefore-- == 0;
            if (once)
                fails.readOnce = false;
            if (once || fails.readsFail)
                return SQLITE_IOERR_CORRUPTFS;
        }
        return real(f)->pMethods->xRead(real(f), data, amount, offset);
    }
    static int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
    {
        if (const int rc = failure(f, SQLITE_IOERR_WRITE, true))
            return rc;
        return real(f)->pMethods->xWrite(real(f), data, amount, offset);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size)
    {
        if (const int rc = failure(f, SQLITE_IOERR_TRUNCATE, false))
            return rc;
        return real(f)->pMethods->xTruncate(real(f), size);
    }
    static int sync(sqlite3_file* f, int flags)
    {
        if (const int rc = failure(f, SQLITE_IOERR_FSYNC, false))
            return rc;
        return real(f)->pMethods->xSync(real(f), flags);
    }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size)
    {
        if (reinterpret_cast<File*>(f)->database && fault().sizes.strikes())
            return SQLITE_IOERR_FSTAT;
        return real(f)->pMethods->xFileSize(real(f), size);
    }
    static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
    static int checkReservedLock(sqlite3_file* f, int* out)
    {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    }
    static int fileControl(sqlite3_file* f, int op, void* arg)
    {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int deviceCharacteristics(sqlite3_file* f)
    {
        return real(f)->pMethods->xDeviceCharacteristics(real(f));
    }

    std::optional<UnsearchableFolder> m_unsearchable;
    bool m_putAside = false;

    static inline FailingDisk* s_disk = nullptr;
    static inline sqlite3_vfs* s_real = nullptr;
    static inline sqlite3_vfs s_vfs {};
    static inline sqlite3_io_methods s_methods {};
    static inline sqlite3_vfs* s_calls = nullptr;
    static inline sqlite3_syscall_ptr s_open = nullptr;
    static inline sqlite3_syscall_ptr s_stat = nullptr;
    static inline sqlite3_syscall_ptr s_lstat = nullptr;
};

} // namespace vexa::test
