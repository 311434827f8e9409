/*
 * Turns a party's changed details into bound SQL statements and runs them as one unit. Assignments
 * and a RowKey go into a builder, which returns a PlannedStatement whose parameters stand in the
 * order of the question marks in its text. The three update builders differ only in which rows of
 * the key they write: all of them, those compared and found different, or those found through
 * index ranges. The database is touched only by tablesHolding, which reads, and runPlan, which
 * writes.
 */
#include "forms/records/PartyPropagation.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;

namespace vexa::forms {

namespace {

// The column names go in unquoted, so they must be plain identifiers, and a key needs at least one
// column. The caller binds key.values at this clause's place, in the same order.
QString whereClause(const RowKey& key)
{
    QStringList parts;
    for (const QString& c : key.columns)
        parts << c + u" = ?"_s;
    return parts.join(u" AND "_s);
}

} // namespace

RowKey payerRows(int companyId)
{
    return { { u"COMPFEDID"_s }, { companyId } };
}

void assignPayer(Assignments& a, const PartyColumns& party, const PayerValues& values)
{
    // The walk follows payerFields, not the caller's list, so the columns come out in one order
    // whatever order the values were given in. updateDifferingRows depends on that order to match
    // an index.
    for (PayerField field : payerFields) {
        const QString column = party.payerColumn(field);
        if (column.isEmpty())
            continue;
        for (const auto& [f, value] : values) {
            if (f == field) {
                a.set(column, value);
                // The first value given for a field wins, so a column is not set twice.
                break;
            }
        }
    }
}

PlannedStatement updateRows(
    const QString& table, const Assignments& a, const RowKey& key, const QString& label)
{
    QStringList sets;
    for (const QString& c : a.columns)
        sets << vexa::db::quoteIdent(c) + u" = ?"_s;
    return { table,
        u"UPDATE %1 SET %2 WHERE %3"_s.arg(vexa::db::quoteIdent(table), sets.join(u", "_s), whereClause(key)),
        a.values + key.values, label };
}

PlannedStatement updateChangedRows(
    const QString& table, const Assignments& a, const RowKey& key, const QString& label)
{
    PlannedStatement s = updateRows(table, a, key, label);
    QStringList differs;
    // IS NOT counts NULL against a value as a difference, where <> would yield NULL and leave the
    // row out.
    for (const QString& c : a.columns)
        differs << vexa::db::quoteIdent(c) + u" IS NOT ? COLLATE BINARY"_s;
    // This works because the text of updateRows ends in its WHERE clause. The assigned values are
    // bound again at the end: for columns A and B and key K the parameters are a, b, k, a, b.
    s.sql += u" AND (%1)"_s.arg(differs.join(u" OR "_s));
    s.params += a.values;
    return s;
}

PlannedStatement updateDifferingRows(
    const QString& table, const Assignments& a, const RowKey& key, const QString& label)
{
    // A row differs at its first column that is below, above or NULL where the value is not (or not
    // NULL where the value is), the columns before it being equal: each such case is one index range.
    const QString where = whereClause(key);
    QStringList ranges;
    QVariantList params;
    QString equalBefore;
    QVariantList equalValues;
    // For A = 'x' and B = 'y' the ranges are A < 'x', A > 'x', A IS NULL, then the same three
    // tests on B with A = 'x' before them.
    for (qsizetype i = 0; i < a.columns.size(); ++i) {
        const QString column = vexa::db::quoteIdent(a.columns[i]);
        const QVariant& value = a.values[i];
        const auto range = [&](const QString& test, bool bindsValue) {
            ranges << u"SELECT rowid FROM %1 WHERE %2%3 AND %4"_s.arg(
                vexa::db::quoteIdent(table), where, equalBefore, test);
            params += key.values;
            params += equalValues;
            if (bindsValue)
                params << value;
        };
        if (value.isNull()) {
            range(column + u" IS NOT NULL"_s, false);
            equalBefore += u" AND "_s + column + u" IS NULL"_s;
            continue;
        }
        range(column + u" COLLATE BINARY < ?"_s, true);
        range(column + u" COLLATE BINARY > ?"_s, true);
        range(column + u" IS NULL"_s, false);
        // The condition and its value are added together, after this column's own ranges, so that
        // placeholders and parameters stay in step.
        equalBefore += u" AND "_s + column + u" COLLATE BINARY = ?"_s;
        equalValues << value;
    }
    QStringList sets;
    for (const QString& c : a.columns)
        sets << vexa::db::quoteIdent(c) + u" = ?"_s;
    // A row has one first differing column, so the ranges do not overlap and UNION ALL needs no
    // removal of duplicates.
    return { table,
        u"UPDATE %1 SET %2 WHERE rowid IN (%3)"_s.arg(
            vexa::db::quoteIdent(table), sets.join(u", "_s), ranges.join(u" UNION ALL "_s)),
        a.values + params, label };
}

PlannedStatement deleteRows(const QString& table, const RowKey& key, const QString& label)
{
    return { table, u"DELETE FROM %1 WHERE %2"_s.arg(vexa::db::quoteIdent(table), whereClause(key)),
        key.values, label };
}

PlannedStatement tablesHoldingQuery(const QStringList& tables, const RowKey& key)
{
    // Each part names its table when the table holds a row of the key.
    QStringList parts;
    QVariantList params;
    for (const QString& table : tables) {
        parts << u"SELECT %1 WHERE EXISTS (SELECT 1 FROM %2 WHERE %3)"_s.arg(
            vexa::db::quoteText(table), vexa::db::quoteIdent(table), whereClause(key));
        params += key.values;
    }
    return { {}, parts.join(u" UNION ALL "_s), params, {} };
}

QSet<QString> tablesHolding(const QStringList& tables, const RowKey& key)
{
    QSet<QString> found;
    // Without tables the query text would be empty, so nothing is asked.
    if (tables.isEmpty())
        return found;
    const PlannedStatement query = tablesHoldingQuery(tables, key);
    DbRoutines::readSnap(query.sql, query.params, [&](vexa::db::Recordset& rs) {
        for (; !rs.Eof(); rs.MoveNext())
            found.insert(rs.value(0).toString());
    });
    return found;
}

bool runPlan(const QList<PlannedStatement>& statements)
{
    auto tx = dbObj().transaction();
    // The first failure ends the run: later statements are not tried and the earlier ones are
    // rolled back.
    for (const PlannedStatement& s : statements) {
        if (!DbRoutines::run(s.sql, s.label, s.params)) {
            tx.rollback();
            return false;
        }
    }
    return tx.commit();
}

} // namespace vexa::forms
