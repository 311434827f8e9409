#include "platform/ui/WidgetPrompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;

namespace {

// Looks at the own-caption box once it is up, then presses its first button; a box that never
// shows fails the test instead of hanging it.
struct BoxSeen {
    QPoint pos;
    bool moved = false;
    bool customIcon = false;
};

BoxSeen showAndLook(const BoxPlacement& placement)
{
    BoxSeen seen;
    bool done = false;
    int polls = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (done)
            return;
        if (!box) {
            if (++polls > 300) {
                done = true;
                ADD_FAILURE() << "the box did not show";
            }
            return;
        }
        done = true;
        seen.pos = box->pos();
        seen.moved = box->testAttribute(Qt::WA_Moved);
        seen.customIcon = !box->windowIcon().isNull()
            && box->windowIcon().cacheKey() != QApplication::windowIcon().cacheKey();
        box->buttons().first()->click();
    });
    timer.start(10);
    vexa::ui::WidgetPrompts prompts;
    prompts.CustomMessageBoxPlaced(u"Overwrite or add?"_s, u"Import Employees/Payees Data"_s, u"Overwrite"_s,
        u"Add"_s, u"Cancel"_s, vbQuestion + vbDefaultButton3, placement);
    EXPECT_TRUE(done);
    return seen;
}

TEST(CustomMessageBoxPlaced, MovesOnlyWhenThePositionsAddUpAboveZero)
{
    const std::tuple<int, int, bool> cases[]
        = { { 0, 0, false }, { -50, 20, false }, { 100, -50, true }, { 30, 40, true } };
    for (const auto& [x, y, moved] : cases) {
        const BoxSeen seen = showAndLook({ x, y, {} });
        EXPECT_EQ(seen.moved, moved) << x << "," << y;
        if (moved) {
            // The offscreen screen may pull a box partly above its top edge back a little.
            EXPECT_EQ(seen.pos.x(), x);
            if (y > 0) {
                EXPECT_EQ(seen.pos.y(), y);
            }
        }
    }
}

TEST(CustomMessageBoxPlaced, AMissingIconFileLeavesTheUsualIcon)
{
    EXPECT_FALSE(showAndLook({ 0, 0, u"/nonexistent/icon.ico"_s }).customIcon);
}

} // namespace
