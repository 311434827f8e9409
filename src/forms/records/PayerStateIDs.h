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

// The payer's number for the state, whatever the stored name: the first row the table holds for the
// tax number and state (entry screens fill a state line from it); nullopt when there is none.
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

} // namespace modCompany
