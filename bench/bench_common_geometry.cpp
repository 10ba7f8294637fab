// The shared library's geometry at the sizes drawings reach: the entity and
// point spatial indexes over 10,000 and 100,000 items (uniform and
// clustered), each beside a brute-force scan and Boost.Geometry's R-tree on
// the same boxes; point-in-polygon on 10,000-vertex polygons; joining 5,000
// chainable polylines given in random order.
//
// Counters: ns_index, ns_rtree and ns_scan are nanoseconds per query (per
// item for builds); x_scan is how many times faster the index answers than
// a scan; x_rtree how many times the index's time the R-tree's is (below 1:
// the R-tree is faster); found is the mean number of hits per query.

#include "common/geometry/CEntityPointerSpatialIndex.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "common/geometry/CPointSpatialIndex.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"

#include <benchmark/benchmark.h>
// The R-tree of Debian's Boost still includes a header Boost has deprecated.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using cad::Point2d;
using cad::Point3d;

namespace {

using BoostPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BoostBox = bg::model::box<BoostPoint>;
using BoxTree = bgi::rtree<std::pair<BoostBox, int>, bgi::rstar<16>>;

// Side of the square that uniform positions fill. Clustered positions may fall a little outside
// it, since their spread around a centre near the edge isn't clipped.
constexpr double kWorld = 10000.0;
// A window covers 100 × 100 of 10,000 × 10,000, one part in 10,000. On a uniform layout it
// therefore meets about one item out of 10,000 and about ten out of 100,000, besides the item it
// was picked around.
constexpr double kQuerySide = 100.0;
// Also the divisor of the per-query counters, so it has to stay equal to the number of boxes
// Queries returns.
constexpr std::size_t kQueries = 100000;

// Filled by brace lists in the order minX, minY, maxX, maxY. Meets relies on min not exceeding
// max; equal values are fine and make the zero-size boxes of PointIndex.
struct Box {
    double minX, minY, maxX, maxY;
    BoostBox boost() const { return BoostBox({minX, minY}, {maxX, maxY}); }
};

// Closed test: boxes that merely touch count as meeting, as with the R-tree's intersects. A box
// ending at x = 5 meets one starting at x = 5 if their y ranges also meet.
bool Meets(const Box& a, const Box& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

using Clock = std::chrono::steady_clock;

double NsSince(const Clock::time_point& start)
{
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// Uniform over the drawing, or gathered in 20 clusters.
std::vector<Point2d> Positions(std::size_t count, bool clustered)
{
    // Fixed seeds make the layout a pure function of the two arguments, so PointIndex and Drawing
    // work on the same positions for the same size and layout.
    std::mt19937 random(clustered ? 11u : 7u);
    std::uniform_real_distribution<double> anywhere(0.0, kWorld);
    std::vector<Point2d> centres;
    for (int i = 0; i < 20; ++i)
        centres.emplace_back(anywhere(random), anywhere(random));
    // Standard deviation of 150 on each axis, so about two thirds of a cluster's items lie within
    // 150 of its centre in x, and likewise in y.
    std::normal_distribution<double> spread(0.0, 150.0);
    std::uniform_int_distribution<std::size_t> cluster(0, centres.size() - 1);
    std::vector<Point2d> positions;
    positions.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (clustered) {
            const Point2d& c = centres[cluster(random)];
            positions.emplace_back(c.x + spread(random), c.y + spread(random));
        } else {
            positions.emplace_back(anywhere(random), anywhere(random));
        }
    }
    return positions;
}

// Query boxes near the items, so both layouts are asked about populated places.
std::vector<Box> Queries(const std::vector<Point2d>& positions)
{
    std::mt19937 random(5);
    // Needs at least one position: for an empty list size() - 1 would wrap round to the largest
    // value. A crowded place is picked more often, in proportion to its items.
    std::uniform_int_distribution<std::size_t> pick(0, positions.size() - 1);
    // The shift reaches 100 on each axis while the window extends just 50 from its middle, so a
    // window can miss the item it was picked for. Shifted by 80, it spans p.x + 30 to p.x + 130.
    // About one window in four keeps its item.
    std::uniform_real_distribution<double> jitter(-kQuerySide, kQuerySide);
    std::vector<Box> queries;
    queries.reserve(kQueries);
    for (std::size_t i = 0; i < kQueries; ++i) {
        const Point2d& p = positions[pick(random)];
        const double x = p.x + jitter(random), y = p.y + jitter(random);
        queries.push_back({x - kQuerySide / 2, y - kQuerySide / 2, x + kQuerySide / 2, y + kQuerySide / 2});
    }
    return queries;
}

// The int beside each box is its position in the input, which tells the hits apart.
BoxTree TreeOf(const std::vector<Box>& boxes)
{
    std::vector<std::pair<BoostBox, int>> values;
    values.reserve(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        values.emplace_back(boxes[i].boost(), static_cast<int>(i));
    return BoxTree(values.begin(), values.end()); // packed (bulk) loading
}

// The tree comes ready built, so its loading isn't in the figure; converting each query box to
// Boost's type is.
double RtreeNsPerQuery(const BoxTree& tree, const std::vector<Box>& queries)
{
    std::vector<std::pair<BoostBox, int>> found;
    const auto start = Clock::now();
    for (const Box& q : queries) {
        // Clearing keeps the capacity, so after the first large answers the queries hardly
        // allocate any more.
        found.clear();
        tree.query(bgi::intersects(q.boost()), std::back_inserter(found));
    }
    benchmark::DoNotOptimize(found.data());
    return NsSince(start) / static_cast<double>(queries.size());
}

// A scan of every query would take minutes: it is timed on 200 of them.
double ScanNsPerQuery(const std::vector<Box>& boxes, const std::vector<Box>& queries)
{
    // Must not exceed the number of queries, which are indexed without a check. Over 100,000 boxes
    // this makes 20 million tests instead of 10 billion.
    const std::size_t sample = 200;
    std::size_t found = 0;
    const auto start = Clock::now();
    for (std::size_t q = 0; q < sample; ++q)
        for (const Box& b : boxes)
            found += Meets(b, queries[q]) ? 1 : 0;
    benchmark::DoNotOptimize(found);
    return NsSince(start) / static_cast<double>(sample);
}

// Both ratios have the index's time as divisor: 200 ns for the index and 100 ns for the R-tree
// give x_rtree = 0.5. A scanNs of 0 means that no scan was timed, and both scan counters are left
// out.
void Compare(benchmark::State& state, double indexNs, double rtreeNs, double scanNs)
{
    state.counters["ns_index"] = indexNs;
    state.counters["ns_rtree"] = rtreeNs;
    state.counters["x_rtree"] = rtreeNs / indexNs;
    if (scanNs > 0) {
        state.counters["ns_scan"] = scanNs;
        state.counters["x_scan"] = scanNs / indexNs;
    }
}

// A drawing of short lines, the same lines outside any drawing, and their boxes.
class Drawing {
public:
    // db_ is declared before positions_ and so already exists when the body makes it the working
    // database and fills its model space.
    Drawing(std::size_t count, bool clustered) : positions_(Positions(count, clustered))
    {
        cad::setWorkingDatabase(db_.get());
        std::mt19937 random(3);
        std::uniform_real_distribution<double> reach(-10.0, 10.0);
        cad::ObjectGuard<cad::BlockTableRecord> ms(db_->modelSpaceId(), cad::OpenMode::forWrite);
        for (const Point2d& p : positions_) {
            const Point3d a(p.x, p.y, 0), b(p.x + reach(random), p.y + reach(random), 0);
            // Not deleted here: this line is appended to model space and then closed. Its twin
            // with the same ends, made below, belongs to lines_.
            auto* line = new cad::Line(a, b);
            cad::ObjectId id;
            ms->appendEntity(id, line);
            line->close();
            // ids_, lines_ and boxes_ grow together, so one index means the same line in all
            // three. Keep it so, or the indexes and the R-tree would no longer work on the same
            // data.
            ids_.push_back(id);
            lines_.push_back(std::make_unique<cad::Line>(a, b));
            // The reach may be negative, so the ends need sorting: from x = 50 with a reach of -4
            // the box runs from 46 to 50.
            boxes_.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
        }
        queries_ = Queries(positions_);
    }
    // The body runs before the members are destroyed, so the global pointer is cleared while db_
    // still exists and never dangles.
    ~Drawing() { cad::setWorkingDatabase(nullptr); }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // One drawing at a time, kept while the benchmarks ask for the same one.
    static Drawing& shared(std::size_t count, bool clustered)
    {
        // The benchmark library may call a function several times while it settles the iteration
        // count; keeping the drawing saves filling the database anew on each call. A returned
        // reference dies as soon as another size or layout is asked for.
        static std::unique_ptr<Drawing> drawing;
        if (!drawing || drawing->ids_.size() != count || drawing->clustered_ != clustered) {
            // Frees the old drawing first, so that two full databases are never held at once. It
            // also makes the old destructor, which clears the working database, run before the new
            // constructor sets it.
            drawing.reset();
            drawing = std::make_unique<Drawing>(count, clustered);
            // The constructor doesn't record the layout; the reuse test above depends on this
            // assignment.
            drawing->clustered_ = clustered;
        }
        // Needed when the drawing is reused, as the working database may have been changed since
        // it was built.
        cad::setWorkingDatabase(drawing->db_.get());
        return *drawing;
    }

    const cad::ObjectIdArray& ids() const { return ids_; }
    // The pointers are borrowed from lines_ and are valid as long as the drawing lives.
    std::vector<cad::Entity*> entities() const
    {
        std::vector<cad::Entity*> out;
        for (const auto& l : lines_)
            out.push_back(l.get());
        return out;
    }
    const std::vector<Box>& boxes() const { return boxes_; }
    const std::vector<Box>& queries() const { return queries_; }

private:
    // First member, hence destroyed last, after the lines in lines_.
    std::unique_ptr<cad::Database> db_ = std::make_unique<cad::Database>();
    std::vector<Point2d> positions_;
    cad::ObjectIdArray ids_;
    std::vector<std::unique_ptr<cad::Line>> lines_;
    std::vector<Box> boxes_;
    std::vector<Box> queries_;
    bool clustered_ = false;
};

void IndexArgs(benchmark::internal::Benchmark* b)
{
    // Gives four runs, each size with each layout. The benchmarks read the size from range(0) and
    // the layout from range(1).
    b->ArgsProduct({{10000, 100000}, {0, 1}})->ArgNames({"items", "clustered"})->Unit(benchmark::kMillisecond);
}

// Entity indexes ------------------------------------------------------------------

void EntityIndexBuild(benchmark::State& state)
{
    const Drawing& drawing = Drawing::shared(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    double ns = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        CEntitySpatialIndex index;
        benchmark::DoNotOptimize(index.CreateByBlockCount(drawing.ids(), 10));
        // Read before the index goes out of scope, so its destruction isn't in ns, though it is in
        // the time the library itself reports.
        ns += NsSince(start);
    }
    const auto count = static_cast<double>(drawing.ids().size());
    // The R-tree is built once, so its figure is a single sample, while the index's is a mean over
    // the iterations. It includes copying the boxes into pairs.
    const auto start = Clock::now();
    const BoxTree tree = TreeOf(drawing.boxes());
    benchmark::DoNotOptimize(tree.size());
    // The final 0 leaves out the scan counters: a plain scan has nothing to build.
    Compare(state, ns / static_cast<double>(state.iterations()) / count, NsSince(start) / count, 0);
}
BENCHMARK(EntityIndexBuild)->Apply(IndexArgs);

void EntityIndexQueries(benchmark::State& state)
{
    const Drawing& drawing = Drawing::shared(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    CEntitySpatialIndex index;
    // Built ahead of the loop, so the loop times queries alone.
    index.CreateByBlockCount(drawing.ids(), 10);
    cad::ObjectIdArray out;
    double ns = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const Box& q : drawing.queries()) {
            index.GetEntitiesInRectangle(Point2d(q.minX, q.minY), Point2d(q.maxX, q.maxY), out);
            found += out.size();
        }
        ns += NsSince(start);
    }
    // One iteration runs the whole query list, so the total number of queries is iterations ×
    // kQueries.
    const double queries = static_cast<double>(state.iterations()) * static_cast<double>(kQueries);
    state.counters["found"] = static_cast<double>(found) / queries;
    // The rivals run once, after the loop, and so stay out of the library's own timing. The
    // temporary tree is complete before RtreeNsPerQuery starts its clock.
    Compare(state, ns / queries, RtreeNsPerQuery(TreeOf(drawing.boxes()), drawing.queries()),
            ScanNsPerQuery(drawing.boxes(), drawing.queries()));
}
BENCHMARK(EntityIndexQueries)->Apply(IndexArgs);

void EntityPointerIndexQueries(benchmark::State& state)
{
    const Drawing& drawing = Drawing::shared(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    CEntityPointerSpatialIndex index;
    // These are the lines outside the database, with the same ends and boxes as those in it, so
    // the times can be set beside those of EntityIndexQueries. Answers come as integers instead of
    // object ids.
    index.CreateByBlockCount(drawing.entities(), 10);
    cad::IntArray out;
    double ns = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const Box& q : drawing.queries())
            index.GetEntitiesInRectangle(Point2d(q.minX, q.minY), Point2d(q.maxX, q.maxY), out);
        ns += NsSince(start);
    }
    const double queries = static_cast<double>(state.iterations()) * static_cast<double>(kQueries);
    Compare(state, ns / queries, RtreeNsPerQuery(TreeOf(drawing.boxes()), drawing.queries()),
            ScanNsPerQuery(drawing.boxes(), drawing.queries()));
}
BENCHMARK(EntityPointerIndexQueries)->Apply(IndexArgs);

// Point index ----------------------------------------------------------------------

void PointIndex(benchmark::State& state)
{
    const std::vector<Point2d> positions = Positions(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    cad::Point3dArray points;
    std::vector<Box> boxes;
    for (const Point2d& p : positions) {
        points.emplace_back(p, 0.0);
        // A point becomes a box of no size; the closed tests of the scan and the R-tree still find
        // it, even on a window's edge.
        boxes.push_back({p.x, p.y, p.x, p.y});
    }
    const std::vector<Box> queries = Queries(positions);
    double buildNs = 0;
    double queryNs = 0;
    std::size_t found = 0;
    std::vector<int> out;
    for (auto _ : state) {
        // The index is rebuilt in each iteration, with separate clocks for build and queries. The
        // library's reported time covers both together.
        auto start = Clock::now();
        CPointSpatialIndex index;
        index.Create(10, &points);
        buildNs += NsSince(start);
        start = Clock::now();
        for (const Box& q : queries) {
            // Emptied per query, outside the call, so out.size() counts this query's hits alone.
            out.clear();
            index.GetPointsInExtent(q.minX, q.minY, q.maxX, q.maxY, out);
            found += out.size();
        }
        queryNs += NsSince(start);
    }
    const double iterations = static_cast<double>(state.iterations());
    const auto start = Clock::now();
    const BoxTree tree = TreeOf(boxes);
    const double treeBuildNs = NsSince(start);
    state.counters["build_ns_per_point"] = buildNs / iterations / static_cast<double>(points.size());
    // Time of the R-tree's build over the index's mean build: 4 ms against 2 ms gives 2, and below
    // 1 the R-tree builds faster.
    state.counters["build_x_rtree"] = treeBuildNs / (buildNs / iterations);
    state.counters["found"] = static_cast<double>(found) / iterations / static_cast<double>(kQueries);
    Compare(state, queryNs / iterations / static_cast<double>(kQueries), RtreeNsPerQuery(tree, queries),
            ScanNsPerQuery(boxes, queries));
}
BENCHMARK(PointIndex)->Apply(IndexArgs);

// Point in polygon -------------------------------------------------------------------

// 10,000 vertices: a star of 5,000 spikes (every other segment an arc), or a
// comb of 2,499 teeth 2 wide and 100 high on a base, which rays cross many
// times.
std::unique_ptr<cad::Polyline> Polygon(bool comb)
{
    auto pl = std::make_unique<cad::Polyline>();
    const auto add = [&](double x, double y, double bulge) { pl->addVertexAt(pl->numVerts(), Point2d(x, y), bulge); };
    if (comb) {
        const int teeth = 2499;
        // Tooth k spans x from 4k to 4k + 2, followed by a gap of 2; the rise to the next tooth is
        // the segment from (4k + 4, 0) to (4k + 4, 100). A level ray between y = 0 and 100 can
        // cross two sides per tooth, up to 4,998.
        for (int k = 0; k < teeth; ++k) {
            add(4.0 * k, 100, 0);
            add(4.0 * k + 2, 100, 0);
            add(4.0 * k + 2, 0, 0);
            add(4.0 * k + 4, 0, 0);
        }
        // The last tooth ends at (9996, 0). These two points add a base 20 deep and closing the
        // polyline draws the left side, for 4 × 2,499 + 2 = 9,998 vertices.
        add(4.0 * teeth, -20, 0);
        add(0, -20, 0);
    } else {
        const int n = 10000;
        // Even vertices are tips at radius 1000, odd ones lie at 800. The segment leaving an odd
        // vertex has the bulge, the one leaving a tip is straight. n must be even, or the closing
        // segment would join two tips.
        for (int i = 0; i < n; ++i) {
            const double a = cad::kTwoPi * i / n;
            const double r = i % 2 ? 800.0 : 1000.0;
            add(r * std::cos(a), r * std::sin(a), i % 2 ? 0.2 : 0.0);
        }
    }
    pl->setClosed(true);
    return pl;
}

void PointInPolygon(benchmark::State& state)
{
    const std::unique_ptr<cad::Polyline> polygon = Polygon(state.range(0) != 0);
    cad::Extents3d box;
    polygon->getGeomExtents(box);
    std::mt19937 random(9);
    // Points are drawn over the polygon's bounding box, so both inside and outside answers are
    // timed.
    std::uniform_real_distribution<double> x(box.minPoint().x, box.maxPoint().x);
    std::uniform_real_distribution<double> y(box.minPoint().y, box.maxPoint().y);
    std::vector<Point2d> points;
    for (int i = 0; i < 200; ++i)
        points.emplace_back(x(random), y(random));
    int inside = 0;
    for (auto _ : state)
        for (const Point2d& p : points)
            inside += CPolylineUtil::PtRelationToPoly(polygon.get(), p, 1e-7) == 1 ? 1 : 0;
    // A check on the answers as well: the comb fills 699,720 of its box's 1,199,520 square units,
    // so its share should come out near 0.58, give or take the chance of 200 points.
    state.counters["inside_share"] =
        static_cast<double>(inside) / static_cast<double>(state.iterations()) / static_cast<double>(points.size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(PointInPolygon)->Arg(0)->Arg(1)->ArgName("comb")->Unit(benchmark::kMillisecond);

// Joining ----------------------------------------------------------------------------------

void JoinChainablePolylines(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    // Lives outside the loop, so each iteration joins the pieces in a new order and with new
    // directions.
    std::mt19937 random(13);
    std::size_t vertices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<cad::Polyline*> polys;
        for (std::size_t i = 0; i < count; ++i) {
            // A meandering chain: consecutive pieces share their ends.
            const Point2d a(static_cast<double>(i), (i % 7) * 0.5), b(static_cast<double>(i + 1), ((i + 1) % 7) * 0.5);
            // About half the pieces run backwards, so joining must also match start to start and
            // end to end. The shared ends come from the same expressions and are exactly equal:
            // piece 6 ends at (7, 0), where piece 7 starts.
            polys.push_back(random() % 2 ? CPolylineUtil::NewPolyline(a, b) : CPolylineUtil::NewPolyline(b, a));
        }
        std::shuffle(polys.begin(), polys.end(), random);
        state.ResumeTiming();
        CPolylineUtil::JoinPolysNonInDatabase(polys, 1e-7);
        state.PauseTiming();
        // Read from the last iteration. 0 means the pieces did not end up as one polyline; a chain
        // of 5,000 pieces has 5,001 distinct points.
        vertices = polys.size() == 1 ? polys[0]->numVerts() : 0;
        for (cad::Polyline* pl : polys)
            delete pl;
        // The clock must be running again when the iteration ends, as the library stops it itself
        // after the last one.
        state.ResumeTiming();
    }
    state.counters["chain_vertices"] = static_cast<double>(vertices);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(JoinChainablePolylines)->Arg(1000)->Arg(5000)->ArgName("polylines")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
