#include "transmittals/ui/TransmittalBoxes.h"

#include "common/DataListWindow.h"
#include "common/DbRoutines.h"
#include "common/Shell.h"
#include "common/morvconst.h"
#include "common/ui/SharedWindows.h"
#include "forms/core/Cents.h"
#include "platform/db/TableDef.h"
#include "platform/ui/Blink.h"
#include "platform/ui/ComboText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormattedKey.h"
#include "platform/ui/Forms.h"
#include "platform/ui/VbEvents.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <optional>

using namespace Qt::StringLiterals;
using vexa::ui::place;

namespace vexa::transmittals::ui {

namespace {

const QColor backColor(211, 226, 239); // &HEFE2D3

// Amount keys: Backspace, Tab, "." and the digits pass; any other key is discarded (set to 0).
void amountKey(int& key)
{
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
        for (QLineEdit* b : group)
            b->clear();
        box->setText(u"X"_s);
    }
    key = 0;
}

// A click on a mark: the group emptied (only when the box was empty, where `onlyWhenEmpty`), then "X".
void markClick(QLineEdit* box, const QList<QLineEdit*>& group, bool onlyWhenEmpty = false)
{
    if (!onlyWhenEmpty || box->text().isEmpty()) {
        for (QLineEdit* b : group)
            b->clear();
    }
    box->setText(u"X"_s);
}

} // namespace

BuiltWindow::BuiltWindow(QWidget* window, const WindowSpec& spec)
    : m_spec(spec)
{
    window->setObjectName(spec.name);
    window->setWindowTitle(spec.title);
    window->setFixedSize(vexa::ui::twipsSize(spec.width, spec.height));
    window->setAttribute(Qt::WA_DeleteOnClose);
    for (const WindowControl& c : spec.controls)
        make(window, c);

    // The window and its labels take the forms' back colour; the boxes stay white.
    QPalette p = window->palette();
    p.setColor(QPalette::Window, backColor);
    window->setPalette(p);
    window->setAutoFillBackground(true);
    for (QLineEdit* b : window->findChildren<QLineEdit*>())
        vexa::ui::setBack(b, Qt::white);

    QList<QWidget*> order;
    for (const QString& name : spec.tabOrder) {
        QWidget* w = box(name);
        if (!w)
            w = list(name);
        Q_ASSERT(w);
        order << w;
    }
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    for (const WindowControl& c : spec.controls)
        wire(window, c);
}

void BuiltWindow::make(QWidget* window, const WindowControl& c)
{
    QWidget* made = nullptr;
    std::optional<WindowFont> font = c.font;
    switch (c.kind) {
    case ControlKind::Caption:
    case ControlKind::Label: {
        auto* l = vexa::ui::make<QLabel>(window, c.name);
        l->setText(c.text);
        if (c.kind == ControlKind::Caption) {
            if (!font)
                font = m_spec.captionFont;
            if (const std::optional<unsigned> ink = c.ink ? c.ink : m_spec.captionInk) {
                QPalette p = l->palette();
                p.setColor(QPalette::WindowText, QColor::fromRgb(*ink));
                l->setPalette(p);
            }
        }
        if (c.alignment)
            l->setAlignment(c.alignment);
        l->setWordWrap(c.wordWrap);
        if (!c.name.isEmpty())
            m_labels.insert(c.name, l);
        made = l;
        break;
    }
    case ControlKind::Box:
    case ControlKind::Mark:
    case ControlKind::Locked:
    case ControlKind::Hidden: {
        auto* b = vexa::ui::make<QLineEdit>(window, c.name);
        if (c.kind != ControlKind::Hidden && !font)
            font = m_spec.boxFont;
        if (c.kind == ControlKind::Mark) {
            b->setMaxLength(1);
            b->setAlignment(Qt::AlignCenter);
        }
        if (c.maxLength > 0)
            b->setMaxLength(c.maxLength);
        if (c.alignment)
            b->setAlignment(c.alignment);
        b->setReadOnly(c.kind == ControlKind::Locked);
        m_boxes.insert(c.name, b);
        made = b;
        break;
    }
    case ControlKind::List:
    case ControlKind::EditableList: {
        auto* l = vexa::ui::make<QComboBox>(window, c.name);
        if (c.kind == ControlKind::EditableList) {
            l->setEditable(true);
            l->setInsertPolicy(QComboBox::NoInsert);
        }
        if (!c.text.isEmpty())
            l->setToolTip(c.text);
        m_lists.insert(c.name, l);
        made = l;
        break;
    }
    case ControlKind::Frame: {
        auto* f = vexa::ui::make<QFrame>(window, c.name);
        f->setFrameShape(QFrame::Box);
        made = f;
        break;
    }
    }
    if (font) {
        QFont f = made->font();
        if (font->points > 0)
            f.setPointSizeF(font->points);
        if (font->scale != 1)
            f.setPointSizeF(f.pointSizeF() * font->scale);
        f.setBold(font->bold);
        made->setFont(f);
    }
    if (c.at.width > 0)
        place(made, c.at.left, c.at.top, c.at.width, c.at.height);
    if (c.hidden || c.kind == ControlKind::Hidden)
        made->hide();
}

void BuiltWindow::wire(QWidget* window, const WindowControl& c)
{
    QLineEdit* b = box(c.name);
    if (!b)
        return;
    vexa::ui::VbEvents& events = vexa::ui::VbEvents::of(window);
    if (c.selectAllOnEntry)
        events.selectAllOnEntry({ b });
    const QList<QLineEdit*> marks = c.alone ? QList<QLineEdit*>() : group(c.group);
    const bool onlyWhenEmpty = m_spec.clickEmptiesOnlyUnmarked;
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
            if (key >= 32)
                key = vexa::vb::Asc(vexa::vb::UCase(vexa::vb::Chr(key)));
        });
        break;
    case Typing::Phone: {
        const vexa::ui::FormattedBox mask { morvconst::FormatPhone, u"() -"_s, c.maxLength };
        events.onKeyPress(
            { b }, [b, mask](QWidget*, int& key) { vexa::ui::applyFormattedKey(b, key, mask); });
        break;
    }
    case Typing::Mark:
        events.onKeyPress({ b }, [b, marks](QWidget*, int& key) { markKey(b, key, marks); });
        events.onClick({ b }, [b, marks, onlyWhenEmpty](QWidget*) { markClick(b, marks, onlyWhenEmpty); });
        break;
    case Typing::XOnly:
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

QList<BoundBox> BuiltWindow::boundBoxes() const
{
    QList<BoundBox> out;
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

bool showRow(
    const QString& table, const QString& where, const QVariantList& params, const QList<BoundBox>& boxes)
{
    QStringList columns;
    for (const BoundBox& b : boxes)
        columns << vexa::db::quoteIdent(b.column);
    bool found = false;
    DbRoutines::readSnap(u"SELECT %1 FROM %2 WHERE %3 ORDER BY rowid LIMIT 1"_s.arg(
                             columns.join(u", "_s), vexa::db::quoteIdent(table), where),
        params, [&](vexa::db::Recordset& rs) {
            if (rs.Eof())
                return;
            found = true;
            for (qsizetype i = 0; i < boxes.size(); ++i) {
                const QVariant v = rs.value(int(i));
                QString text = v.isNull() ? QString() : v.toString();
                if (boxes[i].quoted)
                    text = morvconst::QuoteToApostrophe(text);
                if (boxes[i].amount && text.trimmed() != u"-0-"_s)
                    text = shownAmount(text);
                boxes[i].box->setText(text);
            }
        });
    return found;
}

void placeBesideList(QWidget* window, const QString& status)
{
    vexa::ui::FitTexts(window);
    vexa::ui::MakeChildWindow(window);
    if (auto* list = loadedDataList())
        vexa::ui::MoveWindowTwips(window, list->widthTwips() + 5, 0);
    showStatus(status);
}

void showStatus(const QString& status)
{
    if (Shell* s = shell())
        s->setStatusText(status);
}

void formatCents(QLineEdit* box)
{
    if (box->text().isEmpty())
        return;
    box->setText(vexa::forms::Cents::format(vexa::forms::Cents::parse(box->text()).value_or(0)));
}

QString shownAmount(const QString& text)
{
    if (!vexa::vb::IsNumeric(text))
        return text;
    return vexa::vb::Format(vexa::vb::CDbl(text), u"###,###,##0.00"_s);
}

QString shownCents(qint64 cents)
{
    return cents == 0 ? QString() : vexa::vb::Format(double(cents) / 100.0, u"###,###,##0.00"_s);
}

void blinkStatus(QLabel* status, const QString& updated, int ticks, vexa::ui::BlinkTimer* timer)
{
    QPalette p = status->palette();
    if (ticks <= 5) {
        if (vexa::ui::FlipFlash()) {
            if (status->text() != updated)
                return;
            p.setColor(QPalette::WindowText, QColor(255, 0, 0));
        } else {
            p.setColor(QPalette::WindowText, status->parentWidget()->palette().color(QPalette::WindowText));
        }
        status->setPalette(p);
    } else if (ticks == 6) {
        p.setColor(QPalette::WindowText, status->parentWidget()->palette().color(QPalette::WindowText));
        status->setPalette(p);
        status->hide();
        timer->stop();
        vexa::ui::BlinkService::instance().setTicks(0);
    }
}

void startStatusBlink(QLabel* status, const QString& text, vexa::ui::BlinkTimer* timer)
{
    status->setText(text);
    status->show();
    timer->start();
}

} // namespace vexa::transmittals::ui
