/*
 * Holds the stages that turn the classified entities into nodes and edges. Fittings, risers,
 * reducers and pipes each build a small graph with its own numbering and pass it to
 * MergeLocalGraph, while lead symbols and devices work directly on the finished nodes; trays and
 * channels are left to the run builder. Pipe ends are moved onto fittings and devices before the
 * pipes' nodes are made, and the moves are noted in relocations under the pipe's handle with
 * "-Start" or "-End". All stages take their input from m_build, so they run only within a build,
 * once its lists and indexes are ready.
 */
#include "main/topology/CTopologyMap.h"

#include "main/topology/CNodeSet.h"
#include "main/topology/CTopologyBuildLists.h"
#include "main/topology/CTopologyRunBuilder.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CEntityUtil.h"
#include "entities/device/CLeadSymbolParam.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelLeadSymbol.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRdJiGui.h"
#include "entities/tray/OstrelLink.h"
#include "entities/tray/OstrelSRBridge.h"
#include "entities/tray/OstrelVerticalLink.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Plane.h"

#include <cmath>
#include <memory>

namespace {
constexpr double kInsideDeviceSpare = 1e-4;
constexpr double kShaftWithoutDistance = 0.001;

// Height is ignored, so two points above each other are at distance 0.
double StagePlanDistance(const cad::Point3d& a, const cad::Point3d& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A chain of fitting edges (kind 7) from node 0 to each other node (a star)
// or from each node to the next.
std::vector<CEdgeData> FittingEdges(std::size_t nodeCount, bool star)
{
    std::vector<CEdgeData> edges;
    // Four nodes give 0-1, 0-2, 0-3 as a star and 0-1, 1-2, 2-3 as a chain. None or one gives no
    // edges, so callers need not check the count. No length is set here.
    for (std::size_t i = 1; i < nodeCount; ++i) {
        CEdgeData edge;
        edge.m_kind = TopologyEdgeKind::fitting;
        edge.m_start = star ? 0 : static_cast<std::int32_t>(i - 1);
        edge.m_end = static_cast<std::int32_t>(i);
        edges.push_back(edge);
    }
    return edges;
}
}  // namespace

// Needs the run builder that RunBuildStages creates just before its first stage, as do the
// channels.
void CTopologyMap::AddTrays(RelocationMap& relocations)
{
    m_build->runs->AddRuns(CTopologyRunBuilder::Flavour::tray, relocations);
}

void CTopologyMap::AddChannels(RelocationMap& relocations)
{
    m_build->runs->AddRuns(CTopologyRunBuilder::Flavour::channel, relocations);
}

// Moves the end that is nearer in plan and keeps that end's own height; the z of the given point
// is not used. For ends at x 0 and 10, a point at x 3 moves the start, while one at x 5 is a tie
// and moves the end.
void CTopologyMap::AttachPipeEnd(OstrelCablePath& pipe, const cad::Point3d& point, RelocationMap& relocations)
{
    const cad::Point3d start = pipe.GetStartPoint(), end = pipe.GetEndPoint();
    const std::wstring handle = CEntityUtil::GetHandleString(pipe.handle());
    if (StagePlanDistance(start, point) < StagePlanDistance(end, point)) {
        const cad::Point3d moved(point.x, point.y, start.z);
        pipe.SetStartVicariousPoint(moved);
        relocations.emplace(handle + L"-Start", moved);
    } else {
        const cad::Point3d moved(point.x, point.y, end.z);
        pipe.SetEndVicariousPoint(moved);
        relocations.emplace(handle + L"-End", moved);
    }
}

std::vector<double> CTopologyMap::GetTraySplitDistances(const CTopologyRun& tray, RelocationMap& relocations)
{
    // The builder is missing outside a build and also between PrepareBuild and the stages; both
    // cases give an empty list.
    if (!m_build || !m_build->runs)
        return {};
    return m_build->runs->GetSplitDistances(tray, CTopologyRunBuilder::Flavour::tray, relocations);
}

std::vector<double> CTopologyMap::GetChannelSplitDistances(const CTopologyRun& channel, RelocationMap& relocations)
{
    if (!m_build || !m_build->runs)
        return {};
    return m_build->runs->GetSplitDistances(channel, CTopologyRunBuilder::Flavour::channel, relocations);
}

void CTopologyMap::AddFittings(RelocationMap& relocations)
{
    for (const CTopologyBuildLists::Item& item : m_build->fittings) {
        cad::ObjectGuard<OstrelLink> fitting(item.id, cad::OpenMode::forRead);
        if (!fitting)
            continue;
        const int record = AddEntityRecord(fitting->handle(), item.drawing);
        const double height = fitting->GetElevation();
        cad::Point3d centre = fitting->GetCenterPoint();
        // The centre and the branches are all put at the fitting's elevation, so the whole star
        // lies flat whatever z the points came with.
        centre.z = height;
        // The centre must be node 0, because the star edges start there.
        std::vector<CNodeData> nodes(1);
        nodes[0].SetPoint(ToTopologyPoint(0, centre));
        for (cad::Point3d branch : fitting->GetBranchEndpoints()) {
            branch.z = height;
            nodes.emplace_back();
            nodes.back().SetPoint(ToTopologyPoint(0, branch));
        }
        if (m_build->hasCablePathIndex) {
            // The outline is handed over to this code, and the unique_ptr deletes it at the end of
            // the block.
            const std::unique_ptr<cad::Polyline> outline(fitting->GetBoundaryPolyline());
            cad::Extents3d extents;
            if (outline && outline->getGeomExtents(extents) == cad::Status::ok) {
                cad::ObjectIdArray ids;
                // The rectangle only narrows the choice; a pipe found here may still miss the
                // outline itself.
                m_build->cablePathIndex.GetEntitiesInRectangle(extents.minPoint().convert2d(), extents.maxPoint().convert2d(), ids);
                for (const cad::ObjectId& id : ids) {
                    cad::ObjectGuard<OstrelCablePath> pipe(id, cad::OpenMode::forWrite);
                    cad::Point3dArray meetings;
                    if (!pipe)
                        continue;
                    outline->intersectWith(pipe.object(), cad::Intersect::onBothOperands, cad::Plane::kXYPlane, meetings);
                    // One crossing is taken as a pipe that ends inside the fitting, and its nearer
                    // end goes to the centre. A pipe that passes through crosses twice and one
                    // that misses has no crossing, so neither is moved.
                    if (meetings.size() == 1)
                        AttachPipeEnd(*pipe.object(),
                            cad::Point3d(centre.x, centre.y, pipe->GetElevation()), relocations);
                }
            }
        }
        fitting.close();
        MergeLocalGraph(nodes, FittingEdges(nodes.size(), true), record, true);
    }
}

// The path points keep their own heights and are linked in path order. A riser with a single point
// yields one node and no edge.
void CTopologyMap::AddVerticalLinks()
{
    for (const CTopologyBuildLists::Item& item : m_build->verticalLinks) {
        cad::ObjectGuard<OstrelVerticalLink> riser(item.id, cad::OpenMode::forRead);
        if (!riser)
            continue;
        const int record = AddEntityRecord(riser->handle(), item.drawing);
        std::vector<CNodeData> nodes;
        for (const cad::Point3d& point : riser->GetPathPoints()) {
            nodes.emplace_back();
            nodes.back().SetPoint(ToTopologyPoint(0, point));
        }
        MergeLocalGraph(nodes, FittingEdges(nodes.size(), false), record, true);
    }
}

void CTopologyMap::AddReducers()
{
    for (const CTopologyBuildLists::Item& item : m_build->reducers) {
        cad::ObjectGuard<OstrelSRBridge> reducer(item.id, cad::OpenMode::forRead);
        if (!reducer)
            continue;
        const int record = AddEntityRecord(reducer->handle(), item.drawing);
        // Two nodes make a chain of exactly one edge, from the start point to the end point.
        std::vector<CNodeData> nodes(2);
        nodes[0].SetPoint(ToTopologyPoint(0, reducer->GetStartPoint()));
        nodes[1].SetPoint(ToTopologyPoint(0, reducer->GetEndPoint()));
        MergeLocalGraph(nodes, FittingEdges(nodes.size(), false), record, true);
    }
}

// Works in two passes. The first moves pipe ends onto devices, and the second makes the nodes from
// the vicarious points, so the moves made here and in AddFittings must all be done before it
// starts.
void CTopologyMap::AddCablePaths(RelocationMap& relocations)
{
    // Pipe ends inside a device move to the device's position.
    for (const CTopologyBuildLists::Item& item : m_build->cablePaths) {
        cad::ObjectGuard<OstrelCablePath> pipe(item.id, cad::OpenMode::forWrite);
        // Without a device index there is nothing to move to, and the loop passes over the pipes;
        // the second pass still handles them.
        if (!pipe || !m_build->hasDeviceIndex)
            continue;
        cad::Extents3d pipeExtents;
        pipe->getGeomExtents(pipeExtents);
        std::vector<int> nearby;
        m_build->deviceIndex.GetIndicesInRectangle(pipeExtents.minPoint().convert2d(), pipeExtents.maxPoint().convert2d(), nearby);
        const std::wstring handle = CEntityUtil::GetHandleString(pipe->handle());
        // The cheap tests first: the position and extents were taken once.
        for (const int device : nearby) {
            // The index returns positions in the device list, which is why the same number serves
            // devicePositions and devices.
            const std::optional<cad::Point3d>& position = m_build->devicePositions[static_cast<std::size_t>(device)];
            cad::Extents3d extents;
            if (!position || !m_build->deviceIndex.GetKeptExtents(device, extents))
                continue;
            const cad::Point3d start = pipe->GetStartPoint(), end = pipe->GetEndPoint();
            // A plan test with the true ends, not the vicarious ones. It spares opening the device
            // and intersecting when neither end lies in its box.
            if (!IsInExtents(start, extents.minPoint(), extents.maxPoint(), kInsideDeviceSpare)
                && !IsInExtents(end, extents.minPoint(), extents.maxPoint(), kInsideDeviceSpare))
                continue;
            cad::ObjectGuard<cad::Entity> symbol(m_build->devices[static_cast<std::size_t>(device)].id, cad::OpenMode::forRead);
            cad::Point3dArray meetings;
            // An end inside the box is not enough: the pipe must also meet the symbol's own
            // geometry. A failed intersection counts as no meeting.
            if (!symbol
                || pipe->intersectWith(symbol.object(), cad::Intersect::onBothOperands, cad::Plane::kXYPlane, meetings)
                    != cad::Status::ok
                || meetings.empty())
                continue;
            // The nearer end wins and a tie goes to the end point. Unlike AttachPipeEnd this takes
            // the device's z as well, so that AddDevices can find the pipe's node at the same
            // point.
            if (StagePlanDistance(start, *position) < StagePlanDistance(end, *position)) {
                pipe->SetStartVicariousPoint(*position);
                relocations.emplace(handle + L"-Start", *position);
            } else {
                pipe->SetEndVicariousPoint(*position);
                relocations.emplace(handle + L"-End", *position);
            }
        }
    }

    // The factor from drawn length to edge length. At an info scale of 50 it is 0.05, so 200
    // drawing units become 10.
    const double metresPerUnit = CTopologyRunBuilder::CurrentInfoScale() / 1000.0;
    CNodeSet pipeEnds;
    for (const CTopologyBuildLists::Item& item : m_build->cablePaths) {
        cad::ObjectGuard<OstrelCablePath> pipe(item.id, cad::OpenMode::forRead);
        if (!pipe)
            continue;
        const int record = AddEntityRecord(pipe->handle(), item.drawing);
        const cad::Point2dArray verts = pipe->GetVerts();
        const cad::Point3d a = pipe->GetStartVicariousPoint(), b = pipe->GetEndVicariousPoint();
        const double elevation = pipe->GetElevation();
        pipe.close();
        // The entity record has already been added, so such a pipe is known to the graph but has
        // no nodes or edges.
        if (verts.size() < 2)
            continue;
        std::vector<CNodeData> nodes(verts.size());
        std::vector<CEdgeData> edges;
        for (std::size_t k = 0; k < verts.size(); ++k) {
            // With four vertices, nodes 0 and 3 come from the vicarious points a and b, and nodes
            // 1 and 2 from the drawn vertices at a's height. Only the ends can therefore differ in
            // height.
            const cad::Point3d point = k == 0 ? a : k + 1 == verts.size() ? b : cad::Point3d(verts[k].x, verts[k].y, a.z);
            nodes[k].SetPoint(ToTopologyPoint(0, point));
            if (k == 0)
                continue;
            CEdgeData edge;
            edge.m_kind = TopologyEdgeKind::cablePath;
            edge.m_start = static_cast<std::int32_t>(k - 1);
            edge.m_end = static_cast<std::int32_t>(k);
            // Measured in plan between the vertices from GetVerts, not between the vicarious
            // points used for the end nodes.
            edge.m_length = verts[k - 1].distanceTo(verts[k]) * metresPerUnit;
            edges.push_back(edge);
        }
        // The ends are gathered in drawing coordinates at the pipe's own elevation, and an end
        // already in the set is not added again.
        for (const cad::Point3d& end : {cad::Point3d(a.x, a.y, elevation), cad::Point3d(b.x, b.y, elevation)}) {
            if (pipeEnds.Find(end) < 0)
                pipeEnds.Add(CNodeData(end.x, end.y, end.z));
        }
        MergeLocalGraph(nodes, edges, record, true);
    }
    // Ends that differ only in height give one stack point, which is mapped to the grid's frame
    // here and loses its z.
    for (const cad::Point2d& point : pipeEnds.GetDistinctPlanPoints())
        AddStackPoint(ToTopologyPoint(0, cad::Point3d(point.x, point.y, 0)).convert2d());
}

void CTopologyMap::AddLeadSymbols()
{
    for (const CTopologyBuildLists::Item& item : m_build->leadSymbols) {
        cad::ObjectGuard<OstrelLeadSymbol> symbol(item.id, cad::OpenMode::forRead);
        if (!symbol)
            continue;
        const int from = FindNode(symbol->GetFromPoint(true), 0);
        const int to = FindNode(symbol->GetToPoint(true), 0);
        // Both ends must already have a node. The test stands before AddEntity so that a symbol
        // left out adds no record.
        if (from < 0 || to < 0)
            continue;
        CEntityData record;
        record.m_handle = symbol->handle();
        record.m_drawing = item.drawing;
        record.m_nodes = {from, to};
        // The record comes first because the nodes and the edge below store its number. These
        // links are set by hand, as this stage does not go through MergeLocalGraph.
        const int entity = AddEntity(record);
        m_nodes[static_cast<std::size_t>(from)].m_entities.push_back(entity);
        m_nodes[static_cast<std::size_t>(to)].m_entities.push_back(entity);
        CLeadSymbolParam param;
        symbol->GetLeadSymbolParam(param);
        CEdgeData edge;
        edge.m_kind = TopologyEdgeKind::leadSymbol;
        edge.m_start = from;
        edge.m_end = to;
        // A relative distance below 0.001 counts as not given, and the height difference of the
        // two nodes is used: z 3 and z 7.5 give a length of 4.5.
        edge.m_length = std::fabs(param.m_dRelativeDistance) < kShaftWithoutDistance
            ? std::fabs(m_nodes[static_cast<std::size_t>(from)].m_z - m_nodes[static_cast<std::size_t>(to)].m_z)
            : param.m_dRelativeDistance;
        edge.m_entities.push_back(entity);
        m_entities[static_cast<std::size_t>(entity)].m_edges.push_back(AddEdge(edge));
    }
}

void CTopologyMap::AddDevices()
{
    for (std::size_t i = 0; i < m_build->devices.size(); ++i) {
        const CTopologyBuildLists::Item& item = m_build->devices[i];
        const std::optional<cad::Point3d>& position = m_build->devicePositions[i];
        // Only read: a device on a locked layer still gets its node.
        cad::ObjectGuard<cad::Entity> entity(item.id, cad::OpenMode::forRead);
        if (!position || !entity)
            continue;
        AddEntityRecord(entity->handle(), item.drawing);
        const cad::Point3d point = ToTopologyPoint(0, *position);
        // An existing node at this point is reused, so a pipe end moved here and the device share
        // one node, as do two devices at the same position.
        int node = FindNodeAt(point.x, point.y, point.z);
        if (node < 0)
            node = AddNode(CNodeData(point.x, point.y, point.z));
        // If no node could be added the device is not placed, though its entity record stays.
        if (node >= 0)
            PlaceDevice(CEntityUtil::GetHandleString(entity->handle()), node);
    }
}

// Returns nothing for a null entity, for other classes and for a device without records or
// extents. An OstrelRdJiGui stands at the middle of its extents at height 0: a box from (0, 0) to
// (4, 2) gives (2, 1, 0).
std::optional<cad::Point3d> CTopologyMap::GetEntityPosition(const cad::Entity* entity, bool scaled)
{
    if (entity == nullptr)
        return std::nullopt;
    if (OstrelRdJiGui::cast(entity) != nullptr) {
        cad::Extents3d extents;
        if (entity->getGeomExtents(extents) != cad::Status::ok)
            return std::nullopt;
        return cad::Point3d((extents.minPoint().x + extents.maxPoint().x) / 2, (extents.minPoint().y + extents.maxPoint().y) / 2, 0);
    }
    const auto* device = OstrelRDDevice::cast(entity);
    if (device == nullptr)
        return std::nullopt;
    std::vector<CDevice> devices;
    device->GetDevices(devices);
    // Without a record there is no elevation to stand at.
    if (devices.empty())
        return std::nullopt;
    cad::Point3d position = device->GetPosition();
    // Plan position from the symbol, height from the first device record; the symbol's own z is
    // overwritten.
    position.z = devices.front().Elevation;
    // Brings the elevation to drawing units. At an info scale of 100 the factor is 10, so 2.5
    // becomes 25; without scaled the caller gets 2.5.
    if (scaled)
        position.z *= 1000.0 / CTopologyRunBuilder::CurrentInfoScale();
    return position;
}

// Compares x and y only. The limits themselves are excluded, so with tolerance 0 a point on the
// border is outside; with 1e-4 and a maximum x of 10, an x of 10.00005 is still inside.
bool CTopologyMap::IsInExtents(const cad::Point3d& point, const cad::Point3d& minimum, const cad::Point3d& maximum, double tolerance)
{
    return point.x > minimum.x - tolerance && point.x < maximum.x + tolerance && point.y > minimum.y - tolerance
        && point.y < maximum.y + tolerance;
}
