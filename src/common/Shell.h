#pragma once
// What the rest of the program asks of the main window. frmMain implements it; tests install a
// fake. Modules reach the main window only through here, never through its class.
#include "platform/prompts/WindowHost.h"

#include <QString>

class QWidget;

class Shell : public vexa::ui::WindowHost {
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
    // A toolbar button's left edge in twips from the window's left; -1 when there is no such button.
    virtual int toolButtonLeftTwips(const QString&) const { return -1; }

    // The window's outer size in twips, and the background window's width (window placement).
    virtual int widthTwips() const = 0;
    virtual int heightTwips() const = 0;
    virtual int backgroundWidthTwips() const = 0;

    // addChildWindow (WindowHost): puts a child window into the main window's MDI area.

    // Shows a window of the program modeless: a plain window as a child of the MDI area, a dialog
    // on its own.
    virtual void showWindow(QWidget*) { }

    // The status panel pnlStatus: the entry screens, the payer window and the export window write
    // their title there while they are open.
    virtual void setStatusText(const QString&) { }
    virtual QString statusText() const { return {}; }
    // State the main window keeps for the other windows and never shows: the chosen payer
    // (pnlPayer), the transmittal updates' progress text (pnlUpdate) and the list index of the payer
    // last chosen in any payer box (txtCompIndex, "-1" for none).
    virtual void setPayerPanel(const QString&) { }
    virtual QString payerPanel() const { return {}; }
    virtual void setUpdatePanel(const QString&) { }
    virtual QString updatePanel() const { return {}; }
    virtual void setCompIndex(const QString&) { }
    virtual QString compIndex() const { return QStringLiteral("-1"); }

    // File > Close: unloads every other window, closes the database and marks it closed. False, with
    // the database left open, when a window stays because its user kept his typing.
    virtual bool closeDatabase() = 0;
    // The caption of the window that stayed open at the last closeDatabase() that gave false.
    virtual QString windowKeptOpen() const { return {}; }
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
