#include "printing/PrintRequest.h"

#include "forms/core/FormRegistry.h"

using namespace Qt::StringLiterals;

namespace {
PrintRunHook& installed()
{
    static PrintRunHook run;
    return run;
}
} // namespace

InstructionsSheet instructionsSheet(const PrintRequest& r)
{
    if (const vexa::forms::FormDescriptor* form = vexa::forms::findForm(r.formKey);
        form && form->key == r.formKey && !form->listing.printSheet.isEmpty())
        return { form->listing.printSheet, {} };
    // The 1099-R and the 2-up W-2 have a sheet per copy.
    const auto byCopy = [&](const QString& stem, const QString& name) -> InstructionsSheet {
        if (r.copies.b)
            return { stem + u"-b.pdf"_s, {} };
        if (r.copies.c)
            return { stem + u"-c.pdf"_s, {} };
        return { {}, u"Please select Copy B or C to view/print tax instructions for %1."_s.arg(name) };
    };
    if (r.formKey == u"1099R"_s)
        return byCopy(u"1099r"_s, u"1099-R"_s);
    if (r.formKey == u"W2"_s) {
        switch (r.layout) {
        case PrintRequest::Layout::TwoUp:
            return byCopy(u"w2"_s, u"W-2"_s);
        case PrintRequest::Layout::ThreeUp:
            return { u"W2-3up.pdf"_s, {} };
        case PrintRequest::Layout::FourHorizontal:
            return { u"W2-4hor.pdf"_s, {} };
        case PrintRequest::Layout::FourBox:
            return { u"W2-4vertical.pdf"_s, {} };
        }
    }
    return {};
}

void installPrintRun(PrintRunHook run)
{
    installed() = std::move(run);
}

const PrintRunHook& printRun()
{
    return installed();
}
