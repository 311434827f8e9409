#pragma once
// The tax-form printer: the printer named by the user setting "Tax Form Printer", the default
// printer when the setting is empty, none when it names no installed printer.
#include <QList>
#include <QString>

#include <optional>

namespace vexa::report {

struct PrinterEntry {
    QString deviceName;
    QString driverName;
    QString port;
    bool pdfFile = false; // no queue: a print writes its pages to a PDF file the user names
    bool operator==(const PrinterEntry&) const = default;
};

// The destination offered beside the printer queues, so that a machine without any can still print:
// "PDF file". No queue bears its name (a queue name has no blanks).
PrinterEntry pdfFileDestination();

std::optional<PrinterEntry> chooseTaxFormPrinter(const QString& setting, const QList<PrinterEntry>& installed,
    const std::optional<PrinterEntry>& defaultPrinter);

// The machine's printers and the choice by the stored setting are in platform/report/ui/ReportDevices.h.

// Where the setting lives in the program's QSettings.
QString taxFormPrinterKey();

} // namespace vexa::report
