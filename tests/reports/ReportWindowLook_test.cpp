// Pictures and descriptions of the report window, to look at by hand: run with
//   reports_tests --gtest_also_run_disabled_tests --gtest_filter='*Look*'
// and VEXA_SCREENSHOTS set to a folder.
#include "ReportsOnDemo.h"

#include "reports/ui/frmPrintCriteria.h"

#include "common/SharedState.h"
#include "platform/ui/Forms.h"

#include "support/MdiShell.h"
#include "support/UserInput.h"
#include "support/WindowLook.h"

#include <QComboBox>

using namespace Qt::StringLiterals;
using namespace vexa::test::input;

namespace {

class ReportWindowLook : public vexa::test::ReportsOnDemo {
protected:
    // The windows go first, and settle lets their pending events run, while the report host and
    // database they use still exist. The base class then takes those down.
    void TearDown() override
    {
        Forms::unloadAllExcept({});
        settle();
        Forms::reset();
        ReportsOnDemo::TearDown();
    }
    vexa::test::MdiShell shell;
};

// The DISABLED_ prefix keeps gtest from running this unless disabled tests are asked for.
TEST_F(ReportWindowLook, DISABLED_Screenshots)
{
    Forms::reset();
    sharedState().reset();
    Forms::registerFactory(u"frmPrintCriteria"_s, [] { return new frmPrintCriteria; });
    auto* w = qobject_cast<frmPrintCriteria*>(Forms::load(u"frmPrintCriteria"_s));
    shell.showWindow(w);
    settle();
    vexa::test::saveLook(w, u"frmPrintCriteria_open"_s);
    // Matches the start of the entry, so text after the payer's name doesn't matter. If no entry
    // matches, the second picture shows the payer box unchanged.
    for (int i = 0; i < w->cboPayer->count(); ++i)
        if (w->cboPayer->itemText(i).startsWith(u"Demo Cabinet Works"_s)) {
            pick(w->cboPayer, i);
            break;
        }
    vexa::test::saveLook(w, u"frmPrintCriteria_payer"_s);
}

} // namespace
