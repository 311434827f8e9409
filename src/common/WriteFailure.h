#pragma once
// What the user is told of a change the database could not take: why, when the file itself is to
// blame (read-only, held by another program, its disk full), else the caller's own words. The
// imports and the screens' saves word it alike.
#include <QString>

namespace WriteFailure {

// The file's fault followed by `outcome` ("Nothing was imported."), or `message` when the file is
// not to blame.
QString message(const QString& message, const QString& outcome);

// The same for a screen's save of `what` ("The W-3", "The 1099-R form").
QString unsaved(const QString& what);

// The same for a command that meant to read ("The lists could not be read."): a lock is told as
// what kept the file from being read, never as something not saved.
QString unread(const QString& message, const QString& outcome);

// The same for a delete of `what` ("The 1099-R form") that did not happen.
QString undeleted(const QString& what);

} // namespace WriteFailure
