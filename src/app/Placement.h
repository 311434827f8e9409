#pragma once
// Window placement on real windows: the twips arithmetic of the shared routines applied to a
// window's frame, measured against the main window and its background. A child of the MDI area is
// placed in the area's coordinates; a window of its own relative to the main window.
#include "common/morvconst.h"

#include <QSize>

class QWidget;

namespace morvconst {

// Moves the window (its MDI frame when it has one) to `position`, in twips.
void MoveWindow(QWidget* window, TwipsPosition position);
// The window's outer size (its frame's), in twips.
QSize WindowSizeTwips(const QWidget* window);

// The tutorial and filing-guide windows: at the top right of the background.
void PlaceTopRight(QWidget* window);
// The quick-help window: near the bottom left of the main window.
void PlaceBottomLeft(QWidget* window);
// Centred in the main window.
void CenterOnMain(QWidget* window);

} // namespace morvconst
