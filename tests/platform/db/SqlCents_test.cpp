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
