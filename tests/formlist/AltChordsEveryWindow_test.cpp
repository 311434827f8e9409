// In every window of the program, a box focused with its text selected: an Alt chord that no button of
// the window takes does nothing at all. It types no letter over the text, asks nothing, and leaves the
// window where it is. (The chords that press buttons are the buttons' tests'.)
#include "app/RegisterWindows.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/ui/Forms.h"

#include "support/ListWindowTest.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace vexa::test::input;

namespace {

class AltChordsEveryWindow : public vexa::test::ListWindowTest<> {
protected:
    // The first box of the window the user can type into.
    static QWidget* typingBox(QWidget* window)
    {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled())
                continue;
            if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
                return combo;
            if (auto* edit = qobject_cast<QLineEdit*>(w);
                edit && !edit->isReadOnly() && !qobject_cast<QComboBox*>(edit->parentWidget()))
                return edit;
        }
        return nullptr;
    }
    static QString textOf(QWidget* box)
    {
        if (auto* combo = qobject_cast<QComboBox*>(box))
            return combo->currentText();
        return static_cast<QLineEdit*>(box)->text();
    }
    // A button of the window, shown and enabled, that the chord presses.
    static bool pressesAButton(QWidget* window, Qt::Key letter)
    {
        const QKeySequence chord(Qt::ALT | letter);
        for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && b->shortcut() == chord)
                return true;
        return false;
    }

    // Whatever the windows ask as they open is answered and kept, to tell a chord's question from it.
    vexa::prompts::ScriptedPrompts asked;
    vexa::prompts::ScopedPrompts installed { asked };
    ScopedModalRunner modal { [](QWidget*) { return 0; } };
};

TEST_F(AltChordsEveryWindow, AnAltChordNoButtonTakesTypesNothingAndDoesNothing)
{
    RegisterWindows();
    QStringList typedOn;
    for (const QString& name : RegisteredWindowNames()) {
        SCOPED_TRACE(name.toStdString());
        const QPointer<QWidget> window = Forms::load(name);
        ASSERT_TRUE(window);
        shell.addChildWindow(window);
        shell.showWindow(window);
        QCoreApplication::sendPostedEvents();
        QWidget* box = window ? typingBox(window) : nullptr;
        if (!box) {
            Forms::unloadAllExcept({});
            settle();
            continue;
        }
        typedOn << name;
        for (int letter = Qt::Key_A; letter <= Qt::Key_Z; ++letter) {
            if (pressesAButton(window, Qt::Key(letter)))
                continue;
            SCOPED_TRACE(QKeySequence(Qt::ALT | Qt::Key(letter)).toString().toStdString());
            enter(box);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
            const QString before = textOf(box);
            const qsizetype prompts = asked.records().size();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(letter), Qt::AltModifier);
            QCoreApplication::sendPostedEvents();
            ASSERT_TRUE(window) << "the window went";
            EXPECT_EQ(textOf(box), before);
            EXPECT_EQ(asked.records().size(), prompts);
        }
        {
            const vexa::test::LetTypingGo over;
            Forms::unloadAllExcept({});
        }
        settle();
    }
    // The windows with boxes are among them: the list window's payer box, a family screen, the wage
    // screens, the transmittals, the payer and recipient windows.
    for (const QString& name : { u"frmDataList"_s, u"frm1099MISC"_s, u"frmW2"_s, u"frmW2C"_s, u"frmW3"_s,
             u"frmW3C"_s, u"frm1096"_s, u"frmCompany"_s, u"frmEmployees"_s })
        EXPECT_TRUE(typedOn.contains(name)) << name.toStdString();
}

} // namespace
