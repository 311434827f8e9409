#pragma once
// The main window's report controls for a test: every report previewed or printed is laid out and
// kept instead of shown or sent, with the printer it was sent to. Installed for the object's lifetime.
#include "common/reports/ReportRunners.h"
#include "platform/report/ReportLayout.h"
#include "support/DemoDatabaseTest.h"
#include "support/TestPaths.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace vexa::test {

class KeptReports {
public:
    KeptReports(const QString& programFolder, std::function<QString()> databaseName)
    {
        host.programFolder = programFolder;
        host.databaseName = std::move(databaseName);
        host.rptMain.setPresenter(
            [this](std::shared_ptr<const vexa::report::Document> d) { previewed << *d; });
        for (auto* control : { &host.rptPrint, &host.rptPrintLaser })
            control->setPrintSender([this](const vexa::report::Document& d, const QString& printer) {
                printed << d;
                printers << printer;
            });
        morvconst::setReportHost(&host);
    }
    ~KeptReports() { morvconst::setReportHost(nullptr); }
    KeptReports(const KeptReports&) = delete;
    KeptReports& operator=(const KeptReports&) = delete;

    ReportHost host;
    QList<vexa::report::Document> previewed, printed;
    QStringList printers; // the printer of each printed report
};

// The demonstration database, open, with every report run on it kept.
class KeptReportsOnDemo : public DemoDatabaseTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openDemo());
        keepReports();
    }
    void TearDown() override
    {
        reports.reset();
        DemoDatabaseTest::TearDown();
    }

    void keepReports()
    {
        reports.emplace(programFolder(), [this] { return demo; });
    }

    std::optional<KeptReports> reports;
};

} // namespace vexa::test
