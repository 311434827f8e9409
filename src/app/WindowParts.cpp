/*
 * Provides a label that acts as a clickable link and a routine that emphasizes keywords in a text
 * box. The label remembers a left press and emits clicked() only when the matching release falls
 * inside it.
 */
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

// With `hand` false the cursor is left as it is, not reset.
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
    // Cleared before the signal goes out, so one press gives at most one click.
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void EmphasizeKeywords(QTextEdit* box, const QStringList& keywords, std::optional<QColor> color)
{
    const QString text = box->toPlainText();
    for (const QString& keyword : keywords) {
        // Only the first exact-case match is marked. An empty keyword would match at 0, hence the
        // check below.
        const qsizetype at = text.indexOf(keyword, 0, Qt::CaseSensitive);
        if (keyword.isEmpty() || at < 0)
            continue;
        QTextCursor cursor(box->document());
        cursor.setPosition(int(at));
        // A four-letter keyword found at 10 selects positions 10 to 14.
        cursor.setPosition(int(at + keyword.size()), QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontWeight(QFont::Bold);
        if (color)
            format.setForeground(*color);
        // Merging changes only weight and colour; the text's other formatting stays.
        cursor.mergeCharFormat(format);
    }
    QTextCursor start(box->document());
    start.setPosition(0);
    box->setTextCursor(start);
}

} // namespace vexa::app
