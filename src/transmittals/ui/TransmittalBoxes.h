#pragma once
// What the W-3 and W-3C windows share: their boxes built and coloured as the paper forms show them,
// the "X" mark groups, the amount boxes' keys and format, the telephone mask and the status blink.
#include "platform/ui/FormattedKey.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QLabel;
class QLineEdit;
class QWidget;

namespace vexa::ui {
class BlinkTimer;
}

namespace vexa::transmittals::ui {

// A caption, a text box and a one-character mark box at a place given in twips.
QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width, int height = 240);
QLineEdit* box(QWidget* parent, const QString& name, int left, int top, int width, int height = 285);
QLineEdit* markBox(QWidget* parent, const QString& name, int left, int top);
// A box the user can enter and select in but not change.
QLineEdit* lockedBox(QWidget* parent, const QString& name, int left, int top, int width);

// A box that shows a column of the transmittal's row.
struct BoundBox {
    QLineEdit* box;
    QString column;
    bool amount;
};
// Shows the first row of `table` that `where` selects in the boxes: NULL as empty, the `quoted`
// columns with their apostrophes back, amounts as the boxes show them ("-0-" stays). False when no
// row matches: the boxes keep what they show.
bool showRow(const QString& table, const QString& where, const QVariantList& params,
    const QList<BoundBox>& boxes, const QStringList& quoted);

// The window in the main window's work area, beside the list window at the top, its texts fitted;
// the main window's status panel shows `status`.
void placeBesideList(QWidget* window, const QString& status);
void showStatus(const QString& status);

// The window and its labels take the forms' back colour; the boxes stay white.
void paintForm(QWidget* window);

// Amount keys: Backspace, Tab, "." and the digits pass; any other key is discarded (set to 0).
void amountKey(int& key);
// The amount as the boxes show it: "###,###,##0.00"; an empty text or one that reads as no number
// stays as it is.
QString shownAmount(const QString& text);
// The amount of whole cents as a box shows it; zero as an empty box.
QString shownCents(qint64 cents);

// The telephone and fax boxes: (999) 999-9999 from the digits typed.
const vexa::ui::FormattedBox& phoneMask();

// A mark box's key: "X" or "x" empties the group (which may be empty) and marks the box; every other
// key is discarded.
void markKey(QLineEdit* box, int& key, const QList<QLineEdit*>& group);
// A click on a mark: the group emptied (only when the box was empty, where `onlyWhenEmpty`), then "X".
void markClick(QLineEdit* box, const QList<QLineEdit*>& group, bool onlyWhenEmpty = false);

// One tick of the status label's blink: five ticks alternate red (only while the label shows
// `updated`) and the normal text colour, the sixth hides the label and stops the timer.
void blinkStatus(QLabel* status, const QString& updated, int ticks, vexa::ui::BlinkTimer* timer);
// Shows the status text and starts its blink.
void startStatusBlink(QLabel* status, const QString& text, vexa::ui::BlinkTimer* timer);

} // namespace vexa::transmittals::ui
