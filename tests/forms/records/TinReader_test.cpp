// The TIN reader's key rule for a dash and its layout of bare digits, by themselves: where a dash typed
// turns the SSN/FID box, what the box then shows and where the caret stands, and what a layout of bare
// digits leaves alone.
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

} // namespace
