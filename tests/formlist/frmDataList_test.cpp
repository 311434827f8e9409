#include "ListFixture.h"

#include "common/SharedState.h"
#include "formlist/ui/frmDataList.h"
#include "forms/core/FormRegistry.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ItemData.h"

#include "support/ListWindowTest.h"
#include "support/MdiShell.h"
#include "support/OtherProgram.h"
#include "support/RecordingDataListWindow.h"
#include "support/RecordingEntryScreen.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::forms::FormDescriptor;
using namespace vexa::test::input;

namespace {

// An entry screen with the boxes the list window reads by name and the operations it calls written
// to `calls`. It loads and clears its boxes as a screen does, and its saves report through FormSaved.
class FakeScreen : public QWidget, public vexa::test::RecordingEntryScreen {
public:
    explicit FakeScreen(const FormDescriptor& form)
        : RecordingEntryScreen(form.key)
    {
        setObjectName(form.windowName);
        const QString tinName = form.key == u"W2" ? u"txtSSN"_s
            : form.key == u"W2G"                  ? u"txtWinnerID"_s
            : form.key == u"W2C"                  ? u"txtCorrectSSN"_s
                                                  : u"txt_EE_SSN"_s;
        tinBox = box(tinName);
        for (const char* name : { "txt_EE_FName", "txt_EE_LName", "txtName2", "txtFName", "txtLName",
                 "txtFirst", "txtLast", "txtWinnerFirst", "txtWinnerLast", "txtDate", "txtDateExercised",
                 "txtBox1", "txtBox2", "txtDesc1", "txtVoid", "txtCorrected" })
            box(QString::fromLatin1(name));
        chkSSN = new QCheckBox(this);
        chkSSN->setObjectName(u"chkSSN"_s);
        chkSSN->setChecked(true);
    }

    // The W-2C screen deletes its form itself, after its own question.
    OwnDelete DeleteForm() override { return formKey() == u"W2C" ? OwnDelete::Done : OwnDelete::None; }
    void showFilingNotice() override { ++noticesAsked; }
    int noticesAsked = 0;
    QLineEdit* box(const QString& name)
    {
        if (auto* existing = findChild<QLineEdit*>(name))
            return existing;
        auto* b = new QLineEdit(this);
        b->setObjectName(name);
        return b;
    }
    // The user fills every name and date box (the TIN is typed separately).
    void fillNamesAndDates()
    {
        for (QLineEdit* b : findChildren<QLineEdit*>()) {
            const QString name = b->objectName();
            if (b == tinBox || name == u"txtVoid" || name == u"txtCorrected")
                continue;
            b->clear();
            QTest::keyClicks(
                b, name.contains(u"Date") || name.startsWith(u"txtBox") ? u"01/15/2013"_s : u"Pat"_s);
        }
    }

    QString shownTIN() const override { return tinBox->text(); }
    bool voidMarked() const override { return findChild<QLineEdit*>(u"txtVoid"_s)->text() == u"X"; }
    QString boxText(const QString& control) const override
    {
        const auto* b = findChild<QLineEdit*>(control);
        return b ? b->text().trimmed() : QString();
    }
    void setBoxText(const QString& control, const QString& text) override
    {
        if (auto* b = findChild<QLineEdit*>(control))
            b->setText(text);
    }
    void focusBox(const QString& control) override
    {
        if (auto* b = findChild<QLineEdit*>(control))
            b->setFocus();
    }
    void setTINLocked(bool locked) override { tinBox->setReadOnly(locked); }
    bool tinIsSSN() const override { return chkSSN->isChecked(); }
    void SetCompInfo() override
    {
        RecordingEntryScreen::SetCompInfo();
        company = sharedState().ListCompanyID;
    }
    // The hand-over row names the recipient picked (none for one of last year's), his TIN shown.
    void SetInfo() override
    {
        RecordingEntryScreen::SetInfo();
        tinBox->setText(sharedState().PickedTIN);
        company = sharedState().ListCompanyID;
        person = QString::number(sharedState().PickedPersID);
    }
    void Clear() override
    {
        RecordingEntryScreen::Clear();
        clearBoxes();
        company.clear();
    }
    void ClearEmp() override
    {
        RecordingEntryScreen::ClearEmp();
        clearBoxes();
    }
    void SetLineObj() override
    {
        RecordingEntryScreen::SetLineObj();
        tinBox->setText(sharedState().PickedTIN);
        person = QString::number(sharedState().PickedPersID);
        client = u"1"_s;
        company = sharedState().ListCompanyID;
        findChild<QLineEdit*>(u"txtVoid"_s)->setText(storedVoid);
    }
    void Insert() override
    {
        RecordingEntryScreen::Insert();
        tinBox->setText(sharedState().PickedTIN);
    }
    bool Update() override
    {
        const bool saved = RecordingEntryScreen::Update();
        sharedState().FormSaved = saved;
        if (saved && onSave)
            onSave(*this);
        return saved;
    }
    void SaveNewEmp() override
    {
        RecordingEntryScreen::SaveNewEmp();
        sharedState().NewFormAdded = true;
        sharedState().FormSaved = updateSaves;
        if (updateSaves && onSaveNew)
            onSaveNew(*this);
    }

    QLineEdit* tinBox;
    QCheckBox* chkSSN;
    QString storedVoid; // the void mark of the stored form SetLineObj loads
    std::function<void(FakeScreen&)> onSave;
    std::function<void(FakeScreen&)> onSaveNew; // writes the new form as the screen's save does

private:
    void clearBoxes()
    {
        for (QLineEdit* b : findChildren<QLineEdit*>())
            b->clear();
    }
};

class ListWindow : public vexa::test::ListWindowTest<vexa::test::ListFixture> {
protected:
    void SetUp() override
    {
        ListWindowTest::SetUp();
        for (const FormDescriptor& form : vexa::forms::allForms())
            if (!form.transmittal)
                Forms::registerFactory(form.windowName, [&form] { return new FakeScreen(form); });
        // Every form type holds a stored form of Carl (PERSID 3), who is listed as finished.
        for (const FormDescriptor& form : vexa::forms::allForms())
            if (!form.transmittal)
                exec(u"INSERT INTO ["_s + form.table + u"] (COMPFEDID, PERSID, ID_CLIENT, "_s
                    + form.party.tinColumn + u") VALUES (1, 3, '1', '333-33-3333')"_s);
        loadList();
    }
    // Picks a payer in the payer box's list, as the drop-down list hands the pick over.
    void pickPayer(const QString& name)
    {
        QComboBox* box = w->cboCompany;
        int index = -1;
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).contains(name))
                index = i;
        ASSERT_GE(index, 0) << name.toStdString();
        pick(box, index);
    }
    static void clickLine(QListWidget* list, int row)
    {
        QListWidgetItem* item = list->item(row);
        ASSERT_TRUE(item);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    static int lineOf(QListWidget* list, const QString& text)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().contains(text))
                return i;
        return -1;
    }
    FakeScreen* screenOf(const QString& key)
    {
        return dynamic_cast<FakeScreen*>(Forms::loaded(vexa::forms::findForm(key)->windowName));
    }
    // The form shown in the right list (Carl), as the user picks it.
    FakeScreen* pickFinished(const QString& key)
    {
        clickLine(w->lstFinishedW2, lineOf(w->lstFinishedW2, u"333-33-3333"_s));
        return screenOf(key);
    }

    vexa::test::TestPrompts prompts;
    QPointer<frmDataList>& w = list; // the window under test
};

TEST_F(ListWindow, OpensWithoutAPayerAndHandsTheFormKeyOver)
{
    EXPECT_EQ(w->windowTitle(), u"Payer's Information"_s);
    EXPECT_FALSE(w->cmdNew->isEnabled());
    EXPECT_TRUE(sharedState().FindEnabled);
    DataListWindow* list = dynamic_cast<DataListWindow*>(static_cast<QWidget*>(w));
    ASSERT_TRUE(list);
    openForm(u"1099MISC"_s);
    EXPECT_EQ(list->formKey(), u"1099MISC"_s);
    EXPECT_EQ(w->cboSort->count(), 5);
    EXPECT_EQ(w->cboCompany->findText(u"Demo Cabinet Works Inc"_s, Qt::MatchContains), 0) << "payers by name";
    // Without a payer no command does anything; Save, which stores nothing, says why.
    prompts.expectMsgBox(
        u"No payer is chosen. Please choose the payer in the payer box first. Nothing was saved."_s, vbOK);
    click(w->cmdSave);
    prompts.verify();
    click(w->cmdDelete);
    EXPECT_EQ(w->cmdDelete->text(), u"&Delete"_s);
}

// The payer choice for every form type: both lists filled and counted, the screen prepared in its
// order, the sorted lines last.
TEST_F(ListWindow, PayerChoiceForEveryFormType)
{
    for (const FormDescriptor& form : vexa::forms::allForms()) {
        SCOPED_TRACE(form.key.toStdString());
        openForm(form.key);
        pickPayer(u"Demo Cabinet Works Inc"_s);
        EXPECT_EQ(sharedState().ListCompanyID, u"1"_s);
        EXPECT_TRUE(w->cmdNew->isEnabled());
        // The payer's names, never its key, over the payer box and in it.
        EXPECT_EQ(w->txtCompany->text(), u"   Demo Cabinet Works Inc"_s);
        EXPECT_EQ(w->cboCompany->currentText(), w->txtCompany->text());
        EXPECT_TRUE(shell.buttonsVisible.value(u"cmdFind"_s));
        if (form.transmittal) {
            EXPECT_EQ(w->lstEmployee->count(), 0);
            EXPECT_EQ(sharedState().SelectedPayerName, w->txtCompany->text());
            continue;
        }
        FakeScreen* screen = screenOf(form.key);
        ASSERT_TRUE(screen);
        // The lists are filled (each fill clearing the screen), then the payer is shown.
        QStringList expected { u"Clear"_s, u"Clear"_s, u"SetCompInfo"_s };
        if (form.key == u"W2")
            expected << u"focusTIN"_s;
        if (form.key == u"W2G")
            expected.prepend(u"Clear"_s);
        EXPECT_EQ(screen->calls, expected);
        EXPECT_EQ(screen->companyID(), u"1"_s) << "the payer chosen is on the screen";
        EXPECT_EQ(w->cboSort->currentText(), u"SSN"_s) << "Sort By reads as SSN";
        EXPECT_GT(w->lstEmployee->count(), 0);
        EXPECT_EQ(w->pnlCount1->text(),
            QString::number(w->lstEmployee->count())
                + (w->lstEmployee->count() < 2 ? u" record"_s : u" records"_s));
        EXPECT_NE(lineOf(w->lstFinishedW2, u"333-33-3333"_s) < 0,
            form.key == u"1099MISC" || form.key.startsWith(u"W2") || form.key == u"1098E"
                || form.key == u"5498");
        // The screen says whether its form is filed electronically, after every payer choice.
        EXPECT_EQ(screen->noticesAsked, 1);
        screen->noticesAsked = 0;
        screen->calls.clear();
    }
}

// Tab walks the window in the order the user sees it, both lists and the three commands at the
// bottom included, and comes back to the payer box.
TEST_F(ListWindow, TabFollowsTheWindowFromTopToBottom)
{
    openForm(u"1099MISC"_s);
    pickPayer(u"Demo Cabinet"_s);
    enter(w->cboCompany);
    QStringList visited;
    for (int i = 0; i < 11; ++i) {
        tab();
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        // An editable combo box is one stop, whichever of its parts holds the focus.
        if (auto* combo = qobject_cast<QComboBox*>(f->parentWidget()); combo && combo->lineEdit() == f)
            f = combo;
        visited << f->objectName();
    }
    EXPECT_EQ(visited,
        (QStringList { u"cmdHelp"_s, u"cmdCompPrint"_s, u"cmdClose"_s, u"cboSort"_s, u"lstEmployee"_s,
            u"lstFinishedW2"_s, u"cmdDelete"_s, u"cmdSave"_s, u"cmdNew"_s, u"cboCompany"_s, u"cmdHelp"_s }));
}

// The focus alone picks nothing: tabbing into a list neither loads a recipient nor writes a form row;
// the arrow keys and Enter pick, as a click does.
TEST_F(ListWindow, FocusAlonePicksNothingArrowsAndEnterDo)
{
    openForm(u"1099MISC"_s);
    pickPayer(u"Demo Cabinet"_s);
    FakeScreen* screen = screenOf(u"1099MISC"_s);
    const int rows = count(u"1099MISC"_s);
    screen->calls.clear();
    enter(w->cboSort);
    tab();
    ASSERT_EQ(QApplication::focusWidget(), w->lstEmployee);
    EXPECT_TRUE(screen->calls.isEmpty());
    EXPECT_TRUE(w->lstEmployee->selectedItems().isEmpty());
    EXPECT_EQ(count(u"1099MISC"_s), rows) << "no form row for a recipient nobody picked";
    EXPECT_EQ(count(u"TempInfo"_s, u"SSN <> ''"_s), 0);

    // Down shows the first line selected and picks it; the next Down the second.
    QTest::keyClick(w->lstEmployee, Qt::Key_Down);
    EXPECT_EQ(w->lstEmployee->currentRow(), 0);
    EXPECT_TRUE(w->lstEmployee->currentItem()->isSelected());
    EXPECT_EQ(screen->calls.value(0), u"SetSSN"_s);
    EXPECT_EQ(w->pnlCount1->text(), u"1 of 4 records"_s);
    QTest::keyClick(w->lstEmployee, Qt::Key_Down);
    EXPECT_EQ(w->pnlCount1->text(), u"2 of 4 records"_s);

    // Into the right list by Tab: nothing; Enter picks its first line.
    screen->calls.clear();
    tab();
    ASSERT_EQ(QApplication::focusWidget(), w->lstFinishedW2);
    EXPECT_TRUE(screen->calls.isEmpty());
    EXPECT_TRUE(w->lstFinishedW2->selectedItems().isEmpty());
    QTest::keyClick(w->lstFinishedW2, Qt::Key_Return);
    EXPECT_EQ(screen->calls.value(1), u"SetLineObj"_s);
    EXPECT_TRUE(w->lstFinishedW2->currentItem()->isSelected());
    EXPECT_EQ(w->pnlCount2->text(), u"1 of 2 records"_s);
}

TEST_F(ListWindow, SortChoiceReordersBothListsAndCountsFollow)
{
    openForm(u"1099MISC"_s);
    pickPayer(u"Demo Cabinet"_s);
    EXPECT_EQ(w->pnlCount1->text(), u"4 records"_s);
    EXPECT_EQ(w->pnlCount2->text(), u"2 records"_s);
    EXPECT_TRUE(w->lstFinishedW2->item(0)->text().contains(u"Wendleton"_s)) << "by TIN";
    const int last = w->cboSort->findText(u"Last Name"_s);
    w->cboSort->setCurrentIndex(last);
    emit w->cboSort->activated(last);
    EXPECT_TRUE(w->lstFinishedW2->item(0)->text().contains(u"Oakline"_s));
    EXPECT_TRUE(w->lstFinishedW2->item(1)->text().contains(u"Wendleton"_s));
    EXPECT_LT(lineOf(w->lstEmployee, u"Hollister"_s), lineOf(w->lstEmployee, u"Lastyear"_s));
    // A sort chosen once stays across later payer choices.
    pickPayer(u"Demo Cabinet"_s);
    EXPECT_EQ(w->cboSort->currentText(), u"Last Name"_s);
    // The search window's matching line.
    EXPECT_TRUE(w->selectMatchingLine(true, u"quenby"_s));
    EXPECT_TRUE(w->lstEmployee->currentItem()->text().contains(u"Quenby"_s));
    EXPECT_FALSE(w->selectMatchingLine(false, u"nobody"_s));
}

TEST_F(ListWindow, PayerWithoutFederalIdIsRefusedForTheWageForms)
{
    exec(u"UPDATE COMPANY SET Comp_ID = '' WHERE COMPANYID = 2"_s);
    openForm(u"W2"_s);
    prompts.expectMsgBox(u"Company's Federal ID needs to be filled in order to file this tax form."_s, vbOK);
    pickPayer(u"Other Payer"_s);
    EXPECT_EQ(screenOf(u"W2"_s)->calls, QStringList { u"Clear"_s });
    EXPECT_EQ(w->lstEmployee->count(), 0);
    EXPECT_TRUE(w->pnlCount1->text().isEmpty());
    EXPECT_FALSE(w->cmdNew->isEnabled()) << "nothing can be filed for this payer";
    // Nor after a payer that passed.
    pickPayer(u"Demo Cabinet"_s);
    ASSERT_TRUE(w->cmdNew->isEnabled());
    prompts.expectMsgBox(u"Company's Federal ID needs to be filled in order to file this tax form."_s, vbOK);
    pickPayer(u"Other Payer"_s);
    EXPECT_FALSE(w->cmdNew->isEnabled());
    // The rule covers the W-2 family's filings only.
    openForm(u"1099MISC"_s);
    pickPayer(u"Other Payer"_s);
    EXPECT_EQ(w->pnlCount2->text(), u"0 record"_s);
}

// Leaving a payer on the W-2 brings that payer's paper W-3 in step with its forms, whatever changed
// them meanwhile.
TEST_F(ListWindow, PayerSwitchOnTheW2BringsTheLeftPayersPaperW3UpToDate)
{
    exec(u"UPDATE W2 SET YEAR = 'X', EFILE = 'N', WAGES = '100.00' WHERE COMPFEDID = 1"_s);
    openForm(u"W2"_s);
    pickPayer(u"Demo Cabinet"_s);
    ASSERT_EQ(screenOf(u"W2"_s)->companyID(), u"1"_s);
    exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, YEAR, EFILE, WAGES) "
         "VALUES (1, 1, '1', '111-11-1111', 'X', 'N', '50.00')"_s);
    EXPECT_EQ(count(u"W3"_s, u"COMPFEDID = 1"_s), 0);
    pickPayer(u"Other Payer"_s);
    EXPECT_EQ(
        value(u"SELECT TOT_FORMS || '|' || WAGES FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"_s).toString(),
        u"2|150.00"_s);
    EXPECT_EQ(count(u"W3"_s, u"COMPFEDID = 2"_s), 0) << "the payer chosen has no forms yet";
}

// The payer box's drop-down list shows every payer's names whole, however long.
TEST_F(ListWindow, PayerListIsWideEnoughForTheLongestNames)
{
    const QString name = u"Worthington Consolidated Fabrication Inc"_s;
    const QString name2 = u"Doing business as Northern Plains Supply"_s;
    exec(
        u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Name2, OfficeCode) VALUES (9, '47-9999999', ?, ?, 'HQ1')"_s,
        { name, name2 });
    openForm(u"1099MISC"_s);
    enter(w->cboCompany);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QAbstractItemView* view = w->cboCompany->view();
    ASSERT_TRUE(view->isVisible());
    const int row = w->cboCompany->findText(name, Qt::MatchContains);
    ASSERT_GE(row, 0);
    const QRect shown = view->visualRect(view->model()->index(row, 0));
    const int needed = view->fontMetrics().horizontalAdvance(u"HQ1   "_s + name + u" "_s + name2);
    EXPECT_GE(view->viewport()->width() - shown.left(), needed);
    EXPECT_EQ(view->textElideMode(), Qt::ElideNone) << "the filler after the names is clipped, not elided";
    QTest::keyClick(view, Qt::Key_Escape);
}

// The payer box lists names only, the keys travel as the entries' data: a key typed over the chosen
// payer (which hides the overlay) shows the names and what was typed, and of two payers whose entries
// read alike the one picked is chosen.
TEST_F(ListWindow, ThePayerBoxShowsNamesAndThePickedPayerIsChosen)
{
    exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Name2, OfficeCode, E_SSN) "
         "VALUES (3, '47-3333333', 'Other Payer', 'Branch 2', 'HQ', '')"_s);
    addPayer(4, u"Demo Cabinet Works Inc"_s, u"47-4444444"_s);
    for (const QString& key : { u"W2C"_s, u"W3"_s, u"W3C"_s, u"1099MISC"_s }) {
        SCOPED_TRACE(key.toStdString());
        openForm(key);
        QStringList entries;
        for (int i = 0; i < w->cboCompany->count(); ++i)
            entries << w->cboCompany->itemText(i) + u'=' + vexa::ui::keyAt(w->cboCompany, i).toString();
        EXPECT_EQ(entries,
            (QStringList { u"   Demo Cabinet Works Inc=1"_s, u"   Demo Cabinet Works Inc=4"_s,
                u"   Other Payer=2"_s, u"HQ   Other Payer Branch 2=3"_s }));
        pick(w->cboCompany, 1);
        EXPECT_EQ(sharedState().ListCompanyID, u"4"_s) << "the payer picked, not the first that reads alike";
        EXPECT_EQ(w->txtCompany->text(), u"   Demo Cabinet Works Inc"_s);
        enter(w->cboCompany);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        keys(u"x"_s);
        EXPECT_FALSE(w->txtCompany->isVisible());
        EXPECT_EQ(w->cboCompany->lineEdit()->displayText(), u"   Demo Cabinet Works Incx"_s);
        pick(w->cboCompany, 0);
        EXPECT_EQ(sharedState().ListCompanyID, u"1"_s);
    }
}

TEST_F(ListWindow, TypedPayerThatMatchesNoEntryChangesNothing)
{
    openForm(u"1099MISC"_s);
    type(w->cboCompany, u"Nobody Such"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(sharedState().ListCompanyID.isEmpty());
    EXPECT_EQ(w->lstEmployee->count(), 0);
    EXPECT_FALSE(w->cmdNew->isEnabled());

    // Over a chosen payer, typing hides the overlay and leaving the box shows it again.
    pickPayer(u"Demo Cabinet"_s);
    ASSERT_TRUE(w->txtCompany->isVisible());
    type(w->cboCompany, u"x"_s);
    EXPECT_FALSE(w->txtCompany->isVisible());
    tab();
    EXPECT_TRUE(w->txtCompany->isVisible());
    EXPECT_TRUE(w->txtCompany->text().contains(u"Demo Cabinet Works Inc"_s));
}

// A fill that fails tells the user once and shows neither list half filled.
TEST_F(ListWindow, AFailedFillShowsOneMessageAndEmptyLists)
{
    openForm(u"1099MISC"_s);
    pickPayer(u"Demo Cabinet"_s);
    ASSERT_GT(w->lstEmployee->count(), 0);
    exec(u"DROP TABLE RecipientTemp"_s);
    expectedFailures = 1;
    prompts.expectMsgBox(u"The recipient lists could not be read from the database."_s, vbOK, programTitle());
    pickPayer(u"Demo Cabinet"_s);
    EXPECT_EQ(w->lstEmployee->count() + w->lstFinishedW2->count(), 0);
}

// A database that takes no change cannot hold the lists' work table: the message says why, under the
// program's title.
TEST_F(ListWindow, AFillTheFileRefusesNamesTheCause)
{
    openForm(u"1099MISC"_s);
    exec(u"PRAGMA query_only = ON"_s);
    // The failure log is a change too: the file keeps none.
    prompts.expectMsgBox(
        u"The database %1 is read-only: nothing can be saved in it. Make the file and its "
        "folder writable, then start the program again. The recipient lists could not be read."_s.arg(
            QDir::toNativeSeparators(path)),
        vbOK, programTitle());
    pickPayer(u"Demo Cabinet"_s);
    exec(u"PRAGMA query_only = OFF"_s);
    EXPECT_EQ(w->lstEmployee->count() + w->lstFinishedW2->count(), 0);
}

// The W-2C's lists stage nothing: with its account-number copies up to date, the payer choice only
// reads, and beside another program's change the lists come up at once.
TEST_F(ListWindow, TheW2CListsAreReadBesideAnotherProgramsChange)
{
    openForm(u"W2C"_s);
    pickPayer(u"Demo Cabinet"_s);
    const int listed = w->lstEmployee->count() + w->lstFinishedW2->count();
    vexa::test::OtherProgram other(path);
    other.write(u"COMPANY"_s);
    other.holdPastTheWait();
    pickPayer(u"Demo Cabinet"_s);
    EXPECT_EQ(other.waits, 0);
    EXPECT_EQ(w->lstEmployee->count() + w->lstFinishedW2->count(), listed);
}

// The picks load the screen in their orders; the Delete caption follows the void mark.
TEST_F(ListWindow, PicksLoadTheFormOnTheScreen)
{
    openForm(u"1099MISC"_s);
    pickPayer(u"Demo Cabinet"_s);
    FakeScreen* screen = screenOf(u"1099MISC"_s);
    screen->calls.clear();

    // Last year's Eve has no form: she is handed over, and her form's row waits for its first save.
    clickLine(w->lstEmployee, lineOf(w->lstEmployee, u"Lastyear"_s));
    EXPECT_EQ(screen->calls,
        (QStringList { u"SetSSN"_s, u"Clear"_s, u"SetInfo"_s, u"ShowFirstForm"_s, u"focusAccount"_s }));
    EXPECT_EQ(count(u"TempInfo"_s, u"SSN = '555-55-5555'"_s), 1);
    EXPECT_EQ(w->pnlCount1->text(), u"3 of 4 records"_s);
    EXPECT_EQ(sharedState().PickedTIN, u"555-55-5555"_s);

    // Carl's finished form, stored with its void mark.
    screen->calls.clear();
    screen->storedVoid = u"X"_s;
    pickFinished(u"1099MISC"_s);
    EXPECT_EQ(
        screen->calls, (QStringList { u"SetSSN"_s, u"SetLineObj"_s, u"TaxCount"_s, u"focusAccount"_s }));
    EXPECT_EQ(count(u"TempInfo"_s), 0);
    EXPECT_EQ(w->lstEmployee->currentRow(), -1);
    EXPECT_EQ(w->cmdDelete->text(), u"Undelete"_s);
    EXPECT_EQ(w->cmdDelete->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    EXPECT_EQ(w->pnlCount2->text(), u"1 of 2 records"_s);
    EXPECT_EQ(w->pnlCount1->text(), u"4 records"_s);

    // A left pick while the right list has a selection refills the lists and keeps the pick.
    clickLine(w->lstEmployee, lineOf(w->lstEmployee, u"Hollister"_s));
    EXPECT_TRUE(w->lstEmployee->currentItem()->text().contains(u"Hollister"_s));
    EXPECT_EQ(w->lstFinishedW2->currentRow(), -1);
    EXPECT_EQ(w->cmdDelete->text(), u"&Delete"_s);
}

// New on an empty screen, after a left pick and on a finished form (Yes, No, Cancel), for every form
// key; Cancel leaves the entry state without refilling the lists.
TEST_F(ListWindow, NewForEveryFormKey)
{
    for (const FormDescriptor& form : vexa::forms::allForms()) {
        if (form.transmittal)
            continue;
        SCOPED_TRACE(form.key.toStdString());
        openForm(form.key);
        pickPayer(u"Demo Cabinet"_s);
        FakeScreen* screen = screenOf(form.key);

        // The payer is on the screen: New starts a recipient under it.
        screen->calls.clear();
        click(w->cmdNew);
        const QStringList startsRecipient = form.key == u"W2" || form.key == u"W2C"
            ? QStringList { u"ClearEmp"_s, u"focusTIN"_s }
            : QStringList { u"focusTIN"_s };
        EXPECT_EQ(screen->calls, startsRecipient);
        // A screen emptied meanwhile (a sort choice clears it) gets the payer again.
        click(w->cmdDelete);
        pick(w->cboSort, w->cboSort->findText(u"SSN"_s));
        ASSERT_TRUE(screen->companyID().isEmpty());
        screen->calls.clear();
        click(w->cmdNew);
        EXPECT_EQ(screen->calls.mid(0, 3), (QStringList { u"Clear"_s, u"SetCompInfo"_s, u"focusTIN"_s }));
        EXPECT_EQ(w->cmdDelete->text(), u"&Cancel"_s);
        EXPECT_TRUE(sharedState().EntryState);
        EXPECT_FALSE(w->cmdNew->isEnabled() || w->cmdClose->isEnabled() || w->lstEmployee->isEnabled());
        screen->calls.clear();
        const int lines = w->lstEmployee->count();
        click(w->cmdDelete);
        EXPECT_EQ(w->cmdDelete->text(), u"&Delete"_s);
        EXPECT_FALSE(sharedState().EntryState);
        EXPECT_TRUE(w->cmdNew->isEnabled() && w->cmdClose->isEnabled() && w->lstFinishedW2->isEnabled());
        EXPECT_EQ(screen->calls, QStringList { form.key == u"W2C" ? u"Clear"_s : u"ClearEmp"_s });
        EXPECT_EQ(w->lstEmployee->count(), lines);

        // After a pick in the left list: a new recipient without a question.
        clickLine(w->lstEmployee, 0);
        screen->calls.clear();
        click(w->cmdNew);
        EXPECT_EQ(screen->calls, (QStringList { u"ClearEmp"_s, u"focusTIN"_s }));
        click(w->cmdDelete);

        // On a finished form: the question, for the forms kept more than once per recipient.
        if (!w->lstFinishedW2->count())
            continue;
        pickFinished(form.key);
        if (!form.asksNewForSameRecipient()) {
            screen->calls.clear();
            click(w->cmdNew);
            EXPECT_EQ(screen->calls, (QStringList { u"ClearEmp"_s, u"focusTIN"_s }));
            click(w->cmdDelete);
            continue;
        }
        const QString text = u"Would you like to create new \r\n"_s + form.newQuestionLine();
        prompts.expectMsgBox(text, vbCancel, form.newQuestionTitle());
        screen->calls.clear();
        click(w->cmdNew);
        EXPECT_TRUE(screen->calls.isEmpty());
        EXPECT_EQ(w->cmdDelete->text(), u"&Delete"_s) << "Cancel leaves the state";
        EXPECT_EQ(w->lstFinishedW2->currentRow(), -1);

        pickFinished(form.key);
        prompts.expectMsgBox(text, vbNo, form.newQuestionTitle());
        screen->calls.clear();
        click(w->cmdNew);
        EXPECT_EQ(screen->calls, (QStringList { u"ClearEmp"_s, u"HideAmount"_s, u"focusTIN"_s }));
        click(w->cmdDelete);

        pickFinished(form.key);
        prompts.expectMsgBox(text, vbYes, form.newQuestionTitle());
        screen->calls.clear();
        click(w->cmdNew);
        EXPECT_EQ(screen->calls,
            (QStringList {
                u"ClearBoxes"_s, u"HideAmount"_s, u"TaxCount"_s, u"DisplayCount"_s, u"focusAccount"_s }));
        EXPECT_TRUE(screen->tinBox->isReadOnly()) << "a further form keeps the recipient's TIN";
        click(w->cmdDelete);
        EXPECT_FALSE(screen->tinBox->isReadOnly());
    }
}

// Save in the entry state: the checks in their order, each with its message, and nothing saved until
// they pass; then the form is added and the window is back in the browse state.
TEST_F(ListWindow, SaveOfANewFormChecksBeforeItAdds)
{
    openForm(u"1099MISC"_s);
    pickPayer(u"Demo Cabinet"_s);
    FakeScreen* screen = screenOf(u"1099MISC"_s);
    click(w->cmdNew);
    screen->calls.clear();

    struct Step {
        QString tin;
        bool ssn;
        QString message;
        QString title;
    };
    const Step steps[] = {
        { u"12"_s, true, u"Please enter Social Security number."_s, u"Invalid SSN"_s },
        { u"777-77-7777"_s, false, u"Please enter ID number."_s, u"Invalid ID"_s },
        { u"111-11-1111"_s, true, u"ID number currently in use. Please try another."_s, {} },
        { u"777-77-7777"_s, true, u"Please fill in the payee's name."_s, u"Invalid Name"_s },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message.toStdString());
        screen->tinBox->clear();
        QTest::keyClicks(screen->tinBox, step.tin);
        screen->chkSSN->setChecked(step.ssn);
        prompts.expectMsgBox(
            step.message, vbOK, step.title.isEmpty() ? std::nullopt : std::optional(step.title));
        click(w->cmdSave);
        EXPECT_FALSE(screen->calls.contains(u"SaveNewEmp"_s));
        EXPECT_EQ(w->cmdDelete->text(), u"&Cancel"_s);
    }
    // Name line 2 alone passes the name rule.
    QTest::keyClicks(screen->box(u"txtName2"_s), u"Nine Corp"_s);
    click(w->cmdSave);
    EXPECT_TRUE(screen->calls.contains(u"SaveNewEmp"_s));
    EXPECT_EQ(w->cmdDelete->text(), u"&Delete"_s);
    EXPECT_TRUE(w->cmdNew->isEnabled() && w->lstEmployee->isEnabled());
    EXPECT_FALSE(sharedState().EntryState);
}

// A successful new form for every form key, and the browse-state save of a finished form.
TEST_F(ListWindow, SaveForEveryFormKey)
{
    for (const FormDescriptor& form : vexa::forms::allForms()) {
        if (form.transmittal)
            continue;
        SCOPED_TRACE(form.key.toStdString());
        openForm(form.key);
        pickPayer(u"Demo Cabinet"_s);
        FakeScreen* screen = screenOf(form.key);
        click(w->cmdNew);
        QTest::keyClicks(screen->tinBox, u"777-77-7777"_s);
        screen->fillNamesAndDates();
        screen->calls.clear();
        click(w->cmdSave);
        EXPECT_EQ(screen->calls.value(0), u"SaveNewEmp"_s);
        EXPECT_EQ(w->cmdDelete->text(), u"&Delete"_s);

        if (!w->lstFinishedW2->count())
            continue;
        pickFinished(form.key);
        screen->calls.clear();
        click(w->cmdSave);
        EXPECT_EQ(screen->calls.value(0), u"Update"_s) << "Carl is the payer's: his form is updated";
        EXPECT_EQ(screen->calls.contains(u"TaxCount"_s), form.key == u"W2");
    }
}

// A new form saved in the list window shows its recipient's line in the lists at once, where a fill
// of the lists puts it, and leaves every other line as it was; last year's line of the TIN goes.
TEST_F(ListWindow, ANewFormSaveShowsItsLineWhereAFillPutsIt)
{
    openForm(u"1099MISC"_s);
    pickPayer(u"Demo Cabinet"_s);
    FakeScreen* screen = screenOf(u"1099MISC"_s);
    // The screen's save keeps the recipient under the payer, finished or not, as the form decides.
    int next = 10;
    bool finished = true;
    screen->onSaveNew = [&](FakeScreen& s) {
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, FNAME, LNAME, NAME2, [1099MISC]) "
             "VALUES (1, ?, ?, -1, ?, ?, '', ?)"_s,
            { next, s.shownTIN(), s.boxText(u"txt_EE_FName"_s), s.boxText(u"txt_EE_LName"_s),
                finished ? -1 : 0 });
        s.person = QString::number(next++);
    };
    const auto lines = [](QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    };
    // What a fill of the lists shows now: the payer chosen again.
    const auto filled = [&] {
        const QString sort = w->cboSort->currentText();
        pickPayer(u"Demo Cabinet"_s);
        EXPECT_EQ(w->cboSort->currentText(), sort);
        return std::pair { lines(w->lstEmployee), lines(w->lstFinishedW2) };
    };
    const auto newForm = [&](const QString& tin, const QString& first, const QString& last) {
        click(w->cmdNew);
        if (w->cmdDelete->text() != u"&Cancel") // New asked whether to add a further form
            return;
        QTest::keyClicks(screen->tinBox, tin);
        QTest::keyClicks(screen->box(u"txt_EE_FName"_s), first);
        QTest::keyClicks(screen->box(u"txt_EE_LName"_s), last);
        click(w->cmdSave);
    };

    const struct {
        const char* sort;
        const char* tin;
        const char* first;
        const char* last;
        bool finished;
        const char* shownIn; // the list that shows the new line
    } cases[] = {
        { "SSN", "777-77-7777", "Gil", "Marsh", true, "right" },
        { "Last Name", "123-45-6789", "Ida", "Baker", true, "right" },
        { "Last Name", "234-56-7890", "Joe", "Zeller", false, "left" },
        // Eve was listed from last year's recipients: her own line takes that one's place.
        { "First Name", "555-55-5555", "Eve", "Lastyear", true, "right" },
        { "ID Number", "345-67-8901", "Kim", "Adams", true, "right" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tin);
        const int sortIndex = w->cboSort->findText(QString::fromLatin1(c.sort));
        w->cboSort->setCurrentIndex(sortIndex);
        emit w->cboSort->activated(sortIndex);
        finished = c.finished;
        const QString tin = QString::fromLatin1(c.tin);
        newForm(tin, QString::fromLatin1(c.first), QString::fromLatin1(c.last));
        ASSERT_EQ(w->cmdDelete->text(), u"&Delete"_s) << "saved";
        const QStringList left = lines(w->lstEmployee);
        const QStringList right = lines(w->lstFinishedW2);
        const bool inRight = QString::fromLatin1(c.shownIn) == u"right";
        EXPECT_EQ((inRight ? right : left).filter(tin).size(), 1);
        EXPECT_EQ((inRight ? left : right).filter(tin).size(), 0);
        EXPECT_EQ(w->pnlCount2->text(), QString::number(right.size()) + u" records"_s);
        const auto [fillLeft, fillRight] = filled();
        EXPECT_EQ(left, fillLeft);
        EXPECT_EQ(right, fillRight);
    }
}

// After a save the list the form came from moves on to its next entry.
TEST_F(ListWindow, SaveMovesTheListOn)
{
    openForm(u"1099MISC"_s);
    pickPayer(u"Demo Cabinet"_s);
    clickLine(w->lstEmployee, 0);
    click(w->cmdSave);
    EXPECT_EQ(w->lstEmployee->currentRow(), 1);
    EXPECT_EQ(w->pnlCount1->text(), u"2 of 4 records"_s);
    EXPECT_EQ(w->pnlCount2->text(), u"2 records"_s);

    // The recipient saved last in the list: the lists are refilled and counted plainly.
    clickLine(w->lstEmployee, 3);
    click(w->cmdSave);
    EXPECT_EQ(w->pnlCount1->text(), u"4 records"_s);

    // In the right list, the next form.
    clickLine(w->lstFinishedW2, 0);
    click(w->cmdSave);
    EXPECT_EQ(w->lstFinishedW2->currentRow(), 1);
    EXPECT_EQ(w->pnlCount2->text(), u"2 of 2 records"_s);
}

TEST_F(ListWindow, CorrectedFormIsPrintedAgainOnlyOnceSaved)
{
    exec(
        u"INSERT INTO [5498] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, PRINTED) VALUES (1, 3, '2', '333-33-3333', -1)"_s);
    exec(u"UPDATE [5498] SET PRINTED = -1"_s);
    openForm(u"5498"_s);
    pickPayer(u"Demo Cabinet"_s);
    FakeScreen* screen = pickFinished(u"5498"_s);
    QTest::keyClicks(screen->box(u"txtCorrected"_s), u"X"_s);
    screen->updateSaves = false;
    click(w->cmdSave);
    EXPECT_EQ(count(u"5498"_s, u"PRINTED = 0"_s), 0) << "a refused save resets nothing";
    screen->updateSaves = true;
    click(w->cmdSave);
    EXPECT_EQ(count(u"5498"_s, u"PRINTED = 0"_s), 1) << "only the form shown";
    EXPECT_EQ(count(u"5498"_s, u"PRINTED = 0 AND ID_CLIENT = '1'"_s), 1);
}

// Delete voids the form shown; the recipient's switch follows the forms left once the save went
// through; No changes nothing; Undelete takes the mark off again.
TEST_F(ListWindow, DeleteUndeleteAndTheSwitch)
{
    openForm(u"1099MISC"_s);
    pickPayer(u"Demo Cabinet"_s);
    FakeScreen* screen = pickFinished(u"1099MISC"_s);
    // The screen's save removes a voided form from its table.
    screen->onSave = [this](FakeScreen& s) {
        if (s.voidMarked())
            exec(u"DELETE FROM [1099MISC] WHERE PERSID = ?"_s, { s.persID().toInt() });
    };

    prompts.expectMsgBox(
        u"Are you sure you want to delete this tax transaction?"_s, vbNo, u"Transaction Deletion"_s);
    screen->calls.clear();
    click(w->cmdDelete);
    EXPECT_TRUE(screen->calls.isEmpty());
    EXPECT_EQ(value(u"SELECT [1099MISC] FROM PERSON WHERE COMPANYID = 1 AND PERSID = 3"_s).toInt(), -1);

    // A refused save keeps the switch.
    screen->updateSaves = false;
    prompts.expectMsgBox(u"Are you sure you want to delete this tax transaction?"_s, vbYes);
    click(w->cmdDelete);
    EXPECT_EQ(value(u"SELECT [1099MISC] FROM PERSON WHERE COMPANYID = 1 AND PERSID = 3"_s).toInt(), -1);
    EXPECT_EQ(w->cmdDelete->text(), u"&Delete"_s);

    screen->updateSaves = true;
    pickFinished(u"1099MISC"_s);
    screen->calls.clear();
    prompts.expectMsgBox(u"Are you sure you want to delete this tax transaction?"_s, vbYes);
    click(w->cmdDelete);
    // The replayed pick finds the voided form gone, and the refill clears the screen.
    EXPECT_EQ(screen->calls.mid(0, 3), (QStringList { u"ClearBoxes"_s, u"Update"_s, u"Clear"_s }));
    EXPECT_EQ(value(u"SELECT [1099MISC] FROM PERSON WHERE COMPANYID = 1 AND PERSID = 3"_s).toInt(), 0);
    EXPECT_GE(lineOf(w->lstEmployee, u"Wendleton"_s), 0) << "back among the recipients without a form";
    EXPECT_EQ(w->pnlCount2->text(), u"1 record"_s);
    EXPECT_EQ(w->cmdDelete->text(), u"&Delete"_s);

    // Undelete of a form stored with its void mark.
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, R_SSN) VALUES (1, 4, '1', '44-4444444')"_s);
    screen->storedVoid = u"X"_s;
    clickLine(w->lstFinishedW2, 0);
    ASSERT_EQ(w->cmdDelete->text(), u"Undelete"_s);
    screen->storedVoid.clear();
    screen->calls.clear();
    click(w->cmdDelete);
    EXPECT_EQ(screen->calls.value(0), u"Update"_s);
    EXPECT_FALSE(screen->voidMarked());
    EXPECT_EQ(w->cmdDelete->text(), u"&Delete"_s);
}

TEST_F(ListWindow, DeleteForEveryFormKeyEndsInTheBrowseState)
{
    for (const FormDescriptor& form : vexa::forms::allForms()) {
        SCOPED_TRACE(form.key.toStdString());
        openForm(form.key);
        pickPayer(u"Demo Cabinet"_s);
        if (form.transmittal || !w->lstFinishedW2->count()) {
            click(w->cmdDelete);
            EXPECT_EQ(w->cmdDelete->text(), u"&Delete"_s);
            continue;
        }
        FakeScreen* screen = pickFinished(form.key);
        screen->calls.clear();
        prompts.expectMsgBox(u"Are you sure you want to delete this tax transaction?"_s, vbYes);
        click(w->cmdDelete);
        // The W-2C screen deletes its form itself.
        EXPECT_EQ(screen->calls.contains(u"Update"_s), form.key != u"W2C");
        EXPECT_EQ(w->cmdDelete->text(), u"&Delete"_s);
    }
}

// The print window as a window of the registry: what the list window hands it is recorded.
class PrintWindow : public QWidget, public vexa::test::RecordingPrintSelectionWindow {
public:
    PrintWindow() { setObjectName(u"frmTaxPrint"_s); }
};

// Leaving the window for another one hands payer, recipient, form key and link over for the print window;
// Close and Print take the screens down with the window and leave no frame.
TEST_F(ListWindow, HandOverOnLeavingClosingAndPrinting)
{
    Forms::registerFactory(u"frmTaxPrint"_s, [] { return new PrintWindow; });
    for (const bool print : { false, true }) {
        SCOPED_TRACE(print ? "Print" : "Close");
        if (!w)
            loadList();
        openForm(u"1099MISC"_s);
        pickPayer(u"Demo Cabinet"_s);
        pickFinished(u"1099MISC"_s);

        auto* other = new QWidget;
        shell.addChildWindow(other);
        shell.showWindow(other);
        QCoreApplication::sendPostedEvents();
        // The print window reads these when it opens; leaving the list does not open it.
        EXPECT_EQ(sharedState().PrintPayeeTIN, u"333-33-3333"_s);
        EXPECT_EQ(sharedState().SelectedFormKey, u"1099MISC"_s);
        EXPECT_EQ(sharedState().SelectedFormLink, u"1099MISC"_s);
        EXPECT_TRUE(sharedState().SelectedPayerID.contains(u"Demo Cabinet Works Inc"_s));
        EXPECT_FALSE(Forms::loaded(u"frmTaxPrint"_s));
        shell.showWindow(w);

        click(print ? w->cmdCompPrint : w->cmdClose);
        settle();
        EXPECT_FALSE(w);
        EXPECT_FALSE(Forms::loaded(u"frm1099MISC"_s)) << "the screens go with the list window";
        EXPECT_EQ(Forms::loaded(u"frmTaxPrint"_s) != nullptr, print) << "Print opens the print window";
        if (print) {
            EXPECT_TRUE(Forms::loaded(u"frmTaxPrint"_s)->isVisible());
        }
        const SharedState& state = sharedState();
        EXPECT_FALSE(state.FindEnabled || state.PrintFindEnabled);
        EXPECT_EQ(state.SelectedFormKey, u"1099MISC"_s);
        EXPECT_EQ(state.PrintPayeeTIN, u"333-33-3333"_s);
        EXPECT_FALSE(shell.buttonsVisible.value(u"cmdFind"_s));
        for (QMdiSubWindow* frame : shell.frames())
            EXPECT_FALSE(frame->widget() && frame->widget()->objectName() == u"frmDataList"_s);
        Forms::unload(u"frmTaxPrint"_s);
        delete other;
        settle();
    }
}

TEST_F(ListWindow, HelpShowsTheTopicOfTheFormKey)
{
    for (const auto& [key, topic] :
        { std::pair { u"1099MISC"_s, u"w2_1099.htm"_s }, { u"W3C"_s, u"w2_1099.htm"_s },
            { u"W3"_s, u"W3_1096.htm"_s }, { u"1096"_s, u"W3_1096.htm"_s } }) {
        w->setFormKey(key);
        prompts.expectShowHelp(topic);
        click(w->cmdHelp);
    }
}

} // namespace
