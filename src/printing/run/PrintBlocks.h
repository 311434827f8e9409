#pragma once
// What a print run does for each form type, as data: the layouts it prints in, the copies table of
// each layout (which template a ticked copy runs on each paper kind), the filler rule of its layout,
// and whether it offers the second-form row. The run (PrintRun) carries out every block alike; a form
// type's departures from the common shape are rows of these tables, not code.
#include "forms/core/FormDescriptor.h"
#include "printing/PrintRequest.h"

#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace vexa::printing {

// The copy check boxes as bits, so that one row can stand for several copies (the W-2's sheets of
// several copies run once for copies B, C and 2).
enum Copy : unsigned {
    CopyA = 1u << 0,
    CopyB = 1u << 1,
    CopyC = 1u << 2,
    CopyD = 1u << 3,
    Copy1 = 1u << 4,
    Copy2 = 1u << 5,
    CopyBB = 1u << 6, // "B && B"
    CopyB2 = 1u << 7, // "B && 2"
};
unsigned tickedCopies(const PrintRequest::Copies& copies);

// One row of a copies table: the copies it runs for, and its template on pre-printed paper and on
// blank (laser) paper; an empty name runs nothing on that paper.
struct CopyRow {
    unsigned copies = 0;
    QString preprinted = {};
    QString laser = {};
    // A print on pre-printed paper runs this template instead, where it differs from the preview's.
    QString preprintedPrint = {};
    // With the SSA flag (copy A on blank paper for the Social Security Administration): the template
    // on laser paper, run after the rows are made even.
    QString laserSsa = {};
};

// How the rows of the last sheet are filled: one void row or the totals row on a sheet of two, the
// '98'/'99' void rows or the totals row on a sheet of three. A form type's rule is its descriptor's.
using FillerRule = vexa::forms::PrintGroup::Fillers;

struct PrintBlock {
    QString formKey = {};
    // The copies table of each layout (indexed by PrintRequest::Layout); a layout without rows
    // prints nothing of the form type.
    std::array<std::vector<CopyRow>, 4> layouts = {};
    FillerRule fillers = FillerRule::None; // the form type's print group's
    PrintRequest::Layout fillerLayout = PrintRequest::Layout::TwoUp; // the layout the rule applies in
    bool secondForm = false; // "Print on second form" puts a single form in the second place
    bool bPairStopsFillers = false; // "B && B" / "B && 2" ticked: no void or totals row
};

// The block of a recipient form type, the W-2 or the W-2C; nullptr for any other key.
const PrintBlock* printBlock(const QString& formKey);
const std::vector<PrintBlock>& printBlocks();

// Which report runner a template goes to.
enum class Runner { Preview, PrintTaxForms, PrintLaserForms };
// A print sends the blank-paper templates (and the W-2's SSA copy A) to the laser runner, every
// other one (the 1096's blank-paper template and the W-3's SSA copy included) to the aligned one.
Runner runnerFor(const QString& templateName, PrintRequest::Destination destination);

// One template a run will run, with the settings it runs under.
struct PlannedTemplate {
    QString name;
    Runner runner = Runner::Preview;
    bool ssa = false; // the rows are made even first (copy A for the SSA)
    bool unaligned = false; // runs as on blank paper: no offsets, no section heights
    QString title = {}; // the form and copies it shows, for the preview window's title
    bool operator==(const PlannedTemplate&) const = default;
};

bool isLaser(const PrintRequest& request);

// The templates of the ticked copies in the layout chosen, in the table's order; empty when the
// layout prints nothing of the form type or no ticked copy has a template on the paper chosen.
QList<PlannedTemplate> plannedTemplates(
    const PrintBlock& block, const PrintRequest& request, PrintRequest::Destination destination);
// Whether the chosen layout prints the form type at all.
bool printsInLayout(const PrintBlock& block, PrintRequest::Layout layout);

// The rows a block adds after its forms, in the order they are added.
enum class Added { Void98, Void99, Totals };
struct FillerInput {
    FillerRule rule = FillerRule::None;
    int rows = 0; // the rows of the print table after staging (n)
    bool printVoid = false;
    bool printTotal = false;
    bool secondForm = false; // ticked (the 2-up rules add nothing then)
    bool bPair = false; // "B && B" or "B && 2" ticked, where they stop the fillers
};
QList<Added> fillerRows(const FillerInput& in);
// Copy A for the SSA on blank paper is printed two forms a sheet from an even number of rows: one
// void row for an odd count, unless the totals row was asked for.
QList<Added> ssaFillerRows(int rows, bool printTotal);

// ---- the transmittals ---------------------------------------------------------------------------
// The W-3's template comes from its filing method: paper forms on the pre-printed W-3, electronic
// filing with the SSA's blank-paper copy (never shifted).
PlannedTemplate w3Template(const PrintRequest& request, PrintRequest::Destination destination);
PlannedTemplate w3cTemplate(const PrintRequest& request, PrintRequest::Destination destination);
// The 1096: the payer's or the chosen recipients' on the pre-printed form only for paper filing; a
// correction on the pre-printed form whatever the method.
PlannedTemplate template1096(
    const PrintRequest& request, PrintRequest::Destination destination, bool correction);

} // namespace vexa::printing
