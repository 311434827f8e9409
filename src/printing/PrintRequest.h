#pragma once
// Everything the print selection window offers, read from its controls as one value: the print run
// takes it whole and reads no window. The runners' part (paper, layout, copy folder, alignment)
// is the runners' own TaxPrintSettings, held here rather than copied.
#include "common/reports/TaxPrintSettings.h"
#include "printing/modPrintStaging.h"

#include <QList>
#include <QString>

#include <functional>

struct PrintRequest {
    enum class Layout { TwoUp, ThreeUp, FourHorizontal, FourBox };
    enum class Destination { Preview, Printer };

    // The chosen form-type option's key ("W2", "W3", "W3C", "1099MISC" ...); the 1096 box prints
    // the payer's 1096 of that type; "Correction" prints corrections only.
    QString formKey;
    bool with1096 = false;
    bool corrected = false;
    QString payerId; // the chosen payer's COMPANYID; empty while none is chosen

    Layout layout = Layout::TwoUp;
    TaxPrintSettings settings; // paper, last four digits, layout, IRS approval, alignment twips
    QString twipSecondForm; // the second form's offset

    struct Copies {
        bool a = false, b = false, c = false, d = false, one = false, two = false;
        bool bAndB = false, bAnd2 = false;
        bool operator==(const Copies&) const = default;
    } copies;

    bool secondForm = false; // "Print on second form"
    bool printVoid = false; // "Print Void (X) on blank form"
    bool printTotal = false; // "Print total on last blank form"
    bool instructions = false; // "Print Tax Copy Instructions": open them instead of printing

    QString w3State; // the W-3's state; empty for all
    QString w3cYear; // the W-3C's corrected year
    QString w3cState;
    QString w2cYear;

    QString filingMethod1096 = QStringLiteral("P"); // "P", "E" or "A"
    QString filingMethodW3 = QStringLiteral("P");
    QString sortChoice; // the sort box's text ("Sort By" until one is chosen)

    // The selected forms of the list that counts (the one clicked last), in list order.
    QList<modPrintStaging::PrintKey> keys;
    bool fromPrintedList = false;
};

// The recipient instruction sheet of the request's form type, layout and copies (a file of the
// program's Instructions folder); or the message that asks for a copy first; neither for the form
// types without a sheet.
struct InstructionsSheet {
    QString file;
    QString message;
};
InstructionsSheet instructionsSheet(const PrintRequest& request);

// The print run, installed by whoever carries it out; none installed, Preview and Print hand the
// request to nobody. The run may clear "Print on second form" once it has used it up; the window
// takes the box back. The instructions never reach a run: the window opens them itself.
using PrintRunHook = std::function<void(PrintRequest& request, PrintRequest::Destination destination)>;
void installPrintRun(PrintRunHook run);
const PrintRunHook& printRun();
