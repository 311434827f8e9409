#include "ListFixture.h"

#include "formlist/ListFiller.h"
#include "formlist/TempInfo.h"
#include "forms/core/FormRegistry.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using vexa::formlist::fillPlain;
using vexa::formlist::fillSorted;
using vexa::formlist::ListFill;
using vexa::formlist::ListLine;
using vexa::forms::findForm;

namespace {

class ListFiller : public vexa::test::ListFixture {
protected:
    static QStringList texts(const std::vector<ListLine>& lines)
    {
        QStringList out;
        for (const auto& l : lines)
            out << l.text;
        return out;
    }
    static QStringList tins(const std::vector<ListLine>& lines)
    {
        QStringList out;
        for (const auto& l : lines)
            out << l.key.tin;
        return out;
    }
};

// Every form type with lists: both fills run, and every line keeps the contract the search window and
// the readers of the text rely on: the TIN right before the first " :", the recipient's number last.
TEST_F(ListFiller, EveryFormTypeFillsLinesThatReadBackAsTheirKeys)
{
    for (const auto& form : vexa::forms::allForms()) {
        SCOPED_TRACE(form.key.toStdString());
        for (const ListFill& fill : { fillPlain(form, 1), fillSorted(form, 1, u"Last Name"_s),
                 fillSorted(form, 1, u"ID Number"_s) }) {
            ASSERT_TRUE(fill.ok);
            if (!form.listGroup.hasLists()) {
                EXPECT_TRUE(fill.left.empty() && fill.right.empty());
                continue;
            }
            EXPECT_FALSE(fill.left.empty());
            for (const auto* lines : { &fill.left, &fill.right })
                for (const ListLine& line : *lines) {
                    const QString beforeColon = line.text.section(u':', 0, 0);
                    EXPECT_TRUE(beforeColon.trimmed().endsWith(line.key.tin)) << line.text.toStdString();
                    const int number = lines == &fill.left ? line.key.tempId : line.key.persId;
                    EXPECT_EQ(line.text.right(5).trimmed().toInt(), number) << line.text.toStdString();
                }
            for (const ListLine& line : fill.right)
                EXPECT_GT(line.key.persId, 0);
        }
    }
}

TEST_F(ListFiller, PlainFillOfTheLongLayout)
{
    const ListFill fill = fillPlain(*findForm(u"1099MISC"_s), 1);
    ASSERT_TRUE(fill.ok);
    // Last year's Ann is left out: payer 1 has her TIN. Names come back with their apostrophes.
    EXPECT_EQ(texts(fill.left),
        (QStringList { u"  111-11-1111 :   Hollister, Ann\t\t\t\t\t1     1"_s,
            u"  22-2222222 :   Quenby 's Shop\t\t\t\t\t2     2"_s,
            u"  555-55-5555 :   Lastyear, Eve\t\t\t\t\t0     7"_s,
            u"  66-6666666 :   Old Corp\t\t\t\t\t0     8"_s }));
    // Ordered by the account number of form "1".
    EXPECT_EQ(texts(fill.right),
        (QStringList { u"  44-4444444 :   Oakline, Dana\tOakline LLC\t\t\t\t4"_s,
            u"  333-33-3333 :   Wendleton, Carl\t\t\t\t\t3"_s }));
    EXPECT_EQ(
        value(u"SELECT CONTROLID FROM PERSON WHERE COMPANYID = 1 AND PERSID = 4"_s).toString(), u"A-100"_s);
    EXPECT_EQ(count(u"RecipientTemp"_s), 4);
}

// The short layouts and the filters of the SSN-only forms and the W-2 family.
TEST_F(ListFiller, ShortLayoutsAndTheirFilters)
{
    struct Case {
        const char16_t* key;
        bool sorted;
        QStringList left;
        QStringList right;
    };
    const Case cases[] = {
        // SSN holders with a last name only, last year's SSNs only; the right list takes every kind.
        // No account numbers of the form: the right list comes in TIN order.
        { u"1098E", false,
            { u"  111-11-1111 :  Hollister, Ann\t\t\t\t1     1"_s,
                u"  555-55-5555 :  Lastyear, Eve\t\t\t\t0     7"_s },
            { u"  333-33-3333 :  Wendleton, Carl\t\t\t\t3"_s, u"  44-4444444 :  Oakline, Dana\t\t\t\t4"_s } },
        // Sorted: SSN holders alone are offered, as in the plain fill, and listed as finished.
        { u"1098E", true,
            { u"  111-11-1111 :  Hollister, Ann\t\t\t\t     1     1"_s,
                u"  555-55-5555 :  Lastyear, Eve\t\t\t\t     0     7"_s },
            { u"  333-33-3333 :  Wendleton, Carl\t\t\t\t     3"_s } },
        { u"W2", false,
            { u"  111-11-1111 :  Hollister, Ann     \t\t\t\t     1     1"_s,
                u"  555-55-5555 :  Lastyear, Eve     \t\t\t\t     0     7"_s },
            { u"  333-33-3333 :  Wendleton, Carl\t\t\t\t3"_s, u"  44-4444444 :  Oakline, Dana\t\t\t\t4"_s } },
        // The W-2C lists the payer's employees only, and its left list ends with PERSID.
        { u"W2C", false, { u"  111-11-1111 :  Hollister, Ann\t\t\t\t1"_s },
            { u"  333-33-3333 :  Wendleton, Carl\t\t\t\t3"_s, u"  44-4444444 :  Oakline, Dana\t\t\t\t4"_s } },
        { u"W2C", true, { u"  111-11-1111 :  Hollister, Ann\t\t\t\t     1"_s },
            { u"  333-33-3333 :  Wendleton, Carl\t\t\t\t     3"_s,
                u"  44-4444444 :  Oakline, Dana\t\t\t\t     4"_s } },
    };
    for (const Case& c : cases) {
        const QString key = QString::fromUtf16(c.key);
        SCOPED_TRACE(key.toStdString() + (c.sorted ? " sorted" : " plain"));
        const ListFill fill
            = c.sorted ? fillSorted(*findForm(key), 1, u"SSN"_s) : fillPlain(*findForm(key), 1);
        ASSERT_TRUE(fill.ok);
        EXPECT_EQ(texts(fill.left), c.left);
        EXPECT_EQ(texts(fill.right), c.right);
    }
}

// A type that takes an SSN only offers SSN holders alone on every fill: the plain fill, the sorted
// fill in each order, and the refill of a saved recipient's lines. The payer's businesses (one named in
// name line 2, one with a last name and no form of the type) and last year's business are never offered;
// the payer's SSN holders are, and last year's where the list offers last year's recipients (all but
// the W-2C's).
TEST_F(ListFiller, ATypeThatTakesAnSsnOnlyOffersNoBusinessOnAnyFill)
{
    const QStringList businesses { u"22-2222222"_s, u"44-4444444"_s, u"66-6666666"_s };
    for (const auto& form : vexa::forms::allForms()) {
        if (!form.takesSsnOnly() || !form.listGroup.hasLists())
            continue;
        SCOPED_TRACE(form.key.toStdString());
        QStringList people { u"111-11-1111"_s };
        if (form.listGroup.group != vexa::forms::ListSpec::Group::W2C)
            people << u"555-55-5555"_s;
        std::vector<std::pair<std::string, ListFill>> fills;
        fills.emplace_back("plain", fillPlain(form, 1));
        for (const QString& choice : vexa::formlist::sortChoices()) {
            fills.emplace_back("sorted by " + choice.toStdString(), fillSorted(form, 1, choice));
            // A save's refill of the lines under the business's TINs and a person's.
            fills.emplace_back("refilled by " + choice.toStdString(),
                vexa::formlist::fillRecipient(form, 1, choice, 2, businesses + people));
        }
        for (const auto& [how, fill] : fills) {
            SCOPED_TRACE(how);
            ASSERT_TRUE(fill.ok);
            const QStringList offered = tins(fill.left);
            for (const QString& tin : businesses)
                EXPECT_FALSE(offered.contains(tin)) << tin.toStdString();
            for (const QString& tin : people)
                EXPECT_TRUE(offered.contains(tin)) << tin.toStdString();
        }
    }
}

// A recipient whose whole name stands in the first-name cell (a business a sheet brought with "First
// Name (or Full Name)") is listed by it in every layout, offered or finished; the people beside him as
// before.
TEST_F(ListFiller, ABusinessNamedInTheFirstNameCellIsListedByIt)
{
    addPerson(1, 5, u"93-7654321"_s, false, u"Cascade Property Holdings LLC"_s, {}, {}, true);
    addPerson(1, 6, u"93-7654322"_s, false, u"Birch Row Partners"_s, {}, {});
    struct Case {
        const char16_t* key;
        bool sorted;
        bool finished;
        const char16_t *business, *person;
    };
    const Case cases[] = {
        { u"1099MISC", false, true, u"  93-7654321 :   Cascade Property Holdings LLC\t\t\t\t\t5",
            u"  333-33-3333 :   Wendleton, Carl\t\t\t\t\t3" },
        { u"1099MISC", false, false, u"  93-7654322 :   Birch Row Partners\t\t\t\t\t6     6",
            u"  111-11-1111 :   Hollister, Ann\t\t\t\t\t1     1" },
        { u"1099MISC", true, true, u" 93-7654321 :  Cascade Property Holdings LLC\t\t\t\t\t     5",
            u" 333-33-3333 :  Wendleton, Carl\t\t\t\t\t     3" },
        { u"1099MISC", true, false, u" 93-7654322 :  Birch Row Partners\t\t\t\t\t     6     6",
            u" 111-11-1111 :  Hollister, Ann\t\t\t\t\t     1     1" },
        { u"1098E", false, true, u"  93-7654321 :  Cascade Property Holdings LLC\t\t\t\t5",
            u"  333-33-3333 :  Wendleton, Carl\t\t\t\t3" },
        // A type that takes an SSN only offers no business: the short layout's left list of one that
        // takes either.
        { u"3921", true, false, u"  93-7654322 :  Birch Row Partners\t\t\t\t     6     6",
            u"  111-11-1111 :  Hollister, Ann\t\t\t\t     1     1" },
        { u"W2", false, true, u"  93-7654321 :  Cascade Property Holdings LLC\t\t\t\t5",
            u"  333-33-3333 :  Wendleton, Carl\t\t\t\t3" },
    };
    for (const Case& c : cases) {
        const QString key = QString::fromUtf16(c.key);
        SCOPED_TRACE(
            key.toStdString() + (c.sorted ? " sorted" : " plain") + (c.finished ? " right" : " left"));
        const ListFill fill
            = c.sorted ? fillSorted(*findForm(key), 1, u"SSN"_s) : fillPlain(*findForm(key), 1);
        ASSERT_TRUE(fill.ok);
        const QStringList lines = texts(c.finished ? fill.right : fill.left);
        EXPECT_TRUE(lines.contains(QString::fromUtf16(c.business))) << lines.join(u'|').toStdString();
        EXPECT_TRUE(lines.contains(QString::fromUtf16(c.person))) << lines.join(u'|').toStdString();
    }
}

TEST_F(ListFiller, SortChoicesOrderBothListsAndIdNumberLeadsWithTheAccount)
{
    const auto& form = *findForm(u"1099MISC"_s);
    ListFill byLast = fillSorted(form, 1, u"Last Name"_s);
    ASSERT_TRUE(byLast.ok);
    const QStringList left = tins(byLast.left);
    EXPECT_LT(left.indexOf(u"111-11-1111"_s), left.indexOf(u"555-55-5555"_s)) << "Hollister before Lastyear";
    EXPECT_EQ(tins(byLast.right), (QStringList { u"44-4444444"_s, u"333-33-3333"_s }))
        << "Oakline before Wendleton";
    EXPECT_TRUE(byLast.left[left.indexOf(u"111-11-1111"_s)].text.startsWith(
        u" 111-11-1111 :  Hollister, Ann\t\t\t\t\t     1     1"_s));

    const ListFill byFirst = fillSorted(form, 1, u"First Name"_s);
    EXPECT_EQ(tins(byFirst.right), (QStringList { u"333-33-3333"_s, u"44-4444444"_s })) << "Carl before Dana";
    // An unknown choice sorts by TIN.
    EXPECT_EQ(tins(fillSorted(form, 1, u"Sort By"_s).left),
        (QStringList { u"111-11-1111"_s, u"22-2222222"_s, u"555-55-5555"_s, u"66-6666666"_s }));

    const ListFill byAccount = fillSorted(form, 1, u"ID Number"_s);
    EXPECT_EQ(texts(byAccount.right).first(),
        u"A-100"_s.leftJustified(22) + u"44-4444444 :  Oakline, Dana\tOakline LLC\t\t\t\t     4"_s);
    // The W-2G's left list puts three spaces after the (empty) account number.
    const ListFill w2g = fillSorted(*findForm(u"W2G"_s), 1, u"ID Number"_s);
    ASSERT_TRUE(w2g.ok);
    EXPECT_TRUE(texts(w2g.left).contains(u"   111-11-1111 :  Hollister, Ann\t\t\t\t     1     1"_s));
    const ListFill w2c = fillSorted(*findForm(u"W2C"_s), 1, u"ID Number"_s);
    EXPECT_TRUE(w2c.left.front().text.startsWith(QString(17, u' ') + u"111-11-1111"_s));
}

// A statement that fails keeps nothing: the caller shows empty lists, and the account numbers the fill
// had already rewritten are back as they were.
TEST_F(ListFiller, AFailedStatementKeepsNothing)
{
    exec(u"UPDATE PERSON SET CONTROLID = 'kept'"_s);
    exec(u"DROP TABLE RecipientTemp"_s);
    expectedFailures = 1;
    const ListFill fill = fillSorted(*findForm(u"1099MISC"_s), 1, u"SSN"_s);
    EXPECT_FALSE(fill.ok);
    EXPECT_TRUE(fill.left.empty() && fill.right.empty());
    EXPECT_EQ(count(u"PERSON"_s, u"CONTROLID <> 'kept'"_s), 0);
}

TEST_F(ListFiller, TheHandOverRowCarriesThePayerAndThePickedRecipient)
{
    ASSERT_TRUE(vexa::formlist::createTempInfo(1, true));
    EXPECT_EQ(count(u"TempInfo"_s), 1);
    EXPECT_EQ(value(u"SELECT Name || '|' || Comp_ID || '|' || Phone FROM TempInfo"_s).toString(),
        u"Demo Cabinet Works Inc|47-1234567|555-0100"_s);
    ASSERT_TRUE(vexa::formlist::createTempInfo(1, false));
    EXPECT_TRUE(value(u"SELECT Phone FROM TempInfo"_s).isNull()) << "the W-2's row has no telephone";
    ASSERT_TRUE(vexa::formlist::createTempInfo(99, true));
    EXPECT_EQ(count(u"TempInfo"_s), 0) << "no such payer";

    ASSERT_TRUE(fillPlain(*findForm(u"1099MISC"_s), 1).ok);
    ASSERT_TRUE(vexa::formlist::createTempInfoForRecipient(1, { u"555-55-5555"_s, 0, 7 }, true, false));
    EXPECT_EQ(value(u"SELECT Name || '|' || SSN || '|' || LName || '|' || PersID FROM TempInfo"_s).toString(),
        u"Demo Cabinet Works Inc|555-55-5555|Lastyear|0"_s);
    ASSERT_TRUE(vexa::formlist::createTempInfoForRecipient(1, { u"333-33-3333"_s, 3, 3 }, true, true));
    EXPECT_EQ(value(u"SELECT SSN || '|' || FName || '|' || PersID FROM TempInfo"_s).toString(),
        u"333-33-3333|Carl|3"_s);
    vexa::formlist::clearTempInfo();
    EXPECT_EQ(count(u"TempInfo"_s), 0);
}

} // namespace
