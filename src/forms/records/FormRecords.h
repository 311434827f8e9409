#pragma once
// The record module of the form family: what an entry screen, the list window and the appends ask of
// the stored forms, for every form type alike. Plain values in (FormValues, FormKey), named statuses
// out; statements are built from the descriptor's columns with every value bound, and each operation
// that writes joins the caller's transaction (or runs in one of its own).
#include "forms/core/FormDescriptor.h"
#include "forms/core/FormKey.h"
#include "forms/core/FormValues.h"
#include "forms/records/AddressReader.h"
#include "forms/records/PartyPropagation.h"
#include "forms/records/Person.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace vexa::forms::FormRecords {

enum class Status {
    Done,
    BadKey, // the key names no payer, recipient or form: nothing was run
    NoPayer, // no payer has the key's number: nothing was written
    NoRecipient, // the payer has no recipient of the key's number: nothing was written
    Exists, // a form kept one per recipient is there already: nothing was written
    Failed, // a statement failed: what the operation wrote was rolled back, the failure logged
};

// The recipient of the form's screen as a new PERSON row: TIN, names, the address line, the payer's
// number as the form shows it and the account number, from the form's own columns. City, state and
// ZIP follow with the save.
PersonStatus insertEmp(const FormDescriptor& form, const FormValues& values, bool tinIsSsn);

// A new form row of the key's recipient: the next form number (always "1" for a form kept one per
// recipient), the keys, the payer's and recipient's copies and the first state line from `values`.
struct Created {
    Status status = Status::BadKey;
    QString clientId; // the new row's ID_CLIENT
};
Created create(const FormDescriptor& form, const FormValues& values);
// The insert for a form number already drawn (also what the statement check prepares).
PlannedStatement createStatement(
    const FormDescriptor& form, const FormValues& values, const QString& clientId);

// The stored form of `key`, every column of its row as the screen shows it (names, addresses and
// free texts with their apostrophes). BadKey for a key without a form number; Done with `found`
// false when the recipient has no such form under the payer.
struct Loaded {
    Status status = Status::BadKey;
    bool found = false;
    FormValues values;
};
Loaded load(const FormDescriptor& form, const FormKey& key);

// Looks `tin` up among the recipients of every payer (the key's own payer first), then among the
// list window's recipients; fills the recipient's names, address and city line into `values`.
enum class Found { None, Person, RecipientTemp };
Found lookup(const FormDescriptor& form, const QString& tin, FormValues& values);
bool loadFromPerson(const FormDescriptor& form, const QString& tin, FormValues& values);
bool loadFromRecipientTemp(const FormDescriptor& form, const QString& tin, FormValues& values);

// The recipient's details a save keeps as they were where the screen does not show them, read from
// PERSON before it writes: the suffix, the second name line and the two street lines (with their
// apostrophes).
struct StoredRecipient {
    QString suffix;
    QString name2;
    QString address1;
    QString address2;
    // Not read from PERSON: the save's city line was shown, not typed, and every table keeps its own.
    bool keepsCityLine = false;
};
StoredRecipient storedRecipient(const FormKey& key);

// Brings the payer's name lines and address lines, and the recipient's TIN, names, address and city
// line, shown on `values` into every form table that receives them: the payer's rows, and the
// recipient's rows (the saved form's type included, so its other forms read alike). Every table takes
// the last name as shown and the suffix in its own column. A second name line or suffix the form's
// screen has no box for stays as it is. A one-line street that differs from the recipient's two lines
// (`stored`, read from PERSON when not given) goes into the two-line tables as the recipient's lines
// (streetLines).
Status updateAllForms(const FormDescriptor& form, const FormValues& values,
    const std::optional<StoredRecipient>& stored = std::nullopt);
// The statements of that, for the tables that hold rows of the payer. Pure.
QList<PlannedStatement> planAllForms(const FormDescriptor& form, const FormValues& values,
    const QSet<QString>& tablesWithRows, const StoredRecipient& stored = {});
// A recipient's whole record as a workbook row gives it (an import): every part, the second name line and
// suffix included, whatever the source form's table keeps; names, street and city line as stored.
struct RecipientRecord {
    QString tin, firstName, lastName, middleName, suffix, name2, address1, address2, cityLine;
};
// The statements that bring that record into every table of `tables` holding rows of the key's
// recipient under the payer (of those `tablesWithRows` names), as a save's propagation writes his copy
// (planAllForms), on the rows that differ only. Pure.
QList<PlannedStatement> planRecipientRecord(const RecipientRecord& record, const FormKey& key,
    const QStringList& tables, const QSet<QString>& tablesWithRows);
// A held recipient's record as a form added for him on a screen that keeps to its own row (the W-2C)
// gives it: his TIN, first and last name as PERSON keeps them (the form keeps the TIN it was filed
// with; the save refuses another name, see heldNameDiffering), the middle initial and suffix where the form
// fills them, and, with `cityLine` (the city line the form brings, as read) or `street`, the form's street
// and that line (without a line read, each table keeps its own). PERSON takes the name parts and its sort
// line (its address goes with the city line), and every other table that receives a recipient's copy takes
// the record, as a save's propagation writes it, on the rows that differ; the form's own table takes none.
// Reads PERSON and which tables hold the payer's rows.
QList<PlannedStatement> planAddedRecord(const FormDescriptor& form, const FormValues& values,
    const std::optional<CityLineReading>& cityLine, bool street = false);
// Whether the recipient of `values`' key is held under another first or last name than the form shows
// (letter case and blanks around them aside, by the apostrophe rule): the column of the first name
// part that differs (the first name, else the last name); empty when none does or none is held.
QString heldNameDiffering(const FormDescriptor& form, const FormValues& values);
// The recipient's two street lines as the form's save writes them into PERSON: a form with two lines,
// its own (the second moved up under an empty first); a one-line street that differs from the stored
// lines joined, that line split to fit the recipient window's first box (splitStreet; whole in the
// first line where no blank splits it, which the save refuses); nothing when the street is as stored.
std::optional<std::pair<QString, QString>> streetLines(
    const FormDescriptor& form, const FormValues& values, const StoredRecipient& stored);
// The tables updateAllForms writes, the saved form's first.
QStringList propagationTargets(const FormDescriptor& form);

// The form's account number in ControlID: the row of the form replaced, none kept for a blank number.
Status recordControlId(const FormDescriptor& form, const FormKey& key, const QString& accountNumber);
QList<PlannedStatement> controlIdStatements(
    const FormDescriptor& form, const FormKey& key, const QString& accountNumber);

// The recipient's switch of the form type: -1 while a finished, non-void form of the type remains
// under the payer, else 0.
Status refreshSwitch(const FormDescriptor& form, const FormKey& key);
PlannedStatement refreshSwitchStatement(const FormDescriptor& form, const FormKey& key);
// The same for every recipient of the payer at once, in one statement (after an import).
Status refreshSwitches(const FormDescriptor& form, int companyId);
// The same for the payer's recipients `persIds` only, in one statement: an import that added forms
// for some of them leaves the others' switches as they were.
Status refreshSwitches(const FormDescriptor& form, int companyId, const QList<int>& persIds);
// Conditions on PERSID that together pick the rows of `persIds`, each with its parameters: a run of
// consecutive numbers (a batch of new recipients) as a range the recipients' index reads in order, the
// other numbers as one list.
struct PersIdPick {
    QString condition;
    QVariantList params;
};
QList<PersIdPick> persIdPicks(QList<int> persIds);

// The condition a finished form row meets, over the form table's columns.
QString finishedCondition(const FormDescriptor& form);

// ---- save (FormSave.cpp) ----
// The form as the screen shows it, and what kind of save it is.
struct SaveRequest {
    enum Mode {
        Existing, // the form shown, of a recipient the payer has
        FurtherForm, // a new form of the recipient shown
        NewRecipient, // a new recipient and its first form
    };
    Mode mode = Existing;
    FormValues values; // key: payer, recipient, form number (the last two drawn anew for new forms)
    QString loadedTin; // the TIN the form was loaded under; the recipient's forms take a changed TIN
    bool tinIsSsn = true; // the screen's SSN/EIN choice
    // Whether the recipient's city line was typed. A line shown as it was loaded, looked up or handed
    // over (an older line, an empty one, one an earlier version wrote) is neither judged nor read into
    // PERSON, and the other tables keep theirs.
    bool cityLineTyped = true;
    // Likewise the street (either line of a two-line one): a typed one-line street that PERSON would
    // have to split is judged by the split. A typed street or city line makes the address judged
    // whole or none (addressRefusal).
    bool streetTyped = true;
    // An Existing form whose row was made before its first save (the W-2C the list window makes for an
    // employee picked from its list): until that save stores it, it is a form being added.
    bool firstSave = false;
    // Whether a third party's address (the 1099-LTC insured's) was typed on the screen: then it is
    // judged (thirdPartyAddressRefusal) and stored as read; one shown as stored is not judged again. An
    // import judges a row's by the same reader in its own checks.
    bool thirdPartyAddressTyped = false;
};
enum class SaveOutcome {
    Saved,
    NothingShown, // no payer or no TIN on the screen: nothing to say
    InvalidSsn, // an 11-character TIN the SSN rule refuses
    InvalidEin, // a 10-character TIN with an unknown prefix
    CheckSsn, // the SSN choice with a TIN shorter than 11 characters
    CheckId, // the EIN choice with a TIN shorter than 10 characters
    NoName,
    StatePair, // a state line with a state and no number, or a number and no state
    Refused, // a name, a date or a rule of the form refused it: the result's refusal says why
    NoAmount,
    TinInUse, // another recipient, or this one, would hold a second form of a one-per-recipient type
    NoRow, // the form's row is not there (any more): nothing was written
    Failed, // a statement failed: nothing was kept, the failure is in the error log
};
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Failed;
    FormKey key; // the saved form's key (new numbers included)
    bool removed = false; // the form was void and is gone
    std::optional<Refusal> refusal; // with Refused: the message and the box it concerns
};
// The request with each TIN it names (the recipient's, another person's) as the checks judge it and
// the save stores it: without the blanks around it (trimTin), so a TIN pasted with a blank beside it
// is the recipient typed without. The TIN loaded stays as stored: a blank it was stored with is a
// change, which his other forms take.
SaveRequest withTinsTrimmed(const FormDescriptor& form, const SaveRequest& request);
// The checks alone, in the order a save runs them: the TIN, the names, the dates as written, the
// form's rules between boxes, the dates it needs, the state lines, the recipient's city line and
// one-line street as typed, his address whole or none where either was typed, the amount rule, the
// texts it needs.
// `refusal` receives the reason of a Refused outcome.
SaveOutcome checkForSave(const FormDescriptor& form, const SaveRequest& request, const FormRules& rules,
    Refusal* refusal = nullptr);
// The message a refusing outcome of those checks is shown with (a Refused one: its refusal's); empty
// where the save refuses without a word (nothing shown, a silent refusal) and for Saved.
QString refusalMessage(
    const FormDescriptor& form, SaveOutcome outcome, const std::optional<Refusal>& refusal);
// The checks as one judgement: the message of their refusal, or nothing when the save would keep the
// form. A form with nothing shown (no payer name or no TIN) is not judged: there is nothing to say.
std::optional<QString> saveRefusal(
    const FormDescriptor& form, const SaveRequest& request, const FormRules& rules);
// The refusal of a state line that holds a state without its number, or a number without its state.
QString statePairMessage(const FormDescriptor& form, const StateLine& line);
// A state or local line as the check of its amounts sees it: the box that names its place (the state
// code, the locality's name) and its amounts.
struct PlacedLine {
    QString place;
    QStringList amounts;
    bool local = false;
};
// The form's state lines, then its local lines.
std::vector<PlacedLine> placedLines(const FormDescriptor& form);
// The refusal of the first of `lines` that holds an amount other than zero without its place (an empty
// or zero amount is no amount), with its place box to focus: the message names the amount's box and the
// line, by its number among the lines of its kind (`which`: the word before "state line", as "correct").
std::optional<Refusal> unplacedAmountRefusal(const FormDescriptor& form, const FormValues& values,
    const std::vector<PlacedLine>& lines, const QString& which = {});
// The refusal of a TIN that would give a recipient a second form of a one-per-recipient type.
QString tinInUseMessage(const FormDescriptor& form);
// The refusal of a form added on a screen that writes no names back for a recipient held under another
// first or last name.
QString heldNameMessage(const FormDescriptor& form);
// Resets FormSaved, runs every check (and, for a form kept one per recipient, refuses a TIN or a
// recipient that already has one under the payer: TinInUse), then writes the form in one transaction: the
// recipient (and form row) of a new form, the TIN onto the recipient's forms, the form row, the payer's and
// recipient's rows and their copies in every form table, the account number, the finished mark, the
// void row's removal, state lines without state tax blanked, and the recipient's switch. A typed city
// line is stored as its reader writes it, and PERSON's address takes the kind it says (in the United
// States or abroad); a second street line under an empty first is stored as the first. FormSaved
// and, for a new form, NewFormAdded follow the outcome.
SaveResult save(
    const FormDescriptor& form, const SaveRequest& request, const FormRules& rules = defaultRules());
// Whether a save of `values` removes the shown form in place of storing it: a void mark under a policy
// that removes void forms, or a date emptied whose box removes the form. What save() removes, read before
// it runs, so that the screen asks first.
enum class SaveRemoves { Nothing, VoidForm, EmptiedDate };
SaveRemoves saveRemoves(const FormDescriptor& form, const FormValues& values);
// The question before such a save: the form by its type, number and recipient, what goes with it and
// `follows`, the words on its transmittal (the transmittals' removal words).
QString saveRemovesQuestion(
    const FormDescriptor& form, const FormValues& values, SaveRemoves why, const QString& follows);
// The form as a question names it: "1099-MISC form 2 of Jane Doe (TIN 123-45-6789)".
QString formNamed(const FormDescriptor& form, const FormValues& values);
// What goes with the form, as the question's sentence ends: ", with its account number 55.".
QString goesWithForm(const FormDescriptor& form, const FormValues& values);
// Whether the stored form (`stored`, as load() read it) was exported for electronic filing.
bool exportedForm(const FormDescriptor& form, const FormValues& stored);
// The line before the question of a removal of an exported form of the kind: the filing stands.
QString exportedRemovalWords(const FormDescriptor& form);
// The question before a Save of a change to an exported form: the export made holds the figures it
// had then, and the form keeps its exported mark.
QString exportedChangeQuestion(const FormDescriptor& form, const FormValues& values);
// What a Save that would remove a form never stored says in place of storing anything.
QString unstoredRemovalRefused(const FormDescriptor& form, const FormValues& values, SaveRemoves why);
// What a No to it says: nothing was stored, and why.
QString saveRemovesRefused(const FormDescriptor& form, SaveRemoves why);
// The list window's checks of a new form before the screen saves it (the save's own follow): the
// TIN's shape as the type's entry check says, with `tinIsSsn` the SSN box; then the names the screen's
// boxes must hold, `box` reading a box by its control name. A refusal is shown titled, as information;
// its focusColumn names the box to focus by its control name (none: the TIN's).
std::optional<Refusal> newEntryTinRefusal(const FormDescriptor& form, const QString& tin, bool tinIsSsn);
std::optional<Refusal> newEntryNameRefusal(
    const FormDescriptor& form, const std::function<QString(const QString& box)>& box);

// The state code is one of the States table (the state code reader's lookup); true when the table
// cannot be read, which is no verdict on the code (the write that follows names the cause).
bool knownState(const QString& code);
// While one lives (on one thread, for a run of checks that write no States row), knownState asks the
// States table once per code and answers again from what it was told.
class KnownStatesMemo {
public:
    KnownStatesMemo();
    ~KnownStatesMemo();
    KnownStatesMemo(const KnownStatesMemo&) = delete;
    KnownStatesMemo& operator=(const KnownStatesMemo&) = delete;

private:
    QHash<QString, bool> m_known;
    KnownStatesMemo* m_outer;
    friend bool knownState(const QString& code);
};

// The country PERSON keeps for the recipient of `key` under its payer while he lives abroad (no code
// at home, or when there is no such recipient); with `tin`, only for a recipient of that TIN.
Country keptCountry(const FormKey& key, const QString& tin = {});
// A city line read by CityLineReader, for a recipient whose country is `kept`.
std::optional<CityLineReading> readCityLine(const QString& line, const Country& kept);
// The refusal of the recipient's city line in `values` that the reader does not take (an empty line
// is none): the message names the box, the focus goes back to it.
std::optional<Refusal> cityLineRefusal(
    const FormDescriptor& form, const FormValues& values, const Country& kept);
// The refusal of a recipient's city line in `values`, shown as it was filled, that is an address abroad
// naming no country (his record, written by an earlier version, keeps none: CityLineReader::
// lacksCountry): the words ask for the country, the focus goes to the line.
std::optional<Refusal> countrylessLineRefusal(
    const FormDescriptor& form, const FormValues& values, const Country& kept);
// The refusal of a recipient's address that is not whole or none: a street without its city line, or
// a city line (other than one that holds no address, CityLineReader::isNone) without its street. The
// focus goes to the empty box.
std::optional<Refusal> addressRefusal(const FormDescriptor& form, const FormValues& values);
// The refusal of a third party's address (the 1099-LTC insured's) that the address reader does not take
// in its parts (AddressReader::parts): part of one (the message names the missing parts), a city the
// recipient's city line refuses, a state or a ZIP code of no known shape. The focus goes to the box to
// mend.
std::optional<Refusal> thirdPartyAddressRefusal(const FormDescriptor& form, const FormValues& values);
// The refusal of a third party's city that a recipient's city line refuses (CityLineReader::isUsCity):
// the city alone asked for (AddressReader::cityMessage), naming the party's city; the focus goes to the
// city box.
Refusal thirdPartyCityRefusal(const ThirdPartyColumns& party);
// The refusal of a one-line street that differs from the two lines PERSON keeps (`stored`) and that no
// blank splits into them (splitStreet).
std::optional<Refusal> streetRefusal(
    const FormDescriptor& form, const FormValues& values, const StoredRecipient& stored);

} // namespace vexa::forms::FormRecords

namespace vexa::forms::PrintTotals {

enum class Status { Done, BadKey, NoPayer, Failed };

// For a form whose boxes are totalled (BadKey for any other, and for a payer number below 1): adds to
// the print table one void row per payer name among the payer's finished forms, with the
// number of forms and the exact sum of each totalled box, then formats the totalled boxes of every
// row of the print table by their kind ("0" reads "-0-", amounts read with two decimals, whole numbers
// without) and gives the totals row the values that sort it last. One transaction.
Status create(const FormDescriptor& form, int companyId);
// The statements before and after the formatting pass (insert; sort values; TIN column). Pure.
QList<PlannedStatement> statements(const FormDescriptor& form, int companyId);
// One amount as the print table shows it.
QString printAmount(const QString& stored);
// A totalled box's value as the print table shows it: amounts as printAmount does; whole numbers
// rounded, without decimals; quantities as stored; a lone "0" of either as "-0-".
QString printValue(BoxKind kind, const QString& stored);

} // namespace vexa::forms::PrintTotals
