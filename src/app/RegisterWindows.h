#pragma once
// Registers, by window name, the factories of the windows that live in the feature libraries, so
// that the main window and the commands reach them through the window registry.
#include <QStringList>

void RegisterWindows();
// The names RegisterWindows registers, in its order.
const QStringList& RegisteredWindowNames();
