#include "platform/ui/BoxHint.h"

namespace vexa::ui {

namespace {

const char* const hintKey = "vexaBoxHint";
const char* const typedKey = "vexaTypedUnderHint";

} // namespace

void setHint(QLineEdit* box, const QString& hint)
{
    box->setProperty(hintKey, hint);
}

QString hintOf(const QLineEdit* box)
{
    return box->property(hintKey).toString();
}

void showHint(QLineEdit* box)
{
    const QString hint = hintOf(box);
    if (hint.isEmpty())
        return;
    const bool typed = box->isModified();
    box->setProperty(typedKey, typed);
    box->setText(hint);
    box->setModified(typed);
}

bool dropHint(QLineEdit* box)
{
    if (!showsHint(box))
        return false;
    box->clear();
    box->setModified(box->property(typedKey).toBool());
    return true;
}

bool showsHint(const QLineEdit* box)
{
    const QString hint = hintOf(box);
    return !hint.isEmpty() && box->text() == hint;
}

QString boxValue(const QLineEdit* box)
{
    return showsHint(box) ? QString() : box->text();
}

} // namespace vexa::ui
