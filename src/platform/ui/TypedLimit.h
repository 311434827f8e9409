#pragma once
// A box whose limit bounds what is typed, not what it shows: a stored text longer than the limit (one
// another window takes whole) is shown whole and saved back as it is, and an edit may shorten it, but
// nothing typed or pasted makes the text longer than the limit or than it already is.
#include <QLineEdit>

namespace vexa::ui {

void limitTyping(QLineEdit* box, int length);

} // namespace vexa::ui
