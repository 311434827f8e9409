#include "app/RegisterWindows.h"
#include "app/frmMain.h"
#include "platform/ui/WidgetPrompts.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    // Amounts, dates and Format() follow US conventions whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexa for 2013"));
    vexa::ui::WidgetPrompts widgetPrompts;
    vexa::prompts::ScopedPrompts installPrompts(widgetPrompts);
    RegisterWindows();
    frmMain w;
    // When the load ends the program, the exit it asked for is waiting in the event loop.
    w.Show();
    return app.exec();
}
