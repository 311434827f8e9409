// A box on a tab page that is not shown is reached as a user reaches it: its page brought forward by
// a click on its tab.
#pragma once

#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

namespace vexa::test {

inline void showPageOf(const QWidget* screen, QWidget* box)
{
    for (QWidget* w = box; w && w != screen; w = w->parentWidget())
        if (auto* tabs
            = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            tabs && tabs->indexOf(w) >= 0 && tabs->currentWidget() != w)
            QTest::mouseClick(
                tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tabs->indexOf(w)).center());
}

} // namespace vexa::test
