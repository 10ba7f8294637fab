/*
 * Places a pixel image on a parallelogram in space, keeps its clip and display settings, and files
 * them. pixelToWorld() links pixel and world coordinates; outline() builds on it, and drawing and
 * extents both take their points from outline(). The setters check their input before they store
 * it. Binary filing holds the full edge vectors, while DXF holds those of one pixel, so a positive
 * image size is a precondition for drawing a clipped image and for writing DXF.
 */
#include "host/database/entities/RasterImage.h"

#include "host/base/RxClass.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/EntityListing.h"
#include "host/database/entities/OpenedObject.h"
#include "host/database/entities/RasterImageDef.h"
#include "host/database/entities/ReadCounted.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"
#include "host/gi/GiCommonDraw.h"

#include <cmath>
#include <utility>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(RasterImage, Entity, L"IMAGE", [] { return new RasterImage(); })

namespace {

// Both ends count. The setters and both file readers share this range.
bool isPercent(int v) { return v >= 0 && v <= 100; }

// The length of the cross product is the area of the parallelogram, so zero and parallel edges
// fail alike: (2, 0, 0) with (0, 3, 0) gives 6, with (4, 0, 0) it gives 0.
bool spansPlane(const Vector3d& u, const Vector3d& v) { return u.crossProduct(v).length() > kNoDirection; }

} // namespace

RasterImage::RasterImage() = default;

Status RasterImage::setImageDefId(ObjectId imageDefId)
{
    // A null id, or a definition whose size is not yet known, keeps the present size: a zero size
    // would later be a divisor in pixelToWorld() and in DXF output.
    Vector2d size = imageSize_;
    if (!imageDefId.isNull()) {
        OpenedObject<RasterImageDef> def(imageDefId, OpenMode::forRead);
        if (!def)
            return Status::wrongObjectType;
        if (def->size().x > 0.0 && def->size().y > 0.0)
            size = def->size();
    }
    // Asked for after the definition has been opened, so a wrong id fails with the entity
    // untouched.
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    imageDef_ = imageDefId;
    imageSize_ = size;
    return Status::ok;
}

Status RasterImage::setImageSize(const Vector2d& size)
{
    // Both sides are divisors elsewhere, hence above zero. The edge vectors stay, so the image
    // keeps its place and extent in space.
    return curvesupport::setChecked(*this, size.x > 0.0 && size.y > 0.0, imageSize_, size);
}

Status RasterImage::getOrientation(Point3d& origin, Vector3d& u, Vector3d& v) const
{
    origin = origin_;
    u = u_;
    v = v_;
    return Status::ok;
}

Status RasterImage::setOrientation(const Point3d& origin, const Vector3d& u, const Vector3d& v)
{
    if (!spansPlane(u, v))
        return Status::degenerateGeometry;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    origin_ = origin;
    u_ = u;
    v_ = v;
    return Status::ok;
}

Point3dArray RasterImage::frame() const { return {origin_, origin_ + u_, origin_ + u_ + v_, origin_ + v_}; }

Status RasterImage::setDisplayOpt(ImageDisplayOpt option, bool on)
{
    return curvesupport::setFlagBits(*this, displayOptions_, option, on);
}

Status RasterImage::setClipped(bool on)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // outline() goes by this flag, not by the kClip bit of the display options, which stays as it
    // is here.
    clipped_ = on;
    return Status::ok;
}

Status RasterImage::setClipBoundary(ClipBoundaryType type, const Point2dArray& points)
{
    // outline() reads both points of a rectangle by index, so the count is settled here; kInvalid
    // is refused whatever the points.
    const bool valid = (type == kRect && points.size() == 2) || (type == kPoly && points.size() >= 3);
    if (!valid)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    clipType_ = type;
    clipBoundary_ = points;
    clipped_ = true;
    displayOptions_ |= kClip;
    return Status::ok;
}

Status RasterImage::setBrightness(int value)
{
    return curvesupport::setChecked(*this, isPercent(value), brightness_, value);
}

Status RasterImage::setContrast(int value)
{
    return curvesupport::setChecked(*this, isPercent(value), contrast_, value);
}

Status RasterImage::setFade(int value) { return curvesupport::setChecked(*this, isPercent(value), fade_, value); }

Point3d RasterImage::pixelToWorld(const Point2d& pixel) const
{
    // Whole numbers are pixel centres, hence the half pixel, and rows run down while v runs up,
    // hence 1 minus. For 100 by 50 pixels, (-0.5, -0.5) gives origin + v, the top left, and (99.5,
    // 49.5) gives origin + u, the bottom right.
    return origin_ + u_ * ((pixel.x + 0.5) / imageSize_.x) + v_ * (1.0 - (pixel.y + 0.5) / imageSize_.y);
}

Point3dArray RasterImage::outline() const
{
    if (!clipped_ || clipBoundary_.empty())
        return frame();
    Point2dArray pixels = clipBoundary_;
    // Two opposite corners become four in pixel space, before the mapping, so the rectangle
    // follows the edges of a turned or skewed image. (10, 5) and (30, 20) give (10, 5), (30, 5),
    // (30, 20), (10, 20).
    if (clipType_ == kRect) {
        const Point2d a = clipBoundary_[0], b = clipBoundary_[1];
        pixels = {a, {b.x, a.y}, b, {a.x, b.y}};
    }
    Point3dArray points;
    for (const Point2d& p : pixels)
        points.push_back(pixelToWorld(p));
    return points;
}

bool RasterImage::subWorldDraw(GiWorldDraw* wd)
{
    Point3dArray ring = outline();
    // The first point is repeated to close the ring.
    ring.push_back(ring.front());
    return !wd->geometry().polyline(ring);
}

Status RasterImage::subGetGeomExtents(Extents3d& extents) const
{
    extents = Extents3d();
    extents.addPoints(outline());
    return Status::ok;
}

Status RasterImage::subTransformBy(const Matrix3d& xform)
{
    // The edges are directions and take no translation; the origin is a point and takes it. The
    // new edges are tried first, so a transformation that flattens the frame is refused with
    // nothing changed.
    const Vector3d u = xform * u_, v = xform * v_;
    if (!spansPlane(u, v))
        return Status::degenerateGeometry;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    origin_.transformBy(xform);
    u_ = u;
    v_ = v;
    return Status::ok;
}

Status RasterImage::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    const Point3dArray corners = frame();
    grips.insert(grips.end(), corners.begin(), corners.end());
    return Status::ok;
}

Status RasterImage::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    if (indices.empty())
        return Status::ok;
    // The indices are checked before the move. Whichever corners are named, the image shifts once
    // as a whole, so naming two corners does not double the offset.
    for (int i : indices)
        if (i < 0 || i > 3)
            return Status::invalidIndex;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    origin_ += offset;
    return Status::ok;
}

void RasterImage::subList() const
{
    Entity::subList();
    OpenedObject<RasterImageDef> def(imageDef_, OpenMode::forRead);
    EntityListing()
        .text(L"Image file", def ? def->sourceFileName() : std::wstring())
        .point(L"Insertion point", origin_)
        .number(L"Width", u_.length())
        .number(L"Height", v_.length())
        .print();
}

Status RasterImage::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Entity::dwgOutFields(filer); s != Status::ok)
        return s;
    // dwgInFields() reads in this same order; a field added to one needs the same place in the
    // other.
    filer->writeHardPointerId(imageDef_);
    filer->writePoint3d(origin_);
    filer->writeVector3d(u_);
    filer->writeVector3d(v_);
    filer->writeVector2d(imageSize_);
    filer->writeInt16(static_cast<std::int16_t>(displayOptions_));
    filer->writeBool(clipped_);
    filer->writeInt16(static_cast<std::int16_t>(clipType_));
    filer->writeInt32(static_cast<std::int32_t>(clipBoundary_.size()));
    for (const Point2d& p : clipBoundary_)
        filer->writePoint2d(p);
    filer->writeInt16(static_cast<std::int16_t>(brightness_));
    filer->writeInt16(static_cast<std::int16_t>(contrast_));
    filer->writeInt16(static_cast<std::int16_t>(fade_));
    return filer->filerStatus();
}

Status RasterImage::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Entity::dwgInFields(filer); s != Status::ok)
        return s;
    // Read into locals and checked after the filer's status, since values from a failed read mean
    // nothing. The range check also comes before the cast to the enum.
    std::int16_t options = 0, clipType = 0, brightness = 0, contrast = 0, fade = 0;
    filer->readHardPointerId(&imageDef_);
    filer->readPoint3d(&origin_);
    filer->readVector3d(&u_);
    filer->readVector3d(&v_);
    filer->readVector2d(&imageSize_);
    filer->readInt16(&options);
    filer->readBool(&clipped_);
    filer->readInt16(&clipType);
    Point2dArray boundary;
    const auto readCorner = [&] {
        Point2d p;
        filer->readPoint2d(&p);
        boundary.push_back(p);
    };
    if (const Status s = readCounted(filer, readCorner); s != Status::ok)
        return s;
    filer->readInt16(&brightness);
    filer->readInt16(&contrast);
    filer->readInt16(&fade);
    if (filer->filerStatus() != Status::ok)
        return filer->filerStatus();
    if (clipType < kInvalid || clipType > kPoly || !isPercent(brightness) || !isPercent(contrast) || !isPercent(fade))
        return Status::invalidInput;
    displayOptions_ = options;
    clipType_ = static_cast<ClipBoundaryType>(clipType);
    clipBoundary_ = std::move(boundary);
    brightness_ = brightness;
    contrast_ = contrast;
    fade_ = fade;
    return Status::ok;
}

// The IMAGE values as a file holds them beside the members: the frame
// vectors of one pixel, and the clip boundary's type and size. The
// boundary's points (14) follow the list.
struct RasterImage::DxfForm {
    Vector3d uPixel;
    Vector3d vPixel;
    std::int32_t boundaryType = kRect;
    std::int32_t boundarySize = 0;
};

template <class Self, class Form, class Visit> void RasterImage::forEachDxfField(Self& self, Form& f, const Visit& visit)
{
    const std::int32_t classVersion = 0;
    visit(DxfSubclass{L"AcDbRasterImage"});
    visit(dxfField(90, classVersion));
    visit(dxfField(10, self.origin_));
    visit(dxfField(11, f.uPixel));
    visit(dxfField(12, f.vPixel));
    visit(dxfField(13, self.imageSize_, [](Vector2d& size) { return size.x > 0.0 && size.y > 0.0; }));
    visit(dxfField(340, self.imageDef_));
    visit(dxfField(70, self.displayOptions_));
    visit(dxfField(280, self.clipped_));
    visit(dxfField(281, self.brightness_, &readPercent));
    visit(dxfField(282, self.contrast_, &readPercent));
    visit(dxfField(283, self.fade_, &readPercent));
    visit(dxfField(71, f.boundaryType));
    // Constant, so it is written but cannot be read into: dxfInFields() goes by the points it
    // gathers instead.
    visit(dxfField(91, std::as_const(f.boundarySize)));
}

bool RasterImage::readPercent(int& percent) { return isPercent(percent); }

Status RasterImage::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    // Without a boundary of its own the image is clipped to its full extent.
    const bool whole = clipBoundary_.empty();
    // Pixel centres lie on whole numbers, so the full extent of 640 by 480 pixels runs from (-0.5,
    // -0.5) to (639.5, 479.5).
    const Point2dArray boundary =
        whole ? Point2dArray{{-0.5, -0.5}, {imageSize_.x - 0.5, imageSize_.y - 0.5}} : clipBoundary_;
    DxfForm f;
    f.uPixel = u_ / imageSize_.x;
    f.vPixel = v_ / imageSize_.y;
    f.boundaryType = whole ? kRect : clipType_;
    f.boundarySize = static_cast<std::int32_t>(boundary.size());
    forEachDxfField(*this, std::as_const(f), DxfFieldWriter(filer));
    for (const Point2d& p : boundary)
        filer->writePoint2d(14, p);
    return filer->filerStatus();
}

// A file's frame vectors are those of one pixel; a boundary that is the
// full extent, or one too short for its type, leaves the image unclipped
// to a boundary of its own.
Status RasterImage::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    DxfForm f;
    f.uPixel = u_;
    f.vPixel = v_;
    Point2dArray boundary;
    const Status s = readDxfFields(
        filer, [&](const auto& visit) { forEachDxfField(*this, f, visit); },
        [&](const TypedValue& v) {
            if (v.code() == 14)
                boundary.push_back(v.asPoint().convert2d());
        });
    // Scaled after the reading, because the size (13) follows the pixel vectors in the field
    // order. A pixel vector of length 2 over 100 pixels gives an edge of 200.
    u_ = f.uPixel * imageSize_.x;
    v_ = f.vPixel * imageSize_.y;
    // dxfOutFields() writes the full extent for an image without a boundary; recognising it here
    // brings back the empty boundary. It is compared with the size just read.
    const bool whole = boundary.size() == 2 && boundary[0].isEqualTo({-0.5, -0.5}) &&
                       boundary[1].isEqualTo({imageSize_.x - 0.5, imageSize_.y - 0.5});
    const bool valid =
        (f.boundaryType == kRect && boundary.size() == 2) || (f.boundaryType == kPoly && boundary.size() >= 3);
    // An unknown type fails both tests above, so the cast meets kRect or kPoly alone. The clipping
    // flag stays as read; with an empty boundary outline() gives the frame.
    clipType_ = valid && !whole ? static_cast<ClipBoundaryType>(f.boundaryType) : kRect;
    clipBoundary_ = valid && !whole ? boundary : Point2dArray();
    return s;
}

} // namespace cad
