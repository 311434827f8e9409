/*
 * Looks only at whether the two boxes hold text, so a "0.00" in either one counts as an entry.
 */
#include "forms/5498/Rules5498.h"

using namespace Qt::StringLiterals;

namespace vexa::forms {

std::optional<Refusal> Rules5498::check(const FormDescriptor&, const FormValues& values) const
{
    if (values.value(u"INSURANCE"_s).trimmed().isEmpty()
        || !values.value(u"IRA_CONTRI"_s).trimmed().isEmpty())
        return std::nullopt;
    return Refusal { u"Please enter an amount in Box 1."_s, u"5498 Tax"_s, false, u"IRA_CONTRI"_s };
}

} // namespace vexa::forms
