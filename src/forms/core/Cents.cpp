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

std::optional<qint64> Cents::read(const QString& text)
{
    // Most cells are empty or plain amounts.
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<qint64> cents = readPlain(text))
        return cents;
    if (!vexa::vb::IsNumeric(text))
        return std::nullopt;
    QString t = vexa::vb::Trim(text);
    // "&H10" is a number to Val, but no way of writing an amount.
    if (t.startsWith(u'&'))
        return std::nullopt;
    bool negative = false;
    if (t.size() > 1 && t.startsWith(u'(') && t.endsWith(u')')) {
        negative = true;
        t = t.mid(1, t.size() - 2);
    }
    if (t.endsWith(u'-') || t.endsWith(u'+'))
        t = t.right(1) + t.chopped(1);
    t.remove(u'$');
    t.remove(u' ');
    const std::optional<qint64> cents = parse(t);
    if (!cents)
        return std::nullopt;
    return negative ? -*cents : *cents;
}

bool Cents::tooLarge(const QString& text)
{
    return vexa::vb::IsNumeric(text) && !vexa::vb::Trim(text).startsWith(u'&') && !read(text);
}

QString Cents::format(qint64 cents, const QString& pattern)
{
    const bool grouping = pattern == grouped;
    if (!grouping && pattern != plain)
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
