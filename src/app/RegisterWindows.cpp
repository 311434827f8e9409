#include "app/RegisterWindows.h"

#include "app/frmAbout.h"
#include "app/frmArchive.h"
#include "app/frmBackground.h"
#include "app/frmInstructions.h"
#include "app/frmOpen.h"
#include "app/frmQuickHelp.h"
#include "app/frmRollOverMsg.h"
#include "app/frmSearch.h"
#include "app/frmTutorial.h"
#include "payers/ui/frmCompany.h"
#include "platform/ui/Forms.h"

using namespace Qt::StringLiterals;

// One line a window, under the window's name.
void RegisterWindows()
{
    Forms::registerFactory(u"frmBackground"_s, [] { return new frmBackground; });
    Forms::registerFactory(u"frmQuickHelp"_s, [] { return new frmQuickHelp; });
    Forms::registerFactory(u"frmTutorial"_s, [] { return new frmTutorial; });
    Forms::registerFactory(u"frmRollOverMsg"_s, [] { return new frmRollOverMsg; });
    Forms::registerFactory(u"frmSearch"_s, [] { return new frmSearch; });
    Forms::registerFactory(u"frmAbout"_s, [] { return new frmAbout; });
    Forms::registerFactory(u"frmInstructions"_s, [] { return new frmInstructions; });
    Forms::registerFactory(u"frmOpen"_s, [] { return new frmOpen; });
    Forms::registerFactory(u"frmCompany"_s, [] { return new frmCompany; });
    Forms::registerFactory(u"frmArchive"_s, [] { return new frmArchive; });
}
