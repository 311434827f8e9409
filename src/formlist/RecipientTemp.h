#pragma once
// The staging table RecipientTemp, which the left list shows and a left-list pick hands on, and the
// account-number copy PERSON.CONTROLID that orders the lists. Each builder runs its statements on
// the caller's transaction and answers false when one failed (the failure is logged).
#include "forms/core/FormDescriptor.h"

#include <optional>

namespace vexa::formlist {

// PERSON.CONTROLID of every recipient of the payer := the account number of the recipient's form "1"
// of `taxForm` (ControlID), or empty text; with an empty `taxForm` only emptied. Read first: written
// only when a copy differs.
bool refreshAccountNumbers(int companyId, const QString& taxForm);
// Whether a copy differs (refreshAccountNumbers has something to write); nothing when the read failed.
std::optional<bool> accountNumbersDiffer(int companyId, const QString& taxForm);
// The same for the one recipient `persId` of the payer.
bool refreshAccountNumber(int companyId, int persId, const QString& taxForm);

struct StagingRule {
    bool lastYearSsnOnly = false; // last year's recipients with an 11-character TIN only
    bool payerSsnOnly = false; // the payer's recipients with an SSN and a last name only
};

// Rebuilds RecipientTemp: last year's recipients whose TIN the payer does not have, then the payer's
// recipients whose switch of the form is off.
bool stageRecipients(const vexa::forms::FormDescriptor& form, int companyId, StagingRule rule);
// Builds RecipientTemp's rows of the TINs `tins` again, as stageRecipients builds them, and no others.
bool restageRecipients(
    const vexa::forms::FormDescriptor& form, int companyId, const QStringList& tins, StagingRule rule);

} // namespace vexa::formlist
