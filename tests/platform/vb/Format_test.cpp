#include "platform/vb/vb.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vexa::vb;

namespace {
struct NumberFormat {
    double x;
    const char16_t* fmt;
    const char16_t* expected;
};
void PrintTo(const NumberFormat& c, std::ostream* os)
{
    *os << c.x << " with \"" << QString::fromUtf16(c.fmt).toStdString() << '"';
}
} // namespace

class FormatNumber : public testing::TestWithParam<NumberFormat> { };

TEST_P(FormatNumber, AppliesVbPattern)
{
    EXPECT_EQ(
        Format(GetParam().x, QString::fromUtf16(GetParam().fmt)), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Vb, FormatNumber,
    testing::Values(
        // amounts as the program shows and stores them
        NumberFormat { 1234.5, u"###,###,##0.00", u"1,234.50" },
        NumberFormat { 0, u"###,###,##0.00", u"0.00" },
        NumberFormat { -1234567.891, u"###,###,##0.00", u"-1,234,567.89" },
        NumberFormat { 1234567890.5, u"###,###,##0.00", u"1,234,567,890.50" },
        NumberFormat { 12.345, u"###########0.00", u"12.35" },
        NumberFormat { 1.005, u"###########0.00", u"1.01" },
        NumberFormat { 0.5, u"###########0.00", u"0.50" },
        NumberFormat { -0.001, u"###########0.00", u"0.00" }, NumberFormat { -2.5, u"###########0", u"-3" },
        NumberFormat { 2.5, u"0", u"3" }, NumberFormat { 1234567, u"##,###,##0", u"1,234,567" },
        NumberFormat { 7, u"##0", u"7" }, NumberFormat { 1234.5, u"$##,##0.00", u"$1,234.50" },
        NumberFormat { -5, u"$#,##0.00", u"-$5.00" }, NumberFormat { 1234.5, u"#,##0", u"1,235" },
        NumberFormat { 1234.5, u"0.00", u"1234.50" }, NumberFormat { 0.25, u"#.##", u".25" },
        NumberFormat { 0.5, u".00", u".50" }, NumberFormat { 3.5, u".00", u"3.50" },
        // fixed-width numbers and literals between digit places
        NumberFormat { 123, u"00000", u"00123" }, NumberFormat { 1234567, u"00000", u"1234567" },
        NumberFormat { 123456789, u"000-00-0000", u"123-45-6789" },
        NumberFormat { 12345678, u"000-00-0000", u"012-34-5678" }, NumberFormat { 5, u"\"No. \"0", u"No. 5" },
        NumberFormat { 5, u"0\\%", u"5%" },
        // sections
        NumberFormat { 5, u"0.00;(0.00);\"Zero\"", u"5.00" },
        NumberFormat { -5, u"0.00;(0.00);\"Zero\"", u"(5.00)" },
        NumberFormat { 0, u"0.00;(0.00);\"Zero\"", u"Zero" },
        NumberFormat { -5, u"0.00;;\"Zero\"", u"-5.00" }, NumberFormat { 0, u"0.00;(0.00)", u"0.00" },
        // scaling, percent, exponent
        NumberFormat { 0.256, u"0.0%", u"25.6%" }, NumberFormat { 1234567, u"#,##0,", u"1,235" },
        NumberFormat { 1234.5, u"0.00E+00", u"1.23E+03" },
        NumberFormat { 0.000123, u"0.00E-00", u"1.23E-04" }, NumberFormat { 99.99, u"0.0E+0", u"1.0E+2" },
        // named formats
        NumberFormat { 1234.5, u"Currency", u"$1,234.50" },
        NumberFormat { -1234.5, u"Currency", u"($1,234.50)" },
        NumberFormat { 1234.567, u"Fixed", u"1234.57" }, NumberFormat { 1234.567, u"Standard", u"1,234.57" },
        NumberFormat { 0.5, u"Percent", u"50.00%" }, NumberFormat { 1234.5, u"General Number", u"1234.5" },
        NumberFormat { 1234.5, u"Scientific", u"1.23E+03" }, NumberFormat { 0, u"Yes/No", u"No" },
        NumberFormat { -1, u"True/False", u"True" }, NumberFormat { 0.1 + 0.2, u"", u"0.3" },
        // text formats on a number, dates from a serial number
        NumberFormat { 123, u"@@@@@", u"  123" }, NumberFormat { 41275, u"mm/dd/yyyy", u"01/01/2013" },
        NumberFormat { 41275.5, u"yyyy-mm-dd hh:nn", u"2013-01-01 12:00" }));

namespace {
struct DateFormat {
    QDateTime at;
    const char16_t* fmt;
    const char16_t* expected;
};
void PrintTo(const DateFormat& c, std::ostream* os)
{
    *os << '"' << QString::fromUtf16(c.fmt).toStdString() << '"';
}
const QDateTime kMorning(QDate(2013, 1, 5), QTime(9, 7, 3));
const QDateTime kEvening(QDate(2013, 11, 28), QTime(21, 45, 0));
} // namespace

class FormatDate : public testing::TestWithParam<DateFormat> { };

TEST_P(FormatDate, AppliesVbPattern)
{
    EXPECT_EQ(
        Format(GetParam().at, QString::fromUtf16(GetParam().fmt)), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Vb, FormatDate,
    testing::Values(DateFormat { kMorning, u"mm/dd/yyyy", u"01/05/2013" },
        DateFormat { kMorning, u"m/d/yyyy", u"1/5/2013" },
        DateFormat { kMorning, u"yyyy-mm-dd", u"2013-01-05" }, DateFormat { kMorning, u"mmddyy", u"010513" },
        DateFormat { kMorning, u"hh:nn", u"09:07" }, DateFormat { kEvening, u"hhmm", u"2145" },
        DateFormat { kMorning, u"yyyy-mm-dd--hhmm", u"2013-01-05--0907" },
        DateFormat { kMorning, u"hh:mm:ss", u"09:07:03" }, DateFormat { kEvening, u"h:nn AM/PM", u"9:45 PM" },
        DateFormat { kMorning, u"h:nn am/pm", u"9:07 am" },
        DateFormat { kMorning, u"Short Date", u"1/5/2013" },
        DateFormat { kMorning, u"Long Date", u"Saturday, January 5, 2013" },
        DateFormat { kEvening, u"Medium Date", u"28-Nov-13" },
        DateFormat { kEvening, u"Long Time", u"9:45:00 PM" },
        DateFormat { kEvening, u"Short Time", u"21:45" },
        DateFormat { kEvening, u"Medium Time", u"09:45 PM" },
        DateFormat { kEvening, u"General Date", u"11/28/2013 9:45:00 PM" },
        DateFormat { QDateTime(QDate(2013, 2, 1), QTime(0, 0)), u"", u"2/1/2013" },
        DateFormat { kMorning, u"ddd mmm d", u"Sat Jan 5" },
        DateFormat { kEvening, u"dddd mmmm", u"Thursday November" }, DateFormat { kEvening, u"q", u"4" },
        DateFormat { kEvening, u"\"Day \"y", u"Day 332" }, DateFormat { kMorning, u"w ww", u"7 1" },
        DateFormat { kMorning, u"yy\\m", u"13m" }));

TEST(Vb, FormatDateOnlyValue)
{
    EXPECT_EQ(Format(QDate(2013, 12, 31), QStringLiteral("mm/dd/yyyy")), QStringLiteral("12/31/2013"));
    EXPECT_EQ(Format(QDate(2013, 12, 31)), QStringLiteral("12/31/2013"));
}

namespace {
struct TextFormat {
    const char16_t* text;
    const char16_t* fmt;
    const char16_t* expected;
};
void PrintTo(const TextFormat& c, std::ostream* os)
{
    *os << '"' << QString::fromUtf16(c.text).toStdString() << "\" with \""
        << QString::fromUtf16(c.fmt).toStdString() << '"';
}
} // namespace

class FormatText : public testing::TestWithParam<TextFormat> { };

TEST_P(FormatText, FormatsNumbersDatesOrLeavesText)
{
    EXPECT_EQ(Format(QString::fromUtf16(GetParam().text), QString::fromUtf16(GetParam().fmt)),
        QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Vb, FormatText,
    testing::Values(TextFormat { u"1234.5", u"###,###,##0.00", u"1,234.50" },
        TextFormat { u"1,234.5", u"###,###,##0.00", u"1,234.50" },
        TextFormat { u" 12 ", u"###########0.00", u"12.00" },
        TextFormat { u"-0-", u"###,###,##0.00", u"-0-" },
        TextFormat { u"1.2.3", u"###,###,##0.00", u"1.2.3" }, TextFormat { u".", u"###,###,##0.00", u"." },
        TextFormat { u"", u"###,###,##0.00", u"" }, TextFormat { u"abc", u"0.00", u"abc" },
        TextFormat { u"123456789", u"000-00-0000", u"123-45-6789" },
        TextFormat { u"123456789", u"@@@-@@-@@@@", u"123-45-6789" },
        TextFormat { u"0012", u"@@@@@@", u"  0012" }, TextFormat { u"ab", u"!@@@@", u"ab  " },
        TextFormat { u"abc", u">", u"ABC" }, TextFormat { u"ABC", u"<&&&&", u"abc" },
        TextFormat { u"123456", u"@@@", u"123456" }, TextFormat { u"12345", u"&&&&&-&&&&", u"1-2345" },
        TextFormat { u"1/5/2013", u"yyyy-mm-dd", u"2013-01-05" },
        TextFormat { u"2013-01-05", u"mm/dd/yyyy", u"01/05/2013" }, TextFormat { u"007", u"", u"007" }));
