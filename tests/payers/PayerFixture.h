#pragma once
// A fresh copy of the shipped database opened through the program's DBObj, with scripted prompts.
// The test fails when SQLErrors gains rows it did not expect.
#include "common/DBObj.h"
#include "common/morvconst.h"
#include "payers/PayerPropagation.h"
#include "payers/modCompany.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include "support/QtPrinters.h"
#include "support/TestPaths.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace vexa::test {

class PayerFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = copyBuiltDatabase(dir.path());
        ASSERT_FALSE(path.isEmpty());
        dbObj().DatabaseName(path);
        ASSERT_TRUE(dbObj().OpenDB());
        ASSERT_TRUE(morvconst::EnsureEINValidation());
        errorsBefore = loggedFailures();
    }
    void TearDown() override
    {
        EXPECT_EQ(loggedFailures(), errorsBefore + expectedErrors);
        dbObj().CloseDB();
    }

    // Failed statements logged in SQLErrors (a long statement takes several rows of one entry).
    qint64 loggedFailures()
    {
        return value(QStringLiteral("SELECT COUNT(DISTINCT PartOf) FROM SQLErrors")).toLongLong();
    }
    qint64 count(const QString& table, const QString& where = {}, const QVariantList& params = {})
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)
                + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
            params)
            .toLongLong();
    }
    QVariant value(const QString& sql, const QVariantList& params = {})
    {
        auto rs = dbObj().GetDBHandle()->OpenRecordset(sql, vexa::db::dbOpenSnapshot, params);
        return rs->Eof() ? QVariant() : rs->value(0);
    }
    QString text(const QString& sql, const QVariantList& params = {})
    {
        return value(sql, params).toString();
    }
    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_EQ(dbObj().Exec(sql, params), 0) << sql.toStdString();
    }
    // Every row of a table (optionally filtered), each as its values joined, in rowid order.
    QStringList dump(const QString& table, const QString& where = {}, const QVariantList& params = {})
    {
        QStringList rows;
        auto rs = dbObj().GetDBHandle()->OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(table)
                + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)
                + QStringLiteral(" ORDER BY rowid"),
            vexa::db::dbOpenSnapshot, params);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const QVariant v = rs->value(i);
                values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

    // A complete United States payer as the window holds it before the second press of New.
    static modCompany::PayerForm usaPayer(const QString& name, const QString& key)
    {
        modCompany::PayerForm f;
        f.lblCo = key;
        f.chkNewRec = true;
        f.txtCoName = name;
        f.txtAddress1 = QStringLiteral("1 Main St");
        f.txtCity = QStringLiteral("Greenville");
        f.cboState = QStringLiteral("SC");
        f.txtZip = QStringLiteral("29601");
        f.txtPhone = QStringLiteral("(864) 209-7351");
        f.txtFedID = QStringLiteral("47-1234567");
        f.txtContactName = QStringLiteral("Pat Doe");
        f.txtEmail = QStringLiteral("pat@example.com");
        f.cboType = QStringLiteral("941 (Regular)");
        f.cboKind = QStringLiteral("None Apply");
        f.cboCountryList = QStringLiteral("USA");
        f.groupIndex = modCompany::GroupUSA;
        return f;
    }
    // Inserts the payer through the second press of New and returns the window's values after it.
    modCompany::PayerForm insertPayer(modCompany::PayerForm f)
    {
        const modCompany::NewPayerResult r = modCompany::SaveNewPayer(f);
        EXPECT_TRUE(r.inserted) << f.txtCoName.toStdString();
        return f;
    }
    // A second payer beside the first: key 2, its own EIN.
    void insertOtherPayer()
    {
        modCompany::PayerForm other = usaPayer(QStringLiteral("Other Co"), QStringLiteral("2"));
        other.txtFedID = QStringLiteral("47-7654321");
        insertPayer(other);
    }
    // One row in every form and transmittal table a payer's details reach, for payers 1 and 2.
    void fillFormTablesOfBothPayers()
    {
        for (const QString& table : modCompany::propagationTables()) {
            for (int id : { 1, 2 })
                exec(QStringLiteral("INSERT INTO [%1] (COMPFEDID) VALUES (?)").arg(table), { id });
        }
    }

    QTemporaryDir dir;
    qint64 errorsBefore = 0;
    qint64 expectedErrors = 0;
};

} // namespace vexa::test
