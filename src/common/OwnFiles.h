#pragma once
// The files the program works on itself, which no template, export or print to a file may be
// written over: the database in use, and the files the engine keeps beside it while it writes.
#include <QString>

namespace morvconst {

// The words that refuse `path` as the file to write ("The file you chose is the database in
// use: ..."), or an empty text for any other file.
QString OwnFileRefusal(const QString& path);

} // namespace morvconst
