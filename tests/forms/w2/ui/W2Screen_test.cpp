// The wage statement's screen beside the tax form list window on the demonstration file, driven as a
// user drives it: picks in the lists, a click into a box, keys into the focus widget, Tab, the list
// window's buttons and the screen's own Close.
#include "app/RegisterWindows.h"
#include "common/SharedState.h"
#include "common/morvconst.h"
#include "formlist/ui/frmDataList.h"
#include "forms/core/BoxReaders.h"
#include "forms/core/FormRegistry.h"
#include "forms/w2/W2Rules.h"
#include "forms/w2/modW2.h"
#include "forms/w2/ui/frmW2.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ItemData.h"
#include "platform/ui/TypedLimit.h"
#include "platform/ui/WindowPlacement.h"
#include "printing/modPrintStaging.h"

#include "support/BoxReader.h"
#include "support/HintTypedOver.h"
#include "support/ListWindowTest.h"
#include "support/MdiShell.h"
#include "support/RefusedCharacter.h"
#include "support/TestPaths.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <tuple>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
namespace input = vexa::test::input;
namespace w2 = vexa::forms::w2;
using vexa::test::input::clickLine;
using vexa::test::input::FirstEdit;
using vexa::test::input::firstEdits;
using vexa::test::input::lineOf;
using vexa::test::input::showsHint;

namespace {

const QString w2Title = u"Vexa for 2013 - W-2"_s;

class W2Session : public vexa::test::ListWindowTest<> {
protected:
    void SetUp() override
    {
        ListWindowTest::SetUp();
        morvconst::EnsureEINValidation();
        // The payer numbers California too.
        exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID, StateTaxID) VALUES "
             "('04-5550117', 'Demo Cabinet Works Inc', 'CA', 'CA-4455', '')"_s);
        logAtStart = vexa::test::FailureLogMark::of(handle());
        RegisterWindows();
        ASSERT_NO_FATAL_FAILURE(loadList());
        list->setFormKey(u"W2"_s);
        list->ShowDataList();
        screen = qobject_cast<frmW2*>(Forms::load(u"frmW2"_s));
        ASSERT_TRUE(screen);
        shell.showWindow(screen);
        QCoreApplication::sendPostedEvents();
        const int payer = list->cboCompany->findText(u"Demo Cabinet Works Inc"_s, Qt::MatchContains);
        input::pick(list->cboCompany, payer);
    }
    QLineEdit* box(const QString& name) { return screen->box(name); }
    static QWidget* focused() { return QApplication::focusWidget(); }
    void enter(const QString& name, const QString& keys)
    {
        input::type(box(name), keys);
        input::tab();
    }
    void erase(const QString& name)
    {
        input::enter(box(name));
        input::erase();
        input::tab();
    }
    static void clickBox(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
    }
    QString stored(const QString& columns, int persId, const QString& client = u"1"_s)
    {
        return value(u"SELECT %1 FROM W2 WHERE COMPFEDID = 1 AND PERSID = ? AND ID_CLIENT = ?"_s.arg(columns),
            { persId, client })
            .toString();
    }
    QStringList chooserEntries() const
    {
        QStringList entries;
        for (int i = 0; i < screen->cboForm->count(); ++i)
            entries << screen->cboForm->itemText(i);
        return entries;
    }

    vexa::test::TestPrompts prompts;
    QPointer<frmW2> screen;
};

// The payer chosen is on the screen at once; chosen by the keyboard, the TIN box takes the keys without
// the hint for a screen that shows no payer.
TEST_F(W2Session, ThePayerChosenIsShownAtOnceAndTheTINBoxTakesKeys)
{
    EXPECT_EQ(box(u"txtAddress1"_s)->text(), u"Demo Cabinet Works Inc"_s);
    EXPECT_EQ(box(u"txtComp_ID"_s)->text(), u"04-5550117"_s);
    EXPECT_TRUE(box(u"txtSSN"_s)->text().remove(u'-').isEmpty());

    input::enter(list->cboCompany);
    const int before = list->cboCompany->currentIndex();
    QTest::keyClick(focused(), before + 1 < list->cboCompany->count() ? Qt::Key_Down : Qt::Key_Up);
    QCoreApplication::processEvents();
    ASSERT_NE(list->cboCompany->currentIndex(), before);
    EXPECT_FALSE(box(u"txtAddress1"_s)->text().isEmpty());
    EXPECT_EQ(box(u"txtCompanyID"_s)->text(), sharedState().ListCompanyID);
    ASSERT_EQ(focused(), box(u"txtSSN"_s));
    input::keys(u"123"_s);
    EXPECT_TRUE(box(u"txtSSN"_s)->text().startsWith(u"123"_s));
}

// After the note for a refused key the box holds what was typed, the caret where it was and nothing
// selected: the keys typed on go on from there. A refused paste still selects the box's text, for the
// next keys to replace.
TEST_F(W2Session, TypingOnAfterARefusedKeyKeepsWhatWasTyped)
{
    const struct {
        const char16_t* control;
        const char16_t* named;
    } boxes[] = {
        { u"txtLName", u"The last name" },
        { u"txtEmp_City", u"The city line" },
        { u"txtControl", u"Box d" },
        { u"Text14_1", u"Box 14" },
    };
    for (const auto& b : boxes)
        input::refuseBetweenKeys(prompts, box(QString::fromUtf16(b.control)), QString::fromUtf16(b.named),
            { u"\u00AD"_s, u"\u180D"_s, u"\U0001D159"_s }, { u"Holster"_s, 3, u"li"_s }, u"Z"_s);
}

// Box 14's description typed ahead past its sixteen characters, then Tab and the next line's: the
// first key the length stops brings the note a paste too long brings, once however many it stops; the
// box keeps the sixteen typed; and once the note is answered the keys after the Tab go on into the line
// it reaches.
TEST_F(W2Session, AKeyBox14sLengthStopsIsSaidOnceAndTheKeysAfterItGoOn)
{
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    for (const QString& typed : { u"UNION DUES 412.00"_s, u"UNION DUES 412.00 A MONTH"_s }) {
        SCOPED_TRACE(typed.toStdString());
        input::enter(box(u"Text14_1"_s));
        input::erase();
        {
            vexa::test::BoxReader user;
            input::KeysAhead(typed + u"\tPARKING 60.00"_s).handled();
            input::letKeysThrough();
            EXPECT_EQ(user.texts(), QStringList { u"The text is too long: the box holds 16 characters."_s });
        }
        EXPECT_EQ(box(u"Text14_1"_s)->text(), u"UNION DUES 412.0"_s);
        EXPECT_EQ(focused(), box(u"Text14_2"_s));
        EXPECT_EQ(box(u"Text14_2"_s)->text(), u"PARKING 60.00"_s);
    }
}

// The W-2 takes an SSN alone: a dash typed after the second digit leaves the SSN's layout, and nine
// digits pasted without their dashes are laid out as an SSN, as the same digits typed are.
TEST_F(W2Session, TheSsnBoxLaysOutADashTypedAndNineDigitsPastedAsAnSsn)
{
    input::click(list->cmdNew);
    ASSERT_EQ(focused(), box(u"txtSSN"_s));
    input::keys(u"84-7771234"_s);
    EXPECT_EQ(box(u"txtSSN"_s)->text(), u"847-77-1234"_s);
    input::erase();
    // Pasted with blanks around it (as a copied cell brings them), whole or as bare digits: the SSN
    // without them.
    for (const QString& pasted :
        { u"847771234"_s, u" 847-77-1234"_s, u"847-77-1234\t"_s, u"\u00A0847771234\u3000"_s }) {
        SCOPED_TRACE(pasted.toStdString());
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box(u"txtSSN"_s)->text(), u"847-77-1234"_s);
        input::erase();
    }
}

// An SSN an earlier version stored without its dashes, or with a blank beside it, is shown laid out
// when its W-2 is loaded, and on a further form of the employee; an unchanged Save stores it so, and he
// stays one employee.
TEST_F(W2Session, AnSsnStoredWithoutDashesIsShownLaidOutAndAnUnchangedSaveStoresIt)
{
    const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(u"W2"_s);
    const int payer = list->cboCompany->currentIndex();
    for (const QString& kept :
        { u"801240101"_s, u" 801-24-0101"_s, u"801-24-0101\u00A0"_s, u"\t801240101"_s }) {
        SCOPED_TRACE(kept.toStdString());
        exec(u"UPDATE PERSON SET SSN = ? WHERE COMPANYID = 1 AND PERSID = 1"_s, { kept });
        exec(u"UPDATE W2 SET [%1] = ? WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(form.party.tinColumn),
            { kept });
        input::pick(list->cboCompany, payer == 0 ? 1 : 0);
        input::pick(list->cboCompany, payer);
        clickLine(list->lstFinishedW2, u"Hollister"_s);
        EXPECT_EQ(screen->shownTIN(), u"801-24-0101"_s);
        sharedState().FormSaved = false;
        input::click(list->cmdSave);
        EXPECT_TRUE(sharedState().FormSaved);
        EXPECT_EQ(stored(form.party.tinColumn, 1), u"801-24-0101"_s);
        EXPECT_EQ(value(u"SELECT SSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s).toString(),
            u"801-24-0101"_s);
    }

    exec(u"UPDATE PERSON SET SSN = '801240101' WHERE COMPANYID = 1 AND PERSID = 1"_s);
    exec(u"UPDATE W2 SET [%1] = '801240101' WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(form.party.tinColumn));
    const int people = value(u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = 1"_s).toInt();
    input::pick(list->cboCompany, payer == 0 ? 1 : 0);
    input::pick(list->cboCompany, payer);
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    prompts.expectMsgBox(u"Would you like to create new"_s, vbYes);
    input::click(list->cmdNew);
    prompts.verify();
    EXPECT_EQ(screen->shownTIN(), u"801-24-0101"_s);
    enter(u"txt1"_s, u"100"_s);
    sharedState().FormSaved = false;
    input::click(list->cmdSave);
    EXPECT_TRUE(sharedState().FormSaved);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = 1"_s).toInt(), people)
        << "no second employee";
    EXPECT_EQ(
        count(u"W2"_s, u"COMPFEDID = 1 AND PERSID = 1 AND [%1] = '801240101'"_s.arg(form.party.tinColumn)),
        0);
}

TEST_F(W2Session, ANewUserEntersSavesAddsVoidsRenamesAndIsRefused)
{
    EXPECT_EQ(shell.status, u"Tax Form W-2"_s);
    // New with no employee shown: the payer chosen in the list window shows, the SSN box waits.
    input::click(list->cmdNew);
    EXPECT_EQ(box(u"txtAddress1"_s)->text(), u"Demo Cabinet Works Inc"_s);
    EXPECT_EQ(box(u"txtComp_ID"_s)->text(), u"04-5550117"_s);
    EXPECT_EQ(box(u"txtState_Zip"_s)->text(), u"Springfield, IL 62704"_s);
    EXPECT_EQ(focused(), box(u"txtSSN"_s));
    // A known SSN brings its employee's name and address, and the focus moves on to box 1.
    input::keys(u"803450303"_s);
    input::tab();
    EXPECT_EQ(box(u"txtFName"_s)->text(), u"Tobias"_s);
    EXPECT_EQ(box(u"txtEmp_Address1"_s)->text(), u"640 Demo Street"_s);
    EXPECT_EQ(focused(), box(u"txt1"_s));
    input::click(list->cmdDelete); // Cancel
    EXPECT_EQ(screen->shownTIN(), QString());
    // Wendleton has no W-2 yet: picking him shows his form, whose row his first save makes.
    clickLine(list->lstEmployee, u"Wendleton"_s);
    ASSERT_EQ(screen->shownTIN(), u"803-45-0303"_s);
    EXPECT_EQ(box(u"txtAddress1"_s)->text(), u"Demo Cabinet Works Inc"_s);
    EXPECT_EQ(box(u"txtState_Zip"_s)->text(), u"Springfield, IL 62704"_s);
    EXPECT_EQ(box(u"txtEmp_City"_s)->text(), u"Rochester, IL 62563"_s);
    EXPECT_EQ(screen->idClient(), u"1"_s);
    EXPECT_EQ(count(u"W2"_s, u"COMPFEDID = 1 AND PERSID = 3"_s), 0);

    // Boxes 4 and 6 follow boxes 3 and 5; box 3 stops at the year's wage base.
    enter(u"txt1"_s, u"24567.89"_s);
    enter(u"txt3"_s, u"24567.89"_s);
    EXPECT_EQ(box(u"txt4"_s)->text(), u"1,523.21"_s);
    enter(u"txt5"_s, u"24567.89"_s);
    EXPECT_EQ(box(u"txt6"_s)->text(), u"356.23"_s);
    prompts.expectMsgBox(
        u"Year 2013 Maximum Social Security Earnings Taxable is $113,700.00"_s, vbOK, u"Vexa for 2013"_s);
    enter(u"txt3"_s, u"120000"_s);
    EXPECT_EQ(box(u"txt3"_s)->text(), u"113,700.00"_s);
    EXPECT_EQ(box(u"txt4"_s)->text(), u"7,049.40"_s);
    enter(u"txt5"_s, u"250000"_s);
    EXPECT_EQ(box(u"txt6"_s)->text(), u"4,075.00"_s);
    // California: the payer's number and box 1 as the state's wages.
    enter(u"txtState1"_s, u"ca"_s);
    EXPECT_EQ(box(u"txtState1"_s)->text(), u"CA"_s);
    EXPECT_EQ(box(u"txtStateID1"_s)->text(), u"CA-4455"_s);
    EXPECT_EQ(box(u"txt16_1"_s)->text(), u"24,567.89"_s);

    // Save: he is listed with his form, and the payer's paper W-3 counts it.
    input::click(list->cmdSave);
    EXPECT_GE(lineOf(list->lstFinishedW2, u"Wendleton"_s), 0);
    EXPECT_LT(lineOf(list->lstEmployee, u"Wendleton"_s), 0);
    EXPECT_EQ(stored(u"WAGES || '|' || SS_WAGES || '|' || SSTX_WH || '|' || MEDTX_WH || '|' || STATE_LN1 || "
                     "'|' || E_ID_LN1 || '|' || STWGS_LN1 || '|' || YEAR"_s,
                  3),
        u"24567.89|113700.00|7049.40|4075.00|CA|CA-4455|24567.89|X"_s);
    EXPECT_EQ(value(u"SELECT W2 FROM PERSON WHERE COMPANYID = 1 AND PERSID = 3"_s).toInt(), -1);
    EXPECT_EQ(value(u"SELECT TOT_FORMS FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"_s).toInt(), 3);

    // New, Yes: a second form of his; the chooser offers both.
    clickLine(list->lstFinishedW2, u"Wendleton"_s);
    prompts.expectMsgBox(u"Would you like to create new"_s, vbYes);
    input::click(list->cmdNew);
    input::type(box(u"txtSSN"_s), u"1"_s); // the employee stays who he is
    EXPECT_EQ(screen->shownTIN(), u"803-45-0303"_s);
    enter(u"txt1"_s, u"100"_s);
    input::click(list->cmdSave);
    EXPECT_EQ(screen->lblRecordUpdated->text(), u"New W-2 form added."_s);
    EXPECT_EQ(stored(u"WAGES"_s, 3, u"2"_s), u"100.00"_s);
    EXPECT_EQ(count(u"PERSON"_s, u"COMPANYID = 1 AND SSN = '803-45-0303'"_s), 1);
    clickLine(list->lstFinishedW2, u"Wendleton"_s);
    EXPECT_TRUE(screen->cboForm->isVisible());
    EXPECT_TRUE(screen->lblTaxCount->isVisible());
    EXPECT_EQ(screen->lblTaxCount->text(), u"This employee has:  2 forms."_s);
    EXPECT_EQ(chooserEntries(), (QStringList { u"24567.89        1"_s, u"100.00        2"_s }));

    // The second one voided: it goes alone.
    input::pick(screen->cboForm, vexa::ui::indexOfKey(screen->cboForm, u"2"_s));
    ASSERT_EQ(screen->idClient(), u"2"_s);
    EXPECT_EQ(box(u"txt1"_s)->text(), u"100.00"_s);
    clickBox(box(u"txtVoid"_s));
    prompts.expectMsgBox(
        u" is marked VOID: this Save deletes it from the database"_s, vbYes, u"Vexa for 2013 - Delete"_s);
    input::click(list->cmdSave);
    EXPECT_EQ(count(u"W2"_s, u"COMPFEDID = 1 AND PERSID = 3"_s), 1);
    EXPECT_EQ(stored(u"WAGES"_s, 3), u"24567.89"_s);

    // Renamed: his recipient row and his 1099-MISC follow.
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    clickLine(list->lstFinishedW2, u"Wendleton"_s);
    ASSERT_EQ(screen->idClient(), u"1"_s);
    enter(u"txtLName"_s, u"O'Wendleton"_s);
    input::click(list->cmdSave);
    EXPECT_EQ(value(u"SELECT LNAME FROM PERSON WHERE COMPANYID = 1 AND PERSID = 3"_s).toString(),
        u"O\"Wendleton"_s);
    EXPECT_EQ(value(u"SELECT R_LNAME FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 3"_s).toString(),
        u"O\"Wendleton"_s);
    EXPECT_EQ(stored(u"EE_LNAME"_s, 3), u"O\"Wendleton"_s);

    // A box holding no amount is named when it is left, and again when Save takes the focus from
    // it: once for each thing the user does. Nothing is written.
    clickLine(list->lstFinishedW2, u"Wendleton"_s);
    std::vector<vexa::test::TableSnapshot> before;
    for (const QString& t :
        { u"W2"_s, u"PERSON"_s, u"COMPANY"_s, u"ControlID"_s, u"StateID"_s, u"W3"_s, u"1099MISC"_s })
        before.push_back(snapshot(t));
    prompts.expectMsgBox(u"Box 8 does not hold an amount."_s, vbOK, w2Title);
    enter(u"txt8"_s, u"1..5"_s);
    EXPECT_EQ(focused(), box(u"txt8"_s));
    EXPECT_EQ(box(u"txt8"_s)->text(), u"1..5"_s);
    prompts.expectMsgBox(u"Box 8 does not hold an amount."_s, vbOK, w2Title);
    input::click(list->cmdSave);
    ASSERT_TRUE(list->lstFinishedW2->currentItem());
    EXPECT_TRUE(list->lstFinishedW2->currentItem()->text().contains(u"Wendleton"_s));
    EXPECT_EQ(focused(), box(u"txt8"_s));
    for (const auto& t : before)
        EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table))) << t.table.toStdString();

    // The screen's own Close: the refused typing is let go, the status panel empties and no empty
    // frame stays; the W-3 stands.
    ASSERT_TRUE(screen->parentWidget());
    prompts.expectMsgBox(u"Save the changes to the W-2 form of Tobias R O'Wendleton first?"_s, vbNo);
    screen->parentWidget()->close();
    input::settle();
    EXPECT_FALSE(screen);
    EXPECT_EQ(shell.status, QString());
    for (QMdiSubWindow* frame : shell.frames())
        EXPECT_TRUE(frame->widget()) << "an empty frame";
    EXPECT_EQ(value(u"SELECT TOT_FORMS FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"_s).toInt(), 3);
}

TEST_F(W2Session, BoxesComputeLimitAndTidyAsTheUserTypes)
{
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    ASSERT_EQ(screen->shownTIN(), u"801-24-0101"_s);
    EXPECT_EQ(box(u"txt1"_s)->text(), u"45,850.00"_s);
    EXPECT_EQ(screen->box12(0).code->currentText(), u"D"_s);
    EXPECT_EQ(screen->box12(0).amount->text(), u"2,400.00"_s);
    EXPECT_EQ(box(u"txtRetire"_s)->text(), u"X"_s);
    EXPECT_FALSE(screen->cboForm->isVisible());
    EXPECT_FALSE(screen->lblTaxCount->isVisible());

    // Passing through box 3 keeps a box 4 typed by hand; a changed box 3 recomputes it.
    enter(u"txt4"_s, u"100"_s);
    input::enter(box(u"txt3"_s));
    input::tab();
    EXPECT_EQ(box(u"txt4"_s)->text(), u"100.00"_s);
    enter(u"txt3"_s, u"60000"_s);
    EXPECT_EQ(box(u"txt4"_s)->text(), u"3,720.00"_s);

    // With "No" box 6 stays as it is; an emptied box 5 empties it all the same.
    input::click(screen->optNo);
    enter(u"txt5"_s, u"50000"_s);
    EXPECT_EQ(box(u"txt6"_s)->text(), u"699.63"_s);
    erase(u"txt5"_s);
    EXPECT_EQ(box(u"txt6"_s)->text(), QString());
    input::click(screen->optYes);
    enter(u"txt5"_s, u"50000"_s);
    EXPECT_EQ(box(u"txt6"_s)->text(), u"725.00"_s);

    // Box 7 beyond box 5 is named and changes nothing; box 4 above the largest tax keeps the focus.
    prompts.expectMsgBox(w2::box5Message(), vbOK, w2Title);
    enter(u"txt7"_s, u"10"_s);
    EXPECT_EQ(box(u"txt4"_s)->text(), u"3,720.00"_s);
    prompts.expectMsgBox(u"Social security tax withheld (Box 4) cannot exceed $7,049.40."_s, vbOK, w2Title);
    enter(u"txt4"_s, u"7049.41"_s);
    EXPECT_EQ(focused(), box(u"txt4"_s));
    EXPECT_EQ(box(u"txt4"_s)->text(), u"7,049.41"_s);
    input::erase();
    input::keys(u"7049.4"_s);
    input::tab();

    // Keys each box takes, and what leaving it tidies; a key the box's length stops is told.
    const struct {
        const char16_t *box, *keys, *shown;
        int holds = 0; // the length told of a key it stops
    } cases[] = {
        { u"txt10", u"1a-,5", u"15.00" },
        { u"txtStat_E", u"ax", u"X" },
        { u"txtYear2", u"123", u"12", 2 },
        { u"txtYear3", u"", u"" }, // the hint "Yr" goes again
        { u"txtEmp_Address2", u"", u"" }, // so does "Address 2"
        { u"txtFName", u"O'Brien-Smith Jr.@&()", u"O'Brien-Smith Jr." },
        { u"txtSuffix", u"i(i", u"ii" },
        { u"txt20_2", u"Springfield Township", u"Springfiel", 10 },
        { u"txtState2", u"n1y", u"NY" },
        { u"txtSSN", u"5a67890421", u"567-89-0421" },
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.box);
        if (c.holds > 0)
            prompts.expectMsgBox(u"The text is too long: the box holds %1 characters."_s.arg(c.holds), vbOK);
        enter(name, QString::fromUtf16(c.keys));
        prompts.verify();
        EXPECT_EQ(box(name)->text(), QString::fromUtf16(c.shown)) << name.toStdString();
        EXPECT_EQ(box(name)->placeholderText(), QString()) << name.toStdString() << ": no hint once left";
        if (name == u"txtState2") {
            // Its ID box left empty for the line's wages: the line is being filled, nothing is told.
            ASSERT_EQ(focused(), box(u"txtStateID2"_s));
            input::tab();
            ASSERT_EQ(focused(), box(u"txt16_2"_s));
            // Left for a box off the line: told, and back in it; left again, the user goes on.
            input::enter(box(u"txtStateID2"_s));
            prompts.expectMsgBox(u"Both state code and state ID must be entered in Box 15."_s, vbOK, w2Title);
            input::enter(box(u"txt10"_s));
            EXPECT_EQ(focused(), box(u"txtStateID2"_s));
            input::enter(box(u"txt10"_s));
            EXPECT_EQ(focused(), box(u"txt10"_s));
        }
    }
    input::enter(box(u"txtYear1"_s));
    EXPECT_TRUE(showsHint(box(u"txtYear1"_s), u"Yr"_s));
    // The middle initial is entered without its text selected.
    input::enter(box(u"txtMI"_s));
    QTest::keyClick(focused(), Qt::Key_End);
    QTest::keyClick(focused(), Qt::Key_Backspace);
    input::keys(u"j"_s);
    input::tab();
    EXPECT_EQ(box(u"txtMI"_s)->text(), u"J"_s);

    // Marks: the void mark toggles and asks the list window to void.
    clickBox(box(u"txtVoid"_s));
    EXPECT_TRUE(screen->voidMarked());
    EXPECT_TRUE(sharedState().VoidRequested);
    clickBox(box(u"txtVoid"_s));
    EXPECT_EQ(box(u"txtVoid"_s)->text(), QString());

    // A state the table lacks, and a street without its city line, keep the focus.
    prompts.expectMsgBox(u"Please select a proper state."_s, vbOK, u"Invalid State"_s);
    enter(u"txtState1"_s, u"zz"_s);
    EXPECT_EQ(focused(), box(u"txtState1"_s));
    input::erase();
    input::keys(u"il"_s);
    input::tab();
    prompts.expectMsgBox(u"Please enter a valid City, State, and ZIP code.\r\n"_s, vbOK, w2Title);
    erase(u"txtEmp_City"_s);
    EXPECT_EQ(focused(), box(u"txtEmp_City"_s));
}

TEST_F(W2Session, ChooserListsEveryFormByNumberAndLoadsThePickedOne)
{
    for (const auto& [id, wages] : { std::pair { u"10"_s, QVariant(u"2500.5"_s) },
             std::pair { u"2"_s, QVariant(u""_s) }, std::pair { u"3"_s, QVariant() } })
        exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, EE_SSN, EE_LNAME, WAGES, LOC_LN1) "
             "VALUES (1, 1, ?, '04-5550117', '801-24-0101', 'Hollister', ?, 'St. Mary\"s Parish')"_s,
            { id, wages });
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    EXPECT_EQ(screen->lblTaxCount->text(), u"This employee has:  4 forms."_s);
    // Every form has its entry, in the order of the numbers: one without wages shows its blanks and
    // number.
    EXPECT_EQ(chooserEntries(),
        (QStringList { u"45850.00        1"_s, u"        2"_s, u"        3"_s, u"2500.5        10"_s }));
    input::pick(screen->cboForm, 3);
    EXPECT_EQ(screen->idClient(), u"10"_s);
    EXPECT_EQ(box(u"txt1"_s)->text(), u"2,500.50"_s);
    // A stored text longer than the box takes by typing shows whole.
    EXPECT_EQ(box(u"txt20_1"_s)->text(), u"St. Mary's Parish"_s);
    EXPECT_FALSE(screen->lblSSNMessage->isVisible());
}

// An employee abroad: his line shows the province and postal code, and a save keeps them whole.
TEST_F(W2Session, AForeignEmployeesLineIsShownAndSavedWithoutCuttingTheProvince)
{
    exec(u"UPDATE PERSON SET CITY = 'Vancouver', STATE = '', ZIP = '', PROVINCE = 'British Columbia', "
         "POSTALCODE = 'V6B 1A1', COUNTRYNAME = 'Canada' WHERE COMPANYID = 1 AND PERSID = 3"_s);
    input::pick(list->cboCompany, list->cboCompany->currentIndex());
    clickLine(list->lstEmployee, u"Wendleton"_s);
    EXPECT_EQ(box(u"txtEmp_City"_s)->text(), u"Vancouver, British Columbia, V6B 1A1 Canada"_s);
    enter(u"txt1"_s, u"10"_s);
    input::click(list->cmdSave);
    ASSERT_TRUE(sharedState().FormSaved);
    EXPECT_EQ(value(u"SELECT CITY || '|' || STATE || '|' || ZIP || '|' || PROVINCE FROM PERSON "
                    "WHERE COMPANYID = 1 AND PERSID = 3"_s)
                  .toString(),
        u"Vancouver|||British Columbia"_s);
}

// Every paste the screen refuses says why, in every box it takes typing: a control character or an
// invisible one (a direction mark, a soft hyphen) in the reader's words, a text longer than the box in its
// length's. The box keeps what it held.
TEST_F(W2Session, EveryRefusedPasteSaysWhy)
{
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    ASSERT_EQ(screen->shownTIN(), u"801-24-0101"_s);
    vexa::prompts::ScriptedPrompts told;
    const vexa::prompts::ScopedPrompts answering(told);
    const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(u"W2"_s);
    int tried = 0;
    for (QLineEdit* edit : screen->findChildren<QLineEdit*>()) {
        if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly())
            continue;
        // A code list's box is named by its list.
        QWidget* control = qobject_cast<QComboBox*>(edit->parentWidget()) ? edit->parentWidget() : edit;
        const vexa::forms::Box* b = nullptr;
        for (const vexa::forms::Box& each : form.boxes)
            if (each.control == control->objectName())
                b = &each;
        QStringList pastes { u"12\u202E34"_s, u"\u200F"_s, u"Le\u00ADe"_s, u"a\tb"_s };
        // A mark's reader lays any text out as its mark.
        const int length = vexa::ui::typedLength(edit);
        if (length < 32767 && !(b && b->kind == vexa::forms::BoxKind::Mark))
            pastes << QString(std::max(int(edit->text().size()), length) + 1, u'1');
        for (const QString& pasted : pastes) {
            const std::string where = control->objectName().toStdString() + " " + pasted.toStdString();
            const QString before = edit->text();
            clickBox(edit);
            // A click marks a mark box, and a second one takes the mark away.
            if (b && b->kind == vexa::forms::BoxKind::Mark && edit->text() != before)
                clickBox(edit);
            const QString held = edit->text();
            QTest::keyClick(focused(), Qt::Key_Home);
            QTest::keyClick(focused(), Qt::Key_End, Qt::ShiftModifier);
            QGuiApplication::clipboard()->setText(pasted);
            const qsizetype toldBefore = told.records().size();
            QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(edit->text(), held) << where;
            ASSERT_GT(told.records().size(), toldBefore) << where << ": nothing told";
            if (vexa::forms::BoxReader::hasControl(pasted)) {
                EXPECT_TRUE(told.records()[toldBefore].text.endsWith(
                    u"cannot hold "_s + vexa::forms::BoxReader::unfitCharacter(pasted) + u'.'))
                    << where << ": " << told.records()[toldBefore].text.toStdString();
            }
        }
        ++tried;
    }
    EXPECT_GT(tried, 30);
}

// Box 12's code is read as the import reads it: in capitals, without the blanks around it, on leaving
// and so when saved; no more is typed than the code's two letters.
TEST_F(W2Session, ABox12CodeIsReadAsTheImportReadsIt)
{
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    auto* code = screen->findChild<QComboBox*>(u"cbo13_1"_s);
    ASSERT_TRUE(code);
    // The code's length stops the key past its two characters, and says so.
    const QString tooLong = u"The text is too long: the box holds 2 characters."_s;
    for (const auto& [typed, shown, stopped] :
        { std::tuple { u" d"_s, u"D"_s, false }, { u"dd "_s, u"DD"_s, true }, { u"e"_s, u"E"_s, false } }) {
        input::enter(code);
        QTest::keyClick(focused(), Qt::Key_Home);
        QTest::keyClick(focused(), Qt::Key_End, Qt::ShiftModifier);
        if (stopped)
            prompts.expectMsgBox(tooLong, vbOK);
        input::keys(typed);
        prompts.verify();
        input::tab();
        EXPECT_EQ(code->currentText(), shown) << typed.toStdString();
    }
    input::enter(code);
    QTest::keyClick(focused(), Qt::Key_Home);
    QTest::keyClick(focused(), Qt::Key_End, Qt::ShiftModifier);
    prompts.expectMsgBox(tooLong, vbOK);
    input::keys(u"abc"_s);
    prompts.verify();
    EXPECT_EQ(code->currentText(), u"ab"_s);
    input::tab();
    // Typed and saved at once: the click on Save leaves the box.
    enter(u"txt13Line1"_s, u"100"_s);
    input::enter(code);
    QTest::keyClick(focused(), Qt::Key_Home);
    QTest::keyClick(focused(), Qt::Key_End, Qt::ShiftModifier);
    input::keys(u" d"_s);
    input::click(list->cmdSave);
    EXPECT_EQ(stored(u"BX13_COD1 || '|' || BX13_AMT1"_s, 1), u"D|100.00"_s);
}

TEST_F(W2Session, EveryTextFitsItsPlace)
{
    screen->ShowAmount();
    screen->lblTaxCount->show();
    screen->lblSSNMessage->show();
    screen->lblRecordUpdated->show();
    for (QLabel* label : screen->findChildren<QLabel*>())
        EXPECT_TRUE(vexa::ui::TextFits(label)) << label->objectName().toStdString();
    for (QRadioButton* option : screen->findChildren<QRadioButton*>())
        EXPECT_TRUE(vexa::ui::TextFits(option)) << option->objectName().toStdString();
    // The screen stands beside the list window, inside the work area.
    EXPECT_GE(screen->parentWidget()->x() * 15, list->widthTwips());
}

// Five W-2s typed in a row by Tab and keys, the second and the last on the screen as a save left it,
// the others after New (the first once a line of the left list was picked): after each save the screen is
// empty for the next employee, with the focus in the SSN box, and the right list and its count show every
// stored W-2 of the payer. What was typed for one employee (the street's second line) reaches no other. A
// stored W-2 opened from the list and saved stays on screen.
TEST_F(W2Session, FiveW2sInARowEachStartOnAnEmptyForm)
{
    struct Employee {
        QString ssn, first, last, street, street2;
    };
    const QList<Employee> employees { { u"811-22-3301"_s, u"Ann"_s, u"Ashby"_s, u"10 Oak St"_s,
                                          u"Apt 12B"_s },
        { u"811-22-3302"_s, u"Ben"_s, u"Brook"_s, u"20 Elm St"_s, {} },
        { u"811-22-3303"_s, u"Cal"_s, u"Crane"_s, u"30 Ash St"_s, {} },
        { u"811-22-3304"_s, u"Dee"_s, u"Dorsey"_s, u"40 Fir St"_s, {} },
        { u"811-22-3305"_s, u"Eve"_s, u"Ellis"_s, u"50 Yew St"_s, {} } };
    const int before = list->lstFinishedW2->count();
    const auto next = [&](const QString& name) {
        input::tab();
        ASSERT_EQ(focused(), box(name)) << "Tab to " << name.toStdString();
    };
    for (int i = 0; i < employees.size(); ++i) {
        const Employee& e = employees[i];
        SCOPED_TRACE(e.last.toStdString());
        if (i == 0) {
            // A pick first: the lists keep from where the user picked, and New starts the form.
            clickLine(list->lstEmployee, u"Wendleton"_s);
            ASSERT_EQ(screen->shownTIN(), u"803-45-0303"_s);
        }
        if (i == 0 || i == 2 || i == 3) {
            input::click(list->cmdNew);
            ASSERT_EQ(list->cmdDelete->text(), u"&Cancel"_s);
        }
        ASSERT_EQ(focused(), box(u"txtSSN"_s));
        input::keys(QString(e.ssn).remove(u'-'));
        ASSERT_NO_FATAL_FAILURE(next(u"txtControl"_s));
        ASSERT_NO_FATAL_FAILURE(next(u"txtFName"_s));
        input::keys(e.first);
        ASSERT_NO_FATAL_FAILURE(next(u"txtMI"_s));
        ASSERT_NO_FATAL_FAILURE(next(u"txtLName"_s));
        input::keys(e.last);
        ASSERT_NO_FATAL_FAILURE(next(u"txtSuffix"_s));
        ASSERT_NO_FATAL_FAILURE(next(u"txtEmp_Address1"_s));
        input::keys(e.street);
        ASSERT_NO_FATAL_FAILURE(next(u"txtEmp_Address2"_s));
        if (!e.street2.isEmpty())
            input::keys(e.street2);
        ASSERT_NO_FATAL_FAILURE(next(u"txtEmp_City"_s));
        input::keys(u"Springfield, IL 62704"_s);
        ASSERT_NO_FATAL_FAILURE(next(u"txt1"_s));
        input::keys(u"1000"_s);
        input::tab();
        input::click(list->cmdSave);
        ASSERT_TRUE(sharedState().FormSaved);

        EXPECT_EQ(list->cmdDelete->text(), u"&Delete"_s);
        EXPECT_EQ(screen->shownTIN().remove(u'-').trimmed(), QString());
        for (const QString& name : { u"txtFName"_s, u"txtLName"_s, u"txtEmp_Address1"_s, u"txtEmp_Address2"_s,
                 u"txtEmp_City"_s, u"txt1"_s, u"txtPersID"_s })
            EXPECT_EQ(box(name)->text(), QString()) << name.toStdString();
        EXPECT_EQ(box(u"txtAddress1"_s)->text(), u"Demo Cabinet Works Inc"_s);
        EXPECT_EQ(focused(), box(u"txtSSN"_s));
        EXPECT_EQ(list->lstFinishedW2->count(), before + i + 1);
        EXPECT_EQ(list->pnlCount2->text(), u"%1 records"_s.arg(before + i + 1));
        for (int j = 0; j <= i; ++j)
            EXPECT_GE(lineOf(list->lstFinishedW2, employees[j].last), 0) << employees[j].last.toStdString();
    }
    for (const Employee& e : employees) {
        EXPECT_EQ(
            value(u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = 1 AND SSN = ?"_s, { e.ssn }).toInt(), 1);
        EXPECT_EQ(
            value(u"SELECT COALESCE(ADDRESS2, '') FROM PERSON WHERE COMPANYID = 1 AND SSN = ?"_s, { e.ssn })
                .toString(),
            e.street2)
            << e.last.toStdString();
        EXPECT_EQ(value(u"SELECT COALESCE(%1, '') FROM W2 WHERE COMPFEDID = 1 AND EE_SSN = ?"_s.arg(
                            w2::form().party.address.value(1)),
                      { e.ssn })
                      .toString(),
            e.street2)
            << e.last.toStdString();
    }

    // A stored W-2 opened from the list and saved stays on screen (the last of the list: a save of
    // any other moves the list on to the next stored W-2).
    clickLine(list->lstFinishedW2, u"Ellis"_s);
    ASSERT_EQ(screen->shownTIN(), u"811-22-3305"_s);
    enter(u"txt1"_s, u"1500"_s);
    input::click(list->cmdSave);
    EXPECT_EQ(screen->shownTIN(), u"811-22-3305"_s);
    EXPECT_EQ(box(u"txt1"_s)->text(), u"1,500.00"_s);
    EXPECT_EQ(value(u"SELECT WAGES FROM W2 WHERE COMPFEDID = 1 AND EE_SSN = '811-22-3305'"_s).toString(),
        u"1500.00"_s);
    EXPECT_EQ(list->lstFinishedW2->count(), before + 5);
}

// The last line of the left list saved, the screen keeps the payer as after any other save: a new
// employee typed there (no hint for a screen without a payer) is stored. With no employee shown, or a
// new W-2 typed for an employee the payer keeps already, Save says why, stores nothing and keeps the
// typing; a stored W-2 saved unchanged changes no table.
TEST_F(W2Session, TheLastLinesSaveKeepsThePayerForTheNextEmployee)
{
    QListWidget* left = list->lstEmployee;
    ASSERT_GT(left->count(), 0);
    clickLine(left, left->item(left->count() - 1)->text());
    const QString picked = screen->shownTIN();
    ASSERT_FALSE(picked.isEmpty());
    enter(u"txt1"_s, u"1000"_s);
    input::click(list->cmdSave);
    ASSERT_TRUE(sharedState().FormSaved);
    EXPECT_GE(lineOf(list->lstFinishedW2, picked), 0);
    EXPECT_EQ(box(u"txtAddress1"_s)->text(), u"Demo Cabinet Works Inc"_s);
    EXPECT_EQ(box(u"txtComp_ID"_s)->text(), u"04-5550117"_s);
    EXPECT_EQ(screen->shownTIN().remove(u'-').trimmed(), QString());

    std::vector<vexa::test::TableSnapshot> before;
    for (const QString& t : { u"W2"_s, u"PERSON"_s, u"W3"_s })
        before.push_back(snapshot(t));
    const auto unchanged = [&] {
        for (const auto& t : before)
            EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table))) << t.table.toStdString();
    };
    enter(u"txt1"_s, u"250"_s);
    prompts.expectMsgBox(u"The W-2 form shows no employee."_s, vbOK, u"Vexa for 2013"_s);
    input::click(list->cmdSave);
    prompts.verify();
    EXPECT_EQ(box(u"txt1"_s)->text(), u"250.00"_s);
    unchanged();
    // Hollister is kept already: his W-2 is entered from his line.
    input::type(box(u"txtSSN"_s), u"801240101"_s);
    input::tab();
    prompts.expectMsgBox(
        u"This employee is kept for the payer already. Please pick the employee in a list to enter the W-2 "
        "form. Nothing was saved."_s,
        vbOK, u"Vexa for 2013"_s);
    input::click(list->cmdSave);
    prompts.verify();
    EXPECT_EQ(screen->shownTIN(), u"801-24-0101"_s);
    EXPECT_EQ(focused(), box(u"txtSSN"_s));
    unchanged();

    // A new employee typed under the payer kept on the screen is stored.
    const auto retype = [&](const QString& name, const QString& keys) {
        input::enter(box(name));
        input::erase();
        input::keys(keys);
        input::tab();
    };
    retype(u"txtSSN"_s, u"811223399"_s);
    ASSERT_EQ(screen->shownTIN(), u"811-22-3399"_s);
    retype(u"txtFName"_s, u"Ivy"_s);
    retype(u"txtLName"_s, u"Inman"_s);
    retype(u"txtEmp_Address1"_s, u"9 Elm St"_s);
    retype(u"txtEmp_City"_s, u"Springfield, IL 62704"_s);
    input::click(list->cmdSave);
    ASSERT_TRUE(sharedState().FormSaved);
    EXPECT_EQ(value(u"SELECT EE_FNAME || ' ' || EE_LNAME || '|' || WAGES FROM W2 WHERE COMPFEDID = 1 AND "
                    "EE_SSN = '811-22-3399'"_s)
                  .toString(),
        u"Ivy Inman|250.00"_s);
    EXPECT_GE(lineOf(list->lstFinishedW2, u"Inman"_s), 0);

    // A stored W-2 saved with nothing typed: no table changes.
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    before.clear();
    for (const QString& t : { u"W2"_s, u"PERSON"_s, u"W3"_s, u"1099MISC"_s })
        before.push_back(snapshot(t));
    input::click(list->cmdSave);
    ASSERT_TRUE(sharedState().FormSaved);
    unchanged();
}

// Tab from box a reaches every box of the form's tab-order table in its order, passing by the
// employer's boxes, VOID and the hidden box 9; going through a stored form writes nothing and asks
// nothing when the screen is closed.
TEST_F(W2Session, TabFollowsTheFormsTabOrderTableAndWritesNothing)
{
    const QStringList& order = w2::form().tabOrder;
    ASSERT_FALSE(order.isEmpty());
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    std::vector<vexa::test::TableSnapshot> before;
    for (const QString& t : { u"W2"_s, u"PERSON"_s, u"COMPANY"_s, u"StateID"_s, u"W3"_s })
        before.push_back(snapshot(t));
    input::enter(box(order.first()));
    QStringList walked;
    for (qsizetype i = 0; i < order.size(); ++i) {
        QWidget* f = focused();
        ASSERT_TRUE(f);
        if (auto* combo = qobject_cast<QComboBox*>(f->parentWidget()); combo && combo->lineEdit() == f)
            f = combo;
        walked << f->objectName();
        input::tab();
    }
    EXPECT_EQ(walked, order);
    for (const QString& skipped :
        { u"txtComp_ID"_s, u"txtAddress1"_s, u"txtState_Zip"_s, u"txtVoid"_s, u"txt9"_s })
        EXPECT_FALSE(order.contains(skipped)) << skipped.toStdString();
    EXPECT_EQ(order.indexOf(u"txt10"_s), order.indexOf(u"txt8"_s) + 1);
    for (const auto& t : before)
        EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table))) << t.table.toStdString();
    // The hints shown and dropped on the way are no typing: the screen closes without a question.
    ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(screen->parentWidget()));
    screen->parentWidget()->close();
    input::settle();
    EXPECT_FALSE(Forms::loaded(u"frmW2"_s));
}

// ---- a hint shown in a box -------------------------------------------------------------------------

// What saves the form shown, or lets it go after Yes to the list window's question, with the focus
// left in a box.
enum class Path { SaveClick, AltS, New, Pick, ListClose, ScreenClose, Sweep };

const struct {
    Path path;
    const char* name;
} paths[] = { { Path::SaveClick, "SaveClick" }, { Path::AltS, "AltS" }, { Path::New, "New" },
    { Path::Pick, "Pick" }, { Path::ListClose, "ListClose" }, { Path::ScreenClose, "ScreenClose" },
    { Path::Sweep, "Sweep" } };

// A box that shows a hint while it is empty and entered, and the columns it is stored and printed in.
const struct {
    const char16_t* control;
    const char16_t* hint;
    const char16_t* column;
    const char16_t* printed;
} hintBoxes[] = {
    { u"txtEmp_Address2", u"Address 2", u"EE_ADDR2", u"EE_ADDR2" },
    { u"txtYear2", u"Yr", u"BX13_YR2", u"BX13_YR2" },
};

class W2Hint : public W2Session, public testing::WithParamInterface<std::tuple<int, int, bool>> {
protected:
    Path path() const { return paths[std::get<0>(GetParam())].path; }
    const auto& hintBox() const { return hintBoxes[std::get<1>(GetParam())]; }
    bool typed() const { return std::get<2>(GetParam()); }
    bool asks() const { return path() != Path::SaveClick && path() != Path::AltS; }
    // `goesOn`: nothing refuses the save, so New goes on.
    void take(bool goesOn)
    {
        switch (path()) {
        case Path::SaveClick:
            return input::click(list->cmdSave);
        case Path::AltS:
            return input::altKey(Qt::Key_S);
        case Path::New:
            // Once the form is saved or let go, New asks of its own whether he gets a second W-2.
            if (goesOn)
                prompts.expectMsgBox(u"Would you like to create new"_s, vbNo);
            return input::click(list->cmdNew);
        case Path::Pick:
            return clickLine(list->lstFinishedW2, u"Quenby"_s);
        case Path::ListClose:
            input::click(list->cmdClose);
            return input::settle();
        case Path::ScreenClose:
            ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(screen->parentWidget()));
            screen->parentWidget()->close();
            return input::settle();
        case Path::Sweep:
            // What a command of the main window that opens another window closes.
            Forms::unloadAllExcept({ u"frmMain"_s });
            return input::settle();
        }
    }
    // The column of Hollister's form as stored, and as a print of it stages it.
    QString printed(const QString& column)
    {
        EXPECT_EQ(modPrintStaging::StageChosen(w2::form(), u"1"_s, { { u"1"_s, u"1"_s } }, false),
            modPrintStaging::Status::Done);
        return value(u"SELECT %1 FROM PrintW2 WHERE EE_SSN = '801-24-0101'"_s.arg(column)).toString();
    }
};

// The hint a box shows is no value: every path that saves the form stores what a click on Save
// stores, and a print prints no hint. Nor is it typing: with nothing else typed nothing is asked.
TEST_P(W2Hint, AHintShownIsNeitherStoredNorPrintedNorTyping)
{
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    ASSERT_EQ(screen->shownTIN(), u"801-24-0101"_s);
    const QString control = QString::fromUtf16(hintBox().control);
    const QString column = QString::fromUtf16(hintBox().column);
    if (typed())
        enter(u"txt8"_s, u"5"_s);
    input::enter(box(control));
    ASSERT_TRUE(showsHint(box(control), QString::fromUtf16(hintBox().hint)));
    if (typed() && asks())
        prompts.expectMsgBox(u"Save the changes to the W-2 form of Avery L Hollister first?"_s, vbYes);
    take(true);
    EXPECT_EQ(prompts.pendingCount(), 0);
    EXPECT_EQ(stored(u"ALLOC_TIPS"_s, 1), typed() ? u"5.00"_s : QString());
    EXPECT_EQ(stored(column, 1), QString());
    EXPECT_EQ(printed(QString::fromUtf16(hintBox().printed)), QString());
}

INSTANTIATE_TEST_SUITE_P(Paths, W2Hint,
    testing::Combine(testing::Range(0, int(std::size(paths))), testing::Range(0, int(std::size(hintBoxes))),
        testing::Bool()),
    [](const testing::TestParamInfo<W2Hint::ParamType>& info) {
        return std::string(paths[std::get<0>(info.param)].name) + "_"
            + QString::fromUtf16(hintBoxes[std::get<1>(info.param)].control).toStdString()
            + (std::get<2>(info.param) ? "_Typed" : "_NothingTyped");
    });

class W2CityHint : public W2Hint { };

// The city line emptied and the save refused: the focus goes back to the line, which shows its hint.
// Every path that saves refuses as a click on Save does, and Hollister's line stays as stored and as
// printed.
TEST_P(W2CityHint, AnEmptiedCityLineShowingItsHintIsRefusedOnEveryPath)
{
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    const QString kept = stored(u"EMP_CITY"_s, 1);
    ASSERT_EQ(kept, u"Springfield, IL 62702"_s);
    QLineEdit* line = box(u"txtEmp_City"_s);
    prompts.expectMsgBox(u"Please enter a valid City, State, and ZIP code."_s, vbOK);
    erase(u"txtEmp_City"_s);
    ASSERT_EQ(focused(), line);
    prompts.expectMsgBox(u"Please enter the employee's city line"_s, vbOK);
    input::click(list->cmdSave);
    ASSERT_EQ(prompts.pendingCount(), 0);
    ASSERT_EQ(focused(), line);
    ASSERT_TRUE(showsHint(line, u"City, State, and ZIP code"_s));
    if (asks())
        prompts.expectMsgBox(u"Save the changes to the W-2 form of Avery L Hollister first?"_s, vbYes);
    prompts.expectMsgBox(u"Please enter the employee's city line"_s, vbOK);
    take(false);
    EXPECT_EQ(prompts.pendingCount(), 0);
    EXPECT_EQ(stored(u"EMP_CITY"_s, 1), kept);
    EXPECT_EQ(printed(u"EMP_CITY"_s), kept);
}

INSTANTIATE_TEST_SUITE_P(Paths, W2CityHint,
    testing::Combine(testing::Range(0, int(std::size(paths))), testing::Values(0), testing::Values(true)),
    [](const testing::TestParamInfo<W2Hint::ParamType>& info) {
        return std::string(paths[std::get<0>(info.param)].name);
    });

class W2CityHintSaved : public W2Hint { };

// The employee's address emptied whole, the focus left in the city line showing its hint: the form is
// saved without an address, the hint stored and printed nowhere.
TEST_P(W2CityHintSaved, AnAddressEmptiedWholeIsSavedWithoutTheCityLinesHint)
{
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    erase(u"txtEmp_Address1"_s);
    erase(u"txtEmp_City"_s);
    input::enter(box(u"txtEmp_City"_s));
    ASSERT_TRUE(showsHint(box(u"txtEmp_City"_s), u"City, State, and ZIP code"_s));
    if (asks())
        prompts.expectMsgBox(u"Save the changes to the W-2 form of Avery L Hollister first?"_s, vbYes);
    take(true);
    EXPECT_EQ(prompts.pendingCount(), 0);
    EXPECT_EQ(stored(u"EE_ADDR1 || '|' || EMP_CITY"_s, 1), u"|"_s);
    EXPECT_EQ(printed(u"EE_ADDR1 || '|' || EMP_CITY"_s), u"|"_s);
}

INSTANTIATE_TEST_SUITE_P(Paths, W2CityHintSaved,
    testing::Combine(testing::Range(0, int(std::size(paths))), testing::Values(0), testing::Values(true)),
    [](const testing::TestParamInfo<W2Hint::ParamType>& info) {
        return std::string(paths[std::get<0>(info.param)].name);
    });

// A box showing its hint, and the text typed into it: what the W-2 and the employee's record then hold
// (`person` empty where the box is the form's alone).
const struct {
    const char* name;
    const char16_t* control;
    const char16_t* hint;
    const char16_t* typed;
    const char16_t* column;
    const char16_t* person;
    const char16_t* personHolds;
} typedOver[] = {
    { "Address2", u"txtEmp_Address2", u"Address 2", u"Apt 9", u"EE_ADDR2", u"ADDRESS2", u"Apt 9" },
    { "Address2AsItsHint", u"txtEmp_Address2", u"Address 2", u"Address 2", u"EE_ADDR2", u"ADDRESS2",
        u"Address 2" },
    { "CityLine", u"txtEmp_City", u"City, State, and ZIP code", u"Dayton, OH 45402", u"EMP_CITY",
        u"CITY || '|' || STATE || '|' || ZIP", u"Dayton|OH|45402" },
    { "Year", u"txtYear2", u"Yr", u"12", u"BX13_YR2", u"", u"" },
};

class W2HintTypedOver : public W2Session, public testing::WithParamInterface<std::tuple<int, int, bool>> {
protected:
    const auto& row() const { return typedOver[std::get<0>(GetParam())]; }
    FirstEdit edit() const { return firstEdits[std::get<1>(GetParam())].edit; }
    bool altS() const { return std::get<2>(GetParam()); }
};

// The hint is drawn, never the box's text: a click into the box showing it and a second click (the
// caret where the hint's end would be), then the text typed as a fast typist types, pasted, or typed
// after Backspace and Delete (which leave nothing of the hint): Save stores the text exactly, in the
// W-2 and in the employee's record, the hint's own words included.
TEST_P(W2HintTypedOver, TheTextTypedIntoABoxShowingItsHintIsStoredExactly)
{
    const QString control = QString::fromUtf16(row().control);
    const QString hint = QString::fromUtf16(row().hint);
    const QString typed = QString::fromUtf16(row().typed);
    const QString column = QString::fromUtf16(row().column);
    const QString person = QString::fromUtf16(row().person);
    // Hollister's stored W-2, the box empty.
    exec(u"UPDATE W2 SET %1 = '' WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(column));
    if (control == u"txtEmp_City")
        exec(u"UPDATE PERSON SET CITY = '', STATE = '', ZIP = '' WHERE COMPANYID = 1 AND PERSID = 1"_s);
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    ASSERT_EQ(screen->shownTIN(), u"801-24-0101"_s);
    QLineEdit* b = box(control);
    clickBox(b);
    ASSERT_EQ(focused(), b);
    ASSERT_TRUE(showsHint(b, hint));
    input::clickAtEnd(b);
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(showsHint(b, hint));
    input::editOverHint(b, hint, edit(), typed);
    ASSERT_EQ(b->text(), typed);
    if (altS())
        input::altKey(Qt::Key_S);
    else
        input::click(list->cmdSave);
    EXPECT_EQ(prompts.pendingCount(), 0);
    EXPECT_TRUE(sharedState().FormSaved);
    EXPECT_EQ(stored(column, 1), typed);
    if (!person.isEmpty()) {
        EXPECT_EQ(value(u"SELECT %1 FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s.arg(person)).toString(),
            QString::fromUtf16(row().personHolds));
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, W2HintTypedOver,
    testing::Combine(testing::Range(0, int(std::size(typedOver))),
        testing::Range(0, int(std::size(firstEdits))), testing::Bool()),
    [](const testing::TestParamInfo<W2HintTypedOver::ParamType>& info) {
        return std::string(typedOver[std::get<0>(info.param)].name) + "_"
            + firstEdits[std::get<1>(info.param)].name + (std::get<2>(info.param) ? "_AltS" : "_SaveClick");
    });

// The screen and the list window once a W-2 typed on the screen is saved, for a look by eye
// (VEXA_SCREENSHOTS names the folder).
TEST_F(W2Session, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    input::type(box(u"txtSSN"_s), u"811223301"_s);
    enter(u"txtFName"_s, u"Ann"_s);
    enter(u"txtLName"_s, u"Ashby"_s);
    enter(u"txtEmp_Address1"_s, u"10 Oak St"_s);
    enter(u"txtEmp_City"_s, u"Springfield, IL 62704"_s);
    enter(u"txt1"_s, u"1000"_s);
    input::click(list->cmdSave);
    EXPECT_TRUE(vexa::ui::OuterWindow(screen)->grab().save(QDir(out).filePath(u"frmW2_saved.png"_s)));
    EXPECT_TRUE(vexa::ui::OuterWindow(list)->grab().save(QDir(out).filePath(u"frmDataList_W2.png"_s)));
}

} // namespace
