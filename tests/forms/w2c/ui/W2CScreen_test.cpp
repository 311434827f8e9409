// The corrected wage statement's screen beside the tax form list window on the demonstration file,
// driven as a user drives it: picks in the lists, clicks on the pages' tabs and into boxes, keys into
// the focus widget, Tab, the list window's buttons, the answers to the questions, and its own Close.
#include "app/RegisterWindows.h"
#include "common/SharedState.h"
#include "common/morvconst.h"
#include "formlist/ui/frmDataList.h"
#include "forms/w2c/ui/frmW2C.h"
#include "platform/ui/Forms.h"

#include "support/ListWindowTest.h"
#include "support/MdiShell.h"
#include "support/TestPaths.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
namespace input = vexa::test::input;
using vexa::test::input::clickLine;

namespace {

class W2CSession : public vexa::test::ListWindowTest<> {
protected:
    void SetUp() override
    {
        ListWindowTest::SetUp();
        morvconst::EnsureEINValidation();
        logAtStart = vexa::test::FailureLogMark::of(handle());
        RegisterWindows();
        ASSERT_NO_FATAL_FAILURE(loadList());
        list->setFormKey(u"W2C"_s);
        list->ShowDataList();
        screen = qobject_cast<frmW2C*>(Forms::load(u"frmW2C"_s));
        ASSERT_TRUE(screen);
        shell.showWindow(screen);
        QCoreApplication::sendPostedEvents();
        input::pick(
            list->cboCompany, list->cboCompany->findText(u"Demo Cabinet Works Inc"_s, Qt::MatchContains));
    }
    QLineEdit* box(const QString& name) { return screen->box(name); }
    void page(int index)
    {
        QTabBar* bar = screen->tabW2C->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCoreApplication::sendPostedEvents();
    }
    void enter(const QString& name, const QString& keys)
    {
        input::type(box(name), keys);
        input::tab();
    }
    // The focus box takes the keys, then Tab.
    static void next(const QString& keys)
    {
        input::keys(keys);
        input::tab();
    }
    QString form(const QString& columns, const QString& client = u"1"_s)
    {
        return value(
            u"SELECT %1 FROM W2C WHERE COMPFEDID = 1 AND PERSID = 1 AND ID_CLIENT = ?"_s.arg(columns),
            { client })
            .toString();
    }
    int w2cSwitch() { return value(u"SELECT W2C FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s).toInt(); }
    QString w3c(const QString& year, const QString& columns)
    {
        return value(u"SELECT %1 FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = ?"_s.arg(columns), { year })
            .toString();
    }
    // Hollister again, in whichever list he stands now (a save moves the list window on).
    void pickHollister()
    {
        QListWidget* finished = list->lstFinishedW2;
        clickLine(
            input::lineOf(finished, u"Hollister"_s) >= 0 ? finished : list->lstEmployee, u"Hollister"_s);
    }
    void saveAnswering(int answer)
    {
        prompts.expectMsgBox(u"Is this W2C completed?"_s, answer, u"W2C completed"_s);
        input::click(list->cmdSave);
    }

    vexa::test::TestPrompts prompts;
    QPointer<frmW2C> screen;
};

TEST_F(W2CSession, ANewUserCorrectsAStatementAnswersMovesItAndDeletesAFurtherOne)
{
    // What belongs to payers 2 and 3.
    const std::pair<QString, QString> otherPayers[]
        = { { u"W2C"_s, u"COMPFEDID IN (2, 3)"_s }, { u"W3C"_s, u"COMPFEDID IN (2, 3)"_s },
              { u"PERSON"_s, u"COMPANYID IN (2, 3)"_s }, { u"COMPANY"_s, u"COMPANYID IN (2, 3)"_s } };
    std::vector<vexa::test::TableSnapshot> others;
    for (const auto& [table, where] : otherPayers)
        others.push_back(snapshot(table, where));

    // Hollister has no W-2C yet: picking him shows his employer and a first form of 2013.
    clickLine(list->lstEmployee, u"Hollister"_s);
    EXPECT_EQ(box(u"txtEIN"_s)->text(), u"04-5550117"_s);
    EXPECT_EQ(box(u"txtAYear"_s)->text(), u"2013"_s);
    EXPECT_EQ(screen->idClient(), u"1"_s);
    EXPECT_EQ(screen->shownTIN(), u"801-24-0101"_s);

    // Only the boxes being corrected; leaving a correct box fills the empty side of its pair.
    page(1);
    enter(u"txt_1a"_s, u"45850"_s);
    EXPECT_EQ(box(u"txt_1a"_s)->text(), u"45,850.00"_s);
    EXPECT_EQ(QApplication::focusWidget(), box(u"txt_1b"_s));
    next(u"46850"_s);
    EXPECT_EQ(box(u"txt_1b"_s)->text(), u"46,850.00"_s);
    enter(u"txt_3b"_s, u"49250"_s);
    EXPECT_EQ(box(u"txt_3a"_s)->text(), u"0.00"_s);
    input::type(box(u"txt_12aCodeA"_s), u"d"_s);
    input::tab();
    next(u"2400"_s);
    next(u"d"_s);
    next(u"2600"_s);
    EXPECT_EQ(box(u"txt_12aCodeA"_s)->text(), u"D"_s);
    EXPECT_EQ(box(u"txt_12aCodeB"_s)->text(), u"D"_s);
    EXPECT_EQ(box(u"txt_12aAmtB"_s)->text(), u"2,600.00"_s);
    enter(u"txtCorr_Sickpay"_s, u"x"_s);
    EXPECT_EQ(box(u"txtCorr_Sickpay"_s)->text(), u"X"_s);

    // Completed: finished, switched, and the payer's 2013 W-3C totals it, a box of two zeros blank.
    saveAnswering(vbYes);
    EXPECT_EQ(
        form(u"YEAR || '|' || WAGES || '|' || CORR_WAGE || '|' || CORR_3RD_PARTY || '|' || CORR_CODE12A"_s),
        u"X|45850.00|46850.00|X|D"_s);
    EXPECT_EQ(w2cSwitch(), -1);
    EXPECT_EQ(
        w3c(u"2013"_s,
            u"FORMCOUNT || '|' || WAGES || '|' || CORR_WAGE || '|' || SS_WAGES || '|' || CORR_SSWG || '|' || "
            "COALESCE(FEDTX_WH, '?') || '|' || COALESCE(CORR_FDTX, '?') || '|' || CODE1 || '|' || "
            "CORR_CODE1"_s),
        u"1|45850.00|46850.00|0.00|49250.00|||2400.00|2600.00"_s);

    // What the W-3C screen typed stays through the next save.
    exec(u"UPDATE W3C SET CONTACT = 'Dana Reyes' WHERE COMPFEDID = 1 AND YR_CORR = '2013'"_s);
    pickHollister();
    saveAnswering(vbYes);
    EXPECT_EQ(w3c(u"2013"_s, u"CONTACT"_s), u"Dana Reyes"_s);

    // Not completed: unfinished, unswitched, the 2013 W-3C gone.
    pickHollister();
    saveAnswering(vbNo);
    EXPECT_EQ(form(u"COALESCE(YEAR, '') || '|' || PRINTED"_s), u"|0"_s);
    EXPECT_EQ(w2cSwitch(), 0);
    EXPECT_EQ(count(u"W3C"_s, u"COMPFEDID = 1"_s), 0);

    // A year after 2013 is refused before anything is written; 2012 takes the form and its W-3C.
    pickHollister();
    page(0);
    const vexa::test::TableSnapshot before = snapshot(u"W2C"_s);
    // The year box has the focus after the pick: the user empties it and types.
    ASSERT_EQ(QApplication::focusWidget(), box(u"txtAYear"_s));
    input::erase();
    next(u"2014"_s);
    prompts.expectMsgBox(u"Invalid year. Please select other year."_s, vbOK);
    input::click(list->cmdSave);
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"W2C"_s)));
    input::enter(box(u"txtAYear"_s));
    input::erase();
    input::keys(u"2012"_s);
    saveAnswering(vbYes);
    EXPECT_EQ(form(u"YR_CORR || YEAR"_s), u"2012X"_s);
    EXPECT_EQ(w3c(u"2012"_s, u"FORMCOUNT"_s), u"1"_s);
    EXPECT_EQ(count(u"W3C"_s, u"COMPFEDID = 1"_s), 1);

    // A further form of his, saved unfinished: the list leaves its entry state.
    pickHollister();
    prompts.expectMsgBox(u"Would you like to create new"_s, vbYes);
    input::click(list->cmdNew);
    page(1);
    enter(u"txt_2b"_s, u"10"_s);
    saveAnswering(vbNo);
    EXPECT_EQ(form(u"CORR_TXWH || '|' || FEDTX_WH || '|' || COALESCE(YEAR, '')"_s, u"2"_s), u"10.00|0.00|"_s);
    EXPECT_EQ(list->cmdNew->text(), u"&New"_s);

    // Delete it: the list window's question, then the screen's; the finished 2012 form keeps the switch.
    pickHollister();
    input::pick(screen->cboForm, screen->cboForm->findText(u"2"_s));
    ASSERT_EQ(screen->idClient(), u"2"_s);
    prompts.expectMsgBox(u"Are you sure you want to delete this tax transaction?"_s, vbYes);
    prompts.expectMsgBox(u"Delete this W2C tax?"_s, vbYes);
    input::click(list->cmdDelete);
    EXPECT_EQ(count(u"W2C"_s, u"COMPFEDID = 1 AND PERSID = 1"_s), 1);
    EXPECT_EQ(form(u"ID_CLIENT"_s), u"1"_s);
    EXPECT_EQ(w2cSwitch(), -1);
    EXPECT_EQ(w3c(u"2012"_s, u"FORMCOUNT"_s), u"1"_s);
    for (std::size_t i = 0; i < others.size(); ++i)
        EXPECT_TRUE(vexa::test::sameRows(others[i], snapshot(otherPayers[i].first, otherPayers[i].second)))
            << others[i].table.toStdString();

    // Its own Close.
    screen->parentWidget()->close();
    input::settle();
    EXPECT_FALSE(screen);
    EXPECT_EQ(shell.status, QString());
}

} // namespace
