// A new user's first session with the W-2G on the demonstration file, through the tax form list
// window and the family's entry screen under the W-2G's own box names: the date won and the tax
// withheld in each other's columns, the state box that looks up the payer's number, the corrected
// mark, and Delete on a screen without a void box.
#include "ListSession.h"

#include "formlist/ui/frmDataList.h"
#include "forms/records/FormRecords.h"
#include "platform/ui/Blink.h"
#include "platform/ui/WindowPlacement.h"

#include "support/UserInput.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::test::input::clickLine;

namespace {

class WinningsSession : public vexa::test::ListSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A payer known by its owner's SSN alone, whose recipient shares Hollister's number.
        exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, E_SSN, Name) VALUES (4, '', '807-55-1234', "
             "'Demo Sole Owner')"_s);
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, FNAME, LNAME, COMP_ID) VALUES (4, 1, "
             "'801-24-0101', 'Avery', 'Hollister', '807-55-1234')"_s);
        // The screen has no suffix box: a save leaves the stored one alone.
        exec(u"UPDATE PERSON SET SUFFIX = 'JR' WHERE COMPANYID = 1 AND PERSID = 1"_s);
        start(u"W2G"_s, u"Demo Cabinet Works Inc"_s);
    }
    // Hollister is recipient 1 of payer 1.
    QString hisForms()
    {
        return value(
            u"SELECT GROUP_CONCAT(ID_CLIENT || ':' || COALESCE(Box1, '') || ':' || COALESCE(Box4, '') "
            "|| ':' || COALESCE(Box2, '') || ':' || COALESCE(Box13a, '') || ':' || COALESCE(Box13b, '') "
            "|| ':' || COALESCE(CORRECTED, '') || ':' || FINISHED, ' ') FROM (SELECT * FROM W2G WHERE "
            "COMPFEDID = 1 AND PERSID = 1 ORDER BY ID_CLIENT)"_s)
            .toString();
    }
    int hisSwitch() { return value(u"SELECT W2G FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s).toInt(); }
};

TEST_F(WinningsSession, TriedAsANewUserWould)
{
    ASSERT_EQ(count(u"W2G"_s), 0);
    const auto soleOwner = snapshot(u"PERSON"_s, u"COMPANYID = 4"_s);
    EXPECT_TRUE(screen->windowTitle().contains(u"does not support E-File"_s))
        << screen->windowTitle().toStdString();

    // 1. Hollister: the date won lands in Box4, the tax withheld in Box2; the state brings the
    // payer's number.
    clickLine(list->lstEmployee, u"Hollister"_s);
    EXPECT_EQ(box(u"txtFullName"_s)->text(), u"Demo Cabinet Works Inc"_s);
    EXPECT_EQ(box(u"txtWinnerLast"_s)->text(), u"Hollister"_s);
    enter(u"txtAmt"_s, u"1200"_s);
    EXPECT_EQ(box(u"txtAmt"_s)->text(), u"1,200.00"_s);
    enter(u"txtDate"_s, u"12/25/2013"_s);
    enter(u"txtFed_Tax"_s, u"300"_s);
    enter(u"txtState"_s, u"il"_s);
    EXPECT_EQ(box(u"txtState"_s)->text(), u"IL"_s);
    EXPECT_EQ(box(u"txtStateID"_s)->text(), u"5550-1170"_s);
    click(list->cmdSave);
    EXPECT_EQ(hisForms(), u"1:1200.00:12/25/2013:300.00:IL:5550-1170::-1"_s);
    EXPECT_EQ(hisSwitch(), -1);
    EXPECT_EQ(value(u"SELECT SUFFIX FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s).toString(), u"JR"_s);
    EXPECT_FALSE(box(u"txtSuffix"_s)->isVisible());
    EXPECT_TRUE(screen->blinkTimer()->isActive());
    // 5. The other payer's recipient of the same number keeps that payer's number.
    EXPECT_TRUE(vexa::test::sameRows(soleOwner, snapshot(u"PERSON"_s, u"COMPANYID = 4"_s)));

    // 2. A further form needs its date; the corrected mark then empties box 1 and the date, and the
    // save keeps the form, finished.
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    prompts.expectMsgBox(
        u"Would you like to create new \r\nW-2G tax for the SAME winner?"_s, vbYes, u"New W-2G"_s);
    click(list->cmdNew);
    const auto forms = snapshot(u"W2G"_s);
    // Without box 1 a date that is none goes unremarked on leaving.
    enter(u"txtDate"_s, u"99999999"_s);
    EXPECT_EQ(box(u"txtDate"_s)->text(), u"99/99/9999"_s);
    enter(u"txtDate"_s, {});
    enter(u"txtAmt"_s, u"50"_s);
    prompts.expectMsgBox(u"Please enter a valid date in Box 2 - XX/XX/XXXX."_s, vbOK);
    click(list->cmdSave);
    EXPECT_TRUE(vexa::test::sameRows(forms, snapshot(u"W2G"_s)));
    enter(u"txtDate"_s, u"12/26/2013"_s);
    click(list->cmdSave);
    EXPECT_EQ(hisForms(), u"1:1200.00:12/25/2013:300.00:IL:5550-1170::-1 2:50.00:12/26/2013:::::-1"_s);
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    choose(screen->cboAmount, screen->cboAmount->findText(u"     2"_s, Qt::MatchEndsWith));
    ASSERT_EQ(screen->idClient(), u"2"_s);
    click(box(u"txtCorrected"_s));
    EXPECT_EQ(box(u"txtAmt"_s)->text(), QString());
    EXPECT_EQ(box(u"txtDate"_s)->text(), QString());
    click(list->cmdSave);
    EXPECT_EQ(screen->lblRecordUpdated->text(), u"W-2G form updated."_s);
    EXPECT_EQ(hisForms(), u"1:1200.00:12/25/2013:300.00:IL:5550-1170::-1 2::::::X:-1"_s);

    // Box 7 of a loaded form shows as stored.
    exec(u"UPDATE W2G SET Box7 = '2500.00' WHERE COMPFEDID = 1 AND PERSID = 1 AND ID_CLIENT = '1'"_s);
    choose(screen->cboAmount, screen->cboAmount->findText(u"     1"_s, Qt::MatchEndsWith));
    ASSERT_EQ(screen->idClient(), u"1"_s);
    EXPECT_EQ(box(u"txtIdentical"_s)->text(), u"2500.00"_s);
    EXPECT_EQ(box(u"txtAmt"_s)->text(), u"1,200.00"_s);
    exec(u"UPDATE W2G SET Box7 = NULL"_s);

    // 3. Delete removes the shown form; his switch stays on for the other.
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    choose(screen->cboAmount, screen->cboAmount->findText(u"     2"_s, Qt::MatchEndsWith));
    ASSERT_EQ(screen->idClient(), u"2"_s);
    prompts.expectMsgBox(u"Are you sure you want to delete this tax transaction?"_s, vbYes);
    click(list->cmdDelete);
    EXPECT_EQ(hisForms(), u"1:1200.00:12/25/2013:300.00:IL:5550-1170::-1"_s);
    EXPECT_EQ(hisSwitch(), -1);

    // 4. New winners as a table: what the TIN and the names get on Save; nothing is written.
    const struct {
        const char16_t* tin;
        bool ssnBox;
        const char16_t* first;
        const char16_t* amount;
        const char16_t* message;
        const char16_t* title;
    } cases[] = {
        { u"000123456", true, u"Ana", u"700", u"SSN", nullptr },
        // (The SSN/FID box stays on SSN: digits typed take the SSN's shape.)
        { u"807110808", true, u"", u"700", u"Please fill in the payee's first name.", u"Invalid First Name" },
        { u"807110808", true, u"Ana", u"", u"Please enter an amount in Box 1.", u"Vexa for 2013 - w-2G" },
    };
    const auto people = snapshot(u"PERSON"_s);
    const auto winnings = snapshot(u"W2G"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.tin).toStdString());
        clickLine(list->lstFinishedW2, u"Hollister"_s);
        prompts.expectMsgBox(u"W-2G tax for the SAME winner?"_s, vbNo);
        click(list->cmdNew);
        if (screen->chkSSN->isChecked() != c.ssnBox)
            click(screen->chkSSN);
        if (QString::fromUtf16(c.tin).startsWith(u"000"))
            prompts.expectMsgBox(u"SSN"_s, vbOK);
        enter(u"txtWinnerID"_s, QString::fromUtf16(c.tin));
        enter(u"txtWinnerFirst"_s, QString::fromUtf16(c.first));
        enter(u"txtWinnerLast"_s, u"Tesfaye"_s);
        enter(u"txtAmt"_s, QString::fromUtf16(c.amount));
        enter(u"txtDate"_s, u"06/01/2013"_s);
        if (c.title)
            prompts.expectMsgBox(QString::fromUtf16(c.message), vbOK, QString::fromUtf16(c.title));
        else
            prompts.expectMsgBox(QString::fromUtf16(c.message), vbOK);
        click(list->cmdSave);
        // The focus waits in the refused number: leaving it for Cancel warns of it again.
        if (QString::fromUtf16(c.tin).startsWith(u"000"))
            prompts.expectMsgBox(u"SSN"_s, vbOK);
        click(list->cmdDelete); // Cancel the entry
    }
    EXPECT_TRUE(vexa::test::sameRows(people, snapshot(u"PERSON"_s)));
    EXPECT_TRUE(vexa::test::sameRows(winnings, snapshot(u"W2G"_s)));

    // 6. The print totals row of the one finished form.
    exec(u"DELETE FROM PrintW2G"_s);
    ASSERT_EQ(vexa::forms::PrintTotals::create(*vexa::forms::findForm(u"W2G"_s), 1),
        vexa::forms::PrintTotals::Status::Done);
    EXPECT_EQ(value(u"SELECT E_PHONE || '|' || Box1 || '|' || Box2 || '|' || Box7 || '|' || Box14 FROM "
                    "PrintW2G WHERE EE_LNAME = 'ZZZ'"_s)
                  .toString(),
        u"1|1200.00|300.00|-0-|-0-"_s);

    screen->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(screen);
}

// The winner's street: its empty box says what goes there, and it is typed in capitals.
TEST_F(WinningsSession, TheWinnersStreetTakesCapitalsUnderItsHint)
{
    QLineEdit* street = box(u"txtWinnerAddress"_s);
    EXPECT_EQ(street->placeholderText(), u"Address"_s);
    clickLine(list->lstEmployee, u"Hollister"_s);
    enter(u"txtAmt"_s, u"1200"_s);
    enter(u"txtDate"_s, u"12/25/2013"_s);
    enter(u"txtWinnerAddress"_s, u"14 o'neil lane, apt. 3b"_s);
    EXPECT_EQ(street->text(), u"14 O'NEIL LANE, APT. 3B"_s);
    click(list->cmdSave);
    EXPECT_EQ(value(u"SELECT EE_ADDR1 FROM W2G WHERE COMPFEDID = 1 AND PERSID = 1"_s).toString(),
        u"14 O\"NEIL LANE, APT. 3B"_s);
}

// Run under xvfb-run with VEXA_SCREENSHOTS naming a folder: the screen with a form shown.
TEST_F(WinningsSession, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    clickLine(list->lstEmployee, u"Hollister"_s);
    enter(u"txtAmt"_s, u"1200"_s);
    enter(u"txtDate"_s, u"12/25/2013"_s);
    enter(u"txtType"_s, u"slot"_s);
    enter(u"txtFed_Tax"_s, u"300"_s);
    enter(u"txtState"_s, u"il"_s);
    EXPECT_TRUE(vexa::ui::OuterWindow(screen)->grab().save(QDir(out).filePath(u"frmW2G.png"_s)));
    retype(u"txtWinnerAddress"_s, {});
    EXPECT_TRUE(vexa::ui::OuterWindow(screen)->grab().save(QDir(out).filePath(u"frmW2G-street.png"_s)));
}

} // namespace
