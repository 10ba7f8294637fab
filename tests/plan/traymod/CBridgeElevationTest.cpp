/*
 * Runs the elevation commands on tray runs in a test drawing, feeding selections and points as
 * scripted answers and then reading the end points back. Heights are passed in metres while the
 * drawing holds millimetres, so 0.5 moves a run by 500. Raising and moving change the picked runs
 * in place, adjusting a range replaces a run by new pieces, and leaning adds connecting runs
 * between two groups. Several checks index the list of runs, so the order in which runs are added
 * matters.
 */
#include "plan/tray/CBridgeElevationAction.h"
#include "plan/tray/CLeaningBridgeCmd.h"
#include "plan/tray/CLiftPartBridgeCmd.h"

#include "TrayModTestSupport.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using traymod_test::Near;

class CBridgeElevationTest : public TrayModTest {
protected:
    // Copies both points while the run is held for reading, so callers compare plain values and
    // hold nothing open.
    static std::pair<cad::Point3d, cad::Point3d> Ends(const cad::ObjectId& id)
    {
        Reading<OstrelBridge> run(id);
        return {run->GetStartPoint(), run->GetEndPoint()};
    }
};

TEST_F(CBridgeElevationTest, RaiseAndMoveMakeRunsLevel)
{
    // A sloped run is levelled from its lower end: 2500 + 500 gives 3000 at both ends. The level
    // run simply goes from 4000 to 4500.
    const cad::ObjectId sloped = addRun({0, 0, 3000}, {1000, 0, 2500});
    const cad::ObjectId level = addRun({0, 500, 4000}, {1000, 500, 4000});
    answers(pick(sloped) + L" " + pick(level) + L"\n\n");
    CBridgeElevationAction::RaiseBy(0.5);
    EXPECT_TRUE(Near(Ends(sloped).first, {0, 0, 3000}));
    EXPECT_TRUE(Near(Ends(sloped).second, {1000, 0, 3000}));
    EXPECT_EQ(Ends(level).first.z, 4500);

    answers(pick(sloped) + L" " + pick(level) + L"\n\n");
    // The selection moves as one body, measured from its lowest run. That run is already at 3000,
    // so the shift is 0 and the other stays at 4500.
    CBridgeElevationAction::MoveTo(3.0);
    EXPECT_EQ(Ends(sloped).second.z, 3000); // the lowest lands exactly
    EXPECT_EQ(Ends(level).first.z, 4500);
    answers(pick(sloped) + L" " + pick(level) + L"\n\n");
    // Here the shift is 1000 - 3000 = -2000, which takes the upper run from 4500 to 2500 and keeps
    // the 1500 between them.
    CBridgeElevationAction::MoveTo(1.0);
    EXPECT_EQ(Ends(sloped).second.z, 1000);
    EXPECT_EQ(Ends(level).second.z, 2500);
}

TEST_F(CBridgeElevationTest, AdjustValues)
{
    struct Case {
        double metres, degrees;
        bool valid;
    };
    // The height may have either sign but not be zero. An angle of 0.5 is refused and 0.6 passes,
    // while 90 is still included.
    const Case cases[] = {{0.5, 45, true}, {-0.5, 45, true}, {0, 45, false},   {0.5, 0, false},
                          {0.5, 0.5, false}, {0.5, 0.6, true}, {0.5, -10, false}, {0.5, 90, true},
                          {0.5, 90.01, false}};
    for (const Case& c : cases)
        EXPECT_EQ(CBridgeElevationAction::CheckAdjustValues(c.metres, c.degrees), c.valid)
            << c.metres << " " << c.degrees;
    // The angle is valid here, yet the printed line names both rules: one message serves either
    // failure.
    CBridgeElevationAction::AdjustRange(0, 45);
    EXPECT_TRUE(printed(L"高度不能为零.  角度为大于0度小于等于90度.\n"));
}

TEST_F(CBridgeElevationTest, AdjustLiftsTheRangeWithSlopes)
{
    const cad::ObjectId run = addRun({0, 0, 3000}, {5000, 0, 3000});
    const cad::ObjectId oneEnd = addRun({0, 500, 3000}, {2000, 500, 3000});
    // The picks lie off the runs and count by their projection, x 1500 and 3500. The second run
    // ends at 2000, so just one pick falls on it and it is left whole.
    answers(pick(run) + L" " + pick(oneEnd) + L"\n\n1500,-1000\n3500,1000\n");
    CBridgeElevationAction::AdjustRange(0.5, 45);
    EXPECT_TRUE(run.isErased());
    const auto runs = idsOf<OstrelBridge>();
    ASSERT_EQ(runs.size(), 6u); // the one-ended run and five pieces
    EXPECT_EQ(runs[0], oneEnd);
    // At 45 degrees a lift of 500 needs 500 of length, taken outside the picked range: 1500 - 500
    // = 1000 and 3500 + 500 = 4000.
    const cad::Point3d chain[6] = {{0, 0, 3000},    {1000, 0, 3000}, {1500, 0, 3500},
                                   {3500, 0, 3500}, {4000, 0, 3000}, {5000, 0, 3000}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Near(Ends(runs[1 + i]).first, chain[i])) << i;
        EXPECT_TRUE(Near(Ends(runs[1 + i]).second, chain[i + 1])) << i;
    }
    EXPECT_EQ(Reading<OstrelBridge>(runs[1])->layer(), L"桥架");

    // Lowering, and a range too near the end for the slope.
    const cad::ObjectId low = addRun({0, 3000, 3000}, {5000, 3000, 3000});
    const cad::ObjectId tight = addRun({0, 3500, 3000}, {5000, 3500, 3000});
    answers(pick(low) + L"\n\n1500,2000\n3500,4000\n");
    CBridgeElevationAction::AdjustRange(-0.5, 45);
    EXPECT_TRUE(Near(Ends(idsOf<OstrelBridge>().back()).first, {4000, 3000, 3000}));
    // The slope before 200 would have to begin at 200 - 500 = -300, before the run starts, so the
    // run is kept as it was.
    answers(pick(tight) + L"\n\n200,3400\n3500,3600\n");
    CBridgeElevationAction::AdjustRange(0.5, 45);
    EXPECT_FALSE(tight.isErased());
}

TEST_F(CBridgeElevationTest, LeaningPairsByRankOfElevation)
{
    const cad::ObjectId low1 = addRun({0, 0, 2000}, {1000, 0, 2000});
    const cad::ObjectId high1 = addRun({0, 500, 3000}, {1000, 500, 3000});
    const cad::ObjectId high2 = addRun({2000, 500, 2600}, {3000, 500, 2600});
    const cad::ObjectId low2 = addRun({2000, 0, 1000}, {3000, 0, 1000});
    // Both groups are ranked from the highest down, whatever the pick order: 3000 joins 2600
    // first, then 2000 joins 1000. The new runs span the facing ends, x 1000 to 2000.
    answers(pick(low1) + L" " + pick(high1) + L"\n\n" + pick(low2) + L" " + pick(high2) + L"\n\n");
    CLeaningBridgeCmd().Execute();
    const auto runs = idsOf<OstrelBridge>();
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_TRUE(Near(Ends(runs[4]).first, {1000, 500, 3000}));
    EXPECT_TRUE(Near(Ends(runs[4]).second, {2000, 500, 2600}));
    EXPECT_TRUE(Near(Ends(runs[5]).first, {1000, 0, 2000}));
    EXPECT_TRUE(Near(Ends(runs[5]).second, {2000, 0, 1000}));

    // A sloped run in either group: nothing.
    const cad::ObjectId sloped = addRun({0, 900, 3000}, {1000, 900, 2000});
    answers(pick(sloped) + L"\n\n" + pick(low2) + L"\n\n");
    CLeaningBridgeCmd().Execute();
    // The six earlier runs plus the sloped one just added; the command itself contributed none.
    EXPECT_EQ(idsOf<OstrelBridge>().size(), 7u);
}
