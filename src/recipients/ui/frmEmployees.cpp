#include "recipients/ui/frmEmployees.h"

#include "recipients/ui/frmEmpTaxForm.h"

#include "common/SchemaUpgrades.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "common/WriteFailure.h"
#include "common/morvconst.h"
#include "forms/core/PartyBoxes.h"
#include "forms/records/Person.h"
#include "forms/records/TinReader.h"
#include "payers/modCompany.h"
#include "platform/os/Folders.h"
#include "platform/prompts/Handler.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Blink.h"
#include "platform/ui/BoxHint.h"
#include "platform/ui/ComboText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormattedKey.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/ItemData.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedLimit.h"
#include "platform/ui/VbEvents.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace modEmployee;
using namespace vexa::prompts;
using vexa::ui::itemsOf;
using vexa::ui::make;
using vexa::ui::place;
using vexa::ui::setBack;
using vexa::ui::setComboText;
using vexa::vb::Trim;

namespace {

// Rows of the window, in twips from the top.
constexpr int rowPitch = 330;
constexpr int firstRow = 90;
constexpr int row(int n)
{
    return firstRow + n * rowPitch;
}
constexpr int frameTop = row(10); // where the visible address frame stands
constexpr int panelTop = row(12) + 60;
constexpr int clientHeight = panelTop + 420;
constexpr int narrowWidth = 5535; // the window 5640 wide with its borders
constexpr int wideWidth = 6975; // wider by the sort frame

const QString statusAdded = u"Employee (payee) added."_s;
const QString statusUpdated = u"Employee/Payee updated."_s;

// A caption stands a little below its row, to sit level with the text of the box beside it.
constexpr int captionDrop = 15;
constexpr int captionHeight = 285;

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* l = new QLabel(text, parent);
    place(l, left, top + captionDrop, width, captionHeight);
    return l;
}

// A text box laid over a combo box's text part: it shows the chosen entry and lets the mouse reach
// the combo box under it.
QLineEdit* overlay(QComboBox* under, const QString& name)
{
    auto* o = make<QLineEdit>(under->parentWidget(), name);
    const QRect r = under->geometry();
    const int arrow = r.height();
    o->setGeometry(r.x() + 2, r.y() + 2, r.width() - arrow - 4, r.height() - 4);
    o->setFrame(false);
    o->setReadOnly(true);
    o->setFocusPolicy(Qt::NoFocus);
    o->setAttribute(Qt::WA_TransparentForMouseEvents);
    return o;
}

} // namespace

frmEmployees::frmEmployees(QWidget* parent)
    : PartyWindow(u"frmEmployees"_s, u"Employee/Payee Information"_s, u"employee/payee"_s,
        { narrowWidth, clientHeight }, parent)
{
    buildPayerAndLookup();
    buildTinAndNames();
    buildAddress();
    buildAccounts();
    buildSortFrame();
    buildButtonPanel();
    buildHiddenState();
    makeBlinkTimer();
    paintWindow({ txtSSN, txtPhone, txtFName, txtMI, txtLName, txtSuffix, txtName2, txtAddress1, txtAddress2,
        txtCity, txtZip, txtCanadaPostal, txtLocale, txtPostal, cboCompany, cboLookup, cboCountryList,
        cboCountry, cboState, cboProvince, cboTaxForm, cboControlID });
    connectHandlers();
    orderTabStops();
    followActivation();
    loadLists();
    placeOnMain();
    showSwitchesWindow();
    Forms::unloadAllExcept({ u"frmEmpTaxForm"_s, u"frmBackground"_s, u"frmTutorial"_s, u"frmQuickHelp"_s,
        u"frmEmployees"_s, u"frmMain"_s });
}

// ---- building the window ---------------------------------------------------------------------------

// The payer box and the look-up list of his recipients, each with the text box laid over it that shows
// the entry chosen.
void frmEmployees::buildPayerAndLookup()
{
    caption(this, u"Company Name:"_s, 90, row(0), 1500);
    cboCompany = comboBox(this, u"cboCompany"_s, 1620, row(0), 3795, true);
    // Typing a part of a payer's name offers the payers whose entries hold it.
    cboCompany->completer()->setCompletionMode(QCompleter::PopupCompletion);
    cboCompany->completer()->setFilterMode(Qt::MatchContains);
    cboCompany->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    txtCompList = overlay(cboCompany, u"txtCompList"_s);
    txtCompList->hide();
    caption(this, u"Look up:"_s, 90, row(1), 1500);
    cboLookup = comboBox(this, u"cboLookup"_s, 1620, row(1), 3795, false);
    txtLookup = overlay(cboLookup, u"txtLookup"_s);
}

// The TIN with its kind, the telephone, the person's name parts and the company name line.
void frmEmployees::buildTinAndNames()
{
    chkSSN = make<QCheckBox>(this, u"chkSSN"_s);
    chkSSN->setText(u"SSN:"_s);
    place(chkSSN, 90, row(2), 1000, 300);
    txtSSN = textBox(this, u"txtSSN"_s, 1140, row(2), 1440, 11);
    caption(this, u"Tel:"_s, 2640, row(2), 520);
    txtPhone = textBox(this, u"txtPhone"_s, 3180, row(2), 1700, vexa::forms::phoneLength);
    caption(this, u"First Name:"_s, 90, row(3), 1040);
    txtFName = textBox(this, u"txtFName"_s, 1140, row(3), 2760, vexa::forms::namePartLength);
    caption(this, u"M.I."_s, 3960, row(3), 600);
    txtMI = textBox(this, u"txtMI"_s, 4620, row(3), 400, 1);
    caption(this, u"Last Name:"_s, 90, row(4), 1040);
    txtLName = textBox(this, u"txtLName"_s, 1140, row(4), 2760, vexa::forms::namePartLength);
    caption(this, u"Suff."_s, 3960, row(4), 600);
    txtSuffix = textBox(this, u"txtSuffix"_s, 4620, row(4), 600, 3);
    caption(this, u"Company Name:"_s, 90, row(5), 1500);
    txtName2 = textBox(this, u"txtName2"_s, 1620, row(5), 3795);
    // The form screens and the import keep a longer line than is typed here: shown whole, not cut.
    vexa::ui::limitTyping(txtName2, 38);
}

// The street lines, the address kind and country, the city, and below them the three frames of the
// address kinds in one slot (one shown at a time).
void frmEmployees::buildAddress()
{
    caption(this, u"Str. Addr:"_s, 90, row(6), 1040);
    txtAddress1 = textBox(this, u"txtAddress1"_s, 1140, row(6), 4275);
    vexa::ui::limitTyping(txtAddress1, vexa::forms::streetLineWidth);
    txtAddress2 = textBox(this, u"txtAddress2"_s, 1140, row(7), 4275);
    vexa::ui::setHint(txtAddress2, u"Address 2"_s);
    vexa::ui::limitTyping(txtAddress2, vexa::forms::streetLineWidth);
    caption(this, u"Country:"_s, 90, row(8), 1040);
    cboCountryList = comboBox(this, u"cboCountryList"_s, 1140, row(8), 1200, false);
    cboCountry = comboBox(this, u"cboCountry"_s, 2400, row(8), 3015, true);
    caption(this, u"City:"_s, 90, row(9), 1040);
    txtCity = textBox(this, u"txtCity"_s, 1140, row(9), 4275, vexa::forms::cityLength);

    auto frameWith = [](CaptionedBox first, CaptionedBox second) {
        return AddressFrameLayout { .frame = QRect(90, frameTop, 5400, 360),
            .captionTop = captionDrop,
            .captionHeight = captionHeight,
            .boxTop = 0,
            .first = first,
            .second = second };
    };
    buildUsaFrame(this,
        frameWith({ .captionLeft = 0, .captionWidth = 1000, .boxLeft = 1050, .boxWidth = 900 },
            { .captionLeft = 2070, .captionWidth = 580, .boxLeft = 2670, .boxWidth = 1500 }));
    // The province and the locale take the same place, as do the two postal codes.
    const CaptionedBox region { .captionLeft = 0, .captionWidth = 1000, .boxLeft = 1050, .boxWidth = 2100 };
    const CaptionedBox postal { .captionLeft = 3210, .captionWidth = 700, .boxLeft = 3930, .boxWidth = 1395 };
    buildCanadaFrame(this, frameWith(region, postal));
    buildForeignFrame(this, frameWith(region, postal));
}

// The form types the recipient has, and the account numbers of the type chosen.
void frmEmployees::buildAccounts()
{
    caption(this, u"Tax Form:"_s, 90, row(11), 1040);
    cboTaxForm = comboBox(this, u"cboTaxForm"_s, 1140, row(11), 1500, false);
    caption(this, u"Acct #:"_s, 2700, row(11), 760);
    cboControlID = comboBox(this, u"cboControlID"_s, 3480, row(11), 1935, true);
}

// The order of the look-up list, in the strip the window widens by for a long list.
void frmEmployees::buildSortFrame()
{
    fraSortPayee = make<QGroupBox>(this, u"fraSortPayee"_s);
    fraSortPayee->setTitle(u"Sort By"_s);
    place(fraSortPayee, 5550, row(1), 1395, 1260);
    optSSN = make<QRadioButton>(fraSortPayee, u"optSSN"_s);
    optSSN->setText(u"SSN/TIN"_s);
    place(optSSN, 60, 300, 1305, 270);
    optLastName = make<QRadioButton>(fraSortPayee, u"optLastName"_s);
    optLastName->setText(u"Last Name"_s);
    place(optLastName, 60, 600, 1305, 270);
    optName2 = make<QRadioButton>(fraSortPayee, u"optName2"_s);
    optName2->setText(u"Name 2"_s);
    place(optName2, 60, 900, 1305, 270);
}

// The count panel and the command buttons along the bottom. They keep their places whatever the
// width: a click aimed at a button before a payer is picked meets that button after it.
void frmEmployees::buildButtonPanel()
{
    pnlEmp = make<QFrame>(this, u"pnlEmp"_s);
    pnlEmp->setFrameShape(QFrame::Panel);
    pnlEmp->setFrameShadow(QFrame::Raised);
    place(pnlEmp, 0, panelTop, narrowWidth, 420);
    pnlCount = make<QLabel>(pnlEmp, u"pnlCount"_s);
    pnlCount->setFrameShape(QFrame::Panel);
    pnlCount->setFrameShadow(QFrame::Sunken);
    place(pnlCount, 30, 60, 2300, 300);
    auto button = [this](const QString& name, const QString& text, int left, const QString& tip) {
        auto* b = make<QPushButton>(pnlEmp, name);
        b->setText(text);
        b->setToolTip(tip);
        place(b, left, 60, 600, 300);
        return b;
    };
    cmdHelp = button(u"cmdHelp"_s, u"&Help"_s, 2390, u"Display Help for Employee/Payee"_s);
    cmdSave = button(u"cmdSave"_s, u"&Save"_s, 3010, u"Save employee/payee information"_s);
    cmdNew = button(u"cmdNew"_s, u"&New"_s, 3630, u"Create new employee/payee"_s);
    cmdDelete = button(u"cmdDelete"_s, u"&Delete"_s, 4240, u"Delete employee/payee"_s);
    cmdClose = button(u"cmdClose"_s, u"&Close"_s, 4910, u"Close Employee/Payee form"_s);
}

// The values the window keeps out of sight: the payer's key and TIN, the recipient's keys, the foreign
// address parts, the composed lines, the form number.
void frmEmployees::buildHiddenState()
{
    txtCompanyID = hiddenBox(u"txtCompanyID"_s);
    txtComp_ID = hiddenBox(u"txtComp_ID"_s);
    txtPersID = hiddenBox(u"txtPersID"_s);
    txtNameList = hiddenBox(u"txtNameList"_s);
    txtNewPersID = hiddenBox(u"txtNewPersID"_s);
    txtForeignProvince = hiddenBox(u"txtForeignProvince"_s);
    txtForeignPostal = hiddenBox(u"txtForeignPostal"_s);
    txtCountryCode = hiddenBox(u"txtCountryCode"_s);
    txtCountryName = hiddenBox(u"txtCountryName"_s);
    txtFull = hiddenBox(u"txtFull"_s);
    txtCSZ = hiddenBox(u"txtCSZ"_s);
    txtClientID = hiddenBox(u"txtClientID"_s);
    txtClientID->setText(u"1"_s);
}

void frmEmployees::connectHandlers()
{
    onSignal(cmdNew, &QPushButton::clicked, [this] { cmdNew_Click(); });
    onSignal(cmdSave, &QPushButton::clicked, [this] { cmdSave_Click(); });
    onSignal(cmdDelete, &QPushButton::clicked, [this] { cmdDelete_Click(); });
    onSignal(cmdClose, &QPushButton::clicked, [this] { cmdClose_Click(); });
    onSignal(cmdHelp, &QPushButton::clicked, [this] { cmdHelp_Click(); });
    onSignal(cboCompany, &QComboBox::activated, [this] { cboCompany_Click(); });
    connect(cboLookup, &QComboBox::activated, this,
        [this](int index) { vexa::vb::handler([&] { lookupPicked(index); }); });
    onSignal(chkSSN, &QCheckBox::toggled, [this] { chkSSN_Click(); });
    // A kind the user chose stays when the box is emptied.
    connect(chkSSN, &QCheckBox::clicked, this, [this] { m_dashedKind.forget(); });
    onSignal(txtSSN, &QLineEdit::textEdited, [this] { txtSSN_Change(); });
    onSignal(cboCountryList, &QComboBox::currentIndexChanged, [this] { cboCountryList_Click(); });
    onSignal(cboCountry, &QComboBox::activated, [this] { cboCountry_Click(); });
    onSignal(cboState, &QComboBox::activated, [this] { cboState_Click(); });
    onSignal(cboTaxForm, &QComboBox::currentIndexChanged, [this] { cboTaxForm_Click(); });
    connect(cboControlID, &QComboBox::activated, this,
        [this](int index) { vexa::vb::handler([&] { cboControlID_Click(index); }); });
    for (QRadioButton* o : { optSSN, optLastName, optName2 })
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                vexa::vb::handler([this] { optSort_Click(); });
        });

    vexa::ui::VbEvents::of(this).selectAllOnEntry({ txtSSN, txtPhone, txtFName, txtMI, txtLName, txtSuffix,
        txtName2, txtAddress1, txtAddress2, txtCity, txtZip, txtCanadaPostal, txtLocale, txtPostal });
    followBoxEvents({ txtSSN, txtPhone, txtFName, txtMI, txtLName, txtSuffix, txtName2, txtAddress1,
        txtAddress2, txtCity, txtZip, txtCanadaPostal, txtLocale, txtPostal, cboCompany, cboState });
    // Text reaches the filtered boxes only as keys: pasting is typing, and no menu or drop bypasses it.
    for (QLineEdit* b : { txtSSN, txtPhone, txtFName, txtMI, txtLName, txtSuffix, txtName2, txtAddress1,
             txtAddress2, txtCity, txtZip, txtCanadaPostal, txtPostal }) {
        b->setContextMenuPolicy(Qt::NoContextMenu);
        b->setAcceptDrops(false);
    }
}

void frmEmployees::orderTabStops()
{
    setTabOrder({ cboCompany, cboLookup, chkSSN, txtSSN, txtPhone, txtFName, txtMI, txtLName, txtSuffix,
        txtName2, txtAddress1, txtAddress2, cboCountryList, cboCountry, txtCity, cboState, txtZip,
        cboProvince, txtCanadaPostal, txtLocale, txtPostal, cboTaxForm, cboControlID, optSSN, optLastName,
        optName2, cmdHelp, cmdSave, cmdNew, cmdDelete, cmdClose });
}

// The payers, the address lists and the form types; the window opens on a United States address,
// the editor locked until a payer is chosen, the list sorted by TIN.
void frmEmployees::loadLists()
{
    HideAddressFrames();
    fraUSA->show();
    FillPayerBox();
    fillAddressLists();
    setComboText(cboState, QString());
    setComboText(cboProvince, QString());
    setComboText(cboCountry, QString());
    {
        const QSignalBlocker block(cboCountryList);
        cboCountryList->addItems(
            { QString::fromUtf16(kindUSA), QString::fromUtf16(kindCanada), QString::fromUtf16(kindOther) });
        cboCountryList->setCurrentIndex(0);
    }
    cboCountryList_Click();
    setEditorUnlocked(false);
    {
        const QSignalBlocker block(cboTaxForm);
        cboTaxForm->addItems(taxFormKeys());
        cboTaxForm->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker block(chkSSN);
        chkSSN->setChecked(true);
    }
    optSSN->setChecked(true);
    layoutByCount(0);
}

// The payer box takes the focus once the window is shown in front; the texts fitted to the shipped
// font; a child window of the main window, centred on it.
void frmEmployees::placeOnMain()
{
    QMetaObject::invokeMethod(
        cboCompany, [b = cboCompany] { b->setFocus(); }, Qt::QueuedConnection);
    vexa::ui::FitTexts(this);
    vexa::ui::FitEntries(cboCountryList);
    vexa::ui::MakeChildWindow(this);
    centre();
}

// The form switches window shows just below this one.
void frmEmployees::showSwitchesWindow()
{
    m_taxForm = qobject_cast<frmEmpTaxForm*>(Forms::load(u"frmEmpTaxForm"_s));
    if (!m_taxForm)
        return;
    if (Shell* s = shell()) {
        s->showWindow(m_taxForm);
        const QWidget* outer = vexa::ui::OuterWindow(this);
        const int top = vexa::ui::pixelsToTwips(outer->y()) + vexa::ui::OuterHeightTwips(this) + 10;
        const int left = std::max(
            0, int(std::lround((s->widthTwips() - vexa::ui::OuterWidthTwips(m_taxForm) - 6340) / 2.0)));
        vexa::ui::MoveWindowTwips(m_taxForm, left, top);
    } else {
        m_taxForm->show();
    }
}

frmEmployees::~frmEmployees() = default;

// ---- the window's values --------------------------------------------------------------------------

PayeeForm frmEmployees::readForm() const
{
    PayeeForm f;
    f.companyId = companyId();
    f.txtComp_ID = txtComp_ID->text();
    f.persId = txtPersID->text().toInt();
    f.newPersId = txtNewPersID->text().toInt();
    f.chkSSN = chkSSN->isChecked();
    f.txtSSN = vexa::forms::trimTin(txtSSN->text());
    f.txtPhone = txtPhone->text();
    f.txtFName = txtFName->text();
    f.txtMI = txtMI->text();
    f.txtLName = txtLName->text();
    f.txtSuffix = txtSuffix->text();
    f.txtName2 = txtName2->text();
    f.txtNameList = txtNameList->text();
    f.txtAddress1 = txtAddress1->text();
    f.txtAddress2 = txtAddress2->text();
    f.txtCity = txtCity->text();
    f.cboCountryList = cboCountryList->currentText();
    f.cboState = cboState->currentText();
    f.txtZip = zipText();
    f.cboProvince = cboProvince->currentText();
    f.txtCanadaPostal = txtCanadaPostal->text();
    f.txtLocale = txtLocale->text();
    f.txtPostal = txtPostal->text();
    f.txtForeignProvince = txtForeignProvince->text();
    f.txtForeignPostal = txtForeignPostal->text();
    f.usaAsOpened = m_usaAsOpened;
    f.txtCountryCode = txtCountryCode->text();
    f.txtCountryName = txtCountryName->text();
    f.txtFull = txtFull->text();
    f.txtCSZ = txtCSZ->text();
    f.cboTaxForm = cboTaxForm->currentText();
    f.cboControlID = cboControlID->currentText();
    f.txtClientID = txtClientID->text();
    return f;
}

void frmEmployees::writeForm(const PayeeForm& f)
{
    txtComp_ID->setText(f.txtComp_ID);
    txtPersID->setText(f.persId > 0 ? QString::number(f.persId) : QString());
    txtNewPersID->setText(f.newPersId > 0 ? QString::number(f.newPersId) : QString());
    // The kind shown without the click's work (the TIN is shown as stored), but its caption follows,
    // as after every change of the box. It is the record's, no dash's.
    m_dashedKind.forget();
    if (chkSSN->isChecked() != f.chkSSN) {
        {
            const QSignalBlocker block(chkSSN);
            chkSSN->setChecked(f.chkSSN);
        }
        showTinKind();
    }
    txtSSN->setText(f.txtSSN);
    txtPhone->setText(f.txtPhone);
    txtFName->setText(f.txtFName);
    txtMI->setText(f.txtMI);
    txtLName->setText(f.txtLName);
    txtSuffix->setText(f.txtSuffix);
    txtName2->setText(f.txtName2);
    txtNameList->setText(f.txtNameList);
    writeAddressBoxes(f);
    txtForeignProvince->setText(f.txtForeignProvince);
    txtForeignPostal->setText(f.txtForeignPostal);
    txtCountryCode->setText(f.txtCountryCode);
    txtCountryName->setText(f.txtCountryName);
    txtFull->setText(f.txtFull);
    txtCSZ->setText(f.txtCSZ);
    setComboText(cboControlID, f.cboControlID);
    txtClientID->setText(f.txtClientID);
}

int frmEmployees::companyId() const
{
    return txtCompanyID->text().toInt();
}

SortBy frmEmployees::sortOrder() const
{
    if (optLastName->isChecked())
        return SortBy::LastName;
    if (optName2->isChecked())
        return SortBy::Name2;
    return SortBy::SSN;
}

bool frmEmployees::newMode() const
{
    return cmdNew->text() == u"&Save"_s && cmdSave->isHidden();
}

// ---- frame -----------------------------------------------------------------------------------------

void frmEmployees::centre()
{
    Shell* s = shell();
    if (!s)
        return;
    auto half = [](double v) { return v < 0 ? 0 : int(std::lround(v / 2)); };
    const int top = half(s->heightTwips() - 4770.0 - vexa::ui::OuterHeightTwips(this));
    const int left = half(s->widthTwips() - 6340.0 - vexa::ui::OuterWidthTwips(this));
    vexa::ui::MoveWindowTwips(this, left, top);
}

// A payer of 16 recipients or more widens the window to the right by the sort frame; its left edge,
// the count panel and the buttons stay where they were.
void frmEmployees::layoutByCount(int items)
{
    const int width = items >= 16 ? wideWidth : narrowWidth;
    setFixedSize(vexa::ui::twipsSize(width, clientHeight));
    pnlEmp->setGeometry(vexa::ui::twipsRect(0, panelTop, width, 420));
    if (auto* sub = vexa::ui::OuterWindow(this); sub != this)
        sub->adjustSize();
}

void frmEmployees::HideAddressFrames()
{
    for (QFrame* f : { fraUSA, fraForeign, fraCanada })
        f->hide();
}

void frmEmployees::showFrame(QFrame* frame)
{
    HideAddressFrames();
    frame->move(vexa::ui::twipsToPixels(90, frameTop));
    frame->show();
}

void frmEmployees::Form_Activate()
{
    emit mainStatusChanged(u"Employee (Payee) Information"_s);
    showAddressKind();
}

void frmEmployees::Form_Deactivate()
{
    sharedState().SelectedPayerID = Trim(cboCompany->currentText());
}

void frmEmployees::Form_Unload()
{
    emit mainStatusChanged(QString());
    sharedState().SelectedPayerName = Trim(cboCompany->currentText());
    sharedState().SelectedPayerID = cboCompany->currentText();
    if (!txtSSN->text().isEmpty()) {
        sharedState().PrintPayeeTIN = txtSSN->text();
        emit payerPanelChanged(cboCompany->currentText());
        emit companyIndexChanged(QString::number(cboCompany->currentIndex()));
    }
}

void frmEmployees::cmdClose_Click()
{
    // The window stays, with the switches window beside it, when the user keeps his typing.
    if (Forms::unload(this))
        Forms::unload(u"frmEmpTaxForm"_s);
}

void frmEmployees::cmdHelp_Click()
{
    prompts().ShowHelp(QDir(vexa::os::ProgramFolder()).filePath(u"Vexa2013.qch"_s), u"Employee0.htm"_s);
}

// ---- editor sets ---------------------------------------------------------------------------------

void frmEmployees::ClearEditor()
{
    for (QLineEdit* b : { txtPersID, txtSSN, txtLName, txtFName, txtMI, txtSuffix, txtName2, txtNameList,
             txtAddress1, txtAddress2, txtCity, txtZip, txtPhone, txtLocale, txtPostal, txtCanadaPostal,
             txtCountryCode, txtCountryName, txtClientID })
        b->clear();
    for (QComboBox* c : { cboState, cboCountry, cboProvince })
        setComboText(c, QString());
    forgetCountryAside();
    {
        const QSignalBlocker block(cboTaxForm);
        cboTaxForm->setCurrentIndex(-1);
    }
    cboControlID->clear();
    setComboText(cboControlID, QString());
    SetEditorEnabled(false);
}

void frmEmployees::SetEditorEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*> { txtSSN, txtLName, txtFName, txtMI, txtSuffix,
             txtName2, txtAddress1, txtAddress2, txtCity, cboState, txtZip, txtPhone, cboCountry, cboProvince,
             txtLocale, txtPostal, txtCanadaPostal })
        w->setEnabled(enabled);
}

void frmEmployees::setEditorUnlocked(bool unlocked)
{
    for (QWidget* w :
        std::initializer_list<QWidget*> { txtSSN, txtLName, txtFName, txtMI, txtSuffix, txtName2, txtAddress1,
            txtAddress2, txtCity, cboState, txtZip, txtPhone, cboCountry, cboProvince, txtLocale, txtPostal,
            txtCanadaPostal, cboTaxForm, cboControlID, cboLookup, txtLookup, cboCountryList })
        w->setEnabled(unlocked);
}

// ---- payer choice ----------------------------------------------------------------------------------

void frmEmployees::FillPayerBox()
{
    fillPayerChooser(modEmployee::FillPayerBox());
}

void frmEmployees::SetComp(int id)
{
    txtCompanyID->clear();
    txtComp_ID->clear();
    txtNameList->clear();
    txtPersID->clear();
    if (id <= 0)
        return;
    txtCompanyID->setText(QString::number(id));
    txtComp_ID->setText(payerTin(id).value_or(QString()));
}

void frmEmployees::cboCompany_Click()
{
    const QString typed = cboCompany->currentText();
    if (typed.isEmpty())
        return;
    // The entry picked from the list is the payer chosen, even when another payer's entry reads the
    // same (the entries show names only). A typed text takes the first entry it begins; a text that
    // begins none chooses nothing and changes nothing.
    const int current = cboCompany->currentIndex();
    int match = current >= 0 && cboCompany->itemText(current) == typed
        ? current
        : modCompany::matchingEntry(itemsOf(cboCompany), typed);
    if (match < 0)
        return;
    // The pick empties the boxes: typing not saved is offered for saving first, as New and another
    // recipient offer it; kept, the list shows the payer shown again.
    const QVariant picked = vexa::ui::keyAt(cboCompany, match);
    if (!offerToSave()) {
        const QSignalBlocker block(cboCompany);
        cboCompany->setCurrentIndex(vexa::ui::indexOfKey(cboCompany, companyId()));
        return;
    }
    if (const int now = vexa::ui::indexOfKey(cboCompany, picked); now >= 0)
        match = now;
    if (newMode())
        leaveNewMode();
    txtCompList->hide();
    txtNewPersID->clear();
    {
        const QSignalBlocker block(cboCompany);
        cboCompany->setCurrentIndex(match);
    }
    emit companyIndexChanged(QString::number(match));
    txtCompList->setText(cboCompany->currentText());
    txtCompList->setCursorPosition(0);
    txtCompList->show();
    SetComp(vexa::ui::keyAt(cboCompany, match).toInt());
    ClearEditor();
    setEditorUnlocked(true);
    cboCountry->setEnabled(false);
    if (m_taxForm)
        m_taxForm->ResetTaxInfo();
    FillLookupList();
    const QString chosen = cboCompany->currentText();
    emit payerPanelChanged(chosen);
    sharedState().SelectedPayerID = chosen;
    sharedState().SelectedPayerName = txtCompList->text();
    const int n = cboLookup->count();
    setStatus(QString::number(n) + (n > 1 ? u" payees"_s : u" payee"_s));
    if (n == 0)
        cboLookup->addItem(QString());
    {
        const QSignalBlocker block(cboLookup);
        cboLookup->setCurrentIndex(-1);
    }
    layoutByCount(cboLookup->count());
}

void frmEmployees::cboCompany_LostFocus()
{
    cboCompany->lineEdit()->setCursorPosition(0);
    if (!cboCompany->currentText().isEmpty() && !txtCompList->text().isEmpty())
        txtCompList->show();
}

// ---- the look-up list --------------------------------------------------------------------------------

void frmEmployees::FillLookupList()
{
    const QSignalBlocker block(cboLookup);
    cboLookup->clear();
    txtLookup->clear();
    const int id = companyId();
    if (id <= 0)
        return;
    const QList<LookupEntry> entries = modEmployee::FillLookupList(id, sortOrder());
    if (entries.isEmpty()) {
        setStatus(u"0 payee"_s);
        prompts().MsgBox(
            u"This company/payer has no employee/payee."_s, vbOKOnly + vbInformation, u"No Employee/Payee"_s);
        return;
    }
    for (const LookupEntry& e : entries)
        vexa::ui::addKeyedItem(cboLookup, e.text, e.persId);
    cboLookup->setCurrentIndex(-1);
}

void frmEmployees::optSort_Click()
{
    // The sort empties the boxes: typing not saved is offered for saving first; kept, the order
    // chosen before stays.
    if (!offerToSave()) {
        QRadioButton* before = m_sort == SortBy::LastName ? optLastName
            : m_sort == SortBy::Name2                     ? optName2
                                                          : optSSN;
        for (QRadioButton* o : { optSSN, optLastName, optName2 }) {
            const QSignalBlocker block(o);
            o->setChecked(o == before);
        }
        return;
    }
    m_sort = sortOrder();
    if (newMode())
        leaveNewMode();
    SetComp(companyId());
    ClearEditor();
    setEditorUnlocked(true);
    FillLookupList();
}

void frmEmployees::ShowPayeeTaxForms()
{
    m_currentSSN = txtSSN->text();
    m_currentPayerID = companyId();
    if (!m_taxForm)
        return;
    m_taxForm->SetSSN(m_currentSSN);
    m_taxForm->SetComp(m_currentPayerID);
    m_taxForm->SetLineObj();
}

void frmEmployees::showStoredAddressKind()
{
    // A row without a country that keeps a locale or postal code is shown abroad, every box as stored
    // and the country box empty: Save asks for the country before it stores him.
    forgetCountryAside();
    QString kind = modEmployee::storedAddressKind(readForm());
    m_usaAsOpened = kind == kindUSA;
    if (kind == kindUSA) {
        showFrame(fraUSA);
        kind = QString::fromUtf16(kindUSA);
    } else if (kind == kindCanada) {
        showFrame(fraCanada);
        kind = QString::fromUtf16(kindCanada);
    } else {
        showFrame(fraForeign);
        kind = QString::fromUtf16(kindOther);
    }
    {
        const QSignalBlocker block(cboCountryList);
        cboCountryList->setCurrentIndex(cboCountryList->findText(kind));
    }
    cboCountry->setEnabled(kind == kindOther);
    if (kind == kindOther) {
        if (showStoredCountry(txtCountryCode, txtCountryName))
            cboCountry_Click();
    } else {
        setComboText(cboCountry, QString());
    }
    SetAddressTabStops();
}

void frmEmployees::cboLookup_Click(int index)
{
    txtNewPersID->clear();
    if (cmdDelete->text() == u"&Delete"_s && cboLookup->itemText(index).isEmpty()) {
        prompts().MsgBox(u"To create a new employee/payee, click the NEW button."_s, vbOKOnly + vbInformation,
            programTitle() + u" - New Employee/Payee"_s);
        const QSignalBlocker block(cboLookup);
        cboLookup->removeItem(index);
        cboLookup->setCurrentIndex(-1);
        return;
    }
    // Read before anything changes: a recipient that could not be read leaves the window as it was.
    const int persId = vexa::ui::keyAt(cboLookup, index).toInt();
    PayeeForm f = readForm();
    bool unread = false;
    const bool found = LoadPayee(companyId(), persId, f, &unread);
    if (unread) {
        stayOnShownRecipient();
        return;
    }
    m_payeePosition = index + 1;
    setStatus(
        QString::number(m_payeePosition) + u" of "_s + QString::number(cboLookup->count()) + u" payees."_s);
    txtLookup->setText(cboLookup->itemText(index));
    txtLookup->setCursorPosition(0);
    m_currentPersID = persId;
    ClearEditor();
    if (found) {
        f.txtClientID.clear();
        f.cboControlID.clear();
        writeForm(f);
        SetEditorEnabled(true);
    }
    {
        const QSignalBlocker block(cboTaxForm);
        cboTaxForm->setCurrentIndex(-1);
    }
    ShowPayeeTaxForms();
    if (m_taxForm) {
        m_taxForm->SetPersID(m_currentPersID);
        m_taxForm->ResetTaxInfo();
        m_taxForm->SetLineObj();
    }
    if (!txtSSN->text().isEmpty()) {
        chkSSN->setChecked(!vexa::forms::tinIsEin(txtSSN->text()));
        showStoredAddressKind();
        txtCSZ->setText(ComposeCityLine(readForm()));
        sharedState().PrintPayeeTIN = txtSSN->text();
        stopBlink();
        vexa::ui::BlinkService::instance().setTicks(0);
        setTextColor(pnlCount, QApplication::palette().color(QPalette::WindowText));
    }
    keepShown();
}

// The recipient picked could not be read: no recipient is missing, and the one shown stays, his boxes
// as they read (his typing an edit again, when the question let it go), the list and its text on him.
void frmEmployees::stayOnShownRecipient()
{
    const int shown = m_payeePosition - 1;
    {
        const QSignalBlocker block(cboLookup);
        cboLookup->setCurrentIndex(shown);
    }
    txtLookup->setText(shown >= 0 ? cboLookup->itemText(shown) : QString());
    txtLookup->setCursorPosition(0);
    prompts().MsgBox(WriteFailure::unread(u"The employee/payee could not be read from the database."_s,
                         u"The employee/payee picked could not be shown."_s),
        vbOKOnly + vbExclamation);
    if (!takeBackDroppedEdit())
        keepShown();
}

// A recipient picked in the look-up list by the user. Typing not saved yet is offered for saving
// first; kept (the user cancels, or Save refuses it), the list goes back to the recipient shown.
void frmEmployees::lookupPicked(int index)
{
    const QVariant picked = vexa::ui::keyAt(cboLookup, index);
    if (!offerToSave()) {
        const QSignalBlocker block(cboLookup);
        cboLookup->setCurrentIndex(m_payeePosition - 1);
        return;
    }
    // A save fills the list again, in which the picked recipient may stand elsewhere.
    const int now = picked.isValid() ? vexa::ui::indexOfKey(cboLookup, picked.toInt()) : index;
    if (now < 0)
        return;
    {
        const QSignalBlocker block(cboLookup);
        cboLookup->setCurrentIndex(now);
    }
    cboLookup_Click(now);
}

// Shows the recipient in the look-up list (after the list was filled again).
void frmEmployees::pickRecipient(int persId)
{
    const int index = vexa::ui::indexOfKey(cboLookup, persId);
    if (index < 0)
        return;
    {
        const QSignalBlocker block(cboLookup);
        cboLookup->setCurrentIndex(index);
    }
    cboLookup_Click(index);
}

void frmEmployees::setCountText()
{
    m_payeePosition = cboLookup->currentIndex() + 1;
    // The empty entry a payer without recipients keeps in the list is no recipient.
    int recipients = 0;
    for (int i = 0; i < cboLookup->count(); ++i)
        if (vexa::ui::keyAt(cboLookup, i).isValid())
            ++recipients;
    const QString count = QString::number(recipients);
    setStatus(m_payeePosition > 0 ? QString::number(m_payeePosition) + u" of "_s + count + u" payees."_s
                                  : count + u" payees."_s);
}

// ---- the TIN kind and the address kind -------------------------------------------------------------

void frmEmployees::chkSSN_Click()
{
    const bool ssn = chkSSN->isChecked();
    showTinKind();
    txtSSN->setText(vexa::forms::tinShapedAs(txtSSN->text(), ssn));
    takeKnownRecipient();
}

void frmEmployees::showTinKind()
{
    chkSSN->setText(chkSSN->isChecked() ? u"SSN"_s : u"FID"_s);
}

// A recipient known under another payer need not be typed again in New; what the user typed stays
// when the TIN is known nowhere.
void frmEmployees::takeKnownRecipient()
{
    if (!newMode() || txtSSN->text().isEmpty())
        return;
    PayeeForm f = readForm();
    if (CountSSNAllPayers(f).value_or(false)) {
        writeForm(f);
        showStoredAddressKind();
        cmdNew->setFocus();
    }
}

void frmEmployees::txtSSN_LostFocus()
{
    // Going to Close or Cancel gives the typing up, and New or the look-up list ask first what becomes
    // of it: the TIN is not judged on the way.
    QWidget* to = QApplication::focusWidget();
    const bool browsing = cmdNew->text() == u"&New"_s;
    if (to == cmdClose || (to == cmdDelete && !browsing)
        || (browsing
            && (to == cmdNew || to == txtLookup
                || (to && (to == cboLookup || cboLookup->isAncestorOf(to)))))) {
        m_tinTold.reset();
        return;
    }
    const QString tin = txtSSN->text();
    if (CountSSNOtherPayee(tin, companyId(), txtPersID->text().toInt()).value_or(false)) {
        prompts().MsgBox(u"This payee's ID currently in use. Try another."_s, vbOKOnly + vbExclamation);
        sendBackToTin();
        return;
    }
    paintNormal(txtSSN);
    if (tin.size() == 11 && !morvconst::IsValidSSN(tin)) {
        morvconst::ShowInvalidSSN();
        sendBackToTin();
        return;
    }
    if (tin.size() == 10 && !morvconst::IsValidEINPrefix(tin)) {
        morvconst::ShowInvalidEIN();
        sendBackToTin();
        return;
    }
    takeKnownRecipient();
}

// A TIN refused on leaving its box: the focus goes back to it once it has finished moving away.
void frmEmployees::sendBackToTin()
{
    m_tinTold = txtSSN->text();
    QMetaObject::invokeMethod(
        txtSSN, [this] { focusTin(); }, Qt::QueuedConnection);
}

// A click on Save (or on New storing a new recipient) that took the focus from a refused TIN is used
// up by the message told on the way: it does not tell it again. A TIN changed since is a command of
// its own.
bool frmEmployees::clickUsedUp()
{
    const bool used = m_tinTold && *m_tinTold == txtSSN->text();
    m_tinTold.reset();
    return used;
}

// The TIN box with its text selected, so the user's next keys replace the refused TIN.
void frmEmployees::focusTin()
{
    txtSSN->setFocus();
    txtSSN->selectAll();
}

// The frame, the country boxes and the tab stops of the address kind chosen.
void frmEmployees::showAddressKind()
{
    const QString kind = cboCountryList->currentText();
    if (kind == kindUSA || kind == kindCanada)
        putCountryAside(txtCountryCode, txtCountryName);
    if (kind == kindUSA) {
        showFrame(fraUSA);
        setComboText(cboCountry, QString());
        cboCountry->setEnabled(false);
        txtCountryCode->clear();
        txtCountryName->clear();
    } else if (kind == kindCanada) {
        setComboText(cboCountry, QString());
        cboCountry->setEnabled(false);
        showFrame(fraCanada);
        txtCountryCode->setText(u"CA"_s);
        txtCountryName->setText(u"Canada"_s);
    } else if (kind == kindOther) {
        cboCountry->setEnabled(true);
        bringCountryBack(txtCountryCode, txtCountryName);
        showFrame(fraForeign);
    } else {
        HideAddressFrames();
    }
    SetAddressTabStops();
}

void frmEmployees::cboCountryList_Click()
{
    if (cboCountryList->currentText() != kindUSA)
        m_usaAsOpened = false;
    dropZipDash();
    showAddressKind();
    const QString kind = cboCountryList->currentText();
    // An entered postal code follows to the frame shown; the second source wins.
    auto follow = [](QLineEdit* target, QLineEdit* first, QLineEdit* second) {
        for (QLineEdit* source : { first, second }) {
            if (!Trim(source->text()).isEmpty())
                target->setText(source->text());
        }
    };
    if (kind == kindUSA)
        follow(txtZip, txtPostal, txtCanadaPostal);
    else if (kind == kindCanada)
        follow(txtCanadaPostal, txtZip, txtPostal);
    else if (kind == kindOther)
        follow(txtPostal, txtZip, txtCanadaPostal);
}

void frmEmployees::cboCountry_Click()
{
    showCountryChoice(txtCountryCode, txtCountryName);
    if (txtCountryName->text() == u"Canada"_s) {
        {
            const QSignalBlocker block(cboCountryList);
            cboCountryList->setCurrentIndex(cboCountryList->findText(QString::fromUtf16(kindCanada)));
        }
        cboCountryList_Click();
        cboProvince->setFocus();
    }
}

void frmEmployees::cboState_Click()
{
    snapToEntry(cboState);
}

void frmEmployees::cboState_LostFocus()
{
    cboState_Click();
    if (stateUnknown())
        refuseState();
}

// ---- account numbers -------------------------------------------------------------------------------

void frmEmployees::cboTaxForm_Click()
{
    cboControlID->clear();
    setComboText(cboControlID, QString());
    txtClientID->clear();
    if (txtLookup->text().isEmpty() || m_currentPersID <= 0)
        return;
    for (const AccountEntry& e : accountNumbers(companyId(), m_currentPersID, cboTaxForm->currentText()))
        vexa::ui::addKeyedItem(cboControlID, e.account, e.clientId);
    if (cboControlID->count() > 0) {
        {
            const QSignalBlocker block(cboControlID);
            cboControlID->setCurrentIndex(0);
        }
        cboControlID_Click(0);
    } else {
        setComboText(cboControlID, QString());
    }
    // The account number loaded is no typing.
    keepShownLast();
}

void frmEmployees::cboControlID_Click(int index)
{
    if (cboControlID->currentText().isEmpty())
        return;
    txtClientID->setText(vexa::ui::keyAt(cboControlID, index).toString());
}

// ---- typing not saved ------------------------------------------------------------------------------

// What the user can change of the recipient shown, box by box; the account number last.
QStringList frmEmployees::shownBoxes() const
{
    QStringList texts;
    for (const QLineEdit* b : { txtSSN, txtPhone, txtFName, txtMI, txtLName, txtSuffix, txtName2, txtAddress1,
             txtCity, txtCanadaPostal, txtLocale, txtPostal, txtAddress2 })
        texts << b->text();
    // The state box trims its blank when entered.
    texts << Trim(cboState->currentText()) << zipText() << cboProvince->currentText()
          << cboCountryList->currentText() << cboCountry->currentText()
          << (chkSSN->isChecked() ? u"SSN"_s : u"FID"_s);
    texts << cboControlID->currentText();
    return texts;
}

// The recipient as the question names him: his name's parts, else the company name line, else the TIN.
QString frmEmployees::shownName() const
{
    const PayeeForm f = readForm();
    QStringList name;
    for (const QString& part : { f.txtFName, f.txtMI, f.txtLName, f.txtSuffix })
        if (!Trim(part).isEmpty())
            name << Trim(part);
    return !name.isEmpty() ? name.join(u' ') : !Trim(f.txtName2).isEmpty() ? Trim(f.txtName2) : f.txtSSN;
}

// Asked about before New, a pick, another payer, a sort or closing replaces the recipient shown: a
// new recipient's typing (against the empty boxes New showed), or a stored one's edit.
PartyWindow::Holding frmEmployees::holding() const
{
    if (newMode())
        return Holding::New;
    return cmdNew->text() == u"&New"_s && !txtPersID->text().isEmpty() ? Holding::Stored : Holding::Nothing;
}

// ---- the blink -------------------------------------------------------------------------------------

void frmEmployees::setStatus(const QString& text)
{
    pnlCount->setText(text);
}

void frmEmployees::startBlink()
{
    vexa::ui::BlinkService::instance().setTicks(0);
    Timer1->start();
}

void frmEmployees::Timer1_Timer(int ticks)
{
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    if (ticks <= 5) {
        if (vexa::ui::FlipFlash()) {
            for (QLineEdit* b : { txtFName, txtLName, txtSSN }) {
                if (b->text().isEmpty()) {
                    setBack(b, markColor);
                    return;
                }
            }
            if (pnlCount->text() == statusAdded || pnlCount->text() == statusUpdated)
                setTextColor(pnlCount, markColor);
        } else {
            for (QLineEdit* b : { txtFName, txtLName, txtSSN })
                paintNormal(b);
            setTextColor(pnlCount, text);
        }
        return;
    }
    setTextColor(pnlCount, text);
    // Past the blink nothing changes: the timer stops instead of ticking on.
    Timer1->stop();
}

// ---- commands --------------------------------------------------------------------------------------

// What New, Save and Delete end with: the composed lines, the switches, the TIN kind and the count.
void frmEmployees::afterCommand()
{
    PayeeForm f = readForm();
    txtFull->setText(ComposeFullName(f));
    txtCSZ->setText(ComposeCityLine(f));
    txtNameList->setText(ComposeNameList(f, f.txtNameList));
    ShowPayeeTaxForms();
}

void frmEmployees::focusBox(Box box)
{
    if (box == Box::SSN) {
        focusTin();
        return;
    }
    QWidget* boxes[] = { nullptr, txtSSN, txtPhone, txtAddress1, txtCity, txtZip, cboProvince };
    if (QWidget* b = boxes[int(box)])
        b->setFocus();
}

void frmEmployees::cmdNew_Click()
{
    if (cboCompany->currentText().isEmpty() && txtCompanyID->text().isEmpty()) {
        prompts().MsgBox(u"Please select a company (payer) before creating new employees (payees)."_s,
            vbOKOnly + vbExclamation);
        return;
    }
    if (cmdNew->text() == u"&New"_s) {
        if (!offerToSave())
            return;
        cmdNew->setText(u"&Save"_s);
        cmdSave->hide();
        ClearEditor();
        SetEditorEnabled(true);
        {
            const QSignalBlocker block(cboCountryList);
            cboCountryList->setCurrentIndex(0);
        }
        m_usaAsOpened = false; // a new recipient has no stored parts
        cboCountryList_Click();
        cmdDelete->setText(u"&Cancel"_s);
        cboLookup->setEnabled(false);
        txtLookup->setEnabled(false);
        txtLookup->clear();
        {
            const QSignalBlocker block(cboLookup);
            cboLookup->setCurrentIndex(-1);
        }
        m_payeePosition = 0;
        m_dashedKind.forget();
        if (!chkSSN->isChecked())
            chkSSN->setChecked(true);
        txtSSN->setFocus();
        txtNewPersID->setText(morvconst::NextPersID(companyId()));
        setStatus(u"New Employee/Payee"_s);
        afterCommand();
        if (m_taxForm)
            m_taxForm->ResetTaxInfo();
        // What is typed from here on is the new recipient's: the empty boxes are the mark.
        keepShown();
        return;
    }

    if (clickUsedUp())
        return;
    storeNew();
}

// A file the start could not bring up to date is brought up before a recipient is stored in it; one that
// still cannot be stores nothing, and says why.
bool frmEmployees::fileUpToDate()
{
    return modStartup::UpToDateBeforeWrite(u"Nothing was saved."_s);
}

bool frmEmployees::storeNew()
{
    if (!stateAccepted() || !readShownCountry(txtCountryCode, txtCountryName) || !fileUpToDate())
        return false;
    PayeeForm f = readForm();
    const NewResult r = SaveNewRecipient(f);
    focusBox(r.focus);
    if (r.status == NewResult::RefusedTin)
        startBlink();
    if (r.status != NewResult::Added)
        return false;
    cmdNew->setText(u"&New"_s);
    cmdDelete->setText(u"&Delete"_s);
    cmdSave->show();
    cboLookup->setEnabled(true);
    txtLookup->setEnabled(true);
    FillLookupList();
    // The stored recipient stays shown, picked in the list, so Save and Delete act on him.
    pickRecipient(f.persId);
    if (m_taxForm)
        m_taxForm->SetSSN(txtSSN->text());
    setStatus(statusAdded);
    startBlink();
    return true;
}

// A new recipient given up: the window back in browse mode, none of his boxes marked.
void frmEmployees::leaveNewMode()
{
    stopBlink();
    for (QLineEdit* b : { txtFName, txtLName, txtSSN })
        paintNormal(b);
    txtNewPersID->clear();
    cboLookup->setEnabled(true);
    txtLookup->setEnabled(true);
    cmdNew->setText(u"&New"_s);
    cmdDelete->setText(u"&Delete"_s);
    cmdSave->show();
}

void frmEmployees::cmdSave_Click()
{
    if (clickUsedUp())
        return;
    saveShown();
}

bool frmEmployees::saveShown()
{
    if (readForm().showsRecipient()
        && (!stateAccepted() || !readShownCountry(txtCountryCode, txtCountryName) || !fileUpToDate()))
        return false;
    PayeeForm f = readForm();
    const SaveResult r = SaveRecipient(f);
    writeForm(f);
    focusBox(r.focus);
    // No default: a new outcome of the save is not built until it is given its words.
    switch (r.status) {
    case SaveResult::Refused:
    case SaveResult::Failed:
        // The save told its refusal or its failure, with the box it concerns.
        return false;
    case SaveResult::NothingShown:
        prompts().MsgBox(u"Please select an employee (payee) first, or click New to create one. "
                         u"Nothing was saved."_s,
            vbOKOnly + vbInformation);
        return false;
    case SaveResult::Saved:
        break;
    }
    const int position = m_payeePosition;
    FillLookupList();
    // The list keeps the saved recipient chosen, with his new line.
    const int index = vexa::ui::indexOfKey(cboLookup, f.persId);
    if (index >= 0) {
        const QSignalBlocker block(cboLookup);
        cboLookup->setCurrentIndex(index);
        txtLookup->setText(cboLookup->itemText(index));
        txtLookup->setCursorPosition(0);
        m_payeePosition = index + 1;
    } else {
        m_payeePosition = position;
    }
    ShowPayeeTaxForms();
    setStatus(statusUpdated);
    startBlink();
    keepShown();
    return true;
}

void frmEmployees::cmdDelete_Click()
{
    txtNewPersID->clear();
    if (cmdDelete->text() == u"&Cancel"_s) {
        leaveNewMode();
        ClearEditor();
        txtLookup->clear();
        // Back in browse mode on the payer's first recipient, or on none when he has none.
        int first = -1;
        for (int i = 0; i < cboLookup->count() && first < 0; ++i) {
            if (!cboLookup->itemText(i).isEmpty())
                first = i;
        }
        if (first >= 0) {
            {
                const QSignalBlocker block(cboLookup);
                cboLookup->setCurrentIndex(first);
            }
            cboLookup_Click(first);
        } else {
            if (cboLookup->count() == 0)
                cboLookup->addItem(QString());
            const QSignalBlocker block(cboLookup);
            cboLookup->setCurrentIndex(-1);
        }
    } else {
        const int persId = txtPersID->text().toInt();
        if (persId <= 0)
            return;
        const std::optional<QString> question = DeleteRecipientQuestion(companyId(), persId);
        if (!question
            || prompts().MsgBox(*question, vbOKCancel + vbQuestion, programTitle() + u" - Delete Employee"_s)
                != vbOK)
            return;
        if (DeleteRecipient(companyId(), persId)) {
            ClearEditor();
            m_currentPersID = 0;
            if (m_taxForm) {
                m_taxForm->SetPersID(0);
                m_taxForm->ResetTaxInfo();
            }
            FillLookupList();
        }
    }
    afterCommand();
    if (!txtSSN->text().isEmpty()) {
        const bool ssn = !vexa::forms::tinIsEin(txtSSN->text());
        if (chkSSN->isChecked() != ssn)
            chkSSN->setChecked(ssn);
    }
    setCountText();
}

// ---- key rules of the boxes ------------------------------------------------------------------------

// A paste goes through the boxes' key rules as typed text does, refused as a whole where typing is.
void frmEmployees::boxPasted(QLineEdit* b, const QString& clip)
{
    if (typingRefused(b, false))
        return;
    m_pasting = true;
    for (const QChar c : clip) {
        int key = c.unicode();
        if (key < 32)
            continue;
        boxKeyPress(b, key);
        if (key > 0)
            b->insert(QString(QChar(key)));
    }
    m_pasting = false;
    // A kind a pasted dash set is the paste's: it stays as a chosen one does.
    if (b == txtSSN)
        m_dashedKind.forget();
}

// With no recipient shown and none being entered, the boxes of the recipient take nothing.
bool frmEmployees::typingRefused(QWidget* b, bool typed)
{
    const bool guarded = b != cboState && b != txtCanadaPostal && b != txtPostal && b != txtLocale;
    if (!guarded || cmdNew->text() != u"&New"_s || m_payeePosition != 0)
        return false;
    // Said once for a burst of typing: the keys typed while it is read, and those that follow close
    // on them, are refused without a word. A paste is told each time.
    const bool told = typed && m_guardTold.isValid() && m_guardTold.msecsTo(vexa::vb::Now()) < guardQuietMs;
    if (!told)
        prompts().MsgBox(u"Please click the New button to create new payees."_s, vbOKOnly + vbInformation,
            u"Creating New Payee"_s);
    m_guardTold = typed ? vexa::vb::Now() : QDateTime();
    if (b == txtFName)
        stopBlink();
    return true;
}

void frmEmployees::boxKeyPress(QWidget* b, int& key)
{
    if (b == cboCompany) {
        txtCompList->hide();
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(b);
    const bool upper = b == cboState || b == txtCanadaPostal || b == txtPostal || b == txtMI;
    if (!m_pasting && typingRefused(b, key != 22)) {
        key = 0;
        return;
    }
    if (key == 22 && edit && !m_pasting) {
        key = 0;
        pasteInto(edit, QApplication::clipboard()->text());
        return;
    }
    if (b == txtFName || b == txtLName || b == txtSuffix || b == txtSSN) {
        stopBlink();
        paintNormal(b);
    }
    if (upper) {
        key = vexa::vb::Asc(vexa::vb::UCase(QString(QChar(key))));
        return;
    }
    auto formatted
        = [&](QLineEdit* box, std::function<QString(const QString&)> format, const QString& marks) {
              vexa::ui::applyFormattedKey(box, key, { std::move(format), marks, 0 });
          };
    if (b == txtPhone)
        formatted(txtPhone, morvconst::FormatPhone, u"() -"_s);
    else if (b == txtSSN)
        tinKeyPress(key);
    else if (b == txtZip)
        formatted(txtZip, morvconst::FormatZip, u"-"_s);
}

void frmEmployees::tinKeyPress(int& key)
{
    // A whole TIN typed over goes as though erased first, and with it a kind its dash set, as the form
    // screens have it.
    vexa::ui::eraseTypedOver(txtSSN, key, u"-"_s);
    // A dash where only the other kind has one turns the box over, as the form screens do.
    const int at = txtSSN->hasSelectedText() ? txtSSN->selectionStart() : txtSSN->cursorPosition();
    if (chkSSN->isEnabled() && !txtSSN->isReadOnly())
        if (const std::optional<vexa::forms::TinTurned> turned = vexa::forms::tinKeyTyped(
                txtSSN->text(), at, int(txtSSN->selectedText().size()), key, chkSSN->isChecked(), false)) {
            m_dashedKind.turned(chkSSN->isChecked());
            chkSSN->setChecked(turned->ssn);
            txtSSN->setText(turned->text);
            txtSSN->setCursorPosition(turned->caret);
            key = 0;
            return;
        }
    vexa::ui::applyFormattedKey(
        txtSSN, key, { chkSSN->isChecked() ? morvconst::FormatSSN : morvconst::FormatEIN, u"-"_s, 0 });
}

void frmEmployees::txtSSN_Change()
{
    // Emptied by the user: a kind his dash set goes, and the box is as it was before that dash.
    if (!txtSSN->text().isEmpty())
        return;
    if (const std::optional<bool> before = m_dashedKind.emptied(); before && *before != chkSSN->isChecked())
        chkSSN->setChecked(*before);
}

bool frmEmployees::holdsTin(const QLineEdit* box) const
{
    return box == txtSSN;
}

void frmEmployees::boxGotFocus(QWidget* b)
{
    if (b == txtAddress2)
        vexa::ui::showHint(txtAddress2);
    else if (b == cboState)
        cboState->setEditText(Trim(cboState->currentText()));
}

void frmEmployees::boxLostFocus(QWidget* b)
{
    if (b == txtAddress2)
        vexa::ui::dropHint(txtAddress2);
    else if (b == txtFName || b == txtLName)
        paintNormal(b);
    else if (b == txtZip && zipText() != txtZip->text())
        txtZip->setText(zipText());
    else if (b == txtSSN)
        txtSSN_LostFocus();
    else if (b == cboState)
        cboState_LostFocus();
    else if (b == cboCompany)
        cboCompany_LostFocus();
}
