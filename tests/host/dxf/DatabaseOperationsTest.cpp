// Operations between databases: insert as a block or into model space,
// write blocks and entities out, clone into an existing drawing, purge and
// explode.
#include "DxfTestSupport.h"

#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"

using namespace cad;

namespace {

// The table takes over the new record when it is added, so the record is closed here and not
// deleted. The returned id stays usable after both are closed.
ObjectId addLayer(Database& db, const std::wstring& name, int color)
{
    ObjectGuard<LayerTable> layers(db.layerTableId(), OpenMode::forWrite);
    auto* layer = new LayerTableRecord();
    layer->setName(name);
    layer->setColorIndex(color);
    ObjectId id;
    layers->add(id, layer);
    layer->close();
    return id;
}

// The origin matters to the tests that write a block out, where it becomes the new drawing's base
// point.
ObjectId addBlock(Database& db, const std::wstring& name, const Point3d& origin = Point3d())
{
    ObjectGuard<BlockTable> blocks(db.blockTableId(), OpenMode::forWrite);
    auto* block = new BlockTableRecord();
    block->setName(name);
    block->setOrigin(origin);
    ObjectId id;
    blocks->add(id, block);
    block->close();
    return id;
}

// Takes the database from the block's id, so one helper serves both drawings. The layer must
// already exist in that database, because it is looked up by name and set by id.
ObjectId post(ObjectId blockId, Entity* e, const std::wstring& layer = L"0")
{
    Database* db = blockId.database();
    // Defaults come first: they also set the layer, and would override the one asked for if
    // applied after setLayer.
    e->setDatabaseDefaults(db);
    ObjectGuard<LayerTable> layers(db->layerTableId(), OpenMode::forRead);
    EXPECT_EQ(e->setLayer(layers->getAt(layer)), Status::ok);
    layers.close();
    ObjectGuard<BlockTableRecord> block(blockId, OpenMode::forWrite);
    ObjectId id;
    EXPECT_EQ(block->appendEntity(id, e), Status::ok);
    e->close();
    return id;
}

// A null block id stands for model space. Otherwise the block must belong to db.
ObjectId line(Database& db, const Point3d& a, const Point3d& b, const std::wstring& layer = L"0",
              ObjectId blockId = ObjectId())
{
    return post(blockId.isNull() ? db.modelSpaceId() : blockId, new Line(a, b), layer);
}

// blockId is the definition being placed and ownerId the block that receives the reference; a null
// owner means model space.
ObjectId reference(Database& db, ObjectId blockId, const Point3d& at, ObjectId ownerId = ObjectId())
{
    return post(ownerId.isNull() ? db.modelSpaceId() : ownerId, new BlockReference(at, blockId));
}

std::wstring layerOf(ObjectId entityId)
{
    ObjectGuard<Entity> e(entityId, OpenMode::forRead);
    return e->layer();
}

// Gives -1 when the layer cannot be opened, so a missing layer fails a colour comparison and is
// not dereferenced.
int layerColor(Database& db, const std::wstring& name)
{
    ObjectGuard<LayerTable> layers(db.layerTableId(), OpenMode::forRead);
    ObjectGuard<LayerTableRecord> layer(layers->getAt(name), OpenMode::forRead);
    return layer ? layer->colorIndex() : -1;
}

ObjectIdArray entitiesOf(ObjectId blockId)
{
    ObjectGuard<BlockTableRecord> block(blockId, OpenMode::forRead);
    return block->entityIds();
}

} // namespace

class DatabaseOperationsTest : public ::testing::Test {
protected:
    Database source;
    Database dest;
};

TEST_F(DatabaseOperationsTest, InsertMakesTheSourceModelSpaceANamedBlockAndRedefinesIt)
{
    addLayer(source, L"红", 1);
    source.setInsbase(Point3d(5, 5, 0));
    line(source, {0, 0, 0}, {10, 0, 0}, L"红");
    const ObjectId nested = addBlock(source, L"Nested");
    line(source, {0, 0, 0}, {1, 1, 0}, L"0", nested);
    // Model space now holds two entities, the line and this reference. The line inside the nested
    // block belongs to its definition and is not counted.
    reference(source, nested, {2, 2, 0});

    ObjectId blockId;
    ASSERT_EQ(dest.insert(blockId, L"设备", &source), Status::ok);
    ObjectGuard<BlockTableRecord> block(blockId, OpenMode::forRead);
    EXPECT_EQ(block->getName(), L"设备");
    EXPECT_EQ(block->origin(), Point3d(5, 5, 0)) << "the source's INSBASE is the base point";
    ASSERT_EQ(block->numEntities(), 2u);
    EXPECT_EQ(layerOf(block->entityIds()[0]), L"红");
    EXPECT_EQ(layerColor(dest, L"红"), 1) << "the layer is copied in";
    ObjectGuard<BlockReference> ref(block->entityIds()[1], OpenMode::forRead);
    ASSERT_TRUE(ref);
    // The copied reference has to point at the copied definition; an id still leading into the
    // source drawing would tie the two databases together.
    EXPECT_EQ(ref->blockTableRecord().database(), &dest);
    EXPECT_EQ(entitiesOf(ref->blockTableRecord()).size(), 1u) << "nested definitions come along";
    // Both read guards are released before the second insert, which has to change this same block
    // record.
    block.close();
    ref.close();
    EXPECT_EQ(entitiesOf(source.modelSpaceId()).size(), 2u) << "the source keeps its entities";

    // Inserting under the same name again redefines the block in place.
    line(source, {0, 5, 0}, {10, 5, 0});
    ObjectId again;
    ASSERT_EQ(dest.insert(again, L"设备", &source), Status::ok);
    // Keeping the id means that references already placed show the new content. The old entities
    // are replaced, so the count is 3 and not 2 + 3.
    EXPECT_EQ(again, blockId);
    EXPECT_EQ(entitiesOf(blockId).size(), 3u);
}

TEST_F(DatabaseOperationsTest, InsertIntoModelSpaceTransformsAndKeepsTheOrder)
{
    const ObjectId a = line(source, {0, 0, 0}, {1, 0, 0});
    const ObjectId b = line(source, {0, 1, 0}, {1, 1, 0});
    // A line already in the destination shows that the returned ids list only the new copies: two
    // ids, but three entities in model space.
    line(dest, {9, 9, 0}, {8, 8, 0});
    ObjectIdArray ids;
    ASSERT_EQ(dest.insert(Matrix3d::translation(Vector3d(100, 0, 0)), &source, true, &ids), Status::ok);
    ASSERT_EQ(ids.size(), 2u);
    ObjectGuard<Line> first(ids[0], OpenMode::forRead);
    ObjectGuard<Line> second(ids[1], OpenMode::forRead);
    EXPECT_EQ(first->startPoint(), Point3d(100, 0, 0));
    EXPECT_EQ(second->startPoint(), Point3d(100, 1, 0));
    EXPECT_EQ(entitiesOf(dest.modelSpaceId()).size(), 3u);
    EXPECT_NE(ids[0], a);
    EXPECT_NE(ids[1], b);
}

TEST_F(DatabaseOperationsTest, WblockWritesABlockOrEntitiesOutAsANewDrawing)
{
    addLayer(source, L"Cable", 3);
    const ObjectId blockId = addBlock(source, L"Symbol", Point3d(1, 2, 0));
    line(source, {0, 0, 0}, {3, 0, 0}, L"Cable", blockId);
    Database* out = nullptr;
    ASSERT_EQ(source.wblock(out, blockId), Status::ok);
    // The caller owns the database that wblock hands back.
    std::unique_ptr<Database> written(out);
    EXPECT_EQ(written->insbase(), Point3d(1, 2, 0));
    const ObjectIdArray copied = entitiesOf(written->modelSpaceId());
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(layerOf(copied[0]), L"Cable");
    EXPECT_EQ(layerColor(*written, L"Cable"), 3);

    const ObjectId l1 = line(source, {0, 0, 0}, {1, 1, 0});
    line(source, {5, 5, 0}, {6, 6, 0});
    // The pointer is overwritten while the first drawing is still held by the unique_ptr, and the
    // reset below then deletes that one. Only the listed line goes out; the other line in model
    // space stays behind.
    ASSERT_EQ(source.wblock(out, {l1}, Point3d(7, 8, 9)), Status::ok);
    written.reset(out);
    EXPECT_EQ(written->insbase(), Point3d(7, 8, 9));
    EXPECT_EQ(entitiesOf(written->modelSpaceId()).size(), 1u);
    // What was written out is a drawing that saves and reads back.
    const auto folder = dxftest::scratchDir("wblock");
    ASSERT_EQ(written->saveAs(dxftest::wide(folder / "out.dwg")), Status::ok);
    // Starts without default contents, so what it holds after the read came through the saved
    // file.
    Database back(false, true);
    EXPECT_EQ(back.readDwgFile(dxftest::wide(folder / "out.dwg")), Status::ok);
    EXPECT_EQ(entitiesOf(back.modelSpaceId()).size(), 1u);
    std::filesystem::remove_all(folder);
}

TEST_F(DatabaseOperationsTest, WblockCloneMapsDuplicateRecordsOrReplacesThem)
{
    addLayer(source, L"A", 5);
    addLayer(dest, L"A", 1);
    const ObjectId block = addBlock(source, L"B");
    line(source, {0, 0, 0}, {1, 0, 0}, L"A", block);
    const ObjectId anonymous = addBlock(source, L"*U1");
    // The same anonymous name in both drawings forces a collision: these names carry no meaning,
    // so equal ones do not denote the same block.
    addBlock(dest, L"*U1");
    // The elements of a braced list are evaluated from left to right, so the copies can be checked
    // by position: line, named reference, anonymous reference.
    const ObjectIdArray ids{line(source, {0, 0, 0}, {2, 0, 0}, L"A"), reference(source, block, {0, 0, 0}),
                            reference(source, anonymous, {1, 1, 0})};
    IdMapping idMap;
    ASSERT_EQ(source.wblockCloneObjects(ids, dest.modelSpaceId(), idMap, DuplicateRecordCloning::ignore), Status::ok);
    EXPECT_EQ(layerColor(dest, L"A"), 1) << "the destination's record wins";
    const ObjectIdArray copies = entitiesOf(dest.modelSpaceId());
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(layerOf(copies[0]), L"A");
    ObjectGuard<BlockReference> anon(copies[2], OpenMode::forRead);
    ObjectGuard<BlockTableRecord> anonBlock(anon->blockTableRecord(), OpenMode::forRead);
    EXPECT_EQ(anonBlock->getName(), L"*U2") << "anonymous blocks are cloned under new names";
    anon.close();
    anonBlock.close();
    for (const IdPair& pair : idMap.pairs())
        EXPECT_FALSE(pair.value.isNull());

    // A fresh mapping is used, so that pairs from the first clone cannot decide what happens to
    // the layer in this one.
    IdMapping replace;
    ASSERT_EQ(source.wblockCloneObjects({ids[0]}, dest.modelSpaceId(), replace, DuplicateRecordCloning::replace),
              Status::ok);
    EXPECT_EQ(layerColor(dest, L"A"), 5) << "replace takes the source's record";
}

TEST_F(DatabaseOperationsTest, DeepCloneWithinOneDatabaseWalksTheMapping)
{
    const ObjectId block = addBlock(dest, L"B");
    const ObjectId ref = reference(dest, block, {1, 1, 0});
    IdMapping idMap;
    ASSERT_EQ(dest.deepCloneObjects({ref}, dest.modelSpaceId(), idMap), Status::ok);
    ObjectId clone;
    // The mapping may hold more than the requested object, so the clone is picked as the pair that
    // was both cloned and asked for directly.
    for (const IdPair& pair : idMap.pairs())
        if (pair.isCloned && pair.isPrimary)
            clone = pair.value;
    ObjectGuard<BlockReference> copy(clone, OpenMode::forRead);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->blockTableRecord(), block) << "within one drawing the block is shared";
}

TEST_F(DatabaseOperationsTest, PurgeKeepsOnlyWhatNothingUses)
{
    const ObjectId used = addLayer(dest, L"Used", 1);
    const ObjectId unused = addLayer(dest, L"Unused", 2);
    const ObjectId usedBlock = addBlock(dest, L"UsedBlock");
    const ObjectId unusedBlock = addBlock(dest, L"UnusedBlock");
    line(dest, {0, 0, 0}, {1, 0, 0}, L"Used");
    reference(dest, usedBlock, {0, 0, 0});
    ObjectGuard<LayerTable> layers(dest.layerTableId(), OpenMode::forRead);
    // purge edits this array in place and leaves the ids that may go. Layer 0 and model space are
    // offered as well, to show that they are held back.
    ObjectIdArray ids{used, unused, layers->getAt(L"0"), usedBlock, unusedBlock, dest.modelSpaceId()};
    layers.close();
    ASSERT_EQ(dest.purge(ids), Status::ok);
    EXPECT_EQ(ids, (ObjectIdArray{unused, unusedBlock}));
}

TEST_F(DatabaseOperationsTest, ExplodeAllReferencesFlattensNestedBlocksAndDropsTheirDefinitions)
{
    const ObjectId inner = addBlock(dest, L"Inner");
    line(dest, {0, 0, 0}, {1, 0, 0}, L"0", inner);
    const ObjectId outer = addBlock(dest, L"Outer");
    line(dest, {0, 1, 0}, {1, 1, 0}, L"0", outer);
    reference(dest, inner, {5, 0, 0}, outer);
    reference(dest, outer, {10, 0, 0});
    // Starts at a value the call would not give, so the 0 below shows that the count was written.
    int notExploded = -1;
    ASSERT_EQ(dest.explodeAllBlockReferences(&notExploded), Status::ok);
    EXPECT_EQ(notExploded, 0);
    const ObjectIdArray ids = entitiesOf(dest.modelSpaceId());
    // The count alone proves little: exploding only the outer reference would also leave two
    // entities, a line and a reference to the inner block. The cast to Line in the loop tells the
    // cases apart.
    ASSERT_EQ(ids.size(), 2u);
    for (const ObjectId& id : ids)
        EXPECT_TRUE(Line::cast(id.object())) << "only plain entities are left";
    EXPECT_TRUE(outer.isErased());
    EXPECT_TRUE(inner.isErased());
}
