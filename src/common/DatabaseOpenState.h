#pragma once
// The main window's two states, a database open or none, and the marking of the work tables as
// system objects each time a database is opened.
#include <QStringList>

namespace vexa::db {
class Database;
}

namespace modStartup {

// -1: a database is open: the caption names its file, the data menus and the form buttons are
// usable, and the work tables are marked. Any other value: none is open: only opening or repairing
// a database is offered; no table is touched and the caption stays.
// The window is reached through the Shell (nothing happens to it while none is installed). A
// marking that fails (a listed table missing from an older file) is thrown as VbError 3265 after
// the controls are set; the tables before it stay marked.
void SetDatabaseOpenState(int state);

// The three lists, marked in this order with the table attribute 2 (system object) on the
// database object's own connection. Marks that are already set are only read. Marks to write wait
// for no other program: beside its lock (or on a file that cannot be written) they are left for a
// later opening.
void HideWorkTables();
void HideImportTables();
void HideEfileTables();
// The three lists marked on `db`, as the shipped databases are built.
void MarkAllWorkTables(vexa::db::Database& db);

const QStringList& WorkTables();
const QStringList& ImportTables();
const QStringList& EfileTables();

// The menus and toolbar buttons the two states switch.
const QStringList& DatabaseMenus(); // mnuView ... mnuMaintenance
const QStringList& FormButtons(); // cmdW2 ... cmd1096

} // namespace modStartup
