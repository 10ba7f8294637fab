#pragma once

#include "appcommon/CCommand.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <vector>

namespace cad {
class Curve;
class Entity;
class Polyline;
} // namespace cad

// OffsetCurves: end-to-end curves joined into one chain polyline (never in
// the drawing) offset once per side point, at 1, 2, 3 ... times the
// distance, each time to the side of its point.
class COffsetCurvesCmd : public CCommand {
public:
    ~COffsetCurvesCmd() override;
    void Execute() override;

    static bool GetCurveEnds(const cad::ObjectId& id, cad::Point3d& ptStart, cad::Point3d& ptEnd);
    // A new polyline along the curve: lines and arcs exactly, a polyline
    // copied, other curves through samples every 0.5 turning by 1 degree.
    static cad::Polyline* CurveToPolyline(const cad::Curve* pCurve);
    static void JoinCurveToPolyline(cad::Polyline* pChain, const cad::Curve* pCurve, double tol);
    // The chain of all ids, null when they do not form one chain (a branch
    // included: each open end takes one curve).
    static cad::Polyline* JoinToPolyline(const cad::ObjectIdArray& ids);
    // The chain's offsets at the signed distance, when they lie on the side
    // of ptSide; the caller owns them.
    static bool OffsetTowardPoint(const cad::Polyline* pChain, double dist, const cad::Point3d& ptSide,
                                  std::vector<cad::Entity*>& curves);

private:
    // Offsets at k times the distance for each side point until none is
    // given or no offset can be made.
    void OffsetPerSidePoint(double dist);

    cad::Polyline* m_pChain = nullptr;
};
