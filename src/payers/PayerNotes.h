#pragma once
// A payer's free notes (table CompanyNotes, one row per payer), stored under the apostrophe rule.
#include <QString>

#include <optional>

namespace modCompany {

// The payer's notes as the window shows them; nullopt when the payer has no notes row (or the
// key is no number).
std::optional<QString> loadNotes(const QString& companyId);

enum class NotesSave { Saved, NoPayer, Failed };
// Replaces the payer's notes row in one transaction. Refused when `companyId` names no payer.
NotesSave saveNotes(const QString& companyId, const QString& notes);

} // namespace modCompany
