/*
 * Supplies string, number and clock helpers with VB conventions on top of Qt types, and an event
 * pump that can hold back user input. Bad arguments are thrown as VbError: number 5 for positions
 * and lengths, 13 for text that is no number. CLng on text goes through CDbl, which trims blanks
 * first. DoEvents reads a counter that ExcludeUserInput objects raise and lower for as long as
 * they live.
 */
#include "platform/vb/vb.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <cmath>

namespace vexa::vb {

VbError::VbError(int n, const QString& d) : number(n), description(d), m_what(d.toStdString()) {}

QString Trim(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ') ++b;
    while (e > b && s[e - 1] == u' ') --e;
    return s.mid(b, e - b);
}
QString UCase(const QString& s) { return s.toUpper(); }
QString Left(const QString& s, qint64 n)
{
    if (n < 0) throw VbError(5, QStringLiteral("Invalid procedure call or argument"));
    return s.left(n);
}
QString Right(const QString& s, qint64 n)
{
    if (n < 0) throw VbError(5, QStringLiteral("Invalid procedure call or argument"));
    return s.right(n);
}
QString Mid(const QString& s, qint64 start, qint64 length)
{
    if (start < 1) throw VbError(5, QStringLiteral("Invalid procedure call or argument"));
    return s.mid(start - 1, length);
}
qint64 Len(const QString& s) { return s.size(); }
qint64 InStr(const QString& s1, const QString& s2, Qt::CaseSensitivity cs) { return InStr(1, s1, s2, cs); }
qint64 InStr(qint64 start, const QString& s1, const QString& s2, Qt::CaseSensitivity cs)
{
    if (start < 1) throw VbError(5, QStringLiteral("Invalid procedure call or argument"));
    if (s1.isEmpty() || start > s1.size()) return 0;
    if (s2.isEmpty()) return start;
    // indexOf counts from 0 and gives -1 for no match, so adding 1 yields both the 1-based
    // position and the 0 for absent.
    return s1.indexOf(s2, start - 1, cs) + 1;
}
double Val(const QString& s)
{
    // Gathers the leading number only: "12 5x7" gives 125.
    QString digits;
    bool dot = false;
    for (QChar c : s) {
        if (c == u' ' || c == u'\t' || c == u'\n') continue;
        if (c.isDigit()) digits += c;
        else if (c == u'.' && !dot) { dot = true; digits += c; }
        else if ((c == u'-' || c == u'+') && digits.isEmpty()) digits += c;
        else break;
    }
    return digits.toDouble();
}
double Int(double x) { return std::floor(x); }
// Under the default rounding mode ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
qint64 CLng(double x) { return qint64(std::nearbyint(x)); }
qint64 CLng(const QString& s) { return CLng(CDbl(s)); }
double CDbl(const QString& s)
{
    bool ok = false;
    const double d = Trim(s).toDouble(&ok);
    if (!ok) throw VbError(13, QStringLiteral("Type mismatch"));
    return d;
}
QString CStr(double x) { return QString::number(x, 'g', 15); }
QString Format(double x, const QString&) { return CStr(x); }
QString Format(const QString& s, const QString&) { return s; }
QDate Date() { return QDate::currentDate(); }

namespace {
// A count, not a flag, so an inner guard that ends leaves the outer one in force.
int g_exclude = 0;
}
void DoEvents()
{
    QCoreApplication::processEvents(g_exclude ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}
ExcludeUserInput::ExcludeUserInput() { ++g_exclude; }
ExcludeUserInput::~ExcludeUserInput() { --g_exclude; }
bool ExcludeUserInput::active() { return g_exclude > 0; }

} // namespace vexa::vb
