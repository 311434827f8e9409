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
#include "common/morvconst.h"
#include "common/ui/SharedWindows.h"
#include "payers/KindMarks.h"
#include "payers/PayerPropagation.h"
#include "platform/prompts/Handler.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Blink.h"
#include "platform/ui/ComboText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/VbEvents.h"
#include "platform/ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using namespace vexa::transmittals::ui;
using modW3::FilingMethod;
using vexa::prompts::prompts;
using vexa::ui::place;

namespace {

const QString updatedText = u"W-3 form updated."_s;
const QString noInformation = u"No W-3 information for this company."_s;

// The W-3 columns the boxes show, in the order the row is read.
struct Bound {
    QLineEdit* frmW3::*box;
    const char16_t* column;
    bool amount;
};
const Bound bound[] = {
    { &frmW3::txtControl, u"CTRL_NO", false },
    { &frmW3::txt941, u"941_CHKBX", false },
    { &frmW3::txt943, u"943_CHKBX", false },
    { &frmW3::txtMilitary, u"MIL_CHKBX", false },
    { &frmW3::txt944, u"944_CHKBX", false },
    { &frmW3::txtCT1, u"CT1_CHKBX", false },
    { &frmW3::txtHouseHold, u"942_CHKBX", false },
    { &frmW3::txtMedicare, u"MDGVT_CHKBX", false },
    { &frmW3::txtSickPayCheck, u"SICK_CHKBX", false },
    { &frmW3::txtNoneApply, u"NONEAPPLY", false },
    { &frmW3::txt501cNonGovt, u"501cNonGovt", false },
    { &frmW3::txtStateNon501c, u"StateNon501c", false },
    { &frmW3::txtState501c, u"State501c", false },
    { &frmW3::txtFederalGovt, u"FederalGovt", false },
    { &frmW3::txtC, u"TOT_FORMS", false },
    { &frmW3::txtD, u"ESTAB_NUM", false },
    { &frmW3::txtE, u"E_FEDID", false },
    { &frmW3::Label66, u"E_NAME", false },
    { &frmW3::txtComp2, u"E_NAME2", false },
    { &frmW3::Label67, u"E_ADDRLN1", false },
    { &frmW3::Label68, u"E_ADDRLN2", false },
    { &frmW3::Label69, u"E_CSZ", false },
    { &frmW3::txtH, u"OTHER_EIN", false },
    { &frmW3::txt1, u"WAGES", true },
    { &frmW3::txt2, u"FEDTX_WH", true },
    { &frmW3::txt3, u"SS_WAGES", true },
    { &frmW3::txt4, u"SSTX_WH", true },
    { &frmW3::txt5, u"MED_WAGES", true },
    { &frmW3::txt6, u"MEDTX_WH", true },
    { &frmW3::txt7, u"SS_TIPS", true },
    { &frmW3::txt8, u"ALLOC_TPS", true },
    { &frmW3::txt9, u"ADV_EIC", true },
    { &frmW3::txt10, u"DEP_BENF", true },
    { &frmW3::txt11, u"NON_PLAN", true },
    { &frmW3::txt12a, u"DEF_COMP", true },
    { &frmW3::txt13, u"BOX13", false },
    { &frmW3::txt12b, u"HIRE_WAGE", true },
    { &frmW3::txt14, u"SICKPAYTX", true },
    { &frmW3::txtContact, u"CONTACT_NAME", false },
    { &frmW3::txtPhone, u"PHONE", false },
    { &frmW3::txtFax, u"FAX", false },
    { &frmW3::txtEmail, u"EMAIL", false },
};
// The boxes that show names under the apostrophe rule.
const QStringList quotedColumns { u"E_NAME"_s, u"E_NAME2"_s, u"E_ADDRLN1"_s, u"E_ADDRLN2"_s, u"E_CSZ"_s,
    u"CONTACT_NAME"_s };

} // namespace

frmW3::frmW3(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"frmW3"_s);
    setWindowTitle(u"Tax Form W-3"_s);
    setFixedSize(vexa::ui::twipsSize(11400, 8100));
    setAttribute(Qt::WA_DeleteOnClose);

    // Heading
    QFont big = font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    caption(this, u"33333"_s, 60, 60, 900);
    lblRecordUpdated = vexa::ui::make<QLabel>(this, u"lblRecordUpdated"_s);
    QFont bold = font();
    bold.setBold(true);
    lblRecordUpdated->setFont(bold);
    place(lblRecordUpdated, 1000, 60, 2600, 240);
    lblRecordUpdated->hide();
    caption(this, u"D O  N O T   S T A P L E"_s, 3700, 60, 2300);
    caption(this, u"Filing Method "_s, 7300, 75, 1300);
    cboMethod = vexa::ui::make<QComboBox>(this, u"cboMethod"_s);
    place(cboMethod, 8600, 40, 1400, 315);

    caption(this, u"a  Control number"_s, 60, 420, 2400);
    txtControl = box(this, u"txtControl"_s, 60, 660, 2400);
    txtControl->setAlignment(Qt::AlignCenter);
    QLabel* form = caption(this, u"Form"_s, 3000, 520, 500);
    QLabel* w3 = caption(this, u"W-3"_s, 3500, 420, 900, 420);
    w3->setFont(big);
    lblFormYear = vexa::ui::make<QLabel>(this, u"lblFormYear"_s);
    lblFormYear->setFont(big);
    place(lblFormYear, 4400, 420, 900, 420);
    (void)form;
    QLabel* title = caption(this, u"Transmittal of Wage and Tax Statements "_s, 5400, 420, 3600, 300);
    title->setFont(bold);
    caption(this, u"OMB No. 1545-0008"_s, 9300, 420, 2000);
    caption(this, u"Department of the Treasury Internal Revenue Service "_s, 5400, 720, 5900);

    // Box b: the kinds of payer and of employer.
    caption(this, u"b  Kind of Payer"_s, 60, 1100, 1400, 420)->setWordWrap(true);
    const std::pair<QLineEdit * frmW3::*, const char16_t*> payerKinds[] = {
        { &frmW3::txt941, u"941" },
        { &frmW3::txtMilitary, u"Military" },
        { &frmW3::txt943, u"943" },
        { &frmW3::txt944, u"944" },
        { &frmW3::txtCT1, u"CT-1" },
        { &frmW3::txtHouseHold, u"Hshld. emp." },
        { &frmW3::txtMedicare, u"Medicare govt. emp." },
        { &frmW3::txtSickPayCheck, u"Third-party sick pay" },
    };
    const QString payerNames[] = { u"txt941"_s, u"txtMilitary"_s, u"txt943"_s, u"txt944"_s, u"txtCT1"_s,
        u"txtHouseHold"_s, u"txtMedicare"_s, u"txtSickPayCheck"_s };
    int left = 1500;
    for (std::size_t i = 0; i < std::size(payerKinds); ++i, left += 1230) {
        QLabel* l = caption(this, QString::fromUtf16(payerKinds[i].second), left, 1020, 1200, 420);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        this->*payerKinds[i].first = markBox(this, payerNames[i], left + 457, 1470);
    }
    caption(this, u"Kind of Employer (Check one)"_s, 60, 1940, 1400, 420)->setWordWrap(true);
    const std::pair<QLineEdit * frmW3::*, const char16_t*> employerKinds[] = {
        { &frmW3::txtNoneApply, u"None apply" },
        { &frmW3::txt501cNonGovt, u"501c non-govt." },
        { &frmW3::txtStateNon501c, u"State/local non-501c" },
        { &frmW3::txtState501c, u"State/local 501c" },
        { &frmW3::txtFederalGovt, u"Federal govt." },
    };
    const QString employerNames[] = { u"txtNoneApply"_s, u"txt501cNonGovt"_s, u"txtStateNon501c"_s,
        u"txtState501c"_s, u"txtFederalGovt"_s };
    left = 1500;
    for (std::size_t i = 0; i < std::size(employerKinds); ++i, left += 1600) {
        QLabel* l = caption(this, QString::fromUtf16(employerKinds[i].second), left, 1860, 1560, 420);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        this->*employerKinds[i].first = markBox(this, employerNames[i], left + 637, 2310);
    }

    // The employer's boxes on the left.
    caption(this, u"c  Total number of Forms W-2"_s, 60, 2760, 2700);
    txtC = lockedBox(this, u"txtC"_s, 60, 3000, 2400);
    txtC->setAlignment(Qt::AlignCenter);
    caption(this, u"d  Establishment number"_s, 2900, 2760, 2600);
    txtD = box(this, u"txtD"_s, 2900, 3000, 2400);
    txtD->setAlignment(Qt::AlignCenter);
    caption(this, u"e  Employer identification number (EIN)"_s, 60, 3320, 5300);
    txtE = lockedBox(this, u"txtE"_s, 60, 3560, 2400);
    txtE->setMaxLength(11);
    txtE->setAlignment(Qt::AlignCenter);
    caption(this, u"f  Employer's name"_s, 60, 3880, 5300);
    Label66 = lockedBox(this, u"Label66"_s, 60, 4120, 5240);
    txtComp2 = lockedBox(this, u"txtComp2"_s, 60, 4405, 5240);
    caption(this, u"g  Employer's address and ZIP code"_s, 60, 4720, 5300);
    Label67 = lockedBox(this, u"Label67"_s, 60, 4960, 5240);
    Label68 = lockedBox(this, u"Label68"_s, 60, 5245, 5240);
    Label69 = lockedBox(this, u"Label69"_s, 60, 5530, 5240);
    caption(this, u"h  Other EIN used this year"_s, 60, 5880, 5300);
    txtH = box(this, u"txtH"_s, 60, 6120, 2400);

    // The amounts on the right, two columns as on the paper form.
    const std::tuple<QLineEdit * frmW3::*, const char16_t*, const char16_t*> amounts[] = {
        { &frmW3::txt1, u"txt1", u"1  Wages, tips, other compensation" },
        { &frmW3::txt2, u"txt2", u"2  Federal income tax withheld" },
        { &frmW3::txt3, u"txt3", u"3  Social security wages" },
        { &frmW3::txt4, u"txt4", u"4  Social security tax withheld" },
        { &frmW3::txt5, u"txt5", u"5  Medicare wages and tips" },
        { &frmW3::txt6, u"txt6", u"6  Medicare tax withheld" },
        { &frmW3::txt7, u"txt7", u"7  Social security tips" },
        { &frmW3::txt8, u"txt8", u"8  Allocated tips" },
        { &frmW3::txt10, u"txt10", u"10  Dependent care benefits" },
        { &frmW3::txt11, u"txt11", u"11  Nonqualified plans" },
        { &frmW3::txt12a, u"txt12a", u"12a  Deferred compensation" },
        { &frmW3::txt13, u"txt13", u"13  For third-party sick pay use only" },
    };
    for (std::size_t i = 0; i < std::size(amounts); ++i) {
        const int l = 5700 + int(i % 2) * 2850;
        const int top = 2760 + int(i / 2) * 560;
        const auto& [member, name, text] = amounts[i];
        caption(this, QString::fromUtf16(text), l, top, 2800);
        QLineEdit* b = member == &frmW3::txt13
            ? box(this, QString::fromUtf16(name), l, top + 240, 2600)
            : lockedBox(this, QString::fromUtf16(name), l, top + 240, 2600);
        if (member != &frmW3::txt13)
            b->setAlignment(Qt::AlignRight);
        this->*member = b;
    }
    caption(this, u"14  Income tax withheld by payer of third-party sick pay"_s, 5700, 6120, 5600);
    txt14 = box(this, u"txt14"_s, 5700, 6360, 2600);
    txt14->setAlignment(Qt::AlignRight);
    txt9 = box(this, u"txt9"_s, 0, 0, 100);
    txt12b = box(this, u"txt12b"_s, 0, 0, 100);
    txtState = box(this, u"txtState"_s, 0, 0, 100);
    for (QLineEdit* hidden : { txt9, txt12b, txtState })
        hidden->hide();

    // The state line.
    caption(this, u"15  State"_s, 60, 6760, 1000);
    cboState = vexa::ui::make<QComboBox>(this, u"cboState"_s);
    cboState->setEditable(true);
    cboState->setInsertPolicy(QComboBox::NoInsert);
    place(cboState, 60, 7000, 1000, 315);
    caption(this, u"Employer's State ID. No."_s, 1150, 6760, 2300);
    txtStateID = box(this, u"txtStateID"_s, 1150, 7000, 2250);
    const std::tuple<QLineEdit * frmW3::*, const char16_t*, const char16_t*> stateAmounts[] = {
        { &frmW3::txt16, u"txt16", u"16  State wages, tips, etc." },
        { &frmW3::txt17, u"txt17", u"17  State income tax" },
        { &frmW3::txt18, u"txt18", u"18  Local wages, tips, etc." },
        { &frmW3::txt19, u"txt19", u"19  Local income tax" },
    };
    left = 3500;
    for (const auto& [member, name, text] : stateAmounts) {
        caption(this, QString::fromUtf16(text), left, 6760, 1950);
        this->*member = lockedBox(this, QString::fromUtf16(name), left, 7000, 1850);
        (this->*member)->setAlignment(Qt::AlignRight);
        left += 1960;
    }

    // The contact.
    caption(this, u"Contact person"_s, 60, 7440, 3000);
    txtContact = box(this, u"txtContact"_s, 60, 7680, 3300);
    caption(this, u"Telephone number"_s, 3500, 7440, 1900);
    txtPhone = box(this, u"txtPhone"_s, 3500, 7680, 1850);
    txtPhone->setMaxLength(15);
    caption(this, u"Fax number"_s, 5460, 7440, 1900);
    txtFax = box(this, u"txtFax"_s, 5460, 7680, 1850);
    txtFax->setMaxLength(15);
    caption(this, u"Email address"_s, 7420, 7440, 3000);
    txtEmail = box(this, u"txtEmail"_s, 7420, 7680, 3880);

    Timer1 = new vexa::ui::BlinkTimer([this](int ticks) { Timer1_Timer(ticks); }, this);
    paintForm(this);

    // Events
    connect(cboMethod, &QComboBox::activated, this, vexa::ui::Guarded([this] { cboMethod_Click(); }));
    connect(cboState, &QComboBox::activated, this, vexa::ui::Guarded([this] { cboState_Click(); }));
    vexa::ui::VbEvents& events = vexa::ui::VbEvents::of(this);
    events.selectAllOnEntry({ txtControl, txtD, txtE, Label66, txtComp2, Label67, Label68, Label69, txtH,
        txt13, txt14, txtStateID, txtContact, txtPhone, txtFax, txtEmail });
    const std::initializer_list<QWidget*> typed { txt941, txtMilitary, txt943, txt944, txtCT1, txtHouseHold,
        txtMedicare, txtSickPayCheck, txtNoneApply, txt501cNonGovt, txtStateNon501c, txtState501c,
        txtFederalGovt, txt14, txtContact, txtPhone, txtFax };
    events.onKeyPress(typed, [this](QWidget* b, int& key) { boxKeyPress(b, key); });
    events.onLostFocus(typed, [this](QWidget* b) { boxLostFocus(b); });
    events.onGotFocus({ txt944 }, [this](QWidget*) { txt944->setText(txt944->text().toUpper()); });
    const std::initializer_list<QWidget*> marks { txt941, txtMilitary, txt943, txt944, txtCT1, txtHouseHold,
        txtMedicare, txtSickPayCheck, txtNoneApply, txt501cNonGovt, txtStateNon501c, txtState501c,
        txtFederalGovt };
    events.onClick(marks, [this](QWidget* b) {
        auto* mark = static_cast<QLineEdit*>(b);
        if (mark == txtSickPayCheck)
            markClick(mark, {});
        else
            markClick(mark, payerMarks().contains(mark) ? payerMarks() : employerMarks());
    });

    const QList<QWidget*> order { txtControl, txt941, txtMilitary, txt943, txt944, txtCT1, txtHouseHold,
        txtMedicare, txtSickPayCheck, txtNoneApply, txt501cNonGovt, txtStateNon501c, txtState501c,
        txtFederalGovt, txtC, txtD, txtH, txtStateID, txtContact, txtEmail, txt1, txt2, txt3, txt4, txt5,
        txt6, txt7, txt8, txt10, txt11, txt12a, txt13, txt14, txt16, txt17, txt18, txt19, txtPhone, txtFax,
        txtE, Label66, txtComp2, Label67, Label68, Label69, cboState, cboMethod };
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    Forms::onActivate(this, vexa::ui::Guarded([this] { Form_Activate(); }));

    // Loading
    lblFormYear->setText(QString::number(taxyear::year));
    cboMethod->addItems({ QString(), u"Paper"_s, u"E-File"_s, u"All"_s });
    cboMethod->setCurrentIndex(-1);
    const SharedState& state = sharedState();
    if (m_payerName.isEmpty())
        m_payerName = state.SelectedPayerName;
    cboMethod->setEnabled(!state.ListCompanyID.isEmpty());
    bringRowsUpToDate();
    Timer1->stop();
    vexa::ui::BlinkService::instance().setTicks(0);

    placeBesideList(this, u"Tax Form W-3"_s);
}

frmW3::~frmW3() = default;

// Both stored rows of the payer follow its forms as they are now: the e-filed one the forms exported
// since the last look, the paper one whatever changed the forms outside the W-2 screen.
void frmW3::bringRowsUpToDate()
{
    if (payer() <= 0 || !dbObj().isOpen())
        return;
    auto guard = dbObj().transaction();
    for (const FilingMethod method : { FilingMethod::Paper, FilingMethod::EFile })
        if (modW3::storeW3(payer(), method) == modW3::StoreResult::Failed)
            return;
    guard.commit();
}

void frmW3::takePayer(const QString& payerText)
{
    SetNameW3(payerText);
    enableMethod(true);
    bringRowsUpToDate();
}

int frmW3::payer() const
{
    return sharedState().ListCompanyID.toInt();
}

QList<QLineEdit*> frmW3::payerMarks() const
{
    return { txt941, txtMilitary, txt943, txt944, txtCT1, txtHouseHold, txtMedicare };
}

QList<QLineEdit*> frmW3::employerMarks() const
{
    return { txtNoneApply, txt501cNonGovt, txtStateNon501c, txtState501c, txtFederalGovt };
}

void frmW3::Form_Activate()
{
    showStatus(u"Tax Form W-3"_s);
}

void frmW3::closeEvent(QCloseEvent* e)
{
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
    for (const Bound& b : bound)
        (this->*b.box)->clear();
    for (QLineEdit* e : { txtState, txtStateID, txt16, txt17, txt18, txt19 })
        e->clear();
}

// ---- the filing method ------------------------------------------------------------------------------

void frmW3::cboMethod_Click()
{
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
    if (method == FilingMethod::All)
        showAllMethods();
    else if (!LoadW3ForFiling(method))
        return;
    SearchEmployeeW3(method);
    showStates(method);
}

bool frmW3::LoadW3ForFiling(FilingMethod method)
{
    QList<BoundBox> boxes;
    for (const Bound& b : bound)
        boxes.append({ this->*b.box, QString::fromUtf16(b.column), b.amount });
    const bool found = showRow(u"W3"_s, u"COMPFEDID = ? AND FILING = ?"_s,
        { payer(), modW3::filingCode(method) }, boxes, quotedColumns);
    if (!found) {
        ClearW3();
        lblRecordUpdated->hide();
        prompts().MsgBox(noInformation, vexa::prompts::vbInformation, u"No Information"_s);
    }
    return found;
}

void frmW3::showAllMethods()
{
    const modW3::Totals totals = modW3::computeW3Totals(payer(), FilingMethod::All);
    const std::optional<modCompany::PayerCopy> company = modCompany::storedPayerCopy(payer());
    ClearW3();
    if (!totals.ok || totals.rows == 0 || !company) {
        prompts().MsgBox(
            u"No W3 information for this company."_s, vexa::prompts::vbInformation, u"No Information"_s);
        return;
    }
    txtC->setText(QString::number(totals[u"TOT_FORMS"_s]));
    for (const Bound& b : bound) {
        if (b.amount && totals.values.contains(QString::fromUtf16(b.column)))
            (this->*b.box)->setText(shownCents(totals[QString::fromUtf16(b.column)]));
    }
    txtE->setText(company->ein);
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
        for (const Bound& b : bound) {
            if (marks.columns[i] == QString::fromUtf16(b.column))
                (this->*b.box)->setText(marks.values[i].toString());
        }
    }
}

void frmW3::SearchEmployeeW3(FilingMethod method)
{
    if (sharedState().ListCompanyID.isEmpty())
        return;
    QList<DataListWindow::KeyedEntry> entries;
    for (const modW3::W2ListEntry& e : modW3::w2ListEntries(payer(), method))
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
    const QStringList states = modW3::w3States(payer(), method);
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
    // Box c follows the state on the screen; the stored count is the totals' own.
    txtC->setText(line.forms == 0 ? QString() : QString::number(line.forms));
    txt16->setText(shownCents(line.stateWages));
    txt17->setText(shownCents(line.stateTax));
    txt18->setText(shownCents(line.localWages));
    txt19->setText(shownCents(line.localTax));
}

// ---- the boxes --------------------------------------------------------------------------------------

void frmW3::boxKeyPress(QWidget* b, int& key)
{
    auto* box = static_cast<QLineEdit*>(b);
    if (box == txtSickPayCheck)
        markKey(box, key, {});
    else if (payerMarks().contains(box))
        markKey(box, key, payerMarks());
    else if (employerMarks().contains(box))
        markKey(box, key, employerMarks());
    else if (box == txt14)
        amountKey(key);
    else if (box == txtContact)
        key = QChar(key).toUpper().unicode();
    else if (box == txtPhone || box == txtFax)
        vexa::ui::applyFormattedKey(box, key, phoneMask());
}

void frmW3::boxLostFocus(QWidget* b)
{
    auto* box = static_cast<QLineEdit*>(b);
    if (box == txt14)
        box->setText(shownAmount(box->text()));
    else if (box->maxLength() == 1 && box != txt944)
        box->setText(box->text().toUpper());
}

// ---- saving -----------------------------------------------------------------------------------------

bool frmW3::UpdateW3()
{
    if (Label66->text().isEmpty())
        return false;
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
    if (txtE->text().isEmpty())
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
    for (const Bound& b : bound) {
        if ((this->*b.box)->maxLength() == 1)
            e.marks.set(QString::fromUtf16(b.column), (this->*b.box)->text());
    }
    e.contact = txtContact->text();
    e.phone = txtPhone->text();
    e.fax = txtFax->text();
    e.email = txtEmail->text();
    if (!modW3::saveW3Entry(payer(), *m_method, e)) {
        prompts().MsgBox(u"The W-3 could not be saved. Nothing was changed."_s, vexa::prompts::vbExclamation);
        return false;
    }
    startStatusBlink(lblRecordUpdated, updatedText, Timer1);
    return true;
}

void frmW3::Timer1_Timer(int ticks)
{
    blinkStatus(lblRecordUpdated, updatedText, ticks, Timer1);
}
