/*
 * Runs a bound form against a real test database, from select templates to changed rows. Each test
 * registers fake controls with a CForm, gives it SQL templates whose <<NAME>> markers tie columns
 * to those controls, executes them, and then checks the controls, the record position or the
 * stored data. Templates must be set before the matching Execute call, and a select must have run
 * before the record moves and loads can succeed. The fixture builds a three-row table for the
 * reading tests, while the writing tests use the Company table. Message boxes are queued as
 * expectations before the call that shows them.
 */
#include "BindingFixture.h"

#include <gtest/gtest.h>

using vexa::test::addFake;
using vexa::ui::FakeControl;

namespace {

class CFormRecords : public vexa::test::BindingDbTest {
protected:
    // An override replaces the base SetUp, so the base one has to be called by hand, and before
    // the first exec.
    void SetUp() override
    {
        BindingDbTest::SetUp();
        // NOCASE makes comparisons on NAME ignore the case of ASCII letters; later tests search
        // for 'smith' although the row holds 'Smith'.
        exec(QStringLiteral("CREATE TABLE BindT (ID INTEGER, NAME VARCHAR(50) COLLATE NOCASE, AMOUNT DOUBLE, "
                            "PRICE CURRENCY, FLAG BOOLEAN, WHEN_ DATETIME, QTY SMALLINT)"));
        // Between them the three rows give every column but ID and FLAG one null, so the loads can
        // show how each type displays a missing value. The doubled quote stores O'Neil, and -1 is
        // the stored form of true.
        exec(QStringLiteral("INSERT INTO BindT VALUES (1, 'O''Neil', NULL, 9876.5, -1, '2013-01-02', NULL)"));
        exec(QStringLiteral("INSERT INTO BindT VALUES (2, NULL, 2.5, NULL, 0, '2013-01-02 10:15:00', 7)"));
        exec(QStringLiteral("INSERT INTO BindT VALUES (3, 'Smith', 0, 1, 0, NULL, 3)"));
    }

    // A binding over BindT with one fake control a column.
    struct Bound {
        // Must stay the first member: members are initialised in declaration order, and each
        // pointer below is filled by adding a control to this form. The struct does not delete the
        // controls.
        CForm form;
        FakeControl* id;
        FakeControl* name;
        FakeControl* amount;
        FakeControl* price;
        FakeControl* flag;
        FakeControl* when;
        FakeControl* qty;
        // The boolean marks the key field, here only ID. The last argument decides where a value
        // appears: m_text for DTEXT, m_caption for DCAPTION and m_value for DCHECK. The tests must
        // read the matching member.
        explicit Bound(DBObj& db)
            : form(db)
            , id(&addFake(form, QStringLiteral("ID"), 4, true, DTEXT))
            , name(&addFake(form, QStringLiteral("Name"), 2, false, DTEXT))
            , amount(&addFake(form, QStringLiteral("Amount"), 8, false, DTEXT))
            , price(&addFake(form, QStringLiteral("Price"), 2, false, DCAPTION))
            , flag(&addFake(form, QStringLiteral("Flag"), 6, false, DCHECK))
            , when(&addFake(form, QStringLiteral("When_"), 5, false, DTEXT))
            , qty(&addFake(form, QStringLiteral("Qty"), 4, false, DTEXT))
        {
            // Markers find their fields without regard to case, so <<WHEN_>> reaches the field
            // added as When_. GoogleTest's fatal assertions cannot be used in a constructor, so a
            // failure here is only recorded and the test body still runs.
            EXPECT_TRUE(form.SetSelect(QStringLiteral(
                "SELECT ID <<ID>>, NAME <<NAME>>, AMOUNT <<AMOUNT>>, PRICE <<PRICE>>, FLAG <<FLAG>>, "
                "WHEN_ <<WHEN_>>, QTY <<QTY>> FROM BindT")));
        }
    };

    struct LogRow {
        QString calledFrom;
        QString sql;
    };
    // Returns the logged statements in the order of their Entry numbers, so a test can index them
    // from the oldest.
    QList<LogRow> logRows()
    {
        QList<LogRow> rows;
        auto rs = db.GetDBHandle()->OpenRecordset(
            QStringLiteral("SELECT CalledFrom, StrSQL FROM SQLErrors ORDER BY Entry"),
            vexa::db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            rows << LogRow { rs->value(0).toString(), rs->value(1).toString() };
        return rows;
    }
};

} // namespace

TEST_F(CFormRecords, LoadsEachColumnTypeAsTheControlsShowIt)
{
    Bound b(db);
    ASSERT_TRUE(b.form.ExecuteSelect());
    EXPECT_EQ(b.form.NumRecs(), 3);
    // Record numbers count from 1, and a fresh select already stands on the first record, so no
    // move is needed before loading.
    EXPECT_EQ(b.form.GetRecordNum(), 1);
    ASSERT_TRUE(b.form.LoadToForm());
    EXPECT_EQ(b.id->m_text, QStringLiteral("1"));
    EXPECT_EQ(b.name->m_text, QStringLiteral("O'Neil"));
    EXPECT_EQ(b.amount->m_text, QStringLiteral("0.00")); // a null double
    EXPECT_EQ(b.price->m_caption, QStringLiteral("$9,876.50"));
    EXPECT_EQ(b.flag->m_value, 1); // "True" ticks a box without its own true value
    // A date at midnight shows without a time; the second row, at 10:15, shows both parts.
    EXPECT_EQ(b.when->m_text, QStringLiteral("1/2/2013"));
    // A null SMALLINT gives an empty box, unlike the null double above, which shows as 0.00.
    EXPECT_EQ(b.qty->m_text, QString());
    // The prior value is the shown text as a quoted SQL literal, with inner quotes doubled. It
    // therefore keeps display formatting too, such as the dollar sign and comma of the price.
    EXPECT_EQ(b.form.Field(QStringLiteral("NAME"))->PriorValue(), QStringLiteral("'O''Neil'"));
    EXPECT_EQ(b.form.Field(QStringLiteral("PRICE"))->PriorValue(), QStringLiteral("'$9,876.50'"));

    // The 2 is a result code, not the record number: stepping off the end from record 3 returns 2
    // as well.
    EXPECT_EQ(b.form.MoveToNext(), 2);
    ASSERT_TRUE(b.form.LoadToForm());
    EXPECT_EQ(b.name->m_text, QString());
    // A stored 2.5 is not padded to two decimals, so the 0.00 of a null is no general format for
    // doubles.
    EXPECT_EQ(b.amount->m_text, QStringLiteral("2.5"));
    EXPECT_EQ(b.price->m_caption, QString());
    EXPECT_EQ(b.flag->m_value, 0);
    EXPECT_EQ(b.when->m_text, QStringLiteral("1/2/2013 10:15:00 AM"));
    EXPECT_EQ(b.qty->m_text, QStringLiteral("7"));
    EXPECT_EQ(b.form.GetRecordNum(), 2);
}

TEST_F(CFormRecords, MovesThroughTheRecordSet)
{
    Bound b(db);
    EXPECT_EQ(b.form.MoveToNext(), 0); // nothing selected yet
    EXPECT_FALSE(b.form.MoveToFirst());
    EXPECT_EQ(b.form.GetRecordNum(), -1);
    ASSERT_TRUE(b.form.ExecuteSelect());
    // Each end of the set is left by a move to the other end. Past the last record MoveToLast
    // fails and MoveToFirst works; before the first record MoveToFirst fails and MoveToLast works.
    EXPECT_TRUE(b.form.MoveToLast());
    EXPECT_EQ(b.form.GetRecordNum(), 3);
    // Stepping off the end still reports 2, although no record is current afterwards and the load
    // fails. Only the next step returns 0, so a loop must not take 2 as proof of a loadable
    // record.
    EXPECT_EQ(b.form.MoveToNext(), 2); // past the last record
    EXPECT_FALSE(b.form.LoadToForm());
    EXPECT_EQ(b.form.MoveToNext(), 0);
    EXPECT_FALSE(b.form.MoveToLast());
    EXPECT_TRUE(b.form.MoveToFirst());
    // Like the forward step, the step off the front reports success, and only a second one fails.
    EXPECT_TRUE(b.form.MoveToPrevious()); // before the first
    EXPECT_FALSE(b.form.MoveToFirst());
    EXPECT_FALSE(b.form.MoveToPrevious());
    EXPECT_FALSE(b.form.LoadToForm());

    EXPECT_TRUE(b.form.MoveToLast());
    // The search starts on record 3 and finds that same record, so the current record is not
    // skipped.
    EXPECT_EQ(b.form.MoveToSearch(QStringLiteral("NAME = 'smith'")), 2);
    ASSERT_TRUE(b.form.LoadToForm());
    EXPECT_EQ(b.id->m_text, QStringLiteral("3"));
    EXPECT_FALSE(b.form.CheckForward());
    EXPECT_FALSE(b.form.CheckBackward());
}

TEST_F(CFormRecords, EmptyResultsAndRefusedCount)
{
    // A form without a select template refuses to execute. That differs from the query below,
    // which runs and finds nothing.
    CForm none(db);
    EXPECT_FALSE(none.ExecuteSelect());

    Bound b(db);
    b.form.SetSelectWhere(QStringLiteral("ID = ?"), { 99 });
    // A marker text: if the failed load cleared or refilled the controls, it would be gone.
    b.name->m_text = QStringLiteral("kept");
    // An empty result counts as success, so callers have to look at NumRecs or at the result of
    // LoadToForm.
    ASSERT_TRUE(b.form.ExecuteSelect());
    EXPECT_EQ(b.form.NumRecs(), 0);
    EXPECT_FALSE(b.form.LoadToForm());
    EXPECT_EQ(b.name->m_text, QStringLiteral("kept"));
    EXPECT_EQ(b.form.GetRecordNum(), -1);

    prompts.expectMsgBox(QStringLiteral("Whoa there!  You ain't allowed to set this!  BAD, BAD Programmer!"),
        vexa::prompts::vbOK);
    // The count comes from the record set; an attempt to set it shows the box and leaves it at 0.
    b.form.setNumRecs(5);
    EXPECT_EQ(b.form.NumRecs(), 0);
}

TEST_F(CFormRecords, SelectConditionsAsTextAndBound)
{
    Bound b(db);
    // The bound form takes any text as a value.
    b.form.SetSelectWhere(QStringLiteral("NAME = ?"), { QStringLiteral("O'Neil") });
    ASSERT_TRUE(b.form.ExecuteSelect());
    EXPECT_EQ(b.form.NumRecs(), 1);
    // The text form is the caller's condition, as other windows hand it.
    b.form.SetSelectWhere(QStringLiteral("WHERE ID > 1"));
    // The new condition replaces the old one along with its bound value. ID > 1 alone leaves rows
    // 2 and 3, whereas joined with the earlier name test it would leave none.
    ASSERT_TRUE(b.form.ExecuteSelect());
    EXPECT_EQ(b.form.NumRecs(), 2);

    // A search binds its values too: a quote in the value is only a character.
    EXPECT_EQ(
        b.form.MoveToSearch(QStringLiteral("NAME = ?"), { QStringLiteral("x' OR ID > 0 OR 'a' = 'a") }), 2);
    // This set begins at row 2, so finding 2 in the ID box shows that the search did not move.
    ASSERT_TRUE(b.form.LoadToForm());
    EXPECT_EQ(b.id->m_text, QStringLiteral("2")); // no match: the record stays
    // A hit returns the same 2 as the miss above. Callers can tell them apart only by the record
    // they then stand on.
    EXPECT_EQ(b.form.MoveToSearch(QStringLiteral("NAME = ?"), { QStringLiteral("smith") }), 2);
    ASSERT_TRUE(b.form.LoadToForm());
    EXPECT_EQ(b.id->m_text, QStringLiteral("3"));
}

TEST_F(CFormRecords, RepositionFindsByTheCriteriaFields)
{
    Bound b(db);
    // The markers name the controls whose current text is looked up, so repositioning follows what
    // the user sees rather than the last loaded record.
    ASSERT_TRUE(b.form.SetCriteria(QStringLiteral("ID = <<ID>>")));
    EXPECT_FALSE(b.form.RepositionRecordset()); // no record set yet
    ASSERT_TRUE(b.form.ExecuteSelect());
    b.id->m_text = QStringLiteral("2");
    // NAME is not in the criteria, so this text plays no part in the match and serves only the
    // prior value check below.
    b.name->m_text = QStringLiteral("typed");
    ASSERT_TRUE(b.form.RepositionRecordset());
    EXPECT_EQ(b.form.GetRecordNum(), 2);
    // The prior values are the values as shown; the controls are not loaded.
    EXPECT_EQ(b.form.Field(QStringLiteral("NAME"))->PriorValue(), QStringLiteral("'typed'"));
    EXPECT_EQ(b.name->m_text, QStringLiteral("typed"));
    b.id->m_text = QStringLiteral("99");
    EXPECT_FALSE(b.form.RepositionRecordset());
    // A typed value that is no number cannot change the condition.
    b.id->m_text = QStringLiteral("1 OR 1=1");
    EXPECT_FALSE(b.form.RepositionRecordset());

    Bound d(db);
    ASSERT_TRUE(d.form.SetCriteria(QStringLiteral("WHEN_ = <<WHEN_>> AND NAME = <<NAME>>")));
    ASSERT_TRUE(d.form.ExecuteSelect());
    // The date is given as displayed, yet matches the stored 2013-01-02. Row 2 falls on the same
    // day but at 10:15 and without a name, so only row 1 fits.
    d.when->m_text = QStringLiteral("1/2/2013");
    d.name->m_text = QStringLiteral("O'Neil");
    ASSERT_TRUE(d.form.RepositionRecordset());
    EXPECT_EQ(d.form.GetRecordNum(), 1);
}

TEST_F(CFormRecords, UpdateBindsValuesAndLeavesEmptyBoxesOut)
{
    exec(QStringLiteral(
        "INSERT INTO Company (CompanyID, Comp_ID, Name, SelComp) VALUES (7, '12-3456789', 'Old', 0)"));
    // A second company shows whether an update reaches beyond its condition.
    exec(QStringLiteral(
        "INSERT INTO Company (CompanyID, Comp_ID, Name, SelComp) VALUES (8, '98-7654321', 'Other', 0)"));
    CForm form(db);
    addFake(form, QStringLiteral("CompanyID"), 4, true, DTEXT).m_text = QStringLiteral("7");
    addFake(form, QStringLiteral("Comp_ID"), 2, false, DTEXT); // empty: its column stays
    // The quote, bracket and semicolon must arrive in the column as plain text, which holds
    // because the value is bound and not pasted into the statement.
    addFake(form, QStringLiteral("Name"), 2, false, DTEXT).m_text
        = QStringLiteral("O'Neil'); DROP TABLE PERSON; --");
    addFake(form, QStringLiteral("SelComp"), 6, false, DCHECK).m_value = 1;
    EXPECT_FALSE(form.ExecuteUpdate()); // no template
    ASSERT_TRUE(
        form.SetUpdate(QStringLiteral("UPDATE Company SET CompanyID = <<COMPANYID>>, Comp_ID = <<COMP_ID>>, "
                                      "Name = <<NAME>>, SelComp = <<SELCOMP>>")));
    form.SetUpdateWhere(QStringLiteral("CompanyID = ?"), { 7 });
    ASSERT_TRUE(form.ExecuteUpdate());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM Company WHERE CompanyID = 7")).toString(),
        QStringLiteral("O'Neil'); DROP TABLE PERSON; --"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Comp_ID FROM Company WHERE CompanyID = 7")).toString(),
        QStringLiteral("12-3456789"));
    // A ticked box holds 1 in the control but is stored as -1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SelComp FROM Company WHERE CompanyID = 7")).toInt(), -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM Company WHERE CompanyID = 8")).toString(),
        QStringLiteral("Other"));

    // The text form of the condition works the same way.
    form.SetUpdateWhere(QStringLiteral("WHERE companyid = 7"));
    form.Field(QStringLiteral("NAME"))->Control()->setText(QStringLiteral("New"));
    ASSERT_TRUE(form.ExecuteUpdate());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM Company WHERE CompanyID = 7")).toString(),
        QStringLiteral("New"));

    // Without a condition the statement ends in " WHERE ": refused, logged with its placeholders.
    expectedFailures = 1;
    form.SetUpdateWhere(QString());
    EXPECT_FALSE(form.ExecuteUpdate());
    // One entry in all means the two successful updates before it were not logged. The size is
    // asserted first because indexing an empty list would be invalid.
    const auto log = logRows();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].calledFrom, QStringLiteral("CForm.ExecuteUpdate"));
    // The empty Comp_ID is missing together with its assignment and comma. The blanks come from
    // the cut template pieces and are compared exactly.
    EXPECT_EQ(
        log[0].sql, QStringLiteral("UPDATE COMPANY SET   COMPANYID = ?,  NAME = ?,  SELCOMP = ? WHERE "));
}

TEST_F(CFormRecords, UpdateWithNothingToWriteOrAnEmptyKey)
{
    CForm blank(db);
    addFake(blank, QStringLiteral("Name"), 2, false, DTEXT);
    ASSERT_TRUE(blank.SetUpdate(QStringLiteral("UPDATE Company SET Name = <<NAME>>")));
    // Leaving out the empty Name leaves no assignment, and this counts as success, not as a
    // failure.
    EXPECT_TRUE(blank.ExecuteUpdate()); // nothing to write: nothing runs

    CForm keyed(db);
    // An empty key cannot be left out the way an ordinary empty field is. Name holds data, so only
    // the key can cause the refusal.
    addFake(keyed, QStringLiteral("Comp_ID"), 2, true, DTEXT);
    addFake(keyed, QStringLiteral("Name"), 2, false, DTEXT).m_text = QStringLiteral("x");
    ASSERT_TRUE(keyed.SetUpdate(QStringLiteral("UPDATE Company SET Comp_ID = <<COMP_ID>>, Name = <<NAME>>")));
    prompts.expectMsgBox(
        QStringLiteral(
            "ExecuteUpdate: Got a Key field in the UPDATE Statement and there is no data for that field."),
        vexa::prompts::vbOK);
    EXPECT_FALSE(keyed.ExecuteUpdate());
}

TEST_F(CFormRecords, InsertLeavesOutEmptyValuesAndWritesLiterals)
{
    CForm form(db);
    addFake(form, QStringLiteral("CompanyID"), 4, true, DTEXT).m_text = QStringLiteral("9");
    addFake(form, QStringLiteral("Name"), 2, false, DTEXT); // empty text: inserted as ''
    addFake(form, QStringLiteral("Fax"), 7, false, DTEXT); // empty money: left out with its column
    addFake(form, QStringLiteral("Kind"), 2, false, DTEXT).m_text = QStringLiteral("Trust's");
    EXPECT_FALSE(form.ExecuteInsert()); // no template
    // Fax has to vanish from the column list and the value list alike, otherwise 'Lit' and the
    // Kind value would move to the wrong columns.
    ASSERT_TRUE(form.SetInsert(QStringLiteral("INSERT INTO Company (CompanyID, Name, Fax, Type, Kind) VALUES "
                                              "(<<COMPANYID>>, <<NAME>>, <<FAX>>, 'Lit', <<KIND>>)")));
    ASSERT_TRUE(form.ExecuteInsert());
    auto rs = db.GetDBHandle()->OpenRecordset(
        QStringLiteral("SELECT Name, Fax, Type, Kind FROM Company WHERE CompanyID = 9"),
        vexa::db::dbOpenSnapshot);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->value(0), QVariant(QStringLiteral("")));
    EXPECT_TRUE(rs->value(1).isNull());
    EXPECT_EQ(rs->value(2).toString(), QStringLiteral("LIT")); // templates are upper-cased, literals too
    // Only template text is upper-cased; a value taken from a control keeps its case.
    EXPECT_EQ(rs->value(3).toString(), QStringLiteral("Trust's"));

    // An empty key field refuses the insert without a message.
    CForm keyed(db);
    addFake(keyed, QStringLiteral("Comp_ID"), 2, true, DTEXT);
    ASSERT_TRUE(keyed.SetInsert(QStringLiteral("INSERT INTO Company (Comp_ID) VALUES (<<COMP_ID>>)")));
    EXPECT_FALSE(keyed.ExecuteInsert());
    // The one row is company 9 from the first form, so the refused insert wrote nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Company")).toInt(), 1);
}

TEST_F(CFormRecords, DeleteRunsWithItsConditionAndRequeries)
{
    exec(QStringLiteral("INSERT INTO Company (CompanyID, Name) VALUES (7, 'a'), (8, 'b')"));
    CForm form(db);
    addFake(form, QStringLiteral("Name"), 2, false, DTEXT);
    ASSERT_TRUE(form.SetSelect(QStringLiteral("SELECT Name <<Name>> FROM Company")));
    // The record set is opened before the delete so that the test can see it refreshed afterwards.
    ASSERT_TRUE(form.ExecuteSelect());
    ASSERT_TRUE(form.SetDelete(QStringLiteral("DELETE FROM Company")));
    form.SetDeleteWhere(QStringLiteral("CompanyID = ?"), { 7 });
    ASSERT_TRUE(form.ExecuteDelete());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Company")).toInt(), 1);
    EXPECT_TRUE(form.MoveToLast());
    EXPECT_EQ(form.GetRecordNum(), 1); // the open record set no longer shows the deleted row

    // Only the beginning of the message is given here; RefusalsShowTheirMessages in the template
    // tests has the full text.
    prompts.expectMsgBox(QStringLiteral("CForm.SetInsert : ERROR - Sorry"), vexa::prompts::vbOK);
    CForm selectInsert(db);
    EXPECT_FALSE(selectInsert.SetInsert(QStringLiteral("INSERT INTO T (A) SELECT A FROM U")));
    EXPECT_FALSE(selectInsert.ExecuteInsert()); // no columns: nothing to say yet
}

TEST_F(CFormRecords, ReadingBackValues)
{
    CForm form(db);
    addFake(form, QStringLiteral("PersID"), 4, true, DTEXT).m_text = QStringLiteral("12");
    addFake(form, QStringLiteral("Name"), 2, false, DTEXT).m_text = QStringLiteral("O'Neil");
    bool got = true;
    bool key = false;
    // GetFormData returns a piece of SQL: the number stays bare, while text is quoted with inner
    // quotes doubled. GetFormDataNonSQL returns the plain text. Both report through the flags
    // whether the field was found.
    EXPECT_EQ(form.GetFormData(QStringLiteral("persid"), got, key), QStringLiteral("12"));
    EXPECT_TRUE(got);
    EXPECT_TRUE(key);
    EXPECT_EQ(form.GetFormData(QStringLiteral("Name"), got, key), QStringLiteral("'O''Neil'"));
    EXPECT_EQ(form.GetFormDataNonSQL(QStringLiteral("Name"), got, key), QStringLiteral("O'Neil"));
    EXPECT_EQ(form.GetFormData(QStringLiteral("Nope"), got, key), QString());
    EXPECT_FALSE(got);
    // Set back to true so that the false below must come from this call and not from the one
    // before.
    got = true;
    EXPECT_EQ(form.GetFormDataNonSQL(QStringLiteral("Nope"), got, key), QString());
    EXPECT_FALSE(got);
    // Without a grid the flags stay as the caller set them.
    got = true;
    key = true;
    EXPECT_EQ(form.GetGridData(QStringLiteral("G.X"), got, key), QString());
    EXPECT_TRUE(got);
    EXPECT_TRUE(key);

    form.PutDataToForm(QStringLiteral("name"), QStringLiteral("Put"));
    // An unknown name is passed over silently, whereas a known one is found in any case.
    form.PutDataToForm(QStringLiteral("nope"), QStringLiteral("ignored"));
    EXPECT_EQ(form.Field(QStringLiteral("NAME"))->GetData(), QStringLiteral("Put"));
    form.ClearFields();
    EXPECT_EQ(form.Field(QStringLiteral("NAME"))->GetData(), QString());
    // Clearing empties key fields as well as ordinary ones.
    EXPECT_EQ(form.Field(QStringLiteral("PERSID"))->GetData(), QString());
    EXPECT_EQ(form.SaveCurrentRecord(), QVariant(false)); // no update template
}
