/*
 * Pins down the counting and placing arithmetic of morvconst with tables of inputs and results.
 * Stepping one character reports a carry, and the cases for whole codes show that carry moving
 * leftwards. Column letters and window positions are plain calculations checked at their limits.
 */
#include "common/morvconst.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace morvconst;
using namespace Qt::StringLiterals;

namespace {

struct CharCase {
    QString in;
    QString out;
    bool carry;
};

class IncrementCharacterCases : public testing::TestWithParam<CharCase> { };

TEST_P(IncrementCharacterCases, StepsWithCarry)
{
    const CharCase& c = GetParam();
    bool carry = !c.carry; // must be set either way
    EXPECT_EQ(IncrementCharacter(c.in, carry), c.out) << c.in.toStdString();
    EXPECT_EQ(carry, c.carry) << c.in.toStdString();
}

// 9, z and Z wrap to the start of their own group and carry. Anything that is no ASCII letter or
// digit, the accented letter included, gives empty text and no carry.
INSTANTIATE_TEST_SUITE_P(Cases, IncrementCharacterCases,
    testing::Values(CharCase { u"0"_s, u"1"_s, false }, CharCase { u"8"_s, u"9"_s, false },
        CharCase { u"9"_s, u"0"_s, true }, CharCase { u"a"_s, u"b"_s, false },
        CharCase { u"z"_s, u"a"_s, true }, CharCase { u"Y"_s, u"Z"_s, false },
        CharCase { u"Z"_s, u"A"_s, true }, CharCase { u" "_s, QString(), false },
        CharCase { u"-"_s, QString(), false }, CharCase { QString(), QString(), false },
        CharCase { u"\u00e9"_s, QString(), false }));

class IncrementAlphaNumericCases : public testing::TestWithParam<std::pair<QString, QString>> { };

TEST_P(IncrementAlphaNumericCases, AddsOne)
{
    EXPECT_EQ(IncrementAlphaNumeric(GetParam().first), GetParam().second) << GetParam().first.toStdString();
}

// Counting runs from the right while there is a carry. "Az": z becomes a and carries, A becomes B.
// A carry past the left end puts a 1 in front, even before letters: "zz" gives "1aa". In "AB-9"
// the carry reaches the dash, which steps to empty text and stops it, hence "AB0"; the blank in "
// 5" is never reached and stays.
INSTANTIATE_TEST_SUITE_P(Cases, IncrementAlphaNumericCases,
    testing::Values(std::pair { QString(), u"1"_s }, std::pair { u"7"_s, u"8"_s },
        std::pair { u"9"_s, u"10"_s }, std::pair { u"99"_s, u"100"_s }, std::pair { u"109"_s, u"110"_s },
        std::pair { u"0"_s, u"1"_s }, std::pair { u"A9"_s, u"B0"_s }, std::pair { u"Az"_s, u"Ba"_s },
        std::pair { u"Z"_s, u"1A"_s }, std::pair { u"zz"_s, u"1aa"_s }, std::pair { u"z9"_s, u"1a0"_s },
        std::pair { u"AB-9"_s, u"AB0"_s }, std::pair { u"AB-"_s, u"AB"_s }, std::pair { u" 5"_s, u" 6"_s },
        std::pair { u"32767"_s, u"32768"_s }));

TEST(ColumnLetter, NamesColumnsOneToNinety)
{
    // Column 79 is the first after three blocks of 26, hence CA. Numbers below 1 or above 90 give
    // empty text.
    const std::pair<int, const char16_t*> cases[] = { { 1, u"A" }, { 26, u"Z" }, { 27, u"AA" }, { 52, u"AZ" },
        { 53, u"BA" }, { 78, u"BZ" }, { 79, u"CA" }, { 90, u"CL" }, { 91, u"" }, { 0, u"" }, { -3, u"" } };
    for (const auto& [column, letters] : cases)
        EXPECT_EQ(ColumnLetter(column), QString::fromUtf16(letters)) << column;
}

struct PlaceCase {
    const char* what;
    TwipsPosition got;
    TwipsPosition want;
};

TEST(Placement, TwipsArithmetic)
{
    // Results are top, then left. Top right: 12000 - 4000 - 10 = 7990, and a negative left is
    // kept. The other two stop at 0. Centring halves what remains: (16000 - 6400 - 5000) / 2 =
    // 2300. Halves round to the even number, so 2.5 and 1.5 both give 2, 3.5 gives 4 and 0.5 gives
    // 0.
    const PlaceCase cases[] = {
        { "top right", PlaceTopRight(12000, 4000), { 10, 7990 } },
        { "top right, wider than background", PlaceTopRight(3000, 4000), { 10, -1010 } },
        { "bottom left", PlaceBottomLeft(9000, 3000), { 3900, 100 } },
        { "bottom left, too tall", PlaceBottomLeft(4000, 3000), { 0, 100 } },
        { "centre", CenterOnMain(16000, 12000, 5000, 4000), { 2000, 2300 } },
        { "centre, too large", CenterOnMain(8000, 6000, 5000, 4000), { 0, 0 } },
        { "centre, odd halves to even", CenterOnMain(6400 + 5 + 1000, 4000 + 3 + 1000, 1000, 1000),
            { 2, 2 } },
        { "centre, odd halves to even up", CenterOnMain(6400 + 7 + 1000, 4000 + 1 + 1000, 1000, 1000),
            { 0, 4 } },
    };
    for (const PlaceCase& c : cases) {
        EXPECT_EQ(c.got.top, c.want.top) << c.what;
        EXPECT_EQ(c.got.left, c.want.left) << c.what;
    }
}

} // namespace
