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

// A layout measures a text once and reuses what it found: every row still gets what its own text,
// box and rules give, whatever rows came before it.
TEST(TextFit, EachRowFitsAsItWouldAlone)
{
    const QStringList names { kLongName, QStringLiteral("ACME"), kLongName, kLongName.left(40),
        QStringLiteral("ACME"), kLongName.left(40) };
    RowSet rs;
    rs.columns = { QStringLiteral("P_NAME") };
    for (const QString& name : names)
        rs.rows << QVariantList { name };
    const Document doc = layoutReport(loadTemplate(fixture(QStringLiteral("fit.rpt"))), rs);
    QList<PageItem> laidOut;
    for (const Page& page : doc.pages)
        for (const PageItem& i : page.items)
            if (i.kind == PageItemKind::Text)
                laidOut << i;
    ASSERT_EQ(laidOut.size(), names.size() * 3);
    for (qsizetype row = 0; row < names.size(); ++row) {
        const Document alone = fitLayout(names[row]);
        ASSERT_EQ(alone.pages[0].items.size(), 3);
        for (qsizetype k = 0; k < 3; ++k) {
            SCOPED_TRACE(QStringLiteral("row %1, box %2").arg(row).arg(k).toStdString());
            EXPECT_EQ(laidOut[row * 3 + k].font, alone.pages[0].items[k].font);
            EXPECT_EQ(laidOut[row * 3 + k].text, alone.pages[0].items[k].text);
        }
    }
}

// Words of 1 to 14 characters in turn, capitals and small letters, kerned pairs and commas among them,
// cut at `n` characters: a stored text as long as another program may leave one.
QString prose(qsizetype n)
{
    static const char* const words[] = { "NORTH", "Tonawanda", "of", "THE", "Wavy", "AVENUE", "Lydia", "x",
        "SCHWARZENBERG,", "Ottawa", "TYRELL", "fj", "Quay", "VANDERHOEVEN" };
    QString s;
    for (qsizetype k = 0; s.size() < n; ++k)
        s += (s.isEmpty() ? QString() : QStringLiteral(" "))
            + QString::fromLatin1(words[k % std::size(words)]);
    return s.left(n);
}

// Every box of fitted.rpt (each way a box fits a text) holding texts short and long: each prints at the
// size, with the characters and in the lines the reference holds, however long it is ("whole": the text
// as it prints, without the blanks at its end).
TEST(TextFit, EveryTextPrintsTheSizeAndLinesOfItsReference)
{
    registerShippedFonts(vexa::test::programFolder() + QStringLiteral("/fonts"));
    const QStringList texts { QStringLiteral("SMITH"), QStringLiteral("123 MAIN STREET APT 4"),
        QStringLiteral("NORTH TONAWANDA CITY"), QStringLiteral("WWWWWWWWWWWW"), QString(20, u'W'),
        QStringLiteral("NORTH TONAWANDA CITY OF THE COUNTY OF NIAGARA"),
        QStringLiteral("NORTH TONAWANDA CITY OF THE COUNTY OF NIAGARA, NEW YORK"),
        QStringLiteral("MONTGOMERY WORTHINGTON VANDERHOEVEN SCHWARZENBERG"),
        QStringLiteral("ALEXANDRIA CATHERINE M"), QStringLiteral("Tyrell AVATAR Wave, LTA. Yarrow VAT"),
        QStringLiteral("1 MAIN ST\u2028SPRINGFIELD, IL 62704"), QStringLiteral("  AB  CD    EFGHIJ  "),
        QStringLiteral("CO-5550466 A/B-CDEF"), QStringLiteral("999999999999.99"), prose(120), prose(400),
        prose(1200), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(12),
        QStringLiteral("LINE FEED\n").repeated(30), QString(150, u'W'), prose(3000),
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(40) };
    RowSet rs;
    rs.columns = { QStringLiteral("V") };
    for (const QString& text : texts)
        rs.rows << QVariantList { text };
    const Document doc = layoutReport(loadTemplate(fixture(QStringLiteral("fitted.rpt"))), rs);
    ASSERT_EQ(doc.pages.size(), texts.size());
    QString out;
    for (qsizetype page = 0; page < doc.pages.size(); ++page) {
        out += QStringLiteral("text %1\n").arg(page + 1);
        QString whole = texts[page];
        while (whole.endsWith(u' '))
            whole.chop(1);
        const QList<PageItem>& items = doc.pages[page].items;
        for (qsizetype k = 0; k < items.size(); ++k) {
            const PageItem& i = items[k];
            QString lines = i.lines;
            lines.replace(QChar::LineSeparator, QStringLiteral(" | "));
            QString shown = i.text;
            shown.replace(u'\n', QStringLiteral("\\n"))
                .replace(QChar::LineSeparator, QStringLiteral("\\u2028"));
            out += QStringLiteral("  %1 %2 pt %3 [%4]\n")
                       .arg(k)
                       .arg(i.font.pointSize)
                       .arg(i.text == whole ? QStringLiteral("whole") : u'"' + shown + u'"', lines);
        }
    }
    EXPECT_EQ(out.toStdString(), referenceText(QStringLiteral("fitted.txt"), out));
}

// A wrapped value breaks at its blanks, and inside a word only where the word alone is wider than its
// box (a word that fits never at a hyphen, a slash or a comma; one wider after its last hyphen the
// line holds): every character prints, none past the box's border.
TEST(TextFit, AWrappedValueBreaksAtBlanksAndInsideAWordOnlyWhereItMust)
{
    registerShippedFonts(vexa::test::programFolder() + QStringLiteral("/fonts"));
    // Liberation Mono at 10 pt: 120 twips a character, ten of them to a line of 1220
    const QFont font = fontFor(FontSpec { QStringLiteral("Liberation Mono"), 10, 0, 0 });
    struct Case {
        const char* text;
        QStringList lines;
    };
    const Case cases[] = {
        { "123 MAIN STREET APT 4",
            { QStringLiteral("123 MAIN"), QStringLiteral("STREET APT"), QStringLiteral("4") } },
        { "WWWWWWWWWWWWWWWWWWWW", { QStringLiteral("WWWWWWWWWW"), QStringLiteral("WWWWWWWWWW") } },
        { "AB CDEFGHIJKLMNOP",
            { QStringLiteral("AB"), QStringLiteral("CDEFGHIJKL"), QStringLiteral("MNOP") } },
        { "SHORT", { QStringLiteral("SHORT") } },
        // a word that fits its line is never broken where a hyphen or a slash lets it
        { "CO-5550466 A/B-CDEF", { QStringLiteral("CO-5550466"), QStringLiteral("A/B-CDEF") } },
        // a word wider than its line breaks after its last hyphen the line holds, where that takes no
        // more lines than breaking it where the line is full, else there
        { "WICKHAM-TATE", { QStringLiteral("WICKHAM-"), QStringLiteral("TATE") } },
        { "A-B-CDEFGHIJKL-MN", { QStringLiteral("A-B-CDEFGH"), QStringLiteral("IJKL-MN") } },
        { "ABCDEFGH-IJKLMNOP-QRS",
            { QStringLiteral("ABCDEFGH-"), QStringLiteral("IJKLMNOP-"), QStringLiteral("QRS") } },
        { "-ABCDEFGHIJKL", { QStringLiteral("-ABCDEFGHI"), QStringLiteral("JKL") } },
        { "ABCDEFGHIJ-KL", { QStringLiteral("ABCDEFGHIJ"), QStringLiteral("-KL") } },
        { "ABCDEFGHI-JK", { QStringLiteral("ABCDEFGHI-"), QStringLiteral("JK") } },
        { "AB WICKHAM-TATE-LEE",
            { QStringLiteral("AB"), QStringLiteral("WICKHAM-"), QStringLiteral("TATE-LEE") } },
        { "AB-CD EF, GH IJ", { QStringLiteral("AB-CD EF,"), QStringLiteral("GH IJ") } },
        // blanks inside a line are kept, those a line breaks at are not printed
        { "  AB  CD    EFGHIJ  ", { QStringLiteral("AB  CD"), QStringLiteral("EFGHIJ") } },
        // a line separator breaks the line where it stands
        { "1 MAIN ST\u2028SPRINGFIELD, IL 62704",
            { QStringLiteral("1 MAIN ST"), QStringLiteral("SPRINGFIEL"), QStringLiteral("D, IL"),
                QStringLiteral("62704") } },
        { "", { QString() } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wrappedText(QString::fromUtf8(c.text), font, 1220).split(QChar::LineSeparator), c.lines);
    }

    // Laid out in a box of two lines: what its lines cannot hold broken at blanks is set smaller, past
    // its least size, before anything of it is dropped, and the painter draws the lines so measured.
    TemplateItem it;
    it.kind = ItemKind::Field;
    it.rect = QRect(600, 600, 1220, 454);
    it.columns = { QStringLiteral("STATEID") };
    it.wrap = true;
    it.fit = TextFit::Shrink;
    it.minSize = 10;
    it.font = FontSpec { QStringLiteral("Liberation Mono"), 10, 0, 0 };
    ReportTemplate t;
    t.pageSize = QSize(3000, 2000);
    t.bands[QStringLiteral("D")] = Band { 2000, { it } };
    const auto laidOut = [&](const char* value) {
        RowSet rs;
        rs.columns = it.columns;
        rs.rows << QVariantList { QString::fromUtf8(value) };
        return layoutReport(t, rs);
    };
    struct Fitted {
        const char* text;
        double size;
        QStringList lines;
    };
    const Fitted fitted[] = {
        { "123 MAIN STREET", 10, { QStringLiteral("123 MAIN"), QStringLiteral("STREET") } },
        // three lines broken at its blanks at 10 pt: smaller, on two, every word whole
        { "NORTH TONAWANDA CITY", 7.25, { QStringLiteral("NORTH"), QStringLiteral("TONAWANDA CITY") } },
        // a word no size down to 6 pt holds on its line: broken, as large as its lines then hold it
        { "WWWWWWWWWWWWWWWWWWWW", 10, { QStringLiteral("WWWWWWWWWW"), QStringLiteral("WWWWWWWWWW") } },
        // one a smaller size holds: whole, smaller
        { "WWWWWWWWWWWW", 8.45, { QStringLiteral("WWWWWWWWWWWW") } },
        // more lines than its box has at 6 pt broken at blanks: its lines filled to their ends
        { "NORTH TONAWANDA CITY OF THE COUNTY OF NIAGARA", 6.65,
            { QStringLiteral("NORTH TONAWANDA"), QStringLiteral("CITY OF THE COU"),
                QStringLiteral("NTY OF NIAGARA") } },
    };
    for (const Fitted& f : fitted) {
        SCOPED_TRACE(f.text);
        const Document doc = laidOut(f.text);
        const PageItem& p = doc.pages[0].items[0];
        EXPECT_EQ(p.text, QString::fromUtf8(f.text));
        EXPECT_DOUBLE_EQ(p.font.pointSize, f.size);
        EXPECT_EQ(p.lines.split(QChar::LineSeparator), f.lines);
        const qreal line = QFontMetricsF(fontFor(p.font)).lineSpacing();
        const QImage image = paint(doc);
        for (qsizetype k = 0; k < f.lines.size(); ++k)
            EXPECT_TRUE(
                inkIn(image, QRect(p.rect.x(), p.rect.y() + int(k * line), p.rect.width(), int(line))));
        EXPECT_FALSE(inkIn(image,
            QRect(p.rect.x(), p.rect.y() + int(f.lines.size() * line) + kScale, p.rect.width(), 1000)));
        EXPECT_FALSE(inkIn(image, QRect(p.rect.right() + 2 * kScale, 0, 1000, 2000)));
    }

    // Too long for its lines filled to their ends at 6 pt: only then does it lose its ending.
    const PageItem shortened
        = laidOut("NORTH TONAWANDA CITY OF THE COUNTY OF NIAGARA, NEW YORK").pages[0].items[0];
    EXPECT_DOUBLE_EQ(shortened.font.pointSize, 6);
    EXPECT_EQ(shortened.lines.split(QChar::LineSeparator),
        (QStringList { QStringLiteral("NORTH TONAWANDA"), QStringLiteral("CITY OF THE COUN"),
            QStringLiteral("TY OF NIAGARA, N") }));
    EXPECT_EQ(shortened.text, QStringLiteral("NORTH TONAWANDA CITY OF THE COUNTY OF NIAGARA, N"));
}

// The W-2 strip's last name box: three lines of 2540 for the employee's last name, designed at 12 pt
// and set no smaller than 10 pt where its words allow. A name of long words the screen takes prints
// whole, a little smaller, with every word whole.
TEST(TextFit, ALongNameOfLongWordsPrintsWholeInItsLines)
{
    registerShippedFonts(vexa::test::programFolder() + QStringLiteral("/fonts"));
    TemplateItem it;
    it.kind = ItemKind::Field;
    it.rect = QRect(60, 155, 2540, 681);
    it.columns = { QStringLiteral("EE_LAST") };
    it.wrap = true;
    it.fit = TextFit::Shrink;
    it.minSize = 10;
    it.font = FontSpec { QStringLiteral("Liberation Mono"), 12, 0, 0 };
    ReportTemplate t;
    t.bands[QStringLiteral("D")] = Band { 1000, { it } };
    RowSet rs;
    rs.columns = it.columns;
    const QString name = QStringLiteral("MONTGOMERY WORTHINGTON VANDERHOEVEN SCHWARZENBERG");
    ASSERT_EQ(name.size(), 49);
    rs.rows << QVariantList { name } << QVariantList { QStringLiteral("VANDERHOEVEN") };
    const Document doc = layoutReport(t, rs);
    const PageItem& p = doc.pages[0].items[0];
    EXPECT_EQ(p.text, name);
    EXPECT_LT(p.font.pointSize, 10);
    EXPECT_GE(p.font.pointSize, 9.5);
    EXPECT_EQ(p.lines.split(QChar::LineSeparator),
        (QStringList { QStringLiteral("MONTGOMERY WORTHINGTON"), QStringLiteral("VANDERHOEVEN"),
            QStringLiteral("SCHWARZENBERG") }));
    const PageItem& short_ = doc.pages[0].items[1];
    EXPECT_DOUBLE_EQ(short_.font.pointSize, 12);
    EXPECT_EQ(short_.lines, QStringLiteral("VANDERHOEVEN"));
}

// A field of column V that sets its value smaller to fit `rect`, designed in Liberation Mono at 12 pt.
TemplateItem shrinkingField(const QRect& rect)
{
    TemplateItem it;
    it.kind = ItemKind::Field;
    it.rect = rect;
    it.columns = { QStringLiteral("V") };
    it.fit = TextFit::Shrink;
    it.font = FontSpec { QStringLiteral("Liberation Mono"), 12, 0, 0 };
    return it;
}

// `value` laid out in `it`, the one field of a detail band: what the page prints.
PageItem laidOutAlone(const TemplateItem& it, const QString& value)
{
    ReportTemplate t;
    t.bands[QStringLiteral("D")] = Band { 1000, { it } };
    RowSet rs;
    rs.columns = it.columns;
    rs.rows << QVariantList { value };
    return layoutReport(t, rs).pages[0].items[0];
}

// The W-2's last name box (two lines of 2202) and state ID box (two lines of 1220), designed at 12 pt
// and set as small as 6 pt to print whole. A word no size keeps whole on a line breaks after the last
// hyphen the line holds, so its parts stay whole, where that costs no size; else, as a word without a
// hyphen, where the line is full. A text that fits whole is never broken at its hyphens.
TEST(TextFit, AWordTooLongForItsLineBreaksAfterAHyphen)
{
    registerShippedFonts(vexa::test::programFolder() + QStringLiteral("/fonts"));
    struct Case {
        const char* text;
        QSize box;
        double size;
        QStringList lines;
    };
    const QSize name(2202, 275), stateId(1220, 454);
    const Case cases[] = {
        { "Lindqvist-Hollingsworth-Abernathy", name, 6,
            { QStringLiteral("Lindqvist-Hollingsworth-"), QStringLiteral("Abernathy") } },
        { "LindqvistxHollingsworthxAbernathy", name, 6,
            { QStringLiteral("LindqvistxHollingsworthxAberna"), QStringLiteral("thy") } },
        { "Lindqvist-Hollingsworth", name, 7.95, { QStringLiteral("Lindqvist-Hollingsworth") } },
        { "Lindqvist-Hollingsworth Abernathy", name, 6,
            { QStringLiteral("Lindqvist-Hollingsworth"), QStringLiteral("Abernathy") } },
        // broken after its hyphen it would need 6 pt and three lines: broken where the line is full
        { "CO-55504660123456789", stateId, 10,
            { QStringLiteral("CO-5550466"), QStringLiteral("0123456789") } },
        { "CO5550466-0123456789", stateId, 10,
            { QStringLiteral("CO5550466-"), QStringLiteral("0123456789") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TemplateItem it = shrinkingField(QRect(QPoint(60, 170), c.box));
        it.wrap = true;
        it.minSize = 6;
        const PageItem p = laidOutAlone(it, QString::fromUtf8(c.text));
        EXPECT_EQ(p.text, QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(p.font.pointSize, c.size);
        EXPECT_EQ(p.lines.split(QChar::LineSeparator), c.lines);
    }
}

// A state ID keeps its digits together: on one line, set smaller down to 6 pt (below its template's
// least size) where it must; only where no size down to that holds it on one line is it broken, after
// a dash where one falls in its line, else where the line is full. Never shortened, nor cut.
TEST(TextFit, AStateIdKeepsOneLineSetSmallerThenBreaksOnlyAfterADash)
{
    registerShippedFonts(vexa::test::programFolder() + QStringLiteral("/fonts"));
    struct Case {
        const char* text;
        bool wrap;
        int width;
        QStringList lines; // empty: one line, as large as it fits
    };
    const Case cases[] = {
        { "036-1234567890-02", true, 1260, {} },
        { "036-1234567890-02", false, 1260, {} },
        { "IL 036-1234567890-02", true, 1700, {} },
        { "CO-55504660123456789", true, 1260,
            { QStringLiteral("CO-"), QStringLiteral("55504660123456789") } },
        { "12345678901234567890", true, 1260,
            { QStringLiteral("1234567890"), QStringLiteral("1234567890") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.wrap ? " wrapped" : ""));
        TemplateItem it = shrinkingField(QRect(60, 170, c.width, 454));
        it.wrap = c.wrap;
        it.minSize = 10; // the wage statement's, which a state ID goes below
        it.breaksAtDashes = true;
        const PageItem p = laidOutAlone(it, QString::fromUtf8(c.text));
        EXPECT_EQ(p.text, QString::fromUtf8(c.text));
        EXPECT_GE(p.font.pointSize, 6);
        if (c.lines.isEmpty()) {
            EXPECT_FALSE(p.lines.contains(QChar::LineSeparator)) << p.lines.toStdString();
            EXPECT_LE(width(p.font, p.text), c.width);
            FontSpec larger = p.font;
            larger.pointSize += 0.05;
            EXPECT_TRUE(p.font.pointSize == 12 || width(larger, p.text) > c.width) << p.font.pointSize;
        } else {
            EXPECT_EQ(p.lines.split(QChar::LineSeparator), c.lines) << p.font.pointSize;
        }
    }
    // A box that cannot hold it on one line at 6 pt and takes no second line: whole at 6 pt.
    TemplateItem it = shrinkingField(QRect(60, 170, 1000, 240));
    it.breaksAtDashes = true;
    const PageItem p = laidOutAlone(it, QStringLiteral("036-1234567890-02"));
    EXPECT_EQ(p.text, QStringLiteral("036-1234567890-02"));
    EXPECT_DOUBLE_EQ(p.font.pointSize, 6);
}

// A wrapped text breaks into no more lines than its template gives it, though its box would hold
// more of them set smaller: it keeps to the part of the box its lines were laid out in, whole, as
// large as those lines hold it. A state ID whose dashes would take more lines breaks after the last
// dash a line holds, else where each line is full.
TEST(TextFit, AWrappedTextTakesNoMoreLinesThanItsTemplateGivesIt)
{
    registerShippedFonts(vexa::test::programFolder() + QStringLiteral("/fonts"));
    struct Case {
        const char* text;
        bool digitsTogether;
    };
    const Case cases[] = {
        { "07-81045958950621--", true },
        { "07 81045958950621-9", true },
        { "NORTH TONAWANDA CITY OF WAVY QUAY", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TemplateItem it = shrinkingField(QRect(60, 170, 1260, 454)); // three lines at 6 pt
        it.wrap = true;
        it.minSize = 6;
        it.breaksAtDashes = c.digitsTogether;
        const QString text = QString::fromUtf8(c.text);
        const PageItem free = laidOutAlone(it, text);
        EXPECT_EQ(free.lines.split(QChar::LineSeparator).size(), 3)
            << "the box takes three: " << free.lines.toStdString();
        it.maxLines = 2;
        const PageItem p = laidOutAlone(it, text);
        const QStringList lines = p.lines.split(QChar::LineSeparator);
        EXPECT_EQ(lines.size(), 2) << p.lines.toStdString();
        EXPECT_EQ(p.text, text);
        EXPECT_EQ(QString(p.lines).remove(QChar::LineSeparator).remove(u' '), QString(text).remove(u' '));
        EXPECT_GE(p.font.pointSize, 6);
        const QFontMetricsF m(fontFor(p.font));
        EXPECT_LE(m.boundingRect(QRectF(0, 0, 1260, 1e9), 0, p.lines).height(), 454);
        for (const QString& line : lines)
            EXPECT_LE(m.horizontalAdvance(line), 1260) << line.toStdString();
    }
}

// An entry that may shrink only down to its form's least size: what still does not fit is shortened
// by the form's rule (a name to its initials) or to the whole characters that fit, never an amount.
struct LeastSizeCase {
    const char* what;
    QStringList values; // joined by a blank
    FieldFormat format;
    Shorten shorten;
    int boxWidth; // twips
    double size; // expected point size
    const char* shown; // expected text
};

class LeastSize : public ::testing::TestWithParam<LeastSizeCase> { };

TEST_P(LeastSize, ShrinksNoFurtherThanItsLeastSizeThenShortens)
{
    registerShippedFonts(vexa::test::programFolder() + QStringLiteral("/fonts"));
    const LeastSizeCase& c = GetParam();
    TemplateItem it;
    it.kind = ItemKind::Field;
    it.rect = QRect(0, 0, c.boxWidth, 300);
    it.columnMode = ColumnMode::Joined;
    for (int i = 0; i < c.values.size(); ++i)
        it.columns << QStringLiteral("C%1").arg(i);
    it.format = c.format;
    it.fit = TextFit::Shrink;
    it.minSize = 10;
    it.shorten = c.shorten;
    it.font = FontSpec { QStringLiteral("Liberation Mono"), 12, 0, 0 };
    ReportTemplate t;
    t.bands[QStringLiteral("D")] = Band { 300, { it } };
    RowSet rs;
    rs.columns = it.columns;
    QVariantList row;
    for (const QString& v : c.values)
        row << v;
    rs.rows << row;
    const PageItem p = layoutReport(t, rs).pages[0].items[0];
    EXPECT_DOUBLE_EQ(p.font.pointSize, c.size);
    EXPECT_EQ(p.text, QString::fromLatin1(c.shown));
    // what is never shortened overflows a box too narrow at the least size, the design's fault
    const bool keptWhole = c.format == FieldFormat::Amount || c.shorten == Shorten::Never;
    if (!keptWhole || c.size > 10) {
        EXPECT_LE(width(p.font, p.text), c.boxWidth);
    }
}

// Liberation Mono sets a character 0.6 of its size wide: 144 twips at 12 pt, 120 at 10 pt.
INSTANTIATE_TEST_SUITE_P(TextFit, LeastSize,
    ::testing::Values(LeastSizeCase { "fits at the designed size", { QStringLiteral("SMITH") },
                          FieldFormat::Text, Shorten::Cut, 2400, 12, "SMITH" },
        LeastSizeCase { "fits a little smaller", { QStringLiteral("ABCDEFGHIJKLMNOPQR") }, FieldFormat::Text,
            Shorten::Cut, 2400, 11.1, "ABCDEFGHIJKLMNOPQR" },
        LeastSizeCase { "too long at its least size: smaller still, whole",
            { QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ") }, FieldFormat::Text, Shorten::Cut, 2410, 7.7,
            "ABCDEFGHIJKLMNOPQRSTUVWXYZ" },
        LeastSizeCase { "too long at 6 pt: cut to what fits",
            { QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN") }, FieldFormat::Text, Shorten::Cut,
            2410, 6, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFG" },
        LeastSizeCase { "a name too long at 6 pt: its initials, as large as they fit",
            { QStringLiteral("ALEXANDRIA CATHERINE"), QStringLiteral("M") }, FieldFormat::Text,
            Shorten::Initials, 1200, 12, "A C M" },
        LeastSizeCase { "a name that fits keeps its words", { QStringLiteral("ANN"), QStringLiteral("M") },
            FieldFormat::Text, Shorten::Initials, 1200, 12, "ANN M" },
        LeastSizeCase { "an amount keeps every digit", { QStringLiteral("123456789012.34") },
            FieldFormat::Amount, Shorten::Cut, 1200, 10, "123,456,789,012.34" },
        LeastSizeCase { "an amount printed as stored keeps every character",
            { QStringLiteral("999999999999.99") }, FieldFormat::Text, Shorten::Never, 1200, 10,
            "999999999999.99" },
        LeastSizeCase { "an amount printed as stored still shrinks to fit",
            { QStringLiteral("999999999999.99") }, FieldFormat::Text, Shorten::Never, 2000, 11.1,
            "999999999999.99" }),
    [](const ::testing::TestParamInfo<LeastSizeCase>& info) { return "Case" + std::to_string(info.index); });

} // namespace
