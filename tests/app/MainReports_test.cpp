// Where the main window's report runs send their pages: a preview shows in a window of its own.
#include "MainFixture.h"

#include "common/reports/ReportRunners.h"
#include "platform/report/ui/ReportPreview.h"

#include <QLabel>

namespace vexa::test {
namespace {

TEST_F(MainFixture, APayerReportPreviewOpensInAWindowOfItsOwn)
{
    start();
    ASSERT_TRUE(shown);
    addPayer();
    // A template of the payer table in the program folder, where the runners look for it.
    ASSERT_TRUE(QDir().mkpath(folder + u"/Forms1"_s));
    QFile rpt(folder + u"/Forms1/payers.rpt"_s);
    ASSERT_TRUE(rpt.open(QIODevice::WriteOnly));
    rpt.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<report>
  <page width="12240" height="15840"/>
  <source name="COMPANY"/>
  <band name="D" height="300"><field x="0" y="0" w="4000" h="240" columns="Name"/></band>
</report>
)");
    rpt.close();

    ASSERT_TRUE(morvconst::PreviewReport(u"payers.rpt"_s));
    vexa::report::ReportPreview* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<vexa::report::ReportPreview*>(w); p && p->isVisible())
            preview = p;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), u"payers.rpt"_s);
    EXPECT_EQ(preview->pageLabel()->text(), u"Page 1 of 1"_s);
    preview->close();
    settle();
}

} // namespace
} // namespace vexa::test
