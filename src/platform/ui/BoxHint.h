#pragma once
// A hint some boxes show as their text while they are empty and have the focus ("Address 2"), selected,
// so that the first key typed replaces it. The hint is no value of the box's: whatever reads the box as
// a value (a save, a leaving rule, the judgement of unsaved typing, a check) reads it through boxValue,
// which reads a box holding its hint as empty; and showing or dropping it is no typing of the user's.
#include <QLineEdit>
#include <QString>

namespace vexa::ui {

// The hint the box shows while it is empty and entered.
void setHint(QLineEdit* box, const QString& hint);
QString hintOf(const QLineEdit* box);
// The box's hint becomes its text; its typed mark stays as the user left it.
void showHint(QLineEdit* box);
// A box still holding its hint is emptied again, its typed mark as before the hint came; true when it
// held the hint.
bool dropHint(QLineEdit* box);
// Whether the box holds its hint.
bool showsHint(const QLineEdit* box);
// The box's text, or nothing while it holds its hint.
QString boxValue(const QLineEdit* box);

} // namespace vexa::ui
