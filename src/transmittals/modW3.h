#pragma once
// The W-3: one rule for the totals of a payer's W-2 forms, the stored row per payer and filing
// method, and the state line. Every caller (the W-2 entry, the export, the imports, the print
// selection and staging, the W-3 screen) recomputes through these, never with a copy of its own.
#include "common/WindowSpec.h"
#include "transmittals/Totals.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace modW3 {

using vexa::transmittals::Totals;
using vexa::transmittals::TotalsSpec;

enum class FilingMethod { Paper, EFile, All };

// W3.FILING of a stored method ("P", "E"); empty for All, which is never stored.
QString filingCode(FilingMethod method);
// The method a W3.FILING value names (letter case aside); nullopt for anything else.
std::optional<FilingMethod> methodOfFiling(const QString& filing);

// The W-3 rule: the payer's finished W-2 forms of the method (every method for All), void or
// not, giving TOT_FORMS (forms with wages), the eleven amounts under their W-3 names, DEF_COMP (box 12
// lines whose code counts as deferred compensation) and SICKPAYTX (box 2 of the forms marked as
// third-party sick pay). Every total takes the same forms.
TotalsSpec W3Spec(FilingMethod method);
Totals computeW3Totals(int payer, FilingMethod method);
// The W-3 columns the totals write as amounts, in the order they are written.
QStringList w3AmountColumns();

enum class StoreResult {
    ViewOnly, // All: the all-method figures are shown, never stored
    Failed, // a statement failed; nothing was kept (a failed change is in the error log)
    NoRow, // no finished form of the method and no stored row: nothing to do
    Inserted,
    Updated,
    Deleted,
};
// Brings the payer's one W-3 row of the method in step with its forms: inserted, updated or deleted
// (with further rows of the payer and method, which earlier versions could leave). The update keeps
// what the W-3 screen typed (control number, other EIN, box 13, HIRE wages, box 15, the sick pay
// mark) and the EIN the row shows; names, address and contact come from the payer. The state line
// is the forms' own (storeW3StateLine's rule) in a new row and an updated one alike: the screen
// stores none of it. Then the payer's rows take their kind marks from the payer's type and kind.
// Runs inside the caller's transaction, or in one of its own; a read that fails keeps nothing.
StoreResult storeW3(int payer, FilingMethod method);
// Both of the payer's rows (paper and e-file) in step with his forms, kept together or not at all:
// what every change of his W-2 forms runs. False when either could not be.
bool storeW3Rows(int payer);
// The rows of every payer whose state ID numbers are kept under `taxNumber`, or whose W-2 forms carry
// it: what a change of those numbers runs, so that box 15 carries the number the forms do.
bool storeW3RowsOfStateIds(const QString& taxNumber);

// ---- The state line ----------------------------------------------------------------------------

// The states the payer's W-2 forms of the method name on either state line, finished or not, each
// once (letter case aside), in order. Nothing when they could not be read.
std::optional<QStringList> w3States(int payer, FilingMethod method);
// The W-2 columns the states are read from.
QStringList w3StateColumns();

// The per-state figures: the forms of the state (a form naming it on both lines counts once) and
// the sums of the lines that name it; an empty state gives every form and both lines of each.
TotalsSpec W3StateSpec(FilingMethod method, const QString& state);
// W3Spec's totals of every method and, beside them, what the state lines take, each line apart: the
// forms ("lines:TOT_FORMS") and each line's amounts ("line1:STATEWAGE", ... "line2:LOCALTAX"), for
// the W-3 of all methods to read split by its forms' methods and states (stateSplitTotals).
TotalsSpec W3SplitSpec();

struct W3StateLine {
    QString state; // the state as the payer's state ID row keeps it; empty without a row
    QString stateId; // the payer's number in the state
    qint64 forms = 0; // box c for the state
    qint64 stateWages = 0; // boxes 16 to 19, in cents
    qint64 stateTax = 0;
    qint64 localWages = 0;
    qint64 localTax = 0;
    bool ok = false; // false: the number or the figures could not be read
};
W3StateLine w3StateLine(int payer, FilingMethod method, const QString& state);

// The state line the forms of the method give: the only state they name, its number and figures
// (`oneState` set); with none or several, every state's figures (`oneState` cleared: the state and its
// number are no state's). Nothing when a read failed.
std::optional<W3StateLine> w3FormsStateLine(int payer, FilingMethod method, bool& oneState);

// The state line the stored row of the method keeps: the only state its forms name, or, with none
// or several, the figures of every state with the state left blank. False when it could not be
// read or written (or for All, which is never stored).
bool storeW3StateLine(int payer, FilingMethod method);

// ---- The W-3 of all methods --------------------------------------------------------------------

// What a method's forms give its W-3: computeW3Totals's totals, and w3FormsStateLine's line.
struct W3Figures {
    Totals totals;
    W3StateLine formsLine;
    bool oneState = false;
};
// A W-3 of all methods: the figures of every form, and the line of the state asked for over every
// method (w3StateLine's; empty when none was asked).
struct W3AllMethods {
    W3Figures figures;
    W3StateLine stateLine;
};
// Both of the payer's rows brought in step with his forms, as storeW3Rows brings them, and the figures
// of a W-3 of all methods (with the line of `state` where one is given), all from the same reads of his
// forms: what the W-3 of all methods prints. Nothing when a read or a write failed; then nothing was
// kept.
std::optional<W3AllMethods> storeW3RowsOfAllMethods(int payer, const QString& state = {});
// Box d of the W-3 of all methods, as it prints: that of the paper row, else of the e-file row, else
// (no row stored yet) the payer's location code. Nothing when it could not be read.
std::optional<QString> establishmentOfAllMethods(int payer);

// The W-3 window's controls: the boxes of the stored row (the totals' amounts locked), the kinds of
// payer and employer as mark groups, the state line and the contact.
const vexa::ui::WindowSpec& w3Window();

} // namespace modW3
