#pragma once
// Building a window's controls in code: each control carries the name the program and its tests find
// it by, and is laid out in twips as the window's design gives it.
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QString>
#include <QWidget>

namespace vexa::ui {

// A control of type W inside `parent`, named `name`.
template <class W> W* make(QWidget* parent, const QString& name)
{
    auto* w = new W(parent);
    w->setObjectName(name);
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
