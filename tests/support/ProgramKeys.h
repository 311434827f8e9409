#pragma once
// What every test executable's main sets up beside its QApplication: the program's key filters, which
// the program has from its first window on, and a clean start for each test.
#include "platform/ui/ButtonKeys.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

namespace vexa::test {

// What a test leaves queued (keys still waiting to be handed on, windows to delete) is done with
// before the next test starts, as the program's event loop would do it: no test meets another's keys.
class SettleAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // A waiting key hands on the next one by an event it posts: a round for each.
        for (int round = 0; round < 100; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

// After QApplication and InitGoogleTest.
inline void installProgramKeys()
{
    vexa::ui::installButtonKeys();
    ::testing::UnitTest::GetInstance()->listeners().Append(new SettleAfterEachTest);
}

} // namespace vexa::test
