// Saving a wage statement end to end on a small file: what one save writes in every table it
// touches, the state numbers it records once, and refusals that write nothing.
#include "forms/w2/modW2.h"

#include "common/SharedState.h"

#include "support/DatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms;
using FormRecords::SaveOutcome;
using FormRecords::SaveRequest;

namespace {

class W2SaveTest : public vexa::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name) VALUES (1, '12-3456789', 'Bakers')"_s);
        // The second employee has no form here; the SSN is needed for the refusal of a number
        // already in use.
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, LNAME, FNAME) VALUES "
             "(1, 1, '231-54-7896', 'Ash', 'Ann'), (1, 2, '345-67-8912', 'Elm', 'Eve')"_s);
        exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, EE_LNAME, FEDERALID) VALUES "
             "(1, 1, '1', '231-54-7896', 'Ash', '12-3456789')"_s);
        exec(
            u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES ('12-3456789', 'Bakers', 'NY', 'N-1')"_s);
    }
    // The blanks around the employer's name and the apostrophes are there to show what storing
    // does to them. New York carries N-2 while the payer's stored number is N-1. The taxes fit the
    // wages: 6.2% of 24,567.89 is 1,523.21 and 1.45% is 356.23.
    SaveRequest request()
    {
        SaveRequest r;
        r.values.key = { 1, 1, u"1"_s };
        // Equal to the form's EE_SSN, so the save is no change of SSN.
        r.loadedTin = u"231-54-7896"_s;
        const std::pair<const char16_t*, const char16_t*> shown[]
            = { { u"FEDERALID", u"12-3456789" }, { u"E_NAME", u" Baker's " }, { u"EE_SSN", u"231-54-7896" },
                  { u"EE_FNAME", u"Ann" }, { u"EE_LNAME", u"O'Neil" }, { u"EE_ADDR1", u"1 Elm" },
                  { u"EMP_CITY", u"Albany, NY 12207" }, { u"WAGES", u"24,567.89" },
                  { u"SS_WAGES", u"24,567.89" }, { u"SSTX_WH", u"1,523.21" }, { u"MED_WAGES", u"24,567.89" },
                  { u"MEDTX_WH", u"356.23" }, { u"STATE_LN1", u"CA" }, { u"E_ID_LN1", u"C-9" },
                  { u"STATE_LN2", u"NY" }, { u"E_ID_LN2", u"N-2" }, { u"LOC_LN1", u"Town's" } };
        for (const auto& [column, text] : shown)
            r.values.set(QString::fromUtf16(column), QString::fromUtf16(text));
        return r;
    }
    // The tables compared around a refusal; a failure prints the position in this list.
    QList<vexa::test::TableSnapshot> tables()
    {
        QList<vexa::test::TableSnapshot> all;
        for (const QString& t : { u"W2"_s, u"PERSON"_s, u"COMPANY"_s, u"StateID"_s, u"W3"_s, u"ControlID"_s })
            all << snapshot(t);
        return all;
    }
};

TEST_F(W2SaveTest, ASaveWritesTheFormItsPayersStatesAndThePaperW3)
{
    // Saved twice, so that a second state row or a second W-3 row would show up in the counts
    // below.
    for (int round = 0; round < 2; ++round) {
        const w2::SaveResult saved = w2::save(request());
        ASSERT_FALSE(saved.refusal.has_value()) << saved.refusal->message.toStdString();
        ASSERT_EQ(saved.saved.outcome, SaveOutcome::Saved);
    }
    EXPECT_TRUE(sharedState().FormSaved);
    // Amounts lose their commas and apostrophes become double quotes, but the blanks around the
    // employer's name stay. The X in YEAR marks the form as finished.
    EXPECT_EQ(
        value(u"SELECT WAGES || '|' || SSTX_WH || '|' || EE_LNAME || '|' || E_NAME || '|' || LOC_LN1 || '|' "
              "|| YEAR FROM W2 WHERE PERSID = 1"_s)
            .toString(),
        u"24567.89|1523.21|O\"Neil| Baker\"s |Town\"s|X"_s);
    // -1 says that the employee has a W-2; it returns to 0 when the last one goes.
    EXPECT_EQ(value(u"SELECT W2 FROM PERSON WHERE PERSID = 1"_s).toString(), u"-1"_s);
    // A state the payer lacked is recorded once under the trimmed name; a state it has keeps its number.
    EXPECT_EQ(value(u"SELECT group_concat(CompName || ':' || State || ':' || StateID, ',') FROM "
                    "(SELECT * FROM StateID ORDER BY State)"_s)
                  .toString(),
        u"Baker\"s:CA:C-9,Bakers:NY:N-1"_s);
    EXPECT_EQ(count(u"W3"_s, u"COMPFEDID = 1"_s), 1);
}

TEST_F(W2SaveTest, AVoidedFormGoesWithItsAccountNumberAndLeavesTheW3)
{
    // A normal save first, so that the W-3 exists and its absence at the end means that it was
    // removed.
    ASSERT_EQ(w2::save(request()).saved.outcome, SaveOutcome::Saved);
    ASSERT_EQ(count(u"W3"_s, u"COMPFEDID = 1"_s), 1);
    SaveRequest r = request();
    // The withheld taxes of boxes 4 and 6 do not count as amounts and stay filled; the form is
    // accepted without an amount because it is void.
    for (const QString& column : w2::form().boxColumns(CountsForAmount))
        r.values.set(column, QString());
    r.values.set(u"VOID"_s, u"X"_s);
    r.values.set(u"CONTR_NO"_s, u"C-1"_s);
    const w2::SaveResult voided = w2::save(r);
    // Deleting a voided form still reports Saved; only the removed flag tells it from an ordinary
    // save.
    ASSERT_EQ(voided.saved.outcome, SaveOutcome::Saved);
    EXPECT_TRUE(voided.saved.removed);
    EXPECT_EQ(count(u"W2"_s), 0);
    EXPECT_EQ(count(u"ControlID"_s), 0);
    EXPECT_EQ(value(u"SELECT W2 FROM PERSON WHERE PERSID = 1"_s).toString(), u"0"_s);
    EXPECT_EQ(count(u"W3"_s, u"COMPFEDID = 1"_s), 0); // no finished form of the payer remains
}

TEST_F(W2SaveTest, RefusalsWriteNothing)
{
    // Taken once before all the cases, so changes cannot build up from one refusal to the next.
    const auto before = tables();
    // One changed column per case: the other employee's SSN, a text that is no amount, and a state
    // code emptied while its ID N-2 stays.
    const struct {
        const char16_t *column, *text, *message;
    } cases[] = {
        { u"EE_SSN", u"345-67-8912", u"Social Security number currently in use. Please try another." },
        { u"SS_WAGES", u"1..5", u"Box 3 does not hold an amount." },
        { u"STATE_LN2", u"", u"Both state code and state ID must be entered in Box 15." },
    };
    for (const auto& c : cases) {
        SaveRequest r = request();
        r.values.set(QString::fromUtf16(c.column), QString::fromUtf16(c.text));
        const w2::SaveResult result = w2::save(r);
        ASSERT_TRUE(result.refusal.has_value()) << QString::fromUtf16(c.message).toStdString();
        EXPECT_EQ(result.refusal->message, QString::fromUtf16(c.message));
        EXPECT_FALSE(sharedState().FormSaved);
        const auto after = tables();
        for (int i = 0; i < before.size(); ++i)
            EXPECT_TRUE(vexa::test::sameRows(before[i], after[i])) << i;
    }
}

} // namespace
