/*
 * Fits a view into a window at one uniform scale and maps between pixels, the view's plane and the
 * world; scale_ is computed before the transform that is built from it.
 */
#include "host/desktop/CanvasGeometry.h"

#include <algorithm>

namespace cad {

CanvasGeometry::CanvasGeometry(const ViewState& view, int width, int height)
    : view_(view), width_(std::max(width, 1)), height_(std::max(height, 1))
{
    const double w = view.width > 0.0 ? view.width : view.height;
    const double h = view.height > 0.0 ? view.height : view.width;
    // The smaller ratio lets both extents fit: a 100 by 100 view in 800 by 600 pixels gives min(8,
    // 6) = 6. Without a positive extent the scale is 1, so later divisions stay valid.
    scale_ = w > 0.0 && h > 0.0 ? std::min(width_ / w, height_ / h) : 1.0;
    transform_ = ViewTransform::planAt(view.center, scale_, Point2d(width_ / 2.0, height_ / 2.0))
                     .composedWith(view.worldToDisplay());
}

Point2d CanvasGeometry::displayAt(double x, double y) const
{
    return Point2d(view_.center.x + (x - width_ / 2.0) / scale_, view_.center.y - (y - height_ / 2.0) / scale_);
}

Point3d CanvasGeometry::worldAt(double x, double y) const
{
    const Point2d d = displayAt(x, y);
    return view_.displayToWorld() * Point3d(d.x, d.y, 0.0);
}

ViewState CanvasGeometry::panned(double fromX, double fromY, double toX, double toY) const
{
    ViewState moved = view_;
    moved.center.x -= (toX - fromX) / scale_;
    moved.center.y += (toY - fromY) / scale_;
    return moved;
}

} // namespace cad
