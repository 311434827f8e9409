// The checks a save runs, in their order, from the descriptor's data and the form's rules: names
// first and last, the SSN-only TIN, dates as written and as needed, rules between boxes, amount groups;
// and the finished test that needs a date.
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"
#include "forms/rules/FormRulesTable.h"

#include "support/DemoDatabaseTest.h"

using namespace Qt::StringLiterals;
using namespace vexa::forms;
namespace FR = vexa::forms::FormRecords;
using Columns = std::vector<std::pair<QString, QString>>;

namespace {

// Tests that go through the whole save check use this fixture, for the database it opens and the
// number validation it sets up. Those that call a date function, a rule hook or the chooser line
// directly are plain TESTs and run without either.
class FormChecks : public vexa::test::DemoDatabaseTest {
protected:
    void SetUp() override
    {
        DemoDatabaseTest::SetUp();
        morvconst::EnsureEINValidation();
        // The mark is taken last, so it stands for the state of the failure log as the test body
        // begins, after whatever the setup above did.
        logAtStart = vexa::test::FailureLogMark::of(handle());
    }
};

// One row of a table: how the form differs from the table's base and what the check must answer.
// Rows are filled by position, so a row that needs a mode must also give message, focus and
// ssnBox, which is why some end in "{}, {}, true, further". Left alone, the defaults mean a stored
// form whose number is marked as an SSN.
struct Case {
    const char* what;
    Columns changes;
    FR::SaveOutcome outcome;
    // Compared only when the outcome is Refused; a text given beside another outcome would go
    // unchecked.
    QString message = {}; // the refusal's message, with Refused
    QString focus = {};
    bool ssnBox = true;
    FR::SaveRequest::Mode mode = FR::SaveRequest::Existing;
};

// Checks each case on a request built from nothing, so no case sees the values of the one before.
// The expectations do not stop the loop: a failing case is named by its text and the rest still
// run.
void run(const FormDescriptor& form, const Columns& base, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        FR::SaveRequest request;
        request.mode = c.mode;
        request.tinIsSsn = c.ssnBox;
        for (const auto& [column, text] : base)
            request.values.set(column, text);
        // Changes go in after the base, so for a column named in both the later text stands. An
        // empty text takes a base value away: with TXTDATE 01/02/2013 in the base, a change of
        // TXTDATE to {} leaves a form without a date.
        for (const auto& [column, text] : c.changes)
            request.values.set(column, text);
        // A new refusal for each case, so a message left by an earlier one cannot make a later one
        // pass.
        Refusal refusal;
        EXPECT_EQ(FR::checkForSave(form, request, rulesFor(form), &refusal), c.outcome) << c.what;
        if (c.outcome == FR::SaveOutcome::Refused) {
            EXPECT_EQ(refusal.message, c.message) << c.what;
            EXPECT_EQ(refusal.focusColumn, c.focus) << c.what;
        }
    }
}

// Shared by the two tests that run on the 1099-C's descriptor, as it is registered and as a
// changed copy. The box 3 text below is also what the hook for leaving that box must return, so
// the save and the warning are held to the same words.
const QString dateMessage = u"Please enter a valid date in Box 1 - XX/XX/XXXX."_s;
const QString box3 = u"Amount in Box 3 should be less than Box 2."_s;

// A missing date and a box 3 fault are told together, joined by a line break, with the focus on
// the date; a date that cannot be read is told alone, even with 5000 in box 3 against 1000.00 in
// box 2. Without a date, a box 3 of 0.00 beside an empty box 2 is a fault too, while on a dated
// form the same pair is saved.
TEST_F(FormChecks, DebtFormDatesAndBox3WithinBox2)
{
    using O = FR::SaveOutcome;
    // Box 2 holds 1000.00 and box 3 is absent, so a case adds INTEREST to bring the rule between
    // them into play. The limit is inclusive and the thousands comma does not matter: 1,000.00 is
    // saved and 1,000.01, a cent over, is refused.
    const Columns base { { u"C_NAME"_s, u"Demo Prairie Savings Bank"_s }, { u"D_SSN"_s, u"805-63-0505"_s },
        { u"D_LNAME"_s, u"Aylesworth"_s }, { u"TXTDATE"_s, u"01/02/2013"_s },
        { u"DEBTAMT"_s, u"1000.00"_s } };
    run(*findForm(u"1099C"_s), base,
        {
            { "a dated form with box 2", {}, O::Saved },
            { "a date that is none", { { u"TXTDATE"_s, u"13/45/2013"_s } }, O::Refused, dateMessage,
                u"TXTDATE"_s },
            { "no date", { { u"TXTDATE"_s, {} } }, O::Refused, dateMessage, u"TXTDATE"_s },
            { "no date, void", { { u"TXTDATE"_s, {} }, { u"VOID"_s, u"X"_s } }, O::Saved },
            { "no date, box 3 without box 2",
                { { u"TXTDATE"_s, {} }, { u"DEBTAMT"_s, {} }, { u"INTEREST"_s, u"0.00"_s } }, O::Refused,
                dateMessage + u"\r\n"_s + box3, u"TXTDATE"_s },
            { "no date, box 3 above box 2", { { u"TXTDATE"_s, {} }, { u"INTEREST"_s, u"1,500.00"_s } },
                O::Refused, dateMessage + u"\r\n"_s + box3, u"TXTDATE"_s },
            { "box 3 above box 2", { { u"INTEREST"_s, u"1,000.01"_s } }, O::Refused, box3, u"INTEREST"_s },
            { "box 3 equal to box 2", { { u"INTEREST"_s, u"1,000.00"_s } }, O::Saved },
            { "dated, box 3 of zero without box 2", { { u"DEBTAMT"_s, {} }, { u"INTEREST"_s, u"0.00"_s } },
                O::Saved },
            { "a bad date goes before box 3",
                { { u"TXTDATE"_s, u"99/99/2013"_s }, { u"INTEREST"_s, u"5000"_s } }, O::Refused, dateMessage,
                u"TXTDATE"_s },
            { "no amount", { { u"DEBTAMT"_s, {} } }, O::NoAmount },
        });
}

// The student's number must be an SSN whether or not the SSN box is ticked, so the same EIN fails
// both ways. A first name of one blank counts as missing.
TEST_F(FormChecks, TuitionFormNamesSsnOnlyAndBox1OrBox2)
{
    using O = FR::SaveOutcome;
    // The amount is in box 5 and boxes 1 and 2 are absent, so the cases on those two must add
    // both. Taking GRANTS away leaves the form without an amount, and the HALFTIME and GRADUATE
    // marks do not make up for it.
    const Columns base { { u"P_NAME"_s, u"Demo Prairie Savings Bank"_s }, { u"R_SSN"_s, u"807-11-0808"_s },
        { u"R_FNAME"_s, u"Ana"_s }, { u"R_LNAME"_s, u"Tesfaye"_s }, { u"GRANTS"_s, u"1000.00"_s } };
    // The conflict is about boxes being filled, not about their value: 4,500.00 in one and 0.00 in
    // the other is refused. Marking the form void does not lift it.
    const QString both = u"Please enter an amount in either Box 1 or 2. Do not enter both amounts."_s;
    run(*findForm(u"1098T"_s), base,
        {
            { "a student with box 5", {}, O::Saved },
            { "an EIN, SSN box clear", { { u"R_SSN"_s, u"36-5550242"_s } }, O::InvalidSsn, {}, {}, false },
            { "an EIN, SSN box ticked", { { u"R_SSN"_s, u"36-5550242"_s } }, O::InvalidSsn },
            { "no first name", { { u"R_FNAME"_s, u" "_s } }, O::Refused,
                u"Please fill in the student's first name."_s, u"R_FNAME"_s },
            { "no last name", { { u"R_LNAME"_s, {} } }, O::Refused,
                u"Please fill in the student's last name."_s, u"R_LNAME"_s },
            { "boxes 1 and 2", { { u"TUITION"_s, u"4,500.00"_s }, { u"RELATEDPAY"_s, u"0.00"_s } },
                O::Refused, both, u"TUITION"_s },
            { "boxes 1 and 2, void",
                { { u"TUITION"_s, u"1"_s }, { u"RELATEDPAY"_s, u"1"_s }, { u"VOID"_s, u"X"_s } }, O::Refused,
                both, u"TUITION"_s },
            { "marks alone", { { u"GRANTS"_s, {} }, { u"HALFTIME"_s, u"X"_s }, { u"GRADUATE"_s, u"X"_s } },
                O::NoAmount },
        });
}

// The same contents are checked as a stored form and as a further, new one. Void excuses a stored
// form from the date, the amount and the description, but does not excuse a new form from the date
// or the amount.
TEST_F(FormChecks, AcquisitionDateAmountsAndDescriptionOnBothRoads)
{
    using O = FR::SaveOutcome;
    const auto further = FR::SaveRequest::FurtherForm;
    // An empty date and an unreadable one have different messages here, unlike on the 1099-C. Void
    // forgives only the empty one: 13/45/2013 is refused on a void form as well.
    const QString missing = u"Please enter a valid date in Box 1."_s;
    const QString wrong = u"Please double-check the date."_s;
    const QString description = u"Please enter the description of property."_s;
    // The description is on its second line only, and that is enough. When DESC2 is blank too, the
    // focus goes to DESC1, the first of the lines, not to the one the case emptied.
    const Columns base { { u"P_NAME"_s, u"Demo Prairie Savings Bank"_s }, { u"R_SSN"_s, u"804-52-0404"_s },
        { u"R_LNAME"_s, u"Colewood"_s }, { u"DATE_ACQUISITION"_s, u"03/15/2013"_s },
        { u"MARKET"_s, u"9,000.00"_s }, { u"DESC2"_s, u"Boat"_s } };
    const Columns voidUndated { { u"VOID"_s, u"X"_s }, { u"DATE_ACQUISITION"_s, {} } };
    // Keeps the base's date and drops the amount and the description. Saved on a stored form; on a
    // new one the answer is NoAmount, although the description is empty as well.
    const Columns voidBare { { u"VOID"_s, u"X"_s }, { u"MARKET"_s, {} }, { u"DESC2"_s, {} } };
    run(*findForm(u"1099A"_s), base,
        {
            { "box 4 alone, a description on line 2", {}, O::Saved },
            { "box 4 alone on a new form", {}, O::Saved, {}, {}, true, further },
            { "no date", { { u"DATE_ACQUISITION"_s, {} } }, O::Refused, missing, u"DATE_ACQUISITION"_s },
            { "no date, void", voidUndated, O::Saved },
            { "no date, void, new", voidUndated, O::Refused, missing, u"DATE_ACQUISITION"_s, true, further },
            { "a date that is none", { { u"DATE_ACQUISITION"_s, u"13/45/2013"_s } }, O::Refused, wrong,
                u"DATE_ACQUISITION"_s },
            { "a date that is none, void",
                { { u"DATE_ACQUISITION"_s, u"13/45/2013"_s }, { u"VOID"_s, u"X"_s } }, O::Refused, wrong,
                u"DATE_ACQUISITION"_s },
            { "no amount", { { u"MARKET"_s, u"  "_s } }, O::NoAmount },
            { "no amount, corrected", { { u"MARKET"_s, {} }, { u"CORRECTED"_s, u"X"_s } }, O::NoAmount },
            { "void, no amount, no description", voidBare, O::Saved },
            { "void, no amount, new", voidBare, O::NoAmount, {}, {}, true, further },
            { "no description", { { u"DESC2"_s, u" "_s } }, O::Refused, description, u"DESC1"_s },
        });
}

// BOX2AMT holds a tax year here, not money. With the year at 2013, 2012 and 2013 pass, while 2014
// and the three digits 201 are refused. The names depend on the mode: a stored form gets by with a
// last name alone, a new recipient needs the first name too.
TEST_F(FormChecks, GrantFormTaxYearNamesByStateAndAmounts)
{
    using O = FR::SaveOutcome;
    using M = FR::SaveRequest::Mode;
    // Box 1 is the only amount, so the cases that empty UNEMPLOY show which other entry can carry
    // a save by itself: box 9, the year or the void mark can, the tax withheld in box 4 cannot.
    const Columns base { { u"P_NAME"_s, u"Demo Retirement Plan Trust"_s }, { u"R_SSN"_s, u"806-17-0606"_s },
        { u"R_FNAME"_s, u"Eleanor"_s }, { u"R_LNAME"_s, u"Wickham-Tate"_s },
        { u"UNEMPLOY"_s, u"3200.00"_s } };
    const QString year = u"Invalid year. Please select correct year."_s;
    run(*findForm(u"1099G"_s), base,
        {
            { "box 1", {}, O::Saved },
            { "an earlier year", { { u"BOX2AMT"_s, u"2012"_s } }, O::Saved },
            { "the year itself", { { u"BOX2AMT"_s, u"2013"_s } }, O::Saved },
            { "a later year", { { u"BOX2AMT"_s, u"2014"_s } }, O::Refused, year, u"BOX2AMT"_s },
            { "three digits", { { u"BOX2AMT"_s, u"201"_s } }, O::Refused, year, u"BOX2AMT"_s },
            { "a year alone is an entry", { { u"UNEMPLOY"_s, {} }, { u"BOX2AMT"_s, u"2012"_s } }, O::Saved },
            { "box 4 alone", { { u"UNEMPLOY"_s, {} }, { u"FEDTAX"_s, u"320.00"_s } }, O::NoAmount },
            { "box 9 alone", { { u"UNEMPLOY"_s, {} }, { u"MARKETGAIN"_s, u"5.00"_s } }, O::Saved },
            { "void alone", { { u"UNEMPLOY"_s, {} }, { u"VOID"_s, u"X"_s } }, O::Saved },
            { "a stored form, last name alone", { { u"R_FNAME"_s, {} } }, O::Saved },
            { "a stored form, no name", { { u"R_FNAME"_s, {} }, { u"R_LNAME"_s, {} } }, O::NoName },
            { "a new form, last name alone", { { u"R_FNAME"_s, {} } }, O::Refused,
                u"Please fill in the payee's first name."_s, u"R_FNAME"_s, true, M::NewRecipient },
        });
    const FormDescriptor& grant = *findForm(u"1099G"_s);
    // Builds the values from the given columns alone, with no base beneath them, so each
    // expectation below shows what a single entry does to the finished test.
    const auto finished = [&](const Columns& columns) {
        FormValues v;
        for (const auto& [c, t] : columns)
            v.set(c, t);
        // Asks the default rules directly rather than those looked up for the form, so the answers
        // come from the general test and the form's descriptor.
        return defaultRules().isFinished(grant, v);
    };
    EXPECT_TRUE(finished({ { u"MARKETGAIN"_s, u"0.01"_s } })) << "box 9 above zero";
    EXPECT_TRUE(finished({ { u"ATAA"_s, u"500.00"_s } })) << "box 5 above zero";
    EXPECT_FALSE(finished({ { u"FEDTAX"_s, u"320.00"_s } })) << "box 4 alone";
    // Saving and being finished are different questions: a form with only the year 2012 was saved
    // in the table above, yet it is not finished.
    EXPECT_FALSE(finished({ { u"BOX2AMT"_s, u"2012"_s } })) << "the year alone";
}

// Dates and amount groups as other forms set them, on a copy of the 1099-C's descriptor.
TEST_F(FormChecks, DateRequirementsAndAmountGroupsAsData)
{
    using O = FR::SaveOutcome;
    // A copy by value, since the registered descriptor is shared with the other tests and must
    // keep its own settings. Both tables below run on this one copy, and what is set for the first
    // stays in force for the second unless changed.
    FormDescriptor form = *findForm(u"1099C"_s);
    form.dates.front().requiredOnNew = true;
    // Takes the flag off the boxes so that no box counts as an amount by itself. Otherwise a
    // single filled box could satisfy the check, and the half group would not show that the group
    // needs both its members.
    for (Box& box : form.boxes)
        box.flags &= ~unsigned(CountsForAmount);
    // Both columns must be filled: 1000.00 with 900.00 is saved, 1000.00 alone is NoAmount.
    form.amountRule.allOfGroups = { { u"DEBTAMT"_s, u"FAIRMARKET"_s } };
    const Columns base { { u"C_NAME"_s, u"Demo Prairie Savings Bank"_s }, { u"D_SSN"_s, u"805-63-0505"_s },
        { u"D_LNAME"_s, u"Aylesworth"_s }, { u"TXTDATE"_s, u"01/02/2013"_s }, { u"DEBTAMT"_s, u"1000.00"_s },
        { u"FAIRMARKET"_s, u"900.00"_s } };
    run(form, base,
        {
            { "a whole group", {}, O::Saved },
            { "half a group", { { u"FAIRMARKET"_s, {} } }, O::NoAmount },
            { "void excuses the date of a stored form", { { u"TXTDATE"_s, {} }, { u"VOID"_s, u"X"_s } },
                O::Saved },
            { "but not of a new one", { { u"TXTDATE"_s, {} }, { u"VOID"_s, u"X"_s } }, O::Refused,
                dateMessage, u"TXTDATE"_s, true, FR::SaveRequest::FurtherForm },
        });
    // From here the date is needed only while DESC1 is filled. requiredOnNew is still set from
    // above, which is why the last case, a new recipient with DESC1 empty, is refused all the
    // same.
    form.dates.front().required = false;
    form.dates.front().requiredWhile = u"DESC1"_s;
    run(form, base,
        {
            { "a date needed by nothing", { { u"TXTDATE"_s, {} } }, O::Saved },
            { "a date needed while box 4 is filled", { { u"TXTDATE"_s, {} }, { u"DESC1"_s, u"Car loan"_s } },
                O::Refused, dateMessage, u"TXTDATE"_s },
            { "a new form is dated whatever it holds", { { u"TXTDATE"_s, {} } }, O::Refused, dateMessage,
                u"TXTDATE"_s, true, FR::SaveRequest::NewRecipient },
        });
}

// Someone else the form names (the 1099-LTC insured) is known by an SSN: none, or one the SSN test
// takes.
TEST_F(FormChecks, AThirdPartysNumberIsAnSsnWhenGiven)
{
    using O = FR::SaveOutcome;
    // The base has a valid number for the recipient, so an InvalidSsn below can come only from
    // INS_SSN. A number broken off, as 807-22, is not taken for an empty box: it fails like one
    // that is complete but not acceptable.
    const FormDescriptor& form = *findForm(u"1099LTC"_s);
    const Columns base { { u"PA_NAME"_s, u"Demo Retirement Plan Trust"_s }, { u"PO_SSN"_s, u"806-17-0606"_s },
        { u"PO_LNAME"_s, u"Wickham-Tate"_s }, { u"TXTDATE"_s, u"02/01/2013"_s },
        { u"GROSS_LTC"_s, u"5400.00"_s } };
    run(form, base,
        {
            { "no insured's number", {}, O::Saved },
            { "a valid one", { { u"INS_SSN"_s, u"807-22-0707"_s } }, O::Saved },
            { "one the SSN test refuses", { { u"INS_SSN"_s, u"000-12-3456"_s } }, O::InvalidSsn },
            { "a part of one", { { u"INS_SSN"_s, u"807-22"_s } }, O::InvalidSsn },
        });
}

// The tax year is passed in as 2013, so the bounds do not hang on a database or on today's date.
// The second half turns from reading a date to what a date does for the finished test.
TEST(DateBoxes, YearBoundAndFinishedTest)
{
    DateBox box { .column = u"D"_s };
    const struct {
        // Added to the tax year to give the last year allowed. With 2, that is 2015: 12/31/2015
        // passes and 01/01/2016, a day later, is too late. An empty text and 02/30/2013 give the
        // same fault, so a caller that needs to tell them apart must look at the text itself.
        int yearsAhead;
        const char16_t* text;
        DateFault fault;
    } cases[] = {
        { 0, u"12/31/2013", DateFault::None },
        { 0, u"01/01/2014", DateFault::YearTooLate },
        { 2, u"12/31/2015", DateFault::None },
        { 2, u"01/01/2016", DateFault::YearTooLate },
        { 0, u"02/30/2013", DateFault::NoDate },
        { 0, u"1/2/2013", DateFault::None },
        { 0, u"", DateFault::NoDate },
    };
    for (const auto& c : cases) {
        box.yearsAhead = c.yearsAhead;
        EXPECT_EQ(dateFault(box, QString::fromUtf16(c.text), 2013), c.fault)
            << QString::fromUtf16(c.text).toStdString();
    }
    FormDescriptor form = *findForm(u"1099C"_s);
    FormValues v;
    v.set(u"DEBTAMT"_s, u"10.00"_s);
    EXPECT_TRUE(defaultRules().isFinished(form, v));
    // The values stay as they are and only the descriptor changes, so the turn from finished to
    // unfinished is due to the missing date alone. Adding the date then turns it back.
    form.dates.front().inFinishedTest = true;
    EXPECT_FALSE(defaultRules().isFinished(form, v));
    v.set(u"TXTDATE"_s, u"01/02/2013"_s);
    EXPECT_TRUE(defaultRules().isFinished(form, v));

    // A form finished by its date alone, and a correction finished whatever its date.
    const FormDescriptor& acquisition = *findForm(u"1099A"_s);
    // No amount is set in these rows, so the date or the mark alone decides. A date that cannot be
    // read finishes the form no more than an empty one does.
    const struct {
        const char16_t *date, *corrected;
        bool finished;
    } finishing[] = {
        { u"03/15/2013", u"", true },
        { u"", u"", false },
        { u"13/45/2013", u"", false },
        { u"", u"X", true },
    };
    for (const auto& c : finishing) {
        FormValues a;
        a.set(u"DATE_ACQUISITION"_s, QString::fromUtf16(c.date));
        a.set(u"CORRECTED"_s, QString::fromUtf16(c.corrected));
        EXPECT_EQ(defaultRules().isFinished(acquisition, a), c.finished)
            << QString::fromUtf16(c.date).toStdString() << "/"
            << QString::fromUtf16(c.corrected).toStdString();
    }
    // A corrected form is finished without its date.
    v.set(u"TXTDATE"_s, {});
    // The amount goes as well as the date, and inFinishedTest is still on, so the correction mark
    // is the only thing left that can finish the form.
    v.set(u"DEBTAMT"_s, {});
    v.set(u"CORRECTED"_s, u"X"_s);
    EXPECT_TRUE(defaultRules().isFinished(form, v));
}

// The hook is told which column is being left and sees the values of the form; no value back means
// no warning. Equal amounts do not warn, nor does 5.00 in box 3 while box 2 is empty, so the user
// can fill the boxes in either order.
TEST(FormRulesHooks, LeavingBox3WarnsOnlyWithBothBoxesFilled)
{
    const FormDescriptor& form = *findForm(u"1099C"_s);
    const struct {
        const char16_t *column, *debt, *interest;
        bool warns;
    } cases[] = {
        { u"INTEREST", u"1,000.00", u"1,500.00", true }, { u"INTEREST", u"1,000.00", u"1,000.00", false },
        { u"INTEREST", u"", u"5.00", false },
        { u"DEBTAMT", u"1,000.00", u"1,500.00", false }, // only leaving box 3 warns
    };
    for (const auto& c : cases) {
        FormValues v;
        v.set(u"DEBTAMT"_s, QString::fromUtf16(c.debt));
        v.set(u"INTEREST"_s, QString::fromUtf16(c.interest));
        const auto warning = rulesFor(form).leave(form, QString::fromUtf16(c.column), v);
        EXPECT_EQ(warning.has_value(), c.warns) << QString::fromUtf16(c.debt).toStdString();
        // The expectation above does not stop the test, so this guards against reading a message
        // that is not there.
        if (warning) {
            EXPECT_EQ(warning->message, box3);
        }
    }
    // Forms without rules of their own warn of nothing and refuse nothing.
    const FormDescriptor& misc = *findForm(u"1099MISC"_s);
    // Compares addresses: a form without its own rules gets the one shared default object, not an
    // equal copy.
    EXPECT_EQ(&rulesFor(misc), &defaultRules());
    EXPECT_FALSE(rulesFor(misc).check(misc, {}));
}

// The stock option form's dates, shares and amount group, all data: a date is needed unless void,
// and even when void while the shares are filled or on a new form.
TEST_F(FormChecks, OptionFormDatesSharesAndAmountGroup)
{
    using O = FR::SaveOutcome;
    // Each case takes away from a complete form. Boxes 3 and 4 count as an amount only together,
    // so 12.50 without box 4 is NoAmount, and a correction mark lifts that demand.
    const Columns base { { u"P_NAME"_s, u"Demo Cabinet Works Inc"_s }, { u"R_SSN"_s, u"801-24-0101"_s },
        { u"R_FNAME"_s, u"Avery"_s }, { u"R_LNAME"_s, u"Hollister"_s }, { u"BOX1"_s, u"03/01/2011"_s },
        { u"BOX2"_s, u"06/15/2013"_s }, { u"BOX3"_s, u"12.50"_s }, { u"BOX4"_s, u"30.00"_s },
        { u"BOX5"_s, u"200"_s } };
    const QString box1 = u"Please enter a valid date in Box 1."_s;
    const QString box2 = u"Please enter a valid date in Box 2."_s;
    const QString shares = u"Please enter a valid number of shares in Box 5."_s;
    const Columns voidEmpty { { u"VOID"_s, u"X"_s }, { u"BOX1"_s, {} }, { u"BOX2"_s, {} }, { u"BOX3"_s, {} },
        { u"BOX4"_s, {} }, { u"BOX5"_s, {} } };
    // The additions go behind the list, and run sets columns in order, so they win. With BOX5 of 5
    // added to voidEmpty, the 5 stands over the empty text set before it, giving a void form with
    // shares and no dates. The list is taken by value, so voidEmpty itself stays as it is.
    auto with = [](Columns c, const Columns& more) {
        c.insert(c.end(), more.begin(), more.end());
        return c;
    };
    // Faults are met in the order of the boxes: the void form with shares lacks both dates, and
    // only box 1 is named.
    run(*findForm(u"3921"_s), base,
        {
            { "a whole form", {}, O::Saved },
            { "no box 1", { { u"BOX1"_s, {} } }, O::Refused, box1, u"BOX1"_s },
            { "box 1 no date", { { u"BOX1"_s, u"13/45/2013"_s } }, O::Refused, box1, u"BOX1"_s },
            { "no box 2", { { u"BOX2"_s, {} } }, O::Refused, box2, u"BOX2"_s },
            { "void, emptied", voidEmpty, O::Saved },
            { "void, no dates but shares", with(voidEmpty, { { u"BOX5"_s, u"5"_s } }), O::Refused, box1,
                u"BOX1"_s },
            { "void, dated, no shares, new",
                with(voidEmpty, { { u"BOX1"_s, u"03/01/2011"_s }, { u"BOX2"_s, u"06/15/2013"_s } }),
                O::Refused, shares, u"BOX5"_s, true, FR::SaveRequest::FurtherForm },
            { "no shares", { { u"BOX5"_s, {} } }, O::Refused, shares, u"BOX5"_s },
            { "box 3 alone", { { u"BOX4"_s, {} } }, O::NoAmount },
            { "box 3 alone, corrected", { { u"BOX4"_s, {} }, { u"CORRECTED"_s, u"X"_s } }, O::Saved },
        });
}

// The chooser line of a form: a prefix, one padded amount, or a template of padded columns, then
// the number; a column without a value keeps its padding.
TEST(ChooserLines, PrefixAmountOrTemplate)
{
    // Has no NONE column, so looking that one up gives an empty text, the case of a column without
    // a value.
    const QHash<QString, QString> row { { u"BOX1"_s, u"03/01/2011"_s }, { u"BOX5"_s, u"200"_s },
        { u"MARKET"_s, u"48210.55"_s } };
    const auto text = [&](const QString& c) { return row.value(c); };
    const struct {
        Multiplicity m;
        const char16_t* id;
        // Padding is a number of spaces put after the value, not a width to fill: 03/01/2011 and 4
        // spaces, 200 and 6 spaces, then the number. With the first column missing, its 4 spaces
        // still open the line.
        const char16_t* line;
    } cases[] = {
        { { .chooserPrefix = u"Transaction:  "_s }, u"2", u"Transaction:  2" },
        { { .chooserAmountColumn = u"MARKET"_s, .chooserPadding = 5 }, u"1", u"48210.55     1" },
        { { .chooserColumns = { { u"BOX1"_s, 4 }, { u"BOX5"_s, 6 } } }, u"1", u"03/01/2011    200      1" },
        { { .chooserColumns = { { u"NONE"_s, 4 }, { u"BOX5"_s, 6 } } }, u"12", u"    200      12" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.m.chooserLine(text, QString::fromUtf16(c.id)), QString::fromUtf16(c.line));
}

// A date box over a column of the date type keeps the date itself, NULL when empty, and shows it as
// the screen types it; a text column keeps the text.
TEST(DateBoxes, StoredAsADateWhereTheColumnIsOne)
{
    const DateBox asDate { .column = u"D"_s, .storedAsDate = true };
    const DateBox asText { .column = u"D"_s };
    const struct {
        const DateBox* box;
        const char16_t* typed;
        // The type matters as well as the text: a date for a date column, a null value for an
        // empty box. Text that is no date, such as "soon", is kept as it was typed even there, so
        // the typing is not lost.
        QVariant stored;
        const char16_t* shown;
    } cases[] = {
        { &asDate, u"12/31/2014", QDate(2014, 12, 31), u"12/31/2014" },
        { &asDate, u"4/1/2015", QDate(2015, 4, 1), u"04/01/2015" },
        { &asDate, u"", QVariant(), u"" },
        { &asDate, u"soon", u"soon"_s, u"soon" },
        { &asText, u"12/31/2014", u"12/31/2014"_s, u"12/31/2014" },
    };
    for (const auto& c : cases) {
        const QVariant stored = storedDate(*c.box, QString::fromUtf16(c.typed));
        EXPECT_EQ(stored, c.stored) << QString::fromUtf16(c.typed).toStdString();
        // Turns the stored value into text as a reader would get it, a date in ISO form, before it
        // is shown. So 4/1/2015 becomes 2015-04-01 and is shown as 04/01/2015, with the zeros the
        // user left out.
        const QString text
            = stored.typeId() == QMetaType::QDate ? stored.toDate().toString(Qt::ISODate) : stored.toString();
        EXPECT_EQ(shownDate(*c.box, text), QString::fromUtf16(c.shown)) << text.toStdString();
    }
    // A date that comes back with a midnight time behind it is shown without the time.
    EXPECT_EQ(shownDate(asDate, u"2014-12-31 00:00:00"_s), u"12/31/2014"_s);
}

// Box 1 and the code in box 7 each need the other. An empty box 2a needs the mark in 2b, and with
// that mark 2a must be empty or zero unless the IRA mark is set too.
TEST_F(FormChecks, DistributionFormBoxes1And7AndTheTaxableAmount)
{
    using O = FR::SaveOutcome;
    const Columns base { { u"P_NAME"_s, u"Demo Retirement Plan Trust"_s }, { u"R_SSN"_s, u"806-17-0606"_s },
        { u"R_LNAME"_s, u"Wickham-Tate"_s }, { u"TXTGROSSDIST"_s, u"5,000.00"_s }, { u"TXT7"_s, u"G"_s },
        { u"TXT2a"_s, u"5,000.00"_s } };
    const QString rule4
        = u"When the Taxable amount not determined box (2b) is checked \r\nand the IRA/SEP/SIMPLE "
          "box is not checked, \r\nthe Taxable Amount in box (2a) must be zero."_s;
    // The withheld tax case empties box 1 and the code together; with just one of them gone, the
    // rule for the pair would refuse the form before the missing amount could show.
    run(*findForm(u"1099R"_s), base,
        {
            { "boxes 1, 2a and 7", {}, O::Saved },
            { "box 1 without a code", { { u"TXT7"_s, u" "_s } }, O::Refused,
                u"Distribution Code box 7 is required."_s, u"TXT7"_s },
            { "a code without box 1", { { u"TXTGROSSDIST"_s, {} } }, O::Refused,
                u"Gross Distribution Box 1 is required."_s, u"TXTGROSSDIST"_s },
            { "no taxable amount, no mark", { { u"TXT2a"_s, {} } }, O::Refused,
                u"Please check the Taxable amount not determined - Box 2b."_s, u"TXT2b_1"_s },
            { "no taxable amount, not determined", { { u"TXT2a"_s, {} }, { u"TXT2b_1"_s, u"X"_s } },
                O::Saved },
            { "not determined with an amount", { { u"TXT2b_1"_s, u"X"_s } }, O::Refused, rule4, u"TXT2a"_s },
            { "not determined with zero", { { u"TXT2b_1"_s, u"X"_s }, { u"TXT2a"_s, u"0.00"_s } }, O::Saved },
            { "not determined, an IRA", { { u"TXT2b_1"_s, u"X"_s }, { u"TXTIRA"_s, u"X"_s } }, O::Saved },
            { "a state without its number", { { u"TXTSTATE_2"_s, u"NE"_s } }, O::StatePair },
            { "a state line without state tax",
                { { u"TXTSTATE_2"_s, u"NE"_s }, { u"TXTSTATELN_2"_s, u"NE-1"_s } }, O::Saved },
            { "withheld tax alone",
                { { u"TXTGROSSDIST"_s, {} }, { u"TXT7"_s, {} }, { u"TXT2a"_s, {} },
                    { u"TXTFEDTAX"_s, u"9"_s } },
                O::NoAmount },
            { "a local distribution",
                { { u"TXTGROSSDIST"_s, {} }, { u"TXT7"_s, {} }, { u"TXT15_2"_s, u"9"_s },
                    { u"TXT14_2"_s, u"Peoria"_s } },
                O::Saved },
        });
}

TEST_F(FormChecks, DividendFormPartsOfBox2aInCents)
{
    using O = FR::SaveOutcome;
    const Columns base { { u"P_NAME"_s, u"Demo Prairie Savings Bank"_s }, { u"R_SSN"_s, u"805-63-0505"_s },
        { u"R_LNAME"_s, u"Aylesworth"_s }, { u"CAP_GAIN"_s, u"0.30"_s } };
    const QString parts = u"Amounts in Boxes 2b+2c+2d must be less than the amount in Box 2a."_s;
    // Two cases hold two faults each to fix the order: a missing name is told before the parts,
    // and the parts before a state without its number.
    run(*findForm(u"1099DIV"_s), base,
        {
            { "parts adding up to box 2a", { { u"UNS_12GN"_s, u"0.10"_s }, { u"SECT_12GN"_s, u"0.20"_s } },
                O::Saved },
            { "a cent over", { { u"UNS_12GN"_s, u"0.10"_s }, { u"GAIN_28RT"_s, u"0.21"_s } }, O::Refused,
                parts, u"CAP_GAIN"_s },
            { "parts without box 2a", { { u"CAP_GAIN"_s, {} }, { u"SECT_12GN"_s, u"1,000.00"_s } },
                O::Refused, parts, u"CAP_GAIN"_s },
            { "the name goes first", { { u"R_LNAME"_s, {} }, { u"UNS_12GN"_s, u"1"_s } }, O::NoName },
            { "parts go before the state pair", { { u"UNS_12GN"_s, u"1"_s }, { u"STATE2"_s, u"MN"_s } },
                O::Refused, parts, u"CAP_GAIN"_s },
            { "withheld tax alone", { { u"CAP_GAIN"_s, {} }, { u"FEDTX_WH"_s, u"50.00"_s } }, O::NoAmount },
        });
}

// A form reports either a sale or contracts, not both. The sale may fall on the day of acquisition
// but not before it. Unlike on the 1099-R and the 1099-DIV, withheld tax alone is enough to save.
TEST_F(FormChecks, BrokerFormDatesSalesApartFromContractsAndBox12)
{
    using O = FR::SaveOutcome;
    const Columns base { { u"P_NAME"_s, u"Demo Prairie Savings Bank"_s }, { u"R_SSN"_s, u"804-52-0404"_s },
        { u"R_LNAME"_s, u"Colewood"_s }, { u"BOX1A"_s, u"03/01/2013"_s }, { u"BOX1B"_s, u"03/01/2013"_s },
        { u"BOX2A"_s, u"-150.00"_s } };
    const QString groups = u"Boxes 9-12 are used, boxes 1-3 and 5-7 should not be used."_s;
    const QString total = u"Box 12 should be a total of 9+10+11."_s;
    // Clears the sale from the base. Without this, the contract cases would be refused for mixing
    // the groups before their total was looked at, as happens to the case whose 5 and 5 do add up.
    const Columns contracts { { u"BOX1A"_s, {} }, { u"BOX1B"_s, {} }, { u"BOX2A"_s, {} } };
    const auto with = [&](Columns more) {
        Columns c = contracts;
        c.insert(c.end(), more.begin(), more.end());
        return c;
    };
    // Totals are signed and compared in cents: -10.00 and 4 make -6, which passes, while 0.10 and
    // 0.20 against 0.31 is a cent off. An empty box 12 beside 100.00 in box 9 is a wrong total,
    // with the focus on box 12.
    run(*findForm(u"1099B"_s), base,
        {
            { "sold the day it was bought", {}, O::Saved },
            { "sold before it was bought", { { u"BOX1B"_s, u"03/02/2013"_s } }, O::Refused,
                u"1a Date must be greater than 1b Date if 1b Date is not blank."_s, u"BOX1A"_s },
            { "an acquisition that is no date", { { u"BOX1B"_s, u"13/01/2012"_s } }, O::Refused,
                u"Please enter a valid date in Box 1b - XX/XX/XXXX."_s, u"BOX1B"_s },
            { "a sale with a contract", { { u"BOX11"_s, u"5"_s }, { u"BOX12"_s, u"5"_s } }, O::Refused,
                groups, u"BOX1A"_s },
            { "a contract total to the cent",
                with({ { u"BOX9"_s, u"0.10"_s }, { u"BOX10"_s, u"0.20"_s }, { u"BOX12"_s, u"0.30"_s } }),
                O::Saved },
            { "a contract total a cent off",
                with({ { u"BOX9"_s, u"0.10"_s }, { u"BOX10"_s, u"0.20"_s }, { u"BOX12"_s, u"0.31"_s } }),
                O::Refused, total, u"BOX12"_s },
            { "signed contracts",
                with({ { u"BOX9"_s, u"-10.00"_s }, { u"BOX11"_s, u"4"_s }, { u"BOX12"_s, u"-6"_s } }),
                O::Saved },
            { "box 9 without a total", with({ { u"BOX9"_s, u"100.00"_s } }), O::Refused, total, u"BOX12"_s },
            { "a state without its number", { { u"BOX13"_s, u"IA"_s } }, O::StatePair },
            { "withheld tax alone", with({ { u"BOX4"_s, u"50"_s } }), O::Saved },
            { "marks alone", with({ { u"BOX2B"_s, u"X"_s }, { u"BOX6A"_s, u"X"_s } }), O::NoAmount },
        });
}

// The percentage warns at 100 with a taxable amount present, but not at 99, nor at 150 when there
// is no amount. Leaving 1b warns when 1a is still empty as well as when it is earlier.
TEST(FormRulesHooks, LeavingThePercentageTheAcquisitionAndTheContractTotal)
{
    const struct {
        const char16_t* form;
        const char16_t* column;
        Columns values;
        const char16_t* warning; // empty: none
    } cases[] = {
        { u"1099R", u"TXT9aPERCENT", { { u"TXT9aPERCENT"_s, u"100"_s }, { u"TXT2a"_s, u"1.00"_s } },
            u"Please enter correct percentage." },
        { u"1099R", u"TXT9aPERCENT", { { u"TXT9aPERCENT"_s, u"99"_s }, { u"TXTGROSSDIST"_s, u"1.00"_s } },
            u"" },
        { u"1099R", u"TXT9aPERCENT", { { u"TXT9aPERCENT"_s, u"150"_s } }, u"" }, // nothing to share
        { u"1099B", u"BOX1B", { { u"BOX1B"_s, u"01/15/2013"_s } },
            u"1a Date must be greater than 1b Date if 1b Date is not blank." },
        { u"1099B", u"BOX1B", { { u"BOX1A"_s, u"03/01/2013"_s }, { u"BOX1B"_s, u"03/01/2013"_s } }, u"" },
        { u"1099B", u"BOX1B", { { u"BOX1A"_s, u"02/01/2013"_s }, { u"BOX1B"_s, u"03/01/2013"_s } },
            u"1a Date must be greater than 1b Date if 1b Date is not blank." },
        { u"1099B", u"BOX12",
            { { u"BOX9"_s, u"0.10"_s }, { u"BOX10"_s, u"0.20"_s }, { u"BOX12"_s, u"0.30"_s } }, u"" },
        { u"1099B", u"BOX12", { { u"BOX9"_s, u"100.00"_s } }, u"Box 12 should be a total of 9+10+11." },
        { u"1099B", u"BOX9", { { u"BOX9"_s, u"100.00"_s } }, u"" }, // only leaving box 12 adds up
    };
    for (const auto& c : cases) {
        const FormDescriptor& form = *findForm(QString::fromUtf16(c.form));
        FormValues v;
        for (const auto& [column, text] : c.values)
            v.set(column, text);
        const auto warning = rulesFor(form).leave(form, QString::fromUtf16(c.column), v);
        // No warning becomes a null string, which Qt holds equal to the empty text of a row that
        // expects none.
        EXPECT_EQ(warning ? warning->message : QString(), QString::fromUtf16(c.warning))
            << QString::fromUtf16(c.form).toStdString() << ' ' << QString::fromUtf16(c.column).toStdString();
    }
    // A 1099-B is finished by a date of sale as well as by box 2a or 12.
    const FormDescriptor& broker = *findForm(u"1099B"_s);
    // The same values are used for both expectations, so box 4 is still there when the date is
    // added and the date alone makes the difference. Box 4 by itself is enough to save this form
    // but not to finish it.
    FormValues v;
    v.set(u"BOX4"_s, u"50.00"_s);
    EXPECT_FALSE(rulesFor(broker).isFinished(broker, v));
    v.set(u"BOX1A"_s, u"01/02/2013"_s);
    EXPECT_TRUE(rulesFor(broker).isFinished(broker, v));
}

} // namespace
