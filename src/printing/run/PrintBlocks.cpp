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

// The bits of the copies a row names by their letters.
unsigned copiesNamed(const QStringList& letters)
{
    unsigned out = 0;
    for (const CopyName& c : copyOrder)
        if (letters.contains(QString::fromUtf16(c.letter)))
            out |= c.copy;
    return out;
}

// A block with copies tables of its own (the W-2's sheets of several copies, the W-2C's one form a
// page), as its description lists them.
PrintBlock ownBlock(const vexa::forms::FormDescriptor& form)
{
    const auto& copies = form.listing.printCopies;
    PrintBlock b = blockOf(form.key, copies.secondForm);
    for (std::size_t layout = 0; layout < copies.ownLayouts.size() && layout < b.layouts.size(); ++layout)
        for (const auto& row : copies.ownLayouts[layout])
            b.layouts[layout].push_back({ .copies = copiesNamed(row.copies),
                .preprinted = row.preprinted,
                .laser = row.laser,
                .preprintedPrint = row.preprintedPrint,
                .laserSsa = row.laserSsa });
    return b;
}

std::vector<PrintBlock> buildBlocks()
{
    std::vector<PrintBlock> blocks;
    // The types with tables of their own first, in the print window's order.
    const auto ownPlace = [](const vexa::forms::FormDescriptor& d) {
        return d.listing.printCopies.ownBlock ? d.listing.printOption.place : 0;
    };
    for (const vexa::forms::FormDescriptor* form : vexa::forms::formsByPlace(ownPlace))
        blocks.push_back(ownBlock(*form));
    // The other types in the order of the family, each from the copies its description lists.
    const auto place = [](const vexa::forms::FormDescriptor& d) {
        return d.printSuffix.isEmpty() || d.listing.printCopies.ownBlock ? 0 : d.listing.familyPlace;
    };
    for (const vexa::forms::FormDescriptor* form : vexa::forms::formsByPlace(place)) {
        const auto& copies = form->listing.printCopies;
        PrintBlock b = recipient(form->key, copies.preprinted, copies.laser, copies.secondForm);
        b.bPairStopsFillers = copies.bPairStopsFillers;
        const unsigned onCopyA = copiesNamed(copies.onCopyAForm);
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
