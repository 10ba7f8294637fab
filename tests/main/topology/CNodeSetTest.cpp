#include "main/topology/CNodeSet.h"

#include "host/platform/CommandLineOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CNodeSet SetOf(const std::vector<cad::Point3d>& points)
{
    CNodeSet set;
    for (const cad::Point3d& point : points)
        set.Add(CNodeData(point.x, point.y, point.z));
    return set;
}

TEST(CNodeSetTest, FindWalksFromTheSearchPositionOnly)
{
    // Both within 0.01 of 5.000; the one at 4.995 lies before the position.
    const CNodeSet set = SetOf({{5.005, 1, 0}, {4.995, 1, 0}, {1, 1, 0}, {9, 1, 0}});
    EXPECT_EQ(set.Find({5.000, 1, 0}), 0);
    EXPECT_EQ(set.Find({4.995, 1, 0}), 1);
    EXPECT_EQ(set.Find({5.000, 1.5, 0}), -1);
    EXPECT_EQ(set.Find({9.0, 1, 0.009}), 3);
}

TEST(CNodeSetTest, SearchPositionsOfTheSortedIndex)
{
    EXPECT_EQ(CNodeSet().Search(3), 0u);
    EXPECT_EQ(SetOf({{2, 0, 0}}).Search(3), 1u);
    EXPECT_EQ(SetOf({{2, 0, 0}}).Search(2), 0u);
    const CNodeSet set = SetOf({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}});
    EXPECT_EQ(set.Search(0), 0u);
    EXPECT_EQ(set.Search(3.0005), 2u);
    EXPECT_EQ(set.Search(3.5), 3u);
    EXPECT_EQ(set.Search(6), 5u);
}

TEST(CNodeSetTest, PlanQueriesAndDistinctPoints)
{
    const CNodeSet set = SetOf({{1, 1, 0}, {1, 1, 3}, {1.005, 1, 6}, {2, 2, 0}, {1 + 1e-8, 1, 9}});
    EXPECT_EQ(set.FindAllInPlan({1, 1}).size(), 4u);
    EXPECT_TRUE(set.ExistsInPlan({2, 2.005}));
    EXPECT_FALSE(set.ExistsInPlan({3, 3}));
    const std::vector<cad::Point2d> points = set.GetDistinctPlanPoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].x, 1.005);
}

TEST(CNodeSetTest, ABadIndexIsReportedAndAnswersADefaultNode)
{
    std::wstring printed;
    cad::setCommandLineSink([&printed](const std::wstring& text) { printed += text; });
    const CNodeSet set = SetOf({{7, 7, 7}});
    const CNodeData node = set.GetNode(3);
    cad::setCommandLineSink(nullptr);
    EXPECT_EQ(printed, L"\nAssert宏生效.. index = 3 -- m_node.size() = 1");
    EXPECT_EQ(node.m_x, 0);
    EXPECT_EQ(set.GetNode(0).m_x, 7);
}

}  // namespace
