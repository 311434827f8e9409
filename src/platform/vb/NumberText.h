#pragma once
// Internal to platform/vb: a double as decimal digits, for rounding and formatting the way VB does
// (on the value's 15-digit decimal form, so 1.005 is 1.005 and not 1.00499999...).
#include <QByteArray>

namespace vexa::vb::detail {

struct Decimal {
    bool negative = false;
    QByteArray digits; // significant digits, no leading or trailing zeros; empty for zero
    int exponent = 0; // value = 0.digits * 10^exponent

    bool isZero() const { return digits.isEmpty(); }
    // Digits before the decimal point ("" when the value is below 1).
    QByteArray integerDigits() const;
    // Exactly `count` digits after the decimal point.
    QByteArray fractionDigits(int count) const;
    double toDouble() const;
};

// The double's decimal form with `significant` digits (at most 17).
Decimal toDecimal(double x, int significant = 15);
// Rounds to `decimals` places after the point (negative: to tens, hundreds ...).
void roundDecimal(Decimal& d, int decimals, bool halfEven);

enum class ParseResult { Ok, NotNumeric, Overflow };
// VB's reading of numeric text for CDbl/IsNumeric.
ParseResult parseNumber(const QString& s, double& out);

} // namespace vexa::vb::detail
