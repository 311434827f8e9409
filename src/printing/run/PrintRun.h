#pragma once
// The print run behind Preview and Print of the print selection window: the chosen forms of one form
// type staged into its print table, the filler and totals rows the layout asks for, one template per
// ticked copy, and, for a print, the forms marked printed once every template went out. The W-3, W-3C
// and 1096 print their transmittal from its work table. No widgets: questions and messages go through
// the prompts, templates through a TemplateRunner.
//
// What the run leaves behind is only the printed marks: the print table (work table) is emptied and
// the sorted view dropped on every way out, also after a failure. Staging, fillers and totals commit
// before the first template runs; the marks are a transaction of their own.
#include "printing/PrintRequest.h"
#include "printing/run/PrintBlocks.h"
#include "printing/run/TemplateRunner.h"

#include <QList>
#include <QString>

namespace vexa::printing {

struct TemplateResult {
    PlannedTemplate planned;
    bool ok = false;
};

struct PrintOutcome {
    QList<TemplateResult> templates; // every template run, in order, with whether it went out
    QList<modPrintStaging::PrintKey> marked; // the forms marked printed
    // What the window shows when the run is over (empty: nothing), with its MsgBox icon and title.
    QString message;
    int icon = 0;
    QString title;
    // The run went to its end: the window clears "Print on second form" and the list clicked last.
    // False where the run was refused before it began or cancelled at a question.
    bool finished = false;
};

class PrintRun {
public:
    PrintOutcome run(
        const PrintRequest& request, PrintRequest::Destination destination, TemplateRunner& runner) const;
};

// Shows the outcome's message, if any.
void showOutcome(const PrintOutcome& outcome);

// Installs the run behind the print selection window's Preview and Print, with the report runners.
void installStandardPrintRun();

} // namespace vexa::printing
