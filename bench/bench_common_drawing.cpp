// The shared library's drawing utilities at the sizes drawings reach:
// overlapping block references among 50,000 (5% of them crowded in small
// clusters) found by CBlockUtil::OverlapBlock beside a pairwise scan that
// must find the same groups, and the meetings of a lattice of 200 lines
// (100 by 100, 10,000 crossings) by CEntityUtil::IntersectEachOther.
//
// Counters: groups is the number of groups found; ms_scan the time of the
// pairwise scan and x_scan how many times faster OverlapBlock is; points the
// number of distinct crossings.

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using cad::ObjectId;
using cad::ObjectIdArray;
using cad::Point3d;

namespace {

constexpr std::size_t kReferences = 50000;
// A twentieth of 50,000 is 2,500 references, which makes 500 clusters of five. The count must stay
// a multiple of kPerCluster, or the division in PlaceReferences rounds down and fewer than
// kReferences are placed.
constexpr std::size_t kCrowded = kReferences / 20;
constexpr std::size_t kPerCluster = 5;
constexpr double kTolerance = 1.0;
constexpr double kWorld = 100000.0;

using Clock = std::chrono::steady_clock;

// A drawing made the working one for the benchmark's life.
class Drawing {
public:
    // db_ has its initializer at its declaration, so the database exists before this body runs.
    Drawing() { cad::setWorkingDatabase(db_.get()); }
    // The body runs before db_ is destroyed, so the working database pointer is cleared while the
    // database still lives.
    ~Drawing() { cad::setWorkingDatabase(nullptr); }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    cad::Database* db() const { return db_.get(); }
    // A null block id stands for model space. The entity is closed before its id is returned, so
    // later code can open it again by that id.
    ObjectId post(cad::Entity* entity, ObjectId block = ObjectId()) const
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(block.isNull() ? db_->modelSpaceId() : block,
                                                      cad::OpenMode::forWrite);
        ObjectId id;
        space->appendEntity(id, entity);
        entity->close();
        return id;
    }
    // The new record is closed here because post opens it again for writing when it adds the
    // symbol's geometry.
    ObjectId define(const std::wstring& name) const
    {
        cad::ObjectGuard<cad::BlockTable> table(db_->blockTableId(), cad::OpenMode::forWrite);
        auto* block = new cad::BlockTableRecord();
        block->setName(name);
        ObjectId id;
        table->add(id, block);
        block->close();
        return id;
    }

private:
    std::unique_ptr<cad::Database> db_ = std::make_unique<cad::Database>();
};

// References spread over the drawing, and clusters of five within half
// the tolerance of their centre.
ObjectIdArray PlaceReferences(const Drawing& drawing)
{
    const ObjectId symbol = drawing.define(L"DEVICE");
    drawing.post(new cad::Circle(Point3d(0, 0, 0), cad::Vector3d::kZAxis, 2.0), symbol);
    // The fixed seed repeats the same layout on each call, so runs can be compared.
    std::mt19937 random(17);
    std::uniform_real_distribution<double> anywhere(0.0, kWorld);
    // Offsets stay within 0.25 on each axis, so two members of a cluster lie at most 0.5 apart in
    // x and in y, about 0.71 in plan. That is under the tolerance of 1, so whichever member comes
    // first gathers the other four.
    std::uniform_real_distribution<double> near(-kTolerance / 4, kTolerance / 4);
    ObjectIdArray ids;
    ids.reserve(kReferences);
    for (std::size_t i = 0; i < kReferences - kCrowded; ++i)
        ids.push_back(drawing.post(new cad::BlockReference(Point3d(anywhere(random), anywhere(random), 0), symbol)));
    for (std::size_t c = 0; c < kCrowded / kPerCluster; ++c) {
        const double x = anywhere(random), y = anywhere(random);
        for (std::size_t k = 0; k < kPerCluster; ++k)
            ids.push_back(drawing.post(new cad::BlockReference(Point3d(x + near(random), y + near(random), 0), symbol)));
    }
    // Without the shuffle the members of a cluster would stand side by side at the end of the
    // list.
    std::shuffle(ids.begin(), ids.end(), random);
    return ids;
}

double PlanDistance(const Point3d& a, const Point3d& b) { return a.convert2d().distanceTo(b.convert2d()); }

// The same groups found by comparing every reference with every other.
std::vector<COverlapBlock> PairwiseScan(const ObjectIdArray& ids, double tolerance)
{
    std::vector<Point3d> positions;
    positions.reserve(ids.size());
    for (const ObjectId& id : ids)
        positions.push_back(CBlockUtil::GetInsertPoint(id));
    std::vector<bool> grouped(ids.size(), false);
    std::vector<COverlapBlock> groups;
    // Each reference not yet in a group becomes a seed and gathers what lies near it. Membership
    // is measured from the seed alone, so the order of ids matters: at x = 0, 0.8 and 1.6 with
    // tolerance 1, the seed at 0 takes the first two, then the one at 1.6 takes itself and 0.8
    // again. Had 0.8 come first, one group would hold all three.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (grouped[i])
            continue;
        // 1e40 is a starting value above any distance here; a group that is kept has a second
        // member, which replaces it.
        COverlapBlock group(positions[i], {}, 1e40);
        for (std::size_t j = 0; j < ids.size(); ++j) {
            // The exact distance only for points near in x, as OverlapBlock
            // measures it.
            if (std::fabs(positions[j].x - positions[i].x) >= tolerance)
                continue;
            const double distance = PlanDistance(positions[j], positions[i]);
            // A distance equal to the tolerance does not count as overlapping.
            if (distance >= tolerance)
                continue;
            group.m_ids.push_back(ids[j]);
            // The seed's distance to itself is 0 and would always win the minimum.
            if (j != i)
                group.m_dMinDistance = std::min(group.m_dMinDistance, distance);
        }
        // The seed always finds itself, so a single id means that nothing overlaps it.
        if (group.m_ids.size() < 2)
            continue;
        for (std::size_t j = 0; j < ids.size(); ++j)
            if (std::find(group.m_ids.begin(), group.m_ids.end(), ids[j]) != group.m_ids.end())
                grouped[j] = true;
        groups.push_back(std::move(group));
    }
    return groups;
}

// The vectors are taken by value because the ids are sorted here. Order within a group is ignored,
// but the groups themselves must come in the same order, and the smallest distances must be
// exactly equal.
bool SameGroups(std::vector<COverlapBlock> a, std::vector<COverlapBlock> b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::sort(a[i].m_ids.begin(), a[i].m_ids.end());
        std::sort(b[i].m_ids.begin(), b[i].m_ids.end());
        if (a[i].m_ids != b[i].m_ids || !a[i].m_ptPosition.isEqualTo(b[i].m_ptPosition) ||
            a[i].m_dMinDistance != b[i].m_dMinDistance)
            return false;
    }
    return true;
}

void BM_OverlapBlock(benchmark::State& state)
{
    Drawing drawing;
    const ObjectIdArray ids = PlaceReferences(drawing);
    std::vector<COverlapBlock> groups;
    // The calls are timed separately as well, because x_scan needs their mean time inside this
    // function.
    Clock::duration spent{};
    for (auto _ : state) {
        const auto start = Clock::now();
        CBlockUtil::OverlapBlock(ids, kTolerance, groups);
        spent += Clock::now() - start;
        benchmark::DoNotOptimize(groups.data());
    }
    const double indexMs =
        std::chrono::duration<double, std::milli>(spent).count() / static_cast<double>(state.iterations());
    // The scan runs once, after the timed loop, so it adds nothing to the benchmark's own time.
    // Its figure includes reading the insertion points.
    const auto start = Clock::now();
    const std::vector<COverlapBlock> scanned = PairwiseScan(ids, kTolerance);
    const double scanMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!SameGroups(groups, scanned))
        state.SkipWithError("OverlapBlock and the pairwise scan found different groups");
    state.counters["groups"] = static_cast<double>(groups.size());
    state.counters["ms_scan"] = scanMs;
    // A scan of 5,000 ms against a mean call of 20 ms gives 250.
    state.counters["x_scan"] = scanMs / indexMs;
}
BENCHMARK(BM_OverlapBlock)->Unit(benchmark::kMillisecond);

void BM_IntersectEachOther(benchmark::State& state)
{
    Drawing drawing;
    ObjectIdArray ids;
    // The lines stand at 0 to 99 and run from 0 to 99, so the outer crossings fall on line ends
    // and the corners on two ends at once. These count too, which makes exactly 100 by 100.
    for (int i = 0; i < 100; ++i) {
        ids.push_back(drawing.post(new cad::Line(Point3d(0, i, 0), Point3d(99, i, 0))));
        ids.push_back(drawing.post(new cad::Line(Point3d(i, 0, 0), Point3d(i, 99, 0))));
    }
    cad::Point3dArray points;
    for (auto _ : state) {
        // Emptied first, so that points from an earlier iteration cannot enter the count checked
        // after the loop.
        points.clear();
        CEntityUtil::IntersectEachOther(ids, true, points);
        benchmark::DoNotOptimize(points.data());
    }
    if (points.size() != 100u * 100u)
        state.SkipWithError("a crossing was lost or counted twice");
    state.counters["points"] = static_cast<double>(points.size());
}
BENCHMARK(BM_IntersectEachOther)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
