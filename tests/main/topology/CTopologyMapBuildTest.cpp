/*
 * Builds topology graphs from drawings filled with trays, fittings, risers, pipes, devices and
 * lead symbols, and checks the nodes, edges, entity records and route lengths that come out. A
 * test first posts its entities through the fixture's helpers, then runs build() or one of the
 * map's own build calls, and last looks the result up by drawing position. Every build also fills
 * relocations_, where a moved pipe end is found under the pipe's handle followed by "-Start" or
 * "-End". Positions are given in drawing units and lengths in topology units, so expected lengths
 * pass through kBuildMetresPerUnit.
 */
#include "TopologyBuildTestSupport.h"

#include "main/topology/CTopologyRun.h"

#include "appcommon/CEntityUtility.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// 1:100: a drawing unit is 0.1 topology units.
constexpr double kBuildMetresPerUnit = 0.1;

TEST_F(TopologyBuildTest, AStraightTrayIsOneEdgeBetweenItsEnds)
{
    const cad::ObjectId tray = addTray({0, 0, 0}, {10000, 0, 0});
    ASSERT_TRUE(build());
    ASSERT_EQ(map_.GetNodes().size(), 2u);
    ASSERT_EQ(map_.GetEdges().size(), 1u);
    const CEdgeData& edge = map_.GetEdges()[0];
    EXPECT_EQ(edge.m_kind, TopologyEdgeKind::tray);
    // 10000 drawing units at 0.1 give a length of 1000.
    EXPECT_DOUBLE_EQ(edge.m_length, 10000 * kBuildMetresPerUnit);
    EXPECT_EQ(edge.m_start, node({0, 0, 0}));
    EXPECT_EQ(edge.m_end, node({10000, 0, 0}));
    ASSERT_EQ(map_.GetEntities().size(), 1u);
    EXPECT_EQ(map_.GetEntities()[0].m_handle, tray.handle());
    // An entity record refers to its edges by their index in GetEdges(), so the single edge
    // appears as 0.
    EXPECT_EQ(map_.GetEntities()[0].m_edges, std::vector<std::int32_t>{0});
}

// The flag selects the fitting to construct and with it the number of branches the test expects:
// four for the cross, three for the tee. The name becomes the suffix of the generated test.
struct BuildFittingCase {
    const char* name;
    bool cross;
};

class TopologyFittingTest : public TopologyBuildTest, public ::testing::WithParamInterface<BuildFittingCase> {};

// Trays leave each branch of a tee or cross; every pair of far ends is joined through the fitting's centre.
TEST_P(TopologyFittingTest, TraysMeetThroughTheFittingsCentre)
{
    const cad::Point3d centre(20000, 20000, 500);
    // Both arms are cast to the base pointer because the conditional operator finds no common type
    // for pointers to two different derived classes.
    cad::Entity* fitting = GetParam().cross
        ? static_cast<cad::Entity*>(new OstrelCross(centre, 600, 200, 100, 0))
        : static_cast<cad::Entity*>(new OstrelTee(centre, 600, 300, 200, 100, kTeeLevel, 0));
    const cad::ObjectId id = add(fitting);
    cad::Point3dArray branches;
    {
        // The guard sits in its own block so that the fitting is released before trays are added
        // and the build runs.
        cad::ObjectGuard<OstrelLink> link(id, cad::OpenMode::forRead);
        branches = link->GetBranchEndpoints();
    }
    ASSERT_EQ(branches.size(), GetParam().cross ? 4u : 3u);
    std::vector<cad::Point3d> farEnds;
    for (cad::Point3d branch : branches) {
        // The branch end is brought to the centre's height first. The direction computed next is
        // then horizontal, and the tray lies level with the centre on a straight line through it.
        branch.z = centre.z;
        const cad::Vector3d out = (branch - centre).normal() * 5000;
        farEnds.push_back(branch + out);
        addTray(branch, farEnds.back());
    }
    ASSERT_TRUE(build());
    // Each branch gives one fitting edge from the centre and one tray edge beyond it. The nodes
    // are the branch end and the far end of each branch plus the shared centre: 7 for the tee, 9
    // for the cross.
    EXPECT_EQ(edgeCount(TopologyEdgeKind::fitting), static_cast<int>(branches.size()));
    EXPECT_EQ(edgeCount(TopologyEdgeKind::tray), static_cast<int>(branches.size()));
    EXPECT_EQ(map_.GetNodes().size(), 2 * branches.size() + 1);
    for (std::size_t i = 1; i < farEnds.size(); ++i) {
        // Each tray continues the line from the centre through its branch, so the route between
        // two far ends is the sum of their straight distances to the centre. A fitting whose
        // branches were joined without passing the centre would give another length.
        const double expected = (farEnds[0].distanceTo(centre) + farEnds[i].distanceTo(centre)) * kBuildMetresPerUnit;
        EXPECT_NEAR(routeLength(farEnds[0], farEnds[i]), expected, 1e-6) << "branch " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Fittings, TopologyFittingTest,
    ::testing::Values(BuildFittingCase{"Tee", false}, BuildFittingCase{"Cross", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopologyBuildTest, ARiserJoinsTheTraysOfTwoFloors)
{
    auto* riser = new OstrelVerticalLink();
    riser->SetStartPoint({10000, 0, 0});
    riser->SetDirection({1, 0, 0});
    riser->SetHeight(30000);
    const cad::ObjectId id = add(riser);
    cad::Point3dArray path;
    {
        // The path is read from the riser after it was added, and the trays below are attached to
        // its real end points instead of to assumed ones.
        cad::ObjectGuard<OstrelVerticalLink> open(id, cad::OpenMode::forRead);
        path = open->GetPathPoints();
    }
    ASSERT_GE(path.size(), 2u);
    addTray({0, 0, 0}, path.front());
    const cad::Point3d top = path.back(), far(top.x + 8000, top.y, top.z);
    addTray(top, far);
    ASSERT_TRUE(build());
    // The length is summed over the path's own points, not taken as the height of 30000, so steps
    // of the path that are not vertical count as well.
    double riserLength = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        riserLength += path[i - 1].distanceTo(path[i]);
    // Each step between neighbouring path points becomes a fitting edge of its own, hence one edge
    // fewer than there are points.
    EXPECT_EQ(edgeCount(TopologyEdgeKind::fitting), static_cast<int>(path.size() - 1));
    // The lower tray contributes 10000, which holds as long as the riser's path begins at its
    // start point, and the upper tray contributes 8000.
    EXPECT_NEAR(routeLength({0, 0, 0}, far), (10000 + riserLength + 8000) * kBuildMetresPerUnit, 1e-6);
}

// The two ends differ in width, 400 against 200, yet the reducer yields a single edge, and its
// kind is fitting, not tray.
TEST_F(TopologyBuildTest, AReducerIsOneFittingEdge)
{
    auto* reducer = new OstrelSRBridge();
    reducer->SetStartPoint({0, 0, 0});
    reducer->SetLength(1500);
    reducer->SetStartWidth(400);
    reducer->SetEndWidth(200);
    add(reducer);
    ASSERT_TRUE(build());
    ASSERT_EQ(map_.GetEdges().size(), 1u);
    EXPECT_EQ(map_.GetEdges()[0].m_kind, TopologyEdgeKind::fitting);
}

// Seen in plan the tray is a single point, so there is no length along which a pipe could cut it.
// The pipe ends 50 units from that point and must leave the tray's edge whole.
TEST_F(TopologyBuildTest, AnUprightTrayIsOneEdgeWhateverJoinsIt)
{
    const cad::ObjectId tray = addTray({0, 0, 0}, {0, 0, 3000});
    addPipe({{0, 2000}, {0, 50}}, 0);
    ASSERT_TRUE(build());
    EXPECT_EQ(edgeCount(TopologyEdgeKind::tray), 1);
    // The tray was posted before the pipe, so its record is the first; the handle check below
    // confirms that before its edges are counted.
    const CEntityData& record = map_.GetEntities()[0];
    EXPECT_EQ(record.m_handle, tray.handle());
    EXPECT_EQ(record.m_edges.size(), 1u);
}

// One pipe beside the tray and what the build should make of it. movedTo counts only when movedEnd
// is set, and movedEnd is the suffix that completes the key in relocations_.
struct BuildPipeCase {
    const char* name;
    cad::Point2dArray verts;
    double elevation;
    int trayNodes;              // nodes along the tray
    const wchar_t* movedEnd;    // nullptr: the pipe stays where it is
    cad::Point3d movedTo;
};

class TopologyPipeTest : public TopologyBuildTest, public ::testing::WithParamInterface<BuildPipeCase> {};

// A tray from (0, 0) to (10000, 0), 200 wide, and one pipe near it.
TEST_P(TopologyPipeTest, APipeEnteringTheTrayOnceIsAttached)
{
    const BuildPipeCase& c = GetParam();
    addTray({0, 0, 0}, {10000, 0, 0});
    const cad::ObjectId pipe = addPipe(c.verts, c.elevation);
    ASSERT_TRUE(build());
    int onTray = 0;
    // Node positions are turned back into drawing coordinates, and those with y and z at zero are
    // counted. An uncut tray gives 2 and a tray cut once gives 3. A pipe end moved to a height of
    // 3000 above the tray is left out by the test on z.
    for (const CNodeData& n : map_.GetNodes()) {
        const cad::Point3d p = map_.ToDrawingPoint(0, n.GetPoint());
        onTray += std::fabs(p.y) < 1e-6 && std::fabs(p.z) < 1e-6 ? 1 : 0;
    }
    EXPECT_EQ(onTray, c.trayNodes);
    if (c.movedEnd == nullptr) {
        EXPECT_TRUE(relocations_.empty());
        return;
    }
    ASSERT_EQ(relocations_.size(), 1u);
    // The key joins the pipe's handle and the suffix of the moved end, so finding it also proves
    // that the right end was moved.
    const auto moved = relocations_.find(handleOf(pipe) + c.movedEnd);
    ASSERT_NE(moved, relocations_.end());
    EXPECT_TRUE(moved->second.isEqualTo(c.movedTo)) << moved->second.x << ", " << moved->second.y << ", " << moved->second.z;
    // The pipe keeps its drawn length, and its moved end is a node of the graph joined to the tray.
    double drawn = 0;
    for (std::size_t i = 1; i < c.verts.size(); ++i)
        drawn += c.verts[i - 1].distanceTo(c.verts[i]);
    // The route is measured from the end that stayed: the first vertex when the end was moved, the
    // last vertex when the start was.
    const cad::Point2d far = std::wstring(c.movedEnd) == L"-End" ? c.verts.front() : c.verts.back();
    const double riser = std::fabs(c.elevation) * kBuildMetresPerUnit;
    // The moved end does not lengthen the pipe. In AcrossTheTray the pipe was drawn 1950 long and
    // counts 195, then 400 along the tray to the origin, 595 in all. In AcrossFromAbove the drop
    // of 3000 adds 300, which makes 895.
    EXPECT_NEAR(routeLength({far.x, far.y, c.elevation}, {0, 0, 0}),
        drawn * kBuildMetresPerUnit + riser + c.movedTo.x * kBuildMetresPerUnit, 1e-6);
}

// The tray's outline lies at y = 100 and y = -100, so an end at y = 50 is inside and one at 1000
// is outside. The parallel pipe enters through the tray's end and stops 100 units in; it moves to
// the existing end node, so the tray keeps 2 nodes. The pipe going through has both ends outside,
// and neither moves.
INSTANTIATE_TEST_SUITE_P(Pipes, TopologyPipeTest,
    ::testing::Values(
        BuildPipeCase{"AcrossTheTray", {{4000, 2000}, {4000, 50}}, 0, 3, L"-End", {4000, 0, 0}},
        BuildPipeCase{"AcrossFromAbove", {{4000, 50}, {4000, 2000}}, 3000, 3, L"-Start", {4000, 0, 3000}},
        BuildPipeCase{"ParallelEnteringTheOutline", {{12000, 50}, {9900, 50}}, 0, 2, L"-End", {10000, 0, 0}},
        BuildPipeCase{"ThroughTheTray", {{4000, 2000}, {4000, -2000}}, 0, 2, nullptr, {}},
        BuildPipeCase{"FarAway", {{4000, 2000}, {4000, 1000}}, 0, 2, nullptr, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// One pipe near one device. A device without a record, or one made invisible, must leave the pipe
// alone even when the pipe ends inside the symbol.
struct BuildPipeDeviceCase {
    const char* name;
    cad::Point2dArray verts;
    bool record;             // the device holds a record (and so has a position)
    bool hidden;
    const wchar_t* movedEnd; // nullptr: the pipe stays where it is
};

class TopologyPipeDeviceTest : public TopologyBuildTest, public ::testing::WithParamInterface<BuildPipeDeviceCase> {};

// A device of a 100-unit circle at (1000, 3030) standing at 1 m, and one pipe
// near it: a pipe that crosses the symbol and ends inside its extents moves
// that end (the nearer one) to the device.
TEST_P(TopologyPipeDeviceTest, APipeEndingInADevicesSymbolMovesToTheDevice)
{
    const BuildPipeDeviceCase& c = GetParam();
    const cad::ObjectId device = addDevice({1000, 3030, 0}, c.record ? std::vector<CDevice>{DeviceAt(1.0)} : std::vector<CDevice>{});
    if (c.hidden) {
        // The guard closes at the end of this block, so the device is released with its new
        // visibility before the build reads the drawing.
        cad::ObjectGuard<cad::Entity> entity(device, cad::OpenMode::forWrite);
        entity->setVisibility(cad::Visibility::invisible);
    }
    const cad::ObjectId pipe = addPipe(c.verts, 0);
    ASSERT_TRUE(build());
    if (c.movedEnd == nullptr) {
        EXPECT_TRUE(relocations_.empty());
        return;
    }
    ASSERT_EQ(relocations_.size(), 1u);
    const auto moved = relocations_.find(handleOf(pipe) + c.movedEnd);
    ASSERT_NE(moved, relocations_.end());
    // 1 m stands 10 units high at 1:100.
    EXPECT_TRUE(moved->second.isEqualTo({1000, 3030, 10})) << moved->second.x << ", " << moved->second.y << ", " << moved->second.z;
}

// The circle spans y from 2980 to 3080, so an end at 3000 is inside and one at 2970 stops 10
// short. The point (1040, 3070) is 40 off the centre both ways, which is within the extents but
// 56.6 from the centre and so outside the radius of 50. Its pipe runs down x = 1040 and still cuts
// the circle at y = 3060 and 3000.
INSTANTIATE_TEST_SUITE_P(PipesAtDevices, TopologyPipeDeviceTest,
    ::testing::Values(
        BuildPipeDeviceCase{"EndInsideTheCircle", {{1000, 0}, {1000, 3000}}, true, false, L"-End"},
        BuildPipeDeviceCase{"StartInsideTheCircle", {{1000, 3000}, {1000, 0}}, true, false, L"-Start"},
        // Inside the extents' corner but outside the circle, which the pipe still crosses.
        BuildPipeDeviceCase{"StartInTheExtentsCorner", {{1040, 3070}, {1040, 0}}, true, false, L"-Start"},
        BuildPipeDeviceCase{"EndShortOfTheSymbol", {{1000, 0}, {1000, 2970}}, true, false, nullptr},
        BuildPipeDeviceCase{"ThroughTheSymbol", {{1000, 0}, {1000, 6000}}, true, false, nullptr},
        BuildPipeDeviceCase{"DeviceWithoutRecord", {{1000, 0}, {1000, 3000}}, false, false, nullptr},
        BuildPipeDeviceCase{"HiddenDevice", {{1000, 0}, {1000, 3000}}, true, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// One device near a tray. Position, property value and layer state go in, and joined tells whether
// a link edge and a cut in the tray must come out.
struct BuildDeviceCase {
    const char* name;
    cad::Point3d position;
    const wchar_t* joins;  // the property's value; nullptr: the type has none
    bool locked;
    bool joined;           // a link edge joins the device to the tray
};

class TopologyDeviceTest : public TopologyBuildTest, public ::testing::WithParamInterface<BuildDeviceCase> {};

TEST_P(TopologyDeviceTest, ADeviceTouchingATrayJoinsItWhenItsTypeSaysSo)
{
    const BuildDeviceCase& c = GetParam();
    addTray({0, 0, 0}, {10000, 0, 0});
    const cad::ObjectId device = addTrayDevice(c.position, 0, c.joins);
    // The layer is locked after the device is posted and before the build, which must join the
    // device all the same.
    if (c.locked)
        lockLayerOf(device);
    ASSERT_TRUE(build());
    const int own = node(c.position);
    ASSERT_GE(own, 0) << "every device with a record has its node";
    // The foot is the device's perpendicular projection onto the tray's centre line at y = 0,
    // where the link edge meets the tray.
    const cad::Point3d foot(c.position.x, 0, 0);
    // For a joined device the route runs 4000 along the tray and 140 across the link, so 4140
    // units or 414. The value -1 is what routeLength() gives when no route exists.
    const double expected = c.joined ? (c.position.x + c.position.y) * kBuildMetresPerUnit : -1;
    EXPECT_NEAR(routeLength({0, 0, 0}, c.position), expected, 1e-6);
    EXPECT_EQ(node(foot) >= 0, c.joined) << "the tray is cut at the device's foot";
    if (c.joined) {
        EXPECT_EQ(map_.GetNodes()[static_cast<std::size_t>(node(foot))].m_flag, 1) << "the tray side carries the flag";
        EXPECT_EQ(edgeCount(TopologyEdgeKind::link), 1);
    }
}

// The device at y = 140 stands outside the tray's half width of 100 but close enough to touch it
// with its outline; at y = 400 it does not. At the same position a property of 0 or a missing one
// keeps it apart.
INSTANTIATE_TEST_SUITE_P(Devices, TopologyDeviceTest,
    ::testing::Values(
        BuildDeviceCase{"Joins", {4000, 140, 0}, L"1", false, true},
        BuildDeviceCase{"OnALockedLayer", {4000, 140, 0}, L"1", true, true},
        BuildDeviceCase{"PropertyZero", {4000, 140, 0}, L"0", false, false},
        BuildDeviceCase{"NoProperty", {4000, 140, 0}, nullptr, false, false},
        BuildDeviceCase{"OutOfReach", {4000, 400, 0}, L"1", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopologyBuildTest, ADeviceOnTheCentreLineIsTheTraysSplitNode)
{
    // A narrow tray: the device's outline crosses the tray's.
    addTray({0, 0, 0}, {10000, 0, 0}, 80);
    const cad::ObjectId device = addTrayDevice({4000, 0, 0}, 0, L"1");
    ASSERT_TRUE(build());
    // The device's node and the point where the tray is cut are the same node here, so there is
    // nothing for a link edge to join, and the tray simply falls into two edges.
    EXPECT_EQ(edgeCount(TopologyEdgeKind::link), 0);
    EXPECT_EQ(edgeCount(TopologyEdgeKind::tray), 2);
    const int at = node({4000, 0, 0});
    ASSERT_GE(at, 0);
    EXPECT_EQ(map_.GetNodes()[static_cast<std::size_t>(at)].m_flag, 0) << "the tray chain's merge resets the flag";
    std::map<std::wstring, CPlaneTreeItem> codes;
    // Although it has no link edge, the device can still serve as the root of the numbering.
    EXPECT_TRUE(map_.NumberTargetsFromRoot(handleOf(device), codes));
}

TEST_F(TopologyBuildTest, DevicesShareANodeAndOneWithoutRecordHasNone)
{
    addTray({0, 0, 0}, {10000, 0, 0});
    // Both devices have the same position and the same elevation of 1, so their nodes coincide.
    // With the tray's two ends that makes the 3 nodes checked below, while the records still list
    // the two devices separately.
    addTrayDevice({3000, 3000, 0}, 1, nullptr);
    addTrayDevice({3000, 3000, 0}, 1, nullptr);
    addDevice({6000, 3000, 0}, {});
    ASSERT_TRUE(build());
    EXPECT_GE(node({3000, 3000, 10}), 0) << "an elevation of 1 m stands 10 units high at 1:100";
    EXPECT_LT(node({6000, 3000, 0}), 0);
    EXPECT_EQ(map_.GetNodes().size(), 3u);
    EXPECT_EQ(map_.GetEntities().size(), 3u) << "the tray and the two devices with records";
}

TEST_F(TopologyBuildTest, ADeviceInsideAChannelJoinsItWithoutAnyProperty)
{
    addChannel({0, 0, 0}, {10000, 0, 0});
    // The device has no property, which would keep it off a tray. In a channel it is joined
    // anyway: the channel is cut at x = 4000, and the route is 4000 along plus 100 across, 410 in
    // topology units.
    addTrayDevice({4000, 100, 0}, 0, nullptr);
    ASSERT_TRUE(build());
    EXPECT_EQ(edgeCount(TopologyEdgeKind::channel), 2);
    EXPECT_NEAR(routeLength({0, 0, 0}, {4000, 100, 0}), (4000 + 100) * kBuildMetresPerUnit, 1e-6);
}

TEST_F(TopologyBuildTest, ACabinetBesideATrayJoinsIt)
{
    addTray({0, 0, 0}, {10000, 0, 0});
    // The cabinet's position is 205 from the centre line, beyond the tray's half width of 100. One
    // link edge is expected, and the tray is cut in two where that link meets it.
    add(new OstrelRdJiGui(cad::Point3d(5000, 205, 0), 200, 200, 2000, L"机柜", cad::ObjectId(), 350, 0.7));
    ASSERT_TRUE(build());
    EXPECT_EQ(edgeCount(TopologyEdgeKind::link), 1);
    EXPECT_EQ(edgeCount(TopologyEdgeKind::tray), 2);
}

TEST_F(TopologyBuildTest, ALeadSymbolCutsBothTraysAndJoinsThem)
{
    addTray({0, 0, 0}, {10000, 0, 0});
    addTray({0, 5000, 30}, {10000, 5000, 30});
    // The two values after the points are the elevations of the ends, so 3 puts the second end at
    // a height of 30 units, level with the upper tray. The last value is the symbol's own distance
    // and is already in topology units.
    const cad::ObjectId shaft = addLeadSymbol({4000, 0}, {6000, 5000}, 0, 3, 12.5);
    addLeadSymbol({4000, 9000}, {6000, 9000}, 0, 0, 1);
    ASSERT_TRUE(build());
    ASSERT_EQ(edgeCount(TopologyEdgeKind::leadSymbol), 1) << "a symbol meeting no node adds nothing";
    EXPECT_EQ(edgeCount(TopologyEdgeKind::tray), 4);
    // The route takes 4000 of the first tray, the symbol, and the last 4000 of the second tray.
    // That is 400 + 12.5 + 400 = 812.5; the symbol's distance is not scaled.
    EXPECT_NEAR(routeLength({0, 0, 0}, {10000, 5000, 30}), (4000 + 4000) * kBuildMetresPerUnit + 12.5, 1e-6);
    int records = 0;
    for (const CEntityData& record : map_.GetEntities()) {
        if (record.m_handle == shaft.handle()) {
            ++records;
            // The record lists the node of the symbol's start before the node of its end.
            EXPECT_EQ(record.m_nodes, (std::vector<std::int32_t>{node({4000, 0, 0}), node({6000, 5000, 30})}));
        }
    }
    EXPECT_EQ(records, 1);
    // Two trays and the shaft have records; the symbol that met no node leaves none.
    EXPECT_EQ(map_.GetEntities().size(), 3u);
}

TEST_F(TopologyBuildTest, AShaftWithoutDistanceTakesTheHeightBetweenItsEnds)
{
    addTray({0, 0, 0}, {10000, 0, 0});
    addTray({0, 5000, 30}, {10000, 5000, 30});
    // With a distance of 0 the edge takes its length from the height difference, 30 units or 3.
    // The offset of the two ends in plan, 2000 by 5000, does not count.
    addLeadSymbol({4000, 0}, {6000, 5000}, 0, 3, 0);
    ASSERT_TRUE(build());
    for (const CEdgeData& edge : map_.GetEdges()) {
        if (edge.m_kind == TopologyEdgeKind::leadSymbol) {
            EXPECT_NEAR(edge.m_length, 30 * kBuildMetresPerUnit, 1e-9);
        }
    }
}

TEST_F(TopologyBuildTest, NumberedTraysAreOneRunWithTheirCopiesTiedToIt)
{
    // The longer tray is the main run and the tray of half its length becomes the copy once both
    // carry the same number. A position on the copy is carried over in proportion: 2500 of 5000
    // becomes 5000 of 10000.
    const cad::ObjectId main = addTray({0, 0, 0}, {10000, 0, 0});
    const cad::ObjectId copy = addTray({0, 5000, 0}, {5000, 5000, 0});
    for (const cad::ObjectId& id : {main, copy}) {
        // The guard is created anew in each pass, so each tray is closed with its number before
        // the build reads it.
        cad::ObjectGuard<OstrelComponent> run(id, cad::OpenMode::forWrite);
        run->SetNumber(L"T1");
    }
    addPipe({{2500, 7000}, {2500, 5050}}, 0);
    ASSERT_TRUE(build());
    // The copy's cut at 2500 stands at 5000 on the main run.
    EXPECT_GE(node({5000, 0, 0}), 0);
    // Both tray edges belong to the main run, cut at 5000. The three links match the copy's start,
    // cut and end, each tied to its counterpart on the main run.
    EXPECT_EQ(edgeCount(TopologyEdgeKind::tray), 2);
    EXPECT_EQ(edgeCount(TopologyEdgeKind::link), 3);
    for (const CEdgeData& edge : map_.GetEdges()) {
        if (edge.m_kind == TopologyEdgeKind::link) {
            // A link between a copy and its main run has no length, so changing from one to the
            // other adds nothing to a route.
            EXPECT_EQ(edge.m_length, 0);
        }
    }
    for (const CEntityData& record : map_.GetEntities()) {
        if (record.m_handle == copy.handle()) {
            EXPECT_TRUE(record.m_edges.empty());
        }
    }
    // The pipe enters the copy, but the tray part is measured on the main run. The pipe's 1950 and
    // the main run's 5000 from the cut to its end give 695.
    EXPECT_NEAR(routeLength({2500, 7000, 0}, {10000, 0, 0}), (1950 + 5000) * kBuildMetresPerUnit, 1e-6);
}

TEST_F(TopologyBuildTest, UserNodesOnANodeAreCollectedTheFirstOfANameWinning)
{
    addTray({0, 0, 0}, {10000, 0, 0});
    addUserNode(L"P1", {0, 0, 0});
    addUserNode(L"P1", {10000, 0, 0});
    addUserNode(L"P2", {5000, 3000, 0});
    ASSERT_TRUE(build());
    const auto& users = map_.GetUserNodes();
    // P2 lies on no node and is dropped, and the second P1 does not replace the first, which
    // leaves one entry at the origin.
    ASSERT_EQ(users.size(), 1u);
    EXPECT_TRUE(users.at(L"P1").isEqualTo(map_.ToTopologyPoint(0, {0, 0, 0})));
}

TEST_F(TopologyBuildTest, ARebuildFromEntitiesKeepsTheRoutesThatStillFit)
{
    const cad::ObjectId tray = addTray({0, 0, 0}, {10000, 0, 0});
    addTray({10000, 0, 0}, {10000, 8000, 0});
    ASSERT_TRUE(build());
    std::wstring error;
    double length = 0;
    ASSERT_TRUE(map_.CalculateNodeRoute(L"1-2", node({0, 0, 0}), node({10000, 8000, 0}), {}, false, error, length));
    ASSERT_TRUE(map_.CalculateNodeRoute(L"3-4", node({0, 0, 0}), node({10000, 0, 0}), {}, false, error, length));
    // This list holds just the first tray. The second rebuild uses it to take away the node where
    // route 1-2 ends.
    const cad::ObjectIdArray all = {tray};
    cad::ObjectIdArray ids;
    CEntityUtility::GetModelSpaceEntityIds(ids, db());
    // The same entities give the same end nodes, so both routes survive the rebuild. Only 1-2
    // reaches the far corner, since 3-4 ends where the trays meet.
    map_.BuildFromEntities(ids, relocations_);
    EXPECT_TRUE(map_.HasLinkRoute(L"1-2"));
    std::vector<std::wstring> keys;
    map_.GetNodeLinkKeys(node({10000, 8000, 0}), keys);
    EXPECT_EQ(keys, std::vector<std::wstring>{L"1-2"});
    // Without the second tray the far end of the first route lies on no node.
    map_.BuildFromEntities(all, relocations_);
    EXPECT_FALSE(map_.HasLinkRoute(L"1-2"));
    EXPECT_TRUE(map_.HasLinkRoute(L"3-4"));
}

TEST_F(TopologyBuildTest, ARebuildFromEntitiesUsesTheWorkingDrawingsFrameWhenItHasNone)
{
    addTray({100000, 200000, 0}, {110000, 200000, 0});
    const cad::ObjectId far = addTray({110000, 200000, 0}, {110000, 900000, 0});
    // Only the second tray is built and the map has no mapping yet. The frame must therefore come
    // from the whole working drawing, which also gives the scale of 100.
    cad::ObjectIdArray ids{far};
    ASSERT_TRUE(map_.BuildFromEntities(ids, relocations_));
    ASSERT_EQ(map_.GetMappings().size(), 1u);
    EXPECT_EQ(map_.GetMappings()[0].m_scale, 100);
    ASSERT_EQ(map_.GetNodes().size(), 2u) << "no node falls outside the grid";
    EXPECT_GE(node({110000, 900000, 0}), 0);
    // The tray runs from y = 200000 to 900000, so 700000 units become 70000.
    EXPECT_NEAR(map_.GetEdges()[0].m_length, 70000, 1e-6);
}

TEST_F(TopologyBuildTest, AnUnusableDrawingKeepsThePreviousGraph)
{
    addTray({0, 0, 0}, {10000, 0, 0});
    ASSERT_TRUE(build());
    // The second tray stretches the drawing so far that no usable frame results. The build fails,
    // and the single edge left from the first build shows that the graph was not cleared on the
    // way.
    addTray({0, 0, 0}, {1e16, 0, 0});
    EXPECT_FALSE(build());
    EXPECT_EQ(map_.GetEdges().size(), 1u);
}

TEST_F(TopologyBuildTest, TheCurrentDrawingLosesItsShortTraysFirst)
{
    // Start and end coincide, so this tray has no length and gives no edge.
    const cad::ObjectId zero = addTray({500, 500, 0}, {500, 500, 0});
    addTray({0, 0, 0}, {10000, 0, 0});
    ASSERT_EQ(map_.BuildFromCurrentDrawing(relocations_), CTopologyMap::DrawingBuild::built);
    // The guard holds nothing when the entity has been erased, so the false result below proves
    // the erasure.
    cad::ObjectGuard<cad::Entity> erased(zero, cad::OpenMode::forRead);
    EXPECT_FALSE(erased);
    EXPECT_EQ(map_.GetEdges().size(), 1u);
}

TEST_F(TopologyBuildTest, AnEmptyDrawingBuildsNothing)
{
    EXPECT_EQ(map_.BuildFromCurrentDrawing(relocations_), CTopologyMap::DrawingBuild::noEntity);
    EXPECT_TRUE(printed(L"无法创建拓扑关系, 当前图形中不包含任何的实体."));
}

// The cuts of a run are the build's: outside one there are none.
TEST_F(TopologyBuildTest, OutsideABuildARunHasNoSplitDistances)
{
    const cad::ObjectId tray = addTray({0, 0, 0}, {10000, 0, 0});
    // The run is read once and used both before and after a build. The second query shows that the
    // cuts do not outlast the build that made them.
    const std::unique_ptr<CTopologyRun> run = CTopologyRun::Read(tray, 0);
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(map_.GetTraySplitDistances(*run, relocations_).empty());
    ASSERT_EQ(map_.BuildFromCurrentDrawing(relocations_), CTopologyMap::DrawingBuild::built);
    EXPECT_TRUE(map_.GetChannelSplitDistances(*run, relocations_).empty());
}

// The map says what happened and shows nothing: the caller words it.
TEST_F(TopologyBuildTest, AnUnusableFrameIsReportedToTheCallerAndTheGraphStillBuilt)
{
    const cad::ObjectId near = addTray({0, 0, 0}, {10000, 0, 0});
    addTray({0, 0, 0}, {1e16, 0, 0});
    // The return value reports the unusable frame, but the mapping is still recorded.
    EXPECT_FALSE(map_.SetDrawingMappings({db()}));
    EXPECT_EQ(map_.GetMappings().size(), 1u) << "the mapping of the unusable drawing stays";
    // The entities built lie near; the working drawing's frame is unusable.
    map_.ClearMappings();
    // False here reports the frame and does not mean that nothing was built, so a caller must not
    // take it for an empty graph. The edges of the nearby tray exist afterwards.
    EXPECT_FALSE(map_.BuildFromEntities(cad::ObjectIdArray{near}, relocations_));
    EXPECT_FALSE(map_.GetEdges().empty());
    const auto& shown = cad::UiDriver::current().transcript();
    EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [](const std::wstring& line) {
        return line.find(L"包围框") != std::wstring::npos;
    })) << "no message box from the map";
}

TEST_F(TopologyBuildTest, BuildingFromEntitiesJoinsAttachedDevicesAsBuildingFromTheDrawingDoes)
{
    addTray({0, 0, 0}, {10000, 0, 0});
    const cad::ObjectId root = addTrayDevice({1000, 140, 0}, 1, L"1");
    const cad::ObjectId other = addTrayDevice({4000, 140, 0}, 1, L"1");
    ASSERT_TRUE(build());
    std::map<std::wstring, CPlaneTreeItem> fromDrawing, fromEntities;
    ASSERT_TRUE(map_.NumberTargetsFromRoot(handleOf(root), fromDrawing));
    // A second map takes the build from entities, so the graph built from the drawing stays in
    // map_ and the two numberings can be compared.
    CTopologyMap entities;
    ASSERT_TRUE(entities.BuildFromEntities(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()), relocations_));
    ASSERT_TRUE(entities.NumberTargetsFromRoot(handleOf(root), fromEntities));
    ASSERT_EQ(fromEntities.size(), 2u) << "the other device is reached through the tray";
    // operator[] adds a default item for a missing code, so a wrong code shows up as a differing
    // handle. The size is checked before this for the same reason.
    EXPECT_EQ(fromEntities[L"001001"].m_handle, handleOf(other));
    EXPECT_DOUBLE_EQ(fromEntities[L"001001"].m_pathLength, fromDrawing[L"001001"].m_pathLength);
}

// A plan of three trays, then a side drawing of two lines: the work list
// names each entity with its drawing, in drawing order.
TEST_F(TopologyBuildTest, TheWorkListNamesEachEntityWithItsDrawing)
{
    const cad::ObjectId first = addTray({0, 0, 0}, {10000, 0, 0});
    addTray({0, 0, 0}, {0, 10000, 0});
    const cad::ObjectId third = addTray({0, 10000, 0}, {10000, 10000, 0});
    cad::Database side(true, true);
    CDwgDatabaseUtil::PostToModelSpace(new cad::Line({0, 0, 0}, {100, 0, 0}), nullptr, &side);
    const cad::ObjectId sideLast = CDwgDatabaseUtil::PostToModelSpace(new cad::Line({0, 0, 0}, {0, 100, 0}), nullptr, &side);
    const cad::ObjectId elsewhere = CDwgDatabaseUtil::PostToModelSpace(new cad::Line({0, 0, 0}, {1, 1, 0}), nullptr, &side);
    CDwgDatabaseUtil::PostToModelSpace(new cad::Line({0, 0, 0}, {0, 1, 0}), nullptr, &side);

    CTopologyMap map;
    cad::Database shorter(true, true);
    CDwgDatabaseUtil::PostToModelSpace(new cad::Line({0, 0, 0}, {100, 0, 0}), nullptr, &shorter);
    // Positions count on from one drawing to the next: the three trays take 0 to 2 and the single
    // line of the second drawing takes 3.
    map.CollectDrawingEntities({db(), &shorter});
    ASSERT_EQ(map.GetEntityCounts(), (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(map.FindWorkItem(first), 0);
    EXPECT_EQ(map.FindWorkItem(third), 2);
    EXPECT_EQ(map.FindWorkItem(sideLast), -1) << "an entity of a drawing not listed";
    EXPECT_EQ(map.FindWorkItem(cad::ObjectId()), -1);
    EXPECT_EQ(map.GetWorkItems()[3].drawing, 1);

    // Collecting again starts from nothing. The lines of the side drawing take positions 3 to 6,
    // so its second line is found at 4 and its third at 5.
    map.CollectDrawingEntities({db(), &side});
    ASSERT_EQ(map.GetEntityCounts(), (std::vector<std::int32_t>{3, 4})) << "the new list replaces the last";
    EXPECT_EQ(map.FindWorkItem(sideLast), 4);
    EXPECT_EQ(map.FindWorkItem(elsewhere), 5);
    // Drawing 0 holds positions 0 to 2, drawing 1 positions 3 to 6.
    const struct {
        int position;
        int drawing;
    } cases[] = {{-1, -1}, {0, 0}, {2, 0}, {3, 1}, {6, 1}, {7, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(map.GetDrawingOfWorkItem(c.position), c.drawing) << "position " << c.position;
}

TEST_F(TopologyBuildTest, ABuildKeepsItsWorkList)
{
    addTray({0, 0, 0}, {10000, 0, 0});
    const cad::ObjectId second = addTray({0, 0, 0}, {0, 10000, 0});
    ASSERT_TRUE(build());
    EXPECT_EQ(map_.FindWorkItem(second), 1);
    EXPECT_EQ(map_.GetDrawingOfWorkItem(1), 0);
    // Two entities fill positions 0 and 1, so 2 is already past the end.
    EXPECT_EQ(map_.GetDrawingOfWorkItem(2), -1);
    CTopologyMap entities;
    ASSERT_TRUE(entities.BuildFromEntities({second}, relocations_));
    // The list holds what was passed in, in that order. The tray at position 1 of the drawing is
    // therefore at 0 here.
    EXPECT_EQ(entities.FindWorkItem(second), 0);
    EXPECT_EQ(entities.GetEntityCounts(), (std::vector<std::int32_t>{1}));
}

}  // namespace
