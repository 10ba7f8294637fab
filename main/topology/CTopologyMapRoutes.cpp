/*
 * Calculates routes between nodes, stores them by key in m_routes, and answers questions about
 * them: lengths, entities, and the keys that pass an edge or node. CalculateLinkRoute turns
 * devices into nodes; CalculateNodeRoute resolves the vias, searches the legs one after another,
 * marks the edges and stores the chain. The marks are first collected in compact buffers and moved
 * to the edges' own key lists by SettleRouteMarks, which has to run before m_routeKeys is read. A
 * search that fails can leave a picture of what it reached, to be fetched with TakeSearchPicture.
 */
#include "main/topology/CTopologyMap.h"
#include "main/topology/CRouteLength.h"
#include "main/topology/Utf16KeyLess.h"

#include "appcommon/CDeviceUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "entities/device/OstrelNodeLinkTree.h"
#include "host/database/Database.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace {
constexpr double kSameNodeRouteLength = 5.0;
constexpr double kViaElevationTolerance = 1e-5;
// The search picture's lines are 100 drawing units wide at 1:1.
constexpr double kSearchPictureWidth = 100.0;

// The key does not depend on the order of the nodes: (7, 3) and (3, 7) both put 3 in the high half
// and 7 in the low one. Going through 32 unsigned bits keeps a negative index from spreading its
// sign into the other half.
std::uint64_t NodePairKey(std::int32_t a, std::int32_t b)
{
    const auto low = static_cast<std::uint32_t>(std::min(a, b));
    const auto high = static_cast<std::uint32_t>(std::max(a, b));
    return (static_cast<std::uint64_t>(low) << 32) | high;
}

// Appends a path to a route, listing the junction node once.
template <class Route>
void AppendPathToRoute(Route& route, const std::vector<int>& path)
{
    // With 1, 2, 3 in the route and the path 3, 4, copying starts at 4 and gives 1, 2, 3, 4. If
    // the ends differ, the path is appended whole.
    auto from = path.begin();
    if (!route.empty() && from != path.end() && route.back() == *from)
        ++from;
    route.insert(route.end(), from, path.end());
}

// "name(elevation)" with the parenthesis after the first character and
// before the last; anything else is a plain name.
bool SplitViaElevation(const std::wstring& via, std::wstring& name, std::wstring& elevation)
{
    // "A(3.5)" splits into A and 3.5, while "(3.5)" and "A(3.5" stay plain names. "A()" does
    // split, with an empty elevation, which ResolveViaNode then refuses with its own message. The
    // outputs are not written when the result is false.
    const std::size_t open = via.find(L'(');
    if (open == std::wstring::npos || open < 1 || open + 1 >= via.size() || via.back() != L')')
        return false;
    name = via.substr(0, open);
    elevation = via.substr(open + 1, via.size() - open - 2);
    return true;
}
}  // namespace

int CTopologyMap::FindShortestPath(const std::wstring& key, int from, int to, bool append, std::wstring& error, double& length)
{
    // 0 means that a route was found, 2 that none was.
    return CalculateNodeRoute(key, from, to, {}, append, error, length) ? 0 : 2;
}

bool CTopologyMap::CalculateLinkRoute(const std::wstring& key, cad::ObjectId firstDevice, cad::ObjectId secondDevice,
    const std::vector<std::wstring>& vias, bool append, bool drawSearch, std::wstring& error, double& length)
{
    length = 0;
    // The first device is looked up first, so when both are missing the error is about that one.
    const std::optional<int> from = FindDeviceNode(firstDevice, L"在拓扑关系中未找到第一个设备对应的节点.", error);
    if (!from)
        return false;
    const std::optional<int> to = FindDeviceNode(secondDevice, L"在拓扑关系中未找到第二个设备对应的节点.", error);
    if (!to)
        return false;
    return CalculateNodeRoute(key, *from, *to, vias, append, error, length, drawSearch);
}

std::optional<int> CTopologyMap::FindDeviceNode(cad::ObjectId device, const wchar_t* missingMessage, std::wstring& error) const
{
    cad::Point3d position;
    // Device positions are looked up through mapping 0, so without that mapping no device is
    // found. A device without a position and one without a node at its position give the same
    // message.
    const int node = CDeviceUtil::GetDevicePositionById(device, position) ? FindNode(position, 0) : -1;
    if (node >= 0)
        return node;
    error = missingMessage;
    return std::nullopt;
}

// Nothing is marked or stored until the vias are resolved and the legs found, so a failure leaves
// an earlier route under the key as it was.
bool CTopologyMap::CalculateNodeRoute(const std::wstring& key, int from, int to, const std::vector<std::wstring>& vias,
    bool append, std::wstring& error, double& length, bool drawSearch)
{
    length = 0;
    error.clear();
    // The stops, chain and leg live in m_routeWork so that their memory is reused from call to
    // call. Their contents hold only until the next calculation.
    std::vector<int>& stops = m_routeWork.stops;
    stops.assign(1, from);
    for (const std::wstring& via : vias) {
        const std::optional<int> node = ResolveViaNode(via, error);
        if (!node)
            return false;
        stops.push_back(*node);
    }
    stops.push_back(to);
    // True only if the vias lie on the start node too; going out to a via and back is a real
    // route.
    const bool sameNode = std::all_of(stops.begin(), stops.end(), [from](int stop) { return stop == from; });
    // The legs are searched first and stored together, so that the stored
    // route, its length and the edges' keys all describe the whole chain.
    std::vector<int>& chain = m_routeWork.chain;
    chain.clear();
    // The node is listed twice so that the path has one step. GetLinkSegmentLengths recognises
    // this form and gives it the fixed length of 5.
    if (sameNode)
        chain = {from, from};
    for (std::size_t i = 0; !sameNode && i + 1 < stops.size(); ++i) {
        std::vector<int>& leg = m_routeWork.leg;
        // Equal neighbouring stops need no search: 4, 4, 9 is searched only from 4 to 9.
        if (stops[i] == stops[i + 1])
            continue;
        if (!FindPath(stops[i], stops[i + 1], leg)) {
            // The picture is read from the tree of the last search, so it has to be made before
            // another search takes its place.
            if (drawSearch)
                m_searchPicture = MakeSearchPicture();
            error = L"指定的两个设备无路径连通";
            return false;
        }
        // The first leg is taken over by a swap instead of a copy; FindPath clears what is left in
        // leg before it is filled again.
        if (chain.empty())
            chain.swap(leg);
        else
            AppendPathToRoute(chain, leg);
    }
    // The marking comes before the storing because it also measures the chain and brings the
    // adjacency up to date, which StoreRoute needs when it measures an appended route.
    const double chainLength = MarkRouteEdges(key, chain);
    StoreRoute(key, chain, append, sameNode, sameNode ? kSameNodeRouteLength : chainLength, length);
    return true;
}

// The name leads to a position in plan, where several nodes can lie above each other. Without an
// elevation the highest of them is taken; with one, the node has to match it within 1e-5. The
// result is empty, with the error set, if any of these steps fails.
std::optional<int> CTopologyMap::ResolveViaNode(const std::wstring& via, std::wstring& error) const
{
    std::wstring name, elevationText;
    const bool withElevation = SplitViaElevation(via, name, elevationText);
    if (!withElevation)
        name = via;
    const auto userNode = m_userNodes.find(name);
    if (userNode == m_userNodes.end()) {
        error = cad::format(L"%s不是有效的用户节点.", name.c_str());
        return std::nullopt;
    }
    // Tested before the conversion, so that a missing elevation is reported as such and not
    // compared as a number.
    if (withElevation && elevationText.empty()) {
        error = cad::format(L"%s中缺少有效的标高.", via.c_str());
        return std::nullopt;
    }
    const std::vector<int> candidates = FindNodesInPlan(userNode->second.x, userNode->second.y);
    if (candidates.empty()) {
        error = cad::format(L"%s用户节点的位置不在任何的节点处.", name.c_str());
        return std::nullopt;
    }
    if (!withElevation) {
        int highest = candidates.front();
        for (int node : candidates) {
            // The strict comparison keeps the first of several nodes at the same height.
            if (m_nodes[static_cast<std::size_t>(node)].m_z > m_nodes[static_cast<std::size_t>(highest)].m_z)
                highest = node;
        }
        return highest;
    }
    const double elevation = CConvertUtil::ToDouble(elevationText);
    for (int node : candidates) {
        if (std::fabs(m_nodes[static_cast<std::size_t>(node)].m_z - elevation) < kViaElevationTolerance)
            return node;
    }
    error = cad::format(L"%s用户节点的标高不是有效的节点标高.", via.c_str());
    return std::nullopt;
}

// A new key takes the path as it is. A known key without append keeps its stored route, and with
// append it is extended by the path.
void CTopologyMap::StoreRoute(const std::wstring& key, const std::vector<int>& path, bool append, bool sameNode,
    double pathLength, double& length)
{
    const auto [route, added] = m_routes.Emplace(key);
    if (!added && !append) {
        // The route stored first stays; the caller learns the new one's length.
        length = pathLength;
        return;
    }
    AppendPathToRoute(route->path, path);
    // Its points are its nodes' from now on.
    route->points.clear();
    // After an extension the joined path is measured as a whole: 1, 2, 3 extended by 3, 4 is
    // measured over the steps 1-2, 2-3 and 3-4. The adjacency must be current for that.
    length = added || sameNode ? pathLength : RouteLength(route->path);
    route->length = length;
}

// Marks the edges and adds up their lengths in one pass, so that each step is looked up only once.
// Steps without an edge are passed over, and a step from a node to itself counts as one, so a
// same-node route leaves no mark.
double CTopologyMap::MarkRouteEdges(const std::wstring& key, const std::vector<int>& path)
{
    EnsureAdjacency();
    const auto marks = m_routeMarks.size();
    // This is the index the key will get if it is added below. It is added only when there is a
    // mark to refer to it, which keeps the indices and m_routeMarkKeyEnds in step.
    const auto keyIndex = static_cast<std::int32_t>(m_routeMarkKeyEnds.size());
    CRouteLength length;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const std::int32_t step = FirstAdjacentTo(path[i], path[i + 1]);
        if (step >= 0) {
            const Adjacent& adjacent = m_adjacent[static_cast<std::size_t>(step)];
            m_routeMarks.push_back({adjacent.edge, keyIndex});
            length.Add(adjacent.length);
        }
    }
    if (m_routeMarks.size() != marks) {
        m_routeMarkText += key;
        m_routeMarkKeyEnds.push_back(m_routeMarkText.size());
    }
    return length.Metres();
}

// Hands the collected marks over to the edges in the order they were made. Clearing them
// afterwards keeps a second call from adding the same keys again. An edge that a route passes
// twice gets the key twice.
void CTopologyMap::SettleRouteMarks() const
{
    for (const RouteMark& mark : m_routeMarks) {
        const auto index = static_cast<std::size_t>(mark.key);
        // The keys stand end to end in one string and only their ends are kept. After "AB" and
        // "CDE" the ends are 2 and 5, so the second key starts at 2 and has 3 characters.
        const std::size_t begin = index == 0 ? 0 : m_routeMarkKeyEnds[index - 1];
        m_edges[static_cast<std::size_t>(mark.edge)].m_routeKeys.emplace_back(
            m_routeMarkText, begin, m_routeMarkKeyEnds[index] - begin);
    }
    ClearRouteMarks();
}

// The three buffers must be emptied together, as the marks refer to the ends by index and the ends
// to positions in the text.
void CTopologyMap::ClearRouteMarks() const
{
    m_routeMarks.clear();
    m_routeMarkKeyEnds.clear();
    m_routeMarkText.clear();
}

// Reads the adjacency without bringing it up to date, as a const method cannot rebuild it. Steps
// without an edge add nothing.
double CTopologyMap::RouteLength(const std::vector<std::int32_t>& path) const
{
    CRouteLength length;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const std::int32_t step = FirstAdjacentTo(path[i], path[i + 1]);
        if (step >= 0)
            length.Add(m_adjacent[static_cast<std::size_t>(step)].length);
    }
    return length.Metres();
}

int CTopologyMap::FirstEdgeJoining(int a, int b) const
{
    // The index of node pairs is completed on demand, with only the edges added since the last
    // call. An edge already counted is not read again, so changing its ends later would not reach
    // the index. emplace keeps the first edge of a pair, which is the one with the lowest number.
    for (; m_pairEdgeCount < m_edges.size(); ++m_pairEdgeCount) {
        const CEdgeData& edge = m_edges[m_pairEdgeCount];
        m_pairEdges.emplace(NodePairKey(edge.m_start, edge.m_end), static_cast<std::int32_t>(m_pairEdgeCount));
    }
    const auto found = m_pairEdges.find(NodePairKey(a, b));
    return found == m_pairEdges.end() ? -1 : found->second;
}

double CTopologyMap::GetLinkCableLength(const std::wstring& key) const
{
    std::vector<double> lengths;
    GetLinkSegmentLengths(key, lengths);
    CRouteLength sum;
    for (double length : lengths)
        sum.Add(length);
    return sum.Metres();
}

// Gives one length per step of the path. An unknown key also gives true, with an empty list.
bool CTopologyMap::GetLinkSegmentLengths(const std::wstring& key, std::vector<double>& lengths) const
{
    lengths.clear();
    const CTopologyRouteStore::Entry* stored = m_routes.Find(key);
    if (stored == nullptr)
        return true;
    const std::vector<std::int32_t>& nodes = stored->second.path;
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        const int a = nodes[i], b = nodes[i + 1];
        // The edge's own length comes first, then the fixed 5 for a path that is one node listed
        // twice, then the straight distance between the nodes. A step with an invalid node counts
        // as 0, so that the lengths stay aligned with the steps.
        const int edge = FirstEdgeJoining(a, b);
        if (edge >= 0)
            lengths.push_back(m_edges[static_cast<std::size_t>(edge)].m_length);
        else if (nodes.size() == 2 && a == b)
            lengths.push_back(kSameNodeRouteLength);
        else if (IsNodeIndex(a) && IsNodeIndex(b))
            lengths.push_back(m_nodes[static_cast<std::size_t>(a)].GetPoint().distanceTo(m_nodes[static_cast<std::size_t>(b)].GetPoint()));
        else
            lengths.push_back(0);
    }
    return true;
}

bool CTopologyMap::GetLinkRoute(const std::wstring& key, CCableData& route) const
{
    const CTopologyRouteStore::Entry* stored = m_routes.Find(key);
    if (stored == nullptr)
        return false;
    route = CTopologyRouteStore::ToCableData(*stored, m_nodes);
    return true;
}

// The keys are added to what the list already holds. The result tells whether there are routes at
// all.
bool CTopologyMap::GetLinkKeys(std::vector<std::wstring>& keys) const
{
    for (const CTopologyRouteStore::Entry* entry : m_routes.InKeyOrder())
        keys.push_back(entry->first);
    return !m_routes.IsEmpty();
}

// Appends as well, so a caller that reuses the vector has to empty it first.
void CTopologyMap::GetAllLinkRoutes(std::vector<CCableData>& routes) const
{
    for (const CTopologyRouteStore::Entry* entry : m_routes.InKeyOrder())
        routes.push_back(CTopologyRouteStore::ToCableData(*entry, m_nodes));
}

// The result is true even for an edge index out of range; the list is then empty.
bool CTopologyMap::GetLinkKeysOfEdge(int edge, std::vector<std::wstring>& keys) const
{
    keys.clear();
    SettleRouteMarks();
    if (edge >= 0 && static_cast<std::size_t>(edge) < m_edges.size())
        keys = m_edges[static_cast<std::size_t>(edge)].m_routeKeys;
    return true;
}

bool CTopologyMap::GetEdgeLinkKeys(int a, int b, std::vector<std::wstring>& keys) const
{
    keys.clear();
    if (!IsNodeIndex(a) || !IsNodeIndex(b))
        return false;
    const int edge = GetEdgeIndex(a, b);
    if (edge < 0)
        return false;
    // Without this, routes calculated since the last settling would be missing from the edge's
    // keys.
    SettleRouteMarks();
    keys = m_edges[static_cast<std::size_t>(edge)].m_routeKeys;
    return true;
}

bool CTopologyMap::GetNodeLinkKeys(int node, std::vector<std::wstring>& keys) const
{
    keys.clear();
    if (!IsNodeIndex(node))
        return false;
    // A route through a node usually uses two of its edges, so the keys of its edges are merged
    // and repeated ones dropped.
    keys = DistinctSortedKeys(m_nodes[static_cast<std::size_t>(node)].m_edges);
    return true;
}

bool CTopologyMap::GetEdgeLinkKeys(const cad::Point3d& pointA, int drawingA, const cad::Point3d& pointB, int drawingB,
    std::vector<std::wstring>& keys) const
{
    keys.clear();
    // The two points may lie on different drawings; both are converted to the topology plane
    // before the edge between them is sought.
    const int a = FindNode(pointA, drawingA);
    const int b = FindNode(pointB, drawingB);
    if (a < 0 || b < 0)
        return false;
    return GetEdgeLinkKeys(a, b, keys);
}

bool CTopologyMap::GetLinkKeysAtPoint(const cad::Point3d& point, int drawing, std::vector<std::wstring>& keys) const
{
    keys.clear();
    const int node = FindNode(point, drawing);
    return node >= 0 && GetNodeLinkKeys(node, keys);
}

// The ids follow the order of the route, and an entity belonging to several of its edges is listed
// once for each. An unknown key or no working database gives true with an empty list.
bool CTopologyMap::GetLinkRouteEntityIds(const std::wstring& key, cad::ObjectIdArray& ids) const
{
    ids.clear();
    const CTopologyRouteStore::Entry* stored = m_routes.Find(key);
    cad::Database* database = cad::workingDatabase();
    if (stored == nullptr || database == nullptr)
        return true;
    const std::vector<std::int32_t>& path = stored->second.path;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const int edge = GetEdgeIndex(path[i], path[i + 1]);
        if (edge < 0)
            continue;
        for (std::int32_t record : m_edges[static_cast<std::size_t>(edge)].m_entities) {
            const cad::ObjectId id = CDwgDatabaseUtil::HandleToObjectId(m_entities[static_cast<std::size_t>(record)].m_handle, database);
            // A handle that leads to no object in the working database is left out.
            if (!id.isNull())
                ids.push_back(id);
        }
    }
    return true;
}

std::vector<std::wstring> CTopologyMap::DistinctSortedKeys(const std::vector<std::int32_t>& edges) const
{
    // The set both drops repeated keys and puts them in the order of Utf16KeyLess.
    std::set<std::wstring, Utf16KeyLess> keys;
    SettleRouteMarks();
    for (std::int32_t edge : edges) {
        for (const std::wstring& key : m_edges[static_cast<std::size_t>(edge)].m_routeKeys)
            keys.insert(key);
    }
    return {keys.begin(), keys.end()};
}

// The caller becomes the owner. A second call gives null until another failed search has left a
// picture.
std::unique_ptr<OstrelNodeLinkTree> CTopologyMap::TakeSearchPicture()
{
    return std::move(m_searchPicture);
}

// Draws one line from each settled node to its predecessor, in drawing coordinates. The start has
// no predecessor and gets no line of its own, and nodes reached but not settled are left out.
std::unique_ptr<OstrelNodeLinkTree> CTopologyMap::MakeSearchPicture() const
{
    int infoScale = 1;
    CDwgScaleUtil::GetCurDwgInfoScale(infoScale);
    auto picture = std::make_unique<OstrelNodeLinkTree>();
    // At scale 100 the width is 100 / 100 = 1. A scale of zero or less counts as 1, which avoids a
    // division by zero.
    picture->SetLineWidth(kSearchPictureWidth / (infoScale > 0 ? infoScale : 1));
    for (std::size_t i = 0; i < m_lastSearch->ReachedCount(); ++i) {
        const int node = m_lastSearch->Reached(i);
        const int previous = m_lastSearch->Previous(node);
        if (IsSettled(node) && previous >= 0)
            picture->AppendNodes(GetNodePoint(previous, true), GetNodePoint(node, true));
    }
    return picture;
}
