#pragma once
// The one object through which the program reaches its database: the connection kept open from
// start to end, the statement runners that log every failed statement in SQLErrors, record sets,
// saved queries, the table check and the table builders.
//
// Values reach SQL as bound parameters: Execute, Exec and the openers take them as a last
// argument, and the failure log keeps the statement with its `?` placeholders, never the values.
// A failure-log row written while a transaction is open waits until the transaction has ended,
// so a rollback never takes the log with it.
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

class DBObj {
public:
    using RecordsetPtr = std::unique_ptr<vexa::db::Recordset>;

    DBObj();
    ~DBObj();
    DBObj(const DBObj&) = delete;
    DBObj& operator=(const DBObj&) = delete;

    // Work-table builders: each creates its table and returns true; a failure (the table exists:
    // VbError 3010; the database closed: 91) is thrown to the caller and creates nothing.
    bool CreateID();
    // Creates the saved query `name`; an existing saved query of that name is replaced. Nothing on
    // failure (no message, nothing logged); a table of that name throws VbError 3265.
    std::optional<vexa::db::QueryDef> CreateQD(const QString& name, const QString& sql);
    // Throws VbError 3265 when there is no saved query of that name.
    void DeleteQD(const QString& name);
    // The path of the database file; refused with a message while the database is open.
    void DatabaseName(const QString& path);
    bool CreateTempW3();
    bool CreateTempW3C();
    bool CreateTemp1096();
    bool CreatePrintW2();
    bool CreateEfile1098();
    bool CreateEINList();
    bool CreateNOXML();
    // True when the database is open afterwards; a file that is missing or no database gives false.
    bool OpenDB();
    // The Jet number of the failure of the last OpenDB that gave false (3043: a read of the file the
    // disk or the network failed); 0 when it opened.
    int LastOpenError() const { return m_lastOpenError; }
    // The connection, or nullptr while closed.
    vexa::db::Database* GetDBHandle() const { return m_db.get(); }
    void CloseDB();
    // The guard of one command's transaction: begins one, or joins the one already open (see
    // vexa::db::Transaction). VbError 91 while no database is open.
    vexa::db::Transaction transaction();
    // The same for a command that only reads: it takes no write lock, so it reads beside another
    // program's uncommitted change.
    vexa::db::Transaction readTransaction();
    // Runs one action statement. True when it FAILED: the failure is logged in SQLErrors under
    // `calledFrom` and the statement changed nothing. Never throws.
    bool Execute(const QString& sql, const QString& calledFrom, const QVariantList& params = {});
    // The same with values not wrapped in QVariants, for a statement run once per row.
    bool Execute(const QString& sql, const QString& calledFrom, vexa::db::BoundValues params);
    bool OpenDyn(RecordsetPtr& rs, const QString& sql, const QVariantList& params = {});
    bool CloseDyn(RecordsetPtr& rs);
    bool OpenSnap(RecordsetPtr& rs, const QString& sql, const QVariantList& params = {});
    bool CloseSnap(RecordsetPtr& rs);
    qint64 GetNumberOfRowsAffected() const;
    bool CloseRecordSet(RecordsetPtr& rs);
    bool OpenRecordSet(RecordsetPtr& rs, const QString& sql, int type = vexa::db::dbOpenDynaset,
        const QVariantList& params = {});
    QString GetDBName() const { return m_name; }
    // The connect string of the last connection: empty, since the file carries no password.
    QString GetConnect() const { return m_connect; }
    // True when a table, or an object of the TEMP schema, has exactly this name (letter case included).
    bool TableExists(const QString& tableName);
    // Runs the statement as Execute does; 0 when it ran, else the Jet error number. Logs and shows nothing.
    int Exec(const QString& sql, const QVariantList& params = {});
    // Export_<key> of an exported form type, its columns the form's export group; false for a form
    // type that is not exported.
    bool createExportTable(const QString& formKey);

    // The failure log table, for a file that lacks it (the shipped file has it).
    bool CreateSQLErrors();

    // Field builders: append one column to a table definition under construction.
    static bool AddBooleanField(vexa::db::TableDef& td, const QString& name, bool required);
    static bool AddSingleField(vexa::db::TableDef& td, const QString& name, bool required);
    static bool AddTextField(
        vexa::db::TableDef& td, const QString& name, int size, bool required, bool allowZeroLength);
    static bool AddShortTextField(
        vexa::db::TableDef& td, const QString& name, bool required, bool allowZeroLength);
    static bool AddTextFieldDefault(vexa::db::TableDef& td, const QString& name, int size,
        const QString& defaultValue, bool required, bool allowZeroLength);
    static bool AddCurrencyField(vexa::db::TableDef& td, const QString& name, bool required);
    static bool AddDateField(vexa::db::TableDef& td, const QString& name, bool required);
    static bool AddLongField(vexa::db::TableDef& td, const QString& name, bool required);
    static bool AddIntegerField(vexa::db::TableDef& td, const QString& name, bool required);
    static bool AddDoubleField(vexa::db::TableDef& td, const QString& name, bool required);

    bool isOpen() const { return m_open; }
    // Why the current (or last) command's changes could not be written, when the file is to blame:
    // read-only, held by another program, or its disk full; empty when it is not.
    QString storageFault() const;
    // The same for a command that meant only to read: `outcome` ("The lists could not be read.")
    // is told with a lock as its cause, and nothing is said of saving.
    QString storageFaultOfRead(const QString& outcome) const;
    // The file's fault behind an error of Jet's `number` for a file that cannot take a change or be
    // read (3043 a disk or network error, 3049 a damaged file, 3260 a lock ...), in the user's words;
    // empty for any other number, or when the file showed no fault.
    QString storageFaultBehind(int number) const;

private:
    struct Failure {
        int err;
        QString errText;
        QString procedure;
        QString sql;
        QString calledFrom;
        QDate when;
    };

    bool HandleDBError(int number);
    template <class Params>
    bool executeLogged(const QString& sql, const QString& calledFrom, const Params& params);
    void LogSQLError(int err, const QString& errText, const QString& procedure, const QString& sql,
        const QString& calledFrom);
    void writeFailure(const Failure& f);
    void flushFailures();
    void unownedTransactionEnded(bool changesLost);
    bool createTable(const vexa::db::TableDef& def);
    bool openSet(RecordsetPtr& rs, const QString& sql, int type, const QVariantList& params,
        const QString& closedMessage, qint64& count);
    void message(const QString& text);

    std::unique_ptr<vexa::db::Database> m_db;
    bool m_open = false;
    int m_lastOpenError = 0;
    QString m_name;
    QString m_connect;
    qint64 m_openDynasets = 0;
    qint64 m_openSnapshots = 0;
    qint64 m_openRecordsets = 0;
    QList<Failure> m_pendingFailures;
    bool m_flushing = false;
};

// The program's one database object.
DBObj& dbObj();
