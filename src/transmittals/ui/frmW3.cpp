#include "transmittals/ui/frmW3.h"

#include "transmittals/ScreenSave.h"
#include "transmittals/W2List.h"
#include "transmittals/ui/TransmittalBoxes.h"

#include "common/DBObj.h"
#include "common/DataListWindow.h"
#include "common/DbRoutines.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "common/TaxYear.h"
#include "common/WriteFailure.h"
#include "common/morvconst.h"
#include "common/ui/SharedWindows.h"
#include "payers/KindMarks.h"
#include "payers/PayerPropagation.h"
#include "platform/prompts/Handler.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Blink.h"
#include "platform/ui/ComboText.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/VbEvents.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
using namespace vexa::transmittals::ui;
using modW3::FilingMethod;
using vexa::prompts::prompts;
using vexa::ui::BuiltWindow;

namespace {

const QString formKey = u"W3"_s;
const QString updatedText = u"W-3 form updated."_s;
const QString noInformation = u"No W-3 information for this company."_s;

// The window's names for the boxes its description makes.
const std::pair<QLineEdit * frmW3::*, const char16_t*> boxes[] = { { &frmW3::txtControl, u"txtControl" },
    { &frmW3::txt941, u"txt941" }, { &frmW3::txtMilitary, u"txtMilitary" }, { &frmW3::txt943, u"txt943" },
    { &frmW3::txt944, u"txt944" }, { &frmW3::txtCT1, u"txtCT1" }, { &frmW3::txtHouseHold, u"txtHouseHold" },
    { &frmW3::txtMedicare, u"txtMedicare" }, { &frmW3::txtSickPayCheck, u"txtSickPayCheck" },
    { &frmW3::txtNoneApply, u"txtNoneApply" }, { &frmW3::txt501cNonGovt, u"txt501cNonGovt" },
    { &frmW3::txtStateNon501c, u"txtStateNon501c" }, { &frmW3::txtState501c, u"txtState501c" },
    { &frmW3::txtFederalGovt, u"txtFederalGovt" }, { &frmW3::txtC, u"txtC" }, { &frmW3::txtD, u"txtD" },
    { &frmW3::txtE, u"txtE" }, { &frmW3::Label66, u"Label66" }, { &frmW3::txtComp2, u"txtComp2" },
    { &frmW3::Label67, u"Label67" }, { &frmW3::Label68, u"Label68" }, { &frmW3::Label69, u"Label69" },
    { &frmW3::txtH, u"txtH" }, { &frmW3::txt1, u"txt1" }, { &frmW3::txt2, u"txt2" },
    { &frmW3::txt3, u"txt3" }, { &frmW3::txt4, u"txt4" }, { &frmW3::txt5, u"txt5" },
    { &frmW3::txt6, u"txt6" }, { &frmW3::txt7, u"txt7" }, { &frmW3::txt8, u"txt8" },
    { &frmW3::txt9, u"txt9" }, { &frmW3::txt10, u"txt10" }, { &frmW3::txt11, u"txt11" },
    { &frmW3::txt12a, u"txt12a" }, { &frmW3::txt12b, u"txt12b" }, { &frmW3::txt13, u"txt13" },
    { &frmW3::txt14, u"txt14" }, { &frmW3::txtState, u"txtState" }, { &frmW3::txtStateID, u"txtStateID" },
    { &frmW3::txt16, u"txt16" }, { &frmW3::txt17, u"txt17" }, { &frmW3::txt18, u"txt18" },
    { &frmW3::txt19, u"txt19" }, { &frmW3::txtContact, u"txtContact" }, { &frmW3::txtPhone, u"txtPhone" },
    { &frmW3::txtFax, u"txtFax" }, { &frmW3::txtEmail, u"txtEmail" } };

// The method as the method box names it.
QString methodName(FilingMethod method)
{
    return method == FilingMethod::Paper ? u"Paper"_s : u"E-File"_s;
}

} // namespace

frmW3::frmW3(QWidget* parent)
    : QWidget(parent)
    , m_built(std::make_unique<BuiltWindow>(this, modW3::w3Window()))
{
    for (const auto& [member, name] : boxes)
        this->*member = m_built->box(QString::fromUtf16(name));
    lblRecordUpdated = m_built->label(u"lblRecordUpdated"_s);
    lblFormYear = m_built->label(u"lblFormYear"_s);
    cboMethod = m_built->list(u"cboMethod"_s);
    cboState = m_built->list(u"cboState"_s);
    Timer1 = new vexa::ui::BlinkTimer([this](int ticks) { Timer1_Timer(ticks); }, this);
    QList<QLineEdit*> typed { txtControl, txtD, txtH, txt13, txt12b, txt14, txtContact, txtPhone, txtFax,
        txtEmail };
    for (const BoundBox& b : m_built->boundBoxes())
        if (b.box->maxLength() == 1)
            typed << b.box;
    m_typed = TypedBoxes(typed);

    connect(cboMethod, &QComboBox::activated, this, vexa::ui::Guarded([this] { cboMethod_Click(); }));
    connect(cboState, &QComboBox::activated, this, vexa::ui::Guarded([this] { cboState_Click(); }));
    vexa::ui::VbEvents::of(this).onGotFocus(
        { txt944 }, [this](QWidget*) { txt944->setText(txt944->text().toUpper()); });
    Forms::onActivate(this, vexa::ui::Guarded([this] { Form_Activate(); }));

    // Loading
    lblFormYear->setText(QString::number(taxyear::year));
    cboMethod->addItems({ QString(), u"Paper"_s, u"E-File"_s, u"All"_s });
    cboMethod->setCurrentIndex(-1);
    const SharedState& state = sharedState();
    if (m_payerName.isEmpty())
        m_payerName = state.SelectedPayerName;
    cboMethod->setEnabled(payer() > 0);
    bringRowsUpToDate();
    Timer1->stop();
    vexa::ui::BlinkService::instance().setTicks(0);
    keepShown();

    placeBesideList(this, u"Tax Form W-3"_s);
}

frmW3::~frmW3() = default;

// Both stored rows of the payer follow its forms as they are now: the e-filed one the forms exported
// since the last look, the paper one whatever changed the forms outside the W-2 screen.
void frmW3::bringRowsUpToDate()
{
    if (payer() <= 0 || !dbObj().isOpen())
        return;
    if (!modW3::storeW3Rows(payer()))
        prompts().MsgBox(WriteFailure::message(u"The W-3 totals could not be brought up to date."_s,
                             u"The W-3 shows the totals last stored."_s),
            vexa::prompts::vbExclamation);
}

void frmW3::takePayer(const QString& payerText)
{
    SetNameW3(payerText);
    enableMethod(true);
    bringRowsUpToDate();
    // The method the box still reads shows the W-3 of the payer now chosen, as choosing it does; a
    // payer without one is shown none, without a word, as the pick has always left the window.
    if (m_method && payer() > 0)
        showMethod(*m_method, true);
    keepShown();
}

void frmW3::clearTransmittal()
{
    ClearW3();
    keepShown();
}

// ---- typing not saved -------------------------------------------------------------------------------

void frmW3::keepShown()
{
    m_typed.keep(Label66->text());
    m_keptMethodEntry = cboMethod->currentIndex();
}

bool frmW3::edited() const
{
    // Typing on a window that shows no W-3 is asked about too: its Save says why it stores nothing.
    return m_typed.differs();
}

std::optional<NothingToSave> frmW3::nothingShown() const
{
    // Only a W-3 shown with its employer can be stored.
    if (!Label66->text().isEmpty() && !txtE->text().isEmpty())
        return std::nullopt;
    if (payer() <= 0)
        return NothingToSave { nothingToSave(u"Choose a payer in the payer box first"_s, u"W-3"_s) };
    if (!m_method)
        return NothingToSave { nothingToSave(u"Choose a filing method (Paper or E-File) first"_s, u"W-3"_s),
            cboMethod };
    // The method chosen found no W-3 of the payer's.
    const QString lacks = *m_method == FilingMethod::All
        ? u"This payer has no W-3 of any filing method"_s
        : u"This payer has no %1 W-3 (choose another filing method)"_s.arg(methodName(*m_method));
    return NothingToSave { nothingToSave(lacks, u"W-3"_s), cboMethod };
}

int frmW3::payer() const
{
    return listPayer();
}

void frmW3::Form_Activate()
{
    showStatus(u"Tax Form W-3"_s);
}

void frmW3::closeEvent(QCloseEvent* e)
{
    // However the window goes, typing on it is offered for saving first; kept, the window stays.
    bool goes = true;
    vexa::vb::handler([&] { goes = letTypingGo(formKey); });
    if (!goes) {
        e->ignore();
        return;
    }
    vexa::vb::handler([] { showStatus(QString()); });
    Timer1->stop();
    e->accept();
}

void frmW3::SetNameW3(const QString& name)
{
    m_payerName = name;
}

void frmW3::enableMethod(bool enabled)
{
    cboMethod->setEnabled(enabled);
}

void frmW3::ClearW3()
{
    cboState->clear();
    m_built->clearBound();
    for (QLineEdit* e : { txtState, txtStateID, txt16, txt17, txt18, txt19 })
        e->clear();
}

// ---- the filing method ------------------------------------------------------------------------------

void frmW3::cboMethod_Click()
{
    // Another method shows another W-3: the typing on this one is asked about first.
    if (!letTypingGo(formKey)) {
        cboMethod->setCurrentIndex(m_keptMethodEntry);
        return;
    }
    const auto shown = qScopeGuard([this] { keepShown(); });
    const int index = cboMethod->currentIndex();
    if (index <= 0) {
        m_method.reset();
        ClearW3();
        return;
    }
    const FilingMethod method = index == 1 ? FilingMethod::Paper
        : index == 2                       ? FilingMethod::EFile
                                           : FilingMethod::All;
    m_method = method;
    showMethod(method);
}

void frmW3::showMethod(FilingMethod method, bool quiet)
{
    if (method == FilingMethod::All)
        showAllMethods(quiet);
    else if (!LoadW3ForFiling(method, quiet))
        return;
    SearchEmployeeW3(method);
    showStates(method);
}

bool frmW3::LoadW3ForFiling(FilingMethod method, bool quiet)
{
    const std::optional<bool> found = showRow(u"W3"_s, u"COMPFEDID = ? AND FILING = ?"_s,
        { payer(), modW3::filingCode(method) }, m_built->boundBoxes());
    if (found == true)
        return true;
    ClearW3();
    lblRecordUpdated->hide();
    // A W-3 that could not be read is no verdict on the payer's W-3: the user is told why.
    if (!found)
        prompts().MsgBox(WriteFailure::unread(u"The W-3 could not be read from the database."_s,
                             u"The W-3 could not be read."_s),
            vexa::prompts::vbExclamation);
    else if (!quiet)
        prompts().MsgBox(noInformation, vexa::prompts::vbInformation, u"No Information"_s);
    return false;
}

void frmW3::showAllMethods(bool quiet)
{
    const modW3::Totals totals = modW3::computeW3Totals(payer(), FilingMethod::All);
    const std::optional<modCompany::PayerCopy> company = modCompany::storedPayerCopy(payer());
    ClearW3();
    if (!totals.ok || totals.rows == 0 || !company) {
        if (!quiet)
            prompts().MsgBox(
                u"No W3 information for this company."_s, vexa::prompts::vbInformation, u"No Information"_s);
        return;
    }
    txtC->setText(QString::number(totals[u"TOT_FORMS"_s]));
    for (const BoundBox& b : m_built->boundBoxes()) {
        if (b.amount && totals.values.contains(b.column))
            b.box->setText(shownCents(totals[b.column]));
    }
    txtE->setText(company->ein);
    // Box d as the W-3 of all methods prints it.
    txtD->setText(modW3::establishmentOfAllMethods(payer()).value_or(company->officeCode));
    Label66->setText(morvconst::QuoteToApostrophe(company->name));
    txtComp2->setText(morvconst::QuoteToApostrophe(company->name2));
    Label67->setText(morvconst::QuoteToApostrophe(company->address1));
    Label68->setText(morvconst::QuoteToApostrophe(company->address2));
    Label69->setText(morvconst::QuoteToApostrophe(company->csz));
    txtContact->setText(morvconst::QuoteToApostrophe(company->contact));
    txtPhone->setText(company->phone);
    txtEmail->setText(company->email);
    const vexa::forms::Assignments marks
        = modCompany::kindMarks(company->type, company->kind, modCompany::MarkTable::W3);
    for (qsizetype i = 0; i < marks.columns.size(); ++i) {
        for (const BoundBox& b : m_built->boundBoxes()) {
            if (marks.columns[i] == b.column)
                b.box->setText(marks.values[i].toString());
        }
    }
}

void frmW3::SearchEmployeeW3(FilingMethod method)
{
    if (payer() <= 0)
        return;
    const std::optional<QList<modW3::W2ListEntry>> read = modW3::w2ListEntries(payer(), method);
    if (!read) {
        // An empty list is no verdict on the W-2s: the user is told why it is empty.
        prompts().MsgBox(WriteFailure::unread(u"The W-2 list could not be read from the database."_s,
                             u"The W-2 list could not be read."_s),
            vexa::prompts::vbExclamation);
        return;
    }
    QList<DataListWindow::KeyedEntry> entries;
    for (const modW3::W2ListEntry& e : *read)
        entries.append({ e.text, e.tin, e.persId });
    if (auto* list = loadedDataList())
        list->showTransmittalForms(entries);
}

// ---- the state line ---------------------------------------------------------------------------------

void frmW3::showStates(FilingMethod method)
{
    cboState->clear();
    txtState->clear();
    if (txtE->text().isEmpty())
        return;
    const std::optional<QStringList> read = modW3::w3States(payer(), method);
    if (!read) {
        // No list is no verdict on the states: the user is told why the state line is empty.
        prompts().MsgBox(WriteFailure::unread(u"The W-3's states could not be read from the database."_s,
                             u"The W-3 shows no state line."_s),
            vexa::prompts::vbExclamation);
        return;
    }
    const QStringList& states = *read;
    cboState->addItem(QString());
    cboState->addItems(states);
    // One state is the W-3's state; with none or several the figures are every state's.
    vexa::ui::setComboText(cboState, states.size() == 1 ? states.first() : QString());
    cboState_Click();
    if (method != FilingMethod::All)
        modW3::storeW3StateLine(payer(), method);
}

void frmW3::cboState_Click()
{
    const QString chosen = cboState->currentText().trimmed();
    if (!chosen.isEmpty() && chosen == txtState->text())
        return;
    const modW3::W3StateLine line = modW3::w3StateLine(payer(), m_method.value_or(FilingMethod::All), chosen);
    txtState->setText(line.state);
    txtStateID->setText(line.stateId);
    // Box c counts the forms the W-3's totals cover, whichever state line is shown beside them: the
    // W-3 is filed with that count.
    const modW3::Totals totals = modW3::computeW3Totals(payer(), m_method.value_or(FilingMethod::All));
    const qint64 forms = totals.ok ? qint64(totals[u"TOT_FORMS"_s]) : 0;
    txtC->setText(forms == 0 ? QString() : QString::number(forms));
    txt16->setText(shownCents(line.stateWages));
    txt17->setText(shownCents(line.stateTax));
    txt18->setText(shownCents(line.localWages));
    txt19->setText(shownCents(line.localTax));
}

// ---- saving -----------------------------------------------------------------------------------------

bool frmW3::UpdateW3()
{
    if (const std::optional<NothingToSave> nothing = nothingShown())
        return refuseSave(*nothing);
    if (txtContact->text().isEmpty()) {
        prompts().MsgBox(u"Please enter Contact name for this employer."_s, vexa::prompts::vbOKOnly);
        txtContact->setFocus();
        return false;
    }
    if (txtPhone->text().isEmpty()) {
        prompts().MsgBox(u"Please enter phone number for this employer."_s, vexa::prompts::vbOKOnly);
        txtPhone->setFocus();
        return false;
    }
    if (!takesEin(txtH, u"Please enter the other EIN in box h as 99-9999999."_s))
        return false;
    if (!m_method || *m_method == FilingMethod::All) {
        prompts().MsgBox(
            u"The W-3 for all filing methods is shown only. Choose Paper or E-File to save the W-3."_s,
            vexa::prompts::vbInformation);
        cboMethod->setFocus();
        return false;
    }
    modW3::W3Entry e;
    e.controlNumber = txtControl->text();
    e.establishment = txtD->text();
    e.otherEin = txtH->text();
    e.box13 = txt13->text();
    e.hireWages = txt12b->text();
    e.sickPayTax = txt14->text();
    for (const BoundBox& b : m_built->boundBoxes()) {
        if (b.box->maxLength() == 1)
            e.marks.set(b.column, b.box->text());
    }
    e.contact = txtContact->text();
    e.phone = txtPhone->text();
    e.fax = txtFax->text();
    e.email = txtEmail->text();
    switch (modW3::saveW3Entry(payer(), *m_method, e)) {
    case modW3::EntrySave::Saved:
        break;
    case modW3::EntrySave::NoRow:
        // The row shown went since (with its last W-2, say): nothing of the screen is kept.
        return refuseSave(
            { u"This payer has no %1 W-3. Nothing was saved."_s.arg(methodName(*m_method)), cboMethod });
    case modW3::EntrySave::Failed:
        prompts().MsgBox(WriteFailure::unsaved(u"The W-3"_s), vexa::prompts::vbExclamation);
        return false;
    }
    // An emptied box d was stored as the payer's location code: the window shows what was stored.
    if (txtD->text() != e.establishment)
        txtD->setText(e.establishment);
    keepShown();
    startStatusBlink(lblRecordUpdated, updatedText, Timer1);
    return true;
}

void frmW3::Timer1_Timer(int ticks)
{
    blinkStatus(lblRecordUpdated, updatedText, ticks, Timer1);
}
