#pragma once
// Placement of the program's windows in twips and the fitting of their texts to the shipped font.
#include <QWidget>

class QComboBox;
class QTextEdit;

namespace vexa::ui {

// The windows are laid out in twips for the design's font; where the font at hand is wider, a text
// that would not fit its control is set a little smaller instead of being cut. Covers the window's
// labels, buttons, check boxes and options, and the entries of its combo boxes' lists.
void FitTexts(QWidget* window);
void FitText(QTextEdit* box);
// An editable combo box of a short fixed list whose every entry must show whole in the box: its
// font is made a little smaller where the widest entry would not fit the box's text part.
void FitEntries(QComboBox* box);
// Whether the control shows its whole text in its font (labels and buttons; others always do).
bool TextFits(const QWidget* control);

// Puts the window into the main window's work area when there is one (WindowHost). A fixed
// window's frame offers only its close button, as a fixed dialog border does.
enum class ChildFrame { Fixed, Plain, None };
void MakeChildWindow(QWidget* window, ChildFrame frame = ChildFrame::Fixed);
// The window's outer size in twips: its frame when it is a child window, else its own frame.
int OuterWidthTwips(const QWidget* window);
int OuterHeightTwips(const QWidget* window);
// Moves the window (its frame, for a child window) to a position in twips.
void MoveWindowTwips(QWidget* window, int left, int top);
template <class Position> void MoveWindowTwips(QWidget* window, const Position& position)
{
    MoveWindowTwips(window, position.left, position.top);
}
// The window's frame inside the work area, or the window itself.
QWidget* OuterWindow(QWidget* window);
const QWidget* OuterWindow(const QWidget* window);
// The main window, when it is loaded (placement of top-level dialogs over it).
QWidget* MainWindow();
// Places a top-level window over the main window, `belowToolbarTwips` under the top of its toolbar
// and centred on the main window's width (`mainWidthTwips`) less 100 twips; `frameWidthTwips` is what
// the window's own frame adds to its width. Never at a negative coordinate.
void PlaceBelowMainToolbar(QWidget* window, int mainWidthTwips, int belowToolbarTwips, int frameWidthTwips);

} // namespace vexa::ui
