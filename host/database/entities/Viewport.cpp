/*
 * Models a rectangular window on a sheet: its centre and size on the paper, the view seen through
 * it, and the layers frozen in it. The scale is not a member of its own but the ratio of the
 * height to the view height, so edits to either change it. The frame, the extents and the grips
 * all come from corners(), whose order the grip editing depends on. DWG stores the members
 * directly, while DXF goes through forEachDxfField with a DxfForm for the status and flags, which
 * are turned into flags_ only after the fields have been read.
 */
#include "host/database/entities/Viewport.h"

#include "host/base/RxClass.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/EntityListing.h"
#include "host/database/entities/ReadCounted.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"
#include "host/gi/GiCommonDraw.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Viewport, Entity, L"VIEWPORT", [] { return new Viewport(); })

namespace {


// NaN fails the first comparison and infinity the second, so only finite sizes above zero pass.
bool isPositive(double v) { return v > 0.0 && std::isfinite(v); }

} // namespace

Viewport::Viewport() = default;

Status Viewport::setFlag(int flag, bool on)
{
    return curvesupport::setFlagBits(*this, flags_, flag, on);
}

Status Viewport::setCenterPoint(const Point3d& center)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    center_ = center;
    return Status::ok;
}

Status Viewport::setWidth(double width) { return curvesupport::setChecked(*this, isPositive(width), width_, width); }

Status Viewport::setHeight(double height)
{
    return curvesupport::setChecked(*this, isPositive(height), height_, height);
}

Status Viewport::setViewCenter(const Point2d& center)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    viewCenter_ = center;
    return Status::ok;
}

Status Viewport::setViewHeight(double height)
{
    return curvesupport::setChecked(*this, isPositive(height), viewHeight_, height);
}

Status Viewport::setViewTarget(const Point3d& target)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    viewTarget_ = target;
    return Status::ok;
}

// A vector no longer than kNoDirection fails the test. The direction is handed on with the length
// it was given, not as a unit vector.
Status Viewport::setViewDirection(const Vector3d& direction)
{
    return curvesupport::setChecked(*this, !(direction.length() <= kNoDirection), viewDirection_, direction);
}

Status Viewport::setTwistAngle(double angle) { return curvesupport::setFinite(*this, twist_, angle); }

Status Viewport::setLensLength(double length)
{
    return curvesupport::setChecked(*this, isPositive(length), lensLength_, length);
}

// Turns the scale into a view height: a viewport 10 high at scale 0.5 shows 10 / 0.5 = 20 units of
// the model. A later setHeight leaves that view height alone and so alters the scale.
Status Viewport::setCustomScale(double scale)
{
    if (!isPositive(scale))
        return Status::invalidInput;
    // The quotient is tested again by setViewHeight, which also covers a result that overflows to
    // infinity or shrinks to zero.
    return setViewHeight(height_ / scale);
}

Status Viewport::setNonRectClipEntityId(ObjectId entityId)
{
    // A null id is accepted and removes the clipping entity. The class is tested only when the id
    // can tell it; an id without a known class is taken as it is.
    if (!entityId.isNull() && entityId.objectClass() && !entityId.objectClass()->isDerivedFrom(Entity::desc()))
        return Status::wrongObjectType;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    clipEntity_ = entityId;
    return Status::ok;
}

Status Viewport::getFrozenLayerList(ObjectIdArray& layerIds) const
{
    layerIds = frozenLayers_;
    return Status::ok;
}

bool Viewport::isLayerFrozenInViewport(ObjectId layerId) const
{
    return std::find(frozenLayers_.begin(), frozenLayers_.end(), layerId) != frozenLayers_.end();
}

Status Viewport::freezeLayersInViewport(const ObjectIdArray& layerIds)
{
    // Every id is checked before anything is changed, so one that is not a layer leaves the whole
    // list untouched.
    for (const ObjectId& id : layerIds)
        if (!LayerTableRecord::cast(id.isValid() ? id.object() : nullptr))
            return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Each id is looked up after the earlier ones were added, so the same layer given twice is
    // stored once.
    for (const ObjectId& id : layerIds)
        if (!isLayerFrozenInViewport(id))
            frozenLayers_.push_back(id);
    return Status::ok;
}

Status Viewport::thawLayersInViewport(const ObjectIdArray& layerIds)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Ids that are not frozen here have no effect, and unlike freezing, the ids need not name
    // existing layers.
    std::erase_if(frozenLayers_, [&](const ObjectId& id) {
        return std::find(layerIds.begin(), layerIds.end(), id) != layerIds.end();
    });
    return Status::ok;
}

Status Viewport::thawAllLayersInViewport()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    frozenLayers_.clear();
    return Status::ok;
}

Status Viewport::setNumber(int number)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    number_ = number;
    return Status::ok;
}

// Runs counterclockwise from the lower left: lower left, lower right, upper right, upper left.
// With centre (5, 5), width 4 and height 2 that is (3, 4), (7, 4), (7, 6), (3, 6). Opposite
// corners are two places apart, which subMoveGripPointsAt uses.
Point3dArray Viewport::corners() const
{
    const Vector3d dx(width_ / 2, 0, 0), dy(0, height_ / 2, 0);
    return {center_ - dx - dy, center_ + dx - dy, center_ + dx + dy, center_ - dx + dy};
}

bool Viewport::subWorldDraw(GiWorldDraw* wd)
{
    // With non-rectangular clipping on and an entity set for it, the rectangular frame is not
    // drawn.
    if (isNonRectClipOn() && !clipEntity_.isNull())
        return true;
    Point3dArray frame = corners();
    // The first corner is repeated to close the frame, since a polyline does not return to its
    // start by itself.
    frame.push_back(frame.front());
    return !wd->geometry().polyline(frame);
}

Status Viewport::subGetGeomExtents(Extents3d& extents) const
{
    // Starts from empty extents, so whatever the caller passed in does not widen the result.
    extents = Extents3d();
    extents.addPoints(corners());
    return Status::ok;
}

Status Viewport::subTransformBy(const Matrix3d& xform)
{
    // The images of the X and Y axes show what the transform does to the rectangle. It must stay
    // upright, so only moves and one positive scale shared by both axes are accepted.
    const Vector3d x = xform * Vector3d::kXAxis, y = xform * Vector3d::kYAxis;
    const double scale = x.x;
    if (!isPositive(scale) || !x.isEqualTo({scale, 0, 0}) || !y.isEqualTo({0, scale, 0}))
        return x.isParallelTo(Vector3d::kXAxis) && y.isParallelTo(Vector3d::kYAxis) ? Status::cannotScaleNonUniformly
                                                                                   : Status::notApplicable;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    center_.transformBy(xform);
    width_ *= scale;
    height_ *= scale;
    // The view height grows with the frame, so the ratio of the two, and with it the scale of the
    // view, stays the same.
    viewHeight_ *= scale;
    return Status::ok;
}

Status Viewport::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    // The centre is grip 0 and the corners follow as grips 1 to 4; subMoveGripPointsAt takes its
    // indices in this order.
    grips.push_back(center_);
    const Point3dArray c = corners();
    grips.insert(grips.end(), c.begin(), c.end());
    return Status::ok;
}

Status Viewport::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    if (indices.empty())
        return Status::ok;
    // One grip is moved at a time; several indices at once are refused, even when each is valid.
    if (indices.size() != 1 || indices[0] < 0 || indices[0] > 4)
        return Status::invalidIndex;
    if (indices[0] == 0)
        return setCenterPoint(center_ + offset);
    const Point3dArray c = corners();
    const Point3d moved = c[static_cast<std::size_t>(indices[0] - 1)] + offset;
    // The corner opposite the dragged one stays in place. Grip 1 drags corner 0 and fixes corner
    // (1 + 1) % 4 = 2; grip 3 drags corner 2 and fixes corner (3 + 1) % 4 = 0.
    const Point3d fixed = c[static_cast<std::size_t>((indices[0] + 1) % 4)];
    // Absolute differences let a corner be dragged past the fixed one; only landing level with it,
    // which leaves no width or height, is refused.
    const double w = std::abs(moved.x - fixed.x), h = std::abs(moved.y - fixed.y);
    if (!isPositive(w) || !isPositive(h))
        return Status::degenerateGeometry;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // The new centre lies midway between the two corners. Dragging (0, 0) to (1, 0.5) against a
    // fixed (4, 2) gives centre (2.5, 1.25), width 3 and height 1.5. The elevation is kept, so a
    // corner drag ignores the z of the offset.
    center_ = Point3d((moved.x + fixed.x) / 2, (moved.y + fixed.y) / 2, center_.z);
    width_ = w;
    height_ = h;
    return Status::ok;
}

void Viewport::subList() const
{
    Entity::subList();
    EntityListing()
        .point(L"Center", center_)
        .number(L"Width", width_)
        .number(L"Height", height_)
        .text(L"Status", isOn() ? L"On" : L"Off")
        .number(L"Scale relative to paper space", customScale())
        .print();
}

Status Viewport::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Entity::dwgOutFields(filer); s != Status::ok)
        return s;
    // The order and the number types here are the file layout; dwgInFields must match them one for
    // one.
    filer->writePoint3d(center_);
    filer->writeDouble(width_);
    filer->writeDouble(height_);
    filer->writePoint2d(viewCenter_);
    filer->writeDouble(viewHeight_);
    filer->writePoint3d(viewTarget_);
    filer->writeVector3d(viewDirection_);
    filer->writeDouble(twist_);
    filer->writeDouble(lensLength_);
    filer->writeInt32(flags_);
    filer->writeInt16(static_cast<std::int16_t>(number_));
    // The clipping entity goes out as a hard pointer and the frozen layers as soft ones, and the
    // reader uses the same kinds.
    filer->writeHardPointerId(clipEntity_);
    // The count comes before the ids so that the reader knows how many follow.
    filer->writeInt32(static_cast<std::int32_t>(frozenLayers_.size()));
    for (const ObjectId& id : frozenLayers_)
        filer->writeSoftPointerId(id);
    return filer->filerStatus();
}

Status Viewport::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Entity::dwgInFields(filer); s != Status::ok)
        return s;
    std::int16_t number = 0;
    std::int32_t flags = 0;
    filer->readPoint3d(&center_);
    filer->readDouble(&width_);
    filer->readDouble(&height_);
    filer->readPoint2d(&viewCenter_);
    filer->readDouble(&viewHeight_);
    filer->readPoint3d(&viewTarget_);
    filer->readVector3d(&viewDirection_);
    filer->readDouble(&twist_);
    filer->readDouble(&lensLength_);
    filer->readInt32(&flags);
    filer->readInt16(&number);
    filer->readHardPointerId(&clipEntity_);
    // Layers are gathered in a local list that replaces the member's only at the end, so a failed
    // count or size check leaves the frozen layers as they were. Null ids are dropped.
    ObjectIdArray layers;
    const auto readLayer = [&] {
        ObjectId id;
        filer->readSoftPointerId(&id);
        if (!id.isNull())
            layers.push_back(id);
    };
    if (const Status s = readCounted(filer, readLayer); s != Status::ok)
        return s;
    // The setters are bypassed when reading, so their size rule is applied here. The view height
    // matters as much as the frame, since the scale divides by it.
    if (!isPositive(width_) || !isPositive(height_) || !isPositive(viewHeight_))
        return Status::invalidInput;
    flags_ = flags;
    number_ = number;
    frozenLayers_ = std::move(layers);
    return Status::ok;
}

// The VIEWPORT values as a file holds them beside the members: the status
// (0 for a viewport that is off) and the flags with the bit always set,
// which the setter notes as read.
struct Viewport::DxfForm {
    // Starts at 1 so that a file without a status group is not taken for a viewport that is off.
    std::int32_t status = 1;
    std::int32_t flags = 0;
    // Tells flags that were read as 0 from flags that were absent; the value alone could not.
    bool flagsRead = false;

    std::int32_t dxfFlags() const { return flags; }
    void setDxfFlags(std::int32_t read)
    {
        flags = read;
        flagsRead = true;
    }
};

// The groups of what the viewport does not keep (snap, grid, clipping
// planes, UCS, render settings) are written as constants. The frozen
// layers come where `frozenLayers` puts them.
template <class Self, class Form, class Visit, class FrozenLayers>
void Viewport::forEachDxfField(Self& self, Form& f, const Visit& visit, const FrozenLayers& frozenLayers)
{
    const Point2d snapBase(0, 0), snapSpacing(10, 10), gridSpacing(10, 10);
    const double none = 0.0;
    const std::int16_t circleSides = 100, off = 0;
    const std::wstring sheet;
    const Point3d ucsOriginPoint;
    const Vector3d ucsX = Vector3d::kXAxis, ucsY = Vector3d::kYAxis;
    visit(DxfSubclass{L"AcDbViewport"});
    visit(dxfField(10, self.center_));
    // The sizes, the lens length and the view height name the same check, since all four must be
    // positive and finite.
    visit(dxfField(40, self.width_, &readViewportSize));
    visit(dxfField(41, self.height_, &readViewportSize));
    visit(dxfField(68, f.status));
    visit(dxfField(69, self.number_));
    visit(dxfField(12, self.viewCenter_));
    visit(dxfField(13, snapBase));
    visit(dxfField(14, snapSpacing));
    visit(dxfField(15, gridSpacing));
    visit(dxfField(16, self.viewDirection_, &readViewDirection));
    visit(dxfField(17, self.viewTarget_));
    visit(dxfField(42, self.lensLength_, &readViewportSize));
    visit(dxfField(43, none));
    visit(dxfField(44, none));
    visit(dxfField(45, self.viewHeight_, &readViewportSize));
    visit(dxfField(50, none));
    visit(dxfAngle(51, self.twist_));
    visit(dxfField(72, circleSides));
    // Output puts the layer groups here, between 72 and 90. Input passes an empty callable and
    // picks up group 331 separately, because it can repeat.
    frozenLayers();
    visit(dxfAccessor<std::int32_t>(90, f, &DxfForm::dxfFlags, &DxfForm::setDxfFlags));
    // Left out when there is no clipping entity, so no null reference is written.
    visit(dxfField(340, self.clipEntity_, self.clipEntity_.isNull() ? DxfWrite::never : DxfWrite::always));
    visit(dxfField(1, sheet));
    visit(dxfField(281, off));
    visit(dxfField(71, off));
    visit(dxfField(74, off));
    visit(dxfField(110, ucsOriginPoint));
    visit(dxfField(111, ucsX));
    visit(dxfField(112, ucsY));
    visit(dxfField(79, off));
    visit(dxfField(146, none));
}

// Both checks only test the value and leave it unchanged, although they take it by reference.
bool Viewport::readViewportSize(double& size) { return isPositive(size); }
bool Viewport::readViewDirection(Vector3d& direction) { return !direction.isZeroLength(); }

Status Viewport::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    DxfForm f;
    // A viewport that is on must not write 0, which stands for off, so numbers below 1 are raised:
    // number 0 writes status 1, and number 3 writes 3.
    f.status = isOn() ? std::max(number_, 1) : 0;
    // The extra bit is added to the written copy only; reading strips it again, so flags_ does not
    // pick it up from a file.
    f.flags = flags_ | kAlwaysSet;
    forEachDxfField(*this, std::as_const(f), DxfFieldWriter(filer), [&] {
        for (const ObjectId& id : frozenLayers_)
            filer->writeObjectId(331, id);
    });
    return filer->filerStatus();
}

// Without flags, a status of 0 turns the viewport off.
Status Viewport::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    DxfForm f;
    // The result is held back rather than returned at once, because the flags can be settled only
    // when the groups have been read.
    const Status s = readDxfFields(
        filer, [&](const auto& visit) { forEachDxfField(*this, f, visit, [] {}); },
        [&](const TypedValue& v) {
            // Receives the layer groups that the field list does not name. Null ids and layers
            // already in the list are skipped.
            if (v.code() == 331 && !v.asId().isNull() && !isLayerFrozenInViewport(v.asId()))
                frozenLayers_.push_back(v.asId());
        });
    // Flags that were read decide alone, and the status then counts for nothing. Without them the
    // other bits of flags_ are kept, and a non-zero status changes nothing.
    if (f.flagsRead)
        flags_ = f.flags & ~kAlwaysSet;
    else if (f.status == 0)
        flags_ |= kOff;
    return s;
}

} // namespace cad
