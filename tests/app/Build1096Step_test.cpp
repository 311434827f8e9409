#include "MainFixture.h"

#include "platform/db/Recordset.h"

using namespace vexa::test;

namespace {

QString paperRow()
{
    DBObj::RecordsetPtr rs;
    if (!dbObj().OpenSnap(
            rs, u"SELECT totCount, TotalAmt, P_NAME FROM [1096] WHERE [1099MISC] = 'X' AND FILING = 'P'"_s))
        return u"<failed>"_s;
    QString row = rs->Eof()
        ? QString()
        : u"%1|%2|%3"_s.arg(rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toString());
    dbObj().CloseSnap(rs);
    return row;
}

// The 1096 step of the main window builds the paper row of the list window's payer and form type,
// and nothing while the list window has no payer.
TEST_F(MainFixture, The1096StepBuildsTheListWindowPayersPaperRow)
{
    registerTestDataList();
    start();
    ASSERT_TRUE(shown);
    addPayer();
    ASSERT_FALSE(
        dbObj().Execute(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, VOID, EFILE, "
                        "P_NAME, RENTS) VALUES (1, 1, '1', -1, '', 'N', 'Acme', '23,040')"_s,
            u"test"_s));
    auto* list = dynamic_cast<TestDataList*>(Forms::load(u"frmDataList"_s));
    ASSERT_TRUE(list);
    list->lblForm = u"1099MISC"_s;

    defaultMainSteps().buildTemp1096();
    EXPECT_EQ(paperRow(), QString());
    sharedState().ListCompanyID = u"1"_s;
    defaultMainSteps().buildTemp1096();
    EXPECT_EQ(paperRow(), u"1|23040.00|Acme"_s);
}

} // namespace
