// The kind key (the SSN/FID box's, Alt+K) typed on the list window together with the next TIN's digits,
// faster than the window handles them: ahead of a New that asks whether the form is for the same
// recipient, and held while the question is up. Once the question is answered, the key turns the box
// where it stands among the digits, and every digit lands in the TIN in the shape of the kind then.
#include "formlist/ui/frmDataList.h"
#include "forms/core/FormRegistry.h"
#include "forms/screen/FormEntryScreen.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WidgetPrompts.h"

#include "support/EntryWindowTest.h"
#include "support/MessageBoxUser.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;
namespace input = vexa::test::input;

namespace {

class KindKeyTypedAhead : public vexa::test::EntryWindowTest {
protected:
    // The program's own boxes, shown and answered as on screen.
    vexa::ui::WidgetPrompts boxes;
    vexa::prompts::ScopedPrompts shown { boxes };
};

TEST_F(KindKeyTypedAhead, TurnsTheBoxWhereItStandsAmongTheDigitsHeldAtTheNewQuestion)
{
    const vexa::forms::FormDescriptor* form = vexa::forms::findForm(u"1099MISC"_s);
    ASSERT_TRUE(form);
    ASSERT_FALSE(form->newQuestionLine().isEmpty());
    const struct {
        const char* name;
        QString before, after; // the digits typed before the key, and after it
    } cases[]
        = { { "the key first", {}, u"365550199"_s }, { "the key among the digits", u"365"_s, u"550199"_s } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openForm(form->key);
        QPointer<QWidget> window = Forms::load(form->windowName);
        auto* screen = qobject_cast<FormEntryScreen*>(window.get());
        ASSERT_TRUE(screen);
        showBeside(screen);
        // A stored form of a person's, shown.
        int row = 0;
        for (; row < list->lstFinishedW2->count(); ++row) {
            input::clickLine(list->lstFinishedW2, list->lstFinishedW2->item(row)->text());
            if (screen->chkSSN->isChecked())
                break;
        }
        ASSERT_LT(row, list->lstFinishedW2->count()) << "no stored form of a person";
        ASSERT_FALSE(screen->shownTIN().isEmpty());

        vexa::test::TestClock clock;
        vexa::test::AtEachBox user(clock, [&](QMessageBox* asked) {
            clock.advance(vexa::test::readingTime);
            // No: a new recipient. By its access key, once the question has been read.
            QTest::keyClick(asked->focusWidget(), Qt::Key_N, Qt::AltModifier);
        });
        input::queueKeys({ Qt::ALT | Qt::Key_N });
        input::queueText(c.before);
        input::queueKeys({ Qt::ALT | Qt::Key_K });
        input::queueText(c.after);
        input::letKeysThrough();

        ASSERT_EQ(user.texts.size(), 1) << user.texts.join(u" | "_s).toStdString();
        EXPECT_EQ(user.texts.first(), u"Would you like to create new \r\n"_s + form->newQuestionLine());
        QLineEdit* tin = screen->box(u"txt_EE_SSN"_s);
        EXPECT_EQ(QApplication::focusWidget(), tin);
        EXPECT_EQ(tin->text(), u"36-5550199"_s);
        EXPECT_FALSE(screen->chkSSN->isChecked());
        EXPECT_FALSE(screen->tinIsSSN());

        // Given up by Cancel, as a user gives a new form up.
        input::erase();
        input::click(list->cmdDelete);
        input::letKeysThrough();
        Forms::unloadAllExcept({ u"frmDataList"_s });
        input::settle();
    }
}

} // namespace
