/*
 * Picks the tax-form printer from a list it is given, so it asks the machine for nothing itself.
 */
#include "platform/report/TaxFormPrinter.h"

namespace vexa::report {

PrinterEntry pdfFileDestination()
{
    return PrinterEntry { QStringLiteral("PDF file"), QStringLiteral("PDF"), QString(), true };
}

std::optional<PrinterEntry> chooseTaxFormPrinter(const QString& setting, const QList<PrinterEntry>& installed,
    const std::optional<PrinterEntry>& defaultPrinter)
{
    if (setting.isEmpty())
        return defaultPrinter;
    // Names must match exactly, case included; after a miss the default printer does not step in.
    for (const PrinterEntry& p : installed)
        if (p.deviceName == setting)
            return p;
    return std::nullopt;
}

QString taxFormPrinterKey()
{
    return QStringLiteral("Vexa for 2013/Tax Form Printer");
}

} // namespace vexa::report
