#pragma once
// The hourglass for the life of the object (a long run of the program's own).
#include <QCursor>
#include <QGuiApplication>

namespace vexa::ui {

class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace vexa::ui
