// A new user's first sessions with the 1099-A and the 1099-CAP on the demonstration file, through the
// tax form list window and the family's entry screen: the date box, the description a save needs,
// box 5's hidden companion, the payer's "Name 2" hint; the whole-number shares, the upper-case classes
// that keep their comma, and the void form that stays while it has a date.
#include "ListSession.h"

#include "formlist/ui/frmDataList.h"
#include "forms/records/FormRecords.h"
#include "platform/ui/Blink.h"
#include "platform/ui/WindowPlacement.h"

#include "support/FilingNotice.h"
#include "support/UserInput.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::test::input::clickLine;

namespace {

const QString titled = programTitle();

class DatedSession : public vexa::test::ListSession {
protected:
    // Replaces what a box holds as a user does: the text selected by the keyboard, the keys (or
    // Backspace for none), then Tab.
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
    QString row(const QString& table, const QString& columns, const QString& where)
    {
        return value(u"SELECT %2 FROM [%1] WHERE %3"_s.arg(table, columns, where)).toString();
    }
    int switchOf(const QString& form, int company, int persId)
    {
        return value(
            u"SELECT [%1] FROM PERSON WHERE COMPANYID = ? AND PERSID = ?"_s.arg(form), { company, persId })
            .toInt();
    }
    // A further form of the recipient shown in the right list: New, and Yes to the question.
    void newFormFor(const QString& name, const QString& question, const QString& title)
    {
        clickLine(list->lstFinishedW2, name);
        prompts.expectMsgBox(question, vbYes, title);
        click(list->cmdNew);
    }
    void deleteShown()
    {
        prompts.expectMsgBox(
            u"Are you sure you want to delete this tax transaction?"_s, vbYes, u"Transaction Deletion"_s);
        click(list->cmdDelete);
    }
    void closeScreen()
    {
        screen->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(screen);
    }
    void screenshot(const QString& file)
    {
        const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
        ASSERT_FALSE(out.isEmpty());
        QDir().mkpath(out);
        EXPECT_TRUE(vexa::ui::OuterWindow(screen)->grab().save(QDir(out).filePath(file)));
    }
};

// ---- 1099-A ----------------------------------------------------------------------------------------

class AcquisitionSession : public DatedSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"1099A"_s, u"Demo Prairie Savings Bank"_s);
    }
    // Colewood is recipient 1 of payer 2.
    QString herForms()
    {
        return row(u"1099A"_s,
            u"GROUP_CONCAT(ID_CLIENT || ':' || COALESCE(DATE_ACQUISITION, '') || ':' || COALESCE(BALANCE, "
            u"'') "
            "|| ':' || COALESCE(MARKET, '') || ':' || COALESCE(YESCHK, '') || ':' || COALESCE(DESC1, '') || "
            "':' || FINISHED, ' ')"_s,
            u"COMPFEDID = 2 AND PERSID = 1"_s);
    }
};

TEST_F(AcquisitionSession, TriedAsANewUserWould)
{
    ASSERT_EQ(count(u"1099A"_s), 0);
    const QString newForm = u"Would you like to create new \r\n1099A tax for the SAME borrower?"_s;

    // 1. Colewood from the left list: a dated form with both amounts, box 5 and a description.
    clickLine(list->lstEmployee, u"Colewood"_s);
    EXPECT_EQ(screen->idClient(), u"1"_s);
    enter(u"txtDate"_s, u"3/15/2013"_s);
    EXPECT_EQ(box(u"txtDate"_s)->text(), u"03/15/2013"_s);
    enter(u"txtBalance"_s, u"185000"_s);
    EXPECT_EQ(box(u"txtBalance"_s)->text(), u"185,000.00"_s);
    enter(u"txtMarket"_s, u"142500"_s);
    click(box(u"txtYesChk"_s));
    click(box(u"txtYesChk"_s)); // a click only sets the mark
    EXPECT_EQ(box(u"txtYesChk"_s)->text(), u"X"_s);
    enter(u"txtDesc1"_s, u"Lot 7, O'Hare Estates"_s);
    enter(u"txtAcct"_s, u"A-1"_s);
    click(list->cmdSave);
    EXPECT_EQ(herForms(), u"1:03/15/2013:185000.00:142500.00:X:Lot 7, O\"Hare Estates:-1"_s);
    EXPECT_EQ(switchOf(u"1099A"_s, 2, 1), -1);

    // 2. A second form, on a freshly opened screen: a date after the tax year is told on leaving; box 4
    // alone is an amount.
    closeScreen();
    ASSERT_TRUE(openScreen(2, u"frm1099A"_s));
    screen->Clear();
    pickPayer(u"Demo Prairie Savings Bank"_s);
    newFormFor(u"Colewood"_s, newForm, u"New 1099-A"_s);
    prompts.expectMsgBox(u"The year cannot be greater than current year."_s, vbOK, u"Invalid Year"_s);
    enter(u"txtDate"_s, u"1/2/2014"_s);
    EXPECT_EQ(focused(), box(u"txtDate"_s));
    retype(u"txtDate"_s, u"1/2/2013"_s);
    enter(u"txtMarket"_s, u"9000"_s);
    enter(u"txtDesc1"_s, u"Boat"_s);
    enter(u"txtAcct"_s, u"A-2"_s);
    click(list->cmdSave);
    EXPECT_EQ(herForms(),
        u"1:03/15/2013:185000.00:142500.00:X:Lot 7, O\"Hare Estates:-1 2:01/02/2013::9000.00::Boat:-1"_s);

    // 3. Form 2 without its date: refused, nothing written. Then deleted: its account number goes.
    std::vector<vexa::test::TableSnapshot> before;
    for (const QString& t : { u"1099A"_s, u"PERSON"_s, u"ControlID"_s, u"COMPANY"_s })
        before.push_back(snapshot(t));
    clickLine(list->lstFinishedW2, u"Colewood"_s);
    vexa::test::input::pick(screen->cboAmount, screen->cboAmount->findText(u"     2"_s, Qt::MatchEndsWith));
    ASSERT_EQ(box(u"txtDesc1"_s)->text(), u"Boat"_s);
    retype(u"txtDate"_s, {});
    prompts.expectMsgBox(u"Please enter a valid date in Box 1."_s, vbOK);
    click(list->cmdSave);
    EXPECT_EQ(focused(), box(u"txtDate"_s));
    for (const auto& t : before)
        EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table))) << t.table.toStdString();
    deleteShown();
    EXPECT_EQ(herForms(), u"1:03/15/2013:185000.00:142500.00:X:Lot 7, O\"Hare Estates:-1"_s);
    EXPECT_EQ(row(u"ControlID"_s, u"GROUP_CONCAT(ClientID || '=' || AccountNumber)"_s,
                  u"CompanyID = 2 AND TaxForm = '1099A'"_s),
        u"1=A-1"_s);
    EXPECT_EQ(switchOf(u"1099A"_s, 2, 1), -1);

    // 4. Renamed here: her 1098 and 1099-INT rows follow, the other payers' rows do not. A payer whose
    // second line reads "Name 2" keeps it: the empty box shows the words as a hint only.
    EXPECT_EQ(box(u"txtPayer2"_s)->placeholderText(), u"Name 2"_s);
    const std::pair<QString, QString> otherPayers[] = { { u"PERSON"_s, u"COMPANYID <> 2"_s },
        { u"1099MISC"_s, u"COMPFEDID <> 2"_s }, { u"1099R"_s, u"COMPFEDID <> 2"_s }, { u"W2"_s, {} } };
    std::vector<vexa::test::TableSnapshot> others;
    for (const auto& [table, where] : otherPayers)
        others.push_back(snapshot(table, where));
    // The payer window writes the payer's lines into its forms too.
    exec(u"UPDATE COMPANY SET NAME2 = 'Name 2' WHERE COMPANYID = 2"_s);
    exec(u"UPDATE [1099A] SET P_NAME2 = 'Name 2' WHERE COMPFEDID = 2"_s);
    clickLine(list->lstFinishedW2, u"Colewood"_s);
    EXPECT_EQ(box(u"txtPayer2"_s)->text(), u"Name 2"_s);
    enter(u"txt_EE_LName"_s, u"O'Colewood"_s);
    click(list->cmdSave);
    for (const QString& t : { u"1099A"_s, u"1098"_s, u"1099INT"_s })
        EXPECT_EQ(
            row(t, u"GROUP_CONCAT(DISTINCT R_LNAME)"_s, u"COMPFEDID = 2 AND PERSID = 1"_s), u"O\"Colewood"_s)
            << t.toStdString();
    EXPECT_EQ(row(u"COMPANY"_s, u"NAME2"_s, u"COMPANYID = 2"_s), u"Name 2"_s);
    for (size_t i = 0; i < others.size(); ++i)
        EXPECT_TRUE(vexa::test::sameRows(others[i], snapshot(otherPayers[i].first, otherPayers[i].second)))
            << others[i].table.toStdString();

    // 5. The print totals row: one finished form.
    exec(u"DELETE FROM Print99A"_s);
    ASSERT_EQ(vexa::forms::PrintTotals::create(*vexa::forms::findForm(u"1099A"_s), 2),
        vexa::forms::PrintTotals::Status::Done);
    EXPECT_EQ(row(u"Print99A"_s, u"P_PHONE || '|' || BALANCE || '|' || MARKET"_s, u"R_LNAME = 'ZZZ'"_s),
        u"1|185000.00|142500.00"_s);

    closeScreen();
}

// The description a save needs and box 5's hidden companion, emptied by any key in box 5.
TEST_F(AcquisitionSession, DescriptionAndBox5)
{
    clickLine(list->lstEmployee, u"Colewood"_s);
    enter(u"txtDate"_s, u"03/15/2013"_s);
    enter(u"txtBalance"_s, u"100"_s);
    const auto forms = snapshot(u"1099A"_s);
    prompts.expectMsgBox(u"Please enter the description of property."_s, vbOK);
    click(list->cmdSave);
    EXPECT_EQ(focused(), box(u"txtDesc1"_s));
    EXPECT_TRUE(vexa::test::sameRows(forms, snapshot(u"1099A"_s)));
    enter(u"txtDesc3"_s, u"Third line only"_s);
    click(list->cmdSave);
    EXPECT_EQ(row(u"1099A"_s, u"DESC3 || '|' || FINISHED"_s, u"COMPFEDID = 2 AND PERSID = 1"_s),
        u"Third line only|-1"_s);

    // An imported "no" answer goes as soon as box 5 is clicked or typed into.
    exec(u"UPDATE [1099A] SET NOCHK = 'x' WHERE COMPFEDID = 2 AND PERSID = 1"_s);
    clickLine(list->lstFinishedW2, u"Colewood"_s);
    ASSERT_EQ(box(u"txtNoChk"_s)->text(), u"x"_s);
    type(u"txtYesChk"_s, u"q"_s);
    EXPECT_EQ(box(u"txtYesChk"_s)->text(), u"X"_s); // the click set it; the key is refused
    EXPECT_EQ(box(u"txtNoChk"_s)->text(), QString());
    click(list->cmdSave);
    EXPECT_EQ(row(u"1099A"_s, u"COALESCE(NOCHK, '') || '|' || COALESCE(YESCHK, '')"_s,
                  u"COMPFEDID = 2 AND PERSID = 1"_s),
        u"|X"_s);
}

// A form that is not filed electronically says so once a payer is chosen: the caption alternates
// between the form's name and the notice for five ticks and keeps the notice, without its period,
// until the next blink, which each payer choice starts afresh.
TEST_F(AcquisitionSession, ThePayerChosenBringsTheNoticeThatBlinksAndStays)
{
    const QString title = u"Tax Form 1099-A"_s;
    const QString notice = vexa::test::filingNotice(title);
    vexa::ui::BlinkTimer* timer = screen->blinkTimer();
    const auto blink = [&] { return vexa::test::captionsOverBlink(screen, timer); };
    EXPECT_EQ(screen->windowTitle(), notice + u'.');
    EXPECT_TRUE(timer->isActive());
    vexa::ui::BlinkService::instance().setOn(false);
    EXPECT_EQ(blink(), (QStringList { title, notice + u'.', title, notice + u'.', title, notice }));
    EXPECT_FALSE(timer->isActive());

    clickLine(list->lstEmployee, u"Colewood"_s);
    EXPECT_EQ(screen->windowTitle(), notice);
    pickPayer(u"Demo Prairie Savings Bank"_s);
    EXPECT_EQ(screen->windowTitle(), notice + u'.');
    ASSERT_TRUE(timer->isActive());
    // The shared flag was left on: this blink starts on the notice.
    EXPECT_EQ(blink(), (QStringList { notice + u'.', title, notice + u'.', title, notice + u'.', notice }));
    EXPECT_FALSE(timer->isActive());
}

// Run under xvfb-run with VEXA_SCREENSHOTS naming a folder.
TEST_F(AcquisitionSession, DISABLED_Screenshots)
{
    clickLine(list->lstEmployee, u"Colewood"_s);
    enter(u"txtDate"_s, u"03/15/2013"_s);
    click(box(u"txtYesChk"_s));
    screenshot(u"frm1099A.png"_s);
}

// ---- 1099-CAP --------------------------------------------------------------------------------------

class CapitalSession : public DatedSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"1099CAP"_s, u"Demo Cabinet Works Inc"_s);
        hollister = value(u"SELECT PERSID FROM PERSON WHERE COMPANYID = 1 AND LNAME = 'Hollister'"_s).toInt();
        ASSERT_GT(hollister, 0);
    }
    QString hisForms()
    {
        return row(u"1099CAP"_s,
            u"GROUP_CONCAT(ID_CLIENT || ':' || COALESCE(BOX1, '') || ':' || COALESCE(BOX2, '') || ':' || "
            "COALESCE(BOX3, '') || ':' || COALESCE(BOX4, '') || ':' || COALESCE(VOID, '') || ':' || "
            "FINISHED, "
            "' ')"_s,
            u"COMPFEDID = 1 AND PERSID = %1"_s.arg(hollister));
    }
    int hollister = 0;
};

TEST_F(CapitalSession, TriedAsANewUserWould)
{
    ASSERT_EQ(count(u"1099CAP"_s), 0);
    EXPECT_FALSE(box(u"txtName2"_s)->isVisible());

    // 1. Hollister from the left list: the date, the amount, whole shares, classes upper-cased.
    clickLine(list->lstEmployee, u"Hollister"_s);
    EXPECT_EQ(screen->idClient(), u"1"_s);
    enter(u"txtDate"_s, u"6/28/2013"_s);
    EXPECT_EQ(box(u"txtDate"_s)->text(), u"06/28/2013"_s);
    enter(u"txtAggregate"_s, u"12500"_s);
    EXPECT_EQ(box(u"txtAggregate"_s)->text(), u"12,500.00"_s);
    enter(u"txtShares"_s, u"250."_s);
    EXPECT_EQ(box(u"txtShares"_s)->text(), u"250"_s);
    enter(u"txtClasses"_s, u"common, class b"_s);
    EXPECT_EQ(box(u"txtClasses"_s)->text(), u"COMMON, CLASS B"_s);
    enter(u"txtDesc1"_s, u"Merger with O'Hare Holdings"_s);
    enter(u"txtAcct"_s, u"C-1"_s);
    click(list->cmdSave);
    EXPECT_EQ(hisForms(), u"1:06/28/2013:12500.00:250:COMMON, CLASS B::-1"_s);
    EXPECT_EQ(switchOf(u"1099CAP"_s, 1, hollister), -1);

    // 2. A date that is none is told on leaving, and the focus goes back.
    prompts.expectMsgBox(
        u"Please enter a valid date in Box 1 - XX/XX/XXXX."_s, vbOK, titled + u" - 1099-CAP"_s);
    retype(u"txtDate"_s, u"13/45/2013"_s);
    EXPECT_EQ(focused(), box(u"txtDate"_s));
    retype(u"txtDate"_s, u"06/28/2013"_s);

    // 3. A second form, void: it keeps its date, so it stays. The date typed on the form the save
    // moved on to (the next shareholder's, not stored yet) is let go.
    prompts.expectMsgBox(u"Save the new 1099-CAP form of Marisol T Quenby first?"_s, vbNo);
    newFormFor(u"Hollister"_s, u"Would you like to create new \r\n1099CAP tax for the SAME shareholder?"_s,
        u"New 1099-CAP"_s);
    enter(u"txtDate"_s, u"7/1/2013"_s);
    EXPECT_EQ(box(u"txtDate"_s)->text(), u"07/01/2013"_s);
    click(box(u"txtVoid"_s)); // a new form needs its amount, void or not
    prompts.expectMsgBox(u"Please enter an amount in Box 2."_s, vbOK);
    click(list->cmdSave);
    EXPECT_EQ(focused(), box(u"txtAggregate"_s));
    click(box(u"txtVoid"_s));
    enter(u"txtAggregate"_s, u"300"_s);
    enter(u"txtShares"_s, u"10"_s);
    click(box(u"txtVoid"_s));
    click(list->cmdSave);
    EXPECT_EQ(hisForms(), u"1:06/28/2013:12500.00:250:COMMON, CLASS B::-1 2:07/01/2013:300.00:10::X:-1"_s);

    // 4. The print totals row counts the finished forms that are not void.
    exec(u"DELETE FROM Print99CAP"_s);
    ASSERT_EQ(vexa::forms::PrintTotals::create(*vexa::forms::findForm(u"1099CAP"_s), 1),
        vexa::forms::PrintTotals::Status::Done);
    EXPECT_EQ(row(u"Print99CAP"_s, u"P_PHONE || '|' || BOX2 || '|' || BOX3"_s, u"R_LNAME = 'ZZZ'"_s),
        u"1|12500.00|250"_s);

    // 5. Form 1 deleted: it and its account number go; the void form left does not keep his switch.
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    ASSERT_EQ(screen->idClient(), u"1"_s);
    deleteShown();
    EXPECT_EQ(hisForms(), u"2:07/01/2013:300.00:10::X:-1"_s);
    EXPECT_EQ(count(u"ControlID"_s, u"CompanyID = 1 AND TaxForm = '1099CAP' AND ClientID = '1'"_s), 0);
    EXPECT_EQ(switchOf(u"1099CAP"_s, 1, hollister), 0);

    // 6. Form 2 shown is void: the list window offers Undelete, which saves it without the mark. Renamed
    // and undeleted: his W-2 follows, the other payers' rows do not.
    const std::pair<QString, QString> otherPayers[]
        = { { u"PERSON"_s, u"COMPANYID <> 1"_s }, { u"1099INT"_s, {} }, { u"1099DIV"_s, {} } };
    std::vector<vexa::test::TableSnapshot> others;
    for (const auto& [table, where] : otherPayers)
        others.push_back(snapshot(table, where));
    clickLine(list->lstEmployee, u"Hollister"_s);
    ASSERT_EQ(screen->idClient(), u"2"_s);
    EXPECT_EQ(list->cmdDelete->text(), u"Undelete"_s);
    enter(u"txt_EE_LName"_s, u"O'Hollister"_s);
    click(list->cmdDelete);
    EXPECT_EQ(box(u"txtVoid"_s)->text(), QString());
    EXPECT_EQ(
        row(u"W2"_s, u"GROUP_CONCAT(DISTINCT EE_LNAME)"_s, u"COMPFEDID = 1 AND PERSID = %1"_s.arg(hollister)),
        u"O\"Hollister"_s);
    EXPECT_EQ(hisForms(), u"2:07/01/2013:300.00:10:::-1"_s);
    EXPECT_EQ(switchOf(u"1099CAP"_s, 1, hollister), -1);
    for (size_t i = 0; i < others.size(); ++i)
        EXPECT_TRUE(vexa::test::sameRows(others[i], snapshot(otherPayers[i].first, otherPayers[i].second)))
            << others[i].table.toStdString();

    closeScreen();
}

TEST_F(CapitalSession, DISABLED_Screenshots)
{
    clickLine(list->lstEmployee, u"Hollister"_s);
    enter(u"txtDate"_s, u"06/28/2013"_s);
    enter(u"txtClasses"_s, u"common, class b"_s);
    screenshot(u"frm1099CAP.png"_s);
}

} // namespace
