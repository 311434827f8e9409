#pragma once
// One form as plain values: its key and the text of each column, as the screen shows it (apostrophes
// as typed). The record operations read and write the columns the descriptor names, whatever the form.
#include "forms/core/FormDescriptor.h"
#include "forms/core/FormKey.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace vexa::forms {

struct FormValues {
    FormKey key;

    FormValues() = default;
    // A copy takes the columns, not the names its original was asked for.
    FormValues(const FormValues& other)
        : key(other.key)
        , m_index(other.m_index)
        , m_texts(other.m_texts)
    {
    }
    FormValues(FormValues&&) noexcept = default;
    FormValues& operator=(const FormValues& other)
    {
        if (this != &other) {
            key = other.key;
            m_index = other.m_index;
            m_texts = other.m_texts;
            m_asked.reset();
        }
        return *this;
    }
    FormValues& operator=(FormValues&&) noexcept = default;
    ~FormValues() = default;

    // The text of a column; empty when it was never set. Column names compare without regard to case.
    QString value(const QString& column) const
    {
        const qsizetype at = find(column);
        return at < 0 ? QString() : m_texts[size_t(at)];
    }
    bool has(const QString& column) const { return find(column) >= 0; }
    void set(const QString& column, const QString& text)
    {
        if (column.isEmpty())
            return;
        Asked& asked = askedFor(column);
        qsizetype at = find(column, asked);
        if (at >= 0) {
            m_texts[size_t(at)] = text;
            return;
        }
        at = qsizetype(m_texts.size());
        m_index.insert(Name { upperName(column) }, at);
        m_texts.push_back(text);
        asked = { column, at, at + 1 };
    }
    bool isEmpty() const { return m_texts.empty(); }

private:
    // A column name, kept in capitals. Its hash and its comparison fold ASCII letters, so that a name
    // of ASCII characters (all of the catalog's, in whatever case a descriptor writes them) is looked
    // up as it stands, neither copied nor upper-cased: a save and an import read each column many
    // times a row. A name with any other character is upper-cased whole, as the stored names are.
    struct Name {
        QString text;
        bool upper = true; // no small ASCII letter in it: hashed as it stands
        static constexpr char16_t fold(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }
        friend bool operator==(const Name& a, const Name& b) noexcept
        {
            if (a.text.size() != b.text.size())
                return false;
            if (QStringView(a.text) == QStringView(b.text))
                return true;
            const QChar* x = a.text.constData();
            const QChar* y = b.text.constData();
            for (qsizetype i = 0, n = a.text.size(); i < n; ++i)
                if (fold(x[i].unicode()) != fold(y[i].unicode()))
                    return false;
            return true;
        }
        // The hash of the name in capitals: of the text itself, or of its capitals laid out on the stack.
        friend size_t qHash(const Name& name, size_t seed) noexcept
        {
            if (name.upper)
                return qHash(QStringView(name.text), seed);
            const qsizetype n = name.text.size();
            QVarLengthArray<char16_t, 64> upper(n);
            const QChar* c = name.text.constData();
            for (qsizetype i = 0; i < n; ++i)
                upper[i] = fold(c[i].unicode());
            return qHash(QStringView(upper.constData(), n), seed);
        }
    };
    // The name as it is looked up, told in one pass over it, four characters at a time.
    static Name lookupName(const QString& column)
    {
        const QChar* c = column.constData();
        const qsizetype n = column.size();
        constexpr quint64 high = 0xFF80FF80FF80FF80ULL; // of a character outside ASCII
        quint64 lower = 0; // bit 7 of a character from 'a' to 'z', in any of the four
        qsizetype i = 0;
        for (; i + 4 <= n; i += 4) {
            quint64 w;
            std::memcpy(&w, c + i, sizeof w);
            if (w & high)
                return { column.toUpper(), true };
            // Below 0x80 each, no sum carries into the next character: bit 7 is set from 'a' on in the
            // first sum, from '{' on in the second.
            lower |= (w + 0x001F001F001F001FULL) & ~(w + 0x0005000500050005ULL) & 0x0080008000800080ULL;
        }
        for (; i < n; ++i) {
            const char16_t u = c[i].unicode();
            if (u >= 0x80)
                return { column.toUpper(), true };
            if (u >= u'a' && u <= u'z')
                lower = 1;
        }
        return { column, lower == 0 };
    }
    // The column name in capitals: the stored form of the name.
    static QString upperName(const QString& column)
    {
        Name name = lookupName(column);
        if (name.upper)
            return name.text;
        for (QChar& c : name.text)
            c = QChar(Name::fold(c.unicode()));
        return name.text;
    }
    // A name asked for before, by the text it was asked with: a save and an import ask for the same
    // columns row after row, with the same texts (the descriptor's names, the plan's keys, literals),
    // and such a text is told by where its characters stand, without hashing it. The entry keeps a
    // share of the text, so no other name can come to stand there while it is kept; a text that
    // stands elsewhere is looked up by its name and takes the entry.
    struct Asked {
        QString name;
        qsizetype at = -1; // the column's place in m_texts; -1: not set
        qsizetype columns = -1; // the columns set when a name not set was asked for
    };
    static constexpr int kAskedBits = 8;
    using AskedNames = std::array<Asked, size_t(1) << kAskedBits>;
    Asked& askedFor(const QString& column) const
    {
        if (!m_asked)
            m_asked = std::make_unique<AskedNames>();
        const auto p = quint64(reinterpret_cast<quintptr>(column.constData()));
        return (*m_asked)[size_t(((p >> 1) * 0x9E3779B97F4A7C15ULL) >> (64 - kAskedBits))];
    }
    qsizetype find(const QString& column) const { return find(column, askedFor(column)); }
    qsizetype find(const QString& column, Asked& asked) const
    {
        // A column not set is known so only while no column has been set since.
        if (asked.name.constData() == column.constData() && asked.name.size() == column.size()
            && (asked.at >= 0 || asked.columns == qsizetype(m_texts.size())))
            return asked.at;
        const auto it = m_index.constFind(lookupName(column));
        asked = { column, it == m_index.cend() ? -1 : *it, qsizetype(m_texts.size()) };
        return asked.at;
    }

    QHash<Name, qsizetype> m_index; // each column's place in m_texts
    std::vector<QString> m_texts;
    mutable std::unique_ptr<AskedNames> m_asked; // made at the first name asked for
};

// Whether a text is blanks alone, or nothing: what trimmed() leaves empty, told without a copy (the
// save's checks ask it of many boxes a row).
inline bool isBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// Why a form may not be saved, or what leaving a box warns of: the message (none for a silent
// refusal), its title (empty: the program's title and the form's name), whether it is critical or
// merely informs, and the column of the box the focus goes back to (none: it stays).
struct Refusal {
    QString message {};
    QString title {};
    bool critical = true;
    QString focusColumn {};
    bool invalidSsn = false; // the SSN rule's own message is shown instead
    // What leaving a box warns of while the save takes the form as it stands: told once for the value
    // in the box, after which the user goes on. Without it, the save refuses the same value.
    bool warns = false;
    // The other boxes, by column, that a rule on leaving a box judges it with: moving into one of them
    // is mending the pair, which is not refused; the save judges the pair.
    QStringList judgedWith {};
};

// The rules a save judges a form by, on the boxes as they are now. The defaults read the descriptor;
// a form whose rules no data can say derives from this.
class FormRules {
public:
    virtual ~FormRules() = default;
    // A rule between boxes that refuses the save; run after the name and date checks, before the
    // required dates, the state lines and the amount rule.
    virtual std::optional<Refusal> check(const FormDescriptor& form, const FormValues& values) const;
    // What leaving the box of `column` warns of; the warning names the box it judged, where the focus
    // goes back, as a save's refusal names its box, the boxes it judges that box with, and whether the
    // save takes the form all the same (warns).
    virtual std::optional<Refusal> leave(
        const FormDescriptor& form, const QString& column, const FormValues& values) const;
    // Finished: the corrected mark reads "X", or every date of the finished test is valid and a box of
    // the finished test passes the form's test (the dates alone where the test names no box).
    virtual bool isFinished(const FormDescriptor& form, const FormValues& values) const;
    // The amount rule: a box that counts holds more than blanks, or a mark the form allows excuses it.
    virtual bool meetsAmountRule(const FormDescriptor& form, const FormValues& values) const;
};

const FormRules& defaultRules();

// The date a date box's text stands for (BoxReader::date); nothing for any other text.
std::optional<QDate> readDate(const QString& text);
// A tax year box's text passes when empty or a year (BoxReader::year) no later than `latest`.
bool isTaxYear(const QString& text, int latest);
// What is wrong with the text of a date box: nothing, no date, or a year past the box's bound.
enum class DateFault { None, NoDate, YearTooLate };
DateFault dateFault(const DateBox& box, const QString& text, int taxYear);
// A date box's text as its column keeps it: the text itself, or, in a column of the date type, the
// date (NULL for an empty box; a text that is no date stays text, which the save refuses first).
QVariant storedDate(const DateBox& box, const QString& text);
// What a date box shows of its stored value: a stored date as mm/dd/yyyy, any other text as it is.
QString shownDate(const DateBox& box, const QString& stored);

} // namespace vexa::forms
