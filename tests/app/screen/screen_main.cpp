// The main window's tests on a screen of the size the program is laid out for, 1280x800: the
// offscreen platform is given that screen before the application starts.
#include "support/ProcessState.h"
#include "support/ProgramKeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + VEXA_SCREEN_CONFIG);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexa for 2013 tests"));
    ::testing::InitGoogleTest(&argc, argv);
    vexa::test::watchProcessState();
    vexa::test::installProgramKeys();
    return RUN_ALL_TESTS();
}
