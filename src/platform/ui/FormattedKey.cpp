/*
 * Works out what a typed key does to a formatted number box, first on plain values and then on a
 * real QLineEdit. The pure overload answers with an action, a text and a caret; the box overload
 * gathers its input from the widget, carries out the answer and reports through the key whether
 * the box should still handle it. Erasing a fully selected text is a separate step, of use only
 * before the key is applied.
 */
#include "platform/ui/FormattedKey.h"

#include "platform/ui/TypedLimit.h"

#include <QLineEdit>

#include <algorithm>

namespace vexa::ui {

FormattedKeyResult applyFormattedKey(
    const QString& text, int selStart, int selLen, int key, const FormattedBox& formatter)
{
    constexpr int backspace = 8;
    if (key == backspace)
        return { FormattedKeyResult::PassThrough, {}, 0 };
    // The code must fit one QChar; anything else gets the default result, Discard.
    if (key <= 0 || key > 0xFFFF)
        return {};
    const QChar typed(key);
    const bool accepted = (typed >= u'0' && typed <= u'9') || formatter.punctuation.contains(typed);
    if (!accepted || !formatter.format)
        return {};

    const int oldLength = int(text.size());
    const int start = std::clamp(selStart, 0, oldLength);
    const int selected = std::clamp(selLen, 0, oldLength - start);
    const QString left = text.left(start);
    const QString right = text.mid(start + selected);

    QString formatted = formatter.format(left + typed + right);
    if (formatter.maxLength > 0 && formatted.size() > formatter.maxLength)
        formatted.truncate(formatter.maxLength);
    const int newLength = int(formatted.size());
    // Keeps the number of characters after the caret: "12-34" with the caret at 1, taking a 9 and
    // formatted as "19-234", gives 1 + 0 + (6 - 5) = 2, with four characters still behind it.
    const int caret = std::clamp(start + selected + (newLength - oldLength), 0, newLength);
    return { FormattedKeyResult::Replace, formatted, caret };
}

void applyFormattedKey(QLineEdit* box, int& key, const FormattedBox& formatter)
{
    FormattedBox rule = formatter;
    // 32767 is QLineEdit's default maximum length, so only a smaller one serves as a limit, and
    // only when the rule has none.
    if (const int typed = typedLength(box); rule.maxLength == 0 && typed < 32767)
        rule.maxLength = typed;
    // selectionStart is -1 when nothing is selected.
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const FormattedKeyResult r
        = applyFormattedKey(box->text(), start, int(box->selectedText().size()), key, rule);
    if (r.action == FormattedKeyResult::PassThrough)
        return;
    // A digit the layout has no room for, typed into a full box with nothing selected, would be
    // dropped (or another dropped in its place): it is left to the box's length, which tells of it.
    const auto digits = [](const QString& text) {
        return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (r.action == FormattedKeyResult::Replace && key >= '0' && key <= '9' && !box->hasSelectedText()
        && digits(r.text) <= digits(box->text()) && stopsLaidOut(box))
        return;
    key = 0;
    if (r.action == FormattedKeyResult::Replace) {
        box->setText(r.text);
        // setText leaves the caret at the end, so it is placed afterwards.
        box->setCursorPosition(r.caret);
    }
}

void eraseTypedOver(QLineEdit* box, int key, const QString& punctuation)
{
    if (key <= 0 || key > 0xFFFF || box->isReadOnly() || box->text().isEmpty())
        return;
    const QChar typed(key);
    if ((typed >= u'0' && typed <= u'9') || punctuation.contains(typed))
        if (box->selectedText().size() == box->text().size())
            box->del();
}

} // namespace vexa::ui
