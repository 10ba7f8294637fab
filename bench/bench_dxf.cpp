// Loading and saving a drawing of 100,000 mixed entities (lines, circles,
// arcs, polylines with bulges, texts with Chinese contents), side by side with
// ezdxf reading and writing the same file. The counter ezdxf_ratio is how many
// times faster the host is (the goal is at least 10).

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
#include <filesystem>
#include <string>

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

// The drawing, written once by the host.
void makeDrawing()
{
    static bool made = false;
    if (made)
        return;
    Database db;
    {
        ObjectGuard<BlockTableRecord> space(db.modelSpaceId(), OpenMode::forWrite);
        for (int i = 0; i < kEntities; ++i) {
            Entity* e = mixedEntity(i);
            e->setDatabaseDefaults(&db);
            space->appendEntity(e);
            e->close();
        }
    }
    db.saveAs(drawingPath().wstring());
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

} // namespace

BENCHMARK(loadDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(saveDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove(drawingPath());
    return 0;
}
