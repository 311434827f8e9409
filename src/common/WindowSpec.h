#pragma once
// What a window shows, as data: its controls in the order they are made (captions, boxes, lists,
// buttons, frames and tab pages), what each stands in and where (twips), how it looks, the stored
// column a box shows, what typing into a box and leaving it do, and the Tab order. One builder
// (common/ui/WindowBuilder.h) makes windows from these; each window keeps only the steps that are its
// own.
#include "forms/core/FormDescriptor.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vexa::ui {

using vexa::forms::BoxLayout;

// The ground of the forms' windows (&HEFE2D3).
inline constexpr unsigned formsBack = 0xD3E2EF;

// The most characters typed into an amount box: the largest amount the readers take (twelve digits
// before the point) as the boxes show it, "999,999,999,999.99".
inline constexpr int amountBoxLength = 18;
// An EIN as its key rule lays it out: nine digits, a dash after the second.
inline constexpr int einBoxLength = 10;

// A font of its own: a point size (0: the window's), scaled (the W-3's heading is 1.4 times the
// window's), bold or not, underlined or not.
struct WindowFont {
    double points = 0;
    double scale = 1;
    bool bold = false;
    bool underline = false;
};

enum class ControlKind {
    Caption, // a text of the window, in the window's caption look
    Label, // a named text the window sets (the status line, the year), in its own look
    Panel, // a label in a sunken panel (a count, the progress)
    Box, // a text box
    Mark, // a one-character box for an "X", 285 twips square, the mark centred
    Locked, // a box the user can enter and select in but not change
    Hidden, // a box the window keeps a value in and never shows (placed only where it has a size)
    List, // a drop-down list
    EditableList, // a drop-down list whose text can be typed (the choice only, nothing is added)
    Lines, // a list of lines shown whole
    Button, // a command button
    Check, // a check box
    Option, // an option of a group: choosing it clears the others of its frame
    Frame, // a ruled box around other controls
    Group, // a frame with a title, holding the controls that name it as their place
    Tabs, // a set of tab pages
    Page, // a tab page of the tabs it names as its place, titled by its text
};

// What typing into a box does.
enum class Typing {
    Free,
    Amount, // Backspace, Tab, the point and the digits pass
    AmountOnePoint, // as Amount, but a second point is refused
    Capitals, // every key typed as its capital
    CodePageCapitals, // printable keys typed as their capitals in the program's code page
    Phone, // "(999) 999-9999" laid out from the digits typed (up to the box's maximum length)
    Ein, // "99-9999999" laid out from the digits typed, as the payer window takes an EIN
    Mark, // "X" or "x" marks the box (and empties the others of its group), other keys do nothing;
          // a click marks it too
    XOnly, // only "X" or "x" is typed; a click marks the box
    Own, // the window's own rule
};

// What leaving a box does.
enum class Leaving {
    Nothing,
    FormatAmount, // a number shown as "###,###,##0.00"; other texts stay
    FormatCents, // any text shown as the amount it reads as (none: 0.00)
    Capitals,
    Own, // the window's own rule
};

struct WindowControl {
    ControlKind kind = ControlKind::Caption;
    QString name {}; // the control's name; captions may have none
    QString in {}; // the group, frame or tab page (the tabs for a page) it stands in; empty: the window
    QString text {}; // a caption's, label's, button's or group's text, a page's title, a list's tip
    BoxLayout at {};
    std::optional<WindowFont> font {}; // none: the window's caption or box font (a label: the window's)
    // The text colour as 0xRRGGBB; none: the window's caption ink (the others: their own).
    std::optional<unsigned> ink {};
    Qt::Alignment alignment = {}; // none: the control's own
    bool wordWrap = false;
    bool hidden = false; // hidden as the window opens
    int maxLength = 0; // the most characters typed or pasted into a box; a text stored longer shows whole
    QString tip {}; // the tool tip
    QString style {}; // a style sheet of its own
    QString hint {}; // shown in an empty box or list, never stored
    bool richText = false; // the text is marked up (bold words)
    bool pointer = false; // the pointer shows a hand over it, as over a link
    bool checked = false; // a check box or option chosen as the window opens
    bool disabled = false; // unusable as the window opens

    // A box's part in the window's work.
    QString column {}; // the column of the stored row the box shows and saves; empty: none
    bool amount = false; // the column holds an amount, shown as the boxes show amounts
    bool apostrophes = false; // stored under the apostrophe rule: shown with its apostrophes back
    Typing typing = Typing::Free;
    Leaving leaving = Leaving::Nothing;
    bool selectAllOnEntry = false;
    // A mark's group: marking one empties the others, unless the mark stands alone (it belongs to
    // the group, which others' marking empties, and empties nothing itself).
    QString group {};
    bool alone = false;
};

struct WindowSpec {
    QString name {}; // "frmW3"
    QString title {}; // "Tax Form W-3"; empty: the window sets its own
    int width = 0; // twips
    int height = 0;
    std::optional<unsigned> back {}; // the window's ground as 0xRRGGBB (its boxes stay white); none: its own
    QString fontFamily {}; // the window's font family; empty: the program's
    std::optional<WindowFont>
        captionFont {}; // the captions' font unless they say otherwise; none: the window's
    std::optional<unsigned> captionInk {};
    std::optional<WindowFont> boxFont {}; // the boxes' font; none: the window's
    // A click on a mark empties its group only while the mark is empty (else the group stays).
    bool clickEmptiesOnlyUnmarked = false;
    std::vector<WindowControl> controls {};
    QStringList tabOrder {}; // the controls Tab reaches, in order

    const WindowControl* find(const QString& control) const;
    // The boxes that show a column of the stored row, in the window's order.
    std::vector<const WindowControl*> boundBoxes() const;
    // The names of the marks of a group.
    QStringList group(const QString& name) const;
};

// A caption at its place in twips, in the window's caption font and ink.
inline WindowControl caption(const QString& text, int left, int top, int width, int height = 240)
{
    return { .text = text, .at = { left, top, width, height } };
}

} // namespace vexa::ui
