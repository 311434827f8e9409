#pragma once
// Box 3 (interest included in box 2) may not exceed box 2 (the debt discharged), compared in cents
// with an empty box read as 0. A save without a date and without the void mark words the missing
// date together with that fault, in one message.
#include "forms/core/FormValues.h"

namespace vexa::forms {

class Rules1099C : public FormRules {
public:
    std::optional<Refusal> check(const FormDescriptor& form, const FormValues& values) const override;
    std::optional<Refusal> leave(
        const FormDescriptor& form, const QString& column, const FormValues& values) const override;

    // Box 3 holds text and is more than box 2.
    static bool box3AboveBox2(const FormValues& values);
};

} // namespace vexa::forms
