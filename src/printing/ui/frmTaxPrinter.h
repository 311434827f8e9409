#pragma once
// "Printer For Tax Forms Printing": the printer every tax form print goes to, chosen from the
// installed printers and, last, the "PDF file" (a print then asks for a file). It opens on the printer the
// user chose before (else the system's default printer); OK makes the choice the tax-form printer and keeps
// it in the user's settings, Cancel, Esc and the close box change nothing. Shown modally from the main
// window's menu.
#include "platform/report/TaxFormPrinter.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QPushButton;

class frmTaxPrinter : public QDialog {
    Q_OBJECT
public:
    explicit frmTaxPrinter(QWidget* parent = nullptr);

    // Where the window finds the printers; tests install their own. A part left empty is this
    // machine's. A part may throw vexa::vb::VbError.
    struct PrinterSource {
        std::function<QList<vexa::report::PrinterEntry>()> installed;
        std::function<std::optional<vexa::report::PrinterEntry>()> defaultPrinter;
    };
    static void setPrinterSource(PrinterSource source);

    QComboBox* cboPrinters;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void Form_Load();
    void cmdOK_Click();

    QList<vexa::report::PrinterEntry> m_printers; // as the list shows them
};
