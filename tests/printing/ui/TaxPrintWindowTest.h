#pragma once
// The print selection window on a database fixture `Base`, shown in a work area, with the steps a
// user takes in it.
#include "printing/ui/frmTaxPrint.h"

#include "common/SharedState.h"
#include "platform/ui/Forms.h"

#include "support/MdiShell.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

namespace vexa::test {

template <class Base> class TaxPrintWindowTest : public Base {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Base::SetUp());
        showWindow();
    }
    void TearDown() override
    {
        closeWindow();
        Base::TearDown();
    }

    void showWindow()
    {
        Forms::reset();
        sharedState().reset();
        Forms::registerFactory(QStringLiteral("frmTaxPrint"), [] { return new frmTaxPrint; });
        w = qobject_cast<frmTaxPrint*>(Forms::load(QStringLiteral("frmTaxPrint")));
        ASSERT_TRUE(w);
        shell.showWindow(w);
    }
    // Puts back the print run the window would use and lets every window go.
    void closeWindow()
    {
        installPrintRun({});
        Forms::unloadAllExcept({});
        input::settle();
        Forms::reset();
    }

    void choosePayer(const QString& name)
    {
        input::pick(w->cboPayer, w->cboPayer->findText(name, Qt::MatchStartsWith));
    }
    void choose(const QString& formKey) { input::click(w->formOptions.value(formKey)); }
    // A click on a line of a list (with Ctrl, added to the lines selected before).
    static void clickLine(QListWidget* list, int row, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, keys, list->visualItemRect(list->item(row)).center());
    }

    TestPrompts prompts;
    MdiShell shell;
    frmTaxPrint* w = nullptr;
};

} // namespace vexa::test
