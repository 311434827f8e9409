#pragma once
// Where child windows go: the main window's work area. The main window (and a test's stand-in) is
// the host; the libraries that have no widgets reach it through their Shell, which is one.
class QWidget;

namespace vexa::ui {

class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Puts a child window into the work area (makes it a child on first call).
    virtual void addChildWindow(QWidget* window) = 0;
};

// The program's host; null until the main window exists. Kept in the header so that libraries
// without widgets can install it.
inline WindowHost*& currentWindowHost()
{
    static WindowHost* host = nullptr;
    return host;
}

} // namespace vexa::ui
