#pragma once
// What the W-3, W-3C and 1096 windows share besides the builder that makes them from their descriptions
// (common/ui/WindowBuilder.h): the stored row shown in the boxes, the place beside the list window,
// the amounts' format and the status blink.
#include "common/ui/WindowBuilder.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

namespace vexa::ui {
class BlinkTimer;
}

namespace vexa::transmittals::ui {

using vexa::ui::BoundBox;
using vexa::ui::formatCents;
using vexa::ui::shownAmount;

// Shows the first row of `table` that `where` selects in the boxes: NULL as empty, the quoted
// columns with their apostrophes back, amounts as the boxes show them ("-0-" stays). False when no
// row matches, nothing when the table cannot be read: the boxes keep what they show.
std::optional<bool> showRow(
    const QString& table, const QString& where, const QVariantList& params, const QList<BoundBox>& boxes);

// The window in the main window's work area, beside the list window at the top, its texts fitted;
// the main window's status panel shows `status`.
void placeBesideList(QWidget* window, const QString& status);
void showStatus(const QString& status);

// The EIN reader of a box the user types an EIN into, as it was reported: an EIN of nine digits with a
// dash after the second, or an empty box. False for any other text, after `refusal` is told and the
// user is put back in the box with its text selected.
bool takesEin(QLineEdit* box, const QString& refusal);

// The boxes a transmittal's save stores, as the window last showed them (loaded, emptied, saved):
// what tells the user's typing from what the window put there.
class TypedBoxes {
public:
    explicit TypedBoxes(QList<QLineEdit*> boxes = {})
        : m_boxes(std::move(boxes))
    {
    }
    // Every box as it reads now, and the payer's name the window shows, are what was shown.
    void keep(const QString& name);
    // These boxes as they read now are no typing (the window's own choice filled them).
    void keepBoxes(const QList<QLineEdit*>& boxes);
    bool differs() const;
    // Some of these boxes read other than shown: the user's typing is in them.
    bool typedIn(const QList<QLineEdit*>& boxes) const;
    const QString& keptName() const { return m_name; }

private:
    QStringList texts() const;
    QList<QLineEdit*> m_boxes;
    QStringList m_kept;
    QString m_name;
};

// What a transmittal window shows when it shows nothing its save could store: why (the step the user
// takes first, or what the payer lacks), and the box or choice to act on (none: the user acts outside
// the window).
struct NothingToSave {
    QString why;
    QWidget* actOn = nullptr;
};
// "<why>: there is no <form> to save. Nothing was saved."
QString nothingToSave(const QString& why, const QString& form);
// A save of a window that shows nothing it could store: the user is told why, in one message, and put
// on the box or choice to act on; the window stays as typed. Always false: nothing was stored.
bool refuseSave(const NothingToSave& reason);

// The payer whose transmittal the window shows: the list window's while its payer box names him, none
// (0) while it is empty. The key a form type's list kept under an emptied payer box is no payer
// chosen: what the window showed of his, no Save could store.
int listPayer();

// Before a choice on the transmittal window of `formKey` shows something else in it: typing on it is
// asked about by the list window, as its other commands ask. True when the choice goes on.
bool letTypingGo(const QString& formKey);

// The amount of whole cents as a box shows it; zero as an empty box.
QString shownCents(qint64 cents);

// One tick of the status label's blink: five ticks alternate red (only while the label shows
// `updated`) and the normal text colour, the sixth hides the label and stops the timer.
void blinkStatus(QLabel* status, const QString& updated, int ticks, vexa::ui::BlinkTimer* timer);
// Shows the status text and starts its blink.
void startStatusBlink(QLabel* status, const QString& text, vexa::ui::BlinkTimer* timer);

} // namespace vexa::transmittals::ui
