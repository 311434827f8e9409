/*
 * Checks how number format codes turn a cell's number or text into the string a spreadsheet shows.
 * Four tables of cases run through one parameterised test body, which builds a formatter from each
 * code and compares its output with the expected string. The plain tests after them cover what the
 * tables cannot pass: built-in format ids, the 1904 date system and text cells.
 */
#include "platform/workbook/NumberFormat.h"

#include <gtest/gtest.h>

using vexa::wb::NumberFormat;

namespace {

struct NumberCase {
    const char* code;
    double value;
    const char* shown;
};

// Must stay in the same namespace as NumberCase: googletest finds it by argument-dependent lookup
// and would otherwise print a failing parameter as raw bytes.
std::ostream& operator<<(std::ostream& os, const NumberCase& c)
{
    return os << '"' << c.code << "\" " << c.value << " -> \"" << c.shown << '"';
}

class NumberFormatCase : public ::testing::TestWithParam<NumberCase> { };

TEST_P(NumberFormatCase, ShowsTheValueAsTheSpreadsheetDoes)
{
    const NumberCase& c = GetParam();
    // The std::string on the left makes this compare characters; two const char* operands would
    // compare addresses.
    EXPECT_EQ(NumberFormat(QString::fromUtf8(c.code)).format(c.value).toStdString(), c.shown);
}

// An empty code behaves as General. Results fit in 11 characters, point included: 666.6666667 is
// cut there, the 11 digits of 12345678901 stay, and a twelfth digit switches to an exponent.
INSTANTIATE_TEST_SUITE_P(General, NumberFormatCase,
    ::testing::Values(NumberCase { "", 123456789, "123456789" }, NumberCase { "General", 1234.5, "1234.5" },
        NumberCase { "", 0.1 + 0.2, "0.3" }, NumberCase { "", 1.0 / 3, "0.333333333" },
        NumberCase { "", 2.0 / 3 * 1000, "666.6666667" }, NumberCase { "", 12345678901, "12345678901" },
        NumberCase { "", 123456789012, "1.23457E+11" }, NumberCase { "", -5, "-5" },
        NumberCase { "", 0, "0" }, NumberCase { "", 0.00001234, "1.234E-05" },
        NumberCase { "", 1e20, "1E+20" }));

// Rounding follows the decimal form: 1.005 is stored slightly below that value yet gives 1.01. A
// result that rounds to zero loses its minus sign. A trailing comma divides by 1000, so 1234567
// becomes 1234.567 and shows 1,235. "##0.0E+0" keeps the exponent a multiple of three.
INSTANTIATE_TEST_SUITE_P(Digits, NumberFormatCase,
    ::testing::Values(NumberCase { "0", 2.5, "3" }, NumberCase { "0", -2.5, "-3" },
        NumberCase { "0.00", 1.005, "1.01" }, NumberCase { "0.00", 3, "3.00" },
        NumberCase { "0.00", -0.001, "0.00" }, NumberCase { "#,##0", 1234567, "1,234,567" },
        NumberCase { "#,##0", 0, "0" }, NumberCase { "#,##0", 999.5, "1,000" },
        NumberCase { "#,##0.00", 1234.5, "1,234.50" }, NumberCase { "#,##0.00", -1234.5, "-1,234.50" },
        NumberCase { "#,##0,", 1234567, "1,235" }, NumberCase { "0.0#", 1.5, "1.5" },
        NumberCase { "0.0#", 1.567, "1.57" }, NumberCase { "#", 0, "" }, NumberCase { "@", 123, "123" },
        NumberCase { "0%", 0.256, "26%" }, NumberCase { "0.00%", 0.256, "25.60%" },
        NumberCase { "0.00E+00", 12345, "1.23E+04" }, NumberCase { "0.00E+00", 0.00012, "1.20E-04" },
        NumberCase { "##0.0E+0", 12345, "12.3E+3" },
        NumberCase { "0%", -4e307, "########" }, // found by fuzzing: scaled past a double
        NumberCase { "0.0E+0", 1e-320, "1.0E-320" }));

// Digits fill the placeholders from the right, so 12345678 gains a leading zero as 012-34-5678,
// and surplus digits stay in front. A negative section gets the magnitude and supplies its own
// sign or brackets; "_)" leaves a space.
INSTANTIATE_TEST_SUITE_P(Patterns, NumberFormatCase,
    ::testing::Values(NumberCase { "00000", 2134, "02134" }, NumberCase { "00000", 123456, "123456" },
        NumberCase { "000-00-0000", 123456789, "123-45-6789" },
        NumberCase { "000-00-0000", 12345678, "012-34-5678" },
        NumberCase { "00-0000000", 123456789, "12-3456789" },
        NumberCase { "00000-0000", 21341234, "02134-1234" },
        NumberCase { "(000) 000-0000", 2025550123, "(202) 555-0123" }, NumberCase { "\"Box \"0", 7, "Box 7" },
        NumberCase { "\\$0.00", 5, "$5.00" }, NumberCase { "$#,##0.00_);($#,##0.00)", 1234.5, "$1,234.50 " },
        NumberCase { "$#,##0.00_);($#,##0.00)", -1234.5, "($1,234.50)" },
        NumberCase { "0.00;[Red]-0.00;\"zero\"", 0, "zero" },
        NumberCase { "0.00;[Red]-0.00;\"zero\"", -1, "-1.00" },
        NumberCase { "[>=1000]#,##0;0.0", 2500, "2,500" }, NumberCase { "[>=1000]#,##0;0.0", 25, "25.0" }));

// Serial 60 is the 29 February 1900 that spreadsheets count although the calendar had none, so 61
// is 1 March. "[h]" counts elapsed hours: 1.5 days give 36. A negative serial has no date and
// shows as hashes.
INSTANTIATE_TEST_SUITE_P(Dates, NumberFormatCase,
    ::testing::Values(NumberCase { "m/d/yyyy", 41275, "1/1/2013" },
        NumberCase { "m/d/yyyy", 60, "2/29/1900" }, NumberCase { "m/d/yyyy", 61, "3/1/1900" },
        NumberCase { "m/d/yyyy", 1, "1/1/1900" },
        NumberCase { "mm/dd/yyyy h:mm:ss", 41275.5, "01/01/2013 12:00:00" },
        NumberCase { "d-mmm-yy", 41275, "1-Jan-13" }, NumberCase { "mmmm d, yyyy", 41348, "March 15, 2013" },
        NumberCase { "dddd", 41275, "Tuesday" }, NumberCase { "[$-409]m/d/yyyy", 41275, "1/1/2013" },
        NumberCase { "yyyy-mm-dd hh:mm", 41275.25, "2013-01-01 06:00" },
        NumberCase { "h:mm AM/PM", 0.75, "6:00 PM" }, NumberCase { "h:mm:ss am/pm", 0.0, "12:00:00 am" },
        NumberCase { "[h]:mm:ss", 1.5, "36:00:00" }, NumberCase { "mm:ss.0", 61.5 / 86400, "01:01.5" },
        NumberCase { "m/d/yyyy", -1, "########" }));

TEST(NumberFormat, BuiltinIdsAreTheUsCodes)
{
    EXPECT_EQ(NumberFormat(NumberFormat::builtinCode(14)).format(41275), QStringLiteral("1/1/2013"));
    EXPECT_EQ(NumberFormat(NumberFormat::builtinCode(4)).format(1234.5), QStringLiteral("1,234.50"));
    EXPECT_TRUE(NumberFormat::builtinCode(0).isEmpty());
    EXPECT_TRUE(NumberFormat::builtinCode(200).isEmpty());
    EXPECT_TRUE(NumberFormat(NumberFormat::builtinCode(22)).isDate());
    EXPECT_FALSE(NumberFormat(NumberFormat::builtinCode(2)).isDate());
}

TEST(NumberFormat, DatesCountFrom1904WhenTheWorkbookSaysSo)
{
    EXPECT_EQ(NumberFormat(QStringLiteral("m/d/yyyy")).format(0, true), QStringLiteral("1/1/1904"));
    // The same day as serial 41275 in the 1900 system: the two counts lie 1462 days apart.
    EXPECT_EQ(NumberFormat(QStringLiteral("m/d/yyyy")).format(39813, true), QStringLiteral("1/1/2013"));
}

TEST(NumberFormat, TextCellsKeepTheirTextOrTakeTheTextSection)
{
    EXPECT_EQ(NumberFormat(QStringLiteral("@")).formatText(QStringLiteral("02134")), QStringLiteral("02134"));
    // Without a text section, the text passes through unchanged.
    EXPECT_EQ(NumberFormat(QStringLiteral("0.00")).formatText(QStringLiteral("n/a")), QStringLiteral("n/a"));
    // The fourth section applies to text, with "@" standing for the cell's content.
    EXPECT_EQ(NumberFormat(QStringLiteral("0;-0;0;\"Ref \"@")).formatText(QStringLiteral("x")),
        QStringLiteral("Ref x"));
}

} // namespace
