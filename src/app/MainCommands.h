#pragma once
// The commands of the main window's File, View, Data, Reports, Utilities and Help menus (the Tax
// Forms menu is the main window's own). Each handler keeps its menu control's name; the toolbar's
// payer, recipient, print and help buttons reach the same handlers through their menu items.
//
// Windows that belong to other parts of the program are loaded by name through the window
// registry. A command that opens windows is offered only while all of them are registered, so a
// window registered at start-up brings its commands with it.
#include "common/RolloverOffer.h"

#include <QDialog>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QComboBox;
class QLabel;
class QPushButton;
class frmMain;

// General Printer Setup's window: the installed printers, the user's default printer chosen, and a
// line that says what choosing one changes. "Set as Default" accepts; Cancel, Esc and the close box
// change nothing. Without a printer there is nothing to choose and the window says so.
class PrinterChoice : public QDialog {
    Q_OBJECT
public:
    PrinterChoice(const QStringList& printers, const QString& current, QWidget* owner = nullptr);
    QString chosenPrinter() const;

    QLabel* lblPrinter = nullptr;
    QComboBox* cboPrinter = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

class MainCommands : public QObject {
    Q_OBJECT
public:
    explicit MainCommands(frmMain& main);

    // File
    void mnuOpen_Click();
    void mnuRepair_Click();
    // View
    void mnuVtool_Click();
    void mnuVstatus_Click();
    // Data
    void mnuComp_Click();
    void mnuEmploy_Click();
    void mnuPayeeErr_Click();
    // Reports
    void mnuElectronicFiling_Click();
    void mnuEfileSite_Click();
    void mnuRequest_Click();
    void mnuTaxPrint_Click();
    void mnuPayerInfo_Click();
    void mnuTaxPrinter_Click();
    void mnuPrinter_Click();
    // Utilities
    void mnuBakRes_Click();
    void mnuCompact_Click();
    void mnuImportLastYear_Click();
    // Help
    void mnuTutorial_Click();
    void mnuCont_Click();
    void mnuInstructions_Click();
    void mnuUpdate_Click();
    void mnuZentarTaxForms_Click();

    // The windows a command of these menus opens, by its menu item ("mnuComp"); empty for the
    // commands that open none.
    static QStringList windowsOpenedBy(const QString& item);

    // General Printer Setup makes the chosen printer the user's default printer; true when it did.
    // Tests replace it; an empty function restores the real one.
    using DefaultPrinterSetter = std::function<bool(const QString& printer)>;
    static void setDefaultPrinterSetter(DefaultPrinterSetter setter);
    // The printers General Printer Setup offers, and the one chosen at first: the installed ones and
    // the user's default. Tests replace it; an empty function restores the real one.
    using PrinterList = std::function<std::pair<QStringList, QString>()>;
    static void setPrinterList(PrinterList list);

private:
    // Loads a window by name and shows it modeless; null when no such window is registered.
    QWidget* showModeless(const QString& name);
    // Before the command of menu `item` loads its window, which works alone: false, and the command
    // opens nothing, when a window its user kept stays (see frmMain::closeAllBut()).
    bool openAlone(const QString& item);
    void showOpenWindow(int mode);
    void showRollover(RolloverOffer::Mode mode, bool modal);

    frmMain& m_main;
};

// Connects every command of these menus to its menu item (by the item's name) and the toolbar
// buttons that share them; returns the commands object, which the main window owns.
MainCommands* connectMainCommands(frmMain& main);
