// In every window of the program, a box focused with its text selected, each Alt chord: the box's
// text stays as it was. A chord that a button of the window takes presses that button, the focus
// leaving the box for it as a click takes it (the buttons' commands are held back here: what they do
// is their own tests'); any other chord does nothing at all: it asks nothing and leaves the window
// where it is.
#include "app/RegisterWindows.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/ui/Forms.h"

#include "support/ListWindowTest.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vexa::test::input;

namespace {

class AltChordsEveryWindow : public vexa::test::ListWindowTest<> {
protected:
    static QString textOf(QWidget* box)
    {
        if (auto* combo = qobject_cast<QComboBox*>(box))
            return combo->currentText();
        return static_cast<QLineEdit*>(box)->text();
    }
    // The button of the window, shown and enabled, that the chord presses; none when no button or
    // more than one has it.
    static QAbstractButton* pressedBy(QWidget* window, Qt::Key letter)
    {
        const QKeySequence chord(Qt::ALT | letter);
        QAbstractButton* found = nullptr;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && b->shortcut() == chord) {
                if (found)
                    return nullptr;
                found = b;
            }
        return found;
    }

    // Whatever the windows ask as they open is answered and kept, to tell a chord's question from it.
    vexa::prompts::ScriptedPrompts asked;
    vexa::prompts::ScopedPrompts installed { asked };
    ScopedModalRunner modal { [](QWidget*) { return 0; } };
};

TEST_F(AltChordsEveryWindow, AnAltChordTypesNothingAndPressesOnlyItsButton)
{
    RegisterWindows();
    QStringList typedOn;
    int pressed = 0; // chords that pressed a button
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
            SCOPED_TRACE(QKeySequence(Qt::ALT | Qt::Key(letter)).toString().toStdString());
            QAbstractButton* button = pressedBy(window, Qt::Key(letter));
            // The command a button stands for is held back: only its press is looked at.
            std::vector<std::unique_ptr<QSignalBlocker>> held;
            if (button)
                for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
                    held.push_back(std::make_unique<QSignalBlocker>(b));
            enter(box);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
            const QString before = textOf(box);
            const qsizetype prompts = asked.records().size();
            altKey(Qt::Key(letter));
            ASSERT_TRUE(window) << "the window went";
            EXPECT_EQ(textOf(box), before);
            if (button) {
                if (button->focusPolicy() & Qt::ClickFocus) {
                    EXPECT_EQ(QApplication::focusWidget(), button) << button->objectName().toStdString();
                }
                ++pressed;
            } else {
                EXPECT_EQ(asked.records().size(), prompts);
            }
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
    EXPECT_GT(pressed, 0);
}

} // namespace
