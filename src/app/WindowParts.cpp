#include "app/WindowParts.h"

#include "common/Shell.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QHash>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace vexa::app {

LinkLabel::LinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
}

void LinkLabel::setLinkLook(bool hand)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(p);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    if (hand)
        setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void EmphasizeKeywords(QTextEdit* box, const QStringList& keywords, std::optional<QColor> color)
{
    const QString text = box->toPlainText();
    for (const QString& keyword : keywords) {
        const qsizetype at = text.indexOf(keyword, 0, Qt::CaseSensitive);
        if (keyword.isEmpty() || at < 0)
            continue;
        QTextCursor cursor(box->document());
        cursor.setPosition(int(at));
        cursor.setPosition(int(at + keyword.size()), QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontWeight(QFont::Bold);
        if (color)
            format.setForeground(*color);
        cursor.mergeCharFormat(format);
    }
    QTextCursor start(box->document());
    start.setPosition(0);
    box->setTextCursor(start);
}

void MakeChildWindow(QWidget* window, ChildFrame frame)
{
    Shell* s = shell();
    if (!s)
        return;
    s->addChildWindow(window);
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

constexpr qreal smallestPoints = 6.0;

bool fits(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty())
            return true;
        if (label->wordWrap())
            return label->heightForWidth(label->width()) <= label->height();
        return label->sizeHint().width() <= label->width();
    }
    if (auto* button = qobject_cast<const QPushButton*>(w))
        // A push button's own minimum width is the style's, not its text's.
        return button->fontMetrics().horizontalAdvance(button->text()) + 8 <= button->width();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text().isEmpty() || button->sizeHint().width() <= button->width();
    return true;
}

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
    for (QLabel* label : window->findChildren<QLabel*>())
        controls << label;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        controls << button;
    QHash<QString, qreal> groupPoints;
    QHash<QWidget*, QString> groupOf;
    for (QWidget* w : controls) {
        const QString key = w->font().key() + QLatin1Char('|') + QLatin1String(w->metaObject()->className());
        groupOf.insert(w, key);
        const qreal points = fittingPoints(w);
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

void FitText(QTextEdit* box)
{
    QTextDocument* doc = box->document();
    const QRect room = box->contentsRect();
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
        return outer->isVisible() || outer->testAttribute(Qt::WA_Resized) ? outer->size() : hint;
    }
    return window->frameGeometry().size();
}

} // namespace

int OuterWidthTwips(const QWidget* window)
{
    return ui::pixelsToTwips(outerSize(window).width());
}

int OuterHeightTwips(const QWidget* window)
{
    return ui::pixelsToTwips(outerSize(window).height());
}

void MoveWindowTwips(QWidget* window, const morvconst::TwipsPosition& position)
{
    OuterWindow(window)->move(ui::twipsToPixels(position.left, position.top));
}

} // namespace vexa::app

namespace vexa::app {

QWidget* MainWindow()
{
    return Forms::loaded(QStringLiteral("frmMain"));
}

} // namespace vexa::app
