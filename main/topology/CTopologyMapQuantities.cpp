/*
 * Works out two kinds of results from the topology graph: pipe amounts along a stored route, and a
 * numbered tree of the devices reachable from a root. For the pipes, the route's steps are looked
 * up as edges and their pipe entities are read from the working database. For the tree,
 * PlaceDevice must have filled the two device maps first; NumberTargetsFromRoot then searches
 * outward from the root, derives lengths and parents from the search tree in m_search, and passes
 * the list to NumberChildren for the codes.
 */
#include "main/topology/CTopologyMap.h"

#include "appcommon/CCalculateExpresstionUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/geometry/CMathUtil.h"
#include "entities/device/OstrelCablePath.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace {
constexpr double kPlanCoincidence = 1e-4;
constexpr double kPipeRoundingTolerance = 0.0001;

bool SameTextIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    // The sizes are compared first because std::equal with three iterators reads as many
    // characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
        return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
    });
}

// Types that differ only in case share one entry, which keeps the spelling met first. Entries stay
// in the order in which their types first appear.
void AddPipeQuantity(std::vector<CPipeQuantity>& quantities, const std::wstring& type, double quantity)
{
    const auto same = std::find_if(quantities.begin(), quantities.end(),
        [&type](const CPipeQuantity& entry) { return SameTextIgnoringCase(entry.m_pipeType, type); });
    if (same != quantities.end())
        same->m_quantity += quantity;
    else
        quantities.emplace_back(type, quantity);
}

// The pipe amount of one step: its length through the pipe's formula,
// rounded up to a whole number.
double PipeStepQuantity(const OstrelCablePath& pipe, double length)
{
    double quantity = length;
    const std::wstring formula = pipe.GetFormula();
    if (!formula.empty())
        quantity = CCalculateExpresstionUtil::Calculate(CStringUtil::Replace(formula, L"[数量]", CConvertUtil::ToString(length, 2, false)));
    // Rounding is done per step and not on the total: two steps of 2.3 give 3 + 3 = 6, not 5.
    return CMathUtil::RoundUpToInteger(quantity, kPipeRoundingTolerance);
}
}  // namespace

// A riser is a pair of nodes at the same place in plan, within 1e-4 in x and in y, whose edge is
// of the link kind. The length is 0 when the result is false.
bool CTopologyMap::GetVerticalEdgeLength(int a, int b, double& length) const
{
    length = 0;
    if (!IsNodeIndex(a) || !IsNodeIndex(b))
        return false;
    const CNodeData& na = m_nodes[static_cast<std::size_t>(a)];
    const CNodeData& nb = m_nodes[static_cast<std::size_t>(b)];
    if (std::fabs(na.m_x - nb.m_x) > kPlanCoincidence || std::fabs(na.m_y - nb.m_y) > kPlanCoincidence)
        return false;
    const int edge = GetEdgeIndex(a, b);
    if (edge < 0 || m_edges[static_cast<std::size_t>(edge)].m_kind != TopologyEdgeKind::link)
        return false;
    length = m_edges[static_cast<std::size_t>(edge)].m_length;
    return true;
}

// False only means that no route is stored under the key. A route without pipe steps, or pipes
// that cannot be opened, gives true with nothing added for them.
bool CTopologyMap::GetLinkPipeQuantities(const std::wstring& key, std::vector<CPipeQuantity>& quantities) const
{
    quantities.clear();
    const CTopologyRouteStore::Entry* stored = m_routes.Find(key);
    if (stored == nullptr)
        return false;
    const std::vector<std::int32_t>& path = stored->second.path;
    cad::Database* database = cad::workingDatabase();
    // Written as i + 1 < size because size - 1 would wrap around for an empty path.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const int edge = GetEdgeIndex(path[i], path[i + 1]);
        if (edge < 0 || m_edges[static_cast<std::size_t>(edge)].m_kind != TopologyEdgeKind::cablePath)
            continue;
        double length = m_edges[static_cast<std::size_t>(edge)].m_length, riser = 0;
        // A riser right before or right after the pipe step is piped too.
        if (i > 0 && GetVerticalEdgeLength(path[i - 1], path[i], riser))
            length += riser;
        // The bounds keep path[i + 2] inside the path. A pipe step of 10 with a riser of 2 before
        // it and one of 3 after it counts as 15 before the formula is applied.
        if (i + 2 < path.size() && GetVerticalEdgeLength(path[i + 1], path[i + 2], riser))
            length += riser;
        // An edge can carry several pipe entities; each gets the full length of the step through
        // its own formula.
        for (std::int32_t record : m_edges[static_cast<std::size_t>(edge)].m_entities) {
            if (database == nullptr)
                break;
            const cad::ObjectId id = CDwgDatabaseUtil::HandleToObjectId(m_entities[static_cast<std::size_t>(record)].m_handle, database);
            cad::ObjectGuard<OstrelCablePath> pipe(id, cad::OpenMode::forRead);
            if (pipe.openStatus() == cad::Status::ok)
                AddPipeQuantity(quantities, pipe->GetPipeType(), PipeStepQuantity(*pipe.object(), length));
        }
    }
    return true;
}

// A node keeps the device placed on it first, since emplace leaves an existing entry alone. Only
// that device is numbered, because the numbering goes through m_nodeDevices.
void CTopologyMap::PlaceDevice(const std::wstring& handle, int node)
{
    m_deviceNodes.emplace(handle, node);
    m_nodeDevices.emplace(node, handle);
}

// An unknown root also gives true, with the items left as they were.
bool CTopologyMap::NumberTargetsFromRoot(const std::wstring& rootHandle, std::map<std::wstring, CPlaneTreeItem>& items)
{
    const auto rootEntry = m_deviceNodes.find(rootHandle);
    if (rootEntry == m_deviceNodes.end() || !IsNodeIndex(rootEntry->second))
        return true;
    const int root = rootEntry->second;
    // The root counts as settled from the start, target or not.
    std::size_t settled = 1;
    const std::size_t targets = m_nodeDevices.size();
    RunSearch(root, [&](int node) {
        // The root is skipped because the initial 1 already stands for it. With device nodes at
        // the root and three other places, the search stops when the third of those is settled. If
        // one of them cannot be reached, the count stays short and does not stop the search.
        if (node != root && m_nodeDevices.count(node) != 0)
            ++settled;
        return settled >= targets;
    });
    // Per node of the search tree, its straight length to the root and the
    // device nearest the root on its way there (itself included), each
    // worked out once from its predecessor's, so that long routes through
    // many nodes cost no more than short ones.
    std::vector<double> lengths(m_nodes.size(), -1.0);
    std::vector<int> towardsRoot(m_nodes.size(), -1);
    // Climbs from the node until it meets one whose length is known, or the root, then works back
    // down that chain, so a predecessor's values are ready before they are used. A length of -1
    // marks a node not yet worked out.
    const auto reach = [&](int node) {
        std::vector<int> chain;
        for (int at = node; at != -1 && lengths[static_cast<std::size_t>(at)] < 0;
             at = m_search.Previous(at))
            chain.push_back(at);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const std::size_t at = static_cast<std::size_t>(*it);
            const int previous = m_search.Previous(*it);
            const bool isDevice = m_nodeDevices.count(*it) != 0;
            if (previous == -1) {
                lengths[at] = 0.0;
                towardsRoot[at] = isDevice ? *it : -1;
                continue;
            }
            const std::size_t before = static_cast<std::size_t>(previous);
            // This is the straight distance between the two node points, not the length stored
            // with the edge.
            lengths[at] = lengths[before] + GetNodePoint(*it, false).distanceTo(GetNodePoint(previous, false));
            // A device found nearer the root is passed on unchanged. In the chain R, A, B with
            // devices on R and B, A carries R, and B carries R as well.
            towardsRoot[at] = towardsRoot[before] != -1 ? towardsRoot[before] : (isDevice ? *it : -1);
        }
    };
    std::vector<CPlaneTreeItem> list;
    CPlaneTreeItem rootItem;
    for (const auto& [node, handle] : m_nodeDevices) {
        // Devices the search did not settle have no dependable predecessor and are left out of the
        // numbering.
        if (!IsNodeIndex(node) || !IsSettled(node))
            continue;
        reach(node);
        CPlaneTreeItem item;
        item.m_handle = handle;
        item.m_pathLength = lengths[static_cast<std::size_t>(node)];
        // The parent is read from the predecessor and not from the node itself, where a device
        // could be given as its own parent.
        const int previous = m_search.Previous(node);
        if (previous != -1 && towardsRoot[static_cast<std::size_t>(previous)] != -1)
            item.m_parent = m_nodeDevices.at(towardsRoot[static_cast<std::size_t>(previous)]);
        list.push_back(item);
        if (item.m_parent.empty())
            rootItem = item;
    }
    // The root's code goes in before its descendants' codes, which are built by extending it.
    items.emplace(L"001", rootItem);
    NumberChildren(list, rootHandle, L"001", items);
    for (const auto& [code, item] : items)
        cad::printToCommandLine(cad::format(L"\n%s:%s", code.c_str(), item.m_handle.c_str()));
    return true;
}

// Each level adds three digits to the parent's code: the second child of 001 is 001002, and that
// one's first child is 001002001. The parents still to be visited are on an explicit stack, so a
// deep tree does not use up the call stack.
void CTopologyMap::NumberChildren(const std::vector<CPlaneTreeItem>& items, const std::wstring& parentHandle,
    const std::wstring& parentCode, std::map<std::wstring, CPlaneTreeItem>& codes)
{
    // The children of every parent (handles ignoring case), in list order,
    // found once instead of by a pass over the list per parent.
    const auto folded = [](std::wstring text) {
        for (wchar_t& c : text)
            c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        return text;
    };
    // The pointers refer into items, which must stay unchanged until the numbering is done. An
    // item without a parent lies under the empty key, so the root is not numbered again below
    // itself.
    std::map<std::wstring, std::vector<const CPlaneTreeItem*>> children;
    for (const CPlaneTreeItem& item : items)
        children[folded(item.m_parent)].push_back(&item);
    std::vector<std::pair<std::wstring, std::wstring>> pending{{parentHandle, parentCode}};
    while (!pending.empty()) {
        // The pair is copied out because pop_back destroys the element.
        const auto [handle, code] = pending.back();
        pending.pop_back();
        const auto found = children.find(folded(handle));
        if (found == children.end())
            continue;
        // Pushed last to first, so the first child's subtree is numbered first.
        std::vector<std::pair<std::wstring, std::wstring>> next;
        int k = 0;
        for (const CPlaneTreeItem* item : found->second) {
            const std::wstring childCode = cad::format(L"%s%03d", code.c_str(), ++k);
            // A code that is already taken keeps its item, and the item refused here is not
            // followed to its children.
            if (codes.emplace(childCode, *item).second)
                next.emplace_back(item->m_handle, childCode);
        }
        pending.insert(pending.end(), next.rbegin(), next.rend());
    }
}
