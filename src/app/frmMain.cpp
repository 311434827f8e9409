#include "app/frmMain.h"

#include "app/Main.h"
#include "app/MainCommands.h"
#include "app/frmBackground.h"
#include "common/DBObj.h"
#include "common/DataListWindow.h"
#include "common/DbRoutines.h"
#include "common/EntryScreen.h"
#include "common/SharedState.h"
#include "common/WriteFailure.h"
#include "common/morvconst.h"
#include "common/ui/SharedWindows.h"
#include "forms/core/FormRegistry.h"
#include "platform/os/Registry.h"
#include "platform/prompts/Prompts.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ui/ReportDevices.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyboardState.h"
#include "platform/ui/MenuMnemonics.h"
#include "platform/ui/Twips.h"
#include "platform/vb/vb.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;
using vexa::ui::LockKey;
using vexa::ui::pixelsToTwips;
using vexa::ui::twipsRect;
using vexa::ui::twipsToPixels;

namespace {

const QString kTitle = u"Vexa for 2013"_s;
const QString kCrLf = u"\r\n"_s;

// The windows that stay open whatever a command closes.
const QStringList kCompanions { u"frmBackground"_s, u"frmTutorial"_s, u"frmQuickHelp"_s, u"frmMain"_s };

// The toolbar's form-type buttons: control, left (twips), caption, tool tip, form key.
struct FormButton {
    const char* name;
    int left;
    const char16_t* caption;
    const char16_t* toolTip;
    const char16_t* formKey;
};
const FormButton kFormButtons[] = {
    { "cmdW2", 1800, u"W2", u"W-2 Tax Form", u"W2" },
    { "cmdW3", 2360, u"W3", u"W-3 Tax Form", u"W3" },
    { "cmd1098", 3030, u"1098", u"1098 Tax Form", u"1098" },
    { "cmd1099B", 3590, u"1099B", u"1099-B Form", u"1099B" },
    { "cmdDIV", 4145, u"DIV", u"1099-DIV Tax Form", u"1099DIV" },
    { "cmdINT", 4700, u"INT", u"1099-INT Tax Form", u"1099INT" },
    { "cmdMISC", 5255, u"MISC", u"1099-MISC Tax Form", u"1099MISC" },
    { "cmd1099R", 5810, u"1099R", u"1099-R Tax Form", u"1099R" },
    { "cmd1099S", 6365, u"1099S", u"1099-S Tax Form", u"1099S" },
    { "cmd1096", 6920, u"1096", u"1096 Tax Form", u"1096" },
};

constexpr int kButtonTop = 60;
constexpr int kFormButtonWidth = 555;
constexpr int kButtonHeight = 540;

// The frame a window has in the MDI area, or the window itself.
QWidget* frameOf(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w ? w->parentWidget() : nullptr))
        return sub;
    return w;
}

bool isDialogWindow(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return qobject_cast<const QDialog*>(w) || type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet;
}

} // namespace

frmMain::frmMain(MainSteps steps, QWidget* parent)
    : QMainWindow(parent)
    , m_steps(std::move(steps))
    , m_txtCompIndex(u"-1"_s)
{
    setObjectName(u"frmMain"_s);
    setWindowTitle(kTitle);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(u"MDIArea"_s);
    m_mdi->viewport()->installEventFilter(this);
    setCentralWidget(m_mdi);

    buildMenus();
    // A child window's own Alt keys come before the menus': the menus give up the letters the
    // window the user works in owns.
    vexa::ui::yieldMenusToActiveWindow(this);
    buildToolBar();
    buildStatusBar();
    connectMainCommands(*this);
    refreshCommands();
    // The menus' shortcuts win over a text box's own use of the same keys (Ctrl+E is a line
    // edit's end of line), wherever the focus is.
    qApp->installEventFilter(this);

    m_reports.programFolder = m_steps.programFolder;
    vexa::report::registerShippedFonts(m_steps.programFolder + u"/fonts"_s);
    for (auto* control : { &m_reports.rptMain, &m_reports.rptPrint, &m_reports.rptPrintLaser })
        vexa::report::useWindowAndPrinter(*control);
    morvconst::setReportHost(&m_reports);

    Forms::adopt(this);
    Forms::watchMdiArea(m_mdi);
    Forms::onActivate(this, [this] { MDIForm_Activate(); });
    setShell(this);

    connect(&vexa::ui::KeyboardState::instance(), &vexa::ui::KeyboardState::changed, this,
        [this](LockKey key, bool) { refreshKeyIndicator(key); });
}

frmMain::~frmMain()
{
    morvconst::setReportHost(nullptr);
    if (shell() == this)
        setShell(nullptr);
}

// ---- Building the frame ----------------------------------------------------------------------------

QAction* frmMain::addItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    m_actions.insert(a->objectName(), a);
    return a;
}

void frmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    auto topMenu = [&](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        m_actions.insert(m->objectName(), m->menuAction());
        return m;
    };

    // The design's Close, Magnetic Media Transmittals, Employee/Payee List Template, W-9, Backup
    // Data, Restore Data, demo and outsource imports, the Windows menu, Search, How to Use Help and
    // the popup menu are never shown and are not built.
    m_fileMenu = topMenu("mnuFile", u"&File"_s);
    addItem(m_fileMenu, "mnuOpen", u"&Open Database"_s);
    addItem(m_fileMenu, "mnuRepair", u"&Repair Database"_s);
    m_fileMenu->addSeparator();
    QAction* exit = addItem(m_fileMenu, "mnuExit", u"E&xit"_s, QKeySequence(u"Ctrl+E"_s));
    // Also from a window that is not the frame's child (a modal box still holds it back).
    exit->setShortcutContext(Qt::ApplicationShortcut);
    connect(exit, &QAction::triggered, this, [this] { mnuExit_Click(); });
    // The File menu lists the open child windows, as the window list of the frame.
    connect(m_fileMenu, &QMenu::aboutToShow, this, [this] { fillFileWindowList(); });

    QMenu* view = topMenu("mnuView", u"&View"_s);
    QAction* vtool = addItem(view, "mnuVtool", u"&Toolbar"_s, QKeySequence(u"Ctrl+T"_s));
    QAction* vstatus = addItem(view, "mnuVstatus", u"&StatusBar"_s, QKeySequence(u"Ctrl+B"_s));
    for (QAction* a : { vtool, vstatus }) {
        a->setCheckable(true);
        a->setChecked(true);
    }

    QMenu* data = topMenu("mnuData", u"&Data"_s);
    addItem(data, "mnuComp", u"Co&mpany/Payer"_s);
    addItem(data, "mnuEmploy", u"&Employee/Payee"_s);
    addItem(data, "mnuPayeeErr", u"Employee/Payee Error List"_s);

    QMenu* taxForms = topMenu("mnuTaxForm", u"&Tax Forms"_s);
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        if (form.separatorBefore)
            taxForms->addSeparator();
        QAction* a = taxForms->addAction(form.shownName);
        a->setObjectName(form.menuControl);
        m_actions.insert(form.menuControl, a);
        m_formKeyOf.insert(form.menuControl, form.key);
        const QString key = form.key;
        connect(a, &QAction::triggered, this, [this, key] { openFormType(key); });
    }

    QMenu* reports = topMenu("mnuReports", u"&Reports"_s);
    addItem(reports, "mnuElectronicFiling", u"Prepare to E-File with IRS/SSA"_s);
    addItem(reports, "mnuEfileSite", u"Go To E-File Website"_s);
    addItem(reports, "mnuRequest", u"Request For Extension"_s);
    reports->addSeparator();
    addItem(reports, "mnuTaxPrint", u"&Tax Form Printing"_s);
    addItem(reports, "mnuPayerInfo", u"&Payers/Payees Information"_s);
    reports->addSeparator();
    addItem(reports, "mnuTaxPrinter", u"Printer &Setup for Vexa Program"_s);
    addItem(reports, "mnuPrinter", u"&General Printer Setup"_s);

    QMenu* utilities = topMenu("mnuMaintenance", u"&Utilities"_s);
    addItem(utilities, "mnuBakRes", u"Backup/Restore DB"_s);
    addItem(utilities, "mnuCompact", u"Compact Database"_s);
    utilities->addSeparator();
    addItem(utilities, "mnuImportLastYear", u"&Import Prior Tax Year Data"_s);

    QMenu* help = topMenu("mnuHelp", u"&Help"_s);
    addItem(help, "mnuTutorial", u"User Guide && Tutorial"_s);
    addItem(help, "mnuCont", u"Help Con&tents"_s);
    addItem(help, "mnuInstructions", u"Tax Instructions"_s);
    addItem(help, "mnuUpdate", u"Check For Updates"_s);
    addItem(help, "mnuZentarTaxForms", u"&About This Program"_s);

    // A window registered after the frame was built shows its commands the next time a menu opens.
    for (QMenu* menu : bar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        connect(menu, &QMenu::aboutToShow, this, [this] { refreshCommands(); });
}

QAbstractButton* frmMain::addButton(
    const char* name, int left, int width, const QString& caption, const QString& toolTip)
{
    auto* b = new QToolButton(m_toolPanel);
    b->setText(caption);
    b->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twipsRect(left, kButtonTop, width, kButtonHeight));
    b->setToolTip(toolTip);
    b->setFocusPolicy(Qt::NoFocus);
    m_buttons.insert(b->objectName(), b);
    return b;
}

void frmMain::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(u"PnlToolBar"_s);
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    m_toolPanel = new QWidget(m_toolBar);
    m_toolPanel->setObjectName(u"PnlToolBarPanel"_s);
    m_toolPanel->setFixedHeight(twipsToPixels(645));
    m_toolPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_toolBar->addWidget(m_toolPanel);
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    // The program's own pictures, the same on every desktop whatever icon theme it has or lacks.
    auto picture = [&](const char* name, int left, int width, const QString& tip, const QString& image) {
        QAbstractButton* b = addButton(name, left, width, QString(), tip);
        b->setIcon(QIcon(u":/images/"_s + image + u".png"_s));
        b->setIconSize(QSize(24, 24));
        return b;
    };
    QAbstractButton* companies = picture("butCompanies", 80, 795, u"Company/Payer Information"_s, u"payer"_s);
    QAbstractButton* employees
        = picture("butemployees", 860, 580, u"Employee/Payee Information"_s, u"payees"_s);
    m_itemOfButton.insert(companies->objectName(), u"mnuComp"_s);
    m_itemOfButton.insert(employees->objectName(), u"mnuEmploy"_s);
    // The payer and recipient buttons open their windows through the commands of the Data menu.
    connect(companies, &QAbstractButton::clicked, m_actions.value(u"mnuComp"_s), &QAction::trigger);
    connect(employees, &QAbstractButton::clicked, m_actions.value(u"mnuEmploy"_s), &QAction::trigger);

    QFont captionFont = font();
    captionFont.setPixelSize(10);
    for (const FormButton& fb : kFormButtons) {
        QAbstractButton* b = addButton(fb.name, fb.left, kFormButtonWidth, QString::fromUtf16(fb.caption),
            QString::fromUtf16(fb.toolTip));
        b->setFont(captionFont);
        const QString key = QString::fromUtf16(fb.formKey);
        m_formKeyOf.insert(b->objectName(), key);
        connect(b, &QAbstractButton::clicked, this, [this, key] { openFormType(key); });
    }

    QAbstractButton* find = picture("cmdFind", 9480, 615, u"Search Tax Record"_s, u"find"_s);
    connect(find, &QAbstractButton::clicked, this, [this] { cmdFind_Click(); });
    QAbstractButton* print = picture("butPrint", 10125, 615, u"Open Vexa printing page"_s, u"print"_s);
    m_itemOfButton.insert(print->objectName(), u"mnuTaxPrint"_s);
    connect(print, &QAbstractButton::clicked, m_actions.value(u"mnuTaxPrint"_s), &QAction::trigger);
    QAbstractButton* helpButton = picture("butHelp", 10785, 585, u"Help For Vexa"_s, u"help"_s);
    connect(helpButton, &QAbstractButton::clicked, m_actions.value(u"mnuCont"_s), &QAction::trigger);
}

void frmMain::buildStatusBar()
{
    m_statusBox = new QStatusBar(this);
    m_statusBox->setObjectName(u"PnlStatusBox"_s);
    m_statusBox->setSizeGripEnabled(false);
    m_statusBox->setFixedHeight(twipsToPixels(420));
    m_statusPanel = new QWidget(m_statusBox);
    m_statusPanel->setObjectName(u"PnlStatusPanel"_s);
    m_statusPanel->setFixedHeight(twipsToPixels(420));
    m_statusBox->addWidget(m_statusPanel, 1);
    setStatusBar(m_statusBox);

    auto panel = [&](const char* name, int left, int width) {
        auto* l = new QLabel(m_statusPanel);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setGeometry(twipsRect(left, 60, width, 315));
        l->setIndent(4);
        m_panels.insert(l->objectName(), l);
        return l;
    };
    panel("pnlStatus", 60, 7000);
    for (auto* l : { panel("pnlIn", 6840, 705), panel("pnlCap", 7620, 705), panel("pnlNumber", 8400, 705) })
        l->setAlignment(Qt::AlignCenter);
}

QAction* frmMain::menuAction(const QString& name) const
{
    return m_actions.value(name);
}

QAbstractButton* frmMain::toolButton(const QString& name) const
{
    return m_buttons.value(name);
}

QLabel* frmMain::statusPanel(const QString& name) const
{
    return m_panels.value(name);
}

// ---- Load ------------------------------------------------------------------------------------------

bool frmMain::Show()
{
    showMaximized();
    return m_loaded && !m_ended;
}

void frmMain::setVisible(bool visible)
{
    // Showing the window loads it first, however it is shown; a load that ended the program
    // leaves it hidden.
    if (visible && !m_loaded) {
        m_loaded = true;
        MDIForm_Load();
    }
    if (visible && m_ended)
        return;
    if (visible)
        takeScreenSize();
    QMainWindow::setVisible(visible);
}

void frmMain::takeScreenSize()
{
    // The window system maximises the window some time after it is shown, but the windows shown at
    // load and at the first activation place themselves against the frame's size (quick help in
    // its lower left corner): the maximised frame takes the screen's size at once.
    if (isVisible() || !(windowState() & Qt::WindowMaximized) || !screen())
        return;
    resize(screen()->availableGeometry().size());
    setWindowState(windowState() | Qt::WindowMaximized);
}

bool frmMain::MDIForm_Load()
{
    m_txtCompIndex = u"-1"_s;
    setWindowState(windowState() | Qt::WindowMaximized);
    takeScreenSize();
    if (m_steps.setDatabaseOpenState)
        m_steps.setDatabaseOpenState(-2);
    const QString folder = m_steps.programFolder;
    m_helpFile = folder + u"/Vexa2013.qch"_s;
    // Where the window goes when it is restored.
    move(twipsToPixels(10, 10));

    // One copy of the program at a time: a second one ends before it touches the database.
    if (int exitCode = 0; !modStartup::LockProgramFolder(folder, exitCode)) {
        endProgram(exitCode);
        return false;
    }

    const QString path = folder + (folder.endsWith(u'/') ? u"w2013.mdb"_s : u"/w2013.mdb"_s);
    if (!m_steps.openProgramDatabase || !m_steps.openProgramDatabase(path)) {
        using namespace vexa::prompts;
        // A file that is there is named by what keeps it from opening: the words for a missing file
        // would have the user copy another database over it.
        const std::optional<QString> why = m_steps.openFailure ? m_steps.openFailure() : QString();
        if (why && why->isEmpty())
            prompts().MsgBox(u"Please save the Vexa database (w2013.mdb)"_s + kCrLf
                    + u"in the same directory with the program."_s,
                vbCritical + vbOKOnly, kTitle);
        else if (why)
            prompts().MsgBox(*why, vbCritical + vbOKOnly, kTitle);
        endProgram(1);
        return false;
    }

    chooseTaxFormPrinter();
    setCaption(kTitle);
    showNamed(u"frmBackground"_s);
    showNamed(u"frmQuickHelp"_s);
    for (LockKey key : { LockKey::Insert, LockKey::NumLock, LockKey::CapsLock })
        refreshKeyIndicator(key);
    refreshCommands();
    return true;
}

void frmMain::chooseTaxFormPrinter()
{
    QSettings settings(QSettings::UserScope, kTitle, kTitle);
    morvconst::setTaxFormPrinter(vexa::report::ChooseTaxFormPrinter(settings));
}

void frmMain::showNamed(const QString& name)
{
    QWidget* w = nullptr;
    if (name == u"frmBackground") {
        frmBackground* background = Forms::get<frmBackground>();
        if (background && background->parentWidget() != m_mdi->viewport()) {
            background->setParent(m_mdi->viewport());
            background->lower();
        }
        m_background = background;
        w = background;
    } else {
        w = Forms::load(name);
    }
    showWindow(w);
}

// ---- Activation ------------------------------------------------------------------------------------

void frmMain::MDIForm_Activate()
{
    if (!m_loaded || m_ended || m_closing)
        return;
    refreshCommands();
    // Any failure ends this activation quietly; the next one starts over.
    vexa::vb::trapped([this] {
        for (const MainSteps::Step& step : m_steps.activationSteps)
            if (!step.run || !step.run())
                return;
        if (m_steps.yield)
            m_steps.yield();
        if (!m_firstActivationDone) {
            // Set first: an activation while the rollover window waits does not start this again.
            m_firstActivationDone = true;
            sharedState().FirstActivationDone = true;
            runFirstActivation();
        }
    });
}

bool frmMain::lastYearKeyPresent() const
{
    auto store = vexa::os::registryStore(QSettings::SystemScope);
    store->beginGroup(u"SOFTWARE/Tax/2012/Vexa"_s);
    return !store->childKeys().isEmpty() || !store->childGroups().isEmpty();
}

void frmMain::ensureNOXML()
{
    if (!dbObj().TableExists(u"NOXML"_s))
        dbObj().CreateNOXML();
}

void frmMain::runFirstActivation()
{
    showNamed(u"frmQuickHelp"_s);
    if (dbObj().TableExists(u"NOXML"_s))
        return;

    const QString folder = m_steps.programFolder;
    const QString dataPath
        = morvconst::ReadRegistryValue(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Tax\\2012\\Vexa\\DataPath"_s);
    const bool keyPresent = lastYearKeyPresent();
    const bool tpsFound = QFileInfo::exists(dataPath + u"/Filers.tps"_s);
    const bool noDataFound = QFileInfo::exists(folder + u"/NoData.xml"_s);

    if (!keyPresent || !tpsFound || noDataFound) {
        // The start writes the marker of itself, so it waits for no other program: beside its lock
        // the marker is left, and the next start looks for last year's data again.
        const vexa::db::Database::NoLockWait noWait(dbObj().GetDBHandle());
        ensureNOXML();
        return;
    }
    if (QFileInfo::exists(folder + u"/Filers.xml"_s)) {
        showNamed(u"frmImportVexa"_s);
        return;
    }
    if (QFileInfo::exists(folder + u"/Filers_Done.xml"_s))
        return;

    DBObj::RecordsetPtr rs;
    if (!dbObj().OpenSnap(rs, u"SELECT COUNT(*) AS TotRecs FROM Recipient;"_s) || !rs)
        return; // a count that cannot be read: no offer, no marker
    const qint64 recipients = rs->value(u"TotRecs"_s).toLongLong();
    dbObj().CloseSnap(rs);
    if (recipients >= 1)
        return;
    rolloverOffer();
}

void frmMain::rolloverOffer()
{
    QWidget* offer = loadRolloverOffer(RolloverOffer::Mode::Main);
    if (!offer)
        return;
    Forms::showModal(offer);

    const int answer = sharedState().RolloverAnswer;
    if (answer == -1) {
        const QString script = m_steps.programFolder + u"/Rollover.sh"_s;
        if (QFileInfo::exists(script))
            vexa::prompts::prompts().StartProcess(script, {}, true);
        sharedState().RolloverStarted = true;
        close();
    } else if (answer == 0) {
        ensureNOXML();
    }
}

// ---- Resize ----------------------------------------------------------------------------------------

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

void frmMain::MDIForm_Resize()
{
    const int w = widthTwips();
    if (w > 5500 && !(windowState() & Qt::WindowMinimized)) {
        auto widthOf = [&](const char16_t* name) {
            return pixelsToTwips(m_panels.value(QString::fromUtf16(name))->width());
        };
        const int number = widthOf(u"pnlNumber");
        const int in = widthOf(u"pnlIn");
        const int cap = widthOf(u"pnlCap");
        auto moveLeft = [](QWidget* c, int leftTwips) { c->move(twipsToPixels(leftTwips), c->y()); };
        moveLeft(m_panels.value(u"pnlIn"_s), w - (number + in + cap + 360));
        moveLeft(m_panels.value(u"pnlCap"_s), w - (number + cap + 240));
        const int numberLeft = w - (number + 120);
        moveLeft(m_panels.value(u"pnlNumber"_s), numberLeft);
        const int helpLeft = numberLeft - 100;
        moveLeft(m_buttons.value(u"butHelp"_s), helpLeft);
        moveLeft(m_buttons.value(u"butPrint"_s), helpLeft - 600);
        moveLeft(m_buttons.value(u"cmdFind"_s), helpLeft - 1200);
    }
    placeBackground();
    // Shown again by the list window when the user chooses a payer there.
    m_buttons.value(u"cmdFind"_s)->hide();
}

void frmMain::placeBackground()
{
    if (m_background)
        m_background->setGeometry(QRect(QPoint(0, 0), m_mdi->viewport()->size()));
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The client area also changes size when the toolbar or status bar is switched.
    if (watched == m_mdi->viewport() && event->type() == QEvent::Resize)
        placeBackground();
    if (menuShortcutOverride(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

bool frmMain::menuShortcutOverride(QObject* watched, QEvent* event) const
{
    // A focused text box claims the keys it edits with before any shortcut is tried; for the keys
    // of an offered menu item that claim is refused, so the menu item runs instead.
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (const QAction* a : m_actions) {
        if (!a->shortcut().isEmpty() && a->shortcut() == pressed && a->isEnabled()) {
            event->ignore();
            return true;
        }
    }
    return false;
}

// ---- Close -----------------------------------------------------------------------------------------

void frmMain::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    // The child windows go first, by the commands' own sweep; the first one its user keeps keeps the
    // program running, and nothing more is asked.
    m_closing = true;
    if (!closeAllBut({}) || !Forms::unloadAllExcept({ u"frmMain"_s })) {
        m_closing = false;
        event->ignore();
        return;
    }
    if (m_loaded && !m_ended)
        MDIForm_Unload();
    event->accept();
    endProgram(0);
}

void frmMain::MDIForm_Unload()
{
    const SharedState& state = sharedState();
    // Without an open database (compacting closes it) there is nothing to back up.
    if (state.BackupDone || state.RolloverAnswer == -1 || state.RolloverStarted || !dbObj().isOpen())
        return;
    using namespace vexa::prompts;
    const int answer = prompts().MsgBox(u"We recommend you back up data after every use."_s + kCrLf
            + u"Would you like to back up your data now?"_s,
        vbInformation + vbYesNo, u"Backup Data"_s);
    if (answer == vbYes && m_steps.backupDatabase)
        m_steps.backupDatabase();
}

void frmMain::mnuClose_Click()
{
    closeDatabase();
}

void frmMain::mnuExit_Click()
{
    close();
}

bool frmMain::closeDatabase()
{
    // A window whose user chose to keep his typing stays, and so do the database it saves into and
    // the main window's own companions: the main window is left as it was but for the windows that
    // closed.
    m_keptOpen.clear();
    if (!UnloadChildForms() || !Forms::unloadAllExcept({ u"frmMain"_s })) {
        if (const QWidget* kept = m_keptWindow)
            m_keptOpen = kept->windowTitle().isEmpty() ? kept->objectName() : kept->windowTitle();
        return false;
    }
    dbObj().CloseDB();
    sharedState().DatabasePath.clear();
    if (m_steps.setDatabaseOpenState)
        m_steps.setDatabaseOpenState(-2);
    setCaption(kTitle);
    return true;
}

void frmMain::endProgram(int exitCode)
{
    if (m_ended)
        return;
    m_ended = true;
    if (m_steps.quit)
        m_steps.quit(exitCode);
}

// ---- Closing rules ---------------------------------------------------------------------------------

QStringList frmMain::listWindowsKept() const
{
    QStringList keep = kCompanions;
    keep << u"frmDataList"_s;
    if (const DataListWindow* list = loadedDataList(); list && !list->formKey().isEmpty())
        keep << u"frm"_s + list->formKey();
    return keep;
}

void frmMain::UnloadOtherForms()
{
    Forms::unloadAllExcept(listWindowsKept());
}

bool frmMain::UnloadChildForms()
{
    if (!closeAllBut({}))
        return false;
    Forms::unload(u"frmDataList"_s);
    return !keptWindowStops({});
}

bool frmMain::closeListWindow()
{
    // The list window asks about the form its screen holds and closes the screen with it.
    QWidget* list = Forms::loaded(u"frmDataList"_s);
    if (!list || Forms::unload(list))
        return true;
    bringBack(list);
    return false;
}

QWidget* frmMain::windowStaying(const QStringList& keep) const
{
    for (const QString& name : Forms::loadedNames())
        if (!kCompanions.contains(name, Qt::CaseInsensitive) && !keep.contains(name, Qt::CaseInsensitive))
            if (QWidget* w = Forms::loaded(name))
                return w;
    return nullptr;
}

bool frmMain::closeAllBut(const QStringList& keep)
{
    // The windows the user worked in last are asked first, and the first he keeps ends the sweep:
    // the windows beside it (the recipient window's form switches) stay with it.
    const QStringList kept = kCompanions + keep;
    QList<QPointer<QMdiSubWindow>> latestFirst;
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder))
        latestFirst.prepend(sub);
    for (const QPointer<QMdiSubWindow>& sub : latestFirst) {
        QWidget* w = sub ? sub->widget() : nullptr;
        if (!w || Forms::loaded(w->objectName()) != w || kept.contains(w->objectName(), Qt::CaseInsensitive))
            continue;
        if (!Forms::unload(w)) {
            bringBack(w);
            return false;
        }
    }
    Forms::unloadAllExcept(kept);
    return !keptWindowStops(keep);
}

bool frmMain::keptWindowStops(const QStringList& keep)
{
    QWidget* kept = windowStaying(keep);
    if (kept)
        bringBack(kept);
    return kept;
}

void frmMain::bringBack(QWidget* kept)
{
    // The window the user chose to keep is where his typing goes on: the command that swept stops
    // here, having asked once, rather than open its own windows beside it (whose loads would ask
    // again). A save refused on the way has put the focus in the box the refusal names, perhaps on
    // the screen beside the window asked: that screen is the one brought back.
    if (QWidget* typing = windowTyping())
        kept = typing;
    m_keptWindow = kept;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(kept->parentWidget()); sub && sub->mdiArea() == m_mdi)
        m_mdi->setActiveSubWindow(sub);
    else
        kept->activateWindow();
}

QWidget* frmMain::windowTyping() const
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        auto* sub = qobject_cast<QMdiSubWindow*>(w);
        if (!sub)
            continue;
        QWidget* window = sub->widget();
        if (sub->mdiArea() != m_mdi || !window || Forms::loaded(window->objectName()) != window
            || kCompanions.contains(window->objectName(), Qt::CaseInsensitive))
            return nullptr;
        return window;
    }
    return nullptr;
}

// ---- Opening a form type ---------------------------------------------------------------------------

std::optional<bool> frmMain::PayerExists()
{
    if (!dbObj().isOpen())
        return false;
    try {
        auto reading = dbObj().readTransaction();
        const std::optional<bool> any = DbRoutines::readsARow(u"SELECT COMPANYID FROM COMPANY LIMIT 1;"_s);
        reading.commit();
        return any;
    } catch (const vexa::vb::VbError&) {
        return std::nullopt;
    }
}

bool frmMain::PayerReady(const QString& noneMessage)
{
    using namespace vexa::prompts;
    const std::optional<bool> any = PayerExists();
    // A list that could not be read is no verdict on the payers: the user is told why, not sent to
    // create a payer he already has.
    if (!any) {
        prompts().MsgBox(WriteFailure::unread(u"The payers could not be read from the database."_s,
                             u"The payer list could not be read."_s),
            vbExclamation + vbOKOnly);
        return false;
    }
    if (!*any) {
        prompts().MsgBox(noneMessage, vbCritical + vbOKOnly, u"Company/Payer Required"_s);
        return false;
    }
    return true;
}

void frmMain::openFormType(const QString& formKey)
{
    using namespace vexa::prompts;
    const vexa::forms::FormDescriptor* form = vexa::forms::findForm(formKey);
    if (!form || !commandAvailable(form->menuControl))
        return;
    if (!PayerReady(u"You must create at least one payer before you can create a tax form."_s))
        return;
    // The windows the command closes go before the list window changes: one its user keeps stops it.
    if (!closeAllBut(listWindowsKept() << form->windowName))
        return;
    // The list window stays, but shows the form type anew: the form its screen holds typing on is
    // offered for saving first.
    if (DataListWindow* shown = loadedDataList(); shown && !shown->letShownFormGo(shown->formKey()))
        return;

    QWidget* listWindow = Forms::load(u"frmDataList"_s);
    DataListWindow* list = loadedDataList();
    auto showScreen = [this](const QString& name) {
        QWidget* screen = Forms::load(name);
        showWindow(screen);
        return screen;
    };

    if (form->listing.listWindow.totalsChosenType) {
        // Works on the form type chosen before it: its screen stays until the figures are built.
        if (list)
            list->ShowDataList();
        UnloadOtherForms();
        if (list)
            list->setPayerText(list->previousPayerText());
        showScreen(form->windowName);
        if (list)
            list->setTransmittalFormKey(list->formKey());
        if (m_steps.buildTemp1096)
            m_steps.buildTemp1096();
        if (m_steps.yield)
            m_steps.yield();
        if (list)
            list->setFormKey(form->key);
        UnloadOtherForms();
        return;
    }

    if (list)
        list->setFormKey(form->key);
    if (list)
        list->ShowDataList();
    // A transmittal totals the forms of the payer chosen before it: he stays chosen, so that what
    // the window shows of his is what its Save stores.
    if (form->transmittal && list)
        list->setPayerText(list->previousPayerText());
    UnloadOtherForms();
    if (form->transmittal) {
        showScreen(form->windowName);
        if (list)
            list->setFormKey(form->key);
        return;
    }

    QWidget* screen = Forms::load(form->windowName);
    if (!screen)
        return;
    if (form->screenTakesListHeight && listWindow) {
        addChildWindow(screen);
        QWidget* frame = frameOf(screen);
        frame->resize(frame->width(), frameOf(listWindow)->height());
    }
    showWindow(screen);
    if (auto* entry = dynamic_cast<EntryScreen*>(screen))
        entry->Clear();
}

void frmMain::cmdFind_Click()
{
    const SharedState& state = sharedState();
    if (!state.FindEnabled && !state.PrintFindEnabled)
        return;
    showWindow(Forms::load(u"frmSearch"_s));
}

// ---- Keyboard indicators ---------------------------------------------------------------------------

void frmMain::refreshKeyIndicator(LockKey key)
{
    const bool on = vexa::ui::KeyboardState::instance().isOn(key);
    switch (key) {
    case LockKey::Insert:
        m_panels.value(u"pnlIn"_s)->setText(on ? u"Insert"_s : QString());
        break;
    case LockKey::CapsLock:
        m_panels.value(u"pnlCap"_s)->setText(on ? u"Caps"_s : QString());
        break;
    case LockKey::NumLock:
        m_panels.value(u"pnlNumber"_s)->setText(on ? u"Num"_s : QString());
        break;
    }
}

// ---- File menu window list -------------------------------------------------------------------------

void frmMain::fillFileWindowList()
{
    for (QAction* a : m_windowListActions) {
        m_fileMenu->removeAction(a);
        a->deleteLater();
    }
    m_windowListActions.clear();
    const QList<QMdiSubWindow*> subs = m_mdi->subWindowList(QMdiArea::CreationOrder);
    int n = 0;
    for (QMdiSubWindow* sub : subs) {
        if (!sub->isVisible())
            continue;
        if (n == 0)
            m_windowListActions << m_fileMenu->addSeparator();
        ++n;
        QAction* a = m_fileMenu->addAction(u"&%1 %2"_s.arg(n).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == m_mdi->activeSubWindow());
        QPointer<QMdiSubWindow> target(sub);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target)
                m_mdi->setActiveSubWindow(target);
        });
        m_windowListActions << a;
    }
}

// ---- Shell -----------------------------------------------------------------------------------------

QString frmMain::caption() const
{
    return windowTitle();
}

void frmMain::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void frmMain::setMenuEnabled(const QString& name, bool enabled)
{
    m_stateEnabled.insert(name, enabled);
    applyEnabled(name);
}

bool frmMain::menuEnabled(const QString& name) const
{
    QAction* a = m_actions.value(name);
    return a && a->isEnabled();
}

void frmMain::setToolButtonEnabled(const QString& name, bool enabled)
{
    m_stateEnabled.insert(name, enabled);
    applyEnabled(name);
}

// ---- Commands offered ------------------------------------------------------------------------------

QStringList frmMain::windowsOpenedBy(const QString& control) const
{
    if (m_formKeyOf.contains(control)) {
        const vexa::forms::FormDescriptor* form = vexa::forms::findForm(m_formKeyOf.value(control));
        return { u"frmDataList"_s, form ? form->windowName : QString() };
    }
    return MainCommands::windowsOpenedBy(m_itemOfButton.value(control, control));
}

bool frmMain::commandAvailable(const QString& control) const
{
    const QStringList windows = windowsOpenedBy(control);
    return std::all_of(
        windows.begin(), windows.end(), [](const QString& name) { return Forms::hasFactory(name); });
}

void frmMain::applyEnabled(const QString& control)
{
    const bool on = m_stateEnabled.value(control, true) && commandAvailable(control);
    if (QAction* a = m_actions.value(control))
        a->setEnabled(on);
    if (QAbstractButton* b = m_buttons.value(control))
        b->setEnabled(on);
}

void frmMain::refreshCommands()
{
    for (const QString& control : m_actions.keys())
        applyEnabled(control);
    for (const QString& control : m_buttons.keys())
        applyEnabled(control);
}

void frmMain::setToolButtonVisible(const QString& name, bool visible)
{
    if (QAbstractButton* b = m_buttons.value(name))
        b->setVisible(visible);
}

int frmMain::toolButtonLeftTwips(const QString& name) const
{
    const QAbstractButton* b = m_buttons.value(name);
    return b ? pixelsToTwips(b->mapTo(this, QPoint(0, 0)).x()) : -1;
}

int frmMain::widthTwips() const
{
    return pixelsToTwips(width());
}

int frmMain::heightTwips() const
{
    return pixelsToTwips(height());
}

int frmMain::backgroundWidthTwips() const
{
    return pixelsToTwips(m_background ? m_background->width() : m_mdi->viewport()->width());
}

void frmMain::addChildWindow(QWidget* window)
{
    if (!window || window == m_background)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()); sub && sub->mdiArea() == m_mdi)
        return;
    // Closing a child by its close box unloads it, as the user expects of a document window.
    window->setAttribute(Qt::WA_DeleteOnClose);
    const bool sized = window->testAttribute(Qt::WA_Resized);
    const bool moved = window->testAttribute(Qt::WA_Moved);
    const QSize size = window->size();
    const QPoint position = window->pos();
    QMdiSubWindow* sub = m_mdi->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A window that set its own size and place keeps them; the frame grows around it.
    if (sized) {
        QMargins frame = sub->contentsMargins();
        if (sub->layout())
            frame += sub->layout()->contentsMargins();
        sub->resize(size.grownBy(frame));
    }
    if (moved)
        sub->move(position);
}

void frmMain::showWindow(QWidget* window)
{
    if (!window)
        return;
    if (window == m_background) {
        placeBackground();
        window->show();
        window->lower();
        return;
    }
    if (isDialogWindow(window) && !qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    addChildWindow(window);
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    window->show();
    if (sub) {
        sub->show();
        sub->raise();
        m_mdi->setActiveSubWindow(sub);
    }
}

void frmMain::setStatusText(const QString& text)
{
    m_panels.value(u"pnlStatus"_s)->setText(text);
}

QString frmMain::statusText() const
{
    return m_panels.value(u"pnlStatus"_s)->text();
}
