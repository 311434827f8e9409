#pragma once
// A copy of the shipped database with two payers and a way to add their W-2 and W-2C forms.
#include "common/DBObj.h"
#include "common/SchemaUpgrades.h"
#include "platform/db/Recordset.h"

#include "support/DatabaseTest.h"

#include <QMap>

namespace vexa::test {

class TransmittalFixture : public DatabaseTest {
protected:
    static constexpr int payer = 7;
    static constexpr int other = 8; // shares the first payer's EIN text

    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral(
                 "INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Name2, Address1, City, State, Zip, "
                 "Telephone, Fax, CONTACTNAME, Email, OfficeCode, Type, Kind) VALUES "
                 "(?, '47-1234567', 'Acme\"s Shop', 'Annex', '1 Main St', 'Greenville', 'SC', '29601', "
                 "'(864) 209-7351', '(864) 209-7352', 'Pat Doe', 'pat@example.com', '0001', "
                 "'944 (Annual)', 'State/local 501c')"),
            { payer });
        exec(QStringLiteral("INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Type, Kind) VALUES "
                            "(?, '47-1234567', 'Other', '941 (Regular)', 'None Apply')"),
            { other });
    }

    // Inserts one form row of `table` for `payer` with the given columns.
    void form(const QString& table, int companyId, const QMap<QString, QVariant>& values)
    {
        QStringList columns { QStringLiteral("COMPFEDID") };
        QStringList marks { QStringLiteral("?") };
        QVariantList params { companyId };
        for (auto it = values.begin(); it != values.end(); ++it) {
            columns << QLatin1Char('[') + it.key() + QLatin1Char(']');
            marks << QStringLiteral("?");
            params << it.value();
        }
        exec(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                 .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            params);
    }

    // The rows SQL (or an earlier version) stored, as this version's start leaves the file it opens.
    void openedByThisVersion()
    {
        exec(QStringLiteral("PRAGMA user_version = 0"));
        ASSERT_TRUE(modStartup::UpgradeSchema());
    }

    // A finished W-2C of the 2012 year: its first line keeps `state1` (numbered `state1`-OLD),
    // reporting 100.00, 10.00, 50.00 and 5.00 corrected to 150.00, 15.00, 60.00 and 6.00; its second
    // line moves from `from` (numbered `from`-OLD) to `to`, reporting 12.34, 1.23, 4.00 and 0.40
    // corrected to 700.00, 30.00, 90.00 and 9.00. `more` adds or overrides columns.
    void w2cMovingItsSecondLine(int companyId, const QString& state1, const QString& from, const QString& to,
        const QMap<QString, QVariant>& more = {})
    {
        using namespace Qt::StringLiterals;
        QMap<QString, QVariant> values { { u"YR_CORR"_s, u"2012"_s }, { u"YEAR"_s, u"X"_s },
            { u"EE_SSN"_s, u"801-20-0101"_s }, { u"STATE1"_s, state1 },
            { u"STATE_LN1"_s, state1 + u"-OLD"_s }, { u"CORR_STATE1"_s, state1 }, { u"STWG1"_s, u"100.00"_s },
            { u"STTX1"_s, u"10.00"_s }, { u"LCWG1"_s, u"50.00"_s }, { u"LCTX1"_s, u"5.00"_s },
            { u"CORR_STWG1"_s, u"150.00"_s }, { u"CORR_STTX1"_s, u"15.00"_s },
            { u"CORR_LCWG1"_s, u"60.00"_s }, { u"CORR_LCTX1"_s, u"6.00"_s }, { u"STATE2"_s, from },
            { u"STATE_LN2"_s, from + u"-OLD"_s }, { u"CORR_STATE2"_s, to }, { u"STWG2"_s, u"12.34"_s },
            { u"STTX2"_s, u"1.23"_s }, { u"LCWG2"_s, u"4.00"_s }, { u"LCTX2"_s, u"0.40"_s },
            { u"CORR_STWG2"_s, u"700.00"_s }, { u"CORR_STTX2"_s, u"30.00"_s },
            { u"CORR_LCWG2"_s, u"90.00"_s }, { u"CORR_LCTX2"_s, u"9.00"_s } };
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        form(u"W2C"_s, companyId, values);
    }

    // The named columns of the rows `where` selects, each row as its values joined by '|', in rowid order.
    QStringList rows(
        const QString& table, const QString& columns, const QString& where, const QVariantList& params = {})
    {
        QStringList out;
        std::unique_ptr<vexa::db::Recordset> rs = handle().OpenRecordset(
            QStringLiteral("SELECT %1 FROM [%2] WHERE %3 ORDER BY rowid").arg(columns, table, where),
            vexa::db::dbOpenSnapshot, params);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs->FieldCount(); ++i)
                values << (rs->value(i).isNull() ? QStringLiteral("<null>") : rs->value(i).toString());
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
};

} // namespace vexa::test
