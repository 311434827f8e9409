// The print run on the demonstration file, through a runner that records every template with the
// rows its form would print: what is staged, filled and marked, and what is left behind.
#include "printing/run/PrintRun.h"

#include "common/DBObj.h"
#include "platform/vb/vb.h"
#include "transmittals/modW3.h"

#include "support/DemoDatabaseTest.h"
#include "support/OtherProgram.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>

using namespace Qt::StringLiterals;
using namespace vexa::printing;
using Destination = PrintRequest::Destination;
using Layout = PrintRequest::Layout;
using modPrintStaging::PrintKey;

namespace {

// Records each template, the settings it ran under and the rows of `source` at that moment.
class RecordingRunner : public TemplateRunner {
public:
    // Holds its own copies of the name, settings and rows, so a test can examine them after the
    // run has returned and its clean-up has emptied the tables.
    struct Call {
        Runner runner;
        QString name;
        TaxPrintSettings settings;
        QStringList rows;
    };
    // Runs `source` here, inside the run, because the print table and its view exist with their
    // rows only until the clean-up. The query needs valid SQL in any test where a template is
    // expected to run.
    bool run(Runner runner, const QString& name, const TaxPrintSettings& settings) override
    {
        QStringList rows;
        auto rs = dbObj().GetDBHandle()->OpenRecordset(source, vexa::db::dbOpenSnapshot);
        // Keeps the first column alone; a test that needs several fields joins them into one in
        // its SQL.
        for (; !rs->Eof(); rs->MoveNext())
            rows << rs->value(0).toString();
        // Recorded before `answer` is asked, so a template that fails or throws is still in
        // `calls`, and `answer` sees the rows too.
        calls.append({ runner, name, settings, rows });
        return answer(calls.last());
    }
    QStringList names() const
    {
        QStringList out;
        for (const Call& c : calls)
            out << c.name;
        return out;
    }

    // Query whose row order is taken as it comes: the sources name the sorted view without an
    // ORDER BY, so the rows show the order the view gives them.
    QString source;
    // Decides the result of each template. A test replaces it to refuse a template by name, to
    // throw, or to take a lock while the run is between staging and marking.
    std::function<bool(const Call&)> answer = [](const Call&) { return true; };
    // Grows over all runs of a test. Clear it before a run whose calls are to be counted from
    // zero; otherwise a second run's template is found at index 1.
    QList<Call> calls;
};

class DemoPrintRun : public vexa::test::DemoDatabaseTest {
protected:
    // Baseline each test changes: copy A alone, two forms to a sheet, no sort chosen. The form key
    // goes in twice because the request and its settings each carry one.
    static PrintRequest request(const QString& form, const QString& payer, const QList<PrintKey>& keys)
    {
        PrintRequest r;
        r.formKey = form;
        r.payerId = payer;
        r.keys = keys;
        r.settings.formKey = form;
        r.settings.twoUp = true;
        r.copies.a = true;
        r.sortChoice = u"Sort By"_s;
        return r;
    }
    // A fresh PrintRun each time, so whatever one run hands on to the next can only lie outside
    // that object, such as in the database; the runner is shared and keeps its calls.
    PrintOutcome run(const PrintRequest& r, Destination d) { return PrintRun().run(r, d, runner); }
    // Reads the stored forms rather than the outcome, so a mark reported but not saved would show.
    // A marked form reads -1 and an unmarked one 0; the fixed order makes the list comparable by
    // position.
    QList<int> printedMarks(const QString& table, int payer)
    {
        QList<int> out;
        // The table name is put into the text because SQL cannot bind a name as a parameter, and
        // bracketed because names such as 1099MISC begin with a digit. The payer is bound.
        auto rs = handle().OpenRecordset(
            u"SELECT PRINTED FROM [%1] WHERE COMPFEDID = ? ORDER BY PERSID, ID_CLIENT"_s.arg(table),
            vexa::db::dbOpenSnapshot, { payer });
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toInt();
        return out;
    }
    // Nothing of the run is left: the print table empty, its sorted view gone.
    void expectCleanedUp(const QString& printTable, const QString& view)
    {
        EXPECT_EQ(count(printTable), 0) << printTable.toStdString();
        // Pass an empty view for forms staged straight into the table the template reads, such as
        // TempPrintW3.
        if (!view.isEmpty()) {
            // SQLite lists temporary objects in sqlite_temp_master and lasting ones in
            // sqlite_master, so both are searched: a view left behind is found whichever kind it
            // was.
            EXPECT_EQ(value(u"SELECT COUNT(*) FROM (SELECT name FROM sqlite_master UNION ALL "
                            "SELECT name FROM sqlite_temp_master) WHERE name = ?"_s,
                          { view })
                          .toInt(),
                0)
                << view.toStdString();
        }
    }

    vexa::test::TestPrompts prompts;
    RecordingRunner runner;
    // Each key is PERSID then ID_CLIENT, both as text: persons 3 and 4, each with client 1. They
    // are the only 1099-MISC forms of payer 1, so the marks lists have two entries.
    const QList<PrintKey> cabinetMisc { { u"3"_s, u"1"_s }, { u"4"_s, u"1"_s } };
};

TEST_F(DemoPrintRun, APrintMarksTheFormsOnlyOnceEveryTemplateWentOut)
{
    // In SQLite, joining text to NULL gives NULL, so without COALESCE a row with no R_FULLNAME
    // would lose its ID as well. The void form then reads "99:".
    runner.source = u"SELECT ID_CLIENT || ':' || COALESCE(R_FULLNAME, '') FROM TempPrint99MISC"_s;
    PrintRequest r = request(u"1099MISC"_s, u"1"_s, cabinetMisc);
    // Copy A comes from the baseline; with B added the run has two templates, which lets one
    // succeed and the other fail.
    r.copies.b = true;
    r.printVoid = true;

    // A preview shows both copies and marks nothing.
    PrintOutcome out = run(r, Destination::Preview);
    EXPECT_EQ(runner.names(), (QStringList { u"rpt99misc_a_pre.rpt"_s, u"rpt99misc_b_pre.rpt"_s }));
    EXPECT_TRUE(out.marked.isEmpty());
    EXPECT_TRUE(out.message.isEmpty());
    EXPECT_TRUE(out.finished);
    EXPECT_EQ(printedMarks(u"1099MISC"_s, 1), (QList<int> { 0, 0 }));
    // The forms in the sort order, the void form after them.
    EXPECT_EQ(runner.calls[0].rows, (QStringList { u"1:36-5550242"_s, u"1:***-**-0303"_s, u"99:"_s }));
    expectCleanedUp(u"Print99MISC"_s, u"TempPrint99MISC"_s);

    // A print whose second copy fails marks nothing; the runner has said why.
    runner.calls.clear();
    // Copy A goes out and B does not. Returning false, unlike throwing, leaves the run's message
    // empty, since the runner is the one that reports the failure.
    runner.answer = [](const RecordingRunner::Call& c) { return c.name != u"rpt99misc_b_pre.rpt"_s; };
    out = run(r, Destination::Printer);
    // The failed template is listed in the outcome as well, after the one that went out.
    EXPECT_EQ(out.templates.size(), 2);
    EXPECT_TRUE(out.templates[0].ok);
    EXPECT_FALSE(out.templates[1].ok);
    EXPECT_TRUE(out.marked.isEmpty());
    EXPECT_TRUE(out.message.isEmpty());
    EXPECT_EQ(printedMarks(u"1099MISC"_s, 1), (QList<int> { 0, 0 }));
    expectCleanedUp(u"Print99MISC"_s, u"TempPrint99MISC"_s);

    // Every template out: both forms marked, through the runner that prints pre-printed forms.
    runner.calls.clear();
    runner.answer = [](const RecordingRunner::Call&) { return true; };
    out = run(r, Destination::Printer);
    // Stops the test here if a template is missing, as the next line would index past the end of
    // the list.
    ASSERT_EQ(runner.calls.size(), 2);
    EXPECT_EQ(runner.calls[1].runner, Runner::PrintTaxForms);
    // Two and not three: the void form filled the sheet but is no stored form, so it is not
    // counted as marked.
    EXPECT_EQ(out.marked.size(), 2);
    EXPECT_EQ(printedMarks(u"1099MISC"_s, 1), (QList<int> { -1, -1 }));
    expectCleanedUp(u"Print99MISC"_s, u"TempPrint99MISC"_s);
}

TEST_F(DemoPrintRun, NothingIsMarkedWhereNothingWouldGoOut)
{
    const auto threeUp = [](PrintRequest& r) { r.layout = Layout::ThreeUp; };
    const auto noCopy = [](PrintRequest& r) { r.copies = {}; };
    // Drops copy A and ticks only the B pair; the request's paper is left as the baseline has it.
    const auto pairsOnPreprinted = [](PrintRequest& r) {
        r.copies = {};
        r.copies.bAndB = true;
    };
    // Changes the stored forms, not the request, and the change lasts for the rest of the test.
    // Keep this case last, or those after it would run against unfinished forms.
    const auto unfinished = [this](PrintRequest&) { exec(u"UPDATE [1099MISC] SET FINISHED = 0"_s); };
    const struct {
        const char* what;
        std::function<void(PrintRequest&)> change;
        QString reason;
    } cases[] {
        { "another layout", threeUp, u"The 1099-MISC does not print in the layout chosen."_s },
        { "no copy", noCopy, u"None of the copies ticked prints on the paper chosen."_s },
        { "B && B on pre-printed paper", pairsOnPreprinted,
            u"None of the copies ticked prints on the paper chosen."_s },
        { "every form unfinished", unfinished, u"None of the chosen forms is finished."_s },
    };
    for (const auto& c : cases) {
        // Printer and preview give the same reason under a different first line, so the four cases
        // make eight runs on one database.
        for (const Destination d : { Destination::Printer, Destination::Preview }) {
            PrintRequest r = request(u"1099MISC"_s, u"1"_s, cabinetMisc);
            // Void forms are asked for in each case, to show that a filler alone does not bring a
            // sheet out.
            r.printVoid = true;
            c.change(r);
            const PrintOutcome out = run(r, d);
            // `calls` is never cleared in this test, so one template run in any earlier pass would
            // fail here too.
            EXPECT_TRUE(runner.calls.isEmpty()) << c.what;
            EXPECT_TRUE(out.marked.isEmpty()) << c.what;
            const QString said
                = d == Destination::Printer ? u"Nothing was printed."_s : u"Nothing was previewed."_s;
            EXPECT_EQ(out.message, said + u"\r\n"_s + c.reason) << c.what;
            EXPECT_EQ(printedMarks(u"1099MISC"_s, 1), (QList<int> { 0, 0 })) << c.what;
            expectCleanedUp(u"Print99MISC"_s, u"TempPrint99MISC"_s);
        }
    }
}

TEST_F(DemoPrintRun, SheetsOfThreeAreFilledWithVoidFormsOrTheTotals)
{
    runner.source = u"SELECT ID_CLIENT FROM TempPrint98"_s;
    // One chosen form on a sheet of three leaves two places, which the fillers 98 and 99 take: 1 +
    // 2 = 3 rows.
    PrintRequest r = request(u"1098"_s, u"2"_s, { { u"1"_s, u"1"_s } });
    r.layout = Layout::ThreeUp;
    r.printVoid = true;
    run(r, Destination::Preview);
    ASSERT_EQ(runner.calls.size(), 1);
    EXPECT_EQ(runner.calls[0].rows, (QStringList { u"1"_s, u"98"_s, u"99"_s }));

    expectCleanedUp(u"Print98"_s, u"TempPrint98"_s);

    // The bank's two 1099-INT on a sheet of two with the totals: they count every finished form.
    runner.source = u"SELECT ID_CLIENT || CASE ID_CLIENT WHEN '99' THEN ':' || P_CSZ ELSE '' END "
                    "FROM TempPrint99INT"_s;
    // Both void and totals are asked for, but a sheet of two has one place left beside the chosen
    // form. The totals take it, under ID 99, with their label in P_CSZ.
    r = request(u"1099INT"_s, u"2"_s, { { u"1"_s, u"1"_s } });
    r.printVoid = r.printTotal = true;
    const PrintOutcome out = run(r, Destination::Preview);
    // The second call is this run's single template; the first is still the 1098 from above.
    ASSERT_EQ(runner.calls.size(), 2) << out.message.toStdString();
    EXPECT_EQ(runner.calls[1].rows, (QStringList { u"1"_s, u"99:Total number of payees: "_s }));
    expectCleanedUp(u"Print99INT"_s, u"TempPrint99INT"_s);
}

TEST_F(DemoPrintRun, AFailureEndsTheRunAfterItsCleanUpAndNamesTheStep)
{
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not convert to a function returning bool.
    runner.answer
        = [](const RecordingRunner::Call&) -> bool { throw vexa::vb::VbError(13, u"Type mismatch"_s); };
    // The rows are not examined here, but the runner opens this query before it throws, so it must
    // be valid. It needs no staged table.
    runner.source = u"SELECT 1"_s;
    const PrintOutcome out = run(request(u"1099MISC"_s, u"1"_s, cabinetMisc), Destination::Printer);
    EXPECT_EQ(out.message,
        u"The print run stopped while running the template rpt99misc_a_pre.rpt.\r\nType mismatch\r\n"
        "No form was marked printed."_s);
    // The marks and the clean-up are checked after the error: it reaches the caller as a message,
    // not as an exception, and the staged rows are gone all the same.
    EXPECT_EQ(printedMarks(u"1099MISC"_s, 1), (QList<int> { 0, 0 }));
    expectCleanedUp(u"Print99MISC"_s, u"TempPrint99MISC"_s);
}

TEST_F(DemoPrintRun, RefusalsStageNothing)
{
    PrintRequest none = request(u"1099MISC"_s, u"1"_s, {});
    EXPECT_EQ(run(none, Destination::Printer).message, u"Please select employee(s)/payee(s) to print."_s);
    EXPECT_EQ(run(none, Destination::Preview).message, u"Please select employee(s)/payee(s) to preview."_s);
    // Keys without a payer get the same answer as a payer without keys.
    PrintRequest noPayer = request(u"1099MISC"_s, {}, cabinetMisc);
    EXPECT_EQ(
        run(noPayer, Destination::Preview).message, u"Please select employee(s)/payee(s) to preview."_s);
    // The W-3C has no keys either, yet it is refused for its missing year and not for an empty
    // selection.
    PrintRequest w3c = request(u"W3C"_s, u"1"_s, {});
    const PrintOutcome out = run(w3c, Destination::Printer);
    EXPECT_EQ(out.message, u"Please select the year to report W3C tax."_s);
    EXPECT_FALSE(out.finished);
    // Covers all four refused runs, since the recorded calls were not cleared between them.
    EXPECT_TRUE(runner.calls.isEmpty());
    EXPECT_EQ(count(u"TempPrintW3C"_s), 0);
}

TEST_F(DemoPrintRun, TheW3TakesItsFormFromTheFilingMethodAndLeavesNothingBehind)
{
    // The run prints a stored W-3, so one is stored first. Any result but Failed will do.
    ASSERT_NE(modW3::storeW3(1, modW3::FilingMethod::Paper), modW3::StoreResult::Failed);
    runner.source = u"SELECT COMPFEDID FROM TempPrintW3"_s;
    // No keys are needed: a W-3 belongs to the payer, where a 1099-MISC request without keys is
    // refused.
    PrintRequest r = request(u"W3"_s, u"1"_s, {});
    PrintOutcome out = run(r, Destination::Printer);
    ASSERT_EQ(runner.calls.size(), 1) << out.message.toStdString();
    EXPECT_EQ(runner.calls[0].name, u"rptw3pre.rpt"_s);
    EXPECT_EQ(runner.calls[0].runner, Runner::PrintTaxForms);
    EXPECT_EQ(runner.calls[0].settings.paper, TaxPrintSettings::Paper::Preprinted);
    EXPECT_EQ(runner.calls[0].rows, QStringList { u"1"_s });
    EXPECT_TRUE(out.marked.isEmpty());
    expectCleanedUp(u"TempPrintW3"_s, {});

    // Electronic filing: the SSA's blank-paper W-3, never shifted, and again on the next run.
    r.filingMethodW3 = u"A"_s;
    // The run takes the request as const, so both passes start from the same one, and a difference
    // in the second could come only from something the first left behind.
    for (int i = 0; i < 2; ++i) {
        runner.calls.clear();
        out = run(r, Destination::Printer);
        ASSERT_EQ(runner.calls.size(), 1) << out.message.toStdString();
        EXPECT_EQ(runner.calls[0].name, u"rptw3_ssa.rpt"_s);
        EXPECT_EQ(runner.calls[0].settings.paper, TaxPrintSettings::Paper::Laser);
    }
}

TEST_F(DemoPrintRun, The1096AsksWhomItIsForWhenFormsAreChosenFromThePrintedList)
{
    exec(
        u"INSERT INTO [1096] (COMPFEDID, [1099MISC], FILING, P_NAME) VALUES (1, 'X', 'P', 'Demo Cabinet Works Inc')"_s);
    runner.source = u"SELECT totCount FROM TempPrint1096"_s;
    PrintRequest r = request(u"1099MISC"_s, u"1"_s, cabinetMisc);
    r.with1096 = true;
    // Together with chosen keys this brings up the question; its "2 payee(s)" is the number of
    // keys in the request.
    r.fromPrintedList = true;
    const QString question = u"Would you like to print 1096 form for 2 payee(s) only?\r\n"
                             "Click YES to print 1096 form for those payees.\r\n"
                             "Click NO to print 1096 form for the payer.\r\n"
                             "Click CANCEL to terminate this process."_s;

    // The answer must be queued before the run that asks. Cancel ends that run unfinished, before
    // any template.
    prompts.expectMsgBox(question, vexa::prompts::vbCancel);
    PrintOutcome out = run(r, Destination::Printer);
    EXPECT_FALSE(out.finished);
    EXPECT_TRUE(runner.calls.isEmpty());

    // Yes limits the 1096 to the chosen payees, so the totCount read below is 2, one for each key.
    prompts.expectMsgBox(question, vexa::prompts::vbYes);
    out = run(r, Destination::Printer);
    ASSERT_EQ(runner.calls.size(), 1);
    EXPECT_EQ(runner.calls[0].name, u"rpt1096pre.rpt"_s);
    EXPECT_EQ(runner.calls[0].rows, QStringList { u"2"_s });
    EXPECT_TRUE(out.marked.isEmpty());
    // Printing the 1096 does not mark the 1099-MISC forms it counts, even though they are the ones
    // chosen.
    EXPECT_EQ(printedMarks(u"1099MISC"_s, 1), (QList<int> { 0, 0 }));
    expectCleanedUp(u"TempPrint1096"_s, {});

    // The printed list clicked with no line chosen: the payer's 1096, on paper as on screen.
    r.keys.clear();
    runner.calls.clear();
    // No answer is queued for this run: with no keys there is no choice of payees to ask about.
    out = run(r, Destination::Printer);
    ASSERT_EQ(runner.calls.size(), 1) << out.message.toStdString();
    EXPECT_EQ(runner.calls[0].name, u"rpt1096pre.rpt"_s);

    // A correction needs chosen forms.
    r.corrected = true;
    out = run(r, Destination::Preview);
    EXPECT_EQ(out.message, u"Please select payee(s) to preview their 1096 correction."_s);
    EXPECT_EQ(out.title, u"Selecting payees"_s);
    // Still the one call of the run before: the refused correction ran no template.
    EXPECT_EQ(runner.calls.size(), 1);
}

// A 1096 row an earlier build stored without the 1099-G's tax withheld: the payer's 1096 the run
// prints carries the figures of its forms, and the stored row is brought in step with them.
TEST_F(DemoPrintRun, The1096PrintsTheFiguresOfItsFormsNotAStaleStoredRow)
{
    // Two finished forms of payer 2 whose tax withheld adds up to 500.00 + 12.34 = 512.34, against
    // the 0.00 in the 1096 row stored below.
    exec(
        u"INSERT INTO [1099G] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, EFILE, P_NAME, P_CSZ, R_SSN, FEDTAX) "
        "VALUES (2, 1, '1', -1, 'N', 'Demo Prairie Savings Bank', 'Des Moines, IA 50309', '804-52-0404', "
        "'500.00'), (2, 2, '1', -1, 'N', 'Demo Prairie Savings Bank', 'Des Moines, IA 50309', '805-63-0505', "
        "'12.34')"_s);
    exec(u"INSERT INTO [1096] (COMPFEDID, [1099G], FILING, P_NAME, totCount, FEDTAX, TotalAmt) VALUES "
         "(2, 'X', 'P', 'Demo Prairie Savings Bank', 2, '0.00', '0.00')"_s);
    runner.source = u"SELECT totCount || '|' || FEDTAX || '|' || TotalAmt FROM TempPrint1096"_s;
    PrintRequest r = request(u"1099G"_s, u"2"_s, {});
    r.with1096 = true;
    // The preview comes first and already corrects the stored row, so only that pass meets the
    // stale figure; the print then shows that the sum is not added a second time.
    for (const Destination d : { Destination::Preview, Destination::Printer }) {
        runner.calls.clear();
        const PrintOutcome out = run(r, d);
        ASSERT_EQ(runner.calls.size(), 1) << out.message.toStdString();
        EXPECT_EQ(runner.calls[0].name, u"rpt1096pre.rpt"_s);
        EXPECT_EQ(runner.calls[0].rows, QStringList { u"2|512.34|0.00"_s });
        EXPECT_EQ(value(u"SELECT FEDTAX FROM [1096] WHERE COMPFEDID = 2 AND FILING = 'P'"_s).toString(),
            u"512.34"_s);
    }
}

} // namespace

// Another program holds the database as the run stages the chosen forms, or as it marks them
// printed: a lock that outlasts the wait is named and nothing is marked; one let go while the run
// waits only delays it.
TEST_F(DemoPrintRun, AnotherProgramsLockIsWaitedForAndNamedWhenItOutlastsTheWait)
{
    const QString locked = u"Another program holds the database %1 locked: nothing can be saved in it while "
                           "it does. Close that program, then try again."_s.arg(demo);
    // Filled by position, so the order of the fields matters. The last two have defaults, which
    // most cases leave as they are.
    struct Case {
        const char* name;
        bool atMarking; // else as the run begins to stage
        bool held; // past the wait, else let go once waited for
        QString message;
        vexa::test::Lock lock = vexa::test::Lock::Exclusive;
        Destination destination = Destination::Printer;
    };
    const Case cases[] = {
        { "staging, held", false, true,
            u"The print run stopped while staging the chosen forms.\r\n"_s + locked
                + u"\r\nNo form was marked printed."_s },
        { "marking, held", true, true,
            u"The print run stopped while marking the forms printed.\r\n"_s + locked
                + u"\r\nNo form was marked printed."_s },
        { "staging, let go", false, false, {} },
        { "marking, let go", true, false, {} },
        { "staging beside a change, held", false, true,
            u"The print run stopped while staging the chosen forms.\r\n"_s + locked
                + u"\r\nNo form was marked printed."_s,
            vexa::test::Lock::Write },
        // A preview only looks at the forms: its lock is not told as something not saved.
        { "a preview's staging, held", false, true,
            u"The print run stopped while staging the chosen forms.\r\nAnother program holds the database "
            "%1 locked; nothing was previewed. Close that program, then try again."_s.arg(demo),
            vexa::test::Lock::Write, Destination::Preview },
    };
    runner.source = u"SELECT ID_CLIENT FROM TempPrint99MISC"_s;
    for (const Case& c : cases) {
        QCoreApplication::processEvents(); // each run a user command of its own
        // A case whose lock is let go leaves both forms at -1, so the marks are reset. This has to
        // come before the lock is taken, as it would block the update.
        exec(u"UPDATE [1099MISC] SET PRINTED = 0"_s);
        // One for each case, so that its count of waits starts afresh.
        vexa::test::OtherProgram other(demo);
        const auto take = [&] {
            vexa::test::take(other, c.lock);
            if (c.held)
                other.holdPastTheWait();
            else
                other.releaseWhenWaitedFor();
        };
        // Runs after staging and before marking, so a lock taken here meets the marking first. The
        // request has a single template, so it is taken once. The lambda refers to variables of
        // this pass and is replaced in the next before it could be called again.
        runner.answer = [&](const RecordingRunner::Call&) {
            if (c.atMarking)
                take();
            return true;
        };
        if (!c.atMarking)
            take();
        const PrintOutcome out = run(request(u"1099MISC"_s, u"1"_s, cabinetMisc), c.destination);
        // Must come before the checks below, which read the same database and would themselves
        // meet a lock still held.
        other.release();
        EXPECT_EQ(other.waits, 1) << c.name;
        EXPECT_EQ(out.message, c.message) << c.name;
        // The condition covers both tests before the `?`: a held lock or a preview marks none,
        // otherwise both forms are marked.
        EXPECT_EQ(out.marked.size(), c.held || c.destination == Destination::Preview ? 0 : 2) << c.name;
        EXPECT_EQ(printedMarks(u"1099MISC"_s, 1), c.held ? (QList<int> { 0, 0 }) : (QList<int> { -1, -1 }))
            << c.name;
        // Rows the clean-up could not clear under the lock, the next run's staging clears.
        if (!(c.atMarking && c.held))
            expectCleanedUp(u"Print99MISC"_s, u"TempPrint99MISC"_s);
    }
}
