// Pictures and descriptions of the export window and the e-filing guide, to look at by hand: run
// with efile_ui_tests --gtest_also_run_disabled_tests --gtest_filter='*Look*' and VEXA_SCREENSHOTS
// set to a folder.
#include "efile/ui/frmEfileGuide.h"
#include "efile/ui/frmTaxEfile.h"

#include "platform/ui/Forms.h"

#include "support/DemoDatabaseTest.h"
#include "support/MdiShell.h"
#include "support/UserInput.h"
#include "support/WindowLook.h"

#include <QComboBox>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using namespace vexa::test::input;

namespace {

// Loads the export window and the guide through the Forms registry over the demonstration
// database, shows both in one shell and saves pictures of them in successive states. The test
// holds no expectations, so a pass says nothing about how the windows look.
class EfileLook : public vexa::test::DemoDatabaseTest {
protected:
    void SetUp() override
    {
        DemoDatabaseTest::SetUp();
        Forms::reset();
        Forms::registerFactory(u"frmTaxEfile"_s, [] { return new frmTaxEfile; });
        Forms::registerFactory(u"frmEfileGuide"_s, [] { return new frmEfileGuide; });
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the windows go while their factories, the database fixture and
        // the shell still stand, since members are destroyed only after TearDown.
        Forms::unloadAllExcept({});
        settle();
        Forms::reset();
        DemoDatabaseTest::TearDown();
    }
    vexa::test::MdiShell shell;
};

TEST_F(EfileLook, DISABLED_Screenshots)
{
    auto* w = qobject_cast<frmTaxEfile*>(Forms::load(u"frmTaxEfile"_s));
    shell.showWindow(w);
    auto* guide = qobject_cast<frmEfileGuide*>(Forms::load(u"frmEfileGuide"_s));
    shell.showWindow(guide);
    QCoreApplication::sendPostedEvents();
    settle();
    vexa::test::saveLook(w, u"frmTaxEfile_open"_s);
    // Matches by the start of the name, first hit only; with no match nothing is picked and the
    // next picture still shows the window as opened.
    for (int i = 0; i < w->cboPayer->count(); ++i)
        if (w->cboPayer->itemText(i).startsWith(u"Demo Cabinet Works"_s)) {
            pick(w->cboPayer, i);
            break;
        }
    vexa::test::saveLook(w, u"frmTaxEfile_payer"_s);
    // Tabs 0 to 2 give frmEfileGuide_0 to frmEfileGuide_2; a tab added to the guide needs this
    // bound raised.
    for (int tab = 0; tab < 3; ++tab) {
        guide->tabEfileGuide->setCurrentIndex(tab);
        vexa::test::saveLook(guide, u"frmEfileGuide_%1"_s.arg(tab));
    }
}

} // namespace
