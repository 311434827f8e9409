#include "app/MainSteps.h"

#include "common/DBObj.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "common/morvconst.h"
#include "platform/os/Folders.h"
#include "platform/vb/vb.h"

#include <QCoreApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The database-open state as the main window shows it: menus and buttons that need a database.
void applyDatabaseOpenState(int state)
{
    Shell* s = shell();
    sharedState().DatabaseOpenState = state == -1 ? -1 : -2;
    if (!s)
        return;
    const bool open = state == -1;
    if (open)
        s->setCaption(u"Vexa for 2013 - [ "_s + dbObj().GetDBName() + u" ]"_s);
    for (const QString& item : { u"mnuOpen"_s, u"mnuRepair"_s, u"butopen"_s })
        s->setMenuEnabled(item, !open);
    for (const QString& menu : { u"mnuView"_s, u"mnuData"_s, u"mnuTaxForm"_s, u"mnuReports"_s, u"mnuWin"_s,
             u"mnuHelp"_s, u"mnuMaintenance"_s })
        s->setMenuEnabled(menu, open);
    for (const QString& button : { u"butPrint"_s, u"butemployees"_s, u"butCompanies"_s, u"cmdW2"_s,
             u"cmdW3"_s, u"cmd1098"_s, u"cmd1099B"_s, u"cmdDIV"_s, u"cmdINT"_s, u"cmdMISC"_s, u"cmd1099R"_s,
             u"cmd1099S"_s, u"cmd1096"_s, u"cmdFind"_s, u"butHelp"_s }) {
        s->setToolButtonEnabled(button, open);
        s->setToolButtonVisible(button, open);
    }
}

bool openDatabase(const QString& path)
{
    if (dbObj().isOpen())
        dbObj().CloseDB();
    dbObj().DatabaseName(path);
    if (!dbObj().OpenDB())
        return false;
    sharedState().DatabasePath = path;
    applyDatabaseOpenState(-1);
    return true;
}

} // namespace

MainSteps defaultMainSteps()
{
    MainSteps steps;
    steps.programFolder = vexa::os::ProgramFolder();
    steps.setDatabaseOpenState = applyDatabaseOpenState;
    steps.openProgramDatabase = openDatabase;
    steps.activationSteps = {
        { u"EIN_Validation"_s, [] { return morvconst::EnsureEINValidation(); } },
        { u"FixEINValidation"_s,
            [] {
                morvconst::FixEINValidation();
                return true;
            } },
    };
    steps.yield = [] { vexa::vb::DoEvents(); };
    steps.quit
        = [](int exitCode) { QTimer::singleShot(0, qApp, [exitCode] { QCoreApplication::exit(exitCode); }); };
    return steps;
}
