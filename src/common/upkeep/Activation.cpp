#include "common/upkeep/Activation.h"

#include "common/LogFile.h"
#include "common/SchemaUpgrades.h"
#include "platform/ui/Forms.h"
#include "platform/vb/vb.h"

#include <QWidget>

namespace modStartup {

namespace {

bool tutorialClosed = false;

} // namespace

void TutorialClosed()
{
    tutorialClosed = true;
}

void ShowTutorialAtStart()
{
    if (tutorialClosed || !TutorialFlagSet())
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
