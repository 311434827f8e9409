// Typing on the form screen that the tax form list window would let go (New, a pick in either list,
// another payer, the list window's Close or close box, the screen's close box) is offered for saving
// first: Cancel keeps the screen and the typing, No lets the typing go, Yes saves through the list
// window's Save, whose refusal keeps the screen and the typing. Nothing is asked of a screen only
// entered and left.
#include "ListSession.h"

#include "formlist/ListCommands.h"
#include "formlist/ui/frmDataList.h"

#include "support/DatabaseCopy.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>

#include <functional>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::test::ListSession;
using vexa::test::input::clickLine;
using vexa::test::input::lineOf;

namespace {

const QString wendletonsQuestion = u"Save the changes to the 1099-MISC form of Tobias R Wendleton first?"_s;

class UnsavedTyping : public ListSession {
public:
    // What the commands below drive.
    using ListSession::list;
    using ListSession::pickPayer;
    using ScreenFixture::click;
    using ScreenFixture::screen;

protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"1099MISC"_s, u"Demo Cabinet Works Inc"_s);
    }
    // The payer's recipients and forms, as they stand.
    std::vector<vexa::test::TableSnapshot> books()
    {
        return { snapshot(u"PERSON"_s, u"COMPANYID = 1"_s), snapshot(u"1099MISC"_s, u"COMPFEDID = 1"_s),
            snapshot(u"ControlID"_s, u"CompanyID = 1"_s) };
    }
    // His recipient row and his forms, as they stand (a pick of another starts that one's form).
    std::vector<vexa::test::TableSnapshot> wendletonsBooks()
    {
        return { snapshot(u"PERSON"_s, u"COMPANYID = 1 AND PERSID = 3"_s),
            snapshot(u"1099MISC"_s, u"COMPFEDID = 1 AND PERSID = 3"_s),
            snapshot(u"ControlID"_s, u"CompanyID = 1 AND PersID = 3"_s) };
    }
    void expectBooks(const std::vector<vexa::test::TableSnapshot>& before)
    {
        const auto after = books();
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(vexa::test::sameRows(before[i], after[i])) << before[i].table.toStdString();
    }
    // His stored form picked, its SSN/FID box turned and 1200 typed into Rents.
    void editWendleton(bool turnKind = true)
    {
        clickLine(list->lstFinishedW2, u"Wendleton"_s);
        ASSERT_EQ(screen->shownTIN(), u"803-45-0303"_s);
        if (turnKind)
            click(screen->chkSSN);
        enter(u"txtRent"_s, u"1200"_s);
    }
    bool showsWendletonsTyping(bool turnedKind = true)
    {
        return box(u"txtRent"_s)->text() == u"1,200.00"_s && screen->tinIsSSN() == !turnedKind
            && box(u"txtPersID"_s)->text() == u"3"_s;
    }
    bool wendletonsLinePicked()
    {
        return list->lstFinishedW2->currentRow() == lineOf(list->lstFinishedW2, u"Wendleton"_s)
            && list->lstEmployee->currentRow() < 0;
    }
    QString wendletonsRents() { return stored(u"RENTS"_s, 3, u"1"_s); }
    // A second form of his, made by New on his stored one, with 300 of Rents, saved.
    void saveWendletonsSecondForm()
    {
        clickLine(list->lstFinishedW2, u"Wendleton"_s);
        prompts.expectMsgBox(u"Would you like to create new"_s, vbYes);
        click(list->cmdNew);
        enter(u"txtRent"_s, u"300"_s);
        click(list->cmdSave);
        ASSERT_EQ(stored(u"RENTS"_s, 3, u"2"_s), u"300.00"_s);
    }
};

// A command that would let the typing go, and what shows that it went on.
struct Command {
    const char* name;
    std::function<void(UnsavedTyping&)> give;
    std::function<bool(UnsavedTyping&)> wentOn;
    // New asks its own question of a stored form once the typing is let go.
    bool asksNew = false;
};

void frameClose(QWidget* w)
{
    ASSERT_TRUE(w && qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    w->parentWidget()->close();
    QCoreApplication::sendPostedEvents();
}

const Command commands[] = {
    { "New", [](UnsavedTyping& t) { UnsavedTyping::click(t.list->cmdNew); },
        [](UnsavedTyping& t) { return t.screen->shownTIN().isEmpty(); }, true },
    { "PickInTheRightList", [](UnsavedTyping& t) { clickLine(t.list->lstFinishedW2, u"Oakline"_s); },
        [](UnsavedTyping& t) { return t.screen->shownTIN() == u"36-5550242"_s; } },
    { "PickInTheLeftList", [](UnsavedTyping& t) { clickLine(t.list->lstEmployee, u"Hollister"_s); },
        [](UnsavedTyping& t) { return t.screen->shownTIN() == u"801-24-0101"_s; } },
    { "AnotherPayer", [](UnsavedTyping& t) { t.pickPayer(u"Demo Prairie Savings Bank"_s); },
        [](UnsavedTyping& t) { return t.list->txtCompany->text().contains(u"Prairie"_s); } },
    { "ListClose", [](UnsavedTyping& t) { UnsavedTyping::click(t.list->cmdClose); },
        [](UnsavedTyping& t) {
            vexa::test::input::settle();
            return !t.list;
        } },
    { "ListCloseBox", [](UnsavedTyping& t) { frameClose(t.list); },
        [](UnsavedTyping& t) {
            vexa::test::input::settle();
            return !t.list;
        } },
    { "ScreenCloseBox", [](UnsavedTyping& t) { frameClose(t.screen); },
        [](UnsavedTyping& t) {
            vexa::test::input::settle();
            return !t.screen;
        } },
};

class UnsavedTypingBefore : public UnsavedTyping, public testing::WithParamInterface<Command> { };

// Cancel: the screen keeps the form and the typing, the list its line, and nothing is stored. No: the
// command goes on, and nothing is stored either.
TEST_P(UnsavedTypingBefore, CancelStaysAndNoLetsTheTypingGo)
{
    const Command& command = GetParam();
    const auto before = books();
    const auto his = wendletonsBooks();
    ASSERT_NO_FATAL_FAILURE(editWendleton());

    prompts.expectMsgBox(wendletonsQuestion, vbCancel);
    command.give(*this);
    EXPECT_EQ(prompts.pendingCount(), 0);
    ASSERT_TRUE(list && screen);
    EXPECT_TRUE(showsWendletonsTyping());
    EXPECT_TRUE(wendletonsLinePicked());
    EXPECT_TRUE(list->txtCompany->text().contains(u"Demo Cabinet"_s));
    expectBooks(before);

    prompts.expectMsgBox(wendletonsQuestion, vbNo);
    if (command.asksNew)
        prompts.expectMsgBox(u"Would you like to create new"_s, vbNo);
    command.give(*this);
    EXPECT_EQ(prompts.pendingCount(), 0);
    EXPECT_TRUE(command.wentOn(*this));
    const auto after = wendletonsBooks();
    for (size_t i = 0; i < his.size(); ++i)
        EXPECT_TRUE(vexa::test::sameRows(his[i], after[i])) << his[i].table.toStdString();
}

// Yes: the form is saved as the list window's Save saves it, then the command goes on.
TEST_P(UnsavedTypingBefore, YesSavesTheFormThenGoesOn)
{
    const Command& command = GetParam();
    ASSERT_NO_FATAL_FAILURE(editWendleton(false));
    prompts.expectMsgBox(wendletonsQuestion, vbYes);
    if (command.asksNew)
        prompts.expectMsgBox(u"Would you like to create new"_s, vbNo);
    command.give(*this);
    EXPECT_EQ(prompts.pendingCount(), 0);
    EXPECT_TRUE(command.wentOn(*this));
    EXPECT_EQ(wendletonsRents(), u"1200.00"_s);
}

// Yes, and the save refuses: the screen keeps the typing and the command does not happen.
TEST_P(UnsavedTypingBefore, ASaveRefusedKeepsTheScreenAndTheTyping)
{
    const Command& command = GetParam();
    const auto before = books();
    ASSERT_NO_FATAL_FAILURE(editWendleton(false));
    type(u"txt_EE_SSN"_s, QString());
    tab();
    ASSERT_TRUE(screen->shownTIN().remove(u'-').trimmed().isEmpty());
    prompts.expectMsgBox(wendletonsQuestion, vbYes);
    prompts.expectMsgBox(
        vexa::formlist::noRecipientShownMessage(*vexa::forms::findForm(u"1099MISC"_s)), vbOK);
    command.give(*this);
    EXPECT_EQ(prompts.pendingCount(), 0);
    ASSERT_TRUE(list && screen);
    EXPECT_TRUE(showsWendletonsTyping(false));
    EXPECT_TRUE(screen->shownTIN().remove(u'-').trimmed().isEmpty());
    EXPECT_TRUE(list->txtCompany->text().contains(u"Demo Cabinet"_s));
    expectBooks(before);
}

INSTANTIATE_TEST_SUITE_P(Commands, UnsavedTypingBefore, testing::ValuesIn(commands),
    [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

// Entering and leaving the boxes, and the kind turned and turned back, is no typing: the next pick
// asks nothing, nor does one after a save, nor after a No.
TEST_F(UnsavedTyping, NothingIsAskedOfAFormOnlyEnteredAndLeft)
{
    clickLine(list->lstFinishedW2, u"Wendleton"_s);
    for (const QString& name : { u"txtRent"_s, u"txt_EE_LName"_s, u"txt_EE_CSZ"_s, u"txtOther"_s }) {
        click(box(name));
        tab();
    }
    click(screen->chkSSN);
    click(screen->chkSSN);
    clickLine(list->lstFinishedW2, u"Oakline"_s);
    EXPECT_EQ(screen->shownTIN(), u"36-5550242"_s);

    // Saved, the form has nothing left to ask about.
    clickLine(list->lstFinishedW2, u"Wendleton"_s);
    enter(u"txtRent"_s, u"1200"_s);
    click(list->cmdSave);
    EXPECT_EQ(wendletonsRents(), u"1200.00"_s);
    clickLine(list->lstFinishedW2, u"Oakline"_s);
    EXPECT_EQ(screen->shownTIN(), u"36-5550242"_s);
    // Let go once, the form is not asked about again on the way.
    enter(u"txtRent"_s, u"75"_s);
    prompts.expectMsgBox(
        u"Save the changes to the 1099-MISC form of Oakline Finishing Supply first?"_s, vbNo);
    clickLine(list->lstFinishedW2, u"Wendleton"_s);
    EXPECT_EQ(prompts.pendingCount(), 0);
    click(list->cmdClose);
    vexa::test::input::settle();
    EXPECT_FALSE(list);
}

// A new recipient's form typed on the emptied screen, then another recipient picked: the question
// names the new one; Cancel keeps the typing, Yes stores him and his form before the pick goes on.
TEST_F(UnsavedTyping, ANewFormTypedOnTheScreenIsOfferedBeforeAPick)
{
    ASSERT_TRUE(screen->shownTIN().isEmpty());
    type(u"txt_EE_SSN"_s, u"812345678"_s);
    tab();
    enter(u"txt_EE_FName"_s, u"Nadia"_s);
    enter(u"txt_EE_LName"_s, u"Brook"_s);
    enter(u"txtRent"_s, u"950"_s);
    const auto before = books();
    const QString question = u"Save the new 1099-MISC form of Nadia Brook first?"_s;

    prompts.expectMsgBox(question, vbCancel);
    clickLine(list->lstEmployee, u"Hollister"_s);
    EXPECT_EQ(screen->shownTIN(), u"812-34-5678"_s);
    EXPECT_EQ(box(u"txt_EE_LName"_s)->text(), u"Brook"_s);
    EXPECT_LT(list->lstEmployee->currentRow(), 0);
    expectBooks(before);

    prompts.expectMsgBox(question, vbYes);
    clickLine(list->lstEmployee, u"Hollister"_s);
    EXPECT_EQ(prompts.pendingCount(), 0);
    EXPECT_EQ(screen->shownTIN(), u"801-24-0101"_s);
    EXPECT_EQ(count(u"PERSON"_s, u"COMPANYID = 1 AND SSN = '812-34-5678' AND LNAME = 'Brook'"_s), 1);
    EXPECT_EQ(
        value(u"SELECT RENTS FROM [1099MISC] WHERE COMPFEDID = 1 AND R_SSN = '812-34-5678'"_s).toString(),
        u"950.00"_s);
}

// A form begun by New and partly typed, then another payer chosen: Cancel keeps the entry open with
// its typing and the payer; No empties it for the other payer; nothing is stored.
TEST_F(UnsavedTyping, AFormBegunByNewIsOfferedBeforeAnotherPayer)
{
    const auto before = books();
    click(list->cmdNew);
    ASSERT_EQ(list->cmdDelete->text(), u"&Cancel"_s);
    type(u"txt_EE_SSN"_s, u"812345678"_s);
    tab();
    enter(u"txt_EE_LName"_s, u"Brook"_s);
    const QString question = u"Save the new 1099-MISC form of Brook first?"_s;

    prompts.expectMsgBox(question, vbCancel);
    pickPayer(u"Demo Prairie Savings Bank"_s);
    EXPECT_TRUE(list->txtCompany->text().contains(u"Demo Cabinet"_s));
    EXPECT_EQ(list->cboCompany->currentText(), list->txtCompany->text());
    EXPECT_EQ(screen->shownTIN(), u"812-34-5678"_s);
    EXPECT_EQ(list->cmdDelete->text(), u"&Cancel"_s);

    prompts.expectMsgBox(question, vbNo);
    pickPayer(u"Demo Prairie Savings Bank"_s);
    EXPECT_TRUE(list->txtCompany->text().contains(u"Prairie"_s));
    EXPECT_TRUE(screen->shownTIN().isEmpty());
    expectBooks(before);
}

} // namespace

namespace {

// Another of the recipient's forms chosen on the screen takes the place of the one shown: Cancel
// keeps the form and its typing, No shows the other.
TEST_F(UnsavedTyping, AnotherOfHisFormsChosenIsAskedAboutFirst)
{
    ASSERT_NO_FATAL_FAILURE(saveWendletonsSecondForm());
    clickLine(list->lstFinishedW2, u"Oakline"_s);
    clickLine(list->lstFinishedW2, u"Wendleton"_s);
    ASSERT_TRUE(screen->cboAmount->isVisible());
    const QString shown = screen->idClient();
    const int other = screen->cboAmount->findData(shown == u"1"_s ? u"2"_s : u"1"_s);
    ASSERT_GE(other, 0);
    enter(u"txtRent"_s, u"1200"_s);

    prompts.expectMsgBox(wendletonsQuestion, vbCancel);
    choose(screen->cboAmount, other);
    EXPECT_EQ(screen->idClient(), shown);
    EXPECT_EQ(screen->cboAmount->currentData().toString(), shown);
    EXPECT_EQ(box(u"txtRent"_s)->text(), u"1,200.00"_s);

    prompts.expectMsgBox(wendletonsQuestion, vbNo);
    choose(screen->cboAmount, other);
    EXPECT_EQ(prompts.pendingCount(), 0);
    EXPECT_NE(screen->idClient(), shown);
    EXPECT_EQ(stored(u"RENTS"_s, 3, shown), shown == u"1"_s ? QString() : u"300.00"_s);
}

// No lets the typing go and the screen shows the stored form again as its row holds it, whichever of
// his forms it shows: New's own question cancelled then leaves that form on the screen, and nothing
// is asked of it after.
TEST_F(UnsavedTyping, NoShowsTheStoredFormAsItsRowHoldsIt)
{
    ASSERT_NO_FATAL_FAILURE(saveWendletonsSecondForm());
    for (const bool second : { false, true }) {
        SCOPED_TRACE(second ? "his second form" : "his first form");
        clickLine(list->lstFinishedW2, u"Oakline"_s);
        clickLine(list->lstFinishedW2, u"Wendleton"_s);
        if (second)
            choose(screen->cboAmount, screen->cboAmount->findData(u"2"_s));
        const QString form = screen->idClient();
        const QString rents = box(u"txtRent"_s)->text();
        const QString storedRents = stored(u"RENTS"_s, 3, form);
        const bool ssn = screen->tinIsSSN();
        if (second) {
            ASSERT_EQ(rents, u"300.00"_s);
        }
        click(screen->chkSSN);
        enter(u"txtRent"_s, u"12"_s);
        ASSERT_EQ(box(u"txtRent"_s)->text(), u"12.00"_s);

        prompts.expectMsgBox(wendletonsQuestion, vbNo);
        prompts.expectMsgBox(u"Would you like to create new"_s, vbCancel);
        click(list->cmdNew);
        EXPECT_EQ(prompts.pendingCount(), 0);
        EXPECT_EQ(screen->idClient(), form);
        EXPECT_EQ(box(u"txtRent"_s)->text(), rents);
        EXPECT_EQ(screen->tinIsSSN(), ssn);
        EXPECT_EQ(stored(u"RENTS"_s, 3, form), storedRents);
        EXPECT_FALSE(screen->edited());
    }
}

// The kind turned on the screen the payer choice empties holds no form: New asks nothing.
TEST_F(UnsavedTyping, TheKindAloneTurnedOnAnEmptyScreenIsNoTyping)
{
    ASSERT_TRUE(screen->shownTIN().isEmpty());
    click(screen->chkSSN);
    ASSERT_FALSE(screen->tinIsSSN());
    click(list->cmdNew);
    EXPECT_EQ(list->cmdDelete->text(), u"&Cancel"_s);
}

} // namespace
