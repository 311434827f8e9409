// Pictures of the small windows for a person to look at: run with
//   app_tests --gtest_also_run_disabled_tests --gtest_filter='*Look*'
// and VEXA_SCREENSHOTS set to a folder.
#include "app/frmAbout.h"
#include "app/frmArchive.h"
#include "app/frmInstructions.h"
#include "app/frmQuickHelp.h"
#include "app/frmRollOverMsg.h"
#include "app/frmSearch.h"
#include "app/frmTutorial.h"

#include "SmallWindowsFixture.h"

#include <QDir>
#include <QLineEdit>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

using Look = vexa::test::SmallWindowTest;

// Each window is fetched from the registry, put into the state wanted and grabbed to a PNG; the
// checks cover only the folder setting and the saving, never the look.
TEST_F(Look, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    // Without a folder the test ends here, before a window is loaded.
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    auto save = [&](QWidget* w, const QString& name) {
        w->show();
        // The picture is taken of the outer window, not of the form alone.
        QWidget* outer = vexa::ui::OuterWindow(w);
        outer->adjustSize();
        EXPECT_TRUE(outer->grab().save(QDir(out).filePath(name + u".png"_s)));
    };
    // SetUp resets the shared state, so the key is set here, before the first window is fetched.
    sharedState().SelectedFormKey = u"1099MISC"_s;
    save(Forms::get<frmInstructions>(), u"frmInstructions"_s);
    save(Forms::get<frmQuickHelp>(), u"frmQuickHelp"_s);
    QCoreApplication::setApplicationVersion(u"13.01.0045"_s);
    save(Forms::get<frmAbout>(), u"frmAbout"_s);
    auto* t = Forms::get<frmTutorial>();
    // One window serves all five tabs, giving frmTutorial_0.png to frmTutorial_4.png.
    for (int i = 0; i < 5; ++i) {
        t->tabTutorial->setCurrentIndex(i);
        save(t, u"frmTutorial_%1"_s.arg(i));
    }
    auto* r = Forms::get<frmRollOverMsg>();
    r->setMode(RolloverOffer::Mode::Main);
    save(r, u"frmRollOverMsg_Main"_s);
    Forms::unload(r);
    // Delivers pending deferred deletes, so the None mode starts on a new window rather than on
    // one already set to Main.
    settle();
    r = Forms::get<frmRollOverMsg>();
    r->setMode(RolloverOffer::Mode::None);
    save(r, u"frmRollOverMsg_None"_s);
    save(Forms::get<frmSearch>(), u"frmSearch"_s);
    save(Forms::get<frmArchive>(), u"frmArchive"_s);
    fakeShell.main.show();
    EXPECT_TRUE(fakeShell.main.grab().save(QDir(out).filePath(u"workarea.png"_s)));
}

} // namespace
