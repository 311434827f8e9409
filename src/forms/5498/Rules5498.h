#pragma once
// Box 6 (life insurance cost included in box 1) is part of box 1: a box 6 without a box 1 is refused.
#include "forms/core/FormValues.h"

namespace vexa::forms {

class Rules5498 : public FormRules {
public:
    std::optional<Refusal> check(const FormDescriptor& form, const FormValues& values) const override;
};

} // namespace vexa::forms
