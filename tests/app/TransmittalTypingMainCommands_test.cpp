// The program's own windows under the main window: the W-3 retyped, then another form type by its
// toolbar button or by its menu command. The list window asks before the typing goes: Cancel keeps
// the W-3 as typed and opens nothing, No opens the form type and stores nothing.
#include "ProgramWindowsFixture.h"

#include "common/DbRoutines.h"
#include "formlist/ui/frmDataList.h"
#include "transmittals/modW3.h"
#include "transmittals/ui/frm1096.h"
#include "transmittals/ui/frmW3.h"

#include "support/UserInput.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace vexa::test;
using namespace vexa::test::input;
using namespace vexa::prompts;

namespace {

class TransmittalTypingMainCommands : public ProgramWindowsFixture {
protected:
    QString storedContact()
    {
        return DbRoutines::scalar(u"SELECT CONTACT_NAME FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"_s)
            .toString();
    }
};

TEST_F(TransmittalTypingMainCommands, AnotherFormTypeAsksBeforeTheW3sTypingGoes)
{
    struct Command {
        const char* name;
        std::function<void(frmMain&)> run;
    };
    const std::vector<Command> commands {
        { "the toolbar button", [](frmMain& w) { click(w.toolButton(u"cmdMISC"_s)); } },
        { "Tax Forms > 1099-MISC", [](frmMain& w) { w.menuAction(u"mnu1099MISC"_s)->trigger(); } },
    };
    frmMain& w = start();
    ASSERT_TRUE(shown);
    ASSERT_NO_FATAL_FAILURE(storeAmesSupply());
    // One paper W-2 of his, which the W-3 totals.
    ASSERT_FALSE(dbObj().Execute(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, EFILE) "
                                 "VALUES (1, 1, 1, '801-24-0101', '1000.00', 'X', 'N')"_s,
        u"test"_s));
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        click(w.toolButton(u"cmdW3"_s));
        settle();
        auto* list = qobject_cast<frmDataList*>(Forms::loaded(u"frmDataList"_s));
        auto* w3 = qobject_cast<frmW3*>(Forms::loaded(u"frmW3"_s));
        ASSERT_TRUE(list && w3);
        pick(list->cboCompany, 0);
        w.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w3->parentWidget()));
        pick(w3->cboMethod, w3->cboMethod->findText(u"Paper"_s));
        ASSERT_EQ(w3->Label66->text(), u"Ames Supply"_s);
        const QString before = storedContact();
        type(w3->txtContact, u"Marisol Quintana-Becker"_s);
        tab();
        const QString typed = w3->txtContact->text();

        const QString question = u"Save the changes to the W-3 form of Ames Supply first?"_s;
        prompts.expectMsgBox(question, vbCancel);
        command.run(w);
        settle();
        prompts.verify();
        ASSERT_EQ(Forms::loaded(u"frmW3"_s), w3);
        EXPECT_EQ(w3->txtContact->text(), typed);
        EXPECT_EQ(Forms::loaded(u"frm1099MISC"_s), nullptr);

        prompts.expectMsgBox(question, vbNo);
        command.run(w);
        settle();
        prompts.verify();
        EXPECT_EQ(Forms::loaded(u"frmW3"_s), nullptr);
        EXPECT_NE(Forms::loaded(u"frm1099MISC"_s), nullptr);
        EXPECT_EQ(storedContact(), before);
    }
}

// The 1096 opens before the list window takes its form type: its keys are the list window's from the
// first key, not only once the user has been to the list window and back.
TEST_F(TransmittalTypingMainCommands, AFreshlyOpened1096TakesTheListWindowsSaveKey)
{
    frmMain& w = start();
    ASSERT_TRUE(shown);
    ASSERT_NO_FATAL_FAILURE(storeAmesSupply());
    click(w.toolButton(u"cmdW3"_s));
    settle();
    auto* list = qobject_cast<frmDataList*>(Forms::loaded(u"frmDataList"_s));
    ASSERT_TRUE(list);
    pick(list->cboCompany, 0);
    click(w.toolButton(u"cmd1096"_s));
    settle();
    auto* screen = qobject_cast<frm1096*>(Forms::loaded(u"frm1096"_s));
    ASSERT_TRUE(screen);
    ASSERT_EQ(w.mdiArea()->activeSubWindow(), screen->parentWidget());
    enter(screen->txtContact);
    const QString shown = screen->txtContact->text();

    prompts.expectMsgBox(
        u"Mark the type of form the 1096 transmits first: there is no 1096 to save. Nothing was saved."_s,
        vbOK);
    altKey(Qt::Key_S);
    settle();
    prompts.verify();
    EXPECT_EQ(screen->txtContact->text(), shown);
}

} // namespace
