#pragma once
// What the small-window tests share: a stand-in for the main window's services with a real work
// area, a program folder and settings of the test's own, the shipped database opened from a copy,
// and the scripted prompts.
#include "app/WindowParts.h"
#include "common/DBObj.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Twips.h"

#include "support/FakeShell.h"
#include "support/TestPaths.h"
#include "support/TestPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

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

class SmallWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Forms::reset();
        sharedState().reset();
        qputenv("VEXA_HOME", dir.path().toUtf8());
        QSettings::setPath(
            QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
        QSettings::setPath(
            QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
        const QString db = copyBuiltDatabase(dir.path());
        ASSERT_FALSE(db.isEmpty());
        dbObj().DatabaseName(db);
        ASSERT_TRUE(dbObj().OpenDB());
        errorsBefore = count(QStringLiteral("SQLErrors"));
    }
    void TearDown() override
    {
        // A misspelt column would otherwise pass silently: Execute only logs.
        EXPECT_EQ(count(QStringLiteral("SQLErrors")), errorsBefore + expectedErrors);
        Forms::unloadAllExcept({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Forms::reset();
        dbObj().CloseDB();
        qunsetenv("VEXA_HOME");
    }

    qint64 count(const QString& table)
    {
        DBObj::RecordsetPtr rs;
        if (!dbObj().OpenSnap(rs, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)))
            return -1;
        const qint64 n = rs->value(0).toLongLong();
        dbObj().CloseSnap(rs);
        return n;
    }

    // Lets windows that were closed go.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The window's frame position inside the work area, in twips.
    static QPoint positionTwips(const QWidget* window)
    {
        const QWidget* outer = window->parentWidget() ? window->parentWidget() : window;
        return { ui::pixelsToTwips(outer->x()), ui::pixelsToTwips(outer->y()) };
    }

    QTemporaryDir dir;
    TestPrompts prompts;
    SmallWindowShell fakeShell;
    qint64 errorsBefore = 0;
    qint64 expectedErrors = 0;
};

} // namespace vexa::test
