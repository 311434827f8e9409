// The alignment rows the print window reads and keeps, on the demonstration file: a stored row as
// it is, a missing row added at zero beside the others, and a save that keeps the second form's
// offset unless it is given.
#include "printing/FormAlignmentStore.h"

#include "support/DemoDatabaseTest.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using namespace taxprint;

namespace {

// Checks loadAlignment() and saveAlignment() against the FormAlignment table itself. The tests
// first set rows to known offsets, then call the functions and compare their results with
// stored(), which reads the table by plain queries. Offsets are compared as text, so "0.00" and
// "0" would not be equal.
class AlignmentStore : public vexa::test::DemoDatabaseTest {
protected:
    // Returns nothing for a missing row, which keeps it apart from a row of zeros. loadAlignment()
    // can't serve here, since it adds the row it fails to find.
    std::optional<AlignmentOffsets> stored(const QString& name)
    {
        if (count(u"FormAlignment"_s, u"FormName = ?"_s, { name }) == 0)
            return std::nullopt;
        // A column name can't be a bound parameter, so it is put into the statement text, while
        // the form name is bound.
        const auto text = [&](const char* column) {
            return value(
                u"SELECT %1 FROM FormAlignment WHERE FormName = ?"_s.arg(QLatin1StringView(column)), { name })
                .toString();
        };
        return AlignmentOffsets { text("UpDown"), text("LeftRight"), text("SecondForm") };
    }
};

TEST_F(AlignmentStore, LoadsTheRowOrAddsItAtZero)
{
    // Three different offsets, so that a mix-up of columns would show.
    exec(u"UPDATE FormAlignment SET UpDown = '-0.25', LeftRight = '1.00', SecondForm = '0.50' "
         "WHERE FormName = '1099MISC'"_s);
    exec(u"DELETE FROM FormAlignment WHERE FormName = 'W2'"_s);
    // Counted after the delete, so the missing W2 row is not part of the base number.
    const qint64 rows = count(u"FormAlignment"_s);
    const AlignmentOffsets zero { u"0.00"_s, u"0.00"_s, u"0.00"_s };
    // The order matters because the counts build up: loading W2 adds a row, loading it again adds
    // none, and "W2 2-up" adds the second.
    const struct {
        const char* what;
        QString name;
        AlignmentOffsets expected;
        qint64 rowsAfter;
    } cases[] = {
        { "a stored row as it is", u"1099MISC"_s, { u"-0.25"_s, u"1.00"_s, u"0.50"_s }, rows },
        { "a missing row is added at zero", u"W2"_s, zero, rows + 1 },
        { "and read as stored the next time", u"W2"_s, zero, rows + 1 },
        { "a name the file never had", u"W2 2-up"_s, zero, rows + 2 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loadAlignment(c.name), c.expected) << c.what;
        EXPECT_EQ(count(u"FormAlignment"_s), c.rowsAfter) << c.what;
    }
    // The other rows keep their offsets.
    EXPECT_EQ(stored(u"1099MISC"_s), (AlignmentOffsets { u"-0.25"_s, u"1.00"_s, u"0.50"_s }));
}

TEST_F(AlignmentStore, SavesTheSecondFormOnlyWhereGiven)
{
    // Both rows start at 0.75, so the outcomes can be told apart: a given -1.50 replaces it, and
    // nullopt leaves 0.75 in place.
    exec(u"UPDATE FormAlignment SET UpDown = '0.00', LeftRight = '0.00', SecondForm = '0.75' "
         "WHERE FormName IN ('1099R', '1098')"_s);
    const struct {
        const char* what;
        QString name;
        std::optional<QString> secondForm;
        AlignmentOffsets expected;
    } cases[] = {
        { "with the second form's box shown", u"1099R"_s, u"-1.50"_s, { u"0.50"_s, u"-4.00"_s, u"-1.50"_s } },
        { "without it the stored offset stays", u"1098"_s, std::nullopt,
            { u"0.50"_s, u"-4.00"_s, u"0.75"_s } },
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(saveAlignment(c.name, u"0.50"_s, u"-4.00"_s, c.secondForm)) << c.what;
        EXPECT_EQ(stored(c.name), c.expected) << c.what;
        // Loading again must give what the table holds, so a save is seen by the next read.
        EXPECT_EQ(loadAlignment(c.name), c.expected) << c.what;
    }
    // A form that was not saved keeps its zeros, which shows that the save is limited to the named
    // row.
    EXPECT_EQ(stored(u"1099MISC"_s), (AlignmentOffsets { u"0.00"_s, u"0.00"_s, u"0.00"_s }));
}

} // namespace
