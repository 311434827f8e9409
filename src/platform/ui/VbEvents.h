#pragma once
// The window's controls' events as the program's handlers expect them: KeyPress with its KeyAscii,
// GotFocus, LostFocus and a text box's Click. One filter per window serves every control of it.
//
//  - KeyPress: the typed character's code, Backspace 8, Enter 13, Escape 27, Ctrl+letter 1-26
//    (Ctrl+V 22); keys that type nothing (arrows, Delete, Tab) raise none, nor does Select All
//    (Ctrl+A), which always selects the box's whole text. The handler sets the code to 0 to discard
//    the key, or to another character to type that one instead.
//  - LostFocus: the focus went to another control of the program; not when a popup (a combo box's
//    list, a completer) or a message box takes it for a while, nor when the window goes away. GotFocus
//    likewise does not fire again when the focus comes back from a popup or a message box.
//  - Select-all on entry: a box entered by the mouse is selected when the press that gave it the
//    focus is over, so the press does not put the caret back.
//  - Click of a text box: the left button released over it.
//  - Paste of a text box that has a paste handler: the clipboard's text, however the user pastes
//    (Ctrl+V, Shift+Insert, the box's context menu, the middle button), goes to the handler instead
//    of into the box, and no KeyPress is raised for it.
//  - An editable combo box is one control: its line edit's events are the combo box's (the combo
//    box is the focus widget a keyboard reaches; a mouse reaches the line edit).
// Every handler runs through the program's handler guard.
#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <initializer_list>

class QContextMenuEvent;
class QFocusEvent;
class QKeyEvent;
class QInputMethodEvent;
class QLineEdit;
class QMouseEvent;
class QWidget;

namespace vexa::ui {

// VB's KeyAscii of a key press; 0 for a key that raises no KeyPress.
int keyAsciiOf(const QKeyEvent* event);

// A message told while the focus left a control for `pressed` (a button the mouse is pressing) uses
// up that press, as VB's does: the press goes no further, so the button is not clicked by it. Only
// the press being handed over now: the user's next press clicks as ever.
void useUpPress(QWidget* pressed);
// True, once, when a message told as the focus moved to `pressed` used up the press it was moving for
// (useUpPress): a key that presses the button checks it in place of the mouse press.
bool takeUsedUpPress(QWidget* pressed);

// Keys typed before a box came up never answer it. For the life of the guard, made just before a
// message box or a modal window shows, the keys the user had typed by then (waiting to be handled)
// are held; when the box is gone they go, in order, to the widget that has the focus when their
// turn comes, as though typed then, and a key typed meanwhile waits behind them. A mouse press
// waiting with them is dropped, as the box would block it. Keys wait while user input is excluded,
// as the window system's do.
//
// What the keys typed once the box shows do depends on the box:
//  - Window (an input box, a file dialog, the program's own modal window): they answer it.
//  - Question (a message box): a key answers it only once the box has been up half a second and
//    half a second has passed since the last key it held. The keys it holds are typing, however long
//    that goes on: they wait with the keys typed before the box and go on behind them once it is
//    answered. But a key in the box's first half second with no key half a second before it and none
//    after it within half a second is a quick answer: it answers the box then and is never handed on.
//    Its times are read from the program's clock (vb::Now).
class KeysTypedBefore {
public:
    enum class Box { Window, Question };
    explicit KeysTypedBefore(Box box = Box::Window);
    ~KeysTypedBefore();
    KeysTypedBefore(const KeysTypedBefore&) = delete;
    KeysTypedBefore& operator=(const KeysTypedBefore&) = delete;

private:
    int m_level = 0;
};

// True while a paste handler handles a key (or an input method's text) typing a character the box
// refuses, not a paste: its note is all the key does, so the handler leaves the box as the user typed
// it, nothing selected for the next keys to replace, and the box's caret is put back where it was.
bool pastesTypedKey();

// A question's moments come by timers on the real clock; a test that moves the program's clock on
// (vb::setClock) calls this so a question waiting for a moment looks at the clock at once.
void clockMoved();

class VbEvents : public QObject {
    Q_OBJECT
public:
    using KeyPress = std::function<void(QWidget* control, int& keyAscii)>;
    using ControlEvent = std::function<void(QWidget* control)>;
    // KeyDown: every key pressed, by its Qt key; the handler sets it to 0 to use the key up.
    using KeyDown = std::function<void(QWidget* control, int& key, Qt::KeyboardModifiers modifiers)>;
    using Paste = std::function<void(QWidget* control, const QString& text)>;

    // The window's filter, made on first use.
    static VbEvents& of(QWidget* window);

    void onKeyPress(std::initializer_list<QWidget*> controls, KeyPress handler);
    void onKeyDown(std::initializer_list<QWidget*> controls, KeyDown handler);
    void onGotFocus(std::initializer_list<QWidget*> controls, ControlEvent handler);
    void onLostFocus(std::initializer_list<QWidget*> controls, ControlEvent handler);
    void onClick(std::initializer_list<QWidget*> controls, ControlEvent handler);
    void onPaste(std::initializer_list<QWidget*> controls, Paste handler);
    // MouseMove: the pointer's position in the control, in pixels (the control tracks the mouse).
    void onMouseMove(
        std::initializer_list<QWidget*> controls, std::function<void(QWidget*, int x, int y)> handler);
    void selectAllOnEntry(std::initializer_list<QWidget*> controls);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit VbEvents(QWidget* window);

    struct Control {
        KeyPress keyPress;
        KeyDown keyDown;
        ControlEvent gotFocus;
        ControlEvent lostFocus;
        ControlEvent click;
        Paste paste;
        std::function<void(QWidget*, int, int)> mouseMove;
        bool selectAll = false;
        bool selectOnRelease = false;
    };
    Control& watch(QWidget* control);
    template <class Value>
    void setFor(std::initializer_list<QWidget*> controls, Value Control::*member, const Value& value);
    QWidget* controlOf(QObject* watched) const;
    bool keyPress(QWidget* control, QKeyEvent* event);
    bool inputMethod(QWidget* control, QInputMethodEvent* event);
    void paste(QWidget* control, const QString& text);
    void pasteTyped(QWidget* control, QLineEdit* edit, const QString& text);
    bool contextMenu(QWidget* control, QContextMenuEvent* event);
    static void selectAll(QWidget* control);
    void lostFocus(QWidget* control);
    void focusIn(QWidget* control, const QFocusEvent* event);
    void focusOut(QWidget* control, const QFocusEvent* event);
    void mouseMove(QWidget* control, QObject* watched, const QMouseEvent* event);
    // True when the release is used up (a middle-button paste).
    bool mouseRelease(QWidget* control, QObject* watched, const QMouseEvent* event);

    QHash<QWidget*, Control> m_controls;
    // Parts of a control that receive its events (an editable combo box's line edit).
    QHash<QObject*, QWidget*> m_partOf;
    // The control that has the focus as the handlers see it (kept across popups and message boxes).
    QPointer<QWidget> m_focused;
};

} // namespace vexa::ui
