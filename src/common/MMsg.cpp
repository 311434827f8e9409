/*
 * Fills in the optional arguments and passes the box to prompts(), whose answer goes back
 * unchanged.
 */
#include "common/MMsg.h"

#include "platform/prompts/Prompts.h"

namespace MMsg {

int CustomMessageBox(const QString& message, const QString& title, int style, int extraStyle, int x, int y,
    const std::optional<QString>& caption1, const std::optional<QString>& caption2,
    const std::optional<QString>& caption3, const std::optional<QString>& iconFile, qint32)
{
    using namespace vexa::prompts;
    // This fallback also drops the styles, position, icon and any lone caption.
    if (!caption1 || !caption2)
        return prompts().MsgBox(message, vbOKOnly, title);
    const BoxPlacement placement { x, y, iconFile.value_or(QString()) };
    // Added, not or-ed: a flag set in both styles carries over, 32 + 32 giving 64.
    return prompts().CustomMessageBoxPlaced(
        message, title, *caption1, *caption2, caption3.value_or(QString()), style + extraStyle, placement);
}

} // namespace MMsg
