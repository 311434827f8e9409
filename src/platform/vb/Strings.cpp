#include "platform/vb/vb.h"

#include <array>

namespace vexa::vb {
namespace {

// Windows-1252 characters 128..159; 0 marks the five codes that page leaves undefined (VB maps
// them to the same code point).
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC,
    0,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0,
    0x017D,
    0,
    0,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0,
    0x017E,
    0x0178,
};

qsizetype clampLength(const QString& s, qint64 n)
{
    if (n < 0)
        throw VbError(vbErrInvalidCall);
    return n > s.size() ? s.size() : qsizetype(n);
}

} // namespace

QString LTrim(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

QString Trim(const QString& s)
{
    // One cut at both ends: a text with no blanks around it is handed back shared, not copied.
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    qsizetype i = 0;
    while (i < n && s[i] == u' ')
        ++i;
    return i == 0 && n == s.size() ? s : s.mid(i, n - i);
}
QString UCase(const QString& s)
{
    // ASCII without a small letter is its own capitals, handed back shared: the import upper-cases
    // every code column of every row, nearly all of them empty or in capitals already.
    for (const QChar c : s)
        if (c.unicode() >= 0x80 || (c >= u'a' && c <= u'z'))
            return s.toUpper();
    return s;
}
QString LCase(const QString& s)
{
    return s.toLower();
}

QString Left(const QString& s, qint64 n)
{
    return s.left(clampLength(s, n));
}
QString Right(const QString& s, qint64 n)
{
    return s.right(clampLength(s, n));
}

QString Mid(const QString& s, qint64 start, qint64 length)
{
    if (start < 1)
        throw VbError(vbErrInvalidCall);
    if (start > s.size())
        return {};
    const qsizetype from = qsizetype(start - 1);
    if (length < 0)
        return s.mid(from);
    return s.mid(from, clampLength(s, length));
}

qint64 Len(const QString& s)
{
    return s.size();
}

qint64 InStr(const QString& s1, const QString& s2, Qt::CaseSensitivity cs)
{
    return InStr(1, s1, s2, cs);
}

qint64 InStr(qint64 start, const QString& s1, const QString& s2, Qt::CaseSensitivity cs)
{
    if (start < 1)
        throw VbError(vbErrInvalidCall);
    if (s1.isEmpty() || start > s1.size())
        return 0;
    if (s2.isEmpty())
        return start;
    return s1.indexOf(s2, qsizetype(start - 1), cs) + 1;
}

QString Replace(const QString& s, const QString& find, const QString& repl)
{
    if (find.isEmpty())
        return s;
    QString r = s;
    return r.replace(find, repl);
}

QString Space(qint64 n)
{
    if (n < 0)
        throw VbError(vbErrInvalidCall);
    return QString(qsizetype(n), u' ');
}

QString String(qint64 n, QChar ch)
{
    if (n < 0)
        throw VbError(vbErrInvalidCall);
    return QString(qsizetype(n), ch);
}

QString String(qint64 n, const QString& ch)
{
    if (ch.isEmpty())
        throw VbError(vbErrInvalidCall);
    return String(n, ch[0]);
}

QString Chr(int code)
{
    if (code < 0 || code > 255)
        throw VbError(vbErrInvalidCall);
    if (code >= 128 && code < 160 && kCp1252High[code - 128] != 0)
        return QString(QChar(kCp1252High[code - 128]));
    return QString(QChar(char16_t(code)));
}

int Asc(const QString& s)
{
    if (s.isEmpty())
        throw VbError(vbErrInvalidCall);
    const char16_t c = s[0].unicode();
    if (c < 256)
        return c;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c)
            return 128 + i;
    return '?'; // not in the code page, as VB's conversion shows it
}

} // namespace vexa::vb
