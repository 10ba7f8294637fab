#pragma once

#include "host/CadApi.h"
#include "host/geometry/Point3d.h"

namespace cad {

// ORTHOMODE: while on, a point the pointer gives relative to a base point
// lies on the nearer axis of the current user coordinate system through
// that base. Typed coordinates and object snaps are taken as they are; the
// drawing window applies it to the pointer's points before answering.
class CAD_API OrthoMode {
public:
    static bool isOn();
    // Turns it over and says so on the command line ("<Ortho on>").
    static void toggle();
    // The point (world) moved onto the user system's X or Y axis through the
    // base (world), whichever the point lies nearer to; the point itself
    // when ORTHOMODE is off.
    static Point3d constrain(const Point3d& base, const Point3d& point);
};

} // namespace cad
