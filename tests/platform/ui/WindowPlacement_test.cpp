#include "platform/prompts/WindowHost.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A work area standing for the main window's.
class AreaHost : public vexa::ui::WindowHost {
public:
    AreaHost() { vexa::ui::currentWindowHost() = this; }
    ~AreaHost() override { vexa::ui::currentWindowHost() = nullptr; }
    void addChildWindow(QWidget* window) override { area.addSubWindow(window); }
    QMdiArea area;
};

TEST(WindowPlacement, AChildWindowGoesIntoTheHostsAreaAndMovesByItsFrame)
{
    auto* lone = new QLabel(u"alone"_s);
    vexa::ui::MakeChildWindow(lone);
    EXPECT_EQ(vexa::ui::OuterWindow(lone), lone) << "without a host the window stays on its own";
    delete lone;

    AreaHost host;
    auto* window = new QLabel(u"child"_s);
    window->setFixedSize(200, 100);
    vexa::ui::MakeChildWindow(window);
    auto* frame = qobject_cast<QMdiSubWindow*>(vexa::ui::OuterWindow(window));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->windowFlags() & Qt::WindowMinMaxButtonsHint, Qt::WindowFlags()) << "a fixed frame";
    vexa::ui::MoveWindowTwips(window, 1500, 300);
    EXPECT_EQ(frame->pos(), QPoint(100, 20));
    EXPECT_GE(vexa::ui::OuterWidthTwips(window), vexa::ui::pixelsToTwips(200));
}

TEST(WindowPlacement, ListsAndShortListBoxesShowEveryEntryWhole)
{
    QWidget window;
    auto* box = new QComboBox(&window);
    box->setEditable(true);
    box->addItems({ u"USA"_s, u"Canada"_s, u"Newfoundland and Labrador"_s });
    box->resize(60, 22);
    vexa::ui::FitTexts(&window);
    const QFontMetrics list(box->view()->font());
    EXPECT_GE(box->view()->minimumWidth(), list.horizontalAdvance(u"Newfoundland and Labrador"_s));

    // A box a little narrower than its widest entry.
    box->resize(QFontMetrics(box->font()).horizontalAdvance(u"Newfoundland and Labrador"_s) + 10, 22);
    const QFont before = box->font();
    vexa::ui::FitEntries(box);
    EXPECT_LT(box->font().pointSizeF(), before.pointSizeF());
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    const int room = box->style()
                         ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
                         .width();
    EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(u"Newfoundland and Labrador"_s) + 4, room);
}

} // namespace
