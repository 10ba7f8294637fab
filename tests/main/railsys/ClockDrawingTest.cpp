/*
 * Tests the clock system drawings of metro and railway stations at two levels. The first fixture
 * calls the layouts and text helpers directly and inspects what they draw in a recording pen. The
 * second runs the drawing commands' steps on placed, linked devices and a saved topology, then
 * reads the posted entities back from the drawing. In both, devices and links must be stored
 * before a station model or a command reads them, and a command's check fills the branches that
 * its drawing step takes. Expected positions are worked out from a cabinet size and one unit, so
 * changing a block size shifts the numbers below it.
 */
#include "main/railsys/CShiZhongRailwayLayout.h"
#include "main/railsys/CShiZhongRailwaySystemDrawingCmd.h"
#include "main/railsys/CShiZhongSubwayLayout.h"
#include "main/railsys/CShiZhongSubwaySystemDrawingCmd.h"
#include "main/railsys/RailwayDrawingTestSupport.h"
#include "main/topology/LinkDialogTestSupport.h"
#include "main/sysdwg/CClockBranch.h"
#include "main/sysdwg/CClockDrawingStyle.h"
#include "main/sysdwg/CClockSysDrawingUtil.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/DeviceDrawingTestSupport.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Hatch.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/Path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The arguments follow the field order of the aggregate: type, spec, count. Grouping goes by the
// spec, and the counts of one group are summed.
CLinkCable Cable(const wchar_t* type, const wchar_t* spec, int count)
{
    return CLinkCable{type, spec, count};
}

// Serves the tests that work on layouts without a command. Devices live in the test drawing, while
// branches are mostly built by hand, so a test controls exactly which clocks a loop has.
class ClockDrawingTest : public DeviceDrawingTest {
protected:
    // A rectangle block of the size, its base point at the lower left.
    cad::ObjectId boxBlock(const wchar_t* name, double width, double height)
    {
        auto* outline = new cad::Polyline();
        const cad::Point2d corners[] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
        for (unsigned i = 0; i < 4; ++i)
            outline->addVertexAt(i, corners[i]);
        // The closed flag supplies the fourth side, so the first corner is not repeated as a fifth
        // vertex.
        outline->setClosed(true);
        return CBlockUtil::AddBlockDef(name, {outline}, db());
    }
    // A device of the type whose entity draws the block.
    CDeviceIdentity clock(const wchar_t* name, int type, const cad::ObjectId& block)
    {
        const CDeviceIdentity identity = AddDevice(name, 9, type);
        cad::ObjectGuard<OstrelRDDevice> entity(identity.GetObjectId(), cad::OpenMode::forWrite);
        // Scale 1 and rotation 0 keep the clock the size of its block, so the spacing expected in
        // the tests can be worked out from the block's width.
        entity->Set(block, {}, cad::Scale3d(1.0), 0.0);
        return identity;
    }
    // Links clocks to the parent in the order given, with no loop name and sequence 0. Order
    // within a loop therefore rests on the position in m_links alone. The branch gets no cables
    // and no length.
    static CClockBranch branchOf(const std::vector<CDeviceIdentity>& children, const CDeviceIdentity& parent)
    {
        CClockBranch branch;
        for (const CDeviceIdentity& child : children)
            branch.m_links.push_back(MakeLink(child, parent, L"", 0));
        return branch;
    }
};

TEST_F(ClockDrawingTest, BranchCablesGroupByModelInAscendingOrder)
{
    CClockBranch branch;
    // Spec A occurs twice under different types, 2 + 1 = 3 cables. The order is by character code:
    // A, then B, then the lower-case a, so a case-insensitive sort or grouping would fail here.
    branch.m_cables = {Cable(L"RVV", L"B", 1), Cable(L"RVS", L"A", 2), Cable(L"RVSP", L"A", 1), Cable(L"X", L"a", 1)};
    branch.m_dCableLength = 12.4;
    // Each group reads count*spec-length, and the length 12.4 is printed as 12. The groups are
    // joined by \P, the paragraph break of drawing text.
    EXPECT_EQ(CClockSysDrawingUtil::GetBranchCableText(branch), L"3*A-12m\\P1*B-12m\\P1*a-12m");

    // Starts with one stale item. Three items afterwards, not four, show that the call replaces
    // the contents instead of appending.
    std::vector<CDimensionItem> items(1);
    CClockDrawingStyle(cad::ObjectId(), L"").GetBranchDimensionItems(branch, items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].m_strText, L"RVS") << "the first cable of a model names it";
    EXPECT_EQ(items[0].m_nCount, 3);
    EXPECT_EQ(items[2].m_strSpec, L"a") << "models differing in case stay apart";
    EXPECT_EQ(items[1].m_strKind, L"线缆");
    EXPECT_EQ(items[1].m_strSubSystemName, L"时钟");
    // The item keeps the unrounded length; rounding happens when the text is made.
    EXPECT_DOUBLE_EQ(items[1].m_dLength, 12.4);
    EXPECT_TRUE(CClockSysDrawingUtil::GetBranchCableText(CClockBranch()).empty());
}

TEST(ClockDevicesTest, EachFilterKeepsItsTypeInListOrder)
{
    // Type 4001 passes as a master clock box, 4002 as a power module and 4003 as a slave clock.
    // The 4004 device must turn up in none of the three lists.
    const auto deviceOf = [](const wchar_t* name, int type) {
        CDevice device;
        device.Name = name;
        device.DeviceTypeID = type;
        return device;
    };
    // The types are interleaved, so a filter that reordered its matches or stopped after a first
    // run of one type would be caught.
    const std::vector<CDevice> devices{deviceOf(L"子钟1", 4003), deviceOf(L"母钟A", 4001), deviceOf(L"电源", 4002),
                                       deviceOf(L"其他", 4004),  deviceOf(L"母钟B", 4001), deviceOf(L"子钟2", 4003)};
    const auto names = [](const std::vector<CDevice>& picked) {
        std::vector<std::wstring> found;
        for (const CDevice& device : picked)
            found.push_back(device.Name);
        return found;
    };
    using Names = std::vector<std::wstring>;
    EXPECT_EQ(names(CClockSysDrawingUtil::GetMasterClockBoxes(devices)), (Names{L"母钟A", L"母钟B"}));
    EXPECT_EQ(names(CClockSysDrawingUtil::GetPowerModules(devices)), (Names{L"电源"}));
    EXPECT_EQ(names(CClockSysDrawingUtil::GetSlaveClocks(devices)), (Names{L"子钟1", L"子钟2"}));
    EXPECT_TRUE(CClockSysDrawingUtil::GetMasterClockBoxes({}).empty());
}

TEST_F(ClockDrawingTest, LaterLinksWithOtherCablesThanTheLoopsFirstAreReported)
{
    const CDeviceIdentity master = AddDevice(L"母钟接口箱", 9, 4001);
    CDevice numbered = Held(master);
    // The prefix and first number appear in the message as the bracketed label MZ1; the clocks get
    // C1 to C4 in the same way.
    numbered.number = CDeviceNumber(L"MZ", 1, 1, L"");
    Store(numbered);
    AddLoop(master, L"L1");
    // The second loop stays without clocks and must still give a branch of its own, with no links.
    AddLoop(master, L"L2");
    // One link's cables are written as type, spec and count in a single string. Links 3 and 4
    // agree with each other but not with link 1, so comparing neighbours would report one line
    // where two are expected.
    const char* cables[] = {"RVV,2x1.5,2", "RVV,2X1.5,2", "RVV,2x2.5,1", "RVV,2x2.5,1"};
    std::vector<CDeviceIdentity> clocks;
    for (int i = 0; i < 4; ++i) {
        clocks.push_back(AddDevice(L"子钟" + std::to_wstring(i + 1), 9, 4003));
        CDevice held = Held(clocks.back());
        held.number = CDeviceNumber(L"C", i + 1, 1, L"");
        // The sequence i + 1 places the clocks along loop L1 in creation order, which makes the
        // first clock's link the one the others are measured against.
        CDeviceLink link = MakeLink(clocks.back(), master, L"L1", i + 1);
        link.cables = cad::fromAnsi(cables[i]);
        held.deviceLinks.push_back(link);
        // The changed copy has to be written back before the working drawing is read below,
        // otherwise the model would not contain the link.
        Store(held);
    }
    std::vector<std::wstring> lines;
    const std::vector<CClockBranch> branches =
        CShiZhongSubwayLayout(CStationModel::ReadWorkingDrawing()).ReadBranches(Held(master), CTopologyMap(), lines);
    ASSERT_EQ(branches.size(), 2u);
    EXPECT_EQ(branches[0].m_links.size(), 4u);
    EXPECT_TRUE(branches[1].m_links.empty());
    // The second link differs only in case: the same cables. The third and
    // the fourth are each compared with the first.
    ASSERT_EQ(lines.size(), 2u);
    // The message names the parent first, then the clock, each with its number in brackets, and
    // quotes the loop. The first line belongs to clock 3, as clock 2 counts as equal.
    EXPECT_EQ(lines[0], L"\"母钟接口箱(MZ1)\"到\"子钟3(C3)\"之间的连接的线缆类型与回路\"L1\"首段连接的线缆类型不一致.");
}

TEST_F(ClockDrawingTest, TheTwoDevicesMustFeedTheSameClocksOnEveryLoop)
{
    // The identities are made up from a handle and a number; the comparison needs no devices in
    // the drawing for them.
    const CDeviceIdentity master(L"A0", 1), power(L"B0", 1), x(L"1A", 1), y(L"1B", 1), z(L"1C", 1);
    // The same handle as x but for its case, used to show that the comparison does not fold case.
    const CDeviceIdentity lowerX(L"1a", 1);
    using Check = CShiZhongSubwayLayout::BranchCheck;
    using Kind = Check::Kind;
    struct Case {
        const char* what;
        std::vector<CClockBranch> masterBranches, powerBranches;
        Kind kind;
        // Counted from 1; 0 means that no particular branch stopped the comparison.
        int branch; // of the stopping difference
        // Also counted from 1: the branches with the same clocks in another order, which do not
        // stop the comparison.
        std::vector<int> reordered;
    };
    // In the third case loop 1 has one clock on both sides and passes; loop 2 has two against one,
    // so the stop is at branch 2. In the seventh, loop 1 is noted as reordered, then loop 2 stops
    // with z against x, and the earlier note must survive in the result.
    const std::vector<Case> cases{
        {"as many loops", {branchOf({x}, master)}, {}, Kind::branchCounts, 0, {}},
        {"no loop", {}, {}, Kind::noBranch, 0, {}},
        {"as many clocks", {branchOf({x}, master), branchOf({x, y}, master)},
         {branchOf({x}, power), branchOf({x}, power)}, Kind::clockCounts, 2, {}},
        {"the same clocks", {branchOf({x, y}, master)}, {branchOf({x, z}, power)}, Kind::clocks, 1, {}},
        {"handles compare exactly", {branchOf({x}, master)}, {branchOf({lowerX}, power)}, Kind::clocks, 1, {}},
        {"another order is only said", {branchOf({x, y}, master)}, {branchOf({y, x}, power)}, Kind::none, 0, {1}},
        {"an order said before a later stop", {branchOf({x, y}, master), branchOf({z}, master)},
         {branchOf({y, x}, power), branchOf({x}, power)}, Kind::clocks, 2, {1}},
        {"matching loops", {branchOf({x, y}, master)}, {branchOf({x, y}, power)}, Kind::none, 0, {}},
    };
    for (const Case& c : cases) {
        const Check check = CShiZhongSubwayLayout::CompareBranches(c.masterBranches, c.powerBranches);
        EXPECT_EQ(check.kind, c.kind) << c.what;
        EXPECT_EQ(check.nBranch, c.branch) << c.what;
        EXPECT_EQ(check.reorderedBranches, c.reordered) << c.what;
    }
}

TEST_F(ClockDrawingTest, MetroRowsHangFromTheCabinetWithTheirBuses)
{
    // Cabinet 1000 x 2000 at scale 1: d = 0.3 x 1000 = 300, rows 3d = 900
    // apart from 0.95 x 2000 up, the head line 3d = 900 long from 2 x 1000
    // right, clocks 2.5d = 750 apart.
    const cad::ObjectId clockBlock = boxBlock(L"子钟", 200, 200);
    const CDeviceIdentity master = AddDevice(L"母钟接口箱", 9, 4001), power = AddDevice(L"电源模块", 9, 4002);
    const CDeviceIdentity first = clock(L"子钟", 4003, clockBlock), second = clock(L"子钟", 4003, clockBlock);
    // An insertion point far from the origin makes a stray line towards (0, 0) easy to detect by
    // its extents.
    const cad::Point3d P(100000, 50000, 0);
    CShiZhongSubwayLayout::Setting setting;
    setting.ptInsert = P;
    setting.strLayer = L"广播系统图";
    // The layout gets the cabinet's size as extents only, so the block references found in the pen
    // afterwards are the two clocks.
    setting.cabinetExtents = cad::Extents3d({0, 0, 0}, {1000, 2000, 0});
    CRecordingPen pen;
    // The second loop has no clock: no power point, so nothing runs to the
    // drawing's origin.
    CShiZhongSubwayLayout(CStationModel::ReadWorkingDrawing())
        .DrawSystem({branchOf({first, second}, master), CClockBranch()},
                    {branchOf({first, second}, power), CClockBranch()}, setting, pen);

    std::vector<cad::Point3d> positions;
    std::vector<CDeviceIdentity> sources;
    for (const cad::BlockReference* reference : pen.OfType<cad::BlockReference>()) {
        positions.push_back(reference->position());
        std::vector<CDeviceIdentity> source;
        // The source identities are read from the reference's extended data. The assertion stops
        // the test at a clock that carries none.
        ASSERT_TRUE(CSystemDrawingUtil::GetSourceIdentityXData(reference, source));
        sources.insert(sources.end(), source.begin(), source.end());
    }
    // With P.x = 100000 the first clock is at 100000 + 2000 + 900 + 750 = 103650 and the second
    // 750 further, at 104400; both are at y = 50000 + 1900 = 51900.
    EXPECT_EQ(positions, (std::vector<cad::Point3d>{{P.x + 2000 + 900 + 750, P.y + 1900, 0},
                                                    {P.x + 2000 + 900 + 1500, P.y + 1900, 0}}));
    EXPECT_EQ(sources, (std::vector<CDeviceIdentity>{first, second})) << "each clock carries its plan device";
    for (const CRecordingPen::Stroke& stroke : pen.Strokes()) {
        cad::Extents3d extents;
        // An entity that cannot give its extents is skipped. For the rest the limit is P.x / 2 =
        // 50000, well left of the drawing but well right of anything that reaches the origin.
        if (stroke.entity->getGeomExtents(extents) == cad::Status::ok) {
            EXPECT_GT(extents.minPoint().x, P.x / 2) << stroke.entity->isA()->name();
        }
        // The outlines of the junction dots stay on the current layer.
        EXPECT_EQ(stroke.layer, stroke.entity->isKindOf(cad::Circle::desc()) ? L"" : L"广播系统图")
            << stroke.entity->isA()->name();
    }
    // A junction dot per clock, each circle followed by its solid fill;
    // the power feed runs 1.5d below the row from the first clock.
    const std::vector<const cad::Circle*> dots = pen.OfType<cad::Circle>();
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(pen.OfType<cad::Hatch>().size(), 2u);
    // The dot is at x = 103650 + 100 = 103750 and y = 51900 - 1.5 x 300 = 51450.
    EXPECT_EQ(dots[0]->center(), cad::Point3d(P.x + 2000 + 900 + 750 + 100, P.y + 1900 - 450, 0))
        << "below the middle of the first clock";
    // With d = 300 the radius is 0.05d.
    EXPECT_DOUBLE_EQ(dots[0]->radius(), 15.0);
}

TEST_F(ClockDrawingTest, RailwayClocksWrapAfterTheRowLengthBesideTheCabinet)
{
    // A cabinet reference 10 x 20 at drawing scale 100, clock blocks 250
    // wide: the column unit is 1.2 x 250 / 100 = 3. The clocks stand 4a
    // right of the cabinet's right side (x 10) and 4a below 0.95 of its
    // height (y 19), 5a apart; the second row 8a lower.
    const cad::ObjectId cabinet = boxBlock(L"国铁机柜", 1000, 2000);
    const cad::ObjectId clockBlock = boxBlock(L"子钟", 250, 250);
    const CDeviceIdentity master = AddDevice(L"母钟接口箱", 9, 4001);
    std::vector<CDeviceIdentity> clocks;
    for (int i = 0; i < 3; ++i)
        clocks.push_back(clock(L"子钟", 4003, clockBlock));
    const CShiZhongRailwayLayout layout(CStationModel::ReadWorkingDrawing());
    // The unit comes from the clocks' block in the drawing, so the clocks must be placed before
    // the layout's model is read.
    EXPECT_DOUBLE_EQ(layout.ColumnUnit(100), 3.0);
    // The box is returned as an optional, empty unless the model yields a master clock box; it is
    // checked before it is dereferenced.
    const std::optional<CDevice> box = layout.FindMasterClockBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->identity, master);
    std::vector<CClockBranch> branches;
    // On the railway a clock hangs directly on the box, so each gets a branch of its own, unlike
    // the metro's loops with several clocks.
    for (const CDeviceIdentity& child : clocks)
        branches.push_back(branchOf({child}, master));
    CShiZhongRailwayLayout::Setting setting;
    setting.cabinetBlockId = cabinet;
    setting.strLayer = L"广播系统图";
    setting.nDrawingScale = 100;
    // Two clocks to a row send the third to a second row, which is what brings out the trunk line
    // checked below.
    setting.nPerRow = 2;
    setting.power.m_strName = L"电源";
    setting.power.m_strCableSpec = L"RVV-2*1.5";
    CRecordingPen pen;
    layout.DrawSystem(*box, branches, 3.0, setting, pen);

    std::vector<cad::Point3d> positions;
    // The cabinet is a block reference here too, so references are picked by their block to keep
    // just the clocks.
    for (const cad::BlockReference* reference : pen.OfType<cad::BlockReference>())
        if (reference->blockTableRecord() == clockBlock)
            positions.push_back(reference->position());
    // With a = 3 the first clock is at x = 10 + 12 = 22 and y = 19 - 12 = 7, the next at 22 + 15 =
    // 37, and the second row at 7 - 24 = -17.
    EXPECT_EQ(positions, (std::vector<cad::Point3d>{{22, 7, 0}, {37, 7, 0}, {22, -17, 0}}));
    // Each power rectangle stands 1.5a below its clock.
    const std::vector<const OstrelDeviceRect*> rects = pen.OfType<OstrelDeviceRect>();
    ASSERT_EQ(rects.size(), 3u);
    // 1.5a is 4.5, so the rectangle's base point is at 7 - 4.5 = 2.5, with the clock's x.
    EXPECT_EQ(rects[0]->GetBasePoint(), cad::Point3d(22, 2.5, 0));
    EXPECT_EQ(rects[0]->GetName(), L"电源");
    std::vector<CGcslItem> items;
    ASSERT_TRUE(CGcslXDataUtil::GetGcslItems(rects[0], items));
    ASSERT_EQ(items.size(), 1u);
    // The attached item has this fixed name, while the rectangle itself shows the name from the
    // setting.
    EXPECT_EQ(items[0].m_strName, L"供电模块");
    // The trunk goes on from the cabinet's lower right corner (10, 0) to y = -5, which is 4a above
    // the second row: -17 + 12. The first row leaves the cabinet at 19, likewise 12 above its
    // clocks at 7.
    bool trunk = false;
    for (const cad::Line* line : pen.OfType<cad::Line>())
        trunk = trunk || (line->startPoint() == cad::Point3d(10, 0, 0) && line->endPoint() == cad::Point3d(10, -5, 0));
    EXPECT_TRUE(trunk) << "the second row lies below the cabinet";
    // Here each stroke is on the given layer, whereas the metro drawing leaves its dots' circles
    // on the current one.
    for (const CRecordingPen::Stroke& stroke : pen.Strokes())
        EXPECT_EQ(stroke.layer, L"广播系统图");
}

TEST_F(ClockDrawingTest, RailwayBranchesNeedOneMasterClockBoxAndCablesOnEveryLink)
{
    const cad::ObjectId clockBlock = boxBlock(L"子钟", 250, 250);
    // Read before any device exists, so there is no box to find and the result is empty.
    EXPECT_FALSE(CShiZhongRailwayLayout(CStationModel::ReadWorkingDrawing()).FindMasterClockBox());
    const CDeviceIdentity master = AddDevice(L"母钟接口箱", 9, 4001);
    const CDeviceIdentity first = clock(L"子钟", 4003, clockBlock), second = clock(L"子钟", 4003, clockBlock);
    // Assigns the clock's whole link list instead of adding to it, so a second call for the same
    // clock replaces its earlier link.
    const auto linkTo = [&](const CDeviceIdentity& child, int sequence, const wchar_t* cables) {
        CDevice held = Held(child);
        CDeviceLink link = MakeLink(child, master, L"", sequence);
        link.cables = cables;
        held.deviceLinks = {link};
        Store(held);
    };
    linkTo(first, 1, L"RVV,2x1.5,2");
    // An empty cable text stands for a link whose cables are not yet defined; one such link is
    // enough for the refusal, though the first link is complete.
    linkTo(second, 2, L"");
    const CShiZhongRailwayLayout layout(CStationModel::ReadWorkingDrawing());
    std::vector<CClockBranch> branches;
    EXPECT_EQ(layout.ReadBranches(Held(master), CTopologyMap(), branches),
              CShiZhongRailwayLayout::Refusal::linkWithoutCables);
    linkTo(second, 2, L"RVV,2x2.5,1");
    // The model is read again after the link was changed, since the layout above was built from
    // the earlier reading.
    const CShiZhongRailwayLayout linked(CStationModel::ReadWorkingDrawing());
    // The same vector is passed again after the refusal; two branches afterwards show that nothing
    // is left over from the first call.
    ASSERT_EQ(linked.ReadBranches(Held(master), CTopologyMap(), branches), CShiZhongRailwayLayout::Refusal::none);
    ASSERT_EQ(branches.size(), 2u);
    EXPECT_EQ(branches[1].m_links.front().childDeviceIdentity, second);
    ASSERT_EQ(branches[1].m_cables.size(), 1u);
    EXPECT_EQ(branches[1].m_cables[0].spec, L"2x2.5");
    // The empty topology gives no route, which leaves the length at 0 and is not a reason to
    // refuse.
    EXPECT_DOUBLE_EQ(branches[1].m_dCableLength, 0.0) << "no route in the topology";
}

// The clock commands' own steps, on devices placed and linked in the
// drawing and the topology saved beside it, where the commands load it.
class ClockCommandTest : public RailwayDrawingTest {
protected:
    // The topology map is a single instance shared by the whole process. Clearing the graph and
    // the loaded flag makes the next test load its own file instead of working on this one's
    // routes.
    void TearDown() override
    {
        CTopologyMap::GetInstance().ClearGraph();
        CTopologyMap::GetInstance().SetLoaded(false);
        RailwayDrawingTest::TearDown();
    }
    void saveTopology()
    {
        ASSERT_TRUE(topology_.SaveToFile(cad::fromFsPath(folder_ / "plan.tpg")));
        // The drawing takes the folder and the stem of the topology file, plan, so the two belong
        // together. Links added to the topology after this call are not in the saved file.
        doc_->setFileName(cad::fromFsPath(folder_ / "plan.dxf"), true);
    }
    // A rectangle block of the size, its base point at the lower left.
    cad::ObjectId box(const wchar_t* name, double width, double height)
    {
        const cad::Point2dArray corners{{0, 0}, {width, 0}, {width, height}, {0, height}};
        return CBlockUtil::AddBlockDef(name, {CPolylineUtil::NewPolyline(corners, true)}, db());
    }
    // A master clock interface box, and two slave clocks of symbols of the
    // size.
    struct Station {
        // The tests unpack this with structured bindings, which go by declaration order;
        // reordering the members would silently swap the devices.
        Placed master, first, second;
    };
    Station station(double clockSize = 100)
    {
        return {place(4001, L"MZ1", false), place(4003, L"C1", true, {1000, 0, 0}, clockSize),
                place(4003, L"C2", true, {2000, 0, 0}, clockSize)};
    }
    // The metro's power module, with the box's loops.
    Placed powerModule(const Station& clocks, const std::vector<std::wstring>& loopNames)
    {
        const Placed power = place(4002, L"DY1", false, {0, 1000, 0});
        // Both parents get the same loop names, because the comparison of their branches stops
        // when the numbers of loops differ.
        loops(clocks.master, loopNames);
        loops(power, loopNames);
        return power;
    }
    // The metro command's check on the topology saved beside the drawing.
    void checkMetro(CShiZhongSubwaySystemDrawingCmd& command, std::vector<CClockBranch>& masterBranches,
                    std::vector<CClockBranch>& powerBranches)
    {
        saveTopology();
        // A fatal assertion leaves just this helper, not the calling test, so the callers go on to
        // check the branch counts themselves.
        ASSERT_TRUE(command.CheckAndGetBranches(masterBranches, powerBranches));
    }
    std::vector<cad::Point3d> clocksAt(double size) const
    {
        std::vector<cad::Point3d> found;
        for (const cad::ObjectId& id : entitiesOf<cad::BlockReference>()) {
            cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
            // Symbol blocks are looked up by a name made from the size, 250 giving 符号250. The
            // lookup throws for a size that no device was placed with, and other block references
            // are passed over.
            if (reference->blockTableRecord() == sized_.at(L"符号" + std::to_wstring(static_cast<int>(size))))
                found.push_back(reference->position());
        }
        return found;
    }
};

// The metro check reads the drawing's devices and the topology: one branch
// per loop of each device, the route lengths summed, a later link of other
// cables reported; the branches of the device given come from the devices
// the check read.
TEST_F(ClockCommandTest, TheMetroCheckGivesEachDevicesBranchesFromTheTopology)
{
    const auto [master, first, second] = station();
    const Placed power = powerModule({master, first, second}, {L"L1", L"L2"});
    // The box's two links differ in spec, which gives one reported line further down; the power
    // module's links agree. The last argument is the route length that ends up in the branch
    // total.
    link(first, master, L"L1", 1, L"RVV,2x1.5,1", 10);
    link(second, master, L"L1", 2, L"RVV,2x2.5,1", 15);
    link(first, power, L"L1", 1, L"BV,2x2.5,1", 12);
    link(second, power, L"L1", 2, L"BV,2x2.5,1", 13);
    CShiZhongSubwaySystemDrawingCmd command;
    std::vector<CClockBranch> masterBranches, powerBranches;
    checkMetro(command, masterBranches, powerBranches);
    ASSERT_EQ(masterBranches.size(), 2u);
    ASSERT_EQ(powerBranches.size(), 2u);
    EXPECT_EQ(masterBranches[0].m_links.size(), 2u);
    EXPECT_DOUBLE_EQ(masterBranches[0].m_dCableLength, 10 + 15);
    EXPECT_DOUBLE_EQ(powerBranches[0].m_dCableLength, 12 + 13);
    ASSERT_EQ(powerBranches[0].m_cables.size(), 1u);
    EXPECT_EQ(powerBranches[0].m_cables[0].spec, L"2x2.5");
    // Loop L2 has no clocks, yet it keeps its place as an empty branch on both devices.
    EXPECT_TRUE(masterBranches[1].m_links.empty());

    std::vector<std::wstring> lines;
    std::vector<CClockBranch> branches;
    command.GetDeviceBranches(deviceOf(master), branches, topology_, lines);
    EXPECT_EQ(branches.size(), 2u);
    EXPECT_EQ(lines, (std::vector<std::wstring>{
                         L"\"设备MZ1(MZ1)\"到\"设备C2(C2)\"之间的连接的线缆类型与回路\"L1\"首段连接的线缆类型不一致."}));
    // A slave clock has no loops of its own: the two branches from the call before are cleared and
    // a note is printed.
    command.GetDeviceBranches(deviceOf(first), branches, topology_, lines);
    EXPECT_TRUE(branches.empty());
    EXPECT_TRUE(printed(L"注意, 标识为\"" + first.identity.ToString() + L"\",编号为\"C1\"的输出控制器下没有设备关联!"));
}

TEST_F(ClockCommandTest, TheMetroCheckRefusesWithoutOneOfEachDevice)
{
    // Two boxes and no power module break the rule twice, but a single message, the one about the
    // box, is expected.
    place(4001, L"MZ1", false);
    place(4001, L"MZ2", false);
    // The reply is queued before the call, as the message box opens while the check is running.
    answers(L"[message] press ok\n");
    std::vector<CClockBranch> masterBranches, powerBranches;
    EXPECT_FALSE(CShiZhongSubwaySystemDrawingCmd().CheckAndGetBranches(masterBranches, powerBranches));
    EXPECT_EQ(LinkDialogSupport::MessagesShown(), std::vector<std::wstring>{L"应该有且只有一个母钟信息接口箱!"});
}

// A row's head: y the top less the offset, a line of 3d from the start, the
// branch's label 0.1d above its start.
TEST_F(ClockCommandTest, TheMetroBranchHeadIsPostedWithItsLabel)
{
    CClockBranch branch;
    branch.m_cables = {Cable(L"RVV", L"2x1.5", 2)};
    branch.m_dCableLength = 12.4;
    double rowY = 0.0, headEndX = 0.0;
    // The arguments are the top 1000, the offset 300, the start x 50 and d = 10. This gives y =
    // 1000 - 300 = 700, the end x = 50 + 3 x 10 = 80 and the label at 700 + 0.1 x 10 = 701. The
    // last two arguments are outputs.
    CShiZhongSubwaySystemDrawingCmd().DrawBranchHead(1000, 300, 50, 10, branch, rowY, headEndX);
    EXPECT_DOUBLE_EQ(rowY, 700);
    EXPECT_DOUBLE_EQ(headEndX, 80);
    const std::vector<cad::ObjectId> heads = entitiesOf<cad::Line>();
    ASSERT_EQ(heads.size(), 1u);
    cad::ObjectGuard<cad::Line> head(heads[0], cad::OpenMode::forRead);
    EXPECT_EQ(head->startPoint(), cad::Point3d(50, 700, 0));
    EXPECT_EQ(head->endPoint(), cad::Point3d(80, 700, 0));
    const std::vector<cad::ObjectId> labels = entitiesOf<OstrelWcDimension>();
    ASSERT_EQ(labels.size(), 1u);
    cad::ObjectGuard<OstrelWcDimension> label(labels[0], cad::OpenMode::forRead);
    EXPECT_EQ(label->GetSatrtPoint(), cad::Point3d(50, 701, 0));
    EXPECT_EQ(labelText(*label.object()), L"2*2x1.5-12m");
    EXPECT_EQ(label->GetSubSystemName(), L"时钟");
}

// Both clock commands: the branch's items (one per model, ascending) and
// their label posted at a point.
TEST_F(ClockCommandTest, TheBranchItemsAndTheirLabelAreTheCommandsSteps)
{
    CClockBranch branch;
    branch.m_cables = {Cable(L"RVV", L"B", 1), Cable(L"RVS", L"A", 2), Cable(L"RVSP", L"A", 1)};
    branch.m_dCableLength = 7.6;
    const CShiZhongRailwaySystemDrawingCmd command;
    // Five stale items must shrink to the two models of the branch.
    std::vector<CDimensionItem> items(5);
    command.GetBranchDimensionItems(branch, items);
    ASSERT_EQ(items.size(), 2u);
    // The text rounds to the nearest metre: 7.6 becomes 8, where 12.4 gave 12 above.
    EXPECT_EQ(items[0].GetText(), L"3*A-8m");
    EXPECT_EQ(items[0].m_strText, L"RVS");
    EXPECT_EQ(items[1].GetText(), L"1*B-8m");
    const cad::ObjectId id = command.AddCableDimension({30, 40, 0}, items);
    cad::ObjectGuard<OstrelWcDimension> label(id, cad::OpenMode::forRead);
    // The label must have opened before the lines below use it.
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetSatrtPoint(), cad::Point3d(30, 40, 0));
    EXPECT_EQ(labelText(*label.object()), L"3*A-8m|1*B-8m");
    EXPECT_DOUBLE_EQ(label->GetTextHeight(), 300);
    EXPECT_EQ(label->GetSubSystemName(), L"时钟");
}

// The metro drawing after its check: with the cabinet drawing missing only
// the block definition's size counts (1000 x 2000 at scale 1: d = 300), the
// clocks stand 2.5d apart from the head line's end 3d right of 2w.
TEST_F(ClockCommandTest, TheMetroDrawingPostsTheRowsOfTheCheckedBranches)
{
    // Symbols 200 wide, so the clocks can be told apart by their block from the cabinet posted
    // with them.
    const auto [master, first, second] = station(200);
    const Placed power = powerModule({master, first, second}, {L"L1"});
    // Both parents feed the same clocks in the same order, which is what the comparison behind the
    // check asks for.
    for (const Placed& parent : {master, power}) {
        link(first, parent, L"L1", 1, L"RVV,2x1.5,1", 10);
        link(second, parent, L"L1", 2, L"RVV,2x1.5,1", 10);
    }
    CShiZhongSubwaySystemDrawingCmd command;
    std::vector<CClockBranch> masterBranches, powerBranches;
    checkMetro(command, masterBranches, powerBranches);
    const cad::Point3d P(100000, 50000, 0);
    command.DrawSystem(P, box(L"机柜", 1000, 2000), masterBranches, powerBranches);
    // The same places as in the layout's own test: x = 103650 and 104400, y = 51900.
    EXPECT_EQ(clocksAt(200), (std::vector<cad::Point3d>{{P.x + 2000 + 900 + 750, P.y + 1900, 0},
                                                        {P.x + 2000 + 900 + 1500, P.y + 1900, 0}}));
}

// The railway check: the one master clock interface box among the devices
// given, a branch per direct link with its cables and route length; a link
// without cables refuses.
TEST_F(ClockCommandTest, TheRailwayCheckGivesABranchPerDirectLinkWithCables)
{
    const auto [master, first, second] = station();
    link(first, master, L"", 1, L"RVV,2x1.5,2", 10);
    link(second, master, L"", 2, L"RVV,2x2.5,1", 20);
    saveTopology();
    CShiZhongRailwaySystemDrawingCmd command;
    std::vector<CClockBranch> branches;
    ASSERT_TRUE(command.CheckAndGetBranches(devices(), branches));
    ASSERT_EQ(branches.size(), 2u);
    EXPECT_EQ(branches[1].m_links.front().childDeviceIdentity, second.identity);
    ASSERT_EQ(branches[1].m_cables.size(), 1u);
    EXPECT_EQ(branches[1].m_cables[0].spec, L"2x2.5");
    // The length comes from the saved topology, per link: 20 for the second clock, not the sum 30.
    EXPECT_DOUBLE_EQ(branches[1].m_dCableLength, 20);

    const Placed third = place(4003, L"C3", true, {3000, 0, 0});
    link(third, master, L"", 3);
    // Two replies for the two refusals that follow, one message each.
    answers(L"[message] press ok\n[message] press ok\n");
    EXPECT_FALSE(command.CheckAndGetBranches(devices(), branches));
    // The third clock's link still lacks cables, yet the second refusal is about the box: the
    // number of boxes is checked before the links.
    place(4001, L"MZ2", false);
    EXPECT_FALSE(command.CheckAndGetBranches(devices(), branches));
    EXPECT_EQ(LinkDialogSupport::MessagesShown(),
              (std::vector<std::wstring>{L"请先完成所有连接关系中线缆的定义.", L"应该有且只有一个母钟信息接口箱!"}));
}

// The railway drawing after its check, with the values given: a cabinet
// reference 10 x 20 at scale 1, the column unit 3 and one clock a row: the
// clocks 4a right of the cabinet and 4a below 0.95 of its height, the second
// row 8a lower, each with its named power rectangle 1.5a below it.
TEST_F(ClockCommandTest, TheRailwayDrawingPostsTheClocksWithTheValuesGiven)
{
    const auto [master, first, second] = station(250);
    link(first, master, L"", 1, L"RVV,2x1.5,2", 10);
    link(second, master, L"", 2, L"RVV,2x1.5,2", 10);
    saveTopology();
    CShiZhongRailwaySystemDrawingCmd command;
    std::vector<CClockBranch> branches;
    ASSERT_TRUE(command.CheckAndGetBranches(devices(), branches));
    // The unit 3.0 and one clock per row are passed in directly. With the cabinet block already 10
    // x 20, scale 1 gives the same geometry as the larger block at scale 100.
    command.DrawSystem({0, 0, 0}, box(L"国铁机柜", 10, 20), branches, 3.0, 1, L"电源", L"RVV-2*1.5", 8.0);
    EXPECT_EQ(clocksAt(250), (std::vector<cad::Point3d>{{22, 7, 0}, {22, -17, 0}}));
    std::vector<std::pair<std::wstring, cad::Point3d>> supplies;
    for (const Box& found : boxes())
        supplies.emplace_back(found.name, found.centre);
    // Each rectangle is 4.5 below its clock: 7 - 4.5 = 2.5 and -17 - 4.5 = -21.5.
    EXPECT_EQ(supplies, (std::vector<std::pair<std::wstring, cad::Point3d>>{{L"电源", {22, 2.5, 0}},
                                                                           {L"电源", {22, -21.5, 0}}}));
}

// A power supply's rectangle centred on the base point, named, in the
// command's text.
TEST_F(ClockCommandTest, ARailwayPowerRectIsPostedCentredOnItsBasePoint)
{
    // The height comes before the width in the call: 4 is the height and 6 the width, as the
    // checks below confirm.
    const cad::ObjectId id = CShiZhongRailwaySystemDrawingCmd().AddPowerRect({10, 20, 0}, L"电源箱", 4, 6);
    cad::ObjectGuard<OstrelDeviceRect> rect(id, cad::OpenMode::forRead);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->GetBasePoint(), cad::Point3d(10, 20, 0));
    EXPECT_DOUBLE_EQ(rect->GetWidth(), 6);
    EXPECT_DOUBLE_EQ(rect->GetHeight(), 4);
    EXPECT_EQ(rect->GetName(), L"电源箱");
    EXPECT_DOUBLE_EQ(rect->GetTextHeight(), 300);
    EXPECT_DOUBLE_EQ(rect->GetWidthFactor(), 0.7);
}

} // namespace
