#pragma once
// What the corrected wage statement asks of its boxes beyond the form family's rules: the amount pairs
// completed on leaving the correct side, the year corrected, the employee's SSN by the wage statement's
// rule, and a form finished when the user says so. Pure functions on plain values.
#include "forms/core/FormValues.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace vexa::forms::w2c {

// The amount pairs of boxes 1 to 12 and 16 to 19 as columns: previously reported, correct.
const std::vector<std::pair<QString, QString>>& amountPairs();

// The state ID column that leaving a state box fills from the payer's numbers: the correct side's
// own line only; empty for the previously reported side, whose numbers were filed as they were.
QString stateIdFilledBy(const QString& stateColumn);

// Leaving the correct box of a pair: an empty side takes "0.00" while the other side holds an amount
// above zero. The texts as the boxes show them; the side to fill, if any.
enum class PairFill { None, Previous, Correct };
PairFill completePair(const QString& previous, const QString& correct);

// The year corrected: four digits, not after the tax year.
bool acceptsYear(const QString& year);
QString yearMessage();

// The checks a save runs beyond the family's: the correct SSN by the wage statement's rule, then the
// year. The form is finished as the user answered the save's question; no amount is required.
class W2CRules : public FormRules {
public:
    explicit W2CRules(bool completed = false)
        : m_completed(completed)
    {
    }
    std::optional<Refusal> check(const FormDescriptor& form, const FormValues& values) const override;
    bool isFinished(const FormDescriptor&, const FormValues&) const override { return m_completed; }
    bool meetsAmountRule(const FormDescriptor&, const FormValues&) const override { return true; }

private:
    bool m_completed;
};

} // namespace vexa::forms::w2c
