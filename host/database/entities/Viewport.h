#pragma once

#include "host/database/Entity.h"
#include "host/geometry/Point2d.h"

namespace cad {

// A viewport of a paper-space layout: a rectangle of paper (centre, width,
// height) showing the part of model space around a view centre (display
// coordinates of the view) at a view height, seen from a direction towards
// a target, turned by a twist angle. Its custom scale is paper height per
// view height. A non-rectangular viewport is clipped by another entity.
class CAD_API Viewport : public Entity {
    CAD_RX_DECLARE_MEMBERS(Viewport)
public:
    Viewport();

    Point3d centerPoint() const { return center_; }
    Status setCenterPoint(const Point3d& center);
    double width() const { return width_; }
    Status setWidth(double width);
    double height() const { return height_; }
    Status setHeight(double height);
    Point2d viewCenter() const { return viewCenter_; }
    Status setViewCenter(const Point2d& center);
    double viewHeight() const { return viewHeight_; }
    Status setViewHeight(double height);
    Point3d viewTarget() const { return viewTarget_; }
    Status setViewTarget(const Point3d& target);
    Vector3d viewDirection() const { return viewDirection_; }
    Status setViewDirection(const Vector3d& direction);
    double twistAngle() const { return twist_; }
    Status setTwistAngle(double angle);
    double lensLength() const { return lensLength_; }
    Status setLensLength(double length);
    // Paper units per model unit: height / view height.
    double customScale() const { return height_ / viewHeight_; }
    // Sets the view height that gives this scale.
    Status setCustomScale(double scale);

    bool isOn() const { return (flags_ & kOff) == 0; }
    Status setOn() { return setFlag(kOff, false); }
    Status setOff() { return setFlag(kOff, true); }
    bool isLocked() const { return (flags_ & kLocked) != 0; }
    Status setLocked() { return setFlag(kLocked, true); }
    Status setUnlocked() { return setFlag(kLocked, false); }
    ObjectId nonRectClipEntityId() const { return clipEntity_; }
    Status setNonRectClipEntityId(ObjectId entityId);
    bool isNonRectClipOn() const { return (flags_ & kNonRectClip) != 0; }
    Status setNonRectClipOn() { return setFlag(kNonRectClip, true); }
    Status setNonRectClipOff() { return setFlag(kNonRectClip, false); }

    // Layers frozen in this viewport only.
    Status getFrozenLayerList(ObjectIdArray& layerIds) const;
    bool isLayerFrozenInViewport(ObjectId layerId) const;
    Status freezeLayersInViewport(const ObjectIdArray& layerIds);
    Status thawLayersInViewport(const ObjectIdArray& layerIds);
    Status thawAllLayersInViewport();

    // The viewport's number in its layout (1 is the layout's own paper
    // viewport); kept for drawing files.
    int number() const { return number_; }
    Status setNumber(int number);

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    // Draws its frame unless a clipping entity takes its place.
    bool subWorldDraw(GiWorldDraw* wd) override;
    Status subGetGeomExtents(Extents3d& extents) const override;
    // Moves and scales (scaling keeps the custom scale); the rectangle
    // cannot be turned, mirrored or scaled unevenly.
    Status subTransformBy(const Matrix3d& xform) override;
    // The centre, then the corners: lower left, lower right, upper right,
    // upper left. A corner moves with the opposite one fixed.
    Status subGetGripPoints(Point3dArray& grips, IntArray& osnapModes, IntArray& geomIds) const override;
    Status subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset) override;
    void subList() const override;

private:
    // Drawing-file status flags (group 90).
    static constexpr int kLocked = 16384;
    static constexpr int kAlwaysSet = 32768;
    static constexpr int kNonRectClip = 65536;
    static constexpr int kOff = 131072;

    Status setFlag(int flag, bool on);
    Point3dArray corners() const;
    struct DxfForm;
    // Visits each drawing-file field once, in file order (DxfField).
    template <class Self, class Form, class Visit, class FrozenLayers>
    static void forEachDxfField(Self& self, Form& f, const Visit& visit, const FrozenLayers& frozenLayers);
    static bool readViewportSize(double& size);
    static bool readViewDirection(Vector3d& direction);

    Point3d center_;
    double width_ = 1.0;
    double height_ = 1.0;
    Point2d viewCenter_;
    double viewHeight_ = 1.0;
    Point3d viewTarget_;
    Vector3d viewDirection_{0, 0, 1};
    double twist_ = 0.0;
    double lensLength_ = 50.0;
    int flags_ = 0;
    int number_ = 0;
    ObjectId clipEntity_;
    ObjectIdArray frozenLayers_;
};

} // namespace cad
