/*
 * Connects report runs to the screen and to the machine's printers. A control prints through
 * printOn, which opens a printer by name and hands it to printDocument; that paints the pages as
 * one job. ChooseTaxFormPrinter joins the printer list with the stored setting.
 */
#include "platform/report/ui/ReportDevices.h"

#include "platform/report/ReportError.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ui/ReportPreview.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>

namespace vexa::report {

namespace {

PrinterEntry entryOf(const QPrinterInfo& p)
{
    // Qt names no port; the device name is what selects the printer.
    return PrinterEntry { p.printerName(), p.makeAndModel(), QString() };
}

} // namespace

void useWindowAndPrinter(ReportControl& control)
{
    // The returned window is not kept, because it deletes itself when closed.
    control.setPresenter([](std::shared_ptr<const Document> doc) { ReportPreview::present(std::move(doc)); });
    control.setPrintSender(printOn);
}

void printOn(const Document& doc, const QString& printerName)
{
    QPrinter printer(QPrinter::HighResolution);
    // Qt switches to PDF output when given an empty name, so the name is then left unset to keep
    // the default printer.
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    // QPrinter also falls back to PDF output where no printer is installed; that is refused here.
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat)
        throw ReportException(
            errPrinterUnavailable, QStringLiteral("The printer '%1' is not available.").arg(printerName));
    printDocument(doc, printer);
}

void printDocument(const Document& doc, QPrinter& printer)
{
    // Pre-printed forms are aligned from the paper's edge, not from the printable area.
    printer.setFullPage(true);
    printer.setPageSize(pageSizeOf(doc));
    printer.setDocName(doc.title);
    QPainter painter;
    // Starts the job and its first page, so the paper settings must come before it.
    if (!painter.begin(&printer))
        throw ReportException(errPrinterUnavailable,
            QStringLiteral("The printer '%1' cannot be opened.").arg(printer.printerName()));
    scaleToTwips(painter, printer.resolution(), printer.resolution());
    for (qsizetype p = 0; p < doc.pages.size(); ++p) {
        // begin has opened the first page already: three pages need two newPage calls.
        if (p > 0 && !printer.newPage())
            throw ReportException(errPrinterUnavailable,
                QStringLiteral("The printer '%1' stopped.").arg(printer.printerName()));
        paintPage(painter, doc.pages[p]);
    }
    painter.end();
}

QList<PrinterEntry> installedPrinters()
{
    QList<PrinterEntry> out;
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
        out << entryOf(p);
    return out;
}

std::optional<PrinterEntry> defaultPrinter()
{
    const QPrinterInfo p = QPrinterInfo::defaultPrinter();
    if (p.isNull())
        return std::nullopt;
    return entryOf(p);
}

std::optional<PrinterEntry> ChooseTaxFormPrinter(QSettings& settings)
{
    // A missing key reads as empty text and means the default printer. The PDF entry joins the
    // list, so the setting can name it too.
    return chooseTaxFormPrinter(settings.value(taxFormPrinterKey()).toString(),
        installedPrinters() << pdfFileDestination(), defaultPrinter());
}

} // namespace vexa::report
