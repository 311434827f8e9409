#pragma once
// The one door through which a print run reaches the report runners: the run hands over each
// template with the runner its block chose and the settings to run it under, and learns whether the
// template went out. Tests put a recording runner in its place.
#include "common/reports/TaxPrintSettings.h"
#include "printing/run/PrintBlocks.h"

#include <QString>

#include <memory>

namespace morvconst {
class PdfPrint;
}

namespace vexa::printing {

class TemplateRunner {
public:
    TemplateRunner();
    virtual ~TemplateRunner();
    // True when the template was shown or printed; a runner says what went wrong itself.
    virtual bool run(Runner runner, const QString& templateName, const TaxPrintSettings& settings);
    // A print's templates are about to run: where the tax-form printer is the PDF file, asks for the
    // file (proposing `fileName`) that gathers all of them. False when the user backs out.
    virtual bool beginPrint(const QString& fileName);
    // The print's templates have run (`allWentOut` when every one did): true when what they printed
    // went out, for the PDF file once the file is written whole.
    virtual bool endPrint(bool allWentOut);

private:
    std::unique_ptr<morvconst::PdfPrint> m_pdf;
};

} // namespace vexa::printing
