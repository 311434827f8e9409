#pragma once
// Pieces the small windows of the Help side share: a label that works as a link, the keyword
// emphasis of their instruction texts. Placement and text fitting are platform/ui's.
#include "platform/ui/Guarded.h"
#include "platform/ui/WindowPlacement.h"

#include <QColor>
#include <QLabel>
#include <QStringList>

#include <optional>

class QTextEdit;

namespace vexa::app {

// A label the user clicks like a button: clicked() on a left-button release inside the label.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text = {}, QWidget* parent = nullptr);
    // Blue and underlined with the hand cursor, as the program's web links look.
    void setLinkLook(bool hand = true);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

// For each keyword in turn, its first case-sensitive occurrence in the box's text is made bold (and
// given `color` when one is passed); the selection is then put back to the start, empty.
void EmphasizeKeywords(QTextEdit* box, const QStringList& keywords, std::optional<QColor> color = {});

} // namespace vexa::app
