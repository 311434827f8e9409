/*
 * Renders a widget to a PNG, then writes a text file beside it by walking the widget tree depth
 * first, one line per widget. The recursion hands the same stream and top window down, so
 * visibility is judged against that window at any depth. The walk follows the order of each
 * parent's child list, so creating or restacking controls in another order changes the text even
 * where the picture stays the same. The tab order comes last, read from the focus chain and not
 * from the tree.
 */
#pragma once
// A window's look, to compare by hand before and after a change to how it is built: a picture
// (<name>.png) and a description of every control (<name>.txt: class, name, place, visibility,
// texts, fonts, colours, focus and the Tab chain), both in the folder VEXA_SCREENSHOTS names. Two
// builds of one window should give the same files byte for byte.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTextStream>
#include <QWidget>

#include <gtest/gtest.h>

namespace vexa::test {

namespace look {

// Gives the six roles in a fixed order as #rrggbb, joined by commas. The palette's current colour
// group is used, so a disabled widget reports its disabled colours.
inline QString colours(const QWidget* w)
{
    const QPalette& p = w->palette();
    QStringList out;
    for (const QPalette::ColorRole role : { QPalette::Window, QPalette::WindowText, QPalette::Base,
             QPalette::Text, QPalette::Button, QPalette::ButtonText })
        out << p.color(role).name();
    return out.join(u',');
}

inline void describe(QTextStream& out, const QWidget* w, const QWidget* window, int depth)
{
    // Positions are relative to the parent. Visibility is what the widget would have with the
    // window shown, so the window need not be on screen. Flags print as 1 or 0.
    out << QString(depth * 2, u' ') << w->metaObject()->className() << u' ' << w->objectName()
        << QStringLiteral(" @") << w->geometry().x() << u',' << w->geometry().y() << u' ' << w->width()
        << u'x' << w->height()
        << (w->isVisibleTo(window) ? QStringLiteral(" shown") : QStringLiteral(" hidden"))
        << (w->isEnabled() ? QStringLiteral("") : QStringLiteral(" disabled")) << QStringLiteral(" focus=")
        << int(w->focusPolicy()) << QStringLiteral(" font=") << w->font().toString()
        << QStringLiteral(" colours=") << colours(w) << QStringLiteral(" fill=") << w->autoFillBackground()
        << QStringLiteral(" cursor=") << int(w->cursor().shape()) << QStringLiteral(" transparent=")
        << w->testAttribute(Qt::WA_TransparentForMouseEvents);
    if (!w->toolTip().isEmpty())
        out << QStringLiteral(" tip=\"") << w->toolTip() << u'"';
    if (!w->styleSheet().isEmpty())
        out << QStringLiteral(" style=\"") << w->styleSheet() << u'"';
    for (const QByteArray& name : w->dynamicPropertyNames())
        out << u' ' << QString::fromLatin1(name) << u'=' << w->property(name.constData()).toString();
    if (auto* l = qobject_cast<const QLabel*>(w))
        out << QStringLiteral(" text=\"") << l->text() << QStringLiteral("\" align=") << int(l->alignment())
            << QStringLiteral(" wrap=") << l->wordWrap() << QStringLiteral(" format=") << int(l->textFormat())
            << QStringLiteral(" frame=") << l->frameStyle();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        out << QStringLiteral(" text=\"") << b->text() << QStringLiteral("\" checked=") << b->isChecked();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        out << QStringLiteral(" text=\"") << e->text() << QStringLiteral("\" align=") << int(e->alignment())
            << QStringLiteral(" max=") << e->maxLength() << QStringLiteral(" readOnly=") << e->isReadOnly()
            << QStringLiteral(" frame=") << e->hasFrame() << QStringLiteral(" hint=\"")
            << e->placeholderText() << QStringLiteral("\" validator=") << (e->validator() != nullptr);
    if (auto* c = qobject_cast<const QComboBox*>(w)) {
        out << QStringLiteral(" editable=") << c->isEditable() << QStringLiteral(" current=")
            << c->currentIndex() << QStringLiteral(" visible=") << c->maxVisibleItems()
            << QStringLiteral(" hint=\"") << c->placeholderText() << QStringLiteral("\" items=");
        // The bar before each item keeps an empty one countable: "a", "" and "b" give |a||b.
        for (int i = 0; i < c->count(); ++i)
            out << u'|' << c->itemText(i);
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        out << QStringLiteral(" title=\"") << g->title() << u'"';
    if (auto* t = qobject_cast<const QTabWidget*>(w)) {
        out << QStringLiteral(" tabs=");
        for (int i = 0; i < t->count(); ++i)
            out << u'|' << t->tabText(i);
    }
    if (auto* l = qobject_cast<const QListWidget*>(w)) {
        out << QStringLiteral(" uniform=") << l->uniformItemSizes() << QStringLiteral(" elide=")
            << int(l->textElideMode()) << QStringLiteral(" lines=");
        for (int i = 0; i < l->count(); ++i)
            out << u'|' << l->item(i)->text();
    }
    out << u'\n';
    // The child list also holds layouts and other plain objects; the type test skips them and
    // makes the static cast valid.
    for (const QObject* child : w->children())
        if (child->isWidgetType())
            describe(out, static_cast<const QWidget*>(child), window, depth + 1);
}

} // namespace look

// Saves the window's picture and description as <name>.png and <name>.txt.
inline void saveLook(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("VEXA_SCREENSHOTS");
    // A fatal assertion leaves only this function, so the calling test runs on unless it checks
    // for the failure.
    ASSERT_FALSE(folder.isEmpty()) << "VEXA_SCREENSHOTS names the folder of the pictures";
    QDir().mkpath(folder);
    // Grabbing first also lays out a window not shown yet, so the geometry described below is
    // final. A failed save is not fatal, and the text is still written.
    EXPECT_TRUE(window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    QFile file(QDir(folder).filePath(name + QStringLiteral(".txt")));
    // Opened without text mode, so a line end is one byte on every platform.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Declared after the file and so destroyed before it, which flushes the text while the file is
    // still open.
    QTextStream out(&file);
    out << window->windowTitle() << u' ' << window->size().width() << u'x' << window->size().height()
        << u'\n';
    look::describe(out, window, window, 0);
    out << QStringLiteral("Tab:");
    const QWidget* at = window;
    // The focus chain is a ring, so the walk normally ends back at the window; the bound stops it
    // after 200 steps otherwise.
    for (int i = 0; i < 200; ++i) {
        at = at->nextInFocusChain();
        if (at == window)
            break;
        // Tests the Tab bit alone: StrongFocus (11) contains TabFocus (1) and is listed,
        // ClickFocus (2) is not. Hidden and disabled controls are listed too.
        if (window->isAncestorOf(at) && at->focusPolicy() & Qt::TabFocus)
            out << u' ' << at->objectName();
    }
    out << u'\n';
}

} // namespace vexa::test
