// A character no box holds, typed as a key (from a keyboard layout or an input method) or pasted, is
// refused with the same words on either road: the invisible ones by their code, whatever their kind
// (the Hangul fillers and the Khmer vowels drawn as nothing among them), and one newer than the
// program's character tables as one it cannot read. The box keeps what it held.
#include "FormSession.h"

#include "formlist/ui/frmDataList.h"

#include "support/RefusedCharacter.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::test::input::clickLine;
using vexa::test::input::typeKey;

namespace {

class UnseenCharacters : public vexa::test::FormSession {
protected:
    // Hollister's 1099-C on its screen, the focus put in its code list's box by the mouse; that box.
    QLineEdit* hisCodeBox()
    {
        start(u"1099C"_s, u"Demo Cabinet Works Inc"_s);
        clickLine(list->lstEmployee, u"Hollister"_s);
        auto* code = screen->findChild<QComboBox*>(u"cboCode"_s);
        if (!code)
            return nullptr;
        click(code->lineEdit());
        return code->lineEdit();
    }
};

TEST_F(UnseenCharacters, ATypedOneIsRefusedInThePastesWords)
{
    ASSERT_EQ(QChar::category(char32_t(0x1FAE8)), QChar::Other_NotAssigned)
        << "the tables know U+1FAE8: name an emoji newer than them below";
    start(u"1099MISC"_s, u"Demo Cabinet Works Inc"_s);
    clickLine(list->lstEmployee, u"Hollister"_s);
    click(box(u"txt_EE_LName"_s));
    QTest::keyClick(focused(), Qt::Key_End);
    const QString name = box(u"txt_EE_LName"_s)->text();
    const struct {
        const char16_t* character;
        const char16_t* refusal;
    } refused[] = {
        { u"\u115F", u"The last name cannot hold an invisible character U+115F." },
        { u"\u1160", u"The last name cannot hold an invisible character U+1160." },
        { u"\u17B4", u"The last name cannot hold an invisible character U+17B4." },
        { u"\u17B5", u"The last name cannot hold an invisible character U+17B5." },
        { u"\u3164", u"The last name cannot hold an invisible character U+3164." },
        { u"\uFFA0", u"The last name cannot hold an invisible character U+FFA0." },
        { u"\u180B", u"The last name cannot hold an invisible character U+180B." },
        { u"\u180C", u"The last name cannot hold an invisible character U+180C." },
        { u"\u180D", u"The last name cannot hold an invisible character U+180D." },
        { u"\u180F", u"The last name cannot hold an invisible character U+180F." },
        { u"\U00016FE4", u"The last name cannot hold an invisible character U+16FE4." },
        { u"\u2800", u"The last name cannot hold an invisible character U+2800." },
        { u"\U0001D159", u"The last name cannot hold an invisible character U+1D159." },
        { u"\u200B", u"The last name cannot hold an invisible character U+200B." },
        { u"\u00AD", u"The last name cannot hold an invisible character U+00AD." },
        { u"\U000E0001", u"The last name cannot hold an invisible character U+E0001." },
        { u"\U0001FAE8", u"The last name cannot hold a character this program cannot read (U+1FAE8)." },
    };
    for (const auto& r : refused) {
        const QString character = QString::fromUtf16(r.character);
        const std::string where = character.toUtf8().toHex().toStdString();
        prompts.expectMsgBox(QString::fromUtf16(r.refusal), vbOK);
        typeKey(character);
        prompts.verify();
        EXPECT_EQ(box(u"txt_EE_LName"_s)->text(), name) << where;
        EXPECT_EQ(focused(), box(u"txt_EE_LName"_s)) << where;

        // Committed by an input method, not a key.
        prompts.expectMsgBox(QString::fromUtf16(r.refusal), vbOK);
        QInputMethodEvent committed;
        committed.setCommitString(character);
        QApplication::sendEvent(focused(), &committed);
        prompts.verify();
        EXPECT_EQ(box(u"txt_EE_LName"_s)->text(), name) << where;

        QTest::keyClick(focused(), Qt::Key_End);
        QGuiApplication::clipboard()->setText(character);
        prompts.expectMsgBox(QString::fromUtf16(r.refusal), vbOK);
        QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
        prompts.verify();
        EXPECT_EQ(box(u"txt_EE_LName"_s)->text(), name) << where;
        QTest::keyClick(focused(), Qt::Key_End);
    }
    // The letters beside them, and an emoji the tables know, go in as typed, with no word.
    for (const QString& key : { u" \u3131"_s, u"\uFFA1"_s, u"\u1780"_s, u"\u17B6"_s, u"\U0001F600"_s,
             u"\u1820"_s, u"\u2801"_s, u"\U0001D158"_s, u"\U00018B00"_s, u"\u00E9"_s })
        typeKey(key);
    QInputMethodEvent syllable;
    syllable.setCommitString(u"\uAC00"_s);
    QApplication::sendEvent(focused(), &syllable);
    prompts.verify();
    EXPECT_EQ(box(u"txt_EE_LName"_s)->text(),
        name + u" \u3131\uFFA1\u1780\u17B6\U0001F600\u1820\u2801\U0001D158\U00018B00\u00E9\uAC00"_s);
}

// A code list's box, typed into, refuses one as its paste does, and as a box does.
TEST_F(UnseenCharacters, ACodeListsBoxRefusesATypedOne)
{
    QLineEdit* code = hisCodeBox();
    ASSERT_TRUE(code);
    typeKey(u"b"_s);
    const QString typed = code->text();
    ASSERT_FALSE(typed.isEmpty());
    for (const char16_t* character : { u"\u3164", u"\u200B" }) {
        prompts.expectMsgBox(u"Box 6 cannot hold an invisible character U+%1."_s.arg(
                                 QString::number(uint(character[0]), 16).toUpper()),
            vbOK);
        typeKey(QString::fromUtf16(character));
        prompts.verify();
        EXPECT_EQ(code->text(), typed);
    }
}

// After the note for a refused key the box holds what was typed, the caret where it was and nothing
// selected: the keys typed on go on from there, on every form's boxes. A refused paste still leaves
// the box's text selected, so that the next keys replace it.
struct TypedBox {
    const char16_t* form;
    const char16_t* control;
    const char16_t* named; // as the note names the box
};

class TypingOnAfterARefusedKey : public vexa::test::FormSession,
                                 public testing::WithParamInterface<TypedBox> { };

TEST_P(TypingOnAfterARefusedKey, KeepsWhatWasTypedWithTheCaretWhereItWas)
{
    start(QString::fromUtf16(GetParam().form), u"Demo Cabinet Works Inc"_s);
    QLineEdit* edit = box(QString::fromUtf16(GetParam().control));
    ASSERT_TRUE(edit);
    for (const char16_t* character : { u"\u00AD", u"\u180B", u"\U0001D159" }) {
        const QString refused = QString::fromUtf16(character);
        const QString note = vexa::test::input::invisibleNote(QString::fromUtf16(GetParam().named), refused);
        SCOPED_TRACE(note.toStdString());
        ASSERT_NO_FATAL_FAILURE(vexa::test::input::typeOnAfterRefusedKey(
            prompts, edit, refused, note, { u"Holster"_s, 3, u"li"_s }));

        // Committed by an input method, as a key.
        prompts.expectMsgBox(note, vbOK);
        QInputMethodEvent committed;
        committed.setCommitString(refused);
        QApplication::sendEvent(focused(), &committed);
        prompts.verify();
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(edit->hasSelectedText());
        QTest::keyClicks(focused(), u"s"_s);
        EXPECT_EQ(edit->text(), u"Hollisster"_s);

        // Pasted, the refused text is left selected for the next keys to replace.
        vexa::test::input::pasteRefused(prompts, edit, u"Z"_s + refused, note);
        EXPECT_EQ(edit->text(), u"Hollisster"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(FormBoxes, TypingOnAfterARefusedKey,
    testing::Values(TypedBox { u"1099MISC", u"txt_EE_LName", u"The last name" },
        TypedBox { u"1099MISC", u"txtAcct", u"Account no. (see instructions)" },
        TypedBox { u"1099MISC", u"txt_EE_CSZ", u"The city line" },
        TypedBox { u"1099C", u"txtDesc1", u"Box 4" },
        TypedBox { u"W2G", u"txt_EE_LName", u"The last name" }));

// A code list's box of one letter keeps its letter after a refused key: the next letter typed meets
// the box's length, not a selection it would replace.
TEST_F(UnseenCharacters, ACodeListKeepsItsLetterAfterARefusedKey)
{
    QLineEdit* code = hisCodeBox();
    ASSERT_TRUE(code);
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    typeKey(u"b"_s);
    const QString typed = code->text();
    ASSERT_EQ(typed.size(), 1);
    prompts.expectMsgBox(u"Box 6 cannot hold an invisible character U+2800."_s, vbOK);
    typeKey(u"\u2800"_s);
    prompts.verify();
    EXPECT_FALSE(code->hasSelectedText());
    EXPECT_EQ(code->cursorPosition(), 1);
    prompts.expectMsgBox(u"The text is too long: the box holds 1 character."_s, vbOK);
    typeKey(u"c"_s);
    prompts.verify();
    EXPECT_EQ(code->text(), typed);
}

} // namespace
