#pragma once
// The one builder of the W-3, W-3C and 1096 windows: each window made from its WindowSpec, its
// controls found by name, the boxes' shared rules for typing, leaving and marking wired; and what
// the windows share besides: the stored row shown in the boxes, the place beside the list window, the
// amounts' format and the status blink.
#include "transmittals/WindowSpec.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace vexa::ui {
class BlinkTimer;
}

namespace vexa::transmittals::ui {

// A box that shows a column of the transmittal's row.
struct BoundBox {
    QLineEdit* box;
    QString column;
    bool amount;
    bool quoted; // stored under the apostrophe rule
};

// The window's controls as made from its spec.
class BuiltWindow {
public:
    BuiltWindow(QWidget* window, const WindowSpec& spec);

    QLineEdit* box(const QString& name) const { return m_boxes.value(name); }
    QComboBox* list(const QString& name) const { return m_lists.value(name); }
    QLabel* label(const QString& name) const { return m_labels.value(name); }
    // The boxes that show a column of the stored row, in the window's order.
    QList<BoundBox> boundBoxes() const;
    void clearBound() const;

private:
    // The marks of a group, in the window's order.
    QList<QLineEdit*> group(const QString& name) const;
    void make(QWidget* window, const WindowControl& c);
    void wire(QWidget* window, const WindowControl& c);

    const WindowSpec& m_spec;
    QHash<QString, QLineEdit*> m_boxes;
    QHash<QString, QComboBox*> m_lists;
    QHash<QString, QLabel*> m_labels;
};

// Shows the first row of `table` that `where` selects in the boxes: NULL as empty, the quoted
// columns with their apostrophes back, amounts as the boxes show them ("-0-" stays). False when no
// row matches: the boxes keep what they show.
bool showRow(
    const QString& table, const QString& where, const QVariantList& params, const QList<BoundBox>& boxes);

// The window in the main window's work area, beside the list window at the top, its texts fitted;
// the main window's status panel shows `status`.
void placeBesideList(QWidget* window, const QString& status);
void showStatus(const QString& status);

// The amount as the boxes show it: "###,###,##0.00"; an empty text or one that reads as no number
// stays as it is.
QString shownAmount(const QString& text);
// The amount of whole cents as a box shows it; zero as an empty box.
QString shownCents(qint64 cents);
// A box's text shown as the amount it reads as (a text that reads as none: 0.00); an empty box stays.
void formatCents(QLineEdit* box);

// One tick of the status label's blink: five ticks alternate red (only while the label shows
// `updated`) and the normal text colour, the sixth hides the label and stops the timer.
void blinkStatus(QLabel* status, const QString& updated, int ticks, vexa::ui::BlinkTimer* timer);
// Shows the status text and starts its blink.
void startStatusBlink(QLabel* status, const QString& text, vexa::ui::BlinkTimer* timer);

} // namespace vexa::transmittals::ui
