/*
 * Lets the user pick the tax form printer and remembers the choice. The constructor builds the
 * controls and then has Form_Load fill the list from a replaceable printer source, falling back on
 * the machine's own printers. Rows of the combo box and entries of m_printers share one index,
 * which cmdOK_Click relies on to turn the chosen row back into a printer. Only OK writes anything:
 * first the running program's printer, then the user's setting, which the next opening reads.
 */
#include "printing/ui/frmTaxPrinter.h"

#include "common/reports/ReportRunners.h"
#include "platform/prompts/Prompts.h"
#include "platform/report/ui/ReportDevices.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QPushButton>
#include <QSettings>

using namespace Qt::StringLiterals;
using vexa::report::PrinterEntry;
using vexa::ui::make;
using vexa::ui::place;
using vexa::ui::twipsRect;
namespace prompts = vexa::prompts;

namespace {

// One source shared by all windows of this class, built on first use. Replacing it affects windows
// constructed afterwards, since the printers are read during construction.
frmTaxPrinter::PrinterSource& source()
{
    static frmTaxPrinter::PrinterSource s;
    return s;
}

// Each part falls back separately, so a source may replace the list and still take the machine's
// default printer, or the reverse.
QList<PrinterEntry> installed()
{
    return source().installed ? source().installed() : vexa::report::installedPrinters();
}

std::optional<PrinterEntry> systemDefault()
{
    return source().defaultPrinter ? source().defaultPrinter() : vexa::report::defaultPrinter();
}

// The program title serves as both organization and application name, so a changed title would no
// longer find the saved printer.
QSettings userSettings()
{
    return QSettings(QSettings::UserScope, prompts::programTitle(), prompts::programTitle());
}

} // namespace

void frmTaxPrinter::setPrinterSource(PrinterSource s)
{
    source() = std::move(s);
}

frmTaxPrinter::frmTaxPrinter(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"frmTaxPrinter"_s);
    setWindowTitle(u"Printer For Tax Forms Printing"_s);
    // The window deletes itself once closed, so it has to be created with new, and its members
    // must not be read after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(vexa::ui::twipsSize(4800, 1425));

    // The installed printers only: a name typed in would match none.
    cboPrinters = make<QComboBox>(this, u"cboPrinters"_s);
    place(cboPrinters, 240, 240, 4320, 315);
    cmdOK = make<QPushButton>(this, u"cmdOK"_s, u"&OK"_s, twipsRect(2160, 810, 1140, 375));
    cmdCancel = make<QPushButton>(this, u"cmdCancel"_s, u"&Cancel"_s, twipsRect(3420, 810, 1140, 375));
    cmdOK->setDefault(true);
    setTabOrder(cboPrinters, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, vexa::ui::Guarded([this] { cmdOK_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    vexa::ui::FitTexts(this);
    // Runs last because it needs the combo box and the fixed size; its message, if one is due,
    // appears before the window does.
    Form_Load();
}

void frmTaxPrinter::Form_Load()
{
    // Over the main window, in its middle.
    if (const QWidget* main = vexa::ui::MainWindow()) {
        const QRect m = main->frameGeometry();
        // A main window at x 100 and 1000 wide puts a 320 wide dialog at 100 + (1000 - 320) / 2 =
        // 440.
        move(m.x() + (m.width() - width()) / 2, m.y() + (m.height() - height()) / 2);
    }
    // The PDF file is offered beside the queues, last, also where none can be listed.
    const auto offerPdfFile = [this] {
        if (m_printers.isEmpty() || !m_printers.last().pdfFile) {
            const int chosen = cboPrinters->currentIndex();
            m_printers << vexa::report::pdfFileDestination();
            cboPrinters->addItem(m_printers.last().deviceName);
            cboPrinters->setCurrentIndex(chosen); // an added first item would choose itself
        }
    };
    try {
        // The tax-form printer as the program chooses it from the setting: the default one for none.
        const QString saved = userSettings().value(vexa::report::taxFormPrinterKey()).toString();
        const std::optional<PrinterEntry> fallback = saved.isEmpty() ? systemDefault() : std::nullopt;
        m_printers = installed();
        const bool noQueue = m_printers.isEmpty();
        // Appended before the choice is made, so the PDF file is among the candidates too.
        m_printers << vexa::report::pdfFileDestination();
        const std::optional<PrinterEntry> current
            = vexa::report::chooseTaxFormPrinter(saved, m_printers, fallback);
        int chosen = -1;
        for (const PrinterEntry& p : std::as_const(m_printers)) {
            cboPrinters->addItem(p.deviceName);
            // The row just added is the last one; where two entries share a name, the later one is
            // chosen.
            if (current && p.deviceName == current->deviceName)
                chosen = cboPrinters->count() - 1;
        }
        cboPrinters->setCurrentIndex(chosen);
        // Thrown only after the list is filled, so the handler finds the PDF entry in place and
        // adds no second one.
        if (noQueue)
            throw vexa::vb::VbError(91);
    } catch (const vexa::vb::VbError& e) {
        offerPdfFile();
        prompts::prompts().MsgBox(e.number == 91 ? u"Please check your printer setup for Vexa."_s
                                                 : u"Error # %1 - %2"_s.arg(e.number).arg(e.description),
            prompts::vbOKOnly);
    }
}

void frmTaxPrinter::cmdOK_Click()
{
    const int chosen = cboPrinters->currentIndex();
    // Index -1 means no row is chosen, as when Form_Load matched no printer; the window then stays
    // open.
    if (chosen < 0 || chosen >= m_printers.size()) {
        prompts::prompts().MsgBox(
            u"Please select a printer that you "_s + vexa::vb::vbCrLf + u"would like to use for Vexa."_s,
            prompts::vbOKOnly);
        return;
    }
    const PrinterEntry& printer = m_printers.at(chosen);
    morvconst::setTaxFormPrinter(printer);
    userSettings().setValue(vexa::report::taxFormPrinterKey(), printer.deviceName);
    accept();
}
