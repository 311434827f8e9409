/*
 * Checks the blink flag and tick counter that one singleton shares among its users, so each test
 * first sets the value it starts from.
 */
#include "platform/ui/Blink.h"

#include <gtest/gtest.h>

using vexa::ui::BlinkService;
using vexa::ui::BlinkTimer;

TEST(Blink, FlipFlashFlipsTheSharedFlagAndReturnsItsFormerValue)
{
    BlinkService& s = BlinkService::instance();
    s.setOn(true);
    EXPECT_TRUE(vexa::ui::FlipFlash());
    EXPECT_FALSE(s.isOn());
    EXPECT_FALSE(vexa::ui::FlipFlash());
    EXPECT_TRUE(s.isOn());
}

TEST(Blink, TimersShareOneCounterThatNeverOverflows)
{
    BlinkService& s = BlinkService::instance();
    s.setTicks(0);
    QList<int> seenA;
    QList<int> seenB;
    BlinkTimer a([&](int t) { seenA << t; });
    BlinkTimer b([&](int t) { seenB << t; });
    EXPECT_EQ(a.interval(), 300);
    a.tick();
    b.tick();
    a.tick();
    // The ticks count 1, 2, 3 across both timers, so a skips b's 2.
    EXPECT_EQ(seenA, (QList<int> { 1, 3 }));
    EXPECT_EQ(seenB, (QList<int> { 2 }));

    s.setTicks(BlinkService::tickCeiling - 1);
    // The first tick reaches the ceiling and the second must stay there.
    a.tick();
    a.tick();
    EXPECT_EQ(s.ticks(), BlinkService::tickCeiling);
    s.setTicks(0);
}
