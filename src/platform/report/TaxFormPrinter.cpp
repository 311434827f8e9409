#include "platform/report/TaxFormPrinter.h"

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

PrinterEntry pdfFileDestination()
{
    return PrinterEntry { QStringLiteral("PDF file"), QStringLiteral("PDF"), QString(), true };
}

std::optional<PrinterEntry> chooseTaxFormPrinter(const QString& setting, const QList<PrinterEntry>& installed,
    const std::optional<PrinterEntry>& defaultPrinter)
{
    if (setting.isEmpty())
        return defaultPrinter;
    for (const PrinterEntry& p : installed)
        if (p.deviceName == setting)
            return p;
    return std::nullopt;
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

QString taxFormPrinterKey()
{
    return QStringLiteral("Vexa for 2013/Tax Form Printer");
}

std::optional<PrinterEntry> ChooseTaxFormPrinter(QSettings& settings)
{
    return chooseTaxFormPrinter(settings.value(taxFormPrinterKey()).toString(),
        installedPrinters() << pdfFileDestination(), defaultPrinter());
}

} // namespace vexa::report
