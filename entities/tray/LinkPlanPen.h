#pragma once

#include "host/geometry/Point3d.h"

#include <vector>

namespace cad {
class Entity;
class GiWorldDraw;
using EntityArray = std::vector<Entity*>;
} // namespace cad

// What a fitting's plan drawing is made of, at the fitting's elevation:
// lines, open or closed polylines and bulged segments of a constant width.
// One pen draws them into a world draw; the other makes each a new
// lightweight polyline with the fitting's layer, colour and linetype and
// hands it to the explode result, so both come from one procedure.
class LinkPlanPen {
public:
    // How a corner between two branches is cut.
    enum class Cut { sharp, chamfer, arc };

    LinkPlanPen(cad::GiWorldDraw* pWd, double dElevation);
    LinkPlanPen(const cad::Entity* pOwner, cad::EntityArray& pieces, double dElevation);

    void Line(const cad::Point3d& ptStart, const cad::Point3d& ptEnd, double dWidth) const;
    void Polyline(const cad::Point3dArray& points, double dWidth, bool bClosed = false) const;
    // One segment from start to end, bulged (counter-clockwise for a
    // positive bulge).
    void Arc(const cad::Point3d& ptStart, const cad::Point3d& ptEnd, double dBulge, double dWidth) const;
    // A corner from P over its cut P1-Q1 to Q: the open polyline P, P1, Q1,
    // Q as a chamfer; line P-P1, the arc from Q1 to P1 and line Q1-Q as a
    // fillet.
    void CutCorner(const cad::Point3d& p, const cad::Point3d& p1, const cad::Point3d& q1, const cad::Point3d& q,
                   bool bArc, double dBulge, double dWidth) const;
    // The corner of P-K-Q: sharp (the polyline P, K, Q), or cut where P and
    // Q, moved toward K by the distance, end.
    void Corner(const cad::Point3d& p, const cad::Point3d& k, const cad::Point3d& q, double dCut, Cut cut,
                double dBulge, double dWidth) const;

private:
    void Add(cad::Entity* pPiece) const;

    cad::GiWorldDraw* m_pWd = nullptr;
    const cad::Entity* m_pOwner = nullptr;
    cad::EntityArray* m_pPieces = nullptr;
    double m_dElevation;
};
