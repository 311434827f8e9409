#pragma once
// Where the program keeps its database, backups, templates, help and logs.
#include <QString>

namespace vexa::os {

// $VEXA_HOME when set; else the executable's folder when it holds w2013.mdb and is writable (a
// build, a portable copy); else the user's data folder, made when it does not exist yet.
QString ProgramFolder();

} // namespace vexa::os
