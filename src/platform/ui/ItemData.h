#pragma once
// A list entry that stands for a record carries its key as item data (Qt::UserRole): the visible
// text stays as the program builds it, and nothing parses the key back out of it.
#include <QComboBox>
#include <QListWidget>
#include <QVariant>

namespace vexa::ui {

inline int addKeyedItem(QComboBox* box, const QString& text, const QVariant& key)
{
    box->addItem(text, key);
    return box->count() - 1;
}

// The key goes on before the entry joins the list: a change to an entry already listed costs the view
// a pass of its own, which made a fill of n entries grow with n squared.
inline int addKeyedItem(QListWidget* list, const QString& text, const QVariant& key)
{
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, key);
    list->addItem(item);
    return list->count() - 1;
}

// The key of the entry at `index`; an invalid QVariant when there is no such entry.
inline QVariant keyAt(const QComboBox* box, int index)
{
    return index >= 0 && index < box->count() ? box->itemData(index, Qt::UserRole) : QVariant();
}

inline QVariant keyAt(const QListWidget* list, int index)
{
    const QListWidgetItem* item = index >= 0 ? list->item(index) : nullptr;
    return item ? item->data(Qt::UserRole) : QVariant();
}

// The entry whose key equals `key`; -1 when none does.
inline int indexOfKey(const QComboBox* box, const QVariant& key)
{
    return box->findData(key, Qt::UserRole);
}

inline int indexOfKey(const QListWidget* list, const QVariant& key)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole) == key)
            return i;
    return -1;
}

} // namespace vexa::ui
