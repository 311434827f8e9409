#pragma once
// The question box with the caller's own captions on its Yes, No and Cancel buttons.
#include <QString>

#include <optional>

class QMessageBox;
class QWidget;

namespace vexa::ui {

struct CustomBoxRequest {
    QString message;
    QString title;
    int style = 0;      // icon flags as VB's MsgBox (16, 32, 48, 64)
    int extraStyle = 0; // default-button flags (0, 256, 512)
    int x = 0;          // screen position of the top-left corner, pixels; used when x + y > 0
    int y = 0;
    std::optional<QString> caption1; // the button that answers 6
    std::optional<QString> caption2; // the button that answers 7
    std::optional<QString> caption3; // the button that answers 2
    std::optional<QString> iconFile; // the box's small icon, when the file exists and loads
};

// Builds the box: three buttons when three captions are given, two (answering 6 and 7) when two
// are, and a plain OK box otherwise. Exposed so the box can be inspected before it is shown.
QMessageBox* createCustomMessageBox(const CustomBoxRequest& request, QWidget* parent = nullptr);

// Shows the box modally and answers 6, 7 or 2 by the button pressed (Esc and the close button
// answer 2 when a Cancel button is there); 1 for the plain OK box.
int CustomMessageBox(const CustomBoxRequest& request, QWidget* parent = nullptr);

} // namespace vexa::ui
