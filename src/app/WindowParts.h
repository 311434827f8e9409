#pragma once
// Pieces the small windows of the Help side share: a label that works as a link, the keyword
// emphasis of their instruction texts, and placement of a child window of the main window in twips.
#include "common/morvconst.h"
#include "platform/prompts/Handler.h"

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

// The windows are laid out in twips for the design's font; where the font at hand is wider, a text
// that would not fit its control is set a little smaller instead of being cut. Covers the window's
// labels and buttons (and text boxes, whose text must fit without scrolling).
void FitTexts(QWidget* window);
void FitText(QTextEdit* box);

// Puts the window into the main window's work area when there is a main window (or a stand-in).
// A fixed window's frame offers only its close button, as a fixed dialog border does.
enum class ChildFrame { Fixed, Plain, None };
void MakeChildWindow(QWidget* window, ChildFrame frame = ChildFrame::Fixed);
// The window's outer size in twips: its frame when it is a child window, else its own frame.
int OuterWidthTwips(const QWidget* window);
int OuterHeightTwips(const QWidget* window);
// Moves the window (its frame, for a child window) to a position in twips.
void MoveWindowTwips(QWidget* window, const morvconst::TwipsPosition& position);
// The window's frame inside the work area, or the window itself.
QWidget* OuterWindow(QWidget* window);
const QWidget* OuterWindow(const QWidget* window);
// The main window, when it is loaded (placement of top-level dialogs over it).
QWidget* MainWindow();

// A slot body run through the program's handler guard, so nothing escapes into Qt's dispatch.
template <class F> auto Guarded(F body)
{
    return [body]() { vexa::vb::handler(body); };
}

} // namespace vexa::app
