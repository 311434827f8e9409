#include "transmittals/ui/frmW3C.h"

#include "transmittals/ScreenSave.h"
#include "transmittals/modW3C.h"
#include "transmittals/ui/TransmittalBoxes.h"

#include "common/DataListWindow.h"
#include "common/DbRoutines.h"
#include "common/SchemaUpgrades.h"
#include "common/Shell.h"
#include "common/TaxYear.h"
#include "common/WriteFailure.h"
#include "common/morvconst.h"
#include "common/ui/SharedWindows.h"
#include "platform/prompts/BusyCursor.h"
#include "platform/prompts/Handler.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Blink.h"
#include "platform/ui/ComboText.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/VbEvents.h"
#include "platform/vb/vb.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

#include <utility>

using namespace Qt::StringLiterals;
using namespace vexa::transmittals::ui;
using vexa::prompts::prompts;
using vexa::ui::BuiltWindow;

namespace {

const QString formKey = u"W3C"_s;
const QString updatedText = u"W-3C form updated."_s;
const QString dateMessage = u"Please enter a valid date - XX/XX/XXXX."_s;
const QString yearsUnread = u"The years of the payer's W-3Cs could not be read"_s;

// The window's names for the boxes its description makes.
const std::pair<QLineEdit * frmW3C::*, const char16_t*> boxes[] = { { &frmW3C::txtYear, u"txtYear" },
    { &frmW3C::txtForm, u"txtForm" }, { &frmW3C::txtPayer, u"txtPayer" },
    { &frmW3C::txtPayer2, u"txtPayer2" }, { &frmW3C::txtAddress1, u"txtAddress1" },
    { &frmW3C::txtCSZ, u"txtCSZ" }, { &frmW3C::txtTotal, u"txtTotal" },
    { &frmW3C::txtEstablish, u"txtEstablish" }, { &frmW3C::txtFedID, u"txtFedID" },
    { &frmW3C::txtStateID, u"txtStateID" }, { &frmW3C::txtIncorFedID, u"txtIncorFedID" },
    { &frmW3C::txtIncorEstablish, u"txtIncorEstablish" },
    { &frmW3C::txtIncorr_StateID, u"txtIncorr_StateID" }, { &frmW3C::chk941, u"chk941" },
    { &frmW3C::chkHshld, u"chkHshld" }, { &frmW3C::chk943, u"chk943" }, { &frmW3C::chkCT1, u"chkCT1" },
    { &frmW3C::chkMilitary, u"chkMilitary" }, { &frmW3C::chkMedGov, u"chkMedGov" },
    { &frmW3C::chk218, u"chk218" }, { &frmW3C::chkSickpay, u"chkSickpay" },
    { &frmW3C::chkNoneApply, u"chkNoneApply" }, { &frmW3C::chk501cNonGovt, u"chk501cNonGovt" },
    { &frmW3C::chkStateNon501c, u"chkStateNon501c" }, { &frmW3C::chkState501c, u"chkState501c" },
    { &frmW3C::chkFederalGovt, u"chkFederalGovt" }, { &frmW3C::txt1a, u"txt1a" },
    { &frmW3C::txt2a, u"txt2a" }, { &frmW3C::txt3a, u"txt3a" }, { &frmW3C::txt4a, u"txt4a" },
    { &frmW3C::txt5a, u"txt5a" }, { &frmW3C::txt6a, u"txt6a" }, { &frmW3C::txt7a, u"txt7a" },
    { &frmW3C::txt8a, u"txt8a" }, { &frmW3C::txt9a, u"txt9a" }, { &frmW3C::txt10a, u"txt10a" },
    { &frmW3C::txt11a, u"txt11a" }, { &frmW3C::txt12a, u"txt12a" }, { &frmW3C::txtHIREa, u"txtHIREa" },
    { &frmW3C::txt14a, u"txt14a" }, { &frmW3C::txtStwg_a, u"txtStwg_a" },
    { &frmW3C::txtStTx_a, u"txtStTx_a" }, { &frmW3C::txtLocalWg_a, u"txtLocalWg_a" },
    { &frmW3C::txtLocalTx_a, u"txtLocalTx_a" }, { &frmW3C::txt1b, u"txt1b" }, { &frmW3C::txt2b, u"txt2b" },
    { &frmW3C::txt3b, u"txt3b" }, { &frmW3C::txt4b, u"txt4b" }, { &frmW3C::txt5b, u"txt5b" },
    { &frmW3C::txt6b, u"txt6b" }, { &frmW3C::txt7b, u"txt7b" }, { &frmW3C::txt8b, u"txt8b" },
    { &frmW3C::txt9b, u"txt9b" }, { &frmW3C::txt10b, u"txt10b" }, { &frmW3C::txt11b, u"txt11b" },
    { &frmW3C::txt12b, u"txt12b" }, { &frmW3C::txtHIREb, u"txtHIREb" }, { &frmW3C::txt14b, u"txt14b" },
    { &frmW3C::txtStWg_b, u"txtStWg_b" }, { &frmW3C::txtStTx_b, u"txtStTx_b" },
    { &frmW3C::txtLocalWg_b, u"txtLocalWg_b" }, { &frmW3C::txtLocalTx_b, u"txtLocalTx_b" },
    { &frmW3C::txtDesc1, u"txtDesc1" }, { &frmW3C::txtDesc2, u"txtDesc2" }, { &frmW3C::chkYes, u"chkYes" },
    { &frmW3C::chkNo, u"chkNo" }, { &frmW3C::txtContact, u"txtContact" }, { &frmW3C::txtPhone, u"txtPhone" },
    { &frmW3C::txtFax, u"txtFax" }, { &frmW3C::txtEmail, u"txtEmail" },
    { &frmW3C::txtStateName, u"txtStateName" }, { &frmW3C::txtIncorrState, u"txtIncorrState" },
    { &frmW3C::txtDate, u"txtDate" } };

QString dateTitle()
{
    return vexa::prompts::programTitle() + u" - W-3C"_s;
}

// A save of a year whose W-3C the payer does not have.
QString noRowOfYear(const QString& year)
{
    return u"This payer has no W-3C for %1. Nothing was saved."_s.arg(year);
}

} // namespace

frmW3C::frmW3C(QWidget* parent)
    : QWidget(parent)
    , m_built(std::make_unique<BuiltWindow>(this, modW3C::w3cWindow()))
{
    for (const auto& [member, name] : boxes)
        this->*member = m_built->box(QString::fromUtf16(name));
    lblRecordUpdated = m_built->label(u"lblRecordUpdated"_s);
    cboYear = m_built->list(u"cboYear"_s);
    cboState = m_built->list(u"cboState"_s);
    Timer1 = new vexa::ui::BlinkTimer([this](int ticks) { Timer1_Timer(ticks); }, this);
    QList<QLineEdit*> typed { txtDate };
    for (const BoundBox& b : m_built->boundBoxes())
        typed << b.box;
    m_typed = TypedBoxes(typed);

    connect(cboYear, &QComboBox::activated, this, vexa::ui::Guarded([this] { cboYear_Click(); }));
    connect(cboState, &QComboBox::activated, this, vexa::ui::Guarded([this] { cboState_Click(); }));
    vexa::ui::VbEvents& events = vexa::ui::VbEvents::of(this);
    events.onLostFocus({ txtDate }, [this](QWidget*) { txtDate_LostFocus(); });
    Forms::onActivate(this, vexa::ui::Guarded([this] { Form_Activate(); }));

    // Loading
    ClearW3C();
    FillW3CYears();
    Timer1->stop();
    vexa::ui::BlinkService::instance().setTicks(0);
    keepShown();
    placeBesideList(this, u"Tax Form W-3C"_s);
}

frmW3C::~frmW3C() = default;

int frmW3C::payer() const
{
    return listPayer();
}

QString frmW3C::rowYear() const
{
    return m_yearPayer > 0 && m_yearPayer == payer() ? m_year : QString();
}

void frmW3C::forgetRow()
{
    m_year.clear();
    m_yearPayer = 0;
}

void frmW3C::Form_Activate()
{
    showStatus(u"Tax Form W-3C"_s);
    FillW3CYears();
}

void frmW3C::closeEvent(QCloseEvent* e)
{
    // However the window goes, typing on it is offered for saving first; kept, the window stays.
    bool goes = true;
    vexa::vb::handler([&] { goes = letTypingGo(formKey); });
    if (!goes) {
        e->ignore();
        return;
    }
    Timer1->stop();
    e->accept();
}

void frmW3C::SetNameW3C(const QString& name)
{
    m_payerName = name;
}

void frmW3C::ClearW3C()
{
    m_built->clearBound();
    txtDate->clear();
}

void frmW3C::FillW3CYears()
{
    cboYear->clear();
    cboYear->setEditText(QString());
    if (payer() <= 0) {
        m_yearsUnread = false;
        return;
    }
    QStringList years { QString() };
    const bool read = DbRoutines::readSnap(u"SELECT YR_CORR FROM W3C WHERE COMPFEDID = ? ORDER BY YR_CORR"_s,
        { payer() }, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext())
                years << DbRoutines::text(rs, u"YR_CORR"_s);
        });
    if (!read) {
        // Told once while it lasts: every activation reads the list again, the message's own close
        // among them.
        if (!m_yearsUnread)
            prompts().MsgBox(
                WriteFailure::unread(yearsUnread + u" from the database."_s, yearsUnread + u"."_s),
                vexa::prompts::vbExclamation);
        m_yearsUnread = true;
        return;
    }
    m_yearsUnread = false;
    cboYear->addItems(years);
    vexa::ui::setComboText(cboYear, QString());
}

// ---- the year -----------------------------------------------------------------------------------------

void frmW3C::cboYear_Click()
{
    // Another year shows another W-3C: the typing on this one is asked about first.
    if (!letTypingGo(formKey)) {
        vexa::ui::setComboText(cboYear, m_shownYear);
        return;
    }
    const auto shown = qScopeGuard([this] { keepShown(); });
    ClearW3C();
    // The year is the list window's payer's, chosen there or kept from the form type before.
    if (payer() > 0) {
        SetLineObjW3C();
        // The payer's boxes as the payer stands now, which its Save stores: never a name the payer
        // changed since the row was last brought along. Unread, the row's stay, and the Save says so.
        if (!rowYear().isEmpty())
            if (const std::optional<modCompany::PayerCopy> company = modCompany::storedPayerCopy(payer()))
                showPayer(*company);
        DisplayDate();
        if (StateListW3C())
            showStoredState();
        else
            stateUnread();
    }
    // The list window shows the payer's corrected statements again, with their counts.
    if (auto* list = loadedDataList())
        list->FillListSorted();
}

void frmW3C::takePayer(const QString& payerText)
{
    SetNameW3C(payerText);
    vexa::ui::BusyCursor busy;
    // The year list offers the payer's own years only, none of them chosen yet.
    FillW3CYears();
    SetLineObjW3C();
    keepShown();
}

void frmW3C::clearTransmittal()
{
    ClearW3C();
    forgetRow();
    m_stateUnread = false;
    FillW3CYears();
    keepShown();
}

// ---- typing not saved -------------------------------------------------------------------------------

void frmW3C::keepShown()
{
    m_typed.keep(txtPayer->text());
    m_shownYear = cboYear->currentText();
}

bool frmW3C::edited() const
{
    // Typing on a window that shows no W-3C is asked about too: its Save says why it stores nothing.
    return m_typed.differs();
}

std::optional<NothingToSave> frmW3C::nothingShown() const
{
    // Only a stored W-3C of the payer, shown with its employer, can be stored.
    // The employer's name is the payer's, stored by the save whatever the row held.
    const bool rowShown = !rowYear().isEmpty();
    if (rowShown)
        return std::nullopt;
    if (payer() <= 0)
        return NothingToSave { nothingToSave(u"Choose a payer in the payer box first"_s, u"W-3C"_s) };
    // A year list that could not be read says nothing of the payer's W-3Cs.
    if (m_yearsUnread)
        return NothingToSave { yearsUnread + u". Nothing was saved."_s, cboYear };
    // The year box offers the payer's stored years after its empty entry.
    if (cboYear->count() <= 1)
        return NothingToSave { nothingToSave(u"This payer has no W-3C"_s, u"W-3C"_s) };
    // The year as shown: a choice asking about the typing has not shown its own yet.
    if (m_shownYear.isEmpty())
        return NothingToSave { nothingToSave(u"Choose the year of correction first"_s, u"W-3C"_s), cboYear };
    // The year chosen found no W-3C of this payer's.
    return NothingToSave { noRowOfYear(m_shownYear), cboYear };
}

void frmW3C::SetLineObjW3C()
{
    if (payer() <= 0) {
        forgetRow();
        return;
    }
    const QString year = cboYear->currentText();
    const std::optional<bool> found
        = showRow(u"W3C"_s, u"COMPFEDID = ? AND YR_CORR = ?"_s, { payer(), year }, m_built->boundBoxes());
    // A save writes only into the row shown, of the payer it was shown for.
    forgetRow();
    if (found == true) {
        m_year = year;
        m_yearPayer = payer();
    } else if (!found)
        prompts().MsgBox(WriteFailure::unread(u"The W-3C could not be read from the database."_s,
                             u"The W-3C could not be read."_s),
            vexa::prompts::vbExclamation);
}

void frmW3C::DisplayDate()
{
    if (cboYear->currentText().isEmpty())
        return;
    const QVariant stored
        = DbRoutines::scalar(u"SELECT DATEFILED FROM W3C WHERE COMPFEDID = ? AND YR_CORR = ?"_s,
            { payer(), cboYear->currentText() });
    txtDate->clear();
    const QString text = stored.isNull() ? QString() : stored.toString();
    if (vexa::vb::IsDate(text))
        txtDate->setText(vexa::vb::Format(vexa::vb::CDate(text), u"mm/dd/yyyy"_s));
}

// ---- the state line -----------------------------------------------------------------------------------

bool frmW3C::StateListW3C()
{
    cboState->clear();
    m_shownState.clear();
    if (txtPayer->text().isEmpty())
        return true;
    const std::optional<QStringList> states = modW3C::w3cStates(payer(), cboYear->currentText());
    if (!states) {
        prompts().MsgBox(WriteFailure::unread(u"The states could not be read from the database."_s,
                             u"The states could not be read."_s),
            vexa::prompts::vbExclamation);
        return false;
    }
    cboState->addItem(QString());
    cboState->addItems(*states);
    vexa::ui::setComboText(cboState, QString());
    return true;
}

std::optional<modW3C::W3CSums> frmW3C::readSums(const QString& state)
{
    modW3C::W3CSums sums = modW3C::w3cSums(payer(), cboYear->currentText(), state);
    if (sums.state.ok)
        return sums;
    const QString what
        = state.isEmpty() ? u"The figures of every state"_s : u"The figures of %1"_s.arg(state);
    prompts().MsgBox(WriteFailure::unread(
                         what + u" could not be read from the database."_s, what + u" could not be read."_s),
        vexa::prompts::vbExclamation);
    return std::nullopt;
}

QList<std::pair<QLineEdit*, QString>> frmW3C::sumsBoxes(const modW3C::W3CSums& sums) const
{
    const modW3C::W3CStateLine& line = sums.state;
    QList<std::pair<QLineEdit*, QString>> boxes { { txtStateName, line.state },
        { txtIncorrState, line.state }, { txtStateID, line.stateId },
        { txtIncorr_StateID, line.incorrectStateId },
        { txtTotal, line.forms == 0 ? QString() : QString::number(line.forms) } };
    const QList<QLineEdit*> amounts { txtStwg_a, txtStTx_a, txtLocalWg_a, txtLocalTx_a, txtStWg_b, txtStTx_b,
        txtLocalWg_b, txtLocalTx_b };
    const QStringList columns = modW3C::w3cStateAmountColumns();
    for (qsizetype i = 0; i < amounts.size() && i < columns.size(); ++i)
        boxes.push_back({ amounts[i], shownCents(line.amounts.value(columns[i])) });
    // The federal boxes as the row stores them (a zero beside an amount reads 0.00), laid out.
    QHash<QString, QLineEdit*> bound;
    for (const BoundBox& b : m_built->boundBoxes())
        bound.insert(b.column, b.box);
    for (const auto& [previous, correct] : modW3C::w3cAmountPairs()) {
        const auto [p, c] = modW3C::formatPair(sums.federal.value(previous), sums.federal.value(correct));
        boxes.push_back({ bound.value(previous), shownAmount(p) });
        boxes.push_back({ bound.value(correct), shownAmount(c) });
    }
    return boxes;
}

void frmW3C::showStoredState()
{
    m_stateUnread = false;
    if (rowYear().isEmpty())
        return;
    // The row shows the state its last Save chose, with what the forms give now for it and for the
    // federal boxes: never the figures stored before the forms changed, nor a state the list no longer
    // offers (no W-2C names it).
    QString stored;
    if (!DbRoutines::readSnap(
            u"SELECT E_STATE FROM W3C WHERE COMPFEDID = ? AND YR_CORR = ? ORDER BY rowid LIMIT 1"_s,
            { payer(), rowYear() }, [&](vexa::db::Recordset& rs) {
                if (!rs.Eof())
                    stored = DbRoutines::text(rs, u"E_STATE"_s).trimmed().toUpper();
            })) {
        prompts().MsgBox(WriteFailure::unread(u"The state of the W-3C could not be read from the database."_s,
                             u"The state of the W-3C could not be read."_s),
            vexa::prompts::vbExclamation);
        stateUnread();
        return;
    }
    if (cboState->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        stored.clear();
    const std::optional<modW3C::W3CSums> sums = readSums(stored);
    if (!sums) {
        stateUnread();
        return;
    }
    showSums(*sums);
}

void frmW3C::showSums(const modW3C::W3CSums& sums)
{
    vexa::ui::setComboText(cboState, sums.state.code);
    QList<QLineEdit*> summed;
    for (const auto& [box, text] : sumsBoxes(sums)) {
        box->setText(text);
        summed << box;
    }
    // The sums are shown, not typed.
    m_typed.keepBoxes(summed);
    m_shownState = sums.state.code;
    m_stateUnread = false;
}

void frmW3C::showPayer(const modCompany::PayerCopy& company)
{
    vexa::forms::Assignments a;
    modW3C::setPayerBoxes(a, company);
    QList<QLineEdit*> shown;
    for (const BoundBox& b : m_built->boundBoxes()) {
        const qsizetype at = a.columns.indexOf(b.column);
        if (at < 0)
            continue;
        const QString text = a.values[at].toString();
        b.box->setText(b.quoted ? morvconst::QuoteToApostrophe(text) : text);
        shown << b.box;
    }
    m_typed.keepBoxes(shown);
}

void frmW3C::stateUnread()
{
    if (rowYear().isEmpty())
        return;
    m_stateUnread = true;
    vexa::ui::setComboText(cboState, QString());
    m_shownState.clear();
    // The count box keeps the row's count of every form: no state's.
    for (QLineEdit* box : { txtStateName, txtIncorrState, txtStateID, txtIncorr_StateID, txtStwg_a, txtStTx_a,
             txtLocalWg_a, txtLocalTx_a, txtStWg_b, txtStTx_b, txtLocalWg_b, txtLocalTx_b })
        box->clear();
}

void frmW3C::cboState_Click()
{
    const QString chosen = cboState->currentText().trimmed();
    if (!chosen.isEmpty() && chosen == txtStateName->text())
        return;
    const std::optional<modW3C::W3CSums> sums = readSums(chosen);
    // Unread, the section keeps what it showed, with the state it showed.
    if (!sums) {
        vexa::ui::setComboText(cboState, m_shownState);
        return;
    }
    // Nothing the forms give is typed: the typing beside it stays the user's, still to be asked about.
    showSums(*sums);
}

// ---- the boxes ----------------------------------------------------------------------------------------

void frmW3C::txtDate_LostFocus()
{
    if (payer() <= 0 || txtDate->text().isEmpty())
        return;
    txtDate->setText(morvconst::FormatDate(txtDate->text()));
    if (!vexa::vb::IsDate(txtDate->text())) {
        prompts().MsgBox(dateMessage, vexa::prompts::vbCritical, dateTitle());
        txtDate->setFocus();
    } else if (vexa::vb::CDate(txtDate->text()).year() > taxyear::latestW3CDateYear) {
        prompts().MsgBox(u"The year cannot be greater than current year."_s, vexa::prompts::vbInformation,
            u"Invalid Year"_s);
        txtDate->setFocus();
    }
}

// ---- saving and deleting ------------------------------------------------------------------------------

bool frmW3C::UpdateW3C()
{
    if (const std::optional<NothingToSave> nothing = nothingShown())
        return refuseSave(*nothing);
    // The sums are taken from the forms as the refresh takes them: on a file brought up to date.
    if (!modStartup::UpToDateBeforeWrite(u"Nothing was saved."_s))
        return false;
    // A state section the window could not read is no state's: it is not stored over the row's.
    if (m_stateUnread)
        return refuseSave(
            { u"The state figures could not be read: choose the state again. Nothing was saved."_s,
                cboState });
    const QString date = txtDate->text();
    if (!date.isEmpty() && !vexa::vb::IsDate(date)) {
        prompts().MsgBox(dateMessage, vexa::prompts::vbCritical, dateTitle());
        return false;
    }
    if (!takesEin(txtIncorFedID, u"Please enter the incorrect EIN in box h as 99-9999999."_s))
        return false;
    modW3C::W3CEntry e;
    for (const BoundBox& b : m_built->boundBoxes())
        e.columns.set(b.column, b.box->text());
    // The state the section shows, so that the row's section follows its forms from now on.
    e.state = m_shownState;
    if (!date.isEmpty())
        e.dateFiled = vexa::vb::CDate(date).toString(u"yyyy-MM-dd"_s);
    const QString year = rowYear();
    modW3C::W3CSums stored;
    modCompany::PayerCopy payerStored;
    switch (modW3C::saveW3CEntry(payer(), year, e, &stored, &payerStored)) {
    case modW3C::EntrySave::Saved:
        // What the row now holds of the forms and the payer, which may have changed since they were shown.
        showSums(stored);
        showPayer(payerStored);
        break;
    case modW3C::EntrySave::NoRow:
        // The row shown went since (with the last W-2C of its year, say): nothing of the screen is kept.
        return refuseSave({ noRowOfYear(year), cboYear });
    case modW3C::EntrySave::Failed:
        prompts().MsgBox(WriteFailure::unsaved(u"The W-3C"_s), vexa::prompts::vbExclamation);
        return false;
    }
    keepShown();
    startStatusBlink(lblRecordUpdated, updatedText, Timer1);
    return true;
}

void frmW3C::DeleteW3C()
{
    if (txtYear->text().isEmpty() || txtFedID->text().isEmpty() || txtTotal->text().isEmpty())
        return;
    const std::optional<QString> question = modW3C::deleteW3CQuestion(payer(), txtYear->text());
    if (!question) {
        prompts().MsgBox(WriteFailure::message(u"The W-2C forms could not be counted. Nothing was deleted."_s,
                             u"Nothing was deleted."_s),
            vexa::prompts::vbExclamation);
        return;
    }
    if (prompts().MsgBox(*question, vexa::prompts::vbYesNo + vexa::prompts::vbQuestion, u"W3C deleted"_s)
        != vexa::prompts::vbYes)
        return;
    if (!modW3C::deleteW3C(payer(), txtYear->text())) {
        prompts().MsgBox(WriteFailure::message(u"The W-3C could not be deleted. Nothing was changed."_s,
                             u"Nothing was deleted."_s),
            vexa::prompts::vbExclamation);
        return;
    }
    ClearW3C();
    forgetRow();
    m_stateUnread = false;
    cboYear->setEditText(QString());
    FillW3CYears();
    keepShown();
}

void frmW3C::Timer1_Timer(int ticks)
{
    blinkStatus(lblRecordUpdated, updatedText, ticks, Timer1);
}
