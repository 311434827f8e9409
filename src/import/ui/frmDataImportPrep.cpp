/*
 * Runs the window that imports a payer's forms or recipient list from a workbook, deletes what was
 * imported, and writes an empty template. A click on Import passes through the checks, the
 * Overwrite or Add question and the file dialog before runImport starts the work, which happens on
 * the window's own thread. The progress callback keeps the window alive meanwhile: it shows the
 * status, lets events through and reports the Cancel flag back to the import. Because events
 * arrive during a run, m_running guards the commands, the closing and the change of payer.
 */
#include "import/ui/frmDataImportPrep.h"

#include "import/ImportEntry.h"
#include "import/ImportTemplate.h"
#include "import/PayerReset.h"
#include "import/RecipientListImport.h"
#include "import/TaxFileImport.h"

#include "common/SchemaUpgrades.h"
#include "common/Shell.h"
#include "common/morvconst.h"
#include "common/ui/WindowBuilder.h"
#include "forms/core/FormDescriptor.h"
#include "forms/records/FormAppend.h"
#include "forms/records/ImportContext.h"
#include "platform/os/Folders.h"
#include "platform/prompts/Handler.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedLimit.h"
#include "platform/ui/VbEvents.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/vb.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <memory>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::forms::ImportContext;
using vexa::forms::ImportMode;
using vexa::forms::ImportResult;
using vexa::import::ImportEntry;
using vexa::vb::vbCrLf;

namespace {

const QString kTaxFile = u"Tax File"_s;
const QString kSelectForm = u"Please select type of tax form."_s;
const QString kCancelled = u" Tax file import is canceled."_s;

// Groups the digits by thousands for the status line: 12345 gives "12,345", and 0 still shows as
// "0".
QString counter(int n)
{
    return vexa::vb::Format(QString::number(n), u"##,###,##0"_s);
}

void showHelp(const QString& topic)
{
    prompts().ShowHelp(QDir(vexa::os::ProgramFolder()).filePath(u"Vexa2013.qch"_s), topic);
}

using vexa::ui::ControlKind;
using vexa::ui::WindowControl;
using vexa::ui::WindowSpec;

// The command buttons share one row and one size, in twips; just the left edge differs. They stand
// 1455 apart (240, 1695, 3150, 4605, 6060), which is the width of 1320 plus a gap of 135. The last
// ends at 7380, leaving the same margin of 240 in the window's 7620 as on the left.
WindowControl button(const QString& name, const QString& text, int left, const QString& tip)
{
    return {
        .kind = ControlKind::Button, .name = name, .text = text, .at = { left, 3000, 1320, 450 }, .tip = tip
    };
}

// The payer, the entry and its count, the file's format, the progress, and the commands.
WindowSpec importWindow()
{
    // Describes the window as data; nothing is created here. The names given to the controls are
    // the keys takeControls looks them up by, and the tab order uses them too, so a renamed
    // control must be changed in all three places.
    WindowSpec w { .name = u"frmDataImportPrep"_s,
        .title = u"Import Payees' Data"_s,
        .width = 7620,
        .height = 3780,
        .back = vexa::ui::formsBack };
    w.controls = {
        { .name = u"Label5"_s, .text = u"Company Name:"_s, .at = { 240, 240, 1500, 285 } },
        { .kind = ControlKind::Label,
            .name = u"lblCompany"_s,
            .at = { 1800, 240, 5580, 285 },
            .font = vexa::ui::WindowFont { .bold = true } },
        { .name = u"Label7"_s, .text = u"Tax Form:"_s, .at = { 240, 720, 1500, 285 } },
        // The W-2C is imported when its entry is typed.
        { .kind = ControlKind::EditableList, .name = u"cboTaxForm"_s, .at = { 1800, 690, 2040, 330 } },
        { .name = u"Label1"_s, .text = u"No. of records:"_s, .at = { 4200, 720, 1500, 285 } },
        { .kind = ControlKind::Box,
            .name = u"txtExcelRecord"_s,
            .at = { 5760, 690, 1620, 330 },
            .alignment = Qt::AlignCenter,
            .maxLength = 5 },
        { .kind = ControlKind::Box,
            .name = u"txtYear"_s,
            .at = { 5760, 1140, 1620, 330 },
            .alignment = Qt::AlignCenter,
            .hidden = true,
            .maxLength = 4,
            .hint = u"Year"_s },
        { .kind = ControlKind::Group,
            .name = u"fraFormat"_s,
            .text = u"Data File Format"_s,
            .at = { 240, 1200, 3600, 700 } },
        { .kind = ControlKind::Option,
            .name = u"optSpreadsheet"_s,
            .in = u"fraFormat"_s,
            .text = u"Spreadsheet (Excel)"_s,
            .at = { 240, 300, 3000, 285 },
            .checked = true },
        { .kind = ControlKind::Option,
            .name = u"optASCII"_s,
            .in = u"fraFormat"_s,
            .text = u"ASCII"_s,
            .at = { 2400, 300, 1000, 285 },
            .hidden = true },
        { .kind = ControlKind::Label, .name = u"lblDirectory"_s, .at = { 240, 2040, 7140, 285 } },
        { .kind = ControlKind::Panel, .name = u"SSPanel"_s, .at = { 240, 2400, 5700, 405 } },
        button(u"cmdImportHelp"_s, u"&Help"_s, 240, u"Open the Help file"_s),
        button(u"cmdDBReset"_s, u"&Reset DB"_s, 1695, u" Delete the imported tax file "_s),
        button(u"cmdTemplate"_s, u"&Template"_s, 3150, {}),
        button(u"cmdImport"_s, u"&Import"_s, 4605, u" Import tax file for this payer "_s),
        // Beside the progress, and usable only while an import runs.
        { .kind = ControlKind::Button,
            .name = u"cmdCancel"_s,
            .text = u"&Cancel"_s,
            .at = { 6060, 2400, 1320, 405 },
            .tip = u" Stop the import "_s,
            .disabled = true },
        button(u"cmdClose"_s, u"&Close"_s, 6060, {}),
    };
    w.tabOrder = { u"cboTaxForm"_s, u"txtExcelRecord"_s, u"txtYear"_s, u"optSpreadsheet"_s, u"cmdCancel"_s,
        u"cmdImportHelp"_s, u"cmdDBReset"_s, u"cmdTemplate"_s, u"cmdImport"_s, u"cmdClose"_s };
    return w;
}

// The window's members for the controls its description makes.
void takeControls(frmDataImportPrep& w, const vexa::ui::BuiltWindow& built)
{
    // A control added to importWindow() needs a line here before the methods can reach it through
    // a member.
    built.take(w.Label5, u"Label5"_s);
    built.take(w.lblCompany, u"lblCompany"_s);
    built.take(w.Label7, u"Label7"_s);
    built.take(w.cboTaxForm, u"cboTaxForm"_s);
    built.take(w.Label1, u"Label1"_s);
    built.take(w.txtExcelRecord, u"txtExcelRecord"_s);
    built.take(w.txtYear, u"txtYear"_s);
    built.take(w.fraFormat, u"fraFormat"_s);
    built.take(w.optSpreadsheet, u"optSpreadsheet"_s);
    built.take(w.optASCII, u"optASCII"_s);
    built.take(w.lblDirectory, u"lblDirectory"_s);
    built.take(w.SSPanel, u"SSPanel"_s);
    built.take(w.cmdImportHelp, u"cmdImportHelp"_s);
    built.take(w.cmdDBReset, u"cmdDBReset"_s);
    built.take(w.cmdTemplate, u"cmdTemplate"_s);
    built.take(w.cmdImport, u"cmdImport"_s);
    built.take(w.cmdCancel, u"cmdCancel"_s);
    built.take(w.cmdClose, u"cmdClose"_s);
}

} // namespace

// Builds the controls first, since the rest of the constructor works on the members takeControls
// fills. The signals are connected next, and Form_Load comes last because it fills the list and
// sets the first state of the buttons.
frmDataImportPrep::frmDataImportPrep(QWidget* parent)
    : QWidget(parent)
{
    takeControls(*this, vexa::ui::BuiltWindow(this, importWindow()));
    cboTaxForm->setMaxVisibleItems(14);
    // Digits only, whether typed or pasted, five at most.
    txtExcelRecord->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), txtExcelRecord));
    // Five digits give at most 99999, so the count fits an int when context() converts it.
    vexa::ui::limitTyping(txtExcelRecord, 5);

    // Connects a signal to a handler wrapped in Guarded, so that the handlers below share one way
    // of being called. With this window as the context object, Qt drops the connection when the
    // window is destroyed.
    const auto click = [this](auto* sender, auto signal, auto body) {
        connect(sender, signal, this, vexa::ui::Guarded(body));
    };
    // Qt sends activated when the user chooses an entry, not when code sets the index, so filling
    // the list does not run this handler. currentTextChanged, used below, follows changes made by
    // code as well.
    click(cboTaxForm, &QComboBox::activated, [this] { cboTaxForm_Click(); });
    // Picked or typed, the entry shows the year box when its form asks for the year.
    click(cboTaxForm, &QComboBox::currentTextChanged, [this] { showYearBox(); });
    click(cmdImport, &QPushButton::clicked, [this] { cmdImport_Click(); });
    // Just raises a flag. The import learns of it at its next progress call, which returns false,
    // so the stop is not immediate.
    click(cmdCancel, &QPushButton::clicked, [this] { m_cancelRequested = true; });
    click(cmdDBReset, &QPushButton::clicked, [this] { cmdDBReset_Click(); });
    click(cmdTemplate, &QPushButton::clicked, [this] { cmdTemplate_Click(); });
    click(cmdClose, &QPushButton::clicked, [this] { cmdClose_Click(); });
    click(cmdImportHelp, &QPushButton::clicked, [] { showHelp(u"Import.htm"_s); });
    vexa::ui::VbEvents& events = vexa::ui::VbEvents::of(this);
    events.selectAllOnEntry({ txtExcelRecord });
    // The key arrives by reference, so the handler can swallow it by setting it to 0.
    events.onKeyPress({ txtExcelRecord }, [this](QWidget*, int& key) { txtExcelRecord_KeyPress(key); });

    Forms::onActivate(this, vexa::ui::Guarded([this] { Form_Activate(); }));
    vexa::ui::FitTexts(this);
    Form_Load();
}

// Places this window and the payer window as a pair inside the shell and puts the controls in
// their first state. Without a shell the placing is skipped and the rest still happens.
void frmDataImportPrep::Form_Load()
{
    vexa::ui::MakeChildWindow(this);
    takePayer();
    // The payer window moves up to make room; this window stands below it.
    if (Shell* s = shell()) {
        const int mainWidth = s->widthTwips();
        const int mainHeight = s->heightTwips();
        int top = 0;
        if (QWidget* payerWindow = Forms::loaded(u"frmCompany"_s)) {
            const int payerHeight = vexa::ui::OuterHeightTwips(payerWindow);
            // Reserves 7200 twips of the shell's height and splits what remains evenly. With a
            // shell 12000 high and a payer window of 3000, the top is (12000 - 7200 - 3000) / 2 =
            // 900, and this window then starts at 900 + 3000 + 5 = 3905. In a small shell the
            // result would be negative; max keeps it at 0.
            const int payerTop = std::max(0, vexa::vb::CInt((mainHeight - 7200 - payerHeight) / 2.0));
            const int payerLeft = std::max(
                0, vexa::vb::CInt((mainWidth - vexa::ui::OuterWidthTwips(payerWindow) - 6250) / 2.0));
            vexa::ui::MoveWindowTwips(payerWindow, payerLeft, payerTop);
            top = payerTop + payerHeight + 5;
        }
        // Centred by its own width with the same 6250 set aside as for the payer window. If no
        // payer window is loaded, top is still 0.
        vexa::ui::MoveWindowTwips(
            this, std::max(0, (mainWidth - vexa::ui::OuterWidthTwips(this) - 6250) / 2), top);
    }
    FillTaxFormList();
    // Reset and Template wait for an entry to be chosen (cboTaxForm_Click), Import for a digit in
    // the count box (txtExcelRecord_KeyPress).
    cmdDBReset->setEnabled(false);
    cmdTemplate->setEnabled(false);
    cmdImport->setEnabled(false);
}

void frmDataImportPrep::Form_Activate()
{
    if (Shell* s = shell())
        s->setStatusText(u"Import Payer's Tax Files"_s);
    // Shown again for another payer, the window keeps its entry and count and takes the payer; an
    // import under way goes on for the payer it began with.
    if (!m_running)
        takePayer();
}

// Takes over the payer currently held in the shared state. The later steps read m_payer and not
// the shared state, so the payer changes only where this is called: at load, and on activation
// while no import runs.
void frmDataImportPrep::takePayer()
{
    m_payer = sharedState().ImportPayerShown;
    lblCompany->setText(m_payer.caption);
}

void frmDataImportPrep::FillTaxFormList()
{
    cboTaxForm->clear();
    cboTaxForm->addItems(vexa::import::importEntryTexts());
    // Qt selects the first item when items are added to an empty list, so the selection and the
    // edit text are cleared again to make the user choose.
    cboTaxForm->setCurrentIndex(-1);
    cboTaxForm->setEditText({});
}

// Turns on the commands that need an entry and moves on to the count. Import is left as it is,
// since it depends on the count box.
void frmDataImportPrep::cboTaxForm_Click()
{
    const QString entry = cboTaxForm->currentText();
    if (!entry.isEmpty()) {
        cmdDBReset->setEnabled(true);
        cmdTemplate->setEnabled(true);
        txtExcelRecord->setFocus();
    }
    // Databases of an older layout lack the foreign address columns in the staging tables.
    modStartup::AddForeignAddressForFormType(entry);
    setStatus({});
}

void frmDataImportPrep::showYearBox()
{
    // Runs for every change of the text, so a half-typed entry is normal here: it matches no entry
    // and hides the box. The form pointer is tested before its rules are read, because an entry
    // can lack a form.
    const std::optional<ImportEntry> entry = vexa::import::importEntry(cboTaxForm->currentText());
    txtYear->setVisible(entry && entry->form && !entry->form->appendRules.yearColumn.isEmpty());
}

// Lets through Backspace (8), Tab (9) and the digits. Any other key is swallowed and also turns
// Import off until an accepted key follows. Import being on therefore says nothing about the
// number itself, which importAllowed checks on the click.
void frmDataImportPrep::txtExcelRecord_KeyPress(int& keyAscii)
{
    const bool accepted = keyAscii == 8 || keyAscii == 9 || (keyAscii >= '0' && keyAscii <= '9');
    if (!accepted)
        keyAscii = 0;
    cmdImport->setEnabled(accepted);
}

void frmDataImportPrep::setStatus(const QString& text)
{
    SSPanel->setText(text);
    // Paints at once instead of waiting for the event loop, which may not get a turn while an
    // import step is working.
    SSPanel->repaint();
}

// Called in pairs, with true before the import and false after it. The first call notes which
// controls were enabled, the second restores exactly those. Reset DB, for example, stays off after
// a run if it was off before. The Cancel flag is cleared both times, so a late click cannot stop
// the next import.
void frmDataImportPrep::setRunning(bool running)
{
    m_running = running;
    m_cancelRequested = false;
    cmdCancel->setEnabled(running);
    // While an import runs, nothing else of the window starts; afterwards each control is as before.
    const QList<QWidget*> controls { cboTaxForm, txtExcelRecord, txtYear, cmdDBReset, cmdTemplate, cmdImport,
        cmdClose };
    if (running) {
        // Emptied first, so that controls noted in an earlier run are not turned on again after
        // this one.
        m_enabledBeforeRun.clear();
        for (QWidget* control : controls) {
            if (control->isEnabled())
                m_enabledBeforeRun << control;
            control->setEnabled(false);
        }
        // The control that had the focus has just been disabled, so the focus goes to the one
        // command that still works.
        cmdCancel->setFocus();
    } else {
        for (QWidget* control : controls)
            control->setEnabled(m_enabledBeforeRun.contains(control));
    }
}

// Collects the payer and the typed values anew on each call, so the checks can use it before a run
// exists. The mode, the path and the progress callback are not set here; cmdImport_Click and
// runImport add them. Text that is not a number gives 0 for the payer's ID or the count.
ImportContext frmDataImportPrep::context() const
{
    ImportContext c;
    c.companyId = m_payer.companyID.toInt();
    c.payer = { m_payer.tin, m_payer.name1, m_payer.name2, m_payer.address1, m_payer.address2,
        m_payer.cityStateZip, m_payer.phone };
    c.rowCount = txtExcelRecord->text().toInt();
    c.correctionYear = txtYear->text().trimmed();
    return c;
}

// Looks up the current text, chosen or typed. When it matches no entry the user is told here, so
// callers just return on an empty result.
std::optional<ImportEntry> frmDataImportPrep::chosenEntry()
{
    std::optional<ImportEntry> entry = vexa::import::importEntry(cboTaxForm->currentText());
    if (!entry)
        prompts().MsgBox(kSelectForm, vbInformation, kTaxFile);
    return entry;
}

// An empty path is turned into no path, so the caller has a single case to test for a dialog left
// without a choice.
std::optional<QString> frmDataImportPrep::chooseWorkbook(const QString& title)
{
    FileDialogRequest dialog;
    dialog.title = title;
    dialog.initDir = vexa::os::ProgramFolder();
    dialog.filter = u"MS Excel (*.xls; *.xlsx) |*.xls; *.xlsx|"_s;
    dialog.filterIndex = 1;
    dialog.defaultExt = u".xls"_s;
    dialog.flags = cdlOFNFileMustExist + cdlOFNHideReadOnly;
    std::optional<QString> path = prompts().ShowOpen(dialog);
    if (path && path->isEmpty())
        path.reset();
    return path;
}

// Serves both a cancel in the file dialog, before any run, and a cancel during one. Clearing the
// count makes the user type it again before another import.
void frmDataImportPrep::cancelledImport()
{
    setStatus(kCancelled);
    txtExcelRecord->clear();
    cmdImport->setEnabled(false);
    // Import stays off after the run too, until a count is typed again.
    m_enabledBeforeRun.removeAll(cmdImport);
}

// Asks everything before the work begins: entry, count and year, then the mode, then the file.
// Leaving at any of these points returns before runImport, so no import has started.
void frmDataImportPrep::cmdImport_Click()
{
    if (m_running)
        return;
    const std::optional<ImportEntry> entry = chosenEntry();
    if (!entry || !importAllowed(*entry))
        return;
    const std::optional<ImportMode> mode = askImportMode(*entry);
    if (!mode)
        return;
    ImportContext c = context();
    c.mode = *mode;
    // The dialog's title depends on the entry alone; the recipient list and the forms accept the
    // same kinds of workbook.
    const std::optional<QString> path
        = chooseWorkbook(entry->isRecipientList() ? u"Open Employee/Payee file"_s : u"Open Tax File"_s);
    if (!path) {
        cancelledImport();
        return;
    }
    c.path = *path;
    lblDirectory->setText(QDir::toNativeSeparators(*path));
    runImport(*entry, c);
}

// Makes the checks that need no file and no question, and tells the user of the first one that
// fails. The focus goes to the box to correct where there is one.
bool frmDataImportPrep::importAllowed(const ImportEntry& entry)
{
    // A count of 0 would read nothing: it is asked for again, as an empty one is.
    if (txtExcelRecord->text().toInt() <= 0) {
        prompts().MsgBox(vexa::import::recordCountMissing(), vbInformation, u"Number of Records"_s);
        txtExcelRecord->setFocus();
        return false;
    }
    // The recipient list is let past this check because it has an import of its own and does not
    // go through the form append.
    if (!entry.isRecipientList() && !vexa::import::formImportAvailable(entry)) {
        prompts().MsgBox(vexa::import::formImportUnavailable(entry), vbExclamation, kTaxFile);
        return false;
    }
    // The year the forms correct is judged before the question, and nothing is read without it.
    if (const QString refused
        = entry.form ? vexa::forms::importYearFault(*entry.form, context().correctionYear) : QString();
        !refused.isEmpty()) {
        prompts().MsgBox(refused, vbCritical, kTaxFile);
        txtYear->setFocus();
        return false;
    }
    return true;
}

// Returns the chosen mode, or nothing when the user cancels or the payer's stored forms cannot be
// read. In the second case the question is not asked at all, since it could not say what Overwrite
// would delete.
std::optional<ImportMode> frmDataImportPrep::askImportMode(const ImportEntry& entry)
{
    // What Overwrite deletes of the payer's is named before he chooses.
    const std::optional<QString> deletes
        = vexa::import::overwriteNote(entry, m_payer.companyID.toInt(), context().correctionYear);
    if (!deletes) {
        prompts().MsgBox(vexa::import::storedFormsUnread(), vbExclamation, kTaxFile);
        return std::nullopt;
    }
    const QString& e = entry.text;
    QString question = entry.isRecipientList()
        ? u"You are about to import a list of employees/payees for this company/payer?     "_s + vbCrLf
            + vbCrLf
            + u"Please select whether you would like to overwrite existing employee/payee records or add to "
              "existing employee/payee records."_s
            + vbCrLf
        : u"You are about to import a list of tax data of "_s + e + u" for this company/payer?  "_s + vbCrLf
            + vbCrLf + u"Please select whether you would like to overwrite existing "_s + e + u" records "_s
            + u"or add to existing "_s + e + u" records."_s;
    // The recipient question already ends with a line break and needs one more to leave a blank
    // line before the note; the form question ends without one and needs two.
    if (!deletes->isEmpty())
        question += (entry.isRecipientList() ? vbCrLf : vbCrLf + vbCrLf) + *deletes;
    // The first button, Overwrite, answers vbYes and the second, Add, vbNo. The third is the
    // default, so pressing Enter without reading does not overwrite anything.
    const int answer = prompts().CustomMessageBox(question, u"Import Employees/Payees Data"_s, u"Overwrite"_s,
        u"Add"_s, u"Cancel"_s, vbQuestion + vbDefaultButton3);
    // Any other answer counts as Cancel. No run is under way yet, so the list of controls to
    // restore needs no change here.
    if (answer != vbYes && answer != vbNo) {
        txtExcelRecord->clear();
        cmdImport->setEnabled(false);
        return std::nullopt;
    }
    return answer == vbYes ? ImportMode::Overwrite : ImportMode::Add;
}

// Brackets the import with setRunning and gives the context its progress callback. The callback's
// result is the import's signal to go on: false asks it to stop.
void frmDataImportPrep::runImport(const ImportEntry& entry, ImportContext& c)
{
    // The window stays while the import runs: its status line shows the progress, and Cancel stops
    // the import wherever it can still be stopped without a trace.
    QPointer<frmDataImportPrep> self(this);
    // A long run shows its progress a few times a second, which keeps it from spending its time
    // on painting.
    auto shown = std::make_shared<QElapsedTimer>();
    c.progress = [self, shown](const QString& status) {
        if (!self)
            return false;
        // The timer is not valid before its first start, so the first status is shown at once.
        // After that, a call within 100 ms of the last full update just sets the text: with calls
        // at 0, 40 and 120 ms, the first and third paint and process events, the second does not.
        if (shown->isValid() && shown->elapsed() < 100) {
            self->SSPanel->setText(status);
            return !self->m_cancelRequested;
        }
        shown->start();
        self->setStatus(status);
        // Delivers a waiting click on Cancel to the window, which is why the flag is read after
        // this call. The window itself may be gone by then, so it is tested again as well.
        vexa::vb::DoEvents();
        return self && !self->m_cancelRequested;
    };
    setRunning(true);
    if (entry.isRecipientList())
        importRecipientList(c);
    else
        importForms(entry, c);
    if (self)
        setRunning(false);
}

// Handles the outcomes in order: a cancel resets the count, a failure shows its message, and
// success shows the notices gathered in the context, then the pointer to the error list if rows
// had errors.
void frmDataImportPrep::importRecipientList(ImportContext& c)
{
    const ImportResult result = vexa::import::importRecipientList(c);
    if (result.status == ImportResult::Status::Cancelled) {
        cancelledImport();
        return;
    }
    if (!result.done()) {
        setStatus({});
        prompts().MsgBox(result.message, vbCritical);
        return;
    }
    // Clears the last progress text before the notices open, as the run is over by now.
    setStatus({});
    for (const QString& notice : c.notices)
        prompts().MsgBox(notice, vbInformation);
    if (c.counts.errors > 0)
        prompts().MsgBox(vexa::import::errorListMessage(), vbInformation, vexa::import::errorListTitle());
}

// Tells the user why a step ended early and returns true if the caller must not go on. A cancel
// gets its own status text and no message box, because the user asked for it.
bool frmDataImportPrep::stopped(const ImportResult& result, const QString& entryText)
{
    if (result.status == ImportResult::Status::Cancelled) {
        cancelledImport();
        return true;
    }
    if (!result.done()) {
        setStatus(u" "_s + entryText + u" tax file is not imported."_s);
        prompts().MsgBox(result.message, vbExclamation, kTaxFile);
        return true;
    }
    return false;
}

// Runs the two import steps with the counts and the error notice between them. Both steps work on
// the same context, which carries the staged rows and the counts from one to the other.
void frmDataImportPrep::importForms(const ImportEntry& entry, ImportContext& c)
{
    const QString& entryText = entry.text;
    if (stopped(vexa::import::ImportTaxWorkbook(entry, c), entryText))
        return;
    // Holds the context by reference, so the second use shows the counts as they are after the
    // append. With 1200 original rows, 3 errors and 1197 imported it reads " Original: 1,200   //
    // Errors: 3   //   Imported: 1,197".
    const auto countLine = [&c](int imported) {
        return u" Original: "_s + counter(c.counts.original) + u"   //   Errors: "_s
            + counter(c.counts.errors) + u"   //   Imported: "_s + counter(imported);
    };
    // Nothing is stored yet at this point, so the last figure is the total from staging; the line
    // is written again after the append with the number stored.
    setStatus(countLine(c.counts.total));
    // A row kept with a note (a repeated TIN, a character left out) is in the list as well.
    if (c.counts.listed > 0)
        prompts().MsgBox(u"After the import process, you can view this error list"_s + vbCrLf
                + u"by selecting Employee/Payee Error List from Data menu,"_s + vbCrLf
                + u"then select Company/Payer name and error list of "_s + entryText + vbCrLf,
            vbExclamation, u"Errors Found"_s);
    if (stopped(vexa::import::AppendImportedTaxFile(entry, c), entryText))
        return;
    // The counts stay once the forms are stored, with the number the append stored.
    setStatus(countLine(c.counts.appended));
    for (const QString& notice : c.notices)
        prompts().MsgBox(notice, vbInformation, kTaxFile);
}

// Deletes the payer's imported forms or list after a confirmation that names what goes. It needs
// an entry and a payer, and leaves silently when either is empty.
void frmDataImportPrep::cmdDBReset_Click()
{
    if (m_running || cboTaxForm->currentText().isEmpty() || m_payer.companyID.isEmpty())
        return;
    const std::optional<ImportEntry> entry = chosenEntry();
    if (!entry)
        return;
    // A year typed for a form that keeps one narrows the reset to that year; none: every year.
    QString refused;
    // The reason for a refusal comes back through the last argument, so that argument and not the
    // returned year decides whether to go on.
    const QString year = vexa::import::resetYear(*entry, txtYear->text(), &refused);
    if (!refused.isEmpty()) {
        prompts().MsgBox(refused, vbCritical, kTaxFile);
        txtYear->setFocus();
        return;
    }
    // No question means that the stored forms could not be read. The reset stops there, because
    // the user could not be told what he is about to delete.
    const std::optional<QString> question
        = vexa::import::resetQuestion(*entry, m_payer.companyID.toInt(), year);
    if (!question) {
        prompts().MsgBox(vexa::import::storedFormsUnread(), vbExclamation, u"Delete Imported File"_s);
        return;
    }
    // Only an explicit Yes deletes; closing the box counts as No.
    if (prompts().MsgBox(*question, vbYesNo + vbCritical, u"Delete Imported File"_s) != vbYes)
        return;
    if (!vexa::import::ResetImportedFile(*entry, m_payer.companyID.toInt(), year))
        prompts().MsgBox(
            u"The payer's "_s + entry->text + u" file could not be deleted. Nothing was deleted."_s,
            vbExclamation, u"Delete Imported File"_s);
}

// Saves a copy of the entry's template workbook where the user chooses. Unlike the import it needs
// neither a payer nor a count.
void frmDataImportPrep::cmdTemplate_Click()
{
    if (m_running)
        return;
    if (cboTaxForm->currentText().isEmpty())
        return;
    const std::optional<ImportEntry> entry = chosenEntry();
    if (!entry)
        return;
    if (prompts().MsgBox(u"This will create MS Excel template for "_s + entry->text,
            vbOKCancel + vbExclamation, u"Excel Template"_s)
        != vbOK)
        return;
    FileDialogRequest dialog;
    dialog.title = u"Create "_s + entry->text + u" Spreadsheet"_s;
    dialog.initDir = vexa::os::ProgramFolder();
    // Suggests the bare file name without the folder part of the template's path; the folder comes
    // from initDir.
    dialog.fileName = QFileInfo(entry->templateFile).fileName();
    dialog.filter = u"MS Excel (*.xlsx) |*.xlsx|"_s;
    dialog.defaultExt = u".xlsx"_s;
    dialog.flags = cdlOFNPathMustExist + cdlOFNOverwritePrompt + cdlOFNHideReadOnly;
    const std::optional<QString> chosen = prompts().ShowSave(dialog);
    if (!chosen || chosen->isEmpty())
        return;
    // Here a value means failure: it is the reason to show. An empty result means that the
    // template was written.
    if (const std::optional<QString> why
        = vexa::import::saveTemplate(*entry, vexa::os::ProgramFolder(), *chosen)) {
        prompts().MsgBox(*why, vbExclamation, u"Excel Template"_s);
        return;
    }
    vexa::vb::DoEvents();
    prompts().MsgBox(QDir::toNativeSeparators(*chosen) + u" is created."_s + vbCrLf
            + u"Please use this Excel file to enter payees' tax data for import."_s,
        vbInformation, u"Payee List Template"_s);
}

// Puts the payer window back in the centre of the shell, since Form_Load had moved it up to make
// room, and then unloads this window. Without a shell or a payer window there is nothing to move
// and it just unloads.
void frmDataImportPrep::cmdClose_Click()
{
    if (m_running)
        return;
    if (Shell* s = shell())
        if (QWidget* payerWindow = Forms::loaded(u"frmCompany"_s))
            vexa::ui::MoveWindowTwips(payerWindow,
                morvconst::CenterOnMain(s->widthTwips(), s->heightTwips(),
                    vexa::ui::OuterWidthTwips(payerWindow), vexa::ui::OuterHeightTwips(payerWindow)));
    Forms::unload(this);
}

// Covers the ways of closing that do not go through the Close button, such as the title bar, which
// setRunning does not disable.
void frmDataImportPrep::closeEvent(QCloseEvent* event)
{
    // An import under way finishes (or is cancelled) first.
    if (m_running)
        event->ignore();
    else
        event->accept();
}
