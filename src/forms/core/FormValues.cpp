/*
 * Judges a form's values by its descriptor: whether its dates read, whether it counts as finished
 * and whether a box or mark meets the amount rule. Column texts come from FormValues::value, which
 * gives an empty text for a column never set, so an unset box and an empty one are judged alike.
 * The default check and leave raise no objection; a derived class supplies such rules.
 */
#include "forms/core/FormValues.h"

#include "forms/core/BoxReaders.h"
#include "forms/core/Cents.h"

#include <algorithm>

namespace vexa::forms {

namespace {

// Anything but blanks is a mark here, while isFinished takes its corrected mark only as an exact
// "X".
bool marked(const FormValues& values, const QString& column)
{
    return !column.isEmpty() && !isBlank(values.value(column));
}

} // namespace

bool isTaxYear(const QString& text, int latest)
{
    return BoxReader::year(text, latest).has_value();
}

std::optional<QDate> readDate(const QString& text)
{
    return BoxReader::date(text);
}

DateFault dateFault(const DateBox& box, const QString& text, int taxYear)
{
    const std::optional<QDate> date = readDate(text);
    if (!date)
        return DateFault::NoDate;
    // For tax year 2023 and yearsAhead 1, a date in 2024 passes and one in 2025 is too late. There
    // is no lower bound.
    if (date->year() > taxYear + box.yearsAhead)
        return DateFault::YearTooLate;
    return DateFault::None;
}

QVariant storedDate(const DateBox& box, const QString& text)
{
    if (!box.storedAsDate)
        return text;
    // The invalid QVariant is what Qt's SQL classes bind as NULL. A text column returned above
    // keeps its blanks.
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<QDate> date = readDate(text);
    return date ? QVariant(*date) : QVariant(text);
}

QString shownDate(const DateBox& box, const QString& stored)
{
    if (!box.storedAsDate)
        return stored;
    // ISO text, with a time of day where another program wrote one.
    const QDate date = QDate::fromString(stored.left(10), Qt::ISODate);
    return date.isValid() ? BoxReader::dateText(date) : stored;
}

bool FormRules::isFinished(const FormDescriptor& form, const FormValues& values) const
{
    // A correction is finished as it stands: its boxes may have been emptied on purpose.
    const QString& corrected = form.finishedTest.correctedColumn;
    if (!corrected.isEmpty() && values.value(corrected) == QStringLiteral("X"))
        return true;
    bool dated = false;
    for (const DateBox& date : form.dates) {
        if (!date.inFinishedTest)
            continue;
        // One unreadable date settles it, whatever the boxes hold.
        if (!readDate(values.value(date.column)))
            return false;
        dated = true;
    }
    // The boxes are walked as they stand, not listed first: a save and every imported row ask this.
    const auto tested = [](const Box& box) { return box.has(InFinishedTest); };
    // A form finished by its date alone names no box for the test.
    if (dated && std::none_of(form.boxes.cbegin(), form.boxes.cend(), tested))
        return true;
    for (const Box& box : form.boxes) {
        if (!tested(box))
            continue;
        // One passing box is enough. The first rule compares the text exactly, so "0.00" passes it
        // though "0" does not; the second reads the amount, so "0.00" fails there, as does a text
        // that Cents cannot parse, which counts as 0.
        const QString text = values.value(box.column);
        switch (form.finishedTest.rule) {
        case FinishedTest::NotEmptyNorZero:
            if (!text.isEmpty() && text != QStringLiteral("0"))
                return true;
            break;
        case FinishedTest::AboveZero:
            if (Cents::parse(text).value_or(0) > 0)
                return true;
            break;
        case FinishedTest::AnyNotEmpty:
            if (!isBlank(text))
                return true;
            break;
        }
    }
    return false;
}

bool FormRules::meetsAmountRule(const FormDescriptor& form, const FormValues& values) const
{
    const AmountRule& rule = form.amountRule;
    if (rule.voidExcuses && marked(values, form.party.voidMark))
        return true;
    if (rule.correctedExcuses && marked(values, form.finishedTest.correctedColumn))
        return true;
    for (const Box& box : form.boxes)
        if (box.has(CountsForAmount) && marked(values, box.column))
            return true;
    // A group counts only as a whole: of columns A and B, A alone does not meet the rule, both
    // together do. One complete group is enough.
    for (const QStringList& group : rule.allOfGroups)
        if (std::all_of(group.begin(), group.end(), [&](const QString& c) { return marked(values, c); }))
            return true;
    return false;
}

std::optional<Refusal> FormRules::check(const FormDescriptor&, const FormValues&) const
{
    return std::nullopt;
}

std::optional<Refusal> FormRules::leave(const FormDescriptor&, const QString&, const FormValues&) const
{
    return std::nullopt;
}

const FormRules& defaultRules()
{
    // The object holds no data, so one instance serves every caller.
    static const FormRules rules;
    return rules;
}

} // namespace vexa::forms
