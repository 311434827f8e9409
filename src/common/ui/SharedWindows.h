#pragma once
// The windows that others reach by name, found in the window registry through the interface they
// implement. Stand-ins registered under the same names (in tests) are found alike.
#include "common/RolloverOffer.h"

class DataListWindow;
class QWidget;

// The tax form list window while it is loaded; null when it is not (it is never loaded for this).
DataListWindow* loadedDataList();

// The rollover offer, loaded from its design when it is not, with the face of `mode` chosen; the
// caller shows it. Null when no such window is known.
QWidget* loadRolloverOffer(RolloverOffer::Mode mode);
