#pragma once
// The Insert, Caps Lock and Num Lock states, with a notice when one changes (the main window's
// status indicators). Caps Lock and Num Lock are read from the keyboard's lights where the system
// shows them (/sys/class/leds); Insert is a state of the program's own, switched by the Insert key.
// Tests set the states directly.
#include <QObject>

#include <functional>
#include <optional>

namespace vexa::ui {

enum class LockKey { Insert, CapsLock, NumLock };

class KeyboardState : public QObject {
    Q_OBJECT
public:
    static KeyboardState& instance();

    bool isOn(LockKey key) const;
    // Sets a state; emits changed() when it differs.
    void setState(LockKey key, bool on);

    // Reads a lock state from the system; nothing when it cannot tell.
    using Reader = std::function<std::optional<bool>(LockKey)>;
    void setReader(Reader reader); // empty: the system's lights
    // Reads Caps Lock and Num Lock again.
    void refresh();

signals:
    void changed(vexa::ui::LockKey key, bool on);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    KeyboardState();
    bool m_on[3] = { false, false, false };
    Reader m_reader;
};

// The lights of the system's keyboards: on when any keyboard shows the light on.
std::optional<bool> readKeyboardLight(LockKey key);

} // namespace vexa::ui
