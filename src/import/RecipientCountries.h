#pragma once
// The country columns of a payer's recipients after an import has added or changed some of them.

namespace vexa::import {

// No NULL in the payer's recipients' country code and name, and the name of every code SSA_Country
// knows. Joins the caller's transaction. False at the first statement that failed.
bool tidyRecipientCountries(int companyId);

} // namespace vexa::import
