#pragma once
// Box 1 (payments received) and box 2 (amounts billed) are two ways of reporting one figure: a form
// carries one of them, never both, whether void or not.
#include "forms/core/FormValues.h"

namespace vexa::forms {

class Rules1098T : public FormRules {
public:
    std::optional<Refusal> check(const FormDescriptor& form, const FormValues& values) const override;
};

} // namespace vexa::forms
