/*
 * Drives the print selection window: the form type, payer, copies, paper and alignment chosen
 * become one PrintRequest for the print hook. Choosing a form type narrows the controls and then
 * calls cboPayer_Click, the common refresh that re-reads the lists, arranges the panels and
 * enables the buttons. Handlers of boxes and options also react to changes made by code, so
 * setting one control can run another handler before the next line, and the order of calls
 * matters. The form key, payer and filing methods also travel through sharedState.
 */
#include "printing/ui/frmTaxPrint.h"

#include "common/SharedState.h"
#include "common/Shell.h"
#include "forms/core/FormRegistry.h"
#include "platform/os/Folders.h"
#include "platform/prompts/BusyCursor.h"
#include "platform/prompts/Handler.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/ItemData.h"
#include "platform/ui/VbEvents.h"
#include "platform/ui/WindowPlacement.h"
#include "printing/FormAlignmentStore.h"
#include "printing/TransmittalContacts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QToolButton>

using namespace Qt::StringLiterals;
using taxprint::FormType;
using taxprint::formTypes;
using vexa::ui::make;
using vexa::ui::place;

namespace {

// The hex form puts blue first: EF is 239, E2 is 226 and D3 is 211.
const QColor backColor(211, 226, 239); // &HEFE2D3
const QColor red(Qt::red);

// Returns early when the value already stands, so no handler runs. Checking relies on Qt to
// unselect the siblings under the same parent; unchecking needs the detour below, because Qt keeps
// the checked button of an exclusive group checked.
void setOption(QRadioButton* option, bool on)
{
    if (option->isChecked() == on)
        return;
    if (on) {
        option->setChecked(true);
        return;
    }
    // An option of a group is unselected in code without choosing another one.
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(exclusive);
}

// Selects the option whose handler is running again, where a nested handler unselected it.
void reselect(QRadioButton* option)
{
    // With its signals blocked, the option's handler, which is still on the stack, does not start
    // a second time. A sibling that loses its check still sends its own signal, and the form-type
    // handlers ignore a change to off.
    const QSignalBlocker quiet(option);
    option->setChecked(true);
}

void paintRed(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, red);
    p.setColor(QPalette::ButtonText, red);
    w->setPalette(p);
}

// A button's Click as the handlers take it: on every change of its value, by the user or by code.
void onToggle(QObject* context, QAbstractButton* button, std::function<void(bool)> body)
{
    // toggled is sent only when the value changes, so setting a box to what it already shows runs
    // nothing. Code that needs the effects regardless has to call the handler itself.
    QObject::connect(button, &QAbstractButton::toggled, context,
        [body = std::move(body)](bool on) { vexa::vb::handler([&] { body(on); }); });
}

const QString noInformation = u"No tax information for this payer!\r\nPlease select a proper tax form."_s;

} // namespace

// Builds the controls first, connects them next and loads last. The presets made while building
// (two-up, copy A, pre-printed, No) run no handler, as none is connected yet, whereas Form_Load
// checks a form type and needs the handlers and the controls they touch in place.
frmTaxPrint::frmTaxPrint(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"frmTaxPrint"_s);
    setWindowTitle(u"Tax Form Printing"_s);
    // Closing deletes the window, so a pointer kept past the close is dangling.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    connectHandlers();
    setFixedSize(vexa::ui::twipsSize(9960, 7860));
    QPalette p = palette();
    p.setColor(QPalette::Window, backColor);
    setPalette(p);
    setAutoFillBackground(true);
    vexa::ui::FitTexts(this);
    vexa::ui::MakeChildWindow(this);
    Forms::onActivate(this, vexa::ui::Guarded([this] { Form_Activate(); }));
    const vexa::ui::BusyCursor busy;
    Form_Load();
}

// ---- controls ------------------------------------------------------------------------------------

namespace {

QGroupBox* frame(QWidget* parent, const QString& name, const QString& title, int l, int t, int w, int h)
{
    auto* g = make<QGroupBox>(parent, name);
    g->setTitle(title);
    place(g, l, t, w, h);
    return g;
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w)
{
    auto* o = make<QRadioButton>(parent, name);
    o->setText(caption);
    place(o, l, t, w, 240);
    return o;
}

QCheckBox* check(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w)
{
    auto* c = make<QCheckBox>(parent, name);
    c->setText(caption);
    place(c, l, t, w, 240);
    return c;
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w, int h)
{
    auto* c = make<QLabel>(parent, name);
    c->setText(caption);
    place(c, l, t, w, h);
    return c;
}

} // namespace

void frmTaxPrint::buildControls()
{
    buildFormTypes();
    buildPayerAndLists();
    buildListOptions();
    buildCopiesAndPaper();
    buildAlignment();
    buildTransmittalPanel();
    buildPayeeAndYearPanels();
    buildButtons();
    chkCorrected->raise();
}

// The form-type options in three groups down the left, each where its descriptor places it, the
// 1096 and Correction boxes under the 1099s, and the layouts.
void frmTaxPrint::buildFormTypes()
{
    // Radio buttons exclude each other only under one parent, so these three frames let one option
    // of each stand checked at once. The handlers therefore clear the other groups themselves with
    // clearGroup.
    QGroupBox* wage = frame(this, u"fraWage"_s, u"Tax Forms"_s, 60, 0, 2640, 780);
    QGroupBox* g1099 = frame(this, u"fra1099"_s, QString(), 60, 780, 2640, 2560);
    QGroupBox* other = frame(this, u"fraOther"_s, u"Other Tax Forms"_s, 60, 3340, 2640, 1500);
    int wageRow = 0, row1099 = 0, otherRow = 0;
    for (const FormType& t : formTypes()) {
        QGroupBox* parent = t.group == taxprint::Group::Wage ? wage
            : t.group == taxprint::Group::Tax1099            ? g1099
                                                             : other;
        int& n = t.group == taxprint::Group::Wage ? wageRow
            : t.group == taxprint::Group::Tax1099 ? row1099
                                                  : otherRow;
        // Two options share a row. The fourth option of the 1099 frame has n = 3: top 180 + 1 *
        // 270 = 450 and left 120 + 1 * 1260 = 1380.
        const int top = (t.group == taxprint::Group::Wage ? 240 : 180) + (n / 2) * 270;
        QRadioButton* o = option(parent, t.option, t.caption, 120 + (n % 2) * 1260, top, 1200);
        // The transmittals stand out among the forms.
        if (t.form->transmittal)
            paintRed(o);
        // Later lookups use the pointer for each row of formTypes() without a null test, so a row
        // left out here would crash them.
        formOptions.insert(t.key, o);
        ++n;
    }
    // These two boxes take row 8 of the same grid, at 180 + 8 * 270 = 2340, which leaves rows 0 to
    // 7, or 16 options, for the 1099 frame before the captions collide.
    opt1096 = check(g1099, u"opt1096"_s, u"1096"_s, 120, 180 + 8 * 270, 1200);
    chkCorrected = check(g1099, u"chkCorrected"_s, u"Correction"_s, 1380, 180 + 8 * 270, 1200);
    paintRed(opt1096);
    paintRed(chkCorrected);

    QGroupBox* format = frame(this, u"fraFormat"_s, u"Format"_s, 60, 4860, 2640, 1320);
    opt2Up = option(format, u"opt2Up"_s, u"2 UP (Traditional)"_s, 120, 240, 2400);
    opt3Up = option(format, u"opt3Up"_s, u"3 UP (Horizontal)"_s, 120, 500, 2400);
    opt4Horiz = option(format, u"opt4Horiz"_s, u"4 UP (Horizontal)"_s, 120, 760, 2400);
    opt4Vert = option(format, u"opt4Vert"_s, u"4 UP (Box)"_s, 120, 1020, 2400);
    opt2Up->setChecked(true);
}

// The payer box, the sort box and the two lists in the middle.
void frmTaxPrint::buildPayerAndLists()
{
    label(this, u"Label1"_s, u"Company/Payer:"_s, 2820, 60, 1400, 240);
    cboPayer = make<QComboBox>(this, u"cboPayer"_s);
    cboPayer->setEditable(true);
    cboPayer->setInsertPolicy(QComboBox::NoInsert);
    cboPayer->setToolTip(u"Click the Drop-Down arrow to select a payer."_s);
    place(cboPayer, 2820, 300, 4380, 315);
    Label2 = label(this, u"Label2"_s, u"Employee/Payee:"_s, 2820, 700, 1500, 240);
    cboSort = make<QComboBox>(this, u"cboSort"_s);
    cboSort->setEditable(true);
    place(cboSort, 5400, 660, 1800, 315);
    lstPayees = make<QListWidget>(this, u"lstPayees"_s);
    lstPrinted = make<QListWidget>(this, u"lstPrinted"_s);
    place(lstPayees, 2820, 1020, 4380, 1860);
    place(lstPrinted, 2820, 2940, 4380, 1860);
    for (QListWidget* l : { lstPayees, lstPrinted })
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstPayees->setToolTip(u" List of payees with forms not yet printed. "_s);
    lstPrinted->setToolTip(u" List of payees with forms already printed. "_s);
    // Lies over the area of the upper list, so cboPayer_Click shows either this message or the
    // lists, not both.
    lblMessage = label(this, u"lblMessage"_s, QString(), 2820, 1500, 4380, 600);
    lblMessage->setAlignment(Qt::AlignCenter);
    {
        QPalette p = lblMessage->palette();
        p.setColor(QPalette::WindowText, QColor(128, 0, 0));
        lblMessage->setPalette(p);
    }
    lblMessage->hide();
}

// The blank-form and instruction boxes and the SSN question under the lists; the counts bottom left.
void frmTaxPrint::buildListOptions()
{
    chkSecondForm = check(this, u"chkSecondForm"_s, u"Print on second form"_s, 2820, 4860, 2800);
    chkTotal = check(this, u"chkTotal"_s, u"Print total on last blank form "_s, 2820, 5120, 3200);
    chkVoid = check(this, u"chkVoid"_s, u"Print Void (X) on blank form"_s, 2820, 5380, 3200);
    chkPrintInstructions
        = check(this, u"chkPrintInstructions"_s, u"Print Tax Copy Instructions "_s, 2820, 5640, 3200);
    chkSecondForm->setToolTip(u" Print on second form of W-2, 1099-MISC or 1099-R tax form. "_s);
    chkTotal->setToolTip(u" Print tax reconciliation on last blank form (if any) "_s);
    chkVoid->setToolTip(u" Mark Void (X) on blank pre-printed tax forms "_s);
    chkPrintInstructions->setToolTip(u" View and print tax instructions for employee/payee. "_s);
    FraSSN = frame(this, u"FraSSN"_s, QString(), 2820, 5940, 4380, 780);
    label(FraSSN, u"Label15"_s, u"To show only the last 4 digits of SSN on recipient's copy?"_s, 120, 120,
        4200, 240);
    optYes = option(FraSSN, u"optYes"_s, u"Yes"_s, 600, 420, 900);
    optNo = option(FraSSN, u"optNo"_s, u"No"_s, 1800, 420, 900);
    optNo->setChecked(true);
    FraSSN->setToolTip(u"Yes: the recipients' copies show only the last four digits of the SSN."_s);

    lblAnalysis = label(this, u"lblAnalysis"_s, QString(), 60, 6240, 2640, 780);
    lblCount = label(this, u"lblCount"_s, QString(), 60, 6240, 2640, 300);
    lblCount->hide();
}

// The right column's copies and paper.
void frmTaxPrint::buildCopiesAndPaper()
{
    QGroupBox* copy = frame(this, u"Frame5"_s, u"Copy"_s, 7320, 0, 2580, 2340);
    copy->setToolTip(u" Select copies that you want to print. "_s);
    const QString copyTip = u" All copies selected will be printed in sequence from A to 2 "_s;
    chkA = check(copy, u"chkA"_s, u"Copy A"_s, 120, 240, 1200);
    chkB = check(copy, u"chkB"_s, u"Copy B"_s, 120, 550, 1200);
    chkC = check(copy, u"chkC"_s, u"Copy C"_s, 120, 860, 1200);
    chkD = check(copy, u"chkD"_s, u"Copy D"_s, 120, 1170, 1200);
    chk1 = check(copy, u"chk1"_s, u"Copy 1"_s, 120, 1480, 1200);
    chk2 = check(copy, u"chk2"_s, u"Copy 2"_s, 120, 1790, 1200);
    chkBB = check(copy, u"chkBB"_s, u"B && B"_s, 1380, 550, 1100);
    chkB2 = check(copy, u"chkB2"_s, u"B && 2"_s, 1380, 860, 1100);
    chkSSA = check(copy, u"chkSSA"_s, u"   IRS Approval"_s, 1260, 2040, 1300);
    paintRed(chkA);
    paintRed(chkSSA);
    chkA->setToolTip(u"  All copies selected will be printed in sequence from A to 2  "_s);
    for (QCheckBox* c : { chkB, chkC, chkD, chk1, chk2 })
        c->setToolTip(copyTip);
    chkBB->setToolTip(u" Print two Copy B of one payee/one page "_s);
    chkB2->setToolTip(u" Print Copy B & Copy 2 of one payee/one page "_s);
    chkSSA->setToolTip(u" Print copy A of W-2 and W-3 from blank paper. "_s);
    chkA->setChecked(true);
    chkBB->hide();
    chkB2->hide();
    chkSSA->hide();

    QGroupBox* paper = frame(this, u"Frame6"_s, u"Printing"_s, 7320, 2340, 2580, 900);
    paper->setToolTip(u" Select proper printing method. "_s);
    optPreprinted = option(paper, u"optPreprinted"_s, u"Pre-printed"_s, 120, 240, 2300);
    optLaser = option(paper, u"optLaser"_s, u"Laser Generated"_s, 120, 540, 2300);
    optMatrix = option(paper, u"optMatrix"_s, u"Outsource"_s, 120, 540, 2300);
    optMatrix->hide();
    paintRed(optPreprinted);
    optPreprinted->setChecked(true);
    optPreprinted->setToolTip(u" All copies will be printed from pre-printed forms. "_s);
    optLaser->setToolTip(
        u" Copy A of 1099s if selected will be printed from pre-printed form. Other copies will be printed from plain paper. "_s);
}

// The alignment panel: three offsets, each with its spin buttons, and the button that keeps them.
void frmTaxPrint::buildAlignment()
{
    fraAlign = frame(this, u"fraAlign"_s, u"Form Alignment"_s, 7320, 3300, 2580, 2340);
    fraAlign->setToolTip(u"Set form alignment for all preprinted."_s);
    // The button names come from the box's name without its first three letters: "txtUpDown" gives
    // "spUpDownDown" and "spUpDownUp". The box is read-only, so its text comes from stepOffset,
    // the stored alignment or ApplyAlignmentTwips, and it starts on the quarter grid with "0.00".
    const auto spinRow
        = [&](const QString& name, int top, QLineEdit*& box, QToolButton*& up, QToolButton*& down) {
              box = make<QLineEdit>(fraAlign, name);
              box->setReadOnly(true);
              box->setText(u"0.00"_s);
              place(box, 120, top, 700, 285);
              down = make<QToolButton>(fraAlign, u"sp%1Down"_s.arg(name.mid(3)));
              down->setText(u"-"_s);
              place(down, 840, top, 285, 285);
              up = make<QToolButton>(fraAlign, u"sp%1Up"_s.arg(name.mid(3)));
              up->setText(u"+"_s);
              place(up, 1140, top, 285, 285);
          };
    label(fraAlign, u"Label9"_s, u"(-)Up / Down(+)"_s, 120, 220, 2400, 220);
    spinRow(u"txtUpDown"_s, 450, txtUpDown, spUpDownUp, spUpDownDown);
    Label3 = label(fraAlign, u"Label3"_s, u"Line"_s, 1500, 480, 1000, 220);
    label(fraAlign, u"Label4"_s, u"(-)Left / Right(+)"_s, 120, 800, 2400, 220);
    spinRow(u"txtLeftRight"_s, 1030, txtLeftRight, spLeftRightUp, spLeftRightDown);
    label(fraAlign, u"Label10"_s, u"Column"_s, 1500, 1060, 1000, 220);
    lbl2ndForm = label(fraAlign, u"lbl2ndForm"_s, u"Second Form Align"_s, 120, 1380, 2400, 220);
    spinRow(u"txt2ndForm"_s, 1610, txt2ndForm, sp2ndFormUp, sp2ndFormDown);
    lblLine = label(fraAlign, u"lblLine"_s, u"Line"_s, 1500, 1640, 1000, 220);
    cmdAlign = make<QPushButton>(fraAlign, u"cmdAlign"_s);
    cmdAlign->setText(u"Set  Alignment"_s);
    cmdAlign->setToolTip(u" Save alignments "_s);
    place(cmdAlign, 120, 1950, 2340, 330);
}

// The transmittal panel that takes the alignment's place: filing method, figures and state.
void frmTaxPrint::buildTransmittalPanel()
{
    // Takes the place of fraAlign and, being taller, reaches from 3300 to 6700 over the top of
    // fraPayees at 5700. ShowTransmittalInfo hides both when it shows this panel.
    fra96Info = frame(this, u"fra96Info"_s, u"1096 Information"_s, 7320, 3300, 2580, 3400);
    label(fra96Info, u"lblMethod"_s, u"Filing Method"_s, 120, 240, 2300, 220);
    cboMethod = make<QComboBox>(fra96Info, u"cboMethod"_s);
    place(cboMethod, 120, 450, 2340, 315);
    lblInfo = label(fra96Info, u"lblInfo"_s, QString(), 120, 840, 2340, 2460);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInfo->setWordWrap(true);
    // Four more names for one label: writing through any of them replaces the whole text that
    // showTransmittalFigures puts there.
    txtCount = txtAmt = txtFedTax = txtPrinted = lblInfo;
    lblState = label(fra96Info, u"lblState"_s, u"State:"_s, 120, 3040, 640, 240);
    cboState = make<QComboBox>(fra96Info, u"cboState"_s);
    place(cboState, 780, 3000, 1680, 315);
    cboState->hide();
    lblState->hide();
    fra96Info->hide();
}

// The panels at the bottom right that take turns: threshold and moves, the W-3C's year and state;
// and the W-2C's year.
void frmTaxPrint::buildPayeeAndYearPanels()
{
    fraPayees = frame(this, u"fraPayees"_s, QString(), 7320, 5700, 2580, 1440);
    QGroupBox* threshold = frame(fraPayees, u"fraThreshold"_s, u"Threshold "_s, 60, 0, 2460, 660);
    label(threshold, u"Label12"_s, u"Number of payees:"_s, 60, 300, 1560, 240);
    txtThreshold = make<QLineEdit>(threshold, u"txtThreshold"_s);
    txtThreshold->setText(u"0"_s);
    txtThreshold->setToolTip(u" Number of payee(s) to print at one time. "_s);
    place(txtThreshold, 1680, 270, 700, 285);
    QGroupBox* move = frame(fraPayees, u"fraMove"_s, u"Move Payees "_s, 60, 700, 2460, 700);
    cmdDown = make<QPushButton>(move, u"cmdDown"_s);
    cmdDown->setText(u" Down "_s);
    cmdDown->setToolTip(u" Move highlighted payee(s) from the top list to the bottom list. "_s);
    place(cmdDown, 120, 270, 1050, 360);
    cmdUp = make<QPushButton>(move, u"cmdUp"_s);
    cmdUp->setText(u" Up "_s);
    cmdUp->setToolTip(u" Move highlighted payee(s) from the bottom list to the top list. "_s);
    place(cmdUp, 1260, 270, 1050, 360);

    // Stands exactly where fraPayees does; cboPayer_Click shows at most one of the two.
    fraYear = frame(this, u"fraYear"_s, u"W-3C Reported"_s, 7320, 5700, 2580, 1000);
    label(fraYear, u"lblYear"_s, u"Year:"_s, 120, 310, 640, 240);
    cboYear = make<QComboBox>(fraYear, u"cboYear"_s);
    cboYear->setToolTip(u" Select the year to print W-3C tax "_s);
    place(cboYear, 780, 270, 1680, 315);
    label(fraYear, u"Label11"_s, u"State:"_s, 120, 670, 640, 240);
    cboState3C = make<QComboBox>(fraYear, u"cboState3C"_s);
    place(cboState3C, 780, 630, 1680, 315);
    for (QComboBox* box : { cboState3C, cboState })
        box->setToolTip(u" Select state to print its tax data "_s);
    fraYear->hide();
    // The W-2C lists its forms, with the threshold and the moves beside them: its year goes below the
    // lists, where the second-form and SSN choices the W-2C does not offer stand for other types.
    fraYearW2C = frame(this, u"fraYearW2C"_s, QString(), 2820, 5940, 2580, 660);
    label(fraYearW2C, u"Label13"_s, u"Year:"_s, 120, 230, 640, 240);
    cboYearW2C = make<QComboBox>(fraYearW2C, u"cboYearW2C"_s);
    cboYearW2C->setToolTip(u" Select Year to print its tax data "_s);
    place(cboYearW2C, 780, 190, 1680, 315);
    fraYearW2C->hide();
}

void frmTaxPrint::buildButtons()
{
    const auto button = [this](const QString& name, const QString& caption, int left) {
        auto* b = make<QPushButton>(this, name);
        b->setText(caption);
        place(b, left, 7260, 1300, 450);
        return b;
    };
    cmdSelectAll = button(u"cmdSelectAll"_s, u"Select All"_s, 2820);
    cmdSelectAll->setToolTip(u" Select ALL employees/payees "_s);
    cmdHelp = button(u"cmdHelp"_s, u"&Help"_s, 4220);
    cmdPrint = button(u"cmdPrint"_s, u"Pr&int"_s, 5620);
    cmdExit = button(u"cmdExit"_s, u"Clos&e"_s, 7020);
    cmdPreview = button(u"cmdPreview"_s, u"&Preview"_s, 8420);
}

void frmTaxPrint::connectHandlers()
{
    connectFormTypes();
    connectCopyBoxes();
    connectPayerAndLists();
    connectAlignment();
    connectButtons();
}

// Each option sets the window up as its descriptor says; the layouts and papers have handlers of
// their own.
void frmTaxPrint::connectFormTypes()
{
    for (const FormType& t : formTypes()) {
        // Capturing the row by reference holds because formTypes() returns a static vector that is
        // built once and stays for the program's life. Moving between options of one frame sends
        // two signals, off for the old one and on for the new; only the second does work.
        onToggle(this, formOptions.value(t.key), [this, &t](bool on) {
            if (!on)
                return;
            switch (t.setup) {
            case taxprint::Setup::Recipient:
                recipientTypeChosen(t);
                break;
            case taxprint::Setup::WageStatement:
                wageStatementChosen(t);
                break;
            case taxprint::Setup::WageCorrection:
                wageCorrectionChosen(t);
                break;
            case taxprint::Setup::WageTotals:
                wageTotalsChosen(t);
                break;
            case taxprint::Setup::CorrectionTotals:
                correctionTotalsChosen(t);
                break;
            }
        });
    }
    onToggle(this, opt1096, [this](bool) { opt1096_Click(); });
    // Runs both ways, since listChoice and ShowTransmittalInfo read the box for the lists and
    // figures. m_efile is cleared here, which also hides the filing method on the transmittal
    // panel, until a form type's handler sets it again.
    onToggle(this, chkCorrected, [this](bool) {
        m_efile = false;
        cboPayer_Click();
    });
    onToggle(this, opt2Up, [this](bool on) {
        if (on)
            layoutChosen(true);
    });
    for (QRadioButton* o : { opt3Up, opt4Horiz, opt4Vert })
        onToggle(this, o, [this](bool on) {
            if (on)
                layoutChosen(false);
        });
    onToggle(this, optPreprinted, [this](bool on) {
        if (on)
            optPreprinted_Click();
    });
    onToggle(this, optLaser, [this](bool on) {
        if (on)
            optLaser_Click();
    });
    onToggle(this, optMatrix, [this](bool on) {
        if (on)
            optMatrix_Click();
    });
    onToggle(this, chkSSA, [this](bool on) { chkSSA_Click(on); });
}

// The copy and blank-form boxes that clear others when ticked.
void frmTaxPrint::connectCopyBoxes()
{
    // Runs the body on a tick only. The bodies below untick other boxes, which runs nothing here,
    // so the chains end by themselves; chkTotal alone also ticks one, chkVoid, which is connected
    // for both directions.
    const auto whenTicked = [this](QCheckBox* box, std::function<void()> body) {
        onToggle(this, box, [body](bool on) {
            if (on)
                body();
        });
    };
    whenTicked(chkB, [this] {
        chkBB->setChecked(false);
        chkB2->setChecked(false);
    });
    whenTicked(chk2, [this] { chkB2->setChecked(false); });
    whenTicked(chkBB, [this] {
        for (QCheckBox* c : { chkA, chkB, chkB2, chkTotal })
            c->setChecked(false);
        chkTotal->hide();
    });
    whenTicked(chkB2, [this] {
        for (QCheckBox* c : { chkA, chkBB, chkB, chk2, chkTotal })
            c->setChecked(false);
        chkTotal->hide();
    });
    // The second-form, total and Void boxes keep two rules: printing on the second form excludes
    // both others, and a total implies Void. Ticking chkTotal clears chkSecondForm and ticks
    // chkVoid; unticking chkVoid then takes chkTotal with it, so a total without Void cannot
    // remain.
    whenTicked(chkSecondForm, [this] {
        chkVoid->setChecked(false);
        chkTotal->setChecked(false);
    });
    whenTicked(chkTotal, [this] {
        chkSecondForm->setChecked(false);
        chkVoid->setChecked(true);
    });
    onToggle(this, chkVoid, [this](bool on) {
        if (on)
            chkSecondForm->setChecked(false);
        else
            chkTotal->setChecked(false);
    });
}

void frmTaxPrint::connectPayerAndLists()
{
    using vexa::ui::Guarded;
    // activated is sent for the user's pick only, not for setCurrentIndex in code, so
    // cboPayer_Click can move the index without calling itself.
    connect(cboPayer, &QComboBox::activated, this, Guarded([this] { cboPayer_Click(); }));
    vexa::ui::VbEvents& events = vexa::ui::VbEvents::of(this);
    events.onLostFocus({ cboPayer }, [this](QWidget*) { choosePayerTyped(); });
    // Enter (13) chooses the typed payer just as leaving the box does; the key is set to 0 once it
    // is used.
    events.onKeyPress({ cboPayer }, [this](QWidget*, int& key) {
        if (key == 13) {
            key = 0;
            choosePayerTyped();
        }
    });
    events.onKeyPress({ txtThreshold }, [](QWidget*, int& key) {
        if (key != 8 && key != 9 && (key < '0' || key > '9'))
            key = 0;
    });
    events.selectAllOnEntry({ txtThreshold });
    connect(cboSort, &QComboBox::activated, this, Guarded([this] { cboSort_Click(); }));
    connect(cboMethod, &QComboBox::activated, this, Guarded([this] { cboMethod_Click(); }));
    connect(cboYear, &QComboBox::activated, this, Guarded([this] {
        if (!cboYear->currentText().trimmed().isEmpty())
            cboSort_Click();
    }));
    connect(cboYearW2C, &QComboBox::activated, this, Guarded([this] { cboSort_Click(); }));

    // This signal comes for changes by code too, so fillList and cmdSelectAll_Click raise
    // m_filling while they change the selection.
    connect(lstPayees, &QListWidget::itemSelectionChanged, this, Guarded([this] { listClicked(true); }));
    connect(lstPrinted, &QListWidget::itemSelectionChanged, this, Guarded([this] { listClicked(false); }));
    connect(cmdDown, &QPushButton::clicked, this, Guarded([this] { moveSelected(true); }));
    connect(cmdUp, &QPushButton::clicked, this, Guarded([this] { moveSelected(false); }));
    connect(cmdSelectAll, &QPushButton::clicked, this, Guarded([this] { cmdSelectAll_Click(); }));
}

void frmTaxPrint::connectAlignment()
{
    // The limits must agree with those ApplyAlignmentTwips reads with: 3 for up/down and the
    // second form, 4 for left/right. A wider one here would step to a text such as "3.25", which
    // the conversion turns back into "0.00". Left/right has no line caption and passes null.
    const auto spin = [this](QToolButton* b, QLineEdit* box, bool up, int limit, QLabel* line) {
        connect(b, &QToolButton::clicked, this, vexa::ui::Guarded([box, up, limit, line] {
            box->setText(taxprint::stepOffset(box->text(), up, limit));
            if (line)
                line->setText(taxprint::lineCaption(box->text()));
        }));
    };
    spin(spUpDownUp, txtUpDown, true, 3, Label3);
    spin(spUpDownDown, txtUpDown, false, 3, Label3);
    spin(spLeftRightUp, txtLeftRight, true, 4, nullptr);
    spin(spLeftRightDown, txtLeftRight, false, 4, nullptr);
    spin(sp2ndFormUp, txt2ndForm, true, 3, lblLine);
    spin(sp2ndFormDown, txt2ndForm, false, 3, lblLine);
    connect(cmdAlign, &QPushButton::clicked, this, vexa::ui::Guarded([this] { cmdAlign_Click(); }));
}

void frmTaxPrint::connectButtons()
{
    using vexa::ui::Guarded;
    // The window deletes itself on close, so the lines after the unload use shared state and form
    // names but none of its members.
    connect(cmdExit, &QPushButton::clicked, this, Guarded([this] {
        Forms::unload(this);
        sharedState().FindEnabled = false;
        sharedState().PrintFindEnabled = false;
        Forms::unload(u"frmSearch"_s);
    }));
    connect(cmdHelp, &QPushButton::clicked, this, Guarded([] {
        vexa::prompts::prompts().ShowHelp(
            QDir(vexa::os::ProgramFolder()).filePath(u"Vexa2013.qch"_s), u"Printing1.htm"_s);
    }));
    connect(cmdPreview, &QPushButton::clicked, this,
        Guarded([this] { runPrint(PrintRequest::Destination::Preview); }));
    connect(cmdPrint, &QPushButton::clicked, this,
        Guarded([this] { runPrint(PrintRequest::Destination::Printer); }));
}

// Hands the chosen payer on to the shell and to shared state. m_payerId decides, not the box,
// because text typed without a match may still stand there; with no payer the index is -1 and the
// text empty. The shell may be null and is then passed over.
void frmTaxPrint::closeEvent(QCloseEvent* event)
{
    if (Shell* s = shell()) {
        s->setStatusText(QString());
        s->setCompIndex(QString::number(m_payerId.isEmpty() ? -1 : cboPayer->currentIndex()));
        s->setToolButtonVisible(u"cmdFind"_s, false);
    }
    sharedState().SelectedPayerID = m_payerId.isEmpty() ? QString() : cboPayer->currentText();
    sharedState().FindEnabled = false;
    sharedState().PrintFindEnabled = false;
    QWidget::closeEvent(event);
}

// ---- opening -------------------------------------------------------------------------------------

void frmTaxPrint::Form_Load()
{
    FillPayerCombo();
    cboSort->addItems(modPrintStaging::sortChoices);
    cboSort->setCurrentIndex(-1);
    // The placeholder also matters to cboSort_Click, which returns on an empty text and would then
    // never fill the lists.
    cboSort->setEditText(u"Sort By"_s);
    cboMethod->addItems({ u"Paper"_s, u"E-File"_s, u"All"_s });
    cboMethod->setCurrentIndex(0);
    // setCurrentIndex sends no activated signal, so the code for Paper is written to both filing
    // methods by hand.
    sharedState().FilingMethod1096 = u"P"_s;
    sharedState().FilingMethodW3 = u"P"_s;
    if (Shell* s = shell())
        s->setStatusText(u"Tax Form Printing"_s);
    lblAnalysis->clear();
    cmdSelectAll->setEnabled(false);
    // The payer box is still empty, so the cboPayer_Click inside a form type's handler returns at
    // once and no list is read during loading.
    SelectFormFromKey();
    // The print selection works alone: other windows close (the list window among them).
    Forms::unloadAllExcept(
        { u"frmTaxPrint"_s, u"frmTutorial"_s, u"frmBackground"_s, u"frmQuickHelp"_s, u"frmMain"_s });
    // No payer is chosen yet; cboPayer_Click opens the buttons and panels once one is and has
    // something to show.
    cmdPreview->setEnabled(false);
    cmdPrint->setEnabled(false);
    fraAlign->hide();
    fraPayees->hide();
    m_unprintedActive = true;
    m_printedActive = false;
    chkSecondForm->hide();
    chkTotal->hide();
    chkVoid->hide();
    chkPrintInstructions->hide();
    chkA->setChecked(true);
    if (Shell* s = shell())
        s->setToolButtonVisible(u"cmdFind"_s, true);
    // The window always opens on its first form type (the W-2), whatever the caller handed over.
    formOptions.value(formTypes().front().key)->setChecked(true);
    ShowSsnChoice(false);
    ArrangeSecondFormAlign();
    LoadFormAlignment();
}

void frmTaxPrint::Form_Activate()
{
    // Another window may have changed the shared form key in the meantime, so it is set from the
    // checked option before LoadFormAlignment looks up the row by it. Where a row is stored,
    // offsets stepped but not kept with Set Alignment are replaced by it here.
    if (const QString key = chosenKey(); !key.isEmpty())
        sharedState().SelectedFormLink = key;
    enableRunButtons();
    ArrangeSecondFormAlign();
    LoadFormAlignment();
    sharedState().PrintFindEnabled = true;
    sharedState().FindEnabled = false;
}

void frmTaxPrint::FillPayerCombo()
{
    cboPayer->clear();
    for (const taxprint::PayerLine& p : taxprint::payers())
        vexa::ui::addKeyedItem(cboPayer, taxprint::payerItem(p), p.id);
    cboPayer->setCurrentIndex(-1);
    cboPayer->setEditText(QString());
}

// Checks the option for the form key handed over in shared state. A key whose list window totals
// another type is replaced by SelectedFormLink; an unknown key, or a wage type reached that way,
// changes nothing.
void frmTaxPrint::SelectFormFromKey()
{
    const QString handed = sharedState().SelectedFormKey;
    if (handed.isEmpty())
        return;
    // The 1096 hands over the form type it totals, which is none of the W-2 family's.
    const vexa::forms::FormDescriptor* handedForm = vexa::forms::findForm(handed);
    const bool totalsChosen
        = handedForm && handedForm->key == handed && handedForm->listing.listWindow.totalsChosenType;
    const QString key = totalsChosen ? sharedState().SelectedFormLink : handed;
    QRadioButton* option = formOptions.value(key);
    const FormType* type = taxprint::formTypeOf(key);
    // Options are filled from the same rows formTypeOf searches, so a found option means type is
    // not null either.
    if (!option || (totalsChosen && type->group == taxprint::Group::Wage))
        return;
    ClearCopyChecks();
    option->setChecked(true);
    // A transmittal shows no lists until its payer is chosen.
    if (type->form->transmittal) {
        lstPayees->hide();
        lstPrinted->hide();
    }
}

// ---- hand-over -----------------------------------------------------------------------------------

void frmTaxPrint::SetPayer(const QString& payer)
{
    sharedState().SelectedPayerID = payer;
}

// Takes effect on the next window built, because SelectFormFromKey reads the key only while
// Form_Load runs.
void frmTaxPrint::SetForm(const QString& formKey)
{
    sharedState().SelectedFormKey = formKey;
}

void frmTaxPrint::SetLink(const QString& link)
{
    sharedState().SelectedFormLink = link;
}

// ---- the payer -----------------------------------------------------------------------------------

void frmTaxPrint::choosePayerTyped()
{
    // Nothing happens while the text is still the selected item's own. Without this test every
    // departure from the box would re-read the lists and drop the selection made in them.
    const QString typed = cboPayer->currentText();
    if (typed.isEmpty()
        || (cboPayer->currentIndex() >= 0 && typed == cboPayer->itemText(cboPayer->currentIndex())))
        return;
    cboPayer_Click();
}

// The common refresh after a new payer, form type, correction or filing method. It resolves the
// text in the box to a payer, re-reads years and lists, then settles which panels, paper and
// buttons the result allows. Empty text or no matching line returns early and leaves the previous
// payer in force.
void frmTaxPrint::cboPayer_Click()
{
    const QString typed = cboPayer->currentText();
    if (typed.isEmpty())
        return;
    // The first payer whose line begins with the typed text is the one chosen; its key is the item's.
    int index = -1;
    // Typing "ac" finds the first line that starts with "Ac", "AC" or "ac"; index stays at -1
    // while nothing fits, and the loop stops at the first hit.
    for (int i = 0; i < cboPayer->count() && index < 0; ++i)
        if (cboPayer->itemText(i).startsWith(typed, Qt::CaseInsensitive))
            index = i;
    if (index < 0)
        return;
    if (cboPayer->currentIndex() != index)
        cboPayer->setCurrentIndex(index);
    cboPayer->setEditText(cboPayer->itemText(index));
    cboPayer->lineEdit()->setCursorPosition(0); // a long name shows from its start
    if (Shell* s = shell())
        s->setCompIndex(QString::number(index));
    sharedState().SelectedPayerID = cboPayer->itemText(index);
    // Many calls keep the same payer and only refresh, so the contact details are copied only when
    // the id has changed.
    const QString before = m_payerId;
    m_payerId = vexa::ui::keyAt(cboPayer, index).toString();
    if (m_payerId != before)
        CopyTransmittalContact();

    fraYearW2C->setVisible(chosen(taxprint::Setup::WageCorrection));
    // Must come before the lists are read: listChoice takes the year from these boxes.
    fillYearsAndStates();
    RefreshPrintLists();
    const bool anyLine = lstPayees->count() > 0 || lstPrinted->count() > 0;
    lblMessage->setVisible(!anyLine);
    lblMessage->setText(anyLine ? QString() : noInformation);
    showLists(anyLine);
    const bool transmittal = chosen(taxprint::Setup::WageTotals) || chosen(taxprint::Setup::CorrectionTotals);
    cboSort->setVisible(anyLine && !transmittal && !opt1096->isChecked());
    fraAlign->setVisible(anyLine);
    // The W-3C's year and state take the place of the threshold and the moves.
    fraPayees->setVisible(anyLine && !chosen(taxprint::Setup::CorrectionTotals));

    // Has to follow the visibility calls above: for a W-3 or 1096 it hides fraAlign and fraPayees
    // again in favour of its own panel.
    ShowTransmittalInfo();
    fraYear->setVisible(chosen(taxprint::Setup::CorrectionTotals));

    // The W-2 family prints on pre-printed paper once there is something to print.
    if (chosenInGroup(taxprint::Group::Wage) && anyLine) {
        // Checking the option runs optPreprinted_Click if laser or outsource stood before.
        // RefreshPrintLists does not pass through here, so the paper chosen for a W-2 family form
        // outlasts a print run and a move between the lists.
        optPreprinted->setChecked(true);
        chkSSA->setChecked(false);
        chkSSA->hide();
    }
    // A transmittal is printed as soon as the pick gives one to print, as every other form is: the
    // buttons do not wait for every listed form to be printed.
    enableRunButtons();
    // In this order the stored offsets reach the boxes first and are then turned into twips; the
    // other way round m_twips would keep the previous offsets.
    ArrangeSecondFormAlign();
    LoadFormAlignment();
    ApplyAlignmentTwips();
}

void frmTaxPrint::showLists(bool show)
{
    for (QWidget* w : std::initializer_list<QWidget*> { lstPayees, lstPrinted, Label2 })
        w->setVisible(show);
}

// Re-reads both lists in the chosen order; the year boxes and RefreshPrintLists come this way too.
// An empty sort text leaves the lists untouched.
void frmTaxPrint::cboSort_Click()
{
    if (cboSort->currentText().isEmpty())
        return;
    DisplayPayeesToPrint();
    DisplayPrintedPayees();
    UpdateBlankFormOptions();
    cboSort->setToolTip(QString());
    cmdSelectAll->setText(u"Select All"_s);
}

// One choice sets the method for the 1096 and the W-3 together. A text without a code keeps the
// old methods, and the refresh runs either way.
void frmTaxPrint::cboMethod_Click()
{
    if (const QString code = taxprint::filingMethodCode(cboMethod->currentText()); !code.isEmpty()) {
        sharedState().FilingMethod1096 = code;
        sharedState().FilingMethodW3 = code;
    }
    cboPayer_Click();
}

// ---- form types ----------------------------------------------------------------------------------

bool frmTaxPrint::chosenWhere(const std::function<bool(const FormType&)>& which) const
{
    for (const FormType& t : formTypes())
        if (which(t) && formOptions.value(t.key)->isChecked())
            return true;
    return false;
}

const FormType* frmTaxPrint::chosenWith(taxprint::Setup setup) const
{
    for (const FormType& t : formTypes())
        if (t.setup == setup && formOptions.value(t.key)->isChecked())
            return &t;
    return nullptr;
}

bool frmTaxPrint::chosen(taxprint::Setup setup) const
{
    return chosenWith(setup) != nullptr;
}

bool frmTaxPrint::chosenInGroup(taxprint::Group group) const
{
    return chosenWhere([group](const FormType& t) { return t.group == group; });
}

// The types with the "B && B" and "B && 2" sheets (templates for them on blank paper).
bool frmTaxPrint::chosenWithCopyBPairs() const
{
    return chosenWhere([](const FormType& t) { return t.form->listing.printCopies.laser.contains(u"bb"_s); });
}

// Returns the first checked row in window order, or an empty key. While a handler switches frames,
// options of two frames can be checked together, so the form-type handlers clear the other groups
// before they refresh anything that asks for the key.
QString frmTaxPrint::chosenKey() const
{
    for (const FormType& t : formTypes())
        if (formOptions.value(t.key)->isChecked())
            return t.key;
    return {};
}

// Null while nothing is checked, because the empty key matches no row; callers test for it.
const FormType* frmTaxPrint::chosenType() const
{
    return taxprint::formTypeOf(chosenKey());
}

void frmTaxPrint::clearGroup(taxprint::Group group)
{
    for (const FormType& t : formTypes())
        if (t.group == group)
            setOption(formOptions.value(t.key), false);
}

void frmTaxPrint::ClearWageOptions()
{
    clearGroup(taxprint::Group::Wage);
    fra96Info->hide();
    cboState->hide();
    lblState->hide();
}

// Asks which types are checked, so the caller must have cleared the other groups first. It changes
// what can be clicked, not what is checked, and hides both year frames; a caller that needs one
// shows it afterwards.
void frmTaxPrint::LimitLayoutOptions()
{
    // A type that starts on two forms a sheet keeps that layout.
    if (chosenWhere([](const FormType& t) { return t.layout == taxprint::LayoutStart::TwoUpPreset; })) {
        opt2Up->setEnabled(true);
        opt3Up->setEnabled(false);
    } else {
        opt2Up->setEnabled(false);
    }
    opt4Horiz->setEnabled(false);
    opt4Vert->setEnabled(false);
    fraYear->hide();
    fraYearW2C->hide();
}

void frmTaxPrint::EnableLayoutOptions()
{
    for (QRadioButton* o : { opt2Up, opt4Horiz, opt4Vert })
        o->setEnabled(true);
}

// A blanket switch for layouts, copies and papers that leaves their checks alone. Callers open or
// close the few controls their form differs in after this call; made last, it would undo that
// narrowing. The two copy pairs and the IRS approval box are not covered.
void frmTaxPrint::EnablePrintChoices(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*> { opt2Up, opt3Up, opt4Horiz, opt4Vert, chkA, chkB, chkC,
             chkD, chk1, chk2, optPreprinted, optLaser, optMatrix })
        w->setEnabled(on);
}

void frmTaxPrint::ShowSsnChoice(bool show)
{
    // The answer falls back to No each time, also when the question is shown, so a Yes given for
    // one form type does not carry over to the next.
    optNo->setChecked(true);
    FraSSN->setEnabled(show);
    FraSSN->setVisible(show);
}

void frmTaxPrint::ShowCopyBChoices(bool show)
{
    chkBB->setVisible(show);
    chkB2->setVisible(show);
}

// Turns copies 1 and 2 off as well, so EnableCopies1And2 has to come after it.
void frmTaxPrint::EnableCopiesAToD()
{
    for (QCheckBox* c : { chkA, chkB, chkC, chkD })
        c->setEnabled(true);
    chk1->setEnabled(false);
    chk2->setEnabled(false);
}

void frmTaxPrint::EnableCopies1And2()
{
    chk1->setEnabled(true);
    chk2->setEnabled(true);
}

void frmTaxPrint::ClearCopyChecks()
{
    for (QCheckBox* c : { chkA, chkB, chkC, chkD, chk1, chk2 })
        c->setChecked(false);
}

void frmTaxPrint::EnableVerticalAlignment(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*> {
             txtUpDown, spUpDownUp, spUpDownDown, txt2ndForm, sp2ndFormUp, sp2ndFormDown })
        w->setEnabled(on);
}

void frmTaxPrint::SetW2LayoutCopies()
{
    // The W-2's sheets of several copies hold copies B, C and 2 together.
    if (!chosen(taxprint::Setup::WageStatement))
        return;
    // Any layout but two-up ticks B, C and 2 as a set. Going back to two-up clears those three and
    // does not touch copy A, which lets chkSSA_Click switch to two-up while A stays ticked.
    if (!opt2Up->isChecked()) {
        chkA->setChecked(false);
        chkSSA->setChecked(false);
        for (QCheckBox* c : { chkB, chkC, chk2 })
            c->setChecked(true);
    } else {
        for (QCheckBox* c : { chkB, chkC, chk2 })
            c->setChecked(false);
    }
}

// Clears what other types left behind, opens the layouts and copies this row allows, then
// refreshes. It also runs when the 1096 box is unticked, to restore the type remembered in
// m_chosenForm.
void frmTaxPrint::recipientTypeChosen(const FormType& type)
{
    using taxprint::LayoutStart;
    const QString key = type.key;
    m_chosenForm = key;
    EnablePrintChoices(true);
    ShowCopyBChoices(false);
    ShowSsnChoice(type.ssnQuestion);
    ClearWageOptions();
    clearGroup(type.group == taxprint::Group::Tax1099 ? taxprint::Group::Other : taxprint::Group::Tax1099);
    chkSSA->hide();
    LimitLayoutOptions();
    if (type.layout == LayoutStart::TwoUpPreset) {
        opt3Up->setEnabled(false);
        opt2Up->setEnabled(true);
        opt2Up->setChecked(true);
    }
    const bool with1096 = opt1096->isChecked();
    ClearCopyChecks();
    if (!with1096) {
        EnableCopiesAToD();
        if (type.copies1And2)
            EnableCopies1And2();
        switch (type.layout) {
        case LayoutStart::ThreeUp:
            opt3Up->setEnabled(true);
            opt3Up->setChecked(true);
            break;
        case LayoutStart::TwoUp:
            opt3Up->setEnabled(false);
            opt2Up->setEnabled(true);
            opt2Up->setChecked(true);
            break;
        case LayoutStart::TwoUpEnabled:
            opt3Up->setEnabled(false);
            opt2Up->setEnabled(true);
            break;
        case LayoutStart::TwoUpPreset:
            break;
        }
    }
    // A row marked OnWith1096 loses copy D while the 1096 is unticked: the first test is false and
    // the second needs with1096, so keepD is false and chkD is closed.
    const bool keepD
        = type.copyD == taxprint::CopyD::On || (type.copyD == taxprint::CopyD::OnWith1096 && with1096);
    if (!keepD)
        chkD->setEnabled(false);
    chkA->setChecked(true);
    if (!type.keepsPaper)
        optPreprinted->setChecked(true);
    // The link and m_efile are set before the refresh reads them: the link through alignmentName
    // and ShowTransmittalInfo, m_efile through listChoice.
    sharedState().SelectedFormLink = key;
    m_efile = type.form->exportable;
    cboPayer_Click();
    if (type.hidesSecondForm)
        chkSecondForm->hide();
}

void frmTaxPrint::wageStatementChosen(const FormType& type)
{
    // Has to be set before the 1096 box is unticked below. That untick runs opt1096_Click, which
    // restores the type remembered here unless it belongs to the wage group; a 1099 still
    // remembered would be set up again in the middle of this handler.
    m_chosenForm = type.key;
    cboState->hide();
    lblState->hide();
    EnablePrintChoices(true);
    opt1096->setChecked(false);
    fra96Info->hide();
    fraYear->hide();
    fraYearW2C->hide();
    ShowCopyBChoices(false);
    ShowSsnChoice(false);
    clearGroup(taxprint::Group::Tax1099);
    clearGroup(taxprint::Group::Other);
    EnableLayoutOptions();
    ClearCopyChecks();
    EnableCopiesAToD();
    EnableCopies1And2();
    opt3Up->setEnabled(true);
    opt2Up->setChecked(true);
    // Unticking the 1096 goes through ClearWageOptions, which unselects the very option being
    // chosen. It is checked again quietly, before the refresh asks which type is chosen.
    reselect(formOptions.value(type.key));
    chkA->setChecked(true);
    optPreprinted->setChecked(true);
    sharedState().SelectedFormLink = type.key;
    m_efile = true;
    cboPayer_Click();
    chkSecondForm->hide();
    chkVoid->hide();
    chkVoid->setChecked(false);
    cmdSelectAll->setText(u"Select All"_s);
}

void frmTaxPrint::wageCorrectionChosen(const FormType& type)
{
    m_chosenForm = type.key;
    cboState->hide();
    lblState->hide();
    fraYearW2C->show();
    EnablePrintChoices(true);
    ShowCopyBChoices(false);
    ShowSsnChoice(false);
    clearGroup(taxprint::Group::Tax1099);
    clearGroup(taxprint::Group::Other);
    // Two-up is checked first and then all four layouts are closed, so the choice is fixed:
    // printRequest still reports TwoUp, while the twips come from the rule for the W2C key, which
    // does not look at the layout.
    opt2Up->setChecked(true);
    for (QRadioButton* o : { opt2Up, opt3Up, opt4Horiz, opt4Vert })
        o->setEnabled(false);
    ClearCopyChecks();
    fra96Info->hide();
    fraYear->hide();
    opt1096->setChecked(false);
    reselect(formOptions.value(type.key));
    optPreprinted->setEnabled(true);
    optLaser->setEnabled(false);
    chkA->setChecked(true);
    chkSSA->hide();
    chkSSA->setChecked(false);
    optPreprinted->setChecked(true);
    sharedState().SelectedFormLink = type.key;
    m_efile = false;
    cboPayer_Click();
    chkSecondForm->hide();
    UpdateBlankFormOptions();
    EnableVerticalAlignment(true);
}

// What the W-3 and W-3C share once their choices are narrowed: the lists of the forms they total.
void frmTaxPrint::transmittalChosen(const QString& key, bool efile)
{
    // The caller's untick of the 1096 may have unselected this option through ClearWageOptions, so
    // it is checked again without signals before the refresh.
    reselect(formOptions.value(key));
    showLists(true);
    cboSort->hide();
    sharedState().SelectedFormLink = key;
    m_efile = efile;
    cboPayer_Click();
    chkSecondForm->hide();
    UpdateBlankFormOptions();
    EnableVerticalAlignment(true);
}

void frmTaxPrint::wageTotalsChosen(const FormType& type)
{
    ShowCopyBChoices(false);
    clearGroup(taxprint::Group::Tax1099);
    clearGroup(taxprint::Group::Other);
    LimitLayoutOptions();
    opt3Up->setEnabled(false);
    opt1096->setChecked(false);
    ClearCopyChecks();
    EnablePrintChoices(false);
    ShowSsnChoice(false);
    optPreprinted->setEnabled(true);
    optMatrix->setEnabled(true);
    optPreprinted->setChecked(true);
    chkA->setEnabled(true);
    chkA->setChecked(true);
    transmittalChosen(type.key, true);
    // Follows the refresh inside transmittalChosen, which may have settled m_payerId.
    // cboPayer_Click copies the contact only for a changed payer, so this call covers a W-3 chosen
    // with the payer already in place.
    TransmittalContacts::CopyW3ContactFromCompany(m_payerId);
    fraYear->hide();
    fraYearW2C->hide();
}

void frmTaxPrint::correctionTotalsChosen(const FormType& type)
{
    EnablePrintChoices(false);
    ShowCopyBChoices(false);
    clearGroup(taxprint::Group::Tax1099);
    clearGroup(taxprint::Group::Other);
    cboState->hide();
    lblState->hide();
    LimitLayoutOptions();
    opt3Up->setEnabled(false);
    opt1096->setChecked(false);
    fraYearW2C->hide();
    fra96Info->hide();
    // LimitLayoutOptions hides fraYear, and unticking the 1096 can reach it again, so the frame is
    // shown only after both.
    fraYear->show();
    ClearCopyChecks();
    optPreprinted->setEnabled(true);
    optLaser->setEnabled(true);
    chkA->setEnabled(true);
    chkA->setChecked(true);
    chkSSA->hide();
    chkSSA->setEnabled(false);
    chkSSA->setChecked(false);
    optPreprinted->setChecked(true);
    transmittalChosen(type.key, false);
    ShowSsnChoice(false);
}

// Runs for tick and untick alike: both close the choices down to copy A and the papers, and the
// untick then rebuilds them. Without a linked form type, or with one of the wage group, the box
// takes its tick back.
void frmTaxPrint::opt1096_Click()
{
    // No 1096 follows the W-2 family.
    const QString link = sharedState().SelectedFormLink;
    const FormType* linked = taxprint::formTypeOf(link);
    if (link.isEmpty() || (linked && linked->group == taxprint::Group::Wage)) {
        // Clearing a ticked box sends the signal again and re-enters this handler; the second pass
        // ends here too, where the box is already clear and no further signal follows.
        opt1096->setChecked(false);
        return;
    }
    cmdSelectAll->setText(u"Select All"_s);
    ClearWageOptions();
    ClearCopyChecks();
    LimitLayoutOptions();
    opt2Up->setEnabled(false);
    opt3Up->setEnabled(false);
    EnablePrintChoices(false);
    ShowCopyBChoices(false);
    ShowSsnChoice(false);
    chkA->setEnabled(true);
    chkA->setChecked(true);
    for (QRadioButton* o : { optPreprinted, optLaser, optMatrix })
        o->setEnabled(true);
    optPreprinted->setChecked(true);
    showLists(true);
    cboSort->hide();
    // When the W-2 or W-2C handler does the untick, m_chosenForm already names that type. Nothing
    // is restored then, and the calling handler goes on with its own setup.
    if (!opt1096->isChecked()) {
        fra96Info->hide();
        opt3Up->setEnabled(true);
        LimitLayoutOptions();
        EnablePrintChoices(true);
        // The form type chosen before the box was ticked brings back its own choices.
        if (const FormType* t = taxprint::formTypeOf(m_chosenForm); t && t->group != taxprint::Group::Wage)
            recipientTypeChosen(*t);
    }
    chkSecondForm->hide();
    cboPayer_Click();
    TransmittalContacts::Copy1096ContactFromCompany(m_payerId);
    UpdateBlankFormOptions();
}

// The payer chosen while its 1096 or W-3 is shown: its transmittal rows take its contact details
// now, as the transmittal's own choice gives them to the payer chosen then.
void frmTaxPrint::CopyTransmittalContact()
{
    if (chosen(taxprint::Setup::WageTotals))
        TransmittalContacts::CopyW3ContactFromCompany(m_payerId);
    else if (opt1096->isChecked())
        TransmittalContacts::Copy1096ContactFromCompany(m_payerId);
}

// ---- layout and paper ----------------------------------------------------------------------------

void frmTaxPrint::layoutChosen(bool twoUp)
{
    ApplyAlignmentTwips();
    ShowSecondFormOption();
    // Off two-up, ApplyAlignmentTwips has no use for a W-2's second-form offset: its pre-printed
    // rule sets upDown2 to 0 and adds nothing, so those controls are closed.
    if (!twoUp && chosen(taxprint::Setup::WageStatement)) {
        for (QWidget* w : std::initializer_list<QWidget*> { txt2ndForm, sp2ndFormUp, sp2ndFormDown })
            w->setEnabled(false);
    } else {
        EnableVerticalAlignment(true);
    }
    SetW2LayoutCopies();
    if (!twoUp)
        UpdateBlankFormOptions();
}

void frmTaxPrint::optPreprinted_Click()
{
    fraAlign->setEnabled(true);
    ApplyAlignmentTwips();
    ShowSecondFormOption();
    // By the time this runs Qt has already unchecked the laser option, so the laser test in
    // chkSSA_Click fails and copy A keeps its tick.
    chkSSA->setChecked(false);
    if (chosenWithCopyBPairs())
        ShowCopyBChoices(false);
    if (!m_payerId.isEmpty())
        UpdateBlankFormOptions();
    // optLaser_Click offers this box. A tick left in it while hidden would make runPrint open the
    // sheet in place of printing.
    chkPrintInstructions->setChecked(false);
    chkPrintInstructions->hide();
}

void frmTaxPrint::optLaser_Click()
{
    ApplyAlignmentTwips();
    // On laser paper ApplyAlignmentTwips returns before setting any position, so the offsets have
    // no effect and the panel is closed.
    fraAlign->setEnabled(false);
    // The W-2 and W-3 print copy A on blank paper with the IRS approval.
    const bool wage = chosen(taxprint::Setup::WageStatement) || chosen(taxprint::Setup::WageTotals);
    // Copy A is cleared for types outside the W-2 and W-3, then ticked again where the 1096 is
    // printed. For the W-2 and W-3 a ticked copy A turns on the IRS approval, whose handler finds
    // laser already chosen and does not come back here.
    if (!wage)
        chkA->setChecked(false);
    if (wage && chkA->isChecked())
        chkSSA->setChecked(true);
    if (opt1096->isChecked())
        chkA->setChecked(true);
    ShowCopyBChoices(chosenWithCopyBPairs() && !opt1096->isChecked());
    ShowSecondFormOption();
    UpdateBlankFormOptions();
    chkPrintInstructions->show();
}

void frmTaxPrint::optMatrix_Click()
{
    fraAlign->setEnabled(true);
    ApplyAlignmentTwips();
    chkSSA->setChecked(false);
    if (chosenWithCopyBPairs())
        ShowCopyBChoices(false);
    if (chosenWhere([](const FormType& t) { return t.outsourceCopyB; })) {
        ClearCopyChecks();
        chkB->setChecked(true);
    }
}

// Approval goes together with copy A on laser paper. A tick forces both and drops the other single
// copies; an untick with laser still chosen drops copy A.
void frmTaxPrint::chkSSA_Click(bool checked)
{
    if (checked) {
        for (QCheckBox* c : { chkB, chkC, chkD, chk1, chk2 })
            c->setChecked(false);
        optLaser->setEnabled(true);
        // Laser comes before copy A, because optLaser_Click clears copy A for types other than the
        // W-2 and W-3.
        optLaser->setChecked(true);
        chkA->setEnabled(true);
        chkA->setChecked(true);
        if (chosen(taxprint::Setup::WageStatement)) {
            opt2Up->setEnabled(true);
            opt2Up->setChecked(true);
        }
        return;
    }
    if (chosen(taxprint::Setup::WageStatement))
        EnablePrintChoices(true);
    if (optLaser->isChecked())
        chkA->setChecked(false);
    if (chosen(taxprint::Setup::WageTotals)) {
        EnablePrintChoices(false);
        for (QWidget* w : std::initializer_list<QWidget*> { chkA, optPreprinted, optLaser, optMatrix })
            w->setEnabled(true);
        optPreprinted->setChecked(true);
    }
}

// ---- the lists -----------------------------------------------------------------------------------

taxprint::ListChoice frmTaxPrint::listChoice(bool printed) const
{
    // Gathers what both list reads depend on from the controls as they stand; only the printed
    // flag tells the two apart. The year comes from the W-3C's box or, for any other type, from
    // the W-2C's.
    taxprint::ListChoice c;
    c.formKey = chosenKey();
    c.printed = printed;
    c.payerId = m_payerId;
    c.corrected = chkCorrected->isChecked();
    c.efile = m_efile;
    c.year = chosen(taxprint::Setup::CorrectionTotals) ? cboYear->currentText() : cboYearW2C->currentText();
    c.sortChoice = cboSort->currentText();
    c.filingMethod1096 = sharedState().FilingMethod1096;
    c.filingMethodW3 = sharedState().FilingMethodW3;
    return c;
}

void frmTaxPrint::fillList(QListWidget* list, bool printed)
{
    // Clearing a list with a selection sends itemSelectionChanged; the flag keeps listClicked from
    // taking that for a click. The rollback restores the earlier value on both ways out, also when
    // the flag was already up.
    const QScopedValueRollback filling(m_filling, true);
    list->clear();
    const std::optional<QList<taxprint::ListLine>> lines = taxprint::readList(listChoice(printed));
    // A failed read leaves the list empty, not with the lines it had, since it was cleared before
    // the read.
    if (!lines) {
        vexa::prompts::prompts().MsgBox(
            u"The forms of this payer could not be read."_s, vexa::prompts::vbExclamation, windowTitle());
        return;
    }
    // The key is kept as two strings in this order, and selectedKeys takes it apart the same way,
    // skipping an item whose key does not have two parts.
    for (const taxprint::ListLine& line : *lines)
        vexa::ui::addKeyedItem(list, line.text, QStringList { line.key.persId, line.key.idClient });
}

void frmTaxPrint::DisplayPayeesToPrint()
{
    fillList(lstPayees, false);
}

void frmTaxPrint::DisplayPrintedPayees()
{
    fillList(lstPrinted, true);
}

QString frmTaxPrint::sortKey() const
{
    return cboSort->currentText();
}

void frmTaxPrint::setSortKey(const QString& key)
{
    const int i = cboSort->findText(key);
    cboSort->setCurrentIndex(i);
    cboSort->setEditText(key);
}

// Selects the first line that contains the text anywhere, ignoring case, and scrolls to it. The
// change of selection reaches listClicked, so the searched list becomes the active one. No match
// returns false and leaves the selection alone; an empty text matches the first line.
bool frmTaxPrint::selectMatchingLine(bool topList, const QString& text)
{
    QListWidget* list = topList ? lstPayees : lstPrinted;
    for (int i = 0; i < list->count(); ++i) {
        if (!list->item(i)->text().contains(text, Qt::CaseInsensitive))
            continue;
        list->clearSelection();
        list->item(i)->setSelected(true);
        list->scrollToItem(list->item(i));
        return true;
    }
    return false;
}

QList<modPrintStaging::PrintKey> frmTaxPrint::selectedKeys(const QListWidget* list) const
{
    QList<modPrintStaging::PrintKey> keys;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) {
            const QStringList k = vexa::ui::keyAt(list, i).toStringList();
            if (k.size() == 2)
                keys.append({ k[0], k[1] });
        }
    return keys;
}

int frmTaxPrint::selectedCount(const QListWidget* list) const
{
    return int(list->selectedItems().size());
}

void frmTaxPrint::listClicked(bool top)
{
    if (m_filling)
        return;
    // Exactly one list is active after a click. The other may keep its highlighted lines, but
    // printRequest takes the keys of the active list alone.
    m_unprintedActive = top;
    m_printedActive = !top;
    QListWidget* list = top ? lstPayees : lstPrinted;
    m_selectedCount = selectedCount(list);
    lblCount->setText(QString::number(m_selectedCount)
        + (top ? u" payee(s) selected."_s : u" PRINTED payee(s) selected."_s));
    lblAnalysis->setVisible(m_selectedCount == 0);
    lblCount->setVisible(m_selectedCount > 0);
    // Goes before ShowSecondFormOption, which tests m_selectedCount: this call works the count out
    // again and leaves 0 for forms that take no blank ones.
    UpdateBlankFormOptions();
    ShowSecondFormOption();
}

void frmTaxPrint::moveSelected(bool down)
{
    QListWidget* source = down ? lstPayees : lstPrinted;
    if (source->count() == 0)
        return;
    const QList<modPrintStaging::PrintKey> keys = selectedKeys(source);
    // The transmittals list the forms they total; moving marks nothing under them.
    if (const FormType* type = chosenType(); type && !type->form->transmittal && !keys.isEmpty()) {
        const vexa::ui::BusyCursor busy;
        down ? modPrintStaging::SetPrinted(*type->form, m_payerId, keys)
             : modPrintStaging::ResetPrinted(*type->form, m_payerId, keys);
    }
    RefreshPrintLists();
}

void frmTaxPrint::cmdSelectAll_Click()
{
    // Without this flag each setSelected would run listClicked. The labels and the blank-form
    // boxes are therefore brought up to date by hand further down.
    const QScopedValueRollback filling(m_filling, true);
    // The caption is the button's state: "Select All" selects and turns it to "Reset", anything
    // else clears. Handlers that refill the lists must put "Select All" back.
    if (cmdSelectAll->text() == u"Select All"_s) {
        if (m_unprintedActive)
            lstPayees->clearSelection();
        else if (m_printedActive)
            lstPrinted->clearSelection();
        // A filled list wins over an empty one; with both filled the active one is taken.
        // RefreshPrintLists leaves neither active, so with both filled and no click since then,
        // list stays null and nothing is selected.
        QListWidget* list = nullptr;
        if (lstPayees->count() == 0) {
            list = lstPrinted;
            m_printedActive = true;
        } else if (lstPrinted->count() == 0) {
            list = lstPayees;
            m_unprintedActive = true;
        } else if (m_unprintedActive) {
            list = lstPayees;
        } else if (m_printedActive) {
            list = lstPrinted;
        }
        if (list) {
            // Must not exceed the number of lines, because item(i) is null past the end and the
            // loop uses it unchecked.
            const int lines = taxprint::selectAllCount(txtThreshold->text(), int(list->count()));
            for (int i = 0; i < lines; ++i)
                list->item(i)->setSelected(true);
            lblCount->setText(QString::number(lines)
                + (list == lstPayees ? u" payee(s) selected."_s : u" PRINTED payee(s) selected."_s));
            if (lines > 0) {
                lblAnalysis->hide();
                lblCount->show();
            }
            cmdSelectAll->setText(u"Reset"_s);
        }
    } else {
        if (lstPrinted->count() > 0 && lstPayees->count() == 0)
            lstPrinted->clearSelection();
        else if (lstPayees->count() > 0 && lstPrinted->count() == 0)
            lstPayees->clearSelection();
        else if (m_unprintedActive)
            lstPayees->clearSelection();
        else if (m_printedActive)
            lstPrinted->clearSelection();
        lblAnalysis->show();
        lblCount->hide();
        chkSecondForm->hide();
        cmdSelectAll->setText(u"Select All"_s);
    }
    UpdateBlankFormOptions();
}

void frmTaxPrint::RefreshPrintLists()
{
    // With neither list active the selected count comes out as 0, the blank-form boxes are
    // withdrawn, and chosenList falls back to the top list until a click.
    m_unprintedActive = false;
    m_printedActive = false;
    cboSort_Click();
    ShowPayeeCounts();
    fraYearW2C->setVisible(chosen(taxprint::Setup::WageCorrection));
}

void frmTaxPrint::ShowPayeeCounts()
{
    const qlonglong total = taxprint::payeeTotal(m_payerId);
    const qlonglong filed = total > 0 ? lstPayees->count() + lstPrinted->count() : 0;
    const qlonglong printed = total > 0 ? lstPrinted->count() : 0;
    chkSecondForm->hide();
    lblCount->hide();
    chkTotal->hide();
    lblAnalysis->show();
    lblAnalysis->setText(taxprint::payeeCountsText(total, filed, printed));
}

// Decides from the form type, paper and number selected whether the total and Void boxes are
// offered. It sets m_selectedCount afresh, so callers that need the count read it after this call.
void frmTaxPrint::UpdateBlankFormOptions()
{
    m_selectedCount = 0;
    // Hiding alone would not do: printRequest reads the ticks of hidden boxes too, so they are
    // cleared as well.
    const auto withdraw = [this] {
        for (QCheckBox* c : { chkTotal, chkVoid }) {
            c->hide();
            c->setChecked(false);
        }
    };
    // No blank forms on the W-2's sheets of several copies, the transmittals and the W-2C (one a page).
    using taxprint::Setup;
    if ((chosen(Setup::WageStatement) && !opt2Up->isChecked()) || opt1096->isChecked()
        || chosen(Setup::WageTotals) || chosen(Setup::CorrectionTotals) || chosen(Setup::WageCorrection)) {
        withdraw();
        return;
    }
    if (m_unprintedActive)
        m_selectedCount += selectedCount(lstPayees);
    if (m_printedActive)
        m_selectedCount += selectedCount(lstPrinted);
    if (m_selectedCount == 0) {
        withdraw();
        return;
    }
    const FormType* type = chosenType();
    if (type && type->twoUpSheet) {
        // Five forms on sheets of two use three sheets and leave the sixth place blank, which 5 %
        // 2 == 1 detects.
        if (m_selectedCount % 2 == 1) {
            if (!chkBB->isChecked() && !chkB2->isChecked())
                chkTotal->show();
            if (optPreprinted->isChecked())
                chkVoid->show();
            else if (optLaser->isChecked())
                chkVoid->hide();
        }
        return;
    }
    chkTotal->show();
    if (m_selectedCount % 3 == 0 || !optMatrix->isChecked())
        chkVoid->show();
}

void frmTaxPrint::ShowSecondFormOption()
{
    const QListWidget* list = m_unprintedActive ? lstPayees : m_printedActive ? lstPrinted : nullptr;
    QString first;
    if (list)
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                first = list->item(i)->text().left(1);
    // The types of two forms a sheet; the W-2 whatever the 1096 box says.
    const FormType* t = chosenType();
    const bool type
        = t && t->twoUpSheet && (t->setup == taxprint::Setup::WageStatement || !opt1096->isChecked());
    // One W-2 selected on pre-printed two-up paper shows the box; a second selected line, another
    // paper or layout, or a line starting with "(" hides it.
    chkSecondForm->setVisible(
        m_selectedCount == 1 && first != u"("_s && optPreprinted->isChecked() && opt2Up->isChecked() && type);
}

// ---- alignment -----------------------------------------------------------------------------------

QString frmTaxPrint::alignmentName() const
{
    // Loading and saving both go through this name. The 1096 has its own row whatever type it
    // totals, and a form whose descriptor gives no alignment name is stored under its key.
    if (opt1096->isChecked())
        return u"1096"_s;
    const QString link = sharedState().SelectedFormLink;
    const vexa::forms::FormDescriptor* form = vexa::forms::findForm(link);
    return form && !form->alignmentName.isEmpty() ? form->alignmentName : link;
}

void frmTaxPrint::ArrangeSecondFormAlign()
{
    using taxprint::Setup;
    const FormType* t = chosenType();
    // cmdAlign_Click looks at whether txt2ndForm is visible to decide if a second offset is passed
    // on for saving, so this arrangement also governs what is handed to the store. An empty
    // caption leaves the old one.
    const auto show = [this](bool on, const QString& caption) {
        for (QWidget* w :
            std::initializer_list<QWidget*> { txt2ndForm, sp2ndFormUp, sp2ndFormDown, lblLine, lbl2ndForm })
            w->setVisible(on);
        if (!caption.isEmpty())
            lbl2ndForm->setText(caption);
    };
    // One form a page has no later forms to align; the W-2 aligns its later forms on 3-up only.
    if (opt1096->isChecked() || chosen(Setup::CorrectionTotals) || chosen(Setup::WageTotals)
        || chosen(Setup::WageCorrection))
        show(false, {});
    else if (t && t->alignsSecondForm && opt2Up->isChecked())
        show(true, u"Second Form Align"_s);
    else if ((opt3Up->isChecked() && !opt2Up->isChecked()) || !chosen(Setup::WageStatement))
        show(true, u"2nd & 3rd forms"_s); // a label shows its text as it is
}

void frmTaxPrint::LoadFormAlignment()
{
    if (sharedState().SelectedFormLink.isEmpty())
        return;
    if (const std::optional<taxprint::AlignmentOffsets> row = taxprint::loadAlignment(alignmentName())) {
        txtUpDown->setText(row->upDown);
        txtLeftRight->setText(row->leftRight);
        txt2ndForm->setText(row->secondForm);
    }
    Label3->setText(taxprint::lineCaption(txtUpDown->text()));
    lblLine->setText(taxprint::lineCaption(txt2ndForm->text()));
}

// Converts the three boxes and the present choices into m_twips, from which printRequest copies
// the positions. On a pre-printed W-3C with up/down at "0.25", upDown1 is 720 + 30 = 750 and
// upDown2 is 500 - 30 = 470.
void frmTaxPrint::ApplyAlignmentTwips()
{
    taxprint::AlignmentInput in;
    in.upDown = txtUpDown->text();
    in.leftRight = txtLeftRight->text();
    in.secondForm = txt2ndForm->text();
    in.paper = optLaser->isChecked() ? taxprint::AlignmentInput::Paper::Laser
        : optMatrix->isChecked()     ? taxprint::AlignmentInput::Paper::Outsource
                                     : taxprint::AlignmentInput::Paper::Preprinted;
    in.twoUpEnabled = opt2Up->isEnabled();
    in.twoUp = opt2Up->isChecked();
    in.threeUp = opt3Up->isChecked();
    in.formKey = chosenKey();
    in.with1096 = opt1096->isChecked();
    in.irsApproval = chkSSA->isChecked();
    m_twips = taxprint::ApplyAlignmentTwips(in);
    // The texts come back from the conversion, so an offset off the quarter grid shows as "0.00"
    // and the box agrees with the position worked out.
    txtUpDown->setText(m_twips.upDownText);
    txtLeftRight->setText(m_twips.leftRightText);
    txt2ndForm->setText(m_twips.secondFormText);
}

void frmTaxPrint::cmdAlign_Click()
{
    taxprint::saveAlignment(alignmentName(), txtUpDown->text(), txtLeftRight->text(),
        txt2ndForm->isVisible() ? std::optional<QString>(txt2ndForm->text()) : std::nullopt);
    ApplyAlignmentTwips();
}

// ---- the transmittal panel -----------------------------------------------------------------------

void frmTaxPrint::fillYearsAndStates()
{
    // An empty or non-numeric payer id leaves the boxes as they are.
    bool numeric = false;
    m_payerId.toInt(&numeric);
    if (!numeric)
        return;
    // Each box starts with a blank entry: every year, every state.
    const auto fill = [](QComboBox* box, const QStringList& entries) {
        // The earlier choice survives a refill by its text. If "2012" is no longer among the
        // entries, findText gives -1 and qMax turns it into 0, the blank entry.
        const QString kept = box->currentText();
        box->clear();
        box->addItem(QString());
        box->addItems(entries);
        box->setCurrentIndex(qMax(0, box->findText(kept)));
    };
    using taxprint::Setup;
    if (const FormType* t = chosenWith(Setup::WageCorrection))
        fill(cboYearW2C, taxprint::correctedYears(*t->form, m_payerId));
    if (const FormType* t = chosenWith(Setup::CorrectionTotals)) {
        fill(cboYear, taxprint::correctedYears(*t->form, m_payerId));
        fill(cboState3C, taxprint::transmittalStates(*t->form, m_payerId));
        // The count includes the blank entry. A payer with one state has two entries: that is
        // below 3, so the W-3C hides its box, while the W-3 below shows its own from 2 on.
        cboState3C->setVisible(cboState3C->count() >= 3);
        // Found by object name; renaming the label in buildPayeeAndYearPanels would make this
        // null.
        fraYear->findChild<QLabel*>(u"Label11"_s)->setVisible(cboState3C->count() >= 3);
    }
    if (const FormType* t = chosenWith(Setup::WageTotals); t && !opt1096->isChecked()) {
        fill(cboState, taxprint::transmittalStates(*t->form, m_payerId));
        cboState->setVisible(cboState->count() >= 2);
        lblState->setVisible(cboState->count() >= 2);
    }
}

// Select All, Preview and Print, by what the window shows now, whichever handler asks: a payer with
// forms listed. A W-3, W-3C or 1096 needs its payer alone: its run brings the stored row in step with
// the forms first and says when there is nothing to print, so no form waiting to be printed (nor the
// panel's stored figures) holds it back. Print not while the window says there is nothing.
void frmTaxPrint::enableRunButtons()
{
    const bool anyLine = lstPayees->count() > 0 || lstPrinted->count() > 0;
    const bool transmittal = chosen(taxprint::Setup::WageTotals) || chosen(taxprint::Setup::CorrectionTotals)
        || opt1096->isChecked();
    const bool payer = !m_payerId.isEmpty();
    cmdSelectAll->setEnabled(payer && anyLine);
    cmdPreview->setEnabled(payer && (anyLine || transmittal));
    cmdPrint->setEnabled(payer && (anyLine || transmittal) && !lblMessage->isVisible());
}

void frmTaxPrint::ShowTransmittalInfo()
{
    const FormType* w3Type = chosenWith(taxprint::Setup::WageTotals);
    const bool w3Chosen = w3Type != nullptr;
    // A chosen W-3 and a ticked 1096 exclude each other: with both or neither, the method returns
    // and the panel stays as it is.
    const bool w3 = w3Chosen && !opt1096->isChecked();
    const bool with1096 = opt1096->isChecked() && !w3Chosen;
    if (!w3 && !with1096)
        return;
    taxprint::TransmittalChoice choice;
    choice.kind = w3 ? taxprint::TransmittalChoice::Kind::W3 : taxprint::TransmittalChoice::Kind::Form1096;
    choice.payerId = m_payerId;
    choice.method = w3 ? sharedState().FilingMethodW3 : sharedState().FilingMethod1096;
    // The W-3 totals the forms its option lists; the 1096 those of the form type it was chosen with.
    choice.formKey = w3 ? w3Type->listsForm : sharedState().SelectedFormLink;
    choice.corrected = with1096 && chkCorrected->isChecked();
    const std::optional<taxprint::TransmittalFigures> figures = taxprint::transmittalFigures(choice);
    showTransmittalFigures(w3, choice.corrected, figures);

    // The filing method is chosen here while the form type is filed electronically.
    const bool methodShown = m_efile;
    cboMethod->setVisible(methodShown);
    fra96Info->findChild<QLabel*>(u"lblMethod"_s)->setVisible(methodShown);
    // With the method box hidden the figures move up into its place, from 840 to 240 twips.
    lblInfo->move(lblInfo->x(), vexa::ui::twipsToPixels(methodShown ? 840 : 240));
    fra96Info->show();
    fra96Info->raise();
    // The panel overlaps both frames, and cboPayer_Click may just have shown them.
    fraAlign->hide();
    fraPayees->hide();
}

void frmTaxPrint::showTransmittalFigures(
    bool w3, bool corrected, const std::optional<taxprint::TransmittalFigures>& figures)
{
    const taxprint::TransmittalText shown = taxprint::transmittalText(
        w3 ? taxprint::TransmittalChoice::Kind::W3 : taxprint::TransmittalChoice::Kind::Form1096, corrected,
        figures);
    fra96Info->setTitle(shown.title);
    lblInfo->setText(shown.text);
}

void frmTaxPrint::OpenInstructionsPdf()
{
    using namespace vexa::prompts;
    // The sheet follows from the same request a print would use. A message ends it, an empty file
    // name ends it silently, and a missing file is reported with its folder; only an existing one
    // is opened.
    const InstructionsSheet sheet = instructionsSheet(printRequest());
    if (!sheet.message.isEmpty()) {
        prompts().MsgBox(sheet.message, vbInformation);
        return;
    }
    if (sheet.file.isEmpty())
        return;
    const QString folder = QDir(vexa::os::ProgramFolder()).filePath(u"Instructions"_s);
    const QString path = QDir(folder).filePath(sheet.file);
    if (!QFileInfo::exists(path)) {
        prompts().MsgBox(u"The instructions file %1 is not in the Instructions folder:\r\n%2"_s.arg(
                             sheet.file, QDir::toNativeSeparators(folder)),
            vbExclamation);
        return;
    }
    prompts().ShellOpen(path);
}

// ---- the print run -------------------------------------------------------------------------------

PrintRequest frmTaxPrint::printRequest() const
{
    // A snapshot of the window for the run to work from. Positions come from m_twips, not from the
    // boxes, so ApplyAlignmentTwips has to run first for a print.
    PrintRequest r;
    r.formKey = chosenKey();
    r.with1096 = opt1096->isChecked();
    r.corrected = chkCorrected->isChecked();
    r.payerId = m_payerId;
    r.layout = opt2Up->isChecked() ? PrintRequest::Layout::TwoUp
        : opt3Up->isChecked()      ? PrintRequest::Layout::ThreeUp
        : opt4Horiz->isChecked()   ? PrintRequest::Layout::FourHorizontal
                                   : PrintRequest::Layout::FourBox;
    r.settings.formKey = r.formKey;
    r.settings.twoUp = r.layout == PrintRequest::Layout::TwoUp;
    r.settings.paper = optLaser->isChecked() ? TaxPrintSettings::Paper::Laser
        : optMatrix->isChecked()             ? TaxPrintSettings::Paper::Outsource
                                             : TaxPrintSettings::Paper::Preprinted;
    r.settings.lastFourDigits = optYes->isChecked();
    r.settings.irsApproval = chkSSA->isChecked();
    r.settings.twipUpDown1 = QString::number(m_twips.upDown1);
    r.settings.twipUpDown2 = QString::number(m_twips.upDown2);
    r.settings.twipLeftRight = QString::number(m_twips.leftRight);
    r.twipSecondForm = QString::number(m_twips.secondForm);
    // Filled by position: A to D, 1, 2, then the two pairs. The order must match the fields of the
    // request's copies.
    r.copies = { chkA->isChecked(), chkB->isChecked(), chkC->isChecked(), chkD->isChecked(),
        chk1->isChecked(), chk2->isChecked(), chkBB->isChecked(), chkB2->isChecked() };
    r.secondForm = chkSecondForm->isChecked();
    r.printVoid = chkVoid->isChecked();
    r.printTotal = chkTotal->isChecked();
    r.instructions = chkPrintInstructions->isChecked();
    r.w3State = cboState->currentText();
    r.w3cYear = cboYear->currentText();
    r.w3cState = cboState3C->currentText();
    r.w2cYear = cboYearW2C->currentText();
    r.filingMethod1096 = sharedState().FilingMethod1096;
    r.filingMethodW3 = sharedState().FilingMethodW3;
    r.sortChoice = cboSort->currentText();
    r.fromPrintedList = chosenList() == lstPrinted;
    r.keys = selectedKeys(chosenList());
    return r;
}

QListWidget* frmTaxPrint::chosenList() const
{
    // The printed list counts only when it alone is active; with neither or both flags up the top
    // list is used.
    return m_printedActive && !m_unprintedActive ? lstPrinted : lstPayees;
}

void frmTaxPrint::runPrint(PrintRequest::Destination destination)
{
    // "Print Tax Copy Instructions" opens the sheet in place of printing anything.
    if (chkPrintInstructions->isChecked()) {
        OpenInstructionsPdf();
        chkPrintInstructions->setChecked(false);
        chosenList()->clearSelection();
        cmdSelectAll->setText(u"Select All"_s);
        return;
    }
    const PrintRunHook& run = printRun();
    // Until a run is installed, the buttons print nothing.
    if (!run)
        return;
    // Steps made with the spin buttons since the last conversion reach the run only through this
    // call, whose result printRequest copies.
    ApplyAlignmentTwips();
    PrintRequest request = printRequest();
    {
        // No second click reaches the window while its run goes (the report window stays usable).
        setEnabled(false);
        // Re-enables the window however the run ends, an exception included, and before the lists
        // are refreshed below.
        const auto enable = qScopeGuard([this] { setEnabled(true); });
        // Clicks already queued are delivered while the window is disabled and so come to nothing.
        QCoreApplication::processEvents();
        run(request, destination);
    }
    // The box takes its tick back from the request, where the run may have changed it.
    chkSecondForm->setChecked(request.secondForm);
    if (destination == PrintRequest::Destination::Printer)
        chkSecondForm->hide();
    // Forms the run marked printed move to the lower list here, and the selection and the Select
    // All caption start afresh.
    RefreshPrintLists();
}
