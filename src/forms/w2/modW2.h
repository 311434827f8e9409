#pragma once
// Saving a wage statement: its own checks first, then in one transaction the payer's state numbers
// for the states it lacks, the form family's save under the statement's rules, and the payer's
// paper W-3 brought in step.
#include "forms/records/FormRecords.h"
#include "forms/w2/W2Rules.h"

#include <optional>

namespace vexa::forms::w2 {

const FormDescriptor& form();

struct SaveResult {
    FormRecords::SaveResult saved; // outcome Saved, or why the family's save did not keep it
    std::optional<Refusal> refusal; // set when a check of the statement refused it: nothing was written
};

inline const QString ssnInUseMessage
    = QStringLiteral("Social Security number currently in use. Please try another.");

SaveResult save(const FormRecords::SaveRequest& request);

// The checks of save() as one judgement, without the ones about other employees: the message of the
// first refusal, or nothing when the form would be saved (or shows no employer or SSN to save).
std::optional<QString> saveRefusal(const FormDescriptor& form, const FormRecords::SaveRequest& request);

} // namespace vexa::forms::w2
