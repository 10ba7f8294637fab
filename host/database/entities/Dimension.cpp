/*
 * Keeps the state shared by the kinds of dimension and a block of plain entities that shows it.
 * Changes to what is shown mark the block as due; closing the object then collects the derived
 * class's graphics and puts them into the block. Drawing, extents and snapping walk that block, or
 * graphics built for the moment while it is missing or out of date. Reading a file restores the
 * fields and the link to the block, and asks for a rebuild only if no block was found. Wherever
 * block_ changes, the dimension leaves the old block's references first and joins the new one's
 * afterwards.
 */
#include "host/database/entities/Dimension.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/DimStyleTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DimVarOverrides.h"
#include "host/database/entities/DimensionGraphics.h"
#include "host/database/entities/DxfCursorFields.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/DxfWriteIf.h"
#include "host/database/entities/EdgeSnaps.h"
#include "host/database/entities/RecordNames.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"
#include "host/geometry/Matrix2d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <cmath>
#include <cwctype>
#include <utility>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Dimension, Entity, L"", nullptr)

namespace {

constexpr int kDimTypeMask = 15;
// Bits added to the dimension type in group 70: 32 says that the block is referenced by this
// dimension only, 128 that the text stands where the user put it. Type 1 with placed text is filed
// as 1 + 32 + 128 = 161.
constexpr int kSingleReference = 32;
constexpr int kUserTextPosition = 128;

// A number with `decimals` digits after the separator, without leading
// (suppressLeading) or trailing (suppressTrailing) zeros.
std::wstring fixed(double value, int decimals, bool suppressLeading, bool suppressTrailing, wchar_t separator)
{
    // The format always writes '.', and the zero suppression below looks for it, so the caller's
    // separator goes in last.
    std::wstring s = format(L"%.*f", std::clamp(decimals, 0, 16), value);
    if (s.find_first_not_of(L"-0.") == std::wstring::npos)
        s.erase(0, s[0] == L'-' ? 1 : 0); // no "-0"
    // Without a decimal point the zeros are part of the number: 100 with no decimals must not
    // become 1. With one, 12.500 becomes 12.5, and 12.000 becomes "12." and then 12.
    if (suppressTrailing && s.find(L'.') != std::wstring::npos) {
        s.erase(s.find_last_not_of(L'0') + 1);
        if (s.back() == L'.')
            s.pop_back();
    }
    // Drops the zero only when a separator follows it: 0.5 becomes .5 and -0.5 becomes -.5, while
    // a lone 0 stays.
    if (suppressLeading) {
        const std::size_t at = s[0] == L'-' ? 1 : 0;
        if (s.size() > at + 1 && s[at] == L'0' && s[at + 1] == L'.')
            s.erase(at, 1);
    }
    std::replace(s.begin(), s.end(), L'.', separator);
    return s;
}

// The search goes on behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again and the loop ends. The searched text must not be empty.
void replaceAll(std::wstring& text, const std::wstring& what, const std::wstring& with)
{
    for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

bool isHostKind(const DbObject& obj) { return obj.isA() && obj.isA()->isHostClass(); }

// The next free "*D<n>" name of the drawing's block table.
std::wstring nextBlockName(const BlockTable& table)
{
    // Only names made of "*D" and digits count, in either case of the D: with *D7, *d12 and *D12a
    // in the table the highest is 12 and the result is *D13. Without such a name the result is
    // *D1. Gaps in the numbering are not filled.
    long long highest = 0;
    for (const ObjectId& id : table.recordIds(true)) {
        const std::wstring name = RecordNames::nameOf(id);
        if (name.size() > 2 && name[0] == L'*' && std::towupper(name[1]) == L'D') {
            long long n = 0;
            bool digits = true;
            for (std::size_t i = 2; i < name.size() && digits; ++i) {
                digits = std::iswdigit(name[i]) != 0;
                n = n * 10 + (name[i] - L'0');
            }
            if (digits)
                highest = std::max(highest, n);
        }
    }
    return L"*D" + std::to_wstring(highest + 1);
}

} // namespace

Dimension::Dimension() = default;
Dimension::~Dimension() = default;

// ---- properties ----

Status Dimension::setDimensionStyle(ObjectId styleId)
{
    // The type is checked before changing(), so a refused id does not mark the block as due. A
    // null id is accepted; styleRecord() then uses the database's current style.
    if (!styleId.isNull() && !DimStyleTableRecord::cast(styleId.object()))
        return Status::wrongObjectType;
    if (const Status s = changing(); s != Status::ok)
        return s;
    style_ = styleId;
    return Status::ok;
}

Status Dimension::setTextPosition(const Point3d& position)
{
    if (const Status s = changing(); s != Status::ok)
        return s;
    textPosition_ = position;
    // Must be cleared along with the move, or the next rebuildBlock() would overwrite the position
    // with the one the graphics work out.
    defaultTextPosition_ = false;
    return Status::ok;
}

Status Dimension::useSetTextPosition()
{
    if (const Status s = changing(); s != Status::ok)
        return s;
    defaultTextPosition_ = false;
    return Status::ok;
}

Status Dimension::useDefaultTextPosition()
{
    if (const Status s = changing(); s != Status::ok)
        return s;
    // textPosition_ keeps its old value until rebuildBlock() replaces it with the text's middle
    // from the new graphics.
    defaultTextPosition_ = true;
    return Status::ok;
}

Status Dimension::setDimensionText(const std::wstring& text)
{
    if (const Status s = changing(); s != Status::ok)
        return s;
    text_ = text;
    return Status::ok;
}

Status Dimension::setTextRotation(double angle)
{
    if (const Status s = changing(); s != Status::ok)
        return s;
    textRotation_ = angle;
    return Status::ok;
}

Status Dimension::setHorizontalRotation(double angle)
{
    if (const Status s = changing(); s != Status::ok)
        return s;
    horizontalRotation_ = angle;
    return Status::ok;
}

Status Dimension::setTextAttachment(int attachment)
{
    if (attachment < 1 || attachment > 9)
        return Status::invalidInput;
    if (const Status s = changing(); s != Status::ok)
        return s;
    attachment_ = attachment;
    return Status::ok;
}

Status Dimension::setTextLineSpacing(int style, double factor)
{
    // Both limits of the factor are allowed. The file readers bring such values into range instead
    // of refusing them.
    if ((style != 1 && style != 2) || factor < 0.25 || factor > 4.0)
        return Status::invalidInput;
    if (const Status s = changing(); s != Status::ok)
        return s;
    lineSpacingStyle_ = style;
    lineSpacingFactor_ = factor;
    return Status::ok;
}

Status Dimension::setNormal(const Vector3d& normal)
{
    // A vector too short to give a direction is refused; others are stored at unit length, which
    // setElevation() relies on when it multiplies the normal by a distance.
    if (normal.length() <= kNoDirection)
        return Status::degenerateGeometry;
    if (const Status s = changing(); s != Status::ok)
        return s;
    normal_ = normal.normal();
    return Status::ok;
}

// Not stored: it is the z of the definition point in the plane's own coordinates, so it follows
// each change of the points or the normal.
double Dimension::elevation() const { return curvesupport::toOcs(dxfDefinitionPoint(), normal_).z; }

Status Dimension::setElevation(double elevation)
{
    // Moves the whole dimension along its normal by the difference: from elevation 2 to 5 it is
    // shifted by 3.
    return transformBy(Matrix3d::translation(normal_ * (elevation - this->elevation())));
}

Status Dimension::setDimBlockId(ObjectId blockId)
{
    if (!blockId.isNull() && !BlockTableRecord::cast(blockId.object()))
        return Status::wrongObjectType;
    // Asks for write access only, not changing(): marking the block as due would have the block
    // given here rebuilt at close.
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // registerWithBlock() works on the current block_, so the old reference has to go before the
    // assignment and the new one come after it.
    registerWithBlock(false);
    block_ = blockId;
    registerWithBlock(true);
    return Status::ok;
}

Status Dimension::setDimBlockPosition(const Point3d& position)
{
    // The position is an offset applied when the block is shown, so the block's entities stay
    // valid and no rebuild is asked for.
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    blockPosition_ = position;
    return Status::ok;
}

// ---- dimension variables ----

const DimStyleTableRecord* Dimension::styleRecord() const
{
    // A dimension without a style takes the current one of its database, or of the working
    // database while it belongs to none. Null comes back if no usable record is found, so callers
    // must test for it.
    ObjectId id = style_;
    if (id.isNull())
        if (Database* db = database() ? database() : workingDatabase())
            id = db->dimstyle();
    return id.isValid() && !id.isErased() ? DimStyleTableRecord::cast(id.object()) : nullptr;
}

std::map<int, TypedValue> Dimension::dimVarOverrides() const
{
    return dimvars::read(xData(dimvars::kApp), database() ? database() : workingDatabase());
}

TypedValue Dimension::dimVar(int code) const
{
    // The extended data is read anew on each call, so nothing cached can go stale. Code that needs
    // many variables may prefer to fetch the overrides once.
    const auto overrides = dimVarOverrides();
    if (auto it = overrides.find(code); it != overrides.end())
        return it->second;
    if (const DimStyleTableRecord* style = styleRecord())
        return style->dimVar(code);
    return DimStyleTableRecord::defaultDimVar(code);
}

Status Dimension::writeOverrides(const std::map<int, TypedValue>& overrides)
{
    // The flag is set only after the data was stored, so a failed write leads to no rebuild.
    const Status s = setXData(dimvars::write(xData(dimvars::kApp), overrides));
    if (s == Status::ok)
        blockDue_ = true;
    return s;
}

Status Dimension::changing()
{
    // Only marks the block as due; subClose() does the rebuilding, so several changes made while
    // the object is open cost one rebuild.
    const Status s = assertWriteEnabled();
    if (s == Status::ok)
        blockDue_ = true;
    return s;
}

Status Dimension::setDimVar(const TypedValue& value)
{
    // Normalized on a copy, since the stored value must have the type that its code calls for
    // whatever type the caller passed.
    TypedValue v = value;
    if (!dimvars::normalize(v))
        return Status::invalidInput;
    auto overrides = dimVarOverrides();
    overrides[v.code()] = v;
    return writeOverrides(overrides);
}

Status Dimension::removeDimVar(int code)
{
    auto overrides = dimVarOverrides();
    // Nothing is written for a variable that was not overridden, so the block is not marked as due
    // either.
    if (overrides.erase(code) == 0)
        return Status::keyNotFound;
    return writeOverrides(overrides);
}

double Dimension::dimscale() const
{
    // A scale of zero or less cannot be used as a factor and counts as 1.
    const double s = dimVar(40).asReal();
    return s > 0.0 ? s : 1.0;
}

// ---- measurement and text ----

Status Dimension::measurement(double& value) const
{
    value = computeMeasurement();
    return Status::ok;
}

Status Dimension::formatMeasurement(std::wstring& text, double measurement, const std::wstring& dimensionText) const
{
    std::wstring number;
    // The variable holds a character code: 44 gives a decimal comma, 0 means that none is set and
    // a point is used.
    const auto separator = static_cast<wchar_t>(dimVar(278).asInt());
    if (isAngular()) {
        // Angles arrive in radians and are shown in degrees, followed by the control code for the
        // degree sign. A negative precision for angles falls back to that for lengths. Bits 1 and
        // 2 of the angular zero suppression drop leading and trailing zeros.
        int decimals = static_cast<int>(dimVar(179).asInt());
        if (decimals < 0)
            decimals = dimdec();
        const int zin = static_cast<int>(dimVar(79).asInt());
        number = fixed(measurement * kDegreesPerRadian, decimals, zin & 1, zin & 2, separator ? separator : L'.') + L"%%d";
    } else {
        // The length factor comes before the rounding, so the shown value is a multiple of the
        // rounding step: 12.3 with step 0.5 gives 24.6 steps, rounded to 25, hence 12.5.
        double value = measurement * dimlfac();
        if (const double round = dimVar(45).asReal(); round > 0.0)
            value = std::round(value / round) * round;
        // For lengths bit 4 drops leading and bit 8 trailing zeros; 12 does both and turns 0.500
        // into .5.
        const int zin = dimzin();
        number = fixed(value, dimdec(), zin & 4, zin & 8, separator ? separator : L'.');
        const std::wstring post = dimpost();
        // With the marker the number is set into the text, so "R<>" gives R12.5; without it the
        // text is a suffix, so " mm" gives 12.5 mm.
        if (post.find(L"<>") != std::wstring::npos) {
            std::wstring wrapped = post;
            replaceAll(wrapped, L"<>", number);
            number = wrapped;
        } else {
            number += post;
        }
    }
    if (dimensionText.empty()) {
        text = number;
    } else if (dimensionText == L" ") {
        text.clear();
    } else {
        // The number already carries its suffix or degree sign here, so "<>" in the dimension text
        // brings them along. A text without the marker replaces the measurement altogether.
        text = dimensionText;
        replaceAll(text, L"<>", number);
    }
    return Status::ok;
}

// ---- graphics and the dimension block ----

Status Dimension::getGraphics(EntityArray& entities, bool resolved) const
{
    // The new entities are appended; what the array already holds is kept.
    DimensionGraphics graphics(*this, elevation(), resolved);
    buildGraphics(graphics);
    const EntityArray built = graphics.take();
    entities.insert(entities.end(), built.begin(), built.end());
    return Status::ok;
}

void Dimension::registerWithBlock(bool joining) const
{
    // A dimension outside a database is not counted, nor is a block of another database. Calls
    // with a null block_ do nothing, so callers need not test before leaving or joining.
    if (!isDatabaseResident() || block_.isNull() || block_.database() != database())
        return;
    if (auto* block = BlockTableRecord::cast(block_.object()))
        joining ? block->addReference(objectId()) : block->removeReference(objectId());
}

Status Dimension::recomputeDimensionBlock(bool)
{
    if (!isDatabaseResident())
        return Status::notInDatabase;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    return rebuildBlock();
}

Status Dimension::rebuildBlock()
{
    // Builds the graphics first, then reuses the present block or makes a new one, and fills it.
    // The entities belong to this method until the block accepts them, so each early return has to
    // delete them.
    Database* db = database();
    DimensionGraphics graphics(*this, elevation(), false);
    buildGraphics(graphics);
    // The middle is known only once the graphics are built, and has to be taken over here so that
    // grips and filing see where the text stands.
    if (defaultTextPosition_)
        textPosition_ = graphics.textMiddle();
    EntityArray entities = graphics.take();

    BlockTableRecord* block = nullptr;
    ObjectIdArray users;
    // The block is reused only if it opens for writing and no other object refers to it. Otherwise
    // it is closed untouched, and the null pointer leads to a new block below.
    if (openObject(block, block_, OpenMode::forWrite) == Status::ok) {
        block->getBlockReferenceIds(users);
        if (std::any_of(users.begin(), users.end(), [&](const ObjectId& id) { return id != objectId(); })) {
            block->close();
            block = nullptr;
        }
    }
    if (block) {
        // The block keeps its name and id; only its contents are exchanged.
        for (const ObjectId& id : block->entityIds()) {
            ObjectGuard<Entity> old(id, OpenMode::forWrite);
            if (old)
                old->erase();
        }
    } else {
        ObjectGuard<BlockTable> table(db->blockTableId(), OpenMode::forWrite);
        if (!table) {
            for (Entity* e : entities)
                delete e;
            return table.openStatus();
        }
        block = new BlockTableRecord();
        // The name is chosen while the table is open for writing, just before the record is added.
        block->setName(nextBlockName(*table.object()));
        ObjectId id;
        if (const Status s = table->add(id, block); s != Status::ok) {
            // The table did not take the record, so it is still owned here, as are the graphics.
            delete block;
            for (Entity* e : entities)
                delete e;
            return s;
        }
        // Leaves the shared or unusable block before block_ is overwritten, since its id is lost
        // afterwards.
        registerWithBlock(false);
        block_ = id;
        registerWithBlock(true);
    }
    for (Entity* e : entities) {
        // An accepted entity belongs to the database and is closed, not deleted; a refused one is
        // still owned here.
        if (block->appendEntity(e) == Status::ok)
            e->close();
        else
            delete e;
    }
    // The graphics were built in world coordinates for the present definition points, so an offset
    // kept from the old contents would shift them twice.
    blockPosition_ = Point3d();
    return block->close();
}

void Dimension::forEachGraphic(const std::function<void(Entity&)>& fn) const
{
    // While a change is pending the block shows the old state, so graphics are built for the
    // moment instead.
    if (!blockDue_ && block_.isValid() && !block_.isErased()) {
        // The ids are copied and the block is closed again before the callback runs, so only one
        // entity at a time is held open.
        ObjectIdArray ids;
        if (ObjectGuard<BlockTableRecord> block(block_, OpenMode::forRead); block)
            ids = block->entityIds();
        for (const ObjectId& id : ids)
            if (ObjectGuard<Entity> e(id, OpenMode::forRead); e)
                fn(*e.object());
        return;
    }
    EntityArray built;
    getGraphics(built);
    for (Entity* e : built) {
        // The entity is deleted right after the call, so the callback must not keep its address.
        // Entities from the block are open for reading only, so it must not change them either.
        fn(*e);
        delete e;
    }
}

bool Dimension::subWorldDraw(GiWorldDraw* wd)
{
    const bool moved = !blockPosition_.isEqualTo(Point3d());
    if (moved)
        wd->geometry().pushModelTransform(Matrix3d::translation(blockPosition_.asVector()));
    // forEachGraphic() cannot be stopped early; after an abort the remaining entities are just
    // skipped. The walk still ends normally, which frees built graphics and lets the transform be
    // popped.
    bool aborted = false;
    forEachGraphic([&](Entity& e) {
        if (!aborted && e.visibility() == Visibility::visible)
            aborted = wd->geometry().draw(&e);
    });
    if (moved)
        wd->geometry().popModelTransform();
    return true;
}

Status Dimension::subGetGeomExtents(Extents3d& extents) const
{
    extents = Extents3d();
    forEachGraphic([&](Entity& e) {
        Extents3d own;
        if (e.getGeomExtents(own) == Status::ok)
            extents.addExt(own);
    });
    // If no graphic has extents, the definition points stand in, so the result is not left empty
    // as long as there are points.
    if (extents.isEmpty())
        for (const Point3d& p : definitionPoints())
            extents.addPoint(p);
    extents.transformBy(Matrix3d::translation(blockPosition_.asVector()));
    return Status::ok;
}

Status Dimension::subTransformBy(const Matrix3d& xform)
{
    if (const Status s = changing(); s != Status::ok)
        return s;
    // All angles are converted while normal_ still holds the old plane, because transformAngle()
    // measures from it; the normal itself is changed last.
    Point3dArray points = definitionPoints();
    for (Point3d& p : points)
        p.transformBy(xform);
    transformAngles(xform);
    setDefinitionPoints(points);
    // A rotation of 0 means along the dimension and must stay 0; converting it would turn it into
    // a fixed direction.
    if (textRotation_ != 0.0)
        textRotation_ = transformAngle(textRotation_, normal_, xform);
    textPosition_.transformBy(xform);
    double elevation = 0.0;
    // Called to turn normal_. The elevation it returns is dropped, since elevation() follows from
    // the transformed points.
    xform.convertToLocal(normal_, elevation);
    return Status::ok;
}

double Dimension::transformAngle(double angle, const Vector3d& normal, const Matrix3d& xform)
{
    // The angle becomes a direction in world coordinates, is transformed, and is measured again in
    // the plane of the transformed normal. Angle 0 about the Z axis, turned by 90 degrees, gives
    // direction (0, 1) and so pi/2. Scaling does not matter, as only the ratio of the coordinates
    // counts; the result lies between -pi and pi.
    const Vector3d dir = Matrix3d::planeToWorld(normal) * Vector3d(std::cos(angle), std::sin(angle), 0.0);
    Vector3d moved = normal;
    double elevation = 0.0;
    xform.convertToLocal(moved, elevation);
    const Vector3d local = Matrix3d::worldToPlane(moved) * (xform * dir);
    return std::atan2(local.y, local.x);
}

Status Dimension::subExplode(EntityArray& pieces) const { return getGraphics(pieces, true); }

Status Dimension::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    // subMoveGripPointsAt() relies on this order: the definition points as the derived class lists
    // them, then the text.
    const Point3dArray points = definitionPoints();
    grips.insert(grips.end(), points.begin(), points.end());
    grips.push_back(textPosition_);
    return Status::ok;
}

// The last grip is the text's: moving it places the text there.
Status Dimension::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    if (const Status s = changing(); s != Status::ok)
        return s;
    Point3dArray points = definitionPoints();
    // With three definition points, indices 0 to 2 move those, 3 moves the text, and others are
    // ignored. The points are changed in a copy and handed back once, after the loop.
    for (int i : indices) {
        if (i >= 0 && static_cast<std::size_t>(i) < points.size())
            points[i] += offset;
        else if (static_cast<std::size_t>(i) == points.size())
            setTextPosition(textPosition_ + offset);
    }
    setDefinitionPoints(points);
    return Status::ok;
}

Status Dimension::subGetOsnapPoints(OsnapMode mode, GsMarker marker, const Point3d& pickPoint,
                                    const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                                    IntArray& geomIds) const
{
    // Node snapping offers the points that define the dimension; the other modes are passed on to
    // the entities that show it.
    if (mode == OsnapMode::node) {
        const Point3dArray points = definitionPoints();
        snapPoints.insert(snapPoints.end(), points.begin(), points.end());
        return Status::ok;
    }
    forEachGraphic([&](Entity& e) {
        e.getOsnapPoints(mode, marker, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    });
    return Status::ok;
}

void Dimension::subList() const
{
    Entity::subList();
    // The measurement is listed as measured, without length factor or rounding, while the text
    // line shows the formatted result.
    double value = 0.0;
    std::wstring text;
    measurement(value);
    formatMeasurement(text, value, text_);
    std::wstring out = L"\n          Dimension style: \"" + RecordNames::nameOf(styleRecord() ? styleRecord()->objectId()
                                                                                             : ObjectId()) + L"\"";
    out += surfaces::listValue(L"          Measurement", isAngular() ? value * kDegreesPerRadian : value);
    out += L"\n          Text: " + text;
    out += surfaces::listPoint(L"          Text position,", textPosition_);
    for (const Point3d& p : definitionPoints())
        out += surfaces::listPoint(L"          Definition point,", p);
    printToCommandLine(out);
}

Status Dimension::subErase(bool erasing)
{
    // Also runs when an erased dimension is restored: erasing is then false and the dimension
    // joins its block again.
    registerWithBlock(!erasing);
    return Entity::subErase(erasing);
}

// A dimension without a style takes the drawing's current one.
Status Dimension::subObjectToDatabase(Database* db)
{
    if (style_.isNull())
        style_ = db->dimstyle();
    // The earlier calls had no effect while the dimension was outside a database, so a block it
    // already refers to learns of it here.
    registerWithBlock(true);
    blockDue_ = blockDue_ || block_.isNull();
    return Status::ok;
}

// The host's dimensions rebuild their block when closed after a change of
// what they show (not after being read from a file, which brings its block).
Status Dimension::subClose()
{
    // Classes of other modules may draw themselves, so no block is forced on them.
    if (blockDue_ && isDatabaseResident() && !isErased() && isHostKind(*this)) {
        // Cleared before the rebuild: if that fails, its status is returned and the next attempt
        // waits for another change.
        blockDue_ = false;
        return rebuildBlock();
    }
    return Status::ok;
}

// ---- filing ----

Status Dimension::dwgOutFields(DwgFiler* f) const
{
    if (const Status s = Entity::dwgOutFields(f); s != Status::ok)
        return s;
    // The values carry no tags, so dwgInFields() must read the same types in the same order; a
    // change here needs the same change there.
    f->writeHardPointerId(style_);
    f->writePoint3d(textPosition_);
    f->writeBool(defaultTextPosition_);
    f->writeString(text_);
    f->writeDouble(textRotation_);
    f->writeDouble(horizontalRotation_);
    f->writeInt16(static_cast<std::int16_t>(attachment_));
    f->writeInt16(static_cast<std::int16_t>(lineSpacingStyle_));
    f->writeDouble(lineSpacingFactor_);
    f->writeVector3d(normal_);
    f->writeHardPointerId(block_);
    f->writePoint3d(blockPosition_);
    return f->filerStatus();
}

Status Dimension::dwgInFields(DwgFiler* f)
{
    if (const Status s = Entity::dwgInFields(f); s != Status::ok)
        return s;
    // Values that need checking or a change of type are read into locals. The old block in
    // particular must still be known when its reference is removed.
    std::int16_t attachment = 5, spacing = 1;
    Vector3d normal;
    ObjectId block;
    f->readHardPointerId(&style_);
    f->readPoint3d(&textPosition_);
    f->readBool(&defaultTextPosition_);
    f->readString(&text_);
    f->readDouble(&textRotation_);
    f->readDouble(&horizontalRotation_);
    f->readInt16(&attachment);
    f->readInt16(&spacing);
    f->readDouble(&lineSpacingFactor_);
    f->readVector3d(&normal);
    f->readHardPointerId(&block);
    f->readPoint3d(&blockPosition_);
    if (f->filerStatus() != Status::ok)
        return f->filerStatus();
    // Values outside the range are brought into it rather than failing the whole read: an
    // attachment of 0 becomes 1, and a normal without direction becomes the Z axis.
    attachment_ = std::clamp<int>(attachment, 1, 9);
    lineSpacingStyle_ = spacing == 2 ? 2 : 1;
    normal_ = normal.length() > kNoDirection ? normal.normal() : Vector3d::kZAxis;
    registerWithBlock(false);
    block_ = block;
    registerWithBlock(true);
    // Set outright, not combined with the old flag: the block that was read already matches the
    // fields that were read.
    blockDue_ = block_.isNull();
    return Status::ok;
}

namespace {

// The groups of a drawing file that a dimension makes from its block, style,
// kind and plane; the reader gathers them here before it sets the dimension.
struct DimensionDxfHead {
    std::wstring blockName;
    std::wstring styleName;
    Point3d definitionPoint;
    // The text's middle in the plane's coordinates; turning it into a world point needs the
    // normal, which comes last in the file.
    Point3d textOcs;
    std::int16_t flags = 0;
    std::int16_t attachment = 0;
    // Only written; the reader never takes it over.
    double measurement = 0.0;
    double oblique = 0.0;
    Vector3d normal;
};

// The text settings and angles a dimension files as they are.
template <class Text, class Int, class Real> struct DimensionDxfData {
    // References to the dimension's members. Their types may be const, so one list of fields
    // serves both the const writer and the reader, which fills the members directly.
    Int& lineSpacingStyle;
    Real& lineSpacingFactor;
    Text& text;
    Real& textRotation;
    Real& horizontalRotation;
};

// Lets the compiler deduce the types, const or not, from the members passed in.
template <class Text, class Int, class Real>
DimensionDxfData<Text, Int, Real> dimensionDxfData(Int& lineSpacingStyle, Real& lineSpacingFactor, Text& text,
                                                   Real& textRotation, Real& horizontalRotation)
{
    return {lineSpacingStyle, lineSpacingFactor, text, textRotation, horizontalRotation};
}

// The drawing-file groups of the dimension subclass, in file order. Angles
// are filed in degrees, and only when not 0; the measurement follows from
// the definition points.
template <class Visit, class Data> void forEachDimensionField(const Visit& visit, DimensionDxfHead& head, const Data& d)
{
    visit(DxfSubclass{L"AcDbDimension"});
    visit(dxfField(2, head.blockName));
    visit(dxfField(3, head.styleName));
    visit(dxfField(10, head.definitionPoint));
    visit(dxfField(11, head.textOcs));
    visit(dxfField(70, head.flags));
    visit(dxfField(71, head.attachment));
    // Any style but 2 is read as 1, and the factor below is clamped, so 5.0 becomes 4.0; the
    // setter would refuse both.
    visit(dxfField(72, d.lineSpacingStyle, [](int& style) {
        style = style == 2 ? 2 : 1;
        return true;
    }));
    visit(dxfField(41, d.lineSpacingFactor, [](double& factor) {
        factor = std::clamp(factor, 0.25, 4.0);
        return true;
    }));
    visit(dxfField(42, std::as_const(head.measurement)));
    visit(dxfField(1, d.text, dxfWriteIf(!d.text.empty())));
    visit(dxfDegrees(52, head.oblique, dxfWriteIf(head.oblique != 0.0)));
    visit(dxfDegrees(53, d.textRotation, dxfWriteIf(d.textRotation != 0.0)));
    visit(dxfDegrees(51, d.horizontalRotation, dxfWriteIf(d.horizontalRotation != 0.0)));
    // Left out when it is the Z axis, so the reader has to start from the Z axis to get the same
    // normal back.
    visit(DxfField<Vector3d>{210, head.normal, DxfWrite::unlessDefault, Vector3d::kZAxis});
}

} // namespace

Status Dimension::dxfOutFields(DxfFiler* f) const
{
    if (const Status s = Entity::dxfOutFields(f); s != Status::ok)
        return s;
    // The file names the style, so a dimension whose style cannot be found is filed under
    // "Standard".
    const DimStyleTableRecord* style = styleRecord();
    // The values are given in the order in which the struct declares its fields; reordering those
    // needs the same change here and in dxfInFields().
    DimensionDxfHead head{RecordNames::nameOf(block_),
                          style ? style->getName() : std::wstring(L"Standard"),
                          dxfDefinitionPoint(),
                          curvesupport::toOcs(textPosition_, normal_),
                          static_cast<std::int16_t>(dxfDimensionType() | kSingleReference |
                                                    (defaultTextPosition_ ? 0 : kUserTextPosition)),
                          static_cast<std::int16_t>(attachment_),
                          computeMeasurement(),
                          dxfObliqueAngle(),
                          normal_};
    forEachDimensionField(DxfFieldWriter(f), head,
                          dimensionDxfData(lineSpacingStyle_, lineSpacingFactor_, text_, textRotation_,
                                           horizontalRotation_));
    return f->filerStatus();
}

Status Dimension::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    if (!filer->atSubclassData(L"AcDbDimension"))
        return filer->filerStatus();
    assertWriteEnabled();
    // The names of style and block are looked up in this database; without one, both ids stay as
    // they were.
    Database* db = RecordNames::databaseFor(filer, this);
    // What the file leaves out stays as it was (the kind of dimension in the
    // flags is the class's: only where the text stands is read).
    DimensionDxfHead head{{},
                          {},
                          dxfDefinitionPoint(),
                          Point3d(),
                          static_cast<std::int16_t>(defaultTextPosition_ ? 0 : kUserTextPosition),
                          static_cast<std::int16_t>(attachment_),
                          0.0,
                          dxfObliqueAngle(),
                          Vector3d::kZAxis};
    const auto data =
        dimensionDxfData(lineSpacingStyle_, lineSpacingFactor_, text_, textRotation_, horizontalRotation_);
    DxfGroupCursor g(filer);
    readDxfFields(g, [&](const auto& visit) { forEachDimensionField(visit, head, data); });
    // Taken over only after all groups have been read, since the values depend on each other and
    // not on the order in which they arrived.
    setDxfDefinitionPoint(head.definitionPoint);
    setDxfObliqueAngle(head.oblique);
    defaultTextPosition_ = (head.flags & kUserTextPosition) == 0;
    attachment_ = std::clamp<int>(head.attachment, 1, 9);
    // Has to be set before the text position, which is converted to world coordinates through this
    // normal.
    normal_ = head.normal.length() > kNoDirection ? head.normal.normal() : Vector3d::kZAxis;
    textPosition_ = curvesupport::toWcs(head.textOcs, normal_);
    if (db) {
        style_ = RecordNames::find(db->dimStyleTableId(), head.styleName);
        registerWithBlock(false);
        block_ = RecordNames::find(db->blockTableId(), head.blockName);
        registerWithBlock(true);
    }
    // A block name that was not found leaves the id null, so the block is built at the next close;
    // a block that was found is kept as filed.
    blockDue_ = block_.isNull();
    return filer->filerStatus();
}

} // namespace cad
