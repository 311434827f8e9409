#include "app/Main.h"
#include "app/RegisterWindows.h"
#include "printing/run/PrintRun.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    // Amounts, dates and Format() follow US conventions whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexa for 2013"));
    // The about window shows it as the release number.
    QApplication::setApplicationVersion(QStringLiteral("13.1.0"));
    RegisterWindows();
    vexa::printing::installStandardPrintRun();
    return modStartup::Main();
}
