/*
 * Holds the properties that drawn entities share and the default behaviour behind the public
 * operations. Setters that check their argument do so before asking for write access, and change
 * the field last; colour and layer changes then pass to an overridable hook. Geometry that a class
 * does not supply comes from what it draws: extents through DrawingConsumers, intersection pieces
 * through a collector passed to worldDraw. The same properties are stored in two forms, as plain
 * fields in a fixed order for filers other than file ones, and as numbered groups for DXF.
 */
#include "host/database/Entity.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/DrawingConsumers.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/LinetypeTable.h"
#include "host/database/LinetypeTableRecord.h"
#include "host/database/entities/GeomPiece.h"
#include "host/database/entities/PieceCollector.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"
#include "host/platform/CommandLineOutput.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Entity, DbObject, L"", nullptr)

namespace {

// An entity not yet in a database resolves names against the working one. The result can still be
// null, so callers test it.
Database* databaseFor(const Entity* e) { return e->database() ? e->database() : workingDatabase(); }

// An id that leads to no symbol table record gives an empty name, which dxfOutFields relies on for
// its fallback layer.
std::wstring recordName(ObjectId id)
{
    if (auto* rec = SymbolTableRecord::cast(id.object()))
        return rec->getName();
    return std::wstring();
}

ObjectId findRecord(Database* db, ObjectId tableId, const std::wstring& name)
{
    if (!db)
        return ObjectId();
    auto* table = SymbolTable::cast(tableId.object());
    return table ? table->getAt(name) : ObjectId();
}

} // namespace

Status Entity::setColor(const Color& color, bool doSubents)
{
    // Write access comes before the assignment, so a refused call leaves the old colour in place.
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    color_ = color;
    return subSetColor(color, doSubents);
}

Status Entity::setColorIndex(int index, bool doSubents)
{
    // Both ends are accepted: 0 and 256 pass, -1 and 257 are refused before anything changes.
    if (index < 0 || index > 256)
        return Status::invalidInput;
    return setColor(Color::fromIndex(index), doSubents);
}

std::wstring Entity::layer() const { return recordName(layer_); }

Status Entity::setLayer(const std::wstring& name, bool doSubents, bool allowHidden)
{
    Database* db = databaseFor(this);
    // db is tested here although findRecord tests it too, because db->layerTableId() is evaluated
    // before findRecord is entered.
    const ObjectId id = db ? findRecord(db, db->layerTableId(), name) : ObjectId();
    if (id.isNull())
        return Status::keyNotFound;
    return setLayer(id, doSubents, allowHidden);
}

Status Entity::setLayer(ObjectId layerId, bool doSubents, bool allowHidden)
{
    auto* rec = LayerTableRecord::cast(layerId.object());
    // An erased layer is refused even when its record can still be reached through the id.
    if (!rec || layerId.isErased())
        return Status::keyNotFound;
    // A hidden layer gives the same status as a missing one, so callers cannot tell the two apart
    // by it.
    if (rec->isHidden() && !allowHidden)
        return Status::keyNotFound;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    layer_ = layerId;
    return subSetLayer(layerId, doSubents);
}

// A null id stands for ByLayer, so an entity that was never given a linetype still reports a name.
std::wstring Entity::linetype() const { return linetype_.isNull() ? std::wstring(L"ByLayer") : recordName(linetype_); }

Status Entity::setLinetype(const std::wstring& name, bool doSubents)
{
    Database* db = databaseFor(this);
    const ObjectId id = db ? findRecord(db, db->linetypeTableId(), name) : ObjectId();
    if (id.isNull())
        return Status::keyNotFound;
    return setLinetype(id, doSubents);
}

Status Entity::setLinetype(ObjectId linetypeId, bool)
{
    if (!LinetypeTableRecord::cast(linetypeId.object()) || linetypeId.isErased())
        return Status::keyNotFound;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    linetype_ = linetypeId;
    return Status::ok;
}

Status Entity::setLinetypeScale(double scale, bool)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    if (!(scale > 0.0))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    linetypeScale_ = scale;
    return Status::ok;
}

Status Entity::setLineWeight(LineWeight weight, bool)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    lineWeight_ = weight;
    return Status::ok;
}

Status Entity::setVisibility(Visibility v, bool)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    visibility_ = v;
    return Status::ok;
}

Status Entity::setPropertiesFrom(const Entity* other, bool doSubents)
{
    if (!other)
        return Status::nullEntityPointer;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Layer and colour go through their setters so that the subSetLayer and subSetColor hooks run
    // with doSubents; the remaining fields have no hook and are copied directly. A null layer in
    // the source leaves this entity's own layer as it was, and allowHidden is true so that a
    // hidden layer carries over.
    if (!other->layer_.isNull())
        setLayer(other->layer_, doSubents, true);
    setColor(other->color_, doSubents);
    linetype_ = other->linetype_;
    linetypeScale_ = other->linetypeScale_;
    lineWeight_ = other->lineWeight_;
    visibility_ = other->visibility_;
    return Status::ok;
}

void Entity::setDatabaseDefaults(Database* db)
{
    if (!db)
        db = databaseFor(this);
    // Nothing is reported when there is no database or no write access: the entity simply keeps
    // its values.
    if (!db || assertWriteEnabled() != Status::ok)
        return;
    // The fields are set directly, so the colour and layer hooks do not run and sub-entities are
    // not touched. Visibility is left alone.
    layer_ = db->clayer();
    linetype_ = db->celtype();
    color_ = db->cecolor();
    linetypeScale_ = db->celtscale();
    lineWeight_ = db->celweight();
}

// An entity class that owns sub-entities must override this together with subentityIds, or reading
// a file cannot hand them over.
Status Entity::appendSubentity(Entity*) { return Status::notApplicable; }

Status Entity::getGripPoints(Point3dArray& grips) const
{
    // The full form also reports snap modes and ids; they are collected here only to be dropped.
    IntArray modes, ids;
    return subGetGripPoints(grips, modes, ids);
}

// The flag is mutable, so highlighting works on a const entity and asks for no write access. The
// path is ignored: the whole entity counts as highlighted.
void Entity::highlight(const FullSubentPath&, bool) const { highlighted_ = true; }

void Entity::unhighlight(const FullSubentPath&, bool) const { highlighted_ = false; }

void Entity::recordGraphicsModified(bool setModified)
{
    if (setModified)
        assertWriteEnabled();
}

// Entities that do not compute their extents get those of what they draw.
Status Entity::subGetGeomExtents(Extents3d& extents) const { return DrawingConsumers::extentsOf(this, extents); }

// A class that can be moved, rotated or scaled overrides this; the default also makes
// subGetTransformedCopy fail.
Status Entity::subTransformBy(const Matrix3d&) { return Status::notApplicable; }

Status Entity::subGetTransformedCopy(const Matrix3d& xform, Entity*& copy) const
{
    copy = Entity::cast(clone());
    if (!copy)
        return Status::notApplicable;
    // The clone is transformed through the virtual operation, so a derived class needs only
    // subTransformBy to get copies too.
    const Status s = copy->transformBy(xform);
    // On failure the clone is deleted and copy set to null, so the caller owns an entity only when
    // the status is ok.
    if (s != Status::ok) {
        delete copy;
        copy = nullptr;
    }
    return s;
}

// Custom entities that do not explode themselves give the entities of what
// they draw; host entities that do not explode (lines, faces, ellipses ...)
// cannot be exploded.
Status Entity::subExplode(EntityArray& pieces) const
{
    const RxClass* cls = isA();
    if (!cls || cls->isHostClass())
        return Status::notApplicable;
    return DrawingConsumers::explode(this, pieces);
}

// No grips is a success with nothing appended, not an error.
Status Entity::subGetGripPoints(Point3dArray&, IntArray&, IntArray&) const { return Status::ok; }

Status Entity::subMoveGripPointsAt(const IntArray&, const Vector3d&) { return Status::ok; }

Status Entity::subGetStretchPoints(Point3dArray& points) const
{
    // Stretch points default to the grips. The call is virtual, so a class that overrides only
    // subGetGripPoints gets matching stretch points.
    IntArray modes, ids;
    return subGetGripPoints(points, modes, ids);
}

Status Entity::subMoveStretchPointsAt(const IntArray& indices, const Vector3d& offset)
{
    // Indices count in the list subGetStretchPoints gives. A class that overrides one of the pair
    // with a different list must override the other as well.
    return subMoveGripPointsAt(indices, offset);
}

Status Entity::subGetOsnapPoints(OsnapMode, GsMarker, const Point3d&, const Point3d&, const Matrix3d&, Point3dArray&,
                                 IntArray&) const
{
    return Status::ok;
}

namespace {

// The pieces of both operands, each extended as the intersection kind asks.
Status operandPieces(const Entity& self, const Entity* other, Intersect type, GeomPieceArray& mine,
                     GeomPieceArray& theirs)
{
    if (!other)
        return Status::nullEntityPointer;
    // With extendThis, mine is asked for extended and theirs is not; with extendArg it is the
    // reverse; onBothOperands extends neither.
    if (const Status s = self.getGeomPieces(mine, type == Intersect::extendThis || type == Intersect::extendBoth);
        s != Status::ok)
        return s;
    return other->getGeomPieces(theirs, type == Intersect::extendArg || type == Intersect::extendBoth);
}

} // namespace

Status Entity::subIntersectWith(const Entity* other, Intersect type, Point3dArray& points, GsMarker, GsMarker) const
{
    GeomPieceArray mine, theirs;
    if (const Status s = operandPieces(*this, other, type, mine, theirs); s != Status::ok)
        return s;
    const Point3dArray found = GeomPiece::intersect(mine, theirs);
    // Appended only after both operands gave their pieces, so a failure leaves the caller's list
    // unchanged.
    points.insert(points.end(), found.begin(), found.end());
    return Status::ok;
}

Status Entity::subIntersectWith(const Entity* other, Intersect type, const Plane& projectionPlane, Point3dArray& points,
                                GsMarker, GsMarker) const
{
    GeomPieceArray mine, theirs;
    if (const Status s = operandPieces(*this, other, type, mine, theirs); s != Status::ok)
        return s;
    // Differs from the plain form only in this call; mine must stay the first argument, since the
    // points reported are those on this entity.
    const Point3dArray found = GeomPiece::intersectProjected(mine, theirs, projectionPlane);
    points.insert(points.end(), found.begin(), found.end());
    return Status::ok;
}

Status Entity::subGetGeomPieces(GeomPieceArray& pieces, bool) const
{
    // The collector takes the place of a view: the entity draws into it, and the drawn primitives
    // come back as pieces.
    PieceCollector collector(database());
    // Drawing reads the entity; worldDraw is not const only for the drawables that cache.
    const_cast<Entity*>(this)->worldDraw(&collector);
    GeomPieceArray drawn = collector.takePieces();
    // Appended rather than assigned, because the caller's list may already hold the pieces of
    // other entities.
    pieces.insert(pieces.end(), drawn.begin(), drawn.end());
    return Status::ok;
}

void Entity::subGetSymbolExtents(std::vector<Extents3d>&) const {}

void Entity::subGetSymbolOutlines(std::vector<Point3dArray>&) const {}

void Entity::addExtentsAsSymbol(std::vector<Extents3d>& boxes) const
{
    Extents3d extents;
    // An entity without extents adds no box, and the failure is not reported.
    if (getGeomExtents(extents) == Status::ok)
        boxes.push_back(extents);
}

void Entity::subList() const
{
    const RxClass* cls = isA();
    std::wstring text = L"\n";
    text += cls ? cls->name() : std::wstring(L"Entity");
    text += L"  Layer: \"" + layer() + L"\"";
    // The handle is shown only for an entity that is in a database.
    if (isDatabaseResident())
        text += L"  Handle = " + handle().toString();
    printToCommandLine(text);
}

Status Entity::subGetSubentPathsAtGsMarker(SubentType type, GsMarker marker, const Point3d&, const Matrix3d&,
                                           std::vector<FullSubentPath>& paths) const
{
    // Cleared first, so paths from an earlier call do not survive even when this one fails.
    paths.clear();
    if (!isDatabaseResident())
        return Status::notInDatabase;
    FullSubentPath path;
    // The path holds this entity alone, and the marker serves directly as the sub-entity's index.
    // A class whose markers mean something else, or that nests entities, needs its own override.
    path.objectIds.push_back(objectId());
    path.subentId = SubentId{type, marker};
    paths.push_back(path);
    return Status::ok;
}

Entity* Entity::subSubentPtr(const FullSubentPath&) const { return nullptr; }

// The hooks run after the base field has changed, and their status becomes the setter's result;
// the default has nothing further to do.
Status Entity::subSetColor(const Color&, bool) { return Status::ok; }

Status Entity::subSetLayer(ObjectId, bool) { return Status::ok; }

bool Entity::subWorldDraw(GiWorldDraw*) { return true; }

std::uint32_t Entity::subSetAttributes(GiDrawableTraits*) { return kDrawableIsAnEntity; }

Status Entity::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = DbObject::dwgOutFields(filer); s != Status::ok)
        return s;
    // The base class's fields have been written by now; only this class's own are left out for
    // files.
    if (filer->filerType() == FilerType::file)
        return filer->filerStatus(); // drawing files carry these in their own groups
    // dwgInFields reads these back by position, with no tags to resynchronise on, so order and
    // widths must change in both methods together.
    filer->writeHardPointerId(layer_);
    filer->writeHardPointerId(linetype_);
    // Method, index and rgb value are all written, whichever of them the colour uses, so the
    // record has the same layout for each entity.
    filer->writeUInt8(static_cast<std::uint8_t>(color_.method()));
    filer->writeInt16(static_cast<std::int16_t>(color_.colorIndex()));
    filer->writeUInt32(color_.rgb24());
    filer->writeDouble(linetypeScale_);
    filer->writeInt16(static_cast<std::int16_t>(lineWeight_));
    filer->writeBool(visibility_ == Visibility::invisible);
    return filer->filerStatus();
}

Status Entity::dwgInFields(DwgFiler* filer)
{
    if (const Status s = DbObject::dwgInFields(filer); s != Status::ok)
        return s;
    if (filer->filerType() == FilerType::file)
        return filer->filerStatus();
    // The filer reads into plain integers and a bool; colour, lineweight and visibility are built
    // from them once the reads are done.
    std::uint8_t method = 0;
    std::int16_t index = 0, weight = 0;
    std::uint32_t rgb = 0;
    bool invisible = false;
    filer->readHardPointerId(&layer_);
    filer->readHardPointerId(&linetype_);
    filer->readUInt8(&method);
    filer->readInt16(&index);
    filer->readUInt32(&rgb);
    filer->readDouble(&linetypeScale_);
    filer->readInt16(&weight);
    filer->readBool(&invisible);
    // The method decides which of the two stored values counts: byColor takes rgb, and the others
    // are rebuilt from the index alone.
    color_ = static_cast<Color::Method>(method) == Color::Method::byColor ? Color::fromRgb24(rgb) : Color::fromIndex(index);
    lineWeight_ = static_cast<LineWeight>(weight);
    visibility_ = invisible ? Visibility::invisible : Visibility::visible;
    return filer->filerStatus();
}

Status Entity::dxfOutFields(DxfFiler* filer) const
{
    filer->writeString(100, L"AcDbEntity");
    const std::wstring layerName = layer();
    // Group 8 is written in each case; an entity whose layer has no name goes out on layer "0".
    filer->writeString(8, layerName.empty() ? std::wstring(L"0") : layerName);
    if (!linetype_.isNull() && !symbolNamesEqual(linetype(), L"ByLayer"))
        filer->writeString(6, linetype());
    // A ByLayer colour is normally left out, unless the filer asks for default values. Lineweight,
    // scale and visibility below are left out at their defaults regardless.
    if (!color_.isByLayer() || filer->includesDefaultValues())
        filer->writeInt16(62, static_cast<std::int16_t>(color_.colorIndex()));
    // A true colour gets group 420 in addition to the index in 62 above.
    if (color_.isByColor())
        filer->writeInt32(420, static_cast<std::int32_t>(color_.rgb24()));
    if (lineWeight_ != LineWeight::byLayer)
        filer->writeInt16(370, static_cast<std::int16_t>(lineWeight_));
    if (linetypeScale_ != 1.0)
        filer->writeDouble(48, linetypeScale_);
    if (visibility_ == Visibility::invisible)
        filer->writeInt16(60, 1);
    return filer->filerStatus();
}

Status Entity::dxfInFields(DxfFiler* filer)
{
    // Without the subclass marker nothing is consumed, and the fields keep their values.
    if (!filer->atSubclassData(L"AcDbEntity"))
        return filer->filerStatus();
    // The filer's database comes first, since an entity being read may not belong to one yet and
    // the working database could be a different drawing.
    Database* db = filer->database() ? filer->database() : databaseFor(this);
    TypedValue v;
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok) {
        switch (v.code()) {
        case 8:
            if (db) {
                const ObjectId id = findRecord(db, db->layerTableId(), v.asText());
                // A name the table lacks leaves the current layer in place, so the entity never
                // gets a null layer from here.
                if (!id.isNull())
                    layer_ = id;
            }
            break;
        case 6:
            if (db) {
                const ObjectId id = findRecord(db, db->linetypeTableId(), v.asText());
                if (!id.isNull())
                    linetype_ = id;
            }
            break;
        case 62:
            // A true colour wins whichever group comes first: 62 before 420 is overwritten, and 62
            // after 420 is skipped.
            if (!color_.isByColor())
                color_ = Color::fromIndex(static_cast<int>(v.asInt()));
            break;
        case 420:
            color_ = Color::fromRgb24(static_cast<std::uint32_t>(v.asInt()));
            break;
        case 370: lineWeight_ = static_cast<LineWeight>(v.asInt()); break;
        case 48: linetypeScale_ = v.asReal(); break;
        case 60: visibility_ = v.asInt() ? Visibility::invisible : Visibility::visible; break;
        case 100:
            // The next subclass marker belongs to the derived class, which must find it unread to
            // start its own groups.
            filer->pushBackItem();
            return filer->filerStatus();
        default: break; // other common groups (67, 347, 390 ...) are not kept
        }
    }
    return filer->filerStatus();
}

} // namespace cad
