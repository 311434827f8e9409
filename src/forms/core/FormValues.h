#pragma once
// One form as plain values: its key and the text of each column, as the screen shows it (apostrophes
// as typed). The record operations read and write the columns the descriptor names, whatever the form.
#include "forms/core/FormDescriptor.h"
#include "forms/core/FormKey.h"

#include <QHash>
#include <QString>

namespace vexa::forms {

struct FormValues {
    FormKey key;

    // The text of a column; empty when it was never set. Column names compare without regard to case.
    QString value(const QString& column) const { return m_columns.value(column.toUpper()); }
    bool has(const QString& column) const { return m_columns.contains(column.toUpper()); }
    void set(const QString& column, const QString& text)
    {
        if (!column.isEmpty())
            m_columns.insert(column.toUpper(), text);
    }
    bool isEmpty() const { return m_columns.isEmpty(); }

private:
    QHash<QString, QString> m_columns;
};

// The rules a save judges a form by, on the boxes as they are now. The defaults read the descriptor;
// a form whose rules no data can say derives from this.
class FormRules {
public:
    virtual ~FormRules() = default;
    // Finished: the corrected mark reads "X", or a box of the finished test passes the form's test.
    virtual bool isFinished(const FormDescriptor& form, const FormValues& values) const;
    // The amount rule: a box that counts holds more than blanks, or a mark the form allows excuses it.
    virtual bool meetsAmountRule(const FormDescriptor& form, const FormValues& values) const;
};

const FormRules& defaultRules();

} // namespace vexa::forms
