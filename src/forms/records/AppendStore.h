#pragma once
// Storing the staged rows of the spreadsheet append: what the judging is given of the database, read
// before it; the staging table (Staging::load and save) and the error list written; then the payer's
// recipients and forms stored and his account numbers recorded. Each step that writes returns false
// when a statement failed, and leaves undoing it to the caller's transaction.
#include "forms/records/AppendRows.h"

#include <QSet>

namespace vexa::forms::append {

// What the judging of `staging`'s rows needs of the database (see JudgeInput); nothing when a table
// could not be read. The save's check (FormRecords::knownState) is told the States table's codes, where
// a KnownStatesMemo lives.
std::optional<JudgeInput> readJudgeInput(
    const FormDescriptor& form, const ImportContext& context, const Staging& staging);

// Overwrite: removes the payer's forms of the type (of the year the import corrects, for a type that
// keeps one: the other years' stay) and tells the context the years of the forms removed. An Add
// removes nothing.
bool removeForOverwrite(const FormDescriptor& form, ImportContext& context);

// After an Overwrite's forms are stored: each that takes the recipient and form number of an exported
// form the Overwrite removed is marked exported as that one was, so that the next export does not file
// it again as an original; the import's notices say how many. False when the marks could not be stored.
bool keepExportMarks(const FormDescriptor& form, ImportContext& context);

// The payer's recipients by TIN (upper-cased); a TIN held twice is the lower number's.
struct KnownRecipient {
    int persId = 0;
    // What PERSON holds of him, as stored (apostrophes as double quotes): the import's row values of a
    // recipient the payer had (storeRecipients), and its forms' copies then.
    Recipient held {};
    QString nameList {};
    // His record as this import left it (a new recipient's first row, a held one's row and his own
    // parts): every form the import stores for him carries it. None until his first staged row.
    std::optional<Recipient> record {};
};
using KnownRecipients = QHash<QString, KnownRecipient>;
// `among`: only the recipients of these TINs (upper-cased); none: every one.
std::optional<KnownRecipients> knownRecipients(int payer, const QSet<QString>* among = nullptr);

// A staged row's recipient: its number and the row's values as the form row takes them (none where
// the checks built the row's form row, which carries them: a new recipient's first row).
struct StoredRecipient {
    int persId = 0;
    Recipient values;
    bool ownRecord = false; // his record is the row's own: a new recipient's first row
    int switchSet = 0; // the switch a new recipient was inserted with (on his first row)
};
// Makes each staged row's recipient, in staging order: a TIN the payer has reuses that recipient,
// who keeps his first and last name and takes from the TIN's first row its middle initial, suffix and
// second name line where the row gives them, and its address whole where the row gives one; PERSON and
// every form table that holds his rows under the payer take that record, as a form's save writes it
// (but for the tables of a form that keeps to its own row, the W-2C's: its stored forms keep what they
// were saved with). Any other TIN
// becomes one new recipient, from its first staged row. Every row of a TIN carries
// its recipient's record, with its own account number.
// Upper-case columns are upper-cased in the rows the forms are stored from (a form row the checks built
// is stored as it stands). Nothing when a statement failed.
// A new recipient's switch is set as the form stored from that first row will be marked (`rules`: see
// insertForms), where the row's finished test has run; the switch refresh after the forms settles it.
std::optional<std::vector<StoredRecipient>> storeRecipients(const FormDescriptor& form,
    const ImportContext& context, Staging& staging, KnownRecipients& known, const FormRules* rules = nullptr);

// Inserts one form per staged row (one per recipient where the form keeps one), numbered after its
// recipient's largest number, and counts them in the context; a cancel ends the step. Each form is
// marked finished as `rules`' finished test judges it on the screen (every one, without rules).
// `settled` (where given) takes the new recipients whose switch, as inserted, already is what the
// switch rule gives over the forms stored for them, so that the refresh may pass them by.
ImportResult insertForms(const FormDescriptor& form, ImportContext& context, Staging& staging,
    const std::vector<StoredRecipient>& recipients, const FormRules* rules = nullptr,
    QSet<int>* settled = nullptr);
// The payer's account numbers of the type, one per form that has one (none where the form keeps none).
bool recordAccountNumbers(const FormDescriptor& form, int payer);

} // namespace vexa::forms::append
