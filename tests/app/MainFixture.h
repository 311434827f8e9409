#pragma once
// A main window over a fresh copy of the shipped database in a temporary program folder, with the
// registry, prompts and window registry of the test, and stand-ins for the windows the main window
// reaches by name. The test fails when SQLErrors gains a failure it did not announce.
#include "app/frmMain.h"
#include "common/DBObj.h"
#include "common/DataListWindow.h"
#include "common/EntryScreen.h"
#include "common/RolloverOffer.h"
#include "common/SharedState.h"
#include "forms/core/FormRegistry.h"
#include "platform/os/ProgramLock.h"
#include "platform/os/Registry.h"
#include "platform/ui/Forms.h"
#include "support/DatabaseCopy.h"
#include "support/OtherProgram.h"
#include "support/RecordingDataListWindow.h"
#include "support/RecordingEntryScreen.h"
#include "support/TestPaths.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>

#include <memory>

namespace vexa::test {

using namespace Qt::StringLiterals;

// An empty file at path.
inline void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// What the stand-ins saw, in order.
inline QStringList& journal()
{
    static QStringList j;
    return j;
}

// A window the main window only shows and closes.
class TestWindow : public QLabel {
    Q_OBJECT
public:
    explicit TestWindow(const QString& name)
    {
        setObjectName(name);
        setWindowTitle(name);
        setText(name);
        resize(300, 200);
    }
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (refuseClose)
            e->ignore();
        else
            QLabel::closeEvent(e);
    }
};

class TestEntryScreen : public TestWindow, public vexa::test::RecordingEntryScreen {
    Q_OBJECT
public:
    using TestWindow::TestWindow;
    void Clear() override { journal() << u"clear "_s + objectName(); }
};

class TestDataList : public TestWindow, public vexa::test::RecordingDataListWindow {
    Q_OBJECT
public:
    TestDataList()
        : TestWindow(u"frmDataList"_s)
    {
        resize(300, 500);
    }
    void ShowDataList() override
    {
        journal() << u"ShowDataList "_s + lblForm;
        if (!isVisible() && shell())
            shell()->showWindow(this);
        lblPayer = txtCompany;
        txtCompany.clear();
    }
};

// The rollover offer's stand-in: its mode box holds the mode chosen, as the offer's own does.
class TestRolloverOffer : public TestWindow, public RolloverOffer {
    Q_OBJECT
public:
    TestRolloverOffer()
        : TestWindow(u"frmRollOverMsg"_s)
    {
        (new QLineEdit(this))->setObjectName(u"txtForm"_s);
    }
    void setMode(Mode mode) override { findChild<QLineEdit*>(u"txtForm"_s)->setText(modeName(mode)); }
};

template <class T = TestWindow> void registerTestWindow(const QString& name)
{
    Forms::registerFactory(name, [name] { return new T(name); });
}
inline void registerTestDataList()
{
    Forms::registerFactory(u"frmDataList"_s, [] { return new TestDataList; });
}
// Stand-ins for the list window and every form type's entry screen, which the form-type commands open.
inline void registerFormTypeStandIns()
{
    registerTestDataList();
    for (const auto& form : vexa::forms::allForms())
        registerTestWindow<TestEntryScreen>(form.windowName);
}

class MainFixture : public ::testing::Test, protected DatabaseCopy {
protected:
    void SetUp() override
    {
        // The program's own routines open the copy: it lies where they look for it.
        ASSERT_FALSE(path.isEmpty());
        folder = dir.path();
        // The program's own routines find the database and the lock in the program folder.
        m_home = qgetenv("VEXA_HOME");
        qputenv("VEXA_HOME", folder.toLocal8Bit());
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, folder + u"/machine"_s);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder + u"/user"_s);
        Forms::reset();
        sharedState().reset();
        journal().clear();
        steps = defaultMainSteps();
        steps.programFolder = folder;
        steps.yield = {};
        steps.quit = [this](int code) { exitCodes << code; };
        steps.activationSteps = { { u"count"_s, [this] {
                                       ++activations;
                                       return true;
                                   } } };
    }

    void TearDown() override
    {
        if (dbObj().isOpen())
            expectLoggedFailures(*dbObj().GetDBHandle(), expectedFailures);
        if (main)
            main->steps().backupDatabase = {};
        shutDown();
        if (m_home.isEmpty())
            qunsetenv("VEXA_HOME");
        else
            qputenv("VEXA_HOME", m_home);
    }

    // A payer on file, and the file held by `other` under its lock past the program's wait; `locked`
    // is the message a read of the payer list then gives.
    void holdPayerList(vexa::test::OtherProgram& other, QString& locked)
    {
        ASSERT_FALSE(
            dbObj().Execute(QStringLiteral("INSERT INTO COMPANY (COMPANYID, NAME) VALUES (1, 'Ames Supply')"),
                QStringLiteral("test")));
        other.lock();
        other.holdPastTheWait();
        locked = vexa::test::lockedRead(
            dbObj().GetDBName(), QStringLiteral("the payer list could not be read."));
    }

    // The demonstration file, with its payers and their forms, is the program's database.
    void useDemoDatabase()
    {
        ASSERT_TRUE(QDir().mkpath(folder + u"/demo"_s));
        const QString demo = copyDemoDatabase(folder + u"/demo"_s);
        ASSERT_FALSE(demo.isEmpty());
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::copy(demo, path));
    }

    // The program ended and its windows gone, as before the next start.
    void shutDown()
    {
        main.reset();
        Forms::unloadAllExcept({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Forms::reset();
        dbObj().CloseDB();
        // The lock the window took lies in the fixture's folder: given up while the folder is there.
        vexa::os::UnlockProgramFolder();
        sharedState().reset();
    }

    // Makes and shows the main window; the activation it triggers has run on return.
    frmMain& start()
    {
        main = std::make_unique<frmMain>(steps);
        shown = main->Show();
        if (shown) {
            QApplication::setActiveWindow(main.get());
            settle();
        }
        return *main;
    }

    // The names of the windows loaded, in order.
    static QStringList loadedWindows()
    {
        QStringList names = Forms::loadedNames();
        names.sort(Qt::CaseInsensitive);
        return names;
    }

    // Clicks an item of a top-level menu, as the user does.
    void chooseFromMenu(const QString& menuName, const QString& item)
    {
        QMenuBar* bar = main->menuBar();
        QAction* top = main->menuAction(menuName);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        QMenu* menu = top->menu();
        ASSERT_TRUE(menu->isVisible()) << menuName.toStdString();
        const QRect at = menu->actionGeometry(main->menuAction(item));
        ASSERT_TRUE(menu->rect().contains(at)) << item.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, at.center());
        // The offscreen platform leaves the closed popup the active window, where a desktop hands the
        // activation back to the main window.
        settle();
        if (QApplication::activeWindow() != main.get())
            QApplication::setActiveWindow(main.get());
    }

    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What the first activation and Import Prior Tax Year Data look for: the machine's key to last
    // year's folder, its data file, the markers in the program folder, and the rollover script.
    struct LastYearFiles {
        bool key = true;
        bool tps = true;
        bool noData = false;
        bool filersXml = false;
        bool filersDone = false;
    };
    void layOutLastYear(const LastYearFiles& files)
    {
        const QString lastYear = folder + u"/lastyear"_s;
        QDir().mkpath(lastYear);
        if (files.key) {
            auto machine = vexa::os::registryStore(QSettings::SystemScope);
            machine->setValue(u"SOFTWARE/Tax/2012/Vexa/DataPath"_s, lastYear);
            machine->sync();
        }
        if (files.tps)
            touch(lastYear + u"/Filers.tps"_s);
        if (files.noData)
            touch(folder + u"/NoData.xml"_s);
        if (files.filersXml)
            touch(folder + u"/Filers.xml"_s);
        if (files.filersDone)
            touch(folder + u"/Filers_Done.xml"_s);
        touch(folder + u"/Rollover.sh"_s);
    }

    void addPayer()
    {
        ASSERT_FALSE(
            dbObj().Execute(u"INSERT INTO COMPANY (COMPANYID, Name) VALUES (1, 'Acme');"_s, u"test"_s));
    }

    TestPrompts prompts;
    QString folder;
    qint64 expectedFailures = 0;
    MainSteps steps;
    QList<int> exitCodes;
    int activations = 0;
    bool shown = false;
    std::unique_ptr<frmMain> main;
    QByteArray m_home;
};

} // namespace vexa::test
