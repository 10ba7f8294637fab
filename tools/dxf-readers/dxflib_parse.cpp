// Reads a drawing file with dxflib (Debian's libdxflib-dev) and builds
// nothing: the reference a parse-only reader sets for the host's loader.
// Prints the seconds the read took and the entities it reported.
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <chrono>
#include <cstdio>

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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DRAWING.dxf\n", argv[0]);
        return 2;
    }
    EntityCounter counter;
    DL_Dxf dxf;
    const auto start = std::chrono::steady_clock::now();
    const bool read = dxf.in(argv[1], &counter);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!read) {
        std::fprintf(stderr, "dxflib cannot read %s\n", argv[1]);
        return 1;
    }
    std::printf("%.6f %ld\n", seconds, counter.entities);
    return 0;
}
