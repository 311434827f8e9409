// The alignment offsets turned into the twips the report runners read, rule by rule.
#include "printing/AlignmentTwips.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace taxprint;
using Paper = AlignmentInput::Paper;

TEST(AlignmentTwips, EachRuleGivesItsTwips)
{
    // Arguments are positional, and the three bools in the middle are easy to swap: two-up
    // enabled, two-up, three-up. The last two flags default to false, so only the 1096 and IRS
    // approval rows spell them out.
    const auto in = [](QString key, Paper paper, bool twoUpEnabled, bool twoUp, bool threeUp, QString up,
                        QString left, QString second, bool with1096 = false, bool irs = false) {
        AlignmentInput i;
        i.formKey = key;
        i.paper = paper;
        i.twoUpEnabled = twoUpEnabled;
        i.twoUp = twoUp;
        i.threeUp = threeUp;
        i.upDown = up;
        i.leftRight = left;
        i.secondForm = second;
        i.with1096 = with1096;
        i.irsApproval = irs;
        return i;
    };
    // Expected twips in order: upDown1, upDown2, leftRight, secondForm. With zero offsets a
    // 1099-MISC 2-up gives 500, 460, 720, 0, as the last row shows. In the first row, 1.00 down
    // adds 120 to the first position and takes 120 from the second (620 and 340), and -0.50 across
    // takes 60 from 720, leaving 660.
    const struct {
        const char* what;
        AlignmentInput input;
        int t1, t2, tl, ts;
    } cases[] = {
        { "1099-MISC 2-up, down 1, left half",
            in(u"1099MISC"_s, Paper::Preprinted, true, true, false, u"1.00"_s, u"-0.50"_s, u"0.00"_s), 620,
            340, 660, 0 },
        { "second form widens the gap",
            in(u"1099MISC"_s, Paper::Preprinted, true, true, false, u"0.00"_s, u"0.00"_s, u"1.00"_s), 500,
            500, 720, 500 },
        { "three-up takes half of it",
            in(u"1098"_s, Paper::Preprinted, false, false, true, u"0.00"_s, u"0.00"_s, u"1.00"_s), 500, 460,
            720, 460 },
        { "W-2 2-up", in(u"W2"_s, Paper::Preprinted, true, true, false, u"-0.25"_s, u"0.25"_s, u"0.00"_s),
            910, 495, 750, 0 },
        { "W-2 4-up", in(u"W2"_s, Paper::Preprinted, true, false, false, u"0.50"_s, u"0.00"_s, u"0.00"_s),
            480, 0, 360, 0 },
        { "laser uses none",
            in(u"1099MISC"_s, Paper::Laser, true, true, false, u"1.00"_s, u"1.00"_s, u"1.00"_s), 0, 0, 0, 0 },
        { "outsource", in(u"1099R"_s, Paper::Outsource, true, true, false, u"0.25"_s, u"0.00"_s, u"0.00"_s),
            750, 330, 720, 0 },
        { "1096 box wins",
            in(u"1099MISC"_s, Paper::Preprinted, false, true, false, u"0.00"_s, u"-4.00"_s, u"0.00"_s, true),
            940, 940, 190, 0 },
        { "W-3 with IRS approval has no rule",
            in(u"W3"_s, Paper::Preprinted, false, true, false, u"1.00"_s, u"0.00"_s, u"0.00"_s, false, true),
            0, 0, 0, 0 },
        { "W-2C", in(u"W2C"_s, Paper::Preprinted, false, true, false, u"0.00"_s, u"0.00"_s, u"0.00"_s), 1080,
            540, 720, 0 },
        { "off the grid reads as zero",
            in(u"1099MISC"_s, Paper::Preprinted, true, true, false, u"1.30"_s, u"5.00"_s, u"x"_s), 500, 460,
            720, 0 },
    };
    // The checks are EXPECTs labelled with the row's text, so one wrong rule does not hide the
    // rows after it.
    for (const auto& c : cases) {
        const AlignmentTwips t = ApplyAlignmentTwips(c.input);
        EXPECT_EQ(t.upDown1, c.t1) << c.what;
        EXPECT_EQ(t.upDown2, c.t2) << c.what;
        EXPECT_EQ(t.leftRight, c.tl) << c.what;
        EXPECT_EQ(t.secondForm, c.ts) << c.what;
    }
    // Index 10 is the "off the grid" row, so a row inserted above it must move this index too. Its
    // 1.30, 5.00 and "x" must also come back as the text 0.00, not just count as zero in the
    // twips.
    const AlignmentTwips off = ApplyAlignmentTwips(cases[10].input);
    EXPECT_EQ(off.upDownText, u"0.00"_s);
    EXPECT_EQ(off.leftRightText, u"0.00"_s);
    EXPECT_EQ(off.secondFormText, u"0.00"_s);
}

TEST(AlignmentTwips, SpinStepsStayOnTheGridAndInRange)
{
    // The last argument is the limit on both sides: 2.75 steps up to 3.00 and then stays there,
    // and -4.00 stays put going down under a limit of 4.
    EXPECT_EQ(stepOffset(u"2.75"_s, true, 3), u"3.00"_s);
    EXPECT_EQ(stepOffset(u"3.00"_s, true, 3), u"3.00"_s);
    EXPECT_EQ(stepOffset(u"-4.00"_s, false, 4), u"-4.00"_s);
    // Empty text counts as zero, so one step down gives -0.25.
    EXPECT_EQ(stepOffset(u""_s, false, 3), u"-0.25"_s);
    // Stepping back to zero must give plain 0.00, without a minus sign.
    EXPECT_EQ(stepOffset(u"-0.25"_s, true, 3), u"0.00"_s);
    // The sign picks the caption: negative is up, positive is down, and zero names no direction.
    EXPECT_EQ(lineCaption(u"-0.25"_s), u"Line up"_s);
    EXPECT_EQ(lineCaption(u"0.50"_s), u"Line down"_s);
    EXPECT_EQ(lineCaption(u"0.00"_s), u"Line"_s);
}
