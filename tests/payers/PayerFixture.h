#pragma once
// A fresh copy of the shipped database opened through the program's DBObj, the employer-number
// prefix table in place, and the payers the tests start from.
#include "common/DBObj.h"
#include "common/morvconst.h"
#include "payers/PayerPropagation.h"
#include "payers/modCompany.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include "support/DatabaseTest.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

namespace vexa::test {

class PayerFixture : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(morvconst::EnsureEINValidation());
    }

    QString text(const QString& sql, const QVariantList& params = {})
    {
        return value(sql, params).toString();
    }
    // Every row of a table (optionally filtered), each as its values joined, in rowid order.
    QStringList dump(const QString& table, const QString& where = {}, const QVariantList& params = {})
    {
        return snapshot(table, where, params).rows();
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
};

} // namespace vexa::test
