#pragma once
// The import tests' ground: the demonstration database, and workbooks as a user fills an import
// template (the form's sheet, its heading row, then the rows).
#include "common/morvconst.h"
#include "forms/core/FormDescriptor.h"
#include "forms/core/FormRegistry.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookWriter.h"

#include "support/DemoDatabaseTest.h"
#include "support/TestPaths.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>

namespace vexa::test {

// A number cell shown in the number format `format` (a formula's kept value reads so too).
struct ShownNumber {
    double value = 0;
    QString format;
};

// One sheet row: staging column -> a text cell, a number cell shown with thousands and cents (a
// double), a number cell shown as an SSN (a qint64), a date cell shown m/d/yyyy (a QDate), or a
// number cell in a format of its own (a ShownNumber).
using SheetRow = QList<std::pair<QString, QVariant>>;

// A cell's text as a spreadsheet program writes it into the file: each UTF-16 code unit XML cannot
// hold (U+FFFE, U+FFFF, half of a surrogate pair alone) as "_xHHHH_", which the readers give back as
// that unit.
inline QString spreadsheetText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool paired = (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            || (c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate());
        if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF || (c.isSurrogate() && !paired))
            out += QStringLiteral("_x") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0')
                + u'_';
        else
            out += c;
    }
    return out;
}

// Writes a workbook as a user fills the form's generated import template: its sheet (or
// `sheetName`), its heading row, then `rows`.
inline void writeImportWorkbook(const QString& path, const vexa::forms::FormDescriptor& form,
    const QList<SheetRow>& rows, const QString& sheetName = {})
{
    const auto tpl
        = vexa::wb::Workbook::load(QDir(programFolder())
                                       .filePath(QStringLiteral("Import_Templates/%1.xlsx")
                                                     .arg(QString::fromUtf8(form.appendGroup.fileBase))));
    const vexa::wb::Sheet& heads = tpl.sheetAt(0);
    vexa::wb::WorkbookWriter w(path);
    const int sheet = w.addSheet(sheetName.isEmpty() ? heads.name() : sheetName);
    const int money = w.addFormat({ QStringLiteral("#,##0.00") });
    const int ssn = w.addFormat({ QStringLiteral("000-00-0000") });
    const int date = w.addFormat({ QStringLiteral("m/d/yyyy") });
    QHash<QString, int> shownFormats;
    for (int c = 1; c <= heads.columnCount(); ++c)
        w.writeText(sheet, 1, c, heads.text(1, c));
    const auto& columns = form.appendGroup.columns;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (const auto& [name, value] : rows[r]) {
            const auto at = std::find_if(columns.begin(), columns.end(),
                [&](const auto& c) { return QString::fromUtf8(c.name) == name; });
            ASSERT_NE(at, columns.end()) << name.toStdString();
            const int column = int(at - columns.begin()) + 1;
            if (value.metaType() == QMetaType::fromType<ShownNumber>()) {
                const ShownNumber shown = value.value<ShownNumber>();
                if (!shownFormats.contains(shown.format))
                    shownFormats.insert(shown.format, w.addFormat({ shown.format }));
                w.writeNumber(sheet, int(r) + 2, column, shown.value, shownFormats.value(shown.format));
            } else if (value.typeId() == QMetaType::Double)
                w.writeNumber(sheet, int(r) + 2, column, value.toDouble(), money);
            else if (value.typeId() == QMetaType::LongLong)
                w.writeNumber(sheet, int(r) + 2, column, double(value.toLongLong()), ssn);
            else if (value.typeId() == QMetaType::QDate) // the serial day count of 1900-based workbooks
                w.writeNumber(
                    sheet, int(r) + 2, column, double(QDate(1899, 12, 30).daysTo(value.toDate())), date);
            else
                w.writeText(sheet, int(r) + 2, column, spreadsheetText(value.toString()));
        }
    }
    w.save();
}

// Three 1099-MISC rows for the demonstration payer Demo Cabinet Works (COMPANYID 1): a new
// recipient (abroad), one the payer has (PERSID 3), and one whose TIN is refused.
inline QList<SheetRow> miscRows()
{
    using namespace Qt::StringLiterals;
    return {
        { { u"FIRSTNAME"_s, u"Kieran"_s }, { u"LASTNAME"_s, u"O'Dell"_s }, { u"TIN"_s, u"807-12-0707"_s },
            { u"ADDR_LN1"_s, u"12 Sample Row"_s }, { u"CITY"_s, u"Toronto"_s }, { u"PROVINCE"_s, u"ON"_s },
            { u"POSTALCODE"_s, u"M5V 2T6"_s }, { u"COUNTRYCODE"_s, u"CA"_s }, { u"BOX7"_s, 1500.0 } },
        { { u"FIRSTNAME"_s, u"Tobias"_s }, { u"LASTNAME"_s, u"Wendleton"_s }, { u"TIN"_s, u"803-45-0303"_s },
            { u"ADDR_LN1"_s, u"77 New Demo Street"_s }, { u"CITY"_s, u"Rochester"_s },
            { u"STATE"_s, u"IL"_s }, { u"ZIP"_s, u"62563"_s }, { u"BOX7"_s, 2250.0 }, { u"BOX4"_s, 100.0 } },
        { { u"FIRSTNAME"_s, u"Bad"_s }, { u"LASTNAME"_s, u"Number"_s }, { u"TIN"_s, u"12-34"_s },
            { u"BOX7"_s, 100.0 } },
    };
}

// A copy of the demonstration database, open, with a 1099-MISC workbook of miscRows() beside it.
class PayerImportTest : public DemoDatabaseTest {
protected:
    void SetUp() override
    {
        openDemo();
        ASSERT_TRUE(morvconst::EnsureEINValidation());
        workbook = filePath(QStringLiteral("misc.xlsx"));
        writeImportWorkbook(workbook, *vexa::forms::findForm(QStringLiteral("1099MISC")), miscRows());
    }

    QString workbook;
};

} // namespace vexa::test
