#include "app/MainFixture.h"

#include "common/morvconst.h"
#include "payers/ui/frmCompany.h"
#include "platform/ui/Blink.h"
#include "platform/ui/ItemData.h"
#include "recipients/ui/frmEmpTaxForm.h"
#include "recipients/ui/frmEmployees.h"

#include "support/BoxReader.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>
#include <optional>
#include <vector>

using namespace vexa::test;
using namespace vexa::test::input;
using namespace vexa::prompts;

namespace {

// The main window with the real payer and recipient windows, and stand-ins for the list window and
// the entry screens its form-type commands open.
class MainWindowSweep : public MainFixture {
protected:
    void SetUp() override
    {
        MainFixture::SetUp();
        steps.activationSteps.clear();
        registerFormTypeStandIns();
        Forms::registerFactory(u"frmCompany"_s, [] {
            auto* w = new frmCompany;
            w->newPayerPause = 0;
            return w;
        });
        Forms::registerFactory(u"frmEmployees"_s, [] { return new frmEmployees; });
        Forms::registerFactory(u"frmEmpTaxForm"_s, [] { return new frmEmpTaxForm; });
    }

    static QString value(const QString& sql) { return valueOf(*dbObj().GetDBHandle(), sql).toString(); }
    static void exec(const QString& sql) { ASSERT_FALSE(dbObj().Execute(sql, u"test"_s)); }
    // A complete payer under key 1 and one recipient of his.
    static void storeParties()
    {
        exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, E_SSN, Name, Name2, OfficeCode, Address1, Address2, "
             "City, State, Zip, Telephone, CONTACTNAME, Email, Type, Kind, SelComp) VALUES (1, '47-1234567', "
             "'', 'Acme Farms', '', '0001', '1 Main St', '', 'Greenville', 'SC', '29601', '(864) 209-7351', "
             "'Pat Doe', '', '941 (Regular)', 'None Apply', 0)"_s);
        exec(
            u"INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP) "
            "VALUES (1, 1, '47-1234567', '212-45-6788', 'Ada', 'Quill', '4 Mill Rd', 'Greenville', 'SC', "
            "'29601')"_s);
    }
    // The payer window opened on the payer, his city retyped.
    void retypePayersCity()
    {
        auto* w = qobject_cast<frmCompany*>(Forms::load(u"frmCompany"_s));
        main->showWindow(w);
        pick(w->cboCompany, vexa::ui::indexOfKey(w->cboCompany, 1));
        retypeCity(w);
    }
    // The recipient window opened on the payer's recipient, his city retyped.
    void retypeRecipientsCity()
    {
        auto* r = qobject_cast<frmEmployees*>(Forms::load(u"frmEmployees"_s));
        main->showWindow(r);
        pick(r->cboCompany, vexa::ui::indexOfKey(r->cboCompany, 1));
        pick(r->cboLookup, vexa::ui::indexOfKey(r->cboLookup, 1));
        retypeCity(r);
    }
    // The windows a command left closed again, nothing asked.
    static void closeAll()
    {
        Forms::unloadAllExcept({ u"frmMain"_s, u"frmBackground"_s, u"frmQuickHelp"_s, u"frmTutorial"_s });
        settle();
    }
    static void retypeCity(QWidget* window)
    {
        enter(window->findChild<QLineEdit*>(u"txtCity"_s));
        erase();
        keys(u"Columbia"_s);
    }
    static QString cityShown(const QString& window)
    {
        return Forms::loaded(window)->findChild<QLineEdit*>(u"txtCity"_s)->text();
    }
    static inline const QString payersCity = u"SELECT City FROM COMPANY WHERE COMPANYID = 1"_s;

    // The payer and the recipient window, each with what it asks and where its city is stored.
    struct Party {
        QString window;
        QString ask;
        QString storedCity;
        QString otherButton; // the toolbar button of the other party window
        QString otherWindow;
        std::function<void()> retype; // the window opened on the stored party, his city retyped
    };
    std::vector<Party> theParties()
    {
        return {
            { u"frmCompany"_s, u"Save the changes to Acme Farms first?"_s, payersCity, u"butemployees"_s,
                u"frmEmployees"_s, [this] { retypePayersCity(); } },
            { u"frmEmployees"_s, u"Save the changes to Ada Quill first?"_s,
                u"SELECT CITY FROM PERSON WHERE PERSID = 1"_s, u"butCompanies"_s, u"frmCompany"_s,
                [this] { retypeRecipientsCity(); } },
        };
    }
};

// Whichever of the two windows is open with an edit not saved, a form type's toolbar button, which
// closes it, asks it first: Cancel keeps the window and the edit, No drops the edit, Yes stores it.
TEST_F(MainWindowSweep, AFormTypesButtonAsksAboutAnEditBeforeItClosesAPartyWindow)
{
    frmMain& w = start();
    ASSERT_TRUE(morvconst::EnsureEINValidation());
    storeParties();
    const std::vector<Party> parties = theParties();
    // The W2 button clicked with the question answered.
    const auto w2Answered = [&](const Party& party, int answer) {
        prompts.expectMsgBox(party.ask, answer);
        click(w.toolButton(u"cmdW2"_s));
        settle();
        prompts.verify();
    };
    for (const Party& party : parties) {
        SCOPED_TRACE(party.window.toStdString());
        party.retype();
        w2Answered(party, vbCancel);
        ASSERT_TRUE(Forms::loaded(party.window));
        EXPECT_EQ(cityShown(party.window), u"Columbia"_s);
        EXPECT_FALSE(Forms::loaded(u"frmW2"_s)) << "the command stops";
        EXPECT_EQ(value(party.storedCity), u"Greenville"_s);

        w2Answered(party, vbNo);
        EXPECT_FALSE(Forms::loaded(party.window));
        EXPECT_EQ(value(party.storedCity), u"Greenville"_s);

        party.retype();
        w2Answered(party, vbYes);
        EXPECT_FALSE(Forms::loaded(party.window));
        EXPECT_EQ(value(party.storedCity), u"Columbia"_s);
        EXPECT_TRUE(Forms::loaded(u"frmW2"_s)) << "the command goes on";
    }
}

// Whichever party window holds an edit, each command that closes it (the W2 button, a Tax Forms item,
// the other party's button) asks once. Cancel: nothing opens, the window keeps the focus and the
// edit. No: the command opens its windows and the stored row is as it was. Yes: stored, then opened.
TEST_F(MainWindowSweep, ACommandThatClosesAPartyWindowAsksOnceAndGoesOnOnlyPastItsEdit)
{
    frmMain& w = start();
    ASSERT_TRUE(morvconst::EnsureEINValidation());
    storeParties();
    const std::vector<Party> parties = theParties();
    struct Command {
        QString control;
        QString menu; // empty: a toolbar button
        QStringList opens; // empty: the other party's window
    };
    const Command commands[] = {
        { u"cmdW2"_s, {}, { u"frmDataList"_s, u"frmW2"_s } },
        { u"mnu1099MISC"_s, u"mnuTaxForm"_s, { u"frmDataList"_s, u"frm1099MISC"_s } },
        { {}, {}, {} },
    };
    for (const Party& party : parties) {
        for (const Command& command : commands) {
            const QString control = command.control.isEmpty() ? party.otherButton : command.control;
            const QStringList opens
                = command.opens.isEmpty() ? QStringList { party.otherWindow } : command.opens;
            SCOPED_TRACE((party.window + u" / "_s + control).toStdString());
            const auto run = [&](int answer) {
                prompts.expectMsgBox(party.ask, answer);
                if (command.menu.isEmpty())
                    click(w.toolButton(control));
                else
                    chooseFromMenu(command.menu, control);
                settle();
                prompts.verify();
            };

            party.retype();
            QWidget* typedIn = QApplication::focusWidget();
            const QStringList before = loadedWindows();
            run(vbCancel);
            EXPECT_EQ(loadedWindows().join(u' ').toStdString(), before.join(u' ').toStdString())
                << "nothing opens";
            EXPECT_EQ(cityShown(party.window), u"Columbia"_s);
            // The typing goes on where it was (the window's own focus once a menu has closed).
            QWidget* window = Forms::loaded(party.window);
            EXPECT_EQ(w.mdiArea()->activeSubWindow(), window->parentWidget());
            EXPECT_EQ(window->focusWidget(), typedIn);
            if (command.menu.isEmpty()) {
                EXPECT_EQ(QApplication::focusWidget(), typedIn);
            }
            EXPECT_EQ(value(party.storedCity), u"Greenville"_s);

            // No drops the edit, Yes stores it; either way the command opens its windows.
            for (const auto& [answer, stored] :
                { std::pair { vbNo, u"Greenville"_s }, { vbYes, u"Columbia"_s } }) {
                if (answer == vbYes)
                    party.retype();
                run(answer);
                EXPECT_FALSE(Forms::loaded(party.window));
                for (const QString& name : opens)
                    EXPECT_TRUE(Forms::loaded(name)) << name.toStdString();
                EXPECT_EQ(value(party.storedCity), stored);
                closeAll();
            }
            exec(u"UPDATE COMPANY SET City = 'Greenville'"_s);
            exec(u"UPDATE PERSON SET CITY = 'Greenville'"_s);
        }
    }
}

// A fast typist: the W2 button clicked on the payer window's edit with more typing right behind the
// click, every key waiting before the click is handled. The question answered Cancel (scripted, or at
// the program's own box once read, the keys typed ahead of it held), the typing lands in the payer
// window's box that had the focus: nothing opens, nothing typed is lost.
TEST_F(MainWindowSweep, TypingAheadOfACancelledCommandGoesOnInThePartyWindow)
{
    frmMain& w = start();
    ASSERT_TRUE(morvconst::EnsureEINValidation());
    storeParties();
    for (const bool onScreen : { false, true }) {
        SCOPED_TRACE(onScreen ? "the program's own box" : "scripted");
        retypePayersCity();
        QWidget* typedIn = QApplication::focusWidget();
        ASSERT_EQ(typedIn, Forms::ifLoaded<frmCompany>()->txtCity);
        const QStringList before = loadedWindows();
        std::optional<BoxReader> user;
        if (onScreen)
            user.emplace(Qt::Key_Escape);
        else
            prompts.expectMsgBox(u"Save the changes to Acme Farms first?"_s, vbCancel);
        KeysAhead typed(u" Heights"_s);
        click(w.toolButton(u"cmdW2"_s));
        typed.handled();
        settle();
        if (onScreen) {
            letKeysThrough();
            EXPECT_EQ(user->texts(), QStringList { u"Save the changes to Acme Farms first?"_s });
        }
        prompts.verify();
        EXPECT_EQ(loadedWindows().join(u' ').toStdString(), before.join(u' ').toStdString())
            << "nothing opens";
        EXPECT_EQ(QApplication::focusWidget(), typedIn);
        EXPECT_EQ(cityShown(u"frmCompany"_s), u"Columbia Heights"_s);
        EXPECT_EQ(value(payersCity), u"Greenville"_s);
        user.reset();
        prompts.expectMsgBox(u"Save the changes to Acme Farms first?"_s, vbNo);
        closeAll();
        prompts.verify();
    }
}

// A Yes whose save the payer window refuses keeps it as a Cancel does: its refusal is the only word,
// nothing opens, the focus is in the box the refusal names and the stored row is as it was.
TEST_F(MainWindowSweep, ARefusedYesStopsTheCommandAsACancelDoes)
{
    frmMain& w = start();
    ASSERT_TRUE(morvconst::EnsureEINValidation());
    storeParties();
    retypePayersCity();
    auto* payer = Forms::ifLoaded<frmCompany>();
    enter(payer->txtContactName);
    erase();
    const QStringList before = loadedWindows();
    prompts.expectMsgBox(u"Save the changes to Acme Farms first?"_s, vbYes)
        .expectMsgBox(u"Please enter Contact name for the payer."_s, vbOK, u"Contact Name Required"_s)
        .expectMsgBox(u"Please fill in complete information for this payer."_s, vbOK, u"Payer's Data"_s);
    click(w.toolButton(u"cmdW2"_s));
    settle();
    prompts.verify();
    EXPECT_EQ(loadedWindows().join(u' ').toStdString(), before.join(u' ').toStdString()) << "nothing opens";
    EXPECT_EQ(QApplication::focusWidget(), payer->txtContactName);
    EXPECT_EQ(cityShown(u"frmCompany"_s), u"Columbia"_s);
    EXPECT_EQ(value(payersCity), u"Greenville"_s);
    payer->Timer1->stop();
}

// File > Exit asks the payer window first: Cancel keeps the program running with the
// window and the edit; No lets the program end without storing it.
TEST_F(MainWindowSweep, ExitAsksAboutAPayersEditFirst)
{
    frmMain& w = start();
    ASSERT_TRUE(morvconst::EnsureEINValidation());
    storeParties();
    retypePayersCity();
    const QString ask = u"Save the changes to Acme Farms first?"_s;
    prompts.expectMsgBox(ask, vbCancel);
    w.menuAction(u"mnuExit"_s)->trigger();
    settle();
    prompts.verify();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(exitCodes.isEmpty());
    ASSERT_TRUE(Forms::loaded(u"frmCompany"_s));
    EXPECT_EQ(cityShown(u"frmCompany"_s), u"Columbia"_s);

    prompts.expectMsgBox(ask, vbNo).expectMsgBox(
        u"Would you like to back up your data now?"_s, vbNo, u"Backup Data"_s);
    w.menuAction(u"mnuExit"_s)->trigger();
    settle();
    EXPECT_EQ(exitCodes, QList<int> { 0 });
    EXPECT_EQ(value(payersCity), u"Greenville"_s);
}

} // namespace
