// The runners over the program's database: a two-up template reading a small view.
#include "common/reports/ReportRunners.h"

#include "platform/db/Database.h"
#include "platform/report/DatabaseRowSource.h"
#include "support/DatabaseCopy.h"
#include "support/TestPrompts.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace vexa::report;

namespace {

// Puts the runners on a real database file in place of rows held in memory, so column types, view
// order and database errors reach the report as they would in the program. SetUp builds the table,
// the view and the host; the tests then run a preview and look at the document left in previewed.
class RunnersOnDatabase : public ::testing::Test, protected vexa::test::DatabaseCopy {
protected:
    // Members are destroyed in reverse order, so host, whose control was given a raw pointer to
    // rows, goes first, then rows, then the database that rows reads.
    std::unique_ptr<vexa::db::Database> db;
    std::unique_ptr<DatabaseRowSource> rows;
    ReportHost host;
    vexa::test::TestPrompts prompts;
    std::shared_ptr<const Document> previewed;

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so nothing is opened on an
        // empty path.
        ASSERT_FALSE(path.isEmpty());
        db = vexa::db::Database::open(path);
        db->Execute(QStringLiteral("CREATE TABLE PrintTest (ID_CLIENT VARCHAR(10) COLLATE NOCASE, "
                                   "P_NAME VARCHAR(40) COLLATE NOCASE, R_SSN VARCHAR(11) COLLATE NOCASE, "
                                   "R_SSN4 VARCHAR(11) COLLATE NOCASE, R_FNAME VARCHAR(20) COLLATE NOCASE, "
                                   "R_MNAME VARCHAR(20) COLLATE NOCASE, R_LNAME VARCHAR(20) COLLATE NOCASE, "
                                   "AMOUNT1 VARCHAR(15) COLLATE NOCASE, VOID VARCHAR(1) COLLATE NOCASE, "
                                   "ACCOUNT VARCHAR(20) COLLATE NOCASE, SLOT INTEGER)"));
        // Rows go in backwards: ID_CLIENT 3, 2, 1 with SLOT 1, 2, 3. Output that starts with PAYER
        // 1 therefore proves the view's ORDER BY was honoured, not the order of insertion.
        for (int k = 0; k < 3; ++k)
            db->Execute(QStringLiteral("INSERT INTO PrintTest VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                { QString::number(3 - k), QStringLiteral("PAYER %1").arg(3 - k),
                    QStringLiteral("123-45-6789"), QStringLiteral("XXX-XX-6789"), QStringLiteral("o\"neil"),
                    QString(), QStringLiteral("lee"), QStringLiteral("1250.5"), QString(), QString(),
                    k + 1 });
        // A TEMP view exists only on the connection that created it, so the row source has to read
        // through this same db object.
        db->Execute(
            QStringLiteral("CREATE TEMP VIEW TempPrintTest AS SELECT * FROM PrintTest ORDER BY ID_CLIENT"));
        rows = std::make_unique<DatabaseRowSource>([this] { return db.get(); });
        host.programFolder = vexa::test::sourceFolder() + QStringLiteral("/tests/platform/report/fixtures");
        host.databaseName = [file = path] { return file; };
        // Only rptMain is wired up, because the tests of this fixture run previews alone; a print
        // here would have neither rows nor a sender from this setup.
        host.rptMain.setRowSource(rows.get());
        host.rptMain.setPresenter([this](std::shared_ptr<const Document> d) { previewed = std::move(d); });
        morvconst::setReportHost(&host);
    }

    void TearDown() override
    {
        // The runners hold the address of this fixture's host, so it is withdrawn before the
        // fixture is destroyed.
        morvconst::setReportHost(nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
};

TEST_F(RunnersOnDatabase, PreviewReadsTheViewInItsOrder)
{
    TaxPrintSettings s;
    s.twipUpDown1 = QStringLiteral("400");
    ASSERT_TRUE(morvconst::PreviewTaxForms(QStringLiteral("rpttest_b_pre.rpt"), s));
    ASSERT_TRUE(previewed);
    // Three rows at two forms to a page give two pages, the second holding PAYER 3 alone.
    ASSERT_EQ(previewed->pages.size(), 2);
    const PageItem& first = previewed->pages[0].items[0];
    EXPECT_EQ(first.text, QStringLiteral("PAYER 1"));
    // 400 comes from twipUpDown1 and 240 is the field's own offset inside the form; x stays at the
    // template's 360 because twipLeftRight is not set.
    EXPECT_EQ(first.rect.topLeft(), QPoint(360, 400 + 240));
    // The names are stored in lower case and the amount as the text 1250.5, so the capitals, the
    // thousands comma and the second decimal are made by the report. The quote inside the name has
    // to come through intact.
    EXPECT_EQ(previewed->pages[0].items[2].text, QStringLiteral("O\"NEIL LEE"));
    EXPECT_EQ(previewed->pages[0].items[3].text, QStringLiteral("1,250.50"));
    EXPECT_EQ(previewed->pages[1].items[0].text, QStringLiteral("PAYER 3"));
}

TEST_F(RunnersOnDatabase, AMissingViewIsTheEnginesError)
{
    db->Execute(QStringLiteral("DROP VIEW TempPrintTest"));
    prompts.expectMsgBox(QStringLiteral("Reports engine returned the following error: \r504   "
                                        "The table or view 'TempPrintTest' is not in the database."),
        vexa::prompts::vbOK);
    EXPECT_FALSE(morvconst::PreviewTaxForms(QStringLiteral("rpttest_b_pre.rpt"), {}));
    EXPECT_FALSE(previewed);
}

TEST_F(RunnersOnDatabase, ABrokenViewReportsTheDatabasesError)
{
    // The view stays behind without its table, so the name is found but reading it fails. The
    // expected text ends at the carriage return and leaves the database's own wording open.
    db->Execute(QStringLiteral("DROP TABLE PrintTest"));
    prompts.expectMsgBox(
        QStringLiteral("Reports engine returned the following error: \r"), vexa::prompts::vbOK);
    EXPECT_FALSE(morvconst::PreviewReport(QStringLiteral("rpttest_b_pre.rpt")));
    EXPECT_FALSE(previewed);
}

} // namespace
