#pragma once
// The demonstration file with every window of the program registered, as the tests that open a form's
// screen start; a failure the program logs while the test runs fails the test unless the test expects
// it. EntryWindowTest has the tax form list window loaded as well.
#include "app/RegisterWindows.h"
#include "common/morvconst.h"
#include "support/ListWindowTest.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace vexa::test {

class ProgramWindowsTest : public ListWindowTest<> {
protected:
    void SetUp() override
    {
        ListWindowTest::SetUp();
        morvconst::EnsureEINValidation();
        logAtStart = FailureLogMark::of(handle());
        RegisterWindows();
    }
};

class EntryWindowTest : public ProgramWindowsTest {
protected:
    void SetUp() override
    {
        ProgramWindowsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadList());
    }

    // A form's screen shown beside the list window, the demonstration payer chosen in the list.
    void showBeside(QWidget* screen)
    {
        shell.showWindow(screen);
        QCoreApplication::sendPostedEvents();
        input::pick(list->cboCompany,
            list->cboCompany->findText(QStringLiteral("Demo Cabinet Works Inc"), Qt::MatchContains));
    }
};

} // namespace vexa::test
