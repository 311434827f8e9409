// Pictures and descriptions of the import preparation window, to look at by hand: run with
//   import_ui_tests --gtest_also_run_disabled_tests --gtest_filter='*Look*'
// and VEXA_SCREENSHOTS set to a folder.
#include "import/ui/frmDataImportPrep.h"

#include "common/SharedState.h"
#include "platform/ui/Forms.h"

#include "support/DemoDatabaseTest.h"
#include "support/MdiShell.h"
#include "support/ProcessSettings.h"
#include "support/TestPaths.h"
#include "support/UserInput.h"
#include "support/WindowLook.h"

#include <QComboBox>

using namespace Qt::StringLiterals;
using namespace vexa::test::input;

namespace {

// Opens the import preparation window for a demo payer and saves its look twice, as opened and
// with a form entry picked; nothing is asserted, so the result is judged by eye. The test fills
// the shared payer before it loads the window, and teardown unloads the window while the shell
// that shows it still exists.
class ImportWindowLook : public vexa::test::DemoDatabaseTest {
protected:
    void TearDown() override
    {
        Forms::unloadAllExcept({});
        settle();
        Forms::reset();
        // Ends the override before the base teardown; does nothing if the test never set it.
        home.reset();
        DemoDatabaseTest::TearDown();
    }
    vexa::test::MdiShell shell;
    std::optional<vexa::test::EnvironmentValue> home;
};

TEST_F(ImportWindowLook, DISABLED_Screenshots)
{
    home.emplace("VEXA_HOME", vexa::test::programFolder().toUtf8());
    Forms::reset();
    sharedState().reset();
    // Filled after the reset above and before the window is shown, which takes its payer from
    // here.
    sharedState().ImportPayerShown = { .caption = u"Demo Cabinet Works Inc "_s,
        .companyID = u"1"_s,
        .tin = u"04-5550117"_s,
        .name1 = u"Demo Cabinet Works Inc"_s,
        .name2 = {},
        .address1 = u"100 Demo Way"_s,
        .address2 = {},
        .cityStateZip = u"Springfield, IL 62701"_s,
        .phone = u"2175550100"_s };
    Forms::registerFactory(u"frmDataImportPrep"_s, [] { return new frmDataImportPrep; });
    auto* w = qobject_cast<frmDataImportPrep*>(Forms::load(u"frmDataImportPrep"_s));
    shell.showWindow(w);
    settle();
    vexa::test::saveLook(w, u"frmDataImportPrep_open"_s);
    // The pick enables Reset DB and Template and moves the focus to the count box; Import stays
    // disabled without a count.
    pick(w->cboTaxForm, w->cboTaxForm->findText(u"1099MISC"_s));
    vexa::test::saveLook(w, u"frmDataImportPrep_entry"_s);
}

} // namespace
