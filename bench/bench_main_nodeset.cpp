// The distinct plan points of the pipe ends gathered while a topology is
// built (each pipe end once, in the order added): size 1 has 10,000 pipes
// along a grid of corridors, each pipe's end shared with the next one's
// start; size 4 four times as many. The count of distinct points is
// checked against the grid's (one more point than pipes on each corridor).
// The same grid's ends are also timed as they are looked up and added.

#include "main/topology/CNodeSet.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kPipesPerCorridor = 100;

CNodeSet CorridorPipeEnds(int corridors)
{
    CNodeSet set;
    for (int corridor = 0; corridor < corridors; ++corridor)
        for (int pipe = 0; pipe < kPipesPerCorridor; ++pipe) {
            set.Add(CNodeData(pipe * 2.5, corridor * 7.0, 3.0));
            set.Add(CNodeData((pipe + 1) * 2.5, corridor * 7.0, 3.0));
        }
    return set;
}

void BM_DistinctPlanPoints(benchmark::State& state)
{
    const int corridors = 100 * static_cast<int>(state.range(0));
    const CNodeSet set = CorridorPipeEnds(corridors);
    const std::size_t expected = static_cast<std::size_t>(corridors) * (kPipesPerCorridor + 1);
    for (auto _ : state) {
        const std::size_t found = set.GetDistinctPlanPoints().size();
        if (found != expected)
            state.SkipWithError("wrong count of distinct points");
        benchmark::DoNotOptimize(found);
    }
    state.counters["points"] = static_cast<double>(expected);
}

// Pipe ends looked up and added as the topology build meets them: pipe by
// pipe, corridor by corridor, so that each corridor's ends land among the
// ends of the corridors before it in the x-sorted index.
void BM_AddPipeEnds(benchmark::State& state)
{
    const int corridors = 100 * static_cast<int>(state.range(0));
    const std::size_t expected = static_cast<std::size_t>(corridors) * (kPipesPerCorridor + 1);
    for (auto _ : state) {
        CNodeSet set;
        for (int corridor = 0; corridor < corridors; ++corridor)
            for (int pipe = 0; pipe < kPipesPerCorridor; ++pipe)
                for (const int end : {pipe, pipe + 1}) {
                    const cad::Point3d point(end * 2.5, corridor * 7.0, 3.0);
                    if (set.Find(point) < 0)
                        set.Add(CNodeData(point.x, point.y, point.z));
                }
        if (set.Size() != expected)
            state.SkipWithError("wrong count of pipe ends");
        benchmark::DoNotOptimize(set.Size());
    }
    state.counters["ends"] = static_cast<double>(expected);
}

} // namespace

BENCHMARK(BM_DistinctPlanPoints)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddPipeEnds)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
