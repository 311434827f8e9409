#include "transmittals/ui/frmW3C.h"

#include "transmittals/ScreenSave.h"
#include "transmittals/modW3C.h"
#include "transmittals/ui/TransmittalBoxes.h"

#include "common/DataListWindow.h"
#include "common/DbRoutines.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "common/TaxYear.h"
#include "common/morvconst.h"
#include "platform/prompts/BusyCursor.h"
#include "platform/prompts/Handler.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Blink.h"
#include "platform/ui/ComboText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/VbEvents.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/vb.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using namespace vexa::transmittals::ui;
using vexa::prompts::prompts;
using vexa::ui::place;

namespace {

const QString updatedText = u"W-3C form updated."_s;
const QString dateMessage = u"Please enter a valid date - XX/XX/XXXX."_s;

// The W-3C columns the boxes show, in the order the row is read.
struct Bound {
    QLineEdit* frmW3C::*box;
    const char16_t* column;
    bool amount;
};
const Bound bound[] = {
    { &frmW3C::txtYear, u"YR_CORR", false },
    { &frmW3C::txtForm, u"FORM_NAME", false },
    { &frmW3C::txtPayer, u"E_NAME", false },
    { &frmW3C::txtPayer2, u"E_NAME2", false },
    { &frmW3C::txtAddress1, u"E_ADDRLN1", false },
    { &frmW3C::txtCSZ, u"E_CSZ", false },
    { &frmW3C::txtTotal, u"FORMCOUNT", false },
    { &frmW3C::txtEstablish, u"ESTN_NUMB", false },
    { &frmW3C::txtFedID, u"E_FEDIDNO", false },
    { &frmW3C::txtStateID, u"E_ID_LN1", false },
    { &frmW3C::txtIncorFedID, u"E_INCOR_EIN", false },
    { &frmW3C::txtIncorEstablish, u"INCOR_STB_NUM", false },
    { &frmW3C::txtIncorr_StateID, u"INCOR_STATE_ID", false },
    { &frmW3C::chk941, u"CHK941", false },
    { &frmW3C::chkHshld, u"CHKHSHLD", false },
    { &frmW3C::chk943, u"CHK943", false },
    { &frmW3C::chkCT1, u"CHKCT1", false },
    { &frmW3C::chkMilitary, u"CHKMILITARY", false },
    { &frmW3C::chkMedGov, u"CHKMEDICARE", false },
    { &frmW3C::chk218, u"CHKSEC218", false },
    { &frmW3C::chkSickpay, u"CHKTHIRDPARTY", false },
    { &frmW3C::chkNoneApply, u"NONEAPPLY", false },
    { &frmW3C::chk501cNonGovt, u"501cNonGovt", false },
    { &frmW3C::chkStateNon501c, u"StateNon501c", false },
    { &frmW3C::chkState501c, u"State501c", false },
    { &frmW3C::chkFederalGovt, u"FederalGovt", false },
    { &frmW3C::txt1a, u"WAGES", true },
    { &frmW3C::txt2a, u"FEDTX_WH", true },
    { &frmW3C::txt3a, u"SS_WAGES", true },
    { &frmW3C::txt4a, u"SSTX_WH", true },
    { &frmW3C::txt5a, u"MED_WAGES", true },
    { &frmW3C::txt6a, u"MEDTX_WH", true },
    { &frmW3C::txt7a, u"SS_TIPS", true },
    { &frmW3C::txt8a, u"ALLOC_TPS", true },
    { &frmW3C::txt9a, u"ADV_EIC", true },
    { &frmW3C::txt10a, u"DEP_CARE", true },
    { &frmW3C::txt11a, u"NON_PLAN", true },
    { &frmW3C::txt12a, u"CODE1", true },
    { &frmW3C::txtHIREa, u"HIRE_WAGE", true },
    { &frmW3C::txt14a, u"SICKPAYTX", true },
    { &frmW3C::txtStwg_a, u"STWGS_LN1", true },
    { &frmW3C::txtStTx_a, u"STTX_LN1", true },
    { &frmW3C::txtLocalWg_a, u"LOCWG_LN1", true },
    { &frmW3C::txtLocalTx_a, u"LOCTX_LN1", true },
    { &frmW3C::txt1b, u"CORR_WAGE", true },
    { &frmW3C::txt2b, u"CORR_FDTX", true },
    { &frmW3C::txt3b, u"CORR_SSWG", true },
    { &frmW3C::txt4b, u"CORR_SSTX", true },
    { &frmW3C::txt5b, u"CORR_MED", true },
    { &frmW3C::txt6b, u"CORR_MTAX", true },
    { &frmW3C::txt7b, u"CORR_SSTP", true },
    { &frmW3C::txt8b, u"CORR_ALLO", true },
    { &frmW3C::txt9b, u"CORR_EIC", true },
    { &frmW3C::txt10b, u"CORR_DEP", true },
    { &frmW3C::txt11b, u"CORR_NON", true },
    { &frmW3C::txt12b, u"CORR_CODE1", true },
    { &frmW3C::txtHIREb, u"CORR_HIRE_WAGE", true },
    { &frmW3C::txt14b, u"CORR_SICKPAY", true },
    { &frmW3C::txtStWg_b, u"CORR_STWG", true },
    { &frmW3C::txtStTx_b, u"CORR_STTX", true },
    { &frmW3C::txtLocalWg_b, u"CORR_LCWG", true },
    { &frmW3C::txtLocalTx_b, u"CORR_LCTX", true },
    { &frmW3C::txtDesc1, u"DESC1", false },
    { &frmW3C::txtDesc2, u"DESC2", false },
    { &frmW3C::chkYes, u"CHKYES", false },
    { &frmW3C::chkNo, u"CHKNO", false },
    { &frmW3C::txtContact, u"CONTACT", false },
    { &frmW3C::txtPhone, u"PHONE", false },
    { &frmW3C::txtFax, u"FAX", false },
    { &frmW3C::txtEmail, u"EMAIL", false },
};

// The amount pairs: previously reported and corrected, with the box number and caption.
struct Pair {
    QLineEdit* frmW3C::*a;
    QLineEdit* frmW3C::*b;
    const char16_t* aName;
    const char16_t* bName;
    const char16_t* number;
    const char16_t* caption;
};
const Pair amountPairs[] = {
    { &frmW3C::txt1a, &frmW3C::txt1b, u"txt1a", u"txt1b", u"1", u"Wages, tips, other compensation" },
    { &frmW3C::txt2a, &frmW3C::txt2b, u"txt2a", u"txt2b", u"2", u"Federal income tax withheld" },
    { &frmW3C::txt3a, &frmW3C::txt3b, u"txt3a", u"txt3b", u"3", u"Social security wages" },
    { &frmW3C::txt4a, &frmW3C::txt4b, u"txt4a", u"txt4b", u"4", u"Social security tax withheld" },
    { &frmW3C::txt5a, &frmW3C::txt5b, u"txt5a", u"txt5b", u"5", u"Medicare wages and tips" },
    { &frmW3C::txt6a, &frmW3C::txt6b, u"txt6a", u"txt6b", u"6", u"Medicare tax withheld" },
    { &frmW3C::txt7a, &frmW3C::txt7b, u"txt7a", u"txt7b", u"7", u"Social security tips" },
    { &frmW3C::txt8a, &frmW3C::txt8b, u"txt8a", u"txt8b", u"8", u"Allocated tips" },
    { &frmW3C::txt9a, &frmW3C::txt9b, u"txt9a", u"txt9b", u"9", u"Advance EIC payments" },
    { &frmW3C::txt10a, &frmW3C::txt10b, u"txt10a", u"txt10b", u"10", u"Dependent care benefits" },
    { &frmW3C::txt11a, &frmW3C::txt11b, u"txt11a", u"txt11b", u"11", u"Nonqualified plans" },
    { &frmW3C::txt12a, &frmW3C::txt12b, u"txt12a", u"txt12b", u"12a", u"Deferred compensation" },
    { &frmW3C::txtHIREa, &frmW3C::txtHIREb, u"txtHIREa", u"txtHIREb", u"12b", u"HIRE exempt wages & tips" },
    { &frmW3C::txt14a, &frmW3C::txt14b, u"txt14a", u"txt14b", u"14",
        u"Inc. tax w/h by 3rd party sick pay payer" },
    { &frmW3C::txtStwg_a, &frmW3C::txtStWg_b, u"txtStwg_a", u"txtStWg_b", u"16", u"State wages, tips, etc." },
    { &frmW3C::txtStTx_a, &frmW3C::txtStTx_b, u"txtStTx_a", u"txtStTx_b", u"17", u"State income tax" },
    { &frmW3C::txtLocalWg_a, &frmW3C::txtLocalWg_b, u"txtLocalWg_a", u"txtLocalWg_b", u"18",
        u"Local wages, tips, etc." },
    { &frmW3C::txtLocalTx_a, &frmW3C::txtLocalTx_b, u"txtLocalTx_a", u"txtLocalTx_b", u"19",
        u"Local income tax" },
};

QString dateTitle()
{
    return vexa::prompts::programTitle() + u" - W-3C"_s;
}

} // namespace

frmW3C::frmW3C(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"frmW3C"_s);
    setWindowTitle(u"Tax Form W-3C"_s);
    setFixedSize(vexa::ui::twipsSize(11800, 8700));
    setAttribute(Qt::WA_DeleteOnClose);
    QFont bold = font();
    bold.setBold(true);
    QFont big = bold;
    big.setPointSizeF(big.pointSizeF() * 1.4);

    // Heading
    caption(this, u"Form"_s, 60, 120, 500);
    caption(this, u"W-3C"_s, 560, 40, 1000, 400)->setFont(big);
    caption(this, u"55555"_s, 60, 440, 1000);
    caption(this, u"a  Tax year/Form corrected"_s, 1700, 40, 2400);
    cboYear = vexa::ui::make<QComboBox>(this, u"cboYear"_s);
    cboYear->setEditable(true);
    cboYear->setInsertPolicy(QComboBox::NoInsert);
    cboYear->setToolTip(u"Click this drop-down list to select the year for W3C tax"_s);
    place(cboYear, 1700, 280, 1200, 315);
    QLabel* hint = caption(
        this, u"Click the Tax year drop-down list to select the year for W3C tax."_s, 3000, 240, 3000, 420);
    hint->setWordWrap(true);
    caption(this, u"OMB No. 1545-0008"_s, 6200, 40, 2000);
    lblRecordUpdated = vexa::ui::make<QLabel>(this, u"lblRecordUpdated"_s);
    lblRecordUpdated->setFont(bold);
    place(lblRecordUpdated, 9100, 40, 2600, 240);
    lblRecordUpdated->hide();
    caption(this, u"Transmittal of Corrected Wage and Tax Statements"_s, 6200, 300, 5200)->setFont(bold);
    txtYear = box(this, u"txtYear"_s, 0, 0, 100);
    txtForm = box(this, u"txtForm"_s, 0, 0, 100);

    // The employer on the left.
    caption(this, u"b  Employer's name, address, and ZIP code"_s, 60, 720, 5400);
    txtPayer = box(this, u"txtPayer"_s, 60, 960, 5400);
    txtPayer2 = box(this, u"txtPayer2"_s, 60, 1245, 5400);
    txtAddress1 = box(this, u"txtAddress1"_s, 60, 1530, 5400);
    txtCSZ = box(this, u"txtCSZ"_s, 60, 1815, 5400);

    caption(this, u"c  Kind of Payer (Check one)"_s, 60, 2160, 5400);
    const std::pair<QLineEdit * frmW3C::*, const char16_t*> payerKinds[] = {
        { &frmW3C::chk941, u"941/941-SS" },
        { &frmW3C::chkMilitary, u"Military" },
        { &frmW3C::chk943, u"943" },
        { &frmW3C::chk218, u"944/944-SS" },
        { &frmW3C::chkCT1, u"CT-1" },
        { &frmW3C::chkHshld, u"Hshld emp." },
        { &frmW3C::chkMedGov, u"Medicare govt. emp." },
        { &frmW3C::chkSickpay, u"Third-party sick pay" },
    };
    const QString payerNames[] = { u"chk941"_s, u"chkMilitary"_s, u"chk943"_s, u"chk218"_s, u"chkCT1"_s,
        u"chkHshld"_s, u"chkMedGov"_s, u"chkSickpay"_s };
    for (int i = 0; i < 8; ++i) {
        const int left = 60 + (i % 3) * 1830;
        const int top = 2400 + (i / 3) * 300;
        this->*payerKinds[i].first = markBox(this, payerNames[i], left, top);
        caption(this, QString::fromUtf16(payerKinds[i].second), left + 330, top + 20, 1480);
    }
    caption(this, u"Kind of Employer (Check one)"_s, 60, 3330, 5400);
    const std::pair<QLineEdit * frmW3C::*, const char16_t*> employerKinds[] = {
        { &frmW3C::chkNoneApply, u"Non apply" },
        { &frmW3C::chk501cNonGovt, u"501c non-govt" },
        { &frmW3C::chkStateNon501c, u"State/local non-501c" },
        { &frmW3C::chkState501c, u"State/local 501c" },
        { &frmW3C::chkFederalGovt, u"Federal govt." },
    };
    const QString employerNames[] = { u"chkNoneApply"_s, u"chk501cNonGovt"_s, u"chkStateNon501c"_s,
        u"chkState501c"_s, u"chkFederalGovt"_s };
    for (int i = 0; i < 5; ++i) {
        const int left = 60 + (i % 3) * 1830;
        const int top = 3570 + (i / 3) * 300;
        this->*employerKinds[i].first = markBox(this, employerNames[i], left, top);
        caption(this, QString::fromUtf16(employerKinds[i].second), left + 330, top + 20, 1480);
    }

    caption(this, u"d  Number of Forms W-2c"_s, 60, 4200, 2600);
    txtTotal = lockedBox(this, u"txtTotal"_s, 60, 4440, 2500);
    caption(this, u"e  Employer's Federal EIN"_s, 2800, 4200, 2700);
    txtFedID = box(this, u"txtFedID"_s, 2800, 4440, 2660);
    caption(this, u"f  Establishment number"_s, 60, 4760, 2600);
    txtEstablish = box(this, u"txtEstablish"_s, 60, 5000, 2500);
    caption(this, u"g  Employer's state I.D. number"_s, 2800, 4760, 2700);
    cboState = vexa::ui::make<QComboBox>(this, u"cboState"_s);
    cboState->setEditable(true);
    cboState->setInsertPolicy(QComboBox::NoInsert);
    place(cboState, 2800, 4990, 800, 315);
    txtStateID = box(this, u"txtStateID"_s, 3660, 5000, 1800);
    caption(this, u"h  Employer's INCORRECT Federal EIN"_s, 60, 5320, 2700);
    txtIncorFedID = box(this, u"txtIncorFedID"_s, 60, 5560, 2500);
    caption(this, u"i  Incorrect establishment no."_s, 2800, 5320, 2700);
    txtIncorEstablish = box(this, u"txtIncorEstablish"_s, 2800, 5560, 2660);
    caption(this, u"j  Employer's INCORRECT state ID no."_s, 60, 5880, 2700);
    txtIncorr_StateID = box(this, u"txtIncorr_StateID"_s, 60, 6120, 2500);
    QLabel* only = caption(
        this, u"Complete boxes h, i, or j only if incorrect on last form filed."_s, 2800, 5900, 2660, 480);
    only->setWordWrap(true);
    txtStateName = box(this, u"txtStateName"_s, 0, 0, 100);
    txtIncorrState = box(this, u"txtIncorrState"_s, 0, 0, 100);
    for (QLineEdit* hidden : { txtYear, txtForm, txtStateName, txtIncorrState })
        hidden->hide();

    caption(this, u"Explain decreases here:"_s, 60, 6480, 5400);
    txtDesc1 = box(this, u"txtDesc1"_s, 60, 6720, 5400);
    txtDesc1->setMaxLength(75);
    txtDesc2 = box(this, u"txtDesc2"_s, 60, 7005, 5400);
    txtDesc2->setMaxLength(75);

    // The amounts on the right: each box previously reported and corrected.
    QLabel* before = caption(this, u"Total of amounts previously reported as shown on enclosed Forms W-2c."_s,
        8550, 720, 1550, 640);
    QLabel* after = caption(
        this, u"Total of corrected amounts as shown on enclosed Forms W-2c."_s, 10150, 720, 1550, 640);
    for (QLabel* l : { before, after })
        l->setWordWrap(true);
    int top = 1400;
    for (const Pair& p : amountPairs) {
        caption(this, QString::fromUtf16(p.number) + u"  "_s + QString::fromUtf16(p.caption), 5750, top + 20,
            2780);
        this->*p.a = box(this, QString::fromUtf16(p.aName), 8550, top, 1550);
        this->*p.b = box(this, QString::fromUtf16(p.bName), 10150, top, 1550);
        (this->*p.a)->setAlignment(Qt::AlignRight);
        (this->*p.b)->setAlignment(Qt::AlignRight);
        top += 305;
    }

    // The adjustment question, the date filed and the contact.
    QLabel* question = caption(this,
        u"Has an adjustment been made on an employment tax return filed with the Internal Revenue Service?"_s,
        60, 7340, 6600, 480);
    question->setWordWrap(true);
    chkYes = markBox(this, u"chkYes"_s, 6700, 7400);
    caption(this, u"Yes"_s, 7020, 7420, 500);
    chkNo = markBox(this, u"chkNo"_s, 7550, 7400);
    caption(this, u"No"_s, 7870, 7420, 500);
    caption(this, u"Date filed"_s, 8400, 7420, 1000);
    txtDate = box(this, u"txtDate"_s, 9400, 7400, 2300);
    txtDate->setMaxLength(10);
    caption(this, u"Contact person"_s, 60, 7960, 3000);
    txtContact = box(this, u"txtContact"_s, 60, 8200, 3700);
    caption(this, u"Telephone number"_s, 3900, 7960, 1900);
    txtPhone = box(this, u"txtPhone"_s, 3900, 8200, 1850);
    txtPhone->setMaxLength(15);
    caption(this, u"Fax number"_s, 5850, 7960, 1900);
    txtFax = box(this, u"txtFax"_s, 5850, 8200, 1850);
    txtFax->setMaxLength(15);
    caption(this, u"E-mail address"_s, 7800, 7960, 3000);
    txtEmail = box(this, u"txtEmail"_s, 7800, 8200, 3900);

    Timer1 = new vexa::ui::BlinkTimer([this](int ticks) { Timer1_Timer(ticks); }, this);
    paintForm(this);

    // Events
    connect(cboYear, &QComboBox::activated, this, vexa::ui::Guarded([this] { cboYear_Click(); }));
    connect(cboState, &QComboBox::activated, this, vexa::ui::Guarded([this] { cboState_Click(); }));
    vexa::ui::VbEvents& events = vexa::ui::VbEvents::of(this);
    events.selectAllOnEntry({ chk941, chkMilitary, chk943, chk218, chkCT1, chkHshld, chkMedGov, chkSickpay,
        txtPayer, txtAddress1, txtCSZ, txtFedID, txtEstablish, txtStateID, txtIncorFedID, txtIncorEstablish,
        txtIncorr_StateID, txtDate });
    QList<QWidget*> typed { chk941, chkMilitary, chk943, chk218, chkCT1, chkHshld, chkMedGov, chkSickpay,
        chkYes, chkNo, txtPhone, txtFax, txtDate };
    for (const Pair& p : amountPairs)
        typed << this->*p.a << this->*p.b;
    for (QWidget* w : typed) {
        events.onKeyPress({ w }, [this](QWidget* b, int& key) { boxKeyPress(b, key); });
        events.onLostFocus({ w }, [this](QWidget* b) { boxLostFocus(b); });
    }
    events.onClick(
        { chk941, chkMilitary, chk943, chk218, chkCT1, chkHshld, chkMedGov, chkSickpay, chkYes, chkNo },
        [this](QWidget* b) {
            auto* mark = static_cast<QLineEdit*>(b);
            if (mark == chkSickpay)
                markClick(mark, {});
            else if (mark == chkYes || mark == chkNo)
                markClick(mark, { chkYes, chkNo }, true);
            else
                markClick(mark, payerMarks(), true);
        });

    QList<QWidget*> order { cboYear, txtPayer, txtPayer2, txtAddress1, txtCSZ, chk941, chkMilitary, chk943,
        chk218, chkCT1, chkHshld, chkMedGov, chkSickpay, chkNoneApply, chk501cNonGovt, chkStateNon501c,
        chkState501c, chkFederalGovt, txtTotal, txtFedID, txtEstablish, cboState, txtStateID, txtIncorFedID,
        txtIncorEstablish, txtIncorr_StateID, txtDesc1, txtDesc2 };
    for (const Pair& p : amountPairs)
        order << this->*p.a << this->*p.b;
    order << chkYes << chkNo << txtDate << txtContact << txtPhone << txtFax << txtEmail;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    Forms::onActivate(this, vexa::ui::Guarded([this] { Form_Activate(); }));

    // Loading
    ClearW3C();
    FillW3CYears();
    Timer1->stop();
    vexa::ui::BlinkService::instance().setTicks(0);
    placeBesideList(this, u"Tax Form W-3C"_s);
}

frmW3C::~frmW3C() = default;

int frmW3C::payer() const
{
    return sharedState().ListCompanyID.toInt();
}

QList<QLineEdit*> frmW3C::payerMarks() const
{
    return { chk941, chkMilitary, chk943, chk218, chkCT1, chkHshld, chkMedGov, chkSickpay };
}

bool frmW3C::isAmount(const QLineEdit* box) const
{
    for (const Pair& p : amountPairs) {
        if (box == this->*p.a || box == this->*p.b)
            return true;
    }
    return false;
}

void frmW3C::Form_Activate()
{
    showStatus(u"Tax Form W-3C"_s);
    FillW3CYears();
}

void frmW3C::closeEvent(QCloseEvent* e)
{
    Timer1->stop();
    e->accept();
}

void frmW3C::SetNameW3C(const QString& name)
{
    m_payerName = name;
}

void frmW3C::ClearW3C()
{
    for (const Bound& b : bound)
        (this->*b.box)->clear();
    txtDate->clear();
}

void frmW3C::FillW3CYears()
{
    cboYear->clear();
    cboYear->setEditText(QString());
    if (sharedState().ListCompanyID.isEmpty())
        return;
    QStringList years { QString() };
    DbRoutines::readSnap(u"SELECT YR_CORR FROM W3C WHERE COMPFEDID = ? ORDER BY YR_CORR"_s, { payer() },
        [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext())
                years << DbRoutines::text(rs, u"YR_CORR"_s);
        });
    cboYear->addItems(years);
    vexa::ui::setComboText(cboYear, QString());
}

// ---- the year -----------------------------------------------------------------------------------------

void frmW3C::cboYear_Click()
{
    ClearW3C();
    if (m_payerName.isEmpty())
        m_payerName = sharedState().SelectedPayerName;
    if (!m_payerName.isEmpty()) {
        SetLineObjW3C();
        DisplayDate();
        StateListW3C();
    }
    // The list window shows the payer's corrected statements again, with their counts.
    if (auto* list = dynamic_cast<DataListWindow*>(Forms::loaded(u"frmDataList"_s)))
        list->FillListSorted();
}

void frmW3C::takePayer(const QString& payerText)
{
    SetNameW3C(payerText);
    vexa::ui::BusyCursor busy;
    SetLineObjW3C();
}

void frmW3C::SetLineObjW3C()
{
    if (sharedState().ListCompanyID.isEmpty())
        return;
    const QString year = cboYear->currentText();
    QList<BoundBox> boxes;
    for (const Bound& b : bound)
        boxes.append({ this->*b.box, QString::fromUtf16(b.column), b.amount });
    if (showRow(
            u"W3C"_s, u"COMPFEDID = ? AND YR_CORR = ?"_s, { payer(), year }, boxes, modW3C::textColumns()))
        m_year = year;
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

void frmW3C::StateListW3C()
{
    cboState->clear();
    if (txtPayer->text().isEmpty())
        return;
    cboState->addItem(QString());
    cboState->addItems(modW3C::w3cStates(payer(), cboYear->currentText()));
    vexa::ui::setComboText(cboState, QString());
}

void frmW3C::cboState_Click()
{
    const QString chosen = cboState->currentText().trimmed();
    if (!chosen.isEmpty() && chosen == txtStateName->text())
        return;
    const modW3C::W3CStateLine line = modW3C::w3cStateLine(payer(), cboYear->currentText(), chosen);
    txtStateName->setText(line.state);
    txtIncorrState->setText(line.state);
    txtStateID->setText(line.stateId);
    txtIncorr_StateID->setText(line.incorrectStateId);
    txtTotal->setText(line.forms == 0 ? QString() : QString::number(line.forms));
    const QList<QLineEdit*> boxes { txtStwg_a, txtStTx_a, txtLocalWg_a, txtLocalTx_a, txtStWg_b, txtStTx_b,
        txtLocalWg_b, txtLocalTx_b };
    const QStringList columns = modW3C::w3cStateAmountColumns();
    for (qsizetype i = 0; i < boxes.size() && i < columns.size(); ++i)
        boxes[i]->setText(shownCents(line.amounts.value(columns[i])));
}

// ---- the boxes ----------------------------------------------------------------------------------------

void frmW3C::boxKeyPress(QWidget* b, int& key)
{
    auto* box = static_cast<QLineEdit*>(b);
    if (box == chkSickpay)
        markKey(box, key, {});
    else if (box == chkYes || box == chkNo)
        markKey(box, key, { chkYes, chkNo });
    else if (payerMarks().contains(box))
        markKey(box, key, payerMarks());
    else if (box == txtPhone || box == txtFax)
        vexa::ui::applyFormattedKey(box, key, phoneMask());
    else if (isAmount(box))
        amountKey(key);
}

void frmW3C::boxLostFocus(QWidget* b)
{
    auto* box = static_cast<QLineEdit*>(b);
    if (box == txtDate) {
        txtDate_LostFocus();
    } else if (isAmount(box)) {
        box->setText(shownAmount(box->text()));
        if (box != txt1b)
            return;
        // Box 1 corrected against previously reported: a zero beside an amount reads "-0-".
        auto zero = [](const QLineEdit* e) { return e->text().isEmpty() || e->text() == u"0.00"_s; };
        if (zero(txt1b) && !zero(txt1a))
            txt1b->setText(u"-0-"_s);
        if (zero(txt1a) && !zero(txt1b))
            txt1a->setText(u"-0-"_s);
    } else {
        box->setText(box->text().toUpper());
    }
}

void frmW3C::txtDate_LostFocus()
{
    if (sharedState().ListCompanyID.isEmpty() || txtDate->text().isEmpty())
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
    if (txtPayer->text().isEmpty())
        return false;
    const QString date = txtDate->text();
    if (!date.isEmpty() && !vexa::vb::IsDate(date)) {
        prompts().MsgBox(dateMessage, vexa::prompts::vbCritical, dateTitle());
        return false;
    }
    modW3C::W3CEntry e;
    for (const Bound& b : bound)
        e.columns.set(QString::fromUtf16(b.column), (this->*b.box)->text());
    if (!date.isEmpty())
        e.dateFiled = vexa::vb::CDate(date).toString(u"yyyy-MM-dd"_s);
    const QString year = m_year.isEmpty() ? txtYear->text() : m_year;
    if (!modW3C::saveW3CEntry(payer(), year, e)) {
        prompts().MsgBox(
            u"The W-3C could not be saved. Nothing was changed."_s, vexa::prompts::vbExclamation);
        return false;
    }
    startStatusBlink(lblRecordUpdated, updatedText, Timer1);
    return true;
}

void frmW3C::DeleteW3C()
{
    if (txtYear->text().isEmpty() || txtFedID->text().isEmpty() || txtTotal->text().isEmpty())
        return;
    if (prompts().MsgBox(u"Are you sure to delete this W3C record and its related W2C forms?"_s,
            vexa::prompts::vbYesNo + vexa::prompts::vbQuestion, u"W3C deleted"_s)
        != vexa::prompts::vbYes)
        return;
    if (!modW3C::deleteW3C(payer(), txtYear->text())) {
        prompts().MsgBox(
            u"The W-3C could not be deleted. Nothing was changed."_s, vexa::prompts::vbExclamation);
        return;
    }
    ClearW3C();
    m_year.clear();
    cboYear->setEditText(QString());
    FillW3CYears();
}

void frmW3C::Timer1_Timer(int ticks)
{
    blinkStatus(lblRecordUpdated, updatedText, ticks, Timer1);
}
