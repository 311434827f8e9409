#pragma once
// The transmittals of a recipient's forms that go with him: which of his payer's transmittals count
// them is read while they are there, and once they are gone each of those follows the forms left, in
// the same transaction as their removal: the W-3 of both filing methods, the W-3C of each year his
// corrections correct, the paper and electronic 1096 of each form type he held.
#include "forms/core/FormDescriptor.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace vexa::transmittals {

struct CountedForms {
    bool wageStatements = false; // the W-3 counts some of his forms
    QStringList correctedYears; // the years of the W-3Cs that count his corrections, each once
    QStringList types1096; // the form types of his forms that a 1096 counts
};

// What the payer's transmittals count of the recipient's forms; nullopt when they could not be read.
std::optional<CountedForms> countedForms(int payer, int persId);

// What a command removes of a payer's forms: one form, every form of one type of a recipient, or every
// form of his (no type).
struct Removal {
    int payer = 0;
    int persId = 0;
    const vexa::forms::FormDescriptor* form = nullptr; // none: every type he holds
    QString clientId {}; // the one form's number; empty: every form of the type(s)
    // Whether the removal brings the electronic 1096 up to date too (as followForms does); the paper
    // one follows every removal.
    bool filed1096Follows = false;
};

// What the payer's transmittals count of the forms the removal takes; nullopt when they could not be
// read. Read while the forms are there, handed to followForms once they are gone.
std::optional<CountedForms> countedForms(const Removal& removal);

// The question's words on the transmittals of the forms removed, each sentence after `lineBreak`:
// a transmittal row that then counts none of the payer's forms goes with them, named with what its
// screen typed on it ("The paper W-3 goes with it, with its control number 77."); a transmittal that
// keeps its rows then counts only the forms left. Empty where no transmittal counts them; nothing when
// a read failed.
std::optional<QString> removalWords(
    const Removal& removal, const QString& lineBreak = QStringLiteral("\r\n"));

// The words on the electronic transmittal of the type of `form` before the export marks of the payer's
// forms `picked` (recipient and form number) are reset: a row that then counts none of his forms goes,
// named with what its screen typed on it ("No form stays exported: the e-file W-3 goes, with its
// control number 77."); otherwise it counts only the forms still exported. Empty where no electronic
// transmittal counts them or none is stored; nothing when a read failed.
std::optional<QString> efiledTransmittalWords(
    int payer, const vexa::forms::FormDescriptor& form, const QList<std::pair<int, QString>>& picked);

// The same before the payer's forms `picked` are exported: the paper transmittal row that then counts
// none of his forms goes, and where its screen typed something on it the words name that ("No form
// stays on paper: the paper W-3 goes, with its control number 77."). Empty where it keeps forms, none
// is stored, or nothing was typed on it; nothing when a read failed.
std::optional<QString> paperTransmittalWords(
    int payer, const vexa::forms::FormDescriptor& form, const QList<std::pair<int, QString>>& picked);

// Each transmittal that counted them follows the payer's forms as they stand now, through the same
// refresh its other paths run: updated (what its screen typed kept), or removed with its last form.
// Runs in the caller's transaction (or one of its own). False when one could not be brought up to
// date: nothing was kept.
bool followForms(int payer, const CountedForms& counted);

} // namespace vexa::transmittals
