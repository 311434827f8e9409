#pragma once
// A copy of the shipped database with two payers and a way to add their W-2 and W-2C forms.
#include "common/DBObj.h"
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
