#pragma once
// The tutorial: a five-page guide to the first use of the program (create a payer, a recipient,
// a tax form, print it, print the user guide). Its "Do not show this tutorial again" box decides,
// when the user presses Close, whether it opens by itself at the next activation of the main
// window (LogFile.Tutorials: "-1" open, "0" not).
#include <QList>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTextEdit;

namespace vexa::app {
class LinkLabel;
}

class frmTutorial : public QWidget {
    Q_OBJECT
public:
    explicit frmTutorial(QWidget* parent = nullptr);

    void tabTutorial_Click();
    void cmdNext_Click();
    void cmdClose_Click();
    void cmdPrint_Click();
    void chkDoNotShow_Click();
    void VScrollStep3_Change();
    void lblTour_Click();
    void lblReader_Click();
    void lblEmployee_Click();

    QTabWidget* tabTutorial = nullptr;
    QFrame* fraGuide = nullptr;
    QFrame* fraStep1 = nullptr;
    QFrame* fraStep2 = nullptr;
    QFrame* fraStep3 = nullptr;
    QFrame* fraStep4 = nullptr;
    QScrollBar* VScrollStep3 = nullptr;
    QCheckBox* chkDoNotShow = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdPrint = nullptr;
    vexa::app::LinkLabel* lblTour = nullptr;
    vexa::app::LinkLabel* lblEmployee = nullptr;
    vexa::app::LinkLabel* lblReader = nullptr;
    QList<QTextEdit*> msg1; // msg1_1 .. msg1_4
    QList<QTextEdit*> msg2; // msg2_1 .. msg2_5
    QList<QTextEdit*> msg3; // msg3_1 .. msg3_5
    QList<QTextEdit*> msgPrint; // msgPrint_1 .. msgPrint_10

    // The controls the Step 3 scroll bar moves, and its value at its previous change.
    QList<QWidget*> ScrollControls;
    int ScrollPosition = 0;

protected:
    // However the user closes it, the tutorial does not come back by itself in this session.
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    // The steps' texts, their note and links, each step on its page.
    void addStepsOneAndTwo();
    void addStepThree();
    void placeStepThreeScrollBar();
    void buildGuide();
    void buildStep1();
    void buildStep2();
    void buildStep3();
    void buildStep4();
    void showDoNotShowStyle();
    void placeLinkLines();
};
