#pragma once
// The print tables of a print run: the chosen forms copied into their form type's print table, the
// filler rows that place them on the sheet, the printed marks, the sorted view the designs read and
// the transmittals' work tables. One mechanism for every form type, keyed by its descriptor.
//
// Each operation that writes runs in one transaction, or joins the one its caller opened (a print
// run stages, counts, fills and totals in one). A failed statement is logged under its label, rolls
// back what the operation wrote and is reported as Failed; keys are checked before any statement.
#include "forms/core/FormDescriptor.h"
#include "transmittals/modW3.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace modPrintStaging {

using vexa::forms::FormDescriptor;

// One chosen form, from the item data of a line of the print selection lists.
struct PrintKey {
    QString persId; // the recipient's PERSID
    QString idClient; // the form's ID_CLIENT
};

enum class Status {
    Done,
    BadKey, // an empty or non-numeric payer or key, or a form type without a print table: nothing ran
    Failed, // a statement failed: the operation's writes were rolled back, the failure logged
};

// The TIN a recipient's copy shows, from the stored TIN: an SSN with its dashes as "***-**-" and its
// last four characters, an EIN with its dash whole; " " for a TIN of zeros ("000-..", "00-..") and for
// the filler TIN "ZEB..."; the empty text for anything else.
QString truncatedTin(const QString& tin);

// Copies the payer's finished forms of `keys`, in their order, into the print table: every column the
// print table shares with the form table, the W-2's renamed columns, apostrophes restored, every
// state line as stored (with or without state tax), the truncated TIN and a SLOT of its own. A key
// that names no finished form adds nothing; a key given twice adds two rows. Stored forms are not
// changed.
Status StagePrint(const FormDescriptor& form, const QString& payerId, const QList<PrintKey>& keys);

// A preview's or print's staging of the chosen forms: the print table emptied, the second-form row
// first when `secondForm` is asked and exactly one form is chosen, then the forms. One transaction.
Status StageChosen(
    const FormDescriptor& form, const QString& payerId, const QList<PrintKey>& keys, bool secondForm);

// PRINTED of the forms of `keys` under the payer: -1 (printed) or 0. Only forms of the keys change.
Status SetPrinted(const FormDescriptor& form, const QString& payerId, const QList<PrintKey>& keys);
Status ResetPrinted(const FormDescriptor& form, const QString& payerId, const QList<PrintKey>& keys);

// The filler rows: the second-form row (blank names, sorts first), and the void fillers "98" and
// "99" (placeholder names, placed after the forms). A 2-up form type has the second-form row and
// Void99, a 3-up one Void98 and Void99; BadKey for a row the form type does not have.
enum class Filler { SecondForm, Void98, Void99 };
Status InsertVoid(const FormDescriptor& form, Filler filler);

// Empties the print table of every recipient form type; the transmittals' work tables stay.
Status ClearPrintTables();
// Empties the form type's print table (a transmittal's work table).
Status ClearPrintTable(const FormDescriptor& form);

// The rows of the form type's print table (work table of a transmittal); nullopt when they cannot be
// counted.
std::optional<int> RecordCount(const FormDescriptor& form);
// The staged forms among them: neither the second-form row nor a filler or totals row.
std::optional<int> StagedFormCount(const FormDescriptor& form);

// The ORDER BY clause of a sort choice ("First Name", "Last Name", "Name 2", "SSN", "ID Number";
// "Sort By", no choice yet, sorts as "SSN"), over the form type's print table; empty where the choice
// gives no order.
QString BuildPrintSortClause(const FormDescriptor& form, const QString& choice);

inline const QStringList sortChoices { QStringLiteral("First Name"), QStringLiteral("Last Name"),
    QStringLiteral("Name 2"), QStringLiteral("SSN"), QStringLiteral("ID Number") };

// Makes the view TempPrint<suffix> anew: every row and column of the print table, in the order the
// rows were added in (second-form row, staged forms, then fillers and totals as added), the staged
// forms in the order of `clause` (from BuildPrintSortClause).
Status CreateSortedPrintQuery(const FormDescriptor& form, const QString& clause);
// Drops the view, if there is one (Done then too); BadKey for a form type without one.
Status DropSortedPrintQuery(const FormDescriptor& form);
// The view's SELECT (what CreateSortedPrintQuery makes the view of).
QString sortedPrintSelect(const FormDescriptor& form, const QString& clause);

// SLOT numbers: each phase of a run numbers its rows from its own base, so the view can tell them
// apart; a row added without one (NULL) counts as added last.
inline constexpr qint64 secondFormSlots = 1;
inline constexpr qint64 formSlots = 1'000'000'000;
inline constexpr qint64 addedSlots = 2'000'000'000;
// Numbers the rows of the print table that have no SLOT yet (a totals row) after every other row.
Status NumberAddedRows(const FormDescriptor& form);

// Every statement the staging builds for the form type, each with what it is for, over the open
// database's columns (for the check that they all prepare on the shipped schema).
QList<std::pair<QString, QString>> generatedStatements(const FormDescriptor& form);

// ---- The transmittals' work tables ----------------------------------------------------------------
// Each empties its work table and fills it for the payer in one transaction; the figures come from the
// transmittal totals core, so the printed transmittal shows what the screens show. BadKey for a payer
// that is not a number.

// TempPrintW3: the payer's W-3 of the method (for All, one row: the paper row's details, else the
// e-file row's, with the figures of every method), telephone and fax split; with a state chosen, its
// forms, its state number and its state and local totals.
Status StagePrintW3(const QString& payerId, modW3::FilingMethod method, const QString& state);
// TempPrintW3C: the payer's W-3C of the corrected year, telephone and fax split, the state line of
// `state` (every line of the year's forms when blank) with previously reported and correct totals.
Status StagePrintW3C(const QString& payerId, const QString& year, const QString& state);
// TempPrint1096: the payer's 1096 of the method for the form type (`formKey`; BadKey for a key without
// a line on the 1096); for All, one row: the paper row's details, else the e-file row's, with the
// figures of every filed form of the type. Telephone and fax split. The stored rows it copies are
// first rebuilt from the forms (created, updated or deleted as the 1096 window's passes do), so it
// never prints the figures of a row stored before its forms changed.
Status StagePrint1096(const QString& payerId, modW3::FilingMethod method, const QString& formKey);

// A 1096 of chosen forms: the form type, the payer, the forms picked in the print window and the
// filing method printed.
struct Request1096 {
    QString formKey;
    QString payerId;
    QList<PrintKey> keys;
    modW3::FilingMethod method = modW3::FilingMethod::All;
};
// TempPrint1096 as StagePrint1096 lays it out, from the picked forms alone: those of the method
// (every method for All), finished or not, not void, each counted once. The payer's names and city
// line as the first counted form carries them, the rest of its details from the payer; e-mail and fax
// from the payer's [1096] row of the method (All: the paper row, else the electronic one), the
// payer's e-mail where it has none; no final-return mark. No counted form: TempPrint1096 ends empty.
// BadKey without picked forms. One transaction; stored rows are not changed.
Status StagePayees1096(const Request1096& request);
// The same for the picked forms marked corrected, of every method, void ones counted, and with the
// final-return mark of the [1096] row too; without picked forms, every corrected form of the payer
// and type (the print window's 1096 panel).
Status StageCorrected1096(const Request1096& request);

} // namespace modPrintStaging
