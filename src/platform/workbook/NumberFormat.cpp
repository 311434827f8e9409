/*
 * Turns a spreadsheet number format code and a value into the text a cell shows. The constructor
 * splits the code at its semicolons and parses the parts into sections of tokens, with counts and
 * flags worked out once; formatting afterwards only reads them. format picks a section by
 * condition or sign and hands it to the number or the date renderer, while formatText looks for a
 * text section. An empty section list stands for General, which generalNumber renders. Number
 * rendering rounds through a quick integer road first and falls back to decimal digits in text
 * when a value lies too near a halfway point.
 */
#include "platform/workbook/NumberFormat.h"

#include <QDate>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vexa::wb {

namespace {

// The kinds are not final when first assigned. After scanning, parseSection turns some Month
// tokens into Minute, digits, commas, points and percent signs of a date section into Literal, and
// a surplus decimal point of a number section into Literal too.
enum class Tok {
    Literal,
    Digit,
    Point,
    Comma,
    Percent,
    Exp,
    At,
    General,
    Year,
    Month,
    Day,
    Hour,
    Minute,
    Second,
    AmPm,
    Elapsed,
    SubSecond,
};

struct Token {
    Tok type;
    QString text; // Literal: the text; AmPm: as written; Elapsed: unit letter
    QChar ch; // Digit: '0', '#' or '?'; Exp: '+' or '-'; Comma: role ('t' thousands, 's' scale, ',' literal)
    int len = 0; // run length of date parts, digits of sub-seconds
};

// Indexed by month - 1. The names are English whatever the machine's locale.
const char* const kMonths[] = { "January", "February", "March", "April", "May", "June", "July", "August",
    "September", "October", "November", "December" };
// Indexed by the weekday renderDate computes, so Sunday must stay at 0.
const char* const kDays[] = { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };

// |v| as decimal digits rounded half away from zero to `decimals` places, after reducing v to the 15
// significant digits a spreadsheet keeps (so 1.005 shows as 1.01, as it does there).
struct Decimal {
    std::string intPart; // no leading zeros; empty for zero
    std::string frac; // exactly `decimals` digits
};

// v in scientific notation with `precision` digits after the point, as printf's "%.*e" writes it
// (correctly rounded), NUL-terminated.
void scientific(char (&buf)[64], double v, int precision)
{
    // to_chars writes no terminator, so one byte is kept back for it; the callers search the
    // buffer with strchr and read the exponent with atoi, and both need the NUL.
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, precision);
    *r.ptr = '\0';
}

// The common case without the 15-digit detour: that reduction moves a value by less than 1e-14 of
// itself, so away from a halfway point plain rounding gives the same digits. False when too close
// to call (or too large), leaving it to the exact road.
constexpr uint64_t kIntPow10[]
    = { 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000 };

// a * 10^decimals rounded to a whole number, when the fast road can tell (see below)
bool scaledFast(double a, int decimals, uint64_t& n)
{
    // These powers are exact as doubles, so the scaling below brings in a single rounding error,
    // which the halfway test allows for.
    static constexpr double kPow10[] = { 1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9 };
    if (decimals < 0 || decimals > 9)
        return false;
    const double scaled = a * kPow10[decimals];
    // Written as a negated comparison so that NaN is turned away as well. The bound also keeps the
    // whole part well inside uint64_t.
    if (!(scaled < 1e12))
        return false;
    const double whole = std::floor(scaled);
    const double part = scaled - whole;
    // 1.005 at two decimals scales to just under 100.5 because the double lies below 1.005. Plain
    // rounding would give 1.00, so a part this close to one half is left to the slow road, which
    // gives 1.01. The margin grows with the value, as its error does.
    if (std::fabs(part - 0.5) <= 1e-13 * scaled + 1e-9)
        return false;
    n = static_cast<uint64_t>(whole) + (part > 0.5 ? 1 : 0);
    return true;
}

// Splits the scaled whole number back into digits: 12.34 at one decimal becomes 123, then "12" and
// "3". The Decimal must come in empty, since a zero integer part is left untouched. When it
// returns false nothing has been written to it.
bool roundDecimalFast(double a, int decimals, Decimal& d)
{
    uint64_t n;
    if (!scaledFast(a, decimals, n))
        return false;
    const uint64_t unit = kIntPow10[decimals];
    char buf[24];
    if (n / unit != 0) {
        const auto r = std::to_chars(buf, buf + sizeof buf, n / unit);
        d.intPart.assign(buf, r.ptr);
    }
    // The zeros are laid down first and the digits filled in from the right, so 12.05 keeps its
    // inner zero: the remainder 5 becomes "05", not "5".
    d.frac.assign(static_cast<size_t>(decimals), '0');
    uint64_t f = n % unit;
    for (int k = decimals; k-- > 0; f /= 10)
        d.frac[static_cast<size_t>(k)] = static_cast<char>('0' + f % 10);
    return true;
}

// Tries the quick road, then rounds in text. For 1.005 at two decimals, the 15 digits are
// 1.00500000000000, held as "0100500000000000" with the point after 2 characters. The cut falls at
// index 4, the digit there is 5, and "0100" is raised to "0101", which reads 1 and "01". The sign
// is dropped and decimals must not be negative.
Decimal roundDecimal(double v, int decimals)
{
    if (!std::isfinite(v))
        v = 0; // callers show overflow before they get here
    if (Decimal d; roundDecimalFast(std::fabs(v), decimals, d))
        return d;
    char buf[64];
    scientific(buf, std::fabs(v), 14);
    // The extra leading zero gives a carry somewhere to go: 9.95 at one decimal starts as "099"
    // and ends as "100", which is 10.0.
    std::string digits = "0";
    digits += buf[0];
    digits.append(buf + 2, 14);
    int point = std::atoi(std::strchr(buf, 'e') + 1) + 2; // digits before the decimal point in `digits`
    // A small value has its first digit well to the right of the point. 0.0005 has exponent -4, so
    // point is -2; two more zeros in front give "0005..." with the point before the first
    // character.
    if (point < 0) {
        digits.insert(0, static_cast<size_t>(-point), '0');
        point = 0;
    }
    const size_t cut = static_cast<size_t>(point + decimals);
    // The digit just past the cut decides the rounding, so it has to exist even when more decimals
    // are asked for than the 15 digits provide.
    if (digits.size() < cut + 1)
        digits.append(cut + 1 - digits.size(), '0');
    const bool up = digits[cut] >= '5';
    digits.resize(cut);
    if (up) {
        // Carries leftwards: each 9 turns to 0 until some digit can take the one.
        for (size_t i = cut; i-- > 0;) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
        }
    }
    Decimal d;
    d.intPart = digits.substr(0, static_cast<size_t>(point));
    // Drops the padding zeros, so the integer part of a value below one ends up empty. Code that
    // wants a "0" there adds it itself.
    const size_t nz = d.intPart.find_first_not_of('0');
    d.intPart = nz == std::string::npos ? std::string() : d.intPart.substr(nz);
    d.frac = digits.substr(static_cast<size_t>(point));
    return d;
}

// Power of ten of the first significant digit: 12345 gives 4, 0.05 gives -2. It is read from the
// value rounded to 15 digits, so a value a hair below 1000 counts as 1000, just as it will be
// shown. Zero and non-finite values give 0.
int decimalExponent(double a)
{
    if (a == 0 || !std::isfinite(a))
        return 0;
    char buf[64];
    scientific(buf, a, 14);
    return std::atoi(std::strchr(buf, 'e') + 1);
}

QString latin(const std::string& s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// A comma goes in wherever the digits still to come are a multiple of three: "1234567" gets one
// with 6 left and one with 3 left, giving "1,234,567".
std::string groupThousands(const std::string& digits)
{
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// One such token makes its whole section a date section. The search that tells minutes from months
// also uses this test, to step over everything that lies between two date parts.
bool isDateTok(Tok t)
{
    return t == Tok::Year || t == Tok::Month || t == Tok::Day || t == Tok::Hour || t == Tok::Minute
        || t == Tok::Second || t == Tok::AmPm || t == Tok::Elapsed || t == Tok::SubSecond;
}

} // namespace

// One part of a format code, filled by parseSection and read-only afterwards. In a date section
// only the tokens, the date and AM/PM flags and a bracketed condition are set; the placeholder
// counts stay zero and hasAt stays false, because parsing returns before the number pass.
struct NumberFormat::Section {
    std::vector<Token> tokens;
    bool date = false;
    bool hasAt = false;
    bool hasGeneral = false;
    bool fraction = false; // "# ?/?": shown as General
    bool hasCondition = false;
    QString condOp;
    double condValue = 0;
    int percent = 0;
    // How many times the value is divided by 1000, one for each scaling comma.
    int scale = 0;
    bool thousands = false;
    int intCount = 0, decCount = 0, expCount = 0;
    bool hasPoint = false, hasExp = false, hasAmPm = false;
    // Run parallel to intCount and decCount, so a placeholder's index is valid in both. Exponent
    // digits are left out.
    std::string intKinds, decKinds; // '0', '#' or '?' of each integer and decimal placeholder
    bool plain = false; // only "#,##0.00"-like placeholders: rendered without the general machinery

    // Exponent placeholders do not count, only those of the integer and decimal parts.
    bool hasDigits() const { return intCount + decCount > 0; }
    // An operator that matches none of the tests, such as "=<", accepts every value.
    bool condition(double v) const
    {
        if (condOp == QLatin1String("<"))
            return v < condValue;
        if (condOp == QLatin1String("<="))
            return v <= condValue;
        if (condOp == QLatin1String(">"))
            return v > condValue;
        if (condOp == QLatin1String(">="))
            return v >= condValue;
        if (condOp == QLatin1String("="))
            return v == condValue;
        if (condOp == QLatin1String("<>"))
            return v != condValue;
        return true;
    }
};

namespace {

using Section = NumberFormat::Section;

// Joins neighbouring literals into one token, so "abc" written as three plain characters takes one
// step to render.
void addLiteral(Section& s, const QString& text)
{
    if (!s.tokens.empty() && s.tokens.back().type == Tok::Literal)
        s.tokens.back().text += text;
    else
        s.tokens.push_back({ Tok::Literal, text, QChar(), 0 });
}

// The character passed in must be lower case, since the code is lowered before comparing; "Mmm"
// counts as a run of three.
int runOf(const QString& code, int i, QChar c)
{
    int n = 0;
    while (i + n < code.size() && code.at(i + n).toLower() == c)
        ++n;
    return n;
}

// Works in passes. The scan cuts the code into tokens, with quotes, escapes and brackets tested
// before letters so that a quoted "d" does not become a day. If a date part turned up, the second
// pass settles minutes against months and returns. Otherwise the number pass gives commas their
// role and counts the placeholders.
Section parseSection(const QString& code)
{
    Section s;
    const int n = static_cast<int>(code.size());
    for (int i = 0; i < n;) {
        const QChar c = code.at(i);
        const QChar lc = c.toLower();
        if (c == u'"') {
            const int end = static_cast<int>(code.indexOf(u'"', i + 1));
            // A quote that is never closed takes the rest of the code; i then passes n and ends
            // the loop.
            const int stop = end < 0 ? n : end;
            addLiteral(s, code.mid(i + 1, stop - i - 1));
            i = stop + 1;
        } else if (c == u'\\') {
            // A backslash at the very end has nothing to escape and adds no text.
            if (i + 1 < n)
                addLiteral(s, code.mid(i + 1, 1));
            i += 2;
        } else if (c == u'_') {
            // The character after the underscore only sets a width, so one blank takes its place:
            // "_)" leaves room for the closing parenthesis of the negative form.
            addLiteral(s, QStringLiteral(" "));
            i += 2;
        } else if (c == u'*') {
            i += 2; // fill character: a fixed-width cell has nothing to fill
        } else if (c == u'[') {
            const int end = static_cast<int>(code.indexOf(u']', i + 1));
            const int stop = end < 0 ? n : end;
            const QString in = code.mid(i + 1, stop - i - 1);
            i = stop + 1;
            const QString low = in.toLower();
            // Elapsed time is a bracket holding one letter repeated: "[hh]" passes, while "[Red]"
            // does not. The length is kept for zero padding.
            if (!low.isEmpty()
                && (low.count(u'h') == low.size() || low.count(u'm') == low.size()
                    || low.count(u's') == low.size())) {
                s.tokens.push_back({ Tok::Elapsed, low.left(1), QChar(), static_cast<int>(low.size()) });
            } else if (in.startsWith(u'$')) {
                // The text between "$" and the dash is shown and the rest is dropped: "[$EUR-407]"
                // prints "EUR". Without a dash, mid with -1 takes everything after the "$".
                const int dash = static_cast<int>(in.indexOf(u'-'));
                addLiteral(s, in.mid(1, dash < 0 ? -1 : dash - 1));
            } else if (!in.isEmpty() && (in[0] == u'<' || in[0] == u'>' || in[0] == u'=')) {
                // Splits "[>=100]" into the operator ">=" and the number 100. The bracket itself
                // leaves no token, so it prints nothing. Text that is no number reads as 0.
                int k = 0;
                while (k < in.size() && (in[k] == u'<' || in[k] == u'>' || in[k] == u'='))
                    ++k;
                s.hasCondition = true;
                s.condOp = in.left(k);
                s.condValue = in.mid(k).trimmed().toDouble();
            }
            // colours and other bracketed words change nothing in the text
        } else if (c == u'0' || c == u'#' || c == u'?') {
            // after seconds, ".0" counts tenths of a second
            if (c == u'0' && !s.tokens.empty() && s.tokens.back().type == Tok::SubSecond) {
                // For "ss.000" the point makes a sub-second token of length 0 and the three zeros
                // raise it to 3.
                ++s.tokens.back().len;
            } else {
                s.tokens.push_back({ Tok::Digit, QString(), c, 0 });
            }
            ++i;
        } else if (c == u'.') {
            // Looks back past literals for the nearest real token. Only a point behind seconds, or
            // elapsed seconds, and in front of a "0" opens a fraction of a second.
            bool afterSeconds = false;
            for (auto it = s.tokens.rbegin(); it != s.tokens.rend(); ++it) {
                if (it->type == Tok::Literal)
                    continue;
                afterSeconds = it->type == Tok::Second || (it->type == Tok::Elapsed && it->text == u's');
                break;
            }
            if (afterSeconds && i + 1 < n && code.at(i + 1) == u'0')
                s.tokens.push_back({ Tok::SubSecond, QString(), QChar(), 0 });
            else
                s.tokens.push_back({ Tok::Point, QString(), QChar(), 0 });
            ++i;
        } else if (c == u',') {
            s.tokens.push_back({ Tok::Comma, QString(), QChar(u','), 0 });
            ++i;
        } else if (c == u'%') {
            s.tokens.push_back({ Tok::Percent, QString(), QChar(), 0 });
            ++i;
        } else if ((c == u'E' || c == u'e') && i + 1 < n
            && (code.at(i + 1) == u'+' || code.at(i + 1) == u'-')) {
            // The sign is part of the token because it decides whether a positive exponent shows
            // its "+". An "E" with no sign behind it is ordinary text.
            s.tokens.push_back({ Tok::Exp, QString(), code.at(i + 1), 0 });
            i += 2;
        } else if (c == u'@') {
            s.tokens.push_back({ Tok::At, QString(), QChar(), 0 });
            ++i;
        } else if (code.mid(i, 7).compare(QLatin1String("general"), Qt::CaseInsensitive) == 0) {
            s.tokens.push_back({ Tok::General, QString(), QChar(), 0 });
            i += 7;
        } else if (code.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            // The mark is taken whole; read letter by letter, its "m" would become a month and
            // would then take part in the minutes search. The length, 5 or 3, later tells "AM"
            // from "A".
            s.tokens.push_back({ Tok::AmPm, code.mid(i, 5), QChar(), 5 });
            i += 5;
        } else if (code.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            s.tokens.push_back({ Tok::AmPm, code.mid(i, 3), QChar(), 3 });
            i += 3;
        } else if (lc == u'y' || lc == u'm' || lc == u'd' || lc == u'h' || lc == u's') {
            // The run length selects the form, such as "d", "dd" or "ddd", so a run has to become
            // a single token.
            const int len = runOf(code, i, lc);
            const Tok t = lc == u'y' ? Tok::Year
                : lc == u'm'         ? Tok::Month
                : lc == u'd'         ? Tok::Day
                : lc == u'h'         ? Tok::Hour
                                     : Tok::Second;
            s.tokens.push_back({ t, QString(), QChar(), len });
            i += len;
        } else {
            addLiteral(s, QString(c));
            ++i;
        }
    }

    for (const Token& t : s.tokens)
        if (isDateTok(t.type))
            s.date = true;

    if (s.date) {
        // "m" and "mm" are minutes right after hours or right before seconds
        for (size_t k = 0; k < s.tokens.size(); ++k) {
            Token& t = s.tokens[k];
            // Three letters and more are month names, which cannot mean minutes.
            if (t.type != Tok::Month || t.len > 2)
                continue;
            bool minutes = false;
            // Only the nearest date part on either side counts. In "h:mm" the hour before makes
            // "mm" minutes, and in "mm:ss" the seconds after do. In "m/d/yyyy" the next part is a
            // day, so "m" stays a month.
            for (size_t p = k; p-- > 0;) {
                const Token& q = s.tokens[p];
                if (!isDateTok(q.type))
                    continue;
                minutes = q.type == Tok::Hour || (q.type == Tok::Elapsed && q.text == u'h');
                break;
            }
            for (size_t p = k + 1; !minutes && p < s.tokens.size(); ++p) {
                const Token& q = s.tokens[p];
                if (!isDateTok(q.type))
                    continue;
                minutes = q.type == Tok::Second || (q.type == Tok::Elapsed && q.text == u's');
                break;
            }
            if (minutes)
                t.type = Tok::Minute;
        }
        for (Token& t : s.tokens) {
            if (t.type == Tok::AmPm)
                s.hasAmPm = true;
            // digits, commas and points in a date are shown as they are
            if (t.type == Tok::Digit || t.type == Tok::Comma) {
                t.type = Tok::Literal;
                t.text = QString(t.ch);
            } else if (t.type == Tok::Point) {
                t.type = Tok::Literal;
                t.text = QStringLiteral(".");
            } else if (t.type == Tok::Percent) {
                t.type = Tok::Literal;
                t.text = QStringLiteral("%");
            }
        }
        // Returning here leaves the counts at zero and plain false, so a date section has to go to
        // renderDate.
        return s;
    }

    // Number section: classify the commas and count the placeholders.
    const int count = static_cast<int>(s.tokens.size());
    bool afterPoint = false, afterExp = false;
    for (int k = 0; k < count; ++k) {
        Token& t = s.tokens[k];
        switch (t.type) {
        case Tok::Digit:
            if (afterExp)
                ++s.expCount;
            else if (afterPoint)
                ++s.decCount;
            else
                ++s.intCount;
            break;
        case Tok::Point:
            // The first point ahead of any exponent separates the decimals; later ones are printed
            // as text.
            if (afterPoint || afterExp) {
                t.type = Tok::Literal;
                t.text = QStringLiteral(".");
            } else {
                afterPoint = s.hasPoint = true;
            }
            break;
        case Tok::Exp:
            afterExp = s.hasExp = true;
            break;
        case Tok::Percent:
            ++s.percent;
            break;
        case Tok::At:
            s.hasAt = true;
            break;
        case Tok::General:
            s.hasGeneral = true;
            break;
        case Tok::Comma: {
            // A run of commas is judged as one, by the tokens at its two ends, so the commas in
            // "0,," both see the digit before and none after.
            int prev = k - 1;
            while (prev >= 0 && s.tokens[prev].type == Tok::Comma)
                --prev;
            int next = k + 1;
            while (next < count && s.tokens[next].type == Tok::Comma)
                ++next;
            const bool digitBefore = prev >= 0 && s.tokens[prev].type == Tok::Digit;
            const bool digitAfter = next < count && s.tokens[next].type == Tok::Digit;
            // Between two digits of the integer part a comma asks for grouping, as in "#,##0".
            // Behind the last digit it scales: "0,," shows 1234567 as 1. A comma that follows no
            // digit, or follows the exponent, keeps ',' and is printed.
            if (digitBefore && digitAfter && !afterPoint && !afterExp) {
                t.ch = u't';
                s.thousands = true;
            } else if (digitBefore && !afterExp) {
                t.ch = u's';
                ++s.scale;
            }
            break;
        }
        case Tok::Literal:
            // The slash counts only once a placeholder has been seen, so a leading "/" does not
            // make the section a fraction.
            if (t.text.contains(u'/') && s.intCount + s.decCount > 0)
                s.fraction = true;
            break;
        default:
            break;
        }
    }
    // the kinds of the integer and decimal placeholders, in order, for the rendering
    bool inDec = false;
    for (const Token& t : s.tokens) {
        if (t.type == Tok::Exp)
            break;
        if (t.type == Tok::Point)
            inDec = true;
        else if (t.type == Tok::Digit)
            (inDec ? s.decKinds : s.intKinds) += static_cast<char>(t.ch.unicode());
    }
    // The quick renderer handles integer placeholders made of any number of "#" and then exactly
    // one "0", with only "0" after the point. "#,##0.00" qualifies through its kinds "###0" and
    // "00"; "000" and "0.0#" do not.
    s.plain = !s.fraction && !s.hasAt && !s.hasGeneral && !s.hasExp && s.percent == 0 && s.scale == 0
        && s.intCount > 0 && s.intKinds.back() == '0'
        && s.intKinds.find_first_not_of('#') == s.intKinds.size() - 1
        && s.decKinds.find_first_not_of('0') == std::string::npos;
    // A literal such as "$" or the blank from "_)" is enough to send the section down the general
    // road, since the quick one prints digits, commas and a point only.
    for (const Token& t : s.tokens)
        if (t.type != Tok::Digit && t.type != Tok::Point && !(t.type == Tok::Comma && t.ch == u't'))
            s.plain = false;
    return s;
}

// The plain patterns ("0", "0.00", "#,##0.00"): the integer digits (at least one), grouped when
// asked, then the decimals.
QString renderPlain(const Section& s, double a)
{
    // An empty result means the digits would not fit the buffer. renderNumber takes that as a sign
    // to go on with its general road, so the caller must not show it as a finished text.
    char buf[96];
    size_t n = 0;
    if (uint64_t scaled; scaledFast(a, s.decCount, scaled)) {
        // the digits straight from the scaled whole number, written backwards
        char rev[40];
        // For 1234.5 under "#,##0.00" the scaled number is 123450. The characters are written as
        // 0, 5, point, 4, 3, 2, comma, 1 and then reversed to "1,234.50".
        size_t r = 0;
        for (int k = 0; k < s.decCount; ++k, scaled /= 10)
            rev[r++] = static_cast<char>('0' + scaled % 10);
        if (s.hasPoint)
            rev[r++] = '.';
        int group = 0;
        // Runs at least once, so a value below one still gets its "0" before the point.
        do {
            if (s.thousands && group == 3) {
                rev[r++] = ',';
                group = 0;
            }
            rev[r++] = static_cast<char>('0' + scaled % 10);
            scaled /= 10;
            ++group;
        } while (scaled != 0);
        while (r > 0)
            buf[n++] = rev[--r];
        return QString::fromLatin1(buf, static_cast<qsizetype>(n));
    }
    const Decimal d = roundDecimal(a, s.decCount);
    const std::string& digits = d.intPart.empty() ? std::string("0") : d.intPart;
    // Counts the digits, the decimals, at most one comma for three digits, the point and a spare.
    if (digits.size() + d.frac.size() + digits.size() / 3 + 2 > sizeof buf)
        return QString(); // beyond any number a cell holds; the caller shows it the long way
    for (size_t i = 0; i < digits.size(); ++i) {
        if (s.thousands && i > 0 && (digits.size() - i) % 3 == 0)
            buf[n++] = ',';
        buf[n++] = digits[i];
    }
    if (s.hasPoint)
        buf[n++] = '.';
    for (char c : d.frac)
        buf[n++] = c;
    return QString::fromLatin1(buf, static_cast<qsizetype>(n));
}

// Sections with no number layout of their own fall back on generalNumber, and plain ones on
// renderPlain. For the rest the order matters: percent and scaling first, then the exponent, then
// rounding, then the walk over the tokens. Rounding earlier would lose digits that the scaling
// brings into view.
QString renderNumber(const Section& s, double a)
{
    // a >= 0 here; the caller decides the sign.
    if (s.fraction || (s.hasAt && !s.hasDigits()) || (s.hasGeneral && !s.hasDigits())) {
        QString out;
        for (const Token& t : s.tokens) {
            if (t.type == Tok::Literal)
                out += t.text;
            else if (t.type == Tok::At || t.type == Tok::General || t.type == Tok::Digit) {
                if (t.type == Tok::Digit && s.fraction)
                    continue;
                out += generalNumber(a);
            }
        }
        if (s.fraction)
            return generalNumber(a);
        return out;
    }
    if (s.plain) {
        if (QString out = renderPlain(s, a); !out.isEmpty())
            return out;
    }
    // 0.125 under "0%" becomes 12.5 here and rounds to "13%" further on.
    for (int k = 0; k < s.percent; ++k)
        a *= 100;
    for (int k = 0; k < s.scale; ++k)
        a /= 1000;
    if (!std::isfinite(a))
        return QStringLiteral("########"); // scaled past what a number can hold

    int exponent = 0;
    if (s.hasExp) {
        // With several integer placeholders of which the first is "#", the exponent moves in steps
        // of their count. "##0.0E+0" steps by 3, so 12345 has e = 4, which floors to 3, and shows
        // as "12.3E+3". Other layouts use a step of 1.
        const int step = s.intCount > 1 && !s.tokens.empty() ? [&] {
            for (const Token& t : s.tokens)
                if (t.type == Tok::Digit)
                    return t.ch == u'#' ? s.intCount : 1;
            return 1;
        }() : 1;
        const int intDigits = step > 1 ? 1 : std::max(1, s.intCount);
        int e = decimalExponent(a);
        // floor, unlike integer division, also steps down for negative exponents: 0.00012 has e =
        // -4, which becomes -6, and shows as "120.0E-6". Without steps, the exponent drops by one
        // for each integer digit beyond the first, so "00.0E+0" shows 12345 as "12.3E+3".
        if (step > 1)
            e = static_cast<int>(std::floor(static_cast<double>(e) / step)) * step;
        else
            e -= intDigits - 1;
        exponent = a == 0 ? 0 : e;
        double mant = a / std::pow(10.0, exponent);
        // A trial rounding, only to see whether the mantissa grows a digit. Under "0.00E+00" 9.996
        // would read 10.00, so the exponent goes up by one and the mantissa becomes 0.9996, which
        // rounds to 1.00.
        Decimal d = roundDecimal(mant, s.decCount);
        const int limit = step > 1 ? step : intDigits;
        if (static_cast<int>(d.intPart.size()) > limit) { // 9.999 rounded up to 10.00
            exponent += step;
            mant = a / std::pow(10.0, exponent);
        }
        a = mant;
        // For the very smallest values the power of ten itself underflows to zero and the division
        // gives infinity.
        if (!std::isfinite(a))
            return QStringLiteral("########");
    }

    const Decimal d = roundDecimal(a, s.decCount);

    // Integer placeholders, filled from the right; the leftmost takes every digit left over. A
    // placeholder without a digit shows '0' as a zero, '?' as a blank and '#' as nothing.
    auto filler = [](char kind) { return kind == '0' ? "0" : kind == '?' ? " " : ""; };
    std::string grouped;
    if (s.thousands) {
        // With grouping, the "0" placeholders set the least number of digits: 5 under "0,000" is
        // padded to "0005" and becomes "0,005".
        int zeros = 0;
        for (char k : s.intKinds)
            if (k == '0')
                ++zeros;
        std::string digits = d.intPart;
        if (static_cast<int>(digits.size()) < zeros)
            digits.insert(0, static_cast<size_t>(zeros) - digits.size(), '0');
        grouped = groupThousands(digits);
    }
    const int intLen = static_cast<int>(d.intPart.size());
    auto appendInt = [&](QString& out, int k) {
        // The grouped text is complete, so it goes out whole at the first placeholder and the
        // others add nothing.
        if (s.thousands) {
            if (k == 0)
                out += QLatin1StringView(grouped);
            return;
        }
        // Lines the digits up with the right end of the placeholders. 12 under "000" gives -1, 0
        // and 1, hence "012". 12345 under "000" gives 2, 3 and 4, so the first placeholder prints
        // "123" and the next two "4" and "5".
        const int at = k + intLen - s.intCount; // the digit this placeholder shows
        if (k == 0 && at >= 0)
            out += QLatin1StringView(d.intPart.data(), at + 1);
        else if (at >= 0)
            out += QLatin1Char(d.intPart[static_cast<size_t>(at)]);
        else
            out += QLatin1StringView(filler(s.intKinds[static_cast<size_t>(k)]));
    };
    // Decimal placeholders: trailing zeros vanish under '#' and turn to blanks under '?'.
    int lastShown = s.decCount - 1;
    // Stops at the first digit that is not zero or that a "0" placeholder insists on. 1.5 under
    // "0.0#" has the decimals "50", of which only the 5 remains.
    while (lastShown >= 0 && d.frac[static_cast<size_t>(lastShown)] == '0'
        && s.decKinds[static_cast<size_t>(lastShown)] != '0')
        --lastShown;
    auto appendDec = [&](QString& out, int k) {
        if (k <= lastShown)
            out += QLatin1Char(d.frac[static_cast<size_t>(k)]);
        else if (s.decKinds[static_cast<size_t>(k)] == '?')
            out += u' ';
    };

    QString out;
    out.reserve(24);
    int ii = 0, di = 0;
    // Equal to expCount only until the first exponent placeholder has been passed, which is how
    // the code below knows to print the digits once.
    int expDigitsLeft = s.expCount;
    bool inInt = true, inExp = false, intEmitted = false;
    // The magnitude only; the sign is printed with the "E".
    const QString expText = QString::number(std::abs(exponent));
    for (const Token& t : s.tokens) {
        switch (t.type) {
        case Tok::Literal:
            out += t.text;
            break;
        case Tok::Digit:
            if (inExp) {
                // all exponent digits come out at the first placeholder, padded to the count
                if (expDigitsLeft == s.expCount) {
                    QString e = expText;
                    while (e.size() < s.expCount)
                        e.prepend(u'0');
                    out += e;
                }
                --expDigitsLeft;
            } else if (inInt) {
                appendInt(out, ii++);
                intEmitted = true;
            } else {
                appendDec(out, di++);
            }
            break;
        case Tok::Point:
            // A format such as ".00" has no place for the whole part, so it goes out just before
            // the point: 12.5 shows as "12.50" and 0.5 as ".50".
            if (!intEmitted && s.intCount == 0)
                out += QLatin1StringView(d.intPart);
            inInt = false;
            out += u'.';
            break;
        case Tok::Comma:
            // Grouping and scaling commas have already done their work on the digits and print
            // nothing here.
            if (t.ch == u',')
                out += u',';
            break;
        case Tok::Percent:
            out += u'%';
            break;
        case Tok::Exp:
            inInt = false;
            inExp = true;
            out += u'E';
            // "E-" shows a sign for negative exponents only, "E+" for both.
            if (exponent < 0)
                out += u'-';
            else if (t.ch == u'+')
                out += u'+';
            break;
        case Tok::At:
        case Tok::General:
            out += generalNumber(a);
            break;
        default:
            break;
        }
    }
    return out;
}

QString pad2(int v)
{
    return QString::number(v).rightJustified(2, u'0');
}

// The whole part of the serial counts days and the fraction is the time of day. The time is
// rounded once, to the smallest unit the section shows, before it is split into hours, minutes and
// seconds, so the parts agree with one another. Serials out of range give hash marks.
QString renderDate(const Section& s, double serial, bool date1904)
{
    const QString overflow = QStringLiteral("########");
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466.0)
        return overflow;
    int subLen = 0;
    // The longest sub-second run sets the precision, at most three digits. Without any, the time
    // is rounded to whole seconds.
    for (const Token& t : s.tokens)
        if (t.type == Tok::SubSecond)
            subLen = std::max(subLen, std::min(t.len, 3));
    const double unit = std::pow(10.0, subLen); // parts of a second kept
    long long days = static_cast<long long>(std::floor(serial));
    long long ticks = std::llround((serial - static_cast<double>(days)) * 86400.0 * unit);
    const long long perDay = static_cast<long long>(86400 * unit);
    // Rounding can reach a full day: 1.9999999 gives 86400 ticks at whole seconds and has to show
    // as midnight of day 2, not as hour 24.
    if (ticks >= perDay) {
        ++days;
        ticks -= perDay;
    }
    const long long totalSeconds = ticks / static_cast<long long>(unit);
    const long long sub = ticks % static_cast<long long>(unit);
    // Larger units are cut, not rounded, so 10:15:59 under "h:mm" shows 10:15.
    const int hour = static_cast<int>(totalSeconds / 3600);
    const int minute = static_cast<int>(totalSeconds / 60 % 60);
    const int second = static_cast<int>(totalSeconds % 60);

    int year, month, day, weekday;
    if (date1904) {
        // Day 0 is 1 January 1904, a Friday; adding 5 below gives its index in kDays.
        const QDate dt = QDate(1904, 1, 1).addDays(days);
        year = dt.year();
        month = dt.month();
        day = dt.day();
        weekday = static_cast<int>((days + 5) % 7);
    } else {
        // the 1900 system counts a 29 February 1900 that never was, and a day 0
        if (days == 0) {
            year = 1900;
            month = 1;
            day = 0;
        } else if (days == 60) {
            year = 1900;
            month = 2;
            day = 29;
        } else {
            // The starting day shifts by one around the invented leap day: serial 1 is 1 January
            // 1900 counted from 12/31/1899, and serial 61 is 1 March 1900 counted from 12/30/1899.
            const QDate dt
                = days < 60 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days);
            year = dt.year();
            month = dt.month();
            day = dt.day();
        }
        // Serial 61 gives 4, Thursday, which is right for 1 March 1900. Serials before 60 follow
        // the same unbroken count, so serial 1 comes out as Sunday although the real 1 January
        // 1900 was a Monday.
        weekday = static_cast<int>((days + 6) % 7);
    }

    QString out;
    for (const Token& t : s.tokens) {
        switch (t.type) {
        case Tok::Literal:
            out += t.text;
            break;
        case Tok::Year:
            out += t.len <= 2 ? pad2(year % 100) : QString::number(year).rightJustified(4, u'0');
            break;
        case Tok::Month:
            // Three letters give the short name, five the first letter, and four or more than five
            // the full name.
            if (t.len == 1)
                out += QString::number(month);
            else if (t.len == 2)
                out += pad2(month);
            else if (t.len == 3)
                out += QLatin1String(kMonths[month - 1]).left(3);
            else if (t.len == 5)
                out += QLatin1String(kMonths[month - 1]).left(1);
            else
                out += QLatin1String(kMonths[month - 1]);
            break;
        case Tok::Day:
            // One or two letters show the day of the month; from three on it is the name of the
            // weekday.
            if (t.len == 1)
                out += QString::number(day);
            else if (t.len == 2)
                out += pad2(day);
            else if (t.len == 3)
                out += QLatin1String(kDays[weekday]).left(3);
            else
                out += QLatin1String(kDays[weekday]);
            break;
        case Tok::Hour: {
            int h = hour;
            // Hour 0 and hour 12 both show as 12, and 13 shows as 1.
            if (s.hasAmPm)
                h = h % 12 == 0 ? 12 : h % 12;
            out += t.len >= 2 ? pad2(h) : QString::number(h);
            break;
        }
        case Tok::Minute:
            out += t.len >= 2 ? pad2(minute) : QString::number(minute);
            break;
        case Tok::Second:
            out += t.len >= 2 ? pad2(second) : QString::number(second);
            break;
        case Tok::AmPm: {
            // Taken from the 24-hour value, since the 12-hour one no longer tells morning from
            // evening.
            const bool pm = hour >= 12;
            QString mark = t.len == 5 ? (pm ? QStringLiteral("PM") : QStringLiteral("AM"))
                                      : (pm ? QStringLiteral("P") : QStringLiteral("A"));
            if (t.text.at(0).isLower())
                mark = mark.toLower();
            out += mark;
            break;
        }
        case Tok::Elapsed: {
            // Elapsed units hold the whole span, days included: 1.5 shows 36 under "[h]" and 2160
            // under "[m]". Any other letter here is "s". Ordinary minutes and seconds beside it
            // still show only their remainder.
            long long v = t.text == u'h' ? days * 24 + hour
                : t.text == u'm'         ? (days * 24 + hour) * 60 + minute
                                         : days * 86400 + totalSeconds;
            out += QString::number(v).rightJustified(t.len, u'0');
            break;
        }
        case Tok::SubSecond: {
            const int len = std::min(t.len, 3);
            // Padded to the common precision before cutting, so 7 thousandths read "007" and a
            // shorter run beside it shows the leading "0".
            QString digits = QString::number(sub).rightJustified(subLen, u'0');
            out += u'.';
            out += digits.left(len);
            break;
        }
        default:
            break;
        }
    }
    return out;
}

// Splits at semicolons outside quotes and brackets. Quotes, brackets and escapes are copied
// unchanged because parseSection reads them again. The result has at least one part.
std::vector<QString> splitSections(const QString& code)
{
    std::vector<QString> parts;
    QString cur;
    bool quoted = false, bracket = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (quoted) {
            if (c == u'"')
                quoted = false;
        } else if (bracket) {
            if (c == u']')
                bracket = false;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'[') {
            bracket = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // The character after "\", "_" or "*" is copied along with its mark, so an escaped
            // semicolon or quote neither splits the code nor opens a quoted stretch.
            cur += c;
            if (i + 1 < code.size())
                cur += code.at(++i);
            continue;
        } else if (c == u';') {
            parts.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    // The last part is kept even when empty: "0;" has two sections, and its blank second one hides
    // negative numbers.
    parts.push_back(cur);
    return parts;
}

} // namespace

// Shows a number the way the General format does, within about 11 characters besides the sign.
// Moderate values are written as plain decimals with trailing zeros removed, the others in
// scientific form. renderNumber also uses it for sections without a digit layout.
QString generalNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    if (value == 0)
        return QStringLiteral("0");
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const double a = std::fabs(value);
    char buf[64];
    // The exponent is read after rounding, so 99999999999.9 already counts as 1E+11 here and takes
    // the scientific road.
    scientific(buf, a, 10); // 11 significant digits
    const int e = std::atoi(std::strchr(buf, 'e') + 1);
    if (e >= -4 && e <= 10) {
        // Digits and point together make 11 characters: 4/3 gets 9 decimals and shows 1.333333333,
        // while a value with three integer digits gets 7.
        const int decimals = e >= 0 ? std::max(0, 9 - e) : 9;
        const Decimal d = roundDecimal(a, decimals);
        if (d.intPart.size() <= 11) {
            std::string frac = d.frac;
            while (!frac.empty() && frac.back() == '0')
                frac.pop_back();
            QString out = sign + (d.intPart.empty() ? QStringLiteral("0") : latin(d.intPart));
            if (!frac.empty())
                out += u'.' + latin(frac);
            if (out != QLatin1String("0") && out != QLatin1String("-0"))
                return out;
        }
    }
    // A three-digit exponent costs one mantissa digit, which keeps both forms at 11 characters:
    // "1.23457E+20" and "1.2346E+100".
    scientific(buf, a, std::abs(e) >= 100 ? 4 : 5);
    std::string s = buf;
    const size_t ePos = s.find('e');
    s[ePos] = 'E';
    std::string mant = s.substr(0, ePos);
    if (mant.find('.') != std::string::npos) {
        // Zeros first, then a point left bare, so 1.00000E+20 shrinks to 1E+20.
        while (mant.back() == '0')
            mant.pop_back();
        if (mant.back() == '.')
            mant.pop_back();
    }
    return sign + latin(mant + s.substr(ePos));
}

// Leaves the section list empty for General and for an empty code; isGeneral and format rely on
// that. Another code yields at least one section, and anything past the fourth is dropped.
NumberFormat::NumberFormat(const QString& code)
    : m_code(code)
{
    if (code.isEmpty() || code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return;
    for (const QString& part : splitSections(code))
        m_sections.push_back(parseSection(part));
    if (m_sections.size() > 4)
        m_sections.resize(4);
}

// These are defined here because Section is complete only in this file, and copying or destroying
// the sections needs its full definition.
NumberFormat::~NumberFormat() = default;
NumberFormat::NumberFormat(const NumberFormat&) = default;
NumberFormat& NumberFormat::operator=(const NumberFormat&) = default;

bool NumberFormat::isGeneral() const
{
    return m_sections.empty();
}
// Judged by the first section alone, even if a later one holds date parts.
bool NumberFormat::isDate() const
{
    return !m_sections.empty() && m_sections.front().date;
}

// Ids without an entry give an empty code, which the constructor takes as General.
QString NumberFormat::builtinCode(int id)
{
    switch (id) {
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 5:
        return QStringLiteral("$#,##0_);($#,##0)");
    case 6:
        return QStringLiteral("$#,##0_);[Red]($#,##0)");
    case 7:
        return QStringLiteral("$#,##0.00_);($#,##0.00)");
    case 8:
        return QStringLiteral("$#,##0.00_);[Red]($#,##0.00)");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 11:
        return QStringLiteral("0.00E+00");
    case 12:
        return QStringLiteral("# ?/?");
    case 13:
        return QStringLiteral("# ?\?/??");
    case 14:
        return QStringLiteral("m/d/yyyy");
    case 15:
        return QStringLiteral("d-mmm-yy");
    case 16:
        return QStringLiteral("d-mmm");
    case 17:
        return QStringLiteral("mmm-yy");
    case 18:
        return QStringLiteral("h:mm AM/PM");
    case 19:
        return QStringLiteral("h:mm:ss AM/PM");
    case 20:
        return QStringLiteral("h:mm");
    case 21:
        return QStringLiteral("h:mm:ss");
    case 22:
        return QStringLiteral("m/d/yyyy h:mm");
    case 37:
        return QStringLiteral("#,##0_);(#,##0)");
    case 38:
        return QStringLiteral("#,##0_);[Red](#,##0)");
    case 39:
        return QStringLiteral("#,##0.00_);(#,##0.00)");
    case 40:
        return QStringLiteral("#,##0.00_);[Red](#,##0.00)");
    case 41:
        // Four sections: positive, negative in parentheses, a dash for zero, and text. The fill
        // blank after "*" prints nothing.
        return QStringLiteral("_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)");
    case 42:
        return QStringLiteral("_($* #,##0_);_($* (#,##0);_($* \"-\"_);_(@_)");
    case 43:
        return QStringLiteral("_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)");
    case 44:
        return QStringLiteral("_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"??_);_(@_)");
    case 45:
        return QStringLiteral("mm:ss");
    case 46:
        return QStringLiteral("[h]:mm:ss");
    case 47:
        return QStringLiteral("mm:ss.0");
    case 48:
        return QStringLiteral("##0.0E+0");
    case 49:
        return QStringLiteral("@");
    default:
        return QString();
    }
}

// Chooses the section first, then renders the magnitude and puts the sign back where the section
// does not express it. Explicit conditions replace the usual split into positive, negative and
// zero.
QString NumberFormat::format(double value, bool date1904) const
{
    if (m_sections.empty())
        return generalNumber(value);
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");

    // The sections that format numbers; a last section holding '@' is the text section.
    size_t numeric = m_sections.size();
    // A fourth section is the text section whatever it holds. With fewer, the last one must have
    // "@" and no digits. A lone "@" is not taken away, so numbers under it still render, as
    // General.
    if (numeric == 4
        || (numeric > 1 && m_sections[numeric - 1].hasAt && !m_sections[numeric - 1].hasDigits()))
        --numeric;
    if (numeric == 0)
        return generalNumber(value);

    const Section* sec = &m_sections[0];
    bool absolute = false;
    if (m_sections[0].hasCondition || (numeric > 1 && m_sections[1].hasCondition)) {
        // When only the second section has a condition, the first takes the values from zero up.
        if (m_sections[0].hasCondition ? m_sections[0].condition(value) : value >= 0) {
            sec = &m_sections[0];
        } else if (numeric > 1 && (!m_sections[1].hasCondition || m_sections[1].condition(value))) {
            sec = &m_sections[1];
            // A negative value gives up its sign in the second section, as it does when sections
            // are chosen by sign.
            absolute = !m_sections[1].hasCondition || value < 0;
        } else if (numeric > 2) {
            sec = &m_sections[2];
        } else {
            // No section accepts the value, as with 10 under "[>100]0;[>50]0".
            return QString(QStringLiteral("#")).repeated(8);
        }
    } else if (numeric >= 3 && value == 0) {
        sec = &m_sections[2];
    } else if (numeric >= 2 && value < 0) {
        sec = &m_sections[1];
        // The negative section brings its own marks, so -5 under "$#,##0_);($#,##0)" shows "($5)"
        // without a minus.
        absolute = true;
    }

    // Dates get the signed value, so a negative serial shows hash marks and not the date of its
    // magnitude.
    if (sec->date)
        return renderDate(*sec, value, date1904);

    const double a = std::fabs(value);
    QString body = renderNumber(*sec, a);
    if (value < 0 && !absolute) {
        // a value that rounds to zero shows no sign
        bool nonzero = false;
        // -0.3 under "0" gives the body "0", which stays without a minus. When there is one it
        // goes in front of everything, literals included: -5 under "$0" is "-$5".
        for (QChar c : body)
            if (c.isDigit() && c != u'0')
                nonzero = true;
        if (nonzero)
            body.prepend(u'-');
    }
    return body;
}

// Without a text section the text comes back unchanged. Unlike in format, a single section with
// "@" counts as the text section here.
QString NumberFormat::formatText(const QString& text) const
{
    const Section* textSection = nullptr;
    if (m_sections.size() == 4)
        textSection = &m_sections[3];
    else if (!m_sections.empty() && m_sections.back().hasAt && !m_sections.back().hasDigits())
        textSection = &m_sections.back();
    if (!textSection)
        return text;
    if (textSection->tokens.size() == 1 && textSection->tokens[0].type == Tok::At)
        return text; // "@", the usual text format, shows the text as it is
    QString out;
    // Literals and "@" alone produce output, so "_(@_)" puts one blank on either side of the text
    // and an "@" written twice repeats it.
    for (const Token& t : textSection->tokens) {
        if (t.type == Tok::Literal)
            out += t.text;
        else if (t.type == Tok::At)
            out += text;
    }
    return out;
}

} // namespace vexa::wb
