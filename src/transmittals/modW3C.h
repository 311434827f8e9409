#pragma once
// The W-3C's figures from the payer's W-2C forms of one corrected year, through the totals core: the
// states of the state line and their figures, previously reported and corrected. And the deletion
// of a payer's W-3C of a year with the W-2C forms it transmits.
#include "common/WindowSpec.h"
#include "forms/records/PartyPropagation.h"
#include "payers/PayerPropagation.h"
#include "transmittals/Totals.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace modW3C {

using vexa::transmittals::TotalsSpec;

// The W-3C rule: the payer's finished W-2C forms of the corrected year, void or not, giving FORMCOUNT
// and per side (previously reported, correct) the eleven amounts under their W-3C names, box 12's
// deferred compensation (CODE1) over the W-3's deferral codes and its HIRE wages (code CC).
TotalsSpec W3CSpec(const QString& year);
// The W-3C amount columns in pairs: previously reported, correct.
const QList<std::pair<QString, QString>>& w3cAmountPairs();
// A pair as stored: both empty when both are zero, else both "###########0.00".
std::pair<QString, QString> formatPair(qint64 previous, qint64 correct);

enum class StoreResult { Failed, NoRow, Inserted, Updated, Deleted };
// Brings the payer's one W-3C row of the year in step with its finished W-2C forms: inserted, updated
// or deleted (with further rows of the payer and year). The state section is that of the state the
// row keeps (E_STATE, as the W-3C screen saved it), every state's together where it keeps none or keeps
// one no W-2C of the year names any more (keptState); setSums stores the summed part. An update keeps
// what the W-3C screen typed (contact, filing date, explanations, box 14); the payer's names come from the
// payer, its kind marks from its type and kind (setPayerBoxes). Runs inside the caller's transaction, or in
// one of its own.
StoreResult storeW3C(int payer, const QString& year);

// The states the payer's W-2C forms of the year name on either state line, previously reported or
// correct, finished or not, each once, trimmed and in capitals, in order. Nothing when they could not
// be read.
std::optional<QStringList> w3cStates(int payer, const QString& year);

// The payer's finished W-2C forms of the year: FORMCOUNT (forms of the state; a form naming it in any
// of its state codes, either line and either side, counts once) and the state and local amounts under
// their W-3C names (STWGS_LN1, STTX_LN1, LOCWG_LN1, LOCTX_LN1 previously reported, summed over the
// lines whose previously reported state is the state; CORR_STWG, CORR_STTX, CORR_LCWG, CORR_LCTX
// corrected, summed over the lines whose correct state is the state, or whose previously reported
// state is where the line keeps no correct state); an empty state takes every form and both lines of
// each. The codes are read as the state code reader reads them (trimmed, letter case aside), so a code
// stored padded, on a file whose once-per-file mend has not run yet, names its state all the same.
TotalsSpec W3CStateSpec(const QString& year, const QString& state);
// The W-3C amount columns of the state line, in the order above.
QStringList w3cStateAmountColumns();

struct W3CStateLine {
    QString code; // the state summed, trimmed and in capitals; empty: every state together
    QString state; // the state as the payer's state ID row keeps it; empty without a row
    QString stateId; // the payer's number in the state (E_ID_LN1)
    QString incorrectStateId; // the number the forms reported before for the state (INCOR_STATE_ID)
    qint64 forms = 0; // FORMCOUNT
    QHash<QString, qint64> amounts; // cents by W-3C column
    bool ok = false; // false: one of its reads failed, and the line holds nothing of the forms
};
// The state line of `state` (trimmed; empty: every state together) from the forms and the payer's
// state ID row.
W3CStateLine w3cStateLine(int payer, const QString& year, const QString& state);

// The state a W-3C row of the year keeps for `state`: its code (trimmed, in capitals) while a W-2C of
// the year, finished or not, names it on either line and either side (as the window's list offers
// it), else none (empty). Nothing when the forms could not be read.
std::optional<QString> keptState(int payer, const QString& year, const QString& state);

// The part of a W-3C row its forms give, summed in one pass of them (W3CRowSpec): the count of every
// finished form, the federal boxes (w3cAmountPairs) and the state section of one state.
struct W3CSums {
    qint64 forms = 0; // FORMCOUNT
    QHash<QString, qint64> federal; // cents by the columns of w3cAmountPairs
    W3CStateLine state; // its `ok` is the whole read's
};
// The sums with the state section of `state` (trimmed; empty: every state together).
W3CSums w3cSums(int payer, const QString& year, const QString& state);
// The summed part as every writer of the row stores it: FORMCOUNT; each federal pair as formatPair
// writes it; E_STATE (the line's code), the payer's number there, the number reported before, and
// each state pair as formatPair writes it.
void setSums(vexa::forms::Assignments& a, const W3CSums& sums);
// The columns setSums writes: no screen's save stores them from its boxes.
bool isW3CSummedColumn(const QString& column);

// The payer's part of the row as every writer of it stores it: the names, address lines and EIN, and
// the kind marks the payer's type and kind decide (the sick pay mark only where the type names it).
void setPayerBoxes(vexa::forms::Assignments& a, const modCompany::PayerCopy& company);
// The columns setPayerBoxes writes for any payer: no screen's save stores them from its boxes.
bool isW3CPayerColumn(const QString& column);

// What storeW3C sums for the row, in one pass of the forms: W3CSpec's totals, then W3CStateSpec's of
// `state` under names that start with kW3CStateSums.
TotalsSpec W3CRowSpec(const QString& year, const QString& state);
inline constexpr char16_t kW3CStateSums[] = u"state:";

// The question before deleteW3C: the W-3C of the year, how many W-2Cs of that year go with it, and
// that other years' stay; nullopt when they could not be counted.
std::optional<QString> deleteW3CQuestion(int payer, const QString& year);
// Deletes the payer's W-3C of the year and the payer's W-2C forms of that year, and computes the
// W-2C marks of the payer's recipients again; one transaction (joining the caller's). False when a
// statement failed: nothing was deleted.
bool deleteW3C(int payer, const QString& year);

// The W-3C window's controls: the stored row's boxes, the amounts previously reported beside the
// corrected ones, the kinds of payer and the adjustment question as mark groups.
const vexa::ui::WindowSpec& w3cWindow();

} // namespace modW3C
