#include "platform/ui/MenuMnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QTabBar>

namespace vexa::ui {

namespace {

constexpr Qt::KeyboardModifiers chordModifiers = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;

// The letter or digit an Alt chord stands for (Alt+F: 'F'); null for any other key.
QChar altLetter(const QKeySequence& key)
{
    if (key.count() != 1)
        return {};
    const QKeyCombination k = key[0];
    if ((k.keyboardModifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return {};
    const int code = int(k.key());
    if ((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9))
        return QChar(code);
    return {};
}

void addLetter(QString& letters, const QKeySequence& key)
{
    if (const QChar c = altLetter(key); !c.isNull() && !letters.contains(c))
        letters += c;
}

// Shown and enabled: a control Qt hands a key to (a hidden or disabled one takes none).
bool takesKeys(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled();
}

bool within(const QWidget* w, const QWidget* ancestor)
{
    for (; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

// Whether the shortcut acts while the focus is at `focus`, as Qt judges its context.
bool shortcutActs(const QShortcut* s, const QWidget* focus)
{
    const auto* owner = qobject_cast<const QWidget*>(s->parent());
    if (!s->isEnabled() || !takesKeys(owner))
        return false;
    switch (s->context()) {
    case Qt::WidgetShortcut:
        return focus == owner;
    case Qt::WidgetWithChildrenShortcut:
        return within(focus, owner);
    case Qt::WindowShortcut:
    case Qt::ApplicationShortcut:
        return true;
    }
    return false;
}

// The letters the enabled application-wide shortcuts take, wherever the focus is.
QString applicationAltLetters()
{
    QString letters;
    for (const QWidget* top : QApplication::topLevelWidgets())
        for (const QShortcut* s : top->findChildren<QShortcut*>())
            if (s->context() == Qt::ApplicationShortcut && shortcutActs(s, nullptr))
                for (const QKeySequence& key : s->keys())
                    addLetter(letters, key);
    return letters;
}

QMdiSubWindow* subWindowOf(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    return nullptr;
}

// A tool window of the main window: Qt keeps the main window's shortcuts working while it is active,
// its menus' among them, beside the tool window's own.
bool isToolOf(const QWidget* top, const QWidget* main)
{
    return top->windowType() == Qt::Tool && top->parentWidget() && top->parentWidget()->window() == main;
}

class MenuMnemonicKeeper : public QObject {
public:
    explicit MenuMnemonicKeeper(QMainWindow* main)
        : QObject(main)
        , m_main(main)
    {
        setObjectName(QStringLiteral("MenuMnemonicKeeper"));
        connect(qApp, &QApplication::focusChanged, this, [this] { later(); });
        qApp->installEventFilter(this);
        later();
    }

    void update()
    {
        // A main window without menus gets none made for it.
        auto* bar = m_main ? qobject_cast<QMenuBar*>(m_main->menuWidget()) : nullptr;
        if (!bar)
            return;
        QWidget* focus = QApplication::focusWidget();
        // Qt hands a child window's keys to it only while the focus is inside it.
        QWidget* working = subWindowOf(focus);
        if (focus && focus->window() != m_main) {
            // The focus in a window of its own (a question, a dialog): the menus take no keys
            // meanwhile, and keep what they gave up until it comes back.
            if (!isToolOf(focus->window(), m_main))
                return;
            working = focus->window();
        }
        QString letters = applicationAltLetters();
        for (const QChar c : ownAltLetters(working, focus))
            if (!letters.contains(c))
                letters += c;
        yieldMenuMnemonics(bar, letters);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // Asked before Qt matches the chord to the shortcuts, and once, at the focus: the menus'
            // letters are brought up to date now, whatever changed since the last update.
            const auto* k = static_cast<QKeyEvent*>(event);
            if ((k->modifiers() & chordModifiers) == Qt::AltModifier && watched == focusAt(watched))
                update();
            break;
        }
        case QEvent::KeyPress:
            // Alt held down: the menus show the letters they answer to.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt)
                update();
            break;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
            if (qobject_cast<QAbstractButton*>(watched) || qobject_cast<QLabel*>(watched)
                || qobject_cast<QGroupBox*>(watched) || qobject_cast<QTabBar*>(watched)
                || qobject_cast<QMdiSubWindow*>(watched)
                || (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()))
                later();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The object Qt asks first about a chord: the focus widget, or the window when none has it.
    static QObject* focusAt(QObject* watched)
    {
        if (QWidget* focus = QApplication::focusWidget())
            return focus;
        auto* w = qobject_cast<QWidget*>(watched);
        return w && w->isWindow() ? watched : nullptr;
    }

    // Many changes come together (a window shown with all its controls): one update follows them.
    void later()
    {
        if (m_posted)
            return;
        m_posted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_posted = false;
                update();
            },
            Qt::QueuedConnection);
    }

    QPointer<QMainWindow> m_main;
    bool m_posted = false;
};

} // namespace

void yieldMenuMnemonics(QMenuBar* bar, const QString& letters)
{
    if (!bar)
        return;
    const char* kept = "vexaMenuTitle";
    for (QAction* a : bar->actions()) {
        if (!a->property(kept).isValid())
            a->setProperty(kept, a->text());
        const QString title = a->property(kept).toString();
        const QKeySequence own = QKeySequence::mnemonic(title);
        bool claimed = false;
        for (const QChar c : letters)
            claimed = claimed || (!own.isEmpty() && own == QKeySequence::mnemonic(QStringLiteral("&") + c));
        QString shown = title;
        if (claimed)
            shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
        if (a->text() != shown)
            a->setText(shown);
    }
}

QString ownAltLetters(const QWidget* window, const QWidget* focus)
{
    QString letters;
    if (!window)
        return letters;
    if (!focus)
        focus = window->focusWidget();
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (takesKeys(b))
            addLetter(letters, b->shortcut());
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (takesKeys(l) && l->buddy())
            addLetter(letters, QKeySequence::mnemonic(l->text()));
    for (const QGroupBox* g : window->findChildren<QGroupBox*>())
        if (takesKeys(g))
            addLetter(letters, QKeySequence::mnemonic(g->title()));
    for (const QTabBar* t : window->findChildren<QTabBar*>())
        if (takesKeys(t))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabEnabled(i))
                    addLetter(letters, QKeySequence::mnemonic(t->tabText(i)));
    for (const QShortcut* s : window->findChildren<QShortcut*>())
        if (shortcutActs(s, focus))
            for (const QKeySequence& key : s->keys())
                addLetter(letters, key);
    return letters;
}

void yieldMenusToActiveWindow(QMainWindow* main)
{
    if (!main || main->findChild<QObject*>(QStringLiteral("MenuMnemonicKeeper"), Qt::FindDirectChildrenOnly))
        return;
    new MenuMnemonicKeeper(main);
}

} // namespace vexa::ui
