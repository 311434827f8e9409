// The list window with the W-3, W-3C and 1096 windows on the demonstration data: its payer choice
// prepares the transmittal window, its Save stores it, its Delete removes it, and the payer's paper
// 1096 follows the forms at the payer choice and when the window closes.
#include "common/SharedState.h"
#include "common/morvconst.h"
#include "formlist/ui/frmDataList.h"
#include "forms/core/FormRegistry.h"
#include "platform/ui/ComboText.h"
#include "platform/ui/Forms.h"
#include "transmittals/W2List.h"
#include "transmittals/modW3.h"
#include "transmittals/ui/frm1096.h"
#include "transmittals/ui/frmW3.h"
#include "transmittals/ui/frmW3C.h"

#include "support/ListWindowTest.h"
#include "support/MdiShell.h"
#include "support/OtherProgram.h"
#include "support/RecordingEntryScreen.h"
#include "support/TestPaths.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using namespace vexa::test::input;

namespace {

// A 1099-MISC screen showing the recipient `tin` (empty: none).
class MiscScreen : public QWidget, public vexa::test::RecordingEntryScreen {
public:
    MiscScreen() { setObjectName(vexa::forms::findForm(u"1099MISC"_s)->windowName); }
};

class ListWithTransmittals : public vexa::test::ListWindowTest<> {
protected:
    void SetUp() override
    {
        ListWindowTest::SetUp();
        // As the program's activation leaves the file: the W-3C reads its EINs' prefixes there.
        morvconst::EnsureEINValidation();
        Forms::registerFactory(u"frmW3"_s, [] { return new frmW3; });
        Forms::registerFactory(u"frmW3C"_s, [] { return new frmW3C; });
        Forms::registerFactory(u"frm1096"_s, [] { return new frm1096; });
        Forms::registerFactory(
            vexa::forms::findForm(u"1099MISC"_s)->windowName, [] { return new MiscScreen; });
        loadList();
    }

    // The main window's command of a transmittal: the list window reset with the payer chosen before
    // it, the transmittal window shown.
    template <class W> W* openTransmittal(const QString& key, const QString& window)
    {
        list->setFormKey(key);
        list->ShowDataList();
        list->setPayerText(list->previousPayerText());
        auto* w = qobject_cast<W*>(Forms::load(window));
        shell.showWindow(w);
        QCoreApplication::sendPostedEvents();
        return w;
    }
    // The transmittal opened on the demo payer, picked on the list window, and brought to the front.
    template <class W> W* openOnDemoPayer(const QString& key, const QString& window)
    {
        W* w = openTransmittal<W>(key, window);
        pickPayer(u"Demo Cabinet Works"_s);
        activate(w);
        return w;
    }
    // Tax Forms > 1096 while the list window works on `key`: the 1096 shows that type's figures.
    frm1096* open1096(const QString& key)
    {
        list->ShowDataList();
        list->setPayerText(list->previousPayerText());
        auto* w = qobject_cast<frm1096*>(Forms::load(u"frm1096"_s));
        shell.showWindow(w);
        list->setTransmittalFormKey(key);
        list->setFormKey(u"1096"_s);
        QCoreApplication::sendPostedEvents();
        return w;
    }
    // The list window on the 1099-MISC of the demonstration's payer, then Tax Forms > 1096.
    frm1096* open1096OnDemoPayer()
    {
        list->setFormKey(u"1099MISC"_s);
        list->ShowDataList();
        pickPayer(u"Demo Cabinet Works"_s);
        return open1096(u"1099MISC"_s);
    }
    // That 1096, its 1099-MISC box clicked: it shows the payer's 1099-MISC figures.
    frm1096* miscOnDemoPayer()
    {
        frm1096* w = open1096OnDemoPayer();
        QTest::mouseClick(w->formTypeBox(u"1099MISC"_s), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        return w;
    }
    // The user goes to the list window and picks the payer in its payer box.
    // The list on the 1099-MISC of the first payer, its screen open, and one of its forms voided since.
    MiscScreen* showMiscWithOneFormVoided()
    {
        list->setFormKey(u"1099MISC"_s);
        list->ShowDataList();
        pickPayer(u"Demo Cabinet Works"_s);
        auto* screen
            = dynamic_cast<MiscScreen*>(Forms::loaded(vexa::forms::findForm(u"1099MISC"_s)->windowName));
        exec(u"UPDATE [1099MISC] SET VOID = 'X' WHERE COMPFEDID = 1 AND PERSID = 4"_s);
        return screen;
    }
    void pickPayer(const QString& name)
    {
        activate(list);
        QComboBox* box = list->cboCompany;
        int index = -1;
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).contains(name))
                index = i;
        ASSERT_GE(index, 0) << name.toStdString();
        pick(box, index);
    }
    // The retirement plan trust, its federal ID gone, is picked: the list window refuses it.
    void pickPayerWithoutFederalId()
    {
        exec(u"UPDATE COMPANY SET Comp_ID = '' WHERE COMPANYID = 3"_s);
        prompts.expectMsgBox(
            u"Company's Federal ID needs to be filled in order to file this tax form."_s, vbOK);
        pickPayer(u"Demo Retirement Plan Trust"_s);
    }
    void activate(QWidget* w)
    {
        shell.area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        QCoreApplication::sendPostedEvents();
    }
    QString stored1096(int payer, const QString& key, const QString& columns)
    {
        return value(
            u"SELECT %1 FROM [1096] WHERE COMPFEDID = ? AND [%2] = 'X' AND FILING = 'P'"_s.arg(columns, key),
            { payer })
            .toString();
    }

    // A transmittal window of the list window's, shown with the first payer's stored transmittal, and
    // what the tests below type and read on it.
    struct Transmittal {
        const char* name;
        QPointer<QWidget> window;
        QLineEdit* contact = nullptr; // a box its save stores
        QString stored; // the contact as stored, read back
        QString shownName; // the transmittal's name in the question, with its payer
        // The choices on the window that show another transmittal in it.
        struct Choice {
            std::function<void()> make;
            std::function<bool()> shown; // the choice is shown
            QString tells; // what the choice tells of what it shows, if anything
            // A choice that writes over some boxes only: one of them, and the column it is stored in.
            // None: the choice shows another transmittal whole.
            QLineEdit* writesOver = nullptr;
            QString overStored {};
        };
        std::vector<Choice> choices;
        std::function<void()> spoil; // typing its save refuses
        QString refusal; // and the refusal's words
        // Shown empty: the window shows nothing its save could store, `refusal` says why and `actOn`
        // (the box or choice to act on) takes the focus.
        bool empty = false;
        QWidget* actOn = nullptr;
    };
    // The transmittal of the form type on `w`, shown for the demonstration's payer.
    template <class Window>
    static Transmittal shownOn(const char* form, Window* w, const QString& stored,
        std::vector<Transmittal::Choice> choices, std::function<void()> spoil, const QString& refusal)
    {
        return { form, w, w->txtContact, stored,
            u"the %1 form of Demo Cabinet Works Inc"_s.arg(QLatin1StringView(form)), std::move(choices),
            std::move(spoil), refusal };
    }
    // The typing a transmittal's save refuses: its phone box emptied.
    template <class Window> static std::function<void()> phoneErased(Window* w)
    {
        return [w] {
            enter(w->txtPhone);
            erase();
        };
    }
    Transmittal showW3()
    {
        EXPECT_EQ(modW3::storeW3(1, modW3::FilingMethod::Paper), modW3::StoreResult::Inserted);
        frmW3* w = openOnDemoPayer<frmW3>(u"W3"_s, u"frmW3"_s);
        pick(w->cboMethod, w->cboMethod->findText(u"Paper"_s));
        return shownOn("W-3", w, u"SELECT CONTACT_NAME FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"_s,
            { { [w] { pick(w->cboMethod, w->cboMethod->findText(u"All"_s)); },
                [w] { return w->cboMethod->currentText() == u"All"_s; }, {} } },
            phoneErased(w), u"Please enter phone number for this employer."_s);
    }
    // The W-3 of every filing method, shown and never stored: its typing is asked about as on any
    // W-3, and a Yes keeps it on the screen, as its save stores nothing.
    Transmittal showW3UnderAll()
    {
        EXPECT_EQ(modW3::storeW3(1, modW3::FilingMethod::Paper), modW3::StoreResult::Inserted);
        frmW3* w = openOnDemoPayer<frmW3>(u"W3"_s, u"frmW3"_s);
        pick(w->cboMethod, w->cboMethod->findText(u"All"_s));
        EXPECT_FALSE(w->txtE->text().isEmpty()) << "the W-3 of all methods shown";
        Transmittal t = shownOn(
            "W-3 under All", w, u"SELECT CONTACT_NAME FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"_s,
            { { [w] { pick(w->cboMethod, w->cboMethod->findText(u"Paper"_s)); },
                [w] { return w->cboMethod->currentText() == u"Paper"_s; }, {} } },
            [] {},
            u"The W-3 for all filing methods is shown only. Choose Paper or E-File to save the W-3."_s);
        t.shownName = u"the W-3 form of Demo Cabinet Works Inc"_s;
        t.empty = true;
        return t;
    }
    Transmittal showW3C()
    {
        // Box 1 reported before and corrected to nothing: the forms' zero beside an amount.
        exec(
            u"INSERT INTO W3C (COMPFEDID, YR_CORR, E_NAME, E_FEDIDNO, FORMCOUNT, CONTACT, PHONE, WAGES) "
            "VALUES (1, '2012', 'Demo Cabinet Works Inc', '04-5550117', 1, 'DANA EXAMPLE', '(217) 555-0134', "
            "'100.00'), (1, '2011', 'Demo Cabinet Works Inc', '04-5550117', 1, 'DANA EXAMPLE', "
            "'(217) 555-0134', NULL)"_s);
        exec(u"INSERT INTO W2C (COMPFEDID, PERSID, YR_CORR, YEAR, E_FEDIDNO, EE_SSN, STATE1, WAGES) VALUES "
             "(1, 1, '2012', 'X', '04-5550117', '801-24-0101', 'IL', '100.00')"_s);
        frmW3C* w = openOnDemoPayer<frmW3C>(u"W3C"_s, u"frmW3C"_s);
        pick(w->cboYear, w->cboYear->findText(u"2012"_s));
        return shownOn(
            "W-3C", w, u"SELECT CONTACT FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = '2012'"_s,
            // A state line fills the state section alone, which takes no typing: its choice asks nothing
            // (the W-3C window's own tests hold it).
            { { [w] { pick(w->cboYear, w->cboYear->findText(u"2011"_s)); },
                [w] { return w->cboYear->currentText() == u"2011"_s; }, {} } },
            [w] { type(w->txtIncorFedID, u"12345"_s); },
            u"Please enter the incorrect EIN in box h as 99-9999999."_s);
    }
    Transmittal show1096()
    {
        frm1096* w = miscOnDemoPayer();
        // Its contact and phone stored first, as the user completes a 1096.
        type(w->txtContact, u"Dana Example"_s);
        type(w->txtPhone, u"2175550134"_s);
        tab();
        click(list->cmdSave);
        return shownOn("1096", w,
            u"SELECT P_CONTACT FROM [1096] WHERE COMPFEDID = 1 AND [1099MISC] = "
            "'X' AND FILING = 'P'"_s,
            { { [w] {
                   QTest::mouseClick(w->formTypeBox(u"1099INT"_s), Qt::LeftButton);
                   QCoreApplication::sendPostedEvents();
               },
                  [w] { return w->formTypeBox(u"1099INT"_s)->text() == u"X"_s; },
                  u"No information of 1099INT for this payer."_s },
                { [w] { pick(w->cboMethod, w->cboMethod->findText(u"All"_s)); },
                    [w] { return w->cboMethod->currentText() == u"All"_s; }, {} } },
            phoneErased(w), u"Please enter Payer's phone number."_s);
    }
    std::vector<std::function<Transmittal()>> transmittals()
    {
        return { [this] { return showW3(); }, [this] { return showW3C(); }, [this] { return show1096(); } };
    }
    // The transmittal on `w` shown empty: `why` its save stores nothing, `actOn` the box or choice
    // that takes the focus, and no typing its save refuses.
    template <class Window>
    static Transmittal emptyOn(const char* name, Window* w, const QString& stored, const QString& form,
        std::vector<Transmittal::Choice> choices, const QString& why, QWidget* actOn = nullptr)
    {
        return { name, w, w->txtContact, stored, u"the %1 form"_s.arg(form), std::move(choices), [] {},
            u"%1: there is no %2 to save. Nothing was saved."_s.arg(why, form), true, actOn };
    }
    // The windows as the payer choice leaves them, before a choice on them shows a transmittal, or
    // after one found none: nothing on them a save could store.
    std::vector<std::function<Transmittal()>> emptyTransmittals()
    {
        const auto w3 = [this](bool efile) {
            frmW3* w = openTransmittal<frmW3>(u"W3"_s, u"frmW3"_s);
            pickPayer(u"Demo Cabinet Works"_s);
            activate(w);
            if (efile) {
                prompts.expectMsgBox(u"No W-3 information for this company."_s, vbOK, u"No Information"_s);
                pick(w->cboMethod, w->cboMethod->findText(u"E-File"_s));
                prompts.verify();
            }
            return w;
        };
        const auto w3Paper = [](frmW3* w) {
            return Transmittal::Choice { [w] { pick(w->cboMethod, w->cboMethod->findText(u"Paper"_s)); },
                [w] { return w->txtC->text() == u"2"_s; }, {} };
        };
        const QString w3Stored
            = u"SELECT COALESCE(group_concat(CONTACT_NAME), '') FROM W3 WHERE COMPFEDID = 1"_s;
        const auto w3c = [this](bool stored) {
            if (stored)
                exec(u"INSERT INTO W3C (COMPFEDID, YR_CORR, E_NAME, E_FEDIDNO, FORMCOUNT) VALUES "
                     "(1, '2012', 'Demo Cabinet Works Inc', '04-5550117', 1)"_s);
            frmW3C* w = openTransmittal<frmW3C>(u"W3C"_s, u"frmW3C"_s);
            pickPayer(u"Demo Cabinet Works"_s);
            activate(w);
            return w;
        };
        const QString w3cStored
            = u"SELECT COALESCE(group_concat(CONTACT), '') FROM W3C WHERE COMPFEDID = 1"_s;
        const auto paper1096 = [this](const QString& shown) {
            frm1096* w = open1096OnDemoPayer();
            // The user comes to the 1096 from the list window.
            activate(list);
            activate(w);
            if (!shown.isEmpty()) {
                prompts.expectMsgBox(u"No information of %1 for this payer."_s.arg(shown), vbOK);
                QTest::mouseClick(w->formTypeBox(shown), Qt::LeftButton);
                QCoreApplication::sendPostedEvents();
                prompts.verify();
            }
            return w;
        };
        const auto misc1096 = [](frm1096* w) {
            return Transmittal::Choice { [w] {
                                            QTest::mouseClick(w->formTypeBox(u"1099MISC"_s), Qt::LeftButton);
                                            QCoreApplication::sendPostedEvents();
                                        },
                [w] { return w->txtForms->text() == u"2"_s; }, {} };
        };
        const QString stored1096
            = u"SELECT COALESCE(group_concat(P_CONTACT), '') FROM [1096] WHERE COMPFEDID = 1"_s;
        const auto firstType = [](frm1096* w) -> QWidget* {
            for (const frm1096::FormTypeBox& row : frm1096::formTypeBoxes())
                if (!mod1096::typeNotShown(row.key))
                    return w->formTypeBox(row.key);
            return nullptr;
        };
        const auto emptyW3 = [=](const char* name, bool efile, const QString& why) {
            return [=] {
                frmW3* w = w3(efile);
                return emptyOn(name, w, w3Stored, u"W-3"_s, { w3Paper(w) }, why, w->cboMethod);
            };
        };
        const auto empty1096 = [=](const char* name, const QString& shown, const QString& why,
                                   const std::function<QWidget*(frm1096*)>& actOn) {
            return [=] {
                frm1096* w = paper1096(shown);
                return emptyOn(name, w, stored1096, u"1096"_s, { misc1096(w) }, why, actOn(w));
            };
        };
        return {
            emptyW3("W-3, no filing method", false, u"Choose a filing method (Paper or E-File) first"_s),
            emptyW3("W-3, no e-filed W-3", true,
                u"This payer has no E-File W-3 (choose another filing method)"_s),
            [=] {
                frmW3C* w = w3c(true);
                return emptyOn("W-3C, no year", w, w3cStored, u"W-3C"_s,
                    { { [w] { pick(w->cboYear, w->cboYear->findText(u"2012"_s)); },
                        [w] { return !w->txtPayer->text().isEmpty(); }, {} } },
                    u"Choose the year of correction first"_s, w->cboYear);
            },
            [=] {
                frmW3C* w = w3c(false);
                return emptyOn("W-3C, none stored", w, w3cStored, u"W-3C"_s, {}, u"This payer has no W-3C"_s);
            },
            empty1096(
                "1096, no form type", {}, u"Mark the type of form the 1096 transmits first"_s, firstType),
            empty1096("1096, no paper 1096 of the type", u"1099INT"_s,
                u"This payer has no Paper 1096 of 1099INT"_s, [](frm1096* w) { return w->cboMethod; }),
        };
    }
    // The windows gone, the database as the demonstration ships it, and the list window loaded again.
    void startAgain()
    {
        {
            const vexa::test::LetTypingGo over;
            Forms::unloadAllExcept({});
        }
        settle();
        exec(u"DELETE FROM W3"_s);
        exec(u"DELETE FROM W3C"_s);
        exec(u"DELETE FROM W2C"_s);
        exec(u"DELETE FROM [1096]"_s);
        loadList();
    }

    vexa::test::TestPrompts prompts;
};

// The W-3: the payer choice empties the window and offers the method box; the method fills the
// window and the list's W-2 list; the list window's Save stores what was typed; another payer, or one
// refused for its missing federal ID, leaves the window empty.
TEST_F(ListWithTransmittals, W3IsPreparedByThePayerChoiceAndSavedByTheListWindow)
{
    ASSERT_EQ(modW3::storeW3(1, modW3::FilingMethod::Paper), modW3::StoreResult::Inserted);
    frmW3* w3 = openTransmittal<frmW3>(u"W3"_s, u"frmW3"_s);
    pickPayer(u"Demo Cabinet Works"_s);
    EXPECT_EQ(sharedState().SelectedPayerName, list->txtCompany->text());
    ASSERT_TRUE(w3->cboMethod->isEnabled());
    pick(w3->cboMethod, w3->cboMethod->findText(u"Paper"_s));
    EXPECT_EQ(w3->txtC->text(), u"2"_s);
    EXPECT_EQ(w3->txt1->text(), u"77,630.00"_s);
    EXPECT_EQ(list->lstFinishedW2->count(), 2);
    EXPECT_EQ(list->lstEmployee->count(), 0);

    type(w3->txtControl, u"CN-9"_s);
    enter(w3->txtContact);
    erase();
    keys(u"lee"_s);
    tab();
    click(list->cmdSave);
    EXPECT_EQ(w3->lblRecordUpdated->text(), u"W-3 form updated."_s);
    EXPECT_EQ(value(u"SELECT CTRL_NO || '|' || CONTACT_NAME FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"_s)
                  .toString(),
        u"CN-9|LEE"_s);
    EXPECT_EQ(list->txtCompany->isVisible(), true) << "the W-3's save leaves the payer chosen";

    // Another payer: the window is empty until a method is chosen again.
    pickPayer(u"Demo Prairie Savings Bank"_s);
    EXPECT_EQ(w3->txtC->text(), QString());
    EXPECT_EQ(w3->txtControl->text(), QString());
    EXPECT_TRUE(w3->cboMethod->isEnabled());

    // A payer without a federal ID is refused, and what was shown goes.
    pickPayer(u"Demo Cabinet Works"_s);
    pick(w3->cboMethod, w3->cboMethod->findText(u"Paper"_s));
    ASSERT_EQ(w3->txtC->text(), u"2"_s);
    pickPayerWithoutFederalId();
    EXPECT_EQ(w3->txtC->text(), QString());
    EXPECT_EQ(w3->txtControl->text(), QString());
}

// The W-3's W-2 list writes its account-number copy and empties the work table only where a read finds
// them out of date: asked again, it lists beside another program's change without waiting, and writes
// nothing. Under the whole-file lock it waits once and gives no list, which the window then names.
TEST_F(ListWithTransmittals, TheW3sW2ListReadsBesideAnotherProgramsChange)
{
    const auto first = modW3::w2ListEntries(1, modW3::FilingMethod::Paper);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 2);
    const QString accounts = value(u"SELECT group_concat(PERSID || ':' || CONTROLID, ',') FROM PERSON "
                                   "WHERE COMPANYID = 1"_s)
                                 .toString();
    {
        vexa::test::OtherProgram other(demo);
        other.write();
        other.holdPastTheWait();
        EXPECT_EQ(modW3::w2ListEntries(1, modW3::FilingMethod::Paper), first);
        EXPECT_EQ(other.waits, 0);
    }
    {
        vexa::test::OtherProgram other(demo);
        other.lock();
        other.holdPastTheWait();
        EXPECT_FALSE(modW3::w2ListEntries(1, modW3::FilingMethod::Paper));
        EXPECT_EQ(other.waits, 1);
    }
    EXPECT_EQ(value(u"SELECT group_concat(PERSID || ':' || CONTROLID, ',') FROM PERSON WHERE COMPANYID = 1"_s)
                  .toString(),
        accounts);
}

// A W-3 that cannot be read, under another program's whole-file lock, is named as such, never as a payer
// without W-3 information.
TEST_F(ListWithTransmittals, AW3ThatCannotBeReadSaysWhy)
{
    ASSERT_EQ(modW3::storeW3(1, modW3::FilingMethod::Paper), modW3::StoreResult::Inserted);
    frmW3* w3 = openTransmittal<frmW3>(u"W3"_s, u"frmW3"_s);
    pickPayer(u"Demo Cabinet Works"_s);
    vexa::test::OtherProgram other(demo);
    other.lock();
    other.holdPastTheWait();
    prompts.expectMsgBox(vexa::test::lockedRead(demo, u"the W-3 could not be read."_s), vbOK);
    pick(w3->cboMethod, w3->cboMethod->findText(u"Paper"_s));
    prompts.verify();
    for (const auto& r : prompts.records())
        EXPECT_FALSE(r.text.contains(u"No W-3 information"_s, Qt::CaseInsensitive)) << r.text.toStdString();
    EXPECT_EQ(w3->txtC->text(), QString());
}

// A stored W-3 left behind by its forms (changed where no W-3 was recomputed) never reaches the window:
// both rows of the payer follow the forms when the payer is chosen and when the window opens.
TEST_F(ListWithTransmittals, W3RowsFollowTheFormsAtThePayerChoiceAndWhenTheWindowOpens)
{
    auto makeStale = [this] {
        ASSERT_NE(modW3::storeW3(1, modW3::FilingMethod::Paper), modW3::StoreResult::Failed);
        exec(u"UPDATE W3 SET WAGES = '1.00', DEF_COMP = '1.00' WHERE COMPFEDID = 1 AND FILING = 'P'"_s);
        // An e-filed row although no form of the payer was exported.
        exec(u"DELETE FROM W3 WHERE COMPFEDID = 1 AND FILING = 'E'"_s);
        exec(u"INSERT INTO W3 (COMPFEDID, FILING, TOT_FORMS, WAGES) VALUES (1, 'E', 1, '5.00')"_s);
    };
    makeStale();
    frmW3* w3 = openOnDemoPayer<frmW3>(u"W3"_s, u"frmW3"_s);
    pick(w3->cboMethod, w3->cboMethod->findText(u"Paper"_s));
    EXPECT_EQ(w3->txtC->text(), u"2"_s);
    EXPECT_EQ(w3->txt1->text(), u"77,630.00"_s);
    EXPECT_NE(w3->txt12a->text(), u"1.00"_s);
    EXPECT_EQ(count(u"W3"_s, u"COMPFEDID = 1 AND FILING = 'E'"_s), 0);

    // The window opened again over the payer chosen.
    qobject_cast<QMdiSubWindow*>(w3->parentWidget())->close();
    settle();
    makeStale();
    w3 = openTransmittal<frmW3>(u"W3"_s, u"frmW3"_s);
    EXPECT_EQ(
        value(u"SELECT WAGES FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"_s).toString(), u"77630.00"_s);
    EXPECT_EQ(count(u"W3"_s, u"COMPFEDID = 1 AND FILING = 'E'"_s), 0);
}

// The W-3C: the payer choice hands the payer over, the list window's Save stores the year shown, its
// Delete removes it with the year's W-2C forms after the window's own question.
TEST_F(ListWithTransmittals, W3CIsSavedAndDeletedByTheListWindow)
{
    exec(u"INSERT INTO W3C (COMPFEDID, YR_CORR, E_NAME, E_FEDIDNO, FORMCOUNT, WAGES, CORR_WAGE) VALUES "
         "(1, '2012', 'Demo Cabinet Works Inc', '04-5550117', 1, '100.00', '150.00')"_s);
    exec(u"INSERT INTO W2C (COMPFEDID, PERSID, YR_CORR, YEAR, E_FEDIDNO, EE_SSN, STATE1, WAGES, CORR_WAGE) "
         "VALUES (1, 1, '2012', 'X', '04-5550117', '801-24-0101', 'IL', '100.00', '150.00')"_s);
    frmW3C* w3c = openTransmittal<frmW3C>(u"W3C"_s, u"frmW3C"_s);
    pickPayer(u"Demo Cabinet Works"_s);
    EXPECT_EQ(sharedState().SelectedPayerName, list->txtCompany->text());
    activate(w3c);
    pick(w3c->cboYear, w3c->cboYear->findText(u"2012"_s));
    EXPECT_EQ(w3c->txtPayer->text(), u"Demo Cabinet Works Inc"_s);
    EXPECT_EQ(w3c->txt1b->text(), u"150.00"_s);
    pick(w3c->cboState, w3c->cboState->findText(u"IL"_s));
    ASSERT_EQ(w3c->txtTotal->text(), u"1"_s);

    type(w3c->txtDesc1, u"Box 1 corrected"_s);
    tab();
    click(list->cmdSave);
    EXPECT_EQ(w3c->lblRecordUpdated->text(), u"W-3C form updated."_s);
    EXPECT_EQ(value(u"SELECT DESC1 FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = '2012'"_s).toString(),
        u"Box 1 corrected"_s);

    prompts.expectMsgBox(
        u"Are you sure to delete this W3C record and its related W2C forms?"_s, vbYes, u"W3C deleted"_s);
    click(list->cmdDelete);
    EXPECT_EQ(count(u"W3C"_s, u"COMPFEDID = 1"_s), 0);
    EXPECT_EQ(count(u"W2C"_s, u"COMPFEDID = 1"_s), 0);
    EXPECT_EQ(list->cmdDelete->text(), u"&Delete"_s);

    // A payer whose federal ID is missing leaves the window empty.
    activate(w3c);
    exec(u"INSERT INTO W3C (COMPFEDID, YR_CORR, E_NAME, E_FEDIDNO, FORMCOUNT) VALUES "
         "(1, '2011', 'Demo Cabinet Works Inc', '04-5550117', 1)"_s);
    activate(list);
    activate(w3c);
    pick(w3c->cboYear, w3c->cboYear->findText(u"2011"_s));
    ASSERT_EQ(w3c->txtPayer->text(), u"Demo Cabinet Works Inc"_s);
    pickPayerWithoutFederalId();
    EXPECT_EQ(w3c->txtPayer->text(), QString());
}

// The 1096: a payer choice on a form type builds its paper row, and so does one on the 1096 (for the
// type the 1096 shows), which also empties the 1096 window; the list window's Save stores the 1096;
// closing the list window while a recipient is shown brings the row in step with the forms.
TEST_F(ListWithTransmittals, Paper1096FollowsThePayerChoiceSaveAndClose)
{
    list->setFormKey(u"1099MISC"_s);
    list->ShowDataList();
    pickPayer(u"Demo Cabinet Works"_s);
    EXPECT_EQ(stored1096(1, u"1099MISC"_s, u"totCount || '|' || FEDTAX || '|' || TotalAmt"_s),
        u"2|0.00|23040.00"_s);

    frm1096* w = open1096(u"1099MISC"_s);
    QTest::mouseClick(w->formTypeBox(u"1099MISC"_s), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(w->txtForms->text(), u"2"_s);

    // On the 1096 the payer choice empties the window and builds the row of the type it shows.
    exec(u"DELETE FROM [1096]"_s);
    pickPayer(u"Demo Cabinet Works"_s);
    EXPECT_EQ(w->txtForms->text(), QString());
    EXPECT_EQ(w->txtPayer->text(), QString());
    EXPECT_EQ(stored1096(1, u"1099MISC"_s, u"totCount || '|' || TotalAmt"_s), u"2|23040.00"_s);

    // The type keeps its mark: the user shows its paper figures with the method box.
    EXPECT_EQ(w->formTypeBox(u"1099MISC"_s)->text(), u"X"_s);
    pick(w->cboMethod, w->cboMethod->findText(u"Paper"_s));
    ASSERT_EQ(w->txtForms->text(), u"2"_s);
    type(w->txtContact, u"pat"_s);
    type(w->txtPhone, u"5552468970"_s);
    tab();
    click(list->cmdSave);
    EXPECT_EQ(w->lblRecordUpdated->text(), u"1096 form updated."_s);
    EXPECT_EQ(stored1096(1, u"1099MISC"_s, u"P_CONTACT || '|' || P_PHONE"_s), u"PAT|(555) 246-8970"_s);

    // Back on the 1099-MISC with a recipient on the screen: one form voided meanwhile, then Close.
    MiscScreen* screen = showMiscWithOneFormVoided();
    ASSERT_TRUE(screen);
    screen->tin = u"803-45-0303"_s;
    click(list->cmdClose);
    settle();
    EXPECT_FALSE(list);
    EXPECT_EQ(stored1096(1, u"1099MISC"_s, u"totCount || '|' || TotalAmt || '|' || P_CONTACT"_s),
        u"1|8640.00|PAT"_s);
}

// Another program in the middle of a change, or holding the whole file. The payer box is a read: it
// is filled beside the change. The payer choice stages its lists and rebuilds the paper 1096: it waits
// once and says the lists could not be read, and the window stays usable, its payer box filled. On the
// 1096 the figures of a row already its forms' own and the recipient lists, both reads, come up beside
// the change. Under the whole-file lock the reads wait once, and say why.
TEST_F(ListWithTransmittals, UnderAnotherProgramsLockTheListsWaitOnceAndSayWhy)
{
    using vexa::test::Lock;
    const auto unread = [&](const QString& what) { return vexa::test::lockedRead(demo, what); };
    for (const Lock kind : { Lock::Write, Lock::Exclusive }) {
        SCOPED_TRACE(vexa::test::lockName(kind));
        list->setFormKey(u"1099MISC"_s);
        list->ShowDataList();
        pickPayer(u"Demo Cabinet Works"_s);
        const QString stored = stored1096(1, u"1099MISC"_s, u"totCount || '|' || TotalAmt"_s);
        const int payers = list->cboCompany->count();
        ASSERT_GT(payers, 0);
        {
            vexa::test::OtherProgram other(demo);
            take(other, kind);
            other.holdPastTheWait();
            if (kind == Lock::Exclusive)
                prompts.expectMsgBox(unread(u"the payer list could not be read."_s), vbOK, programTitle());
            list->ShowDataList();
            prompts.verify();
            EXPECT_EQ(other.waits, kind == Lock::Write ? 0 : 1);
            EXPECT_EQ(list->cboCompany->count(), kind == Lock::Write ? payers : 0);
            if (kind == Lock::Exclusive) {
                // Read again once the lock is gone, then taken again for the payer choice.
                other.release();
                QCoreApplication::processEvents();
                list->ShowDataList();
                ASSERT_EQ(list->cboCompany->count(), payers);
                take(other, kind);
            }
            const int waited = other.waits;
            prompts.expectMsgBox(unread(u"the recipient lists could not be read."_s), vbOK, programTitle());
            pickPayer(u"Demo Cabinet Works"_s);
            prompts.verify();
            EXPECT_EQ(other.waits, waited + 1);
            EXPECT_EQ(list->lstEmployee->count() + list->lstFinishedW2->count(), 0);
            EXPECT_EQ(list->cboCompany->count(), payers);
            EXPECT_TRUE(list->cmdClose->isEnabled());
            EXPECT_TRUE(list->cboCompany->isEnabled());
        }
        EXPECT_EQ(stored1096(1, u"1099MISC"_s, u"totCount || '|' || TotalAmt"_s), stored);

        frm1096* w = open1096(u"1099MISC"_s);
        {
            vexa::test::OtherProgram other(demo);
            take(other, kind);
            other.holdPastTheWait();
            // The stored row already its forms' own, the figures are a read: beside a change they come
            // up without a wait; under the whole-file lock they wait once and say why.
            if (kind == Lock::Exclusive) {
                prompts.expectMsgBox(unread(u"the 1096 shows no figures."_s), vbOK);
                prompts.expectMsgBox(unread(u"the recipient lists could not be read."_s), vbOK);
            }
            QTest::mouseClick(w->formTypeBox(u"1099MISC"_s), Qt::LeftButton);
            QCoreApplication::sendPostedEvents();
            prompts.verify();
            EXPECT_EQ(other.waits, kind == Lock::Write ? 0 : 1);
            EXPECT_EQ(w->txtForms->text(), kind == Lock::Write ? u"2"_s : QString());
            const int listed = list->lstEmployee->count() + list->lstFinishedW2->count();
            if (kind == Lock::Write)
                EXPECT_GT(listed, 0);
            else
                EXPECT_EQ(listed, 0);
        }
        // The lock gone, the method box shows the figures.
        pick(w->cboMethod, w->cboMethod->findText(u"Paper"_s));
        EXPECT_EQ(w->txtForms->text(), u"2"_s);
        Forms::unloadAllExcept({ u"frmDataList"_s });
        settle();
    }
}

// The payer box that cannot be read at all says why instead of coming up empty.
TEST_F(ListWithTransmittals, APayerBoxThatCannotBeReadSaysWhy)
{
    Forms::unloadAllExcept({});
    settle();
    vexa::test::OtherProgram other(demo);
    other.lock();
    other.holdPastTheWait();
    prompts.expectMsgBox(
        vexa::test::lockedRead(demo, u"the payer list could not be read."_s), vbOK, programTitle());
    loadList();
    EXPECT_EQ(other.waits, 1);
    EXPECT_EQ(list->cboCompany->count(), 0);
    other.release();
    QCoreApplication::processEvents(); // the next command
    list->ShowDataList();
    EXPECT_GT(list->cboCompany->count(), 0);
}

// The paper 1096 the list window brings up to date as it closes is a write: under another program's
// lock it waits once and says why, and the stored row stays as it was.
TEST_F(ListWithTransmittals, APaper1096TheCloseCannotWriteSaysWhy)
{
    MiscScreen* screen = showMiscWithOneFormVoided();
    ASSERT_TRUE(screen);
    const QString stored = stored1096(1, u"1099MISC"_s, u"totCount || '|' || TotalAmt"_s);
    screen->tin = u"803-45-0303"_s;
    vexa::test::OtherProgram other(demo);
    other.write();
    other.holdPastTheWait();
    prompts.expectMsgBox(u"The 1096 keeps the figures last stored."_s, vbOK, programTitle());
    click(list->cmdClose);
    settle();
    prompts.verify();
    ASSERT_FALSE(prompts.records().isEmpty());
    EXPECT_TRUE(prompts.records().last().text.contains(u"locked"_s))
        << prompts.records().last().text.toStdString();
    EXPECT_EQ(other.waits, 1);
    other.release();
    EXPECT_EQ(stored1096(1, u"1099MISC"_s, u"totCount || '|' || TotalAmt"_s), stored);
}

// Closing without a recipient on the screen leaves the paper 1096 as it is.
TEST_F(ListWithTransmittals, CloseWithoutARecipientShownLeavesThe1096)
{
    list->setFormKey(u"1099MISC"_s);
    list->ShowDataList();
    pickPayer(u"Demo Cabinet Works"_s);
    exec(u"UPDATE [1099MISC] SET VOID = 'X' WHERE COMPFEDID = 1 AND PERSID = 4"_s);
    click(list->cmdClose);
    settle();
    EXPECT_EQ(stored1096(1, u"1099MISC"_s, u"totCount"_s), u"2"_s);
}

// Another program holds the database while the list window saves or deletes a transmittal: the
// command waits for the lock, names one that outlasts the wait, keeps nothing and leaves both windows
// as they were; a lock let go while the command waits only delays it.
TEST_F(ListWithTransmittals, TransmittalWritesWaitForAnotherProgramsLockAndNameIt)
{
    struct Command {
        const char* name;
        std::function<void()> prepare; // the window shown and typed into
        std::function<void()> answer; // the questions the click asks before it writes
        QPushButton* frmDataList::*button;
        QString state; // what the command changes, read back
        QString written; // `state` once the command has run
        // It reads what it would remove before it asks: under the lock held past the wait it asks
        // nothing.
        bool readsFirst = false;
    };
    const QString w3c = u"SELECT COUNT(*) || '|' || COALESCE(MAX(DESC1), '') FROM W3C WHERE COMPFEDID = 1"_s;
    const auto showW3C = [this] {
        exec(u"INSERT INTO W3C (COMPFEDID, YR_CORR, E_NAME, E_FEDIDNO, FORMCOUNT, WAGES, CORR_WAGE) VALUES "
             "(1, '2012', 'Demo Cabinet Works Inc', '04-5550117', 1, '100.00', '150.00')"_s);
        exec(u"INSERT INTO W2C (COMPFEDID, PERSID, YR_CORR, YEAR, E_FEDIDNO, EE_SSN, STATE1) VALUES "
             "(1, 1, '2012', 'X', '04-5550117', '801-24-0101', 'IL')"_s);
        frmW3C* w = openOnDemoPayer<frmW3C>(u"W3C"_s, u"frmW3C"_s);
        pick(w->cboYear, w->cboYear->findText(u"2012"_s));
        pick(w->cboState, w->cboState->findText(u"IL"_s));
        EXPECT_EQ(w->txtTotal->text(), u"1"_s);
        return w;
    };
    const std::vector<Command> commands {
        { "the W-3C's save",
            [&] {
                frmW3C* w = showW3C();
                type(w->txtDesc1, u"Box 1 corrected"_s);
                tab();
            },
            [] {}, &frmDataList::cmdSave, w3c, u"1|Box 1 corrected"_s },
        { "the W-3C's deletion", [&] { showW3C(); },
            [this] {
                prompts.expectMsgBox(u"Are you sure to delete this W3C record and its related W2C forms?"_s,
                    vbYes, u"W3C deleted"_s);
            },
            &frmDataList::cmdDelete, w3c, u"0|"_s, true },
        { "the 1096's save",
            [this] {
                frm1096* w = miscOnDemoPayer();
                ASSERT_EQ(w->txtForms->text(), u"2"_s);
                type(w->txtContact, u"pat"_s);
                type(w->txtPhone, u"5552468970"_s);
                tab();
            },
            [] {}, &frmDataList::cmdSave,
            u"SELECT COALESCE(P_CONTACT, '') || '|' || COALESCE(P_PHONE, '') FROM [1096] "
            "WHERE COMPFEDID = 1 AND [1099MISC] = 'X' AND FILING = 'P'"_s,
            u"PAT|(555) 246-8970"_s },
    };
    const QString locked
        = u"Another program holds the database %1 locked"_s.arg(QDir::toNativeSeparators(demo));
    const auto buttons = [this] {
        QString shown;
        for (const QPushButton* b : { list->cmdSave, list->cmdDelete, list->cmdClose })
            shown += b->text() + (b->isEnabled() ? u"+ "_s : u"- "_s);
        return shown;
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        command.prepare();
        if (HasFatalFailure())
            return;
        const QString stored = value(command.state).toString();
        const QString buttonsBefore = buttons();
        vexa::test::underLockHeldPastTheWait(demo, [&] {
            if (!command.readsFirst)
                command.answer();
            prompts.expectMsgBox(locked, vbOK);
            click(list->*command.button);
        });
        prompts.verify();
        ASSERT_FALSE(prompts.records().isEmpty());
        vexa::test::expectNothingWrittenSaid(prompts.records().last().text);
        EXPECT_EQ(value(command.state).toString(), stored);
        ASSERT_TRUE(list);
        EXPECT_EQ(buttons(), buttonsBefore);

        vexa::test::underLockReleasedWhenWaitedFor(demo, [&] {
            command.answer();
            click(list->*command.button);
        });
        prompts.verify();
        EXPECT_EQ(value(command.state).toString(), command.written);
        Forms::unloadAllExcept({ u"frmDataList"_s });
        settle();
        exec(u"DELETE FROM W3C WHERE COMPFEDID = 1"_s);
        exec(u"DELETE FROM W2C WHERE COMPFEDID = 1"_s);
    }
}

// On each transmittal window, a box focused with its text selected: Alt+S, Alt+N and Alt+D press the
// list window's Save, New and Delete, as a click does, and no Alt chord types its letter into the box.
// AltGr (as no Alt, or as Ctrl and Alt) types its character.
TEST_F(ListWithTransmittals, AltKeysOnTheTransmittalWindowsPressTheListWindowsButtons)
{
    const auto focusContact = [](const Transmittal& t) {
        enter(t.contact);
        QTest::keyClick(t.contact, Qt::Key_Home);
        QTest::keyClick(t.contact, Qt::Key_End, Qt::ShiftModifier);
    };
    for (const auto& show : transmittals()) {
        const Transmittal t = show();
        SCOPED_TRACE(t.name);
        ASSERT_FALSE(HasFatalFailure());
        enter(t.contact);
        erase();
        keys(u"Marisol Quintana-Becker"_s);
        const QString typed = t.contact->text();
        const QString before = value(t.stored).toString();
        ASSERT_NE(typed, before);

        // A letter no button of the list window's takes, and New, which keeps the transmittal shown.
        for (const Qt::Key letter : { Qt::Key_Q, Qt::Key_N }) {
            focusContact(t);
            altKey(letter);
            EXPECT_EQ(t.contact->text(), typed);
            EXPECT_EQ(value(t.stored).toString(), before);
        }
        // Delete: the W-3C asks its own question (No keeps it); the others delete nothing.
        focusContact(t);
        if (qobject_cast<frmW3C*>(t.window))
            prompts.expectMsgBox(u"Are you sure to delete this W3C record and its related W2C forms?"_s, vbNo,
                u"W3C deleted"_s);
        altKey(Qt::Key_D);
        prompts.verify();
        EXPECT_EQ(t.contact->text(), typed);
        // Save stores the box as typed, the focus leaving it for the button as a click takes it.
        focusContact(t);
        altKey(Qt::Key_S);
        EXPECT_EQ(QApplication::focusWidget(), list->cmdSave);
        EXPECT_EQ(t.contact->text(), typed);
        EXPECT_EQ(value(t.stored).toString(), typed);

        // AltGr types the layout's character.
        for (const Qt::KeyboardModifiers altGr : { Qt::KeyboardModifiers(Qt::GroupSwitchModifier),
                 Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) }) {
            enter(t.contact);
            QTest::keyClick(t.contact, Qt::Key_End);
            QTest::keyClick(t.contact, '@', altGr);
        }
        EXPECT_EQ(t.contact->text(), typed + u"@@"_s);
        startAgain();
    }
}

// A window that shows nothing its save could store (no filing method, year or form type chosen, or none
// found for the choice): the list window's Save, clicked or by Alt+S, says why in one message, stores
// nothing, leaves the window as typed and puts the user on the choice to make.
TEST_F(ListWithTransmittals, ASaveOfATransmittalWindowShowingNothingSaysWhy)
{
    const std::vector<std::pair<const char*, std::function<void()>>> saves {
        { "click", [this] { click(list->cmdSave); } },
        { "Alt+S", [] { altKey(Qt::Key_S); } },
    };
    for (const auto& show : emptyTransmittals())
        for (const auto& [how, save] : saves) {
            const Transmittal t = show();
            SCOPED_TRACE(std::string(t.name) + ", " + how);
            ASSERT_FALSE(HasFatalFailure());
            const QString before = value(t.stored).toString();
            type(t.contact, u"Marisol Quintana-Becker"_s);
            const QString typed = t.contact->text();
            prompts.expectMsgBox(t.refusal, vbOK);
            save();
            prompts.verify();
            EXPECT_EQ(t.contact->text(), typed);
            EXPECT_EQ(value(t.stored).toString(), before);
            if (t.actOn) {
                EXPECT_EQ(QApplication::focusWidget(), t.actOn);
            }
            // Still typing to be asked about.
            prompts.expectMsgBox(u"Save the changes to %1 first?"_s.arg(t.shownName), vbCancel);
            qobject_cast<QMdiSubWindow*>(t.window->parentWidget())->close();
            settle();
            prompts.verify();
            EXPECT_TRUE(t.window);
            startAgain();
        }
}

// Typing on a transmittal window meets the question before anything lets it go: another payer, the
// list window's Close, the window's own close, and a choice on the window that shows another
// transmittal (a filing method, a year, a form type), whether the window shows a transmittal or nothing a
// save could store. Cancel keeps the window as typed; No goes on and stores nothing; Yes stores the typing
// and goes on; a Yes whose save is refused (on a window showing nothing, always) keeps the window as typed
// and goes nowhere. The W-3 of every filing method, which its save never stores, is asked about alike
// (another payer shows that payer's W-3 of every method in its place).
TEST_F(ListWithTransmittals, TransmittalTypingIsAskedAboutBeforeItGoes)
{
    struct Path {
        const char* name;
        int choice; // the window's choice the path makes; -1: none
        std::function<void(const Transmittal&)> go;
        std::function<bool(const Transmittal&)> gone; // the command went on
    };
    const std::vector<Path> paths {
        { "another payer", -1, [this](const Transmittal&) { pickPayer(u"Demo Prairie Savings Bank"_s); },
            [this](const Transmittal&) { return list->txtCompany->text().contains(u"Prairie"_s); } },
        { "the list window's Close", -1,
            [this](const Transmittal&) {
                click(list->cmdClose);
                settle();
            },
            [this](const Transmittal&) { return !list; } },
        { "the window's own close", -1,
            [](const Transmittal& t) {
                qobject_cast<QMdiSubWindow*>(t.window->parentWidget())->close();
                settle();
            },
            [](const Transmittal& t) { return !t.window; } },
        { "a choice on the window", 0, [](const Transmittal& t) { t.choices[0].make(); },
            [](const Transmittal& t) { return t.choices[0].shown(); } },
        { "another choice on the window", 1, [](const Transmittal& t) { t.choices[1].make(); },
            [](const Transmittal& t) { return t.choices[1].shown(); } },
    };
    enum class Answer { Cancel, No, Yes, RefusedYes };
    int typings = 0;
    std::vector<std::function<Transmittal()>> shows = transmittals();
    for (const auto& show : emptyTransmittals())
        shows.push_back(show);
    shows.push_back([this] { return showW3UnderAll(); });
    for (const auto& show : shows)
        for (const Path& path : paths)
            for (const Answer answer : { Answer::Cancel, Answer::No, Answer::Yes, Answer::RefusedYes }) {
                const Transmittal t = show();
                SCOPED_TRACE(
                    std::string(t.name) + ", " + path.name + ", answer " + std::to_string(int(answer)));
                ASSERT_FALSE(HasFatalFailure());
                // A window showing nothing refuses every Yes: there is no typing of its own to spoil.
                if (path.choice >= int(t.choices.size()) || (t.empty && answer == Answer::RefusedYes)) {
                    startAgain();
                    continue;
                }
                const QString before = value(t.stored).toString();
                // A name of its own each time: a save carries the contact to the payer.
                type(t.contact, u"Lee %1"_s.arg(++typings));
                const QString typed = t.contact->text();
                // A choice that writes over some boxes: typing in one of them too, beside the contact.
                QLineEdit* over = path.choice >= 0 ? t.choices[path.choice].writesOver : nullptr;
                const QString overStored = over ? t.choices[path.choice].overStored : QString();
                const QString overBefore = over ? value(overStored).toString() : QString();
                if (over)
                    type(over, u"IL %1"_s.arg(typings));
                const QString overTyped = over ? over->text() : QString();
                if (answer == Answer::RefusedYes)
                    t.spoil();
                tab();

                const QString question = u"Save the changes to %1 first?"_s.arg(t.shownName);
                prompts.expectMsgBox(question,
                    answer == Answer::Cancel   ? vbCancel
                        : answer == Answer::No ? vbNo
                                               : vbYes);
                const auto tells = [&] {
                    if (path.choice >= 0 && !t.choices[path.choice].tells.isEmpty())
                        prompts.expectMsgBox(t.choices[path.choice].tells, vbOK);
                };
                const bool refused = answer == Answer::RefusedYes || (t.empty && answer == Answer::Yes);
                if (refused)
                    prompts.expectMsgBox(t.refusal, vbOK);
                const bool goesOn = answer == Answer::No || (answer == Answer::Yes && !refused);
                if (goesOn)
                    tells();
                path.go(t);
                prompts.verify();

                EXPECT_EQ(path.gone(t), goesOn);
                EXPECT_EQ(value(t.stored).toString(), answer == Answer::Yes && !refused ? typed : before);
                if (over) {
                    EXPECT_EQ(value(overStored).toString(), answer == Answer::Yes ? overTyped : overBefore);
                    EXPECT_EQ(over->text() == overTyped, !goesOn);
                }
                if (over && answer == Answer::No) {
                    // Only the boxes the choice fills let their typing go: the contact is still typed,
                    // and asked about before the window goes.
                    EXPECT_EQ(t.contact->text(), typed);
                    prompts.expectMsgBox(question, vbCancel);
                    qobject_cast<QMdiSubWindow*>(t.window->parentWidget())->close();
                    settle();
                    prompts.verify();
                    EXPECT_TRUE(t.window);
                }
                if (!goesOn) {
                    EXPECT_EQ(t.contact->text(), typed);
                    if (over) {
                        EXPECT_EQ(over->text(), overTyped);
                    }
                    // Asked again: the typing is still there to be asked about.
                    prompts.expectMsgBox(question, vbNo);
                    tells();
                    path.go(t);
                    prompts.verify();
                }
                startAgain();
            }
}

} // namespace

// Leaving a box tidies what it shows (an amount laid out, a mark or phone in capitals): the window's own
// doing, which is no typing, nor does it hide the user's; a figure the forms give is left as they give
// it (the W-3C's box 1 corrected to nothing beside an amount reported). Tabbed round the whole window
// untyped, it closes without a question; with the contact typed first, the close asks, on a window
// showing nothing a save could store as well.
TEST_F(ListWithTransmittals, LeavingABoxIsNoTypingOnTheTransmittalWindows)
{
    // From the contact round the window's Tab chain back to it, every box entered and left.
    const auto tabRound = [](const Transmittal& t) {
        enter(t.contact);
        do
            tab();
        while (
            QApplication::focusWidget() != t.contact && t.window->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(QApplication::focusWidget(), t.contact);
        if (auto* w3c = qobject_cast<frmW3C*>(t.window); w3c && !t.empty) {
            EXPECT_EQ(w3c->txt1a->text() + u"|"_s + w3c->txt1b->text(), u"100.00|0.00"_s)
                << "box 1 is shown as the forms give it, whatever boxes are left";
        }
    };
    const auto close = [](const Transmittal& t) {
        qobject_cast<QMdiSubWindow*>(t.window->parentWidget())->close();
        settle();
    };
    std::vector<std::function<Transmittal()>> shows = transmittals();
    for (const auto& show : emptyTransmittals())
        shows.push_back(show);
    for (const bool typed : { false, true })
        for (const auto& show : shows) {
            const Transmittal t = show();
            SCOPED_TRACE(std::string(t.name) + (typed ? ", typed" : ", untyped"));
            ASSERT_FALSE(HasFatalFailure());
            if (typed)
                type(t.contact, u"Lee"_s);
            const QString shown = t.contact->text();
            tabRound(t);
            if (typed)
                prompts.expectMsgBox(u"Save the changes to %1 first?"_s.arg(t.shownName), vbCancel);
            close(t);
            prompts.verify();
            EXPECT_EQ(bool(t.window), typed);
            if (typed) {
                EXPECT_EQ(t.contact->text(), shown);
            }
            startAgain();
        }
}
