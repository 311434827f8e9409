#include "payers/ui/frmCompany.h"
#include "forms/core/PartyBoxes.h"
#include "forms/records/TinReader.h"

#include "payers/PayerPropagation.h"
#include "payers/ui/frmCompNotes.h"
#include "payers/ui/frmStateID.h"

#include "common/DBObj.h"
#include "common/SchemaUpgrades.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "common/morvconst.h"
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
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>

using namespace Qt::StringLiterals;
using namespace modCompany;
using namespace vexa::prompts;
using vexa::ui::itemsOf;
using vexa::ui::make;
using vexa::ui::place;
using vexa::ui::setBack;
using vexa::ui::setComboText;
using vexa::ui::twipsRect;

namespace {

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* l = new QLabel(text, parent);
    place(l, left, top, width, 270);
    return l;
}

QString comboText(const QComboBox* c)
{
    return c->currentText();
}

int listIndex(const QComboBox* c)
{
    const int i = c->currentIndex();
    return i >= 0 && c->itemText(i) == c->currentText() ? i : -1;
}

} // namespace

frmCompany::frmCompany(QWidget* parent)
    : PartyWindow(u"frmCompany"_s, u"Company/Payer Information"_s, u"company/payer"_s, { 9000, 3600 }, parent)
{
    buildGroups();
    buildChooserAndName();
    buildAddress();
    buildPhoneAndLocation();
    buildTaxID();
    buildContact();
    buildButtonBar();
    buildHiddenState();
    makeBlinkTimer();
    // Colours of the window, its labels, frames and panels; the boxes stay white.
    paintWindow({ txtCoName, txtName2, txtAddress1, txtAddress2, txtCity, txtZip, txtLocale, txtPostal,
        txtCanadaPostal, txtPhone, txtOfficeCode, txtFedID, txtSSN, txtContactName, txtEmail, cboCompany,
        cboCountryList, cboCountry, cboState, cboProvince, cboType, cboKind });
    loadLists();
    connectHandlers();
    orderTabStops();
    followActivation();
    placeOnMain();

    // The payer window works alone: the list window and every other window close.
    Forms::unload(u"frmDataList"_s);
    Forms::unloadAllExcept(
        { u"frmBackground"_s, u"frmCompany"_s, u"frmTutorial"_s, u"frmQuickHelp"_s, u"frmMain"_s });
}

// ---- building the window ---------------------------------------------------------------------------

// The three framed groups: the payer's name and address, the tax IDs, the contact.
void frmCompany::buildGroups()
{
    fraCompany = make<QGroupBox>(this, u"fraCompany"_s);
    fraCompany->setTitle(u"Company Data"_s);
    place(fraCompany, 80, 120, 5295, 3045);
    fraTaxID = make<QGroupBox>(this, u"fraTaxID"_s);
    fraTaxID->setTitle(u"Tax ID"_s);
    place(fraTaxID, 5400, 120, 3495, 2115);
    fraContact = make<QGroupBox>(this, u"fraContact"_s);
    fraContact->setTitle(u"Contact Name/Email"_s);
    place(fraContact, 5400, 2280, 3495, 880);
}

// The chooser of payers, and laid over it the shown payer's name in bold; the second name line.
void frmCompany::buildChooserAndName()
{
    QWidget* c = fraCompany;
    caption(c, u"Company Name:"_s, 120, 270, 1500);
    cboCompany = comboBox(c, u"cboCompany"_s, 1670, 240, 3580, true, 330);
    // What is typed stays as typed: the window shows the entry it finds (the entries begin with the
    // office code, so completing the text in place would serve a code typed only).
    cboCompany->setCompleter(nullptr);
    // The entries under the chooser, in a window of their own that takes neither the focus nor the
    // keyboard: the keys typed on go on into the chooser. (The combo box's own drop-down takes both,
    // so the keys after it would search its list instead.)
    lstFound = new QListView(this);
    lstFound->setObjectName(u"lstFound"_s);
    lstFound->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    lstFound->setAttribute(Qt::WA_ShowWithoutActivating);
    lstFound->setFocusPolicy(Qt::NoFocus);
    lstFound->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstFound->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstFound->setModel(cboCompany->model());
    lstFound->hide();
    txtCoName = make<QLineEdit>(c, u"txtCoName"_s);
    // The length bounds what is typed: a longer name an earlier version or an import stored shows whole.
    vexa::ui::limitTyping(txtCoName, 40);
    QFont bold = txtCoName->font();
    bold.setBold(true);
    txtCoName->setFont(bold);
    place(txtCoName, 1700, 270, 3280, 270);
    txtCoName->hide();
    txtName2 = textBox(c, u"txtName2"_s, 1670, 600, 3580, 40);
    vexa::ui::setHint(txtName2, u"Name line 2"_s);
}

// The street lines, the address kind and country, and the kind's frame: the United States one in the
// slot above the city, the other two below the group's edge, out of sight until their kind is chosen.
void frmCompany::buildAddress()
{
    QWidget* c = fraCompany;
    caption(c, u"Address Line 1:"_s, 120, 960, 1500);
    txtAddress1 = textBox(c, u"txtAddress1"_s, 1670, 930, 3580, 35);
    txtAddress2 = textBox(c, u"txtAddress2"_s, 1670, 1260, 3580, 35);
    vexa::ui::setHint(txtAddress2, u"Address line 2"_s);
    caption(c, u"Country:"_s, 120, 1620, 1500);
    cboCountryList = comboBox(c, u"cboCountryList"_s, 1670, 1590, 1200, true);
    cboCountry = comboBox(c, u"cboCountry"_s, 2920, 1590, 2330, true);

    auto frameAt = [](int top, CaptionedBox first, CaptionedBox second) {
        return AddressFrameLayout { .frame = QRect(180, top, 5085, 400),
            .captionTop = 60,
            .captionHeight = 270,
            .boxTop = 30,
            .first = first,
            .second = second };
    };
    buildUsaFrame(c,
        frameAt(1960, { .captionLeft = 0, .captionWidth = 900, .boxLeft = 1490, .boxWidth = 900 },
            { .captionLeft = 2600, .captionWidth = 500, .boxLeft = 3200, .boxWidth = 1800 }));
    buildForeignFrame(c,
        frameAt(3360, { .captionLeft = 0, .captionWidth = 900, .boxLeft = 1490, .boxWidth = 1900 },
            { .captionLeft = 3390, .captionWidth = 660, .boxLeft = 4050, .boxWidth = 1000 }));
    buildCanadaFrame(c,
        frameAt(3960, { .captionLeft = 0, .captionWidth = 900, .boxLeft = 960, .boxWidth = 2400 },
            { .captionLeft = 3390, .captionWidth = 660, .boxLeft = 4050, .boxWidth = 1000 }));

    caption(c, u"City:"_s, 120, 2390, 1500);
    txtCity = textBox(c, u"txtCity"_s, 1670, 2360, 3580, vexa::forms::cityLength);
}

void frmCompany::buildPhoneAndLocation()
{
    QWidget* c = fraCompany;
    caption(c, u"Telephone:"_s, 120, 2720, 1000);
    txtPhone = textBox(c, u"txtPhone"_s, 1120, 2690, 1560, vexa::forms::phoneLength);
    caption(c, u"Location Code"_s, 2740, 2720, 1290);
    txtOfficeCode = textBox(c, u"txtOfficeCode"_s, 4030, 2690, 600, 4);
}

// The payer's EIN or SSN, its type and kind (which an SSN leaves empty), and the state IDs.
void frmCompany::buildTaxID()
{
    QWidget* t = fraTaxID;
    caption(t, u"EIN:"_s, 120, 330, 1100);
    txtFedID = textBox(t, u"txtFedID"_s, 1250, 300, 2100, 10);
    caption(t, u"or  SSN:"_s, 120, 690, 1100);
    txtSSN = textBox(t, u"txtSSN"_s, 1250, 660, 2100, 11);
    caption(t, u"Payer Type:"_s, 120, 1050, 1100);
    cboType = comboBox(t, u"cboType"_s, 1250, 1020, 2100, true);
    caption(t, u"Emp. Kind:"_s, 120, 1410, 1100);
    cboKind = comboBox(t, u"cboKind"_s, 1250, 1380, 2100, true);
    cmdStateID = make<QPushButton>(t, u"cmdStateID"_s);
    cmdStateID->setText(u"  State ID  "_s);
    place(cmdStateID, 120, 1740, 1300, 330);
    // The telephone row of "Company Data" has no room for the mark's caption in the shipped font.
    chkSelComp = make<QCheckBox>(t, u"chkSelComp"_s);
    chkSelComp->setText(u"Self-Employed:"_s);
    chkSelComp->setLayoutDirection(Qt::RightToLeft);
    place(chkSelComp, 1500, 1755, 1850, 300);
}

void frmCompany::buildContact()
{
    txtContactName = textBox(fraContact, u"txtContactName"_s, 120, 240, 3250, 40);
    txtEmail = textBox(fraContact, u"txtEmail"_s, 120, 560, 3250, 40);
    vexa::ui::setHint(txtEmail, u"e-mail"_s);
}

// The status panel and the command buttons along the bottom; the step and print buttons stay hidden.
void frmCompany::buildButtonBar()
{
    auto* bar = make<QFrame>(this, u"Panel3D1"_s);
    bar->setFrameShape(QFrame::Panel);
    bar->setFrameShadow(QFrame::Raised);
    place(bar, 0, 3240, 9000, 360);
    pnlStatus = make<QLabel>(bar, u"pnlStatus"_s);
    pnlStatus->setFrameShape(QFrame::Panel);
    pnlStatus->setFrameShadow(QFrame::Sunken);
    place(pnlStatus, 30, 30, 2800, 300);
    auto button = [&](const QString& name, const QString& text, int left, const QString& tip) {
        auto* b = make<QPushButton>(bar, name);
        b->setText(text);
        b->setToolTip(tip);
        place(b, left, 30, 860, 300);
        return b;
    };
    cmdImport = button(u"cmdImport"_s, u"Data &File"_s, 2880, {});
    cmdHelp = button(u"cmdHelp"_s, u"&Help"_s, 3750, u"Display Help for Company/Payer"_s);
    cmdNotes = button(u"cmdNotes"_s, u"N&otes"_s, 4620, u"Notes for Company/Payer"_s);
    cmdSave = button(u"cmdSave"_s, u"&Save"_s, 5490, u"Save company/payer information"_s);
    cmdNew = button(u"cmdNew"_s, u"&New"_s, 6360, u"Create new company/payer"_s);
    cmdDelete = button(u"cmdDelete"_s, u"&Delete"_s, 7230, u"Delete current company/payer"_s);
    cmdClose = button(u"cmdClose"_s, u"&Close"_s, 8100, u"Close Employer/Payer form"_s);
    cmdFirst = button(u"cmdFirst"_s, u"<<"_s, 0, {});
    cmdPrevious = button(u"cmdPrevious"_s, u"<"_s, 0, {});
    cmdNext = button(u"cmdNext"_s, u">"_s, 0, {});
    cmdLast = button(u"cmdLast"_s, u">>"_s, 0, {});
    cmdPrint = button(u"cmdPrint"_s, u"&Print"_s, 0, {});
    for (QPushButton* b : { cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdPrint })
        b->hide();
}

// The values the window keeps out of sight: the payer's key, the country's code and name, the marks.
void frmCompany::buildHiddenState()
{
    lblCo = make<QLabel>(this, u"lblCo"_s);
    lblCountryCode = make<QLabel>(this, u"lblCountryCode"_s);
    lblCountryName = make<QLabel>(this, u"lblCountryName"_s);
    chkNewRec = make<QCheckBox>(this, u"chkNewRec"_s);
    chkNewRec->setText(u"New Record?"_s);
    chkChgMade = make<QCheckBox>(this, u"chkChgMade"_s);
    chkChgMade->setText(u"Changes Made?"_s);
    for (QWidget* w :
        std::initializer_list<QWidget*> { lblCo, lblCountryCode, lblCountryName, chkNewRec, chkChgMade })
        w->hide();
    txtCSZ = hiddenBox(u"txtCSZ"_s);
    txtFull = hiddenBox(u"txtFull"_s);
    txtForeignProvince = hiddenBox(u"txtForeignProvince"_s);
    txtForeignPostal = hiddenBox(u"txtForeignPostal"_s);
}

// The chooser, the address lists and the type and kind, the window opening on a United States address.
void frmCompany::loadLists()
{
    ShowAddressFrames();
    cboState->clear();
    FillCompanyList();
    fillAddressLists();
    setComboText(cboCountry, QString());
    cboCountryList->addItems({ u"USA"_s, u"Canada"_s, u"Other"_s });
    setComboText(cboCountryList, u"USA"_s);
    cboCountryList_Click();
    cboType->addItems({ QString(), u"941 (Regular)"_s, u"943 (Agricultural)"_s, u"944 (Annual)"_s,
        u"Military"_s, u"Railroad (CT-1)"_s, u"Household Employer"_s, u"Medicare Govt. Emp."_s });
    cboKind->addItems({ QString(), u"None Apply"_s, u"501c non-govt."_s, u"State/local non-501c"_s,
        u"State/local 501c"_s, u"Federal govt."_s });
    setComboText(cboType, typeHint());
    setComboText(cboKind, kindHint());
    setComboText(cboState, QString());
    setComboText(cboProvince, QString());
}

void frmCompany::connectHandlers()
{
    onSignal(cmdNew, &QPushButton::clicked, [this] { cmdNew_Click(); });
    onSignal(cmdSave, &QPushButton::clicked, [this] { cmdSave_Click(); });
    onSignal(cmdDelete, &QPushButton::clicked, [this] { cmdDelete_Click(); });
    onSignal(cmdClose, &QPushButton::clicked, [this] { cmdClose_Click(); });
    onSignal(cmdImport, &QPushButton::clicked, [this] { cmdImport_Click(); });
    onSignal(cmdNotes, &QPushButton::clicked, [this] { cmdNotes_Click(); });
    onSignal(cmdStateID, &QPushButton::clicked, [this] { cmdStateID_Click(); });
    onSignal(cmdHelp, &QPushButton::clicked, [this] { cmdHelp_Click(); });
    onSignal(cmdFirst, &QPushButton::clicked, [this] { cmdFirst_Click(); });
    onSignal(cmdLast, &QPushButton::clicked, [this] { cmdLast_Click(); });
    onSignal(cboCompany, &QComboBox::activated, [this] { cboCompany_Click(); });
    onSignal(cboCompany->lineEdit(), &QLineEdit::textEdited, [this] { showFoundEntry(); });
    onSignal(lstFound, &QListView::clicked, [this] { lstFound_Click(lstFound->currentIndex().row()); });
    onSignal(cboCountryList, &QComboBox::activated, [this] { cboCountryList_Click(); });
    onSignal(cboCountry, &QComboBox::activated, [this] { cboCountry_Click(); });
    onSignal(cboState, &QComboBox::activated, [this] { cboState_Click(); });
    onSignal(cboKind, &QComboBox::activated, [this] { cboKind_Click(); });
    cboCountryList->installEventFilter(this);
    cboCountryList->lineEdit()->installEventFilter(this);
    vexa::ui::VbEvents::of(this).selectAllOnEntry(
        { txtCoName, txtName2, txtAddress1, txtAddress2, txtCity, txtZip, txtLocale, txtPostal,
            txtCanadaPostal, txtPhone, txtOfficeCode, txtFedID, txtSSN, txtContactName, txtEmail });
    // The combo boxes' events are their own: the focus is theirs when the user types into them.
    followBoxEvents({ txtCoName, txtName2, txtAddress1, txtAddress2, txtCity, txtZip, txtLocale, txtPostal,
        txtCanadaPostal, txtPhone, txtOfficeCode, txtFedID, txtSSN, txtContactName, txtEmail, chkSelComp,
        cboCompany, cboState, cboKind });
}

// Tab goes as the window is seen: the payer's data top to bottom (the address slot, whose boxes are tab
// stops by group, above the city), then the tax IDs with the payer type and kind, the contact, the
// buttons.
void frmCompany::orderTabStops()
{
    setTabOrder({ cboCompany, txtCoName, txtName2, txtAddress1, txtAddress2, cboCountryList, cboCountry,
        cboState, txtZip, txtLocale, txtPostal, cboProvince, txtCanadaPostal, txtCity, txtPhone,
        txtOfficeCode, txtFedID, txtSSN, cboType, cboKind, cmdStateID, chkSelComp, txtContactName, txtEmail,
        cmdImport, cmdHelp, cmdNotes, cmdSave, cmdNew, cmdDelete, cmdClose });
}

// The window's texts and short lists fitted to the shipped font; a child window of the main window,
// centred on it.
void frmCompany::placeOnMain()
{
    vexa::ui::FitTexts(this);
    for (QComboBox* box : { cboCountryList, cboState, cboType, cboKind })
        vexa::ui::FitEntries(box);
    vexa::ui::MakeChildWindow(this);
    if (Shell* s = shell())
        vexa::ui::MoveWindowTwips(this,
            morvconst::CenterOnMain(s->widthTwips(), s->heightTwips(), vexa::ui::OuterWidthTwips(this),
                vexa::ui::OuterHeightTwips(this)));
}

frmCompany::~frmCompany() = default;

// ---- the window's values --------------------------------------------------------------------------

PayerForm frmCompany::readForm() const
{
    PayerForm f;
    f.lblCo = lblCo->text();
    f.txtFedID = vexa::forms::trimTin(txtFedID->text());
    f.txtSSN = vexa::forms::trimTin(txtSSN->text());
    f.txtCoName = txtCoName->text();
    f.txtName2 = txtName2->text();
    f.txtAddress1 = txtAddress1->text();
    f.txtAddress2 = txtAddress2->text();
    f.txtCity = txtCity->text();
    f.cboState = comboText(cboState);
    f.txtZip = zipText();
    f.cboProvince = comboText(cboProvince);
    f.txtCanadaPostal = txtCanadaPostal->text();
    f.txtLocale = txtLocale->text();
    f.txtPostal = txtPostal->text();
    f.lblCountryCode = lblCountryCode->text();
    f.lblCountryName = lblCountryName->text();
    f.txtOfficeCode = txtOfficeCode->text();
    f.txtPhone = txtPhone->text();
    f.txtEmail = txtEmail->text();
    f.cboType = comboText(cboType);
    f.cboKind = comboText(cboKind);
    f.txtContactName = txtContactName->text();
    f.txtCSZ = txtCSZ->text();
    f.cboCountryList = comboText(cboCountryList);
    f.groupIndex = listIndex(cboCountryList);
    f.usaAsOpened = m_usaAsOpened;
    f.chkSelComp = chkSelComp->isChecked();
    f.chkNewRec = chkNewRec->isChecked();
    f.chkChgMade = chkChgMade->isChecked();
    return f;
}

void frmCompany::writeForm(const PayerForm& f)
{
    lblCo->setText(f.lblCo);
    txtFedID->setText(f.txtFedID);
    txtSSN->setText(f.txtSSN);
    txtCoName->setText(f.txtCoName);
    txtName2->setText(f.txtName2);
    writeAddressBoxes(f);
    lblCountryCode->setText(f.lblCountryCode);
    lblCountryName->setText(f.lblCountryName);
    txtOfficeCode->setText(f.txtOfficeCode);
    txtPhone->setText(f.txtPhone);
    txtEmail->setText(f.txtEmail);
    setComboText(cboType, f.cboType);
    setComboText(cboKind, f.cboKind);
    txtContactName->setText(f.txtContactName);
    txtCSZ->setText(f.txtCSZ);
    chkSelComp->setChecked(f.chkSelComp);
    chkNewRec->setChecked(f.chkNewRec);
    chkChgMade->setChecked(f.chkChgMade);
}

// ---- helpers --------------------------------------------------------------------------------------

void frmCompany::setStatus(const QString& text, bool red)
{
    pnlStatus->setText(text);
    setTextColor(pnlStatus, red ? markColor : QApplication::palette().color(QPalette::WindowText));
    QFont f = pnlStatus->font();
    f.setBold(red); // the warning emphasis
    pnlStatus->setFont(f);
}

void frmCompany::startBlink(bool resetTicks)
{
    if (resetTicks)
        vexa::ui::BlinkService::instance().setTicks(0);
    Timer1->start();
}

bool frmCompany::entryAllowed() const
{
    return !lblCo->text().isEmpty() || cmdNew->text() != u"&New"_s;
}

void frmCompany::MsgPause(int milliseconds)
{
    vexa::vb::Pause(milliseconds);
}

void frmCompany::FillCompanyList()
{
    m_entries = modCompany::FillCompanyList();
    fillPayerChooser(m_entries);
}

void frmCompany::fillChooserSelecting(int companyId)
{
    FillCompanyList();
    const int index = vexa::ui::indexOfKey(cboCompany, companyId);
    if (index < 0)
        return;
    const QSignalBlocker block(cboCompany);
    cboCompany->setCurrentIndex(index);
    m_position = index + 1;
    emit companyIndexChanged(QString::number(index));
}

void frmCompany::ShowAddressFrames()
{
    for (QFrame* f : { fraUSA, fraForeign, fraCanada })
        f->setVisible(true);
}

void frmCompany::placeFrames(QFrame* shown, QFrame* second, QFrame* third)
{
    shown->move(vexa::ui::twipsToPixels(180, 1960));
    if (second)
        second->move(vexa::ui::twipsToPixels(180, 3360));
    if (third)
        third->move(vexa::ui::twipsToPixels(180, 3960));
}

// ---- activation, closing ---------------------------------------------------------------------------

void frmCompany::Form_Activate()
{
    emit mainStatusChanged(u"Company Information"_s);
    cboCompany->lineEdit()->setCursorPosition(0);
    ShowAddressFrames();
    const QString g = cboCountryList->currentText();
    if (g == u"Other"_s) {
        cboCountry->setEnabled(true);
    } else if (g == u"Canada"_s) {
        setComboText(cboCountry, QString());
        cboCountry->setEnabled(false);
        lblCountryCode->setText(u"CA"_s);
        lblCountryName->setText(u"Canada"_s);
    } else if (g == u"USA"_s) {
        lblCountryCode->clear();
        lblCountryName->clear();
    }
    SetAddressTabStops();
    txtCSZ->setText(activationCSZ(readForm(), txtCSZ->text()));
    txtFedID->setEnabled(true);
}

void frmCompany::Form_Deactivate()
{
    sharedState().SelectedPayerID = cboCompany->currentText();
    emit mainStatusChanged(QString());
}

void frmCompany::Form_Unload()
{
    emit mainStatusChanged(QString());
    if (const std::optional<QString> selected = closingSelectedPayer(readForm())) {
        sharedState().SelectedPayerID = *selected;
        emit payerPanelChanged(*selected);
    }
    emit companyIndexChanged(QString::number(cboCompany->currentIndex()));
}

// ---- an edit not saved -----------------------------------------------------------------------------

// Asked about before another payer, New or closing replaces the payer shown: a new payer's typing
// (against the empty boxes New showed), or a stored one's edit.
PartyWindow::Holding frmCompany::holding() const
{
    if (cmdNew->text() != u"&New"_s)
        return Holding::New;
    return lblCo->text().isEmpty() ? Holding::Nothing : Holding::Stored;
}

// What the user can change of the payer shown, box by box. The window's own rules on leaving a box
// (the state in capitals, the ZIP code's dangling dash, a telephone of its opening bracket only) are
// no typing.
QStringList frmCompany::shownBoxes() const
{
    const auto unless = [](const QLineEdit* box, QStringView prompt) {
        return box->text() == prompt ? QString() : box->text();
    };
    QStringList texts;
    for (const QLineEdit* b : { txtCoName, txtAddress1, txtCity, txtCanadaPostal, txtLocale, txtPostal,
             txtOfficeCode, txtFedID, txtSSN, txtContactName })
        texts << b->text();
    texts << txtName2->text() << txtAddress2->text() << vexa::vb::Trim(txtEmail->text())
          << unless(txtPhone, u"(");
    texts << vexa::vb::UCase(vexa::vb::Trim(cboState->currentText())) << zipText()
          << cboProvince->currentText() << cboCountryList->currentText() << cboCountry->currentText()
          << cboType->currentText() << cboKind->currentText() << (chkSelComp->isChecked() ? u"1"_s : u"0"_s);
    return texts;
}

// The payer as the question names him.
QString frmCompany::shownName() const
{
    return vexa::vb::Trim(txtCoName->text());
}

// The box a refusal names takes the focus, so that what the user types next corrects it.
void frmCompany::focusBox(PayerBox box)
{
    QWidget* const boxes[] = { nullptr, txtCoName, txtAddress1, txtCity, cboState, txtZip, cboProvince,
        txtCanadaPostal, txtLocale, txtPostal, txtPhone, txtFedID, txtSSN, txtContactName };
    QWidget* b = boxes[int(box)];
    if (!b)
        return;
    // The name box lies over the chooser: shown, it takes what is typed.
    if (b == txtCoName)
        txtCoName->show();
    if (b->isVisible() && b->isEnabled())
        b->setFocus();
}

// ---- the blink -------------------------------------------------------------------------------------

void frmCompany::Timer1_Timer(int ticks)
{
    if (ticks <= 5) {
        if (vexa::ui::FlipFlash()) {
            const int group = listIndex(cboCountryList);
            const QString g = cboCountryList->currentText();
            const std::pair<QWidget*, bool> required[] = {
                { txtCoName, txtCoName->text().isEmpty() },
                { txtAddress1, txtAddress1->text().isEmpty() },
                { txtCity, txtCity->text().isEmpty() },
                { cboState, group == GroupUSA && cboState->currentText().isEmpty() },
                { txtZip, group == GroupUSA && txtZip->text().isEmpty() },
                { cboProvince, group == GroupCanada && cboProvince->currentText().isEmpty() },
                { txtCanadaPostal,
                    !vexa::vb::Trim(cboProvince->currentText()).isEmpty()
                        && txtCanadaPostal->text().isEmpty() },
                { txtLocale, g == u"Other"_s && txtLocale->text().isEmpty() },
                { txtPostal, g == u"Other"_s && txtPostal->text().isEmpty() },
                { txtPhone, txtPhone->text().isEmpty() },
                { txtFedID, txtFedID->text().isEmpty() && txtSSN->text().isEmpty() },
                { txtOfficeCode, txtOfficeCode->text().isEmpty() },
                { txtContactName, txtContactName->text().isEmpty() },
            };
            for (const auto& [box, empty] : required) {
                if (empty) {
                    setBack(box, markColor);
                    return;
                }
            }
            if (pnlStatus->text() == statusAdded() || pnlStatus->text() == statusUpdated()) {
                setTextColor(pnlStatus, markColor);
            }
        } else {
            for (QWidget* w : std::initializer_list<QWidget*> { txtCoName, txtAddress1, txtCity, cboState,
                     txtZip, cboProvince, txtCanadaPostal, txtLocale, txtPostal, txtOfficeCode, txtPhone,
                     txtFedID, txtSSN, txtContactName })
                paintNormal(w);
            setTextColor(pnlStatus, QApplication::palette().color(QPalette::WindowText));
        }
        return;
    }
    if (ticks == 6) {
        setTextColor(pnlStatus, QApplication::palette().color(QPalette::WindowText));
        return;
    }
    // Past the blink nothing changes: the timer stops instead of ticking on for hours.
    Timer1->stop();
}

// ---- address group, country, state, kind ---------------------------------------------------------

void frmCompany::cboCountryList_Click()
{
    ShowAddressFrames();
    dropZipDash();
    const QString g = cboCountryList->currentText();
    if (g != u"USA"_s)
        m_usaAsOpened = false;
    if (g == u"USA"_s || g == u"Canada"_s)
        putCountryAside(lblCountryCode, lblCountryName);
    if (g == u"USA"_s) {
        placeFrames(fraUSA, fraForeign, fraCanada);
        setComboText(cboCountry, QString());
        cboCountry->setEnabled(false);
        lblCountryCode->clear();
        lblCountryName->clear();
    } else if (g == u"Canada"_s) {
        placeFrames(fraCanada, fraForeign, fraUSA);
        setComboText(cboCountry, QString());
        cboCountry->setEnabled(false);
        lblCountryCode->setText(u"CA"_s);
        lblCountryName->setText(u"Canada"_s);
    } else if (g == u"Other"_s) {
        placeFrames(fraForeign, fraUSA, fraCanada);
        cboCountry->setEnabled(true);
        bringCountryBack(lblCountryCode, lblCountryName);
    }
    SetAddressTabStops();
    auto follow = [](QLineEdit* target, QLineEdit* first, QLineEdit* second) {
        const QString from = !vexa::vb::Trim(first->text()).isEmpty() ? first->text()
            : !vexa::vb::Trim(second->text()).isEmpty()               ? second->text()
                                                                      : target->text();
        target->setText(from.left(vexa::ui::typedLength(target)));
    };
    if (g == u"USA"_s)
        follow(txtZip, txtPostal, txtCanadaPostal);
    else if (g == u"Canada"_s)
        follow(txtCanadaPostal, txtZip, txtPostal);
    else if (g == u"Other"_s)
        follow(txtPostal, txtZip, txtCanadaPostal);
}

void frmCompany::takeTypedGroup()
{
    const int match
        = modCompany::matchingEntry(vexa::ui::itemsOf(cboCountryList), cboCountryList->currentText());
    if (match < 0 || cboCountryList->currentText().isEmpty())
        return;
    const bool other = match != cboCountryList->currentIndex();
    setComboText(cboCountryList, cboCountryList->itemText(match));
    if (other)
        cboCountryList_Click();
}

bool frmCompany::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cboCountryList || watched == cboCountryList->lineEdit()) {
        const bool leaving = event->type() == QEvent::FocusOut
            || (event->type() == QEvent::KeyPress
                && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab
                    || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backtab));
        if (leaving)
            vexa::vb::handler([this] { takeTypedGroup(); });
    }
    return PartyWindow::eventFilter(watched, event);
}

void frmCompany::cboCountry_Click()
{
    showCountryChoice(lblCountryCode, lblCountryName);
    if (lblCountryName->text() == u"Canada"_s) {
        setComboText(cboCountryList, u"Canada"_s);
        fraCanada->setVisible(true);
        cboCountryList_Click();
        cboProvince->setFocus();
    }
}

void frmCompany::cboState_Click()
{
    stopBlink();
    paintNormal(cboState);
    setStatus(QString());
    snapToEntry(cboState);
}

void frmCompany::cboState_LostFocus()
{
    paintNormal(cboState);
    cboState->setEditText(vexa::vb::UCase(cboState->currentText()));
    cboState_Click();
    if (stateUnknown())
        refuseState();
}

void frmCompany::cboKind_Click()
{
    if (!txtSSN->text().isEmpty()) {
        setComboText(cboKind, QString());
        cboKind->setEnabled(false);
    } else {
        cboKind->setEnabled(true);
    }
}

void frmCompany::chkSelComp_LostFocus()
{
    if (chkSelComp->isChecked())
        txtSSN->setFocus();
}

// ---- the chooser -----------------------------------------------------------------------------------

QString frmCompany::newPayerName() const
{
    const QString typed = cboCompany->currentText();
    return !entryAllowed() && foundEntry(m_entries, typed) < 0 ? typed : QString();
}

void frmCompany::showFoundEntry()
{
    const int found = entryAllowed() ? -1 : foundEntry(m_entries, cboCompany->currentText());
    if (found < 0 || found >= cboCompany->count()) {
        hideFoundEntry();
        return;
    }
    // As wide as the widest entry, so the one found shows whole; a few rows at a time.
    constexpr int rowsShown = 8;
    const int frame = 2 * lstFound->frameWidth();
    const int rows = std::min(cboCompany->count(), rowsShown);
    const int width = std::max(cboCompany->width(),
        lstFound->sizeHintForColumn(0) + frame
            + (cboCompany->count() > rowsShown ? lstFound->verticalScrollBar()->sizeHint().width() : 0));
    lstFound->resize(width, rows * lstFound->sizeHintForRow(0) + frame);
    lstFound->move(cboCompany->mapToGlobal(QPoint(0, cboCompany->height())));
    const QModelIndex entry = lstFound->model()->index(found, 0);
    lstFound->setCurrentIndex(entry);
    lstFound->show();
    lstFound->scrollTo(entry);
}

void frmCompany::hideFoundEntry()
{
    lstFound->hide();
}

void frmCompany::hideEvent(QHideEvent* event)
{
    // The list is a window of its own: it goes with the window.
    hideFoundEntry();
    PartyWindow::hideEvent(event);
}

void frmCompany::lstFound_Click(int row)
{
    hideFoundEntry();
    if (row < 0 || row >= cboCompany->count() || entryAllowed())
        return;
    {
        const QSignalBlocker block(cboCompany);
        cboCompany->setCurrentIndex(row);
    }
    cboCompany_Click();
}

void frmCompany::cboCompany_LostFocus()
{
    hideFoundEntry();
    // A button the focus went to acts on its own: New takes the name, the others leave it.
    const QString name = newPayerName();
    QWidget* to = QApplication::focusWidget();
    if (!name.isEmpty() && !qobject_cast<QAbstractButton*>(to)) {
        // The focus stays where the user sent it, so the keys typed after go on there.
        startNewPayer(name, to && isAncestorOf(to) && to->isEnabled() ? to : nullptr);
        return;
    }
    // The empty window's name box would hide the text typed.
    if (!cboCompany->currentText().isEmpty() && !txtCoName->text().isEmpty())
        txtCoName->show();
}

void frmCompany::cboCompany_Return()
{
    hideFoundEntry();
    const QString typed = cboCompany->currentText();
    if (typed.isEmpty())
        return;
    if (const int found = foundEntry(m_entries, typed); found >= 0) {
        {
            const QSignalBlocker block(cboCompany);
            cboCompany->setCurrentIndex(found);
        }
        cboCompany_Click();
        return;
    }
    if (!entryAllowed())
        startNewPayer(typed);
}

void frmCompany::cboCompany_Click()
{
    hideFoundEntry();
    const QString chooserText = cboCompany->currentText();
    if (chooserText.isEmpty())
        return;
    // The entry picked from the list is the payer chosen, even when another payer's entry reads the
    // same (the entries show names only). A typed text takes the first entry it begins.
    const int current = cboCompany->currentIndex();
    int match = current >= 0 && cboCompany->itemText(current) == chooserText
        ? current
        : matchingEntry(itemsOf(cboCompany), chooserText);
    // The payer picked replaces the one shown: his edit is offered for saving first; kept, the chooser
    // shows him again. A save fills the chooser again, where the payer picked may stand elsewhere.
    const QVariant picked = match >= 0 ? vexa::ui::keyAt(cboCompany, match) : QVariant();
    if (!offerToSave()) {
        chooseShownPayer();
        return;
    }
    if (picked.isValid())
        match = vexa::ui::indexOfKey(cboCompany, picked);
    txtCoName->hide();
    if (match >= 0) {
        const QSignalBlocker block(cboCompany);
        cboCompany->setCurrentIndex(match);
        emit companyIndexChanged(QString::number(match));
    }
    showPayerByKey(match >= 0 ? vexa::ui::keyAt(cboCompany, match).toInt() : -1, chooserText);
}

// The chooser back on the payer shown, his name over it, as before the pick that was called off.
void frmCompany::chooseShownPayer()
{
    const int index = vexa::ui::indexOfKey(cboCompany, companyIdOf(lblCo->text()));
    {
        const QSignalBlocker block(cboCompany);
        cboCompany->setCurrentIndex(index);
        cboCompany->setEditText(index >= 0 ? cboCompany->itemText(index) : QString());
    }
    if (!txtCoName->text().isEmpty())
        txtCoName->show();
}

void frmCompany::showPayerByKey(int companyId, const QString& chooserText)
{
    // The showing lets events run: keys typed meanwhile wait, and land as typing on the payer as
    // loaded, which later typing is told by.
    const vexa::vb::ExcludeUserInput typedAfter;
    // Not read, the window stays on what it showed: typing let go for the payer picked is an edit
    // again, since the boxes still show it.
    if (showPayer(companyId, chooserText) || !takeBackDroppedEdit())
        keepShown();
}

// The address frame of the payer's stored country code, its kind in cboCountryList, and his city line.
void frmCompany::showStoredAddressKind()
{
    // A row without a country that keeps a locale or postal code is shown abroad, every box as stored
    // and the country box empty: Save asks for the country before it stores him.
    const QString group = modCompany::storedAddressGroup(
        lblCountryCode->text(), cboState->currentText(), txtLocale->text(), txtPostal->text());
    m_usaAsOpened = group == u"USA"_s;
    forgetCountryAside();
    if (group == u"Other"_s) {
        setComboText(cboCountryList, u"Other"_s);
        fraForeign->setVisible(true);
        placeFrames(fraForeign, fraUSA, nullptr);
        cboCountry->setEnabled(true);
    } else if (group == u"USA"_s) {
        // A locale or postal code his row keeps beside its state is no part of the frame shown: the
        // hidden boxes hold none of it, as the recipient window's do, and a Save leaves it stored.
        txtLocale->clear();
        txtPostal->clear();
        setComboText(cboCountryList, u"USA"_s);
        fraUSA->setVisible(true);
        placeFrames(fraUSA, fraForeign, fraCanada);
        cboCountry->setEnabled(false);
    } else {
        setComboText(cboCountryList, u"Canada"_s);
        fraCanada->setVisible(true);
        placeFrames(fraCanada, fraForeign, fraUSA);
        cboCountry->setEnabled(false);
    }
    SetAddressTabStops();
    vexa::vb::DoEvents();
    if (cboCountryList->currentText() == u"Other"_s) {
        if (showStoredCountry(lblCountryCode, lblCountryName))
            cboCountry_Click();
    } else {
        setComboText(cboCountry, QString());
    }
    txtCSZ->setText(activationCSZ(readForm(), txtCSZ->text()));
}

bool frmCompany::showPayer(int companyId, const QString& chooserText)
{
    PayerForm f = readForm();
    ClearCompanyForm(f);
    const ShowStatus shown
        = companyId >= 0 ? ShowCompanyByKey(companyId, f) : ShowCompanyByID(chooserText, f);
    if (shown == ShowStatus::Unread) {
        // The database failed the read: no payer is missing, and the one shown stays, the chooser on
        // him.
        chooseShownPayer();
        emit companyIndexChanged(QString::number(cboCompany->currentIndex()));
        prompts().MsgBox(PayerUnreadText(), vbOKOnly + vbExclamation);
        return false;
    }
    writeForm(f);
    if (shown == ShowStatus::NotFound)
        setStatus(u" End of file reached."_s);

    const QString entry = cboCompany->currentText();
    if (!txtCoName->text().isEmpty()) {
        cmdStateID->setEnabled(true);
        emit payerPanelChanged(entry);
        sharedState().SelectedPayerID = entry;
        emit mainStatusChanged(u"Company: "_s + txtCoName->text() + u' ' + txtName2->text());
    }
    if (txtPhone->text().startsWith(u"___"_s))
        txtPhone->clear();
    m_position = cboCompany->currentIndex() + 1;
    setStatus(m_position < 1 ? QString()
                             : QString::number(m_position) + u" of "_s + QString::number(cboCompany->count())
                + u" payer(s)"_s);
    if (!txtCoName->text().isEmpty())
        txtCoName->show();
    showStoredAddressKind();

    const PayerForm now = readForm();
    if (!now.txtCoName.isEmpty() && !now.lblCo.isEmpty()) {
        const int group = now.groupIndex;
        const bool incomplete = now.txtAddress1.isEmpty() || now.txtCity.isEmpty()
            || (group == GroupUSA && (now.cboState.isEmpty() || now.txtZip.isEmpty()))
            || (group == GroupCanada && (now.cboProvince.isEmpty() || now.txtCanadaPostal.isEmpty()))
            || (group == GroupOther && now.txtPostal.isEmpty()) || now.txtPhone.isEmpty()
            || (now.txtFedID.isEmpty() && now.txtSSN.isEmpty()) || now.txtContactName.isEmpty();
        if (incomplete) {
            setStatus(u"Incomplete Information."_s, true);
            startBlink(false);
            return true;
        }
    }
    const bool ssn = !txtSSN->text().isEmpty();
    if (ssn) {
        setComboText(cboType, QString());
        setComboText(cboKind, QString());
    }
    cboType->setEnabled(!ssn);
    cboKind->setEnabled(!ssn);
    stopBlink();
    vexa::ui::BlinkService::instance().setTicks(0);
    setTextColor(pnlStatus, QApplication::palette().color(QPalette::WindowText));
    return true;
}

// ---- commands --------------------------------------------------------------------------------------

void frmCompany::cmdNew_Click()
{
    if (cmdNew->text() == u"&New"_s) {
        startNewPayer(newPayerName());
        return;
    }
    storeNew();
}

// The second press of New: the new payer checked and stored, then shown.
bool frmCompany::storeNew()
{
    stopBlink();
    vexa::ui::BlinkService::instance().setTicks(0);
    setStatus(pnlStatus->text());
    if (!stateAccepted() || !readShownCountry(lblCountryCode, lblCountryName))
        return false;
    // A file the start could not bring up to date is brought up before the payer is stored in it.
    if (!modStartup::UpToDateBeforeWrite(u"Nothing was saved."_s))
        return false;
    PayerForm f = readForm();
    const NewPayerResult r = SaveNewPayer(f);
    writeForm(f);
    if (!r.inserted) {
        if (r.startBlink)
            startBlink(false);
        focusBox(r.focus);
        return false;
    }
    finishNewPayer();
    return true;
}

void frmCompany::startNewPayer(const QString& name, QWidget* focusTo)
{
    // The boxes empty for the new payer: the edit of the one shown is offered for saving first.
    if (!offerToSave())
        return;
    hideFoundEntry();
    stopBlink();
    vexa::ui::BlinkService::instance().setTicks(0);
    setStatus(pnlStatus->text());
    {
        const QSignalBlocker block(cboCompany);
        cboCompany->clear();
        m_entries.clear();
    }
    cboCompany->setEnabled(false);
    setComboText(cboState, cboState->currentText());
    PayerForm f = readForm();
    ClearCompanyForm(f);
    f.chkNewRec = true;
    f.chkChgMade = false;
    writeForm(f);
    showEntering(true);
    ShowAddressFrames();
    setComboText(cboCountryList, u"USA"_s);
    m_usaAsOpened = false; // a new payer has no stored parts
    cboCountryList_Click();
    forgetCountryAside();
    setStatus(QString());
    emit mainStatusChanged(QString());
    txtCoName->show();
    (focusTo ? focusTo : txtCoName)->setFocus();
    // What is typed from here on is the new payer's: the empty boxes are the mark.
    keepShown();
    // The name is in its box before events run: keys typed after the one that started the payer
    // wait among them and go on where it ended, whatever box the focus is in by then.
    if (!name.isEmpty()) {
        txtCoName->setText(name.left(vexa::ui::typedLength(txtCoName)));
        txtCoName->end(false);
    }
    cboType->setEnabled(true);
    cboKind->setEnabled(true);
    vexa::vb::DoEvents();
    lblCo->setText(morvconst::NextCompanyID());
}

// The buttons while a new payer is typed (New saves him, Delete gives him up) and once he is not.
void frmCompany::showEntering(bool entering)
{
    cmdNew->setText(entering ? u"&Save"_s : u"&New"_s);
    cmdDelete->setText(entering ? u"&Cancel"_s : u"&Delete"_s);
    cmdSave->setVisible(!entering);
    cmdPrint->setEnabled(!entering);
    cmdClose->setEnabled(!entering);
}

void frmCompany::finishNewPayer()
{
    showEntering(false);
    setStatus(statusAdded());
    startBlink(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    MsgPause(newPayerPause);
    QApplication::restoreOverrideCursor();
    cboCompany->setEnabled(true);
    const int id = companyIdOf(lblCo->text());
    FillCompanyList();
    const QString chosen = txtOfficeCode->text() + u' ' + txtCoName->text() + u' ' + txtName2->text();
    emit mainStatusChanged(chosen);
    emit payerPanelChanged(chosen);
    sharedState().SelectedPayerID = chosen;
    const int index = vexa::ui::indexOfKey(cboCompany, id);
    {
        const QSignalBlocker block(cboCompany);
        cboCompany->setCurrentIndex(index);
        if (index < 0)
            cboCompany->setEditText(chosen);
    }
    if (index >= 0)
        emit companyIndexChanged(QString::number(index));
    showPayerByKey(index >= 0 ? id : -1, cboCompany->currentText());
    // The new payer's status stays in view while its blink runs.
    setStatus(statusAdded());
    startBlink(false);
}

void frmCompany::cmdSave_Click()
{
    saveShown();
}

bool frmCompany::saveShown()
{
    stopBlink();
    vexa::ui::BlinkService::instance().setTicks(0);
    setStatus(pnlStatus->text());
    if (!stateAccepted() || !readShownCountry(lblCountryCode, lblCountryName))
        return false;
    // A file the start could not bring up to date is brought up before the payer is stored in it. What
    // that mends of his row (an e-mail with its apostrophe masked, which holds a double quote) is saved
    // as mended where the box still shows it as it was stored: the Save does not write the mend back
    // out.
    const bool mayBeMasked = txtEmail->text().contains(u'"');
    const std::optional<QString> emailBefore = mayBeMasked ? storedEmail() : std::nullopt;
    if (!modStartup::UpToDateBeforeWrite(u"Nothing was saved."_s))
        return false;
    if (emailBefore && txtEmail->text() == *emailBefore)
        if (const std::optional<QString> emailNow = storedEmail())
            txtEmail->setText(*emailNow);
    PayerForm f = readForm();
    const SavePayerResult r = SavePayer(f);
    writeForm(f);
    if (r.status == SavePayerResult::NeedsEIN)
        txtFedID->setEnabled(true);
    focusBox(r.focus);
    switch (r.status) {
    case SavePayerResult::PhoneIncomplete:
        return false;
    case SavePayerResult::Refused:
    case SavePayerResult::Failed:
        if (r.startBlink)
            startBlink(false);
        return false;
    case SavePayerResult::NeedsEIN:
        raise();
        return false;
    case SavePayerResult::Saved:
        setStatus(statusUpdated());
        startBlink(false);
        if (r.enableEinBox)
            txtFedID->setEnabled(true);
        break;
    case SavePayerResult::NothingShown:
        // Nothing was stored: the window says why and keeps what is on it.
        prompts().MsgBox(f.showsPayer() ? u"Please enter the payer's name. Nothing was saved."_s
                                        : u"Please select a company/payer first, or click New to create one. "
                                          u"Nothing was saved."_s,
            vbOKOnly + vbInformation);
        return false;
    }
    // The payer as saved, before events run: keys typed meanwhile are typing on him.
    keepShown();
    vexa::vb::DoEvents();
    // The chooser follows a renamed payer at once.
    const int id = companyIdOf(lblCo->text());
    if (id > 0)
        fillChooserSelecting(id);
    else
        FillCompanyList();
    return true;
}

std::optional<QString> frmCompany::storedEmail() const
{
    const int id = companyIdOf(lblCo->text());
    PayerForm stored;
    if (id <= 0 || ShowCompanyByKey(id, stored) != ShowStatus::Shown)
        return std::nullopt;
    return stored.txtEmail;
}

void frmCompany::cmdDelete_Click()
{
    if (cmdDelete->text() == u"&Delete"_s) {
        PayerForm f = readForm();
        if (!DeleteCoRec(f))
            return;
        setStatus(statusDeleted());
        sharedState().SelectedPayerID.clear();
        f.txtCoName.clear();
        ClearCompanyForm(f);
        writeForm(f);
    } else {
        stopBlink();
        PayerForm f = readForm();
        ClearCompanyForm(f);
        f.chkChgMade = false;
        f.chkNewRec = false;
        writeForm(f);
        showEntering(false);
        setComboText(cboState, cboState->currentText());
        setStatus(QString());
    }
    cboCompany->setEnabled(true);
    FillCompanyList();
    emit payerPanelChanged(QString());
    emit mainStatusChanged(txtCoName->text() + u' ' + txtName2->text());
}

void frmCompany::cmdClose_Click()
{
    // Asked before anything goes: kept, the window and the payer's recipients stay as they are.
    if (!offerToSave())
        return;
    ClearIncompleteRecipientAddresses(lblCo->text());
    if (QWidget* prep = Forms::loaded(u"frmDataImportPrep"_s))
        Forms::unload(prep);
    Forms::unload(this);
}

void frmCompany::cmdImport_Click()
{
    if (txtCoName->text().isEmpty()) {
        prompts().MsgBox(u"Please select a payer first."_s, vbOKOnly + vbInformation);
        return;
    }
    dbObj().Execute(u"DELETE FROM PayeeCntErr;"_s, u"Clear off PayeeCntErr table"_s);
    dbObj().Execute(u"DELETE FROM TempPayeeErr;"_s, u"Reset TempPayeeErr table"_s);
    // The import preparation window takes the shown payer when it loads.
    sharedState().ImportPayerShown = {
        .caption = txtCoName->text() + u' ' + txtName2->text(),
        .companyID = lblCo->text(),
        .tin = !txtFedID->text().isEmpty() ? txtFedID->text() : txtSSN->text(),
        .name1 = txtCoName->text(),
        .name2 = txtName2->text(),
        .address1 = txtAddress1->text(),
        .address2 = txtAddress2->text(),
        .cityStateZip = txtCSZ->text(),
        .phone = txtPhone->text(),
    };
    QWidget* prep = Forms::load(u"frmDataImportPrep"_s);
    if (!prep)
        return;
    if (Shell* s = shell())
        s->showWindow(prep);
    else
        prep->show();
}

void frmCompany::cmdNotes_Click()
{
    frmCompNotes* notes = Forms::get<frmCompNotes>();
    if (!notes)
        return;
    if (Shell* s = shell())
        s->showWindow(notes);
    else
        notes->show();
    notes->txtCompanyID->setText(lblCo->text());
    notes->Form_Activate();
}

void frmCompany::cmdStateID_Click()
{
    if (!entryAllowed()) {
        prompts().MsgBox(u"Please select a company/payer first."_s, vbOKOnly + vbInformation);
        return;
    }
    if (!m_stateId)
        m_stateId = new frmStateID(window());
    if (!txtFedID->text().isEmpty())
        m_stateId->lblFedID->setText(txtFedID->text());
    if (!txtSSN->text().isEmpty())
        m_stateId->lblFedID->setText(txtSSN->text());
    if (!txtCoName->text().isEmpty())
        m_stateId->lblCoName->setText(txtCoName->text());
    const QPoint at = mapToGlobal(QPoint(0, 0)) + cmdStateID->mapTo(this, QPoint(0, 0))
        + vexa::ui::twipsToPixels(2000, 1300);
    m_stateId->move(at);
    m_stateId->show();
    m_stateId->raise();
    m_stateId->Form_Activate();
}

void frmCompany::step(bool first)
{
    if (holding() == Holding::New) {
        // A new payer being typed is stored as New's second press stores him, from the frame shown
        // (or let go, as the question is answered); the move then writes nothing more.
        if (!offerToSave())
            return;
        if (cmdNew->text() != u"&New"_s) {
            // Let go: nothing of him is stored on the way.
            chkNewRec->setChecked(false);
            chkChgMade->setChecked(false);
            showEntering(false);
            cboCompany->setEnabled(true);
            FillCompanyList();
        }
    } else if (typedOnStored()) {
        // Typing is stored by Save itself: its checks, its trimmed values, its city line by the
        // address group, the payer's row and every copy of him in one transaction. The move then
        // writes nothing more.
        if (!saveShown())
            return;
    } else {
        // Nothing typed: the payer's row holds what the window shows; his copies follow it.
        PayerForm f = readForm();
        bool enableEin = false;
        PayerBox refusedBox = PayerBox::None;
        const PropagationResult copied = UpdatePayerInAllForms(f, &enableEin, &refusedBox);
        if (enableEin)
            txtFedID->setEnabled(true);
        if (copied == PropagationResult::Refused)
            focusBox(refusedBox);
        if (copied == PropagationResult::NeedsEIN) {
            writeForm(f);
            raise();
        }
        if (copied != PropagationResult::Done)
            return;
    }
    chkChgMade->setChecked(false);
    PayerForm f = readForm();
    bool unread = false;
    if (!(first ? ShowFirstCompany(f, &unread) : ShowLastCompany(f, &unread))) {
        if (unread)
            prompts().MsgBox(PayerUnreadText(first ? u"The first payer could not be shown."_s
                                                   : u"The last payer could not be shown."_s),
                vbOKOnly + vbExclamation);
        return;
    }
    setStatus(QString());
    writeForm(f);
    // Shown as a payer picked is: his address group, his country's entry and his city line by them.
    showStoredAddressKind();
    keepShown();
}

void frmCompany::cmdFirst_Click()
{
    step(true);
}

void frmCompany::cmdLast_Click()
{
    step(false);
}

void frmCompany::cmdHelp_Click()
{
    prompts().ShowHelp(QDir(vexa::os::ProgramFolder()).filePath(u"Vexa2013.qch"_s), u"Company0.htm"_s);
}

// ---- key rules of the boxes ------------------------------------------------------------------------

void frmCompany::txtFedID_LostFocus()
{
    if (txtFedID->text().size() == 10) {
        txtSSN->clear();
        if (!morvconst::IsValidEINPrefix(txtFedID->text())) {
            morvconst::ShowInvalidEIN();
            return;
        }
        cboType->setEnabled(true);
        cboKind->setEnabled(true);
        chkSelComp->setChecked(false);
    } else {
        cboType->setEnabled(false);
        cboKind->setEnabled(false);
    }
    stopBlink();
    paintNormal(txtFedID);
}

void frmCompany::txtSSN_LostFocus()
{
    if (txtSSN->text().size() == 11) {
        txtFedID->clear();
        if (!morvconst::IsValidSSN(txtSSN->text())) {
            morvconst::ShowInvalidSSN();
            return;
        }
    } else {
        txtFedID->setEnabled(true);
    }
    stopBlink();
    paintNormal(txtSSN);
    const bool ssn = !txtSSN->text().isEmpty();
    if (ssn) {
        chkSelComp->setChecked(true);
        setComboText(cboType, QString());
        setComboText(cboKind, QString());
    }
    cboType->setEnabled(!ssn);
    cboKind->setEnabled(!ssn);
}

void frmCompany::txtZip_LostFocus()
{
    if (zipText() != txtZip->text())
        txtZip->setText(zipText());
    paintNormal(txtZip);
}

void frmCompany::txtPhone_LostFocus()
{
    if (txtPhone->text() == u"("_s)
        txtPhone->clear();
    if (txtPhone->text().size() == 14)
        paintNormal(txtPhone);
}

void frmCompany::boxKeyPress(QWidget* box, int& key)
{
    if (box == cboCompany) {
        txtCoName->hide();
        if (key == 27 && lstFound->isVisible()) {
            // The list closes; the text stays as typed.
            key = 0;
            hideFoundEntry();
        } else if (key == 13) {
            key = 0;
            cboCompany_Return();
        } else if (!entryAllowed() && key >= 32 && m_entries.isEmpty()) {
            // With no payer stored there is none to find: the first key starts the new payer, the
            // name's first letter.
            const QString typed = vexa::ui::pastedText(cboCompany->lineEdit(), QString(QChar(key)));
            key = 0;
            startNewPayer(typed);
        }
        // With payers stored the text stays while it finds one; Return or leaving the box decides.
        return;
    }
    if (box == cboState) {
        key = vexa::vb::Asc(vexa::vb::UCase(QString(QChar(key))));
        return;
    }
    if (box == txtCanadaPostal || box == txtPostal) {
        key = vexa::vb::Asc(vexa::vb::UCase(QString(QChar(key))));
        return;
    }
    if (box == txtLocale || box == chkSelComp || box == cboKind)
        return;

    if (!entryAllowed()) {
        if (box == txtName2)
            txtName2->clear();
        prompts().MsgBox(
            u"Please click the New button to create a new company/payer."_s, vbOKOnly + vbInformation);
        key = 0;
        return;
    }
    auto endBlink = [&](bool normal) {
        stopBlink();
        if (normal)
            paintNormal(box);
        setStatus(QString());
    };
    auto formatted
        = [&](QLineEdit* edit, std::function<QString(const QString&)> format, const QString& punctuation) {
              vexa::ui::applyFormattedKey(edit, key, { std::move(format), punctuation, 0 });
          };
    if (box == txtCoName) {
        stopBlink();
    } else if (box == txtAddress1 || box == txtCity || box == txtOfficeCode) {
        endBlink(true);
    } else if (box == txtZip) {
        formatted(txtZip, morvconst::FormatZip, u"-"_s);
        endBlink(true);
    } else if (box == txtPhone) {
        stopBlink();
        formatted(txtPhone, morvconst::FormatPhone, u"() -"_s);
        setStatus(QString());
    } else if (box == txtFedID) {
        txtSSN->clear();
        formatted(txtFedID, morvconst::FormatEIN, u"-"_s);
        endBlink(true);
    } else if (box == txtSSN) {
        txtFedID->clear();
        formatted(txtSSN, morvconst::FormatSSN, u"-"_s);
        endBlink(true);
    } else if (box == txtContactName) {
        setStatus(QString());
        stopBlink();
    } else if (box == txtEmail) {
        setStatus(QString());
    }
}

bool frmCompany::holdsTin(const QLineEdit* box) const
{
    return box == txtFedID || box == txtSSN;
}

void frmCompany::boxGotFocus(QWidget* box)
{
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        vexa::ui::showHint(edit);
}

void frmCompany::boxLostFocus(QWidget* box)
{
    if (auto* edit = qobject_cast<QLineEdit*>(box); edit && vexa::ui::dropHint(edit))
        return;
    if (box == txtAddress1 || box == txtCity)
        paintNormal(box);
    else if (box == txtZip)
        txtZip_LostFocus();
    else if (box == txtPhone)
        txtPhone_LostFocus();
    else if (box == txtFedID)
        txtFedID_LostFocus();
    else if (box == txtSSN)
        txtSSN_LostFocus();
    else if (box == cboState)
        cboState_LostFocus();
    else if (box == cboKind)
        cboKind_Click();
    else if (box == cboCompany)
        cboCompany_LostFocus();
    else if (box == chkSelComp)
        chkSelComp_LostFocus();
}
