#pragma once
// The one builder of the windows described as a WindowSpec: each window made from its description, its
// controls found by name, the boxes' shared rules for typing, leaving and marking wired.
#include "common/WindowSpec.h"

#include <QHash>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace vexa::ui {

// A box that shows a column of the window's stored row.
struct BoundBox {
    QLineEdit* box;
    QString column;
    bool amount;
    bool quoted; // stored under the apostrophe rule
};

// The window's controls as made from its description, which must outlive it.
class BuiltWindow {
public:
    BuiltWindow(QWidget* window, const WindowSpec& spec);

    // The control of that name and type; null for none.
    template <class W> W* get(const QString& name) const { return qobject_cast<W*>(m_controls.value(name)); }
    // Sets a window's member to its control, which its description must make.
    template <class W> void take(W*& member, const QString& name) const
    {
        member = get<W>(name);
        Q_ASSERT(member);
    }
    QLineEdit* box(const QString& name) const;
    QComboBox* list(const QString& name) const;
    QLabel* label(const QString& name) const;
    // The boxes that show a column of the stored row, in the window's order.
    QList<BoundBox> boundBoxes() const;
    void clearBound() const;

private:
    // The marks of a group, in the window's order.
    QList<QLineEdit*> group(const QString& name) const;
    void make(QWidget* window, const WindowControl& c);
    void wire(QWidget* window, const WindowControl& c);

    const WindowSpec& m_spec;
    QHash<QString, QWidget*> m_controls;
};

// The amount as the boxes show it: "###,###,##0.00"; an empty text or one that reads as no number
// stays as it is.
QString shownAmount(const QString& text);
// A box's text shown as the amount it reads as (a text that reads as none: 0.00); an empty box stays.
void formatCents(QLineEdit* box);

} // namespace vexa::ui
