/*
 * Keeps a shared connection to the program's database and carries statements, record sets, saved
 * queries and new tables over it. A caller names the file and opens it; from then on m_db and
 * m_open together say whether work can be done. Statements that fail in Execute are logged to the
 * SQLErrors table; while a transaction is open they wait in m_pendingFailures, and flushFailures
 * writes them once it has ended. Record sets go through one opener that keeps a count for each
 * kind. The table builders collect columns in a TableDef and pass it to createTable.
 */
#include "common/DBObj.h"

#include "common/OwnFiles.h"
#include "forms/core/FormRegistry.h"
#include "platform/db/JetErrors.h"
#include "platform/os/SavedFile.h"
#include "platform/prompts/Handler.h"
#include "platform/prompts/Prompts.h"
#include "platform/vb/vb.h"

#include <QCoreApplication>
#include <QDir>

using vexa::db::Database;
using vexa::db::FieldDef;
using vexa::db::TableDef;
using vexa::vb::VbError;

namespace {

// SQLErrors keeps a failed statement in pieces of this many characters.
constexpr int kPieceLength = 100;
// Pieces written by one INSERT; one statement per failure keeps a failure's rows together.
constexpr int kPiecesPerInsert = 500;

// Thrown by methods that need a connection when there is none, so callers can trap it as a VbError
// like a failure of the database itself.
VbError objectNotSet()
{
    return VbError(vexa::vb::vbErrObjectNotSet);
}

} // namespace

// Builds the object on first use and returns the same one afterwards, so the connection, the
// counts and the waiting failures are common to its callers.
DBObj& dbObj()
{
    static DBObj instance;
    return instance;
}

DBObj::DBObj() = default;

// An exception leaving a destructor would end the program, so whatever CloseDB throws is dropped
// here.
DBObj::~DBObj()
{
    try {
        CloseDB();
    } catch (...) {
    }
}

void DBObj::message(const QString& text)
{
    vexa::prompts::prompts().MsgBox(text, vexa::prompts::vbOKOnly, vexa::prompts::programTitle());
}

// --- Connection ----------------------------------------------------------------------------

void DBObj::DatabaseName(const QString& path)
{
    // The name may change only while the database is closed, or messages would name a file other
    // than the open one. CloseDB clears it, so set it again before reopening.
    if (m_open) {
        message(QStringLiteral("Application Error: The Database object is already open!"));
        return;
    }
    m_name = path;
}

// A call while already open returns true and changes nothing. On failure the error number stays in
// m_lastOpenError for the caller, and m_open stays false.
bool DBObj::OpenDB()
{
    if (m_open)
        return true;
    m_lastOpenError = 0;
    // The file is SQLite and has no password: the database password setting is neither passed on
    // nor kept in the connect string.
    try {
        m_db = Database::open(m_name, Database::Shared, false);
    } catch (const VbError& e) {
        m_lastOpenError = e.number;
        HandleDBError(e.number);
        return false;
    }
    m_connect = m_db->Connect();
    // The end of a transaction is the first moment its failures can be logged for good, so the
    // database calls back then and no command has to ask for it.
    m_db->setTransactionEndHook([this] { flushFailures(); });
    m_db->setUnownedTransactionHook([this](bool changesLost) { unownedTransactionEnded(changesLost); });
    // A command that did not trap its database's failure still names the file's fault, not a
    // run-time error's number.
    static const bool worded = [] {
        // The initializer of a static runs once per process, so reopening does not install these
        // again. The lambda captures nothing and reaches the connection through dbObj() when an
        // error occurs.
        vexa::vb::setUntrappedWording([](const VbError& e) {
            return dbObj().isOpen() ? dbObj().storageFaultBehind(e.number) : QString();
        });
        // No file the user chooses to write goes over a file the program works on itself.
        vexa::os::setOwnFileJudge(&morvconst::OwnFileRefusal);
        return true;
    }();
    Q_UNUSED(worded);
    // Set last, once the hooks are in place, because other methods take this mark as leave to use
    // m_db.
    m_open = true;
    return true;
}

// Throws when no database is open, so a command cannot carry on as if it had a transaction.
vexa::db::Transaction DBObj::transaction()
{
    if (!m_db || !m_open || !m_db->isOpen())
        throw objectNotSet();
    return vexa::db::Transaction(*m_db);
}

vexa::db::Transaction DBObj::readTransaction()
{
    if (!m_db || !m_open || !m_db->isOpen())
        throw objectNotSet();
    return vexa::db::Transaction(*m_db, vexa::db::Access::Read);
}

// The order matters: the transaction ends first, then waiting failures are written, which needs
// the open connection, and only then does the file close. With nothing open it does nothing.
void DBObj::CloseDB()
{
    if (!m_open)
        return;
    // Ending the transaction first writes the failures kept while it was open.
    if (m_db->transactionDepth() > 0)
        m_db->Rollback();
    else
        m_db->settle();
    flushFailures();
    // Taken off before Close, so that closing cannot start another write to the log.
    m_db->setTransactionEndHook({});
    m_db->Close();
    m_db.reset();
    m_open = false;
    m_name.clear();
}

// Empty without a connection; otherwise worded from the fault the database has recorded.
QString DBObj::storageFault() const
{
    return m_db ? vexa::db::storageFaultText(m_db->storageFault(), m_db->Name()) : QString();
}

QString DBObj::storageFaultOfRead(const QString& outcome) const
{
    return m_db ? vexa::db::storageFaultText(m_db->storageFault(), m_db->Name(), outcome) : QString();
}

// Any number outside this list gives an empty text, so a storage fault recorded earlier is not
// blamed for an unrelated error.
QString DBObj::storageFaultBehind(int number) const
{
    switch (number) {
    case vexa::db::jetFileNotFound:
    case vexa::db::jetDiskFull:
    case vexa::db::jetReadOnly:
    case vexa::db::jetDiskError:
    case vexa::db::jetCannotOpen:
    case vexa::db::jetLocked:
        return storageFault();
    default:
        return {};
    }
}

// Answers whether number is an error at all: only 0 gives false. Two errors are shown to the user;
// the others give true silently, so a caller that wants them known must say so itself.
bool DBObj::HandleDBError(int number)
{
    switch (number) {
    case 0:
        return false;
    case vexa::db::jetDatabaseExists:
        message(QStringLiteral("The Database ") + m_name
            + QStringLiteral(" already exists. Please choose another name."));
        return true;
    case vexa::db::jetInvalidOperation:
        message(QStringLiteral("The Database ") + m_name
            + QStringLiteral(" reports an invalid operation.  Please investigate"));
        return true;
    default:
        return true;
    }
}

void DBObj::unownedTransactionEnded(bool changesLost)
{
    // Logged and told once the statement that found it has run its course: the log then waits for
    // no lock inside the begin of a command, and the words interrupt no handler.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // Copied now because CloseDB clears m_name, perhaps before the queued call runs.
    const QString name = m_name;
    const vexa::db::Database* db = m_db.get();
    QMetaObject::invokeMethod(
        app,
        [this, name, db, changesLost] {
            // The database may have been closed or replaced by the time this runs. db is only
            // compared and never followed, since what it pointed to may be gone.
            if (!m_open || m_db.get() != db)
                return;
            try {
                LogSQLError(vexa::db::jetInvalidOperation,
                    QStringLiteral("A transaction no command owned was rolled back."),
                    QStringLiteral("Transaction"), QStringLiteral("ROLLBACK"),
                    changesLost ? QStringLiteral("Changes lost") : QStringLiteral("Nothing lost"));
            } catch (...) {
            }
            // A rollback that lost nothing is logged without a message; the user is interrupted
            // only when there is a change to make again.
            if (changesLost)
                message(QStringLiteral("The database %1 did not keep the last change made to it. Please "
                                       "look at what you last saved, and make the change again.")
                            .arg(QDir::toNativeSeparators(name)));
        },
        Qt::QueuedConnection);
}

// --- Statements ----------------------------------------------------------------------------

bool DBObj::Execute(const QString& sql, const QString& calledFrom, const QVariantList& params)
{
    return executeLogged(sql, calledFrom, params);
}

bool DBObj::Execute(const QString& sql, const QString& calledFrom, vexa::db::BoundValues params)
{
    return executeLogged(sql, calledFrom, params);
}

// Both Execute overloads end here and differ only in how the parameters are held. The result is
// true when the statement failed and false when it ran, the reverse of OpenDB and the record set
// methods. The error is copied out of the handler, then logged, then passed to HandleDBError.
template <class Params>
bool DBObj::executeLogged(const QString& sql, const QString& calledFrom, const Params& params)
{
    int err = 0;
    QString errText;
    try {
        // Thrown inside the try, so a missing connection takes the same path as a failed
        // statement.
        if (!m_db)
            throw objectNotSet();
        m_db->Execute(sql, params, vexa::db::dbFailOnError);
        flushFailures(); // a statement that ended a transaction of its own
        return false;
    } catch (const VbError& e) {
        err = e.number;
        errText = e.description;
    }
    // Neither the log nor the message may turn a reported failure into an exception.
    try {
        // Logged before HandleDBError, which may show a message and wait for the user.
        LogSQLError(err, errText, QStringLiteral("Execute"), sql, calledFrom);
    } catch (...) {
    }
    try {
        HandleDBError(err);
    } catch (...) {
    }
    return true;
}

// The quiet counterpart of Execute: no log row and no message, just the error number, or 0 for
// success. It suits statements whose failure the caller deals with itself.
int DBObj::Exec(const QString& sql, const QVariantList& params)
{
    try {
        if (!m_db)
            throw objectNotSet();
        m_db->Execute(sql, params, vexa::db::dbFailOnError);
        return 0;
    } catch (const VbError& e) {
        return e.number;
    }
}

// Read this right after the statement it concerns, because the figure belongs to the connection
// and a later statement can replace it.
qint64 DBObj::GetNumberOfRowsAffected() const
{
    if (!m_db)
        throw objectNotSet();
    return m_db->RecordsAffected();
}

void DBObj::LogSQLError(
    int err, const QString& errText, const QString& procedure, const QString& sql, const QString& calledFrom)
{
    // The date is taken here, so a failure kept for later carries the date of the failure and not
    // that of the write.
    Failure f { err, errText, procedure, sql, calledFrom, vexa::vb::Date() };
    // A row inserted inside the transaction would vanish with a rollback, so the failure waits in
    // memory until flushFailures can write it.
    if (m_db && m_db->inTransaction()) {
        m_pendingFailures << f;
        return;
    }
    writeFailure(f);
}

// Splits one failed statement over rows of SQLErrors. With a largest Entry of 41 and a statement
// of 250 characters, first is 42 and pieces is (250 + 99) / 100 = 3. The rows get Entry 42, 43 and
// 44, SQLNum 1, 2 and 3, and texts of 100, 100 and 50 characters. All three carry PartOf 42, by
// which the statement can be put together again.
void DBObj::writeFailure(const Failure& f)
{
    // A failure another program's lock caused is logged if the file can be written now; waiting
    // for the lock again would only keep the user waiting twice.
    const vexa::db::Database::NoLockWait noWait(m_db.get(), f.err == vexa::db::jetLocked);
    RecordsetPtr snap;
    if (!OpenSnap(snap, QStringLiteral("SELECT MAX(Entry) From SQLErrors")))
        return;
    // MAX over an empty table gives Null, which leads to a first entry of 1 below. The value is
    // copied out before the snapshot closes.
    const QVariant largest = snap->Eof() ? QVariant() : snap->value(0);
    CloseSnap(snap);
    // Without statement text there are no pieces, so such a failure leaves no row.
    if (f.sql.isEmpty())
        return;

    const qint64 first = (largest.isNull() ? 0 : largest.toLongLong()) + 1;
    const qsizetype pieces = (f.sql.size() + kPieceLength - 1) / kPieceLength;
    const QString row = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // A statement of 120,000 characters makes 1,200 pieces, written by three INSERTs of 500, 500
    // and 200 rows.
    for (qsizetype start = 0; start < pieces; start += kPiecesPerInsert) {
        const qsizetype end = qMin(pieces, start + kPiecesPerInsert);
        QStringList rows;
        QVariantList params;
        for (qsizetype piece = start; piece < end; ++piece) {
            rows << row;
            // These nine values must keep the order of the column list below and match the nine
            // question marks in row. The cuts to 50 and 100 characters fit the sizes
            // CreateSQLErrors gives CalledFrom and Error.
            params << f.when << first + piece << f.calledFrom.left(50) << piece + 1
                   << f.sql.mid(piece * kPieceLength, kPieceLength) << f.procedure << f.err
                   << f.errText.left(100) << first;
        }
        // Run on m_db directly and not through Execute, which would try to log a failure of the
        // log and so come back here.
        m_db->Execute(
            QStringLiteral("INSERT INTO SQLErrors ([When], [Entry], [CalledFrom], [SQLNum], [strSQL], "
                           "[Procedure], [Err], [Error], [PartOf]) VALUES ")
                + rows.join(QLatin1String(", ")),
            params);
    }
}

// Called after successful statements, from the transaction hook and from CloseDB, so it returns at
// once when nothing waits or when writing is not yet possible. Failures then stay in the list for
// the next call.
void DBObj::flushFailures()
{
    if (m_flushing || m_pendingFailures.isEmpty() || !m_db || !m_db->isOpen() || m_db->inTransaction())
        return;
    // writeFailure runs statements of its own, and their end may lead back here through the hook;
    // this mark stops the inner call.
    m_flushing = true;
    // The list is emptied before the writing starts, so a failure added meanwhile goes to a fresh
    // list and the loop runs over one that does not change.
    const QList<Failure> pending = std::exchange(m_pendingFailures, {});
    for (const Failure& f : pending) {
        // Each failure has its own try: one that cannot be written is dropped, the rest still get
        // their turn, and m_flushing is reset at the end.
        try {
            writeFailure(f);
        } catch (...) {
        }
    }
    m_flushing = false;
}

// --- Record sets ---------------------------------------------------------------------------

bool DBObj::openSet(RecordsetPtr& rs, const QString& sql, int type, const QVariantList& params,
    const QString& closedMessage, qint64& count)
{
    if (!m_open) {
        message(closedMessage);
        return false;
    }
    if (sql.isEmpty())
        return false;
    try {
        // Opened into a local first, so if this throws, the caller's rs keeps what it held and
        // count stays as it was.
        RecordsetPtr opened = m_db->OpenRecordset(sql, type, params);
        rs = std::move(opened);
    } catch (const VbError& e) {
        // Unlike a failed Execute, a failed open is not written to SQLErrors.
        HandleDBError(e.number);
        return false;
    }
    ++count;
    return true;
}

// Close the result with CloseDyn: each kind of record set has its own count, and another close
// method would lower the wrong one.
bool DBObj::OpenDyn(RecordsetPtr& rs, const QString& sql, const QVariantList& params)
{
    return openSet(rs, sql, vexa::db::dbOpenDynaset, params,
        QStringLiteral("Trying to open a dynaset when the database is not open!"), m_openDynasets);
}

bool DBObj::OpenSnap(RecordsetPtr& rs, const QString& sql, const QVariantList& params)
{
    return openSet(rs, sql, vexa::db::dbOpenSnapshot, params,
        QStringLiteral("Trying to open a snapshot when the database is not open!"), m_openSnapshots);
}

bool DBObj::OpenRecordSet(RecordsetPtr& rs, const QString& sql, int type, const QVariantList& params)
{
    return openSet(rs, sql, type, params,
        QStringLiteral("Trying to open a record set when the database is not open!"), m_openRecordsets);
}

bool DBObj::CloseDyn(RecordsetPtr& rs)
{
    --m_openDynasets;
    if (!rs)
        throw objectNotSet();
    rs->Close();
    // rs is the caller's own pointer and is null from here on, so closing it a second time throws.
    rs.reset();
    return true;
}

bool DBObj::CloseSnap(RecordsetPtr& rs)
{
    --m_openSnapshots;
    if (!rs)
        throw objectNotSet();
    rs->Close();
    rs.reset();
    return true;
}

// More lenient than CloseDyn and CloseSnap: a null rs is accepted and a VbError from Close is
// swallowed, so it can serve in clean-up after a failure.
bool DBObj::CloseRecordSet(RecordsetPtr& rs)
{
    if (m_openRecordsets < 0)
        return true;
    --m_openRecordsets;
    if (rs) {
        try {
            rs->Close();
        } catch (const VbError&) {
        }
    }
    rs.reset();
    return true;
}

// --- Saved queries and the table check ------------------------------------------------------

std::optional<vexa::db::QueryDef> DBObj::CreateQD(const QString& name, const QString& sql)
{
    if (!m_db)
        return std::nullopt;
    try {
        return m_db->CreateQueryDef(name, sql);
    } catch (const VbError& e) {
        // Only a name already in use leads on to the replacement below; any other error ends here,
        // with existing queries untouched.
        if (e.number != vexa::db::jetObjectExists)
            return std::nullopt;
    }
    // The name is taken: the old query goes and the new one is made in the same call. A table of
    // that name is no query, and the delete's failure reaches the caller.
    m_db->DeleteQueryDef(name);
    // If this second attempt fails, the result is empty and the old query is already deleted.
    try {
        return m_db->CreateQueryDef(name, sql);
    } catch (const VbError&) {
        return std::nullopt;
    }
}

void DBObj::DeleteQD(const QString& name)
{
    if (!m_db)
        throw objectNotSet();
    m_db->DeleteQueryDef(name);
}

// Looks through permanent and temporary objects alike. Case counts: with a table named SQLErrors,
// asking for sqlerrors gives false.
bool DBObj::TableExists(const QString& tableName)
{
    if (!m_db)
        throw objectNotSet();
    const QStringList names = m_db->TableNames() + m_db->tempObjectNames();
    return names.contains(tableName, Qt::CaseSensitive);
}

// --- Field builders ------------------------------------------------------------------------

namespace {

// Changes only the definition in memory; nothing reaches the database until createTable.
bool addField(TableDef& td, const QString& name, int type, int size, bool required,
    bool allowZeroLength = true, const QString& defaultValue = {})
{
    FieldDef f(name, type, size);
    f.Required = required;
    f.AllowZeroLength = allowZeroLength;
    // An empty text means no default was asked for, so the field keeps the one FieldDef gave it.
    if (!defaultValue.isEmpty())
        f.DefaultValue = defaultValue;
    // Taken before the append, so the first column gets 0 and the second 1: columns stand in the
    // order of the calls.
    f.OrdinalPosition = int(td.Fields.size());
    td.Fields << f;
    return true;
}

} // namespace

// In this and the following builders the fixed number is the field's size in bytes, except for
// text, where it counts characters.
bool DBObj::AddBooleanField(TableDef& td, const QString& name, bool required)
{
    return addField(td, name, vexa::db::dbBoolean, 1, required);
}
bool DBObj::AddSingleField(TableDef& td, const QString& name, bool required)
{
    return addField(td, name, vexa::db::dbSingle, 4, required);
}
bool DBObj::AddTextField(TableDef& td, const QString& name, int size, bool required, bool allowZeroLength)
{
    return addField(td, name, vexa::db::dbText, size, required, allowZeroLength);
}
bool DBObj::AddShortTextField(TableDef& td, const QString& name, bool required, bool allowZeroLength)
{
    return addField(td, name, vexa::db::dbText, 6, required, allowZeroLength);
}
bool DBObj::AddTextFieldDefault(TableDef& td, const QString& name, int size, const QString& defaultValue,
    bool required, bool allowZeroLength)
{
    return addField(td, name, vexa::db::dbText, size, required, allowZeroLength, defaultValue);
}
bool DBObj::AddCurrencyField(TableDef& td, const QString& name, bool required)
{
    return addField(td, name, vexa::db::dbCurrency, 8, required);
}
bool DBObj::AddDateField(TableDef& td, const QString& name, bool required)
{
    return addField(td, name, vexa::db::dbDate, 8, required);
}
bool DBObj::AddLongField(TableDef& td, const QString& name, bool required)
{
    return addField(td, name, vexa::db::dbLong, 4, required);
}
bool DBObj::AddIntegerField(TableDef& td, const QString& name, bool required)
{
    return addField(td, name, vexa::db::dbInteger, 2, required);
}
bool DBObj::AddDoubleField(TableDef& td, const QString& name, bool required)
{
    return addField(td, name, vexa::db::dbDouble, 8, required);
}

// --- Table builders ------------------------------------------------------------------------

bool DBObj::createTable(const TableDef& def)
{
    if (!m_db)
        throw objectNotSet();
    // An error from the database leaves as an exception, so a return from here means the table was
    // made.
    m_db->CreateTable(def);
    return true;
}

namespace {

// A work-table column: its name and kind; Text columns carry their size.
enum Kind { Txt, Int, Lng, Sng, Dbl, Dat };
// size matters only for Txt; the other kinds leave it at 0 and get the fixed size of their
// builder.
struct Col {
    const char* name;
    Kind kind;
    int size = 0;
};

// Each column made here is optional and text may be empty, so a row can be filled in parts. A
// column that must be required has to be added by the caller, as CreateTempW3C does.
TableDef workTable(const QString& name, std::initializer_list<Col> cols)
{
    TableDef td(name);
    for (const Col& c : cols) {
        const QString n = QString::fromLatin1(c.name);
        switch (c.kind) {
        case Txt:
            DBObj::AddTextField(td, n, c.size, false, true);
            break;
        case Int:
            DBObj::AddIntegerField(td, n, false);
            break;
        case Lng:
            DBObj::AddLongField(td, n, false);
            break;
        case Sng:
            DBObj::AddSingleField(td, n, false);
            break;
        case Dbl:
            DBObj::AddDoubleField(td, n, false);
            break;
        case Dat:
            DBObj::AddDateField(td, n, false);
            break;
        }
    }
    return td;
}

} // namespace

// The index spans both columns, so a program is told apart by version and can have a row for each.
bool DBObj::CreateID()
{
    TableDef td(QStringLiteral("ID"));
    AddTextField(td, QStringLiteral("ProgramName"), 50, true, false);
    AddSingleField(td, QStringLiteral("Version"), true);
    AddIntegerField(td, QStringLiteral("NumberStarts"), true);
    td.Indexes << vexa::db::IndexDef { QStringLiteral("PrimaryKey"), true, true,
        { QStringLiteral("ProgramName"), QStringLiteral("Version") } };
    return createTable(td);
}

// Names such as 941_CHKBX begin with a digit, so SQL that uses them must put them in brackets or
// quotes.
bool DBObj::CreateTempW3()
{
    return createTable(workTable(QStringLiteral("TempW3"),
        { { "COMPFEDID", Int }, { "CTRL_NO", Txt, 11 }, { "941_CHKBX", Txt, 1 }, { "MIL_CHKBX", Txt, 1 },
            { "943_CHKBX", Txt, 1 }, { "CT1_CHKBX", Txt, 1 }, { "942_CHKBX", Txt, 1 },
            { "MDGVT_CHKBX", Txt, 1 }, { "TOT_FORMS", Int }, { "ESTAB_NUM", Txt, 25 }, { "E_FEDID", Txt, 11 },
            { "E_NAME", Txt, 50 }, { "E_ADDRLN1", Txt, 30 }, { "E_ADDRLN2", Txt, 30 }, { "E_CSZ", Txt, 30 },
            { "OTHER_EIN", Txt, 11 }, { "WAGES", Dbl }, { "FEDTX_WH", Dbl }, { "SS_WAGES", Dbl },
            { "SSTX_WH", Dbl }, { "MED_WAGES", Dbl }, { "MEDTX_WH", Dbl }, { "SS_TIPS", Dbl },
            { "ALLOC_TPS", Dbl }, { "ADV_EIC", Dbl }, { "DEP_BENF", Dbl }, { "NON_PLAN", Dbl },
            { "DEF_COMP", Dbl }, { "STATE_1", Txt, 2 }, { "STATE_LN1", Txt, 30 }, { "STATE_2", Txt, 2 },
            { "STATE_LN2", Txt, 30 }, { "CONTACT_NAME", Txt, 40 }, { "PHONE", Txt, 15 }, { "FAX", Txt, 15 },
            { "EMAIL", Txt, 30 }, { "NAMELIST", Txt, 50 }, { "BOX13", Txt, 30 }, { "BOX15", Dbl } }));
}

bool DBObj::CreateTempW3C()
{
    TableDef td = workTable(QStringLiteral("TempW3C"),
        { { "COMPFEDID", Int }, { "FORMCOUNT", Int }, { "YR_CORR", Txt, 5 }, { "FORM_NAME", Txt, 5 },
            { "E_NAME", Txt, 50 }, { "E_ADDRLN1", Txt, 50 }, { "E_ADDRLN2", Txt, 50 }, { "E_CSZ", Txt, 50 },
            { "EST_NUM", Txt, 11 }, { "E_FEDID", Txt, 11 }, { "STATE_1", Txt, 2 }, { "E_ID_1", Txt, 15 },
            { "941_CHKBX", Txt, 1 }, { "943_CHKBX", Txt, 1 }, { "CT1_CHKBX", Txt, 1 },
            { "MLT_CHKBX", Txt, 1 }, { "HSHD_CHKBX", Txt, 1 }, { "MED_CHKBX", Txt, 1 },
            { "218_CHKBX", Txt, 1 }, { "E_SSA", Txt, 15 }, { "E_INCOR_EIN", Txt, 11 },
            { "E_INCOR_EST", Txt, 15 }, { "E_INCOR_SSA", Txt, 15 }, { "WAGES", Dbl }, { "FEDTX_WH", Dbl },
            { "SS_WAGES", Dbl }, { "SSTX_WH", Dbl }, { "MED_WAGES", Dbl }, { "MEDTX_WH", Dbl },
            { "SS_TIPS", Dbl }, { "ALLOC_TPS", Dbl }, { "LBL_MISC_1", Txt, 15 }, { "LBL_MISC_2", Txt, 15 },
            { "LBL_MISC_3", Txt, 15 }, { "MISC_1", Dbl }, { "MISC_2", Dbl }, { "MISC_3", Dbl },
            { "STWGS_LN1", Dbl }, { "STTX_LN1", Dbl }, { "LOCWG_LN1", Dbl }, { "LOCTX_LN1", Dbl },
            { "CORR_WAGES", Dbl }, { "CORR_TXWH", Dbl }, { "CORR_SSWG", Dbl }, { "CORR_SSTX", Dbl },
            { "CORR_MED", Dbl }, { "CORR_MTAX", Dbl }, { "CORR_SSTP", Dbl }, { "CORR_ALLO", Dbl },
            { "CORR_MSC1", Dbl }, { "CORR_MSC2", Dbl }, { "CORR_MSC3", Dbl }, { "CORR_STWG", Dbl },
            { "CORR_STTX", Dbl }, { "CORR_LCWG", Dbl }, { "CORR_LCTX", Dbl }, { "CHNG_WAGES", Dbl },
            { "CHNG_FDTX", Dbl }, { "CHNG_SSWG", Dbl }, { "CHNG_SSTX", Dbl }, { "CHNG_MED", Dbl },
            { "CHNG_MTAX", Dbl }, { "CHNG_SSTP", Dbl }, { "CHNG_ALLO", Dbl }, { "CHNG_MSC1", Dbl },
            { "CHNG_MSC2", Dbl }, { "CHNG_MSC3", Dbl }, { "CHNG_STWG", Dbl }, { "CHNG_STTX", Dbl },
            { "CHNG_LCWG", Dbl }, { "CHNG_LCTX", Dbl }, { "DESC1", Txt, 50 }, { "DESC2", Txt, 50 },
            { "ADJ_YES", Txt, 1 }, { "ADJ_NO", Txt, 1 } });
    // Required, which workTable cannot express, so this column and those after it are added singly
    // to keep their order. An INSERT into TempW3C has to supply DATEFILED.
    AddDateField(td, QStringLiteral("DATEFILED"), true);
    AddTextField(td, QStringLiteral("CONTACT_NAME"), 50, false, true);
    AddTextField(td, QStringLiteral("PHONE"), 15, false, true);
    AddTextField(td, QStringLiteral("FAX"), 15, false, true);
    AddTextField(td, QStringLiteral("EMAIL"), 30, false, true);
    return createTable(td);
}

// Some columns are named by digits alone, such as 1098 and 5498. Unquoted in SQL, 1098 is read as
// a number and not as the column.
bool DBObj::CreateTemp1096()
{
    return createTable(workTable(QStringLiteral("Temp1096"),
        { { "COMPFEDID", Int }, { "FEDERALID", Txt, 11 }, { "P_NAME", Txt, 50 }, { "P_ADDRLN1", Txt, 40 },
            { "P_CSZ", Txt, 40 }, { "P_CONTACT", Txt, 40 }, { "P_PHONE", Txt, 15 }, { "P_SSN", Txt, 11 },
            { "totCount", Int }, { "FEDTAX", Dbl }, { "TotalAmt", Dbl }, { "CHKFINAL", Txt, 1 },
            { "W2G", Txt, 1 }, { "1098", Txt, 1 }, { "1098E", Txt, 1 }, { "1098T", Txt, 1 },
            { "1099A", Txt, 1 }, { "1099B", Txt, 1 }, { "1099C", Txt, 1 }, { "1099DIV", Txt, 1 },
            { "1099G", Txt, 1 }, { "1099INT", Txt, 1 }, { "1099LTC", Txt, 1 }, { "1099MISC", Txt, 1 },
            { "1099MSA", Txt, 1 }, { "1099OID", Txt, 1 }, { "1099PATR", Txt, 1 }, { "1099R", Txt, 1 },
            { "1099S", Txt, 1 }, { "5498", Txt, 1 }, { "5498MSA", Txt, 1 } }));
}

// Amounts such as WAGES are text of 20 characters here, where TempW3 has Double, so they need
// converting before any sum.
bool DBObj::CreatePrintW2()
{
    // The layout the W-2 staging fills and the designs read, as the database ships it: the copied W-2
    // columns, the truncated SSN and the SLOT each form is placed by.
    return createTable(workTable(QStringLiteral("PrintW2"),
        { { "VOID", Txt, 1 }, { "E_NAME", Txt, 50 }, { "E_NAME2", Txt, 50 }, { "FEDERALID", Txt, 11 },
            { "E_ADDRLN1", Txt, 50 }, { "E_ADDRLN2", Txt, 50 }, { "E_CSZ", Txt, 80 }, { "CONTR_NO", Txt, 20 },
            { "EE_ADDR1", Txt, 50 }, { "EE_ADDR2", Txt, 50 }, { "EMP_CITY", Txt, 80 },
            { "EE_FIRST", Txt, 50 }, { "EE_LAST", Txt, 50 }, { "EE_MNAME", Txt, 1 }, { "EE_SUFFIX", Txt, 3 },
            { "EE_SSN", Txt, 11 }, { "WAGES", Txt, 20 }, { "FEDTX_WH", Txt, 20 }, { "SS_WAGES", Txt, 20 },
            { "SSTX_WH", Txt, 20 }, { "MED_WAGES", Txt, 20 }, { "MEDTX_WH", Txt, 20 }, { "SS_TIPS", Txt, 20 },
            { "ALLOC_TIPS", Txt, 20 }, { "ADV_EIC", Txt, 20 }, { "DEP_BENF", Txt, 20 },
            { "NON_AMT", Txt, 20 }, { "BEN_BX1", Txt, 20 }, { "BX13_AMT1", Txt, 20 },
            { "BOX13_LN2", Txt, 20 }, { "BOX13_LN3", Txt, 20 }, { "BOX13_LN4", Txt, 20 },
            { "OTH_LN1", Txt, 20 }, { "OTH_LN2", Txt, 20 }, { "OTH_LN3", Txt, 20 }, { "OTH_LN4", Txt, 20 },
            { "BX13_COD1", Txt, 2 }, { "BX13_COD2", Txt, 2 }, { "BX13_COD3", Txt, 2 },
            { "BX13_COD4", Txt, 2 }, { "BX13_YR1", Txt, 4 }, { "BX13_YR2", Txt, 4 }, { "BX13_YR3", Txt, 4 },
            { "BX13_YR4", Txt, 4 }, { "STAT_EE", Txt, 1 }, { "RET_PLN", Txt, 1 }, { "SICKPAY", Txt, 1 },
            { "STATE_LN1", Txt, 2 }, { "STATE_LN2", Txt, 2 }, { "E_ID_LN1", Txt, 20 },
            { "E_ID_LN2", Txt, 20 }, { "STWGS_LN1", Txt, 20 }, { "STWGS_LN2", Txt, 20 },
            { "STTX_LN1", Txt, 20 }, { "STTX_LN2", Txt, 20 }, { "LOC_LN1", Txt, 20 }, { "LOC_LN2", Txt, 20 },
            { "LOCWG_LN1", Txt, 20 }, { "LOCWG_LN2", Txt, 20 }, { "LOCTX_LN2", Txt, 20 },
            { "LOCTX_LN1", Txt, 20 }, { "ID_CLIENT", Txt, 10 }, { "EE_FULL", Txt, 15 }, { "SLOT", Lng } }));
}

bool DBObj::CreateEfile1098()
{
    TableDef td(QStringLiteral("Export1098"));
    // A row inserted without FormType gets 1098 from the database. The columns below pass an empty
    // default and so are given none.
    AddTextFieldDefault(td, QStringLiteral("FormType"), 9, QStringLiteral("1098"), false, true);
    const QList<QPair<const char*, int>> cols = { { "FEDERALID", 11 }, { "P_NAME", 40 }, { "P_ADDRLN1", 50 },
        { "P_ADDRLN2", 50 }, { "CITY", 35 }, { "STATE", 2 }, { "ZIP", 10 }, { "PROVINCE", 23 },
        { "POSTALCODE", 15 }, { "COUNTRYCODE", 2 }, { "P_PHONE", 15 }, { "P_PHONE_EXT", 10 }, { "R_SSN", 11 },
        { "R_NAME", 40 }, { "R_NAME2", 50 }, { "R_EMAIL", 40 }, { "ADDRESS1", 50 }, { "ADDRESS2", 50 },
        { "R_CITY", 30 }, { "R_STATE", 2 }, { "R_ZIP", 10 }, { "R_PROVINCE", 23 }, { "R_POSTALCODE", 15 },
        { "R_COUNTRYCODE", 2 }, { "R_PHONE", 15 }, { "R_PHONE_EXT", 10 }, { "ACCT_NO", 20 },
        { "INTEREST", 15 }, { "POINTPAID", 15 }, { "OVERPAID", 15 }, { "INSURANCE", 15 } };
    for (const auto& c : cols)
        AddTextFieldDefault(td, QString::fromLatin1(c.first), c.second, {}, false, true);
    return createTable(td);
}

// No index keeps duplicates out and a prefix has two characters, so a location with several
// prefixes takes several rows.
bool DBObj::CreateEINList()
{
    TableDef td(QStringLiteral("EIN_Validation"));
    AddTextFieldDefault(td, QStringLiteral("Location"), 50, {}, false, true);
    AddTextFieldDefault(td, QStringLiteral("Prefixes"), 2, {}, false, true);
    return createTable(td);
}

bool DBObj::CreateNOXML()
{
    TableDef td(QStringLiteral("NOXML"));
    AddTextFieldDefault(td, QStringLiteral("Filer"), 50, {}, false, true);
    AddTextFieldDefault(td, QStringLiteral("Recipient"), 50, {}, false, true);
    return createTable(td);
}

// writeFailure depends on this layout: strSQL holds 100 characters, the same as kPieceLength, and
// the two must change together.
bool DBObj::CreateSQLErrors()
{
    TableDef td(QStringLiteral("SQLErrors"));
    AddDateField(td, QStringLiteral("When"), true);
    AddLongField(td, QStringLiteral("Entry"), true);
    AddTextField(td, QStringLiteral("CalledFrom"), 50, false, true);
    AddIntegerField(td, QStringLiteral("SQLNum"), true);
    AddTextField(td, QStringLiteral("strSQL"), 100, false, true);
    AddTextField(td, QStringLiteral("Procedure"), 50, false, true);
    AddIntegerField(td, QStringLiteral("Err"), true);
    AddTextField(td, QStringLiteral("Error"), 100, false, true);
    AddIntegerField(td, QStringLiteral("PartOf"), true);
    // PartOf is the Entry of a statement's first piece, so the pieces share it while Entry tells
    // them apart.
    td.Indexes << vexa::db::IndexDef { QStringLiteral("PrimaryKey"), true, true,
        { QStringLiteral("Entry"), QStringLiteral("PartOf") } };
    return createTable(td);
}

// --- Export tables for electronic filing ----------------------------------------------------

bool DBObj::createExportTable(const QString& formKey)
{
    // The columns are the form's export group: the upload workbook takes the same names as headings.
    const vexa::forms::FormDescriptor* form = vexa::forms::findForm(formKey);
    // An unknown key, a form that is not exportable or one without columns gives false, and no
    // table is made.
    if (!form || !form->exportable || form->exportGroup.columns.empty())
        return false;
    TableDef td(form->exportTable);
    for (const vexa::wb::layouts::ExportColumn& c : form->exportGroup.columns) {
        const QString name = QString::fromLatin1(c.name);
        QString dflt;
        // The loop runs to the end, so if a column is listed twice the last text wins. A column
        // not listed keeps an empty dflt and gets no default.
        for (const auto& [column, text] : form->exportSources.tableDefaults)
            if (column == name)
                dflt = text;
        AddTextFieldDefault(td, name, c.size, dflt, false, true);
    }
    return createTable(td);
}
