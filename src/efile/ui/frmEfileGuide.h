#pragma once
// The e-filing guide beside the export window: how the upload workbook is made and where it is
// uploaded, on three tabs, and the way to the filing service's site once the user acknowledges
// that an upload is filed at once.
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

class frmEfileGuide : public QWidget {
    Q_OBJECT
public:
    explicit frmEfileGuide(QWidget* parent = nullptr);

    // False once the user closed the guide with "Do not show this tutorial again" ticked.
    static bool wanted();

    QTabWidget* tabEfileGuide;
    QWidget* fraGuide;
    QWidget* fraStep1;
    QWidget* FraStep2;
    QLabel* lblEfileHelp;
    QCheckBox* chkWebsite;
    QPushButton* cmdWebsite;
    QCheckBox* chkDoNotShow;
    QPushButton* cmdNext;
    QPushButton* cmdClose;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void cmdNext_Click();
    void cmdWebsite_Click();
    void chkDoNotShow_Click();
};
