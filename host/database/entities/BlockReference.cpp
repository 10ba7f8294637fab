/*
 * Places the entities of a block definition in the drawing through a transform made of position,
 * scale, rotation and normal. Drawing, extents, exploding and geometry pieces walk the definition
 * with forEachBlockEntity and apply the transform to what they find. Attributes are separate
 * objects already in the reference's outer space, so they are visited apart and do not get the
 * block transform. They wait in memory, owned by the reference, until it enters a database, and
 * from then on are held by id. Changes of block, entry into a database and erasing keep the block
 * record's list of references in step through registerWithBlock.
 */
#include "host/database/entities/BlockReference.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/entities/Attribute.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/Ecs.h"
#include "host/database/entities/EntityListing.h"
#include "host/database/entities/GeomPiece.h"
#include "host/database/entities/OpenedObject.h"
#include "host/database/entities/ReadCounted.h"
#include "host/database/entities/RecordNames.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"
#include "host/gi/GiCommonDraw.h"

#include <cmath>
#include <utility>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(BlockReference, Entity, L"INSERT", [] { return new BlockReference(); })

namespace {

bool readNonZero(double& factor) { return factor != 0.0; }

// A scale factor of an insertion: filed when not 1; a file's 0 leaves the
// factor as it was.
template <class T> DxfField<T> insertScaleField(int code, T& factor)
{
    return {code, factor, DxfWrite::unlessDefault, 1.0, false, &readNonZero};
}

// Deeper nesting than this is taken for a block that contains itself.
constexpr int kMaxNesting = 32;

// True when the linear part has nothing off its diagonal; translation does not count. The test is
// exact, so a quarter turn fails it too, which merely costs a transformed copy.
bool isAxisAligned(const Matrix3d& m)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (r != c && m.entry[r][c] != 0.0)
                return false;
    return true;
}

// Adds an entity's extents under a transform: the box of the entity's own
// box where the transform keeps boxes tight, else of its transformed copy.
void addTransformedExtents(const Entity& entity, const Matrix3d& xform, Extents3d& box)
{
    Extents3d e;
    Entity* copy = nullptr;
    // Under a turn the box of a box grows: a circle of radius 1 turned by 45 degrees would get a
    // box about 2.83 wide instead of 2. The looser box is still used when the entity cannot be
    // copied under the transform.
    if (!isAxisAligned(xform) && entity.getTransformedCopy(xform, copy) == Status::ok) {
        if (copy->getGeomExtents(e) == Status::ok)
            box.addExt(e);
        delete copy;
    } else if (entity.getGeomExtents(e) == Status::ok) {
        box.addExt(e.transformBy(xform));
    }
}

// Copies of an entity under a transform; an entity that cannot take the
// transform (a circle scaled unevenly) is exploded and its pieces copied.
Status transformedPieces(const Entity& entity, const Matrix3d& xform, EntityArray& out)
{
    Entity* copy = nullptr;
    const Status s = entity.getTransformedCopy(xform, copy);
    if (s == Status::ok) {
        out.push_back(copy);
        return s;
    }
    EntityArray parts;
    // When exploding fails as well, the caller gets the status of the refused transform, not that
    // of the explosion.
    if (entity.explode(parts) != Status::ok)
        return s;
    Status result = Status::ok;
    // The parts belong to this function, so the loop runs on after a failure just to delete them.
    // Copies already in `out` stay there for the caller to free.
    for (Entity* part : parts) {
        if (result == Status::ok)
            result = transformedPieces(*part, xform, out);
        delete part;
    }
    return result;
}

} // namespace

BlockReference::BlockReference() = default;

BlockReference::BlockReference(const Point3d& position, ObjectId blockTableRecord)
    : block_(blockTableRecord), position_(position)
{
}

BlockReference::~BlockReference() = default;

// Does nothing for a reference outside a database, a null block or a block of another database,
// because the record lists its references by object id.
void BlockReference::registerWithBlock(bool joining) const
{
    if (!isDatabaseResident() || block_.isNull() || block_.database() != database())
        return;
    auto* block = BlockTableRecord::cast(block_.object());
    if (!block)
        return;
    if (joining)
        block->addReference(objectId());
    else
        block->removeReference(objectId());
}

Status BlockReference::changeBlock(ObjectId blockId)
{
    // An erased reference is not on the list, so its block changes without registering; undoing
    // the erase registers it with the block it has by then.
    const bool registered = isDatabaseResident() && !isErased();
    if (registered)
        registerWithBlock(false);
    block_ = blockId;
    if (registered)
        registerWithBlock(true);
    return Status::ok;
}

Status BlockReference::setBlockTableRecord(ObjectId blockId)
{
    // A null id is allowed and leaves the reference without a block; an id whose class is not
    // known passes as well.
    if (!blockId.isNull() && blockId.objectClass() && !blockId.objectClass()->isDerivedFrom(BlockTableRecord::desc()))
        return Status::wrongObjectType;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    return changeBlock(blockId);
}

Status BlockReference::setPosition(const Point3d& position)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    position_ = position;
    return Status::ok;
}

Status BlockReference::setScaleFactors(const Scale3d& scale)
{
    // Negative factors mirror and are allowed. A zero would flatten an axis, and setBlockTransform
    // could no longer recover a direction from it.
    return curvesupport::setChecked(*this, scale.sx != 0.0 && scale.sy != 0.0 && scale.sz != 0.0, scale_, scale);
}

Status BlockReference::setRotation(double angle) { return curvesupport::setFinite(*this, rotation_, angle); }

Status BlockReference::setNormal(const Vector3d& normal)
{
    return curvesupport::setDirection(*this, normal_, normal);
}

// Moves the block's origin to zero, then scales, turns and places. With position (10,0,0), scale
// 2, no rotation and origin (1,1,0), the block point (3,1,0) becomes (2,0,0) and then (14,0,0).
// Without a block the origin counts as zero.
Matrix3d BlockReference::blockTransform() const
{
    const auto* block = BlockTableRecord::cast(block_.isValid() ? block_.object() : nullptr);
    const Point3d origin = block ? block->origin() : Point3d();
    const Vector3d x = Ecs::direction(normal_, rotation_);
    const Vector3d y = normal_.crossProduct(x);
    Matrix3d frame;
    frame.setCoordSystem(position_, x * scale_.sx, y * scale_.sy, normal_ * scale_.sz);
    return frame * Matrix3d::translation(Point3d() - origin);
}

Status BlockReference::setBlockTransform(const Matrix3d& xform)
{
    // The images of the block axes give scale factors (keeping the signs the
    // reference has), the normal and the rotation.
    const Vector3d u = xform * Vector3d::kXAxis, v = xform * Vector3d::kYAxis, w = xform * Vector3d::kZAxis;
    const double lu = u.length(), lv = v.length(), lw = w.length();
    if (lu <= kNoDirection || lv <= kNoDirection || lw <= kNoDirection)
        return Status::degenerateGeometry;
    // Position, scales, rotation and normal can only describe axes at right angles, so a sheared
    // transform is refused before anything changes. The tolerance is multiplied by the axis
    // lengths, which makes the test independent of the drawing's size.
    constexpr double kSquare = 1e-9;
    if (std::abs(u.dotProduct(v)) > kSquare * lu * lv || std::abs(u.dotProduct(w)) > kSquare * lu * lw ||
        std::abs(v.dotProduct(w)) > kSquare * lv * lw)
        return Status::cannotScaleNonUniformly;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Lengths carry no sign, so X and Z keep the signs they had and Y takes up any mirroring.
    // Mirroring X on a reference with scale (1,1,1) gives u = (-1,0,0), hence a rotation of pi,
    // and v measured against normal x dir gives -1: the scale becomes (1,-1,1).
    const double sz = scale_.sz < 0.0 ? -lw : lw;
    const double sx = scale_.sx < 0.0 ? -lu : lu;
    const Vector3d normal = w / sz;
    const Vector3d dir = u / sx;
    const auto* block = BlockTableRecord::cast(block_.isValid() ? block_.object() : nullptr);
    // blockTransform maps the block's origin to the position, so the new position is the image of
    // that origin.
    position_ = xform * (block ? block->origin() : Point3d());
    normal_ = normal.normal();
    rotation_ = Ecs::angleOf(normal_, dir);
    scale_ = Scale3d(sx, v.dotProduct(normal_.crossProduct(dir)), sz);
    return Status::ok;
}

// Attributes --------------------------------------------------------------

namespace {

void giveDefaults(Attribute& attribute, const Database& db)
{
    // Only missing values are filled in; a layer or linetype set before appending stays.
    if (attribute.layerId().isNull())
        attribute.setLayer(db.clayer(), true, true);
    if (attribute.linetypeId().isNull())
        attribute.setLinetype(db.celtype());
}

} // namespace

Status BlockReference::appendAttribute(Attribute* attribute)
{
    ObjectId id;
    return appendAttribute(id, attribute);
}

Status BlockReference::appendAttribute(ObjectId& attributeId, Attribute* attribute)
{
    // The id is cleared first, so it is null after a failure and also after a successful call on a
    // reference that is not yet in a database.
    attributeId = ObjectId();
    if (!attribute)
        return Status::nullEntityPointer;
    if (attribute->isDatabaseResident())
        return Status::alreadyInDb;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    Database* db = database();
    if (!db) {
        // The reference now owns the attribute and deletes it unless subObjectToDatabase hands it
        // over.
        pendingAttributes_.emplace_back(attribute);
        return Status::ok;
    }
    giveDefaults(*attribute, *db);
    if (const Status s = db->addObject(attribute, attributeId, objectId()); s != Status::ok)
        return s;
    attributes_.push_back(attributeId);
    return Status::ok;
}

Status BlockReference::appendSubentity(Entity* subentity)
{
    auto* attribute = Attribute::cast(subentity);
    if (!attribute)
        return Status::wrongObjectType;
    if (!attribute->isDatabaseResident())
        return appendAttribute(attribute);
    // Added by a file reader with its own handle.
    if (attribute->database() != database())
        return Status::wrongDatabase;
    attribute->setOwnerId(objectId());
    attributes_.push_back(attribute->objectId());
    return Status::ok;
}

std::unique_ptr<ObjectIterator> BlockReference::attributeIterator() const
{
    // These raw pointers are borrowed from the pending list, so the iterator must not outlive the
    // attributes there. The id list is passed whole, erased ids included.
    std::vector<Entity*> inMemory;
    for (const auto& a : pendingAttributes_)
        inMemory.push_back(a.get());
    return std::make_unique<ObjectIterator>(attributes_, std::move(inMemory));
}

ObjectIdArray BlockReference::attributeIds() const
{
    ObjectIdArray ids;
    // Erased ids are skipped but stay in attributes_, so an attribute whose erase is undone
    // appears again.
    for (const ObjectId& id : attributes_)
        if (!id.isErased())
            ids.push_back(id);
    return ids;
}

void BlockReference::forEachAttribute(const std::function<void(Attribute&)>& fn, OpenMode mode) const
{
    // This loop runs over a copy of the ids, so a callback may change attributes_. The pending
    // list below is walked directly and must not change during the visit. Attributes that cannot
    // be opened in the given mode are skipped.
    for (const ObjectId& id : attributeIds()) {
        OpenedObject<Attribute> attribute(id, mode);
        if (attribute)
            fn(*attribute);
    }
    for (const auto& a : pendingAttributes_)
        fn(*a);
}

Status BlockReference::subObjectToDatabase(Database* db)
{
    // The attributes get this reference as owner, so it must already have its own object id when
    // this is called; registering with the block needs the id too.
    for (auto& pending : pendingAttributes_) {
        giveDefaults(*pending, *db);
        ObjectId id;
        if (db->addObject(pending.get(), id, objectId()) != Status::ok)
            continue; // stays with the reference in memory, and is freed with it
        pending.release()->close();
        attributes_.push_back(id);
    }
    // Each attribute handed over left a null pointer behind. They are removed after the loop
    // because erasing inside it would upset the iteration.
    std::erase(pendingAttributes_, nullptr);
    registerWithBlock(true);
    return Entity::subObjectToDatabase(db);
}

Status BlockReference::subErase(bool erasing)
{
    // Erasing leaves the block's list, undoing the erase joins it again.
    registerWithBlock(!erasing);
    return Entity::subErase(erasing);
}

// The definition's entities -------------------------------------------------

void BlockReference::forEachBlockEntity(const std::function<void(Entity&)>& fn, bool withAttributeDefinitions) const
{
    // The count is shared by all references, because each nested level runs on another object. A
    // block that contains itself is followed 32 levels deep and then yields nothing more.
    static int nesting = 0;
    if (nesting >= kMaxNesting)
        return;
    OpenedObject<BlockTableRecord> block(block_, OpenMode::forRead);
    if (!block)
        return;
    // The ids are copied and the record closed before any callback runs, so a callback can open
    // the same record itself.
    const ObjectIdArray ids = block->entityIds();
    block.close();
    ++nesting;
    for (const ObjectId& id : ids) {
        OpenedObject<Entity> entity(id, OpenMode::forRead);
        if (entity && (withAttributeDefinitions || !AttributeDefinition::cast(entity.get())))
            fn(*entity);
    }
    --nesting;
}

void BlockReference::takeByBlockProperties(Entity& piece) const
{
    // Only by-block values and layer 0 give way to the reference's own. A piece coloured red on
    // layer 0 moves to the reference's layer but stays red.
    if (piece.color().isByBlock())
        piece.setColor(color());
    if (!layerId().isNull() && RecordNames::nameOf(piece.layerId()) == L"0")
        piece.setLayer(layerId(), true, true);
    if (!linetypeId().isNull() && symbolNamesEqual(RecordNames::nameOf(piece.linetypeId()), L"ByBlock"))
        piece.setLinetype(linetypeId());
    if (piece.lineWeight() == LineWeight::byBlock)
        piece.setLineWeight(lineWeight());
}

bool BlockReference::subWorldDraw(GiWorldDraw* wd)
{
    GiGeometry& geometry = wd->geometry();
    // The visiting functions have no early exit, so after an abort the loops run on without
    // drawing, and each pushed transform is still popped.
    bool aborted = false;
    for (const Matrix3d& xform : insertionTransforms()) {
        geometry.pushModelTransform(xform);
        forEachBlockEntity([&](Entity& e) {
            if (!aborted && e.visibility() == Visibility::visible)
                aborted = geometry.draw(&e);
        });
        geometry.popModelTransform();
    }
    forEachAttribute(
        [&](Attribute& a) {
            if (!aborted && a.visibility() == Visibility::visible)
                aborted = geometry.draw(&a);
        },
        OpenMode::forRead);
    return !aborted;
}

void BlockReference::addExtentsUnder(const Matrix3d& outer, Extents3d& box) const
{
    for (const Matrix3d& xform : insertionTransforms()) {
        const Matrix3d m = outer * xform;
        forEachBlockEntity([&](Entity& e) {
            // A nested reference is descended into with the combined transform instead of being
            // measured as one box, which keeps the result tight under turns.
            if (const auto* nested = BlockReference::cast(&e))
                nested->addExtentsUnder(m, box);
            else
                addTransformedExtents(e, m, box);
        });
    }
    // Attributes already lie in the reference's outer space, so they get `outer` alone, without
    // the insertion transform.
    forEachAttribute(
        [&](Attribute& a) {
            if (!a.isInvisible() && a.visibility() == Visibility::visible)
                addTransformedExtents(a, outer, box);
        },
        OpenMode::forRead);
}

void BlockReference::subGetSymbolExtents(std::vector<Extents3d>& boxes) const { addExtentsAsSymbol(boxes); }

Status BlockReference::subGetGeomExtents(Extents3d& extents) const
{
    Extents3d box;
    addExtentsUnder(Matrix3d(), box);
    // With no block entity or visible attribute to measure, the call fails and the caller's
    // extents stay as they were.
    if (box.isEmpty())
        return Status::invalidExtents;
    extents = box;
    return Status::ok;
}

Status BlockReference::subTransformBy(const Matrix3d& xform)
{
    // The change is applied after the present block transform. If the result is refused, the
    // function returns before any attribute moves.
    if (const Status s = setBlockTransform(xform * blockTransform()); s != Status::ok)
        return s;
    // The attributes are already placed, so they take only the change itself; the full block
    // transform would place them twice.
    forEachAttribute([&](Attribute& a) { a.setAttributeFromBlock(xform); }, OpenMode::forWrite);
    return Status::ok;
}

Status BlockReference::subExplode(EntityArray& pieces) const
{
    // forEachBlockEntity passes silently over a block it cannot open, which would look like a
    // successful explosion into nothing; this check reports it instead.
    if (!OpenedObject<BlockTableRecord>(block_, OpenMode::forRead))
        return Status::invalidInput;
    const Matrix3d xform = blockTransform();
    // Pieces gather here first, so a failure part way deletes them all and adds nothing to the
    // caller's array. Attribute definitions are exploded too, hence the `true` below.
    EntityArray out;
    Status result = Status::ok;
    forEachBlockEntity(
        [&](Entity& e) {
            if (result == Status::ok)
                result = transformedPieces(e, xform, out);
        },
        true);
    if (result != Status::ok) {
        for (Entity* piece : out)
            delete piece;
        return result;
    }
    for (Entity* piece : out)
        takeByBlockProperties(*piece);
    pieces.insert(pieces.end(), out.begin(), out.end());
    return Status::ok;
}

Status BlockReference::subGetGeomPieces(GeomPieceArray& pieces, bool) const
{
    // Pieces of a nested reference come back in the space of this block, so each level adds just
    // its own transform. Attributes contribute none.
    for (const Matrix3d& xform : insertionTransforms()) {
        forEachBlockEntity([&](Entity& e) {
            GeomPieceArray own;
            e.getGeomPieces(own);
            for (GeomPiece& piece : own)
                pieces.push_back(piece.transformBy(xform));
        });
    }
    return Status::ok;
}

Status BlockReference::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    grips.push_back(position_);
    return Status::ok;
}

Status BlockReference::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    if (indices.empty())
        return Status::ok;
    if (indices.size() != 1 || indices[0] != 0)
        return Status::invalidIndex;
    // Goes through transformBy so that the attributes move along; setPosition would leave them
    // behind.
    return transformBy(Matrix3d::translation(offset));
}

Status BlockReference::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d&, const Point3d&, const Matrix3d&,
                                         Point3dArray& snapPoints, IntArray&) const
{
    if (mode == OsnapMode::insertion)
        snapPoints.push_back(position_);
    return Status::ok;
}

void BlockReference::subList() const
{
    Entity::subList();
    EntityListing()
        .text(L"Block name", RecordNames::nameOf(block_))
        .point(L"At point", position_)
        .number(L"X scale factor", scale_.sx)
        .number(L"Y scale factor", scale_.sy)
        .number(L"Z scale factor", scale_.sz)
        .angle(L"Rotation angle", rotation_)
        .integer(L"Attributes", static_cast<long long>(attributeIds().size() + pendingAttributes_.size()))
        .print();
}

// Filing ------------------------------------------------------------------

DbObject* BlockReference::clone() const
{
    // The copied fields do not include the attributes, so they are cloned one by one. The clones
    // wait in the copy's pending list until it enters a database.
    auto* copy = BlockReference::cast(Entity::clone());
    if (!copy)
        return nullptr;
    forEachAttribute(
        [copy](Attribute& a) {
            if (auto* attribute = Attribute::cast(a.clone()))
                copy->pendingAttributes_.emplace_back(attribute);
        },
        OpenMode::forRead);
    return copy;
}

Status BlockReference::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Entity::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writeHardPointerId(block_);
    filer->writePoint3d(position_);
    filer->writeScale3d(scale_);
    filer->writeDouble(rotation_);
    filer->writeVector3d(normal_);
    // The count covers the whole list, erased ids included, to match the loop below; counting with
    // attributeIds() could announce fewer ids than are written.
    filer->writeInt32(static_cast<std::int32_t>(attributes_.size()));
    for (const ObjectId& id : attributes_)
        filer->writeHardOwnershipId(id);
    return filer->filerStatus();
}

Status BlockReference::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Entity::dwgInFields(filer); s != Status::ok)
        return s;
    // Read into a local because changeBlock must still find the old block in block_ to leave its
    // list before joining the new one.
    ObjectId block;
    filer->readHardPointerId(&block);
    filer->readPoint3d(&position_);
    filer->readScale3d(&scale_);
    filer->readDouble(&rotation_);
    filer->readVector3d(&normal_);
    ObjectIdArray attributes;
    const auto readAttribute = [&] {
        ObjectId id;
        filer->readHardOwnershipId(&id);
        if (!id.isNull())
            attributes.push_back(id);
    };
    if (const Status s = readCounted(filer, readAttribute); s != Status::ok)
        return s;
    // blockTransform uses the normal as a unit axis, so the filed vector is normalized before use.
    normal_ = curvesupport::unitNormal(normal_);
    // A plain copy does not take over the original's attributes (clone()
    // gives it copies of them).
    if (filer->filerType() != FilerType::copy)
        attributes_ = std::move(attributes);
    return changeBlock(block);
}

// The INSERT values as a file holds them beside the members: the block by
// name, the position in the plane of the normal, and whether attributes
// follow (a reader takes them as the owned entities that come next).
struct BlockReference::DxfForm {
    std::int16_t attributesFollow = 0;
    DxfWrite attributesWrite = DxfWrite::never;
    std::wstring blockName;
    Point3d position;
    Vector3d normal = Vector3d::kZAxis;
};

// The groups of a multiple insertion come where `insertion` puts them.
template <class Self, class Form, class Visit, class Insertion>
void BlockReference::forEachDxfField(Self& self, Form& f, const Visit& visit, const Insertion& insertion)
{
    visit(DxfSubclass{self.dxfSubclassName()});
    visit(dxfField(66, std::as_const(f.attributesFollow), f.attributesWrite));
    visit(dxfField(2, f.blockName));
    visit(dxfField(10, f.position));
    visit(insertScaleField(41, self.scale_.sx));
    visit(insertScaleField(42, self.scale_.sy));
    visit(insertScaleField(43, self.scale_.sz));
    visit(dxfAngle(50, self.rotation_, DxfWrite::unlessDefault));
    // Writing puts the multiple-insertion groups here, between rotation and normal. Reading passes
    // an empty callback and takes those groups in its second handler.
    insertion();
    visit(curvesupport::dxfNormal(f.normal));
}

Status BlockReference::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    DxfForm f;
    f.attributesFollow = 1;
    // Erased attributes do not count, so a reference whose attributes are all erased writes no
    // group 66.
    f.attributesWrite = attributeIds().empty() ? DxfWrite::never : DxfWrite::always;
    f.blockName = RecordNames::nameOf(block_);
    f.position = curvesupport::toOcs(position_, normal_);
    f.normal = normal_;
    forEachDxfField(*this, std::as_const(f), DxfFieldWriter(filer), [&] { dxfOutInsertionGroups(filer); });
    return filer->filerStatus();
}

// A file without a position gives the origin, without a normal +Z.
Status BlockReference::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    DxfForm f;
    readDxfFields(
        filer, [&](const auto& visit) { forEachDxfField(*this, f, visit, [] {}); },
        [&](const TypedValue& v) { dxfInInsertionGroup(v); });
    // The position is filed in the plane of the normal, and the normal comes after it in the file.
    // The conversion therefore waits until all groups are read, and the normal is set first.
    normal_ = f.normal;
    position_ = curvesupport::toWcs(f.position, normal_);
    const Database* db = RecordNames::databaseFor(filer, this);
    // The file names the block, so its record must already be in the block table to be found.
    // Without a database the reference gets a null block id.
    return changeBlock(db ? RecordNames::find(db->blockTableId(), f.blockName) : ObjectId());
}

} // namespace cad
