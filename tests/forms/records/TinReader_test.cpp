// The TIN reader's key rule for a dash and its layout of bare digits, by themselves: where a dash typed
// turns the SSN/FID box, what the box then shows and where the caret stands, and what a layout of bare
// digits leaves alone; the blanks around a TIN it drops, and the kind an emptied box takes back.
#include "forms/records/TinReader.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms;

namespace {

TEST(TinReader, ADashTurnsTheKindOnlyWhereTheOtherKindHasOne)
{
    const struct {
        const char* name;
        QString text;
        int selStart, selLen;
        bool ssn, ssnOnly;
        std::optional<TinTurned> turned;
    } cases[] = {
        { "after the second digit, on SSN", u"84"_s, 2, 0, true, false, TinTurned { false, u"84-"_s, 3 } },
        { "after the second, between digits", u"847-77-1234"_s, 2, 0, true, false,
            TinTurned { false, u"84-7771234"_s, 3 } },
        { "after the second, over a selection", u"847-77-1234"_s, 2, 2, true, false,
            TinTurned { false, u"84-771234"_s, 3 } },
        { "after the third, on FID", u"12-3"_s, 4, 0, false, false, TinTurned { true, u"123-"_s, 4 } },
        { "after the fifth, on FID", u"12-345"_s, 6, 0, false, false, TinTurned { true, u"123-45-"_s, 7 } },
        { "after the second, already FID", u"84-"_s, 3, 0, false, false, std::nullopt },
        { "after the third, already SSN", u"123-"_s, 4, 0, true, false, std::nullopt },
        { "after the first digit", u"8"_s, 1, 0, true, false, std::nullopt },
        { "after the fourth digit, on FID", u"12-34"_s, 5, 0, false, false, std::nullopt },
        { "over the whole TIN", u"847-77-1234"_s, 0, 11, true, false, std::nullopt },
        { "after the second, SSN only", u"84"_s, 2, 0, true, true, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TinTurned> turned
            = tinKeyTyped(c.text, c.selStart, c.selLen, u'-', c.ssn, c.ssnOnly);
        ASSERT_EQ(turned.has_value(), c.turned.has_value());
        if (!turned)
            continue;
        EXPECT_EQ(turned->ssn, c.turned->ssn);
        EXPECT_EQ(turned->text, c.turned->text);
        EXPECT_EQ(turned->caret, c.turned->caret);
    }
    EXPECT_FALSE(tinKeyTyped(u"84"_s, 2, 0, u'7', true, false)) << "a digit is the layout's";
}

TEST(TinReader, NineBareDigitsAreLaidOutAndNothingElse)
{
    EXPECT_EQ(tinShownAs(u"847771234"_s, true), u"847-77-1234"_s);
    EXPECT_EQ(tinShownAs(u"847771234"_s, false), u"84-7771234"_s);
    EXPECT_EQ(tinShownAs(u" 847771234 "_s, true), u"847-77-1234"_s);
    for (const QString& kept : { u"84777123"_s, u"8477712345"_s, u"84-7771234"_s, u"847-77-1234"_s,
             u"8477-71234"_s, u"84777123x"_s, QString() }) {
        EXPECT_EQ(tinShownAs(kept, true), kept) << kept.toStdString();
        EXPECT_EQ(tinShownAs(kept, false), kept) << kept.toStdString();
    }
}

// Blanks of every kind around a TIN (a plain, a no-break, a thin, an ideographic space, a tab) are no
// part of it, wherever it comes from; one inside it is, and so is any other character.
TEST(TinReader, TheBlanksAroundATinAreNoPartOfIt)
{
    const AppendRules family; // by its shape: an SSN or an EIN
    AppendRules ssnOnly;
    ssnOnly.tin.rule = ImportTinRule::SsnShape;
    const struct {
        QString text, trimmed;
    } cases[] = {
        { u" 84-7771234"_s, u"84-7771234"_s },
        { u"84-7771234 "_s, u"84-7771234"_s },
        { u"\u00A084-7771234\t"_s, u"84-7771234"_s },
        { u"\t\u2009412-55-6701\u3000"_s, u"412-55-6701"_s },
        { u"\u202F412-55-6701\u2007"_s, u"412-55-6701"_s },
        { u"412-55-6701"_s, u"412-55-6701"_s },
        { u"412 55 6701"_s, u"412 55 6701"_s },
        { u"\u200B412-55-6701"_s, u"\u200B412-55-6701"_s },
        { u"\n412-55-6701"_s, u"\n412-55-6701"_s },
        { u" \u00A0 "_s, QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(trimTin(c.text), c.trimmed);
        EXPECT_EQ(tinHasBlankAround(c.text), c.text != c.trimmed);
        EXPECT_EQ(readTin(family, c.text, false).value, c.trimmed);
        EXPECT_EQ(tinShownAs(c.text, true), c.trimmed);
    }
    // (the EIN's prefix is the database's to judge: its shape and length are the reader's)
    for (const QString& spaced : { u"\u00A084-7771234"_s, u"84-7771234\t"_s }) {
        const TinReading::Fault fault = readTin(family, spaced, false).fault;
        EXPECT_NE(fault, TinReading::Shape);
        EXPECT_NE(fault, TinReading::Length);
        EXPECT_TRUE(tinIsEin(spaced));
    }
    for (const QString& spaced : { u"\u00A0412-55-6701"_s, u"412-55-6701\u3000"_s }) {
        EXPECT_TRUE(readTin(ssnOnly, spaced, false).ok());
        EXPECT_FALSE(tinIsEin(spaced));
    }
    EXPECT_EQ(tinShownAs(u"\u00A0847771234\t"_s, false), u"84-7771234"_s);
}

// An emptied box takes back the kind it held before a dash turned it; a kind chosen or set otherwise
// stays.
TEST(TinReader, AnEmptiedBoxTakesBackTheKindBeforeTheDash)
{
    const struct {
        const char* name;
        std::vector<std::optional<bool>> steps; // a dash turned from that kind, or nothing: chosen
        std::optional<bool> emptied;
    } cases[] = {
        { "nothing typed", {}, std::nullopt },
        { "an EIN's dash on SSN", { true }, true },
        { "an EIN's dash, then an SSN's", { true, false }, true },
        { "a dash, then a click", { true, std::nullopt }, std::nullopt },
        { "a click, then a dash", { std::nullopt, false }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DashedKind kind;
        for (const std::optional<bool>& step : c.steps) {
            if (step)
                kind.turned(*step);
            else
                kind.forget();
        }
        EXPECT_EQ(kind.emptied(), c.emptied);
        EXPECT_EQ(kind.emptied(), std::nullopt) << "taken back once";
    }
}

} // namespace
