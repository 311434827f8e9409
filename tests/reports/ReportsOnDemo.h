#pragma once
// The demonstration database opened through DBObj, with the main window's report controls standing
// in: every report run is laid out and kept instead of shown.
#include "common/reports/ReportRunners.h"
#include "platform/report/ReportLayout.h"
#include "support/DemoDatabaseTest.h"
#include "support/TestPaths.h"
#include "support/TestPrompts.h"

#include <QStringList>

namespace vexa::test {

class ReportsOnDemo : public DemoDatabaseTest {
protected:
    void SetUp() override
    {
        DemoDatabaseTest::SetUp();
        host.programFolder = programFolder();
        host.databaseName = [this] { return demo; };
        host.rptMain.setPresenter([this](std::shared_ptr<const vexa::report::Document> d) {
            shown << vexa::report::documentText(*d);
        });
        morvconst::setReportHost(&host);
    }
    void TearDown() override
    {
        morvconst::setReportHost(nullptr);
        DemoDatabaseTest::TearDown();
    }

    ReportHost host;
    TestPrompts prompts;
    QStringList shown; // the laid-out text of every report previewed, in order
};

// The texts of a laid-out report, one a line, without positions.
inline QStringList textsOf(const QString& laidOut)
{
    QStringList out;
    for (const QString& line : laidOut.split(u'\n'))
        if (const qsizetype q = line.indexOf(u'"'); q >= 0)
            out << line.mid(q + 1, line.size() - q - 2);
    return out;
}

} // namespace vexa::test
