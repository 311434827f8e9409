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
    const vexa::forms::FormDescriptor* form = vexa::forms::findForm(r.formKey);
    if (!form || form->key != r.formKey)
        return {};
    const vexa::forms::FormListing& listing = form->listing;
    if (!listing.printSheet.isEmpty())
        return { listing.printSheet, {} };
    // A layout with a sheet of its own, else a sheet per copy.
    if (const int layout = int(r.layout);
        layout < listing.printSheetsByLayout.size() && !listing.printSheetsByLayout[layout].isEmpty())
        return { listing.printSheetsByLayout[layout], {} };
    if (listing.printSheetStem.isEmpty())
        return {};
    if (r.copies.b)
        return { listing.printSheetStem + u"-b.pdf"_s, {} };
    if (r.copies.c)
        return { listing.printSheetStem + u"-c.pdf"_s, {} };
    return { {}, u"Please select Copy B or C to view/print tax instructions for %1."_s.arg(form->shownName) };
}

void installPrintRun(PrintRunHook run)
{
    installed() = std::move(run);
}

const PrintRunHook& printRun()
{
    return installed();
}
