// The 1096 of the forms a user picks in the print window, and of the corrected ones among them, on
// the demonstration file: the cabinet works' 1099-MISC, one more of them void, one corrected and
// exported, and the payer's paper and electronic 1096 rows.
#include "printing/modPrintStaging.h"

#include "support/DemoDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace modPrintStaging;
using modW3::FilingMethod;

namespace {

// Stages 1096 totals for picked and for corrected 1099-MISC forms of payer 1 and compares the
// resulting TempPrint1096 rows as joined text. SetUp() shapes three forms so that filing method,
// void mark, corrected mark and payer name each change the expected row. The first test runs its
// cases one after another on the same database, with printed() reading what each staging left
// behind. The second stages a good row, then shows that bad requests and refused statements leave
// it unchanged.
class Chosen1096 : public vexa::test::DemoDatabaseTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside openDemo() returns from openDemo() only; the macro makes SetUp()
        // stop too, before it runs statements on a database that did not open.
        ASSERT_NO_FATAL_FAILURE(openDemo());
        // Recipient 3's form (8640.00 of other amounts already): paper, with an apostrophe in the
        // payer's name as names are stored.
        exec(u"UPDATE [1099MISC] SET P_NAME = 'Dana\"s Cabinets', RENTS = '100.50', FEDTX_WH = '10.00', "
             "EFILE = 'N', CORRECTED = '' WHERE COMPFEDID = 1 AND PERSID = 3"_s);
        // Recipient 4's form: exported, corrected, not finished, a whole amount.
        exec(u"UPDATE [1099MISC] SET RENTS = '40', EFILE = 'Y', CORRECTED = 'X', FINISHED = 0 "
             "WHERE COMPFEDID = 1 AND PERSID = 4"_s);
        // A second form of recipient 3: void and corrected, under another copy of the payer's name,
        // which the corrected 1096 prints (its first counted form).
        exec(u"CREATE TEMP TABLE extra AS SELECT * FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 3"_s);
        // No WHERE is needed, as the temporary table holds just recipient 3's data. ID_CLIENT
        // becomes 2, which gives the copy a key of its own, and its amounts come to 17.00 +
        // 8640.00 = 8657.00.
        exec(
            u"UPDATE extra SET ID_CLIENT = '2', VOID = 'X', CORRECTED = 'X', RENTS = '17.00', FEDTX_WH = '', "
            "P_NAME = 'Void Copy Co'"_s);
        // SELECT * matches columns by position, which works because the temporary table was
        // created from this same table.
        exec(u"INSERT INTO [1099MISC] SELECT * FROM extra"_s);
        exec(u"INSERT INTO [1096] (COMPFEDID, [1099MISC], FILING, P_EMAIL, P_FAX, CHKFINAL) VALUES "
             "(1, 'X', 'E', 'efile@demo.example', NULL, ''), "
             "(1, 'X', 'P', 'paper@demo.example', '(217) 555-0199', 'X')"_s);
    }

    // Gives one string per staged row, its ten columns joined with bars, and an empty list when no
    // 1096 was staged. A null column reads as empty text, so the electronic row's missing fax
    // shows as nothing between the bars.
    QStringList printed()
    {
        QStringList out;
        auto rs = handle().OpenRecordset(u"SELECT totCount, FEDTAX, TotalAmt, P_NAME, P_EMAIL, P_AREAFAX, "
                                         "P_FAXNUMBER, CHKFINAL, [1099MISC], [1098] FROM TempPrint1096"_s,
            vexa::db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList row;
            for (int i = 0; i < 10; ++i)
                row << rs->value(i).toString();
            out << row.join(u'|');
        }
        return out;
    }
};

// The spaces around form4's numbers are deliberate input: the cases expect it to be found as
// recipient 4, form 1.
const PrintKey form3 { u"3"_s, u"1"_s }, form4 { u" 4"_s, u"1 "_s }, void3 { u"3"_s, u"2"_s };

TEST_F(Chosen1096, CountsAndSumsOnlyThePickedOrCorrectedForms)
{
    // These tables are the source of the totals. Their snapshots are compared after the last case,
    // to prove that staging wrote nothing back to them.
    const QStringList stored { u"1096"_s, u"1099MISC"_s, u"COMPANY"_s };
    QList<vexa::test::TableSnapshot> before;
    for (const QString& table : stored)
        before << snapshot(table);

    // Both pieces cover e-mail, fax area and fax number, and end just before CHKFINAL. A following
    // "|X|" therefore means no final mark, the 1099MISC column marked and 1098 empty, while "X|X|"
    // adds the final mark.
    const QString paper = u"|paper@demo.example|217|555-0199|"_s, efile = u"|efile@demo.example|||"_s;
    // The amounts add up from the set-up: form3 is 100.50 + 8640.00 = 8740.50, and form4 adds
    // 40.00 for 8780.50. The corrected total is 8657.00 for the void copy plus 40.00, or 8697.00,
    // with form3 left out because it isn't corrected. Picking form4 before form3 still gives
    // recipient 3's payer name, so the order of the picks doesn't decide it.
    const struct {
        const char* what;
        bool corrected;
        QList<PrintKey> keys;
        FilingMethod method;
        QStringList row;
    } cases[] = {
        { "both picked, every method: the paper row's details, no final mark", false, { form4, form3 },
            FilingMethod::All, { u"2|10.00|8780.50|Dana's Cabinets"_s + paper + u"|X|"_s } },
        { "the exported form is not a paper form", false, { form3, form4 }, FilingMethod::Paper,
            { u"1|10.00|8740.50|Dana's Cabinets"_s + paper + u"|X|"_s } },
        { "an electronic 1096 takes the electronic row, unfinished forms count", false, { form4 },
            FilingMethod::EFile, { u"1|0.00|40.00|Demo Cabinet Works Inc"_s + efile + u"|X|"_s } },
        { "a picked void form is not counted", false, { void3, form3 }, FilingMethod::All,
            { u"1|10.00|8740.50|Dana's Cabinets"_s + paper + u"|X|"_s } },
        { "only void forms picked: no 1096", false, { void3 }, FilingMethod::All, {} },
        { "corrected: every method, void counted, the final mark", true, { form3, form4, void3 },
            FilingMethod::Paper, { u"2|0.00|8697.00|Void Copy Co"_s + paper + u"X|X|"_s } },
        { "corrected from the electronic row", true, { form4 }, FilingMethod::EFile,
            { u"1|0.00|40.00|Demo Cabinet Works Inc"_s + efile + u"|X|"_s } },
        { "no corrected form picked: no 1096", true, { form3 }, FilingMethod::All, {} },
        { "corrected without picks: every corrected form of the payer", true, {}, FilingMethod::All,
            { u"2|0.00|8697.00|Void Copy Co"_s + paper + u"X|X|"_s } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Request1096 request { u"1099MISC"_s, u"1"_s, c.keys, c.method };
        // Done is also the answer when nothing qualifies; those cases expect an empty table, so
        // the row of the case before must be gone.
        ASSERT_EQ(c.corrected ? StageCorrected1096(request) : StagePayees1096(request), Status::Done);
        EXPECT_EQ(printed(), c.row);
    }
    // Reads the row of the last case, which therefore has to be one that stages a 1096. The stored
    // phone comes out split into area and number.
    EXPECT_EQ(value(u"SELECT FEDERALID || ' ' || P_AREAPHONE || ' ' || P_PHONENUMBER FROM TempPrint1096"_s),
        u"04-5550117 217 555-0134"_s);
    for (const vexa::test::TableSnapshot& b : before)
        EXPECT_TRUE(vexa::test::sameRows(b, snapshot(b.table)));
}

TEST_F(Chosen1096, AFailedStatementOrABadRequestLeavesThePrintedRowAsItWas)
{
    // A known row must be in place first; against an empty table the comparisons below would not
    // show that an earlier 1096 survives.
    ASSERT_EQ(StagePayees1096({ u"1099MISC"_s, u"1"_s, { form3 }, FilingMethod::All }), Status::Done);
    const vexa::test::TableSnapshot staged = snapshot(u"TempPrint1096"_s);

    const struct {
        const char* what;
        Request1096 request;
    } bad[] = {
        { "payer not a number", { u"1099MISC"_s, u"x"_s, { form3 }, FilingMethod::All } },
        { "a form type without a 1096 line", { u"W2"_s, u"1"_s, { form3 }, FilingMethod::All } },
        { "no form picked", { u"1099MISC"_s, u"1"_s, {}, FilingMethod::All } },
        { "a recipient that is not a number",
            { u"1099MISC"_s, u"1"_s, { { u"abc"_s, u"1"_s } }, FilingMethod::All } },
        { "an empty form number", { u"1099MISC"_s, u"1"_s, { { u"3"_s, u" "_s } }, FilingMethod::All } },
    };
    // Each request spoils one thing in the otherwise valid one above. A form number of a single
    // space counts as empty.
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        EXPECT_EQ(StagePayees1096(b.request), Status::BadKey);
        EXPECT_TRUE(vexa::test::sameRows(staged, snapshot(u"TempPrint1096"_s)));
    }

    // The trigger aborts updates of the staging table but lets inserts and deletes through, so
    // whatever a staging did before its update has to be undone for the old row to survive.
    exec(u"CREATE TRIGGER refuse BEFORE UPDATE ON TempPrint1096 BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    // One refused statement is expected from each of the two calls below.
    expectedFailures = 2;
    // form4 is picked here, not form3 as in the staged row, so a partly kept result would differ:
    // 40.00 against 8740.50.
    EXPECT_EQ(StagePayees1096({ u"1099MISC"_s, u"1"_s, { form4 }, FilingMethod::All }), Status::Failed);
    EXPECT_EQ(StageCorrected1096({ u"1099MISC"_s, u"1"_s, {}, FilingMethod::All }), Status::Failed);
    EXPECT_TRUE(vexa::test::sameRows(staged, snapshot(u"TempPrint1096"_s)));
}

} // namespace
