#include "common/ProgramDatabase.h"

#include "common/DBObj.h"
#include "common/DatabaseOpenState.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "platform/db/Database.h"
#include "platform/db/JetErrors.h"
#include "platform/os/FileMoves.h"
#include "platform/os/Folders.h"
#include "platform/os/SavedFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/vb/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using vexa::prompts::programTitle;
using vexa::prompts::prompts;
using vexa::vb::vbCrLf;

namespace morvconst {

namespace {

const QString kProduct = QStringLiteral("Vexa");
constexpr qint64 kChunk = 1 << 20;

QString folderPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// What a file written here is to the user: the database itself, or a backup copy of it.
enum class Written { Database, Backup };

// Why `target` could not be written: its disk full, named as such, else the device's own words.
QString writeFailure(const QString& target, const QFileDevice& device, qint64 needed, Written what)
{
    const qint64 room = QStorageInfo(QFileInfo(target).absolutePath()).bytesAvailable();
    if (device.error() == QFileDevice::ResourceError || (room >= 0 && room < needed)) {
        if (what == Written::Database)
            return vexa::db::storageFaultText(SQLITE_FULL, target);
        return QStringLiteral("The disk that holds the backup %1 is full. Make room on it, then try again.")
            .arg(QDir::toNativeSeparators(target));
    }
    return QStringLiteral("%1 could not be written: %2").arg(target, device.errorString());
}

// The program's temporary files: a hidden name made of the name the file is to take, the
// program's mark and the run's random part (".w2013.mdb.vexa-0123456789ab.part"), which no copy a
// user makes beside the database or in Backup/ takes. The clean-up matches this shape alone.
const QString kPartMark = QStringLiteral(".vexa-");
const QString kPartEnd = QStringLiteral(".part");
constexpr int kPartDigits = 12;

// The names a backup copy takes: BackupFileName(), and its numbered ones (numberedName) where a file
// already has it.
const QString kBackupName = QStringLiteral("Vexa-Bkp_[0-9]{4}-[0-9]{2}-[0-9]{2}--[0-9]{4}(-[0-9]+)?\\.bkp");

std::function<void(const QString&)>& temporaryWrittenHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

// The journal the database engine keeps beside a file it writes while it writes it (a compaction's
// copy among them), gone once the write has ended.
const QString kJournalEnd = QStringLiteral("-journal");

// A temporary file of the program's for `targetName` (a pattern of the name it was to take), or the
// engine's journal beside one. The whole name must match, to its last character: a `$` would also
// take a user's file of such a name with a line break after it.
bool isPartOf(const QString& name, const QString& targetName)
{
    const QRegularExpression part(QRegularExpression::anchoredPattern(
        QStringLiteral("\\.(?:%1)%2[0-9a-f]{%3}%4(?:%5)?")
            .arg(targetName, QRegularExpression::escape(kPartMark))
            .arg(kPartDigits)
            .arg(QRegularExpression::escape(kPartEnd), QRegularExpression::escape(kJournalEnd))));
    return part.match(name).hasMatch();
}

// Whether `path` is a plain file itself, not a link nor anything else: the program's temporary files
// are made new as plain files, so a link of such a name is another's, and stays.
bool isPlainFile(const QString& path)
{
    struct stat st { };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The access bits of the file `path` (where a link leads, the file it leads to): what a copy written
// in its place or of it takes. Owner only when they cannot be read.
mode_t accessOf(const QString& path)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return S_IRUSR | S_IWUSR;
    return st.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
}

// Where a write in place of the database file `database` goes: the file a link leads to (through
// every link of the chain), so the link stays a link and the user's file is the one replaced;
// else the path itself.
QString writtenPath(const QString& database)
{
    const QFileInfo info(database);
    if (!info.isSymLink())
        return database;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? database : target;
}

// Why `target` could not be written, in the system's words for the error `error`.
QString systemWriteFailure(const QString& target, int error)
{
    return QStringLiteral("%1 could not be written: %2")
        .arg(target, QString::fromLocal8Bit(std::strerror(error)));
}

// The most numbered names a copy tries before the folder is taken to refuse every name.
constexpr int kMostNumberedNames = 1000;

// The name `name` for n = 1; else it with "-n" before its extension (Vexa-Bkp_2014-02-26--0915-2.bkp).
QString numberedName(const QString& name, int n)
{
    if (n == 1)
        return name;
    const QFileInfo info(name);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? name : name.chopped(suffix.size() + 1);
    return stem + u'-' + QString::number(n) + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

// The new name of a file renamed into the folder of `placed` is on the disk with the folder: 0, or
// the system's error number when the disk did not confirm it.
int syncFolderOf(const QString& placed)
{
    return vexa::os::syncFolderOf(placed);
}

// How a copy not yet named is named in words: by the name it is to take, or, where a file (an
// older copy) has that name already, as a new copy beside that file, which is never touched.
QString copyNamed(const QString& target)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(target).constData(), &st) != 0)
        return target;
    return QStringLiteral("The new copy beside %1 (which stays as it was)").arg(target);
}

// The temporary file a copy is written to before it takes the name `target` (in the same folder):
// made new under the program's own name, never over an existing file or link, and removed again
// unless placed. It is readable by its owner alone while it is written, and takes `access` as it
// is placed.
class PartFile : public QFile {
public:
    PartFile(const QString& target, mode_t access)
        : m_access(access)
    {
        const QFileInfo info(target);
        for (int attempt = 0; attempt < 8 && !m_made; ++attempt) {
            const quint64 random = QRandomGenerator::global()->generate64() & ((quint64(1) << 48) - 1);
            setFileName(info.absoluteDir().filePath(u'.' + info.fileName() + kPartMark
                + QStringLiteral("%1").arg(random, kPartDigits, 16, QLatin1Char('0')) + kPartEnd));
            m_made = QFile::open(
                QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    ~PartFile() override
    {
        if (m_made && !m_placed) {
            close();
            QFile::remove(fileName());
            QFile::remove(fileName() + kJournalEnd);
        }
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    // Written whole and on the disk: false when the data could not be flushed.
    bool sync() { return flush() && ::fsync(handle()) == 0; }
    // Gives the file its access and renames it to `target`, over a file of that name; the reason
    // when it cannot.
    std::optional<QString> placeAs(const QString& target)
    {
        if (const auto failure = readyToPlace(target))
            return failure;
        if (std::rename(QFile::encodeName(fileName()).constData(), QFile::encodeName(target).constData())
            != 0)
            return systemWriteFailure(target, errno);
        m_placed = true;
        // The file is in place whatever the folder's sync says: what it said is kept for the words
        // of the command's end.
        if (const int error = syncFolderOf(target); error != 0)
            m_unconfirmed = unconfirmedText(target, error);
        return std::nullopt;
    }
    // Where the file took its place but the disk did not confirm the folder that keeps it: what the
    // user is told of it; else empty.
    QString unconfirmed() const { return m_unconfirmed; }
    // Gives the file its access and the name `name`, or where a file (or a link) has that name the
    // first of its numbered names no file has; `name` is then the one it took. No file is ever
    // replaced: each name is taken in one step that fails where it is had (renameNoReplace), so a
    // file that takes it meanwhile is passed over. The reason when no name could be taken.
    std::optional<QString> placeUnderFreeName(QString& name)
    {
        if (const auto failure = readyToPlace(copyNamed(name)))
            return failure;
        int taken = EEXIST;
        QString candidate = name;
        for (int n = 1; n <= kMostNumberedNames && taken == EEXIST; ++n) {
            candidate = numberedName(name, n);
            taken = vexa::os::renameNoReplace(fileName(), candidate);
            if (taken == 0) {
                m_placed = true;
                name = candidate;
                if (const int error = syncFolderOf(candidate); error != 0)
                    return unconfirmedText(candidate, error);
                return std::nullopt;
            }
        }
        return systemWriteFailure(copyNamed(candidate), taken);
    }

private:
    // A copy that took the name `placed` whose folder the disk did not confirm: it may be lost with
    // its name if the machine stops now.
    static QString unconfirmedText(const QString& placed, int error)
    {
        return QStringLiteral("The copy %1 took its name, but the disk did not confirm that its folder keeps "
                              "it (%2): it may be lost if the machine stops now.")
            .arg(QDir::toNativeSeparators(placed), QString::fromLocal8Bit(std::strerror(error)));
    }
    // Closed, with its access, and the hook told that it is written whole; the reason when the
    // access could not be given.
    std::optional<QString> readyToPlace(const QString& target)
    {
        close();
        if (::chmod(QFile::encodeName(fileName()).constData(), m_access) != 0)
            return systemWriteFailure(target, errno);
        if (const auto& hook = temporaryWrittenHook())
            hook(fileName());
        return std::nullopt;
    }

    mode_t m_access;
    QString m_unconfirmed;
    bool m_made = false;
    bool m_placed = false;
};

// Removes what a backup, restore or compaction stopped halfway (the program killed) left of its
// temporary files: the program's own names alone, and of them plain files alone (it never makes a link
// of such a name). Only while no connection holds the database: every one of them keeps it held,
// reading or writing, for as long as its temporary file stands, so a file found then is no part of a
// run still going. Asks nothing and waits for nothing.
void removeLeftovers(const QString& database)
{
    const QFileInfo info(database);
    if (!info.isFile())
        return;
    sqlite3* probe = nullptr;
    if (sqlite3_open_v2(
            QFile::encodeName(info.absoluteFilePath()).constData(), &probe, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(probe);
        return;
    }
    if (sqlite3_exec(probe, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        const auto filter = QDir::Files | QDir::Hidden | QDir::System;
        // The Backup folder beside the database, and the program's own, where every backup and
        // restore writes its copy whatever database is in use: only this copy of the program, which
        // holds its folder, writes there, and none of its commands is under way as another begins.
        QStringList backups { info.absoluteDir().filePath(QStringLiteral("Backup")) };
        if (const QString own = BackupFolder();
            QFileInfo(own).canonicalFilePath() != QFileInfo(backups.first()).canonicalFilePath())
            backups << own;
        for (const QString& folder : backups) {
            const QDir backup(folder);
            for (const QString& name : backup.entryList(filter))
                if (isPartOf(name, kBackupName) && isPlainFile(backup.filePath(name)))
                    QFile::remove(backup.filePath(name));
        }
        // Beside the database, and beside the file a link of that name leads to, where a restore
        // through the link writes.
        QList<QFileInfo> written { info };
        if (const QFileInfo target(writtenPath(info.absoluteFilePath()));
            target.absoluteFilePath() != info.absoluteFilePath())
            written << target;
        for (const QFileInfo& file : written) {
            const QDir folder = file.absoluteDir();
            const QString own = QRegularExpression::escape(file.fileName());
            for (const QString& name : folder.entryList(filter))
                if (isPartOf(name, own) && isPlainFile(folder.filePath(name)))
                    QFile::remove(folder.filePath(name));
        }
        sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(probe);
}

// Copies `source` to `target` through a temporary file beside the target that is renamed over it,
// with the access bits `access`, only when the whole copy was written and reads back equal to the
// source. An existing target stays as it was when anything fails. Returns the reason of a failure,
// or nothing.
std::optional<QString> copyChecked(
    const QString& source, const QString& target, mode_t access, QString& unconfirmed)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 could not be read: %2").arg(source, in.errorString());
    PartFile out(target, access);
    if (!out.isOpen())
        return QStringLiteral("%1 could not be written: %2").arg(target, out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return QStringLiteral("%1 could not be read: %2").arg(source, in.errorString());
        if (out.write(chunk) != chunk.size())
            return writeFailure(target, out, in.size(), Written::Database);
    }
    if (!out.sync())
        return writeFailure(target, out, in.size(), Written::Database);
    out.close();

    // The copy as it stands on disk must read back as the source before it takes the name.
    QFile written(out.fileName());
    if (!written.open(QIODevice::ReadOnly) || !in.seek(0))
        return QStringLiteral("%1 could not be read back.").arg(target);
    if (written.size() != in.size())
        return QStringLiteral("%1 does not match the original.").arg(target);
    while (!in.atEnd()) {
        if (in.read(kChunk) != written.read(kChunk))
            return QStringLiteral("%1 does not match the original.").arg(target);
    }
    written.close();
    const std::optional<QString> failure = out.placeAs(target);
    unconfirmed = out.unconfirmed();
    return failure;
}

// The problems the engine finds in the database file `path`, the first of them; empty when sound.
QString quickCheckProblem(const QString& path)
{
    try {
        auto copy = vexa::db::Database::open(path, vexa::db::Database::Shared, true);
        const QStringList problems = copy->QuickCheck();
        return problems.isEmpty() ? QString() : problems.first();
    } catch (const vexa::vb::VbError& e) {
        return e.description;
    }
}

// The reason a database command could not go on, when another program holds the file or its disk
// is full; else `otherwise`.
QString storageProblem(const vexa::db::Database* db, const QString& path, const QString& otherwise)
{
    const QString fault = db ? vexa::db::storageFaultText(db->storageFault(), path) : QString();
    return fault.isEmpty() ? otherwise : fault;
}

// What a copy must show to be kept: that it is a sound database, or (the database a restore replaces,
// kept first) that it reads back as the database itself reads, so that a damaged one, which the
// restore is there to mend, is kept as it stood.
enum class CopyCheck { Sound, AsTheSource };

// Whether the database `source` holds open fails the engine's check too: its copy, taken byte for
// byte under its read lock, is then the database as it stands.
bool failsTheCheck(vexa::db::Database& source)
{
    try {
        return !source.QuickCheck().isEmpty();
    } catch (const vexa::vb::VbError& e) {
        return e.number == vexa::db::jetCannotOpen;
    }
}

// Copies the database `source` holds open, as committed, to `target` through a temporary file
// beside it that then takes the name, with the database file's own access bits, only when the copy
// is whole and passes the engine's check as `check` asks. A file that has the name (an earlier copy,
// a user's own) is never replaced: the copy takes the first numbered name no file has, and `target`
// becomes the name it took. While another program writes the file, the copy waits as every command
// does. Returns the reason of a failure, or nothing.
std::optional<QString> copyDatabase(
    vexa::db::Database& source, QString& target, CopyCheck check = CopyCheck::Sound)
{
    PartFile part(target, accessOf(source.Name()));
    const QString named = copyNamed(target);
    if (!part.isOpen())
        return QStringLiteral("%1 could not be written: %2").arg(named, part.errorString());
    const qint64 needed = QFileInfo(source.Name()).size();
    // The database stays held (read) until the copy has its name, so that nothing takes the
    // temporary file for one a stopped backup left.
    const bool own = !source.inTransaction();
    if (own)
        source.BeginTrans(vexa::db::Access::Read);
    const auto release = qScopeGuard([&] {
        if (own && source.isOpen() && source.transactionDepth() > 0)
            source.Rollback();
    });
    try {
        if (!source.copyFileTo(part) || !part.sync())
            return writeFailure(
                named == target ? target : QFileInfo(target).absolutePath(), part, needed, Written::Backup);
    } catch (const vexa::vb::VbError& e) {
        // The database is only read here: what the disk or the network failed of it was a read.
        const int fault = source.storageFault();
        if (((fault & 0xff) == SQLITE_IOERR && fault != SQLITE_IOERR_NOMEM)
            || (fault == 0 && e.number == vexa::db::jetDiskError))
            return vexa::db::storageFaultText(SQLITE_IOERR_READ, source.Name());
        return storageProblem(&source, source.Name(),
            QStringLiteral("%1 could not be read: %2").arg(source.Name(), e.description));
    }
    part.close();
    if (const QString problem = quickCheckProblem(part.fileName());
        !problem.isEmpty() && !(check == CopyCheck::AsTheSource && failsTheCheck(source)))
        return QStringLiteral("%1 does not read back as a database: %2").arg(named, problem);
    return part.placeUnderFreeName(target);
}

// copyDatabase into Backup/, which is made when it went missing.
std::optional<QString> copyIntoBackup(
    vexa::db::Database& source, QString& target, CopyCheck check = CopyCheck::Sound)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("The folder %1 could not be created.").arg(folder);
    return copyDatabase(source, target, check);
}

// What the user is told of a database file the system says is not there.
QString missingText(const QString& path)
{
    return QStringLiteral("The database %1 does not exist.").arg(QDir::toNativeSeparators(path));
}

// Whether the file `path`, which is there, is one this process may not read: its access (another
// user's file, or one whose mode lets no one read it) keeps it out. Asked with the rights this thread
// has now, as its opens are made, and without opening the file: closing a descriptor of it would let
// go of the locks the program's own connection holds on it.
bool readDenied(const QString& path)
{
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK, AT_EACCESS) == 0)
        return false;
    return errno == EACCES || errno == EPERM;
}

// What the user is told of a database file there that he may not read.
QString deniedText(const QString& path)
{
    return QStringLiteral("The database %1 cannot be read: permission denied (the file's access keeps you "
                          "out). Make the file readable and writable for you, then try again.")
        .arg(QDir::toNativeSeparators(path));
}

// Whether the system says there is no database file at `path`; a look that failed is no such word.
bool noFileAt(const QString& path)
{
    const vexa::db::FileLook look = vexa::db::lookAt(path);
    return look == vexa::db::FileLook::Nothing || look == vexa::db::FileLook::NotAFile;
}

// Why the database file `path` could not be opened, when the file is to blame: another program's
// lock, a disk or a network that failed its read (the look at the file and the open included), no
// file there or one the user may not read (the engine's word for any file it could not open is that
// it found none: taken only where the system agrees, else asked of the file's access); else
// `otherwise`.
QString openRefusal(const vexa::vb::VbError& e, const QString& path, const QString& otherwise)
{
    switch (e.number) {
    case vexa::db::jetFileNotFound:
        if (noFileAt(path))
            return missingText(path);
        return readDenied(path) ? deniedText(path) : otherwise;
    case vexa::db::jetLocked:
    case vexa::db::jetFileInUse:
        return vexa::db::storageFaultText(SQLITE_BUSY, path);
    case vexa::db::jetDiskError:
        return vexa::db::storageFaultText(SQLITE_IOERR_READ, path);
    default:
        return otherwise;
    }
}

// A connection of its own to the database file, opened as the program opens it (waiting for
// another program's lock); nothing, with the reason in `why`, when it cannot be opened.
std::unique_ptr<vexa::db::Database> openOwn(const QString& path, QString& why)
{
    try {
        return vexa::db::Database::open(path);
    } catch (const vexa::vb::VbError& e) {
        why = openRefusal(e, path, QStringLiteral("%1 could not be read: %2").arg(path, e.description));
        return nullptr;
    }
}

// What the user is told of a window that stayed open when every window was to close.
QString keptOpenText(const QString& window)
{
    return QStringLiteral("The window \"%1\" stayed open, with changes not yet saved or work still under "
                          "way. Save or close that window, then try again.")
        .arg(window);
}

// File > Close through the main window, which unloads every other window and closes the database.
// Nothing when everything closed; else why not: a window stayed because its user kept his typing,
// the database stays open for it and the command goes no further.
std::optional<QString> closeEverything()
{
    if (Shell* s = shell(); s && !s->closeDatabase())
        return keptOpenText(s->windowKeptOpen());
    // The file is copied or replaced only while no connection holds it.
    if (dbObj().isOpen()) {
        dbObj().CloseDB();
        modStartup::SetDatabaseOpenState(-2);
    }
    return std::nullopt;
}

// Why a database the program holds read-only is not replaced: the connection takes no lock on it,
// so nothing would keep another program's commits out of the file it replaces.
QString readOnlyText(const QString& database)
{
    return QStringLiteral("The database %1 is read-only (the file, or the folder it is reached through, "
                          "cannot be written), so it is left as it is. Make the file and its folder "
                          "writable, then try again.")
        .arg(QDir::toNativeSeparators(database));
}

// The byte of the file whose write lock the engine takes for a connection that is to write (its
// RESERVED lock), as its Unix locking lays the lock bytes out at the first gigabyte.
constexpr off_t kReservedByte = off_t(0x40000000) + 1;

// The device and inode of a file; zeros when there is none, nothing when the look itself failed (a
// disk or a network that failed): that file may well be the one it was, and is no other.
using FileId = std::pair<dev_t, ino_t>;
std::optional<FileId> fileAt(const QString& path)
{
    struct stat st { };
    switch (vexa::db::lookAt(path, st)) {
    case vexa::db::FileLook::Failed:
        return std::nullopt;
    case vexa::db::FileLook::Nothing:
        return FileId { 0, 0 };
    default:
        return FileId { st.st_dev, st.st_ino };
    }
}

// Whether the file now at `path` is the one this process holds the write lock of, asked of a
// descriptor of its own (an open-file-description lock query, which sees the locks of this process
// too). Where the file system answers no such query, the file at the path must be `opened`, the one
// the connection was opened on. The descriptor is handed back in `probe` even when the answer is no:
// closing any descriptor of a file lets go of every lock this process holds on it, so it is closed
// only once the connection that holds the lock has closed.
bool lockedFileIsAtPath(const QString& path, const FileId& opened, int& probe)
{
    probe = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (probe < 0)
        return false;
    struct stat st { };
    if (::fstat(probe, &st) != 0)
        return false;
    const FileId probed { st.st_dev, st.st_ino };
    struct flock query { };
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    query.l_start = kReservedByte;
    query.l_len = 1;
    if (::fcntl(probe, F_OFD_GETLK, &query) != 0)
        return (errno == EINVAL || errno == ENOLCK) && probed == opened && fileAt(path) == probed;
    if (query.l_type != F_WRLCK || query.l_pid != ::getpid())
        return false;
    // Still the file at the path once the lock was seen on it.
    return fileAt(path) == probed;
}

// How often the file is taken again when the one locked was replaced meanwhile (another copy of the
// program compacting or restoring it) before the command is refused as locked.
constexpr int kTakings = 8;

// The database file taken for one command that replaces it: a connection that holds the file's
// write lock, and a descriptor of the file kept open for as long as the connection is (see
// lockedFileIsAtPath). The connection closes first.
class TakenFile {
public:
    TakenFile() = default;
    TakenFile(std::unique_ptr<vexa::db::Database> db, int probe)
        : m_db(std::move(db))
        , m_probe(probe)
    {
    }
    ~TakenFile() { reset(); }
    TakenFile(TakenFile&& other) noexcept
        : m_db(std::move(other.m_db))
        , m_probe(std::exchange(other.m_probe, -1))
    {
    }
    TakenFile& operator=(TakenFile&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_db = std::move(other.m_db);
            m_probe = std::exchange(other.m_probe, -1);
        }
        return *this;
    }
    TakenFile(const TakenFile&) = delete;
    TakenFile& operator=(const TakenFile&) = delete;

    explicit operator bool() const { return m_db != nullptr; }
    vexa::db::Database& operator*() const { return *m_db; }
    vexa::db::Database* operator->() const { return m_db.get(); }
    void reset()
    {
        m_db.reset();
        if (m_probe >= 0)
            ::close(std::exchange(m_probe, -1));
    }

private:
    std::unique_ptr<vexa::db::Database> m_db;
    int m_probe = -1;
};

// The database file `database` taken for one command that replaces it (a restore, a compaction): a
// connection of its own that holds the write lock, once every window and the program's own
// connection have closed, so that no change another program commits meanwhile is lost. A file the
// program may only read is refused at once: its connection takes no lock. The lock is looked for
// before anything is closed, so that another program's lock or change in progress leaves every
// window as it was, and taken again once nothing of this program writes any more; then the lock is
// checked to be held, and held on the file at the path: a file another copy of the program replaced
// while this one waited for its lock is let go and the new one taken. Nothing, with the reason in
// `why`, when the file is read-only, another program holds it past the wait or a window stays open.
TakenFile takeForItself(const QString& database, QString& why)
{
    const QString locked = vexa::db::storageFaultText(SQLITE_BUSY, database);
    // A file the system could not look at is neither the one opened nor another: its read failed.
    const QString failedLook = vexa::db::storageFaultText(SQLITE_IOERR_READ, database);
    std::unique_ptr<vexa::db::Database> live;
    // The file at the path as the connection was opened on it.
    FileId opened;
    // A connection of its own to the file now at the path; false with `why` set.
    const auto openAgain = [&] {
        live.reset();
        why.clear();
        const std::optional<FileId> at = fileAt(database);
        if (!at) {
            why = failedLook;
            return false;
        }
        opened = *at;
        live = openOwn(database, why);
        if (live && live->isReadOnly())
            why = readOnlyText(database);
        return why.isEmpty();
    };
    // True with the write lock held; else false with `why` set.
    const auto lockFile = [&] {
        try {
            live->BeginTrans();
            why = vexa::db::storageFaultText(live->storageFault(), database);
        } catch (const vexa::vb::VbError& e) {
            why = QStringLiteral("%1 could not be read: %2").arg(database, e.description);
        }
        // A transaction that began without the lock (the engine gave it none) is no taking.
        if (why.isEmpty() && sqlite3_txn_state(live->handle(), "main") != SQLITE_TXN_WRITE)
            why = locked;
        return why.isEmpty();
    };
    // The lock could not be taken, or was taken of a file that no longer has the path: another copy
    // of the program replaced it while this one waited. The new file is opened to be taken instead,
    // a bounded number of times; false, with the reason, when the file was not replaced or the
    // takings ran out.
    int takings = 0;
    const auto replacedSince = [&] {
        const std::optional<FileId> now = fileAt(database);
        if (!now) {
            why = failedLook;
            return false;
        }
        if (*now == opened && !why.isEmpty())
            return false;
        if (++takings >= kTakings) {
            why = locked;
            return false;
        }
        return true;
    };

    if (!openAgain())
        return {};
    for (;;) {
        const bool held = lockFile();
        if (live->transactionDepth() > 0)
            live->Rollback();
        if (held)
            break;
        if (!replacedSince() || !openAgain())
            return {};
    }
    if (const std::optional<QString> kept = closeEverything()) {
        why = *kept;
        return {};
    }
    for (;;) {
        int probe = -1;
        if (lockFile() && lockedFileIsAtPath(database, opened, probe))
            return TakenFile(std::move(live), probe);
        live.reset();
        if (probe >= 0)
            ::close(probe);
        if (!replacedSince() || !openAgain())
            return {};
    }
}

void endProgram()
{
    if (Shell* s = shell())
        s->endProgram(0);
}

// Opens the database the program had open before a backup, restore or compaction that failed; false
// when it could not be opened.
bool reopen(const QString& path)
{
    // Still open when nothing was closed.
    if (dbObj().isOpen())
        return true;
    if (path.isEmpty())
        return false;
    dbObj().DatabaseName(path);
    if (!dbObj().OpenDB())
        return false;
    sharedState().DatabasePath = path;
    try {
        modStartup::SetDatabaseOpenState(-1);
    } catch (const vexa::vb::VbError&) {
        // An older file without some work table: the database is open all the same.
    }
    // The caption names a file only when it is not the program's own database.
    if (Shell* s = shell(); s && QFileInfo(path) == QFileInfo(ProgramDatabasePath()))
        s->setCaption(programTitle());
    return true;
}

bool sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

QString lacking(const QStringList& tables)
{
    return (tables.size() == 1 ? QStringLiteral("It has no table ") : QStringLiteral("It has no tables "))
        + tables.join(QStringLiteral(", ")) + u'.';
}

// Empty when `path` is a sound database file of the program; else what is wrong with it.
QString databaseProblem(const QString& path)
{
    try {
        auto db = vexa::db::Database::open(path, vexa::db::Database::Shared, true);
        const QStringList problems = db->IntegrityCheck();
        const QStringList missing = problems.isEmpty() ? MissingProgramTables(*db) : QStringList();
        db->Close();
        if (!problems.isEmpty())
            return problems.first();
        return missing.isEmpty() ? QString() : lacking(missing);
    } catch (const vexa::vb::VbError& e) {
        return e.description.isEmpty() ? QStringLiteral("It is not a database.") : e.description;
    }
}

// Why the last OpenProgramDatabase() gave false; see ProgramDatabaseOpenFailure().
struct {
    QString why;
    bool told = false;
} g_openFailure;

// What keeps a database file from being opened, in the user's words: the cause, and what the user
// can do about it (empty when nothing he does mends it, or it is in the cause), for the caller to end
// with the one way on that it offers.
struct OpenFailure {
    QString cause;
    QString remedy;
};

// What keeps the database file `path` that the database object could not open (its open failing
// with the Jet number `failedWith`) from being opened; an empty cause when the file is missing.
// Asked of the file again, without waiting: the lock the open waited for once is still held when it
// gave up. An open the disk or the network failed is told so, whatever the file gives now.
OpenFailure openFailureOf(const QString& path, int failedWith)
{
    const QFileInfo info(path);
    // A file the system could not look at may well be there: its failed read is named.
    if (failedWith == vexa::db::jetDiskError || vexa::db::lookAt(path) == vexa::db::FileLook::Failed)
        return { vexa::db::storageFaultText(SQLITE_IOERR_READ, path), {} };
    if (!info.exists())
        return {};
    const QString file = QDir::toNativeSeparators(path);
    const QString notOurs
        = QStringLiteral("The file %1 is not a %2 database, or it is damaged.").arg(file, kProduct);
    if (info.isFile() && info.size() == 0)
        return { notOurs, {} };
    sqlite3* probe = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &probe, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(probe);
        probe = nullptr;
        rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &probe, SQLITE_OPEN_READONLY, nullptr);
    }
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(probe, 1);
        rc = sqlite3_exec(probe, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    const QString detail = QString::fromUtf8(probe ? sqlite3_errmsg(probe) : sqlite3_errstr(rc));
    sqlite3_close(probe);
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return { QStringLiteral("Another program holds the database %1 locked.").arg(file),
            QStringLiteral("Close that program") };
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return { notOurs, {} };
    case SQLITE_READONLY:
        return { QStringLiteral("The %1 database %2 is read-only, and it cannot be opened so.")
                     .arg(kProduct, file),
            QStringLiteral("Make the file and its folder writable") };
    case SQLITE_FULL:
        return { QStringLiteral("The disk that holds the database %1 is full.").arg(file),
            QStringLiteral("Make room on it") };
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return { QStringLiteral("The %1 database %2 cannot be read.").arg(kProduct, file),
            QStringLiteral("Make the file readable and writable") };
    default:
        return { QStringLiteral("The %1 database %2 could not be opened: %3").arg(kProduct, file, detail),
            {} };
    }
}

// Why the program's database could not be opened as the program starts: the cause, and its remedy
// followed by a new start.
QString startFailureText(const OpenFailure& failure)
{
    if (failure.remedy.isEmpty())
        return failure.cause;
    return failure.cause + u' ' + failure.remedy + QStringLiteral(", then start %1 again.").arg(kProduct);
}

// The last words of a Backup's or Restore's failure, told once the database it closed was opened
// again: `reopened` when it is open, else that it is not and why.
QString reopenedText(const QString& database, const QString& reopened)
{
    return ReopenDatabase(database).value_or(reopened);
}

} // namespace

void setTemporaryFileHook(std::function<void(const QString&)> hook)
{
    temporaryWrittenHook() = std::move(hook);
}

const QStringList& ProgramTables()
{
    static const QStringList tables
        = { QStringLiteral("COMPANY"), QStringLiteral("PERSON"), QStringLiteral("LogFile"),
              QStringLiteral("StateID"), QStringLiteral("W2"), QStringLiteral("1099MISC") };
    return tables;
}

QStringList MissingProgramTables(vexa::db::Database& db)
{
    QStringList present = db.TableNames();
    for (QString& name : present)
        name = name.toLower();
    QStringList missing;
    for (const QString& table : ProgramTables())
        if (!present.contains(table.toLower()))
            missing << table;
    return missing;
}

bool AcceptOpenedDatabase()
{
    vexa::db::Database* db = dbObj().GetDBHandle();
    if (!db)
        return false;
    const QString path = dbObj().GetDBName();
    if (const QStringList missing = MissingProgramTables(*db); !missing.isEmpty()) {
        dbObj().CloseDB();
        prompts().MsgBox(QStringLiteral("The file ") + path + QStringLiteral(" is not a ") + kProduct
                + QStringLiteral(" database, or it is damaged.") + vbCrLf + lacking(missing),
            vexa::prompts::vbOKOnly + vexa::prompts::vbCritical, programTitle());
        return false;
    }
    if (db->isReadOnly())
        prompts().MsgBox(QStringLiteral("The ") + kProduct + QStringLiteral(" database cannot be written:")
                + vbCrLf + path + vbCrLf
                + QStringLiteral("You can look at your data, but nothing you enter can be saved.") + vbCrLf
                + QStringLiteral("Make the file and its folder writable, then start the program again."),
            vexa::prompts::vbOKOnly + vexa::prompts::vbExclamation, programTitle());
    return true;
}

QString ProgramDatabasePath()
{
    return folderPath(vexa::os::ProgramFolder(), QStringLiteral("w2013.mdb"));
}

QString BackupFolder()
{
    return folderPath(vexa::os::ProgramFolder(), QStringLiteral("Backup"));
}

QString BackupFileName()
{
    return folderPath(vexa::os::ProgramFolder(), QStringLiteral("Backup/")) + QStringLiteral("Vexa-Bkp_")
        + vexa::vb::Now().toString(QStringLiteral("yyyy-MM-dd--HHmm")) + QStringLiteral(".bkp");
}

bool OpenProgramDatabase(const QString&)
{
    g_openFailure = {};
    try {
        const QString path = ProgramDatabasePath();
        removeLeftovers(path);
        sharedState().DatabasePath = path;
        dbObj().DatabaseName(path);
        if (!dbObj().OpenDB()) {
            g_openFailure.why = startFailureText(openFailureOf(path, dbObj().LastOpenError()));
            return false;
        }
        if (!AcceptOpenedDatabase()) {
            g_openFailure.told = true;
            return false;
        }
        modStartup::SetDatabaseOpenState(-1);
    } catch (const vexa::vb::VbError&) {
        // A marking that stopped at a table an older file lacks: the database is open all the same.
    }
    return dbObj().isOpen();
}

std::optional<QString> ProgramDatabaseOpenFailure()
{
    if (g_openFailure.told)
        return std::nullopt;
    return g_openFailure.why;
}

std::optional<QString> ReopenDatabase(const QString& path)
{
    if (reopen(path))
        return std::nullopt;
    OpenFailure failure = openFailureOf(path, dbObj().LastOpenError());
    if (failure.cause.isEmpty())
        failure.cause = missingText(path);
    // One way on: what mends the cause leads to the main window's own open, never to a new start.
    QString remedy = QStringLiteral("once that is mended,");
    if (!failure.remedy.isEmpty()) {
        remedy = failure.remedy + QStringLiteral(", then");
        remedy[0] = remedy[0].toLower();
    }
    return QStringLiteral("The database has not been changed, but it could not be opened again:") + vbCrLf
        + failure.cause + vbCrLf + QStringLiteral("No database is open now: ") + remedy
        + QStringLiteral(" open it with File, Open Database.");
}

bool BackupDatabase()
{
    sharedState().BackupDone = false;
    // The copy's name: this minute's, or the numbered one it takes beside a file of that name.
    QString backup = BackupFileName();
    const QString database = dbObj().GetDBName();
    if (noFileAt(database)) {
        prompts().MsgBox(QStringLiteral("There is no open database to back up."),
            vexa::prompts::vbOKOnly + vexa::prompts::vbExclamation, QStringLiteral("Backup Data"));
        return false;
    }

    removeLeftovers(database);
    // The file is copied as committed, through a connection of its own: a change another program
    // is writing is waited for, and never copied half made. A lock that outlasts the wait is found
    // before anything is closed.
    QString why;
    std::optional<QString> failure;
    std::unique_ptr<vexa::db::Database> source = openOwn(database, why);
    if (source) {
        failure = closeEverything();
        // The program folder ships with an empty Backup folder; one that went missing is made again.
        if (!failure)
            failure = copyIntoBackup(*source, backup);
        source.reset();
    } else {
        failure = why;
    }
    if (failure) {
        const QString reopened
            = reopenedText(database, QStringLiteral("The database has not been changed and is open again."));
        prompts().MsgBox(
            QStringLiteral("The backup copy could not be made:") + vbCrLf + *failure + vbCrLf + reopened,
            vexa::prompts::vbOKOnly + vexa::prompts::vbCritical, QStringLiteral("Backup Data"));
        return false;
    }

    sharedState().BackupDone = true;
    prompts().MsgBox(kProduct + QStringLiteral(" database has been saved as: ") + vbCrLf + backup + vbCrLf
            + kProduct + QStringLiteral(" program is now closed. "),
        vexa::prompts::vbOKOnly);
    endProgram();
    return true;
}

namespace {

// The backup copy the user chooses to restore; nothing when the dialog was cancelled.
std::optional<QString> chosenBackup()
{
    vexa::prompts::CommonDialog dialog;
    dialog.DialogTitle = QStringLiteral("Restore ") + kProduct + QStringLiteral(" Database");
    dialog.CancelError = true;
    dialog.DefaultExt = QStringLiteral(".bkp");
    dialog.InitDir = folderPath(vexa::os::ProgramFolder(), QStringLiteral("Backup/"));
    dialog.Filter = kProduct + QStringLiteral(" DB Backup (*.bkp) |*.bkp| All Files (*.*) |*.*");
    dialog.FilterIndex = 1;
    dialog.Flags = 0x2800;
    try {
        dialog.ShowOpen();
    } catch (const vexa::vb::VbError&) {
        return std::nullopt;
    }
    return dialog.FileName;
}

// Why the file `chosen` is not to be restored over the database `database`, as the user is told it;
// nothing when it may be.
std::optional<QString> refusalOfChoice(const QString& chosen, const QString& database)
{
    // Putting the database in its own place would first delete it.
    if (sameFile(chosen, database))
        return QStringLiteral("The file you chose is the database in use:") + vbCrLf + chosen + vbCrLf
            + QStringLiteral("Please choose a backup copy.");
    // A copy the user may not read may be sound: its access is what keeps it out.
    if (vexa::db::lookAt(chosen) == vexa::db::FileLook::File && readDenied(chosen))
        return QStringLiteral("The file you chose cannot be read: permission denied (the file's access "
                              "keeps you out):")
            + vbCrLf + chosen + vbCrLf
            + QStringLiteral("Nothing was restored. Make the file readable for you, then try again.");
    if (const QString problem = databaseProblem(chosen); !problem.isEmpty())
        return QStringLiteral("The file you chose is not a sound ") + kProduct + QStringLiteral(" database:")
            + vbCrLf + chosen + vbCrLf + problem + vbCrLf + QStringLiteral("Nothing was restored.");
    return std::nullopt;
}

} // namespace

bool RestoreDatabase()
{
    const std::optional<QString> picked = chosenBackup();
    if (!picked)
        return false; // cancelled: nothing changes
    const QString chosen = *picked;
    const QString database = dbObj().GetDBName();
    const QString title = QStringLiteral("Restore ") + kProduct + QStringLiteral(" Database");

    if (database.isEmpty()) {
        prompts().MsgBox(QStringLiteral("There is no open database to restore."),
            vexa::prompts::vbOKOnly + vexa::prompts::vbExclamation, title);
        return false;
    }
    if (const std::optional<QString> refused = refusalOfChoice(chosen, database)) {
        prompts().MsgBox(*refused, vexa::prompts::vbOKOnly + vexa::prompts::vbExclamation, title);
        return false;
    }

    removeLeftovers(database);
    // The database is replaced while no other program writes it: a lock held past the wait leaves
    // it as it is.
    QString why;
    TakenFile live = takeForItself(database, why);
    if (!live) {
        const QString reopened
            = reopenedText(database, QStringLiteral("The database has not been changed and is open again."));
        prompts().MsgBox(
            QStringLiteral("The backup copy could not be restored:") + vbCrLf + why + vbCrLf + reopened,
            vexa::prompts::vbOKOnly + vexa::prompts::vbCritical, title);
        return false;
    }

    // The database being replaced is kept first, so a restore of the wrong copy loses nothing.
    QString kept = BackupFileName();
    if (const auto keepFailure = copyIntoBackup(*live, kept, CopyCheck::AsTheSource)) {
        live.reset();
        const QString reopened
            = reopenedText(database, QStringLiteral("Nothing was restored; the database is open again."));
        prompts().MsgBox(QStringLiteral("The database in use could not be saved before the restore:") + vbCrLf
                + *keepFailure + vbCrLf + reopened,
            vexa::prompts::vbOKOnly + vexa::prompts::vbCritical, title);
        return false;
    }

    // The chosen copy goes to a temporary file beside the database and is renamed over it: the
    // database is replaced whole or not at all, and the backup copy stays where it was. A database
    // reached through a link is replaced where the link leads (the temporary file beside it: a
    // rename does not cross disks), and the link stays; the new file keeps the old one's access.
    QString unconfirmed;
    if (const auto failure = copyChecked(chosen, writtenPath(database), accessOf(database), unconfirmed)) {
        live.reset();
        const QString reopened
            = reopenedText(database, QStringLiteral("The database has not been changed and is open again."));
        prompts().MsgBox(
            QStringLiteral("The backup copy could not be restored:") + vbCrLf + *failure + vbCrLf + reopened,
            vexa::prompts::vbOKOnly + vexa::prompts::vbCritical, title);
        return false;
    }

    live.reset();
    prompts().MsgBox(kProduct
            + QStringLiteral(" database has been restored: the data it held is replaced by the ")
            + QStringLiteral("backup copy") + vbCrLf + QDir::toNativeSeparators(chosen) + u'.' + vbCrLf
            + QStringLiteral("The data it held before is kept in") + vbCrLf + QDir::toNativeSeparators(kept)
            + u'.' + vbCrLf + (unconfirmed.isEmpty() ? QString() : unconfirmed + vbCrLf) + kProduct
            + QStringLiteral(" program is now closed. ") + vbCrLf
            + QStringLiteral("You can reopen it again."),
        vexa::prompts::vbInformation + vexa::prompts::vbOKOnly, QStringLiteral("Database restored"));
    sharedState().BackupDone = true;
    endProgram();
    return true;
}

std::optional<QString> CompactDatabase(const QString& database)
{
    if (noFileAt(database))
        return missingText(database);
    removeLeftovers(database);
    // Held from before the copy is read until it has the database's name: a change another program
    // committed meanwhile would be lost with the file it went into.
    QString why;
    const TakenFile live = takeForItself(database, why);
    if (!live)
        return why;

    // The copy is made as a restore makes its new database: beside the file a link leads to, where
    // one rename puts it in place, private while it is written.
    const QString target = writtenPath(database);
    PartFile part(target, accessOf(database));
    if (!part.isOpen())
        return QStringLiteral("%1 could not be written: %2").arg(target, part.errorString());
    std::unique_ptr<vexa::db::Database> reader;
    try {
        reader = vexa::db::Database::open(database, vexa::db::Database::Shared, true);
        reader->CompactInto(part.fileName());
    } catch (const vexa::vb::VbError& e) {
        const QString failed = QStringLiteral("%1 could not be compacted: %2").arg(database, e.description);
        return reader ? storageProblem(reader.get(), database, failed) : openRefusal(e, database, failed);
    }
    reader.reset();
    if (!part.sync())
        return writeFailure(target, part, QFileInfo(target).size(), Written::Database);
    part.close();
    if (const QString problem = databaseProblem(part.fileName()); !problem.isEmpty())
        return QStringLiteral("The compacted copy of %1 does not read back as the database: %2")
            .arg(database, problem);
    return part.placeAs(target);
}

} // namespace morvconst
