#pragma once
// A window driven as a user drives it: the mouse into a box, keys into the focus widget, Tab, clicks
// on buttons and picks in a combo box's list. Each step lets the window finish what it queued.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/vb/vb.h"

namespace vexa::test::input {

// Lets windows closed by the last step go.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Puts the focus into a box with the mouse (an editable combo box through its text part).
inline void enter(QWidget* box)
{
    auto* combo = qobject_cast<QComboBox*>(box);
    QTest::mouseClick(combo && combo->isEditable() ? combo->lineEdit() : box, Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
}

// The first box of the window the user can type into: a shown, enabled editable combo box or a line
// box that is not read-only (a combo box's own line box counts as the combo box).
inline QWidget* typingBox(QWidget* window)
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

inline void keys(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// Keys typed faster than the window handles them: every key of `text` waits in the event queue before
// the first is handled, and each goes to the widget that has the focus when its turn comes. A key
// whose handler moves the focus or lets events run (DoEvents) meets the keys behind it as a fast
// typist's keys meet it. While user input is excluded (an open transaction) a key waits, as a real
// key from the window system does, and the keys behind it keep their order.
namespace detail {
class QueuedKey : public QObject {
public:
    explicit QueuedKey(QChar c)
        : key(c)
    {
    }
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        if (vexa::vb::userInputExcluded()) {
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
            return true;
        }
        QWidget* to = QApplication::focusWidget();
        if (!to)
            to = QApplication::activeWindow();
        if (to)
            QTest::keyClicks(to, QString(key));
        deleteLater();
        return true;
    }

private:
    QChar key;
};
} // namespace detail

// Keys typed ahead of what the program does next: each waits in the queue until `handled` is called.
class KeysAhead {
public:
    explicit KeysAhead(const QString& text)
    {
        for (QChar c : text) {
            auto* k = new detail::QueuedKey(c);
            m_waiting.append(k);
            QCoreApplication::postEvent(k, new QEvent(QEvent::User));
        }
    }
    // Lets every waiting key reach the focus its turn finds.
    void handled()
    {
        for (int round = 0; pending() && round < 10000; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_FALSE(pending()) << "a typed key was never handled";
        QCoreApplication::sendPostedEvents();
    }

private:
    bool pending() const
    {
        for (const auto& k : m_waiting)
            if (k)
                return true;
        return false;
    }
    QList<QPointer<QObject>> m_waiting;
};

inline void typeAhead(const QString& text)
{
    KeysAhead(text).handled();
}

// Tab, and what the window does once the focus has moved.
inline void tab()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::sendPostedEvents();
}

inline void type(QWidget* box, const QString& text)
{
    enter(box);
    keys(text);
}

// Empties the focus box as a user does: the whole text selected by the keyboard, then Delete.
inline void erase()
{
    QWidget* box = QApplication::focusWidget();
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Delete);
}

// Puts the focus into a box and replaces what it holds with the keys of `text`, as a user does.
inline void retype(QWidget* box, const QString& text)
{
    enter(box);
    erase();
    keys(text);
}

inline void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
}

// A button's underlined letter pressed with Alt in the focus widget. The button shows itself pressed
// first and clicks once that is over; this returns after the click.
inline void altKey(Qt::Key letter)
{
    QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
    const auto anyDown = [] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isDown())
                return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !anyDown(); })) << "the button stays pressed";
    QCoreApplication::sendPostedEvents();
}

// Picks an entry of a combo box's list, as its drop-down list hands the pick over.
inline void pick(QComboBox* box, int index)
{
    ASSERT_GE(index, 0);
    box->setCurrentIndex(index);
    emit box->activated(index);
    QCoreApplication::sendPostedEvents();
}

// The row of a list whose text holds `text`; -1 when none does.
inline int lineOf(const QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().contains(text))
            return i;
    return -1;
}

// A click on the list's row whose text holds `text`.
inline void clickLine(QListWidget* list, const QString& text)
{
    const int row = lineOf(list, text);
    ASSERT_GE(row, 0) << text.toStdString();
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QCoreApplication::processEvents();
}

} // namespace vexa::test::input
