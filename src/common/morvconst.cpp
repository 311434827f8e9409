// Text routines, formatters, the SSN check, the counter, placement arithmetic and column letters:
// the pure part of morvconst (no database, no files).
#include "common/morvconst.h"

#include "platform/prompts/Prompts.h"

#include <QDate>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace morvconst {

namespace {

// A set of ASCII characters, one bit each: asking it costs one test per character of the text,
// where the import's clean-up asks it of every character of every name and address.
class AsciiSet {
public:
    constexpr explicit AsciiSet(std::u16string_view chars)
    {
        for (const char16_t c : chars) {
            if (c >= 128)
                throw "AsciiSet holds ASCII characters only"; // a compile error where constexpr
            (c < 64 ? m_low : m_high) |= quint64(1) << (c & 63);
        }
    }
    constexpr bool has(QChar c) const
    {
        const char16_t u = c.unicode();
        if (u < 64)
            return (m_low >> u) & 1;
        return u < 128 && ((m_high >> (u - 64)) & 1);
    }

private:
    quint64 m_low = 0;
    quint64 m_high = 0;
};

// One character replaced by a text (possibly empty), everywhere, nothing else touched.
QString mapCharacters(const QString& text, const AsciiSet& set, QStringView replacement)
{
    const auto inSet = [&](QChar c) { return set.has(c); };
    // Most texts hold none of the characters: those are returned as they are, without a copy.
    const QChar* first = std::find_if(text.begin(), text.end(), inSet);
    if (first == text.end())
        return text;
    // One character for another: changed in place in a copy, which keeps the text's length.
    if (replacement.size() == 1) {
        QString out = text;
        QChar* const data = out.data();
        for (qsizetype i = first - text.begin(); i < out.size(); ++i)
            if (inSet(data[i]))
                data[i] = replacement.front();
        return out;
    }
    QString out;
    out.reserve(text.size() + (replacement.size() > 1 ? text.size() * (replacement.size() - 1) : 0));
    out.append(text.constData(), first - text.begin());
    for (const QChar* c = first; c != text.end(); ++c) {
        if (inSet(*c))
            out += replacement;
        else
            out += *c;
    }
    return out;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// VB's Trim: blanks only, tabs stay.
QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

QString trimTrailingBlanks(const QString& text)
{
    qsizetype last = text.size();
    while (last > 0 && text.at(last - 1) == u' ')
        --last;
    return text.left(last);
}

// The state of NextToken's one parse.
struct TokenState {
    QString text;
    QString delimiter;
};

TokenState& tokenState()
{
    static TokenState state;
    return state;
}

struct Separator {
    int length;
    std::u16string_view text;
};

// Lays digits out one by one: after each digit, the separator of the length reached is appended,
// and the layout ends at `stop` characters (0: no end).
QString layoutDigits(
    const QString& digits, QStringView start, std::initializer_list<Separator> separators, int stop)
{
    if (digits.isEmpty()) // no digits leave the start as it is (none: a null text)
        return start.toString();
    // Laid out in one buffer, a QString made once: the import lays out a phone number per row.
    qsizetype room = start.size() + digits.size();
    for (const Separator& s : separators)
        room += qsizetype(s.text.size());
    QVarLengthArray<char16_t, 32> out(room);
    qsizetype length = 0;
    for (const QChar c : start)
        out[length++] = c.unicode();
    for (const QChar d : digits) {
        out[length++] = d.unicode();
        const qsizetype reached = length;
        for (const Separator& s : separators) {
            if (s.length == reached)
                for (const char16_t c : s.text)
                    out[length++] = c;
        }
        if (stop > 0 && reached == stop)
            break;
    }
    return QString(reinterpret_cast<const QChar*>(out.constData()), length);
}

// Whole-number rounding of the window system: halves go to the even neighbour.
int roundTwips(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

// ---- Text masking and text routines -------------------------------------------------------------

QString ApostropheToQuote(QString text)
{
    return mapCharacters(text, AsciiSet(u"'"), u"\"");
}
QString QuoteToApostrophe(QString text)
{
    return mapCharacters(text, AsciiSet(u"\""), u"'");
}
QString EmailAsTyped(const QString& masked)
{
    if (!masked.contains(u'"'))
        return masked;
    // The pair quoting a local part: the first character, and the last quote, just before the @.
    const qsizetype closing = masked.lastIndexOf(u'"');
    if (masked.startsWith(u'"') && closing > 0 && masked.mid(closing + 1).startsWith(u'@'))
        return u'"' + QuoteToApostrophe(masked.mid(1, closing - 1)) + masked.mid(closing);
    return QuoteToApostrophe(masked);
}
QString RemoveCommas(QString text)
{
    return mapCharacters(text, AsciiSet(u","), {});
}
QString RemoveDashes(QString text)
{
    return mapCharacters(text, AsciiSet(u"-"), {});
}
QString SlashToDash(QString text)
{
    return mapCharacters(text, AsciiSet(u"/"), u"-");
}

// The characters RemoveIllegalCharacters drops.
constexpr AsciiSet illegalCharacters(u"$<>?|*:~`!@%^({[)}]+=;#_");

QString RemoveIllegalCharacters(QString text)
{
    return mapCharacters(text, illegalCharacters, {});
}

bool HoldsIllegalCharacters(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return illegalCharacters.has(c); });
}

QString DigitsOnly(const QString& text)
{
    // A text of digits alone (a number as the import stores it) is its own answer, shared.
    // An empty text gives a null one, as it always has: a null text binds as NULL.
    if (!text.isEmpty() && std::all_of(text.begin(), text.end(), isDigit))
        return text;
    const auto count = std::count_if(text.begin(), text.end(), isDigit);
    if (count == 0)
        return QString();
    QString out;
    out.reserve(count);
    for (const QChar c : text) {
        if (isDigit(c))
            out += c;
    }
    return out;
}

QString DigitsAndPointOnly(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (isDigit(c) || c == u'.')
            out += c;
    }
    return out;
}

QString CutLeft(QString& text, int count)
{
    if (text.isEmpty() || count <= 0)
        return {};
    if (count < text.size()) {
        QString head = text.left(count);
        text = text.mid(count);
        return head;
    }
    QString all = text;
    text.clear();
    return all;
}

QString NextToken(const QString& text, const QString& delimiter)
{
    TokenState& state = tokenState();
    if (!text.isEmpty())
        state.text = text;
    if (!delimiter.isEmpty())
        state.delimiter = delimiter;
    if (state.text.isEmpty())
        return {};

    qsizetype start = 0;
    while (start < state.text.size() && state.text.at(start) == u' ')
        ++start;
    state.text = state.text.mid(start);

    const qsizetype at = state.delimiter.isEmpty() ? -1 : state.text.indexOf(state.delimiter);
    if (at >= 0) {
        QString token = state.text.left(at);
        state.text = state.text.mid(at + state.delimiter.size());
        return token;
    }
    QString token = trimTrailingBlanks(state.text);
    state.text.clear();
    return token;
}

int DataLength(const QString& text)
{
    if (text == u"NULL" || text == u"''" || text == u"##")
        return 0;
    return static_cast<int>(trimBlanks(text).size());
}

QString StripLeadingSeparators(const QString& text, bool& commaFlag)
{
    qsizetype start = 0;
    while (start < text.size() && (text.at(start) == u'\t' || text.at(start) == u' '))
        ++start;
    if (start < text.size() && text.at(start) == u',') {
        commaFlag = true;
        return text.mid(start + 1);
    }
    return text.mid(start);
}

// ---- Identification numbers ---------------------------------------------------------------------

bool IsValidSSN(const QString& ssn, bool employeeSSNCheck)
{
    // ###-##-#### in ASCII digits, the whole text; area not 000/666, group not 00, serial not 0000;
    // and none of the numbers that are never issued (three, and the nine of one repeated digit).
    // Read by hand as one number: the import asks for every row.
    bool valid = ssn.size() == 11 && ssn.at(3) == u'-' && ssn.at(6) == u'-';
    qint32 number = 0;
    for (qsizetype i = 0; valid && i < ssn.size(); ++i) {
        if (i == 3 || i == 6)
            continue;
        const char16_t c = ssn.at(i).unicode();
        valid = c >= u'0' && c <= u'9';
        number = number * 10 + (c - u'0');
    }
    if (valid) {
        const qint32 area = number / 1000000;
        const qint32 group = number / 10000 % 100;
        const qint32 serial = number % 10000;
        valid = area != 0 && area != 666 && group != 0 && serial != 0 && number % 111111111 != 0
            && number != 219099999 && number != 78051120 && number != 123456789;
    }

    if (ssn.startsWith(u'9')) {
        // Numbers beginning with 9 are taxpayer numbers only in the groups the IRS assigns.
        const QString group = ssn.left(6).right(2);
        bool ok = false;
        const int value = group.toInt(&ok);
        if (!ok || value < 70 || group == u"89" || group == u"93")
            valid = false;
        if (employeeSSNCheck)
            valid = false;
    }
    return valid;
}

QString InvalidSSNMessage(bool employeeSSNCheck)
{
    const QString crlf = QStringLiteral("\r\n");
    QString message = QStringLiteral("Please enter a valid SSN.") + crlf + crlf
        + QStringLiteral("- SSN could not be: ") + crlf + QStringLiteral("  * First 3-digit: 666.") + crlf
        + QStringLiteral("  * 000-XX-XXXX,  XXX-00-XXXX,  XXX-XX-0000.") + crlf
        + QStringLiteral("  * 123-45-6789,  219-09-9999,  078-05-1120.") + crlf
        + QStringLiteral("  * 111-11-1111,  222-22-2222,  333-33-3333, etc.") + crlf;
    if (employeeSSNCheck) {
        message += crlf
            + QStringLiteral("SSA does not accept Social Security Numbers that begin with the number 9.")
            + crlf + QStringLiteral("Please enter a valid employee Social Security Number.") + crlf;
    }
    return message;
}

void ShowInvalidSSN(bool employeeSSNCheck)
{
    using namespace vexa::prompts;
    prompts().MsgBox(InvalidSSNMessage(employeeSSNCheck), vbCritical + vbOKOnly,
        programTitle() + QStringLiteral(" - Invalid SSN"));
}

void ShowInvalidEIN()
{
    using namespace vexa::prompts;
    prompts().MsgBox(QStringLiteral("Please enter a valid EIN."), vbCritical + vbOKOnly,
        programTitle() + QStringLiteral(" - Invalid EIN"));
}

QString FormatSSN(const QString& text)
{
    return layoutDigits(DigitsOnly(text), {}, { { 3, u"-" }, { 6, u"-" } }, 11);
}

QString FormatEIN(const QString& text)
{
    return layoutDigits(DigitsOnly(text), {}, { { 2, u"-" } }, 10);
}

QString FormatPhone(const QString& text)
{
    return layoutDigits(DigitsOnly(text), u"(", { { 4, u") " }, { 9, u"-" } }, 14);
}

QString FormatPhoneDashes(const QString& text)
{
    return layoutDigits(DigitsOnly(text), {}, { { 3, u"-" }, { 7, u"-" } }, 14);
}

QString FormatZip(const QString& text)
{
    // Five digits, a dash and four: a ZIP code holds no more.
    return layoutDigits(DigitsOnly(text), {}, { { 5, u"-" } }, 10);
}

QString FormatDate(const QString& text)
{
    // A month or day typed with one digit ("1/2/2013") is padded from its own part, so the digits
    // are not shifted into the wrong fields.
    static const QRegularExpression digitRuns(QStringLiteral("[0-9]+"));
    QStringList parts;
    for (auto it = digitRuns.globalMatch(text); it.hasNext();)
        parts << it.next().captured();
    for (qsizetype i = 0; i < 2 && i + 1 < parts.size(); ++i) {
        if (parts[i].size() == 1)
            parts[i].prepend(u'0');
    }

    QString out = layoutDigits(parts.join(QString()), {}, { { 2, u"/" }, { 5, u"/" } }, 10);
    if (out.size() == 10) {
        // Only a real date is rewritten; anything else stays as laid out.
        const QDate date = QDate::fromString(out, QStringLiteral("MM/dd/yyyy"));
        if (date.isValid())
            out = date.toString(QStringLiteral("MM/dd/yyyy"));
    }
    return out;
}

// ---- Next numbers -------------------------------------------------------------------------------

QString IncrementCharacter(const QString& c, bool& carry)
{
    carry = false;
    if (c.size() != 1)
        return {};
    const QChar ch = c.at(0);
    const auto step = [&](char16_t first, char16_t last) -> std::optional<QString> {
        if (ch.unicode() < first || ch.unicode() > last)
            return std::nullopt;
        if (ch.unicode() == last) {
            carry = true;
            return QString(QChar(first));
        }
        return QString(QChar(ch.unicode() + 1));
    };
    if (auto next = step(u'0', u'9'))
        return *next;
    if (auto next = step(u'a', u'z'))
        return *next;
    if (auto next = step(u'A', u'Z'))
        return *next;
    return {};
}

QString IncrementAlphaNumeric(QString text)
{
    QString suffix;
    bool carry = true;
    while (carry && !text.isEmpty()) {
        const QString last = text.right(1);
        text.chop(1);
        suffix.prepend(IncrementCharacter(last, carry));
    }
    if (carry)
        return QStringLiteral("1") + suffix;
    return text + suffix;
}

// ---- Window placement ---------------------------------------------------------------------------

TwipsPosition PlaceTopRight(int backgroundWidth, int width)
{
    return { 10, roundTwips(double(backgroundWidth) - width - 10) };
}

TwipsPosition PlaceBottomLeft(int mainHeight, int height)
{
    const double top = double(mainHeight) - 2100 - height;
    return { top < 0 ? 0 : roundTwips(top), 100 };
}

TwipsPosition CenterOnMain(int mainWidth, int mainHeight, int width, int height)
{
    const double top = (double(mainHeight) - 4000 - height) / 2;
    const double left = (double(mainWidth) - 6400 - width) / 2;
    return { top < 0 ? 0 : roundTwips(top), left < 0 ? 0 : roundTwips(left) };
}

void ShowQuickReferenceHint()
{
    using namespace vexa::prompts;
    const QString crlf = QStringLiteral("\r\n");
    prompts().MsgBox(QStringLiteral("Please refer to the Quick Reference on ") + crlf
            + QStringLiteral("how to use ") + QStringLiteral("Vexa") + QStringLiteral(" software.") + crlf
            + crlf + QStringLiteral("(The Link is at the LOWER LEFT CORNER.)"),
        vbQuestion + vbOKOnly, QStringLiteral("Quick Reference"));
}

// ---- Column letters -----------------------------------------------------------------------------

QString ColumnLetter(int column)
{
    if (column < 1 || column > 90)
        return {};
    const int run = (column - 1) / 26;
    const QChar last(u'A' + (column - 1) % 26);
    if (run == 0)
        return QString(last);
    return QString(QChar(u'A' + run - 1)) + last;
}

} // namespace morvconst
