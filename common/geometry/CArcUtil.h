#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Point2d.h"

namespace cad {
class Arc;
} // namespace cad

// Circular arcs in the plane: reversal and the left side of an arc.
class VRELCOMMONLIB_API CArcUtil {
public:
    CArcUtil() = default;
    virtual ~CArcUtil();

    // The same points traversed the other way: the normal turns round and
    // the angles are mirrored.
    static void Reverse(cad::Arc* arc);
    // Outside the circle: on or left of the chord start -> end; inside or on
    // the circle: true.
    static bool PtInLeftOfArc(const cad::Point2d& centre, const cad::Point2d& start, const cad::Point2d& end,
                              const cad::Point2d& pt);
    // The arc over the chord with a signed radius: its centre lies left of
    // the chord for a positive radius, right for a negative one.
    static bool PtInLeftOfArc(const cad::Point2d& start, const cad::Point2d& end, double radius,
                              const cad::Point2d& pt);

private:
    // A chord longer than the diameter has no such centre; its middle is taken.
    static bool GetCenterPt(const cad::Point2d& start, const cad::Point2d& end, double radius, cad::Point2d& centre);
};
