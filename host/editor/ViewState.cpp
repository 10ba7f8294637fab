/*
 * Converts a view between display and world coordinates, copies it to and from view table records,
 * and sizes it for a screen. showBox sets the centre and a usable size, then leaves the final
 * proportions to fitAspect.
 */
#include "host/editor/ViewState.h"

#include "host/base/DrawingNumber.h"

#include <algorithm>
#include <cmath>

namespace cad {

Matrix3d ViewState::displayToWorld() const
{
    // A zero direction has no normal, so the view then looks along the world Z axis.
    Vector3d z = direction.isZeroLength() ? Vector3d(0, 0, 1) : direction.normal();
    Matrix3d plane = Matrix3d::planeToWorld(z);
    Point3d origin;
    Vector3d x, y, zz;
    plane.getCoordSystem(origin, x, y, zz);
    // A twist turns what is shown counter-clockwise, so the axes turn back.
    x.rotateBy(-twist, z);
    y.rotateBy(-twist, z);
    Matrix3d m;
    m.setCoordSystem(target, x, y, z);
    return m;
}

Matrix3d ViewState::worldToDisplay() const { return displayToWorld().inverse(); }

// Must name the same fields as writeTo; one left out of either is lost when a view goes through a
// record.
void ViewState::readFrom(const AbstractViewTableRecord& record)
{
    center = record.centerPoint();
    height = record.height();
    width = record.width();
    target = record.target();
    direction = record.viewDirection();
    twist = record.viewTwist();
    lensLength = record.lensLength();
    frontClip = record.frontClipDistance();
    backClip = record.backClipDistance();
    perspective = record.perspectiveEnabled();
    frontClipOn = record.frontClipEnabled();
    backClipOn = record.backClipEnabled();
    renderMode = record.renderMode();
}

void ViewState::writeTo(AbstractViewTableRecord& record) const
{
    record.setCenterPoint(center);
    record.setHeight(height);
    record.setWidth(width);
    record.setTarget(target);
    record.setViewDirection(direction);
    record.setViewTwist(twist);
    record.setLensLength(lensLength);
    record.setFrontClipDistance(frontClip);
    record.setBackClipDistance(backClip);
    record.setPerspectiveEnabled(perspective);
    record.setFrontClipEnabled(frontClipOn);
    record.setBackClipEnabled(backClipOn);
    record.setRenderMode(renderMode);
}

void ViewState::fitAspect(double aspect)
{
    // Written as a negated comparison so that NaN is caught along with zero and negative ratios.
    if (!(aspect > 0))
        aspect = 1.0;
    // A view of a straight piece along one axis has no height (or width):
    // the other side decides.
    if (!(height > 0) && !(width > 0))
        height = 1.0;
    else if (!(height > 0))
        height = width / aspect;
    // The height only grows here: at aspect 2, a view 300 wide and 100 high needs height 150 to
    // keep its width, while one 100 by 100 keeps its height and widens to 200.
    height = std::max(height, width > 0 ? width / aspect : 0.0);
    width = height * aspect;
}

void ViewState::showBox(const Point2d& a, const Point2d& b, double aspect)
{
    center = Point2d((a.x + b.x) / 2, (a.y + b.y) / 2);
    height = std::fabs(b.y - a.y);
    width = std::fabs(b.x - a.x);
    // A box shrunk to a point is shown as 1 by 1; a flat one takes its missing side from the
    // aspect, so width 8 at aspect 2 gets height 4.
    if (height < 1e-10 && width < 1e-10)
        height = width = 1.0;
    else if (height < 1e-10)
        height = width / aspect;
    else if (width < 1e-10)
        width = height * aspect;
    fitAspect(aspect);
}

bool ViewState::holdsDrawingNumbers() const
{
    const double numbers[] = {center.x,    center.y,    height,     width,      target.x,  target.y,
                              target.z,    direction.x, direction.y, direction.z, twist,     lensLength,
                              frontClip,   backClip};
    return std::all_of(std::begin(numbers), std::end(numbers), isDrawingNumber);
}

} // namespace cad
