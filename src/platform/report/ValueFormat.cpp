/*
 * Turns a stored value into the text printed on the page. formatValue picks the path by format:
 * numeric formats go through toNumber, dates through toDate, and what these two cannot read falls
 * back to its plain text, so a wrong entry shows on paper instead of vanishing.
 */
#include "platform/report/ValueFormat.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace vexa::report {

namespace {

const QLocale& us()
{
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}

QString plainText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    // Fifteen significant digits hide binary residue: 0.1 + 0.2 gives "0.3".
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QDate toDate(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = plainText(v).trimmed();
    // Dates are stored as ISO text, with or without a time.
    QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    // The fallback takes the whole text, such as "3/5/2013"; anything after the year makes it
    // fail.
    if (!d.isValid())
        d = QDate::fromString(s, QStringLiteral("M/d/yyyy"));
    return d;
}

} // namespace

bool toNumber(const QVariant& value, double* out)
{
    if (!value.isValid() || value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        *out = value.toDouble();
        return true;
    default:
        break;
    }
    QString s = value.toString().trimmed();
    s.remove(u',');
    if (s.isEmpty())
        return false;
    bool ok = false;
    const double d = s.toDouble(&ok);
    // On failure the caller's variable keeps its value.
    if (ok)
        *out = d;
    return ok;
}

QString formatValue(const QVariant& value, FieldFormat format, bool blankZero, const QString& pattern)
{
    double n = 0;
    switch (format) {
    case FieldFormat::Text:
        return plainText(value);
    case FieldFormat::Upper:
        return plainText(value).toUpper();
    case FieldFormat::Amount:
    case FieldFormat::Number:
    case FieldFormat::Integer: {
        if (!toNumber(value, &n))
            return plainText(value).trimmed(); // blank stays blank; words stay as typed
        const int decimals = format == FieldFormat::Integer ? 0 : 2;
        const double scale = decimals ? 100.0 : 1.0;
        n = std::round(n * scale) / scale; // cents, so sums of doubles print as entered
        // Tested after rounding, so an amount of 0.004 counts as zero and is left blank.
        if (blankZero && n == 0)
            return {};
        if (n == 0)
            n = 0; // no "-0.00"
        QString s = us().toString(n, 'f', decimals);
        // US text groups thousands: 1234.5 is "1,234.50" as Amount, "1234.50" as Number and
        // "1,235" as Integer.
        if (format == FieldFormat::Number)
            s.remove(us().groupSeparator());
        return s;
    }
    case FieldFormat::Date: {
        const QDate d = toDate(value);
        if (!d.isValid())
            return plainText(value);
        return d.toString(pattern.isEmpty() ? QStringLiteral("MM/dd/yyyy") : pattern);
    }
    case FieldFormat::Check: {
        const QString s = plainText(value).trimmed();
        // Blank text and zero, whether "0.00" or false, leave the box empty; other text marks it.
        if (s.isEmpty() || (toNumber(value, &n) && n == 0))
            return {};
        return QStringLiteral("X");
    }
    }
    return plainText(value);
}

} // namespace vexa::report
