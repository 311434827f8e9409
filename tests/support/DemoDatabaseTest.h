#pragma once
// The demonstration database opened through DBObj: a copy the build made, in the test's own folder.
#include "support/DatabaseTest.h"
#include "support/TestPaths.h"

#include <QString>

namespace vexa::test {

class DemoDatabaseTest : public DatabaseTest {
protected:
    void SetUp() override { openDemo(); }

    void openDemo()
    {
        demo = copyDemoDatabase(dir.path());
        ASSERT_FALSE(demo.isEmpty());
        open(demo);
    }

    QString demo;
};

} // namespace vexa::test
