#include "printing/run/PrintBlocks.h"

#include "forms/core/FormRegistry.h"

using namespace Qt::StringLiterals;

namespace vexa::printing {

namespace {

using Layout = PrintRequest::Layout;

// The copies in the order a block runs them, each with the letter its template names carry.
struct CopyName {
    Copy copy;
    const char16_t* letter;
};
constexpr CopyName copyOrder[] { { CopyA, u"a" }, { CopyB, u"b" }, { CopyC, u"c" }, { CopyD, u"d" },
    { CopyBB, u"bb" }, { CopyB2, u"b2" }, { Copy1, u"1" }, { Copy2, u"2" } };

// "Form 1099-MISC Copy B", "Form W-2 Copies B, C and 2": what the user chose to see, for the preview
// window's title. A "B && B" or "B && 2" sheet names both copies it holds.
QString formTitle(const QString& formKey)
{
    const vexa::forms::FormDescriptor* form = vexa::forms::findForm(formKey);
    return u"Form "_s + (form ? form->shownName : formKey);
}

QString copiesTitle(const QString& formKey, unsigned copies)
{
    struct Shown {
        Copy copy;
        QStringList names;
    };
    const Shown shown[] { { CopyA, { u"A"_s } }, { CopyB, { u"B"_s } }, { CopyC, { u"C"_s } },
        { CopyD, { u"D"_s } }, { CopyBB, { u"B"_s, u"B"_s } }, { CopyB2, { u"B"_s, u"2"_s } },
        { Copy1, { u"1"_s } }, { Copy2, { u"2"_s } } };
    QStringList names;
    for (const Shown& s : shown)
        if (copies & s.copy)
            names << s.names;
    if (names.isEmpty())
        return formTitle(formKey);
    if (names.size() == 1)
        return formTitle(formKey) + u" Copy "_s + names.first();
    const QString last = names.takeLast();
    return formTitle(formKey) + u" Copies "_s + names.join(u", "_s) + u" and "_s + last;
}

// A block of the form type: its filler rule is the one its descriptor's print group gives.
PrintBlock blockOf(const QString& formKey, bool secondForm = false)
{
    const vexa::forms::FormDescriptor* form = vexa::forms::findForm(formKey);
    PrintBlock b { .formKey = formKey, .secondForm = secondForm };
    b.fillers = form ? form->print.fillers : FillerRule::None;
    b.fillerLayout = b.fillers == FillerRule::ThreeUp ? Layout::ThreeUp : Layout::TwoUp;
    return b;
}

// A recipient form type's block: it prints in the layout of its filler rule only, from the templates
// named after its print tables ("99MISC": "rpt99misc_<copy>_pre.rpt" and "rpt99misc_<copy>_lazer.rpt")
// for the pre-printed copies and the blank-paper copies it has. Copy A exists only pre-printed and
// is printed from it on both papers.
PrintBlock recipient(
    const QString& formKey, const QStringList& preprinted, const QStringList& laser, bool secondForm = false)
{
    PrintBlock b = blockOf(formKey, secondForm);
    const vexa::forms::FormDescriptor* form = vexa::forms::findForm(formKey);
    const QString key = form ? form->printSuffix.toLower() : QString();
    const auto pre = [&](const QString& c) { return u"rpt%1_%2_pre.rpt"_s.arg(key, c); };
    std::vector<CopyRow>& rows = b.layouts[int(b.fillerLayout)];
    for (const CopyName& c : copyOrder) {
        const QString letter = QString::fromUtf16(c.letter);
        CopyRow row { .copies = c.copy };
        if (c.copy == CopyA) {
            row.preprinted = row.laser = pre(letter);
        } else {
            if (preprinted.contains(letter))
                row.preprinted = pre(letter);
            if (laser.contains(letter))
                row.laser = u"rpt%1_%2_lazer.rpt"_s.arg(key, letter);
        }
        if (!row.preprinted.isEmpty() || !row.laser.isEmpty())
            rows.push_back(row);
    }
    return b;
}

// Copies with no pre-printed form of their own print on copy A's.
PrintBlock withCopyAForm(PrintBlock b, unsigned copies)
{
    std::vector<CopyRow>& rows = b.layouts[int(b.fillerLayout)];
    const QString a = rows.front().preprinted;
    for (CopyRow& row : rows)
        if (row.copies & copies)
            row.preprinted = a;
    return b;
}

PrintBlock w2Block()
{
    PrintBlock b = blockOf(u"W2"_s, true);
    const QString a = u"rptw2apre.rpt"_s;
    // Two forms a sheet: a template per copy; a print on pre-printed paper uses copy A's form.
    b.layouts[int(Layout::TwoUp)] = {
        { .copies = CopyA, .preprinted = a, .laser = a, .laserSsa = u"rptw2_ssa.rpt"_s },
        { CopyB, u"rptw2bpre.rpt"_s, u"rptw2blazer.rpt"_s, a },
        { CopyC, u"rptw2cpre.rpt"_s, u"rptw2clazer.rpt"_s, a },
        { CopyD, u"rptw2dpre.rpt"_s, u"rptw2dlazer.rpt"_s, a },
        { Copy1, u"rptw21pre.rpt"_s, u"rptw21lazer.rpt"_s, a },
        { Copy2, u"rptw22pre.rpt"_s, u"rptw22lazer.rpt"_s, a },
    };
    // Sheets of several copies: copies B, C and 2 share one run of the sheet's template.
    const std::pair<Layout, QString> sheets[] { { Layout::ThreeUp, u"rptw23hor"_s },
        { Layout::FourHorizontal, u"rptw24hor"_s }, { Layout::FourBox, u"rptw24vert"_s } };
    for (const auto& [layout, sheet] : sheets)
        b.layouts[int(layout)] = {
            { CopyA, a, a },
            { CopyB | CopyC | Copy2, sheet + u"pre.rpt"_s, sheet + u"lazer.rpt"_s },
            { CopyD, u"rptw2dpre.rpt"_s, u"rptw2dlazer.rpt"_s },
            { Copy1, u"rptw21pre.rpt"_s, u"rptw21lazer.rpt"_s },
        };
    return b;
}

PrintBlock w2cBlock()
{
    PrintBlock b = blockOf(u"W2C"_s);
    const auto laser = [](const QString& c) { return u"rptw2corr_%1_laser.rpt"_s.arg(c); };
    const QString a = u"rptw2corr_a_pre.rpt"_s;
    const std::vector<CopyRow> rows {
        { CopyA, a, laser(u"a"_s) },
        { CopyB, a, laser(u"b"_s) },
        { CopyC, u"rptw2corr_c_pre.rpt"_s, laser(u"c"_s) },
        { CopyD, a, laser(u"d"_s) },
        { Copy1, a, laser(u"1"_s) },
        { Copy2, a, laser(u"2"_s) },
    };
    // The W-2C prints one form a page in whatever layout is chosen.
    for (auto& layout : b.layouts)
        layout = rows;
    return b;
}

std::vector<PrintBlock> buildBlocks()
{
    std::vector<PrintBlock> blocks { w2Block(), w2cBlock() };
    // The other types in the order of the family, each from the copies its description lists.
    const auto place = [](const vexa::forms::FormDescriptor& d) {
        return d.printSuffix.isEmpty() || d.listing.printCopies.ownBlock ? 0 : d.listing.familyPlace;
    };
    for (const vexa::forms::FormDescriptor* form : vexa::forms::formsByPlace(place)) {
        const auto& copies = form->listing.printCopies;
        PrintBlock b = recipient(form->key, copies.preprinted, copies.laser, copies.secondForm);
        b.bPairStopsFillers = copies.bPairStopsFillers;
        unsigned onCopyA = 0;
        for (const CopyName& c : copyOrder)
            if (copies.onCopyAForm.contains(QString::fromUtf16(c.letter)))
                onCopyA |= c.copy;
        blocks.push_back(onCopyA ? withCopyAForm(b, onCopyA) : b);
    }
    return blocks;
}

} // namespace

unsigned tickedCopies(const PrintRequest::Copies& c)
{
    unsigned out = 0;
    const std::pair<bool, Copy> boxes[] { { c.a, CopyA }, { c.b, CopyB }, { c.c, CopyC }, { c.d, CopyD },
        { c.one, Copy1 }, { c.two, Copy2 }, { c.bAndB, CopyBB }, { c.bAnd2, CopyB2 } };
    for (const auto& [ticked, copy] : boxes)
        if (ticked)
            out |= copy;
    return out;
}

const std::vector<PrintBlock>& printBlocks()
{
    static const std::vector<PrintBlock> blocks = buildBlocks();
    return blocks;
}

const PrintBlock* printBlock(const QString& formKey)
{
    for (const PrintBlock& b : printBlocks())
        if (b.formKey == formKey)
            return &b;
    return nullptr;
}

Runner runnerFor(const QString& templateName, PrintRequest::Destination destination)
{
    if (destination == PrintRequest::Destination::Preview)
        return Runner::Preview;
    // The 1096's blank-paper form goes through the aligned runner like the pre-printed one.
    if (templateName == u"rpt1096laser.rpt"_s)
        return Runner::PrintTaxForms;
    if (templateName.endsWith(u"lazer.rpt"_s) || templateName.endsWith(u"laser.rpt"_s)
        || templateName == u"rptw2_ssa.rpt"_s)
        return Runner::PrintLaserForms;
    return Runner::PrintTaxForms;
}

bool isLaser(const PrintRequest& request)
{
    return request.settings.paper == TaxPrintSettings::Paper::Laser;
}

bool printsInLayout(const PrintBlock& block, PrintRequest::Layout layout)
{
    return !block.layouts[int(layout)].empty();
}

QList<PlannedTemplate> plannedTemplates(
    const PrintBlock& block, const PrintRequest& request, PrintRequest::Destination destination)
{
    QList<PlannedTemplate> out;
    const unsigned ticked = tickedCopies(request.copies);
    const bool laser = isLaser(request);
    const bool print = destination == PrintRequest::Destination::Printer;
    for (const CopyRow& row : block.layouts[int(request.layout)]) {
        if (!(row.copies & ticked))
            continue;
        PlannedTemplate t;
        if (laser && request.settings.irsApproval && !row.laserSsa.isEmpty()) {
            t.name = row.laserSsa;
            t.ssa = true;
        } else if (laser) {
            t.name = row.laser;
        } else {
            t.name = print && !row.preprintedPrint.isEmpty() ? row.preprintedPrint : row.preprinted;
        }
        if (t.name.isEmpty())
            continue;
        t.runner = runnerFor(t.name, destination);
        t.title = copiesTitle(block.formKey, row.copies);
        out << t;
    }
    return out;
}

QList<Added> fillerRows(const FillerInput& in)
{
    switch (in.rule) {
    case FillerRule::None:
        return {};
    case FillerRule::TwoUp:
        // The window offers the boxes while the chosen forms leave a place free; no count is taken.
        if (in.secondForm || in.bPair || !in.printVoid)
            return {};
        return { in.printTotal ? Added::Totals : Added::Void99 };
    case FillerRule::ThreeUp:
        break;
    }
    if (in.rows <= 0)
        return {};
    const int r = in.rows % 3;
    if (in.printTotal)
        return r == 1 ? QList<Added> { Added::Void98, Added::Totals } : QList<Added> { Added::Totals };
    if (!in.printVoid)
        return {};
    if (r == 1)
        return { Added::Void98, Added::Void99 };
    if (r == 2)
        return { Added::Void98 };
    return {};
}

QList<Added> ssaFillerRows(int rows, bool printTotal)
{
    if (printTotal || rows % 2 == 0)
        return {};
    return { Added::Void99 };
}

PlannedTemplate w3Template(const PrintRequest& request, PrintRequest::Destination destination)
{
    PlannedTemplate t;
    if (request.filingMethodW3 == u"P"_s) {
        t.name = u"rptw3pre.rpt"_s;
    } else {
        t.name = u"rptw3_ssa.rpt"_s;
        t.unaligned = true;
    }
    t.runner = runnerFor(t.name, destination);
    t.title = formTitle(u"W3"_s);
    return t;
}

PlannedTemplate w3cTemplate(const PrintRequest& request, PrintRequest::Destination destination)
{
    PlannedTemplate t;
    t.name = isLaser(request) ? u"rptw3corr_laser.rpt"_s : u"rptw3corr_pre.rpt"_s;
    t.runner = runnerFor(t.name, destination);
    t.title = formTitle(u"W3C"_s);
    return t;
}

PlannedTemplate template1096(
    const PrintRequest& request, PrintRequest::Destination destination, bool correction)
{
    const bool pre = !isLaser(request) && (correction || request.filingMethod1096 == u"P"_s);
    PlannedTemplate t;
    t.name = pre ? u"rpt1096pre.rpt"_s : u"rpt1096laser.rpt"_s;
    t.runner = runnerFor(t.name, destination);
    t.title = formTitle(u"1096"_s);
    return t;
}

} // namespace vexa::printing
