/*
 * Carries one payer's forms through export and reset. A click on a form type refills the payer box
 * and drops the payer; a click on a payer puts his number in txtCompID, and the list reads, the
 * buttons and both commands work from that box. m_active tells which list the user works in, so
 * export takes picks from the top list and reset from the bottom one, and either hands them to
 * modEfile as a Request. RefreshEfileLists follows a change of type or payer and a finished run,
 * while m_running keeps a second run, and the closing of the window, out of one in progress.
 */
#include "efile/ui/frmTaxEfile.h"

#include "efile/modEfile.h"
#include "efile/ui/EfileLists.h"

#include "common/DBObj.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "common/WriteFailure.h"
#include "common/morvconst.h"
#include "common/ui/WindowBuilder.h"
#include "forms/core/FormRegistry.h"
#include "help/HTMLHelp.h"
#include "platform/db/TableDef.h"
#include "platform/prompts/BusyCursor.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/ItemData.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbEvents.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/vb.h"
#include "reports/ui/frmPayeesErr.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::ui::Guarded;

namespace {

// A form type of the window: its choice's name and caption, its form key, the payer name columns'
// prefix (E_NAME, P_NAME, C_NAME) and the status line after its export; one per exported type, in
// the upload template's order.
struct FormType {
    QString control;
    QString caption;
    QString key;
    QString namePrefix;
    QString exported;
};
// Built on first use from exportForms and kept until the program ends, which is what lets typeOf
// hand out references into it. The order of the rows matters: efileWindow lays the options out by
// it and takeControls pairs them with the window's members by index.
const std::vector<FormType>& formTypes()
{
    static const std::vector<FormType> types = [] {
        std::vector<FormType> rows;
        for (const vexa::forms::FormDescriptor* f : vexa::forms::exportForms()) {
            QString prefix = f->party.payer.name;
            prefix.chop(4); // "P_NAME" -> "P_"
            rows.push_back({ f->listing.printOption.option, f->listing.efileCaption, f->key, prefix,
                f->shownName + u" exported."_s });
        }
        return rows;
    }();
    return types;
}

// The chosen type; a key of no exported type reads as the window's first choice, the 1099-MISC.
const FormType& typeOf(const QString& key)
{
    // formKey gives an empty text when no option is checked, so that case falls through to the
    // second loop as well.
    for (const FormType& t : formTypes())
        if (key == t.key)
            return t;
    for (const FormType& t : formTypes())
        if (t.control == u"opt99MISC"_s)
            return t;
    // Needs at least one exported type: front() of an empty vector is undefined.
    return formTypes().front();
}

// The W-2's export: its recipients are employees, its finished forms are marked in YEAR.
bool wageStatement(const QString& key)
{
    // The key found is compared with the key asked for, so a descriptor that findForm returns
    // under another key does not count as a W-2.
    const vexa::forms::FormDescriptor* f = vexa::forms::findForm(key);
    return f && f->key == key && f->exportSources.wageStatement;
}

const QString kSortBy = u"Sort By"_s;
// These two captions are also state: cmdSelectAll_Click compares the button's text with kSelectAll
// to decide whether to select or to clear. A caption set from any other text would make the next
// click clear.
const QString kSelectAll = u"&Select All"_s;
const QString kDeselect = u"&Deselect"_s;

// The picked forms of a list, in list order.
QList<std::pair<int, QString>> pickedKeys(const QListWidget* list)
{
    // An entry's data is the list that cboSort_Click packs, persId first and clientId second; the
    // two places must keep the same order.
    QList<std::pair<int, QString>> out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) {
            const QVariantList key = vexa::ui::keyAt(list, i).toList();
            out.append({ key.value(0).toInt(), key.value(1).toString() });
        }
    return out;
}

int selectedCount(const QListWidget* list)
{
    int n = 0;
    for (int i = 0; i < list->count(); ++i)
        n += list->item(i)->isSelected() ? 1 : 0;
    return n;
}

using vexa::ui::ControlKind;
using vexa::ui::WindowControl;
using vexa::ui::WindowSpec;

// The commands differ in their left edge alone. efileWindow spaces them 1530 apart, which leaves a
// gap of 90 between buttons 1440 wide.
WindowControl button(const QString& name, const QString& text, int left, const QString& tip = {})
{
    return {
        .kind = ControlKind::Button, .name = name, .text = text, .at = { left, 7080, 1440, 420 }, .tip = tip
    };
}

// The payer, the form types in rows of five, both lists of forms, the messages and the commands.
WindowSpec efileWindow()
{
    WindowSpec w {
        .name = u"frmTaxEfile"_s, .title = u"Tax Form Export for E-File"_s, .width = 7800, .height = 7680
    };
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    w.controls = {
        { .name = u"Label1"_s, .text = u"Company/Payer:"_s, .at = { 120, 150, 1500, 285 } },
        { .kind = ControlKind::List,
            .name = u"cboPayer"_s,
            .at = { 1680, 120, 6000, 315 },
            .tip = u"Click the Drop-Down arrow to select a payer."_s },
        { .kind = ControlKind::Hidden, .name = u"txtCompList"_s },
        { .kind = ControlKind::Hidden, .name = u"txtCompID"_s },
        { .kind = ControlKind::Group,
            .name = u"fraForms"_s,
            .text = u"Tax Forms"_s,
            .at = { 120, 540, 7560, 1020 } },
    };
    const std::vector<FormType>& types = formTypes();
    // Five options to a row: index 7 gives column 2 and row 1, so left is 150 + 2 * 1480 = 3110
    // and top is 300 + 360 = 660. The 1099-MISC starts checked, so formKey has an answer when
    // Form_Load reads the payers.
    for (int i = 0; i < int(types.size()); ++i)
        w.controls.push_back({ .kind = ControlKind::Option,
            .name = types[std::size_t(i)].control,
            .in = u"fraForms"_s,
            .text = types[std::size_t(i)].caption,
            .at = { 150 + (i % 5) * 1480, 300 + (i / 5) * 360, 1440, 300 },
            .checked = types[std::size_t(i)].control == u"opt99MISC"_s });
    // Some controls share a place and must not show together. lblMessage lies over lstPayees and
    // appears when the lists are hidden; lblCount and lblAnalysis start at the same point, and
    // showSelectedCount swaps them.
    w.controls.insert(w.controls.end(),
        { { .name = u"Label2"_s, .text = u"Employee/Payee:"_s, .at = { 120, 1710, 1700, 285 } },
            { .kind = ControlKind::List,
                .name = u"cboSort"_s,
                .at = { 5680, 1680, 2000, 315 },
                .hint = kSortBy },
            { .kind = ControlKind::Lines, .name = u"lstPayees"_s, .at = { 120, 2070, 7560, 2160 } },
            { .kind = ControlKind::Lines, .name = u"lstPrinted"_s, .at = { 120, 4320, 7560, 1560 } },
            { .kind = ControlKind::Label,
                .name = u"lblMessage"_s,
                .at = { 120, 2520, 7560, 720 },
                .alignment = Qt::AlignCenter,
                .hidden = true },
            { .kind = ControlKind::Label,
                .name = u"lblAnalysis"_s,
                .text = u"Message here !"_s,
                .at = { 120, 5970, 3600, 720 },
                .alignment = topLeft },
            { .kind = ControlKind::Label,
                .name = u"lblCount"_s,
                .at = { 120, 5970, 3600, 285 },
                .hidden = true },
            { .kind = ControlKind::Label, .name = u"lblError"_s, .at = { 3840, 5970, 3840, 285 } },
            { .kind = ControlKind::Label,
                .name = u"lblForeign"_s,
                .at = { 3840, 6255, 3840, 780 },
                .alignment = topLeft,
                .wordWrap = true },
            button(u"cmdHelp"_s, u"&Help"_s, 120),
            button(u"cmdReset"_s, u"&Reset"_s, 1650, u"Re-create Excel file for E-Filing"_s),
            button(u"cmdSelectAll"_s, kSelectAll, 3180, u"Select ALL employees/payees from the list."_s),
            button(u"cmdExport"_s, u"&Export"_s, 4710, u"Export to Excel file for E-Filing"_s),
            button(u"cmdExit"_s, u"&Close"_s, 6240) });
    return w;
}

// The window's members for the controls its description makes; the form types' options in the window's
// order, each knowing its form key.
void takeControls(frmTaxEfile& w, const vexa::ui::BuiltWindow& built)
{
    built.take(w.Label1, u"Label1"_s);
    built.take(w.cboPayer, u"cboPayer"_s);
    built.take(w.txtCompList, u"txtCompList"_s);
    built.take(w.txtCompID, u"txtCompID"_s);
    built.take(w.fraForms, u"fraForms"_s);
    // Paired by index with formTypes, so this order must match the order of the exported types.
    // With a type inserted in the middle, each later member would point at its neighbour's option.
    QRadioButton** options[] = { &w.optW2, &w.opt98, &w.opt98T, &w.opt99B, &w.opt99C, &w.opt99DIV,
        &w.opt99INT, &w.opt99MISC, &w.opt99R, &w.opt99S };
    const std::vector<FormType>& types = formTypes();
    // The assertion acts in debug builds; elsewhere the loop's double bound keeps both indexes in
    // range, and members past the shorter list stay unset.
    Q_ASSERT(types.size() == std::size(options));
    for (std::size_t i = 0; i < std::size(options) && i < types.size(); ++i) {
        // The form key is kept on the option itself, and formKey reads it back from there, so the
        // chosen type does not depend on the members' order.
        built.take(*options[i], types[i].control);
        (*options[i])->setProperty("formKey", types[i].key);
    }
    built.take(w.Label2, u"Label2"_s);
    built.take(w.cboSort, u"cboSort"_s);
    built.take(w.lstPayees, u"lstPayees"_s);
    built.take(w.lstPrinted, u"lstPrinted"_s);
    built.take(w.lblMessage, u"lblMessage"_s);
    built.take(w.lblAnalysis, u"lblAnalysis"_s);
    built.take(w.lblCount, u"lblCount"_s);
    built.take(w.lblError, u"lblError"_s);
    built.take(w.lblForeign, u"lblForeign"_s);
    built.take(w.cmdHelp, u"cmdHelp"_s);
    built.take(w.cmdReset, u"cmdReset"_s);
    built.take(w.cmdSelectAll, u"cmdSelectAll"_s);
    built.take(w.cmdExport, u"cmdExport"_s);
    built.take(w.cmdExit, u"cmdExit"_s);
}

} // namespace

frmTaxEfile::frmTaxEfile(QWidget* parent)
    : QWidget(parent, parent ? Qt::Widget : Qt::Dialog)
{
    // Comes first, because the connections below need the control pointers it fills.
    takeControls(*this, vexa::ui::BuiltWindow(this, efileWindow()));
    for (QListWidget* l : { lstPayees, lstPrinted })
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    // In milliseconds: the tips go 3.6 seconds after the last move that showed one, since hover
    // restarts the timer. It is not a single-shot timer, so it keeps ticking until hover or
    // closeEvent stops it.
    Timer1->setInterval(3600);

    // The activated signal comes from the user's choice and not from setCurrentIndex or clear, so
    // the code can refill and reset both boxes without running these handlers. The options'
    // clicked signal likewise stays quiet on setChecked.
    connect(cboPayer, &QComboBox::activated, this, Guarded([this] { cboPayer_Click(); }));
    connect(cboSort, &QComboBox::activated, this, Guarded([this] { cboSort_Click(); }));
    for (QRadioButton* o : fraForms->findChildren<QRadioButton*>())
        connect(o, &QRadioButton::clicked, this, Guarded([this] { formType_Click(); }));
    // Unlike the boxes' signals, this one also comes when code changes the selection. Code that
    // selects or clears in bulk therefore blocks the list's signals, or list_Click would move
    // m_active and the count.
    connect(
        lstPayees, &QListWidget::itemSelectionChanged, this, Guarded([this] { list_Click(Active::Top); }));
    connect(lstPrinted, &QListWidget::itemSelectionChanged, this,
        Guarded([this] { list_Click(Active::Bottom); }));
    connect(
        cmdHelp, &QPushButton::clicked, this, Guarded([] { vexa::help::ShowHelpTopic(u"Efile0.htm"_s); }));
    connect(cmdReset, &QPushButton::clicked, this, Guarded([this] { cmdReset_Click(); }));
    connect(cmdSelectAll, &QPushButton::clicked, this, Guarded([this] { cmdSelectAll_Click(); }));
    connect(cmdExport, &QPushButton::clicked, this, Guarded([this] { cmdExport_Click(); }));
    connect(cmdExit, &QPushButton::clicked, this, Guarded([this] { cmdExit_Click(); }));
    connect(Timer1, &QTimer::timeout, this, Guarded([this] { Timer1_Timer(); }));
    Forms::onActivate(this, Guarded([this] { Form_Activate(); }));
    vexa::ui::VbEvents& events = vexa::ui::VbEvents::of(this);
    events.onGotFocus({ lstPayees }, [this](QWidget*) { list_GotFocus(Active::Top); });
    events.onGotFocus({ lstPrinted }, [this](QWidget*) { list_GotFocus(Active::Bottom); });
    // A list's pointer moves over its viewport, which reports them in its own coordinates.
    events.onMouseMove({ cmdReset, lstPayees->viewport(), lstPrinted->viewport() },
        [this](QWidget* control, int x, int y) { hover(control, QPoint(x, y)); });

    vexa::ui::FitTexts(this);
    // Runs last: it fills the boxes, reads the checked option and sets the buttons, so the
    // controls must all exist.
    Form_Load();
}

// Reads the checked option each time instead of keeping a copy, so it cannot fall out of step with
// the window. Empty when no option is checked.
QString frmTaxEfile::formKey() const
{
    for (const QRadioButton* o : fraForms->findChildren<QRadioButton*>())
        if (o->isChecked())
            return o->property("formKey").toString();
    return {};
}

QString frmTaxEfile::sortText() const
{
    return cboSort->currentIndex() < 0 ? kSortBy : cboSort->currentText();
}

// Null for Active::None, so callers that pass m_active must test the result.
QListWidget* frmTaxEfile::list(Active which) const
{
    return which == Active::Top ? lstPayees : which == Active::Bottom ? lstPrinted : nullptr;
}

void frmTaxEfile::Form_Load()
{
    vexa::ui::MakeChildWindow(this);
    if (Shell* s = shell()) {
        vexa::ui::MoveWindowTwips(this,
            morvconst::CenterOnMain(s->widthTwips(), s->heightTwips(), vexa::ui::OuterWidthTwips(this),
                vexa::ui::OuterHeightTwips(this)));
        s->setStatusText(u"Tax Form Export for E-File"_s);
    }
    FillEfilePayerList();
    cboSort->addItems(vexa::efile::sortChoices());
    // addItems on an empty box selects the first choice. Clearing that makes sortText answer "Sort
    // By" until the user chooses, and lets SetEfileSortOrder tell that no choice was made.
    cboSort->setCurrentIndex(-1);
    lblAnalysis->clear();
    ShowButtons();
    // Other windows close once the menu command that shows this one and the guide has returned.
    QMetaObject::invokeMethod(this, Guarded([] {
        Forms::unloadAllExcept(
            { u"frmTaxEfile"_s, u"frmEfileGuide"_s, u"frmBackground"_s, u"frmQuickHelp"_s, u"frmMain"_s });
        Forms::unload(u"frmDataList"_s);
    }),
        Qt::QueuedConnection);
    lblError->clear();
    // The recipients the last export check refused; the imports' own refusals stay listed. Looked
    // for first: a window opened beside another program's change writes (and waits for) nothing.
    DBObj::RecordsetPtr refused;
    if (dbObj().OpenSnap(refused, u"SELECT 1 FROM TempPayeeErr WHERE FILETYPE LIKE 'Export %' LIMIT 1"_s)
        && refused && !refused->Eof())
        dbObj().Execute(
            u"DELETE FROM TempPayeeErr WHERE FILETYPE LIKE 'Export %'"_s, u"Reset TempPayeeErr table"_s);
}

void frmTaxEfile::Form_Activate()
{
    // The shared find and form settings belong to whichever window is in front, so they are set
    // again at each activation and not just at load.
    sharedState().SelectedFormLink = formKey();
    sharedState().FindEnabled = false;
    sharedState().PrintFindEnabled = true;
    ShowButtons();
}

// Lists the payers who have at least one finished form of the chosen type, read from the form
// table itself. Emptying txtCompID with the box leaves no payer chosen, so a list refresh after
// this empties both lists until one is picked.
void frmTaxEfile::FillEfilePayerList()
{
    cboPayer->clear();
    txtCompID->clear();
    txtCompList->clear();
    const QString key = formKey();
    // The prefix fills the column names: "E_" gives E_NAME and E_NAME2 for the W-2, "P_" gives
    // P_NAME and P_NAME2.
    const QString p = typeOf(key).namePrefix;
    const QString finished = wageStatement(key) ? u"YEAR = 'X'"_s : u"FINISHED = -1"_s;
    std::optional<vexa::db::Transaction> reading;
    if (dbObj().isOpen())
        reading.emplace(*dbObj().GetDBHandle(), vexa::db::Access::Read);
    // COALESCE turns a missing second name into an empty text, so DISTINCT does not list a payer
    // twice because some of his forms hold NULL there and others ''. Forms that carry different
    // spellings of his name still give one entry for each spelling, all with the same number.
    DBObj::RecordsetPtr rs;
    if (!dbObj().OpenSnap(rs,
            u"SELECT DISTINCT %1NAME, COALESCE(%1NAME2, ''), COMPFEDID FROM %2 WHERE %3 ORDER BY %1NAME"_s
                .arg(p, vexa::db::quoteIdent(key), finished))
        || !rs) {
        // The box and txtCompID are already empty here, so ShowButtons finds no payer and leaves
        // the commands disabled.
        tellUnread(u"The payers could not be read from the database."_s);
        return;
    }
    for (; !rs->Eof(); rs->MoveNext()) {
        // The payer's names only: the key travels as the entry's data.
        const QString name2 = morvconst::QuoteToApostrophe(rs->value(1).toString());
        vexa::ui::addKeyedItem(cboPayer,
            morvconst::QuoteToApostrophe(rs->value(0).toString())
                + (name2.isEmpty() ? QString() : u' ' + name2),
            rs->value(2).toLongLong());
    }
    dbObj().CloseSnap(rs);
    // The first entry added to an empty box becomes current by itself; this undoes it, so no payer
    // looks chosen while txtCompID is empty.
    cboPayer->setCurrentIndex(-1);
}

void frmTaxEfile::cboPayer_Click()
{
    const QVariant id = vexa::ui::keyAt(cboPayer, cboPayer->currentIndex());
    if (!id.isValid())
        return;
    lblError->clear();
    txtCompList->setText(cboPayer->currentText());
    // Despite its name this setting takes the entry's text, not the number; closeEvent stores the
    // same text from txtCompList.
    sharedState().SelectedPayerID = cboPayer->currentText();
    if (Shell* s = shell())
        s->setCompIndex(QString::number(cboPayer->currentIndex()));
    txtCompID->setText(QString::number(id.toLongLong()));
    // Must come after txtCompID is set, because the list reads take the payer from that box.
    RefreshEfileLists();
    // Lists that could not be read are no verdict on the payer's forms.
    const bool any = lstPayees->count() > 0 || lstPrinted->count() > 0 || !m_listsRead;
    lblMessage->setText(
        any ? QString() : u"No tax information for this payer!\nPlease select a proper tax form."_s);
    lblMessage->setVisible(!any);
    for (QWidget* w : std::initializer_list<QWidget*> { lstPayees, lstPrinted, Label2, cboSort })
        w->setVisible(any);
    // Needed although the refresh above already called it: the Export button also depends on
    // whether lblMessage shows, and that was settled only just now.
    ShowButtons();
}

void frmTaxEfile::formType_Click()
{
    sharedState().SelectedFormLink = formKey();
    // The new type has its own table and payers, so the old payer is dropped here. The refresh
    // that follows then finds no number in txtCompID and empties both lists.
    FillEfilePayerList();
    RefreshEfileLists();
    lblError->clear();
    ShowButtons();
}

void frmTaxEfile::RefreshEfileLists()
{
    // The new lists hold no picks, so neither is active until the user clicks in one or it takes
    // the focus.
    m_active = Active::None;
    cboSort_Click();
    // Counts the rows cboSort_Click has just put in the lists and relies on the m_listsRead it
    // sets, so it has to come second.
    ShowEfileCounts();
}

// Rereads both lists in the chosen order; besides the sort box, RefreshEfileLists calls it for any
// other reload. Picks are lost, since the entries are made anew.
void frmTaxEfile::cboSort_Click()
{
    const QString key = formKey();
    // An empty box converts to 0, which the code below takes as no payer: no transaction is opened
    // and the lists are just cleared.
    const int company = txtCompID->text().toInt();
    const QString sort = sortText();
    // Both lists are read in one transaction that takes no write lock: another program's change in
    // progress does not hold them up, and a lock on the whole file is waited for once.
    std::optional<vexa::db::Transaction> reading;
    if (company > 0 && dbObj().isOpen())
        reading.emplace(*dbObj().GetDBHandle(), vexa::db::Access::Read);
    bool read = true;
    const auto fill = [&](QListWidget* list, vexa::efile::Listed which) {
        // Emptying and refilling must not reach list_Click, which would make this list the active
        // one without a click.
        const QSignalBlocker quiet(list);
        list->clear();
        // Once the top list has failed, the bottom one is cleared but not read.
        if (company <= 0 || !read)
            return;
        for (const vexa::efile::ListLine& line : vexa::efile::listLines(key, company, which, sort, &read))
            vexa::ui::addKeyedItem(list, line.text, QVariantList { line.persId, line.clientId });
    };
    fill(lstPayees, vexa::efile::Listed::NotExported);
    fill(lstPrinted, vexa::efile::Listed::Exported);
    // Ends the read before the message below, which would otherwise keep the transaction open for
    // as long as the user leaves it on the screen.
    reading.reset();
    m_listsRead = read;
    if (!read) {
        // When the second read fails, the top list is already filled. It is emptied too, so forms
        // are not offered beside a bottom list that is empty for want of an answer.
        lstPayees->clear();
        tellUnread(u"The payer's forms could not be read from the database."_s);
    }
    // The picks went with the old entries, so the button must offer selecting again.
    cmdSelectAll->setText(kSelectAll);
    ShowButtons();
}

// Shows the totals in place of the count of picks. With 12 forms in the top list and 3 in the
// bottom one it reads 15 payees, 12 available and 3 exported.
void frmTaxEfile::ShowEfileCounts()
{
    const int available = lstPayees->count();
    const int exported = lstPrinted->count();
    lblCount->hide();
    lblAnalysis->show();
    lblAnalysis->setText(u"Total Payees:          "_s + QString::number(available + exported) + u'\n'
        + u"Payees Available:   "_s + QString::number(available) + u'\n' + u"Payees Exported:   "_s
        + QString::number(exported));
    // The e-file workbook takes United States addresses only: without a word, the forms of
    // recipients abroad would seem lost.
    const int company = txtCompID->text().toInt();
    // After a failed list read the foreign forms are not asked for either, and the label stays
    // empty.
    const int foreign = company > 0 && m_listsRead ? vexa::efile::foreignFormsLeftOut(formKey(), company) : 0;
    lblForeign->setText(foreign == 0 ? QString()
            : foreign == 1
            ? u"1 form of a recipient with a foreign address is not listed: it is filed on paper."_s
            : u"%1 forms of recipients with a foreign address are not listed: they are filed on paper."_s.arg(
                foreign));
}

// Chooses SSN only when the user has made no choice. Setting the index in code does not emit
// activated, so the lists keep their order and their picks for now; the refresh after a finished
// export applies the new sort.
void frmTaxEfile::SetEfileSortOrder()
{
    if (cboSort->currentIndex() < 0)
        cboSort->setCurrentIndex(cboSort->findText(u"SSN"_s));
}

// Must be called again after a change to the lists, txtCompID, m_running or lblMessage, because
// nothing else keeps the buttons in step. With an empty top list and 3 exported forms, Select All
// and Reset are enabled and Export is not.
void frmTaxEfile::ShowButtons()
{
    const bool top = lstPayees->count() > 0;
    const bool bottom = lstPrinted->count() > 0;
    const bool payer = !txtCompID->text().isEmpty();
    cmdSelectAll->setEnabled(!m_running && payer && (top || bottom));
    cmdExport->setEnabled(!m_running && payer && top && !lblMessage->isVisible());
    cmdReset->setEnabled(!m_running && payer && bottom);
}

void frmTaxEfile::tellUnread(const QString& what)
{
    prompts().MsgBox(WriteFailure::unread(what, u"The lists could not be read."_s), vbExclamation + vbOKOnly);
}

// Disabled buttons are just part of the lock: cmdExport_Click, cmdReset_Click and closeEvent test
// m_running as well. Use it through a scope guard, since a flag left set would keep the window
// from closing.
void frmTaxEfile::setRunning(bool running)
{
    m_running = running;
    ShowButtons();
}

// A count of 0 brings the totals back. With byForm, 3 picks in the bottom list of the W-2 read "3
// EXPORTED employee(s) selected."; without it the text says payee(s) for every type.
void frmTaxEfile::showSelectedCount(Active which, int count, bool byForm)
{
    if (count <= 0) {
        lblCount->hide();
        lblAnalysis->show();
        return;
    }
    const bool employees = byForm && wageStatement(formKey());
    const QString exported = which == Active::Bottom ? u" EXPORTED"_s : QString();
    lblAnalysis->hide();
    lblCount->setText(QString::number(count) + exported
        + (employees ? u" employee(s) selected."_s : u" payee(s) selected."_s));
    lblCount->show();
}

void frmTaxEfile::list_Click(Active which)
{
    m_active = which;
    showSelectedCount(which, selectedCount(list(which)), true);
}

// Keeps the picks in one list at a time by clearing the other. Its signals are blocked because
// list_Click would otherwise make the list being cleared the active one and drop the count.
void frmTaxEfile::list_GotFocus(Active which)
{
    QListWidget* other = list(which == Active::Top ? Active::Bottom : Active::Top);
    {
        const QSignalBlocker quiet(other);
        other->clearSelection();
    }
    other->viewport()->update();
    m_active = which;
}

void frmTaxEfile::cmdSelectAll_Click()
{
    lblError->clear();
    const bool top = lstPayees->count() > 0;
    const bool bottom = lstPrinted->count() > 0;
    if (cmdSelectAll->text() == kSelectAll) {
        // The active list is the target unless one list is empty, in which case the other is
        // taken. With both filled and neither used yet, list() gives null below and nothing is
        // selected.
        Active target = m_active;
        if (!top)
            target = Active::Bottom;
        else if (!bottom)
            target = Active::Top;
        // The old picks go first, as the target may be the other list and both must not hold picks
        // together.
        if (QListWidget* l = list(m_active)) {
            const QSignalBlocker quiet(l);
            l->clearSelection();
        }
        QListWidget* l = list(target);
        if (!l)
            return;
        {
            const QSignalBlocker quiet(l);
            l->selectAll();
            // The first entry becomes current, so Reset finds the picks of the bottom list.
            l->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        }
        l->viewport()->update();
        m_active = target;
        // The signals were blocked, so the count is shown by hand; all rows are selected, so the
        // row count is the number of picks.
        showSelectedCount(target, l->count(), false);
        cmdSelectAll->setText(kDeselect);
    } else {
        // Clears the list that has entries, or the active one when both do. m_active stays as it
        // is, so the export and reset handlers go on to find the picks empty.
        QListWidget* l = !top ? lstPrinted : !bottom ? lstPayees : list(m_active);
        if (l) {
            const QSignalBlocker quiet(l);
            l->clearSelection();
            l->viewport()->update();
        }
        lblAnalysis->show();
        lblCount->hide();
        cmdSelectAll->setText(kSelectAll);
    }
}

void frmTaxEfile::cmdExport_Click()
{
    if (lblMessage->isVisible() || m_running)
        return;
    // Picks count only while the top list is active. With the bottom list active the result is
    // empty, and the user is asked to select something.
    const QList<std::pair<int, QString>> picked
        = m_active == Active::Top ? pickedKeys(lstPayees) : QList<std::pair<int, QString>>();
    if (picked.isEmpty()) {
        // Nothing to export, yet the payer's transmittals follow his forms as they are now.
        if (!transmittalsFollow())
            return;
        prompts().MsgBox(u"Please select employee(s)/payee(s) to export."_s, vbOKOnly);
        return;
    }
    SetEfileSortOrder();

    modEfile::Request request;
    request.companyId = txtCompID->text().toInt();
    request.formKey = formKey();
    request.picked = picked;
    // What the export takes from the paper transmittal is named before it goes. A transmittal that
    // cannot be read is the export's own fault to meet: it stops there and says why.
    if (const std::optional<QString> asked = modEfile::exportQuestion(request); asked && !asked->isEmpty()
        && prompts().MsgBox(*asked, vbYesNo + vbExclamation + vbDefaultButton2, u"Export"_s) != vbYes)
        return;
    // Handed over as a function, so the export can ask for the file at the point where it needs
    // one.
    request.chooseFile = [](const QString& title) {
        FileDialogRequest dialog;
        dialog.title = title;
        dialog.filter = u"Excel Workbook (*.xlsx)|*.xlsx"_s;
        dialog.defaultExt = u"xlsx"_s;
        dialog.flags = cdlOFNPathMustExist + cdlOFNOverwritePrompt + cdlOFNHideReadOnly;
        return prompts().ShowSave(dialog);
    };
    request.progress = [this](const QString& status) {
        lblError->setText(status);
        // repaint draws at once, where update would wait for the event loop, so the status changes
        // while exportForms is still at work.
        lblError->repaint();
    };
    modEfile::Result result;
    {
        // The buttons come back whatever ends the run.
        setRunning(true);
        const auto done = qScopeGuard([this] { setRunning(false); });
        // Leaves with the block, so the normal cursor and the buttons are back before any of the
        // messages below.
        const vexa::ui::BusyCursor busy;
        result = modEfile::exportForms(request);
    }
    // An earlier export's workbook settled, or this one's not confirmed on the disk: told first.
    if (!result.notice.isEmpty())
        prompts().MsgBox(result.notice, vbExclamation + vbOKOnly);
    switch (result.outcome) {
    case modEfile::Result::Outcome::AddressFaults:
        lblError->setText(u"Error found."_s);
        prompts().MsgBox(
            u"Your data contains errors and must be updated prior to exporting it to be e-filed."_s
                + vexa::vb::vbCrLf + vexa::vb::vbCrLf
                + u"Please review the errors in the list to correct and re-export your e-file template."_s
                + vexa::vb::vbCrLf,
            vbCritical + vbOKOnly);
        // The error list closes the other windows as it opens (this one it keeps): it waits until
        // this handler has returned. It shows this export's errors, whatever other lists it holds.
        QMetaObject::invokeMethod(qApp, Guarded([payer = request.companyId, key = request.formKey] {
            // Posted to the application and holding the payer and form key by value, so it does
            // not depend on this window still being there when it runs.
            auto* errors = qobject_cast<frmPayeesErr*>(Forms::load(u"frmPayeesErr"_s));
            if (!errors)
                return;
            errors->setWindowTitle(frmPayeesErr::kExportCaption);
            errors->showList(payer, modEfile::errorFileType(key));
            if (Shell* s = shell())
                s->showWindow(errors);
            else
                errors->show();
        }),
            Qt::QueuedConnection);
        return;
    case modEfile::Result::Outcome::Failed:
        lblError->clear();
        prompts().MsgBox(result.why, vbExclamation + vbOKOnly);
        return;
    case modEfile::Result::Outcome::Cancelled:
        lblError->clear();
        return;
    case modEfile::Result::Outcome::Done:
        // Survives the refresh below, which does not touch lblError. The type is taken from the
        // request, so the line names what was exported.
        lblError->setText(typeOf(request.formKey).exported);
        break;
    }
    // Reached after a finished export only; the other outcomes return above and leave the lists
    // and their picks standing.
    RefreshEfileLists();
}

void frmTaxEfile::cmdReset_Click()
{
    if (m_running)
        return;
    // Nothing to reset, yet the payer's transmittals follow his forms as they are now: an e-filed
    // one whose forms have all gone goes.
    if (lstPrinted->count() == 0 || m_active != Active::Bottom || lstPrinted->currentRow() < 0
        || selectedCount(lstPrinted) == 0) {
        transmittalsFollow();
        return;
    }
    modEfile::Request request;
    request.companyId = txtCompID->text().toInt();
    request.formKey = formKey();
    // The test above made sure that the bottom list is active and has picks, so the request is not
    // empty here.
    request.picked = pickedKeys(lstPrinted);
    if (prompts().MsgBox(
            modEfile::resetQuestion(request), vbYesNo + vbCritical, u"Reset Employee/Payee list"_s)
        != vbYes)
        return;
    modEfile::Result result;
    {
        // The buttons come back whatever ends the run.
        setRunning(true);
        const auto done = qScopeGuard([this] { setRunning(false); });
        const vexa::ui::BusyCursor busy;
        result = modEfile::resetExported(request);
    }
    // A reset that failed changed nothing: the lists stand as they are.
    if (result.outcome == modEfile::Result::Outcome::Failed) {
        prompts().MsgBox(result.why, vbExclamation + vbOKOnly);
        return;
    }
    RefreshEfileLists();
}

// followForms gives nothing on success and the reason otherwise, so the reason is both the message
// and the result. Without a payer there is nothing to update, and that counts as success.
bool frmTaxEfile::transmittalsFollow()
{
    const int payer = txtCompID->text().toInt();
    if (payer <= 0)
        return true;
    const std::optional<QString> why = modEfile::followForms(payer, formKey());
    if (why)
        prompts().MsgBox(*why, vbExclamation + vbOKOnly);
    return !why;
}

void frmTaxEfile::cmdExit_Click()
{
    sharedState().FindEnabled = false;
    sharedState().PrintFindEnabled = false;
    // The guide stands beside this window and goes with it.
    Forms::unload(u"frmEfileGuide"_s);
    Forms::unload(this);
}

void frmTaxEfile::closeEvent(QCloseEvent* event)
{
    // A run still uses this window, through its progress function and the scope guard that
    // restores the buttons, so closing is refused until it ends.
    if (m_running) {
        event->ignore();
        return;
    }
    Timer1->stop();
    if (Shell* s = shell()) {
        s->setStatusText({});
        s->setCompIndex(QString::number(cboPayer->currentIndex()));
        s->setToolButtonVisible(u"cmdFind"_s, false);
    }
    sharedState().SelectedPayerID = txtCompList->text();
    sharedState().FindEnabled = false;
    sharedState().PrintFindEnabled = false;
    QWidget::closeEvent(event);
}

// The first move after the tips were cleared just arms them; a later move inside the control sets
// the tip and starts the timer. An empty list gets none.
void frmTaxEfile::hover(QWidget* control, const QPoint& at)
{
    // The lists report moves from their viewports, but the tip is set on the list itself, where
    // Timer1_Timer clears it.
    QWidget* target = control == cmdReset  ? cmdReset
        : control == lstPayees->viewport() ? static_cast<QWidget*>(lstPayees)
                                           : static_cast<QWidget*>(lstPrinted);
    if (auto* l = qobject_cast<QListWidget*>(target); l && l->count() == 0)
        return;
    Timer1->stop();
    if (target == cmdReset)
        m_resetToolTip = u" Move highlighted payee(s) from the bottom list to the top list. "_s;
    if (!m_toolTipArmed) {
        m_toolTipArmed = true;
        return;
    }
    // The edges count as outside: in a control 100 wide, x from 1 to 99 passes.
    if (at.x() <= 0 || at.y() <= 0 || at.x() >= control->width() || at.y() >= control->height())
        return;
    QString tip;
    if (target == cmdReset)
        tip = m_resetToolTip;
    else if (target == lstPayees)
        tip = wageStatement(formKey()) ? u" Select employee(s) exporting for E-file. "_s
                                       : u" Select payee(s) exporting for E-file. "_s;
    else
        tip = u" List of employee(s)/payee(s) have exported for E-file. "_s;
    target->setToolTip(tip);
    if (!tip.isEmpty())
        Timer1->start();
}

void frmTaxEfile::Timer1_Timer()
{
    if (!m_toolTipArmed)
        return;
    // Disarmed together with the clearing, so the next move arms again before a tip can return.
    // Further ticks find the flag down and do nothing.
    m_toolTipArmed = false;
    m_resetToolTip.clear();
    for (QWidget* w : std::initializer_list<QWidget*> { cmdReset, cmdSelectAll, lstPayees, lstPrinted })
        w->setToolTip({});
}
