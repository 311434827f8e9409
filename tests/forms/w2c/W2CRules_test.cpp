#include "forms/w2c/W2CRules.h"

#include "forms/core/FormRegistry.h"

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

// A state or local amount of a correct line names its state or locality, the focus going to that box; a
// previously reported line shows what was filed and is not judged; a zero is no amount.
TEST(W2CRules, ACorrectLinesAmountNamesItsStateOrLocality)
{
    const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(u"W2C"_s);
    struct Case {
        std::vector<std::pair<const char16_t*, const char16_t*>> boxes;
        const char16_t* message; // empty: accepted
        const char16_t* focus;
    };
    const Case cases[] = {
        { { { u"CORR_STWG1", u"33,500.00" }, { u"CORR_STTX1", u"1,507.50" } },
            u"Box 16 of correct state line 1 holds an amount, but the line has no state. Please enter the "
            "state in Box 15.",
            u"CORR_STATE1" },
        { { { u"CORR_STATE1", u"IL" }, { u"CORR_STTX2", u"5.00" } },
            u"Box 17 of correct state line 2 holds an amount, but the line has no state. Please enter the "
            "state in Box 15.",
            u"CORR_STATE2" },
        { { { u"CORR_LCTX2", u"5.00" } },
            u"Box 19 of correct local line 2 holds an amount, but the line names no locality. Please enter "
            u"the "
            "name of the locality in Box 20.",
            u"CORR_LCNAME2" },
        { { { u"STWG1", u"33,500.00" }, { u"STTX2", u"1.00" }, { u"LCWG1", u"9.00" } }, u"", u"" },
        { { { u"CORR_STWG1", u"0.00" }, { u"CORR_STTX2", u"0" }, { u"CORR_LCWG1", u"0.00" } }, u"", u"" },
        { { { u"CORR_STATE1", u"IL" }, { u"CORR_STWG1", u"33,500.00" }, { u"CORR_LCNAME2", u"PEORIA" },
              { u"CORR_LCTX2", u"5.00" } },
            u"", u"" },
    };
    for (const Case& c : cases) {
        vexa::forms::FormValues v;
        v.set(form.party.tinColumn, u"801-24-0101"_s);
        v.set(u"YR_CORR"_s, u"2012"_s);
        for (const auto& [column, text] : c.boxes)
            v.set(QString::fromUtf16(column), QString::fromUtf16(text));
        const std::optional<vexa::forms::Refusal> refusal = W2CRules().check(form, v);
        const QString message = QString::fromUtf16(c.message);
        SCOPED_TRACE(message.toStdString());
        ASSERT_EQ(refusal.has_value(), !message.isEmpty()) << (refusal ? refusal->message.toStdString() : "");
        if (refusal) {
            EXPECT_EQ(refusal->message, message);
            EXPECT_EQ(refusal->focusColumn, QString::fromUtf16(c.focus));
        }
    }
}

} // namespace
