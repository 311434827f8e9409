#pragma once
// The one key of a recipient and of the forms it has: the payer (COMPANYID, stored as COMPFEDID in
// the form tables), the recipient under that payer (PERSID) and the form's number (ID_CLIENT).
// Recipients, the form list and every form table address their rows by it.
#include <QString>

#include <optional>

namespace vexa::forms {

struct FormKey {
    int companyId = 0;
    int persId = 0;
    QString clientId; // "1", "2" ...; empty while the form has no number yet

    // Payer and recipient numbers start at 1: a zero or negative number names no stored row.
    bool hasPayer() const { return companyId > 0; }
    bool hasRecipient() const { return hasPayer() && persId > 0; }
    bool hasForm() const { return hasRecipient() && !clientId.trimmed().isEmpty(); }

    // The key the hidden boxes of a screen hold; nothing when a number is not a whole number
    // (blanks around it are allowed).
    static std::optional<FormKey> fromText(
        const QString& companyId, const QString& persId, const QString& clientId = {});

    bool operator==(const FormKey&) const = default;
};

} // namespace vexa::forms
