#pragma once
// Removing what a payer's imports brought: the import window's Reset DB, and the payer's forms and
// transmittals of every type, which the recipient list import removes as well. Each is one
// transaction: it is done whole or not at all. Other payers' rows are never touched. Beside them, the
// words their questions name what goes with, read before the user answers.
#include "import/ImportEntry.h"

#include <QString>

#include <optional>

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
// W-3C, or the type's 1096 rows), the account numbers of those forms, and the recipients' switches of
// the type follow the forms left; for the W-2 also his own state numbers (those no other payer of
// his number holds). A type that keeps the year it corrects, with `year` given: only the forms and
// transmittal rows of that year. False when it failed (nothing was deleted).
bool ResetImportedFile(const ImportEntry& entry, int companyId, const QString& year = {});

// The year a reset of `entry` is narrowed to: empty for every year (and for a type without one); the
// refusal's words in `refused` when a year is given and is no year the type takes.
QString resetYear(const ImportEntry& entry, const QString& typed, QString* refused);

// Reset DB's question: its first line, then what goes by kind and count (of the year, where one is
// given, with the other years' forms named as staying), what of his stays and why, and that the
// reset cannot be undone. Nothing when the payer's rows could not be read.
std::optional<QString> resetQuestion(const ImportEntry& entry, int companyId, const QString& year = {});

// What an Overwrite import of `entry` deletes, for its question: the recipient list's the payer's
// forms, transmittals and account numbers; a form type's the payer's forms of the type (of `year`,
// where the type keeps one, the other years named as staying) and their account numbers. Empty when
// it deletes none; nothing when the payer's rows could not be read.
std::optional<QString> overwriteNote(const ImportEntry& entry, int companyId, const QString& year = {});

// What an Overwrite does with the forms it stores in place of exported ones: an imported form of the
// recipient and form number of an exported form keeps the export mark, so that the next export does
// not file it again as an original.
QString exportMarkKept();

// Told when the words could not be read: nothing was changed.
QString storedFormsUnread();

} // namespace vexa::import
