#pragma once
// The one table that turns SQLite's result codes and messages into the Jet error numbers the
// program's code reacts to. SQLite reports a missing table, an existing table and a duplicate
// column all as SQLITE_ERROR, so the message decides.
#include "platform/vb/vb.h"

#include <QString>

namespace vexa::db {

// Jet numbers raised by the layer itself or reacted to by name.
enum JetErrorNumber : int {
    jetReserved = 3000,
    jetUpdateWithoutEdit = 3020,
    jetNoCurrentRecord = 3021,
    jetDuplicateKey = 3022,
    jetFileNotFound = 3024,
    jetDiskFull = 3026,
    jetReadOnly = 3027,
    jetNoTransaction = 3034,
    jetDiskError = 3043,
    jetFileInUse = 3045,
    jetCannotOpen = 3049,
    jetCanceled = 3059,
    jetTooFewParameters = 3061,
    jetCannotExecuteSelect = 3065,
    jetSyntaxError = 3075,
    jetTableNotFound = 3078,
    jetAmbiguousField = 3079,
    jetUndefinedFunction = 3085,
    jetUnknownInsertField = 3127,
    jetInvalidStatement = 3129,
    jetTrailingCharacters = 3142,
    jetRecordDeleted = 3167,
    jetDuplicateField = 3191,
    jetDatabaseExists = 3204,
    jetInvalidOperation = 3219,
    jetOperationNotSupported = 3251,
    jetLocked = 3260,
    jetNoFieldDefined = 3264,
    jetItemNotFound = 3265,
    jetRequired = 3314,
    jetZeroLength = 3315,
    jetValidationRule = 3317,
    jetUnrecognizedFormat = 3343,
    jetTableDoesNotExist = 3376,
    jetObjectInvalid = 3420,
    jetTypeMismatch = 3464,
    jetTableExists = 3010,
    jetObjectExists = 3012,
};

// The Jet error of a failed SQLite call: `code` the extended result code, `message` SQLite's text,
// `sql` the statement (some messages read differently for DROP), `path` the file for open errors.
vexa::vb::VbError jetError(
    int code, const QString& message, const QString& sql = {}, const QString& path = {});

// An error the layer raises itself, with Jet's text for the number.
vexa::vb::VbError jetError(int number);
// Jet's text for the numbers the layer raises itself ("Item not found in this collection." ...).
QString jetDescription(int number);

// Whether an SQLite result code says the database file could not take a change: it is read-only
// (or may not be written), another file was put in its place (SQLITE_READONLY_DBMOVED), another
// connection holds it locked, the disk is full, the disk or the network failed (an I/O error), or it
// is damaged (SQLITE_CORRUPT, which the connection gives as a storage fault only once its every page
// was seen to read whole and the engine's check found the file damaged; a page the system failed to
// read it gives as SQLITE_IOERR_READ).
bool isStorageFault(int code);
// Such a fault in the user's words, naming the file; empty for any other code.
QString storageFaultText(int code, const QString& path);
// The same for a command that meant only to read, told with what came of it (`outcome`, "The lists
// could not be read."): a lock keeps the file from being read, and nothing is said of saving; a disk
// or network that failed, as a read that failed. A file that may not be written, or a full disk, is
// told as storageFaultText tells it, with `outcome` after (work rows the read needed were refused).
QString storageFaultText(int code, const QString& path, const QString& outcome);

} // namespace vexa::db
