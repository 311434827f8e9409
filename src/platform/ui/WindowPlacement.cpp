/*
 * Shrinks fonts until texts fit their controls, and measures and places windows in twips, whether
 * they stand alone or sit in an MDI frame. The fitting functions lower the point size in
 * quarter-point steps until a measurement fits or the floor is reached, so controls and windows
 * need their final size beforehand. FitTexts measures its controls first and changes them
 * afterwards, group by group. Outer sizes and moves go through OuterWindow, which swaps a child
 * window for its frame.
 */
#include "platform/ui/WindowPlacement.h"

#include "platform/prompts/WindowHost.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace vexa::ui {

void MakeChildWindow(QWidget* window, ChildFrame frame)
{
    // Without a host the window is left untouched and keeps its own frame.
    WindowHost* host = currentWindowHost();
    if (!host)
        return;
    host->addChildWindow(window);
    // The frame can be found only after the host has taken the window in. Plain keeps whatever
    // flags that frame already has.
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!sub)
        return;
    if (frame == ChildFrame::Fixed)
        sub->setWindowFlags(
            Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    else if (frame == ChildFrame::None)
        sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
}

namespace {

// The loops test before they step, so 6.25 ends at 6.0 at the lowest, but 6.1 can end at 5.85. A
// font set in pixels reports -1 points and is therefore not reduced.
constexpr qreal smallestPoints = 6.0;

bool fits(const QWidget* w)
{
    return TextFits(w);
}

// A combo box's list is at least as wide as its widest entry, so no entry is cut in the middle.
void widenList(QComboBox* box)
{
    int widest = 0;
    const QFontMetrics metrics(box->view()->font());
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
    if (widest == 0)
        return;
    // Room for the entry's margins and the list's scroll bar.
    const int room
        = widest + 2 * metrics.averageCharWidth() + box->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The list never gets narrower than the box it drops from.
    box->view()->setMinimumWidth(std::max(room, box->width()));
}

} // namespace

bool TextFits(const QWidget* w)
{
    // A wrapping label is judged by the height its text needs at the present width, any other
    // label by its width alone.
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty())
            return true;
        if (label->wordWrap())
            return label->heightForWidth(label->width()) <= label->height();
        return label->sizeHint().width() <= label->width();
    }
    // Has to come before the QAbstractButton test, which matches push buttons too. A text 92
    // pixels wide needs a button of at least 100.
    if (auto* button = qobject_cast<const QPushButton*>(w))
        // A push button's own minimum width is the style's, not its text's.
        return button->fontMetrics().horizontalAdvance(button->text()) + 8 <= button->width();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text().isEmpty() || button->sizeHint().width() <= button->width();
    return true;
}

namespace {

// Tries the sizes on the widget itself, because TextFits measures with the widget's current font.
// The original font is put back so that FitTexts can still compare against it.
qreal fittingPoints(QWidget* w)
{
    const QFont original = w->font();
    QFont f = original;
    qreal points = f.pointSizeF();
    while (!fits(w) && points > smallestPoints) {
        points -= 0.25;
        f.setPointSizeF(points);
        w->setFont(f);
    }
    w->setFont(original);
    return points;
}

} // namespace

void FitTexts(QWidget* window)
{
    // Controls that share a font keep sharing one: the group takes the size its widest text needs.
    QList<QWidget*> controls;
    // Controls hidden for good (the window's state holders) show no text.
    for (QLabel* label : window->findChildren<QLabel*>())
        if (!label->isHidden())
            controls << label;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (!button->isHidden())
            controls << button;
    for (QComboBox* box : window->findChildren<QComboBox*>())
        widenList(box);
    QHash<QString, qreal> groupPoints;
    // The key is kept rather than built again in the second pass, because it contains the font
    // which that pass changes.
    QHash<QWidget*, QString> groupOf;
    for (QWidget* w : controls) {
        const QString key = w->font().key() + QLatin1Char('|') + QLatin1String(w->metaObject()->className());
        groupOf.insert(w, key);
        const qreal points = fittingPoints(w);
        // The smallest need wins: members that fit at 8.25, 7.5 and 8 points give the group 7.5.
        groupPoints[key] = groupPoints.contains(key) ? std::min(groupPoints[key], points) : points;
    }
    for (QWidget* w : controls) {
        const qreal points = groupPoints.value(groupOf.value(w));
        if (points < w->font().pointSizeF()) {
            QFont f = w->font();
            f.setPointSizeF(points);
            w->setFont(f);
        }
    }
}

void FitEntries(QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    // The style says what is left for the text once the frame and the arrow are taken off.
    const int room = box->style()
                         ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
                         .width();
    auto widest = [box](const QFont& font) {
        const QFontMetrics metrics(font);
        int w = 0;
        for (int i = 0; i < box->count(); ++i)
            w = std::max(w, metrics.horizontalAdvance(box->itemText(i)));
        // The text part's own margins.
        return w + 4;
    };
    QFont f = box->font();
    qreal points = f.pointSizeF();
    while (widest(f) > room && points > smallestPoints) {
        points -= 0.25;
        f.setPointSizeF(points);
    }
    if (points < box->font().pointSizeF())
        box->setFont(f);
}

void FitText(QTextEdit* box)
{
    QTextDocument* doc = box->document();
    const QRect room = box->contentsRect();
    // The text has to wrap at the box's inner width before its height can be compared; this is
    // repeated after each font change.
    doc->setTextWidth(room.width());
    qreal points = box->font().pointSizeF();
    while (doc->size().height() > room.height() && points > smallestPoints) {
        points -= 0.25;
        QFont f = box->font();
        f.setPointSizeF(points);
        box->setFont(f);
        doc->setTextWidth(room.width());
    }
}

QWidget* OuterWindow(QWidget* window)
{
    // A window without a parent gives a null cast here and is returned itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

const QWidget* OuterWindow(const QWidget* window)
{
    return OuterWindow(const_cast<QWidget*>(window));
}

namespace {

QSize outerSize(const QWidget* window)
{
    const QWidget* outer = OuterWindow(window);
    if (outer != window) {
        // A frame not shown yet has not taken its content's size.
        const QSize hint = outer->sizeHint();
        // A hidden frame's size counts only if it was set explicitly, which WA_Resized records.
        return outer->isVisible() || outer->testAttribute(Qt::WA_Resized) ? outer->size() : hint;
    }
    return window->frameGeometry().size();
}

} // namespace

int OuterWidthTwips(const QWidget* window)
{
    return pixelsToTwips(outerSize(window).width());
}

int OuterHeightTwips(const QWidget* window)
{
    return pixelsToTwips(outerSize(window).height());
}

void MoveWindowTwips(QWidget* window, int left, int top)
{
    OuterWindow(window)->move(twipsToPixels(left, top));
}

QWidget* MainWindow()
{
    return Forms::loaded(QStringLiteral("frmMain"));
}

void PlaceBelowMainToolbar(QWidget* window, int mainWidthTwips, int belowToolbarTwips, int frameWidthTwips)
{
    // Without a main window both the origin and the toolbar offset stay zero, so the position
    // counts from the screen's origin.
    int toolbarTop = 0;
    QPoint origin;
    if (QWidget* main = MainWindow()) {
        origin = main->geometry().topLeft();
        if (auto* toolbar = main->findChild<QWidget*>(QStringLiteral("PnlToolBar")))
            toolbarTop = pixelsToTwips(toolbar->mapTo(main, QPoint(0, 0)).y());
    }
    const int ownWidth = pixelsToTwips(window->width()) + frameWidthTwips;
    const int top = std::max(0, toolbarTop + belowToolbarTwips);
    // A main width of 15100 and an own width of 9000 give (15100 - 100 - 9000) / 2 = 3000. The
    // limits at zero apply to the offset, before the main window's corner is added.
    const int left = std::max(0, int(std::nearbyint((double(mainWidthTwips) - 100 - ownWidth) / 2)));
    window->move(origin + twipsToPixels(left, top));
}

} // namespace vexa::ui
