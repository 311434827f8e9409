// A value longer than its box: cut at the box, or set smaller until it fits, as the template says.
#include "ReportFixtures.h"

#include "platform/report/ReportFonts.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPainter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vexa::report;
using namespace vexa::report::test;

namespace {

constexpr int kScale = 10; // twips to a pixel of the test image (144 dpi)
constexpr int kBox = 4800; // the width of the three boxes of fit.rpt

const QString kLongName = QStringLiteral("NORTHERN PLAINS AGRICULTURAL COOPERATIVE SUPPLY AND MARKETING AS");

Document fitLayout(const QString& name)
{
    registerShippedFonts(vexa::test::programFolder() + QStringLiteral("/fonts"));
    RowSet rs;
    rs.columns = { QStringLiteral("P_NAME") };
    rs.rows << QVariantList { name };
    return layoutReport(loadTemplate(fixture(QStringLiteral("fit.rpt"))), rs);
}

QImage paint(const Document& doc)
{
    QImage image(doc.pageSize / kScale, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(1.0 / kScale, 1.0 / kScale);
    paintPage(painter, doc.pages[0]);
    painter.end();
    return image;
}

bool inkIn(const QImage& image, const QRect& twips)
{
    const QRect px = QRect(twips.topLeft() / kScale, twips.size() / kScale).intersected(image.rect());
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                return true;
    return false;
}

double width(const FontSpec& f, const QString& text)
{
    return QFontMetricsF(fontFor(f)).horizontalAdvance(text);
}

TEST(TextFit, ALongValueIsCutAtItsBoxOrSetSmallerToFitIt)
{
    ASSERT_EQ(kLongName.size(), 64);
    const Document doc = fitLayout(kLongName);
    ASSERT_EQ(doc.pages.size(), 1);
    const QList<PageItem>& items = doc.pages[0].items;
    ASSERT_EQ(items.size(), 3);
    ASSERT_GT(width(items[0].font, kLongName), kBox + 1000) << "the name no longer overflows its box";

    EXPECT_EQ(items[0].font.pointSize, 9); // cut: as designed
    // Shrunk: the largest size in whole twips at which the name fits on one line.
    EXPECT_LE(width(items[1].font, kLongName), kBox);
    FontSpec larger = items[1].font;
    larger.pointSize += 0.05;
    EXPECT_GT(width(larger, kLongName), kBox);
    // Shrunk over two lines: smaller than designed, larger than on one line.
    EXPECT_LT(items[2].font.pointSize, 9);
    EXPECT_GT(items[2].font.pointSize, items[1].font.pointSize);

    const QImage image = paint(doc);
    for (const PageItem& i : items) {
        SCOPED_TRACE(i.rect.y());
        EXPECT_FALSE(inkIn(image, QRect(i.rect.right() + 2 * kScale, i.rect.y(), 12240, i.rect.height())));
    }
    // The cut and the shrunk lines still run to the box's end.
    EXPECT_TRUE(inkIn(image, QRect(kBox - 300, items[0].rect.y(), 300, 240)));
    EXPECT_TRUE(inkIn(image, QRect(kBox - 300, items[1].rect.y(), 300, 240)));
}

TEST(TextFit, AValueThatFitsKeepsItsSize)
{
    const Document doc = fitLayout(QStringLiteral("ACME"));
    for (const PageItem& i : doc.pages[0].items)
        EXPECT_EQ(i.font.pointSize, 9);
}

} // namespace
