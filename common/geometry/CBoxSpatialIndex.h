#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Extents2d.h"

#include <functional>
#include <memory>
#include <vector>

// Boxes of the plan, each known by its place in the list it was made from,
// in an R-tree: the boxes that meet a rectangle, and the boxes in order of
// their distance from a point, each found without testing every box. Made
// once from the whole list; for a command that asks about many places, it
// saves opening entities again (the caller computes their extents once).
class VRELCOMMONLIB_API CBoxSpatialIndex {
public:
    // Empty boxes are left out.
    explicit CBoxSpatialIndex(const std::vector<cad::Extents2d>& boxes);
    ~CBoxSpatialIndex();
    CBoxSpatialIndex(const CBoxSpatialIndex&) = delete;
    CBoxSpatialIndex& operator=(const CBoxSpatialIndex&) = delete;

    // The places, ascending, of the boxes that meet the rectangle within tol
    // (CGeRectangleUtil::IntersectWithRectangle's test; corners in any order).
    std::vector<int> Meeting(const cad::Point2d& p1, const cad::Point2d& p2, double tol) const;
    // Hands visit each box's place with the box's distance from the point
    // (0 for a point inside), nearest first, until visit answers false.
    void VisitNearest(const cad::Point2d& pt, const std::function<bool(int place, double distance)>& visit) const;

private:
    struct Tree;
    std::unique_ptr<Tree> m_pTree;
    std::vector<cad::Extents2d> m_boxes;
};
