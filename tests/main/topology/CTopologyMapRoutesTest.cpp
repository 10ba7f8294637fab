/*
 * Checks how a topology map calculates routes, stores them under a link key and answers queries by
 * key, node and edge. A calculation does three separate things: it returns the length, stores the
 * path, and marks the edges it walked with the key. Without append, a key that already has a route
 * keeps it, while length and marks still come from the new search. Node and edge queries read the
 * marks, path queries the stored route, so the two can differ. Expected paths use node numbers and
 * rely on the order in which SetUp adds nodes and edges.
 */
#include "main/topology/CTopologyMap.h"

#include "TopologyTestGraphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Keys = std::vector<std::wstring>;
using Route = std::vector<std::int32_t>;

// A corridor 0 - 1 - 2 - 3 along x, 10 m per step, with node 4 above node 2
// at 3.2 m and node 5 apart; user node P1 stands over nodes 2 and 4.
class CTopologyMapRoutesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepareTopologyGrid(map, 100, 100);
        for (int i = 0; i < 4; ++i)
            AddTopologyNode(map, i * 10.0, 0);
        // Same plan position as node 2, so the user node P1 matches two nodes and needs an
        // elevation, or a rule, to choose between them.
        AddTopologyNode(map, 20, 0, 3.2);
        AddTopologyNode(map, 90, 90);
        for (int i = 0; i < 3; ++i)
            map.AddEdgeBetween(i, i + 1);
        map.AddEdgeBetween(2, 4);
        map.SetUserNode(L"P1", cad::Point3d(20, 0, 0));
        // P9 stands where no node is, for the case of a user node that cannot be resolved.
        map.SetUserNode(L"P9", cad::Point3d(55, 55, 0));
    }

    // Leaves the error text and the length in the fixture's members, where the next call
    // overwrites them.
    bool Calculate(const std::wstring& key, int from, int to, const Keys& vias = {}, bool append = false)
    {
        return map.CalculateNodeRoute(key, from, to, vias, append, error, length);
    }

    Route StoredPath(const std::wstring& key) const
    {
        CCableData route;
        map.GetLinkRoute(key, route);
        return route.m_path;
    }

    CTopologyMap map;
    std::wstring error;
    // Starts at a value no route can have, so an expected 0 proves that the call wrote it.
    double length = -1;
};

TEST_F(CTopologyMapRoutesTest, DevicesOnOneNodeHaveARouteOfFiveMetresOnNoEdge)
{
    // The result is a code: 0 for a route found, 2 further down for devices that are not
    // connected.
    EXPECT_EQ(map.FindShortestPath(L"A-B", 1, 1, false, error, length), 0);
    EXPECT_EQ(length, 5);
    // The node is listed twice, as start and as end. No edge is walked and so none is marked,
    // which is why the node reports no keys even though the route is stored.
    EXPECT_EQ(StoredPath(L"A-B"), (Route{1, 1}));
    EXPECT_EQ(map.GetLinkCableLength(L"A-B"), 5);
    Keys keys;
    EXPECT_TRUE(map.GetNodeLinkKeys(1, keys));
    EXPECT_TRUE(keys.empty());
}

TEST_F(CTopologyMapRoutesTest, UnconnectedDevicesStoreNothing)
{
    EXPECT_EQ(map.FindShortestPath(L"A-B", 0, 5, false, error, length), 2);
    EXPECT_EQ(error, L"指定的两个设备无路径连通");
    EXPECT_EQ(length, 0);
    EXPECT_FALSE(map.HasLinkRoute(L"A-B"));
    EXPECT_EQ(map.GetLinkCableLength(L"A-B"), 0);
}

TEST_F(CTopologyMapRoutesTest, ASecondCalculationWithoutAppendKeepsTheFirstRouteButMarksItsEdgesAgain)
{
    ASSERT_TRUE(Calculate(L"A-B", 0, 2));
    ASSERT_TRUE(Calculate(L"A-B", 0, 1));
    // The length returned belongs to the new search (0 to 1, 10 m), while the stored route keeps
    // its 20 m.
    EXPECT_EQ(length, 10);
    EXPECT_EQ(StoredPath(L"A-B"), (Route{0, 1, 2}));
    EXPECT_EQ(map.GetLinkCableLength(L"A-B"), 20);
    Keys keys;
    EXPECT_TRUE(map.GetEdgeLinkKeys(0, 1, keys));
    // Marks are not made distinct: edge 0-1 was walked by both calculations and lists the key
    // twice.
    EXPECT_EQ(keys, (Keys{L"A-B", L"A-B"}));
    // False both for two nodes without a common edge and for a node number that does not exist.
    EXPECT_FALSE(map.GetEdgeLinkKeys(0, 3, keys));
    EXPECT_FALSE(map.GetEdgeLinkKeys(0, 77, keys));
}

TEST_F(CTopologyMapRoutesTest, AppendedLegsListTheirJunctionOnce)
{
    ASSERT_TRUE(Calculate(L"A-B", 0, 1, {}, true));
    ASSERT_TRUE(Calculate(L"A-B", 1, 3, {}, true));
    EXPECT_EQ(StoredPath(L"A-B"), (Route{0, 1, 2, 3}));
    // With append the length is that of the whole chain, 10 + 20, not of the leg just added.
    EXPECT_EQ(length, 30);
}

// The route through via nodes is one stored route: what is stored, what the
// edges carry and the length returned all describe the whole chain.
TEST_F(CTopologyMapRoutesTest, ARouteThroughViaNodesIsStoredWhole)
{
    ASSERT_TRUE(Calculate(L"A-B", 0, 3, {L"P1(3.2)"}));
    // P1(3.2) is node 4, so the legs are 10 + 10 + 3.2 = 23.2 up to it and 3.2 + 10 = 13.2 on to
    // node 3.
    EXPECT_DOUBLE_EQ(length, 36.4);
    EXPECT_EQ(StoredPath(L"A-B"), (Route{0, 1, 2, 4, 2, 3}));
    EXPECT_DOUBLE_EQ(map.GetLinkCableLength(L"A-B"), length);
    CCableData route;
    ASSERT_TRUE(map.GetLinkRoute(L"A-B", route));
    EXPECT_DOUBLE_EQ(route.m_length, length);
    ASSERT_EQ(route.m_points.size(), route.m_path.size());
    EXPECT_EQ(route.m_points[3].z, 3.2);
    Keys keys;
    map.GetEdgeLinkKeys(2, 4, keys);
    // The riser is walked up and down again, and each pass leaves a mark.
    EXPECT_EQ(keys, (Keys{L"A-B", L"A-B"}));
    // A via node on a device's own node adds nothing.
    ASSERT_TRUE(Calculate(L"C-D", 2, 3, {L"P1(0)"}));
    EXPECT_EQ(StoredPath(L"C-D"), (Route{2, 3}));
    EXPECT_EQ(length, 10);
}

// One route has one length, whichever way it is searched and however it
// is added up: 2.8 + 7.175 + 0.8 m is 10.775 m, though the doubles summed
// from the other end give 10.774999999999999, which prints 10.77.
TEST(CTopologyMapRouteLengthTest, ARouteAddsUpToOneLengthInAnyOrder)
{
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    AddTopologyNode(map, 0, 0);
    const double steps[] = {2.8, 7.175, 0.8};
    for (int i = 0; i < 3; ++i) {
        AddTopologyNode(map, (i + 1) * 10.0, 0);
        // The lengths are given explicitly and differ from the 10 m between the nodes, so the sum
        // depends on these three values alone.
        AddTopologyEdge(map, i, i + 1, steps[i]);
    }
    std::wstring error;
    double forward = -1, backward = -1, appended = -1;
    ASSERT_TRUE(map.CalculateNodeRoute(L"A-B", 0, 3, {}, false, error, forward));
    ASSERT_TRUE(map.CalculateNodeRoute(L"B-A", 3, 0, {}, false, error, backward));
    // Builds the same route from its far end in two appended legs, 0.8 first and then 7.175 + 2.8,
    // which is another order of adding.
    ASSERT_TRUE(map.CalculateNodeRoute(L"C-D", 3, 2, {}, true, error, appended));
    ASSERT_TRUE(map.CalculateNodeRoute(L"C-D", 2, 0, {}, true, error, appended));
    for (const double length : {forward, backward, appended, map.GetLinkCableLength(L"A-B"),
                                map.GetLinkCableLength(L"B-A"), map.GetLinkCableLength(L"C-D")})
        EXPECT_EQ(length, 10.775);
}

// One via text with the node it should resolve to, or the message expected when it is refused.
struct ViaCase {
    const char* name;
    const wchar_t* via;
    int node;  // -1: refused
    const wchar_t* error;
};

class CTopologyMapViaTest : public CTopologyMapRoutesTest, public ::testing::WithParamInterface<ViaCase> {};

TEST_P(CTopologyMapViaTest, ViaTextsNameAUserNodeAndMaybeItsElevation)
{
    const ViaCase& c = GetParam();
    const std::optional<int> node = map.ResolveViaNode(c.via, error);
    // A refused text gives an empty optional, mapped here to the -1 of the table.
    EXPECT_EQ(node.value_or(-1), c.node);
    EXPECT_EQ(error, c.node < 0 ? c.error : L"");
}

// An elevation is read only from a text that ends in a closing parenthesis and has a name before
// the opening one; otherwise the whole text is the name. The name is checked first, so P2()
// complains about P2 and not about the empty elevation. P1(1) fails because P1's nodes lie at 0
// and 3.2.
INSTANTIATE_TEST_SUITE_P(Texts, CTopologyMapViaTest,
    ::testing::Values(
        ViaCase{"PlainNameTakesTheHighestNode", L"P1", 4, L""},
        ViaCase{"ElevationZero", L"P1(0)", 2, L""},
        ViaCase{"ElevationOfNoNode", L"P1(1)", -1, L"P1(1)用户节点的标高不是有效的节点标高."},
        ViaCase{"EmptyElevation", L"P1()", -1, L"P1()中缺少有效的标高."},
        ViaCase{"NoClosingParenthesisIsAPlainName", L"P1(3.5", -1, L"P1(3.5不是有效的用户节点."},
        ViaCase{"LeadingParenthesisIsAPlainName", L"(3.5)", -1, L"(3.5)不是有效的用户节点."},
        ViaCase{"UnknownNameBeforeItsElevation", L"P2()", -1, L"P2不是有效的用户节点."},
        ViaCase{"UserNodeOnNoNode", L"P9", -1, L"P9用户节点的位置不在任何的节点处."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CTopologyMapRoutesTest, ABadViaTextStoresNothing)
{
    // The first via node is valid, yet the bad second one leaves no partial route behind.
    EXPECT_FALSE(Calculate(L"A-B", 0, 3, {L"P1", L"P2"}));
    EXPECT_EQ(error, L"P2不是有效的用户节点.");
    EXPECT_EQ(length, 0);
    EXPECT_FALSE(map.HasLinkRoute(L"A-B"));
    // Node 4 can be reached from 0 but node 5 not from node 4. Edge 0-1 stays unmarked, so a leg
    // already found must not mark its edges before the rest are found.
    EXPECT_FALSE(Calculate(L"A-B", 0, 5, {L"P1"}));
    EXPECT_EQ(error, L"指定的两个设备无路径连通");
    Keys keys;
    map.GetEdgeLinkKeys(0, 1, keys);
    EXPECT_TRUE(keys.empty());
}

TEST_F(CTopologyMapRoutesTest, NodeKeysAreDistinctInKeyOrder)
{
    ASSERT_TRUE(Calculate(L"B", 0, 2));
    ASSERT_TRUE(Calculate(L"A", 1, 3));
    ASSERT_TRUE(Calculate(L"B", 1, 4));
    Keys keys;
    EXPECT_TRUE(map.GetNodeLinkKeys(2, keys));
    // Both routes of B pass node 2, but a node query reports a key once and sorts the keys.
    EXPECT_EQ(keys, (Keys{L"A", L"B"}));
    EXPECT_FALSE(map.GetNodeLinkKeys(-1, keys));
    EXPECT_TRUE(map.GetLinkKeysOfEdge(1, keys));
    // Edge 1 joins nodes 1 and 2. An edge query keeps repeats and the order of calculation, unlike
    // the node query above.
    EXPECT_EQ(keys, (Keys{L"B", L"A", L"B"}));
}

TEST_F(CTopologyMapRoutesTest, KeysAreOrderedByUtf16CodeUnits)
{
    // U+1F600 is a surrogate pair (D83D DE00), below U+FFFD in UTF-16.
    const std::wstring smiley(1, static_cast<wchar_t>(0x1F600));
    // By plain character value U+FFFD would come before U+1F600; by code units D83D is below FFFD,
    // so the pair comes first.
    const std::wstring replacement(1, static_cast<wchar_t>(0xFFFD));
    // Calculated in the reverse of the expected order, so that insertion order cannot pass for
    // sorting.
    for (const std::wstring& key : {replacement, smiley, std::wstring(L"Z")})
        ASSERT_TRUE(Calculate(key, 0, 1));
    Keys keys;
    EXPECT_TRUE(map.GetLinkKeys(keys));
    EXPECT_EQ(keys, (Keys{L"Z", smiley, replacement}));
}

TEST_F(CTopologyMapRoutesTest, KeysOfTheSameUtf16UnitsAreOneLink)
{
    // U+1F600 as one character and as its two surrogates: the file writes
    // both as D83D DE00, so they name one link, which keeps its first key.
    const std::wstring whole(1, static_cast<wchar_t>(0x1F600));
    const std::wstring halves{static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};
    ASSERT_TRUE(Calculate(halves, 0, 1));
    ASSERT_TRUE(Calculate(whole, 0, 3));
    // The route stored under the two halves is found by the whole character, and without append it
    // is kept; the 30 m belong to the new search.
    EXPECT_EQ(StoredPath(whole), (Route{0, 1}));
    EXPECT_EQ(length, 30.0);
    // Appending under the other spelling extends the same route: 0-1 plus 1-2-3.
    ASSERT_TRUE(Calculate(whole, 1, 3, {}, true));
    EXPECT_EQ(StoredPath(halves), (Route{0, 1, 2, 3}));
    EXPECT_EQ(length, 30.0);
    Keys keys;
    EXPECT_TRUE(map.GetLinkKeys(keys));
    EXPECT_EQ(keys, (Keys{halves}));
}

}  // namespace
