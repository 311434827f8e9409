#include "common/upkeep/Activation.h"

#include "common/LogFile.h"
#include "common/SchemaUpgrades.h"
#include "common/SharedState.h"
#include "platform/ui/Forms.h"
#include "platform/vb/vb.h"

#include <QWidget>

namespace modStartup {

void TutorialClosed()
{
    sharedState().TutorialClosed = true;
}

void ShowTutorialAtStart()
{
    if (sharedState().TutorialClosed || !TutorialFlagSet())
        return;
    // A tutorial window that cannot be made is no reason to stop the caller.
    vexa::vb::trapped([] {
        if (QWidget* tutorial = Forms::load(QStringLiteral("frmTutorial")))
            tutorial->show();
    });
}

bool ActivationUpkeep()
{
    if (!UpgradeSchema())
        return false;
    ShowTutorialAtStart();
    vexa::vb::DoEvents();
    return true;
}

} // namespace modStartup
