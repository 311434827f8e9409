// CENTS() inside SQL: amounts in whole cents, so totals are exact.
#include "DbFixture.h"

using namespace vexa::db;

namespace {

struct CentsCase {
    const char* expr;
    QVariant cents; // invalid: Null
};
void PrintTo(const CentsCase& c, std::ostream* os)
{
    *os << c.expr;
}

} // namespace

class SqlCents : public DbTest, public testing::WithParamInterface<CentsCase> { };

TEST_P(SqlCents, ReadsAmountsAsTheProgramDoes)
{
    const QVariant v = scalar(QStringLiteral("SELECT CENTS(") + QString::fromUtf8(GetParam().expr) + u')');
    if (!GetParam().cents.isValid())
        EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
    else
        EXPECT_EQ(v.toLongLong(), GetParam().cents.toLongLong());
}

INSTANTIATE_TEST_SUITE_P(Db, SqlCents,
    testing::Values(CentsCase { "'1,234.50'", 123450 }, CentsCase { "'12.345'", 1235 },
        CentsCase { "'0.005'", 1 },
        // Text Val reads as 0 counts 0 in a total, as Sum(Val(...)) counted it.
        CentsCase { "'$5'", 0 }, CentsCase { "'(3.00)'", 0 }, CentsCase { "''", 0 }, CentsCase { "'abc'", 0 },
        CentsCase { "NULL", {} }, CentsCase { "7", 700 }, CentsCase { "-2.5", -250 },
        // A stored double reads from its 15-digit form: 0.1 + 0.2 is 30 cents, not 30.000000000000004.
        CentsCase { "0.1 + 0.2", 30 }, CentsCase { "'999999999999999.99'", qint64(99999999999999999) },
        // Plain amounts and what lies just beyond them read alike.
        CentsCase { "'-12.3'", -1230 }, CentsCase { "'+5.'", 500 }, CentsCase { "'-0.07'", -7 },
        CentsCase { "' 12.50 '", 1250 }, CentsCase { "'12.5x'", 1250 }, CentsCase { "'1.2.3'", 120 },
        CentsCase { "'-'", 0 }, CentsCase { "'1234567890123456'", qint64(123456789012345600) },
        CentsCase { "-1000000000000000", qint64(-100000000000000000) }));

TEST_F(DbTest, CentsTotalsExactly)
{
    db->Execute(QStringLiteral("CREATE TEMP TABLE Amounts (AMOUNT VARCHAR(20))"));
    for (const char* amount : { "0.10", "0.20", "999999999999999.99", "", "abc", "0.01" })
        db->Execute(QStringLiteral("INSERT INTO Amounts VALUES (?)"), { QString::fromUtf8(amount) });
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(CENTS(AMOUNT)) FROM Amounts")).toLongLong(),
        qint64(99999999999999999) + 31);
}

TEST_F(DbTest, CentsTooLargeFailsTheStatement)
{
    EXPECT_NE(jetNumberOf([&] { scalar(QStringLiteral("SELECT CENTS('1e20')")); }), 0);
}

// GROUPSUMS and GROUPDISTINCT give in one pass what a GROUP BY gives, each group kept apart.
TEST_F(DbTest, GroupAggregatesKeepEachGroupApartAsGroupByDoes)
{
    db->Execute(QStringLiteral("CREATE TEMP TABLE Rows (G INTEGER, A INTEGER, B INTEGER, S VARCHAR(20))"));
    const char* rows[] = { "1, 5, NULL, 'SC'", "0, 2, 3, 'a,b;c'", "1, -7, 4, 'SC'", "-1, 9, NULL, NULL",
        "0, NULL, NULL, 'GA'", "1, 1, 1, 'Ab'" };
    for (const char* row : rows)
        db->Execute(QStringLiteral("INSERT INTO Rows VALUES (%1)").arg(QString::fromUtf8(row)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUPSUMS(G, 1, A, B) FROM Rows")).toString(),
        QStringLiteral("-1:1,9,0;0:2,2,3;1:3,-1,5;"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT group_concat(line, '') FROM (SELECT G || ':' || COUNT(*) || ',' || "
                              "COALESCE(SUM(A), 0) || ',' || COALESCE(SUM(B), 0) || ';' AS line FROM Rows "
                              "GROUP BY G ORDER BY G)"))
            .toString(),
        QStringLiteral("-1:1,9,0;0:2,2,3;1:3,-1,5;"))
        << "the sums GROUP BY gives";
    // Each text once a group, in binary order, as hex digits whatever its bytes hold.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUPDISTINCT(G, S, UPPER(S)) FROM Rows")).toString(),
        QStringLiteral("-1:;0:412c423b43,4741,612c623b63;1:4142,4162,5343;"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUPSUMS(G, A) FROM Rows WHERE 0")).toString(), QString());
}

TEST_F(DbTest, GroupSumsBeyondSixtyFourBitsFailTheStatement)
{
    EXPECT_NE(jetNumberOf([&] {
        scalar(QStringLiteral(
            "SELECT GROUPSUMS(0, v) FROM (SELECT 9223372036854775807 AS v UNION ALL SELECT 1)"));
    }),
        0);
    EXPECT_NE(jetNumberOf([&] { scalar(QStringLiteral("SELECT GROUPSUMS(0, 'text')")); }), 0);
}
