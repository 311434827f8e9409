#pragma once
// The Qt side of the record binding: BoundControl adapters for the widget kinds a window binds,
// chosen from the widget's type, and the QTableWidget grid adapter.
//
// Events. A load through the binding writes the widgets with their ordinary setters and blocks
// no signals, so a window's handlers run as VB's did when code set a property:
//   - VB's Change of a text box is QLineEdit::textChanged, which fires on setText as well as on
//     typing (textEdited fires on typing only, and is NOT the Change event);
//   - Change of a combo box's text is QComboBox::currentTextChanged (editTextChanged for the
//     edit part), Click of a list is currentIndexChanged, which fires when the binding sets the
//     index;
//   - Click of a check box or option is QAbstractButton::toggled (clicked fires only for the
//     user), so setting Value from a load raises it as VB did;
//   - a label's caption has no event.
// Windows connect these signals for their Change/Click handlers; nothing else stands for them.
//
// Every adapter holds its widget by QPointer: a binding that outlives its window reads empty
// values and writes nothing instead of touching a destroyed widget.
#include "platform/prompts/BoundControl.h"

#include <Qt>

#include <memory>

class QTableWidget;
class QWidget;

namespace vexa::ui {

// The adapter for a QLineEdit (Text), QLabel (Caption, Picture), QCheckBox (Caption, Value),
// any other QAbstractButton (Caption, Picture as its icon, Value when checkable) or QComboBox
// (Text, ListCount, List, ListIndex). Another widget kind raises VbError 438.
std::unique_ptr<BoundControl> boundControl(QWidget* widget);

// The item data role that marks a button cell of a bound QTableWidget: BoundGrid::buttonCell.
inline constexpr int gridCellTypeRole = Qt::UserRole + 71;

// A grid over a QTableWidget: rows and columns from 1; a locked cell is not editable; a button
// cell (marked with gridCellTypeRole) shows its TypeButtonText as the item's text.
std::unique_ptr<BoundGrid> boundGrid(QTableWidget* table);

} // namespace vexa::ui
