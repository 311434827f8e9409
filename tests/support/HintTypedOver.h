#pragma once
// A box that shows its hint while it is empty, and the ways the user's first edit reaches it.
#include "support/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace vexa::test::input {

// The box shows `hint` over an empty text: the hint is drawn, none of it is the box's text.
inline bool showsHint(const QLineEdit* b, const QString& hint)
{
    return b->text().isEmpty() && b->placeholderText() == hint;
}

// How the first edit reaches the box showing its hint.
enum class FirstEdit { Typed, ErasedFirst, Pasted };

struct FirstEditWay {
    FirstEdit edit;
    const char* name;
};
inline constexpr FirstEditWay firstEdits[] = { { FirstEdit::Typed, "Typed" },
    { FirstEdit::ErasedFirst, "BackspaceDeleteThenTyped" }, { FirstEdit::Pasted, "Pasted" } };

// Puts the caret at the end of the box (the hint's end, as the user sees it) with a click there.
inline void clickAtEnd(QLineEdit* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
}

// The user's first edit of the focused box showing `hint`: `text` typed, typed after Backspace and
// Delete (which leave nothing of the hint in the box), or pasted with Ctrl+V.
inline void editOverHint(QLineEdit* box, const QString& hint, FirstEdit edit, const QString& text)
{
    switch (edit) {
    case FirstEdit::Typed:
        typeAhead(text);
        break;
    case FirstEdit::ErasedFirst:
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_TRUE(showsHint(box, hint)) << "Backspace leaves nothing of the hint";
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_TRUE(showsHint(box, hint)) << "nor does Delete";
        typeAhead(text);
        break;
    case FirstEdit::Pasted:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    }
}

} // namespace vexa::test::input
