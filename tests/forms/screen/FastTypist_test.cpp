// A fast typist on the tax form list window and its entry screen: every key of a burst waits in the
// event queue before the first is handled, and each goes to the widget that has the focus when its
// turn comes. A question the burst runs into is answered only by what the user does once it can be
// seen; the keys held meanwhile go on behind the answer.
#include "ListSession.h"

#include "formlist/ui/frmDataList.h"
#include "platform/ui/WidgetPrompts.h"

#include "support/DatabaseCopy.h"
#include "support/MessageBoxUser.h"
#include "support/RefusedCharacter.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>

#include <functional>

using namespace Qt::StringLiterals;
namespace input = vexa::test::input;

namespace {

const QString wendletonsQuestion = u"Save the changes to the 1099-MISC form of Tobias R Wendleton first?"_s;

// Meets the program's message boxes as they come up, each once it is the active window with a button
// focused, with the next of `answers`; a box met with none left, or one left unanswered, fails the
// test and is closed, so it does not hang.
class BoxesInTurn {
public:
    using Answer = std::function<void(QMessageBox*)>;
    explicit BoxesInTurn(QList<Answer> answers)
        : m_answers(std::move(answers))
    {
    }
    QStringList texts;

private:
    QList<Answer> m_answers;
    vexa::test::BoxWatcher m_watcher { [this](QMessageBox* box) {
        texts.append(box->text());
        if (texts.size() > m_answers.size()) {
            ADD_FAILURE() << "a box not expected: " << box->text().toStdString();
            box->done(QMessageBox::Cancel);
            return;
        }
        m_answers.at(texts.size() - 1)(box);
    } };
};

class FastTypist : public vexa::test::ListSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"1099MISC"_s, u"Demo Cabinet Works Inc"_s);
    }
    // Every row of the payer's books but his form's.
    std::vector<vexa::test::TableSnapshot> allButHisForm()
    {
        return { snapshot(u"PERSON"_s, u"COMPANYID = 1"_s),
            snapshot(u"1099MISC"_s, u"NOT (COMPFEDID = 1 AND PERSID = 3)"_s),
            snapshot(u"ControlID"_s, u"NOT (CompanyID = 1 AND PersID = 3)"_s) };
    }
    std::vector<vexa::test::TableSnapshot> hisForm()
    {
        return { snapshot(u"1099MISC"_s, u"COMPFEDID = 1 AND PERSID = 3"_s),
            snapshot(u"ControlID"_s, u"CompanyID = 1 AND PersID = 3"_s) };
    }
    // What every box of the screen shows, by name.
    QMap<QString, QString> shownBoxes()
    {
        QMap<QString, QString> shown;
        for (const QLineEdit* edit : screen->findChildren<QLineEdit*>())
            if (!edit->objectName().isEmpty())
                shown.insert(edit->objectName(), edit->text());
        return shown;
    }
    static void expectSame(const std::vector<vexa::test::TableSnapshot>& before,
        const std::vector<vexa::test::TableSnapshot>& after)
    {
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(vexa::test::sameRows(before[i], after[i])) << before[i].table.toStdString();
    }
};

enum class Answer { No, Cancel, Yes };

struct BurstCase {
    const char* name;
    Answer answer;
    // How the user answers once the question has been read: a key, or a click on the button.
    std::function<void(QMessageBox*)> give;
    // The TIN's digits queued with Alt+N; the rest are typed at the question as it comes up, a key
    // every 40 ms, which is typing, not an answer.
    int queued = 9;
    // Return ends the burst, as a typist ends a box.
    bool returnAtEnd = false;
};

void pressButton(QMessageBox* box, QMessageBox::StandardButton which)
{
    QAbstractButton* button = box->button(which);
    ASSERT_TRUE(button) << box->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

const BurstCase bursts[] = {
    { "NoByItsKey", Answer::No,
        [](QMessageBox* box) { QTest::keyClick(box->focusWidget(), Qt::Key_N, Qt::AltModifier); } },
    { "NoByAClick", Answer::No, [](QMessageBox* box) { pressButton(box, QMessageBox::No); } },
    { "CancelByEscape", Answer::Cancel,
        [](QMessageBox* box) { QTest::keyClick(box->focusWidget(), Qt::Key_Escape); } },
    { "CancelByAClick", Answer::Cancel, [](QMessageBox* box) { pressButton(box, QMessageBox::Cancel); } },
    { "YesByItsKey", Answer::Yes,
        [](QMessageBox* box) { QTest::keyClick(box->focusWidget(), Qt::Key_Y, Qt::AltModifier); } },
    { "YesByAClick", Answer::Yes, [](QMessageBox* box) { pressButton(box, QMessageBox::Yes); } },
    { "NoWithTheLastDigitsTypedAtTheQuestion", Answer::No,
        [](QMessageBox* box) { QTest::keyClick(box->focusWidget(), Qt::Key_N, Qt::AltModifier); }, 4 },
    { "NoWithReturnEndingTheBurst", Answer::No,
        [](QMessageBox* box) { QTest::keyClick(box->focusWidget(), Qt::Key_N, Qt::AltModifier); }, 9, true },
};

class AltNAndTheNextTin : public FastTypist, public testing::WithParamInterface<BurstCase> { };

// His stored form with Rents typed, then Alt+N and the next recipient's TIN, every key queued at once.
// The question comes up with the digits held; it is answered once read. No: New goes on to its own
// question, answered No for a new recipient, and the digits land in the new form's TIN. Cancel: the
// digits go to where the focus is left, New, and no box takes them. Only Yes stores anything, his
// form (and its control row, written anew) and no other row.
TEST_P(AltNAndTheNextTin, TheDigitsWaitForTheAnswerAndGoToTheFocusItLeaves)
{
    const BurstCase& c = GetParam();
    input::clickLine(list->lstFinishedW2, u"Wendleton"_s);
    ASSERT_EQ(screen->shownTIN(), u"803-45-0303"_s);
    enter(u"txtRent"_s, u"1200"_s);
    const auto before = allButHisForm();
    const auto his = hisForm();

    vexa::ui::WidgetPrompts boxes;
    vexa::prompts::ScopedPrompts shown { boxes };
    vexa::test::TestClock clock;
    const QMap<QString, QString> typed = shownBoxes();
    bool upOnceRead = false;
    bool heldWhileUp = false;
    const QString tin = u"812345678"_s;
    QList<BoxesInTurn::Answer> answers { [&](QMessageBox* asked) {
        input::typeAtBox(asked, clock, tin.mid(c.queued), 40);
        clock.advance(vexa::test::readingTime);
        QCoreApplication::processEvents();
        upOnceRead = asked->isVisible();
        heldWhileUp = shownBoxes() == typed;
        c.give(asked);
    } };
    if (c.answer != Answer::Cancel)
        answers.append([&](QMessageBox* asked) {
            clock.advance(vexa::test::readingTime);
            // A new recipient, not another form of his.
            QTest::keyClick(asked->focusWidget(), Qt::Key_N, Qt::AltModifier);
        });
    BoxesInTurn user(answers);
    input::queueKeys({ Qt::ALT | Qt::Key_N });
    input::queueText(tin.left(c.queued));
    if (c.returnAtEnd)
        input::queueKeys({ Qt::Key_Return });
    input::letKeysThrough();

    ASSERT_FALSE(user.texts.isEmpty());
    EXPECT_EQ(user.texts.first(), wendletonsQuestion);
    EXPECT_EQ(user.texts.size(), answers.size()) << user.texts.join(u" | "_s).toStdString();
    EXPECT_TRUE(upOnceRead) << "the typing answered the question";
    EXPECT_TRUE(heldWhileUp) << "a digit went on while the question was up";
    if (user.texts.size() > 1) {
        EXPECT_TRUE(user.texts.at(1).startsWith(u"Would you like to create new"_s));
    }
    ASSERT_TRUE(list && screen);
    if (c.answer == Answer::Cancel) {
        // The form and its typing stay. Alt+N took the focus to New, as a click does, and Cancel leaves
        // it there: the digits went on to the button, which types nothing, and no box took any.
        EXPECT_EQ(focused(), list->cmdNew);
        EXPECT_EQ(shownBoxes(), typed);
        EXPECT_EQ(screen->shownTIN(), u"803-45-0303"_s);
        EXPECT_EQ(box(u"txtRent"_s)->text(), u"1,200.00"_s);
    } else {
        EXPECT_EQ(focused(), box(u"txt_EE_SSN"_s));
        EXPECT_EQ(screen->shownTIN(), u"812-34-5678"_s);
        EXPECT_TRUE(box(u"txtRent"_s)->text().remove(u'0').remove(u'.').isEmpty())
            << box(u"txtRent"_s)->text().toStdString();
    }

    expectSame(before, allButHisForm());
    if (c.answer == Answer::Yes) {
        EXPECT_EQ(stored(u"RENTS"_s, 3, u"1"_s), u"1200.00"_s);
        EXPECT_FALSE(vexa::test::sameRows(his.front(), hisForm().front()));
    } else {
        expectSame(his, hisForm());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, AltNAndTheNextTin, testing::ValuesIn(bursts),
    [](const testing::TestParamInfo<BurstCase>& info) { return std::string(info.param.name); });

struct RefusedInABurst {
    const char* name;
    QString queued; // queued behind the refused key
    QString atNote; // typed at the note as it comes up, a key every 40 ms: typing, not an answer
    QString nextBox; // typed after a Tab, into the box the Tab reaches
};

class RefusedCharacterInABurst : public FastTypist, public testing::WithParamInterface<RefusedInABurst> { };

// "Hol", a character the last name refuses, and the rest of the name, every key queued at once: the
// note comes up with the keys behind the refused one held, and once it is read and dismissed they go
// on where the caret was; no key is lost or put out of place, and nothing is stored.
TEST_P(RefusedCharacterInABurst, LosesNoKeyBehindIt)
{
    const RefusedInABurst& c = GetParam();
    input::clickLine(list->lstFinishedW2, u"Wendleton"_s);
    QLineEdit* last = box(u"txt_EE_LName"_s);
    input::enter(last);
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(focused(), last);
    const auto before = allButHisForm();
    const auto his = hisForm();

    vexa::ui::WidgetPrompts boxes;
    vexa::prompts::ScopedPrompts shown { boxes };
    vexa::test::TestClock clock;
    QString lastWhenMet;
    bool upOnceRead = false;
    BoxesInTurn user({ [&](QMessageBox* note) {
        lastWhenMet = last->text();
        input::typeAtBox(note, clock, c.atNote, 40);
        clock.advance(vexa::test::readingTime);
        QCoreApplication::processEvents();
        upOnceRead = note->isVisible();
        QTest::keyClick(note->focusWidget(), Qt::Key_Return);
    } });
    const QString refused = u"\u00AD"_s;
    input::queueText(u"Hol"_s);
    input::queueKey([refused](QWidget* to) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, refused);
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, refused);
        QApplication::sendEvent(to, &release);
    });
    input::queueText(c.queued);
    if (!c.nextBox.isEmpty()) {
        input::queueKeys({ Qt::Key_Tab });
        input::queueText(c.nextBox);
    }
    input::letKeysThrough();

    ASSERT_EQ(user.texts.size(), 1) << user.texts.join(u" | "_s).toStdString();
    EXPECT_EQ(user.texts.first(), input::invisibleNote(u"The last name"_s, refused));
    EXPECT_EQ(lastWhenMet.toUpper(), u"HOL"_s) << "the keys behind the refused one wait for the note";
    EXPECT_TRUE(upOnceRead) << "the typing dismissed the note";
    EXPECT_EQ(last->text().toUpper(), u"HOLLISTER"_s) << last->text().toStdString();
    if (c.nextBox.isEmpty()) {
        EXPECT_EQ(focused(), last);
        EXPECT_EQ(last->cursorPosition(), 9);
        EXPECT_FALSE(last->hasSelectedText());
    } else {
        auto* next = qobject_cast<QLineEdit*>(focused());
        ASSERT_TRUE(next && next != last);
        EXPECT_EQ(next->text().toUpper(), c.nextBox.toUpper()) << next->objectName().toStdString();
    }
    expectSame(before, allButHisForm());
    expectSame(his, hisForm());
}

INSTANTIATE_TEST_SUITE_P(Bursts, RefusedCharacterInABurst,
    testing::Values(RefusedInABurst { "AllQueued", u"lister"_s, {}, {} },
        RefusedInABurst { "TheRestTypedAtTheNote", u"li"_s, u"ster"_s, {} },
        RefusedInABurst { "OnIntoTheSuffix", u"lister"_s, {}, u"Jr"_s }),
    [](const testing::TestParamInfo<RefusedInABurst>& info) { return std::string(info.param.name); });

} // namespace
