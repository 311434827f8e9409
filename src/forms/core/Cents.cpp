#include "forms/core/Cents.h"

#include "platform/vb/vb.h"

namespace vexa::forms {

std::optional<qint64> Cents::parse(const QString& text)
{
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
    // Unsigned, so the most negative amount has a magnitude too.
    const quint64 magnitude = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    QString whole = QString::number(magnitude / 100);
    if (grouping)
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, u',');
    const quint64 fraction = magnitude % 100;
    return (cents < 0 ? QStringLiteral("-") : QString()) + whole + u'.'
        + QString::number(fraction).rightJustified(2, u'0');
}

} // namespace vexa::forms
