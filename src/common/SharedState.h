#pragma once
// Values the system's windows and modules hand each other (VB's public module variables and the
// controls other windows read). One instance for the program; tests reset it.
#include <QString>

struct SharedState {
    // Path of the open database file; empty when none is open.
    QString DatabasePath;
    // -1 open, -2 closed (the values the database-open state is set with).
    int DatabaseOpenState = -2;
    // A backup or restore ran: the program ends without offering another backup.
    bool BackupDone = false;
    // The rollover script was started: no backup offer either.
    bool RolloverStarted = false;
    // The main window's first-activation steps ran.
    bool FirstActivationDone = false;
    // What the open window does with the chosen file: 1 open it, 2 repair it (set before it is shown).
    int OpenWindowMode = 0;
    // The list window's form key when it unloaded; the instructions window preselects from it.
    QString SelectedFormKey;
    // Which window's lists the search window works on: the tax form list window's or the print
    // selection window's (the list window wins when both are set).
    bool FindEnabled = false;
    bool PrintFindEnabled = false;
    // The rollover offer's answer: -1 Yes, 0 Not Now; kept when the offer is closed otherwise.
    int RolloverAnswer = 0;

    void reset() { *this = SharedState{}; }
};

SharedState& sharedState();
