#include "platform/ui/VbEvents.h"

#include "platform/ui/ButtonKeys.h"
#include "platform/ui/TypedLimit.h"

#include "platform/prompts/Handler.h"
#include "platform/vb/vb.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <limits>
#include <optional>

namespace vexa::ui {

namespace {

constexpr int keyBack = 8;
constexpr int keyReturn = 13;
constexpr int keyEscape = 27;

// Where a typed character goes: the box itself, or the line edit of an editable combo box.
QLineEdit* editOf(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit;
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    return nullptr;
}

// Swallows the press its control is about to receive, then goes; gone as well once the events
// queued before it are handled, so no later press of the user's is swallowed.
class PressUsedUp : public QObject {
public:
    static QString usedUpName() { return QStringLiteral("PressUsedUp"); }

    explicit PressUsedUp(QWidget* pressed)
        : QObject(pressed)
        , m_pressed(pressed)
    {
        setObjectName(usedUpName());
        pressed->installEventFilter(this);
        QMetaObject::invokeMethod(
            this, [this] { done(); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        done();
        return true;
    }

private:
    void done()
    {
        m_pressed->removeEventFilter(this);
        deleteLater();
    }
    QWidget* m_pressed;
};

} // namespace

void useUpPress(QWidget* pressed)
{
    if (pressed)
        new PressUsedUp(pressed);
}

bool takeUsedUpPress(QWidget* pressed)
{
    QObject* used = pressed
        ? pressed->findChild<QObject*>(PressUsedUp::usedUpName(), Qt::FindDirectChildrenOnly)
        : nullptr;
    if (!used)
        return false;
    // A press by a key: no mouse press follows for the filter to swallow.
    delete used;
    return true;
}

namespace {

// Whether the key types its text into a box: no control character (Backspace, Enter, a Ctrl+letter)
// and no key held with Ctrl, Alt or the Meta key.
bool typesText(const QKeyEvent* event)
{
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7F
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

int keyAsciiOf(const QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Backspace)
        return keyBack;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return keyReturn;
    if (key == Qt::Key_Escape)
        return keyEscape;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return 0;
    const Qt::KeyboardModifiers mods
        = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods == Qt::ControlModifier && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return 0;
    return text.at(0).unicode();
}

VbEvents::VbEvents(QWidget* window)
    : QObject(window)
{
    setObjectName(QStringLiteral("VbEvents"));
    installButtonKeys();
}

VbEvents& VbEvents::of(QWidget* window)
{
    if (auto* existing = window->findChild<VbEvents*>(QStringLiteral("VbEvents"), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new VbEvents(window);
}

VbEvents::Control& VbEvents::watch(QWidget* control)
{
    if (!m_controls.contains(control)) {
        control->installEventFilter(this);
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
            combo->lineEdit()->installEventFilter(this);
            m_partOf.insert(combo->lineEdit(), control);
        }
        connect(control, &QObject::destroyed, this, [this, control] {
            m_controls.remove(control);
            for (auto it = m_partOf.begin(); it != m_partOf.end();)
                it = it.value() == control ? m_partOf.erase(it) : std::next(it);
        });
    }
    return m_controls[control];
}

template <class Value>
void VbEvents::setFor(std::initializer_list<QWidget*> controls, Value Control::*member, const Value& value)
{
    for (QWidget* c : controls)
        watch(c).*member = value;
}

void VbEvents::onKeyPress(std::initializer_list<QWidget*> controls, KeyPress handler)
{
    setFor(controls, &Control::keyPress, handler);
}

void VbEvents::onKeyDown(std::initializer_list<QWidget*> controls, KeyDown handler)
{
    setFor(controls, &Control::keyDown, handler);
}

void VbEvents::onGotFocus(std::initializer_list<QWidget*> controls, ControlEvent handler)
{
    setFor(controls, &Control::gotFocus, handler);
}

void VbEvents::onLostFocus(std::initializer_list<QWidget*> controls, ControlEvent handler)
{
    setFor(controls, &Control::lostFocus, handler);
}

void VbEvents::onClick(std::initializer_list<QWidget*> controls, ControlEvent handler)
{
    setFor(controls, &Control::click, handler);
}

void VbEvents::onPaste(std::initializer_list<QWidget*> controls, Paste handler)
{
    setFor(controls, &Control::paste, handler);
}

void VbEvents::onMouseMove(
    std::initializer_list<QWidget*> controls, std::function<void(QWidget*, int x, int y)> handler)
{
    for (QWidget* c : controls)
        c->setMouseTracking(true);
    setFor(controls, &Control::mouseMove, handler);
}

void VbEvents::selectAllOnEntry(std::initializer_list<QWidget*> controls)
{
    setFor(controls, &Control::selectAll, true);
}

QWidget* VbEvents::controlOf(QObject* watched) const
{
    if (QWidget* whole = m_partOf.value(watched))
        return whole;
    auto* w = qobject_cast<QWidget*>(watched);
    return w && m_controls.contains(w) ? w : nullptr;
}

void VbEvents::selectAll(QWidget* control)
{
    if (QLineEdit* edit = editOf(control))
        edit->selectAll();
}

void VbEvents::paste(QWidget* control, const QString& text)
{
    if (const Paste handler = m_controls.value(control).paste)
        vexa::vb::handler([&] { handler(control, text); });
}

namespace {

int typedKeysPasted = 0;

} // namespace

bool pastesTypedKey()
{
    return typedKeysPasted > 0;
}

void VbEvents::pasteTyped(QWidget* control, QLineEdit* edit, const QString& text)
{
    const QPointer<QLineEdit> box(edit);
    const QString held = edit->text();
    const int caret = edit->cursorPosition();
    {
        ++typedKeysPasted;
        const auto done = qScopeGuard([] { --typedKeysPasted; });
        paste(control, text);
    }
    // Refused, the key leaves the text as typed and the caret where it was: the keys typed on go on
    // from there, never in place of a selection the note made.
    if (box && box->text() == held) {
        box->deselect();
        box->setCursorPosition(caret);
    }
}

bool VbEvents::contextMenu(QWidget* control, QContextMenuEvent* event)
{
    QLineEdit* edit = editOf(control);
    if (!edit || !m_controls.value(control).paste)
        return false;
    // The box's own menu, whose Paste goes where a pasted key goes.
    QMenu* menu = edit->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QStringLiteral("edit-paste"))
            continue;
        action->disconnect();
        const QPointer<QWidget> alive(control);
        connect(action, &QAction::triggered, this, [this, alive] {
            if (alive)
                paste(alive, QGuiApplication::clipboard()->text());
        });
    }
    menu->popup(event->globalPos());
    return true;
}

// Text an input method commits is typed text: a character the box refuses whatever it holds goes
// where its paste would, refused in the paste's words, as a key typing it does.
bool VbEvents::inputMethod(QWidget* control, QInputMethodEvent* event)
{
    QLineEdit* edit = editOf(control);
    const QString committed = event->commitString();
    if (!edit || committed.isEmpty() || !m_controls.value(control).paste || !refusesTyped(edit, committed))
        return false;
    pasteTyped(control, edit, committed);
    return true;
}

bool VbEvents::keyPress(QWidget* control, QKeyEvent* event)
{
    if (const KeyDown down = m_controls.value(control).keyDown) {
        int key = event->key();
        const QPointer<QWidget> alive(control);
        vexa::vb::handler([&] { down(control, key, event->modifiers()); });
        if (!alive || key == 0)
            return true;
    }
    if (m_controls.value(control).paste && event->matches(QKeySequence::Paste)) {
        paste(control, QGuiApplication::clipboard()->text());
        return true;
    }
    // A key typing a character the box refuses whatever it holds (refuseTyped's rule: an invisible
    // one, from a keyboard layout or an input method) goes where its paste would: refused with the
    // paste's word, never dropped without one.
    if (QLineEdit* edit = editOf(control);
        edit && m_controls.value(control).paste && typesText(event) && refusesTyped(edit, event->text())) {
        pasteTyped(control, edit, event->text());
        return true;
    }
    // A key the box's length stops, once the box's own rule has let it through as typed (a rule that
    // lays the text out anew decides for itself): the first of a burst goes where its paste would,
    // refused in the paste's words; the others the limit stops without a word.
    const auto saidStopped = [&](const QString& text) {
        QLineEdit* edit = editOf(control);
        if (!edit || !m_controls.value(control).paste || !typesText(event) || !saysStopped(edit, text))
            return false;
        pasteTyped(control, edit, text);
        return true;
    };
    const KeyPress handler = m_controls.value(control).keyPress;
    if (!handler)
        return saidStopped(event->text());
    // Selecting the whole text is no typing: a box that filters its keys would drop it, and the next
    // key typed would add to the old text instead of replacing it.
    if (event->matches(QKeySequence::SelectAll))
        return false;
    const int typed = keyAsciiOf(event);
    if (typed == 0)
        return false;
    int key = typed;
    const QPointer<QWidget> alive(control);
    vexa::vb::handler([&] { handler(control, key); });
    if (!alive)
        return true;
    if (key == typed)
        return saidStopped(event->text());
    // Another character in place of the typed one is typed as if the user had.
    if (key >= 32)
        if (QLineEdit* edit = editOf(control); edit && !saidStopped(QString(QChar(key))))
            edit->insert(QString(QChar(key)));
    return true;
}

void VbEvents::lostFocus(QWidget* control)
{
    if (m_focused == control)
        m_focused = nullptr;
    if (!m_controls.contains(control))
        return;
    m_controls[control].selectOnRelease = false;
    if (const ControlEvent lost = m_controls.value(control).lostFocus)
        vexa::vb::handler([&] { lost(control); });
}

void VbEvents::focusIn(QWidget* control, const QFocusEvent* event)
{
    // Back from a popup or a message box: the control never lost the focus as VB saw it.
    if (m_focused == control)
        return;
    // The focus went to another window and now comes back to another control.
    if (m_focused)
        lostFocus(m_focused);
    m_focused = control;
    const Control c = m_controls.value(control);
    if (c.gotFocus)
        vexa::vb::handler([&] { c.gotFocus(control); });
    if (c.selectAll && m_controls.contains(control)) {
        if (event->reason() == Qt::MouseFocusReason)
            m_controls[control].selectOnRelease = true;
        else
            selectAll(control);
    }
}

void VbEvents::focusOut(QWidget* control, const QFocusEvent* event)
{
    const auto reason = event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason
        || QApplication::activePopupWidget())
        return;
    // A window going away (unloaded, hidden) takes its focus with it: no LostFocus.
    if (!control->isVisible()) {
        if (m_focused == control)
            m_focused = nullptr;
        return;
    }
    lostFocus(control);
}

void VbEvents::mouseMove(QWidget* control, QObject* watched, const QMouseEvent* event)
{
    if (const auto move = m_controls.value(control).mouseMove) {
        const QPoint at = static_cast<QWidget*>(watched)->mapTo(control, event->position().toPoint());
        vexa::vb::handler([&] { move(control, at.x(), at.y()); });
    }
}

bool VbEvents::mouseRelease(QWidget* control, QObject* watched, const QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && m_controls.value(control).paste
        && QGuiApplication::clipboard()->supportsSelection()) {
        paste(control, QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    if (event->button() != Qt::LeftButton)
        return false;
    auto* target = static_cast<QWidget*>(watched);
    if (m_controls[control].selectOnRelease) {
        m_controls[control].selectOnRelease = false;
        selectAll(control);
    }
    if (const ControlEvent click = m_controls.value(control).click;
        click && target->rect().contains(event->position().toPoint()))
        vexa::vb::handler([&] { click(control); });
    return false;
}

bool VbEvents::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* control = controlOf(watched);
    if (!control)
        return QObject::eventFilter(watched, event);
    // A combo box hands its keys to its line edit directly: the combo box's own press, focus and
    // leaving are the control's, its line edit's are not.
    const bool part = watched != control;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!part)
            return keyPress(control, static_cast<QKeyEvent*>(event));
        break;
    case QEvent::FocusIn:
        if (!part)
            focusIn(control, static_cast<QFocusEvent*>(event));
        break;
    case QEvent::FocusOut:
        if (!part)
            focusOut(control, static_cast<QFocusEvent*>(event));
        break;
    case QEvent::MouseMove:
        mouseMove(control, watched, static_cast<QMouseEvent*>(event));
        break;
    case QEvent::ContextMenu:
        if (contextMenu(control, static_cast<QContextMenuEvent*>(event)))
            return true;
        break;
    case QEvent::InputMethod:
        if (inputMethod(control, static_cast<QInputMethodEvent*>(event)))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (mouseRelease(control, watched, static_cast<QMouseEvent*>(event)))
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

namespace {

// A key as the user typed it, to be handed on later.
struct HeldKey {
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode;
    quint32 virtualKey;
    quint32 nativeModifiers;
    QString text;
    bool autoRepeat;
    quint16 count;
    // Where the focus was when it came; none for a key typed at a question.
    QPointer<QWidget> typedInto;
    // The window whose focus it goes to when where it was typed is gone or disabled meanwhile.
    QPointer<QWidget> window;
    int focusWaits = 0;
};

bool canTake(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled();
}

// Where a key goes while the window system has not given the focus back: the focus its window keeps
// for when it is active again (where the program put it meanwhile), else where it was typed.
QWidget* waitingFocus(const HeldKey& k)
{
    QWidget* into = canTake(k.typedInto) ? k.typedInto.get() : nullptr;
    QWidget* window = into ? into->window() : k.window.get();
    if (!canTake(window))
        return nullptr;
    QWidget* kept = window->focusWidget();
    return canTake(kept) ? kept : (into ? into : window);
}

// How long a question is up, and a pause between keys lasts, before a key answers it.
constexpr qint64 readingMs = 500;

// The program's clock in milliseconds, never going back: a clock set back (by the user, or a test
// replacing it) keeps the moments measured so far apart as they were.
qint64 clockMs()
{
    static qint64 last = std::numeric_limits<qint64>::min();
    static qint64 shift = 0;
    qint64 now = vexa::vb::Now().toMSecsSinceEpoch() + shift;
    if (now < last) {
        shift += last - now;
        now = last;
    }
    last = now;
    return now;
}

// The keys held for one box.
struct Level {
    std::deque<HeldKey> keys;
    bool question = false;
    qint64 shownAt = 0;
    // The last key press the box held, typed before it or while it was up.
    std::optional<qint64> lastPressAt;
    // The last key press held may be a quick answer: when it was typed.
    std::optional<qint64> quickAt;
    // The window that was active as the box came up: the keys typed at the box go to its focus.
    QPointer<QWidget> from;
    // A quick answer has answered it.
    bool answered = false;
};

// The keys held for boxes and those waiting to be handed on. The user's keys (spontaneous events,
// from the window system) are caught while a box is about to show and while keys wait; the program's
// own key events and the keys handed on (which are not spontaneous) pass.
class KeyQueue : public QObject {
public:
    static KeyQueue& instance()
    {
        if (!queue()) {
            queue() = new KeyQueue(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(queue());
        }
        return *queue();
    }
    static bool exists() { return !queue().isNull(); }

    // The user's key press is caught to wait (a box is coming up, keys wait) or may be held by the
    // question that is up; a key being handed on is not.
    bool takes(const QKeyEvent* k) const
    {
        return !m_handing && k->spontaneous() && (m_catching > 0 || !m_waiting.empty() || hasQuestion());
    }

    // The keys typed before a box: those already waiting, then those still in the event queue.
    int hold(bool question)
    {
        ++m_catching;
        // A chord handed on whose shortcut shows this box has been asked about: what comes now is typing.
        m_chord.reset();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Within a posted event's handler the event loop holds the other posted events back.
        QCoreApplication::sendPostedEvents();
        --m_catching;
        Level level;
        level.keys = std::exchange(m_waiting, {});
        level.question = question;
        level.from = QApplication::activeWindow();
        if (question) {
            level.shownAt = clockMs();
            if (std::any_of(level.keys.begin(), level.keys.end(),
                    [](const HeldKey& k) { return k.type == QEvent::KeyPress; }))
                level.lastPressAt = level.shownAt;
            // The question sees the user's keys before any other filter can act on them (a button's
            // access key, Return on a default button).
            QCoreApplication::instance()->installEventFilter(this);
        }
        m_levels.push_back(std::move(level));
        return int(m_levels.size());
    }

    // The box is gone: its keys go first, before any typed meanwhile. A quick answer still waiting
    // was meant for the box: it goes with it.
    void release(int level)
    {
        if (level != int(m_levels.size()))
            return;
        Level gone = std::move(m_levels.back());
        m_levels.pop_back();
        if (gone.quickAt)
            takeQuickAnswer(gone);
        std::deque<HeldKey> held = std::move(gone.keys);
        held.insert(
            held.end(), std::make_move_iterator(m_waiting.begin()), std::make_move_iterator(m_waiting.end()));
        m_waiting = std::move(held);
        post();
        lookAtTheClock();
    }

    // A quick answer whose half second is over answers its question now.
    void lookAtTheClock()
    {
        Level* q = question();
        if (!q || !q->quickAt) {
            m_quickTimer.stop();
            return;
        }
        const qint64 due = *q->quickAt + readingMs - clockMs();
        if (due > 0) {
            m_quickTimer.start(int(due));
            return;
        }
        m_quickTimer.stop();
        const std::deque<HeldKey> answer = takeQuickAnswer(*q);
        const QPointer<QWidget> box = QApplication::activeModalWidget();
        const int level = int(m_levels.size());
        for (const HeldKey& k : answer)
            handOn(k, box ? (box->focusWidget() ? box->focusWidget() : box.get()) : nullptr);
        if (int(m_levels.size()) == level && (!box || !box->isVisible()))
            m_levels.back().answered = true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: {
            if (m_handing)
                return false;
            // The shortcut Qt asks about (at the window, then at the box) before a held chord handed on
            // reaches the box is that chord's own: it passes, so the shortcut it stands for still acts.
            if (event->type() == QEvent::ShortcutOverride && m_chord
                && *m_chord == static_cast<QKeyEvent*>(event)->keyCombination())
                return false;
            if (m_catching == 0 && m_waiting.empty())
                return question() && atQuestion(*question(), watched, event);
            // A key that would be a shortcut reaches the widget as a key, to wait with the others.
            // The window system asks about a shortcut with an event of its own making, which does not
            // count as the user's: every one asked while keys wait is the user's key.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            if (!event->spontaneous())
                return false;
            m_waiting.push_back(heldKey(static_cast<QKeyEvent*>(event), QApplication::focusWidget(),
                QApplication::focusWidget() ? QApplication::focusWidget()->window()
                                            : QApplication::activeWindow()));
            post();
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return m_catching > 0 && event->spontaneous();
        default:
            return false;
        }
    }

    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        m_posted = false;
        // A box about to show takes the waiting keys over.
        if (m_catching > 0 || m_waiting.empty())
            return true;
        if (vexa::vb::userInputExcluded()) {
            post();
            return true;
        }
        // A box just gone: the window system has not given the focus back yet. It is asked for, and
        // the key waits for it, so it meets the box it was typed into as a key then would (a button's
        // key leaves that box first); a key typed at a question meets the focus its answer left.
        if (HeldKey& front = m_waiting.front(); !QApplication::focusWidget() && front.focusWaits < 3)
            if (QWidget* to = waitingFocus(front)) {
                ++front.focusWaits;
                to->activateWindow();
                to->setFocus(Qt::ActiveWindowFocusReason);
                post();
                return true;
            }
        const HeldKey key = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (!m_waiting.empty())
            post();
        handOn(key);
        return true;
    }

private:
    explicit KeyQueue(QObject* parent)
        : QObject(parent)
    {
        m_quickTimer.setSingleShot(true);
        m_quickTimer.setTimerType(Qt::PreciseTimer);
        connect(&m_quickTimer, &QTimer::timeout, this, [this] { lookAtTheClock(); });
    }

    static HeldKey heldKey(const QKeyEvent* k, QWidget* typedInto, QWidget* window)
    {
        return { k->type(), k->key(), k->modifiers(), k->nativeScanCode(), k->nativeVirtualKey(),
            k->nativeModifiers(), k->text(), k->isAutoRepeat(), quint16(k->count()), typedInto, window };
    }

    // The question that is up: the box last shown, when it is one.
    Level* question() { return !m_levels.empty() && m_levels.back().question ? &m_levels.back() : nullptr; }
    bool hasQuestion() const { return !m_levels.empty() && m_levels.back().question; }
    static QPointer<KeyQueue>& queue()
    {
        static QPointer<KeyQueue> q;
        return q;
    }

    // The box that is up, when `to` is a widget of a window behind it: the window system handed the key
    // to the window the focus was left in.
    static QWidget* boxBehind(QObject* to)
    {
        auto* widget = qobject_cast<QWidget*>(to);
        QWidget* box = QApplication::activeModalWidget();
        if (!widget || !box || !box->isVisible())
            return nullptr;
        for (QWidget* w = widget; w; w = w->parentWidget())
            if (w == box)
                return nullptr;
        return box;
    }

    // A key typed while a question is up: true when the question holds it.
    bool atQuestion(Level& q, QObject* to, QEvent* event)
    {
        const auto* k = static_cast<QKeyEvent*>(event);
        // A quick answer whose moment has come answers before the key that follows it is judged.
        if (q.quickAt && event->type() != QEvent::KeyRelease)
            lookAtTheClock();
        // The release of a key the question holds goes with it; any other passes.
        if (event->type() == QEvent::KeyRelease) {
            if (!event->spontaneous())
                return false;
            for (auto it = q.keys.rbegin(); it != q.keys.rend(); ++it)
                if (it->key == k->key())
                    return it->type == QEvent::KeyPress && keep(q, k);
            return false;
        }
        // Answered already, the box is going: a key now is typing for the focus behind it.
        if (q.answered) {
            if (event->type() == QEvent::ShortcutOverride)
                event->accept();
            else if (!event->spontaneous())
                return false;
            else
                keep(q, k);
            return true;
        }
        // No shortcut is asked about while a question is up, at the box or at a window behind it: a key
        // the question holds is typing, one that answers it is the box's (its buttons' access keys
        // included, pressed by pressAt), and no shortcut of any window may take either. The press
        // that follows is judged as it comes, on its own.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (!event->spontaneous())
            return false;
        // A key that reaches a window behind the question is the question's all the same.
        QWidget* const behind = boxBehind(to);
        return pressAt(q, heldKey(k, nullptr, q.from), behind);
    }

    // A press at the question, judged now: true when it is taken here. `behind` is the box when the
    // press reached a window behind it.
    bool pressAt(Level& q, const HeldKey& key, QWidget* behind)
    {
        if (answers(q)) {
            // An answer is the box's: it goes there, never to the window the focus was left in. A
            // chord goes as a held chord goes, so the box's button of that access key is pressed.
            const bool chord = key.modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
            QWidget* box = behind ? behind : (chord ? QApplication::activeModalWidget() : nullptr);
            if (!box)
                return false;
            handOn(key, box->focusWidget() ? box->focusWidget() : box);
            return true;
        }
        const qint64 now = clockMs();
        // A press in the box's first half second with no key half a second before it may be a quick
        // answer; a press that follows it within half a second makes both typing.
        const bool alone
            = now - q.shownAt < readingMs && (!q.lastPressAt || now - *q.lastPressAt >= readingMs);
        q.quickAt = alone ? std::optional(now) : std::nullopt;
        q.lastPressAt = now;
        q.keys.push_back(key);
        lookAtTheClock();
        return true;
    }

    // A key now answers the question: it has been up half a second, and half a second has passed
    // since the last key it held.
    static bool answers(const Level& q)
    {
        const qint64 now = clockMs();
        return now - q.shownAt >= readingMs && (!q.lastPressAt || now - *q.lastPressAt >= readingMs);
    }

    static bool keep(Level& q, const QKeyEvent* k)
    {
        q.keys.push_back(heldKey(k, nullptr, q.from));
        return true;
    }

    // The quick answer's press and its release, out of the keys held.
    static std::deque<HeldKey> takeQuickAnswer(Level& q)
    {
        q.quickAt.reset();
        const auto press = std::find_if(
            q.keys.rbegin(), q.keys.rend(), [](const HeldKey& k) { return k.type == QEvent::KeyPress; });
        if (press == q.keys.rend())
            return {};
        const auto from = std::prev(press.base());
        std::deque<HeldKey> answer(std::make_move_iterator(from), std::make_move_iterator(q.keys.end()));
        q.keys.erase(from, q.keys.end());
        return answer;
    }

    void post()
    {
        if (m_posted)
            return;
        m_posted = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

    // A held key typed again, into `into` when given, else into the focus.
    void handOn(const HeldKey& k, QWidget* into = nullptr)
    {
        // With no focus (the window system has not given it back yet) the key goes where its window
        // keeps the focus, or where it was typed.
        QWidget* to = into ? into : QApplication::focusWidget();
        if (!to)
            to = waitingFocus(k);
        if (!to)
            to = QApplication::activeWindow();
        if (!to)
            return;
        const QPointer<QWidget> alive(to);
        const Qt::KeyboardModifiers chord
            = k.modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
        if (k.type == QEvent::KeyPress && chord) {
            QKeyEvent override(QEvent::ShortcutOverride, k.key, k.modifiers, k.scanCode, k.virtualKey,
                k.nativeModifiers, k.text, k.autoRepeat, k.count);
            override.ignore();
            {
                const QScopedValueRollback handing(m_handing, true);
                QCoreApplication::sendEvent(to, &override);
            }
            if (!alive)
                return;
            // The access key of a button of the window presses it, as the key typed then would.
            if (!override.isAccepted())
                if (QAbstractButton* button = accessKeyButton(ownerOf(to), k)) {
                    pressAsClick(button);
                    return;
                }
        }
        QKeyEvent event(k.type, k.key, k.modifiers, k.scanCode, k.virtualKey, k.nativeModifiers, k.text,
            k.autoRepeat, k.count);
        // A quick answer is not judged again by its question.
        const QScopedValueRollback handing(m_handing, m_handing || into);
        if (k.type == QEvent::KeyPress && chord)
            m_chord = event.keyCombination();
        QCoreApplication::sendEvent(to, &event);
        m_chord.reset();
    }

    // The window a key typed into `to` belongs to: the window inside the main window that holds it,
    // whose buttons alone its access keys press (a window behind it with the same letter is not the
    // user's), or else its top-level window.
    static QWidget* ownerOf(QWidget* to)
    {
        for (QWidget* w = to; w; w = w->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(w))
                return w;
        return to->window();
    }

    // The one shown and enabled button of the window whose access key the key is; none when no
    // button or more than one has it (then the key only moves the focus, as ever).
    static QAbstractButton* accessKeyButton(QWidget* window, const HeldKey& k)
    {
        const QKeySequence typed(QKeyCombination(k.modifiers & ~Qt::KeypadModifier, Qt::Key(k.key)));
        QAbstractButton* found = nullptr;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && !b->shortcut().isEmpty() && b->shortcut() == typed) {
                if (found)
                    return nullptr;
                found = b;
            }
        return found;
    }

    int m_catching = 0;
    bool m_handing = false; // a held key being handed on: its own events pass
    bool m_posted = false;
    std::deque<HeldKey> m_waiting;
    std::vector<Level> m_levels;
    // A question's quick answer waiting for its half second to pass.
    QTimer m_quickTimer;
    // A held chord (Alt, Ctrl or Meta with a key) while it is handed on as a press.
    std::optional<QKeyCombination> m_chord;
};

// An Alt chord is a command key: a button's access key, a menu's or a shortcut. One that none of them
// takes goes no further, so it never types its letter into the box that has the focus (a text box
// would take Alt and a letter for the letter alone). AltGr, which types a keyboard layout's third
// characters, arrives as no Alt or as Ctrl and Alt, and types as ever.
class AltChords : public QObject {
public:
    using QObject::QObject;

private:
    static bool takesText(const QWidget* w)
    {
        if (!w)
            return false;
        if (auto* combo = qobject_cast<const QComboBox*>(w))
            return combo->isEditable();
        return w->testAttribute(Qt::WA_InputMethodEnabled) || qobject_cast<const QLineEdit*>(w)
            || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w)
            || qobject_cast<const QPlainTextEdit*>(w);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers held = k->modifiers()
            & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier | Qt::GroupSwitchModifier);
        if (held != Qt::AltModifier || k->text().isEmpty() || !k->text().at(0).isPrint())
            return false;
        if (!takesText(qobject_cast<QWidget*>(watched)))
            return false;
        // A key the queue holds or is about to hold is judged when it is handed on.
        return !KeyQueue::exists() || !KeyQueue::instance().takes(k);
    }
};

} // namespace

void keepAltChordsFromBoxes()
{
    QCoreApplication* app = QCoreApplication::instance();
    const QString name = QStringLiteral("AltChords");
    if (!app || app->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new AltChords(app);
    filter->setObjectName(name);
    app->installEventFilter(filter);
}

KeysTypedBefore::KeysTypedBefore(Box box)
    : m_level(QCoreApplication::instance() ? KeyQueue::instance().hold(box == Box::Question) : 0)
{
}

KeysTypedBefore::~KeysTypedBefore()
{
    if (m_level > 0 && QCoreApplication::instance())
        KeyQueue::instance().release(m_level);
}

void clockMoved()
{
    if (QCoreApplication::instance())
        KeyQueue::instance().lookAtTheClock();
}

} // namespace vexa::ui
