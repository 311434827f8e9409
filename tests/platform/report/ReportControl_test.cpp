/*
 * Runs ReportControl over in-memory rows and template fixtures and checks where the text lands,
 * where the pages go and how a failed run is told. The presenter and the print sender are
 * callbacks that catch the result, so no window or printer is needed for these runs. Margins and
 * section heights last for one run, while the data file, the template and the callbacks stay for
 * the next. The remaining tests drive the preview window (paging, zoom, closing, saving as PDF)
 * and the choice of the tax form printer from its setting.
 */
#include "ReportFixtures.h"

#include "platform/report/ReportControl.h"
#include "platform/report/ReportError.h"
#include "platform/report/TaxFormPrinter.h"
#include "platform/report/ui/ReportDevices.h"
#include "platform/report/ui/ReportPreview.h"
#include "support/TestPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vexa::report;
using namespace vexa::report::test;

namespace {

// Top left corner of the first item, in page order, whose text is exactly `text`. When there is
// none it gives (-1, -1), which no test here expects as a position.
QPoint placeOf(const Document& doc, const QString& text)
{
    for (const Page& p : doc.pages)
        for (const PageItem& i : p.items)
            if (i.text == text)
                return i.rect.topLeft();
    return QPoint(-1, -1);
}

// A control over in-memory rows that keeps what it would have shown.
struct ControlFixture : ::testing::Test {
    // Must stay above `control`, which is given its address: members are built in this order and
    // destroyed in reverse, so the rows outlive the control that reads them.
    MemoryRowSource rows;
    ReportControl control { &rows };
    // Stays null until the presenter is called, which is how the tests tell that nothing was
    // shown.
    std::shared_ptr<const Document> shown;
    int printed = 0;

    void SetUp() override
    {
        // The name is the table the template reads; a run whose source lacks it fails with
        // errSourceMissing.
        rows.set(QStringLiteral("TempPrintTest"), twoUpRows(3));
        // No destination is set here, and a run then goes to the window, that is, to this
        // callback.
        control.setPresenter([this](std::shared_ptr<const Document> d) { shown = std::move(d); });
        control.setPrintSender([this](const Document&, const QString&) { ++printed; });
        // The rows come from `rows`, yet the name is still needed: an empty one fails the run with
        // errNoDatabase.
        control.setDataFile(QStringLiteral("w2013.mdb"));
        control.setReportFileName(fixture(QStringLiteral("Forms1/rpttest_b_pre.rpt")));
    }
};

TEST_F(ControlFixture, AlignmentOfOneRunDoesNotReachTheNext)
{
    control.setMarginTop(200);
    control.setMarginLeft(600);
    control.setSectionHeight(0, QStringLiteral("GH1;500"));
    control.setSectionHeight(1, QStringLiteral("GF1;100"));
    ASSERT_TRUE(control.run()) << control.lastErrorString().toStdString();
    ASSERT_TRUE(shown);
    // PAYER 1 lies below one whole form, so the 500 header counts twice: 200 + 500 + 6960 + 100 +
    // 500 + 240 = 8500 down. The left margin of 600 is the x itself and is not added to the 360 of
    // a plain run.
    EXPECT_EQ(placeOf(*shown, QStringLiteral("PAYER 1")), QPoint(600, 200 + 500 + 6960 + 100 + 500 + 240));

    // Nothing is set again before this run. The data file and template still hold, while the
    // margins and section heights are gone, so the same text is back at 6960 + 240 = 7200.
    ASSERT_TRUE(control.run());
    EXPECT_EQ(placeOf(*shown, QStringLiteral("PAYER 1")), QPoint(360, 6960 + 240));
}

// A control that was given nowhere to send its pages says so as a failed run, with the engine's
// number, and keeps no pages.
TEST(ReportControlWithoutDevices, WindowAndPrinterRunsFailWithTheirNumbers)
{
    struct Case {
        ReportControl::Destination destination;
        int number;
    };
    for (const Case& c : { Case { ReportControl::ToWindow, errOutputFailed },
             Case { ReportControl::ToPrinter, errPrinterUnavailable } }) {
        // Built by hand because ControlFixture would install both callbacks, and this test needs a
        // control without them.
        MemoryRowSource rows;
        rows.set(QStringLiteral("TempPrintTest"), twoUpRows(1));
        ReportControl control { &rows };
        control.setDataFile(QStringLiteral("w2013.mdb"));
        control.setReportFileName(fixture(QStringLiteral("Forms1/rpttest_b_pre.rpt")));
        control.setDestination(c.destination);
        EXPECT_FALSE(control.run());
        EXPECT_EQ(control.lastErrorNumber(), c.number);
        EXPECT_FALSE(control.lastDocument());
    }
}

TEST_F(ControlFixture, PrinterDestinationGoesToThePrinterNotTheWindow)
{
    control.setDestination(ReportControl::ToPrinter);
    ASSERT_TRUE(control.run());
    EXPECT_EQ(printed, 1);
    EXPECT_FALSE(shown);
}

struct ControlError {
    // Selects the broken setting in the test body and also becomes the gtest case name, so it may
    // hold only letters, digits and underscores.
    const char* name;
    int error;
    const char* text;
};

class ControlErrors : public ControlFixture, public ::testing::WithParamInterface<ControlError> { };

TEST_P(ControlErrors, AreReportedByNumberAndText)
{
    const ControlError& c = GetParam();
    const QString which = QString::fromLatin1(c.name);
    // Each branch breaks one part of the working set-up. MissingSource assigns an empty source
    // into the object `control` already points to, so the table is absent, not just without rows.
    // The bad section heights are reported by run() as a failed run.
    if (which == u"MissingTemplate")
        control.setReportFileName(fixture(QStringLiteral("Forms1/nothere.rpt")));
    else if (which == u"MissingSource")
        rows.set(QStringLiteral("TempPrintTest"), {}), rows = MemoryRowSource {};
    else if (which == u"NoDataFile")
        control.setDataFile(QString());
    else if (which == u"BadSection")
        control.setSectionHeight(0, QStringLiteral("GH1;wide"));
    else if (which == u"NegativeSection")
        control.setSectionHeight(1, QStringLiteral("GF1;-20"));
    EXPECT_FALSE(control.run());
    EXPECT_EQ(control.lastErrorNumber(), c.error);
    EXPECT_TRUE(control.lastErrorString().contains(QString::fromUtf8(c.text)))
        << control.lastErrorString().toStdString();
    EXPECT_FALSE(shown);
    // The error belongs to that run only.
    rows.set(QStringLiteral("TempPrintTest"), twoUpRows(1));
    // The section height of the bad cases is not undone here. A failed run drops it as well, or
    // this run would fail again.
    control.setDataFile(QStringLiteral("w2013.mdb"));
    control.setReportFileName(fixture(QStringLiteral("Forms1/rpttest_b_pre.rpt")));
    EXPECT_TRUE(control.run());
    EXPECT_EQ(control.lastErrorNumber(), 0);
}

INSTANTIATE_TEST_SUITE_P(Report, ControlErrors,
    ::testing::Values(ControlError { "MissingTemplate", errTemplateNotFound, "nothere.rpt" },
        ControlError { "MissingSource", errSourceMissing, "'TempPrintTest' is not in the database" },
        ControlError { "NoDataFile", errNoDatabase, "No database" },
        ControlError { "BadSection", errSectionInvalid, "GH1;wide" },
        ControlError { "NegativeSection", errSectionInvalid, "GF1;-20" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlFixture, WritesAPdfThatOpensWithTheFormsOnIt)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("forms.pdf"));
    control.setReportFileName(fixture(QStringLiteral("Forms1/rpttest_b_lazer.rpt")));
    control.setDestination(ReportControl::ToFile);
    control.setPrintFileName(pdf);
    ASSERT_TRUE(control.run()) << control.lastErrorString().toStdString();
    ASSERT_TRUE(QFileInfo(pdf).size() > 0);

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // Without these tools the test ends as skipped, having checked only that the run succeeded and
    // the file is not empty.
    if (pdftotext.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "poppler-utils not installed";
    QProcess text;
    text.start(pdftotext, { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    ASSERT_TRUE(text.waitForFinished());
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains(QStringLiteral("PAYER 2"))) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("Copy B")));
    // pdftotext ends each page with a form feed. Three forms at two to a sheet fill two sheets, so
    // two are expected.
    EXPECT_EQ(words.count(QChar(u'\f')), 2); // two sheets

    QProcess image;
    image.start(pdftoppm,
        { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-f"),
            QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
            dir.filePath(QStringLiteral("page")) });
    ASSERT_TRUE(image.waitForFinished());
    EXPECT_EQ(image.exitCode(), 0);
    // pdftoppm adds the page number to the prefix it was given. It pads that number to the width
    // of the last page's, so a document of ten or more pages would give page-01.png instead.
    const QImage page(dir.filePath(QStringLiteral("page-1.png")));
    ASSERT_FALSE(page.isNull());
    // 8.5 x 20 = 170 and 11 x 20 = 220.
    EXPECT_EQ(page.size(), QSize(170, 220)); // Letter at 20 dpi
}

TEST_F(ControlFixture, PdfIsNotWrittenWhenTheRunFails)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("forms.pdf"));
    control.setReportFileName(fixture(QStringLiteral("Forms2/rpttest_b_pre.rpt")));
    // Renames one column so that a field of the template finds no data. The run must fail with
    // errColumnMissing and leave no file at the chosen path.
    rows.set(QStringLiteral("TempPrintTest"), [] {
        RowSet rs = twoUpRows(1);
        rs.columns[3] = QStringLiteral("NO_TIN4");
        return rs;
    }());
    control.setDestination(ReportControl::ToFile);
    control.setPrintFileName(pdf);
    EXPECT_FALSE(control.run());
    EXPECT_EQ(control.lastErrorNumber(), errColumnMissing);
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST(ReportPreviewWindow, PagesThroughAndZooms)
{
    auto doc = std::make_shared<Document>();
    doc->title = QStringLiteral("t.rpt");
    doc->pageSize = QSize(12240, 15840);
    doc->pages.resize(3);
    ReportPreview w(doc);
    EXPECT_EQ(w.pageLabel()->text(), QStringLiteral("Page 1 of 3"));
    EXPECT_FALSE(w.previousButton()->isEnabled());
    w.nextButton()->click();
    w.nextButton()->click();
    EXPECT_EQ(w.pageIndex(), 2);
    EXPECT_FALSE(w.nextButton()->isEnabled());
    w.firstButton()->click();
    EXPECT_EQ(w.pageLabel()->text(), QStringLiteral("Page 1 of 3"));
    w.lastButton()->click();
    EXPECT_EQ(w.pageIndex(), 2);

    const int width100 = w.pageView()->width();
    // The entry is looked up by the factor stored with it, so the test does not depend on the
    // wording of the labels.
    w.zoomBox()->setCurrentIndex(w.zoomBox()->findData(2.0));
    EXPECT_DOUBLE_EQ(w.zoom(), 2.0);
    // One pixel of slack allows for rounding to whole pixels.
    EXPECT_NEAR(w.pageView()->width(), 2 * width100, 1);
}

// The run's window title names what is shown; without one the template file does. The next run
// starts without it.
TEST_F(ControlFixture, WindowTitleOfOneRunNamesItsPreview)
{
    control.setWindowTitle(QStringLiteral("Form 1099-MISC Copy B"));
    ASSERT_TRUE(control.run());
    EXPECT_EQ(shown->title, QStringLiteral("Form 1099-MISC Copy B"));
    // The presenter survives reset(), since the next run still reaches `shown`. The data file and
    // the template are given again before that run.
    control.reset();
    control.setDataFile(QStringLiteral("w2013.mdb"));
    control.setReportFileName(fixture(QStringLiteral("Forms1/rpttest_b_pre.rpt")));
    ASSERT_TRUE(control.run());
    EXPECT_EQ(shown->title, QStringLiteral("rpttest_b_pre.rpt"));
}

// Escape puts the preview away, and its title is the document's.
TEST(ReportPreviewWindow, EscapeClosesIt)
{
    auto doc = std::make_shared<Document>();
    doc->title = QStringLiteral("Form W-2 Copies B, C and 2");
    doc->pageSize = QSize(12240, 15840);
    doc->pages.resize(1);
    // A QPointer turns null when its widget is destroyed, so the last check proves that the window
    // was deleted and not just hidden.
    QPointer<ReportPreview> w = ReportPreview::present(doc);
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Form W-2 Copies B, C and 2"));
    // The key goes to the page view, not to the window, so Escape has to work from the child
    // widget too.
    QTest::keyClick(w->pageView(), Qt::Key_Escape);
    // No event loop runs here, so a deferred delete would stay queued. Sending it by its type
    // carries it out before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
}

TEST(ReportPreviewWindow, SavesWhatItShowsAsAPdfFile)
{
    vexa::test::TestPrompts prompts;
    auto doc = std::make_shared<Document>();
    doc->title = QStringLiteral("W-2 Copy B");
    doc->pageSize = QSize(12240, 15840);
    doc->pages.resize(3);
    ReportPreview w(doc);
    w.show();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("copy b.pdf"));

    // Backing out writes nothing; the dialog proposes the window's title.
    prompts.expectShowSave(QStringLiteral("Save as PDF File"), std::nullopt);
    QTest::mouseClick(w.savePdfButton(), Qt::LeftButton);
    // The third extra of a file dialog is the proposed file name.
    EXPECT_EQ(prompts.records().last().extra.value(2), QStringLiteral("W-2 Copy B.pdf"));
    EXPECT_FALSE(QFileInfo::exists(file));

    prompts.expectShowSave(QStringLiteral("Save as PDF File"), file);
    QTest::mouseClick(w.savePdfButton(), Qt::LeftButton);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray data = written.readAll();
    // "/Type /Page" is also found inside "/Type /Pages", so the page tree nodes are subtracted:
    // with one such node, 4 - 1 leaves the 3 pages.
    EXPECT_EQ(data.count("/Type /Page") - data.count("/Type /Pages"), 3);

    // A file that cannot be written is said so, and none is left.
    const QString unwritable = dir.filePath(QStringLiteral("gone/copy b.pdf"));
    prompts.expectShowSave(QStringLiteral("Save as PDF File"), unwritable);
    prompts.expectMsgBox(QStringLiteral("Cannot write the file"), vexa::prompts::vbOK);
    QTest::mouseClick(w.savePdfButton(), Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(unwritable));
}

TEST(TaxFormPrinterSetting, ThePdfFileIsChosenByItsName)
{
    QTemporaryDir dir;
    // An ini file in the temporary folder keeps the test away from the user's real settings.
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    settings.setValue(taxFormPrinterKey(), QStringLiteral("PDF file"));
    EXPECT_EQ(ChooseTaxFormPrinter(settings), pdfFileDestination());
    EXPECT_TRUE(pdfFileDestination().pdfFile);
}

struct PrinterCase {
    const char* name;
    const char* setting;
    bool hasDefault;
    const char* expected; // device name, or nullptr for none
};

class TaxFormPrinterChoice : public ::testing::TestWithParam<PrinterCase> { };

TEST_P(TaxFormPrinterChoice, FollowsTheSetting)
{
    const PrinterCase& c = GetParam();
    const QList<PrinterEntry> installed = { { QStringLiteral("Office"), QStringLiteral("drv1"), {} },
        { QStringLiteral("Forms"), QStringLiteral("drv2"), {} } };
    const auto def = c.hasDefault ? std::optional<PrinterEntry>(installed[0]) : std::nullopt;
    // The installed printers and the default are passed in, so the result does not depend on the
    // machine running the test.
    const auto chosen = chooseTaxFormPrinter(QString::fromLatin1(c.setting), installed, def);
    if (!c.expected)
        EXPECT_FALSE(chosen.has_value());
    else
        EXPECT_EQ(chosen.value_or(PrinterEntry {}).deviceName, QString::fromLatin1(c.expected));
}

// Only an empty setting falls back to the default printer. A name that matches nothing gives none
// even though a default exists, and "forms" does not match "Forms".
INSTANTIATE_TEST_SUITE_P(Report, TaxFormPrinterChoice,
    ::testing::Values(PrinterCase { "EmptyGivesDefault", "", true, "Office" },
        PrinterCase { "EmptyWithoutDefaultGivesNone", "", false, nullptr },
        PrinterCase { "NamedInstalledPrinter", "Forms", true, "Forms" },
        PrinterCase { "NameComparedExactly", "forms", true, nullptr },
        PrinterCase { "NotInstalledGivesNone", "Gone", true, nullptr }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
