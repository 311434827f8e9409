// The boxes that hold no amount, typed as a user types them: their key rules let through only what
// their readers may take, leaving them keeps what the reader keeps or refuses with the box's own
// message, and a save refuses what leaving refused. No box takes a control character, pasted or typed.
#include "FormSession.h"

#include "formlist/ui/frmDataList.h"

#include "support/UserInput.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::test::input::clickLine;

namespace {

class BoxValueEntry : public vexa::test::FormSession {
protected:
    // The form's screen on the cabinet works, with Hollister (no form of the type yet) shown.
    void open(const QString& key)
    {
        start(key, u"Demo Cabinet Works Inc"_s);
        clickLine(list->lstEmployee, u"Hollister"_s);
    }
};

// A form's boxes, each typed then left: what the box shows then.
struct Typed {
    const char16_t* box;
    const char16_t* typed;
    const char16_t* shown;
};
struct FormCases {
    const char16_t* key;
    std::vector<Typed> cases;
};

class TypedBoxes : public BoxValueEntry, public testing::WithParamInterface<FormCases> { };

TEST_P(TypedBoxes, KeysAndLeavingKeepWhatTheReaderKeeps)
{
    open(QString::fromUtf16(GetParam().key));
    for (const Typed& c : GetParam().cases) {
        const QString name = QString::fromUtf16(c.box);
        SCOPED_TRACE((name + u" "_s + QString::fromUtf16(c.typed)).toStdString());
        retype(name, QString::fromUtf16(c.typed));
        EXPECT_EQ(box(name)->text(), QString::fromUtf16(c.shown));
    }
}

INSTANTIATE_TEST_SUITE_P(BoxValueEntry, TypedBoxes,
    testing::Values(FormCases { u"3921",
                        {
                            { u"txtShares", u"1.2.3", u"1.23" }, // a second point is not taken
                            { u"txtShares", u"12ab", u"12" },
                        } },
        FormCases { u"1099CAP", { { u"txtShares", u"1,250", u"1250" } } }, // digits alone
        FormCases { u"1099R",
            {
                { u"txt9aPercent", u"5.5", u"6" }, // leaving writes it whole
                // Its sign is no key of it: what is typed reads as the reader reads "25%" pasted.
                { u"txt9aPercent", u"25%", u"25" }, { u"txtDate", u"20x13", u"2013" }, // no letter in a year
            } },
        FormCases { u"1099B",
            {
                { u"txtBox1A", u"3/1/2013", u"03/01/2013" },
                { u"txtBox1A", u"03-01-2013", u"03/01/2013" }, // the dashes are not taken
                { u"txtBox1A", u"1/5/13", u"01/05/2013" },
            } }),
    [](const testing::TestParamInfo<FormCases>& info) {
        return QString::fromUtf16(info.param.key).toStdString();
    });

TEST_F(BoxValueEntry, WhatLeavingRefusesTheSaveRefusesWithTheSameWords)
{
    const QString title = programTitle() + u" - 1099-B"_s;
    open(u"1099B"_s);
    const auto before = snapshot(u"1099B"_s);
    enter(u"txtBox2A"_s, u"100"_s);

    // Never cut: the extra digit leaves the text as typed, refused.
    prompts.expectMsgBox(u"Please enter a valid date in Box 1a - XX/XX/XXXX."_s, vbOK, title);
    enter(u"txtBox1A"_s, u"1/1/20139"_s);
    EXPECT_EQ(box(u"txtBox1A"_s)->text(), u"1/1/20139"_s);
    EXPECT_EQ(focused(), box(u"txtBox1A"_s));

    // A date past the tax year: told on leaving, and again as the click on Save leaves it; the save
    // that click starts refuses it with the same words without telling them a second time.
    prompts.expectMsgBox(u"The year cannot be greater than current year."_s, vbOK, u"Invalid Year"_s);
    retype(u"txtBox1A"_s, u"01152014"_s);
    prompts.expectMsgBox(u"The year cannot be greater than current year."_s, vbOK, u"Invalid Year"_s);
    click(list->cmdSave);
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"1099B"_s)));

    // Read as written: acquired in 1945, sold in 2013, saved.
    retype(u"txtBox1A"_s, u"03012013"_s);
    enter(u"txtBox1B"_s, u"06/15/1945"_s);
    click(list->cmdSave);
    EXPECT_EQ(row(u"1099B"_s, u"BOX1A || '|' || BOX1B"_s, u"COMPFEDID = 1 AND PERSID = 1"_s),
        u"03/01/2013|06/15/1945"_s);
}

TEST_F(BoxValueEntry, NoBoxTakesAControlCharacterTypedOrPasted)
{
    open(u"1099MISC"_s);
    click(box(u"txt_EE_LName"_s));
    QTest::keyClick(focused(), Qt::Key_End);
    const QString name = box(u"txt_EE_LName"_s)->text();
    // Refused in the reader's words, an invisible character named by its code.
    const struct {
        const char16_t* pasted;
        const char16_t* refusal;
    } refused[] = {
        { u"Lena\nPark", u"The last name cannot hold a control character." },
        { u"Lena\u202EPark", u"The last name cannot hold an invisible character U+202E." },
        { u"\u200FPark", u"The last name cannot hold an invisible character U+200F." },
        { u"Park\u2067", u"The last name cannot hold an invisible character U+2067." },
        { u"Pa\u00ADrk", u"The last name cannot hold an invisible character U+00AD." },
        { u"Park\u2060", u"The last name cannot hold an invisible character U+2060." },
        { u"Park\U0001D173", u"The last name cannot hold an invisible character U+1D173." },
        { u"Park\U000E0001", u"The last name cannot hold an invisible character U+E0001." },
        { u"Par\uFE0Fk", u"The last name cannot hold an invisible character U+FE0F." },
    };
    for (const auto& r : refused) {
        QGuiApplication::clipboard()->setText(QString::fromUtf16(r.pasted));
        prompts.expectMsgBox(QString::fromUtf16(r.refusal), vbOK);
        QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box(u"txt_EE_LName"_s)->text(), name);
        EXPECT_EQ(focused(), box(u"txt_EE_LName"_s));
        QTest::keyClick(focused(), Qt::Key_End);
    }
    QGuiApplication::clipboard()->setText(u"-Park"_s);
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box(u"txt_EE_LName"_s)->text(), name + u"-Park"_s);
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(box(u"txt_EE_LName"_s)->text().contains(u'\t'));
    // Accented letters, a combining accent and letters of other scripts go in, typed (each key with
    // its text, as a keyboard or an input method gives it) or pasted.
    click(box(u"txt_EE_LName"_s));
    QTest::keyClick(focused(), Qt::Key_End);
    for (const QString& key : { u" Zo"_s, u"\u00EB"_s, u"\u0301"_s, u" "_s, u"\u5C71"_s, u"\u7530"_s }) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(focused(), &press);
    }
    QGuiApplication::clipboard()->setText(u" \u0429\u0435\u0440"_s);
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(
        box(u"txt_EE_LName"_s)->text(), name + u"-Park Zo\u00EB\u0301 \u5C71\u7530 \u0429\u0435\u0440"_s);
}

// A code list's box takes a paste as a box does: read as the import reads it, or refused with the
// reader's words and kept as it was.
TEST_F(BoxValueEntry, ACodeListTakesAPasteAsItsReaderReadsIt)
{
    open(u"1099C"_s);
    auto* code = screen->findChild<QComboBox*>(u"cboCode"_s);
    ASSERT_TRUE(code);
    const auto paste = [&](const QString& text) {
        click(code->lineEdit());
        QTest::keyClick(focused(), Qt::Key_Home);
        QTest::keyClick(focused(), Qt::Key_End, Qt::ShiftModifier);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
    };
    paste(u" b "_s);
    EXPECT_EQ(code->currentText(), u"B"_s);
    prompts.expectMsgBox(u"Box 6 cannot hold an invisible character U+202E."_s, vbOK);
    paste(u"a\u202E"_s);
    EXPECT_EQ(code->currentText(), u"B"_s);
}

} // namespace
