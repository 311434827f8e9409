#pragma once
// A user at the program's real message boxes, on a clock the test moves on: keys typed ahead of the
// program, keys typed at a box as its moments pass, a box read before it is answered. No step waits
// for time to pass.
#include "platform/ui/VbEvents.h"
#include "platform/vb/vb.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vexa::test {

// The program's clock while the object lives, moved on only by the test.
class TestClock {
public:
    TestClock()
    {
        vexa::vb::setClock([this] { return m_now; });
    }
    ~TestClock() { vexa::vb::setClock(nullptr); }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    // `ms` pass; a box waiting for a moment sees it at once.
    void advance(int ms)
    {
        m_now = m_now.addMSecs(ms);
        vexa::ui::clockMoved();
    }

private:
    QDateTime m_now { QDate(2014, 1, 20), QTime(9, 30) };
};

// Long enough to read a message box: the key typed next answers it.
constexpr int readingTime = 1000;

namespace input {

// A key typed faster than the window handles it: it waits in the event queue and goes, when its turn
// comes, to the widget that has the focus then, as the window system hands keys on: into a box that
// is up, even before the window system has made it the active window.
inline void queueKey(std::function<void(QWidget*)> press)
{
    QMetaObject::invokeMethod(
        qApp,
        [press] {
            QWidget* to = QApplication::focusWidget();
            if (QWidget* box = QApplication::activeModalWidget())
                to = box->focusWidget() ? box->focusWidget() : box;
            if (to)
                press(to);
        },
        Qt::QueuedConnection);
}

inline void queueKeys(const QList<QKeyCombination>& keys)
{
    for (const QKeyCombination k : keys)
        queueKey([k](QWidget* to) { QTest::keyClick(to, k.key(), k.keyboardModifiers()); });
}

inline void queueText(const QString& text)
{
    for (const QChar c : text)
        queueKey([c](QWidget* to) { QTest::keyClick(to, c.toLatin1()); });
}

// The keys of `text` typed at the box that is up, one every `gap` ms of the clock, the first `gap`
// after now.
inline void typeAtBox(QWidget* box, TestClock& clock, const QString& text, int gap)
{
    for (const QChar c : text) {
        clock.advance(gap);
        QWidget* to = box && box->focusWidget() ? box->focusWidget() : QApplication::focusWidget();
        if (to)
            QTest::keyClick(to, c.toLatin1());
    }
}

// Lets the keys waiting in the event queue reach the focus, and what they set off run (the window
// system's events among them: a window activated again once a box is gone).
inline void letKeysThrough()
{
    for (int round = 0; round < 200; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace input

// Hands each message box to `meet` once, as it comes up: once it is the active window and one of its
// buttons has the focus. A box still up long after it was met is closed, so the test fails instead of
// hanging.
class BoxWatcher {
public:
    explicit BoxWatcher(std::function<void(QMessageBox*)> meet)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, meet = std::move(meet)] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !box->focusWidget() || QApplication::activeWindow() != box)
                return;
            if (box == m_current) {
                if (++m_polls > 20000) {
                    ADD_FAILURE() << "the box was not answered: " << box->text().toStdString();
                    box->done(QMessageBox::Cancel);
                }
                return;
            }
            m_current = box;
            m_polls = 0;
            meet(box);
        });
        m_timer.start(0);
    }
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

private:
    QTimer m_timer;
    QPointer<QMessageBox> m_current;
    int m_polls = 0;
};

// Meets each message box as it comes up, once it is the active window and one of its buttons has the
// focus: the first with `first`, every other as a user who has read it (the reading time, then
// Return). A box still up long after its turn is closed, so the test fails instead of hanging.
class AtEachBox {
public:
    AtEachBox(TestClock& clock, std::function<void(QMessageBox*)> first)
        : m_watcher([this, &clock, first = std::move(first)](QMessageBox* box) {
            texts.append(box->text());
            if (texts.size() == 1) {
                first(box);
                return;
            }
            clock.advance(readingTime);
            QTest::keyClick(box->focusWidget(), Qt::Key_Return);
        })
    {
    }

    // The text of every box met, in turn.
    QStringList texts;

private:
    BoxWatcher m_watcher;
};

} // namespace vexa::test
