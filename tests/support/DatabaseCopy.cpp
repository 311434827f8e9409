/*
 * Copies the shipped database into a temporary folder and turns what the tests read from it into
 * text, so that they compare strings. Every query here goes through a snapshot recordset walked to
 * its end or to its first row. The failure log is compared against a mark taken earlier, so
 * failures already in the file do not count. Table snapshots pair each rowid with the text of its
 * row; differences are found by rowid, and sameRows turns them into a test result.
 */
#include "support/DatabaseCopy.h"

#include "platform/db/Recordset.h"
#include "support/TestPaths.h"

#include <map>

namespace vexa::test {

namespace {

// NULL gets a text of its own, so a column that goes from NULL to an empty string shows as a
// change: NULL, "" and 5 give "<null>||5".
QString rowText(vexa::db::Recordset& rs, int firstColumn)
{
    QStringList values;
    for (int i = firstColumn; i < rs.FieldCount(); ++i) {
        const QVariant v = rs.value(i);
        values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    return values.join(u'|');
}

} // namespace

DatabaseCopy::DatabaseCopy()
{
    // Neither failure here ends the test by itself: `path` stays empty, and DatabaseTest::SetUp
    // stops on that.
    if (!dir.isValid()) {
        ADD_FAILURE() << "no temporary folder";
        return;
    }
    path = copyBuiltDatabase(dir.path());
    if (path.isEmpty())
        ADD_FAILURE() << "the shipped database could not be copied from "
                      << builtDatabasePath().toStdString();
}

QVariant valueOf(vexa::db::Database& db, const QString& sql, const QVariantList& params)
{
    auto rs = db.OpenRecordset(sql, vexa::db::dbOpenSnapshot, params);
    return rs->Eof() ? QVariant() : rs->value(0);
}

QStringList rowsOf(vexa::db::Database& db, const QString& sql, const QVariantList& params)
{
    QStringList out;
    auto rs = db.OpenRecordset(sql, vexa::db::dbOpenSnapshot, params);
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs->FieldCount(); ++i)
            values << rs->value(i).toString();
        out << values.join(u'|');
    }
    return out;
}

qint64 loggedFailures(vexa::db::Database& db)
{
    // The rows of one failure share PartOf: rows with 7, 7 and 9 are two failures.
    return valueOf(db, QStringLiteral("SELECT COUNT(DISTINCT PartOf) FROM SQLErrors")).toLongLong();
}

qint64 lastFailureEntry(vexa::db::Database& db)
{
    // MAX over an empty table is NULL, hence the COALESCE.
    return valueOf(db, QStringLiteral("SELECT COALESCE(MAX(Entry), 0) FROM SQLErrors")).toLongLong();
}

QStringList failuresAfter(vexa::db::Database& db, qint64 afterEntry)
{
    // Pieces of one statement meet under their PartOf, in SQLNum order: "UPDATE a" and " SET b"
    // labelled Save become "Save: UPDATE a SET b".
    std::map<qint64, QString> byFailure;
    auto rs
        = db.OpenRecordset(QStringLiteral("SELECT PartOf, CalledFrom, strSQL FROM SQLErrors WHERE Entry > ? "
                                          "ORDER BY PartOf, SQLNum"),
            vexa::db::dbOpenSnapshot, { afterEntry });
    for (; !rs->Eof(); rs->MoveNext()) {
        QString& line = byFailure[rs->value(0).toLongLong()];
        // Only the first piece adds the label; the ": " keeps the line non-empty from then on,
        // even when the label is empty.
        if (line.isEmpty())
            line = rs->value(1).toString() + QStringLiteral(": ");
        line += rs->value(2).toString();
    }
    QStringList out;
    for (const auto& [entry, line] : byFailure)
        out << line;
    return out;
}

void expectLoggedFailures(vexa::db::Database& db, qint64 expected, FailureLogMark mark)
{
    // The listing is queried only when the counts differ. With the default mark the whole log
    // counts.
    EXPECT_EQ(loggedFailures(db) - mark.failures, expected)
        << "failed statements logged:\n"
        << failuresAfter(db, mark.lastEntry).join(u'\n').toStdString();
}

TableSnapshot TableSnapshot::take(
    vexa::db::Database& db, const QString& table, const QString& where, const QVariantList& params)
{
    TableSnapshot snap;
    snap.table = table;
    // The rowid comes first, so column 0 is the key and the row's text starts at column 1. `where`
    // goes into the statement as it stands; its values belong in `params`.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT rowid, * FROM [%1]").arg(table)
            + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)
            + QStringLiteral(" ORDER BY rowid"),
        vexa::db::dbOpenSnapshot, params);
    for (; !rs->Eof(); rs->MoveNext())
        snap.keyedRows.append({ rs->value(0).toLongLong(), rowText(*rs, 1) });
    return snap;
}

QStringList TableSnapshot::rows() const
{
    QStringList out;
    for (const auto& [rowid, row] : keyedRows)
        out << row;
    return out;
}

QStringList differingRows(const TableSnapshot& before, const TableSnapshot& after)
{
    const std::map<qint64, QString> old(before.keyedRows.begin(), before.keyedRows.end());
    const std::map<qint64, QString> now(after.keyedRows.begin(), after.keyedRows.end());
    QStringList out;
    for (const auto& [rowid, row] : old) {
        const auto it = now.find(rowid);
        // Both texts of a changed row go into one arg() call, so a "%3" inside the old text is not
        // taken for a place to fill.
        if (it == now.end())
            out << QStringLiteral("removed %1: %2").arg(rowid).arg(row);
        else if (it->second != row)
            out << QStringLiteral("changed %1: %2 -> %3").arg(rowid).arg(row, it->second);
    }
    // Rowids in both snapshots were compared above. From {1: a, 2: b} to {2: c, 3: d} the lines
    // are "removed 1: a", "changed 2: b -> c" and "added 3: d".
    for (const auto& [rowid, row] : now)
        if (!old.count(rowid))
            out << QStringLiteral("added %1: %2").arg(rowid).arg(row);
    return out;
}

testing::AssertionResult sameRows(const TableSnapshot& before, const TableSnapshot& after)
{
    const QStringList diff = differingRows(before, after);
    if (diff.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rows of " << after.table.toStdString() << " differ:\n"
                                       << diff.join(u'\n').toStdString();
}

} // namespace vexa::test
