/*
 * Checks how a bound field moves data between a control and SQL. PutData writes a database value
 * into the control, while GetDataValue and GetDataSql turn its content back into statement text
 * and a value to bind. What happens depends on the pair of field type and display type, so the
 * main test is a table of such pairs. Fake controls stand in for the window, and the tests set and
 * read their members directly. Prior values, missing pictures and vanished controls are covered at
 * the end.
 */
#include "common/binding/CFormFld.h"

#include "platform/ui/FakeControls.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using vexa::ui::FakeControl;

namespace {

// Joins a field to its fake control. The field owns the control, so the pointer is good only as
// long as fld lives and keeps that control.
struct Field {
    CFormFld fld;
    FakeControl* control = nullptr;

    Field(double ftype, double display, std::optional<QString> vTrue = {}, std::optional<QString> vFalse = {})
    {
        auto c = std::make_unique<FakeControl>();
        // The pointer is taken before the move, which leaves c empty.
        control = c.get();
        fld.SetField(QStringLiteral("F"), ftype, false, display, std::move(c), vTrue, vFalse);
    }
};

// Expected is the text written into a statement, param the value bound instead of it. A null param
// means that NULL is bound.
struct SqlCase {
    const char* name;
    double ftype;
    double display;
    QString content; // the text, caption or (for check boxes) "1"/"0"
    QString expected;
    QVariant param;
    std::optional<QString> vTrue = {};
    std::optional<QString> vFalse = {};
};

} // namespace

// How a control's content becomes SQL text, and the value bound in its place.
TEST(CFormFld, GetDataSqlByFieldAndDisplayType)
{
    const QVariant null;
    // A number field passes on text that is a number as a whole, so "12a" and "1 OR 1=1" both
    // become 0. Money loses its separators and gets two decimals: $1,234.5 gives 1234.50, bound as
    // text. A date keeps its typed form in the statement but is bound as 2013-01-02. A check box
    // writes its own values only if both are given, otherwise -1 or 0. An empty amount is NULL
    // from a text box but 0.00 from a caption.
    const QList<SqlCase> cases = {
        { "text doubles quotes", 2, DTEXT, QStringLiteral("O'Neil"), QStringLiteral("'O''Neil'"),
            QStringLiteral("O'Neil") },
        { "empty text", 2, DTEXT, QString(), QStringLiteral("''"), QStringLiteral("") },
        { "number", 4, DTEXT, QStringLiteral("12"), QStringLiteral("12"), qlonglong(12) },
        { "empty number", 4, DTEXT, QString(), QStringLiteral("0"), qlonglong(0) },
        { "number with letters", 4, DTEXT, QStringLiteral("12a"), QStringLiteral("0"), qlonglong(0) },
        { "number carrying SQL", 4, DTEXT, QStringLiteral("1 OR 1=1"), QStringLiteral("0"), qlonglong(0) },
        { "decimal number", 4, DLIST, QStringLiteral("-3.5"), QStringLiteral("-3.5"), -3.5 },
        { "money", 7, DTEXT, QStringLiteral("98.5"), QStringLiteral("98.50"), QStringLiteral("98.50") },
        { "money with separators", 7, DTEXT, QStringLiteral("$1,234.5"), QStringLiteral("1234.50"),
            QStringLiteral("1234.50") },
        { "empty money", 7, DTEXT, QString(), QString(), null },
        { "money that is no number", 7, DTEXT, QStringLiteral("abc"), QString(), null },
        { "date", 5, DTEXT, QStringLiteral("1/2/2013"), QStringLiteral("#1/2/2013#"),
            QStringLiteral("2013-01-02") },
        { "empty date", 5, DTEXT, QString(), QStringLiteral("##"), null },
        { "date that is no date", 5, DTEXT, QStringLiteral("13/45/2013"), QStringLiteral("##"), null },
        { "yes/no ticked", 6, DCHECK, QStringLiteral("1"), QStringLiteral("-1"), qlonglong(-1) },
        { "yes/no not ticked", 6, DCHECK, QStringLiteral("0"), QStringLiteral("0"), qlonglong(0) },
        { "true value alone is not used", 6, DCHECK, QStringLiteral("1"), QStringLiteral("-1"), qlonglong(-1),
            QStringLiteral("X") },
        { "pair of values, ticked", 6, DCHECK, QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("X"),
            QStringLiteral("X"), QStringLiteral("N") },
        { "pair of values, not ticked", 6, DCHECK, QStringLiteral("0"), QStringLiteral("N"),
            QStringLiteral("N"), QStringLiteral("X"), QStringLiteral("N") },
        { "empty amount in a text box", 8, DTEXT, QString(), QStringLiteral("NULL"), null },
        { "empty amount in a caption", 8, DCAPTION, QString(), QStringLiteral("0.00"), 0.0 },
        { "caption as text", 2, DBUTTON, QStringLiteral("Acme"), QStringLiteral("'Acme'"),
            QStringLiteral("Acme") },
        { "other field type", 9, DTEXT, QString(), QStringLiteral("NULL"), null },
        { "other field type holding a number", 9, DTEXT, QStringLiteral("5"), QStringLiteral("5"),
            qlonglong(5) },
        { "amount caption", 8, DAMOUNTCAPTION, QStringLiteral("12.5"), QStringLiteral("12.5"), 12.5 },
        { "amount caption carrying SQL", 8, DAMOUNTCAPTION, QStringLiteral("0); DELETE FROM PERSON; --"),
            QStringLiteral("0.00"), 0.0 },
        { "amount caption of another field type", 2, DAMOUNTCAPTION, QStringLiteral("12"), QString(), null },
        { "no display type", 2, 9, QStringLiteral("x"), QString(), null },
    };
    for (const SqlCase& c : cases) {
        SCOPED_TRACE(c.name);
        Field f(c.ftype, c.display, c.vTrue, c.vFalse);
        // The content goes into text, caption and tick alike, so a case need not say which of them
        // its display type reads.
        f.control->m_text = c.content;
        f.control->m_caption = c.content;
        f.control->m_value = c.content == u"1" ? 1 : 0;
        const SqlHelp::SqlValue v = f.fld.GetDataValue();
        EXPECT_EQ(v.text, c.expected);
        EXPECT_EQ(f.fld.GetDataSql(), c.expected);
        // Null is compared on its own first. An empty text is bound as an empty string and not as
        // NULL.
        EXPECT_EQ(v.param.isNull(), c.param.isNull());
        if (!c.param.isNull()) {
            // QVariant converts between number types when comparing, so 12 as a double would equal
            // 12 as an integer; the type check tells them apart.
            EXPECT_EQ(v.param.typeId(), c.param.typeId());
            EXPECT_EQ(v.param, c.param);
        }
    }
}

TEST(CFormFld, PictureNameIsQuotedAndLoadFailureIsSilent)
{
    vexa::test::TestPrompts prompts; // any message fails the test
    QTemporaryDir dir;
    // The apostrophe in the name shows that the path is quoted like other text.
    const QString file = dir.filePath(QStringLiteral("it's.png"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    Field pic(2, DPICTURE);
    pic.fld.PutData(file);
    EXPECT_EQ(pic.control->picture, file);
    EXPECT_EQ(pic.fld.GetDataSql(), u'\'' + QString(file).replace(u'\'', QStringLiteral("''")) + u'\'');

    // A picture that fails to load clears the earlier one and its name, so the statement gets an
    // empty text instead of the old path.
    pic.fld.PutData(dir.filePath(QStringLiteral("missing.png")));
    EXPECT_TRUE(pic.control->picture.isEmpty());
    EXPECT_EQ(pic.fld.ImageName(), QString());
    EXPECT_EQ(pic.fld.GetDataSql(), QStringLiteral("''"));

    Field text(2, DTEXT);
    // A text field does not keep an image name; it answers with two apostrophes.
    text.fld.SetImageName(QStringLiteral("a.png"));
    EXPECT_EQ(text.fld.ImageName(), QStringLiteral("''"));
}

TEST(CFormFld, PutDataByDisplayType)
{
    // A check box without its own values is ticked by "True" only.
    Field box(6, DCHECK);
    for (const auto& [data, ticked] : { std::pair { "True", 1 }, { "False", 0 }, { "-1", 0 }, { "0", 0 } }) {
        // Starting from the opposite state proves that PutData sets the box in both directions,
        // instead of leaving it as it was.
        box.control->m_value = 1 - ticked;
        box.fld.PutData(QString::fromLatin1(data));
        EXPECT_EQ(box.control->m_value, ticked) << data;
    }
    // With a true value, only that value ticks it.
    Field marked(6, DCHECK, QStringLiteral("X"));
    // The true value alone is enough here, whereas GetDataSql needs both values before it uses
    // them.
    marked.fld.PutData(QStringLiteral("True"));
    EXPECT_EQ(marked.control->m_value, 0);
    marked.fld.PutData(QStringLiteral("X"));
    EXPECT_EQ(marked.control->m_value, 1);

    // A list selects the first equal entry, or nothing.
    Field list(2, DLIST);
    // AK stands at 1 and 2, so an index of 1 proves that the first match wins. The unknown ZZ must
    // then clear that selection.
    list.control->items = { QStringLiteral("AL"), QStringLiteral("AK"), QStringLiteral("AK") };
    list.fld.PutData(QStringLiteral("AK"));
    EXPECT_EQ(list.control->m_index, 1);
    list.fld.PutData(QStringLiteral("ZZ"));
    EXPECT_EQ(list.control->m_index, -1);

    // A yes/no value shown as text shows the field's own true and false texts.
    Field yesNo(6, DTEXT, QStringLiteral("Yes"), QStringLiteral("No"));
    yesNo.fld.PutData(QStringLiteral("0"));
    EXPECT_EQ(yesNo.control->m_text, QStringLiteral("No"));
    yesNo.fld.PutData(QStringLiteral("True"));
    EXPECT_EQ(yesNo.control->m_text, QStringLiteral("Yes"));

    Field caption(2, DCAPTION);
    caption.fld.PutData(QStringLiteral("Payer"));
    EXPECT_EQ(caption.control->m_caption, QStringLiteral("Payer"));
}

TEST(CFormFld, ValueAsShownAndPriorValue)
{
    Field plain(6, DCHECK);
    plain.control->m_value = 1;
    // Without values of its own a check box has no text to show, even when ticked.
    EXPECT_EQ(plain.fld.GetData(), QString());
    Field pair(6, DCHECK, QStringLiteral("X"), QStringLiteral("N"));
    pair.control->m_value = 1;
    EXPECT_EQ(pair.fld.GetData(), QStringLiteral("X"));
    pair.control->m_value = 0;
    EXPECT_EQ(pair.fld.GetData(), QStringLiteral("N"));
    // A false value given without a true value is not kept.
    Field falseOnly(6, DCHECK, std::nullopt, QStringLiteral("N"));
    EXPECT_EQ(falseOnly.fld.GetData(), QString());

    Field text(2, DTEXT);
    text.control->m_text = QStringLiteral("O'Neil");
    // ResetPriorValue stores the content in its SQL form, quotes doubled, while setPriorValue
    // keeps the text as given. Values to be compared with the stored one should therefore be in
    // SQL form too.
    EXPECT_TRUE(text.fld.ResetPriorValue());
    EXPECT_EQ(text.fld.PriorValue(), QStringLiteral("'O''Neil'"));
    Field number(4, DTEXT);
    number.fld.setPriorValue(QStringLiteral("12"));
    EXPECT_EQ(number.fld.PriorValue(), QStringLiteral("12"));
    number.fld.ClearPriorValue();
    EXPECT_EQ(number.fld.PriorValue(), QString());
}

TEST(CFormFld, ControlThatIsGoneOrLacksTheProperty)
{
    // A control whose window is gone is written nowhere and gives nothing to a statement.
    Field text(2, DTEXT);
    // The empty result differs from the '' that an empty text box gives, so a vanished control is
    // not mistaken for an emptied one.
    text.control->gone = true;
    text.fld.PutData(QStringLiteral("x"));
    EXPECT_EQ(text.fld.GetDataSql(), QString());
    Field box(6, DCHECK);
    box.control->gone = true;
    EXPECT_EQ(box.fld.GetDataSql(), QString());

    // A label has no Text: registering one as a text box is a program error, reported as VB did.
    CFormFld label;
    // Registering the control succeeds; the error comes with the first write. SetField stands
    // outside the try block, so an error thrown there would fail the test.
    label.SetField(QStringLiteral("L"), 2, false, DTEXT, std::make_unique<vexa::ui::BoundControl>());
    try {
        label.PutData(QStringLiteral("x"));
        FAIL() << "expected error 438";
    } catch (const vexa::vb::VbError& e) {
        EXPECT_EQ(e.number, 438);
    }
}
