#include "main/topology/CTopologyMap.h"

#include "TopologyTestGraphs.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Path = std::vector<int>;

// 0 -a- 1 -b- 3 and 0 -c- 2 -d- 3 with the given lengths; node 4 apart.
struct Diamond {
    CTopologyMap map;
    Diamond(double a, double b, double c, double d)
    {
        PrepareTopologyGrid(map, 100, 100);
        for (int i = 0; i < 5; ++i)
            AddTopologyNode(map, i * 10.0, 0);
        AddTopologyEdge(map, 0, 1, a);
        AddTopologyEdge(map, 1, 3, b);
        AddTopologyEdge(map, 0, 2, c);
        AddTopologyEdge(map, 2, 3, d);
    }
};

TEST(CTopologyMapPathTest, StartEqualToTargetIsAPathOfOneNode)
{
    Diamond graph(1, 1, 1, 1);
    Path path{7, 7};
    EXPECT_TRUE(graph.map.FindPath(2, 2, path));
    EXPECT_EQ(path, (Path{2}));
}

TEST(CTopologyMapPathTest, UnreachableTargetGivesFalseAndAnEmptyPath)
{
    Diamond graph(1, 1, 1, 1);
    Path path{7};
    EXPECT_FALSE(graph.map.FindPath(0, 4, path));
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(graph.map.FindPath(0, 99, path));
}

TEST(CTopologyMapPathTest, EqualRoutesKeepTheOneWhoseNodeWasReachedFirst)
{
    // Node 1 enters the open list before node 2: its route wins the tie.
    Diamond graph(1, 2, 1, 2);
    Path path;
    ASSERT_TRUE(graph.map.FindPath(0, 3, path));
    EXPECT_EQ(path, (Path{0, 1, 3}));
    // A shorter route through 2 still wins.
    Diamond shorter(1, 2, 1, 1.5);
    ASSERT_TRUE(shorter.map.FindPath(0, 3, path));
    EXPECT_EQ(path, (Path{0, 2, 3}));
}

TEST(CTopologyMapPathTest, ANodeWhoseDistanceIsLoweredKeepsItsFirstEntryOnTies)
{
    // From 0, node 3 enters first (length 3), then 1 and 2. Settling 1
    // lowers 3 to 2, level with 2; 3 entered earlier, so it settles before
    // 2 and 4 is reached through it; 2's equal route to 4 changes nothing.
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    for (int i = 0; i < 5; ++i)
        AddTopologyNode(map, i * 10.0, 0);
    AddTopologyEdge(map, 0, 3, 3);
    AddTopologyEdge(map, 0, 1, 1);
    AddTopologyEdge(map, 0, 2, 2);
    AddTopologyEdge(map, 1, 3, 1);
    AddTopologyEdge(map, 2, 4, 1);
    AddTopologyEdge(map, 3, 4, 1);
    Path path;
    ASSERT_TRUE(map.FindPath(0, 4, path));
    EXPECT_EQ(path, (Path{0, 1, 3, 4}));
}

TEST(CTopologyMapPathTest, SelfLoopsAreNeverFollowedAndZeroLengthLinksJoinAtEqualDistance)
{
    Diamond graph(1, 1, 5, 5);
    AddTopologyEdge(graph.map, 1, 1, 0);
    AddTopologyEdge(graph.map, 3, 4, 0);
    Path path;
    ASSERT_TRUE(graph.map.FindPath(0, 4, path));
    EXPECT_EQ(path, (Path{0, 1, 3, 4}));
}

TEST(CTopologyMapPathTest, SearchesAfterTheGraphGrewSeeEveryNode)
{
    Diamond graph(1, 1, 1, 1);
    Path path;
    ASSERT_TRUE(graph.map.FindPath(0, 3, path));
    const int added = AddTopologyNode(graph.map, 90, 90);
    AddTopologyEdge(graph.map, 3, added, 1);
    ASSERT_TRUE(graph.map.FindPath(0, added, path));
    EXPECT_EQ(path.back(), added);
}

// On graphs full of equal-length alternatives, every route equals the one of
// the linear open list node for node, and repeated searches on one map agree.
TEST(CTopologyMapPathTest, EveryRouteEqualsTheLinearListSearch)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        CTopologyMap map;
        BuildTieHeavyGraph(map, 14, seed);
        const int count = static_cast<int>(map.GetNodes().size());
        std::mt19937 random(seed * 7919);
        std::uniform_int_distribution<int> node(0, count - 1);
        for (int query = 0; query < 40; ++query) {
            const int from = node(random), to = node(random);
            Path fast, reference;
            const bool found = map.FindPath(from, to, fast);
            ASSERT_EQ(found, LinearListPath(map, from, to, reference)) << from << " -> " << to;
            ASSERT_EQ(fast, reference) << from << " -> " << to;
        }
    }
}

// Routes from a few starts asked for in turn, as a station's controllers
// feed their loops: the trees kept per start (more starts than are kept at
// once, so some are grown anew), each asked for near and far targets in
// any order, give every route the linear list's search gives, and those a
// map searching afresh for each route gives.
TEST(CTopologyMapPathTest, RoutesFromKeptTreesEqualASearchPerRoute)
{
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        CTopologyMap map;
        BuildTieHeavyGraph(map, 14, seed);
        const int count = static_cast<int>(map.GetNodes().size());
        std::mt19937 random(seed * 104729);
        std::uniform_int_distribution<int> node(0, count - 1);
        std::vector<int> starts;
        for (int i = 0; i < 11; ++i)
            starts.push_back(node(random));
        std::uniform_int_distribution<int> start(0, static_cast<int>(starts.size()) - 1);
        for (int query = 0; query < 300; ++query) {
            // Mostly a few starts, now and then any of them.
            const int from = starts[query % 50 < 40 ? query % 3 : start(random)];
            const int to = node(random);
            Path kept, reference, alone;
            const bool found = map.FindPath(from, to, kept);
            ASSERT_EQ(found, LinearListPath(map, from, to, reference)) << from << " -> " << to;
            ASSERT_EQ(kept, reference) << from << " -> " << to;
            CTopologyMap fresh;
            BuildTieHeavyGraph(fresh, 14, seed);
            ASSERT_EQ(fresh.FindPath(from, to, alone), found);
            ASSERT_EQ(alone, kept) << from << " -> " << to;
        }
    }
}

TEST(CTopologyMapPathTest, AKeptTreeIsGrownAnewOnceTheGraphChanges)
{
    // 0 -1- 1 -1- 3 and 0 -1- 2 -1- 3: node 3 is reached through 1.
    Diamond graph(1, 1, 1, 1);
    Path path;
    ASSERT_TRUE(graph.map.FindPath(0, 1, path));
    ASSERT_TRUE(graph.map.FindPath(0, 3, path));
    EXPECT_EQ(path, (Path{0, 1, 3}));
    // A shortcut through 2 and a new node behind 3.
    AddTopologyEdge(graph.map, 0, 3, 0.5);
    const int added = AddTopologyNode(graph.map, 90, 90);
    AddTopologyEdge(graph.map, 3, added, 1);
    ASSERT_TRUE(graph.map.FindPath(0, 3, path));
    EXPECT_EQ(path, (Path{0, 3}));
    ASSERT_TRUE(graph.map.FindPath(0, added, path));
    EXPECT_EQ(path, (Path{0, 3, added}));
}

}  // namespace
