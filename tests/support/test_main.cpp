// Every test executable starts here: one QApplication on the offscreen platform, US conventions
// whatever the machine's locale, as the program itself pins them at start, and the program's key
// filters, which it has from its first window on.
#include "platform/db/Database.h"
#include "platform/ui/ButtonKeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

namespace {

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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexa for 2013 tests"));
    // A lock another connection of a test holds is waited for a moment, not the program's half minute.
    vexa::db::Database::setLockWait(std::chrono::milliseconds(200));
    vexa::ui::installButtonKeys();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SettleAfterEachTest);
    return RUN_ALL_TESTS();
}
