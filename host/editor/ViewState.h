#pragma once

#include "host/CadApi.h"
#include "host/database/AbstractViewTableRecord.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

namespace cad {

// What a viewport shows: the view centre (display coordinates), height and
// width, target and direction (world), twist, lens and clipping. The
// display coordinate system has its origin at the target, its Z axis along
// the direction (towards the viewer) and X, Y from the arbitrary-axis rule,
// turned by the twist.
struct CAD_API ViewState {
    Point2d center{210, 148.5};
    double height = 297.0;
    double width = 420.0;
    Point3d target;
    Vector3d direction{0, 0, 1};
    double twist = 0.0;
    double lensLength = 50.0;
    double frontClip = 0.0;
    double backClip = 0.0;
    bool perspective = false;
    bool frontClipOn = false;
    bool backClipOn = false;
    RenderMode renderMode = RenderMode::optimized2D;

    Matrix3d displayToWorld() const;
    Matrix3d worldToDisplay() const;

    void readFrom(const AbstractViewTableRecord& record);
    void writeTo(AbstractViewTableRecord& record) const;
    // Grows the height or the width so that the view fills a screen of the
    // given width/height ratio and still shows all it showed.
    void fitAspect(double aspect);
    // Shows the box (display coordinates) with nothing cut off.
    void showBox(const Point2d& a, const Point2d& b, double aspect);

    // Whether every number of the view may stand in a drawing file (a view
    // fitted to an entity whose size overflows may not).
    bool holdsDrawingNumbers() const;

    bool operator==(const ViewState&) const = default;
};

} // namespace cad
