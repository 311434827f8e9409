// Every test executable starts here: one QApplication on the offscreen platform, US conventions
// whatever the machine's locale, as the program itself pins them at start, and the program's keys.
#include "platform/db/Database.h"
#include "support/ProcessState.h"
#include "support/ProgramKeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexa for 2013 tests"));
    // A lock another connection of a test holds is waited for a moment, not the program's half minute.
    vexa::db::Database::setLockWait(std::chrono::milliseconds(200));
    ::testing::InitGoogleTest(&argc, argv);
    vexa::test::watchProcessState();
    vexa::test::installProgramKeys();
    return RUN_ALL_TESTS();
}
