/*
 * Forwards each template to the report function its runner names, and brackets a print with
 * beginPrint and endPrint so that PDF output gathers into one PdfPrint held between the two calls.
 */
#include "printing/run/TemplateRunner.h"

#include "common/reports/ReportRunners.h"

namespace vexa::printing {

TemplateRunner::TemplateRunner() = default;
// Defined here because unique_ptr needs the whole PdfPrint type, which the header only declares.
TemplateRunner::~TemplateRunner() = default;

bool TemplateRunner::beginPrint(const QString& fileName)
{
    m_pdf.reset();
    if (!morvconst::PrintsToPdfFile())
        return true;
    m_pdf = std::make_unique<morvconst::PdfPrint>();
    if (m_pdf->chooseFile(fileName))
        return true;
    m_pdf.reset();
    return false;
}

bool TemplateRunner::endPrint(bool allWentOut)
{
    if (!m_pdf)
        return allWentOut;
    // Moving the file out leaves m_pdf empty on either result.
    const std::unique_ptr<morvconst::PdfPrint> pdf = std::move(m_pdf);
    // a file of some of the copies would look like the whole print: none is written
    return allWentOut && pdf->write();
}

bool TemplateRunner::run(Runner runner, const QString& templateName, const TaxPrintSettings& settings)
{
    switch (runner) {
    case Runner::Preview:
        return morvconst::PreviewTaxForms(templateName, settings);
    case Runner::PrintTaxForms:
        return morvconst::PrintTaxForms(templateName, settings);
    case Runner::PrintLaserForms:
        return morvconst::PrintLaserForms(templateName, settings);
    }
    return false;
}

} // namespace vexa::printing
