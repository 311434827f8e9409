#pragma once
// The window the user lives in: a maximised frame whose MDI area holds every other window of the
// program, with the menus, the toolbar, the status panels and the report controls. It opens the
// program database when it loads, keeps the schema up to date on every activation, looks once per
// run for last year's data, opens the windows of a form type, and offers a backup when it closes.
#include "app/MainSteps.h"
#include "common/Shell.h"
#include "common/reports/ReportRunners.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>

class QAbstractButton;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;
class QToolBar;
class QWidget;
class frmBackground;

namespace vexa::ui {
enum class LockKey;
}

class frmMain : public QMainWindow, public Shell {
    Q_OBJECT
public:
    explicit frmMain(MainSteps steps = defaultMainSteps(), QWidget* parent = nullptr);
    ~frmMain() override;

    // Loads the window when it is not loaded yet, then shows it maximised. False when the load
    // ended the program (another copy runs, or the database cannot be opened): nothing is shown.
    // Any other way of showing the window loads it the same way.
    bool Show();
    void setVisible(bool visible) override;
    bool loaded() const { return m_loaded; }

    MainSteps& steps() { return m_steps; }
    // Last year's data: the NOXML table marks the offer as made; the machine-wide key says last
    // year's program was installed.
    void ensureNOXML();
    bool lastYearKeyPresent() const;
    QMdiArea* mdiArea() const { return m_mdi; }

    // Controls by their names: menu items and top-level menus ("mnuView"), toolbar buttons
    // ("cmdMISC"), status panels ("pnlStatus", "pnlIn", "pnlCap", "pnlNumber"). Null when unknown.
    QAction* menuAction(const QString& name) const;
    QAbstractButton* toolButton(const QString& name) const;
    QLabel* statusPanel(const QString& name) const;
    QToolBar* toolBarPanel() const { return m_toolBar; } // PnlToolBar
    QStatusBar* statusBarPanel() const { return m_statusBox; } // PnlStatusBox

    // --- public operations ------------------------------------------------------------------------
    // File > Close: every other window unloaded, the database closed, the closed state.
    void mnuClose_Click();
    // File > Exit: unloads the main window, which ends the program.
    void mnuExit_Click();

    // --- closing rules of the commands ------------------------------------------------------------
    // Closes every window but the frame's companions, the list window and the window of the form
    // type the list window shows ("frm" + its form key). The first window that refuses ends it.
    void UnloadOtherForms();
    // Closes every window but the background, tutorial and quick-help windows, the list window too.
    // False when a window stays because its user kept it (his edit not dropped): it is the active
    // window again with its focus, and the command that swept opens nothing.
    bool UnloadChildForms();
    // Closes the list window, which asks about the form its screen holds and closes the screen;
    // false when the user keeps the form (his Cancel, or a save refused), as UnloadChildForms().
    bool closeListWindow();
    // Closes every window but the frame's companions and `keep`, as a command does before it opens
    // `keep`: the windows used last first, and the first that stays ends the sweep (the windows not
    // reached stay as they were); false then, as UnloadChildForms(). The one rule of every command
    // that sweeps.
    bool closeAllBut(const QStringList& keep);

    // --- opening a form type ----------------------------------------------------------------------
    // Whether COMPANY holds at least one row; nothing when it cannot be read.
    std::optional<bool> PayerExists();
    // True when there is a payer to work with; else tells why not: `noneMessage` when there is none,
    // the cause when the payers could not be read.
    bool PayerReady(const QString& noneMessage);
    // The Tax Forms command (and form-type toolbar button) of a form key: "1099MISC", "W3", "1096"...
    void openFormType(const QString& formKey);
    void cmdFind_Click();

    // --- commands offered ---------------------------------------------------------------------------
    // A command that opens windows is offered only while every window it opens is registered: a
    // Tax Forms item or form-type button needs the list window and its type's screen, the other
    // commands the windows MainCommands names. `control` is a menu item or toolbar button name.
    bool commandAvailable(const QString& control) const;
    // Sets every item and button again from the database state and the registry.
    void refreshCommands();

    // --- state --------------------------------------------------------------------------------------
    QString helpFile() const { return m_helpFile; }
    bool firstActivationDone() const { return m_firstActivationDone; }
    // Runs the activation (as Forms raises it when the window becomes active).
    void MDIForm_Activate();

    // --- Shell ------------------------------------------------------------------------------------
    QString caption() const override;
    void setCaption(const QString& caption) override;
    void setMenuEnabled(const QString& name, bool enabled) override;
    bool menuEnabled(const QString& name) const override;
    void setToolButtonEnabled(const QString& name, bool enabled) override;
    void setToolButtonVisible(const QString& name, bool visible) override;
    int toolButtonLeftTwips(const QString& name) const override;
    int widthTwips() const override;
    int heightTwips() const override;
    int backgroundWidthTwips() const override;
    void addChildWindow(QWidget* window) override;
    void showWindow(QWidget* window) override;
    bool closeDatabase() override;
    QString windowKeptOpen() const override { return m_keptOpen; }
    void endProgram(int exitCode = 0) override;
    void setStatusText(const QString& text) override;
    QString statusText() const override;
    void setPayerPanel(const QString& text) override { m_pnlPayer = text; }
    QString payerPanel() const override { return m_pnlPayer; }
    void setUpdatePanel(const QString& text) override { m_pnlUpdate = text; }
    QString updatePanel() const override { return m_pnlUpdate; }
    void setCompIndex(const QString& index) override { m_txtCompIndex = index; }
    QString compIndex() const override { return m_txtCompIndex; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    QAction* addItem(
        QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {});
    QAbstractButton* addButton(
        const char* name, int left, int width, const QString& caption, const QString& toolTip);

    bool MDIForm_Load();
    void MDIForm_Resize();
    void MDIForm_Unload();
    void runFirstActivation();
    void rolloverOffer();
    void chooseTaxFormPrinter();
    void showNamed(const QString& name);
    void placeBackground();
    void refreshKeyIndicator(vexa::ui::LockKey key);
    void fillFileWindowList();
    void takeScreenSize();
    QStringList windowsOpenedBy(const QString& control) const;
    void applyEnabled(const QString& control);
    bool menuShortcutOverride(QObject* watched, QEvent* event) const;
    // The first window outside the companions and `keep` still loaded.
    QWidget* windowStaying(const QStringList& keep) const;
    // The windows UnloadOtherForms() keeps.
    QStringList listWindowsKept() const;
    // True when a window outside the companions and `keep` stayed through a sweep; it is brought
    // forward with the focus it had.
    bool keptWindowStops(const QStringList& keep);
    // Makes the window a sweep left open the active one again, as its user left it.
    void bringBack(QWidget* kept);
    // The loaded window of the work area that holds the focus, if any (not a companion).
    QWidget* windowTyping() const;

    MainSteps m_steps;
    bool m_loaded = false;
    bool m_ended = false;
    bool m_firstActivationDone = false;
    bool m_closing = false;
    // The window the last sweep found its user keeping.
    QPointer<QWidget> m_keptWindow;
    // The caption of the window the last closeDatabase() found still open.
    QString m_keptOpen;
    QString m_helpFile;
    QString m_pnlPayer;
    QString m_pnlUpdate;
    QString m_txtCompIndex;

    QMdiArea* m_mdi = nullptr;
    QToolBar* m_toolBar = nullptr;
    QWidget* m_toolPanel = nullptr;
    QStatusBar* m_statusBox = nullptr;
    QWidget* m_statusPanel = nullptr;
    QMenu* m_fileMenu = nullptr;
    QList<QAction*> m_windowListActions;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QAbstractButton*> m_buttons;
    QHash<QString, QLabel*> m_panels;
    // What the database state last said of each item and button (unset: on).
    QHash<QString, bool> m_stateEnabled;
    // The form key of each Tax Forms item and form-type button; the menu item each picture button
    // runs.
    QHash<QString, QString> m_formKeyOf;
    QHash<QString, QString> m_itemOfButton;
    QPointer<frmBackground> m_background;

    // rptMain, rptPrint and rptPrintLaser: the report controls live as long as the window.
    ReportHost m_reports;
};
