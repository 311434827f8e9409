#pragma once
// What every database test starts from: a copy of the shipped database in a temporary folder of
// its own, the failure log read back, and table snapshots to compare before and after.
#include "platform/db/Database.h"
#include "support/TestPaths.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

namespace vexa::test {

// A temporary folder holding a copy of the shipped database as w2013.mdb; both go with the object.
// A fixture takes it as a base, so `dir`, `path` and `filePath` read as its own.
struct DatabaseCopy {
    DatabaseCopy();
    QString filePath(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QString path; // empty (and the test failed) when the copy could not be made
};

// The first column of the first row; an invalid QVariant when there is none.
QVariant valueOf(vexa::db::Database& db, const QString& sql, const QVariantList& params = {});
// The rows of a query, each as its values joined by '|' (NULL as an empty value).
QStringList rowsOf(vexa::db::Database& db, const QString& sql, const QVariantList& params = {});
// Failed statements logged in SQLErrors (a long statement takes several rows of one failure).
qint64 loggedFailures(vexa::db::Database& db);
// The failures logged after entry `afterEntry`, one line each: the caller's label and the statement.
QStringList failuresAfter(vexa::db::Database& db, qint64 afterEntry);
// The largest entry of the failure log, 0 when it is empty.
qint64 lastFailureEntry(vexa::db::Database& db);

// Where the failure log stood when a test began.
struct FailureLogMark {
    static FailureLogMark of(vexa::db::Database& db) { return { loggedFailures(db), lastFailureEntry(db) }; }
    qint64 failures = 0;
    qint64 lastEntry = 0;
};
// Fails the test when the log gained other than `expected` failures since `mark`, listing those it
// gained: Execute only logs, so a misspelt column would otherwise pass silently.
void expectLoggedFailures(vexa::db::Database& db, qint64 expected, FailureLogMark mark = {});

// A table's rows at one moment (optionally only those `where` selects), keyed by rowid, each as its
// values joined by '|' ("<null>" for NULL). A row deleted and another inserted under its rowid
// compare as one changed row.
struct TableSnapshot {
    static TableSnapshot take(vexa::db::Database& db, const QString& table, const QString& where = {},
        const QVariantList& params = {});
    // The rows in rowid order.
    QStringList rows() const;

    QString table;
    QList<std::pair<qint64, QString>> keyedRows;
};

// The rows that differ between two snapshots of one table, one line each: "added", "removed" or
// "changed" with the rowid and the contents. Empty when the tables hold the same rows.
QStringList differingRows(const TableSnapshot& before, const TableSnapshot& after);
// For EXPECT_TRUE: fails with the differing rows listed.
testing::AssertionResult sameRows(const TableSnapshot& before, const TableSnapshot& after);

} // namespace vexa::test
