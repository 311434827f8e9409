#pragma once
// A box whose limit bounds what is typed, not what it shows: a stored text longer than the limit (one
// another window takes whole) is shown whole and saved back as it is, and an edit may shorten it, but
// nothing typed or pasted makes the text longer than the limit or than it already is.
#include <QLineEdit>

#include <functional>

namespace vexa::ui {

void limitTyping(QLineEdit* box, int length);
// A mark's box, one character typed: a key past it is the mark's own rule's to judge (it types its
// mark over the one shown, or nothing), never told as a key its length stops.
void limitMark(QLineEdit* box);
// A rule of what the box takes at all, typed or pasted by the keyboard: a text `refused` answers for
// never goes in (a character no box holds). Kept ahead of the box's typed limit, set before it or after.
void refuseTyped(QLineEdit* box, std::function<bool(const QString&)> refused);
// Whether the box's rule of what it takes at all (refuseTyped's) refuses `text`.
bool refusesTyped(const QLineEdit* box, const QString& text);
// Whether a key typing `text` into the box is one its typed limit stops that the user is to be told of:
// the text it would make is longer than the limit (and than the box holds), the box's own rule takes
// the character, and no note has said so since the box's text last changed or the user last went on to
// another control: the keys of one burst the length stops are told once. A text emptied or shortened
// ends the burst, so the same keys typed again are told again. A mark's box (limitMark) is never told.
bool saysStopped(QLineEdit* box, const QString& text);
// A box that lays out its digits anew, full as laid out (a whole TIN, phone number or ZIP code and its
// four) though it may be short of its length: until its text changes or all of it is selected (for a
// text to take its place), nothing longer is typed or pasted into it, and a key typing a digit is
// stopped by its length as any full box's, told once a burst (saysStopped). False, and nothing changed,
// for a box without a typed limit.
bool stopsLaidOut(QLineEdit* box);
// How many characters may be typed into the box: its typed limit, else its own maximum length.
int typedLength(const QLineEdit* box);
// Whether the box may take `text` in place of what it holds, typed or pasted: no longer than its typed
// limit, or than what it holds already.
bool takesTyped(const QLineEdit* box, const QString& text);
// The box's text once `pasted` takes the place of its selection, or goes in at the cursor.
QString pastedText(const QLineEdit* box, const QString& pasted);
// Why the box refuses a text longer than it takes, in the words every window uses: the length it
// holds as laid out where its layout is whole (stopsLaidOut), else its typed limit.
QString tooLongMessage(const QLineEdit* box);

} // namespace vexa::ui
