// The list window's Close takes the screen beside it along: a screen that stays (its user keeps what
// he typed on it) keeps the list window open with it, and the next Close, once the screen lets go,
// closes both.
#include "common/SharedState.h"
#include "formlist/ui/frmDataList.h"
#include "forms/core/FormRegistry.h"
#include "platform/ui/Forms.h"

#include "support/ListWindowTest.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::test::input;

namespace {

// A transmittal screen whose user keeps his typing while `keeps` is set.
class KeptScreen : public QLabel {
public:
    bool keeps = true;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (keeps)
            e->ignore();
        else
            QLabel::closeEvent(e);
    }
};

class ListCloseKeptScreen : public vexa::test::ListWindowTest<> {
protected:
    vexa::test::TestPrompts prompts;
};

TEST_F(ListCloseKeptScreen, AScreenThatStaysKeepsTheListWindowOpen)
{
    for (const char16_t* key : { u"W3", u"W3C", u"1096" }) {
        const vexa::forms::FormDescriptor* form = vexa::forms::findForm(QString::fromUtf16(key));
        ASSERT_TRUE(form && form->transmittal);
        SCOPED_TRACE(form->key.toStdString());
        Forms::registerFactory(form->windowName, [] { return new KeptScreen; });
        ASSERT_NO_FATAL_FAILURE(loadList());
        openForm(form->key);
        QPointer<KeptScreen> screen = static_cast<KeptScreen*>(Forms::load(form->windowName));
        ASSERT_TRUE(screen);
        shell.addChildWindow(screen);
        shell.showWindow(screen);
        settle();
        const bool entering = sharedState().EntryState;

        click(list->cmdClose);
        settle();
        ASSERT_TRUE(list);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(Forms::loaded(u"frmDataList"_s), list.data());
        EXPECT_EQ(Forms::loaded(form->windowName), screen.data());
        EXPECT_EQ(sharedState().EntryState, entering);

        screen->keeps = false;
        click(list->cmdClose);
        settle();
        EXPECT_FALSE(list);
        EXPECT_FALSE(screen);
    }
}

} // namespace
