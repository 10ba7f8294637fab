#pragma once

#include "host/geometry/Extents3d.h"
#include "host/geometry/Point3d.h"

namespace cad {
class Entity;
class Polyline;
}

// The closed outline a take-off counts in, with the plan box of its outline
// so that the many entities far from it are passed over without a
// geometric test. Both tests work in plan (x, y).
class CQuantityRegion {
public:
    explicit CQuantityRegion(const cad::Polyline* pRegion);
    virtual ~CQuantityRegion();

    bool ContainsPoint(const cad::Point3d& pt, double dTol = 1e-7) const;
    // The curve meets the outline, or else its start lies inside; the plan
    // box of the curve lets a curve far away skip both tests.
    bool HoldsCurve(const cad::Entity* pCurve, const cad::Point3d& ptStart, const cad::Extents3d& curveBox) const;

private:
    const cad::Polyline* m_pRegion;
    cad::Extents3d m_box;
};
