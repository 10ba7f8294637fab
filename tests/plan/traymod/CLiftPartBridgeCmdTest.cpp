/*
 * Tests lifting or lowering the middle part of a level tray run, first through the geometry
 * helpers and then through the whole command. The picks are projected onto the run, the range is
 * checked for length, and then each end gets two elbows, a transition between them and a remaining
 * piece at the old elevation. BuildLiftEnd handles one end and expects the run to stand at its new
 * elevation already. Elbow lengths come from a database table if one is installed and from
 * fallback values otherwise.
 */
#include "plan/tray/CLiftPartBridgeCmd.h"

#include "TrayModTestSupport.h"

#include <cmath>
#include <vector>

using traymod_test::Near;

namespace {

// Shared by both fixtures below, which have different base classes.
std::pair<cad::Point3d, cad::Point3d> LiftedRunEnds(const cad::ObjectId& id)
{
    Reading<OstrelBridge> run(id);
    return {run->GetStartPoint(), run->GetEndPoint()};
}

} // namespace

class CLiftPartBridgeCmdTest : public TrayModTest {
protected:
    static std::pair<cad::Point3d, cad::Point3d> Ends(const cad::ObjectId& id) { return LiftedRunEnds(id); }
};

TEST_F(CLiftPartBridgeCmdTest, RangeProjectedOntoTheRunNearerStartFirst)
{
    OstrelBridge run;
    // The run is drawn from right to left, so nearer to the start means the larger x: 7000 comes
    // out first although it was picked second. The results take their elevation from the run, not
    // from the picks.
    run.SetStartPoint({10000, 0, 3000}, true);
    run.SetEndPoint({0, 0, 3000}, true);
    cad::Point3d r1, r2;
    ASSERT_TRUE(CLiftPartBridgeCmd::ProjectRange(&run, {2000, 50, 0}, {7000, -80, 0}, r1, r2));
    EXPECT_TRUE(Near(r1, {7000, 0, 3000}));
    EXPECT_TRUE(Near(r2, {2000, 0, 3000}));
    // The ends themselves are accepted; beyond them not.
    EXPECT_TRUE(CLiftPartBridgeCmd::ProjectRange(&run, {0, 0, 0}, {10000, 0, 0}, r1, r2));
    EXPECT_FALSE(CLiftPartBridgeCmd::ProjectRange(&run, {-1, 0, 0}, {5000, 0, 0}, r1, r2));
}

TEST_F(CLiftPartBridgeCmdTest, RangeLengths)
{
    struct Case {
        double length, b, d;
        bool rightAngle, enough;
    };
    // Fallback lengths: 90 degrees needs more than 1000 both ways; 45
    // degrees a range above 300 and a lift above 300.
    const Case cases[] = {{1000, 500, 2000, true, false}, {1000.01, 500, 1000.01, true, true},
                          {1000.01, 500, 1000, true, false}, {300.01, 150, 300.01, false, true},
                          {300, 150, 1000, false, false}, {1000, 150, 299.99, false, false}};
    // The limits are twice the elbow length, 2 * 500 or 2 * 150, since two elbows must fit, and
    // equality is refused. At 299.99 the lift alone is too small, however long the range.
    for (const Case& c : cases)
        EXPECT_EQ(CLiftPartBridgeCmd::IsRangeLongEnough({0, 0, 0}, {c.length, 0, 0}, c.b, c.d, c.rightAngle),
                  c.enough)
            << c.length << " " << c.d;
}

TEST_F(CLiftPartBridgeCmdTest, RightAngleLiftAtTheStart)
{
    const cad::ObjectId id = addRun({0, 0, 2000}, {10000, 0, 2000}); // already lifted by 2000
    {
        // The guard must be released before the end points are read back below.
        cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forWrite);
        CLiftPartBridgeCmd::BuildLiftEnd(run.object(), {3000, 0, 2000}, true, 500, 2000, true, true);
    }
    // The upper elbow takes 400 along each arm, so the run now begins at 3000 + 400 and the
    // vertical piece at 2000 - 400 = 1600.
    EXPECT_TRUE(Near(Ends(id).first, {3400, 0, 2000}));
    const auto elbows = idsOf<OstrelElbow>();
    ASSERT_EQ(elbows.size(), 2u);
    EXPECT_EQ(Reading<OstrelElbow>(elbows[0])->GetElbowType(), kElbowUpper);
    EXPECT_EQ(Reading<OstrelElbow>(elbows[1])->GetElbowType(), kElbowLowerInner);
    const auto runs = idsOf<OstrelBridge>();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(Near(Ends(runs[1]).first, {3000, 0, 1600}));
    // The lower elbow takes its full 500: the vertical piece stops at 500 and the remaining piece
    // at 3000 - 500 = 2500.
    EXPECT_TRUE(Near(Ends(runs[1]).second, {3000, 0, 500}));
    // A vertical run cannot have the upward normal of a level one, so its normal points back
    // towards the remaining piece.
    EXPECT_TRUE(Reading<OstrelBridge>(runs[1])->GetNormal().isCodirectionalTo({-1, 0, 0}));
    EXPECT_TRUE(Near(Ends(runs[2]).first, {0, 0, 0}));
    EXPECT_TRUE(Near(Ends(runs[2]).second, {2500, 0, 0}));
}

TEST_F(CLiftPartBridgeCmdTest, FortyFiveDegreeLowerAtTheEnd)
{
    const cad::ObjectId id = addRun({0, 0, -1000}, {10000, 0, -1000}); // lowered by 1000
    {
        cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forWrite);
        CLiftPartBridgeCmd::BuildLiftEnd(run.object(), {7000, 0, -1000}, false, 150, 1000, false, false);
    }
    const auto elbows = idsOf<OstrelElbow>();
    ASSERT_EQ(elbows.size(), 2u);
    Reading<OstrelElbow> first(elbows[0]);
    Reading<OstrelElbow> second(elbows[1]);
    EXPECT_EQ(first->GetElbowType(), kElbowLower135);
    EXPECT_EQ(second->GetElbowType(), kElbowUpper135);
    // At 45 degrees a drop of 1000 takes 1000 of length, so the second elbow is centred at 7000 +
    // 1000.
    EXPECT_TRUE(Near(second->GetCenterPoint(), {8000, 0, 0}));
    const cad::Point3d end = Ends(id).second;
    // The run is trimmed back to the open end of the first elbow, leaving no gap or overlap
    // between them.
    EXPECT_TRUE(Near(end, {first->GetVert(0).x, first->GetVert(0).y, -1000}));
    const auto runs = idsOf<OstrelBridge>();
    ASSERT_EQ(runs.size(), 3u);
    const auto transition = Ends(runs[1]);
    EXPECT_TRUE(Near(transition.first, first->GetVert(1)));
    EXPECT_TRUE(Near(transition.second, second->GetVert(1)));
    const cad::Vector3d slope = transition.second - transition.first;
    // Equal height and horizontal length is what makes the transition a 45 degree one.
    EXPECT_NEAR(std::fabs(slope.z), std::hypot(slope.x, slope.y), 1e-6);
    // The remaining piece starts at the old end of the run and leads back to the second elbow.
    EXPECT_TRUE(Near(Ends(runs[2]).first, {10000, 0, 0}));
    EXPECT_TRUE(Near(Ends(runs[2]).second, second->GetVert(0)));
}

TEST_F(CLiftPartBridgeCmdTest, NoRemainingPieceWhenTheElbowReachesPastTheEnd)
{
    const cad::ObjectId id = addRun({0, 0, 2000}, {10000, 0, 2000});
    {
        cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forWrite);
        // The lower elbow would reach to 300 - 500 = -200, beyond the start of the run, so just
        // the run and its transition are left.
        CLiftPartBridgeCmd::BuildLiftEnd(run.object(), {300, 0, 2000}, true, 500, 2000, true, true);
    }
    EXPECT_EQ(idsOf<OstrelBridge>().size(), 2u);
}

// The whole command through its dialog, on level runs 10 m long.
class CLiftPartBridgeRunTest : public TrayModDialogTest {
protected:
    void TearDown() override
    {
        m_database.Remove();
        TrayModDialogTest::TearDown();
    }
    // Called by a test on demand; without it the command works with the fallback lengths.
    void UseElbowTable()
    {
        ASSERT_TRUE(m_database.Install("traymod-lift"));
    }
    // The answers follow the order in which the command asks: the selection, the dialog fields,
    // and then the two picks with any messages to be confirmed.
    void lift(const cad::ObjectIdArray& ids, const std::wstring& dialog, const std::wstring& rest)
    {
        std::wstring selection;
        for (const cad::ObjectId& id : ids)
            selection += pick(id) + L" ";
        answers(selection + L"\n\n[dialog 250]\n" + dialog + L"press ok\n[end]\n" + rest);
        CLiftPartBridgeCmd().Execute();
    }
    static std::pair<cad::Point3d, cad::Point3d> Ends(const cad::ObjectId& id)
    {
        return LiftedRunEnds(id);
    }
    PlanDatabaseCopy m_database;
};

TEST_F(CLiftPartBridgeRunTest, CornersAndDirections)
{
    struct Case {
        const char* name;
        const wchar_t* dialog;
        double middleZ;
        size_t runs; // the lifted run, two transitions, two remaining pieces
    };
    // Starting from 3000, a distance of 1.5 gives 1500 or 4500. The default distance is 1 m
    // downwards. In the last case -1 still lifts to 4000, so the direction comes from box 416 and
    // not from the sign.
    const Case cases[] = {
        {"90 down", L"set 415 = 1.5\ncheck 419 on\n", 1500, 5},
        {"90 up", L"set 415 = 1.5\ncheck 416 on\ncheck 419 on\n", 4500, 5},
        {"45 down (the defaults)", L"", 2000, 5},
        {"45 up, negative distance", L"set 415 = -1\ncheck 416 on\n", 4000, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a new drawing, so the counts of runs and elbows do not add up over
        // the loop.
        TearDown();
        SetUp();
        const cad::ObjectId run = addRun({0, 0, 3000}, {10000, 0, 3000});
        // The picks are given from right to left and must be put in order along the run. Two
        // elbows at each end make four.
        lift({run}, c.dialog, L"7000,0\n3000,0\n");
        EXPECT_EQ(Ends(run).first.z, c.middleZ);
        EXPECT_EQ(Ends(run).second.z, c.middleZ);
        EXPECT_EQ(idsOf<OstrelBridge>().size(), c.runs);
        EXPECT_EQ(idsOf<OstrelElbow>().size(), 4u);
    }
}

TEST_F(CLiftPartBridgeRunTest, ElbowLengthFromTheDatabase)
{
    // 100 wide and 50 thick: the table gives 400 for a right angle, so a
    // lift of 0.9 m passes, which the fallback 500 refuses.
    const cad::ObjectId fallback = addRun({0, 0, 3000}, {10000, 0, 3000}, 100, 50);
    // 900 is less than 2 * 500, so the lift is refused and the run stays at 3000, ready for the
    // second attempt.
    lift({fallback}, L"set 415 = 0.9\ncheck 419 on\n", L"3000,0\n7000,0\n[message] press ok\n");
    EXPECT_TRUE(Logged(L"两点间距离太短"));
    EXPECT_EQ(Ends(fallback).first.z, 3000);

    UseElbowTable();
    // With the table the limit is 2 * 400 = 800, so the same lift of 900 passes and 3000 - 900
    // gives 2100.
    lift({fallback}, L"set 415 = 0.9\ncheck 419 on\n", L"3000,0\n7000,0\n");
    EXPECT_EQ(Ends(fallback).first.z, 2100);
    Reading<OstrelElbow> elbow(idsOf<OstrelElbow>().front());
    EXPECT_EQ(elbow->GetLength(), 400);
}

TEST_F(CLiftPartBridgeRunTest, RefusalsPerRun)
{
    const cad::ObjectId level = addRun({0, 0, 3000}, {10000, 0, 3000});
    const cad::ObjectId sloped = addRun({0, 500, 3000}, {10000, 500, 3100});
    const cad::ObjectId shortRun = addRun({0, 900, 3000}, {2000, 900, 3000});
    // A lift of 1.0 m at 90 degrees does not fit between the two picks.
    lift({level}, L"check 419 on\n", L"3000,0\n7000,0\n[message] press ok\n");
    EXPECT_TRUE(Logged(L"两点间距离太短"));
    // Two messages, one for each run: a refusal does not stop the command from trying the next
    // run. The short run ends at 2000, before both picks.
    lift({sloped, shortRun}, L"", L"3000,0\n7000,0\n[message] press ok\n[message] press ok\n");
    EXPECT_TRUE(Logged(L"必须是水平线槽."));
    EXPECT_TRUE(Logged(L"请在线槽范围内选取点"));
    // Refused runs leave nothing half built: no pieces and no elbows were added.
    EXPECT_EQ(idsOf<OstrelBridge>().size(), 3u);
    EXPECT_TRUE(idsOf<OstrelElbow>().empty());
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}
