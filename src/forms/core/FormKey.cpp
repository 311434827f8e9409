/*
 * Turns the texts of the payer, recipient and form numbers into a key, and gives none unless the
 * first two read as whole numbers; zero and negative numbers still pass.
 */
#include "forms/core/FormKey.h"

namespace vexa::forms {

namespace {

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

std::optional<FormKey> FormKey::fromText(
    const QString& companyId, const QString& persId, const QString& clientId)
{
    const auto company = wholeNumber(companyId);
    const auto pers = wholeNumber(persId);
    if (!company || !pers)
        return std::nullopt;
    return FormKey { *company, *pers, clientId.trimmed() };
}

} // namespace vexa::forms
