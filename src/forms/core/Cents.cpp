#include "forms/core/Cents.h"

#include "platform/vb/vb.h"

#include <iterator>

namespace vexa::forms {

// Read here by hand, a save's checks and an import's rows skip the general parse for most amounts.
std::optional<qint64> Cents::readPlain(const QString& text)
{
    const qsizetype n = text.size();
    qint64 whole = 0;
    qsizetype i = 0;
    for (; i < n && i < 16; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            break;
        whole = whole * 10 + (c - u'0');
    }
    if (i == 0 || i > 15)
        return std::nullopt;
    if (i == n)
        return whole * 100;
    if (text.at(i) != u'.' || n - i < 2 || n - i > 3)
        return std::nullopt;
    qint64 fraction = 0;
    for (qsizetype k = i + 1; k < i + 3; ++k) {
        const char16_t c = k < n ? text.at(k).unicode() : u'0';
        if (c < u'0' || c > u'9')
            return std::nullopt;
        fraction = fraction * 10 + (c - u'0');
    }
    return whole * 100 + fraction;
}

bool Cents::writtenPlain(const QString& text)
{
    // Digits (no leading zero but a lone one, at most fifteen, which readPlain takes), a point and two
    // digits.
    const qsizetype n = text.size();
    if (n < 4 || n > 18 || text.at(n - 3) != u'.')
        return false;
    const auto digit = [&](qsizetype at) { return text.at(at) >= u'0' && text.at(at) <= u'9'; };
    if (!digit(n - 2) || !digit(n - 1) || (text.at(0) == u'0' && n != 4))
        return false;
    for (qsizetype i = 0; i < n - 3; ++i)
        if (!digit(i))
            return false;
    return true;
}

std::optional<qint64> Cents::parse(const QString& text)
{
    if (const std::optional<qint64> cents = readPlain(text))
        return cents;
    try {
        return vexa::vb::AmountCents(text);
    } catch (const vexa::vb::VbError& e) {
        if (e.number != vexa::vb::vbErrOverflow)
            throw;
        return std::nullopt;
    }
}

namespace {

// Whether the thousands commas of an amount written without its sign stand where a #,##0 cell
// shows them: between groups of three digits of its whole part, the first group one to three
// digits long ("1,234.56", "12,345,678"). Any other comma ("1,2,3", "1234,567", "1,234.5,6") would
// be dropped by Val's reading, making another amount of it.
bool groupedRightly(const QString& t)
{
    qsizetype at = 0;
    if (at < t.size() && (t.at(at) == u'-' || t.at(at) == u'+'))
        ++at;
    qsizetype digits = 0; // of the group being read
    bool grouped = false;
    for (; at < t.size(); ++at) {
        const QChar c = t.at(at);
        if (c == u',') {
            if (digits == 0 || digits > 3 || (grouped && digits != 3))
                return false;
            grouped = true;
            digits = 0;
        } else if (c >= u'0' && c <= u'9') {
            ++digits;
        } else {
            break;
        }
    }
    if (grouped && digits != 3)
        return false;
    // Past the whole part: its fraction, where no comma stands.
    return !t.mid(at).contains(u',');
}

// The text Val is to read of an amount as `read` takes it: its dollar sign, blanks, parentheses and
// a sign after it taken off (`negative` for the parentheses); nothing when it is none.
std::optional<QString> amountShape(const QString& text, bool& negative)
{
    negative = false;
    if (text.isEmpty() || !vexa::vb::IsNumeric(text))
        return std::nullopt;
    QString t = vexa::vb::Trim(text);
    // "&H10" is a number to Val, but no way of writing an amount.
    if (t.startsWith(u'&'))
        return std::nullopt;
    if (t.size() > 1 && t.startsWith(u'(') && t.endsWith(u')')) {
        negative = true;
        t = t.mid(1, t.size() - 2);
    }
    if (t.endsWith(u'-') || t.endsWith(u'+'))
        t = t.right(1) + t.chopped(1);
    t.remove(u'$');
    t.remove(u' ');
    if (t.contains(u',') && !groupedRightly(t))
        return std::nullopt;
    return t;
}

} // namespace

std::optional<qint64> Cents::read(const QString& text)
{
    // Most cells are empty or plain amounts.
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<qint64> cents = readPlain(text))
        return cents;
    bool negative = false;
    const std::optional<QString> t = amountShape(text, negative);
    if (!t)
        return std::nullopt;
    const std::optional<qint64> cents = parse(*t);
    if (!cents)
        return std::nullopt;
    return negative ? -*cents : *cents;
}

bool Cents::tooLarge(const QString& text)
{
    bool negative = false;
    const std::optional<QString> t = amountShape(text, negative);
    return t && !parse(*t);
}

QString Cents::format(qint64 cents, const QString& pattern)
{
    // The patterns themselves are nearly always the ones passed: told apart without a comparison.
    const bool grouping = &pattern == &grouped || (&pattern != &plain && pattern == grouped);
    if (!grouping && &pattern != &plain && pattern != plain)
        return vexa::vb::Format(double(cents) / 100.0, pattern);
    // Unsigned, so the most negative amount has a magnitude too. Written from the right into one
    // buffer: the import formats every amount of every row.
    quint64 magnitude = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    char16_t text[32]; // twenty digits, six commas, the point, two decimals and a sign at most
    qsizetype at = std::size(text);
    for (int decimal = 0; decimal < 2; ++decimal, magnitude /= 10)
        text[--at] = char16_t(u'0' + magnitude % 10);
    text[--at] = u'.';
    int digits = 0;
    do {
        if (grouping && digits > 0 && digits % 3 == 0)
            text[--at] = u',';
        text[--at] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude > 0);
    if (cents < 0)
        text[--at] = u'-';
    return QString(reinterpret_cast<const QChar*>(text + at), std::size(text) - at);
}

} // namespace vexa::forms
