#pragma once
// One form as plain values: its key and the text of each column, as the screen shows it (apostrophes
// as typed). The record operations read and write the columns the descriptor names, whatever the form.
#include "forms/core/FormDescriptor.h"
#include "forms/core/FormKey.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace vexa::forms {

struct FormValues {
    FormKey key;

    // The text of a column; empty when it was never set. Column names compare without regard to case.
    QString value(const QString& column) const
    {
        return isUpperName(column) ? m_columns.value(column) : m_columns.value(column.toUpper());
    }
    bool has(const QString& column) const
    {
        return isUpperName(column) ? m_columns.contains(column) : m_columns.contains(column.toUpper());
    }
    void set(const QString& column, const QString& text)
    {
        if (!column.isEmpty())
            m_columns.insert(upperName(column), text);
    }
    bool isEmpty() const { return m_columns.isEmpty(); }

private:
    // The column name in capitals. The descriptors name their columns in capitals already, and a
    // save or an import reads each of them many times: such a name is used as it is, uncopied.
    static bool isUpperName(const QString& column)
    {
        for (const QChar c : column)
            if (c.unicode() >= 0x80 || (c >= u'a' && c <= u'z'))
                return false;
        return true;
    }
    static QString upperName(const QString& column)
    {
        return isUpperName(column) ? column : column.toUpper();
    }
    QHash<QString, QString> m_columns;
};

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
