#include "app/MainSteps.h"

#include "common/DataListWindow.h"
#include "common/DatabaseOpenState.h"
#include "common/ProgramDatabase.h"
#include "common/SharedState.h"
#include "common/ui/SharedWindows.h"
#include "common/upkeep/Activation.h"
#include "efile/modEfile.h"
#include "platform/os/Folders.h"
#include "platform/prompts/Prompts.h"
#include "transmittals/mod1096.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

MainSteps defaultMainSteps()
{
    MainSteps steps;
    steps.programFolder = vexa::os::ProgramFolder();
    steps.setDatabaseOpenState = modStartup::SetDatabaseOpenState;
    // Why the last opening through these steps failed; kept beside them, so that steps whose opening
    // is replaced tell nothing of an earlier one.
    auto failure = std::make_shared<std::optional<QString>>(QString());
    steps.openProgramDatabase = [failure](const QString& path) {
        *failure = QString();
        if (!morvconst::OpenProgramDatabase(path)) {
            *failure = morvconst::ProgramDatabaseOpenFailure();
            return false;
        }
        // An e-file export cut short last time: its workbook takes its name, or is named where it is
        // kept; its leftovers go.
        QString told;
        modEfile::settleInterruptedExports(&told);
        if (!told.isEmpty())
            vexa::prompts::prompts().MsgBox(told, vexa::prompts::vbExclamation + vexa::prompts::vbOKOnly);
        return true;
    };
    steps.openFailure = [failure] { return *failure; };
    // The upkeep keeps its own order and yields to the message loop itself once it is through.
    steps.activationSteps = { { u"ActivationUpkeep"_s, [] { return modStartup::ActivationUpkeep(); } } };
    steps.yield = {};
    steps.backupDatabase = [] { morvconst::BackupDatabase(); };
    // The paper 1096 row of the list window's payer and form type; nothing while no payer is chosen.
    steps.buildTemp1096 = [] {
        const DataListWindow* list = loadedDataList();
        bool isNumber = false;
        const int payer = sharedState().ListCompanyID.trimmed().toInt(&isNumber);
        if (list && isNumber)
            mod1096::BuildTemp1096(payer, list->formKey());
    };
    steps.quit
        = [](int exitCode) { QTimer::singleShot(0, qApp, [exitCode] { QCoreApplication::exit(exitCode); }); };
    return steps;
}
