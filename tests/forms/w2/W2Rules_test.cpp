// The wage statement's sums and checks, on plain values: the computed taxes at and around their
// limits, the messages the limits show, and the order in which a save's checks refuse a form.
#include "forms/w2/W2Rules.h"

#include "forms/core/FormRegistry.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms;
using namespace vexa::forms::w2;

namespace {

// Checks the W-2's rules as functions over whole cents and over form values built in memory, so no
// database or screen is involved. Tables of cases drive most tests, many of them one cent either
// side of a limit. The tax and cap functions come first, then the leaveBox functions, whose result
// says what the box shows, what happens to its tax and what the user is told. checkForSave
// follows, giving one refusal or none, and isFinished, which asks a different question from
// whether a form may be saved.
TEST(W2Taxes, ComputedBoxesInCents)
{
    // All figures are cents. Social Security is 6.2% and Medicare 1.45%, rounded to the nearest
    // cent: 24,567.89 gives 1,523.20918 and so 1,523.21. Negative wages give the same tax with a
    // minus sign.
    const struct {
        qint64 wages, socialSecurity, medicare;
    } cases[] = {
        { 100'000, 6'200, 1'450 }, // 1,000.00
        { 123'456, 7'654, 1'790 }, // 76.54272 and 17.90112
        { 2'456'789, 152'321, 35'623 }, // 24,567.89
        { 11'370'000, 704'940, 164'865 }, // the wage base gives the largest tax
        { 20'000'000, 1'240'000, 290'000 }, // up to 200,000.00 no additional Medicare
        { 20'000'001, 1'240'000, 290'000 }, // one cent above: 0.009 cents rounds away
        { 25'000'000, 1'550'000, 407'500 }, // 3,625.00 + 0.9% of 50,000.00
        { 1, 0, 0 },
        { 9, 1, 0 }, // 0.558 cent
        { -100'000, -6'200, -1'450 },
    };
    for (const auto& c : cases) {
        // The function does not cap its wages: 200,000.00 gives 12,400.00, far above the wage
        // base's 7,049.40. Capping is the separate step tested below.
        EXPECT_EQ(socialSecurityTax(c.wages), c.socialSecurity) << c.wages;
        EXPECT_EQ(medicareTax(c.wages), c.medicare) << c.wages;
    }
    bool capped = false;
    // A wage equal to the base is still within it and must not raise the flag; the flag tells the
    // caller that the amount was cut.
    EXPECT_EQ(cappedSocialSecurityWages(11'370'000, &capped), 11'370'000);
    EXPECT_FALSE(capped);
    EXPECT_EQ(cappedSocialSecurityWages(12'000'000, &capped), 11'370'000);
    EXPECT_TRUE(capped);
}

// Leaving a box recomputes its tax only if the amount changed and automatic computing is on. An
// emptied box 3 clears its tax even with computing off.
TEST(W2Taxes, LeavingBoxes3To7)
{
    using Tax = TaxBoxLeave::Tax;
    const struct {
        char box;
        // onEntry is what the box held before the visit. It is compared after the cap: 113,700.01
        // is cut back to an entry value of 113,700.00, which counts as unchanged, so the tax is
        // kept.
        qint64 box3, box5, box7, onEntry;
        bool automatic;
        // The amount to put back into the box, or nothing when the typed one stands.
        std::optional<qint64> shown;
        // Set writes taxCents, Empty clears the tax box and Keep leaves it alone, including a tax
        // typed by hand.
        Tax tax;
        qint64 taxCents;
        const char16_t* message;
    } cases[] = {
        { '3', 2'456'789, 0, 0, 0, true, {}, Tax::Set, 152'321, u"" },
        { '3', 12'000'000, 0, 0, 0, true, 11'370'000, Tax::Set, 704'940, u"Year 2013" },
        { '3', 11'370'001, 0, 0, 11'370'000, true, 11'370'000, Tax::Keep, 0,
            u"Year 2013" }, // capped: unchanged
        { '3', 1'000'000, 0, 100'000, 0, true, {}, Tax::Set, 68'200, u"" }, // box 7 counts
        { '3', 1'000'000, 0, 0, 1'000'000, true, {}, Tax::Keep, 0, u"" }, // passing through
        { '3', 1'000'000, 0, 0, 0, false, {}, Tax::Keep, 0, u"" },
        { '3', 0, 0, 0, 5, false, {}, Tax::Empty, 0, u"" },
        { '5', 0, 2'456'789, 0, 0, true, {}, Tax::Set, 35'623, u"" },
        { '5', 0, 25'000'000, 0, 0, true, {}, Tax::Set, 407'500, u"" },
        { '5', 0, 0, 0, 100, true, {}, Tax::Empty, 0, u"" },
        { '7', 10'000'000, 11'370'000, 1'370'000, 0, true, {}, Tax::Set, 704'940, u"" },
        { '7', 10'000'000, 11'369'999, 1'370'000, 0, true, {}, Tax::Keep, 0, u"Medicare wages" },
        { '7', 10'000'000, 12'000'000, 1'370'001, 0, true, {}, Tax::Keep, 0, u"Social Security Wage" },
        { '7', 0, 0, 0, 0, true, {}, Tax::Keep, 0, u"" },
    };
    for (const auto& c : cases) {
        // Boxes 3 and 7 share one tax, so each needs the other: 10,000.00 and 1,000.00 give 6.2%
        // of 11,000.00, or 682.00. Box 7 also needs box 5, which may equal the sum of boxes 3 and
        // 7 but not fall a cent below it. Box 5 depends on itself alone.
        const TaxBoxLeave out = c.box == '3' ? leaveBox3(c.box3, c.box7, c.onEntry, c.automatic)
            : c.box == '5'                   ? leaveBox5(c.box5, c.onEntry, c.automatic)
                                             : leaveBox7(c.box3, c.box5, c.box7, c.onEntry, c.automatic);
        const std::string name = std::string(1, c.box) + " " + std::to_string(c.box3 + c.box5 + c.box7);
        EXPECT_EQ(out.box, c.shown) << name;
        EXPECT_EQ(out.tax, c.tax) << name;
        // taxCents has a meaning only with Set; the other cases carry a 0 that is not compared.
        if (c.tax == Tax::Set) {
            EXPECT_EQ(out.taxCents, c.taxCents) << name;
        }
        const QString message = QString::fromUtf16(c.message);
        EXPECT_EQ(out.message.left(message.size()), message) << name;
        // Needed beside the comparison above, which any message would pass when the expected
        // beginning is empty.
        EXPECT_EQ(out.message.isEmpty(), message.isEmpty()) << name;
    }
}

TEST(W2Taxes, MessagesReadTheYearsFigures)
{
    EXPECT_EQ(box3LimitMessage(), u"Year 2013 Maximum Social Security Earnings Taxable is $113,700.00"_s);
    EXPECT_EQ(wageBaseMessage(),
        u"Social Security Wage (Box 3) + Social Security Tips (Box 7)\r\nmust not be more than $113,700.00"_s);
    // 7,049.40 is 6.2% of the 113,700.00 named in the other two messages.
    EXPECT_EQ(box4Message(), u"Social security tax withheld (Box 4) cannot exceed $7,049.40."_s);
}

// The form that the save checks start from. Its apostrophe, hyphen, blank and period are all
// allowed in a name, and WAGES is its only amount, so emptying that one column brings out the
// amount rule.
FormValues complete()
{
    FormValues v;
    v.key = { 1, 1, u"1"_s };
    v.set(u"E_NAME"_s, u"Baker's"_s);
    v.set(u"EE_SSN"_s, u"231-54-7896"_s);
    v.set(u"EE_FNAME"_s, u"Ann"_s);
    v.set(u"EE_LNAME"_s, u"O'Neil-Smith Jr."_s);
    v.set(u"WAGES"_s, u"1,000.00"_s);
    return v;
}

// Cases with two faults pin the order: a missing SSN comes before a missing first name, the first
// name before the last, and box 3 before box 4. The order matters because the user sees one
// refusal at a time.
TEST(W2Checks, RefusedInOrderWithTheBoxToFix)
{
    const struct {
        // Columns to overwrite in the complete form; an empty text empties the column.
        std::vector<std::pair<const char16_t*, const char16_t*>> changes;
        const char16_t* message; // a beginning; "" for a silent refusal, "ssn" for the SSN rule's own
        // The column to return to, empty when the refusal names none. For an incomplete state pair
        // it is the state code, even when the code is present and the ID is missing.
        const char16_t* focus;
    } cases[] = {
        { { { u"E_NAME", u"" } }, u"", u"" },
        { { { u"EE_SSN", u"" }, { u"EE_FNAME", u"" } }, u"", u"" },
        { { { u"EE_SSN", u"923-45-6789" } }, u"ssn", u"" },
        { { { u"EE_FNAME", u"" }, { u"EE_LNAME", u"" } }, u"Please fill in the employee's first name.",
            u"EE_FNAME" },
        { { { u"EE_LNAME", u"" } }, u"Please fill in the employee's last name.", u"EE_LNAME" },
        { { { u"SS_WAGES", u"1.2.3" }, { u"SSTX_WH", u"12abc" } }, u"Box 3 does not hold an amount.",
            u"SS_WAGES" },
        { { { u"SS_WAGES", u"100" }, { u"SS_TIPS", u"0.01" }, { u"MED_WAGES", u"100" } }, u"Medicare wages",
            u"MED_WAGES" },
        { { { u"SS_WAGES", u"113,700.00" }, { u"SS_TIPS", u"0.01" }, { u"MED_WAGES", u"200000" } },
            u"Social Security Wage (Box 3) + Social Security Tips (Box 7)\r\nmust", u"SS_WAGES" },
        { { { u"SSTX_WH", u"7,049.41" } }, u"Social security tax withheld", u"SSTX_WH" },
        { { { u"STATE_LN2", u"CA" } }, u"Both state code and state ID", u"STATE_LN2" },
        { { { u"E_ID_LN1", u"123" } }, u"Both state code and state ID", u"STATE_LN1" },
        // A state or local amount names its state or its locality.
        { { { u"STWGS_LN1", u"33,500.00" }, { u"STTX_LN1", u"1,507.50" } },
            u"Box 16 of state line 1 holds an amount, but the line has no state. Please enter the state in "
            u"Box "
            "15.",
            u"STATE_LN1" },
        { { { u"STTX_LN2", u"1,507.50" } }, u"Box 17 of state line 2 holds an amount", u"STATE_LN2" },
        { { { u"LOCTX_LN1", u"12.00" } },
            u"Box 19 of local line 1 holds an amount, but the line names no locality. Please enter the name "
            u"of "
            "the locality in Box 20.",
            u"LOC_LN1" },
        { { { u"EE_FNAME", u"Ann (Jo)" } }, u"Please enter a valid First and/or Last name.", u"EE_FNAME" },
        { { { u"EE_LNAME", u"O'Neil_Smith" } }, u"Please enter a valid First and/or Last name.",
            u"EE_LNAME" },
        { { { u"WAGES", u"" } }, u"Please enter at least one amount.", u"WAGES" },
    };
    for (const auto& c : cases) {
        // A fresh form for each case, so no change carries over to the next.
        FormValues v = complete();
        for (const auto& [column, text] : c.changes)
            v.set(QString::fromUtf16(column), QString::fromUtf16(text));
        const QString expected = QString::fromUtf16(c.message);
        // The limits are passed by one cent here: 100.00 + 0.01 exceeds a box 5 of 100.00,
        // 113,700.00 + 0.01 exceeds the wage base, and 7,049.41 exceeds the largest tax.
        const auto refusal = checkForSave(v);
        ASSERT_TRUE(refusal.has_value()) << expected.toStdString();
        // An SSN refusal is marked by this flag, and its wording is not compared here; every other
        // refusal must leave the flag unset.
        EXPECT_EQ(refusal->invalidSsn, expected == u"ssn"_s) << expected.toStdString();
        if (expected != u"ssn"_s) {
            EXPECT_EQ(refusal->message.left(expected.size()), expected)
                << refusal->message.toStdString() << " / " << expected.toStdString();
        }
        EXPECT_EQ(refusal->focusColumn, QString::fromUtf16(c.focus)) << expected.toStdString();
    }
}

// The counterpart of the refusals: 100,000 + 13,700 meets both the wage base and box 5 exactly and
// passes, as does a tax of 7,049.40.
TEST(W2Checks, AcceptedAtTheLimitsAndOnOtherBoxes)
{
    // Where WAGES is emptied, the other change alone must satisfy the amount rule: box 2, a local
    // wage, or the VOID mark, which excuses a form from having an amount.
    const std::vector<std::pair<const char16_t*, const char16_t*>> cases[] = {
        { { u"SS_WAGES", u"113,700.00" }, { u"MED_WAGES", u"113700" } }, // the wage base, box 5 equal
        { { u"SS_WAGES", u"100000" }, { u"SS_TIPS", u"13700" }, { u"MED_WAGES", u"113700" },
            { u"SSTX_WH", u"7,049.40" } },
        { { u"WAGES", u"" }, { u"FEDTX_WH", u"5" } }, // box 2 alone counts
        { { u"WAGES", u"" }, { u"LOCWG_LN2", u"5" },
            { u"LOC_LN2", u"PEORIA" } }, // a local amount names its locality
        { { u"WAGES", u"" }, { u"VOID", u"X" } },
        { { u"STATE_LN1", u"CA" }, { u"E_ID_LN1", u"123" } },
        // A zero or empty state or local amount is no amount.
        { { u"STWGS_LN1", u"0.00" }, { u"STTX_LN1", u"0" }, { u"STWGS_LN2", u"" }, { u"LOCWG_LN1", u"0.00" },
            { u"LOCTX_LN2", u"0.00" } },
        { { u"STATE_LN1", u"CA" }, { u"E_ID_LN1", u"123" }, { u"STWGS_LN1", u"33,500.00" },
            { u"STTX_LN1", u"1,507.50" } },
    };
    for (const auto& changes : cases) {
        FormValues v = complete();
        for (const auto& [column, text] : changes)
            v.set(QString::fromUtf16(column), QString::fromUtf16(text));
        const auto refusal = checkForSave(v);
        // The message is read only when there is a refusal, since an empty optional must not be
        // dereferenced.
        EXPECT_FALSE(refusal.has_value()) << (refusal ? refusal->message.toStdString() : std::string());
    }
}

// Box 2 alone does not finish a form although it is enough for a save, so a form can be stored and
// still be unfinished. The second lines of box 14 and of the state wages do not finish it either.
TEST(W2Checks, FinishedOnAnAmountOtherThanZeroOrBox14Text)
{
    const FormDescriptor& form = *findForm(u"W2"_s);
    const struct {
        const char16_t* column;
        const char16_t* text;
        bool finished;
    } cases[] = {
        { u"WAGES", u"0.00", false },
        { u"WAGES", u"0.01", true },
        { u"MED_WAGES", u"-5", true },
        { u"DEP_BENF", u"1", true },
        { u"OTH_LN1", u"  ", false },
        { u"OTH_LN1", u"Union dues", true },
        { u"OTH_LN2", u"Union dues", false },
        { u"STWGS_LN1", u"10", true },
        { u"STWGS_LN2", u"10", false },
        { u"LOCWG_LN1", u"10", true },
        { u"FEDTX_WH", u"10", false },
    };
    for (const auto& c : cases) {
        // Starts empty rather than from complete(), whose WAGES would finish every case. A
        // negative amount counts; zero and blanks do not.
        FormValues v;
        v.set(QString::fromUtf16(c.column), QString::fromUtf16(c.text));
        EXPECT_EQ(rules().isFinished(form, v), c.finished) << QString::fromUtf16(c.column).toStdString();
    }
}

} // namespace
