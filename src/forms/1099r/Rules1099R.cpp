/*
 * Tests the form's boxes against each other in a fixed order and returns the first refusal, so one
 * call reports one fault at a time. Leaving the percentage box runs a separate test, which only
 * warns. Neither method changes a value.
 */
#include "forms/1099r/Rules1099R.h"

#include "forms/core/Cents.h"

using namespace Qt::StringLiterals;

namespace vexa::forms {

namespace {

const QString gross = u"TXTGROSSDIST"_s;
const QString taxable = u"TXT2a"_s;
const QString notDetermined = u"TXT2b_1"_s;
const QString code = u"TXT7"_s;
const QString ira = u"TXTIRA"_s;
const QString share = u"TXT9aPERCENT"_s;

bool filled(const FormValues& values, const QString& column)
{
    return !isBlank(values.value(column));
}

} // namespace

std::optional<Refusal> Rules1099R::check(const FormDescriptor&, const FormValues& values) const
{
    const auto refused = [](const QString& message, const QString& box) {
        return Refusal { message, {}, true, box };
    };
    if (filled(values, gross) && !filled(values, code))
        return refused(u"Distribution Code box 7 is required."_s, code);
    // Past this pair, box 1 and the code are either both filled or both blank.
    if (!filled(values, gross) && filled(values, code))
        return refused(u"Gross Distribution Box 1 is required."_s, gross);
    if (filled(values, gross) && !filled(values, taxable) && values.value(notDetermined).isEmpty())
        return refused(u"Please check the Taxable amount not determined - Box 2b."_s, notDetermined);
    // The box writes "0.00" for a zero: a taxable amount of nothing in cents is no taxable amount.
    const QString amount = values.value(taxable);
    // Asked even when box 1 is blank. With 2b marked and no IRA mark, "0.00" reads as 0 and
    // passes, while "12.50" reads as 1250 and is refused; an amount that cannot be read becomes 1
    // through value_or, so it is refused too and not taken for zero.
    if (!values.value(notDetermined).isEmpty() && values.value(ira).isEmpty() && !amount.isEmpty()
        && Cents::read(amount).value_or(1) != 0)
        return refused(u"When the Taxable amount not determined box (2b) is checked \r\n"
                       "and the IRA/SEP/SIMPLE box is not checked, \r\n"
                       "the Taxable Amount in box (2a) must be zero."_s,
            taxable);
    return std::nullopt;
}

std::optional<Refusal> Rules1099R::leave(
    const FormDescriptor&, const QString& column, const FormValues& values) const
{
    if (column.compare(share, Qt::CaseInsensitive) != 0 || !filled(values, share))
        return std::nullopt;
    // Either amount is enough for the share to be judged; with both empty there is nothing to
    // share.
    if (values.value(gross).isEmpty() && values.value(taxable).isEmpty())
        return std::nullopt;
    // The limit itself passes: "99" is accepted and "99.5" warned of.
    if (values.value(share).toDouble() <= 99)
        return std::nullopt;
    // The save takes any share: the user is told once, and may as well mend the distribution.
    return Refusal { .message = u"Please enter correct percentage."_s,
        .title = u"Invalid Percentage"_s,
        .critical = false,
        .focusColumn = share,
        .warns = true,
        .judgedWith = { gross, taxable } };
}

} // namespace vexa::forms
