#pragma once
#include "common/reports/ReportRunners.h"

#include <QMainWindow>

class QMdiArea;

// The window the user lives in: a frame around the child windows of the program.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    QMdiArea* mdiArea() const { return m_mdi; }

private:
    QMdiArea* m_mdi = nullptr;
    // rptMain, rptPrint and rptPrintLaser: the report controls live as long as the window.
    ReportHost m_reports;
};
