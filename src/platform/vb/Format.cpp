/*
 * Renders numbers, dates and texts under VB format strings, named or custom. The Format overloads
 * choose a section of the format, kindOf judges it by its placeholders, and one of three renderers
 * fills it in. Values change type on the way where the format asks for it: a number under a date
 * format goes through fromSerial, a date under a number format through toSerial, and a text is
 * parsed as a number or a date. Quotes and backslashes stay in the sections until a renderer reads
 * them, so every scan has to skip literals in the same way.
 */
#include "platform/vb/NumberText.h"
#include "platform/vb/vb.h"

#include <QList>

#include <cmath>

namespace vexa::vb {
namespace {

using detail::Decimal;

const char* const kMonths[] = { "January", "February", "March", "April", "May", "June", "July", "August",
    "September", "October", "November", "December" };
// Starts with Monday because QDate::dayOfWeek counts Monday as 1; the index is that number less
// one.
const char* const kDays[] = { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday" };

// The format's sections, split at every ";" outside quotes and escapes.
QStringList splitSections(const QString& fmt)
{
    // The result holds at least one section, even for an empty format, so callers may take the
    // first without a check.
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u'\\' && !quoted && i + 1 < fmt.size()) {
            // The backslash and its character are copied as a pair, so an escaped ";" does not
            // split and the renderer still sees the escape.
            current.append(c);
            current.append(fmt[++i]);
            continue;
        } else if (c == u';' && !quoted) {
            sections.append(current);
            current.clear();
            continue;
        }
        current.append(c);
    }
    sections.append(current);
    return sections;
}

// The section without its quoted and escaped literals: what decides which kind of format it is.
QString placeholders(const QString& section)
{
    // For 0 "days" only the 0 and the space remain, so the letters of the quoted word cannot make
    // it a date format.
    QString r;
    bool quoted = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"')
            quoted = !quoted;
        else if (c == u'\\' && !quoted)
            ++i;
        else if (!quoted)
            r.append(c);
    }
    return r;
}

enum class Kind { Number, Date, Text };

// The order of the tests decides mixed sections: @ and & win over digit places, and digit places
// over date letters, so "0 d" is a number format. The marks <, > and ! count only when none of
// those occur, and a section of plain literals is a number format.
Kind kindOf(const QString& section)
{
    const QString p = placeholders(section);
    if (p.contains(u'@') || p.contains(u'&'))
        return Kind::Text;
    if (p.contains(u'0') || p.contains(u'#'))
        return Kind::Number;
    const QString lower = p.toLower();
    for (const QChar c : lower)
        if (QStringView(u"dmyhnswqtc").contains(c))
            return Kind::Date;
    if (p.contains(u'<') || p.contains(u'>') || p.contains(u'!'))
        return Kind::Text;
    return Kind::Number;
}

// An empty result means that the name is not a date format; callers use it as that test.
QString namedDateFormat(const QString& fmt)
{
    const QString f = fmt.toLower();
    if (f == u"long date")
        return QStringLiteral("dddd, mmmm d, yyyy");
    if (f == u"medium date")
        return QStringLiteral("dd-mmm-yy");
    if (f == u"short date")
        return QStringLiteral("m/d/yyyy");
    if (f == u"long time")
        return QStringLiteral("h:nn:ss AM/PM");
    if (f == u"medium time")
        return QStringLiteral("hh:nn AM/PM");
    if (f == u"short time")
        return QStringLiteral("hh:nn");
    return {};
}

bool isGeneralDate(const QString& fmt)
{
    return fmt.isEmpty() || fmt.compare(u"General Date", Qt::CaseInsensitive) == 0;
}

// ---------------------------------------------------------------------------------------------
// Numbers

struct Token {
    enum Type { Digit0, DigitHash, Point, Comma, Percent, Exponent, Literal } type;
    QString text; // literal text; for Exponent the letter and the sign mode ("E+")
};

// Splits a section into places, signs and literals. Only the first point is a decimal point; a
// later one becomes a literal.
QList<Token> tokenize(const QString& section)
{
    QList<Token> tokens;
    bool point = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            // Without a closing quote the literal runs to the end of the section. Setting i to
            // stop lets the loop step over the closing quote.
            const qsizetype stop = end < 0 ? section.size() : end;
            tokens.append(Token { Token::Literal, section.mid(i + 1, stop - i - 1) });
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < section.size())
                tokens.append(Token { Token::Literal, QString(section[++i]) });
        } else if (c == u'0') {
            tokens.append(Token { Token::Digit0, {} });
        } else if (c == u'#') {
            tokens.append(Token { Token::DigitHash, {} });
        } else if (c == u'.' && !point) {
            point = true;
            tokens.append(Token { Token::Point, {} });
        } else if (c == u',') {
            tokens.append(Token { Token::Comma, {} });
        } else if (c == u'%') {
            tokens.append(Token { Token::Percent, {} });
        } else if ((c == u'E' || c == u'e') && i + 1 < section.size()
            && (section[i + 1] == u'+' || section[i + 1] == u'-')) {
            // Only an E with a sign after it opens an exponent; any other E is a literal.
            tokens.append(Token { Token::Exponent, QString(c) + section[i + 1] });
            ++i;
        } else {
            tokens.append(Token { Token::Literal, QString(c) });
        }
    }
    return tokens;
}

bool isDigitToken(const Token& t)
{
    return t.type == Token::Digit0 || t.type == Token::DigitHash;
}

// Works in passes: find the point and the exponent, count the places, settle what each comma
// means, scale and round the value, then fill in the digits. The digits come from the absolute
// value; the minus sign is added at the end if withMinus is set. A section written for negative
// numbers is called without it, as it brings its own marks.
QString formatNumberSection(double x, const QString& section, bool withMinus)
{
    QList<Token> tokens = tokenize(section);
    // Phases: integer part, fraction part (after the point), exponent part.
    qsizetype pointAt = -1, expAt = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].type == Token::Point && pointAt < 0 && expAt < 0)
            pointAt = i;
        if (tokens[i].type == Token::Exponent && expAt < 0)
            expAt = i;
    }
    // A missing point or exponent makes the ranges collapse: for "#,##0" both ends are the token
    // count, and the fraction range is empty.
    const qsizetype intEnd = pointAt >= 0 ? pointAt : (expAt >= 0 ? expAt : tokens.size());
    const qsizetype fracEnd = expAt >= 0 ? expAt : tokens.size();

    int intPlaces = 0, fracPlaces = 0, expZeros = 0, percents = 0, scale = 0;
    qsizetype firstIntDigit = -1, lastIntDigit = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        // A percent sign counts wherever it stands, and each one multiplies the value by 100.
        if (t.type == Token::Percent)
            ++percents;
        if (!isDigitToken(t))
            continue;
        if (i < intEnd) {
            ++intPlaces;
            if (firstIntDigit < 0)
                firstIntDigit = i;
            lastIntDigit = i;
        } else if (i < fracEnd) {
            ++fracPlaces;
        } else if (t.type == Token::Digit0) {
            // Only zeros set the least number of exponent digits; a # there adds none.
            ++expZeros;
        }
    }
    // A comma between digit places groups thousands; commas right after the last one scale by 1000.
    bool grouping = false;
    for (qsizetype i = 0; i < intEnd; ++i) {
        if (tokens[i].type != Token::Comma)
            continue;
        // In "#,##0" the comma lies between the first and last digit place and turns grouping on.
        // In "0,," both commas follow the last place and divide by a million. A comma before the
        // first place, or without any place, is printed as it stands.
        if (firstIntDigit >= 0 && i > firstIntDigit && i < lastIntDigit) {
            grouping = true;
            tokens[i].type = Token::Literal; // emits nothing: grouping inserts its own commas
            tokens[i].text.clear();
        } else if (firstIntDigit >= 0 && i > lastIntDigit) {
            ++scale;
            tokens[i].type = Token::Literal;
            tokens[i].text.clear();
        } else {
            tokens[i].type = Token::Literal;
            tokens[i].text = QStringLiteral(",");
        }
    }

    // 0.256 under "0%" becomes 25.6 and shows as 26%; 12345678 under "#,##0," becomes 12345.678
    // and shows as 12,346.
    double v = std::fabs(x) * std::pow(100.0, percents) / std::pow(1000.0, scale);
    Decimal d = detail::toDecimal(v);
    int exponent = 0;
    if (expAt >= 0 && !d.isZero()) {
        // The mantissa gets as many digits before the point as the section has integer places, but
        // at least one. 12345 under "0.00E+00" moves the point four places and gives 1.23E+04.
        // Zero skips this and keeps exponent 0.
        const int lead = std::max(intPlaces, 1);
        exponent = d.exponent - lead;
        d.exponent = lead;
        detail::roundDecimal(d, fracPlaces, false);
        if (d.exponent > lead) { // 9.99 rounded up to 10.0
            // The carry goes into the exponent so that the mantissa keeps its width: 9.99 under
            // "0.0E+0" gives 1.0E+1.
            d.exponent -= 1;
            exponent += 1;
        }
    } else {
        detail::roundDecimal(d, fracPlaces, false);
    }
    const QByteArray intDigits = d.integerDigits();
    const QByteArray fracDigits = d.fractionDigits(fracPlaces);

    // Integer part, right to left: each place takes the next digit; the leftmost takes the rest.
    QString intText;
    {
        // Counts the integer digits not yet placed; they are taken from the end.
        qsizetype left = intDigits.size();
        int emitted = 0;
        // Commas follow the count of digits written, padding zeros included, so 5 under "0,000"
        // gives 0,005.
        auto emitDigit = [&](char c) {
            if (grouping && emitted > 0 && emitted % 3 == 0)
                intText.prepend(u',');
            intText.prepend(QLatin1Char(c));
            ++emitted;
        };
        for (qsizetype i = intEnd - 1; i >= 0; --i) {
            const Token& t = tokens[i];
            if (isDigitToken(t)) {
                if (left > 0) {
                    emitDigit(intDigits[--left]);
                    // Without this, digits beyond the places would be lost. 12345 under "00-00"
                    // gives 123-45: the literal keeps its position and the first place takes the
                    // surplus.
                    if (i == firstIntDigit)
                        while (left > 0)
                            emitDigit(intDigits[--left]);
                } else if (t.type == Token::Digit0) {
                    // A # with no digit left writes nothing, so 5 under "#00" gives 05.
                    emitDigit('0');
                }
            } else if (t.type == Token::Percent) {
                intText.prepend(u'%');
            } else {
                intText.prepend(t.text);
            }
        }
        if (firstIntDigit < 0 && left > 0) { // no integer places: the digits go before the point
            QString digits;
            int count = 0;
            for (qsizetype k = left - 1; k >= 0; --k, ++count) {
                if (grouping && count > 0 && count % 3 == 0)
                    digits.prepend(u',');
                digits.prepend(QLatin1Char(intDigits[k]));
            }
            // Appended, so that literals before the point stay in front: 12.5 under "$.00" gives
            // $12.50.
            intText.append(digits);
        }
    }

    QString out = intText;
    int fracIndex = 0;
    for (qsizetype i = intEnd; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (i >= fracEnd) {
            if (i == expAt) {
                out.append(t.text[0]);
                // With "E-" only a negative exponent shows its sign; with "E+" a plus is written
                // too.
                if (exponent < 0)
                    out.append(u'-');
                else if (t.text[1] == u'+')
                    out.append(u'+');
                QString e = QString::number(std::abs(exponent));
                while (e.size() < expZeros)
                    e.prepend(u'0');
                // The exponent is written whole here, so the digit tokens that follow it are
                // passed over.
                out.append(e);
            } else if (!isDigitToken(t)) {
                out.append(t.type == Token::Percent ? QStringLiteral("%") : t.text);
            }
            continue;
        }
        switch (t.type) {
        case Token::Point:
            out.append(u'.');
            break;
        case Token::Digit0:
            out.append(QLatin1Char(fracDigits[fracIndex++]));
            break;
        case Token::DigitHash: {
            // A # shows its digit only if a nonzero digit stands at this place or a later one. 1.5
            // under "0.###" gives 1.5, while 1.05 under "0.##" keeps its inner zero.
            bool rest = false;
            for (int k = fracIndex; k < fracPlaces; ++k)
                rest = rest || fracDigits[k] != '0';
            if (rest)
                out.append(QLatin1Char(fracDigits[fracIndex]));
            // Moves on even when nothing was written, so that later places still meet their own
            // digits.
            ++fracIndex;
            break;
        }
        case Token::Percent:
            out.append(u'%');
            break;
        case Token::Comma:
            out.append(u',');
            break;
        default:
            out.append(t.text);
            break;
        }
    }
    // A value that rounds to zero shows no minus sign ("0.00", not "-0.00").
    if (withMinus && x < 0 && !d.isZero())
        out.prepend(u'-');
    return out;
}

// ---------------------------------------------------------------------------------------------
// Text

QString formatTextSection(const QString& text, const QString& section)
{
    // A token is either a place for one character of the text or a literal; place tells which
    // field counts.
    struct Tok {
        bool place;
        QChar ch; // '@' or '&' for places
        QString literal;
    };
    QList<Tok> toks;
    bool upper = false, lower = false, leftToRight = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            toks.append(Tok { false, {}, section.mid(i + 1, stop - i - 1) });
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < section.size())
                toks.append(Tok { false, {}, QString(section[++i]) });
        } else if (c == u'@' || c == u'&') {
            toks.append(Tok { true, c, {} });
        } else if (c == u'<') {
            lower = true;
        } else if (c == u'>') {
            upper = true;
        } else if (c == u'!') {
            leftToRight = true;
        } else {
            toks.append(Tok { false, {}, QString(c) });
        }
    }
    // If a section has both marks, > wins over <.
    QString s = upper ? text.toUpper() : lower ? text.toLower() : text;
    // The end places matter because one of them takes the characters that exceed the number of
    // places.
    qsizetype firstPlace = -1, lastPlace = -1;
    for (qsizetype i = 0; i < toks.size(); ++i)
        if (toks[i].place) {
            if (firstPlace < 0)
                firstPlace = i;
            lastPlace = i;
        }
    if (firstPlace < 0) { // only < > !: the whole text, then the literals
        QString out = s;
        for (const Tok& t : toks)
            out.append(t.literal);
        return out;
    }
    QString out;
    if (!leftToRight) {
        // Fills from the right: 5551234 under "@@@-@@@@" gives 555-1234. A short text leaves the
        // left places empty, where @ writes a space and & nothing, so "12" under "@@@@" gets two
        // leading spaces.
        qsizetype left = s.size();
        for (qsizetype i = toks.size() - 1; i >= 0; --i) {
            const Tok& t = toks[i];
            if (!t.place) {
                out.prepend(t.literal);
            } else if (left > 0) {
                // The leftmost place takes all that remains, so a text longer than its places is
                // not cut.
                if (i == firstPlace) {
                    out.prepend(s.left(left));
                    left = 0;
                } else {
                    out.prepend(s[--left]);
                }
            } else if (t.ch == u'@') {
                out.prepend(u' ');
            }
        }
    } else {
        // After a ! the fill runs from the left, so "12" under "!@@@@" gets its two spaces behind
        // it, and the last place takes the surplus.
        qsizetype next = 0;
        for (qsizetype i = 0; i < toks.size(); ++i) {
            const Tok& t = toks[i];
            if (!t.place) {
                out.append(t.literal);
            } else if (next < s.size()) {
                if (i == lastPlace) {
                    out.append(s.mid(next));
                    next = s.size();
                } else {
                    out.append(s[next++]);
                }
            } else if (t.ch == u'@') {
                out.append(u' ');
            }
        }
    }
    return out;
}

QString formatText(const QString& text, const QString& fmt)
{
    const QStringList sections = splitSections(fmt);
    // The second section serves only the empty text: under "@;none" an empty text gives none.
    if (text.isEmpty() && sections.size() > 1)
        return formatTextSection(text, sections[1]);
    return formatTextSection(text, sections[0]);
}

// ---------------------------------------------------------------------------------------------
// Dates

QString pad2(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Declared ahead because generalDate and formatDateSection call each other. The recursion ends
// because generalDate passes sections without a c.
QString formatDateSection(const QDateTime& dt, const QString& section);

QString generalDate(const QDateTime& dt)
{
    // Less than a whole second counts as no time, since the output would show only zeros.
    const bool hasTime = dt.time().msecsSinceStartOfDay() >= 1000;
    // Day 0 of the serial numbers stands for a bare time, so its date is left out unless there is
    // no time either.
    const bool hasDate = dt.date() != QDate(1899, 12, 30);
    if (!hasTime)
        return formatDateSection(dt, QStringLiteral("m/d/yyyy"));
    if (!hasDate)
        return formatDateSection(dt, QStringLiteral("h:nn:ss AM/PM"));
    return formatDateSection(dt, QStringLiteral("m/d/yyyy h:nn:ss AM/PM"));
}

QString formatDateSection(const QDateTime& dt, const QString& section)
{
    const QDate date = dt.date();
    const QTime time = dt.time();
    const QString lowerSection = placeholders(section).toLower();
    // Has to be known before the walk starts, because the marker usually stands behind the hour it
    // changes.
    const bool twelveHour
        = lowerSection.contains(u"am/pm") || lowerSection.contains(u"a/p") || lowerSection.contains(u"ampm");
    QString out;
    bool afterHour = false; // an m right after h/hh is minutes
    const qsizetype n = section.size();
    // Length of the run of one letter from i on, in either case, so "Dd" counts as two.
    auto runOf = [&](qsizetype i) {
        const QChar c = section[i].toLower();
        qsizetype j = i;
        while (j < n && section[j].toLower() == c)
            ++j;
        return j - i;
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = section[i];
        const QChar lc = c.toLower();
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? n : end;
            out.append(section.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < n)
                out.append(section[i + 1]);
            i += 2;
            continue;
        }
        // The three markers are tested before single letters, or their M would print the month.
        // Upper or lower case follows the first letter of the marker.
        if (section.mid(i, 5).compare(u"AM/PM", Qt::CaseInsensitive) == 0) {
            const QString ap = time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out.append(section[i].isUpper() ? ap : ap.toLower());
            i += 5;
            continue;
        }
        if (section.mid(i, 3).compare(u"A/P", Qt::CaseInsensitive) == 0) {
            const QString ap = time.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
            out.append(section[i].isUpper() ? ap : ap.toLower());
            i += 3;
            continue;
        }
        if (section.mid(i, 4).compare(u"AMPM", Qt::CaseInsensitive) == 0) {
            out.append(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
            i += 4;
            continue;
        }
        const qsizetype run = runOf(i);
        // One to four letters go from the bare day number to the full weekday name; five give the
        // short date and six or more the long one.
        if (lc == u'd') {
            if (run == 1)
                out.append(QString::number(date.day()));
            else if (run == 2)
                out.append(pad2(date.day()));
            else if (run == 3)
                out.append(QLatin1String(kDays[date.dayOfWeek() - 1]).left(3));
            else if (run == 4)
                out.append(QLatin1String(kDays[date.dayOfWeek() - 1]));
            else if (run == 5)
                out.append(formatDateSection(dt, QStringLiteral("m/d/yyyy")));
            else
                out.append(formatDateSection(dt, namedDateFormat(QStringLiteral("Long Date"))));
            i += run;
            afterHour = false;
        } else if (lc == u'm') {
            // Separators do not clear afterHour, so the mm in "h:mm" is minutes, while in "mm/dd"
            // it is the month. Three or more letters name the month even after an hour.
            if (afterHour && run <= 2) {
                out.append(run == 1 ? QString::number(time.minute()) : pad2(time.minute()));
            } else if (run == 1) {
                out.append(QString::number(date.month()));
            } else if (run == 2) {
                out.append(pad2(date.month()));
            } else if (run == 3) {
                out.append(QLatin1String(kMonths[date.month() - 1]).left(3));
            } else {
                out.append(QLatin1String(kMonths[date.month() - 1]));
            }
            i += run;
            afterHour = false;
        } else if (lc == u'y') {
            if (run >= 4)
                out.append(QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')));
            else if (run >= 2)
                out.append(pad2(date.year() % 100));
            // One y is the day of the year, and three are the two-digit year followed by it: 5
            // February 2024 under "yyy" gives 2436.
            if (run == 1 || run == 3)
                out.append(QString::number(date.dayOfYear()));
            i += run;
            afterHour = false;
        } else if (lc == u'h') {
            int h = time.hour();
            // Hour 0 shows as 12, 12 stays 12 and 13 becomes 1.
            if (twelveHour)
                h = h % 12 == 0 ? 12 : h % 12;
            out.append(run == 1 ? QString::number(h) : pad2(h));
            // At most two letters are used up at a time, so "hhh" prints the hour twice, first
            // padded and then plain.
            i += std::min<qsizetype>(run, 2);
            afterHour = true;
        } else if (lc == u'n') {
            out.append(run == 1 ? QString::number(time.minute()) : pad2(time.minute()));
            i += std::min<qsizetype>(run, 2);
            afterHour = false;
        } else if (lc == u's') {
            out.append(run == 1 ? QString::number(time.second()) : pad2(time.second()));
            i += std::min<qsizetype>(run, 2);
            afterHour = false;
        } else if (lc == u'w') {
            // Qt numbers Sunday 7, which the remainder turns into 0 and then 1; Saturday goes from
            // 6 to 7.
            const int weekday = date.dayOfWeek() % 7 + 1; // Sunday is 1
            if (run == 1) {
                out.append(QString::number(weekday));
            } else {
                // Week of the year: the week holding January 1 is the first, weeks start on Sunday.
                const QDate jan1(date.year(), 1, 1);
                // Counts the days of the first week that lie before January 1. In 2024 that day is
                // a Monday, so the offset is 1: January 6 gives (5 + 1) / 7 + 1 = 1, and Sunday
                // January 7 gives week 2.
                const int offset = jan1.dayOfWeek() % 7;
                out.append(QString::number((date.dayOfYear() - 1 + offset) / 7 + 1));
            }
            i += std::min<qsizetype>(run, 2);
            afterHour = false;
        } else if (lc == u'q') {
            // May gives (5 - 1) / 3 + 1 = 2.
            out.append(QString::number((date.month() - 1) / 3 + 1));
            i += 1;
        } else if (lc == u't' && run >= 5) {
            // Five t stand for the long time; a shorter run is printed as plain letters.
            out.append(formatDateSection(dt, QStringLiteral("h:nn:ss AM/PM")));
            i += 5;
        } else if (lc == u'c' && run == 1) {
            out.append(generalDate(dt));
            i += 1;
        } else {
            out.append(c); // "/" and ":" are the US separators themselves
            i += 1;
        }
    }
    return out;
}

QDateTime fromSerial(double x)
{
    const QDate date = DateFromSerial(x);
    const double fraction = std::fabs(x - std::trunc(x));
    // Rounding to whole milliseconds keeps a fraction that is not exact in binary from showing one
    // second too few. 2.75 gives 1 January 1900, 18:00.
    const qint64 ms = qint64(std::llround(fraction * 86400000.0)) % 86400000;
    return QDateTime(date, QTime(0, 0).addMSecs(int(ms)));
}

double toSerial(const QDateTime& dt)
{
    // The time becomes the fraction of the day, so 6:00 adds 0.25.
    return DateSerialNumber(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

QString formatNumber(double x, const QString& fmt)
{
    // Names are replaced by custom formats and passed in again; those are not names themselves, so
    // this happens once.
    const QString named = fmt.toLower();
    if (fmt.isEmpty() || named == u"general number")
        return CStr(x);
    // The second section puts negative amounts in parentheses: -1234.5 gives ($1,234.50).
    if (named == u"currency")
        return formatNumber(x, QStringLiteral("$#,##0.00;($#,##0.00)"));
    if (named == u"fixed")
        return formatNumber(x, QStringLiteral("0.00"));
    if (named == u"standard")
        return formatNumber(x, QStringLiteral("#,##0.00"));
    if (named == u"percent")
        return formatNumber(x, QStringLiteral("0.00%"));
    if (named == u"scientific")
        return formatNumber(x, QStringLiteral("0.00E+00"));
    if (named == u"yes/no")
        return x != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (named == u"true/false")
        return x != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (named == u"on/off")
        return x != 0 ? QStringLiteral("On") : QStringLiteral("Off");
    // An empty format was already answered above, so only the name General Date can meet the
    // second test here.
    if (!namedDateFormat(fmt).isEmpty() || isGeneralDate(fmt))
        return Format(fromSerial(x), fmt);

    const QStringList sections = splitSections(fmt);
    QString section = sections[0];
    bool withMinus = true;
    // An empty second section falls back to the first and keeps the minus sign, so -2 under
    // "0.00;;" gives -2.00.
    if (x < 0 && sections.size() >= 2 && !sections[1].isEmpty()) {
        section = sections[1];
        withMinus = false;
    } else if (x == 0 && sections.size() >= 3 && !sections[2].isEmpty()) {
        section = sections[2];
    }
    switch (kindOf(section)) {
    case Kind::Text:
        // The section has already been chosen by sign, so it is passed alone and formatText does
        // not choose again.
        return formatText(CStr(x), section);
    case Kind::Date:
        return formatDateSection(fromSerial(x), section);
    case Kind::Number:
        break;
    }
    return formatNumberSection(x, section, withMinus);
}

} // namespace

QString Format(double x, const QString& fmt)
{
    return formatNumber(x, fmt);
}

QString Format(const QDateTime& dt, const QString& fmt)
{
    // Has to come first, because namedDateFormat does not know General Date and an empty format
    // has no placeholders to judge.
    if (isGeneralDate(fmt))
        return generalDate(dt);
    const QString named = namedDateFormat(fmt);
    if (!named.isEmpty())
        return formatDateSection(dt, named);
    // Only the first section decides the kind, and a date format uses no other.
    const QString section = splitSections(fmt)[0];
    switch (kindOf(section)) {
    case Kind::Date:
        return formatDateSection(dt, section);
    case Kind::Text:
        // The text that the places receive is the date in its general form.
        return formatText(generalDate(dt), fmt);
    case Kind::Number:
        break;
    }
    // The whole format is passed on, so its sections apply to the serial number: 1 January 1900
    // under "0" gives 2.
    return formatNumber(toSerial(dt), fmt);
}

QString Format(const QDate& d, const QString& fmt)
{
    // With midnight as the time, the general format shows the date alone.
    return Format(QDateTime(d, QTime(0, 0)), fmt);
}

QString Format(const QString& text, const QString& fmt)
{
    if (fmt.isEmpty())
        return text;
    // Tested before the conversions, so a text of digits under @ places is filled in as characters
    // and not turned into a number.
    if (kindOf(splitSections(fmt)[0]) == Kind::Text)
        return formatText(text, fmt);
    // Numbers are tried before dates, so "0.256" under "0%" gives 26%.
    if (IsNumeric(text))
        return Format(CDbl(text), fmt);
    if (IsDate(text))
        return Format(CDateTime(text), fmt);
    // A text that is neither a number nor a date comes back unchanged, whatever the format says.
    return text;
}

} // namespace vexa::vb
