#include "platform/vb/vb.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace vexa::vb;

namespace {

struct TextToNumber {
    const char16_t* text;
    double value;
};

void PrintTo(const TextToNumber& c, std::ostream* os)
{
    *os << '"' << QString::fromUtf16(c.text).toStdString() << '"';
}

// Runs f and returns the VbError number it threw, or nothing.
template <class F> std::optional<int> errorOf(F&& f)
{
    try {
        f();
    } catch (const VbError& e) {
        return e.number;
    }
    return std::nullopt;
}

} // namespace

class ValCase : public testing::TestWithParam<TextToNumber> { };

TEST_P(ValCase, ReadsLeadingNumber)
{
    EXPECT_DOUBLE_EQ(Val(QString::fromUtf16(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Vb, ValCase,
    testing::Values(TextToNumber { u"", 0 }, TextToNumber { u"-", 0 }, TextToNumber { u"$5", 0 },
        TextToNumber { u".", 0 }, TextToNumber { u"abc", 0 }, TextToNumber { u"12.50abc", 12.5 },
        TextToNumber { u"1 2 3", 123 }, TextToNumber { u"  -4.5", -4.5 }, TextToNumber { u"- 5", -5 },
        TextToNumber { u"\t7\n8", 78 }, TextToNumber { u"1,234", 1 }, TextToNumber { u"1e3", 1000 },
        TextToNumber { u"2.5E-1x", 0.25 }, TextToNumber { u"1d2", 100 }, TextToNumber { u"3e", 3 },
        TextToNumber { u"1.2.3", 1.2 }, TextToNumber { u".5", 0.5 }, TextToNumber { u"+7", 7 },
        TextToNumber { u"0012", 12 }, TextToNumber { u"&H1F", 31 }, TextToNumber { u"&HFFFF", -1 },
        TextToNumber { u"&H10000", 65536 }, TextToNumber { u"&o17", 15 }, TextToNumber { u"&H", 0 },
        TextToNumber { u"-0", 0 }));

TEST(Vb, ValOverflowIsError6)
{
    EXPECT_EQ(errorOf([] { Val(QStringLiteral("1e400")); }), 6);
    EXPECT_EQ(Val(QStringLiteral("1e-400")), 0);
    EXPECT_EQ(errorOf([] { Val(QStringLiteral("&H100000000")); }), 6);
}

class CDblCase : public testing::TestWithParam<TextToNumber> { };

TEST_P(CDblCase, ReadsNumericText)
{
    const QString text = QString::fromUtf16(GetParam().text);
    EXPECT_TRUE(IsNumeric(text));
    EXPECT_DOUBLE_EQ(CDbl(text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Vb, CDblCase,
    testing::Values(TextToNumber { u"0", 0 }, TextToNumber { u" 12 ", 12 },
        TextToNumber { u"1,234.50", 1234.5 }, TextToNumber { u"$12", 12 }, TextToNumber { u"-$12.5", -12.5 },
        TextToNumber { u"$-3", -3 }, TextToNumber { u"5-", -5 }, TextToNumber { u"(5)", -5 },
        TextToNumber { u"($1,000.00)", -1000 }, TextToNumber { u".5", 0.5 }, TextToNumber { u"5.", 5 },
        TextToNumber { u"1e3", 1000 }, TextToNumber { u"1.5E-2", 0.015 }, TextToNumber { u"1D2", 100 },
        TextToNumber { u"+7", 7 }, TextToNumber { u"&H10", 16 }, TextToNumber { u"- 5", -5 }));

class NotNumericCase : public testing::TestWithParam<const char16_t*> { };

TEST_P(NotNumericCase, IsRefusedWithTypeMismatch)
{
    const QString text = QString::fromUtf16(GetParam());
    EXPECT_FALSE(IsNumeric(text));
    EXPECT_EQ(errorOf([&] { CDbl(text); }), 13);
}

INSTANTIATE_TEST_SUITE_P(Vb, NotNumericCase,
    testing::Values(u"", u" ", u"-", u".", u"$", u"abc", u"12abc", u"1 2", u"1.2.3", u"1e", u"--5", u"-5-",
        u"(5", u"5)", u"-(5)", u",5", u"1.2,3", u"-0-", u"5%", u"1/2/2013"));

TEST(Vb, CDblOverflowIsError6)
{
    EXPECT_EQ(errorOf([] { CDbl(QStringLiteral("1e999")); }), 6);
}

struct Rounding {
    double x;
    qint64 rounded; // CLng/CInt
};
void PrintTo(const Rounding& c, std::ostream* os)
{
    *os << c.x;
}
class BankersRounding : public testing::TestWithParam<Rounding> { };

TEST_P(BankersRounding, RoundsHalfToEven)
{
    EXPECT_EQ(CLng(GetParam().x), GetParam().rounded);
    EXPECT_EQ(CInt(GetParam().x), int(GetParam().rounded));
    EXPECT_DOUBLE_EQ(Round(GetParam().x), double(GetParam().rounded));
}

INSTANTIATE_TEST_SUITE_P(Vb, BankersRounding,
    testing::Values(Rounding { 0.5, 0 }, Rounding { 1.5, 2 }, Rounding { 2.5, 2 }, Rounding { 3.5, 4 },
        Rounding { -0.5, 0 }, Rounding { -1.5, -2 }, Rounding { -2.5, -2 }, Rounding { 2.4999, 2 },
        Rounding { 2.5001, 3 }, Rounding { -7.6, -8 }, Rounding { 40000, 40000 }, Rounding { 0, 0 }));

TEST(Vb, ConversionsOverflowWithError6)
{
    EXPECT_EQ(CInt(2147483647.0), 2147483647);
    EXPECT_EQ(errorOf([] { CInt(2147483648.0); }), 6);
    EXPECT_EQ(errorOf([] { CInt(-2147483649.0); }), 6);
    EXPECT_EQ(CLng(1e15), 1000000000000000LL);
    EXPECT_EQ(errorOf([] { CLng(1e19); }), 6);
    EXPECT_EQ(errorOf([] { CLng(std::nan("")); }), 6);
    EXPECT_EQ(CLng(QStringLiteral("1,234.5")), 1234);
    EXPECT_EQ(errorOf([] { CLng(QStringLiteral("x")); }), 13);
}

TEST(Vb, RoundWorksOnTheDecimalForm)
{
    EXPECT_DOUBLE_EQ(Round(1.005, 2), 1.0); // half to even: 1.00
    EXPECT_DOUBLE_EQ(Round(1.015, 2), 1.02); // 1.015 is stored as 1.01499999..., read as 1.015
    EXPECT_DOUBLE_EQ(Round(0.1 + 0.2, 2), 0.3);
    EXPECT_DOUBLE_EQ(Round(-2.675, 2), -2.68);
    EXPECT_DOUBLE_EQ(Round(1234.5678, 1), 1234.6);
    EXPECT_DOUBLE_EQ(Round(0.004, 2), 0.0);
    EXPECT_DOUBLE_EQ(Round(9.995, 2), 10.0);
    EXPECT_EQ(errorOf([] { Round(1.0, -1); }), 5);
    EXPECT_DOUBLE_EQ(Int(-2.5), -3);
    EXPECT_DOUBLE_EQ(Fix(-2.5), -2);
    EXPECT_DOUBLE_EQ(Int(2.9), 2);
}

struct NumberText {
    double x;
    const char16_t* cstr;
    const char16_t* str;
};
void PrintTo(const NumberText& c, std::ostream* os)
{
    *os << c.x;
}
class CStrCase : public testing::TestWithParam<NumberText> { };

TEST_P(CStrCase, GivesVbShortestText)
{
    EXPECT_EQ(CStr(GetParam().x), QString::fromUtf16(GetParam().cstr));
    EXPECT_EQ(Str(GetParam().x), QString::fromUtf16(GetParam().str));
}

INSTANTIATE_TEST_SUITE_P(Vb, CStrCase,
    testing::Values(NumberText { 0, u"0", u" 0" }, NumberText { 12, u"12", u" 12" },
        NumberText { -12, u"-12", u"-12" }, NumberText { 0.1, u"0.1", u" .1" },
        NumberText { -0.25, u"-0.25", u"-.25" }, NumberText { 1234.5, u"1234.5", u" 1234.5" },
        NumberText { 0.1 + 0.2, u"0.3", u" .3" },
        NumberText { 1.0 / 3, u"0.333333333333333", u" .333333333333333" },
        NumberText { 123456789012345, u"123456789012345", u" 123456789012345" },
        NumberText { 1e15, u"1E+15", u" 1E+15" }, NumberText { 1e16, u"1E+16", u" 1E+16" },
        NumberText { 1.5e20, u"1.5E+20", u" 1.5E+20" }, NumberText { 0.0001, u"0.0001", u" .0001" },
        NumberText { 0.00001, u"1E-05", u" 1E-05" }, NumberText { -0.0, u"0", u" 0" }));

namespace {

struct AmountText {
    const char16_t* text;
    std::optional<qint64> cents;
};

void PrintTo(const AmountText& c, std::ostream* os)
{
    *os << '"' << QString::fromUtf16(c.text).toStdString() << '"';
}

} // namespace

class AmountCentsCase : public testing::TestWithParam<AmountText> { };

TEST_P(AmountCentsCase, ReadsTheAmountExactly)
{
    EXPECT_EQ(AmountCents(QString::fromUtf16(GetParam().text)), GetParam().cents);
}

INSTANTIATE_TEST_SUITE_P(Vb, AmountCentsCase,
    testing::Values(
        // Thousands commas are what the program itself puts into a shown amount: they go first.
        AmountText { u"1,234.50", 123450 }, AmountText { u"1,2,3", 12300 },
        // Val stops at the first character that is not part of a number; nothing leads here.
        AmountText { u"$5", std::nullopt }, AmountText { u"(3.00)", std::nullopt },
        AmountText { u"", std::nullopt }, AmountText { u"abc", std::nullopt },
        AmountText { u"-", std::nullopt }, AmountText { u".", std::nullopt },
        // What leads is read, the rest ignored; blanks anywhere are dropped, as Val drops them.
        AmountText { u"12.50abc", 1250 }, AmountText { u"  -4.5", -450 }, AmountText { u"1 000.01", 100001 },
        AmountText { u"1.2.3", 120 }, AmountText { u"0", 0 }, AmountText { u"-0", 0 },
        AmountText { u".5", 50 }, AmountText { u"1e3", 100000 }, AmountText { u"2E", 200 },
        AmountText { u"&H1F", 3100 },
        // A third decimal rounds half away from zero, as Format's "0.00" shows it; the text is read
        // exactly, so 2.675 is not the double just below it.
        AmountText { u"0.005", 1 }, AmountText { u"-0.005", -1 }, AmountText { u"0.0049", 0 },
        AmountText { u"2.675", 268 }, AmountText { u"1.5E-2", 2 }, AmountText { u"1e-400", 0 },
        // Fifteen-digit amounts stay exact where a double would round them.
        AmountText { u"999999999999999.99", 99999999999999999 },
        AmountText { u"123,456,789,012,345.67", 12345678901234567 },
        AmountText { u"92233720368547758.07", std::numeric_limits<qint64>::max() }));

TEST(Vb, AmountCentsBeyond64BitsIsError6)
{
    EXPECT_EQ(errorOf([] { AmountCents(QStringLiteral("92233720368547758.08")); }), 6);
    EXPECT_EQ(errorOf([] { AmountCents(QStringLiteral("1e400")); }), 6);
    EXPECT_EQ(errorOf([] { AmountCents(QStringLiteral("92233720368547758.075")); }), 6);
}
