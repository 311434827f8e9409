// Typing that meets a question on the W-2 list window: a stored W-2 shown, Alt+N and the next
// employee typed at once, fast or slow. The question the New asks is answered by the key typed once it
// has been read, never by the typing; the typing goes on into the boxes the answer leaves the focus in,
// and the shown employee's stored rows stay as they were, through the Save after it.
#include "formlist/ui/frmDataList.h"
#include "forms/core/FormRegistry.h"
#include "forms/screen/EntryScreenBase.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WidgetPrompts.h"

#include "support/DatabaseCopy.h"
#include "support/EntryWindowTest.h"
#include "support/MessageBoxUser.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;
namespace input = vexa::test::input;

namespace {

class TypingMeetsAQuestion : public vexa::test::EntryWindowTest {
protected:
    void SetUp() override
    {
        EntryWindowTest::SetUp();
        openForm(u"W2"_s);
        screenWindow = Forms::load(vexa::forms::findForm(u"W2"_s)->windowName);
        ASSERT_TRUE(screenWindow);
        showBeside(screenWindow);
    }
    QLineEdit* box(const QString& name)
    {
        return qobject_cast<EntryScreenBase*>(screenWindow.get())->box(name);
    }
    // His PERSON row and his W-2s, as they stand.
    std::vector<vexa::test::TableSnapshot> hisRows(int persId)
    {
        return { snapshot(u"PERSON"_s, u"COMPANYID = 1 AND PERSID = ?"_s, { persId }),
            snapshot(u"W2"_s, u"COMPFEDID = 1 AND PERSID = ?"_s, { persId }) };
    }

    // The program's own boxes, shown and answered as on screen.
    vexa::ui::WidgetPrompts boxes;
    vexa::prompts::ScopedPrompts shown { boxes };
    QPointer<QWidget> screenWindow;
};

// At 5 ms and at 40 ms a key.
class TypingMeetsAQuestionAt : public TypingMeetsAQuestion, public testing::WithParamInterface<int> { };

TEST_P(TypingMeetsAQuestionAt, AltNAndTheNextEmployeeTypedAtOnceChangeNoRowOfTheShownEmployee)
{
    const int gap = GetParam();
    const QString question
        = u"Would you like to create new \r\n"_s + vexa::forms::findForm(u"W2"_s)->newQuestionLine();
    // The next employee: his SSN, then Tab on to his names and his street. A Space and an n among
    // them would answer the question Yes or No.
    const QString next = u"803462001\t\tNora\t\tQuill\t\t29 New Street"_s;
    const int queued = 3; // the keys typed before the question came up
    input::clickLine(list->lstFinishedW2, u"Hollister"_s);
    const int hollister = box(u"txtPersID"_s)->text().toInt();
    ASSERT_GT(hollister, 0);
    const auto before = hisRows(hollister);

    vexa::test::TestClock clock;
    bool upOnceRead = false;
    vexa::test::AtEachBox user(clock, [&](QMessageBox* asked) {
        input::typeAtBox(asked, clock, next.mid(queued), gap);
        clock.advance(vexa::test::readingTime);
        upOnceRead = asked->isVisible();
        // No: a new employee. By its access key, once the question has been read.
        QTest::keyClick(asked->focusWidget(), Qt::Key_N, Qt::AltModifier);
    });
    input::queueKeys({ Qt::ALT | Qt::Key_N });
    input::queueText(next.left(queued));
    input::letKeysThrough();

    ASSERT_FALSE(user.texts.isEmpty());
    EXPECT_EQ(user.texts.first(), question);
    EXPECT_TRUE(upOnceRead) << "the typing answered the question";
    // Every key typed went on, in order, into the new employee's boxes.
    EXPECT_EQ(box(u"txtSSN"_s)->text(), u"803-46-2001"_s);
    EXPECT_EQ(box(u"txtFName"_s)->text(), u"Nora"_s);
    EXPECT_EQ(box(u"txtLName"_s)->text(), u"Quill"_s);
    EXPECT_EQ(box(u"txtEmp_Address1"_s)->text(), u"29 New Street"_s);

    // The rest of him, typed as the user goes on, and Save: he is a new employee, and the shown one's
    // rows are as they were.
    input::type(box(u"txtEmp_City"_s), u"Peoria, IL 61603"_s);
    input::type(box(u"txt1"_s), u"29880.40"_s);
    input::click(list->cmdSave);
    input::letKeysThrough();
    EXPECT_EQ(count(u"PERSON"_s, u"COMPANYID = 1 AND SSN = '803-46-2001' AND LNAME = 'Quill'"_s), 1)
        << user.texts.join(u" | "_s).toStdString();
    const auto after = hisRows(hollister);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(vexa::test::sameRows(before[i], after[i])) << before[i].table.toStdString();
    EXPECT_EQ(user.texts.count(question), 1) << user.texts.join(u" | "_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(MsAKey, TypingMeetsAQuestionAt, testing::Values(5, 40));

} // namespace
