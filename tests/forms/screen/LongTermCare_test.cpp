// A new user's first session with the 1099-LTC on the demonstration file, through the tax form list
// window and the family's entry screen: the two pairs of marks of which one may be set, the date
// certified, and the insured's block, kept with the form and never carried to other forms.
#include "ListSession.h"

#include "formlist/ui/frmDataList.h"
#include "forms/records/FormRecords.h"
#include "platform/ui/WindowPlacement.h"

#include "support/UserInput.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::test::input::clickLine;

namespace {

class CareSession : public vexa::test::ListSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"1099LTC"_s, u"Demo Retirement Plan Trust"_s);
    }
    // Wickham-Tate is recipient 1 of payer 3.
    QString herForms()
    {
        return value(u"SELECT GROUP_CONCAT(ID_CLIENT || ':' || COALESCE(GROSS_LTC, '') || ':' || "
                     "COALESCE(DEATHPAID, '') || ':' || COALESCE(PERDIEM, '') || COALESCE(REIMBURSED, '') || "
                     "':' || COALESCE(CHRONICALLY, '') || COALESCE(TERMINALLY, '') || ':' || "
                     "COALESCE(TXTDATE, '') || ':' || COALESCE(INS_SSN, '') || ':' || FINISHED, ' ') FROM "
                     "(SELECT * FROM [1099LTC] WHERE COMPFEDID = 3 AND PERSID = 1 ORDER BY ID_CLIENT)"_s)
            .toString();
    }
    int herSwitch()
    {
        return value(u"SELECT [1099LTC] FROM PERSON WHERE COMPANYID = 3 AND PERSID = 1"_s).toInt();
    }
    QString row(const QString& table, const QString& columns, const QString& where)
    {
        return value(u"SELECT %2 FROM [%1] WHERE %3"_s.arg(table, columns, where)).toString();
    }
    // Replaces what a box holds, then Tab.
    void retype(const QString& name, const QString& keys)
    {
        click(box(name));
        QTest::keyClick(focused(), Qt::Key_Home);
        QTest::keyClick(focused(), Qt::Key_End, Qt::ShiftModifier);
        if (keys.isEmpty())
            QTest::keyClick(focused(), Qt::Key_Backspace);
        else
            QTest::keyClicks(focused(), keys);
        tab();
    }
};

TEST_F(CareSession, TriedAsANewUserWould)
{
    ASSERT_EQ(count(u"1099LTC"_s), 0);
    const QString dateMessage = u"Please enter a valid date."_s;

    // 1. Wickham-Tate from the left list; the pairs keep one mark each, by click and by key.
    clickLine(list->lstEmployee, u"Wickham-Tate"_s);
    enter(u"txtLTCBenefit"_s, u"5400"_s);
    EXPECT_EQ(box(u"txtLTCBenefit"_s)->text(), u"5,400.00"_s);
    click(box(u"txtDiem"_s));
    click(box(u"txtReimbursed"_s));
    EXPECT_EQ(box(u"txtDiem"_s)->text(), QString());
    EXPECT_EQ(box(u"txtReimbursed"_s)->text(), u"X"_s);
    enter(u"txtChronical"_s, u"x"_s);
    EXPECT_EQ(box(u"txtChronical"_s)->text(), u"X"_s);
    enter(u"txtTerminal"_s, u"x"_s);
    EXPECT_EQ(box(u"txtChronical"_s)->text(), QString());
    EXPECT_EQ(box(u"txtTerminal"_s)->text(), u"X"_s);
    enter(u"txtDate"_s, u"2/1/2013"_s);
    EXPECT_EQ(box(u"txtDate"_s)->text(), u"02/01/2013"_s);
    enter(u"txtINS_SSN"_s, u"807220707"_s);
    EXPECT_EQ(box(u"txtINS_SSN"_s)->text(), u"807-22-0707"_s);
    enter(u"txtINS_Name"_s, u"Harold O'Tate"_s);
    // His address whole: street, city, state and ZIP code.
    enter(u"txtINS_Address"_s, u"480 Notional Way"_s);
    enter(u"txtINS_City"_s, u"Aurora"_s);
    enter(u"txtINS_State"_s, u"c1o"_s);
    EXPECT_EQ(box(u"txtINS_State"_s)->text(), u"CO"_s);
    enter(u"txtINS_Zip"_s, u"80012"_s);
    EXPECT_EQ(box(u"txtINS_Zip"_s)->text(), u"80012"_s);
    enter(u"txtAcct"_s, u"L-1"_s);
    click(list->cmdSave);
    EXPECT_EQ(herForms(), u"1:5400.00::X:X:02/01/2013:807-22-0707:-1"_s);
    EXPECT_EQ(row(u"1099LTC"_s, u"PA_NAME || '|' || INS_NAME || '|' || INS_STATE || '|' || INS_ZIP"_s,
                  u"COMPFEDID = 3 AND PERSID = 1"_s),
        u"Demo Retirement Plan Trust|Harold O\"Tate|CO|80012"_s);
    EXPECT_EQ(herSwitch(), -1);

    // 2. An insured's number the SSN test refuses: told on leaving and refused by Save, nothing
    // written; emptied, the form saves.
    std::vector<vexa::test::TableSnapshot> before;
    for (const QString& t : { u"1099LTC"_s, u"PERSON"_s, u"ControlID"_s })
        before.push_back(snapshot(t));
    clickLine(list->lstFinishedW2, u"Wickham-Tate"_s);
    EXPECT_EQ(box(u"txtINS_Name"_s)->text(), u"Harold O'Tate"_s);
    prompts.expectMsgBox(u"SSN"_s, vbOK);
    retype(u"txtINS_SSN"_s, u"000123456"_s);
    EXPECT_EQ(box(u"txtINS_SSN"_s)->text(), u"000-12-3456"_s);
    prompts.expectMsgBox(u"SSN"_s, vbOK);
    click(list->cmdSave);
    for (const auto& t : before)
        EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table))) << t.table.toStdString();
    retype(u"txtINS_SSN"_s, {});
    click(list->cmdSave);
    EXPECT_TRUE(sharedState().FormSaved);
    EXPECT_EQ(herForms(), u"1:5400.00::X:X:02/01/2013::-1"_s);

    // 3. A second form needs its date; then deleted (marked void), it goes with its account number.
    clickLine(list->lstFinishedW2, u"Wickham-Tate"_s);
    prompts.expectMsgBox(u"Would you like to create new \r\n1099LTC tax for the SAME policyholder?"_s, vbYes,
        u"New 1099-LTC"_s);
    click(list->cmdNew);
    EXPECT_EQ(box(u"txtINS_Name"_s)->text(), QString());
    enter(u"txtDeath"_s, u"100"_s);
    prompts.expectMsgBox(dateMessage, vbOK);
    click(list->cmdSave);
    EXPECT_EQ(herForms(), u"1:5400.00::X:X:02/01/2013::-1"_s);
    // Leaving the date box with no date says so in its own words.
    prompts.expectMsgBox(u"Please enter a valid date - XX/XX/XXXX."_s, vbOK);
    enter(u"txtDate"_s, u"13/45/2013"_s);
    retype(u"txtDate"_s, u"03/01/2013"_s);
    click(list->cmdSave);
    EXPECT_EQ(herForms(), u"1:5400.00::X:X:02/01/2013::-1 2::100.00:::03/01/2013::-1"_s);
    EXPECT_EQ(row(u"ControlID"_s, u"COUNT(*)"_s, u"CompanyID = 3 AND TaxForm = '1099LTC'"_s), u"2"_s);
    clickLine(list->lstFinishedW2, u"Wickham-Tate"_s);
    choose(screen->cboAmount, screen->cboAmount->findText(u"     2"_s, Qt::MatchEndsWith));
    ASSERT_EQ(screen->idClient(), u"2"_s);
    prompts.expectMsgBox(u"Are you sure you want to delete this tax transaction?"_s, vbYes);
    click(list->cmdDelete);
    EXPECT_EQ(herForms(), u"1:5400.00::X:X:02/01/2013::-1"_s);
    EXPECT_EQ(
        row(u"ControlID"_s, u"GROUP_CONCAT(ClientID)"_s, u"CompanyID = 3 AND TaxForm = '1099LTC'"_s), u"1"_s);
    EXPECT_EQ(herSwitch(), -1);

    // 4. Renamed here: her 1099-R follows, the insured stays as typed, the other payers do not move.
    const auto others = snapshot(u"PERSON"_s, u"COMPANYID <> 3"_s);
    clickLine(list->lstFinishedW2, u"Wickham-Tate"_s);
    EXPECT_EQ(screen->idClient(), u"1"_s);
    EXPECT_EQ(box(u"txtVoid"_s)->text(), QString());
    retype(u"txt_EE_LName"_s, u"O'Wickham-Tate"_s);
    click(list->cmdSave);
    EXPECT_EQ(row(u"1099R"_s, u"R_LNAME"_s, u"COMPFEDID = 3 AND PERSID = 1"_s), u"O\"Wickham-Tate"_s);
    EXPECT_EQ(row(u"1099LTC"_s, u"PO_LNAME || '|' || INS_NAME"_s, u"COMPFEDID = 3 AND PERSID = 1"_s),
        u"O\"Wickham-Tate|Harold O\"Tate"_s);
    EXPECT_TRUE(vexa::test::sameRows(others, snapshot(u"PERSON"_s, u"COMPANYID <> 3"_s)));

    // The print totals row of the one finished form.
    exec(u"DELETE FROM Print99LTC"_s);
    ASSERT_EQ(vexa::forms::PrintTotals::create(*vexa::forms::findForm(u"1099LTC"_s), 3),
        vexa::forms::PrintTotals::Status::Done);
    EXPECT_EQ(
        row(u"Print99LTC"_s, u"PA_PHONE || '|' || GROSS_LTC || '|' || DEATHPAID"_s, u"PO_LNAME = 'ZZZ'"_s),
        u"1|5400.00|-0-"_s);

    // The screen's own Close leaves no empty frame behind.
    screen->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(screen);
}

// The insured's SSN pasted with blanks around it (a space, a no-break space, a tab), whole or as nine
// bare digits, is taken without them; one stored with a blank or without its dashes is shown as the
// save stores it, and an unchanged Save stores it so.
TEST_F(CareSession, TheInsuredsSsnPastedOrStoredWithBlanksIsTakenWithout)
{
    clickLine(list->lstEmployee, u"Wickham-Tate"_s);
    enter(u"txtLTCBenefit"_s, u"5400"_s);
    enter(u"txtDate"_s, u"2/1/2013"_s);
    for (const QString& pasted :
        { u" 807-22-0707"_s, u"807-22-0707\t"_s, u"\u00A0807220707\u3000"_s, u"807220707"_s }) {
        SCOPED_TRACE(pasted.toStdString());
        click(box(u"txtINS_SSN"_s));
        QTest::keyClick(focused(), Qt::Key_Home);
        QTest::keyClick(focused(), Qt::Key_End, Qt::ShiftModifier);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box(u"txtINS_SSN"_s)->text(), u"807-22-0707"_s);
    }
    tab();
    click(list->cmdSave);
    ASSERT_TRUE(sharedState().FormSaved);
    EXPECT_EQ(row(u"1099LTC"_s, u"INS_SSN"_s, u"COMPFEDID = 3 AND PERSID = 1"_s), u"807-22-0707"_s);
    for (const QString& kept : { u" 807-22-0707"_s, u"807-22-0707\u00A0"_s, u"\t807220707"_s }) {
        SCOPED_TRACE(kept.toStdString());
        exec(u"UPDATE [1099LTC] SET INS_SSN = ? WHERE COMPFEDID = 3 AND PERSID = 1"_s, { kept });
        clickLine(list->lstFinishedW2, u"Wickham-Tate"_s);
        EXPECT_EQ(box(u"txtINS_SSN"_s)->text(), u"807-22-0707"_s);
        sharedState().FormSaved = false;
        click(list->cmdSave);
        EXPECT_TRUE(sharedState().FormSaved);
        EXPECT_EQ(row(u"1099LTC"_s, u"INS_SSN"_s, u"COMPFEDID = 3 AND PERSID = 1"_s), u"807-22-0707"_s);
    }
}

// The corrected mark empties the boxes, the marks, the date and the insured, and keeps the
// policyholder and the account number.
TEST_F(CareSession, TheCorrectedMarkEmptiesTheInsuredWithTheBoxes)
{
    clickLine(list->lstEmployee, u"Wickham-Tate"_s);
    enter(u"txtLTCBenefit"_s, u"5400"_s);
    click(box(u"txtContract"_s));
    enter(u"txtDate"_s, u"2/1/2013"_s);
    enter(u"txtINS_SSN"_s, u"807220707"_s);
    enter(u"txtINS_Name"_s, u"Harold Tate"_s);
    enter(u"txtINS_City"_s, u"Aurora"_s);
    enter(u"txtAcct"_s, u"L-1"_s);
    click(box(u"txtCorrected"_s));
    for (const QString& c : { u"txtLTCBenefit"_s, u"txtContract"_s, u"txtDate"_s, u"txtINS_SSN"_s,
             u"txtINS_Name"_s, u"txtINS_City"_s })
        EXPECT_EQ(box(c)->text(), QString()) << c.toStdString();
    EXPECT_EQ(box(u"txtCorrected"_s)->text(), u"X"_s);
    EXPECT_EQ(box(u"txtAcct"_s)->text(), u"L-1"_s);
    EXPECT_EQ(box(u"txt_EE_LName"_s)->text(), u"Wickham-Tate"_s);
}

// Run under xvfb-run with VEXA_SCREENSHOTS naming a folder: the screen with a form shown.
TEST_F(CareSession, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    clickLine(list->lstEmployee, u"Wickham-Tate"_s);
    enter(u"txtLTCBenefit"_s, u"5400"_s);
    click(box(u"txtDiem"_s));
    click(box(u"txtTerminal"_s));
    enter(u"txtDate"_s, u"2/1/2013"_s);
    enter(u"txtINS_SSN"_s, u"807220707"_s);
    enter(u"txtINS_Name"_s, u"Harold O'Tate"_s);
    enter(u"txtINS_Address"_s, u"14 Imaginary Lane"_s);
    enter(u"txtINS_City"_s, u"Aurora"_s);
    enter(u"txtINS_State"_s, u"co"_s);
    enter(u"txtINS_Zip"_s, u"80012"_s);
    EXPECT_TRUE(vexa::ui::OuterWindow(screen)->grab().save(QDir(out).filePath(u"frm1099LTC.png"_s)));
}

} // namespace
