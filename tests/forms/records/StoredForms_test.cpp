// What a payer holds, counted by kind (and year corrected) for the questions of the commands that
// remove it, on the demonstration file with corrections of two years added.
#include "forms/records/StoredForms.h"

#include "forms/core/FormRegistry.h"

#include "support/DemoDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms;

namespace {

// Adds correction and transmittal rows to the demonstration database before each test, then
// compares the counts that storedForms returns with the sentences built from them. A scope narrows
// the count by payer, kinds, year and recipient. The tests share these rows, so a row added or
// removed in SetUp changes the expected words of several cases at once.
class StoredFormsOfAPayer : public vexa::test::DemoDatabaseTest {
protected:
    void SetUp() override
    {
        // Must come first: the inserts below write to the database the base class prepares.
        DemoDatabaseTest::SetUp();
        // Payer 1 gets one W-2C of 2011 and two of 2012, the latter for two recipients, so counts
        // by year and by recipient differ; payer 2 gets one, to show that payers are kept apart.
        exec(u"INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, YR_CORR) VALUES (1, 1, '1', '2011'), "
             "(1, 1, '2', '2012'), (1, 2, '1', '2012'), (2, 1, '1', '2012')"_s);
        exec(u"INSERT INTO W3C (COMPFEDID, YR_CORR) VALUES (1, '2011'), (1, '2012'), (2, '2012')"_s);
        exec(u"INSERT INTO W3 (COMPFEDID, FILING) VALUES (1, 'P'), (1, 'E')"_s);
        // The mark in the 1099MISC column ties each 1096 to that kind, which is how a scope of
        // 1099-MISC alone still counts one.
        exec(u"INSERT INTO [1096] (COMPFEDID, FILING, [1099MISC]) VALUES (1, 'P', 'X'), (2, 'P', 'X')"_s);
    }
    // An absent count becomes a marker of its own, so a failed read can't pass for a payer who
    // holds nothing.
    static QString words(const StoredFormsScope& scope)
    {
        const std::optional<StoredForms> stored = storedForms(scope);
        return stored ? stored->words() : u"(unread)"_s;
    }
};

TEST_F(StoredFormsOfAPayer, AreCountedByKindYearAndRecipient)
{
    const FormDescriptor* w2 = findForm(u"W2"_s);
    const FormDescriptor* w2c = findForm(u"W2C"_s);
    const FormDescriptor* misc = findForm(u"1099MISC"_s);
    // Kinds named in a scope are worded in the order given: W-2 before 1099-MISC here, the reverse
    // when no kind is named. The blank in the year " 2012" doesn't keep it from matching the
    // stored 2012.
    const struct {
        const char* what;
        StoredFormsScope scope;
        const char16_t* words;
    } cases[] = {
        { "every kind", { .companyId = 1 },
            u"2 1099-MISC forms, 2 W-2 forms, 1 W-2C form of 2011, 2 W-2C forms of 2012, 2 W-3 forms, "
            "1 W-3C form of 2011, 1 W-3C form of 2012, 1 1096 form and 4 account numbers" },
        { "one kind with its 1096", { .companyId = 1, .kinds = { misc } },
            u"2 1099-MISC forms, 1 1096 form and 2 account numbers" },
        { "two kinds", { .companyId = 1, .kinds = { w2, misc } },
            u"2 W-2 forms, 2 1099-MISC forms, 2 W-3 forms, 1 1096 form and 4 account numbers" },
        { "a year", { .companyId = 1, .kinds = { w2c }, .year = u" 2012"_s },
            u"2 W-2C forms of 2012 and 1 W-3C form of 2012" },
        { "a year without forms", { .companyId = 1, .kinds = { w2c }, .year = u"2010"_s }, u"" },
        { "one recipient: no transmittals", { .companyId = 1, .persId = 1 },
            u"1 W-2 form, 1 W-2C form of 2011, 1 W-2C form of 2012 and 1 account number" },
        { "another payer", { .companyId = 2, .kinds = { w2c } },
            u"1 W-2C form of 2012 and 1 W-3C form of 2012" },
        { "a payer without forms", { .companyId = 99 }, u"" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(words(c.scope), QString::fromUtf16(c.words)) << c.what;
    // Holding nothing is still a successful count: present, and empty.
    EXPECT_TRUE(storedForms({ .companyId = 99 })->empty());
}

// The words of a delete name each kind once with its years, and the transmittals that total the forms.
TEST_F(StoredFormsOfAPayer, NameEachKindOnceWithItsYears)
{
    // Years merge under their kind, 1 of 2011 and 2 of 2012 giving 3 W-2C forms, and account
    // numbers are left out. The recipient's case counts no transmittals yet names the W-3 and
    // W-3C, since those total the forms being removed.
    const struct {
        const char* what;
        StoredFormsScope scope;
        const char16_t* byKind;
        const char16_t* totalling;
    } cases[] = {
        { "a payer", { .companyId = 1 },
            u"2 1099-MISC forms, 2 W-2 forms, 3 W-2C forms (1 of 2011, 2 of 2012), 2 W-3 forms, "
            "2 W-3C forms (1 of 2011, 1 of 2012) and 1 1096 form",
            u"the 1096, the W-3 and the W-3C" },
        { "a recipient", { .companyId = 1, .persId = 1 },
            u"1 W-2 form and 2 W-2C forms (1 of 2011, 1 of 2012)", u"the W-3 and the W-3C" },
        { "one year", { .companyId = 2, .kinds = { findForm(u"W2C"_s) } },
            u"1 W-2C form (1 of 2012) and 1 W-3C form (1 of 2012)", u"the W-3C" },
        { "nothing", { .companyId = 99 }, u"", u"" },
    };
    for (const auto& c : cases) {
        const std::optional<StoredForms> stored = storedForms(c.scope);
        ASSERT_TRUE(stored) << c.what;
        EXPECT_EQ(stored->wordsByKind(), QString::fromUtf16(c.byKind)) << c.what;
        EXPECT_EQ(stored->totallingTransmittals(), QString::fromUtf16(c.totalling)) << c.what;
    }
}

// A kind whose table an older file lacks holds nothing; a table that cannot be read is no count.
TEST_F(StoredFormsOfAPayer, AKindAnOlderFileLacksHoldsNothingAndAnUnreadTableIsNoCount)
{
    exec(u"DROP TABLE W3C"_s);
    EXPECT_EQ(words({ .companyId = 1, .kinds = { findForm(u"W2C"_s) } }),
        u"1 W-2C form of 2011 and 2 W-2C forms of 2012"_s);
    // The table stays but can't be searched by payer. One such failure voids the whole count,
    // though the W-2 and 1099-MISC tables still read well.
    exec(u"ALTER TABLE W2C RENAME COLUMN COMPFEDID TO COMPFEDID_away"_s);
    EXPECT_EQ(words({ .companyId = 1 }), u"(unread)"_s);
}

TEST(StoredFormsWords, ListItemsAsASentenceDoes)
{
    EXPECT_EQ(listedInWords({}), QString());
    EXPECT_EQ(listedInWords({ u"a"_s }), u"a"_s);
    EXPECT_EQ(listedInWords({ u"a"_s, u"b"_s }), u"a and b"_s);
    EXPECT_EQ(listedInWords({ u"a"_s, u"b"_s, u"c"_s }), u"a, b and c"_s);
}

} // namespace
