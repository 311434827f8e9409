// Where a text too long for its box is cut: always between two characters as they print (never
// between the halves of a surrogate pair, nor between a letter and its marks), and as far on as the box
// holds. And a value's trailing blanks: it prints where the same value without them prints.
#include "ReportFixtures.h"

#include "platform/report/ReportFonts.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPainter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>

#include <gtest/gtest.h>

using namespace vexa::report;
using namespace Qt::StringLiterals;

namespace {

// U+2000B and U+2000C, rare ideographs; U+1F600 and U+1F642, faces; U+1F1FA U+1F1F8, a flag: each
// character two UTF-16 units, a flag two characters that print as one.
const QString kIdeograph1 = QString::fromUcs4(U"\U0002000B");
const QString kIdeograph2 = QString::fromUcs4(U"\U0002000C");
const QString kFace = QString::fromUcs4(U"\U0001F600");
const QString kSmile = QString::fromUcs4(U"\U0001F642");
const QString kFlag = QString::fromUcs4(U"\U0001F1FA\U0001F1F8");

QString text(std::initializer_list<QString> parts)
{
    QString s;
    for (const QString& p : parts)
        s += p;
    return s;
}

struct CutCase {
    const char* what;
    QString text;
    qsizetype at;
    qsizetype cut; // the first place from `at` on that falls between two characters
};

TEST(TextCuts, ACutFallsBetweenTwoCharactersAsTheyPrint)
{
    const QString accents = u'e' + QString(40, QChar(0x0301)) + u'x'; // one letter, forty marks
    const CutCase cases[] = {
        { "plain letters", QStringLiteral("ABCDEF"), 3, 3 },
        { "the start", QStringLiteral("ABC"), 0, 0 },
        { "the end", QStringLiteral("ABC"), 3, 3 },
        { "past the end", QStringLiteral("ABC"), 9, 3 },
        { "before a pair", text({ u"AB"_s, kFace, u"CD"_s }), 2, 2 },
        { "inside a pair", text({ u"AB"_s, kFace, u"CD"_s }), 3, 4 },
        { "after a pair", text({ u"AB"_s, kFace, u"CD"_s }), 4, 4 },
        { "between two pairs", text({ kIdeograph1, kIdeograph2 }), 2, 2 },
        { "inside the second pair", text({ kIdeograph1, kIdeograph2 }), 3, 4 },
        { "between a letter and its accent", QStringLiteral("Zoe\u0308y"), 3, 4 },
        { "after the accent", QStringLiteral("Zoe\u0308y"), 4, 4 },
        { "between a consonant and its vowel sign", QStringLiteral("X\u0915\u093F"), 2, 3 },
        { "inside a flag", text({ u"A"_s, kFlag, u"B"_s }), 2, 5 },
        { "between a flag's two letters", text({ u"A"_s, kFlag, u"B"_s }), 3, 5 },
        { "inside a carriage return and line feed", QStringLiteral("A\r\nB"), 2, 3 },
        { "a letter with more marks than a first look takes in", accents, 5, 41 },
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cutAtOrAfter(c.text, c.at), c.cut);
    }
}

struct LongestCase {
    const char* what;
    QString text;
    qsizetype most; // the most UTF-16 units that fit
    qsizetype expected; // the longest beginning that fits and ends between two characters
};

// The search asks only of beginnings that end between two characters, and takes the longest of them
// that fits: none a character short of it, none with half a character.
TEST(TextCuts, TheLongestFittingBeginningEndsBetweenCharactersAndDropsNoneMore)
{
    const QString faces = text({ u"AB"_s, kFace, kSmile, kFace, u"CD"_s });
    const QString ideographs = text({ kIdeograph1, kIdeograph2, kIdeograph1, kIdeograph2, kIdeograph1 });
    const LongestCase cases[] = {
        { "plain letters", QStringLiteral("ABCDEFGH"), 5, 5 },
        { "all of it", QStringLiteral("ABCDEFGH"), 8, 8 },
        { "none of it", QStringLiteral("ABCDEFGH"), 0, 0 },
        { "up to a face", faces, 2, 2 },
        { "half a face", faces, 3, 2 },
        { "one face", faces, 4, 4 },
        { "half the second face", faces, 5, 4 },
        { "two faces", faces, 6, 6 },
        { "three faces", faces, 8, 8 },
        { "ideographs, the third cut in half", ideographs, 5, 4 },
        { "three ideographs", ideographs, 6, 6 },
        { "four ideographs and half the fifth", ideographs, 9, 8 },
        { "half the first ideograph", ideographs, 1, 0 },
        { "a letter without its accent", QStringLiteral("Zoe\u0308 Zoe\u0308"), 3, 2 },
        { "a letter with its accent", QStringLiteral("Zoe\u0308 Zoe\u0308"), 4, 4 },
        { "half a flag", text({ u"A"_s, kFlag, u"B"_s }), 3, 1 },
        { "a flag", text({ u"A"_s, kFlag, u"B"_s }), 5, 5 },
    };
    for (const LongestCase& c : cases) {
        SCOPED_TRACE(c.what);
        QList<qsizetype> asked;
        const qsizetype found = longestFitting(c.text, [&](qsizetype n) {
            asked << n;
            return n <= c.most;
        });
        EXPECT_EQ(found, c.expected);
        for (const qsizetype n : asked)
            EXPECT_EQ(cutAtOrAfter(c.text, n), n) << "asked of " << n << " units";
    }
}

// A word wider than its line, broken where each line is full or after a hyphen: every line ends
// between two characters, and the lines hold the whole word.
TEST(TextCuts, AWordBrokenOverLinesKeepsEachCharacterWhole)
{
    registerShippedFonts(vexa::test::programFolder() + QStringLiteral("/fonts"));
    const QFont font = fontFor(FontSpec { QStringLiteral("Liberation Mono"), 10, 0, 0 });
    const QStringList words { text({ kIdeograph1, kIdeograph2 }).repeated(15), kFace.repeated(31),
        QStringLiteral("e\u0301").repeated(25), QStringLiteral("ABCDEFGH-\u0301IJKLMNOPQRS"),
        text({ u"ABCDEFGHI"_s, kFace, u"JKLMNOPQR"_s, kFlag, u"STUV"_s }) };
    for (const QString& word : words) {
        SCOPED_TRACE(word.toStdString());
        const QStringList lines = wrappedText(word, font, 1220).split(QChar::LineSeparator);
        EXPECT_GT(lines.size(), 1);
        EXPECT_EQ(lines.join(QString()), word);
        qsizetype at = 0;
        for (const QString& line : lines) {
            EXPECT_FALSE(line.isEmpty());
            at += line.size();
            EXPECT_EQ(cutAtOrAfter(word, at), at) << "a line ends inside a character";
        }
    }
}

// A one-line box that cuts at 6 pt what does not fit there, exactly as wide as `holds` is at 6 pt.
struct BoxCase {
    const char* what;
    QString value;
    QString holds; // what the box is as wide as
    QString printed;
    Shorten shorten = Shorten::Cut;
    double size = 6;
};

TEST(TextCuts, AValueIsCutAfterTheLastWholeCharacterItsBoxHolds)
{
    registerShippedFonts(vexa::test::programFolder() + QStringLiteral("/fonts"));
    const FontSpec mono { QStringLiteral("Liberation Mono"), 12, 0, 0 };
    const QString faces = text({ u"AB"_s, kFace, kSmile, kFace, u"CD"_s });
    const BoxCase cases[] = {
        { "plain letters", QStringLiteral("NORTH TONAWANDA"), QStringLiteral("NORTH TON"),
            QStringLiteral("NORTH TON") },
        { "two faces of three", faces, text({ u"AB"_s, kFace, kSmile }), text({ u"AB"_s, kFace, kSmile }) },
        { "one face", faces, text({ u"AB"_s, kFace }), text({ u"AB"_s, kFace }) },
        { "three ideographs of five",
            text({ kIdeograph1, kIdeograph2, kIdeograph1, kIdeograph2, kIdeograph1 }),
            text({ kIdeograph1, kIdeograph2, kIdeograph1 }),
            text({ kIdeograph1, kIdeograph2, kIdeograph1 }) },
        { "ideographs among letters", text({ u"WU "_s, kIdeograph1, kIdeograph2, u" LTD"_s }),
            text({ u"WU "_s, kIdeograph1, kIdeograph2 }), text({ u"WU "_s, kIdeograph1, kIdeograph2 }) },
        { "a letter with its accent", QStringLiteral("ZOE\u0308 ZOE\u0308 ZOE\u0308"),
            QStringLiteral("ZOE\u0308 ZO"), QStringLiteral("ZOE\u0308 ZO") },
        // room for the consonant, not for the vowel sign that prints with it: neither
        { "a consonant without its vowel sign", QStringLiteral("X\u0915\u093F\u0915\u093F"),
            QStringLiteral("X\u0915"), QStringLiteral("X") },
        { "initials of two units", text({ kIdeograph1, u"ANN "_s, kFace, u"BOB"_s }),
            text({ kIdeograph1, u" "_s, kFace }), text({ kIdeograph1, u" "_s, kFace }), Shorten::Initials,
            12 },
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        FontSpec at = mono;
        at.pointSize = c.size;
        const int width = int(std::ceil(QFontMetricsF(fontFor(at)).horizontalAdvance(c.holds)));
        ASSERT_GT(QFontMetricsF(fontFor(at)).horizontalAdvance(c.value), width) << "the value fits";
        TemplateItem it;
        it.kind = ItemKind::Field;
        it.rect = QRect(0, 0, width, 300);
        it.columns = { QStringLiteral("V") };
        it.fit = TextFit::Shrink;
        it.minSize = 10;
        it.shorten = c.shorten;
        it.font = mono;
        ReportTemplate t;
        t.bands[QStringLiteral("D")] = Band { 300, { it } };
        RowSet rs;
        rs.columns = it.columns;
        rs.rows << QVariantList { c.value };
        const PageItem p = layoutReport(t, rs).pages[0].items[0];
        EXPECT_EQ(p.text, c.printed) << p.text.toStdString();
        EXPECT_DOUBLE_EQ(p.font.pointSize, c.size);
    }
}

QImage painted(const Document& doc)
{
    QImage image(doc.pageSize / 10, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.1, 0.1);
    paintPage(painter, doc.pages[0]);
    painter.end();
    return image;
}

// Every kind of box a value prints in, left and right aligned, each holding the value with blanks at its
// end and without: the same text at the same size in the same lines, drawn alike.
TEST(TextCuts, AValueEndingInBlanksPrintsWhereItPrintsWithoutThem)
{
    registerShippedFonts(vexa::test::programFolder() + QStringLiteral("/fonts"));
    ReportTemplate t;
    t.pageSize = QSize(12240, 7000);
    Band band { 3000, {} };
    const auto box = [&](TextFit fit, double minSize, Shorten shorten, bool wrap, int width) {
        for (const Qt::Alignment align : { Qt::AlignLeft, Qt::AlignRight }) {
            TemplateItem it;
            it.kind = ItemKind::Field;
            it.rect = QRect(align == Qt::AlignLeft ? 0 : 6000, int(band.items.size() / 2) * 460, width, 454);
            it.columns = { QStringLiteral("V") };
            it.align = align | Qt::AlignTop;
            it.fit = fit;
            it.minSize = minSize;
            it.shorten = shorten;
            it.wrap = wrap;
            it.font = FontSpec { QStringLiteral("Liberation Mono"), 10, 0, 0 };
            band.items << it;
        }
    };
    box(TextFit::Clip, 0, Shorten::Cut, false, 1500); // as designed, cut by the box's border
    box(TextFit::Shrink, 0, Shorten::Cut, false, 1500); // shrinks as far as it must
    box(TextFit::Shrink, 8, Shorten::Never, false, 1500); // shrinks to its least size, never shortened
    box(TextFit::Shrink, 8, Shorten::Cut, false, 1500); // shrinks, then cut
    box(TextFit::Shrink, 8, Shorten::Cut, true, 1220); // wrapped, shrinks
    box(TextFit::Clip, 0, Shorten::Cut, true, 1220); // wrapped at its size
    t.bands[QStringLiteral("D")] = band;
    const QStringList values { QStringLiteral("1234.50"), QStringLiteral("ANN"),
        QStringLiteral("NORTH TONAWANDA"), QStringLiteral("NORTH TONAWANDA CITY OF THE COUNTY OF NIAGARA"),
        QStringLiteral("CO-5550466") };
    for (const QString& value : values) {
        for (const QString& blanks : { QStringLiteral(" "), QStringLiteral("   "), QStringLiteral(" \t ") }) {
            SCOPED_TRACE((value + u'|' + blanks + u'|').toStdString());
            RowSet rs;
            rs.columns = { QStringLiteral("V") };
            rs.rows << QVariantList { value + blanks } << QVariantList { value };
            const Document doc = layoutReport(t, rs);
            ASSERT_EQ(doc.pages.size(), 1);
            const QList<PageItem>& items = doc.pages[0].items;
            // one page, the two rows one below the other: the same items a band's height apart
            ASSERT_EQ(items.size(), 2 * band.items.size());
            Document blanked = doc, plain = doc;
            blanked.pages[0].items = items.mid(0, band.items.size());
            plain.pages[0].items = items.mid(band.items.size());
            for (PageItem& p : plain.pages[0].items)
                p.rect.translate(0, -3000);
            for (qsizetype k = 0; k < band.items.size(); ++k) {
                SCOPED_TRACE(k);
                const PageItem& a = blanked.pages[0].items[k];
                const PageItem& b = plain.pages[0].items[k];
                EXPECT_EQ(a.text, b.text);
                EXPECT_EQ(a.lines, b.lines);
                EXPECT_EQ(a.font, b.font);
                EXPECT_EQ(a.rect, b.rect);
            }
            EXPECT_EQ(painted(blanked), painted(plain));
        }
    }
}

} // namespace
