/*
 * Turns drawing entities into the graph of nodes and edges that routes run over. One entry builds
 * the working drawing and puts its stored routes back onto the new graph; the other builds several
 * drawings side by side and starts with no routes. Both collect entity ids, size the grid and call
 * BuildGraph, which sorts the entities by class, makes the spatial indexes, runs the stages and
 * joins the node pairs they left. The lists and indexes shared by these steps live in m_build,
 * which exists from PrepareBuild until the end of the build. The build also changes the drawing:
 * pipe ends are reset and moved, and the moves are reported through relocations.
 */
#include "main/topology/CTopologyMap.h"

#include "main/topology/CTopologyBuildLists.h"

#include "appcommon/CEntityUtility.h"
#include "appcommon/CUserNodeUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelLeadSymbol.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRdJiGui.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelChannel.h"
#include "entities/tray/OstrelLink.h"
#include "entities/tray/OstrelSRBridge.h"
#include "entities/tray/OstrelVerticalLink.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/geometry/Extents3d.h"
#include "host/graphics/DrawingRenderer.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kBuildFarCoordinate = 1e15;
constexpr int kEntitiesPerIndexBlock = 10;
constexpr double kIndexTolerance = 0.001;
constexpr double kShortTray = 1e-5;
constexpr double kReattachPlanTolerance = 1e-5;
constexpr std::uint8_t kAttachFlag = 1;

// One plan side beyond the limit is enough, for example a minimum x of -2e15. The z range is not
// looked at.
bool IsFarExtents(const cad::Extents3d& extents)
{
    return extents.minPoint().x < -kBuildFarCoordinate || extents.minPoint().y < -kBuildFarCoordinate
        || extents.maxPoint().y > kBuildFarCoordinate || extents.maxPoint().x > kBuildFarCoordinate;
}

// Every entity counts, visible or not: each may become a node, and no node
// may fall outside the grid.
cad::Extents3d JointExtentsOf(const cad::ObjectIdArray& ids)
{
    // Stays empty when no entity opens or yields extents, so the caller has to test isEmpty before
    // reading the corners.
    cad::Extents3d joint;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        cad::Extents3d own;
        if (entity && entity->getGeomExtents(own) == cad::Status::ok)
            joint.addExt(own);
    }
    return joint;
}

template <class T> bool IsOfClass(const cad::Entity* entity)
{
    return entity->isKindOf(T::desc());
}
}  // namespace

// The short trays are erased before the ids are read, so they never reach the work list. With no
// working database the id is null, the model space does not open and the result is noEntity
// without a message; an empty model space gives the same result with one.
CTopologyMap::DrawingBuild CTopologyMap::BuildFromCurrentDrawing(RelocationMap& relocations)
{
    DeleteShortTrays();
    cad::Database* database = cad::workingDatabase();
    cad::ObjectGuard<cad::BlockTableRecord> modelSpace(database ? database->modelSpaceId() : cad::ObjectId(), cad::OpenMode::forRead);
    if (!modelSpace)
        return DrawingBuild::noEntity;
    const cad::ObjectIdArray ids = modelSpace->entityIds();
    modelSpace.close();
    if (ids.empty()) {
        CRefusalUtil::Print(L"\n无法创建拓扑关系, 当前图形中不包含任何的实体.", L"no routes were built: the drawing holds no entity");
        return DrawingBuild::noEntity;
    }
    return BuildFromEntities(ids, relocations) ? DrawingBuild::built : DrawingBuild::builtInUnusableFrame;
}

bool CTopologyMap::BuildFromEntities(const cad::ObjectIdArray& ids, RelocationMap& relocations)
{
    // The stages map every point with drawing 0's mapping: the grid must be
    // sized in that same frame, and a map that never had one takes the
    // working drawing's.
    const bool usableFrame = !m_mappings.empty() || SetDrawingMappings({cad::workingDatabase()});
    cad::Extents3d extents = JointExtentsOf(ids);
    // With nothing measurable the grid shrinks to a single point, the minimum corner of drawing
    // 0's mapping, instead of being sized from an empty box.
    if (extents.isEmpty())
        extents.set(cad::Point3d(m_mappings.front().m_drawingMinX, m_mappings.front().m_drawingMinY, 0),
            cad::Point3d(m_mappings.front().m_drawingMinX, m_mappings.front().m_drawingMinY, 0));
    const cad::Point3d low = ToTopologyPoint(0, extents.minPoint());
    const cad::Point3d high = ToTopologyPoint(0, extents.maxPoint());

    // Must come before the work list is filled and after nothing else needs the old nodes: the
    // routes take their points from m_nodes here, and then the graph is cleared.
    PrepareBuild(true);
    m_entityIds.clear();
    for (const cad::ObjectId& id : ids)
        m_entityIds.push_back({id, 0});
    m_entityCounts.assign(1, static_cast<std::int32_t>(ids.size()));
    SetExtents(low.x, high.x, low.y, high.y);
    BuildGraph(relocations);
    for (CNodeData& node : m_nodes)
        node.m_drawing = 0;
    ReleaseSpatialIndexes();
    FreePathWork();
    // Runs after the pairs are joined, because a route survives only if its steps are found among
    // the finished nodes and edges.
    ReattachLinkRoutes();
    m_build.reset();
    return usableFrame;
}

// Returns false as soon as one drawing gets no mapping, before the old graph is cleared; the old
// mappings are gone by then. Unlike the build of the working drawing, this one erases no short
// trays and keeps no routes.
bool CTopologyMap::BuildFromDrawings(const std::vector<cad::Database*>& databases, RelocationMap& relocations)
{
    m_mappings.clear();
    if (!SetDrawingMappings(databases))
        return false;
    PrepareBuild(false);
    SetGridExtentsFromMappings();
    CollectDrawingEntities(databases);
    BuildGraph(relocations);
    // Merged nodes carry no drawing of their own, so it is found from where the node lies among
    // the mapped drawings.
    for (CNodeData& node : m_nodes)
        node.m_drawing = static_cast<std::int16_t>(FindMappingAt(node.m_x, node.m_y));
    ReleaseSpatialIndexes();
    FreePathWork();
    m_routes.Clear();
    // Has to stand between BuildGraph and the reset: it reads the user node list in m_build and
    // looks the points up in the finished graph.
    CollectUserNodes();
    m_build.reset();
    return true;
}

// The order matters: the classified lists feed the indexes and the pipe reset, the stages query
// the indexes and move the pipe ends, and the joins need the node numbers that the stages have
// stored.
void CTopologyMap::BuildGraph(RelocationMap& relocations)
{
    ClassifyEntities();
    CreateGrid();
    CreateSpatialIndexes();
    ResetPipeEnds();
    RunBuildStages(relocations);
    // The attach joins first: their device-side nodes are stacked above the
    // tray nodes at the same plan point.
    JoinAttachPairs();
    AddStackPairs();
    JoinStackPairs();
}

void CTopologyMap::CollectDrawingEntities(const std::vector<cad::Database*>& databases)
{
    m_entityIds.clear();
    m_entityCounts.clear();
    for (std::size_t drawing = 0; drawing < databases.size(); ++drawing) {
        const cad::ObjectIdArray ids = CDwgDatabaseUtil::GetAllEntityIds(nullptr, databases[drawing]);
        // A drawing without entities still gets its 0, so that the position in m_entityCounts
        // remains the drawing number.
        m_entityCounts.push_back(static_cast<std::int32_t>(ids.size()));
        for (const cad::ObjectId& id : ids)
            m_entityIds.push_back({id, static_cast<std::int32_t>(drawing)});
    }
}

// A linear search that gives the position in the work list, or -1 for an id that is not in it.
int CTopologyMap::FindWorkItem(const cad::ObjectId& id) const
{
    const auto found = std::find_if(m_entityIds.begin(), m_entityIds.end(),
        [&id](const CTopologyWorkItem& item) { return item.id == id; });
    return found == m_entityIds.end() ? -1 : static_cast<int>(found - m_entityIds.begin());
}

// Walks the running total of the counts until it passes n. With counts 3, 0 and 2, item 3 is not
// below 3 or 3 but is below 5, so it belongs to drawing 2. A negative n or one past the last item
// gives -1.
int CTopologyMap::GetDrawingOfWorkItem(int n) const
{
    if (n < 0)
        return -1;
    long long total = 0;
    for (std::size_t drawing = 0; drawing < m_entityCounts.size(); ++drawing) {
        total += m_entityCounts[drawing];
        if (n < total)
            return static_cast<int>(drawing);
    }
    return -1;
}

void CTopologyMap::AppendIndexes(std::vector<std::int32_t>& target, const std::vector<std::int32_t>& source)
{
    // Appending a list to itself reads a copy: insertion may move the source.
    if (&target == &source) {
        const std::vector<std::int32_t> entries(source);
        target.insert(target.end(), entries.begin(), entries.end());
        return;
    }
    target.insert(target.end(), source.begin(), source.end());
}

// Carries the routes across ClearGraph by swapping them into a local store and back. KeepPoints
// comes first because the node numbers in the paths lose their meaning with the old nodes, and
// ReattachLinkRoutes later searches by point. Without keepRoutes the swap puts an empty store in
// place.
void CTopologyMap::PrepareBuild(bool keepRoutes)
{
    CTopologyRouteStore kept;
    if (keepRoutes) {
        m_routes.KeepPoints(m_nodes);
        kept.Swap(m_routes);
    }
    ClearGraph();
    m_routes.Swap(kept);
    m_build = std::make_unique<CTopologyBuildLists>();
}

// Appends to m_mappings without clearing it, so callers either clear it first or call only when it
// is empty. On failure the mappings already appended stay.
bool CTopologyMap::SetDrawingMappings(const std::vector<cad::Database*>& databases)
{
    for (cad::Database* database : databases) {
        cad::Extents3d extents = GetModelSpaceExtents(database);
        // An empty drawing covers its origin alone.
        if (extents.isEmpty())
            extents.set(cad::Point3d::kOrigin, cad::Point3d::kOrigin);
        int infoScale = 1, labelScale = 0;
        // Remains 1 when the drawing yields no scale.
        std::int32_t scale = 1;
        if (CDwgScaleUtil::GetScale(infoScale, labelScale, database))
            scale = infoScale;
        if (!AppendDrawingMapping(extents.minPoint(), extents.maxPoint(), scale))
            return false;
    }
    return true;
}

cad::Extents3d CTopologyMap::GetModelSpaceExtents(cad::Database* database)
{
    if (database == nullptr)
        return cad::Extents3d();
    // The renderer's extents for the whole block are tried first; the entities are measured one by
    // one only if those come back empty.
    cad::Extents3d extents = cad::DrawingRenderer::blockExtents(database->modelSpaceId());
    if (!extents.isEmpty())
        return extents;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, database)) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        cad::Extents3d own;
        if (!entity || entity->getGeomExtents(own) != cad::Status::ok)
            continue;
        // This only reports. The far box is still added below, and the caller finds out from
        // AppendDrawingMapping whether the result can be used.
        if (IsFarExtents(own))
            CRefusalUtil::Print(
                cad::format(L"\n实体%s的位置异常, 导致无法生成拓扑关系.", CEntityUtil::GetHandleString(id).c_str()),
                L"no routes were built: the entity " + CEntityUtil::GetHandleString(id) + L" lies far outside the drawing");
        extents.addExt(own);
    }
    return extents;
}

void CTopologyMap::DeleteShortTrays()
{
    cad::ObjectIdArray ids;
    CEntityUtility::SelectAllByType(L"OSTRELBRIDGE", ids);
    for (const cad::ObjectId& id : ids) {
        // Opened for writing because the tray may be erased; one that does not open is left in
        // place.
        cad::ObjectGuard<OstrelBridge> tray(id, cad::OpenMode::forWrite);
        if (tray && tray->GetLength() < kShortTray)
            tray->erase();
    }
}

// Fills the lists in work list order. The first matching class wins, so an entity lands in one
// list at most, and one that cannot be opened or matches no class is left out of the build.
void CTopologyMap::ClassifyEntities()
{
    CTopologyBuildLists& lists = *m_build;
    for (CTopologyBuildLists::Items* list : {&lists.trays, &lists.channels, &lists.fittings, &lists.verticalLinks,
             &lists.reducers, &lists.cablePaths, &lists.userNodes, &lists.leadSymbols, &lists.devices})
        list->clear();
    for (const CTopologyWorkItem& item : m_entityIds) {
        cad::ObjectGuard<cad::Entity> entity(item.id, cad::OpenMode::forRead);
        if (!entity)
            continue;
        const cad::Entity* e = entity.object();
        if (IsOfClass<OstrelBridge>(e))
            lists.trays.push_back(item);
        else if (IsOfClass<OstrelChannel>(e))
            lists.channels.push_back(item);
        else if (IsOfClass<OstrelLink>(e))
            lists.fittings.push_back(item);
        else if (IsOfClass<OstrelVerticalLink>(e))
            lists.verticalLinks.push_back(item);
        else if (IsOfClass<OstrelSRBridge>(e))
            lists.reducers.push_back(item);
        else if (IsOfClass<OstrelCablePath>(e))
            lists.cablePaths.push_back(item);
        else if (IsOfClass<cad::BlockReference>(e)) {
            // A block reference ends its search here even when it is not a user node, so it is not
            // tested against the classes below.
            if (CUserNodeUtil::IsUserNode(e))
                lists.userNodes.push_back(item);
        } else if (IsOfClass<OstrelLeadSymbol>(e))
            lists.leadSymbols.push_back(item);
        else if (IsOfClass<OstrelRDDevice>(e) || IsOfClass<OstrelRdJiGui>(e))
            lists.devices.push_back(item);
    }
}

void CTopologyMap::CreateSpatialIndexes()
{
    CTopologyBuildLists& lists = *m_build;
    lists.cablePathIndex.SetTol(kIndexTolerance);
    lists.deviceIndex.SetTol(kIndexTolerance);
    // The pipes' ends move during the build; the devices do not.
    lists.deviceIndex.SetEntitiesFixed(true);
    // An index made without ids would take the whole model space.
    lists.hasCablePathIndex = !lists.cablePaths.empty()
        && lists.cablePathIndex.CreateByBlockCount(CTopologyBuildLists::IdsOf(lists.cablePaths), kEntitiesPerIndexBlock);
    lists.hasDeviceIndex = !lists.devices.empty()
        && lists.deviceIndex.CreateByBlockCount(CTopologyBuildLists::IdsOf(lists.devices), kEntitiesPerIndexBlock);
    lists.devicePositions.clear();
    lists.devicePositions.reserve(lists.devices.size());
    for (const CTopologyBuildLists::Item& item : lists.devices) {
        cad::ObjectGuard<cad::Entity> entity(item.id, cad::OpenMode::forRead);
        // An unreadable device still takes a slot, because AddCablePaths and AddDevices use one
        // index for both devices and devicePositions.
        lists.devicePositions.push_back(entity ? GetEntityPosition(entity.object(), true) : std::nullopt);
    }
}

void CTopologyMap::ReleaseSpatialIndexes()
{
    if (!m_build)
        return;
    m_build->cablePathIndex.ReleaseSpatialBlock();
    m_build->deviceIndex.ReleaseSpatialBlock();
    // Clearing the flags with the blocks keeps later code from querying an index that has been
    // released.
    m_build->hasCablePathIndex = m_build->hasDeviceIndex = false;
}

// AddCablePaths reads the vicarious points of pipes whether or not this build moved them, so
// points set by an earlier build must be reset before the stages run.
void CTopologyMap::ResetPipeEnds()
{
    for (const CTopologyBuildLists::Item& item : m_build->cablePaths) {
        cad::ObjectGuard<OstrelCablePath> pipe(item.id, cad::OpenMode::forWrite);
        if (pipe)
            pipe->ResetVicariousPoint(true, true);
    }
}

void CTopologyMap::RunBuildStages(RelocationMap& relocations)
{
    m_nodes.clear();
    m_edges.clear();
    ClearRouteMarks();
    m_entities.clear();
    m_attachPairs.clear();
    m_stackPoints.clear();
    m_stackPairs.clear();
    m_deviceNodes.clear();
    m_nodeDevices.clear();
    // Made anew for this run; until then the split distance methods find no builder and return an
    // empty list.
    m_build->runs = std::make_unique<CTopologyRunBuilder>(*this, *m_build);
    // Lead symbols only connect nodes that already exist, so they follow the stages that create
    // them. Devices come after the cable paths so that they can take over the node of a pipe end
    // that was moved to them.
    AddTrays(relocations);
    AddChannels(relocations);
    AddFittings(relocations);
    AddVerticalLinks();
    AddReducers();
    AddCablePaths(relocations);
    AddLeadSymbols();
    AddDevices();
}

// The list is flat: entries 0 and 1 are a pair, 2 and 3 the next. The bound i + 1 leaves out a
// last entry without a partner and also copes with an empty list.
void CTopologyMap::JoinAttachPairs()
{
    for (std::size_t i = 0; i + 1 < m_attachPairs.size(); i += 2)
        AddLinkEdge(m_attachPairs[i], m_attachPairs[i + 1], kAttachFlag, cad::Handle());
}

void CTopologyMap::JoinStackPairs()
{
    for (std::size_t i = 0; i + 1 < m_stackPairs.size(); i += 2)
        AddLinkEdge(m_stackPairs[i], m_stackPairs[i + 1], 0, cad::Handle());
}

int CTopologyMap::AddEntityRecord(const cad::Handle& handle, int drawing)
{
    CEntityData record;
    record.m_handle = handle;
    record.m_drawing = drawing;
    return AddEntity(record);
}

void CTopologyMap::CollectUserNodes()
{
    m_userNodes.clear();
    // Without a build the old user nodes are dropped and none are collected.
    if (!m_build)
        return;
    for (const CTopologyBuildLists::Item& item : m_build->userNodes) {
        cad::ObjectGuard<cad::BlockReference> block(item.id, cad::OpenMode::forRead);
        std::wstring name;
        if (!block || !CUserNodeUtil::GetNodeNumber(block.object(), name))
            continue;
        const cad::Point3d point = ToTopologyPoint(0, block->position());
        // The height does not count: a user node is kept if the graph has a node at its plan
        // point, and is left out otherwise.
        if (!FindNodesInPlan(point.x, point.y).empty())
            m_userNodes.emplace(name, point);
    }
}

void CTopologyMap::ReattachLinkRoutes()
{
    // Key order: the keys go back onto the edges in the order of the file.
    const std::vector<const CTopologyRouteStore::Entry*> routes = m_routes.InKeyOrder();
    for (const CTopologyRouteStore::Entry* entry : routes) {
        // A copy, because Erase below destroys the entry this string belongs to.
        const std::wstring key = entry->first;
        const CTopologyRouteStore::Route& data = entry->second;
        std::vector<std::int32_t> path;
        bool valid = true;
        for (std::size_t at = 0; at < data.path.size(); ++at) {
            // The stored numbers belong to the old graph, so the point is looked up instead. One
            // point without a node drops the whole route.
            const cad::Point3d point = CTopologyRouteStore::PointAt(data, at, m_nodes);
            const int node = FindNodeAt(point.x, point.y, point.z);
            if (node < 0) {
                valid = false;
                break;
            }
            // Neighbours need an edge unless they share a plan point. A step from (10, 5, 0) to
            // (10, 5, 3) passes without one, while a step from (10, 5, 0) to (12, 5, 0) does not.
            if (!path.empty() && GetEdgeIndex(path.back(), node) < 0
                && !CGePointUtil::IsEqual(GetNodePoint(path.back(), false).convert2d(), GetNodePoint(node, false).convert2d(),
                    kReattachPlanTolerance)) {
                valid = false;
                break;
            }
            path.push_back(node);
        }
        if (!valid) {
            m_routes.Erase(key);
            continue;
        }
        // The new node numbers must replace the old ones before the edges are marked, so that the
        // stored path and the marks refer to the same graph.
        m_routes.Find(key)->second.path = path;
        MarkRouteEdges(key, path);
    }
}
