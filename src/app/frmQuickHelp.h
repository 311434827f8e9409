#pragma once
// The quick-help window: a picture and the link "Quick Help" at the lower left of the main window,
// open for as long as the program runs; either opens the short guide QuickHelp.pdf.
#include <QWidget>

class QLabel;

namespace vexa::app {
class LinkLabel;
}

class frmQuickHelp : public QWidget {
    Q_OBJECT
public:
    explicit frmQuickHelp(QWidget* parent = nullptr);

    void picHelp_Click();
    void lblHelp_Click();
    // Pointer position in pixels, relative to the control.
    void picHelp_MouseMove(int x, int y);
    void lblHelp_MouseMove(int x, int y);

    vexa::app::LinkLabel* picHelp = nullptr;
    vexa::app::LinkLabel* lblHelp = nullptr;

private:
    void Form_Load();
    void openGuide();
    static void pointerOver(QWidget* control, int x, int y);
};
