/*
 * Checks two value holders, first as built and then after values are put in. The tests share
 * nothing: one fills its object through setters, the other in a single AddData call before
 * changing two fields.
 */
#include "common/CLocRecs.h"
#include "common/ColCodesComm.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ColCodesComm, StartsUnsetAndKeepsValues)
{
    ColCodesComm c;
    EXPECT_EQ(c.Row(), -1);
    EXPECT_EQ(c.Col(), -1);
    EXPECT_EQ(c.AssetCode(), QString());
    EXPECT_FALSE(c.CommActive());

    c.setAssetCode(u"A1"_s);
    c.setRow(4);
    c.setCol(7);
    c.setCommActive(true);
    EXPECT_EQ(c.AssetCode(), u"A1"_s);
    EXPECT_EQ(c.Row(), 4);
    EXPECT_EQ(c.Col(), 7);
    EXPECT_TRUE(c.CommActive());
}

TEST(CLocRecs, StartsEmptyAndAddDataKeepsOrder)
{
    CLocRecs r;
    EXPECT_EQ(r.LocCode(), 0);
    EXPECT_EQ(r.LocType(), QString());
    EXPECT_EQ(r.LocLabel(), QString());
    EXPECT_FALSE(r.IsNew());
    EXPECT_FALSE(r.HasAssets());
    EXPECT_FALSE(r.ZapIt());

    // Label and type are both QString, so swapping them would still compile; the differing texts
    // expose it, as the false between two trues does for HasAssets.
    r.AddData(12, u"Label"_s, u"Type"_s, true, false, true);
    EXPECT_EQ(r.LocCode(), 12);
    EXPECT_EQ(r.LocLabel(), u"Label"_s);
    EXPECT_EQ(r.LocType(), u"Type"_s);
    EXPECT_TRUE(r.IsNew());
    EXPECT_FALSE(r.HasAssets());
    EXPECT_TRUE(r.ZapIt());

    r.setHasAssets(true);
    r.setLocLabel(u"Other"_s);
    EXPECT_TRUE(r.HasAssets());
    EXPECT_EQ(r.LocLabel(), u"Other"_s);
}
