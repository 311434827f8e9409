#pragma once
// A key that presses a button does what a click on it does: the button's access key (Alt and its
// underlined letter), a shortcut that stands for it, and Return on a dialog's default button. A click
// takes the focus out of the box first, so the box's leaving runs (its rules, its formatting, its
// messages) before the button's handler; a message told as the box is left uses up the click
// (useUpPress), and it uses up the key as well. One application-wide filter serves every window.
class QAbstractButton;

namespace vexa::ui {

// Presses the button as a click does: the focus goes to it first where a click would put it there,
// then, unless leaving the box used the press up or left the button disabled or hidden, the button
// is clicked. True when it was clicked.
bool pressAsClick(QAbstractButton* button);

// Sends every access key of a button and Return on a dialog's default button through pressAsClick,
// and keeps every Alt chord that no button, menu or shortcut takes from typing its letter into a box
// (keepAltChordsFromBoxes, beside the other key events in VbEvents). Installed once for the
// application; a second call does nothing.
void installButtonKeys();
void keepAltChordsFromBoxes();

} // namespace vexa::ui
