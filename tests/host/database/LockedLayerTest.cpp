/*
 * Checks how a locked layer limits opening an entity for writing, and where that limit does not
 * apply. The fixture adds the layer, and the tests place entities on it before posting them. The
 * same kind of line is then opened in model space and in a block definition. The last test changes
 * a boundary circle and expects a hatch on the locked layer to be updated all the same.
 */
#include "DatabaseFixture.h"

#include "host/database/BlockTable.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Hatch.h"
#include "host/database/entities/Line.h"

using namespace cad;

// A drawing with a locked layer "LOCKED".
class LockedLayerTest : public DatabaseFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it provides the database whose layer table is opened
        // next.
        DatabaseFixture::SetUp();
        ObjectGuard<LayerTable> layers(db->layerTableId(), OpenMode::forWrite);
        auto* layer = new LayerTableRecord();
        layer->setName(L"LOCKED");
        layer->setIsLocked(true);
        ASSERT_EQ(layers->add(locked, layer), Status::ok);
        layer->close();
    }
    // The caller owns the new line until it is posted. The layer is set beforehand, while the line
    // is still the creator's to write.
    Line* lockedLine(double y) const
    {
        auto* line = new Line(Point3d(0, y, 0), Point3d(10, y, 0));
        line->setLayer(locked);
        return line;
    }

    ObjectId locked;
};

TEST_F(LockedLayerTest, EntitiesOfLayoutsOnLockedLayersAreNotWritten)
{
    const ObjectId drawn = post(lockedLine(0));
    Entity* entity = nullptr;
    EXPECT_EQ(openObject(entity, drawn, OpenMode::forWrite), Status::onLockedLayer);
    EXPECT_EQ(entity, nullptr);
    ASSERT_EQ(openObject(entity, drawn, OpenMode::forRead), Status::ok);
    entity->close();
    // The last argument lifts the layer check; the one before it, left false, would admit erased
    // objects.
    ASSERT_EQ(openObject(entity, drawn, OpenMode::forWrite, false, true), Status::ok) << "the host's own upkeep";
    entity->close();

    // Members of a block definition are not drawn where they stand.
    ObjectId blockId;
    {
        ObjectGuard<BlockTable> blocks(db->blockTableId(), OpenMode::forWrite);
        auto* block = new BlockTableRecord();
        block->setName(L"SYMBOL");
        ASSERT_EQ(blocks->add(blockId, block), Status::ok);
        block->close();
    }
    // This line is on the same locked layer as the first one; only the owning block differs.
    const ObjectId member = post(lockedLine(1), blockId);
    // The guard is a temporary, so the line is closed again at the end of the statement.
    EXPECT_EQ(ObjectGuard<Entity>(member, OpenMode::forWrite).openStatus(), Status::ok);
    EXPECT_STREQ(statusText(Status::onLockedLayer), "onLockedLayer");
}

TEST_F(LockedLayerTest, HatchesOnLockedLayersStillFollowTheirBoundaries)
{
    const ObjectId boundary = post(new Circle(Point3d(0, 0, 0), Vector3d::kZAxis, 2));
    auto* hatch = new Hatch();
    hatch->setAssociative(true);
    hatch->setPattern(HatchPatternType::preDefined, L"SOLID");
    // The loop names the circle by id, so the circle has to be posted before the hatch is built.
    ASSERT_EQ(hatch->appendLoop(Hatch::kExternal, ObjectIdArray{boundary}), Status::ok);
    hatch->setLayer(locked);
    const ObjectId hatchId = post(hatch);
    {
        // The circle is closed at the end of this block, before the hatch is opened and measured.
        ObjectGuard<Circle> circle(boundary, OpenMode::forWrite);
        circle->setRadius(3);
    }
    double area = 0;
    ObjectGuard<Hatch> followed(hatchId, OpenMode::forRead);
    ASSERT_EQ(followed->getArea(area), Status::ok);
    // The radius went from 2 to 3, so the area must be 9π, about 28.27; a hatch that had not
    // followed would still give 4π, about 12.57.
    EXPECT_NEAR(area, 9 * 3.14159265358979, 1e-6);
}
