#pragma once

#include "host/editor/Jig.h"
#include "host/geometry/Point3d.h"

#include <memory>

namespace cad {
class Polyline;
}

// Drags the plan footprint of a tray from a base point: a rectangle of the
// tray's width along the path from the base point to the cursor, placed
// by the alignment (0 left edge, 1 centre, 2 right edge on the path) and
// moved to the left of the path by the offset.
class CRectangleJig : public cad::Jig {
public:
    CRectangleJig();
    ~CRectangleJig() override;

    // True only when a point was picked; the centre line of the footprint
    // comes back as two plan points.
    bool DoIt(const cad::Point3d& ptBase, int nAlignment, double dOffset, double dWidth, cad::Point3d& ptPicked,
              cad::Point3d& ptCenterStart, cad::Point3d& ptCenterEnd);

    DragStatus sampler() override;
    bool update() override;
    cad::Entity* entity() const override;

    // c0 to c3: path start right, path end right, end left, start left.
    static void GetCorners(const cad::Point3d& ptBase, const cad::Point3d& ptCurrent, int nAlignment, double dOffset,
                           double dWidth, cad::Point3d corners[4]);

private:
    cad::Point3d m_ptBase;
    int m_nAlignment = 1;
    double m_dOffset = 0.0;
    double m_dWidth = 0.0;
    cad::Point3d m_ptCurrent;
    std::unique_ptr<cad::Polyline> m_pPolyline;
};
