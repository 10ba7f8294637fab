/*
 * Draws a dragged entity once against the current document's view and answers its questions about
 * camera, corners and pixel density. show() builds a new preview for each call, so every redraw
 * uses the view as it is then.
 */
#include "host/editor/JigPreview.h"

#include "host/database/Database.h"
#include "host/editor/ActiveViewport.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"

namespace cad {

JigPreview::JigPreview(const ViewState& view)
    : GiWorldDrawContext(RegenType::standardDisplay, workingDatabase()), view_(view)
{
}

void JigPreview::show(GiDrawable* entity)
{
    const Document* doc = DocumentManager::instance().curDocument();
    if (!entity || !doc)
        return;
    JigPreview preview(doc->view());
    preview.draw(entity);
}

Point3d JigPreview::getCameraLocation() const
{
    return view_.target + view_.displayToWorld() * Vector3d::kZAxis;
}

Vector3d JigPreview::getCameraUpVector() const { return (view_.displayToWorld() * Vector3d::kYAxis).normal(); }

void JigPreview::getViewportDcsCorners(Point2d& lowerLeft, Point2d& upperRight) const
{
    // The view's center is its middle, so half the size goes to each side: center (5,5), width 10
    // and height 4 give (0,3) and (10,7).
    lowerLeft = Point2d(view_.center.x - view_.width / 2, view_.center.y - view_.height / 2);
    upperRight = Point2d(view_.center.x + view_.width / 2, view_.center.y + view_.height / 2);
}

void JigPreview::getNumPixelsInUnitSquare(const Point3d&, Point2d& pixelArea) const
{
    // A view without height would divide by zero, so it counts one pixel per unit.
    const double perUnit = view_.height > 0 ? ActiveViewport::kScreenHeight / view_.height : 1.0;
    pixelArea = Point2d(perUnit, perUnit);
}

} // namespace cad
