#include "transmittals/ui/frm1096.h"

#include "common/DataListWindow.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "common/TaxYear.h"
#include "common/binding/CForm.h"
#include "common/morvconst.h"
#include "common/ui/SharedWindows.h"
#include "forms/core/Cents.h"
#include "forms/core/FormRegistry.h"
#include "platform/db/TableDef.h"
#include "platform/prompts/Handler.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Blink.h"
#include "platform/ui/BoundWidgets.h"
#include "platform/ui/ComboText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormattedKey.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/VbEvents.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/vb.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using mod1096::FilingMethod;
using mod1096::ShowResult;
using vexa::ui::make;
using vexa::ui::place;
using vexa::vb::handler;

namespace {

const QColor backColor(211, 226, 239); // 15721171
const QColor captionColor(192, 0, 0); // 192
const QColor methodColor(0, 0, 255);
const QColor markColor(255, 0, 0); // 255
const QString updatedText = u"1096 form updated."_s;
constexpr int paperEntry = 1; // "Paper" in the method box

// Keys the list window may hold for the 1096 that are no form type of it: forgotten by the type check.
const QStringList notTransmitted { u"W2"_s, u"W2C"_s, u"W3"_s, u"1096"_s };
// The types the paper 1096 has a box for that the program keeps no forms of: their boxes stand in
// the paper's order among the others and take keys like any text box.
struct PaperOnlyType {
    frm1096::FormTypeBox box;
    int place; // the box's place on the window
    int handOverPlace; // where leaving the window looks at it (twice a family place, + 1 after it); 0: never
};
const std::vector<PaperOnlyType>& paperOnlyTypes()
{
    static const std::vector<PaperOnlyType> types {
        { { u"txt1097BTC"_s, u"1097BTC"_s, u"  1097    BTC  50"_s, false, u"payer"_s, false }, 2, 0 },
        { { u"txt1098C"_s, u"1098C"_s, u"1098-C 78"_s, false, u"payer"_s, true }, 4, 39 },
        { { u"txt1099K"_s, u"1099K"_s, u"1099-K   10"_s, false, u"payer"_s, false }, 15, 0 },
    };
    return types;
}

// The order in which leaving the window looks for a marked box (the last one found is handed on):
// the family's, the paper-only 1098-C after the 1098.
// The keys whose boxes take keys like any text box and whose type the window does not show.
bool notShown(const QString& key)
{
    for (const PaperOnlyType& t : paperOnlyTypes())
        if (t.box.key == key && !t.box.handedOn)
            return true;
    return false;
}

const QStringList& handOverOrder()
{
    static const QStringList keys = [] {
        std::vector<std::pair<int, QString>> places;
        for (const vexa::forms::FormDescriptor& f : vexa::forms::allForms())
            if (f.listing.box1096.place > 0)
                places.push_back({ 2 * f.listing.familyPlace, f.key });
        for (const PaperOnlyType& t : paperOnlyTypes())
            if (t.handOverPlace > 0)
                places.push_back({ t.handOverPlace, t.box.key });
        std::stable_sort(
            places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList out;
        for (const auto& p : places)
            out << p.second;
        return out;
    }();
    return keys;
}

void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width, int height,
    double points = 7, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    l->setFont(f);
    setTextColour(l, captionColor);
    place(l, left, top, width, height);
    return l;
}

QLineEdit* box(QWidget* parent, const QString& name, int left, int top, int width, int height = 285)
{
    auto* b = make<QLineEdit>(parent, name);
    QFont f = b->font();
    f.setPointSizeF(8);
    b->setFont(f);
    place(b, left, top, width, height);
    vexa::ui::setBack(b, Qt::white);
    return b;
}

} // namespace

const QList<frm1096::FormTypeBox>& frm1096::formTypeBoxes()
{
    // The paper 1096's boxes in its order: the form types' own, and those the program keeps none of.
    static const QList<FormTypeBox> boxes = [] {
        std::vector<std::pair<int, FormTypeBox>> places;
        for (const vexa::forms::FormDescriptor& f : vexa::forms::allForms()) {
            const auto& b = f.listing.box1096;
            if (b.place > 0)
                places.push_back(
                    { b.place, { b.control, f.key, b.caption, f.exportable, b.filerNoun, true } });
        }
        for (const PaperOnlyType& t : paperOnlyTypes())
            places.push_back({ t.place, t.box });
        std::stable_sort(
            places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QList<FormTypeBox> out;
        for (const auto& p : places)
            out << p.second;
        return out;
    }();
    return boxes;
}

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
{
    setObjectName(u"frm1096"_s);
    setWindowTitle(u"Tax Form 1096"_s);
    setFixedSize(vexa::ui::twipsSize(9630, 7365));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette p = palette();
    p.setColor(QPalette::Window, backColor);
    setPalette(p);
    setAutoFillBackground(true);

    // Heading
    caption(this, u"Form"_s, 120, 90, 600, 240, 8);
    caption(this, u"1096"_s, 120, 300, 1000, 450, 15.75, true);
    auto* dept
        = caption(this, u"Department of the Treasury Internal Revenue Service"_s, 120, 760, 2300, 420, 7);
    dept->setWordWrap(true);
    auto* title = caption(this, u"Annual Summary and Transmittal of U.S. Information Returns"_s, 2500, 180,
        4900, 800, 12, true);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignCenter);
    caption(this, u"OMB No. 1545-0108"_s, 7600, 90, 1900, 240, 7);
    lblFormYear = caption(this, QString(), 7900, 360, 1500, 500, 18, true);
    lblFormYear->setObjectName(u"lblFormYear"_s);
    lblFormYear->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Filer
    caption(this, u"FILER'S name"_s, 120, 1230, 3000, 230);
    txtPayer = box(this, u"txtPayer"_s, 120, 1460, 5400);
    txtPayer2 = box(this, u"txtPayer2"_s, 120, 1760, 5400);
    caption(this, u"Street address (including room or suite number)"_s, 120, 2070, 5400, 230);
    txt_E_Address = box(this, u"txt_E_Address"_s, 120, 2300, 5400);
    txt_E_Address2 = box(this, u"txt_E_Address2"_s, 120, 2600, 5400);
    caption(this, u"City or town, province or state, country, and ZIP or foreign postal code"_s, 120, 2910,
        5400, 230);
    txt_E_CSZ = box(this, u"txt_E_CSZ"_s, 120, 3140, 5400);
    for (QLineEdit* b : { txtPayer, txtPayer2, txt_E_Address, txt_E_Address2, txt_E_CSZ })
        b->setReadOnly(true);

    lblWarning = make<QLabel>(this, u"lblWarning"_s);
    lblWarning->setText(u"Please select the payer's proper tax form box to view its 1096 data."_s);
    lblWarning->setWordWrap(true);
    QFont warningFont = lblWarning->font();
    warningFont.setPointSizeF(8);
    warningFont.setBold(true);
    lblWarning->setFont(warningFont);
    place(lblWarning, 5650, 1460, 1850, 1400);

    auto* office = make<QFrame>(this, u"fraOffice"_s);
    office->setFrameShape(QFrame::Box);
    place(office, 7650, 1230, 1850, 2200);
    auto* officeCaption = caption(this, u"For Official Use Only"_s, 7700, 1300, 1750, 700, 12, true);
    officeCaption->setWordWrap(true);
    officeCaption->setAlignment(Qt::AlignCenter);

    // Contact
    caption(this, u"Name of person to contact"_s, 120, 3500, 3300, 230);
    txtContact = box(this, u"txtContact"_s, 120, 3730, 3300);
    caption(this, u"Telephone number"_s, 3550, 3500, 2000, 230);
    txtPhone = box(this, u"txtPhone"_s, 3550, 3730, 1970);
    caption(this, u"E-mail address"_s, 120, 4060, 3300, 230);
    txtEmail = box(this, u"txtEmail"_s, 120, 4290, 3300);
    caption(this, u"Fax number"_s, 3550, 4060, 2000, 230);
    txtFax = box(this, u"txtFax"_s, 3550, 4290, 1970);
    txtContact->setMaxLength(50);
    txtEmail->setMaxLength(50);

    // Totals row
    struct Column {
        const char16_t* number;
        const char16_t* text;
        int width;
        bool dollar;
    };
    const Column columns[] = { { u"1", u"Employer identification no.", 1750, false },
        { u"2", u"Social security number", 1750, false }, { u"3", u"Total numbers of  forms", 1500, false },
        { u"4", u"Federal income tax withheld", 2100, true },
        { u"5", u"Total amount reported with this Form 1096", 2280, true } };
    QList<QLineEdit*> totals;
    const QStringList totalNames { u"txtFedID"_s, u"txtSSN"_s, u"txtForms"_s, u"txtFedTax"_s,
        u"txtAmount"_s };
    int left = 120;
    for (int i = 0; i < 5; ++i) {
        const Column& c = columns[i];
        caption(this, QString::fromUtf16(c.number), left, 4660, 160, 230, 7, true);
        caption(this, QString::fromUtf16(c.text), left + 170, 4660, c.width - 230, 420, 7)->setWordWrap(true);
        int boxLeft = left;
        if (c.dollar) {
            caption(this, u"$"_s, left, 5100, 160, 285, 8);
            boxLeft += 170;
        }
        totals << box(this, totalNames[i], boxLeft, 5100, left + c.width - 60 - boxLeft);
        left += c.width;
    }
    txtFedID = totals[0];
    txtSSN = totals[1];
    txtForms = totals[2];
    txtFedTax = totals[3];
    txtAmount = totals[4];
    for (QLineEdit* b : { txtFedID, txtSSN, txtForms })
        b->setReadOnly(true);
    txtForms->setAlignment(Qt::AlignCenter);
    txtFedTax->setAlignment(Qt::AlignRight);
    txtAmount->setAlignment(Qt::AlignRight);

    // Instruction and final return line
    caption(this, u"  Ener an \"X\" in only one box below to indicate the type of form being filed."_s, 120,
        5480, 4700, 420, 8, true)
        ->setWordWrap(true);
    caption(this, u"If this is your "_s, 5000, 5470, 1250, 230, 8);
    caption(this, u"final return,"_s, 6250, 5470, 1200, 230, 8, true);
    caption(this, u"enter an \"X\" here . . . . ."_s, 5000, 5700, 2600, 230, 8);
    caption(this, QString(QChar(0x25BA)), 7650, 5680, 250, 270, 9);
    chkFinal = box(this, u"chkFinal"_s, 7950, 5640, 450);
    chkFinal->setMaxLength(1);
    chkFinal->setAlignment(Qt::AlignCenter);

    // Form types: 18 in the first row, 10 in the second
    const QList<FormTypeBox>& rows = formTypeBoxes();
    for (int i = 0; i < rows.size(); ++i) {
        const int column = i < 18 ? i : i - 18;
        const int x = 120 + column * 520;
        auto* c = caption(this, rows[i].caption, x + 5, i < 18 ? 5930 : 6650, 510, 490, 5.5, true);
        c->setWordWrap(true);
        c->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        QLineEdit* b = box(this, rows[i].control, x + 60, i < 18 ? 6420 : 7140, 380, 225);
        b->setMaxLength(1);
        b->setAlignment(Qt::AlignCenter);
        typeBoxes << b;
    }
    auto* method = caption(this, u"Filing Method: "_s, 5400, 6760, 1500, 250, 8, true);
    method->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextColour(method, methodColor);
    cboMethod = make<QComboBox>(this, u"cboMethod"_s);
    place(cboMethod, 6950, 6730, 1400, 315);
    lblRecordUpdated = make<QLabel>(this, u"lblRecordUpdated"_s);
    QFont statusFont = lblRecordUpdated->font();
    statusFont.setBold(true);
    lblRecordUpdated->setFont(statusFont);
    lblRecordUpdated->setAlignment(Qt::AlignCenter);
    place(lblRecordUpdated, 5400, 7080, 4100, 270);

    txtCompFedID = make<QLineEdit>(this, u"txtCompFedID"_s);
    txtTax = make<QLineEdit>(this, u"txtTax"_s);
    txtCompFedID->hide();
    txtTax->hide();

    Timer1 = new vexa::ui::BlinkTimer([this](int ticks) { Timer1_Timer(ticks); }, this);

    // Events
    connect(cboMethod, &QComboBox::activated, this, vexa::ui::Guarded([this] { cboMethod_Click(); }));
    vexa::ui::VbEvents& events = vexa::ui::VbEvents::of(this);
    events.selectAllOnEntry({ txtPayer, txtPayer2, txt_E_Address, txt_E_Address2, txt_E_CSZ, txtContact,
        txtPhone, txtEmail, txtFax, txtFedTax, txtAmount });
    events.onKeyPress(
        { txtPayer, txt_E_Address, txt_E_Address2, txt_E_CSZ, txtContact }, [](QWidget*, int& key) {
            if (key >= 32)
                key = vexa::vb::Asc(vexa::vb::UCase(vexa::vb::Chr(key)));
        });
    events.onKeyPress({ txtPhone, txtFax }, [](QWidget* b, int& key) {
        vexa::ui::applyFormattedKey(static_cast<QLineEdit*>(b), key,
            { [](const QString& t) { return morvconst::FormatPhone(t); }, u"() -"_s, 0 });
    });
    events.onKeyPress({ txtFedTax, txtAmount },
        [this](QWidget* b, int& key) { moneyBox_KeyPress(static_cast<QLineEdit*>(b), key); });
    events.onLostFocus(
        { txtFedTax, txtAmount }, [this](QWidget* b) { moneyBox_LostFocus(static_cast<QLineEdit*>(b)); });
    events.onKeyPress({ chkFinal }, [this](QWidget*, int& key) { chkFinal_KeyPress(key); });
    events.onClick({ chkFinal }, [this](QWidget*) { chkFinal->setText(u"X"_s); });
    events.onLostFocus(
        { chkFinal }, [this](QWidget*) { chkFinal->setText(vexa::vb::UCase(chkFinal->text())); });
    for (int i = 0; i < typeBoxes.size(); ++i) {
        events.onClick({ typeBoxes[i] }, [this, i](QWidget*) { formTypeBox_Click(i); });
        if (!notShown(rows[i].key))
            events.onKeyPress(
                { typeBoxes[i] }, [this, i](QWidget*, int& key) { formTypeBox_KeyPress(i, key); });
    }
    Forms::onActivate(this, vexa::ui::Guarded([this] { Form_Activate(); }));

    // Tab order: the payer, contact and totals boxes, the final mark, the form types, the method.
    QList<QWidget*> order { txtPayer, txtPayer2, txt_E_Address, txt_E_Address2, txt_E_CSZ, txtContact,
        txtPhone, txtEmail, txtFax, txtFedID, txtSSN, txtForms, txtFedTax, txtAmount, chkFinal };
    for (QLineEdit* b : typeBoxes)
        order << b;
    order << cboMethod;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    vexa::ui::FitTexts(this);
    vexa::ui::MakeChildWindow(this);

    // Loading
    lblFormYear->setText(QString::number(taxyear::year));
    const DataListWindow* dataList = list();
    vexa::ui::MoveWindowTwips(this, dataList ? dataList->widthTwips() + 5 : 0, 0);
    if (Shell* s = shell())
        s->setStatusText(u"Tax Form 1096"_s);
    txtTax->clear();
    lblWarning->setVisible(!listPayerText().isEmpty() && txtPayer->text().isEmpty());
    if (txtCompFedID->text().isEmpty() && !sharedState().ListCompanyID.isEmpty())
        txtCompFedID->setText(sharedState().ListCompanyID);
    cboMethod->addItems({ QString(), u"Paper"_s, u"E-File"_s, u"All"_s });
    cboMethod->setCurrentIndex(-1);
    cboMethod->setEnabled(!listPayerText().isEmpty());
    Timer1->stop();
    vexa::ui::BlinkService::instance().setTicks(0);
    lblRecordUpdated->hide();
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
    for (const QString& key : handOverOrder())
        if (QLineEdit* b = formTypeBox(key); b && !b->text().isEmpty())
            l->setFormLink(key);
}

void frm1096::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    watchFrame();
}

// Leaving the window: another child of the work area becomes the active one.
void frm1096::watchFrame()
{
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame || frame == m_watchedFrame)
        return;
    m_watchedFrame = frame;
    if (QMdiArea* area = frame->mdiArea()) {
        m_active = area->activeSubWindow() == frame;
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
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
    txtTax->clear();
}

void frm1096::formTypeBox_KeyPress(int index, int& key)
{
    // The box holds the mark only: a key marks it as a click does.
    if (typeBoxes[index]->text() != u"X"_s)
        formTypeBox_Click(index);
    key = 0;
}

void frm1096::formTypeBox_Click(int index)
{
    QLineEdit* b = typeBoxes[index];
    const FormTypeBox& row = formTypeBoxes()[index];
    if (b->text() == u"X"_s)
        return;
    Update1096();
    Clear1096();
    ClearFormTypeBoxes();
    b->setText(u"X"_s);
    DataListWindow* l = list();
    if (l)
        l->setTransmittalFormKey(row.key);
    if (listPayerText().isEmpty()) {
        prompts().MsgBox(u"Please select a "_s + row.noun + u" to display its 1096 information."_s, vbOKOnly);
        if (row.exportable) {
            cboMethod->setCurrentIndex(paperEntry);
            cboMethod->setEnabled(false);
        }
        return;
    }
    cboMethod->setCurrentIndex(paperEntry); // shown only: the method choice does not run
    m_method = FilingMethod::Paper;
    txtTax->setText(row.key);
    // The paper row is built as the list window builds it, so a type whose row was never built shows
    // its figures rather than "No information".
    if (const std::optional<int> id = payer())
        mod1096::BuildTemp1096(*id, row.key);
    Check1096FormType();
    b->setText(u"X"_s);
    txtTax->setText(row.key);
    ListPayeesFor1096();
}

// ---- the method box ---------------------------------------------------------------------------------

void frm1096::cboMethod_Click()
{
    const QString text = cboMethod->currentText();
    if (text == u"Paper"_s)
        m_method = FilingMethod::Paper;
    else if (text == u"E-File"_s)
        m_method = FilingMethod::EFile;
    else if (text == u"All"_s)
        m_method = FilingMethod::All;
    if (text.isEmpty()) {
        Clear1096();
        return;
    }
    const DataListWindow* l = list();
    txtTax->setText(l ? l->transmittalFormKey() : QString());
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
    if (notTransmitted.contains(l->transmittalFormKey()))
        l->setTransmittalFormKey(QString());
    const QString key = l->transmittalFormKey();
    if (l->payerText().isEmpty() || key.isEmpty() || notShown(key))
        return;
    QLineEdit* b = formTypeBox(key);
    if (!b)
        return;
    Load1096IntoTemp(key);
    b->setText(u"X"_s);
    for (const FormTypeBox& row : formTypeBoxes())
        if (row.key == key)
            cboMethod->setEnabled(row.exportable);
}

void frm1096::Load1096IntoTemp(const QString& key)
{
    const std::optional<int> id = payer();
    showWorkRow(
        key, m_method, id ? mod1096::Load1096IntoTemp(*id, key, m_method) : ShowResult::NoInformation);
}

void frm1096::showAllMethods(const QString& key)
{
    if (const std::optional<int> id = payer())
        showWorkRow(key, FilingMethod::All, mod1096::Show1096ForPayer(*id, key));
}

// Shows the work row of the key and method, or, without one, the empty window, its warning and
// (when no form counted) the message; a save then writes the row shown.
void frm1096::showWorkRow(const QString& key, FilingMethod method, ShowResult r)
{
    m_shownKey = key;
    m_shownMethod = r == ShowResult::Shown ? method : FilingMethod::All;
    if (r != ShowResult::Shown) {
        Clear1096();
        if (r == ShowResult::NoInformation)
            prompts().MsgBox(u"No information of "_s + key + u" for this payer."_s, vbInformation + vbOKOnly,
                u"No Information"_s);
        lblWarning->show();
        return;
    }
    SetLineObj1096();
    lblWarning->hide();
    Update1096Email();
}

void frm1096::Update1096Email()
{
    if (!txtEmail->text().isEmpty())
        return;
    if (const std::optional<int> id = payer())
        if (const std::optional<QString> email = mod1096::Update1096Email(*id))
            txtEmail->setText(*email);
}

void frm1096::ListPayeesFor1096()
{
    bool ok = false;
    const int id = txtCompFedID->text().toInt(&ok);
    DataListWindow* l = list();
    if (!ok || !l || txtTax->text().isEmpty())
        return;
    const mod1096::RecipientLists lists = mod1096::ListPayeesFor1096(id, txtTax->text(), l->sortKey());
    l->showRecipientLines(lists.without, lists.with);
}

// ---- showing and clearing -----------------------------------------------------------------------

void frm1096::Clear1096()
{
    for (QLineEdit* b : { txtPayer, txtPayer2, txt_E_Address, txt_E_Address2, txt_E_CSZ, txtContact, txtPhone,
             txtFax, txtEmail, txtFedID, txtSSN, txtForms, txtFedTax, txtAmount, chkFinal })
        b->clear();
}

void frm1096::SetLineObj1096()
{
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
    for (const FormTypeBox& row : formTypeBoxes())
        if (mod1096::formOf1096(row.key))
            markColumns << row.key;
    QStringList select;
    for (const Field& f : fields)
        select << u"%1 <<%1>>"_s.arg(QString::fromUtf16(f.column));
    for (const QString& column : markColumns)
        select << u"%1 <<%2>>"_s.arg(vexa::db::quoteIdent(column), column);
    select << u"totCount <<totCount>>"_s << u"FEDTAX <<FEDTAX>>"_s << u"TotalAmt <<TotalAmt>>"_s;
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
    LineObj->SetSelect(u"SELECT "_s + select.join(u", "_s) + u" FROM [Temp1096] "_s);

    // LoadFormRecord
    if (const DataListWindow* l = list())
        m_payerName = l->previousPayerText();
    LineObj->SetSelectWhere(u"COMPFEDID = ?"_s, { payer().value_or(0) });
    if (LineObj->ExecuteSelect())
        LineObj->LoadToForm();
    FormatAmounts();
    for (QLineEdit* b : { txtPayer, txtPayer2, txt_E_Address, txt_E_Address2, txt_E_CSZ, txtContact })
        b->setText(morvconst::QuoteToApostrophe(b->text()));
}

// ---- the boxes' keys --------------------------------------------------------------------------------

void frm1096::chkFinal_KeyPress(int& key)
{
    if (key != 'X' && key != 'x')
        key = 0;
}

void frm1096::moneyBox_KeyPress(QLineEdit* b, int& key)
{
    if (key == 8 || key == 9 || (key >= '0' && key <= '9'))
        return;
    if (key == '.') {
        // One point only: a second one would make the amount unreadable.
        QString rest = b->text();
        if (b->hasSelectedText())
            rest.remove(b->selectionStart(), b->selectedText().size());
        if (!rest.contains(u'.'))
            return;
    }
    key = 0;
}

void frm1096::moneyBox_LostFocus(QLineEdit* b)
{
    if (b->text().isEmpty())
        return;
    b->setText(vexa::forms::Cents::format(vexa::forms::Cents::parse(b->text()).value_or(0)));
}

void frm1096::FormatAmounts()
{
    for (QLineEdit* b : { txtFedTax, txtAmount })
        if (vexa::vb::Trim(b->text()) != u"0.00"_s)
            moneyBox_LostFocus(b);
}

// ---- saving -----------------------------------------------------------------------------------------

mod1096::Screen1096 frm1096::readScreen() const
{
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
    if (txtPayer->text().isEmpty())
        return false;
    for (QLineEdit* b : { txtPayer, txtPayer2, txt_E_Address, txt_E_Address2, txt_E_CSZ })
        b->setText(vexa::vb::Trim(b->text()));
    if (txtContact->text().isEmpty()) {
        prompts().MsgBox(u"Please enter Contact name for the payer."_s, vbOKOnly);
        txtContact->setFocus();
        return false;
    }
    if (txtPhone->text().isEmpty()) {
        prompts().MsgBox(u"Please enter Payer's phone number."_s, vbOKOnly);
        txtPhone->setFocus();
        return false;
    }
    bool ok = false;
    const int id = txtCompFedID->text().toInt(&ok);
    if (!ok)
        return false;
    const mod1096::SaveResult r = mod1096::Update1096(id, m_shownKey, m_shownMethod, readScreen());
    if (r == mod1096::SaveResult::Failed) {
        prompts().MsgBox(u"The 1096 form could not be saved. Nothing was changed."_s, vbOKOnly + vbCritical);
        return false;
    }
    if (r != mod1096::SaveResult::Saved)
        return false;
    lblRecordUpdated->setText(updatedText);
    lblRecordUpdated->show();
    vexa::ui::BlinkService::instance().setTicks(0);
    Timer1->start();
    return true;
}

void frm1096::Timer1_Timer(int ticks)
{
    const QColor normal = QApplication::palette().color(QPalette::WindowText);
    if (ticks <= 5) {
        if (vexa::ui::FlipFlash()) {
            if (lblRecordUpdated->text() == updatedText)
                setTextColour(lblRecordUpdated, markColor);
        } else {
            setTextColour(lblRecordUpdated, normal);
        }
        return;
    }
    setTextColour(lblRecordUpdated, normal);
    lblRecordUpdated->hide();
    Timer1->stop();
    vexa::ui::BlinkService::instance().setTicks(0);
}
