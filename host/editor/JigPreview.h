#pragma once

#include "host/editor/ViewState.h"
#include "host/gi/GiViewport.h"
#include "host/graphics/GiWorldDrawContext.h"

namespace cad {

// Shows what a jig drags in the current document's view, as the drawing
// window would after every sample: the entity draws for the screen (world
// drawing, and viewport drawing when it asks for it, seeing the document's
// view). The host has no screen to paint, so the primitives go nowhere;
// what counts is that the entity sees the view it is shown in.
class JigPreview : public GiWorldDrawContext, public GiViewport {
public:
    explicit JigPreview(const ViewState& view);

    // Draws the entity (nothing without one).
    static void show(GiDrawable* entity);

    // GiViewport: the document's view.
    Matrix3d getModelToEyeTransform() const override { return view_.worldToDisplay(); }
    Matrix3d getEyeToModelTransform() const override { return view_.displayToWorld(); }
    Matrix3d getWorldToEyeTransform() const override { return view_.worldToDisplay(); }
    Matrix3d getEyeToWorldTransform() const override { return view_.displayToWorld(); }
    Point3d getCameraLocation() const override;
    Point3d getCameraTarget() const override { return view_.target; }
    Vector3d getCameraUpVector() const override;
    void getViewportDcsCorners(Point2d& lowerLeft, Point2d& upperRight) const override;
    void getNumPixelsInUnitSquare(const Point3d& point, Point2d& pixelArea) const override;

protected:
    bool onPolyline(const Point3d*, std::size_t, bool) override { return false; }
    bool onArc(const GiArcPrimitive&) override { return false; }
    bool onFill(const std::vector<Point3dArray>&) override { return false; }
    bool onText(const std::wstring&, bool, const GiTextStyle&, const GiTextLayout&, const GiTextFrame&) override
    {
        return false;
    }
    GiViewport* viewport() override { return this; }

private:
    ViewState view_;
};

} // namespace cad
