#pragma once
// A child window's controls come before the main window's menus for their Alt keys, as they did in
// the system's work area: while the window the user works in owns a letter (a button's access key, a
// label's mnemonic for its box, a shortcut of its own), the menu whose mnemonic it is shows its title
// without it, and so takes no Alt key, until the window goes or gives the letter up. Qt would call
// the two keys ambiguous and hand the press to each in turn: one press opening the menu, the next
// only moving the focus to the button.
#include <QString>

class QMainWindow;
class QMenuBar;
class QWidget;

namespace vexa::ui {

// The menus of `bar` give up the Alt keys of `letters` (letter case aside); an empty text gives every
// one back.
void yieldMenuMnemonics(QMenuBar* bar, const QString& letters);

// The letters (upper case) that the window's own shown and enabled controls take with Alt while the
// focus is at `focus`: its buttons' access keys, its labels' mnemonics for their buddies, its group
// boxes' and tabs' mnemonics, and its enabled shortcuts that apply there. Null `focus`: the window's
// own focus widget.
QString ownAltLetters(const QWidget* window, const QWidget* focus = nullptr);

// Keeps the menus of `main` giving up the letters the window the focus is in owns, and the letters
// any enabled application-wide shortcut takes, whenever the focus moves or controls come, go or
// change, and again as an Alt chord is pressed, before the chord is matched to a shortcut, so that
// the key reaches the window's control even before the deferred update has run. Installed once for
// a main window; a second call does nothing.
void yieldMenusToActiveWindow(QMainWindow* main);

} // namespace vexa::ui
