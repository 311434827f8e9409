// The window builder: every kind of control made from a window description, in the place it names, with its
// look, and Tab in the description's order.
#include "common/ui/WindowBuilder.h"

#include "platform/ui/Twips.h"
#include "platform/ui/TypedLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::ui;

namespace {

// Describes a window that uses each control kind the test looks at, with positions in twips
// relative to the container. A control without an "in" belongs to the window itself, and one
// without a kind, such as lblOnPage, becomes a label. Containers are listed before the controls
// that name them. Pages carry no position, since the tab widget lays them out.
WindowSpec sample()
{
    WindowSpec w {
        .name = u"frmSample"_s, .title = u"Sample"_s, .width = 6000, .height = 4500, .back = formsBack
    };
    w.controls = {
        { .kind = ControlKind::Group,
            .name = u"fraChoice"_s,
            .text = u"Choice"_s,
            .at = { 120, 120, 3000, 1200 } },
        { .kind = ControlKind::Option,
            .name = u"optA"_s,
            .in = u"fraChoice"_s,
            .text = u"A"_s,
            .at = { 120, 300, 1200, 285 },
            .checked = true },
        { .kind = ControlKind::Option,
            .name = u"optB"_s,
            .in = u"fraChoice"_s,
            .text = u"B"_s,
            .at = { 1500, 300, 1200, 285 } },
        { .kind = ControlKind::Check,
            .name = u"chkRed"_s,
            .in = u"fraChoice"_s,
            .text = u"Red"_s,
            .at = { 120, 700, 1200, 285 },
            .ink = 0xFF0000 },
        { .kind = ControlKind::Tabs, .name = u"tabPages"_s, .at = { 3240, 120, 2600, 2000 } },
        { .kind = ControlKind::Page, .name = u"pgOne"_s, .in = u"tabPages"_s, .text = u"One"_s },
        { .kind = ControlKind::Page, .name = u"pgTwo"_s, .in = u"tabPages"_s, .text = u"Two"_s },
        { .name = u"lblOnPage"_s,
            .in = u"pgTwo"_s,
            .text = u"<b>bold</b>"_s,
            .at = { 60, 60, 2000, 255 },
            .richText = true,
            .pointer = true },
        { .kind = ControlKind::Panel,
            .name = u"pnlCount"_s,
            .at = { 120, 1440, 3000, 285 },
            .alignment = Qt::AlignCenter },
        { .kind = ControlKind::Lines,
            .name = u"lstLines"_s,
            .at = { 120, 1800, 3000, 1200 },
            .ink = 0x008000,
            .tip = u"Lines"_s },
        { .kind = ControlKind::Box,
            .name = u"txtYear"_s,
            .at = { 120, 3100, 1200, 285 },
            .maxLength = 4,
            .hint = u"Year"_s },
        { .kind = ControlKind::Hidden, .name = u"txtKey"_s },
        { .kind = ControlKind::Button,
            .name = u"cmdGo"_s,
            .text = u"&Go"_s,
            .at = { 1500, 3100, 1200, 420 },
            .tip = u"Go on"_s,
            .disabled = true },
        { .kind = ControlKind::Button,
            .name = u"cmdClose"_s,
            .text = u"&Close"_s,
            .at = { 3000, 3100, 1200, 420 } },
    };
    // Deliberately unlike the order of the controls above, where optA and chkRed come before
    // txtYear and cmdClose, so a builder that merely left Tab in order of creation would fail the
    // walk at the end of the test.
    w.tabOrder = { u"txtYear"_s, u"cmdClose"_s, u"optA"_s, u"chkRed"_s };
    return w;
}

TEST(WindowBuilder, MakesEveryKindInItsPlaceWithItsLook)
{
    const WindowSpec spec = sample();
    QWidget window;
    // Built into a window declared before it, so the widgets outlive the object that looks them
    // up. The window is not shown at any point, which matters for the check on hidden controls
    // below.
    const BuiltWindow built(&window, spec);
    EXPECT_EQ(window.objectName(), u"frmSample"_s);
    EXPECT_EQ(window.windowTitle(), u"Sample"_s);
    EXPECT_EQ(window.size(), twipsSize(6000, 4500));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor::fromRgb(formsBack));

    // Each control stands in the window, group or page it names, at its place there.
    struct Placed {
        const char16_t* name;
        const char* className;
        const char16_t* in;
    };
    // The two pages are left out, as they have no place of their own to compare; they are checked
    // through the tab widget instead.
    const Placed placed[] = {
        { u"fraChoice", "QGroupBox", u"frmSample" },
        { u"optA", "QRadioButton", u"fraChoice" },
        { u"chkRed", "QCheckBox", u"fraChoice" },
        { u"tabPages", "QTabWidget", u"frmSample" },
        { u"lblOnPage", "QLabel", u"pgTwo" },
        { u"pnlCount", "QLabel", u"frmSample" },
        { u"lstLines", "QListWidget", u"frmSample" },
        { u"txtYear", "QLineEdit", u"frmSample" },
        { u"cmdGo", "QPushButton", u"frmSample" },
    };
    for (const Placed& p : placed) {
        const QString name = QString::fromUtf16(p.name);
        SCOPED_TRACE(name.toStdString());
        QWidget* w = built.get<QWidget>(name);
        // Fatal, because the lines below dereference the pointer.
        ASSERT_TRUE(w);
        // Compares the exact class name, so a subclass with its own meta-object would not pass.
        EXPECT_STREQ(w->metaObject()->className(), p.className);
        // The direct parent is checked, so a control placed in the right group but inside an extra
        // wrapper widget would fail.
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromUtf16(p.in));
        const vexa::forms::BoxLayout& at = spec.find(name)->at;
        // geometry is relative to the parent, as the description's numbers are: optA is expected
        // at 120, 300 inside fraChoice, not inside the window. Both sides go through the same
        // twips conversion, so rounding cannot make them differ.
        EXPECT_EQ(w->geometry(), twipsRect(at.left, at.top, at.width, at.height));
    }

    auto* tabs = built.get<QTabWidget>(u"tabPages"_s);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), u"Two"_s);
    EXPECT_EQ(tabs->widget(1), built.get<QWidget>(u"pgTwo"_s));
    EXPECT_EQ(built.get<QGroupBox>(u"fraChoice"_s)->title(), u"Choice"_s);
    EXPECT_TRUE(built.get<QRadioButton>(u"optA"_s)->isChecked());
    EXPECT_FALSE(built.get<QRadioButton>(u"optB"_s)->isChecked());
    // The ink has to go to the palette role the widget draws its text with: ButtonText for a check
    // box, Text for a list. The description writes it as red, green, blue, so 0x008000 is
    // QColor(0, 128, 0).
    EXPECT_EQ(built.get<QCheckBox>(u"chkRed"_s)->palette().color(QPalette::ButtonText), QColor(Qt::red));
    EXPECT_EQ(built.get<QListWidget>(u"lstLines"_s)->palette().color(QPalette::Text), QColor(0, 128, 0));
    EXPECT_EQ(built.get<QListWidget>(u"lstLines"_s)->toolTip(), u"Lines"_s);
    auto* label = built.label(u"lblOnPage"_s);
    EXPECT_EQ(label->textFormat(), Qt::RichText);
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(built.label(u"pnlCount"_s)->frameStyle(), QFrame::Panel | QFrame::Sunken);
    EXPECT_EQ(built.box(u"txtYear"_s)->placeholderText(), u"Year"_s);
    // The limit is read back with typedLength, the counterpart in TypedLimit.h, rather than from
    // the line edit's maxLength.
    EXPECT_EQ(vexa::ui::typedLength(built.box(u"txtYear"_s)), 4);
    // isHidden is true only for a control hidden explicitly. isVisible would tell nothing here,
    // being false for every child of a window that is not shown.
    EXPECT_TRUE(built.box(u"txtKey"_s)->isHidden());
    auto* go = built.get<QPushButton>(u"cmdGo"_s);
    EXPECT_FALSE(go->isEnabled());
    EXPECT_EQ(go->toolTip(), u"Go on"_s);
    EXPECT_FALSE(built.get<QPushButton>(u"txtYear"_s)) << "a control of another type is none";

    // Tab runs as the description lists the controls.
    QStringList order { spec.tabOrder.front() };
    QWidget* at = built.box(spec.tabOrder.front());
    while (order.size() < spec.tabOrder.size()) {
        // The focus chain is a ring through all the window's widgets, so those not named in
        // tabOrder are skipped. If a listed control were missing from the chain, the walk would
        // come round and collect a name twice, and the comparison would fail rather than the loop
        // run on.
        at = at->nextInFocusChain();
        if (spec.tabOrder.contains(at->objectName()))
            order << at->objectName();
    }
    EXPECT_EQ(order, spec.tabOrder);
}

} // namespace
