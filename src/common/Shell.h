#pragma once
// What the rest of the program asks of the main window. frmMain implements it; tests install a
// fake. Modules reach the main window only through here, never through its class.
#include <QString>

class QWidget;

class Shell {
public:
    virtual ~Shell() = default;

    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;

    // Menus and toolbar buttons by their control names ("mnuView", "butPrint", "cmdW2"...). Disabling a
    // top-level menu makes its whole menu unavailable.
    virtual void setMenuEnabled(const QString& name, bool enabled) = 0;
    virtual bool menuEnabled(const QString& name) const = 0;
    virtual void setToolButtonEnabled(const QString& name, bool enabled) = 0;
    virtual void setToolButtonVisible(const QString& name, bool visible) = 0;

    // The window's outer size in twips, and the background window's width (window placement).
    virtual int widthTwips() const = 0;
    virtual int heightTwips() const = 0;
    virtual int backgroundWidthTwips() const = 0;

    // Puts a child window into the main window's MDI area (makes it a child on first call).
    virtual void addChildWindow(QWidget* window) = 0;

    // File > Close: unloads every other window, closes the database and marks it closed.
    virtual void closeDatabase() = 0;
    // Ends the program with an exit code once control returns to the event loop; nothing calls exit().
    virtual void endProgram(int exitCode = 0) = 0;
};

// The program's shell; null until the main window exists (and in tests that install none).
Shell* shell();
void setShell(Shell* shell);

// Installs a shell for the life of the object (tests).
class ScopedShell {
public:
    explicit ScopedShell(Shell& s)
        : m_previous(shell())
    {
        setShell(&s);
    }
    ~ScopedShell() { setShell(m_previous); }
    ScopedShell(const ScopedShell&) = delete;
    ScopedShell& operator=(const ScopedShell&) = delete;

private:
    Shell* m_previous;
};
