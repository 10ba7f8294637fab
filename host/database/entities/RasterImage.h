#pragma once

#include "host/database/Entity.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Vector2d.h"

namespace cad {

// A placed image: the image of a definition (RasterImageDef) stretched over
// the parallelogram origin, origin + u, origin + u + v, origin + v (u along
// the bottom edge, v up the left edge). The host draws its frame, clipped to
// the clip boundary when clipping is on. Clip boundaries are in pixels, with
// (0, 0) the top-left corner of the image and y growing downwards; two
// points give a rectangle.
class CAD_API RasterImage : public Entity {
    CAD_RX_DECLARE_MEMBERS(RasterImage)
public:
    enum ImageDisplayOpt { kShow = 1, kShowUnAligned = 2, kClip = 4, kTransparent = 8 };
    enum ClipBoundaryType { kInvalid = 0, kRect = 1, kPoly = 2 };

    RasterImage();

    ObjectId imageDefId() const { return imageDef_; }
    // Takes the definition's size in pixels as the image size.
    Status setImageDefId(ObjectId imageDefId);
    // Size in pixels.
    Vector2d imageSize() const { return imageSize_; }
    Status setImageSize(const Vector2d& size);
    Status getOrientation(Point3d& origin, Vector3d& u, Vector3d& v) const;
    // Refuses zero or parallel edge vectors.
    Status setOrientation(const Point3d& origin, const Vector3d& u, const Vector3d& v);
    // The four corners: origin, origin + u, origin + u + v, origin + v.
    Point3dArray frame() const;

    bool isSetDisplayOpt(ImageDisplayOpt option) const { return (displayOptions_ & option) != 0; }
    Status setDisplayOpt(ImageDisplayOpt option, bool on);
    bool isClipped() const { return clipped_; }
    Status setClipped(bool on);
    ClipBoundaryType clipBoundaryType() const { return clipType_; }
    const Point2dArray& clipBoundary() const { return clipBoundary_; }
    // A rectangle (two opposite corners) or a polygon of at least three
    // points, in pixels; clipping is turned on.
    Status setClipBoundary(ClipBoundaryType type, const Point2dArray& points);
    // 0 to 100 each.
    int brightness() const { return brightness_; }
    Status setBrightness(int value);
    int contrast() const { return contrast_; }
    Status setContrast(int value);
    int fade() const { return fade_; }
    Status setFade(int value);

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    bool subWorldDraw(GiWorldDraw* wd) override;
    Status subGetGeomExtents(Extents3d& extents) const override;
    Status subTransformBy(const Matrix3d& xform) override;
    // The frame corners; moving one moves the image.
    Status subGetGripPoints(Point3dArray& grips, IntArray& osnapModes, IntArray& geomIds) const override;
    Status subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset) override;
    void subList() const override;

private:
    // The outline drawn: the clip boundary in world coordinates when
    // clipping is on, else the frame.
    Point3dArray outline() const;
    Point3d pixelToWorld(const Point2d& pixel) const;
    struct DxfForm;
    // Visits each drawing-file field once, in file order (DxfField).
    template <class Self, class Form, class Visit> static void forEachDxfField(Self& self, Form& f, const Visit& visit);
    static bool readPercent(int& percent);

    ObjectId imageDef_;
    Point3d origin_;
    Vector3d u_{1, 0, 0};
    Vector3d v_{0, 1, 0};
    Vector2d imageSize_{1, 1};
    int displayOptions_ = kShow | kShowUnAligned;
    bool clipped_ = false;
    ClipBoundaryType clipType_ = kRect;
    Point2dArray clipBoundary_;
    int brightness_ = 50;
    int contrast_ = 50;
    int fade_ = 0;
};

} // namespace cad
