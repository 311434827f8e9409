#pragma once
// A file given a new name without taking the place of another: the system's own rename puts the
// file over one of that name, without a word.
#include <QString>

namespace vexa::os {

// Gives `from` the name `to`: 0 when done, EEXIST when that name is taken (nothing moved), else the
// system's error number.
int renameNoReplace(const QString& from, const QString& to);

} // namespace vexa::os
