// The lists of forms not printed and printed on the demonstration file: which forms each shows
// under the filing method, the correction box and the W-3, and the line each form gets.
#include "printing/TaxPrintLists.h"

#include "support/DemoDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace taxprint;

namespace {

class PrintLists : public vexa::test::DemoDatabaseTest {
protected:
    // Gives each listed form as "persId,idClient" in list order, so a case checks content and
    // sorting together.
    QStringList keys(ListChoice c)
    {
        const std::optional<QList<ListLine>> lines = readList(c);
        EXPECT_TRUE(lines.has_value());
        QStringList out;
        // A failed read is already recorded by the check above; the empty fallback lets the loop
        // go on without touching an optional that holds nothing.
        for (const ListLine& l : lines.value_or(QList<ListLine> {}))
            out << l.key.persId + u',' + l.key.idClient;
        return out;
    }
    // Filing methods, efile and the correction flag keep their defaults, so a case spells out only
    // what it changes.
    static ListChoice choice(const QString& key, bool printed, const QString& payer = u"1"_s)
    {
        ListChoice c;
        c.formKey = key;
        c.printed = printed;
        c.payerId = payer;
        c.sortChoice = u"Sort By"_s;
        return c;
    }
};

TEST_F(PrintLists, FilingMethodCorrectionAndTransmittalDecideWhatIsListed)
{
    // Form 3 of the cabinet works is printed on paper, form 4 electronically; both W-2s on paper.
    exec(u"UPDATE [1099MISC] SET PRINTED = -1, EFILE = CASE PERSID WHEN 4 THEN 'Y' ELSE 'N' END"_s);
    // Only person 1's W-2 gets the mark, which splits the two: 2,1 stays on the unprinted list and
    // 1,1 moves to the printed one.
    exec(u"UPDATE W2 SET PRINTED = -1 WHERE PERSID = 1"_s);
    // Form 4 is now both electronic and a correction. It must still appear under methods E and A
    // with the correction box off, and be the only one with it on.
    exec(u"UPDATE [1099MISC] SET CORRECTED = 'X' WHERE PERSID = 4"_s);

    // The choice is taken by value, so each change applies to a copy and no case affects another.
    const auto with = [](ListChoice c, auto change) {
        change(c);
        return c;
    };
    // Method E leaves the printed W-2 list as it was but empties the W-3's, although both list W-2
    // forms.
    const struct {
        const char* what;
        ListChoice choice;
        QStringList keys;
    } cases[] = {
        { "W-2 not printed", choice(u"W2"_s, false), { u"2,1"_s } },
        { "W-2 printed ignores the method",
            with(choice(u"W2"_s, true), [](ListChoice& c) { c.filingMethodW3 = u"E"_s; }), { u"1,1"_s } },
        { "W-3 lists the W-2s", choice(u"W3"_s, false), { u"2,1"_s } },
        { "W-3 printed on paper", choice(u"W3"_s, true), { u"1,1"_s } },
        { "W-3 printed electronically",
            with(choice(u"W3"_s, true), [](ListChoice& c) { c.filingMethodW3 = u"E"_s; }), {} },
        { "1099-MISC paper", with(choice(u"1099MISC"_s, true), [](ListChoice& c) { c.efile = true; }),
            { u"3,1"_s } },
        { "1099-MISC electronic",
            with(choice(u"1099MISC"_s, true),
                [](ListChoice& c) {
                    c.efile = true;
                    c.filingMethod1096 = u"E"_s;
                }),
            { u"4,1"_s } },
        { "1099-MISC all",
            with(choice(u"1099MISC"_s, true),
                [](ListChoice& c) {
                    c.efile = true;
                    c.filingMethod1096 = u"A"_s;
                }),
            { u"4,1"_s, u"3,1"_s } }, // by SSN: the EIN first
        { "1099-MISC corrections only",
            with(choice(u"1099MISC"_s, true), [](ListChoice& c) { c.corrected = true; }), { u"4,1"_s } },
        { "W-2 corrections list nothing",
            with(choice(u"W2"_s, true), [](ListChoice& c) { c.corrected = true; }), {} },
        { "another payer's forms are not listed", choice(u"1099MISC"_s, true, u"2"_s), {} },
        { "a payer that is no number lists nothing", choice(u"1099MISC"_s, true, u"1 OR 1=1"_s), {} },
    };
    // The lists are read here, after all the updates. The payer "1 OR 1=1" must list nothing: text
    // that is not wholly a number matches no payer, even if it starts with one.
    for (const auto& c : cases)
        EXPECT_EQ(keys(c.choice), c.keys) << c.what;
}

TEST_F(PrintLists, LinesShowTheNumberWhenSortedByItAndCarryTheKeysApart)
{
    ListChoice c = choice(u"1099MISC"_s, false);
    // Sorting by this choice also changes the line's text, which then starts with the recipient's
    // number.
    c.sortChoice = u"ID Number"_s;
    const std::optional<QList<ListLine>> lines = readList(c);
    ASSERT_TRUE(lines && lines->size() == 2);
    // The number is padded to 22 characters: the 6 of "V-1003" and 16 blanks.
    EXPECT_EQ(lines->at(0).text, u"V-1003"_s + QString(16, u' ') + u"803-45-0303   Wendleton, Tobias R"_s);
    EXPECT_EQ(lines->at(0).key.persId, u"3"_s);
    EXPECT_EQ(lines->at(1).key.persId, u"4"_s);
    EXPECT_EQ(lines->at(1).key.idClient, u"1"_s);

    // With false the number is left out and two blanks lead the name, whose double quotes become
    // single ones.
    EXPECT_EQ(listLine(false, u"X"_s, u"Ann \"Lee\""_s), u"  Ann 'Lee'"_s);
    // A number of 22 characters fills its column exactly, so the rest follows with no blank
    // between. The keys therefore travel in their own fields and are not read back from the text.
    EXPECT_EQ(listLine(true, QString(22, u'9'), u"N"_s), QString(22, u'9') + u'N');
}

} // namespace
