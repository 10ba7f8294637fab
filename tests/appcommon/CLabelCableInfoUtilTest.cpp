#include "appcommon/CLabelCableInfoUtil.h"

#include "WiringTestSupport.h"

#include "appcommon/CWiringSpatialIndex.h"

#include "host/database/ObjectGuard.h"

#include <gtest/gtest.h>

// Conduit quantities over small drawings: a conduit of 12000 units along x
// from the origin, and what lies at its ends.
class CLabelCableInfoUtilTest : public WiringTest {
protected:
    double Quantity(cad::ObjectId pipeId, int scale, bool applyFormula, bool roundUp)
    {
        cad::ObjectGuard<OstrelCablePath> pipe(pipeId, cad::OpenMode::forRead);
        const double withOwnIndex = CLabelCableInfoUtil::GetPipeQuantity(pipe.object(), scale, applyFormula, roundUp);
        const CWiringSpatialIndex index(db());
        EXPECT_EQ(withOwnIndex,
                  CLabelCableInfoUtil::GetPipeQuantity(pipe.object(), scale, applyFormula, roundUp, &index));
        return withOwnIndex;
    }
    cad::ObjectId Straight(double elevation, const WiringPipeSpec& spec = {})
    {
        return addPipe({{0, 0}, {12000, 0}}, elevation, spec);
    }
};

TEST_F(CLabelCableInfoUtilTest, PlanLengthFormulaAndRounding)
{
    const cad::ObjectId bare = Straight(0, {.formula = L""});
    EXPECT_DOUBLE_EQ(Quantity(bare, 1, false, false), 12.0);
    EXPECT_DOUBLE_EQ(Quantity(bare, 1, true, false), 0.0); // an empty formula
    const cad::ObjectId invalid = addPipe({{0, 5000}, {100, 5000}}, 0, {.formula = L"[数量]*+"});
    EXPECT_DOUBLE_EQ(Quantity(invalid, 1, true, false), 0.0);
    // 10.25 m of three conduits: 30.75, rounded up 31.
    const cad::ObjectId triple = addPipe({{0, 9000}, {10250, 9000}}, 0, {.formula = L"[数量]*[根数]", .count = 3});
    EXPECT_DOUBLE_EQ(Quantity(triple, 1, true, false), 30.75);
    EXPECT_DOUBLE_EQ(Quantity(triple, 1, true, true), 31.0);
    // A fraction up to 0.0001 is no part of a unit.
    const cad::ObjectId exact = addPipe({{0, 20000}, {7000.05, 20000}}, 0);
    EXPECT_DOUBLE_EQ(Quantity(exact, 1, false, true), 7.0);
}

TEST_F(CLabelCableInfoUtilTest, RisesAtTrayPipeAndDeviceEnds)
{
    // 3 m conduit, its end on a tray end at 1 m: 12 + 2.
    const cad::ObjectId pipe = Straight(3000);
    addTray({12000, 0, 1000}, {12000, 5000, 1000});
    EXPECT_DOUBLE_EQ(Quantity(pipe, 1, false, false), 14.0);
    // Its start on a device at 0.5 m: another 2.5.
    addDevice({0, 0, 0}, {DeviceAt(0.5)});
    EXPECT_DOUBLE_EQ(Quantity(pipe, 1, false, false), 16.5);
}

TEST_F(CLabelCableInfoUtilTest, OtherPipesCountOwnEndsNever)
{
    const cad::ObjectId pipe = Straight(3000);
    EXPECT_DOUBLE_EQ(Quantity(pipe, 1, false, false), 12.0);
    addPipe({{12000, 0}, {12000, 4000}}, 3000); // same height: no rise
    EXPECT_DOUBLE_EQ(Quantity(pipe, 1, false, false), 12.0);
    addPipe({{0, 0}, {-4000, 0}}, 500);
    EXPECT_DOUBLE_EQ(Quantity(pipe, 1, false, false), 14.5);
}

TEST_F(CLabelCableInfoUtilTest, ElevationsConvertWithTheInformationScale)
{
    // At 1:100, 120 units are 12 m and 30 units of height 3 m.
    const cad::ObjectId pipe = addPipe({{0, 0}, {120, 0}}, 30);
    addTray({120, 0, 10}, {120, 50, 10});
    EXPECT_DOUBLE_EQ(Quantity(pipe, 100, false, false), 14.0);
}

TEST_F(CLabelCableInfoUtilTest, SearchBoxTiesAndEmptyDevices)
{
    addTray({0, 0, 1000}, {0, 5000, 1000});
    addPipe({{3, 9}, {3, 4000}}, 2000); // its start 5 units from (0, 5), as the tray start is
    double elevation = -1;
    // Equal distances: the tray, first in candidate order, wins.
    ASSERT_TRUE(CLabelCableInfoUtil::GetElevationNearPoint({0, 5, 0}, cad::ObjectId(), 1, elevation));
    EXPECT_DOUBLE_EQ(elevation, 1.0);
    ASSERT_TRUE(CLabelCableInfoUtil::GetElevationNearPoint({3, 8, 0}, cad::ObjectId(), 1, elevation));
    EXPECT_DOUBLE_EQ(elevation, 2.0);
    // 15 units off every extent: nothing.
    EXPECT_FALSE(CLabelCableInfoUtil::GetElevationNearPoint({-2000, 5000, 0}, cad::ObjectId(), 1, elevation));
    // A device entity without records is named and gives nothing.
    addDevice({9000, 9000, 0}, {});
    EXPECT_FALSE(CLabelCableInfoUtil::GetElevationNearPoint({9000, 9000, 0}, cad::ObjectId(), 1, elevation));
    EXPECT_TRUE(printed(L"注意,当前连接到位于(9000.000, 9000.000)的图元中不存在设备."));
}
