#pragma once
// The files the program works on itself, which no template, export or print to a file may be
// written over: the database in use and the files the engine keeps beside it while it writes, the
// lock that keeps a second copy out, the program itself, and the templates, backups and other files
// it keeps in its folder.
#include <QString>

namespace morvconst {

// The words that refuse `path` as the file to write ("The file you chose is the database in
// use: ..."), or an empty text for any other file. A file is known by what it is on the disk (its
// device and inode, where its links lead), whatever name it is reached by.
QString OwnFileRefusal(const QString& path);

} // namespace morvconst
