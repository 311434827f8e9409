// The report queries, counts and templates over the demonstration database.
#include "ReportsOnDemo.h"

#include "reports/InfoTemplates.h"
#include "reports/PayerReports.h"

#include "platform/report/DatabaseRowSource.h"
#include "platform/report/ReportTemplate.h"

using namespace Qt::StringLiterals;
using namespace vexa::reports;

namespace {

class ReportQueries : public vexa::test::ReportsOnDemo {
protected:
    // The rows a report's view gives.
    qint64 rowsOf(const QString& view, const QString& sql)
    {
        // EXPECT and not ASSERT, because a gtest ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(dbObject.CreateQD(view, sql));
        return count(view);
    }
};

TEST_F(ReportQueries, AFormsReportListsThePayersFinishedFormsThatCarryNoVoidMark)
{
    struct Case {
        const char* change;
        qint64 rows;
    };
    // The payer starts with two forms and each change touches the first, so 1 means that form was
    // dropped. A NULL mark drops it just as 'X' does: the form must carry a blank mark, not a
    // missing one.
    const Case cases[] = {
        { "", 2 },
        { "UPDATE [1099MISC] SET FINISHED = 0 WHERE rowid = 1", 1 },
        { "UPDATE [1099MISC] SET VOID = 'X' WHERE rowid = 1", 1 },
        { "UPDATE [1099MISC] SET VOID = NULL WHERE rowid = 1", 1 },
        { "UPDATE [1099MISC] SET COMPFEDID = 2 WHERE rowid = 1", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Opened again for each case so that a change is judged alone. If changes piled up, the
        // first would already give 1 and hide a condition that had stopped working.
        openDemo();
        if (*c.change)
            exec(QString::fromLatin1(c.change));
        EXPECT_EQ(rowsOf(u"99MISC_Info"_s, infoQuery(u"1099MISC"_s, 1, u"SSN"_s)), c.rows);
    }
    // A W-2 is left out of its report when its year is blank, so one of the two remains.
    exec(u"UPDATE W2 SET YEAR = '' WHERE rowid = 1"_s);
    EXPECT_EQ(rowsOf(u"W2_Info"_s, infoQuery(u"W2"_s, 1, u"Name 2"_s)), 1);
}

// The W-2G's report lists the payer's finished forms, void or not.
TEST_F(ReportQueries, TheW2GReportListsVoidFormsToo)
{
    // Of the four rows, the third is unfinished and the fourth belongs to payer 2. The first two
    // count, although the first is marked void.
    exec(u"INSERT INTO W2G (COMPFEDID, PERSID, ID_CLIENT, FINISHED, VOID) VALUES (1, 1, '1', -1, 'X'), "
         "(1, 2, '1', -1, ''), (1, 3, '1', 0, ''), (2, 1, '1', -1, '')"_s);
    EXPECT_EQ(rowsOf(u"W2G_Info"_s, infoQuery(u"W2G"_s, 1, u"SSN"_s)), 2);
}

TEST_F(ReportQueries, TheCountsOfAFormType)
{
    FormCounts c = formCounts(u"1099MISC"_s, 1);
    EXPECT_EQ(std::tuple(c.filed, c.printed, c.totalPrinted), std::tuple(2, 0, 0));
    exec(u"UPDATE [1099MISC] SET PRINTED = -1"_s);
    exec(u"UPDATE [1099MISC] SET FINISHED = 0 WHERE rowid = 2"_s);
    c = formCounts(u"1099MISC"_s, 1);
    // Printed forms are counted whether finished or not: one of the two is now unfinished, so
    // filed falls to 1 while printed stays at 2.
    EXPECT_EQ(std::tuple(c.filed, c.printed, c.totalPrinted), std::tuple(1, 2, 2));
    exec(u"UPDATE [1099MISC] SET VOID = 'X' WHERE rowid = 1"_s);
    c = formCounts(u"1099MISC"_s, 2);
    // Payer 2 has no such forms, yet the total is 1 because it spans all payers. It was 2 until
    // one of the printed forms was marked void.
    EXPECT_EQ(std::tuple(c.filed, c.printed, c.totalPrinted), std::tuple(0, 0, 1));
    // A W-2 is filed without any finished mark.
    exec(u"UPDATE W2 SET YEAR = ''"_s);
    EXPECT_EQ(formCounts(u"W2"_s, 1).filed, 2);
}

TEST_F(ReportQueries, TheCountListHoldsOneRowPerFormTypeOfThePayer)
{
    ASSERT_TRUE(fillCountList(1));
    QStringList rows;
    DBObj::RecordsetPtr rs;
    // The list borrows the columns of ExportPayer: Address1 holds the form type, Address2 its
    // count. Reading by rowid checks the order in which the rows were written.
    ASSERT_TRUE(
        dbObject.OpenSnap(rs, u"SELECT Address1, Address2, Comp_ID FROM ExportPayer ORDER BY rowid"_s));
    for (; !rs->Eof(); rs->MoveNext())
        rows << rs->value(0).toString() + u' ' + rs->value(1).toString() + u' ' + rs->value(2).toString();
    EXPECT_EQ(rows, (QStringList { u"W-2 2 04-5550117"_s, u"1099-MISC 2 04-5550117"_s }));
}

TEST_F(ReportQueries, PayerInformationKeepsANameWithAMissingPart)
{
    // In SQL, joining text with NULL gives NULL, so one missing part could blank the whole name
    // unless the query allows for it.
    exec(u"UPDATE PERSON SET MNAME = NULL, SUFFIX = NULL"_s);
    ASSERT_TRUE(dbObject.CreateQD(u"Sys_Info"_s, payerInfoQuery(std::nullopt, u"SSN"_s, false)));
    EXPECT_EQ(count(u"Sys_Info"_s, u"FullName IS NULL OR TRIM(FullName) = ''"_s), 0);
    EXPECT_EQ(value(u"SELECT COUNT(DISTINCT COMP_ID) FROM Sys_Info"_s).toInt(), 3);
}

// Every report template over the view it reads, as a run makes it: it loads and lays out.
TEST_F(ReportQueries, EveryReportTemplateLaysOutOverItsSource)
{
    vexa::report::DatabaseRowSource rows([this] { return &handle(); });
    // Gives the two error templates a row to lay out; their query below asks for this payer and
    // this kind.
    exec(u"INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, LastName, FILETYPE, NOTES) "
         "VALUES (1, '111-22-3333', 'Ann', 'Lee', 'Export 1099MISC', 'Missing address')"_s);
    QHash<QString, QString> views;
    for (const QString& key : reportFormKeys())
        views[infoTemplateName(key)] = infoQuery(key, 1, u"SSN"_s);
    views[u"infow3.rpt"_s] = infoQuery(u"W3"_s, 1, {});
    // A 1096 sums up another form type, so the query needs that type as its last argument.
    views[u"info96.rpt"_s] = infoQuery(u"1096"_s, 1, {}, u"1099MISC"_s);
    views[u"payerinfo.rpt"_s] = payerInfoQuery(std::nullopt, u"SSN"_s, true);
    views[u"rpttotalinfo.rpt"_s] = totalInfoQuery(u"1099LTC"_s);
    views[u"errorinfo.rpt"_s] = views[u"ExportError.rpt"_s] = errorInfoQuery(1, u"Export 1099MISC"_s);
    for (const QString& name : reportTemplateNames()) {
        SCOPED_TRACE(name.toStdString());
        vexa::report::ReportTemplate t;
        ASSERT_NO_THROW(t = vexa::report::loadTemplate(vexa::test::programFolder() + u"/Forms1/"_s + name));
        // The view is created under the name the template itself reads. A template without an
        // entry here reads its source as the database already has it.
        if (views.contains(name)) {
            ASSERT_TRUE(dbObject.CreateQD(t.source, views[name]));
        }
        // Reached just when the template has loaded, since the ASSERT above ends the test
        // otherwise.
        EXPECT_NO_THROW(vexa::report::layoutReport(t, rows.read(t.source)));
    }
}

} // namespace
