// Registers the curve entity classes when the library loads, so that they
// are found by name and by drawing-file name before first use.
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/DbPoint.h"
#include "host/database/entities/Ellipse.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline2d.h"
#include "host/database/entities/Polyline3d.h"
#include "host/database/entities/Ray.h"
#include "host/database/entities/Spline.h"
#include "host/database/entities/Xline.h"

namespace cad {

namespace {

struct RegisterCurveClasses {
    RegisterCurveClasses()
    {
        for (auto desc : {&Line::desc, &Arc::desc, &Circle::desc, &PlanarPolyline::desc, &Polyline::desc, &Ellipse::desc, &Spline::desc,
                          &UnboundedLine::desc, &Xline::desc, &Ray::desc, &DbPoint::desc, &Polyline2d::desc,
                          &Vertex2d::desc, &Polyline3d::desc, &Vertex3d::desc})
            desc();
    }
};

const RegisterCurveClasses registerCurveClasses;

} // namespace

} // namespace cad
