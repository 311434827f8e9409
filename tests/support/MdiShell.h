#pragma once
// A test shell with a real work area: child windows go into an MDI area of a main window, as the
// program's main window puts them (a closed child's frame goes with it), and showWindow shows them
// there. The main window is shown and active, so keys reach QApplication::focusWidget().
#include "platform/ui/Forms.h"
#include "platform/ui/MenuMnemonics.h"
#include "support/FakeShell.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace vexa::test {

class MdiShell : public FakeShell {
public:
    MdiShell()
    {
        // 1280 x 800 less the frame, menu and panels, as the program's main window has it.
        main.resize(1270, 720);
        area = new QMdiArea(&main);
        main.setCentralWidget(area);
        Forms::watchMdiArea(area);
        width = main.width() * 15;
        height = main.height() * 15;
        backgroundWidth = width;
        // Its menus give up the letters the window the user works in owns, as the program's do.
        vexa::ui::yieldMenusToActiveWindow(&main);
        main.show();
        QApplication::setActiveWindow(&main);
    }
    ~MdiShell() override { QApplication::setActiveWindow(nullptr); }

    void addChildWindow(QWidget* window) override
    {
        FakeShell::addChildWindow(window);
        if (qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            return;
        window->setAttribute(Qt::WA_DeleteOnClose);
        const QPoint at = window->pos();
        const bool moved = window->testAttribute(Qt::WA_Moved);
        QMdiSubWindow* sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        if (moved)
            sub->move(at);
    }
    void showWindow(QWidget* window) override
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
            window->show();
            sub->show();
            area->setActiveSubWindow(sub);
            return;
        }
        window->show();
    }
    // The frames in the work area that are shown.
    QList<QMdiSubWindow*> frames() const
    {
        QList<QMdiSubWindow*> shown;
        for (QMdiSubWindow* sub : area->subWindowList())
            if (sub->isVisible())
                shown << sub;
        return shown;
    }

    QMainWindow main;
    QMdiArea* area = nullptr;
};

// The main window's status panel, as the entry screens write it.
class StatusShell : public MdiShell {
public:
    void setStatusText(const QString& text) override { status = text; }
    QString statusText() const override { return status; }
    QString status;
};

} // namespace vexa::test
