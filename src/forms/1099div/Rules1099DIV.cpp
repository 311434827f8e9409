/*
 * Adds three amounts as whole cents and refuses a sum above CAP_GAIN, where the refusal puts the
 * focus.
 */
#include "forms/1099div/Rules1099DIV.h"

#include "forms/core/Cents.h"

using namespace Qt::StringLiterals;

namespace vexa::forms {

std::optional<Refusal> Rules1099DIV::check(const FormDescriptor&, const FormValues& values) const
{
    const auto cents = [&](const QString& column) { return Cents::parse(values.value(column)).value_or(0); };
    // Equal amounts pass: 100.00 + 50.00 + 50.00 against 200.00 is 20000 <= 20000.
    if (cents(u"UNS_12GN"_s) + cents(u"SECT_12GN"_s) + cents(u"GAIN_28RT"_s) <= cents(u"CAP_GAIN"_s))
        return std::nullopt;
    return Refusal { u"Amounts in Boxes 2b+2c+2d must be less than the amount in Box 2a."_s, {}, true,
        u"CAP_GAIN"_s };
}

} // namespace vexa::forms
