#pragma once
// Small control routines the data windows share: a combo box's text put as the program puts it, its
// entries read back, and a box's background colour.
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QStringList>

namespace vexa::ui {

// Puts `text` into a combo box: the entry with exactly this text is chosen, else (in a box that takes
// typing) the text stands with no entry chosen, shown from its start. Raises no event.
inline void setComboText(QComboBox* c, const QString& text)
{
    const QSignalBlocker block(c);
    const int index = c->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    c->setCurrentIndex(index);
    if (c->isEditable()) {
        c->setEditText(text);
        c->lineEdit()->setCursorPosition(0);
    }
}

// The texts of the combo box's entries, in order.
inline QStringList itemsOf(const QComboBox* c)
{
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

// The background colour of a text or combo box.
inline void setBack(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

} // namespace vexa::ui
