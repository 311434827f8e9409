// The lines and sizes the layout chose are what every device prints: a line that fits in the layout
// fits on paper, whether the pages go to a PDF file, a printer or the screen.
#include "ReportFixtures.h"

#include "platform/report/ReportFonts.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ui/ReportDevices.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace vexa::report;

namespace {

const QString kLongName = QStringLiteral("MONTGOMERY WORTHINGTON VANDERHOEVEN SCHWARZENBERG");
const QString kCityLine = QStringLiteral("SAINT-JEAN-SUR-RICHELIEU, QUEBEC J3B 1M1, CANADA  (450) 555-0134");

// Boxes as the forms have them: wrapped names and city lines in the fixed-pitch face of the forms and
// in the proportional face of their captions, a line of its own that shrinks, a caption that wraps.
ReportTemplate devicesTemplate()
{
    ReportTemplate t;
    t.source = QStringLiteral("T");
    Band band { 4000, {} };
    const auto field = [&](QRect rect, bool wrap, double size, const QString& family, double minSize) {
        TemplateItem it;
        it.kind = ItemKind::Field;
        it.rect = rect;
        it.columns = { QStringLiteral("V") };
        it.wrap = wrap;
        it.fit = TextFit::Shrink;
        it.minSize = minSize;
        it.align = Qt::AlignLeft | Qt::AlignBottom;
        it.font = FontSpec { family, size, 0, 0 };
        band.items << it;
    };
    const QString mono = QStringLiteral("Liberation Mono"), sans = QStringLiteral("DejaVu Sans");
    field({ 60, 155, 2540, 681 }, true, 12, mono, 10); // the W-2 strip's last name
    field({ 60, 900, 4560, 420 }, true, 9, QStringLiteral("DejaVu Sans Mono"), 6); // a payer's city line
    field({ 60, 1400, 2000, 400 }, true, 9, sans, 6);
    field({ 60, 1900, 1700, 454 }, true, 10, mono, 10); // a state ID of two lines
    field({ 60, 2500, 3000, 240 }, false, 9, sans, 6);
    TemplateItem caption; // a caption of fixed size, wrapped
    caption.rect = QRect(60, 2900, 1500, 300);
    caption.text = QStringLiteral("Employee's first name and middle initial");
    caption.wrap = true;
    caption.font = FontSpec { sans, 6, 0, 0 };
    band.items << caption;
    t.bands[QStringLiteral("D")] = band;
    return t;
}

RowSet devicesRows()
{
    RowSet rs;
    rs.columns = { QStringLiteral("V") };
    for (const QString& v : { kLongName, kCityLine, QStringLiteral("WWWWWWWWWWWWWWWWWWWW"),
             QStringLiteral("Ann Lee"), QStringLiteral("NORTH TONAWANDA CITY") })
        rs.rows << QVariantList { v };
    return rs;
}

// Each text of the page measured as `painter` sets it on its device, through its own transform: the
// lines the layout chose are no wider than the box, and no more of them than the box holds.
void expectFitsAsPainted(QPainter& painter, const Page& page, const std::string& device)
{
    int texts = 0;
    for (const PageItem& p : page.items) {
        if (p.kind != PageItemKind::Text || p.text.isEmpty())
            continue;
        ++texts;
        SCOPED_TRACE(device + ": " + p.text.toStdString());
        painter.setFont(fontFor(p.font));
        const QFontMetricsF m(painter.font(), painter.device());
        const QString& drawn = p.wrap ? p.lines : p.text;
        if (p.wrap) {
            EXPECT_FALSE(p.lines.isEmpty());
        }
        for (const QString& line : drawn.split(QChar::LineSeparator))
            EXPECT_LE(m.horizontalAdvance(line), p.rect.width()) << line.toStdString();
        // as the painter lays the text out in its box, without wrapping it again
        const QRectF used = painter.boundingRect(QRectF(p.rect), int(p.align), drawn);
        EXPECT_LE(used.width(), p.rect.width());
        EXPECT_LE(used.height(), std::max(p.rect.height(), int(m.lineSpacing())) + 0.5);
    }
    EXPECT_GT(texts, 0);
}

class TextOnDevices : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerShippedFonts(vexa::test::programFolder() + QStringLiteral("/fonts"));
        doc = layoutReport(devicesTemplate(), devicesRows());
        ASSERT_FALSE(doc.pages.isEmpty());
    }

    Document doc;
    QTemporaryDir dir;
};

TEST_F(TextOnDevices, ThePdfFilePrintsTheLinesTheLayoutChose)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setResolution(1440); // as writePdf sets it: a device unit is a twip
    writer.setPageSize(pageSizeOf(doc));
    QPainter painter(&writer);
    for (const Page& page : doc.pages)
        expectFitsAsPainted(painter, page, "PDF");
    painter.end();

    const QString path = dir.filePath(QStringLiteral("forms.pdf"));
    writePdf(doc, path);
    EXPECT_GT(QFileInfo(path).size(), 0);
}

TEST_F(TextOnDevices, ThePrinterPrintsTheLinesTheLayoutChose)
{
    // a printer at its own resolution, the painter scaled from twips as printDocument scales it
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("measured.pdf")));
    printer.setFullPage(true);
    printer.setPageSize(pageSizeOf(doc));
    ASSERT_NE(printer.resolution(), 1440);
    {
        QPainter painter(&printer);
        scaleToTwips(painter, printer.resolution(), printer.resolution());
        for (const Page& page : doc.pages)
            expectFitsAsPainted(painter, page, "printer");
    }

    // measured with the printer's own metrics the layout comes out the same
    LayoutOptions onPrinter;
    onPrinter.device = &printer;
    const Document measured = layoutReport(devicesTemplate(), devicesRows(), onPrinter);
    ASSERT_EQ(measured.pages.size(), doc.pages.size());
    for (qsizetype pg = 0; pg < doc.pages.size(); ++pg) {
        ASSERT_EQ(measured.pages[pg].items.size(), doc.pages[pg].items.size());
        for (qsizetype i = 0; i < doc.pages[pg].items.size(); ++i) {
            const PageItem& a = doc.pages[pg].items[i];
            const PageItem& b = measured.pages[pg].items[i];
            EXPECT_EQ(a.text, b.text);
            EXPECT_EQ(a.lines, b.lines);
            EXPECT_EQ(a.font, b.font);
        }
    }

    // and the program's printer path prints them
    QPrinter file(QPrinter::HighResolution);
    file.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    file.setOutputFileName(path);
    printDocument(doc, file);
    EXPECT_GT(QFileInfo(path).size(), 0);
}

TEST_F(TextOnDevices, TheScreenShowsTheLinesTheLayoutChose)
{
    for (const double zoom : { 0.5, 1.0, 2.0 }) {
        QImage image(100, 100, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780); // 96 dpi
        image.setDotsPerMeterY(3780);
        QPainter painter(&image);
        scaleToTwips(painter, image.logicalDpiX(), image.logicalDpiY(), zoom);
        for (const Page& page : doc.pages)
            expectFitsAsPainted(painter, page, "screen at " + std::to_string(zoom));
    }
}

// What the layout chose for the values above: every word whole where the box allows it.
TEST_F(TextOnDevices, TheLinesAreTheLayoutsOwn)
{
    const PageItem& name = doc.pages[0].items[0];
    EXPECT_EQ(name.text, kLongName);
    EXPECT_EQ(name.lines.split(QChar::LineSeparator),
        (QStringList { QStringLiteral("MONTGOMERY WORTHINGTON"), QStringLiteral("VANDERHOEVEN"),
            QStringLiteral("SCHWARZENBERG") }));
    // the strip's name box of every row: words only ever broken at blanks
    const qsizetype perRow = devicesTemplate().bands[QStringLiteral("D")].items.size();
    for (const Page& page : doc.pages)
        for (qsizetype i = 0; i < page.items.size(); i += perRow) {
            const PageItem& p = page.items[i];
            EXPECT_EQ(QString(p.lines).replace(QChar::LineSeparator, u' ').simplified(), p.text.simplified());
            EXPECT_GT(p.font.pointSize, 8);
        }
}

} // namespace
