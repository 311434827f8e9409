/*
 * Judges box 3 against box 2 at two moments: when the user leaves box 3, and over the whole form,
 * where a missing date joins the message. Both go through box3AboveBox2, but an empty box 2 is let
 * pass on leaving and counts as 0 in the whole-form check.
 */
#include "forms/1099c/Rules1099C.h"

#include "forms/core/Cents.h"

using namespace Qt::StringLiterals;

namespace vexa::forms {

namespace {

const QString debt = u"DEBTAMT"_s;
const QString interest = u"INTEREST"_s;
const QString date = u"TXTDATE"_s;

QString box3Message()
{
    return u"Amount in Box 3 should be less than Box 2."_s;
}

// A text that parse gives nothing for counts as 0, so a caller that must tell an empty box from a
// zero asks blank as well.
qint64 cents(const FormValues& values, const QString& column)
{
    return Cents::parse(values.value(column)).value_or(0);
}

bool blank(const FormValues& values, const QString& column)
{
    return values.value(column).trimmed().isEmpty();
}

} // namespace

bool Rules1099C::box3AboveBox2(const FormValues& values)
{
    return !blank(values, interest) && cents(values, interest) > cents(values, debt);
}

std::optional<Refusal> Rules1099C::check(const FormDescriptor& form, const FormValues& values) const
{
    const bool noDate = blank(values, date) && blank(values, form.party.voidMark);
    // Without a date any box 3 beside an empty box 2 is worded with the date, even a zero.
    const bool box3Trouble
        = box3AboveBox2(values) || (noDate && !blank(values, interest) && blank(values, debt));
    // A missing date alone gives no refusal here. With no date, "0.00" in box 3 beside an empty
    // box 2 does, although 0 > 0 is false.
    if (!box3Trouble)
        return std::nullopt;
    if (noDate) {
        const DateBox* box1 = form.findDate(date);
        return Refusal { (box1 ? box1->message : QString()) + u"\r\n"_s + box3Message(), {}, true, date };
    }
    return Refusal { box3Message(), {}, true, interest };
}

std::optional<Refusal> Rules1099C::leave(
    const FormDescriptor&, const QString& column, const FormValues& values) const
{
    if (column.compare(interest, Qt::CaseInsensitive) != 0 || blank(values, debt) || !box3AboveBox2(values))
        return std::nullopt;
    // Mended in box 2 as well as in box 3.
    return Refusal { .message = box3Message(), .focusColumn = interest, .judgedWith = { debt } };
}

} // namespace vexa::forms
