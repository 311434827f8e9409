#pragma once
// Database files for the upkeep tests: a copy of the shipped file, and an "older layout" made from
// it by taking every upgrade back (the added columns dropped, the exchanged ones given back their
// earlier names), with a few rows in the columns the upgrades copy.
#include "common/DBObj.h"
#include "common/SharedState.h"
#include "support/DatabaseTest.h"
#include "support/TestPaths.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <map>
#include <vector>

namespace upkeep_test {

// Runs statements on a file through a connection of its own (closed when done).
void execOnFile(const QString& path, const QStringList& statements);

// Copies the shipped database into `folder` and returns its path.
QString shippedCopy(const QString& folder);
// The shipped copy with every upgrade taken back.
QString olderLayout(const QString& folder);

// Column name -> declared type, for every table (a schema compared without column order).
using Layout = std::map<QString, std::map<QString, QString>>;
Layout layoutOf(const QString& path);
// Every index of the file, by name, with its definition.
QStringList indexesOf(const QString& path);
// Every object's CREATE text and every table's rows as text: the whole file, to see "no change".
QStringList snapshotOf(const QString& path);

// The database object opened by the test (`open`) on the file it prepares, and closed after it;
// prompts scripted.
class UpkeepTest : public vexa::test::DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Rows of a one-column query on the database object's connection, as text ("<null>" for Null).
    QStringList column(const QString& sql);
    QStringList columnsOf(const QString& table);
    int sqlErrorCount();

    vexa::test::TestPrompts prompts;
};

} // namespace upkeep_test
