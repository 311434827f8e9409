/*
 * Runs the 1096 window: it shows the 1096 of one payer, form type and filing method, and stores
 * what the user changes. Choosing a type or method first asks about unsaved typing, then loads a
 * row through mod1096 into the boxes, and refreshes the list window's recipient lists.
 * showWorkRow() records the key and method of the row on show, and store() saves under those, not
 * under the present marks. keepShown() must follow each change the window itself makes to its
 * boxes, or edited() would take that change for typing.
 */
#include "transmittals/ui/frm1096.h"

#include "transmittals/ui/TransmittalBoxes.h"

#include "common/DataListWindow.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "common/TaxYear.h"
#include "common/WriteFailure.h"
#include "common/binding/CForm.h"
#include "common/morvconst.h"
#include "common/ui/SharedWindows.h"
#include "platform/db/TableDef.h"
#include "platform/prompts/Handler.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Blink.h"
#include "platform/ui/BoundWidgets.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/VbEvents.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/vb.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using mod1096::FilingMethod;
using mod1096::ShowResult;
using vexa::transmittals::ui::letTypingGo;
using vexa::transmittals::ui::NothingToSave;
using vexa::transmittals::ui::nothingToSave;
using vexa::transmittals::ui::refuseSave;
using vexa::transmittals::ui::TypedBoxes;
using vexa::ui::BuiltWindow;
using vexa::ui::formatCents;
using vexa::vb::handler;

namespace {

const QColor markColor(255, 0, 0); // 255
const QString formKey = u"1096"_s;
const QString updatedText = u"1096 form updated."_s;
constexpr int paperEntry = 1; // "Paper" in the method box

// The window's names for the boxes its description makes.
const std::pair<QLineEdit * frm1096::*, const char16_t*> boxes[] = { { &frm1096::txtPayer, u"txtPayer" },
    { &frm1096::txtPayer2, u"txtPayer2" }, { &frm1096::txt_E_Address, u"txt_E_Address" },
    { &frm1096::txt_E_Address2, u"txt_E_Address2" }, { &frm1096::txt_E_CSZ, u"txt_E_CSZ" },
    { &frm1096::txtContact, u"txtContact" }, { &frm1096::txtPhone, u"txtPhone" },
    { &frm1096::txtEmail, u"txtEmail" }, { &frm1096::txtFax, u"txtFax" }, { &frm1096::txtFedID, u"txtFedID" },
    { &frm1096::txtSSN, u"txtSSN" }, { &frm1096::txtForms, u"txtForms" },
    { &frm1096::txtFedTax, u"txtFedTax" }, { &frm1096::txtAmount, u"txtAmount" },
    { &frm1096::chkFinal, u"chkFinal" }, { &frm1096::txtCompFedID, u"txtCompFedID" },
    { &frm1096::txtTax, u"txtTax" } };

void setTextColour(QLabel* label, const QColor& colour)
{
    // The label's palette is copied and set back with one role changed, so its other colours stay.
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

const QList<frm1096::FormTypeBox>& frm1096::formTypeBoxes()
{
    return mod1096::formTypeBoxes();
}

// Relies on typeBoxes having the same order as formTypeBoxes(). An unknown key gives null, and so
// does a row whose box has not been added yet, because value() returns a default for an index out
// of range.
QLineEdit* frm1096::formTypeBox(const QString& key) const
{
    const QList<FormTypeBox>& rows = formTypeBoxes();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].key == key)
            return typeBoxes.value(i);
    return nullptr;
}

frm1096::frm1096(QWidget* parent)
    : QWidget(parent)
    , m_built(std::make_unique<BuiltWindow>(this, mod1096::window1096()))
{
    // The members point nowhere until this loop has run, so it comes before any code that uses a
    // box.
    for (const auto& [member, name] : boxes)
        this->*member = m_built->box(QString::fromUtf16(name));
    const QList<FormTypeBox>& rows = formTypeBoxes();
    // One box is appended per row, in row order; the rest of the class uses the same index for the
    // row and its box.
    for (const FormTypeBox& row : rows)
        typeBoxes << m_built->box(row.control);
    lblFormYear = m_built->label(u"lblFormYear"_s);
    lblWarning = m_built->label(u"lblWarning"_s);
    lblRecordUpdated = m_built->label(u"lblRecordUpdated"_s);
    cboMethod = m_built->list(u"cboMethod"_s);
    Timer1 = new vexa::ui::BlinkTimer([this](int ticks) { Timer1_Timer(ticks); }, this);
    // The form-type boxes, txtTax and txtCompFedID are left out, so marking a type or changing the
    // payer's number does not count as typing.
    m_typed = TypedBoxes({ txtPayer, txtPayer2, txt_E_Address, txt_E_Address2, txt_E_CSZ, txtContact,
        txtPhone, txtFax, txtEmail, txtFedID, txtSSN, txtForms, txtFedTax, txtAmount, chkFinal });

    // Events: marking a form type (by a click, or by a key where the type is shown).
    connect(cboMethod, &QComboBox::activated, this, vexa::ui::Guarded([this] { cboMethod_Click(); }));
    vexa::ui::VbEvents& events = vexa::ui::VbEvents::of(this);
    for (int i = 0; i < typeBoxes.size(); ++i) {
        // The index is captured by value, since the handler runs long after this loop has ended.
        events.onClick({ typeBoxes[i] }, [this, i](QWidget*) { formTypeBox_Click(i); });
        if (!mod1096::typeNotShown(rows[i].key))
            events.onKeyPress(
                { typeBoxes[i] }, [this, i](QWidget*, int& key) { formTypeBox_KeyPress(i, key); });
    }
    Forms::onActivate(this, vexa::ui::Guarded([this] { Form_Activate(); }));

    vexa::ui::FitTexts(this);
    vexa::ui::MakeChildWindow(this);

    // Loading
    lblFormYear->setText(QString::number(taxyear::year));
    const DataListWindow* dataList = list();
    // The window goes 5 twips to the right of the list window, or to the left edge when no list
    // window is loaded.
    vexa::ui::MoveWindowTwips(this, dataList ? dataList->widthTwips() + 5 : 0, 0);
    if (Shell* s = shell())
        s->setStatusText(u"Tax Form 1096"_s);
    txtTax->clear();
    lblWarning->setVisible(!listPayerText().isEmpty() && txtPayer->text().isEmpty());
    // An existing number is kept; the list window's payer only fills an empty box.
    if (txtCompFedID->text().isEmpty() && !sharedState().ListCompanyID.isEmpty())
        txtCompFedID->setText(sharedState().ListCompanyID);
    // The order matters: paperEntry is the index of Paper here, after the empty entry at 0.
    cboMethod->addItems({ QString(), u"Paper"_s, u"E-File"_s, u"All"_s });
    // No entry is chosen at first. itemText(-1) is empty, which nothingShown() reads as no filing
    // method chosen.
    cboMethod->setCurrentIndex(-1);
    cboMethod->setEnabled(!listPayerText().isEmpty());
    Timer1->stop();
    vexa::ui::BlinkService::instance().setTicks(0);
    lblRecordUpdated->hide();
    // Has to come last, so that all the constructor put in the window counts as shown.
    keepShown();
}

void frm1096::clearTransmittal()
{
    // Clearing changes the boxes, so the emptied state is recorded at once; otherwise edited()
    // would report it as typing.
    Clear1096();
    keepShown();
}

void frm1096::takePayer(const QString& payerText)
{
    SetName1096(payerText);
    keepShown();
}

// ---- typing not saved -------------------------------------------------------------------------------

void frm1096::keepShown()
{
    m_typed.keep(txtPayer->text());
    // The entry is remembered as well, so that cboMethod_Click() can go back to it when the user
    // decides to stay.
    m_keptMethodEntry = cboMethod->currentIndex();
}

bool frm1096::edited() const
{
    // Typing on a window that shows no 1096 is asked about too: its Save says why it stores nothing.
    return m_typed.differs();
}

// Returns nothing when a save may go on. Otherwise the checks follow the order in which the user
// works, payer, form type, then filing method, and the first step not done gives the message and
// the box to act on.
std::optional<NothingToSave> frm1096::nothingShown() const
{
    // Only a 1096 shown with its payer can be stored.
    bool payerKnown = false;
    // Only the success flag matters here; the number itself is read again in store().
    txtCompFedID->text().toInt(&payerKnown);
    if (payerKnown && !txtPayer->text().isEmpty())
        return std::nullopt;
    if (!payer() || listPayerText().isEmpty())
        return NothingToSave { nothingToSave(u"Choose a payer in the payer box first"_s, u"1096"_s) };
    const QList<FormTypeBox>& rows = formTypeBoxes();
    QWidget* firstType = nullptr;
    QString marked;
    for (int i = 0; i < rows.size(); ++i) {
        // The first type the window shows is where the user is sent when none is marked.
        if (!firstType && !mod1096::typeNotShown(rows[i].key))
            firstType = typeBoxes[i];
        // If several boxes hold an X, the last one in row order is named.
        if (typeBoxes[i]->text() == u"X"_s)
            marked = rows[i].key;
    }
    if (marked.isEmpty())
        return NothingToSave { nothingToSave(u"Mark the type of form the 1096 transmits first"_s, u"1096"_s),
            firstType };
    // A disabled method box cannot take the focus, so the user is sent to the marked type instead.
    QWidget* method = cboMethod->isEnabled() ? static_cast<QWidget*>(cboMethod) : formTypeBox(marked);
    // The method as shown: a choice asking about the typing has not shown its own yet.
    const QString chosen = cboMethod->itemText(m_keptMethodEntry);
    if (chosen.isEmpty())
        return NothingToSave { nothingToSave(u"Choose a filing method (Paper or E-File) first"_s, u"1096"_s),
            method };
    // The type and method chosen found no 1096 of the payer's.
    const QString lacks = chosen == u"All"_s
        ? u"This payer has no 1096 of %1 for any filing method"_s.arg(marked)
        : u"This payer has no %1 1096 of %2"_s.arg(chosen, marked);
    return NothingToSave { nothingToSave(lacks, u"1096"_s), method };
}

frm1096::~frm1096() = default;

DataListWindow* frm1096::list() const
{
    return loadedDataList();
}

QString frm1096::listPayerText() const
{
    const DataListWindow* l = list();
    return l ? l->payerText() : QString();
}

std::optional<int> frm1096::payer() const
{
    // Empty or non-numeric text gives no payer, which is different from a payer numbered 0.
    bool ok = false;
    const int id = vexa::vb::Trim(sharedState().ListCompanyID).toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

// ---- activation and closing -------------------------------------------------------------------------

void frm1096::Form_Activate()
{
    if (Shell* s = shell())
        s->setStatusText(u"Tax Form 1096"_s);
}

void frm1096::Form_Deactivate()
{
    DataListWindow* l = list();
    if (!l)
        return;
    // The link is set once for each type box that is not empty, in the order of handOverOrder(),
    // so the last of them is set last.
    for (const QString& key : mod1096::handOverOrder())
        if (QLineEdit* b = formTypeBox(key); b && !b->text().isEmpty())
            l->setFormLink(key);
}

void frm1096::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The frame is looked up on showing, because the constructor can run before the window has
    // been put into a work area.
    watchFrame();
}

// Leaving the window: another child of the work area becomes the active one.
void frm1096::watchFrame()
{
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // A window shown again in the same frame returns here; a second connection would run
    // Form_Deactivate() twice for one change.
    if (!frame || frame == m_watchedFrame)
        return;
    m_watchedFrame = frame;
    if (QMdiArea* area = frame->mdiArea()) {
        // The present state is the starting point, so that the first signal is compared with what
        // is true now.
        m_active = area->activeSubWindow() == frame;
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
            // Null arrives when no child window is active, which also counts as leaving.
            // Form_Deactivate() runs only on the change from active to not active, so switching
            // between two other windows does nothing here.
            const bool nowActive = active && active == m_watchedFrame;
            if (m_active && !nowActive)
                handler([this] { Form_Deactivate(); });
            m_active = nowActive;
        });
    }
}

bool frm1096::event(QEvent* e)
{
    // A window of its own (outside a work area) is left when it is deactivated.
    if (e->type() == QEvent::WindowDeactivate && !m_watchedFrame)
        handler([this] { Form_Deactivate(); });
    return QWidget::event(e);
}

void frm1096::closeEvent(QCloseEvent* e)
{
    // However the window goes, typing on it is offered for saving first; kept, the window stays.
    bool goes = true;
    handler([&] { goes = letTypingGo(formKey); });
    // A refused close returns before anything is released, so the window goes on working with its
    // bindings, timer and status text.
    if (!goes) {
        e->ignore();
        return;
    }
    LineObj.reset();
    Timer1->stop();
    if (Shell* s = shell())
        s->setStatusText(QString());
    e->accept();
}

// ---- the form-type boxes --------------------------------------------------------------------------

void frm1096::ClearFormTypeBoxes()
{
    for (QLineEdit* b : typeBoxes)
        b->clear();
    // txtTax holds the key of the marked type, so it is emptied together with the marks.
    txtTax->clear();
}

void frm1096::formTypeBox_KeyPress(int index, int& key)
{
    // The box holds the mark only: a key marks it as a click does.
    if (typeBoxes[index]->text() != u"X"_s)
        formTypeBox_Click(index);
    // The key is cancelled whether or not the box was already marked, so that no typed character
    // gets into it.
    key = 0;
}

void frm1096::formTypeBox_Click(int index)
{
    QLineEdit* b = typeBoxes[index];
    const FormTypeBox& row = formTypeBoxes()[index];
    // A click on the marked type changes nothing; a mark goes away only when another type is
    // chosen or the boxes are cleared or reloaded.
    if (b->text() == u"X"_s)
        return;
    // Another type shows another 1096: the typing on this one is asked about first, and saved only
    // by a Yes. The 1096 as it was shown is saved before it goes.
    const bool typed = edited();
    // The typing flag is read before this question, because a successful save ends in keepShown()
    // and edited() would then be false.
    if (!letTypingGo(formKey))
        return;
    // Each return below runs this, so whatever the new choice leaves in the boxes counts as shown.
    // It is set up only after the question, so that staying keeps the typing marked as typing.
    const auto shown = qScopeGuard([this] { keepShown(); });
    // Must come before the clearing below, since the save reads its values from the boxes. With
    // typing on the window the question has already settled whether to save.
    if (!typed)
        Update1096();
    Clear1096();
    ClearFormTypeBoxes();
    b->setText(u"X"_s);
    DataListWindow* l = list();
    // The list window gets the key first because Check1096FormType() reads it back from there.
    if (l)
        l->setTransmittalFormKey(row.key);
    // Without a payer there is nothing to load: the type stays marked, and for an exportable type
    // the method box is set to Paper and locked.
    if (listPayerText().isEmpty()) {
        prompts().MsgBox(u"Please select a "_s + row.noun + u" to display its 1096 information."_s, vbOKOnly);
        if (row.exportable) {
            cboMethod->setCurrentIndex(paperEntry);
            cboMethod->setEnabled(false);
        }
        return;
    }
    cboMethod->setCurrentIndex(paperEntry); // shown only: the method choice does not run
    // Setting the index in code does not raise the activated signal, so the method is set here as
    // well.
    m_method = FilingMethod::Paper;
    txtTax->setText(row.key);
    // The paper row is built as it is shown, so a type whose row was never built shows its figures
    // rather than "No information".
    Check1096FormType();
    // Loading can write the row's own marks over the type boxes, and Check1096FormType() returns
    // early for some keys. The mark and key are therefore set again before the recipient lists,
    // which need txtTax.
    b->setText(u"X"_s);
    txtTax->setText(row.key);
    ListPayeesFor1096();
}

// ---- the method box ---------------------------------------------------------------------------------

void frm1096::cboMethod_Click()
{
    // Another method shows another 1096: the typing on this one is asked about first.
    if (!letTypingGo(formKey)) {
        // The box already shows the new entry when this runs, so staying means putting the kept
        // one back.
        cboMethod->setCurrentIndex(m_keptMethodEntry);
        return;
    }
    const auto shown = qScopeGuard([this] { keepShown(); });
    const QString text = cboMethod->currentText();
    if (text == u"Paper"_s)
        m_method = FilingMethod::Paper;
    else if (text == u"E-File"_s)
        m_method = FilingMethod::EFile;
    else if (text == u"All"_s)
        m_method = FilingMethod::All;
    // The empty entry clears the figures but leaves m_method and the form-type mark as they were.
    if (text.isEmpty()) {
        Clear1096();
        return;
    }
    const DataListWindow* l = list();
    // The key comes from the list window, not from the marked box; without a list window it is
    // empty and ListPayeesFor1096() returns early.
    txtTax->setText(l ? l->transmittalFormKey() : QString());
    // All goes straight to its row. Check1096FormType() would also mark the type and set whether
    // the method box is enabled.
    if (m_method == FilingMethod::All)
        showAllMethods(txtTax->text());
    else
        Check1096FormType();
    ListPayeesFor1096();
}

void frm1096::Check1096FormType()
{
    DataListWindow* l = list();
    if (!l)
        return;
    // A key for a form that has no 1096 is dropped from the list window as well, and the empty key
    // then ends the method below.
    if (mod1096::noFormTypeOf1096(l->transmittalFormKey()))
        l->setTransmittalFormKey(QString());
    const QString key = l->transmittalFormKey();
    if (l->payerText().isEmpty() || key.isEmpty() || mod1096::typeNotShown(key))
        return;
    QLineEdit* b = formTypeBox(key);
    if (!b)
        return;
    Load1096IntoTemp(key);
    // The mark is set even when no row was found, because nothingShown() takes the type for its
    // message from it. It follows the load, which can overwrite the box.
    b->setText(u"X"_s);
    // The method box is open only for a type that can be exported.
    for (const FormTypeBox& row : formTypeBoxes())
        if (row.key == key)
            cboMethod->setEnabled(row.exportable);
}

void frm1096::Load1096IntoTemp(const QString& key)
{
    const std::optional<int> id = payer();
    // Without a payer number the row counts as not found, so the user gets the same message as for
    // a payer without figures.
    mod1096::Shown1096 none;
    none.result = ShowResult::NoInformation;
    showWorkRow(key, m_method, id ? mod1096::shown1096(*id, key, m_method) : none);
}

void frm1096::showAllMethods(const QString& key)
{
    // Here a missing payer number leaves the window as it is, without a message.
    if (const std::optional<int> id = payer())
        showWorkRow(key, FilingMethod::All, mod1096::shown1096(*id, key, FilingMethod::All));
}

// Shows the work row of the key and method, or, without one, the empty window, its warning and
// (when no form counted) the message; a save then writes the row shown.
void frm1096::showWorkRow(const QString& key, FilingMethod method, const mod1096::Shown1096& shown)
{
    const ShowResult r = shown.result;
    m_shownKey = key;
    // Without a row the method is recorded as All, whatever was asked for, and a later save passes
    // that on to mod1096::Update1096().
    m_shownMethod = r == ShowResult::Shown ? method : FilingMethod::All;
    if (r != ShowResult::Shown) {
        // Clearing comes before the messages, so the previous figures are gone while the user
        // reads them. A result that is neither of the two below shows only the warning label.
        Clear1096();
        if (r == ShowResult::Failed)
            prompts().MsgBox(WriteFailure::unread(u"The 1096 figures could not be read from the database."_s,
                                 u"The 1096 shows no figures."_s),
                vbExclamation + vbOKOnly);
        if (r == ShowResult::NoInformation)
            prompts().MsgBox(u"No information of "_s + key + u" for this payer."_s, vbInformation + vbOKOnly,
                u"No Information"_s);
        lblWarning->show();
        return;
    }
    // The row goes in first, because the e-mail is looked up only if the row left that box empty.
    SetLineObj1096(shown.row);
    lblWarning->hide();
    Update1096Email();
}

void frm1096::Update1096Email()
{
    // An address already in the box is never replaced.
    if (!txtEmail->text().isEmpty())
        return;
    if (const std::optional<int> id = payer())
        if (const std::optional<QString> email = mod1096::Update1096Email(*id))
            txtEmail->setText(*email);
}

void frm1096::ListPayeesFor1096()
{
    bool ok = false;
    // The number comes from the window's own box, which Clear1096() leaves filled, so the lists
    // can be read even when no 1096 was found.
    const int id = txtCompFedID->text().toInt(&ok);
    DataListWindow* l = list();
    if (!ok || !l || txtTax->text().isEmpty())
        return;
    const mod1096::RecipientLists lists = mod1096::ListPayeesFor1096(id, txtTax->text(), l->sortKey());
    l->showRecipientLines(lists.without, lists.with);
    // Empty lists are no verdict on the payer's recipients: the user is told why they are empty.
    if (!lists.ok)
        prompts().MsgBox(WriteFailure::unread(u"The recipient lists could not be read from the database."_s,
                             u"The recipient lists could not be read."_s),
            vbExclamation + vbOKOnly);
}

// ---- showing and clearing -----------------------------------------------------------------------

void frm1096::Clear1096()
{
    // The payer's number, the key in txtTax and the form-type marks stay; ClearFormTypeBoxes()
    // empties the last two.
    for (QLineEdit* b : { txtPayer, txtPayer2, txt_E_Address, txt_E_Address2, txt_E_CSZ, txtContact, txtPhone,
             txtFax, txtEmail, txtFedID, txtSSN, txtForms, txtFedTax, txtAmount, chkFinal })
        b->clear();
}

void frm1096::SetLineObj1096(const QHash<QString, QVariant>& shownRow)
{
    // A new form object replaces the previous one on each load, so the bindings are built afresh
    // and not added to old ones.
    LineObj = std::make_unique<CForm>();
    struct Field {
        const char16_t* column;
        QWidget* control;
    };
    QList<Field> fields { { u"COMPFEDID", txtCompFedID }, { u"P_NAME", txtPayer }, { u"P_NAME2", txtPayer2 },
        { u"P_ADDRLN1", txt_E_Address }, { u"P_ADDRLN2", txt_E_Address2 }, { u"P_CSZ", txt_E_CSZ },
        { u"P_CONTACT", txtContact }, { u"P_PHONE", txtPhone }, { u"P_FAX", txtFax },
        { u"P_EMAIL", txtEmail }, { u"FEDERALID", txtFedID }, { u"P_SSN", txtSSN },
        { u"CHKFINAL", chkFinal } };
    QStringList markColumns;
    // The key of a type is also the name of its mark column, so one string serves to find both the
    // column and the box.
    for (const FormTypeBox& row : formTypeBoxes())
        if (mod1096::formOf1096(row.key))
            markColumns << row.key;
    for (const Field& f : fields) {
        const QString column = QString::fromUtf16(f.column);
        LineObj->AddField(
            column, column == u"COMPFEDID"_s ? 4 : 2, false, 1, vexa::ui::boundControl(f.control));
    }
    for (const QString& column : markColumns)
        LineObj->AddField(column, 2, false, 1, vexa::ui::boundControl(formTypeBox(column)));
    LineObj->AddField(u"totCount"_s, 4, false, 1, vexa::ui::boundControl(txtForms));
    LineObj->AddField(u"FEDTAX"_s, 2, false, 1, vexa::ui::boundControl(txtFedTax));
    LineObj->AddField(u"TotalAmt"_s, 2, false, 1, vexa::ui::boundControl(txtAmount));

    // LoadFormRecord: the row as read, each bound box given its column's text.
    if (const DataListWindow* l = list())
        m_payerName = l->previousPayerText();
    // NULL becomes empty text, so a column without a value does not leave the previous row's text
    // in its box.
    for (auto it = shownRow.cbegin(); it != shownRow.cend(); ++it)
        LineObj->PutDataToForm(it.key(), it.value().isNull() ? QString() : it.value().toString());
    // Both steps below work on the text in the boxes, so they have to follow the loop that fills
    // them.
    FormatAmounts();
    for (QLineEdit* b : { txtPayer, txtPayer2, txt_E_Address, txt_E_Address2, txt_E_CSZ, txtContact })
        b->setText(morvconst::QuoteToApostrophe(b->text()));
}

// ---- the amounts -------------------------------------------------------------------------------

void frm1096::FormatAmounts()
{
    // A box that reads 0.00 is left alone; other text goes through formatCents().
    for (QLineEdit* b : { txtFedTax, txtAmount })
        if (vexa::vb::Trim(b->text()) != u"0.00"_s)
            formatCents(b);
}

// ---- saving -----------------------------------------------------------------------------------------

mod1096::Screen1096 frm1096::readScreen() const
{
    // The values are given by position, so their order must match the members of Screen1096; note
    // that the fax comes before the e-mail. The empty braces leave the marks to the loop below.
    mod1096::Screen1096 v { txtPayer->text(), txtPayer2->text(), txt_E_Address->text(),
        txt_E_Address2->text(), txt_E_CSZ->text(), txtContact->text(), txtPhone->text(), txtFax->text(),
        txtEmail->text(), txtFedID->text(), txtSSN->text(), txtForms->text(), txtFedTax->text(),
        txtAmount->text(), chkFinal->text(), {} };
    const QList<FormTypeBox>& rows = formTypeBoxes();
    for (int i = 0; i < rows.size(); ++i)
        v.marks << std::pair { rows[i].key, typeBoxes[i]->text() };
    return v;
}

bool frm1096::Update1096()
{
    // A save that stored only the contact counts as false here, while saveTransmittal() returns
    // true for it.
    return store() == mod1096::SaveResult::Saved;
}

bool frm1096::saveTransmittal()
{
    // The list window's Save says why a window that shows no 1096 stores nothing (a form type's
    // choice saves what is shown without a word).
    if (const std::optional<NothingToSave> nothing = nothingShown())
        return refuseSave(*nothing);
    // nothingShown() has already ruled out an empty payer and an unreadable number, so no result
    // means an empty contact or phone box, which store() has reported.
    const std::optional<mod1096::SaveResult> r = store();
    if (!r)
        return false;
    // A contact saved without the figures still returns true, after the user is told what was left
    // out.
    switch (*r) {
    case mod1096::SaveResult::Saved:
        return true;
    case mod1096::SaveResult::ContactOnly:
        prompts().MsgBox(contactOnlyWords(), vbOKOnly + vbInformation);
        return true;
    case mod1096::SaveResult::NoRow: {
        const QString method = m_shownMethod == FilingMethod::EFile ? u"E-File"_s : u"Paper"_s;
        return refuseSave(
            { u"This payer has no %1 1096 of %2. Nothing was saved."_s.arg(method, m_shownKey), cboMethod });
    }
    case mod1096::SaveResult::Failed:
        // store() has already shown the error, so there is no second message.
        break;
    }
    return false;
}

QString frm1096::contactOnlyWords() const
{
    const QString kept = u": the contact was saved, the figures were not."_s;
    const QString chosen = cboMethod->itemText(m_keptMethodEntry);
    // The tests run from the most particular reason to the general one, and the first that fits
    // gives the text. With All chosen, an empty number of forms is not mentioned.
    if (chosen == u"All"_s)
        return u"The 1096 form of all filing methods is shown only"_s + kept;
    if (m_shownMethod != FilingMethod::All && txtForms->text().isEmpty())
        return u"The 1096 form shows no number of forms"_s + kept;
    if (!mod1096::formOf1096(m_shownKey) || chosen.isEmpty())
        return u"The 1096 form is not stored for this payer"_s + kept;
    // With Paper chosen, the sentence starts "The Paper 1096 form of", followed by the key of the
    // row shown.
    return u"The %1 1096 form of %2 is not stored for this payer"_s.arg(chosen, m_shownKey) + kept;
}

// No result means that the save was not tried, because a box it needs is empty or the payer's
// number cannot be read. A result is what the database step reported.
std::optional<mod1096::SaveResult> frm1096::store()
{
    if (txtPayer->text().isEmpty())
        return std::nullopt;
    // The boxes themselves are trimmed, so the window and the stored row agree, and readScreen()
    // below picks up the trimmed text.
    for (QLineEdit* b : { txtPayer, txtPayer2, txt_E_Address, txt_E_Address2, txt_E_CSZ })
        b->setText(vexa::vb::Trim(b->text()));
    if (txtContact->text().isEmpty()) {
        prompts().MsgBox(u"Please enter Contact name for the payer."_s, vbOKOnly);
        txtContact->setFocus();
        return std::nullopt;
    }
    if (txtPhone->text().isEmpty()) {
        prompts().MsgBox(u"Please enter Payer's phone number."_s, vbOKOnly);
        txtPhone->setFocus();
        return std::nullopt;
    }
    bool ok = false;
    const int id = txtCompFedID->text().toInt(&ok);
    if (!ok)
        return std::nullopt;
    // The key and method are those recorded by showWorkRow(). The method box may already show a
    // new choice whose row is not loaded yet, and saving under that one would put these figures in
    // the wrong row.
    const mod1096::SaveResult r = mod1096::Update1096(id, m_shownKey, m_shownMethod, readScreen());
    if (r == mod1096::SaveResult::Failed) {
        // Returning before keepShown() leaves the typing marked as unsaved, so it is asked about
        // again.
        prompts().MsgBox(WriteFailure::unsaved(u"The 1096 form"_s), vbOKOnly + vbCritical);
        return r;
    }
    // Nothing stored: the typing stays typing.
    if (r == mod1096::SaveResult::NoRow)
        return r;
    // What the window shows is stored, as far as it can be: no typing is left on it.
    keepShown();
    // A contact-only save ends here without the status text; saveTransmittal() gives its own
    // message for it.
    if (r != mod1096::SaveResult::Saved)
        return r;
    lblRecordUpdated->setText(updatedText);
    lblRecordUpdated->show();
    // The count goes back to 0 before the start, so that a save made during a blink gets a full
    // run of its own.
    vexa::ui::BlinkService::instance().setTicks(0);
    Timer1->start();
    return r;
}

void frm1096::Timer1_Timer(int ticks)
{
    // The normal colour is taken from the application's palette, because the label's own may be
    // red at this moment.
    const QColor normal = QApplication::palette().color(QPalette::WindowText);
    if (ticks <= 5) {
        // FlipFlash() is asked once on each of the first five ticks and decides between red and
        // normal; the sixth tick falls through to the end of the blink.
        if (vexa::ui::FlipFlash()) {
            if (lblRecordUpdated->text() == updatedText)
                setTextColour(lblRecordUpdated, markColor);
        } else {
            setTextColour(lblRecordUpdated, normal);
        }
        return;
    }
    // The colour is restored before the label is hidden, so that the next save shows it in the
    // normal colour first.
    setTextColour(lblRecordUpdated, normal);
    lblRecordUpdated->hide();
    Timer1->stop();
    vexa::ui::BlinkService::instance().setTicks(0);
}
