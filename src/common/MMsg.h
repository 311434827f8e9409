#pragma once
// The question box with the caller's own button captions.
#include <QString>

#include <optional>

namespace MMsg {

// Shows `message` under `title` with buttons captioned caption1 (answers 6), caption2 (7) and
// caption3 (2; also Esc and the close button). `style` and `extraStyle` add the icon and the
// default button as for a message box. When x + y > 0 the box's top-left corner goes to (x, y) on
// the screen; an existing icon file becomes the box's small icon. Without caption3 the box has
// the first two buttons only; with fewer than two captions it is a plain box with OK (answer 1).
// `window` stands for the owner handle of the system's call and is not used.
int CustomMessageBox(const QString& message, const QString& title, int style, int extraStyle, int x, int y,
    const std::optional<QString>& caption1 = std::nullopt,
    const std::optional<QString>& caption2 = std::nullopt,
    const std::optional<QString>& caption3 = std::nullopt,
    const std::optional<QString>& iconFile = std::nullopt, qint32 window = 0);

} // namespace MMsg
