#pragma once

#include "host/geometry/Point3d.h"

class CWiringSpatialIndex;

// Where a lead symbol's end lies on the wiring: the nearest tray centre-line
// point, tray fitting centre or conduit end within 100 / information scale
// drawing units (in x and y) of a picked point.
class CLeadSymbolSnap {
public:
    CLeadSymbolSnap() = default;
    virtual ~CLeadSymbolSnap();

    // False when no tray, fitting or conduit is near. Otherwise the point
    // moves to the nearest position (z 0) and dElevation is that entity's
    // elevation in metres; a point whose candidates cannot be read keeps
    // its place with elevation 0.
    static bool SnapToWiring(const CWiringSpatialIndex& index, int nInfoScale, cad::Point3d& pt, double& dElevation);
};
