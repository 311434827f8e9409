// The payer box of the list window under another program's lock on the whole file: why it is empty
// is told once for what the user did, however many steps of it read the payers.
#include "platform/vb/vb.h"
#include "support/ListWindowTest.h"
#include "support/OtherProgram.h"
#include "support/TestPrompts.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Qt::StringLiterals;
using vexa::prompts::vbOK;

namespace {

class PayerBoxLock : public vexa::test::ListWindowTest<> {
protected:
    // Tax Forms > 1099-MISC as the main window runs it for one click: the list window loaded, set to
    // the form type, shown and reset; its activation comes once the click's handler is through.
    void openFromTheMenu()
    {
        {
            vexa::vb::UserAction click;
            if (!list)
                loadList();
            list->setFormKey(u"1099MISC"_s);
            list->ShowDataList();
            shell.showWindow(list);
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QString unread()
    {
        return vexa::test::lockedRead(dbObject.GetDBName(), u"the payer list could not be read."_s);
    }

    vexa::test::TestPrompts prompts;
};

TEST_F(PayerBoxLock, ALockIsToldOncePerActionAndNotAgainByTheWindowsActivation)
{
    vexa::test::OtherProgram other(dbObject.GetDBName());
    other.lock();
    other.holdPastTheWait();

    // The load, the reset and the activation each read the payers; the user hears of the lock once.
    prompts.expectMsgBox(unread(), vbOK);
    openFromTheMenu();
    prompts.verify();
    EXPECT_EQ(prompts.records().size(), 1);
    EXPECT_EQ(other.waits, 1);
    EXPECT_EQ(list->cboCompany->count(), 0);

    // Another window comes to the front and the list window back: its activations say nothing more.
    auto* note = new QLabel(u"note"_s);
    shell.showWindow(note);
    QCoreApplication::processEvents();
    shell.area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(list->parentWidget()));
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.records().size(), 1);

    // The next command the user gives, under the same lock, tells it once again.
    prompts.expectMsgBox(unread(), vbOK);
    openFromTheMenu();
    prompts.verify();
    EXPECT_EQ(prompts.records().size(), 2);

    // The lock gone, the payers come back.
    other.release();
    QCoreApplication::processEvents();
    openFromTheMenu();
    EXPECT_GT(list->cboCompany->count(), 0);
    EXPECT_EQ(prompts.records().size(), 2);
}

} // namespace
