#pragma once
// A payer's state identification numbers (table StateID), as the state ID window keeps them: keyed
// by the payer's tax number text (its SSN when it has one, else its EIN) and state, shown and looked
// up by number and stored name together. An update also pushes the number into the state lines of
// the payer's W-2, 1099-MISC, 1099-R and 1099-B rows.
#include <QList>
#include <QString>

#include <optional>

namespace modCompany {

struct StateIdRow {
    qint64 rowId = 0; // the row's identity, for the grid's Delete key
    QString state;
    QString stateId;
};

// The rows the grid shows: Comp_ID = `taxNumber` and CompName = `storedName`.
QList<StateIdRow> stateIdRows(const QString& taxNumber, const QString& storedName);
// The number stored for the state; nullopt when the payer has no row for it (or on failure).
std::optional<QString> findStateId(const QString& taxNumber, const QString& storedName, const QString& state);

// The payer's number for the state, whatever the stored name (entry screens fill a state line from
// it): a row under the name of a payer of that number before a row under a name no payer bears any
// more (left by a rename), then the first the table holds; nullopt when there is none.
std::optional<QString> firstStateId(const QString& taxNumber, const QString& state);

// A form saved with a state the payer has no row for records the form's number under it; a state
// the payer has (whatever its number) is left alone. True when nothing was needed or the row was written.
bool ensureStateId(
    const QString& taxNumber, const QString& storedName, const QString& state, const QString& number);
// Save in mode "&Save": one new row ("New State ID"). True when written.
bool insertStateId(
    const QString& taxNumber, const QString& storedName, const QString& state, const QString& number);
// Save in mode "&Update": the row and the state lines of the payer's forms, in one transaction.
bool updateStateId(const QString& taxNumber, const QString& state, const QString& number);
// Delete: the matching rows and the W-2 first-line number, in one transaction.
bool deleteStateId(const QString& taxNumber, const QString& state, const QString& number);
// The grid's Delete key: that row and nothing else.
bool deleteStateIdRow(qint64 rowId);

// The payer `companyId` is being renamed to `newName` (as stored): his rows, those under either of his
// stored numbers and his stored name, take the new name, so his window keeps showing them. Rows that
// another payer of the same number and name reads too are copied under the new name instead of moved.
// Run before the payer's row is written, inside the rename's transaction; writes nothing when the name
// stays or he has no rows. True when nothing was needed or all was written.
bool carryStateIdsToName(int companyId, const QString& newName);

} // namespace modCompany
