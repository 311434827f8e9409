#pragma once
// A child window's buttons come before the main window's menus for their Alt keys, as they did in
// the system's work area: while a window claims letters, the menus whose mnemonic is one of them
// show their titles without it (and so take no Alt key), until the claim ends.
#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <QString>

namespace vexa::ui {

// The menus of `bar` give up the Alt keys of `letters` (letter case aside); an empty text gives every
// one back.
inline void yieldMenuMnemonics(QMenuBar* bar, const QString& letters)
{
    if (!bar)
        return;
    const char* kept = "vexaMenuTitle";
    for (QAction* a : bar->actions()) {
        if (!a->property(kept).isValid())
            a->setProperty(kept, a->text());
        const QString title = a->property(kept).toString();
        const QKeySequence own = QKeySequence::mnemonic(title);
        bool claimed = false;
        for (const QChar c : letters)
            claimed = claimed || (!own.isEmpty() && own == QKeySequence::mnemonic(QStringLiteral("&") + c));
        QString shown = title;
        if (claimed)
            shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
        if (a->text() != shown)
            a->setText(shown);
    }
}

} // namespace vexa::ui
