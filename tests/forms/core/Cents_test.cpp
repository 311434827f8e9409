#include "forms/core/Cents.h"
#include "platform/vb/vb.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>

using vexa::forms::Cents;

namespace {

struct Shown {
    qint64 cents;
    const char16_t* plain;
    const char16_t* grouped;
};

void PrintTo(const Shown& c, std::ostream* os)
{
    *os << c.cents;
}

} // namespace

class CentsShown : public testing::TestWithParam<Shown> { };

TEST_P(CentsShown, WithBothPatterns)
{
    const Shown& c = GetParam();
    EXPECT_EQ(Cents::format(c.cents, Cents::plain), QString::fromUtf16(c.plain));
    EXPECT_EQ(Cents::format(c.cents, Cents::grouped), QString::fromUtf16(c.grouped));
    // Read back, the shown text is the same amount.
    EXPECT_EQ(Cents::parse(QString::fromUtf16(c.grouped)), c.cents);
}

INSTANTIATE_TEST_SUITE_P(Cents, CentsShown,
    testing::Values(Shown { 0, u"0.00", u"0.00" }, Shown { 5, u"0.05", u"0.05" },
        Shown { -5, u"-0.05", u"-0.05" }, Shown { 100, u"1.00", u"1.00" },
        Shown { 99999, u"999.99", u"999.99" }, Shown { 123450, u"1234.50", u"1,234.50" },
        Shown { -100000000, u"-1000000.00", u"-1,000,000.00" },
        Shown { 99999999999999999, u"999999999999999.99", u"999,999,999,999,999.99" },
        Shown {
            std::numeric_limits<qint64>::min(), u"-92233720368547758.08", u"-92,233,720,368,547,758.08" }));

TEST(Cents, ShowsWhatFormatShowsWhereADoubleIsExact)
{
    for (const qint64 cents :
        { qint64(0), qint64(1), qint64(-7), qint64(1050), qint64(123456789), qint64(-99999999) })
        for (const QString& pattern : { Cents::plain, Cents::grouped })
            EXPECT_EQ(Cents::format(cents, pattern), vexa::vb::Format(double(cents) / 100.0, pattern))
                << cents << ' ' << pattern.toStdString();
    // Any other pattern is Format's own.
    EXPECT_EQ(Cents::format(-150, QStringLiteral("$#,##0.00;($#,##0.00)")), QStringLiteral("($1.50)"));
}

TEST(Cents, ABoxWithoutAnAmountReadsAsNothing)
{
    EXPECT_EQ(Cents::parse(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(Cents::parse(QString()), std::nullopt);
    // Too large for cents is not an amount either, rather than an error to the screen.
    EXPECT_EQ(Cents::parse(QStringLiteral("1e20")), std::nullopt);
}

namespace {

// A text and the cents it reads as (none: no amount).
struct TextCents {
    const char16_t* text;
    std::optional<qint64> cents;
};

} // namespace

// A whole text is read as an amount or as none: a text that only begins with a number is none.
TEST(Cents, AWholeTextReadsAsAnAmountOrAsNone)
{
    const TextCents cases[] = {
        { u"1,234.50", 123450 },
        { u" 12.345 ", 1235 },
        { u"$1,000", 100000 },
        { u"(3)", -300 },
        { u"5-", -500 },
        { u"-7", -700 },
        { u"1e3", 100000 },
        { u"0", 0 },
        { u"7.2.9", std::nullopt },
        { u"12x.50", std::nullopt },
        { u"NaN", std::nullopt },
        { u"Infinity", std::nullopt },
        { u"-Infinity", std::nullopt },
        { u"0x10", std::nullopt },
        { u"&H10", std::nullopt },
        { u"1e308", std::nullopt },
        { u"", std::nullopt },
        { u".", std::nullopt },
        // a comma only between groups of three digits: Val would drop any other and read 123
        { u"12,345,678.90", 1234567890 },
        { u"1,2,3", std::nullopt },
        { u"1,23", std::nullopt },
        { u"1234,567.00", std::nullopt },
        { u"1,234.56,7", std::nullopt },
        { u"$,100", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cents::read(QString::fromUtf16(c.text)), c.cents)
            << QString::fromUtf16(c.text).toStdString();
    // Of the texts read as none, a number too large for cents is told apart.
    for (const char16_t* large :
        { u"1e308", u"-99999999999999999999", u"1000000000000000000000.5", u"100,000,000,000,000,000,000" })
        EXPECT_TRUE(Cents::tooLarge(QString::fromUtf16(large))) << QString::fromUtf16(large).toStdString();
    for (const char16_t* other : { u"12.50", u"7.2.9", u"&H10", u"NaN", u"", u"1,2,3" })
        EXPECT_FALSE(Cents::tooLarge(QString::fromUtf16(other))) << QString::fromUtf16(other).toStdString();
}

// The plain reading takes only what parse and read take alike, and gives it their cents; anything
// else is left to them.
TEST(Cents, APlainAmountReadsAsParseAndReadReadIt)
{
    const TextCents cases[] = {
        { u"1234", 123400 },
        { u"1234.5", 123450 },
        { u"0012.05", 1205 },
        { u"999999999999999.99", 99999999999999999 },
        { u"9999999999999999", std::nullopt }, // sixteen digits
        { u"12.", std::nullopt },
        { u".5", std::nullopt },
        { u"12.345", std::nullopt },
        { u"1,234.50", std::nullopt },
        { u" 12", std::nullopt },
        { u"-12", std::nullopt },
        { u"\uFF11\uFF12", std::nullopt }, // fullwidth digits
        { u"", std::nullopt },
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(Cents::readPlain(text), c.cents) << text.toStdString();
        if (c.cents) {
            EXPECT_EQ(Cents::parse(text), c.cents) << text.toStdString();
            EXPECT_EQ(Cents::read(text), c.cents) << text.toStdString();
        }
    }
}

TEST(Cents, ATextWrittenPlainIsTheTextTheAmountIsWrittenAs)
{
    // Where writtenPlain says so, the text is handed back instead of read and written again: it must
    // be exactly what reading and writing it would give, and any other text must be written anew.
    const struct {
        const char16_t* text;
        bool plain;
    } cases[] = {
        { u"0.00", true },
        { u"0.07", true },
        { u"1234.50", true },
        { u"999999999999999.99", true }, // fifteen digits
        { u"9999999999999999.99", false }, // sixteen
        { u"1234.5", false },
        { u"1234", false },
        { u"01.00", false },
        { u"00.00", false },
        { u"-7.00", false },
        { u"-0.00", false },
        { u"+7.00", false },
        { u" 7.00", false },
        { u"7.00 ", false },
        { u"1,234.50", false },
        { u"$7.00", false },
        { u".50", false },
        { u"7.0a", false },
        { u"\uFF17.00", false }, // a fullwidth digit
        { u"", false },
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(Cents::writtenPlain(text), c.plain) << text.toStdString();
        const std::optional<qint64> cents = Cents::read(text);
        if (c.plain) {
            ASSERT_TRUE(cents) << text.toStdString();
            EXPECT_EQ(Cents::format(*cents, Cents::plain), text) << text.toStdString();
        } else if (cents && *cents >= 0 && Cents::readPlain(text)) {
            EXPECT_NE(Cents::format(*cents, Cents::plain), text) << text.toStdString();
        }
    }
}
