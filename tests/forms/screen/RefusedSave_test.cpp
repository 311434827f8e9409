// A refused save on every screen of the registry: the list window stays on the recipient, the screen
// keeps what the user typed with the focus on the refused box, and nothing is written.
#include "app/RegisterWindows.h"
#include "common/SharedState.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "forms/screen/EntryScreenBase.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/ui/Forms.h"

#include "support/ListWindowTest.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
namespace input = vexa::test::input;

namespace {

class RefusedSave : public vexa::test::ListWindowTest<> {
protected:
    void SetUp() override
    {
        ListWindowTest::SetUp();
        morvconst::EnsureEINValidation();
        logAtStart = vexa::test::FailureLogMark::of(handle());
        RegisterWindows();
        ASSERT_NO_FATAL_FAILURE(loadList());
    }
    // Every box of the screen by name, with its text.
    static QStringList boxes(const QWidget* screen)
    {
        QStringList texts;
        for (const QLineEdit* b : screen->findChildren<QLineEdit*>())
            texts << b->objectName() + u'=' + b->text();
        texts.sort();
        return texts;
    }
};

TEST_F(RefusedSave, EveryScreenKeepsTheRecipientTheTypingAndTheTables)
{
    // Whatever a screen asks on the way is answered as refusing; what matters is what stays.
    vexa::prompts::ScriptedPrompts prompts;
    vexa::prompts::ScopedPrompts installed(prompts);
    int screens = 0;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        if (form.transmittal)
            continue;
        SCOPED_TRACE(form.key.toStdString());
        openForm(form.key);
        auto* screen = qobject_cast<EntryScreenBase*>(Forms::load(form.windowName));
        ASSERT_TRUE(screen);
        shell.showWindow(screen);
        QCoreApplication::sendPostedEvents();
        input::pick(
            list->cboCompany, list->cboCompany->findText(u"Demo Cabinet Works Inc"_s, Qt::MatchContains));

        // A recipient of the left list, known by an SSN.
        QListWidget* left = list->lstEmployee;
        int row = -1;
        for (const QString& ssn : { u"801-24-0101"_s, u"802-31-0202"_s, u"803-45-0303"_s })
            if (row < 0)
                row = input::lineOf(left, ssn);
        ASSERT_GE(row, 0);
        input::clickLine(left, left->item(row)->text());
        const QString line = left->currentItem()->text();

        // The user types an SSN that is never issued and saves; an earlier good save left its flag.
        QLineEdit* tin = nullptr;
        for (const QString& name : { u"txt_EE_SSN"_s, u"txtSSN"_s, u"txtCorrectSSN"_s })
            if (!tin)
                tin = screen->box(name);
        ASSERT_TRUE(tin);
        input::type(tin, u"666123456"_s);
        const QString typed = tin->text();
        const QStringList shown = boxes(screen);
        const vexa::test::TableSnapshot rows = snapshot(form.table), people = snapshot(u"PERSON"_s);
        const qsizetype asked = prompts.records().size();
        sharedState().FormSaved = true;
        input::click(list->cmdSave);

        EXPECT_GT(prompts.records().size(), asked) << "the refusal is told";
        EXPECT_FALSE(sharedState().FormSaved);
        ASSERT_TRUE(left->currentItem());
        EXPECT_EQ(left->currentItem()->text(), line);
        EXPECT_EQ(screen->shownTIN(), typed);
        EXPECT_EQ(boxes(screen), shown);
        EXPECT_EQ(QApplication::focusWidget(), tin);
        EXPECT_TRUE(vexa::test::sameRows(rows, snapshot(form.table)));
        EXPECT_TRUE(vexa::test::sameRows(people, snapshot(u"PERSON"_s)));
        ++screens;
        screen->parentWidget()->close();
        input::settle();
    }
    EXPECT_GT(screens, 20);
}

} // namespace
