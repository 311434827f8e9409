#include "platform/db/Database.h"

#include "platform/db/JetErrors.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QStringEncoder>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexa::db {
namespace {

// Where table attributes live; the layer's own table, never listed among the table definitions.
const QString kAttributesTable = QStringLiteral("_TableAttributes");
// More distinct statements than this and the cache starts over: the program's statements are a
// few hundred fixed texts, so this only bounds a run that builds texts with values in them.
constexpr qsizetype kCacheLimit = 256;
// What a command waits for another program's lock before it gives up and says so.
std::atomic<qint64> lockWaitMs = 30000;
std::function<void()>& lockWaitHook()
{
    static std::function<void()> hook;
    return hook;
}

QString fromUtf8(const char* s)
{
    return s ? QString::fromUtf8(s) : QString();
}

// What a statement does to the connection's transaction by itself, told by its first word (SQLite's
// grammar starts each of these statements with its own keyword, after white space and comments).
enum class TransactionWord { None, Begins, Ends };
TransactionWord transactionWordOf(const char* sql)
{
    const char* at = sql ? sql : "";
    for (;;) {
        while (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n' || *at == '\f')
            ++at;
        if (at[0] == '-' && at[1] == '-') {
            while (*at && *at != '\n')
                ++at;
        } else if (at[0] == '/' && at[1] == '*') {
            const char* end = std::strstr(at + 2, "*/");
            at = end ? end + 2 : at + std::strlen(at);
        } else {
            break;
        }
    }
    std::string word;
    for (; std::isalpha(static_cast<unsigned char>(*at)); ++at)
        word += char(std::toupper(static_cast<unsigned char>(*at)));
    if (word == "BEGIN" || word == "SAVEPOINT")
        return TransactionWord::Begins;
    if (word == "COMMIT" || word == "END" || word == "ROLLBACK" || word == "RELEASE")
        return TransactionWord::Ends;
    return TransactionWord::None;
}

// The connections open in the process, for the check that each is idle between actions.
std::mutex& connectionsLock()
{
    static std::mutex lock;
    return lock;
}
std::vector<Database*>& connections()
{
    static std::vector<Database*> open;
    return open;
}

bool onlySeparators(const char* tail)
{
    for (; tail && *tail; ++tail)
        if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n')
            return false;
    return true;
}

QString defaultLiteral(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toString();
    default:
        return quoteText(v.toString());
    }
}

QVariant defaultValueOf(const QVariant& sqlText)
{
    if (sqlText.isNull())
        return {};
    QString s = sqlText.toString().trimmed();
    if (s.size() >= 2 && s.startsWith(u'\'') && s.endsWith(u'\''))
        return s.mid(1, s.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (s.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return {};
    bool ok = false;
    const qlonglong n = s.toLongLong(&ok);
    if (ok)
        return n;
    const double d = s.toDouble(&ok);
    return ok ? QVariant(d) : QVariant(s);
}

QString fieldSql(const FieldDef& f)
{
    QString sql = quoteIdent(f.Name) + u' ' + declaredType(f.Type, f.Size);
    if (f.Required)
        sql += QLatin1String(" NOT NULL");
    if (f.DefaultValue.isValid() && !f.DefaultValue.isNull()
        && !(f.DefaultValue.typeId() == QMetaType::QString && f.DefaultValue.toString().isEmpty()))
        sql += QLatin1String(" DEFAULT ") + defaultLiteral(f.DefaultValue);
    if (!f.AllowZeroLength && (f.Type == dbText || f.Type == dbMemo))
        sql += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) > 0)")
                   .arg(quoteIdent(QLatin1String("NoZeroLength_") + f.Name), quoteIdent(f.Name));
    return sql;
}

// How the pages of one file of the connection read, through the connection's own file object: a
// second one, once closed, would let go of the connection's locks with it. The pager is left alone.
enum class PagesRead { Whole, Failed, Unknown };
PagesRead readEveryPage(sqlite3* db, const char* schema)
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, schema, SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods)
        return PagesRead::Unknown;
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return PagesRead::Failed;
    constexpr sqlite3_int64 kChunk = 1 << 16;
    QByteArray chunk(qsizetype(kChunk), Qt::Uninitialized);
    for (sqlite3_int64 at = 0; at < size; at += kChunk) {
        const int rc = file->pMethods->xRead(file, chunk.data(), int(std::min(kChunk, size - at)), at);
        // Shorter than it was a moment ago (another program cut it): what there is read whole.
        if (rc == SQLITE_IOERR_SHORT_READ)
            break;
        if (rc != SQLITE_OK)
            return PagesRead::Failed;
    }
    return PagesRead::Whole;
}

// The reads of the connection's main file watched while the object lives: its own methods do the
// work, and a read the system failed is marked. The file object is the connection's own, as above.
class ReadWatch {
public:
    explicit ReadWatch(sqlite3* db)
    {
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &m_file) != SQLITE_OK || !m_file
            || !m_file->pMethods) {
            m_file = nullptr;
            return;
        }
        m_real = m_file->pMethods;
        m_own = *m_real;
        m_own.xRead = &ReadWatch::read;
        s_watch = this;
        m_file->pMethods = &m_own;
    }
    ~ReadWatch()
    {
        if (!m_file)
            return;
        m_file->pMethods = m_real;
        s_watch = nullptr;
    }
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;

    // Whether the file could be watched, and whether a read of it failed meanwhile.
    bool watching() const { return m_file != nullptr; }
    bool failed() const { return m_failed; }

private:
    static int read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset)
    {
        const int rc = s_watch->m_real->xRead(file, data, amount, offset);
        if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
            s_watch->m_failed = true;
        return rc;
    }

    static inline thread_local ReadWatch* s_watch = nullptr;
    sqlite3_file* m_file = nullptr;
    const sqlite3_io_methods* m_real = nullptr;
    sqlite3_io_methods m_own {};
    bool m_failed = false;
};

// What the engine's own check of the connection's main file finds, asked on the connection itself
// (never through the layer, whose failures would come back to the look that asks it). The check
// stops at a damaged page as any statement does, and a read that fails within it looks the same:
// only one that read the file without a failure judges it.
enum class Checked { Sound, Damaged, Unread };
Checked checkMainFile(sqlite3* db)
{
    const ReadWatch reads(db);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA main.integrity_check", -1, &stmt, nullptr);
    bool sound = true;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            sound = sound && line && std::strcmp(line, "ok") == 0;
        }
    }
    sqlite3_finalize(stmt);
    if (!reads.watching() || reads.failed())
        return Checked::Unread;
    const int primary = rc & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || (rc == SQLITE_DONE && !sound))
        return Checked::Damaged;
    // Another program's lock, or no memory: nothing was judged.
    return rc == SQLITE_DONE ? Checked::Sound : Checked::Unread;
}

} // namespace

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v)
{
    if (v.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(stmt, index, v.toBool() ? -1 : 0);
        break;
    // The two integer types the program binds most are read in place, not through a conversion.
    case QMetaType::Int:
        sqlite3_bind_int64(stmt, index, *static_cast<const int*>(v.constData()));
        break;
    case QMetaType::LongLong:
        sqlite3_bind_int64(stmt, index, *static_cast<const qlonglong*>(v.constData()));
        break;
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, v.toDouble());
        break;
    case QMetaType::QDate: {
        const QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        const QString text = dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                                                      : dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        const QByteArray t = text.toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

FileLook lookAt(const QString& path, struct stat& st)
{
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty())
        return FileLook::Nothing;
    if (::stat(native.constData(), &st) != 0) {
        const int error = errno;
        return error == ENOENT || error == ENOTDIR ? FileLook::Nothing : FileLook::Failed;
    }
    return S_ISREG(st.st_mode) ? FileLook::File : FileLook::NotAFile;
}

FileLook lookAt(const QString& path)
{
    struct stat st { };
    return lookAt(path, st);
}

namespace {

// Whether the engine's failure to open the file `path` as asked (`writes`: for writing too) was the
// disk's or the network's: the engine tells every open the system refused as one it cannot make, and
// falls back to reading a file it could not open for writing, whatever the system said. The file is
// looked at again, as the program looks at it: one that is there, and that the system lets this
// process open so, was refused for no fault of its own, and a look that fails is a read that failed.
// A file that is not there, or that the system keeps from this process (its access, an unchangeable
// mark, a read-only disk), is none of those.
bool openFailedOnTheDisk(const QString& path, bool writes)
{
    switch (lookAt(path)) {
    case FileLook::Failed:
        return true;
    case FileLook::File:
        break;
    default:
        return false;
    }
    // Asked with the rights this thread has now (its effective ones), as the open was made.
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK | (writes ? W_OK : 0), AT_EACCESS)
        == 0)
        return true;
    switch (errno) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case ENOENT:
    case ENOTDIR:
        return false;
    default:
        return true;
    }
}

} // namespace

std::unique_ptr<Database> Database::open(const QString& path, OpenMode mode, bool readOnly)
{
    // Only the system's word that there is no such file makes it missing: a look that failed is a
    // read of the file that failed.
    struct stat st { };
    const FileLook look = lookAt(path, st);
    if (look == FileLook::Failed)
        throw jetError(SQLITE_IOERR_READ, {}, {}, path);
    if (look != FileLook::File)
        throw jetError(SQLITE_CANTOPEN, {}, {}, path);
    // SQLite takes an empty file for an empty database and would make it one; it is not ours.
    if (st.st_size == 0)
        throw jetError(SQLITE_NOTADB, {}, {}, path);
    const QFileInfo info(path);

    std::unique_ptr<Database> db(new Database);
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = fromUtf8(sqlite3_errmsg(handle));
        sqlite3_close(handle);
        // Not opened even for reading (the engine's fallback included): a file there to be read was
        // refused by its disk.
        if ((rc & 0xff) == SQLITE_CANTOPEN && openFailedOnTheDisk(path, false))
            throw jetError(SQLITE_IOERR_READ, {}, {}, path);
        throw jetError(rc, msg, {}, path);
    }
    // A file opened only for reading though it was to be written, which the system would let this
    // process write: its open for writing failed on the disk, and nothing said so.
    if (!readOnly && sqlite3_db_readonly(handle, "main") == 1 && openFailedOnTheDisk(path, true)) {
        sqlite3_close(handle);
        throw jetError(SQLITE_IOERR_READ, {}, {}, path);
    }
    static std::atomic<quint64> openings = 0;
    db->m_db = handle;
    db->m_opening = ++openings;
    db->m_path = path;
    // The file the engine holds is known by the look at its path now, where that look goes through;
    // one that fails leaves it to the next look (fileAtPath).
    db->fileAtPath();
    // SQLite falls back to reading a file it may not write, and a folder it may not write to
    // takes no journal: either way nothing can be saved.
    db->m_readOnly = readOnly || sqlite3_db_readonly(handle, "main") == 1
        || ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK) != 0;
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_handler(handle, &Database::onBusy, db.get());
    try {
        // Reading the schema is what tells a database from any other file.
        db->execInternal(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (!readOnly)
            db->execInternal(QStringLiteral("PRAGMA journal_mode=DELETE"));
        // An import or a print run reads a payer's forms several times over (checks, totals,
        // switches, state IDs); a page cache that holds a large file keeps those passes in memory
        // instead of going back to the file for every page. Up to 64 MiB, taken only as pages are
        // read.
        db->execInternal(QStringLiteral("PRAGMA cache_size=-65536"));
        if (mode == Exclusive) {
            db->execInternal(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
            db->execInternal(readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN EXCLUSIVE"));
            if (readOnly)
                db->execInternal(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            db->execInternal(QStringLiteral("COMMIT"));
        }
    } catch (const vb::VbError& e) {
        db->Close();
        // Locked while opening: another connection holds the file exclusively.
        if (e.number == jetLocked)
            throw vb::VbError(
                jetFileInUse, QStringLiteral("Could not use '%1'; file already in use.").arg(path));
        throw;
    }
    registerVbFunctions(handle);
    // A lock is waited for once per user action, which begins with the user's press.
    vb::followUserPresses();
    db->m_settledChanges = sqlite3_total_changes64(handle);
    {
        const std::lock_guard<std::mutex> hold(connectionsLock());
        connections().push_back(db.get());
    }
    static std::once_flag hooked;
    std::call_once(hooked, [] { vb::setUserActionEndHook(&Database::settleAll); });
    return db;
}

void Database::settleAll()
{
    std::vector<Database*> open;
    {
        const std::lock_guard<std::mutex> hold(connectionsLock());
        open = connections();
    }
    for (Database* db : open)
        db->settle();
}

QStringList Database::transactionsLeftOpen()
{
    const std::lock_guard<std::mutex> hold(connectionsLock());
    QStringList left;
    for (const Database* db : connections()) {
        if (db->m_depth > 0)
            left << QStringLiteral("%1: a transaction %2 deep, %3 guard(s) open")
                        .arg(db->m_path)
                        .arg(db->m_depth)
                        .arg(db->m_guards.size());
        else if (db->inTransaction())
            left << QStringLiteral("%1: a transaction no guard owns").arg(db->m_path);
    }
    return left;
}

void Database::settle()
{
    if (m_db && m_depth == 0 && inTransaction())
        endUnownedTransaction();
}

void Database::endUnownedTransaction()
{
    // Whatever began it (a statement the layer did not see end), no command owns it: kept open, it
    // would take in every later command's work, whose commits would then keep nothing, and hold the
    // file from other programs while the program sits idle.
    const bool lost = sqlite3_total_changes64(m_db) != m_settledChanges;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_settledChanges = sqlite3_total_changes64(m_db);
    m_rollbackOnly = false;
    m_lockedOut = false;
    if (m_onUnownedTransaction)
        m_onUnownedTransaction(lost);
}

Database::~Database()
{
    Close();
}

void Database::Close()
{
    if (!m_db)
        return;
    {
        const std::lock_guard<std::mutex> hold(connectionsLock());
        std::erase(connections(), this);
    }
    for (Recordset* rs : QSet<Recordset*>(m_recordsets))
        rs->Close();
    m_recordsets.clear();
    // Guards still open end with the connection's transaction.
    for (Transaction* t : QSet<Transaction*>(m_guards))
        t->detach();
    m_guards.clear();
    const bool hadTransaction = m_depth > 0;
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_depth = 0;
    m_rollbackOnly = false;
    clearCache();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    if (hadTransaction && m_onTransactionEnd)
        m_onTransactionEnd();
}

void Database::ensureOpen() const
{
    if (!m_db)
        throw jetError(jetObjectInvalid);
}

void Database::clearCache()
{
    for (sqlite3_stmt* s : std::as_const(m_cache))
        sqlite3_finalize(s);
    m_cache.clear();
    m_bound.clear();
    m_recent.fill({});
    m_recentNext = 0;
}

Database::Recent* Database::recent(const QString& sql)
{
    const QChar* const text = sql.constData();
    for (Recent& r : m_recent)
        if (r.stmt && r.sql.constData() == text && r.sql.size() == sql.size())
            return &r;
    return nullptr;
}

[[noreturn]] void Database::throwLastError(const QString& sql, int code)
{
    if (code == 0)
        code = sqlite3_extended_errcode(m_db);
    const QString message = fromUtf8(sqlite3_errmsg(m_db));
    code = noteFailure(code);
    throw jetError(code, message, sql, m_path);
}

Database::FileAtPath Database::fileAtPath() const
{
    struct stat st { };
    switch (lookAt(m_path, st)) {
    case FileLook::Failed:
        return FileAtPath::Unknown;
    case FileLook::Nothing:
    case FileLook::NotAFile:
        return FileAtPath::Replaced;
    case FileLook::File:
        break;
    }
    const std::pair<quint64, quint64> id(quint64(st.st_dev), quint64(st.st_ino));
    if (m_fileId)
        return id == *m_fileId ? FileAtPath::Same : FileAtPath::Replaced;
    // Not known yet (the look failed as the connection opened, or found another file): the engine
    // compares the file at the path with the one it holds open, by the inode its own descriptor gave
    // it. Its look comes after ours, so a file put at the path since ours is not taken for the one it
    // holds. A file layer that cannot compare leaves the file at the path taken for it.
    int moved = 0;
    if (m_db && sqlite3_file_control(m_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved)
        // The engine takes a look of its own that failed for a file moved: looked at again.
        return lookAt(m_path) == FileLook::Failed ? FileAtPath::Unknown : FileAtPath::Replaced;
    m_fileId = id;
    return FileAtPath::Same;
}

bool Database::fileReplaced() const
{
    return fileAtPath() == FileAtPath::Replaced;
}

int Database::noteFailure(int code, bool writes)
{
    // Outside a transaction each statement is a command of its own: the latest fault is its reason.
    const int fault = faultOf(code, writes);
    if (fault && (m_storageFault == 0 || m_depth == 0))
        m_storageFault = fault;
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        giveUpOnLock();
    // What the engine could not tell apart is thrown as what the file showed it to be.
    if (fault
        && (code == SQLITE_READONLY_DBMOVED
            || (fault != SQLITE_READONLY_DBMOVED
                && (primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN))))
        return fault;
    return code;
}

int Database::faultOf(int code, bool writes)
{
    // A write the file refused, or could not take, after another file took its place at the path is
    // told as that: the engine says so itself only when it looks (as it opens a journal), and a file
    // replaced meanwhile may also show as a lock or a failed read of the old one.
    const int primary = code & 0xff;
    // The engine's own report of a moved file comes of a look at the path that found another file or
    // none, or that failed, as a look fails on a disk or a network share that stops answering: ours
    // tells them apart.
    if (code == SQLITE_READONLY_DBMOVED)
        return fileReplaced() ? SQLITE_READONLY_DBMOVED : SQLITE_IOERR_READ;
    if ((isStorageFault(code) || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) && fileReplaced())
        return SQLITE_READONLY_DBMOVED;
    if (primary == SQLITE_CORRUPT || code == SQLITE_IOERR_CORRUPTFS)
        return damageOf(code);
    if (primary == SQLITE_CANTOPEN) {
        // A change that could not create its journal beside the file: the folder may no longer be
        // written, or the system failed the write. (A statement that changes nothing opens no journal,
        // and one that attaches a file names that file.)
        if (!writes || m_readOnly)
            return 0;
        const QByteArray folder = QFile::encodeName(QFileInfo(m_path).absolutePath());
        return ::access(folder.constData(), W_OK) == 0 ? SQLITE_IOERR_WRITE : SQLITE_READONLY_DIRECTORY;
    }
    return isStorageFault(code) ? code : 0;
}

int Database::damageOf(int code)
{
    // The engine reports a page the system failed to read (a disk or a network that failed) as it
    // reports a page that reads back wrong: the file tells them apart. One look serves a transaction,
    // and the rest of the user action it was taken in, so that a command's failing statements do not
    // each read the whole file again.
    const quint64 action = vb::inUserAction() ? vb::userActionNumber() : 0;
    if (m_damage && ((m_depth > 0 && m_damage->inTransaction) || (action && m_damage->action == action)))
        return m_damage->verdict;
    int verdict = 0;
    switch (readEveryPage(m_db, "main")) {
    case PagesRead::Failed:
        verdict = SQLITE_IOERR_READ;
        break;
    case PagesRead::Unknown:
        verdict = code == SQLITE_IOERR_CORRUPTFS ? code : 0;
        break;
    case PagesRead::Whole: {
        // With another file attached, the page that failed may be that file's: the command that
        // attached it names it. Damage this file's own check finds is this file's all the same.
        const int failedRead = sqlite3_db_name(m_db, 2) ? 0 : SQLITE_IOERR_READ;
        if (code == SQLITE_IOERR_CORRUPTFS) {
            verdict = failedRead;
            break;
        }
        // Every page reads whole now, as on a disk or a share that failed one read and recovered:
        // only the engine's own check of the file calls it damaged. Where the check cannot tell, it
        // is a failed read, which the next command looks at again; the damaged file's words would
        // send the user to an older copy. The check waits for no lock: the command waited already.
        const bool waits = std::exchange(m_waitsForLocks, false);
        const Checked checked = checkMainFile(m_db);
        m_waitsForLocks = waits;
        if (checked == Checked::Damaged)
            verdict = SQLITE_CORRUPT;
        else
            verdict = checked == Checked::Unread ? SQLITE_IOERR_READ : failedRead;
        break;
    }
    }
    m_damage = Look { verdict, action, m_depth > 0 };
    return verdict;
}

void Database::giveUpOnLock()
{
    // A lock waited out is waited for once per user action: the action's further statements fail
    // at once while the lock lasts (the message it shows and the steps after it included), and the
    // next action waits again. Work outside any action (start-up, a test) waits again once the
    // program is back in its event loop; without an event loop, the next transaction is the next
    // command.
    m_lockGivenUp = true;
    m_givenUpIn = vb::userActionNumber();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || m_retryQueued)
        return;
    m_retryQueued = true;
    QMetaObject::invokeMethod(
        app,
        [self = std::weak_ptr<Database*>(m_self)] {
            if (const auto db = self.lock(); db && *db) {
                (*db)->m_retryQueued = false;
                // Inside an action (its message box, a yield), the action's end lets go.
                if (!vb::inUserAction())
                    (*db)->m_lockGivenUp = false;
            }
        },
        Qt::QueuedConnection);
}

bool Database::lockGivenUp() const
{
    return m_lockGivenUp && m_givenUpIn == vb::userActionNumber();
}

void Database::setLockWait(std::chrono::milliseconds wait)
{
    lockWaitMs = std::max<qint64>(0, wait.count());
}

std::chrono::milliseconds Database::lockWait()
{
    return std::chrono::milliseconds(lockWaitMs.load());
}

void Database::setLockWaitHook(std::function<void()> hook)
{
    lockWaitHook() = std::move(hook);
}

int Database::onBusy(void* self, int count)
{
    return static_cast<Database*>(self)->waitForLock(count) ? 1 : 0;
}

bool Database::waitForLock(int count)
{
    using namespace std::chrono;
    // One wait per command: once it has been waited out, the command's other statements do not
    // wait again.
    if (lockGivenUp() || !m_waitsForLocks)
        return false;
    const auto now = steady_clock::now();
    if (count == 0) {
        m_waitStart = now;
        if (const auto& hook = lockWaitHook())
            hook();
    }
    const auto left = lockWait() - duration_cast<milliseconds>(now - m_waitStart);
    if (left <= milliseconds(0))
        return false;
    // Short naps first, as a lock is mostly let go soon; then a tenth of a second at a time.
    static constexpr int kNaps[] = { 1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50 };
    const milliseconds nap(count < int(std::size(kNaps)) ? kNaps[count] : 100);
    std::this_thread::sleep_for(std::min(nap, left));
    return true;
}

sqlite3_stmt* Database::prepare(const QString& sql)
{
    ensureOpen();
    if (const Recent* r = recent(sql))
        return r->stmt;
    const auto remember = [this](const QString& sql, sqlite3_stmt* stmt) {
        m_recent[size_t(m_recentNext)] = { sql, stmt, nullptr };
        m_recentNext = (m_recentNext + 1) % kRecent;
    };
    if (sqlite3_stmt* s = m_cache.value(sql)) {
        remember(sql, s);
        return s;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(
        m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK)
        throwLastError(sql, rc);
    if (!stmt)
        throw jetError(jetInvalidStatement);
    if (!onlySeparators(tail)) {
        sqlite3_finalize(stmt);
        throw jetError(jetTrailingCharacters);
    }
    if (m_cache.size() >= kCacheLimit)
        clearCache();
    m_cache.insert(sql, stmt);
    remember(sql, stmt);
    return stmt;
}

Database::WriteStamp Database::writeStamp()
{
    ensureOpen();
    WriteStamp stamp { m_opening, sqlite3_total_changes64(m_db), 0, 0 };
    sqlite3_stmt* stmt = prepare(QStringLiteral("PRAGMA schema_version"));
    if (sqlite3_step(stmt) == SQLITE_ROW)
        stamp.schema = sqlite3_column_int(stmt, 0);
    release(stmt);
    // Another program's commit changes neither of the counts above.
    stmt = prepare(QStringLiteral("PRAGMA data_version"));
    if (sqlite3_step(stmt) == SQLITE_ROW)
        stamp.others = sqlite3_column_int64(stmt, 0);
    release(stmt);
    return stamp;
}

void Database::release(sqlite3_stmt* stmt)
{
    // The bindings stay: every use of a cached statement binds all of its parameters first (bindAll
    // refuses any other count), and the texts they point at live as long as the statement.
    sqlite3_reset(stmt);
}

void Database::checkParameterCount(sqlite3_stmt* stmt, qsizetype given)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != given) {
        release(stmt);
        throw vb::VbError(
            jetTooFewParameters, QStringLiteral("Too few parameters. Expected %1.").arg(expected - given));
    }
}

Database::Bound& Database::bound(sqlite3_stmt* stmt, qsizetype room)
{
    // Texts, by far the most values bound, are encoded side by side into the statement's own buffer,
    // which the engine reads in place until the statement is bound again: no allocation and copy
    // per value. The buffer is sized first so that it does not move while values are bound, and
    // only ever grows, so a statement run once per row writes into the same bytes each time.
    Recent* const slot
        = std::find_if(m_recent.begin(), m_recent.end(), [stmt](const Recent& r) { return r.stmt == stmt; });
    Bound* bound = slot != m_recent.end() ? slot->bound : nullptr;
    if (!bound) {
        bound = &m_bound[stmt];
        if (slot != m_recent.end())
            slot->bound = bound; // the map's entries stay where they are
    }
    if (bound->texts.size() < size_t(room))
        bound->texts.resize(size_t(room));
    const size_t count = size_t(sqlite3_bind_parameter_count(stmt));
    if (bound->parameters.size() != count)
        bound->parameters.assign(count, {});
    return *bound;
}

namespace {

// The most bytes a text of `length` UTF-16 units takes in UTF-8.
constexpr qsizetype utf8Room(qsizetype length)
{
    return length * 3;
}

// Writes `text` as UTF-8 at `out` and returns the end. Most texts a program of forms binds are
// ASCII, copied a unit to a byte; the first other unit hands the rest to Qt's encoder, which
// writes what it always wrote.
char* appendUtf8(char* out, QStringView text)
{
    const char16_t* const units = text.utf16();
    const qsizetype length = text.size();
    qsizetype i = 0;
    for (; i < length && units[i] < 0x80; ++i)
        out[i] = char(units[i]);
    if (i == length)
        return out + length;
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    return utf8.appendToBuffer(out + i, text.sliced(i));
}

} // namespace

// An empty text, which lies nowhere in the statement's buffer, so that it stays bound as long as the
// parameter is given one: it is bound once, not again on every run.
void Database::bindEmpty(sqlite3_stmt* stmt, int index, Bound::Parameter& held)
{
    if (held.held == Bound::Held::Empty)
        return;
    held.held = sqlite3_bind_text(stmt, index, "", 0, SQLITE_STATIC) == SQLITE_OK ? Bound::Held::Empty
                                                                                  : Bound::Held::Other;
}

// A whole number, bound again only where it differs from the one the parameter holds.
void Database::bindInteger(sqlite3_stmt* stmt, int index, qint64 value, Bound::Parameter& held)
{
    if (held.held == Bound::Held::Integer && held.integer == value)
        return;
    held.held
        = sqlite3_bind_int64(stmt, index, value) == SQLITE_OK ? Bound::Held::Integer : Bound::Held::Other;
    held.integer = value;
}

void Database::bindAll(sqlite3_stmt* stmt, const QVariantList& params)
{
    checkParameterCount(stmt, params.size());
    // A text is told by its type in place (the variant's own accessors are calls per value); a null
    // variant of any type goes to bindValue, as do all other types.
    const auto* const stringType = QMetaType::fromType<QString>().iface();
    const auto isText = [stringType](const QVariant& v) {
        return v.data_ptr().typeInterface() == stringType && !v.data_ptr().is_null;
    };
    const auto text = [](const QVariant& v) { return static_cast<const QString*>(v.constData()); };
    qsizetype room = 0;
    for (const QVariant& v : params)
        if (isText(v))
            room += utf8Room(text(v)->size());
    Bound& bound = this->bound(stmt, room);
    char* out = bound.texts.data();
    for (int i = 0; i < int(params.size()); ++i) {
        const QVariant& v = params.at(i);
        Bound::Parameter& held = bound.parameters[size_t(i)];
        if (!isText(v)) {
            const int type = v.data_ptr().is_null ? QMetaType::UnknownType : v.typeId();
            if (type == QMetaType::Int || type == QMetaType::LongLong) {
                const qint64 n = type == QMetaType::Int ? *static_cast<const int*>(v.constData())
                                                        : *static_cast<const qlonglong*>(v.constData());
                bindInteger(stmt, i + 1, n, held);
            } else {
                held.held = Bound::Held::Other;
                bindValue(stmt, i + 1, v);
            }
            continue;
        }
        if (text(v)->isEmpty()) {
            bindEmpty(stmt, i + 1, held);
            continue;
        }
        char* const start = out;
        out = appendUtf8(out, *text(v));
        held.held = Bound::Held::Other;
        sqlite3_bind_text(stmt, i + 1, start, int(out - start), SQLITE_STATIC);
    }
}

void Database::bindAll(sqlite3_stmt* stmt, BoundValues params)
{
    checkParameterCount(stmt, qsizetype(params.size()));
    qsizetype room = 0;
    for (const BoundValue& v : params)
        if (v.isText())
            room += utf8Room(v.text().size());
    Bound& bound = this->bound(stmt, room);
    char* out = bound.texts.data();
    for (int i = 0; i < int(params.size()); ++i) {
        const BoundValue& v = params[size_t(i)];
        Bound::Parameter& held = bound.parameters[size_t(i)];
        if (v.isText() && v.text().isEmpty()) {
            bindEmpty(stmt, i + 1, held);
        } else if (v.isText()) {
            char* const start = out;
            out = appendUtf8(out, v.text());
            held.held = Bound::Held::Other;
            sqlite3_bind_text(stmt, i + 1, start, int(out - start), SQLITE_STATIC);
        } else if (v.isNull()) {
            held.held = Bound::Held::Other;
            sqlite3_bind_null(stmt, i + 1);
        } else {
            bindInteger(stmt, i + 1, v.integer(), held);
        }
    }
}

void Database::stepToEnd(sqlite3_stmt* stmt, const QString& sql)
{
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) { }
    if (rc != SQLITE_DONE) {
        const int code = sqlite3_extended_errcode(m_db);
        const QString msg = fromUtf8(sqlite3_errmsg(m_db));
        const bool writes = !sqlite3_stmt_readonly(stmt);
        release(stmt);
        // A file being attached that the engine finds damaged is that file's fault, which the caller
        // names: the connection's own file is not looked at for it.
        if ((code & 0xff) == SQLITE_CORRUPT && sql.trimmed().startsWith(u"ATTACH", Qt::CaseInsensitive))
            throw jetError(code, msg, sql, m_path);
        throw jetError(noteFailure(code, writes), msg, sql, m_path);
    }
    release(stmt);
}

void Database::execInternal(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* stmt = prepare(sql);
    bindAll(stmt, params);
    stepToEnd(stmt, sql);
}

sqlite3_stmt* Database::actionStatement(const QString& sql)
{
    sqlite3_stmt* stmt = prepare(sql);
    if (sqlite3_column_count(stmt) > 0 && sqlite3_stmt_readonly(stmt))
        throw jetError(jetCannotExecuteSelect);
    // A transaction is begun and ended by the layer (BeginTrans, a Transaction guard), which knows
    // which command it belongs to; one begun by a statement would belong to none, and one ended so
    // would leave its guard's commit keeping nothing it could tell of.
    switch (transactionWordOf(sqlite3_sql(stmt))) {
    case TransactionWord::None:
        break;
    case TransactionWord::Begins:
        throw jetError(jetInvalidOperation);
    case TransactionWord::Ends:
        throw jetError(m_depth == 0 && !inTransaction() ? jetNoTransaction : jetInvalidOperation);
    }
    return stmt;
}

void Database::runAction(sqlite3_stmt* stmt, const QString& sql)
{
    const qint64 before = sqlite3_total_changes64(m_db);
    m_recordsAffected = 0; // what a failed statement leaves
    stepToEnd(stmt, sql);
    m_recordsAffected = sqlite3_total_changes64(m_db) != before ? sqlite3_changes64(m_db) : 0;
    if (m_depth == 0 && sqlite3_get_autocommit(m_db))
        m_settledChanges = sqlite3_total_changes64(m_db);
}

void Database::Execute(const QString& sql, const QVariantList& params, int /*options*/)
{
    sqlite3_stmt* stmt = actionStatement(sql);
    bindAll(stmt, params);
    runAction(stmt, sql);
}

void Database::Execute(const QString& sql, BoundValues params, int /*options*/)
{
    sqlite3_stmt* stmt = actionStatement(sql);
    bindAll(stmt, params);
    runAction(stmt, sql);
}

std::unique_ptr<Recordset> Database::OpenRecordset(
    const QString& source, int type, const QVariantList& params)
{
    ensureOpen();
    return std::unique_ptr<Recordset>(new Recordset(*this, source, type, params));
}

bool Database::inTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

void Database::BeginTrans(Access access)
{
    ensureOpen();
    // A command never joins a transaction no guard owns: its commit would tell nothing of its work.
    if (m_depth == 0 && inTransaction())
        endUnownedTransaction();
    if (m_depth > 0) {
        execInternal(QStringLiteral("SAVEPOINT vexa_%1").arg(m_depth));
        ++m_depth;
        return;
    }
    m_storageFault = 0; // a new command: what failed before is not its reason
    if (m_damage)
        m_damage->inTransaction = false;
    if (!QCoreApplication::instance())
        m_lockGivenUp = false;
    if (m_readOnly || access == Access::Read) {
        // A read takes no write lock: it reads beside another program's uncommitted change, and
        // waits only for one that holds the file whole (its commit), once.
        execInternal(QStringLiteral("BEGIN"));
    } else if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        beginDespite(sqlite3_extended_errcode(m_db));
    }
    ++m_depth;
}

void Database::beginDespite(int code)
{
    if ((code & 0xff) == SQLITE_READONLY) {
        // A connection told to only read: its command reads, and a write says why it cannot.
        execInternal(QStringLiteral("BEGIN"));
        return;
    }
    const QString message = fromUtf8(sqlite3_errmsg(m_db));
    const int thrown = noteFailure(code);
    if (m_storageFault == 0)
        throw jetError(thrown, message, QStringLiteral("BEGIN IMMEDIATE"), m_path);
    // Another program held the file for the whole wait, or the file cannot be taken for writing
    // (the system fails its reads or writes, its disk is full, it is damaged). The command still
    // runs its course through the failures its own code handles, but its statements wait no more
    // and nothing it does is kept: its commit fails, and storageFault() names the cause. A deferred
    // begin touches no file.
    execInternal(QStringLiteral("BEGIN"));
    m_lockedOut = true;
    m_rollbackOnly = true;
}

void Database::CommitTrans()
{
    ensureOpen();
    if (m_depth == 0)
        throw jetError(jetNoTransaction);
    if (!inTransaction()) {
        // The engine already rolled the transaction back (disk full, I/O error ...).
        m_depth = 0;
        endOuterTransaction();
        throw jetError(jetNoTransaction);
    }
    if (m_depth > 1) {
        execInternal(QStringLiteral("RELEASE vexa_%1").arg(m_depth - 1));
        --m_depth;
        return;
    }
    if (m_lockedOut) {
        // Begun while another program held the file, or while it could not be written: nothing of
        // it may be kept.
        const int code = m_storageFault ? m_storageFault : SQLITE_BUSY;
        Rollback();
        throw jetError(code, {}, {}, m_path);
    }
    execInternal(QStringLiteral("COMMIT"));
    m_depth = 0;
    endOuterTransaction();
}

void Database::Rollback()
{
    ensureOpen();
    if (m_depth == 0)
        throw jetError(jetNoTransaction);
    if (m_depth > 1 && inTransaction()) {
        execInternal(QStringLiteral("ROLLBACK TO vexa_%1").arg(m_depth - 1));
        execInternal(QStringLiteral("RELEASE vexa_%1").arg(m_depth - 1));
        --m_depth;
        return;
    }
    if (inTransaction())
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_depth = 0;
    endOuterTransaction();
}

void Database::endOuterTransaction()
{
    m_settledChanges = sqlite3_total_changes64(m_db);
    m_rollbackOnly = false;
    m_lockedOut = false;
    if (m_damage)
        m_damage->inTransaction = false;
    if (m_onTransactionEnd)
        m_onTransactionEnd();
}

QStringList Database::TableNames()
{
    ensureOpen();
    QStringList names;
    std::unique_ptr<Recordset> rs = OpenRecordset(
        QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "AND name <> ? ORDER BY name"),
        dbOpenForwardOnly, { kAttributesTable });
    for (; !rs->Eof(); rs->MoveNext())
        names << rs->value(0).toString();
    return names;
}

QList<TableDef> Database::TableDefs()
{
    QList<TableDef> defs;
    for (const QString& name : TableNames())
        defs << tableDef(name);
    return defs;
}

TableDef Database::tableDef(const QString& name)
{
    ensureOpen();
    auto master = OpenRecordset(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND "
                                               "name = ? COLLATE NOCASE AND name <> ?"),
        dbOpenSnapshot, { name, kAttributesTable });
    if (master->Eof())
        throw jetError(jetItemNotFound);
    TableDef def(master->value(0).toString());
    const QString createSql = master->value(1).toString();
    def.Attributes = tableAttributes(def.Name);

    auto cols = OpenRecordset(
        QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"),
        dbOpenSnapshot, { def.Name });
    QList<QPair<int, QString>> pkCols;
    for (int pos = 0; !cols->Eof(); cols->MoveNext(), ++pos) {
        FieldDef f;
        f.Name = cols->value(0).toString();
        const JetType jt = jetTypeOf(cols->value(1).toString());
        f.Type = jt.type;
        f.Size = jt.size;
        f.Required = cols->value(2).toInt() != 0;
        f.DefaultValue = defaultValueOf(cols->value(3));
        f.AllowZeroLength = !createSql.contains(quoteIdent(QLatin1String("NoZeroLength_") + f.Name));
        f.OrdinalPosition = pos;
        if (cols->value(4).toInt() > 0)
            pkCols << qMakePair(cols->value(4).toInt(), f.Name);
        def.Fields << f;
    }

    static const QRegularExpression pkName(QStringLiteral(R"(CONSTRAINT\s+\[?(\w+)\]?\s+PRIMARY\s+KEY)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = pkName.match(createSql);
    const QString primaryName = m.hasMatch() ? m.captured(1) : QStringLiteral("PrimaryKey");
    bool havePrimary = false;
    auto idx = OpenRecordset(
        QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?) ORDER BY seq DESC"),
        dbOpenSnapshot, { def.Name });
    for (; !idx->Eof(); idx->MoveNext()) {
        IndexDef ix;
        const QString stored = idx->value(0).toString();
        ix.Unique = idx->value(1).toInt() != 0;
        ix.Primary = idx->value(2).toString() == u"pk";
        havePrimary = havePrimary || ix.Primary;
        const QString prefix = def.Name + u'_';
        ix.Name = ix.Primary ? primaryName : (stored.startsWith(prefix) ? stored.mid(prefix.size()) : stored);
        auto parts = OpenRecordset(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"),
            dbOpenSnapshot, { stored });
        for (; !parts->Eof(); parts->MoveNext())
            ix.Fields << parts->value(0).toString();
        def.Indexes << ix;
    }
    if (!havePrimary && !pkCols.isEmpty()) {
        std::sort(pkCols.begin(), pkCols.end());
        IndexDef ix;
        ix.Name = primaryName;
        ix.Primary = ix.Unique = true;
        for (const auto& c : pkCols)
            ix.Fields << c.second;
        def.Indexes.prepend(ix);
    }
    return def;
}

void Database::CreateTable(const TableDef& def)
{
    ensureOpen();
    if (def.Fields.isEmpty())
        throw jetError(jetNoFieldDefined);
    QStringList parts;
    for (const FieldDef& f : def.Fields)
        parts << fieldSql(f);
    for (const IndexDef& ix : def.Indexes) {
        if (!ix.Primary)
            continue;
        QStringList cols;
        for (const QString& c : ix.Fields)
            cols << quoteIdent(c);
        parts << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)")
                     .arg(quoteIdent(ix.Name), cols.join(QLatin1String(", ")));
    }
    const QString create = QStringLiteral("CREATE TABLE %1 (\n    %2\n)")
                               .arg(quoteIdent(def.Name), parts.join(QLatin1String(",\n    ")));

    asOneCommand(Access::Write, [&] {
        execInternal(create);
        for (const IndexDef& ix : def.Indexes) {
            if (ix.Primary)
                continue;
            QStringList cols;
            for (const QString& c : ix.Fields)
                cols << quoteIdent(c);
            execInternal(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                             .arg(ix.Unique ? QStringLiteral("UNIQUE ") : QString(),
                                 quoteIdent(def.Name + u'_' + ix.Name), quoteIdent(def.Name),
                                 cols.join(QLatin1String(", "))));
        }
        forgetAttributes(def.Name);
        if (def.Attributes != 0)
            setTableAttributes(def.Name, def.Attributes);
    });
}

void Database::asOneCommand(Access access, const std::function<void()>& work)
{
    // Within a transaction, a part of its command that is undone alone where it fails; else a
    // transaction of its own that begins, waits and commits as a guard's does, and where its commit
    // is refused ends rolled back whole, the connection left with no transaction open.
    if (m_depth > 0 && access == Access::Read) {
        work();
        return;
    }
    const int depth = m_depth;
    BeginTrans(access);
    try {
        work();
        CommitTrans();
    } catch (...) {
        if (m_depth > depth)
            Rollback();
        throw;
    }
}

void Database::AppendField(const QString& table, const FieldDef& field)
{
    ensureOpen();
    execInternal(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteIdent(table), fieldSql(field)));
}

void Database::forgetAttributes(const QString& table)
{
    auto exists
        = OpenRecordset(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
            dbOpenForwardOnly, { kAttributesTable });
    if (!exists->Eof())
        execInternal(
            QStringLiteral("DELETE FROM %1 WHERE Name = ?").arg(quoteIdent(kAttributesTable)), { table });
}

qint32 Database::tableAttributes(const QString& table)
{
    ensureOpen();
    auto exists
        = OpenRecordset(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
            dbOpenForwardOnly, { kAttributesTable });
    if (exists->Eof())
        return 0;
    auto rs = OpenRecordset(
        QStringLiteral("SELECT Attributes FROM %1 WHERE Name = ?").arg(quoteIdent(kAttributesTable)),
        dbOpenForwardOnly, { table });
    return rs->Eof() ? 0 : qint32(rs->value(0).toLongLong());
}

void Database::setTableAttributes(const QString& table, qint32 attributes)
{
    ensureOpen();
    auto exists = OpenRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        dbOpenForwardOnly, { table });
    if (exists->Eof())
        throw jetError(jetItemNotFound);
    const QString name = exists->value(0).toString();
    execInternal(
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Name VARCHAR(255) COLLATE NOCASE PRIMARY KEY, "
                       "Attributes INTEGER NOT NULL)")
            .arg(quoteIdent(kAttributesTable)));
    execInternal(QStringLiteral("INSERT OR REPLACE INTO %1 (Name, Attributes) VALUES (?, ?)")
                     .arg(quoteIdent(kAttributesTable)),
        { name, attributes });
}

QList<QueryDef> Database::QueryDefs()
{
    ensureOpen();
    QList<QueryDef> defs;
    auto rs
        = OpenRecordset(QStringLiteral("SELECT name, sql FROM sqlite_temp_master WHERE type = 'view' "
                                       "UNION ALL SELECT name, sql FROM sqlite_master WHERE type = 'view'"),
            dbOpenForwardOnly);
    static const QRegularExpression head(
        QStringLiteral(
            R"(^\s*CREATE\s+(?:TEMP\s+|TEMPORARY\s+)?VIEW\s+(?:\[[^\]]*\]|"(?:[^"]|"")*"|\S+)\s+AS\s+)"),
        QRegularExpression::CaseInsensitiveOption);
    for (; !rs->Eof(); rs->MoveNext())
        defs << QueryDef { rs->value(0).toString(), rs->value(1).toString().remove(head) };
    return defs;
}

QStringList Database::tempObjectNames()
{
    ensureOpen();
    QStringList names;
    auto rs
        = OpenRecordset(QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type IN ('table', 'view')"),
            dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext())
        names << rs->value(0).toString();
    return names;
}

QueryDef Database::CreateQueryDef(const QString& name, const QString& sql)
{
    ensureOpen();
    // SQLite lets a TEMP view hide a table of the same name; the old engine refused, and so do we.
    auto taken = OpenRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? "
                       "COLLATE NOCASE UNION ALL SELECT name FROM sqlite_temp_master WHERE "
                       "type IN ('table', 'view') AND name = ? COLLATE NOCASE"),
        dbOpenForwardOnly, { name, name });
    if (!taken->Eof())
        throw vb::VbError(jetObjectExists, QStringLiteral("Object '%1' already exists.").arg(name));
    QString body = sql.trimmed();
    while (body.endsWith(u';'))
        body.chop(1);
    execInternal(QStringLiteral("CREATE TEMP VIEW %1 AS %2").arg(quoteIdent(name), body));
    return QueryDef { name, body };
}

void Database::DeleteQueryDef(const QString& name)
{
    ensureOpen();
    for (const QString& schema : { QStringLiteral("temp"), QStringLiteral("main") }) {
        auto rs = OpenRecordset(
            QStringLiteral(
                "SELECT name FROM %1.sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE")
                .arg(schema),
            dbOpenForwardOnly, { name });
        if (!rs->Eof()) {
            execInternal(
                QStringLiteral("DROP VIEW IF EXISTS %1.%2").arg(schema, quoteIdent(rs->value(0).toString())));
            return;
        }
    }
    throw jetError(jetItemNotFound);
}

namespace {

// A file a compaction may not write: anything but an empty file made for it, which keeps the
// access it was made with (a private one stays private while the copy is written).
bool takenTarget(const QString& target)
{
    const QFileInfo info(target);
    return (info.exists() || info.isSymLink()) && !(info.isFile() && !info.isSymLink() && info.size() == 0);
}

} // namespace

void Database::CompactInto(const QString& target)
{
    ensureOpen();
    if (takenTarget(target))
        throw jetError(jetDatabaseExists);
    execInternal(QStringLiteral("VACUUM INTO ?"), { target });
}

void Database::CompactDatabase(const QString& source, const QString& target)
{
    if (takenTarget(target))
        throw jetError(jetDatabaseExists);
    std::unique_ptr<Database> db = open(source, Shared, true);
    db->CompactInto(target);
}

QStringList Database::IntegrityCheck()
{
    ensureOpen();
    QStringList problems;
    auto rs = OpenRecordset(QStringLiteral("PRAGMA integrity_check"), dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString line = rs->value(0).toString();
        if (line != u"ok")
            problems << line;
    }
    return problems;
}

QStringList Database::QuickCheck()
{
    ensureOpen();
    QStringList problems;
    auto rs = OpenRecordset(QStringLiteral("PRAGMA quick_check"), dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString line = rs->value(0).toString();
        if (line != u"ok")
            problems << line;
    }
    return problems;
}

bool Database::copyFileTo(QIODevice& out)
{
    ensureOpen();
    bool written = true;
    asOneCommand(Access::Read, [&] {
        // Reading the schema takes the read lock, which keeps every writer off the file.
        execInternal(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        // The file is read through the engine's own handle: a second handle on it, once closed,
        // would let go of the engine's locks with it.
        sqlite3_file* file = nullptr;
        if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
            || !file->pMethods)
            throw jetError(SQLITE_IOERR, {}, {}, m_path);
        sqlite3_int64 size = 0;
        if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
            throw jetError(SQLITE_IOERR, {}, {}, m_path);
        constexpr sqlite3_int64 kChunk = 1 << 20;
        QByteArray chunk(qsizetype(std::min(kChunk, std::max<sqlite3_int64>(size, 1))), Qt::Uninitialized);
        for (sqlite3_int64 at = 0; at < size && written; at += kChunk) {
            const int length = int(std::min(kChunk, size - at));
            if (file->pMethods->xRead(file, chunk.data(), length, at) != SQLITE_OK)
                throw jetError(SQLITE_IOERR, {}, {}, m_path);
            written = out.write(chunk.constData(), length) == length;
        }
    });
    return written;
}

} // namespace vexa::db
