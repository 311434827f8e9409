/*
 * Keeps three on/off flags in one shared object and announces each change. The flags are seeded
 * from the reader when the object is built, then follow key releases seen by an application-wide
 * event filter. Both paths end in setState, which drops repeats, so listeners hear real changes
 * only.
 */
#include "platform/ui/KeyboardState.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QWidget>

namespace vexa::ui {

std::optional<bool> readKeyboardLight(LockKey key)
{
    const char* suffix = nullptr;
    switch (key) {
    case LockKey::CapsLock:
        suffix = "::capslock";
        break;
    case LockKey::NumLock:
        suffix = "::numlock";
        break;
    case LockKey::Insert:
        return std::nullopt;
    }
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const QStringList names = leds.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    // Stays empty until a matching light is read, so "no light found" differs from "off". With two
    // keyboards reading 0 and 1, the result goes from false to true.
    std::optional<bool> state;
    for (const QString& name : names) {
        if (!name.endsWith(QLatin1String(suffix)))
            continue;
        QFile f(leds.filePath(name) + QStringLiteral("/brightness"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const bool on = f.readAll().trimmed().toInt() > 0;
        state = state.value_or(false) || on;
    }
    return state;
}

KeyboardState& KeyboardState::instance()
{
    // Built on the first call and never deleted. That call has to come after the QApplication
    // exists, since the event filter is installed only in the constructor.
    static auto* state = new KeyboardState;
    return *state;
}

KeyboardState::KeyboardState()
{
    if (qApp)
        qApp->installEventFilter(this);
    refresh();
}

bool KeyboardState::isOn(LockKey key) const
{
    return m_on[int(key)];
}

void KeyboardState::setState(LockKey key, bool on)
{
    if (m_on[int(key)] == on)
        return;
    // Stored before the signal, so a slot that calls isOn() sees the new value.
    m_on[int(key)] = on;
    emit changed(key, on);
}

void KeyboardState::setReader(Reader reader)
{
    m_reader = std::move(reader);
}

void KeyboardState::refresh()
{
    // Insert is left out because it has no light to read. An empty answer keeps the last known
    // state.
    for (LockKey key : { LockKey::CapsLock, LockKey::NumLock }) {
        const auto state = m_reader ? m_reader(key) : readKeyboardLight(key);
        if (state)
            setState(key, *state);
    }
}

bool KeyboardState::eventFilter(QObject* object, QEvent* event)
{
    // A key event reaches the focus widget and then its parents: look at it once, on the window.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (event->type() == QEvent::KeyRelease && object->isWidgetType()
        && object == static_cast<QObject*>(target)) {
        auto* e = static_cast<QKeyEvent*>(event);
        // A held key sends repeated releases; counting them would flip Insert back and forth.
        if (!e->isAutoRepeat()) {
            switch (e->key()) {
            case Qt::Key_Insert:
                setState(LockKey::Insert, !isOn(LockKey::Insert));
                break;
            case Qt::Key_CapsLock:
            case Qt::Key_NumLock: {
                const LockKey key = e->key() == Qt::Key_CapsLock ? LockKey::CapsLock : LockKey::NumLock;
                const auto state = m_reader ? m_reader(key) : readKeyboardLight(key);
                // Without a readable light the key is taken to toggle: off becomes on at the
                // release.
                setState(key, state ? *state : !isOn(key));
                break;
            }
            default:
                break;
            }
        }
    }
    return QObject::eventFilter(object, event);
}

} // namespace vexa::ui
