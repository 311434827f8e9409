// The imports that replace data wholesale (last year's files, the demonstration database) on a
// database whose disk is full, or fills as they write, or whose writes the system refuses: the message
// names that as the form imports do, and nothing changes.
#include "import/DemoImport.h"
#include "import/LastYearFiles.h"

#include "support/DatabaseTest.h"
#include "support/FailingDisk.h"
#include "support/SmallDisk.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class FullDisk : public vexa::test::DatabaseTest {
protected:
    // Opens a copy of the database on a small disk that is then filled; false (the test skipped)
    // where no disk can be mounted.
    bool openOnAFullDisk()
    {
        const QString folder = filePath(u"full"_s);
        m_disk = std::make_unique<vexa::test::SmallDisk>(folder, QFileInfo(path).size() + (256 << 10));
        if (!m_disk->mounted)
            return false;
        copy = QDir(folder).filePath(u"w2013.mdb"_s);
        EXPECT_TRUE(QFile::copy(path, copy));
        open(copy);
        m_disk->fill();
        return true;
    }
    // Last year's files in the folder the load reads, and the NOXML marker the load drops.
    void readyLastYearsLoad()
    {
        dbObject.CreateNOXML();
        const QString fixtures = vexa::test::sourceFolder() + u"/tests/import/fixtures/"_s;
        for (const QString& name : { u"Filers.xml"_s, u"Recipients.xml"_s })
            ASSERT_TRUE(QFile::copy(fixtures + name, filePath(name)));
    }
    // The words the form imports use for a full disk.
    QString fullDisk() const
    {
        return u"The disk that holds the database %1 is full. Make room on it, then try again. Nothing was "
               "imported."_s.arg(QDir::toNativeSeparators(copy));
    }
    void TearDown() override
    {
        dbObject.CloseDB();
        m_disk.reset();
        DatabaseTest::TearDown();
    }

    // Why no small disk could be mounted.
    std::string diskRefusal() const { return m_disk ? m_disk->why : std::string(); }

    QString copy;

private:
    std::unique_ptr<vexa::test::SmallDisk> m_disk;
};

TEST_F(FullDisk, LastYearsLoadNamesTheFullDisk)
{
    exec(u"INSERT INTO Filer (FilerID, EINorSSN, NameLine1) VALUES (1, '11-1111111', 'Old Payer')"_s);
    ASSERT_NO_FATAL_FAILURE(readyLastYearsLoad());
    if (!openOnAFullDisk())
        GTEST_SKIP() << "no small disk to fill: " << diskRefusal();
    const auto filers = snapshot(u"Filer"_s);

    const vexa::import::LastYearLoad load = vexa::import::loadLastYearFiles(dir.path());
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(load.message, fullDisk());
    EXPECT_TRUE(vexa::test::sameRows(filers, snapshot(u"Filer"_s)));
    EXPECT_TRUE(dbObject.TableExists(u"NOXML"_s));
}

// The disk fills at each write of the load in turn, from the clearing of the old data to the commit,
// where most of its writes fall: each time the full disk is named, nothing is said against the files,
// and every table keeps what it held.
TEST_F(FullDisk, LastYearsLoadNamesTheDiskFillingAtAnyStep)
{
    exec(u"INSERT INTO Filer (FilerID, EINorSSN, NameLine1) VALUES (1, '11-1111111', 'Old Payer')"_s);
    exec(u"INSERT INTO Recipient (TempID, SSN, LastName) VALUES (5001, '111-11-1111', 'Old')"_s);
    ASSERT_NO_FATAL_FAILURE(readyLastYearsLoad());
    vexa::test::FailingDisk disk(path);
    ASSERT_TRUE(disk.registered);
    open(path);
    copy = path;
    std::vector<vexa::test::TableSnapshot> before;
    for (const QString& t : { u"Filer"_s, u"Recipient"_s, u"RecipientTemp"_s })
        before.push_back(snapshot(t));

    int writes = 0;
    for (;; ++writes) {
        SCOPED_TRACE(writes);
        ASSERT_LT(writes, 2000) << "the load never got through";
        disk.fillAfter(writes);
        const vexa::import::LastYearLoad load = vexa::import::loadLastYearFiles(dir.path());
        const int failed = disk.failedWrites();
        disk.heal();
        if (load.ok) {
            EXPECT_EQ(failed, 0);
            break;
        }
        EXPECT_EQ(load.message, fullDisk());
        for (const vexa::test::TableSnapshot& b : before)
            EXPECT_TRUE(vexa::test::sameRows(b, snapshot(b.table))) << b.table.toStdString();
        EXPECT_TRUE(dbObject.TableExists(u"NOXML"_s));
    }
    // The clearing and the commit each take writes of their own.
    EXPECT_GE(writes, 3);
    EXPECT_FALSE(dbObject.TableExists(u"NOXML"_s));
}

// The system refuses the load's writes (a disk or a network that failed): that is named, not the
// files, and nothing changes.
TEST_F(FullDisk, LastYearsLoadNamesADiskThatFailed)
{
    exec(u"INSERT INTO Filer (FilerID, EINorSSN, NameLine1) VALUES (1, '11-1111111', 'Old Payer')"_s);
    ASSERT_NO_FATAL_FAILURE(readyLastYearsLoad());
    vexa::test::FailingDisk disk(path);
    ASSERT_TRUE(disk.registered);
    open(path);
    const auto filers = snapshot(u"Filer"_s);

    disk.failWrites();
    const vexa::import::LastYearLoad load = vexa::import::loadLastYearFiles(dir.path());
    EXPECT_GT(disk.failedWrites(), 0);
    disk.heal();
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(load.message,
        u"The database %1 could not be written: the disk or the network failed. Nothing was imported."_s.arg(
            QDir::toNativeSeparators(path)));
    EXPECT_TRUE(vexa::test::sameRows(filers, snapshot(u"Filer"_s)));
    EXPECT_TRUE(dbObject.TableExists(u"NOXML"_s));
}

TEST_F(FullDisk, TheDemonstrationImportNamesTheFullDisk)
{
    exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name) VALUES (1, '11-1111111', 'Old Payer')"_s);
    QDir(dir.path()).mkpath(u"demo"_s);
    const QString demo = vexa::test::copyDemoDatabase(filePath(u"demo"_s));
    ASSERT_FALSE(demo.isEmpty());
    if (!openOnAFullDisk())
        GTEST_SKIP() << "no small disk to fill: " << diskRefusal();
    std::vector<vexa::test::TableSnapshot> before;
    for (const QString& t : vexa::import::demoClearedTables())
        before.push_back(snapshot(t));

    const auto result = vexa::import::importDemoDatabase(demo);
    EXPECT_FALSE(result.done);
    EXPECT_EQ(result.message, fullDisk());
    for (const vexa::test::TableSnapshot& b : before)
        EXPECT_TRUE(vexa::test::sameRows(b, snapshot(b.table))) << b.table.toStdString();
}

} // namespace
