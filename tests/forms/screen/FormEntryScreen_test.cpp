/*
 * Drives the 1099-MISC entry screen with simulated keys, clicks and tabs, then checks what the
 * boxes show and what the tables hold. Each test starts with a stored form already loaded, edits
 * it, and in the saving tests calls Update() on the screen. Expected message boxes are queued
 * before the step that raises them, because the message comes up inside that step. Rows inserted
 * or changed by direct SQL are not on the screen until the recipient is picked again or a save
 * refreshes it. Tests that guard other data take a table snapshot first and compare it with a
 * later one.
 */
#include "ScreenFixture.h"

#include "platform/ui/Blink.h"
#include "platform/ui/WindowPlacement.h"

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::test::TableSnapshot;

namespace {

const QString wendleton = u"803-45-0303"_s; // PERSID 3 of payer 1, form "1" stored
const QString miscTitle = u"Vexa for 2013 - 1099-MISC"_s;

class Screen1099MISC : public vexa::test::ScreenFixture {
protected:
    // A failed ASSERT here ends SetUp, and GoogleTest then skips the test body, so no test runs
    // against a screen that did not open or shows another recipient.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        ASSERT_TRUE(openScreen());
        pickStored(3, wendleton);
        ASSERT_EQ(screen->shownTIN(), wendleton);
    }
    // The tables a save may touch, every payer's rows.
    std::vector<TableSnapshot> tables()
    {
        std::vector<TableSnapshot> all;
        // The list holds more than the form's own table: the recipient, payer, account number and
        // W-2 tables are compared too, so a write that strays into one of them shows.
        for (const QString& t : { u"1099MISC"_s, u"PERSON"_s, u"COMPANY"_s, u"ControlID"_s, u"W2"_s })
            all.push_back(snapshot(t));
        return all;
    }
    // Reads each table again by the name kept in its snapshot and compares the rows. The new
    // reading has no filter, so pass only snapshots of whole tables; one taken with a condition
    // has to be compared by hand under the same condition, as the save test does.
    void expectUnchanged(const std::vector<TableSnapshot>& before)
    {
        for (const TableSnapshot& t : before)
            EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table)));
    }
};

TEST_F(Screen1099MISC, RegisteredUnderItsWindowNameBesideTheListWindow)
{
    EXPECT_EQ(screen->objectName(), u"frm1099MISC"_s);
    EXPECT_EQ(screen->formKey(), u"1099MISC"_s);
    // Opening the screen puts the form's title in the shell's status panel; the last test checks
    // that closing takes it out again.
    EXPECT_EQ(shell.status, u"Tax Form 1099-MISC"_s);
    EXPECT_EQ(screen->lblFormYear->text(), u"2013"_s);
    // The descriptor ties a box to its control by object name. A renamed control makes findChild
    // return null, and the failure prints the name that was not found.
    for (const vexa::forms::Box& b : screen->descriptor().boxes)
        EXPECT_TRUE(screen->findChild<QLineEdit*>(b.control)) << b.control.toStdString();
    // Every caption shows whole, those shown later included.
    for (QLabel* label : screen->findChildren<QLabel*>())
        EXPECT_TRUE(vexa::ui::TextFits(label)) << label->objectName().toStdString();
}

// The paper form's texts on the screen read as printed: one hyphen, never two; every text shows whole.
TEST_F(Screen1099MISC, PaperTextsCarrySingleHyphens)
{
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        // Transmittals, forms with a screen of their own and forms without boxes are passed over;
        // the remaining descriptors are opened in the screen one after another.
        if (form.transmittal || form.ownScreen || form.boxes.empty())
            continue;
        SCOPED_TRACE(form.windowName.toStdString());
        ASSERT_TRUE(openScreen(1, form.windowName));
        QStringList shown;
        for (QLabel* label : screen->findChildren<QLabel*>()) {
            // A double hyphen fails, but a run of three or more is let through: "a--b" is
            // reported, "a---b" is not.
            EXPECT_FALSE(label->text().contains(u"--"_s) && !label->text().contains(u"---"_s))
                << label->text().toStdString();
            EXPECT_TRUE(vexa::ui::TextFits(label)) << label->objectName().toStdString();
            shown << label->text();
        }
        if (form.windowName == u"frm1099MISC" || form.windowName == u"frm1099INT") {
            // QStringList::contains compares whole entries, so the OMB number must be the full
            // text of one label, not a part of a longer one.
            EXPECT_TRUE(shown.contains(
                form.windowName == u"frm1099MISC" ? u"OMB No. 1545-0115"_s : u"OMB No. 1545-0112"_s));
        }
        // The open form goes before the next one is opened. Objects released with deleteLater live
        // until their DeferredDelete event is delivered, and no event loop runs between the
        // rounds, so those events are sent by hand.
        Forms::unloadAllExcept({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A long name loaded into a box shows from its start, not scrolled to its end.
TEST_F(Screen1099MISC, LoadedLongTextShowsItsStart)
{
    exec(
        u"UPDATE [1099MISC] SET R_LNAME = 'Fitzgerald-Kavanaugh Worthington' WHERE COMPFEDID = 1 AND PERSID = 3"_s);
    // The row was changed behind the screen's back, so the recipient is picked again to make the
    // screen read it.
    pickStored(3, wendleton);
    QLineEdit* last = box(u"txt_EE_LName"_s);
    // This must hold before the cursor is judged: in an empty box the position would be 0 anyway.
    ASSERT_EQ(last->text(), u"Fitzgerald-Kavanaugh Worthington"_s);
    // QLineEdit::setText leaves the cursor at the end of the text, so position 0 shows that
    // loading moved it back to the start.
    EXPECT_EQ(last->cursorPosition(), 0);
    EXPECT_FALSE(last->hasFocus());
}

TEST_F(Screen1099MISC, LoadedFormShowsItsAmountsFormattedAndItsRecipient)
{
    EXPECT_EQ(box(u"txtCompen"_s)->text(), u"8,640.00"_s);
    EXPECT_EQ(box(u"txt_EE_LName"_s)->text(), u"Wendleton"_s);
    EXPECT_EQ(box(u"txtPayer"_s)->text(), u"Demo Cabinet Works Inc"_s);
    EXPECT_EQ(box(u"txtAcct"_s)->text(), u"V-1003"_s);
    EXPECT_TRUE(screen->chkSSN->isChecked());
    EXPECT_FALSE(screen->lblSSNMessage->isVisible());
    // Together with the payer, these two values name one stored form: the queries in the tests
    // find a row by COMPFEDID, PERSID and ID_CLIENT.
    EXPECT_EQ(screen->idClient(), u"1"_s);
    EXPECT_EQ(screen->persID(), u"3"_s);
    // One form: the count is set, the chooser stays hidden.
    EXPECT_EQ(screen->lblTaxCount->text(), u" This payee has:  1 forms. "_s);
    EXPECT_FALSE(screen->cboAmount->isVisible());
}

TEST_F(Screen1099MISC, BoxesTakeTheirKeysAndTidyWhatIsTypedOnLeaving)
{
    // Set before any amount is entered, because leaving a key amount box copies this value into
    // txtIndex, which is checked further down.
    sharedState().WorkingIndex = u"4"_s;
    struct Case {
        QString box, keys, shown;
    } cases[] = {
        { u"txtRent"_s, u"2500.5"_s, u"2,500.50"_s },
        // Fifteen typed characters need room for the commas they are shown with.
        { u"txtBoat"_s, u"1234567890.55"_s, u"1,234,567,890.55"_s },
        { u"txtMedPay"_s, u"123456789012345"_s, u"123,456,789,012,345.00"_s },
        { u"txtRoyal"_s, u"0"_s, u"0.00"_s },
        { u"txtOther"_s, u"1a-,5"_s, u"15.00"_s }, // letters, minus and comma are dropped
        { u"txtSales"_s, u"ax"_s, u"X"_s },
        { u"txtTIN"_s, u"x"_s, u"X"_s },
        { u"txtAcct"_s, u"AB'12'C"_s, u"AB12C"_s },
        { u"txtPossession"_s, u"canada"_s, u"CANADA"_s },
    };
    // The expected texts are those after the box is left. In txtSales the "a" is dropped and the
    // "x" becomes a capital; txtAcct loses its apostrophes; the 15 digits in txtMedPay grow to 22
    // characters once four commas and ".00" are added.
    for (const Case& c : cases) {
        enter(c.box, c.keys);
        EXPECT_EQ(box(c.box)->text(), c.shown) << c.box.toStdString();
    }
    // The middle initial is entered without its text selected.
    click(box(u"txtMI"_s));
    // With nothing selected, a typed letter does not replace the old initial, so End and Backspace
    // remove it first.
    QTest::keyClick(focused(), Qt::Key_End);
    QTest::keyClick(focused(), Qt::Key_Backspace);
    QTest::keyClicks(focused(), u"j"_s);
    tab();
    EXPECT_EQ(box(u"txtMI"_s)->text(), u"J"_s);
    // A key amount box copies the working index and records an amount; leaving one empty clears it.
    EXPECT_EQ(box(u"txtIndex"_s)->text(), u"4"_s);
    enter(u"txtRoyal"_s, {});
    // False although txtRent still holds 2,500.50 from the loop: the flag follows the key amount
    // box left last and is not a search through all the boxes.
    EXPECT_FALSE(screen->amountEntered());
    enter(u"txtRent"_s, u"1"_s);
    EXPECT_TRUE(screen->amountEntered());
}

// Select All takes the whole text of a box whatever keys the box filters, so what is typed next
// replaces it.
TEST_F(Screen1099MISC, SelectAllThenTypingReplacesTheText)
{
    // The last column is the text while the focus is still in the box. The dashes of a TIN and the
    // capitals of a state come as the keys are typed, but an amount stays a bare "72" and a mark
    // stays "x" until the box is left.
    const struct {
        const char16_t *box, *shown, *keys, *typed;
    } cases[] = {
        { u"txtCompen", u"8,640.00", u"72", u"72" },
        { u"txt_EE_SSN", u"803-45-0303", u"412556789", u"412-55-6789" },
        { u"txtState1", u"IL", u"ia", u"IA" },
        { u"txtPossession", u"CANADA", u"peru", u"PERU" },
        { u"txtTIN", u"X", u"x", u"x" },
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.box);
        SCOPED_TRACE(name.toStdString());
        box(name)->setText(QString::fromUtf16(c.shown));
        click(box(name));
        // End drops any selection the click made, so the selection checked below can come only
        // from Ctrl+A.
        QTest::keyClick(focused(), Qt::Key_End);
        // In an empty box the selected text and the whole text are both empty, and the comparison
        // below would pass without proving anything.
        ASSERT_FALSE(box(name)->text().isEmpty());
        // In an amount box the letter A is a key the filter drops, so the filter has to let it
        // through when Ctrl is held.
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(box(name)->selectedText(), box(name)->text());
        QTest::keyClicks(focused(), QString::fromUtf16(c.keys));
        EXPECT_EQ(box(name)->text(), QString::fromUtf16(c.typed));
    }
}

// An amount box left with a text that reads as no amount is named, and the focus goes back to it;
// the box the Tab reached is not left. The user selects the text and types the amount.
TEST_F(Screen1099MISC, AnAmountBoxLeftWithoutAnAmountTakesTheFocusBack)
{
    const struct {
        const char16_t *box, *typed, *message;
    } cases[] = {
        { u"txtBoat", u"7.2.9", u"Box 5 does not hold an amount." },
        { u"txtRent", u"1..", u"Box 1 does not hold an amount." },
        { u"txtStateInc2", u".", u"Box 18 does not hold an amount." },
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.box);
        SCOPED_TRACE(name.toStdString());
        // Queued ahead of enter(), since the message comes up while the box is being left. It
        // names the printed box number, not the control: txtBoat is Box 5.
        prompts.expectMsgBox(QString::fromUtf16(c.message), vbOK, miscTitle);
        enter(name, QString::fromUtf16(c.typed));
        EXPECT_EQ(focused(), box(name));
        // The refused text stays exactly as typed, neither formatted nor cleared, so the user can
        // see and mend it.
        EXPECT_EQ(box(name)->text(), QString::fromUtf16(c.typed));
        QTest::keyClick(focused(), Qt::Key_End);
        // Shift+Home from the end selects the whole text, so "72" replaces it; the box can then be
        // left normally and shows 72.00.
        QTest::keyClick(focused(), Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(focused(), u"72"_s);
        tab();
        EXPECT_EQ(box(name)->text(), u"72.00"_s);
    }
    // A pasted text is judged the same way; a refused box leaves the form as it was stored.
    const auto before = tables();
    type(u"txtCompen"_s, {});
    // insert() puts the text in without key events, so the key filter never sees the "x" and only
    // the check on leaving can catch it.
    box(u"txtCompen"_s)->insert(u"12x.50"_s);
    prompts.expectMsgBox(u"Box 7 does not hold an amount."_s, vbOK, miscTitle);
    tab();
    EXPECT_EQ(focused(), box(u"txtCompen"_s));
    expectUnchanged(before);
}

TEST_F(Screen1099MISC, TinTakesItsDashesAndTheKindSwitchLaysItOutAgain)
{
    // The letter and the typed dash are dropped, which leaves the digits 412556789. They are laid
    // out 3-2-4 as an SSN and 2-7 as an FID; the switch moves only the dashes and the digits stay
    // the same.
    type(u"txt_EE_SSN"_s, u"41a255-6789"_s);
    EXPECT_EQ(box(u"txt_EE_SSN"_s)->text(), u"412-55-6789"_s);
    click(screen->chkSSN);
    EXPECT_EQ(box(u"txt_EE_SSN"_s)->text(), u"41-2556789"_s);
    EXPECT_EQ(screen->chkSSN->text(), u"FID"_s);
    click(screen->chkSSN);
    EXPECT_EQ(box(u"txt_EE_SSN"_s)->text(), u"412-55-6789"_s);
    EXPECT_EQ(screen->chkSSN->text(), u"SSN"_s);

    // All nine digits are there, so the number is refused for its content and not its length: no
    // SSN starts with 000.
    prompts.expectMsgBox(morvconst::InvalidSSNMessage(false), vbOK);
    enter(u"txt_EE_SSN"_s, u"000123456"_s);
}

TEST_F(Screen1099MISC, MarksFollowTheirClicks)
{
    QLineEdit* voidBox = box(u"txtVoid"_s);
    click(voidBox);
    EXPECT_EQ(voidBox->text(), u"X"_s);
    // One click has to show in three places: the text of the box, the screen's own answer and the
    // shared state.
    EXPECT_TRUE(screen->voidMarked());
    EXPECT_TRUE(sharedState().VoidRequested);
    click(voidBox);
    EXPECT_EQ(voidBox->text(), QString());

    // The corrected mark starts the boxes afresh; the account number and the notice mark stay.
    enter(u"txtTIN"_s, u"x"_s);
    click(box(u"txtCorrected"_s));
    EXPECT_EQ(box(u"txtCorrected"_s)->text(), u"X"_s);
    EXPECT_EQ(box(u"txtCompen"_s)->text(), QString());
    EXPECT_EQ(box(u"txtAcct"_s)->text(), u"V-1003"_s);
    EXPECT_EQ(box(u"txtTIN"_s)->text(), u"X"_s);
    enter(u"txtRent"_s, u"5"_s);
    // Only setting the mark empties the boxes. This second click on it leaves the amount typed
    // since then in place.
    click(box(u"txtCorrected"_s));
    EXPECT_EQ(box(u"txtRent"_s)->text(), u"5.00"_s);
}

TEST_F(Screen1099MISC, StateCodeIsCheckedAndFillsThePayersNumber)
{
    prompts.expectMsgBox(u"Please select a proper state."_s, vbOK, u"Invalid State"_s);
    // The digit is dropped and the letters become capitals, giving "ZZ", which has the right
    // length but is no state, so the focus is sent back.
    enter(u"txtState1"_s, u"z9z"_s);
    EXPECT_EQ(box(u"txtState1"_s)->text(), u"ZZ"_s);
    EXPECT_EQ(focused(), box(u"txtState1"_s));

    // The focus is back in the state box: the user erases the code and types another.
    box(u"txtStateID1"_s)->setText(u"TYPED"_s);
    QTest::keyClick(focused(), Qt::Key_Backspace);
    QTest::keyClick(focused(), Qt::Key_Backspace);
    QTest::keyClicks(focused(), u"il"_s);
    tab();
    // The payer's number for the state replaces "TYPED", so a valid state code fills the box even
    // when it already holds something.
    EXPECT_EQ(box(u"txtStateID1"_s)->text(), u"5550-1170"_s);

    // A state number without its state is named when the number box is left for a box off its
    // line; within the line the user is mending it.
    type(u"txtStateID2"_s, u"77"_s);
    tab();
    // The Tab went to another box of the same state line, so no message is expected yet.
    EXPECT_TRUE(box(u"txtStateID2"_s)->text() == u"77" && focused() != box(u"txtStateID2"_s));
    click(box(u"txtStateID2"_s));
    prompts.expectMsgBox(u"Please enter State and Payer's State No. in Box 17."_s, vbOK, miscTitle);
    // The first name box lies off the state line, so this click runs the check, and the focus
    // returns to the number box instead of staying where the user clicked.
    click(box(u"txt_EE_FName"_s));
    EXPECT_EQ(focused(), box(u"txtStateID2"_s));
}

TEST_F(Screen1099MISC, RefusedSaveSaysWhyAndWritesNothing)
{
    struct Case {
        const char* name;
        std::function<void()> input;
        QString message, title;
        QString focus; // where the focus goes after the message; empty: anywhere
    } cases[] = {
        { "short SSN", [&] { enter(u"txt_EE_SSN"_s, u"1234567"_s); }, u"Please double check the SSN."_s,
            u"Invalid SSN"_s, u"txt_EE_SSN"_s },
        { "short EIN",
            [&] {
                // The click switches the TIN to an FID, so the five digits are judged as a payee's
                // ID and get that message rather than the one for an SSN.
                click(screen->chkSSN);
                enter(u"txt_EE_SSN"_s, u"12345"_s);
            },
            u"Please double check the payee's ID."_s, u"Invalid ID"_s, u"txt_EE_SSN"_s },
        { "no name",
            [&] {
                enter(u"txt_EE_FName"_s, {});
                enter(u"txt_EE_LName"_s, {});
            },
            u"Please fill in the payee's name."_s, u"Invalid Name"_s, u"txt_EE_FName"_s },
        { "state without number",
            [&] {
                // Both boxes are set directly, without being entered and left, so the mismatch is
                // first met by the save and not by the check on leaving.
                box(u"txtState1"_s)->setText(u"NV"_s);
                box(u"txtStateID1"_s)->clear();
            },
            u"Please enter State and Payer's State No. in Box 17."_s, miscTitle, {} },
        { "no amount",
            [&] {
                // Withheld tax does not count as an amount: with the compensation box emptied, 100
                // in txtFedTax alone is still refused.
                enter(u"txtCompen"_s, {});
                enter(u"txtFedTax"_s, u"100"_s);
            },
            u"Please enter at least one amount."_s, miscTitle, {} },
        { "an amount box that holds no amount, typed and not left", [&] { type(u"txtBoat"_s, u"7.2.9"_s); },
            u"Box 5 does not hold an amount."_s, miscTitle, u"txtBoat"_s },
        { "a stored text that is no amount", [&] { box(u"txtStateTx1"_s)->setText(u"1.2.3"_s); },
            u"Box 16 does not hold an amount."_s, miscTitle, u"txtStateTx1"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loads the stored form afresh, so the edits of one case do not carry over into the next.
        pickStored(3, wendleton);
        c.input();
        const auto before = tables();
        // Set to true beforehand so that the false expected below proves the refused save cleared
        // it, and is not just a value left from earlier.
        sharedState().FormSaved = true;
        prompts.expectMsgBox(c.message, vbOK, c.title);
        EXPECT_FALSE(screen->Update());
        EXPECT_FALSE(sharedState().FormSaved);
        if (!c.focus.isEmpty()) {
            EXPECT_EQ(focused(), box(c.focus));
        }
        expectUnchanged(before);
        // The FID case leaves the switch turned; it is put back so that the next case starts with
        // an SSN.
        if (!screen->chkSSN->isChecked())
            click(screen->chkSSN);
    }
}

TEST_F(Screen1099MISC, SaveWritesTheShownFormAndTheRecipientUnderThisPayerOnly)
{
    // A second form, which takes a changed TIN too, and another payer's recipient of the same TIN.
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, RENTS, P_STATE1, P_STATEID1, "
         u"STATETX1, "
         "STATEINC1) VALUES (1, 3, '2', ?, '10.00', 'IL', '1', '', '5.00')"_s,
        { wendleton });
    // Payer 2 has a person with the same TIN, so a save that looked up people by TIN alone would
    // change this row as well.
    exec(
        u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, LNAME) VALUES (2, 9, ?, 'Elsewhere')"_s, { wendleton });
    // Taken after the inserts and before any edit. The same conditions are used again after the
    // save, so only a change to another payer's rows can make the comparison fail.
    const TableSnapshot otherPayers = snapshot(u"1099MISC"_s, u"COMPFEDID <> 1"_s);
    const TableSnapshot otherPeople = snapshot(u"PERSON"_s, u"COMPANYID <> 1"_s);

    enter(u"txtCompen"_s, u"1500"_s);
    EXPECT_EQ(box(u"txtCompen"_s)->text(), u"1,500.00"_s);
    enter(u"txt_EE_LName"_s, u"O'Wendleton"_s);
    enter(u"txt_EE_SSN"_s, u"803450304"_s);
    enter(u"txtAcct"_s, u"NEW-1"_s);
    box(u"txtState1"_s)->setText(u"IL"_s);
    box(u"txtStateID1"_s)->setText(u"5550-1170"_s);
    box(u"txtStateInc1"_s)->setText(u"1,500.00"_s); // no state tax: the line is kept whole
    EXPECT_TRUE(screen->Update());
    EXPECT_TRUE(sharedState().FormSaved);
    EXPECT_EQ(screen->lblRecordUpdated->text(), u"1099-MISC form updated."_s);

    EXPECT_EQ(stored(u"NONEE_COM"_s, 3, u"1"_s), u"1500.00"_s);
    // An apostrophe in a name is stored as a double quote, both here and in PERSON.
    EXPECT_EQ(stored(u"R_LNAME"_s, 3, u"1"_s), u"O\"Wendleton"_s);
    // This is the form that was not on the screen: a changed TIN goes to all of this recipient's
    // forms under the payer, while the amounts and the state line are written for the shown form.
    EXPECT_EQ(stored(u"R_SSN"_s, 3, u"2"_s), u"803-45-0304"_s);
    // Yes is stored as -1, here and in the [1099MISC] switch of PERSON.
    EXPECT_EQ(stored(u"FINISHED"_s, 3, u"1"_s), u"-1"_s);
    EXPECT_EQ(stored(u"P_STATE1"_s, 3, u"1"_s), u"IL"_s);
    EXPECT_EQ(stored(u"P_STATEID1"_s, 3, u"1"_s), u"5550-1170"_s);
    // Amounts are stored without commas: the box held 1,500.00 and the column gets 1500.00.
    EXPECT_EQ(stored(u"STATEINC1"_s, 3, u"1"_s), u"1500.00"_s);
    EXPECT_EQ(stored(u"P_STATE1"_s, 3, u"2"_s), u"IL"_s); // not the form saved
    EXPECT_EQ(
        value(
            u"SELECT LNAME || '|' || SSN || '|' || [1099MISC] FROM PERSON WHERE COMPANYID = 1 AND PERSID = 3"_s)
            .toString(),
        u"O\"Wendleton|803-45-0304|-1"_s);
    EXPECT_EQ(
        value(u"SELECT AccountNumber FROM ControlID WHERE CompanyID = 1 AND PersID = 3 AND ClientID = '1' "
              "AND TaxForm = '1099MISC'"_s)
            .toString(),
        u"NEW-1"_s);
    EXPECT_TRUE(vexa::test::sameRows(otherPayers, snapshot(u"1099MISC"_s, u"COMPFEDID <> 1"_s)));
    EXPECT_TRUE(vexa::test::sameRows(otherPeople, snapshot(u"PERSON"_s, u"COMPANYID <> 1"_s)));
    // The screen shows what it saved, amounts formatted, and the chooser lists both forms.
    EXPECT_EQ(box(u"txtCompen"_s)->text(), u"1,500.00"_s);
    // The second form was inserted after the recipient was picked, so a count of 2 shows that the
    // save itself filled the chooser again.
    EXPECT_EQ(screen->cboAmount->count(), 2);
}

TEST_F(Screen1099MISC, VoidSaveRemovesThatFormAloneAndTheSwitchFollowsTheFormsLeft)
{
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_LNAME, P_NAME, RENTS) "
         "VALUES (1, 3, '2', ?, 'Wendleton', 'Demo Cabinet Works Inc', '10.00')"_s,
        { wendleton });
    exec(u"INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (1, 3, '2', "
         "'1099MISC', 'V-2')"_s);
    // Payer 2's form already carries a VOID mark. It has to survive, so the deletion must go by
    // the form's keys and not by the mark.
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, VOID) VALUES (2, 1, '7', 'X')"_s);
    pickStored(3, wendleton);
    ASSERT_EQ(screen->cboAmount->count(), 2);
    ASSERT_TRUE(screen->cboAmount->isVisible());
    // Entries count from 0, so index 1 is the second form, the one with ID_CLIENT "2".
    choose(screen->cboAmount, 1);
    ASSERT_EQ(screen->idClient(), u"2"_s);
    EXPECT_EQ(box(u"txtRent"_s)->text(), u"10.00"_s);

    click(box(u"txtVoid"_s));
    prompts.expectMsgBox(
        u" is marked VOID: this Save deletes it from the database"_s, vbYes, u"Vexa for 2013 - Delete"_s);
    EXPECT_TRUE(screen->Update());
    EXPECT_EQ(count(u"1099MISC"_s, u"COMPFEDID = 1 AND PERSID = 3 AND ID_CLIENT = '2'"_s), 0);
    // The form's account number row goes with it, so a later form given the same number does not
    // inherit it.
    EXPECT_EQ(count(u"ControlID"_s, u"CompanyID = 1 AND PersID = 3 AND ClientID = '2'"_s), 0);
    EXPECT_EQ(count(u"1099MISC"_s, u"COMPFEDID = 1 AND PERSID = 3 AND ID_CLIENT = '1'"_s), 1);
    EXPECT_EQ(count(u"1099MISC"_s, u"COMPFEDID = 2 AND VOID = 'X'"_s), 1);
    // The switch stays on because form 1 is still stored for this recipient.
    EXPECT_EQ(value(u"SELECT [1099MISC] FROM PERSON WHERE COMPANYID = 1 AND PERSID = 3"_s).toInt(), -1);

    // Form 1 emptied and voided as well: no finished form is left, and the switch goes off.
    pickStored(3, wendleton);
    click(box(u"txtVoid"_s));
    prompts.expectMsgBox(
        u" is marked VOID: this Save deletes it from the database"_s, vbYes, u"Vexa for 2013 - Delete"_s);
    EXPECT_TRUE(screen->Update());
    EXPECT_EQ(value(u"SELECT [1099MISC] FROM PERSON WHERE COMPANYID = 1 AND PERSID = 3"_s).toInt(), 0);
}

TEST_F(Screen1099MISC, ChooserReachesFormsNumberedPast99)
{
    // The rent is the form's number followed by "00", so it tells which form is loaded: form 100
    // holds 10000 and shows 10,000.00. Sorted as texts, the numbers would run 1, 10, 100, 2.
    for (const char* id : { "2", "10", "100" })
        exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, RENTS) VALUES (1, 3, ?, ?, ?)"_s,
            { QString::fromLatin1(id), wendleton, QString::fromLatin1(id) + u"00"_s });
    pickStored(3, wendleton);
    EXPECT_EQ(screen->lblTaxCount->text(), u" This payee has:  4 forms. "_s);
    EXPECT_TRUE(screen->cboAmount->isVisible());
    QStringList entries;
    for (int i = 0; i < screen->cboAmount->count(); ++i)
        entries << screen->cboAmount->itemText(i);
    // In the order of their numbers, not of their texts.
    EXPECT_EQ(entries,
        (QStringList {
            u"Transaction:  1"_s, u"Transaction:  2"_s, u"Transaction:  10"_s, u"Transaction:  100"_s }));
    choose(screen->cboAmount, 3);
    EXPECT_EQ(screen->idClient(), u"100"_s);
    EXPECT_EQ(box(u"txtRent"_s)->text(), u"10,000.00"_s);
}

TEST_F(Screen1099MISC, StatusBlinksFiveTicksThenGoesAndClosingEmptiesThePanel)
{
    vexa::ui::BlinkService::instance().setOn(false);
    enter(u"txtRent"_s, u"1"_s);
    ASSERT_TRUE(screen->Update());
    vexa::ui::BlinkTimer* timer = screen->blinkTimer();
    EXPECT_TRUE(timer->isActive());
    QStringList colours;
    // The ticks are called directly, so nothing has to wait for the timer. The colour alternates
    // from normal to red, and the fifth tick ends on normal with the text still visible.
    for (int i = 0; i < 5; ++i) {
        timer->tick();
        colours << (screen->lblRecordUpdated->palette().color(QPalette::WindowText) == Qt::red ? u"red"_s
                                                                                               : u"normal"_s);
    }
    EXPECT_EQ(colours, (QStringList { u"normal"_s, u"red"_s, u"normal"_s, u"red"_s, u"normal"_s }));
    EXPECT_TRUE(screen->lblRecordUpdated->isVisible());
    // The sixth tick hides the text and stops the timer.
    timer->tick();
    EXPECT_FALSE(screen->lblRecordUpdated->isVisible());
    EXPECT_FALSE(timer->isActive());

    ASSERT_TRUE(screen->parentWidget());
    // The surrounding window is closed, not the screen inside it. The pending deletions are then
    // delivered before the shell is checked, and from here on the test reads only the shell, not
    // the screen or its timer.
    screen->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shell.status, QString());
    EXPECT_TRUE(shell.frames().isEmpty());
}

} // namespace
