#pragma once
// A gross distribution needs its distribution code and the reverse; a distribution needs a taxable
// amount or the "not determined" mark; and with that mark set and no IRA/SEP/SIMPLE mark, the taxable
// amount may only read zero. Box 9a, a percentage of the whole distribution, stays within 99 while
// there is a distribution to share.
#include "forms/core/FormValues.h"

namespace vexa::forms {

class Rules1099R : public FormRules {
public:
    std::optional<Refusal> check(const FormDescriptor& form, const FormValues& values) const override;
    std::optional<Refusal> leave(
        const FormDescriptor& form, const QString& column, const FormValues& values) const override;
};

} // namespace vexa::forms
