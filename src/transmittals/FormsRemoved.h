#pragma once
// The transmittals of a recipient's forms that go with him: which of his payer's transmittals count
// them is read while they are there, and once they are gone each of those follows the forms left, in
// the same transaction as their removal: the W-3 of both filing methods, the W-3C of each year his
// corrections correct, the paper and electronic 1096 of each form type he held.
#include <QString>
#include <QStringList>

#include <optional>

namespace vexa::transmittals {

struct CountedForms {
    bool wageStatements = false; // the W-3 counts some of his forms
    QStringList correctedYears; // the years of the W-3Cs that count his corrections, each once
    QStringList types1096; // the form types of his forms that a 1096 counts
};

// What the payer's transmittals count of the recipient's forms; nullopt when they could not be read.
std::optional<CountedForms> countedForms(int payer, int persId);

// Each transmittal that counted them follows the payer's forms as they stand now, through the same
// refresh its other paths run: updated (what its screen typed kept), or removed with its last form.
// Runs in the caller's transaction (or one of its own). False when one could not be brought up to
// date: nothing was kept.
bool followForms(int payer, const CountedForms& counted);

} // namespace vexa::transmittals
