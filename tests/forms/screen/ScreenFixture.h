#pragma once
// The demonstration database with the program's windows registered, a main window with its work
// area, and the 1099-MISC entry screen driven as a user drives it: a click into a box, keys typed
// into the focus widget, Tab to leave.
#include "app/RegisterWindows.h"
#include "common/SharedState.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "forms/screen/FormEntryScreen.h"
#include "platform/ui/Blink.h"
#include "platform/ui/Forms.h"

#include "support/EntryWindowTest.h"
#include "support/TestPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace vexa::test {

using namespace Qt::StringLiterals;

class ScreenFixture : public ProgramWindowsTest {
protected:
    void SetUp() override
    {
        ProgramWindowsTest::SetUp();
        vexa::ui::BlinkService::instance().setDrivenByTicks(true);
    }
    void TearDown() override
    {
        vexa::ui::BlinkService::instance().setDrivenByTicks(false);
        ListWindowTest::TearDown();
    }

    // The screen as the main window opens it for the form type, with the payer chosen.
    FormEntryScreen* openScreen(int companyId = 1, const QString& window = u"frm1099MISC"_s)
    {
        sharedState().ListCompanyID = QString::number(companyId);
        screen = qobject_cast<FormEntryScreen*>(Forms::load(window));
        if (screen)
            shell.showWindow(screen);
        return screen;
    }
    // A stored form picked in the right list: what the list window asks of the screen.
    void pickStored(int persId, const QString& tin)
    {
        sharedState().PickedTIN = tin;
        sharedState().PickedPersID = persId;
        screen->SetSSN();
        screen->SetLineObj();
        screen->TaxCount();
    }

    QLineEdit* box(const QString& name) { return screen->box(name); }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // A click into the box (which selects its text), then the keys; an empty text erases the box.
    void type(const QString& name, const QString& keys)
    {
        QLineEdit* b = box(name);
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
        if (keys.isEmpty())
            QTest::keyClick(focused(), Qt::Key_Backspace);
        else
            QTest::keyClicks(focused(), keys);
    }
    static void tab() { QTest::keyClick(focused(), Qt::Key_Tab); }
    void enter(const QString& name, const QString& keys)
    {
        type(name, keys);
        tab();
    }
    static void click(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Picks an entry of a drop-down list as the list hands the pick over.
    static void choose(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    QString stored(const QString& column, int persId, const QString& client, int company = 1)
    {
        return value(
            u"SELECT [%1] FROM [1099MISC] WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"_s.arg(column),
            { company, persId, client })
            .toString();
    }

    TestPrompts prompts;
    QPointer<FormEntryScreen> screen;
};

} // namespace vexa::test
