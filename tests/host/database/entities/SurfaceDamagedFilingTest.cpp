/*
 * Feeds damaged copies of filed entities to dwgInFields and checks how reading ends. Each maker
 * builds a sound entity, which is written to a MemoryFiler as a list of typed items. That list is
 * then shortened at each position, and afterwards each 32-bit integer in it is enlarged in turn.
 * Each damaged list is read into a newly created object of the same class, so no attempt sees
 * leftovers of the one before.
 */
#include "host/database/DatabaseFixture.h"

#include "host/database/entities/AlignedDimension.h"
#include "host/database/entities/Face.h"
#include "host/database/entities/Hatch.h"
#include "host/database/entities/PolygonMesh.h"
#include "host/database/entities/Region.h"
#include "host/database/entities/RotatedDimension.h"
#include "host/database/entities/Solid.h"
#include "host/database/entities/TwoLineAngularDimension.h"
#include "host/filer/MemoryFiler.h"

#include <functional>
#include <memory>

using namespace cad;

namespace {

// Combines a vertex loop with a bulge, a loop of line and arc edges, a seed point and gradient
// colours, so that the stream holds several nested lists whose counts can be damaged.
std::unique_ptr<Entity> hatch()
{
    auto h = std::make_unique<Hatch>();
    h->setPattern(HatchPatternType::userDefined, L"_USER");
    h->appendLoop(Hatch::kExternal, {{0, 0}, {10, 0}, {10, 10}}, {0, 0.3, 0});
    h->appendLoop(Hatch::kDefault, {LineSeg2d(Point2d(1, 1), Point2d(2, 1)), CircArc2d(Point2d(2, 1), Point2d(1, 1), 1.0)});
    h->appendSeedPoint({1, 1});
    h->setGradientColors({Color::fromIndex(1)}, {0.5});
    return h;
}

// Sets a triangular loop directly, without going through createFromCurves.
std::unique_ptr<Entity> region()
{
    auto r = std::make_unique<Region>();
    r->setLoops({BoundaryLoop(Point2dArray{{0, 0}, {4, 0}, {4, 4}}, {})});
    return r;
}

} // namespace

// Every cut of a stream (and a count made huge) gives a status: no crash,
// no runaway allocation.
TEST(SurfaceDamagedFilingTest, TruncatedOrInflatedStreamsGiveAStatus)
{
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<Entity>()>>> makers{
        {"face", [] { return std::make_unique<Face>(Point3d(), Point3d(1, 0, 0), Point3d(1, 1, 0)); }},
        {"solid", [] { return std::make_unique<Solid>(Point3d(), Point3d(1, 0, 0), Point3d(1, 1, 0)); }},
        {"mesh", [] { return std::make_unique<PolygonMesh>(PolyMeshType::simpleMesh, 2, 2, Point3dArray(4)); }},
        {"hatch", hatch},
        {"region", region},
        {"rotated", [] { return std::make_unique<RotatedDimension>(0.5, Point3d(), Point3d(5, 0, 0), Point3d(0, 5, 0)); }},
        {"aligned", [] { return std::make_unique<AlignedDimension>(Point3d(), Point3d(5, 0, 0), Point3d(0, 5, 0)); }},
        {"angular", [] { return std::make_unique<TwoLineAngularDimension>(); }},
    };
    for (const auto& [name, make] : makers) {
        SCOPED_TRACE(name);
        const std::unique_ptr<Entity> source = make();
        MemoryFiler out(FilerType::copy);
        ASSERT_EQ(source->dwgOutFields(&out), Status::ok);
        const FilerItems& items = out.items();
        // Runs from an empty stream to one that lacks just its last item. The complete stream is
        // not among them, so each read has to fail.
        for (std::size_t cut = 0; cut < items.size(); ++cut) {
            MemoryFiler in(FilerItems(items.begin(), items.begin() + static_cast<long>(cut)), FilerType::copy);
            // Created through the class descriptor, which gives the concrete class although source
            // is held as an Entity.
            std::unique_ptr<Entity> target(Entity::cast(source->isA()->create()));
            EXPECT_NE(target->dwgInFields(&in), Status::ok) << "cut at " << cut;
        }
        // Every 32-bit count of the stream made huge.
        for (std::size_t i = 0; i < items.size(); ++i) {
            // An item's type does not tell a count from a plain value, so each 32-bit item is
            // treated as a possible count.
            if (items[i].type != FilerItemType::int32)
                continue;
            FilerItems inflated = items;
            // 0x7fffffff is 2147483647, the largest signed 32-bit value: reserving room for that
            // many elements before reading them would exhaust memory.
            inflated[i].value = std::int64_t{0x7fffffff};
            MemoryFiler in(inflated, FilerType::copy);
            std::unique_ptr<Entity> target(Entity::cast(source->isA()->create()));
            target->dwgInFields(&in); // a status either way; it must not hang or exhaust memory
        }
    }
}
