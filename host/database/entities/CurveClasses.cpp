// Registers the curve entity classes when the library loads, so that they
// are found by name and by drawing-file name before first use.
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"

namespace cad {

namespace {

struct RegisterCurveClasses {
    RegisterCurveClasses()
    {
        for (auto desc : {&Line::desc, &Arc::desc, &Circle::desc, &Polyline::desc})
            desc();
    }
};

const RegisterCurveClasses registerCurveClasses;

} // namespace

} // namespace cad
