#pragma once
// Another program on the same database file: a connection of its own that takes the file's lock
// (BEGIN EXCLUSIVE: nobody else reads or writes) or the ordinary write lock of a change not yet
// committed (others read beside it), and keeps it for as long as the test says, past the program's
// lock wait or only until the program starts to wait for it.
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <functional>

namespace vexa::test {

class OtherProgram {
public:
    explicit OtherProgram(const QString& path)
    {
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
    }
    ~OtherProgram()
    {
        stopWatching();
        vexa::db::Database::setLockWaitHook({});
        sqlite3_close(m_db);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Runs statements; false (and the test fails) when they fail.
    bool exec(const char* sql)
    {
        char* error = nullptr;
        const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
        sqlite3_free(error);
        return rc == SQLITE_OK;
    }
    // Holds the file locked: nobody else reads or writes it until release().
    void lock() { exec("BEGIN EXCLUSIVE"); }
    // Holds the ordinary write lock in the middle of a change: BEGIN IMMEDIATE and an UPDATE not
    // committed (of `table`, else of the file's first table). Others still read what is
    // committed; nobody else may write until release().
    void write(const QString& table = {})
    {
        QString name = table;
        if (name.isEmpty()) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(m_db,
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY "
                "rowid LIMIT 1",
                -1, &stmt, nullptr);
            if (stmt && sqlite3_step(stmt) == SQLITE_ROW)
                name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            sqlite3_finalize(stmt);
        }
        ASSERT_FALSE(name.isEmpty());
        exec("BEGIN IMMEDIATE");
        const QByteArray update = "UPDATE \"" + name.toUtf8().replace("\"", "\"\"") + "\" SET rowid = rowid";
        exec(update.constData());
    }
    // Holds the file as a reader: others may read, nobody may commit a change.
    void read()
    {
        exec("BEGIN");
        exec("SELECT count(*) FROM sqlite_master");
    }
    // Writes uncommitted rows into the file itself, as a large change does once its pages no longer
    // fit in memory: the file holds pages nobody committed until release() takes them back.
    void spill()
    {
        exec("PRAGMA cache_size=2");
        exec("BEGIN EXCLUSIVE");
        exec("CREATE TABLE Uncommitted (Filler TEXT)");
        for (int i = 0; i < 200; ++i)
            exec("INSERT INTO Uncommitted VALUES (hex(randomblob(200)))");
    }
    // Ends what lock(), write(), read() or spill() began, keeping nothing of it.
    void release()
    {
        if (holds())
            exec("ROLLBACK");
    }
    // What lock(), write(), read() or spill() began has not ended yet.
    bool holds() const { return !sqlite3_get_autocommit(m_db); }
    // Lets go only once the program has started to wait for the lock.
    void releaseWhenWaitedFor()
    {
        vexa::db::Database::setLockWaitHook([this] {
            ++waits;
            release();
        });
    }
    // Keeps the lock, counting the program's waits for it.
    void holdPastTheWait()
    {
        vexa::db::Database::setLockWaitHook([this] { ++waits; });
    }
    // Takes the whole file the moment the program's connection `program` starts the first statement
    // whose text holds `part` (the statements before it run free), and keeps it past the program's
    // wait: the command is stopped at that statement. Once.
    void lockAt(sqlite3* program, const QString& part)
    {
        stopWatching();
        m_program = program;
        m_part = part.toUtf8();
        sqlite3_trace_v2(program, SQLITE_TRACE_STMT, &OtherProgram::onStatement, this);
        holdPastTheWait();
    }
    // lockAt's statement has started, and the lock was taken there.
    bool lockedAt() const { return m_lockedAt; }

    int waits = 0;

private:
    static int onStatement(unsigned, void* self, void* statement, void*)
    {
        auto* other = static_cast<OtherProgram*>(self);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (!other->m_lockedAt && sql && QByteArray(sql).contains(other->m_part)) {
            other->m_lockedAt = true;
            other->lock();
        }
        return 0;
    }
    void stopWatching()
    {
        if (m_program)
            sqlite3_trace_v2(m_program, 0, nullptr, nullptr);
        m_program = nullptr;
        m_lockedAt = false;
    }

    sqlite3* m_db = nullptr;
    sqlite3* m_program = nullptr;
    QByteArray m_part;
    bool m_lockedAt = false;
};

// Runs a writing command while another program holds the database past the program's wait; the
// command waited for it at least once.
inline void underLockHeldPastTheWait(const QString& database, const std::function<void()>& command)
{
    OtherProgram other(database);
    other.lock();
    other.holdPastTheWait();
    command();
    other.release();
    EXPECT_GE(other.waits, 1);
}

// Runs a writing command while another program holds the database until the command waits for it:
// the command waited once, then went on.
inline void underLockReleasedWhenWaitedFor(const QString& database, const std::function<void()>& command)
{
    OtherProgram other(database);
    other.lock();
    other.releaseWhenWaitedFor();
    command();
    EXPECT_EQ(other.waits, 1);
}

// Another program reads and writes `database` at once, without waiting: nothing holds it locked.
// (As it ends it clears the lock wait's hook, as every OtherProgram does.)
inline void expectFreeToOthers(const QString& database)
{
    OtherProgram second(database);
    second.exec("SELECT count(*) FROM sqlite_master");
    second.write();
    second.exec("COMMIT");
}

// The two locks another program takes: the whole file, and the ordinary write lock of a change in
// progress.
enum class Lock { Exclusive, Write };
inline const char* lockName(Lock lock)
{
    return lock == Lock::Exclusive ? "exclusive" : "write";
}
inline void take(OtherProgram& other, Lock lock)
{
    if (lock == Lock::Exclusive)
        other.lock();
    else
        other.write();
}

// What a command that meant to read says when another program holds `database` locked: `what` (as
// "the lists could not be read.") and no word of saving.
inline QString lockedRead(const QString& database, const QString& what)
{
    return QStringLiteral(
        "Another program holds the database %1 locked; %2 Close that program, then try again.")
        .arg(QDir::toNativeSeparators(database), what);
}

// The last words of a writing command the lock stopped: nothing was written.
inline void expectNothingWrittenSaid(const QString& said)
{
    EXPECT_TRUE(said.endsWith(QStringLiteral("Nothing was saved."))
        || said.endsWith(QStringLiteral("Nothing was deleted.")))
        << said.toStdString();
}

} // namespace vexa::test
