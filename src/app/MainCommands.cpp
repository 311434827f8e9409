/*
 * Carries out the main window's menu commands. connectMainCommands ties menu actions to slots; a
 * command runs only while the main window reports it available. A typical slot checks its
 * preconditions, closes the windows that may not stay beside its own, and then loads and shows its
 * window by name; a refused close ends it there. Program-wide results, such as the database path
 * and the rollover answer, travel through sharedState(), while work that belongs to the main
 * window goes through its MainSteps, whose functions may be unset.
 */
#include "app/MainCommands.h"

#include "app/Main.h"
#include "app/frmMain.h"
#include "app/frmOpen.h"
#include "common/DBObj.h"
#include "common/ProgramDatabase.h"
#include "common/SharedState.h"
#include "common/morvconst.h"
#include "common/ui/SharedWindows.h"
#include "efile/ui/frmEfileGuide.h"
#include "help/HTMLHelp.h"
#include "help/SiteLinks.h"
#include "platform/db/Database.h"
#include "platform/prompts/Handler.h"
#include "platform/prompts/Prompts.h"
#include "platform/report/TaxFormPrinter.h"
#include "platform/report/ui/ReportDevices.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyboardState.h"
#include "platform/vb/vb.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;

namespace {

// Also the organisation and application name of the user's QSettings in mnuOpen_Click, so changing
// this text makes the program look for its settings somewhere else.
const QString kTitle = u"Vexa for 2013"_s;
const QString kProduct = u"Vexa"_s;

// Returns a reference to the one shared setter, so assigning through it replaces the function for
// the whole program. While it is empty, mnuPrinter_Click falls back to lpoptions. The printer list
// below works in the same way.
MainCommands::DefaultPrinterSetter& defaultPrinterSetter()
{
    static MainCommands::DefaultPrinterSetter setter;
    return setter;
}

MainCommands::PrinterList& printerList()
{
    static MainCommands::PrinterList list;
    return list;
}

// CUPS keeps the default printer per user: lpoptions -d writes it to the user's own settings.
bool setUsersDefaultPrinter(const QString& printer)
{
    // An empty printer name or a missing lpoptions gives false before anything is started.
    // QProcess::execute waits for the tool and returns a negative number when it cannot start or
    // crashes, so only a clean exit with 0 counts as success.
    const QString lpoptions = QStandardPaths::findExecutable(u"lpoptions"_s);
    return !printer.isEmpty() && !lpoptions.isEmpty()
        && QProcess::execute(lpoptions, { u"-d"_s, printer }) == 0;
}

std::pair<QStringList, QString> installedPrinterNames()
{
    QStringList names;
    for (const vexa::report::PrinterEntry& p : vexa::report::installedPrinters())
        names << p.deviceName;
    // The second value stays empty when no default printer is set; PrinterChoice then preselects
    // the first entry.
    const auto current = vexa::report::defaultPrinter();
    return { names, current ? current->deviceName : QString() };
}

// The windows each command of these menus opens, by menu item.
const QHash<QString, QStringList>& commandWindows()
{
    // The order inside an entry matters: openAlone takes the first window as the command's own
    // when it checks whether it is already open. The names are the ones Forms loads windows by.
    static const QHash<QString, QStringList> windows {
        { u"mnuRepair"_s, { u"frmOpen"_s } },
        { u"mnuComp"_s, { u"frmCompany"_s } },
        { u"mnuEmploy"_s, { u"frmEmployees"_s } },
        { u"mnuPayeeErr"_s, { u"frmPayeesErr"_s } },
        { u"mnuElectronicFiling"_s, { u"frmTaxEfile"_s, u"frmEfileGuide"_s } },
        { u"mnuTaxPrint"_s, { u"frmTaxPrint"_s } },
        { u"mnuPayerInfo"_s, { u"frmPrintCriteria"_s } },
        { u"mnuTaxPrinter"_s, { u"frmTaxPrinter"_s } },
        { u"mnuBakRes"_s, { u"frmArchive"_s } },
        { u"mnuTutorial"_s, { u"frmTutorial"_s } },
        { u"mnuInstructions"_s, { u"frmInstructions"_s } },
        { u"mnuZentarTaxForms"_s, { u"frmAbout"_s } },
    };
    return windows;
}

} // namespace

// ---- General Printer Setup's window ---------------------------------------------------------------

PrinterChoice::PrinterChoice(const QStringList& printers, const QString& current, QWidget* owner)
    : QDialog(owner)
{
    setObjectName(u"PrinterChoice"_s);
    setWindowTitle(u"General Printer Setup"_s);
    setModal(true);

    lblPrinter = new QLabel(u"&Printer:"_s, this);
    lblPrinter->setObjectName(u"lblPrinter"_s);
    cboPrinter = new QComboBox(this);
    cboPrinter->setObjectName(u"cboPrinter"_s);
    cboPrinter->addItems(printers);
    // indexOf gives -1 for a printer that is not in the list, and max turns that into the first
    // entry: with printers A and B, a current of B selects 1 and an unknown name selects 0.
    cboPrinter->setCurrentIndex(std::max<qsizetype>(0, printers.indexOf(current)));
    cboPrinter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblPrinter->setBuddy(cboPrinter);

    lblNote = new QLabel(this);
    lblNote->setObjectName(u"lblNote"_s);
    lblNote->setWordWrap(true);
    lblNote->setText(printers.isEmpty()
            ? u"No printer is installed on this computer."_s
            : u"The printer you choose becomes the default printer for this user: other programs print on it too."_s);

    auto* buttons = new QDialogButtonBox(this);
    // The accept role is what makes this button raise accepted, which closes the dialog as
    // Accepted; Cancel raises rejected.
    cmdOK = buttons->addButton(u"Set as Default"_s, QDialogButtonBox::AcceptRole);
    cmdOK->setObjectName(u"cmdOK"_s);
    cmdCancel = buttons->addButton(QDialogButtonBox::Cancel);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // With no printer installed, only Cancel can be used and the note says why.
    cboPrinter->setEnabled(!printers.isEmpty());
    cmdOK->setEnabled(!printers.isEmpty());
    cmdOK->setDefault(!printers.isEmpty());

    auto* row = new QHBoxLayout;
    row->addWidget(lblPrinter);
    row->addWidget(cboPrinter, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(lblNote);
    layout->addWidget(buttons);
    // Wide enough for the note on two or three lines, never for one word a line.
    lblNote->setMinimumWidth(lblNote->fontMetrics().averageCharWidth() * 40);
    // The dialog always takes the size its layout asks for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    cboPrinter->setFocus();
}

QString PrinterChoice::chosenPrinter() const
{
    // Empty when the list has no entries, a case mnuPrinter_Click tests before setting anything.
    return cboPrinter->currentText();
}

// ---- Commands ------------------------------------------------------------------------------------

MainCommands::MainCommands(frmMain& main)
    : QObject(&main)
    , m_main(main)
{
    // The main window is the QObject parent and deletes this object along with itself.
    setObjectName(u"MainCommands"_s);
}

QStringList MainCommands::windowsOpenedBy(const QString& item)
{
    // An item without an entry gives an empty list, which openAlone takes as nothing to close.
    return commandWindows().value(item);
}

void MainCommands::setDefaultPrinterSetter(DefaultPrinterSetter setter)
{
    defaultPrinterSetter() = std::move(setter);
}

void MainCommands::setPrinterList(PrinterList list)
{
    printerList() = std::move(list);
}

QWidget* MainCommands::showModeless(const QString& name)
{
    // Null when no window of that name can be loaded; nothing is shown then, and callers that use
    // the result have to allow for it.
    QWidget* w = Forms::load(name);
    if (w)
        m_main.showWindow(w);
    return w;
}

bool MainCommands::openAlone(const QString& item)
{
    // Such a window closes the others as it loads; the command closes them first, so that a window
    // its user keeps stops the command before anything opens beside it. One already open is only
    // shown again, closing nothing.
    const QStringList windows = windowsOpenedBy(item);
    // The tests run from left to right: the empty list must be ruled out before constFirst(), and
    // windows are closed only if the command's own one is not loaded yet. For mnuTaxPrint that
    // means everything but frmTaxPrint goes, and false comes back if closeAllBut fails.
    return windows.isEmpty() || Forms::loaded(windows.constFirst()) || m_main.closeAllBut(windows);
}

void MainCommands::showOpenWindow(int mode)
{
    // The window serves the mode it was loaded with: one still open in the other mode goes first.
    if (auto* open = qobject_cast<frmOpen*>(Forms::loaded(u"frmOpen"_s));
        open && open->openWindowMode() != mode)
        Forms::unload(open);
    // Must be set before the window is loaded below, since the window takes its mode at that
    // moment.
    sharedState().OpenWindowMode = mode;
    // Read before showModeless, which loads the window. A window that was already open has its
    // connection; connecting it again would run the handler twice for one opened file.
    const bool fresh = !Forms::loaded(u"frmOpen"_s);
    QWidget* w = showModeless(u"frmOpen"_s);
    // A file the window opened becomes the program's database: menus, caption and work tables.
    if (auto* open = qobject_cast<frmOpen*>(w); open && fresh)
        connect(open, &frmOpen::databaseOpened, this, [this](const QString& path) {
            // Stored outside the trap, so the path stays recorded even if the step below fails.
            sharedState().DatabasePath = path;
            // A failure of the work-table marking ends the open quietly, as the open window always did.
            vexa::vb::trapped([this] {
                if (m_main.steps().setDatabaseOpenState)
                    m_main.steps().setDatabaseOpenState(-1);
            });
        });
}

// File > Open Database: offered while no database is open.
void MainCommands::mnuOpen_Click()
{
    m_main.setCompIndex(u"-1"_s);
    m_main.setWindowState(m_main.windowState() | Qt::WindowMaximized);
    MainSteps& steps = m_main.steps();
    if (steps.setDatabaseOpenState)
        steps.setDatabaseOpenState(-2);
    const QString folder = steps.programFolder;
    // Adds the slash only when the folder lacks one: both /opt/app and /opt/app/ give
    // /opt/app/w2013.mdb.
    const QString path = folder + (folder.endsWith(u'/') ? u"w2013.mdb"_s : u"/w2013.mdb"_s);
    // An unset step counts as not opened, which leads to the open window instead of a call on an
    // empty function.
    const bool opened = steps.openProgramDatabase && steps.openProgramDatabase(path);
    if (!opened) {
        // A file that is there is named by what kept it from opening before another is asked for:
        // choosing an older copy is no cure for a lock.
        if (const std::optional<QString> why = steps.openFailure ? steps.openFailure() : std::nullopt;
            why && !why->isEmpty())
            prompts().MsgBox(*why, vbExclamation + vbOKOnly, kTitle);
        // Shown modeless, so this returns at once and the lines below run whether or not a
        // database was opened.
        showOpenWindow(OpenRepair::OpenMode);
    }

    // The tax-form printer is chosen again from the user's setting.
    QSettings settings(QSettings::UserScope, kTitle, kTitle);
    morvconst::setTaxFormPrinter(vexa::report::ChooseTaxFormPrinter(settings));
    m_main.setCaption(kTitle);
    vexa::ui::KeyboardState::instance().refresh();
}

void MainCommands::mnuRepair_Click()
{
    showOpenWindow(OpenRepair::RepairMode);
}

// Triggers the menu item instead of touching the panel, so the tick and the panel change together
// through viewSwitch. This slot and the next must not be connected to their own action's triggered
// signal, or each trigger would cause another.
void MainCommands::mnuVtool_Click()
{
    if (QAction* a = m_main.menuAction(u"mnuVtool"_s))
        a->trigger();
}

void MainCommands::mnuVstatus_Click()
{
    if (QAction* a = m_main.menuAction(u"mnuVstatus"_s))
        a->trigger();
}

void MainCommands::mnuComp_Click()
{
    m_main.setStatusText(u"Company Information"_s);
    // The list window is asked first, and the child forms are unloaded only if it closed. A
    // refusal from either leaves the command without opening anything.
    if (!m_main.closeListWindow() || !m_main.UnloadChildForms())
        return;
    showModeless(u"frmCompany"_s);
}

void MainCommands::mnuEmploy_Click()
{
    // Asked before anything is closed, so that a user without a payer keeps the windows that are
    // open.
    if (!m_main.PayerReady(
            u"You must create at least one company/payer before you can create an employee/payee."_s))
        return;
    m_main.setStatusText(u"Employees Information"_s);
    if (!m_main.closeListWindow() || !m_main.UnloadChildForms())
        return;
    showModeless(u"frmEmployees"_s);
}

void MainCommands::mnuPayeeErr_Click()
{
    if (!openAlone(u"mnuPayeeErr"_s))
        return;
    showModeless(u"frmPayeesErr"_s);
}

void MainCommands::mnuElectronicFiling_Click()
{
    if (!m_main.UnloadChildForms())
        return;
    showModeless(u"frmTaxEfile"_s);
    // The guide is loaded after the e-file window, because UnloadChildForms above has to be
    // finished with before either one appears.
    if (frmEfileGuide::wanted())
        showModeless(u"frmEfileGuide"_s);
}

void MainCommands::mnuEfileSite_Click()
{
    const QString address = vexa::help::siteAddress(vexa::help::kEfileWebsite);
    // The message spells out the address so that the user can still reach the site from another
    // browser or computer.
    if (!prompts().ShellOpen(address))
        prompts().MsgBox(u"No web browser is set up on this computer to open the e-file web site."_s
                + vexa::vb::vbCrLf + vexa::vb::vbCrLf + u"Its address is "_s + address,
            vbExclamation + vbOKOnly, u"Go To E-File Website"_s);
}

void MainCommands::mnuRequest_Click()
{
    // Opened with the desktop's PDF program.
    const QString form = QDir::cleanPath(m_main.steps().programFolder + u"/Forms1/f8809.pdf"_s);
    const QString title = u"Request For Extension"_s;
    // Checked before opening, so that a missing form and a missing PDF program get different
    // messages. cleanPath has already folded the double slash that a program folder ending in "/"
    // would produce.
    if (!QFileInfo(form).isFile()) {
        prompts().MsgBox(u"The extension request form is missing: "_s + vexa::vb::vbCrLf + form,
            vbExclamation + vbOKOnly, title);
        return;
    }
    if (!prompts().ShellOpen(form))
        prompts().MsgBox(u"No program to open PDF files is set up on this computer."_s + vexa::vb::vbCrLf
                + vexa::vb::vbCrLf + u"The extension request form is "_s + form,
            vbExclamation + vbOKOnly, title);
}

void MainCommands::mnuTaxPrint_Click()
{
    if (!m_main.PayerReady(u"You must create at least one payer before you can print a tax form."_s))
        return;
    // Short-circuits: if the list window stays, openAlone is not called and no other window is
    // closed.
    if (!m_main.closeListWindow() || !openAlone(u"mnuTaxPrint"_s))
        return;
    showModeless(u"frmTaxPrint"_s);
}

void MainCommands::mnuPayerInfo_Click()
{
    if (!m_main.closeListWindow() || !openAlone(u"mnuPayerInfo"_s))
        return;
    showModeless(u"frmPrintCriteria"_s);
}

void MainCommands::mnuTaxPrinter_Click()
{
    // Runs modally and closes nothing; a window that cannot be loaded makes the command do
    // nothing.
    if (QWidget* w = Forms::load(u"frmTaxPrinter"_s))
        Forms::showModal(w);
}

void MainCommands::mnuPrinter_Click()
{
    // A cancel or any failure ends the command without a message.
    vexa::vb::trapped([this] {
        // printerList() fetches the stored function and the second pair of parentheses calls it.
        // The installed printers are asked for only when no replacement is set.
        const auto [printers, current] = printerList() ? printerList()() : installedPrinterNames();
        // Lives on the stack, although the main window is its parent: leaving the scope destroys
        // it and takes it off the parent's list of children, so it is not deleted twice.
        PrinterChoice choice(printers, current, &m_main);
        if (Forms::showModal(&choice) != QDialog::Accepted)
            return;
        const QString chosen = choice.chosenPrinter();
        if (chosen.isEmpty())
            return;
        if (defaultPrinterSetter())
            defaultPrinterSetter()(chosen);
        else
            setUsersDefaultPrinter(chosen);
    });
}

void MainCommands::mnuBakRes_Click()
{
    if (!openAlone(u"mnuBakRes"_s))
        return;
    showModeless(u"frmArchive"_s);
}

void MainCommands::mnuCompact_Click()
{
    // The user is told before it starts that the file itself is replaced, that no copy of it as it
    // stands is kept, and that the program ends.
    if (prompts().MsgBox(u"All forms need to close before "_s + vexa::vb::vbCrLf
                + u"the database can be compacted."_s + vexa::vb::vbCrLf
                + u"Its file is replaced by a compacted copy that holds the same data; no copy of the "
                  u"file as it stands now is kept. "_s
                + kProduct + u" closes when it is done."_s,
            vbCritical + vbOKCancel, u"Compacting Database"_s)
        != vbOK)
        return;

    // The database in use is compacted, wherever the open window took it from.
    QString path = sharedState().DatabasePath;
    // The path is empty until something stores one in the shared state; the database object's own
    // name is used then.
    if (path.isEmpty())
        path = dbObj().GetDBName();
    // A value here is the reason for the failure; an empty optional means the file was replaced.
    // The reopening comes before the message so that its own failure can be added to the same
    // text.
    if (const std::optional<QString> why = morvconst::CompactDatabase(path)) {
        // The database is as it was: it is opened again where it was closed, and the program goes on,
        // told so only when it could not be opened.
        const std::optional<QString> notOpen = morvconst::ReopenDatabase(path);
        prompts().MsgBox(u"The database could not be compacted."_s + vexa::vb::vbCrLf + *why
                + (notOpen ? vexa::vb::vbCrLf + *notOpen : QString()),
            vbExclamation, kTitle);
        return;
    }
    prompts().MsgBox(u"Database is compacted: its file was replaced by a compacted copy that holds the same "
                     u"data."_s
            + vexa::vb::vbCrLf + kProduct + u" program is now closed. "_s,
        vbOKOnly, kTitle);
    // Only the successful path gets here; after a failure the program stays open.
    m_main.mnuExit_Click();
}

void MainCommands::showRollover(RolloverOffer::Mode mode, bool modal)
{
    // Null when the offer cannot be loaded, and nothing is shown then. A modal offer returns only
    // after the user has closed it, which is what lets mnuImportLastYear_Click read the answer
    // directly afterwards; a modeless one returns at once.
    QWidget* offer = loadRolloverOffer(mode);
    if (!offer)
        return;
    if (modal)
        Forms::showModal(offer);
    else
        m_main.showWindow(offer);
}

void MainCommands::mnuImportLastYear_Click()
{
    // Any failure ends the command quietly.
    vexa::vb::trapped([&] {
        const QString folder = m_main.steps().programFolder;
        const QString dataPath
            = morvconst::ReadRegistryValue(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Tax\\2012\\Vexa\\DataPath"_s);
        const bool keyPresent = m_main.lastYearKeyPresent();
        // The empty test matters: without it, an absent registry value would make this look for
        // /Filers.tps in the root folder.
        const bool tpsFound = !dataPath.isEmpty() && QFileInfo::exists(dataPath + u"/Filers.tps"_s);
        const bool noDataFound = QFileInfo::exists(folder + u"/NoData.xml"_s);

        // The findings above are gathered before any window closes. From here the cases are tried
        // in order and the first that fits ends the command, so moving one changes what the later
        // ones may assume.
        if (!m_main.closeListWindow() || !m_main.UnloadChildForms())
            return;

        if (!keyPresent) {
            m_main.ensureNOXML();
            showRollover(RolloverOffer::Mode::None, false);
            return;
        }
        // The key is known to be present here. Either the marker file or a missing Filers.tps is
        // enough to show the same offer as above, this time modally.
        if (noDataFound || !tpsFound) {
            m_main.ensureNOXML();
            showRollover(RolloverOffer::Mode::None, true);
            return;
        }
        if (QFileInfo::exists(folder + u"/Filers_Done.xml"_s)) {
            DBObj::RecordsetPtr rs;
            // A failed query and a missing snapshot both end the command without a message.
            if (!dbObj().OpenSnap(rs, u"SELECT COUNT(*) AS TotFilers FROM Filer;"_s) || !rs)
                return;
            // The count is copied out before the snapshot is closed, because rs is not to be read
            // after that. A count of 0 brings the message, 1 or more the import window.
            const qint64 filers = rs->value(u"TotFilers"_s).toLongLong();
            dbObj().CloseSnap(rs);
            if (filers < 1)
                prompts().MsgBox(
                    u"All payers previously imported."_s, vbInformation, u"Successfully Import"_s);
            else
                showModeless(u"frmImportVexa"_s);
            return;
        }
        // Last year's files wait in the program folder: the main window's first activation opens
        // their import, this command does not.
        if (QFileInfo::exists(folder + u"/Filers.xml"_s))
            return;

        showRollover(RolloverOffer::Mode::Main, true);
        // Valid only because the offer above was modal and has been answered. -1 starts the
        // rollover and closes the program, 0 only calls ensureNOXML, and other values change
        // nothing.
        const int answer = sharedState().RolloverAnswer;
        if (answer == -1) {
            const QString script = folder + u"/Rollover.sh"_s;
            if (QFileInfo::exists(script))
                prompts().StartProcess(script, {}, true);
            // Set before yield and close, so whatever runs during either of them already sees that
            // a rollover is under way.
            sharedState().RolloverStarted = true;
            if (m_main.steps().yield)
                m_main.steps().yield();
            m_main.close();
        } else if (answer == 0) {
            m_main.ensureNOXML();
        }
    });
}

void MainCommands::mnuTutorial_Click()
{
    showModeless(u"frmTutorial"_s);
}

void MainCommands::mnuCont_Click()
{
    vexa::help::ShowHelpTopic(u"TOC.htm"_s);
}

void MainCommands::mnuInstructions_Click()
{
    if (!m_main.closeListWindow() || !openAlone(u"mnuInstructions"_s))
        return;
    showModeless(u"frmInstructions"_s);
}

void MainCommands::mnuUpdate_Click()
{
    if (!m_main.UnloadChildForms())
        return;
    // The updater that ships beside the program, shown to the user; a failure is not reported.
    const QDir folder(m_main.steps().programFolder);
    // Begins with the first known name, so StartProcess gets a full path even when neither file
    // exists. The loop replaces it with the first name that is really there: if only the .exe is
    // present, that one is started.
    QString updater = folder.filePath(modStartup::UpdaterNames().constFirst());
    for (const QString& name : modStartup::UpdaterNames()) {
        if (QFileInfo(folder.filePath(name)).isFile()) {
            updater = folder.filePath(name);
            break;
        }
    }
    prompts().StartProcess(updater, { u"/show"_s });
}

void MainCommands::mnuZentarTaxForms_Click()
{
    if (!openAlone(u"mnuZentarTaxForms"_s))
        return;
    showModeless(u"frmAbout"_s);
}

// ---- Connections ---------------------------------------------------------------------------------

MainCommands* connectMainCommands(frmMain& main)
{
    // Owned by the main window through its parent, so there is no matching delete.
    auto* commands = new MainCommands(main);
    // Connects one menu item to one slot; a name the menu does not have is passed over. The inner
    // lambda copies item and handler because it outlives this call, and having commands as the
    // context object ends the connection when commands is destroyed. Availability is asked at each
    // click, not once at connection time.
    auto on = [&main, commands](const char16_t* name, void (MainCommands::*handler)()) {
        const QString item = QString::fromUtf16(name);
        if (QAction* a = main.menuAction(item))
            QObject::connect(a, &QAction::triggered, commands, [&main, item, commands, handler] {
                // A command whose windows are not all there does nothing, not even its closing rules.
                if (main.commandAvailable(item))
                    vexa::vb::handler([&] { (commands->*handler)(); });
            });
    };
    // These names have to match both the menu's item names and the keys of commandWindows; a
    // misspelt one connects nothing and raises no error.
    on(u"mnuOpen", &MainCommands::mnuOpen_Click);
    on(u"mnuRepair", &MainCommands::mnuRepair_Click);
    on(u"mnuComp", &MainCommands::mnuComp_Click);
    on(u"mnuEmploy", &MainCommands::mnuEmploy_Click);
    on(u"mnuPayeeErr", &MainCommands::mnuPayeeErr_Click);
    on(u"mnuElectronicFiling", &MainCommands::mnuElectronicFiling_Click);
    on(u"mnuEfileSite", &MainCommands::mnuEfileSite_Click);
    on(u"mnuRequest", &MainCommands::mnuRequest_Click);
    on(u"mnuTaxPrint", &MainCommands::mnuTaxPrint_Click);
    on(u"mnuPayerInfo", &MainCommands::mnuPayerInfo_Click);
    on(u"mnuTaxPrinter", &MainCommands::mnuTaxPrinter_Click);
    on(u"mnuPrinter", &MainCommands::mnuPrinter_Click);
    on(u"mnuBakRes", &MainCommands::mnuBakRes_Click);
    on(u"mnuCompact", &MainCommands::mnuCompact_Click);
    on(u"mnuImportLastYear", &MainCommands::mnuImportLastYear_Click);
    on(u"mnuTutorial", &MainCommands::mnuTutorial_Click);
    on(u"mnuCont", &MainCommands::mnuCont_Click);
    on(u"mnuInstructions", &MainCommands::mnuInstructions_Click);
    on(u"mnuUpdate", &MainCommands::mnuUpdate_Click);
    on(u"mnuZentarTaxForms", &MainCommands::mnuZentarTaxForms_Click);

    // The View switches: the item's tick follows the panel it shows or hides.
    auto viewSwitch = [&main, commands](const char16_t* name, QWidget* panel) {
        if (QAction* a = main.menuAction(QString::fromUtf16(name)); a && panel)
            QObject::connect(
                a, &QAction::toggled, commands, [panel](bool ticked) { panel->setVisible(ticked); });
    };
    viewSwitch(u"mnuVtool", main.toolBarPanel());
    viewSwitch(u"mnuVstatus", main.statusBarPanel());
    return commands;
}
