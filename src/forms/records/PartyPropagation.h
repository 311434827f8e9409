#pragma once
// Every form and transmittal row keeps its own copy of its payer's (and recipient's) details. When a
// party changes, a plan of bound statements brings the copies up to date: built from each table's
// party column map and the party's values, then run in one transaction. Building a plan is pure;
// which tables hold the party's rows is asked of the database once.
#include "forms/core/FormDescriptor.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <utility>

namespace vexa::forms {

struct PlannedStatement {
    QString table; // as the catalog names it ("1099MISC"), or "PERSON"
    QString sql;
    QVariantList params;
    QString label; // the failure description
};

// The rows a statement touches: each column equal to its value ("COMPFEDID" = the payer's number).
struct RowKey {
    QStringList columns;
    QVariantList values;
};
RowKey payerRows(int companyId);

// The "SET" part of an UPDATE, in the order the columns were given.
struct Assignments {
    QStringList columns;
    QVariantList values;
    void set(const QString& column, const QVariant& value)
    {
        columns << column;
        values << value;
    }
    bool isEmpty() const { return columns.isEmpty(); }
};

// The payer fields a statement copies, with their values.
using PayerValues = QList<std::pair<PayerField, QVariant>>;
// Adds the columns `party` has for the given fields, in the column order of every such statement
// (federal ID, SSN, phone, names, address lines, city line, contact, e-mail, fax); a field the table
// has no column for is left out.
void assignPayer(Assignments& a, const PartyColumns& party, const PayerValues& values);

PlannedStatement updateRows(
    const QString& table, const Assignments& a, const RowKey& key, const QString& label);
// The same UPDATE, on the rows of `key` that do not already hold every value exactly (letter case and
// NULL count as a difference), so that a copy already up to date is not written again. For the few
// rows of one recipient: the key finds them, each is compared.
PlannedStatement updateChangedRows(
    const QString& table, const Assignments& a, const RowKey& key, const QString& label);
// The same for the many rows of one payer: the rows that differ are found through the table's index on
// the key's columns followed by the assigned columns in their order (binary collation), one range at a
// time, so the cost follows the rows that differ, not the rows the key holds.
PlannedStatement updateDifferingRows(
    const QString& table, const Assignments& a, const RowKey& key, const QString& label);
PlannedStatement deleteRows(const QString& table, const RowKey& key, const QString& label);

// The tables among `tables` that hold at least one row of `key`, asked in one statement: the query
// yields the name of each such table.
PlannedStatement tablesHoldingQuery(const QStringList& tables, const RowKey& key);
QSet<QString> tablesHolding(const QStringList& tables, const RowKey& key);

// Runs the statements in order inside one transaction (joining the caller's). False when one failed:
// the transaction is then rolled back and the failure is in the error log.
bool runPlan(const QList<PlannedStatement>& statements);

} // namespace vexa::forms
