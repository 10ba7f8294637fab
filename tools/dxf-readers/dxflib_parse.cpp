// Reads a drawing file with dxflib (Debian's libdxflib-dev) and builds
// nothing: the reference a parse-only reader sets for the host's loader
// (tools/compare-dxf-readers.sh). Reads it N times (default 1) and prints the
// seconds of each read, elapsed and of processor time, then the entities it
// reported.
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <time.h>

namespace {

class EntityCounter : public DL_CreationAdapter {
public:
    long entities = 0;
    void addPoint(const DL_PointData&) override { ++entities; }
    void addLine(const DL_LineData&) override { ++entities; }
    void addArc(const DL_ArcData&) override { ++entities; }
    void addCircle(const DL_CircleData&) override { ++entities; }
    void addPolyline(const DL_PolylineData&) override { ++entities; }
    void addText(const DL_TextData&) override { ++entities; }
    void addMText(const DL_MTextData&) override { ++entities; }
    void addInsert(const DL_InsertData&) override { ++entities; }
};

double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DRAWING.dxf [READS]\n", argv[0]);
        return 2;
    }
    const int reads = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    long entities = 0;
    for (int i = 0; i < reads; ++i) {
        EntityCounter counter;
        DL_Dxf dxf;
        const auto start = std::chrono::steady_clock::now();
        const double processStart = processSeconds();
        if (!dxf.in(argv[1], &counter)) {
            std::fprintf(stderr, "dxflib cannot read %s\n", argv[1]);
            return 1;
        }
        std::printf("%.6f %.6f\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                    processSeconds() - processStart);
        entities = counter.entities;
    }
    std::fprintf(stderr, "%ld entities\n", entities);
    return 0;
}
