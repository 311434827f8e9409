#pragma once
// Building a window's controls in code: each control carries the name the program and its tests find
// it by, and is laid out in twips as the window's design gives it.
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <type_traits>

namespace vexa::ui {

// A text the program puts into a box the user is not in shows from its start: Qt leaves the caret,
// and with it the view, at the end, so a long name would show only its tail.
inline void showStartOfLoadedText(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (!box->hasFocus())
            box->setCursorPosition(0);
    });
}

// A control of type W inside `parent`, named `name`.
template <class W> W* make(QWidget* parent, const QString& name)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    if constexpr (std::is_base_of_v<QLineEdit, W>)
        showStartOfLoadedText(w);
    return w;
}

// Puts the control at a position and size given in twips.
inline void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsRect(left, top, width, height));
}

// A control of type W inside `parent`, named `name`, showing `text`, at `geometry` (in pixels).
template <class W> W* make(QWidget* parent, const QString& name, const QString& text, const QRect& geometry)
{
    auto* w = new W(text, parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    return w;
}

// A named label showing `text` at `geometry` (in pixels).
inline QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& geometry)
{
    return make<QLabel>(parent, name, text, geometry);
}

} // namespace vexa::ui
