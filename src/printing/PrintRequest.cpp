#include "printing/PrintRequest.h"

#include <QHash>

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
    static const QHash<QString, QString> files {
        { u"1098"_s, u"1098.pdf"_s },
        { u"1098E"_s, u"1098E.pdf"_s },
        { u"1098T"_s, u"1098t.pdf"_s },
        { u"1099A"_s, u"1099a.pdf"_s },
        { u"1099B"_s, u"1099b.pdf"_s },
        { u"1099C"_s, u"1099c.pdf"_s },
        { u"1099CAP"_s, u"1099cap.pdf"_s },
        { u"1099DIV"_s, u"1099div.pdf"_s },
        { u"1099G"_s, u"1099g.pdf"_s },
        { u"1099H"_s, u"1099h.pdf"_s },
        { u"1099INT"_s, u"1099int.pdf"_s },
        { u"1099LTC"_s, u"1099ltc.pdf"_s },
        { u"1099MISC"_s, u"1099misc.pdf"_s },
        { u"1099MSA"_s, u"1099sa.pdf"_s },
        { u"1099OID"_s, u"1099oid.pdf"_s },
        { u"1099PATR"_s, u"1099patr.pdf"_s },
        { u"1099Q"_s, u"1099q.pdf"_s },
        { u"1099S"_s, u"1099s.pdf"_s },
        { u"3921"_s, u"3921.pdf"_s },
        { u"3922"_s, u"3922.pdf"_s },
        { u"5498"_s, u"5498.pdf"_s },
        { u"5498ESA"_s, u"5498esa.pdf"_s },
        { u"5498MSA"_s, u"5498sa.pdf"_s },
        { u"W2G"_s, u"w2g.pdf"_s },
    };
    if (const auto it = files.find(r.formKey); it != files.end())
        return { *it, {} };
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
