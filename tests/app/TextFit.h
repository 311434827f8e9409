#pragma once
// Whether a window's texts show whole: every label, check box, option and button text measured in
// its control's own font against the room the control gives it; and whether any two of its texts or
// boxes run into each other.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>

#include <climits>

namespace vexa::test {

namespace textfit {

inline QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0xE000), QLatin1Char('&'));
    return text;
}

// What a control needs and has, in pixels; empty when it fits.
inline QString cut(const QString& what, QSize needs, QRect room)
{
    if (needs.width() <= room.width() && needs.height() <= room.height())
        return {};
    return QStringLiteral("%1 (needs %2x%3, has %4x%5)")
        .arg(what)
        .arg(needs.width())
        .arg(needs.height())
        .arg(room.width())
        .arg(room.height());
}

// Whether a label shows its text as rich text, and the size that text takes when it may wrap at
// `width`.
inline bool showsRichText(const QLabel* label)
{
    return label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

inline QSize richTextSize(const QLabel* label, int width)
{
    QTextDocument doc;
    doc.setDefaultFont(label->font());
    doc.setDocumentMargin(0);
    doc.setHtml(label->text());
    if (label->wordWrap())
        doc.setTextWidth(width);
    return QSize(int(doc.idealWidth() + 0.999), int(doc.size().height() + 0.999));
}

inline QString labelCut(const QLabel* label)
{
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return {};
    const QFontMetrics fm(label->font());
    const int m = label->margin();
    QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = fm.horizontalAdvance(QLatin1Char('x')) - 2 * m;
    if (indent > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        room.setWidth(room.width() - indent);

    QSize needs;
    if (showsRichText(label)) {
        needs = richTextSize(label, room.width());
    } else {
        // Centring is left out, as the label itself leaves it out: halving would round the size up.
        const int flags = int(label->alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter))
            | Qt::TextExpandTabs | Qt::TextShowMnemonic | (label->wordWrap() ? Qt::TextWordWrap : 0);
        needs = fm.boundingRect(QRect(0, 0, label->wordWrap() ? room.width() : INT_MAX / 2, INT_MAX / 2),
                      flags, label->text())
                    .size();
    }
    return cut(label->text(), needs, room);
}

inline QString buttonCut(const QAbstractButton* button)
{
    const QString text = withoutMnemonic(button->text());
    if (text.isEmpty())
        return {};
    const QFontMetrics fm(button->font());
    QStyle* style = button->style();
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    QRect room;
    if (qobject_cast<const QCheckBox*>(button))
        room = style->subElementRect(QStyle::SE_CheckBoxContents, &opt, button);
    else if (qobject_cast<const QRadioButton*>(button))
        room = style->subElementRect(QStyle::SE_RadioButtonContents, &opt, button);
    else if (auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->isDefault() || push->autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        room = style->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
        if (!button->icon().isNull())
            room.setWidth(room.width() - button->iconSize().width() - 4);
    } else {
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        room = button->contentsRect().adjusted(frame, frame, -frame, -frame);
        if (auto* tool = qobject_cast<const QToolButton*>(button);
            tool && tool->toolButtonStyle() != Qt::ToolButtonTextOnly)
            return {}; // a picture button: its text is only a tool tip
    }
    if ((qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button))
        && !button->icon().isNull())
        room.setWidth(room.width() - button->iconSize().width() - 4);
    return cut(text, QSize(fm.horizontalAdvance(text), fm.height()), room);
}

// Where a label's glyphs show, in the label's own coordinates: its lines broken and aligned as the
// label breaks and aligns them, each line's ink measured apart (the room a font keeps above its
// capitals and below its descenders is no part of the text). Empty for a label without text.
inline QRect labelInk(const QLabel* label)
{
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return {};
    const QFontMetrics fm(label->font());
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    if (showsRichText(label)) {
        const QSize needs = richTextSize(label, room.width()).boundedTo(room.size());
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), needs, room);
    }
    const QString text = withoutMnemonic(label->text());
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->wordWrap() ? room.width() : INT_MAX / 4);
        line.setPosition(QPointF(0, height));
        height += fm.height();
    }
    layout.endLayout();
    const Qt::Alignment align = label->alignment();
    int dy = 0;
    if (align & Qt::AlignBottom)
        dy = room.height() - height;
    else if (align & Qt::AlignVCenter)
        dy = (room.height() - height) / 2;
    QRect ink;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const QString part = text.mid(line.textStart(), line.textLength());
        const QString shown = part.trimmed();
        if (shown.isEmpty())
            continue;
        const int width = fm.horizontalAdvance(part);
        int dx = 0;
        if (align & Qt::AlignRight)
            dx = room.width() - width;
        else if (align & Qt::AlignHCenter)
            dx = (room.width() - width) / 2;
        const int lead = fm.horizontalAdvance(part.left(part.indexOf(shown.at(0))));
        ink |= fm.tightBoundingRect(shown).translated(
            room.x() + dx + lead, room.y() + dy + i * fm.height() + fm.ascent());
    }
    return ink;
}

// Where a check box or option shows its mark and text, in its own coordinates.
inline QRect markAndTextInk(
    const QAbstractButton* button, QStyle::SubElement contents, QStyle::SubElement indicator)
{
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    QStyle* style = button->style();
    const QRect room = style->subElementRect(contents, &opt, button);
    QRect ink = style->subElementRect(indicator, &opt, button);
    const QString text = withoutMnemonic(button->text());
    if (!text.isEmpty()) {
        const QFontMetrics fm(button->font());
        ink |= QRect(room.topLeft(), QSize(fm.horizontalAdvance(text), fm.height()).boundedTo(room.size()))
                   .translated(0, (room.height() - std::min(fm.height(), room.height())) / 2);
    }
    return ink;
}

// A control a user types into or picks from: its whole frame counts.
inline bool isBox(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w)
        || qobject_cast<const QPushButton*>(w);
}

} // namespace textfit

// The texts of `window` (and of the controls inside it that show) that their controls cut, each
// named by its control.
inline QStringList cutTexts(const QWidget* window)
{
    QStringList cuts;
    auto note = [&](const QWidget* w, const QString& what) {
        if (!what.isEmpty())
            cuts << w->objectName() + QStringLiteral(": ") + what;
    };
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisibleTo(window))
            note(label, textfit::labelCut(label));
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(window))
            note(button, textfit::buttonCut(button));
    return cuts;
}

// The pairs of visible captions (label texts, check boxes and options with their texts) and boxes
// (text and list boxes, buttons) of `window` that overlap or touch, each named by its controls.
inline QStringList touchingTexts(const QWidget* window)
{
    struct Shown {
        const QWidget* control;
        QRect at; // in the window's coordinates
    };
    QList<Shown> shown;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        // The parts of a compound box (a combo box's text, a list's cells) are the box's own.
        bool part = false;
        for (const QWidget* p = w->parentWidget(); p && p != window && !part; p = p->parentWidget())
            part = textfit::isBox(p);
        if (part)
            continue;
        QRect ink;
        if (auto* label = qobject_cast<const QLabel*>(w))
            ink = textfit::labelInk(label);
        else if (auto* check = qobject_cast<const QCheckBox*>(w))
            ink = textfit::markAndTextInk(check, QStyle::SE_CheckBoxContents, QStyle::SE_CheckBoxIndicator);
        else if (auto* option = qobject_cast<const QRadioButton*>(w))
            ink = textfit::markAndTextInk(
                option, QStyle::SE_RadioButtonContents, QStyle::SE_RadioButtonIndicator);
        else if (textfit::isBox(w))
            ink = w->rect();
        // What other controls cover (a frame parked under the button bar) shows nowhere.
        if (window->isVisible())
            ink &= w->visibleRegion().boundingRect();
        if (ink.isEmpty())
            continue;
        shown.append({ w, QRect(w->mapTo(window, ink.topLeft()), ink.size()) });
    }
    QStringList touching;
    auto name = [](const QWidget* w) {
        const QString text = qobject_cast<const QLabel*>(w) ? static_cast<const QLabel*>(w)->text()
            : qobject_cast<const QAbstractButton*>(w)       ? static_cast<const QAbstractButton*>(w)->text()
                                                            : QString();
        return text.isEmpty() ? w->objectName() : w->objectName() + QStringLiteral(" \"") + text + u'"';
    };
    // A box laid wholly over another is one control with it (a text box over a list's button).
    auto overlaid = [](const Shown& a, const Shown& b) {
        return textfit::isBox(a.control) && textfit::isBox(b.control)
            && (a.at.contains(b.at) || b.at.contains(a.at));
    };
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (shown[i].at.adjusted(-1, -1, 1, 1).intersects(shown[j].at) && !overlaid(shown[i], shown[j]))
                touching << name(shown[i].control) + QStringLiteral(" touches ") + name(shown[j].control);
    return touching;
}

} // namespace vexa::test
