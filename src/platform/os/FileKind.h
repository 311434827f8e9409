#pragma once
// What a path the program is to read names, judged before the file is opened: opening a pipe waits
// for a writer that may never come, and a device or a folder read as a file gives bytes without end
// or none at all. The readers of outside files (the workbooks, last year's data files) ask this first.
#include <QString>

namespace vexa::os {

// Why `path` cannot be read as a file, as words that follow "it" ("is a device, not a file: /dev/zero"),
// or an empty text for a regular file, a link followed to the end as the system follows it. A path that
// names nothing (a broken link among them) gives "is missing"; a folder, a device, a pipe and a socket
// are named as such, and a link to one of them names where it leads.
QString notAFile(const QString& path);

} // namespace vexa::os
