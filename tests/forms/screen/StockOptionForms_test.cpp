// A new user's first sessions with the stock option statements 3921 and 3922 on the demonstration
// file, through the tax form list window and the family's entry screen: the text date boxes, the
// shares, the chooser line of date, shares and number, the amount groups, propagation into both
// tables, the print totals of shares and the import of the generated workbook.
#include "FormSession.h"

#include "common/DataListWindow.h"
#include "formlist/ui/frmDataList.h"
#include "forms/records/FormAppend.h"
#include "forms/records/FormRecords.h"

#include "support/UserInput.h"

#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::forms::ImportResult;
using vexa::test::input::clickLine;

namespace {

const QString yearMessage = u"The year cannot be greater than current year."_s;

class StockSession : public vexa::test::FormSession {
protected:
    // A hand-made row of the other stock form for recipient `persId` of the cabinet works.
    void handMade(const QString& table, int persId, const QString& tin, const QString& last)
    {
        exec(u"INSERT INTO [%1] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_LNAME, P_NAME, BOX1) "
             "VALUES (1, ?, '1', ?, ?, 'Demo Cabinet Works Inc', '01/02/2013')"_s.arg(table),
            { persId, tin, last });
    }
};

// ---- 3921 -----------------------------------------------------------------------------------------

class OptionSession : public StockSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        handMade(u"3922"_s, 1, u"801-24-0101"_s, u"Hollister"_s);
        start(u"3921"_s, u"Demo Cabinet Works Inc"_s);
    }
    // Hollister is recipient 1 of payer 1.
    QString herForms()
    {
        return value(
            u"SELECT GROUP_CONCAT(ID_CLIENT || ':' || COALESCE(BOX1, '') || ':' || COALESCE(BOX2, '') "
            "|| ':' || COALESCE(BOX3, '') || ':' || COALESCE(BOX4, '') || ':' || COALESCE(BOX5, '') || "
            "':' || COALESCE(BOX6_1, '') || ':' || FINISHED, ' ') FROM (SELECT * FROM [3921] WHERE "
            "COMPFEDID = 1 AND PERSID = 1 ORDER BY ID_CLIENT)"_s)
            .toString();
    }
    int herSwitch()
    {
        return value(u"SELECT [3921] FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s).toInt();
    }
};

TEST_F(OptionSession, TriedAsANewUserWould)
{
    const QString title = programTitle() + u" - 3921"_s;
    ASSERT_EQ(count(u"3921"_s), 0);

    // 1. Hollister from the left list; the dates laid out as typed, a year past the tax year refused
    // on leaving; shares are a plain number; box 6 keeps its apostrophe.
    clickLine(list->lstEmployee, u"Hollister"_s);
    EXPECT_EQ(screen->idClient(), u"1"_s);
    enter(u"txtDate"_s, u"03012011"_s);
    EXPECT_EQ(box(u"txtDate"_s)->text(), u"03/01/2011"_s);
    prompts.expectMsgBox(yearMessage, vbOK, u"Invalid Year"_s);
    enter(u"txtDateExercised"_s, u"07012014"_s);
    EXPECT_EQ(focused(), box(u"txtDateExercised"_s));
    retype(u"txtDateExercised"_s, u"06152013"_s);
    enter(u"txtSharePrice"_s, u"12.5"_s);
    enter(u"txtFMV"_s, u"30"_s);
    enter(u"txtShares"_s, u"2,00"_s); // the comma is not taken
    EXPECT_EQ(box(u"txtShares"_s)->text(), u"200"_s);
    enter(u"txtNote1"_s, u"Parent's Holding Co"_s);
    click(list->cmdSave);
    EXPECT_EQ(herForms(), u"1:03/01/2011:06/15/2013:12.50:30.00:200:Parent\"s Holding Co:-1"_s);
    EXPECT_EQ(herSwitch(), -1);
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    EXPECT_EQ(box(u"txtNote1"_s)->text(), u"Parent's Holding Co"_s);
    EXPECT_EQ(box(u"txtDateExercised"_s)->text(), u"06/15/2013"_s);
    EXPECT_EQ(chooserItems(), QStringList { u"03/01/2011    200      1"_s });

    // 2. A second form with box 3 alone: refused by the amount group, nothing written; Cancel.
    std::vector<vexa::test::TableSnapshot> before;
    for (const QString& t : { u"3921"_s, u"PERSON"_s, u"ControlID"_s })
        before.push_back(snapshot(t));
    prompts.expectMsgBox(
        u"Would you like to create new \r\n3921 tax for the SAME employee?"_s, vbYes, u"New 3921"_s);
    click(list->cmdNew);
    enter(u"txtDate"_s, u"01022012"_s);
    enter(u"txtDateExercised"_s, u"06012013"_s);
    enter(u"txtShares"_s, u"50"_s);
    enter(u"txtSharePrice"_s, u"10"_s);
    prompts.expectMsgBox(u"Please enter amounts in Box 3 and 4."_s, vbOK, title);
    click(list->cmdSave);
    for (const auto& t : before)
        EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table))) << t.table.toStdString();
    click(list->cmdDelete); // Cancel the entry

    // 3. Renamed: her W-2 and her 3922 follow; the other payers' rows do not.
    const auto others = otherPayers();
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    retype(u"txt_EE_LName"_s, u"O'Hollister"_s);
    click(list->cmdSave);
    EXPECT_EQ(row(u"W2"_s, u"EE_LNAME"_s, u"COMPFEDID = 1 AND PERSID = 1"_s), u"O\"Hollister"_s);
    EXPECT_EQ(row(u"3922"_s, u"R_LNAME"_s, u"COMPFEDID = 1 AND PERSID = 1"_s), u"O\"Hollister"_s);
    EXPECT_EQ(row(u"3921"_s, u"R_LNAME"_s, u"COMPFEDID = 1 AND PERSID = 1"_s), u"O\"Hollister"_s);
    expectUnchanged(others);

    // 4. The totals row: the employees' caption, one form, its shares as a plain number.
    exec(u"DELETE FROM Print3921"_s);
    ASSERT_EQ(vexa::forms::PrintTotals::create(*vexa::forms::findForm(u"3921"_s), 1),
        vexa::forms::PrintTotals::Status::Done);
    EXPECT_EQ(row(u"Print3921"_s, u"P_CSZ || '|' || P_PHONE || '|' || BOX5"_s, u"R_LNAME = 'ZZZ'"_s),
        u"Total number of employees: |1|200"_s);

    // 5. The generated workbook: a two-digit year read once and stored as the screen stores it; a
    // date past the tax year and a missing one take every row of their TIN out.
    const ImportResult imported = importRows(u"3921"_s,
        {
            { { u"FIRSTNAME"_s, u"Kieran"_s }, { u"LASTNAME"_s, u"Dell"_s }, { u"TIN"_s, u"807-12-0707"_s },
                { u"BOX1"_s, u"1/5/13"_s }, { u"BOX2"_s, u"2/1/13"_s }, { u"BOX3"_s, 5.0 },
                { u"BOX4"_s, 9.0 }, { u"BOX5"_s, u"12.5"_s } },
            { { u"FIRSTNAME"_s, u"Quill"_s }, { u"LASTNAME"_s, u"Latimer"_s }, { u"TIN"_s, u"809-41-0909"_s },
                { u"BOX1"_s, u"03/01/2013"_s }, { u"BOX5"_s, u"1"_s } },
            { { u"FIRSTNAME"_s, u"Quill"_s }, { u"LASTNAME"_s, u"Latimer"_s }, { u"TIN"_s, u"809-41-0909"_s },
                { u"BOX1"_s, u"1/5/14"_s }, { u"BOX5"_s, u"2"_s } },
            { { u"FIRSTNAME"_s, u"Rue"_s }, { u"LASTNAME"_s, u"Dandridge"_s }, { u"TIN"_s, u"809-52-0101"_s },
                { u"BOX5"_s, u"3"_s } },
        });
    ASSERT_TRUE(imported.done()) << imported.message.toStdString();
    EXPECT_EQ(vexa::test::rowsOf(handle(),
                  u"SELECT R_SSN, BOX1, BOX5 FROM [3921] WHERE R_SSN IN ('807-12-0707', '809-41-0909', "
                  "'809-52-0101')"_s),
        QStringList { u"807-12-0707|01/05/2013|12.5"_s });
    EXPECT_EQ(errorList(u"3921"_s),
        (QStringList { u"807-12-0707|Dell|"_s + vexa::forms::noAddressNote(),
            u"809-41-0909|Latimer|Incorrect Date"_s, u"809-52-0101|Dandridge|No Date"_s }));

    // 6. Her form deleted: it is gone, and so is her switch.
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    prompts.expectMsgBox(u"Are you sure you want to delete this tax transaction?"_s, vbYes);
    click(list->cmdDelete);
    EXPECT_EQ(count(u"3921"_s, u"COMPFEDID = 1 AND PERSID = 1"_s), 0);
    EXPECT_EQ(herSwitch(), 0);

    screen->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(screen);
}

// ---- 3922 -----------------------------------------------------------------------------------------

class PurchaseSession : public StockSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        handMade(u"3921"_s, 2, u"802-31-0202"_s, u"Quenby"_s);
        start(u"3922"_s, u"Demo Cabinet Works Inc"_s);
    }
    // Quenby is recipient 2 of payer 1.
    QString herForms()
    {
        return value(
            u"SELECT GROUP_CONCAT(ID_CLIENT || ':' || COALESCE(BOX1, '') || ':' || COALESCE(BOX2, '') "
            "|| ':' || COALESCE(BOX3, '') || ':' || COALESCE(BOX4, '') || ':' || COALESCE(BOX5, '') || "
            "':' || COALESCE(BOX6, '') || ':' || COALESCE(BOX7, '') || ':' || COALESCE(BOX8, '') || ':' "
            "|| FINISHED, ' ') FROM (SELECT * FROM [3922] WHERE COMPFEDID = 1 AND PERSID = 2 ORDER BY "
            "ID_CLIENT)"_s)
            .toString();
    }
};

TEST_F(PurchaseSession, TriedAsANewUserWould)
{
    const QString title = programTitle() + u" - 3922"_s;
    ASSERT_EQ(count(u"3922"_s), 0);

    // 1. Quenby from the left list: box 7 is needed once box 6 holds shares.
    clickLine(list->lstEmployee, u"Quenby"_s);
    EXPECT_EQ(screen->idClient(), u"1"_s);
    enter(u"txtBox1"_s, u"01022012"_s);
    EXPECT_EQ(box(u"txtBox1"_s)->text(), u"01/02/2012"_s);
    enter(u"txtBox2"_s, u"06282013"_s);
    enter(u"txtBox6"_s, u"150"_s);
    const auto unsaved = snapshot(u"3922"_s);
    prompts.expectMsgBox(u"Please enter a valid date in Box 7 - XX/XX/XXXX."_s, vbOK, title);
    click(list->cmdSave);
    EXPECT_TRUE(vexa::test::sameRows(unsaved, snapshot(u"3922"_s)));
    EXPECT_EQ(focused(), box(u"txtBox7"_s));
    enter(u"txtBox7"_s, u"07012013"_s);
    for (const auto& [name, keys] :
        { std::pair { u"txtBox3"_s, u"20"_s }, std::pair { u"txtBox4"_s, u"25"_s },
            std::pair { u"txtBox5"_s, u"17"_s }, std::pair { u"txtBox8"_s, u"18"_s } })
        enter(name, keys);
    click(list->cmdSave);
    EXPECT_EQ(herForms(), u"1:01/02/2012:06/28/2013:20.00:25.00:17.00:150:07/01/2013:18.00:-1"_s);
    clickLine(list->lstFinishedW2, u"Quenby"_s);
    EXPECT_EQ(chooserItems(), QStringList { u"01/02/2012    150      1"_s });

    // 2. A second form of dates and shares alone: the dates satisfy the amount rule.
    prompts.expectMsgBox(
        u"Would you like to create new \r\n3922 tax for the SAME employee?"_s, vbYes, u"New 3922"_s);
    click(list->cmdNew);
    enter(u"txtBox1"_s, u"02012012"_s);
    enter(u"txtBox2"_s, u"07012013"_s);
    enter(u"txtBox7"_s, u"07152013"_s);
    enter(u"txtBox6"_s, u"10"_s);
    click(list->cmdSave);
    EXPECT_EQ(herForms(),
        u"1:01/02/2012:06/28/2013:20.00:25.00:17.00:150:07/01/2013:18.00:-1 "
        "2:02/01/2012:07/01/2013::::10:07/15/2013::-1"_s);

    // 3. Form 2 saved with its TIN box emptied, as Undelete runs the save: nothing is written.
    clickLine(list->lstFinishedW2, u"Quenby"_s);
    EXPECT_EQ(screen->lblTaxCount->text(), u"This client has: 2 forms."_s);
    ASSERT_EQ(chooserItems(), (QStringList { u"01/02/2012    150      1"_s, u"02/01/2012    10      2"_s }));
    choose(screen->cboAmount, 1);
    ASSERT_EQ(screen->idClient(), u"2"_s);
    std::vector<vexa::test::TableSnapshot> before;
    for (const QString& t : { u"3922"_s, u"PERSON"_s, u"3921"_s })
        before.push_back(snapshot(t));
    retype(u"txt_EE_SSN"_s, {});
    EXPECT_FALSE(screen->Update());
    for (const auto& t : before)
        EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table))) << t.table.toStdString();

    // 4. Her TIN typed again and her name changed: her W-2 and her 3921 follow; the other payers'
    // rows do not.
    const auto others = otherPayers();
    retype(u"txt_EE_SSN"_s, u"802310202"_s);
    ASSERT_EQ(screen->shownTIN(), u"802-31-0202"_s);
    retype(u"txt_EE_LName"_s, u"O'Quenby"_s);
    click(list->cmdSave);
    EXPECT_EQ(row(u"W2"_s, u"EE_LNAME"_s, u"COMPFEDID = 1 AND PERSID = 2"_s), u"O\"Quenby"_s);
    EXPECT_EQ(row(u"3921"_s, u"R_LNAME"_s, u"COMPFEDID = 1 AND PERSID = 2"_s), u"O\"Quenby"_s);
    expectUnchanged(others);

    // 5. The totals row: two forms, their shares summed plainly.
    exec(u"DELETE FROM Print3922"_s);
    ASSERT_EQ(vexa::forms::PrintTotals::create(*vexa::forms::findForm(u"3922"_s), 1),
        vexa::forms::PrintTotals::Status::Done);
    EXPECT_EQ(row(u"Print3922"_s, u"P_CSZ || '|' || P_PHONE || '|' || BOX6"_s, u"R_LNAME = 'ZZZ'"_s),
        u"Total number of employees: |2|160"_s);

    // 6. The generated workbook: a date past the tax year is listed, a two-digit year is read once.
    const ImportResult imported = importRows(u"3922"_s,
        {
            { { u"FIRSTNAME"_s, u"Kieran"_s }, { u"LASTNAME"_s, u"Dell"_s }, { u"TIN"_s, u"807-12-0707"_s },
                { u"BOX1"_s, u"1/5/13"_s }, { u"BOX2"_s, u"1/2/2013"_s }, { u"BOX7"_s, u"1/2/2013"_s },
                { u"BOX3"_s, 10.0 }, { u"BOX4"_s, 12.0 }, { u"BOX5"_s, 11.0 }, { u"BOX6"_s, u"5"_s } },
            { { u"FIRSTNAME"_s, u"Quill"_s }, { u"LASTNAME"_s, u"Latimer"_s }, { u"TIN"_s, u"809-41-0909"_s },
                { u"BOX1"_s, u"1/5/14"_s }, { u"BOX6"_s, u"2"_s } },
        });
    ASSERT_TRUE(imported.done()) << imported.message.toStdString();
    EXPECT_EQ(vexa::test::rowsOf(handle(),
                  u"SELECT R_SSN, BOX1, BOX6 FROM [3922] WHERE R_SSN IN ('807-12-0707', '809-41-0909')"_s),
        QStringList { u"807-12-0707|01/05/2013|5"_s });
    EXPECT_EQ(errorList(u"3922"_s),
        (QStringList { u"807-12-0707|Dell|"_s + vexa::forms::noAddressNote(),
            u"809-41-0909|Latimer|Incorrect Date"_s }));
}

} // namespace
