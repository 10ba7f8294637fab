/*
 * Turns trays and channels into chains of nodes and edges in the topology map, cut where pipes,
 * devices and lead symbols meet them. AddRuns takes one flavour at a time: it reads each run, asks
 * the map for its split distances and merges the resulting chain, joining runs that share a number
 * into one group. GetSplitDistances gathers the cutting points and turns them into plan distances
 * from the run's start. Gathering also moves pipe ends and puts attach pairs, nodes and stack
 * points into the map, so it is more than a query.
 */
#include "main/topology/CTopologyRunBuilder.h"

#include "main/topology/CTopologyBuildLists.h"
#include "main/topology/CTopologyRun.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/base/CConvertUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/geometry/CAcArrayUtil.h"
#include "common/geometry/CDoubleSortedArray.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelLeadSymbol.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRdJiGui.h"
#include "entities/tray/OstrelComponent.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Plane.h"

#include <cmath>

namespace {
// Used both to unite split distances and to find a copy's distance again among the united ones in
// AddNumberedGroup; a tighter search would miss distances that merged with a neighbour.
constexpr double kSplitTolerance = 1e-4;
constexpr double kRunFlat = 1e-7;
constexpr double kOnCentreLine = 1e-5;
constexpr double kDeviceOnRun = 1e-5;
constexpr double kCabinetReachSpare = 1e-7;
constexpr double kDeviceReachSpare = 1e-4;
constexpr double kInsideChannel = 1e-7;
constexpr double kElevationsDiffer = 1e-5;
constexpr double kDefaultInfoScale = 100.0;
const wchar_t* const kJoinsTrayProperty = L"直接连接线槽";

double PlanDistance(const cad::Point3d& a, const cad::Point3d& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

cad::Point2d PlanOf(const cad::Point3d& point)
{
    return {point.x, point.y};
}

cad::Extents3d ExtentsOf(const cad::Entity& entity)
{
    cad::Extents3d extents;
    entity.getGeomExtents(extents);
    return extents;
}

cad::Point3d ClosestOn(const cad::Curve& curve, const cad::Point3d& point)
{
    cad::Point3d closest = point;
    curve.getClosestPointTo(point, closest, false);
    return closest;
}

// A device joins the tray it touches only when its type says so.
bool JoinsTrays(const OstrelDeviceCollection& holder)
{
    // Only the first device of the collection is asked. No device, no such property, or a value
    // that does not convert to more than 0 means no.
    std::vector<CDevice> devices;
    holder.GetDevices(devices);
    CDeviceProperty property;
    return !devices.empty() && devices.front().GetProperty(kJoinsTrayProperty, property)
        && CConvertUtil::ToLong(property.PropertyValue) > 0;
}
}  // namespace

CTopologyRunBuilder::CTopologyRunBuilder(CTopologyMap& map, CTopologyBuildLists& lists)
    : m_map(map), m_lists(lists)
{
    // At a scale of 100 the reach is 1000 / 100 = 10, at 50 it is 20. CurrentInfoScale replaces a
    // missing or zero scale by 100, so the divisor is not 0.
    m_reach = 1000.0 / CurrentInfoScale();
    // Lead symbols are only read: one on a locked layer still cuts the runs.
    for (const CTopologyBuildLists::Item& item : m_lists.leadSymbols) {
        cad::ObjectGuard<OstrelLeadSymbol> symbol(item.id, cad::OpenMode::forRead);
        if (!symbol)
            continue;
        m_leadSymbolEnds.push_back(PlanOf(symbol->GetFromPoint(true)));
        m_leadSymbolEnds.push_back(PlanOf(symbol->GetToPoint(true)));
    }
}

CTopologyRunBuilder::~CTopologyRunBuilder() = default;

double CTopologyRunBuilder::CurrentInfoScale()
{
    int infoScale = 0;
    return CDwgScaleUtil::GetCurDwgInfoScale(infoScale) && infoScale != 0 ? infoScale : kDefaultInfoScale;
}

TopologyEdgeKind CTopologyRunBuilder::KindOf(Flavour flavour)
{
    return flavour == Flavour::tray ? TopologyEdgeKind::tray : TopologyEdgeKind::channel;
}

void CTopologyRunBuilder::AddRuns(Flavour flavour, CTopologyMap::RelocationMap& relocations)
{
    const CTopologyBuildLists::Items& items = flavour == Flavour::tray ? m_lists.trays : m_lists.channels;
    // Emptied for each flavour, so a tray and a channel with the same number do not fall into one
    // group. The index must be complete before the second loop, because the first run of a number
    // needs its copies from further down the list too.
    m_numbered.clear();
    for (const CTopologyBuildLists::Item& item : items) {
        cad::ObjectGuard<OstrelComponent> run(item.id, cad::OpenMode::forRead);
        if (run && !run->GetNumber().empty())
            m_numbered[run->GetNumber()].push_back({item.id, item.drawing});
    }
    std::map<std::wstring, bool> numbersTaken;
    for (const CTopologyBuildLists::Item& item : items) {
        const std::unique_ptr<CTopologyRun> run = CTopologyRun::Read(item.id, item.drawing);
        if (!run)
            continue;
        CEntityData record;
        record.m_handle = run->handle;
        record.m_drawing = run->drawing;
        const int entity = m_map.AddEntity(record);
        if (run->vertical) {
            // Split distances are measured in plan, where an upright run has no length, so it is
            // not cut: two nodes and one edge. It also leaves its number free for the next run
            // that is not vertical.
            std::vector<CNodeData> nodes(2);
            nodes[0].SetPoint(m_map.ToTopologyPoint(0, run->start));
            nodes[1].SetPoint(m_map.ToTopologyPoint(0, run->end));
            CEdgeData edge;
            edge.m_kind = KindOf(flavour);
            edge.m_start = 0;
            edge.m_end = 1;
            m_map.MergeLocalGraph(nodes, {edge}, entity, true);
            continue;
        }
        if (!run->number.empty()) {
            // The first run with this number has already placed the whole group, this run
            // included.
            if (numbersTaken.count(run->number) != 0)
                continue;
            numbersTaken[run->number] = true;
            const std::vector<std::unique_ptr<CTopologyRun>> copies = GetSameNumberRuns(run->id, run->number);
            if (!copies.empty()) {
                AddNumberedGroup(*run, flavour, entity, copies, relocations);
                continue;
            }
        }
        MergeChain(*run, SplitDistancesOf(*run, flavour, relocations), KindOf(flavour), entity, true);
    }
}

std::vector<double> CTopologyRunBuilder::SplitDistancesOf(const CTopologyRun& run, Flavour flavour,
    CTopologyMap::RelocationMap& relocations)
{
    return flavour == Flavour::tray ? m_map.GetTraySplitDistances(run, relocations)
                                    : m_map.GetChannelSplitDistances(run, relocations);
}

// AddNumberedGroup reads the result as one map node per distance, in the same order and negative
// where there is none, so nothing may be dropped or reordered here.
std::vector<int> CTopologyRunBuilder::MergeChain(const CTopologyRun& run, const std::vector<double>& distances,
    TopologyEdgeKind kind, int record, bool withEdges)
{
    std::vector<CNodeData> nodes;
    std::vector<CEdgeData> edges;
    m_map.AddRunChain(run.start, run.end, distances, kind, nodes, edges);
    return m_map.MergeLocalGraph(nodes, edges, record, withEdges);
}

std::vector<std::unique_ptr<CTopologyRun>> CTopologyRunBuilder::GetSameNumberRuns(
    const cad::ObjectId& main, const std::wstring& number) const
{
    std::vector<std::unique_ptr<CTopologyRun>> copies;
    const auto found = m_numbered.find(number);
    if (found == m_numbered.end())
        return copies;
    for (const auto& [id, drawing] : found->second) {
        if (id == main)
            continue;
        if (std::unique_ptr<CTopologyRun> copy = CTopologyRun::Read(id, drawing))
            copies.push_back(std::move(copy));
    }
    return copies;
}

// Lays the cuts of the copies on the main run in proportion, then links each copy's nodes to their
// counterparts. With a main run of 10 and a copy of 20, a cut at 8 on the copy becomes 8 * 10 / 20
// = 4 on the main run. With no other cuts the main chain has nodes at 0, 4 and 10, linked to those
// at 0, 8 and 20 on the copy.
void CTopologyRunBuilder::AddNumberedGroup(const CTopologyRun& main, Flavour flavour, int record,
    const std::vector<std::unique_ptr<CTopologyRun>>& copies, CTopologyMap::RelocationMap& relocations)
{
    const std::vector<double> mainDistances = SplitDistancesOf(main, flavour, relocations);
    const double length = main.PlanLength();
    if (length < kRunFlat)
        return;
    CDoubleSortedArray united(kSplitTolerance);
    united.Insert(mainDistances);
    std::vector<std::vector<double>> own(copies.size()), scaled(copies.size());
    for (std::size_t i = 0; i < copies.size(); ++i) {
        own[i] = SplitDistancesOf(*copies[i], flavour, relocations);
        const double copyLength = copies[i]->PlanLength();
        // A copy without length has no proportion to keep.
        if (copyLength < kRunFlat) {
            // An empty own[i] is also the mark by which the linking loop passes over this copy.
            own[i].clear();
            continue;
        }
        // Entry k of scaled[i] and of own[i] is the same cut, measured on the main run and on the
        // copy; the linking loop depends on this.
        for (double d : own[i])
            scaled[i].push_back(d * length / copyLength);
        united.Insert(scaled[i]);
    }
    std::vector<double> unitedValues;
    united.GetVector(unitedValues);
    const std::vector<int> mainNodes = MergeChain(main, unitedValues, KindOf(flavour), record, true);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        if (own[i].empty())
            continue;
        const std::vector<int> copyNodes = MergeChain(*copies[i], own[i], KindOf(flavour), -1, false);
        for (std::size_t k = 0; k < own[i].size(); ++k) {
            // Looked up by value, since uniting mixes the cuts of all the runs and may merge near
            // ones. The index found serves unitedValues and mainNodes alike.
            const int u = CAcArrayUtil::FindItem(unitedValues, scaled[i][k], kSplitTolerance);
            if (u < 0 || mainNodes[static_cast<std::size_t>(u)] < 0 || copyNodes[k] < 0)
                continue;
            m_map.AddLinkEdgeBetween(mainNodes[static_cast<std::size_t>(u)], copyNodes[k], 0);
        }
    }
}

std::vector<double> CTopologyRunBuilder::GetSplitDistances(const CTopologyRun& run, Flavour flavour,
    CTopologyMap::RelocationMap& relocations)
{
    std::vector<cad::Point3d> candidates;
    AddPipeCandidates(run, flavour, relocations, candidates);
    AddDeviceCandidates(run, flavour, candidates);
    AddLeadSymbolCandidates(run, candidates);
    // The run's own ends give distance 0 and the full plan length, so a run that nothing meets
    // still yields one piece.
    candidates.push_back(run.start);
    candidates.push_back(run.end);
    // On a run from (0, 0) to (10, 0), a pipe at (4, 0) and a device at (4.00005, 0) are 0.00005
    // apart, less than the tolerance, and make one cut.
    CDoubleSortedArray distances(kSplitTolerance);
    for (const cad::Point3d& candidate : candidates)
        distances.Insert(PlanDistance(run.start, candidate));
    std::vector<double> values;
    distances.GetVector(values);
    return values;
}

void CTopologyRunBuilder::AddPipeCandidates(const CTopologyRun& run, Flavour flavour,
    CTopologyMap::RelocationMap& relocations, std::vector<cad::Point3d>& candidates)
{
    if (!m_lists.hasCablePathIndex)
        return;
    const cad::Extents3d outline = ExtentsOf(*run.boundary);
    cad::ObjectIdArray ids;
    m_lists.cablePathIndex.GetEntitiesInRectangle(PlanOf(outline.minPoint()), PlanOf(outline.maxPoint()), ids);
    for (const cad::ObjectId& id : ids) {
        // The pipe's end moves onto the run: a pipe that cannot be written takes no part.
        cad::ObjectGuard<OstrelCablePath> pipe(id, cad::OpenMode::forWrite);
        if (!pipe)
            continue;
        // The pipe's own polyline, which extends at its two ends as the argument of an intersection.
        const std::unique_ptr<cad::Polyline> course(pipe->GetPolyline());
        cad::Point3dArray entering;
        run.boundary->intersectWith(course.get(), cad::Intersect::onBothOperands, cad::Plane::kXYPlane, entering);
        // A straight pipe with one end inside the outline meets it once. One passing right across
        // meets it twice and one lying clear of it not at all; neither ends at this run.
        if (entering.size() != 1)
            continue;
        cad::Point3dArray crossings;
        run.centre->intersectWith(course.get(), cad::Intersect::extendArg, cad::Plane::kXYPlane, crossings);
        for (const cad::Point3d& crossing : crossings) {
            candidates.push_back(crossing);
            // A pipe entering at another height than the channel's gets a pair of points, one
            // above the other in plan, for example (4, 0, 0) and (4, 0, -500).
            if (flavour == Flavour::channel && std::fabs(run.elevation - pipe->GetElevation()) > kElevationsDiffer)
                m_map.AddAttachPair(m_map.ToTopologyPoint(0, cad::Point3d(crossing.x, crossing.y, run.elevation)),
                    m_map.ToTopologyPoint(0, cad::Point3d(crossing.x, crossing.y, pipe->GetElevation())));
            CTopologyMap::AttachPipeEnd(*pipe.object(), crossing, relocations);
        }
        // Past this point the lengthened pipe has missed the centre line, and its end goes to one
        // end of the run. No candidate is added, because GetSplitDistances adds both ends itself.
        if (!crossings.empty())
            continue;
        cad::Point3dArray extended;
        run.centre->intersectWith(course.get(), cad::Intersect::extendBoth, cad::Plane::kXYPlane, extended);
        // When the two lines do not meet even with both extended, a channel leaves the pipe alone,
        // while a tray goes by the middle of the pipe.
        if (extended.empty() && flavour == Flavour::channel)
            continue;
        const cad::Point3d toward = extended.empty()
            ? cad::Point3d((pipe->GetStartPoint().x + pipe->GetEndPoint().x) / 2, (pipe->GetStartPoint().y + pipe->GetEndPoint().y) / 2, 0)
            : extended.front();
        // The nearer end wins, the start on a tie. For a run from (0, 0) to (10, 0) and a meeting
        // at (12, 0) the distances are 12 and 2, so the pipe takes (10, 0).
        const cad::Point3d& runEnd = PlanDistance(run.start, toward) <= PlanDistance(run.end, toward) ? run.start : run.end;
        CTopologyMap::AttachPipeEnd(*pipe.object(), runEnd, relocations);
    }
}

void CTopologyRunBuilder::AddDeviceCandidates(const CTopologyRun& run, Flavour flavour,
    std::vector<cad::Point3d>& candidates)
{
    if (!m_lists.hasDeviceIndex)
        return;
    // A cabinet joins a tray from up to m_reach away, so the search must go that far beyond the
    // run. A channel takes only devices positioned inside its outline, and its own extents are
    // enough.
    const double widen = flavour == Flavour::tray ? m_reach + kDeviceReachSpare : 0.0;
    const cad::Point2d low(run.extents.minPoint().x - widen, run.extents.minPoint().y - widen);
    const cad::Point2d high(run.extents.maxPoint().x + widen, run.extents.maxPoint().y + widen);
    cad::ObjectIdArray ids;
    m_lists.deviceIndex.GetEntitiesInRectangle(low, high, ids);
    for (const cad::ObjectId& id : ids) {
        // Only read: a device on a locked layer still joins the run.
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (!entity)
            continue;
        bool attaches = false;
        if (flavour == Flavour::tray) {
            attaches = AttachesToTray(run, *entity.object());
        } else if (const std::optional<cad::Point3d> position = CTopologyMap::GetEntityPosition(entity.object(), true)) {
            attaches = CPolylineUtil::IsIn(run.boundary.get(), PlanOf(*position), kInsideChannel);
        }
        if (attaches)
            AttachDevice(run, flavour, *entity.object(), candidates);
    }
}

bool CTopologyRunBuilder::AttachesToTray(const CTopologyRun& run, const cad::Entity& entity) const
{
    if (const auto* cabinet = OstrelRdJiGui::cast(&entity)) {
        // One corner within reach is enough. Each corner is brought to the outline's elevation and
        // the distance taken in plan, so a difference in height does not count.
        for (const cad::Point3d& vertex : cabinet->GetBoundaryVerts3d()) {
            const cad::Point3d closest = ClosestOn(*run.boundary, cad::Point3d(vertex.x, vertex.y, run.boundary->elevation()));
            if (PlanDistance(vertex, closest) < m_reach + kCabinetReachSpare)
                return true;
        }
        return false;
    }
    const auto* device = OstrelRDDevice::cast(&entity);
    if (device == nullptr || !JoinsTrays(*device))
        return false;
    const cad::Extents3d extents = ExtentsOf(entity);
    const std::unique_ptr<cad::Polyline> outline(
        CPolylineUtil::New2dRectangle(PlanOf(extents.minPoint()), PlanOf(extents.maxPoint()), 0.0));
    cad::Point3dArray meetings;
    outline->intersectWith(run.boundary.get(), cad::Intersect::onBothOperands, cad::Plane::kXYPlane, meetings);
    return !meetings.empty();
}

void CTopologyRunBuilder::AttachDevice(const CTopologyRun& run, Flavour flavour, const cad::Entity& entity,
    std::vector<cad::Point3d>& candidates)
{
    const std::optional<cad::Point3d> position = CTopologyMap::GetEntityPosition(&entity, true);
    if (!position)
        return;
    // The nearest point is sought at the centre line's elevation and then given the device's
    // height, so the distance tested below is a plan distance. A device at (4, 3) beside a run
    // along y = 0 gives (4, 0) and 3.
    cad::Point3d closest = ClosestOn(*run.centre, cad::Point3d(position->x, position->y, run.centre->elevation()));
    closest.z = position->z;
    candidates.push_back(closest);
    // Off the centre line, the device and its nearest point become a pair; on it the two coincide,
    // and one flagged node at the device's position is enough.
    if (closest.distanceTo(*position) > kDeviceOnRun) {
        m_map.AddAttachPair(m_map.ToTopologyPoint(0, closest), m_map.ToTopologyPoint(0, *position));
    } else {
        CNodeData node;
        node.SetPoint(m_map.ToTopologyPoint(0, *position));
        node.m_flag = 1;
        m_map.AddNode(node);
    }
    if (flavour == Flavour::tray)
        m_map.AddStackPoint(PlanOf(m_map.ToTopologyPoint(0, closest)));
}

void CTopologyRunBuilder::AddLeadSymbolCandidates(const CTopologyRun& run, std::vector<cad::Point3d>& candidates) const
{
    for (const cad::Point2d& end : m_leadSymbolEnds) {
        const cad::Point3d closest = ClosestOn(*run.centre, cad::Point3d(end.x, end.y, run.centre->elevation()));
        // Each end is judged by itself, and only one lying on the centre line cuts the run; a
        // symbol that merely stands near leaves it whole.
        if (std::hypot(closest.x - end.x, closest.y - end.y) < kOnCentreLine)
            candidates.push_back(closest);
    }
}
