/*
 * Checks how CForm cuts SQL templates into pieces, without a database. Each Set call upper-cases
 * its template, splits it at the <<NAME>> markers and keeps the condition apart, and the tests
 * read the pieces back through the accessors. Fields must be added before a template names them,
 * since an unknown name is refused. A malformed template shows message boxes and returns false,
 * while a second registration or a second select template throws.
 */
#include "BindingFixture.h"

#include "common/binding/CForm.h"
#include "common/binding/SqlHelp.h"

#include <gtest/gtest.h>

using vexa::test::addFake;
using vexa::test::TestPrompts;

namespace {

// Separates the two lines of a refusal message. It is a lone carriage return, and the texts are
// compared exactly.
const QString CR = QStringLiteral("\r");

// Lists the texts of the recorded boxes in the order they were shown.
QStringList shown(const TestPrompts& p)
{
    QStringList texts;
    for (const auto& r : p.records())
        texts << r.text;
    return texts;
}

// The text is taken untrimmed, because the blanks around a piece end up in the executed statement
// and the tests pin them.
QStringList sqlOf(const CSQLCollection& pieces)
{
    QStringList out;
    for (const CSQL& p : pieces)
        out << p.SQL();
    return out;
}

// A piece without a marker has an empty field name, which is how fixed SQL is told from a bound
// column.
QStringList namesOf(const CSQLCollection& pieces)
{
    QStringList out;
    for (const CSQL& p : pieces)
        out << p.FName();
    return out;
}

} // namespace

TEST(SqlHelp, EndsWithEquals)
{
    using SqlHelp::EndsWithEquals;
    EXPECT_TRUE(EndsWithEquals(QStringLiteral("A =")));
    // Trailing blanks are ignored, so the last character that is not blank decides. Empty text
    // gives false.
    EXPECT_TRUE(EndsWithEquals(QStringLiteral("A =   ")));
    EXPECT_FALSE(EndsWithEquals(QStringLiteral("A = 1")));
    EXPECT_FALSE(EndsWithEquals(QString()));
    EXPECT_FALSE(EndsWithEquals(QStringLiteral("NULL")));
}

// The form-switch window's template: one column before each marker, bracketed numeric names.
TEST(CFormTemplates, SelectIsCutAtItsMarkers)
{
    TestPrompts prompts;
    CForm form;
    for (const char* n : { "W2", "W2G", "1099A", "Void" })
        addFake(form, QString::fromLatin1(n), 6, false, DCHECK);
    // Each piece ends where its marker begins, so the comma after a marker opens the next piece.
    // The text after the last marker, FROM PERSON, becomes a fifth piece without a field, which is
    // why there are five pieces but four columns.
    ASSERT_TRUE(
        form.SetSelect(QStringLiteral("SELECT W2 <<W2>>, W2G <<w2g>>, [1099A] <<1099A>>, Void <<VOID>> "
                                      "FROM Person WHERE PersID = 1 AND name = 'x'")));
    EXPECT_EQ(sqlOf(form.SelectPieces()),
        (QStringList { QStringLiteral("SELECT W2 "), QStringLiteral(", W2G "), QStringLiteral(", [1099A] "),
            QStringLiteral(", VOID "), QStringLiteral("FROM PERSON") }));
    EXPECT_EQ(namesOf(form.SelectPieces()),
        (QStringList { QStringLiteral("W2"), QStringLiteral("W2G"), QStringLiteral("1099A"),
            QStringLiteral("VOID"), QString() }));
    EXPECT_EQ(form.SelectColumnCount(), 4);
    // The condition is stored without the word WHERE. Upper-casing covers the whole template, so
    // the literal 'x' becomes 'X' as well; a value whose case matters should be bound through
    // SetSelectWhere.
    EXPECT_EQ(form.SelectWhere(), QStringLiteral("PERSID = 1 AND NAME = 'X'"));
    for (const CSQL& p : form.SelectPieces())
        EXPECT_FALSE(p.Insert());
}

TEST(CFormTemplates, OddTemplatesThatAreAccepted)
{
    TestPrompts prompts;
    CForm a;
    addFake(a, QStringLiteral("A"), 2, false, DTEXT);
    addFake(a, QStringLiteral("B"), 2, false, DTEXT);
    // Two markers with nothing between them end the cut: B is never bound.
    ASSERT_TRUE(a.SetSelect(QStringLiteral("SELECT <<A>><<B>> FROM T")));
    EXPECT_EQ(a.SelectPieces().Count(), 1);
    EXPECT_EQ(a.SelectColumnCount(), 0);

    CForm b;
    // Without markers the whole statement is one piece. It is accepted, but no column is bound to
    // a field.
    ASSERT_TRUE(b.SetSelect(QStringLiteral("SELECT A FROM T")));
    EXPECT_EQ(sqlOf(b.SelectPieces()), QStringList { QStringLiteral("SELECT A FROM T") });
    EXPECT_EQ(b.SelectColumnCount(), 0);
}

TEST(CFormTemplates, UpdateDeleteCriteriaAndInsertPieces)
{
    TestPrompts prompts;
    CForm form;
    for (const char* n : { "A", "B", "K" })
        addFake(form, QString::fromLatin1(n), 2, false, DTEXT);

    // The commas are dropped from the pieces, though the blank after one stays in front of " B =
    // ". Commas are written again when the statement is built, so an empty field can be left out
    // without leaving a stray one.
    ASSERT_TRUE(form.SetUpdate(QStringLiteral("UPDATE T SET A = <<A>>, B = <<B>> WHERE K = <<K>>")));
    EXPECT_EQ(form.UpdateHead(), QStringLiteral("UPDATE T SET "));
    EXPECT_EQ(sqlOf(form.UpdatePieces()), (QStringList { QStringLiteral("A = "), QStringLiteral(" B = ") }));
    for (const CSQL& p : form.UpdatePieces())
        EXPECT_TRUE(p.Insert());
    // Markers in the condition are not cut; they remain in the text as written.
    EXPECT_EQ(form.UpdateWhere(), QStringLiteral("K = <<K>>"));

    ASSERT_TRUE(form.SetDelete(QStringLiteral("DELETE FROM T WHERE K = 1")));
    EXPECT_EQ(sqlOf(form.DeletePieces()), QStringList { QStringLiteral("DELETE FROM T") });
    EXPECT_EQ(form.DeleteWhere(), QStringLiteral("K = 1"));

    // AND stays at the front of the piece it introduces, here without the leading blank that
    // update pieces keep.
    ASSERT_TRUE(form.SetCriteria(QStringLiteral("a = <<A>> and b = <<B>>")));
    EXPECT_EQ(
        sqlOf(form.CriteriaPieces()), (QStringList { QStringLiteral("A = "), QStringLiteral("AND B = ") }));

    // Columns and values are two lists paired by position, so both must have the same length and
    // order. The literal has no field name and is marked as not inserted from a control.
    ASSERT_TRUE(form.SetInsert(QStringLiteral("INSERT INTO T (A, B, C) VALUES (<<A>>, <<b>>, 'lit')")));
    EXPECT_EQ(form.InsertHead(), QStringLiteral("INSERT INTO T ("));
    EXPECT_EQ(sqlOf(form.InsertColumns()),
        (QStringList { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") }));
    EXPECT_EQ(
        namesOf(form.InsertValues()), (QStringList { QStringLiteral("A"), QStringLiteral("B"), QString() }));
    // Item counts from 1, so 3 is the last of the three values.
    EXPECT_EQ(form.InsertValues().Item(3).SQL(), QStringLiteral("'LIT'"));
    EXPECT_FALSE(form.InsertValues().Item(3).Insert());
}

TEST(CFormTemplates, Conditions)
{
    TestPrompts prompts;
    CForm form;
    // The leading WHERE is removed, so callers may pass a condition with or without it.
    form.SetSelectWhere(QStringLiteral("WHERE X = 1"));
    EXPECT_EQ(form.SelectWhere(), QStringLiteral("X = 1"));
    // Only WHERE in capitals is recognised; in small letters it remains part of the condition.
    form.SetSelectWhere(QStringLiteral("where X = 'a'"));
    EXPECT_EQ(form.SelectWhere(), QStringLiteral("where X = 'a'"));
    form.SetSelectWhere(QStringLiteral("(R_SSN = '1') AND (COMPFEDID = 2)"));
    EXPECT_EQ(form.SelectWhere(), QStringLiteral("(R_SSN = '1') AND (COMPFEDID = 2)"));
    // The blanks after the first WHERE are dropped and the text ends at the second one. That
    // leaves "a = 1 " with its trailing blank and its small letter.
    form.SetDeleteWhere(QStringLiteral("WHERE   a = 1 WHERE b"));
    EXPECT_EQ(form.DeleteWhere(), QStringLiteral("a = 1 "));
    // In contrast to the delete condition above, this one is upper-cased.
    form.SetUpdateWhere(QStringLiteral("companyid = 3"));
    EXPECT_EQ(form.UpdateWhere(), QStringLiteral("COMPANYID = 3"));
}

// Every refusal: the exact boxes shown, in order, and a false answer.
TEST(CFormTemplates, RefusalsShowTheirMessages)
{
    // One refused template: a label for the failure trace, the call that must return false, and
    // the boxes in the order they appear.
    struct Case {
        const char* name;
        std::function<bool(CForm&)> call;
        QStringList messages;
    };
    const QString sel = QStringLiteral("CForm.SetSelect : ERROR - ");
    const QString improper = QStringLiteral("Improperly formatted SQL statement passed in.");
    // The field lookup shows this box first, and the Set method then adds its own. Cases with an
    // unknown field therefore expect two boxes, while a grid field on a form without a grid
    // expects one.
    const QString notDefined
        = QStringLiteral("CForm.CheckFieldExists : ERROR - Found field called NOPE in the SQL "
                         "statement but the field does not exist in the Grid Fields collection.");
    // The form in the loop knows only the field A, so A stands for a valid name and NOPE for an
    // unknown one. For a dotted name the message gives just the part after the dot: <<g.a>> is
    // reported as A.
    const QList<Case> cases = {
        { "select without FROM", [](CForm& f) { return f.SetSelect(QStringLiteral("SELECT a <<A>>")); },
            { sel + improper + CR + QStringLiteral("No FROM clause in the select statement") } },
        { "blank in a name",
            [](CForm& f) { return f.SetSelect(QStringLiteral("SELECT a <<R SSN>> FROM t")); },
            { sel + improper + CR + QStringLiteral("Space character in Field Name") } },
        { "trailing blank in a name",
            [](CForm& f) { return f.SetSelect(QStringLiteral("SELECT a <<A >> FROM t")); },
            { sel + improper + CR + QStringLiteral("Space character in Field Name") } },
        { "comma in a name", [](CForm& f) { return f.SetSelect(QStringLiteral("SELECT a <<A,B>> FROM t")); },
            { sel + improper + CR + QStringLiteral("Found ',' in Field Name") } },
        { "unknown field", [](CForm& f) { return f.SetSelect(QStringLiteral("SELECT a <<nope>> FROM t")); },
            { notDefined,
                sel + QStringLiteral("Got a form field in the SQL that is not defined for the form object.")
                    + CR + QStringLiteral("Found NOPE in Field Name.") } },
        { "grid field without a grid",
            [](CForm& f) { return f.SetSelect(QStringLiteral("SELECT a <<g.a>> FROM t")); },
            { sel + QStringLiteral("Got a field in the SQL that is not defined for the form object.") + CR
                + QStringLiteral("Found A in Field Name.") } },
        { "update without SET", [](CForm& f) { return f.SetUpdate(QStringLiteral("UPDATE T A = <<A>>")); },
            { QStringLiteral("CForm.SetUpdate : ERROR - ") + improper } },
        { "update without assignments",
            [](CForm& f) { return f.SetUpdate(QStringLiteral("UPDATE T SET  WHERE A = 1")); },
            { QStringLiteral("CForm.SetUpdate : ERROR - ") + improper } },
        { "update with a comma in a name",
            [](CForm& f) { return f.SetUpdate(QStringLiteral("UPDATE T SET A = <<A,>>")); },
            { QStringLiteral("CForm.SetUpdate : ERROR - ") + improper + CR
                + QStringLiteral("Found ',' in Field Name") } },
        { "delete without FROM", [](CForm& f) { return f.SetDelete(QStringLiteral("DELETE T")); },
            { QStringLiteral("CForm.SetDelete : ERROR - ") + improper + CR
                + QStringLiteral("No FROM clause in the delete statement") } },
        { "criteria naming an unknown dotted field",
            [](CForm& f) { return f.SetCriteria(QStringLiteral("A = <<G.NOPE>>")); },
            { notDefined,
                QStringLiteral(
                    "CForm.SetCriteria : ERROR - Got a field in the SQL that is not defined for the "
                    "form object.")
                    + CR + QStringLiteral("Found NOPE in Field Name.") } },
        { "select based insert",
            [](CForm& f) { return f.SetInsert(QStringLiteral("INSERT INTO T (A) SELECT A FROM U")); },
            { QStringLiteral(
                "CForm.SetInsert : ERROR - Sorry - We don't support select based inserts yet!") } },
        { "insert without VALUES", [](CForm& f) { return f.SetInsert(QStringLiteral("INSERT INTO T (A)")); },
            { QStringLiteral("CForm.SetInsert : ERROR - ") + improper } },
        { "insert without columns",
            [](CForm& f) { return f.SetInsert(QStringLiteral("INSERT INTO T () VALUES (1)")); },
            { QStringLiteral("CForm.SetInsert : ERROR - ") + improper } },
        { "insert whose values start with NULL",
            [](CForm& f) { return f.SetInsert(QStringLiteral("INSERT INTO T (A) VALUES (NULL)")); },
            { QStringLiteral("CForm.SetInsert : ERROR - ") + improper
                + QStringLiteral(" No values list.") } },
        { "insert naming an unknown field",
            [](CForm& f) { return f.SetInsert(QStringLiteral("INSERT INTO T (A) VALUES (<<NOPE>>)")); },
            { notDefined,
                QStringLiteral(
                    "CForm.SetInsert : ERROR - Got a form field in the SQL that is not defined for "
                    "the form object.")
                    + CR + QStringLiteral("Found NOPE in Field Name.") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the recorded boxes belong to this call alone.
        TestPrompts prompts;
        // All answers are queued before the call, because one refusal can show two boxes in a row.
        for (int i = 0; i < c.messages.size(); ++i)
            prompts.expectMsgBox(c.messages[i], vexa::prompts::vbOK);
        // A fresh form keeps the cases independent, since a form that has already taken a template
        // may throw on the next one.
        CForm form;
        addFake(form, QStringLiteral("A"), 2, false, DTEXT);
        EXPECT_FALSE(c.call(form));
        // Comparing whole lists also catches a missing, extra or reordered box.
        EXPECT_EQ(shown(prompts), c.messages);
        for (const auto& r : prompts.records()) {
            EXPECT_EQ(r.buttons, vexa::prompts::vbOKOnly);
            EXPECT_TRUE(r.title.isEmpty());
        }
    }
}

TEST(CFormTemplates, SecondRegistrationOrTemplateIsAnError)
{
    TestPrompts prompts;
    CForm form;
    addFake(form, QStringLiteral("Name"), 2, false, DTEXT);
    // Caught by hand because EXPECT_THROW checks only the type, and the number matters here: 457
    // is the Visual Basic error for a key already in a collection. Name and NAME collide because
    // field names ignore case.
    try {
        addFake(form, QStringLiteral("NAME"), 2, false, DTEXT);
        FAIL() << "expected error 457";
    } catch (const vexa::vb::VbError& e) {
        EXPECT_EQ(e.number, 457);
    }
    ASSERT_TRUE(form.SetSelect(QStringLiteral("SELECT Name <<Name>> FROM T")));
    // Even an identical template is not taken as a replacement. To change the rows selected,
    // callers set a new condition and keep the template.
    EXPECT_THROW(form.SetSelect(QStringLiteral("SELECT Name <<Name>> FROM T")), vexa::vb::VbError);
}
