#pragma once
#include <QString>
#include <memory>
#include <vector>

namespace vexa::wb {

// A spreadsheet number format code ("0.00", "#,##0", "000-00-0000", "m/d/yyyy", "@" ...) turned into
// the text a spreadsheet shows for a value, with the US conventions (period for decimals, comma for
// thousands, English month names) whatever the machine's locale.
class NumberFormat {
public:
    // An empty code or "General" is the General format.
    explicit NumberFormat(const QString& code = QString());
    ~NumberFormat();
    NumberFormat(const NumberFormat&);
    NumberFormat& operator=(const NumberFormat&);

    // The code of a built-in format id as an en-US spreadsheet shows it (14 is "m/d/yyyy"); the empty
    // text (General) for ids that have none.
    static QString builtinCode(int id);

    const QString& code() const { return m_code; }
    bool isGeneral() const;
    // True when the positive section shows a date or a time.
    bool isDate() const;

    // The displayed text of a number. A date serial counts from 1900 (with the spreadsheet's
    // 29 February 1900) or from 1904 when the workbook says so.
    QString format(double value, bool date1904 = false) const;
    // The displayed text of a text cell: the text section's literals around the text, or the text.
    QString formatText(const QString& text) const;

    struct Section;

private:
    QString m_code;
    std::vector<Section> m_sections;
};

// The General format: up to 11 significant characters, scientific notation beyond.
QString generalNumber(double value);

} // namespace vexa::wb
