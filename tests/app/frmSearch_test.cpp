#include "app/frmSearch.h"

#include "SmallWindowsFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Stand-ins for the tax form list window and the print selection window: the same list and sort
// controls, and counters of what the search window asks of them.
class StandInList : public QWidget {
    Q_OBJECT
public:
    explicit StandInList(bool print)
    {
        cboSort = new QComboBox(this);
        cboSort->setObjectName(u"cboSort"_s);
        cboSort->addItems({ u"First Name"_s, u"Last Name"_s, u"Name 2"_s, u"SSN"_s, u"ID Number"_s });
        top = new QListWidget(this);
        top->setObjectName(print ? u"lstPayees"_s : u"lstEmployee"_s);
        bottom = new QListWidget(this);
        bottom->setObjectName(print ? u"lstPrinted"_s : u"lstFinishedW2"_s);
        for (QListWidget* l : { top, bottom }) {
            l->setSelectionMode(
                print ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
            // The list window's own handling of a chosen entry.
            connect(l, &QListWidget::currentRowChanged, this, [this] { ++handled; });
        }
    }
    Q_INVOKABLE void FillListSorted() { ++refills; }
    Q_INVOKABLE void DisplayPayeesToPrint() { ++refills; }
    Q_INVOKABLE void DisplayPrintedPayees() { ++refills; }

    QComboBox* cboSort;
    QListWidget* top;
    QListWidget* bottom;
    int refills = 0;
    int handled = 0;
};

class Search : public vexa::test::SmallWindowTest {
protected:
    StandInList* loadTarget(const QString& name)
    {
        const bool print = name == u"frmTaxPrint";
        Forms::registerFactory(name, [print] { return new StandInList(print); });
        return qobject_cast<StandInList*>(Forms::load(name));
    }
    static void fill(QListWidget* list, const QStringList& entries)
    {
        list->clear();
        list->addItems(entries);
    }
    void search(frmSearch* w, const QString& text, bool top = false)
    {
        (top ? w->optTop : w->optBottom)->setChecked(true);
        w->txtSearch->setText(text);
        w->cmdSearch->click();
    }
    static void chooseKey(frmSearch* w, const QString& key)
    {
        w->cboSort->setCurrentIndex(w->cboSort->findText(key));
        w->cboSort_Click();
    }
    static QStringList selected(QListWidget* list)
    {
        QStringList out;
        for (QListWidgetItem* item : list->selectedItems())
            out << item->text();
        return out;
    }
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
    auto* frame = vexa::ui::OuterWindow(w);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(Search, SitsBelowTheFindButton)
{
    QWidget* main = vexa::test::loadStandIn(u"frmMain"_s);
    auto* find = new QWidget(main);
    find->setObjectName(u"cmdFind"_s);
    find->move(200, 2);
    auto* w = Forms::get<frmSearch>();
    EXPECT_NEAR(positionTwips(w).x(), 200 * 15 - 900, 15);
}

TEST_F(Search, FindsTheTopmostMatchInTheListWindow)
{
    sharedState().FindEnabled = true;
    StandInList* list = loadTarget(u"frmDataList"_s);
    fill(list->bottom, people);
    auto* w = Forms::get<frmSearch>();

    search(w, u"smith"_s);
    EXPECT_EQ(list->bottom->currentRow(), 1) << "lower case finds capitals; the topmost of two matches";
    EXPECT_EQ(list->handled, 1) << "the list window handles the choice once";

    search(w, u" 12"_s);
    EXPECT_EQ(list->bottom->currentRow(), 3) << "the leading blank is part of the search";
    EXPECT_EQ(list->handled, 2);

    search(w, u"   "_s);
    EXPECT_EQ(list->bottom->currentRow(), 3);
    EXPECT_EQ(list->handled, 2) << "blanks only search nothing";
    EXPECT_TRUE(prompts.records().isEmpty());
}

TEST_F(Search, TellsWhichListHasNoMatch)
{
    sharedState().FindEnabled = true;
    StandInList* list = loadTarget(u"frmDataList"_s);
    fill(list->bottom, people);
    auto* w = Forms::get<frmSearch>();
    prompts
        .expectMsgBox(u"Transaction not found in the bottom list."_s, vexa::prompts::vbOK, u"Vexa for 2013"_s)
        .expectMsgBox(u"Transaction not found in the top list."_s, vexa::prompts::vbOK, u"Vexa for 2013"_s);
    search(w, u"JONES"_s);
    search(w, u"ADAMS"_s, true); // the top list is empty
    ASSERT_EQ(prompts.records().size(), 2);
    EXPECT_EQ(prompts.records()[0].buttons, vexa::prompts::vbExclamation);
    EXPECT_EQ(list->handled, 0);
}

TEST_F(Search, InThePrintWindowOnlyTheMatchStaysSelected)
{
    sharedState().PrintFindEnabled = true;
    StandInList* print = loadTarget(u"frmTaxPrint"_s);
    fill(print->top, people);
    print->top->item(0)->setSelected(true);
    print->top->item(3)->setSelected(true);
    auto* w = Forms::get<frmSearch>();

    search(w, u"Smith"_s, true);
    EXPECT_EQ(selected(print->top), QStringList({ people[1] }));
    EXPECT_EQ(print->top->currentRow(), 1);

    // Earlier choices go even when nothing matches.
    print->top->item(2)->setSelected(true);
    prompts.expectMsgBox(u"Transaction not found in the top list."_s, vexa::prompts::vbOK);
    search(w, u"nobody"_s, true);
    EXPECT_TRUE(selected(print->top).isEmpty());
}

TEST_F(Search, TheListWindowWinsWhenBothAreTargets)
{
    sharedState().FindEnabled = true;
    sharedState().PrintFindEnabled = true;
    StandInList* list = loadTarget(u"frmDataList"_s);
    StandInList* print = loadTarget(u"frmTaxPrint"_s);
    fill(list->bottom, people);
    fill(print->bottom, people);
    auto* w = Forms::get<frmSearch>();
    search(w, u"LEE"_s);
    EXPECT_EQ(list->bottom->currentRow(), 3);
    EXPECT_TRUE(selected(print->bottom).isEmpty());
}

TEST_F(Search, WithoutATargetNothingHappens)
{
    auto* w = Forms::get<frmSearch>();
    search(w, u"SMITH"_s);
    // A flag without its window loaded does nothing either.
    sharedState().FindEnabled = true;
    search(w, u"SMITH"_s);
    w->txtSearch->setText(u"x"_s);
    chooseKey(w, u"SSN"_s);
    EXPECT_TRUE(w->txtSearch->text().isEmpty());
    EXPECT_TRUE(prompts.records().isEmpty());
}

TEST_F(Search, AKeyChoiceSortsTheTargetsLists)
{
    sharedState().FindEnabled = true;
    StandInList* list = loadTarget(u"frmDataList"_s);
    list->cboSort->setCurrentText(u"Last Name"_s);
    auto* w = Forms::get<frmSearch>();
    const QList<std::pair<QString, QString>> cases = {
        { u"EIN"_s, u"SSN"_s },
        { u"First Name"_s, u"First Name"_s },
        { u"Control ID"_s, u"ID Number"_s },
        { u"Name 2"_s, u"Name 2"_s },
        { QString(), u"Name 2"_s }, // the empty key keeps the order but still refills
        { u"SSN"_s, u"SSN"_s },
    };
    int refills = 0;
    for (const auto& [key, sortKey] : cases) {
        w->txtSearch->setText(u"123"_s);
        chooseKey(w, key);
        EXPECT_EQ(list->cboSort->currentText(), sortKey) << key.toStdString();
        EXPECT_EQ(list->refills, ++refills);
        EXPECT_TRUE(w->txtSearch->text().isEmpty());
    }

    sharedState().FindEnabled = false;
    sharedState().PrintFindEnabled = true;
    StandInList* print = loadTarget(u"frmTaxPrint"_s);
    chooseKey(w, u"Last Name"_s);
    EXPECT_EQ(print->cboSort->currentText(), u"Last Name"_s);
    EXPECT_EQ(print->refills, 2) << "both print lists are refilled";
    EXPECT_EQ(list->refills, refills);
}

TEST_F(Search, NumberKeysMaskTheSearchBox)
{
    auto* w = Forms::get<frmSearch>();
    w->show();
    chooseKey(w, u"SSN"_s);
    QTest::keyClicks(w->txtSearch, u"456"_s);
    EXPECT_EQ(w->txtSearch->text(), u"456-"_s);
    QTest::keyClicks(w->txtSearch, u"a"_s);
    QTest::keyClick(w->txtSearch, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->txtSearch->text(), u"456-"_s) << "letters and control keys are dropped";
    QTest::keyClicks(w->txtSearch, u"7890123"_s);
    EXPECT_EQ(w->txtSearch->text(), u"456-78-9012"_s);
    QTest::keyClick(w->txtSearch, Qt::Key_Backspace);
    EXPECT_EQ(w->txtSearch->text(), u"456-78-901"_s);

    // Typing over a selection replaces it and leaves the caret behind the new character.
    w->txtSearch->setText(u"123-45-6789"_s);
    w->txtSearch->setSelection(4, 2);
    QTest::keyClicks(w->txtSearch, u"9"_s);
    EXPECT_EQ(w->txtSearch->text(), u"123-96-789"_s);
    EXPECT_EQ(w->txtSearch->cursorPosition(), 5);
    EXPECT_FALSE(w->txtSearch->hasSelectedText());

    chooseKey(w, u"EIN"_s);
    QTest::keyClicks(w->txtSearch, u"78"_s);
    EXPECT_EQ(w->txtSearch->text(), u"78-"_s);

    chooseKey(w, u"Last Name"_s);
    QTest::keyClicks(w->txtSearch, u"O'Brien 2"_s);
    EXPECT_EQ(w->txtSearch->text(), u"O'Brien 2"_s);
}

TEST_F(Search, EnteringTheSearchBoxSelectsItsText)
{
    auto* w = Forms::get<frmSearch>();
    w->txtSearch->setText(u"SMITH"_s);
    w->txtSearch->setCursorPosition(2);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(w->txtSearch, &focusIn);
    // The selection follows the mouse press that gave the focus: it is made on the next pass.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->txtSearch->selectedText(), u"SMITH"_s);
}

} // namespace

#include "frmSearch_test.moc"
