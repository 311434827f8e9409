#include "app/frmMain.h"

#include "platform/report/ReportPainter.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QSettings>

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vexa for 2013"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    setCentralWidget(m_mdi);

    m_reports.programFolder = QCoreApplication::applicationDirPath();
    vexa::report::registerShippedFonts(m_reports.programFolder + QStringLiteral("/fonts"));
    morvconst::setReportHost(&m_reports);
    // The tax-form printer, from the user's "Tax Form Printer" setting.
    QSettings settings(QSettings::UserScope, windowTitle(), windowTitle());
    morvconst::setTaxFormPrinter(vexa::report::ChooseTaxFormPrinter(settings));
}

frmMain::~frmMain() { morvconst::setReportHost(nullptr); }
