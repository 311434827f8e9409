#include "common/upkeep/Activation.h"

#include "common/LogFile.h"
#include "common/SchemaUpgrades.h"
#include "common/morvconst.h"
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
    try {
        if (!morvconst::EnsureEINValidation())
            return false;
        AddStateTaxID();
        Add1099BBox14B();
        Add1099MISCStateIDB();
        Add1099RStateLineB();
        morvconst::FixEINValidation();
        AddW2CFullName();
        AddW3CKindOfEmployer();
        BareRecipientLastNames();
        EnsureLogFile();
        ShowTutorialAtStart();
        vexa::vb::DoEvents();
        return true;
    } catch (const vexa::vb::VbError&) {
        return false;
    }
}

} // namespace modStartup
