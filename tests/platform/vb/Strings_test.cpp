/*
 * Checks the VB-style string functions and the error object they throw, mostly at the edges:
 * one-based positions, clamped lengths, empty and null text, single-byte character codes. Mid,
 * InStr and the error texts run from parameter tables, each with a PrintTo that shows the failing
 * row; the rest are plain tests. Calls with bad arguments go through errorNumber, which turns a
 * thrown VbError into a number to compare.
 */
#include "platform/vb/vb.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vexa::vb;

namespace {
// Gives 0 when f returns normally, so an expected 0 means the call was accepted. An exception of
// another type is not caught here and fails the test.
int errorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const VbError& e) {
        return e.number;
    }
    return 0;
}
} // namespace

TEST(VbStrings, TrimStripsSpacesOnly)
{
    EXPECT_EQ(Trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    // The tab and the line feed stand at the ends and shield the spaces next to them, so nothing
    // is removed; QString::trimmed would cut this down to "a".
    EXPECT_EQ(Trim(QStringLiteral("\t a \n")), QStringLiteral("\t a \n"));
    EXPECT_EQ(LTrim(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(RTrim(QStringLiteral("  a ")), QStringLiteral("  a"));
    // Qt's == takes a null and an empty string as equal, so this asks for no characters, not for a
    // null result.
    EXPECT_EQ(Trim(QStringLiteral("   ")), QString());
}

struct MidCase {
    const char16_t* s;
    qint64 start;
    qint64 length;
    const char16_t* expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MidCase; without it a failing row is printed as raw bytes.
void PrintTo(const MidCase& c, std::ostream* os)
{
    *os << '"' << QString::fromUtf16(c.s).toStdString() << "\" " << c.start << ' ' << c.length;
}

class VbMid : public testing::TestWithParam<MidCase> { };

TEST_P(VbMid, TakesCharactersFromOneBasedStart)
{
    const auto& c = GetParam();
    EXPECT_EQ(Mid(QString::fromUtf16(c.s), c.start, c.length), QString::fromUtf16(c.expected));
}

// A length of -1 asks for the rest of the text. Of six characters, start 5 with length 10 leaves
// "ef"; start 7, one past the end, and start 100 give empty text, not an error.
INSTANTIATE_TEST_SUITE_P(VbStrings, VbMid,
    testing::Values(MidCase { u"abcdef", 1, -1, u"abcdef" }, MidCase { u"abcdef", 3, -1, u"cdef" },
        MidCase { u"abcdef", 3, 2, u"cd" }, MidCase { u"abcdef", 5, 10, u"ef" },
        MidCase { u"abcdef", 7, 1, u"" }, MidCase { u"abcdef", 100, -1, u"" },
        MidCase { u"abcdef", 2, 0, u"" }, MidCase { u"", 1, 5, u"" }));

// UCase gives what QString::toUpper gives, text already in capitals included, and keeps a null text
// null (bound, it stays NULL).
TEST(VbStrings, UCaseIsQtsUpperCase)
{
    // The four marks are the ASCII neighbours of the letter ranges: a range test one too wide
    // would turn the grave accent (0x60) into '@' (0x40). The sharp s becomes "SS", so the result
    // can be longer than the input.
    for (const QString& text :
        { QString(), QStringLiteral(""), QStringLiteral("ABC-12 X"), QStringLiteral("aBc"),
            QStringLiteral("z"), QStringLiteral("`{@["), QStringLiteral("\u00E9t\u00E9"),
            QStringLiteral("STRA\u00DFE"), QStringLiteral("\u017Fo"), QStringLiteral("\u00C9T\u00C9") }) {
        EXPECT_EQ(UCase(text), text.toUpper()) << text.toStdString();
        // Needed beside the comparison above, which cannot tell null from empty.
        EXPECT_EQ(UCase(text).isNull(), text.isNull()) << text.toStdString();
    }
}

TEST(VbStrings, BadArgumentsAreError5)
{
    EXPECT_EQ(errorNumber([] { Mid(QStringLiteral("abc"), 0); }), 5);
    EXPECT_EQ(errorNumber([] { Mid(QStringLiteral("abc"), 1, -2); }), 0); // negative length: to the end
    EXPECT_EQ(errorNumber([] { Left(QStringLiteral("abc"), -1); }), 5);
    EXPECT_EQ(errorNumber([] { Right(QStringLiteral("abc"), -1); }), 5);
    EXPECT_EQ(errorNumber([] { InStr(0, QStringLiteral("abc"), QStringLiteral("a")); }), 5);
    EXPECT_EQ(errorNumber([] { Asc(QString()); }), 5);
    EXPECT_EQ(errorNumber([] { Chr(256); }), 5);
    EXPECT_EQ(errorNumber([] { Space(-1); }), 5);
}

TEST(VbStrings, LeftRightClampToLength)
{
    EXPECT_EQ(Left(QStringLiteral("abc"), 2), QStringLiteral("ab"));
    EXPECT_EQ(Left(QStringLiteral("abc"), 9), QStringLiteral("abc"));
    EXPECT_EQ(Right(QStringLiteral("abc"), 2), QStringLiteral("bc"));
    EXPECT_EQ(Right(QStringLiteral("abc"), 0), QString());
    EXPECT_EQ(Len(QStringLiteral("abc")), 3);
}

struct InStrCase {
    qint64 start;
    const char16_t* s1;
    const char16_t* s2;
    qint64 expected;
};
void PrintTo(const InStrCase& c, std::ostream* os)
{
    *os << c.start << " \"" << QString::fromUtf16(c.s1).toStdString() << "\" \""
        << QString::fromUtf16(c.s2).toStdString() << '"';
}

class VbInStr : public testing::TestWithParam<InStrCase> { };

TEST_P(VbInStr, FindsOneBasedPosition)
{
    const auto& c = GetParam();
    EXPECT_EQ(InStr(c.start, QString::fromUtf16(c.s1), QString::fromUtf16(c.s2)), c.expected);
}

// The result counts from the beginning of s1, not from the start argument: searching "abcabc" from
// 4 finds "c" at 6. An empty s2 is found at the start position while that lies inside s1, so in
// "abc" 3 gives 3 but 4 gives 0.
INSTANTIATE_TEST_SUITE_P(VbStrings, VbInStr,
    testing::Values(InStrCase { 1, u"abcabc", u"c", 3 }, InStrCase { 4, u"abcabc", u"c", 6 },
        InStrCase { 1, u"abc", u"x", 0 }, InStrCase { 1, u"abc", u"C", 0 }, InStrCase { 1, u"abc", u"", 1 },
        InStrCase { 3, u"abc", u"", 3 }, InStrCase { 4, u"abc", u"", 0 }, InStrCase { 1, u"", u"", 0 },
        InStrCase { 1, u"", u"a", 0 }, InStrCase { 9, u"abc", u"a", 0 }, InStrCase { 1, u"a-b", u"-", 2 }));

TEST(VbStrings, InStrWithoutStartAndTextCompare)
{
    EXPECT_EQ(InStr(QStringLiteral("xyz"), QStringLiteral("z")), 3);
    EXPECT_EQ(InStr(QStringLiteral("xyz"), QStringLiteral("Y"), Qt::CaseInsensitive), 2);
}

TEST(VbStrings, ReplaceSpaceStringChrAsc)
{
    EXPECT_EQ(Replace(QStringLiteral("12/34/5"), QStringLiteral("/"), QStringLiteral("-")),
        QStringLiteral("12-34-5"));
    EXPECT_EQ(Replace(QStringLiteral("abc"), QString(), QStringLiteral("-")), QStringLiteral("abc"));
    EXPECT_EQ(Replace(QStringLiteral("a--b"), QStringLiteral("-"), QString()), QStringLiteral("ab"));
    EXPECT_EQ(Space(3), QStringLiteral("   "));
    EXPECT_EQ(String(3, QStringLiteral("xy")), QStringLiteral("xxx"));
    EXPECT_EQ(String(2, QChar(u'0')), QStringLiteral("00"));
    EXPECT_EQ(Chr(34), QStringLiteral("\""));
    // Codes follow Windows-1252, not Latin-1: 150 is the en dash U+2013, and Asc has to lead back
    // from it to 150. Code 233 is the same letter in both.
    EXPECT_EQ(Chr(150), QString(QChar(0x2013)));
    EXPECT_EQ(Chr(233), QString(QChar(0xE9)));
    EXPECT_EQ(Asc(QString(QChar(0x2013))), 150);
    EXPECT_EQ(Asc(QStringLiteral("A")), 65);
    EXPECT_EQ(UCase(QStringLiteral("abc é")), QStringLiteral("ABC É"));
    EXPECT_EQ(LCase(QStringLiteral("ABC")), QStringLiteral("abc"));
}

struct ErrorText {
    int number;
    const char* text;
};
void PrintTo(const ErrorText& c, std::ostream* os)
{
    *os << c.number;
}
class VbErrorText : public testing::TestWithParam<ErrorText> { };

TEST_P(VbErrorText, HasStandardDescription)
{
    const VbError e(GetParam().number);
    EXPECT_EQ(e.number, GetParam().number);
    EXPECT_EQ(e.description, QString::fromUtf8(GetParam().text));
}

// The errors are built from the number alone, so the text comes from VbError itself. The last row,
// 1234, has no text of its own and gets the general one.
INSTANTIATE_TEST_SUITE_P(VbErrors, VbErrorText,
    testing::Values(ErrorText { 5, "Invalid procedure call or argument" }, ErrorText { 6, "Overflow" },
        ErrorText { 9, "Subscript out of range" }, ErrorText { 11, "Division by zero" },
        ErrorText { 13, "Type mismatch" }, ErrorText { 52, "Bad file name or number" },
        ErrorText { 53, "File not found" }, ErrorText { 55, "File already open" },
        ErrorText { 57, "Device I/O error" }, ErrorText { 58, "File already exists" },
        ErrorText { 61, "Disk full" }, ErrorText { 62, "Input past end of file" },
        ErrorText { 67, "Too many files" }, ErrorText { 70, "Permission denied" },
        ErrorText { 75, "Path/File access error" }, ErrorText { 76, "Path not found" },
        ErrorText { 91, "Object variable or With block variable not set" },
        ErrorText { 94, "Invalid use of Null" }, ErrorText { 3265, "Item not found in this collection." },
        ErrorText { 32755, "Cancel was selected." },
        ErrorText { 1234, "Application-defined or object-defined error" }));

TEST(VbErrors, OwnDescriptionWinsAndWhatCarriesBoth)
{
    const VbError e(3022, QStringLiteral("Duplicate key"));
    EXPECT_EQ(e.description, QStringLiteral("Duplicate key"));
    // EXPECT_STREQ compares the characters; EXPECT_EQ would compare the two pointers.
    EXPECT_STREQ(e.what(), "3022: Duplicate key");
}
