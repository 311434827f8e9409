// The corrected wage statement's screen beside the tax form list window on the demonstration file,
// driven as a user drives it: picks in the lists, clicks on the pages' tabs and into boxes, keys into
// the focus widget, Tab, the list window's buttons, the answers to the questions, and its own Close.
#include "app/RegisterWindows.h"
#include "common/SharedState.h"
#include "common/morvconst.h"
#include "formlist/ui/frmDataList.h"
#include "forms/core/BoxReaders.h"
#include "forms/core/FormRegistry.h"
#include "forms/w2c/ui/frmW2C.h"
#include "platform/ui/Blink.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TypedLimit.h"
#include "platform/ui/WindowPlacement.h"
#include "printing/modPrintStaging.h"
#include "transmittals/ui/frmW3C.h"

#include "support/EntryWindowTest.h"
#include "support/FilingNotice.h"
#include "support/HintTypedOver.h"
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
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
namespace input = vexa::test::input;
using vexa::test::input::clickLine;
using vexa::test::input::showsHint;

namespace {

class W2CSession : public vexa::test::EntryWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(EntryWindowTest::SetUp());
        list->setFormKey(u"W2C"_s);
        list->ShowDataList();
        screen = qobject_cast<frmW2C*>(Forms::load(u"frmW2C"_s));
        ASSERT_TRUE(screen);
        showBeside(screen);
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
    static QString focusName()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // The boxes Tab visits from `first` on, `first` included, as many as `expected` names.
    QStringList tabbedFrom(const QString& first, qsizetype count)
    {
        input::enter(box(first));
        QStringList visited { focusName() };
        while (visited.size() < count) {
            input::tab();
            visited << focusName();
        }
        return visited;
    }
    // Every box of the screen by name, with its text.
    QStringList boxes() const
    {
        QStringList texts;
        for (const QLineEdit* b : screen->findChildren<QLineEdit*>())
            texts << b->objectName() + u'=' + b->text();
        texts.sort();
        return texts;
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
    // The save writes no status line, added or updated.
    EXPECT_FALSE(screen->lblRecordUpdated->isVisible());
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
    EXPECT_FALSE(screen->lblRecordUpdated->isVisible());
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
    ASSERT_EQ(QApplication::focusWidget(), box(u"txtAYear"_s));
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
    prompts.expectMsgBox(u"Delete this W2C tax?"_s, vbYes, u"W2C Deletion"_s);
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

// The employee's second street line shows the hint the W-2 and the recipient window show: only while
// the box is entered and empty, drawn over it and never its text.
TEST_F(W2CSession, TheSecondStreetLinesHintShowsOnlyWhileTheEmptyBoxIsEntered)
{
    clickLine(list->lstEmployee, u"Hollister"_s);
    QLineEdit* street2 = box(u"txtEE_Address2"_s);
    const QString hint = u"Address 2"_s;
    input::enter(street2);
    input::erase();
    EXPECT_TRUE(showsHint(street2, hint));
    input::tab();
    EXPECT_TRUE(street2->text().isEmpty());
    EXPECT_TRUE(street2->placeholderText().isEmpty()) << "no hint while the box is left";
    input::enter(street2);
    EXPECT_TRUE(showsHint(street2, hint));
    input::keys(u"Suite 4"_s);
    EXPECT_EQ(street2->text(), u"Suite 4"_s);
    input::tab();
    EXPECT_TRUE(street2->placeholderText().isEmpty());
    EXPECT_EQ(street2->text(), u"Suite 4"_s);
}

// Each page in the paper form's order: on the first the year, then the employee's boxes from the mark
// of box e on; on the federal page each previously reported box before its correct twin, with box
// 13's marks and box 14's lines between the lines of box 12; on the state page one line at a time.
// Ctrl+Tab and Ctrl+Shift+Tab turn the pages.
TEST_F(W2CSession, TabFollowsTheFormOnEveryPageAndCtrlTabTurnsThePages)
{
    clickLine(list->lstEmployee, u"Hollister"_s);
    struct Page {
        int index;
        const char16_t* order;
    };
    const Page pages[] = {
        { 0,
            u"txtAYear txtCorrect txtCorrectSSN txtIncorrect_SSN txtIncorrectName txtFirst txtMI txtLast "
            u"txtSuffix txtEE_Address txtEE_Address2 txtEE_State_Zip" },
        { 1,
            u"txt_1a txt_1b txt_2a txt_2b txt_3a txt_3b txt_4a txt_4b txt_5a txt_5b txt_6a txt_6b txt_7a "
            u"txt_7b txt_8a txt_8b txt_9a txt_9b txt_10a txt_10b txt_11a txt_11b "
            u"txt_12aCodeA txt_12aAmtA txt_12aCodeB txt_12aAmtB "
            u"txtPre_Stat_E txtPre_Retire txtPre_Sickpay txtCorr_Stat_E txtCorr_Retire txtCorr_Sickpay "
            u"txt_12bCodeA txt_12bAmtA txt_12bCodeB txt_12bAmtB txt14_1a txt14_1b "
            u"txt_12cCodeA txt_12cAmtA txt_12cCodeB txt_12cAmtB txt14_2a txt14_2b txt14_3a txt14_3b "
            u"txt_12dCodeA txt_12dAmtA txt_12dCodeB txt_12dAmtB" },
        { 2,
            u"txt15_State1A txt15_State1B txt15_StLn1A txt15_StLn1B txt16_StWg1A txt16_StWg1B "
            u"txt17_StTx1A txt17_StTx1B txt15_State2A txt15_State2B txt15_StLn2A txt15_StLn2B "
            u"txt16_StWg2A txt16_StWg2B txt17_StTx2A txt17_StTx2B "
            u"txt18_LcWg1A txt18_LcWg1B txt19_LcTx1A txt19_LcTx1B txt20_LcNm1A txt20_LcNm1B "
            u"txt18_LcWg2A txt18_LcWg2B txt19_LcTx2A txt19_LcTx2B txt20_LcNm2A txt20_LcNm2B" },
    };
    // The form's tab-order table, page by page, is the paper form's order, and Tab walks it.
    const QStringList& order = vexa::forms::findForm(u"W2C"_s)->tabOrder;
    const vexa::test::TableSnapshot before = snapshot(u"W2C"_s);
    qsizetype tabled = 0;
    for (const Page& p : pages) {
        page(p.index);
        QStringList onPage;
        for (const QString& name : order)
            if (box(name) && box(name)->parentWidget() == screen->tabW2C->widget(p.index))
                onPage << name;
        tabled += onPage.size();
        EXPECT_EQ(onPage, QString::fromUtf16(p.order).split(u' ')) << p.index;
        ASSERT_FALSE(onPage.isEmpty());
        EXPECT_EQ(tabbedFrom(onPage.first(), onPage.size()), onPage) << p.index;
    }
    EXPECT_EQ(tabled, order.size()) << "every box of the table stands on a page";
    for (const QString& skipped : { u"txtE_Name1"_s, u"txtE_State_Zip"_s, u"txtEIN"_s, u"txtAVoid"_s })
        EXPECT_FALSE(order.contains(skipped)) << skipped.toStdString();
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"W2C"_s)));

    page(0);
    input::enter(box(u"txtAYear"_s));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(screen->tabW2C->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(screen->tabW2C->currentIndex(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(screen->tabW2C->currentIndex(), 1);
    EXPECT_EQ(box(u"txtAYear"_s)->text(), u"2013"_s);
}

// The state and local lines as a user fills them: state codes and numbers in capitals, an unknown
// state refused with the focus kept, the payer's number for the state on the correct side only, the
// amount pairs completed on leaving the correct box, and the save keeping every box.
TEST_F(W2CSession, StateAndLocalLinesByKeys)
{
    clickLine(list->lstEmployee, u"Hollister"_s);
    page(2);
    input::type(box(u"txt15_State1A"_s), u"z9z"_s);
    EXPECT_EQ(box(u"txt15_State1A"_s)->text(), u"ZZ"_s);
    prompts.expectMsgBox(u"Please select a proper state."_s, vbOK, u"Invalid State"_s);
    input::tab();
    EXPECT_EQ(focusName(), u"txt15_State1A"_s);
    EXPECT_EQ(box(u"txt15_State1A"_s)->text(), u"ZZ"_s);
    // The focus came back with the text selected: typing replaces it.
    next(u"il"_s);
    EXPECT_EQ(focusName(), u"txt15_State1B"_s);
    EXPECT_EQ(box(u"txt15_StLn1A"_s)->text(), QString());
    next(u"il"_s);
    EXPECT_EQ(box(u"txt15_StLn1B"_s)->text(), u"5550-1170"_s);
    next(u"abc-12"_s);
    EXPECT_EQ(box(u"txt15_StLn1A"_s)->text(), u"ABC-12"_s);
    input::tab(); // the payer's number stays
    next(u"500"_s);
    EXPECT_EQ(box(u"txt16_StWg1A"_s)->text(), u"500.00"_s);
    EXPECT_EQ(box(u"txt16_StWg1B"_s)->text(), QString());
    input::tab(); // through the correct box without typing
    EXPECT_EQ(box(u"txt16_StWg1B"_s)->text(), u"0.00"_s);
    input::tab();
    next(u"2750.5"_s);
    EXPECT_EQ(box(u"txt17_StTx1B"_s)->text(), u"2,750.50"_s);
    EXPECT_EQ(box(u"txt17_StTx1A"_s)->text(), u"0.00"_s);
    EXPECT_EQ(focusName(), u"txt15_State2A"_s);
    // A correct state code the payer has no number for fills nothing.
    enter(u"txt15_State2B"_s, u"co"_s);
    EXPECT_EQ(box(u"txt15_StLn2B"_s)->text(), QString());
    enter(u"txt19_LcTx1B"_s, u"12"_s);
    EXPECT_EQ(box(u"txt19_LcTx1A"_s)->text(), u"0.00"_s);
    next(u"o'fallon"_s);
    next(u"springfield"_s);
    EXPECT_EQ(box(u"txt20_LcNm1A"_s)->text(), u"O'FALLON"_s);
    page(1);
    enter(u"txt14_1b"_s, u"union dues"_s);
    EXPECT_EQ(box(u"txt14_1b"_s)->text(), u"UNION DUES"_s);

    saveAnswering(vbYes);
    EXPECT_EQ(
        form(u"STATE1 || '|' || CORR_STATE1 || '|' || COALESCE(STATE_LN1, '') || '|' || CORR_STATE_LN1 "
             u"|| '|' || STWG1 || '|' || CORR_STWG1 || '|' || STTX1 || '|' || CORR_STTX1 || '|' || "
             u"CORR_STATE2 || '|' || LCTX1 || '|' || CORR_LCTX1 || '|' || LCNAME1 || '|' || CORR_LCNAME1 "
             u"|| '|' || CORR_OTHER1"_s),
        u"IL|IL|ABC-12|5550-1170|500.00|0.00|0.00|2750.50|CO|0.00|12.00|O\"FALLON|SPRINGFIELD|UNION DUES"_s);
}

// A W-2C whose second state line is corrected from CO to IL, as typed on its screen and saved: the
// W-3C printed for a state files each side of each line under the state that side names, and counts
// the form once in every state it names.
TEST_F(W2CSession, AStateLineCorrectedToAnotherStateIsFiledUnderTheStateItNames)
{
    clickLine(list->lstEmployee, u"Hollister"_s);
    page(2);
    // A state line's states, then its state wages and tax, each reported before and then correct.
    const auto typeLine = [this](int line, const QStringList& states, const QStringList& amounts) {
        enter(u"txt15_State%1A"_s.arg(line), states[0]);
        next(states[1]);
        enter(u"txt16_StWg%1A"_s.arg(line), amounts[0]);
        for (const QString& a : amounts.sliced(1))
            next(a);
    };
    typeLine(1, { u"il"_s, u"il"_s }, { u"100"_s, u"150"_s, u"10"_s, u"15"_s });
    typeLine(2, { u"co"_s, u"il"_s }, { u"12.34"_s, u"700"_s, u"1.23"_s, u"30"_s });
    saveAnswering(vbYes);
    prompts.verify();
    ASSERT_EQ(form(u"STATE1 || '|' || CORR_STATE1 || '|' || STATE2 || '|' || CORR_STATE2 || '|' || STWG2 || "
                   "'|' || CORR_STWG2 || '|' || YR_CORR"_s),
        u"IL|IL|CO|IL|12.34|700.00|2013"_s);
    const struct {
        const char16_t* state;
        const char16_t* printed; // count, state wages before and correct, state tax before and correct
    } states[] = {
        { u"IL", u"1|100.00|850.00|10.00|45.00" },
        { u"CO", u"1|12.34|0.00|1.23|0.00" },
    };
    for (const auto& st : states) {
        SCOPED_TRACE(QString::fromUtf16(st.state).toStdString());
        ASSERT_EQ(modPrintStaging::StagePrintW3C(u"1"_s, u"2013"_s, QString::fromUtf16(st.state)),
            modPrintStaging::Status::Done);
        EXPECT_EQ(value(u"SELECT FORMCOUNT || '|' || STWGS_LN1 || '|' || CORR_STWG || '|' || STTX_LN1 || '|' "
                        "|| CORR_STTX FROM TempPrintW3C"_s)
                      .toString(),
            QString::fromUtf16(st.printed));
    }
}

// The W-3C saved with IL, then a W-2C save that keeps IL's line and changes its amount, then one that
// moves the other line into IL: each time the W-3C window opened again shows IL, the state its Save
// chose, with the figures the forms give it now, as its stored row and its print of IL do before the
// window opens.
TEST_F(W2CSession, TheW3cOpenedAfterAW2cSaveShowsItsStateAsTheFormsGiveItNow)
{
    // The list window on another form type, as the main window's command leaves it.
    const auto formType = [this](const QString& key, const QString& window) {
        Forms::unloadAllExcept({ u"frmDataList"_s });
        input::settle();
        list->setFormKey(key);
        list->ShowDataList();
        QWidget* w = Forms::load(window);
        showBeside(w);
        return w;
    };
    const auto w3c = [&] {
        auto* w = qobject_cast<frmW3C*>(formType(u"W3C"_s, u"frmW3C"_s));
        input::pick(w->cboYear, w->cboYear->findText(u"2013"_s));
        return w;
    };
    // The state box, the count, then state wages and tax, each reported before and correct.
    const auto shown = [](const frmW3C* w) {
        QStringList texts { w->cboState->currentText(), w->txtTotal->text() };
        for (const QLineEdit* b : { w->txtStwg_a, w->txtStWg_b, w->txtStTx_a, w->txtStTx_b })
            texts << b->text();
        return texts.join(u'|');
    };
    const auto printed = [this] {
        EXPECT_EQ(modPrintStaging::StagePrintW3C(u"1"_s, u"2013"_s, u"IL"_s), modPrintStaging::Status::Done);
        return value(u"SELECT 'IL|' || FORMCOUNT || '|' || STWGS_LN1 || '|' || CORR_STWG || '|' || STTX_LN1 "
                     "|| '|' || CORR_STTX FROM TempPrintW3C"_s)
            .toString();
    };
    const auto w2c = [&] {
        screen = qobject_cast<frmW2C*>(formType(u"W2C"_s, u"frmW2C"_s));
        pickHollister();
        page(2);
    };

    clickLine(list->lstEmployee, u"Hollister"_s);
    page(2);
    enter(u"txt15_State1A"_s, u"il"_s);
    next(u"il"_s);
    enter(u"txt16_StWg1A"_s, u"100"_s);
    for (const QString& a : { u"150"_s, u"10"_s, u"15"_s })
        next(a);
    enter(u"txt15_State2A"_s, u"co"_s);
    next(u"co"_s);
    enter(u"txt16_StWg2A"_s, u"12.34"_s);
    for (const QString& a : { u"700"_s, u"1.23"_s, u"30"_s })
        next(a);
    saveAnswering(vbYes);
    prompts.verify();

    frmW3C* w = w3c();
    input::pick(w->cboState, w->cboState->findText(u"IL"_s));
    EXPECT_EQ(shown(w), u"IL|1|100.00|150.00|10.00|15.00"_s);
    input::click(list->cmdSave);
    EXPECT_EQ(w->lblRecordUpdated->text(), u"W-3C form updated."_s);

    const struct {
        const char* what;
        const char16_t* box;
        const char16_t* typed;
        const char16_t* shown;
    } saves[] = {
        { "IL's line keeps its state, its correct wages changed", u"txt16_StWg1B", u"175",
            u"IL|1|100.00|175.00|10.00|15.00" },
        { "the second line's correct state typed il", u"txt15_State2B", u"il",
            u"IL|1|100.00|875.00|10.00|45.00" },
    };
    for (const auto& c : saves) {
        SCOPED_TRACE(c.what);
        w2c();
        input::retype(box(QString::fromUtf16(c.box)), QString::fromUtf16(c.typed));
        input::tab();
        saveAnswering(vbYes);
        prompts.verify();
        // The row and its print follow the forms before the W-3C window opens again.
        const QString figures = QString::fromUtf16(c.shown);
        EXPECT_EQ(printed(), figures);
        EXPECT_EQ(
            value(u"SELECT E_STATE || '|' || STWGS_LN1 || '|' || CORR_STWG || '|' || STTX_LN1 || '|' || "
                  "CORR_STTX FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = '2013'"_s)
                .toString(),
            QStringList(figures.split(u'|').mid(0, 1) + figures.split(u'|').mid(2)).join(u'|'));
        w = w3c();
        EXPECT_EQ(shown(w), figures);
        EXPECT_EQ(printed(), figures);
    }
}

// A new user's afternoon: a W-2C for one employee, then the next one's refused for its year while
// the user is on another page; the list stays on that employee with every box as typed, the year box
// comes forward, and once fixed the save stores his form. The W-3C of each year totals its own.
TEST_F(W2CSession, ARefusedSaveKeepsTheEmployeeAndTheTyping)
{
    clickLine(list->lstEmployee, u"Hollister"_s);
    page(1);
    enter(u"txt_1b"_s, u"46850"_s);
    saveAnswering(vbYes);
    EXPECT_EQ(form(u"CORR_WAGE || '|' || YR_CORR"_s), u"46850.00|2013"_s);

    // The list moved on to the next employee, whose first W-2C stands ready.
    ASSERT_TRUE(list->lstEmployee->currentItem());
    EXPECT_TRUE(list->lstEmployee->currentItem()->text().contains(u"Quenby"_s));
    EXPECT_EQ(screen->shownTIN(), u"802-31-0202"_s);
    page(0);
    input::enter(box(u"txtAYear"_s));
    input::erase();
    next(u"2014"_s);
    page(1);
    enter(u"txt_1a"_s, u"30000"_s);
    next(u"31000"_s);
    page(2);
    enter(u"txt15_State1B"_s, u"il"_s);

    const QString line = list->lstEmployee->currentItem()->text();
    const QStringList typed = boxes();
    const std::vector<vexa::test::TableSnapshot> tables { snapshot(u"W2C"_s), snapshot(u"PERSON"_s),
        snapshot(u"W3C"_s) };
    prompts.expectMsgBox(u"Invalid year. Please select other year."_s, vbOK);
    input::click(list->cmdSave);
    EXPECT_EQ(list->lstEmployee->currentItem()->text(), line);
    EXPECT_EQ(boxes(), typed);
    EXPECT_EQ(screen->tabW2C->currentIndex(), 0);
    EXPECT_EQ(focusName(), u"txtAYear"_s);
    for (const auto& t : tables)
        EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table))) << t.table.toStdString();

    // The fix, and the save stores Quenby's form, not another employee's.
    input::erase();
    input::keys(u"2012"_s);
    saveAnswering(vbYes);
    EXPECT_EQ(value(u"SELECT YR_CORR || '|' || WAGES || '|' || CORR_WAGE || '|' || CORR_STATE1 || '|' || "
                    "CORR_STATE_LN1 || '|' || YEAR FROM W2C WHERE COMPFEDID = 1 AND PERSID = 2"_s)
                  .toString(),
        u"2012|30000.00|31000.00|IL|5550-1170|X"_s);
    // The list moved on again; the two forms saved are the two finished.
    EXPECT_EQ(count(u"W2C"_s, u"COMPFEDID = 1 AND YEAR = 'X'"_s), 2);
    EXPECT_EQ(w3c(u"2013"_s, u"FORMCOUNT || '|' || CORR_WAGE"_s), u"1|46850.00"_s);
    EXPECT_EQ(w3c(u"2012"_s, u"FORMCOUNT || '|' || WAGES || '|' || CORR_WAGE"_s), u"1|30000.00|31000.00"_s);
}

// The employer's street shows both of the payer's street lines as one line, as the W-3 shows them, on a
// form being added and on the stored form loaded again; the form keeps them line by line. A payer with
// one street line shows it alone.
TEST_F(W2CSession, TheEmployersStreetShowsBothOfThePayersLines)
{
    exec(u"UPDATE COMPANY SET Address2 = '' WHERE COMPANYID = 1"_s);
    clickLine(list->lstEmployee, u"Quenby"_s);
    EXPECT_EQ(box(u"txtE_Address"_s)->text(), u"4100 Sample Mill Road"_s);

    exec(u"UPDATE COMPANY SET Address2 = 'Suite 2' WHERE COMPANYID = 1"_s);
    clickLine(list->lstEmployee, u"Hollister"_s);
    EXPECT_EQ(box(u"txtE_Address"_s)->text(), u"4100 Sample Mill Road Suite 2"_s);
    page(1);
    enter(u"txt_1b"_s, u"46850"_s);
    saveAnswering(vbYes);
    EXPECT_EQ(form(u"E_ADDRLN1 || '|' || E_ADDRLN2"_s), u"4100 Sample Mill Road|Suite 2"_s);
    pickHollister();
    EXPECT_EQ(box(u"txtE_Address"_s)->text(), u"4100 Sample Mill Road Suite 2"_s);
}

// The corrected statement is not filed electronically: once a payer is chosen its caption alternates
// between the form's name and the notice for five ticks, then keeps the notice without its period;
// the next payer choice starts the blink afresh.
TEST_F(W2CSession, ThePayerChosenBringsTheFilingNoticeThatBlinksAndStays)
{
    const QString title = u"Tax Form W-2C"_s;
    const QString notice = vexa::test::filingNotice(title);
    vexa::ui::BlinkTimer* timer = screen->blinkTimer();
    const auto blink = [&] { return vexa::test::captionsOverBlink(screen, timer); };
    EXPECT_EQ(screen->windowTitle(), notice + u'.');
    ASSERT_TRUE(timer->isActive());
    vexa::ui::BlinkService::instance().setOn(false);
    EXPECT_EQ(blink(), (QStringList { title, notice + u'.', title, notice + u'.', title, notice }));
    EXPECT_FALSE(timer->isActive());

    input::pick(
        list->cboCompany, list->cboCompany->findText(u"Demo Prairie Savings Bank"_s, Qt::MatchContains));
    EXPECT_EQ(screen->windowTitle(), notice + u'.');
    ASSERT_TRUE(timer->isActive());
    vexa::ui::BlinkService::instance().setOn(false);
    EXPECT_EQ(blink(), (QStringList { title, notice + u'.', title, notice + u'.', title, notice }));
    EXPECT_FALSE(timer->isActive());
}

// Run under xvfb-run with VEXA_SCREENSHOTS naming a folder: each page with a form typed.
// Every paste the screen refuses says why, in every box of every page it takes typing: a control
// character (a direction mark among them) in the reader's words, a text longer than the box in its
// length's. The box keeps what it held.
TEST_F(W2CSession, EveryRefusedPasteSaysWhy)
{
    clickLine(list->lstEmployee, u"Hollister"_s);
    vexa::prompts::ScriptedPrompts told;
    const vexa::prompts::ScopedPrompts answering(told);
    const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(u"W2C"_s);
    int tried = 0;
    for (int at = 0; at < screen->tabW2C->count(); ++at) {
        page(at);
        for (QLineEdit* edit : screen->findChildren<QLineEdit*>()) {
            if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly())
                continue;
            const vexa::forms::Box* b = nullptr;
            for (const vexa::forms::Box& each : form.boxes)
                if (each.control == edit->objectName())
                    b = &each;
            const bool mark = b
                && (b->kind == vexa::forms::BoxKind::Mark || b->kind == vexa::forms::BoxKind::ExclusiveMark
                    || b->kind == vexa::forms::BoxKind::CheckMark);
            QStringList pastes { u"12\u202E34"_s, u"\u200F"_s, u"Le\u00ADe"_s, u"a\tb"_s };
            // A mark's reader lays any text out as its mark.
            const int length = vexa::ui::typedLength(edit);
            if (length < 32767 && !mark)
                pastes << QString(std::max(int(edit->text().size()), length) + 1, u'1');
            for (const QString& pasted : pastes) {
                const std::string where = edit->objectName().toStdString() + " " + pasted.toStdString();
                const QString before = edit->text();
                QTest::mouseClick(edit, Qt::LeftButton);
                QCoreApplication::sendPostedEvents();
                // A click marks a mark box, and a second one takes the mark away.
                if (mark && edit->text() != before) {
                    QTest::mouseClick(edit, Qt::LeftButton);
                    QCoreApplication::sendPostedEvents();
                }
                const QString held = edit->text();
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus, Qt::Key_Home);
                QTest::keyClick(focus, Qt::Key_End, Qt::ShiftModifier);
                QGuiApplication::clipboard()->setText(pasted);
                const qsizetype toldBefore = told.records().size();
                QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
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
    }
    EXPECT_GT(tried, 40);
}

// After the note for a refused key the box holds what was typed, the caret where it was and nothing
// selected: the keys typed on go on from there. A refused paste still selects the box's text.
TEST_F(W2CSession, TypingOnAfterARefusedKeyKeepsWhatWasTyped)
{
    clickLine(list->lstEmployee, u"Hollister"_s);
    const struct {
        const char16_t* control;
        const char16_t* named;
    } boxes[] = {
        { u"txtIncorrectName", u"Box g" },
        { u"txtLast", u"The last name" },
        { u"txtEE_Address", u"The street address" },
    };
    // The boxes show their keys in capitals.
    for (const auto& b : boxes)
        input::refuseBetweenKeys(prompts, box(QString::fromUtf16(b.control)), QString::fromUtf16(b.named),
            { u"\u00AD"_s, u"\u180F"_s, u"\U00016FE4"_s }, { u"Holster"_s, 3, u"li"_s, Qt::CaseInsensitive },
            u"Z"_s);
}

// Box 12's code, box 14's line and a locality are read as the import reads them: in capitals, without
// the blanks around them, on leaving and so when saved.
TEST_F(W2CSession, ACodeIsReadAsTheImportReadsIt)
{
    clickLine(list->lstEmployee, u"Hollister"_s);
    for (int at = 0; at < screen->tabW2C->count() && !box(u"txt_12aCodeA"_s)->isVisible(); ++at)
        page(at);
    enter(u"txt_12aCodeA"_s, u" d"_s);
    EXPECT_EQ(box(u"txt_12aCodeA"_s)->text(), u"D"_s);
    enter(u"txt_12aAmtA"_s, u"100"_s);
    input::enter(box(u"txt_12aCodeA"_s));
    input::keys(u"e "_s);
    saveAnswering(vbYes);
    EXPECT_EQ(form(u"CODE12A || '|' || AMT12A"_s), u"E|100.00"_s);
}

TEST_F(W2CSession, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    clickLine(list->lstEmployee, u"Hollister"_s);
    page(1);
    enter(u"txt_1b"_s, u"46850"_s);
    enter(u"txt14_1a"_s, u"union dues"_s);
    page(2);
    enter(u"txt15_State1B"_s, u"il"_s);
    enter(u"txt16_StWg1B"_s, u"46850"_s);
    enter(u"txt20_LcNm1B"_s, u"springfield"_s);
    for (int i = 0; i < 3; ++i) {
        page(i);
        EXPECT_TRUE(
            vexa::ui::OuterWindow(screen)->grab().save(QDir(out).filePath(u"frmW2C-%1.png"_s.arg(i))));
    }
}

// Nine bare digits pasted into either SSN box are laid out as the digits typed are, and a dash typed
// anywhere leaves the SSN's layout. An SSN a W-2C holds without its dashes is shown laid out when the
// form is loaded, and an unchanged Save stores it so on his W-2C alone: his record keeps its own.
TEST_F(W2CSession, AnSsnPastedTypedOrStoredWithoutDashesIsLaidOutAsAnSsn)
{
    clickLine(list->lstEmployee, u"Hollister"_s);
    ASSERT_EQ(screen->shownTIN(), u"801-24-0101"_s);
    const auto paste = [&](const QString& name, const QString& text) {
        input::enter(box(name));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key_Home);
        QTest::keyClick(focus, Qt::Key_End, Qt::ShiftModifier);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
    };
    const struct {
        QString box, digits, shown;
    } boxes[] = { { u"txtCorrectSSN"_s, u"801240101"_s, u"801-24-0101"_s },
        { u"txtIncorrect_SSN"_s, u"801240110"_s, u"801-24-0110"_s } };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box.toStdString());
        // Bare, and with blanks around it as a copied cell brings them: the SSN laid out, without them.
        for (const QString& pasted :
            { b.digits, u" "_s + b.shown, b.shown + u"\t"_s, u"\u00A0"_s + b.digits + u"\u3000"_s }) {
            paste(b.box, pasted);
            EXPECT_EQ(box(b.box)->text(), b.shown) << pasted.toStdString();
        }
        // Typed bare, with a dash where only an EIN has one, where an SSN has them, and elsewhere.
        for (const QString& typed : { b.digits, b.digits.left(2) + u'-' + b.digits.mid(2), b.shown,
                 b.digits.left(4) + u'-' + b.digits.mid(4) }) {
            input::enter(box(b.box));
            input::erase();
            input::keys(typed);
            EXPECT_EQ(box(b.box)->text(), b.shown) << typed.toStdString();
        }
    }
    input::enter(box(u"txtCorrect"_s));
    page(1);
    enter(u"txt_1a"_s, u"45850"_s);
    next(u"46850"_s);
    saveAnswering(vbYes);
    EXPECT_EQ(
        form(u"EE_SSN || '|' || INCOR_SSN || '|' || CORR_WAGE"_s), u"801-24-0101|801-24-0110|46850.00"_s);

    // His W-2C picked shows each TIN laid out, and Save stores it so.
    const auto shownAndSavedLaidOut = [&] {
        pickHollister();
        page(0);
        for (const auto& b : boxes)
            EXPECT_EQ(box(b.box)->text(), b.shown) << b.box.toStdString();
        saveAnswering(vbYes);
        EXPECT_EQ(
            form(u"EE_SSN || '|' || INCOR_SSN || '|' || CORR_WAGE"_s), u"801-24-0101|801-24-0110|46850.00"_s);
    };

    // Stored without dashes by an earlier version, his record and his W-2C alike.
    exec(u"UPDATE PERSON SET SSN = '801240101' WHERE COMPANYID = 1 AND PERSID = 1"_s);
    exec(
        u"UPDATE W2C SET EE_SSN = '801240101', INCOR_SSN = '801240110' WHERE COMPFEDID = 1 AND PERSID = 1"_s);
    const vexa::test::TableSnapshot persons = snapshot(u"PERSON"_s);
    const vexa::test::TableSnapshot others = snapshot(u"W2C"_s, u"PERSID <> 1"_s);
    shownAndSavedLaidOut();
    EXPECT_TRUE(vexa::test::sameRows(persons, snapshot(u"PERSON"_s)));
    EXPECT_TRUE(vexa::test::sameRows(others, snapshot(u"W2C"_s, u"PERSID <> 1"_s)));

    // Stored with a blank beside each, his record too: shown and saved without.
    exec(u"UPDATE PERSON SET SSN = ? WHERE COMPANYID = 1 AND PERSID = 1"_s, { u" 801-24-0101"_s });
    exec(u"UPDATE W2C SET EE_SSN = ?, INCOR_SSN = ? WHERE COMPFEDID = 1 AND PERSID = 1"_s,
        { u" 801-24-0101"_s, u"801-24-0110\u00A0"_s });
    // The lists read afresh, as the payer chosen again reads them.
    for (const QString& payer : { u"Demo Prairie Savings Bank"_s, u"Demo Cabinet Works"_s })
        input::pick(list->cboCompany, list->cboCompany->findText(payer, Qt::MatchContains));
    shownAndSavedLaidOut();
}

} // namespace
