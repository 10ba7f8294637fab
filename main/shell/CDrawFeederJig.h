#pragma once

#include "host/editor/Jig.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <memory>

namespace cad {
class Polyline;
}

// Drags the middle segment of an orthogonal feeder line between two points:
// the line leaves the start, turns twice at right angles and reaches the
// end, the crossing segment following the cursor. With a direction the legs
// at the ends are vertical and the crossing segment horizontal, else the
// other way round. Past either end the crossing segment stops at that end
// (one leg then has no length). The line shown is never added to a drawing.
class CDrawFeederJig : public cad::Jig {
public:
    CDrawFeederJig();
    ~CDrawFeederJig() override;

    // Runs the drag; true with the corner next to the start and the one next
    // to the end, false (the outputs untouched) when it ends otherwise.
    bool DoIt(const cad::Point2d& ptStart, const cad::Point2d& ptEnd, int nDirection, cad::Point2d& ptMiddle1,
              cad::Point2d& ptMiddle2);

    DragStatus sampler() override;
    bool update() override;
    cad::Entity* entity() const override;

    // Where the crossing segment lies along the legs: the cursor's
    // coordinate kept between the start's and the end's.
    static double ClampCrossing(double startValue, double endValue, double sampleValue);

private:
    std::unique_ptr<cad::Polyline> m_pPolyline;
    cad::Point2d m_ptStart;
    cad::Point2d m_ptEnd;
    cad::Point2d m_ptMiddle1;
    cad::Point2d m_ptMiddle2;
    cad::Point3d m_ptSample;
    int m_nDirection = 0;
};
