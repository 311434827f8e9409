#include "platform/vb/vb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <utility>

namespace vexa::vb {
namespace {
std::atomic<int> g_excludeUserInput { 0 };
// The handlers of the current action that are running, one inside another; and the action's number.
int g_actionDepth = 0;
quint64 g_actionNumber = 0;
// A press of the user's began the current number, and no handler has run for it yet.
bool g_pressBegan = false;
std::function<void()>& actionEndHook()
{
    static std::function<void()> hook;
    return hook;
}

// Sees the user's presses as they reach the program: each one outside a running action begins an
// action, which covers what the press sets off (a window's activation, the handler of the click).
class PressWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            if (g_actionDepth == 0) {
                ++g_actionNumber;
                g_pressBegan = true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

UserAction::UserAction()
{
    if (g_actionDepth++ == 0) {
        // The handler of a press belongs to the action the press began; any other begins its own.
        if (!g_pressBegan)
            ++g_actionNumber;
        g_pressBegan = false;
    }
}
UserAction::~UserAction()
{
    if (--g_actionDepth != 0)
        return;
    ++g_actionNumber;
    if (const std::function<void()>& hook = actionEndHook()) {
        try {
            hook();
        } catch (...) {
            // The check that the program is idle again must not end the handler it follows.
        }
    }
}

void setUserActionEndHook(std::function<void()> hook)
{
    actionEndHook() = std::move(hook);
}

ModalActions::ModalActions()
    : m_saved(std::exchange(g_actionDepth, 0))
{
    ++g_actionNumber;
    g_pressBegan = false;
}
ModalActions::~ModalActions()
{
    g_actionDepth = m_saved;
    ++g_actionNumber;
    g_pressBegan = false;
}

bool inUserAction()
{
    return g_actionDepth > 0;
}

quint64 userActionNumber()
{
    return g_actionNumber;
}

void followUserPresses()
{
    static QPointer<QObject> watcher;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || (watcher && watcher->parent() == app))
        return;
    watcher = new PressWatcher(app);
    app->installEventFilter(watcher);
}

ExcludeUserInput::ExcludeUserInput()
{
    ++g_excludeUserInput;
}
ExcludeUserInput::~ExcludeUserInput()
{
    --g_excludeUserInput;
}

bool userInputExcluded()
{
    return g_excludeUserInput.load() > 0;
}

void DoEvents()
{
    QCoreApplication::processEvents(
        userInputExcluded() ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

void Pause(int milliseconds, bool blockInput)
{
    if (milliseconds <= 0)
        return;
    QElapsedTimer clock; // monotonic: a wrapping tick count cannot stall the wait
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(int(milliseconds - clock.elapsed()), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec(
            blockInput || userInputExcluded() ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    }
}

} // namespace vexa::vb
