#pragma once
// A sale (boxes 1 to 3 and 5 to 7) and regulated futures contracts (boxes 9 to 12) are reported on
// forms of their own; a sale is dated no earlier than the acquisition; box 12 is the total of boxes 9,
// 10 and 11 to the cent. A form is finished by a date of sale as well as by an amount in box 2a or 12.
#include "forms/core/FormValues.h"

namespace vexa::forms {

class Rules1099B : public FormRules {
public:
    std::optional<Refusal> check(const FormDescriptor& form, const FormValues& values) const override;
    std::optional<Refusal> leave(
        const FormDescriptor& form, const QString& column, const FormValues& values) const override;
    bool isFinished(const FormDescriptor& form, const FormValues& values) const override;
};

} // namespace vexa::forms
