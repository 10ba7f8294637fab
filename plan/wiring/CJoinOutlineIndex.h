#pragma once

#include "common/geometry/CBoxSpatialIndex.h"

#include <vector>

class CJoinOutline;
namespace cad {
class Extents3d;
class Point3d;
} // namespace cad

// Outlines with their extents in a spatial index, so that the outlines
// near a box, or the point nearest a position, are found without trying
// every outline: a run joins each device after trying only the trays
// around it. The outlines stay the caller's and must not change while the
// index is used.
class CJoinOutlineIndex {
public:
    explicit CJoinOutlineIndex(const std::vector<CJoinOutline>& outlines);
    ~CJoinOutlineIndex();

    const std::vector<CJoinOutline>& Outlines() const { return m_outlines; }
    // The places, ascending, of the outlines whose extents overlap the box in
    // plan (CJoinOutline::kOverlapTol).
    std::vector<int> Overlapping(const cad::Extents3d& extents) const;
    // The point of the outlines nearest the position in plan: of equally near
    // ones the first outline's, as a scan of all in order finds it; false
    // when no outline gives one.
    bool GetNearestPoint(const cad::Point3d& position, cad::Point3d& nearest) const;

private:
    const std::vector<CJoinOutline>& m_outlines;
    CBoxSpatialIndex m_index;
};
