#include "common/reports/ReportRunners.h"

#include "platform/prompts/BusyCursor.h"

#include "common/DBObj.h"
#include "platform/prompts/Prompts.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportPainter.h"
#include "platform/vb/vb.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <functional>
#include <utility>

using vexa::prompts::prompts;
using vexa::prompts::vbOKOnly;
using vexa::report::ReportControl;
using vexa::vb::VbError;

namespace morvconst {

namespace {

ReportHost* g_host = nullptr;
std::optional<vexa::report::PrinterEntry> g_taxFormPrinter;
PdfPrint* g_pdfPrint = nullptr; // the print to the PDF file that gathers the runners' pages

const QString kEngineError = QStringLiteral("Reports engine returned the following error: ");

// The main window's arrow-and-hourglass pointer for as long as a runner works, back to the
// default on every way out.
ReportHost& host()
{
    // Without the main window there are no report controls: VB's "object variable not set".
    if (!g_host)
        throw VbError(vexa::vb::vbErrObjectNotSet);
    return *g_host;
}

QString templatePath(const QString& folder, const QString& rptName)
{
    return QDir::cleanPath(host().programFolder + u'/' + folder) + u'/' + rptName;
}

QString taxFormFolder(const TaxPrintSettings& s)
{
    return s.lastFourDigits ? QStringLiteral("Forms2") : QStringLiteral("Forms1");
}

void pointAt(ReportControl& c, const QString& folder, const QString& rptName)
{
    c.setDataFile(host().databaseName ? host().databaseName() : QString());
    c.setReportFileName(templatePath(folder, rptName));
}

// An alignment text as the window wrote it; empty counts as no alignment. A text that is not a
// number is VB's type mismatch.
double alignmentValue(const QString& text)
{
    const QString t = vexa::vb::Trim(text);
    return t.isEmpty() ? 0 : vexa::vb::CDbl(t);
}

// Sets the margins and section heights that the paper kind and form type call for; each only
// when its text is above 1, so 0, 1 and negative offsets leave the template as designed.
void applyAlignment(ReportControl& c, const TaxPrintSettings& s, bool previewRules)
{
    const double up1 = alignmentValue(s.twipUpDown1);
    const double up2 = alignmentValue(s.twipUpDown2);
    const double leftRight = alignmentValue(s.twipLeftRight);
    const bool w2 = s.formKey == u"W2";
    const bool corrected = s.formKey == u"W2C" || s.formKey == u"W3C";
    auto margins = [&] {
        if (up1 > 1)
            c.setMarginTop(vexa::vb::CInt(up1));
        if (leftRight > 1)
            c.setMarginLeft(vexa::vb::CInt(leftRight));
    };
    auto sections = [&] {
        // The heights replace the template's: a height below the design's moves the form up.
        if (up1 > 1)
            c.setSectionHeight(0, QStringLiteral("GH1;") + s.twipUpDown1);
        if (up2 > 1)
            c.setSectionHeight(1, QStringLiteral("GF1;") + s.twipUpDown2);
        if (leftRight > 1)
            c.setMarginLeft(vexa::vb::CInt(leftRight));
    };
    if (w2 && !s.twoUp)
        margins();
    if (corrected)
        margins();
    // The preview leaves IRS-approval (blank copy A) pages as designed; the print still shifts them.
    if ((!previewRules || !s.irsApproval) && !corrected && (!w2 || s.twoUp))
        sections();
}

void setPrinter(ReportControl& c)
{
    if (!g_taxFormPrinter)
        throw VbError(vexa::vb::vbErrObjectNotSet);
    c.setPrinterDriver(g_taxFormPrinter->driverName);
    c.setPrinterName(g_taxFormPrinter->deviceName);
    c.setPrinterPort(g_taxFormPrinter->port);
}

// One run's hold on a control: the control is clean when the run takes it, whatever an earlier run
// left on it, and clean again when the run gives it back, finished or failed (a print that finds no
// printer has set its margins and section heights already).
class CleanRun {
public:
    explicit CleanRun(ReportControl& c)
        : m_c(c)
    {
        m_c.reset();
    }
    ~CleanRun() { m_c.reset(); }
    CleanRun(const CleanRun&) = delete;
    CleanRun& operator=(const CleanRun&) = delete;
    ReportControl& operator*() const { return m_c; }

private:
    ReportControl& m_c;
};

void runOrThrow(ReportControl& c)
{
    if (!c.run())
        throw vexa::report::ReportException(c.lastErrorNumber(), c.lastErrorString());
}

// Sends a prepared run to the tax-form printer: a queue, or the PDF file, where the pages join the
// open print's file or, with none open, go to a file of their own. False when the user backed out
// of the file dialog or the file could not be written (and was said so).
bool sendToTaxFormPrinter(ReportControl& c, const QString& rptName)
{
    if (!g_taxFormPrinter || !g_taxFormPrinter->pdfFile) {
        setPrinter(c);
        runOrThrow(c);
        return true;
    }
    c.setDestination(ReportControl::ToCaller);
    runOrThrow(c);
    if (g_pdfPrint) {
        g_pdfPrint->add(c.lastDocument());
        return true;
    }
    PdfPrint own;
    if (!own.chooseFile(QFileInfo(rptName).completeBaseName() + QStringLiteral(".pdf")))
        return false;
    own.add(c.lastDocument());
    return own.write();
}

// The printing runners' failure: the printer message or the error's number and text.
void showPrintFailure(int number, const QString& description)
{
    if (number == vexa::vb::vbErrObjectNotSet)
        prompts().MsgBox(QStringLiteral("Please check your printer setup for Vexa."), vbOKOnly);
    else
        prompts().MsgBox(QStringLiteral("Error # %1 - %2").arg(number).arg(description), vbOKOnly);
}

template <typename Steps> bool printGuarded(Steps steps)
{
    try {
        const vexa::ui::BusyCursor busy;
        return steps();
    } catch (const VbError& e) {
        showPrintFailure(e.number, e.description);
    } catch (const vexa::report::ReportException& e) {
        showPrintFailure(e.number(), e.text());
    }
    return false;
}

// Runs a template on the preview control and hands back the engine's error number and text (0 and
// empty when it ran).
std::pair<int, QString> runPreview(
    const QString& folder, const QString& rptName, const std::function<void(ReportControl&)>& prepare)
{
    const vexa::ui::BusyCursor busy;
    const CleanRun run(host().rptMain);
    ReportControl& c = *run;
    pointAt(c, folder, rptName);
    c.setDestination(ReportControl::ToWindow);
    prepare(c);
    c.run();
    return { c.lastErrorNumber(), c.lastErrorString() };
}

} // namespace

} // namespace morvconst

ReportHost::ReportHost()
    : rows([] { return dbObj().GetDBHandle(); })
    , rptMain(&rows)
    , rptPrint(&rows)
    , rptPrintLaser(&rows)
    , databaseName([] { return dbObj().GetDBName(); })
{
}

namespace morvconst {

void setReportHost(ReportHost* h)
{
    g_host = h;
}

PdfPrint::PdfPrint()
    : m_outer(g_pdfPrint)
{
    g_pdfPrint = this;
}

PdfPrint::~PdfPrint()
{
    g_pdfPrint = m_outer;
}

bool PdfPrint::chooseFile(const QString& fileName)
{
    vexa::prompts::FileDialogRequest r;
    r.title = QStringLiteral("Print to PDF File");
    r.fileName = fileName;
    r.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
    r.defaultExt = QStringLiteral("pdf");
    r.flags = vexa::prompts::cdlOFNOverwritePrompt + vexa::prompts::cdlOFNPathMustExist;
    const std::optional<QString> path = prompts().ShowSave(r);
    if (!path || path->trimmed().isEmpty())
        return false;
    m_path = *path;
    return true;
}

void PdfPrint::add(std::shared_ptr<const vexa::report::Document> doc)
{
    if (doc)
        m_docs << std::move(doc);
}

bool PdfPrint::write()
{
    QList<const vexa::report::Document*> docs;
    for (const auto& d : std::as_const(m_docs))
        docs << d.get();
    try {
        vexa::report::writePdf(docs, m_path);
        return true;
    } catch (const vexa::report::ReportException& e) {
        showPrintFailure(e.number(), e.text());
    }
    return false;
}

bool PrintsToPdfFile()
{
    return g_taxFormPrinter && g_taxFormPrinter->pdfFile;
}

const std::optional<vexa::report::PrinterEntry>& TaxFormPrinter()
{
    return g_taxFormPrinter;
}

void setTaxFormPrinter(std::optional<vexa::report::PrinterEntry> printer)
{
    g_taxFormPrinter = std::move(printer);
}

bool PreviewTaxForms(const QString& rptName, const TaxPrintSettings& settings)
{
    const auto [number, text] = runPreview(taxFormFolder(settings), rptName, [&](ReportControl& c) {
        if (settings.paper != TaxPrintSettings::Paper::Laser)
            applyAlignment(c, settings, true);
        c.setWindowTitle(settings.title);
    });
    if (number == 0)
        return true;
    prompts().MsgBox(kEngineError + u'\r' + QString::number(number) + QStringLiteral("   ") + text, vbOKOnly);
    return false;
}

bool PrintTaxForms(const QString& rptName, const TaxPrintSettings& settings)
{
    return printGuarded([&] {
        const CleanRun run(host().rptPrint);
        ReportControl& c = *run;
        pointAt(c, taxFormFolder(settings), rptName);
        c.setDestination(ReportControl::ToPrinter);
        if (settings.paper != TaxPrintSettings::Paper::Laser)
            applyAlignment(c, settings, false);
        return sendToTaxFormPrinter(c, rptName);
    });
}

bool PrintLaserForms(const QString& rptName, const TaxPrintSettings& settings)
{
    return printGuarded([&] {
        const CleanRun run(host().rptPrintLaser);
        ReportControl& c = *run;
        pointAt(c, taxFormFolder(settings), rptName);
        c.setDestination(ReportControl::ToPrinter);
        return sendToTaxFormPrinter(c, rptName);
    });
}

bool PreviewReport(const QString& rptName)
{
    const auto [number, text] = runPreview(QStringLiteral("Forms1"), rptName, [](ReportControl&) {});
    if (number == 0)
        return true;
    prompts().MsgBox(kEngineError + u'\r' + text, vbOKOnly);
    return false;
}

bool PrintReport(const QString& rptName)
{
    return printGuarded([&] {
        const CleanRun run(host().rptPrint);
        ReportControl& c = *run;
        pointAt(c, QStringLiteral("Forms1"), rptName);
        c.setDestination(ReportControl::ToPrinter);
        return sendToTaxFormPrinter(c, rptName);
    });
}

} // namespace morvconst
