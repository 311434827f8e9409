/*
 * Builds a fixed grid of 26 check boxes from the table in modEmployee and fills it with one
 * recipient's stored switches. The owner hands over payer and recipient keys, then calls
 * SetLineObj; m_shown keeps the loaded values so that a box can be put back to them.
 */
#include "recipients/ui/frmEmpTaxForm.h"

#include "recipients/modEmployee.h"

#include "platform/prompts/BusyCursor.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QCheckBox>
#include <QLabel>

using namespace Qt::StringLiterals;
using vexa::ui::make;
using vexa::ui::place;

namespace {
const QColor backColor(211, 226, 239); // &HEFE2D3
constexpr int columns = 4;
constexpr int columnWidth = 1350;
constexpr int rowHeight = 300;
constexpr int firstRow = 420;
} // namespace

frmEmpTaxForm::frmEmpTaxForm(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"frmEmpTaxForm"_s);
    setWindowTitle(u"Employee/Payee Tax Forms"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    Label1 = make<QLabel>(this, u"Label1"_s);
    Label1->setText(u"This employee/payee has had these tax forms:"_s);
    place(Label1, 120, 90, 5300, 270);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const modEmployee::TaxSwitch& s = modEmployee::taxSwitches()[i];
        QCheckBox* b = make<QCheckBox>(this, s.control);
        b->setText(s.label);
        // Shown, not edited: the switches follow the finished forms.
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
        b->setFocusPolicy(Qt::NoFocus);
        // clicked comes from a click, not from setChecked, so putting the stored value back here
        // does not call this handler again.
        connect(b, &QCheckBox::clicked, this, [this, i] { boxes[i]->setChecked(m_shown[i]); });
        const int row = int(i) / columns;
        const int column = int(i) % columns;
        place(b, 120 + column * columnWidth, firstRow + row * rowHeight, columnWidth - 60, 270);
        boxes[i] = b;
    }
    // Rounds up so a part-filled last row counts: 26 boxes in 4 columns give (26 + 3) / 4 = 7
    // rows.
    const int rows = (int(boxes.size()) + columns - 1) / columns;
    setFixedSize(vexa::ui::twipsSize(120 + columns * columnWidth + 60, firstRow + rows * rowHeight + 90));

    QPalette p = palette();
    p.setColor(QPalette::Window, backColor);
    setPalette(p);
    setAutoFillBackground(true);
    vexa::ui::FitTexts(this);
    vexa::ui::MakeChildWindow(this);
    const vexa::ui::BusyCursor busy;
    SetLineObj();
}

void frmEmpTaxForm::ResetTaxInfo()
{
    // Cleared together with the boxes, or a click would bring the previous recipient's tick back.
    m_shown = {};
    for (QCheckBox* b : boxes)
        b->setChecked(false);
}

void frmEmpTaxForm::SetLineObj()
{
    // Both keys start at 0, so the constructor's call ends here without a load.
    if (m_persId <= 0 || m_companyId <= 0)
        return;
    const std::optional<std::array<bool, 26>> switches = modEmployee::LoadTaxSwitches(m_companyId, m_persId);
    if (!switches)
        return;
    m_shown = *switches;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(m_shown[i]);
}
