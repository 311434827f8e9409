#include "platform/db/JetErrors.h"

#include "platform/os/SavedFile.h"

#include <QDir>
#include <QRegularExpression>

#include <sqlite3.h>

namespace vexa::db {
namespace {

// One row: which SQLite results it covers and the Jet error they become. `code` is a primary
// result code (matched against code & 0xff) or an extended one (matched exactly); -1 matches any.
// `pattern` (when given) must match SQLite's message; its captures fill %1, %2 of `text`.
// `dropOnly` rows apply only to DROP statements, so a missing table reads as Jet read it there.
struct Rule {
    int code;
    const char* pattern;
    bool dropOnly;
    int number;
    const char* text;
};

// The texts more than one row, or a row and jetDescription, give.
constexpr const char* kTableExists = "Table '%1' already exists.";
constexpr const char* kDuplicateKey
    = "The changes you requested to the table were not successful because they would create duplicate values "
      "in "
      "the index, primary key, or relationship. Change the data in the field or fields that contain "
      "duplicate data, "
      "remove the index, or redefine the index to permit duplicate entries and try again.";
constexpr const char* kTypeMismatch = "Data type mismatch in criteria expression.";
constexpr const char* kLocked = "Could not update; currently locked.";
constexpr const char* kReadOnly = "Cannot update. Database or object is read-only.";
constexpr const char* kNoTransaction
    = "You tried to commit or rollback a transaction without first beginning a transaction.";
constexpr const char* kDatabaseExists = "Database already exists.";
constexpr const char* kInvalidOperation = "Invalid operation.";

const Rule kRules[] = {
    { SQLITE_ERROR, R"x(^table "?([^" ]+)"? already exists)x", false, jetTableExists, kTableExists },
    { SQLITE_ERROR, R"x(^(?:view|index|trigger) "?([^" ]+)"? already exists)x", false, jetObjectExists,
        "Object '%1' already exists." },
    { SQLITE_ERROR, R"x(^there is already another table or index with this name: (\S+))x", false,
        jetTableExists, kTableExists },
    { SQLITE_ERROR, R"x(^no such (?:table|view): (?:\w+\.)?(\S+))x", true, jetTableDoesNotExist,
        "Table '%1' does not exist." },
    { SQLITE_ERROR, R"x(^no such table: (?:\w+\.)?(\S+))x", false, jetTableNotFound,
        "The database engine cannot find the input table or query '%1'. Make sure it exists and that its "
        "name is "
        "spelled correctly." },
    { SQLITE_ERROR, R"x(^duplicate column name: (\S+))x", false, jetDuplicateField,
        "Cannot define field '%1' more than once." },
    { SQLITE_ERROR, R"x(^table \S+ has no column named (\S+))x", false, jetUnknownInsertField,
        "The INSERT INTO statement contains the following unknown field name: '%1'. Make sure you have typed "
        "the name "
        "correctly, and try the operation again." },
    { SQLITE_ERROR, R"x(^no such column: (\S+))x", false, jetTooFewParameters,
        "Too few parameters. Expected 1." },
    { SQLITE_ERROR, R"x(^ambiguous column name: (\S+))x", false, jetAmbiguousField,
        "The specified field '%1' could refer to more than one table listed in the FROM clause of your SQL "
        "statement." },
    { SQLITE_ERROR, R"x(^no such function: (\S+))x", false, jetUndefinedFunction,
        "Undefined function '%1' in expression." },
    { SQLITE_ERROR, R"x(^near "(.*)": syntax error)x", false, jetSyntaxError,
        "Syntax error (missing operator) in query expression '%1'." },
    { SQLITE_ERROR,
        R"x(^(?:incomplete input|unrecognized token: .*|wrong number of arguments to function (\S+)))x",
        false, jetSyntaxError, "Syntax error in query expression." },
    { SQLITE_ERROR, R"x(^VB error 13: )x", false, jetTypeMismatch, kTypeMismatch },
    { SQLITE_ERROR, R"x(^cannot (?:commit|rollback) - no transaction is active)x", false, jetNoTransaction,
        kNoTransaction },
    { SQLITE_ERROR, R"x(^cannot start a transaction within a transaction)x", false, jetInvalidOperation,
        kInvalidOperation },
    { SQLITE_ERROR, R"x(^output file already exists)x", false, jetDatabaseExists, kDatabaseExists },
    { SQLITE_CONSTRAINT_PRIMARYKEY, nullptr, false, jetDuplicateKey, kDuplicateKey },
    { SQLITE_CONSTRAINT_UNIQUE, nullptr, false, jetDuplicateKey, kDuplicateKey },
    { SQLITE_CONSTRAINT_NOTNULL, R"x(^NOT NULL constraint failed: (\S+))x", false, jetRequired,
        "The field '%1' cannot contain a Null value because the Required property for this field is set to "
        "True. "
        "Enter a value in this field." },
    { SQLITE_CONSTRAINT_CHECK, R"x(^CHECK constraint failed: NoZeroLength_(\S+))x", false, jetZeroLength,
        "Field '%1' cannot be a zero-length string." },
    { SQLITE_CONSTRAINT_CHECK, R"x(^CHECK constraint failed: (.*))x", false, jetValidationRule,
        "One or more values are prohibited by the validation rule '%1' set for the field. Enter a value that "
        "the "
        "expression for this field can accept." },
    { SQLITE_MISMATCH, nullptr, false, jetTypeMismatch, kTypeMismatch },
    { SQLITE_BUSY, nullptr, false, jetLocked, kLocked },
    { SQLITE_LOCKED, nullptr, false, jetLocked, kLocked },
    { SQLITE_READONLY, nullptr, false, jetReadOnly, kReadOnly },
    { SQLITE_CANTOPEN, nullptr, false, jetFileNotFound, "Could not find file '%P'." },
    { SQLITE_NOTADB, nullptr, false, jetUnrecognizedFormat, "Unrecognized database format '%P'." },
    { SQLITE_CORRUPT, nullptr, false, jetCannotOpen,
        "Cannot open database '%P'. It may not be a database that your application recognizes, or the file "
        "may be "
        "corrupt." },
    { SQLITE_FULL, nullptr, false, jetDiskFull, "Not enough space on disk." },
    { SQLITE_IOERR, nullptr, false, jetDiskError, "Disk or network error." },
    { SQLITE_PERM, nullptr, false, jetReadOnly, kReadOnly },
    { SQLITE_INTERRUPT, nullptr, false, jetCanceled, "Operation canceled by user." },
};

bool isDrop(const QString& sql)
{
    return sql.trimmed().startsWith(QLatin1String("DROP"), Qt::CaseInsensitive);
}

} // namespace

vexa::vb::VbError jetError(int code, const QString& message, const QString& sql, const QString& path)
{
    for (const Rule& r : kRules) {
        const bool extended = r.code > 0xff;
        if (r.code != -1 && (extended ? code != r.code : (code & 0xff) != r.code))
            continue;
        if (r.dropOnly && !isDrop(sql))
            continue;
        QString text = QString::fromUtf8(r.text);
        if (r.pattern) {
            const QRegularExpression re(QString::fromUtf8(r.pattern));
            const auto m = re.match(message);
            if (!m.hasMatch())
                continue;
            for (int i = 1; i <= m.lastCapturedIndex(); ++i)
                text.replace(QStringLiteral("%%1").arg(i), m.captured(i));
        }
        text.replace(QLatin1String("%P"), path);
        return vexa::vb::VbError(r.number, text);
    }
    // Nothing Jet would have said: keep SQLite's own words so the log shows what went wrong.
    return vexa::vb::VbError(jetReserved, message);
}

QString jetDescription(int number)
{
    switch (number) {
    case jetUpdateWithoutEdit:
        return QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
    case jetNoCurrentRecord:
        return QStringLiteral("No current record.");
    case jetReadOnly:
        return QString::fromUtf8(kReadOnly);
    case jetNoTransaction:
        return QString::fromUtf8(kNoTransaction);
    case jetCannotExecuteSelect:
        return QStringLiteral("Cannot execute a select query.");
    case jetInvalidStatement:
        return QStringLiteral(
            "Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'.");
    case jetTrailingCharacters:
        return QStringLiteral("Characters found after end of SQL statement.");
    case jetRecordDeleted:
        return QStringLiteral("Record is deleted.");
    case jetDatabaseExists:
        return QString::fromUtf8(kDatabaseExists);
    case jetInvalidOperation:
        return QString::fromUtf8(kInvalidOperation);
    case jetOperationNotSupported:
        return QStringLiteral("Operation is not supported for this type of object.");
    case jetNoFieldDefined:
        return QStringLiteral("No field defined--cannot append TableDef or Index.");
    case jetItemNotFound:
        return QStringLiteral("Item not found in this collection.");
    case jetObjectInvalid:
        return QStringLiteral("Object invalid or no longer set.");
    case jetTypeMismatch:
        return QString::fromUtf8(kTypeMismatch);
    default:
        return QStringLiteral("Reserved error (%1); there is no message for this error.").arg(number);
    }
}

vexa::vb::VbError jetError(int number)
{
    return vexa::vb::VbError(number, jetDescription(number));
}

bool isStorageFault(int code)
{
    switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_CORRUPT:
        return true;
    case SQLITE_IOERR:
        // Out of memory is told by the engine as an I/O error too; it is no fault of the file.
        return code != SQLITE_IOERR_NOMEM;
    default:
        return false;
    }
}

QString storageFaultText(int code, const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    // The file the connection writes is no longer the one at its path: nothing it writes is kept, and
    // only a new start opens the file that is there now.
    if (code == SQLITE_READONLY_DBMOVED)
        return QStringLiteral("The database %1 was replaced by another program (a Compact or a Restore "
                              "elsewhere): close and start the program again.")
            .arg(file);
    switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QStringLiteral("The database %1 is read-only: nothing can be saved in it. Make the file and "
                              "its folder writable, then start the program again.")
            .arg(file);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Another program holds the database %1 locked: nothing can be saved in it "
                              "while it does. Close that program, then try again.")
            .arg(file);
    case SQLITE_FULL:
        return vexa::os::fullDiskText(QStringLiteral("database"), path);
    case SQLITE_CORRUPT:
        // Every page of it read, and what they hold is not what the engine wrote: the disk is sound,
        // the file is not.
        return QStringLiteral("The database %1 is damaged. Restore a backup copy of it (Utilities, "
                              "Backup/Restore DB).")
            .arg(file);
    case SQLITE_IOERR:
        if (code == SQLITE_IOERR_NOMEM)
            return {};
        // The system refused the file what it asked (a failing disk, a network share gone, a file
        // made unchangeable): the engine cannot tell which, nor can the user be told more.
        if (code == SQLITE_IOERR_READ || code == SQLITE_IOERR_SHORT_READ || code == SQLITE_IOERR_CORRUPTFS)
            return QStringLiteral("The database %1 could not be read: the disk or the network failed.")
                .arg(file);
        return QStringLiteral("The database %1 could not be written: the disk or the network failed.")
            .arg(file);
    default:
        return {};
    }
}

QString storageFaultText(int code, const QString& path, const QString& outcome)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: {
        QString what = outcome;
        if (!what.isEmpty())
            what[0] = what[0].toLower();
        return QStringLiteral("Another program holds the database %1 locked; %2 Close that program, then "
                              "try again.")
            .arg(QDir::toNativeSeparators(path), what);
    }
    case SQLITE_IOERR:
        // What the read met is told as a read, whatever step of it failed (a change left half done
        // that could not be undone first fails as a write).
        if (code == SQLITE_IOERR_NOMEM)
            return {};
        return storageFaultText(SQLITE_IOERR_READ, path) + u' ' + outcome;
    default: {
        const QString cause = storageFaultText(code, path);
        return cause.isEmpty() ? cause : cause + u' ' + outcome;
    }
    }
}

} // namespace vexa::db
