// Costs of hatch evaluation: 45 degree lines one unit apart (about 1,400)
// clipped to a 1000 x 1000 square with a grid of 1 to 900 circular holes,
// and a solid fill of the same loops with its area; the number of pattern
// pieces is reported as a counter.

#include "host/database/entities/Hatch.h"

#include <benchmark/benchmark.h>

using namespace cad;

namespace {

void addLoops(Hatch& h, int holesPerSide)
{
    h.appendLoop(Hatch::kExternal, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, {});
    const double step = 1000.0 / holesPerSide;
    for (int i = 0; i < holesPerSide; ++i)
        for (int j = 0; j < holesPerSide; ++j) {
            const double x = (i + 0.5) * step, y = (j + 0.5) * step, r = step / 4;
            h.appendLoop(Hatch::kDefault, {{x - r, y}, {x + r, y}}, {1.0, 1.0});
        }
}

void BM_PatternLines(benchmark::State& state)
{
    Hatch h;
    h.setPattern(HatchPatternType::userDefined, L"_USER");
    h.setPatternAngle(kPi / 4);
    h.setPatternSpace(1.0);
    addLoops(h, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        h.evaluateHatch();
        benchmark::DoNotOptimize(h.numHatchLines());
    }
    state.counters["pieces"] = h.numHatchLines();
}
BENCHMARK(BM_PatternLines)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_SolidFill(benchmark::State& state)
{
    Hatch h;
    h.setPattern(HatchPatternType::preDefined, L"SOLID");
    addLoops(h, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        h.evaluateHatch();
        double area = 0.0;
        h.getArea(area);
        benchmark::DoNotOptimize(area);
    }
}
BENCHMARK(BM_SolidFill)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
