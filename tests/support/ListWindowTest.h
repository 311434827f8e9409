#pragma once
// The tax form list window as the main window loads it, in a work area of the test's own, over the
// database of `Database`: the demonstration file unless the fixture brings rows of its own. The
// window registry and the shared state start empty; what the fixture registers before loadList is
// there for the list window to open.
#include "common/SharedState.h"
#include "formlist/ui/frmDataList.h"
#include "platform/ui/Forms.h"
#include "support/DemoDatabaseTest.h"
#include "support/MdiShell.h"
#include "support/UserInput.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace vexa::test {

template <class Database = DemoDatabaseTest> class ListWindowTest : public Database {
protected:
    void SetUp() override
    {
        Database::SetUp();
        Forms::reset();
        sharedState().reset();
    }
    void TearDown() override
    {
        Forms::unloadAllExcept({});
        input::settle();
        Forms::reset();
        Database::TearDown();
    }

    // Registers the list window (no pause after a save) and loads it into the work area.
    void loadList()
    {
        Forms::registerFactory(QStringLiteral("frmDataList"), [] {
            auto* w = new frmDataList;
            w->savePause = 0;
            return w;
        });
        list = qobject_cast<frmDataList*>(Forms::load(QStringLiteral("frmDataList")));
        ASSERT_TRUE(list);
        shell.addChildWindow(list);
    }
    // Tax Forms > the form type: the list window set to it, shown and reset.
    void openForm(const QString& key)
    {
        list->setFormKey(key);
        list->ShowDataList();
        QCoreApplication::sendPostedEvents();
    }

    StatusShell shell;
    QPointer<frmDataList> list;
};

} // namespace vexa::test
