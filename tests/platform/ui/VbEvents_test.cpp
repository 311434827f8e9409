#include "platform/ui/ButtonKeys.h"
#include "platform/ui/ItemData.h"
#include "platform/ui/RowListModel.h"
#include "platform/ui/VbEvents.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using vexa::ui::VbEvents;

namespace {

// A window with a text box, an editable combo box and a second text box, shown and active, so
// that keys go where a real keyboard sends them: to QApplication::focusWidget().
class VbEventsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The program's key filters, installed once for the process as its first window opens.
        vexa::ui::installButtonKeys();
        window.resize(300, 120);
        first = new QLineEdit(&window);
        combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->addItems({ u"IL"_s, u"IN"_s });
        combo->setCurrentIndex(-1);
        combo->move(0, 40);
        last = new QLineEdit(&window);
        last->move(0, 80);
        window.show();
        QApplication::setActiveWindow(&window);
        first->setFocus(Qt::OtherFocusReason);
    }
    void TearDown() override { QApplication::setActiveWindow(nullptr); }
    static void type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    static void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

    QWidget window;
    QLineEdit* first = nullptr;
    QComboBox* combo = nullptr;
    QLineEdit* last = nullptr;
};

TEST(KeyAscii, AsTheHandlersSeeIt)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        int ascii;
    };
    const Case cases[] = {
        { Qt::Key_A, Qt::NoModifier, u"a"_s, 'a' },
        { Qt::Key_A, Qt::ShiftModifier, u"A"_s, 'A' },
        { Qt::Key_5, Qt::NoModifier, u"5"_s, '5' },
        { Qt::Key_Backspace, Qt::NoModifier, u"\b"_s, 8 },
        { Qt::Key_Return, Qt::NoModifier, u"\r"_s, 13 },
        { Qt::Key_Escape, Qt::NoModifier, u"\x1b"_s, 27 },
        { Qt::Key_A, Qt::ControlModifier, u"\x01"_s, 1 },
        { Qt::Key_V, Qt::ControlModifier, u"\x16"_s, 22 },
        { Qt::Key_Z, Qt::ControlModifier, u"\x1a"_s, 26 },
        { Qt::Key_Tab, Qt::NoModifier, u"\t"_s, 0 },
        { Qt::Key_Left, Qt::NoModifier, {}, 0 },
        { Qt::Key_Delete, Qt::NoModifier, u"\x7f"_s, 0 },
        { Qt::Key_F, Qt::AltModifier, u"f"_s, 0 },
    };
    for (const Case& c : cases) {
        const QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
        EXPECT_EQ(vexa::ui::keyAsciiOf(&e), c.ascii) << c.key;
    }
}

TEST_F(VbEventsTest, KeysTypedIntoAnEditableComboReachItsHandler)
{
    QList<int> seen;
    VbEvents::of(&window).onKeyPress({ combo }, [&](QWidget* box, int& key) {
        EXPECT_EQ(box, combo);
        seen << key;
        if (key == 'q')
            key = 0; // discarded
        else if (key >= 'a' && key <= 'z')
            key -= 32; // typed in capitals
    });
    tab();
    ASSERT_EQ(QApplication::focusWidget(), combo) << "the combo box, not its line edit, has the focus";
    type(u"iql"_s);
    EXPECT_EQ(combo->currentText(), u"IL"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(combo->currentText(), u"I"_s);
    EXPECT_EQ(seen, (QList<int> { 'i', 'q', 'l', 8 }));

    // KeyDown sees the keys that type nothing, and comes before KeyPress.
    QList<int> down;
    VbEvents::of(&window).onKeyDown({ combo }, [&](QWidget*, int& key, Qt::KeyboardModifiers) {
        down << key;
        if (key == Qt::Key_N)
            key = 0;
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    type(u"n"_s);
    EXPECT_EQ(down, (QList<int> { Qt::Key_Delete, Qt::Key_N }));
    EXPECT_EQ(seen.size(), 4) << "a key used up in KeyDown raises no KeyPress";
    EXPECT_EQ(&VbEvents::of(&window), &VbEvents::of(&window)) << "one filter per window";
}

TEST_F(VbEventsTest, LostFocusOnTabButNotWhileAPopupIsOpen)
{
    QStringList events;
    VbEvents& events_ = VbEvents::of(&window);
    events_.onGotFocus(
        { combo, last }, [&](QWidget* w) { events << u"in "_s + (w == combo ? u"combo"_s : u"last"_s); });
    events_.onLostFocus(
        { combo, last }, [&](QWidget* w) { events << u"out "_s + (w == combo ? u"combo"_s : u"last"_s); });
    tab();
    combo->showPopup();
    combo->hidePopup();
    ASSERT_EQ(QApplication::focusWidget(), combo);
    tab();
    EXPECT_EQ(events, (QStringList { u"in combo"_s, u"out combo"_s, u"in last"_s }));

    // Another window taking the focus for a while (a message box) is no LostFocus either.
    QWidget box;
    box.show();
    QApplication::setActiveWindow(&box);
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(events.size(), 3);

    // Nor does the window going away with the focus in one of its boxes.
    window.hide();
    EXPECT_EQ(events.size(), 3);
}

// A message told as a box is left for a button uses up the press that moved the focus there: the
// button is not clicked by it, and is by the user's next press.
TEST_F(VbEventsTest, APressUsedUpOnLeavingABoxClicksNothing)
{
    auto* button = new QPushButton(u"Save"_s, &window);
    button->move(0, 100);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    bool refuse = true;
    VbEvents::of(&window).onLostFocus({ first }, [&](QWidget*) {
        if (!refuse)
            return;
        vexa::ui::useUpPress(QApplication::focusWidget());
        first->setFocus();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_FALSE(button->isDown());
    // Used up only while the press is handed over: a later press of the user's clicks.
    QCoreApplication::processEvents();
    refuse = false;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // A button whose press was never handed over keeps its next one.
    first->setFocus();
    vexa::ui::useUpPress(button);
    QCoreApplication::processEvents();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
}

// A button's access key, and Return on a dialog's default button, do what a click does: the box is
// left first (its LostFocus runs before the button's handler), and a message told as it is left
// uses up the key; the next key clicks.
TEST_F(VbEventsTest, AKeyThatPressesAButtonLeavesTheBoxFirst)
{
    for (const bool dialog : { false, true }) {
        SCOPED_TRACE(dialog ? "Return on the dialog's default button" : "the button's Alt key");
        QDialog box;
        QWidget& host = dialog ? box : window;
        auto* edit = new QLineEdit(&host);
        auto* button = new QPushButton(u"&Save"_s, &host);
        button->move(0, 40);
        button->setDefault(dialog);
        if (dialog) {
            box.show();
            QApplication::setActiveWindow(&box);
        } else {
            button->show();
            edit->show();
        }
        edit->setFocus();
        QStringList happened;
        bool refuse = true;
        QObject::connect(button, &QPushButton::clicked, [&] { happened << u"click"_s; });
        VbEvents::of(&host).onLostFocus({ edit }, [&](QWidget*) {
            happened << u"left"_s;
            if (!refuse)
                return;
            vexa::ui::useUpPress(QApplication::focusWidget());
            edit->setFocus();
        });
        const auto press = [&] {
            if (dialog)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
            QCoreApplication::processEvents();
        };
        press();
        EXPECT_EQ(happened, QStringList { u"left"_s }) << "the message used up the key";
        EXPECT_EQ(QApplication::focusWidget(), edit);
        refuse = false;
        press();
        EXPECT_EQ(happened, (QStringList { u"left"_s, u"left"_s, u"click"_s }));
        EXPECT_EQ(QApplication::focusWidget(), button);
        QApplication::setActiveWindow(&window);
    }
}

TEST_F(VbEventsTest, EntrySelectsAllAfterTheMousePressAndATextBoxClickIsTheRelease)
{
    int clicks = 0;
    VbEvents& events = VbEvents::of(&window);
    events.selectAllOnEntry({ combo, last });
    events.onClick({ last }, [&](QWidget*) { ++clicks; });
    last->setText(u"12345"_s);
    combo->setEditText(u"Texas"_s);

    tab();
    EXPECT_EQ(combo->lineEdit()->selectedText(), u"Texas"_s) << "entered by Tab";

    QTest::mousePress(last, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(QApplication::focusWidget(), last);
    EXPECT_EQ(clicks, 0);
    QTest::mouseRelease(last, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(last->selectedText(), u"12345"_s) << "entered by the mouse";
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(last->selectedText().isEmpty()) << "a click in the box already entered places the caret";
    EXPECT_EQ(clicks, 2);
}

// Select All is no typing: a box whose handler keeps to digits selects its whole text, and the next
// digit replaces it.
TEST_F(VbEventsTest, SelectAllPassesEveryKeyFilter)
{
    QList<int> seen;
    VbEvents::of(&window).onKeyPress({ first, combo }, [&](QWidget*, int& key) {
        seen << key;
        if (key < '0' || key > '9')
            key = 0;
    });
    first->setText(u"1,250.00"_s);
    combo->setEditText(u"44"_s);
    for (QWidget* box : { static_cast<QWidget*>(first), static_cast<QWidget*>(combo) }) {
        box->setFocus(Qt::OtherFocusReason);
        QLineEdit* edit = box == first ? first : combo->lineEdit();
        edit->setCursorPosition(1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(edit->selectedText(), edit->text());
        type(u"7"_s);
        EXPECT_EQ(edit->text(), u"7"_s);
    }
    EXPECT_EQ(seen, (QList<int> { '7', '7' })) << "the handler never sees Select All";
}

TEST(ItemData, KeysTravelWithTheEntries)
{
    QComboBox box;
    vexa::ui::addKeyedItem(&box, u"0001 Acme Farms"_s, 7);
    vexa::ui::addKeyedItem(&box, u"0002 Acme Farms"_s, 9);
    EXPECT_EQ(vexa::ui::keyAt(&box, 1).toInt(), 9);
    EXPECT_FALSE(vexa::ui::keyAt(&box, 2).isValid());
    EXPECT_EQ(vexa::ui::indexOfKey(&box, 7), 0);

    QListWidget list;
    vexa::ui::addKeyedItem(&list, u"123-45-6789 Doe"_s, u"P1"_s);
    EXPECT_EQ(vexa::ui::keyAt(&list, 0).toString(), u"P1"_s);
    EXPECT_EQ(vexa::ui::indexOfKey(&list, u"P2"_s), -1);
}

TEST(RowListModel, RowsCellsAndKeys)
{
    vexa::ui::RowListModel model({ u"State"_s, u"StateID"_s });
    model.setRows({ { u"IL"_s, u"1234"_s }, { u"SC"_s } }, { 11, 12 });
    model.appendRow({ u"TX"_s, u"9"_s }, 13);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), u"1234"_s);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QString()) << "a short row reads empty";
    EXPECT_EQ(model.data(model.index(2, 0), Qt::UserRole).toInt(), 13);
    EXPECT_EQ(model.rowOfKey(12), 1);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), u"StateID"_s);
}

} // namespace
