/*
 * Turns a WindowSpec into live Qt controls and hooks up the typing, pasting, clicking and leaving
 * rules its boxes share. The constructor goes over the spec twice: make() creates each control and
 * files it by name, then wire() attaches the handlers, which may need controls that come later in
 * the spec. The handlers rewrite or zero the key code passed to them by reference, and a key of 0
 * enters nothing. The spec is kept by reference and read by handlers long after construction. The
 * lookups all go through the one name table that make() fills.
 */
#include "common/ui/WindowBuilder.h"

#include "common/morvconst.h"
#include "forms/core/BoxReaders.h"
#include "forms/core/Cents.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/ComboText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormattedKey.h"
#include "platform/ui/TypedLimit.h"
#include "platform/ui/VbEvents.h"
#include "platform/vb/vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace vexa::ui {

namespace {

// Amount keys: Backspace, Tab, "." and the digits pass; any other key is discarded (set to 0).
void amountKey(int& key)
{
    // Commas and minus signs are discarded too, so the thousands separators seen in a box come
    // from the formatting on leaving and not from typing.
    if (key != 8 && key != 9 && key != '.' && (key < '0' || key > '9'))
        key = 0;
}

// As amountKey, but a point is refused where the box keeps one beside what is selected.
void amountKeyOnePoint(const QLineEdit* box, int& key)
{
    if (key == 8 || key == 9 || (key >= '0' && key <= '9'))
        return;
    if (key == '.') {
        // One point only: a second one would make the amount unreadable.
        QString rest = box->text();
        // Selected text is about to be replaced by the key, so a point inside it does not count:
        // with ".5" selected in "12.50" the rest is "120" and a new point passes, while with
        // nothing selected it is refused.
        if (box->hasSelectedText())
            rest.remove(box->selectionStart(), box->selectedText().size());
        if (!rest.contains(u'.'))
            return;
    }
    key = 0;
}

// A mark box's key: "X" or "x" empties the group (which may be empty) and marks the box; every other
// key is discarded.
void markKey(QLineEdit* box, int& key, const QList<QLineEdit*>& group)
{
    if (key == 'X' || key == 'x') {
        // The group may hold this very box, so it is emptied before the mark is set; the other way
        // round the new mark would be wiped.
        for (QLineEdit* b : group)
            b->clear();
        box->setText(u"X"_s);
    }
    // This also discards the X itself, since setText has already put it in the box.
    key = 0;
}

// A click on a mark: the group emptied (only when the box was empty, where `onlyWhenEmpty`), then "X".
void markClick(QLineEdit* box, const QList<QLineEdit*>& group, bool onlyWhenEmpty = false)
{
    // Where onlyWhenEmpty is set, clicking a box that is already marked leaves the rest of the
    // group alone.
    if (!onlyWhenEmpty || box->text().isEmpty()) {
        for (QLineEdit* b : group)
            b->clear();
    }
    box->setText(u"X"_s);
}

bool typesAMark(const WindowControl& c)
{
    return c.typing == Typing::Mark || c.typing == Typing::XOnly;
}

bool typesAnAmount(const WindowControl& c)
{
    return c.typing == Typing::Amount || c.typing == Typing::AmountOnePoint;
}

// A paste judged by the box's reader, taken whole or refused with a word (the focus stays in the box):
// no text takes a control character; a mark is marked by any text, as a click marks it; an amount box
// takes an amount, an EIN box the digits of one, laid out as typing lays them; and no box takes more
// than its length.
void pasteInto(QLineEdit* b, const WindowControl& c, const QString& text, const QList<QLineEdit*>& marks,
    bool onlyWhenEmpty)
{
    using vexa::forms::BoxReader;
    // The checks below judge the whole text the paste would leave, not the pasted piece: ".3"
    // added at the end of "12.5" is judged as "12.5.3" and refused.
    QString after = pastedText(b, text);
    QString refusal;
    if (const QString unfit = BoxReader::unfitCharacter(text); !unfit.isEmpty()) {
        refusal = u"The text cannot hold %1."_s.arg(unfit);
    } else if (vexa::ui::pastesTypedKey() && !takesTyped(b, after)) {
        // A key the length stops, whatever the box's reader would say of the longer text.
        refusal = tooLongMessage(b);
    } else if (typesAMark(c)) {
        // Text the reader takes for no mark changes nothing and raises no message. The early
        // return skips the length check and the insert, because markClick writes the "X" itself,
        // whatever the length of the pasted text.
        if (!BoxReader::mark(text).isEmpty())
            markClick(b, marks, onlyWhenEmpty);
        return;
    } else if (typesAnAmount(c) && !BoxReader::amount(after, false)) {
        refusal = u"The box holds an amount: digits and one decimal point."_s;
    } else if (c.typing == Typing::Ein) {
        // Hyphens are dropped before the digit test, so both "123456789" and "12-3456789" pass.
        // Ten digits get the length message rather than the format one, and fewer than nine are
        // accepted, as a number may be entered in parts.
        if (!BoxReader::isDigits(QString(after).remove(u'-')))
            refusal = u"The box holds an EIN: nine digits, as 99-9999999."_s;
        else if (morvconst::DigitsOnly(after).size() > 9)
            refusal = tooLongMessage(b);
        else
            after = morvconst::FormatEIN(after);
    }
    // Tested again because FormatEIN may have changed the length of the text; a refusal already
    // found keeps its own message.
    if (refusal.isEmpty() && !takesTyped(b, after))
        refusal = tooLongMessage(b);
    if (!refusal.isEmpty()) {
        vexa::prompts::prompts().MsgBox(refusal, vexa::prompts::vbOKOnly + vexa::prompts::vbCritical);
        b->setFocus();
        return;
    }
    // The laid-out number replaces the whole text, as its hyphen may have moved. Elsewhere
    // insert() puts the text at the cursor, over any selection.
    if (c.typing == Typing::Ein)
        b->setText(after);
    else
        b->insert(text);
}

void setInk(QWidget* w, unsigned ink, std::initializer_list<QPalette::ColorRole> roles)
{
    // Changes a copy of the widget's present palette, so the roles not listed keep their colors.
    QPalette p = w->palette();
    for (const QPalette::ColorRole role : roles)
        p.setColor(role, QColor::fromRgb(ink));
    w->setPalette(p);
}

void setFont(QWidget* w, const WindowFont& font)
{
    QFont f = w->font();
    if (font.points > 0)
        f.setPointSizeF(font.points);
    // The scale works on the size just set, or on the inherited one when no points are given: 8
    // points at a scale of 1.5 become 12.
    if (font.scale != 1)
        f.setPointSizeF(f.pointSizeF() * font.scale);
    // Bold is set either way, so a font description without it turns off an inherited bold;
    // underline can only be turned on.
    f.setBold(font.bold);
    if (font.underline)
        f.setUnderline(true);
    w->setFont(f);
}

QWidget* makeLabel(QWidget* in, const WindowControl& c, std::optional<unsigned> ink)
{
    auto* l = make<QLabel>(in, c.name);
    l->setText(c.text);
    if (c.kind == ControlKind::Panel)
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (ink)
        setInk(l, *ink, { QPalette::WindowText });
    if (c.alignment)
        l->setAlignment(c.alignment);
    l->setWordWrap(c.wordWrap);
    if (c.richText)
        l->setTextFormat(Qt::RichText);
    return l;
}

// Also makes the Hidden kind, so code can find such a control through box() and keep text in it;
// make() hides it afterwards.
QWidget* makeBox(QWidget* in, const WindowControl& c)
{
    auto* b = make<QLineEdit>(in, c.name);
    if (c.kind == ControlKind::Mark) {
        b->setMaxLength(1);
        b->setAlignment(Qt::AlignCenter);
    }
    // The text reader's rule as the user types: no control or direction character goes in, whatever
    // the box's other rules let through.
    if (c.kind == ControlKind::Box || c.kind == ControlKind::Mark)
        vexa::ui::refuseTyped(b, vexa::forms::BoxReader::hasControl);
    // A mark's one letter is its shape. A longer length bounds what is typed: a longer text another
    // window stored (the W-3's contact on the 1096) shows whole and is saved back whole.
    if (c.maxLength == 1)
        b->setMaxLength(1);
    else if (c.maxLength > 1)
        vexa::ui::limitTyping(b, c.maxLength);
    if (c.alignment)
        b->setAlignment(c.alignment);
    // Read-only stops the user alone; the program can still set the text of a Locked box.
    b->setReadOnly(c.kind == ControlKind::Locked);
    if (!c.hint.isEmpty())
        b->setPlaceholderText(c.hint);
    return b;
}

QWidget* makeList(QWidget* in, const WindowControl& c)
{
    auto* l = make<QComboBox>(in, c.name);
    if (c.kind == ControlKind::EditableList) {
        l->setEditable(true);
        // Without this, pressing Enter on a typed text would add it to the list's entries.
        l->setInsertPolicy(QComboBox::NoInsert);
    }
    // A list has no caption, so the spec's text serves as its tooltip, until make() replaces it
    // with the control's tip if there is one.
    if (!c.text.isEmpty())
        l->setToolTip(c.text);
    if (!c.hint.isEmpty())
        l->setPlaceholderText(c.hint);
    return l;
}

QWidget* makeButton(QWidget* in, const WindowControl& c, std::optional<unsigned> ink)
{
    QAbstractButton* b = nullptr;
    if (c.kind == ControlKind::Button)
        b = make<QPushButton>(in, c.name);
    else if (c.kind == ControlKind::Check)
        b = make<QCheckBox>(in, c.name);
    else
        b = make<QRadioButton>(in, c.name);
    b->setText(c.text);
    if (c.checked)
        b->setChecked(true);
    // Push buttons draw their text with ButtonText, check boxes and options usually with
    // WindowText, so both roles get the ink.
    if (ink)
        setInk(b, *ink, { QPalette::WindowText, QPalette::ButtonText });
    return b;
}

// A list of lines, a frame, a group, a set of tabs or a tab page (added to its tabs).
QWidget* makeHolder(QWidget* in, const WindowControl& c, std::optional<unsigned> ink)
{
    switch (c.kind) {
    case ControlKind::Lines: {
        auto* l = make<QListWidget>(in, c.name);
        if (ink)
            setInk(l, *ink, { QPalette::Text });
        return l;
    }
    case ControlKind::Frame: {
        auto* f = make<QFrame>(in, c.name);
        f->setFrameShape(QFrame::Box);
        return f;
    }
    case ControlKind::Group: {
        auto* g = make<QGroupBox>(in, c.name);
        g->setTitle(c.text);
        return g;
    }
    case ControlKind::Page: {
        // A page's container must be a Tabs control made earlier in the spec; the tabs appear in
        // the order their pages are listed.
        auto* tabs = qobject_cast<QTabWidget*>(in);
        Q_ASSERT(tabs);
        QWidget* page = make<QWidget>(tabs, c.name);
        tabs->addTab(page, c.text);
        return page;
    }
    default:
        return make<QTabWidget>(in, c.name);
    }
}

} // namespace

BuiltWindow::BuiltWindow(QWidget* window, const WindowSpec& spec)
    : m_spec(spec)
{
    window->setObjectName(spec.name);
    if (!spec.title.isEmpty())
        window->setWindowTitle(spec.title);
    window->setFixedSize(twipsSize(spec.width, spec.height));
    // Closing destroys the window and its controls, so it must be allocated with new, and control
    // pointers taken from here must not be used after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Set before the controls are made, so that setFont(), which starts from each control's
    // current font, carries this family on.
    if (!spec.fontFamily.isEmpty()) {
        QFont f = window->font();
        f.setFamily(spec.fontFamily);
        window->setFont(f);
    }
    // Spec order matters: a control's container must be listed before it, since make() looks the
    // container up by name.
    for (const WindowControl& c : spec.controls)
        make(window, c);

    if (spec.back) {
        // The window, its labels and frames take the ground; the boxes stay white.
        QPalette p = window->palette();
        p.setColor(QPalette::Window, QColor::fromRgb(*spec.back));
        window->setPalette(p);
        window->setAutoFillBackground(true);
        // Runs after the controls exist, as findChildren only sees those already made, including
        // boxes nested in frames and pages.
        for (QLineEdit* b : window->findChildren<QLineEdit*>())
            setBack(b, Qt::white);
    }

    QList<QWidget*> order;
    for (const QString& name : spec.tabOrder) {
        QWidget* w = m_controls.value(name);
        Q_ASSERT(w);
        order << w;
    }
    // Links neighbours in pairs: for A, B, C it sets A before B, then B before C. Fewer than two
    // names leave Qt's own order.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // A second pass, because the handlers of a mark take pointers to its whole group, which may
    // include marks listed after it.
    for (const WindowControl& c : spec.controls)
        wire(window, c);
}

void BuiltWindow::make(QWidget* window, const WindowControl& c)
{
    QWidget* in = c.in.isEmpty() ? window : m_controls.value(c.in);
    Q_ASSERT(in);
    std::optional<WindowFont> font = c.font;
    std::optional<unsigned> ink = c.ink;
    // The control's own font and ink win; the spec's defaults only fill what it leaves unset.
    if (c.kind == ControlKind::Caption) {
        if (!font)
            font = m_spec.captionFont;
        if (!ink)
            ink = m_spec.captionInk;
    }
    const bool box
        = c.kind == ControlKind::Box || c.kind == ControlKind::Mark || c.kind == ControlKind::Locked;
    if (box && !font)
        font = m_spec.boxFont;
    QWidget* made = nullptr;
    switch (c.kind) {
    case ControlKind::Caption:
    case ControlKind::Label:
    case ControlKind::Panel:
        made = makeLabel(in, c, ink);
        break;
    case ControlKind::Box:
    case ControlKind::Mark:
    case ControlKind::Locked:
    case ControlKind::Hidden:
        made = makeBox(in, c);
        break;
    case ControlKind::List:
    case ControlKind::EditableList:
        made = makeList(in, c);
        break;
    case ControlKind::Button:
    case ControlKind::Check:
    case ControlKind::Option:
        made = makeButton(in, c, ink);
        break;
    case ControlKind::Lines:
    case ControlKind::Frame:
    case ControlKind::Group:
    case ControlKind::Tabs:
    case ControlKind::Page:
        made = makeHolder(in, c, ink);
        break;
    }
    if (font)
        setFont(made, *font);
    if (!c.tip.isEmpty())
        made->setToolTip(c.tip);
    if (!c.style.isEmpty())
        made->setStyleSheet(c.style);
    if (c.pointer)
        made->setCursor(Qt::PointingHandCursor);
    if (c.disabled)
        made->setEnabled(false);
    // Without a width the control keeps the place its container gives it, as a tab page does.
    if (c.at.width > 0)
        place(made, c.at.left, c.at.top, c.at.width, c.at.height);
    // An explicit hide() keeps the control hidden when the window is later shown.
    if (c.hidden || c.kind == ControlKind::Hidden)
        made->hide();
    // Unnamed controls appear but cannot be looked up, used as a container or wired. Names should
    // be unique, as a repeated one would replace the earlier entry.
    if (!c.name.isEmpty())
        m_controls.insert(c.name, made);
}

void BuiltWindow::wire(QWidget* window, const WindowControl& c)
{
    // Null for anything that is not a line edit, which ends the wiring below for lists, buttons
    // and labels.
    QLineEdit* b = box(c.name);
    const QList<QLineEdit*> marks = c.alone ? QList<QLineEdit*>() : group(c.group);
    const bool onlyWhenEmpty = m_spec.clickEmptiesOnlyUnmarked;
    // A paste goes through the box's reader: never cut, nor dropped unsaid.
    if (b && (c.kind == ControlKind::Box || c.kind == ControlKind::Mark))
        VbEvents::of(window).onPaste({ b }, [b, &c, marks, onlyWhenEmpty](QWidget*, const QString& text) {
            pasteInto(b, c, text, marks, onlyWhenEmpty);
        });
    const bool typing = c.typing != Typing::Free && c.typing != Typing::Own;
    const bool leaving = c.leaving != Leaving::Nothing && c.leaving != Leaving::Own;
    if (!b || (!typing && !leaving && !c.selectAllOnEntry))
        return;
    VbEvents& events = VbEvents::of(window);
    if (c.selectAllOnEntry)
        events.selectAllOnEntry({ b });
    switch (c.typing) {
    case Typing::Free:
    case Typing::Own:
        break;
    case Typing::Amount:
        events.onKeyPress({ b }, [](QWidget*, int& key) { amountKey(key); });
        break;
    case Typing::AmountOnePoint:
        events.onKeyPress({ b }, [b](QWidget*, int& key) { amountKeyOnePoint(b, key); });
        break;
    case Typing::Capitals:
        events.onKeyPress({ b }, [](QWidget*, int& key) { key = QChar(key).toUpper().unicode(); });
        break;
    case Typing::CodePageCapitals:
        events.onKeyPress({ b }, [](QWidget*, int& key) {
            // Control keys such as Backspace (8) pass untouched; the rest are raised through Chr,
            // UCase and Asc rather than through QChar as above.
            if (key >= 32)
                key = vexa::vb::Asc(vexa::vb::UCase(vexa::vb::Chr(key)));
        });
        break;
    case Typing::Phone: {
        const FormattedBox mask { morvconst::FormatPhone, u"() -"_s, c.maxLength };
        // The mask is captured by value, since the local one is gone by the time a key arrives.
        events.onKeyPress({ b }, [b, mask](QWidget*, int& key) { applyFormattedKey(b, key, mask); });
        break;
    }
    case Typing::Ein: {
        const FormattedBox mask { morvconst::FormatEIN, u"-"_s, c.maxLength };
        events.onKeyPress({ b }, [b, mask](QWidget*, int& key) { applyFormattedKey(b, key, mask); });
        break;
    }
    case Typing::Mark:
        events.onKeyPress({ b }, [b, marks](QWidget*, int& key) { markKey(b, key, marks); });
        events.onClick({ b }, [b, marks, onlyWhenEmpty](QWidget*) { markClick(b, marks, onlyWhenEmpty); });
        break;
    case Typing::XOnly:
        // Unlike Mark, the key is let through and entered as typed, so a small "x" stays small,
        // and neither key nor click empties another box.
        events.onKeyPress({ b }, [](QWidget*, int& key) {
            if (key != 'X' && key != 'x')
                key = 0;
        });
        events.onClick({ b }, [b](QWidget*) { markClick(b, {}); });
        break;
    }
    switch (c.leaving) {
    case Leaving::Nothing:
    case Leaving::Own:
        break;
    case Leaving::FormatAmount:
        // Text that is no number stays as typed here, while FormatCents below turns it into a zero
        // amount.
        events.onLostFocus({ b }, [b](QWidget*) { b->setText(shownAmount(b->text())); });
        break;
    case Leaving::FormatCents:
        events.onLostFocus({ b }, [b](QWidget*) { formatCents(b); });
        break;
    case Leaving::Capitals:
        events.onLostFocus({ b }, [b](QWidget*) { b->setText(b->text().toUpper()); });
        break;
    }
}

QLineEdit* BuiltWindow::box(const QString& name) const
{
    return get<QLineEdit>(name);
}

QComboBox* BuiltWindow::list(const QString& name) const
{
    return get<QComboBox>(name);
}

QLabel* BuiltWindow::label(const QString& name) const
{
    return get<QLabel>(name);
}

QList<BoundBox> BuiltWindow::boundBoxes() const
{
    QList<BoundBox> out;
    // The pointers are used unchecked in clearBound(), so each bound control in the spec must have
    // a name and be made as a line edit.
    for (const WindowControl* c : m_spec.boundBoxes())
        out.append({ box(c->name), c->column, c->amount, c->apostrophes });
    return out;
}

QList<QLineEdit*> BuiltWindow::group(const QString& name) const
{
    QList<QLineEdit*> out;
    for (const QString& mark : m_spec.group(name))
        out << box(mark);
    return out;
}

void BuiltWindow::clearBound() const
{
    for (const WindowControl* c : m_spec.boundBoxes())
        box(c->name)->clear();
}

void formatCents(QLineEdit* box)
{
    // Keeps a box the user only passed through from turning into a zero amount.
    if (box->text().isEmpty())
        return;
    box->setText(vexa::forms::Cents::format(vexa::forms::Cents::parse(box->text()).value_or(0)));
}

QString shownAmount(const QString& text)
{
    // "1234.5" becomes "1,234.50" and "7" becomes "7.00"; the test comes first because CDbl fails
    // on text that is no number.
    if (!vexa::vb::IsNumeric(text))
        return text;
    return vexa::vb::Format(vexa::vb::CDbl(text), u"###,###,##0.00"_s);
}

} // namespace vexa::ui
