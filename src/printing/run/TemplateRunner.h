#pragma once
// The one door through which a print run reaches the report runners: the run hands over each
// template with the runner its block chose and the settings to run it under, and learns whether the
// template went out. Tests put a recording runner in its place.
#include "common/reports/TaxPrintSettings.h"
#include "printing/run/PrintBlocks.h"

#include <QString>

namespace vexa::printing {

class TemplateRunner {
public:
    virtual ~TemplateRunner() = default;
    // True when the template was shown or printed; a runner says what went wrong itself.
    virtual bool run(Runner runner, const QString& templateName, const TaxPrintSettings& settings);
};

} // namespace vexa::printing
