#include "app/frmMain.h"

#include <gtest/gtest.h>

#include <QMdiArea>

TEST(frmMain, OpensAsTheProgramFrame)
{
    frmMain w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vexa for 2013"));
    ASSERT_NE(w.mdiArea(), nullptr);
    EXPECT_EQ(w.centralWidget(), w.mdiArea());
}
