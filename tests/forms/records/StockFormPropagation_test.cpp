// A recipient renamed on another form's screen is renamed on her 3921 and 3922 forms too, as on
// every form table but the W-2C's, which keeps the details it was filed with.
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"

#include "support/DemoDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms;

namespace {

class StockFormPropagation : public vexa::test::DemoDatabaseTest { };

TEST_F(StockFormPropagation, ARenamedRecipientsNameFollowsOntoHerStockForms)
{
    const QStringList targets = FormRecords::propagationTargets(*findForm(u"1099MISC"_s));
    EXPECT_TRUE(targets.contains(u"3921"_s));
    EXPECT_TRUE(targets.contains(u"3922"_s));
    EXPECT_FALSE(targets.contains(u"W2C"_s));

    // Quenby (Demo Cabinet Works, recipient 2) has a 3921, a 3922 and a W-2C besides her W-2.
    for (const QString& table : { u"3921"_s, u"3922"_s })
        exec(u"INSERT INTO [%1] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_FNAME, R_LNAME, R_NAME2, FINISHED) "
             "VALUES (1, 2, '1', '802-31-0202', 'Marisol', 'Quenby', 'Old Line', -1)"_s.arg(table));
    exec(u"INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, EE_FNAME, EE_LNAME) "
         "VALUES (1, 2, '1', 'Marisol', 'Quenby')"_s);
    const auto w2c = snapshot(u"W2C"_s);
    const auto otherPayers = snapshot(u"3921"_s, u"COMPFEDID <> 1"_s);

    FormValues values;
    values.key = { 1, 2, {} };
    ASSERT_EQ(
        FormRecords::lookup(*findForm(u"1099MISC"_s), u"802-31-0202"_s, values), FormRecords::Found::Person);
    values.set(u"R_LNAME"_s, u"O'Quenby"_s);
    values.set(u"R_NAME2"_s, u"New Line"_s);
    ASSERT_EQ(FormRecords::updateAllForms(*findForm(u"1099MISC"_s), values), FormRecords::Status::Done);

    for (const QString& table : { u"3921"_s, u"3922"_s })
        EXPECT_EQ(vexa::test::rowsOf(handle(),
                      u"SELECT R_FNAME, R_LNAME, R_NAME2 FROM [%1] WHERE COMPFEDID = 1 AND PERSID = 2"_s.arg(
                          table)),
            QStringList { u"Marisol|O\"Quenby|New Line"_s })
            << table.toStdString();
    EXPECT_TRUE(vexa::test::sameRows(w2c, snapshot(u"W2C"_s)));
    EXPECT_TRUE(vexa::test::sameRows(otherPayers, snapshot(u"3921"_s, u"COMPFEDID <> 1"_s)));
}

} // namespace
