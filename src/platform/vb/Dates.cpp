/*
 * Parses US and year-first date texts, converts dates to and from serial day numbers, and tells
 * the time from a replaceable clock. IsDate and CDateTime share one parser, so what the first
 * accepts the second converts without throwing. Date, Time and Timer all read Now, so a clock
 * given to setClock drives them together.
 */
#include "platform/vb/vb.h"

#include <QRegularExpression>

#include <cmath>

namespace vexa::vb {
namespace {

std::function<QDateTime()>& clockFunction()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// VB's window for two-digit years: 30..99 are 1930..1999, 00..29 are 2000..2029.
int windowYear(int yy)
{
    return yy < 30 ? 2000 + yy : 1900 + yy;
}

bool parseTime(const QString& text, QTime& time)
{
    // A date without a time means midnight.
    if (text.isEmpty()) {
        time = QTime(0, 0);
        return true;
    }
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?(?:\\.\\d+)?\\s*(AM|PM|A|P)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    int h = m.captured(1).toInt();
    const int mi = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString ampm = m.captured(4).toUpper();
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12)
            return false;
        const bool pm = ampm.startsWith(u'P');
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        h = h % 12 + (pm ? 12 : 0);
    }
    time = QTime(h, mi, s);
    return time.isValid();
}

bool parseDateTime(const QString& input, QDateTime& out)
{
    const QString s = input.trimmed();
    // The \2 demands the same separator twice, so 3/4-2020 does not match.
    static const QRegularExpression usDate(
        QStringLiteral("^(\\d{1,2})([/-])(\\d{1,2})\\2(\\d{1,4})(?:\\s+(.*))?$"));
    static const QRegularExpression isoDate(
        QStringLiteral("^(\\d{4})([/-])(\\d{1,2})\\2(\\d{1,2})(?:[ T](.*))?$"));
    int y = 0, m = 0, d = 0;
    QString rest;
    if (const auto iso = isoDate.match(s); iso.hasMatch()) {
        y = iso.captured(1).toInt();
        m = iso.captured(3).toInt();
        d = iso.captured(4).toInt();
        rest = iso.captured(5);
    } else if (const auto us = usDate.match(s); us.hasMatch()) {
        m = us.captured(1).toInt();
        d = us.captured(3).toInt();
        const QString year = us.captured(4);
        if (year.size() == 3)
            return false;
        // 3/4/29 is in 2029 and 3/4/30 in 1930; a four-digit year is taken as written.
        y = year.size() <= 2 ? windowYear(year.toInt()) : year.toInt();
        rest = us.captured(5);
    } else {
        return false;
    }
    // Only a year written with four digits, such as 0050, can still be below 100 here.
    if (y < 100)
        return false;
    const QDate date(y, m, d);
    QTime time;
    if (!date.isValid() || !parseTime(rest.trimmed(), time))
        return false;
    // The result is written only on success, so a failed parse leaves the caller's value alone.
    out = QDateTime(date, time);
    return true;
}

} // namespace

bool IsDate(const QString& s)
{
    QDateTime dt;
    return parseDateTime(s, dt);
}

QDateTime CDateTime(const QString& s)
{
    QDateTime dt;
    if (!parseDateTime(s, dt))
        throw VbError(vbErrTypeMismatch);
    return dt;
}

QDate CDate(const QString& s)
{
    return CDateTime(s).date();
}

QDate DateFromSerial(double serial)
{
    // Serial 0 is 30 December 1899, so serial 2 is 1 January 1900.
    return QDate(1899, 12, 30).addDays(qint64(std::floor(serial)));
}

double DateSerialNumber(const QDate& d)
{
    return double(QDate(1899, 12, 30).daysTo(d));
}

QDateTime Now()
{
    const auto& clock = clockFunction();
    return clock ? clock() : QDateTime::currentDateTime();
}

QDate Date()
{
    return Now().date();
}

QString Time()
{
    return Format(Now(), QStringLiteral("Long Time"));
}

double Timer()
{
    const QTime t = Now().time();
    return t.msecsSinceStartOfDay() / 1000.0;
}

void setClock(std::function<QDateTime()> clock)
{
    // An empty function brings the system clock back.
    clockFunction() = std::move(clock);
}

} // namespace vexa::vb
