#pragma once
// The statements the form catalog's descriptors generate, and a check that SQLite accepts each one
// against a database file: a column or table the catalog names wrongly fails here, at build time,
// instead of as an error-log row at run time.
#include <QList>
#include <QString>

namespace vexa::test {

struct GeneratedStatement {
    QString what; // "1099MISC payer update", for the failure message
    QString sql;
};

// For every form type: the payer copy's update and deletion over every payer column the form has,
// the query for the tables holding a payer, the creation of the export table where it has one, and
// every statement the record module builds for the form.
QList<GeneratedStatement> descriptorStatements();

// Prepares each statement (sqlite3_prepare_v2) against the database file at `path`, opened read-only,
// and returns one line per statement that does not prepare: its description, SQLite's message and the
// statement. Empty when all of them prepare.
QStringList unpreparedStatements(const QString& path, const QList<GeneratedStatement>& statements);

} // namespace vexa::test
