#pragma once
// Boxes 2b, 2c and 2d are parts of the capital gain distributions of box 2a: together they may not
// exceed it, compared in cents with an empty box read as 0.
#include "forms/core/FormValues.h"

namespace vexa::forms {

class Rules1099DIV : public FormRules {
public:
    std::optional<Refusal> check(const FormDescriptor& form, const FormValues& values) const override;
};

} // namespace vexa::forms
