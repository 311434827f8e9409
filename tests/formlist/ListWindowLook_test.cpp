// Pictures and descriptions of the list window, to look at by hand: run with
//   formlist_tests --gtest_also_run_disabled_tests --gtest_filter='*Look*'
// and VEXA_SCREENSHOTS set to a folder.
#include "ListFixture.h"

#include "formlist/ui/frmDataList.h"
#include "forms/core/FormRegistry.h"
#include "platform/ui/Forms.h"

#include "support/ListWindowTest.h"
#include "support/RecordingEntryScreen.h"
#include "support/UserInput.h"
#include "support/WindowLook.h"

#include <QComboBox>

using namespace Qt::StringLiterals;
using namespace vexa::test::input;

namespace {

class Screen : public QWidget, public vexa::test::RecordingEntryScreen {
public:
    using RecordingEntryScreen::RecordingEntryScreen;
};

using ListWindowLook = vexa::test::ListWindowTest<vexa::test::ListFixture>;

TEST_F(ListWindowLook, DISABLED_Screenshots)
{
    const vexa::forms::FormDescriptor& misc = *vexa::forms::findForm(u"1099MISC"_s);
    Forms::registerFactory(misc.windowName, [&misc] {
        auto* s = new Screen(misc.key);
        s->setObjectName(misc.windowName);
        return s;
    });
    loadList();
    vexa::test::saveLook(list, u"frmDataList_open"_s);
    openForm(misc.key);
    pick(list->cboCompany, list->cboCompany->findText(u"Demo Cabinet Works Inc"_s, Qt::MatchContains));
    vexa::test::saveLook(list, u"frmDataList_payer"_s);
}

} // namespace
