/*
 * Carries a report from template to output: run() loads the template, reads its rows, lays out the
 * pages with the options built from the settings, and passes the document to the chosen
 * destination. A ReportException from any of these steps ends up as the stored error number and
 * text with a false result.
 */
#include "platform/report/ReportControl.h"

#include "platform/report/ReportError.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/RowSource.h"

#include <cmath>

namespace vexa::report {

ReportControl::ReportControl(RowSource* rows)
    : m_rows(rows)
{
}

LayoutOptions ReportControl::layoutOptions() const
{
    LayoutOptions o;
    o.marginTop = m_marginTop;
    o.marginLeft = m_marginLeft;
    o.printDate = m_printDate;
    for (const QString& entry : m_sections) {
        const qsizetype semi = entry.indexOf(u';');
        bool ok = false;
        // An entry with no semicolon, or with nothing before it, leaves ok false and is rejected
        // below. "ph; 1440.6" is stored as PH with 1441 twips; zero is accepted, a negative height
        // is not.
        const double height = semi > 0 ? entry.mid(semi + 1).trimmed().toDouble(&ok) : 0;
        if (!ok || height < 0)
            throw ReportException(errSectionInvalid,
                QStringLiteral("The section height '%1' is not a section code and twips.").arg(entry));
        o.sectionHeights.insert(entry.left(semi).trimmed().toUpper(), int(std::lround(height)));
    }
    return o;
}

bool ReportControl::run()
{
    m_errorNumber = 0;
    m_errorText.clear();
    // Dropped at the start, so after a failed run lastDocument() is null and not the pages of an
    // earlier run.
    m_document.reset();
    bool ok = true;
    try {
        const ReportTemplate t = loadTemplate(m_reportFile);
        // The data file path is only tested for being set; the rows come from m_rows. Both are
        // required even when the template names no source.
        if (!m_rows || m_dataFile.isEmpty())
            throw ReportException(errNoDatabase, QStringLiteral("No database is open for the report."));
        const RowSet rows = t.source.isEmpty() ? RowSet {} : m_rows->read(t.source);
        Document laidOut = layoutReport(t, rows, layoutOptions());
        if (!m_windowTitle.isEmpty())
            laidOut.title = m_windowTitle;
        // Shared and const, so a presenter can keep the pages while later runs replace m_document.
        auto doc = std::make_shared<const Document>(std::move(laidOut));
        switch (m_destination) {
        case ToWindow:
            if (!m_presenter)
                throw ReportException(
                    errOutputFailed, QStringLiteral("No window is there to show the report."));
            m_presenter(doc);
            break;
        case ToPrinter:
            if (!m_printSender)
                throw ReportException(errPrinterUnavailable,
                    QStringLiteral("The printer '%1' is not available.").arg(m_printerName));
            m_printSender(*doc, m_printerName);
            break;
        case ToFile:
            writePdf(*doc, m_printFile);
            break;
        case ToCaller:
            break;
        }
        // Set only once the destination has returned without throwing.
        m_document = std::move(doc);
    } catch (const ReportException& e) {
        m_errorNumber = e.number();
        m_errorText = e.text();
        ok = false;
    }
    // Alignment belongs to the run that was given it.
    m_marginTop.reset();
    m_marginLeft.reset();
    m_sections.clear();
    return ok;
}

// The row source, presenter and print sender stay installed, and the last error and document can
// still be read afterwards.
void ReportControl::reset()
{
    m_dataFile.clear();
    m_reportFile.clear();
    m_destination = ToWindow;
    m_printFile.clear();
    m_marginTop.reset();
    m_marginLeft.reset();
    m_sections.clear();
    m_printerDriver.clear();
    m_printerName.clear();
    m_printerPort.clear();
    m_windowTitle.clear();
}

} // namespace vexa::report
