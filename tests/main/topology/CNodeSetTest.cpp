#include "main/topology/CNodeSet.h"

#include "host/platform/CommandLineOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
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

// The rule Find answers by: walk the x-index from Search's position while x
// stays within 0.01 and take the first node within 0.01 in y and z. The
// index is kept beside the set as a plain vector, each node put where
// Search says as it is added.
class NodeSetBesideItsRule {
public:
    void Add(const cad::Point3d& point)
    {
        const std::size_t position = m_set.Search(point.x);
        m_order.insert(m_order.begin() + static_cast<std::ptrdiff_t>(position), static_cast<int>(m_points.size()));
        m_points.push_back(point);
        m_set.Add(CNodeData(point.x, point.y, point.z));
    }
    int Walked(const cad::Point3d& point) const
    {
        const auto near = [](double a, double b) { return std::fabs(a - b) < 0.01; };
        for (std::size_t position = m_set.Search(point.x);
             position < m_order.size() && near(m_points[static_cast<std::size_t>(m_order[position])].x, point.x); ++position) {
            const cad::Point3d& node = m_points[static_cast<std::size_t>(m_order[position])];
            if (near(node.y, point.y) && near(node.z, point.z))
                return m_order[position];
        }
        return -1;
    }
    const CNodeSet& Set() const { return m_set; }

private:
    CNodeSet m_set;
    std::vector<cad::Point3d> m_points;
    std::vector<int> m_order;
};

// Columns of ends sharing x, each taller than a chunk of the index, beside
// columns exactly 0.01 and 0.0001 away and a short chain of columns 0.0009
// apart (both of which the index keeps out of x order, so walks end inside
// a column); rows exactly 0.01 apart near the origin; columns and rows
// within 0.01 across a line of the set's filing cells; levels just within
// and exactly at 0.01. The ends come in a shuffled order and are looked up
// before they are added, as the topology build does, then looked up again
// from around.
TEST(CNodeSetTest, FindAnswersAsTheWalkWhereManyEndsShareX)
{
    const std::vector<double> tall{0.0, 0.01, -0.01, -0.0099, 0.0451, 0.05, 2.5, 2.5099, 1e6, 1e6 + 0.01};
    std::vector<double> rows{0.0, 0.01, 0.02, 0.0199, -0.01, 0.149, 0.15};
    for (int row = 1; row < 600; ++row)
        rows.push_back(row * 0.7);
    const std::vector<double> levels{3.0, 3.01, 3.0099};
    std::vector<cad::Point3d> ends;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < tall.size(); ++column)
            ends.emplace_back(tall[column], rows[row], levels[(row + column) % levels.size()]);
        for (int link = 0; row < 60 && link < 13; ++link)
            ends.emplace_back(7.0 + link * 0.0009, rows[row], levels[row % levels.size()]);
    }
    std::mt19937 random(3);
    std::shuffle(ends.begin(), ends.end(), random);

    NodeSetBesideItsRule nodes;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const int walked = nodes.Walked(ends[i]);
        ASSERT_EQ(nodes.Set().Find(ends[i]), walked) << "end " << i;
        // Now and then an end is added although found, as a set filled
        // without lookups has.
        if (walked < 0 || i % 97 == 0)
            nodes.Add(ends[i]);
    }
    const std::vector<cad::Vector3d> around{{0.0099, 0, 0}, {-0.01, 0, 0}, {0, 0.01, 0},   {0, -0.0099, 0},
                                            {0, 0, 0.01},   {0, 0, -0.0099}, {0.005, 0.005, 0.005}};
    for (const cad::Point3d& end : ends)
        for (const cad::Vector3d& offset : around)
            ASSERT_EQ(nodes.Set().Find(end + offset), nodes.Walked(end + offset)) << end.x << ", " << end.y << ", " << end.z;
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

// The rule: a node's plan point is kept unless a point kept before it lies
// within 1e-7 on both axes. Chains of points closer than that, points on
// cell edges, far and non-finite coordinates keep what the rule keeps.
TEST(CNodeSetTest, DistinctPointsKeepWhatTheRuleKeeps)
{
    const double step = 0.6e-7;
    std::vector<CNodeData> nodes;
    for (int i = 0; i < 6; ++i)
        nodes.emplace_back(5 + i * step, 5, 0);
    for (double edge : {1e-7, 2e-7 - 1e-12, 2e-7, 3e-7 + 1e-12})
        nodes.emplace_back(edge, -edge, 0);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grid(0, 40);
    for (int i = 0; i < 400; ++i)
        nodes.emplace_back(1000 + grid(random) * 0.4e-7, -1000 + grid(random) * 0.4e-7, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double odd : {1e300, 1e300, nan, nan, std::numeric_limits<double>::infinity()})
        nodes.emplace_back(odd, 1, 0);
    CNodeSet set;
    for (const CNodeData& node : nodes)
        set.Add(node);

    std::vector<cad::Point2d> expected;
    for (const CNodeData& node : nodes) {
        const bool taken = std::ranges::any_of(expected, [&](const cad::Point2d& kept) {
            return std::fabs(kept.x - node.m_x) < 1e-7 && std::fabs(kept.y - node.m_y) < 1e-7;
        });
        if (!taken)
            expected.emplace_back(node.m_x, node.m_y);
    }
    const std::vector<cad::Point2d> points = set.GetDistinctPlanPoints();
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (std::isnan(expected[i].x)) {
            EXPECT_TRUE(std::isnan(points[i].x)) << i;
            continue;
        }
        EXPECT_EQ(points[i].x, expected[i].x) << i;
        EXPECT_EQ(points[i].y, expected[i].y) << i;
    }
    // The chain keeps its first, third and fifth point; the far point once.
    EXPECT_EQ(points[1].x, 5 + 2 * step);
    EXPECT_EQ(std::ranges::count_if(points, [](const cad::Point2d& p) { return p.x == 1e300; }), 1);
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
