#pragma once
// The figures that belong to the tax year the program prepares, kept in one place so that the next
// year's program changes them here and nowhere else.
#include <QStringList>
#include <QtGlobal>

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

// The W-2 box 12 codes of the year, as the code lists offer them (an empty entry first).
inline QStringList box12Codes()
{
    QStringList codes { QString() };
    for (const char* code : { "A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "L", "M", "N", "P", "Q", "R",
             "S", "T", "V", "W", "Y", "Z", "AA", "BB", "DD", "EE" })
        codes << QString::fromLatin1(code);
    return codes;
}

// Social security and Medicare, in cents and whole ratios (numerator, denominator).
inline constexpr qint64 socialSecurityWageBaseCents = 11'370'000; // $113,700.00
inline constexpr qint64 socialSecurityRate[2] = { 62, 1000 }; // 6.2%
inline constexpr qint64 socialSecurityTaxMaxCents = 704'940; // $7,049.40
static_assert(
    socialSecurityWageBaseCents * socialSecurityRate[0] / socialSecurityRate[1] == socialSecurityTaxMaxCents,
    "the largest social security tax is the wage base's");
inline constexpr qint64 medicareRate[2] = { 145, 10000 }; // 1.45%
inline constexpr qint64 additionalMedicareThresholdCents = 20'000'000; // $200,000.00
inline constexpr qint64 additionalMedicareRate[2] = { 9, 1000 }; // 0.9%

// The last year a date on the W-3C (the adjusted return's filing date) may carry: a later year is refused.
inline constexpr int latestW3CDateYear = year;

} // namespace taxyear
