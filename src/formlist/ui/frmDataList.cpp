#include "formlist/ui/frmDataList.h"

#include "formlist/ListCommands.h"
#include "formlist/TempInfo.h"

#include "common/DBObj.h"
#include "common/EntryScreen.h"
#include "common/PrintSelectionWindow.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "common/TransmittalScreen.h"
#include "common/WriteFailure.h"
#include "common/ui/WindowBuilder.h"
#include "common/upkeep/Activation.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"
#include "forms/records/ListSave.h"
#include "platform/db/Transaction.h"
#include "platform/os/Folders.h"
#include "platform/prompts/BusyCursor.h"
#include "platform/prompts/Handler.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Blink.h"
#include "platform/ui/ButtonKeys.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/ItemData.h"
#include "platform/ui/MenuMnemonics.h"
#include "platform/ui/UnsavedEdit.h"
#include "platform/ui/VbEvents.h"
#include "platform/ui/WindowPlacement.h"
#include "transmittals/FormsRemoved.h"
#include "transmittals/mod1096.h"
#include "transmittals/modW3.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::formlist::LineKey;
using vexa::forms::FormDescriptor;

namespace {

// Tells of a watched button shown, hidden, enabled or disabled.
class ButtonChanges : public QObject {
public:
    ButtonChanges(std::function<void()> changed, QObject* parent)
        : QObject(parent)
        , m_changed(std::move(changed))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (t == QEvent::EnabledChange || t == QEvent::ShowToParent || t == QEvent::HideToParent)
            m_changed();
        return false;
    }

private:
    std::function<void()> m_changed;
};

const QString deleteCaption = u"&Delete"_s;
const QString cancelCaption = u"&Cancel"_s;
const QString undeleteCaption = u"Undelete"_s;

// Forms kept once per recipient: New never asks, and Save always refuses a TIN in use.
bool oneForm(const FormDescriptor& form)
{
    return form.onePerRecipient;
}

// The loaded form shows its dates (the forms whose descriptors have date boxes).
bool showsDates(const FormDescriptor& form)
{
    return !form.dates.empty();
}

QString countText(int n)
{
    return QString::number(n) + (n < 2 ? u" record"_s : u" records"_s);
}

QString recordsText(int n)
{
    return QString::number(n) + u" records"_s;
}

QString positionText(int position, int n)
{
    return QString::number(position + 1) + u" of "_s + QString::number(n) + u" records"_s;
}

void pause(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    vexa::ui::BusyCursor busy;
    vexa::vb::Pause(milliseconds, true);
}

// The window's controls: the payer box over its payer's name, the commands, the sort, both lists of
// recipients with their counts, and the list's commands.
const vexa::ui::WindowSpec& listWindow()
{
    using vexa::ui::ControlKind;
    static const vexa::ui::WindowSpec spec = [] {
        constexpr unsigned blue = 0x0000FF;
        // Buttons side by side, a pixel apart.
        const auto button = [](const QString& name, const QString& text, int left, int top) {
            return vexa::ui::WindowControl {
                .kind = ControlKind::Button, .name = name, .text = text, .at = { left, top, 1110, 375 }
            };
        };
        // The client area of a 3500 by 7780 twips window with its title bar and border.
        vexa::ui::WindowSpec w { .name = u"frmDataList"_s,
            .title = u"Payer's Information"_s,
            .width = 3420,
            .height = 7420,
            .back = vexa::ui::formsBack };
        w.controls = {
            { .name = u"lblCompany"_s,
                .text = u"Company/Payer:"_s,
                .at = { 60, 75, 2055, 210 },
                .ink = blue },
            { .kind = ControlKind::EditableList, .name = u"cboCompany"_s, .at = { 0, 330, 3390, 345 } },
            { .kind = ControlKind::Locked,
                .name = u"txtCompany"_s,
                .at = { 30, 365, 3020, 250 },
                .hidden = true },
            button(u"cmdHelp"_s, u"&Help"_s, 10, 765),
            button(u"cmdCompPrint"_s, u"P&rint"_s, 1140, 765),
            button(u"cmdClose"_s, u"&Close"_s, 2260, 765),
            { .kind = ControlKind::EditableList, .name = u"cboSort"_s, .at = { 2040, 1260, 1360, 330 } },
            { .name = u"lblEmployees"_s,
                .text = u"Employees/Payees:"_s,
                .at = { 60, 1380, 1960, 215 },
                .ink = blue },
            { .kind = ControlKind::Lines,
                .name = u"lstEmployee"_s,
                .at = { 10, 1620, 3375, 2310 },
                .tip = u"  Payees List  "_s },
            { .kind = ControlKind::Panel,
                .name = u"pnlCount1"_s,
                .at = { 10, 3940, 3375, 225 },
                .alignment = Qt::AlignCenter },
            { .kind = ControlKind::Lines,
                .name = u"lstFinishedW2"_s,
                .at = { 10, 4280, 3375, 2310 },
                .ink = 0x008000,
                .tip = u"Payees List With Complete Information"_s },
            { .kind = ControlKind::Panel,
                .name = u"pnlCount2"_s,
                .at = { 10, 6600, 3375, 225 },
                .alignment = Qt::AlignCenter },
            button(u"cmdDelete"_s, deleteCaption, 10, 6950),
            button(u"cmdSave"_s, u"&Save"_s, 1140, 6950),
            button(u"cmdNew"_s, u"&New"_s, 2260, 6950),
        };
        // Tab goes through the window as the user sees it, top to bottom.
        w.tabOrder = { u"cboCompany"_s, u"cmdHelp"_s, u"cmdCompPrint"_s, u"cmdClose"_s, u"cboSort"_s,
            u"lstEmployee"_s, u"lstFinishedW2"_s, u"cmdDelete"_s, u"cmdSave"_s, u"cmdNew"_s };
        return w;
    }();
    return spec;
}

// The window's members for the controls its description makes.
void takeControls(frmDataList& w, const vexa::ui::BuiltWindow& built)
{
    built.take(w.lblCompany, u"lblCompany"_s);
    built.take(w.cboCompany, u"cboCompany"_s);
    built.take(w.txtCompany, u"txtCompany"_s);
    built.take(w.cmdHelp, u"cmdHelp"_s);
    built.take(w.cmdCompPrint, u"cmdCompPrint"_s);
    built.take(w.cmdClose, u"cmdClose"_s);
    built.take(w.cboSort, u"cboSort"_s);
    built.take(w.lblEmployees, u"lblEmployees"_s);
    built.take(w.lstEmployee, u"lstEmployee"_s);
    built.take(w.pnlCount1, u"pnlCount1"_s);
    built.take(w.lstFinishedW2, u"lstFinishedW2"_s);
    built.take(w.pnlCount2, u"pnlCount2"_s);
    built.take(w.cmdDelete, u"cmdDelete"_s);
    built.take(w.cmdSave, u"cmdSave"_s);
    built.take(w.cmdNew, u"cmdNew"_s);
}

} // namespace

frmDataList::frmDataList(QWidget* parent)
    : QWidget(parent)
{
    takeControls(*this, vexa::ui::BuiltWindow(this, listWindow()));
    move(0, 0); // the work area's top left corner
    // The chosen payer's name shows over the payer box; clicks go through to the box underneath.
    txtCompany->setFocusPolicy(Qt::NoFocus);
    txtCompany->setFrame(false);
    txtCompany->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QListWidget* list : { lstEmployee, lstFinishedW2 }) {
        // Lines are cut at the list's scroll extent, not shortened with an ellipsis.
        list->setUniformItemSizes(true);
        list->setTextElideMode(Qt::ElideNone);
        // Lines put into the lists or taken out by anything but a sorted fill or its refresh leave the
        // lists unordered for a refresh: the next one fills them again.
        const auto changed = [this] {
            if (!m_editingLines)
                m_sortedLines = false;
        };
        connect(list->model(), &QAbstractItemModel::rowsInserted, this, changed);
        connect(list->model(), &QAbstractItemModel::rowsRemoved, this, changed);
        connect(list->model(), &QAbstractItemModel::modelReset, this, changed);
        // A pick is a line shown selected: by a click, by the arrow keys or by Enter. The focus alone
        // picks nothing: a filled list has no current line (see showFill), so entering it marks none.
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
            const QListWidgetItem* current = list->currentItem();
            if (m_quiet || !current || !current->isSelected())
                return;
            vexa::vb::handler([this, list] {
                if (list == lstEmployee)
                    lstEmployee_Click();
                else
                    lstFinishedW2_Click();
            });
        });
    }

    using vexa::ui::Guarded;
    connect(cboCompany, &QComboBox::activated, this, Guarded([this] { cboCompany_Click(); }));
    connect(cboSort, &QComboBox::activated, this, Guarded([this] { cboSort_Click(); }));
    connect(cmdNew, &QPushButton::clicked, this, Guarded([this] { cmdNew_Click(); }));
    connect(cmdSave, &QPushButton::clicked, this, Guarded([this] { cmdSave_Click(); }));
    connect(cmdDelete, &QPushButton::clicked, this, Guarded([this] { cmdDelete_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, Guarded([this] { cmdClose_Click(); }));
    connect(cmdCompPrint, &QPushButton::clicked, this, Guarded([this] { cmdCompPrint_Click(); }));
    connect(cmdHelp, &QPushButton::clicked, this, Guarded([this] { cmdHelp_Click(); }));

    lendButtonKeys();

    auto& events = vexa::ui::VbEvents::of(this);
    // Enter picks the line the focus rests on, or the first line of a list that has none.
    events.onKeyDown({ lstEmployee, lstFinishedW2 }, [](QWidget* w, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        auto* list = static_cast<QListWidget*>(w);
        const int row = std::max(list->currentRow(), 0);
        if (row < list->count() && !list->item(row)->isSelected())
            list->setCurrentRow(row);
        key = 0;
    });
    // Typing in the payer box shows the typing; leaving it shows the chosen payer again.
    events.onKeyPress({ cboCompany }, [this](QWidget*, int&) { txtCompany->hide(); });
    events.onLostFocus({ cboCompany }, [this](QWidget*) {
        if (!cboCompany->currentText().isEmpty() && !txtCompany->text().isEmpty())
            txtCompany->show();
    });
    Forms::onActivate(this, [this] { Form_Activate(); });

    Form_Load();
}

// The window's buttons answer their Alt keys from the screen it shows as well (an entry screen or a
// transmittal's): the buttons' own keys reach them only while the focus is in this window. A button
// shown, hidden, enabled or disabled lends its key or takes it back at once.
void frmDataList::lendButtonKeys()
{
    auto* watcher = new ButtonChanges([this] { updateScreenKeys(); }, this);
    watcher->setObjectName(u"buttonChanges"_s);
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        auto* key = new QShortcut(this);
        key->setContext(Qt::ApplicationShortcut);
        key->setEnabled(false);
        connect(key, &QShortcut::activated, button, [button] { vexa::ui::pressAsClick(button); });
        m_screenKeys.append({ key, button });
        button->installEventFilter(watcher);
    }
}

frmDataList::~frmDataList()
{
    // The buttons go after the window's own members: their hiding as they go tells no one.
    delete findChild<QObject*>(u"buttonChanges"_s, Qt::FindDirectChildrenOnly);
}

// ---- lifecycle ---------------------------------------------------------------------------------------

void frmDataList::Form_Load()
{
    cmdNew->setEnabled(false);
    FillCompanyCombo();
    cboSort->setEditText(u"SSN"_s);
    vexa::ui::BlinkService::instance().setTicks(0);
    SharedState& state = sharedState();
    state.FindEnabled = true;
    state.PrintFindEnabled = false;
    modStartup::ShowTutorialAtStart();
    vexa::formlist::SetFilingDefaults();
}

void frmDataList::Form_Activate()
{
    // Coming back to the window brings the payers up to date, but is no command of its own: it does
    // not wait for another program's lock (a click on a line that activates the window waits once,
    // for its pick), and payers read before stay listed.
    const vexa::db::Database::NoLockWait noWait(dbObj().GetDBHandle());
    FillCompanyCombo(true);
}

void frmDataList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Losing the work area's activation to another child is the window's deactivation.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame || frame == m_watchedFrame)
        return;
    m_watchedFrame = frame;
    if (QMdiArea* area = frame->mdiArea())
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
            updateScreenKeys();
            if (active && active != m_watchedFrame)
                vexa::vb::handler([this] { Form_Deactivate(); });
        });
}

// A screen can be shown before the window takes its form type (the 1096 is): the keys follow the
// type, so they reach that screen from its first key.
void frmDataList::setFormKey(const QString& key)
{
    m_formKey = key;
    updateScreenKeys();
}

// The Alt keys of the window's buttons (as their captions now read) work from the screen the window
// shows, a form's or a transmittal's, while it is the active window; the main window's menus give
// those letters up meanwhile, as they do for any window's own keys.
void frmDataList::updateScreenKeys()
{
    const QWidget* screen = nullptr;
    if (QMdiArea* area = m_watchedFrame ? m_watchedFrame->mdiArea() : nullptr)
        if (const FormDescriptor* f = form(); f && !f->windowName.isEmpty())
            if (const QWidget* s = Forms::loaded(f->windowName);
                s && area->activeSubWindow() == s->parentWidget())
                screen = s;
    const auto pressable
        = [this](const QAbstractButton* b) { return b->isEnabled() && b->isVisibleTo(this); };
    QList<QKeySequence> keys;
    for (const auto& [key, button] : m_screenKeys)
        if (pressable(button))
            keys << QKeySequence::mnemonic(button->text());
    // A letter two buttons share only moves the focus between them here: from the screen it presses
    // neither. A letter a control of the screen takes stays the screen's.
    const QString screensOwn = screen ? vexa::ui::ownAltLetters(screen) : QString();
    for (const auto& [key, button] : m_screenKeys) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        key->setKey(mnemonic);
        key->setEnabled(screen && !mnemonic.isEmpty() && pressable(button) && keys.count(mnemonic) == 1
            && !screensOwn.contains(QChar(int(mnemonic[0].key()))));
    }
}

void frmDataList::Form_Deactivate()
{
    handOver(true);
}

// What the print window and the other windows take from the list window when it is left.
void frmDataList::handOver(bool toPrintWindow)
{
    SharedState& state = sharedState();
    state.PrintPayeeTIN = m_pickedTIN;
    state.SelectedPayerID = txtCompany->text();
    state.SelectedFormKey = m_formKey;
    if (const FormDescriptor* f = form(); !f || !f->listing.listWindow.totalsChosenType)
        m_formLink = m_formKey;
    state.SelectedFormLink = m_formLink;
    if (Shell* s = shell())
        s->setPayerPanel(txtCompany->text());
    // The values above are what the print window reads when it opens; an open one is told too. Leaving
    // the list never opens the print window (its load closes the other windows).
    if (!toPrintWindow)
        return;
    if (auto* print = dynamic_cast<PrintSelectionWindow*>(Forms::loaded(u"frmTaxPrint"_s))) {
        print->SetPayee(state.PrintPayeeTIN);
        print->SetPayer(state.SelectedPayerID);
        print->SetForm(state.SelectedFormKey);
        print->SetLink(state.SelectedFormLink);
    }
}

void frmDataList::closeEvent(QCloseEvent* event)
{
    // However the window goes (its Close, its own close box, the main window's sweep), the form the
    // screen holds typing on is offered for saving first; kept, the window stays.
    bool goes = true;
    vexa::vb::handler([&] { goes = offerToSave(); });
    if (!goes) {
        event->ignore();
        return;
    }
    // The paper 1096 follows the forms of the recipient the screen still shows, and those saved since
    // it was last built.
    bool paperStale = false;
    if (const FormDescriptor* f = form(); f && !f->transmittal && mod1096::formOf1096(f->key)) {
        auto* s = dynamic_cast<EntryScreen*>(Forms::loaded(f->windowName));
        paperStale = m_paperStale
            || (s
                && !(f->recipientShownBox.isEmpty() ? s->shownTIN() : s->boxText(f->recipientShownBox))
                        .isEmpty());
    }
    // The screens go with no entry under way (a TIN box left as they close looks nobody up). One that
    // keeps its typing (its own question answered Cancel, or a save it refused) keeps the window too.
    SharedState& state = sharedState();
    const bool entering = state.EntryState;
    state.EntryState = false;
    if (!Forms::unloadAllExcept({ u"frmTaxPrint"_s, u"frmBackground"_s, u"frmTutorial"_s, u"frmQuickHelp"_s,
            u"frmMain"_s, u"frmDataList"_s })) {
        state.EntryState = entering;
        event->ignore();
        return;
    }
    handOver(false);
    if (paperStale && !buildPaper1096())
        // Nothing else will tell it: the window is going.
        prompts().MsgBox(WriteFailure::message(u"The paper 1096 could not be brought up to date."_s,
                             u"The 1096 keeps the figures last stored."_s),
            vbExclamation, programTitle());
    state.FindEnabled = false;
    state.PrintFindEnabled = false;
    if (Shell* s = shell())
        s->setToolButtonVisible(u"cmdFind"_s, false);
    event->accept();
}

// ---- what other windows ask ------------------------------------------------------------------------

QString frmDataList::payerText() const
{
    return txtCompany->text();
}

void frmDataList::setPayerText(const QString& text)
{
    txtCompany->setText(text);
    // A long name shows its start.
    txtCompany->setCursorPosition(0);
    txtCompany->setVisible(!text.isEmpty());
}

int frmDataList::widthTwips() const
{
    return vexa::ui::OuterWidthTwips(this);
}

QString frmDataList::sortKey() const
{
    return cboSort->currentText();
}

void frmDataList::setSortKey(const QString& key)
{
    const QSignalBlocker block(cboSort);
    cboSort->setCurrentIndex(cboSort->findText(key));
    cboSort->setEditText(key);
}

void frmDataList::ShowDataList()
{
    if (!isVisible()) {
        if (Shell* s = shell())
            s->showWindow(this);
        else
            show();
    }
    ResetDataList();
    // The payers are there at once, not only when the user next comes back to the window.
    FillCompanyCombo();
}

// Both lists lose their lines without a pick: clearing a current line must not load a recipient.
void frmDataList::emptyLists(bool counts)
{
    setCurrentRowQuietly(lstEmployee, -1);
    setCurrentRowQuietly(lstFinishedW2, -1);
    lstEmployee->clear();
    lstFinishedW2->clear();
    if (counts) {
        pnlCount1->clear();
        pnlCount2->clear();
    }
}

void frmDataList::ResetDataList()
{
    m_previousPayer = txtCompany->text();
    txtCompany->clear();
    txtCompany->hide();
    cboCompany->clear();
    emptyLists(true);
    const QSignalBlocker block(cboSort);
    cboSort->clear();
    cboSort->addItems(vexa::formlist::sortChoices());
    cboSort->setCurrentIndex(-1);
    cboSort->setEditText(QString());
}

bool frmDataList::selectMatchingLine(bool topList, const QString& text)
{
    QListWidget* list = topList ? lstEmployee : lstFinishedW2;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().contains(text, Qt::CaseInsensitive)) {
            list->setCurrentRow(i);
            list->scrollToItem(list->item(i));
            return true;
        }
    return false;
}

// ---- lists ------------------------------------------------------------------------------------------

const FormDescriptor* frmDataList::form() const
{
    return vexa::forms::findForm(m_formKey);
}

QWidget* frmDataList::screenWidget() const
{
    const FormDescriptor* f = form();
    if (!f || f->transmittal || f->windowName.isEmpty())
        return nullptr;
    return Forms::load(f->windowName);
}

EntryScreen* frmDataList::screen() const
{
    return dynamic_cast<EntryScreen*>(screenWidget());
}

TransmittalScreen* frmDataList::transmittal() const
{
    const FormDescriptor* f = form();
    if (!f || !f->transmittal || f->windowName.isEmpty())
        return nullptr;
    return dynamic_cast<TransmittalScreen*>(Forms::loaded(f->windowName));
}

// The payer's paper 1096 row of the form type the list works on (under the 1096, the type the 1096
// window shows) brought in step with its forms.
bool frmDataList::buildPaper1096()
{
    m_paperStale = false;
    bool isNumber = false;
    const int payer = sharedState().ListCompanyID.trimmed().toInt(&isNumber);
    if (!isNumber)
        return true;
    const FormDescriptor* f = form();
    return mod1096::BuildTemp1096(
               payer, f && f->listing.listWindow.totalsChosenType ? m_transmittalKey : m_formKey)
        != mod1096::StoreResult::Failed;
}

int frmDataList::companyId() const
{
    return sharedState().ListCompanyID.toInt();
}

void frmDataList::setCurrentRowQuietly(QListWidget* list, int row)
{
    const bool was = m_quiet;
    m_quiet = true;
    list->setCurrentRow(row);
    if (row < 0)
        list->clearSelection();
    m_quiet = was;
}

// A freshly filled list has no current line, so that the keyboard entering it marks none: the
// focus alone is no pick.
void frmDataList::setNoCurrentLine()
{
    const bool was = m_quiet;
    m_quiet = true;
    // Set through the view (not the selection model), which is what tells the view a current line
    // was chosen and keeps it from marking the first one on focus.
    for (QListWidget* list : { lstEmployee, lstFinishedW2 })
        list->setCurrentIndex(QModelIndex());
    m_quiet = was;
}

namespace {

// A list line's place in the sorted order, beside its key.
constexpr int orderRole = Qt::UserRole + 1;

// Every line has the list's size, so the list lays out its lines without measuring each one's text,
// and its sideways scroll extent is the form's.
QListWidgetItem* lineItem(const QString& text, const LineKey& key, const QString& order, QSize size)
{
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, QVariant::fromValue(key));
    item->setData(orderRole, order);
    item->setSizeHint(size);
    return item;
}

QListWidgetItem* lineItem(const vexa::formlist::ListLine& line, QSize size)
{
    return lineItem(line.text, line.key, line.order, size);
}

} // namespace

bool frmDataList::showFill(const vexa::formlist::ListFill& fill)
{
    emptyLists(false);
    m_sortedLines = false;
    if (!fill.ok) {
        // The fill writes its work table, but the user asked to see the lists: a lock is told as
        // what kept them from being read; a file that takes no change as the saves name it.
        prompts().MsgBox(WriteFailure::unread(u"The recipient lists could not be read from the database."_s,
                             u"The recipient lists could not be read."_s),
            vbExclamation, programTitle());
        return false;
    }
    const bool was = m_editingLines;
    m_editingLines = true;
    for (LineIndex& index : m_lineIndex)
        index = {};
    for (const auto& line : fill.left)
        lstEmployee->addItem(indexed(0, lineItem(line, lineSize(true)), line.key));
    for (const auto& line : fill.right)
        lstFinishedW2->addItem(indexed(1, lineItem(line, lineSize(false)), line.key));
    m_editingLines = was;
    setNoCurrentLine();
    return true;
}

QListWidgetItem* frmDataList::indexed(int list, QListWidgetItem* item, const LineKey& key)
{
    if (key.persId != 0)
        m_lineIndex[list].byPersId.insert(key.persId, item);
    m_lineIndex[list].byTin.insert(key.tin, item);
    return item;
}

// Takes out of the list the lines of the recipient `persId` and of the TINs `tins`, then puts `lines`
// in their places in the order (after the lines that order alike, as a fill lists them). The lines
// are found through the index, so the lines left alone are not read.
void frmDataList::replaceLines(
    int which, const std::vector<vexa::formlist::ListLine>& lines, int persId, const QStringList& tins)
{
    QListWidget* list = which == 0 ? lstEmployee : lstFinishedW2;
    LineIndex& index = m_lineIndex[which];
    const bool was = m_editingLines;
    m_editingLines = true;
    QList<QListWidgetItem*> gone = persId != 0 ? index.byPersId.values(persId) : QList<QListWidgetItem*>();
    for (const QString& tin : tins)
        for (QListWidgetItem* item : index.byTin.values(tin))
            if (!gone.contains(item))
                gone << item;
    for (QListWidgetItem* item : gone) {
        const LineKey key = item->data(Qt::UserRole).value<LineKey>();
        index.byPersId.remove(key.persId, item);
        index.byTin.remove(key.tin, item);
        delete list->takeItem(list->row(item));
    }
    const QSize size = lineSize(which == 0);
    for (const auto& line : lines) {
        int low = 0;
        int high = list->count();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (vexa::formlist::orderedBefore(line.order, list->item(middle)->data(orderRole).toString()))
                high = middle;
            else
                low = middle + 1;
        }
        list->insertItem(low, indexed(which, lineItem(line, size), line.key));
    }
    m_editingLines = was;
}

QSize frmDataList::lineSize(bool leftList)
{
    if (m_lineHeight <= 0) {
        QListWidget probe;
        probe.setFont(lstEmployee->font());
        probe.addItem(u"Xg"_s);
        m_lineHeight = std::max(1, probe.sizeHintForRow(0));
    }
    const FormDescriptor* f = form();
    const int extent = !f ? 350 : leftList ? f->listGroup.sortedLeftExtent : f->listGroup.sortedRightExtent;
    return { extent, m_lineHeight };
}

bool frmDataList::showSortedLines(const FormDescriptor& f)
{
    if (!m_savedLines || !m_sortedLines) {
        const bool shown = showFill(vexa::formlist::fillSorted(f, companyId(), cboSort->currentText()));
        m_sortedLines = shown;
        return shown;
    }
    // Only the saved recipient's lines change: the others stay as they are listed.
    setCurrentRowQuietly(lstEmployee, -1);
    setCurrentRowQuietly(lstFinishedW2, -1);
    const SavedLines& saved = *m_savedLines;
    const vexa::formlist::ListFill fill
        = vexa::formlist::fillRecipient(f, companyId(), cboSort->currentText(), saved.persId, saved.tins);
    if (!fill.ok)
        return showFill(fill);
    replaceLines(0, fill.left, saved.persId, saved.tins);
    replaceLines(1, fill.right, saved.persId, saved.tins);
    setNoCurrentLine();
    return true;
}

void frmDataList::FillListSorted()
{
    if (sharedState().ListCompanyID.isEmpty())
        return;
    if (!vexa::formlist::sortChoices().contains(cboSort->currentText()))
        setSortKey(u"SSN"_s);
    const FormDescriptor* f = form();
    if (!f || !f->listGroup.hasLists())
        return;
    if (!showSortedLines(*f))
        return;
    if (EntryScreen* s = screen())
        s->Clear();
}

void frmDataList::showRecipientLines(const QList<RecipientLine>& top, const QList<RecipientLine>& bottom)
{
    emptyLists(false);
    m_sortedLines = false;
    for (const RecipientLine& line : top)
        lstEmployee->addItem(lineItem(line.text, LineKey { line.tin, line.persId }, {}, lineSize(true)));
    for (const RecipientLine& line : bottom)
        lstFinishedW2->addItem(lineItem(line.text, LineKey { line.tin, line.persId }, {}, lineSize(false)));
    setNoCurrentLine();
    ShowListCounts();
}

void frmDataList::ShowListCounts()
{
    pnlCount1->setText(countText(lstEmployee->count()));
    pnlCount2->setText(countText(lstFinishedW2->count()));
}

void frmDataList::FillCompanyCombo(bool onActivation)
{
    const auto entries = vexa::formlist::payerEntries();
    if (!entries) {
        // Payers read before stay listed; an empty box is no verdict on the payers, and the user is
        // told why it is empty, once.
        const bool told
            = m_payersUnreadToldIn && (onActivation || *m_payersUnreadToldIn == vexa::vb::userActionNumber());
        if (cboCompany->count() == 0 && !told) {
            prompts().MsgBox(WriteFailure::unread(u"The payers could not be read from the database."_s,
                                 u"The payer list could not be read."_s),
                vbExclamation, programTitle());
            m_payersUnreadToldIn = vexa::vb::userActionNumber();
        }
        return;
    }
    m_payersUnreadToldIn.reset();
    const QSignalBlocker block(cboCompany);
    cboCompany->clear();
    for (const auto& entry : *entries)
        vexa::ui::addKeyedItem(cboCompany, entry.text, entry.companyId);
    cboCompany->setCurrentIndex(-1);
    // The chosen payer stays on the overlay; the box itself starts empty.
    cboCompany->setEditText(QString());
    fitPayerList();
}

// The drop-down list is as wide as the longest payer's names, so that none is cut.
void frmDataList::fitPayerList()
{
    QAbstractItemView* view = cboCompany->view();
    view->setTextElideMode(Qt::ElideNone);
    const QFontMetrics metrics(view->font());
    int widest = 0;
    for (int i = 0; i < cboCompany->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(cboCompany->itemText(i)));
    const int frame = 2 * view->frameWidth() + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
    view->setMinimumWidth(std::max(cboCompany->width(), widest + frame));
}

void frmDataList::fillSortChoices()
{
    const QSignalBlocker block(cboSort);
    const QString remembered = cboSort->currentText();
    cboSort->clear();
    cboSort->addItems(vexa::formlist::sortChoices());
    cboSort->setCurrentIndex(-1);
    cboSort->setEditText(u"Sort By"_s);
    if (!remembered.isEmpty())
        setSortKey(remembered);
}

// ---- payer choice -----------------------------------------------------------------------------------

void frmDataList::cboCompany_Click()
{
    if (m_busy)
        return;
    // Another payer empties the screen: the form it shows is let go first.
    if (const int picked = payerEntry(cboCompany->currentText()); picked >= 0) {
        if (!offerToSave()) {
            showChosenPayerAgain();
            return;
        }
        // A save on the way chose the payer shown again: the one the user picked is chosen.
        const QSignalBlocker block(cboCompany);
        cboCompany->setCurrentIndex(picked);
    }
    m_busy = true;
    const bool chosen = choosePayer();
    m_busy = false;
    keepScreenShown();
    Q_UNUSED(chosen);
}

int frmDataList::payerEntry(const QString& typed) const
{
    if (typed.isEmpty())
        return -1;
    // The entry picked from the list is the payer chosen, even when another payer's entry reads the
    // same (the entries show names only); a typed text takes the first entry it begins.
    int index = cboCompany->currentIndex() >= 0 && cboCompany->itemText(cboCompany->currentIndex()) == typed
        ? cboCompany->currentIndex()
        : -1;
    for (int i = 0; i < cboCompany->count() && index < 0; ++i)
        if (cboCompany->itemText(i).startsWith(typed, Qt::CaseInsensitive))
            index = i;
    return index;
}

void frmDataList::showChosenPayerAgain()
{
    const QSignalBlocker block(cboCompany);
    cboCompany->setCurrentIndex(vexa::ui::indexOfKey(cboCompany, companyId()));
    cboCompany->setEditText(txtCompany->text());
    cboCompany->lineEdit()->setCursorPosition(0);
    if (!txtCompany->text().isEmpty())
        txtCompany->show();
}

bool frmDataList::choosePayer()
{
    const QString typed = cboCompany->currentText();
    if (typed.isEmpty())
        return false;
    txtCompany->hide();
    m_unsavedForm.reset();
    m_shownLine.reset();
    vexa::ui::BlinkService::instance().setTicks(0);
    const int index = payerEntry(typed);
    // A payer that matches no entry changes nothing.
    if (index < 0)
        return false;
    {
        const QSignalBlocker block(cboCompany);
        cboCompany->setCurrentIndex(index);
        cboCompany->lineEdit()->setCursorPosition(0);
    }
    if (Shell* s = shell())
        s->setCompIndex(QString::number(index));
    const QString entry = cboCompany->itemText(index);
    SharedState& state = sharedState();
    state.ListCompanyID = QString::number(vexa::ui::keyAt(cboCompany, index).toInt());
    txtCompany->setText(entry);
    txtCompany->setCursorPosition(0);
    txtCompany->show();
    state.SelectedPayerID = entry.left(55);
    // After a save the payer stays chosen and its lists stay, but for the saved recipient's lines.
    if (!m_savedLines) {
        emptyLists(true);
    }

    const FormDescriptor* f = form();
    // The W-3 of the payer the W-2 screen still shows follows that payer's forms before it goes.
    if (f && f->keepsPaperW3)
        if (EntryScreen* s = screen())
            bringW3UpToDate(s->companyID().toInt());
    if (f && f->listing.listWindow.filedWithSsa && !vexa::formlist::hasFederalId(companyId())) {
        prompts().MsgBox(
            u"Company's Federal ID needs to be filled in order to file this tax form."_s, vbInformation);
        if (EntryScreen* s = screen())
            s->Clear();
        if (TransmittalScreen* t = transmittal())
            t->clearTransmittal();
        // No form of the payer can be filed: New waits for a payer that passes.
        cmdNew->setEnabled(false);
        return false;
    }
    cmdNew->setEnabled(true);
    fillSortChoices();
    // A fill that failed has told the user once and left both lists empty.
    if (f && !prepareScreen(*f))
        return false;
    FillListSorted();
    // The sorted fill clears the screen: the payer chosen is shown once the lists stand.
    if (f)
        showPayer(*f);
    ShowListCounts();
    if (Shell* s = shell())
        s->setToolButtonVisible(u"cmdFind"_s, true);
    // The 1096 family: the payer's paper 1096 follows its forms, and the 1096 screen reads the payer
    // from here.
    if (f && !f->listing.listWindow.filedWithSsa) {
        // After a save the 1096 waits for the list to be closed or the payer chosen again: rebuilding
        // it reads every form of the payer.
        if (m_savedLines)
            m_paperStale = true;
        else
            buildPaper1096();
        m_previousPayer = txtCompany->text();
    }
    return true;
}

bool frmDataList::prepareScreen(const FormDescriptor& f)
{
    if (f.transmittal) {
        sharedState().SelectedPayerName = txtCompany->text();
        if (f.listing.listWindow.totalsChosenType)
            m_previousPayer = txtCompany->text();
        if (f.listing.listWindow.emptiesListsOnPayer)
            emptyLists(false);
        if (TransmittalScreen* t = transmittal()) {
            t->clearTransmittal();
            t->takePayer(sharedState().SelectedPayerName);
        }
        return true;
    }
    setState(State::Browse);
    EntryScreen* s = screen();
    if (s)
        s->showFilingNotice();
    if (f.listing.listWindow.clearsBeforeShowing && s)
        s->Clear();
    // The plain fill's lines would give way to the sorted fill's at once, which redoes its staging
    // and account numbers: the payer choice shows the sorted fill alone (a failed one tells the user).
    if (s)
        s->Clear();
    return true;
}

// The chosen payer on the screen, where the user starts a form: in the payer boxes, with the focus on
// the recipient's TIN.
void frmDataList::showPayer(const FormDescriptor& f)
{
    EntryScreen* s = f.transmittal ? nullptr : screen();
    if (!s)
        return;
    if (f.listing.listWindow.handsPayerInfo)
        vexa::formlist::createTempInfo(companyId(), f.listing.listWindow.payerInfoWithPhone);
    s->SetCompInfo();
    if (f.focusesTinOnPayer)
        s->focusTIN();
}

// The payer's W-3 rows of both methods in step with its W-2 forms.
void frmDataList::bringW3UpToDate(int payer)
{
    if (payer > 0)
        modW3::storeW3Rows(payer);
}

void frmDataList::cboSort_Click()
{
    if (m_busy || cboSort->currentText().isEmpty())
        return;
    FillListSorted();
}

// ---- window states ------------------------------------------------------------------------------

void frmDataList::setState(State state)
{
    m_state = state;
    QPalette p = cmdDelete->palette();
    p.setColor(QPalette::ButtonText,
        state == State::Voided ? QColor(255, 0, 0) : palette().color(QPalette::ButtonText));
    cmdDelete->setPalette(p);
    cmdDelete->setText(state == State::Entry ? cancelCaption
            : state == State::Voided         ? undeleteCaption
                                             : deleteCaption);
    updateScreenKeys();
    sharedState().EntryState = state == State::Entry;
    if (state != State::Entry)
        lockTIN(false);
}

void frmDataList::enableBrowsing(bool enabled)
{
    cmdNew->setEnabled(enabled);
    cmdClose->setEnabled(enabled);
    lstEmployee->setEnabled(enabled);
    lstFinishedW2->setEnabled(enabled);
}

// While a further form of the recipient shown is entered, the recipient's TIN stays as it is.
void frmDataList::lockTIN(bool locked)
{
    m_lockedTIN.clear();
    EntryScreen* s = screen();
    if (!s)
        return;
    s->setTINLocked(locked);
    if (locked)
        m_lockedTIN = s->shownTIN();
}

// ---- picks --------------------------------------------------------------------------------------------

// The list the screen's form came from (New and Save read it) and its recipient (Delete, Print and
// the screen's SetSSN read it).
void frmDataList::notePick(bool fromLeft, const LineKey& key, int persId)
{
    m_fromEmployeeList = fromLeft;
    m_fromFinishedList = !fromLeft;
    QListWidget* list = fromLeft ? lstEmployee : lstFinishedW2;
    m_shownLine
        = ShownLine { fromLeft, list->currentItem() ? list->currentItem()->data(Qt::UserRole) : QVariant() };
    m_pickedTIN = key.tin;
    SharedState& state = sharedState();
    state.PickedTIN = key.tin;
    state.PickedPersID = persId;
}

namespace {

// Shows a stored form through `open`, which only reads: beside another program's change it reads at
// once, and a lock on the whole file, waited for once, is told. False when the form was not read.
// Within another command (the picked line shown again after a delete) that command tells its own
// failure.
bool readStoredForm(const std::function<void()>& open)
{
    bool own = false;
    {
        auto reading = dbObj().readTransaction();
        own = reading.isOuter();
        open();
        reading.commit();
    }
    if (!own)
        return true;
    const QString why = dbObj().storageFaultOfRead(u"The form could not be read."_s);
    if (why.isEmpty())
        return true;
    prompts().MsgBox(why, vbExclamation, programTitle());
    return false;
}

} // namespace

// The recipient of the list's current line, with the hand-over row emptied; nothing while a command
// runs or while no line is current.
std::optional<LineKey> frmDataList::beginPick(QListWidget* list)
{
    if (m_busy || list->currentRow() < 0)
        return std::nullopt;
    m_unsavedForm.reset();
    vexa::formlist::clearTempInfo();
    return vexa::ui::keyAt(list, list->currentRow()).value<LineKey>();
}

void frmDataList::lstEmployee_Click()
{
    if (!pickGoesOn(lstEmployee))
        return;
    const std::optional<LineKey> picked = beginPick(lstEmployee);
    if (!picked)
        return;
    const LineKey key = *picked;
    if (lstFinishedW2->currentRow() >= 0 || !lstFinishedW2->selectedItems().isEmpty()) {
        FillListSorted();
        setCurrentRowQuietly(lstEmployee, vexa::ui::indexOfKey(lstEmployee, QVariant::fromValue(key)));
    }
    sharedState().WorkingIndex = QString::number(lstEmployee->currentRow());
    notePick(true, key, key.tempId);

    const FormDescriptor* f = form();
    EntryScreen* s = screen();
    if (f && s && !f->transmittal) {
        bool exists = false;
        const bool read = readStoredForm([&] {
            exists = vexa::formlist::formRowExists(*f, companyId(), key.tin, key.tempId);
            s->SetSSN();
            if (!exists)
                return;
            vexa::ui::BusyCursor busy;
            if (f->listing.listWindow.clearsBeforeShowing)
                s->Clear();
            s->SetLineObj();
            if (showsDates(*f))
                s->DisplayDate();
        });
        if (read && !exists) {
            vexa::ui::BusyCursor busy;
            vexa::formlist::createTempInfoForRecipient(companyId(), key,
                f->listing.listWindow.payerInfoWithPhone, f->listing.listWindow.recipientFromPerson);
            s->Clear();
            s->SetInfo();
            // A pick, the user's or the window's own move, shows the recipient with his form not made
            // yet: its row comes into being with its first save, so a pick let go leaves nothing.
            s->ShowFirstForm();
            m_unsavedForm = UnsavedForm { s->persID().toInt() };
        }
        s->focusAccount();
        setState(f->listing.listWindow.showsVoidState && s->voidMarked() ? State::Voided : State::Browse);
    }
    pnlCount1->setText(positionText(lstEmployee->currentRow(), lstEmployee->count()));
    pnlCount2->setText(recordsText(lstFinishedW2->count()));
    keepScreenShown();
}

void frmDataList::lstFinishedW2_Click()
{
    if (!pickGoesOn(lstFinishedW2))
        return;
    const std::optional<LineKey> picked = beginPick(lstFinishedW2);
    if (!picked)
        return;
    const LineKey key = *picked;
    const int row = lstFinishedW2->currentRow();
    setCurrentRowQuietly(lstEmployee, -1);
    m_finishedIndex = QString::number(row);
    notePick(false, key, key.persId);

    const FormDescriptor* f = form();
    EntryScreen* s = screen();
    if (f && s && !f->transmittal) {
        bool shown = false;
        readStoredForm([&] {
            if (!vexa::formlist::formRowExists(*f, companyId(), key.tin, key.persId))
                return;
            s->SetSSN();
            vexa::ui::BusyCursor busy;
            s->SetLineObj();
            if (showsDates(*f))
                s->DisplayDate();
            s->TaxCount();
            shown = true;
        });
        if (shown)
            s->focusAccount();
        setState(f->listing.listWindow.showsVoidState && s->voidMarked() ? State::Voided : State::Browse);
    }
    pnlCount2->setText(positionText(row, lstFinishedW2->count()));
    pnlCount1->setText(recordsText(lstEmployee->count()));
    keepScreenShown();
}

// ---- New ----------------------------------------------------------------------------------------------

void frmDataList::cmdNew_Click()
{
    if (m_busy)
        return;
    // New empties the screen, or part of it, for the next form: the one it shows is let go first. A
    // transmittal's screen stays as it is.
    const FormDescriptor* shown = form();
    if ((!shown || !shown->transmittal) && !offerToSave())
        return;
    const auto kept = qScopeGuard([this] { keepScreenShown(); });
    setCurrentRowQuietly(lstEmployee, -1);
    setCurrentRowQuietly(lstFinishedW2, -1);
    const FormDescriptor* f = form();
    if (txtCompany->text().isEmpty() || !f || f->transmittal)
        return;
    EntryScreen* s = screen();
    if (!s)
        return;
    const bool wage = f->listing.listWindow.newClearsRecipient;
    m_furtherForm = false;
    // No payer on the screen: hand it over again.
    m_shownLine.reset();
    if (s->companyID().isEmpty()) {
        s->Clear();
        if (f->listing.listWindow.handsPayerInfo)
            vexa::formlist::createTempInfo(companyId(), f->listing.listWindow.payerInfoWithPhone);
        s->SetCompInfo();
        s->focusTIN();
    }
    m_unsavedForm.reset();
    if (s->shownTIN().isEmpty() && !s->companyID().isEmpty()) {
        if (wage)
            s->ClearEmp();
        s->focusTIN();
    } else if (!s->shownTIN().isEmpty() && !s->companyID().isEmpty()) {
        if (oneForm(*f) || m_fromEmployeeList) {
            s->ClearEmp();
            s->focusTIN();
        } else {
            const int answer = prompts().MsgBox(u"Would you like to create new \r\n"_s + f->newQuestionLine(),
                vbYesNoCancel + vbQuestion, f->newQuestionTitle());
            if (answer == vbYes) {
                s->ClearBoxes();
                s->HideAmount();
                s->TaxCount();
                s->DisplayCount();
                s->focusAccount();
                m_furtherForm = true;
            } else if (answer == vbNo) {
                s->ClearEmp();
                s->HideAmount();
                s->focusTIN();
            } else {
                return;
            }
        }
    }
    setState(State::Entry);
    enableBrowsing(false);
    if (m_furtherForm)
        lockTIN(true);
}

// ---- Save ---------------------------------------------------------------------------------------------

namespace {

// The screen's box of that name as the user filled it ("" when the screen has no such box).
QString boxText(EntryScreen* screen, const QString& name)
{
    return screen ? screen->boxText(name) : QString();
}

void focusBox(EntryScreen* screen, const QString& name)
{
    if (screen)
        screen->focusBox(name);
}

// A save the database did not take, in the words and title the screens' saves use.
void tellUnsaved(const FormDescriptor& form)
{
    prompts().MsgBox(WriteFailure::unsaved(u"The %1 form"_s.arg(form.shownName)), vbOKOnly + vbCritical,
        programTitle() + u" - "_s + form.shownName);
}

// A delete the database did not keep, in the words and title the screens' deletes use.
void tellUndeleted(const FormDescriptor& form)
{
    prompts().MsgBox(WriteFailure::undeleted(u"The %1 form"_s.arg(form.shownName)), vbOKOnly + vbCritical,
        programTitle() + u" - "_s + form.shownName);
}

// The TIN box holds no digit or letter: at most the dashes its format puts in.
bool showsNoTin(const EntryScreen& screen)
{
    return QString(screen.shownTIN()).remove(u'-').trimmed().isEmpty();
}

} // namespace

bool frmDataList::entryChecks(const FormDescriptor& f, EntryScreen& s)
{
    EntryScreen* w = &s;
    const QString tin = s.shownTIN();
    const auto refuse = [&](const vexa::forms::Refusal& why) {
        prompts().MsgBox(why.message, vbOKOnly + vbInformation, why.title);
        focusBox(w, why.focusColumn);
        return false;
    };
    if (const auto why = vexa::forms::FormRecords::newEntryTinRefusal(f, tin, s.tinIsSSN()))
        return refuse(*why);
    // A further form of the recipient shown keeps the recipient's TIN.
    if ((!m_furtherForm || oneForm(f)) && vexa::formlist::tinInUse(tin, s.companyID().toInt())) {
        prompts().MsgBox(vexa::forms::FormRecords::tinInUseMessage(f), vbOKOnly + vbExclamation);
        s.focusTIN();
        return false;
    }
    if (const auto why = vexa::forms::FormRecords::newEntryNameRefusal(
            f, [&](const QString& box) { return boxText(w, box); }))
        return refuse(*why);
    return true;
}

// Why a Save in the browse state would store nothing of what the screen shows; empty when it can go
// on. The typing stays as it is for the user to finish.
QString frmDataList::nothingToSave(const FormDescriptor& f, EntryScreen& s, bool typedAnew) const
{
    if (!s.showsPayer())
        return vexa::formlist::noPayerShownMessage(f);
    if (showsNoTin(s))
        return vexa::formlist::noRecipientShownMessage(f);
    if (!typedAnew)
        return {};
    // A form typed anew for a recipient the payer keeps would overwrite no row of his: his forms are
    // entered from his line.
    if (vexa::formlist::tinInUse(s.shownTIN(), s.companyID().toInt()))
        return vexa::formlist::heldRecipientMessage(f);
    if (f.listing.listWindow.savesByUpdate)
        return vexa::formlist::startWithNewMessage(f);
    return {};
}

void frmDataList::cmdSave_Click()
{
    if (m_busy)
        return;
    if (txtCompany->text().isEmpty()) {
        prompts().MsgBox(vexa::formlist::noPayerChosenMessage(), vbOKOnly + vbInformation, programTitle());
        return;
    }
    SharedState& state = sharedState();
    // Only this save may move the lists on: a flag left by an earlier save would take a refused one
    // for stored and leave its recipient with what the user typed.
    state.FormSaved = false;
    state.NewFormAdded = false;
    // A form no list line stands behind (typed on the screen, or begun by New, which leaves neither
    // list with a selection) is followed by an empty screen for the next one: the lists are not moved
    // on to a recipient whose form the user would then type over.
    const bool fromLine = lstEmployee->currentRow() >= 0 || lstFinishedW2->currentRow() >= 0;
    m_busy = true;
    const auto release = qScopeGuard([this] {
        m_busy = false;
        m_savedLines.reset();
        // What a kept save leaves on the screen (the form saved, the next one, or the screen
        // emptied) is no typing; a refused save leaves the typing as it was.
        if (sharedState().FormSaved)
            keepScreenShown();
    });
    const FormDescriptor* f = form();
    EntryScreen* s = screen();
    const bool entrySaved = m_state == State::Entry && saveNewEntry(f, s);
    // A refused entry stays open for the user to mend.
    if (m_state == State::Entry)
        return;
    // A transmittal's save tells the list nothing: there is no recipient to move on from.
    if (f && f->transmittal) {
        if (TransmittalScreen* t = transmittal(); t && m_state == State::Browse)
            t->saveTransmittal();
        return;
    }
    if (!f || !s)
        return;
    if (m_state == State::Voided) {
        prompts().MsgBox(vexa::formlist::voidShownMessage(*f), vbOKOnly + vbInformation, programTitle());
        return;
    }
    // The form New began is saved, and the payer choice after it has emptied the screen for the next.
    const bool emptiedForNext = entrySaved && showsNoTin(*s);
    if (!emptiedForNext && !saveShownForm(*f, *s, fromLine))
        return;
    vexa::formlist::deleteBlankRecipients();
    pause(savePause);
    if (fromLine)
        moveListsOn();
}

bool frmDataList::saveNewEntry(const FormDescriptor* f, EntryScreen* s)
{
    if (!f || !s || f->transmittal)
        return false;
    if (m_furtherForm && s->shownTIN() != m_lockedTIN && !m_lockedTIN.isEmpty())
        return false;
    if (!entryChecks(*f, *s))
        return false;
    s->SaveNewEmp();
    if (!sharedState().FormSaved)
        return false;
    noteSavedLines(*s);
    choosePayerAgain();
    setState(State::Browse);
    enableBrowsing(true);
    m_furtherForm = false;
    return true;
}

// The payer shown is chosen again: its lists show the form just added, and the screen is emptied
// for the next one under the payer.
void frmDataList::choosePayerAgain()
{
    {
        const QSignalBlocker block(cboCompany);
        cboCompany->setEditText(txtCompany->text());
    }
    choosePayer();
}

bool frmDataList::saveShownForm(const FormDescriptor& f, EntryScreen& s, bool fromLine)
{
    // A recipient typed on the screen that no list line stands behind: once his form is added, the
    // screen is emptied for the next one and the lists show him, as after New.
    const bool typedAnew = !fromLine && !showsUnsavedForm() && !showsStoredForm();
    if (const QString why = nothingToSave(f, s, typedAnew); !why.isEmpty()) {
        prompts().MsgBox(why, vbOKOnly + vbInformation, programTitle());
        if (!showsNoTin(s) && s.showsPayer())
            s.focusTIN();
        return false;
    }
    browseSave(f, s);
    const SharedState& state = sharedState();
    if (!state.FormSaved)
        return false;
    noteSavedLines(s);
    if (typedAnew && state.NewFormAdded)
        choosePayerAgain();
    return true;
}

void frmDataList::noteSavedLines(EntryScreen& s)
{
    // The lines that can change: the recipient's, last year's under its TIN now and under the TIN its
    // line showed, and any left without a TIN (they are removed after a save).
    QStringList tins { s.shownTIN(), QString() };
    if (!m_pickedTIN.isEmpty() && !tins.contains(m_pickedTIN))
        tins << m_pickedTIN;
    if (m_savedLines)
        for (const QString& tin : m_savedLines->tins)
            if (!tins.contains(tin))
                tins << tin;
    m_savedLines = SavedLines { s.persID().toInt(), tins };
}

bool frmDataList::showsUnsavedForm() const
{
    const EntryScreen* s = screen();
    return m_unsavedForm && s && s->persID().toInt() == m_unsavedForm->persId && !showsStoredForm();
}

// The first form of the recipient picked (or moved to), whose TIN the user corrected, or of a type that
// keeps its own TIN: its row is made and saved as his form in one step, so that a refused save leaves no
// row behind.
void frmDataList::saveFirstFormInOneStep(const FormDescriptor& f, EntryScreen& s)
{
    SharedState& state = sharedState();
    auto guard = dbObj().transaction();
    s.Insert();
    if (!showsStoredForm()) {
        guard.rollback();
        tellUnsaved(f);
        return;
    }
    if (!s.Update())
        return;
    if (!guard.commit()) {
        state.FormSaved = false;
        tellUnsaved(f);
        return;
    }
    state.NewFormAdded = true;
}

void frmDataList::browseSave(const FormDescriptor& f, EntryScreen& s)
{
    using vexa::forms::FormRecords::ListSave;
    SharedState& state = sharedState();
    const vexa::forms::FormKey key { s.companyID().toInt(), s.persID().toInt(), s.idClient() };
    switch (vexa::forms::FormRecords::listSave(f, { key, s.shownTIN(), showsUnsavedForm() })) {
    case ListSave::TinInUse:
        // Another recipient's TIN is refused on a stored form as New refuses it.
        prompts().MsgBox(vexa::forms::FormRecords::tinInUseMessage(f), vbOKOnly + vbExclamation);
        s.focusTIN();
        return;
    case ListSave::Unread:
        // The recipients could not be read (another program's lock): said in the saves' own words.
        tellUnsaved(f);
        return;
    case ListSave::NewRecipient:
    case ListSave::FirstForm:
        // The form row of the recipient's first form comes into being with its first save.
        s.SaveNewEmp();
        break;
    case ListSave::CorrectedFirstForm:
    case ListSave::OwnTinFirstForm:
        saveFirstFormInOneStep(f, s);
        break;
    case ListSave::AsShown:
    case ListSave::Corrected:
        // The save of a stored form carries a TIN changed since it was shown onto its recipient.
        s.Update();
        break;
    }
    if (f.listing.listWindow.countsAfterSave)
        s.TaxCount();
    // A corrected form is printed again; only the form just saved.
    if (f.listing.listWindow.reprintsCorrected)
        if (state.FormSaved && boxText(screen(), u"txtCorrected"_s) == u"X")
            vexa::formlist::resetPrinted(f, s.companyID().toInt(), s.persID().toInt(), s.idClient());
}

// A refill that leaves no line picked empties the screen, its payer block too: the payer chosen is
// shown again, as after any other save, for the next form to be typed under it.
void frmDataList::keepPayerShown()
{
    const FormDescriptor* f = form();
    EntryScreen* s = f && !f->transmittal ? screen() : nullptr;
    if (s && !s->showsPayer())
        showPayer(*f);
}

void frmDataList::moveListsOn()
{
    const bool was = m_busy;
    m_busy = false;
    m_unsavedForm.reset();
    const bool moving = m_movingOn;
    m_movingOn = true;
    const auto moved = qScopeGuard([&] { m_movingOn = moving; });
    if (m_fromEmployeeList) {
        const int p = lstEmployee->currentRow();
        const int n = lstEmployee->count();
        if (p < n - 1) {
            cboSort_Click();
            const int m = lstEmployee->count();
            if (m == n)
                lstEmployee->setCurrentRow(p + 1);
            else if (m < n)
                lstEmployee->setCurrentRow(p);
            pnlCount1->setText(positionText(lstEmployee->currentRow(), lstEmployee->count()));
            pnlCount2->setText(recordsText(lstFinishedW2->count()));
        } else {
            setCurrentRowQuietly(lstEmployee, lstEmployee->count() - 1);
            setCurrentRowQuietly(lstFinishedW2, lstFinishedW2->count() - 1);
            cboSort_Click();
            pnlCount1->setText(recordsText(lstEmployee->count()));
            pnlCount2->setText(recordsText(lstFinishedW2->count()));
        }
        keepPayerShown();
    }
    pnlCount2->setText(recordsText(lstFinishedW2->count()));
    if (m_fromFinishedList)
        moveFinishedListOn();
    m_busy = was;
}

// The right list moves on to the form after the one saved. The saved recipient's lines are brought up
// to date first, for his TIN or names may have changed; where no form follows, the screen keeps his
// form and his line is picked again.
void frmDataList::moveFinishedListOn()
{
    const QListWidgetItem* following = lstFinishedW2->item(lstFinishedW2->currentRow() + 1);
    const QVariant next = following ? following->data(Qt::UserRole) : QVariant();
    if (const FormDescriptor* f = form(); f && m_savedLines)
        showSortedLines(*f);
    if (const int row = next.isValid() ? vexa::ui::indexOfKey(lstFinishedW2, next) : -1; row >= 0) {
        lstFinishedW2->setCurrentRow(row);
        pnlCount2->setText(positionText(row, lstFinishedW2->count()));
    } else {
        if (m_savedLines)
            for (QListWidgetItem* his : m_lineIndex[1].byPersId.values(m_savedLines->persId))
                setCurrentRowQuietly(lstFinishedW2, lstFinishedW2->row(his));
        pnlCount2->setText(recordsText(lstFinishedW2->count()));
    }
    pnlCount1->setText(recordsText(lstEmployee->count()));
    if (lstFinishedW2->currentRow() < 0)
        setState(State::Browse);
}

// ---- Delete, Undelete, Cancel ---------------------------------------------------------------------------

void frmDataList::cmdDelete_Click()
{
    if (m_busy || txtCompany->text().isEmpty())
        return;
    m_busy = true;
    struct Release {
        bool& busy;
        ~Release() { busy = false; }
    } release { m_busy };
    if (cmdDelete->text() == deleteCaption) {
        deleteForm();
    } else if (cmdDelete->text() == undeleteCaption) {
        undeleteForm();
        keepScreenShown();
    } else if (cmdDelete->text() == cancelCaption) {
        cancelEntry();
        keepScreenShown();
    }
}

namespace {

void setVoidBox(EntryScreen* screen, const QString& text)
{
    if (screen)
        screen->setBoxText(u"txtVoid"_s, text);
}

} // namespace

// The entry screen shows a form its table holds, whichever list it was picked from and whether or not
// a list still shows the pick (New clears both lists' selection before it asks its question).
bool frmDataList::showsStoredForm() const
{
    const FormDescriptor* f = form();
    const EntryScreen* s = screen();
    return f && s && !f->transmittal && !s->shownTIN().isEmpty()
        && vexa::formlist::formStored(*f, s->companyID(), s->persID(), s->idClient());
}

// The question before a stored form goes; a No leaves the form and its void box as they were.
bool frmDataList::deleteConfirmed(const FormDescriptor* f)
{
    // A form already filed electronically is deleted here only: the filing stands.
    const EntryScreen* s = screen();
    const bool exported = f && s && !f->transmittal
        && vexa::formlist::formExported(*f, s->companyID(), s->persID(), s->idClient());
    // The form that goes, as stored, and what goes and follows with it.
    namespace records = vexa::forms::FormRecords;
    QString question = u"Are you sure you want to delete this tax transaction?"_s;
    std::optional<QString> follows = QString();
    if (f && s && !f->transmittal) {
        const records::Loaded stored
            = records::load(*f, { s->companyID().toInt(), s->persID().toInt(), s->idClient() });
        if (stored.found) {
            follows = vexa::transmittals::removalWords({ .payer = stored.values.key.companyId,
                .persId = stored.values.key.persId,
                .form = f,
                .clientId = stored.values.key.clientId,
                .filed1096Follows = true });
            question += u"\r\nThe "_s + records::formNamed(*f, stored.values) + u" goes"_s
                + records::goesWithForm(*f, stored.values) + follows.value_or(QString());
        }
    }
    if (!follows)
        prompts().MsgBox(WriteFailure::message(u"The transmittals that count this form could not be read. "
                                               "Nothing was deleted."_s,
                             u"Nothing was deleted."_s),
            vbOKOnly + vbExclamation, programTitle());
    else if (prompts().MsgBox(exported ? records::exportedRemovalWords(*f) + question : question,
                 vbYesNo + vbExclamation, u"Transaction Deletion"_s)
        == vbYes)
        return true;
    if (f && f->listing.listWindow.showsVoidState)
        setVoidBox(screen(), QString());
    return false;
}

void frmDataList::deleteForm()
{
    enableBrowsing(true);
    const FormDescriptor* f = form();
    // A form picked or moved to and not saved yet, or one typed on the screen with no list line behind
    // it, is not stored: there is nothing to delete, and the screen keeps what it shows.
    const EntryScreen* shown = f && !f->transmittal ? screen() : nullptr;
    const bool typedAnew = shown && !shown->shownTIN().isEmpty() && lstEmployee->currentRow() < 0
        && lstFinishedW2->currentRow() < 0 && !showsStoredForm();
    if (showsUnsavedForm() || typedAnew) {
        prompts().MsgBox(
            u"This form has not been saved yet. Nothing was deleted."_s, vbInformation, programTitle());
        return;
    }
    // A stored form is never removed without the question.
    if ((lstFinishedW2->currentRow() >= 0 || showsStoredForm()) && !deleteConfirmed(f))
        return;
    if (f && !f->transmittal) {
        EntryScreen* s = screen();
        if (!s || s->shownTIN().isEmpty())
            return;
        const int company = companyId();
        const int persId = sharedState().PickedPersID;
        // A screen that deletes its form itself (the W-2C, after its own question) ends here. Where
        // it deleted nothing, the lists still show what is stored, and reading them again under
        // another program's lock would only empty them.
        if (const EntryScreen::OwnDelete own = s->DeleteForm(); own != EntryScreen::OwnDelete::None) {
            setState(State::Browse);
            if (own == EntryScreen::OwnDelete::Done) {
                FillListSorted();
                ShowListCounts();
                keepScreenShown();
            }
            return;
        }
        const QStringList shown = s->shownBoxes();
        auto guard = dbObj().transaction();
        s->ClearBoxes();
        if (f->listing.listWindow.deleteMarksVoid)
            setVoidBox(screen(), u"X"_s);
        s->setDeleting(true);
        bool saved = false;
        {
            const auto deleted = qScopeGuard([s] { s->setDeleting(false); });
            saved = s->Update();
        }
        // The switch follows the forms left once the voided one is gone, and so does the paper 1096.
        if (saved) {
            vexa::forms::FormRecords::refreshSwitch(*f, { company, persId, {} });
            m_paperStale = true;
        }
        // The form is shown again only once the delete has ended: read inside it, a delete the file
        // then refused would leave the screen showing the form gone.
        const bool kept = guard.commit() && saved;
        // The words that say why stand over the form as the file still holds it. A screen's delete
        // that failed has said so itself.
        if (!kept)
            s->showBoxes(shown);
        if (!kept && saved)
            tellUndeleted(*f);
        if (f->listing.listWindow.deleteShowsVoid)
            setState(State::Voided);
        replayDeletedPick();
        if (!kept) {
            // Nothing was deleted: the lists still show what is stored, and a file another program
            // holds would only empty them.
            setState(State::Browse);
            keepScreenShown();
            return;
        }
    } else if (TransmittalScreen* t = transmittal()) {
        t->deleteTransmittal();
    }
    setState(State::Browse);
    FillListSorted();
    ShowListCounts();
    keepScreenShown();
}

void frmDataList::undeleteForm()
{
    const FormDescriptor* f = form();
    if (!f || f->transmittal)
        return;
    EntryScreen* s = screen();
    if (!s)
        return;
    setVoidBox(screen(), QString());
    setState(State::Browse);
    s->Update();
    replayPick();
}

void frmDataList::replayPick()
{
    const bool was = m_busy;
    m_busy = false;
    // Showing the form again makes none: a deleted form stays deleted.
    const bool moving = m_movingOn;
    m_movingOn = true;
    const auto shown = qScopeGuard([&] { m_movingOn = moving; });
    if (m_finishedIndex.isEmpty())
        lstEmployee_Click();
    else
        lstFinishedW2_Click();
    m_busy = was;
}

// The pick shown again after a delete reads within it: a read that fails has been told by the delete, and
// a screen it cannot read keeps what the delete left it.
void frmDataList::replayDeletedPick()
{
    auto reading = dbObj().readTransaction();
    replayPick();
    reading.commit();
}

void frmDataList::cancelEntry()
{
    m_unsavedForm.reset();
    cmdNew->setText(u"&New"_s);
    setState(State::Browse);
    enableBrowsing(true);
    m_furtherForm = false;
    const FormDescriptor* f = form();
    if (!f || f->transmittal)
        return;
    if (EntryScreen* s = screen()) {
        if (f->listing.listWindow.cancelClearsAll)
            s->Clear();
        else
            s->ClearEmp();
    }
}

// ---- typing not saved --------------------------------------------------------------------------------

void frmDataList::keepScreenShown()
{
    const FormDescriptor* f = form();
    if (EntryScreen* s = f && !f->transmittal ? screen() : nullptr)
        s->keepShown();
}

bool frmDataList::offerToSave()
{
    using vexa::ui::UnsavedEdit;
    const FormDescriptor* f = form();
    // The form named as the question names it: "the W-2 form of <his name as loaded>" (a stored
    // form is named as it was loaded, whatever the typing has left of its boxes), a transmittal by
    // its payer alike.
    const auto ask = [f](UnsavedEdit::Holding held, const QString& kept, const QString& name) {
        const QString formName = u"%1 form"_s.arg(f->shownName);
        return UnsavedEdit::ask(held, formName,
            kept.isEmpty() ? u"the "_s + formName : u"the %1 of %2"_s.arg(formName, kept),
            name.isEmpty() ? QString() : u"of "_s + name);
    };
    UnsavedEdit::Answer answer = UnsavedEdit::Answer::Drop;
    std::function<void()> letGo;
    if (TransmittalScreen* t = f && f->transmittal ? transmittal() : nullptr) {
        // A transmittal shown is the payer's stored one (or its figures, which its save stores).
        if (!t->edited())
            return true;
        answer = ask(UnsavedEdit::Holding::Stored, t->keptName(), {});
        letGo = [t] { t->keepShown(); };
    } else {
        // A screen that is not loaded holds no typing: it is not loaded to be asked (and unloaded
        // again, bringing the paper transmittal up to date once more as it goes).
        EntryScreen* s
            = f && !f->transmittal ? dynamic_cast<EntryScreen*>(Forms::loaded(f->windowName)) : nullptr;
        // A screen no payer shows takes no form: there is nothing a save could keep.
        if (!s || !s->showsPayer() || !s->edited())
            return true;
        const bool stored = m_state != State::Entry
            && vexa::formlist::formStored(*f, s->companyID(), s->persID(), s->idClient());
        answer = ask(
            stored ? UnsavedEdit::Holding::Stored : UnsavedEdit::Holding::New, s->keptName(), s->shownName());
        letGo = [this, s, stored] {
            if (stored)
                readStoredForm([s] { s->showStoredAgain(); });
            s->keepShown();
        };
    }
    switch (answer) {
    case UnsavedEdit::Answer::Drop:
        // Let go: a stored form shows as its row holds it (the command may leave it on the screen), the
        // command that asked goes on, and nothing on its way asks again.
        letGo();
        return true;
    case UnsavedEdit::Answer::Stay:
        return false;
    case UnsavedEdit::Answer::Save:
        break;
    }
    return saveBeforeGoingOn();
}

bool frmDataList::saveBeforeGoingOn()
{
    const FormDescriptor* f = form();
    EntryScreen* s = screen();
    if (txtCompany->text().isEmpty()) {
        prompts().MsgBox(vexa::formlist::noPayerChosenMessage(), vbOKOnly + vbInformation, programTitle());
        return false;
    }
    SharedState& state = sharedState();
    state.FormSaved = false;
    state.NewFormAdded = false;
    const bool was = m_busy;
    m_busy = true;
    const auto release = qScopeGuard([this, was] {
        m_busy = was;
        m_savedLines.reset();
    });
    // A transmittal is saved as Save saves it; a refusal keeps the screen as typed.
    if (f && f->transmittal) {
        TransmittalScreen* t = transmittal();
        return t && t->saveTransmittal();
    }
    // A form begun by New is saved as Save saves it; the payer chosen again shows the lists with it.
    if (m_state == State::Entry) {
        if (!saveNewEntry(f, s))
            return false;
        keepScreenShown();
        return true;
    }
    if (m_state == State::Voided) {
        prompts().MsgBox(vexa::formlist::voidShownMessage(*f), vbOKOnly + vbInformation, programTitle());
        return false;
    }
    // The command that asked replaces the form: the lists are brought up to date where they stand,
    // not moved on to the next recipient.
    if (!saveShownForm(*f, *s, false))
        return false;
    vexa::formlist::deleteBlankRecipients();
    // The screen keeps the form saved for the command to go on from (New asks of its recipient).
    if (m_savedLines && showSortedLines(*f))
        showShownLineAgain();
    ShowListCounts();
    keepScreenShown();
    return true;
}

bool frmDataList::pickGoesOn(QListWidget* list)
{
    // The window's own moves after a save or a delete show what is stored: nothing is asked.
    if (m_busy || m_movingOn || !list->currentItem())
        return true;
    // A line picked beside a transmittal's screen leaves the screen as it is.
    if (const FormDescriptor* f = form(); f && f->transmittal)
        return true;
    const QVariant picked = list->currentItem()->data(Qt::UserRole);
    if (!offerToSave()) {
        showShownLineAgain();
        return false;
    }
    // A save read the lists anew: the line picked is picked again.
    const int row = vexa::ui::indexOfKey(list, picked);
    if (row < 0)
        return false;
    if (row != list->currentRow())
        setCurrentRowQuietly(list, row);
    return true;
}

void frmDataList::showShownLineAgain()
{
    QListWidget* shownIn = nullptr;
    int row = -1;
    if (m_shownLine) {
        shownIn = m_shownLine->left ? lstEmployee : lstFinishedW2;
        row = vexa::ui::indexOfKey(shownIn, m_shownLine->key);
    }
    for (QListWidget* l : { lstEmployee, lstFinishedW2 })
        if (l != shownIn || row < 0)
            setCurrentRowQuietly(l, -1);
    if (shownIn && row >= 0)
        setCurrentRowQuietly(shownIn, row);
}

bool frmDataList::letShownFormGo(const QString& formKey)
{
    const FormDescriptor* f = form();
    if (m_busy || !f || f->key.compare(formKey, Qt::CaseInsensitive) != 0)
        return true;
    return offerToSave();
}

// ---- Close, Print, Help -----------------------------------------------------------------------------

void frmDataList::cmdClose_Click()
{
    if (m_busy || !Forms::unload(this))
        return;
    SharedState& state = sharedState();
    state.FindEnabled = false;
    state.PrintFindEnabled = false;
}

void frmDataList::cmdCompPrint_Click()
{
    if (m_busy)
        return;
    handOver(false);
    if (!Forms::unload(this))
        return;
    if (QWidget* print = Forms::load(u"frmTaxPrint"_s)) {
        if (Shell* s = shell())
            s->showWindow(print);
        else
            print->show();
    }
}

void frmDataList::cmdHelp_Click()
{
    const FormDescriptor* f = form();
    const QString topic
        = f ? f->listing.listWindow.helpTopic : vexa::forms::FormListing::ListWindow().helpTopic;
    prompts().ShowHelp(QDir(vexa::os::ProgramFolder()).filePath(u"Vexa2013.qch"_s), topic);
}
