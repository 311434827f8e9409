#include "app/MainSteps.h"

#include "common/DatabaseOpenState.h"
#include "common/ProgramDatabase.h"
#include "common/upkeep/Activation.h"
#include "platform/os/Folders.h"

#include <QCoreApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

MainSteps defaultMainSteps()
{
    MainSteps steps;
    steps.programFolder = vexa::os::ProgramFolder();
    steps.setDatabaseOpenState = modStartup::SetDatabaseOpenState;
    steps.openProgramDatabase = [](const QString& path) { return morvconst::OpenProgramDatabase(path); };
    // The upkeep keeps its own order and yields to the message loop itself once it is through.
    steps.activationSteps = { { u"ActivationUpkeep"_s, [] { return modStartup::ActivationUpkeep(); } } };
    steps.yield = {};
    steps.backupDatabase = [] { morvconst::BackupDatabase(); };
    steps.quit
        = [](int exitCode) { QTimer::singleShot(0, qApp, [exitCode] { QCoreApplication::exit(exitCode); }); };
    return steps;
}
