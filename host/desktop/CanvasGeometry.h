#pragma once

#include "host/editor/ViewState.h"
#include "host/graphics/ViewTransform.h"

namespace cad {

// How a drawing window of a given size in pixels shows a document's view:
// the view's width and height fit into the window, centred, so the window
// shows at least what the view holds. Pixels map to display coordinates
// (the view's plane), to the world and back.
class CanvasGeometry {
public:
    CanvasGeometry(const ViewState& view, int width, int height);

    const ViewTransform& transform() const { return transform_; }
    // Pixels per drawing unit.
    double scale() const { return scale_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Display coordinates (x, y in the view's plane) of a pixel position.
    Point2d displayAt(double x, double y) const;
    // The world point under a pixel, on the view's plane through its target.
    Point3d worldAt(double x, double y) const;
    Point2d pixelOf(const Point3d& world) const { return transform_.toDevice(world); }
    // Drawing units a number of pixels spans.
    double unitsOf(double pixels) const { return pixels / scale_; }

    // The view moved so that what lay under one pixel lies under another.
    ViewState panned(double fromX, double fromY, double toX, double toY) const;

private:
    ViewState view_;
    int width_;
    int height_;
    double scale_;
    ViewTransform transform_;
};

} // namespace cad
