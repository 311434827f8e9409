#pragma once
// A payer's forms of one type from a workbook, in two steps the import window runs one after the
// other (it shows the counts and the error notice between them):
//   ImportTaxWorkbook     reads the entry's sheet and stages and cleans its rows; the payer's forms,
//                         recipients and transmittals are not touched yet;
//   AppendImportedTaxFile in one transaction: Overwrite's removal of the payer's forms of the type,
//                         the append, the transmittal totals of the type for both filing methods,
//                         and the payer's recipients' country names. A failure or a cancel leaves
//                         all of it as it was. The staging table is empty again afterwards.
// Each step first brings up to date a file the start could not (modStartup::UpgradeBeforeWrite); one
// that still cannot be imports nothing and says why. The recipient list ("Payees List") has an import of
// its own (RecipientListImport.h).
#include "forms/records/ImportContext.h"
#include "import/ImportEntry.h"

namespace vexa::import {

// Whether the form type of the entry can be imported from a workbook; the message that refuses it.
bool formImportAvailable(const ImportEntry& entry);
QString formImportUnavailable(const ImportEntry& entry);
// The message that asks for the number of forms when none (or 0) was given.
QString recordCountMissing();

vexa::forms::ImportResult ImportTaxWorkbook(const ImportEntry& entry, vexa::forms::ImportContext& context);
vexa::forms::ImportResult AppendImportedTaxFile(
    const ImportEntry& entry, vexa::forms::ImportContext& context);

// Empties the entry's staging table (every payer's rows: only one import runs at a time).
bool ClearStaging(const ImportEntry& entry);

} // namespace vexa::import
