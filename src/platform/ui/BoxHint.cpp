/*
 * Keeps a box's hint in a dynamic property of that box and moves it into and out of the
 * placeholder.
 */
#include "platform/ui/BoxHint.h"

namespace vexa::ui {

namespace {

const char* const hintKey = "vexaBoxHint";

// A box given no hint keeps whatever placeholder it has.
QString hintOf(const QLineEdit* box)
{
    return box->property(hintKey).toString();
}

} // namespace

void setHint(QLineEdit* box, const QString& hint)
{
    box->setProperty(hintKey, hint);
}

void showHint(QLineEdit* box)
{
    if (const QString hint = hintOf(box); !hint.isEmpty())
        box->setPlaceholderText(hint);
}

bool dropHint(QLineEdit* box)
{
    const QString hint = hintOf(box);
    // A placeholder other than the hint is left in place, and the answer is then false.
    if (hint.isEmpty() || box->placeholderText() != hint)
        return false;
    box->setPlaceholderText(QString());
    return box->text().isEmpty();
}

} // namespace vexa::ui
