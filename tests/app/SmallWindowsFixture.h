#pragma once
// What the small-window tests share: a stand-in for the main window's services with a real work
// area, a program folder and settings of the test's own (the folder of the database copy), and the
// scripted prompts.
#include "app/WindowParts.h"
#include "common/DBObj.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Twips.h"

#include "support/DatabaseTest.h"
#include "support/FakeShell.h"
#include "support/ProcessSettings.h"
#include "support/TestPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

namespace vexa::test {

// The test shell with a real MDI area, so the windows place themselves as they do in the program.
class SmallWindowShell : public FakeShell {
public:
    SmallWindowShell()
    {
        width = 15000;
        height = 9000;
        backgroundWidth = 14800;
        main.resize(1000, 700);
        area = new QMdiArea(&main);
        main.setCentralWidget(area);
    }

    void addChildWindow(QWidget* window) override
    {
        FakeShell::addChildWindow(window);
        if (!qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            area->addSubWindow(window);
    }

    QMainWindow main;
    QMdiArea* area = nullptr;
};

// A window of the registry that stands for one of the program's others (a list window, an entry
// screen ...).
inline QWidget* loadStandIn(const QString& name)
{
    Forms::registerFactory(name, [name] {
        auto* w = new QWidget;
        w->setObjectName(name);
        return w;
    });
    return Forms::load(name);
}

class SmallWindowTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        Forms::reset();
        sharedState().reset();
        home.emplace("VEXA_HOME", dir.path().toUtf8());
        QSettings::setPath(
            QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
        QSettings::setPath(
            QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
        DatabaseTest::SetUp();
    }
    void TearDown() override
    {
        Forms::unloadAllExcept({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Forms::reset();
        DatabaseTest::TearDown();
        home.reset();
    }

    // Lets windows that were closed go.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The window's frame position inside the work area, in twips.
    static QPoint positionTwips(const QWidget* window)
    {
        const QWidget* outer = window->parentWidget() ? window->parentWidget() : window;
        return { ui::pixelsToTwips(outer->x()), ui::pixelsToTwips(outer->y()) };
    }

    TestPrompts prompts;
    SmallWindowShell fakeShell;
    std::optional<vexa::test::EnvironmentValue> home;
};

} // namespace vexa::test
