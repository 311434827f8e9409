/*
 * Scans a window's controls in their stored order; the pointers returned point into `controls`, so
 * changing that vector can leave them dangling.
 */
#include "common/WindowSpec.h"

namespace vexa::ui {

const WindowControl* WindowSpec::find(const QString& control) const
{
    for (const WindowControl& c : controls)
        if (c.name == control)
            return &c;
    return nullptr;
}

std::vector<const WindowControl*> WindowSpec::boundBoxes() const
{
    std::vector<const WindowControl*> out;
    for (const WindowControl& c : controls)
        if (!c.column.isEmpty())
            out.push_back(&c);
    return out;
}

QStringList WindowSpec::group(const QString& name) const
{
    QStringList out;
    // Ungrouped controls carry an empty group, so an empty name would otherwise match all of them.
    if (name.isEmpty())
        return out;
    for (const WindowControl& c : controls)
        if (c.group == name)
            out << c.name;
    return out;
}

} // namespace vexa::ui
