#pragma once
// The country columns of a payer's recipients after an import has added or changed some of them.

#include <QList>

namespace vexa::import {

// No NULL in the payer's recipients' country code and name, and the name of every code SSA_Country
// knows. Joins the caller's transaction. False at the first statement that failed.
bool tidyRecipientCountries(int companyId);
// The same for the payer's recipients `persIds` only (those an import inserted or wrote); the others
// stay as they were.
bool tidyRecipientCountries(int companyId, const QList<int>& persIds);

} // namespace vexa::import
