#pragma once
// What the wage statement asks of its boxes beyond the form family's rules: the taxes of boxes 4
// and 6, the social security limits, the checks a save runs in order, and when a form is finished.
// Pure functions on cents and plain values.
#include "forms/core/FormValues.h"

#include <QString>

#include <optional>

namespace vexa::forms::w2 {

// Box 4: 6.2% of the social security wages (and tips), in cents, half away from zero.
qint64 socialSecurityTax(qint64 wagesCents);
// Box 6: 1.45% of the Medicare wages, plus 0.9% of the part above $200,000.00.
qint64 medicareTax(qint64 wagesCents);
// Box 3 as the screen keeps it: at most the wage base. `capped` tells whether it was cut.
qint64 cappedSocialSecurityWages(qint64 cents, bool* capped = nullptr);

// What leaving box 3, 5 or 7 does: the left box's amount when it changes (box 3 cut to the wage
// base), box 4 or 6 kept, emptied or set to the computed tax, and the message to show. Amounts in
// cents, an empty box as 0; `onEntry` is the box's amount when it took the focus, `automatic` the
// screen's choice to compute boxes 4 and 6.
struct TaxBoxLeave {
    enum class Tax { Keep, Empty, Set };
    std::optional<qint64> box;
    Tax tax = Tax::Keep;
    qint64 taxCents = 0;
    QString message;
    bool critical = false;
};
// Box 4 follows box 3 together with box 7, as it does from box 7.
TaxBoxLeave leaveBox3(qint64 box3, qint64 box7, qint64 onEntry, bool automatic);
TaxBoxLeave leaveBox5(qint64 box5, qint64 onEntry, bool automatic);
TaxBoxLeave leaveBox7(qint64 box3, qint64 box5, qint64 box7, qint64 onEntry, bool automatic);

// The texts of the limits, built from the year's figures.
QString box3LimitMessage(); // box 3 alone above the wage base
QString box5Message(); // box 3 + box 7 above box 5
QString wageBaseMessage(); // box 3 + box 7 above the wage base
QString box4Message(); // box 4 above the largest tax
QString nameCharactersMessage();

// A name holds none of the characters the filing refuses.
bool acceptsNameCharacters(const QString& name);

using vexa::forms::Refusal;

// The checks of a save, in their order, on the boxes as shown; nothing when the form may be saved.
std::optional<Refusal> checkForSave(const FormValues& values);

// A form is finished when box 1, 3, 5 or 10, or the first line of box 16 or 18, holds an amount
// other than zero, or the first line of box 14 holds text.
class W2Rules : public FormRules {
public:
    bool isFinished(const FormDescriptor& form, const FormValues& values) const override;
};
const W2Rules& rules();

} // namespace vexa::forms::w2
