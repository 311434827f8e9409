// The before/after comparison the save and import tests rely on: it must name every row that
// differs, and nothing else.
#include "DbFixture.h"

using vexa::test::TableSnapshot;

TEST_F(DbTest, SnapshotsNameTheRowsThatDiffer)
{
    db->Execute(QStringLiteral("CREATE TABLE Pairs (K VARCHAR(5), V VARCHAR(5))"));
    db->Execute(QStringLiteral("INSERT INTO Pairs VALUES ('a', '1'), ('b', NULL), ('c', '3')"));
    const TableSnapshot before = TableSnapshot::take(*db, QStringLiteral("Pairs"));
    EXPECT_EQ(before.rows(),
        (QStringList { QStringLiteral("a|1"), QStringLiteral("b|<null>"), QStringLiteral("c|3") }));
    EXPECT_TRUE(vexa::test::sameRows(before, TableSnapshot::take(*db, QStringLiteral("Pairs"))));

    db->Execute(QStringLiteral("UPDATE Pairs SET V = '' WHERE K = 'b'"));
    db->Execute(QStringLiteral("DELETE FROM Pairs WHERE K = 'a'"));
    db->Execute(QStringLiteral("INSERT INTO Pairs VALUES ('d', '4')"));
    const TableSnapshot after = TableSnapshot::take(*db, QStringLiteral("Pairs"));
    // A NULL that became empty text is a change too.
    EXPECT_EQ(vexa::test::differingRows(before, after),
        (QStringList { QStringLiteral("removed 1: a|1"), QStringLiteral("changed 2: b|<null> -> b|"),
            QStringLiteral("added 4: d|4") }));
    EXPECT_FALSE(vexa::test::sameRows(before, after));

    // A filtered snapshot sees only its rows: a change elsewhere is not its business.
    const TableSnapshot onlyC
        = TableSnapshot::take(*db, QStringLiteral("Pairs"), QStringLiteral("K = ?"), { QStringLiteral("c") });
    db->Execute(QStringLiteral("UPDATE Pairs SET V = '9' WHERE K = 'd'"));
    EXPECT_TRUE(vexa::test::sameRows(onlyC,
        TableSnapshot::take(*db, QStringLiteral("Pairs"), QStringLiteral("K = ?"), { QStringLiteral("c") })));
}
