/*
 * Checks three grid indexes over drawing entities: one that takes object ids or layer names, one
 * that takes entity pointers, and one that grows by adding entities. An index is created first and
 * queried afterwards; a rectangle or point query gathers the entities of the cells it touches and
 * keeps those whose extents meet it, while GetBlockEntities returns a cell as it is. Queries by id
 * and by pointer replace the output, those of the growing index append to it. With fixed entities
 * the extents are kept at creation, so later changes to an entity are not seen.
 */
#include "GeometryTestSupport.h"

#include "common/geometry/CDynamicEntitySpatialIndex.h"
#include "common/geometry/CEntityPointerSpatialIndex.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/ui/ProgressMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using cad::ObjectId;
using cad::ObjectIdArray;
using cad::Point2d;
using cad::Point3d;

namespace {

cad::Line* Segment(double x1, double y1, double x2, double y2)
{
    return new cad::Line(Point3d(x1, y1, 0), Point3d(x2, y2, 0));
}

// Takes the ids by value, so the caller's array keeps the order the index gave. It serves the
// tests that do not depend on that order.
ObjectIdArray Sorted(ObjectIdArray ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

class CEntitySpatialIndexTest : public DrawingFixture {
protected:
    // Returns void because ASSERT_EQ can only be used in such a function. A failed assertion
    // leaves this helper, not the test that called it.
    void addLayer(const std::wstring& name, bool locked = false)
    {
        cad::ObjectGuard<cad::LayerTable> table(db->layerTableId(), cad::OpenMode::forWrite);
        auto* layer = new cad::LayerTableRecord();
        layer->setName(name);
        layer->setIsLocked(locked);
        ASSERT_EQ(table->add(layer), cad::Status::ok);
        // Adding the record leaves it open, so it has to be closed before others can open the
        // layer.
        layer->close();
    }
    // The layer is set before the entity is posted; the tests create it with addLayer first.
    ObjectId postOn(cad::Entity* e, const std::wstring& layer)
    {
        e->setLayer(layer);
        return post(e);
    }
};

TEST_F(CEntitySpatialIndexTest, FindsTheEntitiesNearARectangleOnce)
{
    ObjectIdArray ids;
    for (int i = 0; i < 40; ++i)
        ids.push_back(post(Segment(i * 10, 0, i * 10 + 5, 5)));
    const ObjectId spanning = post(Segment(0, 2, 400, 2)); // over every cell
    ids.push_back(spanning);

    CEntitySpatialIndex index;
    ASSERT_TRUE(index.CreateByBlockCount(ids, 10));
    ObjectIdArray found;
    index.GetEntitiesInRectangle(Point2d(98, -1), Point2d(121, 3), found);
    // The rectangle covers x from 98 to 121. Segment 9 ends at 95 and is missed, while segment 12
    // starts at 120 and is met. The spanning line lies in many cells but may appear just once.
    EXPECT_EQ(Sorted(found), Sorted({ids[10], ids[11], ids[12], spanning}));
    ObjectIdArray swapped;
    index.GetEntitiesInRectangle(Point2d(121, 3), Point2d(98, -1), swapped);
    // Compared without sorting: swapped corners must give the same ids in the same order.
    EXPECT_EQ(swapped, found);

    // The array still holds the ids found before, so an empty result also shows that the query
    // clears it.
    index.GetEntitiesByPoint(Point2d(300, 50), 3, found);
    EXPECT_TRUE(found.empty());
    index.GetBlockEntities(Point2d(5, 2), found);
    EXPECT_EQ(std::count(found.begin(), found.end(), spanning), 1);
    index.GetBlockEntities(Point2d(5000, 5000), found); // outside the grid
    EXPECT_TRUE(found.empty());
}

TEST_F(CEntitySpatialIndexTest, FewEntitiesShareOneCell)
{
    // 5 entities, 10 per cell: one cell over the whole (square) rectangle.
    ObjectIdArray ids;
    for (int i = 0; i < 5; ++i)
        ids.push_back(post(Segment(i * 20, i * 20, i * 20 + 1, i * 20 + 1)));
    CEntitySpatialIndex index;
    ASSERT_TRUE(index.CreateByBlockCount(ids, 10));
    ObjectIdArray found;
    index.GetBlockEntities(Point2d(0, 0), found);
    // The cell is returned without a test against the point, so the segment at (80, 80) is
    // included too. The ids come in the order in which they were given.
    EXPECT_EQ(found, ids);

    // All at one point: the margin still gives the grid a size.
    const ObjectIdArray same{post(new cad::Circle(Point3d(3, 3, 0), cad::Vector3d::kZAxis, 0.0001)),
                             post(Segment(3, 3, 3, 3))};
    ASSERT_TRUE(index.CreateByBlockCount(same, 10));
    // Creating the index again with other ids replaces the former grid; just the two new entities
    // are found.
    index.GetEntitiesByPoint(Point2d(3, 3), 0.5, found);
    EXPECT_EQ(found.size(), 2u);
}

TEST_F(CEntitySpatialIndexTest, ProgressEndsAtTheWholeWay)
{
    // Six entities: the meter steps by a sixth and its last step is the whole way.
    ObjectIdArray ids;
    for (int i = 0; i < 6; ++i)
        ids.push_back(post(Segment(i * 10, 0, i * 10 + 5, 5)));
    CEntitySpatialIndex index;
    ASSERT_TRUE(index.CreateByBlockCount(ids, 10));
    // A step cut to whole percents would be 16 and would end at 96 after six entities.
    EXPECT_EQ(cad::ProgressMeter::percent(), 100);
    EXPECT_FALSE(cad::ProgressMeter::isActive());
}

TEST_F(CEntitySpatialIndexTest, OverlapToleranceOfTheQueries)
{
    const ObjectId line = post(Segment(0, 0, 10, 0));
    CEntitySpatialIndex index;
    ASSERT_TRUE(index.CreateByBlockCount(ObjectIdArray{line}, 10));
    ObjectIdArray found;
    // The rectangle begins 5e-6 beyond the line's end at x = 10.
    index.GetEntitiesInRectangle(Point2d(10 + 5e-6, -1), Point2d(12, 1), found);
    EXPECT_EQ(found.size(), 1u); // within the default 1e-5
    // The tolerance is applied by the query, so changing it takes effect without building the grid
    // again.
    index.SetTol(0);
    index.GetEntitiesInRectangle(Point2d(10 + 5e-6, -1), Point2d(12, 1), found);
    EXPECT_TRUE(found.empty());
    index.GetEntitiesInRectangle(Point2d(10, -1), Point2d(12, 1), found);
    EXPECT_EQ(found.size(), 1u); // contact
    // After the release a query is still allowed; it clears the output and finds nothing.
    index.ReleaseSpatialBlock();
    index.GetEntitiesInRectangle(Point2d(0, -1), Point2d(12, 1), found);
    EXPECT_TRUE(found.empty());
}

TEST_F(CEntitySpatialIndexTest, LayersAndEarlierIds)
{
    addLayer(L"Trays");
    const ObjectId tray = postOn(Segment(0, 0, 10, 0), L"Trays");
    const ObjectId other = post(Segment(0, 5, 10, 5));

    CEntitySpatialIndex fromNothing;
    // Without ids there is nothing to build a grid from, and creation reports false. A layer name
    // that matches no entity ends the same way.
    EXPECT_FALSE(fromNothing.CreateByBlockCount(ObjectIdArray{}, 10));
    EXPECT_FALSE(fromNothing.CreateByBlockCount(std::vector<std::wstring>{L"trays"}, 10)); // names compare exactly

    CEntitySpatialIndex byLayer;
    ASSERT_TRUE(byLayer.CreateByBlockCount(std::vector<std::wstring>{L"Trays"}, 10));
    ObjectIdArray found;
    // The rectangle covers both lines, so the result shows which of them were indexed at all.
    byLayer.GetEntitiesInRectangle(Point2d(-100, -100), Point2d(100, 100), found);
    EXPECT_EQ(found, ObjectIdArray{tray});
    // The ids found stay; new layer names are ignored.
    ASSERT_TRUE(byLayer.CreateByBlockSide(std::vector<std::wstring>{L"0"}, 2.5));
    byLayer.GetEntitiesInRectangle(Point2d(-100, -100), Point2d(100, 100), found);
    EXPECT_EQ(found, ObjectIdArray{tray});

    CEntitySpatialIndex byIds;
    ASSERT_TRUE(byIds.CreateByBlockCount(ObjectIdArray{other}, 10));
    // An index that already has ids from an array does not search the layers either; it rebuilds
    // its grid from those ids.
    ASSERT_TRUE(byIds.CreateByBlockCount(std::vector<std::wstring>{L"Trays"}, 10));
    byIds.GetEntitiesInRectangle(Point2d(-100, -100), Point2d(100, 100), found);
    EXPECT_EQ(found, ObjectIdArray{other});
}

TEST_F(CEntitySpatialIndexTest, EntitiesThatCannotBeWrittenAreIndexed)
{
    addLayer(L"Locked", true);
    const ObjectId locked = postOn(Segment(0, 0, 10, 0), L"Locked");
    const ObjectId held = post(Segment(20, 0, 30, 0));
    const ObjectId hidden = post(Segment(40, 0, 50, 0));
    {
        // The guard closes at the end of the block; left open for writing, it would keep the index
        // from reading the entity.
        cad::ObjectGuard<cad::Entity> e(hidden, cad::OpenMode::forWrite);
        e->setVisibility(cad::Visibility::invisible);
    }
    // Someone reads an entity while the index is built: only read access works.
    cad::ObjectGuard<cad::Entity> reader(held, cad::OpenMode::forRead);
    CEntitySpatialIndex index;
    ASSERT_TRUE(index.CreateByBlockCount(ObjectIdArray{locked, held, hidden}, 10));
    ObjectIdArray found;
    index.GetEntitiesInRectangle(Point2d(-5, -5), Point2d(55, 5), found);
    // An entity on a locked layer and one held open by a reader are both indexed, as reading is
    // enough. The invisible one is left out.
    EXPECT_EQ(Sorted(found), Sorted({locked, held}));
}

TEST_F(CEntitySpatialIndexTest, CopiesHaveTheirOwnGrid)
{
    const ObjectId line = post(Segment(0, 0, 10, 0));
    auto index = std::make_unique<CEntitySpatialIndex>();
    ASSERT_TRUE(index->CreateByBlockCount(ObjectIdArray{line}, 10));
    const CEntitySpatialIndex copy = *index;
    // The original is destroyed before the copy is queried, so a grid shared between the two would
    // show up here.
    index.reset();
    ObjectIdArray found;
    copy.GetEntitiesInRectangle(Point2d(0, 0), Point2d(1, 1), found);
    EXPECT_EQ(found, ObjectIdArray{line});
}

TEST(CEntityPointerSpatialIndexTest, IndicesInAscendingOrder)
{
    std::vector<std::unique_ptr<cad::Line>> lines;
    // Line i covers x from 100 - 3i to 101 - 3i, so ascending indices run from right to left.
    for (int i = 0; i < 30; ++i)
        lines.push_back(std::make_unique<cad::Line>(Point3d(100 - i * 3, 0, 0), Point3d(101 - i * 3, 1, 0)));
    lines[5]->setVisibility(cad::Visibility::invisible);
    // These pointers do not own the lines; the vector above has to keep them alive as long as the
    // index is used.
    std::vector<cad::Entity*> entities;
    for (auto& l : lines)
        entities.push_back(l.get());

    CEntityPointerSpatialIndex index;
    ASSERT_TRUE(index.CreateByBlockCount(entities, 3));
    cad::IntArray indices;
    index.GetEntitiesInRectangle(Point2d(100, 1), Point2d(81, 0), indices);
    EXPECT_EQ(indices, (cad::IntArray{0, 1, 2, 3, 4, 6}));
    // The null entry must be gone after the query, as this index replaces the output.
    std::vector<cad::Entity*> out{nullptr};
    index.GetEntitiesByPoint(Point2d(100.5, 0.5), 0.1, out);
    EXPECT_EQ(out, std::vector<cad::Entity*>{entities[0]});
    index.GetBlockEntities(Point2d(-1000, 0), out);
    EXPECT_TRUE(out.empty());
}

TEST(CDynamicEntitySpatialIndexTest, GrowsAndAppendsToTheOutput)
{
    cad::Line a(Point3d(0, 0, 0), Point3d(50, 0, 0));
    cad::Line b(Point3d(60, 60, 0), Point3d(70, 70, 0));
    CDynamicEntitySpatialIndex index;
    // The area is set up before the first entity is added, as the grid does not come from the
    // entities here.
    index.Create(0, 0, 100, 100, 20);
    index.AddEntity(&a);
    index.AddEntity(&b);
    std::vector<cad::Entity*> out;
    index.GetEntitiesInRectangle(40, -1, 45, 1, out);
    index.GetEntitiesInRectangle(40, -1, 45, 1, out);
    // Two equal queries give the entity twice: one query reports it once, but nothing is removed
    // across queries. Callers that reuse the array have to clear it, as done below.
    EXPECT_EQ(out, (std::vector<cad::Entity*>{&a, &a}));
    cad::Extents3d box;
    b.getGeomExtents(box);
    out.clear();
    index.GetEntitiesInExtent(box, out);
    EXPECT_EQ(out, std::vector<cad::Entity*>{&b});
    index.Release();
    out.clear();
    index.GetEntitiesInExtent(box, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(CEntitySpatialIndexTest, FixedEntitiesAreTestedByTheExtentsTakenAtCreation)
{
    const ObjectId a = post(Segment(0, 0, 10, 0));
    const ObjectId moved = post(Segment(20, 0, 30, 0));
    const ObjectId hidden = post(Segment(40, 0, 50, 0));
    {
        cad::ObjectGuard<cad::Entity> e(hidden, cad::OpenMode::forWrite);
        e->setVisibility(cad::Visibility::invisible);
    }
    CEntitySpatialIndex fixed, live;
    // Has to be set before the creation, because that is when the extents are taken.
    fixed.SetEntitiesFixed(true);
    ASSERT_TRUE(fixed.CreateByBlockCount(ObjectIdArray{a, moved, hidden}, 1));
    ASSERT_TRUE(live.CreateByBlockCount(ObjectIdArray{a, moved, hidden}, 1));

    cad::Extents3d box;
    // A place is the position in the array of ids given at creation, so 1 is the second line.
    ASSERT_TRUE(fixed.GetKeptExtents(1, box));
    EXPECT_EQ(box.minPoint(), Point3d(20, 0, 0));
    EXPECT_EQ(box.maxPoint(), Point3d(30, 0, 0));
    for (const int place : {2, 3, -1})
        EXPECT_FALSE(fixed.GetKeptExtents(place, box)) << "hidden, or no place of the ids: " << place;

    const Point2d low(-5, -5), high(55, 5);
    std::vector<int> places;
    // Returns places instead of ids. They are sorted below, so the test does not rely on their
    // order.
    fixed.GetIndicesInRectangle(low, high, places);
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<int>{0, 1}));

    {
        // Moves the line from y = 0 to y = 3, out of the rectangle queried next, which reaches
        // only up to y = 1. Neither index is told about it.
        cad::ObjectGuard<cad::Line> line(moved, cad::OpenMode::forWrite);
        line->setStartPoint(Point3d(20, 3, 0));
        line->setEndPoint(Point3d(30, 3, 0));
    }
    ObjectIdArray found;
    const Point2d nearLow(15, -1), nearHigh(35, 1);
    fixed.GetEntitiesInRectangle(nearLow, nearHigh, found);
    EXPECT_EQ(found, ObjectIdArray{moved}) << "the extents taken at creation";
    // Without fixed entities the query looks at the entity's present extents, so the line is no
    // longer met although the grid was built from its old place.
    live.GetEntitiesInRectangle(nearLow, nearHigh, found);
    EXPECT_TRUE(found.empty()) << "the entity as it is now";

    fixed.ReleaseSpatialBlock();
    // Releasing the grid drops the kept extents too, even for a place that was valid before.
    EXPECT_FALSE(fixed.GetKeptExtents(0, box));
}
