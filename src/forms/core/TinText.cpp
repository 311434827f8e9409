/*
 * Trims and lays out TINs and finds the kind of a payer's nine bare digits. One test of a blank
 * serves the trimming, the check for blanks and the list of them, so the three agree. Layout comes
 * last: text is trimmed, judged as nine bare digits, and only then given dashes.
 */
#include "forms/core/TinText.h"

#include "forms/core/BoxReaders.h"

using namespace Qt::StringLiterals;

namespace vexa::forms {

namespace {

bool blankAround(QChar c)
{
    // A line break is a control character, not a space separator, so trimTin leaves it in place.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// The digits of a number, whatever the dashes and blanks in it.
QString digitsOf(const QString& number)
{
    QString digits;
    for (const QChar c : number)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

} // namespace

QString trimTin(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && blankAround(text.at(from)))
        ++from;
    while (to > from && blankAround(text.at(to - 1)))
        --to;
    return from == 0 && to == text.size() ? text : text.mid(from, to - from);
}

bool tinHasBlankAround(const QString& tin)
{
    return !tin.isEmpty() && (blankAround(tin.front()) || blankAround(tin.back()));
}

const QString& tinBlanks()
{
    static const QString blanks = [] {
        QString all;
        // The counter is an int: a 16-bit one would wrap at 0xFFFF and never end the loop.
        for (int c = 1; c <= 0xFFFF; ++c)
            if (blankAround(QChar(c)))
                all += QChar(c);
        return all;
    }();
    return blanks;
}

bool tinIsBareDigits(const QString& tin)
{
    const QString bare = trimTin(tin);
    return bare.size() == 9 && BoxReader::isDigits(bare);
}

QString tinShownAs(const QString& tin, bool ssn)
{
    const QString bare = trimTin(tin);
    if (!tinIsBareDigits(bare))
        return bare;
    return ssn ? bare.left(3) + u'-' + bare.mid(3, 2) + u'-' + bare.mid(5)
               : bare.left(2) + u'-' + bare.mid(2);
}

QString payerNumberByKind(const QString& stored, const QString& ein, const QString& ssn)
{
    const QString bare = trimTin(stored);
    const bool isEin = digitsOf(ein) == bare;
    const bool isSsn = digitsOf(ssn) == bare;
    // Equal flags mean both or neither. With EIN 12-3456789 and a different SSN, a stored
    // 123456789 becomes 12-3456789.
    if (!tinIsBareDigits(bare) || isEin == isSsn)
        return bare;
    return tinShownAs(bare, isSsn);
}

} // namespace vexa::forms
