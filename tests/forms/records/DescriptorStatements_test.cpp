// Every statement the catalog's descriptors generate prepares against the shipped database: a column
// or table named wrongly in a catalog file fails here, not at run time.
#include "support/DatabaseCopy.h"
#include "support/DescriptorStatements.h"
#include "support/QtPrinters.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

TEST(DescriptorStatements, EveryGeneratedStatementPrepares)
{
    const vexa::test::DatabaseCopy copy;
    const QString& path = copy.path;
    ASSERT_FALSE(path.isEmpty());
    const QList<vexa::test::GeneratedStatement> statements = vexa::test::descriptorStatements();
    ASSERT_FALSE(statements.isEmpty());
    EXPECT_EQ(vexa::test::unpreparedStatements(path, statements), QStringList());
}

// The check itself catches a misnamed column and a doubled one.
TEST(DescriptorStatements, AWrongColumnDoesNotPrepare)
{
    const vexa::test::DatabaseCopy copy;
    const QString& path = copy.path;
    const QStringList failures = vexa::test::unpreparedStatements(path,
        { { QStringLiteral("misnamed"),
              QStringLiteral("UPDATE [1099MISC] SET [P_NAMES] = ? WHERE COMPFEDID = ?") },
            { QStringLiteral("doubled"), QStringLiteral("CREATE TABLE [Export_X] ([A] TEXT, [a] TEXT)") },
            { QStringLiteral("sound"),
                QStringLiteral("UPDATE [1099MISC] SET [P_NAME] = ? WHERE COMPFEDID = ?") } });
    ASSERT_EQ(failures.size(), 2);
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral("misnamed: ")));
    EXPECT_TRUE(failures[1].startsWith(QStringLiteral("doubled: ")));
}
