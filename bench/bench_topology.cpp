// Cable routes over generated station networks: corridor grids of tray
// segments with tees and crosses on four floors, risers at the corners,
// devices beside the trays joined by link edges, each linked to the
// controller of its zone. Argument: tray segments (10,000, 40,000 and
// 100,000). Every link's route is computed by CTopologyMap, searched and
// stored (BM_TopologyRoutes) and searched only (BM_TopologySearch), and by
// Boost.Graph's Dijkstra over the same graph and queries, on an
// adjacency_list and on a compressed_sparse_row_graph. Boost is set up as
// ours is: search state kept between queries, only the vertices a query
// touched reset, a 4-ary heap, a stop at the target.
//
// Before timing, every route is checked against both of Boost's: equal
// lengths (1e-9) always, equal nodes where the shortest route is unique; a
// mismatch stops the benchmark with an error. Counters: nodes, edges,
// links, us_per_route.
//
// The build itself (BM_TopologyBuild) runs over a drawing of such a
// station: floors side by side, corridors of tray entities between crosses,
// one device beside the trays per ten segments that joins the tray it
// touches; every device must come out joined to its tray. Counters:
// segments, nodes, edges, entities, us_per_segment. BM_TopologyBuildPiped
// builds the same station with every device set further off and piped to
// its tray, as a plan's detectors are: each pipe starts inside its device's
// symbol, so the build moves that end to the device (every one must move).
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
#include "entities/device/OstrelCablePath.h"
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
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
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

using BoostList = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
    boost::property<boost::edge_weight_t, double>>;
struct BoostWeight {
    double weight = 0;
};
// The compressed form is directed: each edge of ours is stored both ways.
using BoostCsr = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, BoostWeight>;

BoostList ToBoostList(const CTopologyMap& map)
{
    BoostList graph(map.GetNodes().size());
    for (const CEdgeData& edge : map.GetEdges())
        boost::add_edge(static_cast<std::size_t>(edge.m_start), static_cast<std::size_t>(edge.m_end), edge.m_length, graph);
    return graph;
}

BoostCsr ToBoostCsr(const CTopologyMap& map)
{
    std::vector<std::pair<std::size_t, std::size_t>> ends;
    std::vector<BoostWeight> weights;
    for (const CEdgeData& edge : map.GetEdges()) {
        const auto a = static_cast<std::size_t>(edge.m_start), b = static_cast<std::size_t>(edge.m_end);
        ends.emplace_back(a, b);
        ends.emplace_back(b, a);
        weights.push_back({edge.m_length});
        weights.push_back({edge.m_length});
    }
    return BoostCsr(boost::edges_are_unsorted_multi_pass, ends.begin(), ends.end(), weights.begin(), map.GetNodes().size());
}

auto WeightMap(const BoostList& graph)
{
    return boost::get(boost::edge_weight, graph);
}

auto WeightMap(const BoostCsr& graph)
{
    return boost::get(&BoostWeight::weight, graph);
}

// Boost's Dijkstra as a route search that keeps its state between queries,
// as ours does: distances, predecessors, colours and heap positions are
// allocated once, a query resets only the vertices the last one touched and
// stops once the target leaves the heap. The parts are those
// dijkstra_shortest_paths_no_init puts together (breadth_first_visit with a
// dijkstra_bfs_visitor over a 4-ary d_ary_heap_indirect), without its
// per-call allocation of a heap position for every vertex.
template <class Graph>
class BoostRouteSearch {
public:
    using Vertex = typename boost::graph_traits<Graph>::vertex_descriptor;

    explicit BoostRouteSearch(const Graph& graph)
        : m_graph(graph), m_distance(boost::num_vertices(graph), kUnreached), m_previous(boost::num_vertices(graph)),
          m_colour(boost::num_vertices(graph), boost::white_color), m_heapIndex(boost::num_vertices(graph))
    {
        for (std::size_t v = 0; v < m_previous.size(); ++v)
            m_previous[v] = static_cast<Vertex>(v);
    }

    // The route's length and nodes; -1 when the target is not reached.
    double Route(int from, int to, std::vector<int>& path)
    {
        Reset();
        const auto source = static_cast<Vertex>(from), target = static_cast<Vertex>(to);
        m_distance[source] = 0;
        const auto distance = Indexed(m_distance);
        Queue queue(distance, Indexed(m_heapIndex), target);
        Visitor visitor(queue, m_touched);
        boost::detail::dijkstra_bfs_visitor<Visitor, Queue, decltype(WeightMap(m_graph)), Map<Vertex>, Map<double>,
            boost::closed_plus<double>, std::less<double>>
            relax(visitor, queue, WeightMap(m_graph), Indexed(m_previous), distance,
                boost::closed_plus<double>(kUnreached), std::less<double>(), 0.0);
        boost::breadth_first_visit(m_graph, &source, &source + 1, queue, relax, Indexed(m_colour));
        path.clear();
        if (m_distance[target] == kUnreached)
            return -1;
        for (Vertex v = target;; v = m_previous[v]) {
            path.push_back(static_cast<int>(v));
            if (v == source)
                break;
        }
        std::reverse(path.begin(), path.end());
        return m_distance[target];
    }

private:
    static constexpr double kUnreached = std::numeric_limits<double>::max();
    template <class T>
    using Map = boost::iterator_property_map<typename std::vector<T>::iterator, boost::typed_identity_property_map<Vertex>>;
    template <class T>
    static Map<T> Indexed(std::vector<T>& values)
    {
        return Map<T>(values.begin(), boost::typed_identity_property_map<Vertex>());
    }
    using Heap = boost::d_ary_heap_indirect<Vertex, 4, Map<std::size_t>, Map<double>, std::less<double>>;

    // The heap reads empty once the target has been taken from it, which
    // ends breadth_first_visit's loop.
    struct Queue : Heap {
        Queue(Map<double> distance, Map<std::size_t> heapIndex, Vertex target) : Heap(distance, heapIndex), target(target) {}
        bool empty() const { return reached || Heap::empty(); }
        Vertex target;
        bool reached = false;
    };

    struct Visitor : boost::default_dijkstra_visitor {
        Visitor(Queue& queue, std::vector<Vertex>& touched) : queue(&queue), touched(&touched) {}
        void discover_vertex(Vertex v, const Graph&) const { touched->push_back(v); }
        void examine_vertex(Vertex v, const Graph&) const
        {
            if (v == queue->target)
                queue->reached = true;
        }
        Queue* queue;
        std::vector<Vertex>* touched;
    };

    void Reset()
    {
        for (Vertex v : m_touched) {
            m_distance[v] = kUnreached;
            m_previous[v] = v;
            m_colour[v] = boost::white_color;
        }
        m_touched.clear();
    }

    const Graph& m_graph;
    std::vector<double> m_distance;
    std::vector<Vertex> m_previous;
    std::vector<boost::default_color_type> m_colour;
    std::vector<std::size_t> m_heapIndex;
    std::vector<Vertex> m_touched;
};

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

// An error text when a route of ours differs from either form of Boost's,
// else empty: every length must agree, and the nodes too where the
// shortest route is unique.
std::string CheckRoutesAgainstBoost(Station& station)
{
    const BoostList list = ToBoostList(station.map);
    const BoostCsr csr = ToBoostCsr(station.map);
    BoostRouteSearch<BoostList> listSearch(list);
    BoostRouteSearch<BoostCsr> csrSearch(csr);
    std::wstring error;
    std::vector<int> listPath, csrPath, searched;
    for (std::size_t i = 0; i < station.links.size(); ++i) {
        const auto [from, to] = station.links[i];
        double length = 0;
        const double listLength = listSearch.Route(from, to, listPath);
        const double csrLength = csrSearch.Route(from, to, csrPath);
        if (!station.map.CalculateNodeRoute(LinkKey(i), from, to, {}, false, error, length) || listLength < 0 || csrLength < 0)
            return "a link without route: " + std::to_string(i);
        if (std::fabs(length - listLength) > 1e-9 || std::fabs(length - csrLength) > 1e-9)
            return "route lengths differ for link " + std::to_string(i);
        CCableData route;
        station.map.GetLinkRoute(LinkKey(i), route);
        const std::vector<int> ours(route.m_path.begin(), route.m_path.end());
        if (!station.map.FindPath(from, to, searched) || searched != ours)
            return "the search and the stored route differ for link " + std::to_string(i);
        if ((ours != listPath || ours != csrPath) && UniqueShortestRoute(station.map, from, to))
            return "a unique route differs for link " + std::to_string(i);
    }
    return {};
}

void RouteCounters(benchmark::State& state, const Station& station)
{
    state.counters["nodes"] = static_cast<double>(station.map.GetNodes().size());
    state.counters["edges"] = static_cast<double>(station.map.GetEdges().size());
    state.counters["links"] = static_cast<double>(station.links.size());
    state.counters["us_per_route"] = benchmark::Counter(static_cast<double>(station.links.size()) * 1e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * station.links.size()));
}

// A station whose routes agree with Boost's; false (the benchmark skipped
// with the reason) when one does not.
bool CheckedStation(benchmark::State& state, Station& station)
{
    BuildStation(station, static_cast<int>(state.range(0)));
    const std::string mismatch = CheckRoutesAgainstBoost(station);
    if (!mismatch.empty())
        state.SkipWithError(mismatch.c_str());
    return mismatch.empty();
}

// Our routes as a link computes them: searched and stored under the link's
// key, the key filed on every edge of the route. A fresh station each round
// (outside the time, with its search state allocated as Boost's is), so
// that every round stores the same routes. The keys are made before the
// time, as a caller holds its links' keys.
void BM_TopologyRoutes(benchmark::State& state)
{
    Station station;
    if (!CheckedStation(state, station))
        return;
    std::vector<std::wstring> keys;
    for (std::size_t i = 0; i < station.links.size(); ++i)
        keys.push_back(LinkKey(i));
    std::wstring error;
    for (auto _ : state) {
        state.PauseTiming();
        station.links.clear();
        BuildStation(station, static_cast<int>(state.range(0)));
        station.map.AllocPathWork();
        state.ResumeTiming();
        for (std::size_t i = 0; i < station.links.size(); ++i) {
            double length = 0;
            station.map.CalculateNodeRoute(keys[i], station.links[i].first, station.links[i].second, {}, false, error, length);
            benchmark::DoNotOptimize(length);
        }
    }
    RouteCounters(state, station);
}

// Our search alone: the route's nodes, nothing stored.
void BM_TopologySearch(benchmark::State& state)
{
    Station station;
    if (!CheckedStation(state, station))
        return;
    std::vector<int> path;
    for (auto _ : state) {
        for (const auto& [from, to] : station.links) {
            station.map.FindPath(from, to, path);
            benchmark::DoNotOptimize(path.data());
        }
    }
    RouteCounters(state, station);
}

template <class Graph, Graph (*Convert)(const CTopologyMap&)>
void BM_TopologyRoutesBoost(benchmark::State& state)
{
    Station station;
    if (!CheckedStation(state, station))
        return;
    const Graph graph = Convert(station.map);
    BoostRouteSearch<Graph> search(graph);
    std::vector<int> path;
    for (auto _ : state) {
        for (const auto& [from, to] : station.links)
            benchmark::DoNotOptimize(search.Route(from, to, path));
    }
    RouteCounters(state, station);
}

// Drawing units of the station drawing (1:1, so 1000 units are one metre).
constexpr double kDrawnSegment = 6000.0;
constexpr double kDrawnTrayWidth = 200.0;
constexpr double kDrawnDeviceOffset = 200.0;
constexpr double kDrawnDeviceRadius = 150.0;
constexpr double kPipedDeviceOffset = 1500.0;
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

// A pipe from inside the device's symbol, short of its centre, to the
// tray's centre line.
void AppendPipe(cad::BlockTableRecord& space, const cad::Point3d& device, const cad::Point3d& tray, int& count)
{
    const cad::Vector3d toward = (tray - device).normal();
    auto* pipe = new OstrelCablePath();
    pipe->SetVerts({(device + toward * (kDrawnDeviceRadius / 2)).convert2d(), tray.convert2d()});
    pipe->SetBulges({0.0, 0.0});
    pipe->SetElevation(0.0);
    AppendTo(space, pipe, count);
}

void DrawStation(StationDrawing& station, int traySegments, bool piped = false)
{
    OstrelComponent::rxInit();
    OstrelCablePath::rxInit();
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
    if (!piped)
        device.properties.emplace_back(L"直接连接线槽", 0, L"1");
    const double offset = piped ? kPipedDeviceOffset : kDrawnDeviceOffset;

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
                    const cad::Vector3d aside = dir == 0 ? cad::Vector3d(0, offset, 0) : cad::Vector3d(offset, 0, 0);
                    for (int k = 0; k < kPiecesPerCorridor; ++k) {
                        auto* tray = new OstrelBridge();
                        tray->SetStartPoint(a + piece * k, true);
                        tray->SetEndPoint(a + piece * (k + 1), true);
                        tray->SetWidth(kDrawnTrayWidth);
                        tray->SetThickness(100);
                        AppendTo(*space.object(), tray, station.entities);
                        if (++station.traySegments % kSegmentsPerDevice != 0)
                            continue;
                        const cad::Point3d foot = a + piece * (k + 0.5);
                        auto* holder = new OstrelRDDevice();
                        holder->Set(symbol, foot + aside, cad::Scale3d(1.0), 0.0);
                        holder->SetDevices({device});
                        AppendTo(*space.object(), holder, station.entities);
                        ++station.devices;
                        if (piped)
                            AppendPipe(*space.object(), foot + aside, foot, station.entities);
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

void BM_TopologyBuildPiped(benchmark::State& state)
{
    StationDrawing station;
    DrawStation(station, static_cast<int>(state.range(0)), true);
    CTopologyMap map;
    CTopologyMap::RelocationMap relocations;
    for (auto _ : state) {
        relocations.clear();
        if (!map.BuildFromDrawings({station.db.get()}, relocations)) {
            state.SkipWithError("the station drawing did not build");
            return;
        }
    }
    const auto moved = std::count_if(relocations.begin(), relocations.end(),
        [](const auto& relocation) { return relocation.first.ends_with(L"-Start"); });
    if (moved != station.devices)
        state.SkipWithError("a pipe's device end did not move to its device");
    state.counters["segments"] = static_cast<double>(station.traySegments);
    state.counters["pipes"] = static_cast<double>(station.devices);
    state.counters["nodes"] = static_cast<double>(map.GetNodes().size());
    state.counters["edges"] = static_cast<double>(map.GetEdges().size());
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
BENCHMARK(BM_TopologyBuildPiped)->Arg(10000)->Arg(40000)->ArgNames({"segments"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopologyRoutes)->Arg(10000)->Arg(40000)->Arg(100000)->ArgNames({"segments"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopologySearch)->Arg(10000)->Arg(40000)->Arg(100000)->ArgNames({"segments"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopologyRoutesBoost<BoostList, ToBoostList>)
    ->Name("BM_TopologyRoutesBoostAdjacencyList")->Arg(10000)->Arg(40000)->Arg(100000)->ArgNames({"segments"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopologyRoutesBoost<BoostCsr, ToBoostCsr>)
    ->Name("BM_TopologyRoutesBoostCsr")->Arg(10000)->Arg(40000)->Arg(100000)->ArgNames({"segments"})->Unit(benchmark::kMillisecond);

BENCHMARK(BM_TopologyPlanGraph)->Arg(100000)->Arg(400000)->ArgNames({"segments"})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
