#pragma once
// The payer and recipient list export: the work tables ExportPayer and ExportPayee filled for a payer
// choice, written out as comma-separated text or as workbooks, and emptied again.
#include "reports/PayerReports.h"

#include <QDateTime>
#include <QString>

namespace vexa::reports {

// Empties both work tables and fills them for the choice, in one transaction: the payer's (or every
// payer's) COMPANY row and recipients in the chosen sort; for the imported list every payer and last
// year's recipients. False when a statement failed (the tables are then as they were).
bool fillExportTables(const ReportChoice& choice);
// Empties both work tables.
void clearExportTables();

struct ExportResult {
    bool ok = false;
    QString error; // what the user is told, when not ok
};

// The head line, an empty line, the field names, then one line a row; fields quoted where they hold
// a comma, a quote or a line break; a field a spreadsheet would take for a formula (starting with
// = + - @, a tab or a carriage return; a plain negative number aside) is quoted with an apostrophe
// ahead of it, so it opens as text; UTF-8, lines ended by CR LF. The file is replaced only once it is
// written in full.
ExportResult writeTextList(const QString& table, const QString& path, const QString& headLine,
    const QDateTime& now = QDateTime::currentDateTime());
// A workbook with the field names in upper case (bold, size 8) over the rows, columns 15 wide. An
// empty table writes nothing and says "No Payer Record Found." / "No Payee Record Found.".
ExportResult writeWorkbookList(const QString& table, const QString& path);

// "This Payer File is created at: " / "This Payees File is created at: ".
QString exportHeadLine(const QString& table);

} // namespace vexa::reports
