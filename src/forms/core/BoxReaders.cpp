#include "forms/core/BoxReaders.h"

#include "forms/core/Cents.h"
#include "forms/core/DefaultIgnorables.h"
#include "platform/vb/vb.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace vexa::forms {

namespace {

bool asciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A number of ASCII digits with at most one decimal point and a digit somewhere: its whole part
// and its fraction, each possibly empty. Nothing for any other text.
std::optional<std::pair<QString, QString>> decimalParts(const QString& text)
{
    const qsizetype point = text.indexOf(u'.');
    const QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    if ((whole.isEmpty() && fraction.isEmpty()) || !BoxReader::isDigits(whole)
        || !BoxReader::isDigits(fraction))
        return std::nullopt;
    return std::pair { whole, fraction };
}

QString withoutLeadingZeros(const QString& digits)
{
    qsizetype at = 0;
    while (at + 1 < digits.size() && digits.at(at) == u'0')
        ++at;
    return digits.mid(at);
}

// Whether the character at `at` is a noncharacter, or a surrogate without its other half (a high
// one is judged with the low one after it, as the code point they make).
bool noncharacterAt(const QChar* chars, qsizetype size, qsizetype at)
{
    const char16_t u = chars[at].unicode();
    if (u < 0xD800)
        return false;
    if ((u >= 0xFDD0 && u <= 0xFDEF) || u == 0xFFFE || u == 0xFFFF)
        return true;
    if (QChar::isHighSurrogate(u)) {
        if (at + 1 >= size || !chars[at + 1].isLowSurrogate())
            return true;
        return (QChar::surrogateToUcs4(u, chars[at + 1].unicode()) & 0xFFFE) == 0xFFFE;
    }
    if (QChar::isLowSurrogate(u))
        return at == 0 || !chars[at - 1].isHighSurrogate();
    return false;
}

// The box's name in a message: its number, else its caption.
QString boxName(const Box& box)
{
    return box.label.isEmpty() ? box.caption.trimmed() : u"Box "_s + box.label;
}

} // namespace

bool BoxReader::isDigits(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), asciiDigit);
}

bool BoxReader::isControl(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

bool BoxReader::isInvisible(char32_t c)
{
    // What Unicode has a program show as nothing where it cannot render it: the soft hyphen, the
    // marks that turn the direction of the text around and the ones that join or part the letters,
    // the variation selectors (Mongolian ones too), the Hangul fillers, the Khmer inherent vowels,
    // the tags. The table is generated from the Unicode data file it names (tools/mkignorables).
    const auto* const ranges = std::begin(unicode::defaultIgnorable);
    const auto* const end = std::end(unicode::defaultIgnorable);
    const auto* const at = std::upper_bound(ranges, end, c,
        [](char32_t code, const unicode::CodePointRange& range) { return code < range.first; });
    if (at != ranges && c <= std::prev(at)->last)
        return true;
    // Blanks the property leaves out that every font draws as nothing all the same: a name of them
    // alone looks empty.
    switch (c) {
    case 0x2800: // braille pattern blank
    case 0x16FE4: // Khitan small script filler
    case 0x1D159: // musical symbol null notehead
        return true;
    default:
        break;
    }
    // The format characters the property leaves out (the interlinear annotation marks, the
    // hieroglyph format controls) and the private use characters show a text other than the one
    // stored, if they show at all.
    switch (QChar::category(c)) {
    case QChar::Other_Format:
    case QChar::Other_PrivateUse:
        return true;
    default:
        return false;
    }
}

bool BoxReader::isUnreadable(char32_t c)
{
    return QChar::category(c) == QChar::Other_NotAssigned;
}

namespace {

enum class Unfit { None, Control, Invisible, Unreadable };

// The first character of `text` that no box holds, with its code point: with `lineBreakers` a control
// character, a noncharacter or half a surrogate pair alone, with `unseen` an invisible character or
// one the tables do not know (what it would show is not known either).
// Printable ASCII, nearly every character the import reads, is passed over without a look into the
// tables: the import asks this of every text box of every row.
std::pair<Unfit, char32_t> firstUnfit(QStringView text, bool lineBreakers, bool unseen)
{
    const QChar* const chars = text.data();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = chars[i].unicode();
        if (u >= 0x20 && u < 0x7F)
            continue;
        if (noncharacterAt(chars, size, i)) {
            if (lineBreakers)
                return { Unfit::Control, u };
            continue;
        }
        char32_t c = u;
        if (QChar::isHighSurrogate(u))
            c = QChar::surrogateToUcs4(u, chars[++i].unicode());
        if (lineBreakers && BoxReader::isControl(c))
            return { Unfit::Control, c };
        // A code point the tables leave unassigned is unknown before it is invisible: one of the
        // ranges Unicode keeps ignorable for characters to come is named as any other new one.
        if (unseen && BoxReader::isUnreadable(c))
            return { Unfit::Unreadable, c };
        if (unseen && BoxReader::isInvisible(c))
            return { Unfit::Invisible, c };
    }
    return { Unfit::None, 0 };
}

QString unfitWords(std::pair<Unfit, char32_t> unfit)
{
    // (nearly every text asked of holds none: no words are made for it)
    if (unfit.first == Unfit::None)
        return {};
    const QString code = QString::number(uint(unfit.second), 16).toUpper().rightJustified(4, u'0');
    switch (unfit.first) {
    case Unfit::Control:
        return u"a control character"_s;
    case Unfit::Invisible:
        return u"an invisible character U+%1"_s.arg(code);
    case Unfit::Unreadable:
        // A character newer than the tables (a recent emoji) need not be invisible: it is unknown.
        return u"a character this program cannot read (U+%1)"_s.arg(code);
    case Unfit::None:
        break;
    }
    return {};
}

} // namespace

QString BoxReader::unfitCharacter(const QString& text)
{
    return unfitWords(firstUnfit(text, true, true));
}

QString BoxReader::invisibleCharacter(const QString& text)
{
    return unfitWords(firstUnfit(text, false, true));
}

bool BoxReader::hasControl(const QString& text)
{
    return firstUnfit(text, true, true).first != Unfit::None;
}

bool BoxReader::hasLineBreaker(const QString& text)
{
    return firstUnfit(text, true, false).first != Unfit::None;
}

bool BoxReader::hasNoncharacter(const QString& text)
{
    const QChar* const chars = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i)
        if (chars[i].unicode() >= 0xD800 && noncharacterAt(chars, size, i))
            return true;
    return false;
}

std::optional<QString> BoxReader::wholeNumber(const QString& text)
{
    QString t = vexa::vb::Trim(text);
    if (t.isEmpty())
        return QString();
    // Thousands commas stand between groups of three digits, as a #,##0 cell shows them.
    static const QRegularExpression grouped(
        QRegularExpression::anchoredPattern(u"[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]*)?"_s));
    if (t.contains(u',')) {
        if (!grouped.match(t).hasMatch())
            return std::nullopt;
        t.remove(u',');
    }
    const auto parts = decimalParts(t);
    if (!parts)
        return std::nullopt;
    QString whole = withoutLeadingZeros(parts->first.isEmpty() ? u"0"_s : parts->first);
    if (!parts->second.isEmpty() && parts->second.at(0) >= u'5') {
        // Half up, digit by digit: the number may be longer than any integer type.
        qsizetype at = whole.size() - 1;
        while (at >= 0 && whole.at(at) == u'9')
            whole[at--] = u'0';
        if (at < 0)
            whole.prepend(u'1');
        else
            whole[at] = QChar(whole.at(at).unicode() + 1);
    }
    if (whole.size() > 12)
        return std::nullopt;
    return whole;
}

std::optional<QString> BoxReader::quantity(const QString& text)
{
    const QString t = vexa::vb::Trim(text);
    if (t.isEmpty())
        return QString();
    const auto parts = decimalParts(t);
    if (!parts || withoutLeadingZeros(parts->first).size() > 9 || parts->second.size() > 6)
        return std::nullopt;
    return t;
}

std::optional<QString> BoxReader::percentage(const QString& text)
{
    // A share above a hundred is warned of where the form says so, and kept as typed. A percentage
    // may be written with its sign, as a workbook's percentage cell shows it ("25%", "50.00 %"): the
    // sign is no part of the number.
    QString t = vexa::vb::Trim(text);
    if (t.endsWith(u'%')) {
        t.chop(1);
        t = vexa::vb::Trim(t);
        if (t.isEmpty())
            return std::nullopt;
    }
    return quantity(t);
}

std::optional<QString> BoxReader::year(const QString& text, int latest)
{
    const QString t = vexa::vb::Trim(text);
    if (t.isEmpty())
        return QString();
    if (t.size() != 4 || !isDigits(t))
        return std::nullopt;
    // Four ASCII digits, read as they stand: the save's checks and the import read a year per row.
    int number = 0;
    for (const QChar c : t)
        number = number * 10 + (c.unicode() - u'0');
    if (number < 1900 || number > latest)
        return std::nullopt;
    return t;
}

std::optional<QDate> BoxReader::date(const QString& text)
{
    // Read by hand, not by a pattern: the save's checks and the import read every date box of every
    // row. The shapes taken are m/d/yyyy and m/d/yy (one or two digits for the month and the day),
    // and mmddyyyy and mmddyy.
    const QString t = vexa::vb::Trim(text);
    const qsizetype size = t.size();
    // The number the ASCII digits of [from, to) write; -1 if any other character stands there.
    const auto number = [&](qsizetype from, qsizetype to) {
        int n = 0;
        for (qsizetype i = from; i < to; ++i) {
            const QChar c = t.at(i);
            if (!asciiDigit(c))
                return -1;
            n = n * 10 + (c.unicode() - u'0');
        }
        return n;
    };
    int month = -1;
    int day = -1;
    int year = -1;
    qsizetype yearDigits = 0;
    const qsizetype firstSlash = t.indexOf(u'/');
    if (firstSlash >= 0) {
        const qsizetype secondSlash = t.indexOf(u'/', firstSlash + 1);
        if (secondSlash < 0)
            return std::nullopt;
        yearDigits = size - secondSlash - 1;
        const qsizetype dayDigits = secondSlash - firstSlash - 1;
        if (firstSlash < 1 || firstSlash > 2 || dayDigits < 1 || dayDigits > 2
            || (yearDigits != 2 && yearDigits != 4))
            return std::nullopt;
        month = number(0, firstSlash);
        day = number(firstSlash + 1, secondSlash);
        year = number(secondSlash + 1, size);
    } else {
        if (size != 6 && size != 8)
            return std::nullopt;
        yearDigits = size - 4;
        month = number(0, 2);
        day = number(2, 4);
        year = number(4, size);
    }
    if (month < 0 || day < 0 || year < 0)
        return std::nullopt;
    if (yearDigits == 2)
        year += year < 50 ? 2000 : 1900;
    else if (year < 1900)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString BoxReader::dateText(const QDate& date)
{
    // Laid out by hand: a format through the locale costs more than the rest of a row's date check,
    // and the import writes back every date of every row. Years outside 1 to 9999 (never read from
    // a box) keep the general format.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return date.toString(u"MM/dd/yyyy"_s);
    char16_t out[10];
    const auto put = [&](qsizetype at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            out[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, date.month(), 2);
    out[2] = u'/';
    put(3, date.day(), 2);
    out[5] = u'/';
    put(6, date.year(), 4);
    return QString(reinterpret_cast<const QChar*>(out), 10);
}

std::optional<QString> BoxReader::stateCode(
    const QString& text, const std::function<bool(const QString&)>& known)
{
    const QString t = vexa::vb::Trim(text);
    if (t.isEmpty())
        return QString();
    const QString code = vexa::vb::UCase(t);
    if (code.size() != 2
        || !std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; }))
        return std::nullopt;
    if (known && !known(code))
        return std::nullopt;
    return code;
}

std::optional<QString> BoxReader::amount(const QString& text, bool signedAmount)
{
    // An amount already written as it is stored is its own reading, shared: the import and the save's
    // checks read every amount of every row.
    if (Cents::writtenPlain(text))
        return text;
    if (vexa::vb::Trim(text).isEmpty())
        return QString();
    const std::optional<qint64> cents = Cents::read(text);
    if (!cents || (*cents < 0 && !signedAmount))
        return std::nullopt;
    return Cents::format(*cents, Cents::plain);
}

QString BoxReader::code(const QString& text)
{
    // A code as stored (capitals, no blanks around it) is its own reading, and so is an empty box:
    // the import and the save's checks read every code of every row, most of them empty.
    if (text.isEmpty())
        return text;
    const bool stored = text.front() != u' ' && text.back() != u' '
        && std::all_of(text.cbegin(), text.cend(),
            [](QChar c) { return c.unicode() < 0x80 && !(c >= u'a' && c <= u'z'); });
    return stored ? text : vexa::vb::Trim(text).toUpper();
}

QString BoxReader::middleInitial(const QString& text)
{
    return vexa::vb::UCase(vexa::vb::Trim(text));
}

QString BoxReader::mark(const QString& text)
{
    return vexa::vb::Trim(text).isEmpty() ? QString() : QStringLiteral("X");
}

bool BoxReader::mayType(BoxKind kind, const QString& text)
{
    switch (kind) {
    case BoxKind::WholeNumber:
    case BoxKind::Year:
    case BoxKind::TaxYear:
        return isDigits(text);
    case BoxKind::Quantity:
    case BoxKind::Percentage:
        return text.count(u'.') <= 1 && isDigits(QString(text).remove(u'.'));
    case BoxKind::Date:
        return text.count(u'/') <= 2 && isDigits(QString(text).remove(u'/'));
    case BoxKind::StateCode:
        return std::all_of(text.cbegin(), text.cend(),
            [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); });
    default:
        return !hasControl(text);
    }
}

bool BoxReader::isSsnShape(const QString& text)
{
    return text.size() == 11 && text.at(3) == u'-' && text.at(6) == u'-' && isDigits(text.left(3))
        && isDigits(text.mid(4, 2)) && isDigits(text.right(4));
}

bool BoxReader::isEinShape(const QString& text)
{
    return text.size() == 10 && text.at(2) == u'-' && isDigits(text.left(2)) && isDigits(text.right(7));
}

bool acceptsFurtherSsn(const QString& text)
{
    return text.isEmpty() || BoxReader::isSsnShape(text);
}

namespace {

BoxReading read(const FormDescriptor& form, const Box& box, const QString& text, int taxYear,
    const std::function<bool(const QString&)>& knownState, bool bounded)
{
    const auto fits = [&](const std::optional<QString>& value) {
        return value && (!bounded || box.maxLength <= 0 || value->size() <= box.maxLength);
    };
    const auto refused = [](const QString& message, const QString& title = {}) {
        BoxReading reading;
        reading.refusal = message;
        reading.title = title;
        return reading;
    };
    // A value the kind reads that the box has no room for is refused as too long, never cut.
    const auto tooLong = [&](const std::optional<QString>& value, const QString& otherwise) {
        if (!value || fits(value))
            return refused(otherwise);
        BoxReading reading = refused(u"%1 is too long: the box holds %2 %3."_s.arg(boxName(box))
                                         .arg(box.maxLength)
                                         .arg(box.maxLength == 1 ? u"character"_s : u"characters"_s));
        reading.tooLong = true;
        return reading;
    };
    const auto taken = [](const QString& value) {
        BoxReading reading;
        reading.value = value;
        return reading;
    };
    // An empty box reads empty whatever its kind: the import and the save's checks read every box of
    // every row, most of them empty. A kind that reads a text as it stands keeps the text itself.
    if (text.isEmpty()) {
        switch (box.kind) {
        case BoxKind::WholeNumber:
        case BoxKind::Quantity:
        case BoxKind::Percentage:
        case BoxKind::Year:
        case BoxKind::TaxYear:
        case BoxKind::Date:
        case BoxKind::StateCode:
        case BoxKind::Amount:
        case BoxKind::Mark:
        case BoxKind::CheckMark:
        case BoxKind::ExclusiveMark:
            return taken(QString());
        default:
            return taken(text);
        }
    }
    switch (box.kind) {
    case BoxKind::WholeNumber:
        if (const auto v = BoxReader::wholeNumber(text); fits(v))
            return taken(*v);
        else
            return tooLong(v, u"Please enter a whole number in %1."_s.arg(boxName(box)));
    case BoxKind::Quantity:
        if (const auto v = BoxReader::quantity(text); fits(v))
            return taken(*v);
        else
            return tooLong(v, u"Please enter a valid number in %1."_s.arg(boxName(box)));
    case BoxKind::Percentage: {
        std::optional<QString> v = BoxReader::percentage(text);
        if (v && box.onLeave == BoxLeave::FormatWholeNumber)
            v = BoxReader::wholeNumber(*v);
        if (fits(v))
            return taken(*v);
        return tooLong(v, u"Please enter a valid percentage in %1."_s.arg(boxName(box)));
    }
    case BoxKind::Year:
    case BoxKind::TaxYear:
        if (const auto v = BoxReader::year(text, taxYear))
            return taken(*v);
        return refused(
            box.fault.isEmpty() ? u"Please enter a valid year in %1."_s.arg(boxName(box)) : box.fault);
    case BoxKind::Date: {
        const DateBox* d = form.findDate(box.column);
        if (vexa::vb::Trim(text).isEmpty())
            return taken(QString());
        const std::optional<QDate> date = BoxReader::date(text);
        if (!date) {
            const QString message = d ? (d->leaveMessage.isEmpty() ? d->message : d->leaveMessage)
                                      : u"Please enter a valid date in %1."_s.arg(boxName(box));
            return refused(message, d ? d->title : QString());
        }
        if (d && date->year() > taxYear + d->yearsAhead)
            return refused(d->yearMessage, u"Invalid Year"_s);
        return taken(BoxReader::dateText(*date));
    }
    case BoxKind::StateCode: {
        if (const auto v = BoxReader::stateCode(text, knownState))
            return taken(*v);
        return refused(u"Please select a proper state."_s, u"Invalid State"_s);
    }
    case BoxKind::Amount: {
        const std::optional<QString> v = BoxReader::amount(text, box.has(SignedAmount));
        if (!v) {
            const bool negative = Cents::read(text).value_or(0) < 0;
            return refused(negative ? u"%1 does not take an amount below zero."_s.arg(boxName(box))
                                    : u"%1 does not hold an amount."_s.arg(boxName(box)));
        }
        // Its length is the sheet column's and the box's key rule's to bound: the plain text here is
        // no longer than what the box shows.
        if (form.amountRule.zeroIsEmpty && !v->isEmpty() && Cents::read(*v) == 0)
            return taken(QString());
        return taken(*v);
    }
    case BoxKind::Mark:
    case BoxKind::CheckMark:
    case BoxKind::ExclusiveMark:
        return taken(BoxReader::mark(text));
    default: {
        // A text stored before keeps an invisible character (the e-file check names it): only what
        // breaks its line is refused there.
        if (const auto unfit = firstUnfit(text, true, bounded); unfit.first != Unfit::None)
            return refused(u"%1 cannot hold %2."_s.arg(boxName(box), unfitWords(unfit)));
        const std::optional<QString> v
            = box.kind == BoxKind::UpperText || box.kind == BoxKind::CodeList ? BoxReader::code(text) : text;
        return fits(v) ? taken(*v) : tooLong(v, {});
    }
    }
}

} // namespace

BoxReading readBox(const FormDescriptor& form, const Box& box, const QString& text, int taxYear,
    const std::function<bool(const QString&)>& knownState)
{
    return read(form, box, text, taxYear, knownState, true);
}

BoxReading readHeld(const FormDescriptor& form, const Box& box, const QString& text, int taxYear,
    const std::function<bool(const QString&)>& knownState)
{
    return read(form, box, text, taxYear, knownState, false);
}

} // namespace vexa::forms
