#pragma once
// The hand-over row TempInfo: the chosen payer (and after a left-list pick the recipient) that the
// list window gives the entry screen. Each writer first empties the table, so it holds one row.
#include "formlist/ListFiller.h"

namespace vexa::formlist {

// Empties the table (a pick, before its form is shown): only a table that holds a row is written,
// and never after a wait for another program's lock (the writers empty it first anyway).
void clearTempInfo();
// The payer's COMPANY row; `withPhone` adds the telephone and the payer's SSN (every screen but the
// W-2's). No row when the payer does not exist. False when a statement failed.
bool createTempInfo(int companyId, bool withPhone);
// The payer and the picked recipient: the recipient's staged RecipientTemp row, or for the W-2C its
// PERSON row. False when a statement failed.
bool createTempInfoForRecipient(int companyId, const LineKey& recipient, bool withPhone, bool fromPerson);

} // namespace vexa::formlist
