#pragma once
// A payer's state identification numbers (table StateID), as the state ID window keeps them: keyed
// by the payer's tax number text (its SSN when it has one, else its EIN) and state, shown and looked
// up by number and stored name together. An update also pushes the number into the state lines of
// the payer's W-2, 1099-MISC, 1099-R and 1099-B rows that carry the old number or none.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace modCompany {

struct StateIdRow {
    qint64 rowId = 0; // the row's identity, the grid's key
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
// The forms of one kind a change of a state number reaches, office by office: each payer of the tax
// number, named as the payer chooser names him ("0001 Acme Farms"), with how many of his forms.
struct FormsReached {
    QString noun; // "W-2 form"
    struct OfPayer {
        QString payer;
        int forms = 0;
    };
    QList<OfPayer> payers;
    int total() const;
};
// "3 W-2 forms: 2 of 0001 Acme Farms; 1 of 0002 Acme Farms".
QString reachedInWords(const FormsReached& reached);

// What an Update of `state` to `number` changes, read before it asks: the number stored for the state
// under the name (none: no row), the rows of the tax number and state that change (their names other
// than `storedName` too), the forms whose state lines of the state take the number (those that carry
// the old one or none) and those that keep a number of their own, kind by kind, and the W-3 rows whose
// box 15 shows the state.
struct StateIdUpdate {
    std::optional<QString> from;
    int rows = 0;
    QStringList otherNames; // the names that keep the number replaced too
    // The names that keep a number of their own for the state (another office of the tax number), each
    // with it: the update replaces it all the same.
    QList<std::pair<QString, QString>> ownNumbers;
    QList<FormsReached> taking;
    QList<FormsReached> keeping;
    FormsReached w3s;
    // An update of the number to itself with no empty line to fill: nothing to ask about.
    bool changesNothing() const { return rows == 0 && taking.isEmpty() && w3s.payers.isEmpty(); }
};
// nullopt when the rows could not be read.
std::optional<StateIdUpdate> stateIdUpdate(
    const QString& taxNumber, const QString& storedName, const QString& state, const QString& number);
// The question before the update: the two numbers, and every form and W-3 that takes the new one or
// keeps its own, by payer.
QString stateIdUpdateQuestion(const QString& state, const QString& number, const StateIdUpdate& update);
// Save in mode "&Update": the rows of the tax number and state, and the state lines of the payer's forms
// that carry `from` or no number, in one transaction. A line with a number of its own keeps it.
bool updateStateId(
    const QString& taxNumber, const QString& state, const QString& from, const QString& number);
// What Delete of `number` for `state` takes, read before it asks: the StateID rows holding that number
// under the tax number (whatever their name, as the delete matches them), the names other than
// `storedName` those rows are kept under, each payer whose W-2s lose it from their first line of the
// state, with how many, and the W-3 rows whose box 15 shows it.
struct StateIdRemoval {
    int rows = 0;
    QStringList otherNames;
    FormsReached w2s;
    FormsReached w3s;
    // The row of the state the tax number keeps after the delete (another office's own), whose number
    // box 15 of those W-3s then shows: its name and number; none where no row is left.
    std::optional<std::pair<QString, QString>> left;
};
// nullopt when the rows could not be read.
std::optional<StateIdRemoval> stateIdRemoval(
    const QString& taxNumber, const QString& storedName, const QString& state, const QString& number);
// The question before the delete: the number, the state and every W-2 and W-3 that loses it, by payer.
QString stateIdRemovalQuestion(const QString& state, const QString& number, const StateIdRemoval& removal);
// Delete: the matching rows, and the number on the first state line of the W-2s of that state that
// carry it, in one transaction.
bool deleteStateId(const QString& taxNumber, const QString& state, const QString& number);

// The payer's own rows, as his delete and his W-2s' reset remove them: those under a stored number of
// his (EIN or SSN), except those under a number another payer also holds (an office of the same EIN).
// The states of the rows that go, and of those kept for another payer, each once, in order; and those
// other payers, named as the payer chooser names them ("0002 Acme Farms"), each once.
struct OwnStateIds {
    QStringList removed;
    QStringList shared;
    QStringList sharers;
};
std::optional<OwnStateIds> ownStateIds(int companyId);
// Removes them, logged under `label`; joins the caller's transaction. False when the statement failed.
bool deleteOwnStateIds(int companyId, const QString& label);

// A number of the payer's that a save replaces: his EIN (or his SSN) as stored, and what it becomes.
// A number emptied or kept is no change.
struct NumberChange {
    QString from;
    QString to;
    bool ssn = false; // the SSN box's number, else the EIN box's
};
// The changes a save of `newEin` and `newSsn` over the stored payer `companyId` makes; none when he is
// not stored (or cannot be read).
QList<NumberChange> numberChanges(int companyId, const QString& newEin, const QString& newSsn);

// His state ID rows cannot follow a new number that already holds another state number for one of
// his states: the state, his number for it and the one the new number holds.
struct StateIdConflict {
    NumberChange change;
    QString state;
    QString his;
    QString held;
};
// The first such state for a save of `newEin` and `newSsn`; nullopt when there is none.
std::optional<StateIdConflict> stateIdConflict(int companyId, const QString& newEin, const QString& newSsn);
// What the refused save says: the state and both numbers, and that nothing was saved.
QString stateIdConflictMessage(const StateIdConflict& conflict);
// The same rule for a number about to be stored: the number `taxNumber` already holds for `state`
// under any name when it differs from `number` (letter case aside); nullopt when it holds none or only
// that one. `readOk` false when the rows could not be read.
std::optional<QString> otherStateId(
    const QString& taxNumber, const QString& state, const QString& number, bool& readOk);
// One row as insertStateId writes it, unless the tax number holds another number for the state
// (otherStateId): it is then not stored beside it, and `held` names the one kept. False when a
// statement failed.
bool insertStateIdOnce(const QString& taxNumber, const QString& storedName, const QString& state,
    const QString& number, std::optional<QString>& held);

// The payer `companyId` is being saved with the numbers `newEin` and `newSsn` and the name `newName`
// (as stored): his rows (those under a stored number of his and his stored name) follow, so his window,
// his transmittals and his new forms keep finding them. Under a number that changes, they go to the new
// number and name; a row the new number already holds under that name is not written twice, and where
// another payer still holds the old number his rows stay there too (copied, not moved). Under a number
// that stays, a new name is carried as a rename: rows another payer of the same number and name reads
// too are copied under the new name instead of moved. Run before the payer's row is written, inside the
// save's transaction. False when a statement failed or the new number holds another state number for
// one of his states (stateIdConflict): the caller rolls back. Writes nothing when nothing changes.
bool carryStateIds(int companyId, const QString& newEin, const QString& newSsn, const QString& newName);

} // namespace modCompany
