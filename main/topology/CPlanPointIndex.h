#pragma once

#include "host/geometry/Point2d.h"

#include <cstdint>
#include <vector>

// Plan points filed in a flat grid over a box of points, about one cell per
// point and each cell at least four times the host's point tolerance wide,
// so that the points equal to a point lie in its cell or in those of the
// eight around it that the tolerance reaches. A cell holds its points as a
// list threaded through the points. Neighbouring points mostly sit in
// neighbouring cells, so look-ups stay local in memory.
class CPlanPointIndex {
public:
    // The grid over the box of the points to come (any point outside it is
    // filed in the nearest cell).
    explicit CPlanPointIndex(const std::vector<cad::Point2d>& points);
    CPlanPointIndex(const CPlanPointIndex&) = default;
    CPlanPointIndex& operator=(const CPlanPointIndex&) = default;
    virtual ~CPlanPointIndex();

    // The lowest-numbered filed point equal to p (the host's equality), or -1.
    int Find(const std::vector<cad::Point2d>& filed, const cad::Point2d& p) const;
    // Files the next point; its number is the count filed before it.
    void Add(const cad::Point2d& p);

private:
    std::int64_t Column(const cad::Point2d& p) const;
    std::int64_t Row(const cad::Point2d& p) const;

    double m_tolerance;
    double m_originX = 0, m_originY = 0;
    double m_cellSize = 1;
    std::int64_t m_columns = 1, m_rows = 1;
    std::vector<int> m_heads;  // the newest point of each cell, -1: none
    std::vector<int> m_next;   // per point, the one filed before it in its cell
};
