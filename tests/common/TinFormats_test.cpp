/*
 * Checks the validity test for Social Security numbers, the routines that lay out numbers and
 * dates as they are typed, and the messages for invalid entries. The formatters share one
 * signature, so a single parameterised test runs them all, with one table for each kind of number.
 * They reduce the input to digits, put the separators back and cut what is too long, so formatted
 * text can be passed through again. The message test queues its expected boxes first and then
 * compares the recorded texts in full.
 */
#include "common/morvconst.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace morvconst;
using namespace Qt::StringLiterals;

namespace {

// The same number is judged twice, because the W-2 rule is stricter: a number may pass the general
// check and fail that one.
struct SsnCase {
    QString ssn;
    bool valid;
    bool validForW2;
};

void PrintTo(const SsnCase& c, std::ostream* os)
{
    *os << '"' << c.ssn.toStdString() << '"';
}

class SsnCases : public testing::TestWithParam<SsnCase> { };

TEST_P(SsnCases, Checks)
{
    const SsnCase& c = GetParam();
    EXPECT_EQ(IsValidSSN(c.ssn), c.valid);
    EXPECT_EQ(IsValidSSN(c.ssn, true), c.validForW2);
}

// The number must match as a whole, with both dashes: blanks at either end or a trailing line feed
// are refused, not trimmed. For areas beginning with 9 the accepted groups are tested at their
// edges: 70 and 88, 90 and 92, 94 and 99 pass, while 69, 89 and 93 just outside fail. 899 shows
// the highest area that needs no such group.
INSTANTIATE_TEST_SUITE_P(Numbers, SsnCases,
    testing::Values(SsnCase { u"123-45-6788"_s, true, true }, SsnCase { u"001-01-0001"_s, true, true },
        SsnCase { u"899-99-9999"_s, true, true },
        // never issued
        SsnCase { u"123-45-6789"_s, false, false }, SsnCase { u"219-09-9999"_s, false, false },
        SsnCase { u"078-05-1120"_s, false, false }, SsnCase { u"111-11-1111"_s, false, false },
        SsnCase { u"555-55-5555"_s, false, false }, SsnCase { u"888-88-8888"_s, false, false },
        SsnCase { u"999-99-9999"_s, false, false },
        // zero fields and 666
        SsnCase { u"000-12-3456"_s, false, false }, SsnCase { u"666-12-3456"_s, false, false },
        SsnCase { u"123-00-4567"_s, false, false }, SsnCase { u"123-45-0000"_s, false, false },
        // shape
        SsnCase { u"123456788"_s, false, false }, SsnCase { u" 123-45-6788"_s, false, false },
        SsnCase { u"123-45-6788 "_s, false, false }, SsnCase { u"123-45-6788\n"_s, false, false },
        SsnCase { u"12a-45-6788"_s, false, false }, SsnCase { QString(), false, false },
        SsnCase { u"\u0661\u0662\u0663-45-6788"_s, false, false }, // digits, but not ASCII ones
        SsnCase { u"123-45-67888"_s, false, false },
        // area beginning with 9: only the taxpayer-number groups, and never on a W-2
        SsnCase { u"900-70-1234"_s, true, false }, SsnCase { u"912-88-1234"_s, true, false },
        SsnCase { u"912-90-1234"_s, true, false }, SsnCase { u"912-92-1234"_s, true, false },
        SsnCase { u"912-94-1234"_s, true, false }, SsnCase { u"912-99-1234"_s, true, false },
        SsnCase { u"912-69-1234"_s, false, false }, SsnCase { u"912-01-1234"_s, false, false },
        SsnCase { u"912-89-1234"_s, false, false }, SsnCase { u"912-93-1234"_s, false, false }));

struct FormatCase {
    const char* routine;
    // Only routines taking a const QString& fit this pointer; one with another signature needs its
    // own case type.
    QString (*fn)(const QString&);
    QString in;
    QString out;
};

// Test names in these suites are index numbers, so this output is what names the routine and input
// of a failing case.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.routine << "(\"" << c.in.toStdString() << "\")";
}

class Formatters : public testing::TestWithParam<FormatCase> { };

TEST_P(Formatters, LayOutDigits)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(c.fn(c.in), c.out);
}

// A dash appears as soon as its part is full, not when the next digit arrives: 123 gives 123-. In
// " 123 45 6788x99" the eleven digits are collected, the first nine are used and the last two
// dropped.
INSTANTIATE_TEST_SUITE_P(SSN, Formatters,
    testing::Values(FormatCase { "FormatSSN", FormatSSN, QString(), QString() },
        FormatCase { "FormatSSN", FormatSSN, u"1"_s, u"1"_s },
        FormatCase { "FormatSSN", FormatSSN, u"123"_s, u"123-"_s },
        FormatCase { "FormatSSN", FormatSSN, u"12345"_s, u"123-45-"_s },
        FormatCase { "FormatSSN", FormatSSN, u"12345678"_s, u"123-45-678"_s },
        FormatCase { "FormatSSN", FormatSSN, u"123-45-6788"_s, u"123-45-6788"_s },
        FormatCase { "FormatSSN", FormatSSN, u" 123 45 6788x99"_s, u"123-45-6788"_s }));

// Two digits, a dash, then up to seven more; the tenth digit of 1234567890 is cut.
INSTANTIATE_TEST_SUITE_P(EIN, Formatters,
    testing::Values(FormatCase { "FormatEIN", FormatEIN, u"1"_s, u"1"_s },
        FormatCase { "FormatEIN", FormatEIN, u"12"_s, u"12-"_s },
        FormatCase { "FormatEIN", FormatEIN, u"123"_s, u"12-3"_s },
        FormatCase { "FormatEIN", FormatEIN, u"12-3456789"_s, u"12-3456789"_s },
        FormatCase { "FormatEIN", FormatEIN, u"1234567890"_s, u"12-3456789"_s }));

// The opening bracket comes before the first digit, so even empty input gives "(". The two layouts
// differ in length: FormatPhone stops at 10 digits, while FormatPhoneDashes keeps up to 12, the
// last part growing to six. Of the 13 digits in 5551234567123 the final 3 is dropped.
INSTANTIATE_TEST_SUITE_P(Phone, Formatters,
    testing::Values(FormatCase { "FormatPhone", FormatPhone, QString(), u"("_s },
        FormatCase { "FormatPhone", FormatPhone, u"55"_s, u"(55"_s },
        FormatCase { "FormatPhone", FormatPhone, u"555"_s, u"(555) "_s },
        FormatCase { "FormatPhone", FormatPhone, u"555123"_s, u"(555) 123-"_s },
        FormatCase { "FormatPhone", FormatPhone, u"5551234567"_s, u"(555) 123-4567"_s },
        FormatCase { "FormatPhone", FormatPhone, u"(555) 123-4567"_s, u"(555) 123-4567"_s },
        FormatCase { "FormatPhone", FormatPhone, u"55512345678"_s, u"(555) 123-4567"_s },
        FormatCase { "FormatPhoneDashes", FormatPhoneDashes, u"555"_s, u"555-"_s },
        FormatCase { "FormatPhoneDashes", FormatPhoneDashes, u"555123"_s, u"555-123-"_s },
        FormatCase { "FormatPhoneDashes", FormatPhoneDashes, u"(555) 123-4567"_s, u"555-123-4567"_s },
        FormatCase { "FormatPhoneDashes", FormatPhoneDashes, u"555123456712"_s, u"555-123-456712"_s },
        FormatCase { "FormatPhoneDashes", FormatPhoneDashes, u"5551234567123"_s, u"555-123-456712"_s }));

// The dash follows the fifth digit at once, and nine digits are the limit.
INSTANTIATE_TEST_SUITE_P(Zip, Formatters,
    testing::Values(FormatCase { "FormatZip", FormatZip, u"1234"_s, u"1234"_s },
        FormatCase { "FormatZip", FormatZip, u"12345"_s, u"12345-"_s },
        FormatCase { "FormatZip", FormatZip, u"12345-6789"_s, u"12345-6789"_s },
        FormatCase { "FormatZip", FormatZip, u"123456789012"_s, u"12345-6789"_s }));

// Without separators the digits are read as two, two and four, and anything after the eighth is
// cut. With separators, a one-digit part is padded once a separator closes it: in "1/2" the month
// becomes 01 but the day stays 2, as it may still be growing. The result is a layout and no proof
// of a real date, so callers must check that separately.
INSTANTIATE_TEST_SUITE_P(Date, Formatters,
    testing::Values(FormatCase { "FormatDate", FormatDate, QString(), QString() },
        FormatCase { "FormatDate", FormatDate, u"01"_s, u"01/"_s },
        FormatCase { "FormatDate", FormatDate, u"0102"_s, u"01/02/"_s },
        FormatCase { "FormatDate", FormatDate, u"010220"_s, u"01/02/20"_s },
        FormatCase { "FormatDate", FormatDate, u"01022013"_s, u"01/02/2013"_s },
        FormatCase { "FormatDate", FormatDate, u"01/02/2013"_s, u"01/02/2013"_s },
        FormatCase { "FormatDate", FormatDate, u"0102201399"_s, u"01/02/2013"_s },
        // one-digit month and day are padded from their own parts
        FormatCase { "FormatDate", FormatDate, u"1/2/2013"_s, u"01/02/2013"_s },
        FormatCase { "FormatDate", FormatDate, u"12/1/2013"_s, u"12/01/2013"_s },
        FormatCase { "FormatDate", FormatDate, u"1-22-2013"_s, u"01/22/2013"_s },
        FormatCase { "FormatDate", FormatDate, u"1/2"_s, u"01/2"_s },
        // no real date: laid out, left alone
        FormatCase { "FormatDate", FormatDate, u"13452013"_s, u"13/45/2013"_s },
        FormatCase { "FormatDate", FormatDate, u"02302013"_s, u"02/30/2013"_s }));

} // namespace

#include "support/TestPrompts.h"

namespace {

using namespace vexa::prompts;

TEST(Messages, InvalidNumbersAndQuickReference)
{
    vexa::test::TestPrompts prompts;
    // The expected text need not be the whole message: the first entry is just the opening of a
    // longer text, and the second stands at its end. The full wording is compared further down,
    // from the records. The queue follows the order of the four calls.
    prompts.expectMsgBox(u"Please enter a valid SSN."_s, vbOK, u"Vexa for 2013 - Invalid SSN"_s)
        .expectMsgBox(u"Please enter a valid employee Social Security Number."_s, vbOK)
        .expectMsgBox(u"Please enter a valid EIN."_s, vbOK, u"Vexa for 2013 - Invalid EIN"_s)
        .expectMsgBox(u"Quick Reference"_s, vbOK, u"Quick Reference"_s);
    ShowInvalidSSN();
    ShowInvalidSSN(true);
    ShowInvalidEIN();
    ShowQuickReferenceHint();
    // The records are indexed up to 3 below, so a missing box has to end the test here.
    ASSERT_EQ(prompts.records().size(), 4);

    // Both SSN messages start with this text; passing true adds the paragraph on numbers beginning
    // with 9. Line ends are CR LF, so an edit with a bare line feed would fail the comparison.
    const QString base
        = u"Please enter a valid SSN.\r\n\r\n- SSN could not be: \r\n  * First 3-digit: 666.\r\n"
          u"  * 000-XX-XXXX,  XXX-00-XXXX,  XXX-XX-0000.\r\n"
          u"  * 123-45-6789,  219-09-9999,  078-05-1120.\r\n"
          u"  * 111-11-1111,  222-22-2222,  333-33-3333, etc.\r\n"_s;
    EXPECT_EQ(prompts.records()[0].text, base);
    EXPECT_EQ(prompts.records()[1].text,
        base
            + u"\r\nSSA does not accept Social Security Numbers that begin with the number 9.\r\n"
              u"Please enter a valid employee Social Security Number.\r\n"_s);
    EXPECT_EQ(prompts.records()[0].title, u"Vexa for 2013 - Invalid SSN"_s);
    // The icon is the whole value, because the plain OK button counts as 0.
    EXPECT_EQ(prompts.records()[0].buttons, vbCritical);

    EXPECT_EQ(prompts.records()[2].text, u"Please enter a valid EIN."_s);
    EXPECT_EQ(prompts.records()[2].title, u"Vexa for 2013 - Invalid EIN"_s);
    EXPECT_EQ(prompts.records()[2].buttons, vbCritical);

    EXPECT_EQ(prompts.records()[3].text,
        u"Please refer to the Quick Reference on \r\nhow to use Vexa software.\r\n\r\n"
        u"(The Link is at the LOWER LEFT CORNER.)"_s);
    EXPECT_EQ(prompts.records()[3].title, u"Quick Reference"_s);
    EXPECT_EQ(prompts.records()[3].buttons, vbQuestion);
}

} // namespace
