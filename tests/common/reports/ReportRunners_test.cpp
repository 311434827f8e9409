/*
 * Runs the preview and print runners against rows in memory and inspects the documents they hand
 * over. The Runners fixture registers a host and a printer with the runners as global state and
 * replaces the presenter and print sender of its three controls with recorders, so no window or
 * printer is involved. Tests call a runner, then use placeOf to find a known text and compare its
 * position in twips with sums of margins, section heights and template offsets. Message boxes and
 * file dialogs are scripted through prompts before the call that raises them. Parameterised suites
 * cover alignment, spacing and failures, and the last tests write real PDF files.
 */
#include "common/reports/ReportRunners.h"

#include "platform/prompts/Prompts.h"
#include "platform/report/ReportError.h"
#include "platform/report/RowSource.h"
#include "platform/vb/vb.h"
#include "support/TestPaths.h"
#include "support/TestPrompts.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vexa::report;

namespace {

QString fixtures()
{
    return vexa::test::sourceFolder() + QStringLiteral("/tests/platform/report/fixtures");
}

// Builds n rows whose names and numbers count from 0 while ID_CLIENT and SLOT count from 1: row 0
// is PAYER 0 with 123-45-6000 and XXX-XX-6000. The differing full and masked numbers let a test
// tell which one a template printed.
RowSet twoUpRows(int n)
{
    RowSet rs;
    rs.columns = { QStringLiteral("ID_CLIENT"), QStringLiteral("P_NAME"), QStringLiteral("R_SSN"),
        QStringLiteral("R_SSN4"), QStringLiteral("R_FNAME"), QStringLiteral("R_MNAME"),
        QStringLiteral("R_LNAME"), QStringLiteral("AMOUNT1"), QStringLiteral("VOID"),
        QStringLiteral("ACCOUNT"), QStringLiteral("SLOT") };
    for (int k = 0; k < n; ++k)
        rs.rows << QVariantList { k + 1, QStringLiteral("PAYER %1").arg(k),
            QStringLiteral("123-45-%1").arg(6000 + k), QStringLiteral("XXX-XX-%1").arg(6000 + k),
            QStringLiteral("Ann"), QString(), QStringLiteral("Lee"), 10.5, QString(), QString(), k + 1 };
    return rs;
}

// Common ground for the tests below. After a run, previewed or printed holds the document, and
// printedOn and printedBy tell which printer and control a print went through; all of them stay
// null or empty when the run delivers nothing.
class Runners : public ::testing::Test {
protected:
    MemoryRowSource rows;
    ReportHost host;
    vexa::test::TestPrompts prompts;
    std::shared_ptr<const Document> previewed;
    std::shared_ptr<const Document> printed;
    QString printedOn;
    const ReportControl* printedBy = nullptr;

    void SetUp() override
    {
        // Two rows fill exactly one two-up page, which the position sums and the PDF page counts
        // below rely on.
        rows.set(QStringLiteral("TempPrintTest"), twoUpRows(2));
        host.programFolder = fixtures();
        host.databaseName = [] { return QStringLiteral("/data/w2013.mdb"); };
        for (ReportControl* c : { &host.rptMain, &host.rptPrint, &host.rptPrintLaser }) {
            c->setRowSource(&rows);
            c->setPresenter([this](std::shared_ptr<const Document> d) { previewed = std::move(d); });
            // The control is captured by value, since the sender runs long after the loop variable
            // is gone. The document arrives by reference and is copied so that it outlives the
            // print.
            c->setPrintSender([this, c](const Document& d, const QString& printer) {
                printed = std::make_shared<const Document>(d);
                printedOn = printer;
                printedBy = c;
            });
        }
        morvconst::setReportHost(&host);
        morvconst::setTaxFormPrinter(PrinterEntry { QStringLiteral("Forms"), QStringLiteral("drv"), {} });
    }

    // Host and printer are global to the runners, so both are cleared before the fixture dies or
    // they would leak into the next test. The cursor check runs after failed runs too, so a runner
    // that leaves early without restoring the pointer is caught.
    void TearDown() override
    {
        morvconst::setReportHost(nullptr);
        morvconst::setTaxFormPrinter(std::nullopt);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "busy pointer left on";
    }

    // Returns the top left corner of the first item whose text matches exactly, in page and item
    // order. The point (-1, -1) means the text is not in the document, and several tests compare
    // with it just to learn whether a text was printed.
    static QPoint placeOf(const Document& doc, const QString& text)
    {
        for (const Page& p : doc.pages)
            for (const PageItem& i : p.items)
                if (i.text == text)
                    return i.rect.topLeft();
        return QPoint(-1, -1);
    }
};

enum class Runner { PreviewTax, PrintTax, PrintLaser };

// One row of the alignment table: the runner and settings going in, then the distances expected on
// the page. up1 lands either in top, the page margin, or in gh1, the space above each form; up2
// lands in gf1, the space after a form.
struct AlignCase {
    // Becomes part of the test's name, so it must be unique within its suite and hold only
    // letters, digits and underscores.
    const char* name;
    Runner runner;
    TaxPrintSettings::Paper paper;
    const char* formKey;
    bool twoUp;
    bool irsApproval;
    const char* up1;
    const char* up2;
    const char* leftRight;
    int top, gh1, gf1, left; // what reaches the page (template: 0, 0, 0, 360)
};

class Alignment : public Runners, public ::testing::WithParamInterface<AlignCase> { };

// Both forms are located because the first alone cannot reveal the space after a form. For
// PreviewPreprinted the first payer is at 0 + 500 + 240 = 740 and the second at 0 + 500 + 6960 +
// 200 + 500 + 240 = 8400, where 6960 is the height of a form and 240 the field's offset in it.
TEST_P(Alignment, ReachesThePageByPaperKindAndFormType)
{
    const AlignCase& c = GetParam();
    TaxPrintSettings s;
    s.paper = c.paper;
    s.formKey = QString::fromLatin1(c.formKey);
    s.twoUp = c.twoUp;
    s.irsApproval = c.irsApproval;
    s.twipUpDown1 = QString::fromLatin1(c.up1);
    s.twipUpDown2 = QString::fromLatin1(c.up2);
    s.twipLeftRight = QString::fromLatin1(c.leftRight);
    const QString rpt = QStringLiteral("rpttest_b_pre.rpt");
    bool ok = false;
    switch (c.runner) {
    case Runner::PreviewTax:
        ok = morvconst::PreviewTaxForms(rpt, s);
        break;
    case Runner::PrintTax:
        ok = morvconst::PrintTaxForms(rpt, s);
        break;
    case Runner::PrintLaser:
        ok = morvconst::PrintLaserForms(rpt, s);
        break;
    }
    ASSERT_TRUE(ok);
    // Previews arrive through the presenter and both kinds of print through the sender, so the
    // document has to be taken from the matching recorder.
    const auto doc = c.runner == Runner::PreviewTax ? previewed : printed;
    ASSERT_TRUE(doc);
    EXPECT_EQ(placeOf(*doc, QStringLiteral("PAYER 0")), QPoint(c.left, c.top + c.gh1 + 240));
    EXPECT_EQ(
        placeOf(*doc, QStringLiteral("PAYER 1")), QPoint(c.left, c.top + c.gh1 + 6960 + c.gf1 + c.gh1 + 240));
}

using P = TaxPrintSettings::Paper;
// The cases pin these rules. Laser paper and the laser runner keep the template's 0, 0, 0, 360. A
// three-up W2, a W2C and a W3C take up1 as top margin and ignore up2, while a two-up W2 and the
// 1099 forms take up1 and up2 as section heights. IRS approval drops the alignment in previews of
// the section-height forms, but not in prints or in the three-up W2. Values of 1 or less, and
// empty texts, set nothing, each judged separately. Halves round to even: 500.5 gives 500 and
// 701.5 gives 702.
INSTANTIATE_TEST_SUITE_P(Report, Alignment,
    ::testing::Values(AlignCase { "PreviewPreprinted", Runner::PreviewTax, P::Preprinted, "1099INT", false,
                          false, "500", "200", "700", 0, 500, 200, 700 },
        AlignCase { "PreviewOutsource", Runner::PreviewTax, P::Outsource, "1099INT", false, false, "500",
            "200", "700", 0, 500, 200, 700 },
        AlignCase { "PreviewLaserPaper", Runner::PreviewTax, P::Laser, "1099INT", false, false, "500", "200",
            "700", 0, 0, 0, 360 },
        AlignCase { "PrintPreprinted", Runner::PrintTax, P::Preprinted, "1099INT", false, false, "500", "200",
            "700", 0, 500, 200, 700 },
        AlignCase { "PrintOutsource", Runner::PrintTax, P::Outsource, "1099INT", false, false, "500", "200",
            "700", 0, 500, 200, 700 },
        AlignCase { "PrintLaserPaper", Runner::PrintTax, P::Laser, "W2", false, false, "500", "200", "700", 0,
            0, 0, 360 },
        AlignCase { "LaserRunnerNeverAligns", Runner::PrintLaser, P::Preprinted, "1099INT", false, false,
            "500", "200", "700", 0, 0, 0, 360 },
        AlignCase { "PreviewW2ThreeUp", Runner::PreviewTax, P::Preprinted, "W2", false, false, "500", "200",
            "700", 500, 0, 0, 700 },
        AlignCase { "PreviewW2TwoUp", Runner::PreviewTax, P::Preprinted, "W2", true, false, "500", "200",
            "700", 0, 500, 200, 700 },
        AlignCase { "PreviewW2TwoUpIrsApproval", Runner::PreviewTax, P::Preprinted, "W2", true, true, "500",
            "200", "700", 0, 0, 0, 360 },
        AlignCase { "PrintW2TwoUpIrsApproval", Runner::PrintTax, P::Preprinted, "W2", true, true, "500",
            "200", "700", 0, 500, 200, 700 },
        AlignCase { "PreviewW2ThreeUpIrsApproval", Runner::PreviewTax, P::Preprinted, "W2", false, true,
            "500", "200", "700", 500, 0, 0, 700 },
        AlignCase { "PreviewW2C", Runner::PreviewTax, P::Preprinted, "W2C", false, false, "500", "200", "700",
            500, 0, 0, 700 },
        AlignCase { "PrintW3C", Runner::PrintTax, P::Outsource, "W3C", true, false, "500", "200", "700", 500,
            0, 0, 700 },
        AlignCase { "Preview1099IrsApproval", Runner::PreviewTax, P::Preprinted, "1099MISC", true, true,
            "500", "200", "700", 0, 0, 0, 360 },
        AlignCase { "Print1099IrsApproval", Runner::PrintTax, P::Preprinted, "1099MISC", true, true, "500",
            "200", "700", 0, 500, 200, 700 },
        AlignCase { "OneZeroAndOnePointZeroSetNothing", Runner::PreviewTax, P::Preprinted, "1099INT", false,
            false, "1", "1.0", "0", 0, 0, 0, 360 },
        AlignCase { "NegativeSetsNothing", Runner::PrintTax, P::Preprinted, "1099INT", false, false, "-240",
            "-40", "-480", 0, 0, 0, 360 },
        AlignCase { "EmptySetsNothing", Runner::PrintTax, P::Preprinted, "W2C", false, false, "", "", "", 0,
            0, 0, 360 },
        AlignCase { "EachTextOnItsOwn", Runner::PreviewTax, P::Preprinted, "1099INT", false, false, "", "2",
            "1", 0, 0, 2, 360 },
        AlignCase { "MarginsRoundHalfToEven", Runner::PreviewTax, P::Preprinted, "W2C", false, false, "500.5",
            "", "701.5", 500, 0, 0, 702 }),
    [](const auto& info) { return std::string(info.param.name); });

// up1 and up2 are the settings as typed; y0 and y1 are measured from the top of the page, with the
// left edge staying at 360.
struct SpacingCase {
    const char* name;
    const char* up1;
    const char* up2;
    int y0, y1; // where the payer fields of the two forms land
};

class AlignedSpacing : public Runners, public ::testing::WithParamInterface<SpacingCase> { };

// Copy A is designed with 500 above each form and 460 after it; alignment replaces both.
TEST_P(AlignedSpacing, MovesTheFormsUpOrDownFromTheDesign)
{
    const SpacingCase& c = GetParam();
    TaxPrintSettings s;
    // The paper kind is left at its default, which the Up and Down cases show to be one that
    // aligns.
    s.formKey = QStringLiteral("1099INT");
    s.twipUpDown1 = QString::fromLatin1(c.up1);
    s.twipUpDown2 = QString::fromLatin1(c.up2);
    ASSERT_TRUE(morvconst::PrintTaxForms(QStringLiteral("rpttest_a_pre.rpt"), s));
    ASSERT_TRUE(printed);
    EXPECT_EQ(placeOf(*printed, QStringLiteral("PAYER 0")), QPoint(360, c.y0));
    EXPECT_EQ(placeOf(*printed, QStringLiteral("PAYER 1")), QPoint(360, c.y1));
}

// In Up and Down the two values add up to 960, the same as the design's 500 + 460, so the distance
// between forms stays 7920 and both move together. Up puts them at 620 and 8540 against the
// design's 740 and 8660, 120 higher; Down puts them at 860 and 8780, 120 lower. In the last case 1
// and 0 count as not set, so the design's heights survive.
INSTANTIATE_TEST_SUITE_P(Report, AlignedSpacing,
    ::testing::Values(SpacingCase { "Up", "380", "580", 380 + 240, 380 + 6960 + 580 + 380 + 240 },
        SpacingCase { "Down", "620", "340", 620 + 240, 620 + 6960 + 340 + 620 + 240 },
        SpacingCase { "NotSetKeepsTheDesign", "1", "0", 500 + 240, 500 + 6960 + 460 + 500 + 240 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Runners, EveryRunStartsOnACleanControl)
{
    // A print that finds no printer has set its margins already; they do not reach the next run.
    morvconst::setTaxFormPrinter(std::nullopt);
    TaxPrintSettings s;
    s.formKey = QStringLiteral("W2C");
    s.twipUpDown1 = QStringLiteral("540");
    s.twipLeftRight = QStringLiteral("900");
    // Prompts are scripted before the call, because the runner raises the box while it runs.
    prompts.expectMsgBox(QStringLiteral("Please check your printer setup for Vexa."), vexa::prompts::vbOK);
    EXPECT_FALSE(morvconst::PrintTaxForms(QStringLiteral("rpttest_b_pre.rpt"), s));
    morvconst::setTaxFormPrinter(PrinterEntry { QStringLiteral("Forms"), QStringLiteral("drv"), {} });
    // PrintReport uses rptPrint, the same control as the failed tax print, so leftovers would
    // show: a kept margin of 540 and left edge of 900 would put the payer at (900, 780) instead of
    // (360, 240).
    ASSERT_TRUE(morvconst::PrintReport(QStringLiteral("rpttest_b_pre.rpt")));
    EXPECT_EQ(placeOf(*printed, QStringLiteral("PAYER 0")), QPoint(360, 240));

    // Nor does anything else left on a control.
    host.rptMain.setMarginTop(540);
    // These are set on rptMain because that is the control previews run on; the 900 would
    // otherwise add to the space above the first form.
    host.rptMain.setSectionHeight(0, QStringLiteral("GH1;900"));
    ASSERT_TRUE(morvconst::PreviewReport(QStringLiteral("rpttest_b_pre.rpt")));
    EXPECT_EQ(placeOf(*previewed, QStringLiteral("PAYER 0")), QPoint(360, 240));
}

// The same file name exists in two template folders, one printing the full number and the other
// the masked one, so the text found on the page tells which folder was used. The two print calls
// also show that tax prints and laser prints go through different controls.
TEST_F(Runners, TaxFormsComeFromTheFolderOfTheLastFourDigitsAnswer)
{
    TaxPrintSettings s;
    ASSERT_TRUE(morvconst::PreviewTaxForms(QStringLiteral("rpttest_b_pre.rpt"), s));
    EXPECT_NE(placeOf(*previewed, QStringLiteral("123-45-6000")), QPoint(-1, -1));
    s.lastFourDigits = true;
    ASSERT_TRUE(morvconst::PrintTaxForms(QStringLiteral("rpttest_b_pre.rpt"), s));
    EXPECT_NE(placeOf(*printed, QStringLiteral("XXX-XX-6000")), QPoint(-1, -1));
    EXPECT_EQ(printedBy, &host.rptPrint);
    EXPECT_EQ(printedOn, QStringLiteral("Forms"));
    ASSERT_TRUE(morvconst::PrintLaserForms(QStringLiteral("rpttest_b_lazer.rpt"), s));
    EXPECT_EQ(printedBy, &host.rptPrintLaser);
    EXPECT_NE(placeOf(*printed, QStringLiteral("XXX-XX-6000")), QPoint(-1, -1));
}

// PreviewReport and PrintReport take no settings, so there is no last-four-digits answer to choose
// a folder by, and the full number appears.
TEST_F(Runners, ReportsAlwaysComeFromFormsOne)
{
    ASSERT_TRUE(morvconst::PreviewReport(QStringLiteral("rpttest_b_pre.rpt")));
    EXPECT_NE(placeOf(*previewed, QStringLiteral("123-45-6000")), QPoint(-1, -1));
    ASSERT_TRUE(morvconst::PrintReport(QStringLiteral("rpttest_b_pre.rpt")));
    EXPECT_EQ(printedBy, &host.rptPrint);
    EXPECT_EQ(printedOn, QStringLiteral("Forms"));
}

// MissingTemplate changes the file name, NoPrinter clears the global printer, and NotANumber puts
// letters into an alignment text.
enum class Fault { MissingTemplate, NoPrinter, NotANumber };
enum class Call { PreviewTax, PrintTax, PrintLaser, PreviewReport, PrintReport };

struct FailureCase {
    const char* name;
    Call call;
    Fault fault;
    const char* message; // %1: the template path
};

class Failures : public Runners, public ::testing::WithParamInterface<FailureCase> { };

// Pairs a runner with one fault and expects a single message box, a false result and no document.
// The box is scripted first and then read back from the records, so its text, buttons and title
// can be compared.
TEST_P(Failures, AreShownWithTheRunnersMessagesAndReportedToTheCaller)
{
    const FailureCase& c = GetParam();
    TaxPrintSettings s;
    QString rpt = QStringLiteral("rpttest_b_pre.rpt");
    if (c.fault == Fault::MissingTemplate)
        rpt = QStringLiteral("rptnothere.rpt");
    else if (c.fault == Fault::NoPrinter)
        morvconst::setTaxFormPrinter(std::nullopt);
    else
        s.twipUpDown1 = QStringLiteral("abc");
    // The settings leave lastFourDigits at its default, so the tax runners look in Forms1 just as
    // the report runners do.
    const QString path = fixtures() + QStringLiteral("/Forms1/") + rpt;
    // For messages without %1, arg leaves the text as it is and Qt merely logs a warning.
    const QString message = QString::fromUtf8(c.message).arg(path);
    prompts.expectMsgBox(message, vexa::prompts::vbOK);
    // Starts as true so that the check below can pass only if the runner itself returned false.
    bool ok = true;
    switch (c.call) {
    case Call::PreviewTax:
        ok = morvconst::PreviewTaxForms(rpt, s);
        break;
    case Call::PrintTax:
        ok = morvconst::PrintTaxForms(rpt, s);
        break;
    case Call::PrintLaser:
        ok = morvconst::PrintLaserForms(rpt, s);
        break;
    case Call::PreviewReport:
        ok = morvconst::PreviewReport(rpt);
        break;
    case Call::PrintReport:
        ok = morvconst::PrintReport(rpt);
        break;
    }
    EXPECT_FALSE(ok);
    EXPECT_FALSE(printed);
    EXPECT_FALSE(previewed);
    ASSERT_EQ(prompts.records().size(), 1);
    const auto& box = prompts.records()[0];
    EXPECT_EQ(box.text.toStdString(), message.toStdString());
    // vbOKOnly is the set of buttons the box was shown with; the vbOK given earlier is the answer
    // it received.
    EXPECT_EQ(box.buttons, vexa::prompts::vbOKOnly);
    EXPECT_TRUE(box.title.isEmpty());
}

// The wording depends on the runner. Tax previews put the error number after the carriage return,
// report previews leave it out, and prints use the form "Error # 501 - ". A missing printer gives
// a plain sentence and concerns prints alone. The number fault is listed only for PrintTax: the
// laser runner does not align, and a preview throws instead of showing a box.
INSTANTIATE_TEST_SUITE_P(Report, Failures,
    ::testing::Values(
        FailureCase { "PreviewTaxMissingTemplate", Call::PreviewTax, Fault::MissingTemplate,
            "Reports engine returned the following error: \r501   Cannot find the report template '%1'." },
        FailureCase { "PreviewReportMissingTemplate", Call::PreviewReport, Fault::MissingTemplate,
            "Reports engine returned the following error: \rCannot find the report template '%1'." },
        FailureCase { "PrintTaxMissingTemplate", Call::PrintTax, Fault::MissingTemplate,
            "Error # 501 - Cannot find the report template '%1'." },
        FailureCase { "PrintLaserMissingTemplate", Call::PrintLaser, Fault::MissingTemplate,
            "Error # 501 - Cannot find the report template '%1'." },
        FailureCase { "PrintReportMissingTemplate", Call::PrintReport, Fault::MissingTemplate,
            "Error # 501 - Cannot find the report template '%1'." },
        FailureCase { "PrintTaxNoPrinter", Call::PrintTax, Fault::NoPrinter,
            "Please check your printer setup for Vexa." },
        FailureCase { "PrintLaserNoPrinter", Call::PrintLaser, Fault::NoPrinter,
            "Please check your printer setup for Vexa." },
        FailureCase { "PrintReportNoPrinter", Call::PrintReport, Fault::NoPrinter,
            "Please check your printer setup for Vexa." },
        FailureCase {
            "PrintTaxAlignmentNotANumber", Call::PrintTax, Fault::NotANumber, "Error # 13 - Type mismatch" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Runners, PreviewsStillWorkWithoutATaxFormPrinter)
{
    morvconst::setTaxFormPrinter(std::nullopt);
    EXPECT_TRUE(morvconst::PreviewTaxForms(QStringLiteral("rpttest_b_pre.rpt"), {}));
    EXPECT_TRUE(morvconst::PreviewReport(QStringLiteral("rpttest_b_pre.rpt")));
}

// Unlike PrintTaxForms, which turns the same mistake into a message box, the preview lets the
// VbError out, so its callers must be ready to catch it. FAIL is reached only when nothing was
// thrown.
TEST_F(Runners, PreviewPassesAnAlignmentThatIsNotANumberToItsCaller)
{
    TaxPrintSettings s;
    s.twipLeftRight = QStringLiteral("wide");
    try {
        morvconst::PreviewTaxForms(QStringLiteral("rpttest_b_pre.rpt"), s);
        FAIL() << "no error";
    } catch (const vexa::vb::VbError& e) {
        EXPECT_EQ(e.number, vexa::vb::vbErrTypeMismatch);
    }
    // The control keeps nothing of the failed run.
    EXPECT_TRUE(morvconst::PreviewTaxForms(QStringLiteral("rpttest_b_pre.rpt"), {}));
    EXPECT_EQ(placeOf(*previewed, QStringLiteral("PAYER 0")), QPoint(360, 240));
}

// The pages of a PDF file QPdfWriter wrote.
int pdfPages(const QString& path)
{
    // Counts pages by searching the raw bytes, which works only while the page objects stand
    // uncompressed in the file. Returns -1 if the file cannot be opened, so that is not mistaken
    // for a file without pages.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = f.readAll();
    // The shorter pattern also matches the page tree's "/Type /Pages", so those hits are taken
    // off: a one-page file has 2 matches less 1.
    return int(data.count("/Type /Page") - data.count("/Type /Pages"));
}

TEST_F(Runners, ToThePdfFileAPrintAsksForItsFileAndWritesItWholeOrNotAtAll)
{
    // Replaces the Forms printer from SetUp; from here on a print asks for a file name rather than
    // going to the recording sender.
    morvconst::setTaxFormPrinter(pdfFileDestination());
    QTemporaryDir dir;
    const QString rpt = QStringLiteral("rpttest_b_pre.rpt");
    const QString file = dir.filePath(QStringLiteral("forms.pdf"));

    // Backing out of the file dialog prints nothing and says nothing.
    prompts.expectShowSave(QStringLiteral("Print to PDF File"), std::nullopt);
    EXPECT_FALSE(morvconst::PrintTaxForms(rpt, {}));
    EXPECT_FALSE(QFile::exists(file));

    // A file that cannot be written: the message, and no file.
    const QString unwritable = dir.filePath(QStringLiteral("no such folder/forms.pdf"));
    prompts.expectShowSave(QStringLiteral("Print to PDF File"), unwritable);
    prompts.expectMsgBox(QStringLiteral("Error # 507 - Cannot write the file"), vexa::prompts::vbOK);
    EXPECT_FALSE(morvconst::PrintLaserForms(rpt, {}));
    EXPECT_FALSE(QFile::exists(unwritable));

    // The file, with the template's page, proposed under the template's name; no queue gets it.
    prompts.expectShowSave(QStringLiteral("Print to PDF File"), file);
    EXPECT_TRUE(morvconst::PrintReport(rpt));
    EXPECT_EQ(pdfPages(file), 1);
    EXPECT_EQ(printed, nullptr);
    // The last prompt recorded is the save dialog of the successful print, and its proposed name
    // is the template's with .rpt changed to .pdf.
    EXPECT_EQ(prompts.records().last().extra.value(2), QStringLiteral("rpttest_b_pre.pdf"));
}

// While a PdfPrint is open the runners add their pages to it and do not ask for a file themselves,
// which is why a single save dialog is scripted for two prints. chooseFile has to succeed first,
// and nothing is on disk until write. Two one-page templates then make a file of two pages.
TEST_F(Runners, AnOpenPdfPrintGathersEveryTemplateIntoOneFile)
{
    morvconst::setTaxFormPrinter(pdfFileDestination());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("run.pdf"));
    {
        morvconst::PdfPrint print;
        prompts.expectShowSave(QStringLiteral("Print to PDF File"), file);
        ASSERT_TRUE(print.chooseFile(QStringLiteral("W2.pdf")));
        EXPECT_TRUE(morvconst::PrintTaxForms(QStringLiteral("rpttest_b_pre.rpt"), {}));
        EXPECT_TRUE(morvconst::PrintLaserForms(QStringLiteral("rpttest_b_pre.rpt"), {}));
        EXPECT_FALSE(QFile::exists(file)) << "written only when the print is through";
        EXPECT_TRUE(print.write());
    }
    EXPECT_EQ(pdfPages(file), 2);
}
} // namespace
