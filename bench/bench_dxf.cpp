// Loading and saving a drawing of 100,000 mixed entities (lines, circles,
// arcs, polylines with bulges, texts with Chinese contents), side by side with
// ezdxf reading and writing the same file. The counter ezdxf_ratio is how many
// times faster the host is (the goal is at least 10). saveDrawingOfSize saves
// drawings of 25,000 and 100,000 of the same entities into a file, to show
// the save growing with the drawing.
//
// tools/compare-dxf-readers.sh times whole processes of this program beside
// dxflib's and ezdxf's readers, through two modes of its own:
//   bench_dxf --write-drawing=PATH        writes the drawing to PATH
//   bench_dxf --load=PATH [--loads=N]     loads PATH N times (default 1) and
//                                         prints the seconds of each load,
//                                         elapsed and of processor time

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <time.h>
#include <unistd.h>

using namespace cad;
namespace fs = std::filesystem;

namespace {

constexpr int kEntities = 100000;

const fs::path& drawingPath()
{
    static const fs::path path = fs::temp_directory_path() / ("bench_dxf_" + std::to_string(::getpid()) + ".dxf");
    return path;
}

Entity* mixedEntity(int i)
{
    const double x = (i % 400) * 10.0, y = (i / 400) * 10.0;
    switch (i % 5) {
    case 0: return new Line(Point3d(x, y, 0), Point3d(x + 7.5, y + 3.25, 0));
    case 1: return new Circle(Point3d(x, y, 0), Vector3d(0, 0, 1), 1.0 + (i % 7) / 3.0);
    case 2: return new Arc(Point3d(x, y, 0), 2.5, 0.1 * (i % 10), 3.0);
    case 3: {
        auto* pline = new Polyline();
        pline->addVertexAt(0, Point2d(x, y), 0.5);
        pline->addVertexAt(1, Point2d(x + 5, y), 0.0);
        pline->addVertexAt(2, Point2d(x + 5, y + 5), -0.25);
        return pline;
    }
    default: return new Text(Point3d(x, y, 0), L"弱电桥架 " + std::to_wstring(i), ObjectId(), 2.5);
    }
}

void appendMixedEntities(Database& db, int count)
{
    ObjectGuard<BlockTableRecord> space(db.modelSpaceId(), OpenMode::forWrite);
    for (int i = 0; i < count; ++i) {
        Entity* e = mixedEntity(i);
        e->setDatabaseDefaults(&db);
        space->appendEntity(e);
        e->close();
    }
}

void writeDrawing(const fs::path& path)
{
    Database db;
    appendMixedEntities(db, kEntities);
    db.saveAs(path.wstring());
}

// The drawing, written once by the host.
void makeDrawing()
{
    static bool made = false;
    if (!made)
        writeDrawing(drawingPath());
    made = true;
}

// Seconds ezdxf takes to read the drawing, and to write it; negative when
// ezdxf cannot run.
std::pair<double, double> ezdxfSeconds()
{
    static std::pair<double, double> seconds{-1, -1};
    static bool measured = false;
    if (measured)
        return seconds;
    measured = true;
    const std::string out = drawingPath().string() + ".ezdxf.dxf";
    const std::string command =
        "/usr/bin/python3 -c \"import time, ezdxf\nt = time.perf_counter()\nd = ezdxf.readfile('" +
        drawingPath().string() + "')\nr = time.perf_counter() - t\nt = time.perf_counter()\nd.saveas('" + out +
        "')\nprint(r, time.perf_counter() - t)\" 2>/dev/null";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        double read = -1, write = -1;
        if (std::fscanf(pipe, "%lf %lf", &read, &write) == 2)
            seconds = {read, write};
        ::pclose(pipe);
    }
    fs::remove(out);
    return seconds;
}

template <class Body> void timed(benchmark::State& state, double ezdxf, Body body)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perIteration = total / static_cast<double>(state.iterations());
    state.counters["entities"] = kEntities;
    state.counters["ezdxf_s"] = ezdxf;
    if (ezdxf > 0)
        state.counters["ezdxf_ratio"] = ezdxf / perIteration;
}

void loadDrawing(benchmark::State& state)
{
    makeDrawing();
    timed(state, ezdxfSeconds().first, [] {
        Database db(false, true);
        benchmark::DoNotOptimize(db.readDwgFile(drawingPath().wstring()));
    });
}

void saveDrawing(benchmark::State& state)
{
    makeDrawing();
    Database db(false, true);
    db.readDwgFile(drawingPath().wstring());
    const std::wstring out = drawingPath().wstring() + L".saved.dxf";
    timed(state, ezdxfSeconds().second, [&] { benchmark::DoNotOptimize(db.saveAs(out)); });
    fs::remove(fs::path(out));
}

// The save of a drawing of the given number of mixed entities into a file,
// at two sizes four times apart: the time should grow with the drawing.
void saveDrawingOfSize(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    Database db;
    appendMixedEntities(db, count);
    const fs::path out = drawingPath().string() + ".size" + std::to_string(count) + ".dxf";
    for (auto _ : state)
        benchmark::DoNotOptimize(db.saveAs(out.wstring()));
    state.counters["entities"] = count;
    state.counters["bytes"] = static_cast<double>(fs::file_size(out));
    state.SetItemsProcessed(state.iterations() * count);
    fs::remove(out);
}

// The value of "--name=value" among the arguments, "" when absent.
std::string option(int argc, char** argv, std::string_view name)
{
    for (int i = 1; i < argc; ++i)
        if (std::string_view arg = argv[i]; arg.starts_with(name) && arg.substr(name.size()).starts_with("="))
            return std::string(arg.substr(name.size() + 1));
    return std::string();
}

double processSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Each load's seconds, elapsed and of processor time.
int loadRepeatedly(const fs::path& path, int loads)
{
    for (int i = 0; i < loads; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double processStart = processSeconds();
        Database db(false, true);
        if (db.readDwgFile(path.wstring()) != Status::ok)
            return 1;
        std::printf("%.6f %.6f\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                    processSeconds() - processStart);
    }
    return 0;
}

} // namespace

BENCHMARK(loadDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(saveDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(saveDrawingOfSize)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    if (const std::string path = option(argc, argv, "--write-drawing"); !path.empty()) {
        writeDrawing(path);
        return 0;
    }
    if (const std::string path = option(argc, argv, "--load"); !path.empty()) {
        const std::string loads = option(argc, argv, "--loads");
        return loadRepeatedly(path, loads.empty() ? 1 : std::max(1, std::atoi(loads.c_str())));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove(drawingPath());
    return 0;
}
