#include "platform/ui/ButtonKeys.h"

#include "platform/ui/VbEvents.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>

namespace vexa::ui {

namespace {

bool canPress(const QAbstractButton* button)
{
    return button && button->isEnabled() && button->isVisible();
}

// The default button Return presses in the dialog, as the dialog itself finds it; null for none.
QPushButton* defaultButtonOf(QDialog* dialog)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible())
            return b;
    return nullptr;
}

class ButtonKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut)
            return accessKey(watched, static_cast<QShortcutEvent*>(event));
        if (event->type() == QEvent::KeyPress)
            if (auto* dialog = qobject_cast<QDialog*>(watched))
                return returnKey(dialog, static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    // The button's own access key; one letter two buttons share only moves the focus, as ever.
    static bool accessKey(QObject* watched, const QShortcutEvent* event)
    {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || event->isAmbiguous() || button->shortcut().isEmpty()
            || event->key() != button->shortcut())
            return false;
        pressAsClick(button);
        return true;
    }

    // Return that the focus widget left to its dialog.
    static bool returnKey(QDialog* dialog, const QKeyEvent* event)
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const bool plain = !event->modifiers()
            || (event->modifiers() & Qt::KeypadModifier && event->key() == Qt::Key_Enter);
        if (!enter || !plain)
            return false;
        QPushButton* button = defaultButtonOf(dialog);
        if (!button)
            return false;
        pressAsClick(button);
        return true;
    }
};

} // namespace

bool pressAsClick(QAbstractButton* button)
{
    if (!canPress(button))
        return false;
    const QPointer<QAbstractButton> alive(button);
    QWidget* from = QApplication::focusWidget();
    if (from && from != button && (button->focusPolicy() & Qt::ClickFocus)) {
        button->setFocus(Qt::ShortcutFocusReason);
        // A message told as the box was left used the press up, as it uses up a click's.
        if (!alive || takeUsedUpPress(button))
            return false;
    }
    if (!canPress(alive))
        return false;
    alive->click();
    return true;
}

void installButtonKeys()
{
    QCoreApplication* app = QCoreApplication::instance();
    const QString name = QStringLiteral("ButtonKeys");
    if (!app || app->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new ButtonKeyFilter(app);
    filter->setObjectName(name);
    app->installEventFilter(filter);
    keepAltChordsFromBoxes();
}

} // namespace vexa::ui
