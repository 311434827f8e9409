#include "forms/core/FormValues.h"

#include "forms/core/Cents.h"

namespace vexa::forms {

namespace {

bool marked(const FormValues& values, const QString& column)
{
    return !column.isEmpty() && !values.value(column).trimmed().isEmpty();
}

} // namespace

bool FormRules::isFinished(const FormDescriptor& form, const FormValues& values) const
{
    const QString& corrected = form.finishedTest.correctedColumn;
    if (!corrected.isEmpty() && values.value(corrected) == QStringLiteral("X"))
        return true;
    for (const QString& column : form.boxColumns(InFinishedTest)) {
        const QString text = values.value(column);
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
            if (!text.trimmed().isEmpty())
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
    for (const QString& column : form.boxColumns(CountsForAmount))
        if (marked(values, column))
            return true;
    return false;
}

const FormRules& defaultRules()
{
    static const FormRules rules;
    return rules;
}

} // namespace vexa::forms
