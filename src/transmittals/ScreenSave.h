#pragma once
// What the W-3 and W-3C screens store: the boxes the user completes, written into the payer's row of
// the filing method or corrected year, and the W-3's kinds and contact carried on into the payer and
// its other rows. Each save is one transaction; nothing is kept when a statement fails.
#include "forms/records/PartyPropagation.h"
#include "transmittals/modW3.h"
#include "transmittals/modW3C.h"

#include <QString>

namespace vexa::transmittals {

// What a screen's save stored: the row shown and what goes with it, nothing at all because the payer
// has no such row (any more), or nothing because a statement failed.
enum class EntrySave { Saved, NoRow, Failed };

} // namespace vexa::transmittals

namespace modW3 {

using vexa::transmittals::EntrySave;

// The W-3 boxes the user completes, as the screen shows them (amounts may carry thousands separators,
// names apostrophes).
struct W3Entry {
    QString controlNumber; // box a
    QString establishment; // box d
    QString otherEin; // box h
    QString box13;
    QString hireWages; // box 12b
    QString sickPayTax; // box 14
    // The W-3 mark columns and their texts ("X" or empty): the seven kinds of payer, the sick pay mark
    // and the five kinds of employer.
    vexa::forms::Assignments marks;
    QString contact;
    QString phone;
    QString fax;
    QString email;
};

// Stores the entry into the payer's W-3 row of the method, sets the payer's type from the marked kind
// of payer and its kind from the marked kind of employer (a payer without a mark keeps a type or kind
// that no mark stands for), brings the marks of the payer's other W-3 rows in line, and copies the
// contact into the payer, its 1096 rows and the telephone into its form rows. All is never stored, nor
// anything of a payer without a row of the method (NoRow). Failed when a statement failed: nothing was
// kept. Box d left empty is stored as the payer's location code; once saved, `entry` holds box d as
// stored.
EntrySave saveW3Entry(int payer, FilingMethod method, W3Entry& entry);

} // namespace modW3

namespace modW3C {

using vexa::transmittals::EntrySave;

// The W-3C columns the screen stores (names, address lines, the explanations and the contact as the
// screen shows them; amounts may carry thousands separators). The columns the forms give (isW3CSummedColumn:
// the count, the federal boxes and the state section) and the payer's (isW3CPayerColumn) are never taken
// from it.
struct W3CEntry {
    vexa::forms::Assignments columns; // the summed columns among them are not stored
    QString dateFiled; // a valid date, stored as it reads; empty: the stored date stays
    QString state; // the state of the section shown; empty: every state together
};

// Updates the payer's W-3C row of the year and removes the payer's rows without a year. The summed
// part of the row is not the screen's to store: it is the forms' own, with the state section of the
// entry's state (or every state's, where no W-2C of the year names it any more), as storeW3C stores
// it, and `stored` receives it. The payer's part (isW3CPayerColumn) is the payer's, stored by
// setPayerBoxes, and `payerStored` receives the payer it was taken from. Nothing is stored when the payer has
// no row of the year (NoRow), or when a statement or a read of the forms failed (Failed).
EntrySave saveW3CEntry(int payer, const QString& year, const W3CEntry& entry, W3CSums* stored = nullptr,
    modCompany::PayerCopy* payerStored = nullptr);

// The W-3C columns stored under the apostrophe rule, and the amount columns (stored without commas).
const QStringList& textColumns();
bool isW3CTextColumn(const QString& column);
bool isW3CAmountColumn(const QString& column);

} // namespace modW3C
