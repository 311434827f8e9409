#include "common/DbRoutines.h"

#include "support/DatabaseTest.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class DbRoutinesTest : public vexa::test::DatabaseTest {
protected:
    vexa::test::TestPrompts prompts;
};

TEST_F(DbRoutinesTest, RunBindsReadsBackAndReportsAFailureAsFalse)
{
    EXPECT_TRUE(DbRoutines::run(
        u"INSERT INTO LogFile (ComputerName) VALUES (?)"_s, u"Test.Insert"_s, { u"o'neil"_s }));
    EXPECT_EQ(
        DbRoutines::scalar(u"SELECT COUNT(*) FROM LogFile WHERE ComputerName = ?"_s, { u"o'neil"_s }).toInt(),
        1);

    QStringList names;
    EXPECT_TRUE(DbRoutines::readSnap(
        u"SELECT ComputerName, NULL AS NoValue FROM LogFile WHERE ComputerName = ?"_s, { u"o'neil"_s },
        [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext())
                names << DbRoutines::text(rs, u"computername"_s) + u'|' + DbRoutines::text(rs, u"NoValue"_s);
        }));
    EXPECT_EQ(names, QStringList { u"o'neil|"_s });

    // A statement that fails is logged under its label and reported, never thrown.
    EXPECT_FALSE(DbRoutines::run(u"DELETE FROM NoSuchTable"_s, u"Test.Delete"_s));
    expectedFailures = 1;
    EXPECT_EQ(value(u"SELECT CalledFrom FROM SQLErrors"_s).toString(), u"Test.Delete"_s);
}

TEST_F(DbRoutinesTest, NothingToReadIsAnInvalidValue)
{
    EXPECT_FALSE(DbRoutines::scalar(u"SELECT ComputerName FROM LogFile WHERE 0"_s).isValid());
    dbObject.CloseDB();
    prompts.expectMsgBox(u"Trying to open a snapshot when the database is not open!"_s, vexa::prompts::vbOK);
    bool read = false;
    EXPECT_FALSE(DbRoutines::readSnap(u"SELECT 1"_s, {}, [&](vexa::db::Recordset&) { read = true; }));
    EXPECT_FALSE(read);
}

} // namespace
