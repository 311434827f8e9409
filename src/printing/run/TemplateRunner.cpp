#include "printing/run/TemplateRunner.h"

#include "common/reports/ReportRunners.h"

namespace vexa::printing {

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
