#include "TransmittalFixture.h"

#include "forms/core/FormRegistry.h"
#include "transmittals/FormsRemoved.h"
#include "transmittals/modW3C.h"

using namespace Qt::StringLiterals;
using namespace modW3C;

namespace {

class W3CTotalsTest : public vexa::test::TransmittalFixture {
protected:
    QStringList w3cRow(const QString& year, const QString& columns)
    {
        return rows(u"W3C"_s, columns, u"COMPFEDID = ? AND YR_CORR = ?"_s, { payer, year });
    }
};

// The totals take the payer's finished forms of the year only; box 12 sums the W-3's deferral codes
// (EE among them) and, apart, code CC, on each side; an unfinished form counts nowhere.
TEST_F(W3CTotalsTest, TotalsTakeTheFinishedFormsOfThePayerAndYear)
{
    form(u"W2C"_s, payer,
        { { u"YR_CORR"_s, u"2013"_s }, { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"500.00"_s },
            { u"CORR_WAGE"_s, u"0"_s }, { u"CODE12A"_s, u"D"_s }, { u"AMT12A"_s, u"100.00"_s },
            { u"CORR_CODE12A"_s, u"D"_s }, { u"CORR_AMT12A"_s, u"120.00"_s }, { u"CODE12B"_s, u"EE"_s },
            { u"AMT12B"_s, u"75.00"_s }, { u"CORR_CODE12C"_s, u"CC"_s }, { u"CORR_AMT12C"_s, u"20.00"_s } });
    form(u"W2C"_s, payer,
        { { u"YR_CORR"_s, u"2013"_s }, { u"YEAR"_s, u"X"_s }, { u"CODE12D"_s, u"bb"_s },
            { u"AMT12D"_s, u"50.00"_s }, { u"CORR_DEPEND"_s, u"7.891"_s } });
    // Not finished, another year, another payer: none of them counts.
    form(u"W2C"_s, payer,
        { { u"YR_CORR"_s, u"2013"_s }, { u"YEAR"_s, u""_s }, { u"WAGES"_s, u"9.00"_s },
            { u"CODE12A"_s, u"D"_s }, { u"AMT12A"_s, u"9.00"_s } });
    form(u"W2C"_s, payer, { { u"YR_CORR"_s, u"2012"_s }, { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"8.00"_s } });
    form(u"W2C"_s, other, { { u"YR_CORR"_s, u"2013"_s }, { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"7.00"_s } });

    const vexa::transmittals::Totals t = computeTotals(W3CSpec(u"2013"_s), payer);
    ASSERT_TRUE(t.ok);
    struct Case {
        const char16_t* total;
        qint64 cents;
    };
    const Case cases[] = {
        { u"FORMCOUNT", 2 },
        { u"WAGES", 50000 },
        { u"CORR_WAGE", 0 },
        { u"CODE1", 100 * 100 + 75 * 100 + 50 * 100 },
        { u"CORR_CODE1", 12000 },
        { u"HIRE_WAGE", 0 },
        { u"CORR_HIRE_WAGE", 2000 },
        { u"CORR_DEP", 789 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(t[QString::fromUtf16(c.total)], c.cents) << QString::fromUtf16(c.total).toStdString();
}

TEST_F(W3CTotalsTest, APairOfZerosIsBlankAndAnyOtherPairShowsBothSides)
{
    struct Case {
        qint64 previous, correct;
        const char16_t *shownPrevious, *shownCorrect;
    };
    const Case cases[] = {
        { 0, 0, u"", u"" },
        { 50000, 0, u"500.00", u"0.00" },
        { 0, 4925000, u"0.00", u"49250.00" },
        { -150, 789, u"-1.50", u"7.89" },
    };
    for (const Case& c : cases) {
        const auto [p, r] = formatPair(c.previous, c.correct);
        EXPECT_EQ(p, QString::fromUtf16(c.shownPrevious));
        EXPECT_EQ(r, QString::fromUtf16(c.shownCorrect));
    }
}

// The one row of payer and year is inserted, updated without touching what the W-3C screen typed,
// and deleted with the last finished form; other years keep theirs.
TEST_F(W3CTotalsTest, TheRowFollowsTheFormsAndKeepsWhatTheScreenTyped)
{
    form(u"W2C"_s, payer, { { u"YR_CORR"_s, u"2012"_s }, { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"8.00"_s } });
    EXPECT_EQ(storeW3C(payer, u"2013"_s), StoreResult::NoRow);
    EXPECT_EQ(storeW3C(payer, u"2012"_s), StoreResult::Inserted);
    EXPECT_EQ(
        w3cRow(u"2012"_s, u"FORMCOUNT, WAGES, CORR_WAGE, E_NAME, CONTACT, CHKSEC218, State501c, CHK941"_s),
        QStringList { u"1|8.00|0.00|Acme\"s Shop|Pat Doe|X|X|"_s });
    exec(u"UPDATE W3C SET CONTACT = 'Lee', DESC1 = 'Typo' WHERE COMPFEDID = ?"_s, { payer });
    form(u"W2C"_s, payer, { { u"YR_CORR"_s, u"2012"_s }, { u"YEAR"_s, u"X"_s }, { u"CORR_WAGE"_s, u"2"_s } });
    form(u"W2C"_s, payer, { { u"YR_CORR"_s, u"2013"_s }, { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"1"_s } });
    EXPECT_EQ(storeW3C(payer, u"2012"_s), StoreResult::Updated);
    EXPECT_EQ(storeW3C(payer, u"2013"_s), StoreResult::Inserted);
    EXPECT_EQ(w3cRow(u"2012"_s, u"FORMCOUNT, WAGES, CORR_WAGE, CONTACT, DESC1"_s),
        QStringList { u"2|8.00|2.00|Lee|Typo"_s });
    exec(u"UPDATE W2C SET YEAR = '' WHERE YR_CORR = '2012'"_s);
    EXPECT_EQ(storeW3C(payer, u"2012"_s), StoreResult::Deleted);
    EXPECT_TRUE(w3cRow(u"2012"_s, u"FORMCOUNT"_s).isEmpty());
    EXPECT_EQ(w3cRow(u"2013"_s, u"FORMCOUNT"_s), QStringList { u"1"_s });
}

} // namespace

namespace {

// The delete of a year's last W-2C names what goes with its W-3C as the W-3C's list of typed boxes
// has it, box 14 and the third-party sick pay mark among them: the refresh keeps them typed and
// removes them with the row, so the words name them. Before, they went unnamed.
TEST_F(W3CTotalsTest, TheLastW2cGoesWithEveryTypedBoxOfItsW3cNamed)
{
    struct Case {
        const char* what;
        const char16_t* typed; // the W-3C row's typed columns, as SQL assignments
        const char16_t* before;
        const char16_t* after;
    };
    const Case cases[] = {
        { "box 14 on both sides", u"SICKPAYTX = '12.00', CORR_SICKPAY = '15.00'",
            u"\r\nThe W-3C of 2012 goes with it.",
            u"\r\nThe W-3C of 2012 goes with it, with its box 14 previously reported 12.00 and box 14 "
            "corrected 15.00." },
        { "the sick pay mark beside the contact", u"CHKTHIRDPARTY = 'X', CONTACT = 'PAT'",
            u"\r\nThe W-3C of 2012 goes with it, with its contact PAT.",
            u"\r\nThe W-3C of 2012 goes with it, with its contact PAT and third-party sick pay mark." },
        { "nothing typed", u"SICKPAYTX = '', CHKTHIRDPARTY = ''", u"\r\nThe W-3C of 2012 goes with it.",
            u"\r\nThe W-3C of 2012 goes with it." },
        // The contact, telephone, fax and e-mail a row made new copies from the payer: the row made
        // again holds them too, so they are not named; another contact is.
        { "the payer's own contact boxes",
            u"CONTACT = 'Pat Doe', PHONE = '(864) 209-7351', "
            "FAX = '(864) 209-7352', EMAIL = 'pat@example.com'",
            u"\r\nThe W-3C of 2012 goes with it, with its contact Pat Doe, telephone (864) 209-7351, "
            "fax (864) 209-7352 and e-mail pat@example.com.",
            u"\r\nThe W-3C of 2012 goes with it." },
        { "a contact of its own", u"CONTACT = 'Lee Roe', EMAIL = 'pat@example.com'",
            u"\r\nThe W-3C of 2012 goes with it, with its contact Lee Roe and e-mail pat@example.com.",
            u"\r\nThe W-3C of 2012 goes with it, with its contact Lee Roe." },
    };
    form(u"W2C"_s, payer,
        { { u"PERSID"_s, 1 }, { u"ID_CLIENT"_s, u"1"_s }, { u"YR_CORR"_s, u"2012"_s },
            { u"YEAR"_s, u"X"_s } });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(u"DELETE FROM W3C"_s);
        exec(u"INSERT INTO W3C (COMPFEDID, YR_CORR, FORMCOUNT) VALUES (?, '2012', 1)"_s, { payer });
        exec(u"UPDATE W3C SET "_s + QString::fromUtf16(c.typed));
        const std::optional<QString> words = vexa::transmittals::removalWords(
            { .payer = payer, .persId = 1, .form = vexa::forms::findForm(u"W2C"_s), .clientId = u"1"_s });
        ASSERT_TRUE(words);
        EXPECT_EQ(*words, QString::fromUtf16(c.after))
            << "before: " << QString::fromUtf16(c.before).toStdString();
    }
}

} // namespace
