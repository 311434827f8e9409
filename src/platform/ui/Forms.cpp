#include "platform/ui/Forms.h"
#include "platform/ui/ButtonKeys.h"
#include "platform/ui/VbEvents.h"

#include "platform/vb/vb.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QtGui/qevent.h>

#include <algorithm>

namespace {

struct Registry {
    QHash<QString, Forms::Factory> factories;
    // Keys are kept in the case they were registered with; lookups ignore case as VB's names do.
    struct Entry {
        QString name;
        QPointer<QWidget> window;
        quint64 loadedAs = 0; // the order of loading: a sweep goes from the newest back
    };
    QHash<QString, Entry> windows;
    quint64 loads = 0;
    Forms::ModalRunner modalRunner;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// Turns Qt's activation events into VB's Activate (see Forms::onActivate).
class ActivationWatcher : public QObject {
public:
    static ActivationWatcher& instance()
    {
        static auto* watcher = new ActivationWatcher;
        return *watcher;
    }

    void watch(QWidget* window, std::function<void()> handler)
    {
        if (!window)
            return;
        install();
        if (!m_handlers.contains(window))
            connect(window, &QObject::destroyed, this, [this, window] {
                m_handlers.remove(window);
                m_pending.remove(window);
            });
        m_handlers.insert(window, std::move(handler));
    }

    void watchArea(QMdiArea* area)
    {
        if (!area || m_areas.contains(area))
            return;
        install();
        m_areas.insert(area);
        connect(area, &QObject::destroyed, this, [this, area] { m_areas.remove(area); });
        connect(area, &QMdiArea::subWindowActivated, this, [this, area](QMdiSubWindow* sub) {
            // Null while the frame itself is inactive: the active child has not changed.
            if (!sub)
                return;
            QPointer<QMdiSubWindow>& last = m_lastChild[area];
            if (last == sub)
                return;
            last = sub;
            raise(sub->widget());
        });
    }

    void reset()
    {
        m_handlers.clear();
        m_pending.clear();
        m_lastChild.clear();
        m_lastActive = nullptr;
        m_lastActiveModal = false;
        m_fromOutside = true;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationStateChange && object == qApp) {
            if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState()
                != Qt::ApplicationActive)
                m_fromOutside = true;
        } else if (event->type() == QEvent::WindowActivate && object->isWidgetType()) {
            // Qt sends the event to every widget of the window: only the window itself counts.
            auto* w = static_cast<QWidget*>(object);
            if (w->isWindow())
                windowActivated(w);
        }
        return false;
    }

private:
    void install()
    {
        if (m_installed || !qApp)
            return;
        qApp->installEventFilter(this);
        m_installed = true;
    }

    void windowActivated(QWidget* w)
    {
        const bool same = m_lastActive == w;
        const bool counts = m_fromOutside || (!same && !m_lastActiveModal);
        m_lastActive = w;
        m_lastActiveModal = w->isModal();
        m_fromOutside = false;
        if (counts)
            raise(w);
    }

    void raise(QWidget* w)
    {
        if (!w || !m_handlers.contains(w) || m_pending.contains(w))
            return;
        m_pending.insert(w);
        QPointer<QWidget> guard(w);
        QMetaObject::invokeMethod(
            this,
            [this, guard] {
                if (!guard)
                    return;
                m_pending.remove(guard.data());
                // A window unloaded (or hidden) before its turn is not activated.
                if (!guard->isVisible())
                    return;
                auto it = m_handlers.find(guard.data());
                if (it != m_handlers.end() && it.value()) {
                    auto handler = it.value();
                    handler();
                }
            },
            Qt::QueuedConnection);
    }

    bool m_installed = false;
    QHash<QWidget*, std::function<void()>> m_handlers;
    QSet<QWidget*> m_pending;
    QSet<QMdiArea*> m_areas;
    QHash<QMdiArea*, QPointer<QMdiSubWindow>> m_lastChild;
    QPointer<QWidget> m_lastActive;
    bool m_lastActiveModal = false;
    bool m_fromOutside = true;
};

QString keyOf(const QString& name)
{
    return name.toLower();
}

int runModal(QWidget* window)
{
    // The keys typed before the window came up are not typed into it.
    const vexa::ui::KeysTypedBefore typedBefore;
    if (auto* dialog = qobject_cast<QDialog*>(window))
        return dialog->exec();
    // A plain widget shown modally: run until it is hidden or destroyed.
    QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    while (guard && guard->isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}

} // namespace

void Forms::registerFactory(const QString& name, Factory factory)
{
    registry().factories.insert(keyOf(name), std::move(factory));
}

void Forms::unregisterFactory(const QString& name)
{
    registry().factories.remove(keyOf(name));
}

bool Forms::hasFactory(const QString& name)
{
    return registry().factories.contains(keyOf(name));
}

QWidget* Forms::loaded(const QString& name)
{
    auto& windows = registry().windows;
    auto it = windows.find(keyOf(name));
    if (it == windows.end())
        return nullptr;
    if (!it.value().window) {
        windows.erase(it);
        return nullptr;
    }
    return it.value().window;
}

QWidget* Forms::load(const QString& name)
{
    if (QWidget* w = loaded(name))
        return w;
    auto& r = registry();
    auto f = r.factories.find(keyOf(name));
    if (f == r.factories.end() || !f.value())
        return nullptr;
    vexa::ui::installButtonKeys();
    QWidget* window = f.value()();
    if (!window)
        return nullptr;
    if (window->objectName().isEmpty())
        window->setObjectName(name);
    r.windows.insert(keyOf(name), { name, window, ++r.loads });
    return window;
}

void Forms::adopt(QWidget* window)
{
    if (!window)
        return;
    const QString name = QString::fromLatin1(window->metaObject()->className());
    auto& r = registry();
    r.windows.insert(keyOf(name), { name, window, ++r.loads });
}

bool Forms::unload(QWidget* window)
{
    if (!window)
        return true;
    // A window inside the MDI area goes with its frame.
    QWidget* top = window;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        top = sub;
    if (!top->close())
        return false;
    auto& windows = registry().windows;
    for (auto it = windows.begin(); it != windows.end();) {
        if (it.value().window == window || !it.value().window)
            it = windows.erase(it);
        else
            ++it;
    }
    window->hide();
    top->deleteLater();
    return true;
}

bool Forms::unload(const QString& name)
{
    return unload(loaded(name));
}

bool Forms::unloadAllExcept(const QStringList& keep)
{
    QStringList keepKeys;
    for (const QString& k : keep)
        keepKeys << keyOf(k);
    QList<std::pair<quint64, QPointer<QWidget>>> going;
    for (auto it = registry().windows.cbegin(); it != registry().windows.cend(); ++it)
        if (it.value().window && !keepKeys.contains(it.key()))
            going.append({ it.value().loadedAs, it.value().window });
    std::sort(going.begin(), going.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // A window that stays has kept its user's typing (his Cancel, or a save it refused): the windows
    // not reached yet stay as they are, so that nothing asks again about the typing kept.
    for (const auto& entry : going)
        if (entry.second && !unload(entry.second))
            return false;
    return true;
}

QStringList Forms::loadedNames()
{
    QStringList names;
    for (auto it = registry().windows.cbegin(); it != registry().windows.cend(); ++it)
        if (it.value().window)
            names << it.value().name;
    return names;
}

int Forms::showModal(QWidget* window)
{
    if (!window)
        return 0;
    vexa::ui::installButtonKeys();
    // Each command of the window is a user action of its own, not part of the one that showed it.
    const vexa::vb::ModalActions actions;
    auto& runner = registry().modalRunner;
    return runner ? runner(window) : runModal(window);
}

void Forms::setModalRunner(ModalRunner runner)
{
    registry().modalRunner = std::move(runner);
}

void Forms::onActivate(QWidget* window, std::function<void()> handler)
{
    ActivationWatcher::instance().watch(window, std::move(handler));
}

void Forms::watchMdiArea(QMdiArea* area)
{
    ActivationWatcher::instance().watchArea(area);
}

void Forms::reset()
{
    ActivationWatcher::instance().reset();
    auto& r = registry();
    r.factories.clear();
    r.windows.clear();
    r.modalRunner = {};
}
