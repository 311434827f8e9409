#pragma once
// A copy of the demonstration database opened through the program's DBObj: three payers, seven
// recipients with W-2, 1099 and 1098 forms and their account numbers.
#include "common/DBObj.h"
#include "common/morvconst.h"
#include "recipients/modEmployee.h"

#include "support/DemoDatabaseTest.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

namespace vexa::test {

class RecipientFixture : public DemoDatabaseTest {
protected:
    void SetUp() override
    {
        DemoDatabaseTest::SetUp();
        ASSERT_TRUE(morvconst::EnsureEINValidation());
    }

    QString text(const QString& sql, const QVariantList& params = {})
    {
        return value(sql, params).toString();
    }
    // A statement that fails from now on makes the next write of the table fail (and is logged).
    void refuse(const QString& table, const QString& action)
    {
        exec(QStringLiteral(
            "CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON [%1] BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(table, action));
    }

    // A United States recipient as the window holds him before the second press of New.
    static modEmployee::PayeeForm usaRecipient(int companyId, const QString& ssn, const QString& last)
    {
        modEmployee::PayeeForm f;
        f.companyId = companyId;
        f.txtComp_ID = QStringLiteral("04-5550117");
        f.chkSSN = ssn.size() == 11;
        f.txtSSN = ssn;
        f.txtFName = QStringLiteral("Pat");
        f.txtMI = QStringLiteral("Q");
        f.txtLName = last;
        f.txtAddress1 = QStringLiteral("12 Elm St");
        f.txtCity = QStringLiteral("Springfield");
        f.cboState = QStringLiteral("IL");
        f.txtZip = QStringLiteral("62704");
        f.cboCountryList = QStringLiteral("USA");
        return f;
    }
    // The stored recipient as the window loads him.
    static modEmployee::PayeeForm loaded(int companyId, int persId)
    {
        modEmployee::PayeeForm f;
        EXPECT_TRUE(modEmployee::LoadPayee(companyId, persId, f));
        return f;
    }
};

} // namespace vexa::test
