#pragma once
// The figures that belong to the tax year the program prepares, kept in one place so that the next
// year's program changes them here and nowhere else.
#include <QStringList>

namespace taxyear {

// The tax year the program prepares returns for.
inline constexpr int year = 2013;

// The W-2 box 12 codes the W-3 totals as deferred compensation (its box 12a).
inline QStringList deferredCompensationCodes()
{
    return { QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"),
        QStringLiteral("H"), QStringLiteral("S"), QStringLiteral("Y"), QStringLiteral("AA"),
        QStringLiteral("BB"), QStringLiteral("EE") };
}

// The last year a date on the W-3C (the adjusted return's filing date) may carry: a later year is refused.
inline constexpr int latestW3CDateYear = year;

} // namespace taxyear
