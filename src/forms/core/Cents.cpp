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
