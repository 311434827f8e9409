#pragma once
// Amounts as whole cents: read from what a box holds and shown with the program's amount
// patterns, exactly, whatever the number of digits (a double holds 15 of them at most).
#include <QString>

#include <optional>

namespace vexa::forms {

struct Cents {
    // The two patterns amounts are shown with.
    static inline const QString plain = QStringLiteral("0.00");
    static inline const QString grouped = QStringLiteral("#,##0.00");

    // The amount a box holds (vexa::vb::AmountCents: Val's reading without the thousands
    // commas, a third decimal rounded half away from zero). Nothing when the box holds no number
    // ("", "abc", "$5") or one too large for cents.
    static std::optional<qint64> parse(const QString& text);
    // The amount a whole text states, as a box or a sheet cell may hold it: blanks around it, a
    // dollar sign, thousands commas, a sign before or after it, or parentheses for a negative
    // amount. Nothing when any part of it is no part of a number ("7.2.9", "12x.50", "NaN",
    // "0x10"), where parse would read the number it begins with, when a comma stands anywhere but
    // between groups of three digits ("1,2,3", which parse reads as 123), or when it is too large
    // for cents.
    static std::optional<qint64> read(const QString& text);
    // The amount of a text written plainly, as stored amounts and most sheet cells are: ASCII digits
    // (at most fifteen), then a point and one or two digits or none ("1234", "1234.5", "1234.50").
    // parse and read give such a text the same cents. Nothing for any other text, which they may
    // still read.
    static std::optional<qint64> readPlain(const QString& text);
    // Whether `text` is an amount of at least zero as format writes it with `plain` ("1234.50",
    // "0.07"; not "1234.5", "01.00" or "-7.00"): read and written again, it gives itself back.
    static bool writtenPlain(const QString& text);
    // A whole text that is a number written as an amount is, commas and all, but one too large for
    // cents ("1e308").
    static bool tooLarge(const QString& text);
    // The amount as Format shows it with `pattern`; the two patterns above are written from the
    // cents themselves, any other goes through vexa::vb::Format.
    static QString format(qint64 cents, const QString& pattern = grouped);
};

} // namespace vexa::forms
