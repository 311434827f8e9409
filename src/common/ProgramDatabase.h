#pragma once
// The program database file as a whole: opening it from the program folder, backing it up into
// Backup/ and restoring it from a backup copy. Backup and restore end the program through the
// Shell (endProgram), never by exiting themselves.
#include <QString>

namespace morvconst {

// <program folder>/w2013.mdb.
QString ProgramDatabasePath();
// <program folder>/Backup/Vexa-Bkp_yyyy-mm-dd--hhmm.bkp for the clock's current time (vb::Now()).
QString BackupFileName();

// Opens w2013.mdb of the program folder through the database object and sets the open state.
// `path` is the caller's own idea of the path and is not used. True when the file is open; false,
// with nothing shown, when it is missing or no database. A failure of the work-table marking does
// not make it false.
bool OpenProgramDatabase(const QString& path = {});

// Closes every window and the database, copies the file into Backup/ (made when missing), checks
// the copy, tells the user and ends the program. When the copy fails the user is told, the
// database is opened again and the program goes on; false then.
bool BackupDatabase();

// Lets the user choose a backup copy; refuses the database itself and a file that is no sound
// database; then closes every window and the database, puts a copy of the chosen file in the
// database's place (a temporary file renamed over it) and ends the program. The backup copy is
// never touched. False when the user cancelled or anything failed: the database is then as it was
// and open.
bool RestoreDatabase();

} // namespace morvconst
