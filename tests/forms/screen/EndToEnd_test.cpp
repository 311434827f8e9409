// A new user's first session with the 1099-MISC, through the tax form list window and the entry
// screen together, on the demonstration file.
#include "ScreenFixture.h"

#include "common/DataListWindow.h"
#include "formlist/ui/frmDataList.h"

#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;

namespace {

class FirstSession : public vexa::test::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        Forms::registerFactory(u"frmDataList"_s, [] {
            auto* w = new frmDataList;
            w->savePause = 0;
            return w;
        });
        // Tax Forms > 1099-MISC, as the main window opens it.
        list = qobject_cast<frmDataList*>(Forms::load(u"frmDataList"_s));
        ASSERT_TRUE(list);
        shell.addChildWindow(list);
        list->setFormKey(u"1099MISC"_s);
        list->ShowDataList();
        ASSERT_TRUE(openScreen(0));
        sharedState().ListCompanyID.clear();
        screen->Clear();
        QCoreApplication::sendPostedEvents();
        pickPayer(u"Demo Cabinet Works Inc"_s);
    }

    void pickPayer(const QString& name)
    {
        QComboBox* box = list->cboCompany;
        const int index = box->findText(name, Qt::MatchContains);
        ASSERT_GE(index, 0);
        choose(box, index);
    }
    static int lineOf(QListWidget* l, const QString& text)
    {
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text().contains(text))
                return i;
        return -1;
    }
    static void clickLine(QListWidget* l, const QString& text)
    {
        const int row = lineOf(l, text);
        ASSERT_GE(row, 0) << text.toStdString();
        QListWidgetItem* item = l->item(row);
        l->scrollToItem(item);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
        QCoreApplication::processEvents();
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

    QPointer<frmDataList> list;
};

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

} // namespace
