/*
 * Writes one drawing that holds surfaces, hatches, a region and dimensions, then checks it from
 * two sides. A Python script that uses ezdxf judges the saved file first, and afterwards a second
 * Database reads the same file so that entities and links can be compared. Links are compared by
 * handle, because object ids belong to one database. Without the source tree variable or the
 * Python module the test is skipped, as the script could not run.
 */
#include "host/database/entities/CurveTestSupport.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/AlignedDimension.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Face.h"
#include "host/database/entities/Hatch.h"
#include "host/database/entities/PolygonMesh.h"
#include "host/database/entities/Region.h"
#include "host/database/entities/RotatedDimension.h"
#include "host/database/entities/Solid.h"
#include "host/database/entities/TwoLineAngularDimension.h"
#include "host/platform/Path.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

using namespace cad;
namespace fs = std::filesystem;

namespace {

// Runs the ezdxf checker on a file; its exit code, and what it printed.
int checkWithEzdxf(const fs::path& file, std::string& output)
{
    const char* source = std::getenv("WCS_SOURCE_DIR");
    const fs::path script = fs::path(source ? source : ".") / "tests/host/database/entities/surfaces_check.py";
    // The shell sends error output into the same pipe, so a Python traceback also ends up in the
    // failure message.
    FILE* pipe = ::popen(("/usr/bin/python3 " + script.string() + " " + file.string() + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    // Reads to the end before pclose: a script that fills the pipe would otherwise wait for a
    // reader while pclose waits for the script.
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code; on Linux exit code 2 arrives as 512. A
    // script ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Looks through model space alone, where the test posts its entities.
template <class T> std::size_t countOf(Database& db)
{
    ObjectGuard<BlockTableRecord> ms(db.modelSpaceId(), OpenMode::forRead);
    std::size_t n = 0;
    for (const ObjectId& id : ms->entityIds())
        n += T::cast(id.object()) != nullptr;
    return n;
}

} // namespace

class SurfacesFileTest : public DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        if (!std::getenv("WCS_SOURCE_DIR") || std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "needs the source tree and python3-ezdxf";
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("surfaces_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        // Runs after a skipped SetUp as well; folder is then still an empty path, which names
        // nothing to delete.
        fs::remove_all(folder);
        DatabaseFixture::TearDown();
    }

    fs::path folder;
};

TEST_F(SurfacesFileTest, DrawingFileOpensInEzdxfAndReadsBack)
{
    post(new Face({0, 0, 1}, {10, 0, 1}, {10, 10, 1}, {0, 10, 1}, true, false, true, true));
    // The corners go in zigzag order: the third lies above the first and the fourth above the
    // second, not round the outline.
    auto* solid = new Solid({0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {10, 5, 0});
    solid->setThickness(2.0);
    post(solid);
    Point3dArray grid;
    // Row by row, so point (i, j) has index 4 * i + j. This must agree with the sizes 3 and 4
    // passed to the mesh.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            grid.emplace_back(j, i, 0);
    post(new PolygonMesh(PolyMeshType::simpleMesh, 3, 4, grid, false, true));

    auto* hatch = new Hatch();
    hatch->setPattern(HatchPatternType::preDefined, L"ANSI31");
    hatch->setPatternScale(2.0);
    // The bulge belongs to the side from (20, 0) to (20, 20). A bulge of 0.5 on a chord of 20
    // makes an arc 5 high.
    hatch->appendLoop(Hatch::kExternal, {{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {0, 0.5, 0, 0});
    // One edge of each kind, end to end: (2, 2), (4, 2), (4, 3), (3, 4) and back. The arc fits
    // only with its angles taken clockwise, as its false flag says: 90 degrees is then (4, 3) and
    // 180 is (3, 4).
    ASSERT_EQ(hatch->appendLoop(Hatch::kDefault,
                                {LineSeg2d(Point2d(2, 2), Point2d(4, 2)),
                                 EllipArc3d(Point3d(4, 2.5, 0), Vector3d::kXAxis, -Vector3d::kYAxis, 1, 0.5,
                                            kPi / 2, kPi * 1.5),
                                 BoundaryEdge::arcFromFile({4, 4}, 1, kPi / 2, kPi, false),
                                 NurbCurve3d(2, {0, 0, 0, 1, 1, 1}, {{3, 4, 0}, {2, 4, 0}, {2, 2, 0}})}),
              Status::ok);
    hatch->appendSeedPoint({1, 1});
    post(hatch);

    // Posted before the associative hatch, which needs the circle's id for its loop.
    const ObjectId circle = post(new Circle({50, 50, 0}, Vector3d::kZAxis, 5));
    auto* assoc = new Hatch();
    assoc->setAssociative(true);
    assoc->setPattern(HatchPatternType::preDefined, L"SOLID");
    ASSERT_EQ(assoc->appendLoop(Hatch::kExternal, ObjectIdArray{circle}), Status::ok);
    const ObjectId assocId = post(assoc);

    OwnedEntities curves, regions;
    curves.items.push_back(new Circle({80, 0, 0}, Vector3d::kZAxis, 3));
    ASSERT_EQ(Region::createFromCurves(curves.items, regions.items), Status::ok);
    post(regions.items[0]);
    // The database holds the region now, so the list must not delete it.
    regions.items.clear();

    post(new RotatedDimension(0.0, {0, 0, 0}, {30, 40, 0}, {0, 60, 0}));
    // The measured line is 50 long, and the third point lies 10 away at a right angle to it: 30 *
    // -8 + 40 * 6 = 0.
    post(new AlignedDimension({0, 0, 0}, {30, 40, 0}, {-8, 6, 0}));
    post(new TwoLineAngularDimension({0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 2, 0}, {5, 5, 0}));

    const fs::path file = folder / "surfaces.dxf";
    ASSERT_EQ(db->saveAs(fromFsPath(file)), Status::ok);
    std::string output;
    EXPECT_EQ(checkWithEzdxf(file, output), 0) << output;

    // And the host reads its own file back.
    Database back(false, true);
    ASSERT_EQ(back.readDwgFile(fromFsPath(file)), Status::ok);
    EXPECT_EQ(countOf<Face>(back), 1u);
    EXPECT_EQ(countOf<Solid>(back), 1u);
    EXPECT_EQ(countOf<PolygonMesh>(back), 1u);
    // The hatch with loops of its own and the associative one.
    EXPECT_EQ(countOf<Hatch>(back), 2u);
    EXPECT_EQ(countOf<Region>(back), 1u);
    EXPECT_EQ(countOf<RotatedDimension>(back), 1u);
    EXPECT_EQ(countOf<AlignedDimension>(back), 1u);
    EXPECT_EQ(countOf<TwoLineAngularDimension>(back), 1u);
    // The id from the first database means nothing here, but the handle is kept in the file and
    // leads to the same hatch.
    ObjectGuard<Hatch> readHatch(back.idOf(assocId.handle()), OpenMode::forRead);
    ASSERT_TRUE(readHatch);
    ObjectIdArray ids;
    readHatch->getAssocObjIds(ids);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].handle(), circle.handle());
    ObjectGuard<Circle> readCircle(ids[0], OpenMode::forRead);
    // The link has to work in both directions: the hatch names the circle, and the circle lists
    // the hatch among its reactors.
    EXPECT_TRUE(readCircle->hasPersistentReactor(readHatch->objectId())) << "the boundary still carries the hatch";
}
