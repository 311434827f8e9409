#include "app/frmSearch.h"

#include "SmallWindowsFixture.h"
#include "support/RecordingDataListWindow.h"

#include <QApplication>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Stand-ins for the tax form list window and the print selection window: the interfaces they
// implement, recording what the search window asks of them.
class StandInList : public QWidget, public vexa::test::RecordingDataListWindow { };
class StandInPrint : public QWidget, public vexa::test::RecordingPrintSelectionWindow { };

class Search : public vexa::test::SmallWindowTest {
protected:
    StandInList* loadList() { return vexa::test::loadListStandIn<StandInList>(); }
    StandInPrint* loadPrint()
    {
        // The factory must be registered before the load, which creates the window by that name.
        Forms::registerFactory(u"frmTaxPrint"_s, [] { return new StandInPrint; });
        return dynamic_cast<StandInPrint*>(Forms::load(u"frmTaxPrint"_s));
    }
    // The search window shown in the active main window, its search box entered with the mouse.
    frmSearch* openAndEnterTheBox()
    {
        fakeShell.main.show();
        // Keyboard focus exists only in an active window. Without this, focusWidget could be null
        // and the typed keys would have nowhere to go.
        QApplication::setActiveWindow(&fakeShell.main);
        auto* w = Forms::get<frmSearch>();
        w->show();
        QTest::mouseClick(w->txtSearch, Qt::LeftButton);
        return w;
    }
    // Sends keys to whatever has the focus, so the search box must have been entered first.
    static void type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    void search(frmSearch* w, const QString& text, bool top = false)
    {
        QTest::mouseClick(top ? w->optTop : w->optBottom, Qt::LeftButton);
        // Sets the text directly, past the key handling, so a search text may hold anything
        // whatever sort key is chosen.
        w->txtSearch->setText(text);
        QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
    }
    static void chooseKey(frmSearch* w, const QString& key)
    {
        w->cboSort->setCurrentIndex(w->cboSort->findText(key));
        // Qt emits activated only for a choice by the user, so selecting the entry from code has
        // to be followed by the signal. An empty key finds the blank first entry.
        emit w->cboSort->activated(w->cboSort->currentIndex());
    }
    // Rows 1 and 2 both contain "smith" in different case. Rows 2 and 3 both contain "12", but
    // only in row 3 does a blank stand before it.
    const QStringList people = { u"ADAMS, RUTH  923-45-6789"_s, u"SMITH, JOHN  222-33-4444"_s,
        u"Smithers, Ann  555-12-0001"_s, u"LEE,  12 MAIN"_s };
};

TEST_F(Search, OpensWithItsKeysAndTheBottomList)
{
    auto* w = Forms::get<frmSearch>();
    EXPECT_EQ(w->windowTitle(), u"Search Tax Transaction"_s);
    QStringList keys;
    for (int i = 0; i < w->cboSort->count(); ++i)
        keys << w->cboSort->itemText(i);
    EXPECT_EQ(keys,
        QStringList({ QString(), u"EIN"_s, u"SSN"_s, u"First Name"_s, u"Last Name"_s, u"Name 2"_s,
            u"Control ID"_s }));
    EXPECT_EQ(w->cboSort->currentText(), QString());
    EXPECT_TRUE(w->optBottom->isChecked());
    EXPECT_EQ(positionTwips(w).y(), 0);
    // The flag is looked for on the outer window, the one that frames the form.
    auto* frame = vexa::ui::OuterWindow(w);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(Search, SitsBelowTheFindButton)
{
    fakeShell.buttonsLeft[u"cmdFind"_s] = 200 * 15;
    auto* w = Forms::get<frmSearch>();
    // The window starts 900 twips left of the button: 200 pixels are 3000 twips, which gives 2100.
    EXPECT_NEAR(positionTwips(w).x(), 200 * 15 - 900, 15);
}

TEST_F(Search, FindsTheTopmostMatchInTheListWindow)
{
    sharedState().FindEnabled = true;
    StandInList* list = loadList();
    list->lists.bottom = people;
    auto* w = Forms::get<frmSearch>();

    search(w, u"smith"_s);
    EXPECT_EQ(list->lists.selectedBottom, 1) << "lower case finds capitals; the topmost of two matches";

    search(w, u" 12"_s);
    EXPECT_EQ(list->lists.selectedBottom, 3) << "the leading blank is part of the search";

    // Set back to no selection, so that a search wrongly run for blanks would show.
    list->lists.selectedBottom = -1;
    search(w, u"   "_s);
    EXPECT_EQ(list->lists.selectedBottom, -1) << "blanks only search nothing";
    EXPECT_TRUE(prompts.records().isEmpty());
}

TEST_F(Search, TellsWhichListHasNoMatch)
{
    sharedState().FindEnabled = true;
    StandInList* list = loadList();
    list->lists.bottom = people;
    auto* w = Forms::get<frmSearch>();
    prompts
        .expectMsgBox(u"Transaction not found in the bottom list."_s, vexa::prompts::vbOK, u"Vexa for 2013"_s)
        .expectMsgBox(u"Transaction not found in the top list."_s, vexa::prompts::vbOK, u"Vexa for 2013"_s);
    search(w, u"JONES"_s);
    // ADAMS stands in the bottom list, so the message also shows that the search doesn't move on
    // to the other list.
    search(w, u"ADAMS"_s, true); // the top list is empty
    ASSERT_EQ(prompts.records().size(), 2);
    EXPECT_EQ(prompts.records()[0].buttons, vexa::prompts::vbExclamation);
}

TEST_F(Search, SearchesThePrintWindowsLists)
{
    sharedState().PrintFindEnabled = true;
    StandInPrint* print = loadPrint();
    print->lists.top = people;
    auto* w = Forms::get<frmSearch>();

    search(w, u"Smith"_s, true);
    EXPECT_EQ(print->lists.selectedTop, 1);
    prompts.expectMsgBox(u"Transaction not found in the bottom list."_s, vexa::prompts::vbOK);
    search(w, u"Smith"_s);
}

TEST_F(Search, TheListWindowWinsWhenBothAreTargets)
{
    sharedState().FindEnabled = true;
    sharedState().PrintFindEnabled = true;
    StandInList* list = loadList();
    StandInPrint* print = loadPrint();
    list->lists.bottom = people;
    print->lists.bottom = people;
    auto* w = Forms::get<frmSearch>();
    search(w, u"LEE"_s);
    EXPECT_EQ(list->lists.selectedBottom, 3);
    // Its list holds the same match, so the -1 shows that the print window wasn't searched at all.
    EXPECT_EQ(print->lists.selectedBottom, -1);
}

TEST_F(Search, WithoutATargetNothingHappens)
{
    auto* w = Forms::get<frmSearch>();
    search(w, u"SMITH"_s);
    // A flag without its window loaded does nothing either.
    sharedState().FindEnabled = true;
    search(w, u"SMITH"_s);
    w->txtSearch->setText(u"x"_s);
    // Choosing a key empties the search box even when there is no window to sort.
    chooseKey(w, u"SSN"_s);
    EXPECT_TRUE(w->txtSearch->text().isEmpty());
    EXPECT_TRUE(prompts.records().isEmpty());
}

TEST_F(Search, AKeyChoiceSortsTheTargetsLists)
{
    sharedState().FindEnabled = true;
    StandInList* list = loadList();
    list->cboSort = u"Last Name"_s;
    auto* w = Forms::get<frmSearch>();
    // Each pair holds the chosen key and the sort order the target should then have. EIN and SSN
    // share one order, and Control ID is called "ID Number" there. The blank key must come after
    // "Name 2", because it keeps the order chosen before it.
    const QList<std::pair<QString, QString>> cases = {
        { u"EIN"_s, u"SSN"_s },
        { u"First Name"_s, u"First Name"_s },
        { u"Control ID"_s, u"ID Number"_s },
        { u"Name 2"_s, u"Name 2"_s },
        { QString(), u"Name 2"_s }, // the empty key keeps the order but still refills
        { u"SSN"_s, u"SSN"_s },
    };
    QStringList refills;
    for (const auto& [key, sortKey] : cases) {
        w->txtSearch->setText(u"123"_s);
        chooseKey(w, key);
        EXPECT_EQ(list->cboSort, sortKey) << key.toStdString();
        refills << u"FillListSorted "_s + sortKey;
        // Compares the whole record of calls, so each choice must cause exactly one refill.
        EXPECT_EQ(list->calls, refills);
        EXPECT_TRUE(w->txtSearch->text().isEmpty());
    }

    // The list window goes first when both flags are set, so its flag must be off before the print
    // window can be the target.
    sharedState().FindEnabled = false;
    sharedState().PrintFindEnabled = true;
    StandInPrint* print = loadPrint();
    chooseKey(w, u"Last Name"_s);
    EXPECT_EQ(print->calls,
        QStringList({ u"DisplayPayeesToPrint Last Name"_s, u"DisplayPrintedPayees Last Name"_s }))
        << "both print lists are refilled";
    EXPECT_EQ(list->calls, refills);
}

TEST_F(Search, NumberKeysMaskTheSearchBox)
{
    frmSearch* w = openAndEnterTheBox();
    ASSERT_EQ(QApplication::focusWidget(), w->txtSearch);
    chooseKey(w, u"SSN"_s);
    type(u"456"_s);
    // The hyphen comes as soon as a group is full, without waiting for the next digit.
    EXPECT_EQ(w->txtSearch->text(), u"456-"_s);
    type(u"a"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->txtSearch->text(), u"456-"_s) << "letters and control keys are dropped";
    // Of the seven digits, 78 fills the second group and 9012 the last. The 3 would be a tenth
    // digit and is dropped.
    type(u"7890123"_s);
    EXPECT_EQ(w->txtSearch->text(), u"456-78-9012"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(w->txtSearch->text(), u"456-78-901"_s);

    // Typing over a selection replaces it and leaves the caret behind the new character.
    w->txtSearch->setText(u"123-45-6789"_s);
    // Selects "45". Typing 9 leaves the digits 12396789, which are grouped anew as 123-96-789, and
    // the caret stands at 5, right behind the 9 and not at the end.
    w->txtSearch->setSelection(4, 2);
    type(u"9"_s);
    EXPECT_EQ(w->txtSearch->text(), u"123-96-789"_s);
    EXPECT_EQ(w->txtSearch->cursorPosition(), 5);
    EXPECT_FALSE(w->txtSearch->hasSelectedText());

    // Changing the key empties the box, so the 78 starts a new number. An EIN has its hyphen after
    // two digits.
    chooseKey(w, u"EIN"_s);
    type(u"78"_s);
    EXPECT_EQ(w->txtSearch->text(), u"78-"_s);

    chooseKey(w, u"Last Name"_s);
    // Name keys have no mask: letters, the apostrophe and the blank all get through.
    type(u"O'Brien 2"_s);
    EXPECT_EQ(w->txtSearch->text(), u"O'Brien 2"_s);
}

TEST_F(Search, EnteringTheSearchBoxSelectsItsText)
{
    fakeShell.main.show();
    QApplication::setActiveWindow(&fakeShell.main);
    auto* w = Forms::get<frmSearch>();
    w->show();
    w->txtSearch->setText(u"SMITH"_s);
    // Puts the focus elsewhere first, so that the click really enters the box.
    w->cmdClose->setFocus();
    // The selection follows the mouse press that gave the focus.
    QTest::mouseClick(w->txtSearch, Qt::LeftButton, {}, QPoint(4, 4));
    // A mouse press in a line edit sets the caret and drops a selection, so text selected on focus
    // alone would be lost again by the same click.
    EXPECT_EQ(w->txtSearch->selectedText(), u"SMITH"_s);
    // The active window belongs to the whole application, so it is cleared for the tests that
    // follow.
    QApplication::setActiveWindow(nullptr);
}

} // namespace
