/*
 * Takes the user from choosing a demonstration database to importing it, in one small window whose
 * message line tells the next step and the progress. Browse puts a path in the box, Process hands
 * that path to importDemoDatabase, and the last button closes the window or drops the choice. That
 * button's own text is the state it acts on: Browse sets it to Cancel, and a finished import or a
 * cancel sets it back to Close.
 */
#include "import/ui/frmImportDemo.h"

#include "common/Shell.h"
#include "import/DemoImport.h"
#include "platform/os/Folders.h"
#include "platform/prompts/BusyCursor.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/vb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::ui::Guarded;
using vexa::ui::make;
using vexa::ui::twipsRect;

namespace {

const QString kTitle = u"Import ZEB Demo 2013 Data"_s;
const QString kOpening = u"Click BROWSE to locate ZEB Demo 2013 data (Demow2013.mdb)"_s;
// cmdClose_Click compares the button's text with kCancel to decide what a click does, so the text
// set and the text compared must stay the same constant.
const QString kClose = u"&Close"_s;
const QString kCancel = u"&Cancel"_s;

} // namespace

frmImportDemo::frmImportDemo(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"frmImportDemo"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(vexa::ui::twipsSize(6360, 1860));
    lblMessage = make<QLabel>(this, u"lblMessage"_s, kOpening, twipsRect(120, 120, 6120, 480));
    lblMessage->setWordWrap(true);
    txtPath = make<QLineEdit>(this, u"txtPath"_s);
    vexa::ui::place(txtPath, 120, 720, 6120, 315);
    cmdOpen = make<QPushButton>(this, u"cmdOpen"_s, u"&Browse"_s, twipsRect(120, 1260, 1335, 420));
    cmdProcess = make<QPushButton>(this, u"cmdProcess"_s, u"&Process"_s, twipsRect(3465, 1260, 1335, 420));
    cmdClose = make<QPushButton>(this, u"cmdClose"_s, kClose, twipsRect(4905, 1260, 1335, 420));
    setTabOrder(txtPath, cmdOpen);
    setTabOrder(cmdOpen, cmdProcess);
    setTabOrder(cmdProcess, cmdClose);
    connect(cmdOpen, &QPushButton::clicked, this, Guarded([this] { cmdOpen_Click(); }));
    connect(cmdProcess, &QPushButton::clicked, this, Guarded([this] { cmdProcess_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, Guarded([this] { cmdClose_Click(); }));
    vexa::ui::FitTexts(this);
    Form_Load();
}

void frmImportDemo::Form_Load()
{
    vexa::ui::MakeChildWindow(this);
    if (Shell* s = shell()) {
        // 3000 twips of the main window's height are left out before halving, which puts this
        // window above the middle. With a main window 12000 wide and an outer width of 6400, left
        // is 2800; a main window smaller than this one gives a negative value, which becomes 0.
        const int left = (s->widthTwips() - vexa::ui::OuterWidthTwips(this)) / 2;
        const int top = (s->heightTwips() - 3000 - vexa::ui::OuterHeightTwips(this)) / 2;
        vexa::ui::MoveWindowTwips(this, std::max(0, left), std::max(0, top));
    }
    setWindowTitle(kTitle);
}

void frmImportDemo::showMessage(const QString& text)
{
    lblMessage->setText(text);
    // setText alone waits for the event loop, which the running click handler holds up during an
    // import.
    lblMessage->repaint();
}

void frmImportDemo::cmdOpen_Click()
{
    CommonDialog dialog;
    dialog.DialogTitle = u"Open ZEB Demo 2013 Database (Demow2013.mdb)"_s;
    dialog.DefaultExt = u".mdb"_s;
    dialog.InitDir = vexa::os::ProgramFolder();
    dialog.Filter = u"Access Database (*.mdb) |*.mdb|"_s;
    dialog.FilterIndex = 1;
    dialog.Flags = cdlOFNFileMustExist + cdlOFNHideReadOnly;
    // With this set, a cancelled dialog arrives as an error numbered cdlCancel. That one ends the
    // handler with the box and buttons as they were; other errors go on to the Guarded wrapper of
    // the click.
    dialog.CancelError = true;
    try {
        dialog.ShowOpen();
    } catch (const vexa::vb::VbError& e) {
        if (e.number == vexa::vb::cdlCancel)
            return;
        throw;
    }
    txtPath->setText(dialog.FileName);
    if (txtPath->text().isEmpty())
        return;
    showMessage(u" Please click PROCESS to continue . . ."_s);
    // A finished import disables Process; a new choice enables it again.
    cmdProcess->setEnabled(true);
    cmdClose->setText(kCancel);
}

void frmImportDemo::cmdProcess_Click()
{
    if (txtPath->text().isEmpty()) {
        prompts().MsgBox(
            u"Please select the demo file 2013 to import."_s, vbInformation, u"Demo File Need"_s);
        return;
    }
    showMessage(u"Import ZEB Demo 2013 Data..."_s);
    vexa::import::DemoImportResult result;
    {
        // The busy cursor lives only in this block, so it is gone before the message boxes below
        // open.
        const vexa::ui::BusyCursor busy;
        result = vexa::import::importDemoDatabase(
            txtPath->text(), [this](const QString& status) { showMessage(status); });
    }
    if (!result.done) {
        // After a failure the path stays and Process stays enabled, so the same file can be tried
        // again.
        showMessage(kOpening);
        prompts().MsgBox(result.message, vbOKOnly + vbCritical, kTitle);
        return;
    }
    showMessage(u" ZEB Demo 2013 data has been imported."_s);
    cmdProcess->setEnabled(false);
    cmdClose->setText(kClose);
    if (result.refusedRows > 0)
        prompts().MsgBox(
            u"%1 rows of the demonstration data were left out: the database would not take them."_s.arg(
                result.refusedRows),
            vbOKOnly + vbExclamation, kTitle);
}

void frmImportDemo::cmdClose_Click()
{
    // The first click after a choice only clears the path; the next one closes the window. Process
    // is not disabled here, as its own check for an empty path answers a click.
    if (cmdClose->text() == kCancel) {
        txtPath->clear();
        showMessage(u" Import ZEB Demo 2013 Data Process is canceled."_s);
        cmdClose->setText(kClose);
        return;
    }
    Forms::unload(this);
}
