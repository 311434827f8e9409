/*
 * Converts between numbers and their VB text forms, and rounds numbers as VB does. Printing and
 * Round go through toDecimal and work on decimal digits, while CInt and CLng round the binary
 * double directly. Reading has two paths: parseNumber, behind CDbl and IsNumeric, must consume the
 * whole text, whereas readVal, behind Val and AmountCents, stops at the first character that does
 * not fit. Both paths build plain number text with a lowercase 'e' and leave its conversion to a
 * later step. The detail functions report failure through return values or flags, and the
 * functions outside detail turn these into VbError.
 */
#include "platform/vb/NumberText.h"
#include "platform/vb/vb.h"

#include <cmath>
#include <limits>

namespace vexa::vb {
namespace detail {

// Pads with zeros when the exponent reaches past the stored digits, because trailing zeros are not
// kept: digits "12" with exponent 4 give "1200".
QByteArray Decimal::integerDigits() const
{
    if (exponent <= 0)
        return {};
    QByteArray r = digits.left(exponent);
    while (r.size() < exponent)
        r.append('0');
    return r;
}

// Cuts off without rounding, so a caller that wants a rounded text calls roundDecimal first.
QByteArray Decimal::fractionDigits(int count) const
{
    QByteArray r;
    r.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Negative while still in the zeros between the point and the first stored digit. For 0.05
        // (digits "5", exponent -1) the indexes are -1 and 0, giving "05".
        const int at = exponent + i; // index into digits of the (i+1)-th decimal
        r.append(at >= 0 && at < digits.size() ? digits[at] : '0');
    }
    return r;
}

double Decimal::toDouble() const
{
    if (isZero())
        return 0.0;
    // Going through text gives the double nearest to the decimal value; scaling by powers of ten
    // would add rounding errors of its own.
    QByteArray text = (negative ? "-0." : "0.") + digits + 'e' + QByteArray::number(exponent);
    return text.toDouble();
}

// Zero, infinity and NaN all come back as the zero Decimal, so callers that must tell them apart
// test for non-finite values first. The sign of a negative zero is dropped as well.
Decimal toDecimal(double x, int significant)
{
    Decimal d;
    if (x == 0 || !std::isfinite(x))
        return d;
    d.negative = x < 0;
    // "d.ddddde+XX" in the C locale
    const QByteArray e = QByteArray::number(std::fabs(x), 'e', significant - 1);
    const qsizetype ePos = e.indexOf('e');
    QByteArray digits = e.left(ePos);
    digits.replace(".", "");
    // The printed form has one digit before the point and Decimal has none, hence the + 1: 1234.5
    // prints as 1.2345...e+03 and becomes 0.12345 * 10^4.
    d.exponent = e.mid(ePos + 1).toInt() + 1;
    qsizetype lead = 0;
    while (lead < digits.size() && digits[lead] == '0')
        ++lead;
    digits.remove(0, lead);
    d.exponent -= int(lead);
    while (!digits.isEmpty() && digits.endsWith('0'))
        digits.chop(1);
    d.digits = digits;
    if (d.digits.isEmpty())
        d = {};
    return d;
}

// With halfEven an exact half goes to the even neighbour, otherwise away from zero. 1.005 to 2
// places has digits "1005", exponent 1 and keep 3; the digit at index 3 is an exact 5 after an
// even 0, so halfEven gives 1 and the other mode 1.01.
void roundDecimal(Decimal& d, int decimals, bool halfEven)
{
    if (d.isZero())
        return;
    const int keep = d.exponent + decimals; // digits kept
    if (keep >= d.digits.size())
        return;
    // The value is below a tenth of the last kept place, so it cannot reach the half. At keep == 0
    // the first digit still decides: 0.6 to 0 places becomes 1.
    if (keep < 0) {
        d = {};
        return;
    }
    const char roundDigit = d.digits[keep];
    bool restNonZero = false;
    for (qsizetype i = keep + 1; i < d.digits.size(); ++i)
        restNonZero = restNonZero || d.digits[i] != '0';
    // With no digit kept, the digit before the half counts as 0, which is even, so 0.5 rounds to 0
    // under halfEven.
    const int previous = keep > 0 ? d.digits[keep - 1] - '0' : 0;
    const bool up
        = roundDigit > '5' || (roundDigit == '5' && (restNonZero || !halfEven || previous % 2 == 1));
    d.digits.truncate(keep);
    if (up) {
        qsizetype i = d.digits.size() - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            d.digits[i] = char(d.digits[i] + 1);
        } else {
            // The carry ran through every kept digit, or none was kept. 9.96 to 1 place turns "99"
            // into "00", then "100" with exponent 2, which is 10.
            d.digits.prepend('1');
            d.exponent += 1;
        }
    }
    // Restores the rule that digits has no trailing zeros and that zero is the empty, non-negative
    // Decimal; isZero depends on it.
    while (!d.digits.isEmpty() && d.digits.endsWith('0'))
        d.digits.chop(1);
    if (d.digits.isEmpty())
        d = {};
}

namespace {

// The number text's value; a value beyond a double's range sets `overflow` (one too small for it
// is 0, as VB reads it).
double toDouble(const QByteArray& num, bool& overflow)
{
    bool ok = false;
    const double v = num.toDouble(&ok);
    overflow = false;
    if (ok && std::isfinite(v))
        return v;
    // A failed conversion is told apart by the exponent's sign: "1e-999" is too small and gives 0,
    // "1e999" is too large. Only a lowercase 'e' is looked for, so callers write VB's 'E', 'd' and
    // 'D' as 'e'.
    const qsizetype e = num.indexOf('e');
    if (e >= 0 && e + 1 < num.size() && num[e + 1] == '-')
        return 0;
    overflow = true;
    return 0;
}

// ASCII digits only, unlike QChar::isDigit, so that narrowing an accepted character to char loses
// nothing.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0xA0);
}

int digitValue(QChar c, int base)
{
    int v = -1;
    if (c >= u'0' && c <= u'9')
        v = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'f')
        v = c.unicode() - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        v = c.unicode() - u'A' + 10;
    // Rejects digits outside the base, such as '9' in octal; the -1 for other characters passes
    // through unchanged.
    return v < base ? v : -1;
}

// &Hxxxx / &Oxxx from `i` (at the '&'). Returns false when `s` has no such prefix there. The
// value has VB's integer width: up to &HFFFF a 16-bit Integer, then a 32-bit Long.
enum class Radix { None, Ok, Overflow };
// Moves `i` and sets `value` only on Ok, so after None the caller can read the same text as a
// decimal number. Without requireDigits a bare "&H" is Ok with the value 0.
Radix readRadix(const QString& s, qsizetype& i, double& value, bool requireDigits)
{
    if (i + 1 >= s.size() || s[i] != u'&')
        return Radix::None;
    const QChar k = s[i + 1].toUpper();
    const int base = k == u'H' ? 16 : k == u'O' ? 8 : 0;
    if (base == 0)
        return Radix::None;
    qsizetype j = i + 2;
    quint64 v = 0;
    int count = 0;
    for (; j < s.size(); ++j) {
        const int d = digitValue(s[j], base);
        if (d < 0)
            break;
        v = v * quint64(base) + quint64(d);
        // Tested after each digit, so v is at most 32 bits wide before the next multiplication and
        // cannot wrap in 64.
        if (v > 0xFFFFFFFFull)
            return Radix::Overflow;
        ++count;
    }
    if (count == 0 && requireDigits)
        return Radix::None;
    i = j;
    // The width follows the value, not the number of digits typed: &HFFFF and &H0000FFFF are both
    // -1, &H10000 is 65536, and &HFFFFFFFF is -1 again.
    value = v <= 0xFFFF ? double(qint16(quint16(v))) : double(qint32(quint32(v)));
    return Radix::Ok;
}

// A decimal point at `i` and the digits after it, added to `num`; `digits` is set when any
// follow.
void appendFraction(const QString& s, qsizetype& i, QByteArray& num, bool& digits)
{
    const qsizetype n = s.size();
    if (i >= n || s[i] != u'.')
        return;
    num.append('.');
    ++i;
    while (i < n && isDigit(s[i])) {
        num.append(char(s[i++].unicode()));
        digits = true;
    }
}

// What may stand before and after a number's digits: blanks, one sign, one "$" and, around the
// whole, parentheses for a negative amount.
struct Affixes {
    bool sign = false;
    bool negative = false;
    bool currency = false;
    bool paren = false;
    bool closed = false;
};

// Passes over the affixes from `i`: before the digits (`leading`) a "(" may open, after them a
// ")" may close.
void skipAffixes(const QString& s, qsizetype& i, Affixes& a, bool leading)
{
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (isBlank(c)) {
            // passed over
        } else if ((c == u'+' || c == u'-') && !a.sign && !a.paren) {
            a.sign = true;
            a.negative = c == u'-';
        } else if (c == u'$' && !a.currency) {
            a.currency = true;
        } else if (leading && c == u'(' && !a.paren && !a.sign) {
            a.paren = true;
        } else if (!leading && c == u')' && a.paren && !a.closed) {
            a.closed = true;
        } else {
            break;
        }
        ++i;
    }
}

} // namespace

// Writes `out` only when it returns Ok. Empty or blank text is NotNumeric, because at least one
// digit is required.
ParseResult parseNumber(const QString& s, double& out)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    Affixes a;
    skipAffixes(s, i, a, true);

    double value = 0;
    qsizetype j = i;
    // A radix number takes no sign, "$" or parenthesis, only blanks around it. It is read through
    // a copy of `i`, so the decimal reading below starts at the same place.
    const Radix radix = (a.sign || a.currency || a.paren) ? Radix::None : readRadix(s, j, value, true);
    if (radix == Radix::Overflow)
        return ParseResult::Overflow;
    if (radix == Radix::Ok) {
        while (j < n && isBlank(s[j]))
            ++j;
        if (j != n)
            return ParseResult::NotNumeric;
        out = value;
        return ParseResult::Ok;
    }

    QByteArray num;
    bool digits = false;
    while (i < n) {
        if (isDigit(s[i])) {
            num.append(char(s[i].unicode()));
            digits = true;
            ++i;
        } else if (s[i] == u',' && digits) {
            ++i;
        } else {
            break;
        }
    }
    appendFraction(s, i, num, digits);
    if (!digits)
        return ParseResult::NotNumeric;
    if (i < n && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        QByteArray ex("e");
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            ex.append(char(s[i++].unicode()));
        // An exponent mark without digits makes the whole text non-numeric, whereas readVal would
        // keep the number in front of it.
        if (i >= n || !isDigit(s[i]))
            return ParseResult::NotNumeric;
        while (i < n && isDigit(s[i]))
            ex.append(char(s[i++].unicode()));
        num.append(ex);
    }
    skipAffixes(s, i, a, false);
    // Leftover characters or an unclosed "(" reject the text.
    if (i != n || a.paren != a.closed)
        return ParseResult::NotNumeric;
    bool overflow = false;
    const double v = toDouble(num, overflow);
    if (overflow)
        return ParseResult::Overflow;
    // `num` carries no sign, so it is applied here: "(5)" gives -5. Zero is left alone to avoid a
    // negative zero.
    out = (a.negative || a.paren) && v != 0 ? -v : v;
    return ParseResult::Ok;
}

} // namespace detail

namespace {

// What Val reads from the front of a text: an &H/&O number, or decimal text ("-12.5e3") in `num`.
enum class ValRead { Nothing, Radix, Decimal };

// Blanks, tabs and line feeds are dropped first, and so are the characters in `alsoDropped`.
ValRead readVal(const QString& s, QStringView alsoDropped, QByteArray& num, double& radixValue)
{
    // Dropping happens before any reading, so blanks inside a number vanish too: "1 234" reads as
    // 1234.
    QString t;
    t.reserve(s.size());
    for (const QChar c : s)
        if (c != u' ' && c != u'\t' && c != u'\n' && !alsoDropped.contains(c))
            t.append(c);
    const qsizetype n = t.size();
    qsizetype i = 0;
    switch (detail::readRadix(t, i, radixValue, false)) {
    case detail::Radix::Ok:
        return ValRead::Radix;
    case detail::Radix::Overflow:
        throw VbError(vbErrOverflow);
    case detail::Radix::None:
        break;
    }
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        num.append(char(t[i++].unicode()));
    bool digits = false;
    while (i < n && detail::isDigit(t[i])) {
        num.append(char(t[i++].unicode()));
        digits = true;
    }
    detail::appendFraction(t, i, num, digits);
    // `num` may already hold a sign or a point here, so callers use it only after Decimal.
    if (!digits)
        return ValRead::Nothing;
    if (i < n && (t[i] == u'e' || t[i] == u'E' || t[i] == u'd' || t[i] == u'D')) {
        QByteArray ex("e");
        // A separate index and buffer keep an incomplete exponent out of `num`: "12e+" reads as
        // 12.
        qsizetype j = i + 1;
        if (j < n && (t[j] == u'+' || t[j] == u'-'))
            ex.append(char(t[j++].unicode()));
        if (j < n && detail::isDigit(t[j])) {
            while (j < n && detail::isDigit(t[j]))
                ex.append(char(t[j++].unicode()));
            num.append(ex);
        }
    }
    return ValRead::Decimal;
}

// Decimal text as readVal leaves it, in whole cents: exact, with a third decimal rounded half away
// from zero. Error 6 when the cents do not fit 64 bits.
qint64 decimalTextToCents(const QByteArray& num)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < num.size() && (num[i] == '+' || num[i] == '-'))
        negative = num[i++] == '-';
    QByteArray digits;
    qint64 integerDigits = 0;
    bool point = false;
    for (; i < num.size() && num[i] != 'e'; ++i) {
        if (num[i] == '.') {
            point = true;
            continue;
        }
        digits.append(num[i]);
        if (!point)
            ++integerDigits;
    }
    qint64 exponent = 0;
    if (i < num.size()) {
        // Past a few hundred the exponent says "far too large" or "zero"; stop counting there.
        const QByteArray ex = num.mid(i + 1);
        bool exNegative = ex.startsWith('-');
        // The cap also bounds the loop over `keep` below: the exponent cannot pass 9999. A '+' or
        // '-' is skipped by the digit test.
        for (const char c : ex)
            if (c >= '0' && c <= '9' && exponent < 1000)
                exponent = exponent * 10 + (c - '0');
        if (exNegative)
            exponent = -exponent;
    }
    // The digits that make whole cents, then the one that decides the rounding. A negative amount
    // is built negative, so the most negative 64-bit amount reads too.
    const qint64 keep = integerDigits + exponent + 2;
    const qint64 sign = negative ? -1 : 1;
    qint64 cents = 0;
    for (qint64 k = 0; k < keep; ++k) {
        const qint64 d = k < digits.size() ? digits[k] - '0' : 0;
        if (__builtin_mul_overflow(cents, qint64(10), &cents)
            || __builtin_add_overflow(cents, sign * d, &cents))
            throw VbError(vbErrOverflow);
    }
    // One digit is enough to round half away from zero. When keep is negative the amount is under
    // a tenth of a cent and stays 0.
    if (keep >= 0 && keep < digits.size() && digits[keep] >= '5') {
        if (__builtin_add_overflow(cents, sign, &cents))
            throw VbError(vbErrOverflow);
    }
    return cents;
}

} // namespace

double Val(const QString& s)
{
    QByteArray num;
    double radixValue = 0;
    switch (readVal(s, {}, num, radixValue)) {
    case ValRead::Radix:
        return radixValue;
    case ValRead::Nothing:
        return 0;
    case ValRead::Decimal:
        break;
    }
    bool overflow = false;
    const double v = detail::toDouble(num, overflow);
    if (overflow)
        throw VbError(vbErrOverflow);
    // Turns the negative zero that "-0" would give into plain zero.
    return v == 0 ? 0.0 : v;
}

// Text without a number gives nullopt, which keeps it distinct from an amount of 0.
std::optional<qint64> AmountCents(const QString& s)
{
    QByteArray num;
    double radixValue = 0;
    // Commas are dropped here but not in Val: "1,234.50" is 123450 cents, while Val reads 1 from
    // it.
    switch (readVal(s, u",", num, radixValue)) {
    case ValRead::Nothing:
        return std::nullopt;
    // The radix value has at most 32 bits, so multiplying by 100 fits in 64.
    case ValRead::Radix:
        return qint64(radixValue) * 100;
    case ValRead::Decimal:
        break;
    }
    return decimalTextToCents(num);
}

// Int goes down and Fix goes towards zero, so they differ for negative fractions: Int(-2.5) is -3,
// Fix(-2.5) is -2.
double Int(double x)
{
    return std::floor(x);
}
double Fix(double x)
{
    return std::trunc(x);
}

double Round(double x, int digits)
{
    if (digits < 0)
        throw VbError(vbErrInvalidCall);
    // toDecimal would turn infinity and NaN into zero.
    if (!std::isfinite(x))
        return x;
    detail::Decimal d = detail::toDecimal(x);
    // Half to even on the decimal digits: Round(2.5, 0) is 2 and Round(1.015, 2) is 1.02.
    detail::roundDecimal(d, digits, true);
    return d.toDouble();
}

namespace {
double roundHalfEven(double x)
{
    // NaN compares false with everything and would slip through CInt's range test. Infinity goes
    // on and fails the callers' range tests.
    if (std::isnan(x))
        throw VbError(vbErrOverflow);
    const double r = std::nearbyint(x); // the default rounding mode rounds half to even
    return r == 0 ? 0.0 : r;
}
} // namespace

int CInt(double x)
{
    const double r = roundHalfEven(x);
    // The range is tested after rounding, so 2147483647.4 converts while 2147483647.5 rounds up
    // and raises the error.
    if (r < double(std::numeric_limits<int>::min()) || r > double(std::numeric_limits<int>::max()))
        throw VbError(vbErrOverflow);
    return int(r);
}

qint64 CLng(double x)
{
    const double r = roundHalfEven(x);
    // 2^63 is exactly representable; every double below it converts without overflow.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        throw VbError(vbErrOverflow);
    return qint64(r);
}

int CInt(const QString& s)
{
    return CInt(CDbl(s));
}
qint64 CLng(const QString& s)
{
    return CLng(CDbl(s));
}

double CDbl(const QString& s)
{
    double v = 0;
    switch (detail::parseNumber(s, v)) {
    case detail::ParseResult::Ok:
        return v;
    case detail::ParseResult::Overflow:
        throw VbError(vbErrOverflow);
    case detail::ParseResult::NotNumeric:
        break;
    }
    throw VbError(vbErrTypeMismatch);
}

// Text whose value overflows, such as "1e999", is not numeric here, so true means that CDbl
// returns a value for the same text.
bool IsNumeric(const QString& s)
{
    double v = 0;
    return detail::parseNumber(s, v) == detail::ParseResult::Ok;
}

QString CStr(double x)
{
    if (std::isnan(x))
        return QStringLiteral("NaN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    // With 15 significant digits the binary noise disappears: 0.1 + 0.2 prints as "0.3".
    const detail::Decimal d = detail::toDecimal(x);
    if (d.isZero())
        return QStringLiteral("0");
    QByteArray r = d.negative ? "-" : "";
    // The exponent for one digit before the point. Values from 0.0001 up to below 1E+15 are
    // written out; beyond that the exponent has at least two digits, as in "1E-05".
    const int e10 = d.exponent - 1;
    if (e10 >= 15 || e10 < -4) {
        r.append(d.digits[0]);
        if (d.digits.size() > 1)
            r.append('.').append(d.digits.mid(1));
        r.append('E').append(e10 < 0 ? '-' : '+');
        const QByteArray ex = QByteArray::number(std::abs(e10));
        if (ex.size() < 2)
            r.append('0');
        r.append(ex);
    } else if (d.exponent <= 0) {
        // -exponent is the number of zeros after the point: 0.0001 has digits "1" and exponent -3.
        r.append("0.").append(QByteArray(-d.exponent, '0')).append(d.digits);
    } else {
        r.append(d.integerDigits());
        if (d.digits.size() > d.exponent)
            r.append('.').append(d.digits.mid(d.exponent));
    }
    return QString::fromLatin1(r);
}

// Drops the zero before the point and puts a blank where a minus would stand: 0.5 gives " .5",
// -0.5 gives "-.5", and 0 keeps its digit as " 0".
QString Str(double x)
{
    QString s = CStr(x);
    if (s.startsWith(u"0."))
        s.remove(0, 1);
    else if (s.startsWith(u"-0."))
        s.remove(1, 1);
    return x < 0 ? s : u' ' + s;
}

} // namespace vexa::vb
