#include "TopologyBuildTestSupport.h"

#include "appcommon/CEntityUtility.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using RouteRebuildTest = TopologyBuildTest;

// A rebuild numbers the nodes anew (a tray listed first takes the first
// numbers); a kept route is found again by the points it was computed on,
// not by its old node numbers.
TEST_F(RouteRebuildTest, AKeptRouteFindsItsNodesByItsOldPoints)
{
    const cad::ObjectId first = addTray({0, 0, 0}, {10000, 0, 0});
    const cad::ObjectId second = addTray({10000, 0, 0}, {10000, 8000, 0});
    const cad::ObjectId apart = addTray({30000, 0, 0}, {40000, 0, 0});
    ASSERT_TRUE(map_.BuildFromEntities({first, second}, relocations_));
    std::wstring error;
    double length = 0;
    const int start = node({0, 0, 0});
    ASSERT_TRUE(map_.CalculateNodeRoute(L"1-2", start, node({10000, 8000, 0}), {}, false, error, length));
    const std::vector<cad::Point3d> corners = {{0, 0, 0}, {10000, 0, 0}, {10000, 8000, 0}};

    map_.BuildFromEntities({apart, first, second}, relocations_);
    ASSERT_NE(node({0, 0, 0}), start) << "the rebuild was to number the nodes anew";
    CCableData route;
    ASSERT_TRUE(map_.GetLinkRoute(L"1-2", route));
    ASSERT_EQ(route.m_path.size(), corners.size());
    ASSERT_EQ(route.m_points.size(), corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_EQ(route.m_path[i], node(corners[i])) << i;
        EXPECT_TRUE(route.m_points[i].isEqualTo(map_.ToTopologyPoint(0, corners[i]))) << i;
    }
    std::vector<std::wstring> keys;
    map_.GetNodeLinkKeys(node({10000, 8000, 0}), keys);
    EXPECT_EQ(keys, std::vector<std::wstring>{L"1-2"});
}

}  // namespace
