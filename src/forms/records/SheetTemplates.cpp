/*
 * Builds workbooks from column layouts: an import sheet with a single heading row, and export
 * sheets with four heading rows above the data. Both walk the layout's columns in order, numbering
 * them from 1, so the layout's order is the sheet's order. addExportSheet leaves the saving to its
 * caller; writeExportTemplate calls it for each layout on one writer and saves once at the end.
 */
#include "forms/records/SheetTemplates.h"

#include "platform/workbook/WorkbookWriter.h"

#include <algorithm>

namespace vexa::wb {

using namespace layouts;

void writeImportTemplate(const ImportLayout& layout, const QString& path)
{
    WorkbookWriter w(path);
    const int sheet = w.addSheet(QString::fromUtf8(layout.sheet));
    const int text = w.addFormat({ QStringLiteral("@") });
    const int heading = w.addFormat({ QStringLiteral("@"), true });
    int column = 1;
    for (const ImportColumn& c : layout.columns) {
        const QString title = QString::fromUtf8(c.heading);
        // The longer of heading and declared width, plus 2, held between 6 and 40: a 3-character
        // heading over a width of 1 gives 5, raised to 6.
        const double width = std::clamp<double>(std::max<qsizetype>(title.size(), c.width) + 2, 6, 40);
        w.setColumns(sheet, column, column, width, formattedAsText(c.kind) ? text : -1);
        w.writeText(sheet, 1, column, title, heading);
        ++column;
    }
    w.save();
}

int addExportSheet(WorkbookWriter& w, const ExportLayout& l)
{
    const int text = w.addFormat({ QStringLiteral("@") });
    const int bold = w.addFormat({ QStringLiteral("@"), true });
    const int sheet = w.addSheet(QString::fromUtf8(l.sheet));
    w.writeText(sheet, 1, 1, QStringLiteral("Form %1").arg(QString::fromUtf8(l.sheet)), bold);
    int column = 1;
    for (const ExportColumn& c : l.columns) {
        const QString name = QString::fromUtf8(c.name);
        w.setColumns(sheet, column, column,
            std::clamp<double>(std::max<int>(c.size, static_cast<int>(name.size())) + 2, 8, 40), text);
        // PFIN and RFIN are found by name, but "Form" goes by position, so moving columns in the
        // layout shifts what it stands over.
        if (name == QLatin1String("PFIN"))
            w.writeText(sheet, 2, column, QStringLiteral("Payer"), bold);
        else if (name == QLatin1String("RFIN"))
            w.writeText(sheet, 2, column, QStringLiteral("Recipient"), bold);
        else if (column == 23)
            w.writeText(sheet, 2, column, QStringLiteral("Form"), bold);
        w.writeText(sheet, 3, column, QStringLiteral("max %1").arg(c.size), text);
        w.writeText(sheet, kExportHeadingRows, column, name, bold);
        ++column;
    }
    return sheet;
}

void writeExportTemplate(const std::vector<const ExportLayout*>& sheets, const QString& path)
{
    WorkbookWriter w(path);
    for (const ExportLayout* l : sheets)
        addExportSheet(w, *l);
    w.save();
}

} // namespace vexa::wb
