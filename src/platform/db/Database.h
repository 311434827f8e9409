#pragma once
// The program's database connection: the calls its code made of the old engine (Execute with
// fail-on-error, RecordsAffected, OpenRecordset, transactions, table and query definitions,
// compaction) over one SQLite connection. Failures are thrown as vexa::vb::VbError with the Jet
// number the code reacts to (JetErrors.h).
#include "platform/db/TableDef.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <sys/stat.h>

class QIODevice;
struct sqlite3;
struct sqlite3_stmt;

namespace vexa::db {

class Recordset;
class Transaction;

// One value for a statement's `?`, held without a QVariant: what a statement run once for every row
// of an import binds. NULL, a whole number, or a text, which is bound as a QString in a QVariant is
// (a null text as an empty one). A text is read where it lies, so it must outlive the statement's
// run; a temporary string is refused.
class BoundValue {
public:
    BoundValue() = default; // NULL
    BoundValue(int value)
        : m_kind(Kind::Integer)
        , m_integer(value)
    {
    }
    BoundValue(qint64 value)
        : m_kind(Kind::Integer)
        , m_integer(value)
    {
    }
    BoundValue(QStringView text)
        : m_kind(Kind::Text)
        , m_text(text)
    {
    }
    BoundValue(const QString& text)
        : BoundValue(QStringView(text))
    {
    }
    BoundValue(QString&&) = delete;
    // The program stores a boolean as -1 or 0: bind that number.
    BoundValue(bool) = delete;

    bool isNull() const { return m_kind == Kind::Null; }
    bool isText() const { return m_kind == Kind::Text; }
    qint64 integer() const { return m_integer; }
    QStringView text() const { return m_text; }

private:
    enum class Kind : quint8 { Null, Integer, Text };
    Kind m_kind = Kind::Null;
    qint64 m_integer = 0;
    QStringView m_text;
};
// The values of one statement, in the order of its `?`s. Never made from `{}`, so that a call with
// no values still means the QVariantList overloads.
class BoundValues {
public:
    BoundValues(std::span<const BoundValue> values)
        : m_values(values)
    {
    }
    size_t size() const { return m_values.size(); }
    const BoundValue& operator[](size_t i) const { return m_values[i]; }
    auto begin() const { return m_values.begin(); }
    auto end() const { return m_values.end(); }

private:
    std::span<const BoundValue> m_values;
};

// Recordset kinds, with the old engine's numbers.
enum RecordsetType : int { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4, dbOpenForwardOnly = 8 };
// Execute option: a failing statement changes nothing. SQLite statements always behave so; the
// option is accepted so callers read as they did.
enum ExecuteOption : int { dbFailOnError = 128 };
// What a command's transaction does with the file: writes it, or only reads it.
enum class Access { Write, Read };
// What the system answers when the file at a path is looked at, a link followed to its end: a file,
// nothing (no such file, or a folder on the way that is none), something that is no file (a folder,
// a device), or no answer: the look itself failed (a disk or a network that failed, a folder that may
// not be searched), and the file may well be there.
enum class FileLook { File, Nothing, NotAFile, Failed };
FileLook lookAt(const QString& path);
// The same look, with what the system told of the file in `st`.
FileLook lookAt(const QString& path, struct stat& st);

class Database {
public:
    enum OpenMode : int { Shared = 0, Exclusive = 1 };

    // Opens an existing database file. Throws VbError 3024 (no such file), 3043 (the file could not be
    // read, the look at it included, and an open the disk or the network failed, where the engine
    // would have told a file it cannot open or opened it only for reading), 3343 (not a database),
    // 3049 (damaged), 3045 (in use by an exclusive connection).
    static std::unique_ptr<Database> open(const QString& path, OpenMode mode = Shared, bool readOnly = false);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Closes the connection: an open transaction is rolled back, open record sets are closed.
    void Close();
    bool isOpen() const { return m_db != nullptr; }
    QString Name() const { return m_path; }
    // The connect string. The file carries no password, so there is nothing to report.
    QString Connect() const { return {}; }
    // Nothing can be written: opened so, or the file or its folder may not be written.
    bool isReadOnly() const { return m_readOnly; }
    // Another file now stands at the path the connection was opened on (another copy of the program
    // compacted or restored it, renaming its own file over this one), or none does: what the
    // connection writes would go to a file nobody opens again. A look at the path that fails (a disk
    // or a network share that stops answering) tells neither, and is no replaced file.
    bool fileReplaced() const;
    sqlite3* handle() const { return m_db; }
    // What has been written to the file: it differs once this connection or another program
    // inserted, changed or deleted a row, made or dropped a table, or the file was opened again, so
    // that a caller can tell nothing was written since.
    struct WriteStamp {
        quint64 opening = 0;
        qint64 changes = 0;
        int schema = 0;
        qint64 others = 0; // the engine's count of commits by other connections
        bool operator==(const WriteStamp&) const = default;
    };
    WriteStamp writeStamp();

    // Runs one action statement with `params` bound to its `?` placeholders. Throws VbError on
    // failure; a failing statement changes nothing. A statement that begins or ends a transaction or
    // a savepoint is refused (3219; 3034 for an end with no transaction open): transactions are
    // begun and ended through BeginTrans and the Transaction guard only.
    void Execute(const QString& sql, const QVariantList& params = {}, int options = 0);
    // The same with values that are not wrapped in QVariants (see BoundValue).
    void Execute(const QString& sql, BoundValues params, int options = 0);
    // Rows changed by the last Execute (0 after a statement that changes no rows).
    qint64 RecordsAffected() const { return m_recordsAffected; }

    // `source` is a table or query name or a SELECT statement. The rows are read at once.
    std::unique_ptr<Recordset> OpenRecordset(
        const QString& source, int type = dbOpenDynaset, const QVariantList& params = {});

    // How long a statement, or a command's transaction as it begins, waits while another program
    // holds the file locked, before it fails with VbError 3260 (storageFault() then names the lock).
    // A user action waits once: after a wait ran out, the connection's statements fail at once
    // while the lock lasts, until the user's next action (vb::UserAction: the message box the
    // action shows and the steps after it do not wait again). Work outside any action waits again
    // once the program is back in its event loop (without one, once the next transaction begins).
    // One setting for every connection of the program; tests shorten it.
    static void setLockWait(std::chrono::milliseconds wait);
    static std::chrono::milliseconds lockWait();
    // Called once each time a connection starts to wait for a lock (tests release the lock there).
    static void setLockWaitHook(std::function<void()> hook);
    // Off: this connection's statements fail at once on another program's lock (for work that is
    // not worth the wait, such as logging a failure the lock caused).
    void setWaitsForLocks(bool waits) { m_waitsForLocks = waits; }
    bool waitsForLocks() const { return m_waitsForLocks; }
    // Turns the wait off on `db` (when there is one and `off`) for the guard's life, then gives the
    // connection back the setting it had.
    class NoLockWait {
    public:
        explicit NoLockWait(Database* db, bool off = true)
            : m_db(db)
            , m_waits(db && db->waitsForLocks())
        {
            if (m_db && off)
                m_db->setWaitsForLocks(false);
        }
        ~NoLockWait()
        {
            if (m_db)
                m_db->setWaitsForLocks(m_waits);
        }
        NoLockWait(const NoLockWait&) = delete;
        NoLockWait& operator=(const NoLockWait&) = delete;

    private:
        Database* m_db;
        bool m_waits;
    };

    // Transactions; nested calls work as savepoints within the outer transaction. The outer one of
    // a command that writes takes the file for writing as it begins, waiting for another program's
    // lock as a statement does, so that a command waits once, at its start, and never fails halfway
    // for a lock. When the lock outlasts the wait it begins all the same, so that the command ends
    // through its own handling of a failure: it waits no more, its commit is refused (VbError 3260,
    // Transaction::commit false) and storageFault() names the lock. The outer one of a command that
    // only reads (Access::Read), and any on a connection that may not write, takes no write lock:
    // it reads beside another program's uncommitted change, and waits (once) only while another
    // program holds the file whole. A write within it does not wait for another program's lock.
    void BeginTrans(Access access = Access::Write);
    void CommitTrans();
    void Rollback();
    int transactionDepth() const { return m_depth; }
    bool inTransaction() const;
    // Rolls back a transaction open on the connection that no guard owns (a BeginTrans does so
    // before it begins; each user action's end does so for every connection), so that the idle
    // program holds no lock and no later command's commit is swallowed by it. The hook hears of
    // each, and whether it held changes made outside any command's transaction.
    void settle();
    static void settleAll();
    void setUnownedTransactionHook(std::function<void(bool changesLost)> hook)
    {
        m_onUnownedTransaction = std::move(hook);
    }
    // Each open connection left inside a transaction, with what was left open; empty when none is.
    static QStringList transactionsLeftOpen();
    // Called after the outermost transaction has ended (committed or rolled back).
    void setTransactionEndHook(std::function<void()> hook) { m_onTransactionEnd = std::move(hook); }
    // The SQLite result code of the first failure, since the outermost transaction last began (of the
    // latest, for a statement outside a transaction), that
    // says the file could not take a change: read-only, held by another connection, the disk full, a
    // read or write the system failed (a journal it would not create among them), or a damaged file
    // (SQLITE_CORRUPT) (storageFaultText words it); 0 when there was none.
    int storageFault() const { return m_storageFault; }
    // Set by a joined Transaction guard that was left without commit: the outer one then rolls back.
    void setRollbackOnly() { m_rollbackOnly = true; }
    bool isRollbackOnly() const { return m_rollbackOnly; }

    // Table definitions (the metadata table of the attributes is not among them).
    QStringList TableNames();
    QList<TableDef> TableDefs();
    // Throws VbError 3265 when there is no table of that name (compared without regard to case).
    TableDef tableDef(const QString& name);
    // Creates the table as defined (columns, indexes, attributes), all or nothing: part of the open
    // transaction, or else a transaction of its own, whose commit waits for another program's lock
    // as a command's does and, refused, leaves nothing made and no transaction open. 3010 when it
    // exists.
    void CreateTable(const TableDef& def);
    // Adds one column to an existing table. 3191 when the name is taken.
    void AppendField(const QString& table, const FieldDef& field);
    qint32 tableAttributes(const QString& table);
    void setTableAttributes(const QString& table, qint32 attributes);

    // Saved queries: TEMP views on this connection (views stored in the file are listed too).
    QList<QueryDef> QueryDefs();
    // 3012 when a table or query of that name exists.
    QueryDef CreateQueryDef(const QString& name, const QString& sql);
    // 3265 when there is no query of that name.
    void DeleteQueryDef(const QString& name);
    // Names of the objects of the connection's TEMP schema (views and tables), as stored.
    QStringList tempObjectNames();

    // Writes a compacted copy of this database to `target`; 3204 when the target exists, unless it
    // is an empty file (not a link) made for the copy, which keeps its access.
    void CompactInto(const QString& target);
    // Compacts the file `source` into `target` through a connection of its own.
    static void CompactDatabase(const QString& source, const QString& target);
    // The problems the engine finds in the file; empty when it is sound.
    QStringList IntegrityCheck();
    // The same by the engine's quicker check, which skips the comparison of indexes with their tables.
    QStringList QuickCheck();
    // Writes the file's bytes to `out` as they are committed: within this connection's transaction,
    // or else a read transaction of its own, so no program changes the file while it is read (and a
    // change another program left half done is undone first). Throws VbError: 3260 when another
    // program holds the file past the lock wait, 3043 when the file cannot be read; false when `out`
    // took less than it was given.
    bool copyFileTo(QIODevice& out);

    // --- for Recordset ---
    sqlite3_stmt* prepare(const QString& sql); // cached; throws VbError
    void release(sqlite3_stmt* stmt); // resets a statement from prepare()
    void bindAll(sqlite3_stmt* stmt, const QVariantList& params);
    void bindAll(sqlite3_stmt* stmt, BoundValues params);
    [[noreturn]] void throwLastError(const QString& sql, int code = 0);
    // Every failed SQLite call passes its result code here before it is thrown, and throws the code
    // this gives back: a page the system failed to read, which the engine reports as a damaged one,
    // as the failed read it was, and a journal the system would not create as a failed write (or a
    // folder that may no longer be written). `writes`: the statement that failed changes the file.
    int noteFailure(int code, bool writes = false);
    void registerRecordset(Recordset* rs) { m_recordsets.insert(rs); }
    void unregisterRecordset(Recordset* rs) { m_recordsets.remove(rs); }
    void registerGuard(Transaction* t) { m_guards.insert(t); }
    void unregisterGuard(Transaction* t) { m_guards.remove(t); }

private:
    Database() = default;
    static int onBusy(void* self, int count);
    void giveUpOnLock();
    // A statement of the current user action already waited out a lock.
    bool lockGivenUp() const;
    bool waitForLock(int count);
    void ensureOpen() const;
    void execInternal(const QString& sql, const QVariantList& params = {});
    // Steps a bound statement from prepare() to its end and releases it; a failure throws.
    void stepToEnd(sqlite3_stmt* stmt, const QString& sql);
    // The statement of Execute, prepared and checked to be no query.
    sqlite3_stmt* actionStatement(const QString& sql);
    // Steps the bound statement of Execute and counts the rows it changed.
    void runAction(sqlite3_stmt* stmt, const QString& sql);
    // What bindAll bound to a statement: its texts, encoded side by side, and what each parameter
    // holds since, where that is an empty text or a number (so that the same value is not bound again
    // on the next run: a statement's bindings outlive its reset).
    struct Bound {
        enum class Held : quint8 { Other, Empty, Integer };
        struct Parameter {
            Held held = Held::Other;
            qint64 integer = 0;
        };
        std::string texts;
        std::vector<Parameter> parameters;
    };
    // The statement's bindings, with at least `room` bytes for its texts that stay put until it is
    // bound again.
    Bound& bound(sqlite3_stmt* stmt, qsizetype room);
    static void bindEmpty(sqlite3_stmt* stmt, int index, Bound::Parameter& held);
    static void bindInteger(sqlite3_stmt* stmt, int index, qint64 value, Bound::Parameter& held);
    // Throws when `given` is not the statement's count of parameters.
    void checkParameterCount(sqlite3_stmt* stmt, qsizetype given);
    void clearCache();
    void endOuterTransaction();
    void endUnownedTransaction();
    // Runs `work` as part of the open transaction (a savepoint, for a write), or else as a
    // transaction of its own; rolled back where it throws.
    void asOneCommand(Access access, const std::function<void()>& work);
    // The outer transaction of a write, begun deferred after BEGIN IMMEDIATE failed with `code`: a
    // fault of the file makes it a command that keeps nothing; any other failure is thrown.
    void beginDespite(int code);
    // The fault of the file that `code` tells of, as storageFault() keeps it; 0 when it tells of none.
    int faultOf(int code, bool writes);
    // What a result the engine gives for a damaged page comes of: SQLITE_IOERR_READ when a page of the
    // file cannot be read, or every page reads whole and the engine's check of the file finds it sound
    // (a read that failed once); SQLITE_CORRUPT when the check finds it damaged; 0 when it cannot be
    // told (the page may be another file's, attached to the connection).
    int damageOf(int code);
    void forgetAttributes(const QString& table);

    sqlite3* m_db = nullptr;
    quint64 m_opening = 0; // this opening's number among the program's
    QString m_path;
    // What a look at the connection's path finds beside the file it holds open: that file, another
    // file or none, or nothing known (the look failed).
    enum class FileAtPath { Same, Replaced, Unknown };
    FileAtPath fileAtPath() const;
    // The device and inode of the file the connection opened, once a look at its path went through.
    mutable std::optional<std::pair<quint64, quint64>> m_fileId;
    bool m_readOnly = false;
    qint64 m_recordsAffected = 0;
    int m_depth = 0;
    bool m_rollbackOnly = false;
    int m_storageFault = 0;
    // What damageOf found last: in the open transaction, or in the user action numbered `action`.
    struct Look {
        int verdict = 0;
        quint64 action = 0; // 0: outside any action
        bool inTransaction = false;
    };
    std::optional<Look> m_damage;
    // A statement of the user action numbered m_givenUpIn already waited out a lock: the rest of
    // that action fail at once.
    bool m_lockGivenUp = false;
    quint64 m_givenUpIn = 0;
    bool m_retryQueued = false; // the event loop is to clear m_lockGivenUp
    std::shared_ptr<Database*> m_self = std::make_shared<Database*>(this); // for that queued call
    bool m_waitsForLocks = true;
    // The open transaction began while another program held the file, or it could not be written: no commit.
    bool m_lockedOut = false;
    std::chrono::steady_clock::time_point m_waitStart;
    std::function<void()> m_onTransactionEnd;
    std::function<void(bool)> m_onUnownedTransaction;
    // The engine's count of changed rows when the connection last stood outside any transaction:
    // what a transaction no guard owns changed beyond it is lost with it.
    qint64 m_settledChanges = 0;
    QHash<QString, sqlite3_stmt*> m_cache;
    // The texts prepare() was last asked for, each with its statement: an import's few statements,
    // run in turn for every row, come back as the same text objects and are known by where their
    // text lies, without hashing it. Each slot keeps its text, so the memory it names cannot be
    // taken by another text; a caller that changes its own copy gets memory of its own.
    struct Recent {
        QString sql;
        sqlite3_stmt* stmt = nullptr;
        Bound* bound = nullptr; // its entry in m_bound, once bound
    };
    static constexpr int kRecent = 8;
    std::array<Recent, kRecent> m_recent;
    int m_recentNext = 0; // the slot the next statement takes
    Recent* recent(const QString& sql);
    std::unordered_map<sqlite3_stmt*, Bound> m_bound; // what bindAll bound, per statement
    QSet<Recordset*> m_recordsets;
    QSet<Transaction*> m_guards;
};

// Binds one value the way the program stores it: booleans as -1/0, dates as ISO text.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);

} // namespace vexa::db
