/*
 * Exercises block references, grid insertions and the attributes they carry, from transform
 * arithmetic through explode, extents, intersection, cloning and DXF filing. A test builds a block
 * definition from freshly allocated entities with makeBlock, makes a reference to it, and either
 * uses that in memory or hands it to post, which gives back the id for reopening it through an
 * ObjectGuard. Expected points follow one chain: subtract the definition's origin, scale, rotate,
 * then move to the reference's position. Guards, inner scopes and close calls fix the order of
 * work, since an object still open for writing is not free to be opened again.
 */
#include "host/database/entities/EntityFixture.h"
#include "host/database/entities/RecordingDraw.h"

#include "host/database/entities/Attribute.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/MInsertBlock.h"
#include "host/database/entities/Text.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace cad;

namespace {

// The tests pass the new marker straight on to makeBlock and do not delete it themselves. Colour
// index 256 is ByLayer and 0 is ByBlock, so a marker made with the defaults takes its colour from
// its layer.
TestMarker* marker(const Point3d& at, double size = 1.0, int color = 256)
{
    auto* m = new TestMarker();
    m->position = at;
    m->size = size;
    m->setColorIndex(color);
    return m;
}

// Collects the ids into a set so that comparisons do not depend on the order in which the record
// lists its references. The record is open only during the call, so each call sees the list as the
// latest erase, clone or block change left it.
std::set<ObjectId> referencesOf(ObjectId blockId)
{
    ObjectGuard<BlockTableRecord> block(blockId, OpenMode::forRead);
    ObjectIdArray ids;
    block->getBlockReferenceIds(ids);
    return {ids.begin(), ids.end()};
}

void expectExtents(const Extents3d& e, const Point3d& lo, const Point3d& hi)
{
    expectPoint(e.minPoint(), lo);
    expectPoint(e.maxPoint(), hi);
}

} // namespace

// Adds one shortcut to EntityFixture. Rotation and scale are set while the reference is still in
// memory and post comes last, so a test gets only an id and must open the reference again to use
// it.
class BlockReferenceTest : public EntityFixture {
protected:
    // A reference to a block holding one marker of size 1 at (2, 0).
    ObjectId postReference(ObjectId block, const Point3d& at, double rotation = 0.0, double scale = 1.0)
    {
        auto* ref = new BlockReference(at, block);
        ref->setRotation(rotation);
        // One factor serves all three axes; tests that need unequal scales build their reference
        // themselves.
        ref->setScaleFactors(Scale3d(scale));
        return post(ref);
    }
};

// Checks the matrix by carrying points through it, then sets the same matrix on a second reference
// to see it split back into position, rotation and scale.
TEST_F(BlockReferenceTest, BlockTransformHonoursTheDefinitionOrigin)
{
    const ObjectId block = makeBlock(L"B", {marker({2, 1, 0})}, {1, 1, 0});
    BlockReference ref({10, 0, 0}, block);
    ref.setRotation(kPi / 2);
    ref.setScaleFactors(Scale3d(2, 3, 1));
    const Matrix3d m = ref.blockTransform();
    // The definition's origin itself must land on the reference's position, whatever the scale and
    // rotation.
    expectPoint(m * Point3d(1, 1, 0), {10, 0, 0});
    // Less the origin (1, 1) the point is (1, 0); scaled by (2, 3) it is (2, 0), turned a quarter
    // it is (0, 2), and moved it is (10, 2). The next point goes (0, 1), (0, 3), (-3, 0), (7, 0),
    // which shows that scaling comes before rotation.
    expectPoint(m * Point3d(2, 1, 0), {10, 2, 0});
    expectPoint(m * Point3d(1, 2, 0), {7, 0, 0});

    BlockReference other({0, 0, 0}, block);
    ASSERT_EQ(other.setBlockTransform(m), Status::ok);
    // The position is where the matrix sends the definition's origin, not the matrix's own
    // translation. Here m carries (0, 0) to (13, -2), so reading the translation directly would
    // give the wrong answer.
    expectPoint(other.position(), {10, 0, 0});
    EXPECT_NEAR(other.rotation(), kPi / 2, 1e-12);
    EXPECT_NEAR(other.scaleFactors().sx, 2.0, 1e-12);
    EXPECT_NEAR(other.scaleFactors().sy, 3.0, 1e-12);
    // A zero factor would flatten the block and leave its transform without an inverse, so it is
    // refused.
    EXPECT_EQ(other.setScaleFactors(Scale3d(0, 1, 1)), Status::invalidInput);
}

// An attribute appended to a reference in memory has no id and is held as a pointer until post
// gives both a place in the database. One appended to a posted reference is added at once and
// comes back open.
TEST_F(BlockReferenceTest, AttributesAppendedBeforeAndAfterPosting)
{
    const ObjectId block = makeBlock(L"B", {marker({0, 0, 0})});
    auto* ref = new BlockReference({0, 0, 0}, block);
    auto* first = new Attribute({1, 0, 0}, L"one", L"A");
    ObjectId firstId;
    ASSERT_EQ(ref->appendAttribute(firstId, first), Status::ok);
    EXPECT_TRUE(firstId.isNull()) << "held in memory until the reference is posted";
    {
        auto it = ref->attributeIterator();
        ASSERT_FALSE(it->done());
        // Before posting, the iterator can only offer the entity pointer; after posting, the loop
        // further down works with object ids.
        EXPECT_EQ(it->entity(), first);
    }
    const ObjectId refId = post(ref);

    ObjectGuard<BlockReference> r(refId, OpenMode::forWrite);
    // The id must be asked for again after posting, because firstId was filled in while the
    // attribute had none.
    ASSERT_EQ(r->attributeIds().size(), 1u);
    const ObjectId postedFirst = r->attributeIds()[0];
    {
        // The inner scope closes this guard before the test goes on to append another attribute.
        ObjectGuard<Attribute> a(postedFirst, OpenMode::forRead);
        ASSERT_EQ(a.openStatus(), Status::ok) << "the posted attribute was closed";
        EXPECT_EQ(a->ownerId(), refId);
        EXPECT_EQ(a->textStyle(), db->textstyle());
        EXPECT_EQ(a->layerId(), db->clayer());
    }
    auto* second = new Attribute({2, 0, 0}, L"two", L"B");
    ObjectId secondId;
    ASSERT_EQ(r->appendAttribute(secondId, second), Status::ok);
    EXPECT_FALSE(secondId.isNull());
    EXPECT_TRUE(second->isWriteEnabled()) << "open for the caller to close";
    // The caller has to close the attribute before the loop below can open it for reading.
    second->close();
    // The attribute now belongs to the database, so appending it a second time is refused instead
    // of listing it twice.
    EXPECT_EQ(r->appendAttribute(second), Status::alreadyInDb);

    std::vector<std::wstring> tags;
    // Attributes come back in the order they were appended, the one held in memory before posting
    // being first.
    for (auto it = r->attributeIterator(); !it->done(); it->step()) {
        ObjectGuard<Attribute> a(it->objectId(), OpenMode::forRead);
        tags.push_back(a->tag());
    }
    EXPECT_EQ(tags, (std::vector<std::wstring>{L"A", L"B"}));
    r->downgradeOpen();
    r.close();

    // The temporary guard closes at the end of this statement, so the erase is complete before the
    // reference is read again.
    ObjectGuard<Attribute>(postedFirst, OpenMode::forWrite)->erase();
    ObjectGuard<BlockReference> again(refId, OpenMode::forRead);
    EXPECT_EQ(again->attributeIds(), ObjectIdArray{secondId}) << "erased attributes are skipped";
    EXPECT_EQ(again->subentityIds(), ObjectIdArray{secondId});
}

// Takes an attribute definition through the path an insertion follows: read the definition, fill a
// blank attribute from it with the reference's blockTransform, append, post. The attribute ends up
// in world coordinates, not in those of the block.
TEST_F(BlockReferenceTest, AttributeCarriedFromItsDefinitionThroughARotatedScaledReference)
{
    auto* def = new AttributeDefinition({2, 0, 0}, L"default", L"NO", L"Number");
    def->setHorizontalMode(TextHorzMode::center);
    def->setVerticalMode(TextVertMode::top);
    def->setAlignmentPoint({2, 0, 0});
    def->setHeight(1.0);
    def->setFieldLength(4);
    const ObjectId block = makeBlock(L"B", {def}, {1, 0, 0});
    auto* ref = new BlockReference({10, 10, 0}, block);
    ref->setRotation(kPi / 2);
    ref->setScaleFactors(Scale3d(3));

    // The temporary guard on the block record lasts until the end of the statement, long enough to
    // fetch the first entity id; d then keeps the definition itself open for the copy below.
    ObjectGuard<AttributeDefinition> d(ObjectGuard<BlockTableRecord>(block, OpenMode::forRead)->entityIds()[0],
                                       OpenMode::forRead);
    auto* att = new Attribute();
    // The reference must already have its rotation and scale here, since the matrix is taken at
    // this moment and later changes to the reference's setters would not be in it.
    ASSERT_EQ(att->setAttributeFromBlock(d.object(), ref->blockTransform()), Status::ok);
    ref->appendAttribute(att);
    const ObjectId refId = post(ref);

    ObjectGuard<BlockReference> r(refId, OpenMode::forRead);
    ObjectGuard<Attribute> a(r->attributeIds().at(0), OpenMode::forRead);
    // The alignment point (2, 0) less the origin (1, 0) is (1, 0); scaled by 3 it is (3, 0),
    // turned a quarter (0, 3), and moved by (10, 10) it is (10, 13).
    expectPoint(a->alignmentPoint(), {10, 13, 0});
    EXPECT_NEAR(a->height(), 3.0, 1e-12);
    EXPECT_NEAR(a->rotation(), kPi / 2, 1e-12);
    EXPECT_EQ(a->tag(), L"NO");
    EXPECT_EQ(a->textString(), L"default");
    EXPECT_EQ(a->fieldLength(), 4);
    // Top-centre: the text hangs below its alignment point, which in the
    // turned reference means to the right of it.
    const double w = a->giTextStyle().extents(L"default", false, true).x;
    // Unturned, the baseline start lies at (-w/2, -3) from the alignment point, 3 being the scaled
    // height. A quarter turn makes that (3, -w/2), which is added to (10, 13).
    expectPoint(a->position(), {10 + 3.0, 13 - w / 2, 0});
}

// Explode goes one level deep: the definition's entities are copied out, carried to world
// coordinates, and given the reference's colour or layer where their own is ByBlock or layer 0.
TEST_F(BlockReferenceTest, ExplodeGivesWorldPiecesWithByBlockPropertiesResolved)
{
    const ObjectId red = addLayer(L"RED", 1);
    const ObjectId refLayer = addLayer(L"REF", 2);
    // Colour 0 is ByBlock and the layer is left at its default, so both colour and layer should
    // come from the reference. The next marker sets both itself and should keep them.
    auto* byBlock = marker({1, 0, 0}, 1.0, 0);
    auto* own = marker({2, 0, 0}, 1.0, 1);
    own->setLayer(red);
    auto* def = new AttributeDefinition({0, 1, 0}, L"v", L"TAG", L"");
    const ObjectId inner = makeBlock(L"INNER", {marker({0, 0, 0})});
    auto* nested = new BlockReference({3, 0, 0}, inner);
    nested->setColorIndex(0);
    const ObjectId block = makeBlock(L"B", {byBlock, own, def, nested});

    auto* ref = new BlockReference({10, 0, 0}, block);
    ref->setRotation(kPi / 2);
    ref->setLayer(refLayer);
    ref->setColorIndex(5);
    // Shares its tag with the definition in the block, so a mix-up between the two would show in
    // the pieces.
    ref->appendAttribute(new Attribute({0, 1, 0}, L"value", L"TAG"));
    const ObjectId refId = post(ref);

    ObjectGuard<BlockReference> r(refId, OpenMode::forRead);
    EntityArray pieces;
    ASSERT_EQ(r->explode(pieces), Status::ok);
    // The four are two markers, the attribute definition and the nested reference, in the order
    // they were put in the block.
    ASSERT_EQ(pieces.size(), 4u) << "the definition's entities; the reference's attributes are not pieces";
    auto* p0 = TestMarker::cast(pieces[0]);
    auto* p1 = TestMarker::cast(pieces[1]);
    ASSERT_TRUE(p0 && p1);
    // (1, 0) turned a quarter is (0, 1), and moved by (10, 0) it is (10, 1). The same chain takes
    // the definition from (0, 1) to (9, 0) and the nested reference from (3, 0) to (10, 3).
    expectPoint(p0->position, {10, 1, 0});
    EXPECT_EQ(p0->colorIndex(), 5) << "ByBlock takes the reference's colour";
    EXPECT_EQ(p0->layerId(), refLayer) << "layer 0 takes the reference's layer";
    EXPECT_EQ(p1->colorIndex(), 1);
    EXPECT_EQ(p1->layerId(), red);
    auto* d = AttributeDefinition::cast(pieces[2]);
    ASSERT_NE(d, nullptr) << "attribute definitions stay definitions";
    expectPoint(d->position(), {9, 0, 0});
    auto* n = BlockReference::cast(pieces[3]);
    ASSERT_NE(n, nullptr) << "nested references stay references";
    EXPECT_EQ(n->blockTableRecord(), inner);
    EXPECT_EQ(n->colorIndex(), 5);
    expectPoint(n->position(), {10, 3, 0});
    // The pieces are not in the database, so the caller owns them and has to delete them.
    for (Entity* p : pieces) {
        EXPECT_FALSE(p->isDatabaseResident());
        EXPECT_EQ(Attribute::cast(p), nullptr);
        delete p;
    }
}

// The label and the marker share the point (1, 0) in the inner block, so one chain of transforms
// explains both the recorded text position and the centre of the extents.
TEST_F(BlockReferenceTest, NestedBlocksDrawAndMeasureThroughBothTransforms)
{
    auto* label = new Text({1, 0, 0}, L"X", db->textstyle(), 1.0);
    const ObjectId inner = makeBlock(L"INNER", {marker({1, 0, 0}, 0.5), label});
    auto* innerRef = new BlockReference({5, 0, 0}, inner);
    innerRef->setRotation(kPi / 2);
    const ObjectId outer = makeBlock(L"OUTER", {innerRef});
    const ObjectId refId = postReference(outer, {100, 0, 0}, 0.0, 2.0);

    ObjectGuard<BlockReference> r(refId, OpenMode::forRead);
    RecordingDraw draw;
    r->worldDraw(&draw);
    ASSERT_EQ(draw.texts.size(), 1u);
    // The inner reference turns (1, 0) to (0, 1) and moves it to (5, 1); the outer one doubles
    // that to (10, 2) and moves it to (110, 2).
    expectPoint(draw.texts[0].position, {110, 2, 0});
    // The direction arrives unnormalised: (1, 0) becomes (0, 1) by the inner turn and (0, 2) by
    // the outer scale, so its length carries the scale.
    EXPECT_NEAR(draw.texts[0].direction.y, 2.0, 1e-12) << "turned by the inner, scaled by the outer transform";

    Extents3d e;
    ASSERT_EQ(r->getGeomExtents(e), Status::ok);
    // The marker spans 1 each way at scale 2; the text box lies inside its
    // own quadrant and widens the box only along it.
    Extents3d textBox;
    {
        Text t({1, 0, 0}, L"X", db->textstyle(), 1.0);
        // The rightmost matrix acts first, so the text is turned, moved to (5, 0), and then taken
        // through the outer reference, just as the nested drawing does it.
        t.transformBy(r->blockTransform() * Matrix3d::translation({5, 0, 0}) *
                      Matrix3d::rotation(kPi / 2, Vector3d::kZAxis));
        t.getGeomExtents(textBox);
    }
    Extents3d expected(Point3d(109, 1, 0), Point3d(111, 3, 0));
    expected.addExt(textBox);
    expectExtents(e, expected.minPoint(), expected.maxPoint());
}

// Measures the same reference before and after attributes are added, then a reference whose block
// holds nothing.
TEST_F(BlockReferenceTest, ExtentsFollowTheRotationAndIncludeVisibleAttributes)
{
    const ObjectId block = makeBlock(L"B", {marker({2, 0, 0})});
    const ObjectId refId = postReference(block, {0, 0, 0}, kPi / 6);
    Extents3d e;
    ASSERT_EQ(ObjectGuard<BlockReference>(refId, OpenMode::forRead)->getGeomExtents(e), Status::ok);
    const Point3d c(2 * std::cos(kPi / 6), 2 * std::sin(kPi / 6), 0);
    // The box stays 1 each way about the turned centre, near (1.73, 1). Turning the corners of the
    // definition's box instead would give about 1.37 each way, so the entities themselves have to
    // be measured after the transform.
    expectExtents(e, c - Vector3d(1, 1, 0), c + Vector3d(1, 1, 0));

    {
        ObjectGuard<BlockReference> r(refId, OpenMode::forWrite);
        auto* far = new Attribute({50, 50, 0}, L"far", L"FAR");
        auto* hidden = new Attribute({-50, -50, 0}, L"hidden", L"HID");
        hidden->setInvisible(true);
        for (Attribute* a : {far, hidden}) {
            ASSERT_EQ(r->appendAttribute(a), Status::ok);
            // Appending to a posted reference leaves the attribute open, so each one is closed
            // before the extents are asked for.
            a->close();
        }
    }
    ASSERT_EQ(ObjectGuard<BlockReference>(refId, OpenMode::forRead)->getGeomExtents(e), Status::ok);
    EXPECT_GT(e.maxPoint().x, 50.0);
    // The hidden attribute at x = -50 would pull the minimum there; it stays at about 0.73, the
    // marker's own edge.
    EXPECT_NEAR(e.minPoint().x, c.x - 1, 1e-9) << "invisible attributes are left out";

    const ObjectId empty = makeBlock(L"EMPTY", {});
    BlockReference ref({0, 0, 0}, empty);
    // With no entities and no attributes there is no box to give, and the status says so.
    EXPECT_EQ(ref.getGeomExtents(e), Status::invalidExtents);
}

// The block record's list of references is compared after each kind of change that should add or
// remove one.
TEST_F(BlockReferenceTest, ReferenceListFollowsInsertEraseBlockChangeDeepCloneAndFileRead)
{
    const ObjectId block = makeBlock(L"B", {marker({0, 0, 0})});
    const ObjectId other = makeBlock(L"C", {marker({0, 0, 0})});
    const ObjectId r1 = postReference(block, {0, 0, 0});
    auto* withAttribute = new BlockReference({5, 0, 0}, block);
    withAttribute->appendAttribute(new Attribute({5, 0, 0}, L"v", L"T"));
    const ObjectId r2 = post(withAttribute);
    EXPECT_EQ(referencesOf(block), (std::set<ObjectId>{r1, r2}));

    ObjectGuard<BlockReference>(r1, OpenMode::forWrite)->erase();
    EXPECT_EQ(referencesOf(block), std::set<ObjectId>{r2});
    // The third argument lets the guard open an object that is already erased; erase(false) then
    // brings it back, and the list must regain it.
    ObjectGuard<BlockReference>(r1, OpenMode::forWrite, true)->erase(false);
    EXPECT_EQ(referencesOf(block), (std::set<ObjectId>{r1, r2}));

    // Changing the block must do two things, take the reference off the old block's list and put
    // it on the new one's.
    ObjectGuard<BlockReference>(r1, OpenMode::forWrite)->setBlockTableRecord(other);
    EXPECT_EQ(referencesOf(block), std::set<ObjectId>{r2});
    EXPECT_EQ(referencesOf(other), std::set<ObjectId>{r1});

    IdMapping map;
    // Cloning through the database gives the copy an id of its own, found by looking up the source
    // in the map. Its attribute is cloned too and must be owned by the copy, not by r2.
    ASSERT_EQ(db->deepCloneObjects({r2}, db->modelSpaceId(), map), Status::ok);
    const ObjectId copy = map.lookup(r2);
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(referencesOf(block), (std::set<ObjectId>{r2, copy}));
    ObjectGuard<BlockReference> c(copy, OpenMode::forRead);
    ASSERT_EQ(c->attributeIds().size(), 1u);
    const ObjectId copiedAttribute = c->attributeIds()[0];
    EXPECT_NE(copiedAttribute, ObjectGuard<BlockReference>(r2, OpenMode::forRead)->attributeIds()[0]);
    EXPECT_EQ(ObjectGuard<Attribute>(copiedAttribute, OpenMode::forRead)->ownerId(), copy);
    c.close();

    // A reference read from a drawing file finds its block by name.
    MemoryDxfFiler groups(db.get());
    // By now r1 refers to the block named C, so that is the name the groups carry.
    ObjectGuard<BlockReference>(r1, OpenMode::forRead)->dxfOutFields(&groups);
    // Posted without a block, so it joins the list only when dxfInFields below gives it one. The
    // inner scope closes it again before the lists are compared.
    const ObjectId read = post(new BlockReference());
    {
        ObjectGuard<BlockReference> r(read, OpenMode::forWrite);
        MemoryDxfFiler in(groups.groups(), db.get());
        ASSERT_EQ(r->dxfInFields(&in), Status::ok);
    }
    EXPECT_EQ(referencesOf(other), (std::set<ObjectId>{r1, read}));
}

// A transform multiplies the reference's matrix from the left and moves its attributes as well. It
// can be taken only if the result still splits into position, rotation and three scale factors.
TEST_F(BlockReferenceTest, TransformCarriesAttributesAndRefusesShear)
{
    const ObjectId block = makeBlock(L"B", {marker({1, 0, 0})});
    auto* ref = new BlockReference({10, 0, 0}, block);
    ref->appendAttribute(new Attribute({10, 1, 0}, L"v", L"T"));
    const ObjectId refId = post(ref);

    ObjectGuard<BlockReference> r(refId, OpenMode::forWrite);
    const Matrix3d before = r->blockTransform();
    const Matrix3d turn = Matrix3d::rotation(kPi / 2, Vector3d::kZAxis);
    ASSERT_EQ(r->transformBy(turn), Status::ok);
    EXPECT_TRUE(r->blockTransform().isEqualTo(turn * before));
    // The attribute lies in world coordinates, so it has to be moved separately: (10, 1) turned a
    // quarter about the world origin is (-1, 10).
    expectPoint(ObjectGuard<Attribute>(r->attributeIds()[0], OpenMode::forRead)->position(), {-1, 10, 0});

    const Matrix3d mirror = Matrix3d::mirroring(Plane(Point3d(), Vector3d::kXAxis));
    const Matrix3d turned = r->blockTransform();
    ASSERT_EQ(r->transformBy(mirror), Status::ok);
    // A mirror turns the handedness round, which no rotation can express, so signs or the normal
    // must change while the whole matrix still equals the product.
    EXPECT_TRUE(r->blockTransform().isEqualTo(mirror * turned));

    // With the axes at 30 degrees, doubling x takes them to about (1.73, 0.5) and (-1, 0.87).
    // These are no longer at right angles, which scale factors and a rotation cannot describe.
    ASSERT_EQ(r->setRotation(kPi / 6), Status::ok);
    const Matrix3d skewed = r->blockTransform();
    EXPECT_EQ(r->transformBy(Matrix3d::scaling(2, 1, 1)), Status::cannotScaleNonUniformly);
    EXPECT_TRUE(r->blockTransform().isEqualTo(skewed)) << "a refused transform changes nothing";
    ASSERT_EQ(r->setRotation(0), Status::ok);
    ASSERT_EQ(r->transformBy(Matrix3d::scaling(2, 1, 1)), Status::ok);
    // At rotation 0 the same stretch runs along the block's own axis and only doubles a factor.
    // The absolute value is taken because the earlier mirror may have left the sign negative.
    EXPECT_NEAR(std::abs(r->scaleFactors().sx), 2.0, 1e-12);
}

// The attribute is there to show that it adds neither a snap point nor a grip, yet travels with
// the reference when the grip is moved.
TEST_F(BlockReferenceTest, GripAndInsertionSnapAreThePosition)
{
    const ObjectId block = makeBlock(L"B", {marker({1, 0, 0})});
    auto* ref = new BlockReference({4, 5, 0}, block);
    ref->appendAttribute(new Attribute({4, 6, 0}, L"v", L"T"));
    const ObjectId refId = post(ref);
    ObjectGuard<BlockReference> r(refId, OpenMode::forWrite);
    Point3dArray points;
    IntArray ids;
    r->getOsnapPoints(OsnapMode::insertion, 0, {}, {}, Matrix3d(), points, ids);
    ASSERT_EQ(points.size(), 1u);
    expectPoint(points[0], {4, 5, 0});
    points.clear();
    r->getGripPoints(points);
    ASSERT_EQ(points.size(), 1u);
    // Index 0 is the only grip. The offset (1, 1) takes the position from (4, 5) to (5, 6) and the
    // attribute from (4, 6) to (5, 7).
    ASSERT_EQ(r->moveGripPointsAt({0}, {1, 1, 0}), Status::ok);
    expectPoint(r->position(), {5, 6, 0});
    expectPoint(ObjectGuard<Attribute>(r->attributeIds()[0], OpenMode::forRead)->position(), {5, 7, 0});
}

// The arguments after the block are columns, rows, column spacing and row spacing, so this grid
// has 3 columns 10 apart and 2 rows 20 apart.
TEST_F(BlockReferenceTest, MultipleInsertionDrawsAGridAndExplodesIntoReferences)
{
    const ObjectId block = makeBlock(L"B", {marker({0, 0, 0}, 0.5)});
    MInsertBlock grid({0, 0, 0}, block, 3, 2, 10, 20);
    grid.setRotation(kPi / 2);
    Extents3d e;
    ASSERT_EQ(grid.getGeomExtents(e), Status::ok);
    // Unturned, the cells reach (20, 20). A quarter turn sends the rows along negative x and the
    // columns along positive y, and the marker adds 0.5 on every side.
    expectExtents(e, {-20.5, -0.5, 0}, {0.5, 20.5, 0});

    EntityArray pieces;
    ASSERT_EQ(grid.explode(pieces), Status::ok);
    // One reference for each cell, 3 times 2. The last is column 2, row 1, whose offset (20, 20)
    // turns to (-20, 20).
    ASSERT_EQ(pieces.size(), 6u);
    auto* last = BlockReference::cast(pieces.back());
    ASSERT_NE(last, nullptr);
    expectPoint(last->position(), {-20, 20, 0});
    EXPECT_NEAR(last->rotation(), kPi / 2, 1e-12);
    for (Entity* p : pieces)
        delete p;

    // The largest grid a file may give, a billion cells, once took a
    // matrix a cell (137 GB) before it drew the first.
    MInsertBlock huge({0, 0, 0}, block, 32767, 32767, 1, 1);
    ASSERT_EQ(huge.getGeomExtents(e), Status::ok);
    // The box spans all 32767 columns but ends at row 32, so 33 rows of them are reached, at most
    // 1,081,311 cells. A grid of this size is cut short, not measured whole.
    expectExtents(e, {-0.5, -0.5, 0}, {32766.5, 32.5, 0});
    pieces.clear();
    // Explode has no partial result: it refuses the grid and leaves the array empty, so there is
    // nothing for the caller to delete.
    EXPECT_EQ(huge.explode(pieces), Status::failure);
    EXPECT_TRUE(pieces.empty());
}

// Values are compared exactly, with zero tolerance, because a clone has no rounding to excuse.
TEST_F(BlockReferenceTest, CloneRestoresEveryFieldAndCopiesTheAttributes)
{
    const ObjectId block = makeBlock(L"B", {marker({0, 0, 0})});
    auto* ref = new BlockReference({1, 2, 3}, block);
    ref->setScaleFactors(Scale3d(2, -3, 4));
    ref->setRotation(0.25);
    ref->setNormal({0, 0.6, 0.8});
    ref->setColorIndex(4);
    ref->appendAttribute(new Attribute({0, 0, 0}, L"v", L"T"));
    const ObjectId refId = post(ref);

    ObjectGuard<BlockReference> r(refId, OpenMode::forRead);
    auto copy = cloneOf(*r.object());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->blockTableRecord(), block);
    expectPoint(copy->position(), {1, 2, 3}, 0.0);
    EXPECT_EQ(copy->scaleFactors().sy, -3.0);
    EXPECT_EQ(copy->rotation(), 0.25);
    expectPoint(Point3d() + copy->normal(), Point3d() + r->normal(), 0.0);
    EXPECT_EQ(copy->colorIndex(), 4);
    // The copy is not in the database, so its attributes have no ids and are reached only through
    // the iterator's entity pointer, as for any reference not yet posted.
    EXPECT_TRUE(copy->attributeIds().empty()) << "the original's attributes stay with it";
    auto it = copy->attributeIterator();
    ASSERT_FALSE(it->done());
    ASSERT_NE(Attribute::cast(it->entity()), nullptr);
    EXPECT_EQ(Attribute::cast(it->entity())->tag(), L"T");

    MInsertBlock grid({1, 2, 0}, block, 3, 4, 5.5, 6.5);
    auto gridCopy = cloneOf(grid);
    ASSERT_TRUE(gridCopy);
    EXPECT_EQ(gridCopy->columns(), 3);
    EXPECT_EQ(gridCopy->rows(), 4);
    EXPECT_EQ(gridCopy->columnSpacing(), 5.5);
    EXPECT_EQ(gridCopy->rowSpacing(), 6.5);
}

// Reals are compared within rounding where filing converts them: DXF gives angles in degrees and
// the position in the coordinates of the tilted plane. The scale factors need no conversion.
TEST_F(BlockReferenceTest, DrawingFileFormReadsBackEveryField)
{
    const ObjectId block = makeBlock(L"B", {marker({0, 0, 0})});
    auto* ref = new BlockReference({1, 2, 3}, block);
    ref->setScaleFactors(Scale3d(2, -3, 4));
    ref->setRotation(0.25);
    ref->setNormal({0, 0.6, 0.8});
    ref->appendAttribute(new Attribute({0, 0, 0}, L"v", L"T"));
    const ObjectId refId = post(ref);

    ObjectGuard<BlockReference> r(refId, OpenMode::forRead);
    MemoryDxfFiler groups(db.get());
    r->dxfOutFields(&groups);
    bool attributesFollow = false;
    // Group 66 with value 1 tells a DXF reader that attribute entities come after the reference,
    // so it has to be written whenever there are some.
    for (const TypedValue& v : groups.groups())
        attributesFollow = attributesFollow || (v.code() == 66 && v.asInt() == 1);
    EXPECT_TRUE(attributesFollow);

    auto copy = dxfRoundTrip(*r.object());
    EXPECT_EQ(copy->blockTableRecord(), block);
    expectPoint(copy->position(), {1, 2, 3}, 1e-12);
    EXPECT_DOUBLE_EQ(copy->scaleFactors().sx, 2.0);
    EXPECT_DOUBLE_EQ(copy->scaleFactors().sy, -3.0);
    EXPECT_DOUBLE_EQ(copy->scaleFactors().sz, 4.0);
    EXPECT_NEAR(copy->rotation(), 0.25, 1e-12);
    EXPECT_NEAR(copy->normal().y, 0.6, 1e-15);

    MInsertBlock grid({1, 2, 0}, block, 3, 4, 5.5, 6.5);
    auto gridCopy = dxfRoundTrip(grid);
    EXPECT_EQ(gridCopy->columns(), 3);
    EXPECT_EQ(gridCopy->rows(), 4);
    EXPECT_EQ(gridCopy->columnSpacing(), 5.5);
    EXPECT_EQ(gridCopy->rowSpacing(), 6.5);
}

// The unit circle becomes one of radius 2 about (10, 0). The attribute's text starts just below
// the line at x = 5, so counting it would add points to the results.
TEST_F(BlockReferenceTest, IntersectionsGoThroughTheDefinitionsEntitiesNotTheAttributes)
{
    const ObjectId block = makeBlock(L"CIRCLE", {new Circle({0, 0, 0}, Vector3d::kZAxis, 1.0)});
    auto* ref = new BlockReference({10, 0, 0}, block);
    ref->setScaleFactors(Scale3d(2));
    ref->appendAttribute(new Attribute({5, -0.5, 0}, L"X", L"T"));
    const ObjectId refId = post(ref);

    ObjectGuard<BlockReference> r(refId, OpenMode::forRead);
    const Line line({0, 0, 0}, {10, 0, 0});
    Point3dArray points;
    ASSERT_EQ(r->intersectWith(&line, Intersect::onBothOperands, points), Status::ok);
    ASSERT_EQ(points.size(), 1u);
    // The segment ends at the circle's centre, so it meets only the near side, 10 - 2 = 8.
    // Extended, it also reaches the far side at 12.
    expectPoint(points[0], {8, 0, 0});

    points.clear();
    ASSERT_EQ(r->intersectWith(&line, Intersect::extendArg, points), Status::ok);
    EXPECT_EQ(points.size(), 2u) << "the line extended crosses the circle twice";
    points.clear();
    // The same question asked from the line's side, with the reference as argument, must agree.
    ASSERT_EQ(line.intersectWith(r.object(), Intersect::onBothOperands, Plane(), points), Status::ok);
    EXPECT_EQ(points.size(), 1u);
}

// Two kinds of reader are covered: one appends attributes in memory and posts them with the
// reference, the other adds the attribute to the database first and only then links it.
TEST_F(BlockReferenceTest, DrawingFileReadersHandOverAttributesAsSubentities)
{
    const ObjectId block = makeBlock(L"B", {marker({0, 0, 0})});
    Attribute source({1, 1, 0}, L"value", L"TAG");
    MemoryDxfFiler attributeGroups(db.get());
    source.dxfOutFields(&attributeGroups);
    auto readAttribute = [&] {
        auto* a = new Attribute();
        MemoryDxfFiler in(attributeGroups.groups(), db.get());
        // EXPECT is used since the fatal ASSERT form returns without a value and cannot stand in a
        // lambda that returns a pointer.
        EXPECT_EQ(a->dxfInFields(&in), Status::ok);
        return a;
    };

    // A reader that posts the reference with its attributes.
    auto* ref = new BlockReference({0, 0, 0}, block);
    ASSERT_EQ(ref->appendSubentity(readAttribute()), Status::ok);
    BlockReference notAnAttribute;
    // Only attributes are accepted. The refused object lives on the stack, so the reference must
    // not keep hold of it.
    EXPECT_EQ(ref->appendSubentity(&notAnAttribute), Status::wrongObjectType);
    const ObjectId refId = post(ref);
    ObjectGuard<BlockReference> r(refId, OpenMode::forWrite);
    ASSERT_EQ(r->subentityIds().size(), 1u);
    EXPECT_EQ(ObjectGuard<Attribute>(r->subentityIds()[0], OpenMode::forRead)->tag(), L"TAG");

    // A reader that adds the attribute itself, under the handle of the file.
    auto* attribute = readAttribute();
    ObjectId attributeId;
    // The null owner id leaves the attribute without an owner until appendSubentity links it.
    ASSERT_EQ(db->addObject(attribute, attributeId, ObjectId(), Handle(0x4000)), Status::ok);
    // Unlike appendAttribute, which answers alreadyInDb for a resident attribute, this call has to
    // accept one and make the reference its owner.
    ASSERT_EQ(r->appendSubentity(attribute), Status::ok);
    attribute->close();
    EXPECT_EQ(r->subentityIds().back(), attributeId);
    EXPECT_EQ(ObjectGuard<Attribute>(attributeId, OpenMode::forRead)->ownerId(), refId);
}
