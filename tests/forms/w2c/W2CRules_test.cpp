#include "forms/w2c/W2CRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms::w2c;

namespace {

// Leaving a pair's correct box fills the empty side with "0.00" only while the other side holds an
// amount above zero, as the boxes show it (grouped, negative or not yet formatted).
TEST(W2CRules, LeavingTheCorrectBoxCompletesThePair)
{
    struct Case {
        const char16_t *previous, *correct;
        PairFill fill;
    };
    const Case cases[] = {
        { u"", u"2,500.00", PairFill::Previous }, { u"2,500.00", u"", PairFill::Correct },
        { u"", u"0.00", PairFill::None }, { u"", u"", PairFill::None }, { u"", u"0.50", PairFill::Previous },
        { u"", u"-5.00", PairFill::None }, { u"-5.00", u"", PairFill::None },
        { u"1.00", u"2.00", PairFill::None },
        { u" ", u"3.00", PairFill::None }, // a blank is text: only an empty box is filled
    };
    for (const Case& c : cases)
        EXPECT_EQ(completePair(QString::fromUtf16(c.previous), QString::fromUtf16(c.correct)), c.fill)
            << QString::fromUtf16(c.previous).toStdString() << " / "
            << QString::fromUtf16(c.correct).toStdString();
}

TEST(W2CRules, TheYearCorrectedIsFourDigitsNotAfterTheTaxYear)
{
    struct Case {
        const char16_t* year;
        bool accepted;
    };
    const Case cases[] = { { u"2013", true }, { u"2012", true }, { u"1999", true }, { u"2014", false },
        { u"Year", false }, { u"201", false }, { u"20130", false }, { u"", false }, { u"20 3", false } };
    for (const Case& c : cases)
        EXPECT_EQ(acceptsYear(QString::fromUtf16(c.year)), c.accepted)
            << QString::fromUtf16(c.year).toStdString();
}

} // namespace
