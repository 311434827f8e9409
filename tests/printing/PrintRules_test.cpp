// The two rules of print staging that need no database: the TIN a recipient's copy shows, and the
// order each sort choice gives each form type's print table.
#include "forms/core/FormRegistry.h"
#include "printing/modPrintStaging.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(TruncatedTin, RecipientCopiesShowTheLastFourOfAnSsnAndAWholeEin)
{
    const struct {
        QString stored;
        QString shown;
    } cases[] = {
        { u"803-45-0303"_s, u"***-**-0303"_s }, // an SSN with its dashes
        { u"36-5550242"_s, u"36-5550242"_s }, // an EIN with its dash
        { u"000-12-3456"_s, u" "_s }, // an SSN of leading zeros
        { u"00-1234567"_s, u" "_s }, // an EIN of leading zeros
        { u"001-23-4567"_s, u"***-**-4567"_s }, // two zeros make no empty SSN
        { u"ZEB"_s, u" "_s }, // the filler TIN
        { u"ZEB-45-6789"_s, u" "_s },
        { u""_s, u""_s }, // no TIN (the second-form row)
        { u"803450303"_s, u""_s }, // nine digits, no dashes
        { u"803-45-03031"_s, u""_s },
    };
    for (const auto& c : cases)
        EXPECT_EQ(modPrintStaging::truncatedTin(c.stored), c.shown) << c.stored.toStdString();
}

TEST(PrintSortClause, EachChoiceSortsOnTheFormTypesOwnColumnsThenTheFormNumber)
{
    const struct {
        QString form;
        QString choice;
        QString clause;
    } cases[] = {
        { u"1099DIV"_s, u"Last Name"_s,
            u"ORDER BY [Print99DIV].R_LNAME, [Print99DIV].R_FNAME, [Print99DIV].ID_CLIENT "_s },
        { u"1099DIV"_s, u"First Name"_s,
            u"ORDER BY [Print99DIV].R_FNAME, [Print99DIV].R_LNAME, [Print99DIV].ID_CLIENT "_s },
        { u"1099DIV"_s, u"Name 2"_s, u"ORDER BY [Print99DIV].R_NAME2, [Print99DIV].ID_CLIENT "_s },
        { u"1099DIV"_s, u"SSN"_s, u"ORDER BY [Print99DIV].R_SSN, [Print99DIV].ID_CLIENT "_s },
        { u"1099DIV"_s, u"Sort By"_s, u"ORDER BY [Print99DIV].R_SSN, [Print99DIV].ID_CLIENT "_s },
        { u"1099PATR"_s, u"ID Number"_s, u"ORDER BY ACCT_NO, ID_CLIENT "_s },
        { u"1099C"_s, u"Last Name"_s,
            u"ORDER BY [Print99C].D_LNAME, [Print99C].D_FNAME, [Print99C].ID_CLIENT "_s },
        { u"1099C"_s, u"Name 2"_s, u"ORDER BY [Print99C].D_NAME2, [Print99C].ID_CLIENT "_s },
        { u"1099LTC"_s, u"SSN"_s, u"ORDER BY [Print99LTC].PO_SSN, [Print99LTC].ID_CLIENT "_s },
        { u"W2"_s, u"First Name"_s,
            u"ORDER BY [PrintW2].EE_FIRST, [PrintW2].EE_LAST, [PrintW2].ID_CLIENT "_s },
        { u"W2"_s, u"ID Number"_s, u"ORDER BY CONTR_NO, ID_CLIENT "_s },
        { u"W2"_s, u"Name 2"_s, u""_s },
        { u"W2C"_s, u"Last Name"_s,
            u"ORDER BY [PrintW2C].EE_LNAME, [PrintW2C].EE_FNAME, [PrintW2C].ID_CLIENT "_s },
        { u"W2C"_s, u"Name 2"_s, u""_s },
        { u"W2C"_s, u"ID Number"_s, u""_s },
        { u"W2G"_s, u"ID Number"_s, u""_s },
        { u"W2G"_s, u"SSN"_s, u"ORDER BY [PrintW2G].EE_SSN, [PrintW2G].ID_CLIENT "_s },
        { u"5498MSA"_s, u"Zip Code"_s, u""_s },
        { u"W3"_s, u"SSN"_s, u""_s },
        { u"1096"_s, u"SSN"_s, u""_s },
    };
    for (const auto& c : cases) {
        const auto* form = vexa::forms::findForm(c.form);
        ASSERT_NE(form, nullptr) << c.form.toStdString();
        EXPECT_EQ(modPrintStaging::BuildPrintSortClause(*form, c.choice), c.clause)
            << c.form.toStdString() << " " << c.choice.toStdString();
    }
}

} // namespace
