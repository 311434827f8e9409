// A new user's first sessions with the 1099-MISC and the 1099-INT, through the tax form list window and the
// entry screen together, on the demonstration file.
#include "ListSession.h"

#include "common/DataListWindow.h"
#include "formlist/ui/frmDataList.h"

#include "support/UserInput.h"

#include <QAbstractItemView>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::test::ListSession;
using vexa::test::input::clickLine;
using vexa::test::input::lineOf;

namespace {

class FirstSession : public ListSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"1099MISC"_s, u"Demo Cabinet Works Inc"_s);
    }
    QString herForms()
    {
        return value(
            u"SELECT GROUP_CONCAT(ID_CLIENT || ':' || COALESCE(RENTS, '') || ':' || COALESCE(NONEE_COM, ''), "
            u"' ') "
            "FROM (SELECT * FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 1 ORDER BY ID_CLIENT)"_s)
            .toString();
    }
    int herSwitch()
    {
        return value(u"SELECT [1099MISC] FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s).toInt();
    }
};

// The payer chosen is on the screen at once, before any recipient is picked, and the focus waits in
// the recipient's TIN box.
TEST_F(FirstSession, ThePayerChosenIsShownAtOnce)
{
    EXPECT_EQ(box(u"txtPayer"_s)->text(), u"Demo Cabinet Works Inc"_s);
    EXPECT_FALSE(box(u"txtFedID"_s)->text().isEmpty());
    EXPECT_TRUE(screen->shownTIN().isEmpty());

    // Chosen by the keyboard: the payer box's list opened, the arrow keys, Enter.
    vexa::test::input::enter(list->cboCompany);
    QTest::keyClick(focused(), Qt::Key_F4);
    QAbstractItemView* payers = list->cboCompany->view();
    ASSERT_TRUE(payers->isVisible());
    const int prairie = list->cboCompany->findText(u"Demo Prairie"_s, Qt::MatchContains);
    for (int i = 0; i < 10 && payers->currentIndex().row() != prairie; ++i)
        QTest::keyClick(payers, Qt::Key_Down);
    QTest::keyClick(payers, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(box(u"txtPayer"_s)->text(), u"Demo Prairie Savings Bank"_s);
    EXPECT_EQ(sharedState().ListCompanyID, u"2"_s);
}

// Beside its screen, the list window's Tab goes through its own controls top to bottom, both lists
// and the three commands at the bottom included; entering a list picks nothing.
TEST_F(FirstSession, TabGoesThroughTheListWindowAndPicksNothing)
{
    const int rows = count(u"1099MISC"_s);
    vexa::test::input::enter(list->cboCompany);
    QStringList visited;
    for (int i = 0; i < 10; ++i) {
        tab();
        QCoreApplication::processEvents();
        QWidget* f = focused();
        ASSERT_TRUE(f);
        if (auto* combo = qobject_cast<QComboBox*>(f->parentWidget()); combo && combo->lineEdit() == f)
            f = combo;
        visited << f->objectName();
    }
    EXPECT_EQ(visited,
        (QStringList { u"cmdHelp"_s, u"cmdCompPrint"_s, u"cmdClose"_s, u"cboSort"_s, u"lstEmployee"_s,
            u"lstFinishedW2"_s, u"cmdDelete"_s, u"cmdSave"_s, u"cmdNew"_s, u"cboCompany"_s }));
    EXPECT_TRUE(screen->shownTIN().isEmpty()) << "no recipient loaded by the focus";
    EXPECT_EQ(count(u"1099MISC"_s), rows) << "no form row inserted by the focus";
}

// The list window's Alt keys work from its entry screen as from the window itself, and type nothing
// into the box that has the focus.
TEST_F(FirstSession, TheListWindowsAltKeysWorkFromTheScreen)
{
    // The main window's menus, whose Data menu shares its Alt key with Delete.
    for (const QString& title :
        { u"&File"_s, u"&View"_s, u"&Data"_s, u"&Tax Forms"_s, u"&Reports"_s, u"&Help"_s })
        shell.main.menuBar()->addMenu(title);
    clickLine(list->lstEmployee, u"Hollister"_s);
    enter(u"txtCompen"_s, u"1500"_s);
    click(list->cmdSave);
    ASSERT_EQ(herForms(), u"1::1500.00"_s);
    QWidget* inScreen = focused();
    ASSERT_TRUE(inScreen && screen->isAncestorOf(inScreen));
    auto* edit = qobject_cast<QLineEdit*>(inScreen);
    const QString before = edit ? edit->text() : QString();

    // Alt+N: New; the box keeps its text.
    QTest::keyClick(focused(), Qt::Key_N, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->cmdDelete->text(), u"&Cancel"_s);
    if (edit) {
        EXPECT_EQ(edit->text(), before);
    }
    // Alt+C (the Delete button's caption now): the entry is cancelled.
    QTest::keyClick(focused(), Qt::Key_C, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->cmdDelete->text(), u"&Delete"_s);

    // Alt+S saves the form shown; Alt+D deletes it after the question.
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    enter(u"txtRent"_s, u"200"_s);
    QTest::keyClick(focused(), Qt::Key_S, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(herForms(), u"1:200.00:1500.00"_s);
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    prompts.expectMsgBox(
        u"Are you sure you want to delete this tax transaction?"_s, vbYes, u"Transaction Deletion"_s);
    QTest::keyClick(focused(), Qt::Key_D, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(herForms(), QString());
}

TEST_F(FirstSession, EntersChangesVoidsAndRefusesAsTheUserExpects)
{
    // 1. Hollister from the left list; box 7 takes 1500.
    clickLine(list->lstEmployee, u"Hollister"_s);
    ASSERT_EQ(screen->shownTIN(), u"801-24-0101"_s);
    EXPECT_EQ(box(u"txtPayer"_s)->text(), u"Demo Cabinet Works Inc"_s);
    enter(u"txtCompen"_s, u"1500"_s);
    EXPECT_EQ(box(u"txtCompen"_s)->text(), u"1,500.00"_s);

    // 2. Save: she moves to the right list, her form "1" is stored and her switch is on.
    click(list->cmdSave);
    EXPECT_GE(lineOf(list->lstFinishedW2, u"Hollister"_s), 0);
    EXPECT_LT(lineOf(list->lstEmployee, u"Hollister"_s), 0);
    EXPECT_EQ(herForms(), u"1::1500.00"_s);
    EXPECT_EQ(herSwitch(), -1);

    // 3. New, Yes: a second form with box 1; then that one voided alone.
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    prompts.expectMsgBox(u"Would you like to create new \r\n1099MISC tax for the SAME recipient?"_s, vbYes,
        u"New 1099-MISC"_s);
    click(list->cmdNew);
    enter(u"txtRent"_s, u"200"_s);
    click(list->cmdSave);
    EXPECT_EQ(herForms(), u"1::1500.00 2:200.00:"_s);
    EXPECT_EQ(count(u"PERSON"_s, u"COMPANYID = 1 AND SSN = '801-24-0101'"_s), 1);
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    ASSERT_TRUE(screen->cboAmount->isVisible());
    const int second = screen->cboAmount->findText(u"Transaction:  2"_s);
    ASSERT_GE(second, 0);
    choose(screen->cboAmount, second);
    click(box(u"txtVoid"_s));
    prompts.expectMsgBox(
        u" is marked VOID: this Save deletes it from the database"_s, vbYes, u"Vexa for 2013 - Delete"_s);
    click(list->cmdSave);
    EXPECT_EQ(herForms(), u"1::1500.00"_s);
    EXPECT_EQ(herSwitch(), -1);

    // 4. A last name with an apostrophe reaches her recipient row and her W-2.
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    enter(u"txt_EE_LName"_s, u"O'Hollister"_s);
    click(list->cmdSave);
    EXPECT_EQ(value(u"SELECT LNAME FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s).toString(),
        u"O\"Hollister"_s);
    EXPECT_EQ(
        value(u"SELECT EE_LNAME FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"_s).toString(), u"O\"Hollister"_s);

    // 5. New, No, a TIN too short: refused, nothing written anywhere.
    std::vector<vexa::test::TableSnapshot> before;
    for (const QString& t : { u"1099MISC"_s, u"PERSON"_s, u"COMPANY"_s, u"ControlID"_s, u"W2"_s })
        before.push_back(snapshot(t));
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    prompts.expectMsgBox(u"Would you like to create new"_s, vbNo);
    click(list->cmdNew);
    EXPECT_EQ(focused(), box(u"txt_EE_SSN"_s));
    click(screen->chkSSN);
    type(u"txt_EE_SSN"_s, u"12345"_s);
    EXPECT_EQ(screen->shownTIN(), u"12-345"_s);
    prompts.expectMsgBox(u"Please enter ID number."_s, vbOK, u"Invalid ID"_s);
    click(list->cmdSave);
    for (const auto& t : before)
        EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table)));

    click(list->cmdDelete); // Cancel the entry

    // The list window's Delete voids her form through the screen: it goes, and her switch with it.
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    prompts.expectMsgBox(
        u"Are you sure you want to delete this tax transaction?"_s, vbYes, u"Transaction Deletion"_s);
    click(list->cmdDelete);
    EXPECT_EQ(herForms(), QString());
    EXPECT_EQ(herSwitch(), 0);

    // The screen's own Close leaves no empty frame behind.
    ASSERT_TRUE(screen->parentWidget());
    screen->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(screen);
    for (QMdiSubWindow* frame : shell.frames())
        EXPECT_TRUE(frame->widget()) << "an empty frame";
}

class InterestSession : public ListSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"1099INT"_s, u"Demo Prairie Savings Bank"_s);
    }
    QString colewoodsForms()
    {
        return value(u"SELECT GROUP_CONCAT(ID_CLIENT || ':' || COALESCE(P_RTN, '') || ':' || "
                     "COALESCE(INTEREST, ''), ' ') FROM (SELECT * FROM [1099INT] WHERE COMPFEDID = 2 "
                     "AND PERSID = 1 ORDER BY ID_CLIENT)"_s)
            .toString();
    }
};

TEST_F(InterestSession, EntersRenamesRefusesAndVoidsAsTheUserExpects)
{
    // 1. Colewood and Aylesworth have forms; Colewood's box 1 shows.
    EXPECT_GE(lineOf(list->lstFinishedW2, u"Colewood"_s), 0);
    EXPECT_GE(lineOf(list->lstFinishedW2, u"Aylesworth"_s), 0);
    clickLine(list->lstFinishedW2, u"Colewood"_s);
    EXPECT_EQ(box(u"txtInterest"_s)->text(), u"312.47"_s);
    EXPECT_EQ(screen->findChild<QLabel*>(u"lblFormTitle"_s)->text(), u"Interest Income"_s);

    // 2. A second form with the payer's routing number and box 1.
    prompts.expectMsgBox(
        u"Would you like to create new \r\n1099INT tax for the SAME recipient?"_s, vbYes, u"New 1099-INT"_s);
    click(list->cmdNew);
    enter(u"txtRTN"_s, u"073000228"_s);
    enter(u"txtInterest"_s, u"25"_s);
    EXPECT_EQ(box(u"txtInterest"_s)->text(), u"25.00"_s);
    click(list->cmdSave);
    EXPECT_EQ(colewoodsForms(), u"1::312.47 2:073000228:25.00"_s);

    // 3. Refused saves write nothing: a state number without its state, a form without an amount.
    std::vector<vexa::test::TableSnapshot> before;
    for (const QString& t : { u"1099INT"_s, u"PERSON"_s, u"ControlID"_s, u"1099DIV"_s })
        before.push_back(snapshot(t));
    clickLine(list->lstFinishedW2, u"Colewood"_s);
    ASSERT_TRUE(screen->cboAmount->isVisible());
    EXPECT_EQ(screen->cboAmount->itemText(1), u"25.00     2"_s);
    choose(screen->cboAmount, 1);
    const QString pair = u"Please enter State in Box 11 and Payer's State No. in Box 12."_s;
    // Told as the number is left for a box off its line, and again by the save.
    prompts.expectMsgBox(pair, vbOK);
    type(u"txtStateID2"_s, u"IA-9"_s);
    click(box(u"txtPossession"_s));
    prompts.expectMsgBox(pair, vbOK);
    click(list->cmdSave);
    type(u"txtStateID2"_s, {});
    type(u"txtInterest"_s, {});
    enter(u"txtPossession"_s, u"guam"_s); // box 7 is no amount
    EXPECT_EQ(box(u"txtPossession"_s)->text(), u"GUAM"_s);
    prompts.expectMsgBox(u"Please enter at least one amount."_s, vbOK);
    click(list->cmdSave);
    for (const auto& t : before)
        EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table))) << t.table.toStdString();

    // 4. The second form voided alone; the refused typing on the first is let go.
    clickLine(list->lstFinishedW2, u"Colewood"_s);
    prompts.expectMsgBox(u"Save the changes to the 1099-INT form of Harriet J Colewood first?"_s, vbNo);
    choose(screen->cboAmount, screen->cboAmount->findText(u"25.00     2"_s));
    click(box(u"txtVoid"_s));
    prompts.expectMsgBox(
        u" is marked VOID: this Save deletes it from the database"_s, vbYes, u"Vexa for 2013 - Delete"_s);
    click(list->cmdSave);
    EXPECT_EQ(colewoodsForms(), u"1::312.47"_s);

    // 5. Aylesworth renamed: his 1099-DIV follows; the other payer's recipient 2 does not.
    const auto cabinet = snapshot(u"PERSON"_s, u"COMPANYID = 1"_s);
    const auto cabinetForms = snapshot(u"1099MISC"_s);
    clickLine(list->lstFinishedW2, u"Aylesworth"_s);
    enter(u"txt_EE_LName"_s, u"O'Aylesworth"_s);
    click(list->cmdSave);
    EXPECT_EQ(value(u"SELECT R_LNAME FROM [1099DIV] WHERE COMPFEDID = 2 AND PERSID = 2"_s).toString(),
        u"O\"Aylesworth"_s);
    EXPECT_EQ(value(u"SELECT R_LNAME FROM [1099INT] WHERE COMPFEDID = 2 AND PERSID = 2"_s).toString(),
        u"O\"Aylesworth"_s);
    EXPECT_TRUE(vexa::test::sameRows(cabinet, snapshot(u"PERSON"_s, u"COMPANYID = 1"_s)));
    EXPECT_TRUE(vexa::test::sameRows(cabinetForms, snapshot(u"1099MISC"_s)));
}

TEST_F(InterestSession, ThePayerChosenIsShownAtOnce)
{
    EXPECT_EQ(box(u"txtPayer"_s)->text(), u"Demo Prairie Savings Bank"_s);
    EXPECT_TRUE(screen->shownTIN().isEmpty());
}

// Leaving a state box fills the payer's number for that state only into an empty number box.
TEST_F(InterestSession, TheStatesNumberFillsOnlyAnEmptyNumberBox)
{
    exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID, StateTaxID) VALUES "
         "('36-5550380', 'Demo Prairie Savings Bank', 'IA', '55-503800', '')"_s);
    clickLine(list->lstFinishedW2, u"Colewood"_s);
    const struct {
        const char16_t* state;
        const char16_t* number;
        const char16_t* shown;
    } cases[] = { { u"txtState", u"txtStateID", u"55-503800" }, { u"txtState2", u"txtStateID2", u"OWN-1" } };
    // A number typed before its state is upper-cased; leaving its line asks for the state.
    prompts.expectMsgBox(u"Please enter State in Box 11 and Payer's State No. in Box 12."_s, vbOK);
    type(u"txtStateID2"_s, u"own-1"_s);
    click(box(u"txtState"_s));
    for (const auto& c : cases) {
        enter(QString::fromUtf16(c.state), u"ia"_s);
        EXPECT_EQ(box(QString::fromUtf16(c.state))->text(), u"IA"_s);
        EXPECT_EQ(box(QString::fromUtf16(c.number))->text(), QString::fromUtf16(c.shown));
    }
}

} // namespace
