#include "main/railsys/CShiZhongRailwaySystemDrawingCmd.h"
#include "main/railsys/CShiZhongSubwaySystemDrawingCmd.h"
#include "main/sysdwg/CClockBranch.h"
#include "main/sysdwg/CClockSysDrawingUtil.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CDimensionItem.h"
#include "appcommon/DeviceDrawingTestSupport.h"
#include "main/topology/LinkDialogTestSupport.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CLinkCable Cable(const wchar_t* type, const wchar_t* spec, int count)
{
    return CLinkCable{type, spec, count};
}

// The commands with the settings a run would have set, open to the test.
template <class Command>
class Prepared : public Command {
public:
    explicit Prepared(int drawingScale)
    {
        this->m_nDrawingScale = drawingScale;
        this->m_strLayer = L"广播系统图";
        CLayerUtil::CreateIfNotExist(this->m_strLayer, 7, cad::workingDatabase());
    }
    void mapDevices() { CDeviceUtil::GetDeviceMap(this->m_deviceMap); }
};

class ClockDrawingTest : public DeviceDrawingTest {
protected:
    // A rectangle block of the size, its base point at the lower left.
    cad::ObjectId boxBlock(const wchar_t* name, double width, double height)
    {
        auto* outline = new cad::Polyline();
        const cad::Point2d corners[] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
        for (unsigned i = 0; i < 4; ++i)
            outline->addVertexAt(i, corners[i]);
        outline->setClosed(true);
        return CBlockUtil::AddBlockDef(name, {outline}, db());
    }
    // A device of the type whose entity draws the block.
    CDeviceIdentity clock(const wchar_t* name, int type, const cad::ObjectId& block)
    {
        const CDeviceIdentity identity = AddDevice(name, 9, type);
        cad::ObjectGuard<OstrelRDDevice> entity(identity.GetObjectId(), cad::OpenMode::forWrite);
        entity->Set(block, {}, cad::Scale3d(1.0), 0.0);
        return identity;
    }
    static CClockBranch branchOf(const std::vector<CDeviceIdentity>& children, const CDeviceIdentity& parent)
    {
        CClockBranch branch;
        for (const CDeviceIdentity& child : children)
            branch.m_links.push_back(MakeLink(child, parent, L"", 0));
        return branch;
    }
    std::vector<cad::Point3d> blockPositions(const cad::ObjectId& block) const
    {
        std::vector<cad::Point3d> found;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
            cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
            if (reference && !reference->isKindOf(OstrelRDDevice::desc()) && reference->blockTableRecord() == block)
                found.push_back(reference->position());
        }
        return found;
    }
};

TEST_F(ClockDrawingTest, BranchCablesGroupByModelInAscendingOrder)
{
    CClockBranch branch;
    branch.m_cables = {Cable(L"RVV", L"B", 1), Cable(L"RVS", L"A", 2), Cable(L"RVSP", L"A", 1), Cable(L"X", L"a", 1)};
    branch.m_dCableLength = 12.4;
    EXPECT_EQ(CClockSysDrawingUtil::GetBranchCableText(branch), L"3*A-12m\\P1*B-12m\\P1*a-12m");

    std::vector<CDimensionItem> items;
    CShiZhongSubwaySystemDrawingCmd().GetBranchDimensionItems(branch, items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].m_strText, L"RVS") << "the first cable of a model names it";
    EXPECT_EQ(items[0].m_nCount, 3);
    EXPECT_EQ(items[2].m_strSpec, L"a") << "models differing in case stay apart";
    EXPECT_EQ(items[1].m_strKind, L"线缆");
    EXPECT_EQ(items[1].m_strSubSystemName, L"时钟");
    EXPECT_DOUBLE_EQ(items[1].m_dLength, 12.4);
    EXPECT_TRUE(CClockSysDrawingUtil::GetBranchCableText(CClockBranch()).empty());
}

TEST_F(ClockDrawingTest, LaterLinksWithOtherCablesThanTheLoopsFirstAreReported)
{
    const CDeviceIdentity master = AddDevice(L"母钟接口箱", 9, 4001);
    CDevice numbered = Held(master);
    numbered.number = CDeviceNumber(L"MZ", 1, 1, L"");
    Store(numbered);
    AddLoop(master, L"L1");
    AddLoop(master, L"L2");
    const char* cables[] = {"RVV,2x1.5,2", "RVV,2X1.5,2", "RVV,2x2.5,1", "RVV,2x2.5,1"};
    std::vector<CDeviceIdentity> clocks;
    for (int i = 0; i < 4; ++i) {
        clocks.push_back(AddDevice(L"子钟" + std::to_wstring(i + 1), 9, 4003));
        CDevice held = Held(clocks.back());
        held.number = CDeviceNumber(L"C", i + 1, 1, L"");
        CDeviceLink link = MakeLink(clocks.back(), master, L"L1", i + 1);
        link.cables = cad::fromAnsi(cables[i]);
        held.deviceLinks.push_back(link);
        Store(held);
    }
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    CDevice masterDevice = Held(master);
    std::vector<CClockBranch> branches;
    std::vector<std::wstring> lines;
    Prepared<CShiZhongSubwaySystemDrawingCmd> command(1);
    command.mapDevices();
    command.GetDeviceBranches(masterDevice, branches, devices, CTopologyMap(), lines);
    ASSERT_EQ(branches.size(), 2u);
    EXPECT_EQ(branches[0].m_links.size(), 4u);
    EXPECT_TRUE(branches[1].m_links.empty());
    // The second link differs only in case: the same cables. The third and
    // the fourth are each compared with the first.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], L"\"母钟接口箱(MZ1)\"到\"子钟3(C3)\"之间的连接的线缆类型与回路\"L1\"首段连接的线缆类型不一致.");
}

TEST_F(ClockDrawingTest, TheTwoDevicesMustFeedTheSameClocksOnEveryLoop)
{
    const CDeviceIdentity master(L"A0", 1), power(L"B0", 1), x(L"1A", 1), y(L"1B", 1), z(L"1C", 1);
    const CDeviceIdentity lowerX(L"1a", 1);
    struct Case {
        const char* what;
        std::vector<CClockBranch> masterBranches, powerBranches;
        bool accepted;
        const wchar_t* message; // box or command line
    };
    const std::vector<Case> cases{
        {"as many loops", {branchOf({x}, master)}, {}, false, L"二级母钟接口箱的回路设备的数量与电源模块的不一致."},
        {"no loop", {}, {}, false, L"回路数量非法."},
        {"as many clocks", {branchOf({x}, master), branchOf({x, y}, master)},
         {branchOf({x}, power), branchOf({x}, power)}, false, L"二级母钟接口箱的第2个回路设备数量与电源模块的不一致."},
        {"the same clocks", {branchOf({x, y}, master)}, {branchOf({x, z}, power)}, false,
         L"二级母钟接口箱的第1个回路设备与电源模块的不一致."},
        {"handles compare exactly", {branchOf({x}, master)}, {branchOf({lowerX}, power)}, false,
         L"二级母钟接口箱的第1个回路设备与电源模块的不一致."},
        {"another order is only said", {branchOf({x, y}, master)}, {branchOf({y, x}, power)}, true,
         L"二级母钟接口箱的第1个回路设备顺序与电源模块的不一致, 系统图采用时钟回路作为绘制顺序"},
        {"matching loops", {branchOf({x, y}, master)}, {branchOf({x, y}, power)}, true, nullptr},
    };
    for (const Case& c : cases) {
        cad::UiDriver::current().clearTranscript();
        cad::CommandLine::instance().clearTranscript();
        EXPECT_EQ(CShiZhongSubwaySystemDrawingCmd::CompareBranches(c.masterBranches, c.powerBranches), c.accepted)
            << c.what;
        const std::vector<std::wstring> boxes = LinkDialogSupport::MessagesShown();
        if (!c.message)
            EXPECT_TRUE(boxes.empty() && transcript().empty()) << c.what;
        else if (c.accepted)
            EXPECT_TRUE(printed(c.message)) << c.what;
        else
            EXPECT_EQ(boxes, std::vector<std::wstring>{c.message}) << c.what;
    }
}

TEST_F(ClockDrawingTest, MetroRowsHangFromTheCabinetWithTheirBuses)
{
    // Cabinet 1000 x 2000 at scale 1: d = 300, rows 900 apart, the head
    // line 900 long, clocks 750 apart.
    const cad::ObjectId cabinet = boxBlock(L"机柜", 1000, 2000);
    const cad::ObjectId clockBlock = boxBlock(L"子钟", 200, 200);
    const CDeviceIdentity master = AddDevice(L"母钟接口箱", 9, 4001), power = AddDevice(L"电源模块", 9, 4002);
    const CDeviceIdentity first = clock(L"子钟", 4003, clockBlock), second = clock(L"子钟", 4003, clockBlock);
    const cad::Point3d P(100000, 50000, 0);
    Prepared<CShiZhongSubwaySystemDrawingCmd> command(1);
    command.mapDevices();
    // The second loop has no clock: no power point, so nothing runs to the
    // drawing's origin.
    command.DrawSystem(P, cabinet, {branchOf({first, second}, master), CClockBranch()},
                       {branchOf({first, second}, power), CClockBranch()});

    EXPECT_EQ(blockPositions(clockBlock),
              (std::vector<cad::Point3d>{{P.x + 2000 + 900 + 750, P.y + 1900, 0}, {P.x + 2000 + 900 + 1500, P.y + 1900, 0}}));
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        cad::Extents3d extents;
        if (entity->isKindOf(OstrelRDDevice::desc()) || entity->getGeomExtents(extents) != cad::Status::ok)
            continue;
        EXPECT_GT(extents.minPoint().x, P.x / 2) << entity->isA()->name();
        // The outlines of the junction dots stay on the current layer.
        if (!entity->isKindOf(cad::Circle::desc())) {
            EXPECT_EQ(entity->layer(), L"广播系统图") << entity->isA()->name();
        }
    }
    std::vector<CDeviceIdentity> sources;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
        cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
        std::vector<CDeviceIdentity> source;
        if (reference && reference->blockTableRecord() == clockBlock && !reference->isKindOf(OstrelRDDevice::desc()) &&
            CSystemDrawingUtil::GetSourceIdentities(id, source))
            sources.insert(sources.end(), source.begin(), source.end());
    }
    EXPECT_EQ(sources, (std::vector<CDeviceIdentity>{first, second})) << "each clock carries its plan device";
}

TEST_F(ClockDrawingTest, RailwayClocksWrapAfterTheRowLengthBesideTheCabinet)
{
    // A cabinet reference 10 x 20 at drawing scale 100, clock blocks 250
    // wide: the column unit is 3.
    const cad::ObjectId cabinet = boxBlock(L"国铁机柜", 1000, 2000);
    const cad::ObjectId clockBlock = boxBlock(L"子钟", 250, 250);
    const CDeviceIdentity master = AddDevice(L"母钟接口箱", 9, 4001);
    std::vector<CDeviceIdentity> clocks;
    for (int i = 0; i < 3; ++i)
        clocks.push_back(clock(L"子钟", 4003, clockBlock));
    Prepared<CShiZhongRailwaySystemDrawingCmd> command(100);
    command.mapDevices();
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    const double a = command.GetColumnUnit(devices);
    EXPECT_DOUBLE_EQ(a, 3.0);
    std::vector<CClockBranch> branches;
    for (const CDeviceIdentity& child : clocks)
        branches.push_back(branchOf({child}, master));
    command.DrawSystem({0, 0, 0}, cabinet, branches, a, 2, {L"电源", L"RVV-2*1.5", 8.0});

    const auto positions = blockPositions(clockBlock);
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(positions[0], cad::Point3d(22, 7, 0));
    EXPECT_EQ(positions[1], cad::Point3d(37, 7, 0));
    EXPECT_EQ(positions[2], cad::Point3d(22, -17, 0));
    std::vector<cad::Point3d> rectCentres;
    bool trunk = false;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
        if (cad::ObjectGuard<OstrelDeviceRect> rect(id, cad::OpenMode::forRead); rect) {
            rectCentres.push_back(rect->GetBasePoint());
            EXPECT_EQ(rect->GetName(), L"电源");
        }
        if (cad::ObjectGuard<cad::Line> line(id, cad::OpenMode::forRead); line)
            trunk = trunk || (line->startPoint() == cad::Point3d(10, 0, 0) && line->endPoint() == cad::Point3d(10, -5, 0));
    }
    ASSERT_EQ(rectCentres.size(), 3u);
    EXPECT_EQ(rectCentres[0], cad::Point3d(22, 2.5, 0));
    EXPECT_TRUE(trunk) << "the second row lies below the cabinet";
}

} // namespace
