#pragma once
// The recipient list import: a workbook's PayeeList sheet becomes recipients of the payer.
#include "forms/records/ImportContext.h"

namespace vexa::import {

// Reads the context's workbook, checks its rows and adds (or, in Overwrite, replaces) the payer's
// recipients in one transaction; faulty rows go to the recipient error list. Fills the counts.
vexa::forms::ImportResult importRecipientList(vexa::forms::ImportContext& context);

} // namespace vexa::import
