// Joining devices with pipes: in series, smartly along the four routes, and
// to the nearest tray or curve.

#include "PipeTestSupport.h"

#include "plan/wiring/CJoinDeviceToBridgeAndCurveCmd.h"
#include "plan/wiring/CJoinOutline.h"
#include "plan/wiring/CJoinOutlineIndex.h"
#include "plan/wiring/CSeriesJoinDeviceCmd.h"
#include "plan/wiring/CSmartJoinDeviceCmd.h"

#include "appcommon/CDeviceUtil.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"

#include <fstream>

namespace {

// Runs the join commands on square devices whose outlines lie 50 from their centres, so the
// expected ends can be worked out by hand. The tests either script a whole command through Run or
// call the static steps of CJoinDeviceToBridgeAndCurveCmd and the outline index directly. Pipes
// are told apart by their place in Pipes(), which the tests take to be the order of drawing, so
// back() is the newest.
class JoinDeviceTest : public PipeCommandTest {
protected:
    void SetUp() override
    {
        // The base must come first: it points the database path at the copy, and PipeTypes deletes
        // the existing rows of whatever database that path names.
        PipeCommandTest::SetUp();
        PipeTypes({{L"焊接钢管", 3.0, 2}});
    }
    template <class Command> void Run(const std::wstring& script)
    {
        // Execute takes its answers from this queue, so the whole script has to be in place before
        // the command starts.
        answers(script);
        Command().Execute();
    }
};

TEST_F(JoinDeviceTest, SeriesJoinChainsThePickedDevicesOutlineToOutline)
{
    const cad::ObjectId a = Device(0, 0);
    const cad::ObjectId b = Device(1000, 0);
    const cad::ObjectId c = Device(1000, 1000);
    // Each device joins the one picked before it, so three devices give two pipes. The second runs
    // upwards from b's top at y = 50 to c's bottom at 1000 - 50 = 950.
    Run<CSeriesJoinDeviceCmd>(pick(a) + L"\n" + pick(b) + L"\n" + pick(c) + L"\n\n");
    EXPECT_EQ(transcript().find(L"添加1个前端设备.") != std::wstring::npos, true);
    const cad::ObjectIdArray pipes = Pipes();
    ASSERT_EQ(pipes.size(), 2u);
    EXPECT_TRUE(SameVerts(VertsOf(pipes[0]), {{50, 0}, {950, 0}}));
    EXPECT_TRUE(SameVerts(VertsOf(pipes[1]), {{1000, 50}, {1000, 950}}));
    cad::ObjectGuard<OstrelCablePath> pipe(pipes[0], cad::OpenMode::forRead);
    EXPECT_EQ(pipe->GetPipeType(), L"焊接钢管");
    EXPECT_DOUBLE_EQ(pipe->GetElevation(), 3000.0) << "3 m without a scale record";
    // Closed by hand because the guard would otherwise keep the pipe open for reading through the
    // next command.
    pipe.close();

    Run<CSeriesJoinDeviceCmd>(pick(a) + L"\n\n");
    EXPECT_EQ(Pipes().size(), 2u) << "one device draws nothing";
}

TEST_F(JoinDeviceTest, WithBlockDevicesOnlyBlocksWithADeviceRecordJoin)
{
    const std::filesystem::path config =
        cad::fsPath(CAppDirectoryUtility::GetIniFilePath()).parent_path() / "AppConfig.ini";
    // Switches the device kind in force from entities to block references. The file lies beside
    // the settings file and is not removed by TearDown, so the test removes it itself.
    std::ofstream(config, std::ios::trunc) << "[AppConfig]\r\nUseBlockDevice=1\r\n";
    const auto block = [this](double x, bool bDevice) {
        auto* reference = new cad::BlockReference(cad::Point3d(x, 0, 0), symbol_);
        if (bDevice) {
            // The device record attached to the reference is the only thing that sets a device
            // block apart from a plain one; both use the same symbol.
            CDevice device;
            device.Name = L"感烟探测器";
            CDeviceUtil::SetDeviceXData(reference, device);
        }
        return add(reference);
    };
    const cad::ObjectId a = block(0, true);
    const cad::ObjectId plain = block(500, false);
    const cad::ObjectId b = block(1000, true);
    const cad::ObjectId entity = Device(2000, 0);
    // The plain block and the device entity are picked between a and b. Were either accepted, the
    // chain would go through it and give more than one pipe.
    Run<CSeriesJoinDeviceCmd>(pick(a) + L"\n" + pick(plain) + L"\n" + pick(entity) + L"\n" + pick(b) + L"\n\n");
    // Removed before the first assertion, since a failing ASSERT leaves the test at once and the
    // file would then change the device kind for later tests.
    std::filesystem::remove(config);
    EXPECT_TRUE(printed(L"选择的图块不是设备,请正确选择."));
    const cad::ObjectIdArray pipes = Pipes();
    ASSERT_EQ(pipes.size(), 1u) << "the device entity is not of the kind in force";
    EXPECT_TRUE(SameVerts(VertsOf(pipes[0]), {{50, 0}, {950, 0}}));
}

TEST_F(JoinDeviceTest, SmartJoinGoesStraightBetweenAlignedDevices)
{
    struct Case {
        cad::Point2d second;
        cad::Point2dArray expected;
    };
    const std::vector<Case> cases{
        {{1000, 0}, {{50, 0}, {950, 0}}},
        {{-1000, 0}, {{-50, 0}, {-950, 0}}},
        {{0, 1000}, {{0, 50}, {0, 950}}},
        {{0, -1000}, {{0, -50}, {0, -950}}},
    };
    const cad::ObjectId first = Device(0, 0);
    for (const Case& c : cases) {
        const cad::ObjectId second = Device(c.second.x, c.second.y);
        // The script stops after the second pick: aligned devices have a single straight route, so
        // there is no click to answer for.
        Run<CSmartJoinDeviceCmd>(pick(first) + L"\n" + pick(second) + L"\n");
        EXPECT_TRUE(SameVerts(VertsOf(Pipes().back()), c.expected)) << c.second.x << "," << c.second.y;
    }
    EXPECT_EQ(Pipes().size(), cases.size());
}

TEST_F(JoinDeviceTest, SmartJoinCyclesThroughTheFourRoutesFromTheLeftDevice)
{
    // The right device higher: a, b from the left's right and top, c, d
    // from the right's left and bottom.
    const cad::Point2dArray higher[] = {
        {{50, 0}, {1000, 0}, {1000, 550}},
        {{50, 0}, {500, 0}, {500, 600}, {950, 600}},
        {{0, 50}, {0, 300}, {1000, 300}, {1000, 550}},
        {{0, 50}, {0, 600}, {950, 600}},
    };
    const cad::ObjectId left = Device(0, 0);
    const cad::ObjectId right = Device(1000, 600);
    // Goes one click past the last route: 4 % 4 = 0 has to bring back the first.
    for (int clicks = 0; clicks <= 4; ++clicks) {
        // The right device is picked first although the routes start at the left one, so the start
        // follows from the positions and not from the order of the picks.
        std::wstring script = pick(right) + L"\n" + pick(left) + L"\n";
        for (int i = 0; i < clicks; ++i)
            script += L"0,0\n";
        Run<CSmartJoinDeviceCmd>(script + L"\n");
        EXPECT_TRUE(SameVerts(VertsOf(Pipes().back()), higher[clicks % 4])) << clicks << " clicks";
        cad::ObjectGuard<OstrelCablePath> pipe(Pipes().back(), cad::OpenMode::forRead);
        // One bulge for each vertex, even where the route has four of them.
        EXPECT_EQ(pipe->GetBulges().size(), pipe->GetVerts().size());
    }
    EXPECT_TRUE(printed(L"单击左键以切换连接方式:"));

    // The right device lower: b and d swap to the bottom and the top.
    const cad::ObjectId lower = Device(1000, -600);
    // Two clicks lead to the third route, now mirrored: out of the left device's bottom at -50,
    // across at (-50 - 550) / 2 = -300, into the lower one's top at -600 + 50 = -550.
    Run<CSmartJoinDeviceCmd>(pick(left) + L"\n" + pick(lower) + L"\n0,0\n0,0\n\n");
    EXPECT_TRUE(SameVerts(VertsOf(Pipes().back()), {{0, -50}, {0, -300}, {1000, -300}, {1000, -550}}));
}

TEST_F(JoinDeviceTest, JoinToTraysAndCurvesEndsOnTheOutlineOnce)
{
    // A tray 200 wide along y = 1000 and a line at x = 3000.
    const cad::ObjectId tray = Tray({-500, 1000, 0}, {2500, 1000, 0});
    const cad::ObjectId line = add(new cad::Line({3000, -1000, 0}, {3000, 2000, 0}));
    const cad::ObjectId a = Device(0, 0);
    const cad::ObjectId b = Device(2800, 0);
    // Two selections, each ended by an empty line: first the devices, then the targets to join
    // them to.
    const std::wstring selection = pick(a) + L"\n" + pick(b) + L"\n\n" + pick(tray) + L"\n" + pick(line) + L"\n\n";
    // Device b is 200 from the line, but about 949 from the tray's nearest corner at (2500, 900),
    // so it takes the line although the tray was selected first.
    Run<CJoinDeviceToBridgeAndCurveCmd>(selection);
    const cad::ObjectIdArray pipes = Pipes();
    ASSERT_EQ(pipes.size(), 2u);
    // Up to the tray's lower side, and across to the line.
    EXPECT_TRUE(SameVerts(VertsOf(pipes[0]), {{0, 50}, {0, 900}}));
    EXPECT_TRUE(SameVerts(VertsOf(pipes[1]), {{2850, 0}, {3000, 0}}));

    // The second run finds both joined and draws nothing.
    Run<CJoinDeviceToBridgeAndCurveCmd>(selection);
    EXPECT_EQ(Pipes().size(), 2u);
    EXPECT_TRUE(printed(L"(X:0.00, Y:0.00)位置的设备已经连接过了!"));
    EXPECT_TRUE(printed(L"(X:2800.00, Y:0.00)位置的设备已经连接过了!"));
}

TEST_F(JoinDeviceTest, ADeviceWithoutANearestPointGetsNoPipe)
{
    // A polyline without vertices yields no closest point.
    const cad::ObjectId empty = add(new cad::Polyline());
    const cad::ObjectId a = Device(120, 340);
    // Called directly with ids, without the selection prompts, so that the empty polyline is sure
    // to reach the search.
    CJoinDeviceToBridgeAndCurveCmd::JoinDevices({a}, {empty});
    EXPECT_TRUE(Pipes().empty());
    EXPECT_TRUE(printed(L"(X:120.00, Y:340.00)位置的设备找不到线槽或曲线上的最近点,未连接."));
    const std::vector<CJoinOutline> none;
    cad::Point3d nearest;
    // With no outlines at all the index reports failure and does not offer some default point.
    EXPECT_FALSE(CJoinOutlineIndex(none).GetNearestPoint({0, 0, 0}, nearest));
}

// The nearest point as a scan of every target in selection order finds it:
// of equally near targets the first selected, whatever lies nearer by box.
TEST_F(JoinDeviceTest, TheNearestTargetIsTheFirstSelectedOfEquallyNearOnes)
{
    struct Target {
        bool tray;
        cad::Point3d start, end;
    };
    struct Case {
        const char* name;
        std::vector<Target> targets;
        cad::Point3d position;
        cad::Point3d expected;
    };
    const Target below{true, {0, 0, 0}, {4000, 0, 0}};    // upper side at y = 100
    const Target above{true, {0, 1000, 0}, {4000, 1000, 0}}; // lower side at y = 900
    const Target diagonal{false, {-3000, -3000, 0}, {3000, 3000, 0}};
    // In the first two cases both sides are 400 away, so only the selection order decides. The
    // diagonal's box holds (1500, 300), yet the line is 1200 / √2, about 849, away against 200 to
    // the tray. In the fourth case it is about 141 away against some 2625 to the tray. In the last
    // the corner is 300 across and 400 down, at a distance of 500.
    const std::vector<Case> cases{
        {"halfway between two trays: the first selected", {below, above}, {2000, 500, 0}, {2000, 100, 0}},
        {"the same trays selected the other way round", {above, below}, {2000, 500, 0}, {2000, 900, 0}},
        {"a line whose box holds the point is still further", {diagonal, below}, {1500, 300, 0}, {1500, 100, 0}},
        {"a nearer line behind a further box", {below, diagonal}, {-2000, -1800, 0}, {-1900, -1900, 0}},
        {"a corner of the tray outline", {below}, {4300, 500, 0}, {4000, 100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CJoinOutline> outlines;
        for (const Target& target : c.targets) {
            const cad::ObjectId id =
                target.tray ? Tray(target.start, target.end) : add(new cad::Line(target.start, target.end));
            cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
            // The outline is built while the entity is open; the search further down runs after
            // the guard has closed it.
            outlines.emplace_back(entity.object());
        }
        cad::Point3d nearest;
        ASSERT_TRUE(CJoinOutlineIndex(outlines).GetNearestPoint(c.position, nearest));
        EXPECT_TRUE(nearest.isEqualTo(c.expected)) << nearest.x << "," << nearest.y;
    }
}

// Many trays in a row: each device takes the run just below it, the first of
// the two as near, as every run tried in turn would give.
TEST_F(JoinDeviceTest, EveryDeviceOfAFloorJoinsTheRunBelowIt)
{
    // Thirty runs 1000 apart are laid from the bottom up, so of two neighbours the lower one is
    // always the first selected.
    cad::ObjectIdArray trays;
    for (int k = 0; k < 30; ++k)
        trays.push_back(Tray({0, k * 1000.0, 0}, {20000, k * 1000.0, 0}));
    cad::ObjectIdArray devices;
    for (int i = 0; i < 60; ++i)
        devices.push_back(Device(500 + (i % 20) * 1000.0, 500 + (i / 20) * 9000.0));
    // Device 25, for example, is at (5500, 9500), 400 above the upper side of the run at 9000 and
    // 400 below the lower side of the run at 10000. The tie goes to the lower run, so its pipe
    // goes from 9450 down to 9100.
    CJoinDeviceToBridgeAndCurveCmd::JoinDevices(devices, trays);
    const cad::ObjectIdArray pipes = Pipes();
    ASSERT_EQ(pipes.size(), devices.size());
    for (std::size_t i = 0; i < pipes.size(); ++i) {
        const double x = 500 + (i % 20) * 1000.0, y = 500 + (i / 20) * 9000.0;
        EXPECT_TRUE(SameVerts(VertsOf(pipes[i]), {{x, y - 50}, {x, y - 400}})) << i;
    }
}

TEST_F(JoinDeviceTest, APipeAtItsElevationStillTouchesATrayBelowIt)
{
    const cad::ObjectId tray = Tray({0, 0, 0}, {1000, 0, 0});
    auto* pipe = new OstrelCablePath({500, -500, 0}, {500, 0, 0});
    // The tray is modelled at z = 0 and the pipe is lifted by 3000, so the two meet only when seen
    // from above. Touching must therefore be judged in plan; a test in space would miss this pipe
    // and let its device be joined twice.
    pipe->SetElevation(3000);
    add(pipe);
    std::vector<CJoinOutline> targets;
    {
        cad::ObjectGuard<cad::Entity> entity(tray, cad::OpenMode::forRead);
        targets.emplace_back(entity.object());
    }
    EXPECT_EQ(CJoinDeviceToBridgeAndCurveCmd::CollectTouchingPipes(targets, Pipes()).size(), 1u);
}

TEST_F(JoinDeviceTest, PipesTouchingSeveralTargetsCountOnceInTargetOrder)
{
    const cad::ObjectId left = Tray({0, 0, 0}, {0, 3000, 0});
    const cad::ObjectId right = Tray({2000, 0, 0}, {2000, 3000, 0});
    const cad::ObjectId both = add(new OstrelCablePath({-500, 1000, 0}, {2500, 1000, 0}));
    const cad::ObjectId rightOnly = add(new OstrelCablePath({1800, 2000, 0}, {2500, 2000, 0}));
    add(new OstrelCablePath({800, 500, 0}, {1200, 500, 0})); // between them, touching neither
    const cad::ObjectId leftOnly = add(new OstrelCablePath({-500, 2500, 0}, {50, 2500, 0}));
    std::vector<CJoinOutline> targets;
    // The right tray goes first although it was drawn second, so the expected order shows that the
    // targets lead and the drawing order counts only within one target.
    for (const cad::ObjectId& id : {right, left}) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        targets.emplace_back(entity.object());
    }
    std::vector<cad::Point3d> touchingStarts;
    // The result holds outlines and not ids. As these pipes run from left to right, the lowest
    // corner of each box is the pipe's first vertex, and no two start at the same point.
    for (const CJoinOutline& pipe : CJoinDeviceToBridgeAndCurveCmd::CollectTouchingPipes(targets, Pipes()))
        touchingStarts.push_back(pipe.Extents().minPoint());
    // The right tray's pipes in drawing order, then the left's that are left.
    const std::vector<cad::ObjectId> expected{both, rightOnly, leftOnly};
    ASSERT_EQ(touchingStarts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        cad::ObjectGuard<OstrelCablePath> pipe(expected[i], cad::OpenMode::forRead);
        EXPECT_DOUBLE_EQ(touchingStarts[i].x, pipe->GetVerts().front().x) << i;
        EXPECT_DOUBLE_EQ(touchingStarts[i].y, pipe->GetVerts().front().y) << i;
    }
}

// The pipes near the targets hold every pipe that touches them, hidden or
// at an elevation, and leave out those whose boxes are far from them.
TEST_F(JoinDeviceTest, PipesNearTheTargetsHoldEveryTouchingPipe)
{
    const cad::ObjectId tray = Tray({0, 0, 0}, {3000, 0, 0});
    const cad::ObjectId far = add(new OstrelCablePath({0, 5000, 0}, {3000, 5000, 0}));
    const cad::ObjectId crossing = add(new OstrelCablePath({1000, -500, 0}, {1000, 500, 0}));
    auto* raised = new OstrelCablePath({2000, -500, 0}, {2000, 0, 0});
    raised->SetElevation(3000);
    const cad::ObjectId high = add(raised);
    auto* unseen = new OstrelCablePath({2500, 500, 0}, {2500, 0, 0});
    // An invisible pipe still joins its device, so it has to be found as well; a collection by
    // what can be seen would leave it out.
    unseen->setVisibility(cad::Visibility::invisible);
    const cad::ObjectId hidden = add(unseen);
    // Overlaps the tray in y but lies 500 past its end at x = 3000, so the near search has to
    // compare boxes in both directions.
    const cad::ObjectId beside = add(new OstrelCablePath({3500, -500, 0}, {3500, 500, 0}));
    std::vector<CJoinOutline> targets;
    {
        cad::ObjectGuard<cad::Entity> entity(tray, cad::OpenMode::forRead);
        targets.emplace_back(entity.object());
    }
    const cad::ObjectIdArray near = CJoinDeviceToBridgeAndCurveCmd::GetPipeIdsNear(targets);
    for (const cad::ObjectId& id : {crossing, high, hidden})
        EXPECT_NE(std::find(near.begin(), near.end(), id), near.end());
    for (const cad::ObjectId& id : {far, beside})
        EXPECT_EQ(std::find(near.begin(), near.end(), id), near.end());
    // Narrowing the pipes down first must not change the outcome: all three touching pipes come
    // through.
    EXPECT_EQ(CJoinDeviceToBridgeAndCurveCmd::CollectTouchingPipes(targets, near).size(), 3u);
}

} // namespace
