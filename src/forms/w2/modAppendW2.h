#pragma once
// The wage statements' spreadsheet import beyond the form family's append (the import window runs it
// through afterAppendFor): the payer's W-3 and state identification rows follow the stored W-2 forms.
#include "forms/records/ImportContext.h"

namespace modAppendW2 {

// The W-2's step after its forms are stored, inside the append's transaction: the payer's W-3 for
// both filing methods, then its state identification rows.
vexa::forms::ImportResult afterAppend(vexa::forms::ImportContext& context);

// Gives the payer a state ID row for every state its W-2 forms name and lacks a row for, and fills
// a kept row's empty number from the forms; no row is deleted and no other number changed. Runs in
// the caller's transaction. False when a statement failed.
bool CreateStateIDsFromW2(const vexa::forms::ImportContext& context);

} // namespace modAppendW2
