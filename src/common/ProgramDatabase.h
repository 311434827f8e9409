#pragma once
// The program database file as a whole: opening it from the program folder, backing it up into
// Backup/, restoring it from a backup copy and compacting it. Backup and restore end the program through the
// Shell (endProgram), never by exiting themselves.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vexa::db {
class Database;
}

namespace morvconst {

// Tables every database file of the program holds, whatever its age: a file without them is
// another program's database, or a damaged one.
const QStringList& ProgramTables();
// The tables of ProgramTables() the connection lacks (names compared without regard to case).
QStringList MissingProgramTables(vexa::db::Database& db);
// Tells the user what keeps the database the database object just opened from use. False when
// it lacks the program's tables: it is then closed again. A file that cannot be written is only
// reported: true.
bool AcceptOpenedDatabase();

// <program folder>/w2013.mdb.
QString ProgramDatabasePath();
// <program folder>/Backup, where backup copies go, and where a restore keeps the database it replaces.
QString BackupFolder();
// <program folder>/Backup/Vexa-Bkp_yyyy-mm-dd--hhmm.bkp for the clock's current time (vb::Now()): the
// name a backup copy of that minute takes, where no file has it; else it takes the first of
// Vexa-Bkp_yyyy-mm-dd--hhmm-2.bkp, -3.bkp and on that no file has, and no file is ever replaced.
QString BackupFileName();

// Opens w2013.mdb of the program folder through the database object and sets the open state.
// `path` is the caller's own idea of the path and is not used. True when the file is open; false,
// with nothing shown, when it is missing or no database. A database without the program's tables
// is closed again after a message, and false. A file that cannot be written opens after a message
// that says so. A failure of the work-table marking does not make it false.
bool OpenProgramDatabase(const QString& path = {});
// Why the last OpenProgramDatabase() gave false, for its caller to tell: another program's lock, a
// file that is no database, one that cannot be read, a full disk. Empty when the file is missing
// (the caller's own words say where it belongs) or when it opened; nothing when OpenProgramDatabase
// told the user itself (a database without the program's tables).
std::optional<QString> ProgramDatabaseOpenFailure();

// Closes every window and the database, copies the file into Backup/ (made when missing), under
// a name no file has (see BackupFileName), with the database file's own access bits, checks the
// copy, tells the user the name it took and ends the program. When the copy fails, or a window stays open
// because its user kept his changes, the database is opened again (ReopenDatabase), the user is told why
// (which window) and whether it is open again, and the program goes on; false then.
bool BackupDatabase();

// Lets the user choose a backup copy; refuses the database itself and a file that is no sound
// database of the program, and a database the program holds read-only (its file, or the folder it
// is reached through, cannot be written: it would take no lock); then takes the database's write
// lock (on the file at its path, taken again when another copy of the program replaced it
// meanwhile), closes every window and the database, copies the database into
// Backup/ under a name no file has (as a Backup names its copy), puts a copy of the chosen file in the
// database's place (a temporary file renamed over it; where the database is a link, over the file it leads
// to, the link left as it is), tells the user that the data it held is replaced and by which name it was
// kept, and ends the program. Both copies take the database file's access. The backup copy is never touched.
// False when the user cancelled or anything failed (told, a window that stayed open named): the database is
// then as it was, opened again as after a failed Backup.
bool RestoreDatabase();

// Compacts the database file `database` in use: takes it for itself first (a database the program
// holds read-only it refuses, saying so, and beside another program's lock or change in progress it
// refuses with the lock message, with every window as it was; the write lock is held on the file at
// the path, taken again when another copy of the program replaced it meanwhile), closes every
// window and the database, writes a compacted copy under a temporary name of the program's own,
// readable by its owner alone, beside the file (where the database is a link, beside the file it
// leads to, the link left as it is), checks it and renames it over the file with the file's own
// access. Nothing when done: the database is then closed. Else the reason; the file is then as it
// was, still open when the refusal came before anything closed, else closed for the caller to open
// again (ReopenDatabase).
std::optional<QString> CompactDatabase(const QString& database);

// Opens the database file `path` again where a Backup, Restore or Compact closed it and then stopped,
// leaving it as it was: its open state set, the caption plain for the program's own database. Nothing
// when it is open (or was never closed). Else the words that end the command's message: that it could
// not be opened again, why (as the start names the cause), and that no database is open, so that only
// what the main window offers without one (File, Open Database among it) is there; the one way on they
// give is what mends the cause, then File, Open Database (never a new start).
std::optional<QString> ReopenDatabase(const QString& path);

// Called with the name of each temporary file a backup, restore or compaction has written whole,
// before it takes its own name (tests end the program there, as a kill would).
void setTemporaryFileHook(std::function<void(const QString&)> hook);

} // namespace morvconst
