// Routes between device entities: the devices' nodes, the two messages of a
// device without node, and the picture of a search that found no route.
#include "main/topology/CTopologyMap.h"

#include "main/topology/TopologyTestGraphs.h"
#include "appcommon/DeviceDrawingTestSupport.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "entities/device/OstrelNodeLinkTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drawing units are millimetres at 1:1, so topology metres are drawing
// units / 1000: a corridor of nodes at x = 0, 10, 20 m (devices A, B, C at
// them) and a separate pair at y = 50 m (device D on the first, E off
// every node).
class CTopologyMapLinkRouteTest : public DeviceDrawingTest {
protected:
    void SetUp() override
    {
        DeviceDrawingTest::SetUp();
        OstrelNodeLinkTree::rxInit();
        cad::RxClass::buildClassHierarchy();
        map.ClearMappings();
        map.AppendDrawingMapping(cad::Point3d(0, 0, 0), cad::Point3d(100000, 100000, 0), 1);
        PrepareTopologyGrid(map, 100, 100);
        for (int i = 0; i < 3; ++i)
            AddTopologyNode(map, i * 10.0, 0);
        AddTopologyNode(map, 0, 50);
        AddTopologyNode(map, 10, 50);
        map.AddEdgeBetween(0, 1);
        map.AddEdgeBetween(1, 2);
        map.AddEdgeBetween(3, 4);
        a = Device(L"A", 0, 0);
        c = Device(L"C", 20000, 0);
        d = Device(L"D", 0, 50000);
        e = Device(L"E", 5000, 70000);
    }

    cad::ObjectId Device(const std::wstring& name, double x, double y)
    {
        return AddDevice(name, 1, 2, cad::Point3d(x, y, 0)).GetObjectId();
    }

    bool Route(cad::ObjectId first, cad::ObjectId second, bool drawSearch = false)
    {
        return map.CalculateLinkRoute(L"K", first, second, {}, false, drawSearch, error, length);
    }

    cad::ObjectIdArray Pictures() const
    {
        cad::ObjectIdArray pictures;
        for (const cad::ObjectId id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
            cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
            if (entity && entity->isKindOf(OstrelNodeLinkTree::desc()))
                pictures.push_back(id);
        }
        return pictures;
    }

    CTopologyMap map;
    cad::ObjectId a, c, d, e;
    std::wstring error;
    double length = -1;
};

TEST_F(CTopologyMapLinkRouteTest, DevicesAreJoinedFromTheNodesAtTheirPositions)
{
    EXPECT_TRUE(Route(a, c));
    EXPECT_DOUBLE_EQ(length, 20);
    EXPECT_TRUE(error.empty());
    CCableData route;
    ASSERT_TRUE(map.GetLinkRoute(L"K", route));
    EXPECT_EQ(route.m_path, (std::vector<std::int32_t>{0, 1, 2}));
}

TEST_F(CTopologyMapLinkRouteTest, ADeviceWithoutNodeSaysWhichOfTheTwoItIs)
{
    const struct {
        const char* name;
        cad::ObjectId first, second;
        const wchar_t* message;
    } cases[] = {
        {"first off every node", e, a, L"在拓扑关系中未找到第一个设备对应的节点."},
        {"first no device", cad::ObjectId(), a, L"在拓扑关系中未找到第一个设备对应的节点."},
        {"second off every node", a, e, L"在拓扑关系中未找到第二个设备对应的节点."},
        {"both off: the first is named", e, e, L"在拓扑关系中未找到第一个设备对应的节点."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        length = -1;
        EXPECT_FALSE(Route(test.first, test.second));
        EXPECT_EQ(error, test.message);
        EXPECT_EQ(length, 0);
        EXPECT_FALSE(map.HasLinkRoute(L"K"));
    }
}

TEST_F(CTopologyMapLinkRouteTest, AFailedSearchShownKeepsItsExploredTreeForTheCallerAndAFoundOneKeepsNothing)
{
    CDwgScaleUtil::SetScale(50, 100, db());
    EXPECT_FALSE(Route(a, d));
    EXPECT_EQ(error, L"指定的两个设备无路径连通");
    EXPECT_EQ(map.TakeSearchPicture(), nullptr) << "not kept unless asked";

    EXPECT_FALSE(Route(a, d, true));
    EXPECT_TRUE(Pictures().empty()) << "the map posts nothing itself";
    const std::unique_ptr<OstrelNodeLinkTree> picture = map.TakeSearchPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(map.TakeSearchPicture(), nullptr) << "taken once";
    // 100 drawing units at 1:1, so 2 at 1:50.
    EXPECT_DOUBLE_EQ(picture->GetLineWidth(), 2.0);
    WorldDrawRecorder drawn;
    picture->worldDraw(&drawn);
    // Nodes 1 and 2 were reached, each from the one before it, in drawing units.
    ASSERT_EQ(drawn.plines.size(), 2u);
    EXPECT_EQ(drawn.plines[0].points.front(), cad::Point3d(0, 0, 0));
    EXPECT_EQ(drawn.plines[1].points.back(), cad::Point3d(20000, 0, 0));

    EXPECT_TRUE(Route(a, c, true));
    EXPECT_EQ(map.TakeSearchPicture(), nullptr) << "a route found keeps no picture";
}

} // namespace
