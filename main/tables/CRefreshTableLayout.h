#pragma once

#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <memory>
#include <vector>

class OstrelDwgRegionTable;

namespace cad {
class Polyline;
}

// What a refresh keeps of a statistics region table to draw its successor:
// the region (as a polyline to count in, and as vertices and bulges), the
// left-top corner, the region display and the sizes of every row and
// column.
class CRefreshTableLayout {
public:
    explicit CRefreshTableLayout(const OstrelDwgRegionTable* pTable);
    virtual ~CRefreshTableLayout();
    CRefreshTableLayout(const CRefreshTableLayout&) = delete;
    CRefreshTableLayout& operator=(const CRefreshTableLayout&) = delete;

    // Never posted; gone with the layout.
    std::unique_ptr<cad::Polyline> m_pRegion;
    cad::Point2dArray m_vertices;
    cad::DoubleArray m_bulges;
    cad::Point3d m_ptLeftTop;
    bool m_bShowRegion = false;
    std::vector<double> m_rowHeights;
    std::vector<double> m_columnWidths;
};
