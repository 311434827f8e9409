#pragma once
// A character a box refuses, typed or pasted as a user does, and what the box must keep afterwards:
// the text typed, the caret where it was, and nothing selected after a key, so that the keys typed on
// go in where the user left off; after a paste the whole text selected, for the next keys to replace.
#include "platform/prompts/ScriptedPrompts.h"
#include "support/UserInput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace vexa::test::input {

// One key typing `text`, as a keyboard or an input method hands it over.
inline void typeKey(const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(QApplication::focusWidget(), &release);
}

// The note for an invisible character in the box the note calls `named`.
inline QString invisibleNote(const QString& named, const QString& character)
{
    return QStringLiteral("%1 cannot hold an invisible character U+%2.")
        .arg(named, QString::number(character.toUcs4().at(0), 16).toUpper().rightJustified(4, u'0'));
}

// What a box is typed with around a refused key. A box that shows its keys in capitals compares
// without case (`shown`).
struct TypingOn {
    QString before; // typed into the emptied box
    int caret; // characters from the start, where the refused key comes
    QString after; // typed on after the note
    Qt::CaseSensitivity shown = Qt::CaseSensitive;

    QString typed() const { return before.left(caret) + after + before.mid(caret); }
};

namespace detail {
inline bool same(const QString& shown, const QString& expected, Qt::CaseSensitivity cs)
{
    return QString::compare(shown, expected, cs) == 0;
}
} // namespace detail

// Empties `box`, types `typing.before`, moves the caret and types `refused`, which the box answers
// with `note` (the prompt's text or a part of it); then types on.
inline void typeOnAfterRefusedKey(prompts::ScriptedPrompts& told, QLineEdit* box, const QString& refused,
    const QString& note, const TypingOn& typing)
{
    ASSERT_TRUE(box);
    enter(box);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    keys(typing.before);
    const QString held = box->text();
    EXPECT_TRUE(detail::same(held, typing.before, typing.shown)) << held.toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    for (int i = 0; i < typing.caret; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    told.expectMsgBox(note, prompts::vbOK);
    typeKey(refused);
    told.verify();
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), held);
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_EQ(box->cursorPosition(), typing.caret);
    keys(typing.after);
    EXPECT_TRUE(detail::same(box->text(), typing.typed(), typing.shown)) << box->text().toStdString();
}

// What a refused paste leaves selected: the entry screens select the box's text, for the next keys to
// replace; the party windows leave the selection as it was.
enum class AfterPaste { TextSelected, SelectionAlone };

// `pasted` pasted into the focus box `box` and refused with `note`: the box keeps its text.
inline void pasteRefused(prompts::ScriptedPrompts& told, QLineEdit* box, const QString& pasted,
    const QString& note, AfterPaste selection = AfterPaste::TextSelected)
{
    ASSERT_EQ(QApplication::focusWidget(), box);
    const QString held = box->text();
    QGuiApplication::clipboard()->setText(pasted);
    told.expectMsgBox(note, prompts::vbOK);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    told.verify();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(box->text(), held);
    if (selection == AfterPaste::TextSelected) {
        EXPECT_EQ(box->selectedText(), held);
    }
}

// Each of `characters` refused in `box` between keys (typeOnAfterRefusedKey), then pasted after
// `pastedAfter`, with the note that names the box `named`.
inline void refuseBetweenKeys(prompts::ScriptedPrompts& told, QLineEdit* box, const QString& named,
    const QStringList& characters, const TypingOn& typing, const QString& pastedAfter,
    AfterPaste selection = AfterPaste::TextSelected)
{
    ASSERT_TRUE(box);
    for (const QString& character : characters) {
        const QString note = invisibleNote(named, character);
        SCOPED_TRACE((box->objectName() + u' ' + note).toStdString());
        ASSERT_NO_FATAL_FAILURE(typeOnAfterRefusedKey(told, box, character, note, typing));
        pasteRefused(told, box, pastedAfter + character, note, selection);
    }
}

} // namespace vexa::test::input
