#pragma once
// The work the main window's load, activation and close hand to other modules, as replaceable
// steps: the program wires the real routines (defaultMainSteps), tests wire recorders.
#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct MainSteps {
    // The program folder: the database, the lock file, the help file, last year's marker files.
    QString programFolder;

    // Switches the main window between a database open (-1) and none (-2).
    std::function<void(int state)> setDatabaseOpenState;
    // Opens the program database at `path`; true when it is open (and the open state is set).
    std::function<bool(const QString& path)> openProgramDatabase;
    // Why the last openProgramDatabase gave false: the cause to tell, an empty text when the file
    // is missing, nothing when the user was told already.
    std::function<std::optional<QString>()> openFailure;

    // The activation's upkeep, in order. A step that returns false or throws ends that activation
    // quietly: the steps after it are skipped until the next activation.
    struct Step {
        QString name;
        std::function<bool()> run;
    };
    std::vector<Step> activationSteps;

    // Offered when the window closes (Yes to "Would you like to back up your data now?"): closes the
    // database, copies the file and ends the program.
    std::function<void()> backupDatabase;
    // The 1096 figures of the list window's payer and form type.
    std::function<void()> buildTemp1096;
    // Yields once to the message loop.
    std::function<void()> yield;
    // Ends the program with the exit code once control is back in the event loop.
    std::function<void(int exitCode)> quit;
};

// The program's own routines.
MainSteps defaultMainSteps();
