#pragma once
// A recipient's TIN as earlier versions stored it, each with the mark of the file they left behind.
#include <QString>

#include <vector>

namespace vexa::test {

struct EarlierTinLayout {
    const char* what;
    int mark; // PRAGMA user_version of a file that still keeps the TIN so
    QString stored;
};

// `tin` (laid out) in bare digits, a step short of the last mark, and with blanks around it, two steps
// short.
inline std::vector<EarlierTinLayout> earlierTinLayouts(const QString& tin)
{
    QString digits = tin;
    digits.remove(QLatin1Char('-'));
    return { { "bare digits", 3, digits },
        { "blanks around it", 2, QLatin1Char(' ') + tin + QLatin1Char(' ') } };
}

} // namespace vexa::test
