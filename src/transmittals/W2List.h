#pragma once
// The W-2 forms of a payer and filing method as the list window shows them beside the W-3: one entry
// per form, recipients ordered by the account number of their first W-2 and their TIN.
#include "transmittals/modW3.h"

#include <QList>
#include <QString>

#include <optional>

namespace modW3 {

struct W2ListEntry {
    QString text; // as the list window shows its W-2 entries: TIN, names, and the recipient number
    QString tin; // the keys the list window reads back
    int persId = 0;
    bool operator==(const W2ListEntry&) const = default;
};

// Notes each recipient's first W-2 account number for the ordering, empties the list window's
// staging table and reads the entries; each write only where a read finds it needed. Nothing when a
// statement or the read failed (nothing was changed then).
std::optional<QList<W2ListEntry>> w2ListEntries(int payer, FilingMethod method);

} // namespace modW3
