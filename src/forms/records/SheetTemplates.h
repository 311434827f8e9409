#pragma once
#include "forms/core/SheetLayouts.h"
#include "platform/workbook/WorkbookError.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vexa::wb {

// An empty import workbook: the layout's sheet, its headings in row 1, text columns formatted as text.
void writeImportTemplate(const layouts::ImportLayout& layout, const QString& path);
class WorkbookWriter;

// Adds the sheet of one exportable form with the upload template's four heading rows and its columns
// formatted as text; the caller writes the data from row kExportHeadingRows + 1. An upload workbook
// is written anew this way rather than copied from the template and cut down. Returns the sheet.
int addExportSheet(WorkbookWriter& writer, const layouts::ExportLayout& layout);
// The upload template: one sheet per layout, four heading rows (title, groups, sizes, names).
void writeExportTemplate(const std::vector<const layouts::ExportLayout*>& sheets, const QString& path);

} // namespace vexa::wb
