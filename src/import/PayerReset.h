#pragma once
// Removing what a payer's imports brought: the import window's Reset DB, and the payer's forms and
// transmittals of every type, which the recipient list import removes as well. Each is one
// transaction: it is done whole or not at all. Other payers' rows are never touched.
#include "import/ImportEntry.h"

#include <QString>

namespace vexa::import {

// Deletes the payer's forms of every type and its W-3, W-3C and 1096 rows; its recipients, state
// numbers and account numbers stay. False when it failed (nothing was deleted).
bool ResetPayerTaxFiles(int companyId);

// The payer's recipients, its forms and transmittals of every type and its account numbers go, as
// the recipient list's Overwrite and Reset DB want; joins the caller's transaction. False when it
// failed (nothing was deleted).
bool ResetPayerRecipients(int companyId);

// Reset DB for one entry. The recipient list: the payer's recipients, forms, transmittals and
// account numbers. A form type: the payer's forms of the type, their transmittal rows (the W-3, the
// W-3C, or the type's 1096 rows), the recipients' switch of the type and the account numbers of the
// type; for the W-2 also the state numbers listed under the payer's TIN (`payerTin`). False when it
// failed (nothing was deleted).
bool ResetImportedFile(const ImportEntry& entry, int companyId, const QString& payerTin);

} // namespace vexa::import
