// Cable routes over generated station networks: corridor grids of tray
// segments with tees and crosses on four floors, risers at the corners,
// devices beside the trays joined by link edges, each linked to the
// controller of its zone. Argument: tray segments (10,000, 40,000 and
// 100,000). Every link's route is computed by CTopologyMap and by
// Boost.Graph's dijkstra_shortest_paths (stopped at the target) over the
// same graph and queries.
//
// Before timing, every route is checked against Boost's: equal lengths
// (1e-9) always, equal nodes where the shortest route is unique; a mismatch
// stops the benchmark with an error. Counters: nodes, edges, links,
// us_per_route.
//
// The build itself (BM_TopologyBuild) runs over a drawing of such a
// station: floors side by side, corridors of tray entities between crosses,
// one device beside the trays per ten segments that joins the tray it
// touches; every device must come out joined to its tray. Counters:
// segments, nodes, edges, entities, us_per_segment.
//
// The plan graph of 2dTopologyMap (BM_TopologyPlanGraph) merges such a
// station's graph onto plan points: the four floors fall onto one plan,
// the risers onto self-loops. Argument: tray segments (100,000 and
// 400,000). Its counts are checked against distinct plan points and point
// pairs found by sorting (counter mismatches).

#include "main/topology/CTopologyMap.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelComponent.h"
#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelLink.h"
#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Circle.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kFloors = 4;
constexpr int kPiecesPerCorridor = 5;  // tray segments between two crossings
constexpr double kSegmentLength = 6.0;
constexpr double kFloorHeight = 4.5;
constexpr double kDeviceOffset = 1.5;
constexpr int kSegmentsPerDevice = 10;
constexpr int kZoneCrossings = 4;  // a zone is 4 x 4 corridor crossings

struct Station {
    CTopologyMap map;
    std::vector<std::pair<int, int>> links;  // (device node, controller node)
};

int StationNode(CTopologyMap& map, double x, double y, double z)
{
    return map.AddNode(CNodeData(x, y, z));
}

void StationEdge(CTopologyMap& map, int a, int b, TopologyEdgeKind kind)
{
    CEdgeData edge;
    edge.m_kind = kind;
    edge.m_start = a;
    edge.m_end = b;
    edge.m_length = map.GetNodes()[static_cast<std::size_t>(a)].GetPoint().distanceTo(map.GetNodes()[static_cast<std::size_t>(b)].GetPoint());
    map.AddEdge(edge);
}

// Corridor grid of `side` x `side` crossings per floor.
void BuildStation(Station& station, int traySegments)
{
    const int perFloor = traySegments / kFloors;
    int side = 2;
    while (2 * (side + 1) * side * kPiecesPerCorridor <= perFloor)
        ++side;
    const double pitch = kPiecesPerCorridor * kSegmentLength;
    CTopologyMap& map = station.map;
    map.ClearGraph();
    map.SetExtents(-kDeviceOffset, side * pitch, -kDeviceOffset, side * pitch);
    map.CreateGrid();
    int segments = 0;
    for (int floor = 0; floor < kFloors; ++floor) {
        const double z = floor * kFloorHeight;
        // Corridors along x then along y; crossings are shared nodes.
        for (int dir = 0; dir < 2; ++dir) {
            for (int line = 0; line < side; ++line) {
                int previous = -1;
                for (int step = 0; step <= (side - 1) * kPiecesPerCorridor; ++step) {
                    const double along = step * kSegmentLength, across = line * pitch;
                    const double x = dir == 0 ? along : across, y = dir == 0 ? across : along;
                    const int node = StationNode(map, x, y, z);
                    if (previous >= 0) {
                        if (++segments % kSegmentsPerDevice != 0) {
                            StationEdge(map, previous, node, TopologyEdgeKind::tray);
                        } else {
                            const double dx = dir == 0 ? 0 : kDeviceOffset, dy = dir == 0 ? kDeviceOffset : 0;
                            const int device = StationNode(map, x - dx - (dir == 0 ? kSegmentLength / 2 : 0), y - dy - (dir == 1 ? kSegmentLength / 2 : 0), z);
                            const int onTray = StationNode(map, x - (dir == 0 ? kSegmentLength / 2 : 0), y - (dir == 1 ? kSegmentLength / 2 : 0), z);
                            // The tray is cut where the device joins it.
                            StationEdge(map, previous, onTray, TopologyEdgeKind::tray);
                            StationEdge(map, onTray, node, TopologyEdgeKind::tray);
                            StationEdge(map, device, onTray, TopologyEdgeKind::link);
                            const int zoneX = static_cast<int>(x / pitch) / kZoneCrossings * kZoneCrossings;
                            const int zoneY = static_cast<int>(y / pitch) / kZoneCrossings * kZoneCrossings;
                            station.links.emplace_back(device, -1 - (floor * side * side + zoneY * side + zoneX));
                        }
                    }
                    previous = node;
                }
            }
        }
        if (floor > 0) {
            for (double x : {0.0, (side - 1) * pitch}) {
                for (double y : {0.0, (side - 1) * pitch})
                    StationEdge(map, map.FindNodeAt(x, y, z - kFloorHeight), map.FindNodeAt(x, y, z), TopologyEdgeKind::fitting);
            }
        }
    }
    // Controllers stand at the first crossing of their zone.
    for (auto& [device, controller] : station.links) {
        const int code = -1 - controller;
        const int floor = code / (side * side), rest = code % (side * side);
        controller = map.FindNodeAt((rest % side) * pitch, (rest / side) * pitch, floor * kFloorHeight);
    }
}

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
    boost::property<boost::edge_weight_t, double>>;
using BoostVertex = boost::graph_traits<BoostGraph>::vertex_descriptor;

BoostGraph ToBoost(const CTopologyMap& map)
{
    BoostGraph graph(map.GetNodes().size());
    for (const CEdgeData& edge : map.GetEdges())
        boost::add_edge(static_cast<BoostVertex>(edge.m_start), static_cast<BoostVertex>(edge.m_end), edge.m_length, graph);
    return graph;
}

struct TargetReached {};

struct StopAtTarget : boost::default_dijkstra_visitor {
    BoostVertex target;
    explicit StopAtTarget(BoostVertex t) : target(t) {}
    void examine_vertex(BoostVertex v, const BoostGraph&) const
    {
        if (v == target)
            throw TargetReached{};
    }
};

// Boost's route and its length; -1 when unreachable.
double BoostRoute(const BoostGraph& graph, int from, int to, std::vector<BoostVertex>& previous,
    std::vector<double>& distance, std::vector<int>& path)
{
    try {
        boost::dijkstra_shortest_paths(graph, static_cast<BoostVertex>(from),
            boost::predecessor_map(previous.data()).distance_map(distance.data()).visitor(StopAtTarget(static_cast<BoostVertex>(to))));
    } catch (const TargetReached&) {
    }
    path.clear();
    if (distance[static_cast<std::size_t>(to)] == std::numeric_limits<double>::max())
        return -1;
    for (BoostVertex v = static_cast<BoostVertex>(to);; v = previous[v]) {
        path.push_back(static_cast<int>(v));
        if (v == static_cast<BoostVertex>(from))
            break;
    }
    std::reverse(path.begin(), path.end());
    return distance[static_cast<std::size_t>(to)];
}

// Whether exactly one shortest route joins the two nodes.
bool UniqueShortestRoute(const CTopologyMap& map, int from, int to)
{
    const std::size_t count = map.GetNodes().size();
    std::vector<double> distance(count, 1e300);
    std::vector<int> routes(count, 0);
    std::vector<char> done(count, 0);
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    distance[static_cast<std::size_t>(from)] = 0;
    routes[static_cast<std::size_t>(from)] = 1;
    open.emplace(0, from);
    while (!open.empty()) {
        const auto [d, node] = open.top();
        open.pop();
        if (done[static_cast<std::size_t>(node)])
            continue;
        done[static_cast<std::size_t>(node)] = 1;
        if (node == to)
            break;
        for (std::int32_t e : map.GetNodes()[static_cast<std::size_t>(node)].m_edges) {
            const CEdgeData& edge = map.GetEdges()[static_cast<std::size_t>(e)];
            const int other = edge.m_start == node ? edge.m_end : edge.m_start;
            const double reached = d + edge.m_length;
            auto& otherDistance = distance[static_cast<std::size_t>(other)];
            if (reached < otherDistance) {
                otherDistance = reached;
                routes[static_cast<std::size_t>(other)] = routes[static_cast<std::size_t>(node)];
                open.emplace(reached, other);
            } else if (reached == otherDistance) {
                routes[static_cast<std::size_t>(other)] = std::min(2, routes[static_cast<std::size_t>(other)] + routes[static_cast<std::size_t>(node)]);
            }
        }
    }
    return routes[static_cast<std::size_t>(to)] == 1;
}

std::wstring LinkKey(std::size_t link)
{
    return L"D" + std::to_wstring(link) + L"-C";
}

// An error text when a route of ours differs from Boost's, else empty.
std::string CheckRoutesAgainstBoost(Station& station, const BoostGraph& graph)
{
    std::vector<BoostVertex> previous(boost::num_vertices(graph));
    std::vector<double> distance(boost::num_vertices(graph));
    std::wstring error;
    for (std::size_t i = 0; i < station.links.size(); ++i) {
        const auto [from, to] = station.links[i];
        double length = 0;
        std::vector<int> boostPath;
        const double boostLength = BoostRoute(graph, from, to, previous, distance, boostPath);
        if (!station.map.CalculateNodeRoute(LinkKey(i), from, to, {}, false, error, length) || boostLength < 0)
            return "a link without route: " + std::to_string(i);
        if (std::fabs(length - boostLength) > 1e-9)
            return "route lengths differ for link " + std::to_string(i);
        CCableData route;
        station.map.GetLinkRoute(LinkKey(i), route);
        const std::vector<int> ours(route.m_path.begin(), route.m_path.end());
        if (ours != boostPath && UniqueShortestRoute(station.map, from, to))
            return "a unique route differs for link " + std::to_string(i);
    }
    return {};
}

void BM_TopologyRoutes(benchmark::State& state)
{
    Station station;
    BuildStation(station, static_cast<int>(state.range(0)));
    const std::string mismatch = CheckRoutesAgainstBoost(station, ToBoost(station.map));
    if (!mismatch.empty()) {
        state.SkipWithError(mismatch.c_str());
        return;
    }
    std::wstring error;
    for (auto _ : state) {
        state.PauseTiming();
        station.links.clear();
        BuildStation(station, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        for (std::size_t i = 0; i < station.links.size(); ++i) {
            double length = 0;
            station.map.CalculateNodeRoute(LinkKey(i), station.links[i].first, station.links[i].second, {}, false, error, length);
            benchmark::DoNotOptimize(length);
        }
    }
    state.counters["nodes"] = static_cast<double>(station.map.GetNodes().size());
    state.counters["edges"] = static_cast<double>(station.map.GetEdges().size());
    state.counters["links"] = static_cast<double>(station.links.size());
    state.counters["us_per_route"] = benchmark::Counter(static_cast<double>(station.links.size()) * 1e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * station.links.size()));
}

void BM_TopologyRoutesBoost(benchmark::State& state)
{
    Station station;
    BuildStation(station, static_cast<int>(state.range(0)));
    const BoostGraph graph = ToBoost(station.map);
    std::vector<BoostVertex> previous(boost::num_vertices(graph));
    std::vector<double> distance(boost::num_vertices(graph));
    std::vector<int> path;
    for (auto _ : state) {
        for (const auto& [from, to] : station.links)
            benchmark::DoNotOptimize(BoostRoute(graph, from, to, previous, distance, path));
    }
    state.counters["nodes"] = static_cast<double>(station.map.GetNodes().size());
    state.counters["edges"] = static_cast<double>(station.map.GetEdges().size());
    state.counters["links"] = static_cast<double>(station.links.size());
    state.counters["us_per_route"] = benchmark::Counter(static_cast<double>(station.links.size()) * 1e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * station.links.size()));
}

// Drawing units of the station drawing (1:1, so 1000 units are one metre).
constexpr double kDrawnSegment = 6000.0;
constexpr double kDrawnTrayWidth = 200.0;
constexpr double kDrawnDeviceOffset = 200.0;
constexpr double kDrawnDeviceRadius = 150.0;
constexpr double kCrossArm = 600.0;

struct StationDrawing {
    std::unique_ptr<cad::Database> db;
    int traySegments = 0;
    int devices = 0;
    int entities = 0;
};

void AppendTo(cad::BlockTableRecord& space, cad::Entity* entity, int& count)
{
    if (space.appendEntity(entity) == cad::Status::ok) {
        entity->close();
        ++count;
    } else {
        delete entity;
    }
}

// The four arm ends of a cross at the origin: east, west, north, south.
std::vector<cad::Vector3d> CrossArms()
{
    OstrelCross cross({0, 0, 0}, kCrossArm, kDrawnTrayWidth, 100.0, 0.0);
    std::vector<cad::Vector3d> arms(4, cad::Vector3d(0, 0, 0));
    for (const cad::Point3d& end : cross.GetBranchEndpoints()) {
        const cad::Vector3d v(end.x, end.y, 0);
        const int arm = std::fabs(v.x) > std::fabs(v.y) ? (v.x > 0 ? 0 : 1) : (v.y > 0 ? 2 : 3);
        arms[static_cast<std::size_t>(arm)] = v;
    }
    return arms;
}

void DrawStation(StationDrawing& station, int traySegments)
{
    OstrelComponent::rxInit();
    OstrelBridge::rxInit();
    OstrelLink::rxInit();
    OstrelCross::rxInit();
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    cad::RxClass::buildClassHierarchy();
    station.db = std::make_unique<cad::Database>();
    cad::Database& db = *station.db;
    cad::setWorkingDatabase(&db);
    CDwgScaleUtil::SetScale(1, 1, &db);
    const cad::ObjectId symbol = CBlockUtil::AddBlockDef(L"设备",
        {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, kDrawnDeviceRadius)}, &db);
    CDevice device;
    device.Name = L"摄像机";
    device.properties.emplace_back(L"直接连接线槽", 0, L"1");

    const int perFloor = traySegments / kFloors;
    int side = 2;
    while (2 * (side + 1) * side * kPiecesPerCorridor <= perFloor)
        ++side;
    const double pitch = kPiecesPerCorridor * kDrawnSegment;
    const std::vector<cad::Vector3d> arms = CrossArms();
    cad::ObjectGuard<cad::BlockTableRecord> space(db.modelSpaceId(), cad::OpenMode::forWrite);
    for (int floor = 0; floor < kFloors; ++floor) {
        const double floorX = floor * (side + 1) * pitch;
        for (int i = 0; i < side; ++i) {
            for (int j = 0; j < side; ++j)
                AppendTo(*space.object(), new OstrelCross({floorX + i * pitch, j * pitch, 0}, kCrossArm, kDrawnTrayWidth, 100.0, 0.0), station.entities);
        }
        for (int dir = 0; dir < 2; ++dir) {
            for (int line = 0; line < side; ++line) {
                for (int step = 0; step + 1 < side; ++step) {
                    const cad::Point3d a = dir == 0 ? cad::Point3d(floorX + step * pitch, line * pitch, 0) + arms[0]
                                                    : cad::Point3d(floorX + line * pitch, step * pitch, 0) + arms[2];
                    const cad::Point3d b = dir == 0 ? cad::Point3d(floorX + (step + 1) * pitch, line * pitch, 0) + arms[1]
                                                    : cad::Point3d(floorX + line * pitch, (step + 1) * pitch, 0) + arms[3];
                    const cad::Vector3d piece = (b - a) / kPiecesPerCorridor;
                    const cad::Vector3d aside = dir == 0 ? cad::Vector3d(0, kDrawnDeviceOffset, 0) : cad::Vector3d(kDrawnDeviceOffset, 0, 0);
                    for (int k = 0; k < kPiecesPerCorridor; ++k) {
                        auto* tray = new OstrelBridge();
                        tray->SetStartPoint(a + piece * k, true);
                        tray->SetEndPoint(a + piece * (k + 1), true);
                        tray->SetWidth(kDrawnTrayWidth);
                        tray->SetThickness(100);
                        AppendTo(*space.object(), tray, station.entities);
                        if (++station.traySegments % kSegmentsPerDevice != 0)
                            continue;
                        auto* holder = new OstrelRDDevice();
                        holder->Set(symbol, a + piece * (k + 0.5) + aside, cad::Scale3d(1.0), 0.0);
                        holder->SetDevices({device});
                        AppendTo(*space.object(), holder, station.entities);
                        ++station.devices;
                    }
                }
            }
        }
    }
}

void BM_TopologyBuild(benchmark::State& state)
{
    StationDrawing station;
    DrawStation(station, static_cast<int>(state.range(0)));
    CTopologyMap map;
    CTopologyMap::RelocationMap relocations;
    for (auto _ : state) {
        relocations.clear();
        if (!map.BuildFromDrawings({station.db.get()}, relocations)) {
            state.SkipWithError("the station drawing did not build");
            return;
        }
    }
    // Every device stands off its tray and must be joined to it.
    const auto joined = std::count_if(map.GetEdges().begin(), map.GetEdges().end(),
        [](const CEdgeData& edge) { return edge.m_kind == TopologyEdgeKind::link; });
    if (joined != station.devices)
        state.SkipWithError("a device is not joined to its tray");
    state.counters["segments"] = static_cast<double>(station.traySegments);
    state.counters["nodes"] = static_cast<double>(map.GetNodes().size());
    state.counters["edges"] = static_cast<double>(map.GetEdges().size());
    state.counters["entities"] = static_cast<double>(station.entities);
    state.counters["us_per_segment"] = benchmark::Counter(static_cast<double>(station.traySegments) * 1e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    cad::setWorkingDatabase(nullptr);
}

}  // namespace

// Distinct plan points and distinct unordered pairs of them over the edges,
// by sorting exact coordinates (the station's points are exact multiples).
std::pair<std::size_t, std::size_t> DistinctPlanCounts(const CTopologyMap& map)
{
    using PlanKey = std::pair<double, double>;
    std::vector<PlanKey> points;
    for (const CNodeData& node : map.GetNodes())
        points.emplace_back(node.m_x, node.m_y);
    std::vector<std::pair<PlanKey, PlanKey>> pairs;
    for (const CEdgeData& edge : map.GetEdges()) {
        const PlanKey a = points[static_cast<std::size_t>(edge.m_start)], b = points[static_cast<std::size_t>(edge.m_end)];
        pairs.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(points.begin(), points.end());
    std::sort(pairs.begin(), pairs.end());
    return {static_cast<std::size_t>(std::unique(points.begin(), points.end()) - points.begin()),
        static_cast<std::size_t>(std::unique(pairs.begin(), pairs.end()) - pairs.begin())};
}

void BM_TopologyPlanGraph(benchmark::State& state)
{
    Station station;
    BuildStation(station, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        station.map.MakePlanGraph();
        benchmark::DoNotOptimize(station.map.GetPlanEdges().data());
    }
    const auto [points, pairs] = DistinctPlanCounts(station.map);
    state.counters["nodes"] = static_cast<double>(station.map.GetNodes().size());
    state.counters["edges"] = static_cast<double>(station.map.GetEdges().size());
    state.counters["plan_points"] = static_cast<double>(station.map.GetPlanPoints().size());
    state.counters["plan_edges"] = static_cast<double>(station.map.GetPlanEdges().size());
    state.counters["mismatches"] = static_cast<double>((points != station.map.GetPlanPoints().size() ? 1 : 0) +
                                                       (pairs != station.map.GetPlanEdges().size() ? 1 : 0));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * station.map.GetEdges().size()));
}

BENCHMARK(BM_TopologyBuild)->Arg(10000)->Arg(40000)->Arg(100000)->ArgNames({"segments"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopologyRoutes)->Arg(10000)->Arg(40000)->Arg(100000)->ArgNames({"segments"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopologyRoutesBoost)->Arg(10000)->Arg(40000)->Arg(100000)->ArgNames({"segments"})->Unit(benchmark::kMillisecond);

BENCHMARK(BM_TopologyPlanGraph)->Arg(100000)->Arg(400000)->ArgNames({"segments"})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
