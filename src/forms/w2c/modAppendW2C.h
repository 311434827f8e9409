#pragma once
// The corrected wage statements' spreadsheet import beyond the form family's append: the payer's
// W-3C of the year the import corrects, and after an Overwrite of each year its removed forms
// corrected, brought in step with the forms.
#include "forms/records/ImportContext.h"

namespace modAppendW2C {

// The W-2C's step after its forms are stored, inside the append's transaction.
vexa::forms::ImportResult afterAppend(vexa::forms::ImportContext& context);

} // namespace modAppendW2C
