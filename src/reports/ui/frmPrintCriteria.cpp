/*
 * Builds the payer and recipient report window from a description, reads its controls into a
 * ReportChoice, and runs either the planned reports or an export to text or Excel files. View and
 * Print share runReports: choice reads the controls, planReports decides, runPlan does the work
 * and applyChoice writes the cleared choices back. Export fills the ExportPayer and ExportPayee
 * tables, writes them to files the user names and empties them again. The payer key sits in the
 * hidden txtPayerID, which must be set before recipients or form counts are read.
 */
#include "reports/ui/frmPrintCriteria.h"

#include "reports/ListExport.h"

#include "common/DBObj.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "common/morvconst.h"
#include "common/reports/ReportRunners.h"
#include "common/ui/WindowBuilder.h"
#include "forms/core/FormRegistry.h"
#include "forms/core/ListedName.h"
#include "platform/db/TableDef.h"
#include "platform/os/Folders.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/ItemData.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbEvents.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/vb.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using namespace vexa::reports;
using vexa::ui::Guarded;

namespace {

// This text and the next are entries of cboPayer that carry no key. They are also compared with
// the box's text to find the scope, so entry and comparison have to use the same constant.
const QString kAll = u"ALL"_s;
const QString kImported = u"Imported Payers List"_s;

// Shortens a leading 1099 to 99 for the control's name: "1099MISC" gives chk99MISC, while "W2"
// gives chkW2. The window description and the constructor's lookup both call this, so the names
// agree.
QString optionName(const QString& key)
{
    return u"chk"_s + (key.startsWith(u"1099"_s) ? u"99"_s + key.mid(4) : key);
}

using vexa::ui::ControlKind;
using vexa::ui::WindowControl;
using vexa::ui::WindowSpec;

constexpr unsigned red = 0xFF0000;

// `in` names the group box that holds the control, and x and y then count from that group's
// corner; an empty `in` puts the control on the window itself.
WindowControl control(
    ControlKind kind, const QString& in, const QString& name, const QString& text, int x, int y, int w, int h)
{
    return { .kind = kind, .name = name, .in = in, .text = text, .at = { x, y, w, h } };
}

WindowControl check(const QString& in, const QString& name, const QString& text, int x, int y, int w)
{
    return control(ControlKind::Check, in, name, text, x, y, w, 285);
}

// A count of the payer's forms: its caption and its number, with their tip, in red and black.
void formCount(WindowSpec& w, const QString& name, int top, const QString& tip)
{
    // Both names grow from one stem: "Filed" gives lblFiled and lblFiledNum, which takeControls
    // asks for by those names. The labels start empty and get their first text from
    // ShowFormCounts.
    WindowControl caption = control(ControlKind::Label, {}, u"lbl"_s + name, {}, 5640, top, 2400, 255);
    caption.ink = red;
    caption.tip = tip;
    WindowControl number
        = control(ControlKind::Label, {}, u"lbl"_s + name + u"Num"_s, {}, 8100, top, 1800, 255);
    number.tip = tip;
    w.controls.push_back(caption);
    w.controls.push_back(number);
}

// The payer's choices: the payer and what its lines show, the recipients' sort and their choices.
void peopleChoices(WindowSpec& w)
{
    const QString company = u"fraCompany"_s;
    const QString employees = u"fraEmployees"_s;
    w.controls.insert(w.controls.end(),
        { control(ControlKind::Group, {}, company, u"Companies (Payers)"_s, 120, 60, 5280, 1740),
            control(ControlKind::EditableList, company, u"cboPayer"_s, {}, 120, 300, 5040, 315),
            control(ControlKind::Locked, company, u"txtPayer"_s, {}, 120, 660, 5040, 285),
            { .kind = ControlKind::Hidden, .name = u"txtPayerID"_s },
            check(company, u"chkFedID"_s, u"Federal ID (or SSN)"_s, 120, 1020, 2460),
            check(company, u"chkAddress"_s, u"Address"_s, 2640, 1020, 2460),
            check(company, u"chkPhone"_s, u"Telephone"_s, 120, 1340, 1440),
            check(company, u"chkFax"_s, u"/ Fax"_s, 1620, 1340, 960),
            check(company, u"chkContact"_s, u"Contact name"_s, 2640, 1340, 2460),
            control(
                ControlKind::Caption, {}, u"lblSort"_s, u"Sort employees/payees by:"_s, 120, 1920, 2700, 285),
            control(ControlKind::EditableList, {}, u"cboPayee"_s, {}, 2880, 1890, 1800, 315),
            control(ControlKind::Group, {}, employees, u"Employees/Payees"_s, 120, 2340, 5280, 1080),
            control(ControlKind::EditableList, employees, u"cboEmployees"_s, {}, 120, 300, 5040, 315),
            check(employees, u"chkSSN"_s, u"Social Security number"_s, 120, 700, 2700),
            check(employees, u"chkPayee_Address"_s, u"Address"_s, 2880, 700, 2200),
            check({}, u"chkReport"_s, u"View Payer/Payee Report (if checked)"_s, 120, 3540, 5280) });
    // Built apart from the other boxes because it also needs a tip, which check does not take.
    WindowControl format = check({}, u"chkFormat"_s, u"Save in CSV format (if checked)"_s, 120, 3840, 5280);
    format.tip = u"Export to MS Excel if unchecked."_s;
    w.controls.push_back(format);
    formCount(w, u"Filed"_s, 4080, u"Display current payer's tax forms filed."_s);
    formCount(w, u"Printed"_s, 4360, u"Display current payer's tax forms printed."_s);
    formCount(w, u"Total"_s, 4640, u"Display TOTAL tax forms printed."_s);
}

// The form types in columns of eight, the transmittals and the totals, and the commands.
WindowSpec reportWindow()
{
    WindowSpec w { .name = u"frmPrintCriteria"_s,
        .title = u"Payers/Payees Information Report"_s,
        .width = 10320,
        .height = 6060 };
    peopleChoices(w);
    const QString tax = u"fraTax"_s;
    w.controls.push_back(
        control(ControlKind::Group, {}, tax, u"Tax Form Information"_s, 5520, 60, 4680, 3900));
    // Eight options fill a column before the next one starts: option 9 is in the second column and
    // second row, at x 1620 and y 630. The last of the 24 ends at y 2895, just above the W-3 and
    // 1096 boxes at 3000, so a 25th would need a new layout. Each key has to be known to findForm,
    // as shownName is read straight from its result.
    const QStringList& keys = reportFormKeys();
    for (int i = 0; i < keys.size(); ++i)
        w.controls.push_back(control(ControlKind::Option, tax, optionName(keys[i]),
            u" "_s + vexa::forms::findForm(keys[i])->shownName, 120 + (i / 8) * 1500, 300 + (i % 8) * 330,
            1460, 285));
    for (WindowControl c : { check(tax, u"chkW3"_s, u" W-3"_s, 120, 3000, 1400),
             check(tax, u"chk1096"_s, u" 1096"_s, 1620, 3000, 1400),
             check(tax, u"chkTotalForm"_s, u"Total of tax forms"_s, 120, 3360, 4400) }) {
        c.ink = red;
        w.controls.push_back(c);
    }
    const auto button = [&w](const QString& name, const QString& text, int left, const QString& tip = {}) {
        WindowControl b = control(ControlKind::Button, {}, name, text, left, 5340, 1620, 420);
        b.tip = tip;
        w.controls.push_back(b);
    };
    button(u"cmdPreview"_s, u"View"_s, 480);
    button(u"cmdPrint"_s, u"Print"_s, 2400);
    button(u"cmdExport"_s, u"&Export"_s, 4320, u"Export data in MS Excel or CSV format"_s);
    button(u"cmdHelp"_s, u"&Help"_s, 6240);
    button(u"cmdClose"_s, u"&Close"_s, 8160);
    return w;
}

// The window's members for the controls its description makes, but the form types' options.
void takeControls(frmPrintCriteria& w, const vexa::ui::BuiltWindow& built)
{
    // The names have to match those in the window description. A control added there needs a line
    // here as well before its member can be used.
    built.take(w.fraCompany, u"fraCompany"_s);
    built.take(w.cboPayer, u"cboPayer"_s);
    built.take(w.txtPayer, u"txtPayer"_s);
    built.take(w.txtPayerID, u"txtPayerID"_s);
    built.take(w.chkFedID, u"chkFedID"_s);
    built.take(w.chkAddress, u"chkAddress"_s);
    built.take(w.chkPhone, u"chkPhone"_s);
    built.take(w.chkFax, u"chkFax"_s);
    built.take(w.chkContact, u"chkContact"_s);
    built.take(w.cboPayee, u"cboPayee"_s);
    built.take(w.fraEmployees, u"fraEmployees"_s);
    built.take(w.cboEmployees, u"cboEmployees"_s);
    built.take(w.chkSSN, u"chkSSN"_s);
    built.take(w.chkPayee_Address, u"chkPayee_Address"_s);
    built.take(w.chkReport, u"chkReport"_s);
    built.take(w.chkFormat, u"chkFormat"_s);
    built.take(w.lblFiled, u"lblFiled"_s);
    built.take(w.lblFiledNum, u"lblFiledNum"_s);
    built.take(w.lblPrinted, u"lblPrinted"_s);
    built.take(w.lblPrintedNum, u"lblPrintedNum"_s);
    built.take(w.lblTotal, u"lblTotal"_s);
    built.take(w.lblTotalNum, u"lblTotalNum"_s);
    built.take(w.fraTax, u"fraTax"_s);
    built.take(w.chkW3, u"chkW3"_s);
    built.take(w.chk1096, u"chk1096"_s);
    built.take(w.chkTotalForm, u"chkTotalForm"_s);
    built.take(w.cmdPreview, u"cmdPreview"_s);
    built.take(w.cmdPrint, u"cmdPrint"_s);
    built.take(w.cmdExport, u"cmdExport"_s);
    built.take(w.cmdHelp, u"cmdHelp"_s);
    built.take(w.cmdClose, u"cmdClose"_s);
}

} // namespace

// The order matters: the controls are built, then taken into the members, then the options are
// collected, and Form_Load comes last because it uses all of them, including m_options through
// ClearFormTypeChoice.
frmPrintCriteria::frmPrintCriteria(QWidget* parent)
    : QWidget(parent, parent ? Qt::Widget : Qt::Dialog)
{
    const WindowSpec spec = reportWindow();
    const vexa::ui::BuiltWindow built(this, spec);
    takeControls(*this, built);
    m_options = new QButtonGroup(this);
    // Options are appended in key order, so formOptions[i] belongs to reportFormKeys()[i]. The
    // methods option and choice translate between key and button by that index alone.
    for (const QString& key : reportFormKeys()) {
        auto* o = built.get<QRadioButton>(optionName(key));
        m_options->addButton(o);
        formOptions << o;
        connect(o, &QRadioButton::clicked, this, Guarded([this, key] { formOption_Click(key); }));
    }

    // The handler needs the activated index, so the Guarded wrapper is made inside the slot, where
    // the index can be captured.
    connect(cboPayer, &QComboBox::activated, this,
        [this](int i) { Guarded([this, i] { cboPayer_Click(i); })(); });
    connect(cboEmployees, &QComboBox::activated, this, Guarded([this] { cboEmployees_Click(); }));
    // The boxes are connected to clicked, which setChecked does not send. The handlers can
    // therefore untick each other's boxes without setting one another off.
    connect(chkW3, &QCheckBox::clicked, this, Guarded([this] { chkW3_Click(); }));
    connect(chk1096, &QCheckBox::clicked, this, Guarded([this] { chk1096_Click(); }));
    connect(chkTotalForm, &QCheckBox::clicked, this, Guarded([this] { chkTotalForm_Click(); }));
    connect(chkReport, &QCheckBox::clicked, this, Guarded([this] { chkReport_Click(); }));
    connect(chkFormat, &QCheckBox::clicked, this, Guarded([this] { chkFormat_Click(); }));
    connect(cmdPreview, &QPushButton::clicked, this, Guarded([this] { runReports(false); }));
    connect(cmdPrint, &QPushButton::clicked, this, Guarded([this] { runReports(true); }));
    connect(cmdExport, &QPushButton::clicked, this, Guarded([this] { cmdExport_Click(); }));
    connect(cmdHelp, &QPushButton::clicked, this, Guarded([this] { cmdHelp_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, Guarded([this] { Forms::unload(this); }));
    vexa::ui::VbEvents::of(this).onLostFocus({ cboPayer }, [this](QWidget*) { cboPayer_LostFocus(); });

    vexa::ui::FitTexts(this);
    // A check box takes clicks on its box and caption only: no wider than they are.
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (!qobject_cast<QPushButton*>(b))
            b->resize(std::min(b->width(), b->sizeHint().width()), b->height());
    Form_Load();
}

frmPrintCriteria::~frmPrintCriteria()
{
    // The child controls still exist in this destructor's body, since QWidget's own destructor
    // deletes them afterwards; Form_Unload can therefore still read cboPayer.
    Form_Unload();
}

// Gives null for a key that is not one of the report form types, so a caller has to test the
// result.
QRadioButton* frmPrintCriteria::option(const QString& key) const
{
    const qsizetype i = reportFormKeys().indexOf(key);
    return i < 0 ? nullptr : formOptions[i];
}

void frmPrintCriteria::Form_Load()
{
    FillPayerCombo();
    cboPayer->setEditText(kAll);
    txtPayer->setText(kAll);
    // No single payer is chosen yet; picking ALL later writes 0 here instead. In both cases choice
    // reports payerId 0 and does not read this field.
    txtPayerID->setText(u"-1"_s);
    cboEmployees->setEditText(u"NONE"_s);
    // Setting the box from code does not run chkReport_Click, so its effect is repeated by hand
    // below: the tax group is disabled and the form types are cleared.
    chkReport->setChecked(true);
    chkFormat->setChecked(true);
    fraTax->setEnabled(false);
    ClearFormTypeChoice();
    vexa::ui::MakeChildWindow(this);
    if (Shell* s = shell())
        vexa::ui::MoveWindowTwips(this,
            morvconst::CenterOnMain(s->widthTwips(), s->heightTwips(), vexa::ui::OuterWidthTwips(this),
                vexa::ui::OuterHeightTwips(this)));
    m_form1096Chosen = false;
    Forms::unloadAllExcept(
        { u"frmPrintCriteria"_s, u"frmBackground"_s, u"frmTutorial"_s, u"frmQuickHelp"_s, u"frmMain"_s });
    cboPayee->clear();
    cboPayee->addItems({ u"SSN"_s, u"Name 1"_s, u"Name 2"_s, u"ID No."_s });
    cboPayee->setCurrentIndex(0);
}

void frmPrintCriteria::FillPayerCombo()
{
    // The mere existence of a table named NOXML keeps the imported list out of the choices; its
    // rows are not read here.
    const bool noXml = dbObj().TableExists(u"NOXML"_s);
    cboPayer->clear();
    cboPayer->addItem(kAll);
    if (!noXml)
        cboPayer->addItem(kImported);
    DBObj::RecordsetPtr rs;
    if (!dbObj().OpenSnap(rs, u"SELECT CompanyID, NAME, NAME2 FROM COMPANY ORDER BY NAME, NAME2"_s) || !rs)
        return;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString name = morvconst::QuoteToApostrophe(rs->value(1).toString());
        const QString name2 = morvconst::QuoteToApostrophe(rs->value(2).toString());
        const QString id = rs->value(0).toString();
        // Blanks push the id away from the names. A NAME of 20 characters is followed by a blank,
        // NAME2, 100 blanks and the id; NAME2's length is not counted, and a NAME of 120
        // characters or more gets no padding. The id is stored as the entry's data too, and
        // cboPayer_Click uses that, not the text.
        vexa::ui::addKeyedItem(cboPayer,
            name + u' ' + name2 + QString(std::max<qsizetype>(0, 120 - name.size()), u' ') + id,
            rs->value(0).toLongLong());
    }
    dbObj().CloseSnap(rs);
}

void frmPrintCriteria::cboPayer_Click(int index)
{
    // A form type chosen for the previous payer must not carry over to the next one, so the choice
    // is dropped before anything else, whichever entry was picked.
    ClearFormTypeChoice();
    const QString text = cboPayer->itemText(index);
    const QVariant key = vexa::ui::keyAt(cboPayer, index);
    // ALL and the imported list have no key. The payer id becomes 0 and the shared selection is
    // emptied, so other windows are not left with the payer chosen before.
    if (!key.isValid()) {
        txtPayerID->setText(u"0"_s);
        txtPayer->setText(text);
        sharedState().SelectedPayerID.clear();
        return;
    }
    txtPayerID->setText(QString::number(key.toLongLong()));
    txtPayer->setText(text.left(text.size() - 5));
    // The entry pads the name out to its id: show its start.
    txtPayer->setCursorPosition(0);
    cboPayer->lineEdit()->setCursorPosition(0);
    sharedState().SelectedPayerID = txtPayer->text();
    // Comes after txtPayerID is set, because the recipient query takes its payer from that field.
    FillRecipientCombo();
}

void frmPrintCriteria::cboPayer_LostFocus()
{
    // An empty text equals neither kAll nor kImported, so choice would take it for a single payer.
    // Putting ALL back when the box loses focus prevents that.
    if (cboPayer->currentText().isEmpty())
        cboPayer->setEditText(kAll);
}

void frmPrintCriteria::FillRecipientCombo()
{
    cboEmployees->clear();
    DBObj::RecordsetPtr rs;
    if (!dbObj().OpenSnap(rs,
            u"SELECT PERSON.FNAME, PERSON.LNAME, PERSON.SSN FROM PERSON INNER JOIN COMPANY ON "
            "PERSON.COMPANYID = COMPANY.COMPANYID WHERE COMPANY.COMPANYID = ? ORDER BY PERSON.LNAME, PERSON.FNAME"_s,
            { txtPayerID->text().toLongLong() })
        || !rs)
        return;
    // NONE is the first entry whenever the query succeeds; ALL follows only if the payer has at
    // least one recipient. After a failed query the list stays empty, without NONE.
    cboEmployees->addItem(u"NONE"_s);
    if (!rs->Eof())
        cboEmployees->addItem(kAll);
    // Each entry shows the SSN and the listed name, and carries the SSN as its key, so the text
    // need not be taken apart to find the recipient.
    for (; !rs->Eof(); rs->MoveNext())
        vexa::ui::addKeyedItem(cboEmployees,
            rs->value(2).toString() + u" :  "_s
                + vexa::forms::listedName(rs->value(1).toString(), rs->value(0).toString()),
            rs->value(2));
    dbObj().CloseSnap(rs);
    cboEmployees->setCurrentIndex(0);
}

void frmPrintCriteria::cboEmployees_Click()
{
    // NONE alone disables the two recipient boxes. Their ticks are kept, so they come back as they
    // were when another entry is picked.
    const bool some = cboEmployees->currentText() != u"NONE"_s;
    chkSSN->setEnabled(some);
    chkPayee_Address->setEnabled(some);
}

void frmPrintCriteria::formOption_Click(const QString& key)
{
    // The W-3 does not go together with a single form option, so any option unticks it. The 1096
    // is unticked by W2 only and stays ticked when the user moves between the other types.
    chkW3->setChecked(false);
    if (key == u"W2"_s)
        chk1096->setChecked(false);
    // Goes to the planner as form1096Chosen, and is true for any option other than W2.
    m_form1096Chosen = key != u"W2"_s;
    ShowFormCounts(key);
}

void frmPrintCriteria::chkW3_Click()
{
    // Only ticking the W-3 clears the other choices; unticking it leaves them as they are.
    if (!chkW3->isChecked())
        return;
    // An exclusive button group does not let its checked button be unticked. Exclusivity is lifted
    // while the options are cleared and restored at once, as it keeps the user's choice to one
    // form type.
    m_options->setExclusive(false);
    for (QRadioButton* o : formOptions)
        o->setChecked(false);
    m_options->setExclusive(true);
    chk1096->setChecked(false);
    chkTotalForm->setChecked(false);
    m_form1096Chosen = false;
}

void frmPrintCriteria::chk1096_Click()
{
    // The chosen form type is kept, because the 1096 is made for one. The two other boxes are
    // cleared whether the 1096 is being ticked or unticked.
    chkW3->setChecked(false);
    chkTotalForm->setChecked(false);
}

void frmPrintCriteria::chkTotalForm_Click()
{
    chk1096->setChecked(false);
    chkW3->setChecked(false);
}

void frmPrintCriteria::ClearFormTypeChoice()
{
    m_options->setExclusive(false);
    for (QRadioButton* o : formOptions)
        o->setChecked(false);
    m_options->setExclusive(true);
    chkW3->setChecked(false);
    chk1096->setChecked(false);
    m_form1096Chosen = false;
}

void frmPrintCriteria::ShowFormCounts(const QString& key)
{
    // The filed and printed counts belong to the payer in txtPayerID, which holds 0 or -1 while no
    // single payer is chosen; the total covers every payer whatever that key is.
    const FormCounts c = formCounts(key, txtPayerID->text().toLongLong());
    lblFiled->setText(u"Forms filed:         "_s);
    lblPrinted->setText(u"Forms printed:       "_s);
    lblTotal->setText(u"Total forms printed: "_s);
    lblFiledNum->setText(QString::number(c.filed));
    lblPrintedNum->setText(QString::number(c.printed));
    lblTotalNum->setText(QString::number(c.totalPrinted));
}

void frmPrintCriteria::chkReport_Click()
{
    // The payer report and the tax reports exclude each other. Ticking the box drops the form type
    // and locks the group, so no hidden choice is left for the planner; unticking only unlocks the
    // group and leaves the user to pick a type.
    if (chkReport->isChecked()) {
        chkReport->setText(u"View Payer/Payee Report (if checked)"_s);
        ClearFormTypeChoice();
        fraTax->setEnabled(false);
    } else {
        chkReport->setText(u"View Tax Report (if unchecked)"_s);
        fraTax->setEnabled(true);
    }
}

void frmPrintCriteria::chkFormat_Click()
{
    // The caption only mirrors the box. The export itself reads the tick: text files when ticked,
    // workbooks when not.
    chkFormat->setText(
        chkFormat->isChecked() ? u"Save in CSV format (if checked)"_s : u"Save in MS Excel (if unchecked)"_s);
}

ReportChoice frmPrintCriteria::choice(bool print) const
{
    ReportChoice c;
    const QString text = cboPayer->currentText();
    // Any text other than the two fixed entries counts as one payer, and its key is then taken
    // from txtPayerID, not from the text.
    c.scope = text == kAll ? PayerScope::All : text == kImported ? PayerScope::Imported : PayerScope::One;
    c.payerId = c.scope == PayerScope::One ? txtPayerID->text().toLongLong() : 0;
    // The group is exclusive, so at most one option is checked; with none checked formKey stays
    // empty.
    for (int i = 0; i < formOptions.size(); ++i)
        if (formOptions[i]->isChecked())
            c.formKey = reportFormKeys()[i];
    c.w3 = chkW3->isChecked();
    c.f1096 = chk1096->isChecked();
    c.totalForms = chkTotalForm->isChecked();
    c.payerReport = chkReport->isChecked();
    c.form1096Chosen = m_form1096Chosen;
    c.sort = cboPayee->currentText();
    c.print = print;
    return c;
}

void frmPrintCriteria::applyChoice(const ReportChoice& after)
{
    // An option is only ever cleared here, not ticked: a formKey that is not empty means the
    // user's choice stays as it is. The payer, the sort and the payer report box are left alone as
    // well.
    if (after.formKey.isEmpty()) {
        m_options->setExclusive(false);
        for (QRadioButton* o : formOptions)
            o->setChecked(false);
        m_options->setExclusive(true);
    }
    chkW3->setChecked(after.w3);
    chk1096->setChecked(after.f1096);
    chkTotalForm->setChecked(after.totalForms);
    m_form1096Chosen = after.form1096Chosen;
}

void frmPrintCriteria::runReports(bool print)
{
    ReportChoice c = choice(print);
    // The count list of the imported list counts nothing: no single payer is chosen.
    if (c.totalForms && c.scope == PayerScope::Imported)
        c.payerId = 0;
    // The whole plan is made from c before the first report runs. DoEvents lets the window handle
    // clicks between reports, but these cannot change what is still to be printed; applyChoice
    // afterwards sets the form-type boxes from the plan.
    const ReportPlan plan = planReports(c);
    runPlan(plan, [](const QString& name, bool preview) {
        vexa::vb::DoEvents();
        return preview ? morvconst::PreviewReport(name) : morvconst::PrintReport(name);
    });
    applyChoice(plan.after);
    // Shown last, once the reports have run and the boxes have been reset, so the user sees the
    // window as it now stands behind the message.
    if (plan.message != PlanMessage::None)
        prompts().MsgBox(planMessageText(plan.message), vbInformation + vbOKOnly);
}

void frmPrintCriteria::cmdExport_Click()
{
    // Both exporters read the tables and not the controls, so the tables are filled first.
    // Whatever a failed fill left in them is emptied before giving up.
    if (!fillExportTables(choice())) {
        prompts().MsgBox(u"The payer and recipient lists could not be gathered for the export."_s,
            vbExclamation + vbOKOnly);
        clearExportTables();
        return;
    }
    vexa::vb::DoEvents();
    if (chkFormat->isChecked())
        exportText();
    else
        exportWorkbooks();
    // Also reached after a cancelled dialog or a failed write, since both exporters simply return
    // in those cases.
    clearExportTables();
}

namespace {
// The save dialog's answer; nothing when the user cancels.
std::optional<QString> savePath(
    const QString& title, const QString& filter, const QString& ext, const QString& name)
{
    // The dialog reports a cancel by throwing VbError 32755. Only that number becomes an empty
    // result; any other error goes on to the caller.
    try {
        return prompts().GetSaveFileName(title, {}, filter, ext, name);
    } catch (const vexa::vb::VbError& e) {
        if (e.number == 32755)
            return std::nullopt;
        throw;
    }
}

void setStatus(const QString& text)
{
    if (Shell* s = shell())
        s->setStatusText(text);
}

// Hands r.ok back, so the caller can show the message and decide whether to stop in one condition.
bool reportFailure(const ExportResult& r)
{
    if (!r.ok)
        prompts().MsgBox(r.error, vbExclamation + vbOKOnly);
    return r.ok;
}
} // namespace

void frmPrintCriteria::exportText()
{
    const QString filter = u"Comma Separate Value (*.txt)"_s;
    // The payer's name is trimmed before it is offered as the file name, because the text taken
    // from the entry can contain the padding blanks.
    const auto payerPath = savePath(u"Export Payer File"_s, filter, u"txt"_s, txtPayer->text().trimmed());
    if (!payerPath)
        return;
    setStatus(u"Saving payer file..."_s);
    if (!reportFailure(writeTextList(u"ExportPayer"_s, *payerPath, exportHeadLine(u"ExportPayer"_s)))) {
        setStatus({});
        return;
    }
    setStatus(u"Please wait..."_s);
    // The payer file has been written by now. Cancelling this second dialog keeps that file and
    // ends the export without the closing message.
    const auto payeePath = savePath(u"Export Payees File"_s, filter, u"txt"_s, u"Payees"_s);
    if (!payeePath) {
        setStatus({});
        return;
    }
    setStatus(u"Saving payees file..."_s);
    if (!reportFailure(writeTextList(u"ExportPayee"_s, *payeePath, exportHeadLine(u"ExportPayee"_s)))) {
        setStatus({});
        return;
    }
    setStatus(u"Export data is done."_s);
    prompts().MsgBox(u"Payer/Payee Information have been exported."_s, vbExclamation, u"Export Data"_s);
}

void frmPrintCriteria::exportWorkbooks()
{
    const QString filter = u"Microsoft Excel Worksheet (*.xlsx)"_s;
    struct Step {
        QString table, title, name, noRows;
    };
    const Step steps[] = {
        { u"ExportPayer"_s, u"Export Payers File"_s, txtPayer->text().trimmed(),
            u"No Payer Record Found."_s },
        { u"ExportPayee"_s, u"Export Payees File"_s, u"Payees"_s, u"No Payee Record Found."_s },
    };
    // Payers come before payees, and an empty table, a cancel or a failed write ends the whole
    // export. The payees are therefore saved only after the payers' workbook, and the closing
    // message appears only when both were written.
    for (const Step& s : steps) {
        DBObj::RecordsetPtr rs;
        // One row is enough to know that there is something to save. The test comes before the
        // dialog, so the user is not asked for a file name for an empty list; a table that cannot
        // be opened is treated as empty.
        const bool empty
            = !dbObj().OpenSnap(rs, u"SELECT 1 FROM %1 LIMIT 1"_s.arg(vexa::db::quoteIdent(s.table))) || !rs
            || rs->Eof();
        if (empty) {
            prompts().MsgBox(s.noRows, vbOKOnly);
            setStatus({});
            return;
        }
        const auto path = savePath(s.title, filter, u"xlsx"_s, s.name);
        if (!path) {
            setStatus({});
            return;
        }
        setStatus(u"Saving Payer Information..."_s);
        if (!reportFailure(writeWorkbookList(s.table, *path))) {
            setStatus({});
            return;
        }
    }
    prompts().MsgBox(u"Payer/Payee Information have been exported."_s, vbInformation, u"Data Export"_s);
    setStatus(u"Data is exported."_s);
}

void frmPrintCriteria::cmdHelp_Click()
{
    prompts().ShowHelp(QDir(vexa::os::ProgramFolder()).filePath(u"Vexa2013.qch"_s), u"Export.htm"_s);
}

void frmPrintCriteria::Form_Unload()
{
    const QString text = cboPayer->currentText();
    // The two fixed entries are not payers, so for them the shared selection and the shell's payer
    // panel are left as they stand.
    if (text != kAll && text != kImported) {
        sharedState().SelectedPayerID = text;
        if (Shell* s = shell())
            s->setPayerPanel(text);
    }
    // A finished export leaves its last text, such as "Data is exported.", in the status bar; it
    // is removed together with the window.
    if (Shell* s = shell())
        s->setStatusText({});
}
