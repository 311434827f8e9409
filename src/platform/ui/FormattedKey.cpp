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
    const int caret = std::clamp(start + selected + (newLength - oldLength), 0, newLength);
    return { FormattedKeyResult::Replace, formatted, caret };
}

void applyFormattedKey(QLineEdit* box, int& key, const FormattedBox& formatter)
{
    FormattedBox rule = formatter;
    if (const int typed = typedLength(box); rule.maxLength == 0 && typed < 32767)
        rule.maxLength = typed;
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const FormattedKeyResult r
        = applyFormattedKey(box->text(), start, int(box->selectedText().size()), key, rule);
    if (r.action == FormattedKeyResult::PassThrough)
        return;
    key = 0;
    if (r.action == FormattedKeyResult::Replace) {
        box->setText(r.text);
        box->setCursorPosition(r.caret);
    }
}

} // namespace vexa::ui
