/*
 * Carries out one print or preview request: it checks what was chosen, stages the rows in a work
 * table, runs the templates over them and, for a print of chosen forms, marks those forms printed.
 * Chosen forms go by their block's tables, while the W-3, W-3C and 1096 each have a path of their
 * own. The paths share one outcome and a note of the current step, so that a failure thrown from
 * deep inside can be told to the user by what was being done. Rows must be staged before templates
 * run, and are cleared whichever way a path ends.
 */
#include "printing/run/PrintRun.h"

#include "common/DBObj.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"
#include "platform/prompts/Prompts.h"
#include "platform/report/ReportError.h"
#include "platform/vb/vb.h"
#include "printing/modPrintStaging.h"

#include <algorithm>
#include <exception>
#include <optional>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::forms::findForm;
using vexa::forms::FormDescriptor;
using Destination = PrintRequest::Destination;
using modPrintStaging::Status;
using Setup = vexa::forms::FormListing::PrintOption::Setup;

namespace vexa::printing {

namespace {

// A step that could not be carried out (its statement's failure is in the error log); the run ends
// after its clean-up and names the step.
struct StepFailed { };

// Turns a staging status into an exception. BadKey throws here as well, so a caller for whom it is
// an ordinary answer has to test for it first, as staged() does.
void require(Status status)
{
    if (status != Status::Done)
        throw StepFailed {};
}

// Empties the work table and drops the sorted view whatever way the run leaves the block.
class CleanUp {
public:
    explicit CleanUp(const FormDescriptor& form)
        : m_form(form)
    {
    }
    // Can run while a StepFailed is unwinding, when an escaping exception would end the program;
    // hence the catch-all. In runBlock the guard is declared outside the transaction's scope, so
    // the transaction object is gone before the table is cleared.
    ~CleanUp()
    {
        try {
            // After another program's lock stopped the run, the clean-up does not keep the user
            // waiting for it a second time: rows it cannot clear now, the next run's staging does.
            const vexa::db::Database::NoLockWait noWait(
                dbObj().GetDBHandle(), !dbObj().storageFault().isEmpty());
            modPrintStaging::ClearPrintTable(m_form);
            modPrintStaging::DropSortedPrintQuery(m_form);
        } catch (...) {
            // A closed database has nothing left to clean.
        }
    }
    CleanUp(const CleanUp&) = delete;
    CleanUp& operator=(const CleanUp&) = delete;

private:
    const FormDescriptor& m_form;
};

// A count of the print table's rows, or the step fails.
int rowsOf(std::optional<int> count)
{
    // A missing count is a failed query, which is not the same as a count of zero; callers test
    // for zero themselves.
    if (!count)
        throw StepFailed {};
    return *count;
}

// A filing code that is not recognised counts as All instead of failing the run.
modW3::FilingMethod methodOf(const QString& code)
{
    return modW3::methodOfFiling(code).value_or(modW3::FilingMethod::All);
}

// The state of a single run. It holds the request and the runner by reference, so both must
// outlive it, and the outcome it gathers is for one call of go().
class Run {
public:
    Run(const PrintRequest& request, Destination destination, TemplateRunner& runner)
        : r(request)
        , d(destination)
        , runner(runner)
        , print(destination == Destination::Printer)
        , verb(print ? u"print"_s : u"preview"_s)
    {
    }

    PrintOutcome go()
    {
        if (r.instructions || r.formKey.isEmpty())
            return out;
        // The W-3 and W-3C options print the payer's transmittal, no chosen forms.
        const FormDescriptor* chosen = findForm(r.formKey);
        // A key without a descriptor is treated as a recipient form, so the two transmittal setups
        // imply that chosen is not null where it is dereferenced below.
        const Setup setup = chosen ? chosen->listing.printOption.setup : Setup::Recipient;
        const bool transmittal = setup == Setup::WageTotals || setup == Setup::CorrectionTotals || r.with1096;
        if (setup == Setup::CorrectionTotals && r.w3cYear.trimmed().isEmpty()) {
            say(u"Please select the year to report W3C tax."_s, vbInformation);
            return out;
        }
        // A payer is needed in every case. An empty list of keys is accepted for a transmittal
        // only, since that can be made for the payer as a whole.
        if (r.payerId.trimmed().isEmpty() || (r.keys.isEmpty() && !transmittal)) {
            say(u"Please select employee(s)/payee(s) to %1."_s.arg(verb));
            return out;
        }
        // Set before the work starts, so a run that fails still counts as finished; from here on
        // only the user backing out of a prompt sets it back to false.
        out.finished = true;
        try {
            // Tested first: with the 1096 asked for, the form key only tells which form type the
            // 1096 is about, and no block is run for it.
            if (r.with1096)
                run1096();
            else if (setup == Setup::WageTotals)
                runW3(*chosen);
            else if (setup == Setup::CorrectionTotals)
                runW3C(*chosen);
            else if (const PrintBlock* block = printBlock(r.formKey)) {
                if (const FormDescriptor* form = findForm(r.formKey))
                    runBlock(*block, *form);
            }
        } catch (const StepFailed&) {
            // StepFailed has no text, so the message rests on the step and the storage fault.
            // Unwinding has already run the clean-up by the time a handler is entered.
            stopped({});
        } catch (const vexa::vb::VbError& e) {
            stopped(e.description);
        } catch (const vexa::report::ReportException& e) {
            stopped(e.text());
        } catch (const std::exception& e) {
            stopped(QString::fromLocal8Bit(e.what()));
        }
        return out;
    }

private:
    // Each call replaces the message before it: the notice about missing totals from add() is lost
    // if the run later stops, and the failure is shown instead.
    void say(const QString& message, int icon = vbOKOnly, const QString& title = {})
    {
        out.message = message;
        out.icon = icon;
        out.title = title;
    }
    void nothing(const QString& reason)
    {
        say((print ? u"Nothing was printed."_s : u"Nothing was previewed."_s) + u"\r\n"_s + reason,
            vbInformation);
    }
    void stopped(const QString& description)
    {
        // The storage fault is preferred to the exception's own text, which is used only when no
        // fault is recorded.
        QString text = u"The print run stopped while %1."_s.arg(step);
        // Another program's lock (or a full disk, a read-only file) is named as the cause; a preview
        // is a look at the forms, and its lock is told as such.
        const QString cause
            = print ? dbObj().storageFault() : dbObj().storageFaultOfRead(u"Nothing was previewed."_s);
        if (!cause.isEmpty())
            text += u"\r\n"_s + cause;
        else if (!description.trimmed().isEmpty())
            text += u"\r\n"_s + description;
        // Only runBlock sets marks, so a transmittal that stops does not speak of marking forms.
        if (print && marks && out.marked.isEmpty())
            text += u"\r\nNo form was marked printed."_s;
        say(text, vbExclamation);
    }

    // Runs the templates in order; true when every one of them went out. A print asks the runner
    // first where its pages go (the PDF file asks for a file), and ends when the user backs out.
    bool runTemplates(const QList<PlannedTemplate>& templates)
    {
        // A preview never reaches beginPrint. The suggested file name is the form key, such as
        // "W3.pdf", with "1096 " in front when the 1096 is printed.
        if (print && !runner.beginPrint((r.with1096 ? u"1096 "_s : QString()) + r.formKey + u".pdf"_s)) {
            out.finished = false;
            return false;
        }
        bool all = true;
        for (const PlannedTemplate& t : templates) {
            step = u"running the template %1"_s.arg(t.name);
            // A fresh copy for each template, so the title and the changes for an unaligned one do
            // not carry over to the next.
            TaxPrintSettings settings = r.settings;
            settings.title = t.title;
            if (t.unaligned) {
                settings.paper = TaxPrintSettings::Paper::Laser;
                settings.irsApproval = true;
            }
            const bool ok = runner.run(t.runner, t.name, settings);
            out.templates << TemplateResult { t, ok };
            // A failed template does not stop those after it; it only makes the result false,
            // which later keeps the forms from being marked.
            all = all && ok;
        }
        if (print) {
            step = u"writing what was printed"_s;
            // Told whether all templates went out, and its answer replaces that result: pages that
            // ran but could not be written count as not printed.
            all = runner.endPrint(all);
        }
        return all;
    }

    void add(const FormDescriptor& form, Added row)
    {
        using modPrintStaging::Filler;
        switch (row) {
        case Added::Void98:
        case Added::Void99:
            step = u"adding the void forms"_s;
            require(
                modPrintStaging::InsertVoid(form, row == Added::Void98 ? Filler::Void98 : Filler::Void99));
            return;
        case Added::Totals:
            step = u"adding the totals form"_s;
            switch (vexa::forms::PrintTotals::create(form, r.payerId.toInt())) {
            case vexa::forms::PrintTotals::Status::Done:
                // The totals row is numbered only after it has been created; a failure here ends
                // the run like any other step.
                require(modPrintStaging::NumberAddedRows(form));
                return;
            case vexa::forms::PrintTotals::Status::BadKey:
                // A form type whose boxes are not totalled prints its forms without the totals, and
                // says so rather than leave the user looking for the missing sheet.
                say(u"The %1 has no boxes that are totalled: its forms were %2ed without a totals form."_s
                        .arg(form.shownName, verb),
                    vbInformation);
                // Returns without throwing, so the remaining rows are still added and the
                // templates still run.
                return;
            default:
                throw StepFailed {};
            }
        }
    }

    void runBlock(const PrintBlock& block, const FormDescriptor& form)
    {
        const CleanUp cleanUp(form);
        // Set before the first step that can fail, so that even a failed staging tells the user no
        // form was marked.
        marks = true;
        QList<PlannedTemplate> templates;
        {
            step = u"staging the chosen forms"_s;
            auto tx = dbObj().transaction();
            // The second-form row takes the free place of the sheet its form type's fillers fill.
            const bool secondForm = block.secondForm && r.secondForm && r.layout == block.fillerLayout;
            require(modPrintStaging::StageChosen(form, r.payerId, r.keys, secondForm));
            const int staged = rowsOf(modPrintStaging::StagedFormCount(form));
            if (staged == 0)
                return nothing(u"None of the chosen forms is finished."_s);
            if (!printsInLayout(block, r.layout))
                return nothing(u"The %1 does not print in the layout chosen."_s.arg(form.shownName));
            // Planned before any filler is chosen, because the SSA filler below depends on which
            // templates will run.
            templates = plannedTemplates(block, r, d);
            if (templates.isEmpty())
                return nothing(u"None of the copies ticked prints on the paper chosen."_s);

            step = u"sorting the forms"_s;
            require(modPrintStaging::CreateSortedPrintQuery(
                form, modPrintStaging::BuildPrintSortClause(form, r.sortChoice)));
            int rows = rowsOf(modPrintStaging::RecordCount(form));
            QList<Added> added;
            // Fillers complete the last sheet of one layout only. On sheets of three, 4 rows with
            // voids asked for get a '98' and a '99' row, making 6; 5 rows get a '98' row alone.
            if (r.layout == block.fillerLayout) {
                const bool bPair = block.bPairStopsFillers && (r.copies.bAndB || r.copies.bAnd2);
                added = fillerRows({ block.fillers, rows, r.printVoid, r.printTotal, r.secondForm, bPair });
            }
            const bool ssa = std::any_of(
                templates.begin(), templates.end(), [](const PlannedTemplate& t) { return t.ssa; });
            // Counts the fillers already chosen, or the sheet could be filled twice: 3 rows with
            // no filler get one void row, but 3 rows plus one filler are already even and get
            // none.
            if (ssa)
                added += ssaFillerRows(rows + int(added.size()), r.printTotal);
            for (Added row : added)
                add(form, row);
            // Adding rows changed the step; it is set back so that a failed commit is reported as
            // a failure of the staging.
            step = u"staging the chosen forms"_s;
            if (!tx.commit())
                throw StepFailed {};
        }
        // Marking needs a print whose templates all went out. A preview, a failed template or a
        // cancelled file prompt leaves the forms as they were.
        if (!runTemplates(templates) || !print)
            return;
        step = u"marking the forms printed"_s;
        require(modPrintStaging::SetPrinted(form, r.payerId, r.keys));
        // Filled in only after the marking succeeded, so a failure in SetPrinted still reports
        // that no form was marked.
        out.marked = r.keys;
    }

    // A transmittal's work table after its staging: nothing to print when it stayed empty.
    bool staged(const FormDescriptor& form, Status status, const QString& reason)
    {
        // BadKey here means there is nothing to report, and is answered like an empty table with
        // the caller's reason. Any other status but Done stops the run.
        if (status != Status::BadKey) {
            require(status);
            if (rowsOf(modPrintStaging::RecordCount(form)) > 0)
                return true;
        }
        nothing(reason);
        return false;
    }

    void runW3(const FormDescriptor& form)
    {
        const CleanUp cleanUp(form);
        step = u"staging the W-3"_s;
        if (staged(form, modPrintStaging::StagePrintW3(r.payerId, methodOf(r.filingMethodW3), r.w3State),
                u"The payer has no W-3 for the filing method chosen."_s))
            runTemplates({ w3Template(r, d) });
    }

    void runW3C(const FormDescriptor& form)
    {
        const CleanUp cleanUp(form);
        step = u"staging the W-3C"_s;
        if (staged(form, modPrintStaging::StagePrintW3C(r.payerId, r.w3cYear, r.w3cState),
                u"The payer has no W-3C for the year chosen."_s))
            runTemplates({ w3cTemplate(r, d) });
    }

    void run1096()
    {
        // The work table belongs to the 1096's own descriptor, while r.formKey remains the form
        // type being summarised.
        const FormDescriptor& form = *findForm(u"1096"_s);
        const CleanUp cleanUp(form);
        const int k = int(r.keys.size());
        const modPrintStaging::Request1096 chosen { r.formKey, r.payerId, r.keys,
            methodOf(r.filingMethod1096) };
        step = u"staging the 1096"_s;
        if (r.corrected) {
            // The check in go() lets a 1096 through without keys, but a correction is staged from
            // chosen payees, so it is tested again here.
            if (k == 0) {
                say(u"Please select payee(s) to %1 their 1096 correction."_s.arg(verb), vbInformation,
                    u"Selecting payees"_s);
                return;
            }
            if (vexa::prompts::prompts().MsgBox(
                    u"You are about to %1 1096 tax form correction."_s.arg(verb), vbQuestion + vbOKCancel)
                != vbOK) {
                out.finished = false;
                return;
            }
            if (staged(form, modPrintStaging::StageCorrected1096(chosen),
                    u"None of the chosen forms is a correction."_s))
                runTemplates({ template1096(r, d, true) });
            return;
        }
        bool forPayees = false;
        // The question is asked only when payees were chosen from the printed list; otherwise the
        // 1096 is made for the payer without asking.
        if (r.fromPrintedList && k > 0) {
            const int answer
                = vexa::prompts::prompts().MsgBox(u"Would you like to %1 1096 form for %2 payee(s) only?\r\n"
                                                  "Click YES to %1 1096 form for those payees.\r\n"
                                                  "Click NO to %1 1096 form for the payer.\r\n"
                                                  "Click CANCEL to terminate this process."_s.arg(verb)
                                                      .arg(k),
                    vbQuestion + vbYesNoCancel);
            if (answer == vbCancel) {
                out.finished = false;
                return;
            }
            forPayees = answer == vbYes;
        }
        // Just one of the two stagings runs, and each gives its own reason when its table stays
        // empty. The template that follows is the same for both.
        const bool ok = forPayees
            ? staged(form, modPrintStaging::StagePayees1096(chosen),
                u"None of the chosen forms is reported on this 1096."_s)
            : staged(form,
                modPrintStaging::StagePrint1096(r.payerId, methodOf(r.filingMethod1096), r.formKey),
                u"The payer has no 1096 for this form type and filing method."_s);
        if (ok)
            runTemplates({ template1096(r, d, false) });
    }

    const PrintRequest& r;
    const Destination d;
    TemplateRunner& runner;
    // Must stay declared before verb: members are initialised in order of declaration, and verb is
    // chosen from print.
    const bool print;
    const QString verb;
    // Each stage sets this before it starts, since stopped() completes "The print run stopped
    // while ..." with whatever it holds at the time.
    QString step;
    bool marks = false; // the block marks its forms printed
    PrintOutcome out;
};

} // namespace

PrintOutcome PrintRun::run(const PrintRequest& request, Destination destination, TemplateRunner& runner) const
{
    return Run(request, destination, runner).go();
}

void showOutcome(const PrintOutcome& outcome)
{
    // An empty message means there is nothing to tell, and no box is opened.
    if (!outcome.message.isEmpty())
        vexa::prompts::prompts().MsgBox(outcome.message, vbOKOnly + outcome.icon, outcome.title);
}

void installStandardPrintRun()
{
    // The request is taken by reference so that the second-form tick can be cleared for the caller
    // once a run has finished. When the user backs out the tick stays, ready for another try.
    installPrintRun([](PrintRequest& request, Destination destination) {
        TemplateRunner runner;
        const PrintOutcome outcome = PrintRun().run(request, destination, runner);
        showOutcome(outcome);
        if (outcome.finished)
            request.secondForm = false;
    });
}

} // namespace vexa::printing
