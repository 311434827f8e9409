/*
 * Places windows by a position in twips and measures them in twips, working on the outer frame:
 * the MDI subwindow when the window sits directly in one, otherwise the window itself. The placing
 * routines take the main window's measures from shell(), get a position from the overloads of the
 * same name that take numbers, and pass it to MoveWindow.
 */
#include "app/Placement.h"

#include "common/Shell.h"
#include "platform/ui/Twips.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace morvconst {

namespace {

QWidget* frameOf(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

const QWidget* frameOf(const QWidget* window)
{
    return frameOf(const_cast<QWidget*>(window));
}

} // namespace

void MoveWindow(QWidget* window, TwipsPosition position)
{
    if (!window)
        return;
    QWidget* frame = frameOf(window);
    QPoint at = vexa::ui::twipsToPixels(position.left, position.top);
    // A window of its own stands relative to the main window, as the main window fills the screen.
    if (frame->isWindow()) {
        // Without a main window the position counts from the screen's origin.
        if (auto* main = dynamic_cast<QWidget*>(shell()))
            at += main->frameGeometry().topLeft();
    }
    frame->move(at);
}

QSize WindowSizeTwips(const QWidget* window)
{
    // The window must not be null; the placing routines below check that before measuring.
    const QWidget* frame = frameOf(window);
    const QSize px = frame->isWindow() ? frame->frameGeometry().size() : frame->size();
    return { vexa::ui::pixelsToTwips(px.width()), vexa::ui::pixelsToTwips(px.height()) };
}

void PlaceTopRight(QWidget* window)
{
    Shell* s = shell();
    if (!window || !s)
        return;
    MoveWindow(window, PlaceTopRight(s->backgroundWidthTwips(), WindowSizeTwips(window).width()));
}

void PlaceBottomLeft(QWidget* window)
{
    Shell* s = shell();
    if (!window || !s)
        return;
    MoveWindow(window, PlaceBottomLeft(s->heightTwips(), WindowSizeTwips(window).height()));
}

void CenterOnMain(QWidget* window)
{
    Shell* s = shell();
    if (!window || !s)
        return;
    const QSize size = WindowSizeTwips(window);
    MoveWindow(window, CenterOnMain(s->widthTwips(), s->heightTwips(), size.width(), size.height()));
}

} // namespace morvconst
