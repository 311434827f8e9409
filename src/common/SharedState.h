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
    // The user closed the tutorial: it does not open by itself again until the program starts anew.
    bool TutorialClosed = false;

    // ---- what the list window, its entry screen and the print selection window hand each other ----
    // The list window's chosen payer (its txtCompID): the COMPANYID as text, empty while none is
    // chosen. The entry screen reads and writes its forms under it.
    QString ListCompanyID;
    // The list window's working index (lblWorkingIndex), which the amount boxes copy into txtIndex.
    QString WorkingIndex;
    // The list window is in its entry state: a new form or recipient is being entered (its Delete
    // reads "&Cancel").
    bool EntryState = false;
    // The last Update of an entry screen saved its form; a new recipient's form was added.
    bool FormSaved = false;
    bool NewFormAdded = false;
    // The user clicked the void box of an entry screen.
    bool VoidRequested = false;
    // The payer (its chooser text) the print selection window and the list window preselect, the
    // payer's name, the link (a form key) and the recipient TIN to preselect when printing.
    QString SelectedPayerID;
    QString SelectedPayerName;
    QString SelectedFormLink;
    QString PrintPayeeTIN;
    // The recipient last picked in either list of the list window (its TIN and number), which the
    // entry screen's SetSSN binds to.
    QString PickedTIN;
    int PickedPersID = 0;
    // The filing method ("P" paper, "E" electronic, "A" all) of the 1096 and of the W-3 that the
    // print selection window's panel and printed list use; the 1096 and W-3 screens share them.
    QString FilingMethod1096 = QStringLiteral("P");
    QString FilingMethodW3 = QStringLiteral("P");

    // The payer the payer window hands the import preparation window (its Data File button).
    struct ImportPayer {
        QString caption; // name and second name line, as the window's title line shows them
        QString companyID;
        QString tin; // the EIN, else the SSN
        QString name1;
        QString name2;
        QString address1;
        QString address2;
        QString cityStateZip;
        QString phone;
        bool operator==(const ImportPayer&) const = default;
    };
    ImportPayer ImportPayerShown;

    void reset() { *this = SharedState {}; }
};

SharedState& sharedState();
