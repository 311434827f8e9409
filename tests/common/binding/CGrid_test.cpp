/*
 * Runs CGrid against a fake grid and a small table, GridT, in both directions: records into cells
 * and cells back into SQL. A binding first gets its grid, the name G and its fields, because the
 * <<G.name>> markers of the SQL templates are checked against them. SetSelect, SetUpdate,
 * SetInsert and SetCriteria then store the templates. ExecuteSelect and LoadToGrid fill the cells,
 * while ExecuteUpdate and SaveCurrentRow write a row back. Markers without a dot take their value
 * from a paired CForm. Where a call is to raise a message box, the test announces the text before
 * making the call.
 */
#include "BindingFixture.h"

#include "common/binding/CGrid.h"

#include <gtest/gtest.h>

using vexa::test::addFake;
using vexa::ui::FakeGrid;

namespace {

const QString CR = QStringLiteral("\r");

// Gives each test a fresh GridT with two rows that complement each other: row 1 has a value in
// every column but I, row 2 has just K, A, F and I. Between them they show how a filled and a NULL
// column of each kind reach the grid.
class CGridTest : public vexa::test::BindingDbTest {
protected:
    void SetUp() override
    {
        // The base prepares the database that the statements below run in, so it goes first.
        BindingDbTest::SetUp();
        // NOCASE on A and B makes the engine compare their text without regard to case;
        // BoundConditionsOfSelectAndUpdate relies on it when 'o'neil' finds O'Neil.
        exec(QStringLiteral(
            "CREATE TABLE GridT (K INTEGER, A VARCHAR(20) COLLATE NOCASE, B VARCHAR(20) COLLATE NOCASE, "
            "C CURRENCY, F BOOLEAN, D DOUBLE, I INTEGER, DT DATETIME)"));
        exec(QStringLiteral("INSERT INTO GridT VALUES (1, 'x', 'y', 9876.5, -1, 1.5, NULL, '2013-01-02')"));
        // The doubled quote stores the name O'Neil, so an apostrophe passes through loading,
        // quoting and bound conditions in the tests.
        exec(QStringLiteral("INSERT INTO GridT VALUES (2, 'O''Neil', NULL, NULL, 0, NULL, 4, NULL)"));
    }

    // A grid binding over a fake grid of `cols` columns; the binding owns the grid.
    FakeGrid& attach(CGrid& grid, int cols)
    {
        auto fake = std::make_unique<FakeGrid>(0, cols);
        // The reference has to be taken before the move below, which leaves the pointer null. It
        // stays usable as long as the CGrid that owns the fake grid.
        FakeGrid& ref = *fake;
        // G is the name that the markers of the templates carry before the dot, as in <<G.A>>.
        grid.SetGrid(std::move(fake), QStringLiteral("G"));
        return ref;
    }
};

} // namespace

TEST_F(CGridTest, SelectTemplateAndLoadingRows)
{
    CGrid grid(db);
    FakeGrid& g = attach(grid, 7);
    const char* names[] = { "A", "B", "C", "F", "D", "I", "DT" };
    // B to DT are declared with the same type code 4, yet the rows expected below show a plain
    // text, a dollar amount and a short date. Loading therefore formats by the type of the
    // record's column, not by the code given here.
    for (int c = 0; c < 7; ++c)
        grid.AddField(QString::fromLatin1(names[c]), c == 0 ? 2 : 4, false, c + 1, DTEXT);
    ASSERT_TRUE(grid.SetSelect(QStringLiteral("select a <<g.a>>, b <<g.b>>, c <<g.c>>, f <<g.f>>, d <<g.d>>, "
                                              "i <<g.i>>, dt <<g.dt>> from GridT where name = 'Smith'")));
    // Pieces count from 1. Seven markers give pieces 1 to 7, each holding the SQL in front of its
    // marker, and piece 8 holds what follows the last one. The condition is cut off and kept
    // apart, so piece 8 ends at the table name.
    EXPECT_EQ(grid.SelectPieces().Item(1).SQL(), QStringLiteral("SELECT A "));
    EXPECT_EQ(grid.SelectPieces().Item(1).GridName(), QStringLiteral("G"));
    EXPECT_EQ(grid.SelectPieces().Item(2).SQL(), QStringLiteral(", B "));
    EXPECT_EQ(grid.SelectPieces().Item(8).SQL(), QStringLiteral("FROM GRIDT"));
    EXPECT_EQ(grid.SelectColumnCount(), 7);
    EXPECT_EQ(grid.SelectWhere(), QStringLiteral("NAME = 'SMITH'")); // upper-cased with the template

    // The keyword may be passed or left out: a leading WHERE is dropped here, and ORDER BY below,
    // before the clause is stored.
    grid.SetSelectWhere(QStringLiteral("WHERE K > 0"));
    EXPECT_EQ(grid.SelectWhere(), QStringLiteral("K > 0"));
    grid.SetSelectOrderBy(QStringLiteral("order by k desc"));
    EXPECT_EQ(grid.SelectOrder(), QStringLiteral("K DESC"));
    ASSERT_TRUE(grid.ExecuteSelect());
    EXPECT_EQ(grid.NumRecs(), 2);
    // With -1 all found rows are loaded. The descending order on K puts O'Neil (K = 2) in grid row
    // 1 and x (K = 1) in row 2.
    ASSERT_TRUE(grid.LoadToGrid(-1));
    EXPECT_EQ(g.MaxRows(), 2);
    const QStringList row1 = { QStringLiteral("O'Neil"), {}, {}, {}, {}, QStringLiteral("4"), {} };
    // Currency formatted; booleans and doubles always empty; dates in the short form.
    const QStringList row2 = { QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("$9,876.50"), {}, {},
        {}, QStringLiteral("1/2/2013") };
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(g.cell(1, c), row1[c - 1]) << c;
        EXPECT_EQ(g.cell(2, c), row2[c - 1]) << c;
    }
    // After a load the prior values are those of grid row 1, held as SQL literals with quotes
    // doubled, not those of the last row loaded.
    EXPECT_EQ(grid.Field(QStringLiteral("A"))->PriorValue(), QStringLiteral("'O''Neil'"));

    grid.ClearGrid();
    // Clearing empties the cells but leaves the number of rows.
    EXPECT_EQ(g.cell(2, 1), QString());
    EXPECT_EQ(g.MaxRows(), 2);

    grid.SetSelectWhere(QStringLiteral("K = 99"));
    ASSERT_TRUE(grid.ExecuteSelect());
    // A select that finds nothing makes LoadToGrid return false and shrinks the grid to no rows.
    EXPECT_FALSE(grid.LoadToGrid(-1));
    EXPECT_EQ(g.MaxRows(), 0);
    grid.SetSelectWhere(QString());
    ASSERT_TRUE(grid.ExecuteSelect());
    // The text is put in while the grid has no rows, so that its survival shows that sizing alone
    // does not clear cells.
    g.setCell(1, 1, QStringLiteral("kept"));
    EXPECT_TRUE(grid.LoadToGrid(0)); // sizes the grid, loads no row
    EXPECT_EQ(g.MaxRows(), 2);
    EXPECT_EQ(g.cell(1, 1), QStringLiteral("kept"));
}

// PutDataToGrid writes a cell of a given row and GetGridData turns a cell of the current row into
// SQL text. The form depends on the field's type code and kind: 2 is quoted, 5 is set between #
// signs, 7 gets two decimals, and 4 gives NULL unless the cell is a number.
TEST_F(CGridTest, CellValuesAsSql)
{
    CGrid grid(db);
    FakeGrid& g = attach(grid, 6);
    g.setMaxRows(3);
    grid.AddField(QStringLiteral("T"), 2, false, 1, DTEXT);
    grid.AddField(QStringLiteral("DT"), 5, false, 2, DTEXT);
    grid.AddField(QStringLiteral("M"), 7, false, 3, DTEXT);
    grid.AddField(QStringLiteral("N"), 4, true, 4, DTEXT);
    grid.AddField(QStringLiteral("R"), 4, false, 5, GROWNUMBER);
    grid.AddField(QStringLiteral("BTN"), 2, false, 6, DBUTTON);
    g.makeButtonCell(3, 6);
    struct Case {
        const char* column;
        QString cell;
        QString expected;
    };
    // Row number fields ignore the cell: R is written empty and still reads 3, the current row.
    const QList<Case> cases = {
        { "T", QStringLiteral("O'Neil"), QStringLiteral("'O''Neil'") },
        { "T", QString(), QStringLiteral("''") },
        { "DT", QString(), QStringLiteral("##") },
        { "DT", QStringLiteral("2/3/2013"), QStringLiteral("#2/3/2013#") },
        { "M", QString(), QStringLiteral("0.00") },
        { "M", QStringLiteral("5"), QStringLiteral("5.00") },
        { "N", QStringLiteral("12a"), QStringLiteral("NULL") },
        { "N", QStringLiteral("12"), QStringLiteral("12") },
        { "R", QString(), QStringLiteral("3") },
        { "BTN", QStringLiteral("Go"), QStringLiteral("'Go'") },
    };
    // GetGridData takes no row argument, so the current row must be the one that PutDataToGrid
    // writes to.
    g.setRow(3);
    g.setCol(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const QString column = QString::fromLatin1(c.column);
        grid.PutDataToGrid(column, c.cell, 3);
        bool got = false;
        bool key = false;
        EXPECT_EQ(grid.GetGridData(column, got, key), c.expected);
        EXPECT_TRUE(got);
        // The key flag repeats the third argument of AddField, which is true for N alone.
        EXPECT_EQ(key, column == u"N");
        EXPECT_EQ(g.Col(), 1); // each cell operation puts the current column back
    }
    // Starts as true so that the check below proves the call resets it for an unknown field.
    bool got = true;
    bool key = false;
    EXPECT_EQ(grid.GetGridData(QStringLiteral("NOPE"), got, key), QString());
    EXPECT_FALSE(got);
    // A button field keeps its text as the button's caption; the value is left from the last case
    // above.
    EXPECT_EQ(g.buttonText(3, 6), QStringLiteral("Go"));
}

// The setting decides when a check box cell locks: 0 not at all, -2 when unchecked, -3 when
// checked, -1 in both states. Both 1 and -1 count as checked and show as x.
TEST_F(CGridTest, CheckBoxCellsAndTheirLocks)
{
    struct Case {
        int setting;
        const char* value;
        QString text;
        bool locked;
    };
    const QList<Case> cases = {
        { 0, "0", QString(), false },
        { 0, "1", QStringLiteral("x"), false },
        { -2, "0", QString(), true },
        { -2, "-1", QStringLiteral("x"), false },
        { -3, "1", QStringLiteral("x"), true },
        { -3, "0", QString(), false },
        { -1, "0", QString(), true },
        { -1, "1", QStringLiteral("x"), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << " " << c.value);
        // A new binding and grid for each case, because a lock set on column 3 by one case would
        // still stand in the next.
        CGrid grid(db);
        FakeGrid& g = attach(grid, 3);
        g.setMaxRows(1);
        grid.AddField(QStringLiteral("CB"), 4, false, 1, GCHECK, c.setting, 3);
        grid.PutDataToGrid(QStringLiteral("CB"), QString::fromLatin1(c.value), 1);
        EXPECT_EQ(g.cell(1, 1), c.text);
        EXPECT_EQ(g.locked(1, 1), c.locked);
        EXPECT_EQ(g.locked(1, 3), c.locked); // the lock-also column follows a lock only
        bool got = false;
        bool key = false;
        // The field has number type 4 and its cell holds x or nothing, neither of them a number,
        // so the state of the box reads back as NULL.
        EXPECT_EQ(grid.GetGridData(QStringLiteral("CB"), got, key), QStringLiteral("NULL"));
    }
    // Unlocking leaves the lock-also column as it was.
    CGrid grid(db);
    FakeGrid& g = attach(grid, 3);
    g.setMaxRows(1);
    grid.AddField(QStringLiteral("CB"), 4, false, 1, GCHECK, -2, 3);
    // Setting -2 locks columns 1 and 3 on the value 0; the value 1 that follows frees column 1
    // alone.
    grid.PutDataToGrid(QStringLiteral("CB"), QStringLiteral("0"), 1);
    grid.PutDataToGrid(QStringLiteral("CB"), QStringLiteral("1"), 1);
    EXPECT_FALSE(g.locked(1, 1));
    EXPECT_TRUE(g.locked(1, 3));
}

// A row the user is on is found by the criteria; a found row is updated, a new one inserted, and
// screen fields of a paired CForm take part in the statements.
TEST_F(CGridTest, RowsAreUpdatedOrInsertedWithScreenFields)
{
    CForm form(db);
    addFake(form, QStringLiteral("PersID"), 4, false, DTEXT).m_text = QStringLiteral("5");
    addFake(form, QStringLiteral("Note"), 2, false, DTEXT); // empty: drops out of the SET list
    CGrid grid(db);
    FakeGrid& g = attach(grid, 2);
    // The two bindings are linked both ways: the grid's templates read NOTE and PERSID from the
    // form, and the form's GetGridData asks the grid.
    grid.SetFormObj(&form);
    form.SetGridObj(&grid);
    grid.AddField(QStringLiteral("K"), 4, true, 1, DTEXT);
    grid.AddField(QStringLiteral("A"), 2, false, 2, DTEXT);
    ASSERT_TRUE(grid.SetSelect(QStringLiteral("SELECT K <<G.K>>, A <<G.A>> FROM GridT")));
    // SetNewRow fills this condition from the row's cells and looks for a record. The outcome sets
    // State: 1 for a found row, which SaveCurrentRow updates, 2 for a new one, which it inserts.
    ASSERT_TRUE(grid.SetCriteria(QStringLiteral("K = <<G.K>>")));
    ASSERT_TRUE(grid.SetUpdate(
        QStringLiteral("UPDATE GridT SET A = <<G.A>>, B = <<NOTE>>, I = <<PERSID>> WHERE K = 2")));
    ASSERT_TRUE(
        grid.SetInsert(QStringLiteral("INSERT INTO GridT (K, A, I) VALUES (<<G.K>>, <<G.A>>, <<PERSID>>)")));
    ASSERT_TRUE(grid.ExecuteSelect());
    ASSERT_TRUE(grid.LoadToGrid(-1));

    EXPECT_TRUE(grid.SetNewRow(0, 2)); // no row: nothing happens
    EXPECT_EQ(grid.State(), 1);

    g.setCell(2, 2, QStringLiteral("Changed"));
    ASSERT_TRUE(grid.SetNewRow(2, 2));
    EXPECT_EQ(grid.State(), 1);
    // The prior value comes from the edited cell, not from the table, which still holds O'Neil at
    // this point.
    EXPECT_EQ(grid.Field(QStringLiteral("A"))->PriorValue(), QStringLiteral("'Changed'"));
    ASSERT_TRUE(grid.SaveCurrentRow(2));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT A || '/' || COALESCE(B, 'null') || '/' || I FROM GridT WHERE K = 2"))
            .toString(),
        QStringLiteral("Changed/null/5"));

    // The screen binding reads a grid cell through its grid hook.
    bool got = false;
    bool key = false;
    g.setRow(2);
    EXPECT_EQ(form.GetGridData(QStringLiteral("A"), got, key), QStringLiteral("'Changed'"));
    EXPECT_TRUE(got);

    g.setMaxRows(3);
    // No record has K = 3, so this row takes the insert path.
    g.setCell(3, 1, QStringLiteral("3"));
    g.setCell(3, 2, QStringLiteral("New"));
    ASSERT_TRUE(grid.SetNewRow(3, 2));
    EXPECT_EQ(grid.State(), 2);
    // For a new row the prior value is an empty literal although the cell already reads New.
    EXPECT_EQ(grid.Field(QStringLiteral("A"))->PriorValue(), QStringLiteral("''"));
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 2);
    ASSERT_TRUE(grid.SaveCurrentRow(3));
    // Once inserted the row counts as an existing one, so a second save would update it, and
    // NumRecs grows from 2 to 3.
    EXPECT_EQ(grid.State(), 1);
    EXPECT_EQ(grid.NumRecs(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT A || '/' || I FROM GridT WHERE K = 3")).toString(),
        QStringLiteral("New/5"));
}

TEST_F(CGridTest, TemplateRefusals)
{
    const QString improper = QStringLiteral("Improperly formatted SQL statement passed in.");
    CForm form(db);
    addFake(form, QStringLiteral("PersID"), 4, false, DTEXT);
    CGrid grid(db);
    attach(grid, 1);
    grid.AddField(QStringLiteral("A"), 2, false, 1, DTEXT);

    prompts.expectMsgBox(QStringLiteral("CGrid.SetSelect : ERROR - ") + improper + CR
            + QStringLiteral("No FROM clause in the select statement"),
        vexa::prompts::vbOK);
    EXPECT_FALSE(grid.SetSelect(QStringLiteral("SELECT A <<G.A>>")));

    // A marker without a dot needs the paired screen binding.
    EXPECT_THROW(grid.SetCriteria(QStringLiteral("A = <<PERSID>>")), vexa::vb::VbError);
    // With the form paired, the screen marker is accepted, but a criteria without a single grid
    // field is still refused.
    grid.SetFormObj(&form);
    prompts.expectMsgBox(
        QStringLiteral("CGrid.SetCriteria : ERROR - Setting Grid SQL that has no Grid fields!"),
        vexa::prompts::vbOK);
    EXPECT_FALSE(grid.SetCriteria(QStringLiteral("I = <<PERSID>>")));

    // One call raises two messages: CheckFieldExists reports the unknown field, then SetInsert
    // refuses the template.
    prompts.expectMsgBox(
        QStringLiteral("CGrid.CheckFieldExists : ERROR - Found field called NOPE in the SQL statement "
                       "but the field does not exist in the Grid Fields collection."),
        vexa::prompts::vbOK);
    prompts.expectMsgBox(
        QStringLiteral("CGrid.SetInsert : ERROR - Got a field in the SQL that is not defined for the "
                       "form object.")
            + CR + QStringLiteral("Found NOPE in Field Name."),
        vexa::prompts::vbOK);
    EXPECT_FALSE(grid.SetInsert(QStringLiteral("INSERT INTO T (A) VALUES (<<G.NOPE>>)")));

    // This template has no SET, and it is not kept: the ExecuteUpdate that follows finds nothing
    // to run.
    prompts.expectMsgBox(QStringLiteral("CGrid.SetUpdate : ERROR - ") + improper, vexa::prompts::vbOK);
    EXPECT_FALSE(grid.SetUpdate(QStringLiteral("UPDATE T A = <<G.A>>")));

    EXPECT_FALSE(grid.ExecuteUpdate(1)); // no update template

    // The record count cannot be set from outside; the call shows this message and leaves the
    // count at 0.
    prompts.expectMsgBox(QStringLiteral("Whoa there!  You ain't allowed to set this!  BAD, BAD Programmer!"),
        vexa::prompts::vbOK);
    grid.setNumRecs(3);
    EXPECT_EQ(grid.NumRecs(), 0);
}

TEST_F(CGridTest, BoundConditionsOfSelectAndUpdate)
{
    CGrid grid(db);
    FakeGrid& g = attach(grid, 2);
    grid.AddField(QStringLiteral("K"), 4, true, 1, DTEXT);
    grid.AddField(QStringLiteral("A"), 2, false, 2, DTEXT);
    ASSERT_TRUE(grid.SetSelect(QStringLiteral("SELECT K <<G.K>>, A <<G.A>> FROM GridT")));
    const struct {
        QString value;
        int rows;
    } cases[] = {
        { QStringLiteral("O'Neil"), 1 },
        { QStringLiteral("o'neil"), 1 }, // text compares without regard to case
        { QStringLiteral("x' OR 'a' = 'a"), 0 }, // a quote in a value is only a character
    };
    for (const auto& c : cases) {
        // The value is bound to the ? and so compared as a whole. As part of the SQL text, the
        // third value would close the literal and add a condition true for both rows; bound, it
        // finds none.
        grid.SetSelectWhere(QStringLiteral("WHERE A = ?"), { c.value });
        ASSERT_TRUE(grid.ExecuteSelect());
        EXPECT_EQ(grid.NumRecs(), c.rows) << c.value.toStdString();
    }
    // A select template brings its own condition, without values bound before.
    CGrid other(db);
    attach(other, 1);
    other.AddField(QStringLiteral("K"), 4, true, 1, DTEXT);
    // This condition would find one row. SetSelect replaces it together with its value, so K > 0
    // finds both.
    other.SetSelectWhere(QStringLiteral("K = ?"), { 1 });
    ASSERT_TRUE(other.SetSelect(QStringLiteral("SELECT K <<G.K>> FROM GridT WHERE K > 0")));
    ASSERT_TRUE(other.ExecuteSelect());
    EXPECT_EQ(other.NumRecs(), 2);

    ASSERT_TRUE(grid.SetUpdate(QStringLiteral("UPDATE GridT SET A = <<G.A>> WHERE K = 1")));
    // Replaces the template's K = 1. Record 2 is the one with B NULL, so it changes although the
    // values come from grid row 1; the argument of ExecuteUpdate is a grid row, not a key.
    grid.SetUpdateWhere(QStringLiteral("B IS NULL AND K = ?"), { 2 });
    g.setMaxRows(1);
    g.setCell(1, 2, QStringLiteral("Bound"));
    ASSERT_TRUE(grid.ExecuteUpdate(1));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(A, '/') FROM (SELECT A FROM GridT ORDER BY K)"))
                  .toString(),
        QStringLiteral("x/Bound"));
}

TEST_F(CGridTest, UpdateRefusalsAndFailures)
{
    CForm form(db);
    addFake(form, QStringLiteral("PersID"), 2, true, DTEXT); // an empty text is an empty key
    CGrid grid(db);
    FakeGrid& g = attach(grid, 1);
    g.setMaxRows(1);
    grid.SetFormObj(&form);
    grid.AddField(QStringLiteral("A"), 2, false, 1, DTEXT);
    ASSERT_TRUE(grid.SetUpdate(QStringLiteral("UPDATE GridT SET A = <<G.A>>, I = <<PERSID>> WHERE K = 1")));
    EXPECT_FALSE(grid.ExecuteUpdate(1)); // the empty screen key runs nothing, silently

    // The template was accepted while the form was paired, and its PERSID marker remains. The
    // lookup now fails when the statement is built, this time with a message.
    grid.ClearFormObj();
    prompts.expectMsgBox(
        QStringLiteral("CGrid.ExecuteUpdate: Got a field in the select clause and there is no field "
                       "information for that field.")
            + CR + QStringLiteral("Field name is PERSID"),
        vexa::prompts::vbOK);
    EXPECT_FALSE(grid.ExecuteUpdate(1));

    // A template without WHERE is accepted; its statement ends in " WHERE " and is refused.
    CGrid open(db);
    attach(open, 1).setMaxRows(1);
    open.AddField(QStringLiteral("A"), 2, false, 1, DTEXT);
    ASSERT_TRUE(open.SetUpdate(QStringLiteral("UPDATE GridT SET A = <<G.A>>")));
    // Announces the one failing statement before it runs; the failure is logged in SQLErrors under
    // the name of the calling method.
    expectedFailures = 1;
    EXPECT_FALSE(open.ExecuteUpdate(1));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CalledFrom FROM SQLErrors")).toString(),
        QStringLiteral("CGrid.ExecuteUpdate"));
    // The cell was left empty, so an A with an empty text would betray an update that ran without
    // a condition.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GridT WHERE A = ''")).toInt(), 0);
}
