#pragma once
// A hint some boxes show while they have the focus and are empty ("Address 2"). The box draws it as
// its placeholder and never holds it as text: what the user types, pastes or erases starts from the
// box's own text wherever the caret is, every reader of the box reads the user's text alone (a text
// that happens to read like the hint included), and showing or dropping the hint is no typing.
#include <QLineEdit>
#include <QString>

namespace vexa::ui {

// The hint the box shows while it is empty and entered.
void setHint(QLineEdit* box, const QString& hint);
// The box shows its hint whenever it is empty, until dropHint.
void showHint(QLineEdit* box);
// The box shows no hint; true when it was empty, showing it.
bool dropHint(QLineEdit* box);

} // namespace vexa::ui
