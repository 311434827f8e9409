/*
 * Refuses a form that has both TUITION and RELATEDPAY filled, pointing the user to TUITION.
 */
#include "forms/1098t/Rules1098T.h"

using namespace Qt::StringLiterals;

namespace vexa::forms {

std::optional<Refusal> Rules1098T::check(const FormDescriptor&, const FormValues& values) const
{
    // Spaces alone count as empty, but any other text is filled, so "0.00" beside an amount is
    // refused too.
    const auto filled = [&](const QString& column) { return !values.value(column).trimmed().isEmpty(); };
    if (filled(u"TUITION"_s) && filled(u"RELATEDPAY"_s))
        return Refusal { u"Please enter an amount in either Box 1 or 2. Do not enter both amounts."_s, {},
            true, u"TUITION"_s };
    return std::nullopt;
}

} // namespace vexa::forms
