#pragma once
// Saving and deleting a corrected wage statement: the form family's save under the statement's rules
// (the form finished as the user answered), then, in the same transaction, the payer's W-3C of the
// year corrected, and of the year the form had before, brought in step.
#include "forms/records/FormRecords.h"
#include "forms/w2c/W2CRules.h"

#include <optional>

namespace vexa::forms::w2c {

const FormDescriptor& form();

// Nothing when the form may be saved; else the outcome of the family's checks and the refusal that
// words it (outcome Refused).
struct Check {
    FormRecords::SaveOutcome outcome = FormRecords::SaveOutcome::Saved;
    std::optional<Refusal> refusal;
};
Check checkForSave(const FormRecords::SaveRequest& request);
// Those checks as one judgement: the message the screen refuses the form with, or nothing.
std::optional<QString> saveRefusal(const FormDescriptor& form, const FormRecords::SaveRequest& request);

// Saves the form, finished when `completed`; the W-3C of the form's years follows. FormSaved follows
// the commit.
FormRecords::SaveResult save(const FormRecords::SaveRequest& request, bool completed);

// Deletes the form of `key`; the recipient's switch and the W-3C of its year follow. False when a
// statement failed: nothing changed.
bool remove(const FormKey& key);

} // namespace vexa::forms::w2c
