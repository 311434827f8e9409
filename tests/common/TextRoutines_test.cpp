/*
 * Covers the text routines of morvconst: character mapping, digit filters, cutting, token
 * splitting and the measuring of SQL values. Most are plain functions checked from tables. CutLeft
 * and StripLeadingSeparators also write to an argument, so both the result and the argument are
 * checked. NextToken remembers its text between calls, which makes the order of calls within those
 * tests part of what is tested.
 */
#include "common/morvconst.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace morvconst;
using namespace Qt::StringLiterals;

namespace {

struct MapCase {
    const char* name;
    QString (*fn)(QString);
    QString in;
    QString out;
};

// GoogleTest finds this overload through the type's namespace and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const MapCase& c, std::ostream* os)
{
    *os << c.name;
}

class MappingFamily : public testing::TestWithParam<MapCase> { };

TEST_P(MappingFamily, MapsEveryOccurrenceAndNothingElse)
{
    const MapCase& c = GetParam();
    EXPECT_EQ(c.fn(c.in), c.out) << c.name;
}

// Unmasking cannot tell a masked apostrophe from a quote that was typed: 12" becomes 12'. So
// masking and unmasking restore a text only if it held no double quote. The generated test names
// are index numbers because the case names contain blanks, which GoogleTest does not allow there.
INSTANTIATE_TEST_SUITE_P(Cases, MappingFamily,
    testing::Values(MapCase { "mask O'Brien's", ApostropheToQuote, u"O'Brien's"_s, u"O\"Brien\"s"_s },
        MapCase { "mask side by side", ApostropheToQuote, u"a''b"_s, u"a\"\"b"_s },
        MapCase { "unmask", QuoteToApostrophe, u"O\"Brien\"s"_s, u"O'Brien's"_s },
        MapCase { "unmask a typed quote", QuoteToApostrophe, u"12\" pipe"_s, u"12' pipe"_s },
        MapCase { "mask empty", ApostropheToQuote, QString(), QString() },
        MapCase { "commas", RemoveCommas, u"4,567.80"_s, u"4567.80"_s },
        MapCase { "dashes", RemoveDashes, u"123-45-6789"_s, u"123456789"_s },
        MapCase { "slashes", SlashToDash, u"01/02/2013"_s, u"01-02-2013"_s },
        MapCase { "illegal", RemoveIllegalCharacters, u"A&B (C) #9"_s, u"A&B C 9"_s },
        MapCase { "illegal all 24", RemoveIllegalCharacters, u"x$<>?|*:~`!@%^({[)}]+=;#_y"_s, u"xy"_s },
        MapCase { "illegal keeps", RemoveIllegalCharacters, u"a&,.-/'\" b"_s, u"a&,.-/'\" b"_s },
        MapCase { "no change, no trim", RemoveCommas, u"  Abc  "_s, u"  Abc  "_s }),
    [](const auto& info) { return std::to_string(info.index); });

// An e-mail masked on its way in reads as typed: each double quote an apostrophe, but for the pair that
// quotes a local part whole.
TEST(EmailAsTyped, EveryMaskedApostropheComesBackAndAQuotedLocalPartStays)
{
    // The quoting pair is kept when the first quote opens the text and the second stands right
    // before the @. In "ann".lee the second comes too early, so both turn into apostrophes; in
    // "ann o"dell" the outer two stay and the inner one changes.
    const struct {
        QString masked, typed;
    } cases[] = {
        { u"r.o\"dell@zeta.example"_s, u"r.o'dell@zeta.example"_s },
        { u"o\"dell\"s@zeta.example"_s, u"o'dell's@zeta.example"_s },
        { u"\"ann lee\"@zeta.example"_s, u"\"ann lee\"@zeta.example"_s },
        { u"\"ann o\"dell\"@zeta.example"_s, u"\"ann o'dell\"@zeta.example"_s },
        { u"\"ann@zeta.example"_s, u"'ann@zeta.example"_s },
        { u"\"ann\".lee@zeta.example"_s, u"'ann'.lee@zeta.example"_s },
        { u"ann@zeta.example"_s, u"ann@zeta.example"_s },
        { QString(), QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(EmailAsTyped(c.masked), c.typed) << c.masked.toStdString();
}

// The quick look for an illegal character answers as the removal does, character by character and
// for a text that holds one among others.
TEST(IllegalCharacters, TheLookTellsWhatTheRemovalDrops)
{
    // Compares the two routines for the first 768 code units, so a character added to one and
    // forgotten in the other fails here. The surrounding text catches a look that stops at the
    // first character.
    for (char16_t c = 0; c < 0x300; ++c) {
        const QString one(QChar { c });
        EXPECT_EQ(HoldsIllegalCharacters(one), RemoveIllegalCharacters(one) != one) << int(c);
        const QString among = u"Smith "_s + one + u" Jr"_s;
        EXPECT_EQ(HoldsIllegalCharacters(among), RemoveIllegalCharacters(among) != among) << int(c);
    }
    EXPECT_FALSE(HoldsIllegalCharacters(QString()));
}

TEST(DigitFilters, KeepDigitsInOrder)
{
    EXPECT_EQ(DigitsOnly(u"(555) 123-4567"_s), u"5551234567"_s);
    EXPECT_EQ(DigitsAndPointOnly(u"$4,567.80"_s), u"4567.80"_s);
    // Sign, point and exponent are dropped as characters, not read as a number: -1.5e3 leaves 153.
    EXPECT_EQ(DigitsOnly(u"-1.5e3"_s), u"153"_s);
    EXPECT_EQ(DigitsOnly(u"abc"_s), QString());
    EXPECT_EQ(DigitsAndPointOnly(QString()), QString());
}

struct CutCase {
    QString text;
    int count;
    QString result;
    QString rest;
};

class CutLeftCases : public testing::TestWithParam<CutCase> { };

TEST_P(CutLeftCases, ReturnsHeadAndKeepsRest)
{
    CutCase c = GetParam();
    // CutLeft shortens the string it is given, so it gets a local one that can be compared with
    // the expected rest.
    QString text = c.text;
    EXPECT_EQ(CutLeft(text, c.count), c.result);
    EXPECT_EQ(text, c.rest);
}

// A count past the end takes the whole text; zero or a negative count takes nothing and leaves the
// text as it was.
INSTANTIATE_TEST_SUITE_P(Cases, CutLeftCases,
    testing::Values(CutCase { u"abcdef"_s, 2, u"ab"_s, u"cdef"_s },
        CutCase { u"abcdef"_s, 6, u"abcdef"_s, QString() },
        CutCase { u"abcdef"_s, 9, u"abcdef"_s, QString() },
        CutCase { u"abcdef"_s, 0, QString(), u"abcdef"_s },
        CutCase { u"abcdef"_s, -1, QString(), u"abcdef"_s }, CutCase { QString(), 3, QString(), QString() }));

TEST(NextToken, HandsOutTokensOfOneParse)
{
    // A call with text starts a parse, and calls with empty text continue it; an empty delimiter
    // keeps the last one. The third result is the empty field between two commas, the fifth the
    // end of the text. Both are empty, so the result alone does not tell a caller which it is.
    EXPECT_EQ(NextToken(u"a,b,,c"_s, u","_s), u"a"_s);
    EXPECT_EQ(NextToken({}, {}), u"b"_s);
    EXPECT_EQ(NextToken({}, {}), QString());
    EXPECT_EQ(NextToken({}, {}), u"c"_s);
    EXPECT_EQ(NextToken({}, {}), QString());
}

TEST(NextToken, TakesTemplatesApart)
{
    // The binding classes: statement and condition first, then the markers of the first part.
    EXPECT_EQ(NextToken(u"SELECT A <<X>>, B <<Y>> FROM T WHERE ID = 1"_s, u" WHERE "_s),
        u"SELECT A <<X>>, B <<Y>> FROM T"_s);
    EXPECT_EQ(NextToken({}, {}), u"ID = 1"_s);

    // The text begins with the delimiter, so the first token is empty. The next call reads up to
    // >> and gets NAME. The last finds no further << and returns the rest.
    EXPECT_EQ(NextToken(u"<<NAME>> x"_s, u"<<"_s), QString());
    EXPECT_EQ(NextToken({}, u">>"_s), u"NAME"_s);
    EXPECT_EQ(NextToken({}, u"<<"_s), u"x"_s); // leading blank dropped, trailing end
}

TEST(NextToken, EmptyTextContinuesAndNewTextRestarts)
{
    EXPECT_EQ(NextToken(u"a b;c"_s, u" "_s), u"a"_s);
    EXPECT_EQ(NextToken({}, u";"_s), u"b"_s); // new delimiter, same parse
    EXPECT_EQ(NextToken(u"x|y"_s, u"|"_s), u"x"_s); // the rest "c" is discarded
    EXPECT_EQ(NextToken({}, {}), u"y"_s);
    EXPECT_EQ(NextToken({}, {}), QString());
}

TEST(NextToken, KeepsTrailingBlanksBeforeDelimiterOnly)
{
    // Leading blanks go in both tokens. Trailing blanks stay when a delimiter follows, but are
    // trimmed from the last token.
    EXPECT_EQ(NextToken(u"  ab  ,cd  "_s, u","_s), u"ab  "_s);
    EXPECT_EQ(NextToken({}, {}), u"cd"_s);
}

TEST(DataLength, NullSpellingsAndBlanks)
{
    // The spellings of an empty SQL value count as no data, but NULL only in capitals: "null" is
    // four characters of text. Blanks at the ends are not counted, while a tab is.
    EXPECT_EQ(DataLength(u"NULL"_s), 0);
    EXPECT_EQ(DataLength(u"''"_s), 0);
    EXPECT_EQ(DataLength(u"##"_s), 0);
    EXPECT_EQ(DataLength(u"   "_s), 0);
    EXPECT_EQ(DataLength(u" ab "_s), 2);
    EXPECT_EQ(DataLength(u"null"_s), 4);
    EXPECT_EQ(DataLength(u"\tab"_s), 3);
}

TEST(StripLeadingSeparators, DropsTabsBlanksAndOneComma)
{
    bool flag = false;
    // Tab, blank and comma are removed, then stripping stops, so the blank after the comma stays.
    // The flag reports that a comma was dropped; a comma further inside the text does not set it.
    EXPECT_EQ(StripLeadingSeparators(u"\t , x"_s, flag), u" x"_s);
    EXPECT_TRUE(flag);

    flag = false;
    EXPECT_EQ(StripLeadingSeparators(u"x, y"_s, flag), u"x, y"_s);
    EXPECT_FALSE(flag);
    flag = true;
    EXPECT_EQ(StripLeadingSeparators(u"NULL"_s, flag), u"NULL"_s);
    EXPECT_TRUE(flag); // never cleared
    EXPECT_EQ(StripLeadingSeparators(QString(), flag), QString());
    flag = false;
    EXPECT_EQ(StripLeadingSeparators(u",,x"_s, flag), u",x"_s);
    EXPECT_TRUE(flag);
}

} // namespace
