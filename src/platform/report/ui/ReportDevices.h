#pragma once
// Where a report run's pages go besides a PDF file: the preview window and the printers of this
// machine. Both need the widget libraries (QPrinter is one of them), which the engine does without:
// a control sends its pages through the presenter and print sender it is given, and the program
// gives its controls these.
#include "platform/report/ReportControl.h"
#include "platform/report/TaxFormPrinter.h"

#include <QList>

#include <optional>

class QPrinter;
class QSettings;

namespace vexa::report {

// Previews in a ReportPreview window of its own and prints on the printer of the given device name.
void useWindowAndPrinter(ReportControl& control);

// Opens the printer of that device name (the default printer for an empty name) and prints every
// page on it. Throws ReportException(errPrinterUnavailable).
void printOn(const Document& doc, const QString& printerName);

// Prints every page on `printer`, full page, in the document's paper size. Throws
// ReportException(errPrinterUnavailable).
void printDocument(const Document& doc, QPrinter& printer);

// The printers of this machine, and its default printer.
QList<PrinterEntry> installedPrinters();
std::optional<PrinterEntry> defaultPrinter();

// Reads the setting from `settings` (group and key as the program stores it) and chooses among this
// machine's printers and the PDF file.
std::optional<PrinterEntry> ChooseTaxFormPrinter(QSettings& settings);

} // namespace vexa::report
