#pragma once
// The wage statements' spreadsheet import: the workbook's W-2 rows become the payer's employees and
// finished W-2 forms, then the payer's W-3 and state identification rows follow them.
#include "forms/records/ImportContext.h"

namespace modAppendW2 {

// Reads the W-2 sheet of the context's workbook, stages its rows and cleans them (one transaction
// for the staging); nothing of the payer's forms changes yet.
vexa::forms::ImportResult stageWorkbook(vexa::forms::ImportContext& context);

// Appends the payer's staged W-2 rows (Overwrite first removes the payer's W-2 forms), recomputes
// the payer's W-3 for both filing methods and rebuilds its state identification rows, in one
// transaction that joins the caller's.
vexa::forms::ImportResult appendStaged(vexa::forms::ImportContext& context);

// The W-2's step after its forms are stored, inside the append's transaction: the payer's W-3 for
// both filing methods, then its state identification rows.
vexa::forms::ImportResult afterAppend(vexa::forms::ImportContext& context);

// Gives the payer a state ID row for every state its W-2 forms name and lacks a row for, and fills
// a kept row's empty number from the forms; no row is deleted and no other number changed. Runs in
// the caller's transaction. False when a statement failed.
bool CreateStateIDsFromW2(const vexa::forms::ImportContext& context);

} // namespace modAppendW2
